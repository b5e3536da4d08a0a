/*
 * Carries the company data out to an archive and back in again. decideSave turns the state of the
 * data and the operator's answers into a SaveKind; saveData then archives either the folder itself
 * or a temporary copy that makeCopyWithoutMyNumbers has stripped. restoreData goes the other way:
 * it checks the current folder, has the archive unpacked into a work folder, compares the two
 * sides, merges the access logs and swaps the folders last. Connections to a folder are closed
 * before another component takes it over, so callers must expect to reconnect.
 */
#include "shell/core/DataSave.h"

#include "foundation/core/uFolder.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uMNLog.h"
#include "platform/core/paths.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/TableDef.h"
#include "shell/core/DataFolderSwap.h"

#include <QDir>
#include <QTemporaryDir>

#include <set>

namespace wd::admin {

using namespace db;

namespace {

// The tables whose numbers are removed row by row, with their log rows.
const std::set<QString> kLoggedTables = {QStringLiteral("mkaisya"), QStringLiteral("msyain"), QStringLiteral("tfamily")};

// The whole column name has to match, in either case; a name that merely contains MNum is not
// taken for a number column.
bool isNumberField(const QString& name)
{
    return name.compare(QLatin1String("MNum"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("AssMNum"), Qt::CaseInsensitive) == 0;
}

// Holds the folder and operator by reference, so it must not outlive the arguments of the function
// that builds it. The result is collected in ok, which lets the caller test once before committing
// instead of after each row.
struct LogWriter {
    const QString& folder;
    const Operator& op;
    TMNLogClass log;
    bool ok = true;

    // A row that cannot be written has been reported; the copy is then
    // given up.
    void write(const QString& text, const QString& code = QString(), const QString& name = QString(),
               const QString& member = QString(), int bumon = -1, int syain = -1, int row = -1)
    {
        // The && skips InsertRecord once ok is false, so one failed row stops all later ones and
        // ok can never turn true again.
        ok = ok && log.InsertRecord(folder, kMainCaption, text, op.code, op.name, op.pc, code, name, member, bumon, syain, row);
    }
};

QString workFolder()
{
    return paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Temp"));
}

// The archiver copies the folder with a table layer of its own, which
// takes any connection of ours for another program's: ours are closed
// first, and the caller reconnects.
bool archiveClosed(const QString& folder, const std::function<bool(const QString&)>& archive)
{
    closeFolder(folder);
    return archive(folder);
}

}  // namespace

// The questions run from cheapest to strictest, and the password is asked for last. With numbers
// present, a non-administrator gets WithoutNumbers after a notice, and an administrator who
// answers no gets the same without being asked for the password.
SaveKind decideSave(bool hasMyNumbers, bool administrator, const std::function<bool()>& passwordGiven)
{
    if (!hasMyNumbers)
        return SaveKind::AsIs;
    if (!administrator) {
        funcMsgDlg(QStringLiteral("マイナンバー管理者ではない為、マイナンバー情報を含めずに保存します。"), MsgKind::Information);
        return SaveKind::WithoutNumbers;
    }
    if (!funcMsgDlg(QStringLiteral("このデータにはマイナンバー情報が含まれています。,マイナンバー情報を含めて保存しますか？"),
                    MsgKind::Confirmation))
        return SaveKind::WithoutNumbers;
    // A failed password gives Nothing rather than WithoutNumbers: the operator asked for a save
    // with numbers, and a different one is not made silently in its place.
    return passwordGiven() ? SaveKind::WithNumbers : SaveKind::Nothing;
}

// Works in three stages: copy the files, blank the numbers and log it in one transaction, then
// rewrite the database file. A false return can leave a partly processed copy behind, so the
// caller must discard the folder.
bool makeCopyWithoutMyNumbers(const QString& dataFolder, const QString& copyFolder, const Operator& op,
                              QString* failure)
{
    if (!copyFolderFiles(dataFolder, copyFolder, failure))
        return false;
    Database copy(copyFolder);
    {
        // The inner block ends the transaction before the VACUUM further down, which cannot run
        // inside one.
        Transaction tx(copy);
        LogWriter log{copyFolder, op, {}, true};
        if (copy.tableExists(QStringLiteral("mKaisya"))) {
            // There is no WHERE clause, so every row loses its number and password and the use
            // flag drops to 0. The three log rows follow even if the fields were already empty.
            copy.execSQL(QStringLiteral("UPDATE mKaisya SET MNUse = 0, MNum = '', MNPW = ''"));
            log.write(QStringLiteral("マイナンバーを使用しないに変更されました。"));
            log.write(QStringLiteral("会社の法人番号又は個人番号が削除されました。"));
            log.write(QStringLiteral("マイナンバー編集用パスワードが削除されました。"));
        }
        if (copy.tableExists(QStringLiteral("mSyain"))) {
            // The employees are read before the UPDATE, because afterwards this condition would
            // find nobody left to log. The fields are fetched by position below, so the order of
            // the SELECT list matters.
            Query q(copy, QStringLiteral("SELECT SearchKey, SyainCD, SyainNM, Bumon FROM mSyain"
                                         " WHERE MNum IS NOT NULL AND MNum <> '' ORDER BY SearchKey"));
            for (q.open(); !q.eof(); q.next()) {
                const QString code = q.field(1).asString();
                const QString name = q.field(2).asString();
                // arg with several strings replaces all markers in one pass, so a name that itself
                // contains "%1" is not expanded again.
                log.write(QStringLiteral("社員[%1:%2] ").arg(code, name) + QStringLiteral("の個人番号が削除されました。"), code,
                          name, QString(), q.field(3).asInteger(), q.field(0).asInteger());
            }
            copy.execSQL(QStringLiteral("UPDATE mSyain SET MNum = '' WHERE MNum <> ''"));
        }
        if (copy.tableExists(QStringLiteral("tFamily"))) {
            // The LEFT JOIN keeps dependants whose employee row is gone, so that the removal of
            // their numbers is logged as well.
            Query q(copy, QStringLiteral(
                "SELECT f.Syain, f.RowID, f.Name, s.SyainCD, s.SyainNM, s.Bumon FROM tFamily f"
                " LEFT JOIN mSyain s ON s.SearchKey = f.Syain"
                " WHERE f.MNum IS NOT NULL AND f.MNum <> '' ORDER BY f.Syain, f.GroupKbn, f.RowID"));
            for (q.open(); !q.eof(); q.next()) {
                const QString member = q.field(2).asString();
                const QString code = q.field(3).asString();
                const QString name = q.field(4).asString();
                log.write(QStringLiteral("扶養[%1:%2-%3] ").arg(code, name, member)
                              + QStringLiteral("の個人番号が削除されました。"),
                          code, name, member, q.field(5).asInteger(), q.field(0).asInteger(), q.field(1).asInteger());
            }
            copy.execSQL(QStringLiteral("UPDATE tFamily SET MNum = '' WHERE MNum <> ''"));
        }
        // The payees of the payment records carry numbers too.
        for (const QString& table : copy.tableNames()) {
            // The set holds lower-case names, hence toLower: "mSyain" is looked up as "msyain" and
            // skipped, its numbers having been removed above.
            if (kLoggedTables.count(table.toLower()))
                continue;
            // Searching the table definitions finds number columns without a fixed list of tables.
            // A table with both MNum and AssMNum gets two updates.
            for (const FieldDef& f : copy.tableDef(table).fields)
                if (isNumberField(f.name))
                    copy.execSQL(QStringLiteral("UPDATE \"%1\" SET \"%2\" = '' WHERE \"%2\" <> ''").arg(table, f.name));
        }
        // Leaving here skips the commit, so a copy whose removals are not fully logged is not
        // passed on as finished.
        if (!log.ok)
            return false;
        tx.commit();
    }
    // Updated rows leave their old text in free pages; the file is written
    // anew so that nothing removed travels in the archive.
    copy.execSQL(QStringLiteral("VACUUM"));
    // Lets go of this handle first, so that closeFolder is not called while the function still
    // holds the database.
    copy = Database();
    closeFolder(copyFolder);
    return true;
}

// Returns what the archiver reported, or false when a step before it failed. Only WithoutNumbers
// goes on past the switch, to the part that works on a copy.
bool saveData(const QString& dataFolder, SaveKind kind, const Operator& op,
              const std::function<bool(const QString& folder)>& archive)
{
    if (kind != SaveKind::Nothing && !checkCompanyFolder(dataFolder))
        return false;
    switch (kind) {
    case SaveKind::Nothing:
        return false;
    case SaveKind::AsIs:
        return archiveClosed(dataFolder, archive);
    case SaveKind::WithNumbers: {
        // Written before archiving so that the archive contains the record of its own making. If
        // the row cannot be written, nothing is archived.
        TMNLogClass log;
        if (!log.InsertRecord(dataFolder, kMainCaption, QStringLiteral("マイナンバー情報を含めて保存しました。"), op.code,
                              op.name, op.pc, QString(), QString(), QString(), -1, -1, -1))
            return false;
        return archiveClosed(dataFolder, archive);
    }
    case SaveKind::WithoutNumbers:
        break;
    }
    // QTemporaryDir creates only the last folder of its path, so the parent has to exist. It
    // replaces XXXXXX with random characters and deletes the folder when it goes out of scope.
    QDir().mkpath(workFolder());
    QTemporaryDir copy(workFolder() + QStringLiteral("/DataSave-XXXXXX"));
    const QString cannotCopy = QStringLiteral("作業フォルダにコピー出来ません。");
    if (!copy.isValid()) {
        funcMsgDlg(cannotCopy + QLatin1Char(',') + copy.errorString() + QLatin1Char('<')
                       + QDir::toNativeSeparators(workFolder()) + QLatin1Char('>'),
                   MsgKind::Error);
        return false;
    }
    try {
        QString failure;
        if (!makeCopyWithoutMyNumbers(dataFolder, copy.path(), op, &failure)) {
            // Closed on the failing paths too, since files still open could keep the temporary
            // folder from being deleted.
            closeFolder(copy.path());
            // failure is filled only by the file copy; after a log row that could not be written
            // it is empty and the message goes without a cause.
            funcMsgDlg(failure.isEmpty() ? cannotCopy : cannotCopy + QLatin1Char(',') + failure, MsgKind::Error);
            return false;
        }
    } catch (const DbError& e) {
        procDBEngineError(e, kMainCaption, QStringLiteral("M_F_AClick"));
        closeFolder(copy.path());
        return false;
    }
    const bool saved = archive(copy.path());
    closeFolder(copy.path());
    if (!saved)
        return false;
    TMNLogClass log;
    // Logged only after the archiver succeeded, so a cancelled save leaves no row. The return
    // value speaks for the archive, not for this row.
    log.InsertRecord(dataFolder, kMainCaption, QStringLiteral("マイナンバー情報を含めずに保存しました。"), op.code, op.name,
                     op.pc, QString(), QString(), QString(), -1, -1, -1);
    return true;
}

// The data folder is not replaced until the last step; every earlier return leaves its files in
// place. The object clear is built first so that its destructor covers all of those returns.
DataRestoreOutcome restoreData(const QString& dataFolder, const QString& workFolder, const Operator& op,
                               const std::function<bool(QString& mode)>& unpack)
{
    // Whatever was unpacked goes again, however the restore ends.
    struct Clear {
        QString folder;
        ~Clear()
        {
            // Connections are closed before the files are cleared, and mkpath makes sure the
            // folder exists for the next restore even if the swap moved it away.
            closeFolder(folder);
            funcFolderClear(folder);
            QDir().mkpath(folder);
        }
    } clear{workFolder};
    if (refuseLinkedFolder(dataFolder))
        return DataRestoreOutcome::Refused;
    if (!checkCompanyFolder(dataFolder))
        return DataRestoreOutcome::Failed;

    int curVersion = 0;
    bool curUses = false;
    try {
        curVersion = folderDataVersion(dataFolder);
        // The order of the && terms matters: the version and both tables are checked before
        // folderUsesMyNumbers is asked, so an older or incomplete folder counts as one without
        // numbers.
        curUses = curVersion >= kMyNumberVersion && folderHasTable(dataFolder, QStringLiteral("mSyain.DB"))
            && folderHasTable(dataFolder, QStringLiteral("tFamily.DB")) && folderUsesMyNumbers(dataFolder);
    } catch (const DbError& e) {
        procDBEngineError(e, kMainCaption, QStringLiteral("funcMNCheck"));
        return DataRestoreOutcome::Failed;
    }

    // The archiver replaces the work folder with a table layer of its own,
    // which takes a connection of ours for another program's.
    closeFolder(workFolder);
    QString mode;
    if (!unpack(mode))
        return DataRestoreOutcome::Cancelled;

    int newVersion = 0;
    bool newUses = false;
    try {
        newVersion = folderDataVersion(workFolder);
        newUses = newVersion >= kMyNumberVersion && folderUsesMyNumbers(workFolder);
    } catch (const DbError& e) {
        procDBEngineError(e, kMainCaption, QStringLiteral("funcMNCheck"));
        return DataRestoreOutcome::Failed;
    }
    // Only one of the four combinations is refused: numbers in the current data and none in the
    // archive. Restoring numbers over data without them is allowed, and is logged below.
    if (curUses && !newUses) {
        funcMsgDlg(QStringLiteral("復元先データにはマイナンバー情報が含まれている為、復元できません。"), MsgKind::Information);
        return DataRestoreOutcome::Refused;
    }

    try {
        // Mode "3" is another company's archive, whose log is not mixed with this one. Otherwise
        // both sides must be of a version with My Numbers and have the log table before the merge.
        if (mode != QLatin1String("3") && curVersion >= kMyNumberVersion && newVersion >= kMyNumberVersion
            && folderHasTable(dataFolder, QStringLiteral("tMNLog.DB")) && folderHasTable(workFolder, QStringLiteral("tMNLog.DB")))
            funcMNLogMerge(dataFolder, workFolder);
        // Written into the data that is put in place, so that the data and
        // its record arrive together.
        if (newUses) {
            TMNLogClass log;
            if (!log.InsertRecord(workFolder, kMainCaption,
                                  QStringLiteral("マイナンバー情報が含まれているデータが復元されました。"), op.code, op.name,
                                  op.pc, QString(), QString(), QString(), -1, -1, -1))
                return DataRestoreOutcome::Failed;
        }
        // The merge and the log row may have opened the work folder again, and open files would
        // get in the way of the swap.
        closeFolder(workFolder);
    } catch (const DbError& e) {
        procDBEngineError(e, kMainCaption, QStringLiteral("M_F_BClick"));
        return DataRestoreOutcome::Failed;
    }

    // The backup library's dialog may have been up for long.
    if (refuseLinkedFolder(dataFolder))
        return DataRestoreOutcome::Refused;
    QString failure;
    switch (replaceDataFolder(dataFolder, workFolder, SubFolders::Empty, &failure)) {
    case SwapResult::Replaced:
        funcMsgDlg(QStringLiteral("復元が終了しました。"), MsgKind::Information);
        return DataRestoreOutcome::Restored;
    case SwapResult::InUse:
        funcMsgDlg(kFolderLockedMessage, MsgKind::Error);
        return DataRestoreOutcome::Failed;
    // Leaves the switch for the message below, which adds the cause from failure.
    case SwapResult::Failed:
        break;
    }
    funcMsgDlg(restoreFailedMessage(failure), MsgKind::Error);
    return DataRestoreOutcome::Failed;
}

}  // namespace wd::admin
