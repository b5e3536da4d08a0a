#include "platform/core/namedlock.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace wd {

namespace {

QString lockPath(const QString& name, const QString& folder)
{
    QString safe = name;
    for (QChar& c : safe)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')))
            c = QLatin1Char('_');
    if (!folder.isEmpty())
        return folder + QStringLiteral("/.wagedesk-") + safe + QStringLiteral(".lock");
    // The runtime folder is refused (empty) when it is not the user's own;
    // the user's cache folder serves then. Never the temporary folder:
    // any user could hold a lock of the name there first, and so end this
    // user's every start.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    dir += QStringLiteral("/wagedesk-locks");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + safe + QStringLiteral(".lock");
}

}  // namespace

NamedLock::NamedLock(const QString& name, const QString& folder) : path_(lockPath(name, folder)) {}

NamedLock::~NamedLock()
{
    release();
}

bool NamedLock::tryAcquire()
{
    if (fd_ >= 0)
        return true;
    // Group members of a shared product folder must be able to take it too.
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0660);
    if (fd < 0)
        return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void NamedLock::release()
{
    if (fd_ >= 0) {
        flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
}

bool NamedLock::isTaken(const QString& name, const QString& folder)
{
    NamedLock probe(name, folder);
    if (!probe.tryAcquire())
        return true;
    probe.release();
    return false;
}

}  // namespace wd
