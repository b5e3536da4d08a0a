#include "platform/core/workfolder.h"

#include "platform/core/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wd::workfolder {

namespace {

// Every copy of this layer in the process (the program's and each
// library's loaded by name) finds the folder here. The value names the
// process that made it, so that a child process started with this
// environment does not take its parent's folder for its own.
constexpr char kEnvName[] = "WAGEDESK_OWN_WORK";

// The lock held on "<folder>.lock" for the life of the process: a folder
// whose lock can be taken belongs to a process that has ended.
int g_lockFd = -1;
QString g_madeHere;
bool g_exitHook = false;

void removeAtExit()
{
    if (!g_madeHere.isEmpty()) {
        safefile::removeTree(g_madeHere);
        QFile::remove(g_madeHere + QStringLiteral(".lock"));
    }
}

// The runtime folder serves only when it is what the session manager
// makes it: a folder of the user's that nobody else can write to.
QString runtimeFolder()
{
    const QByteArray env = qgetenv("XDG_RUNTIME_DIR");
    if (env.isEmpty() || !env.startsWith('/'))
        return QString();
    struct stat st {};
    if (::lstat(env.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()
        || (st.st_mode & 077) != 0)
        return QString();
    return QDir::cleanPath(QFile::decodeName(env));
}

[[noreturn]] void refuse(const QString& folder, const QString& cause)
{
    throw safefile::Error(safefile::Step::Check, folder,
                          cause + QLatin1Char('<') + QDir::toNativeSeparators(folder) + QLatin1Char('>'));
}

}  // namespace

QString workBase()
{
    const QByteArray env = qgetenv("WAGEDESK_WORK_BASE");
    if (!env.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(env));
    const QString runtime = runtimeFolder();
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/wagedesk-work");
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/wagedesk-work");
}

void ensurePrivateFolder(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QFileInfo(parent).isDir() && !QDir().mkpath(parent))
        throw safefile::Error(safefile::Step::Create, parent, safefile::causeText(errno ? errno : ENOENT), errno);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        throw safefile::Error(safefile::Step::Create, folder, safefile::causeText(errno), errno);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        throw safefile::Error(safefile::Step::Check, folder, safefile::causeText(errno), errno);
    if (S_ISLNK(st.st_mode))
        throw safefile::Error(safefile::Step::Check, folder, safefile::linkRefusal(folder));
    if (!S_ISDIR(st.st_mode))
        refuse(folder, QStringLiteral("フォルダの代わりにファイルが置かれています。"));
    if (st.st_uid != ::getuid())
        refuse(folder, QStringLiteral("他のユーザーのフォルダです。"));
    if ((st.st_mode & 077) == 0)
        return;
    // Ours, only too open: narrowed through a handle of the folder itself,
    // so that a link put in its place meanwhile changes nothing.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const bool narrowed = fd >= 0 && ::fchmod(fd, 0700) == 0;
    const int err = errno;
    if (fd >= 0)
        ::close(fd);
    if (!narrowed)
        throw safefile::Error(safefile::Step::Check, folder, safefile::causeText(err), err);
}

QString ownWorkFolder()
{
    const QByteArray env = qgetenv(kEnvName);
    const int tab = env.indexOf('\t');
    if (tab <= 0 || env.left(tab).toLongLong() != ::getpid())
        return QString();
    return QString::fromLocal8Bit(env.mid(tab + 1));
}

int removeLeftovers()
{
    const QDir base(workBase());
    int removed = 0;
    for (const QString& lockName : base.entryList({QStringLiteral("work-*.lock")}, QDir::Files | QDir::Hidden)) {
        const QString lockPath = base.filePath(lockName);
        safefile::FileHandle fd;
        try {
            fd = safefile::openRegular(lockPath, O_RDWR);
        } catch (const safefile::Error&) {
            continue;
        }
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            const QString folder = lockPath.chopped(5);
            safefile::removeTree(folder);
            QFile::remove(lockPath);
            ++removed;
        }
    }
    // A work folder replaced whole (a restore unpacks into it) is staged
    // beside it, under the name of the process that did it.
    safefile::removeAbandonedStaging(base.path(), QStringLiteral("work-"));
    return removed;
}

QString useOwnWorkFolder()
{
    const QString own = ownWorkFolder();
    if (!own.isEmpty())
        return own;
    const QString base = workBase();
    // A link, a file or another user's folder in the base's place would
    // take this process's work, and its clean-ups, elsewhere.
    ensurePrivateFolder(base);
    removeLeftovers();
    const QString folder = base + QStringLiteral("/work-%1-%2").arg(::getpid()).arg(
                                      QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    // The lock file is locked under another name and only then renamed to
    // the name other processes look for: seen unlocked for a moment, it
    // would be taken for a dead process's and removed under us.
    const QByteArray lockPath = QFile::encodeName(folder + QStringLiteral(".lock"));
    const QByteArray newLockPath = lockPath + ".new";
    const int fd = ::open(newLockPath.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::rename(newLockPath.constData(), lockPath.constData()) != 0
        || ::mkdir(QFile::encodeName(folder).constData(), 0700) != 0) {
        const int err = errno;
        if (fd >= 0) {
            ::unlink(newLockPath.constData());
            ::unlink(lockPath.constData());
            ::close(fd);
        }
        throw safefile::Error(safefile::Step::Create, folder, safefile::causeText(err), err);
    }
    g_lockFd = fd;
    if (!g_exitHook)
        std::atexit(removeAtExit);
    g_exitHook = true;
    g_madeHere = folder;
    qputenv(kEnvName, QByteArray::number(qint64(::getpid())) + '\t' + QFile::encodeName(folder));
    return folder;
}

void endOwnWorkFolder()
{
    if (ownWorkFolder().isEmpty())
        return;
    const QString folder = ownWorkFolder();
    qunsetenv(kEnvName);
    safefile::removeTree(folder);
    QFile::remove(folder + QStringLiteral(".lock"));
    if (g_lockFd >= 0 && folder == g_madeHere) {
        ::close(g_lockFd);
        g_lockFd = -1;
    }
    if (folder == g_madeHere)
        g_madeHere.clear();
}

}  // namespace wd::workfolder
