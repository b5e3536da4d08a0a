// Appends many rows to one table through one prepared statement: the way
// installed data is loaded. Values are texts in the form Field::setAsString
// takes (an empty text is NULL). A text longer than its String field raises
// DbError(InvalidValue) instead of being cut, since installed data must
// arrive whole. Run it inside a transaction; cursors on the table see the
// new rows at their next move.
#pragma once

#include "platform/db/Database.h"

#include <QStringList>
#include <memory>

namespace wd::db {

namespace detail {
class Stmt;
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

private:
    std::shared_ptr<detail::Connection> conn_;
    TableDef def_;
    QString sqlName_;
    QByteArray insertSql_;
    // The insert, kept from the first row to the last.
    std::unique_ptr<detail::Stmt> stmt_;
    int rows_ = 0;
};

}  // namespace wd::db
