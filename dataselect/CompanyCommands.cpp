#include "CompanyCommands.h"

#include "FolderSafety.h"
#include "paths.h"
#include "uFolder.h"
#include "uGfunc.h"

namespace wd::dataselect {

using namespace db;

bool isSameData(const DataListRow& target, const DataListRow& source)
{
    const auto same = [](const QString& a, const QString& b) { return funcTrim(a) == funcTrim(b); };
    if (!same(target.kaisyaCode, source.kaisyaCode) || !same(target.opCode, source.opCode)
        || !same(target.content, source.content) || !same(target.password1, source.password1)
        || target.gengoKubun != source.gengoKubun || target.datKbn != source.datKbn)
        return false;
    if (target.syoriNen != source.syoriNen)
        return target.syoriNen < source.syoriNen;
    return target.syoriTuki <= source.syoriTuki && target.syoriKai <= source.syoriKai;
}

CompanyCommands::CompanyCommands(CompanyList& list, const Caller& caller)
    : list_(list)
    , caller_(caller)
{
}

bool CompanyCommands::copy(const DataListRow& row)
{
    if (!funcDataLockCheck(row.holder, caller_))
        return false;
    try {
        if (!hasCompany(row.holder)) {
            funcMsgDlg(QStringLiteral("データが有りません。"), MsgKind::Error);
            return false;
        }
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnF2Click"));
        return false;
    }
    source_ = row;
    source_.opCode = funcTrim(row.opCode);
    source_.holder = funcTrim(row.holder);
    armed_ = true;
    return true;
}

bool CompanyCommands::paste(const DataListRow& target)
{
    armed_ = false;
    if (!funcDataLockCheck(target.holder, caller_))
        return false;
    try {
        if (hasCompany(target.holder)) {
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
    if (sameFolder(target.holder, source_.holder)
        || paths::canonical(nativeFolder(target.holder)) == paths::canonical(nativeFolder(source_.holder)))
        return false;
    if (!confirmEmptying(target.holder) || refuseOpenInProgram(target.holder))
        return false;

    if (showStatus)
        showStatus(QStringLiteral("複写中です。しばらくお待ち下さい。"));
    // The copy is made beside the target and put in its place whole, so a
    // failure leaves the target as it was.
    const bool copied = funcFolderCopy(nativeFolder(source_.holder), nativeFolder(target.holder));
    if (showStatus)
        showStatus(QString());
    if (!copied) {
        funcMsgDlg(QStringLiteral("複写に失敗しました。"), MsgKind::Error);
        return false;
    }
    try {
        list_.writeCompany(target.searchKey, source_);
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnF2Click"));
    }
    return true;
}

bool CompanyCommands::remove(const DataListRow& row, const QString& periodText)
{
    if (!funcDataLockCheck(row.holder, caller_))
        return false;
    if (isServerFolder(row.holder)) {
        funcMsgDlg(QStringLiteral("共有データは削除できません。"), MsgKind::Warning);
        return false;
    }
    try {
        if (!hasCompany(row.holder)) {
            funcMsgDlg(QStringLiteral("データが有りません。"), MsgKind::Error);
            return false;
        }
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnF5Click"));
        return false;
    }
    if (sameFolder(row.holder, currentFolder)) {
        funcMsgDlg(QStringLiteral("このデータは前回処理していたデータです。,このデータを削除するには一度他のデータを選び［ＯＫ］を押した後,"
                                  "再度このデータ選択を起動してから削除して下さい。"),
                   MsgKind::Error);
        return false;
    }
    const QString question = QStringLiteral("【データ削除】,,  会社コード　　　： ") + row.kaisyaCode
        + QStringLiteral(",  データ名　　　　： ") + row.content + QStringLiteral(",  給与年月／賞与回： ") + periodText
        + QStringLiteral(",  フォルダ名　　　： ") + funcTrim(row.holder) + QStringLiteral(",,　の削除を実行しますか？");
    if (!funcMsgDlg(question, MsgKind::Confirmation))
        return false;
    if (refuseOpenInProgram(row.holder))
        return false;
    if (!discardFolder(row.holder)) {
        funcMsgDlg(QStringLiteral("削除に失敗しました。"), MsgKind::Error);
        return false;
    }
    try {
        list_.writeFree(row.searchKey);
    } catch (const DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("bbtnF5Click"));
    }
    return true;
}

}  // namespace wd::dataselect
