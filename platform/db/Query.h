// SQL in SQLite's dialect on a database, with named parameters ":Name".
//
//   Query q(db, "SELECT SearchKey, Name FROM mSyain WHERE Bumon IN (:Codes) AND NyusyaDay >= :From");
//   q.bindList("Codes", codes);      // each value bound, never spliced
//   q.bindDate("From", from);        // the storage form of a Date field
//   for (q.open(); !q.eof(); q.next()) ...
//
// Every parameter the text names must be bound before open() or execSQL()
// (else DbError); values bound to names the text lacks are ignored.
//
// Names SQL would misread are quoted: "In", "1stDay".
//
// Table names are written without the ".DB" extension ("mSyain.DB" in
// double quotes is taken as mSyain). A table of another alias is written
// "Alias".table or Alias.table: the alias's file is attached to this
// database's connection under the alias's name (a name SQLite reserves,
// such as Temp, is attached as Temp_db) and stays attached. SQLite cannot
// attach inside a transaction: attach first (Database::attach) when such
// a query runs in one.
//
// While this database's transaction writes a table of an attached folder,
// that folder's file stays write-locked until the commit: its own
// connection (a Table on that alias) then waits, and fails after a few
// seconds. Inside one transaction write such tables one way only.
//
// An INSERT through a query gives an AutoInc field no number: add rows of
// such tables through Table (or give the numbers in the statement).
//
// ALTER TABLE in the system's form ("ALTER TABLE "mSyain.DB" ADD RSDate
// TIMESTAMP, DROP Old") goes through the table layer, so that the field
// definitions stay right.
//
// open() reads the whole result when it runs: the records are a snapshot,
// and moving back and forth costs no more queries.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

#include <QHash>
#include <QVariantList>
#include <memory>

namespace wd::db {

namespace detail {
struct QueryShape;
struct SqlRewriteOutput;
}

class Query : public Dataset {
public:
    Query();
    explicit Query(const Database& db, const QString& sql = QString());
    ~Query() override;

    void setDatabase(const Database& db);
    Database database() const { return db_; }
    // Setting the text closes the query; bound values stay.
    void setSQL(const QString& sql);
    QString sql() const { return sql_; }
    // The parameters the text names, without ':'.
    QStringList paramNames() const;

    // Parameter names compare without regard to case. QString, integers,
    // double, bool, QDate, QDateTime, QTime, QByteArray; an empty text or a
    // null QVariant binds NULL, which is how the layer stores empty texts.
    void bind(const QString& name, const QVariant& value);
    void bindNull(const QString& name);
    // TDateTime values in the storage form of a Date, Time or DateTime
    // field ("YYYY-MM-DD", "HH:MM:SS", "YYYY-MM-DD HH:MM:SS").
    void bindDate(const QString& name, TDateTime value);
    void bindTime(const QString& name, TDateTime value);
    void bindDateTime(const QString& name, TDateTime value);
    // The values of an IN list: ":Name" in the text stands for the whole
    // list; an empty list matches nothing.
    void bindList(const QString& name, const QVariantList& values);
    void clearBindings();

    // Runs a statement that returns rows and stands on the first.
    void open();
    // Runs statements that return no rows (several, separated by ';', all
    // see the same parameters); the number of rows they changed.
    int execSQL();
    void close() override;

    void first() override;
    void next() override;
    void prior() override;
    void last() override;
    bool isEmpty() override;
    int recordCount() override;
    bool locate(const QString& fields, const QVariantList& values, LocateOptions options = 0) override;
    QVariant lookup(const QString& keyFields, const QVariantList& keyValues, const QString& resultFields) override;
    Bookmark bookmark() override;
    void gotoBookmark(const Bookmark& b) override;
    bool bookmarkValid(const Bookmark& b) override;
    int recNo() const { return row_; }  // from 0

protected:
    detail::CellView cell(int col) override;
    void setCell(int col, detail::Cell c) override;
    FieldType readType(int col, int storageType) const override;

private:
    struct Param;
    struct Rows;

    std::shared_ptr<detail::QueryShape> shape();
    // Binds the statement's parameters; the places of the lists' values
    // are taken from places, at next on (a text of several statements
    // binds its lists' places in turn).
    void bindAll(void* stmt, const QString& text, const detail::SqlRewriteOutput& places, size_t& next,
                 std::vector<QString>* names = nullptr);
    int execAlter();
    bool matches(int row, const std::vector<int>& cols, const std::vector<detail::Cell>& vals, LocateOptions options) const;

    Database db_;
    QString sql_;
    QHash<QString, std::shared_ptr<Param>> params_;  // by lower-case name
    std::unique_ptr<Rows> rows_;
    std::vector<bool> typed_;  // per column: a field of a table, or computed
    int row_ = 0;
};

}  // namespace wd::db
