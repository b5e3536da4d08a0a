/*
 * Runs the import dialog and, after an OK, carries the library's reply into procDaikouInportAfter.
 * There the records are read and the database reconnected before the merge, which depends on both.
 * Mt_bak is the way back: it is emptied only once the merge has succeeded.
 */
#include "exchange/ui/mDInport.h"

#include "exchange/uDMeisai.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "shell/LibraryCalls.h"
#include "shell/gMain.h"

#include <QDir>

#include <cstring>

namespace wd::exchange {

TmdlDaikouInport::TmdlDaikouInport(const QString& startFolder, QWidget* parent)
    : ExchangeFolderDialog(36, startFolder, parent)
{
    setObjectName(QStringLiteral("mdlDaikouInport"));
    setWindowTitle(QStringLiteral("データ取込"));
    gbox->setObjectName(QStringLiteral("gboxInport"));
    DirectoryListBox1->resize(269, 293);
    klstFilelist = new TKeyListBox(gbox);
    klstFilelist->setObjectName(QStringLiteral("klstFilelist"));
    klstFilelist->setGeometry(289, 56, 89, 293);
    klstFilelist->setEnabled(false);
    klstFilelist->setFocusPolicy(Qt::NoFocus);
    // The base constructor's selectDrive reached only the base class's empty folderChanged, so the
    // first folder is listed here.
    FileListSet(highlightedFolder());
}

void TmdlDaikouInport::FileListSet(const QString& path)
{
    if (!klstFilelist)
        return;
    klstFilelist->clear();
    klstFilelist->addItems(packageEntries(path));
}

void procDaikouInportAfter(const QString& reply)
{
    funcDllSysdefRead(SysDef);
    funcDllGlobalRead(KaisyaDef, recordText(SysDef.DataPas));
    // Makes the company record name the same data folder as the system record; the whole field is
    // copied, terminator and padding included.
    std::memcpy(KaisyaDef.DataPas, SysDef.DataPas, sizeof KaisyaDef.DataPas);
    const QString data = recordText(SysDef.DataPas);
    try {
        if (dmDataModule1)
            dmDataModule1->procKeltonConnect(data);
    } catch (const db::DbError& e) {
        // A failed connection is reported and the steps below still run.
        procDBEngineError(e, QStringLiteral("データ取込"), QStringLiteral("procDaikouInportShow"));
    }
    if (fmMain)
        fmMain->procCoInfoUpDate(QStringLiteral("データ取込"));
    // With another reply, an empty one included, nothing is merged or put back.
    if (reply == QLatin1String("fukugen")) {
        if (exchangeSetPresent(data)) {
            if (funcMeisaiInport(data, QStringLiteral("当月データ取り込み")))
                funcMtBakEmpty();
            else
                funcMtBakRestore(data);
        } else {
            funcMtBakRestore(data);
            funcMsgDlg(QStringLiteral("当月分の計算結果が取り込めません。"), MsgKind::Information);
        }
    }
    if (fmMain)
        fmMain->procCoInfoUpDate(QStringLiteral("データ取込"));
}

void procDaikouInportShow(int, int, QWidget* parent)
{
    const QString start = QDir::currentPath();
    QString reply;
    int result = 0;
    {
        TmdlDaikouInport dialog(start, parent);
        result = dialog.exec();
        // The reply is copied out while the dialog still exists; the dialog is gone before the
        // merge starts.
        reply = dialog.reply();
    }
    if (result == mrOk)
        procDaikouInportAfter(reply);
    QDir::setCurrent(start);
}

}  // namespace wd::exchange
