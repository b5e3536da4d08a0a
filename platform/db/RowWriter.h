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
// Held rows: a typed row made as above and held with holdRow() waits with
// the others held until flushRows() writes them all, by statements of many
// rows each, in the order held: a run that writes dozens of rows together
// pays the statement once, not once a row. Cursors see them after
// flushRows(); rows still held when the writer goes are not written.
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

    // The typed row held, checked as addRow() checks it (a row refused is
    // not held).
    void holdRow();
    int rowsHeld() const { return held_; }
    // Writes the rows held and holds none any more, whatever the outcome. A
    // failure (a key taken) raises DbError, the rows of the statement that
    // failed not written, those before it written, as with addRow().
    void flushRows();
    // Forgets the rows held, writing none.
    void dropRows();

private:
    struct Typed;
    Typed& typed(int field);
    Typed& makeTyped(int field);
    detail::Stmt& statement();
    struct Batch;
    Batch& batch(int rows);

    std::shared_ptr<detail::Connection> conn_;
    TableDef def_;
    QString sqlName_;
    QByteArray insertHead_, insertSql_;
    // The insert, kept from the first row to the last.
    std::unique_ptr<detail::Stmt> stmt_;
    // add()'s row, bound in place until the step.
    std::vector<detail::Cell> values_;
    int rows_ = 0;
    std::unique_ptr<Typed> typed_;
    // The rows held, field after field, and the inserts of n rows (at n).
    std::vector<detail::Cell> heldCells_;
    int held_ = 0;
    std::vector<std::unique_ptr<Batch>> batches_;
};

}  // namespace wd::db
