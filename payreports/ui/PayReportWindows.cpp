#include "payreports/ui/PayReportWindows.h"

#include "payreports/ui/FBDataCreate.h"
#include "payreports/ui/MonthListPrint.h"
#include "payreports/ui/uFBDataList.h"
#include "payreports/ui/uGinkouFurikomiList.h"
#include "payreports/ui/uJyuminzeiList.h"
#include "payreports/ui/uJyuminzeiTodoke.h"
#include "payreports/ui/uKinsyuList.h"
#include "payreports/ui/uKintaiList.h"
#include "payreports/ui/uMeisaisyo.h"
#include "payreports/ui/uNewChinginDaicyo.h"
#include "payreports/ui/uSyotokuZeiList.h"
#include "shell/WindowRegistry.h"

namespace wd::payreports {

void registerPayReportWindows()
{
    registerRoutine(QStringLiteral("funcPRMeisaisyo"),
                    [](const QList<int>& args) { return funcPRMeisaisyo(args.value(0), args.value(1)) ? 1 : 0; });
    // The month lists and tax materials take the kind (0 salary, 1 bonus)
    // or nothing; they report their own errors.
    const auto byKind = [](void (*entry)(int)) {
        return [entry](const QList<int>& args) {
            entry(args.value(0));
            return 1;
        };
    };
    const auto plain = [](void (*entry)()) {
        return [entry](const QList<int>&) {
            entry();
            return 1;
        };
    };
    registerRoutine(QStringLiteral("procPRMeisaiKakuninList"), byKind(procPRMeisaiKakuninList));
    registerRoutine(QStringLiteral("procPRSikyuKoujyoList"), byKind(procPRSikyuKoujyoList));
    registerRoutine(QStringLiteral("procPRKinsyuList"), byKind(procPRKinsyuList));
    registerRoutine(QStringLiteral("procPRKintaiList"), plain(procPRKintaiList));
    registerRoutine(QStringLiteral("procPRSyotokuZeiList"), plain(procPRSyotokuZeiList));
    registerRoutine(QStringLiteral("procPRJyuminzeiList"), plain(procPRJyuminzeiList));
    registerRoutine(QStringLiteral("procPRJyuminzeiTodoke"), plain(procPRJyuminzeiTodoke));
    registerRoutine(QStringLiteral("procPRNewChinginDaicyo"), plain(procPRNewChinginDaicyo));
    // The bank transfer: 0 salary, 1 bonus, 2 year-end refund.
    registerRoutine(QStringLiteral("procFBDataCreate"), byKind(procFBDataCreate));
    registerRoutine(QStringLiteral("procPRGinkouFurikomiList"), byKind(procPRGinkouFurikomiList));
    registerRoutine(QStringLiteral("procPRFBDataList"), byKind(procPRFBDataList));
}

}  // namespace wd::payreports
