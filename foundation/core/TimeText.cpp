/*
 * Turns typed time text into whole minutes and minutes back into text, and words the message for a
 * refused time. Reading trims blanks, folds full-width characters to half-width, then moves one
 * position through hours, minutes and optional seconds, so the later checks test half-width forms
 * only. The message prints the rule's limit with the same formatter that writes times.
 */
#include "foundation/core/TimeText.h"

namespace wd {

namespace {

QChar halfWidth(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'０' && u <= u'９')
        return QChar(char16_t(u - u'０' + u'0'));
    if (u == u'：')
        return QLatin1Char(':');
    if (u == u'．')
        return QLatin1Char('.');
    return c;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x3000);
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Two digits below 60 at pos.
bool sixty(const QString& s, qsizetype pos, int& value)
{
    // The value is written even when it is 60 or more ("75" stores 75 and returns false), so it
    // may be used only after true.
    if (pos + 2 > s.size() || !isDigit(s[pos]) || !isDigit(s[pos + 1]))
        return false;
    value = (s[pos].unicode() - '0') * 10 + (s[pos + 1].unicode() - '0');
    return value < 60;
}

}  // namespace

TimeRead funcReadTime(const QString& text, const TimeTextRule& rule, int& minutes)
{
    minutes = 0;
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    if (from == to)
        return TimeRead::Empty;
    QString s;
    s.reserve(to - from);
    for (qsizetype i = from; i < to; ++i)
        s.append(halfWidth(text[i]));

    qsizetype pos = 0;
    // The hours are counted in 64 bits and stop growing once past any
    // limit, so a string of digits never wraps round to a small time.
    long long hours = 0;
    while (pos < s.size() && isDigit(s[pos])) {
        // With a limit of 1440, "99999" stops at 9999, and 9999 hours are still past the limit
        // when the total is checked below.
        if (hours <= rule.maxMinutes)
            hours = hours * 10 + (s[pos].unicode() - '0');
        ++pos;
    }
    if (pos == 0)
        return TimeRead::Refused;
    int mm = 0;
    int ss = 0;
    if (pos < s.size()) {
        const QChar sep = s[pos];
        if (sep != QLatin1Char(':') && sep != QLatin1Char('.'))
            return TimeRead::Refused;
        if (!sixty(s, pos + 1, mm))
            return TimeRead::Refused;
        pos += 3;
        // Whatever follows the minutes must be the same separator and seconds, so "8:300" and
        // "8:30.15" are refused here.
        if (pos < s.size()) {
            if (!rule.seconds || s[pos] != sep || !sixty(s, pos + 1, ss))
                return TimeRead::Refused;
            pos += 3;
        }
        if (pos != s.size())
            return TimeRead::Refused;
    }
    const long long total = hours * 60 + mm;
    // Dropped seconds still count at the limit: with 1440, 24:00:00 reads as 1440 but 24:00:01 is
    // refused.
    if (total > rule.maxMinutes || (total == rule.maxMinutes && ss > 0))
        return TimeRead::Refused;
    minutes = int(total);
    return TimeRead::Ok;
}

QString funcMinutesText(int minutes)
{
    const QString sign = minutes < 0 ? QStringLiteral("-") : QString();
    // Widened before the sign is turned, since the lowest int has no positive counterpart. -90
    // gives "-1:30".
    const long long m = minutes < 0 ? -static_cast<long long>(minutes) : minutes;
    return sign + QStringLiteral("%1:%2").arg(m / 60).arg(m % 60, 2, 10, QLatin1Char('0'));
}

QString funcTimeRefusedText(const QString& field, const TimeTextRule& rule)
{
    return QStringLiteral("%1の時間が正しくありません。,0:00から%2までの時間を、分は２桁（00～59）で入力して下さい。")
        .arg(field, funcMinutesText(rule.maxMinutes));
}

}  // namespace wd
