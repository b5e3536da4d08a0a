// The key family: Enter and the arrows move the focus through a window by
// KeyStyles, handlers see and may clear keys, lists walk their items first,
// data-aware members keep Esc unless told, radio groups lay out and clamp.
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyDBCheckBox.h"
#include "foundation/controls/KeyDBEdit.h"
#include "foundation/controls/KeyDBLookupComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyListBox.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "foundation/controls/KeyPageControl.h"
#include "foundation/controls/KeyRadioButton.h"
#include "foundation/controls/KeyRadioGroup.h"
#include "foundation/controls/qvComDataRendo.h"
#include "foundation/core/MsgScript.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace wd;

namespace {

// A window with controls one below the other, shown and active, so that
// focus events arrive as they do for a user.
class Form {
public:
    // A dialog and not a plain widget, because a dialog acts on keys its controls leave over:
    // Enter presses the default button and Esc closes it. Some tests check that this does not
    // happen.
    Form() : window(std::make_unique<QDialog>()), layout(new QVBoxLayout(window.get())) {}

    // The order of the calls is the order of focus, since Qt chains widgets as they are created. T
    // needs a constructor taking the parent; the window owns the result.
    template <class T>
    T* add(const QString& name)
    {
        auto* w = new T(window.get());
        w->setObjectName(name);
        layout->addWidget(w);
        return w;
    }

    // Returns void because ASSERT_TRUE does. Without an active window the focus checks would mean
    // nothing, so a test calls this once its controls are added.
    void show()
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QWidget* focus() const { return QApplication::focusWidget(); }

    // Must stay declared before layout: members are built in this order, and the layout is given
    // the window as its parent.
    std::unique_ptr<QDialog> window;
    QVBoxLayout* layout;
};

TEST(KeyEdit, EnterAndArrowsMoveByKeyStyles)
{
    struct Case {
        const char* what;
        TKeyStyles styles;
        int key;
        Qt::KeyboardModifiers mods;
        int expected;  // index of the control that has the focus after the key
    };
    // The focus starts on index 1, so 2 means forward, 0 back and 1 stayed. An arrow moves when
    // its own style is set and neither Shift, Ctrl nor Alt is held; the keypad flag does not count
    // as such a modifier.
    const Case cases[] = {
        {"Enter with ksEnter", {ksEnter, ksUp}, Qt::Key_Return, Qt::NoModifier, 2},
        {"keypad Enter", {ksEnter, ksUp}, Qt::Key_Enter, Qt::KeypadModifier, 2},
        {"Up with ksUp", {ksEnter, ksUp}, Qt::Key_Up, Qt::NoModifier, 0},
        {"Down without ksDown", {ksEnter, ksUp}, Qt::Key_Down, Qt::NoModifier, 1},
        {"Down with ksDown", {ksDown}, Qt::Key_Down, Qt::NoModifier, 2},
        {"Right with ksRight", {ksRight}, Qt::Key_Right, Qt::NoModifier, 2},
        {"Left with ksLeft", {ksLeft}, Qt::Key_Left, Qt::NoModifier, 0},
        {"arrow from the keypad", {ksDown}, Qt::Key_Down, Qt::KeypadModifier, 2},
        {"Shift+Down", {ksDown}, Qt::Key_Down, Qt::ShiftModifier, 1},
        {"Ctrl+Up", {ksUp}, Qt::Key_Up, Qt::ControlModifier, 1},
        {"Alt+Left", {ksLeft}, Qt::Key_Left, Qt::AltModifier, 1},
        {"Enter with no styles", {}, Qt::Key_Return, Qt::NoModifier, 1},
    };
    for (const Case& c : cases) {
        Form f;
        TKeyEdit* edits[] = {f.add<TKeyEdit>("e0"), f.add<TKeyEdit>("e1"), f.add<TKeyEdit>("e2")};
        // Only the middle edit gets the styles of the case, because the key is sent to it and
        // judged by them.
        edits[1]->KeyStyles = c.styles;
        f.show();
        edits[1]->setFocus();
        QTest::keyClick(edits[1], Qt::Key(c.key), c.mods);
        EXPECT_EQ(f.focus(), edits[c.expected]) << c.what;
    }
}

TEST(KeyEdit, EnterWithoutKsEnterNeverPressesTheDefaultButton)
{
    Form f;
    auto* edit = f.add<TKeyEdit>("edit");
    auto* ok = f.add<QPushButton>("ok");
    // An Enter the edit passed on would reach the dialog and click this button, so the count of
    // clicks shows whether the key was used up.
    ok->setDefault(true);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    edit->KeyStyles = {};
    f.show();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(f.focus(), edit);
    EXPECT_TRUE(f.window->isVisible());
}

TEST(KeyEdit, HandlersSeeKeysAndTheJudgedKeyDependsOnTheMember)
{
    // A TKeyEdit judges the key its handler left; a check box the key as
    // it came.
    Form f;
    auto* edit = f.add<TKeyEdit>("edit");
    auto* box = f.add<TKeyCheckBox>("box");
    auto* last = f.add<TKeyEdit>("last");
    QChar seen;
    // One handler for both members. Enter arrives as character 13, and setting the key to the null
    // QChar clears it.
    const TKeyPressEvent clearEnter = [&](QObject*, QChar& key) {
        seen = key;
        if (key == QChar(13))
            key = QChar();
    };
    edit->OnKeyPress = clearEnter;
    box->OnKeyPress = clearEnter;
    f.show();

    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(seen, QChar(13));
    // The edit judged the cleared key, so there was no Enter left to move the focus.
    EXPECT_EQ(f.focus(), edit);

    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    // The same handler cleared the same key, but the box had judged it beforehand and moves on.
    EXPECT_EQ(f.focus(), last);

    // A key-down handler that turns Down into Up moves the edit backwards.
    edit->OnKeyDown = [](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Down)
            key = Qt::Key_Up;
    };
    // The key is pressed in the last edit, so this is the handler that counts: Down becomes Up
    // there, and the focus goes back to the box.
    last->OnKeyDown = edit->OnKeyDown;
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Down);
    EXPECT_EQ(f.focus(), box);
}

TEST(KeyEdit, HandlerMayChangeTheTypedCharacter)
{
    Form f;
    auto* edit = f.add<TKeyEdit>("edit");
    // The key comes by reference, and what the handler leaves in it is the character that goes
    // into the text.
    edit->OnKeyPress = [](QObject*, QChar& key) { key = key.toUpper(); };
    f.show();
    edit->setFocus();
    QTest::keyClicks(edit, "ab");
    EXPECT_EQ(edit->text(), "AB");
}

TEST(KeyEdit, EnteringSelectsTheWholeTextAndRaisesOnEnter)
{
    Form f;
    auto* first = f.add<TKeyEdit>("first");
    auto* edit = f.add<TKeyEdit>("edit");
    int entered = 0, left = 0;
    edit->OnEnter = [&](QObject*) { ++entered; };
    edit->OnExit = [&](QObject*) { ++left; };
    edit->setText("12345");
    f.show();
    // The focus is put on the first edit so that the edit under test is entered once, by Enter,
    // and its counter starts from nothing.
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    ASSERT_EQ(f.focus(), edit);
    EXPECT_EQ(edit->selectedText(), "12345");
    EXPECT_EQ(entered, 1);
    // Any way out would do; Up goes back to the first edit and raises OnExit once.
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(left, 1);
}

TEST(KeyEdit, DisabledEditKeepsBlackText)
{
    TKeyEdit edit;
    edit.setEnabled(false);
    // Qt styles commonly grey the text of a disabled edit, so black has to be set for the Disabled
    // group of the palette in particular.
    EXPECT_EQ(edit.palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
}

TEST(KeyListBox, ArrowsWalkTheItemsBeforeLeaving)
{
    struct Case {
        int items;
        int row;
        int key;
        int expectedFocus;  // 0 before, 1 the list, 2 after
        int expectedRow;
    };
    // Up and Down walk the items and leave the list at its ends, where the row stays as it was:
    // Down on row 4 of 5 goes to the next control with row 4 still current. An empty list lets
    // Down out but not Up. Right does not walk items and leaves from any row, here row 2.
    const Case cases[] = {
        {5, 2, Qt::Key_Up, 1, 1},
        {5, 0, Qt::Key_Up, 0, 0},
        {5, 3, Qt::Key_Down, 1, 4},
        {5, 4, Qt::Key_Down, 2, 4},
        {0, -1, Qt::Key_Down, 2, -1},
        {0, -1, Qt::Key_Up, 1, -1},
        {5, 2, Qt::Key_Right, 2, 2},
    };
    for (const Case& c : cases) {
        Form f;
        auto* before = f.add<TKeyEdit>("before");
        auto* list = f.add<TKeyListBox>("list");
        auto* after = f.add<TKeyEdit>("after");
        list->KeyStyles = {ksEnter, ksUp, ksDown, ksRight};
        for (int i = 0; i < c.items; ++i)
            list->addItem(QString::number(i));
        // Has to follow the adding of the items, since a row can only be made current once it
        // exists. For the empty list it is -1, no row.
        list->setCurrentRow(c.row);
        f.show();
        list->setFocus();
        QTest::keyClick(list, Qt::Key(c.key));
        QWidget* expected[] = {before, list, after};
        EXPECT_EQ(f.focus(), expected[c.expectedFocus]) << c.items << " items, row " << c.row << ", key " << c.key;
        EXPECT_EQ(list->currentRow(), c.expectedRow);
    }
}

TEST(KeyDBEdit, EscRevertsTheFieldOnlyWithKsEsc)
{
    for (const bool withEsc : {false, true}) {
        Form f;
        auto* edit = f.add<TKeyDBEdit>("edit");
        // with() gives back the widened set of styles and does not change the old one in place,
        // hence the assignment.
        if (withEsc)
            edit->KeyStyles = edit->KeyStyles.with(ksEsc);
        // Sets the record's value, which is what Esc goes back to.
        edit->SetFieldValue("山田");
        f.show();
        edit->setFocus();
        // Entering selected the whole text. Without taking the selection off, the x would replace
        // the name and not be added to it.
        edit->end(false);
        QTest::keyClicks(edit, "x");
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_EQ(edit->text(), withEsc ? "山田" : "山田x") << withEsc;
        // Esc is the edit's: the dialog stays open.
        EXPECT_TRUE(f.window->isVisible());
    }
}

TEST(KeyDBCheckBox, EscRevertsTheFieldOnlyWithKsEsc)
{
    for (const bool withEsc : {false, true}) {
        TKeyDBCheckBox box;
        if (withEsc)
            box.KeyStyles = box.KeyStyles.with(ksEsc);
        box.SetFieldValue(true);
        // Departs from the record's value of true, so a checked box after Esc means the field was
        // reverted.
        box.setChecked(false);
        int pressed = 0;
        // Counts the keys that get as far as the handler.
        box.OnKeyPress = [&](QObject*, QChar&) { ++pressed; };
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_EQ(box.isChecked(), withEsc) << withEsc;
        // Without ksEsc the key is gone before any handler sees it.
        EXPECT_EQ(pressed, withEsc ? 1 : 0);
    }
}

TEST(KeyDBLookupComboBox, EnteringShowsAValidRowAndArrowsDoNotStepTheValue)
{
    Form f;
    auto* before = f.add<TKeyEdit>("before");
    auto* combo = f.add<TKeyDBLookupComboBox>("combo");
    f.add<TKeyEdit>("after");
    combo->SetListRows({{10, "総務部"}, {20, "営業部"}, {30, "製造部"}});
    // No row has the key 99, so nothing is selected until the box is entered.
    combo->SetFieldValue(99);
    EXPECT_EQ(combo->currentIndex(), -1);
    f.show();
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Return);
    ASSERT_EQ(f.focus(), combo);
    // Entering a box without a valid row takes the first one. This changes the shown choice and
    // not the record's value, as the last check of this test shows.
    EXPECT_EQ(combo->KeyValue(), QVariant(10));
    EXPECT_EQ(combo->currentText(), "総務部");

    // Up moves back and leaves the value where it was.
    QTest::keyClick(combo, Qt::Key_Up);
    // A plain combo box would step to another row on an arrow. Here Up belongs to the focus, and
    // the value must come through unchanged.
    EXPECT_EQ(f.focus(), before);
    EXPECT_EQ(combo->KeyValue(), QVariant(10));

    // Esc without ksEsc keeps the choice; with it the record's value returns.
    combo->SetKeyValue(20);
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_EQ(combo->KeyValue(), QVariant(20));
    combo->KeyStyles = combo->KeyStyles.with(ksEsc);
    QTest::keyClick(combo, Qt::Key_Escape);
    // The record's 99 returns although no row carries it; taking row 10 on entering had not
    // overwritten it.
    EXPECT_EQ(combo->KeyValue(), QVariant(99));
}

TEST(KeyDBLookupComboBox, F4OpensTheListAndTheWheelOverItOnlyFocusesTheBox)
{
    Form f;
    auto* combo = f.add<TKeyDBLookupComboBox>("combo");
    auto* other = f.add<TKeyEdit>("other");
    // Forty rows are meant to be more than the open list shows at once, so that a wheel turn would
    // have something to scroll.
    QList<std::pair<QVariant, QString>> rows;
    for (int i = 1; i <= 40; ++i)
        rows.append({i, QString::number(i)});
    combo->SetListRows(rows);
    combo->SetKeyValue(1);
    f.show();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_F4);
    ASSERT_TRUE(combo->ListVisible());
    QAbstractItemView* view = combo->view();
    // The position before the wheel is turned; opening the list may have scrolled it already, so 0
    // is not taken for granted.
    const int scrolled = view->verticalScrollBar() ? view->verticalScrollBar()->value() : 0;
    // Puts the focus elsewhere first, so that the wheel taking it away can be seen.
    other->setFocus();
    // An angle of -120 is one notch towards the user, which would normally scroll a list down.
    QWheelEvent wheel(QPointF(5, 5), view->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Scroll areas receive wheel events on their viewport, so the event goes there and not to the
    // view itself.
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_EQ(view->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(other->hasFocus(), false);

    // F4 in the open list takes the highlighted row and closes it.
    view->setCurrentIndex(view->model()->index(4, 0));
    QTest::keyClick(view, Qt::Key_F4);
    EXPECT_FALSE(combo->ListVisible());
    // Index 4 is the fifth row, and the keys count from 1, so the value is 5.
    EXPECT_EQ(combo->KeyValue(), QVariant(5));
}

TEST(KeyComboBox, ClosedBoxMovesOnEnterAndOpenListKeepsIt)
{
    Form f;
    auto* combo = f.add<TKeyComboBox>("combo");
    auto* after = f.add<TKeyEdit>("after");
    combo->addItems({"タブ", "カンマ", "セミコロン"});
    // Set before the list is opened, because the width is checked on the open list.
    combo->DropDownWidth = 300;
    f.show();
    combo->setFocus();
    combo->showPopup();
    ASSERT_TRUE(combo->view()->isVisible());
    EXPECT_GE(combo->view()->minimumWidth(), 300);
    // While the list is open it has the keyboard, so the keys go to the view. Down moves from the
    // first item to the second.
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(combo->currentIndex(), 1);
    // This Enter was spent on choosing the item. The next one finds the box closed and moves the
    // focus.
    EXPECT_EQ(f.focus(), combo);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(f.focus(), after);
}

TEST(KeyRadioGroup, ClampsColumnsAndIndexAndLaysOutColumnByColumn)
{
    TKeyRadioGroup group;
    // The group is not shown and has no layout, so the size given here is the one the positions
    // below are worked out from.
    group.resize(210, 100);
    group.SetItems({"a", "b", "c"});
    // Filling the group chooses nothing; -1 stands for no choice.
    EXPECT_EQ(group.ItemIndex(), -1);

    struct Clamp {
        int set;
        int expected;
    };
    // Columns are held to 1 up to 16: 0 and -3 become 1, and 17 becomes 16.
    for (const Clamp c : {Clamp{0, 1}, Clamp{17, 16}, Clamp{-3, 1}, Clamp{2, 2}}) {
        group.SetColumns(c.set);
        EXPECT_EQ(group.Columns(), c.expected) << c.set;
    }
    // With three items the index is held to -1 up to 2: 5 becomes 2 and -3 becomes -1. The last
    // case leaves 1 chosen for the check of the button.
    for (const Clamp c : {Clamp{5, 2}, Clamp{-3, -1}, Clamp{1, 1}}) {
        group.SetItemIndex(c.set);
        EXPECT_EQ(group.ItemIndex(), c.expected) << c.set;
    }
    EXPECT_TRUE(group.Buttons()[1]->isChecked());

    // Removing items below the chosen one moves the choice to the last.
    group.SetItemIndex(2);
    // Index 2 no longer exists with two items left, so the choice moves to index 1 and is not
    // lost.
    group.SetItems({"a", "b"});
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_TRUE(group.Buttons()[1]->isChecked());

    // Five buttons in two columns: three rows in the first, two in the second.
    group.SetItems({"1", "2", "3", "4", "5"});
    group.SetColumns(2);
    const auto& b = group.Buttons();
    ASSERT_EQ(b.size(), 5u);
    const int h = group.fontMetrics().height();
    const int usable = 100 - h - 5;
    // Five buttons in two columns need three rows, five halves rounded up. The height is shared
    // out by whole pixels: at a font height of 16, usable is 79 and a row gets 26.
    const int rowHeight = usable / 3;
    // Half of the pixels left over go above the first row. At a font height of 16 one pixel is
    // left, its half rounds to 0, and the top is 0 + 16 + 1 = 17.
    const int top = (usable % 3) / 2 + h + 1;
    const int columnWidth = (210 - 10) / 2;
    // Column by column: buttons 1 to 3 run down the first one at x 8, and buttons 4 and 5 follow
    // in the second at x 108, 100 pixels further right.
    const QRect expected[] = {
        {8, top, columnWidth, rowHeight},
        {8, top + rowHeight, columnWidth, rowHeight},
        {8, top + 2 * rowHeight, columnWidth, rowHeight},
        {8 + columnWidth, top, columnWidth, rowHeight},
        {8 + columnWidth, top + rowHeight, columnWidth, rowHeight},
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(b[i]->geometry(), expected[i]) << i;
}

TEST(KeyRadioGroup, ClickChoosesOneButtonUnlessTheGroupRefuses)
{
    // Refuses changes on demand: the group asks CanChangeItem() before it lets a click change the
    // choice.
    class Locked : public TKeyRadioGroup {
    public:
        bool locked = false;
        bool CanChangeItem() override { return !locked; }
    };
    Locked group;
    group.resize(200, 120);
    group.SetItems({"白黒印刷", "カラー印刷", "その他"});
    // Chosen before the handlers are set, so the counts below come from clicks alone.
    group.SetItemIndex(0);
    int clicks = 0, changes = 0;
    group.OnClick = [&](QObject*) { ++clicks; };
    group.OnChange = [&](QObject*) { ++changes; };
    group.show();

    group.Buttons()[2]->click();
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_FALSE(group.Buttons()[0]->isChecked());
    EXPECT_TRUE(group.Buttons()[2]->isChecked());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 1);

    // Clicking the chosen button again leaves it chosen.
    group.Buttons()[2]->click();
    // A checkable button usually goes off at a second click. In a group that would leave no
    // choice, so the chosen one has to stay on.
    EXPECT_TRUE(group.Buttons()[2]->isChecked());

    group.locked = true;
    group.Buttons()[1]->click();
    EXPECT_EQ(group.ItemIndex(), 2);
    // The click must not leave its mark on the button either, or two of them would look chosen.
    EXPECT_FALSE(group.Buttons()[1]->isChecked());
    // The first click and the repeated one are counted; the refused one does not raise OnClick.
    EXPECT_EQ(clicks, 2);
}

TEST(KeyRadioGroup, ButtonsMoveByTheGroupsStyles)
{
    Form f;
    auto* before = f.add<TKeyEdit>("before");
    auto* group = f.add<TKeyRadioGroup>("group");
    auto* after = f.add<TKeyEdit>("after");
    // Leaves room for both buttons when the window's layout shares out its height.
    group->setMinimumHeight(90);
    group->SetItems({"新様式", "旧様式"});
    group->SetItemIndex(0);
    f.show();
    // Enter leaves the group from any of its buttons; Up goes back.
    for (TKeyGroupButton* b : group->Buttons()) {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
        // Also holds for the first button: Enter goes out of the group and not on to its second
        // button.
        EXPECT_EQ(f.focus(), after);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Up);
        EXPECT_EQ(f.focus(), before);
    }
}

// The group is one Tab stop, its chosen button (the first while none is),
// and the arrows its styles leave choose round the group, as the keyboard
// walks radio buttons; a group that refuses changes keeps its choice.
TEST(KeyRadioGroup, IsOneTabStopAndTheArrowsChoose)
{
    class Locked : public TKeyRadioGroup {
    public:
        using TKeyRadioGroup::TKeyRadioGroup;
        bool locked = false;
        bool CanChangeItem() override { return !locked; }
    };
    Form f;
    auto* before = f.add<TKeyEdit>("before");
    auto* group = f.add<Locked>("group");
    auto* after = f.add<TKeyEdit>("after");
    group->setMinimumHeight(60);
    group->SetColumns(3);
    group->SetItems({"男", "女", "他"});
    int clicks = 0;
    group->OnClick = [&](QObject*) { ++clicks; };
    f.show();
    const auto& b = group->Buttons();
    // Presses Tab, or Shift+Tab when back is set, on the given control and returns the one that
    // has the focus afterwards.
    const auto tab = [&](QWidget* from, bool back = false) {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        return f.focus();
    };
    EXPECT_EQ(tab(before), b[0]) << "none chosen: the first";
    EXPECT_EQ(tab(b[0]), after);
    group->SetItemIndex(1);
    EXPECT_EQ(tab(before), b[1]);
    // Tab goes past the third button, which is not a stop of its own.
    EXPECT_EQ(tab(b[1]), after);
    EXPECT_EQ(tab(after, true), b[1]);
    EXPECT_EQ(tab(b[1], true), before);

    // Starting from button 1, each arrow goes one on or back and wraps at the ends: Right to 2,
    // Right round to 0, Down to 1, Left to 0, Left round to 2.
    struct Step {
        Qt::Key key;
        int chosen;
    } steps[] = {{Qt::Key_Right, 2}, {Qt::Key_Right, 0}, {Qt::Key_Down, 1}, {Qt::Key_Left, 0}, {Qt::Key_Left, 2}};
    b[1]->setFocus();
    for (const Step& s : steps) {
        // The focus moves along with the choice, so each key is sent to whichever button has it
        // now.
        QTest::keyClick(f.focus(), s.key);
        EXPECT_EQ(group->ItemIndex(), s.chosen) << s.key;
        EXPECT_EQ(f.focus(), b[size_t(s.chosen)]);
        EXPECT_TRUE(b[size_t(s.chosen)]->isChecked());
    }
    // Each of the five arrow steps counted as a click. Neither Tab nor SetItemIndex() raised
    // OnClick.
    EXPECT_EQ(clicks, 5);
    EXPECT_EQ(tab(before), b[2]) << "the stop follows the choice";

    group->locked = true;
    b[2]->setFocus();
    // Right from the last button would wrap to the first. With the group locked, the choice, the
    // button's mark and the click count all stay.
    QTest::keyClick(b[2], Qt::Key_Right);
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_FALSE(b[0]->isChecked());
    EXPECT_EQ(clicks, 5);
}

// Buttons and boxes show the focus Enter gives them as an edit does: a
// frame of the highlight colour, gone when the focus leaves.
TEST(KeyFamily, ButtonsAndBoxesShowTheFocus)
{
    Form f;
    QPalette palette = f.window->palette();
    // A strong colour the controls would hardly paint otherwise, so a pixel of it can be put down
    // to the focus frame.
    const QColor marker(0xFF, 0x00, 0xFF);
    palette.setColor(QPalette::Highlight, marker);
    // Set on the window so that the controls inherit it and need no palette of their own.
    f.window->setPalette(palette);
    auto* start = f.add<TKeyEdit>("start");
    auto* group = f.add<TKeyRadioGroup>("group");
    group->setMinimumHeight(50);
    group->SetColumns(2);
    group->SetItems({"和暦", "西暦"});
    group->SetItemIndex(0);
    auto* radio = f.add<TKeyRadioButton>("radio");
    radio->setText("する");
    auto* check = f.add<TKeyCheckBox>("check");
    check->setText("印刷する");
    auto* dbCheck = f.add<TKeyDBCheckBox>("dbCheck");
    dbCheck->setText("在籍");
    auto* combo = f.add<TKeyComboBox>("combo");
    combo->addItems({"一", "二"});
    auto* lookup = f.add<TKeyDBLookupComboBox>("lookup");
    lookup->SetListRows({{5, "R 令和"}, {4, "H 平成"}});
    f.show();

    // Renders the control to an image and counts the pixels that match the marker exactly. Pixels
    // blended with the background do not count, so the limit below is a lower bound.
    const auto framePixels = [&](QWidget* w) {
        const QImage image = w->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += QColor(image.pixel(x, y)) == marker;
        return n;
    };
    group->Buttons()[0]->setObjectName("group button 1");
    group->Buttons()[1]->setObjectName("group button 2");
    // In order of creation, which is the order Enter walks them. A control added in between has to
    // be added here too, or the walk falls out of step.
    QWidget* members[] = {group->Buttons()[0], group->Buttons()[1], radio, check, dbCheck, combo, lookup};
    start->setFocus();
    for (QWidget* w : members) {
        // The group's second button is reached by the arrow, the group
        // being one stop.
        QTest::keyClick(f.focus(), w == group->Buttons()[1] ? Qt::Key_Right : Qt::Key_Return);
        // Stops the test at the first wrong step, because each following key is sent to the
        // control that has the focus.
        ASSERT_EQ(f.focus(), w) << w->objectName().toStdString();
        // A ring round an indicator of the smallest size has more.
        EXPECT_GE(framePixels(w), 60) << w->objectName().toStdString();
    }
    // Takes the focus off the last member. The loop then checks all of them again, since a frame
    // may also be left behind on one passed earlier.
    start->setFocus();
    for (QWidget* w : members)
        EXPECT_EQ(framePixels(w), 0) << w->objectName().toStdString();
}

TEST(KeyPageControl, TabBarKeysFollowTheRules)
{
    Form f;
    auto* before = f.add<TKeyEdit>("before");
    auto* pages = f.add<TKeyPageControl>("pages");
    // Made without a parent; addTab() hands the page over to the page control.
    auto* inner = new TKeyEdit;
    pages->addTab(inner, "一");
    pages->addTab(new QWidget, "二");
    f.show();
    pages->setFocus();
    // The page control passes the focus on to its tab bar, so the keys below are sent to the bar.
    ASSERT_EQ(f.focus(), pages->tabBar());
    QTest::keyClick(pages->tabBar(), Qt::Key_Return);
    // From the bar, Enter goes into the open page and not to another tab.
    EXPECT_EQ(f.focus(), inner);
    pages->setFocus();
    QTest::keyClick(pages->tabBar(), Qt::Key_Up);
    EXPECT_EQ(f.focus(), before);
    // Right has no style: the bar changes pages as it always does.
    pages->setFocus();
    QTest::keyClick(pages->tabBar(), Qt::Key_Right);
    EXPECT_EQ(pages->currentIndex(), 1);
}

TEST(KeyMaskEdit, MasksOfTheFormsBecomeInputMasks)
{
    struct Case {
        const char* mask;
        const char* expected;
    };
    // The two notations use some letters the other way round: 0 becomes 9 and 9 becomes 0. L turns
    // into A, a into n, C into X and c into x, while an escaped character stays as it is. The
    // middle part after the first semicolon is dropped, the last gives the blank character, or _
    // when missing, and a leading ! goes. An empty mask stays empty and gets no blank character.
    const Case cases[] = {
        {"0000/00/00;1; ", "9999/99/99; "},
        {"00/00/00;1;_", "99/99/99;_"},
        {"!99:99;1;_", "00:00;_"},
        {"LLL-aaa;0;*", "AAA-nnn;*"},
        {"\\0CCcc", "\\0XXxx;_"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcQtInputMask(c.mask), QString::fromUtf8(c.expected)) << c.mask;

    TKeyMaskEdit edit;
    edit.SetEditMask("0000/00/00;1; ");
    // Eight digits and no slashes are typed; the mask puts the slashes in, and they are part of
    // text().
    QTest::keyClicks(&edit, "20240401");
    EXPECT_EQ(edit.text(), "2024/04/01");
}

TEST(QvComDataRendo, ControlNameExistsSearchesChildrenDepthFirst)
{
    QWidget form;
    form.setObjectName("form");
    // The tree is form, pcDeclaration, tsHoken, kedtHoken1, with leaf directly under the form. The
    // search has to go down two levels from pages to find the edit.
    auto* pages = new QWidget(&form);
    pages->setObjectName("pcDeclaration");
    auto* sheet = new QWidget(pages);
    sheet->setObjectName("tsHoken");
    auto* edit = new QWidget(sheet);
    edit->setObjectName("kedtHoken1");
    auto* leaf = new QWidget(&form);
    leaf->setObjectName("leaf");

    EXPECT_TRUE(funcControlNameExists(pages, "kedtHoken1"));
    EXPECT_TRUE(funcControlNameExists(&form, "tsHoken"));
    EXPECT_FALSE(funcControlNameExists(&form, ""));
    // The search goes downwards from the given control. The leaf sits beside pages and not under
    // it, so it is not found from there.
    EXPECT_FALSE(funcControlNameExists(pages, "leaf"));
    // With children, a control's own name is not compared; without, it is.
    EXPECT_FALSE(funcControlNameExists(&form, "form"));
    EXPECT_TRUE(funcControlNameExists(leaf, "leaf"));
}

// A name field of 20 bytes: ten full-width characters, twenty half-width
// ones; what CP932 cannot carry, control characters and a leading blank
// never go in, whether typed, pasted or from the input method.
TEST(KeyEdit, ByteWidthAndCarriedCharacters)
{
    struct Case {
        const char* what;
        QString put;
        bool taken;
    };
    // The width is counted in CP932 bytes: ten full-width characters make 20, eleven make 22, and
    // nineteen letters with one full-width character make 21. Half-width kana take one byte each.
    // A single character that cannot be carried refuses the whole text, so the rest of the name
    // does not go in without it.
    const Case cases[] = {
        {"ten full-width", QString(10, QChar(0x5c71)), true},
        {"eleven full-width", QString(11, QChar(0x5c71)), false},
        {"twenty half-width", QString(20, u'a'), true},
        {"half-width kana count one", QString(20, QChar(0xff71)), true},
        {"mixed 19 bytes then a full-width", QString(19, u'a') + QChar(0x5c71), false},
        {"emoji", QStringLiteral("山田\U0001F600"), false},
        {"outside CP932", QStringLiteral("\U00020BB7野家"), false},
        {"umlaut", QStringLiteral("Müller"), false},
        {"tab", QStringLiteral("山田\t太郎"), false},
        {"leading blank", QStringLiteral(" 山田"), false},
        {"leading full-width blank", QStringLiteral("\u3000山田"), false},
        {"blank inside", QStringLiteral("山田\u3000太郎"), true},
    };
    for (const Case& c : cases) {
        TKeyEdit edit;
        // The second argument is what refuses a leading blank. The address field further down
        // leaves it out and takes one.
        edit.SetMaxBytes(20, false);
        edit.setText(QStringLiteral("元"));
        // The old text is selected, so its bytes must not count against the new one: 20 bytes fit
        // although the field already holds a character.
        edit.selectAll();
        QClipboard* clipboard = QApplication::clipboard();
        clipboard->setText(c.put);
        edit.paste();
        EXPECT_EQ(edit.text(), c.taken ? c.put : QStringLiteral("元")) << c.what;

        // The input method starts from an empty field, so here a refusal shows as an empty text.
        edit.clear();
        QInputMethodEvent commit;
        commit.setCommitString(c.put);
        QApplication::sendEvent(&edit, &commit);
        EXPECT_EQ(edit.text(), c.taken ? c.put : QString()) << c.what << " (input method)";
    }
    TKeyEdit address;
    address.SetMaxBytes(40);
    // insert() puts the text in from the program, without clipboard or input method.
    address.insert(QStringLiteral(" 1-2-3"));
    EXPECT_EQ(address.text(), QStringLiteral(" 1-2-3")) << "only a name refuses a leading blank";
}

// A number field reads what was typed whole when it is left: a character
// that is no part of its number is told, and the value it had comes back,
// never the rest of the keys as another number.
TEST(KeyEdit, NumberFieldsReadTheirTextWholeOnLeaving)
{
    // What the field accepts, what is put in over a 7, the text after leaving, and whether a
    // message is expected.
    struct Case {
        bool decimals, signedNumber;
        QString typed;
        QString shown;  // after leaving
        bool told;
    };
    // Full-width digits, point and minus are turned into plain ones and count as a number. A
    // decimal point or a sign is refused where the field does not take it, and so is a second
    // point. An emptied field is no error: it stays empty, without a message and without the 7
    // coming back.
    const Case cases[] = {
        {false, false, QStringLiteral("-1"), QStringLiteral("7"), true},
        {false, false, QStringLiteral("12.5"), QStringLiteral("7"), true},
        {false, false, QStringLiteral("1e5"), QStringLiteral("7"), true},
        {false, false, QStringLiteral("２０２４"), QStringLiteral("2024"), false},
        {false, false, QStringLiteral("99"), QStringLiteral("99"), false},
        {true, false, QStringLiteral("７．５"), QStringLiteral("7.5"), false},
        {true, false, QStringLiteral("7.5.1"), QStringLiteral("7"), true},
        {true, true, QStringLiteral("\u22123.5"), QStringLiteral("-3.5"), false},
        {false, false, QString(), QString(), false},
    };
    for (const Case& c : cases) {
        Form f;
        auto* edit = f.add<TKeyEdit>(QStringLiteral("number"));
        auto* next = f.add<TKeyEdit>(QStringLiteral("next"));
        edit->SetNumeric(c.decimals, c.signedNumber);
        edit->setText(QStringLiteral("7"));
        int exits = 0;
        edit->OnExit = [&](QObject*) { ++exits; };
        f.show();
        edit->setFocus();
        // Lets work queued by entering finish first, so that it cannot disturb the selection made
        // next.
        QCoreApplication::processEvents();
        edit->selectAll();
        // QTest types characters as plain keys, which suits ASCII. Rows that begin with any other
        // character come in as a commit string, and the empty row just deletes the old text.
        if (c.typed.isEmpty() || c.typed.at(0).unicode() < 0x80) {
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, c.typed);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(c.typed);
            QApplication::sendEvent(edit, &commit);
        }
        // In place before the focus leaves, since the message comes from leaving.
        MsgScript script;
        next->setFocus();
        // Run twice, so that work queued by leaving and work queued by that in turn are both done
        // before the checks.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const std::string what = c.typed.toStdString();
        EXPECT_EQ(edit->text(), c.shown) << what;
        EXPECT_EQ(script.count(), c.told ? 1 : 0) << what;
        if (c.told) {
            EXPECT_EQ(script.shown().value(0).text, QStringLiteral("数値を入力して下さい。")) << what;
            EXPECT_EQ(exits, 0) << what << ": the window's exit handler sees no such text";
            EXPECT_EQ(f.focus(), edit) << what;
        } else {
            // An accepted text lets the window's handler run, and just once.
            EXPECT_EQ(exits, 1) << what;
        }
    }
}

// A date pasted in any usual form is read into the mask or refused; it is
// never laid in character by character and turned into "2026/00/00".
TEST(KeyMaskEdit, PastedDatesAreReadByTheirGroups)
{
    struct Case {
        const char* mask;
        QString pasted;
        QString shown;  // "" when refused
    };
    // Groups split by any usual separator are matched to the groups of the mask and filled up with
    // zeros, so 2026/2/3 gives 2026/02/03. Digits without separators are divided by the mask's own
    // lengths. A missing group, a month in letters or a group too long for its place, as 123 for
    // two digits, refuses the whole text.
    const Case cases[] = {
        {"0000/00/00;1; ", QStringLiteral("2026/2/3"), QStringLiteral("2026/02/03")},
        {"0000/00/00;1; ", QStringLiteral("2026-02-03"), QStringLiteral("2026/02/03")},
        {"0000/00/00;1; ", QStringLiteral("20260203"), QStringLiteral("2026/02/03")},
        {"0000/00/00;1; ", QStringLiteral("２０２６年２月３日"), QStringLiteral("2026/02/03")},
        {"00/00/00;1; ", QStringLiteral("6/4/1"), QStringLiteral("06/04/01")},
        {"000-0000;1; ", QStringLiteral("123-4567"), QStringLiteral("123-4567")},
        {"0000/00/00;1; ", QStringLiteral("2026/2"), QString()},
        {"0000/00/00;1; ", QStringLiteral("Feb 3 2026"), QString()},
        {"0000/00/00;1; ", QStringLiteral("2026/123/3"), QString()},
    };
    for (const Case& c : cases) {
        TKeyMaskEdit edit;
        edit.SetEditMask(QString::fromLatin1(c.mask));
        // Cuts the old text to the length of the mask, leaving out the blank character after the
        // semicolon: ten characters for the long date, eight for the other two masks.
        edit.setText(QStringLiteral("1999/09/09").left(edit.inputMask().section(u';', 0, 0).size()));
        // Read back from the field, because the mask decides how the text set above is laid in. A
        // refused paste has to leave exactly this.
        const QString before = edit.text();
        QApplication::clipboard()->setText(c.pasted);
        MsgScript script;
        // Goes in by the key sequence, so the field's own handling of a paste is what gets tested.
        QTest::keySequence(&edit, QKeySequence::Paste);
        EXPECT_EQ(edit.text(), c.shown.isEmpty() ? before : c.shown) << c.pasted.toStdString();
        EXPECT_EQ(script.count(), c.shown.isEmpty() ? 1 : 0) << c.pasted.toStdString();
    }
}

// Number fields read the input method's full-width digits as digits
// rather than storing 0 for them; what is no number goes in as put, to be
// read whole (and refused) when the field is left.
TEST(KeyEdit, NumberFieldsTakeFullWidthDigitsAsDigits)
{
    struct Case {
        bool decimals;
        QString put;
        QString shown;
        bool number;
    };
    // Turning characters into plain ones and judging the number are two things. A full-width -1
    // goes in as a plain -1 but is no number in a field without a sign. Ordinary blanks around 21
    // are allowed, while a full-width blank behind it stays in the text and spoils the number.
    const Case cases[] = {
        {true, QStringLiteral("２１"), QStringLiteral("21"), true},
        {true, QStringLiteral("７．５"), QStringLiteral("7.5"), true},
        {false, QStringLiteral("２０２４"), QStringLiteral("2024"), true},
        {false, QStringLiteral("7.5"), QStringLiteral("7.5"), false},
        {true, QStringLiteral("－１"), QStringLiteral("-1"), false},
        {true, QStringLiteral("1e9"), QStringLiteral("1e9"), false},
        {true, QStringLiteral("二十一"), QStringLiteral("二十一"), false},
        {true, QStringLiteral("２１\u3000"), QStringLiteral("21\u3000"), false},
        {true, QStringLiteral(" 21 "), QStringLiteral(" 21 "), true},
    };
    for (const Case& c : cases) {
        TKeyEdit edit;
        // The sign argument is left out, which gives a field without a sign.
        edit.SetNumeric(c.decimals);
        QInputMethodEvent commit;
        commit.setCommitString(c.put);
        QApplication::sendEvent(&edit, &commit);
        EXPECT_EQ(edit.text(), c.shown) << c.put.toStdString();
        // NumberRead() judges the text as it stands. The field is not left here, so nothing is
        // refused and the text remains as put.
        EXPECT_EQ(edit.NumberRead(), c.number) << c.put.toStdString();
        // Emptied first, so that the pasted text stands alone and must come out the same as
        // through the input method.
        edit.clear();
        QApplication::clipboard()->setText(c.put);
        edit.paste();
        EXPECT_EQ(edit.text(), c.shown) << c.put.toStdString() << " (pasted)";
    }
}

}  // namespace
