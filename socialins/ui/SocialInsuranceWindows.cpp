#include "socialins/ui/SocialInsuranceWindows.h"

#include "shell/WindowRegistry.h"
#include "socialins/ui/mSyahoFD.h"

namespace wd::socialins {

void registerSocialInsuranceWindows()
{
    registerRoutine(QStringLiteral("procMakeFDSyaho"), [](const QList<int>&) {
        procMakeFDSyaho();
        return 1;
    });
}

}  // namespace wd::socialins
