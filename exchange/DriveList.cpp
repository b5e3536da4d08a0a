/*
 * Maps the letters A to Z to native folders, vets a folder by its file-system type and a
 * free-space query, and lists folder entries by name prefix. driveRoot searches the list that
 * availableDrives builds anew on each call, so no drive list is kept. The one piece of shared
 * state is the replacement check held by probe(), which checkDrive consults before it touches the
 * file system.
 */
#include "exchange/DriveList.h"

#include "platform/core/paths.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/statfs.h>
#include <sys/statvfs.h>

namespace wd::exchange {

namespace {

std::function<DriveCheck(const QString&)>& probe()
{
    static std::function<DriveCheck(const QString&)> p;
    return p;
}

constexpr long kTmpfsMagic = 0x01021994;
constexpr long kRamfsMagic = 0x858458f6;

}  // namespace

std::vector<Drive> availableDrives()
{
    std::vector<Drive> drives;
    const QString current = paths::driveRoot();
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QChar l = QLatin1Char(c);
        const QString dir = paths::driveDirectory(l);
        // C is pushed whatever its own directory is; another letter that maps to the current root
        // is skipped, since C already stands for that folder.
        if (c == 'C' || dir != current)
            drives.push_back({l, c == 'C' ? current : dir});
    }
    return drives;
}

QString driveRoot(QChar letter)
{
    for (const Drive& d : availableDrives())
        if (d.letter == letter.toUpper())
            return d.root;
    return {};
}

void setDriveProbe(std::function<DriveCheck(const QString&)> p) { probe() = std::move(p); }

DriveCheck checkDrive(const QString& root)
{
    if (probe())
        return probe()(root);
    if (root.isEmpty())
        return {DriveState::UnknownType, 0};
    if (!QFileInfo(root).isDir())
        return {DriveState::NoRoot, 0};
    const QByteArray path = QFile::encodeName(root);
    struct statfs fs {};
    if (::statfs(path.constData(), &fs) != 0)
        return {DriveState::UnknownType, errno};
    if (long(fs.f_type) == kTmpfsMagic || long(fs.f_type) == kRamfsMagic)
        return {DriveState::RamDisk, 0};
    struct statvfs vfs {};
    // Only the success of the query counts here; the amount of free space is not compared with
    // anything.
    if (::statvfs(path.constData(), &vfs) != 0)
        return {DriveState::NoFreeSpace, errno};
    return {};
}

QString driveCheckMessage(const DriveCheck& c)
{
    switch (c.state) {
    case DriveState::Ok: return {};
    case DriveState::UnknownType: return QStringLiteral("ドライブの種類が判断できません。");
    case DriveState::NoRoot: return QStringLiteral("ルートディレクトリが存在しません。");
    case DriveState::RamDisk: return QStringLiteral("ドライブはＲＡＭディスクです。");
    case DriveState::NoFreeSpace:
        return QStringLiteral("ディスク容量が確認できません。エラーコード = ") + QString::number(c.error);
    }
    return {};
}

QStringList packageEntries(const QString& folder)
{
    QStringList out;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                      QDir::Unsorted)) {
        const QByteArray b = name.toLocal8Bit();
        // A short name such as "mtd" becomes "mtd" plus two blanks and fails. The comparison is
        // case-sensitive: "mtdat01" is listed, "MTDAT01" is not.
        const QByteArray first = (b + "     ").left(5);
        if (first == "mtdat")
            out.append(name);
    }
    return out;
}

}  // namespace wd::exchange
