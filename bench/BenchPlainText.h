// The texts the plain way forms from raw SQLite rows, as our reports print
// them, so that both sides of a benchmark can be compared text for text.
#pragma once

#include <QString>

#include <cmath>
#include <sqlite3.h>

namespace wd::bench {

// A column of the statement's row as text.
inline QString columnText(sqlite3_stmt* st, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
}

// "#,##0" of whole yen.
inline QString grouped(double v)
{
    const qint64 yen = std::llround(v);
    QString digits = QString::number(yen < 0 ? -yen : yen);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return yen < 0 ? QLatin1Char('-') + digits : digits;
}

}  // namespace wd::bench
