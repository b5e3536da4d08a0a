// Appends many rows to one table through one prepared statement: the way
// installed data is loaded, and the way a run writes rows by the thousand.
//
// add() takes texts in the form Field::setAsString takes (an empty text is
// NULL); a text longer than its String field raises DbError(InvalidValue)
// instead of being cut, since installed data must arrive whole.
//
// Typed rows: set fields by position, then addRow(); a field not set is
// NULL, each value is stored as the Field setter of its kind stores it, and
// a required field left empty raises DbError(RequiredField) with nothing
// written. Cursors on the table see each such row at their next move.
//
// Run it inside a transaction.
#pragma once

#include "platform/db/Database.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace wd::db {

namespace detail {
class Stmt;
struct Cell;
}

class RowWriter {
public:
    RowWriter(const Database& db, const QString& table);
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    const TableDef& definition() const { return def_; }
    // One value per field, in record order; another count raises DbError.
    void add(const QStringList& values);
    int rowsAdded() const { return rows_; }

    void setInteger(int field, qint64 value);
    void setFloat(int field, double value);
    void setCurrency(int field, double value) { setFloat(field, value); }
    void setString(int field, const QString& value);
    void addRow();

private:
    struct Typed;
    Typed& typed(int field);
    Typed& makeTyped(int field);
    detail::Stmt& statement();

    std::shared_ptr<detail::Connection> conn_;
    TableDef def_;
    QString sqlName_;
    QByteArray insertSql_;
    // The insert, kept from the first row to the last.
    std::unique_ptr<detail::Stmt> stmt_;
    // add()'s row, bound in place until the step.
    std::vector<detail::Cell> values_;
    int rows_ = 0;
    std::unique_ptr<Typed> typed_;
};

}  // namespace wd::db
