#include "platform/db/FolderLock.h"

#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/core/workstation.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wd::db {

namespace {

QHash<QString, std::weak_ptr<detail::FolderLock>>& registry()
{
    static QHash<QString, std::weak_ptr<detail::FolderLock>> r;
    return r;
}

QString hostName()
{
    return workstationName();
}

QString userName()
{
    if (const passwd* pw = getpwuid(getuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

int flockRetry(int fd, int op)
{
    int r;
    do
        r = flock(fd, op);
    while (r != 0 && errno == EINTR);
    return r;
}

QByteArray readAll(int fd)
{
    QByteArray out;
    char buf[4096];
    off_t pos = 0;
    for (;;) {
        const ssize_t n = pread(fd, buf, sizeof buf, pos);
        if (n <= 0)
            break;
        out.append(buf, int(n));
        pos += n;
    }
    return out;
}

QString& lockOperator()
{
    static QString op;
    return op;
}

QList<LockHolder> parseHolders(const QByteArray& content)
{
    QList<LockHolder> out;
    const QString me = hostName();
    for (const QByteArray& line : content.split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() < 3)
            continue;
        LockHolder h;
        h.host = QString::fromUtf8(parts[0]);
        h.user = QString::fromUtf8(parts[1]);
        h.pid = parts[2].trimmed().toLongLong();
        if (parts.size() > 3)
            h.op = QString::fromUtf8(parts[3].trimmed());
        h.thisProcess = h.host == me && h.pid == getpid();
        out.append(h);
    }
    return out;
}

bool pidRuns(qint64 pid)
{
    return pid > 0 && (kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// The lock file of a folder, matched without regard to case as the rest of
// the system's file names are.
QString lockFileIn(const QString& folder)
{
    const QString exact = folder + QLatin1Char('/') + QLatin1String(kLockFileName);
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entries)
        if (e.compare(QLatin1String(kLockFileName), Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + e;
    return QString();
}

// A lock file is written in place, so it is opened only as a regular file
// of the folder: never through a link someone put under its name (the
// holder's line, and the truncation of stale ones, would land in what it
// leads to), never waiting on a FIFO. -1 when it cannot be opened; refused,
// when refusal is given, with the message naming it.
int openLockFile(const QByteArray& path, int flags, QString* refusal = nullptr)
{
    try {
        return safefile::openRegular(QFile::decodeName(path), flags, safefile::AtReadLink::Refuse, 0666).release();
    } catch (const safefile::Error& e) {
        if (refusal && e.step() == safefile::Step::Check)
            *refusal = e.message();
        return -1;
    }
}

}  // namespace

void setLockOperator(const QString& op)
{
    lockOperator() = op;
}

QString inUseElsewhereMessage(const LockHolder& holder)
{
    return QStringLiteral("現在使用中のデータです。,,[") + holder.host + QStringLiteral("]-[")
           + (holder.op.isEmpty() ? holder.user : holder.op) + QLatin1Char(']');
}

namespace detail {

namespace {

// The holder line of this process, the operator's field without tabs or
// line ends.
QByteArray holderLine()
{
    QString op = lockOperator();
    op.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return (hostName() + QLatin1Char('\t') + userName() + QLatin1Char('\t') + QString::number(getpid()) + QLatin1Char('\t')
            + op + QLatin1Char('\n'))
        .toUtf8();
}

bool sameFile(int fd, const QByteArray& path)
{
    struct stat a {}, b {};
    return fstat(fd, &a) == 0 && ::lstat(path.constData(), &b) == 0 && a.st_ino == b.st_ino && a.st_dev == b.st_dev;
}


}  // namespace

std::shared_ptr<FolderLock> FolderLock::acquire(const QString& canonicalFolder)
{
    auto it = registry().find(canonicalFolder);
    if (it != registry().end())
        if (auto live = it->lock())
            return live;

    std::shared_ptr<FolderLock> lock(new FolderLock);
    lock->folder_ = canonicalFolder;
    const QString existing = lockFileIn(canonicalFolder);
    lock->path_ = existing.isEmpty() ? canonicalFolder + QLatin1Char('/') + QLatin1String(kLockFileName) : existing;
    lock->line_ = holderLine();
    const bool oneWorkstation = isOneWorkstationFolder(canonicalFolder);
    const QByteArray path = QFile::encodeName(lock->path_);
    // A releasing holder may unlink the file between our open and our lock;
    // then the file we locked is not the one at the path, and we try again.
    for (int attempt = 0; attempt < 50; ++attempt) {
        QString refusal;
        const int fd = openLockFile(path, O_RDWR | O_CREAT | O_APPEND, &refusal);
        if (fd < 0 && !refusal.isEmpty())
            throw DbError(ErrorCode::General, refusal);
        if (fd < 0)
            break;  // a folder we cannot write to is used without a lock file
        // Alone, every line is of a process that has ended: they go, so
        // that the file names the holders only.
        const bool alone = flockRetry(fd, LOCK_EX | LOCK_NB) == 0;
        if (alone && sameFile(fd, path) && ftruncate(fd, 0) != 0) {
            // Stale lines stay; they are told from live ones as before.
        }
        if (flockRetry(fd, LOCK_SH) != 0) {
            ::close(fd);
            break;
        }
        if (!sameFile(fd, path)) {
            ::close(fd);
            continue;
        }
        if (oneWorkstation && !alone) {
            const QString me = hostName();
            for (const LockHolder& h : parseHolders(readAll(fd)))
                if (h.host != me) {
                    ::close(fd);
                    throw DbError(ErrorCode::Locked, inUseElsewhereMessage(h));
                }
        }
        if (::write(fd, lock->line_.constData(), size_t(lock->line_.size())) < 0) {
            // The lock itself still holds; only the holder line is missing.
        }
        lock->fd_ = fd;
        break;
    }
    registry().insert(canonicalFolder, lock);
    return lock;
}

FolderLock::~FolderLock()
{
    auto it = registry().find(folder_);
    if (it != registry().end() && it->expired())
        registry().erase(it);
    if (fd_ < 0)
        return;
    const QByteArray path = QFile::encodeName(path_);
    if (flockRetry(fd_, LOCK_EX | LOCK_NB) == 0) {
        // The last holder takes the file away, as the engine did.
        struct stat a {}, b {};
        if (fstat(fd_, &a) == 0 && ::stat(path.constData(), &b) == 0 && a.st_ino == b.st_ino && a.st_dev == b.st_dev)
            ::unlink(path.constData());
    } else {
        QByteArray content = readAll(fd_);
        const int at = content.indexOf(line_);
        if (at >= 0) {
            content.remove(at, line_.size());
            if (ftruncate(fd_, 0) == 0 && !content.isEmpty()) {
                if (::pwrite(fd_, content.constData(), size_t(content.size()), 0) < 0) {
                }
            }
        }
    }
    ::close(fd_);
}

bool FolderLock::isHeldHere(const QString& canonicalFolder)
{
    auto it = registry().find(canonicalFolder);
    if (it == registry().end())
        return false;
    auto live = it->lock();
    return live && live->fd_ >= 0;
}

}  // namespace detail

FolderLockState folderLockState(const QString& folder)
{
    FolderLockState st;
    const QString dir = paths::canonical(paths::resolve(folder));
    st.heldByThisProcess = detail::FolderLock::isHeldHere(dir);
    const QString file = lockFileIn(dir);
    if (file.isEmpty())
        return st;
    const int fd = openLockFile(QFile::encodeName(file), O_RDONLY);
    if (fd < 0) {
        st.status = LockStatus::Held;  // a file we may not even read is someone's
        return st;
    }
    const QList<LockHolder> named = parseHolders(readAll(fd));
    if (flockRetry(fd, LOCK_EX | LOCK_NB) == 0) {
        flockRetry(fd, LOCK_UN);
        st.status = LockStatus::Stale;
        st.holders = named;
    } else {
        st.status = LockStatus::Held;
        const QString me = hostName();
        for (const LockHolder& h : named)
            if (h.host != me || pidRuns(h.pid))
                st.holders.append(h);
    }
    ::close(fd);
    return st;
}

std::unique_ptr<ExclusiveFolderHold> ExclusiveFolderHold::tryAcquire(const QString& folder)
{
    const QString dir = paths::canonical(paths::resolve(folder));
    if (detail::FolderLock::isHeldHere(dir))
        return nullptr;
    const QString existing = lockFileIn(dir);
    const QByteArray path = QFile::encodeName(existing.isEmpty() ? dir + QLatin1Char('/') + QLatin1String(kLockFileName)
                                                                 : existing);
    const bool made = existing.isEmpty();
    const int fd = openLockFile(path, O_RDWR | O_CREAT);
    if (fd < 0)
        return nullptr;
    if (flockRetry(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<ExclusiveFolderHold> hold(new ExclusiveFolderHold);
    hold->fd_ = fd;
    hold->path_ = path;
    hold->made_ = made;
    return hold;
}

ExclusiveFolderHold::~ExclusiveFolderHold()
{
    if (fd_ < 0)
        return;
    // A file made only for the hold goes with it, so the folder is left
    // without a lock as it was found; one a crash had left stays as it was.
    struct stat a {}, b {};
    if (made_ && fstat(fd_, &a) == 0 && ::stat(path_.constData(), &b) == 0 && a.st_ino == b.st_ino
        && a.st_dev == b.st_dev && a.st_size == 0)
        ::unlink(path_.constData());
    ::close(fd_);
}

std::unique_ptr<ModuleLock> ModuleLock::tryAcquire(const QString& folder, const QString& name, LockHolder* holder)
{
    const QString dir = paths::canonical(paths::resolve(folder));
    const QByteArray path =
        QFile::encodeName(dir + QLatin1Char('/') + QLatin1String(kModuleLockPrefix) + name.toUpper() + QStringLiteral(".LCK"));
    // As with the folder's lock file, a holder letting go unlinks the file:
    // the file locked must be the one still at the path.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int fd = openLockFile(path, O_RDWR | O_CREAT);
        if (fd < 0)
            return nullptr;
        if (flockRetry(fd, LOCK_EX | LOCK_NB) != 0) {
            if (holder) {
                const QList<LockHolder> named = parseHolders(readAll(fd));
                *holder = named.isEmpty() ? LockHolder{} : named.first();
            }
            ::close(fd);
            return nullptr;
        }
        struct stat a {}, b {};
        if (fstat(fd, &a) != 0 || ::stat(path.constData(), &b) != 0 || a.st_ino != b.st_ino || a.st_dev != b.st_dev) {
            ::close(fd);
            continue;
        }
        const QByteArray line = detail::holderLine();
        if (ftruncate(fd, 0) != 0 || ::pwrite(fd, line.constData(), size_t(line.size()), 0) < 0) {
            // The lock holds without the holder's name.
        }
        std::unique_ptr<ModuleLock> lock(new ModuleLock);
        lock->fd_ = fd;
        lock->path_ = path;
        return lock;
    }
    return nullptr;
}

ModuleLock::~ModuleLock()
{
    if (fd_ < 0)
        return;
    struct stat a {}, b {};
    if (fstat(fd_, &a) == 0 && ::stat(path_.constData(), &b) == 0 && a.st_ino == b.st_ino && a.st_dev == b.st_dev)
        ::unlink(path_.constData());
    ::close(fd_);
}

bool removeStaleLock(const QString& folder)
{
    const QString dir = paths::canonical(paths::resolve(folder));
    const QString file = lockFileIn(dir);
    if (file.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(file);
    const int fd = openLockFile(path, O_RDONLY);
    if (fd < 0)
        return false;
    bool removed = false;
    if (flockRetry(fd, LOCK_EX | LOCK_NB) == 0)
        removed = ::unlink(path.constData()) == 0;
    ::close(fd);
    return removed;
}

}  // namespace wd::db
