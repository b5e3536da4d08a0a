// One attendance day computed without tables: places on the attendance
// day, break snapping, late and early times, bands across the day change,
// the hours kind, rounding and limits, count and time pairs, the working
// time and the stamp check.
#include "attendance/TimeCardDay.h"
#include "attendance/uSGfunc.h"

#include <gtest/gtest.h>

namespace wd::attendance::test {
namespace {

// The literals of these tests read as hours.minutes: t(12.20) is 12:20 and t(0.59) is 59 minutes,
// so 60 minutes is written t(1). Counts are compared through it too, one day or one occurrence
// being t(1).
Currency t(double v)
{
    return hm(v);
}

// The day most tests start from: 9:00 to 18:00 with a break from 12:00 to 13:00, the first half
// ending at 12:00 and the second starting at 13:00. The argument moves only the day change. Late
// and early tallying is on, so a test of something else switches TiSouKbn off.
TKinmu bands(double higawari = 5)
{
    TKinmu k;
    k.Searchkey = 1;
    k.Syubetsu = 0;
    k.Higawari = t(higawari);
    k.Tyokkou = t(9);
    k.Tyokki = t(18);
    k.MaeEnd = t(12);
    k.AtoStart = t(13);
    k.TiSouKbn = 1;
    k.KyukeiStart[0] = t(12);
    k.KyukeiEnd[0] = t(13);
    return k;
}

// A row with its day kind left at the default applies on working days and on holidays alike; a
// test that wants one kind only sets KinmuKbn afterwards. In the units used here, 2 is a time, 1 a
// count of occurrences and 0 a count of days.
TKomoku slot(int key, int unit, double start = 0, double end = 0)
{
    TKomoku s;
    s.Komoku = key;
    s.ItemTani = unit;
    s.StartTime = t(start);
    s.EndTime = t(end);
    return s;
}

// A time of 0 stands for a stamp that was not made. The day kind is not a parameter, so a holiday
// is made by setting KinmuKbn on the result.
TTCStamp day(double in, double out, int jiyuu = 1, double goOut = 0, double goIn = 0)
{
    TTCStamp s;
    s.In = t(in);
    s.Out = t(out);
    s.GoOut = t(goOut);
    s.GoIn = t(goIn);
    s.Jiyuu = jiyuu;
    return s;
}

struct Computed {
    TTCStamp stamp;
    TKomokuSlots items;
    TDayRules rules;
};

// The stamps and rows come in by value and go back in the result, because funcDayCompute writes
// into what it is given. A test can therefore pass the same rows to several calls and start each
// from rows without values.
Computed compute(TTCStamp st, const TKinmu& k, TKomokuSlots items = {}, int sumKbn = 0)
{
    TDayRules r;
    r.kinmu = k;
    r.sumKbn = sumKbn;
    // Only the summary of kind 1 gives anything: 1 for reason 1, 2 for reason 9 and 0 for any
    // other reason.
    r.summary = [](int jiyuu, int kintai) { return kintai == 1 && jiyuu == 1 ? 1 : kintai == 1 && jiyuu == 9 ? 2 : 0; };
    funcDayCompute(st, r, items);
    return {st, items, r};
}

TEST(DayCompute, PlacesOnTheAttendanceDay)
{
    struct Case {
        const char* what;
        double in, out;
        // The Pos values are hours since the day change, from 0 to 24; the Disp values are clock
        // times that may run past 24:00. With the change at 5:00, a clock-out at 2:00 after a
        // clock-in at 20:00 is shown as 26:00 and placed at 26 - 5 = 21. A clock-out at 6:00 after
        // one at 22:00 falls beyond the next change, so its place stops at 24 while the display
        // stays 6:00.
        double inPos, outPos, inDisp, outDisp;
    };
    const Case cases[] = {
        {"night shift past the next day change", 22, 6, 17, 24, 22, 6},
        {"clock-out exactly at the day change", 9, 5, 4, 24, 9, 29},
        {"clock-in exactly at the day change", 5, 10, 0, 5, 5, 10},
        {"across midnight before the day change", 20, 2, 15, 21, 20, 26},
        {"clock-in inside a break snaps to its start", 12.20, 18, 7, 13, 12, 18},
        {"clock-out inside a break snaps to its end", 9, 12.20, 4, 8, 9, 13},
    };
    for (const Case& c : cases) {
        TKinmu k = bands();
        k.TiSouKbn = 0;
        const Computed r = compute(day(c.in, c.out), k);
        EXPECT_EQ(r.stamp.InPos, t(c.inPos)) << c.what;
        EXPECT_EQ(r.stamp.OutPos, t(c.outPos)) << c.what;
        EXPECT_EQ(r.stamp.InDisp, t(c.inDisp)) << c.what;
        EXPECT_EQ(r.stamp.OutDisp, t(c.outDisp)) << c.what;
    }
    // A break from 0:00 takes no part in snapping.
    TKinmu k = bands();
    k.KyukeiStart[1] = t(0);
    k.KyukeiEnd[1] = t(1);
    // 0:30 is before the 5:00 change, so it belongs to the end of the attendance day and is shown
    // as 24:30. A snap to the start of the break would give 24:00.
    EXPECT_EQ(compute(day(0.30, 9), k).stamp.InDisp, t(24.30));
    // Clock-in without clock-out: no places.
    const Computed half = compute(day(9, 0), bands());
    EXPECT_EQ(half.stamp.InPos, Currency());
    EXPECT_EQ(half.stamp.OutPos, Currency());
}

TEST(DayCompute, GoingOutOutsideTheWorkedTimeIsDropped)
{
    TKomokuSlots items;
    // The band reaches past both clock-outs used below, so the stamps and not the band set the end
    // of the measured time.
    items[0] = slot(10, 2, 9, 22);
    // The hour out begins at 15:00, after the clock-out at 14:00, so its places and its tallied
    // time all come out as zero.
    const Computed out = compute(day(9, 14, 1, 15, 16), bands(), items);
    EXPECT_EQ(out.stamp.GoOutPos, Currency());
    EXPECT_EQ(out.stamp.GoInPos, Currency());
    EXPECT_EQ(out.stamp.GaisyutuJikan, Currency());
    // Inside, it is tallied and taken out of the bands.
    const Computed in = compute(day(9, 18, 1, 15, 16), bands(), items);
    EXPECT_EQ(in.stamp.GaisyutuJikan, t(1));
    EXPECT_EQ(in.items[0].Value, t(7)) << "9 hours less the break and the hour out";
}

TEST(DayCompute, LateAndEarly)
{
    struct Case {
        const char* what;
        double in, out;
        int jiyuu;
        double late, early;
        bool withBreak = true;
        int hori = 0;
    };
    // The schedule nets 8:00, which is the most that can be late or early. A clock-in at 14:00 is
    // 5:00 behind, less the break that lies wholly inside, so 4:00. A clock-in at 12:30 first
    // snaps back to 12:00, which leaves 9:00 to 12:00, 3:00, with no break to take off.
    const Case cases[] = {
        {"late and early", 9.30, 17, 1, 0.30, 1},
        {"in and out after the schedule: the whole net schedule late", 19, 20, 1, 8, 0},
        {"in and out before the schedule: the whole net schedule early", 7, 8, 1, 0, 8},
        {"in before, out inside", 8, 15, 1, 0, 3},
        {"in before, out after", 8, 19, 1, 0, 0},
        {"in inside, out after", 14, 19, 1, 4, 0},
        {"late past the break: the break is not late time", 14, 18, 1, 4, 0},
        {"without breaks", 14, 18, 1, 5, 0, false},
        {"late inside the break start", 12.30, 18, 1, 3, 0},
        {"reason 3 keeps nothing", 9.30, 17, 3, 0, 0},
        {"holiday work without its own rule", 9.30, 17, 2, 0, 0},
        {"holiday work with its own rule", 9.30, 17, 2, 0.30, 1, true, 1},
        {"reason 12 forgives lateness", 9.30, 17, 12, 0, 1},
        {"reason 6 measures lateness from the second half", 13.30, 18, 6, 0.30, 0},
        {"reason 7 measures early leave to the first half", 9, 11, 7, 0, 1},
    };
    for (const Case& c : cases) {
        TKinmu k = bands();
        // Reason 2 is tallied only with this set: the same stamps, 9:30 to 17:00, give nothing
        // with 0, and 0:30 late and 1:00 early with 1.
        k.TiSouHoriKbn = c.hori;
        if (!c.withBreak)
            k.KyukeiStart[0] = k.KyukeiEnd[0] = Currency();
        const Computed r = compute(day(c.in, c.out, c.jiyuu), k);
        EXPECT_EQ(r.stamp.TikokuJikan, t(c.late)) << c.what;
        EXPECT_EQ(r.stamp.SoutaiJikan, t(c.early)) << c.what;
    }
    // A break only partly inside the late period is not deducted.
    TKinmu k = bands();
    k.KyukeiStart[0] = t(9.15);
    k.KyukeiEnd[0] = t(10);
    // Late time runs from 9:00 to the snapped 9:15. Deducting the whole 45-minute break from those
    // 15 minutes would take the result below zero.
    EXPECT_EQ(compute(day(9.30, 18), k).stamp.TikokuJikan, t(0.15)) << "snapped to 9:15, the break not wholly inside";
    k.TiSouKbn = 0;
    EXPECT_EQ(compute(day(9.30, 17), k).stamp.TikokuJikan, Currency()) << "not tallied";
}

TEST(DayCompute, LateAndEarlyRounding)
{
    TKinmu k = bands();
    k.TiSouHasuuTani = 15;
    // Kind 1 rounds up to the unit, so 5 minutes late becomes 0:15. With sumKbn 1 in the second
    // call the day keeps its unrounded 0:05.
    k.TiSouHasuuKbn = 1;
    EXPECT_EQ(compute(day(9.05, 18), k).stamp.TikokuJikan, t(0.15));
    EXPECT_EQ(compute(day(9.05, 18), k, {}, 1).stamp.TikokuJikan, t(0.05)) << "a calendar rounding by month";
}

TEST(DayCompute, BandsAroundTheDayChange)
{
    struct Case {
        const char* what;
        // Equal start and end times stand for a whole day, as 8:00 to 8:00 shows. The exception is
        // 0:00 to 0:00, which is a whole day only when the day change is itself 0:00 and otherwise
        // measures nothing.
        double higawari, start, end, in, out, value;
    };
    // A band over the change is measured in two parts. With the change at 5:00, the band 3:00 to
    // 8:00 is 3:00 to 5:00 at the end of the attendance day and 5:00 to 8:00 at its start. Work
    // from 22:00 to 4:00 meets the first part for 1:00, work from 6:00 to 9:00 the second for
    // 2:00.
    const Case cases[] = {
        {"late night band to the day change", 5, 22, 5, 17, 4, 6},
        {"band across the day change: two segments", 5, 3, 8, 22, 4, 1},
        {"band across the day change, worked the morning", 5, 3, 8, 6, 9, 2},
        {"plain band with a break inside", 5, 9, 18, 8, 20, 8},
        {"band from the day change to itself with change 0:00", 0, 0, 0, 9, 18, 8},
        {"band 0:00-0:00 measures nothing with change 5:00", 5, 0, 0, 9, 18, 0},
        {"worked before the band", 5, 18, 22, 9, 17, 0},
        {"worked into the band", 5, 18, 22, 9, 19.30, 1.30},
        {"late night with the day change at 23:00 inside it: to the change", 23, 22, 5, 22, 2, 1},
        {"late night with the day change at 23:00 inside it: after the change", 23, 22, 5, 23.30, 4, 4.30},
        {"a whole day from 8:00 with the day change at 23:00", 23, 8, 8, 9, 18, 8},
    };
    for (const Case& c : cases) {
        // Moving the change to 23:00 also cuts the work: a day begun at 22:00 ends at 23:00
        // whatever the clock-out, giving 1:00, while 23:30 to 4:00 lies wholly after the change
        // and keeps its 4:30.
        TKinmu k = bands(c.higawari);
        k.TiSouKbn = 0;
        TKomokuSlots items;
        items[0] = slot(10, 2, c.start, c.end);
        EXPECT_EQ(compute(day(c.in, c.out), k, items).items[0].Value, t(c.value)) << c.what;
    }
}

TEST(DayCompute, HoursKind)
{
    TKinmu k;
    // In this kind the numbers change meaning. KyukeiStart[0] is the length of the daily break,
    // not a clock time, and a row's start and end are amounts of hours worked, so 8 to 24 measures
    // what exceeds eight hours.
    k.Syubetsu = 1;
    k.Higawari = t(5);
    k.KyukeiStart[0] = t(1);
    TKomokuSlots items;
    items[0] = slot(10, 2, 8, 24);
    // 9:00 to 18:00 less the hour's break is exactly 8:00, so nothing exceeds the row's start.
    // Ending at 20:00 makes it 10:00 and gives 2:00; an hour out brings that down to 1:00.
    EXPECT_EQ(compute(day(9, 18), k, items).items[0].Value, Currency());
    EXPECT_EQ(compute(day(9, 20), k, items).items[0].Value, t(2));
    EXPECT_EQ(compute(day(9, 20, 1, 12, 13), k, items).items[0].Value, t(1)) << "going out is not worked";
    TDayRules r;
    r.kinmu = k;
    r.kinmu.KyukeiEnd[0] = t(2);
    r.kinmu.KyukeiStart[2] = t(3);
    TTCStamp st = day(9, 18);
    // The call writes into the rules as well: the break entries that have no meaning in this kind
    // come back cleared. Code that reuses the rules afterwards sees the changed pattern.
    funcDayCompute(st, r, items);
    EXPECT_EQ(r.kinmu.KyukeiStart[0], t(1)) << "only the daily break length is kept";
    EXPECT_EQ(r.kinmu.KyukeiEnd[0], Currency());
    EXPECT_EQ(r.kinmu.KyukeiStart[2], Currency());
}

TEST(DayCompute, Rounding)
{
    struct Case {
        double value;
        int unit, kind;
        double expected;
    };
    // Kind 1 rounds up, 2 to the nearest and 3 down; a unit or kind of 0 leaves the value alone,
    // and so does a value already on the unit. The middle between 7:45 and 8:00 is 7:52 and a
    // half, so kind 2 takes 7:52 down and 7:53 up.
    const Case cases[] = {
        {7.52, 15, 1, 8}, {7.52, 15, 2, 7.45}, {7.52, 15, 3, 7.45}, {7.53, 15, 2, 8}, {7.52, 0, 1, 7.52},
        {7.52, 15, 0, 7.52}, {0, 30, 1, 0}, {7.30, 30, 1, 7.30}, {0.01, 60, 1, 1}, {8.59, 60, 3, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcTimeRound(t(c.value), c.unit, c.kind), t(c.expected)) << c.value << " by " << c.unit << " kind " << c.kind;

    TKomoku s = slot(10, 2);
    s.MinimumTime = t(1);
    s.MaximumTime = t(4);
    EXPECT_EQ(funcKmkMinMaxOf(s, true, t(1)), t(1)) << "equal to the minimum stays";
    // A value under the minimum drops to zero and is not raised to the minimum, whereas one over
    // the maximum is cut to it.
    EXPECT_EQ(funcKmkMinMaxOf(s, true, t(0.59)), Currency());
    EXPECT_EQ(funcKmkMinMaxOf(s, true, t(5)), t(4));
    EXPECT_EQ(funcKmkMinMaxOf(s, false, t(5)), t(5));
    s.MaximumTime = Currency();
    EXPECT_EQ(funcKmkMinMaxOf(s, true, t(30)), t(30)) << "no maximum";
}

TEST(DayCompute, ItemsCountsPairsAndWorkingTime)
{
    // Schedule 9-18 with a break, overtime band 18-22 rounded down to 15
    // minutes and added to the working time, a day count, late and early
    // counts with their times.
    TKinmu k = bands();
    TKomokuSlots items;
    items[0] = slot(1, 0);
    // Item 2 is the working time, built from the rows that add to it and not from its own band.
    // Measured directly, 8:50 to 20:10 less the break would be 10:20; the expected 10:00 is 8:00
    // scheduled plus the overtime after rounding.
    items[1] = slot(2, 2, 5, 5);
    items[2] = slot(87, 2, 9, 18);  // the scheduled-work item
    items[2].KinmuKbn = 0;
    items[3] = slot(10, 2, 18, 22);
    items[3].KinmuAddFlg = true;
    items[3].HasuuTani = 15;
    items[3].HasuuKbn = 3;
    // Items 6 and 7 are the count and time of lateness, 8 and 9 those of leaving early.
    items[4] = slot(6, 1);
    items[5] = slot(7, 2);
    items[6] = slot(8, 1);
    items[7] = slot(9, 2);
    items[8] = slot(11, 2, 22, 5);  // late night, not worked
    items[8].KinmuKbn = 1;          // only on scheduled holidays
    TDayRules r;
    r.kinmu = k;
    r.links.Syotei = 87;
    r.syotei = items[2];
    // The scheduled time reaches the working time through this separate copy of the row. The add
    // flag is set on the copy alone, and the row among the items stays as it was.
    r.syotei.KinmuAddFlg = true;
    r.summary = [](int jiyuu, int kintai) { return jiyuu == 1 && kintai == 1 ? 1 : 0; };
    TTCStamp st = day(8.50, 20.10);
    funcDayCompute(st, r, items);
    EXPECT_EQ(items[0].Value, t(1)) << "one attendance day";
    EXPECT_EQ(items[2].Value, t(8)) << "the schedule less the break";
    EXPECT_EQ(items[3].Value, t(2)) << "2:10 rounded down to 2:00";
    EXPECT_EQ(items[1].Value, t(10)) << "scheduled plus overtime";
    EXPECT_EQ(items[4].Value, Currency());
    EXPECT_EQ(items[8].Value, Currency()) << "a day kind that does not apply";

    // Late in the morning: count and time; early leave none.
    st = day(9.20, 18);
    // The same rows go in again with the values of the previous call still in them, so a correct
    // result also shows that each call sets the values anew.
    funcDayCompute(st, r, items);
    EXPECT_EQ(items[4].Value, t(1));
    EXPECT_EQ(items[5].Value, t(0.20));
    EXPECT_EQ(items[6].Value, Currency());
    EXPECT_EQ(items[1].Value, t(7.40)) << "working time inside the schedule";

    // The count is 0 when its time is on the header and 0, as when the
    // time item does not apply on the day.
    items[5].KinmuKbn = 1;
    funcDayCompute(st, r, items);
    EXPECT_EQ(items[5].Value, Currency());
    EXPECT_EQ(items[4].Value, Currency());

    // A holiday: no scheduled time in the working time.
    st = day(9, 20);
    st.KinmuKbn = 1;
    items[5].KinmuKbn = 9;
    funcDayCompute(st, r, items);
    // The scheduled-work row applies only on day kind 0, so of 9:00 to 20:00 just the overtime
    // from 18:00 to 20:00 is left.
    EXPECT_EQ(items[1].Value, t(2));

    // No reason and no stamps: nothing.
    st = day(0, 0, 0);
    funcDayCompute(st, r, items);
    for (const TKomoku& s : items)
        EXPECT_EQ(s.Value, Currency());
}

// The hours worked and counted of a day come out of funcDayHours as out of
// the whole computation, for every kind of pattern, of row and of day;
// the first case is worked by hand: 8:50 to 20:10 less the hour's break is
// 10:20 worked, of which the schedule counts 8:00 and the overtime 2:10
// before its rounding down to 2:00.
TEST(DayCompute, TheHoursOfADayAreThoseOfItsComputation)
{
    TKinmu hours;
    hours.Syubetsu = 1;
    hours.Higawari = t(5);
    hours.KyukeiStart[0] = t(1);
    TKinmu neither = bands();
    // With Syubetsu 2 the pattern is neither of bands nor of hours; the two functions must still
    // agree on it.
    neither.Syubetsu = 2;
    TKinmu midnight = bands(0);
    midnight.KyukeiStart[1] = t(19);
    midnight.KyukeiEnd[1] = t(19.30);
    const std::pair<const char*, TKinmu> patterns[] = {
        {"time bands", bands()}, {"day change 0:00, two breaks", midnight}, {"hours kind", hours}, {"neither kind", neither}};

    // Rows of bands only; then one adding a day, one the working time's
    // own, and one adding a band on holidays only.
    TKomokuSlots bandsOnly;
    bandsOnly[0] = slot(2, 2);
    bandsOnly[1] = slot(87, 2, 9, 18);
    bandsOnly[2] = slot(10, 2, 18, 22);
    bandsOnly[2].KinmuAddFlg = true;
    bandsOnly[2].HasuuTani = 15;
    bandsOnly[2].HasuuKbn = 3;
    // Two rows that add time lie side by side, 18:00 to 22:00 and 22:00 to 5:00, so the night
    // shift is counted by the second and the overtime day by the first.
    bandsOnly[3] = slot(11, 2, 22, 5);
    bandsOnly[3].KinmuAddFlg = true;
    bandsOnly[4] = slot(7, 2);
    TKomokuSlots addsADay = bandsOnly;
    addsADay[5] = slot(1, 0);
    addsADay[5].KinmuAddFlg = true;
    TKomokuSlots addsItself = bandsOnly;
    // The working time is asked to add itself to itself, and on holidays only, so the scheduled
    // holiday among the days is the one that exercises it.
    addsItself[0].KinmuAddFlg = true;
    addsItself[0].KinmuKbn = 1;
    TKomokuSlots holidayBand = bandsOnly;
    holidayBand[6] = slot(81, 2, 5, 5);
    holidayBand[6].KinmuAddFlg = true;
    holidayBand[6].KinmuKbn = 1;
    const std::pair<const char*, TKomokuSlots> rows[] = {
        {"bands", bandsOnly}, {"a day added", addsADay}, {"the working time added", addsItself}, {"a holiday band", holidayBand}};

    struct Day {
        const char* what;
        TTCStamp stamp;
        int kinmuKbn;
    };
    const Day days[] = {
        {"overtime", day(8.50, 20.10), 0},
        {"night shift past the day change", day(22, 6), 0},
        {"going out", day(9, 18, 1, 15, 16), 0},
        {"reason 3", day(9.30, 17, 3), 0},
        {"second half only", day(13.30, 18, 6), 0},
        {"scheduled holiday", day(9, 20), 1},
        {"nothing entered", day(0, 0, 0), 0},
    };
    // Four patterns, four sets of rows and seven days make 112 combinations; the trace names the
    // one that fails.
    for (const auto& [patternName, pattern] : patterns)
        for (const auto& [rowsName, items] : rows)
            for (const Day& d : days) {
                SCOPED_TRACE(std::string(patternName) + ", " + rowsName + ", " + d.what);
                TTCStamp st = d.stamp;
                st.KinmuKbn = d.kinmuKbn;
                // The rules are built again for each day because funcDayCompute may change the
                // pattern in them, as it does for the hours kind.
                TDayRules r;
                r.kinmu = pattern;
                r.links.Syotei = 87;
                r.syotei = items[1];
                r.syotei.KinmuAddFlg = true;
                r.summary = [](int jiyuu, int kintai) { return kintai == 1 && jiyuu == 1 ? 1 : 0; };
                // This has to come before funcDayCompute, which writes Worked and Counted into st
                // and may alter the rules; here it still sees the day as entered.
                const TDayHours h = funcDayHours(st, r, items);
                // The rows are shared by the other days and patterns of the loop, so the
                // computation fills a copy.
                TKomokuSlots values = items;
                funcDayCompute(st, r, values);
                EXPECT_EQ(h.Worked, st.Worked);
                EXPECT_EQ(h.Counted, st.Counted);
            }
    TDayRules r;
    r.kinmu = bands();
    r.links.Syotei = 87;
    r.syotei = bandsOnly[1];
    r.syotei.KinmuAddFlg = true;
    const TDayHours h = funcDayHours(day(8.50, 20.10), r, bandsOnly);
    EXPECT_EQ(h.Worked, t(10.20));
    // The ten minutes short of the worked time are 8:50 to 9:00, which no adding row covers.
    EXPECT_EQ(h.Counted, t(10.10));
}

TEST(DayCompute, StampCheck)
{
    struct Case {
        int jiyuu;
        double in, out, goOut, goIn;
        // With 1 here a reason also needs its clock-in and clock-out: reason 1 without stamps
        // gives -1. With 0 a reason alone will do, as reason 5 shows.
        int full;
        int expected;
    };
    // The result is 0 for a day with nothing entered, 1 for a consistent one and -1 otherwise.
    // What makes it -1 is one stamp of a pair without the other, stamps without a reason, or going
    // out and back without clock-in and clock-out.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0},   {1, 9, 18, 0, 0, 1, 1},  {1, 9, 0, 0, 0, 1, -1}, {1, 0, 18, 0, 0, 0, -1},
        {0, 9, 18, 0, 0, 0, -1}, {1, 9, 18, 12, 0, 1, -1}, {1, 0, 0, 12, 13, 0, -1}, {5, 0, 0, 0, 0, 0, 1},
        {1, 0, 0, 0, 0, 1, -1},  {1, 9, 18, 12, 13, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcStampCheckOf(c.jiyuu, t(c.in), t(c.out), t(c.goOut), t(c.goIn), c.full), c.expected)
            << c.jiyuu << " " << c.in << "-" << c.out << " " << c.goOut << "-" << c.goIn;
}

}  // namespace
}  // namespace wd::attendance::test
