#include "payreports/ui/PayReportWindows.h"

#include "payreports/ui/MonthListPrint.h"
#include "payreports/ui/uKinsyuList.h"
#include "payreports/ui/uKintaiList.h"
#include "payreports/ui/uMeisaisyo.h"
#include "shell/WindowRegistry.h"

namespace wd::payreports {

void registerPayReportWindows()
{
    registerRoutine(QStringLiteral("funcPRMeisaisyo"),
                    [](const QList<int>& args) { return funcPRMeisaisyo(args.value(0), args.value(1)) ? 1 : 0; });
    registerRoutine(QStringLiteral("procPRMeisaiKakuninList"), [](const QList<int>& args) {
        procPRMeisaiKakuninList(args.value(0));
        return 1;
    });
    registerRoutine(QStringLiteral("procPRSikyuKoujyoList"), [](const QList<int>& args) {
        procPRSikyuKoujyoList(args.value(0));
        return 1;
    });
    registerRoutine(QStringLiteral("procPRKintaiList"), [](const QList<int>&) {
        procPRKintaiList();
        return 1;
    });
    registerRoutine(QStringLiteral("procPRKinsyuList"), [](const QList<int>& args) {
        procPRKinsyuList(args.value(0));
        return 1;
    });
}

}  // namespace wd::payreports
