#include "platform/db/ReadCounts.h"

#include "platform/db/Connection.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <map>
#include <memory>

namespace wd::db {

using namespace detail;

namespace {

QMutex g_readsLock;
// Never emptied: cursors and statements hold their counters by address.
std::map<QString, std::unique_ptr<ReadCounter>>& readCounters()
{
    static std::map<QString, std::unique_ptr<ReadCounter>> counters;
    return counters;
}

ReadCounter& counterLocked(const QString& table)
{
    std::unique_ptr<ReadCounter>& c = readCounters()[table];
    if (!c)
        c = std::make_unique<ReadCounter>();
    return *c;
}

std::map<std::pair<QStringList, QStringList>, std::unique_ptr<ReadTargets>>& targetSets()
{
    static std::map<std::pair<QStringList, QStringList>, std::unique_ptr<ReadTargets>> sets;
    return sets;
}

thread_local TablesRead* t_reading = nullptr;

quint64 load(const std::atomic<quint64>& n)
{
    return n.load(std::memory_order_relaxed);
}

// A statement of the counting's own: neither counted nor noted.
class Raw {
public:
    Raw(sqlite3* db, const QByteArray& sql)
    {
        TablesRead* const reading = std::exchange(t_reading, nullptr);
        const int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s_, nullptr);
        t_reading = reading;
        if (rc != SQLITE_OK) {
            sqlite3_finalize(s_);
            s_ = nullptr;
        }
    }
    ~Raw() { sqlite3_finalize(s_); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;
    sqlite3_stmt* get() const { return s_; }
    bool row() { return s_ && sqlite3_step(s_) == SQLITE_ROW; }
    QString text(int col) const { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s_, col))); }
    int number(int col) const { return sqlite3_column_int(s_, col); }

private:
    sqlite3_stmt* s_ = nullptr;
};

// The table of each root page of a schema (its own and its indexes'),
// read once while the structure stays as it is.
const QHash<int, QString>& rootsOf(sqlite3* db, const QString& schema, const QString& file)
{
    struct Known {
        quint64 schemas = 0;
        QHash<QString, QHash<int, QString>> roots;
        sqlite3* db = nullptr;
    };
    thread_local Known known;
    if (known.schemas != schemaGeneration() || known.db != db || known.roots.size() > 16)
        known = {schemaGeneration(), {}, db};
    const QString key = schema + QLatin1Char('\0') + file;
    if (const auto it = known.roots.constFind(key); it != known.roots.constEnd())
        return *it;
    QHash<int, QString> roots;
    for (Raw r(db, QStringLiteral("SELECT rootpage, tbl_name FROM %1.sqlite_schema WHERE rootpage > 0").arg(quoteId(schema)).toUtf8());
         r.row();)
        roots.insert(r.number(0), r.text(1));
    return *known.roots.insert(key, roots);
}

// The tables the program of sql steps through whole, by its bytecode: each
// loop SQLite marks as a full scan, to the table (or the index of the
// table) its cursor opened. False when the program cannot be read.
bool scannedBy(sqlite3* db, const QByteArray& sql, QStringList& out)
{
    Raw plan(db, "EXPLAIN " + sql);
    if (!plan.get())
        return false;
    QHash<int, std::pair<int, int>> opened;  // cursor -> schema's number, root page
    QSet<int> scanning;
    while (plan.row()) {
        const QByteArray op(reinterpret_cast<const char*>(sqlite3_column_text(plan.get(), 1)));
        const int cursor = plan.number(2);
        if (op == "OpenRead" || op == "OpenWrite" || op == "ReopenIdx")
            opened.insert(cursor, {plan.number(4), plan.number(3)});
        else if ((op == "Next" || op == "Prev") && plan.number(6) == SQLITE_STMTSTATUS_FULLSCAN_STEP)
            scanning.insert(cursor);
    }
    if (scanning.isEmpty())
        return true;
    QHash<int, std::pair<QString, QString>> schemas;  // number -> name, file
    for (Raw list(db, "PRAGMA database_list"); list.row();)
        schemas.insert(list.number(0), {list.text(1), list.text(2)});
    for (const int cursor : scanning) {
        const auto at = opened.constFind(cursor);
        if (at == opened.constEnd() || !schemas.contains(at->first))
            continue;
        const auto& [name, file] = schemas[at->first];
        const QString table = rootsOf(db, name, file).value(at->second);
        if (!table.isEmpty() && !out.contains(table))
            out.append(table);
    }
    return true;
}

// The targets of a statement of sql that reads read.
const ReadTargets* targetsOf(sqlite3* db, const QByteArray& sql, const QStringList& read)
{
    if (read.isEmpty())
        return nullptr;
    // A statement of one table reads whole nothing else; of several, the
    // program tells which (and when it cannot, every one).
    QStringList scanned;
    if (read.size() == 1 || !scannedBy(db, sql, scanned))
        scanned = read;
    return &readTargets(read, scanned);
}

}  // namespace

const ReadTargets& detail::readTargets(QStringList read, QStringList scanned)
{
    for (QStringList* names : {&read, &scanned}) {
        names->sort();
        names->removeDuplicates();
    }
    const QMutexLocker lock(&g_readsLock);
    std::unique_ptr<ReadTargets>& t = targetSets()[{read, scanned}];
    if (!t) {
        t = std::make_unique<ReadTargets>();
        for (const QString& name : read)
            t->read.push_back(&counterLocked(name));
        for (const QString& name : scanned)
            t->scanned.push_back(&counterLocked(name));
    }
    return *t;
}

QHash<QString, RowReads> rowReads()
{
    for (const std::shared_ptr<Connection>& c : Connection::all())
        c->parkCursors();
    const QMutexLocker lock(&g_readsLock);
    QHash<QString, RowReads> out;
    for (const auto& [name, c] : readCounters())
        out.insert(name, {load(c->walked), load(c->fetched), load(c->widened), load(c->returned), load(c->walks),
                          load(c->searches), load(c->statements), load(c->fullScanSteps), load(c->sortSteps),
                          load(c->autoIndexSteps), load(c->steps)});
    return out;
}

void detail::countStatement(sqlite3_stmt* s, const ReadTargets* targets)
{
    // Read and zeroed at every lease's end, counted or not, so that a
    // statement taken from the cache brings nothing of its last use.
    const auto take = [s](int op) { return quint64(sqlite3_stmt_status(s, op, 1)); };
    const quint64 steps = take(SQLITE_STMTSTATUS_VM_STEP);
    const quint64 fullScan = take(SQLITE_STMTSTATUS_FULLSCAN_STEP);
    const quint64 sort = take(SQLITE_STMTSTATUS_SORT);
    const quint64 autoIndex = take(SQLITE_STMTSTATUS_AUTOINDEX);
    if (!targets || steps == 0)
        return;
    for (ReadCounter* c : targets->read) {
        ReadCounter::add(c->statements);
        ReadCounter::add(c->steps, steps);
        if (sort)
            ReadCounter::add(c->sortSteps, sort);
        if (autoIndex)
            ReadCounter::add(c->autoIndexSteps, autoIndex);
    }
    if (fullScan)
        for (ReadCounter* c : targets->scanned)
            ReadCounter::add(c->fullScanSteps, fullScan);
}

int detail::noteTableRead(void*, int action, const char* table, const char*, const char*, const char*)
{
    if (t_reading)
        t_reading->note(action, table);
    return SQLITE_OK;
}

TablesRead::TablesRead() : outer_(std::exchange(t_reading, this)) {}

TablesRead::~TablesRead()
{
    t_reading = outer_;
}

void TablesRead::note(int action, const char* table)
{
    prepared_ = true;
    if (action != SQLITE_READ || !table)
        return;
    const QString name = QString::fromUtf8(table);
    if (!names_.contains(name))
        names_.append(name);
}

const ReadTargets* TablesRead::targets(sqlite3* db, const QByteArray& sql) const
{
    return targetsOf(db, sql, names_);
}

const ReadTargets* detail::tablesReadBy(sqlite3* db, const QByteArray& sql)
{
    const TablesRead read;
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr);
    sqlite3_finalize(s);
    return rc == SQLITE_OK ? read.targets(db, sql) : nullptr;
}

}  // namespace wd::db
