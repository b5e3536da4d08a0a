/*
 * Hands the shell an opener for each pay-rule window under its form name and a number, so that a
 * window is built when its opener runs and not at registration. The pay items are also entered as
 * a routine that takes a list of integers, so that another window can open them by name and learn
 * from 1 or 0 whether a form came up.
 */
#include "masters/ui/PayRuleWindows.h"

#include "masters/ui/gKeisanSiki.h"
#include "masters/ui/gKeisanTanka.h"
#include "masters/ui/gKoumoku.h"
#include "masters/ui/gMeisaiDesign.h"
#include "masters/ui/gMMaster2.h"
#include "masters/ui/OrgWindows.h"
#include "shell/WindowRegistry.h"

namespace wd::masters {

void registerPayRuleWindows()
{
    registerWindow(QStringLiteral("fmKoumoku"), [](QWidget* parent) { return procKoumokuShow(0, parent); }, 7015);
    registerWindow(QStringLiteral("fmKeisanTanka"), [](QWidget* parent) { return procKeisanTankaShow(parent); }, 7016);
    registerWindow(QStringLiteral("fmKeisanSiki"), [](QWidget* parent) { return procKeisanSikiShow(parent); }, 7017);
    registerWindow(QStringLiteral("fmMeisaidesign"), [](QWidget* parent) { return procMeisaidesignShow(parent); }, 7018);
    registerWindow(QStringLiteral("fmMMaster2"), [](QWidget* parent) {
        auto* menu = new TfmMMaster2(parent);
        menu->FormCreate();
        return menu;
    });
    // The employee window opens the pay items in mode 1, until they close.
    registerRoutine(QStringLiteral("procKoumokuShow"), [](const QList<int>& args) {
        // An empty argument list means mode 1 as well, so a bare call also goes through
        // procShowSingle.
        const int mode = args.value(0, 1);
        QWidget* form = procKoumokuShow(mode, nullptr);
        if (mode == 1 && form)
            procShowSingle(form);
        return form ? 1 : 0;
    });
}

}  // namespace wd::masters
