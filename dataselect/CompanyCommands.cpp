/*
 * Carries out copy, paste, delete, new company and restore on the folder behind a list row. Each
 * command first passes its lock and folder checks, then changes the folder, and last brings the
 * row up to date through CompanyList. Once the folder has changed, a database error while updating
 * the row is reported but the command still returns true. Copy and paste are two calls joined by
 * source_ and armed_; restore goes through the work folder, where the data is prepared before it
 * replaces the target.
 */
#include "dataselect/CompanyCommands.h"

#include "dataselect/DataVersion.h"
#include "dataselect/FolderSafety.h"
#include "dataselect/Restore.h"
#include "foundation/core/uFolder.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uMNLog.h"
#include "platform/core/dynlib.h"
#include "platform/core/paths.h"
#include "platform/db/Table.h"
#include "schema/DataListRec.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace wd::dataselect {

using namespace db;

// The argument order matters, because the period test is one-sided: the target may be older than
// the source or level with it, but not newer.
bool isSameData(const DataListRow& target, const DataListRow& source)
{
    const auto same = [](const QString& a, const QString& b) { return funcTrim(a) == funcTrim(b); };
    if (!same(target.kaisyaCode, source.kaisyaCode) || !same(target.opCode, source.opCode)
        || !same(target.content, source.content) || !same(target.password1, source.password1)
        || target.gengoKubun != source.gengoKubun || target.datKbn != source.datKbn)
        return false;
    // Different years decide alone, so a target in month 12 of the earlier year passes against a
    // source in month 1 of the next.
    if (target.syoriNen != source.syoriNen)
        return target.syoriNen < source.syoriNen;
    // Within one year neither value may be ahead: a target with syoriTuki 3 and syoriKai 2 is
    // refused against a source with 4 and 1.
    return target.syoriTuki <= source.syoriTuki && target.syoriKai <= source.syoriKai;
}

namespace {

// The reason of a failed folder copy that the user can act on.
QString spaceNote()
{
    return funcFolderCopyLackedSpace() ? QStringLiteral(",コピー先のディスクの空き容量が不足しています。") : QString();
}

// A copy or a removal needs a company in the folder; the user is told when
// there is none, or when its tables cannot be read (under the command's
// routine name).
bool companyPresent(const QString& folder, const QString& routine)
{
    try {
        if (hasCompany(folder))
            return true;
        funcMsgDlg(QStringLiteral("データが有りません。"), MsgKind::Error);
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, routine);
    }
    return false;
}

}  // namespace

bool funcInitFolderCheck(const QString& folder)
{
    const QString native = nativeFolder(folder);
    if (!QFileInfo(native).isDir()) {
        // A folder just made holds nothing to lose, so no question is asked.
        if (QDir().mkpath(native))
            return true;
        funcMsgDlg(QStringLiteral("フォルダが作成できません。,<") + funcTrim(folder) + QLatin1Char('>'), MsgKind::Error);
        return false;
    }
    bool company = false;
    try {
        company = hasCompany(folder);
    } catch (const DbError&) {
        // An unreadable tables file is listed below like any other file.
    }
    // A company gets this single question; the listing of files by confirmEmptying is for folders
    // without a readable company.
    if (company)
        return funcMsgDlg(QStringLiteral("このフォルダにはデータが存在します。初期化しますか。"), MsgKind::Confirmation);
    return confirmEmptying(folder);
}

CompanyCommands::CompanyCommands(CompanyList& list, const Caller& caller)
    : list_(list)
    , caller_(caller)
{
}

bool CompanyCommands::copy(const DataListRow& row)
{
    // A refusal leaves source_ and armed_ as they were, so a source remembered earlier stays
    // armed.
    if (!funcDataLockCheck(row.holder, caller_) || !companyPresent(row.holder, QStringLiteral("bbtnF2Click")))
        return false;
    // Only the row is kept. The folder is read when paste runs, so changes made to it in between
    // are copied too.
    source_ = row;
    if (!serverWindow)
        source_.opCode = funcTrim(row.opCode);
    source_.holder = funcTrim(row.holder);
    armed_ = true;
    return true;
}

// Works from source_ without testing armed_ itself; the caller asks isArmed first.
bool CompanyCommands::paste(const DataListRow& target)
{
    // Disarming comes before the first check so that each return below leaves the command
    // disarmed.
    armed_ = false;
    if (!funcDataLockCheck(target.holder, caller_))
        return false;
    // The copy replaces the target folder whole, as a restore does.
    if (refuseLinkedFolder(target.holder, QStringLiteral("複写")))
        return false;
    try {
        if (hasCompany(target.holder)) {
            // A different company, or a newer state of the same one, is refused outright; only an
            // equal or older state gets the overwrite question.
            if (!isSameData(target, source_)) {
                funcMsgDlg(QStringLiteral("データが有ります。複写できません。"), MsgKind::Error);
                return false;
            }
            if (!funcMsgDlg(QStringLiteral("同一のデータが有ります。上書きしますか。"), MsgKind::Confirmation))
                return false;
        }
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnF2Click"));
        return false;
    }
    // The canonical paths catch one folder written in two ways. Without this test the source could
    // be replaced by a copy of itself.
    if (sameFolder(target.holder, source_.holder)
        || paths::canonical(nativeFolder(target.holder)) == paths::canonical(nativeFolder(source_.holder)))
        return false;
    // The in-use test comes after the questions, since another user may have opened the folder
    // while they were up.
    if (!confirmEmptying(target.holder) || refuseInUse(target.holder, caller_.opCode))
        return false;

    if (showStatus)
        showStatus(QStringLiteral("複写中です。しばらくお待ち下さい。"));
    // The copy is made beside the target and put in its place whole, so a
    // failure leaves the target as it was.
    const bool copied = funcFolderCopy(nativeFolder(source_.holder), nativeFolder(target.holder));
    // The message line is cleared before the result is looked at, so a failed copy does not leave
    // the waiting text behind.
    if (showStatus)
        showStatus(QString());
    if (!copied) {
        funcMsgDlg(QStringLiteral("複写に失敗しました。") + spaceNote(), MsgKind::Error);
        return false;
    }
    try {
        // The key is the target's and the data the source's: the target row now describes the
        // company copied into its folder.
        list_.writeCompany(target.searchKey, source_);
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnF2Click"));
    }
    return true;
}

bool CompanyCommands::remove(const DataListRow& row, const QString& periodText)
{
    // On the server window a row whose content is kFreeWord has no company to delete, and the
    // command stops without a message.
    if (serverWindow && row.content == kFreeWord)
        return false;
    if (!funcDataLockCheck(row.holder, caller_))
        return false;
    // Folders on the server can be deleted from the server window only.
    if (!serverWindow && isServerFolder(row.holder)) {
        funcMsgDlg(QStringLiteral("共有データは削除できません。"), MsgKind::Warning);
        return false;
    }
    if (!companyPresent(row.holder, QStringLiteral("bbtnF5Click")))
        return false;
    // The folder in currentFolder is kept; the message tells the user to choose other data and
    // start the selection again first.
    if (sameFolder(row.holder, currentFolder)) {
        funcMsgDlg(QStringLiteral("このデータは前回処理していたデータです。,このデータを削除するには一度他のデータを選び［ＯＫ］を押した後,")
                       + (serverWindow ? QStringLiteral("再度このサーバーの検索を起動してから削除して下さい。")
                                       : QStringLiteral("再度このデータ選択を起動してから削除して下さい。")),
                   MsgKind::Error);
        return false;
    }
    const QString question = QStringLiteral("【データ削除】,,  会社コード　　　： ") + row.kaisyaCode
        + QStringLiteral(",  データ名　　　　： ") + row.content + QStringLiteral(",  給与年月／賞与回： ") + periodText
        + QStringLiteral(",  フォルダ名　　　： ") + funcTrim(row.holder) + QStringLiteral(",,　の削除を実行しますか？");
    if (!funcMsgDlg(question, MsgKind::Confirmation))
        return false;
    // The question may have been up for long: whoever opened the folder
    // meanwhile keeps it.
    if (refuseInUse(row.holder, caller_.opCode))
        return false;
    if (!discardFolder(row.holder)) {
        // When the folder turns out to be in use, refuseInUse has already told the user why, so
        // the general failure message is left out.
        if (!refuseInUse(row.holder, caller_.opCode))
            funcMsgDlg(QStringLiteral("削除に失敗しました。"), MsgKind::Error);
        return false;
    }
    try {
        // The row is freed only after the folder has been discarded, so a failed removal leaves
        // the company in the list.
        list_.writeFree(row.searchKey);
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnF5Click"));
    }
    return true;
}

bool CompanyCommands::initialise(const DataListRow& row)
{
    if (!funcDataLockCheck(row.holder, caller_))
        return false;
    const QString holder = funcTrim(row.holder);
    // funcInitFolderCheck may wait for an answer, so the in-use test follows it.
    if (!funcInitFolderCheck(holder) || refuseInUse(holder, caller_.opCode))
        return false;
    // lib stays in scope to the end of the method because tableInit points into the loaded
    // library.
    DynLib lib(QStringLiteral("tblseed"));
    const auto tableInit = lib.function<TableInitFn>("funcDllTableInit");
    if (!tableInit) {
        funcMsgDlg(libraryLoadFailureMessage(lib.fileName()), MsgKind::Error);
        return false;
    }

    // The record goes both ways: OpCode, Holder and DatKbn are filled in for the library, and the
    // new company's values are read from it after the call.
    TDataListRec rec {};
    setDataListText(rec.OpCode, row.opCode);
    setDataListText(rec.Holder, holder);
    rec.DatKbn = -1;
    char opCode[8] = {};
    setDataListText(opCode, sizeof opCode, caller_.opCode);
    // The library replaces the folder whole; nothing of ours may hold it.
    closeFolder(nativeFolder(holder));
    // A false result returns before the list is touched, so the row keeps its old contents.
    if (!tableInit(opCode, 0, &rec))
        return false;

    try {
        // Starting from the row keeps the values of fields that are not assigned below.
        DataListRow company = row;
        company.kaisyaCode = dataListText(rec.KaisyaCode);
        company.content = dataListText(rec.Content);
        company.password1 = dataListText(rec.Password1);
        company.gengoKubun = rec.GengoKubun;
        company.syoriNen = rec.SyoriNen;
        company.syoriTuki = rec.SyoriTuki;
        company.syoriKai = rec.SyoriKai;
        company.mailKbn = rec.MailKbn != 0;
        company.syoninKbn = rec.SyoninKbn != 0;
        company.soujyu = {rec.Soujyu1, rec.Soujyu2, rec.Soujyu3, rec.Soujyu4};
        {
            // datKbn is taken from the new company table and not from rec; any non-zero
            // HonsitenKbn becomes 1. The inner block destroys the table object before the list is
            // written and the folder closed.
            Table kaisya(Database(nativeFolder(holder)), kCompanyTable);
            kaisya.first();
            company.datKbn = kaisya[QStringLiteral("HonsitenKbn")].asInteger() != 0 ? 1 : 0;
        }
        // The row is found again by its folder, and the opCode stored there takes precedence over
        // the one passed in.
        if (list_.gotoFolder(holder)) {
            company.opCode = list_.current().opCode;
            list_.writeCompany(list_.current().searchKey, company);
        }
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnF3Click"));
    }
    closeFolder(nativeFolder(holder));
    return true;
}

namespace {

// Empties the work folder, keeping the folder itself.
void clearWorkFolder()
{
    const QString work = nativeFolder(kWorkFolder);
    // Tables still open in the work folder are closed first, as open files could stop the
    // clearing.
    closeFolder(work);
    funcFolderClear(work);
    QDir().mkpath(work);
}

int versionOrZero(const QString& folder)
{
    try {
        // 0 stands both for a folder without a company and for one whose tables cannot be read;
        // the second case is also reported.
        return hasCompany(folder) ? readDataVersion(folder) : 0;
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnF4Click"));
        return 0;
    }
}

}  // namespace

bool CompanyCommands::restore(const DataListRow& row)
{
    const QString target = funcTrim(row.holder);
    // The target's version and My Number state are read now, because the copy further down
    // replaces the data they come from.
    const int targetVersion = versionOrZero(target);
    bool targetMyNumber = false;
    try {
        // The order matters: funcMNCheck is reached only when the version is high enough and the
        // company and both tables are there.
        targetMyNumber = targetVersion > kMyNumberDataVersion && hasCompany(target)
            && folderHasTable(target, QStringLiteral("mSyain.DB")) && folderHasTable(target, QStringLiteral("tFamily.DB"))
            && funcMNCheck(target);
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnF4Click"));
    }
    // The checks stop at the first refusal, so the user is not asked about emptying a folder that
    // is linked or locked.
    if (refuseLinkedFolder(target) || !funcDataLockCheck(target, caller_) || !confirmEmptying(target)
        || refuseInUse(target, caller_.opCode))
        return false;

    QString mode;
    // On success the backup lies in the work folder and mode tells how it was chosen; the target
    // is still unchanged.
    if (!funcDataRestore(target, mode)) {
        clearWorkFolder();
        return false;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts the cursor back on each return below, and also when an exception leaves
    // the method.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    const int restoredVersion = versionOrZero(kWorkFolder);
    const bool restoredMyNumber = restoredVersion > kMyNumberDataVersion && funcMNCheck(kWorkFolder);
    // A target holding My Number data is not replaced by a backup without it.
    if (targetMyNumber && !restoredMyNumber) {
        funcMsgDlg(QStringLiteral("復元先データにはマイナンバー情報が含まれている為、復元できません。"), MsgKind::Information);
        clearWorkFolder();
        return false;
    }

    // The restored data is made ready in the work folder; the target is not
    // touched until it is.
    try {
        int kind = 0;
        {
            // The inner block destroys the table object before updateYearEndFigures works on the
            // same folder.
            Table kaisya(Database(nativeFolder(kWorkFolder)), kCompanyTable);
            kaisya.first();
            kind = kaisya[QStringLiteral("HonsitenKbn")].asInteger();
        }
        if (kind == 1 || QFileInfo::exists(paths::resolve(kWorkFolder + QStringLiteral("\\SikyuKbn.dat"))))
            updateYearEndFigures(kWorkFolder);
        // The target's access log has to be merged before the copy, which would otherwise replace
        // it. A backup of another company does not take it over.
        if (mode != kOtherCompanyMode && targetVersion > kMyNumberDataVersion && restoredVersion > kMyNumberDataVersion)
            mergeAccessLog(target, kWorkFolder);
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnF4Click"));
        return false;
    }

    // The tables opened above are released so that the folder can be copied.
    closeFolder(nativeFolder(kWorkFolder));
    // The backup library's dialog may have been up for long.
    if (refuseInUse(target, caller_.opCode) || refuseLinkedFolder(target))
        return false;
    if (!funcFolderCopy(nativeFolder(kWorkFolder), nativeFolder(target))) {
        // The unpacked backup stays in the work folder.
        funcMsgDlg(restoreFailedMessage(funcFolderCopyFailure()) + spaceNote(), MsgKind::Error);
        return false;
    }
    // The work folder is emptied only after a successful copy, because until then it holds the
    // prepared data.
    clearWorkFolder();

    // The entry goes into the target's own log, so it can be written only once the restored folder
    // is in place.
    if (restoredMyNumber) {
        TMNLogClass log;
        log.InsertRecord(nativeFolder(target), kCaption + QStringLiteral("（データ復元）"),
                         QStringLiteral("マイナンバー情報が含まれているデータが復元されました。"), caller_.opCode,
                         caller_.opName, caller_.pcName, QString(), QString(), QString(), -1, -1, -1);
        closeFolder(nativeFolder(target));
    }
    try {
        // refresh reads the company back from the restored folder, so the row shows what is really
        // there.
        if (list_.gotoFolder(target))
            list_.refresh(list_.current().searchKey);
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnF4Click"));
    }
    funcMsgDlg(QStringLiteral("復元が終了しました。"), MsgKind::Information);
    return true;
}

}  // namespace wd::dataselect
