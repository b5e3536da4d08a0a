// The windows of the organisation masters: registration, and the save,
// refusal, add, delete and close moments driven as the user drives them.
#include "foundation/controls/KeyEdit.h"
#include "foundation/core/uDicClass.h"
#include "masters/tests/MastersFixture.h"
#include "masters/ui/gBumon.h"
#include "masters/ui/gKinyuu.h"
#include "masters/ui/gKoteiTanka.h"
#include "masters/ui/gPost.h"
#include "masters/ui/MasterWindows.h"
#include "masters/ui/mKinyudic.h"
#include "masters/ui/mKoteiTBR.h"
#include "masters/ui/mPrintBumon.h"
#include "masters/ui/tests/HostileInput.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/kanaedit.h"
#include "shell/WindowRegistry.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

namespace wd::masters::test {
namespace {

// Keeps the window under test in a guarded pointer, so a test may close its window, have it
// destroyed or leave it open, and TearDown() still ends with none. The helpers work through the
// focus, because leaving an edit panel is what makes these windows check and save.
class OrgWindows : public MastersFixture {
protected:
    void TearDown() override
    {
        // Null once the window has been destroyed, so a test that closed its window gets past here
        // without a second delete.
        if (window) {
            // The window is deleted directly on the next line; with the attribute cleared, a close
            // on the way cannot queue another deletion of the same object.
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            delete window.data();
        }
        // The base comes last, so the window's destructor runs while the base fixture's set-up
        // still stands.
        MastersFixture::TearDown();
    }
    // Waits until the form is active, since a focus set in an inactive window does not produce the
    // focus changes the tests rely on. The cast is unchecked: T has to be the class that the show
    // routine really builds.
    template <class T>
    T* open(QWidget* form)
    {
        window = form;
        form->show();
        form->activateWindow();
        // Not fatal, because a fatal check can stand only in a function that returns nothing; the
        // test goes on even when this one fails.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return static_cast<T*>(form);
    }
    static void type(QLineEdit* edit, const QString& text)
    {
        // What typing does, for texts the test keyboard cannot type.
        edit->setFocus();
        edit->setText(text);
        // setText() raises textChanged() but not textEdited(), which Qt keeps for the user's own
        // edits, so the signal is sent by hand. It follows the new text, so a slot that reads the
        // edit finds what was "typed".
        emit edit->textEdited(text);
    }
    // Moves the focus and then lets waiting events run, so that work posted by the focus change is
    // done before the test looks at the tables. The target has to be able to take the focus, or
    // nothing is left.
    static void leaveTo(QWidget* w)
    {
        w->setFocus();
        QCoreApplication::processEvents();
    }
    QPointer<QWidget> window;
};

TEST_F(OrgWindows, TheMastersAreRegisteredWithTheShell)
{
    // The registry is shared and not part of the fixture. Emptied first, it can hold the names
    // below only through registerMasterWindows(); emptied again at the end, it passes nothing on
    // to the next test.
    clearRegistry();
    registerMasterWindows();
    for (const char* name : {"fmPost", "fmBumon", "fmKinyuu", "fmKoteiTanka", "procPostShow", "procBumonShow",
                             "procKinyuuShow", "procKoteiTankaShow"})
        EXPECT_TRUE(isRegistered(QString::fromLatin1(name))) << name;
    EXPECT_EQ(registeredJobNo(QStringLiteral("fmPost")), 70110);
    clearRegistry();
}

TEST_F(OrgWindows, PostsAreSavedOnLeavingTheEditPanelAndADuplicateKeepsTheWindow)
{
    // Records the message boxes, so the test can count them and read their texts. It is made
    // before the window, and a count that stays the same proves that nothing was said.
    MsgScript script;
    auto* w = open<TfmPost>(procPostShow(0));
    w->bbtn1Click();
    type(w->kedtPostCD, QStringLiteral("5"));
    type(w->kdedtPostNM, QStringLiteral("部長"));
    leaveTo(w->dbgrdGroup);
    // A code is stored right-aligned in four places, "5" as three blanks and a 5, while the grid
    // shows it without the padding.
    EXPECT_EQ(count(QStringLiteral("mPost"), QStringLiteral("PostCD = '   5' AND PostNM = '部長'")), 1);
    EXPECT_EQ(w->dbgrdGroup->Items(), 1);
    EXPECT_EQ(w->dbgrdGroup->CellText(0, 0), QStringLiteral("5"));

    w->bbtn1Click();
    // A second new post with the code already taken. Leaving the panel runs the check, which shows
    // one message, leaves SaveFlag false and stores nothing.
    type(w->kedtPostCD, QStringLiteral("5"));
    leaveTo(w->dbgrdGroup);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("役職ｺｰﾄﾞ：5 は登録されています。"));
    EXPECT_FALSE(w->SaveFlag);
    EXPECT_FALSE(w->close());  // the check runs again and refuses
    EXPECT_EQ(script.count(), 2);
    type(w->kedtPostCD, QStringLiteral("6"));
    // With the code changed to 6 the check passes, and the close itself saves the post; no second
    // trip to the grid is needed, and no name was typed for it.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(count(QStringLiteral("mPost"), QStringLiteral("SearchKey <> 0")), 2);
}

TEST_F(OrgWindows, PostDeleteAsksAndEmptiesTheList)
{
    addRow(QStringLiteral("mPost.DB"), {{"SearchKey", 1}, {"PostCD", "   1"}, {"PostNM", "部長"}});
    // The answer is given beforehand, as the delete asks its question inside bbtn2Click().
    MsgScript script{MsgScript::Ok};
    auto* w = open<TfmPost>(procPostShow(0));
    EXPECT_TRUE(w->bbtn2->isEnabled());
    w->bbtn2Click();
    // value(0) gives an empty entry when no box was shown, so a missing question fails on its text
    // instead of reading past the end of the list.
    EXPECT_EQ(script.shown().value(0).text, QStringLiteral("役職：部長を削除します。\nよろしいですか？"));
    EXPECT_EQ(w->dbgrdGroup->Items(), 0);
    // With the last post gone, adding stays possible and deleting is switched off.
    EXPECT_TRUE(w->bbtn1->isEnabled());
    EXPECT_FALSE(w->bbtn2->isEnabled());
}

TEST_F(OrgWindows, DepartmentsAreAddedOnTheirLevelAndUnderTheSelected)
{
    MsgScript script;
    auto* w = open<TfmBumon>(procBumonShow(0));
    ASSERT_EQ(w->tviwBumon->topLevelItemCount(), 1);  // the company's own row
    w->bbtnSameClick();
    type(w->kedtBumonCD, QStringLiteral("1"));
    type(w->kdedtBumonNM, QStringLiteral("本社"));
    // The node follows the typing before anything is saved: the code padded to four places, a
    // colon, then the name.
    EXPECT_EQ(w->editedNode()->text(0), QStringLiteral("   1:本社"));
    leaveTo(w->tviwBumon);
    EXPECT_EQ(count(QStringLiteral("mBumon"), QStringLiteral("BumonCD1 = '   1' AND BumonLevel = 0")), 1);
    // The key of the saved row. It has to be a real one, as the child's parent node is compared
    // with it below.
    const int top = w->editedRow().key;
    ASSERT_GT(top, 0);

    w->bbtnChildClick();
    type(w->kedtBumonCD, QStringLiteral("2"));
    type(w->kdedtBumonNM, QStringLiteral("営業部"));
    leaveTo(w->tviwBumon);
    // A child row carries its parent's code in BumonCD1 and its own in BumonCD2, one level deeper.
    // With parent 1 and child 2 that gives '   1', '   2' and BumonLevel 1.
    EXPECT_EQ(count(QStringLiteral("mBumon"), QStringLiteral("BumonCD1 = '   1' AND BumonCD2 = '   2' AND BumonLevel = 1")), 1);
    EXPECT_EQ(w->lblParent->text(), QStringLiteral("本社"));
    // Tree nodes keep the SearchKey of their department in Qt::UserRole of column 0, so the node
    // above the child must give the key saved for the first department.
    EXPECT_EQ(w->editedNode()->parent()->data(0, Qt::UserRole).toInt(), top);

    // Esc on a new department takes its node away.
    w->bbtnSameClick();
    const int nodes = w->tviwBumon->topLevelItem(0)->childCount();
    // The saved child and the new, unsaved one beside it; RestoreData() takes the second away and
    // leaves one.
    EXPECT_EQ(nodes, 2);
    w->RestoreData();
    EXPECT_EQ(w->tviwBumon->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(script.count(), 0);
}

// A department may be left without a name: one of blanks, of either width,
// is stored as none whichever way the panel is left or saved.
TEST_F(OrgWindows, ADepartmentNameOfBlanksIsStoredAsNone)
{
    addRow(QStringLiteral("mBumon.DB"), {{"SearchKey", 1}, {"BumonCD1", "   1"}, {"BumonLevel", 0}, {"BumonNM1", "営業部"}});
    MsgScript script;
    // Reads the table and not the edit, so what counts is what was stored. A null field and an
    // empty text both come out as "".
    const auto name = [this] {
        return value(QStringLiteral("mBumon"), QStringLiteral("BumonNM1"), QStringLiteral("SearchKey = 1")).toString();
    };
    // Finds the department by its key, not by its place, since the company's own row is in the
    // tree too. A failed ASSERT inside a lambda leaves the lambda and not the test.
    const auto show = [](TfmBumon* w) {
        for (int i = 0; i < w->tviwBumon->topLevelItemCount(); ++i)
            if (w->tviwBumon->topLevelItem(i)->data(0, Qt::UserRole).toInt() == 1)
                w->tviwBumon->setCurrentItem(w->tviwBumon->topLevelItem(i));
        ASSERT_EQ(w->editedRow().key, 1);
    };
    const struct {
        const char* road;
        // Called with the focus in the name. It has to leave the panel saved and no new department
        // pending, because the next pass may go on with the same window.
        std::function<void(TfmBumon*)> leave;
    } roads[] = {
        {"to the tree", [](TfmBumon* w) { leaveTo(w->tviwBumon); }},
        {"by Tab", [](TfmBumon*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
        // the button's accelerator saves while the focus stays in the name
        {"by a new department's accelerator",
         [](TfmBumon* w) {
             // The key goes to the name edit, which keeps the focus, so no focus change does the
             // saving here. RestoreData() then drops the new department that the accelerator
             // began.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
             w->RestoreData();
         }},
        {"by closing", [](TfmBumon* w) { EXPECT_TRUE(w->close()); }},
    };
    // Four roads with two kinds of blanks make eight passes, and the text in "what" tells which
    // one failed.
    for (const auto& road : roads) {
        for (const QString& blanks : {QStringLiteral("   "), QStringLiteral("\u3000\u3000")}) {
            const std::string what = road.road + std::string(" \"") + blanks.toStdString() + "\"";
            QCoreApplication::processEvents();
            // After a close that destroyed the window the pointer is null and another is opened;
            // otherwise the pass goes on with the same one.
            if (!window)
                open<TfmBumon>(procBumonShow(0));
            auto* w = static_cast<TfmBumon*>(window.data());
            show(w);
            // A real name is saved first, so an empty field at the end was stored by this pass and
            // is not left over from the one before.
            putInto(w->kdedtBumonNM, QStringLiteral("営業部"), Put::Committed);
            leaveTo(w->tviwBumon);
            ASSERT_EQ(name(), QStringLiteral("営業部")) << what;
            show(w);
            // Half-width blanks go in as typed keys, and the full-width ones, U+3000, as committed
            // text.
            putInto(w->kdedtBumonNM, blanks, blanks.at(0) == u' ' ? Put::Typed : Put::Committed);
            road.leave(w);
            QCoreApplication::processEvents();
            EXPECT_EQ(name().toStdString(), "") << what;
            EXPECT_EQ(script.count(), 0) << what << ": " << script.shown().value(0).text.toStdString();
        }
    }
}

TEST_F(OrgWindows, ABankIsFilledFromTheCodeTable)
{
    // The bank codes live in a database of their own, KeltonKubun, so its tables are created here
    // before the window looks anything up.
    createDicTables(db::Database(QStringLiteral("KeltonKubun")));
    // One row holds a bank together with a branch, so this single row answers both look-ups below:
    // bank 0005 and its branch 001.
    db::Table bank(db::Database(QStringLiteral("KeltonKubun")), QStringLiteral("tBank.DB"));
    bank.append();
    bank.field(QStringLiteral("SearchKey")).setAsInteger(1);
    bank.field(QStringLiteral("BankCode")).setAsString(QStringLiteral("0005"));
    bank.field(QStringLiteral("BankKanji")).setAsString(QStringLiteral("三つ葉ＵＦＪ銀行"));
    bank.field(QStringLiteral("BankKana")).setAsString(QStringLiteral("ﾐﾂﾊﾞ"));
    bank.field(QStringLiteral("SitenCode")).setAsString(QStringLiteral("001"));
    bank.field(QStringLiteral("SitenKanji")).setAsString(QStringLiteral("本店"));
    bank.field(QStringLiteral("SitenKana")).setAsString(QStringLiteral("ﾎﾝﾃﾝ"));
    bank.post();
    bank.close();

    MsgScript script;
    auto* w = open<TfmKinyuu>(procKinyuuShow(0));
    EXPECT_TRUE(w->bbtnKinyuuRef->isVisibleTo(w));
    w->bbtnKinyuuClick();
    type(w->kdedtKinyuuCode, QStringLiteral("5"));
    // Return pads the code to four digits, "5" to "0005", and fills in the name and the kana from
    // the row found.
    QTest::keyClick(w->kdedtKinyuuCode, Qt::Key_Return);
    EXPECT_EQ(w->kdedtKinyuuCode->text(), QStringLiteral("0005"));
    EXPECT_EQ(w->kdedtKinyuuMei->text(), QStringLiteral("三つ葉ＵＦＪ銀行"));
    EXPECT_EQ(w->kxKinyuuKana->text(), QStringLiteral("ﾐﾂﾊﾞ"));
    // Called directly, as the focus has not been through the name. Leaving the name fills the
    // short name with its beginning, here five of its eight characters.
    w->kdedtKinyuuMeiExit();
    EXPECT_EQ(w->kdedtKinyuuRyaku->text(), QStringLiteral("三つ葉ＵＦ"));
    leaveTo(w->tviwKinyuu);
    EXPECT_EQ(count(QStringLiteral("mKinyuuKikan"), QStringLiteral("KinyuuCode = '0005' AND KinyuuRyaku = '三つ葉ＵＦ'")), 1);

    w->bbtnSitenClick();
    ASSERT_TRUE(w->editingBranch());
    type(w->kdedtSitenCode, QStringLiteral("1"));
    // A branch code has three digits, so "1" finds "001" and is stored that way.
    QTest::keyClick(w->kdedtSitenCode, Qt::Key_Return);
    EXPECT_EQ(w->kdedtSitenMei->text(), QStringLiteral("本店"));
    leaveTo(w->tviwKinyuu);
    EXPECT_EQ(count(QStringLiteral("mKinyuuSiten"), QStringLiteral("SitenCode = '001' AND SitenMei = '本店'")), 1);

    // An empty code keeps the window open until it is filled or reverted.
    w->bbtnKinyuuClick();
    leaveTo(w->tviwKinyuu);
    EXPECT_FALSE(w->ClosePermission);
    EXPECT_EQ(script.shown().value(0).text, QStringLiteral("金融機関ｺｰﾄﾞが未入力です。"));
    // The window is still open when the test ends; TearDown() deletes it, which sends no close
    // event and so does not meet this refusal.
    EXPECT_FALSE(w->close());
}

TEST_F(OrgWindows, BankPickerChoosesAndSearches)
{
    createDicTables(db::Database(QStringLiteral("KeltonKubun")));
    int key = 0;
    for (const char* code : {"0001", "0005", "0009"}) {
        db::Table bank(db::Database(QStringLiteral("KeltonKubun")), QStringLiteral("tBank.DB"));
        bank.append();
        bank.field(QStringLiteral("SearchKey")).setAsInteger(++key);
        bank.field(QStringLiteral("BankCode")).setAsString(QString::fromLatin1(code));
        bank.field(QStringLiteral("BankKanji")).setAsString(QStringLiteral("銀行") + QString::fromLatin1(code));
        bank.field(QStringLiteral("BankKana")).setAsString(QStringLiteral("ｷﾞﾝｺｳ"));
        bank.post();
    }
    TKinyudicClass dic;
    ASSERT_TRUE(dic.GetRecord());
    // The picker lists what dic holds at the time. A search is therefore made on dic first, and
    // procListSet() then brings the list into line.
    TmdlKinyudic picker(dic);
    EXPECT_EQ(picker.lvwDic->topLevelItemCount(), 3);
    EXPECT_EQ(picker.lvwDic->currentItem()->text(0), QStringLiteral("0001"));
    EXPECT_FALSE(picker.btnRelease->isEnabled());
    // "5" finds 0005 alone, so the list falls from three rows to one, and the release button is
    // enabled while the search holds.
    ASSERT_TRUE(dic.GetRecord(QStringLiteral("5"), QString(), QString()));
    picker.procListSet();
    EXPECT_EQ(picker.lvwDic->topLevelItemCount(), 1);
    EXPECT_TRUE(picker.btnRelease->isEnabled());
    // The choice is handed back through dic, in SelectCode and SelectKanji, not through the
    // picker.
    ASSERT_TRUE(picker.procChoose());
    EXPECT_EQ(dic.SelectCode, QStringLiteral("0005"));
    EXPECT_EQ(dic.SelectKanji, QStringLiteral("銀行0005"));
    // Releasing loads the whole table again and switches its own button off.
    picker.btnReleaseClick();
    EXPECT_EQ(picker.lvwDic->topLevelItemCount(), 3);
    EXPECT_FALSE(picker.btnRelease->isEnabled());
}

TEST_F(OrgWindows, FixedPriceGroupsAreSavedFromTheGrid)
{
    MsgScript script;
    auto* w = open<TfmKoteiTanka>(procKoteiTankaShow(0));
    w->bbtnAddClick();
    ASSERT_TRUE(w->isNewGroup());
    // A new group starts with one line ready, so the second line needs bbtnLineAddClick() and the
    // first does not.
    ASSERT_EQ(w->pgridTanka->Items(), 1);
    type(w->kedtGroupNM, QStringLiteral("役職手当"));
    w->pgridTanka->setCellText(0, TfmKoteiTanka::kColName, QStringLiteral("部長"));
    w->pgridTanka->setCellText(0, TfmKoteiTanka::kColPrice1, QStringLiteral("12500"));
    w->bbtnLineAddClick();
    w->pgridTanka->setCellText(1, TfmKoteiTanka::kColName, QStringLiteral("課長"));
    leaveTo(w->lstGroup);
    EXPECT_EQ(script.count(), 0);
    // The group has no row of its own: both lines are rows of tKoteiT that repeat its name, hence
    // two.
    EXPECT_EQ(count(QStringLiteral("tKoteiT"), QStringLiteral("GroupNM = '役職手当'")), 2);
    // RowID counts the lines from 1 in grid order. The price is stored as the number 12500, and
    // the grid shows it as 12,500 after the save.
    EXPECT_EQ(value(QStringLiteral("tKoteiT"), QStringLiteral("Tanka1"), QStringLiteral("RowID = 1")).toInt(), 12500);
    EXPECT_EQ(w->pgridTanka->CellText(0, TfmKoteiTanka::kColPrice1), QStringLiteral("12,500"));
    EXPECT_EQ(w->lstGroup->count(), 1);
    EXPECT_FALSE(w->isNewGroup());

    // A line chosen in the row headers goes at the next save.
    w->pgridTanka->setRowSelected(0, true);
    // Given just before the delete, which asks first; nothing up to here has shown a box.
    script.answer(MsgScript::Ok);
    w->bbtnLineDelClick();
    EXPECT_EQ(w->pgridTanka->Items(), 1);
    EXPECT_TRUE(w->DbUpdate());
    EXPECT_EQ(count(QStringLiteral("tKoteiT")), 1);
    // The remaining line moves up: it was the second of two, and the save numbers it 1.
    EXPECT_EQ(value(QStringLiteral("tKoteiT"), QStringLiteral("RowID"), QStringLiteral("BunruiNM = '課長'")).toInt(), 1);

    // A new group without a name keeps the window.
    w->bbtnAddClick();
    leaveTo(w->lstGroup);
    // The newest box is meant, as the question about the deleted line is still in the script's
    // list.
    EXPECT_EQ(script.shown().last().text, QStringLiteral("グループ名が未入力です。"));
    EXPECT_FALSE(w->ClosePermission);
    EXPECT_FALSE(w->close());
}

TEST_F(OrgWindows, TheSaveDialogWantsAGroupAndAFolder)
{
    // The first argument picks the use of the dialog: 1 saves to a file, 2, as further down,
    // restores from one.
    TmdlKoteiTBR save(1, {QStringLiteral("A"), QStringLiteral("B")});
    // This folder exists, so the missing group is what the first refusal is about.
    save.kedtFile->setText(drive.filePath(QStringLiteral("copy.DB")));
    {
        // A script of its own for this click, so that value(0) is the box shown by it.
        MsgScript script;
        save.btnOk->click();
        EXPECT_EQ(script.shown().value(0).text, QStringLiteral("単価グループを１つ以上選択して下さい。"));
    }
    save.lstGroup->item(1)->setSelected(true);
    EXPECT_EQ(save.ChosenGroups(), QStringList{QStringLiteral("B")});
    // Now a group is chosen and the folder is what fails, as "missing" was never made.
    save.kedtFile->setText(drive.filePath(QStringLiteral("missing/copy.DB")));
    {
        MsgScript script;
        save.btnOk->click();
        EXPECT_EQ(script.shown().value(0).text, QStringLiteral("保存先のフォルダがありません。"));
    }
    TmdlKoteiTBR restore(2, {});
    restore.kedtFile->setText(drive.filePath(QStringLiteral("none.DB")));
    MsgScript script;
    restore.btnOk->click();
    EXPECT_EQ(script.shown().value(0).text, QStringLiteral("固定単価ファイルがありません。"));
    EXPECT_FALSE(restore.Overwrite());
}

TEST_F(OrgWindows, ChoosingADepartmentToPrintBringsItsBranch)
{
    // One branch three levels deep, keys 1, 2 and 3, and a second top department, key 4, that has
    // to stay out of it.
    addRow(QStringLiteral("mBumon.DB"), {{"SearchKey", 1}, {"BumonCD1", "   1"}, {"BumonLevel", 0}, {"BumonNM1", "本社"}});
    addRow(QStringLiteral("mBumon.DB"), {{"SearchKey", 2}, {"BumonCD1", "   1"}, {"BumonCD2", "   1"}, {"BumonLevel", 1}});
    addRow(QStringLiteral("mBumon.DB"),
           {{"SearchKey", 3}, {"BumonCD1", "   1"}, {"BumonCD2", "   1"}, {"BumonCD3", "   1"}, {"BumonLevel", 2}});
    addRow(QStringLiteral("mBumon.DB"), {{"SearchKey", 4}, {"BumonCD1", "   2"}, {"BumonLevel", 0}});
    TmdlPrintBumon dialog;
    dialog.FormCreate();
    // Everything is chosen at the start, in tree order, with the key 0 after the four departments.
    EXPECT_EQ(dialog.ChosenKeys(), (QList<int>{1, 2, 3, 4, 0}));
    dialog.tviwSelect->clearSelection();
    QTreeWidgetItem* top = dialog.tviwSelect->topLevelItem(0);
    top->setSelected(true);
    // Selecting an item from code does not raise itemClicked(), and the click is what brings the
    // rest of the branch in.
    emit dialog.tviwSelect->itemClicked(top, 0);
    EXPECT_EQ(dialog.ChosenKeys(), (QList<int>{1, 2, 3}));
}

}  // namespace
}  // namespace wd::masters::test
