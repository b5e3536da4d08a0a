/*
 * Converts between day counts held in a double and calendar dates, clock times and text. The whole
 * part of a value picks the day and the fraction the time, which runs forward from midnight even
 * before the epoch: -1.25 is 06:00 on 1899-12-29. The text readers check their dates through
 * tryEncodeDate and write a result only on success. The current time comes from a replaceable
 * source that now and today consult on each call.
 */
#include "platform/core/datetime.h"

#include <QRegularExpression>
#include <cmath>

namespace wd {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
}  // namespace

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

bool tryEncodeDate(int year, int month, int day, TDateTime& out)
{
    // Nothing is written to out on failure. February 29 passes for 2000 but not for 1900, which
    // divides by 100 and not by 400.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return false;
    out = double(kEpoch.daysTo(QDate(year, month, day)));
    return true;
}

// 0 is also the value of 1899-12-30, so only tryEncodeDate tells that day from a date that does
// not exist.
TDateTime encodeDate(int year, int month, int day)
{
    TDateTime v = 0;
    return tryEncodeDate(year, month, day, v) ? v : 0;
}

TDateTime encodeTime(int hour, int minute, int second, int msec)
{
    // No range check happens here; fromIso does its own before calling. 06:00 gives 21600000 /
    // 86400000 = 0.25.
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / kMsPerDay;
}

QDate toQDate(TDateTime value)
{
    return kEpoch.addDays(static_cast<qint64>(std::trunc(value)));
}

void decodeDate(TDateTime value, int& year, int& month, int& day)
{
    toQDate(value).getDate(&year, &month, &day);
}

void decodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec)
{
    double frac = std::fabs(value - std::trunc(value));
    qint64 ms = std::llround(frac * kMsPerDay);
    // A fraction within half a millisecond of midnight rounds up to a full day. It is held at
    // 23:59:59.999, because the date is truncated separately and would not move on with an hour of
    // 24.
    if (ms >= qint64(kMsPerDay))
        ms = qint64(kMsPerDay) - 1;
    hour = int(ms / 3600000);
    minute = int(ms / 60000 % 60);
    second = int(ms / 1000 % 60);
    msec = int(ms % 1000);
}

QDateTime toQDateTime(TDateTime value)
{
    int h, m, s, ms;
    decodeTime(value, h, m, s, ms);
    return QDateTime(toQDate(value), QTime(h, m, s, ms));
}

TDateTime fromQDate(const QDate& date)
{
    return date.isValid() ? double(kEpoch.daysTo(date)) : 0.0;
}

TDateTime fromQDateTime(const QDateTime& dt)
{
    if (!dt.isValid())
        return 0;
    const QTime t = dt.time();
    return fromQDate(dt.date()) + encodeTime(t.hour(), t.minute(), t.second(), t.msec());
}

namespace {

// The function-local static is built on first use, so a source can be set even during static
// initialization.
std::function<TDateTime()>& clockSource()
{
    static std::function<TDateTime()> source;
    return source;
}

}  // namespace

void setClockSource(std::function<TDateTime()> source)
{
    clockSource() = std::move(source);
}

TDateTime now()
{
    if (clockSource())
        return clockSource()();
    return fromQDateTime(QDateTime::currentDateTime());
}

TDateTime today()
{
    if (clockSource())
        return std::floor(clockSource()());
    return fromQDate(QDate::currentDate());
}

bool isoDateDigits(TDateTime value, char* out)
{
    // The civil date of a day count (proleptic Gregorian), without QDate:
    // the table layer writes a date this way for every date field it posts.
    if (!std::isfinite(value) || std::fabs(value) > 4e6)
        return false;
    // Years are counted from March 1, which puts the leap day at the end of the year. Value 0
    // gives z = 693899.
    const qint64 z = qint64(std::trunc(value)) - 25569 + 719468;  // days from 0000-03-01
    // An era is 400 years, or 146097 days. The shift for negative z makes the division round down,
    // so doe stays within 0 to 146096.
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Leap days are taken out before dividing by 365. For value 0, era is 4 and doe 109511, giving
    // yoe 299 and doy 304, then mp 9 and d 30: 1899-12-30.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next civil year.
    const qint64 y = qint64(yoe) + era * 400 + (m <= 2);
    if (y < 1 || y > 9999)
        return false;
    const auto put = [](char* p, unsigned v, int n) {
        for (int k = n - 1; k >= 0; --k, v /= 10)
            p[k] = char('0' + v % 10);
    };
    put(out, unsigned(y), 4);
    out[4] = '-';
    put(out + 5, m, 2);
    out[7] = '-';
    put(out + 8, d, 2);
    return true;
}

QString toIsoDate(TDateTime value)
{
    char digits[10];
    if (isoDateDigits(value, digits))
        return QString::fromLatin1(digits, 10);
    // Reached for years that isoDateDigits refuses, which QDate then formats.
    return toQDate(value).toString(QStringLiteral("yyyy-MM-dd"));
}

QString toIsoTime(TDateTime value)
{
    int h, m, s, ms;
    decodeTime(value, h, m, s, ms);
    return QStringLiteral("%1:%2:%3").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}

QString toIsoDateTime(TDateTime value)
{
    return toIsoDate(value) + QLatin1Char(' ') + toIsoTime(value);
}

bool fromIso(const QString& text, TDateTime& out)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(?:(\\d{4})-(\\d{2})-(\\d{2}))?(?:[ T]?(\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3}))?)?)?\\s*$"));
    const auto m = re.match(text);
    // Both halves of the pattern are optional, so blank text matches it and has to be refused
    // separately.
    if (!m.hasMatch() || text.trimmed().isEmpty())
        return false;
    double v = 0;
    if (m.capturedLength(1)) {
        if (!tryEncodeDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), v))
            return false;
    }
    if (m.capturedLength(4)) {
        const int h = m.captured(4).toInt(), mi = m.captured(5).toInt(), s = m.captured(6).toInt();
        if (h > 23 || mi > 59 || s > 59)
            return false;
        // The fraction is padded on the right: ".5" becomes 500 milliseconds, not 5.
        const double t = encodeTime(h, mi, s, m.captured(7).leftJustified(3, QLatin1Char('0')).toInt());
        // Before the epoch the time moves the value away from zero, as decodeTime expects: day -1
        // at 06:00 is -1.25, not -0.75.
        v = v < 0 ? v - t : v + t;
    }
    out = v;
    return true;
}

QString formatDate(TDateTime value)
{
    return toQDate(value).toString(QStringLiteral("yyyy/MM/dd"));
}

bool parseDate(const QString& text, TDateTime& out)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,4})/(\\d{1,2})/(\\d{1,2})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    int y = m.captured(1).toInt();
    // The digits typed are counted, not the value: "49" becomes 2049 and "50" 1950, while "0049"
    // stays year 49.
    if (m.capturedLength(1) <= 2)  // two-digit years fall in the century window of the platform
        y += y < 50 ? 2000 : 1900;
    return tryEncodeDate(y, m.captured(2).toInt(), m.captured(3).toInt(), out);
}

}  // namespace wd
