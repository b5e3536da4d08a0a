/*
 * Copies a data folder into its BAK sub-folder, checks and reindexes its tables by fixed lists,
 * and puts the copy back when that fails. funcConvertIndexAdd leads: it fills BAK, runs
 * funcIndexAdd in one transaction, restores on failure, then clears BAK and the work folder
 * whatever the outcome. The list walk keeps the name of the table in hand, so the failure message
 * can tell which one stopped it. Apart from that, the release notes are cut out of a text file and
 * handed to the user interface.
 */
#include "dataselect/versionup/uKeltondcnv.h"

#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/VersionUpUi.h"
#include "foundation/core/uFolder.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/db/Database.h"
#include "platform/db/FolderLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace wd::versionup {

using namespace db;

namespace {

// Both paths are in the installation's own form and go through paths::resolve before a file is
// touched.
const QString kWorkFolder = QStringLiteral("\\Holdra\\Kelton\\Db\\Temp");
const QString kReleaseNotes = QStringLiteral("\\Holdra\\Kelton\\VERUPINFO\\VERUPINFO.TXT");
constexpr int kProgramVersion = 700005;

QString plainName(QString name)
{
    if (name.endsWith(QLatin1Char('*')))
        name.chop(1);
    return name;
}

// One table checked and its indexes built again; false when it is damaged.
// A file found whole by one check of all of it needs no check table by table.
bool repairTable(const Database& db, const QString& table, bool fileChecked)
{
    // The fault name is asked first, so a test can send a whole table down the damaged path, for
    // example with "index:mKaisya.db".
    if (faultAt(QStringLiteral("index:") + table) || (!fileChecked && !db.checkIntegrity(table).isEmpty()))
        return false;
    // Cuts the three characters of the extension: "mKaisya.db" becomes "mKaisya". A list entry
    // must therefore end in .db or .DB once its mark is off.
    QString sqlName = table;
    sqlName.chop(3);
    Database(db).execSQL(QStringLiteral("REINDEX \"%1\"").arg(sqlName));
    return true;
}

// Walks a list: marked tables only when the folder has them; one progress
// step after each. current names the table being treated.
bool repairList(const Database& db, const QStringList& list, bool allOptional, bool fileChecked, QString& current,
                int& counter)
{
    for (const QString& entry : list) {
        // Set before the table is touched, so an error raised by the lookup or the reindex still
        // leaves its name for the caller's message.
        current = plainName(entry);
        const bool optional = allOptional || entry.endsWith(QLatin1Char('*'));
        // An unmarked table goes to the repair without a lookup, so its absence is not passed over
        // in silence.
        if (!optional || db.tableExists(current)) {
            if (!repairTable(db, current, fileChecked))
                return false;
        }
        ++counter;
        // Skipped tables count too: a full walk gives as many steps as the list has entries,
        // whatever the folder holds.
        progressStep();
    }
    return true;
}

void brokenTable(const QString& table)
{
    funcMsgDlg(QStringLiteral("索引修復／最適化,,") + table + QStringLiteral(" が壊れています。"), MsgKind::Error);
}

bool sgIndexAdd(const Database& db, const QString& caption, bool fileChecked);

}  // namespace

// Built at the first call and shared by reference. The walk stops at the first damaged table, so
// the order also decides which one is named.
const QStringList& repairPayrollTables()
{
    static const QStringList list = {
        "mReCount.db",       "mOpInf.db",        "mOpHist.db",       "mKaisya.db",       "tFuriGinkou.db",
        "mKoumoku.db",       "mKeisanT.db",      "tKeiTObj.db",      "tGinkouTesuu.db",  "mKinyuuKikan.db",
        "mKinyuuSiten.db",   "mSichou.db",       "mSimeSikyu.db",    "mBumon.DB",        "mPost.DB",
        "tFuyouSet.DB",      "tFamily.DB",       "tYukyu.DB",        "mSyain.DB",        "tSFuri.DB",
        "tSTukin.DB",        "tSKoteiT.DB",      "tKoteiT.DB",       "tMeisaiDesign.DB", "tMeisai.DB*",
        "tMeisaiInput.DB",   "tNenchoData.DB*",  "tNenchoMeisai.DB*", "tKakutei.DB",     "tSyaho.db",
        "tSyoriNo.DB",       "tFBData.DB",       "tMeisaiKmkPoint.DB", "tSYainSort.DB",  "tKmkLink.db",
        "tPMMente.db",       "tNenHkn.DB",       "tBeforeMeisai.DB", "tChoTai.DB",       "tChoHou.DB",
        "tChoHouM.DB",       "tChoShi.DB",       "tChoShiM.DB",      "tChoJyo.DB",       "tChoJyoM.DB",
        "tChoAss.DB",        "tChoAssM.DB",      "tHouCho.DB",       "tTaihiKbn.DB",     "tSyoyoCalcu.DB",
        "tBMFree.DB",        "tBMFreeItem.DB",   "tMeisaiB.DB*",     "tBeforeHoken.DB*", "tHoken.DB*",
        "tWebMeisai.DB*",    "tWMSyain.DB*",     "tZRCtrl.DB*",      "tZRSyokumu.DB*",   "tZRSiwake.DB*",
        "tZRSiwakeKmk.DB*",  "tZRSyain.DB*",     "tHokenKoujo.DB*",  "tFuyouKoujo.DB*",  "tFKFuyouList1.DB*",
        "tFKNensyoList.DB*",
    };
    return list;
}

// The names carry no '*' because funcIndexAdd passes allOptional for the whole list.
const QStringList& repairOptionalTables()
{
    static const QStringList list = {"mCsvLink.DB", "mReCount2.DB", "mPKmkLink.DB", "mReCount3.DB"};
    return list;
}

const QStringList& repairAttendanceTables()
{
    static const QStringList list = {"mSGSyain.DB", "mJiyuu.db",  "tJiyuSum.db",  "mKyuuji.db",   "mKinmu.db",
                                     "tKinTod.db",  "mCalend.db", "tCalTod.db",   "tCalDay.db",   "tTCHead.db*",
                                     "tTCStamp.db*", "tTCValDD.db*", "tTCValMM.db*"};
    return list;
}

namespace {

// Works inside the caller's transaction and leaves the commit to it. A damaged table and a DbError
// both end in the message naming the table; the error is reported before that.
bool sgIndexAdd(const Database& db, const QString& caption, bool fileChecked)
{
    QString current;
    int counter = 0;
    try {
        if (repairList(db, repairAttendanceTables(), false, fileChecked, current, counter))
            return true;
    } catch (const DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcSGIndexAdd"));
    }
    brokenTable(current);
    return false;
}

}  // namespace

// The attendance tables alone, in a transaction of their own. funcIndexAdd already holds one, so
// it calls sgIndexAdd directly instead of this.
bool funcSGIndexAdd(const QString& dataFolder, const QString& caption)
{
    try {
        const Database db(dataFolder);
        Transaction tx(db);
        if (!sgIndexAdd(db, caption, db.checkIntegrity().isEmpty()))
            return false;
        tx.commit();
        return true;
    } catch (const DbError& e) {
        // Errors of the opening, the whole-file check or the commit arrive here; those of the
        // table walk were reported in sgIndexAdd.
        procDBEngineError(e, caption, QStringLiteral("funcSGIndexAdd"));
        return false;
    }
}

bool funcIndexAdd(const QString& dataFolder, const QString& caption)
{
    QString current;
    int counter = 0;
    bool inAttendance = false;
    try {
        const Database db(dataFolder);
        // The indexes are built again in one write of the file; a file whole
        // in one check is not checked again table by table.
        Transaction tx(db);
        const bool fileChecked = db.checkIntegrity().isEmpty();
        if (repairList(db, repairPayrollTables(), false, fileChecked, current, counter)) {
            inAttendance = true;
            // sgIndexAdd has shown its own message. Going on to brokenTable below would blame the
            // last payroll table, which current still names although it was repaired.
            if (!sgIndexAdd(db, caption, fileChecked))
                return false;
            inAttendance = false;
            counter = 0;
            if (repairList(db, repairOptionalTables(), true, fileChecked, current, counter)) {
                // The single commit for all three lists: a failure in a later list leaves the
                // indexes of the earlier ones uncommitted as well.
                tx.commit();
                return true;
            }
        }
    } catch (const DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcIndexAdd"));
        if (inAttendance)
            return false;
    }
    brokenTable(current);
    return false;
}

// Serves both ways, data folder to BAK and BAK back. Only plain files are listed, so BAK, itself a
// sub-folder of the source, is not copied into itself. Files copied before a failure stay in dest.
bool funcDataFileCopy(const QString& source, const QString& dest)
{
    const QDir from(source);
    for (const QFileInfo& fi : from.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        const QString name = fi.fileName();
        const QString lower = name.toLower();
        if (lower == QLatin1String("paradox.lck") || lower == QLatin1String("pdoxusrs.lck"))
            continue;
        // Tested ahead of isEngineFile, so that the skip below cannot drop the tables. A plain
        // file copy could miss changes still held in the journal.
        if (name == QLatin1String(kTablesFileName)) {
            try {
                backupFile(source, dest);
            } catch (const DbError&) {
                return false;
            }
            continue;
        }
        // Journals and the lock file belong to the live tables file and would not match the copy
        // made by the backup.
        if (isEngineFile(name))
            continue;
        try {
            safefile::copyFile(fi.filePath(), QDir(dest).filePath(name));
        } catch (const safefile::Error&) {
            return false;
        }
    }
    return true;
}

bool funcTempFileDelete(const QString& folder, const QString& mask)
{
    const QDir dir(paths::resolve(folder));
    if (!dir.exists())
        return true;
    for (const QFileInfo& fi : dir.entryInfoList({mask}, QDir::Files | QDir::Hidden | QDir::System)) {
        // One engine file matching the mask is enough to drop every table of the folder; the file
        // itself is not removed. A further engine file finds no tables left and passes through.
        if (isEngineFile(fi.fileName())) {
            // The work folder's tables go as tables: its file is open.
            try {
                Database work(dir.path());
                for (const QString& t : work.tableNames())
                    work.deleteTable(t);
            } catch (const DbError&) {
                funcMsgDlg(QStringLiteral("ファイルの削除に失敗しました。"), MsgKind::Error);
                return false;
            }
            continue;
        }
        if (!QFile::remove(fi.filePath())) {
            funcMsgDlg(QStringLiteral("ファイルの削除に失敗しました。"), MsgKind::Error);
            return false;
        }
    }
    return true;
}

bool funcConvertIndexAdd(const QString& dataFolder, const QString& caption)
{
    const QString bak = QDir(dataFolder).filePath(QStringLiteral("BAK"));
    bool result = false;
    // BAK is emptied first, since a restore copies back whatever plain files it holds. The data
    // folder is still untouched here, so a failure needs no restore.
    if (!funcFolderClear(bak) || !funcFolderReCreate(bak) || !funcDataFileCopy(dataFolder, bak)) {
        funcMsgDlg(QStringLiteral("データバックアップに失敗しました。"), MsgKind::Error);
    } else if (funcIndexAdd(dataFolder, caption)) {
        result = true;
    } else {
        funcMsgDlg(QStringLiteral("インデックスの作成に失敗しました。"), MsgKind::Error);
        // The way back overwrites but deletes nothing: a file that came into the data folder after
        // the copy stays there.
        if (!funcDataFileCopy(bak, dataFolder)) {
            funcMsgDlg(QStringLiteral("データを元に戻せませんでした。"), MsgKind::Error);
            // Set only when the repair and the restore have both failed; after a good restore the
            // false result is enough.
            markStagedCopyDamaged();
        }
    }
    // BAK holds a copy of the company's data: it does not stay behind.
    if (isFolderOpen(bak))
        closeFolder(bak);
    // A failure to clear is shown but leaves the result alone, which speaks for the repair only.
    if (!funcFolderClear(bak))
        funcMsgDlg(QStringLiteral("ファイルの削除に失敗しました。"), MsgKind::Error);
    funcTempFileDelete(kWorkFolder, QStringLiteral("*"));
    return result;
}

QStringList releaseNotesLines()
{
    QFile file(paths::resolve(kReleaseNotes));
    if (!safefile::openForReading(file))
        return {};
    const QString section = QStringLiteral("[%1]").arg(kProgramVersion);
    QStringList lines = cp932::decode(file.readAll()).split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // The whole line must equal "[700005]", which is why the carriage returns are cut off before
    // the search.
    const qsizetype at = lines.indexOf(section);
    if (at < 0)
        return {};
    QStringList after = lines.mid(at + 1);
    // "[700005]", "A" and "B", each with its line end, split into four parts, the last one empty;
    // dropping it leaves A and B. Only one goes, so a blank line written at the end of the notes
    // stays.
    if (!after.isEmpty() && after.last().isEmpty())
        after.removeLast();  // the end of the last line
    return after;
}

void procVerupInfo()
{
    const QStringList lines = releaseNotesLines();
    // The callback may be unset, as after versionUpUi() = {}, and is tested before the call; the
    // notes are then not shown.
    if (!lines.isEmpty() && versionUpUi().releaseNotes)
        versionUpUi().releaseNotes(lines);
}

bool funcConvertBeforeBackup(const QString&, const QString&)
{
    return true;
}

}  // namespace wd::versionup
