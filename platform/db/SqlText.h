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

// The text with
//  - a quoted name ending in ".DB" (any case) written without it,
//  - `Alias.table` and `"Alias".table` qualified by the alias's schema,
//  - each list parameter `:Name` written as `:Name__0, :Name__1, ...`
//    (`NULL` for an empty list, so that `IN (:Name)` matches nothing).
// String literals and comments are left alone.
QString rewriteSql(const QString& sql, const SqlRewriteInput& in);

// The names (without ':') of the parameters a text names, in order of first
// appearance, each once.
QStringList parameterNames(const QString& sql);

// The name a list parameter's element k is bound under.
QString listElementName(const QString& name, int k);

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
