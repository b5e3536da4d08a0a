// The withholding ledger printed to PDF and read back: a page an employee,
// the layout of the year in the page and on paper, the over/under of the
// payments, and an unset pay date.
#include "engine/uMeisai.h"
#include "foundation/core/MsgScript.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/gReport.h"
#include "platform/report/tests/pdfwords.h"
#include "yearend/ui/GensenBoForm.h"
#include "yearend/ui/tests/PrintFixture.h"

#include <QPrinterInfo>
#include <QTemporaryDir>

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

namespace {

class GensenBoPrint : public YearEndPrintCompany {
protected:
    void SetUp() override
    {
        YearEndPrintCompany::SetUp();
        PdfPrinterFile = out_.filePath(QStringLiteral("ledger.pdf"));
        for (int m = 1; m <= 12; ++m)
            setKyuyoSikyu(KaisyaDef, m, encodeDate(KaisyaDef.SyoriNen, m, 25));
        setKyuyoSikyu(KaisyaDef, 5, 0);
        addReportEmployee({.key = 1, .code = QStringLiteral("0001"), .name = QStringLiteral("源泉一郎")},
                          {{"NenchoNenzei", 45600}, {"Nenzei", 44700}});
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"KabusokuOverKinPrn", -7000}});
        addPayment(1, 0, 1, 300000, 40000, 3000);
        addPayment(1, 0, 2, 300000, 40000, 5000);
        addRow(QStringLiteral("tFuyouSet.DB"), {{"Syain", 99}});
    }
    std::vector<pdfwords::Page> print()
    {
        MsgScript script;
        EXPECT_TRUE(funcGensenboRun({1}, 0, mrOk));
        EXPECT_EQ(script.count(), 0);
        QString error;
        auto pages = pdfwords::read(PdfPrinterFile, &error);
        EXPECT_EQ(pages.size(), 1u) << error.toStdString();
        return pages;
    }
    // A word whose right edge is at x and whose top is at y, in paper millimetres.
    static bool endsAt(const pdfwords::Page& p, const QString& text, double x, double y)
    {
        for (const pdfwords::Word& w : p.words)
            if (w.text == text && std::abs(w.xMax - x) <= 0.25 && std::abs(w.yMin - y) <= 0.8)
                return true;
        return false;
    }
};

TEST_F(GensenBoPrint, The2013LayoutAndThePayments)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    const auto pages = print();
    ASSERT_EQ(pages.size(), 1u);
    const pdfwords::Page& p = pages[0];
    EXPECT_NEAR(p.width, 297, 0.5);
    // Paper positions are the band's plus the margins (20, 10).
    EXPECT_TRUE(endsAt(p, QStringLiteral("3,000"), 20 + 133, 10 + 40.5));      // over/under of payment 1
    EXPECT_TRUE(endsAt(p, QStringLiteral("4,000"), 20 + 133, 10 + 48.5));      // of payment 2
    EXPECT_TRUE(endsAt(p, QStringLiteral("1,000"), 20 + 153, 10 + 48.5));      // withheld
    // Row 16 of 24 holds the annual tax; the year-end income tax row exists.
    EXPECT_TRUE(endsAt(p, QStringLiteral("45,600"), 20 + 263, 10 + 70.5 + 4.78 * 16 + 0.8));
    EXPECT_TRUE(p.allText().contains(QStringLiteral("年調所得税額")));
    // May has no pay date: row 5 shows neither month nor day.
    for (const pdfwords::Word& w : p.words)
        EXPECT_FALSE(std::abs(w.yMin - (10 + 40.5 + 8 * 4)) < 0.8 && w.xMax > 20 + 17 && w.xMax < 20 + 28)
            << w.text.toStdString();
    EXPECT_TRUE(endsAt(p, QStringLiteral("4"), 20 + 22, 10 + 40.5 + 8 * 3));
}

TEST_F(GensenBoPrint, TheEarlierLayoutOf23Rows)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    setRecordText(KaisyaDef.NendoNo, QStringLiteral("12"));
    KaisyaDef.SyoriNen = 2012;
    setKyuyoSimebi(KaisyaDef, 12, encodeDate(2012, 12, 20));
    const auto pages = print();
    ASSERT_EQ(pages.size(), 1u);
    const pdfwords::Page& p = pages[0];
    EXPECT_TRUE(endsAt(p, QStringLiteral("45,600"), 20 + 263, 10 + 77.3 + 4.9 * 14 + 0.8));
    EXPECT_FALSE(p.allText().contains(QStringLiteral("年調所得税額")));
    EXPECT_TRUE(p.allText().contains(QStringLiteral("個人年金保険料支払額")));
}

}  // namespace
