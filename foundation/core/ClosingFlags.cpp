/*
 * Reads one flag from the first row of tKakutei, building the column's name from kind and number:
 * salary month 4 is KyuyoKakutei4.
 */
#include "foundation/core/ClosingFlags.h"

#include "platform/db/Table.h"

namespace wd {

std::optional<bool> closingFlag(const db::Database& company, ClosingKind kind, int number)
{
    db::Table t(company, QStringLiteral("tKakutei.DB"));
    t.first();
    if (t.eof())
        return std::nullopt;
    // Tested after the empty table, so number 0 still gives nullopt there.
    if (number <= 0)
        return false;
    const QString field = kind == ClosingKind::Salary ? QStringLiteral("KyuyoKakutei%1") : QStringLiteral("SyoyoKakutei%1");
    return t[field.arg(number)].asBoolean();
}

}  // namespace wd
