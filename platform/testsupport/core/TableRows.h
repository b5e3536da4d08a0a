// Rows written and read back by the fixtures of company tests: fields set
// by name, the first value a statement selects, and a table's row count.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace wd::test {

// The fields of t's current row set from values by name; a date field
// takes its value as a TDateTime (a double).
void putFields(db::Table& t, const QVariantMap& values);

// A row appended to table with values put as putFields puts them.
void appendRow(const db::Database& db, const QString& table, const QVariantMap& values);

// The first row of table (appended when it has none) set from values as
// putFields sets them.
void setFirstRow(const db::Database& db, const QString& table, const QVariantMap& values);

// The first column of the first row that sql selects, params bound; an
// invalid value when it selects none.
QVariant firstValue(const db::Database& db, const QString& sql, const QVariantMap& params = {});

// The rows of table, or of those meeting where (params bound) when given.
int rowCount(const db::Database& db, const QString& table, const QString& where = QString(),
             const QVariantMap& params = {});

}  // namespace wd::test
