/*
 * Keeps one live SQLite connection per data folder in a registry and runs statements,
 * transactions, cursors and table definitions through it. acquire() finds a connection or opens
 * one: the files are checked, the folder lock taken, the journal set up and the layer's own tables
 * made. A prepared statement travels from prepare() into a Stmt and back into its slot or the idle
 * store, and the flush count tells whether a parked one may still be used. Cached shapes stand
 * until the schema generation moves, so code that changes the structure must bump it. Other
 * folders are attached as schemas, which has to happen before a transaction begins.
 */
#include "platform/db/Connection.h"

#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FolderLock.h"
#include "platform/db/ReadCounts.h"
#include "platform/db/SlotRotation.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <string>
#include <utility>

namespace wd::db::detail {

namespace {

// Neither of these two counts is atomic or locked, so bumping them from a second thread would be a
// race, unlike with the alias count below.
quint64 g_writeGen = 1;
quint64 g_schemaGen = 1;
std::atomic<quint64> g_aliasGen{1};  // aliases may be set from another thread
// True while a parking timer is pending, so that many calls of scheduleIdlePark() within its 200
// ms share one timer.
bool g_parkScheduled = false;

// Keyed by canonical folder. The pointers are weak: the registry keeps no connection alive, and an
// entry whose connection has died is dropped when find() meets it. No lock guards the map.
QHash<QString, std::weak_ptr<Connection>>& connections()
{
    static QHash<QString, std::weak_ptr<Connection>> c;
    return c;
}

// Stored under the lower-case alias; name keeps the spelling it was set with, and folder is the
// text as given, resolved afresh at each use.
struct AliasEntry {
    QString name;
    QString folder;
    // A folder so marked is opened and attached with synchronous=OFF.
    bool scratch = false;
};

// Guards both alias tables below. A QMutex made this way is not recursive: code that holds it must
// not call isAliasName() or another function here that locks it again.
QMutex& aliasMutex()
{
    static QMutex m;
    return m;
}

QHash<QString, AliasEntry>& aliases()
{
    static QHash<QString, AliasEntry> a;
    return a;
}

// Aliases (lower case) whose folder one workstation at a time may hold.
QSet<QString>& oneWorkstationAliases()
{
    static QSet<QString> a;
    return a;
}

// How long SQLite keeps trying for a lock somebody else holds before it reports SQLITE_BUSY, which
// throwSqliteCode() turns into the Locked error.
constexpr int kBusyTimeoutMs = 5000;
// Counts the idle statements of all texts together, not of each text; one handed back at the cap
// is finalized.
constexpr int kIdleCap = 400;
// At the cap keepQueryShape() empties the whole cache instead of choosing an entry to drop.
constexpr int kQueryShapeCap = 400;

// IF NOT EXISTS lets ensureMeta() complete a file that has only one or two of the three. The tbl
// keys compare without case, so a table's rows are found however it is spelled. The type and kind
// columns hold the letters of typeLetter() and kindLetter().
const char* const kMetaDdl =
    "CREATE TABLE IF NOT EXISTS \"_wd_tables\"("
    "tbl TEXT PRIMARY KEY COLLATE NOCASE, name TEXT NOT NULL, autoinc INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS \"_wd_fields\"("
    "tbl TEXT NOT NULL COLLATE NOCASE, pos INTEGER NOT NULL, name TEXT NOT NULL, type TEXT NOT NULL,"
    " size INTEGER NOT NULL DEFAULT 0, required INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(tbl, pos));"
    "CREATE TABLE IF NOT EXISTS \"_wd_indexes\"("
    "tbl TEXT NOT NULL COLLATE NOCASE, pos INTEGER NOT NULL, name TEXT NOT NULL, fields TEXT NOT NULL,"
    " kind TEXT NOT NULL, descending INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(tbl, pos));";

// Table shapes by the print of the rows they were made from, shared by the
// connections of a thread (a shape's statement texts are filled as its
// cursors make them, by one thread at a time).
using KeptShapes = QHash<QByteArray, std::shared_ptr<const TableShape>>;
// At the cap shape() first drops the shapes nobody else holds, and empties the table only when it
// is still full after that.
constexpr qsizetype kKeptShapeCap = 1024;

// One table per thread, so no lock is needed. It outlives the connections: a folder closed and
// opened again finds its shapes here.
KeptShapes& keptShapes()
{
    thread_local KeptShapes kept;
    return kept;
}

QString lower(const QString& s)
{
    return s.toLower();
}

QString schemaPrefix(const QString& schema)
{
    return quoteId(schema) + QLatin1Char('.');
}

// The letter is stored in the files, in _wd_indexes.kind, and read back by kindOfLetter(): a
// changed letter would turn the indexes of existing files into another kind.
char kindLetter(IndexKind k)
{
    switch (k) {
    case IndexKind::Primary: return 'P';
    case IndexKind::Unique: return 'U';
    case IndexKind::CaseInsensitive: return 'C';
    case IndexKind::NonUnique: return 'N';
    }
    return 'N';
}

// Looks at the first character only; an empty text and an unknown letter both read as a plain
// index, which promises nothing about uniqueness.
IndexKind kindOfLetter(const QString& s)
{
    switch (s.isEmpty() ? 'N' : s.at(0).toLatin1()) {
    case 'P': return IndexKind::Primary;
    case 'U': return IndexKind::Unique;
    case 'C': return IndexKind::CaseInsensitive;
    default: return IndexKind::NonUnique;
    }
}

// Both SQLite calls speak UTF-8, so length and pointer agree. The explicit length keeps a text
// whole that has a zero byte in it, and a NULL column, with a null pointer and length 0, comes out
// empty.
QString textOf(sqlite3_stmt* s, int col)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, col)), sqlite3_column_bytes(s, col));
}

}  // namespace

// ---------------------------------------------------------------- counters

quint64 writeGeneration() { return g_writeGen; }
// Needed wherever rows may have changed behind what was read before, as after the rollbacks in
// this code.
void bumpWriteGeneration() { ++g_writeGen; }
quint64 schemaGeneration() { return g_schemaGen; }
// Each connection compares this count before it uses its shapes and drops them when it has moved.
// The shapes kept by print stay, since they are looked up by the rows themselves.
void bumpSchemaGeneration() { ++g_schemaGen; }
// Query shapes are checked against this count, because after setAlias() or removeAlias() the same
// name may lead to another folder.
quint64 aliasGeneration() { return g_aliasGen.load(); }

// ---------------------------------------------------------------- errors

void throwSqlite(sqlite3* db, int rc)
{
    // The handle is asked because rc may be the bare primary code, as in an open that fails before
    // extended codes are switched on. Without a handle rc itself has to do.
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    throwSqliteCode(ext, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)));
}

// Throws two entries with one code: the message for the user, then SQLite's own text with its
// extended code. It takes both as values so that begin() can save them before its ROLLBACK
// overwrites what the handle holds.
void throwSqliteCode(int ext, const QString& detail)
{
    int code = ErrorCode::General;
    QString text = QStringLiteral("SQL エラーです。");
    // The low byte is the primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, that is 8 * 256 + 19,
    // and 2067 & 0xff gives 19, SQLITE_CONSTRAINT.
    switch (ext & 0xff) {
    case SQLITE_CONSTRAINT:
        // Other constraints, such as CHECK, keep the General code and text.
        if (ext == SQLITE_CONSTRAINT_UNIQUE || ext == SQLITE_CONSTRAINT_PRIMARYKEY) {
            code = ErrorCode::KeyViolation;
            text = QStringLiteral("キー違反です。");
        } else if (ext == SQLITE_CONSTRAINT_NOTNULL) {
            code = ErrorCode::RequiredField;
            text = QStringLiteral("必須フィールドに値がありません。");
        }
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        code = ErrorCode::Locked;
        text = QStringLiteral("ファイルは他のプログラムが使用中です。");
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        code = ErrorCode::Corrupt;
        text = QStringLiteral("ファイルが破損しています。");
        break;
    case SQLITE_CANTOPEN:
        // open() and attachFolder() clear the noted failure before they start, so that an older
        // one is not told for them.
        text = takeOpenFailure().message(QStringLiteral("ファイルを開けません。"));
        break;
    case SQLITE_FULL:
        text = QStringLiteral("ディスクの空き容量が不足しています。");
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM: {
        // The open that failed to write tells the file, or the folder in
        // which no journal can be made.
        OpenFailure why = takeOpenFailure();
        // For a noted path "/data/a.db" the message then names "/data". A noted refusal, or no
        // path at all, goes to the file message instead.
        if (ext == SQLITE_READONLY_DIRECTORY && why.refusal.isEmpty() && !why.path.isEmpty()) {
            why.path = QFileInfo(why.path).absolutePath();
            text = why.message(QStringLiteral("フォルダに書き込めません。"));
        } else {
            text = why.message(QStringLiteral("ファイルに書き込めません。"));
        }
        break;
    }
    case SQLITE_ERROR:
        // SQLite has no codes of their own for these, so its English message decides. The first
        // two are at the start of it; "already exists" follows the name, hence contains().
        if (detail.startsWith(QLatin1String("no such table"))) {
            code = ErrorCode::TableNotFound;
            text = QStringLiteral("テーブルが存在しません。");
        } else if (detail.startsWith(QLatin1String("no such column"))) {
            code = ErrorCode::FieldNotFound;
            text = QStringLiteral("フィールドが存在しません。");
        } else if (detail.contains(QLatin1String("already exists"))) {
            code = ErrorCode::TableExists;
            text = QStringLiteral("テーブルは既に存在します。");
        }
        break;
    default:
        break;
    }
    throw DbError(QList<ErrorEntry>{{code, text}, {code, QStringLiteral("SQLite: %1 (%2)").arg(detail).arg(ext)}});
}

// ---------------------------------------------------------------- names

QString quoteId(const QString& name)
{
    // A quote inside the name is doubled, as SQL wants it: a"b becomes "a""b". Quoting lets names
    // with spaces, Japanese text or SQL keywords pass as identifiers.
    QString q;
    q.reserve(name.size() + 2);
    q += QLatin1Char('"');
    if (name.contains(QLatin1Char('"')))
        q += QString(name).replace(QLatin1Char('"'), QLatin1String("\"\""));
    else
        q += name;
    q += QLatin1Char('"');
    return q;
}

// Callers may pass a file path for a table: " Db\Temp\Work.DB " gives "Work". Both kinds of slash
// count, and one ending is taken off, so "a.db.db" gives "a.db".
QString stripTableName(const QString& fileName)
{
    QString n = fileName.trimmed();
    const int slash = std::max(n.lastIndexOf(QLatin1Char('/')), n.lastIndexOf(QLatin1Char('\\')));
    if (slash >= 0)
        n = n.mid(slash + 1);
    if (n.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        n.chop(3);
    return n;
}

// This type only sets how SQLite stores the values; the exact one is the letter in _wd_fields.
// Read without that row, an AutoInc column would come back from inferField() as Integer, and a
// Date as String.
const char* declaredType(FieldType t)
{
    switch (t) {
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Boolean: return "INTEGER";
    case FieldType::Float:
    case FieldType::Currency: return "REAL";
    case FieldType::Blob: return "BLOB";
    default: return "TEXT";
    }
}

// The counterpart of typeOfLetter(), with which it must stay in step: the letters are stored in
// _wd_fields.type of existing files.
char typeLetter(FieldType t)
{
    switch (t) {
    case FieldType::String: return 'A';
    case FieldType::Smallint: return 'S';
    case FieldType::Integer: return 'I';
    case FieldType::AutoInc: return '+';
    case FieldType::Boolean: return 'L';
    case FieldType::Float: return 'N';
    case FieldType::Currency: return '$';
    case FieldType::Date: return 'D';
    case FieldType::Time: return 'T';
    case FieldType::DateTime: return '@';
    case FieldType::Memo: return 'M';
    case FieldType::Blob: return 'B';
    }
    return 'A';
}

// An unknown letter gives String and sets ok to false. readDefinition() passes no ok and so
// accepts String for such a field.
FieldType typeOfLetter(char c, bool* ok)
{
    if (ok)
        *ok = true;
    switch (c) {
    case 'A': return FieldType::String;
    case 'S': return FieldType::Smallint;
    case 'I': return FieldType::Integer;
    case '+': return FieldType::AutoInc;
    case 'L': return FieldType::Boolean;
    case 'N': return FieldType::Float;
    case '$': return FieldType::Currency;
    case 'D': return FieldType::Date;
    case 'T': return FieldType::Time;
    case '@': return FieldType::DateTime;
    case 'M': return FieldType::Memo;
    case 'B': return FieldType::Blob;
    default:
        if (ok)
            *ok = false;
        return FieldType::String;
    }
}

// Guesses a field from its declared SQL type, for columns the layer has no row of. The tests look
// for parts of words, so their order decides where one type name contains another.
FieldDef inferField(const QString& name, const QString& declType)
{
    const QString up = declType.trimmed().toUpper();
    FieldDef f;
    f.name = name;
    // Takes the first number in brackets: VARCHAR(20) gives 20. DECIMAL(10,2) gives 10, which goes
    // unused, as only the text branch stores a size.
    static const QRegularExpression sizeRe(QStringLiteral("\\(\\s*(\\d+)"));
    const auto m = sizeRe.match(up);
    const int size = m.hasMatch() ? m.captured(1).toInt() : 0;
    auto has = [&](const char* w) { return up.contains(QLatin1String(w)); };
    if (has("CHAR") || has("TEXT") || has("CLOB")) {
        f.type = FieldType::String;
        f.size = size;
    } else if (has("SMALLINT")) {
        // Has to come before the INT test, which SMALLINT would pass as well.
        f.type = FieldType::Smallint;
    } else if (has("BOOL")) {
        f.type = FieldType::Boolean;
    } else if (has("AUTOINC")) {
        f.type = FieldType::AutoInc;
    } else if (has("INT")) {
        f.type = FieldType::Integer;
    } else if (has("MONEY") || has("CURRENCY")) {
        f.type = FieldType::Currency;
    } else if (has("REAL") || has("FLOA") || has("DOUB") || has("NUM") || has("DEC")) {
        f.type = FieldType::Float;
    } else if (has("TIMESTAMP") || has("DATETIME")) {
        // Has to come before DATE and TIME, since DATETIME contains both.
        f.type = FieldType::DateTime;
    } else if (has("DATE")) {
        f.type = FieldType::Date;
    } else if (has("TIME")) {
        f.type = FieldType::Time;
    } else if (has("BLOB")) {
        f.type = FieldType::Blob;
    } else if (has("MEMO")) {
        f.type = FieldType::Memo;
    } else {
        f.type = FieldType::String;  // no declared type: a text of any length
    }
    return f;
}

QString sqlIndexName(const QString& sqlTable, const QString& indexName)
{
    // SQLite wants index names unique in the whole database, while two tables here may each have
    // an index ByName: they become Emp:ByName and Dept:ByName.
    return sqlTable + QLatin1Char(':') + indexName;
}

// ---------------------------------------------------------------- aliases

QString aliasFolderNative(const QString& alias, bool* known)
{
    QMutexLocker lock(&aliasMutex());
    auto it = aliases().constFind(lower(alias));
    // An empty result has two causes, an unknown alias and an alias without a folder; known tells
    // them apart.
    if (known)
        *known = it != aliases().constEnd();
    if (it == aliases().constEnd() || it->folder.isEmpty())
        return QString();
    return paths::resolve(it->folder);
}

bool isAliasName(const QString& name)
{
    QMutexLocker lock(&aliasMutex());
    return aliases().contains(lower(name));
}

namespace {

// Whether an alias that marked accepts (asked under the alias lock, by its
// lower-case name) names the folder; the folders are resolved outside it.
template <class Marked>
bool markedAliasNames(const QString& canonicalFolder, Marked marked)
{
    QList<AliasEntry> list;
    {
        // The block ends the lock before any folder is resolved. The copied entries stay valid
        // even when another thread changes the aliases meanwhile.
        QMutexLocker lock(&aliasMutex());
        for (auto it = aliases().cbegin(); it != aliases().cend(); ++it)
            if (marked(it.key(), *it))
                list.append(*it);
    }
    // Canonical paths are compared, so different spellings of a folder match. One marked alias is
    // enough, even when an unmarked one names the same folder.
    for (const AliasEntry& a : list)
        if (!a.folder.isEmpty() && paths::canonical(paths::resolve(a.folder)) == canonicalFolder)
            return true;
    return false;
}

}  // namespace

bool isOneWorkstationFolder(const QString& canonicalFolder)
{
    // The lambda may read the second alias table without locking, because markedAliasNames() calls
    // it with the mutex held.
    return markedAliasNames(canonicalFolder,
                            [](const QString& key, const AliasEntry&) { return oneWorkstationAliases().contains(key); });
}

bool isScratchFolder(const QString& canonicalFolder)
{
    // Decides the synchronous setting in open() and attachFolder().
    return markedAliasNames(canonicalFolder, [](const QString&, const AliasEntry& a) { return a.scratch; });
}

QString resolveDatabaseFolder(const QString& name)
{
    bool known = false;
    const QString f = aliasFolderNative(name, &known);
    // An alias wins over a folder of the same name. One without a folder must throw here: falling
    // through, its name would be taken for a path.
    if (known) {
        if (f.isEmpty())
            throw DbError(ErrorCode::FolderNotFound,
                          QStringLiteral("データベース %1 のフォルダが設定されていません。").arg(name));
        return f;
    }
    return paths::resolve(name);
}

}  // namespace wd::db::detail

// ---------------------------------------------------------------- public aliases

namespace wd::db {

void setAlias(const QString& alias, const QString& folder, bool scratch)
{
    // Setting an alias again replaces its entry. Connections open on the old folder stay; an
    // attached schema is switched when schemaForAlias() next resolves the name.
    QMutexLocker lock(&detail::aliasMutex());
    detail::aliases().insert(alias.toLower(), detail::AliasEntry{alias, folder, scratch});
    ++detail::g_aliasGen;
}

void setAliasOneWorkstation(const QString& alias, bool oneWorkstation)
{
    // The mark is kept apart from the alias entries: it may be set before the alias exists, and it
    // survives setAlias() and removeAlias(). The alias count does not move.
    QMutexLocker lock(&detail::aliasMutex());
    if (oneWorkstation)
        detail::oneWorkstationAliases().insert(alias.toLower());
    else
        detail::oneWorkstationAliases().remove(alias.toLower());
}

void removeAlias(const QString& alias)
{
    QMutexLocker lock(&detail::aliasMutex());
    // The one-workstation mark stays behind and counts again as soon as the alias is set anew.
    detail::aliases().remove(alias.toLower());
    ++detail::g_aliasGen;
}

bool isAlias(const QString& name)
{
    return detail::isAliasName(name);
}

QString aliasFolder(const QString& alias)
{
    // Gives the folder as it was set, unresolved, and "" for an unknown alias; databaseFolder()
    // gives the resolved path.
    QMutexLocker lock(&detail::aliasMutex());
    return detail::aliases().value(alias.toLower()).folder;
}

QString databaseFolder(const QString& aliasOrFolder)
{
    return detail::resolveDatabaseFolder(aliasOrFolder);
}

}  // namespace wd::db

namespace wd::db::detail {

// ---------------------------------------------------------------- Stmt

StmtSlot::~StmtSlot()
{
    if (!idle)
        return;
    // A statement parked in a slot is not in idle_, so flushStatements() cannot reach it; an
    // unequal count is how it is known to be stale. The weak pointer keeps the slot from holding a
    // folder open.
    const std::shared_ptr<Connection> c = conn.lock();
    if (c && !c->isClosed() && c->flushes() == flushes)
        c->giveBack(key, idle);
    else
        sqlite3_finalize(idle);
}

Stmt& Stmt::operator=(Stmt&& o) noexcept
{
    // release() first puts away the statement held so far; assigned to itself, the object would
    // give away its own. The source has to end up empty, or both would hand back the same
    // statement.
    if (this != &o) {
        release();
        conn_ = o.conn_;
        key_ = std::move(o.key_);
        s_ = o.s_;
        home_ = std::move(o.home_);
        flushes_ = o.flushes_;
        bindingsKept_ = o.bindingsKept_;
        counts_ = std::exchange(o.counts_, nullptr);
        o.conn_ = nullptr;
        o.s_ = nullptr;
    }
    return *this;
}

// The statement goes back to its home slot when that is free and no flush came between, else to
// the connection's idle store, and is finalized when there is no connection. Calling it on an
// empty Stmt does nothing.
void Stmt::release()
{
    if (s_) {
        // Counted before the hand-back, which may finalize the statement.
        countStatement(s_, counts_);
        if (home_ && !home_->idle && conn_ && !conn_->isClosed() && flushes_ == conn_->flushes()) {
            // Left standing on a row, a parked statement would keep its read transaction open.
            sqlite3_reset(s_);
            // Values left bound spare the next user the binding: bindingsLeft travels through
            // prepare() into the new Stmt.
            if (home_->keepBindings)
                home_->bindingsLeft = true;
            else
                sqlite3_clear_bindings(s_);
            home_->idle = s_;
            home_->flushes = flushes_;
            // Filled in the first time only: the slot learns which connection and which text its
            // statement belongs to, for its own destructor.
            if (home_->key.isEmpty()) {
                home_->conn = conn_->weak_from_this();
                home_->key = key_;
            }
        } else {
            // What the owner bound was bound here, not into the statement
            // the slot holds.
            if (home_)
                home_->bindingsLeft = false;
            // A closed connection can still take the call: giveBack() sees that db_ is null and
            // finalizes.
            if (conn_)
                conn_->giveBack(key_, s_);
            else
                sqlite3_finalize(s_);
        }
    }
    s_ = nullptr;
    bindingsKept_ = false;
    counts_ = nullptr;
    conn_ = nullptr;
    home_.reset();
}

// Returns SQLITE_ROW or SQLITE_DONE and throws for everything else, so callers compare with
// SQLITE_ROW and need no error branch.
int Stmt::step()
{
    const int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        return rc;
    throwSqlite(sqlite3_db_handle(s_), rc);
}

void Stmt::bind(const char* name, const Cell& c)
{
    // SQLite wants the name with its prefix, as in ":id", and answers 0 for one the statement does
    // not have; such a name is passed over without an error.
    const int idx = sqlite3_bind_parameter_index(s_, name);
    if (idx > 0)
        bindCell(s_, idx, c);
}

// ---------------------------------------------------------------- Connection

std::shared_ptr<Connection> Connection::acquire(const QString& nativeFolder)
{
    // A data folder a crash left aside in the middle of its replacement is
    // put back before it is taken for missing.
    if (!nativeFolder.isEmpty() && !QFileInfo(nativeFolder).exists())
        safefile::recoverFolder(nativeFolder);
    if (nativeFolder.isEmpty() || !QFileInfo(nativeFolder).isDir())
        throw DbError(ErrorCode::FolderNotFound, QStringLiteral("フォルダが存在しません。 %1").arg(nativeFolder));
    // Two spellings of one folder must meet in one registry entry, or the process would open the
    // same file twice.
    const QString canon = paths::canonical(nativeFolder);
    // Returns before the recovery below, which therefore runs only when the folder is opened anew,
    // not under a connection in use.
    if (auto live = find(canon))
        return live;
    // Stagings of the folder (a replacement's, a copy's inside one) that a
    // process of this workstation killed before it finished left beside it.
    safefile::recoverStagedFolders(canon);
    std::shared_ptr<Connection> c(new Connection(canon));
    c->open();
    // Registered only after open() succeeded: when it throws, the registry has no trace of the
    // attempt and the next acquire() starts afresh.
    connections().insert(canon, c);
    // A rotation of the folder's backup slots that a process which is gone
    // left open is finished or taken back before anything reads the slots.
    settleSlotRotation(canon);
    return c;
}

std::shared_ptr<Connection> Connection::find(const QString& canonicalFolder)
{
    auto it = connections().find(canonicalFolder);
    if (it == connections().end())
        return nullptr;
    auto live = it->lock();
    // A connection that was closed but still has owners counts as gone, since its db() would only
    // throw. Dropping the entry makes room for the one acquire() opens next.
    if (!live || live->isClosed()) {
        connections().erase(it);
        return nullptr;
    }
    return live;
}

std::vector<std::shared_ptr<Connection>> Connection::all()
{
    // Strong pointers in a list of its own: the connections stay alive while the caller works
    // through them, and the registry may change meanwhile.
    std::vector<std::shared_ptr<Connection>> out;
    for (auto it = connections().begin(); it != connections().end(); ++it)
        if (auto live = it->lock())
            if (!live->isClosed())
                out.push_back(live);
    return out;
}

Connection::Connection(const QString& canonicalFolder) : folder_(canonicalFolder) {}

Connection::~Connection()
{
    // By now the weak pointer in the registry no longer locks, which is why close() takes an
    // expired entry for its own.
    close();
}

QString Connection::file() const
{
    return folder_ + QLatin1Char('/') + QLatin1String(kTablesFile);
}

sqlite3* Connection::db() const
{
    // prepare() and exec() fetch the handle through here, so use after close() ends in a NotOpen
    // error and not in a null handle passed to SQLite.
    if (!db_)
        throw DbError(ErrorCode::NotOpen, QStringLiteral("データベースが閉じられています。 %1").arg(folder_));
    return db_;
}

void closeEngine(sqlite3* h, FolderHandle& folder, const std::vector<FolderHandle*>& attached)
{
    // sqlite3_close() refuses while a statement is not finalized, for instance one still held by a
    // Stmt. sqlite3_close_v2() then leaves the engine to end with the last of them, and the
    // handles through which it names its files, the attached ones too, must outlast this call.
    if (h && sqlite3_close(h) != SQLITE_OK) {
        sqlite3_close_v2(h);
        folder.keepForGood();
        for (FolderHandle* a : attached)
            a->keepForGood();
    }
    // Comes last: by now the engine is closed, or the folder has been marked to be kept.
    folder = FolderHandle();
}

void requireEngineFilesRegular(const QString& canonicalFolder)
{
    const QString tables = canonicalFolder + QLatin1Char('/') + QLatin1String(kTablesFile);
    // SQLite opens these by name, and would wait for good in the open of a
    // FIFO, or write through a link to wherever it leads.
    for (const QString& path : {tables, tables + QStringLiteral("-journal"), tables + QStringLiteral("-wal"),
                                tables + QStringLiteral("-shm"),
                                canonicalFolder + QLatin1Char('/') + QLatin1String(kLockFileName)}) {
        // Turned into a DbError, so that callers of open() have one kind of error to catch for the
        // database files.
        try {
            safefile::requireRegularOrNothing(path);
        } catch (const safefile::Error& e) {
            throw DbError(ErrorCode::General, e.message());
        }
    }
}

namespace {

// Whether a tables file is in WAL, by its header: versions 2 of the file
// format are write-ahead.
bool headerSaysWal(const QString& file)
{
    QFile f(file);
    if (!safefile::openForReading(f))
        return false;
    const QByteArray head = f.read(20);
    // Offsets 18 and 19 hold the write and the read version, so 20 bytes are enough. A new, empty
    // file is shorter and counts as not in WAL, as does one that cannot be opened.
    return head.size() == 20 && head.startsWith("SQLite format 3") && (head[18] == 2 || head[19] == 2);
}

}  // namespace

void Connection::open()
{
    requireEngineFilesRegular(folder_);
    const bool rollback = journalMode(folder_) == JournalMode::Rollback;
    // A log another program keeps in this file is not ours to play or to
    // take away: on a share, two hosts would corrupt the file through it.
    const QString wal = file() + QStringLiteral("-wal");
    // In WAL mode a log beside the file is normal; only a folder in rollback mode must not have
    // one.
    if (rollback && QFileInfo::exists(wal))
        throw DbError(ErrorCode::Locked,
                      QStringLiteral("他のコンピュータが書き込み中のデータです。そのコンピュータで終了してから開いて下さい。 %1").arg(wal));
    lock_ = FolderLock::acquire(folder_);
    handle_ = FolderHandle(folder_);
    clearOpenFailure();
    sqlite3* h = nullptr;
    // Without a mutex: a connection is used by one thread, and rows are read
    // through their columns' values in place (view() relies on it).
    const int rc = sqlite3_open_v2(handle_.name(kTablesFile).constData(), &h,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                                   engineVfs());
    if (rc != SQLITE_OK) {
        // The message belongs to the handle, so it has to be read before closeEngine(): the error
        // is thrown inside the try and the closing waits in the catch.
        try {
            throwSqlite(h, rc);
        } catch (...) {
            closeEngine(h, handle_);
            lock_.reset();
            throw;
        }
    }
    db_ = h;
    writeHeldIn_ = 0;
    // From here on return codes carry their extended part, which is why begin() masks with 0xff
    // before it compares with SQLITE_BUSY.
    sqlite3_extended_result_codes(db_, 1);
    // transactions_ counts the ends of transactions, by commit and by rollback alike. SQLite keeps
    // the bare this pointer, which stays good because the engine is closed with the connection.
    const auto ended = [](void* self) {
        ++static_cast<Connection*>(self)->transactions_;
        // Any other value would make SQLite turn the commit into a rollback.
        return 0;
    };
    sqlite3_commit_hook(db_, ended, this);
    sqlite3_rollback_hook(db_, [](void* self) { ++static_cast<Connection*>(self)->transactions_; }, this);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite calls an authorizer while it compiles a statement, not for each row; reusing an idle
    // statement normally brings no call.
    sqlite3_set_authorizer(db_, noteTableRead, nullptr);
    try {
        // Payroll data: a commit is on the disk before it returns. Work
        // folders marked scratch skip the waiting.
        if (rollback) {
            // A file left in WAL is turned back without the shared memory
            // its log would use: the exclusive lock keeps that in this
            // process, and the first read after it lets go.
            const bool wasWal = headerSaysWal(file());
            if (wasWal)
                exec(QByteArray("PRAGMA locking_mode=EXCLUSIVE"));
            exec(QByteArray("PRAGMA journal_mode=DELETE; PRAGMA foreign_keys=OFF;"));
            if (wasWal)
                exec(QByteArray("PRAGMA locking_mode=NORMAL; SELECT count(*) FROM sqlite_master;"));
        } else {
            exec(QByteArray("PRAGMA journal_mode=WAL; PRAGMA foreign_keys=OFF;"));
        }
        // In WAL mode FULL syncs the log at each commit, where NORMAL would leave that to the
        // checkpoints. The setting belongs to this schema alone; attachFolder() makes it again for
        // each attached file.
        exec(isScratchFolder(folder_) ? QByteArray("PRAGMA synchronous=OFF") : QByteArray("PRAGMA synchronous=FULL"));
        ensureMeta();
    } catch (...) {
        closeEngine(db_, handle_);
        // Must be null before the throw: the destructor calls close(), which would otherwise close
        // the engine a second time.
        db_ = nullptr;
        lock_.reset();
        throw;
    }
}

void Connection::ensureMeta()
{
    // Counting first spares a file that has all three tables a write lock at every open.
    Stmt s = prepare(QByteArray("SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN ('_wd_tables','_wd_fields','_wd_indexes')"));
    s.step();
    const int have = sqlite3_column_int(s.get(), 0);
    // Let go before the BEGIN: still standing on its row, the statement would hold a read
    // snapshot.
    s.release();
    if (have == 3)
        return;
    // Nothing is attached yet, so an immediate begin locks this file only.
    exec(QByteArray("BEGIN IMMEDIATE"));
    try {
        // Another process may have made the tables between the count and the lock; IF NOT EXISTS
        // then makes this a step without effect.
        exec(QByteArray(kMetaDdl));
        exec(QByteArray("COMMIT"));
    } catch (...) {
        // Run without a check, so that a failing ROLLBACK cannot take the place of the first
        // error.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

Stmt Connection::prepare(const QByteArray& sql)
{
    letGoOfSnapshot();
    sqlite3* h = db();
    // Idle statements are found by the exact bytes of their SQL. One is taken out, not shared, so
    // two Stmts of the same text alive at once have a statement each.
    auto it = idle_.find(sql);
    if (it != idle_.end() && !it->empty()) {
        sqlite3_stmt* s = it->back();
        it->pop_back();
        --idleCount_;
        return Stmt(this, sql, s);
    }
    sqlite3_stmt* s = nullptr;
    const char* tail = nullptr;
    // PERSISTENT tells SQLite that the statement will be kept for long. Only the first statement
    // of the text is compiled, so several in one text belong in exec().
    const int rc = sqlite3_prepare_v3(h, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, &tail);
    if (rc != SQLITE_OK)
        throwSqlite(h, rc);
    // A blank text or a mere comment compiles without an error and yields no statement.
    if (!s)
        throw DbError(ErrorCode::General, QStringLiteral("SQL 文がありません。"));
    return Stmt(this, sql, s);
}

Stmt Connection::prepare(const QByteArray& sql, const std::shared_ptr<StmtSlot>& home)
{
    letGoOfSnapshot();
    if (home && home->idle) {
        // The slot is emptied before the statement is used: a second prepare() from the same slot
        // meanwhile finds nothing there and takes another.
        sqlite3_stmt* s = std::exchange(home->idle, nullptr);
        // An unequal count means a flush happened while the statement was parked; it is finalized,
        // and the plain prepare() below supplies another. The last argument tells the caller
        // whether the former values are still bound.
        if (home->flushes == flushes_ && db_)
            return Stmt(this, sql, s, home, flushes_, home->keepBindings && home->bindingsLeft);
        sqlite3_finalize(s);
    }
    Stmt st = prepare(sql);
    // From now on release() parks the statement in this slot, as long as the slot is free and no
    // flush comes between.
    st.keepIn(home, flushes_);
    return st;
}

void Connection::giveBack(const QByteArray& key, sqlite3_stmt* s)
{
    // Reset and cleared before it is stored, so that an idle statement holds no read transaction
    // and the next user cannot run it with the values of the last.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    // Also the way out after close(), when there is no store to return to. With the cap at 400,
    // the 401st idle statement is finalized.
    if (!db_ || idleCount_ >= kIdleCap) {
        sqlite3_finalize(s);
        return;
    }
    idle_[key].push_back(s);
    ++idleCount_;
}

void Connection::checkQueryShapes()
{
    // A changed structure, a flush or a changed alias each make what is kept doubtful, so a move
    // of any of the three counts empties the cache.
    if (queryShapesSchema_ != schemaGeneration() || queryShapesFlushes_ != flushes_
        || queryShapesAliases_ != aliasGeneration()) {
        queryShapes_.clear();
        queryShapesSchema_ = schemaGeneration();
        queryShapesFlushes_ = flushes_;
        queryShapesAliases_ = aliasGeneration();
    }
}

std::shared_ptr<QueryShape> Connection::queryShape(const QString& key)
{
    checkQueryShapes();
    return queryShapes_.value(key);
}

void Connection::keepQueryShape(const QString& key, std::shared_ptr<QueryShape> shape)
{
    // Checked again and not only in queryShape(): making the shape may have moved a count itself,
    // as attaching a folder does.
    checkQueryShapes();
    if (queryShapes_.size() >= kQueryShapeCap)
        queryShapes_.clear();
    queryShapes_.insert(key, std::move(shape));
}

// Finalizes the idle statements. Those parked in slots are out of reach; the raised count has them
// finalized when they are next asked for or their slot ends. close() depends on this, since
// sqlite3_close() refuses while statements remain.
void Connection::flushStatements()
{
    ++flushes_;
    for (auto it = idle_.begin(); it != idle_.end(); ++it)
        for (sqlite3_stmt* s : *it)
            sqlite3_finalize(s);
    idle_.clear();
    idleCount_ = 0;
}

void Connection::exec(const QByteArray& sql)
{
    letGoOfSnapshot();
    sqlite3* h = db();
    const char* p = sql.constData();
    const char* end = p + sql.size();
    while (p < end) {
        sqlite3_stmt* s = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(h, p, int(end - p), &s, &tail);
        if (rc != SQLITE_OK)
            throwSqlite(h, rc);
        p = tail;
        // What was left was a space or a comment; p has moved on already, so the loop ends or goes
        // to the next statement.
        if (!s)
            continue;
        do
            rc = sqlite3_step(s);
        while (rc == SQLITE_ROW);
        if (rc != SQLITE_DONE) {
            // sqlite3_finalize() reports the statement's own error once more, so throwSqlite()
            // still finds its message on the handle.
            sqlite3_finalize(s);
            throwSqlite(h, rc);
        }
        sqlite3_finalize(s);
    }
}

bool Connection::inTransaction() const
{
    // Asks SQLite instead of keeping a flag: on some errors, such as a full disk, it may roll back
    // by itself, and autocommit is then on again.
    return db_ && !sqlite3_get_autocommit(db_);
}

qint64 Connection::dataVersion()
{
    const quint64 serial = writeSerial();
    if (serial != 0 && versionRead_ == serial)
        return version_;
    Stmt st = prepare(QByteArrayLiteral("PRAGMA data_version"));
    const qint64 v = st.step() == SQLITE_ROW ? sqlite3_column_int64(st.get(), 0) : 0;
    version_ = v;
    versionRead_ = serial;
    return v;
}

void Connection::begin()
{
    // SQLite does not nest BEGIN; work inside a running transaction goes through WriteScope, which
    // sets a savepoint.
    if (inTransaction())
        throw DbError(ErrorCode::General, QStringLiteral("トランザクションは既に開始されています。"));
    // BEGIN IMMEDIATE would take the write lock of every attached file too,
    // so that a work table of another folder could not be written through
    // that folder's own connection until the commit. A deferred begin and a
    // write that touches nothing take the lock of this file alone, before
    // anything is read, as BEGIN IMMEDIATE does.
    static constexpr char kTakeWriteLock[] = "DELETE FROM main.\"_wd_tables\" WHERE 0";
    exec(QByteArray("BEGIN"));
    int rc = sqlite3_exec(db_, kTakeWriteLock, nullptr, nullptr, nullptr);
    // Tried once more only when there are cursors, whose snapshots may be the cause; otherwise the
    // first refusal stands.
    if ((rc & 0xff) == SQLITE_BUSY && !cursors_.empty()) {
        // An open walk keeps a read snapshot: when another connection (a
        // library's own copy of this layer, or another program) wrote since,
        // the lock is refused at once (SQLITE_BUSY_SNAPSHOT), and a busy
        // writer is not waited for. Let the walks go and start afresh.
        parkCursors();
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        exec(QByteArray("BEGIN"));
        rc = sqlite3_exec(db_, kTakeWriteLock, nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        // Saved before the ROLLBACK, which would overwrite the code and the message on the handle.
        const int ext = sqlite3_extended_errcode(db_);
        const QString detail = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throwSqliteCode(ext, detail);
    }
}

void Connection::commit()
{
    if (!inTransaction())
        throw DbError(ErrorCode::General, QStringLiteral("トランザクションが開始されていません。"));
    // A COMMIT that fails throws and may leave the transaction open. WriteScope then still has
    // done_ unset, and its destructor rolls back.
    exec(QByteArray("COMMIT"));
}

void Connection::rollback()
{
    if (!inTransaction())
        throw DbError(ErrorCode::General, QStringLiteral("トランザクションが開始されていません。"));
    // A rollback aborts running statements: cursors copy their rows first.
    parkCursors();
    const int rc = sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // Bumped even when the ROLLBACK reports an error: rows and tables may have gone back, and a
    // shape read inside the transaction may describe a table that no longer exists.
    bumpWriteGeneration();
    bumpSchemaGeneration();
    flushStatements();
    if (rc != SQLITE_OK)
        throwSqlite(db_, rc);
}

void Connection::addCursor(CursorLink* c)
{
    // The pointer is not owned: a cursor has to take itself off with removeCursor() before it is
    // destroyed.
    cursors_.push_back(c);
}

void Connection::removeCursor(CursorLink* c)
{
    releaseSnapshot(c);
    cursors_.erase(std::remove(cursors_.begin(), cursors_.end(), c), cursors_.end());
}

void Connection::parkCursors()
{
    // Walks a copy, so that a cursor which changes the list while it parks does not upset the
    // loop.
    const std::vector<CursorLink*> copy = cursors_;
    for (CursorLink* c : copy)
        c->park();
}

std::shared_ptr<quint64> Connection::tableGeneration(const QString& sqlName)
{
    // One counter per table name, case aside and whatever the schema, starting at 1. Holders share
    // the number itself, so a change through one pointer is seen by all of them.
    std::shared_ptr<quint64>& g = tableGens_[lower(sqlName)];
    if (!g)
        g = std::make_shared<quint64>(1);
    return g;
}

// Gives the name as the file spells it, or "" when there is no such table. NOCASE folds the ASCII
// letters alone, so other letters have to match exactly.
QString Connection::sqlTableName(const QString& table, const QString& schema)
{
    const QString name = stripTableName(table);
    Stmt s = prepare(QStringLiteral("SELECT name FROM %1sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE")
                         .arg(schemaPrefix(schema)));
    s.bind(1, Cell::text(name));
    if (s.step() != SQLITE_ROW)
        return QString();
    return textOf(s.get(), 0);
}

bool Connection::tableExists(const QString& table, const QString& schema)
{
    const QString n = stripTableName(table);
    // The tables of the layer and of SQLite count as missing, even though they are in the file.
    if (n.startsWith(QLatin1String("_wd_"), Qt::CaseInsensitive) || n.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return false;
    return !sqlTableName(n, schema).isEmpty();
}

QStringList Connection::tableNames(const QString& schema)
{
    QStringList out;
    // An underscore stands for any one character in LIKE. Without the escape the pattern _wd_%
    // would also hide a table named Awd12.
    Stmt s = prepare(QStringLiteral("SELECT name FROM %1sqlite_master WHERE type='table' AND name NOT LIKE '\\_wd\\_%' ESCAPE '\\'"
                                    " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name COLLATE NOCASE")
                         .arg(schemaPrefix(schema)));
    while (s.step() == SQLITE_ROW)
        out.append(textOf(s.get(), 0));
    return out;
}

const TableDef& Connection::definition(const QString& table, const QString& schema)
{
    // The reference points into a shape that shapes_ may drop at the next look-up after a
    // structure change; a caller that needs it longer should hold the pointer from shape().
    return shape(table, schema)->def;
}

// Looks in two places before it reads a definition: this connection's shapes by name, then the
// thread's shapes by the print of the table's rows. Throws TableNotFound for a missing table and
// for the layer's own.
std::shared_ptr<const TableShape> Connection::shape(const QString& table, const QString& schema)
{
    if (shapesGen_ != schemaGeneration()) {
        shapes_.clear();
        hasMeta_.clear();
        shapesGen_ = schemaGeneration();
    }
    const QString name = stripTableName(table);
    // The control character keeps the two parts apart: without it, schema "a" with table "bc" and
    // schema "ab" with table "c" would share a key.
    const QString key = lower(schema) + QLatin1Char('\x1f') + lower(name);
    auto it = shapes_.constFind(key);
    if (it != shapes_.constEnd())
        return *it;
    // A shape depends on nothing but the rows its definition is read from:
    // a file opened afresh, or another company of the same layout, takes
    // the one made before instead of reading and building it again.
    const bool meta = hasMetaIn(schema);
    QString sqlName;
    // Also sets sqlName, which makeShape() needs below, each time it is called.
    const auto printOf = [&] {
        QByteArray print = structurePrint(name, schema, meta, sqlName);
        if (sqlName.isEmpty() || sqlName.startsWith(QLatin1String("_wd_"), Qt::CaseInsensitive))
            throw DbError(ErrorCode::TableNotFound, QStringLiteral("テーブルが存在しません。 %1").arg(table));
        return print;
    };
    const QByteArray print = printOf();
    KeptShapes& kept = keptShapes();
    if (const auto k = kept.constFind(print); k != kept.constEnd()) {
        shapes_.insert(key, *k);
        return *k;
    }
    // The definition takes several statements: it is kept for other
    // connections only when no other connection committed from before its
    // print was read again until it was made, so that it is the definition
    // of the rows its print was read from.
    const qint64 version = dataVersionOf(schema);
    // The first print was taken before the version. A commit between the two would not show in the
    // comparison below, so the shape is stored under this later print.
    const QByteArray again = printOf();
    std::shared_ptr<const TableShape> sh = makeShape(sqlName, schema);
    // When the version has moved, the shape still serves this connection but is not shared under a
    // print it may not match.
    if (dataVersionOf(schema) == version) {
        if (kept.size() >= kKeptShapeCap) {
            // A use count of 1 means that only this table holds the shape, so dropping it takes it
            // from nobody.
            kept.removeIf([](const auto& e) { return e.value().use_count() == 1; });
            if (kept.size() >= kKeptShapeCap)
                kept.clear();
        }
        kept.insert(again, sh);
    }
    shapes_.insert(key, sh);
    return sh;
}

// Builds what the cursors need from the definition once: the SQL texts, the quoted names, the name
// look-up and the column lists of the unique keys.
std::shared_ptr<const TableShape> Connection::makeShape(const QString& sqlName, const QString& schema)
{
    auto sh = std::make_shared<TableShape>();
    sh->sqlName = sqlName;
    sh->def = readDefinition(sqlName, schema);
    sh->table = quoteId(sqlName);
    sh->reads = &readTargets({sqlName}, {sqlName});
    // With the fields No and Name, select becomes _rowid_, "No", "Name", names becomes "No",
    // "Name" and marks becomes ?1, ?2. The row id comes first, so field i is read from column i +
    // 1.
    QString select = QStringLiteral("_rowid_");
    QString names, marks;
    qsizetype length = 0;
    // Four more characters for each field: two quotes, a comma and a space. A name with quotes in
    // it needs more, which costs an allocation and nothing else.
    for (const FieldDef& f : sh->def.fields)
        length += f.name.size() + 4;
    select.reserve(length + 8);
    names.reserve(length);
    marks.reserve(qsizetype(sh->def.fields.size()) * 6);
    sh->quoted.reserve(sh->def.fields.size());
    for (size_t i = 0; i < sh->def.fields.size(); ++i) {
        sh->quoted.push_back(quoteId(sh->def.fields[i].name));
        select += QLatin1String(", ");
        select += sh->quoted.back();
        if (i) {
            names += QLatin1String(", ");
            marks += QLatin1String(", ");
        }
        names += sh->quoted.back();
        marks += QLatin1Char('?');
        marks += QString::number(i + 1);
    }
    sh->select = select;
    // arg() with several arguments fills all places in one pass, so a field name that contains %2
    // is not taken for a place.
    sh->insertSql = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(sh->table, names, marks).toUtf8();
    sh->fetchSql = QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_ = ?1").arg(select, sh->table).toUtf8();
    sh->deleteSql = QStringLiteral("DELETE FROM %1 WHERE _rowid_ = ?1").arg(sh->table).toUtf8();
    sh->existsSql = QStringLiteral("SELECT 1 FROM %1 WHERE _rowid_ = ?1").arg(sh->table).toUtf8();
    sh->names = FieldLookup::of(sh->def.fields);
    for (size_t i = 0; i < sh->def.fields.size(); ++i)
        if (sh->def.fields[i].required && sh->def.fields[i].type != FieldType::AutoInc)
            sh->required.push_back(int(i));
    // One flag per field: 1 where a field stored as a number, Boolean included, is part of a
    // case-insensitive index. Index fields the table does not have are passed over.
    sh->numberInNocaseIndex.assign(sh->def.fields.size(), 0);
    for (const IndexDef& ix : sh->def.indexes) {
        if (ix.kind != IndexKind::CaseInsensitive)
            continue;
        for (const QString& f : ix.fields) {
            const int col = sh->def.fieldIndex(f);
            if (col < 0)
                continue;
            switch (sh->def.fields[size_t(col)].type) {
            case FieldType::Smallint:
            case FieldType::Integer:
            case FieldType::AutoInc:
            case FieldType::Boolean:
            case FieldType::Float:
            case FieldType::Currency:
                sh->numberInNocaseIndex[size_t(col)] = 1;
                break;
            default:
                break;
            }
        }
    }
    for (const IndexDef& ix : sh->def.indexes) {
        if (ix.kind != IndexKind::Primary && ix.kind != IndexKind::Unique)
            continue;
        // Field places in the order of the index, which may differ from the order of the record.
        // An index over the third and the first field gives {2, 0}; a name the table lacks gives
        // -1.
        std::vector<int> cols;
        for (const QString& f : ix.fields)
            cols.push_back(sh->def.fieldIndex(f));
        sh->uniqueKeys.push_back(std::move(cols));
    }
    return sh;
}

int FieldLookup::find(const QString& name) const
{
    // The exact spelling is tried first, as it needs no case folding. -1 means that no field has
    // the name in either form.
    const auto it = exact.constFind(name);
    if (it != exact.constEnd())
        return *it;
    return folded.value(name.toCaseFolded(), -1);
}

std::shared_ptr<const FieldLookup> FieldLookup::of(const std::vector<FieldDef>& fields)
{
    // A lookup depends on the names alone, in their order: the tables of
    // one layout in every folder and connection share theirs, kept while
    // any of them uses it.
    QString names;
    // The names are joined with a zero character after each, so that {"ab", "c"} and {"a", "bc"}
    // get different keys.
    qsizetype length = 0;
    for (const FieldDef& f : fields)
        length += f.name.size() + 1;
    names.reserve(length);
    for (const FieldDef& f : fields) {
        names += f.name;
        names += QChar(0);
    }
    // Lookups are shared between threads, unlike the kept shapes, so the table needs a lock.
    static QMutex mutex;
    static QHash<QString, std::weak_ptr<const FieldLookup>> shared;
    {
        const QMutexLocker lock(&mutex);
        if (const auto it = shared.constFind(names); it != shared.constEnd())
            if (std::shared_ptr<const FieldLookup> kept = it->lock())
                return kept;
    }
    auto l = std::make_shared<FieldLookup>();
    // With the fields Name and NAME, the second is put into neither table: find("NAME") misses in
    // exact and gets 0, the first one's place, from folded.
    for (size_t i = 0; i < fields.size(); ++i) {
        const QString key = fields[i].name.toCaseFolded();
        if (l->folded.contains(key))
            continue;  // the first of two equal names wins
        l->folded.insert(key, int(i));
        l->exact.insert(fields[i].name, int(i));
    }
    // The lookup was built without the lock, so two threads may make the same one. The later
    // insert replaces the earlier, which stays valid for its holders.
    const QMutexLocker lock(&mutex);
    // Sweeps out entries whose lookup is gone. Those in use stay, so the table can grow beyond
    // 1024.
    if (shared.size() >= 1024)
        shared.removeIf([](const auto& e) { return e.value().expired(); });
    shared.insert(names, l);
    return l;
}

bool Connection::hasMetaIn(const QString& schema)
{
    // Looked up once per schema while the structure stays as it is (shape()
    // forgets it with the shapes): the look-up walks the whole schema.
    const QString schemaKey = lower(schema);
    auto known = hasMeta_.constFind(schemaKey);
    if (known == hasMeta_.constEnd()) {
        Stmt s = prepare(QStringLiteral("SELECT count(*) FROM %1sqlite_master WHERE type='table' AND name IN ('_wd_tables','_wd_fields','_wd_indexes')").arg(schemaPrefix(schema)));
        s.step();
        // All three tables must be there; a file with only some of them is read as one without the
        // layer's definitions.
        known = hasMeta_.insert(schemaKey, sqlite3_column_int(s.get(), 0) == 3);
    }
    return *known;
}

// The bytes of every row a table's definition is read from: its own row
// and its indexes' rows of the schema (their SQL says the columns, their
// types and collations, and the indexes made outside the layer) and the
// layer's rows of it (all but its AutoInc counter), each value with its
// type and length, so that two prints are equal only when the rows are.
// One statement, so that they come from one state of the file. sqlName is
// the table's own name, "" when there is no such table.
QByteArray Connection::structurePrint(const QString& name, const QString& schema, bool hasMeta, QString& sqlName)
{
    // The text differs with the schema and with whether the layer's tables are read, so both are
    // in the key; it is built once for each.
    QByteArray& sql = printSql_[lower(schema) + (hasMeta ? QLatin1Char('M') : QLatin1Char('-'))];
    if (sql.isEmpty()) {
        const QString sp = schemaPrefix(schema);
        // The first column tells where a row comes from, 0 for sqlite_master up to 3 for the
        // layer's indexes. The fifth is 1 for the table's own row only, as its indexes share
        // tbl_name. Missing columns are filled with NULL, since UNION ALL wants equal widths.
        QString text = QStringLiteral("SELECT 0, type, name, sql, type = 'table' AND name = ?1 COLLATE NOCASE, NULL"
                                      " FROM %1sqlite_master WHERE tbl_name = ?1 COLLATE NOCASE")
                           .arg(sp);
        if (hasMeta)
            text += QStringLiteral(" UNION ALL SELECT 1, name, NULL, NULL, NULL, NULL FROM %1\"_wd_tables\" WHERE tbl = ?1"
                                   " UNION ALL SELECT 2, pos, name, type, size, required FROM %1\"_wd_fields\" WHERE tbl = ?1"
                                   " UNION ALL SELECT 3, pos, name, fields, kind, descending FROM %1\"_wd_indexes\" WHERE tbl = ?1")
                        .arg(sp);
        sql = text.toUtf8();
    }
    Stmt s = prepare(sql);
    // A variable and not a temporary: the value is bound in place, so its bytes have to last while
    // the statement steps.
    const Cell nameCell = Cell::text(name);
    s.bindInPlace(1, nameCell);
    std::string print;
    print.reserve(4096);
    // The same rows of sqlite_master must not print alike with and without the layer's tables,
    // because the definitions made from them can differ.
    print.push_back(hasMeta ? 'M' : '-');
    // Copies the bytes as the machine holds them. That suits a key compared within the process,
    // not one to be stored.
    const auto put = [&print](const auto& v) { print.append(reinterpret_cast<const char*>(&v), sizeof v); };
    sqlName.clear();
    while (s.step() == SQLITE_ROW) {
        sqlite3_stmt* h = s.get();
        for (int c = 0; c < 6; ++c) {
            const CellView v = view(h, c);
            // The text Emp gives '3', the length 3 and then Emp; a NULL gives '5' alone. Without
            // lengths the pairs "a3b", "c" and "a", "b3c" would both print as 3a3b3c.
            print.push_back(char('0' + v.type));
            switch (v.type) {
            case SQLITE_INTEGER: put(v.i); break;
            case SQLITE_FLOAT: put(v.d); break;
            case SQLITE_TEXT:
            case SQLITE_BLOB:
                put(v.n);
                print.append(v.p, size_t(v.n));
                break;
            default: break;
            }
        }
        if (sqlite3_column_int(h, 0) == 0 && sqlite3_column_int(h, 4) == 1)
            sqlName = textOf(h, 2);
    }
    return QByteArray(print.data(), qsizetype(print.size()));
}

qint64 Connection::dataVersionOf(const QString& schema)
{
    // Only the main file goes through the remembered version; attached files are asked each time.
    if (schema.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0)
        return dataVersion();
    Stmt st = prepare(QStringLiteral("PRAGMA %1data_version").arg(schemaPrefix(schema)));
    return st.step() == SQLITE_ROW ? sqlite3_column_int64(st.get(), 0) : 0;
}

// Puts a definition together from the layer's rows and from what SQLite reports. The file decides
// which columns and indexes exist and in what order the columns stand; the layer's rows add the
// types, sizes and kinds that SQL cannot tell.
TableDef Connection::readDefinition(const QString& sqlName, const QString& schema)
{
    const QString sp = schemaPrefix(schema);
    const Cell tableCell = Cell::text(sqlName);
    TableDef def;
    def.name = sqlName;

    // The layer's own definitions, where the file has them.
    const bool hasMeta = hasMetaIn(schema);
    std::vector<FieldDef> metaFields;  // in the layer's order
    std::vector<IndexDef> metaIndexes;
    if (hasMeta) {
        Stmt t = prepare(QStringLiteral("SELECT name FROM %1\"_wd_tables\" WHERE tbl=?1").arg(sp));
        t.bindInPlace(1, tableCell);
        if (t.step() == SQLITE_ROW)
            def.name = textOf(t.get(), 0);
        t.release();
        Stmt f = prepare(QStringLiteral("SELECT name, type, size, required FROM %1\"_wd_fields\" WHERE tbl=?1 ORDER BY pos").arg(sp));
        f.bindInPlace(1, tableCell);
        while (f.step() == SQLITE_ROW) {
            FieldDef fd;
            fd.name = textOf(f.get(), 0);
            const unsigned char* letter = sqlite3_column_text(f.get(), 1);
            // A missing or empty letter reads as 'A', a String.
            fd.type = typeOfLetter(letter && *letter ? char(*letter) : 'A');
            fd.size = sqlite3_column_int(f.get(), 2);
            fd.required = sqlite3_column_int(f.get(), 3) != 0;
            metaFields.push_back(std::move(fd));
        }
        f.release();
        Stmt x = prepare(QStringLiteral("SELECT name, fields, kind, descending FROM %1\"_wd_indexes\" WHERE tbl=?1 ORDER BY pos").arg(sp));
        x.bindInPlace(1, tableCell);
        while (x.step() == SQLITE_ROW) {
            IndexDef ix;
            ix.name = textOf(x.get(), 0);
            ix.fields = textOf(x.get(), 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
            ix.kind = kindOfLetter(textOf(x.get(), 2));
            ix.descending = sqlite3_column_int(x.get(), 3) != 0;
            metaIndexes.push_back(ix);
        }
    }

    // The columns as the file has them: their order is the record order.
    // Each takes the layer's field of its name, case aside: the one at its
    // own place, unless the columns were reordered or renamed outside the
    // layer.
    {
        QHash<QString, int> byName;  // lower name -> place in metaFields, made when first needed
        const auto metaOf = [&](const QString& name, size_t place) -> const FieldDef* {
            // The usual case: the layer's row stands at the column's own place with the same name,
            // and no table by name has to be built.
            if (place < metaFields.size() && metaFields[place].name == name)
                return &metaFields[place];
            if (byName.isEmpty())
                for (size_t j = 0; j < metaFields.size(); ++j)
                    byName.insert(lower(metaFields[j].name), int(j));
            const auto it = byName.constFind(lower(name));
            return it != byName.constEnd() ? &metaFields[size_t(*it)] : nullptr;
        };
        Stmt c = prepare(QStringLiteral("PRAGMA %1table_info(%2)").arg(sp, quoteId(sqlName)));
        size_t place = 0;
        while (c.step() == SQLITE_ROW) {
            const QString name = textOf(c.get(), 1);
            const FieldDef* meta = metaOf(name, place++);
            // The layer's field wins over the declared type, since a Date is declared as TEXT and
            // would be inferred as String.
            FieldDef fd = meta ? *meta : inferField(name, textOf(c.get(), 2));
            // The file's spelling is taken even when the layer's differs in case, since the SQL is
            // made from this name.
            fd.name = name;
            def.fields.push_back(std::move(fd));
        }
    }

    // Indexes: the layer's, where SQLite still has them, then any made
    // outside the layer.
    QHash<QString, bool> sqliteIndexes;  // lower name -> unique
    QStringList sqliteOrder;
    {
        Stmt l = prepare(QStringLiteral("PRAGMA %1index_list(%2)").arg(sp, quoteId(sqlName)));
        while (l.step() == SQLITE_ROW) {
            const unsigned char* origin = sqlite3_column_text(l.get(), 3);
            // Origin c marks an index made by CREATE INDEX. Those SQLite makes itself for UNIQUE
            // and PRIMARY KEY clauses are left out.
            if (!origin || origin[0] != 'c' || origin[1] != 0)
                continue;
            const QString n = textOf(l.get(), 1);
            sqliteIndexes.insert(lower(n), sqlite3_column_int(l.get(), 2) != 0);
            sqliteOrder.prepend(n);  // the pragma lists the newest first
        }
    }
    QHash<QString, bool> claimed;
    for (const IndexDef& ix : metaIndexes) {
        // The index ByName of Emp is looked up as emp:byname. One that was dropped outside the
        // layer is not found, and its row is passed over.
        const QString sn = lower(sqlIndexName(sqlName, ix.name));
        if (sqliteIndexes.contains(sn)) {
            def.indexes.push_back(ix);
            claimed.insert(sn, true);
        }
    }
    for (const QString& n : sqliteOrder) {
        if (claimed.contains(lower(n)))
            continue;
        IndexDef ix;
        // An index that follows the layer's naming but has no row loses the prefix, Emp:ByName
        // becoming ByName; any other keeps its full name.
        ix.name = n.startsWith(sqlName + QLatin1Char(':'), Qt::CaseInsensitive) ? n.mid(sqlName.size() + 1) : n;
        ix.kind = sqliteIndexes.value(lower(n)) ? IndexKind::Unique : IndexKind::NonUnique;
        Stmt i = prepare(QStringLiteral("PRAGMA %1index_xinfo(%2)").arg(sp, quoteId(n)));
        while (i.step() == SQLITE_ROW) {
            if (sqlite3_column_int(i.get(), 5) == 0)  // key columns only
                continue;
            // An expression has no column name. An index made of nothing else ends up without
            // fields and is left out below.
            if (sqlite3_column_type(i.get(), 2) == SQLITE_NULL)
                continue;
            ix.fields.append(textOf(i.get(), 2));
            // One NOCASE column is enough to make a plain index case-insensitive, while a unique
            // index stays Unique. Likewise one descending column marks the whole index.
            if (textOf(i.get(), 4).compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0 && ix.kind == IndexKind::NonUnique)
                ix.kind = IndexKind::CaseInsensitive;
            if (sqlite3_column_int(i.get(), 3))
                ix.descending = true;
        }
        if (!ix.fields.isEmpty())
            def.indexes.push_back(ix);
    }
    return def;
}

void Connection::raiseAutoInc(const QString& sqlName, qint64 value)
{
    // max() keeps the counter from falling: with 7 stored, a value of 5 leaves 7 and a value of 9
    // makes it 9. A table without a row gets one, its own name standing for both names.
    Stmt u = prepare(QByteArray("INSERT INTO main.\"_wd_tables\"(tbl, name, autoinc) VALUES(?1, ?1, ?2)"
                                " ON CONFLICT(tbl) DO UPDATE SET autoinc = max(autoinc, excluded.autoinc)"));
    u.bind(1, Cell::text(sqlName));
    u.bind(2, Cell::integer(value));
    u.step();
}

// Replaces the stored definition of a table in main. It starts no transaction itself: without one
// around it, a failure halfway would leave part of a definition behind.
void Connection::writeMeta(const QString& sqlName, const TableDef& def)
{
    // Leaves the row in _wd_tables, and the statement below changes only its name, so the AutoInc
    // counter survives a new definition.
    dropMeta(sqlName);
    {
        Stmt t = prepare(QByteArray("INSERT INTO main.\"_wd_tables\"(tbl, name, autoinc) VALUES(?1, ?2, 0)"
                                    " ON CONFLICT(tbl) DO UPDATE SET name=excluded.name"));
        t.bind(1, Cell::text(sqlName));
        t.bind(2, Cell::text(def.name.isEmpty() ? sqlName : def.name));
        t.step();
    }
    {
        Stmt f = prepare(QByteArray("INSERT INTO main.\"_wd_fields\"(tbl, pos, name, type, size, required) VALUES(?1,?2,?3,?4,?5,?6)"));
        for (size_t i = 0; i < def.fields.size(); ++i) {
            const FieldDef& fd = def.fields[i];
            // A statement that has been stepped refuses new bindings until it is reset; on the
            // first round this has no effect.
            sqlite3_reset(f.get());
            f.bind(1, Cell::text(sqlName));
            f.bind(2, Cell::integer(qint64(i)));
            f.bind(3, Cell::text(fd.name));
            f.bind(4, Cell::text(QString(QLatin1Char(typeLetter(fd.type)))));
            f.bind(5, Cell::integer(fd.size));
            f.bind(6, Cell::integer(fd.required));
            f.step();
        }
    }
    {
        Stmt x = prepare(QByteArray("INSERT INTO main.\"_wd_indexes\"(tbl, pos, name, fields, kind, descending) VALUES(?1,?2,?3,?4,?5,?6)"));
        for (size_t i = 0; i < def.indexes.size(); ++i) {
            const IndexDef& ix = def.indexes[i];
            sqlite3_reset(x.get());
            x.bind(1, Cell::text(sqlName));
            x.bind(2, Cell::integer(qint64(i)));
            x.bind(3, Cell::textUtf8(ix.name.toUtf8()));
            x.bind(4, Cell::text(ix.fields.join(QLatin1Char(';'))));
            x.bind(5, Cell::text(QString(QLatin1Char(kindLetter(ix.kind)))));
            x.bind(6, Cell::integer(ix.descending));
            x.step();
        }
    }
    // After the rows are written, so that the next shape() reads the new definition instead of a
    // cached one.
    bumpSchemaGeneration();
}

void Connection::dropMeta(const QString& sqlName)
{
    // The table's row in _wd_tables, with its AutoInc counter, is not touched.
    for (const char* t : {"_wd_fields", "_wd_indexes"}) {
        Stmt s = prepare(QStringLiteral("DELETE FROM main.\"%1\" WHERE tbl=?1").arg(QLatin1String(t)));
        s.bind(1, Cell::text(sqlName));
        s.step();
    }
    bumpSchemaGeneration();
}

// Gives the schema name under which an alias can be used in this connection's SQL, attaching its
// folder when needed. An alias that leads to the connection's own folder is simply main.
QString Connection::schemaForAlias(const QString& alias)
{
    const QString folder = paths::canonical(resolveDatabaseFolder(alias));
    if (folder == folder_)
        return QStringLiteral("main");
    QString schema = alias;
    // Both names belong to SQLite itself, so an alias Temp is attached as Temp_db.
    if (schema.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0
        || schema.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0)
        schema += QLatin1String("_db");
    attachFolder(schema, folder);
    // A cursor of this connection that is still reading keeps the snapshot
    // of the attached file it was taken with, so what the folder's own
    // connection wrote since (a work table made for the next report) would
    // stay unseen; parked cursors let it go.
    if (!inTransaction() && sqlite3_txn_state(db_, schema.toUtf8().constData()) == SQLITE_TXN_READ)
        parkCursors();
    return schema;
}

QString Connection::attachedFolder(const QString& schema) const
{
    auto it = attached_.constFind(lower(schema));
    return it == attached_.constEnd() ? QString() : it->folder;
}

QStringList Connection::attachedFolders() const
{
    // A folder attached under two aliases is listed twice.
    QStringList folders;
    for (const auto& a : attached_)
        folders << a.folder;
    return folders;
}

bool Connection::attaches(const QString& canonicalFolder) const
{
    for (const Attachment& a : attached_)
        if (a.folder == canonicalFolder)
            return true;
    return false;
}

// Makes schema lead to the folder. Nothing happens when it does already; when it leads elsewhere,
// the old folder is detached first. Both changes are refused inside a transaction.
void Connection::attachFolder(const QString& schema, const QString& canonicalFolder)
{
    auto it = attached_.find(lower(schema));
    if (it != attached_.end()) {
        if (it->folder == canonicalFolder)
            return;
        if (inTransaction())
            throw DbError(ErrorCode::General,
                          QStringLiteral("トランザクション中は %1 を切り替えられません。").arg(schema));
        // DETACH fails while a statement is still reading from the file, so the cursors let go
        // first.
        parkCursors();
        exec(QStringLiteral("DETACH DATABASE %1").arg(quoteId(schema)));
        attached_.erase(it);
    }
    if (inTransaction())
        throw DbError(ErrorCode::General,
                      QStringLiteral("トランザクション中は %1 を結合できません。 トランザクションの前に attach してください。").arg(schema));
    // Opening the folder's own connection once makes its file and the
    // layer's tables in it, in WAL mode, before it is attached here.
    std::shared_ptr<Connection> other = acquire(canonicalFolder);
    // A hold of the attachment's own on the folder lock: other may be the only owner of that
    // connection, which then closes when this function ends.
    std::shared_ptr<FolderLock> lock = FolderLock::acquire(canonicalFolder);
    auto handle = std::make_shared<FolderHandle>(canonicalFolder);
    // ATTACH takes the file as an expression, so the path can be bound; the schema is an
    // identifier and has to be quoted into the text.
    Stmt a = prepare(QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(quoteId(schema)));
    a.bind(1, Cell::textUtf8(handle->name(kTablesFile)));
    clearOpenFailure();
    a.step();
    a.release();
    // Attached, the folder's files are named through the handle from now on.
    attached_.insert(lower(schema), Attachment{canonicalFolder, std::move(lock), std::move(handle)});
    // The setting belongs to each attached file, so the one made for main does not cover this
    // folder.
    exec(QStringLiteral("PRAGMA %1.synchronous=%2").arg(quoteId(schema), isScratchFolder(canonicalFolder) ? QStringLiteral("OFF") : QStringLiteral("FULL")));
    // The same schema name may now stand for other tables, so shapes cached under it must go.
    bumpSchemaGeneration();
}

void Connection::detachFolder(const QString& canonicalFolder)
{
    // Walks on after a match, since the folder may be attached under several aliases. The
    // transaction check is inside the loop: a folder that is not attached can be passed even
    // during one.
    for (auto it = attached_.begin(); it != attached_.end();) {
        if (it->folder != canonicalFolder) {
            ++it;
            continue;
        }
        if (inTransaction())
            throw DbError(ErrorCode::Locked, QStringLiteral("トランザクション中のため %1 を閉じられません。").arg(canonicalFolder));
        parkCursors();
        flushStatements();
        // The key is the lower-case name, which SQLite accepts because it compares schema names
        // without case.
        exec(QStringLiteral("DETACH DATABASE %1").arg(quoteId(it.key())));
        it = attached_.erase(it);
        bumpSchemaGeneration();
    }
}

void Connection::close()
{
    // The destructor calls this again after an explicit close(), which must then do nothing.
    if (!db_)
        return;
    // A copy, so that cursors may take themselves off the list while they are told.
    const std::vector<CursorLink*> copy = cursors_;
    for (CursorLink* c : copy)
        c->connectionClosed();
    cursors_.clear();
    flushStatements();
    // Collected for closeEngine(), which may have to keep them. attached_ is cleared only
    // afterwards, because until then the engine names its files through these handles.
    std::vector<FolderHandle*> attachedHandles;
    for (const Attachment& a : std::as_const(attached_))
        attachedHandles.push_back(a.handle.get());
    closeEngine(db_, handle_, attachedHandles);
    db_ = nullptr;
    writeHeldIn_ = 0;
    attached_.clear();
    // Given up only after the engine is closed, so that nobody else gets the folder while this
    // process still has its files open.
    lock_.reset();
    auto it = connections().find(folder_);
    if (it != connections().end()) {
        auto live = it->lock();
        // The entry may belong to a newer connection of the same folder by now; only a dead one or
        // this connection's own is removed.
        if (!live || live.get() == this)
            connections().erase(it);
    }
    // The definitions this connection knew go with it; its cursors are
    // closed and other connections know other folders (a folder attached
    // elsewhere is detached on its own), so nothing else needs reading again.
    shapes_.clear();
    hasMeta_.clear();
    printSql_.clear();
}

// ---------------------------------------------------------------- WriteScope

WriteScope::WriteScope(Connection& c) : c_(c)
{
    // The outermost scope owns the transaction and inner ones set savepoints, so an inner failure
    // undoes its own writes alone.
    if (c_.inTransaction()) {
        savepoint_ = true;
        // Nested scopes can share this name: RELEASE and ROLLBACK TO act on the most recent
        // savepoint that has it.
        c_.exec(QByteArray("SAVEPOINT wd_scope"));
    } else {
        c_.begin();
    }
}

// Undoes the work unless commit() got through. Errors of the rollback itself are ignored here,
// since a destructor must not throw while another error is on its way.
WriteScope::~WriteScope()
{
    if (done_ || c_.isClosed())
        return;
    // The rollback would abort statements that are still running, so the cursors let go of theirs
    // first.
    c_.parkCursors();
    // ROLLBACK TO undoes the writes but leaves the savepoint standing; the RELEASE takes it away.
    // The other branch asks first, as SQLite may have ended the transaction itself.
    if (savepoint_)
        sqlite3_exec(c_.db(), "ROLLBACK TO wd_scope; RELEASE wd_scope", nullptr, nullptr, nullptr);
    else if (c_.inTransaction())
        sqlite3_exec(c_.db(), "ROLLBACK", nullptr, nullptr, nullptr);
    c_.flushStatements();
    // Rows and tables may have gone back to an earlier state, so both counts move, as in
    // Connection::rollback().
    bumpWriteGeneration();
    bumpSchemaGeneration();
}

void WriteScope::commit()
{
    // In an inner scope this only merges the writes into the outer one, which can still undo them;
    // they become lasting with the outermost commit.
    if (savepoint_)
        c_.exec(QByteArray("RELEASE wd_scope"));
    else
        c_.commit();
    // Set only when nothing was thrown, so that a failed commit is still rolled back by the
    // destructor.
    done_ = true;
}

// ---------------------------------------------------------------- idle parking

void scheduleIdlePark()
{
    // Without an application object there is nothing to tie the timer to, and the cursors stay as
    // they are.
    if (g_parkScheduled || !QCoreApplication::instance())
        return;
    g_parkScheduled = true;
    // Runs 200 ms after the first call, not the last, and only once the event loop gets its turn.
    // The application object is the context, so the call is dropped when that goes first.
    QTimer::singleShot(200, QCoreApplication::instance(), [] {
        // Cleared before the parking, so that a request made during it gets a timer of its own.
        g_parkScheduled = false;
        for (const auto& c : Connection::all())
            c->parkCursors();
    });
}

}  // namespace wd::db::detail
