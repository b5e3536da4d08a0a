// The shared SQLite connection of one data folder, and what the public
// classes of the table layer build on: prepared-statement leases, the
// layer's metadata, write scopes, the error mapping and the aliases.
// Internal to the table layer.
//
// One connection per canonical file path in the process: every Database,
// Table and Query on a folder goes through it, so they share its
// transaction and never wait for each other. The layer belongs to one
// thread: connections are opened without SQLite's own locking.
#pragma once

#include "platform/db/EngineFiles.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqlValue.h"
#include "platform/db/TableDef.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace wd::db::detail {

class Connection;
class FolderLock;
struct ReadTargets;

inline constexpr char kTablesFile[] = "tables.sqlite3";

// Before SQLite opens a folder's tables file by name: raises DbError,
// naming the file, when the tables file, one of its journals or the lock
// file is anything but a regular file of a single name (a link, hard
// link, FIFO, device, socket or folder). Missing ones are fine. The guard
// of EngineFiles.h holds at every open after this.
void requireEngineFilesRegular(const QString& canonicalFolder);

// Closes a handle of SQLite whose files are named through folder (and the
// folders of its attachments): when SQLite keeps it until its last
// statement goes, their descriptors stay open for good.
void closeEngine(sqlite3* h, FolderHandle& folder, const std::vector<FolderHandle*>& attached = {});

// Process-wide counters. Every write that a cursor cannot attribute to one
// table (a query, a rollback) bumps the write generation; every change of
// a table's structure bumps the schema generation.
quint64 writeGeneration();
void bumpWriteGeneration();
quint64 schemaGeneration();
void bumpSchemaGeneration();
// Bumped by every change of the alias list: it decides which qualifiers of
// a query's text name another folder.
quint64 aliasGeneration();

// Something that may hold a statement of a connection open across calls
// (a table cursor): it must let go on request, keeping its current row.
class CursorLink {
public:
    virtual ~CursorLink() = default;
    virtual void park() = 0;              // release the statement, keep the row
    virtual void connectionClosed() = 0;  // the connection is gone for good
};

// Where a cursor keeps the prepared statement of one of its statement
// texts between uses. It holds the statement reset, and only while the
// connection has not let go of its statements since (flushes).
// A slot that goes away gives its statement to the connection's cache.
struct StmtSlot {
    sqlite3_stmt* idle = nullptr;
    quint64 flushes = 0;
    // Set by an owner that keeps its statement's values bound from lease to
    // lease: a lease that ends in the slot leaves them, and the next lease
    // of that same statement says so (Stmt::bindingsKept()).
    bool keepBindings = false;
    bool bindingsLeft = false;  // idle holds what the last lease of the slot bound
    std::weak_ptr<Connection> conn;
    QByteArray key;
    StmtSlot() = default;
    StmtSlot(const StmtSlot&) = delete;
    StmtSlot& operator=(const StmtSlot&) = delete;
    ~StmtSlot();
};

// A prepared statement borrowed from the connection's cache, or from a
// cursor's slot; given back (reset, bindings cleared) when the lease ends.
class Stmt {
public:
    Stmt() = default;
    Stmt(Connection* c, QByteArray key, sqlite3_stmt* s) : conn_(c), key_(std::move(key)), s_(s) {}
    Stmt(Connection* c, QByteArray key, sqlite3_stmt* s, std::shared_ptr<StmtSlot> home, quint64 flushes,
         bool bindingsKept = false)
        : conn_(c), key_(std::move(key)), s_(s), home_(std::move(home)), flushes_(flushes), bindingsKept_(bindingsKept)
    {
    }
    Stmt(Stmt&& o) noexcept { *this = std::move(o); }
    Stmt& operator=(Stmt&& o) noexcept;
    ~Stmt() { release(); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    sqlite3_stmt* get() const { return s_; }
    explicit operator bool() const { return s_ != nullptr; }
    // The statement holds the values the last lease of its slot bound (a
    // slot that keeps bindings); otherwise nothing is known of them.
    bool bindingsKept() const { return bindingsKept_; }
    void release();
    // What the statement does until the lease ends is counted against
    // targets (ReadCounts.h).
    void countFor(const ReadTargets* targets) { counts_ = targets; }

    // SQLITE_ROW or SQLITE_DONE; any other result raises DbError.
    int step();
    void bind(int index, const Cell& c) { bindCell(s_, index, c); }
    // c stays as it is until the lease ends, which clears the bindings.
    void bindInPlace(int index, const Cell& c) { bindCellInPlace(s_, index, c); }
    // Binds a named parameter (":name"); absent names are ignored.
    void bind(const char* name, const Cell& c);
    // The lease ends in home, made at the given count of flushes.
    void keepIn(std::shared_ptr<StmtSlot> home, quint64 flushes)
    {
        home_ = std::move(home);
        flushes_ = flushes;
    }

private:
    Connection* conn_ = nullptr;
    QByteArray key_;
    sqlite3_stmt* s_ = nullptr;
    std::shared_ptr<StmtSlot> home_;
    quint64 flushes_ = 0;
    bool bindingsKept_ = false;
    const ReadTargets* counts_ = nullptr;
};

// Field positions by name, shared by the datasets of one table: the exact
// spelling first, then the case-folded one (the first of two equal names
// wins either way).
struct FieldLookup {
    QHash<QString, int> exact;
    QHash<QString, int> folded;
    int find(const QString& name) const;
    static std::shared_ptr<const FieldLookup> of(const std::vector<FieldDef>& fields);
};

// What every cursor of one table shares, made once per change of
// structure: the definition and the statement texts that depend on it
// alone.
struct TableShape {
    QString sqlName;
    TableDef def;
    std::vector<QString> quoted;  // each field as an SQL identifier
    QString table;                // the table as an SQL identifier
    QString select;               // "_rowid_, f1, ... fn"
    QByteArray insertSql;         // every field, in order, as ?1 ... ?n
    QByteArray fetchSql;          // the row of rowid ?1
    QByteArray deleteSql;         // delete the row of rowid ?1
    QByteArray existsSql;         // 1 when the row of rowid ?1 exists
    std::shared_ptr<const FieldLookup> names;
    // Per field: a number in a case-insensitive index. A number compared
    // with a number under that index's collation compares the same, and
    // only so can SQLite search the index for it.
    std::vector<char> numberInNocaseIndex;
    // The fields a row must hold a value in (required, not AutoInc).
    std::vector<int> required;
    // The fields of each primary or unique index.
    std::vector<std::vector<int>> uniqueKeys;
    // The counters its cursors' statements count against (ReadCounts.h).
    const ReadTargets* reads = nullptr;
    // Statement texts the cursors of the table have made, by their shape,
    // so that a cursor opened afresh makes none of them again.
    mutable QHash<QString, std::pair<QByteArray, QByteArray>> texts;
};

// What the text of a query comes to on one connection: the text SQLite
// reads and, once a query of it has been opened, the fields of its result.
// Kept by the text and the sizes of its list parameters while the tables'
// structure, the aliases and the connection's statements stay as they
// were, so that a query opened again neither rewrites its text nor looks
// up its columns' definitions.
struct QueryShape {
    QString text;
    QByteArray utf8;
    bool hasFields = false;
    // Known once the text has run: one statement that changes no
    // structure, which runs from the connection's statement cache.
    bool singleDml = false;
    // The parameters' names of a one-statement text, lower case, by index
    // from 1 (made at the first binding).
    std::vector<QString> paramNames;
    // The places of the list parameters' values.
    SqlRewriteOutput places;
    std::vector<FieldDef> fields;
    std::vector<bool> typed;  // per column: a field of a table, or computed
    std::shared_ptr<const FieldLookup> names;
    // The tables a one-statement text reads, once known.
    const ReadTargets* reads = nullptr;
    bool readsKnown = false;
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // The connection of a folder (native path), opened on first use. A
    // folder that does not exist raises DbError(FolderNotFound).
    static std::shared_ptr<Connection> acquire(const QString& nativeFolder);
    // Live connections of the process.
    static std::vector<std::shared_ptr<Connection>> all();
    static std::shared_ptr<Connection> find(const QString& canonicalFolder);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& folder() const { return folder_; }  // canonical
    QString file() const;
    sqlite3* db() const;  // raises DbError(NotOpen) once closed
    bool isClosed() const { return db_ == nullptr; }

    Stmt prepare(const QByteArray& sql);
    Stmt prepare(const QString& sql) { return prepare(sql.toUtf8()); }
    // The statement of a cursor's slot when it holds one, else one of the
    // cache; either way it goes back to the slot when the lease ends.
    Stmt prepare(const QByteArray& sql, const std::shared_ptr<StmtSlot>& home);
    // Counts flushStatements(): a statement kept from before is not used.
    quint64 flushes() const { return flushes_; }
    // Runs statements that return nothing of interest.
    void exec(const QByteArray& sql);
    void exec(const QString& sql) { exec(sql.toUtf8()); }
    void giveBack(const QByteArray& key, sqlite3_stmt* s);
    void flushStatements();
    // The shape kept for a key; nullptr when there is none, or it may be out
    // of date.
    std::shared_ptr<QueryShape> queryShape(const QString& key);
    void keepQueryShape(const QString& key, std::shared_ptr<QueryShape> shape);

    bool inTransaction() const;
    // PRAGMA data_version of the folder's file: it moves with commits of
    // other connections. Read once per write transaction, since no other
    // connection can commit while this one holds the write lock.
    qint64 dataVersion();
    // While this connection holds the write lock, a number that stays the
    // same until that transaction ends: nothing of another connection can
    // have been committed between two equal readings. 0 without the lock.
    quint64 writeSerial() const
    {
        if (!db_)
            return 0;
        // The lock, once seen, is held until the transaction ends, which the
        // hooks count: asking SQLite again (a search of the schemas by name)
        // is needed only after that.
        if (writeHeldIn_ == transactions_)
            return transactions_;
        if (sqlite3_txn_state(db_, "main") != SQLITE_TXN_WRITE)
            return 0;
        writeHeldIn_ = transactions_;
        return transactions_;
    }
    void begin();
    void commit();
    void rollback();

    void addCursor(CursorLink* c);
    void removeCursor(CursorLink* c);
    void parkCursors();
    // A cursor that stands on a row found outside a transaction, in the
    // statement that found it: the statement keeps its read snapshot, so
    // the cursor is parked before any other statement of the connection
    // runs (letGoOfSnapshot(), which prepare() and exec() call).
    void holdSnapshot(CursorLink* c) { snapshotHolder_ = c; }
    void releaseSnapshot(CursorLink* c)
    {
        if (snapshotHolder_ == c)
            snapshotHolder_ = nullptr;
    }
    void letGoOfSnapshot()
    {
        if (CursorLink* c = std::exchange(snapshotHolder_, nullptr))
            c->park();
    }

    // Change counter of one table, bumped by every row posted or deleted
    // through a cursor. Shared so that a cursor can hold on to it.
    std::shared_ptr<quint64> tableGeneration(const QString& sqlName);
    void bumpTable(const QString& sqlName) { ++*tableGeneration(sqlName); }

    // Definitions. schema is "main" or an attached schema name.
    QString sqlTableName(const QString& table, const QString& schema = QStringLiteral("main"));  // "" when absent
    bool tableExists(const QString& table, const QString& schema = QStringLiteral("main"));
    const TableDef& definition(const QString& table, const QString& schema = QStringLiteral("main"));
    // The shape of a table; DbError(TableNotFound) when there is none.
    std::shared_ptr<const TableShape> shape(const QString& table, const QString& schema = QStringLiteral("main"));
    QStringList tableNames(const QString& schema = QStringLiteral("main"));
    void writeMeta(const QString& sqlName, const TableDef& def);
    void dropMeta(const QString& sqlName);
    // Raises the stored AutoInc counter of a table to at least value.
    void raiseAutoInc(const QString& sqlName, qint64 value);

    // The schema name under which a query reaches the folder of an alias:
    // "main" for this connection's own folder, else the alias's file
    // attached under the alias's name (attached once and kept).
    QString schemaForAlias(const QString& alias);
    void attachFolder(const QString& schema, const QString& canonicalFolder);
    void detachFolder(const QString& canonicalFolder);
    // The folder of an attached schema ("" when not attached).
    QString attachedFolder(const QString& schema) const;
    bool attaches(const QString& canonicalFolder) const;
    // The canonical folders of every attached schema.
    QStringList attachedFolders() const;

    void close();

private:
    explicit Connection(const QString& canonicalFolder);
    void open();
    void ensureMeta();
    bool hasMetaIn(const QString& schema);
    QByteArray structurePrint(const QString& name, const QString& schema, bool hasMeta, QString& sqlName);
    qint64 dataVersionOf(const QString& schema);
    std::shared_ptr<const TableShape> makeShape(const QString& sqlName, const QString& schema);
    TableDef readDefinition(const QString& sqlName, const QString& schema);

    QString folder_;
    sqlite3* db_ = nullptr;
    FolderHandle handle_;
    std::shared_ptr<FolderLock> lock_;
    QHash<QByteArray, std::vector<sqlite3_stmt*>> idle_;
    int idleCount_ = 0;
    quint64 flushes_ = 1;
    quint64 transactions_ = 1;  // counts ended transactions (commit and rollback hooks)
    mutable quint64 writeHeldIn_ = 0;  // the value of transactions_ when the write lock was seen held
    quint64 versionRead_ = 0;   // the value of transactions_ when version_ was read under the write lock
    qint64 version_ = 0;
    std::vector<CursorLink*> cursors_;
    CursorLink* snapshotHolder_ = nullptr;
    QHash<QString, std::shared_ptr<quint64>> tableGens_;
    QHash<QString, std::shared_ptr<const TableShape>> shapes_;  // by schema and lower-case name
    quint64 shapesGen_ = 0;
    QHash<QString, bool> hasMeta_;  // by lower-case schema: the layer's tables are there
    QHash<QString, QByteArray> printSql_;  // structurePrint()'s statement, by schema and hasMeta
    QHash<QString, std::shared_ptr<QueryShape>> queryShapes_;
    // The schema generation, flushes and alias generation the kept query
    // shapes were made under.
    quint64 queryShapesSchema_ = 0, queryShapesFlushes_ = 0, queryShapesAliases_ = 0;
    void checkQueryShapes();
    struct Attachment {
        QString folder;
        std::shared_ptr<FolderLock> lock;
        std::shared_ptr<FolderHandle> handle;
    };
    QHash<QString, Attachment> attached_;  // by lower-case schema name
};

// Groups several statements into one unit: a savepoint inside a running
// transaction, else a transaction of its own. Rolls back unless committed.
class WriteScope {
public:
    explicit WriteScope(Connection& c);
    ~WriteScope();
    void commit();
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

private:
    Connection& c_;
    bool savepoint_ = false;
    bool done_ = false;
};

// Raises the DbError of a failed SQLite call.
[[noreturn]] void throwSqlite(sqlite3* db, int rc);
// The same for an extended result code and SQLite's text, taken before a
// later call could replace them.
[[noreturn]] void throwSqliteCode(int extendedCode, const QString& detail);

QString quoteId(const QString& name);
// "tMeisai.DB" -> "tMeisai"; a folder part is cut off.
QString stripTableName(const QString& fileName);
// The declared SQLite type of a field.
const char* declaredType(FieldType t);
char typeLetter(FieldType t);
FieldType typeOfLetter(char c, bool* ok = nullptr);
// The field a column of a table made outside the layer stands for.
FieldDef inferField(const QString& name, const QString& declType);
QString sqlIndexName(const QString& sqlTable, const QString& indexName);

// Aliases: alias -> folder, and folders whose files are scratch (written
// without waiting for the disk).
QString aliasFolderNative(const QString& alias, bool* known = nullptr);
bool isScratchFolder(const QString& canonicalFolder);
// The folder of an alias marked one-workstation (setAliasOneWorkstation).
bool isOneWorkstationFolder(const QString& canonicalFolder);
// The native folder a database name stands for: an alias's folder, else
// the name taken as a path.
QString resolveDatabaseFolder(const QString& name);
bool isAliasName(const QString& name);

// Parks the cursors of every connection when the event loop next runs, so
// that no read transaction stays open while the program waits for input.
void scheduleIdlePark();

}  // namespace wd::db::detail
