#include "exchange/ui/ExchangeWindows.h"

#include "exchange/uDMeisai.h"
#include "exchange/ui/mDExport.h"
#include "exchange/ui/mDInport.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "shell/WindowRegistry.h"
#include "shell/gMain.h"

namespace wd::exchange {

void registerExchangeRoutines()
{
    // The premium list asks which of the two payments is current.
    registerRoutine(QStringLiteral("funcGetSikyuKbn"), [](const QList<int>&) {
        return funcGetSikyuKbn(recordText(KaisyaDef.DataPas), QStringLiteral("保険料一覧表"));
    });
    // The send and receive commands write and merge the set of the company
    // record's data folder.
    registerRoutine(QStringLiteral("funcMeisaiExport"), [](const QList<int>&) {
        return funcMeisaiExport(recordText(KaisyaDef.DataPas), QStringLiteral("勤怠データ書き出し")) ? 1 : 0;
    });
    registerRoutine(QStringLiteral("funcMeisaiInport"), [](const QList<int>&) {
        return funcMeisaiInport(recordText(KaisyaDef.DataPas), QStringLiteral("当月データ取り込み")) ? 1 : 0;
    });
    // The data-creation and data-import commands (206, 302).
    registerRoutine(QStringLiteral("procDaikouExportShow"), [](const QList<int>& a) {
        procDaikouExportShow(a.value(0), a.value(1), fmMain);
        return 1;
    });
    registerRoutine(QStringLiteral("procDaikouInportShow"), [](const QList<int>& a) {
        procDaikouInportShow(a.value(0), a.value(1), fmMain);
        return 1;
    });
    registerRoutine(QStringLiteral("funcMeisaiBInport"), [](const QList<int>&) {
        return funcMeisaiBInport(recordText(KaisyaDef.DataPas), QStringLiteral("明細書退避データ取り込み")) ? 1 : 0;
    });
}

}  // namespace wd::exchange
