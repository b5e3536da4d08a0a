// What tables and query results have in common: a current record, moving
// through the records, and the fields of the current record.
//
// Moving follows the platform's rules:
//  - first() stands on the first record and sets bof(); eof() only when
//    there is none.
//  - next() on the last record sets eof() and stays on it; prior() on the
//    first sets bof() and stays on it. last() sets eof().
//  - An empty set has eof() and bof() both set.
//  - Moving, or any positioning, posts a pending edit first (when a field
//    was changed; else the edit is cancelled).
//
// Field values read from NULL give "", 0, false and 0.0.
#pragma once

#include "platform/core/datetime.h"
#include "platform/db/DbError.h"
#include "platform/db/TableDef.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace wd::db {

class Dataset;

namespace detail {
struct Cell;
struct CellView;
struct FieldLookup;
}  // namespace detail

enum class DatasetState {
    Inactive,  // closed
    Browse,
    Edit,      // after edit(): the current record is being changed
    Insert,    // after append() or insert(): a new record is being made
};

// Options of locate().
enum LocateOption {
    CaseInsensitive = 1,  // texts compare without regard to (ASCII) case
    PartialKey = 2,       // a text value matches the start of the field
};
using LocateOptions = int;

// A position to come back to: a table's row, a query result's record.
struct Bookmark {
    qint64 value = 0;
    bool valid = false;
};

// A field's value as stored, read as a number (Table::readNumbers): a
// reader of most of a wide row takes them all in one pass. Other is a text
// or a blob, which only the field's own reads turn into a number; Unread a
// field the table's read fields leave out of the row, its value not known.
struct StoredNumber {
    enum Kind : char { Null, Integer, Real, Other, Unread };
    Kind kind = Null;
    qint64 i = 0;
    double d = 0;
};

// What the table layer has read since the process started, by table (its
// SQLite name, whatever folder it lies in): the rows each cursor handed
// back and the rows of each query result that reads the table, the
// statements that read it, and the steps SQLite took inside them. A query
// counts against every table it reads (a join's rows and steps against
// each of its tables, its full scans against those it reads whole).
// Counted always, an increment a row or a statement, so that a test of a
// run can tell one that reads each row once from one that reads rows again
// and again, or asks for each employee a question SQLite answers by
// reading a whole table, whatever comes back.
struct RowReads {
    quint64 walked = 0;    // rows a walk stood on (a filter's candidates too)
    quint64 fetched = 0;   // rows read by their key: read afresh, a bookmark's, a lookup's
    quint64 widened = 0;   // of those, rows read again whole for a field the read fields left out
    quint64 returned = 0;  // rows of query results
    quint64 walks = 0;     // walks a cursor started, each a seek of an index
    quint64 searches = 0;  // of a cursor's statements, those of a key search or a locate
    quint64 statements = 0;     // statements run: a cursor's walks, fetches and searches, queries
    quint64 fullScanSteps = 0;  // rows SQLite stepped through reading a table or an index whole
    quint64 sortSteps = 0;      // sorts SQLite made for an ORDER BY or GROUP BY no index gave
    quint64 autoIndexSteps = 0; // rows SQLite put into an index of its own for lack of one
    quint64 steps = 0;          // every step of SQLite's programs, whatever they read
    quint64 rows() const { return walked + fetched + returned; }
    RowReads operator-(const RowReads& o) const
    {
        return {walked - o.walked,           fetched - o.fetched,
                widened - o.widened,         returned - o.returned,
                walks - o.walks,             searches - o.searches,
                statements - o.statements,   fullScanSteps - o.fullScanSteps,
                sortSteps - o.sortSteps,     autoIndexSteps - o.autoIndexSteps,
                steps - o.steps};
    }
    bool operator==(const RowReads&) const = default;
};
// The counts as they stand, statements still running included: every
// cursor lets go of its walk first (as when the program waits), so that a
// walk's steps so far are counted now.
QHash<QString, RowReads> rowReads();

namespace detail {
// The counts of one table, kept for the life of the process so that
// cursors and statements hold them by address.
struct ReadCounter {
    std::atomic<quint64> walked{0}, fetched{0}, widened{0}, returned{0}, walks{0}, searches{0};
    std::atomic<quint64> statements{0}, fullScanSteps{0}, sortSteps{0}, autoIndexSteps{0}, steps{0};
    static void add(std::atomic<quint64>& n, quint64 by = 1) { n.fetch_add(by, std::memory_order_relaxed); }
};
}  // namespace detail

// A field of a dataset's current record. A light handle: it stays valid as
// the dataset moves, and reads whatever record is current.
class Field {
public:
    Field() = default;

    bool isValid() const { return ds_ != nullptr; }
    const FieldDef& def() const;
    QString name() const { return def().name; }
    FieldType type() const { return def().type; }
    int size() const { return def().size; }
    int index() const { return col_; }  // position in the record, from 0

    bool isNull() const;
    // Dates as text are "YYYY/MM/DD" (date-times add " HH:MM:SS" unless at
    // midnight), Booleans "True"/"False", floats in the general format.
    QString asString() const;
    int asInteger() const;       // floats round to the nearest (ties to even)
    qint64 asLargeInt() const;
    double asFloat() const;      // dates give their day count
    double asCurrency() const;
    bool asBoolean() const;
    TDateTime asDateTime() const;
    QByteArray asBytes() const;
    QVariant value() const;      // typed: QString, int, double, bool, QDate, QTime, QDateTime, QByteArray; null for NULL
    // The same reads, telling from the one look at the cell whether it is
    // NULL (a reader that keeps what it read asks both of every field).
    int asInteger(bool& null) const;
    qint64 asLargeInt(bool& null) const;
    double asFloat(bool& null) const;
    double asCurrency(bool& null) const { return asFloat(null); }
    bool asBoolean(bool& null) const;

    // Writing needs edit() or append()/insert(); else DbError(NotEditing).
    // A String keeps what fits in its size in CP932 bytes, cut on a
    // character boundary; an empty text is stored as NULL.
    void setAsString(const QString& v) const;
    void setAsInteger(qint64 v) const;
    void setAsFloat(double v) const;
    void setAsCurrency(double v) const { setAsFloat(v); }
    void setAsBoolean(bool v) const;
    void setAsDateTime(TDateTime v) const;  // a Date field keeps the day, a Time field the time
    void setAsBytes(const QByteArray& v) const;
    void setValue(const QVariant& v) const;
    void clear() const;

private:
    friend class Dataset;
    Field(Dataset* ds, int col) : ds_(ds), col_(col) {}
    [[noreturn]] static void throwNoField();
    detail::CellView current() const;
    Dataset* ds_ = nullptr;
    int col_ = -1;
};

class Dataset {
public:
    virtual ~Dataset();
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    bool isOpen() const { return state_ != DatasetState::Inactive; }
    DatasetState state() const { return state_; }
    virtual void close() = 0;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual void prior() = 0;
    virtual void last() = 0;
    // Moves n records forward (back when negative); the number moved.
    int moveBy(int n);
    bool eof();
    bool bof();
    virtual bool isEmpty() = 0;
    // Records of the set (within range and filter, for a table).
    virtual int recordCount() = 0;

    // Stands on the first record (in the current order) whose fields, named
    // "A;B", equal the values; false, not moving, when there is none.
    virtual bool locate(const QString& fields, const QVariantList& values, LocateOptions options = 0) = 0;
    // The value of resultField (several "X;Y" give a QVariantList) of the
    // first record whose keyFields equal keyValues; a null QVariant when
    // none. Does not move.
    virtual QVariant lookup(const QString& keyFields, const QVariantList& keyValues, const QString& resultFields) = 0;

    // An invalid bookmark on an empty set. gotoBookmark() on a record that
    // no longer exists raises DbError(RecordNotFound).
    virtual Bookmark bookmark() = 0;
    virtual void gotoBookmark(const Bookmark& b) = 0;
    virtual bool bookmarkValid(const Bookmark& b) = 0;

    int fieldCount() const;
    QStringList fieldNames() const;
    const FieldDef& fieldDef(int index) const
    {
        checkField(index);
        return fields_[size_t(index)];
    }
    // By name (case-insensitive) or position; an unknown name or position
    // raises DbError(FieldNotFound).
    Field field(const QString& name);
    Field field(int index)
    {
        checkField(index);
        return Field(this, index);
    }
    Field operator[](const QString& name) { return field(name); }
    // An invalid Field when the name is unknown.
    Field findField(const QString& name);
    int fieldIndex(const QString& name) const;  // -1 when unknown

protected:
    Dataset() = default;
    friend class Field;

    // The current record's value of a column (the edit buffer while
    // editing). Only valid while the dataset does not move.
    virtual detail::CellView cell(int col) = 0;
    virtual void setCell(int col, detail::Cell c) = 0;
    // The type by which a column is read: the field's type, or for a
    // computed query column the type of the value itself.
    virtual FieldType readType(int col, int storageType) const;
    virtual void ensurePositioned() {}

    // The lookup by name, when given, is one made for these fields and
    // shared by every dataset that has them.
    void setFields(std::vector<FieldDef> fields, std::shared_ptr<const detail::FieldLookup> names = nullptr);
    // Inline: every read and write of a field passes here.
    void checkOpen() const
    {
        if (state_ == DatasetState::Inactive)
            throwNotOpen();
    }
    void checkField(int col) const
    {
        if (state_ == DatasetState::Inactive || col < 0 || col >= int(fields_.size()))
            throwBadField(col);
    }
    void clearFields();

    DatasetState state_ = DatasetState::Inactive;
    bool eof_ = true;
    bool bof_ = true;

private:
    [[noreturn]] static void throwNotOpen();
    [[noreturn]] void throwBadField(int col) const;

    std::vector<FieldDef> fields_;
    std::shared_ptr<const detail::FieldLookup> byName_;
    // Names asked for, by where their text lies: a run asks for the same
    // few hundred names per row, and their hashing and comparing in the
    // shared lookup costs more than the reading.
    struct KnownName {
        const QChar* text = nullptr;
        qsizetype size = 0;
        int index = -1;
    };
    mutable std::array<KnownName, 64> knownNames_{};
};

inline const FieldDef& Field::def() const
{
    if (!ds_)
        throwNoField();
    return ds_->fieldDef(col_);
}

}  // namespace wd::db
