/*
 * Checks corelib's date arithmetic by two routes: exported functions looked up by name in the
 * shared library, and the C++ functions called directly. The first test walks one table whose rows
 * pair a call with the number it must give, so a new case is one more row. The others cover what
 * that table leaves out: how often the beep function is called, and what comes of values outside
 * the calendar or too large to compute with. A date is a double, whole days with the time of day
 * as the fraction, and a date result of 0 means no date.
 */
#include "corelib/uDateCalcu.h"
#include "platform/core/datetime.h"
#include "platform/core/dynlib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

using namespace wd;

namespace {

// The fourteen date exports of corelib.so.
struct DateExports {
    // Must stay the first member: members are initialised in declaration order, and the pointers
    // below are looked up in this library.
    DynLib lib{QStringLiteral("corelib")};
    // The day is checked against the year as typed, before the year is re-centred: 21000229 gives
    // 0 because 2100 has no 29 February, although 2000, where it would land, has one. A missing
    // leading zero does no harm: 50101 is read as 05-01-01.
    double (*int2Date)(std::int32_t) = lib.function<double (*)(std::int32_t)>("funcDllInt2Date");
    // Moves the year by whole centuries into 1950-2049: 2050 becomes 1950, 1949 becomes 2049 and
    // 2400 becomes 2000. A 0 stays 0, although as a day count it falls in 1899 and could be moved
    // like the others.
    double (*changeLong)(double) = lib.function<double (*)(double)>("funcDllDateChangeLong");
    // Makes the last two digits the year itself, so 1999 becomes the year 99. 1900 and 2000 would
    // become year 0, which the calendar lacks, and give 0.
    double (*changeShort)(double) = lib.function<double (*)(double)>("funcDllDateChangeShort");
    bool (*isleap)(std::int32_t) = lib.function<bool (*)(std::int32_t)>("funcDllIsleap");
    // Adds up the days of the year before the given month: for March 2024 that is 31 + 29 = 60.
    // Month 13 therefore gives the length of the year, while 0 and 14 give 0.
    std::int32_t (*monthDay)(std::int32_t, std::int32_t) =
        lib.function<std::int32_t (*)(std::int32_t, std::int32_t)>("funcDllMonthDay");
    // First date minus second, each cut toward zero before the subtraction: -1.5 and 0.5 become -1
    // and 0, which gives -1. Rounding down would give -2.
    std::int32_t (*dateComp)(double, double) = lib.function<std::int32_t (*)(double, double)>("funcDllDateComp");
    // The number of days comes first and the date second. The time of day survives, unlike in
    // mtAdd.
    double (*daysAdd)(std::int32_t, double) = lib.function<double (*)(std::int32_t, double)>("funcDllDaysAdd");
    // Keeps the day of the month where the target month has it and otherwise takes that month's
    // last day: 31 January 2024 plus 1 is 29 February. The time is cut even for a move of 0
    // months, and a result before year 1 is 0.
    double (*mtAdd)(std::int32_t, double) = lib.function<double (*)(std::int32_t, double)>("funcDllMtAdd");
    // Takes months, closing day and date. It finds the end of the period the date falls in and
    // then moves that end: with closing day 25, 26 December belongs to the period ending 25
    // January, and one month on is 25 February. 99 closes at the month end. A closing day such as
    // 0 or 29 gives the date back, time included.
    double (*prdAdd)(std::int32_t, std::int32_t, double) =
        lib.function<double (*)(std::int32_t, std::int32_t, double)>("funcDllPrdAdd");
    // Counts periods from the first date's to the second's, both included. With closing day 20, 20
    // March still belongs to the period ending that day and 21 March to the one ending 20 April,
    // so the answer is 2. A second date one period earlier gives -1 + 1 = 0.
    std::int32_t (*mtComp)(std::int32_t, double, double) =
        lib.function<std::int32_t (*)(std::int32_t, double, double)>("funcDllMtComp");
    // Day count 0 is a real day here, in 1899; only a value that is no date gives 0.
    std::int32_t (*dt2YY)(double) = lib.function<std::int32_t (*)(double)>("funcDllDt2YY");
    std::int32_t (*dt2MM)(double) = lib.function<std::int32_t (*)(double)>("funcDllDt2MM");
    std::int32_t (*dt2DD)(double) = lib.function<std::int32_t (*)(double)>("funcDllDt2DD");
    // Takes closing day, kind, month number and date. The period holding the date is number 1
    // under kind 0 and number 13 under kind 1; under kind 2, number 24 is the period before it.
    // Another kind leaves the period end unmoved. The shift works on the end already found, so 30
    // April moved by one month is 30 May, not 31 May.
    double (*dtCalcu)(std::int32_t, std::int32_t, std::int32_t, double) =
        lib.function<double (*)(std::int32_t, std::int32_t, std::int32_t, double)>("funcDllDtCalcu");

    bool complete() const
    {
        // A pointer left null here would crash the table test at its first call, so a new export
        // has to join this list too.
        return int2Date && changeLong && changeShort && isleap && monthDay && dateComp && daysAdd && mtAdd && prdAdd
               && mtComp && dt2YY && dt2MM && dt2DD && dtCalcu;
    }
};

// A date at midnight, hence a whole number that compares exactly. Cases that expect a time back
// use 0.5, which a double holds without rounding.
double D(int y, int m, int d)
{
    return encodeDate(y, m, d);
}

struct Case {
    const char* what;
    // Takes the exports as an argument, so the table can be built without a loaded library.
    std::function<double(const DateExports&)> call;
    double expected;
};

// Results are compared as numbers: dates as day counts, Booleans as 0/1.
// Built on first use: the calendar's own constants are ready by then.
const std::vector<Case>& cases()
{
    // In each row x is deduced as a const DateExports; the pointers in it cannot be changed but
    // can still be called. Results that are not dates are cast to double to fit the one signature.
    static const std::vector<Case> all = {
        // Six- and eight-digit dates, re-centred into 1950-2049.
        {"Int2Date 0: month 0 is no date", [](auto& x) { return x.int2Date(0); }, 0},
        {"Int2Date 50101", [](auto& x) { return x.int2Date(50101); }, D(2005, 1, 1)},
        {"Int2Date 491231", [](auto& x) { return x.int2Date(491231); }, D(2049, 12, 31)},
        {"Int2Date 501231", [](auto& x) { return x.int2Date(501231); }, D(1950, 12, 31)},
        {"Int2Date 991231", [](auto& x) { return x.int2Date(991231); }, D(1999, 12, 31)},
        {"Int2Date 501232: day 32", [](auto& x) { return x.int2Date(501232); }, 0},
        {"Int2Date 19991231", [](auto& x) { return x.int2Date(19991231); }, D(1999, 12, 31)},
        {"Int2Date 20600101", [](auto& x) { return x.int2Date(20600101); }, D(1960, 1, 1)},
        {"Int2Date 240229: leap day of 2024", [](auto& x) { return x.int2Date(240229); }, D(2024, 2, 29)},
        {"Int2Date 230229: no such day", [](auto& x) { return x.int2Date(230229); }, 0},
        {"Int2Date 20000229: 2000 is a leap year", [](auto& x) { return x.int2Date(20000229); }, D(2000, 2, 29)},
        {"Int2Date 21000229: 2100 is not", [](auto& x) { return x.int2Date(21000229); }, 0},
        {"Int2Date -1: unsigned, no date", [](auto& x) { return x.int2Date(-1); }, 0},

        {"DateChangeLong 2049-05-05", [](auto& x) { return x.changeLong(D(2049, 5, 5)); }, D(2049, 5, 5)},
        {"DateChangeLong 2050-05-05", [](auto& x) { return x.changeLong(D(2050, 5, 5)); }, D(1950, 5, 5)},
        {"DateChangeLong 1949-05-05", [](auto& x) { return x.changeLong(D(1949, 5, 5)); }, D(2049, 5, 5)},
        {"DateChangeLong 2100-01-01: century", [](auto& x) { return x.changeLong(D(2100, 1, 1)); }, D(2000, 1, 1)},
        {"DateChangeLong 2400-02-29", [](auto& x) { return x.changeLong(D(2400, 2, 29)); }, D(2000, 2, 29)},
        {"DateChangeLong drops the time", [](auto& x) { return x.changeLong(D(1999, 3, 1) + 0.75); }, D(1999, 3, 1)},
        {"DateChangeLong 0", [](auto& x) { return x.changeLong(0); }, 0},

        {"DateChangeShort 2024-02-29", [](auto& x) { return x.changeShort(D(2024, 2, 29)); }, D(24, 2, 29)},
        {"DateChangeShort 1999-12-31", [](auto& x) { return x.changeShort(D(1999, 12, 31)); }, D(99, 12, 31)},
        {"DateChangeShort 2000-01-01: year 0 is no date", [](auto& x) { return x.changeShort(D(2000, 1, 1)); }, 0},
        {"DateChangeShort 1900-06-30", [](auto& x) { return x.changeShort(D(1900, 6, 30)); }, 0},

        {"Isleap 2024", [](auto& x) { return double(x.isleap(2024)); }, 1},
        {"Isleap 2023", [](auto& x) { return double(x.isleap(2023)); }, 0},
        {"Isleap 2000", [](auto& x) { return double(x.isleap(2000)); }, 1},
        {"Isleap 2100", [](auto& x) { return double(x.isleap(2100)); }, 0},
        {"Isleap 1900", [](auto& x) { return double(x.isleap(1900)); }, 0},

        {"MonthDay 2024 3", [](auto& x) { return double(x.monthDay(2024, 3)); }, 60},
        {"MonthDay 2023 3", [](auto& x) { return double(x.monthDay(2023, 3)); }, 59},
        {"MonthDay 2100 3", [](auto& x) { return double(x.monthDay(2100, 3)); }, 59},
        {"MonthDay 2024 2: February itself not yet", [](auto& x) { return double(x.monthDay(2024, 2)); }, 31},
        {"MonthDay 2024 1", [](auto& x) { return double(x.monthDay(2024, 1)); }, 0},
        {"MonthDay 2024 0", [](auto& x) { return double(x.monthDay(2024, 0)); }, 0},
        {"MonthDay 2024 13: the year", [](auto& x) { return double(x.monthDay(2024, 13)); }, 366},
        {"MonthDay 2023 13", [](auto& x) { return double(x.monthDay(2023, 13)); }, 365},
        {"MonthDay 2024 14: outside", [](auto& x) { return double(x.monthDay(2024, 14)); }, 0},

        {"DateComp across a leap day", [](auto& x) { return double(x.dateComp(D(2024, 3, 1), D(2024, 2, 28))); }, 2},
        {"DateComp backwards", [](auto& x) { return double(x.dateComp(D(2023, 2, 28), D(2023, 3, 1))); }, -1},
        {"DateComp cuts times", [](auto& x) { return double(x.dateComp(D(2024, 1, 2) + 0.9, D(2024, 1, 1) + 0.1)); }, 1},
        {"DateComp before 1899 cuts toward zero", [](auto& x) { return double(x.dateComp(-1.5, 0.5)); }, -1},

        {"DaysAdd over a year end", [](auto& x) { return x.daysAdd(2, D(2023, 12, 31)); }, D(2024, 1, 2)},
        {"DaysAdd keeps the time", [](auto& x) { return x.daysAdd(-1, D(2024, 3, 1) + 0.5); }, D(2024, 2, 29) + 0.5},

        {"MtAdd 1 from Jan 31 of a leap year", [](auto& x) { return x.mtAdd(1, D(2024, 1, 31)); }, D(2024, 2, 29)},
        {"MtAdd 1 from Jan 31 of 2100", [](auto& x) { return x.mtAdd(1, D(2100, 1, 31)); }, D(2100, 2, 28)},
        {"MtAdd -1 from Mar 31", [](auto& x) { return x.mtAdd(-1, D(2023, 3, 31)); }, D(2023, 2, 28)},
        {"MtAdd -1 from Mar 31, leap", [](auto& x) { return x.mtAdd(-1, D(2000, 3, 31)); }, D(2000, 2, 29)},
        {"MtAdd 0 gives the date", [](auto& x) { return x.mtAdd(0, D(2024, 5, 17) + 0.25); }, D(2024, 5, 17)},
        {"MtAdd 11 into December", [](auto& x) { return x.mtAdd(11, D(2024, 1, 15)); }, D(2024, 12, 15)},
        {"MtAdd 12 into the next January", [](auto& x) { return x.mtAdd(12, D(2024, 1, 15)); }, D(2025, 1, 15)},
        {"MtAdd -13", [](auto& x) { return x.mtAdd(-13, D(2024, 1, 31)); }, D(2022, 12, 31)},
        {"MtAdd before year 1", [](auto& x) { return x.mtAdd(-1, D(1, 1, 15)); }, 0},

        {"PrdAdd 0 20 Mar 20", [](auto& x) { return x.prdAdd(0, 20, D(2024, 3, 20)); }, D(2024, 3, 20)},
        {"PrdAdd 0 20 Mar 21", [](auto& x) { return x.prdAdd(0, 20, D(2024, 3, 21)); }, D(2024, 4, 20)},
        {"PrdAdd 0 99 Feb 10, leap", [](auto& x) { return x.prdAdd(0, 99, D(2024, 2, 10)); }, D(2024, 2, 29)},
        {"PrdAdd 0 99 Feb 10, 2100", [](auto& x) { return x.prdAdd(0, 99, D(2100, 2, 10)); }, D(2100, 2, 28)},
        {"PrdAdd 0 99 Dec 31", [](auto& x) { return x.prdAdd(0, 99, D(2024, 12, 31)); }, D(2024, 12, 31)},
        {"PrdAdd 1 25 Dec 26", [](auto& x) { return x.prdAdd(1, 25, D(2024, 12, 26)); }, D(2025, 2, 25)},
        {"PrdAdd -1 10 Jan 5", [](auto& x) { return x.prdAdd(-1, 10, D(2024, 1, 5)); }, D(2023, 12, 10)},
        {"PrdAdd 0 28 Jan 29", [](auto& x) { return x.prdAdd(0, 28, D(2024, 1, 29)); }, D(2024, 2, 28)},
        {"PrdAdd 0 29: invalid, the date back", [](auto& x) { return x.prdAdd(0, 29, D(2024, 3, 3) + 0.5); }, D(2024, 3, 3) + 0.5},
        {"PrdAdd 0 0: invalid", [](auto& x) { return x.prdAdd(0, 0, D(2024, 3, 3)); }, D(2024, 3, 3)},

        {"MtComp 20 Mar 21 - Mar 25: one period", [](auto& x) { return double(x.mtComp(20, D(2024, 3, 21), D(2024, 3, 25))); }, 1},
        {"MtComp 20 Mar 20 - Mar 21: two", [](auto& x) { return double(x.mtComp(20, D(2024, 3, 20), D(2024, 3, 21))); }, 2},
        {"MtComp 99 a year", [](auto& x) { return double(x.mtComp(99, D(2024, 1, 1), D(2024, 12, 31))); }, 12},
        {"MtComp 20 swapped across a boundary", [](auto& x) { return double(x.mtComp(20, D(2024, 3, 25), D(2024, 3, 15))); }, 0},
        {"MtComp 99 thirteen months", [](auto& x) { return double(x.mtComp(99, D(2024, 1, 1), D(2025, 2, 1))); }, 14},

        {"Dt2YY", [](auto& x) { return double(x.dt2YY(D(2100, 2, 28) + 0.99)); }, 2100},
        {"Dt2MM", [](auto& x) { return double(x.dt2MM(D(2024, 2, 29))); }, 2},
        {"Dt2DD", [](auto& x) { return double(x.dt2DD(D(2024, 2, 29))); }, 29},
        {"Dt2YY of 0", [](auto& x) { return double(x.dt2YY(0)); }, 1899},
        {"Dt2YY of no date", [](auto& x) { return double(x.dt2YY(std::nan(""))); }, 0},

        {"DtCalcu kind 1 month 13: the period's own end", [](auto& x) { return x.dtCalcu(20, 1, 13, D(2024, 3, 25)); }, D(2024, 4, 20)},
        {"DtCalcu kind 0 month 1", [](auto& x) { return x.dtCalcu(20, 0, 1, D(2024, 3, 10)); }, D(2024, 3, 20)},
        {"DtCalcu kind 0 month 3", [](auto& x) { return x.dtCalcu(20, 0, 3, D(2024, 3, 10)); }, D(2024, 5, 20)},
        {"DtCalcu kind 2 month 24", [](auto& x) { return x.dtCalcu(15, 2, 24, D(2024, 1, 15)); }, D(2023, 12, 15)},
        {"DtCalcu other kind: no shift", [](auto& x) { return x.dtCalcu(10, 7, 40, D(2024, 6, 1)); }, D(2024, 6, 10)},
        {"DtCalcu month end moved: the day is cut, not recomputed",
         [](auto& x) { return x.dtCalcu(99, 0, 2, D(2024, 4, 10)); }, D(2024, 5, 30)},
        {"DtCalcu Jan 31 to February of a leap year", [](auto& x) { return x.dtCalcu(99, 0, 2, D(2024, 1, 5)); }, D(2024, 2, 29)},
    };
    return all;
}

TEST(DateFunctions, OneTableOfCasesThroughTheExports)
{
    const DateExports x;
    ASSERT_TRUE(x.lib.isLoaded()) << x.lib.errorText().toStdString();
    // Both checks are ASSERTs because the rows call through the pointers; the rows themselves use
    // EXPECT, so one wrong result does not hide the rest.
    ASSERT_TRUE(x.complete());
    for (const Case& c : cases())
        EXPECT_EQ(c.call(x), c.expected) << c.what;
}

// Global because the beep hook is a plain function without arguments and has nowhere else to keep
// its count.
int beeps = 0;
void countBeep()
{
    ++beeps;
}

TEST(DateFunctions, InvalidClosingDaysAndLongSpansBeep)
{
    corelib::setBeepFunction(countBeep);
    struct BeepCase {
        const char* what;
        std::function<void()> call;
        int beeps;
    };
    // The span beeps when fewer than 1 or more than 13 periods are counted: January 2024 to
    // January 2025 is 13 and silent, to February 2025 is 14 and beeps, and the backwards pair
    // counts 0 and beeps. With closing day 30 the period is worked out for both dates, hence two
    // beeps.
    const BeepCase cases[] = {
        {"PrdAdd 29", [] { corelib::funcPrdAdd(0, 29, D(2024, 3, 3)); }, 1},
        {"PrdAdd 0", [] { corelib::funcPrdAdd(0, 0, D(2024, 3, 3)); }, 1},
        {"PrdAdd -5", [] { corelib::funcPrdAdd(0, -5, D(2024, 3, 3)); }, 1},
        {"PrdAdd 28", [] { corelib::funcPrdAdd(0, 28, D(2024, 3, 3)); }, 0},
        {"PrdAdd 99", [] { corelib::funcPrdAdd(0, 99, D(2024, 3, 3)); }, 0},
        {"MtComp within a year", [] { corelib::funcMtComp(20, D(2024, 1, 1), D(2024, 12, 1)); }, 0},
        {"MtComp twelve periods on", [] { corelib::funcMtComp(99, D(2024, 1, 1), D(2025, 1, 1)); }, 0},
        {"MtComp thirteen periods on", [] { corelib::funcMtComp(99, D(2024, 1, 1), D(2025, 2, 1)); }, 1},
        {"MtComp backwards", [] { corelib::funcMtComp(20, D(2024, 3, 25), D(2024, 3, 15)); }, 1},
        {"MtComp with an invalid day: both periods beep, the span does not",
         [] { corelib::funcMtComp(30, D(2024, 3, 1), D(2024, 3, 2)); }, 2},
    };
    for (const BeepCase& c : cases) {
        // Reset for each case, since the counter would otherwise carry the beeps of the rows
        // before.
        beeps = 0;
        c.call();
        EXPECT_EQ(beeps, c.beeps) << c.what;
    }
    // Takes countBeep out again, so that it does not stay set for tests that run later in this
    // process.
    corelib::setBeepFunction(nullptr);
}

TEST(DateFunctions, ValuesThatAreNoDateGiveNoDate)
{
    // Besides NaN and the infinities these are finite numbers off the calendar: 3e6 days after
    // 1899 lies beyond the year 9999, and -1e7 lies far before year 1.
    const double bad[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e7, 3e6};
    for (double v : bad) {
        EXPECT_EQ(corelib::funcDateChangeLong(v), 0) << v;
        EXPECT_EQ(corelib::funcDateChangeShort(v), 0) << v;
        EXPECT_EQ(corelib::funcMtAdd(1, v), 0) << v;
        EXPECT_EQ(corelib::funcDt2DD(v), 0) << v;
        // Only the non-finite values are expected to give 0 here, because dateComp does not ask
        // whether a finite number is a date.
        if (!std::isfinite(v))
            EXPECT_EQ(corelib::funcDateComp(v, 0), 0) << v;
    }
    EXPECT_EQ(corelib::funcDateComp(3e6, -1e7), 13000000) << "day counts subtract whether dates or not";
    // The largest and smallest 32-bit numbers must end as no date, not wrap round to a plausible
    // one. In the kind 2 call the month number has no room below it for an offset to be
    // subtracted.
    EXPECT_EQ(corelib::funcMtAdd(std::numeric_limits<std::int32_t>::max(), D(2024, 1, 1)), 0);
    EXPECT_EQ(corelib::funcPrdAdd(std::numeric_limits<std::int32_t>::max(), 10, D(2024, 1, 20)), 0);
    EXPECT_EQ(corelib::funcDtCalcu(10, 2, std::numeric_limits<std::int32_t>::min(), D(2024, 1, 20)), 0);
}

}  // namespace
