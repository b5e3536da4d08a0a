#include "platform/db/Table.h"

#include "platform/core/paths.h"
#include "platform/db/Connection.h"
#include "platform/db/ReadCounts.h"
#include "platform/db/SqlValue.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace wd::db {

using namespace detail;

struct Table::Bind {
    QByteArray name;  // ":k0"
    Cell value;
};

// A forward (dir 1) or backward (dir -1) walk. A walk may have a second
// phase: rows whose first order field is NULL, which a seek bound on that
// field leaves out although they belong after it in the walk.
struct Table::Stream {
    ~Stream()
    {
        if (holder)
            conn->releaseSnapshot(holder);
    }
    Stmt stmt;
    int dir = 1;
    // False for the walk of a locate, over the located rows only: the next
    // move goes on in the table's order from the row it found.
    bool inOrder = true;
    QByteArray nullPhaseSql;
    std::vector<Bind> nullPhaseBinds;
    // A located row's walk outside a transaction, which keeps its snapshot
    // until the cursor or the connection goes on (see holdSnapshot()).
    Connection* conn = nullptr;
    CursorLink* holder = nullptr;
};

// Where the cursor stood before a trial walk. The walk it stood in is kept,
// still on its row, until the trial is decided: a failed trial goes back to
// it as it was.
struct Table::Place {
    std::unique_ptr<Stream> walk;
    bool live = false;
    bool onRow = false;
    bool unread = false;
    bool narrow = false;
    qint64 rowid = 0;
};

class Table::Link : public CursorLink {
public:
    explicit Link(Table* t) : t_(t) {}
    void park() override { t_->park(); }
    void connectionClosed() override { t_->connectionClosed(); }

private:
    Table* t_;
};

namespace {

// Every field of a statement's row of the whole table (its rowid first).
void readWholeRow(sqlite3_stmt* h, std::vector<Cell>& buf, size_t fields)
{
    buf.resize(fields);
    for (size_t i = 0; i < fields; ++i)
        readColumn(h, int(i) + 1, buf[i]);
}

QString notFoundIndex(const QString& name)
{
    return QStringLiteral("インデックスが存在しません。 %1").arg(name);
}

}  // namespace

// A field of the current row where it lies: the walk's row, under the
// fields posted over it, or the cursor's own cells. Every read of a field
// passes here.
inline CellView Table::rowCell(int col)
{
    if (narrow_ && !readPos_[size_t(col)] && !(live_ && overlaid_ && overlay_[size_t(col)]))
        widenFor(col);
    if (!live_ || (overlaid_ && overlay_[size_t(col)]))
        return view(buf_[size_t(col)]);
    return view(stream_->stmt.get(), narrow_ ? readPos_[size_t(col)] : col + 1);
}

// The current row read whole, for a field the read fields leave out. The
// walk stays where it is (a filter function may be reading a candidate);
// the cursor's next move goes on from the row by its key.
void Table::widen()
{
    Stmt s = readStmt(shape_->fetchSql, fetchSlot_);
    s.bind(1, Cell::integer(rowid_));
    if (s.step() != SQLITE_ROW)
        throw DbError(ErrorCode::RecordDeleted, QStringLiteral("レコードは他で削除されています。"));
    readWholeRow(s.get(), buf_, def_.fields.size());
    ReadCounter::add(reads_->fetched);
    ReadCounter::add(reads_->widened);
    live_ = false;
    overlaid_ = false;
    narrow_ = false;
}

// A field the read fields leave out, asked of the current row (col -1:
// every field): the row is read whole now, and the field with the others
// from the cursor's next statement on, which a walk starts at its next
// move. A batch whose list misses a field so pays one row read again, not
// one a row.
void Table::widenFor(int col)
{
    if (col < 0)
        widenAll_ = true;
    else if (!widened_.contains(def_.fields[size_t(col)].name))
        widened_.append(def_.fields[size_t(col)].name);
    widen();
}

// Called before a statement that reads rows is made.
void Table::takeWidenedFields()
{
    if (widened_.isEmpty() && !widenAll_)
        return;
    // A row read by the old list is read whole before its columns move.
    if (narrow_ && onRow_ && !unread_)
        widen();
    if (widenAll_)
        readNames_.clear();
    else
        readNames_ += QLatin1Char(';') + widened_.join(QLatin1Char(';'));
    widened_.clear();
    widenAll_ = false;
    applyReadFields();
    dropPlans();
}

void Table::setReadFields(const QString& fields)
{
    ensureDef();
    checkBrowseMode();
    fieldList(fields);  // every name must be the table's
    readNames_ = fields;
    widened_.clear();
    widenAll_ = false;
    applyReadFields();
    dropPlans();
}

// The read fields as columns of a walk's row, after the rowid: the listed
// ones and every index field, in table order. Names the table no longer has
// are left out.
void Table::applyReadFields()
{
    // A row read by the old list is read afresh when it is used.
    if (narrow_) {
        stream_.reset();
        live_ = false;
        overlaid_ = false;
        unread_ = onRow_;
        narrow_ = false;
    }
    readPos_.clear();
    readSelect_.clear();
    const QStringList names = readNames_.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.isEmpty())
        return;
    std::vector<char> want(def_.fields.size(), 0);
    for (const QString& n : names) {
        const int c = columnOf(n.trimmed());
        if (c >= 0)
            want[size_t(c)] = 1;
    }
    for (const IndexDef& ix : def_.indexes)
        for (const QString& n : ix.fields) {
            const int c = columnOf(n);
            if (c >= 0)
                want[size_t(c)] = 1;
        }
    for (const Term& t : order_)
        want[size_t(t.col)] = 1;
    readPos_.assign(def_.fields.size(), 0);
    readSelect_ = QStringLiteral("_rowid_");
    int pos = 0;
    for (size_t i = 0; i < want.size(); ++i)
        if (want[i]) {
            readPos_[i] = ++pos;
            readSelect_ += QLatin1String(", ") + shape_->quoted[i];
        }
}

QString Table::selectList() const
{
    return readSelect_.isEmpty() ? shape_->select : readSelect_;
}

int Table::selectedCount() const
{
    return readSelect_.isEmpty() ? int(def_.fields.size()) : int(std::count_if(readPos_.begin(), readPos_.end(), [](int p) { return p > 0; }));
}

// ---------------------------------------------------------------- opening

Table::Table() = default;

Table::Table(const Database& db, const QString& tableName)
{
    open(db, tableName);
}

Table::Table(const QString& tablePath)
{
    open(Database(), tablePath);
}

Table::~Table()
{
    try {
        close();
    } catch (...) {
    }
}

void Table::open(const Database& db, const QString& tableName)
{
    close();
    const QString name = tableName.trimmed();
    const int slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (slash >= 0) {
        // A table named by its file: the folder part names the database.
        QString folder = name.left(slash);
        if (folder.isEmpty())
            folder = QStringLiteral("/");
        openIn(Database(paths::resolve(folder)), name.mid(slash + 1));
    } else {
        if (!db.isOpen())
            throw DbError(ErrorCode::NotOpen, QStringLiteral("データベースが開かれていません。 %1").arg(tableName));
        openIn(db, name);
    }
}

void Table::openIn(const Database& db, const QString& tableName)
{
    conn_ = db.connection();
    std::shared_ptr<const TableShape> shape = conn_->shape(tableName);
    db_ = db;
    sqlName_ = shape->sqlName;
    tableGen_ = conn_->tableGeneration(sqlName_);
    link_ = std::make_unique<Link>(this);
    conn_->addCursor(link_.get());
    state_ = DatasetState::Browse;
    reads_ = shape->reads->read.front();
    readNames_.clear();
    widened_.clear();
    widenAll_ = false;
    narrow_ = false;
    applyShape(std::move(shape));
    defGen_ = schemaGeneration();
    orderBy({}, def_.primary());
    indexName_.clear();
    needFirst_ = true;
}

void Table::close()
{
    if (state_ == DatasetState::Inactive && !conn_)
        return;
    releaseStream();
    // The cursor's statements go before its connection may.
    dropPlans();
    fetchSlot_.reset();
    insertSlot_.reset();
    if (conn_ && link_)
        conn_->removeCursor(link_.get());
    link_.reset();
    conn_.reset();
    tableGen_.reset();
    db_ = Database();
    state_ = DatasetState::Inactive;
    clearFields();
    def_ = TableDef();
    shape_.reset();
    dropPlans();
    fieldLists_.clear();
    recentLists_.fill({});
    order_.clear();
    orderShape_.clear();
    hasRange_ = false;
    rangeStart_.clear();
    rangeEnd_.clear();
    rangeShape_.clear();
    filterSql_.clear();
    filterParams_.clear();
    filterFn_ = nullptr;
    clearPosition();
    editBuf_.clear();
    modified_.clear();
    keptRows_.clear();
    miss_.reset();
    needFirst_ = true;
}

void Table::applyShape(std::shared_ptr<const TableShape> shape)
{
    keptRows_.clear();
    miss_.reset();
    shape_ = std::move(shape);
    def_ = shape_->def;
    setFields(def_.fields, shape_->names);
    dropPlans();
    fieldLists_.clear();
    recentLists_.fill({});
    fetchSlot_ = std::make_shared<StmtSlot>();
    insertSlot_ = std::make_shared<StmtSlot>();
    insertSlot_->keepBindings = true;
    insertBound_.clear();
    applyReadFields();
}

void Table::ensureDef()
{
    checkOpen();
    if (conn_->isClosed())
        throw DbError(ErrorCode::NotOpen, QStringLiteral("データベースが閉じられています。"));
    if (defGen_ == schemaGeneration())
        return;
    std::shared_ptr<const TableShape> fresh = conn_->shape(sqlName_);
    defGen_ = schemaGeneration();
    bool same = fresh->def.fields.size() == def_.fields.size();
    for (size_t i = 0; same && i < fresh->def.fields.size(); ++i)
        same = fresh->def.fields[i].name == def_.fields[i].name && fresh->def.fields[i].type == def_.fields[i].type;
    const QStringList orderFields = indexFields();
    const QString ixName = indexName_;
    if (!same) {
        releaseStream();
        applyShape(std::move(fresh));
        if (onRow_ && !fetchRow(rowid_))
            needFirst_ = true;
        if (state_ != DatasetState::Browse) {
            editBuf_.assign(def_.fields.size(), Cell());
            modified_.assign(def_.fields.size(), 0);
        }
    } else {
        // The same fields: the datasets' lookup by name stays as it is.
        shape_ = std::move(fresh);
        def_ = shape_->def;
        dropPlans();
        fieldLists_.clear();
        recentLists_.fill({});
    }
    // The order stays what it was, on whatever index now carries it.
    const IndexDef* ix = nullptr;
    for (const IndexDef& i : def_.indexes)
        if (ixName.isEmpty() ? i.kind == IndexKind::Primary : i.name.compare(ixName, Qt::CaseInsensitive) == 0)
            ix = &i;
    bool fieldsKnown = true;
    for (const QString& f : orderFields)
        fieldsKnown = fieldsKnown && def_.fieldIndex(f) >= 0;
    if (fieldsKnown)
        orderBy(orderFields, ix && ix->fields.size() == orderFields.size() ? ix : nullptr);
}

void Table::orderBy(const QStringList& fields, const IndexDef* ix)
{
    order_.clear();
    orderShape_.clear();
    dropPlans();
    const QStringList list = ix ? ix->fields : fields;
    for (const QString& f : list) {
        const int col = def_.fieldIndex(f);
        if (col < 0)
            throw DbError(ErrorCode::FieldNotFound, QStringLiteral("フィールドが存在しません。 %1").arg(f));
        order_.push_back({col, ix && ix->kind == IndexKind::CaseInsensitive, ix && ix->descending});
        orderShape_ += QString::number(col) + (order_.back().nocase ? QLatin1Char('n') : QLatin1Char('c'))
                       + (order_.back().desc ? QLatin1Char('d') : QLatin1Char('a'));
    }
    if (!readNames_.isEmpty())
        applyReadFields();
}

QStringList Table::indexFields() const
{
    QStringList out;
    for (const Term& t : order_)
        out.append(def_.fields[size_t(t.col)].name);
    return out;
}

void Table::setIndexName(const QString& name)
{
    checkOpen();
    checkBrowseMode();
    ensureDef();
    const IndexDef* ix = nullptr;
    if (name.isEmpty()) {
        ix = def_.primary();
    } else {
        for (const IndexDef& i : def_.indexes)
            if (i.name.compare(name, Qt::CaseInsensitive) == 0)
                ix = &i;
        if (!ix)
            throw DbError(ErrorCode::General, notFoundIndex(name));
    }
    orderBy({}, ix);
    indexName_ = ix && !name.isEmpty() ? ix->name : QString();
    cancelRange();
}

void Table::setIndexFieldNames(const QString& fields)
{
    checkOpen();
    checkBrowseMode();
    ensureDef();
    const QStringList list = fields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const IndexDef* match = nullptr;
    for (const IndexDef& i : def_.indexes) {
        if (i.fields.size() != list.size())
            continue;
        bool same = true;
        for (int k = 0; k < list.size() && same; ++k)
            same = i.fields[k].trimmed().compare(list[k].trimmed(), Qt::CaseInsensitive) == 0;
        if (same && (!match || i.kind == IndexKind::Primary))
            match = &i;
    }
    QStringList trimmed;
    for (const QString& f : list)
        trimmed.append(f.trimmed());
    orderBy(trimmed, match);
    indexName_ = match && match->kind != IndexKind::Primary ? match->name : QString();
    cancelRange();
}

// ---------------------------------------------------------------- SQL

std::vector<Table::Term> Table::terms(bool withRowid) const
{
    std::vector<Term> ts = order_;
    if (withRowid)
        ts.push_back({-1, false, false});
    return ts;
}

QString Table::termExpr(const Term& t) const
{
    if (t.col < 0)
        return QStringLiteral("_rowid_");
    const QString& id = shape_->quoted[size_t(t.col)];
    return t.nocase ? id + QLatin1String(" COLLATE NOCASE") : id;
}

namespace {

// ":k0", ":s1"...: made once, as every seek binds a few.
QByteArray paramName(char kind, size_t n)
{
    static const auto names = [] {
        std::array<std::array<QByteArray, 32>, 3> all;
        const char kinds[3] = {'k', 's', 'e'};
        for (size_t k = 0; k < 3; ++k)
            for (size_t i = 0; i < all[k].size(); ++i)
                all[k][i] = QByteArray(":") + kinds[k] + QByteArray::number(qulonglong(i));
        return all;
    }();
    const size_t k = kind == 'k' ? 0 : kind == 's' ? 1 : 2;
    return n < names[k].size() ? names[k][n] : QByteArray(":") + kind + QByteArray::number(qulonglong(n));
}

QByteArray bindName(size_t n)
{
    return paramName('k', n);
}

}  // namespace

// Rows after (or before) a position in the walk's order, where NULL sorts
// first in an ascending field and last in a descending one.
QString Table::lex(const std::vector<Term>& ts, const std::vector<Cell>& vals, bool after, bool inclusive,
                   std::vector<Bind>& binds, bool text) const
{
    const size_t n = std::min(ts.size(), vals.size());
    if (n == 0)
        return !text ? QString() : inclusive ? QStringLiteral("1") : QStringLiteral("0");
    QString rest;
    for (size_t k = n; k-- > 0;) {
        const Term& t = ts[k];
        const Cell& v = vals[k];
        if (!text) {
            if (!v.isNull())
                binds.push_back({bindName(binds.size()), v});
            continue;
        }
        const QString x = termExpr(t);
        const bool greater = after != t.desc;  // the rows we want hold greater values
        QString beyond, equal;
        if (v.isNull()) {
            beyond = greater ? x + QLatin1String(" IS NOT NULL") : QStringLiteral("0");
            equal = x + QLatin1String(" IS NULL");
        } else {
            const QByteArray p = bindName(binds.size());
            binds.push_back({p, v});
            const QString ps = QString::fromLatin1(p);
            beyond = greater ? QStringLiteral("%1 > %2").arg(x, ps) : QStringLiteral("(%1 < %2 OR %1 IS NULL)").arg(x, ps);
            equal = QStringLiteral("%1 = %2").arg(x, ps);
        }
        QString here;
        if (k == n - 1)
            here = inclusive ? QStringLiteral("(%1 OR %2)").arg(beyond, equal) : beyond;
        else
            here = QStringLiteral("(%1 OR (%2 AND %3))").arg(beyond, equal, rest);
        rest = here;
    }
    return rest;
}

QString Table::baseWhere(std::vector<Bind>& binds, bool text) const
{
    QStringList parts;
    if (hasRange_) {
        const std::vector<Term>& ts = order_;
        if (!rangeStart_.empty()) {
            const QString low = lex(ts, rangeStart_, true, true, binds, text);
            if (text)
                parts.append(low);
            // A plain bound on the first field lets SQLite seek the index.
            const Term& t = ts.front();
            if (!rangeStart_.front().isNull() && !t.desc) {
                const QByteArray p = bindName(binds.size());
                binds.push_back({p, rangeStart_.front()});
                if (text)
                    parts.append(QStringLiteral("%1 >= %2").arg(termExpr(t), QString::fromLatin1(p)));
                if (!rangeEnd_.empty() && !rangeEnd_.front().isNull()) {
                    const QByteArray q = bindName(binds.size());
                    binds.push_back({q, rangeEnd_.front()});
                    if (text)
                        parts.append(QStringLiteral("%1 <= %2").arg(termExpr(t), QString::fromLatin1(q)));
                }
            }
        }
        if (!rangeEnd_.empty()) {
            const QString high = lex(ts, rangeEnd_, false, true, binds, text);
            if (text)
                parts.append(high);
        }
    }
    if (!filterSql_.isEmpty()) {
        if (text)
            parts.append(QLatin1Char('(') + filterSql_ + QLatin1Char(')'));
        for (const auto& p : filterParams_)
            binds.push_back({p.first, p.second});
    }
    return parts.join(QStringLiteral(" AND "));
}

// The conditions of the range and the filter, as a list to which a caller
// adds its own.
QStringList Table::baseConditions(std::vector<Bind>& binds, bool text) const
{
    const QString base = baseWhere(binds, text);
    return base.isEmpty() ? QStringList() : QStringList{base};
}

QString Table::orderClause(int dir) const
{
    QStringList parts;
    for (const Term& t : terms(true)) {
        const bool desc = (dir < 0) != t.desc;
        parts.append(desc ? termExpr(t) + QLatin1String(" DESC") : termExpr(t));
    }
    return QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

QString Table::selectSql(const QString& where, int dir, const QString& extraColumn) const
{
    QString sql = QStringLiteral("SELECT ") + selectList();
    if (!extraColumn.isEmpty())
        sql += QStringLiteral(", ") + extraColumn;
    sql += QStringLiteral(" FROM ") + shape_->table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (dir != 0)
        sql += orderClause(dir);
    return sql;
}

Stmt Table::readStmt(const QByteArray& sql, const std::shared_ptr<StmtSlot>& slot) const
{
    Stmt s = conn_->prepare(sql, slot);
    s.countFor(shape_->reads);
    return s;
}

Stmt Table::run(const QByteArray& sql, const std::vector<Bind>& binds) const
{
    Stmt s = readStmt(sql);
    for (const Bind& b : binds)
        s.bind(b.name.constData(), b.value);
    return s;
}

Stmt Table::run(const Plan& plan, const std::vector<Bind>& binds) const
{
    Stmt s = readStmt(plan.sql, plan.slot);
    for (const Bind& b : binds)
        s.bind(b.name.constData(), b.value);
    return s;
}

// The key of a statement shape among those of every cursor of the table.
QString Table::sharedKey(const QString& key) const
{
    QString k = orderShape_ + QLatin1Char('#') + key;
    if (!readSelect_.isEmpty())
        k += QLatin1String("#R") + readSelect_;
    if (!filterSql_.isEmpty())
        k += QLatin1Char('#') + filterSql_;
    return k;
}

const Table::Plan* Table::findPlan(const QString& key)
{
    for (const RecentPlan& r : recentPlans_)
        if (r.plan && r.key == key)
            return r.plan;
    const Plan* found = nullptr;
    if (const auto it = plans_.constFind(key); it != plans_.constEnd()) {
        found = &*it;
    } else {
        const auto text = shape_->texts.constFind(sharedKey(key));
        if (text == shape_->texts.constEnd())
            return nullptr;
        forgetRecentPlans();
        found = &*plans_.insert(key, Plan{text->first, text->second, std::make_shared<StmtSlot>()});
    }
    recentPlans_[recentPlanNext_++ % recentPlans_.size()] = {key, found};
    return found;
}

void Table::forgetRecentPlans()
{
    recentPlans_.fill({});
    for (LocateShape& l : recentLocates_)
        l.plan = nullptr;
}

void Table::dropPlans()
{
    forgetRecentPlans();
    plans_.clear();
    lastUpdate_ = Plan();
    lastUpdateMask_.clear();
    updatePlans_.clear();
}

const Table::Plan& Table::keepPlan(const QString& key, const QString& sql, const QString& nullPhaseSql)
{
    Plan plan{sql.toUtf8(), nullPhaseSql.toUtf8(), std::make_shared<StmtSlot>()};
    shape_->texts.insert(sharedKey(key), {plan.sql, plan.nullPhaseSql});
    forgetRecentPlans();
    return *plans_.insert(key, std::move(plan));
}

// Which of the values are NULL: part of a statement's shape, as a NULL is
// compared by IS NULL rather than by a parameter.
QString Table::nullMask(const std::vector<Cell>& vals) const
{
    QString m(qsizetype(vals.size()), QLatin1Char('v'));
    for (size_t k = 0; k < vals.size(); ++k)
        if (vals[k].isNull())
            m[qsizetype(k)] = QLatin1Char('n');
    return m;
}

bool Table::comparedNocase(int col, const Cell& v) const
{
    return shape_->numberInNocaseIndex[size_t(col)] && (v.type == SQLITE_INTEGER || v.type == SQLITE_FLOAT);
}

QChar Table::valueMark(int col, const Cell& v) const
{
    if (v.isNull())
        return QLatin1Char('n');
    return comparedNocase(col, v) ? QLatin1Char('c') : QLatin1Char('v');
}

// ---------------------------------------------------------------- position

void Table::clearPosition()
{
    onRow_ = false;
    live_ = false;
    overlaid_ = false;
    narrow_ = false;
    unread_ = false;
    rowid_ = 0;
    buf_.clear();
    eof_ = true;
    bof_ = true;
}

void Table::markFresh()
{
    posWriteGen_ = writeGeneration();
    posTableGen_ = *tableGen_;
    posWriteSerial_ = conn_->writeSerial();
}

ChangeStamp Table::changeStamp() const
{
    if (!conn_)
        throw DbError(ErrorCode::NotOpen, QStringLiteral("テーブルが開かれていません。"));
    ChangeStamp s;
    s.write = writeGeneration();
    s.table = *tableGen_;
    // data_version moves only with commits of other connections, which the
    // two counters above cannot see.
    s.file = conn_->dataVersion();
    return s;
}

bool Table::standsUnchanged() const
{
    return state_ == DatasetState::Browse && onRow_ && !unread_ && !needFirst_ && positionLocked();
}

bool Table::positionFresh() const
{
    return posWriteGen_ == writeGeneration() && posTableGen_ == *tableGen_;
}

// Whether nothing was written to the table since the counters were taken
// and the connection has held the write lock all the while, so that no
// other connection can have committed.
bool Table::unchangedUnderLock(quint64 writeGen, quint64 tableGen, quint64 writeSerial) const
{
    return writeGen == writeGeneration() && tableGen == *tableGen_ && writeSerial != 0
           && writeSerial == conn_->writeSerial();
}

bool Table::positionLocked() const
{
    return unchangedUnderLock(posWriteGen_, posTableGen_, posWriteSerial_);
}

// Whether the current row is the one a locate of a unique key would find:
// it holds the values, nothing was written since the cursor came to it,
// and the connection has held the write lock since, so that no other
// connection can have committed. A batch that walks a table and has each
// step located again by key, or locates one key for row after row, is
// spared the statement.
bool Table::standsOnKey(const std::vector<int>& cols, const std::vector<Cell>& values)
{
    return isUniqueKey(cols) && standsOnValues(cols, values);
}

bool Table::isUniqueKey(const std::vector<int>& cols) const
{
    bool unique = false;
    for (const std::vector<int>& key : shape_->uniqueKeys)
        unique = unique
                 || (key.size() == cols.size()
                     && std::all_of(key.begin(), key.end(), [&cols](int c) {
                            return std::find(cols.begin(), cols.end(), c) != cols.end();
                        }));
    return unique;
}

// standsOnKey() for fields known to be a unique key.
bool Table::standsOnValues(const std::vector<int>& cols, const std::vector<Cell>& values)
{
    if (!onRow_ || unread_ || needFirst_ || filterFn_ || !filterSql_.isEmpty() || hasRange_ || !positionLocked())
        return false;
    for (size_t k = 0; k < cols.size(); ++k) {
        const Cell& want = values[k];
        const CellView have = rowCell(cols[k]);
        if (want.isNull() || !sameValue(have, view(want)))
            return false;
    }
    return true;
}

void Table::releaseStream()
{
    if (stream_) {
        if (live_)
            materialize();
        stream_.reset();
    }
}

void Table::materialize()
{
    if (!live_ || !stream_)
        return;
    sqlite3_stmt* s = stream_->stmt.get();
    buf_.resize(def_.fields.size());
    for (size_t i = 0; i < buf_.size(); ++i)
        if (!overlaid_ || !overlay_[i]) {
            if (!narrow_)
                readColumn(s, int(i) + 1, buf_[i]);
            else if (readPos_[i])
                readColumn(s, readPos_[i], buf_[i]);
            else
                buf_[i] = Cell();
        }
    live_ = false;
    overlaid_ = false;
}


void Table::landOn(Stmt& s)
{
    rowid_ = sqlite3_column_int64(s.get(), 0);
    readWholeRow(s.get(), buf_, def_.fields.size());
    live_ = false;
    overlaid_ = false;
    narrow_ = false;
    unread_ = false;
    onRow_ = true;
    markFresh();
    Q_ASSERT(buf_.size() == def_.fields.size());
}

// The current row read, when the cursor stands on it without having read
// it; a row gone meanwhile leaves the cursor on no record.
void Table::readCurrent()
{
    if (!unread_)
        return;
    unread_ = false;
    if (!fetchRow(rowid_))
        clearPosition();
}

bool Table::fetchRow(qint64 rowid)
{
    Stmt s = readStmt(shape_->fetchSql, fetchSlot_);
    s.bind(1, Cell::integer(rowid));
    if (s.step() != SQLITE_ROW)
        return false;
    ReadCounter::add(reads_->fetched);
    if (stream_) {
        live_ = false;
        stream_.reset();
    }
    landOn(s);
    return true;
}

std::vector<Cell> Table::currentKey()
{
    std::vector<Cell> key;
    for (const Term& t : order_)
        key.push_back(toCell(rowCell(t.col)));
    return key;
}

// Starts a walk in direction dir: from the start (key == nullptr) or from a
// position (key and rowid), excluding or including it. Lands on the first
// record that passes the filters; false when there is none, leaving the
// current record as it was (copied out of any earlier walk).
bool Table::startStream(int dir, const std::vector<Cell>* key, qint64 rowid, bool inclusive)
{
    takeWidenedFields();
    letGoOfHeldRow();
    QString shapeKey = (dir > 0 ? QStringLiteral("S+") : QStringLiteral("S-")) + rangeShape_;
    if (key)
        shapeKey += (inclusive ? QStringLiteral("|i") : QStringLiteral("|x")) + nullMask(*key);
    const Plan* known = findPlan(shapeKey);
    const bool text = !known;
    std::vector<Bind> binds;
    QStringList where = baseConditions(binds, text);
    auto stream = std::make_unique<Stream>();
    stream->dir = dir;
    bool nullPhase = false;
    QString nullPhaseSql;
    if (key) {
        std::vector<Term> ts = terms(true);
        std::vector<Cell> vals = *key;
        vals.push_back(Cell::integer(rowid));
        const QString after = lex(ts, vals, dir > 0, inclusive, binds, text);
        if (text)
            where.append(after);
        // A bound SQLite can seek by: the leading fields that run in the
        // walk's direction with values, as one row value. When the first
        // field runs against the walk, its NULL rows come last in the walk
        // and are read in a second phase.
        if (!order_.empty() && !key->front().isNull()) {
            const Term& t0 = order_.front();
            const bool ascendingWalk = (dir > 0) != t0.desc;
            if (ascendingWalk) {
                QStringList lhs, rhs;
                for (size_t k = 0; k < order_.size() && k < key->size(); ++k) {
                    const Term& t = order_[k];
                    if (t.desc != t0.desc || t.nocase != t0.nocase || (*key)[k].isNull())
                        break;
                    const QByteArray p = paramName('s', k);
                    binds.push_back({p, (*key)[k]});
                    if (text) {
                        lhs.append(termExpr(t));
                        rhs.append(QString::fromLatin1(p));
                    }
                }
                if (text)
                    where.append(lhs.size() == 1 ? QStringLiteral("%1 >= %2").arg(lhs[0], rhs[0])
                                                 : QStringLiteral("(%1) >= (%2)").arg(lhs.join(QStringLiteral(", ")), rhs.join(QStringLiteral(", "))));
            } else {
                const QByteArray p = ":s0";
                binds.push_back({p, key->front()});
                std::vector<Bind> nullBinds;
                QStringList nullWhere = baseConditions(nullBinds, text);
                nullPhase = true;
                if (text) {
                    nullWhere.append(termExpr(t0) + QLatin1String(" IS NULL"));
                    nullPhaseSql = selectSql(nullWhere.join(QStringLiteral(" AND ")), dir);
                    where.append(QStringLiteral("%1 <= %2").arg(termExpr(t0), QString::fromLatin1(p)));
                }
                stream->nullPhaseBinds = std::move(nullBinds);
            }
        }
    }
    if (!known)
        known = &keepPlan(shapeKey, selectSql(where.join(QStringLiteral(" AND ")), dir), nullPhaseSql);
    if (nullPhase)
        stream->nullPhaseSql = known->nullPhaseSql;
    stream->stmt = run(*known, binds);
    ReadCounter::add(reads_->walks);

    Place before = leavePlace();
    stream_ = std::move(stream);
    if (streamStep()) {
        before.walk.reset();
        markFresh();
        scheduleIdlePark();
        return true;
    }
    returnTo(before);
    return false;
}

// A located row whose walk holds a snapshot is let go at this cursor's
// next seek without being copied: it is read again only if the seek fails
// and the cursor comes back to it.
void Table::letGoOfHeldRow()
{
    if (stream_ && stream_->holder && live_ && !overlaid_) {
        stream_.reset();
        live_ = false;
        unread_ = true;
    }
}

Table::Place Table::leavePlace()
{
    letGoOfHeldRow();
    if (overlaid_) {
        // A row posted over its walk's row: that walk does not go on, and
        // the row is read again only if the cursor comes back to it.
        stream_.reset();
        live_ = false;
        overlaid_ = false;
        unread_ = true;
    }
    Place place;
    place.walk = std::move(stream_);
    place.live = live_;
    place.onRow = onRow_;
    place.unread = unread_;
    place.narrow = narrow_;
    place.rowid = rowid_;
    live_ = false;
    return place;
}

// Drops the trial walk and stands where the cursor stood before it.
void Table::returnTo(Place& place)
{
    stream_ = std::move(place.walk);
    live_ = place.live && stream_;
    onRow_ = place.onRow;
    unread_ = place.unread;
    narrow_ = place.narrow;
    rowid_ = place.rowid;
}

// Steps the walk to its next record that passes the filter function,
// reading the NULL phase after the first. The cursor stands on each
// candidate while the filter function looks at it.
bool Table::streamStep()
{
    for (;;) {
        Q_ASSERT(stream_);
        if (stream_->stmt.step() == SQLITE_ROW) {
            ReadCounter::add(reads_->walked);
            live_ = true;
            narrow_ = !readSelect_.isEmpty();
            overlaid_ = false;
            onRow_ = true;
            unread_ = false;
            rowid_ = sqlite3_column_int64(stream_->stmt.get(), 0);
            if (!filterFn_ || filterFn_(*this))
                return true;
            continue;
        }
        if (stream_->nullPhaseSql.isEmpty())
            return false;
        const QByteArray sql = stream_->nullPhaseSql;
        const std::vector<Bind> binds = std::move(stream_->nullPhaseBinds);
        stream_->nullPhaseSql.clear();
        live_ = false;
        stream_->stmt = run(sql, binds);
        ReadCounter::add(reads_->walks);
    }
}

// Moves one record in direction dir; false (not moving) at the end.
bool Table::stepFrom(int dir)
{
    if (stream_ && live_ && stream_->dir == dir && stream_->inOrder && positionFresh()) {
        const qint64 here = rowid_;
        if (streamStep()) {
            markFresh();
            scheduleIdlePark();
            return true;
        }
        // The walk passed the end: the last record was its previous row,
        // read again only when it is asked for (a walk to the end seldom
        // looks back).
        live_ = false;
        stream_.reset();
        rowid_ = here;
        unread_ = true;
        return false;
    }
    // Something may have changed meanwhile: the cursor goes by its row as it
    // is now, or by the key it had when the row is gone.
    refetchIfStale();
    if (!onRow_)
        return false;
    const std::vector<Cell> key = currentKey();
    return startStream(dir, &key, rowid_, false);
}

// Reads the current row afresh when a write has happened since the cursor
// came to it.
void Table::refetchIfStale()
{
    if (unread_) {
        readCurrent();
        return;
    }
    if (positionFresh())
        return;
    if (live_)
        materialize();
    stream_.reset();
    fetchRow(rowid_);
}

void Table::ensurePositioned()
{
    if (needFirst_ && state_ != DatasetState::Inactive)
        first();
}

void Table::checkBrowseMode()
{
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) {
        if (modified())
            post();
        else
            cancel();
    }
}

void Table::first()
{
    toEnd(1);
}

void Table::last()
{
    toEnd(-1);
}

void Table::next()
{
    stepOne(1);
}

void Table::prior()
{
    stepOne(-1);
}

// A walk from the start (dir 1) or from the end (dir -1).
void Table::toEnd(int dir)
{
    ensureDef();
    checkBrowseMode();
    needFirst_ = false;
    live_ = false;
    stream_.reset();
    clearPosition();
    if (startStream(dir, nullptr, 0, false)) {
        bof_ = dir > 0;
        eof_ = dir < 0;
    }
}

// One record on (dir 1) or back (dir -1); passing the end sets Eof, or Bof.
void Table::stepOne(int dir)
{
    ensureDef();
    checkBrowseMode();
    ensurePositioned();
    bool& end = dir > 0 ? eof_ : bof_;
    if (!onRow_) {
        end = true;
        return;
    }
    if (stepFrom(dir)) {
        eof_ = false;
        bof_ = false;
    } else {
        end = true;
    }
}

bool Table::isEmpty()
{
    ensureDef();
    if (state_ == DatasetState::Insert)
        return false;
    if (filterFn_) {
        ensurePositioned();
        return !onRow_;
    }
    const QString shapeKey = QStringLiteral("E") + rangeShape_;
    const Plan* known = findPlan(shapeKey);
    std::vector<Bind> binds;
    const QString where = baseWhere(binds, !known);
    if (!known)
        known = &keepPlan(shapeKey, QStringLiteral("SELECT 1 FROM %1%2 LIMIT 1").arg(shape_->table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
    Stmt s = run(*known, binds);
    return s.step() != SQLITE_ROW;
}

int Table::recordCount()
{
    ensureDef();
    std::vector<Bind> binds;
    const QString where = baseWhere(binds, true);
    if (!filterFn_) {
        Stmt s = run(QStringLiteral("SELECT count(*) FROM %1%2").arg(shape_->table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where).toUtf8(), binds);
        s.step();
        return sqlite3_column_int(s.get(), 0);
    }
    // The filter function sees each record as the current one; the cursor
    // comes back to where it stood, with the row as it had it (a candidate
    // read whole for a field the read fields leave out fills the buffer).
    takeWidenedFields();
    if (live_)
        materialize();
    const bool hadRow = onRow_, wasNarrow = narrow_, wasUnread = unread_;
    const qint64 here = rowid_;
    std::vector<Cell> row = std::move(buf_);
    std::unique_ptr<Stream> saved = std::make_unique<Stream>();
    saved->stmt = run(selectSql(where, 0).toUtf8(), binds);
    ReadCounter::add(reads_->walks);
    std::swap(saved, stream_);
    const auto comeBack = [&] {
        stream_ = std::move(saved);
        live_ = false;
        onRow_ = hadRow;
        narrow_ = wasNarrow;
        unread_ = wasUnread;
        rowid_ = here;
        buf_ = std::move(row);
    };
    int n = 0;
    try {
        while (stream_->stmt.step() == SQLITE_ROW) {
            ReadCounter::add(reads_->walked);
            live_ = true;
            narrow_ = !readSelect_.isEmpty();
            onRow_ = true;
            rowid_ = sqlite3_column_int64(stream_->stmt.get(), 0);
            if (filterFn_(*this))
                ++n;
        }
    } catch (...) {
        comeBack();
        throw;
    }
    comeBack();
    return n;
}

// ---------------------------------------------------------------- seeks

Cell Table::keyCell(int col, const QVariant& v) const
{
    const FieldDef& f = def_.fields[size_t(col)];
    // The key of most seeks and locates: a number for a number field,
    // taken from the variant where it lies.
    if (v.typeId() == QMetaType::Int
        && (f.type == FieldType::Integer || f.type == FieldType::Smallint || f.type == FieldType::AutoInc))
        return fromInteger(f, *static_cast<const int*>(v.constData()));
    // Keys are compared as given: a text longer than the field is not cut
    // into a match.
    if ((f.type == FieldType::String || f.type == FieldType::Memo) && v.typeId() == QMetaType::QString)
        return Cell::text(v.toString());
    return fromVariant(f, v);
}

// A key for the leading fields of the current order.
std::vector<Cell> Table::seekKey(const QVariantList& values) const
{
    if (values.isEmpty() || values.size() > int(order_.size()))
        throw DbError(ErrorCode::General, QStringLiteral("キーの値の数が正しくありません。"));
    std::vector<Cell> key;
    for (int k = 0; k < values.size(); ++k)
        key.push_back(keyCell(order_[size_t(k)].col, values[k]));
    return key;
}

bool Table::findKey(const QVariantList& values)
{
    ensureDef();
    checkBrowseMode();
    takeWidenedFields();
    const std::vector<Cell> key = seekKey(values);

    // The walk starts at the first record not before the key; it is a
    // match when its leading fields equal the key.
    const QString shapeKey = QStringLiteral("K") + rangeShape_ + QLatin1Char('|') + nullMask(key);
    const Plan* known = findPlan(shapeKey);
    const bool text = !known;
    Place before = leavePlace();
    const bool oldBof = bof_, oldEof = eof_;
    // rowid below every row: inclusive start at the key itself.
    std::vector<Term> ts(order_.begin(), order_.begin() + values.size());
    std::vector<Bind> binds;
    QStringList where = baseConditions(binds, text);
    // Fields that all rise under one collation, with values, bound the walk
    // as one row value SQLite seeks by, so that a key is found without
    // passing the rows before it that share its first fields. (The
    // collation stands on the values: on the fields it would hide the
    // index.)
    bool rowValue = !ts.empty();
    for (size_t k = 0; k < ts.size() && rowValue; ++k)
        rowValue = !ts[k].desc && ts[k].col >= 0 && ts[k].nocase == ts[0].nocase && !key[k].isNull();
    if (rowValue) {
        QStringList lhs, rhs;
        for (size_t k = 0; k < ts.size(); ++k) {
            const QByteArray p = paramName('s', k);
            binds.push_back({p, key[k]});
            if (text) {
                lhs.append(shape_->quoted[size_t(ts[k].col)]);
                rhs.append(ts[k].nocase ? QString::fromLatin1(p) + QLatin1String(" COLLATE NOCASE")
                                        : QString::fromLatin1(p));
            }
        }
        if (text)
            where.append(lhs.size() == 1 ? QStringLiteral("%1 >= %2").arg(lhs[0], rhs[0])
                                         : QStringLiteral("(%1) >= (%2)").arg(lhs.join(QStringLiteral(", ")),
                                                                             rhs.join(QStringLiteral(", "))));
    } else {
        const QString from = lex(ts, key, true, true, binds, text);
        if (text)
            where.append(from);
    }
    QStringList eq;
    for (size_t k = 0; k < ts.size(); ++k) {
        const QString x = text ? termExpr(ts[k]) : QString();
        if (key[k].isNull()) {
            if (text)
                eq.append(x + QLatin1String(" IS NULL"));
        } else {
            const QByteArray p = paramName('e', k);
            binds.push_back({p, key[k]});
            if (text)
                eq.append(QStringLiteral("%1 = %2").arg(x, QString::fromLatin1(p)));
            if (k == 0 && !ts[0].desc && !rowValue) {
                const QByteArray q = ":f0";
                binds.push_back({q, key[0]});
                if (text)
                    where.append(QStringLiteral("%1 >= %2").arg(x, QString::fromLatin1(q)));
            }
        }
    }
    if (!known)
        known = &keepPlan(shapeKey, selectSql(where.join(QStringLiteral(" AND ")), 1,
                                              QLatin1Char('(') + eq.join(QStringLiteral(" AND ")) + QLatin1Char(')')));
    auto stream = std::make_unique<Stream>();
    stream->dir = 1;
    stream->stmt = run(*known, binds);
    ReadCounter::add(reads_->walks);
    ReadCounter::add(reads_->searches);
    stream_ = std::move(stream);
    needFirst_ = false;
    const int matchCol = selectedCount() + 1;
    if (streamStep() && sqlite3_column_int(stream_->stmt.get(), matchCol) != 0) {
        before.walk.reset();
        markFresh();
        bof_ = eof_ = false;
        scheduleIdlePark();
        return true;
    }
    returnTo(before);
    bof_ = oldBof;
    eof_ = oldEof;
    return false;
}

void Table::findNearest(const QVariantList& values)
{
    ensureDef();
    checkBrowseMode();
    const std::vector<Cell> key = seekKey(values);
    needFirst_ = false;
    ReadCounter::add(reads_->searches);
    // Below every rowid of the key: the walk starts at the key's first row.
    if (startStream(1, &key, std::numeric_limits<qint64>::min(), true)) {
        bof_ = eof_ = false;
        return;
    }
    last();
    eof_ = true;
}

void Table::setRange(const QVariantList& start, const QVariantList& end)
{
    ensureDef();
    checkBrowseMode();
    if (start.size() > int(order_.size()) || end.size() > int(order_.size()))
        throw DbError(ErrorCode::General, QStringLiteral("範囲の値の数が正しくありません。"));
    rangeStart_.clear();
    rangeEnd_.clear();
    for (int k = 0; k < start.size(); ++k)
        rangeStart_.push_back(keyCell(order_[size_t(k)].col, start[k]));
    for (int k = 0; k < end.size(); ++k)
        rangeEnd_.push_back(keyCell(order_[size_t(k)].col, end[k]));
    hasRange_ = true;
    rangeShape_ = QStringLiteral("R") + nullMask(rangeStart_) + QLatin1Char('/') + nullMask(rangeEnd_);
    first();
}

void Table::cancelRange()
{
    checkOpen();
    hasRange_ = false;
    rangeStart_.clear();
    rangeEnd_.clear();
    rangeShape_.clear();
    releaseStream();
    needFirst_ = true;
}

void Table::setFilter(const QString& condition, const QVariantMap& params)
{
    ensureDef();
    checkBrowseMode();
    filterSql_ = condition.trimmed();
    filterParams_.clear();
    dropPlans();
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        filterParams_.push_back({":" + it.key().toUtf8(), paramCell(it.value())});
    releaseStream();
    needFirst_ = true;
}

void Table::setFilterFunction(std::function<bool(Table&)> accept)
{
    ensureDef();
    checkBrowseMode();
    filterFn_ = std::move(accept);
    releaseStream();
    needFirst_ = true;
}

// A field's column by its name, through the shape's table of names: a list
// of a wide table's fields is looked up name by name.
int Table::columnOf(const QString& name) const
{
    return shape_ && shape_->names ? shape_->names->find(name) : def_.fieldIndex(name);
}

std::vector<int> Table::fieldList(const QString& names) const
{
    std::vector<int> cols;
    for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int c = columnOf(n.trimmed());
        if (c < 0)
            throw DbError(ErrorCode::FieldNotFound, QStringLiteral("フィールドが存在しません。 %1").arg(n.trimmed()));
        cols.push_back(c);
    }
    return cols;
}

// The columns of a list of field names, as found the first time.
const std::vector<int>& Table::fieldListOf(const QString& names)
{
    const bool literal = !names.data_ptr().isMutable() && !names.isEmpty();
    if (literal)
        for (const RecentList& r : recentLists_)
            if (r.cols && r.text == names.constData() && r.size == names.size())
                return *r.cols;
    const std::vector<int>* cols = nullptr;
    if (const auto it = fieldLists_.constFind(names); it != fieldLists_.constEnd()) {
        cols = &*it;
    } else {
        recentLists_.fill({});
        cols = &*fieldLists_.insert(names, fieldList(names));
    }
    if (literal)
        recentLists_[recentListNext_++ % recentLists_.size()] = {names.constData(), names.size(), cols};
    return *cols;
}

std::vector<Cell> Table::locateValues(const std::vector<int>& cols, const QVariantList& values) const
{
    if (cols.empty() || int(cols.size()) != values.size())
        throw DbError(ErrorCode::General, QStringLiteral("検索するフィールドと値の数が一致しません。"));
    std::vector<Cell> cells;
    cells.reserve(cols.size());
    for (size_t k = 0; k < cols.size(); ++k)
        cells.push_back(keyCell(cols[k], values[int(k)]));
    return cells;
}

QString Table::locateCondition(const std::vector<int>& cols, const std::vector<Cell>& values, LocateOptions options,
                               std::vector<Bind>& binds, bool text) const
{
    QStringList parts;
    for (size_t k = 0; k < cols.size(); ++k) {
        const FieldDef& f = def_.fields[size_t(cols[k])];
        const Cell& v = values[k];
        const QString x = text ? shape_->quoted[size_t(cols[k])] : QString();
        if (v.isNull()) {
            if (text)
                parts.append(x + QLatin1String(" IS NULL"));
            continue;
        }
        static const QByteArray kNames[] = {QByteArrayLiteral(":l0"), QByteArrayLiteral(":l1"), QByteArrayLiteral(":l2"),
                                            QByteArrayLiteral(":l3"), QByteArrayLiteral(":l4"), QByteArrayLiteral(":l5")};
        const QByteArray p = k < std::size(kNames) ? kNames[k] : ":l" + QByteArray::number(qulonglong(k));
        binds.push_back({p, v});
        if (!text)
            continue;
        const QString ps = QString::fromLatin1(p);
        if (comparedNocase(cols[k], v)) {
            parts.append(QStringLiteral("%1 COLLATE NOCASE = %2").arg(x, ps));
            continue;
        }
        const bool isText = f.type == FieldType::String || f.type == FieldType::Memo;
        const QString collate = isText && (options & CaseInsensitive) ? QStringLiteral(" COLLATE NOCASE") : QString();
        if (isText && (options & PartialKey))
            parts.append(QStringLiteral("substr(%1, 1, length(%2)) = %2%3").arg(x, ps, collate));
        else
            parts.append(QStringLiteral("%1 = %2%3").arg(x, ps, collate));
    }
    return parts.join(QStringLiteral(" AND "));
}

// The shape of a locate made before with these fields, options and NULL
// values, its values in locateCells_; nullptr when there is none.
Table::LocateShape* Table::knownLocate(const QString& fields, const QVariantList& values, LocateOptions options)
{
    if (hasRange_ || !filterSql_.isEmpty())
        return nullptr;
    bool read = false;
    std::array<char, kLocateValues> marks{};
    for (LocateShape& l : recentLocates_) {
        if (!l.plan || l.options != options || l.count != size_t(values.size())
            || !((l.fields.constData() == fields.constData() && l.fields.size() == fields.size()) || l.fields == fields))
            continue;
        if (!read) {
            // The same text names the same fields, whichever shape has it.
            locateCells_.resize(l.count);
            for (size_t k = 0; k < l.count; ++k) {
                locateCells_[k] = keyCell(l.cols[k], values[qsizetype(k)]);
                marks[k] = valueMark(l.cols[k], locateCells_[k]).toLatin1();
            }
            read = true;
        }
        if (std::equal(marks.begin(), marks.begin() + qsizetype(l.count), l.marks.begin()))
            return &l;
    }
    return nullptr;
}

void Table::keepLocate(const QString& fields, LocateOptions options, const std::vector<int>& cols, const Plan* plan)
{
    if (hasRange_ || !filterSql_.isEmpty() || cols.size() > kLocateValues || !stream_)
        return;
    LocateShape& l = recentLocates_[recentLocateNext_++ % recentLocates_.size()];
    l.fields = fields;
    l.options = options;
    l.count = cols.size();
    l.cols = cols;
    l.unique = isUniqueKey(cols);
    l.plan = plan;
    for (size_t k = 0; k < cols.size(); ++k) {
        l.marks[k] = valueMark(cols[k], locateCells_[k]).toLatin1();
        const QByteArray p = ":l" + QByteArray::number(qulonglong(k));
        l.params[k] = locateCells_[k].isNull() ? 0 : sqlite3_bind_parameter_index(stream_->stmt.get(), p.constData());
    }
}

// Stands on the first row of the located walk just started; false, back
// where the cursor stood, when it has none.
bool Table::landLocated(Place& before)
{
    if (streamStep()) {
        // Without the write lock the walk holds its snapshot: another
        // connection's commit must be seen by the next statement, before
        // which the row is copied out, or let go when it is this cursor's
        // own next seek.
        if (conn_->writeSerial() == 0) {
            stream_->conn = conn_.get();
            stream_->holder = link_.get();
            conn_->holdSnapshot(link_.get());
        }
        scheduleIdlePark();
        before.walk.reset();
        markFresh();
        needFirst_ = false;
        bof_ = eof_ = false;
        return true;
    }
    returnTo(before);
    return false;
}

bool Table::plainLocate(LocateOptions options) const
{
    return options == 0 && !filterFn_ && filterSql_.isEmpty() && !hasRange_;
}

bool Table::missedBefore(const std::vector<int>& cols, const std::vector<Cell>& cells) const
{
    if (!miss_ || miss_->cols != cols || !unchangedUnderLock(miss_->writeGen, miss_->tableGen, miss_->writeSerial))
        return false;
    for (size_t k = 0; k < cells.size(); ++k)
        if (cells[k].isNull() != miss_->cells[k].isNull() || !sameValue(view(cells[k]), view(miss_->cells[k])))
            return false;
    return true;
}

bool Table::landLocatedOrMiss(Place& before, LocateOptions options, const std::vector<int>& cols,
                              const std::vector<Cell>& cells)
{
    const bool plain = plainLocate(options);
    if (landLocated(before))
        return true;
    if (plain)
        miss_ = Miss{cols, cells, writeGeneration(), *tableGen_, conn_->writeSerial()};
    return false;
}

bool Table::locate(const QString& fields, const QVariantList& values, LocateOptions options)
{
    ensureDef();
    checkBrowseMode();
    takeWidenedFields();
    if (LocateShape* known = knownLocate(fields, values, options)) {
        if (options == 0 && known->unique && standsOnValues(known->cols, locateCells_)) {
            needFirst_ = false;
            bof_ = eof_ = false;
            return true;
        }
        // A failed locate leaves the cursor where it stood.
        if (plainLocate(options) && missedBefore(known->cols, locateCells_))
            return false;
        const Plan& plan = *known->plan;
        Place before = leavePlace();
        stream_ = std::make_unique<Stream>();
        stream_->dir = 1;
        stream_->inOrder = false;
        stream_->stmt = readStmt(plan.sql, plan.slot);
        for (size_t k = 0; k < known->count; ++k)
            if (known->params[k] > 0)
                stream_->stmt.bind(known->params[k], locateCells_[k]);
        ReadCounter::add(reads_->walks);
        ReadCounter::add(reads_->searches);
        return landLocatedOrMiss(before, options, known->cols, locateCells_);
    }
    const std::vector<int> cols = fieldListOf(fields);
    const std::vector<Cell> cells = locateValues(cols, values);
    if (options == 0 && standsOnKey(cols, cells)) {
        needFirst_ = false;
        bof_ = eof_ = false;
        return true;
    }
    if (plainLocate(options) && missedBefore(cols, cells))
        return false;
    // Made in one piece: a batch locates by one shape thousands of times.
    QString shapeKey;
    shapeKey.reserve(8 + rangeShape_.size() + qsizetype(cells.size()) + fields.size());
    shapeKey += QLatin1Char('L');
    shapeKey += QString::number(options);
    shapeKey += rangeShape_;
    shapeKey += QLatin1Char('|');
    for (size_t k = 0; k < cells.size(); ++k)
        shapeKey += valueMark(cols[k], cells[k]);
    shapeKey += QLatin1Char('|');
    shapeKey += fields;
    const Plan* known = findPlan(shapeKey);
    const bool text = !known;
    std::vector<Bind> binds;
    QStringList where = baseConditions(binds, text);
    const QString cond = locateCondition(cols, cells, options, binds, text);
    if (!known) {
        where.append(cond);
        known = &keepPlan(shapeKey, selectSql(where.join(QStringLiteral(" AND ")), 1));
    }
    // The located record comes from a walk of its own, read where it stands
    // until the cursor moves: the next move continues in the table's order,
    // not in the located subset.
    Place before = leavePlace();
    stream_ = std::make_unique<Stream>();
    stream_->dir = 1;
    stream_->inOrder = false;
    stream_->stmt = run(*known, binds);
    ReadCounter::add(reads_->walks);
    ReadCounter::add(reads_->searches);
    locateCells_ = cells;
    keepLocate(fields, options, cols, known);
    return landLocatedOrMiss(before, options, cols, cells);
}

QVariant Table::lookup(const QString& keyFields, const QVariantList& keyValues, const QString& resultFields)
{
    ensureDef();
    const std::vector<int> results = fieldListOf(resultFields);
    const std::vector<int> cols = fieldListOf(keyFields);
    const std::vector<Cell> cells = locateValues(cols, keyValues);
    if (filterFn_) {
        // The filter function needs the cursor: look through a locate and
        // come back.
        const Bookmark here = bookmark();
        const bool wasEof = eof_, wasBof = bof_;
        QVariant out;
        if (locate(keyFields, keyValues)) {
            QVariantList list;
            for (int c : results)
                list.append(field(c).value());
            out = results.size() == 1 ? list.front() : QVariant(list);
        }
        if (here.valid)
            gotoBookmark(here);
        eof_ = wasEof;
        bof_ = wasBof;
        return out;
    }
    QString marks;
    for (size_t k = 0; k < cells.size(); ++k)
        marks += valueMark(cols[k], cells[k]);
    const QString shapeKey = QStringLiteral("U") + rangeShape_ + QLatin1Char('|') + marks + QLatin1Char('|') + keyFields;
    const Plan* known = findPlan(shapeKey);
    const bool text = !known;
    std::vector<Bind> binds;
    QStringList where = baseConditions(binds, text);
    const QString cond = locateCondition(cols, cells, 0, binds, text);
    if (!known) {
        where.append(cond);
        // Whole rows, whatever the read fields: the result fields are read
        // by their place in the row.
        known = &keepPlan(shapeKey, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(shape_->select, shape_->table,
                                                                                     where.join(QStringLiteral(" AND ")))
                                        + orderClause(1) + QStringLiteral(" LIMIT 1"));
    }
    Stmt s = run(*known, binds);
    ReadCounter::add(reads_->searches);
    if (s.step() != SQLITE_ROW)
        return QVariant();
    ReadCounter::add(reads_->fetched);
    QVariantList list;
    for (int c : results)
        list.append(readVariant(def_.fields[size_t(c)].type, view(s.get(), c + 1)));
    return results.size() == 1 ? list.front() : QVariant(list);
}

// ---------------------------------------------------------------- bookmarks

Bookmark Table::bookmark()
{
    ensureDef();
    ensurePositioned();
    readCurrent();
    Bookmark b;
    if (onRow_) {
        b.value = rowid_;
        b.valid = true;
        keepRow();
    }
    return b;
}

namespace {
// A walk that marks its rows to come back to keeps a few of them.
constexpr size_t kKeptRows = 8;
}  // namespace

// The current row kept for gotoBookmark, when the write lock is held (else
// another connection could change it unseen).
void Table::keepRow()
{
    if (state_ != DatasetState::Browse || !positionLocked() || narrow_)
        return;
    KeptRow k;
    k.rowid = rowid_;
    k.cells.resize(def_.fields.size());
    if (live_) {
        for (size_t i = 0; i < k.cells.size(); ++i)
            k.cells[i] = toCell(rowCell(int(i)));
    } else {
        k.cells = buf_;
    }
    k.writeGen = posWriteGen_;
    k.tableGen = posTableGen_;
    k.writeSerial = posWriteSerial_;
    for (KeptRow& old : keptRows_)
        if (old.rowid == k.rowid) {
            old = std::move(k);
            return;
        }
    if (keptRows_.size() >= kKeptRows)
        keptRows_.erase(keptRows_.begin());
    keptRows_.push_back(std::move(k));
}

bool Table::keptRowValid(const KeptRow& k) const
{
    return unchangedUnderLock(k.writeGen, k.tableGen, k.writeSerial);
}

// After this cursor's own write, the kept rows that were current still are
// (the written row is kept as written).
void Table::restampKeptRows(const std::vector<char>& wasValid)
{
    for (size_t i = 0; i < keptRows_.size(); ++i) {
        KeptRow& k = keptRows_[i];
        if (!wasValid[i])
            continue;
        if (k.rowid == rowid_) {
            if (narrow_)
                k.cells.clear();  // not whole: read again on the way back
            else
                k.cells = buf_;
        }
        k.writeGen = posWriteGen_;
        k.tableGen = posTableGen_;
        k.writeSerial = posWriteSerial_;
    }
}

void Table::gotoBookmark(const Bookmark& b)
{
    ensureDef();
    checkBrowseMode();
    if (b.valid) {
        for (const KeptRow& k : keptRows_) {
            if (k.rowid != b.value || !keptRowValid(k) || k.cells.size() != def_.fields.size())
                continue;
            if (!(onRow_ && rowid_ == b.value && positionFresh())) {
                if (live_)
                    materialize();
                stream_.reset();
                live_ = false;
                narrow_ = false;
                unread_ = false;
                buf_ = k.cells;
                rowid_ = k.rowid;
                onRow_ = true;
                markFresh();
            }
            needFirst_ = false;
            bof_ = eof_ = false;
            return;
        }
    }
    if (!b.valid || !fetchRow(b.value))
        throw DbError(ErrorCode::RecordNotFound, QStringLiteral("レコードが見つかりません。"));
    needFirst_ = false;
    bof_ = eof_ = false;
}

bool Table::bookmarkValid(const Bookmark& b)
{
    ensureDef();
    if (!b.valid)
        return false;
    Stmt s = readStmt(shape_->existsSql);
    s.bind(1, Cell::integer(b.value));
    return s.step() == SQLITE_ROW;
}

// ---------------------------------------------------------------- reading

CellView Table::cell(int col)
{
    // An edit holds only the fields it changed; the others are the row's.
    if (state_ != DatasetState::Browse
        && (state_ == DatasetState::Insert || (state_ == DatasetState::Edit && modified_[size_t(col)])))
        return view(editBuf_[size_t(col)]);
    // A live row first: the filter function reads candidates this way
    // before the cursor has ever been positioned. A whole row of a walk
    // with nothing posted over it is read where it lies.
    if (live_) {
        if (!narrow_ && !overlaid_)
            return view(stream_->stmt.get(), col + 1);
        return rowCell(col);
    }
    ensurePositioned();
    readCurrent();
    if (!onRow_)
        return CellView();
    return rowCell(col);
}

void Table::readNumbers(std::vector<StoredNumber>& out, bool leaveUnread)
{
    ensureDef();
    const size_t n = def_.fields.size();
    out.resize(n);
    // A walk's row with nothing over it is read where it lies; any other
    // state goes field by field, as a read of each would.
    const bool inPlace = state_ == DatasetState::Browse && live_ && !overlaid_ && (!narrow_ || leaveUnread);
    if (!inPlace && !leaveUnread && narrow_ && state_ == DatasetState::Browse) {
        // Every field is wanted: the rest of the walk reads whole rows.
        readCurrent();
        if (narrow_ && onRow_)
            widenFor(-1);
    }
    sqlite3_stmt* s = inPlace ? stream_->stmt.get() : nullptr;
    const bool narrow = inPlace && narrow_;
    for (size_t c = 0; c < n; ++c) {
        StoredNumber& o = out[c];
        if (s) {
            const int at = narrow ? readPos_[c] : int(c) + 1;
            if (at == 0) {
                o.kind = StoredNumber::Unread;
                continue;
            }
            sqlite3_value* v = sqlite3_column_value(s, at);
            switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER: o.kind = StoredNumber::Integer; o.i = sqlite3_value_int64(v); break;
            case SQLITE_FLOAT: o.kind = StoredNumber::Real; o.d = sqlite3_value_double(v); break;
            case SQLITE_NULL: o.kind = StoredNumber::Null; break;
            default: o.kind = StoredNumber::Other; break;
            }
            continue;
        }
        const CellView v = cell(int(c));
        switch (v.type) {
        case SQLITE_INTEGER: o.kind = StoredNumber::Integer; o.i = v.i; break;
        case SQLITE_FLOAT: o.kind = StoredNumber::Real; o.d = v.d; break;
        case SQLITE_NULL: o.kind = StoredNumber::Null; break;
        default: o.kind = StoredNumber::Other; break;
        }
    }
}

// ---------------------------------------------------------------- editing

bool Table::modified() const
{
    return std::find(modified_.begin(), modified_.end(), 1) != modified_.end();
}

void Table::setCell(int col, Cell c)
{
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        throw DbError(ErrorCode::NotEditing, QStringLiteral("データセットが編集モードではありません。"));
    editBuf_[size_t(col)] = std::move(c);
    modified_[size_t(col)] = 1;
}

void Table::edit()
{
    ensureDef();
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        return;
    ensurePositioned();
    if (unread_) {
        unread_ = false;
        if (!fetchRow(rowid_))
            throw DbError(ErrorCode::RecordDeleted, QStringLiteral("レコードは他で削除されています。"));
    }
    if (!onRow_) {
        insert();
        return;
    }
    if (!positionFresh()) {
        if (live_)
            materialize();
        stream_.reset();
        if (!fetchRow(rowid_))
            throw DbError(ErrorCode::RecordDeleted, QStringLiteral("レコードは他で削除されています。"));
    }
    // The row is read where it stands (a walk's row is not copied); the
    // edit holds only what it changes. Cells an earlier edit left in the
    // buffer are never read: only those marked as changed are.
    if (editBuf_.size() != def_.fields.size())
        editBuf_.assign(def_.fields.size(), Cell());
    modified_.assign(def_.fields.size(), 0);
    state_ = DatasetState::Edit;
}

void Table::append()
{
    ensureDef();
    checkBrowseMode();
    ensurePositioned();
    editBuf_.assign(def_.fields.size(), Cell());
    modified_.assign(def_.fields.size(), 0);
    state_ = DatasetState::Insert;
}

void Table::insert()
{
    append();
}

void Table::cancel()
{
    checkOpen();
    if (state_ == DatasetState::Browse)
        return;
    state_ = DatasetState::Browse;
    editBuf_.clear();
    modified_.clear();
}

void Table::post()
{
    checkOpen();
    if (state_ == DatasetState::Browse)
        return;
    ensureDef();
    for (const int col : shape_->required)
        detail::requireValue(def_.fields[size_t(col)], cell(col).type == SQLITE_NULL);
    const bool editing = state_ == DatasetState::Edit;
    const QString& table = shape_->table;
    qint64 rowid = rowid_;
    std::vector<char> keptValid(keptRows_.size());
    for (size_t i = 0; i < keptRows_.size(); ++i)
        keptValid[i] = keptRowValid(keptRows_[i]);
    if (state_ == DatasetState::Edit) {
        const bool changed = modified();
        if (changed) {
            // The statement of this set of changed fields, by position. A
            // run of posts of one set (a batch rewriting its rows) takes the
            // last one without making and hashing its key.
            if (lastUpdate_.sql.isEmpty() || modified_ != lastUpdateMask_) {
                // A batch whose rows change different fields comes back to
                // the same few sets: they are found by the mask's bytes.
                const qsizetype width = qsizetype(modified_.size());
                auto it = updatePlans_.constFind(QByteArray::fromRawData(modified_.data(), width));
                if (it == updatePlans_.constEnd()) {
                    QString shapeKey(qsizetype(def_.fields.size()) + 1, QLatin1Char('P'));
                    for (size_t i = 0; i < def_.fields.size(); ++i)
                        shapeKey[qsizetype(i) + 1] = modified_[i] ? QLatin1Char('1') : QLatin1Char('0');
                    const Plan* known = findPlan(shapeKey);
                    if (!known) {
                        QStringList sets;
                        int n = 0;
                        for (size_t i = 0; i < def_.fields.size(); ++i)
                            if (modified_[i])
                                sets.append(QStringLiteral("%1 = ?%2").arg(shape_->quoted[i]).arg(++n));
                        known = &keepPlan(shapeKey, QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_ = ?%3")
                                                        .arg(table, sets.join(QStringLiteral(", ")))
                                                        .arg(n + 1));
                    }
                    if (updatePlans_.size() >= kUpdatePlans)
                        updatePlans_.clear();
                    it = updatePlans_.insert(QByteArray(modified_.data(), width), *known);
                }
                lastUpdate_ = *it;
                lastUpdateMask_ = modified_;
            }
            const Plan& known = lastUpdate_;
            // The edit's cells stay until the statement is given back.
            Stmt s = conn_->prepare(known.sql, known.slot);
            int n = 0;
            for (size_t i = 0; i < def_.fields.size(); ++i)
                if (modified_[i])
                    s.bindInPlace(++n, editBuf_[i]);
            s.bind(n + 1, Cell::integer(rowid_));
            s.step();
            if (sqlite3_changes(conn_->db()) == 0)
                throw DbError(ErrorCode::RecordDeleted, QStringLiteral("レコードは他で削除されています。"));
        }
    } else {
        std::vector<int> autoCols;
        for (size_t i = 0; i < def_.fields.size(); ++i)
            if (def_.fields[i].type == FieldType::AutoInc)
                autoCols.push_back(int(i));
        auto doInsert = [&] {
            Stmt s = conn_->prepare(shape_->insertSql, insertSlot_);
            bindInsert(s);
            s.step();
            rowid = sqlite3_last_insert_rowid(conn_->db());
        };
        if (autoCols.empty()) {
            doInsert();
        } else {
            // The table's counter and the insert move together.
            std::vector<Cell> before = editBuf_;
            try {
                WriteScope w(*conn_);
                Stmt c = conn_->prepare(QByteArray("SELECT autoinc FROM main.\"_wd_tables\" WHERE tbl = ?1"));
                c.bind(1, Cell::text(sqlName_));
                qint64 counter = c.step() == SQLITE_ROW ? sqlite3_column_int64(c.get(), 0) : 0;
                c.release();
                for (int col : autoCols) {
                    const QString name = def_.fields[size_t(col)].name;
                    if (editBuf_[size_t(col)].isNull()) {
                        // An indexed number may have been written outside the
                        // layer; its maximum is cheap to read.
                        bool indexed = false;
                        for (const IndexDef& ix : def_.indexes)
                            indexed = indexed || (!ix.fields.isEmpty() && ix.fields.front().compare(name, Qt::CaseInsensitive) == 0);
                        if (indexed) {
                            Stmt m = readStmt(QStringLiteral("SELECT max(%1) FROM %2").arg(shape_->quoted[size_t(col)], table).toUtf8());
                            m.step();
                            counter = std::max(counter, sqlite3_column_int64(m.get(), 0));
                        }
                        editBuf_[size_t(col)] = Cell::integer(++counter);
                    } else {
                        counter = std::max(counter, editBuf_[size_t(col)].i);
                    }
                }
                doInsert();
                conn_->raiseAutoInc(sqlName_, counter);
                w.commit();
            } catch (...) {
                editBuf_ = std::move(before);
                throw;
            }
        }
    }
    ++*tableGen_;
    // The posted values are the record now; the cursor stands on it.
    if (editing && live_ && conn_->writeSerial() != 0) {
        // The walk's row stays where the other fields are read, the posted
        // ones over it: its values are the statement's own copies, which no
        // write changes, and the write lock keeps other connections out
        // (without it the walk would hold its snapshot). The walk is not
        // stepped again: a move starts afresh from this row.
        const size_t n = def_.fields.size();
        if (!overlaid_)
            overlay_.assign(n, 0);
        buf_.resize(n);
        for (size_t i = 0; i < n; ++i)
            if (modified_[i]) {
                buf_[i] = std::move(editBuf_[i]);
                overlay_[i] = 1;
            }
        overlaid_ = true;
        stream_->inOrder = false;
        for (const KeptRow& k : keptRows_)
            if (k.rowid == rowid_) {
                materialize();  // kept as it now is, below
                stream_.reset();
                break;
            }
    } else if (editing) {
        materialize();
        live_ = false;
        stream_.reset();
        for (size_t i = 0; i < modified_.size(); ++i)
            if (modified_[i])
                buf_[i] = std::move(editBuf_[i]);
    } else {
        live_ = false;
        overlaid_ = false;
        narrow_ = false;
        stream_.reset();
        // The row's buffer serves the next append, which empties it.
        buf_.swap(editBuf_);
    }
    modified_.clear();
    rowid_ = rowid;
    onRow_ = true;
    unread_ = false;
    needFirst_ = false;
    state_ = DatasetState::Browse;
    bof_ = eof_ = false;
    markFresh();
    restampKeptRows(keptValid);
}

namespace {

// Equal as bound: the same type and the same bits (0.0 and -0.0 differ).
bool sameBound(const Cell& a, const Cell& b)
{
    if (a.type != b.type)
        return false;
    switch (a.type) {
    case SQLITE_INTEGER: return a.i == b.i;
    case SQLITE_FLOAT: return std::memcmp(&a.d, &b.d, sizeof a.d) == 0;
    case SQLITE_TEXT:
    case SQLITE_BLOB: return a.bytes == b.bytes;
    default: return true;
    }
}

}  // namespace

// The insert keeps its values bound from row to row (copies, so that they
// outlive the edit): a row binds only the fields whose value differs from
// the last row's, and rows of one run share most of theirs.
void Table::bindInsert(Stmt& s)
{
    const size_t n = editBuf_.size();
    const bool known = s.bindingsKept() && insertBound_.size() == n;
    if (!known)
        insertBound_.assign(n, Cell());
    for (size_t i = 0; i < n; ++i) {
        if (known && sameBound(insertBound_[i], editBuf_[i]))
            continue;
        s.bind(int(i) + 1, editBuf_[i]);
        insertBound_[i] = editBuf_[i];
    }
}

void Table::deleteRecord()
{
    ensureDef();
    if (state_ == DatasetState::Insert) {
        cancel();
        return;
    }
    if (state_ == DatasetState::Edit)
        cancel();
    ensurePositioned();
    if (!onRow_)
        throw DbError(ErrorCode::General, QStringLiteral("空のデータセットでは実行できません。"));
    refetchIfStale();
    if (!onRow_)
        return;  // gone already
    const std::vector<Cell> key = currentKey();
    const qint64 gone = rowid_;
    if (live_)
        materialize();
    stream_.reset();
    {
        Stmt s = conn_->prepare(shape_->deleteSql);
        s.bind(1, Cell::integer(gone));
        s.step();
    }
    ++*tableGen_;
    onRow_ = false;
    if (startStream(1, &key, gone, false)) {
        bof_ = eof_ = false;
        return;
    }
    if (startStream(-1, &key, gone, false)) {
        bof_ = false;
        eof_ = true;
        return;
    }
    clearPosition();
}

void Table::refresh()
{
    ensureDef();
    checkBrowseMode();
    readCurrent();
    if (needFirst_ || !onRow_) {
        first();
        return;
    }
    if (live_)
        materialize();
    stream_.reset();
    const std::vector<Cell> key = currentKey();
    const qint64 here = rowid_;
    if (fetchRow(here))
        return;
    if (startStream(1, &key, here, false))
        return;
    if (startStream(-1, &key, here, false)) {
        eof_ = true;
        return;
    }
    clearPosition();
}

void Table::emptyTable()
{
    ensureDef();
    cancel();
    releaseStream();
    Stmt s = conn_->prepare(QStringLiteral("DELETE FROM %1").arg(shape_->table));
    s.step();
    s.release();
    ++*tableGen_;
    bumpWriteGeneration();
    clearPosition();
    needFirst_ = true;
}

// ---------------------------------------------------------------- parking

void Table::park()
{
    try {
        if (live_)
            materialize();
        stream_.reset();
    } catch (...) {
        stream_.reset();
        live_ = false;
    }
}

void Table::connectionClosed()
{
    park();
    dropPlans();
    fetchSlot_.reset();
    insertSlot_.reset();
    link_.reset();
    state_ = DatasetState::Inactive;
    clearFields();
    clearPosition();
    editBuf_.clear();
    modified_.clear();
    keptRows_.clear();
}

}  // namespace wd::db
