#include "attendance/TimeEntry.h"

#include "attendance/uSGfunc.h"
#include "foundation/core/FieldRules.h"

#include <algorithm>

namespace wd::attendance {

namespace {

constexpr int kDayMinutes = 24 * 60;

}  // namespace

QString funcStampName(int stamp)
{
    static const char* const names[] = {"出社", "退社", "外出", "戻り"};
    return stamp >= 0 && stamp < 4 ? QString::fromUtf8(names[stamp]) : QString();
}

TimeTextRule funcStampRule(Currency higawari, bool seconds)
{
    TimeTextRule rule;
    rule.maxMinutes = kDayMinutes + std::clamp(funcHMToMinutes(higawari), 0, kDayMinutes);
    rule.seconds = seconds;
    return rule;
}

TimeRead funcStampRead(const QString& text, const TimeTextRule& rule, Currency& stamp)
{
    int minutes = 0;
    const TimeRead read = funcReadTime(text, rule, minutes);
    stamp = funcMinutesToHM(minutes > kDayMinutes ? minutes - kDayMinutes : minutes);
    return read;
}

QString funcStampText(Currency stamp, Currency higawari, int which)
{
    if (stamp == Currency())
        return QString();
    // Its place on the attendance day as the tally takes it, counted from
    // the day change: an arrival at the day change starts the day, any
    // other stamp there ends it.
    const int t = funcHMToMinutes(stamp), h = funcHMToMinutes(higawari) % kDayMinutes;
    int place = (t - h) % kDayMinutes;
    if (place < 0 || (which != 0 && place == 0))
        place += kDayMinutes;
    const int m = h + place;
    return QStringLiteral("%1:%2").arg(m / 60).arg(m % 60, 2, 10, QLatin1Char('0'));
}

TimeRead funcHoursRead(const QString& text, const TimeTextRule& rule, Currency& value)
{
    int minutes = 0;
    const TimeRead read = funcReadTime(text, rule, minutes);
    value = funcMinutesToHM(minutes);
    return read;
}

TCellEntry funcStampEntry(const QString& text, Currency higawari, int stamp)
{
    TCellEntry e;
    const TimeTextRule rule = funcStampRule(higawari);
    e.read = funcStampRead(text, rule, e.value);
    if (e.refused())
        e.message = funcTimeRefusedText(funcStampName(stamp), rule);
    return e;
}

TCellEntry funcHoursEntry(const QString& text, const QString& field, int maxMinutes)
{
    TCellEntry e;
    const TimeTextRule rule{maxMinutes, false};
    e.read = funcHoursRead(text, rule, e.value);
    if (e.refused())
        e.message = funcTimeRefusedText(field, rule);
    return e;
}

TCellEntry funcItemEntry(const QString& text, int unit, const QString& field, bool monthTotal)
{
    if (unit == 2)
        return funcHoursEntry(text, field, monthTotal ? kMonthItemMinutes : kDayItemMinutes);
    // A day's days are kept within 0 to 1 by the day's rules, which the
    // reading leaves to them; a month holds at most 31 days, and no count
    // is below 0.
    constexpr int kWide = 999'999;
    const FieldRule rule = unit == 0 ? (monthTotal ? FieldRule::days(field, 0, 31, 2) : FieldRule::days(field, -kWide, kWide, 2))
                                     : FieldRule::count(field, 0, kWide);
    TCellEntry e;
    FieldValue value;
    const FieldRead read = funcReadField(rule, text, value, e.message);
    e.read = read == FieldRead::Refused ? TimeRead::Refused : read == FieldRead::Ok ? TimeRead::Ok : TimeRead::Empty;
    e.value = Currency::fromDouble(value.number);
    return e;
}

}  // namespace wd::attendance
