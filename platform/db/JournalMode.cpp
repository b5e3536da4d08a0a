#include "platform/db/Database.h"

#include "platform/core/paths.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <optional>
#include <sys/vfs.h>

namespace wd::db {

namespace {

QMutex& modeMutex()
{
    static QMutex m;
    return m;
}

QHash<QString, JournalMode>& chosen()
{
    static QHash<QString, JournalMode> modes;
    return modes;
}

bool namedNetwork(const QString& canonicalFolder)
{
    const QStringList named = qEnvironmentVariable("WAGEDESK_NETWORK_FOLDERS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& n : named)
        if (paths::isInside(canonicalFolder, paths::canonical(n)))
            return true;
    return false;
}

// The type of the file system of a folder; nullopt when it cannot be told
// (the folder does not exist yet).
std::optional<qint64> fileSystemType(const QString& folder)
{
    struct statfs fs {};
    if (::statfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return std::nullopt;
    return qint64(fs.f_type);
}

}  // namespace

bool isNetworkFileSystemType(qint64 type)
{
    switch (quint32(type)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x01021997:  // 9p
    case 0x65735546:  // FUSE (sshfs, GlusterFS, virtiofs ...)
    case 0x5346414F:  // AFS
    case 0x6B414653:  // kAFS
    case 0x73757245:  // Coda
    case 0x564C:      // NCP
    case 0x00C36400:  // Ceph
    case 0x0BD00BD0:  // Lustre
    case 0x7461636F:  // OCFS2
    case 0x01161970:  // GFS2
    case 0x786F4256:  // VirtualBox shared folder
        return true;
    default:
        return false;
    }
}

JournalMode journalMode(const QString& folder)
{
    const QString canon = paths::canonical(paths::resolve(folder));
    QMutexLocker lock(&modeMutex());
    const auto it = chosen().constFind(canon);
    if (it != chosen().constEnd())
        return *it;
    if (namedNetwork(canon)) {
        chosen().insert(canon, JournalMode::Rollback);
        return JournalMode::Rollback;
    }
    const std::optional<qint64> type = fileSystemType(canon);
    if (!type)
        return JournalMode::Wal;
    const JournalMode mode = isNetworkFileSystemType(*type) ? JournalMode::Rollback : JournalMode::Wal;
    chosen().insert(canon, mode);
    return mode;
}

}  // namespace wd::db
