// The pay-rule master windows on a new company: their wiring to the
// routines, the closes that keep an unsaved edit, and their registration.
#include "masters/tests/CompanyFixture.h"
#include "masters/ui/gKeisanSiki.h"
#include "masters/ui/gKeisanTanka.h"
#include "masters/ui/gKoumoku.h"
#include "masters/ui/gMeisaiDesign.h"
#include "masters/ui/gMMaster2.h"
#include "masters/ui/mItemRestore.h"
#include "masters/ui/PayRuleWindows.h"

#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/core/MsgScript.h"
#include "platform/testsupport/ui/ModalWait.h"
#include "platform/widgets/grid.h"
#include "shell/WindowRegistry.h"

#include <QClipboard>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace wd;
using namespace wd::masters;

namespace {

// Opens windows without keeping hold of them: a test either deletes its window or closes it
// through closes(). There is no TearDown() here to do it.
class PayRuleWindows : public test::CompanyFixture {
protected:
    template <class T>
    T* open()
    {
        // The window belongs to the test from here on.
        auto* w = funcFormCreate<T>();
        w->show();
        QApplication::processEvents();
        return w;
    }
    // Closing a window: true when it went.
    template <class T>
    bool closes(T* w)
    {
        // Guarded, because the window may destroy itself on closing and w would then dangle.
        QPointer<T> alive(w);
        w->close();
        QApplication::processEvents();
        // Deletions queued with deleteLater() may wait for an event loop to return, and none runs
        // in a test, so they are carried out here.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Hidden counts as gone too. After true, the caller must not use its pointer again.
        return !alive || !alive->isVisible();
    }
};

TEST_F(PayRuleWindows, PayItemsListByKindAndGroupAndStopAppendingAtTheLimit)
{
    MsgScript script;
    auto* w = open<TfmKoumoku>();
    ASSERT_GT(w->dbgrdItemMei->Items(), 0);
    EXPECT_EQ(w->dbgrdItemMei->CellText(0, 0), QStringLiteral("出勤日数"));
    // The combo's index is the group number itself, so the constant can be set directly.
    w->kcmbItemGroup->setCurrentIndex(kPayment);
    EXPECT_EQ(w->dbgrdItemMei->CellText(0, 0), QStringLiteral("基本給"));
    EXPECT_TRUE(w->bbtnAppend->isEnabled());

    // A payment list of 120 items.
    const int have = w->dbgrdItemMei->Items();
    // Fills the list up to exactly 120, with SortKey going on from the last place: with 20 items
    // there, 100 rows are added at places 21 to 120.
    for (int i = 0; i < 120 - have; ++i)
        exec(QStringLiteral("INSERT INTO mKoumoku (SearchKey, SortKey, ShikyuKubun, ItemGroup, ItemSign, ItemMei, ItemAttr) "
                            "VALUES (:K, :S, 0, 1, :G, :N, 0)"),
             {{QStringLiteral("K"), 1000 + i}, {QStringLiteral("S"), have + 1 + i},
              {QStringLiteral("G"), QStringLiteral("SHIKYU%1").arg(1000 + i)}, {QStringLiteral("N"), QStringLiteral("手当%1").arg(i)}});
    // The rows were inserted behind the window's back. Setting the index it already has would
    // raise no change, so the group is left and chosen again to reload the list.
    w->kcmbItemGroup->setCurrentIndex(kDeduction);
    w->kcmbItemGroup->setCurrentIndex(kPayment);
    EXPECT_EQ(w->dbgrdItemMei->Items(), 120);
    EXPECT_FALSE(w->bbtnAppend->isEnabled());
    w->bbtnAppendClick();  // puts the current item into editing, adds nothing
    EXPECT_TRUE(w->editing());
    // The first payment item, which became the current one when the group was chosen.
    EXPECT_EQ(w->item().i(QStringLiteral("SearchKey")), 14);
    EXPECT_EQ(w->dbgrdItemMei->Items(), 120);
    EXPECT_EQ(script.count(), 0);
    delete w;
}

TEST_F(PayRuleWindows, ARowDraggedOntoAnotherMovesTheItemThere)
{
    MsgScript script;
    auto* w = open<TfmKoumoku>();
    w->kcmbItemGroup->setCurrentIndex(kPayment);
    ASSERT_GE(w->dbgrdItemMei->Items(), 6);
    // Reads the grid anew at each call, so the same lambda gives the order before and after the
    // move.
    const auto names = [w] {
        QStringList n;
        for (int r = 0; r < 6; ++r)
            n << w->dbgrdItemMei->CellText(r, 0);
        return n;
    };
    const QStringList before = names();
    ASSERT_TRUE(w->moveItem(1, 4));  // place 2 onto place 5
    // Rows count from 0. Of a b c d e f, b dropped onto e gives a c d b e f: it lands in front of
    // the row it was dropped on, which is row 3 once its old place has closed up.
    EXPECT_EQ(names(), (QStringList{before[0], before[2], before[3], before[1], before[4], before[5]}));
    // listNames() gives the same order, so the move was stored and not just shown.
    EXPECT_EQ(listNames(kSalary, kPayment).mid(0, 6), names());
    EXPECT_EQ(script.count(), 0);
    delete w;
}

TEST_F(PayRuleWindows, APayItemIsAddedByLeavingItsDetails)
{
    MsgScript script;
    auto* w = open<TfmKoumoku>();
    w->kcmbItemGroup->setCurrentIndex(kDeduction);
    // Also the row of the item about to be added, since rows count from 0 and a new item goes to
    // the end.
    const int before = w->dbgrdItemMei->Items();
    w->bbtnAppendClick();
    ASSERT_TRUE(w->editing());
    w->kdedtItemMei->setText(QStringLiteral("社宅費"));
    // Stands for the focus leaving the details: it checks and saves, and returns true when the
    // panel may be left.
    EXPECT_TRUE(w->pnlClientExit());
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(w->dbgrdItemMei->Items(), before + 1);
    EXPECT_EQ(w->dbgrdItemMei->CellText(before, 0), QStringLiteral("社宅費"));
    EXPECT_EQ(itemKey(kSalary, QStringLiteral("社宅費")) > 0, true);
    delete w;
}

// A name refused sends the focus back to it; once mended and saved, the next
// entry into the details starts the next edit, and what is changed then is
// saved as they are left, not dropped.
TEST_F(PayRuleWindows, AfterARefusedNameIsMendedTheNextEntryStartsAnEdit)
{
    MsgScript script;
    auto* w = open<TfmKoumoku>();
    w->kcmbItemGroup->setCurrentIndex(kPayment);
    w->pnlClientEnter();
    ASSERT_TRUE(w->editing());
    // An empty name is refused with one message, and the edit stays open for the mending.
    w->kdedtItemMei->setText(QString());
    EXPECT_FALSE(w->pnlClientExit());
    ASSERT_EQ(script.count(), 1);
    w->kdedtItemMei->setText(QStringLiteral("基本手当"));
    EXPECT_TRUE(w->pnlClientExit());
    EXPECT_FALSE(w->editing());
    w->pnlClientEnter();
    EXPECT_TRUE(w->editing());
    w->kdedtItemMei->setText(QStringLiteral("基本給与"));
    EXPECT_TRUE(w->pnlClientExit());
    EXPECT_GT(itemKey(kSalary, QStringLiteral("基本給与")), 0);
    // Still the one message from the refusal; both later saves went through without a word.
    EXPECT_EQ(script.count(), 1);
    delete w;
}

TEST_F(PayRuleWindows, AnUnusedItemComesBackThroughTheRestoreDialogAndIsDeletedAgain)
{
    // ItemAttr 5 marks the item as unused, and its SortKey of 1001 lies outside the places of the
    // listed items.
    exec(QStringLiteral("INSERT INTO mKoumoku (SearchKey, SortKey, ShikyuKubun, ItemGroup, ItemSign, ItemMei, ItemAttr) "
                        "VALUES (2000, 1001, 0, 1, 'SHIKYU2000', '休止手当', 5)"));
    MsgScript script;
    auto* w = open<TfmKoumoku>();
    w->kcmbItemGroup->setCurrentIndex(kPayment);
    const int before = w->dbgrdItemMei->Items();
    bool shown = false;
    // Set up before the click, because BitBtn1Click() does not return until the dialog is closed;
    // the lambda runs while it is open.
    wd::test::whenModal<TmdlItemRestore>([&](TmdlItemRestore* d) {
        shown = true;
        const auto& payments = d->entries(1);
        const auto it = std::find_if(payments.begin(), payments.end(), [](const UnusedItem& u) { return u.key == 2000; });
        ASSERT_NE(it, payments.end());
        // The dialog's list shows the entries in the same order, so the offset in entries(1) is
        // the row to tick.
        d->lists[1]->item(int(it - payments.begin()))->setCheckState(Qt::Checked);
        d->btnOk->click();
    });
    w->BitBtn1Click();
    // Without this, a dialog that never opened would leave the checks in the lambda unrun and
    // unnoticed.
    ASSERT_TRUE(shown);
    EXPECT_EQ(script.shown().value(1).text, QStringLiteral("選択項目を復活しました。"));
    ASSERT_EQ(w->dbgrdItemMei->Items(), before + 1);
    EXPECT_EQ(w->dbgrdItemMei->CellText(before, 0), QStringLiteral("休止手当"));
    // The restored item takes the place after the last one in use, so 1001 becomes before + 1.
    EXPECT_EQ(intValue(QStringLiteral("mKoumoku"), QStringLiteral("SearchKey = 2000"), QStringLiteral("SortKey")), before + 1);

    // Unused anywhere, it is deleted after the question.
    w->dbgrdItemMei->SelectCell(before, 0);
    // Makes sure the delete below falls on the restored item and on no other.
    ASSERT_EQ(w->item().i(QStringLiteral("SearchKey")), 2000);
    w->bbtnDeleteClick();
    EXPECT_EQ(script.shown().last().text, QStringLiteral("休止手当を削除します。\nよろしいですか？"));
    EXPECT_EQ(count(QStringLiteral("mKoumoku"), QStringLiteral("SearchKey = 2000")), 0);
    EXPECT_EQ(w->dbgrdItemMei->Items(), before);
    delete w;
}

TEST_F(PayRuleWindows, AClosedPayItemWindowKeepsAnEditItCouldNotSave)
{
    auto* w = open<TfmKoumoku>();
    w->pnlClientEnter();
    ASSERT_TRUE(w->editing());
    w->kdedtItemMei->setText(QStringLiteral("出勤時間"));  // the name of another item
    {
        // A script of its own, so that value(0) is the refusal of this exit and not a later box.
        MsgScript script;
        EXPECT_FALSE(w->pnlClientExit());
        EXPECT_EQ(script.shown().value(0).text, QStringLiteral("項目名：出勤時間 は登録されています。"));
    }
    MsgScript script;
    // Closing runs the same check on the unsaved name and is refused, with the edit left as it
    // was.
    EXPECT_FALSE(closes(w));
    EXPECT_TRUE(w->editing());
    // Nor does another group take its place.
    w->kcmbItemGroup->setCurrentIndex(kPayment);
    // The combo goes back to the group the window opened with, so list and details still belong
    // together.
    EXPECT_EQ(w->kcmbItemGroup->currentIndex(), kAttendance);
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(w->kdedtItemMei->text(), QStringLiteral("出勤時間"));
    // Taken back, it closes.
    script.ok();
    // Gives the edit up; the answer was set on the line before, in case it is asked for.
    w->btnESCClick();
    EXPECT_TRUE(closes(w));
}

TEST_F(PayRuleWindows, AUnitPriceWithoutANameKeepsTheWindowOpen)
{
    MsgScript script;
    auto* w = open<TfmKeisanTanka>();
    ASSERT_GT(w->dbgrdKeisanTanka->Items(), 0);
    w->bbtnAppendClick();
    ASSERT_TRUE(w->editing());
    // The new unit price has no name yet, so the close is refused and w is still good to use
    // below.
    EXPECT_FALSE(closes(w));
    EXPECT_EQ(script.shown().value(0).text, QStringLiteral("項目名が未入力です。"));
    w->kdedtItemMei->setText(QStringLiteral("新単価"));
    EXPECT_TRUE(w->pnlClientExit());
    EXPECT_EQ(count(QStringLiteral("mKeisanT"), QStringLiteral("ItemMei = '新単価'")), 1);
    // Nothing is left to save, so the window goes, and there is no delete after this.
    EXPECT_TRUE(closes(w));
}

TEST_F(PayRuleWindows, TheFormulaEditorTakesOnlyDigitsAndItsOwnOperators)
{
    MsgScript script;
    auto* w = open<TfmKeisanSiki>();
    ASSERT_GT(w->dbgrdItemMei->Items(), 0);
    QPlainTextEdit* memo = w->memoKeisanTrue;
    memo->setPlainText(QString());
    memo->setFocus();
    // Tells the window which formula the input is for; the operator buttons further down put their
    // signs into the same one.
    w->SikiEnter(kTrueFormula);
    // The letter is refused with one box, and the three characters after it go in.
    QTest::keyClicks(memo, QStringLiteral("a1.5"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("1.5"));
    // An operator typed or a formula pasted goes in through the buttons
    // only, and is told so, never dropped without a word.
    const QString told = QStringLiteral("計算式に入力できるのは数字と小数点です。\n演算子はボタンから、項目・単価は一覧から入力して下さい。");
    EXPECT_EQ(script.count(), 1);
    for (const char* key : {"-", "/", "(", "+"}) {
        // Counted anew for each key, so every operator has to raise exactly one box of its own.
        const int boxes = script.count();
        QTest::keyClicks(memo, QString::fromLatin1(key));
        ASSERT_EQ(script.count(), boxes + 1) << key;
        EXPECT_EQ(script.shown().last().text, told) << key;
    }
    // The paste is refused whole: not even its digits go in, and the text stays 1.5.
    QApplication::clipboard()->setText(QStringLiteral("1/0"));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(script.shown().last().text, told);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("1.5"));
    w->EnzansiClick(7);  // "＝" does nothing in an expression
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("1.5"));
    // The button's sign is accepted, but it leaves the formula without a right-hand side, which is
    // what the exit below refuses.
    w->EnzansiClick(3);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("1.5×"));
    // An unfinished formula keeps the window open.
    const int boxes = script.count();
    // The argument is the widget the focus is going to. The check runs for a button as it does for
    // the list.
    EXPECT_FALSE(w->pnlClientExit(w->btnF5));
    EXPECT_EQ(script.shown().value(boxes).text, QStringLiteral("計算式（真）が正しくありません。"));
    EXPECT_FALSE(w->closeAllowed());
    memo->setPlainText(QStringLiteral("1.5"));
    EXPECT_TRUE(w->pnlClientExit(w->dbgrdItemMei));
    // Saved in both forms.
    const int key = itemKey(kSalary, w->dbgrdItemMei->CellText(w->dbgrdItemMei->Row(), 0));
    ASSERT_GT(key, 0);
    const QString where = QStringLiteral("SearchKey = %1").arg(key);
    EXPECT_EQ(value(QStringLiteral("mKoumoku"), where, QStringLiteral("KeisanSikiTrue")).toString(), QStringLiteral("1.5"));
    // With digits alone, the formula reads the same in both columns.
    EXPECT_EQ(value(QStringLiteral("mKoumoku"), where, QStringLiteral("KeisanSikiTrueG")).toString(), QStringLiteral("1.5"));
    delete w;
}

TEST_F(PayRuleWindows, TheDesignerPlacesAndClearsSlotsAndWantsAName)
{
    MsgScript script;
    auto* w = open<TfmMeisaidesign>();
    ASSERT_TRUE(w->hasGroup());
    EXPECT_EQ(w->view().name, QStringLiteral("月給者"));
    ASSERT_TRUE(w->chooseItem(21));
    // Puts the chosen item into the slot; with true as the last argument the slot is cleared
    // instead.
    w->slotClick(kPayment, 20, false);
    EXPECT_EQ(w->view().at(kPayment, 20).key, 21);
    // Slots count from 0 along rows of seven, so slot 20 is row 2, column 6: 2 × 7 + 6.
    EXPECT_EQ(w->areaGrid[kPayment]->CellText(2, 6), QStringLiteral("欠勤控除"));
    w->slotClick(kPayment, 0, true);
    EXPECT_EQ(w->view().at(kPayment, 0).key, 0);
    EXPECT_TRUE(w->DbUpdate());
    // The columns of the table count from 1, so slot 20 is stored in Sikyu21. The 21 expected
    // there is the item's key.
    EXPECT_EQ(intValue(QStringLiteral("tMeisaiDesign"), QStringLiteral("SearchKey = 1"), QStringLiteral("Sikyu21")), 21);

    // A new group without a name cannot be closed.
    w->bbtn1Click();
    EXPECT_FALSE(closes(w));
    EXPECT_EQ(script.shown().last().text, QStringLiteral("グループ名称が未入力です。"));
    w->kdedtGroupNM->setText(QStringLiteral("パート"));
    // Once named, the group is saved by the close itself, without a call to DbUpdate().
    EXPECT_TRUE(closes(w));
    EXPECT_EQ(count(QStringLiteral("tMeisaiDesign"), QStringLiteral("GroupNM = 'パート'")), 1);
}

TEST_F(PayRuleWindows, TheMenuCommandsFindTheirWindows)
{
    // Emptied before and after, so the names found come from registerPayRuleWindows() and do not
    // reach other tests.
    clearRegistry();
    registerPayRuleWindows();
    for (const char* name : {"fmKoumoku", "fmKeisanTanka", "fmKeisanSiki", "fmMeisaidesign", "fmMMaster2"})
        EXPECT_TRUE(registeredWindow(QString::fromLatin1(name))) << name;
    EXPECT_EQ(registeredJobNo(QStringLiteral("fmKoumoku")), 7015);
    EXPECT_TRUE(registeredRoutine(QStringLiteral("procKoumokuShow")));
    auto* menu = new TfmMMaster2;
    // Called by hand, as the menu is made with plain new; the button texts are read after it.
    menu->FormCreate();
    EXPECT_EQ(menu->Button[1]->text(), QStringLiteral("会社休日参照"));
    EXPECT_EQ(menu->Button[5]->text(), QStringLiteral("社員就業参照"));
    EXPECT_TRUE(menu->Button[6]->text().isEmpty());
    delete menu;
    clearRegistry();
}

}  // namespace
