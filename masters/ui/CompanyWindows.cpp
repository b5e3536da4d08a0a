/*
 * Enters the company master windows in the shell's registry under their names, each with a
 * function that builds it on demand. The municipality window is entered twice, as a plain window
 * and as a routine that takes a mode.
 */
#include "masters/ui/CompanyWindows.h"

#include "masters/ui/gKaisya.h"
#include "masters/ui/gMMaster1.h"
#include "masters/ui/gSichouson.h"
#include "masters/ui/gSimeSikyu.h"
#include "masters/ui/OrgWindows.h"
#include "shell/WindowRegistry.h"

namespace wd::masters {

void registerCompanyMasterWindows()
{
    registerWindow(QStringLiteral("fmKaisya"), [](QWidget* parent) { return procKaisyaShow(parent); }, 7011);
    registerWindow(QStringLiteral("fmSimeSikyu"), [](QWidget* parent) { return procSimeSikyuShow(parent); }, 7012);
    registerWindow(QStringLiteral("fmSichouson"), [](QWidget* parent) { return procSichousonShow(0, parent); }, 7014);
    // Mode 1 (the employee window's button): shown on its own until closed.
    registerRoutine(QStringLiteral("procSichousonShow"), [](const QList<int>& args) {
        // An empty argument list gives mode 0, because QList::value returns a default instead of
        // failing.
        const int mode = args.value(0);
        QWidget* form = procSichousonShow(mode);
        if (mode == 1 && form)
            procShowSingle(form);
        // The caller gets 1 or 0 for whether a form was made, not the form itself.
        return form ? 1 : 0;
    });
    registerWindow(QStringLiteral("fmMMaster1"), [](QWidget* parent) {
        auto* menu = new TfmMMaster1(parent);
        menu->FormCreate();
        return menu;
    });
}

}  // namespace wd::masters
