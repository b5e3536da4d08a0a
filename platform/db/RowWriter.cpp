#include "platform/db/RowWriter.h"

#include "platform/core/cp932.h"
#include "platform/db/Connection.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace wd::db {

using detail::Cell;

// The typed row being made, kept from row to row (a text's bytes serve the
// next text of its field), the fields that need a value, and the table's
// change counter, bumped per row so that cursors see each one.
struct RowWriter::Typed {
    std::vector<Cell> cells;
    std::vector<int> required;
    std::shared_ptr<quint64> tableGen;
};

RowWriter::RowWriter(const Database& db, const QString& table) : conn_(db.connection())
{
    def_ = conn_->definition(table);
    sqlName_ = conn_->sqlTableName(table);
    QStringList names, marks;
    for (size_t i = 0; i < def_.fields.size(); ++i) {
        names.append(detail::quoteId(def_.fields[i].name));
        marks.append(QStringLiteral("?%1").arg(i + 1));
    }
    insertHead_ = QStringLiteral("INSERT INTO %1(%2)").arg(detail::quoteId(sqlName_), names.join(QLatin1Char(','))).toUtf8();
    insertSql_ = insertHead_ + QStringLiteral(" VALUES(%1)").arg(marks.join(QLatin1Char(','))).toUtf8();
}

RowWriter::~RowWriter()
{
    stmt_.reset();
    if (rows_ > 0 && !conn_->isClosed()) {
        conn_->bumpTable(sqlName_);
        detail::bumpWriteGeneration();
    }
}

namespace {

// The insert ready for the next row however this one ends. Every row binds
// every parameter, so the bindings need no clearing between rows: the lease
// clears them when it ends.
struct ResetAfter {
    sqlite3_stmt* h;
    ~ResetAfter() { sqlite3_reset(h); }
};

// The typed row emptied however it ends: the next one starts with no value.
struct EmptyAfter {
    std::vector<Cell>& cells;
    ~EmptyAfter()
    {
        for (Cell& c : cells)
            c.type = SQLITE_NULL;
    }
};

// A text measured already, as fromString stores it (empty is NULL), into
// the cell's own bytes: a row's buffers serve the next row.
void textInto(Cell& c, const QString& v)
{
    if (v.isEmpty()) {
        c.type = SQLITE_NULL;
        return;
    }
    c.type = SQLITE_TEXT;
    const qsizetype n = v.size();
    const QChar* p = v.constData();
    qsizetype i = 0;
    while (i < n && p[i].unicode() < 0x80)
        ++i;
    if (i < n) {
        c.bytes = v.toUtf8();
        return;
    }
    c.bytes.resize(n);
    char* out = c.bytes.data();
    for (i = 0; i < n; ++i)
        out[i] = char(p[i].unicode());
}

}  // namespace

detail::Stmt& RowWriter::statement()
{
    if (!stmt_)
        stmt_ = std::make_unique<detail::Stmt>(conn_->prepare(insertSql_));
    return *stmt_;
}

void RowWriter::add(const QStringList& values)
{
    if (values.size() != int(def_.fields.size()))
        throw DbError(ErrorCode::General, QStringLiteral("%1: %2 個の値に対してフィールドは %3 個です。")
                                              .arg(sqlName_)
                                              .arg(values.size())
                                              .arg(def_.fields.size()));
    detail::Stmt& s = statement();
    const ResetAfter reset{s.get()};
    // The row's values are bound where they lie, kept until the bindings are
    // cleared after the step: SQLite copies none of them.
    values_.resize(def_.fields.size());
    for (int i = 0; i < values.size(); ++i) {
        const FieldDef& f = def_.fields[size_t(i)];
        // No character takes more than two bytes, so most texts need no measuring.
        if (f.type == FieldType::String && f.size > 0 && values[i].size() * 2 > f.size && cp932::byteLength(values[i]) > f.size)
            throw DbError(ErrorCode::InvalidValue,
                          QStringLiteral("'%1' はフィールド %2 (%3 バイト) に入りません。").arg(values[i], f.name).arg(f.size));
        if (f.type == FieldType::String || f.type == FieldType::Memo)
            textInto(values_[size_t(i)], values[i]);
        else
            values_[size_t(i)] = detail::fromString(f, values[i]);
        s.bindInPlace(i + 1, values_[size_t(i)]);
    }
    s.step();
    ++rows_;
}

RowWriter::Typed& RowWriter::makeTyped(int field)
{
    if (!typed_) {
        typed_ = std::make_unique<Typed>();
        typed_->cells.resize(def_.fields.size());
        for (size_t i = 0; i < def_.fields.size(); ++i)
            if (def_.fields[i].required && def_.fields[i].type != FieldType::AutoInc)
                typed_->required.push_back(int(i));
    }
    if (field >= int(def_.fields.size()))
        throw DbError(ErrorCode::FieldNotFound, QStringLiteral("%1: フィールド %2 がありません。").arg(sqlName_).arg(field));
    return *typed_;
}

// Every set passes here: the row made and the field known take one test.
inline RowWriter::Typed& RowWriter::typed(int field)
{
    if (typed_ && field < int(def_.fields.size())) [[likely]]
        return *typed_;
    return makeTyped(field);
}

// Numbers into number fields are set in the cell as they are; anything else
// (a range to check, a date, a text) is formed as the Field setter forms it.
void RowWriter::setInteger(int field, qint64 value)
{
    Typed& t = typed(field);
    if (field < 0)
        return;
    Cell& c = t.cells[size_t(field)];
    const FieldDef& f = def_.fields[size_t(field)];
    switch (f.type) {
    case FieldType::Integer:
    case FieldType::AutoInc:
        if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max()) {
            c.type = SQLITE_INTEGER;
            c.i = value;
            return;
        }
        break;
    case FieldType::Float:
    case FieldType::Currency:
        c.type = SQLITE_FLOAT;
        c.d = double(value);
        return;
    default: break;
    }
    c = detail::fromInteger(f, value);
}

void RowWriter::setFloat(int field, double value)
{
    Typed& t = typed(field);
    if (field < 0)
        return;
    Cell& c = t.cells[size_t(field)];
    const FieldDef& f = def_.fields[size_t(field)];
    if ((f.type == FieldType::Float || f.type == FieldType::Currency) && std::isfinite(value)) {
        c.type = SQLITE_FLOAT;
        c.d = value;
        return;
    }
    c = detail::fromFloat(f, value);
}

void RowWriter::setString(int field, const QString& value)
{
    Typed& t = typed(field);
    if (field >= 0)
        t.cells[size_t(field)] = detail::fromString(def_.fields[size_t(field)], value);
}

namespace {

// Rows a statement takes at most: within the oldest limit of SQLite's
// parameters (999), and few enough that a statement's rows stay in memory.
int batchRows(std::size_t fields)
{
    return std::max(1, std::min(64, 999 / std::max(1, int(fields))));
}

}  // namespace

// An insert of n rows, with the numbers its parameters hold: SQLite keeps
// a binding from one step to the next, so a value that a parameter holds
// already (the same employee, payment and year row after row) is not bound
// again.
struct RowWriter::Batch {
    detail::Stmt stmt;
    struct Bound {
        int type = -1;  // none known: bound at the next step
        quint64 bits = 0;
    };
    std::vector<Bound> bound;
};

RowWriter::Batch& RowWriter::batch(int rows)
{
    if (batches_.size() <= std::size_t(rows))
        batches_.resize(std::size_t(rows) + 1);
    std::unique_ptr<Batch>& b = batches_[std::size_t(rows)];
    if (!b) {
        // The single row's insert, its values repeated.
        QByteArray one("(");
        for (std::size_t i = 0; i < def_.fields.size(); ++i)
            one += i == 0 ? "?" : ",?";
        one += ')';
        QByteArray sql = insertHead_ + " VALUES";
        for (int r = 0; r < rows; ++r) {
            if (r > 0)
                sql += ',';
            sql += one;
        }
        auto made = std::make_unique<Batch>();
        made->stmt = conn_->prepare(sql);
        made->bound.resize(std::size_t(rows) * def_.fields.size());
        b = std::move(made);
    }
    return *b;
}

void RowWriter::holdRow()
{
    Typed& t = typed(0);
    const EmptyAfter empty{t.cells};
    for (const int i : t.required)
        detail::requireValue(def_.fields[size_t(i)], t.cells[size_t(i)].isNull());
    heldCells_.insert(heldCells_.end(), t.cells.begin(), t.cells.end());
    ++held_;
}

void RowWriter::flushRows()
{
    const std::size_t fields = def_.fields.size();
    const int most = batchRows(fields);
    int done = 0;
    struct DropAfter {
        RowWriter& w;
        ~DropAfter() { w.dropRows(); }
    } drop{*this};
    Typed& t = typed(0);
    if (!t.tableGen)
        t.tableGen = conn_->tableGeneration(sqlName_);
    while (done < held_) {
        const int rows = std::min(most, held_ - done);
        Batch& b = batch(rows);
        sqlite3_stmt* h = b.stmt.get();
        const ResetAfter reset{h};
        const Cell* c = heldCells_.data() + std::size_t(done) * fields;
        Batch::Bound* k = b.bound.data();
        const int n = rows * int(fields);
        for (int i = 0; i < n; ++i, ++c, ++k) {
            switch (c->type) {
            case SQLITE_INTEGER:
                if (k->type != SQLITE_INTEGER || k->bits != quint64(c->i)) {
                    sqlite3_bind_int64(h, i + 1, c->i);
                    *k = {SQLITE_INTEGER, quint64(c->i)};
                }
                break;
            case SQLITE_FLOAT: {
                // By its bits: 0 and -0 are two values to store.
                const quint64 bits = std::bit_cast<quint64>(c->d);
                if (k->type != SQLITE_FLOAT || k->bits != bits) {
                    sqlite3_bind_double(h, i + 1, c->d);
                    *k = {SQLITE_FLOAT, bits};
                }
                break;
            }
            case SQLITE_NULL:
                if (k->type != SQLITE_NULL) {
                    sqlite3_bind_null(h, i + 1);
                    *k = {SQLITE_NULL, 0};
                }
                break;
            default:
                // Texts are bound where they lie, the held cells outliving
                // the step, and bound again at every step.
                detail::bindCellInPlace(h, i + 1, *c);
                *k = {};
                break;
            }
        }
        b.stmt.step();
        done += rows;
        *t.tableGen += quint64(rows);
    }
}

void RowWriter::dropRows()
{
    heldCells_.clear();
    held_ = 0;
}

void RowWriter::addRow()
{
    Typed& t = typed(0);
    const EmptyAfter empty{t.cells};
    for (const int i : t.required)
        detail::requireValue(def_.fields[size_t(i)], t.cells[size_t(i)].isNull());
    detail::Stmt& s = statement();
    sqlite3_stmt* h = s.get();
    const ResetAfter reset{h};
    // Texts are bound where they lie: the cells keep them past the step.
    for (size_t i = 0; i < t.cells.size(); ++i) {
        const Cell& c = t.cells[i];
        const int n = int(i) + 1;
        switch (c.type) {
        case SQLITE_INTEGER: sqlite3_bind_int64(h, n, c.i); break;
        case SQLITE_FLOAT: sqlite3_bind_double(h, n, c.d); break;
        case SQLITE_NULL: sqlite3_bind_null(h, n); break;
        default: detail::bindCellInPlace(h, n, c); break;
        }
    }
    s.step();
    if (!t.tableGen)
        t.tableGen = conn_->tableGeneration(sqlName_);
    ++*t.tableGen;
}

}  // namespace wd::db
