// A cursor on one table, in index order: the primary index by default
// (the order of entry for a table without one), a named secondary index,
// or a list of fields.
//
// The cursor reads forward or backward walks from one running statement.
// Rows changed by other cursors or queries of this process are seen at the
// next move: the cursor keeps its place by its current row (by the key that
// row had, when it is gone). Changes of other processes are seen whenever
// the cursor starts reading afresh (first(), last(), the seeks, and any
// move after a change in this process); an idle cursor lets go of its
// statement when the event loop runs, so it holds no snapshot while the
// program waits.
//
// Editing: edit() a record, or append()/insert() a new one, set fields,
// post(). After post() the cursor stands on the posted row at its place in
// the index order. A required field left empty raises
// DbError(RequiredField); a repeated unique key DbError(KeyViolation); in
// both cases the record stays in edit so that it can be corrected or
// cancelled. An AutoInc field left empty gets the table's next number.
// A post outside a transaction is a transaction of its own and waits for
// the disk (except in scratch folders): post many rows inside one.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

#include <QVariantMap>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace wd::db {

namespace detail {
class Stmt;
struct StmtSlot;
struct TableShape;
}

// Tells whether a table's rows may have changed since it was taken: by a
// cursor or query of this process, or by a commit of another process.
// Caches of a table's rows keep one and compare.
struct ChangeStamp {
    quint64 write = 0;
    quint64 table = 0;
    qint64 file = 0;
    bool operator==(const ChangeStamp&) const = default;
};

class Table : public Dataset {
public:
    Table();
    // Opens a table of a database. A name that holds a folder
    // ("DB\mOperator.db", "/data/x/mSyain.DB") opens in that folder,
    // whatever db is. A missing table raises DbError(TableNotFound).
    Table(const Database& db, const QString& tableName);
    explicit Table(const QString& tablePath);
    ~Table() override;

    void open(const Database& db, const QString& tableName);
    // An edit in progress is cancelled.
    void close() override;

    Database database() const { return db_; }
    QString tableName() const { return sqlName_; }  // the SQLite name
    const TableDef& definition() const { return def_; }

    // Order. Changing it cancels the range and stands on the first record.
    // "" is the primary index; an unknown name raises DbError.
    void setIndexName(const QString& name);
    QString indexName() const { return indexName_; }
    // Fields "A;B": the index with exactly these fields when there is one
    // (its case rule applies), else these fields in ascending order.
    void setIndexFieldNames(const QString& fields);
    QStringList indexFields() const;

    void first() override;
    void next() override;
    void prior() override;
    void last() override;
    bool isEmpty() override;
    int recordCount() override;
    bool locate(const QString& fields, const QVariantList& values, LocateOptions options = 0) override;
    QVariant lookup(const QString& keyFields, const QVariantList& keyValues, const QString& resultFields) override;

    // Stands on the first record whose leading index fields equal the
    // values (as many fields as values); false, not moving, when none.
    bool findKey(const QVariantList& values);
    // Stands on the first record at or after the values; on the last with
    // eof() set when every record lies before them.
    void findNearest(const QVariantList& values);
    // Limits the set to the records whose leading index fields lie between
    // start and end, both included, compared field by field in index order;
    // fewer values than index fields range over a prefix. Stands on the
    // first record of the range.
    void setRange(const QVariantList& start, const QVariantList& end);
    void cancelRange();
    bool hasRange() const { return hasRange_; }

    // Fields "A;B" that walks and seeks read of each row, with the fields of
    // the table's indexes: a batch that reads a few fields of a wide table
    // spares SQLite decoding the others. A field outside them is still read
    // right: the row it is asked of is read again whole, and the field
    // joins the read fields from the next walk or seek on, so that a list
    // that misses a field costs one row read again, not one a row. ""
    // reads whole rows again. An unknown name raises DbError.
    void setReadFields(const QString& fields);

    // A condition in SQLite's syntax over the table's fields, with named
    // parameters (":Attr") bound from params; "" removes it. Stands on the
    // first record.
    void setFilter(const QString& condition, const QVariantMap& params = {});
    QString filter() const { return filterSql_; }
    // A test of each record (it reads the fields of the table, which stands
    // on the record being tested; it must not move the table); an empty
    // function removes it. Both filters may be set together.
    void setFilterFunction(std::function<bool(Table&)> accept);

    Bookmark bookmark() override;
    void gotoBookmark(const Bookmark& b) override;
    bool bookmarkValid(const Bookmark& b) override;

    // Editing. edit() on an empty set starts an insert, as the platform did.
    // edit() reads the row afresh when it changed meanwhile; a row deleted
    // meanwhile raises DbError(RecordDeleted).
    void edit();
    void append();
    void insert();
    void post();
    void cancel();
    // Deletes the current record and stands on the next one (on the new
    // last one, with eof() set, when it was the last).
    void deleteRecord();
    bool modified() const;
    // Reads the current record afresh.
    void refresh();
    // Deletes every row of the table.
    void emptyTable();

    // Every field of the current record as stored, in table order, as the
    // fields' own reads find it. Of a walk's row read by the read fields,
    // the fields left out come as Unread when asked for (leaveUnread); else
    // the row is read whole for them, and the walk reads whole rows from its
    // next step on.
    void readNumbers(std::vector<StoredNumber>& out, bool leaveUnread = false);

    // The table's change stamp now; DbError(NotOpen) when closed.
    ChangeStamp changeStamp() const;
    // Whether the current record is as the cursor read or wrote it: nothing
    // written to the table since, and the write lock held all the while (no
    // other connection can have committed).
    bool standsUnchanged() const;

protected:
    detail::CellView cell(int col) override;
    void setCell(int col, detail::Cell c) override;
    void ensurePositioned() override;

private:
    struct Term {
        int col;  // -1: rowid
        bool nocase;
        bool desc;
    };
    struct Bind;
    struct Stream;
    struct Place;
    class Link;

    // A statement of this cursor: its text, made the first time its shape
    // is asked for by any cursor of the table (and kept with the table's
    // shape), and its prepared statement between uses. Kept until the
    // order, the filter or the definition changes; its values are bound
    // afresh each time.
    struct Plan {
        QByteArray sql;
        QByteArray nullPhaseSql;  // a walk's second phase
        std::shared_ptr<detail::StmtSlot> slot;
    };

    void openIn(const Database& db, const QString& tableName);
    void checkBrowseMode();
    void ensureDef();
    void applyShape(std::shared_ptr<const detail::TableShape> shape);
    void orderBy(const QStringList& fields, const IndexDef* ix);
    std::vector<Term> terms(bool withRowid) const;

    // The builders below always collect the values to bind, in the order of
    // their parameters, and make the text only when text is true.
    QString termExpr(const Term& t) const;
    QString baseWhere(std::vector<Bind>& binds, bool text) const;
    QStringList baseConditions(std::vector<Bind>& binds, bool text) const;
    QString lex(const std::vector<Term>& ts, const std::vector<detail::Cell>& vals, bool after, bool inclusive,
                std::vector<Bind>& binds, bool text) const;
    QString orderClause(int dir) const;
    QString selectSql(const QString& where, int dir, const QString& extraColumn = QString()) const;
    // Every statement that reads the table is leased here, counted against it.
    detail::Stmt readStmt(const QByteArray& sql, const std::shared_ptr<detail::StmtSlot>& slot = nullptr) const;
    detail::Stmt run(const QByteArray& sql, const std::vector<Bind>& binds) const;
    detail::Stmt run(const Plan& plan, const std::vector<Bind>& binds) const;
    const Plan* findPlan(const QString& key);
    void dropPlans();
    void forgetRecentPlans();
    const Plan& keepPlan(const QString& key, const QString& sql, const QString& nullPhaseSql = QString());
    QString sharedKey(const QString& key) const;
    QString nullMask(const std::vector<detail::Cell>& vals) const;
    // A located value compared under a case-insensitive index's collation;
    // the mark of each value in the shape of a locate: n NULL, c so, v plain.
    bool comparedNocase(int col, const detail::Cell& v) const;
    QChar valueMark(int col, const detail::Cell& v) const;
    const std::vector<int>& fieldListOf(const QString& names);

    bool startStream(int dir, const std::vector<detail::Cell>* key, qint64 rowid, bool inclusive);
    void letGoOfHeldRow();
    Place leavePlace();
    void returnTo(Place& place);
    bool streamStep();
    void releaseStream();
    void materialize();
    bool fetchRow(qint64 rowid);
    void landOn(detail::Stmt& s);
    void readCurrent();
    detail::CellView rowCell(int col);
    void widen();
    void widenFor(int col);
    void takeWidenedFields();
    void applyReadFields();
    QString selectList() const;
    int selectedCount() const;
    void clearPosition();
    void markFresh();
    bool positionFresh() const;
    bool unchangedUnderLock(quint64 writeGen, quint64 tableGen, quint64 writeSerial) const;
    bool positionLocked() const;  // positionFresh() with the write lock held since
    bool standsOnKey(const std::vector<int>& cols, const std::vector<detail::Cell>& values);
    std::vector<detail::Cell> currentKey();
    bool stepFrom(int dir);
    void refetchIfStale();
    void toEnd(int dir);
    void stepOne(int dir);
    void park();
    void connectionClosed();

    detail::Cell keyCell(int col, const QVariant& v) const;
    std::vector<detail::Cell> seekKey(const QVariantList& values) const;
    int columnOf(const QString& name) const;
    std::vector<int> fieldList(const QString& names) const;
    std::vector<detail::Cell> locateValues(const std::vector<int>& cols, const QVariantList& values) const;
    QString locateCondition(const std::vector<int>& cols, const std::vector<detail::Cell>& values,
                            LocateOptions options, std::vector<Bind>& binds, bool text) const;

    Database db_;
    std::shared_ptr<detail::Connection> conn_;
    std::unique_ptr<Link> link_;
    QString sqlName_;
    TableDef def_;
    std::shared_ptr<const detail::TableShape> shape_;
    std::shared_ptr<detail::StmtSlot> fetchSlot_, insertSlot_;
    detail::ReadCounter* reads_ = nullptr;  // the table's, set at the first open
    quint64 defGen_ = 0;
    std::shared_ptr<quint64> tableGen_;
    QHash<QString, Plan> plans_;
    // The plans and field lists last found, compared before hashing: a run
    // asks a cursor for the same few shapes row after row. Emptied whenever
    // their tables gain or lose an entry, which may move the others.
    struct RecentPlan {
        QString key;
        const Plan* plan = nullptr;
    };
    std::array<RecentPlan, 4> recentPlans_{};
    size_t recentPlanNext_ = 0;
    Plan lastUpdate_;  // the UPDATE of the fields lastUpdateMask_ marks
    std::vector<char> lastUpdateMask_;
    // The UPDATEs made, by the bytes of their masks (one per field).
    static constexpr qsizetype kUpdatePlans = 64;
    QHash<QByteArray, Plan> updatePlans_;
    QHash<QString, std::vector<int>> fieldLists_;  // "A;B" -> columns
    struct RecentList {
        const QChar* text = nullptr;  // of a literal, whose text never moves
        qsizetype size = 0;
        const std::vector<int>* cols = nullptr;
    };
    std::array<RecentList, 4> recentLists_{};
    size_t recentListNext_ = 0;
    // The locates last made without a range or a filter, by the text of
    // their fields (held, so that its characters stay where they are), the
    // options and which values are NULL: a run locates by the same few
    // shapes row after row, and is spared the key, the field list and the
    // parameters' names. Forgotten with the recent plans.
    static constexpr size_t kLocateValues = 8;
    struct LocateShape {
        QString fields;
        LocateOptions options = 0;
        size_t count = 0;
        std::array<char, kLocateValues> marks{};
        std::array<int, kLocateValues> params{};  // each value's parameter, 0 for a NULL
        std::vector<int> cols;
        bool unique = false;  // the fields are those of a unique index
        const Plan* plan = nullptr;
    };
    std::array<LocateShape, 4> recentLocates_{};
    size_t recentLocateNext_ = 0;
    std::vector<detail::Cell> locateCells_;  // the values of the locate being made
    LocateShape* knownLocate(const QString& fields, const QVariantList& values, LocateOptions options);
    void keepLocate(const QString& fields, LocateOptions options, const std::vector<int>& cols, const Plan* plan);
    bool landLocated(Place& before);
    bool isUniqueKey(const std::vector<int>& cols) const;
    bool standsOnValues(const std::vector<int>& cols, const std::vector<detail::Cell>& values);

    QString indexName_;
    std::vector<Term> order_;  // without the rowid
    QString orderShape_;       // order_ as text, part of every statement's shape

    bool hasRange_ = false;
    std::vector<detail::Cell> rangeStart_, rangeEnd_;
    QString rangeShape_;  // which bounds are there and which are NULL
    QString filterSql_;
    std::vector<std::pair<QByteArray, detail::Cell>> filterParams_;
    std::function<bool(Table&)> filterFn_;

    // The position. Between calls:
    //  - needFirst_: no walk has started yet; the first read goes to the
    //    first record.
    //  - onRow_: the cursor stands on the row rowid_. Its fields are the
    //    stream's current row while live_ (live_ only ever with a stream_),
    //    else buf_ (one cell per field of def_), read when posWriteGen_ and
    //    posTableGen_ were taken; a change since (positionFresh() false)
    //    makes the row be read again before it is used.
    //  - not onRow_: rowid_ and buf_ mean nothing, eof_ and bof_ say which
    //    end the cursor stands at (both at an empty set).
    //  - stream_: the open walk, in the direction it was started; it is
    //    dropped (after materialize()) before anything writes the table.
    bool needFirst_ = true;
    bool onRow_ = false;
    qint64 rowid_ = 0;
    bool live_ = false;  // the current record is the stream's current row
    // live_ with fields posted over the walk's row: those of overlay_ are
    // read from buf_, the others from the walk's row.
    bool overlaid_ = false;
    std::vector<char> overlay_;
    // The cursor stands on rowid_ without its fields in buf_ (a walk that
    // passed its end): read when the record is used (readCurrent()).
    bool unread_ = false;
    std::vector<detail::Cell> buf_;
    // The current row (the walk's or buf_) holds only the read fields:
    // readPos_ gives each field's column in the walk's row (0: not read).
    bool narrow_ = false;
    QString readNames_;
    std::vector<int> readPos_;
    // Fields asked for outside the read fields (widenAll_: every field),
    // read with them from the next statement on: until then the running
    // walk's rows have their columns where readPos_ says.
    QStringList widened_;
    bool widenAll_ = false;
    QString readSelect_;  // the SELECT list of the read fields, "" for whole rows
    quint64 posWriteGen_ = 0, posTableGen_ = 0;
    quint64 posWriteSerial_ = 0;  // the connection's writeSerial() then
    std::unique_ptr<Stream> stream_;

    // The values the last plain locate of the whole table found no row of,
    // with the counters then: the same locate, while nothing was written
    // and the write lock was held all the while, finds none again. A batch
    // that seeks, for row after row, a key its company never holds (a
    // prefecture without its own rates, a payslip without typed values) is
    // spared a statement each time.
    struct Miss {
        std::vector<int> cols;
        std::vector<detail::Cell> cells;
        quint64 writeGen = 0, tableGen = 0, writeSerial = 0;
    };
    std::optional<Miss> miss_;
    bool plainLocate(LocateOptions options) const;
    bool missedBefore(const std::vector<int>& cols, const std::vector<detail::Cell>& cells) const;
    bool landLocatedOrMiss(Place& before, LocateOptions options, const std::vector<int>& cols,
                           const std::vector<detail::Cell>& cells);

    std::vector<detail::Cell> editBuf_;
    // What the insert statement of insertSlot_ holds bound (bindInsert()).
    std::vector<detail::Cell> insertBound_;
    void bindInsert(detail::Stmt& s);
    // One byte per field rather than a bit: a post compares the whole mask
    // with the last one, which bytes do in one memcmp.
    std::vector<char> modified_;

    // Rows whose bookmark was taken, as they were read, to go back to
    // without reading them again: kept while nothing but this cursor wrote
    // the table and the connection has held the write lock since (no other
    // connection can have committed).
    struct KeptRow {
        qint64 rowid = 0;
        std::vector<detail::Cell> cells;
        quint64 writeGen = 0, tableGen = 0, writeSerial = 0;
    };
    std::vector<KeptRow> keptRows_;
    void keepRow();
    bool keptRowValid(const KeptRow& k) const;
    void restampKeptRows(const std::vector<char>& wasValid);
};

}  // namespace wd::db
