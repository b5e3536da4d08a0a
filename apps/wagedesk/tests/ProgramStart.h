// The program as main() starts it, for the tests that run its commands:
// every window registered, a new company of the installation chosen, the
// administrator logged on and the main window shown; and what a command
// left open closed again, so that the next one starts from the menu.
#pragma once

#include "apps/wagedesk/ProgramWindows.h"
#include "shell/gMain.h"
#include "shell/Startup.h"
#include "shell/WindowRegistry.h"
#include "shell/tests/ProgramFixture.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace wd::test {

// Gives the native folder of the company in company.
inline void startProgram(Installation& inst, QString& company)
{
    clearRegistry();
    registerProgramWindows();
    company = inst.makeCompany();
    ASSERT_EQ(inst.startAsAdministrator(), StartState::Ready);
    ASSERT_NE(fmMain, nullptr);
    fmMain->show();
}

// The work windows go, and every other window but the main one and its
// menus.
inline void closeAllButMain()
{
    fmMain->procFormClose(QString());
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != fmMain && w->isVisible() && !w->inherits("QMenu"))
            w->close();
    QApplication::processEvents();
}

}  // namespace wd::test
