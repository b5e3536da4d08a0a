#include "platform/core/workfolder.h"

#include "platform/core/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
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

}  // namespace

QString workBase()
{
    const QByteArray env = qgetenv("WAGEDESK_WORK_BASE");
    if (!env.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(env));
    return QDir::tempPath() + QStringLiteral("/wagedesk-work-%1").arg(::getuid());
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
        const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            const QString folder = lockPath.chopped(5);
            safefile::removeTree(folder);
            QFile::remove(lockPath);
            ++removed;
        }
        ::close(fd);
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
    // The base lies in a folder every user writes to: a link someone put
    // in its place would take this process's work, and its clean-ups,
    // elsewhere.
    safefile::guardPath(QFileInfo(base).absolutePath(), base, safefile::AtLink::Refuse);
    if (!QDir().mkpath(base))
        throw std::runtime_error("cannot make the work base " + base.toStdString());
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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
        || !QDir().mkpath(folder)) {
        if (fd >= 0) {
            ::unlink(newLockPath.constData());
            ::unlink(lockPath.constData());
            ::close(fd);
        }
        throw std::runtime_error("cannot make the work folder " + folder.toStdString());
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
