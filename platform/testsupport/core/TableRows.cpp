/*
 * Writes and reads test rows through the table layer: appendRow and setFirstRow bring a row into
 * append or edit state, let putFields fill it and post it, and rowCount goes through firstValue.
 */
#include "platform/testsupport/core/TableRows.h"

#include "platform/db/Query.h"

namespace wd::test {

void putFields(db::Table& t, const QVariantMap& values)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        const db::Field f = t.field(it.key());
        if (f.type() == db::FieldType::Date || f.type() == db::FieldType::DateTime)
            f.setAsDateTime(it.value().toDouble());
        else
            f.setValue(it.value());
    }
}

void appendRow(const db::Database& db, const QString& table, const QVariantMap& values)
{
    db::Table t(db, table);
    t.append();
    putFields(t, values);
    t.post();
}

void setFirstRow(const db::Database& db, const QString& table, const QVariantMap& values)
{
    db::Table t(db, table);
    t.first();
    // There is no row to edit in an empty table, so it gets a new one instead.
    if (t.isEmpty())
        t.append();
    else
        t.edit();
    putFields(t, values);
    t.post();
}

QVariant firstValue(const db::Database& db, const QString& sql, const QVariantMap& params)
{
    db::Query q(db, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    return q.eof() ? QVariant() : q.field(0).value();
}

int rowCount(const db::Database& db, const QString& table, const QString& where, const QVariantMap& params)
{
    // table and where go into the SQL text as they are; values belong in params. One arg call puts
    // both in, so a % in where is not taken for a place marker.
    return firstValue(db,
                      QStringLiteral("SELECT COUNT(*) FROM \"%1\"%2")
                          .arg(table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                      params)
        .toInt();
}

}  // namespace wd::test
