#include "foundation/core/uFolder.h"

#include "foundation/core/Presenter.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/db/Database.h"
#include "platform/db/FolderLock.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace wd {

namespace {

// Lets windows repaint during a long walk; input waits until it ends.
void dispatchPaint()
{
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

QString nativeOf(const QString& text)
{
    const QString t = funcTrim(text);
    return t.isEmpty() ? QString() : paths::resolve(t);
}

bool sameOrBelow(const QString& child, const QString& folder)
{
    return child == folder || child.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

// Some other program has the folder's tables open. Our own hold, and a lock
// file nobody holds (left by a crash), do not count.
bool usedByAnother(const QString& folder)
{
    const db::FolderLockState st = db::folderLockState(folder);
    if (st.status != db::LockStatus::Held)
        return false;
    if (!st.heldByThisProcess)
        return true;
    return std::any_of(st.holders.begin(), st.holders.end(), [](const db::LockHolder& h) { return !h.thisProcess; });
}

bool isReadOnly(const QFileInfo& fi)
{
    return !fi.isSymLink() && !(fi.permissions() & QFileDevice::WriteOwner);
}

QFileInfoList entries(const QString& dir, QDir::Filters filters)
{
    return QDir(dir).entryInfoList(filters | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

bool isTablesFile(const QString& fileName)
{
    return fileName.compare(QLatin1String(db::kTablesFileName), Qt::CaseInsensitive) == 0;
}

// Deletes the folder's tables file with its companions and lock file, after
// closing this process's connections to it.
bool deleteTablesFile(const QString& dir)
{
    if (usedByAnother(dir))
        return false;
    try {
        if (db::isFolderOpen(dir))
            db::closeFolder(dir);
    } catch (const db::DbError&) {
        return false;  // a transaction of ours is still running on it
    }
    if (usedByAnother(dir))
        return false;
    for (const QFileInfo& fi : entries(dir, QDir::Files | QDir::Hidden | QDir::System))
        if (db::isEngineFile(fi.fileName()) && !QFile::remove(fi.filePath()) && fi.exists())
            return false;
    return true;
}

bool clearTree(const QString& dir)
{
    if (!QFileInfo(dir).isDir())
        return true;
    bool tablesDone = false;
    for (const QFileInfo& fi : entries(dir, QDir::Files | QDir::Dirs)) {
        dispatchPaint();
        if (fi.isDir() && !fi.isSymLink()) {
            if (!clearTree(fi.filePath()))
                return false;
            continue;
        }
        if (db::isEngineFile(fi.fileName())) {
            if (!tablesDone) {
                tablesDone = true;
                if (!deleteTablesFile(dir))
                    return false;
            }
            continue;
        }
        if (isReadOnly(fi) || !QFile::remove(fi.filePath()))
            return false;
    }
    return true;
}

bool isDriveRoot(const QString& text, const QString& native)
{
    const QString t = funcTrim(text);
    if (t.size() <= 3)
        return true;
    const QString c = paths::whereItLeads(native);
    return c == QStringLiteral("/") || c == paths::whereItLeads(paths::driveRoot());
}

// Why the last folder copy failed: the destination's disk was full; and
// the failure in words, naming what it met.
bool copyLackedSpace = false;
QString copyFailure;

// After a failed copy of bytes into folder: whether they did not fit, and
// why, as the failure told it.
void noteFailedCopy(const QString& folder, qint64 bytes, const QString& why)
{
    const QStorageInfo disk(folder);
    copyLackedSpace = disk.isValid() && disk.bytesAvailable() < std::max<qint64>(bytes, 1);
    copyFailure = why;
}

// The system's refusal of path just now, in words.
QString systemFailure(const QString& path)
{
    const int err = errno;
    return safefile::Error(safefile::Step::Create, path, safefile::causeText(err), err).message();
}

// Copies the listed entries of src into the fresh folder dst. A symbolic
// link is copied as the link it is: followed, it would bring an outside
// file into the copy, or a folder outside along with it.
bool copyTree(const QString& src, const QString& dst)
{
    for (const QFileInfo& fi : entries(src, QDir::Files | QDir::Dirs | QDir::System)) {
        dispatchPaint();
        const QString target = dst + QLatin1Char('/') + fi.fileName();
        if (fi.isSymLink()) {
            char to[4096];
            const ssize_t n = ::readlink(QFile::encodeName(fi.filePath()).constData(), to, sizeof to - 1);
            if (n < 0) {
                copyFailure = systemFailure(fi.filePath());
                return false;
            }
            to[n] = '\0';
            if (::symlink(to, QFile::encodeName(target).constData()) != 0) {
                noteFailedCopy(dst, n, systemFailure(target));
                return false;
            }
            continue;
        }
        if (!fi.isDir() && !fi.isFile())
            continue;  // sockets and pipes are nothing a folder of data holds
        if (fi.isDir()) {
            if (::mkdir(QFile::encodeName(target).constData(), 0777) != 0) {
                noteFailedCopy(dst, 1, systemFailure(target));
                return false;
            }
            if (!copyTree(fi.filePath(), target))
                return false;
            continue;
        }
        if (db::isEngineFile(fi.fileName())) {
            if (isTablesFile(fi.fileName())) {
                try {
                    db::backupFile(src, dst);
                } catch (const db::DbError& e) {
                    noteFailedCopy(dst, fi.size(), e.message());
                    return false;
                }
            }
            continue;
        }
        // Opened as a file of ours: what took the name since the listing
        // (a FIFO, a link) is refused, not waited on or followed.
        try {
            safefile::copyFile(fi.filePath(), target);
        } catch (const safefile::Error& e) {
            noteFailedCopy(dst, fi.size(), e.message());
            return false;
        }
    }
    return true;
}

// A link standing where the folder a routine works on should be leads to
// nothing of ours: the link goes where the folder would go or be made
// afresh anyway, and the routine refuses, naming it, where the folder would
// be emptied in place. False, told, on a refusal.
bool linkAtFolderHandled(const QString& dir, safefile::AtLink atLink)
{
    try {
        safefile::guardPath(QFileInfo(dir).absolutePath(), dir, atLink);
        return true;
    } catch (const safefile::Error& e) {
        funcMsgDlg(e.reason(), MsgKind::Error);
        return false;
    }
}

void warnLocked(const QString& folderText)
{
    funcMsgDlg(QStringLiteral("このフォルダはロックされています。<") + folderText + QLatin1Char('>'), MsgKind::Warning);
    procMsgPanelText(0, QString());
}

// Name patterns as the platform matched them: prefix*.ext without regard to
// case, "*" as the extension matching names with or without one.
QRegularExpression filePattern(const QString& prefix, const QString& ext)
{
    const QString pattern = ext == QLatin1String("*") ? prefix + QLatin1Char('*') : prefix + QStringLiteral("*.") + ext;
    return QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive);
}

// A file or a table of a folder, by the name it has in a listing.
struct Entry {
    QString name;
    QString path;  // the file's; empty for a table
    QString table;
    bool isTable() const { return path.isEmpty(); }
};

QList<Entry> matchingEntries(const QString& dir, const QRegularExpression& re, QDir::Filters extra)
{
    QList<Entry> out;
    bool hasTables = false;
    for (const QFileInfo& fi : entries(dir, QDir::Files | extra)) {
        if (db::isEngineFile(fi.fileName())) {
            hasTables = hasTables || isTablesFile(fi.fileName());
            continue;
        }
        if (re.match(fi.fileName()).hasMatch())
            out.append({fi.fileName(), fi.filePath(), QString()});
    }
    if (hasTables) {
        const QStringList tables = db::Database(dir).tableNames();
        for (const QString& t : tables) {
            const QString name = t + QStringLiteral(".DB");
            if (re.match(name).hasMatch())
                out.append({name, QString(), t});
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Entry& a, const Entry& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    return out;
}

// Copies a file over its target so that the target is either the old file
// or the whole new one.
bool copyFileOver(const QString& from, const QString& to)
{
    try {
        safefile::copyFile(from, to);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void copyTable(const db::Database& src, const QString& table, const db::Database& dst)
{
    std::optional<db::Transaction> tx;
    if (!dst.inTransaction())
        tx.emplace(dst);
    db::TableDef def = src.tableDef(table);
    def.name = table;
    db::Database(dst).createTable(def, true);
    db::batchMove(src, table, dst, table, db::BatchMode::Append);
    if (tx)
        tx->commit();
}

// "\"mKoumoku.db\" Mkoumoku" -> ("mKoumoku.db", "Mkoumoku"); false when
// the text is not a table name with an optional correlation name.
bool splitTableText(const QString& text, QString& name, QString& correlation)
{
    static const QRegularExpression re(QString::fromLatin1(
        "^\\s*(?:\"([^\"]+)\"|([A-Za-z0-9_][A-Za-z0-9_.]*))(?:\\s+([A-Za-z_][A-Za-z0-9_]*))?\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    name = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    correlation = m.captured(3);
    return true;
}

}  // namespace

bool funcFolderClear(const QString& folder)
{
    const QString dir = nativeOf(folder);
    if (dir.isEmpty() || !linkAtFolderHandled(dir, safefile::AtLink::Refuse))
        return false;
    return clearTree(dir);
}

bool funcFolderDelete(const QString& folder)
{
    const QString dir = nativeOf(folder);
    if (dir.isEmpty() || !linkAtFolderHandled(dir, safefile::AtLink::Remove))
        return false;
    if (!clearTree(dir))
        return false;
    if (!isDriveRoot(folder, dir))
        QDir().rmdir(dir);
    return true;
}

bool funcFolderReCreate(const QString& folder)
{
    const QString dir = nativeOf(folder);
    if (dir.isEmpty() || !linkAtFolderHandled(dir, safefile::AtLink::Remove))
        return false;
    if (QFileInfo(dir).isDir())
        clearTree(dir);
    return QDir().mkpath(dir);
}

bool funcFolderCopyLackedSpace()
{
    return copyLackedSpace;
}

QString funcFolderCopyFailure()
{
    return copyFailure;
}

QString restoreFailedMessage(const QString& failure)
{
    const QString lead = QStringLiteral("復元に失敗しました。,復元先のデータは元のままです。");
    return failure.isEmpty() ? lead : lead + QLatin1Char(',') + failure;
}

bool refuseLinkedFolder(const QString& folder, const QString& action)
{
    const QString native = nativeOf(folder);
    if (native.isEmpty() || !safefile::isLink(native))
        return false;
    funcMsgDlg(QStringLiteral("%1先のデータのフォルダがリンクのため、%1できません。,<%2>,リンク先：<%3>,"
                              "リンク先のフォルダをデータとして登録してから%1して下さい。")
                   .arg(action, QDir::toNativeSeparators(native), QDir::toNativeSeparators(paths::whereItLeads(native))),
               MsgKind::Error);
    return true;
}

bool funcFolderCopy(const QString& source, const QString& dest)
{
    copyLackedSpace = false;
    copyFailure.clear();
    const QString sourceText = funcTrim(source);
    const QString destText = funcTrim(dest);
    const QString src = nativeOf(source);
    const QString dst = nativeOf(dest);
    if (src.isEmpty() || dst.isEmpty() || !QFileInfo(src).isDir())
        return false;
    if (QFileInfo::exists(dst) && !QFileInfo(dst).isDir())
        return false;

    // Emptying a folder that holds the source, or copying a folder into
    // itself, would destroy what is being copied.
    const QString srcCanon = paths::whereItLeads(src);
    const QString dstCanon = paths::whereItLeads(dst);
    // The folder replaced is the one named: a link in its place is
    // replaced as a link, never the folder it leads to.
    const QString dstPlace = safefile::isLink(dst)
        ? paths::whereItLeads(QFileInfo(dst).absolutePath()) + QLatin1Char('/') + QFileInfo(dst).fileName()
        : dstCanon;
    if (sameOrBelow(dstCanon, srcCanon) || sameOrBelow(srcCanon, dstCanon)) {
        funcMsgDlg(QStringLiteral("コピー先のフォルダがコピー元のフォルダと重なっています。,<") + sourceText
                       + QStringLiteral(">,<") + destText + QLatin1Char('>'),
                   MsgKind::Warning);
        procMsgPanelText(0, QString());
        return false;
    }
    if (usedByAnother(src)) {
        warnLocked(sourceText);
        return false;
    }
    if (QFileInfo(dst).isDir() && usedByAnother(dst)) {
        warnLocked(destText);
        return false;
    }

    auto fail = [&]() {
        procMsgPanelText(0, QString());
        return false;
    };
    // The copy is made beside the destination and put in its place whole;
    // a destination another program took up meanwhile is left alone.
    // A failure in the copy is told by the folder it was to become.
    QString staged;
    auto fill = [&](const QString& staging) {
        staged = staging;
        if (!copyTree(src, staging)) {
            copyFailure.replace(QDir::toNativeSeparators(staging), QDir::toNativeSeparators(dstPlace));
            return false;
        }
        if (dstPlace != dstCanon || !QFileInfo::exists(dstCanon))
            return true;
        try {
            if (db::isFolderOpen(dstCanon))
                db::closeFolder(dstCanon);
        } catch (const db::DbError&) {
            return false;
        }
        return !usedByAnother(dstCanon);
    };
    try {
        if (!safefile::replaceFolder(dstPlace, fill))
            return fail();
    } catch (const safefile::Error& e) {
        copyFailure = e.message();
        if (!staged.isEmpty())
            copyFailure.replace(QDir::toNativeSeparators(staged), QDir::toNativeSeparators(dstPlace));
        return fail();
    } catch (const std::exception&) {
        return fail();
    }
    return true;
}

bool funcFileDelete(const QString& folder, const QString& prefix, const QString& ext)
{
    BusyScope wait;
    const QString dir = nativeOf(folder);
    if (dir.isEmpty())
        return false;
    if (!QFileInfo(dir).isDir())
        return true;
    try {
        const QList<Entry> found = matchingEntries(dir, filePattern(prefix, ext), QDir::Filters());
        std::optional<db::Database> tables;
        for (const Entry& e : found) {
            if (e.isTable()) {
                if (!tables)
                    tables.emplace(dir);
                tables->deleteTable(e.table);
            } else if (isReadOnly(QFileInfo(e.path)) || !QFile::remove(e.path)) {
                return false;
            }
        }
    } catch (const db::DbError&) {
        return false;
    }
    return true;
}

bool funcFileCopy(const QString& source, const QString& dest, const QString& prefix, const QString& ext)
{
    BusyScope wait;
    const QString src = nativeOf(source);
    const QString dst = nativeOf(dest);
    if (src.isEmpty() || dst.isEmpty() || !QFileInfo(src).isDir() || !QFileInfo(dst).isDir())
        return false;
    if (paths::whereItLeads(src) == paths::whereItLeads(dst))
        return false;
    try {
        // A link is no file of the folder: followed, it would bring an
        // outside file into dest.
        const QList<Entry> found =
            matchingEntries(src, filePattern(prefix, ext), QDir::Hidden | QDir::System | QDir::NoSymLinks);
        std::optional<db::Database> from, to;
        for (const Entry& e : found) {
            if (e.isTable()) {
                if (!from) {
                    from.emplace(src);
                    to.emplace(dst);
                }
                copyTable(*from, e.table, *to);
            } else if (!copyFileOver(e.path, dst + QLatin1Char('/') + e.name)) {
                return false;
            }
        }
    } catch (const db::DbError&) {
        return false;
    }
    return true;
}

int funcRecordCount(const QString& table, const QString& where, const QString& caption, const QString& databaseName)
{
    return funcRecordCount(table, where, QVariantMap(), caption, databaseName);
}

int funcRecordCount(const QString& table, const QString& where, const QVariantMap& params, const QString& caption,
                    const QString& databaseName)
{
    try {
        db::Database db(databaseName);
        QString name, correlation;
        if (!splitTableText(table, name, correlation) || !db.tableExists(name))
            throw db::DbError(db::ErrorCode::TableNotFound, QStringLiteral("テーブルが存在しません。 %1").arg(table));
        QString sql = QStringLiteral("SELECT Count(*) FROM \"%1\"").arg(QFileInfo(name).completeBaseName());
        if (!correlation.isEmpty())
            sql += QLatin1Char(' ') + correlation;
        if (!funcTrim(where).isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
        db::Query q(db, sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.bind(it.key(), it.value());
        q.open();
        return q.field(0).asInteger();
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcRecordCount"));
        return -1;
    }
}

bool funcTablePack(const QString& folder, const QString& table, const QString& caption)
{
    dispatchPaint();
    const QString dir = nativeOf(folder);
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return false;
    try {
        db::Database db(dir);
        if (!db.tableExists(table))
            return false;
        db.compact();
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

bool funcTablePack(const QString& folder, const db::Table& table, const QString& caption)
{
    return funcTablePack(folder, table.tableName(), caption);
}

bool funcTableRebuild(const QString& tablePath)
{
    const QString text = funcTrim(tablePath);
    const int cut = std::max(text.lastIndexOf(QLatin1Char('\\')), text.lastIndexOf(QLatin1Char('/')));
    if (cut <= 0)
        return false;
    const QString tableName = text.mid(cut + 1);
    const QString dir = nativeOf(text.left(cut));
    const QString work = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Temp"));
    if (tableName.isEmpty() || !QFileInfo(dir).isDir() || !QDir().mkpath(work))
        return false;
    try {
        db::Database db(dir);
        db::Database workDb(work);
        if (!db.tableExists(tableName))
            return false;
        // The rows as they could be read before the rebuild; damage that
        // stops a plain copy leaves this side copy short, never the rebuild.
        const QString sqlName = QFileInfo(tableName).completeBaseName();
        try {
            db::TableDef side = db.tableDef(sqlName);
            side.name = QStringLiteral("backup");
            side.indexes.clear();
            for (db::FieldDef& f : side.fields)
                f.required = false;
            workDb.createTable(side, true);
            db::batchMove(db, sqlName, workDb, QStringLiteral("backup"), db::BatchMode::Append);
        } catch (const db::DbError& e) {
            if (e.code() != db::ErrorCode::Corrupt)
                throw;
        }
        db.rebuildTable(sqlName, workDb, QStringLiteral("keyviol"), QStringLiteral("problem"));
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

bool funcVistaCheck()
{
    return false;
}

QString funcMyDocuments(const QString& text)
{
    return text;
}

QString funcProgramFolderOf(const QString& nativePath)
{
    const QString target = paths::canonical(nativePath);
    QStringList folders{paths::canonical(paths::productFolder())};
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
        if (!paths::driveDirectory(QChar(letter)).isEmpty())
            folders << paths::canonical(paths::resolve(QStringLiteral("%1:\\Holdra\\Kelton").arg(QChar(letter))));
    folders << db::openFolders();
    for (const QString& folder : std::as_const(folders))
        if (!folder.isEmpty() && paths::isInside(target, folder))
            return folder;
    return QString();
}

QString funcOutputRefusal(const QString& nativePath)
{
    const QString file = QDir::toNativeSeparators(nativePath);
    if (!paths::fitsSystem(nativePath))
        return QStringLiteral("ファイル名が長すぎます。,") + file;
    const QString target = paths::whereItLeads(nativePath);
    // The company's folder is told as such first: it is also among the
    // folders the program has open, wherever it lies.
    const QString data = recordText(SysDef.DataPas).trimmed();
    if (!data.isEmpty() && paths::isInside(target, paths::whereItLeads(paths::resolve(data))))
        return QStringLiteral("会社のデータのフォルダには出力できません。,") + file;
    if (!funcProgramFolderOf(target).isEmpty())
        return QStringLiteral("プログラムのフォルダには出力できません。,") + file;
    static const QRegularExpression floppyFile(
        QStringLiteral("^(%1|%2|%3[0-9]+)$")
            .arg(QRegularExpression::escape(kSaveArchiveName), QRegularExpression::escape(kOlderSaveArchiveName),
                 kSaveVolumeBaseName),
        QRegularExpression::CaseInsensitiveOption);
    const QString name = QFileInfo(target).fileName();
    const QString parent = QFileInfo(target).absolutePath();
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        const QString root = paths::driveDirectory(QChar(letter));
        const QString archives = paths::whereItLeads(paths::resolve(root + QLatin1Char('/') + kSaveArchiveFolder));
        const bool floppy = letter <= u'B' && parent == paths::whereItLeads(root) && floppyFile.match(name).hasMatch();
        if (floppy || paths::isInside(target, archives))
            return QStringLiteral("保存データのフォルダには出力できません。,") + file;
    }
    return QString();
}

}  // namespace wd
