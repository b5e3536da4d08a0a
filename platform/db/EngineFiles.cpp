#include "platform/db/EngineFiles.h"

#include "platform/core/safefile.h"
#include "platform/db/DbError.h"

#include <QDir>
#include <QFile>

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
};
LayerVfs g_own;
LayerVfs* g_layer = nullptr;

thread_local OpenFailure t_failure;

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
    g_own.vfs.pNext = nullptr;
    g_own.takeFailure = &takeOwnFailure;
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
    if (path_.size() + 1 + kLongestFileName < g_layer->vfs.mxPathname)
        return;
    fd_ = ::open(path_.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) {
        const int err = errno;
        throw DbError(err == ENOENT ? ErrorCode::FolderNotFound : ErrorCode::General,
                      safefile::Error(safefile::Step::Check, canonicalFolder, safefile::causeText(err), err).message());
    }
}

FolderHandle::~FolderHandle()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : path_(std::exchange(other.path_, QByteArray())), fd_(std::exchange(other.fd_, -1))
{
}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        path_ = std::exchange(other.path_, QByteArray());
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

QByteArray FolderHandle::name(const char* file) const
{
    if (fd_ < 0)
        return path_ + '/' + file;
    return QByteArray(kDescriptorNames) + QByteArray::number(fd_) + '/' + file;
}

void FolderHandle::keepForGood()
{
    fd_ = -1;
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
