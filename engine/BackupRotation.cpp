#include "engine/BackupRotation.h"

#include "engine/EngineNotice.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace wd {

namespace {

const QString kSaving = QStringLiteral("更新前データを保存中です。しばらくお待ち下さい。");

bool isLockFile(const QString& name)
{
    const QString n = name.toLower();
    return n == QLatin1String("paradox.lck") || n == QLatin1String("pdoxusrs.lck");
}

QFileInfoList filesOf(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

struct Rename {
    QString from, to;
};

}  // namespace

bool funcFolderFileCopy(const QString& source, const QString& target)
{
    const QString from = paths::resolve(source), to = paths::resolve(target);
    if (!QFileInfo(from).isDir())
        return true;
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo& f : filesOf(from)) {
        engineNotice().idle();
        const QString name = f.fileName();
        if (isLockFile(name))
            continue;
        if (name == QLatin1String(db::kTablesFileName)) {
            try {
                db::backupFile(from, to);
            } catch (const db::DbError&) {
                return false;
            }
            continue;
        }
        if (db::isEngineFile(name))
            continue;  // journals and the lock file belong to the live tables file
        // Beside, then over the old file, so a failed copy leaves it whole.
        try {
            safefile::copyFile(f.filePath(), to + QLatin1Char('/') + name);
        } catch (const safefile::Error&) {
            return false;
        }
    }
    return true;
}

bool funcFolderFileDelete(const QString& folder)
{
    const QString dir = paths::resolve(folder);
    if (!QFileInfo(dir).isDir())
        return true;
    for (const QFileInfo& f : filesOf(dir)) {
        if (!QFile::remove(f.filePath()))
            return false;
    }
    return true;
}

bool funcUpdateBeforeBackup()
{
    TBackupRotation rotation;
    if (!rotation.rotate())
        return false;
    rotation.keep();
    return true;
}

namespace {

QString slotOf(const QString& data, const char* name)
{
    return data + QLatin1Char('/') + QLatin1String(name);
}

}  // namespace

TBackupRotation::~TBackupRotation()
{
    if (pending_)
        undo();
}

bool TBackupRotation::rotate()
{
    if (pending_)
        keep();
    EngineNotice& notice = engineNotice();
    data_ = paths::resolve(recordText(SysDef.DataPas));
    const QString& data = data_;
    const auto slot = [&data](const char* name) { return slotOf(data, name); };
    const QString fresh = slot(".Backup01.new"), retired = slot(".Backup03.old");
    notice.progressStart(3);
    const auto failed = [&] {
        QDir(fresh).removeRecursively();
        notice.progressEnd();
        return false;
    };
    QDir(fresh).removeRecursively();
    QDir(retired).removeRecursively();
    if (!QFileInfo(data).isDir() || !QDir().mkpath(fresh) || !funcFolderFileCopy(data, fresh))
        return failed();
    notice.progressStep(kSaving);
    for (const char* name : {"Backup01", "Backup02", "Backup03"}) {
        if (!QDir().mkpath(slot(name)))
            return failed();
    }
    const std::vector<Rename> steps = {{slot("Backup03"), retired},
                                       {slot("Backup02"), slot("Backup03")},
                                       {slot("Backup01"), slot("Backup02")},
                                       {fresh, slot("Backup01")}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!QDir().rename(steps[i].from, steps[i].to)) {
            // Put back what moved, newest first.
            for (std::size_t j = i; j-- > 0;)
                QDir().rename(steps[j].to, steps[j].from);
            return failed();
        }
        if (i == 1)
            notice.progressStep(kSaving);
    }
    pending_ = true;
    notice.progressStep(kSaving);
    notice.progressEnd();
    return true;
}

void TBackupRotation::keep()
{
    if (!pending_)
        return;
    pending_ = false;
    QDir(slotOf(data_, ".Backup03.old")).removeRecursively();
}

bool TBackupRotation::undo()
{
    if (!pending_)
        return true;
    pending_ = false;
    const auto slot = [this](const char* name) { return slotOf(data_, name); };
    const QString dropped = slot(".Backup01.undo");
    QDir(dropped).removeRecursively();
    bool ok = QDir().rename(slot("Backup01"), dropped);
    for (const Rename& r : std::vector<Rename>{{slot("Backup02"), slot("Backup01")},
                                                {slot("Backup03"), slot("Backup02")},
                                                {slot(".Backup03.old"), slot("Backup03")}})
        ok = QDir().rename(r.from, r.to) && ok;
    QDir(dropped).removeRecursively();
    return ok;
}

}  // namespace wd
