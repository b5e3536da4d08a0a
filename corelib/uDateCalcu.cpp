/*
 * Works on pay-period dates by splitting a day count into year, month and day, shifting in whole
 * months and building a count again. decode turns away non-finite and out-of-range values, and
 * encode turns an impossible date into 0. monthsMoved does the month arithmetic for funcMtAdd and
 * funcPrdAdd, on which funcMtComp and funcDtCalcu build. The replaceable beep function is the only
 * state kept between calls.
 */
#include "corelib/uDateCalcu.h"

#include "foundation/core/Presenter.h"
#include "platform/core/datetime.h"

#include <cmath>

namespace wd::corelib {

namespace {

// 0001-01-01 and 9999-12-31 as day counts.
constexpr double kFirstDay = -693593.0;
constexpr double kLastDay = 2958465.0;

BeepFunction beepFunction = nullptr;

void beep()
{
    if (beepFunction)
        beepFunction();
    else if (presenter().beep)
        presenter().beep();
}

struct Ymd {
    int y = 0;
    int m = 0;
    int d = 0;
};

// False for values that are no date of years 1 to 9999.
bool decode(double date, Ymd& out)
{
    if (!std::isfinite(date))
        return false;
    const double day = std::trunc(date);
    if (day < kFirstDay || day > kLastDay)
        return false;
    decodeDate(day, out.y, out.m, out.d);
    return true;
}

double encode(int y, int m, int d)
{
    TDateTime v = 0;
    return tryEncodeDate(y, m, d, v) ? v : 0.0;
}

bool monthsMoved(const Ymd& from, std::int32_t months, int& y, int& m)
{
    // Months are counted through, so 13 is January of year 1 and 12 or less lies before it. 64
    // bits keep a large shift from overflowing.
    const long long total = (long long)from.y * 12 + from.m + months;
    if (total <= 12)
        return false;
    // December leaves no remainder: 2023 * 12 + 12 = 24288, and 24288 / 12 is 2024, one year too
    // many.
    if (total % 12 == 0) {
        y = int(total / 12 - 1);
        m = 12;
    } else {
        y = int(total / 12);
        m = int(total % 12);
    }
    return y >= 1 && y <= 9999;
}

bool validClosingDay(std::int32_t s)
{
    // Days up to 28 exist in every month, so funcPrdAdd can encode them without cutting.
    return (s >= 1 && s <= 28) || s == 99;
}

}  // namespace

void setBeepFunction(BeepFunction beep)
{
    beepFunction = beep;
}

double funcInt2Date(std::int32_t digits)
{
    std::uint32_t v = std::uint32_t(digits);
    // The century added here is provisional: 500101 becomes 20500101, and funcDateChangeLong then
    // makes it 1950-01-01.
    if (v < 501232)
        v += 20000000;
    else if (v <= 999999)
        v += 19000000;
    const std::uint32_t year = v / 10000;
    // Negative digits end here: as unsigned they are at least 2147483648, which gives a year of
    // 214748 or more.
    if (year > 9999)
        return 0;
    const double date = encode(int(year), int(v / 100 % 100), int(v % 100));
    return date == 0 ? 0 : funcDateChangeLong(date);
}

double funcDateChangeLong(double date)
{
    Ymd t;
    // 0 needs its own test because decode accepts it as 1899-12-30, which would come out as
    // 1999-12-30.
    if (date == 0 || !decode(date, t))
        return 0;
    const int yy = t.y % 100;
    return encode(yy >= 50 ? 1900 + yy : 2000 + yy, t.m, t.d);
}

double funcDateChangeShort(double date)
{
    Ymd t;
    if (!decode(date, t))
        return 0;
    return encode(t.y % 100, t.m, t.d);
}

bool funcIsleap(std::int32_t year)
{
    return isLeapYear(year);
}

std::int32_t funcMonthDay(std::int32_t year, std::int32_t month)
{
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month <= 1 || month > 13)
        return 0;
    int days = 0;
    for (int i = 0; i < month - 1; ++i)
        days += lengths[i];
    // The leap day counts from March on: month 3 of 2024 gives 31 + 28 + 1 = 60.
    if (month > 2 && isLeapYear(year))
        ++days;
    return days;
}

std::int32_t funcDateComp(double date1, double date2)
{
    if (!std::isfinite(date1) || !std::isfinite(date2))
        return 0;
    const double diff = std::trunc(date1) - std::trunc(date2);
    // Converting a double outside the int32 range is undefined, so such a difference gives 0.
    if (std::fabs(diff) > 2147483647.0)
        return 0;
    return std::int32_t(diff);
}

double funcDaysAdd(std::int32_t days, double date)
{
    return date + days;
}

double funcMtAdd(std::int32_t months, double date)
{
    Ymd t;
    int y = 0, m = 0;
    if (!decode(date, t) || !monthsMoved(t, months, y, m))
        return 0;
    // One month after 2024-01-31 is 2024-02-29.
    const int last = daysInMonth(y, m);
    return encode(y, m, t.d < last ? t.d : last);
}

double funcPrdAdd(std::int32_t months, std::int32_t closingDay, double date)
{
    if (!validClosingDay(closingDay)) {
        beep();
        return date;
    }
    Ymd t;
    if (!decode(date, t))
        return 0;
    // Past the closing day the period ends in the next month.
    long long shift = months;
    // With closing day 20, March 20 still belongs to the period ending March 20, while March 21
    // belongs to the one ending April 20.
    if (closingDay != 99 && closingDay < t.d)
        ++shift;
    int y = 0, m = 0;
    // The increment can carry the largest months value past int32, so the range is tested before
    // the cast.
    if (shift > 2147483647LL || !monthsMoved(t, std::int32_t(shift), y, m))
        return 0;
    return encode(y, m, closingDay == 99 ? daysInMonth(y, m) : closingDay);
}

std::int32_t funcMtComp(std::int32_t closingDay, double date1, double date2)
{
    Ymd p1, p2;
    if (!decode(funcPrdAdd(0, closingDay, date1), p1) || !decode(funcPrdAdd(0, closingDay, date2), p2))
        return 0;
    // Both dates are period ends by now, so only months count. With closing day 20, January 15 and
    // March 25 become January 20 and April 20: k is 3 and the result 4.
    const int k = (p2.y - p1.y) * 12 + p2.m - p1.m;
    if (k < 0 || k > 12)
        beep();
    return k + 1;
}

std::int32_t funcDt2YY(double date)
{
    Ymd t;
    return decode(date, t) ? t.y : 0;
}

std::int32_t funcDt2MM(double date)
{
    Ymd t;
    return decode(date, t) ? t.m : 0;
}

std::int32_t funcDt2DD(double date)
{
    Ymd t;
    return decode(date, t) ? t.d : 0;
}

double funcDtCalcu(std::int32_t closingDay, std::int32_t kind, std::int32_t month, double date)
{
    const double closing = funcPrdAdd(0, closingDay, date);
    long long shift = 0;
    switch (kind) {
    case 0:
        shift = (long long)month - 1;
        break;
    case 1:
        shift = (long long)month - 13;
        break;
    case 2:
        shift = (long long)month - 25;
        break;
    default:
        break;
    }
    // A month near the int32 minimum minus up to 25 would not fit the cast below.
    if (shift < -2147483647LL)
        return 0;
    return funcMtAdd(std::int32_t(shift), closing);
}

}  // namespace wd::corelib
