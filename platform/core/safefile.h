// Writing a file and replacing a folder so that a crash, a full disk or a
// refused rename at any moment leaves either the old content or the whole
// new one, never a mix.
//
// A file is written beside its target (same folder, so the rename stays on
// one file system), flushed to disk, renamed over the target, and the
// folder synced so that the rename itself is on disk.
//
// A folder is built in a staging folder beside its target, synced to disk
// file by file, and then exchanged with the target in one step where the
// file system can do that; elsewhere the target is renamed aside, the
// staging folder renamed in, and the target put back when that fails. The
// names left beside a target by a crash are recognisable:
//     .<name>.new-<tag>   a staging folder (or file) not yet in place
//     .<name>.old-<tag>   the former content, moved aside
// where the tag is "<pid>-<random>@<host>", so the next staging of the
// target can tell what a process that is gone left behind.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

#include <sys/types.h>

struct stat;

class QFile;
class QFileDevice;

namespace wd::safefile {

// The steps, in order; a failing step names itself in the error.
enum class Step {
    Check,       // the paths of ours looked at for links, before anything changes
    Create,      // the temporary file or the staging folder
    Write,       // the content
    SyncFile,    // the content to disk
    Rename,      // the new name over the target
    SyncFolder,  // the folder holding the target
    Fill,        // the caller's building of a staging folder
    Exchange,    // the staging folder and the target swapped
};

const char* stepName(Step step);

class Error : public std::runtime_error {
public:
    Error(Step step, const QString& path, const QString& reason, int systemError = 0);
    Step step() const { return step_; }
    QString path() const { return path_; }
    QString reason() const { return reason_; }
    // The system's error number of the failure (errno), 0 when there is
    // none (a step a test refused, a writer that gave up).
    int systemError() const { return systemError_; }
    // For a message: the cause in words and, unless the reason names it
    // already, the file or folder concerned ("…<path>"). A path that
    // cannot be made because a file stands where a folder should is told
    // by that file.
    QString message() const;

private:
    Step step_;
    QString path_;
    QString reason_;
    int systemError_;
};

// Whether a link at the path itself is followed to its file or refused.
enum class AtReadLink { Follow, Refuse };

// The cause of a failure with the system's error number err, in the words
// of the system's messages ("ディスクの空き容量が足りません。").
QString causeText(int err);

// A file written beside its target and put in its place whole. It is
// created under a fresh name in the target's folder, exclusively, so it is
// never a file that was there, nor reached through a link someone put
// there; commit() renames it over the target (a link or a FIFO at the
// target is replaced as a name, never written through). Uncommitted, it
// goes with the object and the target is as it was. Raises Error (step
// Create) when it cannot be made.
class SideFile {
public:
    explicit SideFile(const QString& target);
    ~SideFile();
    SideFile(const SideFile&) = delete;
    SideFile& operator=(const SideFile&) = delete;

    // Open for writing until commit().
    QFile& file() { return *file_; }
    const QString& target() const { return target_; }
    // The file's permissions from now on, and in place: they replace the
    // target's (a file for its owner alone is never wider, not even while
    // it is written).
    void setPermissions(mode_t mode);
    // Flushes the content to disk, gives it the target's permissions when
    // the target exists, renames it over the target and syncs the folder.
    // Raises Error naming the target; a failure before the rename leaves
    // the target as it was and takes the side file away.
    void commit();

private:
    void discard();

    QString target_;
    QString temp_;
    std::unique_ptr<QFile> file_;
    bool done_ = false;
    bool ownPermissions_ = false;
};

// Writes bytes as the whole content of path. The target keeps its
// permissions when it existed. Raises Error; the temporary file is gone
// again and the target untouched, except after a failed SyncFolder, the
// last step: the new content is then in place but the rename may not
// survive a crash.
void writeFile(const QString& path, const QByteArray& bytes);
// The same with the content written by write into the open temporary file
// (for content made bit by bit); write returns false or throws to give
// up, and the target stays as it was.
void writeFileWith(const QString& path, const std::function<bool(QFileDevice&)>& write);
// Copies the file from over path (the same way). from is opened by
// openRegular(): a FIFO, device or socket there is refused, naming it, and
// so is a link unless atLink follows it (a file the operator chose).
void copyFile(const QString& from, const QString& path, AtReadLink atLink = AtReadLink::Refuse);
// Puts a finished file, made beside path on the same file system by other
// means (SQLite, for one), in the place of path: ready is flushed to disk,
// renamed over path, and the folder synced. Raises Error; when a step
// before the rename fails, ready is still there for the caller to remove.
void placeFile(const QString& ready, const QString& path);

// Replaces the folder target by what fill builds in the staging folder it
// is given (empty at first). The target's parent is made when missing; a
// new folder gets the target's permissions. When fill throws or returns
// false, or a step fails, the staging folder is removed and the target is
// as it was; a false fill gives false, a failed step raises Error (as for
// writeFile, a failed SyncFolder of the parent comes with the new folder in
// place). The caller makes sure nobody has the target's files open.
bool replaceFolder(const QString& target, const std::function<bool(const QString& staging)>& fill);

// Puts the finished folder ready in the place of target and ready in the
// place of the former target: afterwards ready holds what target held, or
// is gone when target did not exist. exchange false forces the rename-aside
// way (for tests of file systems that cannot exchange). Raises Error, with
// both folders as they were.
void swapFolderIntoPlace(const QString& ready, const QString& target, bool exchange = true);

// Puts back a folder an interrupted swap left aside: when target is
// missing and its former content waits beside it under an ".old" name (a
// swap without exchange stopped between its two renames), that content is
// renamed back; of several, the one moved aside last. True when target
// exists afterwards.
bool recoverFolder(const QString& target);

// A fresh, empty staging folder beside target (".<name>.new-<tag>"),
// after the recovery below. Raises Error.
QString makeStagingFolder(const QString& target);

// What processes of this host that no longer run left beside target: a
// ".old" folder is put back when the target is missing (killed between the
// two renames of a swap) and removed otherwise; ".new" folders and files
// are removed, and so are the stagings of a staging folder
// ("..<name>.new-<tag>.new-<tag>", a folder copy killed inside a
// replacement) once all their writers are gone. Names of running
// processes and of other hosts are left.
void recoverStagedFolders(const QString& target);
// The same for every target in parent whose name starts with basePrefix,
// without putting anything back: what the dead left beside the work
// folders of processes that have ended.
void removeAbandonedStaging(const QString& parent, const QString& basePrefix);

// A folder of a fixed name that a command fills with a working copy (of a
// company, perhaps with its My Numbers) and empties when it ends. While the
// command runs, ".<name>.work-<tag>" beside the folder names its process;
// the folder a process left full when it ended without emptying it (killed,
// gone down) is emptied by the next sweepAbandonedWork() of its parent.
class WorkClaim {
public:
    explicit WorkClaim(QString folder);
    // Empties the folder (keeping the folder itself) and drops the claim,
    // however the command ended.
    ~WorkClaim();
    WorkClaim(const WorkClaim&) = delete;
    WorkClaim& operator=(const WorkClaim&) = delete;
    const QString& folder() const { return folder_; }

private:
    QString folder_, claim_;
};

// Empties the claimed folders of parent whose claims name processes of this
// host that no longer run, and removes what such processes staged beside
// any folder of parent (removeAbandonedStaging). Claims of running
// processes and of other hosts are left.
void sweepAbandonedWork(const QString& parent);

// "<pid>-<random>@<host>": the tag of the names this process leaves beside
// a target while it works, and whether a tag names a process of this host
// that no longer runs (a tag of another host never does: such a process
// cannot be asked).
QString processTag();
bool isDeadProcessTag(const QString& tag);

// Flushes a file, or a folder's entries, to disk. Raises Error (step
// SyncFile or SyncFolder).
void syncPath(const QString& path, Step step);
// Every file and folder below folder, and folder itself.
void syncTree(const QString& folder);

// Removes a folder and everything below it; true when nothing is left. A
// symbolic link, at folder or anywhere below it, is removed as the link it
// is: what it leads to stays. A plain file at folder stays, and gives false.
bool removeTree(const QString& folder);

// A folder on a share can hold what another user put there, and a link
// where a folder or file of ours should be would take a removal, a
// rotation, a restore or a copy out of the folder it works in. Every
// replacement and removal here works on a link itself, never on what it
// leads to; a run that reads, fills or empties a folder of its own in
// place, or removes or replaces one by other means, asks guardPath first.
enum class AtLink {
    Remove,  // the run removes or replaces the path anyway: the link goes first
    Refuse,  // the run reads, fills or empties the path in place: it stops
};

// path lies in base, the folder the run works in (taken as it stands: a
// link at or above base is the installation's own), and is built from it.
// Each component of path below base is looked at without following it: a
// link at path itself is removed or refused as atLink says; a link further
// up is always refused, as nothing below it is ours. A refusal raises Error
// (step Check) with the link's path and, as its reason, the message that
// names it, before anything is changed; so does a path outside base.
void guardPath(const QString& base, const QString& path, AtLink atLink);
// The message of a refusal: "…<path>".
QString linkRefusal(const QString& path);
// Whether path itself is a symbolic link (dangling or not).
bool isLink(const QString& path);

// An open file descriptor, closed when the object goes.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept : fd_(other.release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // The descriptor, no longer closed by this object.
    int release();

private:
    int fd_ = -1;
};

// Opens path as ::open does with flags (and mode, when a file is made),
// only when what stands there is a regular file: a FIFO would hold the
// program in the open or in the first read for good, and a device, socket
// or folder is no file of ours. Opened to write (O_WRONLY, O_RDWR), the
// file must also have a single name: what is written in place lands in
// every file of the same name, and a hard link someone made in a shared
// folder would take the content to a file of theirs. The open does not
// wait (O_NONBLOCK; the handle blocks as usual afterwards) and, with
// AtReadLink::Refuse, does not go through a link at path. Raises Error:
// step Check with the refusal (notRegularRefusal, linkRefusal,
// hardLinkRefusal) naming path; step Create with the system's error
// number when the open fails.
FileHandle openRegular(const QString& path, int flags, AtReadLink atLink = AtReadLink::Refuse, mode_t mode = 0666);
// The refusal of an open file st describes, for a file of the program's
// own written in place: empty for a regular file of one name (or of none
// left), else notRegularRefusal or hardLinkRefusal naming path.
QString inPlaceRefusal(const struct stat& st, const QString& path);
// A QFile open read-only (with extra modes such as Text) on the file its
// name gives, opened by openRegular following a link (a file the operator
// chose may be one). False when it is not; failure, when given, receives
// the message (Error::message()).
bool openForReading(QFile& file, QString* failure = nullptr, QIODevice::OpenMode extra = {});
// The message of a refusal of something that is not a regular file where
// a file should be: "…<path>".
QString notRegularRefusal(const QString& path);
// The message of a refusal of a file with another name besides path (a
// hard link): "…<path>", and how to give it a name of its own again.
QString hardLinkRefusal(const QString& path);
// For a file another library opens by name and writes in place (SQLite's
// tables file and its journals): raises Error (step Check, naming it) when
// anything other than a regular file of a single name stands at path, a
// link included; nothing there is fine.
void requireRegularOrNothing(const QString& path);

// For tests: a function called before each step with the path it works
// on; returning true makes the step fail as if the system had refused it.
// An empty function ends the simulation.
using FaultHook = std::function<bool(Step step, const QString& path)>;
void setFaultHook(FaultHook hook);

}  // namespace wd::safefile
