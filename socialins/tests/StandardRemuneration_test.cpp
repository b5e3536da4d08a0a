/*
 * Checks how the standard remuneration is decided from three months of pay: the annual
 * determination, the monthly change, the annual-average rule and the recomputation of stored rows.
 * The first two work on the global SyahoParm, which row() fills and the procedure under test then
 * completes in place. The other tests write rows to tables, run the procedure and read the result
 * from its output arguments or from the table. Employees must exist before a decision runs, and
 * the work period globals must match the row. Loops over cases empty the employee table at the end
 * of a pass because employee 1 is added again in the next.
 */
#include "socialins/tests/SyahoFixture.h"

#include "socialins/StandardRemuneration.h"

#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

using namespace wd;
using namespace wd::socialins;
using namespace wd::socialins::test;

namespace {

// The decisions take their input from globals and leave their result there. row() therefore has to
// be called before any flag is set on SyahoParm, as it starts from an empty record.
class Decisions : public SyahoTest {
protected:

    // SyahoParm as the row of a revision month with its three pay months
    // (slot 3 first) and the amounts in force before.
    void row(int year, int month, std::array<int, 3> days, std::array<qint64, 3> pay, qint64 before = 300000)
    {
        // Clears what the previous case decided; a flag left over from it could make the next one
        // pass or fail wrongly.
        SyahoParm = TSyahoParm{};
        TSyahoParm& p = SyahoParm;
        p.SyainKey = 1;
        p.KaiteiYY = year;
        p.KaiteiMM = month;
        for (int n = 3; n >= 1; --n) {
            // Gives the month n before the revision month, wrapping at the year. For July, slot 3
            // is (7 - 3 + 11) % 12 + 1 = 4, April; for February it would be 11, November.
            p.SiharaiKisoMM[n] = (month - n + 11) % 12 + 1;
            // The arrays run from the oldest month on, so slot 3 takes element 0 and slot 1
            // element 2.
            p.SiharaiKisoDD[n] = days[size_t(3 - n)];
            p.HousyuKinsen[n] = yen(pay[size_t(3 - n)]);
        }
        // Health, pension and the remuneration so far all start from the same amount. The tests
        // compare the new grade with it and find it again as the previous amount.
        p.KenkoGetugaku = p.KonenGetugaku = p.Housyu = yen(before);
        p.JyuzenY = 2023;
        p.JyuzenM = 9;
        SyahoWorkYY = year;
        SyahoWorkMM = month;
    }
};

TEST_F(Decisions, AnnualDeterminationCountsTheMonthsWithEnoughBaseDays)
{
    struct Case {
        const char* what;
        bool part;
        std::array<int, 3> days;   // April, May, June
        qint64 total, average;     // 0, 0: no month counted
    };
    const std::array<qint64, 3> pay{300000, 310000, 320000};
    // Months of 17 days or more count. If a part-timer has none, those of 15 or more count
    // instead. In the first case May is left out: 300,000 + 320,000 = 620,000, average 310,000. In
    // the fourth, the one month of 18 days sets aside those of 16 and 15.
    const Case cases[] = {
        {"regular, May short", false, {17, 16, 20}, 620000, 310000},
        {"regular, all counted", false, {17, 17, 17}, 930000, 310000},
        {"part-timer, two months of 15 days or more", true, {16, 15, 14}, 610000, 305000},
        {"part-timer, a full month outweighs the short ones", true, {18, 16, 15}, 300000, 300000},
        {"regular, none counted", false, {16, 16, 10}, 0, 0},
    };
    for (const Case& c : cases) {
        row(2024, 7, c.days, pay, 280000);
        // Status 6 is given in each case, yet NonHousyuChg is expected only where no month counts,
        // so the status alone does not raise it.
        const TSyahoSyain e = addEmployee(1, {{QStringLiteral("PartFlg"), c.part},
                                              {QStringLiteral("SyugyoKbn"), 6}});
        procTeijiKettei(grades, e);
        const TSyahoParm& p = SyahoParm;
        EXPECT_EQ(p.SoukeiTeiji, yen(c.total)) << c.what;
        EXPECT_EQ(p.HeikinTeiji, yen(c.average)) << c.what;
        // Without a counted month there is no average to grade, and the 280,000 in force before is
        // carried on. Health and pension are looked up separately because their scales differ.
        const qint64 decided = c.total ? healthStandard(c.average) : 280000;
        const qint64 decidedPension = c.total ? pensionStandard(c.average) : 280000;
        EXPECT_EQ(p.KetteiKenpo, yen(decided)) << c.what;
        EXPECT_EQ(p.KetteiKounen, yen(decidedPension)) << c.what;
        EXPECT_EQ(p.JyuzenKenpo, yen(280000)) << c.what;
        EXPECT_TRUE(p.TeijiFlg) << c.what;
        EXPECT_EQ(p.SanKisoRepMakeKbn, 1) << c.what;
        EXPECT_EQ(p.NonHousyuChg, c.total == 0) << c.what << ": status 6 without a counted month";
        EXPECT_EQ(p.Bikou, c.part ? QStringLiteral("パート") : QString()) << c.what;
        company.emptyTable(QStringLiteral("mSyain"));
    }
    // The limit for regular employees changed from 20 to 17 days with July 2006, so the month
    // matters as well as the year.
    EXPECT_EQ(funcKisoThreshold(2005, 7), 20);
    EXPECT_EQ(funcKisoThreshold(2006, 6), 20);
    EXPECT_EQ(funcKisoThreshold(2006, 7), 17);
}

TEST_F(Decisions, AnnualDeterminationByInsuranceDatesAndLeaving)
{
    struct Case {
        const char* what;
        QDate health, pension;
        int status;
        QDate left;
        int notice;
        bool ikou7, kenpo, kounen;
    };
    // Someone insured from 1 June on is not determined that year and gets notice 0 with Ikou7Flg.
    // The two insurances are judged separately: with pension from 1 June only health is decided.
    // Leaving on 30 June ends insurance before July and gives -1, leaving on 1 July does not.
    const Case cases[] = {
        {"both from 31 May", {2024, 5, 31}, {2024, 5, 31}, 0, {}, 1, false, true, true},
        {"both from 1 June", {2024, 6, 1}, {2024, 6, 1}, 0, {}, 0, true, true, true},
        {"health 31 May, pension 1 June", {2024, 5, 31}, {2024, 6, 1}, 0, {}, 1, false, true, false},
        {"left on 30 June", {2020, 4, 1}, {2020, 4, 1}, 1, {2024, 6, 30}, -1, false, false, false},
        {"left on 1 July", {2020, 4, 1}, {2020, 4, 1}, 1, {2024, 7, 1}, 1, false, true, true},
    };
    for (const Case& c : cases) {
        row(2024, 7, {20, 20, 20}, {300000, 300000, 300000});
        const TSyahoSyain e = addEmployee(1, {{QStringLiteral("KenkoGetDay"), c.health},
                                              {QStringLiteral("KonenGetDay"), c.pension},
                                              {QStringLiteral("SyugyoKbn"), c.status},
                                              {QStringLiteral("TaisyokuDay"), c.left}});
        procTeijiKettei(grades, e);
        const TSyahoParm& p = SyahoParm;
        EXPECT_EQ(p.SanKisoRepMakeKbn, c.notice) << c.what;
        EXPECT_EQ(p.Ikou7Flg, c.ikou7) << c.what;
        EXPECT_EQ(p.TeijiFlg, c.notice == 1) << c.what;
        // The kenpo and kounen columns are compared only where a notice is made, so their values
        // in the 1 June case have no effect.
        if (c.notice == 1) {
            EXPECT_EQ(p.KetteiKenpo != Currency(), c.kenpo) << c.what;
            EXPECT_EQ(p.KetteiKounen != Currency(), c.kounen) << c.what;
        }
        if (c.notice == -1) {
            EXPECT_EQ(p.KetteiKenpo, Currency()) << c.what;
        }
        company.emptyTable(QStringLiteral("mSyain"));
    }
}

TEST_F(Decisions, MonthlyChangeNeedsTwoGradesInTheDirectionOfTheFixedWage)
{
    const int before = healthGrade(300000);
    struct Case {
        const char* what;
        int fixedChange;
        int gradeMove;
        std::array<int, 3> days;
        bool applies;
    };
    // A change needs a move of at least two grades, in the same direction as the fixed wage, with
    // enough base days in all three months. Each refused case breaks one of these conditions.
    const Case cases[] = {
        {"up, three grades lower", 1, -3, {20, 20, 20}, false},
        {"up, exactly two higher", 1, 2, {20, 20, 20}, true},
        {"up, one higher", 1, 1, {20, 20, 20}, false},
        {"down, two lower", -1, -2, {20, 20, 20}, true},
        {"no change of fixed wage, three higher", 0, 3, {20, 20, 20}, false},
        {"up, two higher, a month short of days", 1, 2, {20, 16, 20}, false},
    };
    for (const Case& c : cases) {
        // The pay is exactly the standard amount of the target grade, so the average falls on that
        // grade and gradeMove is the true distance.
        const qint64 pay = healthAmount(before + c.gradeMove);
        row(2024, 10, c.days, {pay, pay, pay});
        SyahoParm.KoteiChgKbn = c.fixedChange;
        const TSyahoSyain e = addEmployee(1);
        procZuijiKaitei(grades, e);
        const TSyahoParm& p = SyahoParm;
        EXPECT_EQ(p.ZuijiFlg, c.applies) << c.what;
        // The average, the new amount and the previous one are filled in even where the change
        // does not apply. ZuijiFlg alone tells whether it does, so the amounts must not be read as
        // a sign of a change.
        EXPECT_EQ(p.HeikinZuiji, yen(pay)) << c.what;
        EXPECT_EQ(p.KaiteiKenpo, yen(pay)) << c.what;
        EXPECT_EQ(p.JyuzenKenpo, yen(300000)) << c.what;
        EXPECT_EQ(p.GetuHenRepMakeKbn, 1) << c.what;
        company.emptyTable(QStringLiteral("mSyain"));
    }
}

TEST_F(Decisions, EndOfChildcareLeaveFallsOneGradeWithOneCountedMonth)
{
    const int before = healthGrade(300000);
    for (int move : {-1, 1}) {
        const qint64 pay = healthAmount(before + move);
        // Only the month of 20 days counts. If the 10 and 8 day months were included, the average
        // would fall far below the expected pay.
        row(2024, 10, {20, 10, 8}, {pay, 100000, 90000});
        SyahoParm.IkujiFlg = true;
        const TSyahoSyain e = addEmployee(1);
        procZuijiKaitei(grades, e);
        EXPECT_EQ(SyahoParm.HeikinZuiji, yen(pay)) << "only the counted month";
        // KoteiChgKbn is not set and the move is one grade, too little for an ordinary change.
        // After childcare leave a fall of one grade is enough, but a rise of one is not.
        EXPECT_EQ(SyahoParm.ZuijiFlg, move == -1) << move;
        company.emptyTable(QStringLiteral("mSyain"));
    }
}

TEST_F(Decisions, SeventyByThePayDateKeepsHealthAndLosesPension)
{
    // The reference for October's change is the pay date of September,
    // 25 September 2024; age counts from the day before the birthday.
    const qint64 pay = healthAmount(healthGrade(300000) + 2);
    // Born on 26 September 1954, a person reaches 70 on 25 September 2024, the pay date itself,
    // and the pension amounts are blank. Born a day later, they reach it on the 26th and keep
    // both.
    for (const QDate& birth : {QDate(1954, 9, 26), QDate(1954, 9, 27)}) {
        row(2024, 10, {20, 20, 20}, {pay, pay, pay});
        SyahoParm.KoteiChgKbn = 1;
        const TSyahoSyain e = addEmployee(1, {{QStringLiteral("BirthDay"), birth}});
        procZuijiKaitei(grades, e);
        const bool seventy = birth.day() == 26;
        EXPECT_TRUE(SyahoParm.ZuijiFlg);
        // Health goes on past 70, so its amount is the same for both birth dates. The fixed-wage
        // mark and the two grades up make the change itself apply in both.
        EXPECT_EQ(SyahoParm.KaiteiKenpo, yen(pay));
        EXPECT_EQ(SyahoParm.KaiteiKounen, seventy ? Currency() : yen(pay)) << birth.toString().toStdString();
        EXPECT_EQ(SyahoParm.JyuzenKounen, seventy ? Currency() : yen(300000)) << birth.toString().toStdString();
        company.emptyTable(QStringLiteral("mSyain"));
    }
}

TEST_F(Decisions, FlagsSetByHandOrCarriedOutStay)
{
    row(2024, 10, {20, 20, 20}, {300000, 300000, 300000});
    // Set after row(), which would clear them. Pay equal to the amount in force and no fixed-wage
    // change would not justify the flag, so its survival shows that a change already carried out
    // is left alone.
    SyahoParm.ZuijiFlg = true;
    SyahoParm.ZuijiExecFlg = true;
    const TSyahoSyain e = addEmployee(1);
    procZuijiKaitei(grades, e);
    EXPECT_TRUE(SyahoParm.ZuijiFlg);

    row(2024, 7, {20, 20, 20}, {300000, 300000, 300000});
    // SyuseiFlg marks the row as set by hand. Three months of 20 days would otherwise make a
    // determination and turn TeijiFlg on.
    SyahoParm.SyuseiFlg = true;
    SyahoParm.TeijiFlg = false;
    procTeijiKettei(grades, e);
    EXPECT_FALSE(SyahoParm.TeijiFlg);
    EXPECT_EQ(SyahoParm.SanKisoRepMakeKbn, -1);
}

// ---------------------------------------------------------------- annual-average rule

class AnnualAverage : public Decisions {
protected:
    // The July row of 2024 (determined at 300,000 yen), and history rows
    // of the twelve months July 2023 to June 2024 with the given days.
    void history(qint64 pay, int days)
    {
        // Writes the July row with its average of 300,000, then for each of twelve months a
        // payslip and an insurance row. The two belong together by employee, kind, year and month,
        // so these four must agree.
        db::Table t(company, QStringLiteral("tSyaho.db"));
        t.append();
        t[QStringLiteral("SearchKey")].setAsInteger(1);
        t[QStringLiteral("SyainKey")].setAsInteger(1);
        t[QStringLiteral("KaiteiYY")].setAsInteger(2024);
        t[QStringLiteral("KaiteiMM")].setAsInteger(7);
        for (int n = 1; n <= 3; ++n)
            t.field(QStringLiteral("SiharaiKiso%1DD").arg(n)).setAsInteger(20);
        t[QStringLiteral("TeijiFlg")].setAsBoolean(true);
        t[QStringLiteral("HeikinTeiji")].setAsCurrency(300000);
        t.post();
        db::Table m(company, QStringLiteral("tBeforeMeisai.DB"));
        db::Table h(company, QStringLiteral("tBeforeHoken.db"));
        int key = 0;
        for (int year : {2023, 2024})
            for (int p = (year == 2023 ? 7 : 1); p <= (year == 2023 ? 12 : 6); ++p) {
                m.append();
                m[QStringLiteral("SearchKey")].setAsInteger(++key);
                m[QStringLiteral("SyainKey")].setAsInteger(1);
                m[QStringLiteral("ShikyuKubun")].setAsInteger(0);
                m[QStringLiteral("SyoriNen")].setAsInteger(year);
                m[QStringLiteral("ShikyuKai")].setAsInteger(p);
                m[QStringLiteral("Simebi")].setAsDateTime(encodeDate(year, p, 28));
                m.post();
                h.append();
                h[QStringLiteral("SyainKey")].setAsInteger(1);
                h[QStringLiteral("ShikyuKubun")].setAsInteger(0);
                h[QStringLiteral("SyoriNen")].setAsInteger(year);
                h[QStringLiteral("ShikyuKai")].setAsInteger(p);
                h[QStringLiteral("KisoDays")].setAsInteger(days);
                // Each month carries its own number in yen on top of the pay, so a month missed or
                // taken twice would show in the average.
                h[QStringLiteral("HousyuKin")].setAsCurrency(double(pay + p));
                h.post();
            }
    }
};

TEST_F(AnnualAverage, TwelveMonthsTwoGradesAwayApply)
{
    const TSyahoSyain e = addEmployee(1);
    history(healthAmount(healthGrade(300000) + 2), 20);
    db::Table july(company, QStringLiteral("tSyaho.db"));
    // The procedure is handed the table itself, so it has to stand on the July row before the
    // call.
    july.first();
    Currency average;
    // Starts at the opposite of the expected result, so a procedure that never set it would fail
    // the test.
    bool applies = false;
    procNenkanHeikinGet(company, grades, e, july, average, applies);
    // The months carry 1 to 12 yen more than the base: 78 yen over twelve.
    EXPECT_EQ(average, yen(healthAmount(healthGrade(300000) + 2) + 6));
    EXPECT_TRUE(applies);
}

TEST_F(AnnualAverage, NoMonthWithEnoughDaysGivesMinusOne)
{
    const TSyahoSyain e = addEmployee(1);
    // 16 days is one short of the limit, so none of the twelve months counts. The average is then
    // -1, which cannot be confused with a real average of zero.
    history(400000, 16);
    db::Table july(company, QStringLiteral("tSyaho.db"));
    july.first();
    Currency average;
    bool applies = true;
    procNenkanHeikinGet(company, grades, e, july, average, applies);
    EXPECT_EQ(average, yen(-1));
    EXPECT_FALSE(applies);
}

// ---------------------------------------------------------------- recomputation

TEST_F(Decisions, RecomputingAMonthlyChangeThatNoLongerAppliesTakesBackTheJulyMark)
{
    const TSyahoSyain e = addEmployee(1);
    const qint64 pay = healthAmount(healthGrade(300000) + 2);
    db::Table t(company, QStringLiteral("tSyaho.db"));
    // Writes a row with 20 base days and equal pay in its three months. Fixed-wage change is left
    // unset, so August cannot qualify even though the pay lies two grades higher.
    auto add = [&](int key, int month, bool zuiji, bool mark910) {
        t.append();
        t[QStringLiteral("SearchKey")].setAsInteger(key);
        t[QStringLiteral("SyainKey")].setAsInteger(1);
        t[QStringLiteral("KaiteiYY")].setAsInteger(2024);
        t[QStringLiteral("KaiteiMM")].setAsInteger(month);
        for (int n = 1; n <= 3; ++n) {
            t.field(QStringLiteral("SiharaiKiso%1DD").arg(n)).setAsInteger(20);
            t.field(QStringLiteral("HousyuKinsen%1").arg(n)).setAsCurrency(double(pay));
        }
        for (const char* f : {"KenkoGetugaku", "KonenGetugaku", "Housyu"})
            t.field(QLatin1String(f)).setAsCurrency(300000);
        t[QStringLiteral("ZuijiFlg")].setAsBoolean(zuiji);
        t[QStringLiteral("Zuiji910Flg")].setAsBoolean(mark910);
        t.post();
    };
    // July carries the mark that a change in a later month takes its place, and August is that
    // change. When August falls away the mark in July has to go with it.
    add(1, 7, false, true);
    add(2, 8, true, false);  // no change of fixed wage: it no longer applies
    add(3, 9, false, false);
    // Kind 2 recomputes monthly changes and kind 1, further down, annual determinations. The work
    // month is set to go with it.
    SyahoRepKind = 2;
    SyahoWorkYY = 2024;
    SyahoWorkMM = 8;
    db::Table employees(company, QStringLiteral("mSyain.DB"));
    procSyahoReKeisan(8, t, grades, employees);
    EXPECT_EQ(t.recordCount(), 1) << "left on the period";
    EXPECT_FALSE(rowValue(1, 2024, 8, QStringLiteral("ZuijiFlg")).toBool());
    // The amount is still calculated and stored for the row that no longer applies; only its flag
    // is taken back.
    EXPECT_EQ(rowValue(1, 2024, 8, QStringLiteral("KaiteiKenpo")).toDouble(), double(pay));
    EXPECT_FALSE(rowValue(1, 2024, 7, QStringLiteral("Zuiji910Flg")).toBool());

    // The same table object is used again although the first run left it showing just August. The
    // second run must find the July row all the same.
    SyahoRepKind = 1;
    SyahoWorkMM = 7;
    procSyahoReKeisan(0, t, grades, employees);
    EXPECT_TRUE(rowValue(1, 2024, 7, QStringLiteral("TeijiFlg")).toBool());
    EXPECT_EQ(rowValue(1, 2024, 7, QStringLiteral("KetteiKenpo")).toDouble(), double(pay));
    (void)e;
}

TEST_F(Decisions, RecomputingDecidesEachRowByItsOwnEmployee)
{
    // The employees read in the other order than their rows, and a row
    // whose employee is no longer in the master.
    addEmployee(1, {{QStringLiteral("PartFlg"), true}});
    addEmployee(2);
    const qint64 pay = healthAmount(healthGrade(300000) + 2);
    db::Table t(company, QStringLiteral("tSyaho.db"));
    // Three rows with equal pay, so the amounts cannot show a mix-up of employees. The remark can:
    // it is written for part-timers, and only employee 1 is one.
    for (int key : {1, 2, 3}) {
        t.append();
        t[QStringLiteral("SearchKey")].setAsInteger(key);
        t[QStringLiteral("SyainKey")].setAsInteger(key);
        t[QStringLiteral("KaiteiYY")].setAsInteger(2024);
        t[QStringLiteral("KaiteiMM")].setAsInteger(7);
        for (int n = 1; n <= 3; ++n) {
            t.field(QStringLiteral("SiharaiKiso%1DD").arg(n)).setAsInteger(20);
            t.field(QStringLiteral("HousyuKinsen%1").arg(n)).setAsCurrency(double(pay));
        }
        t.post();
    }
    SyahoRepKind = 1;
    SyahoWorkYY = 2024;
    SyahoWorkMM = 7;
    // Employee 2 comes before employee 1 here. Walking rows and employees side by side would put
    // the part-timer's remark on the wrong row, so they have to be matched by key.
    db::Query employees(company, QStringLiteral("SELECT * FROM \"mSyain.DB\" ORDER BY SearchKey DESC"));
    employees.open();
    procSyahoReKeisan(0, t, grades, employees);
    EXPECT_EQ(rowValue(1, 2024, 7, QStringLiteral("Bikou")).toString(), QStringLiteral("パート"));
    EXPECT_EQ(rowValue(2, 2024, 7, QStringLiteral("Bikou")).toString(), QString());
    for (int key : {1, 2}) {
        EXPECT_TRUE(rowValue(key, 2024, 7, QStringLiteral("TeijiFlg")).toBool()) << key;
        EXPECT_EQ(rowValue(key, 2024, 7, QStringLiteral("KetteiKenpo")).toDouble(), double(pay)) << key;
    }
    // Insured in nothing: no determination.
    EXPECT_EQ(rowValue(3, 2024, 7, QStringLiteral("KetteiKenpo")).toDouble(), 0.0);
}

}  // namespace
