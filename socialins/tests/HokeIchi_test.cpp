// The insurance premium list: the figures of one payslip (bases, caps,
// employer shares, the levy) and the gathering that recalculates the
// listed payslips once, in one transaction, before anything is shown.
#include "engine/uMeisai.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "socialins/GradeTable.h"
#include "socialins/tests/SocialCompany.h"
#include "socialins/uHokeIchi.h"

namespace wd::socialins {
namespace {

// Checks the premium figures at two levels: THokeIchiInput records go straight to
// funcHokeIchiValues, and stored payslips go through funcHokeIchiGather. HokeIchi puts the
// company-wide rates into the global KaisyaDef, which the calculation uses besides its arguments,
// so they must be set before a call. HokeIchiRun adds three insured employees with a payslip
// apiece and a trigger that logs updates of tMeisai. That log, together with a dump of the table,
// shows whether a run wrote once, wrote nothing or was rolled back.
class HokeIchi : public test::SocialCompany {
protected:
    void SetUp() override
    {
        SocialCompany::SetUp();
        TKaisyaDef& k = KaisyaDef;
        k.KenpoJoin = k.KounenJoin = true;
        k.KoukinJoin = k.KoyouJoin = false;
        k.JidouTeate = 3.6;
        k.JidouTeateS = 3.6;
        k.KounenBSRitu = k.KounenSSRitu = 91.5;
        k.KounenBKRitu = k.KounenSKRitu = 91.5;
        k.IppanBRitu = 9.5;
        k.IppanSRitu = 6;
        // The field takes the raw Currency value, not a count of yen. This is the monthly pension
        // cap of the bonus cases below.
        k.KoukinSMax = Currency::fromYen(1500000).raw();
    }
    static THokeIchiInput bonus(qint64 b)
    {
        THokeIchiInput in;
        in.bonus = true;
        in.payDate = encodeDate(2024, 7, 10);
        in.KenkoFlg = in.KonenFlg = true;
        in.B = Currency::fromYen(b);
        in.healthRate = 100;  // 50 + 50 per mille
        in.dedHealth = Currency::fromYen(1000);
        return in;
    }
};

// The health base is the bonus cut to thousands, then limited to what earlier bonuses leave of the
// annual cap: 5,730,000 less 5,000,000 leaves 730,000 of a 1,000,000 bonus. The pension base has a
// monthly cap of its own: 1,500,000 less 1,200,000 leaves 300,000 of 500,000. The levy is 3.6 per
// mille of the pension base, so 1,080 on 300,000.
TEST_F(HokeIchi, BonusBasesUnderTheirCaps)
{
    const Currency cap = Currency::fromYen(5730000);
    const struct {
        qint64 b, earlierHealth, earlierPension;
        TDateTime pay;
        qint64 health, pension;
        double levy;
    } cases[] = {
        {1000999, 0, 0, encodeDate(2024, 7, 10), 1000000, 1000000, 3600},             // cut to thousands
        {1000000, 5000000, 0, encodeDate(2024, 7, 10), 730000, 1000000, 3600},        // the annual cap
        {800000, 5730000, 0, encodeDate(2024, 7, 10), 0, 800000, 2880},               // the cap reached
        {500000, 0, 1200000, encodeDate(2024, 7, 10), 500000, 300000, 1080},          // the month's cap
        {500000, 0, 1500000, encodeDate(2024, 7, 10), 500000, 0, 0},                  // the month's cap reached
        {123456, 0, 9000000, encodeDate(2003, 3, 31), 123000, 123400, 0},             // before April 2003
    };
    for (const auto& c : cases) {
        THokeIchiInput in = bonus(c.b);
        in.earlierHealth = Currency::fromYen(c.earlierHealth);
        in.earlierPension = Currency::fromYen(c.earlierPension);
        // The pay date selects the rules. For 31 March 2003 the pension base is cut to hundreds,
        // the 9,000,000 of earlier bonuses does not use it up, and there is no levy.
        in.payDate = c.pay;
        const THokeIchiValues v = funcHokeIchiValues(in, cap);
        EXPECT_EQ(v[0], Currency::fromYen(c.health)) << c.b << " " << c.earlierHealth;
        EXPECT_EQ(v[3], Currency::fromYen(c.pension)) << c.b << " " << c.earlierPension;
        EXPECT_EQ(v[10], Currency::fromDouble(c.levy)) << c.b;
        // The employer's part is the whole premium less the deduction: 730,000 at 100 per mille is
        // 73,000, which leaves 72,000 after the 1,000. With a base of zero the deduction that is
        // still in the input must not appear either.
        if (c.health == 0)
            EXPECT_EQ(v[1], Currency()) << "no premium, no deduction shown";
        else
            EXPECT_EQ(v[2], Currency::fromYen(c.health / 10) - Currency::fromYen(1000));
    }
}

TEST_F(HokeIchi, SalaryShares)
{
    THokeIchiInput in;
    in.KenkoFlg = in.KonenFlg = in.KoyoFlg = true;
    in.JyugyoinKbn = 2;
    // Health at 99.8 per mille is 29,940 and pension at twice 91.5 is 54,900. Both deductions are
    // exactly half, so the employer's parts equal them.
    in.KenkoHoken_A = in.KonenHoken_A = Currency::fromYen(300000);
    in.healthRate = 99.8;
    in.dedHealth = Currency::fromYen(14970);
    in.dedPension = Currency::fromYen(27450);
    in.dedKoyo = Currency::fromYen(1800);
    in.W = Currency::fromYen(300000);
    KaisyaDef.KoyouJoin = true;
    THokeIchiValues v = funcHokeIchiValues(in, Currency());
    EXPECT_EQ(v[2], Currency::fromYen(14970));
    EXPECT_EQ(v[5], Currency::fromYen(27450));
    EXPECT_EQ(v[9], Currency::fromDouble(4650 - 1800 + 0.0)) << "15.5 per mille of 300,000 less the deduction";
    EXPECT_EQ(v[10], Currency::fromYen(1080));
    // v[0] and v[3] are bases, not amounts to pay, and stay out of the sum.
    EXPECT_EQ(v[11], v[1] + v[2] + v[4] + v[5] + v[8] + v[9] + v[10]);

    // Without a standard amount nothing of health shows, the deduction neither.
    in.KenkoHoken_A = Currency();
    v = funcHokeIchiValues(in, Currency());
    EXPECT_EQ(v[0] + v[1] + v[2], Currency());
    // A payment collecting two months doubles the whole premium.
    in.KenkoHoken_A = Currency::fromYen(300000);
    // The factor applies before the deduction comes off: 59,880 less 14,970 is 44,910, not twice
    // 14,970.
    in.charged[1] = 2;
    EXPECT_EQ(funcHokeIchiValues(in, Currency())[2], Currency::fromYen(2 * 29940 - 14970));
}

// ----------------------------------------------------------------- gathering

class HokeIchiRun : public HokeIchi {
protected:
    void SetUp() override
    {
        HokeIchi::SetUp();
        setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 1, {{"BumonCD1", "01"}});
        salaryMonthsDone(6, 7);
        for (int key = 1; key <= 3; ++key) {
            insured(key, {{"SyainCD", QStringLiteral("E%1").arg(key)},
                          {"Bumon", 1},
                          {"KenkoHoken_A", 300000.0},
                          {"KonenHoken_A", 300000.0},
                          {"KenkoHoken", 300000.0},
                          {"KonenHoken", 300000.0}});
            db::Table t(company(), QStringLiteral("tMeisai.DB"));
            t.append();
            t[QStringLiteral("SearchKey")].setAsInteger(700 + key);
            t[QStringLiteral("SyainKey")].setAsInteger(key);
            t[QStringLiteral("BumonKey")].setAsInteger(1);
            t[QStringLiteral("ShikyuKubun")].setAsInteger(0);
            t[QStringLiteral("ShikyuKai")].setAsInteger(7);
            t.post();
        }
        company().execSQL(QStringLiteral("CREATE TABLE written (SyainKey INTEGER)"));
        // The log lives in the same database as the payslips, so a rollback removes its entries
        // too. An empty log after a failed run therefore means that no update survived.
        company().execSQL(QStringLiteral("CREATE TRIGGER counted AFTER UPDATE ON tMeisai "
                                         "BEGIN INSERT INTO written VALUES (NEW.SyainKey); END"));
    }
    QStringList payslips()
    {
        QStringList rows;
        // Whole rows are compared, so a change outside the deduction columns is noticed as well.
        db::Query q(company(), QStringLiteral("SELECT * FROM tMeisai ORDER BY SearchKey"));
        for (q.open(); !q.eof(); q.next()) {
            QStringList f;
            for (int i = 0; i < q.fieldCount(); ++i)
                f << q.field(i).asString();
            rows << f.join(QLatin1Char('|'));
        }
        return rows;
    }
};

TEST_F(HokeIchiRun, TheListedPayslipsAreRecalculatedOnceAndTheirDeductionsShown)
{
    const auto lines = funcHokeIchiGather(company(), 0, 7, {1, 3}, 0, QStringLiteral("保険料一覧表"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].SyainCD, QStringLiteral("E1"));
    EXPECT_EQ(lines[1].SyainCD, QStringLiteral("E3"));
    EXPECT_EQ(count(QStringLiteral("written"), QStringLiteral("SyainKey = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("written"), QStringLiteral("SyainKey = 2")), 0) << "not listed, not touched";
    const double rate =
        value(QStringLiteral("SELECT KihonKyuyoS + KihonKyuyoB + TokuteiKyuyoS + TokuteiKyuyoB FROM tHoken "
                             "WHERE SearchKey = (SELECT Todohuken FROM mSyain WHERE SearchKey = 1)"))
            .toDouble();
    // A rate of 0 would turn the premium check below into a comparison with zero, so the test
    // stops here instead.
    ASSERT_GT(rate, 0);
    const THokeIchiLine& l = lines[0];
    const double stored = value(QStringLiteral("SELECT KoujoKin1 FROM tMeisai WHERE SearchKey = 701")).toDouble();
    EXPECT_EQ(l.v[1], Currency::fromDouble(stored)) << "the deduction as the recalculation wrote it";
    EXPECT_EQ(l.v[0], Currency::fromYen(300000));
    // The two parts are checked as a sum because together they make the whole premium, whichever
    // way the halves are rounded.
    EXPECT_EQ(l.v[1] + l.v[2], Currency::fromDouble(300000 * rate / 1000));
    EXPECT_EQ(l.v[4] + l.v[5], Currency::fromYen(54900));
    EXPECT_EQ(l.BumonCD[0], QStringLiteral("01"));
}

TEST_F(HokeIchiRun, AFailureAtTheThirdLeavesEveryPayslipAsItWas)
{
    const QStringList before = payslips();
    // RAISE(ABORT) backs out the refused statement alone and leaves the transaction open. Updates
    // already made for other employees disappear only if the gathering rolls back.
    company().execSQL(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tMeisai WHEN NEW.SyainKey = 3 "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    bool failed = false;
    try {
        funcHokeIchiGather(company(), 0, 7, {1, 2, 3}, 0, QStringLiteral("保険料一覧表"));
    } catch (const THokeIchiError& e) {
        failed = true;
        EXPECT_TRUE(e.text.startsWith(QStringLiteral("E3 "))) << e.text.toStdString();
    } catch (const db::DbError&) {
        failed = true;
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(payslips(), before);
    EXPECT_EQ(count(QStringLiteral("written")), 0);
}

TEST_F(HokeIchiRun, AnUnknownBusinessKindStopsTheRunNamingTheEmployee)
{
    // The unknown kind sits on the second of three employees, so that a payslip comes before it in
    // the run.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 2, {{"KoyoCompKbn", 3}});
    try {
        funcHokeIchiGather(company(), 0, 7, {1, 2, 3}, 0, QStringLiteral("保険料一覧表"));
        ADD_FAILURE() << "the run went on";
    } catch (const THokeIchiError& e) {
        EXPECT_TRUE(e.text.startsWith(QStringLiteral("E2 社員 2,"))) << e.text.toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("written")), 0) << "the first payslip's recalculation was undone";
}

TEST_F(HokeIchiRun, WithoutTheSystemHealthItemTheLinkedItemsMakeTheDeduction)
{
    // A finalised month is read as it was paid.
    setKakutei({{"KyuyoKakutei7", true}});
    // Items 90 and 91 are linked and stand on the payslip with 1,000 and 500 yen, which gives the
    // 1,500 in v[1]. Item 36 is not among these links; its 2,000 comes out in v[4].
    setFields(QStringLiteral("tKmkLink.DB"), QStringLiteral("SearchKey"), 1,
              {{"Koujo3", 90}, {"Koujo4", 91}, {"Koujo5", 0}});
    setFields(QStringLiteral("tMeisai.DB"), QStringLiteral("SearchKey"), 701,
              {{"KoujoKey1", 90}, {"KoujoKin1", 1000.0}, {"KoujoKey2", 36}, {"KoujoKin2", 2000.0},
               {"KoujoKey3", 91}, {"KoujoKin3", 500.0}});
    // The edit of tMeisai above fired the counting trigger. The log is emptied so that later
    // entries could come only from the gathering.
    company().execSQL(QStringLiteral("DELETE FROM written"));
    const auto lines = funcHokeIchiGather(company(), 0, 7, {1}, 0, QStringLiteral("保険料一覧表"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].v[1], Currency::fromYen(1500));
    EXPECT_EQ(lines[0].v[4], Currency::fromYen(2000));
    EXPECT_EQ(count(QStringLiteral("written")), 0);
}

}  // namespace
}  // namespace wd::socialins
