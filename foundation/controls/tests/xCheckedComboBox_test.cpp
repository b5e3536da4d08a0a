// The checked combo box: the shown text for a table of choices, select and
// deselect all, new items, the size and place of the open list, and its keys.
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/xCheckedComboBox.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace wd;

namespace {

// Changes the list item as a user's tick would, so the box learns of it through itemChanged.
void check(TxCheckedComboBox& box, int index, bool on)
{
    box.CheckList()->item(index)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// The steps build on each other. After B, A and C the text is "B,A,C"; taking A away leaves "B,C",
// so the order of ticking survives a removal.
TEST(XCheckedComboBox, ShownTextForASequenceOfChecks)
{
    struct Step {
        int index;  // A=0, B=1, C=2, D=3
        bool on;
        const char* items;
        const char* sorted;
        const char* count;
    };
    const Step steps[] = {
        {1, true, "B", "B", "B"},
        {0, true, "B,A", "A,B", "2件選択"},
        {2, true, "B,A,C", "A,B,C", "3件選択"},
        {0, false, "B,C", "B,C", "2件選択"},
        {1, false, "C", "C", "C"},
        {2, false, "未選択", "未選択", "未選択"},
    };
    TxCheckedComboBox box;
    box.SetItems({"A", "B", "C", "D"});
    int changes = 0;
    box.OnChange = [&](QObject*) { ++changes; };
    int n = 0;
    for (const Step& s : steps) {
        check(box, s.index, s.on);
        ++n;
        // DisplayText works out its result at each call, so the same ticks can be read in three
        // styles one after another.
        box.DispStyle = dsItems;
        box.SortDisplay = false;
        EXPECT_EQ(box.DisplayText(), QString::fromUtf8(s.items)) << n;
        box.SortDisplay = true;
        EXPECT_EQ(box.DisplayText(), QString::fromUtf8(s.sorted)) << n;
        box.DispStyle = dsKensu;
        EXPECT_EQ(box.DisplayText(), QString::fromUtf8(s.count)) << n;
    }
    // One OnChange per tick, and none from switching the style.
    EXPECT_EQ(changes, n);
    EXPECT_EQ(box.CheckedCount(), 0);
}

TEST(XCheckedComboBox, SelectAllDeselectAllAndNewItems)
{
    TxCheckedComboBox box;
    box.SetItems({"総務", "営業", "製造", "開発"});
    check(box, 2, true);
    box.SelectAll();
    EXPECT_EQ(box.DisplayText(), "4件選択");
    EXPECT_EQ(box.CheckedText(), "総務,営業,製造,開発");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(box.Checked(i));
    // An index past the end answers false.
    EXPECT_FALSE(box.Checked(4));
    box.DeselectAll();
    EXPECT_EQ(box.DisplayText(), "未選択");
    EXPECT_EQ(box.CheckedCount(), 0);

    check(box, 0, true);
    check(box, 1, true);
    check(box, 3, true);
    box.SetItems({"X", "Y"});
    // New items drop the three ticks made before, along with their text and count.
    EXPECT_EQ(box.CheckedCount(), 0);
    EXPECT_EQ(box.CheckedText(), "");
    EXPECT_EQ(box.DisplayText(), "未選択");
    EXPECT_FALSE(box.Checked(0));

    box.SetEmptyValue("なし");
    EXPECT_EQ(box.DisplayText(), "なし");
    box.KensuValueFormat = "%d items";
    box.SelectAll();
    EXPECT_EQ(box.DisplayText(), "2 items");
}

// Below two columns the rows are the smaller of items and lines: 5 items give 5, and none give 0,
// raised to 1. With 4 columns 30 items give 30 / 4 + 1 = 8.
TEST(XCheckedComboBox, RowsOfTheOpenList)
{
    struct Case {
        int items, columns, lines, rows;
    };
    const Case cases[] = {
        {30, 0, 15, 15}, {5, 0, 15, 5}, {30, 4, 15, 8}, {500, 2, 15, 20}, {0, 0, 15, 1}, {3, 1, 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcDropDownRows(c.items, c.columns, c.lines), c.rows) << c.items << "/" << c.columns;

    // Near the bottom of the screen the list opens upward.
    EXPECT_EQ(funcDropDownTop(300, 200, 20, 768), 300);
    // 700 + 200 passes 768 - 20 = 748, so the list moves up by its own height and that of the
    // field, to 480.
    EXPECT_EQ(funcDropDownTop(700, 200, 20, 768), 700 - 200 - 20);
}

TEST(XCheckedComboBox, DropDownLinesAcceptsOnlyOneToTwenty)
{
    TxCheckedComboBox box;
    // Refused values leave the default of 15 in place.
    for (const int v : {0, 21, -1})
        box.SetDropDownLines(v);
    EXPECT_EQ(box.DropDownLines(), 15);
    box.SetDropDownLines(20);
    EXPECT_EQ(box.DropDownLines(), 20);
}

TEST(XCheckedComboBox, KeysOpenAndCloseTheList)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new TxCheckedComboBox(&window);
    auto* next = new TKeyEdit(&window);
    layout->addWidget(box);
    layout->addWidget(next);
    QStringList items;
    // Thirty items exceed the 15 lines, so the row count below is set by the limit and not by the
    // items.
    for (int i = 0; i < 30; ++i)
        items.append(QString::number(i));
    box->SetItems(items);
    int closed = 0;
    box->OnCloseUp = [&](QObject*) { ++closed; };
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();

    QTest::keyClick(box, Qt::Key_F4);
    ASSERT_TRUE(box->DroppedDown());
    EXPECT_EQ(box->ShownRows(), 15);
    // Keys go to the list here, because it holds the focus while it is open.
    QTest::keyClick(box->CheckList(), Qt::Key_Escape);
    EXPECT_FALSE(box->DroppedDown());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(QApplication::focusWidget(), box);

    // The button while the list is open closes it and does not reopen it.
    box->ButtonClick();
    ASSERT_TRUE(box->DroppedDown());
    box->ButtonClick();
    EXPECT_FALSE(box->DroppedDown());

    QTest::keyClick(box, Qt::Key_F4);
    ASSERT_TRUE(box->DroppedDown());
    QTest::keyClick(box->CheckList(), Qt::Key_Tab);
    EXPECT_FALSE(box->DroppedDown());
    // Tab in the list does two things: it closes the list and moves on past the box to the next
    // field.
    EXPECT_EQ(QApplication::focusWidget(), next);

    // An empty list does not open.
    box->SetItems({});
    box->ButtonClick();
    EXPECT_FALSE(box->DroppedDown());
}

}  // namespace
