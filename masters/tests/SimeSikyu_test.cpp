/*
 * Tests the yearly closing and pay day calendar in three layers. Pure rules derive closing dates,
 * insurance months and leavers' last payments from dates alone. The check then takes a typed
 * calendar with the started and finalised flags and answers with a message and the field to return
 * to. The save writes the calendar, the leavers and the attendance calendars as one unit and
 * afterwards refreshes the global company record. Tests that change that record or the replaceable
 * hooks have to put them back, because both outlive a test.
 */
#include "kubun/KubunTables.h"
#include "masters/MasterSteps.h"
#include "masters/SimeSikyu.h"
#include "masters/SimeSikyuCheck.h"
#include "masters/SimeSikyuSave.h"
#include "masters/tests/MastersFixture.h"
#include "schema/InitSGTable.h"

namespace wd::masters::test {
namespace {

TDateTime d(int y, int m, int day)
{
    return encodeDate(y, m, day);
}

TEST(CalendarRules, ClosingDateFromPayDate)
{
    // A closing day earlier than the pay day falls in the same month, otherwise in the month
    // before. 99 stands for the month end, so a payment on 31 January closes on 31 December. An
    // empty pay date gives an empty closing date.
    struct Case {
        int closingDay;
        TDateTime pay;
        TDateTime expected;
    };
    const Case cases[] = {
        {20, d(2024, 4, 25), d(2024, 4, 20)},  // closes before the pay day in its month
        {25, d(2024, 4, 25), d(2024, 3, 25)},  // equal days close the month before
        {99, d(2024, 3, 10), d(2024, 2, 29)},  // month end of a leap February
        {99, d(2025, 3, 10), d(2025, 2, 28)},
        {15, d(2024, 1, 10), d(2023, 12, 15)},  // January closes in December of the year before
        {99, d(2024, 1, 31), d(2023, 12, 31)},
        {27, d(2024, 2, 29), d(2024, 2, 27)},  // a month-end pay day compares as its own day
        {20, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcSimebiOf(c.pay, c.closingDay), c.expected) << c.closingDay << " " << formatDate(c.pay).toStdString();
}

TEST(CalendarRules, PayDatesMonthsAndNames)
{
    // 99 becomes the real last day of the month, the 29th in February 2024.
    EXPECT_EQ(funcPayDateOf(2024, 2, 99), d(2024, 2, 29));
    EXPECT_EQ(funcPayDateOf(2024, 4, 25), d(2024, 4, 25));

    // The setting shifts the insurance month against the pay month: 0 is the month before, 1 the
    // same month and 2 the month after, wrapping round at the ends of the year.
    const int fromDecember[] = {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const int fromFebruary[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1};
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(funcSyahoMMOf(0, n), fromDecember[n - 1]);
        EXPECT_EQ(funcSyahoMMOf(1, n), n);
        EXPECT_EQ(funcSyahoMMOf(2, n), fromFebruary[n - 1]);
    }
    // The result is year times 100 plus month, and the year moves with the shift: January 2024
    // with 0 gives 202312.
    EXPECT_EQ(funcSyahoNenOf(2024, 1, 0), 202312);
    EXPECT_EQ(funcSyahoNenOf(2024, 1, 2), 202402);
    EXPECT_EQ(funcSyahoNenOf(2024, 4, 0), 202403);

    // The printed name uses the same shift, so January's pay is named after December.
    EXPECT_EQ(funcInsatuKyuyoName(1, 0), QStringLiteral("12月分給与"));
    EXPECT_EQ(funcInsatuKyuyoName(5, 1), QStringLiteral("5月分給与"));
    EXPECT_EQ(funcInsatuKyuyoName(12, 2), QStringLiteral("1月分給与"));

    // A bonus year-end is stored as the number of its round, here the third and last. Standalone
    // has the fixed code 5, which lies above the four possible rounds.
    EXPECT_EQ(funcNenchoCode(NenchoKind::Bonus, 3), 3);
    EXPECT_EQ(funcNenchoCode(NenchoKind::Standalone, 3), 5);
    EXPECT_EQ(funcNenchoKindOf(2), NenchoKind::Bonus);
    EXPECT_EQ(funcNenchoChoices(false).size(), 3u);
}

// A new bonus round starts in the processing year, never before the round
// it follows.
TEST(CalendarRules, ANewBonusRoundStartsAfterTheLastInTheYear)
{
    // The result is the first day of the month after the last round, held between 1 January and 31
    // December of the processing year. After 10 December the next month would be January 2025, so
    // the last day of 2024 is used.
    const struct {
        TDateTime previous;
        TDateTime expected;
    } cases[] = {
        {0, d(2024, 1, 1)},                       // the first round
        {d(2024, 6, 28), d(2024, 7, 1)},          // the month after
        {d(2024, 11, 30), d(2024, 12, 1)},
        {d(2024, 12, 10), d(2024, 12, 31)},       // after December: still the year
        {d(2025, 1, 1), d(2024, 12, 31)},         // a round left in the next year
        {d(2023, 12, 20), d(2024, 1, 1)},         // one of the year before
    };
    for (const auto& c : cases)
        EXPECT_EQ(funcNewBonusDate(2024, c.previous), c.expected) << c.previous;
}

TEST(CalendarRules, LeaversLastPayment)
{
    // Months closing on the 20th; set3 below is the December closing before them, which marks the
    // start of the year's first pay period.
    std::array<TDateTime, 12> closing{};
    for (int m = 1; m <= 12; ++m)
        closing[m - 1] = d(2024, m, 20);
    const TDateTime set3 = d(2023, 12, 20);
    // The last salary is that of the first month whose closing date is not before the leaving day.
    // One day later, on the 21st, the work falls into June's period.
    EXPECT_EQ(funcLastKyuyoOf(set3, d(2024, 5, 20), closing), 5);  // May closes on the leaving day
    EXPECT_EQ(funcLastKyuyoOf(set3, d(2024, 5, 21), closing), 6);
    // Left before the year's first period began, so there is no salary in this year.
    EXPECT_EQ(funcLastKyuyoOf(set3, d(2023, 12, 10), closing), -1);
    EXPECT_EQ(funcLastKyuyoOf(set3, d(2024, 12, 31), closing), 12);

    const std::array<TDateTime, 4> bonus = {d(2024, 7, 10), d(2024, 12, 10), 0, 0};
    // Between the two dates the answer is the round already paid, 1. Once both set rounds are past
    // it is 4, the size of the array, and not 2. Before the first round, or with no round at all,
    // it is -1.
    EXPECT_EQ(funcLastSyoyoOf(d(2024, 8, 31), bonus), 1);
    EXPECT_EQ(funcLastSyoyoOf(d(2024, 12, 31), bonus), 4);
    EXPECT_EQ(funcLastSyoyoOf(d(2024, 6, 30), bonus), -1);
    EXPECT_EQ(funcLastSyoyoOf(d(2024, 6, 30), {0, 0, 0, 0}), -1);
}

TEST(CalendarRules, BonusNamesRefusePathCharacters)
{
    EXPECT_TRUE(funcSyoyoMeiValid(QStringLiteral("夏季賞与")));
    // These are the characters Windows does not allow in a file name.
    for (const char* bad : {"夏/冬", "a\\b", "賞与:1", "x*", "?", "\"", "<", ">", "|"})
        EXPECT_FALSE(funcSyoyoMeiValid(QString::fromUtf8(bad))) << bad;
}

// A calendar with pay dates on the 25th of each month of 2024, closing on
// the 20th, and the given bonus dates.
TSimeSikyuInput calendar(std::initializer_list<TDateTime> bonusDates = {})
{
    // A calendar that passes the check as it stands, so a test has to change just the part it is
    // about.
    TSimeSikyuInput in;
    in.Simebi = 20;
    in.Sikyubi = 25;
    in.SyoukyuMM = 4;
    in.SyahoKaisiMM = 1;
    for (int m = 1; m <= 12; ++m)
        in.kyuyo[m - 1] = {true, d(2024, m, 25), {}};
    int r = 0;
    // Rounds are named by number in the order given; the dates are not sorted, as their order is
    // one of the things checked.
    for (TDateTime b : bonusDates)
        in.syoyo.push_back({true, b, QStringLiteral("賞与%1").arg(++r)});
    in.NenchoSikyubi = d(2024, 12, 25);
    return in;
}

// Needs no database: the check gets the typed calendar, the flags and the stored record as plain
// values.
class CalendarCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearRecord(stored);
        stored.KyuyoKaisiMM = 1;
        // Equal to what the calendar derives for December, the 25th with closing day 20, so the
        // notice about a changed December closing stays away unless a test causes it.
        stored.KyuyoSimebi12 = d(2024, 12, 20);
    }
    // opened is the year-end code in force when the window was opened, and syahoRows tells whether
    // insurance revisions are stored. The field to return to is left in focus.
    bool check(const TSimeSikyuInput& in, int opened = 0, bool syahoRows = false)
    {
        return funcSimeSikyuCheck(in, flags, syahoRows, stored, opened, focus);
    }
    TKaisyaDef stored{};
    TKakuteiFlags flags;
    TSimeSikyuFocus focus;
};

TEST_F(CalendarCheck, RefusalsInOrderWithTheirFocus)
{
    // Page 0 holds the salary rows, 1 the bonus rows and 2 the year-end settings; -1 means there
    // is no field to return to. Rows count from 1, whereas the arrays changed in the lambdas count
    // from 0.
    struct Case {
        const char* what;
        std::function<void(TSimeSikyuInput&, TKakuteiFlags&)> change;
        QString message;
        int page;
        SimeFocus target;
        int row;
    };
    // In the first case month 3 holds 25 April and month 4 holds 25 March. The focus goes to row
    // 4, the first date that is not later than the one before it.
    const Case cases[] = {
        {"months 3 and 4 swapped",
         [](TSimeSikyuInput& in, TKakuteiFlags&) { std::swap(in.kyuyo[2].date, in.kyuyo[3].date); },
         QStringLiteral("給与支給日の設定が正しくありません。"), 0, SimeFocus::KyuyoRow, 4},
        {"a started bonus after an open salary month",
         [](TSimeSikyuInput& in, TKakuteiFlags& f) {
             // No salary month is started, yet the round of 10 July is, so January is the first
             // open month paid before it.
             in.syoyo = {{true, d(2024, 7, 10), QStringLiteral("夏")}};
             f.SyoyoStart[0] = true;
         },
         QStringLiteral("賞与の最終開始回より前の給与支給日が設定されています。"), 0, SimeFocus::KyuyoRow, 1},
        {"bonus rounds out of order",
         [](TSimeSikyuInput& in, TKakuteiFlags&) {
             // The second date is earlier than the first, so the fault is placed on row 2.
             in.syoyo = {{true, d(2024, 12, 10), {}}, {true, d(2024, 7, 10), {}}};
             in.nencho = NenchoKind::Standalone;
         },
         QStringLiteral("賞与支給日の設定が正しくありません。"), 1, SimeFocus::SyoyoRow, 2},
        {"a bonus name with a path character",
         [](TSimeSikyuInput& in, TKakuteiFlags&) { in.syoyo = {{true, d(2024, 7, 10), QStringLiteral("夏/冬")}}; },
         syoyoMeiRefusedMessage(), 1, SimeFocus::SyoyoMei, 1},
        {"an open bonus before a started salary month",
         [](TSimeSikyuInput& in, TKakuteiFlags& f) {
             in.syoyo = {{true, d(2024, 7, 10), {}}};
             // Index 7 is August, which is paid after the still open round of 10 July.
             f.KyuyoStart[7] = true;
         },
         QStringLiteral("給与の最終開始月より前の賞与支給日が設定されています。"), 1, SimeFocus::SyoyoRow, 1},
        {"salary year-end, the last bonus after December, December not started",
         [](TSimeSikyuInput& in, TKakuteiFlags&) { in.syoyo = {{true, d(2024, 12, 27), {}}}; },
         QStringLiteral("１回目賞与支給日の設定が正しくありません。,,１２月給与支給日より前の日付に変更するか又は、,"
                        "「締／支給日設定－年調(N)－処理方法」を給与年調以外の設定に変更して下さい。"),
         1, SimeFocus::SyoyoRow, 1},
        {"salary year-end, December started, not finalised",
         [](TSimeSikyuInput& in, TKakuteiFlags& f) {
             // The same dates as in the case before, but December has now started. The user is
             // told what remains to be paid and is not sent to a field.
             in.syoyo = {{true, d(2024, 12, 27), {}}};
             f.KyuyoStart[11] = true;
         },
         QStringLiteral("１回目賞与支給が残っている為、給与年調は行えません。"), -1, SimeFocus::None, 0},
        {"bonus year-end, round 2 before December and not started",
         [](TSimeSikyuInput& in, TKakuteiFlags&) {
             // Round 2 carries the year-end adjustment but is paid on 10 December, before the
             // salary of the 25th that it has to include. December's row is the one to correct.
             in.syoyo = {{true, d(2024, 7, 10), {}}, {true, d(2024, 12, 10), {}}};
             in.nencho = NenchoKind::Bonus;
         },
         QStringLiteral("１２月給与支給日の設定が正しくありません。,,２回目賞与支給日以前の日付に変更するか又は、,"
                        "「締／支給日設定－年調(N)－処理方法」を賞与年調以外の設定に変更して下さい。"),
         0, SimeFocus::KyuyoRow, 12},
        {"bonus year-end on the December pay day, the round started, December not",
         [](TSimeSikyuInput& in, TKakuteiFlags& f) {
             // Paid on the same day as December's salary, so the dates agree and the open December
             // payment is what stops it.
             in.syoyo = {{true, d(2024, 12, 25), {}}};
             in.nencho = NenchoKind::Bonus;
             // Finishes January to November; otherwise the rule on open months before a started
             // bonus would answer first.
             for (int m = 0; m < 11; ++m)
                 f.KyuyoStart[m] = f.KyuyoKakutei[m] = true;
             f.SyoyoStart[0] = true;
         },
         QStringLiteral("１２月給与支給が残っている為、賞与年調は行えません。"), -1, SimeFocus::None, 0},
        {"an empty year-end pay date",
         [](TSimeSikyuInput& in, TKakuteiFlags&) { in.NenchoSikyubi = 0; },
         QStringLiteral("年調支給日の設定が正しくありません。,,１２月給与締日以降の日付に変更して下さい。"), 2,
         SimeFocus::NenchoSikyubi, 0},
        {"a year-end pay date before the last bonus paid after the December closing",
         [](TSimeSikyuInput& in, TKakuteiFlags&) {
             // The year-end date of the 21st lies after the closing of the 20th and so meets that
             // rule, but it comes before the bonus of the 22nd.
             in.syoyo = {{true, d(2024, 12, 22), {}}};
             in.NenchoSikyubi = d(2024, 12, 21);
         },
         QStringLiteral("年調支給日の設定が正しくありません。,,最終賞与支給日以降の日付に変更して下さい。"), 2,
         SimeFocus::NenchoSikyubi, 0},
    };
    for (const Case& c : cases) {
        TSimeSikyuInput in = calendar();
        // The flags belong to the fixture, so they are cleared before a case sets its own.
        flags = {};
        c.change(in, flags);
        MsgScript script;
        EXPECT_FALSE(check(in)) << c.what;
        ASSERT_EQ(script.count(), 1) << c.what;
        // Commas in the expected texts stand for line breaks, and two in a row for an empty line.
        EXPECT_EQ(script.shown()[0].text, QString(c.message).replace(QLatin1Char(','), QLatin1Char('\n'))) << c.what;
        EXPECT_EQ(script.shown()[0].kind, MsgKind::Warning) << c.what;
        EXPECT_EQ(focus.page, c.page) << c.what;
        EXPECT_EQ(focus.target, c.target) << c.what;
        EXPECT_EQ(focus.row, c.row) << c.what;
    }
}

TEST_F(CalendarCheck, StartMonthQuestionAndDecemberNotice)
{
    TSimeSikyuInput in = calendar();
    // Moves the first salary month from the stored 1 to 4, which affects insurance revisions that
    // are already stored, so the user is asked.
    in.KyuyoKaisiMM = 4;
    {
        MsgScript script{MsgScript::Cancel};
        EXPECT_FALSE(check(in, 0, true));
        EXPECT_EQ(script.shown()[0].kind, MsgKind::Confirmation);
        // Cancelling counts as a refusal and sends the user back to the start month.
        EXPECT_EQ(focus.target, SimeFocus::KyuyoKaisiMM);
    }
    {
        MsgScript script{MsgScript::Ok};
        EXPECT_TRUE(check(in, 0, true));
        EXPECT_EQ(script.count(), 1) << script.shown().last().text.toStdString();
    }
    {
        MsgScript script;
        EXPECT_TRUE(check(in, 0, false));  // no stored revisions: nothing to ask
        EXPECT_EQ(script.count(), 0);
    }

    // December paid on the 10th now closes on 2024/11/20: told once, then it passes on.
    const TKaisyaDef kept = KaisyaDef;
    // The date in the notice is written according to this global record; with this value the year
    // appears as 2024. The record is put back at the end of the test.
    KaisyaDef.GengoKubun = 1;
    in = calendar();
    // The closing day 20 is not before the 10th, so December closes on 20 November and no longer
    // on the stored 20 December.
    in.kyuyo[11].date = d(2024, 12, 10);
    in.NenchoSikyubi = d(2024, 12, 10);
    MsgScript script;
    EXPECT_TRUE(check(in));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].kind, MsgKind::Information);
    EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral("[2024年11月20日]"))) << script.shown()[0].text.toStdString();
    KaisyaDef = kept;
}

TEST_F(CalendarCheck, FinalisedDecemberKeepsTheOpenedChoice)
{
    // The round of 27 December comes after December's salary, which normally rules out a salary
    // year-end.
    TSimeSikyuInput in = calendar({d(2024, 12, 27)});
    flags.KyuyoStart[11] = flags.KyuyoKakutei[11] = true;
    in.NenchoSikyubi = d(2024, 12, 27);
    MsgScript script;
    EXPECT_TRUE(check(in, 0));  // salary year-end was the choice when the window opened
    // Code 2 was a bonus year-end, so this is a change to salary after December was finalised and
    // is refused. With code 0 the choice has not changed and is let through.
    EXPECT_FALSE(check(in, 2));
    EXPECT_EQ(script.shown().last().text, QStringLiteral("１２月給与支給は確定済みの為、給与年調は行えません。"));
}

class CalendarSave : public MastersFixture {
protected:
    // Puts the global hooks back even when a test stops halfway, so that a failing stub does not
    // reach the tests that follow.
    void TearDown() override
    {
        CalendarCarry = procAttendanceCalendarCarry;
        PayslipSync = keptSync;
        MastersFixture::TearDown();
    }
    // Set when the fixture is built, before a test body can replace the hook.
    const PayslipSyncFn keptSync = PayslipSync;

    // Reads the calendar in the form the window edits, so a test starts from stored values and
    // changes a few of them.
    TSimeSikyuInput stored()
    {
        return funcSimeSikyuInputOf(funcSimeSikyuRowRead(company), funcLastYearSimebi(company));
    }

    bool save(const TSimeSikyuInput& in)
    {
        return procSimeSikyuSave(company, in, funcLastYearSimebi(company), QStringLiteral("締／支給日設定"));
    }

    // The employee code is the key filled up to four digits, so 1 becomes "0001". Both last
    // payments start at 0, which lets a test see whether the save wrote them.
    void addLeaver(int key, int state, TDateTime left)
    {
        addRow(QStringLiteral("mSyain.DB"), {{"SearchKey", key},
                                             {"SyainCD", QStringLiteral("%1").arg(key, 4, 10, QLatin1Char('0'))},
                                             {"SyugyoKbn", state},
                                             {"TaisyokuDay", left},
                                             {"LastKyuyo", 0},
                                             {"LastSyoyo", 0}});
    }
};

TEST_F(CalendarSave, DerivesTheRowAndRefreshesTheCompanyRecord)
{
    TSimeSikyuInput in = stored();
    // Month end as closing day and the insurance month before the pay month, so the derived
    // columns of the saved row change.
    in.Simebi = 99;
    in.SyahoKaisiMM = 0;
    in.kyuyo[2].date = d(2024, 4, 5);  // March paid early in April
    in.kyuyo[5] = {false, 0, {}};      // a row left incomplete keeps what is stored
    in.syoyo = {{true, d(2024, 7, 10), QStringLiteral("夏季賞与")}, {true, d(2024, 12, 10), QStringLiteral("冬季賞与")}};
    in.nencho = NenchoKind::Bonus;
    in.lastYearSimebi = d(2023, 12, 31);
    const TSimeSikyuRow before = funcSimeSikyuRowRead(company);

    MsgScript script;
    ASSERT_TRUE(save(in));
    EXPECT_EQ(script.count(), 0);

    const TSimeSikyuRow row = funcSimeSikyuRowRead(company);
    EXPECT_EQ(row.KyuyoSikyu[2], d(2024, 4, 5));
    // A payment on 5 April closes at the end of the month before, so the third row still closes in
    // March.
    EXPECT_EQ(row.KyuyoSimebi[2], d(2024, 3, 31));
    EXPECT_EQ(row.KyuyoSimebi[1], d(2024, 1, 31));
    // The first month belongs to December's insurance and the last to November's, following from
    // the setting 0.
    EXPECT_EQ(row.SyahoMM[0], 12);
    EXPECT_EQ(row.SyahoMM[11], 11);
    EXPECT_EQ(row.KyuyoSikyu[5], before.KyuyoSikyu[5]);
    EXPECT_EQ(row.KyuyoSimebi[5], before.KyuyoSimebi[5]);
    EXPECT_EQ(row.SyahoMM[5], before.SyahoMM[5]);
    EXPECT_EQ(row.SyoyoKaisuu, 2);
    // The bonus year-end is stored as its round, the second of two.
    EXPECT_EQ(row.NenchoSyori, 2);
    EXPECT_EQ(row.SyoyoMei[1], QStringLiteral("冬季賞与"));
    EXPECT_EQ(funcLastYearSimebi(company), d(2023, 12, 31));

    // The global record is refreshed by the save itself, so code that reads it sees the new
    // calendar without a reload.
    EXPECT_EQ(KaisyaDef.Simebi, 99);
    EXPECT_EQ(KaisyaDef.SyoyoKaisuu, 2);
    EXPECT_EQ(kyuyoSimebi(KaisyaDef, 3), d(2024, 3, 31));
    EXPECT_EQ(syoyoMei(KaisyaDef, 2), QStringLiteral("冬季賞与"));

    // Removing the last round clears its date and name.
    in.syoyo.pop_back();
    in.nencho = NenchoKind::Salary;
    ASSERT_TRUE(save(in));
    const TSimeSikyuRow after = funcSimeSikyuRowRead(company);
    EXPECT_EQ(after.SyoyoKaisuu, 1);
    EXPECT_EQ(after.SyoyoSikyu[1], 0);
    EXPECT_EQ(after.SyoyoMei[1], QString());
    // A salary year-end is stored as 0.
    EXPECT_EQ(after.NenchoSyori, 0);
}

TEST_F(CalendarSave, LeaversGetTheirLastPayments)
{
    TSimeSikyuInput in = stored();
    in.syoyo = {{true, d(2024, 7, 10), {}}, {true, d(2024, 12, 10), {}}};
    in.nencho = NenchoKind::Standalone;
    in.lastYearSimebi = d(2023, 12, 20);
    // Leaves on May's closing day, so May is the last salary; with no bonus paid before 10 July
    // the bonus result is -1.
    addLeaver(1, 1, d(2024, 5, 20));
    // Left before the closing of 20 December 2023, so no salary of this year is due.
    addLeaver(2, 2, d(2023, 12, 1));
    // Eleven days after August's closing, so the last salary is September's, 9.
    addLeaver(3, 5, d(2024, 8, 31));
    addLeaver(4, 0, d(2024, 8, 31));  // still employed: untouched
    setFirst(QStringLiteral("mSimeSikyu.DB"), {{"SyoyoSyoriKai", 1}});
    // A payslip of bonus round 2 for employee 3. The dates alone would give round 1, as 31 August
    // lies between the two rounds.
    addRow(QStringLiteral("tMeisai.DB"), {{"SearchKey", 1}, {"SyainKey", 3}, {"ShikyuKubun", 1}, {"ShikyuKai", 2}});

    MsgScript script;
    ASSERT_TRUE(save(in));
    auto last = [&](int key, const char* field) {
        return value(QStringLiteral("mSyain.DB"), QString::fromLatin1(field), QStringLiteral("SearchKey = %1").arg(key)).toInt();
    };
    EXPECT_EQ(last(1, "LastKyuyo"), 5);
    EXPECT_EQ(last(1, "LastSyoyo"), -1);
    EXPECT_EQ(last(2, "LastKyuyo"), -1);
    EXPECT_EQ(last(3, "LastKyuyo"), 9);
    EXPECT_EQ(last(3, "LastSyoyo"), 2);  // raised to the stored payslip of round 2
    EXPECT_EQ(last(4, "LastKyuyo"), 0);
}

TEST_F(CalendarSave, TheAttendanceCalendarsFollowANewClosingDay)
{
    schema::procInitSGTable(folder, 0);
    // The attendance side has to be in the same processing year as the company before its
    // calendars can follow the change.
    ASSERT_EQ(value(QStringLiteral("tSGCont.db"), QStringLiteral("SyoriYY")).toInt(), KaisyaDef.SyoriNen);
    addRow(QStringLiteral("mCalend.db"), {{"Searchkey", 1}, {"CalenderNM", QStringLiteral("本社")}, {"KinmuSetKbn", 0},
                                          {"KinmuCnt", 1}, {"Kinmu1", 1}});
    // Gives the first generated date and the number of days, enough to see both a shifted period
    // and a second set of days left beside the first.
    auto firstDay = [&] {
        db::Query q(company, QStringLiteral("SELECT MIN(Hizuke), COUNT(*) FROM tCalDay WHERE Calender = 1"));
        q.open();
        return std::pair{q.field(0).asInteger(), q.field(1).asInteger()};
    };
    TSimeSikyuInput in = stored();
    in.Simebi = 15;
    // The first generated day is the one after this date, so it has to move together with the
    // closing day.
    in.lastYearSimebi = d(2023, 12, 15);
    MsgScript script;
    ASSERT_TRUE(save(in));
    EXPECT_EQ(value(QStringLiteral("tSGCont.db"), QStringLiteral("SimebiDD")).toInt(), 15);
    // From 16 December 2023 to 15 December 2024, which is 366 days because of the leap February.
    EXPECT_EQ(firstDay(), (std::pair{20231216, 366}));

    // A rotation without days cannot be generated: told, and nothing saved.
    addRow(QStringLiteral("mCalend.db"), {{"Searchkey", 2}, {"CalenderNM", QStringLiteral("交替")}, {"KinmuSetKbn", 1},
                                          {"KinmuCnt", 2}, {"Kinmu1", 1}, {"Kinmu2", 2}});
    in.Simebi = 10;
    in.lastYearSimebi = d(2023, 12, 10);
    // The second calendar fails while the first could be generated for the new closing day, yet
    // nothing of either is kept: the closing day stays 15 and the days stay as they were.
    EXPECT_FALSE(save(in));
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral("「交替」"))) << script.shown()[0].text.toStdString();
    EXPECT_EQ(funcSimeSikyuRowRead(company).Simebi, 15);
    EXPECT_EQ(value(QStringLiteral("tSGCont.db"), QStringLiteral("SimebiDD")).toInt(), 15);
    EXPECT_EQ(firstDay(), (std::pair{20231216, 366}));
}

TEST_F(CalendarSave, AnErrorAnywhereRollsTheWholeSaveBack)
{
    // Gives the save an employee row to write, so the rollback can be seen in a table other than
    // the calendar's.
    addLeaver(1, 1, d(2024, 5, 20));
    const TSimeSikyuRow before = funcSimeSikyuRowRead(company);
    const TDateTime set3 = funcLastYearSimebi(company);
    const TKaisyaDef kept = KaisyaDef;
    TSimeSikyuInput in = stored();
    in.Simebi = 10;
    in.lastYearSimebi = d(2023, 12, 10);
    // Replaces the attendance step by one that throws like a locked table, after the save has
    // begun.
    CalendarCarry = [](db::Table&, int) { throw db::DbError(db::ErrorCode::Locked, QStringLiteral("in use")); };

    MsgScript script;
    EXPECT_FALSE(save(in));
    ASSERT_EQ(script.count(), 1);
    // The message begins with the window's caption and the name of the step that failed.
    EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("締／支給日設定(DbUpdate)")));
    EXPECT_EQ(funcSimeSikyuRowRead(company).Simebi, before.Simebi);
    EXPECT_EQ(funcLastYearSimebi(company), set3);
    // Back at 0, although this leaver would have been given a last salary.
    EXPECT_EQ(value(QStringLiteral("mSyain.DB"), QStringLiteral("LastKyuyo")).toInt(), 0);
    // The global record may change only with a completed save, or it would disagree with the
    // tables.
    EXPECT_EQ(KaisyaDef.Simebi, kept.Simebi);

    // A refused payslip refresh (January open, the year start moved) also rolls back, silently.
    CalendarCarry = {};
    // The engine's tables stand on the installed code tables.
    db::Database kubun(QStringLiteral("KeltonKubun"));
    // Creates the tables that are not there yet and leaves existing ones as they are.
    for (const db::TableDef& def : kubun::installedTables())
        if (!kubun.tableExists(def.name))
            kubun.createTable(def);
    KaisyaDef.KyuyoSyoriMM = 1;
    // False is a refusal and not an error: the save has to be undone just the same, but without a
    // message of its own.
    PayslipSync = [](db::Table&, int) { return false; };
    // The script already holds the message of the first failure, so silence is measured against
    // this count.
    const int shown = script.count();
    EXPECT_FALSE(save(in));
    EXPECT_EQ(script.count(), shown) << script.shown().last().text.toStdString();
    EXPECT_EQ(funcSimeSikyuRowRead(company).Simebi, before.Simebi);
    // KyuyoSyoriMM was changed by hand above, and the fixture's own TearDown restores just the
    // hooks.
    KaisyaDef = kept;
}

}  // namespace
}  // namespace wd::masters::test
