// What the organisation masters (posts, departments, banks and branches,
// fixed unit-price tables) share: the stored form of the codes typed in
// their windows, the outcome of a delete command, and the row counts their
// use checks take.
#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

namespace wd::db {
class Database;
class Table;
}

namespace wd::masters {

// Codes typed in the post and department windows are stored right-aligned
// in their field, led by half-width spaces, and compared in that form: "1"
// and "01" stay different codes. Blanks around the typed text do not count.
QString funcPadCode(const QString& typed, int width = 4);

// What became of a delete command.
enum class TDeleteResult {
    Deleted,
    Refused,    // a rule forbids it; the user was told why
    Cancelled,  // the user answered Cancel to the question
    Failed,     // a database error, reported; nothing changed
};

// The rows of a company table that meet a condition over its fields, every
// value a bound parameter. Raises the table layer's error.
int funcRowCount(const db::Database& company, const QString& table, const QString& where,
                 const QVariantMap& params = {});

// Stores one row of a master in a transaction of its own: the row of key,
// or a new one whose key the counter gives (written into key); write sets
// its fields. False, nothing stored, after a reported error (with caption
// and routine).
bool funcSaveRow(const db::Database& company, const QString& table, const QString& counter, int& key,
                 const std::function<void(db::Table&)>& write, const QString& caption, const QString& routine);

}  // namespace wd::masters
