// Rules that need no company: rounding, time differences, the bonus amount,
// the year editions, the pay order and who is paid.
#include "engine/PayOrder.h"
#include "engine/uMeisai.h"
#include "foundation/core/uGlobal.h"

#include <gtest/gtest.h>

namespace wd {
namespace {

// The digit sets the place: 1 rounds to whole units, 0 to tens, -1 to hundreds, and 2 keeps one
// decimal. Code 0 goes up, 1 to the nearest with halves away from zero, 2 down, 3 leaves the value
// as it is, and 4 goes to the nearest with halves towards zero.
TEST(Rounding, ByCodeDigitAndSign)
{
    struct Case { int digit; int code; double value; double expected; };
    // Up and down follow the sign: -1234.1 gives -1234 by code 0 and -1235 by code 2. A difference
    // as small as 0.0000001 counts as floating-point noise, so 1234.0000001 isn't raised to 1235,
    // and 1234.9999999 isn't cut to 1234.
    const Case cases[] = {
        {1, 0, 1234.1, 1235},     {1, 0, -1234.1, -1234},   {1, 0, 1234.0000001, 1234},
        {1, 1, 1234.5, 1235},     {1, 1, -1234.5, -1235},   {1, 1, 1234.4999, 1234},
        {1, 2, 1234.9, 1234},     {1, 2, -1234.1, -1235},   {1, 2, 1234.9999999, 1235},
        {1, 3, 1234.5, 1234.5},   {1, 3, -0.25, -0.25},
        {1, 4, 1234.50, 1234},    {1, 4, 1234.51, 1235},    {1, 4, -1234.6, -1235},
        {0, 1, 1235, 1240},       {0, 2, 1239, 1230},       {0, 0, 1231, 1240},
        {-1, 1, 1250, 1300},      {-1, 2, 1299, 1200},      {-1, 0, -1201, -1200},
        {2, 1, 12.345, 12.3},     {2, 0, 12.31, 12.4},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(funcHasuuSyori(c.digit, c.code, c.value), c.expected)
            << "digit " << c.digit << " code " << c.code << " value " << c.value;
}

// A code outside 0 to 4 must throw, since a value passed through unrounded would look like the
// result of code 3.
TEST(Rounding, UnknownCodeIsAnError)
{
    EXPECT_THROW(funcHasuuSyori(1, 7, 1234.5), EngineError);
    EXPECT_THROW(funcHasuuSyori(1, -1, 1234.5), EngineError);
}

TEST(TimeDifference, HoursAndMinutesAndDecimal)
{
    struct Case { int timeTani; double a, b, expected; };
    // In mode 1 the decimals are minutes: 8.10 less 1.50 is 8:10 less 1:50, which is 6:20. In mode
    // 0 they are fractions of an hour, so the same pair gives 6.60. The last row shows the result
    // rounded to four places.
    const Case cases[] = {
        {1, 8.10, 1.50, 6.20}, {1, 10.05, 2.50, 7.15}, {1, 8.50, 1.10, 7.40}, {1, 1.50, 8.10, -6.20},
        {1, 8.30, 0, 8.30},    {1, 8.30, 8.30, 0},     {0, 8.10, 1.50, 6.60}, {0, 1.25, 3.5, -2.25},
        {0, 0.33333, 0.1, 0.2333},
    };
    for (const Case& c : cases) {
        KaisyaDef.TimeTani = c.timeTani;
        EXPECT_NEAR(funcJikanSa(c.a, c.b), c.expected, 1e-9) << c.a << " - " << c.b << " mode " << c.timeTani;
    }
    // The mode lives in the global KaisyaDef and would otherwise carry over into tests that run
    // later in this process.
    KaisyaDef.TimeTani = 0;
}

TEST(BonusAmount, RateTimesBaseByRoundingCode)
{
    // The calculation takes its input from the global CurMeisai, so the test starts from an empty
    // one.
    CurMeisai = TMeisai();
    CurMeisai.SyoyoRitu = 2.5;
    CurMeisai.SyoyoCalcuObj = Currency::fromYen(301001);
    // 2.5 times 301,001 is 752,502.5 yen, a half that tells the codes apart. Raw amounts count
    // ten-thousandths of a yen: code 3 keeps 7525025000, codes 0 and 1 go up to 752,503 yen, and
    // codes 2 and 4 down to 752,502.
    const struct { int code; std::int64_t raw; } cases[] = {
        {0, 7525030000}, {1, 7525030000}, {2, 7525020000}, {3, 7525025000}, {4, 7525020000}};
    for (const auto& c : cases) {
        KaisyaDef.KihonKyuHasuu = c.code;
        EXPECT_EQ(funcSystemKoumokuKeisan(ItemKey::BonusAmount).raw(), c.raw) << "code " << c.code;
    }
    CurMeisai.SyoyoRitu = 0;
    EXPECT_EQ(funcSystemKoumokuKeisan(ItemKey::BonusAmount), Currency());
    CurMeisai.SyoyoRitu = 1.1;
    CurMeisai.SyoyoCalcuObj = Currency();
    EXPECT_EQ(funcSystemKoumokuKeisan(ItemKey::BonusAmount), Currency());
    EXPECT_EQ(funcSystemKoumokuKeisan(33), Currency());
    KaisyaDef.KihonKyuHasuu = 9;
    // A base of 1 yen with the rate still at 1.1 gives a product that isn't zero, so that there is
    // something to round with the unknown code 9.
    CurMeisai.SyoyoCalcuObj = Currency::fromYen(1);
    EXPECT_THROW(funcSystemKoumokuKeisan(ItemKey::BonusAmount), EngineError);
    KaisyaDef.KihonKyuHasuu = 0;
}

TEST(YearEditions, ByProcessingYearAndFiscalCode)
{
    // In 2016 and 2019 the code decides the edition: "16" and "28A" give 2016, while "15", "15A",
    // "R0" and an empty code give 2015. From 2020 it has no effect, as 2025 with "15" shows. The
    // commuting table follows the year alone.
    const struct { int year; const char* nendo; int gensen; const char* kotsu; } cases[] = {
        {2005, "", 2005, "rKotsu.DB"},      {2006, "", 2006, "rKotsu.DB"},
        {2012, "", 2007, "rKotsu.DB"},      {2013, "", 2013, "rKotsu.DB"},
        {2014, "", 2013, "rKotsu2014.DB"},  {2015, "28", 2015, "rKotsu2014.DB"},
        {2016, "28A", 2016, "rKotsu2016.DB"}, {2016, "15A", 2015, "rKotsu2016.DB"},
        {2016, "", 2015, "rKotsu2016.DB"},  {2016, "R0", 2015, "rKotsu2016.DB"},
        {2019, "16", 2016, "rKotsu2016.DB"}, {2019, "15", 2015, "rKotsu2016.DB"},
        // Beyond the editions above: the edition in force in the year.
        {2020, "16", 2020, "rKotsu2016.DB"}, {2024, "16", 2020, "rKotsu2016.DB"},
        {2024, "R06", 2020, "rKotsu2016.DB"},
        {2025, "15", 2020, "rKotsu2016.DB"}, {2026, "16", 2026, "rKotsu2016.DB"},
        {2031, "", 2026, "rKotsu2016.DB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(funcGensenEdition(c.year, QString::fromLatin1(c.nendo)), c.gensen) << c.year << c.nendo;
        EXPECT_EQ(funcKostuTableName(c.year), QString::fromLatin1(c.kotsu)) << c.year;
    }
}

// Closing on the 20th and pay on the 25th of each month, stored by month number from 1. Tests
// change their own copy.
PayCalendar calendar2024()
{
    PayCalendar c;
    for (int m = 1; m <= 12; ++m) {
        c.KyuyoSikyu[m] = encodeDate(2024, m, 25);
        c.KyuyoSimebi[m] = encodeDate(2024, m, 20);
    }
    c.Simebi = 20;
    c.Sikyubi = 25;
    return c;
}

// Slots are filled from 1, and slot 0 and the unused ones stay 0. The list must not be longer than
// the slots after slot 0, as nothing checks it here.
TSikyuOrder orderOf(std::initializer_list<int> codes)
{
    TSikyuOrder o{};
    int p = 1;
    for (int c : codes)
        o[p++] = c;
    return o;
}

// In the result 1 to 12 are the salaries by month, 13 and up are the bonus rounds (12 plus the
// round), and 0 fills the unused slots at the end.
TEST(PayOrder, BonusRoundsAmongTheMonths)
{
    PayCalendar c = calendar2024();
    engine::KakuteiFlags flags;
    const std::array<QString, 5> places;

    c.SyoyoKaisuu = 0;
    EXPECT_EQ(payOrder(c, flags, places), orderOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 0}));

    // A new-year bonus before every salary, a summer one on 10 July and a
    // winter one on 10 December.
    c.SyoyoKaisuu = 3;
    c.SyoyoSikyu[1] = encodeDate(2024, 1, 5);
    c.SyoyoSikyu[2] = encodeDate(2024, 7, 10);
    c.SyoyoSikyu[3] = encodeDate(2024, 12, 10);
    EXPECT_EQ(payOrder(c, flags, places), orderOf({13, 1, 2, 3, 4, 5, 6, 14, 7, 8, 9, 10, 11, 15, 12, 0}));

    // Round 3 keeps its date of 10 December from above, but a count of 2 leaves it out: no 15
    // appears in the orders below.
    c.SyoyoSikyu[1] = encodeDate(2024, 7, 10);

    // Winter bonus on the December pay day: before that salary while the
    // year-end adjustment is done with it, after it when done with a round.
    c.SyoyoKaisuu = 2;
    c.SyoyoSikyu[2] = encodeDate(2024, 12, 25);
    c.NenchoSyori = 0;
    EXPECT_EQ(payOrder(c, flags, places), orderOf({1, 2, 3, 4, 5, 6, 13, 7, 8, 9, 10, 11, 14, 12, 0, 0}));
    c.NenchoSyori = 2;
    EXPECT_EQ(payOrder(c, flags, places), orderOf({1, 2, 3, 4, 5, 6, 13, 7, 8, 9, 10, 11, 12, 14, 0, 0}));

    // Summer bonus on the July pay day: by which was started, or by the
    // place the processing stored.
    c.SyoyoKaisuu = 1;
    c.SyoyoSikyu[1] = encodeDate(2024, 7, 25);
    // With nothing started, the salary of the shared day comes first, so 13 follows 7.
    EXPECT_EQ(payOrder(c, flags, places), orderOf({1, 2, 3, 4, 5, 6, 7, 13, 8, 9, 10, 11, 12, 0, 0, 0}));
    flags.SyoyoStart[1] = true;
    EXPECT_EQ(payOrder(c, flags, places), orderOf({1, 2, 3, 4, 5, 6, 13, 7, 8, 9, 10, 11, 12, 0, 0, 0}));
    flags.KyuyoStart[7] = true;
    std::array<QString, 5> stored;
    // Both are started now, so the flags no longer tell which came first. The stored "7" for round
    // 1 puts the bonus before July's salary; with an empty place it falls back behind it.
    stored[1] = QStringLiteral("7");
    EXPECT_EQ(payOrder(c, flags, stored), orderOf({1, 2, 3, 4, 5, 6, 13, 7, 8, 9, 10, 11, 12, 0, 0, 0}));
    EXPECT_EQ(payOrder(c, flags, places), orderOf({1, 2, 3, 4, 5, 6, 7, 13, 8, 9, 10, 11, 12, 0, 0, 0}));
}

TEST(PayOrder, SalaryPayDateFollowsTheClosingMonth)
{
    PayCalendar c = calendar2024();
    EXPECT_EQ(salaryPayDate(c, 3), encodeDate(2024, 3, 25));  // pay day after the closing day
    // A pay day before the closing day belongs to the next month, so December's salary is paid in
    // the next year.
    c.Simebi = 25;
    c.Sikyubi = 10;
    c.KyuyoSimebi[12] = encodeDate(2024, 12, 25);
    EXPECT_EQ(salaryPayDate(c, 12), encodeDate(2025, 1, 10));
    c.Simebi = 99;
    // Pay day 99 gives the last day of the month, here 29 February of a leap year.
    c.Sikyubi = 99;
    c.KyuyoSimebi[1] = encodeDate(2024, 1, 31);
    EXPECT_EQ(salaryPayDate(c, 1), encodeDate(2024, 2, 29));
    // A month without a closing date has no pay date, and 0 comes back.
    c.KyuyoSimebi[2] = 0;
    EXPECT_EQ(salaryPayDate(c, 2), 0);
}

TEST(WhoIsPaid, JoinersAndLeaversAroundClosingAndPayDates)
{
    PayCalendar c = calendar2024();
    c.SyoyoKaisuu = 1;
    c.SyoyoSikyu[1] = encodeDate(2024, 7, 10);
    // The closing date before January's. The calendar holds one year, so month 1 can't find it
    // there; for month 6 the date before is 20 May from the calendar.
    const TDateTime lastYear = encodeDate(2023, 12, 20);
    // The expected value says what the employee is left out of: 0 nothing, 1 both salary and
    // bonus, 2 the salary, 3 the bonus. Someone who joined on 21 June misses the closing of 20
    // June but is there for the bonus of 10 July, hence 2.
    const struct {
        int month, round;
        TDateTime join;
        int status;
        TDateTime leave;
        bool nonSyoyo;
        int expected;
    } cases[] = {
        {6, 1, encodeDate(2020, 4, 1), 0, 0, false, 0},
        {6, 1, encodeDate(2024, 6, 20), 0, 0, false, 0},     // joined on the closing date
        {6, 1, encodeDate(2024, 6, 21), 0, 0, false, 2},     // after it, before the bonus
        {6, 1, encodeDate(2024, 7, 10), 0, 0, false, 2},     // on the bonus pay date
        {6, 1, encodeDate(2024, 7, 11), 0, 0, false, 1},     // after both
        {6, 1, encodeDate(2020, 4, 1), 0, 0, true, 3},       // receives no bonus
        {6, 0, encodeDate(2024, 7, 11), 0, 0, false, 2},     // no round open: paid in none
        {0, 1, encodeDate(2024, 7, 1), 0, 0, false, 0},      // no month open
        {6, 1, encodeDate(2020, 4, 1), 1, encodeDate(2024, 5, 20), false, 2},  // left on the previous closing date
        {6, 1, encodeDate(2020, 4, 1), 2, encodeDate(2024, 5, 21), false, 0},  // left the day after
        {6, 1, encodeDate(2020, 4, 1), 5, 0, false, 2},                         // left without a date
        {6, 1, encodeDate(2020, 4, 1), 3, encodeDate(2024, 1, 1), false, 0},   // on leave: still paid
        {1, 1, encodeDate(2020, 4, 1), 1, encodeDate(2023, 12, 20), false, 2}, // month 1: last year's closing
        {1, 1, encodeDate(2020, 4, 1), 1, encodeDate(2023, 12, 21), false, 0},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(simebiCheck(c, t.month, t.round, lastYear, t.join, t.status, t.leave, t.nonSyoyo), t.expected)
            << "month " << t.month << " status " << t.status << " join " << t.join << " leave " << t.leave;
    }
}

}  // namespace
}  // namespace wd
