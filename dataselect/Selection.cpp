#include "dataselect/Selection.h"

#include "dataselect/DataVersion.h"
#include "dataselect/Restore.h"
#include "dataselect/versionup/VersionUpDriver.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "platform/core/paths.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QDir>

namespace wd::dataselect {

using namespace db;

namespace {

const QString kNoData = QStringLiteral("このフォルダにはデータが存在しません。");
const QString kVersionRefused = QStringLiteral(
    "このデータは現在のプログラムバージョンではご利用出来ません。プログラムをアップデート（更新）して下さい。");
const QString kUnprocessed = QStringLiteral("未  処  理     ");
constexpr int kContentBytes = 40;

}  // namespace

void setSelectionAliases()
{
    setAlias(QStringLiteral("KeltonHolder"), QStringLiteral("\\Holdra\\Kelton"));
    setAlias(QStringLiteral("KeltonDB"), kDbFolder);
    setAlias(QStringLiteral("KeltonTemp"), kWorkFolder, true);
}

QString periodText(const DataListRow& row)
{
    if (row.syoriNen <= 0)
        return QString();
    const bool inProcess = row.syoriTuki != 0 || row.syoriKai != 0;
    if (row.gengoKubun != 0)
        return inProcess ? QString::asprintf(" %4d年 %2d月／%2d回 ", row.syoriNen, row.syoriTuki, row.syoriKai)
                         : kUnprocessed;
    const int era = funcGenRecInt(row.syoriNen, kCaption);
    if (era == 0)
        return QString();
    QString name;
    try {
        Query q(Database(QStringLiteral("KeltonHolder")), QStringLiteral("SELECT GengoMei FROM mGengo WHERE SearchKey = :Key"));
        q.bind(QStringLiteral("Key"), era);
        q.open();
        if (q.isEmpty())
            return QString();
        name = q.field(0).asString();
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("procGridUpDate"));
        return QString();
    }
    const int eraYear = funcStrToInt(funcGenIntToS(row.syoriNen, kCaption));
    return name + QLatin1Char(' ')
        + (inProcess ? QString::asprintf("%2d年 %2d月／%2d回 ", eraYear, row.syoriTuki, row.syoriKai) : kUnprocessed);
}

namespace {

Caller callerOf(const TSystemDef& settings)
{
    return {recordText(settings.OPCode), recordText(settings.OPName), recordText(settings.PCName), settings.Level};
}

}  // namespace

Selection::Selection(const TSystemDef& settings, bool allowWrite_)
    : caller(callerOf(settings))
    , allowWrite(allowWrite_)
    , list(kDataListTable)
    , commands(list, caller)
{
    currentFolder = recordText(settings.DataPas);
    commands.currentFolder = currentFolder;
    serverDrive = settings.ServerDrv ? QChar::fromLatin1(settings.ServerDrv) : QChar();
    baseColour = settings.Yobi3;
    alternateColour = settings.Yobi4;
    resizeList = settings.GResizeFG == 1;
}

bool Selection::openList()
{
    try {
        QDir().mkpath(paths::resolve(kDbFolder));
        list.open();
        return true;
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcDBSelect"));
        return false;
    }
}

int Selection::operatorLevel(const QString& opCode)
{
    Query q(dbFolderDatabase(), QStringLiteral("Select JobLevel from mOperator Where Opcode = :xOpcode"));
    q.bind(QStringLiteral("xOpcode"), funcTrim(opCode));
    q.open();
    return q.isEmpty() ? 0 : q.field(0).asInteger();
}

bool Selection::ownedByAdministrator(const DataListRow& row)
{
    return !funcTrim(row.opCode).isEmpty() && caller.level != kAdministratorLevel
        && operatorLevel(row.opCode) == kAdministratorLevel;
}

bool Selection::okLogic(const DataListRow& row)
{
    if (!funcDataLockCheck(row.holder, caller))
        return false;
    try {
        if (hasCompany(row.holder)) {
            if (ownedByAdministrator(row)) {
                funcMsgDlg(QStringLiteral("このデータはシステム管理者以外は使用出来ません。"), MsgKind::Error);
                return false;
            }
            currentFolder = funcTrim(row.holder);
            commands.currentFolder = currentFolder;
            funcSealKeyCheck(currentFolder);
            accepted = true;
            return true;
        }
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcDBSelect"));
        return false;
    }
    if (funcMsgDlg(QStringLiteral("データが有りません。初期化しますか。"), MsgKind::Confirmation))
        initialise(row);
    return false;
}

bool Selection::cancelLogic()
{
    if (commands.isArmed()) {
        commands.disarm();
        return false;
    }
    try {
        if (hasCompany(currentFolder)) {
            list.gotoFolder(currentFolder);
            return true;
        }
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcDBSelect"));
        return false;
    }
    funcMsgDlg(kNoData, MsgKind::Error);
    return false;
}

bool Selection::closeRules(const DataListRow& current)
{
    okLogic(current);
    if (!accepted)
        return false;
    try {
        if (!hasCompany(currentFolder)) {
            funcMsgDlg(kNoData, MsgKind::Error);
            return false;
        }
        if (!funcVerCheck(currentFolder, kCaption)) {
            funcMsgDlg(kVersionRefused, MsgKind::Warning);
            return false;
        }
        if (list.gotoFolder(currentFolder) && ownedByAdministrator(list.current()))
            userAllowed = false;
        // A folder of an older data version is upgraded once the operator
        // agrees; until then it is not handed on.
        const int folderVersion = readDataVersion(currentFolder);
        if (needsVersionUp(folderVersion, installedProgramVersion()) && userAllowed) {
            if (!funcMsgDlg(QStringLiteral("Ver %1用にデータを更新します。,,よろしいですか？")
                                .arg(dataVersionLabel(kProgramDataVersion)),
                            MsgKind::Confirmation))
                return false;
            if (!versionup::funcDataConvert(currentFolder, folderVersion))
                return false;
        }
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("FormClose"));
        return false;
    }
    return true;
}

bool Selection::initialise(const DataListRow& row)
{
    return commands.initialise(row);
}

QString Selection::renewList(const DataListRow& current)
{
    QDir db(paths::resolve(kDbFolder));
    for (const QString& name : db.entryList({QStringLiteral("Dat*")}, QDir::Dirs | QDir::NoDotAndDotDot))
        db.rmdir(name);  // only an empty folder goes
    const int slot = current.holderNo;
    try {
        list.close();
        rebuildDataList();
        list.open();
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("procRestoration"));
        try {
            list.open();
        } catch (const DbError&) {
        }
        return QString();
    }
    listRenewed = true;
    if (slot >= 1 && slot <= kSlotCount && list.gotoKey(slot)) {
        currentFolder = list.current().holder;
        commands.currentFolder = currentFolder;
    }
    return currentFolder;
}

bool Selection::rename(const DataListRow& row, const QString& text)
{
    try {
        if (!hasCompany(row.holder))
            return false;
        if (cp932::byteLength(text) > kContentBytes || !cp932::canEncode(text)) {
            funcMsgDlg(QStringLiteral("データ名が長すぎるか、使用できない文字が含まれています。"), MsgKind::Error);
            return false;
        }
        {
            Table kaisya(Database(nativeFolder(row.holder)), kCompanyTable);
            kaisya.first();
            kaisya.edit();
            kaisya[QStringLiteral("Content")].setAsString(text);
            kaisya.post();
        }
        DataListRow changed = row;
        changed.content = text;
        list.writeCompany(row.searchKey, changed);
        return true;
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("kedtContentExit"));
        return false;
    }
}

bool Selection::link(const DataListRow& row, const DataListRow& chosen)
{
    if (!allowWrite)
        return false;
    if (funcTrim(chosen.content).isEmpty() && funcTrim(chosen.holder).isEmpty())
        return false;
    try {
        list.writeLink(row.searchKey, chosen);
        return true;
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnF6Click"));
        return false;
    }
}

bool Selection::unlink(const DataListRow& row)
{
    if (!isServerFolder(row.holder))
        return false;
    if (sameFolder(row.holder, currentFolder)) {
        funcMsgDlg(QStringLiteral("現在選択中のデータです。"), MsgKind::Information);
        return false;
    }
    try {
        list.unlink(row.searchKey);
        return true;
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnKaijyoClick"));
        return false;
    }
}

bool Selection::finish(TSystemDef& settings)
{
    list.close();
    if (!accepted || !allowWrite)
        return accepted;
    setRecordText(settings.DataPas, currentFolder);
    settings.ServerDrv = serverDrive.isNull() ? '\0' : char(serverDrive.toLatin1());
    try {
        // The write lock before the read, so that a neighbour's write in
        // between is waited for instead of failing the choice.
        const Database product(QStringLiteral("\\Holdra\\Kelton"));
        Transaction tx(product);
        Table sysdef(product, QStringLiteral("mSysdef.db"));
        sysdef.first();
        sysdef.edit();
        sysdef[QStringLiteral("DataPas")].setAsString(currentFolder);
        sysdef[QStringLiteral("ServerDrv")].setAsString(serverDrive.isNull() ? QString() : QString(serverDrive));
        sysdef.post();
        tx.commit();
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcDBSelect"));
    }
    return true;
}

}  // namespace wd::dataselect
