#include "payreports/ui/PayReportWindows.h"

#include "payreports/ui/uMeisaisyo.h"
#include "shell/WindowRegistry.h"

namespace wd::payreports {

void registerPayReportWindows()
{
    registerRoutine(QStringLiteral("funcPRMeisaisyo"),
                    [](const QList<int>& args) { return funcPRMeisaisyo(args.value(0), args.value(1)) ? 1 : 0; });
}

}  // namespace wd::payreports
