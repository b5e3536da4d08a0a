/*
 * Checks the monthly payroll step that records pay in tSyaho, one row per employee and revision
 * month, and decides monthly changes and the annual determination from those rows. Some tests
 * drive SyahoStep directly to look at one calculation; others play whole months through runMonth
 * or funcSyahoKeisan and read the rows afterwards. The month worked on is global state (KaisyaDef,
 * SyahoWorkYY, SyahoWorkMM), so it is set before a SyahoRun is made. Later months build on rows
 * that earlier ones prepared, so whole-month tests run their months in ascending order.
 */
#include "socialins/tests/SyahoFixture.h"

#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <functional>

using namespace wd;
using namespace wd::socialins;
using namespace wd::socialins::test;

namespace {

// Adds to SyahoTest two readers over the whole of tSyaho and a way to calculate one month twice
// within a single run. The databases, the grades and the helpers for single rows are inherited.
class PayrollStep : public SyahoTest {
protected:
    int rowCount()
    {
        db::Query q(company, QStringLiteral("SELECT COUNT(*) FROM tSyaho"));
        q.open();
        return q.field(0).asInteger();
    }
    // Every revision row, in key order, but the keys drawn (which differ
    // from run to run).
    QStringList revisionRows()
    {
        QStringList out;
        db::Query q(company, QStringLiteral("SELECT * FROM tSyaho ORDER BY SyainKey, KaiteiYY, KaiteiMM"));
        for (q.open(); !q.eof(); q.next()) {
            QStringList cells;
            // Starts at 1 to leave out column 0, so the drawn key has to stay the first column of
            // tSyaho. If it moved, two runs with equal results would compare as different.
            for (int c = 1; c < q.fieldCount(); ++c)
                cells << q.field(c).asString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // The month run once more in the same run of the step as the month
    // before, as the finalise of a month calculates a payslip twice.
    void runAgainInOneRun(int month, const TSyahoSyain& e, qint64 amount, const std::function<void()>& between)
    {
        // procSyahoYMSet takes no arguments, so the processing month must be in KaisyaDef before
        // it is called.
        KaisyaDef.KyuyoSyoriMM = month;
        procSyahoYMSet();
        // One run serves both passes. Making it inside the loop would give each pass a fresh run,
        // and the helper would no longer test what a run remembers between two calculations.
        SyahoRun run(company, grades, kubun, QString());
        for (int again = 0; again < 2; ++again) {
            if (again == 1)
                between();
            // Each pass gets a new payslip because the step can add commuting amounts to
            // HousyuKinsen and KoteiChingin. A reused payslip could carry the first pass's
            // additions into the second.
            TSyahoMeisai meisai;
            meisai.SyainKey = 1;
            meisai.HousyuKinsen = meisai.KoteiChingin = yen(amount);
            meisai.KisoNissu1 = 20;
            // A failed ASSERT leaves this helper but not the test that called it, so the caller
            // goes on to its own checks.
            ASSERT_TRUE(funcSyahoKeisan(run, month, meisai, e));
        }
    }
};

// Mode 1 prepares the row three months after the working month and mode 0 the one four months
// after. August gives November and December 2024; October gives January and February 2025;
// December gives March and April 2025. September is the case where the two rows fall in different
// years.
TEST_F(PayrollStep, RowsAreMadeThreeAndFourMonthsAheadAcrossTheYearEnd)
{
    const TSyahoSyain e = addEmployee(1);
    struct Case {
        int month;  // working month of 2024
        int mode1Year, mode1Month, mode0Year, mode0Month;
    };
    for (const Case& c : {Case{8, 2024, 11, 2024, 12}, Case{9, 2024, 12, 2025, 1}, Case{10, 2025, 1, 2025, 2},
                          Case{12, 2025, 3, 2025, 4}}) {
        // The row count below is per case, so rows of the case before must be gone.
        company.emptyTable(QStringLiteral("tSyaho"));
        SyahoWorkYY = 2024;
        SyahoWorkMM = c.month;
        SyahoRun run(company, grades, kubun, QString());
        TSyahoMeisai meisai;
        meisai.KoteiChingin = yen(300000);
        const TSyahoSources sources = run.sources(e);
        SyahoStep step(run.rows(), grades, meisai, e, sources);
        step.procSyahoRowPrepare(1, 1);
        step.procSyahoRowPrepare(1, 0);
        EXPECT_EQ(rowCount(), 2) << c.month;
        ASSERT_TRUE(rowExists(1, c.mode1Year, c.mode1Month)) << c.month;
        ASSERT_TRUE(rowExists(1, c.mode0Year, c.mode0Month)) << c.month;
        // The pay months of a row are the three before its revision month:
        // the working month is the first of them.
        const int last = (c.mode1Month + 10) % 12 + 1;
        // Suffix 3 is the oldest of the three pay months and suffix 1 the newest. For the November
        // row the newest is (11 + 10) % 12 + 1 = 10; for the January row it is (1 + 10) % 12 + 1 =
        // 12, so the formula also holds across the year end.
        EXPECT_EQ(rowValue(1, c.mode1Year, c.mode1Month, QStringLiteral("SiharaiKiso3MM")).toInt(), c.month);
        EXPECT_EQ(rowValue(1, c.mode1Year, c.mode1Month, QStringLiteral("SiharaiKiso1MM")).toInt(), last);
        EXPECT_EQ(rowValue(1, c.mode1Year, c.mode1Month, QStringLiteral("KoteiChingin")).toDouble(), 300000);
    }
}

// Preparing a row that already exists differs by mode. Mode 1 keeps the recorded amounts and the
// fixed wage, while mode 0 zeroes the amounts and takes the fixed wage from the payslip. Flags,
// decided values and remarks are reset in both.
TEST_F(PayrollStep, PreparingAnExistingRowKeepsOrClearsItsMonthsAndClearsItsDecisions)
{
    const TSyahoSyain e = addEmployee(1);
    SyahoWorkYY = 2024;
    SyahoWorkMM = 8;
    for (int mode : {1, 0}) {
        company.emptyTable(QStringLiteral("tSyaho"));
        SyahoRun run(company, grades, kubun, QString());
        TSyahoMeisai meisai;
        meisai.KoteiChingin = yen(320000);
        const TSyahoSources sources = run.sources(e);
        SyahoStep step(run.rows(), grades, meisai, e, sources);
        // The table was just emptied, so this first call creates the row. The second call below is
        // the one under test, as it finds the row in place.
        step.procSyahoRowPrepare(1, mode);
        const int month = mode == 1 ? 11 : 12;
        // Every value planted here is non-zero or true, so that a cleared field can be told from
        // one that was never touched.
        for (const char* f : {"Kinsen3", "HousyuKinsen3", "Kiso3DD", "KenkoGetugaku"})
            setRowValue(1, 2024, month, QLatin1String(f), 17);
        // Differs from the payslip's 320000, so the result shows which of the two amounts won.
        setRowValue(1, 2024, month, QStringLiteral("KoteiChingin"), 250000);
        for (const char* f : {"TeijiFlg", "ZuijiFlg", "SyuseiFlg", "ZuijiExecFlg", "Ikou7Flg"})
            setRowValue(1, 2024, month, QLatin1String(f), true);
        for (const char* f : {"KaiteiKenpo", "HeikinZuiji", "GetuHenRepMakeKbn"})
            setRowValue(1, 2024, month, QLatin1String(f), 5);
        setRowValue(1, 2024, month, QStringLiteral("Bikou"), QStringLiteral("パート"));

        step.procSyahoRowPrepare(1, mode);
        const int kept = mode == 1 ? 17 : 0;
        for (const char* f : {"Kinsen3", "HousyuKinsen3", "Kiso3DD", "KenkoGetugaku"})
            EXPECT_EQ(rowValue(1, 2024, month, QLatin1String(f)).toInt(), kept) << mode << f;
        EXPECT_EQ(rowValue(1, 2024, month, QStringLiteral("KoteiChingin")).toInt(), mode == 1 ? 250000 : 320000);
        for (const char* f : {"TeijiFlg", "ZuijiFlg", "SyuseiFlg", "ZuijiExecFlg", "Ikou7Flg"})
            EXPECT_FALSE(rowValue(1, 2024, month, QLatin1String(f)).toBool()) << mode << f;
        for (const char* f : {"KaiteiKenpo", "HeikinZuiji", "GetuHenRepMakeKbn"})
            EXPECT_EQ(rowValue(1, 2024, month, QLatin1String(f)).toInt(), 0) << mode << f;
        EXPECT_TRUE(rowValue(1, 2024, month, QStringLiteral("Bikou")).toString().isEmpty());
    }
}

// A commuting allowance is turned into a monthly share during row preparation and added to the
// payslip's totals. The share is split between a non-taxable item (29) and a taxable one (27) at
// the limit that applies to the employee.
TEST_F(PayrollStep, CommutingShareJoinsTheRemunerationAndTheFixedWage)
{
    {
        db::Table items(company, QStringLiteral("mKoumoku.db"));
        for (int item : {27, 29}) {
            items.append();
            items[QStringLiteral("SearchKey")].setAsInteger(item);
            items[QStringLiteral("ItemMei")].setAsString(item == 27 ? QStringLiteral("課税通勤") : QStringLiteral("非課税通勤"));
            // Both flags are on for both items, so however the limit divides the share, the two
            // parts add up to the same totals.
            items[QStringLiteral("HousyuGetugaku")].setAsBoolean(true);
            items[QStringLiteral("GetugakuHenkou")].setAsBoolean(true);
            items.post();
        }
        db::TableDef kotsu;
        // The run is given this same table name further down; the two have to agree for the limits
        // to be found.
        kotsu.name = QStringLiteral("rKotsu2016.DB");
        kotsu.fields = {db::fInteger(QStringLiteral("ID")), db::fCurrency(QStringLiteral("Hikazei"))};
        kubun.createTable(kotsu);
        db::Table limits(kubun, kotsu.name);
        // The employee's KotsuKikan picks one of these limits by ID. 150000 lies above each
        // monthly share in the cases, while 4200 lies below the 10000 of a six-month pass and
        // forces a split.
        for (auto [id, limit] : {std::pair{1, 150000}, std::pair{2, 4200}}) {
            limits.append();
            limits[QStringLiteral("ID")].setAsInteger(id);
            limits[QStringLiteral("Hikazei")].setAsCurrency(limit);
            limits.post();
        }
    }
    struct Case {
        const char* what;
        int interval;  // 0 monthly, 1 three months, 2 six months, 3 per day
        qint64 cost;
        int kotsuKikan;
        int leave;
        qint64 typed;  // a commuting amount entered by hand on the payslip; 0 none
        // What the share adds to the 300000 of remuneration and to the 300000 of fixed wage, not
        // the totals themselves.
        qint64 cash, fixed;
    };
    // A pass is spread over its months: 60000 / 6 = 10000 and 40000 / 3 = 13333 after dropping the
    // fraction. The daily rate is multiplied by the days, 500 * 20 = 10000, and does not count as
    // fixed wage. An amount typed in replaces the cash share but leaves the fixed part at the
    // calculated 10000.
    const Case cases[] = {
        {"six-month pass under the limit", 2, 60000, 1, 0, 0, 10000, 10000},
        {"six-month pass over a small limit", 2, 60000, 2, 0, 0, 10000, 10000},
        {"three-month pass, yen rounded down", 1, 40000, 1, 0, 0, 13333, 13333},
        {"per day: cash only", 3, 500, 1, 0, 0, 10000, 0},
        {"entered by hand: cash only", 2, 60000, 1, 0, 12345, 12345, 10000},
        {"on leave all period", 2, 60000, 1, 2, 0, 0, 0},
    };
    SyahoWorkYY = 2024;
    SyahoWorkMM = 8;
    for (const Case& c : cases) {
        company.emptyTable(QStringLiteral("tSyaho"));
        // Employee 1 and his commuting row are added anew for each case, so the old ones are
        // removed first.
        company.emptyTable(QStringLiteral("mSyain"));
        company.emptyTable(QStringLiteral("tSTukin"));
        {
            db::Table t(company, QStringLiteral("tSTukin.DB"));
            t.append();
            t[QStringLiteral("Syain")].setAsInteger(1);
            t[QStringLiteral("RowID")].setAsInteger(1);
            t[QStringLiteral("SikyuKankaku")].setAsInteger(c.interval);
            t[QStringLiteral("TukinHi")].setAsCurrency(double(c.cost));
            t.post();
        }
        const TSyahoSyain e = addEmployee(1, {{QStringLiteral("KotsuKikan"), c.kotsuKikan}});
        SyahoRun run(company, grades, kubun, QStringLiteral("rKotsu2016.DB"));
        TSyahoMeisai meisai;
        meisai.HousyuKinsen = meisai.KoteiChingin = yen(300000);
        // The day count that the per-day case multiplies by.
        meisai.Kintai1Value = 20;
        meisai.KyusyokuKbn = c.leave;
        // Slots 3 and 4 of the payslip hold the non-taxable and the taxable item. The typed amount
        // below goes into slot 3, and SikyuInput marks it as entered by hand.
        meisai.SikyuKey[3] = 29;
        meisai.SikyuKey[4] = 27;
        if (c.typed) {
            meisai.SikyuKin[3] = yen(c.typed);
            meisai.SikyuInput[3] = true;
        }
        const TSyahoSources sources = run.sources(e);
        SyahoStep step(run.rows(), grades, meisai, e, sources);
        step.procSyahoRowPrepare(1, 1);
        // The step works on the caller's payslip, so the additions made by procSyahoRowPrepare are
        // read from meisai itself. Calling it a second time on the same payslip is not covered
        // here.
        EXPECT_EQ(meisai.HousyuKinsen, yen(300000 + c.cash)) << c.what;
        EXPECT_EQ(meisai.KoteiChingin, yen(300000 + c.fixed)) << c.what;
        EXPECT_EQ(meisai.HousyuGenbutu, Currency()) << c.what;
        // Above the limit the excess is the taxable item's share; the sum
        // is the same.
        if (c.kotsuKikan == 2) {
            EXPECT_EQ(step.funcTukinKinGet(27, 0), yen(10000 - 4200));
            EXPECT_EQ(step.funcTukinKinGet(29, 0), yen(4200));
        }
    }
}

// Monthly pay counts the calendar days whatever the absences. Daily-monthly pay does so only
// without absence; otherwise it gives 21 - 2 = 19, which here equals the days worked. Daily and
// hourly pay count the days worked, 15.5 becoming 16. Leave for the whole period brings monthly
// pay to 0, but a daily-paid employee keeps his 3 days.
TEST_F(PayrollStep, BaseDaysByPaySystemAndLeave)
{
    struct Case {
        const char* what;
        int pay;  // SikyuKbn
        double worked, absent;
        int leave;
        int days;
    };
    // August 2024: 31 calendar days; the employee's month is 21 days.
    const Case cases[] = {
        {"monthly with absences", 0, 18, 3, 0, 31},
        {"daily-monthly, 2 days absent", 1, 19, 2, 0, 19},
        {"daily-monthly, none absent", 1, 21, 0, 0, 31},
        {"daily, half days rounded up", 2, 15.5, 0, 0, 16},
        {"hourly", 3, 12, 0, 1, 12},
        {"daily, on leave all period", 2, 3, 0, 2, 3},
        {"monthly, on leave all period", 0, 0, 31, 2, 0},
    };
    SyahoWorkYY = 2024;
    SyahoWorkMM = 8;
    // The work month was set by hand above instead of through procSyahoYMSet, so the processing
    // month has to be set to match it.
    KaisyaDef.KyuyoSyoriMM = 8;
    for (const Case& c : cases) {
        company.emptyTable(QStringLiteral("mSyain"));
        const TSyahoSyain e = addEmployee(1, {{QStringLiteral("SikyuKbn"), c.pay}});
        SyahoRun run(company, grades, kubun, QString());
        TSyahoMeisai meisai;
        meisai.KisoNissu1 = c.worked;
        meisai.KisoNissu2 = c.absent;
        meisai.KyusyokuKbn = c.leave;
        const TSyahoSources sources = run.sources(e);
        EXPECT_EQ(SyahoStep(run.rows(), grades, meisai, e, sources).funcKisoDays(), c.days) << c.what;
    }
    // The calendar month before, the same or after the social-insurance
    // month, or the pay period of the month's closing date.
    const TSyahoSyain e = employee(1);
    SyahoRun run(company, grades, kubun, QString());
    TSyahoMeisai meisai;
    const TSyahoSources sources = run.sources(e);
    SyahoStep step(run.rows(), grades, meisai, e, sources);
    // The settings change after the step was made, and the same step gives different answers. So
    // funcKisoDaysGet reads KaisyaDef when it is called, not when the step is constructed.
    KaisyaDef.KyuyoSyoriMM = 3;
    KaisyaDef.KisoTaisyo = 0;
    EXPECT_EQ(step.funcKisoDaysGet(0, 0), 29) << "February 2024";
    KaisyaDef.KisoTaisyo = 2;
    EXPECT_EQ(step.funcKisoDaysGet(0, 0), 30) << "April 2024";
    // Switches from calendar months to the pay period. With closing day 20 that is 21 to 29
    // February, 9 days, plus 1 to 20 March, 20 days: 29 in the leap year 2024.
    KaisyaDef.KisoNissu = 1;
    KaisyaDef.Simebi = 20;
    KaisyaDef.KyuyoSimebi03 = encodeDate(2024, 3, 20);
    EXPECT_EQ(step.funcKisoDaysGet(0, 0), 29) << "21 February to 20 March";
}

// The acceptance path: a raise of the fixed wage in August, three months
// recorded by the finalised salary runs, and the November row decided.
TEST_F(PayrollStep, MonthlyChangeAfterARaiseIsDecidedWithItsRevisionMonth)
{
    const int before = healthGrade(300000);
    // A rise of two grades is decided as a monthly change and a rise of one is not. Inside the
    // loop the variable hides the fixture's grades, so the grade table cannot be reached by that
    // name here.
    for (int grades : {2, 1}) {
        company.emptyTable(QStringLiteral("tSyaho"));
        company.emptyTable(QStringLiteral("mSyain"));
        const TSyahoSyain e = addEmployee(1);
        const qint64 raised = healthAmount(before + grades);
        // July at the old wage is the baseline; without it August would have nothing to be
        // compared with. August to October then fill the November row.
        runMonth(7, e, 300000, 300000);
        for (int m = 8; m <= 10; ++m)
            runMonth(m, e, raised, raised);
        EXPECT_EQ(rowValue(1, 2024, 11, QStringLiteral("KoteiChgKbn")).toInt(), 1);
        EXPECT_EQ(rowValue(1, 2024, 11, QStringLiteral("SiharaiKiso3DD")).toInt(), 31);
        EXPECT_EQ(rowValue(1, 2024, 11, QStringLiteral("SiharaiKiso1DD")).toInt(), 31);
        // Three equal months average to the raised amount itself.
        EXPECT_EQ(rowValue(1, 2024, 11, QStringLiteral("HeikinZuiji")).toDouble(), double(raised));
        EXPECT_EQ(rowValue(1, 2024, 11, QStringLiteral("ZuijiFlg")).toBool(), grades == 2) << grades;
        // The new amount, the old one and the completion mark are written for the one-grade rise
        // too. ZuijiFlg alone tells whether the change takes place.
        EXPECT_EQ(rowValue(1, 2024, 11, QStringLiteral("KaiteiKenpo")).toDouble(), double(raised));
        EXPECT_EQ(rowValue(1, 2024, 11, QStringLiteral("JyuzenKenpo")).toDouble(), 300000);
        EXPECT_EQ(rowValue(1, 2024, 11, QStringLiteral("GetuHenRepMakeKbn")).toInt(), 1);
        EXPECT_DOUBLE_EQ(rowValue(1, 2024, 11, QStringLiteral("KenkoRituSA")).toDouble(), 49.9);
        // The rows after it are still being filled: no decision yet.
        EXPECT_FALSE(rowValue(1, 2024, 12, QStringLiteral("ZuijiFlg")).toBool());
        // The December row starts with September, whose wage equals August's.
        EXPECT_EQ(rowValue(1, 2024, 12, QStringLiteral("KoteiChgKbn")).toInt(), 0) << "no change in September";
    }
}

TEST_F(PayrollStep, AChangeDecidedFromJuneToAugustMarksTheJulyRow)
{
    const qint64 raised = healthAmount(healthGrade(300000) + 3);
    struct Case {
        int raise;        // the month the fixed wage rises
        bool zuiji8;      // the July row is the changed row, decided in June
        bool zuiji910;    // a later row changed: the July row is marked
    };
    // The changed row lies three months after the raise: April leads to July, May to August, June
    // to September. In each case June is among the four months run, so the July row gets its
    // annual determination.
    for (const Case c : {Case{4, true, false}, Case{5, false, true}, Case{6, false, true}}) {
        company.emptyTable(QStringLiteral("tSyaho"));
        company.emptyTable(QStringLiteral("mSyain"));
        const TSyahoSyain e = addEmployee(1);
        runMonth(c.raise - 1, e, 300000, 300000);
        runMonth(c.raise, e, raised, raised);
        runMonth(c.raise + 1, e, raised, raised);
        // For raises in May and June this is read after June was run, so it holds the determined
        // amount before the mark is set. For the April raise only May has been reached, which is
        // why the comparison below is limited to zuiji910.
        const QVariant decided = rowValue(1, 2024, 7, QStringLiteral("KetteiKenpo"));
        runMonth(c.raise + 2, e, raised, raised);
        const int changed = c.raise + 3;
        EXPECT_TRUE(rowValue(1, 2024, changed, QStringLiteral("ZuijiFlg")).toBool()) << c.raise;
        EXPECT_EQ(rowValue(1, 2024, 7, QStringLiteral("Zuiji8Flg")).toBool(), c.zuiji8) << c.raise;
        EXPECT_EQ(rowValue(1, 2024, 7, QStringLiteral("Zuiji910Flg")).toBool(), c.zuiji910) << c.raise;
        // The mark leaves the rest of the July row as June's determination made it.
        EXPECT_TRUE(rowValue(1, 2024, 7, QStringLiteral("TeijiFlg")).toBool()) << c.raise;
        if (c.zuiji910)
            EXPECT_EQ(rowValue(1, 2024, 7, QStringLiteral("KetteiKenpo")), decided) << c.raise;
    }
}

// A run knows the marks of the rows it reads without filling them; a step
// calculated again in the same run finds the mark the first one wrote on
// the July row, and a row changed beside the run meanwhile (through another
// cursor, as a window would) as it now is: as a run of its own reading the
// table does.
TEST_F(PayrollStep, AStepCalculatedAgainInOneRunReadsItsRowsAsARunOfItsOwn)
{
    const qint64 raised = healthAmount(healthGrade(300000) + 3);
    // Writes through a table cursor of its own, so the run under test is not told of the change.
    // The ASSERT leaves just the lambda if the July row is missing.
    const auto clearJulyMark = [&] {
        db::Table t(company, QStringLiteral("tSyaho"));
        ASSERT_TRUE(t.locate(QStringLiteral("SyainKey;KaiteiYY;KaiteiMM"), {1, 2024, 7}));
        t.edit();
        t.field(QStringLiteral("Zuiji910Flg")).setAsBoolean(false);
        t.post();
    };
    struct Case {
        int raise;
        bool changedBeside;
    };
    for (const Case c : {Case{5, false}, Case{6, false}, Case{6, true}}) {
        SCOPED_TRACE(testing::Message() << c.raise << (c.changedBeside ? " changed beside" : ""));
        // The explicit std::function gives both branches of the conditional a common type, as a
        // lambda's own type would not match the other's.
        const std::function<void()> between = c.changedBeside ? std::function<void()>(clearJulyMark) : [] {};
        QStringList fresh;
        // Separate runs come first because their rows are the reference that the single run is
        // compared with.
        for (const bool oneRun : {false, true}) {
            company.emptyTable(QStringLiteral("tSyaho"));
            company.emptyTable(QStringLiteral("mSyain"));
            const TSyahoSyain e = addEmployee(1);
            runMonth(c.raise - 1, e, 300000, 300000);
            for (int m = c.raise; m <= c.raise + 1; ++m)
                runMonth(m, e, raised, raised);
            const int last = c.raise + 2;
            if (!oneRun) {
                // The month is calculated twice here as well, with the same action in between, so
                // that the number of runs is the sole difference between the two sides.
                runMonth(last, e, raised, raised);
                between();
                runMonth(last, e, raised, raised);
                fresh = revisionRows();
                continue;
            }
            runAgainInOneRun(last, e, raised, between);
            if (!c.changedBeside)
                EXPECT_TRUE(rowValue(1, 2024, 7, QStringLiteral("Zuiji910Flg")).toBool());
            EXPECT_EQ(revisionRows(), fresh);
        }
    }
}

// Of 20, 16 and 18 base days, 16 is too few and May drops out of the sum: 300000 + 320000 =
// 620000, divided by two months gives 310000. May's days are still recorded in the row.
TEST_F(PayrollStep, AnnualDeterminationFromAprilToJuneLeavesTheShortMonthOut)
{
    // A daily-paid employee: base days are the days worked.
    const TSyahoSyain e = addEmployee(1, {{QStringLiteral("SikyuKbn"), 2}});
    runMonth(4, e, 300000, 0, 20);
    runMonth(5, e, 200000, 0, 16);
    runMonth(6, e, 320000, 0, 18);
    const auto july = [&](const char* f) { return rowValue(1, 2024, 7, QLatin1String(f)); };
    EXPECT_EQ(july("SiharaiKiso3MM").toInt(), 4);
    EXPECT_EQ(july("SiharaiKiso2DD").toInt(), 16);
    EXPECT_EQ(july("SoukeiTeiji").toDouble(), 620000);
    EXPECT_EQ(july("HeikinTeiji").toDouble(), 310000);
    EXPECT_EQ(july("KetteiKenpo").toDouble(), double(healthStandard(310000)));
    EXPECT_EQ(july("KetteiKounen").toDouble(),
              double(pensionStandard(310000)));
    EXPECT_TRUE(july("TeijiFlg").toBool());
    EXPECT_EQ(july("SanKisoRepMakeKbn").toInt(), 1);
    EXPECT_EQ(july("JyuzenKenpo").toDouble(), 300000);
    EXPECT_DOUBLE_EQ(july("KenkoRituSAT").toDouble(), 49.9);
    // The July row is also a monthly-change row, complete in June.
    EXPECT_EQ(july("GetuHenRepMakeKbn").toInt(), 1);
    // GetuHenRepMakeKbn reports that the three months are in, ZuijiFlg that a change was decided;
    // the first can be set without the second.
    EXPECT_FALSE(july("ZuijiFlg").toBool());
}

// Remuneration rises while the fixed wage stays at 300000, so the annual determination is what
// moves the amounts, not a monthly change.
TEST_F(PayrollStep, JulyCarriesTheDecidedAmountsOnlyWhereTheyTakeEffect)
{
    const TSyahoSyain e = addEmployee(1);
    const qint64 higher = healthAmount(healthGrade(300000) + 3);
    for (int m = 4; m <= 6; ++m)
        runMonth(m, e, higher, 300000);
    ASSERT_TRUE(rowValue(1, 2024, 7, QStringLiteral("TeijiFlg")).toBool());
    // Working month July prepares the October row in mode 1, the first row expected to start from
    // the determined amount.
    runMonth(7, e, higher, 300000);
    // August and September still start from the amounts before the
    // determination, which takes effect in September; October from it.
    for (int month : {8, 9})
        EXPECT_EQ(rowValue(1, 2024, month, QStringLiteral("KenkoGetugaku")).toDouble(), 300000) << month;
    EXPECT_EQ(rowValue(1, 2024, 10, QStringLiteral("KenkoGetugaku")).toDouble(), double(higher));
    // The year and month name the July row as the origin of the carried amount.
    EXPECT_EQ(rowValue(1, 2024, 10, QStringLiteral("JyuzenY")).toInt(), 2024);
    EXPECT_EQ(rowValue(1, 2024, 10, QStringLiteral("JyuzenM")).toInt(), 7);
}

TEST_F(PayrollStep, DecemberIsRecordedInTheRowsOfTheNextYear)
{
    const TSyahoSyain e = addEmployee(1);
    // Adding the month number to the pay makes each amount traceable: 300012 can have come from
    // December alone.
    for (int m = 9; m <= 12; ++m)
        runMonth(m, e, 300000 + m, 300000);
    // December is the newest month of the January row (slot 1), the middle one of February (slot
    // 2) and the oldest of March (slot 3), so slot and month number coincide.
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(rowValue(1, 2025, slot, QStringLiteral("Kinsen%1").arg(slot)).toDouble(), 300012) << slot;
    EXPECT_EQ(rowValue(1, 2025, 1, QStringLiteral("Kinsen3")).toDouble(), 300010);
    EXPECT_TRUE(rowExists(1, 2025, 4)) << "prepared four months ahead";
}

// Leave ends on 31 July, so August is the first month after it and its row is August + 3 =
// November. The December row, also prepared in August, stays unmarked.
TEST_F(PayrollStep, TheRowAfterChildcareLeaveIsMarked)
{
    const TSyahoSyain e = addEmployee(1, {{QStringLiteral("SyugyoKbn"), 6},
                                          {QStringLiteral("KyusyokuEDay"), QDate(2024, 7, 31)}});
    for (int m = 6; m <= 8; ++m)
        runMonth(m, e, 200000, 300000);
    EXPECT_TRUE(rowValue(1, 2024, 11, QStringLiteral("IkujiFlg")).toBool());
    for (int month : {9, 10, 12})
        EXPECT_FALSE(rowValue(1, 2024, month, QStringLiteral("IkujiFlg")).toBool()) << month;
}

TEST_F(PayrollStep, NoPayRoundDoesNothing)
{
    const TSyahoSyain e = addEmployee(1);
    KaisyaDef.KyuyoSyoriMM = 8;
    procSyahoYMSet();
    SyahoRun run(company, grades, kubun, QString());
    TSyahoMeisai meisai;
    // Month 0 stands for no pay round. The call still reports success, so a true result does not
    // mean that a row was written.
    EXPECT_TRUE(funcSyahoKeisan(run, 0, meisai, e));
    EXPECT_EQ(rowCount(), 0);
}

}  // namespace
