// Databases of the table layer: a folder holding one SQLite file,
// "tables.sqlite3", in which each of the system's Paradox table files
// ("tMeisai.DB", any case) is the SQLite table "tMeisai".
//
// A database is named by an alias ("Kelton", "KeltonTemp", "Convert" ...)
// or by a folder path (system form "\Holdra\Kelton\Db" or native). All
// Database objects, tables and queries of one process on one folder share
// one SQLite connection, and with it one transaction: they never wait for
// each other. Transactions of different processes exclude each other on
// the file (the second waits a few seconds, then gets DbError(Locked)).
//
// Everything here raises DbError (DbError.h) on failure. Objects of the
// layer are used from one thread.
#pragma once

#include "platform/db/DbError.h"
#include "platform/db/FolderLock.h"
#include "platform/db/TableDef.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace wd::db {

namespace detail {
class Connection;
}

// The file of a folder's tables, and a test for the files the layer keeps
// in a data folder (the tables file with its "-wal", "-shm" and "-journal"
// companions, the lock file, the module locks and the journal of a backup
// rotation), which a folder copy must not copy as bytes: see backupFile().
inline constexpr char kTablesFileName[] = "tables.sqlite3";
bool isEngineFile(const QString& fileName);

// ---------------------------------------------------------------- aliases

// Points an alias at a folder (system or native path; resolved when a
// database is opened). Databases opened afterwards use the new folder;
// those already open keep theirs. A scratch folder (the work folder of
// reports and conversions) is written without waiting for the disk.
// An empty folder leaves the alias known but unusable until it is set.
void setAlias(const QString& alias, const QString& folder, bool scratch = false);
void removeAlias(const QString& alias);
bool isAlias(const QString& name);
QString aliasFolder(const QString& alias);  // as set, "" when unknown
// The native folder a database name stands for (alias or path).
QString databaseFolder(const QString& aliasOrFolder);

// A company's data folder is used by one workstation at a time: a folder
// of an alias so marked (the company's, Kelton) refuses to open while a
// program of another workstation holds it, with "現在使用中のデータです。"
// naming that workstation and its operator (see FolderLock.h). Folders of
// other aliases (the product folder's shared tables) are opened by several
// workstations at once.
void setAliasOneWorkstation(const QString& alias, bool oneWorkstation = true);

// ---------------------------------------------------------------- where a folder lives

// How a folder's tables file is journalled. SQLite's write-ahead log needs
// memory shared by every process using the file, which a network or
// user-space file system cannot give between hosts: a folder there keeps a
// rollback journal, synced in full, and is never opened in WAL. A file a
// program left in WAL there is turned back when its log is gone; while its
// log ("-wal") is there, the folder is refused (DbError Locked, naming the
// log) until the program that wrote it closes it.
enum class JournalMode { Wal, Rollback };

// Network and user-space file systems by their statfs type: NFS, SMB/CIFS,
// 9p, FUSE, AFS, Coda, NCP, Ceph, Lustre, OCFS2, GFS2, VirtualBox shares.
bool isNetworkFileSystemType(qint64 type);
// The journal of a folder (system or native path), chosen once per folder
// and process, before its first open: Rollback on a network file system or
// at or below a folder that $WAGEDESK_NETWORK_FOLDERS names (folders
// separated by ':', for a share whose type does not tell; "/" for all),
// else Wal.
JournalMode journalMode(const QString& folder);

// ---------------------------------------------------------------- Database

enum class BatchMode {
    Copy,          // the destination is made anew with the source's fields (no indexes) and gets every row
    Append,        // every source row is added to the existing destination
    AppendUpdate,  // rows whose primary key the destination has replace it; the rest are added
};

struct RebuildResult {
    int rowsKept = 0;         // rows in the rebuilt table
    int keyViolations = 0;    // rows written to the key-violation table
    int problems = 0;         // rows written to the problem table
    int damagedStretches = 0;  // runs of unreadable rows passed over (their rows are lost)
};

class Database {
public:
    Database() = default;
    // Opens the database of an alias or folder. A folder that does not
    // exist, or an alias whose folder is not set, raises
    // DbError(FolderNotFound); the folder's tables file is made when it is
    // missing.
    explicit Database(const QString& aliasOrFolder);

    bool isOpen() const;
    QString name() const { return name_; }  // as given
    QString folder() const;                 // native, canonical
    QString filePath() const;

    // Transactions: one per connection, so one for every Database object on
    // the folder. startTransaction takes the file's write lock at once
    // (waiting up to a few seconds for another process's transaction);
    // a second start while one runs raises DbError.
    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Tables. Names may be given as files ("mSyain.DB") or plain ("mSyain").
    bool tableExists(const QString& table) const;
    QStringList tableNames() const;  // the SQLite names, without extension
    // The definition as created: fields in record order with type, size and
    // required mark, and the indexes. A table made outside the layer is
    // described from its declared column types.
    TableDef tableDef(const QString& table) const;
    // Creates a table; an existing one of that name raises
    // DbError(TableExists) unless replace is set, when it is dropped first.
    void createTable(const TableDef& def, bool replace = false);
    void deleteTable(const QString& table);
    void renameTable(const QString& from, const QString& to);
    void emptyTable(const QString& table);

    // Restructuring keeps the rows. A change SQLite cannot make in place
    // (a field at a position, a changed type, a dropped indexed field)
    // rebuilds the table into a new one inside one write unit, matching
    // fields by name.
    void alterTable(const QString& table, const TableDef& newDef);
    void addField(const QString& table, const FieldDef& field, int position = -1);  // -1: at the end
    void dropField(const QString& table, const QString& field);
    void widenField(const QString& table, const QString& field, int newSize);  // String and Memo sizes
    // Widens a String field, when value would be cut, to hold it whole: a
    // path the operator chose, which no fixed size foresees. Nothing when
    // it fits. Before a cursor on the table is opened.
    void widenToHold(const QString& table, const QString& field, const QString& value);
    void addIndex(const QString& table, const IndexDef& index);
    void dropIndex(const QString& table, const QString& index);

    // Attaches the file of another alias's folder to this connection, so
    // that queries reach its tables as "Alias".table. Queries attach by
    // themselves when no transaction runs; inside a transaction SQLite
    // cannot attach, so attach before starting one.
    void attach(const QString& alias);

    // Runs statements without parameters (several separated by ';').
    void execSQL(const QString& sql);

    // "ok" checks: the messages of SQLite's integrity check of the whole
    // file or of one table; empty when nothing is wrong.
    QStringList checkIntegrity(const QString& table = QString()) const;
    // Rebuilds a damaged table from its definition into a fresh table of
    // the same name: every row that can be read is written again; rows that
    // would repeat a unique key go to keyViolTable and rows that cannot be
    // written as they are go to problemTable, both (re)made in workDb only
    // when they get rows. Pages of the old table too damaged to be freed
    // are given back by a VACUUM afterwards (when no transaction runs).
    RebuildResult rebuildTable(const QString& table, const Database& workDb,
                               const QString& keyViolTable = QStringLiteral("keyviol"),
                               const QString& problemTable = QStringLiteral("problem"));
    // Gives the space of deleted rows back (VACUUM); no transaction may run.
    void compact();

    std::shared_ptr<detail::Connection> connection() const;  // raises DbError(NotOpen) when closed

private:
    std::shared_ptr<detail::Connection> conn_;
    QString name_;
};

// Rolls back in its destructor unless committed.
class Transaction {
public:
    explicit Transaction(const Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();
    bool isActive() const { return active_; }

private:
    Database db_;
    bool active_ = false;
};

// A savepoint of the running transaction: rollback() takes back what was
// written since it was made and the transaction goes on; it is released by
// release() or, when neither was called, rolled back by its destructor.
// Savepoints nest. Without a running transaction it raises DbError.
class Savepoint {
public:
    explicit Savepoint(const Database& db);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    void release();
    void rollback();
    bool isActive() const { return active_; }

private:
    Database db_;
    QByteArray name_;
    bool active_ = false;
};

// Copies the rows of a table into another (same or other database),
// matching fields by name (case-insensitive); a destination field the
// source lacks is left empty, texts are cut to the destination's sizes.
// One write unit on the destination: a key violation raises
// DbError(KeyViolation) and leaves the destination as it was. Returns the
// number of rows written.
int batchMove(const Database& source, const QString& sourceTable, const Database& dest, const QString& destTable,
              BatchMode mode);

// Copies a folder's tables file into another folder through SQLite's
// online backup, consistent even while the source is in use. The copy is
// written beside the destination and renamed into place; a destination
// file open in this process is written through its connection instead.
// A destination folder another process holds raises DbError(Locked).
void backupFile(const QString& folderFrom, const QString& folderTo);

// Closes every connection of this process to a folder's file, and detaches
// it where it is attached, so that the folder can be replaced or deleted.
// Tables and queries on it are closed; Database objects on it raise
// DbError(NotOpen) from then on. A transaction running on it raises
// DbError(Locked) and leaves everything open.
void closeFolder(const QString& folder);
bool isFolderOpen(const QString& folder);
// The canonical folders whose tables files this process has open, directly
// or attached.
QStringList openFolders();

}  // namespace wd::db
