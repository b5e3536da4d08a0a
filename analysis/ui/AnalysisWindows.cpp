/*
 * Registers the five analysis reports by name with the window registry, each through a small
 * lambda that hands over the integer arguments its report takes.
 */
#include "analysis/ui/AnalysisWindows.h"

#include "analysis/ui/uChinginSuiiList.h"
#include "analysis/ui/uKintaiHikakuList.h"
#include "analysis/ui/uPostkoumokuSyukei.h"
#include "analysis/ui/uShikyuHikakuList.h"
#include "analysis/ui/ukoumokuSuiiList.h"
#include "shell/WindowRegistry.h"

namespace wd::analysis {

void registerAnalysisWindows()
{
    // The reports report their own errors.
    registerRoutine(QStringLiteral("procPRChinginSuiiList"), [](const QList<int>& args) {
        // QList::value gives 0 for a missing argument, so a call without arguments still runs the
        // report, with 0 as its choice. The 1 returned here, as in the other routines, does not
        // depend on how the report went.
        procPRChinginSuiiList(args.value(0));
        return 1;
    });
    registerRoutine(QStringLiteral("procPRShikyuHikakuList"), [](const QList<int>& args) {
        procPRShikyuHikakuList(args.value(0), args.value(1));
        return 1;
    });
    registerRoutine(QStringLiteral("procPRKintaiHikakuList"), [](const QList<int>& args) {
        procPRKintaiHikakuList(args.value(0));
        return 1;
    });
    registerRoutine(QStringLiteral("procPRKoumokuSuiiList"), [](const QList<int>&) {
        procPRKoumokuSuiiList();
        return 1;
    });
    registerRoutine(QStringLiteral("procPRPostKoumokuSyukei"), [](const QList<int>&) {
        procPRPostKoumokuSyukei();
        return 1;
    });
}

}  // namespace wd::analysis
