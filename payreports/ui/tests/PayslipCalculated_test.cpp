// A payslip the engine calculated, printed: its tax, premiums and net pay
// stand under their captions on the sheet (read back from the PDF).
#include "payreports/tests/PayslipFixture.h"
#include "payreports/ui/tests/ShownAt.h"
#include "payreports/ui/uMeisaisyo.h"
#include "platform/db/Query.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"

#include <QTemporaryDir>

#include <cmath>

namespace wd::payreports::test {
namespace {

// Sets up one employee whose June pay the engine can calculate from known figures, so that the
// stored amounts can be checked against each other and then looked for on the printed sheet.
class CalculatedPayslip : public PayslipCompany {
protected:
    void SetUp() override
    {
        PayslipCompany::SetUp();
        TKaisyaDef& k = KaisyaDef;
        k.SyotokuWay = 1;
        k.KenpoJoin = k.KounenJoin = k.KoyouJoin = k.IppanUse = true;
        k.KenpoHasuu = k.KonenHasuu = k.KoyouHasuu = 1;
        k.KenpoHasuuR = k.KonenHasuuR = k.KoyouHasuuR = 50.1;
        // The pension amount given here, 27,450, is the one the test expects to find stored
        // unchanged.
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
                  {{"KonenFlg", true}, {"KoyoFlg", true}, {"KaigoFlg", false}, {"KenkoHoken", 14700},
                   {"KonenHoken", 27450}, {"KenkoGetDay", encodeDate(2015, 4, 1)},
                   {"KonenGetDay", encodeDate(2015, 4, 1)}, {"BirthDay", encodeDate(1990, 1, 1)}});
        // The base pay of 300,000 is the only payment, and the net pay in the test is reckoned
        // down from it.
        setFields(QStringLiteral("tSKoteiT.DB"), QStringLiteral("Syain"), 1,
                  {{"RowID", 1}, {"SikyuKbn", 0}, {"KomokuKbn", 0}, {"Komoku", kBasePay}, {"Tanka", 300000}});
        for (int key : {38, 58})
            setItem(key, 0);
    }
    // The report was laid out from event_, so it is freed before event_ is.
    void TearDown() override
    {
        procFreeReport(MyReport);
        procFreeReportForm();
        event_.reset();
        PayslipCompany::TearDown();
    }

    // Looks up an item's amount in employee 1's June payslip. An item has no fixed slot, so the
    // key columns are searched and the amount taken from the same slot: a hit in KoujoKey3 returns
    // KoujoKin3. An item that is not found gives zero, which the test rejects.
    Currency stored(int item)
    {
        db::Query q(company(), QStringLiteral("SELECT * FROM tMeisai WHERE SyainKey = 1 AND ShikyuKai = 6"));
        q.open();
        for (const char* group : {"Koujo", "Gokei"})
            for (int s = 1; s <= kKoujoSlots; ++s) {
                const QString key = QStringLiteral("%1Key%2").arg(QLatin1String(group)).arg(s);
                // Both groups are searched up to kKoujoSlots, so a column may not exist in one of
                // them; fieldIndex is asked before the field is read.
                if (q.fieldIndex(key) >= 0 && q.field(key).asInteger() == item)
                    return Currency::fromDouble(
                        q.field(QStringLiteral("%1Kin%2").arg(QLatin1String(group)).arg(s)).asCurrency());
            }
        return Currency();
    }

    std::unique_ptr<TMyEvent> event_;
    QTemporaryDir dir_;
};

// The amount is printed right-aligned under its caption, as every amount
// of the sheet is (caption centred 9 mm left of the amount's right edge,
// 4.2 mm above it).
::testing::AssertionResult underCaption(const pdfwords::Page& p, const QString& caption, const QString& amount)
{
    // A caption may stand on the sheet more than once, and one occurrence with the amount beneath
    // it is enough.
    for (const pdfwords::Word& w : p.words) {
        if (w.text != caption)
            continue;
        // A caption reaching from x 50 to 60 has its centre at 55, so the amount must end at 64.
        const double centre = (w.xMin + w.xMax) / 2;
        if (shownAt(p, amount, centre + 9, w.yMin + 4.2, R))
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << amount.toStdString() << " not under " << caption.toStdString();
}

TEST_F(CalculatedPayslip, ShowsTheTaxThePremiumsAndTheNetPay)
{
    // The amounts are read from tMeisai, so the calculation has to run before any call of
    // stored().
    calculateJune();
    const Currency tax = stored(kTax), health = stored(kHealth), pension = stored(kPension),
                   employment = stored(38), net = stored(58);
    for (Currency c : {tax, health, pension, employment, net})
        EXPECT_GT(c, Currency());
    EXPECT_EQ(pension, Currency::fromYen(27450));
    // Reckoned from the base pay and the four deductions, so it also fails if something else was
    // added or taken off.
    EXPECT_EQ(net, Currency::fromYen(300000) - health - pension - employment - tax);

    event_ = std::make_unique<TMyEvent>(state(0, 6));
    // The payslip data is opened before the layout, which draws from the event.
    event_->data.open(QStringLiteral("1"), 0);
    procMeisaiLayout(*event_, PaperTwoUpCut);
    const QString pdf = dir_.filePath(QStringLiteral("payslip.pdf"));
    QString error;
    ASSERT_TRUE(report::renderPdf(*MyReport, pdf, &error)) << error.toStdString();
    const auto pages = pdfwords::read(pdf, &error);
    ASSERT_FALSE(pages.empty()) << error.toStdString();
    // Writes an amount as the sheet does, with a comma every three digits. Working from the right
    // keeps the remaining positions valid: 1234567 becomes 1234,567 and then 1,234,567.
    const auto text = [](Currency v) {
        QString digits = QString::number(qlonglong(std::llround(v.toDouble())));
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
            digits.insert(at, QLatin1Char(','));
        return digits;
    };
    EXPECT_TRUE(underCaption(pages[0], QStringLiteral("所得税"), text(tax)));
    EXPECT_TRUE(underCaption(pages[0], QStringLiteral("健康保険"), text(health)));
    EXPECT_TRUE(underCaption(pages[0], QStringLiteral("厚生年金"), text(pension)));
    EXPECT_TRUE(underCaption(pages[0], QStringLiteral("雇用保険"), text(employment)));
    EXPECT_TRUE(underCaption(pages[0], QStringLiteral("差引支給額"), text(net)));
}

}  // namespace
}  // namespace wd::payreports::test
