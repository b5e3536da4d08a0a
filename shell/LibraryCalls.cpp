#include "shell/LibraryCalls.h"

#include "foundation/core/gDataModule1.h"
#include "foundation/core/uFolder.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uMNLog.h"
#include "platform/core/dynlib.h"
#include "platform/core/paths.h"
#include "shell/FirstRun.h"
#include "shell/gMain.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QFileInfo>
#include <cstring>

namespace wd {

char ArchiverMode[8] = {};

namespace {

QByteArray cp932(const QString& text)
{
    char buf[512] = {};
    setRecordText(buf, int(sizeof buf), text);
    return QByteArray(buf);
}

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

// Puts back the data folder as the communication library found it before
// it restored a package.
void restorePreReceiveCopy()
{
    const QString data = recordText(SysDef.DataPas);
    if (funcFileDelete(data, QString(), QStringLiteral("*")))
        funcFileCopy(QStringLiteral("\\Holdra\\Kelton\\Mt_bak"), data, QString(), QStringLiteral("*"));
}

}  // namespace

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
    const bool result = hozon(cp932(folder).constData(), "", mode);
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
    return hozon("\\Holdra\\Kelton\\Db\\Temp", cp932(recordText(SysDef.DataPas)).constData(), ArchiverMode);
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
        funcFileCopy(data, QStringLiteral("\\Holdra\\Kelton\\Db\\Temp"), QStringLiteral("tMNLog"), QStringLiteral("*"));
        std::memset(replyBuf, 0, sizeof replyBuf);
        std::memset(outFolder, 0, sizeof outFolder);
        call(7);
        connectCompany(data);
        if (fmMain)
            fmMain->procCoInfoUpDate(fmMain->windowTitle());
        if (recordText(replyBuf) == QLatin1String("fukugen")) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (db::Database(paths::resolve(data)).tableExists(QStringLiteral("tDMeisai.DB"))) {
                if (!runExchangeRoutine(QStringLiteral("funcMeisaiInport")))
                    restorePreReceiveCopy();
            } else {
                restorePreReceiveCopy();
                funcMsgDlg(QStringLiteral("当月分の計算結果が取り込めません。"), MsgKind::Error);
            }
            if (!runExchangeRoutine(QStringLiteral("funcMeisaiBInport")))
                restorePreReceiveCopy();
            QApplication::restoreOverrideCursor();
        }
        if (fmMain)
            fmMain->procCoInfoUpDate(fmMain->windowTitle());
        funcFileDelete(QStringLiteral("\\Holdra\\Kelton\\Db\\Temp"), QStringLiteral("tMNLog"), QStringLiteral("*"));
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
