#include "attendance/TimeEntry.h"

#include "attendance/uSGfunc.h"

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

TimeRead funcHoursRead(const QString& text, const TimeTextRule& rule, Currency& value)
{
    int minutes = 0;
    const TimeRead read = funcReadTime(text, rule, minutes);
    value = funcMinutesToHM(minutes);
    return read;
}

TTimeEntry funcStampEntry(const QString& text, Currency higawari, int stamp)
{
    TTimeEntry e;
    const TimeTextRule rule = funcStampRule(higawari);
    e.read = funcStampRead(text, rule, e.value);
    if (e.refused())
        e.message = funcTimeRefusedText(funcStampName(stamp), rule);
    return e;
}

TTimeEntry funcHoursEntry(const QString& text, const QString& field, int maxMinutes)
{
    TTimeEntry e;
    const TimeTextRule rule{maxMinutes, false};
    e.read = funcHoursRead(text, rule, e.value);
    if (e.refused())
        e.message = funcTimeRefusedText(field, rule);
    return e;
}

}  // namespace wd::attendance
