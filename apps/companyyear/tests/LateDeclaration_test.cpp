// A declaration corrected after the December salary that settled the
// year-end adjustment was finalised, as offices meet it when a certificate
// comes late: the paid payslip stays as it was paid, the adjustment moves
// to the new annual tax, and the difference from what was borne is settled
// on its own. Every figure is worked out by hand from the year of
// refundedInDecember (taxable income 1,381,550 before the life-insurance
// deduction, 86,020 withheld January to November) and the year-end law of
// 2026 (single, so the new scheme's 40,000 cap):
// a premium of 100,000 is deducted 40,000: taxable 1,341,000, 5 % 67,050,
//    with the surtax 68,458.05: 68,400; December refunds 17,620 and pays
//    300,000 - 1,500 + 17,620 = 316,120;
// a premium of 40,000 is deducted 40,000 / 2 + 10,000 = 30,000: taxable
//    1,351,000, 67,550, 68,968.55: 68,900; December refunds 17,120 and
//    pays 315,620.
#include "apps/companyyear/tests/CompanyYear.h"
#include "platform/core/NumberMask.h"
#include "yearend/NenchoMeisaisyo.h"
#include "yearend/uKanpukinList.h"
#include "yearend/uNenchoList.h"

namespace wd::companyyear {
namespace {

QByteArray fixtureBytes(const char* name)
{
    QFile f(QStringLiteral(WD_SOURCE_DIR "/apps/companyyear/tests/fixtures/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// One way of the correction and what it leaves.
struct Correction {
    qint64 first, second;      // the premiums declared before and after the finalise
    double december, net;      // what the December payslip withheld and paid
    double annual;             // the new annual tax
    qint64 adjustment;         // the annual tax less what was withheld
    qint64 outstanding;        // still to collect (above 0) or to refund
    QStringList message;       // the save's, after its first line
    const char *deductions, *slipTax;  // the slip's total of deductions and its tax
    std::vector<std::pair<const char*, const char*>> ledger;
    yearend::TKabusokuAmounts overUnder;
};

class LateDeclaration : public CompanyYear {
protected:
    void check(const Correction& c)
    {
        int a = 0;
        ASSERT_NO_FATAL_FAILURE(correctedAfterDecember(a, c.first, c.second));
        EXPECT_EQ(boxes_->shown().last().lines().mid(1), c.message);

        // The paid payslip and what the adjustment keeps of it; the annual
        // tax is the new one.
        checkMonth(0, 12, {{a, 300000, 0, 1500, c.december, c.net}});
        EXPECT_EQ(result(a, "KakuteiNenzei"), c.annual);
        EXPECT_EQ(result(a, "KabusokuKin"), c.december);
        EXPECT_EQ(result(a, "Kanpu"), -c.december);
        EXPECT_EQ(funcNenchoOutstanding(company_, funcNenchoKijunbi(KaisyaDef)),
                  (std::map<int, qint64>{{a, c.outstanding}}));
        // The reports' recalculation finds what the save stored.
        const QVariantMap k{{"K", a}};
        const QString year = stored(QStringLiteral("tNenchoData"), QStringLiteral("Syain = :K"), k);
        const QString payslip = stored(QStringLiteral("tMeisai"), QStringLiteral("SyainKey = :K"), k);
        recalculate({a});
        EXPECT_EQ(stored(QStringLiteral("tNenchoData"), QStringLiteral("Syain = :K"), k), year);
        EXPECT_EQ(stored(QStringLiteral("tMeisai"), QStringLiteral("SyainKey = :K"), k), payslip);

        // The slip: the annual tax he bears once the difference is settled.
        const yearend::TFormPage slip = slipPage(a);
        EXPECT_EQ(slipAmount(slip, "Koujo"), QLatin1String(c.deductions));
        EXPECT_EQ(slipAmount(slip, "Gensen"), QLatin1String(c.slipTax));
        ledgerShows(a, c.ledger);
        // The year-end list and the statement: the adjustment in all.
        const std::vector<yearend::TNenchoListEmployee> list = yearend::funcNenchoListRead(company_, {a});
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].Amount[47], c.adjustment);
        const yearend::TMeisaisyoSlots statement = yearend::funcMeisaisyoSlots(
            yearend::funcMeisaisyoRead(company_, {a}).value(a), 2026, true, QString(), TEraTable());
        EXPECT_EQ(statement.Slot[21], QLatin1String(c.slipTax));
        EXPECT_EQ(statement.Slot[24], formatMask(double(-c.adjustment), QStringLiteral("#,##0")));
        EXPECT_EQ(statement.RefundCaption, QStringLiteral("還付額"));
        const std::vector<yearend::TKabusokuLine> lines = yearend::funcKabusokuLines(company_, {a});
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].Amounts, c.overUnder);

        // What the refund reports offer: the refund still due, never the
        // one December paid.
        const bool refund = c.outstanding < 0;
        EXPECT_EQ(funcNenchoAloneKeys(company_, KaisyaDef), refund ? std::vector<int>{a} : std::vector<int>{});
        const yearend::TKanpuFuriChoice transfers = refundTransfers();
        ASSERT_EQ(transfers.Lines.size(), refund ? 1 : 0);
        if (refund) {
            yearend::TNenchoRun run(QString::fromUtf8(yearend::kKanpuFuriCaption));
            ASSERT_TRUE(run.Ready());
            const yearend::TWorkTables tables(yearend::funcKanpuFuriTables());
            QList<payreports::TFuriKomiRow> rows;
            QStringList leftOut;
            ASSERT_TRUE(yearend::procKanpuFuriDataMake(run, transfers, rows, leftOut));
            EXPECT_TRUE(leftOut.isEmpty()) << leftOut.join(u'\n').toStdString();
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows[0].KouzaNO, QStringLiteral("1111111"));
            EXPECT_EQ(rows[0].FuriKomi, -c.outstanding);
        }
        {
            yearend::TNenchoRun run(QString::fromUtf8(yearend::kKanpukinCaption));
            ASSERT_TRUE(run.Ready());
            QList<payreports::TKinsyuRow> rows;
            QStringList leftOut;
            ASSERT_TRUE(yearend::procKanpukinDataMake(run, {.Keys = {a}}, rows, leftOut));
            ASSERT_EQ(rows.size(), refund ? 2 : 0) << leftOut.join(u'\n').toStdString();
            if (refund) {
                // One 500-yen coin.
                EXPECT_EQ(rows[0].counts, (payreports::TKinsyuCounts{0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
                EXPECT_EQ(rows[0].Genkin, Currency::fromYen(-c.outstanding));
            }
        }
        // 還付金のＦＢデータ on 28 December.
        fbWrite(payreports::FBRefund, 0, 12, 28);
        if (refund) {
            QFile f(fbFile());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), fixtureBytes("refund_after_december.txt"));
        } else {
            EXPECT_EQ(fbRecords(), QStringList{QStringLiteral("000000 000000000000")});
        }

        // Over the year he bears the new annual tax: what his payslips
        // withheld, and the difference the office collects or refunds.
        EXPECT_EQ(taxOfTheYear(a) + double(c.outstanding), c.annual);
        EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join(u'\n').toStdString();
    }
};

// 100,000 declared, then 40,000: the annual tax rises to 68,900 against the
// 68,400 borne; 500 are to be collected. The ledger keeps December's
// refund and shows the 500 as collected after the year's last payment.
TEST_F(LateDeclaration, ALowerPremiumLeavesTaxToCollect)
{
    check({100000, 40000, -17620, 316120, 68900, -17120, 500,
           {QStringLiteral("年税額は 68，900円 です。"), QStringLiteral("不足税額 500円 を別途徴収して下さい。")},
           "1,088,450", "68,900",
           {{"P7_12", "－"}, {"P8_12", "△17,620"}, {"P9_12", "△17,620"}, {"X3", "86,020"}, {"X6", "68,900"},
            {"X7", "△17,120"}, {"X10", "17,620"}, {"X11", "17,620"}, {"X13", ""}, {"X14", "500"}},
           {68400, 0, 500}});
}

// 40,000 declared, then 100,000: the annual tax falls to 68,400 against the
// 68,900 borne; 500 are refunded through the refund reports and file.
TEST_F(LateDeclaration, AHigherPremiumLeavesARefund)
{
    check({40000, 100000, -17120, 315620, 68400, -17620, -500,
           {QStringLiteral("年税額は 68，400円 です。"), QStringLiteral("超過税額 500円 を還付金として別途還付して下さい。")},
           "1,098,450", "68,400",
           {{"P7_12", "－"}, {"P8_12", "△17,120"}, {"P9_12", "△17,120"}, {"X3", "86,020"}, {"X6", "68,400"},
            {"X7", "△17,620"}, {"X10", "17,620"}, {"X11", "17,620"}, {"X14", ""}},
           {68900, 500, 0}});
}

}  // namespace
}  // namespace wd::companyyear
