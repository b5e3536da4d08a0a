/*
 * Tests whether a folder holds company data, copies its files, and exchanges a whole data folder
 * for another. replaceDataFolder closes this process's connections, takes an exclusive hold, and
 * lets safefile::replaceFolder run a callback that fills the new folder before the exchange.
 * Connections are closed again after the copies, so callers must reconnect afterwards.
 */
#include "shell/core/DataFolderSwap.h"

#include "engine/BackupRotation.h"
#include "foundation/core/uFolder.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/safefile.h"
#include "platform/db/Database.h"
#include "platform/db/FolderLock.h"

#include <QDir>
#include <QFileInfo>

namespace wd::admin {

namespace {

// Links are left out, so replaceDataFolder neither follows nor carries over a linked sub-folder.
QStringList subFolders(const QString& folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
}

// A database error is dropped, so the callers go on whether or not the folder could be closed.
void closeQuietly(const QString& folder)
{
    try {
        if (db::isFolderOpen(folder))
            db::closeFolder(folder);
    } catch (const db::DbError&) {
    }
}

// why, when given, receives the table layer's message when the tables
// cannot be opened.
bool holdsTable(const QString& folder, const QString& table, QString* why)
{
    // Asked before Database is constructed, so that a folder without a tables file is answered
    // without opening one.
    if (!QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(db::kTablesFileName))))
        return false;
    try {
        return db::Database(folder).tableExists(table);
    } catch (const db::DbError& e) {
        if (why)
            *why = e.message();
        return false;
    }
}

}  // namespace

bool folderHasTable(const QString& folder, const QString& table)
{
    return holdsTable(folder, table, nullptr);
}

bool isCompanyFolder(const QString& folder)
{
    // An empty path would otherwise mean the current directory, whose tables would then be tested.
    return !folder.isEmpty() && folderHasTable(folder, QStringLiteral("mKaisya.DB"));
}

bool checkCompanyFolder(const QString& folder)
{
    // Tables that cannot be opened are told by why, not as no data.
    QString why;
    if (!folder.isEmpty() && holdsTable(folder, QStringLiteral("mKaisya.DB"), &why))
        return true;
    funcMsgDlg(why.isEmpty() ? QStringLiteral("このフォルダにはデータが存在しません。") : why, MsgKind::Error);
    return false;
}

bool copyFolderFiles(const QString& source, const QString& target, QString* failure)
{
    QString why;
    const bool ok = funcFolderFileCopy(source, target, why);
    // Closed after a failed copy too.
    closeQuietly(target);
    if (failure)
        *failure = why;
    return ok;
}

SwapResult replaceDataFolder(const QString& dataFolder, const QString& source, SubFolders mode, QString* failure)
{
    QString why;
    const auto copied = [&](const QString& from, const QString& to) {
        if (funcFolderCopy(from, to))
            return true;
        why = funcFolderCopyFailure();
        return false;
    };
    closeQuietly(dataFolder);
    closeQuietly(source);
    // Held from before the new folder is built until it is in place: nobody
    // opens the old data meanwhile and writes into what is about to go.
    const std::unique_ptr<db::ExclusiveFolderHold> hold = db::ExclusiveFolderHold::tryAcquire(dataFolder);
    // failure is not written on this path; it is set only once the exchange has been tried.
    if (!hold)
        return SwapResult::InUse;
    const auto fill = [&](const QString& staging) {
        if (!copied(source, staging))
            return false;
        closeQuietly(source);
        for (const QString& sub : subFolders(dataFolder)) {
            const QString from = dataFolder + QLatin1Char('/') + sub;
            const QString to = staging + QLatin1Char('/') + sub;
            // mkpath succeeds on an existing folder and leaves it alone: if source brought its own
            // Backup01, that one stays with its files.
            if (mode == SubFolders::Empty) {
                if (!QDir().mkpath(to))
                    return false;
                continue;
            }
            // With Keep the data folder's own sub-folder wins: a Backup01 that came from source is
            // removed before the data folder's is copied in its place.
            if (QFileInfo::exists(to) && !safefile::removeTree(to))
                return false;
            const bool done = copied(from, to);
            // Both ends are closed before the result is looked at, so a failed copy leaves no
            // connection behind either.
            closeQuietly(from);
            closeQuietly(to);
            if (!done)
                return false;
        }
        closeQuietly(staging);
        return true;
    };
    // Failed until the exchange reports success, so every exception ends as Failed.
    SwapResult result = SwapResult::Failed;
    try {
        if (safefile::replaceFolder(dataFolder, fill))
            result = SwapResult::Replaced;
    } catch (const safefile::Error& e) {
        why = e.message();
    } catch (const std::exception&) {
    }
    if (failure)
        *failure = result == SwapResult::Replaced ? QString() : why;
    return result;
}

}  // namespace wd::admin
