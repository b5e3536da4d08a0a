// The attendance set-up windows on a new company: the menu, the year
// update dialog and the check that runs it, and the holiday window's
// grids, save and revert.
#include "attendance/tests/SGFixture.h"
#include "attendance/ui/AttendanceWindows.h"
#include "attendance/ui/gJiyuu.h"
#include "attendance/ui/gKyuujitu.h"
#include "attendance/ui/gMSyuugyo.h"
#include "attendance/ui/mSGNendoUp.h"
#include "attendance/uSGNendoUp.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/widgets/grid.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace wd::attendance::test {
namespace {

// Operator level, year update hook and window registry are process-wide and outlive a test, so
// TearDown puts each back before the base fixture goes. A test may change any of them without
// undoing it.
class SetUpWindows : public SGFixture {
protected:
    void SetUp() override
    {
        SGFixture::SetUp();
        level_ = SysDef.Level;
        SysDef.Level = 3;
    }
    void TearDown() override
    {
        SysDef.Level = level_;
        // An empty hook replaces the one a test installed; otherwise the lambda that returns false
        // would answer the year check of later tests too.
        procSetNendoUpDialog({});
        // The menu test counts on an empty registry at its start, since its first click expects
        // the message for a window that is not there.
        clearRegistry();
        SGFixture::TearDown();
    }
    int level_ = 0;
};

TEST_F(SetUpWindows, TheMenuOpensItsWindowsOrSaysTheyAreMissing)
{
    TfmMSyuugyo menu;
    menu.FormCreate();
    const QStringList captions = {"会社休日設定", "事由設定", "勤務体系設定", "カレンダー設定", "社員就業設定"};
    // Button counts from 1 and the list from 0: captions[0] belongs to Button[1], captions[4] to
    // Button[5], and Button[6] is the first one left blank.
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(menu.Button[i + 1]->text(), captions[i]);
    EXPECT_TRUE(menu.Button[6]->text().isEmpty());
    {
        MsgScript script;
        menu.Button[4]->click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].text, notAvailableText(QStringLiteral("カレンダー設定"))) << "without the program's windows";
    }
    registerAttendanceWindows();
    for (int button : {4, 5}) {
        MsgScript script;
        menu.Button[button]->click();
        EXPECT_TRUE(script.shown().isEmpty()) << button;
    }
    SysDef.Level = 2;
    MsgScript script;
    menu.Button[4]->click();
    EXPECT_TRUE(script.shown().isEmpty()) << "below level 3 nothing";
}

TEST_F(SetUpWindows, TheYearUpdateDialog)
{
    // Year and era setting must stand before FormCreate, which fills the label from them: 2025
    // with GengoKubun 1 gives "2025 年".
    KaisyaDef.SyoriNen = 2025;
    KaisyaDef.GengoKubun = 1;
    TmdlSGNendoUp dialog;
    dialog.FormCreate();
    ASSERT_TRUE(dialog.Initialised);
    EXPECT_EQ(dialog.lblSyorinen->text(), QStringLiteral("2025 年"));
    EXPECT_EQ(dialog.kcboxSimebi->currentText(), QStringLiteral("20"));
    // The closing day comes up locked at the stored 20 and can be changed only after BitBtn1 has
    // been pressed.
    EXPECT_FALSE(dialog.kcboxSimebi->isEnabled());
    dialog.BitBtn1->click();
    EXPECT_TRUE(dialog.kcboxSimebi->isEnabled());
    dialog.kcboxSimebi->setCurrentIndex(28);  // 末
    const TNendoUpInput in = dialog.input();
    // The month's end is carried as 99, not as a day number, and the update stores that same 99 in
    // SimebiDD.
    EXPECT_EQ(in.simebiDD, 99);
    EXPECT_EQ(in.sikyuYear, 2025);
    EXPECT_EQ(in.sikyuDD, 25);
    MsgScript script{MsgScript::Ok};
    dialog.btnOkClick();
    EXPECT_EQ(dialog.Result, TNendoUpResult::Done);
    EXPECT_EQ(intValue("tSGCont", "1", "SyoriYY"), 2025);
    EXPECT_EQ(intValue("tSGCont", "1", "SimebiDD"), 99);
}

TEST_F(SetUpWindows, AWindowWhoseYearCheckFailsCloses)
{
    KaisyaDef.SyoriNen = 2025;
    procSetNendoUpDialog([] { return false; });
    MsgScript script;
    // QPointer turns null if the window has already been destroyed, so the delete at the end is
    // valid either way.
    QPointer<TfmKyuujitu> w = new TfmKyuujitu;
    w->FormCreate();
    EXPECT_TRUE(w->InitFailed);
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[1].text, QStringLiteral("フォームの初期化に失敗しました。強制終了します。"));
    delete w;
}

TEST_F(SetUpWindows, HolidaysEditedSavedAndReverted)
{
    MsgScript script;
    auto* w = new TfmKyuujitu;
    w->FormCreate();
    ASSERT_FALSE(w->InitFailed);
    const int systemRows = w->pgridSystem->Items();
    // The steps below use rows 0 and 1 of the system grid, so the test stops here if the rows were
    // not loaded.
    ASSERT_GT(systemRows, 10);
    EXPECT_EQ(w->pgridUser->Items(), 0);
    EXPECT_EQ(w->pgridSystem->CellText(0, TfmKyuujitu::kColName), QStringLiteral("元日"));
    // A weekday holiday has no day; a date holiday no week.
    w->bbtnRowAddClick();
    Grid* u = w->pgridUser;
    u->setCellText(0, TfmKyuujitu::kColName, QStringLiteral("創立記念日"));
    u->setCellIndex(0, TfmKyuujitu::kColSelect, 1);
    // Select index 1 makes the row a weekday holiday: the day cell is disabled and the week stays
    // at index 0. The save writes this as Day = 0 and Week = 1, the week being stored one above
    // its index.
    TfmKyuujitu::applySelect(u, 0);
    EXPECT_FALSE(u->CellEnabled(0, TfmKyuujitu::kColDay));
    EXPECT_EQ(u->CellIndex(0, TfmKyuujitu::kColWeek), 0);
    w->pgridSystem->setCellChecked(0, TfmKyuujitu::kColUse, false);
    // One save covers both grids: the row added by the user is inserted and the unticked 元日 gets
    // UseKbn 0.
    ASSERT_TRUE(w->DbUpdate());
    EXPECT_EQ(count("mKyuuji", "KyuujituNM = '創立記念日' AND SelectKbn = 1 AND Day = 0 AND Week = 1"), 1);
    EXPECT_EQ(intValue("mKyuuji", "KyuujituNM = '元日'", "UseKbn"), 0);
    // Revert with OK reloads from the table.
    w->pgridSystem->setCellChecked(0, TfmKyuujitu::kColUse, true);
    script.ok();
    w->btnESCClick();
    // The tick set just before was never saved, so the box shows the stored 0 again.
    EXPECT_FALSE(w->pgridSystem->CellChecked(0, TfmKyuujitu::kColUse));
    EXPECT_EQ(w->PageControl1->currentIndex(), 0);
    // A database error keeps the grids.
    company.execSQL(QStringLiteral("CREATE TRIGGER f BEFORE UPDATE ON mKyuuji BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    w->pgridSystem->setCellChecked(1, TfmKyuujitu::kColUse, false);
    EXPECT_FALSE(w->DbUpdate());
    EXPECT_FALSE(w->pgridSystem->CellChecked(1, TfmKyuujitu::kColUse));
    // Column 0 holds the row's Searchkey. The table still has 1 while the grid keeps the unticked
    // box, so the operator's edit survives the failed save.
    EXPECT_EQ(intValue("mKyuuji", QStringLiteral("Searchkey = %1").arg(w->pgridSystem->CellText(1, 0)), "UseKbn"), 1);
    company.execSQL(QStringLiteral("DROP TRIGGER f"));
    delete w;
}

TEST_F(SetUpWindows, ReasonsAndTheirRetallyAtClosing)
{
    // The stamp uses reason 3, which is grid row 2: rows count from 0 and keys from 1, as the
    // later check of row 1 against Searchkey 2 also shows.
    exec(QStringLiteral("INSERT INTO tTCStamp (Syain, Hizuke, Jiyuu) VALUES (1, 20240105, 3)"));
    MsgScript script;
    auto* w = new TfmJiyuu;
    w->FormCreate();
    ASSERT_FALSE(w->InitFailed);
    ASSERT_GE(w->Items.size(), 2);
    Grid* g = w->pgridSystem;
    // Each entry of Items has its own column after the fixed ones, so item n is found at kColItem
    // + n.
    ASSERT_EQ(g->Cols(), TfmJiyuu::kColItem + w->Items.size());
    EXPECT_FALSE(g->ColEnabled(TfmJiyuu::kColName)) << "system names are not edited";
    // A reason a stamp uses cannot be switched off.
    g->setCellChecked(2, TfmJiyuu::kColUse, false);
    w->useClicked(g, 2);
    EXPECT_TRUE(g->CellChecked(2, TfmJiyuu::kColUse));
    ASSERT_EQ(script.shown().size(), 1);
    // The first two item columns exclude each other.
    g->setCellIndex(0, TfmJiyuu::kColItem, 1);
    g->setCellIndex(0, TfmJiyuu::kColItem + 1, 1);
    // The cell just left wins: both columns were set to 1, and leaving the second puts the first
    // back to 0.
    w->cellLostFocus(g, 0, TfmJiyuu::kColItem + 1);
    EXPECT_EQ(g->CellIndex(0, TfmJiyuu::kColItem), 0);
    // This drops the item links set above. Left in, they would be saved with the short name, and
    // closing would have a reason to tally again.
    w->RestoreData();
    // A name change alone re-tallies nothing at closing; a link does.
    g->setCellText(1, TfmJiyuu::kColShort, QStringLiteral("休"));
    ASSERT_TRUE(w->DbUpdate());
    EXPECT_EQ(value("mJiyuu", "Searchkey = 2", "JiyuuRN").toString(), QStringLiteral("休"));
    w->close();
    EXPECT_FALSE(w->Retallied);
    delete w;
}

TEST_F(SetUpWindows, Registered)
{
    // Registered anew because TearDown empties the registry after every test. Windows, dialogs and
    // routines are each looked up through their own function.
    registerAttendanceWindows();
    EXPECT_TRUE(registeredWindow(QStringLiteral("fmMSyuugyo")));
    EXPECT_TRUE(registeredWindow(QStringLiteral("fmKyuujitu")));
    EXPECT_TRUE(registeredDialog(QStringLiteral("TmdlSGNendoUp")));
    EXPECT_TRUE(registeredWindow(QStringLiteral("fmTimeCard")));
    EXPECT_TRUE(registeredWindow(QStringLiteral("fmCalender")));
    EXPECT_TRUE(registeredWindow(QStringLiteral("fmSGSyain")));
    EXPECT_TRUE(registeredRoutine(QStringLiteral("procTimeCardShow")));
}

}  // namespace
}  // namespace wd::attendance::test
