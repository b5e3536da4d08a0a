/*
 * Works paid-leave figures out in whole units of 1/10000 day, so that sums and comparisons are
 * exact; doubles are turned into units on the way in and back into days on the way out. The grant
 * first closes the running year, then moves its figures into the previous-year fields, and last
 * splits the new balance between whole days and hourly days. Setting the hourly days repeats that
 * last split without closing the year. Apart from reading the settings, which takes the company
 * record and the table layer, the functions depend on their arguments alone.
 */
#include "attendance/YukyuRules.h"

#include "engine/EngineData.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"

#include <cmath>

namespace wd::attendance {

namespace {

constexpr std::int64_t kUnit = 10000;  // 1/10000 of a day (or of an hour)

double daysOf(std::int64_t units)
{
    return double(units) / double(kUnit);
}

// A time in the units its arithmetic runs in: minutes for hours.minutes,
// 1/10000 hour for decimal hours; and the hours of a day in the same unit.
struct TimeUnits {
    std::int64_t time;
    std::int64_t day;
};

// With 8 hours a day, 12.30 in a 60-based company becomes 750 minutes against a day of 480. The
// day is 0 when hours is 0, so a caller that divides by it must check hours first.
TimeUnits timeUnits(double zanTime, int hours, bool sixty)
{
    const std::int64_t z = funcDayUnits(zanTime);
    if (!sixty)
        return {z, std::int64_t(hours) * kUnit};
    // 12.30 is 12 hours and 30 minutes: the whole part counts hours, the
    // first two decimals minutes.
    const std::int64_t whole = z / kUnit;
    const std::int64_t minutes = (z % kUnit) / 100;
    return {whole * 60 + minutes, std::int64_t(hours) * 60};
}

}  // namespace

int funcSet15Of(const QString& text)
{
    const QString t = funcTrim(text);
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok ? v : 2;
}

TYukyuSettings funcYukyuSettings()
{
    TYukyuSettings s;
    s.PaidKubun = KaisyaDef.PaidKubun;
    s.PaidZenKuri = KaisyaDef.PaidZenKuri;
    s.PaidMaxDays = KaisyaDef.PaidMaxDays;
    s.Sixty = KaisyaDef.TimeTani == 1;
    s.Set15 = funcSet15Of(engine::readTaihiSet(15));
    return s;
}

std::int64_t funcDayUnits(double days)
{
    // The rounding after the multiplication takes away the binary noise of the product; the
    // truncation to two decimals has already been done.
    return std::llround(funcRoundDown(3, days) * double(kUnit));
}

int funcHoursPerDay(double workTimeDay)
{
    return int(funcRoundUp(1, workTimeDay));
}

void funcYukyuZanKeisan(int mode, double& zan, double& syoka, double /*zenFuyo*/, double /*zenSyoka*/,
                        double zenZan, double konFuyo, double konSyoka, double timeDays, double zanTime,
                        double workTimeDay, const TYukyuSettings& s)
{
    const std::int64_t carried = funcDayUnits(zenZan);
    const std::int64_t granted = funcDayUnits(konFuyo);
    const std::int64_t used = funcDayUnits(konSyoka);
    const std::int64_t hourly = funcDayUnits(timeDays);
    // With 5 carried, 10 granted, 3 used and 1 hourly day, the balance is 11 with PaidKubun and 6
    // without.
    if (mode == 0) {
        // During the year the carried days and the grant can both be used,
        // whatever PaidZenKuri says.
        zan = daysOf(granted - used - hourly + (s.PaidKubun ? carried : 0));
        syoka = 0;
        return;
    }
    std::int64_t held = 0;  // hourly days still held as hours
    const int hours = funcHoursPerDay(workTimeDay);
    // Without working hours nothing can be held as hours: held stays 0, all hourly days count as
    // used, and the division by the day length is avoided.
    if (hours > 0) {
        const TimeUnits t = timeUnits(zanTime, hours, s.Sixty);
        // 17.30 at 7 hours a day is 1050 minutes: 2 whole days of 420 and 210 left, exactly half a
        // day. Set15 0 and 2 then hold 2.5 days, 1 holds 2 and 3 holds 3.
        const std::int64_t whole = t.time / t.day;
        const std::int64_t left = t.time - t.day * whole;
        held = whole * kUnit;
        // left / day compared with one half, exactly.
        switch (s.Set15) {
        case 0:
            if (2 * left >= t.day)
                held += kUnit / 2;
            break;
        case 1:
            break;
        case 2:
            if (2 * left > t.day)
                held += kUnit;
            else if (left > 0)
                held += kUnit / 2;
            break;
        default:
            if (left > 0)
                held += kUnit;
            break;
        }
    }
    // Hourly days no longer held are the ones taken: 3 days used, 5 hourly days and 2.5 held make
    // a year's use of 5.5.
    const std::int64_t yearUse = used + (hourly - held);
    syoka = daysOf(yearUse);
    // With 5 carried, 10 granted and a use of 3, the result is 7 without PaidKubun, 12 with both
    // settings, and 10 with PaidKubun alone. In that last case a use of 7 exceeds the carried days
    // by 2 and leaves 8.
    if (!s.PaidKubun)
        zan = daysOf(granted - yearUse);
    else if (s.PaidZenKuri)
        zan = daysOf(carried + granted - yearUse);
    else
        zan = daysOf(carried - yearUse >= 0 ? granted : granted - (yearUse - carried));
}

double funcTimeDaysToZanTime(double timeDays, double workTimeDay, bool sixty)
{
    const std::int64_t days = funcDayUnits(timeDays);
    const int hours = funcHoursPerDay(workTimeDay);
    if (!sixty)
        return daysOf(days * hours);
    // To the nearest minute, then back to hours.minutes.
    const double exact = double(days) * hours * 60 / double(kUnit);
    const std::int64_t minutes = std::llround(exact);
    const std::int64_t sign = minutes < 0 ? -1 : 1;
    const std::int64_t m = minutes * sign;
    // 2.5 days of 7 hours are 1050 minutes, written as 17 + 30/100 = 17.30.
    return double(sign) * (double(m / 60) + double(m % 60) / 100.0);
}

void procYukyuFuyo(TYukyuRow& row, int addDays, double workTimeDay, const TYukyuSettings& s)
{
    double zan = 0, syoka = 0;
    // The closing must come before any field is overwritten, as it reads this year's grant, use
    // and hours.
    funcYukyuZanKeisan(1, zan, syoka, row.ZenFuyo, row.ZenSyoka, row.ZenZan, row.KonFuyo, row.KonSyoka,
                       row.TimeDays, row.ZanTime, workTimeDay, s);
    row.ZenFuyo = row.KonFuyo;
    // A negative closing balance is not carried on; the new year starts from 0.
    row.ZenZan = zan < 0 ? 0 : zan;
    row.ZenSyoka = syoka;
    // ZenFuyo already holds the grant just closed: 10 with addDays 1 gives 11, capped at
    // PaidMaxDays.
    const std::int64_t grant = funcDayUnits(row.ZenFuyo) + std::int64_t(addDays) * kUnit;
    const std::int64_t most = std::int64_t(s.PaidMaxDays) * kUnit;
    row.KonFuyo = daysOf(grant <= most ? grant : most);
    row.KonSyoka = 0;
    double available = 0, unused = 0;
    // TimeDays goes in as 0 so that the result is the whole balance, which is split below: 12 days
    // with 5 hourly leave 7, while 4 days with 5 hourly become 4 hourly and 0.
    funcYukyuZanKeisan(0, available, unused, row.ZenFuyo, row.ZenSyoka, row.ZenZan, row.KonFuyo, row.KonSyoka, 0,
                       0, workTimeDay, s);
    const std::int64_t v = funcDayUnits(available);
    std::int64_t hourly = funcDayUnits(row.TimeDays);
    if (v - hourly <= 0)
        hourly = v;
    row.TimeDays = daysOf(hourly);
    row.YukyuZan = daysOf(v - hourly);
    row.ZanTime = funcTimeDaysToZanTime(row.TimeDays, workTimeDay, s.Sixty);
    row.FuyoFlg = true;
}

void procYukyuTimeSet(TYukyuRow& row, std::int64_t timeDays, double workTimeDay, const TYukyuSettings& s)
{
    double available = 0, unused = 0;
    funcYukyuZanKeisan(0, available, unused, row.ZenFuyo, row.ZenSyoka, row.ZenZan, row.KonFuyo, row.KonSyoka, 0,
                       0, workTimeDay, s);
    const std::int64_t v = funcDayUnits(available);
    // timeDays is already in units. Asking for 5 days from a balance of 3 sets TimeDays to 3 and
    // YukyuZan to 0.
    if (v - timeDays > 0) {
        row.TimeDays = daysOf(timeDays);
        row.YukyuZan = daysOf(v - timeDays);
    } else {
        row.TimeDays = daysOf(v);
        row.YukyuZan = 0;
    }
    row.ZanTime = funcTimeDaysToZanTime(row.TimeDays, workTimeDay, s.Sixty);
}

bool funcZanTimeOver(double zanTime, double timeDays, double workTimeDay, bool sixty)
{
    const int hours = funcHoursPerDay(workTimeDay);
    const TimeUnits t = timeUnits(zanTime, hours, sixty);
    // TimeDays × H in the time's unit, both scaled by 1/10000 day.
    const std::int64_t allowance = funcDayUnits(timeDays) * t.day;
    // Multiplied out instead of divided: 2 days of 8 hours allow 16.00, which is not over, while
    // 16.01 is.
    return t.time * kUnit > allowance;
}

bool funcZanTimeMinutesValid(double zanTime, bool sixty)
{
    if (!sixty)
        return true;
    const std::int64_t z = funcDayUnits(zanTime);
    // The sign is dropped before the remainder is taken, so negative times are checked alike; 7.59
    // passes and 7.75 does not.
    const std::int64_t minutes = ((z < 0 ? -z : z) % kUnit) / 100;
    return minutes <= 59;
}

QString funcDaysText(double days)
{
    return QString::number(days, 'f', 2);
}

}  // namespace wd::attendance
