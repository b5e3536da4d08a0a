#include "platform/db/EngineFiles.h"

#include "platform/core/safefile.h"
#include "platform/db/DbError.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace wd::db::detail {

namespace {

constexpr char kDescriptorNames[] = "/proc/self/fd/";

constexpr char kVfsName[] = "wagedesk";

using OpenCall = int (*)(const char*, int, int);
OpenCall g_open = nullptr;
sqlite3_vfs* g_unix = nullptr;

// Every program and shared library of the system links a copy of the
// table layer, and the libraries are loaded and freed around their calls;
// SQLite and its unix VFS are one for the process. So the first copy to
// need them registers the VFS and the guard, with what the others need of
// it, and stays loaded for good: the calls it gave SQLite are its code.
struct LayerVfs {
    sqlite3_vfs vfs;
    OpenFailure (*takeFailure)();
    void (*serve)(const QByteArray& folder);
    void (*letGo)(const QByteArray& folder);
};
LayerVfs g_own;
LayerVfs* g_layer = nullptr;

thread_local OpenFailure t_failure;
// The rollback journal SQLite last opened in this thread: the names it
// holds are what SQLite goes on to ask about.
thread_local QByteArray t_journal;

// The folders of the FolderHandles alive, by the name SQLite knows each
// by, with the files SQLite opened there as databases.
struct ServedFolder {
    int handles = 0;
    std::vector<QByteArray> databases;
};
std::mutex g_servedMutex;
QHash<QByteArray, ServedFolder> g_served;

void serveFolder(const QByteArray& folder)
{
    const std::lock_guard lock(g_servedMutex);
    ++g_served[folder].handles;
}

void letGoOfFolder(const QByteArray& folder)
{
    const std::lock_guard lock(g_servedMutex);
    const auto it = g_served.find(folder);
    if (it != g_served.end() && --it->handles <= 0)
        g_served.erase(it);
}

OpenFailure takeOwnFailure()
{
    return std::exchange(t_failure, OpenFailure());
}

// The path of a file a name made through a folder's descriptor leads to,
// for a message.
QString pathOf(const char* name)
{
    const QByteArray n(name);
    const QByteArray prefix(kDescriptorNames);
    if (n.startsWith(prefix)) {
        const qsizetype slash = n.indexOf('/', prefix.size());
        char target[PATH_MAX];
        const ssize_t length = slash > 0 ? ::readlink(n.left(slash).constData(), target, sizeof target) : -1;
        if (length > 0)
            return QFile::decodeName(QByteArray(target, length) + n.mid(slash));
    }
    return QFile::decodeName(n);
}

// "/proc/self/fd/<n>": the folder of a FolderHandle itself.
bool isDescriptorFolder(const char* name)
{
    if (std::strncmp(name, kDescriptorNames, sizeof kDescriptorNames - 1) != 0)
        return false;
    const char* digits = name + sizeof kDescriptorNames - 1;
    if (*digits == '\0')
        return false;
    for (; *digits; ++digits)
        if (*digits < '0' || *digits > '9')
            return false;
    return true;
}

// Every open of SQLite's unix files (see the header). SQLite never uses
// descriptors 0 to 2 (it closes such a one, fills the slot from /dev/null
// and opens again), and opens folders only to read and sync them.
int guardedOpen(const char* name, int flags, int mode)
{
    if (std::strcmp(name, "/dev/null") == 0)
        return g_open(name, flags, mode);
    // The folder a descriptor name leads to is reached through its link.
    const bool linkedFolder = isDescriptorFolder(name);
    const int fd = g_open(name, flags | O_NONBLOCK | (linkedFolder ? 0 : O_NOFOLLOW), mode);
    if (fd < 0) {
        const int err = errno;
        const QString path = pathOf(name);
        // SQLite tries a file it could not open to write once more to read
        // only: the first refusal tells why.
        const bool retry = (flags & O_ACCMODE) == O_RDONLY && t_failure.path == path;
        if (!retry)
            t_failure = err == ELOOP ? OpenFailure{safefile::linkRefusal(path), QString(), path}
                                     : OpenFailure{QString(), safefile::causeText(err), path};
        errno = err;
        return fd;
    }
    if (fd <= STDERR_FILENO)
        return fd;
    struct stat st {};
    OpenFailure failure;
    if (::fstat(fd, &st) != 0)
        failure = {QString(), safefile::causeText(errno), pathOf(name)};
    else if (!(S_ISDIR(st.st_mode) && (flags & O_ACCMODE) == O_RDONLY))
        failure.refusal = safefile::inPlaceRefusal(st, pathOf(name));
    if (failure.isEmpty() && (flags & O_NONBLOCK) == 0) {
        const int fl = ::fcntl(fd, F_GETFL);
        if (fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0)
            failure = {QString(), safefile::causeText(errno), pathOf(name)};
    }
    if (failure.isEmpty())
        return fd;
    ::close(fd);
    t_failure = failure;
    // Not EACCES nor EISDIR: SQLite then tries once more to read only,
    // which the guard refuses the same way.
    errno = EPERM;
    return -1;
}

// Names through a folder's descriptor are taken as they are: SQLite's own
// resolution would follow the descriptor's link to the folder's full path.
int fullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    if (std::strncmp(name, kDescriptorNames, sizeof kDescriptorNames - 1) != 0)
        return g_unix->xFullPathname(g_unix, name, size, out);
    const size_t length = std::strlen(name);
    if (length >= size_t(size))
        return SQLITE_CANTOPEN;
    std::memcpy(out, name, length + 1);
    return SQLITE_OK;
}

// What a name SQLite asks for is to the folders served.
enum class Standing {
    Own,        // a database opened in a served folder, or a file SQLite makes for one
    Outside,    // not in a served folder
    OtherName,  // in one, but of a name SQLite makes for none of its databases
};

// "-mj" and nine hexadecimal digits: the suffix of the super-journal of a
// commit over several files, beside the connection's main file.
bool isSuperJournalSuffix(QByteArrayView suffix)
{
    if (suffix.size() != 12 || !suffix.startsWith("-mj"))
        return false;
    for (const char c : suffix.sliced(3))
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool madeFor(QByteArrayView file, QByteArrayView database)
{
    if (!file.startsWith(database))
        return false;
    const QByteArrayView suffix = file.sliced(database.size());
    return suffix.isEmpty() || suffix == "-journal" || suffix == "-wal" || suffix == "-shm" || isSuperJournalSuffix(suffix);
}

// A database opened takes its name among those of its folder. The folder
// is matched byte for byte: SQLite names the files of a database by the
// database's own name, and a name that reaches a served folder by
// another way ("..", "//", a link) is none that SQLite made.
Standing standingOf(const char* name, bool opensDatabase)
{
    const QByteArrayView n(name);
    const qsizetype slash = n.lastIndexOf('/');
    if (slash <= 0)
        return Standing::Outside;
    const QByteArray folder = n.first(slash).toByteArray();
    const QByteArrayView file = n.sliced(slash + 1);
    const std::lock_guard lock(g_servedMutex);
    const auto it = g_served.find(folder);
    if (it == g_served.end())
        return Standing::Outside;
    for (const QByteArray& database : it->databases)
        if (opensDatabase ? file == database : madeFor(file, database))
            return Standing::Own;
    if (!opensDatabase)
        return Standing::OtherName;
    it->databases.push_back(file.toByteArray());
    return Standing::Own;
}

bool isSuperJournalName(const char* name)
{
    const QByteArrayView n(name);
    return n.size() > 12 && isSuperJournalSuffix(n.last(12));
}

QString whatIsNamed(NamedFile what)
{
    switch (what) {
    case NamedFile::Outside: return QStringLiteral("データのフォルダの外のファイル");
    case NamedFile::OtherName: return QStringLiteral("データベースのファイルではないファイル");
    case NamedFile::Link: return QStringLiteral("ファイルの代わりに置かれたリンク");
    case NamedFile::NotAFile: return QStringLiteral("ファイル以外のもの（フォルダ、名前付きパイプ、デバイス等）");
    case NamedFile::HardLinked: return QStringLiteral("別の名前（ハードリンク）の付いたファイル");
    }
    return QString();
}

QString shown(const QString& path)
{
    return QLatin1Char('<') + QDir::toNativeSeparators(path) + QLatin1Char('>');
}

// A name SQLite did not make for a database of its own comes from a
// journal (the super-journal of a commit over several files it names) or
// from that super-journal (the commit's journals): SQLite would read, and
// delete, whatever file it named. The journal is taken for damaged and
// nothing is touched.
int refuse(const char* name, NamedFile what, bool fromJournal)
{
    const QString path = pathOf(name);
    const QString refusal = fromJournal && !t_journal.isEmpty()
        ? journalRefusal(pathOf(t_journal.constData()), what, path)
        : whatIsNamed(what) + QStringLiteral("のため、処理を中止しました。") + shown(path);
    t_failure = OpenFailure{refusal, QString(), path};
    return SQLITE_CANTOPEN;
}

NamedFile namedFile(Standing standing)
{
    return standing == Standing::Outside ? NamedFile::Outside : NamedFile::OtherName;
}

int openFile(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    // SQLite names its temporary files itself, made anew and exclusively.
    if (name) {
        const Standing standing = standingOf(name, flags & SQLITE_OPEN_MAIN_DB);
        if (standing != Standing::Own) {
            file->pMethods = nullptr;
            return refuse(name, namedFile(standing), !(flags & SQLITE_OPEN_MAIN_DB));
        }
        if (flags & SQLITE_OPEN_MAIN_JOURNAL)
            t_journal = QByteArray(name);
    }
    return g_unix->xOpen(vfs, name, file, flags, outFlags);
}

int accessFile(sqlite3_vfs* vfs, const char* name, int flags, int* out)
{
    *out = 0;
    const Standing standing = standingOf(name, false);
    if (standing != Standing::Own)
        return refuse(name, namedFile(standing), true);
    // Whether a super-journal exists decides whether the journal naming
    // it is played back at all: what is not a file of SQLite's own stops
    // the journal there, before a page of it is played.
    struct stat st {};
    if (isSuperJournalName(name) && ::lstat(name, &st) == 0) {
        if (S_ISLNK(st.st_mode))
            return refuse(name, NamedFile::Link, true);
        if (!S_ISREG(st.st_mode))
            return refuse(name, NamedFile::NotAFile, true);
        if (st.st_nlink > 1)
            return refuse(name, NamedFile::HardLinked, true);
    }
    return g_unix->xAccess(vfs, name, flags, out);
}

int deleteFile(sqlite3_vfs* vfs, const char* name, int syncFolder)
{
    const Standing standing = standingOf(name, false);
    if (standing != Standing::Own)
        return refuse(name, namedFile(standing), true);
    return g_unix->xDelete(vfs, name, syncFolder);
}

void install()
{
    if (sqlite3_vfs* found = sqlite3_vfs_find(kVfsName)) {
        g_layer = reinterpret_cast<LayerVfs*>(found);
        return;
    }
    g_unix = sqlite3_vfs_find("unix");
    if (!g_unix)
        throw DbError(ErrorCode::General, QStringLiteral("SQLite: unix VFS missing"));
    // The layer's VFS shares the unix VFS's calls, so the guard holds for
    // every connection of the process, the layer's or not.
    g_open = reinterpret_cast<OpenCall>(g_unix->xGetSystemCall(g_unix, "open"));
    if (!g_open || g_unix->xSetSystemCall(g_unix, "open", reinterpret_cast<sqlite3_syscall_ptr>(&guardedOpen)) != SQLITE_OK)
        throw DbError(ErrorCode::General, QStringLiteral("SQLite: the open of the unix VFS cannot be guarded"));
    Dl_info self {};
    if (::dladdr(reinterpret_cast<void*>(&guardedOpen), &self) != 0 && self.dli_fname)
        ::dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    g_own.vfs = *g_unix;
    g_own.vfs.zName = kVfsName;
    g_own.vfs.xFullPathname = &fullPathname;
    g_own.vfs.xOpen = &openFile;
    g_own.vfs.xAccess = &accessFile;
    g_own.vfs.xDelete = &deleteFile;
    g_own.vfs.pNext = nullptr;
    g_own.takeFailure = &takeOwnFailure;
    g_own.serve = &serveFolder;
    g_own.letGo = &letGoOfFolder;
    if (sqlite3_vfs_register(&g_own.vfs, 0) != SQLITE_OK)
        throw DbError(ErrorCode::General, QStringLiteral("SQLite: the VFS of the table layer cannot be registered"));
    g_layer = &g_own;
}

}  // namespace

const char* engineVfs()
{
    static std::once_flag once;
    std::call_once(once, install);
    return kVfsName;
}

FolderHandle::FolderHandle(const QString& canonicalFolder) : path_(QFile::encodeName(canonicalFolder))
{
    engineVfs();
    // Room for the longest name of the folder's files SQLite opens, the
    // copy's "tables.sqlite3.copy-<pid>" and its journal.
    constexpr int kLongestFileName = 48;
    if (path_.size() + 1 + kLongestFileName >= g_layer->vfs.mxPathname) {
        fd_ = ::open(path_.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd_ < 0) {
            const int err = errno;
            throw DbError(err == ENOENT ? ErrorCode::FolderNotFound : ErrorCode::General,
                          safefile::Error(safefile::Step::Check, canonicalFolder, safefile::causeText(err), err).message());
        }
    }
    served_ = fd_ < 0 ? path_ : QByteArray(kDescriptorNames) + QByteArray::number(fd_);
    g_layer->serve(served_);
}

FolderHandle::~FolderHandle()
{
    release();
}

void FolderHandle::release()
{
    if (!served_.isEmpty())
        g_layer->letGo(std::exchange(served_, QByteArray()));
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : path_(std::exchange(other.path_, QByteArray())), served_(std::exchange(other.served_, QByteArray())),
      fd_(std::exchange(other.fd_, -1))
{
}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept
{
    if (this != &other) {
        release();
        path_ = std::exchange(other.path_, QByteArray());
        served_ = std::exchange(other.served_, QByteArray());
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

QByteArray FolderHandle::name(const char* file) const
{
    return served_ + '/' + file;
}

void FolderHandle::keepForGood()
{
    served_.clear();
    fd_ = -1;
}

QString journalRefusal(const QString& journal, NamedFile what, const QString& named)
{
    return QStringLiteral("ジャーナルファイルが%1を指しているため、壊れたものとして処理を中止しました。%2,指しているファイル：%3")
        .arg(whatIsNamed(what), shown(journal), shown(named));
}

QString OpenFailure::message(const QString& lead) const
{
    if (!refusal.isEmpty())
        return refusal;
    if (cause.isEmpty())
        return lead;
    return lead + cause + QLatin1Char('<') + QDir::toNativeSeparators(path) + QLatin1Char('>');
}

OpenFailure takeOpenFailure()
{
    engineVfs();
    return g_layer->takeFailure();
}

void clearOpenFailure()
{
    takeOpenFailure();
}

}  // namespace wd::db::detail
