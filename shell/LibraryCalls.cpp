#include "shell/LibraryCalls.h"

#include "foundation/core/gDataModule1.h"
#include "foundation/core/uFolder.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uMNLog.h"
#include "dataselect/DataList.h"
#include "platform/core/dynlib.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/db/Table.h"
#include "shell/FirstRun.h"
#include "shell/gMain.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace wd {

char ArchiverMode[8] = {};

namespace {

// True when a data folder holds the company's record counters, the mark of
// a folder with data. Nothing is made in a folder that has no tables.
bool folderHasData(const QString& dataPas)
{
    const QString folder = paths::resolve(dataPas);
    if (dataPas.isEmpty() || !QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(db::kTablesFileName)))
        return false;
    try {
        return db::Database(folder).tableExists(QStringLiteral("mReCount.DB"));
    } catch (const db::DbError&) {
        return false;
    }
}

void connectCompany(const QString& dataPas)
{
    try {
        if (dmDataModule1)
            dmDataModule1->procKeltonConnect(dataPas);
    } catch (const db::DbError& e) {
        procDBEngineError(e, QStringLiteral("メイン"), QStringLiteral("procDBSelect"));
    }
}

void refreshRecords()
{
    funcDllSysdefRead(SysDef);
    std::memcpy(KaisyaDef.DataPas, SysDef.DataPas, sizeof KaisyaDef.DataPas);
    funcDllGlobalRead(KaisyaDef, recordText(SysDef.DataPas));
}

bool runExchangeRoutine(const QString& name)
{
    const Routine r = registeredRoutine(name);
    if (!r) {
        notAvailable(name);
        return false;
    }
    return r({}) != 0;
}

// A My Number access-log row of the exchange, when the company uses them.
void logExchange(const QString& process, const QString& text)
{
    if (!KaisyaDef.MNUse || !MNLogClass)
        return;
    MNLogClass->InsertRecord(QString::fromLatin1(kAliasKelton), process, text, recordText(SysDef.OPCode),
                             recordText(SysDef.OPName), recordText(SysDef.PCName), QString(), QString(), QString(), 0,
                             0, 0);
}

const QString kMtBak = QStringLiteral("\\Holdra\\Kelton\\Mt_bak");
const QString kWorkFolder = QStringLiteral("\\Holdra\\Kelton\\Db\\Temp");
// The workstation's My Number log kept in the process's own work database
// while a received package is restored; the merge joins it with the
// received log under this name.
const QString kSavedMNLogTable = QStringLiteral("tMNLogSaved");

// True when the folder the settings name is a company folder of the
// data-folder list under the product's DB folder: the only folders a
// restore may remove and refill.
bool isListedCompanyFolder(const QString& dataPas)
{
    const QString native = paths::canonical(paths::resolve(dataPas));
    const QString dbFolder = paths::canonical(paths::resolve(dataselect::kDbFolder));
    if (dataPas.isEmpty() || native == dbFolder || !paths::isInside(native, dbFolder))
        return false;
    try {
        db::Table list(dataselect::dbFolderDatabase(), dataselect::kDataListTable);
        for (list.first(); !list.eof(); list.next())
            if (dataselect::sameFolder(list[QStringLiteral("Holder")].asString(), dataPas))
                return dataselect::hasCompany(dataPas);
    } catch (const db::DbError&) {
    }
    return false;
}

// A readable company database in a folder: its company table and a whole
// tables file.
bool holdsReadableCompany(const QString& folder)
{
    try {
        const db::Database d(folder);
        return d.tableExists(QStringLiteral("mKaisya.DB")) && d.checkIntegrity().isEmpty();
    } catch (const db::DbError&) {
        return false;
    }
}

// Puts back the data folder as the communication library found it before
// it restored a package: the copy in Mt_bak is staged beside the folder and
// swapped in, so that a failure or a kill leaves the folder whole, old or
// new. False, told, when it could not be done.
}  // namespace

bool funcMtBakRestore(const QString& dataPas)
{
    // Nothing is removed or refilled outside the company folders of the list.
    if (!isListedCompanyFolder(dataPas)) {
        funcMsgDlg(QStringLiteral("受信したデータのフォルダが正しくありません。"), MsgKind::Error);
        return false;
    }
    const QString backup = paths::resolve(kMtBak);
    const QString target = paths::resolve(dataPas);
    if (refuseLinkedFolder(target))
        return false;
    // The copy is read where the library put it, never through a link
    // someone put in its place.
    try {
        safefile::guardPath(paths::productFolder(), backup, safefile::AtLink::Refuse);
    } catch (const safefile::Error& e) {
        funcMsgDlg(e.reason(), MsgKind::Error);
        return false;
    }
    if (!holdsReadableCompany(backup)) {
        funcMsgDlg(QStringLiteral("受信前のデータ（Mt_bak）が読めないため、元に戻せません。"), MsgKind::Error);
        return false;
    }
    try {
        db::closeFolder(target);
        db::closeFolder(backup);
        const bool ok = safefile::replaceFolder(target, [&](const QString& staging) {
            for (const QFileInfo& fi : QDir(backup).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
                if (db::isEngineFile(fi.fileName()))
                    continue;
                safefile::copyFile(fi.absoluteFilePath(), staging + QLatin1Char('/') + fi.fileName());
            }
            db::backupFile(backup, staging);
            return true;
        });
        connectCompany(dataPas);
        if (ok)
            return true;
    } catch (const std::exception& e) {
        connectCompany(dataPas);
        funcMsgDlg(QStringLiteral("受信前のデータに戻せませんでした。,") + QString::fromLocal8Bit(e.what()),
                   MsgKind::Error);
        return false;
    }
    funcMsgDlg(QStringLiteral("受信前のデータに戻せませんでした。"), MsgKind::Error);
    return false;
}

void funcMtBakEmpty()
{
    // The copy of the company's data before the receive is no longer needed.
    const QString backup = paths::resolve(kMtBak);
    db::closeFolder(backup);
    // A link in the folder's place goes as a link: what it leads to is not
    // the copy.
    try {
        safefile::guardPath(paths::productFolder(), backup, safefile::AtLink::Remove);
    } catch (const safefile::Error& e) {
        funcMsgDlg(e.reason(), MsgKind::Error);
        return;
    }
    for (const QFileInfo& fi :
         QDir(backup).entryInfoList(QDir::Files | QDir::Dirs | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        fi.isDir() && !fi.isSymLink() ? safefile::removeTree(fi.absoluteFilePath()) : QFile::remove(fi.absoluteFilePath());
}

namespace {

// "The set is there": the file tDMeisai.DB in the folder, any case.
bool exchangeSetPresent(const QString& dataPas)
{
    for (const QString& f : QDir(paths::resolve(dataPas)).entryList(QDir::Files))
        if (f.compare(QLatin1String("tDMeisai.DB"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Keeps the workstation's log as a table copy in the work database (a
// folder's tables are one SQLite file, so there are no log files to copy).
void saveMNLog(const QString& dataPas)
{
    try {
        db::Database work(kWorkFolder);
        if (work.tableExists(kSavedMNLogTable))
            work.deleteTable(kSavedMNLogTable);
        const db::Database company(paths::resolve(dataPas));
        if (!company.tableExists(QStringLiteral("tMNLog.DB")))
            return;
        db::TableDef def = company.tableDef(QStringLiteral("tMNLog.DB"));
        def.name = kSavedMNLogTable;
        work.createTable(def);
        db::batchMove(company, QStringLiteral("tMNLog.DB"), work, kSavedMNLogTable, db::BatchMode::Append);
    } catch (const db::DbError& e) {
        procDBEngineError(e, QStringLiteral("メイン"), QStringLiteral("procDataSoujyu"));
    }
}

void dropSavedMNLog()
{
    try {
        db::Database work(kWorkFolder);
        if (work.tableExists(kSavedMNLogTable))
            work.deleteTable(kSavedMNLogTable);
    } catch (const db::DbError&) {
    }
}

// The merge and the saved payslip data in one transaction; the folder put
// back from Mt_bak when either fails, Mt_bak emptied when both succeed.
void mergeReceived(const QString& dataPas)
{
    bool ok = false;
    try {
        const db::Database company(paths::resolve(dataPas));
        db::Transaction tx(company);
        ok = runExchangeRoutine(QStringLiteral("funcMeisaiInport"))
             && runExchangeRoutine(QStringLiteral("funcMeisaiBInport"));
        if (ok)
            tx.commit();
    } catch (const db::DbError& e) {
        procDBEngineError(e, QStringLiteral("当月データ取り込み"), QStringLiteral("procDataSoujyu"));
        ok = false;
    }
    if (!ok) {
        funcMtBakRestore(dataPas);
        return;
    }
    funcMtBakEmpty();
}

}  // namespace

void procLinkmailOutput(const char* out)
{
    const QString text = recordText(out, kLinkmailTextSize).trimmed();
    if (!text.isEmpty())
        funcMsgDlg(text, MsgKind::Error);
}

bool procDBSelect()
{
    DynLib lib(QStringLiteral("dbpicker"));
    const auto select = lib.function<DBSelectFn>("funcDllDBSelect");
    if (!select) {
        funcMsgDlg(libraryLoadFailureMessage(lib.fileName()), MsgKind::Error);
        return true;
    }
    for (;;) {
        bool userAllowed = false;
        const bool ok = select(&SysDef, true, &userAllowed);
        std::memcpy(KaisyaDef.DataPas, SysDef.DataPas, sizeof KaisyaDef.DataPas);
        const QString dataPas = recordText(SysDef.DataPas);
        if (ok) {
            if (!userAllowed) {
                QApplication::beep();
                funcMsgDlg(QStringLiteral("このデータはシステム管理者以外は使用出来ません。"), MsgKind::Error);
                continue;
            }
            if (SysDef.Ibase != 1)
                connectCompany(dataPas);
            break;
        }
        if (folderHasData(dataPas)) {
            connectCompany(dataPas);
            break;
        }
        QApplication::beep();
        funcMsgDlg(QStringLiteral("このフォルダにはデータが存在しません。"), MsgKind::Error);
        // Without a company there is nothing to work on; the choice would
        // otherwise come back for ever.
        if (funcMsgDlg(QStringLiteral("「ルフェリオ１６ クライアント」を終了しますか。"), MsgKind::Confirmation))
            return false;
    }
    funcLogon();
    return true;
}

bool funcDataHozon(bool save)
{
    Q_UNUSED(save);
    return funcDataHozonFolder(recordText(SysDef.DataPas));
}

bool funcDataHozonFolder(const QString& folder)
{
    DynLib lib(QStringLiteral("archiver"));
    const auto hozon = lib.function<AHozonFn>("funcDllA_Hozon");
    if (!hozon) {
        funcMsgDlg(libraryLoadFailureMessage(lib.fileName()), MsgKind::Error);
        return false;
    }
    char mode[8] = "0";
    const bool result = hozon(QFile::encodeName(folder).constData(), "", mode);
    refreshRecords();
    if (fmMain)
        fmMain->procCoInfoUpDate(fmMain->windowTitle());
    if (!lib.free())
        lib.free();
    return result;
}

bool funcTempFukugen()
{
    DynLib lib(QStringLiteral("archiver"));
    const auto hozon = lib.function<AHozonFn>("funcDllA_Hozon");
    if (!hozon) {
        funcMsgDlg(libraryLoadFailureMessage(lib.fileName()), MsgKind::Error);
        return false;
    }
    std::memset(ArchiverMode, 0, sizeof ArchiverMode);
    ArchiverMode[0] = '2';
    return hozon("\\Holdra\\Kelton\\Db\\Temp", QFile::encodeName(recordText(SysDef.DataPas)).constData(), ArchiverMode);
}

void procDataSoujyu(int kind, QString& reply)
{
    DynLib lib(QStringLiteral("linkmail"));
    const auto linkmail = lib.function<ALinkmailFn>("A_Linkmail");
    if (!linkmail) {
        funcMsgDlg(QStringLiteral("DLL がロードできません。"), MsgKind::Error);
        return;
    }
    char replyBuf[kLinkmailTextSize] = {};
    char outFolder[kLinkmailTextSize] = {};
    char branch[64] = {};
    setRecordText(replyBuf, kLinkmailTextSize, reply);
    auto call = [&](int k) {
        linkmail(&KaisyaDef, k, replyBuf, outFolder, branch, "");
        refreshRecords();
        procLinkmailOutput(outFolder);
    };
    const QString data = recordText(SysDef.DataPas);
    switch (kind) {
    case 6:
        logExchange(QStringLiteral("データ送信"), QStringLiteral("マイナンバー情報が含まれているデータが送信されました。"));
        if (runExchangeRoutine(QStringLiteral("funcMeisaiExport")))
            call(6);
        else
            funcMsgDlg(QStringLiteral("勤怠データの書き出しが出来ません。"), MsgKind::Error);
        break;
    case 7: {
        saveMNLog(data);
        std::memset(replyBuf, 0, sizeof replyBuf);
        std::memset(outFolder, 0, sizeof outFolder);
        call(7);
        // The library may have named another folder: nothing is removed or
        // restored outside the company folders of the list.
        const QString received = recordText(SysDef.DataPas);
        const bool listed = isListedCompanyFolder(received);
        if (listed)
            connectCompany(received);
        if (fmMain)
            fmMain->procCoInfoUpDate(fmMain->windowTitle());
        if (recordText(replyBuf) == QLatin1String("fukugen")) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (!listed) {
                funcMsgDlg(QStringLiteral("受信したデータのフォルダが正しくありません。"), MsgKind::Error);
            } else if (!exchangeSetPresent(received)) {
                funcMtBakRestore(received);
                funcMsgDlg(QStringLiteral("当月分の計算結果が取り込めません。"), MsgKind::Error);
            } else {
                mergeReceived(received);
            }
            QApplication::restoreOverrideCursor();
        }
        if (fmMain)
            fmMain->procCoInfoUpDate(fmMain->windowTitle());
        dropSavedMNLog();
        logExchange(QStringLiteral("データ受信"), QStringLiteral("マイナンバー情報が含まれているデータが受信されました。"));
        break;
    }
    case 8:
        call(8);
        break;
    default:
        break;
    }
    reply = recordText(replyBuf);
}

}  // namespace wd
