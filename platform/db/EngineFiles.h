// How SQLite reaches the files of a data folder. Internal to the table
// layer.
//
// SQLite opens the tables file, and later by itself its rollback journal
// (at every write transaction), its write-ahead log and the log's shared
// memory, by name. A folder on a share can hold what another user put
// under those names, at any moment between two transactions: checks
// before SQLite's open would leave a window each time it makes a journal
// anew. So every open SQLite makes goes through a guard on the descriptor
// itself, right after the open and before SQLite reads or writes it: only
// a regular file of a single name passes (a link is not followed at all).
// A FIFO there would hold the program, a device or socket would take the
// pages, and a hard link to another file would write the company's pages
// into it.
//
// Nor does SQLite open, ask after or delete any file but those it makes
// for a database the layer serves (a folder of a FolderHandle alive): the
// database's own file, its journal, log, shared memory and super-journals,
// in that folder. A rollback journal names the super-journal of a commit
// over several files, which SQLite reads and deletes once no journal it
// lists is hot; any other name a journal holds (a file anywhere, one of
// another name in the folder, a link or FIFO at a super-journal's name)
// is refused as a damaged journal, naming it, before a page of it is
// played back. The journal stays as it is. A commit over several folders
// keeps its super-journal beside the connection's main file: the journal
// of an attached folder naming it is played back while that folder is
// served too, and else refused the same way, never taken for done.
// SQLite's temporary files, named by SQLite itself and made exclusively,
// are the one exception.
//
// SQLite also names files by paths of at most 512 bytes. The layer's
// connections therefore name the files of a folder with a longer path
// through a descriptor of the folder ("/proc/self/fd/<n>/tables.sqlite3"),
// so that any folder the file system takes can hold tables. Only those:
// the journals of a commit over several files in rollback mode carry the
// name of the commit's super-journal, by which the process that recovers
// from a crash finds it, and a descriptor name of another process leads
// nowhere there. For such a folder SQLite then takes a commit over several
// files that a crash cut short for done.
#pragma once

#include <QByteArray>
#include <QString>

namespace wd::db::detail {

// The name of the table layer's VFS (SQLite's unix VFS taking the names
// of FolderHandle as they are), registered with the guard on first use.
const char* engineVfs();

// A folder held open for the names SQLite opens its files by.
class FolderHandle {
public:
    FolderHandle() = default;
    // Raises DbError naming the folder when it cannot be opened.
    explicit FolderHandle(const QString& canonicalFolder);
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // The name of a file of the folder for SQLite: its path, or for a
    // folder SQLite cannot name so, a name through the descriptor held.
    QByteArray name(const char* file) const;
    // For a connection SQLite closes only once its last statement goes:
    // the descriptor stays open for as long as the process runs, since a
    // later descriptor of the same number would lead its names into
    // another folder.
    void keepForGood();

private:
    void release();

    QByteArray path_;
    QByteArray served_;  // the name of the folder in its files' names
    int fd_ = -1;
};

// What a damaged rollback journal names in place of a super-journal.
enum class NamedFile {
    Outside,     // a file outside the folders served
    OtherName,   // a file in one, of a name SQLite makes for none of its databases
    Link,        // a link at a super-journal's name
    NotAFile,    // a FIFO, folder, device or socket there
    HardLinked,  // a file of more than one name there
};
// The refusal of the journal (paths as the user knows them).
QString journalRefusal(const QString& journal, NamedFile what, const QString& named);

// Why the last file SQLite could not open in this thread failed.
struct OpenFailure {
    QString refusal;  // the guard's, naming the file
    QString cause;    // else the system's cause in words ("" for none)
    QString path;     // the file

    bool isEmpty() const { return refusal.isEmpty() && cause.isEmpty(); }
    // The refusal, or lead followed by the cause and the file (lead alone
    // when nothing is known).
    QString message(const QString& lead) const;
};
// Taken once: empty when no open failed since it was last taken.
OpenFailure takeOpenFailure();
// Forgets what takeOpenFailure() would give.
void clearOpenFailure();

}  // namespace wd::db::detail
