// The company window driven under the offscreen platform.
#include "dataselect/gDBSelect.h"
#include "dataselect/ListGrid.h"
#include "dataselect/tests/PickerFixture.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <set>
#include <string>

namespace wd::dataselect::test {

using namespace db;

class CompanyWindowTest : public PickerTest {
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        setSelectionAliases();
        createGengoTable(Database(native(QStringLiteral("\\Holdra\\Kelton"))));
        Company western;
        western.code = QStringLiteral("0100");
        western.name = QStringLiteral("甲商事");
        western.gengoKubun = 1;
        western.year = 2024;
        western.month = 4;
        makeCompany(localSlotFolder(1), western);
        Company era;
        era.code = QStringLiteral("0200");
        era.name = QStringLiteral("乙工業");
        era.gengoKubun = 0;
        era.year = 2024;
        era.month = 11;
        era.round = 1;
        makeCompany(localSlotFolder(2), era);
        closeFolder(native(QStringLiteral("\\Holdra\\Kelton")));
    }

    static void release(QWidget* w, Qt::Key key) { QTest::keyRelease(w, key); }
};

TEST_F(CompanyWindowTest, TheListShowsCompaniesWithTheirPeriods)
{
    TSystemDef rec = settings(localSlotFolder(2));
    Selection sel(rec, true);
    ASSERT_TRUE(sel.openList());
    TfmCompany form(sel);
    form.show();
    Grid* g = form.grdList;
    ASSERT_EQ(g->Items(), kSlotCount);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("データ選択"));
    EXPECT_EQ(g->CellText(-1, 2), QStringLiteral("データ名"));
    EXPECT_EQ(g->CellText(-1, 4), QStringLiteral("給与年月／賞与回"));
    EXPECT_EQ(g->CellText(-1, 5), QStringLiteral("フォルダ名"));
    for (int c : {0, 1, 3, 6, 11})
        EXPECT_EQ(g->ColWidth(c), 0) << c;

    EXPECT_EQ(g->CellText(0, 2), QStringLiteral("甲商事"));
    EXPECT_EQ(g->CellText(0, 1), QStringLiteral("0100"));
    EXPECT_EQ(g->CellText(0, 4), QStringLiteral(" 2024年  4月／ 0回 "));
    EXPECT_EQ(g->CellText(0, 5), QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
    EXPECT_EQ(g->CellText(1, 2), QStringLiteral("乙工業"));
    EXPECT_EQ(g->CellText(1, 4), QStringLiteral("令和  6年 11月／ 1回 "));
    EXPECT_EQ(g->CellText(2, 2), QStringLiteral("未使用"));
    EXPECT_EQ(g->CellText(2, 4), QString());
    EXPECT_EQ(g->CellText(199, 5), QStringLiteral("\\Holdra\\Kelton\\DB\\DAT200"));
    // The folder chosen last time is selected, its name in the edit.
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(form.kedtContent->text(), QStringLiteral("乙工業"));

    // Ordered by data name: the companies first, free rows after them.
    form.chkSort->setChecked(true);
    EXPECT_EQ(g->CellText(0, 2), QStringLiteral("乙工業"));
    EXPECT_EQ(g->CellText(1, 2), QStringLiteral("甲商事"));
    EXPECT_EQ(g->CellText(2, 2), QStringLiteral("未使用"));
    EXPECT_EQ(g->Row(), 0);
}

TEST_F(CompanyWindowTest, EnterAcceptsTheRowAndCloses)
{
    TSystemDef rec = settings(QString());
    Selection sel(rec, true);
    ASSERT_TRUE(sel.openList());
    TfmCompany form(sel);
    form.show();
    MsgScript script;
    form.grdList->SelectCell(1, 2);
    QTest::keyClick(form.grdList, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), mrOk);
    EXPECT_TRUE(sel.accepted);
    EXPECT_EQ(sel.currentFolder, localSlotFolder(2));
    EXPECT_EQ(script.count(), 0);
}

TEST_F(CompanyWindowTest, EscAtTheFirstStartKeepsTheWindowOpen)
{
    TSystemDef rec = settings(QString());
    Selection sel(rec, true);
    ASSERT_TRUE(sel.openList());
    TfmCompany form(sel);
    form.show();
    MsgScript script;
    QTest::keyClick(form.grdList, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("このフォルダにはデータが存在しません。"));

    // The close box asks the row's question and stays open on Cancel.
    script.cancel();
    form.grdList->SelectCell(5, 2);
    form.close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(script.shown().last().text, QStringLiteral("データが有りません。初期化しますか。"));
}

TEST_F(CompanyWindowTest, CopyAndPasteByTheFunctionKeys)
{
    TSystemDef rec = settings(localSlotFolder(1));
    Selection sel(rec, true);
    ASSERT_TRUE(sel.openList());
    TfmCompany form(sel);
    form.show();
    MsgScript script;
    form.grdList->SelectCell(0, 2);
    release(form.grdList, Qt::Key_F2);
    EXPECT_EQ(form.btnF2->text(), QStringLiteral("F2:貼　付"));
    for (QPushButton* b : {form.btnF3, form.btnF4, form.btnF5, form.btnF6})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(form.lblMessage->text(),
              QStringLiteral("カーソルを複写先に移動し［F2:貼　付］を押して下さい。複写元 <\\Holdra\\Kelton\\DB\\DAT001>"));

    // Esc takes the copy back and leaves the window open.
    QTest::keyClick(form.grdList, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.btnF2->text(), QStringLiteral("F2:複　写"));
    EXPECT_TRUE(form.btnF5->isEnabled());

    release(form.grdList, Qt::Key_F2);
    form.grdList->SelectCell(4, 2);
    release(form.grdList, Qt::Key_F2);
    EXPECT_EQ(form.btnF2->text(), QStringLiteral("F2:複　写"));
    EXPECT_EQ(form.grdList->CellText(4, 2), QStringLiteral("甲商事"));
    EXPECT_EQ(form.grdList->CellText(4, 4), QStringLiteral(" 2024年  4月／ 0回 "));
    EXPECT_TRUE(hasCompany(localSlotFolder(5)));
    EXPECT_EQ(script.count(), 0);

    // With a modifier held a function key does nothing.
    QTest::keyRelease(form.grdList, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(form.btnF2->text(), QStringLiteral("F2:複　写"));
}

// What the list shows, read back from the window's screen: for each of the
// first rows, 'C' where its three shown columns have the cursor's colour,
// 'S' the copy source's, '.' neither; '?' for a row shown in two colours,
// '-' for one scrolled out of sight.
std::string shownRows(TfmCompany& form, int rows = 5)
{
    QApplication::processEvents();
    const QImage screen = form.screen()->grabWindow(form.winId()).toImage();
    Grid* g = form.grdList;
    const QPoint origin = g->viewport()->mapTo(&form, QPoint(0, 0));
    std::string shown;
    for (int r = 0; r < rows; ++r) {
        if (g->rowViewportPosition(r) < 0) {
            shown += '-';
            continue;
        }
        std::set<char> marks;
        for (int c : {ListColumn::Content, ListColumn::Period, ListColumn::Folder}) {
            const QRect cell = g->visualRect(g->model()->index(r, c));
            // Right of the text, where only the background shows.
            const QColor colour = screen.pixelColor(origin + QPoint(cell.right() - 4, cell.top() + 3));
            marks.insert(colour == g->SelectedColor() ? 'C' : colour == kCopySourceColour ? 'S' : '.');
        }
        shown += marks.size() == 1 ? *marks.begin() : '?';
    }
    return shown;
}

TEST_F(CompanyWindowTest, TheListShowsTheCursorRowAndWhileArmedTheSource)
{
    TSystemDef rec = settings(localSlotFolder(1));
    Selection sel(rec, true);
    ASSERT_TRUE(sel.openList());
    TfmCompany form(sel);
    ASSERT_NO_FATAL_FAILURE(showActive(form));
    MsgScript script;
    Grid* g = form.grdList;
    g->SelectCell(0, ListColumn::Content);
    EXPECT_EQ(shownRows(form), "C....");

    // The cursor wins over the mark of the source it stands on.
    release(g, Qt::Key_F2);
    EXPECT_EQ(shownRows(form), "C....");
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(shownRows(form), "SC...");
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(shownRows(form), "S.C..");
    // Refilled in another order, the mark stays with the source's folder.
    form.chkSort->setChecked(true);
    EXPECT_EQ(shownRows(form), ".SC..");
    g->setTopRow(0);
    EXPECT_EQ(shownRows(form), ".SC..");
    form.chkSort->setChecked(false);
    g->setTopRow(0);
    EXPECT_EQ(shownRows(form), "S.C..");
    // Esc takes the copy back, and its mark.
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_EQ(shownRows(form), "..C..");

    // After a paste nothing is marked.
    g->SelectCell(0, ListColumn::Content);
    release(g, Qt::Key_F2);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(shownRows(form), "S...C");
    release(g, Qt::Key_F2);
    EXPECT_EQ(g->CellText(4, ListColumn::Content), QStringLiteral("甲商事"));
    g->setTopRow(0);
    EXPECT_EQ(shownRows(form), "....C");
    EXPECT_EQ(script.count(), 0);
}

TEST_F(CompanyWindowTest, DeleteByF5)
{
    TSystemDef rec = settings(localSlotFolder(1));
    Selection sel(rec, true);
    ASSERT_TRUE(sel.openList());
    TfmCompany form(sel);
    form.show();
    MsgScript script {MsgScript::Ok};
    form.grdList->SelectCell(0, 2);
    release(form.grdList, Qt::Key_F5);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines().at(0), QStringLiteral("このデータは前回処理していたデータです。"));

    form.grdList->SelectCell(1, 2);
    release(form.grdList, Qt::Key_F5);
    ASSERT_EQ(script.count(), 2);
    EXPECT_EQ(script.shown().at(1).lines().at(4), QStringLiteral("  給与年月／賞与回： 令和  6年 11月／ 1回 "));
    EXPECT_EQ(form.grdList->CellText(1, 2), QStringLiteral("未使用"));
    EXPECT_EQ(form.grdList->CellText(1, 1), QString());
    EXPECT_EQ(form.grdList->CellText(1, 4), QString());
    EXPECT_FALSE(hasCompany(localSlotFolder(2)));
}

TEST_F(CompanyWindowTest, TheDataNameEdit)
{
    TSystemDef rec = settings(localSlotFolder(1));
    Selection sel(rec, true);
    ASSERT_TRUE(sel.openList());
    TfmCompany form(sel);
    ASSERT_NO_FATAL_FAILURE(showActive(form));
    form.grdList->SelectCell(0, 2);
    form.kedtContent->setFocus();
    form.kedtContent->setText(QStringLiteral("甲商事　本店"));
    form.grdList->setFocus();
    EXPECT_EQ(form.grdList->CellText(0, 2), QStringLiteral("甲商事　本店"));
    EXPECT_EQ(form.lblMessage->text(), QStringLiteral("[Enter]:選択終了  [Esc]:ｷｬﾝｾﾙ  [↑↓]:行移動  [Pgup/Pgdn]:頁移動"));

    // A row without a company does not take a name.
    form.grdList->SelectCell(3, 2);
    form.kedtContent->setFocus();
    EXPECT_TRUE(form.grdList->hasFocus());
}

// The folder chosen last time is shown with the companies above it while
// it is in sight from the list's top (the second company does not hide the
// first); one further down comes to the top. So after the window is
// enlarged, too.
TEST_F(CompanyWindowTest, TheChosenRowIsShownWithTheCompaniesAboveIt)
{
    struct Case {
        int slot;
        int topRow;
    } cases[] = {{2, 0}, {1, 0}, {150, 149}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        for (const bool listFollows : {false, true}) {
            MsgScript script{MsgScript::Ok};  // a folder chosen last time may hold no data now
            TSystemDef rec = settings(localSlotFolder(c.slot));
            rec.GResizeFG = listFollows ? 1 : 0;
            Selection sel(rec, true);
            ASSERT_TRUE(sel.openList());
            TfmCompany form(sel);
            form.show();
            form.resize(form.width() + 40, form.height() + 60);
            QCoreApplication::processEvents();
            EXPECT_EQ(form.grdList->Row(), c.slot - 1);
            EXPECT_EQ(form.grdList->TopRow(), c.topRow) << listFollows;
            form.reject();
        }
    }
}

TEST_F(CompanyWindowTest, ItsSizeIsRemembered)
{
    TSystemDef rec = settings(localSlotFolder(1));
    rec.GResizeFG = 1;
    {
        Selection sel(rec, true);
        ASSERT_TRUE(sel.openList());
        TfmCompany form(sel);
        form.show();
        form.resize(1000, 500);
        // The list follows the window: ten rows and the heading fill it.
        EXPECT_GT(form.grdList->ColWidth(2), 305);
        EXPECT_GE(form.grdList->RowHeight(0) * 10, form.grdList->viewport()->height() - 40);
        QTest::keyClick(form.grdList, Qt::Key_Return);
        EXPECT_FALSE(form.isVisible());
    }
    Selection sel(rec, true);
    ASSERT_TRUE(sel.openList());
    TfmCompany form(sel);
    form.show();
    EXPECT_EQ(form.size(), QSize(1000, 500));
    // Never below the smallest size the design allows.
    form.resize(100, 100);
    EXPECT_GE(form.width(), 760 * 65 / 100);
}

}  // namespace wd::dataselect::test
