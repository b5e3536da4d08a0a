/*
 * Saves a data folder as one compressed archive on a chosen drive and restores such an archive
 * over a data folder. funcDllA_Hozon fills one THozon, which the dialog and the steps share by
 * reference: the dialog puts the chosen drive into it and runs procHozonShori or procFukugenShori.
 * A save goes from data folder to work copy to archive to disk, and a restore takes the reverse
 * way through fetched and extracted folders. The work folders are recorded in the state before
 * use, so that they can be emptied once the dialog has closed.
 */
#include "archiver/gHozon.h"

#include "archiver/gHozonMsg.h"
#include "foundation/core/uFolder.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/lha/archive.h"
#include "platform/lha/volumes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>

namespace wd::archiver {

using namespace db;

namespace {

// Besides titling windows and error reports, this text is stored in the history row that a save
// writes, so changing it also changes what goes into the saved data.
const QString kSaveCaption = QStringLiteral("データ保存");
const QString kRestoreCaption = QStringLiteral("データ復元");

QString native(const QString& path) { return paths::resolve(path); }

QString hostPath(const QString& name) { return hostFolder() + QLatin1Char('/') + name; }

// A work folder of the run, claimed for its process and emptied when the
// run ends. A link in its place is nothing of ours and goes as a link
// before the run changes anything; false, told, when it cannot.
bool record(THozon& h, const QString& folder)
{
    // A folder already recorded keeps its first claim, so asking twice neither adds a second
    // WorkClaim nor lists the folder twice.
    if (h.WorkFolders.contains(folder))
        return true;
    try {
        safefile::guardPath(hostFolder(), folder, safefile::AtLink::Remove);
    } catch (const safefile::Error& e) {
        funcMsgDlg(e.reason(), MsgKind::Error);
        return false;
    }
    // Reached only once the guard has passed. A folder it refused stays off the list, and
    // procWorkFoldersClear will not touch it.
    h.WorkFolders.append(folder);
    h.Claims.push_back(std::make_unique<safefile::WorkClaim>(folder));
    return true;
}

// Returns false in every case, so that a step can report and fail in one statement, as in "return
// error(...)".
bool error(const QString& text)
{
    funcMsgDlg(text, MsgKind::Error);
    return false;
}

bool warning(const QString& text)
{
    funcMsgDlg(text, MsgKind::Warning);
    return false;
}

// True means the operator agreed. Callers treat false as a cancel and end the step without a
// further message.
bool ask(const QString& text) { return funcMsgDlg(text, MsgKind::Confirmation); }

// The second line of a message: what failed and why, when known.
QString becauseOf(const QString& why) { return why.isEmpty() ? QString() : QLatin1Char(',') + why; }

// Copies one file onto a file name, written beside it and renamed into
// place, so a failed copy leaves what was there. why: what stopped it, in
// words, with the file or folder concerned (a number would tell the
// operator nothing).
bool copyFile(const QString& from, const QString& to, QString& why)
{
    // mkpath gives only true or false, so the cause is read from errno. It is zeroed first, or a
    // value left by some earlier call could be reported as the reason. When mkpath fails with
    // errno still 0, no cause is known here and the copy below is left to fail with its own
    // message.
    const QString folder = QFileInfo(to).absolutePath();
    errno = 0;
    if (!QDir().mkpath(folder) && errno != 0 && errno != EEXIST && errno != ENOTDIR) {
        // The folder that could not be made is the cause (a write-protected
        // disk); a file in its way is told by the copy below.
        why = safefile::Error(safefile::Step::Create, folder, safefile::causeText(errno), errno).message();
        return false;
    }
    // A partial copy a run killed before left beside the file goes first.
    safefile::recoverStagedFolders(to);
    try {
        safefile::copyFile(from, to);
        return true;
    } catch (const safefile::Error& e) {
        why = e.message();
        return false;
    }
}

// A work folder emptied of everything, its sub-folders too, so that what
// an earlier run left can never join this run's data.
bool freshFolder(const QString& folder)
{
    // An open connection to the folder is closed first, so that its files are not removed
    // underneath it.
    if (isFolderOpen(folder))
        closeFolder(folder);
    return safefile::removeTree(folder);
}

// A floppy is a folder the operator chose and may hold anything: only what
// a save puts there is removed before a new save.
bool clearFloppy(const QString& root)
{
    // The pattern is anchored at both ends and ignores case: "DBDK1" and "dbdk12" are removed,
    // while "DBDK1.bak" and "DBDK" stay. Leftovers must go because a restore looks for a whole
    // archive before it looks for volumes, so an old archive beside a new first volume would be
    // restored in its place.
    static const QRegularExpression volume(QStringLiteral("^DBDK[0-9]+$"), QRegularExpression::CaseInsensitiveOption);
    for (const QFileInfo& fi : QDir(root).entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString n = fi.fileName();
        const bool ours = n.compare(kArchiveName, Qt::CaseInsensitive) == 0
            || n.compare(kOlderArchiveName, Qt::CaseInsensitive) == 0 || volume.match(n).hasMatch();
        if (ours && !QFile::remove(fi.absoluteFilePath()))
            return false;
    }
    return true;
}

// The file of a data folder's table, without making the folder's tables
// file when it has none.
bool hasTable(const QString& folder, const QString& table)
{
    if (!QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(kTablesFileName))))
        return false;
    // A tables file that cannot be opened counts as having no table, so callers get a plain no and
    // need not handle DbError from here.
    try {
        return Database(folder).tableExists(table);
    } catch (const DbError&) {
        return false;
    }
}

// Sets root to the drive's directory even when it returns false. The number in the message is a
// constant, not the system's own error code.
bool rootUsable(QChar drive, QString& root)
{
    root = paths::driveDirectory(drive);
    const QStorageInfo info(root);
    if (!QFileInfo(root).isDir() || !info.isValid()) {
        error(QStringLiteral("ディスク容量が確認できません。エラーコード = %1").arg(2));
        return false;
    }
    return true;
}

// The folder is put into the record's DataPas before the read, so the record names the folder it
// was read from.
bool readCompany(TKaisyaDef& rec, const QString& folder)
{
    setRecordText(rec.DataPas, folder);
    return funcDllGlobalRead(rec, folder);
}

// The save's mark in the copy: a history row of the operator's session and
// the operator's logged-on row taken out.
void writeSaveHistory(THozon& h, const QString& copy)
{
    // The mark goes into the work copy and not into the live data. A copy without the operator
    // table, or without a row for this operator, is archived unmarked and the save goes on.
    if (!hasTable(copy, QStringLiteral("mOpInf")))
        return;
    Database d(copy);
    Query inf(d, QStringLiteral("SELECT * FROM mOpInf WHERE OpCode = :Op"));
    const QString op = recordText(h.SysDef.OPCode);
    inf.bind(QStringLiteral("Op"), op);
    inf.open();
    if (inf.isEmpty())
        return;
    // The row is taken into memory and the query closed before the writes begin, because the same
    // row is deleted further down.
    QVariantMap row;
    for (const char* f : {"OpCode", "OpName", "LogonTime", "PcName", "Ip1", "Ip2", "Ip3", "Ip4"})
        row.insert(QString::fromLatin1(f), inf[QString::fromLatin1(f)].value());
    inf.close();

    // Drawing the key, adding the history row and deleting the logged-on row belong to one
    // transaction. When no key can be drawn the function leaves without a commit, and the
    // operator's row is not deleted.
    Transaction tx(d);
    int key = 0;
    if (!funcReCountDraw(d, QStringLiteral("OPHST"), key))
        return;
    Query add(d, QStringLiteral(
        "INSERT INTO mOPHIST (Searchkey, OpCode, OpName, LogonTime, OpenTime, CloseTime, JobNo, Text, DataFlg,"
        " DataPas, PcName, Ip1, Ip2, Ip3, Ip4) VALUES (:Key, :OpCode, :OpName, :LogonTime, :LogonTime, :Now,"
        " 1003, :Text, 0, :DataPas, :PcName, :Ip1, :Ip2, :Ip3, :Ip4)"));
    add.bind(QStringLiteral("Key"), key);
    // The map's keys are the column names and also the parameter names of the INSERT, so a column
    // added to the list above needs a parameter of the same name. LogonTime is bound once and
    // fills both LogonTime and OpenTime.
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        add.bind(it.key(), it.value());
    add.bindDateTime(QStringLiteral("Now"), now());
    add.bind(QStringLiteral("Text"), kSaveCaption);
    add.bind(QStringLiteral("DataPas"), h.DataPath);
    add.execSQL();
    Query del(d, QStringLiteral("DELETE FROM mOpInf WHERE OpCode = :Op"));
    del.bind(QStringLiteral("Op"), op);
    del.execSQL();
    tx.commit();
}

bool finishSave()
{
    funcMsgDlg(QStringLiteral("保存が終了しました。"), MsgKind::Information);
    return true;
}

// Splits the archive into volumes in the host folder, then writes one volume to each disk in turn.
// VolumeCount is set by funcFileBunkatu, so the split has to come before the question that names
// the number of disks.
bool saveToFloppies(THozon& h, const QString& archive, const QString& root)
{
    if (!funcFileBunkatu(h, archive))
        return error(QStringLiteral("圧縮ファイルの分割が出来ません。"));
    if (!ask(QStringLiteral("圧縮が終了しました全部で %1枚のフロッピーが必要です。これより１枚目のコピーを開始します。"
                            "ＯＫを押すとフロッピーの中身は現在のデータで上書きされます。")
                 .arg(h.VolumeCount)))
        return false;
    // Each disk is cleared just before its own volume is written. With three volumes the operator
    // is asked for disk 2 and disk 3 but not after the last one. Cancelling in between gives false
    // and leaves the disks already written as they are.
    for (int n = 1; n <= h.VolumeCount; ++n) {
        if (!clearFloppy(root))
            return error(QStringLiteral("フロッピーの中身が削除出来ません。"));
        const QString name = kVolumeBaseName + QString::number(n);
        QString why;
        if (!copyFile(hostPath(name), QDir(root).filePath(name), why))
            return error(QStringLiteral("コピーに失敗しました。,") + why);
        if (n < h.VolumeCount && !ask(QString::number(n + 1) + QStringLiteral(" 枚めのフロッピーを挿入して下さい。")))
            return false;
    }
    return finishSave();
}

// Gathers the volumes of a split save in DB_EXP2, joins them there and puts the joined archive
// into the fetched folder. That is where a whole archive would have been copied, so the rest of
// the restore is the same for both.
bool fetchVolumes(THozon& h, const QString& root, const QString& fetched)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The header of volume 1 is kept for the whole run: its count says how many disks to ask for,
    // and its stamp ties the later disks to the same save.
    lha::VolumeHeader first;
    const bool readable = lha::readVolumeHeader(QDir(root).filePath(kVolumeBaseName + QStringLiteral("1")), first)
        && first.number == 1;
    QApplication::restoreOverrideCursor();
    if (!readable)
        return error(QStringLiteral("分割ファイルの結合エラー"));
    const QString volumes = native(hostPath(QStringLiteral("DB_EXP2")));
    if (!freshFolder(volumes))
        return error(QStringLiteral("分割ファイル格納フォルダが削除出来ません。"));
    if (!funcFolderReCreate(volumes))
        return error(QStringLiteral("分割ファイル格納フォルダが作成出来ません。"));
    QString why;
    if (!copyFile(QDir(root).filePath(kVolumeBaseName + QStringLiteral("1")),
                  QDir(volumes).filePath(kVolumeBaseName + QStringLiteral("1")), why))
        return error(QStringLiteral("コピーに失敗しました。,") + why);
    // A disk of another save or of another place in the series is asked
    // for again.
    for (int n = 2; n <= first.count;) {
        if (!ask(QString::number(n) + QStringLiteral("枚目のフロッピーをセットして下さい。")))
            return false;
        const QString name = kVolumeBaseName + QString::number(n);
        lha::VolumeHeader p;
        if (lha::readVolumeHeader(QDir(root).filePath(name), p) && p.number == n && p.stamp == first.stamp
            && p.count == first.count) {
            if (!copyFile(QDir(root).filePath(name), QDir(volumes).filePath(name), why))
                return error(QStringLiteral("コピーに失敗しました。,") + why);
            ++n;
        }
    }
    if (!funcFileKetugou(h, volumes))
        return error(QStringLiteral("分割ファイルの結合エラー"));
    if (!copyFile(QDir(volumes).filePath(h.ArchiveName), QDir(fetched).filePath(h.ArchiveName), why))
        return error(QStringLiteral("結合したファイルのコピーに失敗しました。,") + why);
    return true;
}

// Gives 0 when mKaisya has no Version column or no row, so such data counts as older than any
// program with a version above 0.
int folderDataVersion(const QString& folder)
{
    Database d(folder);
    if (!d.tableDef(QStringLiteral("mKaisya")).field(QStringLiteral("Version")))
        return 0;
    Query q(d, QStringLiteral("SELECT Version FROM mKaisya"));
    q.open();
    return q.isEmpty() ? 0 : q[QStringLiteral("Version")].asInteger();
}

// Runs once the restored data is in place. It returns nothing, and its failures are only reported:
// the restore still counts as done.
void writeRestoreFollowUp(THozon& h, const QString& dataFolder)
{
    if (!funcDllSysdefRead(h.SysDef)) {
        error(QStringLiteral("環境ファイルが存在しないか、又は環境ファイルが壊れています。,"));
        return;
    }
    // KaisyaDef may still hold the company read from OtherPath for the comparison, so it is read
    // again from the restored folder.
    readCompany(h.KaisyaDef, h.DataPath);
    try {
        if (hasTable(dataFolder, QStringLiteral("mOpHist")) && hasTable(dataFolder, QStringLiteral("mReCount"))) {
            Database d(dataFolder);
            // This transaction covers only the restored folder's history. The data list lives in
            // another folder and is updated separately, so a failure there does not take back the
            // history row.
            Transaction tx(d);
            int key = 0;
            if (funcReCountDraw(d, QStringLiteral("OPHST"), key)) {
                Query add(d, QStringLiteral(
                    "INSERT INTO mOPHIST (Searchkey, OpCode, OpName, LogonTime, OpenTime, CloseTime, JobNo, Text,"
                    " DataFlg, DataPas) VALUES (:Key, :OpCode, :OpName, :Now, :Now, :Now, 1006, :Text, 0, :DataPas)"));
                add.bind(QStringLiteral("Key"), key);
                add.bind(QStringLiteral("OpCode"), recordText(h.SysDef.OPCode));
                add.bind(QStringLiteral("OpName"), recordText(h.SysDef.OPName));
                add.bindDateTime(QStringLiteral("Now"), now());
                add.bind(QStringLiteral("Text"), QStringLiteral("データ復元(DLL)"));
                add.bind(QStringLiteral("DataPas"), h.DataPath);
                add.execSQL();
                tx.commit();
            }
        }
        const QString listFolder = native(hostPath(QStringLiteral("DB")));
        if (hasTable(listFolder, QStringLiteral("mDataList"))) {
            Database list(listFolder);
            Query q(list, QStringLiteral(
                "UPDATE mDataList SET Content = :Content, GengoKubun = :Gengo, SyoriNen = :Nen, SyoriTuki = :Tuki,"
                " SyoriKai = :Kai WHERE Holder = :Holder"));
            // The list gets the values of the saved company, which are now those of the data
            // folder. It is an UPDATE keyed by the folder path: a folder that is not yet in the
            // list is not added.
            const TKaisyaDef& k = h.ArchiveKaisya;
            q.bind(QStringLiteral("Content"), recordText(k.KaisyaMei));
            q.bind(QStringLiteral("Gengo"), int(k.GengoKubun));
            q.bind(QStringLiteral("Nen"), int(k.SyoriNen));
            q.bind(QStringLiteral("Tuki"), int(k.KyuyoSyoriMM));
            q.bind(QStringLiteral("Kai"), int(k.SyoyoSyoriKai));
            q.bind(QStringLiteral("Holder"), h.DataPath);
            q.execSQL();
        }
    } catch (const DbError& e) {
        procDBEngineError(e, QStringLiteral("保存／復元"), QStringLiteral("procFukugenShori"));
    }
}

}  // namespace

QString hostFolder() { return paths::productFolder(); }

// Decides by the letter alone, in either case: A and B are floppies, and everything else,
// removable drives included, is treated as fixed. The answer selects where a save is written and
// looked for, and whether it may be split.
DiskKind diskKind(QChar drive)
{
    const QChar d = drive.toUpper();
    return d == QLatin1Char('A') || d == QLatin1Char('B') ? DiskKind::Floppy : DiskKind::Fixed;
}

QStringList driveLetters()
{
    QStringList letters;
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QChar l = QLatin1Char(c);
        // C is offered unconditionally, which the dialog relies on when it preselects it. Another
        // letter is listed only when its directory differs from driveRoot().
        if (c == 'C' || paths::driveDirectory(l) != paths::driveRoot())
            letters << QString(l);
    }
    return letters;
}

// Empties the folders that record() put on the list. Their claims are held by the same THozon, so
// they outlast this clean-up and end when funcDllA_Hozon returns.
void procWorkFoldersClear(THozon& h)
{
    for (const QString& f : std::as_const(h.WorkFolders))
        funcFolderClear(native(f));
}

bool funcFileBunkatu(THozon& h, const QString& archive)
{
    if (!QFileInfo::exists(archive))
        return error(QStringLiteral("ファイルが有りません。"));
    // One stamp is taken for the whole split, and fetchVolumes compares it to tell this save's
    // disks from those of another.
    const QByteArray stamp = QDateTime::currentDateTime().toString(QStringLiteral("yy/MM/dd HH:mm:ss")).toLatin1();
    // Override cursors stack in Qt, so each one set needs its own restore on both the failing and
    // the normal way out.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        h.VolumeCount = lha::splitArchive(archive, hostFolder(), kVolumeBaseName, h.VolumeSize,
                                         cp932::encode(QDir::toNativeSeparators(archive)), stamp);
    } catch (const lha::LhaError&) {
        QApplication::restoreOverrideCursor();
        return false;
    }
    QApplication::restoreOverrideCursor();
    return true;
}

bool funcFileKetugou(THozon& h, const QString& folder)
{
    if (!QFileInfo::exists(QDir(folder).filePath(kVolumeBaseName + QStringLiteral("1"))))
        return error(QStringLiteral("ファイルが有りません。"));
    try {
        // The joined archive is written into the same folder as its volumes, under h.ArchiveName,
        // which must therefore be set before this is called.
        lha::joinVolumes(folder, kVolumeBaseName, QDir(folder).filePath(h.ArchiveName));
    } catch (const lha::LhaError&) {
        return false;
    }
    return true;
}

// Data may be older than the program but not newer: program version 10 accepts data of version 10
// or 9 and refuses 11.
bool funcVerCheck(const QString& dataFolder, const QString& caption)
{
    try {
        return funcProgramVersion().dataVersion >= folderDataVersion(dataFolder);
    } catch (const DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcVerCheck"));
        return true;
    }
}

// Copies the data folder, marks the copy, compresses it and delivers the archive. Only the copy is
// changed and compressed. The operator is asked before anything is written to the target drive.
bool procHozonShori(THozon& h)
{
    h.ArchiveName = kArchiveName;
    const QString workCopy = native(hostPath(QStringLiteral("DB_ComW")));
    const QString archiveFolder = native(hostPath(QStringLiteral("DB_COMP")));
    const QString archive = archiveFolder + QLatin1Char('/') + h.ArchiveName;
    if (!record(h, archiveFolder) || !record(h, workCopy))
        return false;
    QString root;
    // The target is checked before the copying and compressing, so a missing disk is told at once.
    if (!rootUsable(h.Drive, root))
        return false;

    if (!funcFolderClear(workCopy))
        return error(QStringLiteral("作業フォルダが削除出来ません。"));
    if (!funcFolderCopy(h.DataPath, workCopy))
        return error(QStringLiteral("作業フォルダにコピー出来ません。") + becauseOf(funcFolderCopyFailure()));
    if (!funcFolderClear(archiveFolder))
        return error(QStringLiteral("圧縮ファイル格納フォルダが削除出来ません。"));
    if (!funcFolderReCreate(archiveFolder))
        return error(QStringLiteral("圧縮ファイル格納フォルダが作成出来ません。"));
    // The operator's code in SysDef is needed by writeSaveHistory, so this has to be read before
    // the copy is marked.
    if (!funcDllSysdefRead(h.SysDef))
        return error(QStringLiteral("環境ファイルが存在しないか、又は環境ファイルが壊れています。,"));

    try {
        writeSaveHistory(h, workCopy);
        // The copy's connection must be closed before compressing: the archive takes the tables
        // file but not its journal files, so the mark just written has to be in the tables file
        // itself.
        closeFolder(workCopy);
    } catch (const DbError& e) {
        procDBEngineError(e, kSaveCaption, QStringLiteral("procHozonShori"));
        return false;
    }

    try {
        // The tables file goes whole; its journal files and the lock file
        // belong to a running connection, not to the data.
        lha::createArchive(archive, workCopy, [](const QString& rel) {
            const QString name = QFileInfo(rel).fileName();
            return !isEngineFile(name) || name == QLatin1String(kTablesFileName);
        });
    } catch (const lha::LhaNameError& e) {
        // The archive would give back another name, or merge two files.
        return error(QStringLiteral("圧縮ができません。,保存できない文字を含む名前があります。<%1>").arg(e.name()));
    } catch (const lha::LhaError& e) {
        return error(QStringLiteral("圧縮ができません。,") + e.message());
    }

    QString why;
    if (diskKind(h.Drive) == DiskKind::Floppy) {
        // An archive of exactly VolumeSize bytes still goes onto one disk as a whole; one byte
        // more and it is split.
        if (QFileInfo(archive).size() > h.VolumeSize)
            return saveToFloppies(h, archive, root);
        if (!ask(QStringLiteral("圧縮が終了しました、これよりフロッピーに保存します。"
                                "ＯＫを押すとフロッピーの中身は現在のデータで上書きされます。")))
            return false;
        if (!clearFloppy(root))
            return error(QStringLiteral("フロッピーの中身が削除出来ません。"));
        if (!copyFile(archive, QDir(root).filePath(h.ArchiveName), why))
            return error(QStringLiteral("コピーに失敗しました。,") + why);
        return finishSave();
    }
    if (!ask(QStringLiteral("圧縮が終了しました。これより固定ディスクに保存します。")))
        return false;
    // On a fixed disk the archive lies in the DB_COMP folder below the drive's directory, which is
    // where procFukugenShori looks for it. copyFile makes that folder when needed.
    if (!copyFile(archive, QDir(root).filePath(QStringLiteral("DB_COMP/") + h.ArchiveName), why))
        return error(QStringLiteral("コピーに失敗しました。,") + why);
    return finishSave();
}

// Fetches the archive, extracts it into a work folder, checks it and compares it with the current
// company, and only then replaces the data folder. Refusals and cancels up to that point leave the
// data folder untouched.
bool procFukugenShori(THozon& h)
{
    if (refuseLinkedFolder(h.DataPath))
        return false;
    QString root = paths::driveDirectory(h.Drive);
    const QString source = diskKind(h.Drive) == DiskKind::Floppy ? root : QDir(root).filePath(QStringLiteral("DB_COMP"));
    // The older name is used only when the current one is absent and the older one is present.
    // With neither there, as with a split save, the current name is kept and the joined archive is
    // given it.
    h.ArchiveName = !QFileInfo::exists(QDir(source).filePath(kArchiveName))
            && QFileInfo::exists(QDir(source).filePath(kOlderArchiveName))
        ? kOlderArchiveName
        : kArchiveName;
    const QString fetched = native(hostPath(QStringLiteral("DB_EXP1")));
    const QString extracted = native(hostPath(QStringLiteral("DB_EXP3")));
    if (!record(h, fetched) || !record(h, native(hostPath(QStringLiteral("DB_EXP2")))) || !record(h, extracted))
        return false;
    if (!rootUsable(h.Drive, root))
        return false;

    if (!freshFolder(fetched))
        return error(QStringLiteral("圧縮ファイル格納フォルダが削除出来ません。"));
    if (!funcFolderReCreate(fetched))
        return error(QStringLiteral("圧縮ファイル格納フォルダが作成出来ません。"));
    QString why;
    const QString onDisk = QDir(source).filePath(h.ArchiveName);
    // A whole archive is preferred, and volumes are looked for only on a floppy and only when
    // there is none.
    if (QFileInfo::exists(onDisk)) {
        if (!copyFile(onDisk, QDir(fetched).filePath(h.ArchiveName), why))
            return error(QStringLiteral("コピーに失敗しました。,") + why);
    } else if (diskKind(h.Drive) == DiskKind::Floppy
               && QFileInfo::exists(QDir(root).filePath(kVolumeBaseName + QStringLiteral("1")))) {
        if (!fetchVolumes(h, root, fetched))
            return false;
    } else {
        return error(QStringLiteral("保存データがありません"));
    }

    if (!freshFolder(extracted))
        return error(QStringLiteral("解凍ファイル格納フォルダが削除出来ません。"));
    if (!funcFolderReCreate(extracted))
        return error(QStringLiteral("解凍ファイル格納フォルダが作成出来ません。"));
    try {
        lha::extractArchive(QDir(fetched).filePath(h.ArchiveName), extracted);
    } catch (const lha::LhaError&) {
        return error(QStringLiteral("解凍出来ません。"));
    }

    // Data without the company's tables is no saved company at all: the
    // one warning, not the engine's reports of each missing table.
    if (!hasTable(extracted, QStringLiteral("mKaisya")) || !hasTable(extracted, QStringLiteral("mSimeSikyu"))) {
        // hasTable may have opened the extracted folder, so it is closed before the run's clean-up
        // empties it.
        closeFolder(extracted);
        return warning(QStringLiteral("保存データが読み込めません。"));
    }
    if (!funcVerCheck(extracted, kRestoreCaption))
        return warning(QStringLiteral("この保存データは現在のプログラムバージョンではご利用出来ません。"
                                      "プログラムをアップデート（更新）して下さい。"));
    if (!readCompany(h.ArchiveKaisya, extracted))
        return warning(QStringLiteral("保存データが読み込めません。"));

    // The comparison needs current data to compare with. Without OtherPath, or without mSyain in
    // it, the restore goes on with no questions about differences.
    if (!h.OtherPath.isEmpty() && hasTable(native(h.OtherPath), QStringLiteral("mSyain"))) {
        if (!readCompany(h.KaisyaDef, h.OtherPath))
            return warning(QStringLiteral("現在データが読み込めません。"));
        const TKaisyaDef& now = h.KaisyaDef;
        const TKaisyaDef& arc = h.ArchiveKaisya;
        bool stop = false;
        // The name fields are compared as whole buffers, so bytes after the end of the text count
        // as well. ResultMode becomes "3" before the question is put, so in mode "2" the caller
        // learns of the different name even when the operator stops.
        if (std::memcmp(now.KaisyaMei, arc.KaisyaMei, sizeof now.KaisyaMei) != 0) {
            h.ResultMode = QStringLiteral("3");
            stop = funcKaisyaMeiMsg(recordText(now.KaisyaMei), recordText(arc.KaisyaMei));
        }
        // The questions come one at a time, and true from any of them means stop. If the year and
        // the month both differ, stopping at the year means the month is not asked about.
        if (!stop && now.SyoriNen != arc.SyoriNen)
            stop = funcSyoriMsg(now.SyoriNen, arc.SyoriNen, 0);
        if (!stop && now.KyuyoSyoriMM != arc.KyuyoSyoriMM)
            stop = funcSyoriMsg(now.KyuyoSyoriMM, arc.KyuyoSyoriMM, 1);
        if (!stop && now.SyoyoSyoriKai != arc.SyoyoSyoriKai)
            stop = funcSyoriMsg(now.SyoyoSyoriKai, arc.SyoyoSyoriKai, 2);
        if (stop)
            return warning(QStringLiteral("復元処理を中止しました。"));
    }

    // The extracted data replaces the folder in one rename once it is
    // complete: a failure leaves the folder as it was.
    const QString dataFolder = native(h.DataPath);
    // The checks above read from the extracted folder. Its connection is closed so that the copy
    // is taken from files no longer in use.
    closeFolder(extracted);
    // The questions may have been up for long.
    if (refuseLinkedFolder(dataFolder))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool copied = funcFolderCopy(extracted, dataFolder);
    QApplication::restoreOverrideCursor();
    if (!copied)
        return error(QStringLiteral("コピーに失敗しました。") + becauseOf(funcFolderCopyFailure()));
    // In mode "2" success is not announced here; the caller gets it from the return value and from
    // mode.
    if (h.Mode != QLatin1String("2"))
        funcMsgDlg(QStringLiteral("復元が終了しました。"), MsgKind::Information);
    // Set before the follow-up, because the data has already been replaced and a failed history
    // entry does not change that.
    h.Result = true;
    writeRestoreFollowUp(h, dataFolder);
    return true;
}

// Runs one save or restore from start to end and returns its outcome. mode is read up to its
// terminator or two characters, whichever comes first. In mode "2" it is also written to, so the
// caller's buffer must then have room for two bytes.
bool funcDllA_Hozon(const QString& dataPath, const QString& otherPath, char* mode)
{
    THozon h;
    h.DataPath = dataPath;
    h.OtherPath = otherPath;
    h.Mode = QString::fromLatin1(mode, int(strnlen(mode, 2)));
    h.ResultMode = h.Mode;
    // A load that succeeded is paired with funcDllFree(1) below; when it fails, nothing has been
    // started that needs clearing.
    if (!funcDllLoad(1))
        return false;
    // Work copies a save or restore killed before its clean-up left.
    safefile::sweepAbandonedWork(hostFolder());
    {
        // The block ends the dialog before the work folders are cleared and funcDllFree is called,
        // so no widget outlives what was loaded for it.
        TfmHozon dlg(h);
        dlg.exec();
    }
    procWorkFoldersClear(h);
    funcDllFree(1);
    if (h.Mode == QLatin1String("2")) {
        const QByteArray answer = h.ResultMode.toLatin1();
        // Both bytes are written each time: a ResultMode of "3" gives '3' and then '\0'. A
        // two-character answer fills both and leaves no terminator.
        mode[0] = answer.size() > 0 ? answer[0] : '\0';
        mode[1] = answer.size() > 1 ? answer[1] : '\0';
    }
    return h.Result;
}

// ---- the dialog ----

TfmHozon::TfmHozon(THozon& state, QWidget* parent) : QDialog(parent), h_(state)
{
    setObjectName(QStringLiteral("fmHozon"));
    setWindowTitle(QStringLiteral("保存・復元"));
    setFont(QFont(QStringLiteral("ＭＳ ゴシック")));
    resize(519, 251);
    // The texts are chosen once, here, so the mode must be in the state before the dialog is
    // constructed.
    const bool save = h_.isSave();
    lblLabel1 = new QLabel(save ? QStringLiteral("データを圧縮してから保存します。")
                                : QStringLiteral("データを復元します。現在選択中のデータが上書きされます。"),
                           this);
    lblLabel1->setStyleSheet(save ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
    lblLabel2 = new QLabel(save ? QStringLiteral("保存先のドライブを選択して下さい。")
                                : QStringLiteral("復元元のデータがあるドライブを選択して下さい。"),
                           this);
    lblLabel3 = new QLabel(save ? QStringLiteral("フロッピーに保存する場合はフロッピーをセットしてからＯＫボタンを押して下さい。")
                                : QStringLiteral("フロッピーから復元する場合はフロッピーをセットしてからＯＫボタンを押して下さい。"),
                           this);
    dcboxDriveComboBox1 = new QComboBox(this);
    dcboxDriveComboBox1->setObjectName(QStringLiteral("dcboxDriveComboBox1"));
    // The visible text holds the letter and its directory, while the item's data holds the bare
    // letter. procDriveCheck reads the data, so the text can change freely.
    for (const QString& l : driveLetters())
        dcboxDriveComboBox1->addItem(l + QStringLiteral(":  ") + QDir::toNativeSeparators(paths::driveDirectory(l.at(0))), l);
    dcboxDriveComboBox1->setCurrentIndex(dcboxDriveComboBox1->findData(QStringLiteral("C")));
    dcboxDriveComboBox1->view()->setMinimumWidth(300);
    bbtnOk = new QPushButton(QStringLiteral("OK"), this);
    bbtnOk->setObjectName(QStringLiteral("bbtnOk"));
    bbtnCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    bbtnCancel->setObjectName(QStringLiteral("bbtnCancel"));
    connect(bbtnOk, &QPushButton::clicked, this, &TfmHozon::bbtnOkClick);
    connect(bbtnCancel, &QPushButton::clicked, this, &TfmHozon::bbtnCancelClick);

    auto* v = new QVBoxLayout(this);
    v->addWidget(lblLabel1);
    v->addWidget(lblLabel2);
    v->addWidget(dcboxDriveComboBox1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnOk);
    buttons->addWidget(bbtnCancel);
    v->addLayout(buttons);
    v->addStretch();
    v->addWidget(lblLabel3);
}

void TfmHozon::showEvent(QShowEvent* e)
{
    setWindowTitle(h_.isSave() ? kSaveCaption : kRestoreCaption);
    QDialog::showEvent(e);
}

// Takes the chosen letter into the state, checks that its directory exists and runs the save or
// the restore. The outcome is left in h_.Result.
void TfmHozon::procDriveCheck()
{
    const QString letter = dcboxDriveComboBox1->currentData().toString();
    if (letter.isEmpty()) {
        error(QStringLiteral("ドライブの種類が判断できません。"));
        return;
    }
    h_.Drive = letter.at(0);
    if (!QFileInfo(paths::driveDirectory(h_.Drive)).isDir()) {
        error(QStringLiteral("ルートディレクトリが存在しません。"));
        return;
    }
    lblLabel3->hide();
    h_.Result = h_.isSave() ? procHozonShori(h_) : procFukugenShori(h_);
    if (!h_.Result && diskKind(h_.Drive) == DiskKind::Floppy)
        lblLabel3->show();
}

// The dialog closes after one attempt, whether it succeeded or not. The outcome is carried by
// h_.Result, since the return value of exec() is not looked at.
void TfmHozon::bbtnOkClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    procDriveCheck();
    QApplication::restoreOverrideCursor();
    accept();
}

void TfmHozon::bbtnCancelClick()
{
    h_.Result = false;
    reject();
}

}  // namespace wd::archiver
