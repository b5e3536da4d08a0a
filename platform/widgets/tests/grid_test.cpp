// The grid driven with keys and clicks under the offscreen platform.
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using wd::Grid;

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A window that records the keys that reach it past the grid.
class Window : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* e) override { keys.append(e->key()); }
};

struct Fixture {
    std::unique_ptr<Window> window = std::make_unique<Window>();
    Grid* grid = new Grid(window.get());
    QLineEdit* other = new QLineEdit(window.get());

    explicit Fixture(int rows = 4, int cols = 5)
    {
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(grid);
        layout->addWidget(other);
        grid->setCols(cols);
        grid->setItems(rows);
        grid->setFixedTops(1);
        grid->setFixedLefts(1);
        window->resize(600, 400);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        grid->setFocus();
        grid->SelectCell(0, 0);
    }

    // Keys go where the focus is: the grid, or its cell editor.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
        QTest::keyClick(target, Qt::Key(k), m);
    }
    // Characters as a keyboard (or an input method committing them one by
    // one) delivers them: a key event carrying the text.
    void type(const QString& text)
    {
        for (QChar c : text) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
            const int k = c.unicode() < 0x80 ? QChar(c).toUpper().unicode() : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(target, &press);
            target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
            QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(target, &release);
        }
    }
    QPair<int, int> current() const { return {grid->Row(), grid->Col()}; }
};

// The box of the list cell being edited (an earlier one is gone first).
QComboBox* openBox(Grid* g)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return g->findChild<QComboBox*>();
}

QPoint centre(Grid* g, int row, int col)
{
    return g->cellRect(row, col).center();
}

// A click on a cell as the user makes it: on the viewport for body cells,
// on the heading or corner for fixed ones.
void click(Grid* g, int row, int col, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    const QPoint p = centre(g, row, col);
    QWidget* target = g->childAt(p);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, m, target->mapFrom(g, p));
}

}  // namespace

TEST(Grid, FixedRowsAndColumnsAreAddressedWithNegativeNumbers)
{
    Fixture f(3, 4);
    Grid* g = f.grid;
    // Four header rows: the caption row -1 and three hidden rows above it
    // that carry per-column keys; two fixed columns: the row label -1 and
    // a hidden key column -2.
    g->setFixedTops(4);
    g->setFixedLefts(2);
    g->setRowHeight(-1, 20);
    for (int r = -4; r <= -2; ++r)
        g->setRowHeight(r, 0);
    g->setColWidth(-1, 70);
    g->setColWidth(-2, 0);
    for (int c = 0; c < 4; ++c) {
        g->setCellText(-1, c, QStringLiteral("項目%1").arg(c));
        g->setCellText(-2, c, QString::number(100 + c));
        g->setCellValue(-3, c, c * 2);
    }
    for (int r = 0; r < 3; ++r) {
        g->setCellText(r, -1, QStringLiteral("%1日").arg(r + 1));
        g->setCellText(r, -2, QString::number(20160401 + r));
    }
    g->setCellText(-1, -1, QStringLiteral("日付"));

    EXPECT_EQ(g->FixedTops(), 4);
    EXPECT_EQ(g->FixedLefts(), 2);
    EXPECT_EQ(g->CellText(-1, 2), QStringLiteral("項目2"));
    EXPECT_EQ(g->CellText(-2, 3), QStringLiteral("103"));
    EXPECT_EQ(g->CellValue(-2, 3), 103);
    EXPECT_EQ(g->CellValue(-3, 3), 6);
    EXPECT_EQ(g->CellText(1, -1), QStringLiteral("2日"));
    EXPECT_EQ(g->CellText(-1, -1), QStringLiteral("日付"));
    EXPECT_EQ(g->RowHeight(-1), 20);
    EXPECT_EQ(g->RowHeight(-2), 0);
    EXPECT_EQ(g->ColWidth(-1), 70);
    EXPECT_EQ(g->ColWidth(-2), 0);
    // Outside the grid nothing is kept.
    g->setCellText(-5, 0, QStringLiteral("x"));
    g->setCellText(0, -3, QStringLiteral("x"));
    g->setCellText(3, 0, QStringLiteral("x"));
    EXPECT_EQ(g->CellText(-5, 0), QString());
    EXPECT_EQ(g->CellText(0, -3), QString());

    // Only visible fixed rows take room: the caption row sits right above
    // the body, the row label right left of it.
    const QRect body = g->cellRect(0, 0);
    EXPECT_EQ(g->cellRect(-1, 0).bottom() + 1, body.top());
    EXPECT_EQ(g->cellRect(-1, 0).left(), body.left());
    EXPECT_EQ(g->cellRect(0, -1).right() + 1, body.left());
    EXPECT_EQ(g->cellRect(0, -1).top(), body.top());
    for (const auto& [row, col] : {std::pair{-1, 1}, {2, -1}, {-1, -1}, {1, 2}}) {
        int r = 99, c = 99;
        ASSERT_TRUE(g->cellAt(centre(g, row, col), r, c)) << row << "," << col;
        EXPECT_EQ(r, row);
        EXPECT_EQ(c, col);
    }

    // Row labels and keys move with their rows.
    g->RemoveItem(0);
    EXPECT_EQ(g->Items(), 2);
    EXPECT_EQ(g->CellText(0, -2), QStringLiteral("20160402"));
    g->InsertItem(0);
    EXPECT_EQ(g->CellText(0, -2), QString());
    EXPECT_EQ(g->CellText(1, -2), QStringLiteral("20160402"));
    EXPECT_EQ(g->AddItem(), 3);
    EXPECT_EQ(g->CellText(2, -1), QStringLiteral("3日"));
    // More header rows come above the existing ones.
    g->setFixedTops(5);
    EXPECT_EQ(g->CellText(-1, 2), QStringLiteral("項目2"));
    EXPECT_EQ(g->CellText(-5, 2), QString());
    g->RemoveItems(0, g->Items());
    EXPECT_EQ(g->Items(), 0);
    EXPECT_EQ(g->CellText(-1, 2), QStringLiteral("項目2"));
}

// A heading written to a grid made without fixed rows shows: the row is
// added for it.
TEST(Grid, AHeadingAddsItsFixedRow)
{
    Fixture f(2, 3);
    Grid* g = f.grid;
    g->setFixedTops(0);
    g->setCellText(-1, 1, QStringLiteral("支給額"));
    EXPECT_EQ(g->FixedTops(), 1);
    EXPECT_EQ(g->CellText(-1, 1), QStringLiteral("支給額"));
    EXPECT_GT(g->RowHeight(-1), 0);
    g->setCellText(-1, 0, QStringLiteral("交通機関名"));
    EXPECT_EQ(g->FixedTops(), 1);
    EXPECT_EQ(g->CellText(-1, 1), QStringLiteral("支給額"));
}

TEST(Grid, DropDownCellsHoldTheIndexOfTheChosenEntry)
{
    struct Case {
        QString list;
        QStringList texts, values;
    } cases[] = {
        {"0|金銭,1|現物", {"金銭", "現物"}, {"0", "1"}},
        {"勤務,所休,法休", {"勤務", "所休", "法休"}, {"勤務", "所休", "法休"}},
        {",有休,前有休,", {"", "有休", "前有休"}, {"", "有休", "前有休"}},
        {"7|みずほ：本店|普通預金|1234567", {"みずほ：本店  普通預金  1234567"}, {"7"}},
        {"", {}, {}},
    };
    Fixture f;
    Grid* g = f.grid;
    g->setColStyle(1, Grid::List);
    for (const Case& c : cases) {
        g->setColList(1, c.list);
        ASSERT_EQ(g->ColListCount(1), c.texts.size()) << c.list.toStdString();
        for (int i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(g->ColListText(1, i), c.texts[i]);
            EXPECT_EQ(g->ColListValue(1, i), c.values[i]);
        }
    }

    g->setColList(1, QStringLiteral("0|1ヶ月,1|3ヶ月,2|6ヶ月,3|１日"));
    QSignalSpy changes(g, &Grid::ChangeText);
    g->setCellIndex(0, 1, 2);
    EXPECT_EQ(g->CellIndex(0, 1), 2);
    EXPECT_EQ(g->CellText(0, 1), QStringLiteral("6ヶ月"));
    EXPECT_EQ(g->CellListValue(0, 1), QStringLiteral("2"));
    EXPECT_EQ(g->CellValue(0, 1), 2);
    g->setCellText(0, 1, QStringLiteral("3ヶ月"));  // by its text
    EXPECT_EQ(g->CellIndex(0, 1), 1);
    g->setCellText(0, 1, QStringLiteral("3"));  // by its value
    EXPECT_EQ(g->CellIndex(0, 1), 3);
    g->setCellText(0, 1, QStringLiteral("3"));  // no change, no event
    g->setCellValue(1, 1, 0);
    EXPECT_EQ(g->CellText(1, 1), QStringLiteral("1ヶ月"));
    g->setCellText(0, 1, QStringLiteral("毎週"));
    EXPECT_EQ(g->CellIndex(0, 1), -1);
    EXPECT_EQ(g->CellText(0, 1), QString());
    g->setCellIndex(0, 1, 9);
    EXPECT_EQ(g->CellIndex(0, 1), -1);
    EXPECT_EQ(changes.count(), 5);

    // Chosen from its list with the keyboard.
    g->SelectCell(2, 1);
    f.key(Qt::Key_F2);
    auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(3);
    f.key(Qt::Key_Return);
    EXPECT_FALSE(g->isEditing());
    EXPECT_EQ(g->CellIndex(2, 1), 3);
    EXPECT_EQ(g->CellText(2, 1), QStringLiteral("１日"));
}

// A list cell from the keyboard alone, as a drop-down box is used: Alt+Down
// or F4 opens its list, and a key typed on the cell, in its box or in the
// open list picks the entry whose text or value begins with it.
TEST(Grid, ListCellsOpenFromTheKeyboardAndTypingPicksAnEntry)
{
    const int interval = QApplication::keyboardInputInterval();
    struct Restore {
        int interval;
        ~Restore() { QApplication::setKeyboardInputInterval(interval); }
    } restore{interval};
    const QString eras = QStringLiteral("M|明治,T|大正,S|昭和,H|平成,R|令和");
    struct Case {
        QString list;
        int from;
        QString typed;
        bool together;  // typed at once, as one search
        int expected;
    } cases[] = {
        {eras, -1, "S", false, 2},                            // an era's letter, its value
        {eras, 2, "h", false, 3},                             // either case
        {eras, 4, "x", false, 4},                             // nothing begins so: kept
        {"普通預金,当座預金", 0, "当", false, 1},             // by its text
        {"電信扱い,文書扱い,電話", -1, "電電", false, 2},     // a key again walks on
        {"電信扱い,文書扱い,電話", 2, "電", false, 0},        // round to the first
        {"東京,東北,大阪", -1, "東北", true, 1},              // a word typed quickly
        {"東京,東北,大阪", -1, "東北", false, 0},             // slowly: each key alone
        {"0|1ヶ月,1|3ヶ月,3|１日", -1, "3", false, 1},        // the text shown before the value
    };
    Fixture f;
    Grid* g = f.grid;
    g->setColStyle(1, Grid::List);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list.toStdString() + " " + c.typed.toStdString());
        QApplication::setKeyboardInputInterval(c.together ? 60000 : 0);
        g->setColList(1, c.list);
        g->setCellIndex(0, 1, c.from);
        g->SelectCell(0, 1);
        f.type(c.typed);
        EXPECT_FALSE(g->isEditing());
        EXPECT_EQ(g->CellIndex(0, 1), c.expected);
    }
    // Committed by the input method: as typed, full-width letters as their
    // half-width ones; a composition alone picks nothing yet.
    const struct {
        QString list, commit;
        int expected;
    } committed[] = {
        {eras, "ｈ", 3},
        {"普通預金,当座預金", "当座", 1},
        {"普通預金,当座預金", "", 0},
    };
    QApplication::setKeyboardInputInterval(60000);
    for (const auto& c : committed) {
        SCOPED_TRACE(c.commit.toStdString());
        g->setColList(1, c.list);
        g->setCellIndex(0, 1, 0);
        g->SelectCell(0, 1);
        QInputMethodEvent compose(QStringLiteral("とう"), {});
        QCoreApplication::sendEvent(g, &compose);
        QInputMethodEvent commit;
        commit.setCommitString(c.commit);
        QCoreApplication::sendEvent(g, &commit);
        EXPECT_FALSE(g->isEditing());
        EXPECT_EQ(g->CellIndex(0, 1), c.expected);
    }
    QApplication::setKeyboardInputInterval(0);
    g->setColList(1, eras);

    // Alt+Down and F4 open the list; typed there, the letter picks in the
    // list, Return takes it, and Return again moves on.
    for (const int open : {int(Qt::Key_Down), int(Qt::Key_F4)}) {
        SCOPED_TRACE(open);
        g->setCellIndex(1, 1, 0);
        g->SelectCell(1, 1);
        f.key(open, open == Qt::Key_Down ? Qt::AltModifier : Qt::NoModifier);
        auto* box = openBox(g);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(g->isEditing());
        EXPECT_TRUE(box->view()->isVisible());
        EXPECT_EQ(f.current(), qMakePair(1, 1));
        QTest::keyClick(box->view(), Qt::Key_H, Qt::NoModifier);
        EXPECT_EQ(box->view()->currentIndex().row(), 3);
        QTest::keyClick(box->view(), Qt::Key_Return);
        EXPECT_FALSE(box->view()->isVisible());
        EXPECT_EQ(g->CellIndex(1, 1), 0);  // chosen, not yet taken
        f.type(QStringLiteral("r"));         // in the closed box
        EXPECT_EQ(box->currentIndex(), 4);
        f.key(Qt::Key_Return);
        EXPECT_FALSE(g->isEditing());
        EXPECT_EQ(g->CellIndex(1, 1), 4);
        EXPECT_EQ(f.current(), qMakePair(1, 2));
    }
    // Esc closes the open list and then drops what was chosen in it.
    g->SelectCell(2, 1);
    f.key(Qt::Key_F4);
    auto* box = openBox(g);
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box->view(), Qt::Key_T, Qt::NoModifier);
    QTest::keyClick(box->view(), Qt::Key_Return);
    f.key(Qt::Key_Escape);
    EXPECT_FALSE(g->isEditing());
    EXPECT_EQ(g->CellIndex(2, 1), -1);
    // A disabled list cell, and Alt+Down on a text cell, open nothing.
    g->setCellEnabled(3, 1, false);
    g->SelectCell(3, 1);
    f.key(Qt::Key_F4);
    f.type(QStringLiteral("S"));
    EXPECT_FALSE(g->isEditing());
    EXPECT_EQ(g->CellIndex(3, 1), -1);
    g->SelectCell(0, 2);
    f.key(Qt::Key_F4);
    EXPECT_FALSE(g->isEditing());
}

// Cells that move on when typing fills them, typed by one who lets the grid
// move on and by one who ends every cell with Tab or Enter: both land each
// figure in its cell, and the name typed through the input method after.
TEST(Grid, ATabOrEnterAfterACellFilledItEndsThatCell)
{
    struct Case {
        const char* what;
        QList<QString> keys;  // "\t" Tab, "\r" Enter, "~" let the grid act, "@" commit "冬季賞与"
        QStringList cells;     // month, day, name
        int endCol;
    } cases[] = {
        {"tab after each", {"12", "~", "\t", "10", "~", "\t", "@"}, {"12", "10", "冬季賞与"}, 2},
        {"enter after each", {"12", "~", "\r", "10", "~", "\r", "@"}, {"12", "10", "冬季賞与"}, 2},
        {"moved on alone", {"12", "~", "10", "~", "@"}, {"12", "10", "冬季賞与"}, 2},
        // The grid had not acted yet: Tab ends the filled cell, the next
        // cell takes the next figure whole.
        {"tab before the grid acts", {"12", "\t", "1", "~", "0", "~", "\t", "@"}, {"12", "10", "冬季賞与"}, 2},
        // Cells not filled: Tab and Enter move as always.
        {"short figures", {"1", "\t", "5", "\r", "@"}, {"1", "5", "冬季賞与"}, 2},
        // Anything typed after the move: the next Tab moves.
        {"typed into the next cell", {"12", "~", "3", "\t"}, {"12", "3", ""}, 2},
        // Shift+Tab after a move goes back as always.
        {"back", {"12", "~", "\x19"}, {"12", "", ""}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(2, 3);
        Grid* g = f.grid;
        g->setAutoAdvance(true);
        g->setColMaxLength(0, 2);
        g->setColMaxLength(1, 2);
        g->setColMaxBytes(2, 10);
        g->SelectCell(0, 0);
        for (const QString& k : c.keys) {
            if (k == u"\t")
                f.key(Qt::Key_Tab);
            else if (k == u"\x19")
                f.key(Qt::Key_Backtab, Qt::ShiftModifier);
            else if (k == u"\r")
                f.key(Qt::Key_Return);
            else if (k == u"~")
                QCoreApplication::processEvents();
            else if (k == u"@") {
                QInputMethodEvent commit;
                commit.setCommitString(QStringLiteral("冬季賞与"));
                QCoreApplication::sendEvent(QApplication::focusWidget(), &commit);
            } else
                f.type(k);
        }
        QCoreApplication::processEvents();
        if (g->isEditing())
            g->EndEdit(true);
        EXPECT_EQ((QStringList{g->CellText(0, 0), g->CellText(0, 1), g->CellText(0, 2)}), c.cells);
        EXPECT_EQ(f.current(), qMakePair(0, c.endCol));
    }
}

TEST(Grid, TypingStopsAtTheColumnsByteLimit)
{
    // Full-width characters take two CP932 bytes, ASCII and half-width
    // katakana one; a character that would pass the limit is not taken.
    struct Case {
        int bytes, characters;
        QString typed, kept;
    } cases[] = {
        {10, 0, "あいうえおか", "あいうえお"},
        {6, 0, "abcあいう", "abcあ"},
        {4, 0, "ｶﾀｶﾅﾃﾞｽ", "ｶﾀｶﾅ"},
        {20, 0, "山田太郎", "山田太郎"},
        {0, 7, "123456789", "1234567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Fixture f;
        f.grid->setColMaxBytes(0, c.bytes);
        f.grid->setColMaxLength(0, c.characters);
        f.type(c.typed);
        EXPECT_TRUE(f.grid->isEditing());
        EXPECT_EQ(f.grid->EditText(), c.kept);
        f.key(Qt::Key_Return);
        EXPECT_EQ(f.grid->CellText(0, 0), c.kept);
    }

    // With auto-advance a full cell moves on by itself.
    Fixture f;
    f.grid->setColMaxBytes(0, 4);
    f.grid->setAutoAdvance(true);
    f.type(QStringLiteral("給与"));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.grid->CellText(0, 0), QStringLiteral("給与"));
    EXPECT_EQ(f.current(), qMakePair(0, 1));
}

// Text put into a cell of a stored field at once (a paste, the input
// method's run) goes in whole or not at all: never cut to the limit, and
// never with a tab, a line break or a character CP932 cannot carry.
TEST(Grid, TextPutInAtOnceIsTakenWholeOrNotAtAll)
{
    const struct {
        QString put;
        bool taken;
    } cases[] = {
        {QStringLiteral("山田花子"), true},
        {QString(15, QChar(0x5c71)), false},
        {QStringLiteral("山田\n花子"), false},
        {QStringLiteral("山田\t花子"), false},
        {QStringLiteral("山田\U0001F600"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.put.toStdString());
        Fixture f;
        f.grid->setColMaxBytes(0, 20);
        f.grid->setCellText(0, 0, QStringLiteral("元"));
        f.key(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QInputMethodEvent commit;
        commit.setCommitString(c.put);
        QApplication::sendEvent(editor, &commit);
        f.key(Qt::Key_Return);
        EXPECT_EQ(f.grid->CellText(0, 0), c.taken ? c.put : QStringLiteral("元"));
    }
}

// A ruled cell takes what is typed, pasted or committed as it comes and
// hands the whole text to its reader when the edit ends: a refused text
// leaves the cell as it was and the focus on it, an accepted one is kept in
// the reader's form. An uncommitted composition types nothing.
TEST(Grid, ARuledCellIsReadWholeWhenItsEditEnds)
{
    const struct {
        const char* how;
        QString put;
        QString kept;  // the cell after Enter
        bool moved;
    } cases[] = {
        {"typed", QStringLiteral("1e1"), QStringLiteral("500"), false},
        {"typed", QStringLiteral("1234567"), QStringLiteral("1234567"), true},
        {"pasted", QStringLiteral("1234567"), QStringLiteral("1234567"), true},
        {"pasted", QStringLiteral("15万"), QStringLiteral("500"), false},
        {"committed", QStringLiteral("１２"), QStringLiteral("12"), true},
        {"composed", QStringLiteral("じゅう"), QStringLiteral("500"), true},
        // In an edit already open, over its selected text.
        {"composed in the editor", QStringLiteral("じゅう"), QStringLiteral("500"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " " + c.put.toStdString());
        Fixture f;
        Grid* g = f.grid;
        g->setColMaxLength(0, 6);
        g->setCellText(0, 0, QStringLiteral("500"));
        QStringList read;
        g->setCellReader([](int, int col) { return col == 0; },
                         [&read](int, int, QString& text) {
                             read << text;
                             bool ok = false;
                             text = QString::number(text.replace(QChar(0xff11), u'1').replace(QChar(0xff12), u'2').toInt(&ok));
                             return ok;
                         });
        EXPECT_TRUE(g->CellIsRuled(0, 0));
        EXPECT_FALSE(g->CellIsRuled(0, 1));
        if (QLatin1String(c.how) == QLatin1String("typed")) {
            f.type(c.put);
        } else if (QLatin1String(c.how) == QLatin1String("pasted")) {
            f.key(Qt::Key_F2);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            QApplication::clipboard()->setText(c.put);
            f.key(Qt::Key_V, Qt::ControlModifier);
        } else if (QLatin1String(c.how) == QLatin1String("composed in the editor")) {
            f.key(Qt::Key_F2);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            QInputMethodEvent e(c.put, {});
            QApplication::sendEvent(editor, &e);
        } else {
            const bool committed = QLatin1String(c.how) == QLatin1String("committed");
            QInputMethodEvent e(committed ? QString() : c.put, {});
            if (committed)
                e.setCommitString(c.put);
            QApplication::sendEvent(g, &e);
            ASSERT_TRUE(g->isEditing());
        }
        f.key(Qt::Key_Return);
        EXPECT_FALSE(g->isEditing());
        EXPECT_EQ(g->CellText(0, 0), c.kept);
        EXPECT_EQ(f.current(), c.moved ? qMakePair(0, 1) : qMakePair(0, 0));
        if (!QLatin1String(c.how).startsWith(QLatin1String("composed")))
            EXPECT_EQ(read, QStringList{c.put});
        else
            EXPECT_TRUE(read.isEmpty());
    }
}

TEST(Grid, EnterMovesOnArrowsMoveAndHiddenCellsAreSkipped)
{
    Fixture f(3, 4);
    Grid* g = f.grid;
    g->setColWidth(2, 0);  // a hidden key column
    g->setRowHeight(1, 0);
    g->setExitCol(1);

    // Along the row, then to the exit column of the next shown row.
    const QPair<int, int> right[] = {{0, 1}, {0, 3}, {2, 1}, {2, 3}, {2, 3}};
    for (const auto& cell : right) {
        f.key(Qt::Key_Return);
        EXPECT_EQ(f.current(), cell);
    }
    // Down the column, then the next column from the top.
    g->setEnterDirection(Grid::Down);
    g->SelectCell(0, 0);
    const QPair<int, int> down[] = {{2, 0}, {0, 1}, {2, 1}, {0, 3}};
    for (const auto& cell : down) {
        f.key(Qt::Key_Return);
        EXPECT_EQ(f.current(), cell);
    }
    // A one-time exit cell set by the window wins over the direction.
    g->setExitCell(2, 0);
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.current(), qMakePair(2, 0));
    EXPECT_EQ(g->ExitMode(), 0);
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.current(), qMakePair(0, 1));

    g->SelectCell(0, 0);
    f.key(Qt::Key_Right);
    EXPECT_EQ(f.current(), qMakePair(0, 1));
    f.key(Qt::Key_Right);
    EXPECT_EQ(f.current(), qMakePair(0, 3));
    f.key(Qt::Key_Down);
    EXPECT_EQ(f.current(), qMakePair(2, 3));
    f.key(Qt::Key_Up);
    EXPECT_EQ(f.current(), qMakePair(0, 3));
    // Enter while editing keeps the text and moves on.
    g->setEnterDirection(Grid::Right);
    g->SelectCell(0, 0);
    f.type(QStringLiteral("9"));
    f.key(Qt::Key_Return);
    EXPECT_EQ(g->CellText(0, 0), QStringLiteral("9"));
    EXPECT_EQ(f.current(), qMakePair(0, 1));
    EXPECT_FALSE(g->isEditing());
}

TEST(Grid, TypingReplacesF2KeepsAndEscCancels)
{
    Fixture f;
    Grid* g = f.grid;
    g->setCellText(0, 0, QStringLiteral("旧"));

    f.type(QStringLiteral("ab"));
    EXPECT_EQ(g->EditText(), QStringLiteral("ab"));
    f.key(Qt::Key_Escape);
    EXPECT_FALSE(g->isEditing());
    EXPECT_EQ(g->CellText(0, 0), QStringLiteral("旧"));
    // The edit took the Esc; the window did not see it.
    EXPECT_FALSE(f.window->keys.contains(Qt::Key_Escape));

    f.key(Qt::Key_F2);
    f.type(QStringLiteral("新"));
    f.key(Qt::Key_Return);
    EXPECT_EQ(g->CellText(0, 0), QStringLiteral("旧新"));

    // Keys the grid has no use for go on to the window.
    f.key(Qt::Key_Escape);
    f.key(Qt::Key_F5);
    EXPECT_EQ(f.window->keys, (QList<int>{Qt::Key_Escape, Qt::Key_F5}));

    // Label columns, disabled cells and a read-only grid take no typing.
    g->setColStyle(1, Grid::Label);
    g->setCellEnabled(0, 2, false);
    for (const int col : {1, 2}) {
        g->SelectCell(0, col);
        f.type(QStringLiteral("x"));
        EXPECT_FALSE(g->isEditing()) << col;
    }
    g->setReadOnly(true);
    g->SelectCell(0, 3);
    f.key(Qt::Key_F2);
    EXPECT_FALSE(g->isEditing());
}

TEST(Grid, KeySignalsReachTheWindowsHandlersFirst)
{
    Fixture f;
    Grid* g = f.grid;
    QList<int> downs, ups;
    // Digits only in column 0, as the amount columns of the screens do it;
    // '.' typed becomes ','; Enter is dropped in column 2.
    QObject::connect(g, &Grid::KeyPress, g, [&](QChar& key) {
        if (g->Col() != 0)
            return;
        if (key == u'.')
            key = u',';
        else if (!key.isDigit() && key != u',' && key != QChar(13) && key != QChar(8))
            key = QChar();
    });
    QObject::connect(g, &Grid::KeyDown, g, [&](int& key, Qt::KeyboardModifiers) {
        downs.append(key);
        if (key == Qt::Key_Return && g->Col() == 2)
            key = 0;
    });
    QObject::connect(g, &Grid::KeyUp, g, [&](int& key, Qt::KeyboardModifiers) { ups.append(key); });

    f.type(QStringLiteral("1a2.5"));
    EXPECT_EQ(g->EditText(), QStringLiteral("12,5"));
    f.key(Qt::Key_Return);
    EXPECT_EQ(g->CellText(0, 0), QStringLiteral("12,5"));
    EXPECT_TRUE(downs.contains(Qt::Key_A));
    EXPECT_TRUE(ups.contains(Qt::Key_A));
    EXPECT_EQ(f.current(), qMakePair(0, 1));

    f.key(Qt::Key_Return);
    EXPECT_EQ(f.current(), qMakePair(0, 2));
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.current(), qMakePair(0, 2));
    // A swallowed key does not start an edit either.
    g->SelectCell(1, 0);
    f.type(QStringLiteral("x"));
    EXPECT_FALSE(g->isEditing());
}

TEST(Grid, CheckBoxesToggleByClickAndSpaceWhenEnabled)
{
    Fixture f;
    Grid* g = f.grid;
    g->setColStyle(3, Grid::CheckBox);
    QSignalSpy clicks(g, &Grid::CellClick);
    click(g, 1, 3);
    EXPECT_TRUE(g->CellChecked(1, 3));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 1);
    EXPECT_EQ(clicks.at(0).at(1).toInt(), 3);
    f.key(Qt::Key_Space);
    EXPECT_FALSE(g->CellChecked(1, 3));
    g->setCellEnabled(2, 3, false);
    click(g, 2, 3);
    EXPECT_FALSE(g->CellChecked(2, 3));
    g->setRowEnabled(0, false);
    g->SelectCell(0, 3);
    f.key(Qt::Key_Space);
    EXPECT_FALSE(g->CellChecked(0, 3));
}

TEST(Grid, RowsAreSelectedInTheRowSelectorColumn)
{
    Fixture f(5, 3);
    Grid* g = f.grid;
    QSignalSpy downs(g, &Grid::MouseDown);
    click(g, 1, -1);
    EXPECT_EQ(g->SelectedRows(), (QList<int>{1}));
    ASSERT_GE(downs.count(), 1);
    EXPECT_EQ(downs.last().at(2).toInt(), 1);
    EXPECT_EQ(downs.last().at(3).toInt(), -1);
    click(g, 3, -1, Qt::ShiftModifier);
    EXPECT_EQ(g->SelectedRows(), (QList<int>{1, 2, 3}));
    click(g, 2, -1, Qt::ControlModifier);
    EXPECT_EQ(g->SelectedRows(), (QList<int>{1, 3}));

    // Removing rows keeps the selection on the rows that stay.
    g->RemoveItem(0);
    EXPECT_EQ(g->SelectedRows(), (QList<int>{0, 2}));
    // A click in the body drops the selection.
    click(g, 1, 1);
    EXPECT_TRUE(g->SelectedRows().isEmpty());
    g->setAllowSelRow(false);
    click(g, 1, -1);
    EXPECT_TRUE(g->SelectedRows().isEmpty());
}

TEST(Grid, TextReachesTheCellAtEveryKeystrokeWhenAsked)
{
    Fixture f;
    Grid* g = f.grid;
    g->setChangeCellTextAt(Grid::Always);
    g->setCellText(0, 0, QStringLiteral("08:30"));
    QStringList seen;
    QObject::connect(g, &Grid::ChangeText, g, [&](int row, int col) { seen.append(g->CellText(row, col)); });
    f.type(QStringLiteral("930"));
    EXPECT_EQ(seen, (QStringList{"9", "93", "930"}));
    // Esc puts the text back as it was before the edit.
    f.key(Qt::Key_Escape);
    EXPECT_EQ(g->CellText(0, 0), QStringLiteral("08:30"));

    // At the end of the edit only, by default.
    g->setChangeCellTextAt(Grid::OnEditEnd);
    seen.clear();
    f.type(QStringLiteral("17"));
    EXPECT_TRUE(seen.isEmpty());
    f.key(Qt::Key_Return);
    EXPECT_EQ(seen, QStringList{"17"});
}

TEST(Grid, NumberFormatKeepsTextsGroupedAndEditsThemPlain)
{
    Fixture f;
    Grid* g = f.grid;
    g->setColFormat(0, QStringLiteral("#,##0"));
    g->setColAlignment(0, Qt::AlignRight);
    g->setColFormat(1, QStringLiteral("#,##0.00"));
    f.type(QStringLiteral("1234567"));
    f.key(Qt::Key_Return);
    EXPECT_EQ(g->CellText(0, 0), QStringLiteral("1,234,567"));
    EXPECT_EQ(g->CellValue(0, 0), 1234567);
    g->SelectCell(0, 0);
    f.key(Qt::Key_F2);
    EXPECT_EQ(g->EditText(), QStringLiteral("1234567"));
    f.key(Qt::Key_Escape);
    g->setCellText(0, 1, QStringLiteral("1234.5"));
    EXPECT_EQ(g->CellText(0, 1), QStringLiteral("1,234.50"));
    g->setCellText(0, 1, QStringLiteral("未定"));  // not a number: as typed
    EXPECT_EQ(g->CellText(0, 1), QStringLiteral("未定"));
    // Typed text the format would round or expand stays as typed, for the
    // window to read whole; a number it shows as it is is grouped.
    for (const char* typed : {"12.5", "1e5", "+7"}) {
        g->SelectCell(2, 0);
        f.type(QString::fromLatin1(typed));
        f.key(Qt::Key_Return);
        EXPECT_EQ(g->CellText(2, 0), QString::fromLatin1(typed));
    }
    g->SelectCell(2, 1);
    f.type(QStringLiteral("1234.5"));
    f.key(Qt::Key_Return);
    EXPECT_EQ(g->CellText(2, 1), QStringLiteral("1,234.50"));
    // A value kept beside the text wins over the text.
    g->setCellText(1, 1, QStringLiteral("08:30"));
    EXPECT_EQ(g->CellValue(1, 1), 0);
    g->setCellValue(1, 1, 8.30);
    EXPECT_DOUBLE_EQ(g->CellValue(1, 1), 8.30);
}

TEST(Grid, FocusAndCellEventsFollowTheCursor)
{
    Fixture f;
    Grid* g = f.grid;
    QList<QPair<int, int>> got, lost;
    QObject::connect(g, &Grid::CellGotFocus, g, [&](int r, int c) { got.append({r, c}); });
    QObject::connect(g, &Grid::CellLostFocus, g, [&](int r, int c) { lost.append({r, c}); });
    QSignalSpy enter(g, &Grid::Enter);
    QSignalSpy exit(g, &Grid::Exit);

    f.key(Qt::Key_Return);
    EXPECT_EQ(lost, (QList<QPair<int, int>>{{0, 0}}));
    EXPECT_EQ(got, (QList<QPair<int, int>>{{0, 1}}));

    // The cell editor counts as the grid: no exit while editing.
    f.type(QStringLiteral("x"));
    ASSERT_TRUE(g->isEditing());
    EXPECT_EQ(exit.count(), 0);
    f.other->setFocus();
    EXPECT_EQ(exit.count(), 1);
    EXPECT_FALSE(g->isEditing());
    EXPECT_EQ(g->CellText(0, 1), QStringLiteral("x"));
    g->setFocus();
    EXPECT_EQ(enter.count(), 1);
}

// The focus leaving a cell being edited for another control of the window:
// the text is in the cell, the edit over and Exit told by the time any
// handler of the move runs, such as a window's save as its panel is left,
// connected before the grid was made; Exit's own handlers find the text in
// the cell too.
TEST(Grid, LeavingAnEditForAnotherControlEndsItBeforeTheMoveIsTold)
{
    Grid* grid = nullptr;
    QLineEdit* other = nullptr;
    int exits = 0;
    struct Seen {
        QString text;
        bool editing = true;
        int exits = -1;
    } atMove, atExit;
    const QMetaObject::Connection watch = QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
        if (grid && now == other)
            atMove = {grid->CellText(0, 1), grid->isEditing(), exits};
    });
    Fixture f;
    grid = f.grid;
    other = f.other;
    QObject::connect(grid, &Grid::Exit, grid, [&] {
        ++exits;
        atExit = {grid->CellText(0, 1), grid->isEditing(), exits};
    });
    grid->SelectCell(0, 1);
    f.type(QStringLiteral("12"));
    ASSERT_TRUE(grid->isEditing());
    other->setFocus(Qt::MouseFocusReason);
    QObject::disconnect(watch);
    EXPECT_EQ(atMove.text, QStringLiteral("12"));
    EXPECT_FALSE(atMove.editing);
    EXPECT_EQ(atMove.exits, 1);
    EXPECT_EQ(atExit.text, QStringLiteral("12"));
    EXPECT_FALSE(atExit.editing);
    EXPECT_EQ(exits, 1) << "the move told afterwards adds no second Exit";
}

TEST(Grid, ColoursAndSizes)
{
    Fixture f(4, 3);
    Grid* g = f.grid;
    g->setBackColor(Qt::white);
    g->setOddRowBackColor(QColor(0xEE, 0xEE, 0xFF));
    g->setCellBackColor(2, 1, Qt::green);
    EXPECT_EQ(g->CellBackColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(g->CellBackColor(1, 0), QColor(0xEE, 0xEE, 0xFF));
    EXPECT_EQ(g->CellBackColor(2, 1), QColor(Qt::green));
    g->setCellBackColor(2, 1, QColor());
    EXPECT_EQ(g->CellBackColor(2, 1), QColor(Qt::white));

    g->setDefHeight(22);
    EXPECT_EQ(g->RowHeight(3), 22);
    g->setDefWidth(90);
    g->setCols(5);
    EXPECT_EQ(g->ColWidth(4), 90);
    g->setColWidth(1, 0);
    EXPECT_EQ(g->ColWidth(1), 0);
    g->setColWidth(1, 40);
    EXPECT_EQ(g->ColWidth(1), 40);
    g->setRowHeight(2, 0);
    EXPECT_EQ(g->RowHeight(2), 0);
    g->setCellText(2, 0, QStringLiteral("隠れた行"));
    EXPECT_EQ(g->CellText(2, 0), QStringLiteral("隠れた行"));
}
