/*
 * Lists the backup slots inside a data folder and restores one of them over the data. For the
 * list, each slot that holds the needed tables is read into year, salary and bonus texts, which
 * also make up the question put before a restore. The restore checks the folders, writes a marker
 * file, compares how both sides stand on My Number data, prepares a work copy of the slot and only
 * then swaps it in. Database errors in the small read helpers pass up to the two callers that
 * report them.
 */
#include "shell/core/AutoBackup.h"

#include "foundation/core/uFolder.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uMNLog.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "shell/core/DataFolderSwap.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace wd::admin {

using namespace db;

namespace {

// Name of the empty file that lies in the data folder while a restore runs.
const QString kMarker = QStringLiteral("AutoBackup");
const QString kRestoredText = QStringLiteral("マイナンバー情報が含まれているデータが復元されました。");

// Gives the first column of the first row, or 0 when the query finds no row.
int firstInteger(const Database& d, const QString& sql)
{
    Query q(d, sql);
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

bool tell(const QString& text, int kind = MsgKind::Information)
{
    funcMsgDlg(text, kind);
    return false;
}

}  // namespace

QString backupSlotFolder(const QString& dataFolder, int slot)
{
    // The number is padded to two digits: slot 3 is Backup03, slot 12 is Backup12.
    return dataFolder + QStringLiteral("/Backup%1").arg(slot, 2, 10, QLatin1Char('0'));
}

// The three tables asked for are the ones readBackupState queries, so a slot lacking one is passed
// over instead of raising a database error there.
bool slotHoldsBackup(const QString& slotFolder)
{
    // A link in a slot's place holds nothing the rotation made.
    return !safefile::isLink(slotFolder) && folderHasTable(slotFolder, QStringLiteral("mKaisya.DB")) && folderHasTable(slotFolder, QStringLiteral("mSimeSikyu.DB"))
        && folderHasTable(slotFolder, QStringLiteral("tKakutei.DB"));
}

QString salaryStateText(int month, bool finalised)
{
    if (month == 0)
        return QStringLiteral("未処理");
    // Tested before month 12, so an open December reads 12月処理中 and only a finalised one 処理済み. A
    // finalised month 5 gives 5月確定済.
    if (!finalised)
        return QString::asprintf("%d", month) + QStringLiteral("月処理中");
    return month == 12 ? QStringLiteral("処理済み") : QString::asprintf("%d", month) + QStringLiteral("月確定済");
}

QString bonusStateText(int round, int rounds, bool finalised)
{
    if (round == 0)
        return QStringLiteral("未処理");
    if (!finalised)
        return QString::asprintf("%d", round) + QStringLiteral("回目処理中");
    // The last round of the year closes the bonuses: with 3 rounds, a finalised round 2 gives
    // 2回目確定済 and a finalised round 3 gives 処理済み.
    return round == rounds ? QStringLiteral("処理済み") : QString::asprintf("%d", round) + QStringLiteral("回目確定済");
}

QString yearText(int gengoKubun, int year)
{
    if (gengoKubun != 0)
        return QString::number(year) + QStringLiteral("年");
    // With GengoKubun 0 the year is shown by its era, taken at 31 December, so a year in which the
    // era changes, such as 2019, goes by the later one. A year that makes no valid date leaves
    // just 年.
    TDateTime last = 0;
    const QString era = tryEncodeDate(year, 12, 31, last) ? funcGenDtToGengo(kAutoBackupCaption, 1, last) : QString();
    return era + QStringLiteral("年");
}

BackupState readBackupState(const QString& slotFolder, int slot)
{
    // An empty table leaves its values at 0, and month or round 0 then reads as 未処理. Database
    // errors are left to the caller.
    const Database d(slotFolder);
    BackupState s;
    s.slot = slot;
    int gengo = 0;
    int year = 0;
    {
        Query q(d, QStringLiteral("SELECT GengoKubun, SyoriNen FROM mKaisya"));
        q.open();
        if (!q.eof()) {
            gengo = q.field(0).asInteger();
            year = q.field(1).asInteger();
        }
    }
    int month = 0;
    int round = 0;
    int rounds = 0;
    {
        Query q(d, QStringLiteral("SELECT KyuyoSyoriMM, SyoyoSyoriKai, SyoyoKaisuu FROM mSimeSikyu"));
        q.open();
        if (!q.eof()) {
            month = q.field(0).asInteger();
            round = q.field(1).asInteger();
            rounds = q.field(2).asInteger();
        }
    }
    // A flag out of the table's range counts as not finalised.
    const auto flag = [&](const QString& prefix, int n) {
        // The number becomes part of a column name, so it is checked before the query is built:
        // month 5 reads KyuyoKakutei5, and the limits are 12 for salary and 4 for bonus.
        if (n < 1 || n > (prefix == QLatin1String("KyuyoKakutei") ? 12 : 4))
            return false;
        Query q(d, QStringLiteral("SELECT \"%1%2\" FROM tKakutei").arg(prefix).arg(n));
        q.open();
        return !q.eof() && q.field(0).asBoolean();
    };
    s.year = yearText(gengo, year);
    s.salary = salaryStateText(month, flag(QStringLiteral("KyuyoKakutei"), month));
    s.bonus = bonusStateText(round, rounds, flag(QStringLiteral("SyoyoKakutei"), round));
    return s;
}

// Slots without a backup are skipped, so a position in the list is not a slot number; use the slot
// field of the entry for that.
std::vector<BackupState> funcPGridDataSet(const QString& dataFolder)
{
    std::vector<BackupState> list;
    for (int slot = 1; slot <= kBackupSlots; ++slot) {
        const QString folder = backupSlotFolder(dataFolder, slot);
        if (!slotHoldsBackup(folder))
            continue;
        try {
            list.push_back(readBackupState(folder, slot));
            closeFolder(folder);
        } catch (const DbError& e) {
            procDBEngineError(e, kAutoBackupCaption, QStringLiteral("funcPGridDataSet"));
            // The first slot that fails ends the search, and the entries gathered before it are
            // still returned.
            break;
        }
    }
    return list;
}

QString restoreQuestion(const BackupState& s)
{
    return QStringLiteral("現在処理中のデータに以下の内容の保存データを上書きします。,,処理年　　：") + s.year
        + QStringLiteral(",") + QStringLiteral("給与処理月：") + s.salary + QStringLiteral(",")
        + QStringLiteral("賞与処理回：") + s.bonus + QStringLiteral(",,") + QStringLiteral("よろしいですか？");
}

bool folderUsesMyNumbers(const QString& folder)
{
    if (!folderHasTable(folder, QStringLiteral("mKaisya.DB")))
        return false;
    return firstInteger(Database(folder), QStringLiteral("SELECT MNUse FROM mKaisya")) != 0;
}

// Gives 0 alike for a missing table, a table without the Version field and a table without rows.
// The field is looked up first because selecting a missing one would be an error.
int folderDataVersion(const QString& folder)
{
    if (!folderHasTable(folder, QStringLiteral("mKaisya.DB")))
        return 0;
    const Database d(folder);
    if (!d.tableDef(QStringLiteral("mKaisya")).field(QStringLiteral("Version")))
        return 0;
    return firstInteger(d, QStringLiteral("SELECT Version FROM mKaisya"));
}

RestoreOutcome restoreBackupSlot(const QString& dataFolder, int slot, const Operator& op)
{
    if (refuseLinkedFolder(dataFolder))
        return RestoreOutcome::Refused;
    if (!checkCompanyFolder(dataFolder))
        return RestoreOutcome::Failed;
    const QString slotFolder = backupSlotFolder(dataFolder, slot);
    const QString marker = dataFolder + QLatin1Char('/') + kMarker;
    // Nothing is read through a link in the slot's place, nor written
    // through one in the marker's.
    try {
        // Both guards must come before the marker is written, since that write is the first change
        // made in the data folder.
        safefile::guardPath(dataFolder, slotFolder, safefile::AtLink::Refuse);
        safefile::guardPath(dataFolder, marker, safefile::AtLink::Remove);
    } catch (const safefile::Error& e) {
        tell(e.reason(), MsgKind::Error);
        return RestoreOutcome::Failed;
    }
    try {
        safefile::writeFile(marker, QByteArray());
    } catch (const safefile::Error&) {
        return RestoreOutcome::Failed;
    }
    // The marker goes however the restore ends.
    struct Marker {
        // Created only once the marker is written; from here on each return removes the file
        // through this destructor.
        QString path;
        ~Marker() { QFile::remove(path); }
    } markerGuard{marker};

    int dataVersion = 0;
    int slotVersion = 0;
    try {
        dataVersion = folderDataVersion(dataFolder);
    } catch (const DbError& e) {
        procDBEngineError(e, kAutoBackupCaption, QStringLiteral("procAutoBackupShow"));
    }
    try {
        slotVersion = folderDataVersion(slotFolder);
    } catch (const DbError& e) {
        procDBEngineError(e, kAutoBackupCaption, QStringLiteral("procAutoBackupShow"));
    }
    bool dataUses = false;
    bool slotUses = false;
    try {
        // The version is tested first, so MNUse is not queried in data older than
        // kMyNumberVersion.
        dataUses = dataVersion >= kMyNumberVersion && folderHasTable(dataFolder, QStringLiteral("mSyain.DB"))
            && folderHasTable(dataFolder, QStringLiteral("tFamily.DB")) && folderUsesMyNumbers(dataFolder);
        slotUses = slotVersion >= kMyNumberVersion && folderUsesMyNumbers(slotFolder);
    } catch (const DbError& e) {
        // Not knowing whether the data holds numbers, it is not replaced.
        procDBEngineError(e, kAutoBackupCaption, QStringLiteral("funcMNCheck"));
        return RestoreOutcome::Failed;
    }
    // Only the loss of My Number data is refused: numbers on both sides, on neither, or in the
    // slot alone let the restore go on.
    if (dataUses && !slotUses) {
        tell(QStringLiteral("復元先データにはマイナンバー情報が含まれている為、復元できません。"));
        return RestoreOutcome::Refused;
    }

    // The slot's data is made ready in a work copy; neither the slot nor the
    // data folder changes until the copy is complete.
    const QString temp = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Temp"));
    // The folder and its contents are deleted when this object goes out of scope, so it has to
    // live until the swap is over.
    QTemporaryDir work(temp + QStringLiteral("/AutoBackup-XXXXXX"));
    QString failure;
    if (!work.isValid())
        failure = work.errorString() + QLatin1Char('<') + QDir::toNativeSeparators(temp) + QLatin1Char('>');
    // Without a work folder the copy is not tried, and failure keeps the reason set above.
    const bool copied = work.isValid() && copyFolderFiles(slotFolder, work.path(), &failure);
    closeFolder(slotFolder);
    // The comma operator drops the result of tell and returns Failed.
    if (!copied)
        return tell(restoreFailedMessage(failure), MsgKind::Error), RestoreOutcome::Failed;
    try {
        {
            // The inner block ends this connection before the work folder is closed and swapped
            // in. Emptying mOpInf here keeps the slot's rows of that table out of the restored
            // data.
            Database copy(work.path());
            if (copy.tableExists(QStringLiteral("mOpInf")))
                copy.emptyTable(QStringLiteral("mOpInf"));
        }
        // Has to run before the swap, while the data folder still has its own tMNLog.
        if (dataVersion >= kMyNumberVersion && slotVersion >= kMyNumberVersion
            && folderHasTable(dataFolder, QStringLiteral("tMNLog.DB")) && folderHasTable(work.path(), QStringLiteral("tMNLog.DB")))
            funcMNLogMerge(dataFolder, work.path());
        // The restore is logged in the work copy, so the record reaches the data folder only
        // together with the restored data.
        if (slotUses) {
            TMNLogClass log;
            if (!log.InsertRecord(work.path(), kAutoBackupCaption, kRestoredText, op.code, op.name, op.pc, QString(),
                                  QString(), QString(), -1, -1, -1))
                return RestoreOutcome::Failed;
        }
        // Both folders are closed before their files are exchanged.
        closeFolder(work.path());
        closeFolder(dataFolder);
    } catch (const DbError& e) {
        procDBEngineError(e, kAutoBackupCaption, QStringLiteral("procAutoBackupShow"));
        return RestoreOutcome::Failed;
    }

    // The backup slots are themselves subfolders of the data folder, hence SubFolders::Keep. A
    // folder in use has a message of its own, while other failures leave the switch and are told
    // with the reason in failure.
    switch (replaceDataFolder(dataFolder, work.path(), SubFolders::Keep, &failure)) {
    case SwapResult::Replaced:
        return RestoreOutcome::Restored;
    case SwapResult::InUse:
        tell(kFolderLockedMessage, MsgKind::Error);
        return RestoreOutcome::Failed;
    case SwapResult::Failed:
        break;
    }
    tell(restoreFailedMessage(failure), MsgKind::Error);
    return RestoreOutcome::Failed;
}

}  // namespace wd::admin
