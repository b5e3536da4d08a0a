// The employee window: opening on the list, the pages an operator's level
// shows, the save when the pages are left (and the check that keeps the
// focus), adding, copying, deleting and the single-employee mode.
#include "foundation/controls/EraDateInput.h"
#include "foundation/controls/KeyDBLookupComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyEditDt.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "foundation/controls/KeyPageControl.h"
#include "foundation/selection/mSyainSearch.h"
#include "masters/tests/SyainFixture.h"
#include "masters/ui/gKoumoku.h"
#include "masters/ui/gSyain.h"
#include "masters/ui/PayRuleWindows.h"
#include "masters/ui/tests/HostileInput.h"
#include "platform/core/datetime.h"
#include "platform/testsupport/ui/ModalWait.h"
#include "platform/widgets/grid.h"
#include "shell/WindowRegistry.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace wd::masters::test {
namespace {

// Drives an employee window through its focus changes and click handlers, checking the controls,
// the messages and the stored rows. Moving the focus from the pages to the list dbgrdSelect sets
// off the save, so tests fill the fields first, focus the list, and only then read SaveFlag or the
// tables. SetUp() gives the operator level 3; a test for a lower level changes SysDef.Level before
// open(). The window member holds one window at a time, and TearDown() deletes whichever it still
// points to.
class SyainWindow : public SyainFixture {
protected:
    void SetUp() override
    {
        SyainFixture::SetUp();
        // Set after the base SetUp(), so that this level stands whatever the fixture prepares.
        SysDef.Level = 3;
    }
    void TearDown() override
    {
        // The window goes before the fixture is taken down. The QPointer is null if no window was
        // opened or if it has already been deleted.
        if (window) {
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            delete window.data();
        }
        SyainFixture::TearDown();
    }
    // The defaults open the window on its list; mode 1 with an employee's key opens it for that
    // employee alone.
    TfmSyain* open(int mode = 0, int key = 0)
    {
        // The cast is unchecked, so procSyainKeyShow() must really have made a TfmSyain.
        window = static_cast<TfmSyain*>(procSyainKeyShow(mode, key));
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        QCoreApplication::processEvents();
        return window;
    }
    // Moves the focus as a click would, and lets the window react.
    static void focus(QWidget* w)
    {
        // The focus events are delivered at once, but a reaction the window has queued runs only
        // in processEvents(). A refused save can send the focus back to a field in that time, so w
        // need not hold the focus on return.
        w->setFocus();
        QCoreApplication::processEvents();
    }
    QPointer<TfmSyain> window;
};

TEST_F(SyainWindow, OpensOnTheListWithTheFirstEmployee)
{
    // Added as 20, 10, 30, so that a list in code order differs from the order of entry: 10 has to
    // come first.
    addSyain(QStringLiteral("20"));
    addSyain(QStringLiteral("10"), {{QStringLiteral("SyainNM"), QStringLiteral("山田花子")}});
    addSyain(QStringLiteral("30"));
    // Replaces the 3 from SetUp() and has to precede open(). At level 2 the pages 5, 6 and 9 are
    // hidden while 7 stays.
    SysDef.Level = 2;
    MsgScript script;
    TfmSyain* w = open();
    EXPECT_EQ(w->lblSyainCnt->text(), QStringLiteral("3名"));
    EXPECT_EQ(w->dbgrdSelect->CellText(0, 0), QStringLiteral("10"));
    EXPECT_EQ(w->kdedtSyainNM->text(), QStringLiteral("山田花子"));
    EXPECT_EQ(w->kedtSyainCD->text(), QStringLiteral("10"));
    for (int page : {5, 6, 9})
        EXPECT_FALSE(w->pgctlSyain->isTabVisible(page)) << page;
    EXPECT_TRUE(w->pgctlSyain->isTabVisible(7));
    EXPECT_EQ(script.count(), 0) << script.shown().value(0).text.toStdString();
    // Another order from the sort choice.
    w->kcboxSort->setCurrentIndex(1);
    // The handler is called explicitly, so the test does not depend on a selection made in code
    // reaching it. Under this order 20, the first one entered, heads the list.
    w->kcboxSortChange();
    EXPECT_EQ(w->dbgrdSelect->CellText(0, 0), QStringLiteral("20"));
}

// The carry-over of an excess is chosen only for a standalone year-end.
TEST_F(SyainWindow, TheCarryOverKindFollowsTheStandaloneYearEnd)
{
    addSyain(QStringLiteral("10"));
    MsgScript script;
    TfmSyain* w = open();
    const auto choose = [&](const QString& entry) {
        // findText() gives -1 for an entry that is not there, which would leave nothing selected.
        w->kcboxNenchoSyori->setCurrentIndex(w->kcboxNenchoSyori->findText(entry));
        w->kcboxNenchoSyoriChange();
    };
    choose(QStringLiteral("単独年調"));
    // The two boxes are compared with each other first; the next line then requires that both are
    // enabled.
    EXPECT_EQ(w->kcboxKabusokuOverKbn->isEnabled(), w->kcboxNenchoSyori->isEnabled());
    EXPECT_TRUE(w->kcboxKabusokuOverKbn->isEnabled());
    choose(w->kcboxNenchoSyori->itemText(0));
    EXPECT_FALSE(w->kcboxKabusokuOverKbn->isEnabled());
    // Disabling the box also puts it back to its first entry, so no earlier choice lingers behind
    // a greyed control.
    EXPECT_EQ(w->kcboxKabusokuOverKbn->currentIndex(), 0);
}

TEST_F(SyainWindow, LeavingThePagesSavesOrKeepsTheFocusOnTheRefusedField)
{
    addSyain(QStringLiteral("1"));
    const int second = addSyain(QStringLiteral("2"));
    MsgScript script;
    TfmSyain* w = open();
    focus(w->kdedtSyainNM);
    w->kdedtSyainNM->setText(QStringLiteral("新しい名前"));
    // Just 0.01 above the upper limit of 31.00.
    w->kedtWorkDaysMonth->setText(QStringLiteral("31.01"));
    focus(w->dbgrdSelect);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("入力した値は有効ではありません。（0.00 ～ 31.00）"));
    // The refusal brings up the page that holds the refused field before giving it the focus; a
    // field on a page that is not showing could not take it.
    EXPECT_EQ(w->pgctlSyain->currentIndex(), 2);
    EXPECT_TRUE(w->kedtWorkDaysMonth->hasFocus());
    EXPECT_FALSE(w->SaveFlag);
    // One refused field holds back the whole record: the name was valid, yet it is not written
    // either. Stored codes are padded with spaces on the left, hence the form in the condition.
    EXPECT_NE(value(QStringLiteral("mSyain"), QStringLiteral("SyainNM"), QStringLiteral("SyainCD = '         1'")).toString(),
              QStringLiteral("新しい名前"));

    w->kedtWorkDaysMonth->setText(QStringLiteral("20.5"));
    focus(w->dbgrdSelect);
    // Still the one message from the first attempt, so the second save went through without
    // another.
    EXPECT_EQ(script.count(), 1);
    EXPECT_EQ(value(QStringLiteral("mSyain"), QStringLiteral("SyainNM"), QStringLiteral("SyainCD = '         1'")).toString(),
              QStringLiteral("新しい名前"));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("mSyain"), QStringLiteral("WorkDaysMonth"), QStringLiteral("SyainCD = '         1'"))
                         .toDouble(),
                     20.5);
    // The list moves on after the save, to the employee clicked.
    ASSERT_TRUE(w->SelectSyain(second));
    EXPECT_EQ(w->kedtSyainCD->text(), QStringLiteral("2"));
}

TEST_F(SyainWindow, AddCopyAndDelete)
{
    const int first = addSyain(QStringLiteral("1"), {{QStringLiteral("SyainNM"), QStringLiteral("山田太郎")}});
    MsgScript script;
    TfmSyain* w = open();
    // Calling the handler moves no focus by itself, so the button is focused first, as a real
    // click would do.
    focus(w->bbtn1);
    w->bbtn1Click();
    EXPECT_TRUE(w->IsInserting());
    // The list already counts the new row, although the table still holds one employee until the
    // save succeeds.
    EXPECT_EQ(w->dbgrdSelect->Items(), 2);
    // Without a code the new employee is refused.
    focus(w->dbgrdSelect);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("社員ｺｰﾄﾞが未入力です。"));
    EXPECT_TRUE(w->kedtSyainCD->hasFocus());
    // The checks stop at the first failure, the code before the name, so each attempt adds exactly
    // one message.
    w->kedtSyainCD->setText(QStringLiteral("5"));
    // Nor without a name.
    focus(w->dbgrdSelect);
    ASSERT_EQ(script.count(), 2);
    EXPECT_EQ(script.shown().at(1).text, QStringLiteral("「社員名」を入力して下さい。"));
    EXPECT_EQ(count(QStringLiteral("mSyain")), 1);
    w->kdedtSyainNM->setText(QStringLiteral("鈴木一郎"));
    focus(w->dbgrdSelect);
    EXPECT_EQ(count(QStringLiteral("mSyain")), 2);
    EXPECT_FALSE(w->IsInserting());

    // A copy of the first employee.
    ASSERT_TRUE(w->SelectSyain(first));
    w->mItemCopyClick();
    EXPECT_TRUE(w->IsInserting());
    // The copy takes the name with a prefix, but its code starts empty, so it cannot be saved
    // until a code of its own is typed.
    EXPECT_EQ(w->kdedtSyainNM->text(), QStringLiteral("ｺﾋﾟｰ 山田太郎"));
    EXPECT_EQ(w->kedtSyainCD->text(), QString());
    w->kedtSyainCD->setText(QStringLiteral("6"));
    focus(w->dbgrdSelect);
    EXPECT_EQ(count(QStringLiteral("mSyain")), 3);
    EXPECT_EQ(w->lblSyainCnt->text(), QStringLiteral("3名"));

    // Deleting asks first; Cancel keeps the employee.
    ASSERT_TRUE(w->SelectSyain(first));
    // Sets the answer for the question that follows. The same click is then repeated with Ok, so
    // the answer alone makes the difference.
    script.cancel();
    w->bbtn2Click();
    EXPECT_EQ(count(QStringLiteral("mSyain")), 3);
    script.ok();
    w->bbtn2Click();
    EXPECT_EQ(count(QStringLiteral("mSyain")), 2);
    EXPECT_FALSE(w->ListedKeys().contains(first));
}

// The count follows the list: a new employee counts while he is on it,
// and the revert that takes him off takes him out of the count, down to
// none in a company whose first employee it was.
TEST_F(SyainWindow, TheCountFollowsTheListThroughAnAddAndItsRevert)
{
    // Declared outside the block because the same window is used on under the second MsgScript.
    TfmSyain* w = nullptr;
    {
        // Ok answers the question asked by the revert. The block gives this part its own message
        // count, and the second part starts again from none.
        MsgScript script{MsgScript::Ok};
        w = open();
        EXPECT_EQ(w->lblSyainCnt->text(), QStringLiteral("0名"));
        // Entering the pages of an empty company starts its first employee.
        focus(w->kdedtSyainNM);
        ASSERT_TRUE(w->IsInserting());
        EXPECT_EQ(w->lblSyainCnt->text(), QStringLiteral("1名"));
        // Focusing this button must not set off the save: the new employee has no code yet, and a
        // refusal would show up as an extra message in the count below.
        focus(w->btnESC);
        w->btnESCClick();
        EXPECT_EQ(w->dbgrdSelect->Items(), 0);
        EXPECT_EQ(w->lblSyainCnt->text(), QStringLiteral("0名"));
        // Exactly one message, the revert's question. value(1) prints an unexpected second one and
        // gives an empty entry if there is none.
        EXPECT_EQ(script.count(), 1) << script.shown().value(1).text.toStdString();
    }
    // Written to the table behind the open window, which does not show it until the list is read
    // again.
    addSyain(QStringLiteral("1"));
    MsgScript script{MsgScript::Ok};
    w->btnSearchCancelClick();  // the list read again
    ASSERT_EQ(w->lblSyainCnt->text(), QStringLiteral("1名"));
    focus(w->bbtn1);
    w->bbtn1Click();
    // One stored employee and the one being added.
    EXPECT_EQ(w->lblSyainCnt->text(), QStringLiteral("2名"));
    focus(w->btnESC);
    w->btnESCClick();
    EXPECT_EQ(w->dbgrdSelect->Items(), 1);
    EXPECT_EQ(w->lblSyainCnt->text(), QStringLiteral("1名"));
    EXPECT_EQ(script.count(), 1) << script.shown().value(1).text.toStdString();
}

// A search narrows the list to its hits, with the typed name bound; none
// found says so and shows everyone; the cancel button brings everyone back.
TEST_F(SyainWindow, SearchNarrowsTheListAndItsCancelWidensIt)
{
    addSyain(QStringLiteral("1"), {{QStringLiteral("SyainNM"), QStringLiteral("山田太郎")}});
    // The apostrophe would end a string literal if the name were put into the query text; bound as
    // a value, it is just another character.
    addSyain(QStringLiteral("2"), {{QStringLiteral("SyainNM"), QStringLiteral("O'Neil")}});
    addSyain(QStringLiteral("3"), {{QStringLiteral("SyainNM"), QStringLiteral("山田花子")}});
    MsgScript script;
    TfmSyain* w = open();
    const auto search = [w](const QString& name) {
        // The reaction has to be arranged before the click, because btnSearchClick() does not
        // return until the dialog is closed.
        wd::test::whenModal<TmdlSyainSearch>([name](TmdlSyainSearch* d) {
            d->edtSyainNM->setText(name);
            d->btnOk->click();
        });
        w->btnSearchClick();
    };
    search(QStringLiteral("山田"));
    EXPECT_EQ(w->ListedKeys().size(), 2);
    // Part of a name is enough: 山田 finds the employees 1 and 3, so the second line of the list
    // shows code 3.
    EXPECT_EQ(w->dbgrdSelect->CellText(1, 0), QStringLiteral("3"));
    // isVisibleTo() asks whether the button is shown within w, apart from whether w itself is on
    // the screen.
    EXPECT_TRUE(w->btnSearchCancel->isVisibleTo(w));
    // Employee 2 was not among the hits of the first search, so finding him proves that a search
    // covers everyone and not just the current list.
    search(QStringLiteral("O'Ne"));
    ASSERT_EQ(w->ListedKeys().size(), 1);
    EXPECT_EQ(w->kdedtSyainNM->text(), QStringLiteral("O'Neil"));
    w->btnSearchCancelClick();
    EXPECT_EQ(w->ListedKeys().size(), 3);
    EXPECT_EQ(script.count(), 0);

    search(QStringLiteral("佐藤"));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("設定した条件での該当社員は見つかりません。\n全ての社員を表示します。"));
    EXPECT_EQ(w->ListedKeys().size(), 3);
    // With no hit the window is back in its unnarrowed state, offering the search button again.
    EXPECT_TRUE(w->btnSearch->isVisibleTo(w));
}

TEST_F(SyainWindow, AddIsRefusedAtTheLimit)
{
    // Fills the table directly up to kSyainMax rows, the largest number allowed, so that the very
    // next employee is one too many.
    db::Table t(company, QStringLiteral("mSyain.DB"));
    for (int k = 1; k <= kSyainMax; ++k) {
        t.append();
        t[QStringLiteral("SearchKey")].setAsInteger(k);
        // SyainCD gets the padded form of the number, InportCode the plain one.
        t[QStringLiteral("SyainCD")].setAsString(funcSyainCodePad(QString::number(k)));
        t[QStringLiteral("InportCode")].setAsString(QString::number(k));
        t[QStringLiteral("Bumon")].setAsInteger(0);
        t.post();
    }
    MsgScript script;
    TfmSyain* w = open();
    focus(w->bbtn1);
    w->bbtn1Click();
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QString::fromUtf8(kSyainMaxMessage));
    EXPECT_FALSE(w->IsInserting());
    // Copying would add an employee too, so it meets the same limit and gives the second message.
    w->mItemCopyClick();
    EXPECT_EQ(script.count(), 2);
}

TEST_F(SyainWindow, SingleEmployeeModeAndItsLevel)
{
    addSyain(QStringLiteral("1"));
    const int key = addSyain(QStringLiteral("2"), {{QStringLiteral("SyainNM"), QStringLiteral("鈴木一郎")}});
    SysDef.Level = 2;
    MsgScript script;
    TfmSyain* w = open(1, key);
    EXPECT_FALSE(w->pnlLeft->isVisible());
    EXPECT_FALSE(w->bbtn1->isVisible());
    // The heading joins code and name, the code without its padding.
    EXPECT_EQ(w->stxtSyainNM->text(), QStringLiteral("2：鈴木一郎"));
    // Below the masters' level nothing is written.
    w->kdedtSyainNM->setText(QStringLiteral("変更"));
    // DbUpdate() returns true although it wrote nothing: at this level true means that nothing
    // stands in the way of going on, not that a record was saved.
    EXPECT_TRUE(w->DbUpdate());
    EXPECT_EQ(value(QStringLiteral("mSyain"), QStringLiteral("SyainNM"), QStringLiteral("SearchKey = %1").arg(key)).toString(),
              QStringLiteral("鈴木一郎"));
}

TEST_F(SyainWindow, CommutingTotalsAndTransferRows)
{
    db::Table t(kubun, QStringLiteral("rKotsu2016.DB"));
    // The row needs ID 1, since the employee's KotsuKikan below refers to it, and it has to exist
    // before the window opens. Its Hikazei of 9,000 is the limit the later totals are split by.
    t.append();
    t[QStringLiteral("ID")].setAsInteger(1);
    t[QStringLiteral("NAME")].setAsString(QStringLiteral("区分Ａ"));
    t[QStringLiteral("Hikazei")].setAsCurrency(9000);
    t.post();
    const int key = addSyain(QStringLiteral("1"), {{QStringLiteral("KotsuKikan"), 1}});
    MsgScript script;
    TfmSyain* w = open();
    // The row button works on the grid of the page that is showing: page 7 adds to the commuting
    // grid, page 8 further down to the transfer grid.
    w->pgctlSyain->setCurrentIndex(7);
    // The grids carry their headings.
    EXPECT_EQ(w->pgridTukin->CellText(-1, tcAmount), QStringLiteral("支給額"));
    // Row -1 is the heading row; a height of 0 would hide it even with its text set.
    EXPECT_GT(w->pgridTukin->RowHeight(-1), 0);
    EXPECT_EQ(w->dbgrdSelect->CellText(-1, 1), QStringLiteral("社員名"));
    w->kdlcbKotsuClick();
    EXPECT_EQ(w->stxtGendo->text(), QStringLiteral("9,000"));
    w->bbtnRowAddClick();
    ASSERT_EQ(w->pgridTukin->Items(), 1);
    w->pgridTukin->setCellIndex(0, tcKankaku, 1);
    w->pgridTukin->setCellText(0, tcAmount, QStringLiteral("30000"));
    // The cells were set in code, so the totals are asked for explicitly.
    w->procTukinTotals();
    // Both parts together are 10,000, a third of the 30,000 entered, so interval entry 1 spreads
    // the amount over three months. 9,000 of it stays within the limit and the remaining 1,000 is
    // taxable.
    EXPECT_EQ(w->stxtHikazei->text(), QStringLiteral("9,000"));
    EXPECT_EQ(w->stxtKazei->text(), QStringLiteral("1,000"));

    w->pgctlSyain->setCurrentIndex(8);
    w->bbtnRowAddClick();
    w->bbtnRowAddClick();
    ASSERT_EQ(w->pgridFurikomiK->Items(), 2);
    // The first transfer row starts as a fixed amount and the next as the remainder, so what the
    // first leaves has somewhere to go. The account name is filled in without being typed.
    EXPECT_EQ(w->pgridFurikomiK->CellText(0, fcSanteiText), QStringLiteral("一定"));
    EXPECT_EQ(w->pgridFurikomiK->CellText(1, fcSanteiText), QStringLiteral("残"));
    EXPECT_EQ(w->pgridFurikomiK->CellText(0, fcKouzaNM), QStringLiteral("社員1"));
    // One save writes the employee together with the rows of both grids; the counts below look in
    // the separate tables for them.
    EXPECT_TRUE(w->DbUpdate());
    EXPECT_EQ(count(QStringLiteral("tSTukin"), QStringLiteral("Syain = %1").arg(key)), 1);
    EXPECT_EQ(count(QStringLiteral("tSFuri"), QStringLiteral("Syain = %1 AND SikyuKbn = 0").arg(key)), 2);
    // The taxable part is stored with the employee too, and agrees with the 1,000 shown on the
    // page.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("mSyain"), QStringLiteral("KazeiKotsuHi"), QStringLiteral("SearchKey = %1").arg(key))
                         .toDouble(),
                     1000.0);
}

// Hostile values typed and pasted into a field of each kind, in an era and
// a Western-year company: each is stored as meant, or refused with its
// message and the stored value kept; none changes a stored value silently.
TEST_F(SyainWindow, HostileValuesAreStoredAsMeantOrRefusedWithTheirMessage)
{
    const QString kept;  // the stored value stays what it was
    const QString badDate = QStringLiteral("入力した日付は有効ではありません。");
    // The same text covers a value out of range, such as -5 or 1000, and one that is no number,
    // such as 20.5.1.
    const QString badDays = QStringLiteral("入力した値は有効ではありません。（0.00 ～ 31.00）");
    // Twenty full-width characters, twice the ten that the name allows. Its first ten fit exactly
    // and are accepted, while 21 half-width letters are one over.
    const QString name20 = QStringLiteral("あいうえおかきくけこさしすせそたちつてと");
    // The upper limit is the largest number of ten digits, so a longer entry is answered with this
    // text.
    const QString income = QStringLiteral("「前職収入金額」には0～9999999999の値を入力して下さい。");
    const QString bytes = QStringLiteral("「社員名」は全角10文字（半角20文字）以内で入力して下さい。");
    // %1 takes the offending character itself, so the message shows which one to remove.
    const QString odd = QStringLiteral("「社員名」に使用できない文字があります。（%1）");
    const QString blank = QStringLiteral("「社員名」を入力して下さい。");
    // %1 takes the label of the field, because the name and the telephone number share this text.
    const QString control = QStringLiteral("「%1」には改行やタブなどの制御文字を入力できません。");
    const QString pay = QStringLiteral("「報酬月額」には0～9999999の値を入力して下さい。");
    // Each row gives the company's year form, the field, the input and how it is entered, then the
    // value expected in the table and the message, {} for none. The last row expects both: 300000
    // is stored and a warning is shown as well. Rows of one year form stand together because the
    // window is opened anew whenever the first column changes, here three times: 1, 0 and 1 again.
    // The cases build on each other, as an accepted value becomes the stored value that a later
    // refusal must keep.
    const HostileCase cases[] = {
        // an amount of ten digits: a digit too many is refused however it
        // comes, never cut to another amount
        {1, "ZenSyunyu", QStringLiteral("12345678901234567890"), Put::Pasted, kept, income},
        {1, "ZenSyunyu", QStringLiteral("1000000000000000"), Put::Pasted, kept, income},
        {1, "ZenSyunyu", QStringLiteral("12345678901234567890"), Put::Typed, kept, income},
        {1, "ZenSyunyu", QStringLiteral("３００，０００"), Put::Typed, QStringLiteral("300000"), {}},
        {1, "ZenSyunyu", QStringLiteral("３１０，０００"), Put::Pasted, QStringLiteral("310000"), {}},
        {1, "ZenSyunyu", QStringLiteral("1e9"), Put::Pasted, kept, QStringLiteral("「前職収入金額」には数値を入力して下さい。")},
        {1, "ZenSyunyu", QStringLiteral("\t5"), Put::Pasted, QStringLiteral("5"), {}},
        {1, "ZenSyunyu", QStringLiteral("12.5"), Put::Typed, kept, QStringLiteral("「前職収入金額」には整数を入力して下さい。")},
        {1, "ZenSyunyu", QStringLiteral("1e5"), Put::Typed, kept, QStringLiteral("「前職収入金額」には数値を入力して下さい。")},
        // days with decimals, refused with the check's own message
        {1, "WorkDaysMonth", QStringLiteral("２１"), Put::Typed, QStringLiteral("21"), {}},
        {1, "WorkDaysMonth", QStringLiteral("２０"), Put::Pasted, QStringLiteral("20"), {}},
        {1, "WorkDaysMonth", QStringLiteral("-5"), Put::Pasted, kept, badDays},
        {1, "WorkDaysMonth", QStringLiteral("-5"), Put::Typed, kept, badDays},
        {1, "WorkDaysMonth", QStringLiteral("20.5.1"), Put::Typed, kept, badDays},
        {1, "WorkDaysMonth", QStringLiteral("1000"), Put::Typed, kept, badDays},
        {1, "WorkDaysMonth", QStringLiteral("1e9"), Put::Pasted, kept, badDays},
        {1, "WorkDaysMonth", QStringLiteral(" 21"), Put::Pasted, QStringLiteral("21"), {}},
        // dates of a Western-year company
        {1, "BirthDay", QStringLiteral("00010101"), Put::Typed, kept, badDate},
        {1, "BirthDay", QStringLiteral("18000101"), Put::Typed, kept, badDate},
        {1, "BirthDay", QStringLiteral("99991231"), Put::Typed, kept, badDate},
        {1, "BirthDay", QStringLiteral("9999/12/31"), Put::Pasted, kept, badDate},
        {1, "BirthDay", QStringLiteral("0001/01/01"), Put::Pasted, kept, badDate},
        {1, "BirthDay", QStringLiteral("2026/2/3"), Put::Pasted, QStringLiteral("2026-02-03"), {}},
        {1, "BirthDay", QStringLiteral("19700203"), Put::Typed, QStringLiteral("1970-02-03"), {}},
        {1, "BirthDay", QStringLiteral("２０２６／０２／０３"), Put::TypedOneByOne, QStringLiteral("2026-02-03"), {}},
        {1, "BirthDay", QStringLiteral("１９７０．２．３"), Put::TypedOneByOne, QStringLiteral("1970-02-03"), {}},
        {1, "BirthDay", QStringLiteral("１９７０／１３／０３"), Put::TypedOneByOne, kept, badDate},
        // names: refused whole with the field's message, never cut
        {1, "SyainNM", QStringLiteral("山田\U0001F600"), Put::Typed, kept, odd.arg(QStringLiteral("\U0001F600"))},
        {1, "SyainNM", QStringLiteral("\U00020BB7野家"), Put::Pasted, kept, odd.arg(QStringLiteral("\U00020BB7"))},
        {1, "SyainNM", QStringLiteral("Müller"), Put::Pasted, kept, odd.arg(QStringLiteral("ü"))},
        {1, "SyainNM", QStringLiteral("山田\t太郎"), Put::Pasted, kept, control.arg(QStringLiteral("社員名"))},
        {1, "SyainNM", QStringLiteral(" 山田"), Put::Pasted, QStringLiteral("山田"), {}},
        {1, "SyainNM", name20, Put::Pasted, kept, bytes},
        {1, "SyainNM", QString(21, u'A'), Put::Pasted, kept, bytes},
        {1, "SyainNM", name20, Put::Typed, kept, bytes},
        {1, "SyainNM", name20.left(10), Put::Typed, name20.left(10), {}},
        {1, "SyainNM", QStringLiteral("山田\u3000太郎"), Put::Pasted, QStringLiteral("山田\u3000太郎"), {}},
        {1, "SyainNM", QStringLiteral("\u3000\u3000"), Put::Typed, kept, blank},
        {1, "SyainNM", QStringLiteral("   "), Put::Typed, kept, blank},
        {1, "SyainNM", QStringLiteral("\u3000\u3000"), Put::Pasted, kept, blank},
        // a telephone number, which the files carry in CP932
        {1, "Tel", QStringLiteral("03\t1234"), Put::Pasted, kept, control.arg(QStringLiteral("電話番号"))},
        {1, "Tel", QStringLiteral("03-1234\U0001F600"), Put::Pasted, kept,
         QStringLiteral("「電話番号」に使用できない文字があります。（\U0001F600）")},
        {1, "Tel", QStringLiteral("03-1234-\u2460"), Put::Pasted, QStringLiteral("03-1234-\u2460"), {}},
        {1, "Tel", QStringLiteral("03-5678-9012"), Put::Typed, QStringLiteral("03-5678-9012"), {}},
        // dates of an era company (the employee was born in 昭和)
        {0, "BirthDay", QStringLiteral("000401"), Put::Typed, kept, badDate},
        {0, "BirthDay", QStringLiteral("00/04/01"), Put::Pasted, kept, badDate},
        {0, "BirthDay", QStringLiteral("450203"), Put::Typed, QStringLiteral("1970-02-03"), {}},
        {0, "BirthDay", QStringLiteral("５５/５/６"), Put::Pasted, QStringLiteral("1980-05-06"), {}},
        // full-width, as direct input commits it a character at a time
        {0, "BirthDay", QStringLiteral("５５／０５／０６"), Put::TypedOneByOne, QStringLiteral("1980-05-06"), {}},
        {0, "BirthDay", QStringLiteral("５５／５／６"), Put::TypedOneByOne, QStringLiteral("1980-05-06"), {}},
        // the monthly pay the grades come from, of seven digits; the grades
        // of 300,000 take premiums from a payslip that has no pay yet
        {1, "Housyu", QStringLiteral("1000000000000000"), Put::Pasted, kept, pay},
        {1, "Housyu", QStringLiteral("-1"), Put::Pasted, kept, pay},
        {1, "Housyu", QStringLiteral("３００，０００"), Put::Typed, QStringLiteral("300000"),
         QStringLiteral("差引支給額がマイナスです。\n\n社員コード：1\n社員名　　：山田　太郎")},
    };
    // The table has to be there before the monthly pay of 300,000 is saved in the last case.
    ASSERT_TRUE(wd::test::copyShippedTables(kubun, {QStringLiteral("tRyogakuHyo2020B.DB")}));
    // 1234 and 19 are values that no case enters, so a refused entry that was stored after all
    // cannot be mistaken for them.
    const int key = addSyain(QStringLiteral("1"), {{QStringLiteral("SyainNM"), QStringLiteral("山田太郎")},
                                                   {QStringLiteral("ZensyokuFlg"), true},
                                                   {QStringLiteral("ZenSyunyu"), 1234},
                                                   {QStringLiteral("WorkDaysMonth"), 19}});
    {
        TSyainEdit e = read(key);
        // 1980-05-06 lies in 昭和 55, and that era counts from 1926 as year 1: 450203 in the era
        // rows is 45 + 1925, hence 1970-02-03. The last date accepted before those rows is also in
        // 昭和, so the era still fits when they are reached.
        procRowDateSet(e.row, QStringLiteral("BirthDay"), encodeDate(1980, 5, 6));
        // A script of its own, so that messages from this preparation do not enter the count of
        // the cases.
        MsgScript script;
        ASSERT_EQ(funcUpdateRecord(company, e, period(), kSyainTestCaption), SyainSave::Saved);
    }
    // Reads the table afresh on each call, so it shows what was really saved and not what the
    // window holds. The date is turned into ISO text to match the table of cases.
    const auto stored = [&](const QString& field) {
        if (field == QLatin1String("BirthDay"))
            return toQDate(funcRowDate(read(key).row, field)).toString(Qt::ISODate);
        return storedText(value(QStringLiteral("mSyain"), field, QStringLiteral("SearchKey = %1").arg(key)));
    };
    MsgScript script;
    // No case uses -1, so the first one always opens a window.
    int gengo = -1;
    TfmSyain* w = nullptr;
    for (const HostileCase& c : cases) {
        const QString field = QString::fromLatin1(c.field);
        if (c.gengo != gengo) {
            // Set before open(), so that the new window starts with the year form of the case.
            gengo = KaisyaDef.GengoKubun = c.gengo;
            // open() overwrites the pointer, so the old window has to be deleted first; TearDown()
            // could no longer reach it.
            if (window) {
                window->setAttribute(Qt::WA_DeleteOnClose, false);
                delete window.data();
            }
            w = open();
        }
        // The birthday edit is looked up by its object name, and the rest are members of the
        // window. A field not named here falls through to the previous income, so a new kind of
        // case needs its own branch.
        QLineEdit* target = field == QLatin1String("BirthDay")        ? w->findChild<TKeyMaskEdit*>(QStringLiteral("kmedtBirth"))
                            : field == QLatin1String("SyainNM")       ? static_cast<QLineEdit*>(w->kdedtSyainNM)
                            : field == QLatin1String("WorkDaysMonth") ? static_cast<QLineEdit*>(w->kedtWorkDaysMonth)
                            : field == QLatin1String("Housyu")        ? static_cast<QLineEdit*>(w->edtHousyu)
                            : field == QLatin1String("Tel")           ? static_cast<QLineEdit*>(w->kdedtTel)
                                                                      : static_cast<QLineEdit*>(w->kedtdZenSyunyu);
        ASSERT_NE(target, nullptr) << c.field;
        checkHostileCase(c, w->pgctlSyain, target, script, [&] { return stored(field); },
                         [&] {
                             // Leaving the pages sets off the save; SaveFlag then tells whether it
                             // went through.
                             focus(w->dbgrdSelect);
                             return w->SaveFlag;
                         });
    }
}

// A date cleared shows no era as soon as it is left, and is stored as none.
TEST_F(SyainWindow, AClearedDateShowsNoEra)
{
    KaisyaDef.GengoKubun = 0;
    const int key = addSyain(QStringLiteral("1"), {{QStringLiteral("SyainNM"), QStringLiteral("山田太郎")},
                                                   {QStringLiteral("ZensyokuFlg"), true}});
    {
        TSyainEdit e = read(key);
        procRowDateSet(e.row, QStringLiteral("BirthDay"), encodeDate(1980, 5, 6));
        // The two dates lie in different eras, 昭和 and 平成, and the loop below clears each of them.
        procRowDateSet(e.row, QStringLiteral("ZenTaisyoku"), encodeDate(2015, 3, 31));
        MsgScript script;
        ASSERT_EQ(funcUpdateRecord(company, e, period(), kSyainTestCaption), SyainSave::Saved);
    }
    TfmSyain* w = open();
    for (const char* name : {"Birth", "ZenTaisyoku"}) {
        // The date edit and its era box share the end of their object names, so "Birth" leads to
        // kmedtBirth and kdlcbBirth.
        auto* edit = w->findChild<TKeyMaskEdit*>(QStringLiteral("kmedt") + QLatin1String(name));
        auto* era = w->findChild<TKeyDBLookupComboBox*>(QStringLiteral("kdlcb") + QLatin1String(name));
        ASSERT_NE(edit, nullptr) << name;
        ASSERT_NE(era, nullptr) << name;
        // Brings up the page that contains the edit, since a widget on a hidden page cannot take
        // the focus.
        for (int page = 0; page < w->pgctlSyain->count(); ++page)
            if (w->pgctlSyain->widget(page)->isAncestorOf(edit))
                w->pgctlSyain->setCurrentIndex(page);
        // An era has to be showing beforehand; otherwise the checks after the clearing would pass
        // without anything having changed.
        ASSERT_FALSE(era->KeyValue().isNull()) << name;
        ASSERT_GE(era->currentIndex(), 0) << name;
        MsgScript script;
        focus(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // Goes to another field and not to the list, so the era has to vanish on leaving the date,
        // before any save.
        focus(w->kdedtSyainNM);
        // Only the separators are left once the digits are gone.
        EXPECT_EQ(funcDateTextOf(edit->text()).toStdString(), "//") << name;
        EXPECT_TRUE(era->KeyValue().isNull()) << name;
        EXPECT_EQ(era->currentIndex(), -1) << name;
        EXPECT_EQ(script.count(), 0) << name;
    }
    MsgScript script;
    focus(w->dbgrdSelect);
    ASSERT_TRUE(w->SaveFlag);
    // A date of 0 is how the row holds none.
    EXPECT_EQ(funcRowDate(read(key).row, QStringLiteral("BirthDay")), 0);
    EXPECT_EQ(funcRowDate(read(key).row, QStringLiteral("ZenTaisyoku")), 0);
}

// "項目" opens the pay items as a window of their own; after it closes the
// unit-price grids show the items' new names and keep what was typed.
TEST_F(SyainWindow, TheItemButtonOpensThePayItemsAndKeepsTypedPrices)
{
    addSyain(QStringLiteral("1"));
    // Starts from an empty registry, so that only the windows registered here can be opened. It is
    // cleared again at the end and leaves nothing to later tests.
    clearRegistry();
    registerPayRuleWindows();
    MsgScript script;
    TfmSyain* w = open();
    Grid* g = w->pgridTanka[0];
    ASSERT_GE(g->Items(), 1);
    const int item = g->CellText(0, kcKey).toInt();
    // Only typed into the grid and not saved, so a refresh that simply read the table again would
    // lose it.
    g->setCellText(0, kcTanka, QStringLiteral("250000"));
    bool shown = false;
    // Arranged before the click, since the button's handler waits for the pay item window. The
    // name is changed in the table while that window is open, and closing it lets the handler go
    // on.
    wd::test::whenModal<TfmKoumoku>([&](TfmKoumoku* items) {
        shown = true;
        exec(QStringLiteral("UPDATE mKoumoku SET ItemMei = '本給' WHERE SearchKey = :K"), item);
        EXPECT_TRUE(items->close());
    });
    w->bbtnKomokuClick();
    // Tells a window that never opened from one whose changes did not reach the grid.
    EXPECT_TRUE(shown);
    EXPECT_EQ(g->CellText(0, kcName), QStringLiteral("本給"));
    // The amount is kept, but comes back from the refresh with its thousands separator.
    EXPECT_EQ(g->CellText(0, kcTanka), QStringLiteral("250,000"));
    EXPECT_EQ(script.count(), 0) << script.shown().value(0).text.toStdString();
    clearRegistry();
}

}  // namespace
}  // namespace wd::masters::test
