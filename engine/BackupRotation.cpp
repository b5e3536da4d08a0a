/*
 * Copies the data folder into a fresh slot and moves the older copies along through
 * db::SlotRotation. Both rotate() overloads run through rotateWith, which drops the rotation on
 * failure and otherwise holds it open for keep() or undo(). With a database given, a mark in its
 * transaction ties the rotation to the commit, written at once when a transaction is open and by
 * mark() otherwise. The public copy functions share the file copy used here, which stops at the
 * first failure and tells its cause.
 */
#include "engine/BackupRotation.h"

#include "engine/EngineNotice.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/db/Database.h"
#include "platform/db/SlotRotation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace wd {

namespace {

const QString kSaving = QStringLiteral("更新前データを保存中です。しばらくお待ち下さい。");

bool isLockFile(const QString& name)
{
    const QString n = name.toLower();
    return n == QLatin1String("paradox.lck") || n == QLatin1String("pdoxusrs.lck");
}

// Sub-folders are not listed, so the slots inside the data folder do not end up in the new copy.
// The copy passes NoSymLinks as extra; the delete does not, and removes a link itself, not its
// target.
QFileInfoList filesOf(const QString& folder, QDir::Filters extra = QDir::Filters())
{
    return QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | extra, QDir::Name);
}

// funcFolderFileCopy, with why it failed: the cause and the file, for the
// message of the run that stops.
bool copyFolderFiles(const QString& source, const QString& target, QString& failure)
{
    const QString from = paths::resolve(source), to = paths::resolve(target);
    if (!QFileInfo(from).isDir())
        return true;
    if (!QDir().mkpath(to)) {
        failure = safefile::Error(safefile::Step::Create, to, safefile::causeText(errno), errno).message();
        return false;
    }
    // A link is no file of the folder: followed, it would bring an outside
    // file into the copy.
    for (const QFileInfo& f : filesOf(from, QDir::NoSymLinks)) {
        engineNotice().idle();
        const QString name = f.fileName();
        if (isLockFile(name))
            continue;
        if (name == QLatin1String(db::kTablesFileName)) {
            try {
                db::backupFile(from, to);
            } catch (const db::DbError& e) {
                failure = e.message();
                return false;
            }
            continue;
        }
        if (db::isEngineFile(name))
            continue;  // journals and the lock file belong to the live tables file
        // Beside, then over the old file, so a failed copy leaves it whole;
        // a FIFO, device or socket in the folder is refused, named, not
        // waited on for good.
        try {
            safefile::copyFile(f.filePath(), to + QLatin1Char('/') + name);
        } catch (const safefile::Error& e) {
            failure = e.message();
            return false;
        }
    }
    return true;
}

}  // namespace

bool funcFolderFileCopy(const QString& source, const QString& target)
{
    QString failure;
    return copyFolderFiles(source, target, failure);
}

bool funcFolderFileCopy(const QString& source, const QString& target, QString& failure)
{
    return copyFolderFiles(source, target, failure);
}

// Unlike the copy, it passes over no file: lock files and the engine's files go too.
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
    // No transaction is waited for here, so the rotation is settled at once.
    rotation.keep();
    return true;
}

// Defined here because the header only declares SlotRotation, and unique_ptr needs the complete
// type to destroy it.
TBackupRotation::TBackupRotation() = default;
TBackupRotation::~TBackupRotation() = default;

bool TBackupRotation::rotate()
{
    return rotateWith(nullptr);
}

bool TBackupRotation::rotate(const db::Database& company)
{
    return rotateWith(&company);
}

bool TBackupRotation::mark(const db::Database& company)
{
    if (!pending())
        return false;
    // A DbError goes on to the caller, who owns the transaction; rotateWith catches its own and
    // turns it into false.
    rotation_->markIn(company);
    return true;
}

QString TBackupRotation::failureMessage() const
{
    const QString head = QStringLiteral("データのバックアップに失敗しました。");
    return failure_.isEmpty() ? head : head + QLatin1Char(',') + failure_;
}

bool TBackupRotation::rotateWith(const db::Database* company)
{
    // A rotation still held from an earlier call is kept, not undone, before the new one begins.
    keep();
    failure_.clear();
    EngineNotice& notice = engineNotice();
    const QString data = paths::resolve(recordText(SysDef.DataPas));
    notice.progressStart(3);
    // Each return after progressStart goes through here, so the progress display is ended on
    // failure too.
    const auto ended = [&](bool ok) {
        if (!ok)
            rotation_.reset();
        notice.progressEnd();
        return ok;
    };
    // Needed because copyFolderFiles takes a missing source as success, which would rotate in an
    // empty copy. failure_ stays empty, so failureMessage() gives its first sentence alone.
    if (!QFileInfo(data).isDir())
        return ended(false);
    rotation_ = std::make_unique<db::SlotRotation>(
        data, QStringList{QStringLiteral("Backup01"), QStringLiteral("Backup02"), QStringLiteral("Backup03")});
    const QString fresh = rotation_->begin(company != nullptr);
    if (fresh.isEmpty()) {
        failure_ = rotation_->failure();
        return ended(false);
    }
    if (!copyFolderFiles(data, fresh, failure_))
        return ended(false);
    notice.progressStep(kSaving);
    if (!rotation_->rotate()) {
        failure_ = rotation_->failure();
        return ended(false);
    }
    notice.progressStep(kSaving);
    // Outside a transaction there is nothing to write the mark into yet; the caller does it later
    // with mark().
    if (company && company->inTransaction()) {
        try {
            rotation_->markIn(*company);
        } catch (const db::DbError& e) {
            failure_ = e.message();
            // The slots are already renamed at this point, so the open rotation must be dropped to
            // have them taken back.
            return ended(false);
        }
    }
    notice.progressStep(kSaving);
    return ended(true);
}

bool TBackupRotation::pending() const
{
    return rotation_ && rotation_->open();
}

void TBackupRotation::keep()
{
    if (rotation_)
        rotation_->keep();
    rotation_.reset();
}

bool TBackupRotation::undo()
{
    // With no rotation held there is nothing to put back, which counts as success. The object goes
    // even when the undo failed, so a second call returns true without trying again.
    const bool ok = !rotation_ || rotation_->undo();
    rotation_.reset();
    return ok;
}

}  // namespace wd
