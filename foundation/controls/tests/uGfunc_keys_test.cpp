/*
 * Runs the numeric key filters for a line edit and for a grid through tables of keys. For the
 * edit, funcKeyNumInput gives a verdict and the resulting value while funcKeyNumCheck gives the
 * verdict alone; both must agree and leave the text as it was. The grid filters work differently:
 * they may rewrite the current cell or the text being typed, and procGridKeyPress swallows a key
 * by turning the caller's QChar into null.
 */
#include "foundation/controls/NumericKeys.h"
#include "foundation/core/uGfunc.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace wd;

namespace {

// One edit before a key, the key with its bounds in whole yen, and the outcome.
struct KeyCase {
    const char* text;
    int caret;
    int selStart;  // -1: no selection
    int selLength;
    char16_t key;
    std::int64_t minYen;
    std::int64_t maxYen;
    // True does not mean that a value was written: a letter is accepted too, yet leaves the value
    // alone.
    bool accepted;
    double value;  // the value after the key; -999 for "left as it was"
};

// The edit filters take characters, not Qt key codes, so both deleting keys are given as control
// characters.
constexpr char16_t kBackspace = 8;
constexpr char16_t kDelete = 127;
// Must equal the yen amount the loop starts from. It lies below the lowest minimum used, -99, so
// no accepted number can look like it.
constexpr double kUnchanged = -999;

// The filters judge the text as it would be after the key: "13" with the caret at 1 and '2'
// becomes "123", which 200 allows.
TEST(KeyFilters, NumericEditsAcceptOnlyKeysThatKeepTheValueInRange)
{
    const KeyCase cases[] = {
        {"12", 2, -1, 0, u'3', 0, 99, false, kUnchanged},  // a third digit would pass 99
        {"12", 2, 1, 1, u'5', 0, 99, true, 15},            // replacing the selected digit
        {"9", 1, -1, 0, u'9', 0, 99, true, 99},            // the bounds are included
        {"13", 1, -1, 0, u'2', 0, 200, true, 123},         // inserted at the caret
        {"12", 0, -1, 0, u'-', 0, 99, false, kUnchanged},
        {"12", 0, -1, 0, u'-', -99, 99, true, -12},
        {"1", 1, -1, 0, u'.', 0, 99, true, 1},
        {"1.2", 3, -1, 0, u'5', 0, 99, true, 1.25},
        {"", 0, -1, 0, u'-', 0, 99, true, 0},              // "-" alone reads as 0
        {"abc", 3, -1, 0, u'1', 1, 99, false, kUnchanged},  // "abc1" reads as 0, below 1
        {"abc", 3, -1, 0, u'1', 0, 99, true, 0},
        {"12", 2, -1, 0, u'a', 0, 99, true, kUnchanged},   // other keys pass untouched
        {"123", 3, -1, 0, kBackspace, 0, 99, true, 12},
        {"123", 0, -1, 0, kBackspace, 0, 99, true, 123},   // nothing before the caret
        {"123", 3, 1, 2, kBackspace, 0, 99, true, 1},
        {"123", 0, -1, 0, kDelete, 0, 99, true, 23},
        {"123", 3, -1, 0, kDelete, 0, 99, true, 123},      // nothing after the caret
        {"123", 0, 0, 2, kDelete, 0, 99, true, 3},
        {"500", 3, -1, 0, kBackspace, 100, 999, true, 50},  // deleting is never refused
    };
    for (const KeyCase& c : cases) {
        QLineEdit edit(QString::fromUtf8(c.text));
        // Setting a selection also moves the caret to its end, so the caret column counts only in
        // cases without one. For "123" with 0 and 2 selected the caret really stands at 2.
        if (c.selStart >= 0)
            edit.setSelection(c.selStart, c.selLength);
        else
            edit.setCursorPosition(c.caret);
        const Currency before = Currency::fromYen(-999);
        Currency value = before;
        const Currency min = Currency::fromYen(c.minYen);
        const Currency max = Currency::fromYen(c.maxYen);
        const QChar key(c.key);
        EXPECT_EQ(funcKeyNumInput(key, &edit, value, min, max), c.accepted) << c.text << " + " << int(c.key);
        EXPECT_EQ(funcKeyNumCheck(key, &edit, min, max), c.accepted) << c.text << " + " << int(c.key);
        EXPECT_EQ(value.toDouble(), c.value) << c.text << " + " << int(c.key);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.text)) << "a filter never changes the edit";
    }
}

}  // namespace

namespace {

struct GridKey {
    // As the cases show, kind 1 refuses the point and fills an empty cell with 0, kind 2 takes the
    // point and fills with 0.00, and kind 3 refuses the minus and leaves an empty cell empty.
    int kind;
    bool allowMinus;
    QString before;  // the cell's text when the key arrives
    QChar key;
    bool passes;     // the key goes on to the cell
    // A key that passes is not yet in this text: "12" with '7' stays "12", since the filter only
    // lets the digit through.
    QString after;   // the cell's text after the filter
};

}  // namespace

// Minus toggles the sign, but a zero is replaced instead of becoming "-0", so that digits can
// follow the sign. A refused key can still fill an empty cell, as 'x' does with 0.00.
TEST(GridKeyFilter, SignToggleDigitsAndEmptyCells)
{
    const GridKey cases[] = {
        {1, true, "0", '-', false, "-"},
        {1, true, "-", '-', false, "0"},       // the second minus empties the cell, which becomes 0
        {1, true, "120", '-', false, "-120"},
        {1, true, "-120", '-', false, "120"},
        {1, false, "120", '-', false, "120"},
        {1, true, "12", '7', true, "12"},
        {1, true, "12", '.', false, "12"},
        {1, true, "12", 'a', false, "12"},
        {1, true, "", '\b', true, "0"},
        {2, true, "1.5", '.', true, "1.5"},
        {2, true, "0.00", '-', false, "-"},
        {2, true, "", 'x', false, "0.00"},
        {3, true, "12", '-', false, "12"},
        {3, true, "", '\b', true, ""},
        {3, true, "1", '9', true, "1"},
    };
    for (const GridKey& c : cases) {
        wd::Grid grid;
        grid.setCols(1);
        grid.setItems(1);
        // The filter is given only the grid, so the cell under test must be the current one.
        grid.setCurrentCell(0, 0);
        grid.setCellText(0, 0, c.before);
        QChar key = c.key;
        wd::procGridKeyPress(&grid, key, c.kind, c.allowMinus);
        EXPECT_EQ(!key.isNull(), c.passes) << c.kind << " " << c.before.toStdString() << " " << char(c.key.unicode());
        EXPECT_EQ(grid.CellText(0, 0), c.after) << c.kind << " " << c.before.toStdString() << " " << char(c.key.unicode());
    }
}

TEST(GridKeyFilter, SignToggleWorksOnTheTextBeingTyped)
{
    wd::Grid grid;
    grid.setCols(1);
    grid.setItems(1);
    grid.setCurrentCell(0, 0);
    // While an editor is open the toggle has to act on its text rather than on the stored cell,
    // which was never filled here.
    ASSERT_TRUE(grid.StartEdit(QStringLiteral("35")));
    QChar key = '-';
    wd::procGridKeyPress(&grid, key, 1, true);
    EXPECT_EQ(grid.EditText(), QStringLiteral("-35"));
}

TEST(GridKeyFilter, DeleteOnAnEmptyCellPutsZero)
{
    wd::Grid grid;
    grid.setCols(1);
    grid.setItems(1);
    grid.setCurrentCell(0, 0);
    wd::procGridKeyDown(&grid, Qt::Key_Delete);
    EXPECT_EQ(grid.CellText(0, 0), QStringLiteral("0"));
    grid.setCellText(0, 0, QStringLiteral("5"));
    // The filter itself deletes nothing; a cell with content keeps it, and only an empty one gets
    // the zero.
    wd::procGridKeyDown(&grid, Qt::Key_Backspace);
    EXPECT_EQ(grid.CellText(0, 0), QStringLiteral("5"));
}
