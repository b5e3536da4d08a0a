// The company windows reach the main window's commands through the shell's
// registry, and the reference menu names the fourteen masters.
#include "masters/ui/gMMaster1.h"
#include "masters/ui/MasterWindows.h"
#include "shell/WindowRegistry.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace wd::masters::test {
namespace {

TEST(CompanyWindows, RegisteredUnderTheNamesTheCommandsOpen)
{
    registerMasterWindows();
    for (const char* name : {"fmKaisya", "fmSimeSikyu", "fmSichouson", "fmMMaster1"})
        EXPECT_TRUE(registeredWindow(QString::fromLatin1(name))) << name;
    EXPECT_EQ(registeredJobNo(QStringLiteral("fmKaisya")), 7011);

    TfmMMaster1 menu;
    menu.FormCreate();
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("給与マスタ参照"));
    EXPECT_EQ(menu.Button[1]->text(), QStringLiteral("会社情報参照"));
    EXPECT_EQ(menu.Button[14]->text(), QStringLiteral("有給休暇参照"));
    EXPECT_TRUE(menu.Button[15]->isHidden());
}

}  // namespace
}  // namespace wd::masters::test
