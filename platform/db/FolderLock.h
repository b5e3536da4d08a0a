// The lock file of a data folder. While a process has a database open on a
// folder (or has the folder's file attached to another database) the folder
// holds "PARADOX.LCK": one line per holding process naming the workstation,
// the user, the process and the operator, and a shared advisory lock
// (flock) on the file for as long as the process uses the folder. The file
// of a process that ended without closing stays behind unlocked: that is a
// stale lock, whose lines the next holder finding nobody else drops.
//
// A folder one workstation at a time may hold (setAliasOneWorkstation)
// refuses to open while a process of another workstation holds it: the
// opening raises DbError(Locked) with "現在使用中のデータです。,,[" +
// workstation + "]-[" + operator + "]". That takes byte-range locks the
// share honours across hosts (NFS v4, SMB 3).
#pragma once

#include <QList>
#include <QString>
#include <memory>

namespace wd::db {

inline constexpr char kLockFileName[] = "PARADOX.LCK";

enum class LockStatus {
    None,   // no lock file
    Held,   // some process holds the lock (this one included)
    Stale,  // the file exists but nobody holds its lock
};

struct LockHolder {
    QString host;
    QString user;
    qint64 pid = 0;
    QString op;  // the operator ("0001:山田"), empty before one logged on
    bool thisProcess = false;
};

// The operator this process's lock lines name from now on (code and name
// as "code:name"; empty for none).
void setLockOperator(const QString& op);

// "現在使用中のデータです。,,[" + workstation + "]-[" + operator + "]": the
// refusal of a folder a holder of another workstation has open (its user
// where it names no operator).
QString inUseElsewhereMessage(const LockHolder& holder);

struct FolderLockState {
    LockStatus status = LockStatus::None;
    // The processes the file names. For a held lock, lines of processes of
    // this workstation that no longer run are left out.
    QList<LockHolder> holders;
    bool heldByThisProcess = false;
};

// The lock state of a folder (system or native path).
FolderLockState folderLockState(const QString& folder);

// Removes a stale lock file; false when the lock is held (or there is no
// file, or it cannot be removed).
bool removeStaleLock(const QString& folder);

// The folder held exclusively, for as long as the object lives: nobody
// else holds its lock now, and a program that opens it meanwhile waits.
// A command that moves or removes a folder holds it this way while it
// acts, so that nobody's open data goes from under them. The folder's own
// connections of this table layer must be closed first.
class ExclusiveFolderHold {
public:
    // Empty when some process (this one's other connections included)
    // holds the folder, or its lock file cannot be made.
    static std::unique_ptr<ExclusiveFolderHold> tryAcquire(const QString& folder);
    ~ExclusiveFolderHold();
    ExclusiveFolderHold(const ExclusiveFolderHold&) = delete;
    ExclusiveFolderHold& operator=(const ExclusiveFolderHold&) = delete;

private:
    ExclusiveFolderHold() = default;
    int fd_ = -1;
    QByteArray path_;
    bool made_ = false;  // the lock file was made for the hold
};

// A part of the program that works on a folder's tables alone (a module
// whose tables are opened exclusively): one process at a time holds it.
// Its lock file, "MODULE-<name>.LCK" in the folder, is held with an
// exclusive advisory lock and names the holder's workstation, user and
// process; the holder takes the file away when it lets go, and a file a
// crash left behind is taken over by the next holder. The table layer
// counts it among its own files (isEngineFile), so folder copies leave it
// out.
class ModuleLock {
public:
    // Empty when another process holds the module, or the file cannot be
    // made (the folder is not writable); holder, when given, then receives
    // whom the file names (empty fields when it names nobody).
    static std::unique_ptr<ModuleLock> tryAcquire(const QString& folder, const QString& name,
                                                  LockHolder* holder = nullptr);
    ~ModuleLock();
    ModuleLock(const ModuleLock&) = delete;
    ModuleLock& operator=(const ModuleLock&) = delete;

private:
    ModuleLock() = default;
    int fd_ = -1;
    QByteArray path_;
};

inline constexpr char kModuleLockPrefix[] = "MODULE-";

namespace detail {

// One process's hold on a folder's lock file; shared by every connection
// and attachment of the process on that folder.
class FolderLock {
public:
    static std::shared_ptr<FolderLock> acquire(const QString& canonicalFolder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    static bool isHeldHere(const QString& canonicalFolder);

private:
    FolderLock() = default;
    QString folder_;
    QString path_;
    int fd_ = -1;
    QByteArray line_;
};

}  // namespace detail

}  // namespace wd::db
