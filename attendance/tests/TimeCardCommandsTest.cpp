// The time card's commands over a month in memory: approving by mode and
// level, the approval cells, standard stamps, clearing and resetting, the
// three recalculations, and the all-employee reset over the tables.
#include "attendance/TimeCardCommands.h"
#include "attendance/TimeCardMonth.h"
#include "attendance/tests/TallyFixture.h"
#include "foundation/core/MsgScript.h"

namespace wd::attendance::test {
namespace {

// The tests write stamps and approval flags into the fixture's tables with SQL, read them into a
// TTCMonth with load(), run the commands on it and compare rows, totals and messages with what is
// expected. The commands change only that month in memory, so SQL run after a load() shows up only
// after another one, and a new load() drops approvals given in between. Row 0 is 21 December 2023
// and the last row 20 January 2024. The all-employee reset at the end is the exception: it works
// on the tables and is checked there.
class TimeCardCommands : public OpenMonthFixture {
protected:
    // The approval mode is a shared setting, not an argument of procTimeCardLoad, so it has to be
    // set before the month is read. Mode 0 is no approval, 1 approves the month as a whole, 2 the
    // days and then the month. The false passed on means that the month is not closed.
    TTCMonth load(int mode, int syain = 1)
    {
        SGPeriod.SGSyouninUse = mode;
        TTCMonth m;
        procTimeCardLoad(m, syain, false, reasons, SGKLink);
        return m;
    }
    // Gives -1 for a date outside the loaded month.
    int rowOf(const TTCMonth& m, int ymd) const
    {
        for (size_t i = 0; i < m.Rows.size(); ++i)
            if (m.Rows[i].Hizuke == ymd)
                return int(i);
        return -1;
    }
    // The date must be in the month: a -1 from rowOf would turn into a huge index here, and
    // nothing checks it.
    TTCDayRow& row(TTCMonth& m, int ymd) { return m.Rows[size_t(rowOf(m, ymd))]; }
    // Every working day of the employee stamped 9:00 to 18:00 (reason 1).
    void stampWorkingDays(int syain)
    {
        // In is an SQL keyword and needs its quotes. Holidays have another KinmuKbn and stay
        // without stamps, which is what lets them pass the approval checks below.
        exec(QStringLiteral("UPDATE tTCStamp SET \"In\" = 9, Out = 18, Jiyuu = 1 WHERE Syain = :S AND KinmuKbn = 0"),
             {{"S", syain}});
    }
    int approvedDays(const TTCMonth& m) const
    {
        int n = 0;
        for (const TTCDayRow& r : m.Rows)
            n += r.Syounin ? 1 : 0;
        return n;
    }
};

// 31 days of which 4 are Sundays (legal holidays) and 27 working days.
constexpr int kDays = 31, kHolidays = 4;

TEST_F(TimeCardCommands, ApproveByModeAndLevel)
{
    stampWorkingDays(1);
    // 5 January: arrival only.
    exec(QStringLiteral("UPDATE tTCStamp SET Out = 0 WHERE Syain = 1 AND Hizuke = 20240105"));
    struct Case {
        const char* what;
        int mode, level;
        TCmdResult result;
        int approvedDays;
        bool month;
    };
    // With 5 January lacking its departure, 26 working days and the 4 unstamped holidays pass,
    // which makes the kDays - 1 = 30 approved days of mode 2. Under mode 1 the day flags stay at 0
    // whatever the outcome. The result is Failed as soon as one day fails, even when the other 30
    // were approved.
    const Case cases[] = {
        {"mode 2, level 3: every other day", 2, 3, TCmdResult::Failed, kDays - 1, false},
        {"mode 2, level 2: the days, never the month", 2, 2, TCmdResult::Failed, kDays - 1, false},
        {"mode 1, level 2: checked, nothing set", 1, 2, TCmdResult::Failed, 0, false},
        {"mode 1, level 3: a failing day keeps the month open", 1, 3, TCmdResult::Failed, 0, false},
        {"level 1 never approves", 2, 1, TCmdResult::Refused, 0, false},
        {"no approval mode", 0, 3, TCmdResult::Refused, 0, false},
    };
    for (const Case& c : cases) {
        // A new script for each case, so that its messages are counted from 0.
        MsgScript script;
        TTCMonth m = load(c.mode);
        EXPECT_EQ(funcTCApprove(m, c.level, reasons), c.result) << c.what;
        EXPECT_EQ(approvedDays(m), c.approvedDays) << c.what;
        EXPECT_EQ(m.Approved, c.month) << c.what;
        // A refusal for level or mode comes before the question, so no message at all is expected.
        if (c.result != TCmdResult::Failed) {
            EXPECT_EQ(script.count(), 0) << c.what;
            continue;
        }
        // First the question, then the list of failed days. The script's default answer lets the
        // command go on.
        ASSERT_EQ(script.count(), 2) << c.what;
        EXPECT_EQ(script.shown()[0].text, QStringLiteral("承認処理を行います。\nよろしいですか？"));
        EXPECT_EQ(script.shown()[1].text,
                  QStringLiteral(" 1/ 5 (金)\n\n以上の承認に失敗しました。\n打刻データの入力、もしくは確認をして下さい。"))
            << c.what;
        EXPECT_FALSE(row(m, 20240105).Syounin);
    }

    // With every day right: mode 2 approves days and the month, which locks
    // every row; mode 1 the month only.
    exec(QStringLiteral("UPDATE tTCStamp SET Out = 18 WHERE Syain = 1 AND Hizuke = 20240105"));
    // A month approved under mode 1 locks its rows although no day carries an approval of its own,
    // so a row's lock can't be read from Syounin alone.
    for (int mode : {2, 1}) {
        MsgScript script;
        TTCMonth m = load(mode);
        EXPECT_EQ(funcTCApprove(m, 3, reasons), TCmdResult::Done);
        EXPECT_TRUE(m.Approved);
        EXPECT_EQ(approvedDays(m), mode == 2 ? kDays : 0);
        EXPECT_FALSE(m.Rows[0].StampEnabled);
        EXPECT_FALSE(m.Rows[0].ItemsEnabled);
    }
    // Cancel at the question changes nothing.
    MsgScript script{MsgScript::Cancel};
    TTCMonth m = load(2);
    EXPECT_EQ(funcTCApprove(m, 3, reasons), TCmdResult::Cancelled);
    EXPECT_EQ(approvedDays(m), 0);
}

TEST_F(TimeCardCommands, DayChecksOnWorkingDaysAndHolidays)
{
    // 24 December is a Sunday, a legal holiday.
    exec(QStringLiteral("UPDATE tTCStamp SET \"In\" = 9, Out = 18, Jiyuu = 1 WHERE Syain = 1 AND Hizuke = 20231222"));
    exec(QStringLiteral("UPDATE tTCStamp SET \"In\" = 9 WHERE Syain = 1 AND Hizuke = 20231223"));
    TTCMonth m = load(2);
    struct Case {
        int ymd;
        const char* what;
        bool kind1, kind0, kind0Approved;
    };
    // Kind 1 asks only whether the stamps are consistent; kind 0 asks whether the day may stand in
    // an approved month. 22 December, stamped 9:00 to 18:00, passes kind 1 but passes kind 0 only
    // once approved. An unstamped holiday passes kind 0 without approval, while a worked one needs
    // it like a working day.
    const Case cases[] = {
        {20231221, "working day, nothing stamped", false, false, false},
        {20231222, "working day, consistent", true, false, true},
        {20231223, "working day, arrival only", false, false, false},
        {20231224, "holiday, nothing stamped", true, true, true},
        {20231231, "holiday, arrival only", false, false, false},
        {20240107, "holiday worked", true, false, true},
    };
    exec(QStringLiteral("UPDATE tTCStamp SET \"In\" = 10 WHERE Syain = 1 AND Hizuke = 20231231"));
    exec(QStringLiteral("UPDATE tTCStamp SET \"In\" = 10, Out = 15, Jiyuu = 2 WHERE Syain = 1 AND Hizuke = 20240107"));
    // Read again, because the two holidays were stamped after the first load.
    m = load(2);
    for (const Case& c : cases) {
        const int r = rowOf(m, c.ymd);
        EXPECT_EQ(funcSyouninCheck(1, m, r, reasons), c.kind1) << c.what;
        EXPECT_EQ(funcSyouninCheck(0, m, r, reasons), c.kind0) << c.what;
        // Approval doesn't make up for bad stamps: 21 and 23 December still fail kind 0 with the
        // flag set by hand.
        m.Rows[size_t(r)].Syounin = true;
        EXPECT_EQ(funcSyouninCheck(0, m, r, reasons), c.kind0Approved) << c.what << ", approved";
    }
}

TEST_F(TimeCardCommands, FailureListsStopAtTen)
{
    // Each entry brings its own trailing separator, and the closing text starts with one. That is
    // why a doubled comma stands before "end" in both results.
    QStringList eleven;
    for (int d = 1; d <= 11; ++d)
        eleven << QStringLiteral("%1,").arg(d);
    EXPECT_EQ(funcSyouninFailText(eleven, QStringLiteral(",end")), QStringLiteral("1,2,3,4,5,6,7,8,9,10,･･･,,end"));
    // Exactly ten entries fit without the dots; the limit is passed only at the eleventh.
    EXPECT_EQ(funcSyouninFailText(eleven.mid(0, 10), QStringLiteral(",end")), QStringLiteral("1,2,3,4,5,6,7,8,9,10,,end"));
    // Eleven working days without stamps.
    stampWorkingDays(1);
    // 2 to 13 January are 12 days, less Sunday the 7th, which passes as an unstamped holiday. The
    // tenth failing day is then the 12th, and the 13th is the one replaced by the dots.
    exec(QStringLiteral("UPDATE tTCStamp SET \"In\" = 0, Out = 0, Jiyuu = 0 WHERE Syain = 1 AND Hizuke BETWEEN 20240102 AND 20240113"));
    MsgScript script;
    TTCMonth m = load(2);
    EXPECT_EQ(funcTCApprove(m, 3, reasons), TCmdResult::Failed);
    // Message 0 is the question, message 1 the failure list.
    const QStringList lines = script.shown().at(1).lines();
    // Ten days, the dots, an empty line and two lines of closing text make 14.
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], QStringLiteral(" 1/ 2 (火)"));
    EXPECT_EQ(lines[9], QStringLiteral(" 1/12 (金)"));
    EXPECT_EQ(lines[10], QStringLiteral("･･･"));
}

TEST_F(TimeCardCommands, ApprovedMonthRefusesEveryCommand)
{
    stampWorkingDays(1);
    exec(QStringLiteral("UPDATE tTCHead SET SyouninFlg = 1 WHERE Syain = 1"));
    TTCMonth m = load(1);
    ASSERT_TRUE(m.Approved);
    // Copied before anything runs, to compare the rows and totals with afterwards.
    const TTCMonth before = m;
    MsgScript script;
    EXPECT_TRUE(funcTCApprovedRefusal(m));
    EXPECT_EQ(funcTCApprove(m, 3, reasons), TCmdResult::Refused);
    // One message from each of the two calls above: funcTCApprove refuses with the same text and
    // doesn't ask its question.
    ASSERT_EQ(script.count(), 2);
    for (const MsgScript::Shown& s : script.shown()) {
        EXPECT_EQ(s.text, QStringLiteral("承認が完了している為この処理はキャンセルされます。"));
        EXPECT_EQ(s.kind, MsgKind::Information);
    }
    // The routines themselves change nothing either.
    m.Rows[5].Stamp = {};
    // Row 5 is 26 December, a working day just emptied by hand, so standard stamps would show
    // there if the lock failed. Row 6 still has its stamps and would show a clearing.
    procTCTimeStamp(m, 1, 0, reasons, SGKLink);
    procTCClearRows(m, 1, 111, 0, reasons, SGKLink);
    procTCReCalc(m, 2, 0, reasons, SGKLink);
    EXPECT_EQ(m.Rows[5].Stamp[0], Currency());
    EXPECT_EQ(m.Rows[6].Stamp[0], before.Rows[6].Stamp[0]);
    EXPECT_EQ(m.MonthShown, before.MonthShown);
}

TEST_F(TimeCardCommands, ApprovalCells)
{
    stampWorkingDays(1);
    exec(QStringLiteral("UPDATE tTCStamp SET Out = 0 WHERE Syain = 1 AND Hizuke = 20240105"));
    MsgScript script;
    // Day cell: mode 2 from level 2; a failing day loses the check.
    TTCMonth m = load(2);
    // The 4th is stamped in full, the 5th has an arrival only. Both are working days, so the
    // stamps alone decide between them.
    const int good = rowOf(m, 20240104), bad = rowOf(m, 20240105);
    EXPECT_FALSE(funcTCDayApprovalSet(m, good, true, 1, reasons)) << "level 1";
    EXPECT_FALSE(m.Rows[size_t(good)].Syounin);
    EXPECT_TRUE(funcTCDayApprovalSet(m, good, true, 2, reasons));
    EXPECT_TRUE(m.Rows[size_t(good)].Syounin);
    EXPECT_FALSE(m.Rows[size_t(good)].StampEnabled) << "an approved day is locked";
    EXPECT_FALSE(funcTCDayApprovalSet(m, bad, true, 3, reasons));
    EXPECT_FALSE(m.Rows[size_t(bad)].Syounin);
    // Taking the approval back opens the row for typing again.
    EXPECT_TRUE(funcTCDayApprovalSet(m, good, false, 2, reasons));
    EXPECT_TRUE(m.Rows[size_t(good)].StampEnabled);
    TTCMonth monthly = load(1);
    EXPECT_FALSE(funcTCDayApprovalSet(monthly, good, true, 3, reasons)) << "no day approval under mode 1";

    // Month cell, mode 2: needs every day approved.
    EXPECT_FALSE(funcTCMonthApprovalSet(m, true, 2, reasons)) << "level 2";
    // A level too low is turned down silently; only a failed check of the days brings a message.
    EXPECT_EQ(script.count(), 0);
    EXPECT_FALSE(funcTCMonthApprovalSet(m, true, 3, reasons));
    EXPECT_FALSE(m.Approved);
    ASSERT_EQ(script.count(), 1);
    // This ending asks for stamps or for approval, unlike that of the approval command, because
    // here a day with good stamps also fails while it is unapproved.
    EXPECT_TRUE(script.shown()[0].text.endsWith(QStringLiteral("\n\n打刻データの入力、もしくは承認をして下さい。")));
    exec(QStringLiteral("UPDATE tTCStamp SET Out = 18 WHERE Syain = 1 AND Hizuke = 20240105"));
    m = load(2);
    // Only working days are ticked. The four holidays stay unapproved on purpose, to show that the
    // month accepts them while they have no stamps.
    for (int r = 0; r < kDays; ++r)
        if (m.Rows[size_t(r)].KinmuKbn == 0)
            funcTCDayApprovalSet(m, r, true, 2, reasons);
    EXPECT_TRUE(funcTCMonthApprovalSet(m, true, 3, reasons)) << "holidays without stamps need no approval";
    // 31 - 4 = 27: ticking the month cell under mode 2 doesn't tick the holidays.
    EXPECT_EQ(approvedDays(m), kDays - kHolidays) << "the days keep their own approvals";
    EXPECT_FALSE(m.Rows[0].StampEnabled);
    EXPECT_TRUE(funcTCMonthApprovalSet(m, false, 3, reasons));
    // 24 December has no approval of its own, so only the month's approval had locked it and the
    // row opens again.
    EXPECT_TRUE(m.Rows[size_t(rowOf(m, 20231224))].StampEnabled);

    // Month cell, mode 1: the days follow the month; an inconsistent day
    // refuses also the unticking, with the message.
    monthly = load(1);
    EXPECT_TRUE(funcTCMonthApprovalSet(monthly, true, 3, reasons));
    // Unlike the approval command under mode 1, which leaves the day flags at 0, the month cell
    // sets all 31 of them.
    EXPECT_EQ(approvedDays(monthly), kDays);
    exec(QStringLiteral("UPDATE tTCStamp SET Out = 0 WHERE Syain = 1 AND Hizuke = 20240105"));
    monthly = load(1);
    // The script has been collecting since the start of the test, so only the growth is compared.
    const int before = script.count();
    EXPECT_TRUE(funcTCMonthApprovalSet(monthly, false, 3, reasons));
    EXPECT_EQ(script.count(), before + 1) << "the message is shown all the same";
    EXPECT_FALSE(monthly.Approved);
}

TEST_F(TimeCardCommands, StandardStamps)
{
    // Three rows that must not be simply overwritten: another reason, an arrival already typed,
    // and an approved day. Times are hours and minutes, so 9.10 is 9:10.
    exec(QStringLiteral("UPDATE tTCStamp SET Jiyuu = 3 WHERE Syain = 1 AND Hizuke = 20240104"));
    exec(QStringLiteral("UPDATE tTCStamp SET \"In\" = 9.10, Jiyuu = 1 WHERE Syain = 1 AND Hizuke = 20240105"));
    exec(QStringLiteral("UPDATE tTCStamp SET SyouninFlg = 1 WHERE Syain = 1 AND Hizuke = 20240109"));
    TTCMonth m = load(2);
    // The current row only.
    const int r = rowOf(m, 20240105);
    // The second argument is the range: 0 takes the row given, 1 every row.
    procTCTimeStamp(m, 0, r, reasons, SGKLink);
    EXPECT_EQ(row(m, 20240105).Stamp[0], hm(9.10)) << "arrival kept";
    EXPECT_EQ(row(m, 20240105).Stamp[1], hm(18)) << "departure from the pattern";
    EXPECT_EQ(row(m, 20240108).Stamp[0], Currency()) << "other rows untouched";
    // Every row.
    procTCTimeStamp(m, 1, r, reasons, SGKLink);
    const TTCDayRow& empty = row(m, 20240108);
    EXPECT_EQ(funcRowJiyuu(empty, reasons), 1);
    EXPECT_EQ(empty.Stamp[0], hm(9));
    EXPECT_EQ(empty.Stamp[1], hm(18));
    // Item 1 is the working time: 9:00 to 18:00 counts as 8:00, not 9:00.
    EXPECT_EQ(empty.Shown[1], hm(8)) << "the day is recomputed";
    EXPECT_EQ(row(m, 20240104).Stamp[0], Currency()) << "reason 3 is left alone";
    EXPECT_EQ(funcRowJiyuu(row(m, 20240104), reasons), 3);
    EXPECT_EQ(row(m, 20240107).Stamp[0], Currency()) << "a holiday";
    EXPECT_EQ(row(m, 20240109).Stamp[0], Currency()) << "an approved day";
}

TEST_F(TimeCardCommands, ClearAndResetToTheCalendar)
{
    stampWorkingDays(1);
    exec(QStringLiteral("INSERT INTO mKinmu (Searchkey, KinmuNM, MDesign, Higawari, Tyokkou, Tyokki) VALUES (2, '遅番', 9, 5, 13, 22)"));
    // Both days get a pattern and a work kind that differ from the calendar. Only the 5th is also
    // approved, so it shows what a clearing must leave alone.
    exec(QStringLiteral("UPDATE tTCStamp SET Kinmu = 2, KinmuKbn = 1 WHERE Syain = 1 AND Hizuke IN (20240104, 20240105)"));
    exec(QStringLiteral("UPDATE tTCStamp SET SyouninFlg = 1 WHERE Syain = 1 AND Hizuke = 20240105"));
    TTCMonth m = load(2);
    const TTCMonth before = m;
    // The third argument is read by its decimal digits: 100 the work kind, 10 the pattern, 1 the
    // stamps. They add up, so 11 is pattern and stamps, and 0 does nothing even over every row.
    procTCClearRows(m, 1, 0, 0, reasons, SGKLink);
    EXPECT_EQ(m.Rows[0].Stamp, before.Rows[0].Stamp) << "nothing ticked";
    EXPECT_EQ(row(m, 20240104).Kinmu, 2);

    // The work kind only, on the current row.
    const int r = rowOf(m, 20240104);
    procTCClearRows(m, 0, 100, r, reasons, SGKLink);
    EXPECT_EQ(row(m, 20240104).KinmuKbn, 0);
    EXPECT_EQ(row(m, 20240104).Kinmu, 2);
    EXPECT_EQ(row(m, 20240104).Stamp[0], hm(9));
    // Pattern and stamps of every row; a hand total and a hand day value go.
    row(m, 20240108).Shown[1] = hm(5);
    row(m, 20240108).Green[1] = true;
    m.MonthHand[1] = true;
    m.MonthShown[1] = hm(1);
    // The work kind isn't included, but the 4th already got its calendar value back from the call
    // with 100.
    procTCClearRows(m, 1, 11, r, reasons, SGKLink);
    EXPECT_EQ(row(m, 20240104).Kinmu, 1);
    EXPECT_EQ(row(m, 20240104).Stamp[0], Currency());
    EXPECT_EQ(funcRowJiyuu(row(m, 20240104), reasons), 0);
    EXPECT_FALSE(row(m, 20240108).Green[1]);
    EXPECT_EQ(row(m, 20240108).Shown[1], Currency());
    EXPECT_FALSE(m.MonthHand[1]);
    // With the hand mark gone, the total shown must be the computed one again and not the 1:00
    // typed above.
    EXPECT_EQ(m.MonthShown[1], m.MonthCalc[1]);
    // The approved day keeps everything.
    EXPECT_EQ(row(m, 20240105).Kinmu, 2);
    EXPECT_EQ(row(m, 20240105).KinmuKbn, 1);
    EXPECT_EQ(row(m, 20240105).Stamp[0], hm(9));
}

TEST_F(TimeCardCommands, ThreeRecalculations)
{
    stampWorkingDays(1);
    // The day values must exist before the load. Recalculation 1 leaves the days as they are and
    // only adds them up, so the 8:00 of the other days has to come from here.
    for (int ymd : days_)
        dayRow(1, ymd);
    ASSERT_TRUE(tally(1));
    TTCMonth m = load(2);
    const int a = rowOf(m, 20240104), b = rowOf(m, 20240105);
    // Entered again before each recalculation, since the one before has removed part of it. 100:00
    // is a total that no sum in this test gives, so a total that was kept can't be taken for a
    // computed one.
    auto handEntries = [&] {
        for (int r : {a, b}) {
            m.Rows[size_t(r)].Shown[1] = hm(5);
            m.Rows[size_t(r)].Green[1] = true;
        }
        m.MonthHand[1] = true;
        m.MonthShown[1] = hm(100);
    };
    handEntries();
    // 0 recomputes the given row, 1 the month's totals, 2 the days and the totals.
    procTCReCalc(m, 0, a, reasons, SGKLink);
    EXPECT_EQ(m.Rows[size_t(a)].Shown[1], hm(8)) << "the current row's hand entry goes";
    EXPECT_TRUE(m.Rows[size_t(b)].Green[1]);
    EXPECT_TRUE(m.MonthHand[1]) << "a hand total stays";
    EXPECT_EQ(m.MonthShown[1], hm(100));

    handEntries();
    procTCReCalc(m, 1, a, reasons, SGKLink);
    EXPECT_FALSE(m.MonthHand[1]);
    EXPECT_TRUE(m.Rows[size_t(a)].Green[1]) << "the days keep theirs";
    // 25 working days of 8:00 and two hand-entered 5:00.
    EXPECT_EQ(m.MonthShown[1], hm(210));

    handEntries();
    // Approved only now, so that the same hand entry goes on one day and stays on the other within
    // one call.
    m.Rows[size_t(b)].Syounin = true;
    procTCReCalc(m, 2, a, reasons, SGKLink);
    EXPECT_FALSE(m.Rows[size_t(a)].Green[1]);
    EXPECT_TRUE(m.Rows[size_t(b)].Green[1]) << "an approved day";
    EXPECT_FALSE(m.MonthHand[1]);
    // 26 x 8:00 and the approved day's 5:00 make 213:00.
    EXPECT_EQ(m.MonthShown[1], hm(213));
    procTCReCalc(m, 0, b, reasons, SGKLink);
    EXPECT_TRUE(m.Rows[size_t(b)].Green[1]) << "an approved current day";
}

TEST_F(TimeCardCommands, AllEmployeeReset)
{
    stampWorkingDays(1);
    stampWorkingDays(2);
    exec(QStringLiteral("UPDATE tTCStamp SET SyouninFlg = 1 WHERE Syain = 1 AND Hizuke = 20240105"));
    exec(QStringLiteral("UPDATE tTCStamp SET KinmuKbn = 1 WHERE Syain = 2 AND Hizuke = 20240108"));
    // A day without a stamp row, which the reset has to create and not just update.
    exec(QStringLiteral("DELETE FROM tTCStamp WHERE Syain = 2 AND Hizuke = 20240110"));
    dayRow(1, 20240104);
    ASSERT_TRUE(tally(1));
    // Makes sure that there are month rows beforehand, so that the reset has something to replace.
    ASSERT_GT(count("tTCValMM", "Syain = 1"), 0);
    MsgScript script;
    QStringList steps;
    TCmdProgress progress;
    progress.step = [&](const QString& t) { steps << t; };
    // 101 is work kind and stamps, with the same digits as in procTCClearRows; the pattern isn't
    // reset.
    ASSERT_TRUE(procAllSyainReset(101, QStringLiteral("就業データ入力"), {1, 2}, progress));
    // One step is reported for each employee.
    EXPECT_EQ(steps.size(), 2);
    EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 1 AND Hizuke = 20240105", "In").toDouble(), 9.0) << "an approved day";
    EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 1 AND Hizuke = 20240104", "In").toDouble(), 0.0);
    EXPECT_EQ(intValue("tTCStamp", "Syain = 1 AND Hizuke = 20240104", "Jiyuu"), 0);
    EXPECT_EQ(intValue("tTCStamp", "Syain = 1 AND Hizuke = 20240104", "TSFinKbn"), 0);
    // The computed day values go together with the stamps they came from.
    EXPECT_EQ(count("tTCValDD", "Syain = 1 AND Hizuke = 20240104"), 0);
    EXPECT_EQ(intValue("tTCStamp", "Syain = 2 AND Hizuke = 20240108", "KinmuKbn"), 0) << "work kind from the calendar";
    EXPECT_EQ(intValue("tTCStamp", "Syain = 2 AND Hizuke = 20240110", "TSNeedFlg"), 1) << "a missing day made";
    // Both tallied: their month rows are written again.
    EXPECT_EQ(count("tTCValMM", "Syain = 1"), int(std::size(kSlots)));
    EXPECT_EQ(count("tTCValMM", "Syain = 2"), int(std::size(kSlots)));
    // Item 2 is the working time. It is 0 although 5 January keeps its stamps, because the test
    // gave day values to 4 January only, and those were deleted.
    EXPECT_EQ(mm(1, 2), 0.0);

    // An error at the second employee leaves the first as he was too.
    stampWorkingDays(1);
    // The first reset emptied the stamps, so they are needed again to tell a rollback from a
    // reset. This has to come before the trigger, which would abort the stamping of employee 2 as
    // well.
    stampWorkingDays(2);
    company.execSQL(QStringLiteral("CREATE TRIGGER f BEFORE UPDATE ON tTCStamp WHEN NEW.Syain = 2 "
                                   "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    EXPECT_FALSE(procAllSyainReset(1, QStringLiteral("就業データ入力"), {1, 2}));
    // Employee 1 was already handled when employee 2 failed. His 9:00 is still there because the
    // run is stored as a whole or not at all.
    EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 1 AND Hizuke = 20240104", "In").toDouble(), 9.0);
    ASSERT_GE(script.count(), 1);
    // The title passed by the caller and the routine's name open the error message.
    EXPECT_TRUE(script.shown().last().text.startsWith(QStringLiteral("就業データ入力(procAllSyainReset)")))
        << script.shown().last().text.toStdString();
}

}  // namespace
}  // namespace wd::attendance::test
