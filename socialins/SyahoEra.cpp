/*
 * Gives the parts of an era date as text: the code, the two-digit year and the name of the era
 * that TEraTable::ofDate finds for a date, and the last day of a month. A date without an era ends
 * as an empty text or nullptr, not as an exception raised here.
 */
#include "socialins/SyahoEra.h"

#include "platform/core/datetime.h"

#include <cmath>

namespace wd::socialins {

QString funcSyahoEraCode(const TEra* era)
{
    if (!era)
        return QString();
    switch (era->key) {
    case 1:
        return QStringLiteral("1");
    case 2:
        return QStringLiteral("3");
    case 3:
        return QStringLiteral("5");
    case 4:
        return QStringLiteral("7");
    default:
        break;
    }
    // The later era is known by the day it began, not by where an
    // installation put it in the table.
    if (std::floor(era->start) == encodeDate(2019, 5, 1))
        return QStringLiteral("9");
    return QString();
}

const TEra* funcSyahoEraOf(const TEraTable& eras, TDateTime date)
{
    const TEra* era = eras.ofDate(date);
    return funcSyahoEraCode(era).isEmpty() ? nullptr : era;
}

QString funcEraYear2(const TEraTable& eras, TDateTime date)
{
    const TEra* era = eras.ofDate(date);
    if (!era)
        return QString();
    int y, m, d;
    decodeDate(date, y, m, d);
    // hosei is subtracted from the calendar year: with 2018 there, 2019 gives 1 and is written
    // "01".
    const int year = y - era->hosei;
    if (year >= 0 && year <= 99) {
        const QChar digits[2] = {QChar(char16_t(u'0' + year / 10)), QChar(char16_t(u'0' + year % 10))};
        return QString(digits, 2);
    }
    // Outside 0 to 99 the number keeps its sign and all its digits: -1 gives "-01".
    return QString::asprintf("%.2d", year);
}

QString funcEraName(const TEraTable& eras, TDateTime date)
{
    const TEra* era = eras.ofDate(date);
    return era ? era->name : QString();
}

TDateTime funcMonthEnd(int year, int month)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        return 0;
    return encodeDate(year, month, daysInMonth(year, month));
}

}  // namespace wd::socialins
