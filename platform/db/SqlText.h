// Reading the text of a query before SQLite sees it: table names written
// as files ("mSyain.DB"), tables of other aliases, list parameters, and the
// ALTER TABLE form of the system's version-up steps. Internal.
#pragma once

#include "platform/db/TableDef.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace wd::db::detail {

struct SqlRewriteInput {
    // Lower-case parameter name -> number of values of a list parameter.
    QHash<QString, int> listSizes;
    // Alias name -> schema to write in its place ("" leaves the name).
    std::function<QString(const QString& alias)> schemaForAlias;
    std::function<bool(const QString& name)> isAlias;
};

// A place the rewritten text has for one value of a list parameter: the
// list's lower-case name and the value's index.
struct ListSlot {
    QString name;
    int index = 0;
};

// What a rewritten text binds besides its named parameters.
struct SqlRewriteOutput {
    // The places of the lists' values, in the order they stand.
    std::vector<ListSlot> listValues;
    // The text as written holds a place without a name ("?", "?2").
    bool unnamedPlaces = false;
};

// The text with
//  - a quoted name ending in ".DB" (any case) written without it,
//  - `Alias.table` and `"Alias".table` qualified by the alias's schema,
//  - each list parameter `:Name` written as `?, ?, ...`, a place without a
//    name for each value (SQLite reads a long run of named places in a time
//    that grows with the square of their number), the places told in out
//    (`NULL` for an empty list, so that `IN (:Name)` matches nothing).
// String literals and comments are left alone.
QString rewriteSql(const QString& sql, const SqlRewriteInput& in, SqlRewriteOutput* out = nullptr);

// The names (without ':') of the parameters a text names, in order of first
// appearance, each once.
QStringList parameterNames(const QString& sql);

// ALTER TABLE as the version-up steps write it: one or more actions
// separated by commas, each ADD [COLUMN] name type, DROP [COLUMN] name;
// types are the local-SQL words CHAR(n), VARCHAR(n), SMALLINT, INTEGER,
// FLOAT, MONEY, BOOLEAN, DATE, TIME, TIMESTAMP, BLOB(n,1) (memo), BLOB,
// MEMO(n), AUTOINC. RENAME TO name renames the table.
struct AlterAction {
    enum Kind { Add, Drop, RenameTable } kind = Add;
    FieldDef field;  // Add
    QString name;    // Drop: field; RenameTable: new table name
};
bool isAlterTable(const QString& sql);
// False with a message when the text is not of that form.
bool parseAlterTable(const QString& sql, QString& table, std::vector<AlterAction>& actions, QString& error);

// The first keyword of a statement (upper case), skipping comments.
QString firstKeyword(const QString& sql);

}  // namespace wd::db::detail
