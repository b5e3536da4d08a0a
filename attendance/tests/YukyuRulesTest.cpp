// Paid-leave balance, grant and hourly days on plain values, worked by hand.
#include "attendance/YukyuRules.h"

#include <gtest/gtest.h>

namespace wd::attendance {
namespace {

// maxDays comes last here although PaidMaxDays stands before Sixty, so a test of the maximum has
// to pass set15 and sixty too, as in settings(false, false, 2, false, 15).
TYukyuSettings settings(bool kubun, bool zenKuri, int set15 = 2, bool sixty = false, int maxDays = 20)
{
    return {.PaidKubun = kubun, .PaidZenKuri = zenKuri, .PaidMaxDays = maxDays, .Sixty = sixty, .Set15 = set15};
}

// The table rows fill this by position, so a new member needs its value at the same place in each
// row. The last two numbers, zan and syoka, are the expected results. With Set15 1, 12 hours at H
// = 8 still hold 1 of the 3 hourly days, so 2 + 2 = 4 days are used and 10 - 4 = 6 remain.
struct ZanCase {
    const char* what;
    int mode;
    TYukyuSettings s;
    double zenZan, konFuyo, konSyoka, timeDays, zanTime, workTimeDay;
    double zan, syoka;
};

// H = 8 for 7.30; 12 hours are 1 day and a leftover of exactly half a day.
const ZanCase kZanCases[] = {
    {"mode 0 adds the carried days", 0, settings(true, false), 3, 10, 2, 1, 0, 8, 10, 0},
    {"mode 0 without carry ignores them", 0, settings(false, false), 3, 10, 2, 1, 0, 8, 7, 0},
    {"mode 0 truncates three decimals", 0, settings(true, true), 1.239, 10.005, 0.019, 0, 0, 8, 11.22, 0},
    {"Set15 0: half a day when r >= 0.5", 1, settings(false, false, 0), 4, 10, 2, 3, 12, 7.30, 6.5, 3.5},
    {"Set15 1: leftover hours are used", 1, settings(false, false, 1), 4, 10, 2, 3, 12, 7.30, 6, 4},
    {"Set15 2: r = 0.5 is half a day", 1, settings(false, false, 2), 4, 10, 2, 3, 12, 7.30, 6.5, 3.5},
    {"Set15 3: any leftover is a day", 1, settings(false, false, 3), 4, 10, 2, 3, 12, 7.30, 7, 3},
    {"Set15 9 acts as 3", 1, settings(false, false, 9), 4, 10, 2, 3, 12, 7.30, 7, 3},
    {"carry of the previous remainder", 1, settings(true, true, 0), 4, 10, 2, 3, 12, 7.30, 10.5, 3.5},
    {"unused carried days lapse", 1, settings(true, false, 0), 4, 10, 2, 3, 12, 7.30, 10, 3.5},
    {"use beyond the carried days", 1, settings(true, false, 0), 2, 10, 2, 3, 12, 7.30, 8.5, 3.5},
    {"exact multiple of H: nothing added", 1, settings(false, false, 3), 0, 10, 0, 3, 16, 8, 9, 1},
    {"exact multiple, Set15 0", 1, settings(false, false, 0), 0, 10, 0, 3, 16, 8, 9, 1},
    {"WorkTimeDay 0: every hourly day used", 1, settings(false, false, 3), 0, 10, 1, 3, 16, 0, 6, 4},
    {"mode 1 truncates three decimals", 1, settings(false, false, 1), 0, 10.009, 1.239, 0, 0, 8, 8.77, 1.23},
    // 60-based: 10.40 is 640 minutes; with H = 7 the leftover 220 minutes is
    // above half a day (210); as decimal hours 3.4 is below 3.5.
    {"hours.minutes leftover above half, Set15 2", 1, settings(false, false, 2, true), 0, 10, 0, 3, 10.40, 7, 9, 1},
    {"decimal leftover below half, Set15 2", 1, settings(false, false, 2, false), 0, 10, 0, 3, 10.40, 7, 8.5, 1.5},
    {"hours.minutes leftover above half, Set15 0", 1, settings(false, false, 0, true), 0, 10, 0, 3, 10.40, 7, 8.5,
     1.5},
    {"decimal leftover below half, Set15 0", 1, settings(false, false, 0, false), 0, 10, 0, 3, 10.40, 7, 8, 2},
};

TEST(YukyuRules, BalanceByModeAndSettings)
{
    for (const ZanCase& c : kZanCases) {
        // No case expects -99, so a result left unset fails, also where mode 0 has to give 0 for
        // syoka.
        double zan = -99, syoka = -99;
        // 123 and 456 enter no expected result: the balance has to come from the values after
        // them.
        funcYukyuZanKeisan(c.mode, zan, syoka, 123, 456, c.zenZan, c.konFuyo, c.konSyoka, c.timeDays, c.zanTime,
                           c.workTimeDay, c.s);
        EXPECT_DOUBLE_EQ(zan, c.zan) << c.what;
        EXPECT_DOUBLE_EQ(syoka, c.syoka) << c.what;
    }
}

// A started hour counts as a whole one: 7.45 gives 8, while 8.00 stays 8 and 0 stays 0.
TEST(YukyuRules, HoursPerDayRoundUp)
{
    EXPECT_EQ(funcHoursPerDay(7.45), 8);
    EXPECT_EQ(funcHoursPerDay(7.50), 8);
    EXPECT_EQ(funcHoursPerDay(8.00), 8);
    EXPECT_EQ(funcHoursPerDay(0), 0);
    // Day counts become ten-thousandths after a cut to two decimals: 1.239 is 1.23, so 12300.
    EXPECT_EQ(funcDayUnits(1.239), 12300);
}

TEST(YukyuRules, GrantSetsEveryField)
{
    // Closing: 12 hours of 8 are 1.5 days held (Set15 2), so 1.5 of the 3
    // hourly days were used: 6.5 used; the 2 carried days are used up and
    // 4.5 more come from the grant of 11, leaving 6.5.
    TYukyuRow r{.ZenFuyo = 10, .ZenSyoka = 8, .KonFuyo = 11, .KonSyoka = 5, .YukyuZan = 99, .ZenZan = 2,
                .TimeDays = 3, .ZanTime = 12, .FuyoFlg = false};
    procYukyuFuyo(r, 1, 7.30, settings(true, false, 2));
    // The new grant is 11 + 1 = 12 and the new balance 12 + 6.5 - 3 = 15.5, as the hourly days are
    // taken out of it. The old 99 plays no part. The 3 hourly days start again at 3 × 8 = 24
    // hours.
    const TYukyuRow expected{.ZenFuyo = 11, .ZenSyoka = 6.5, .KonFuyo = 12, .KonSyoka = 0, .YukyuZan = 15.5,
                             .ZenZan = 6.5, .TimeDays = 3, .ZanTime = 24, .FuyoFlg = true};
    EXPECT_EQ(r, expected);
}

TEST(YukyuRules, SuccessiveGrantsClimbTheLadderToTheMaximum)
{
    // The same row goes through the eight grants, since each one builds on the KonFuyo left by the
    // one before. The last would give 20 + 2 = 22 and stays at the maximum of 20.
    TYukyuRow r;
    const int adds[] = {10, 1, 1, 2, 2, 2, 2, 2};
    const double ladder[] = {10, 11, 12, 14, 16, 18, 20, 20};
    for (int i = 0; i < 8; ++i) {
        procYukyuFuyo(r, adds[i], 8, settings(false, false));
        EXPECT_DOUBLE_EQ(r.KonFuyo, ladder[i]) << "grant " << i + 1;
        EXPECT_DOUBLE_EQ(r.YukyuZan, ladder[i]);
    }
}

TEST(YukyuRules, MaximumBelowThePreviousGrantGivesTheMaximum)
{
    TYukyuRow r{.KonFuyo = 20};
    // 20 + 2 = 22 is cut to 15, while the previous grant moves to ZenFuyo uncut.
    procYukyuFuyo(r, 2, 8, settings(false, false, 2, false, 15));
    EXPECT_DOUBLE_EQ(r.ZenFuyo, 20);
    EXPECT_DOUBLE_EQ(r.KonFuyo, 15);
}

TEST(YukyuRules, GrantBelowTheHourlyDaysMakesAllOfItHourly)
{
    // 40 hours are 5 days of 8, so no hourly day was used and the closing balance is 2 - 2 = 0.
    TYukyuRow r{.KonFuyo = 2, .KonSyoka = 2, .TimeDays = 5, .ZanTime = 40};
    procYukyuFuyo(r, 1, 8, settings(false, false));
    EXPECT_DOUBLE_EQ(r.ZenZan, 0);
    EXPECT_DOUBLE_EQ(r.KonFuyo, 3);
    // The grant of 3 is below the 5 hourly days, so these shrink to 3, which leaves no whole days
    // and 3 × 8 = 24 hours.
    EXPECT_DOUBLE_EQ(r.TimeDays, 3);
    EXPECT_DOUBLE_EQ(r.YukyuZan, 0);
    EXPECT_DOUBLE_EQ(r.ZanTime, 24);
}

TEST(YukyuRules, NegativeClosingBalanceCarriesZero)
{
    // The closing balance is 5 - 7 = -2. Carrying is switched on, so a negative carry would show
    // as a new balance of 4 instead of 6.
    TYukyuRow r{.KonFuyo = 5, .KonSyoka = 7};
    procYukyuFuyo(r, 1, 8, settings(true, true));
    EXPECT_DOUBLE_EQ(r.ZenZan, 0);
    EXPECT_DOUBLE_EQ(r.ZenSyoka, 7);
    EXPECT_DOUBLE_EQ(r.YukyuZan, 6);
}

TEST(YukyuRules, HourlyDaysInHoursMinutesAndDecimalCompanies)
{
    // 2.5 days of 7 hours: 17 hours 30 minutes, stored 17.30 when 60-based.
    TYukyuRow r{.KonFuyo = 10};
    // 25000 is 2.5 days in ten-thousandths; they leave the balance, 10 - 2.5 = 7.5.
    procYukyuTimeSet(r, 25000, 7, settings(false, false, 2, true));
    EXPECT_DOUBLE_EQ(r.TimeDays, 2.5);
    EXPECT_DOUBLE_EQ(r.YukyuZan, 7.5);
    EXPECT_DOUBLE_EQ(r.ZanTime, 17.30);
    procYukyuTimeSet(r, 25000, 7, settings(false, false, 2, false));
    EXPECT_DOUBLE_EQ(r.ZanTime, 17.5);
    // More than the balance: all of it.
    procYukyuTimeSet(r, 120000, 6.15, settings(false, false, 2, true));
    // The limit is 10 and not the 7.5 last seen in YukyuZan, because the 2.5 days already hourly
    // count towards it. 6.15 rounds up to 7 hours, hence 70.
    EXPECT_DOUBLE_EQ(r.TimeDays, 10);
    EXPECT_DOUBLE_EQ(r.YukyuZan, 0);
    EXPECT_DOUBLE_EQ(r.ZanTime, 70);
    // A grant in a 60-based company resets the allowance the same way.
    TYukyuRow g{.KonFuyo = 10, .TimeDays = 2.5, .ZanTime = 17.30};
    procYukyuFuyo(g, 1, 7, settings(false, false, 2, true));
    // 17.30 is 1050 minutes, exactly 2.5 days of 420, so nothing was used.
    EXPECT_DOUBLE_EQ(g.ZenSyoka, 0);
    EXPECT_DOUBLE_EQ(g.ZanTime, 17.30);
}

TEST(YukyuRules, RemainingHoursColourAndMinutes)
{
    struct Case {
        double zanTime, timeDays, workTimeDay;
        bool sixty, over;
    };
    // Reaching TimeDays × H is not yet over it. 17.31 passes 17 hours 30 minutes, but as decimal
    // hours it stays below 17.5.
    const Case cases[] = {
        {24, 3, 8, false, false},     {24.01, 3, 8, false, true}, {17.30, 2.5, 7, true, false},
        {17.31, 2.5, 7, true, true},  {17.31, 2.5, 7, false, false}, {0.01, 0, 0, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcZanTimeOver(c.zanTime, c.timeDays, c.workTimeDay, c.sixty), c.over) << c.zanTime;
    // Digits after the point are minutes only when 60-based, so .75 fails there and passes as a
    // decimal.
    EXPECT_FALSE(funcZanTimeMinutesValid(7.75, true));
    EXPECT_TRUE(funcZanTimeMinutesValid(7.59, true));
    EXPECT_TRUE(funcZanTimeMinutesValid(7.75, false));
}

TEST(YukyuRules, Set15Text)
{
    // A missing setting gives 2, and a leading blank is skipped.
    EXPECT_EQ(funcSet15Of(QString()), 2);
    EXPECT_EQ(funcSet15Of(QStringLiteral("0")), 0);
    EXPECT_EQ(funcSet15Of(QStringLiteral(" 3")), 3);
}

}  // namespace
}  // namespace wd::attendance
