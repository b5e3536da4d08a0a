#include "statutory/ui/StatutoryWindows.h"

#include "shell/WindowRegistry.h"
#include "statutory/ui/mCHPrnHoutei.h"
#include "statutory/ui/mCHPrnSiharai.h"

namespace wd::statutory {

void registerStatutoryWindows()
{
    registerRoutine(QStringLiteral("procPrnChosyo"), [](const QList<int>&) {
        procPrnChosyo();
        return 1;
    });
    registerRoutine(QStringLiteral("procPrnChoHoutei"), [](const QList<int>&) {
        procPrnChoHoutei();
        return 1;
    });
    // Every record print opens its own tables: the module has nothing to
    // make or free.
    registerRoutine(QStringLiteral("dmChousyo"), [](const QList<int>&) { return 1; });
}

}  // namespace wd::statutory
