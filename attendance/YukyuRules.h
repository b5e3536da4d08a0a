// Paid leave: the balance of one employee's tYukyu.DB row, the grant that
// opens a new grant year, and the days set aside for leave by the hour.
//
// Day values are truncated to two decimals and then worked in whole units
// of 1/10000 day, so every comparison is exact. Hours follow the company's
// notation: hours.minutes when TimeTani is 1 (7.30 is seven and a half
// hours), decimal hours otherwise; in a 60-based company the arithmetic runs
// in minutes, so 2.5 days of 7 hours store 17.30 and never 17.50.
#pragma once

#include <QString>

#include <cstdint>

namespace wd::attendance {

// The company settings that steer paid leave.
struct TYukyuSettings {
    bool PaidKubun = false;    // the remaining days carry into the next grant year
    bool PaidZenKuri = false;  // and so does what is left of the carried days
    int PaidMaxDays = 0;       // the most days one grant may reach
    bool Sixty = false;        // TimeTani 1: times are hours.minutes
    int Set15 = 2;             // leftover hours to days: 0-3 (see funcYukyuZanKeisan)
};

// The settings of the company record, with Set15 of tTaihiKbn.DB (empty
// means 2). Raises the table layer's error.
TYukyuSettings funcYukyuSettings();
// Set15 as text: a number 0-3; empty or unreadable gives 2.
int funcSet15Of(const QString& text);

// One employee's balance row, as stored (an empty field reads as 0).
struct TYukyuRow {
    double ZenFuyo = 0;   // 前回付与
    double ZenSyoka = 0;  // 前回消化
    double KonFuyo = 0;   // 今回付与
    double KonSyoka = 0;  // 今回消化
    double YukyuZan = 0;  // 残日数, without the hourly days
    double ZenZan = 0;    // 前回残
    double TimeDays = 0;  // 時間日数
    double ZanTime = 0;   // 残時間, in the company's time notation
    bool FuyoFlg = false;
    bool operator==(const TYukyuRow&) const = default;
};

// A day value truncated to two decimals, in units of 1/10000 day.
std::int64_t funcDayUnits(double days);
// Hours of a working day: WorkTimeDay rounded up to whole hours.
int funcHoursPerDay(double workTimeDay);

// The balance. Mode 0, the balance on screen: KonFuyo − KonSyoka −
// TimeDays, plus ZenZan when PaidKubun is set. Mode 1, the closing balance
// at a grant: the hours left are turned back into whole days held (D) with
// the leftover rounded by Set15 (0 half a day when at least half, 1 none,
// 2 up to a half or a whole day, 3 a whole day when any is left); the
// hourly days used (TimeDays − D) count as used; Syoka is the year's use and
// Zan what carries by PaidKubun and PaidZenKuri (without PaidZenKuri the
// use is taken from the carried days first and the rest of them lapses).
// ZenFuyo and ZenSyoka do not take part.
void funcYukyuZanKeisan(int mode, double& zan, double& syoka, double zenFuyo, double zenSyoka, double zenZan,
                        double konFuyo, double konSyoka, double timeDays, double zanTime, double workTimeDay,
                        const TYukyuSettings& settings);

// The grant of one row: the current year closes (Mode 1), its grant and
// balance become the previous year's, the new grant is the previous one plus
// addDays up to PaidMaxDays, and the hourly allowance starts full again.
// The whole balance becomes hourly leave when it is not above TimeDays.
void procYukyuFuyo(TYukyuRow& row, int addDays, double workTimeDay, const TYukyuSettings& settings);

// Sets the hourly days to timeDays (units of 1/10000 day), at most the
// balance, and the hours left to that many days of hours.
void procYukyuTimeSet(TYukyuRow& row, std::int64_t timeDays, double workTimeDay, const TYukyuSettings& settings);

// ZanTime of timeDays days of H hours each, in the company's notation.
double funcTimeDaysToZanTime(double timeDays, double workTimeDay, bool sixty);

// The remaining hours are shown red when they exceed TimeDays × H.
bool funcZanTimeOver(double zanTime, double timeDays, double workTimeDay, bool sixty);

// In a 60-based company the minutes of an hours.minutes value (its first two
// decimals as a whole number) must not pass 59.
bool funcZanTimeMinutesValid(double zanTime, bool sixty);

// The day value the screens show and the lists print: two decimals.
QString funcDaysText(double days);

}  // namespace wd::attendance
