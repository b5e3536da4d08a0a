// The environment dialog and the colour window over the workstation's
// settings record.
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyEditDt.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uFunction.h"
#include "foundation/printing/gReport.h"
#include "shell/core/tests/AdminFixture.h"
#include "shell/gColorSet.h"
#include "shell/gMenu.h"
#include "shell/mKankyo.h"

#include <QLabel>
#include <QPointer>

namespace wd::admintest {
namespace {

class KankyoWindow : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        {
            DynLib corelib{QStringLiteral("corelib")};
            const auto create = corelib.function<bool (*)()>("funcDllSysdefCreate");
            ASSERT_TRUE(create && create());
        }
        SysDef.MenuCol = 0;
        SysDef.GResizeFG = 0;
        SysDef.Yobi15 = 0;
        SysDef.YHosei = 12;
        SysDef.Yobi10 = kStandardShade;
        ASSERT_TRUE(funcDllSysdefWrite(SysDef));
    }
};

TEST_F(KankyoWindow, ShowsTheRecordChecksRangesAndWritesOnOk)
{
    TmdlKankyo d;
    d.FormCreate();
    d.show();
    EXPECT_TRUE(d.kcboxAssignPrnUse->isHidden());
    EXPECT_TRUE(d.kcboxMenuCol->isChecked());
    EXPECT_EQ(d.kedtdVHosei->text(), QStringLiteral("0"));
    EXPECT_EQ(d.kedtdYHosei->text(), QStringLiteral("12"));
    {
        MsgScript script;
        EXPECT_FALSE(d.EditExit(d.kedtdVHosei));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("入力した値は有効ではありません。（50 ～ 150）"));
        EXPECT_EQ(script.shown().at(0).kind, MsgKind::Error);
        // OK refuses a value out of range too.
        d.btnOk->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(script.count(), 2);
    }
    d.kedtdVHosei->setText(QStringLiteral("120"));
    d.kedtdYHosei->clear();  // an emptied offset is 0
    d.kcboxMenuCol->setChecked(false);
    d.kcboxMail->setChecked(true);
    d.SetShadeChoice(QColor(0x10, 0x20, 0x30));
    {
        MsgScript script;
        d.btnOk->click();
        EXPECT_EQ(script.count(), 0);
    }
    EXPECT_EQ(d.result(), mrOk);
    EXPECT_EQ(ShadeColor, QColor(0x10, 0x20, 0x30));
    TSystemDef stored{};
    ASSERT_TRUE(funcDllSysdefRead(stored));
    EXPECT_EQ(stored.MenuCol, 1);
    EXPECT_EQ(stored.GResizeFG, 0);
    EXPECT_EQ(stored.Yobi15, 120);
    EXPECT_EQ(stored.YHosei, 0);
    EXPECT_EQ(stored.Yobi14, 1);
    EXPECT_EQ(stored.Yobi10, 0x302010);
}

TEST_F(KankyoWindow, CancelStoresNothing)
{
    TmdlKankyo d;
    d.FormCreate();
    d.show();
    d.kedtdYHosei->setText(QStringLiteral("50"));
    d.btnEsc->click();
    TSystemDef stored{};
    ASSERT_TRUE(funcDllSysdefRead(stored));
    EXPECT_EQ(stored.YHosei, 12);
    EXPECT_EQ(SysDef.YHosei, 12);
}

TEST_F(KankyoWindow, ColourWindowKeepsCustomColoursEvenWhenCancelled)
{
    SysDef.Yobi3 = 0xFFFFFF;
    SysDef.Palette1 = 0;
    MenuColorChanged = false;
    const auto realDialog = TfmColorSet::ColorDialog;
    TfmColorSet::ColorDialog = [](const QColor&, TPalette& custom, QWidget*) {
        custom[0] = 0x0000FF;
        return QColor(0x12, 0x34, 0x56);
    };
    {
        auto* w = new TfmColorSet;
        QPointer<TfmColorSet> alive(w);
        w->show();
        w->ChangeButtonClick(2);
        EXPECT_EQ(w->PanelColor(2), QColor(0x12, 0x34, 0x56));
        w->btnEsc->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(alive) << "frees itself";
    }
    EXPECT_EQ(SysDef.Palette1, 0x0000FF);
    EXPECT_EQ(SysDef.Yobi3, 0xFFFFFF);
    EXPECT_FALSE(MenuColorChanged);

    auto* w = new TfmColorSet;
    w->show();
    w->bbtnDefaultClick();
    w->ChangeButtonClick(0);
    w->btnOk->click();
    EXPECT_EQ(SysDef.Yobi1, 0x563412);
    EXPECT_EQ(SysDef.Yobi2, 0xE1FFFF);
    EXPECT_EQ(SysDef.Yobi4, 0xC0FFC0);
    EXPECT_TRUE(MenuColorChanged);
    MenuColorChanged = false;
    TfmColorSet::ColorDialog = realDialog;
}

}  // namespace
}  // namespace wd::admintest
