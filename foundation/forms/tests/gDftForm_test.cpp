// The base work window and the base dialog: keys reach the window's
// handlers, the function keys do their work, hints go to the message panel;
// the window's history rows, its remembered and rescaled size, and its
// grids' columns.
#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uHistory.h"
#include "foundation/forms/FormSize.h"
#include "foundation/forms/gDftForm.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/forms/WidgetPresenter.h"
#include "platform/core/paths.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/kanaedit.h"
#include "schema/CompanySchema.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace wd;
using namespace wd::db;

// Stays outside the unnamed namespace: the test library finds PrintTo by the argument's own
// namespace, and QString lives in the global one.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A work window with three fields that counts the calls of its print and restore handlers and
// lists the keys it is shown, so the tests can tell what the base window passed on.
class TestForm : public TfmDefaultForm {
public:
    explicit TestForm(QWidget* parent = nullptr) : TfmDefaultForm(parent)
    {
        // The base window builds the hints of its function buttons from this caption, as in
        // "社員情報を終了します。".
        setWindowTitle(QStringLiteral("社員情報"));
        EditPanel = new QWidget(this);
        EditPanel->setGeometry(10, 40, 300, 200);
        for (int i = 0; i < 3; ++i) {
            edits[i] = new TKeyEdit(EditPanel);
            edits[i]->setGeometry(10, 10 + 30 * i, 100, 22);
        }
        // Only the middle field has a hint, so moving onto it fills the message panel and moving
        // on empties it.
        edits[1]->setToolTip(QStringLiteral("社員名を入力します。"));
        HelpTopic = QStringLiteral("html\\topic7-1-12.htm");
    }
    void btnF3Click() override { ++prints; }
    void RestoreData() override { ++restores; }
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override
    {
        // Noted before the key may be set to 0 below, so the list holds what really arrived.
        keysDown.append(key);
        // key is a reference: 0 tells the caller that the key is used up, and the control's own
        // handler no longer sees F12.
        if (key == Qt::Key_F12)
            key = 0;
        TfmDefaultForm::FormKeyDown(key, shift);
    }

    TKeyEdit* edits[3];
    int prints = 0;
    int restores = 0;
    QList<int> keysDown;
};

// Every window remembers its size in the product folder: each test has its
// own drive, and leaves the program-wide switches as it found them.
class WorkWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drive.isValid());
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        ASSERT_TRUE(QDir().mkpath(drive.path() + QStringLiteral("/Holdra/Kelton")));
        // Creating a window reads these switches, so they are set before a test makes its first
        // one: style 0, and grid columns that do not follow the window.
        WinStyleKbn = 0;
        WinStyleNarrow = false;
        SysDef.GResizeFG = 0;
    }
    void TearDown() override
    {
        // The product folder is found through the drive, so its database is closed while the
        // temporary drive still exists.
        closeFolder(paths::productFolder());
        WinStyleKbn = 0;
        WinStyleNarrow = false;
        SysDef.GResizeFG = 0;
        // Creating a window may switch this on for the whole program; it must not reach the next
        // test.
        ResizeEnabled = false;
    }

    // The rows of mRsizeini.DB: "name left,top widthxheight", joined by "|".
    QString sizeRows() const
    {
        // Without the table the result is a null string, which tells "never saved" from a wrong
        // row. A row reads like "fmBumon 0,0 780x497".
        QStringList out;
        Database db(paths::productFolder());
        if (!db.tableExists(QStringLiteral("mRsizeini.DB")))
            return QString();
        Table t(db, QStringLiteral("mRsizeini.DB"));
        for (t.first(); !t.eof(); t.next())
            out.append(QStringLiteral("%1 %2,%3 %4x%5")
                           .arg(t.field(QStringLiteral("FMNAME")).asString())
                           .arg(t.field(QStringLiteral("Left")).asInteger())
                           .arg(t.field(QStringLiteral("Top")).asInteger())
                           .arg(t.field(QStringLiteral("Width")).asInteger())
                           .arg(t.field(QStringLiteral("Height")).asInteger()));
        return out.join(QLatin1Char('|'));
    }

    QTemporaryDir drive;
};

// A TestForm that is shown, active and has the focus in its first field. The pointer is a QPointer
// because some tests make the window delete itself; the destructor then deletes null, which does
// nothing.
struct Shown {
    Shown() : form(funcFormCreate<TestForm>())
    {
        form->show();
        form->activateWindow();
        // An EXPECT, since the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        form->edits[0]->setFocus();
    }
    ~Shown() { delete form.data(); }
    QPointer<TestForm> form;
};

// Closes a window and delivers its deferred deletion at once. Plain event processing in a test
// does not run deferred deletions, so without the second step a QPointer to the window would stay
// set. A window that refuses to close stays alive.
void closeAndFree(QWidget* w)
{
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(WorkWindow, EnterAndArrowsMoveWithinTheWindow)
{
    Shown s;
    QTest::keyClick(s.form->edits[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.form->edits[1]);
    // Down is not among the edit's styles.
    QTest::keyClick(s.form->edits[1], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), s.form->edits[1]);
    QTest::keyClick(s.form->edits[1], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), s.form->edits[0]);
    // The window saw every key first.
    EXPECT_EQ(s.form->keysDown, (QList<int>{Qt::Key_Return, Qt::Key_Down, Qt::Key_Up}));

    // A kana edit goes on with Enter like the own controls.
    auto* kana = new KanaEdit(s.form->EditPanel);
    // The window is already on screen, so a child added now stays hidden until it is shown itself,
    // and a hidden field takes no focus.
    kana->setGeometry(120, 10, 100, 22);
    kana->show();
    // A new widget joins the end of the tab order; these two calls put it between the first and
    // second field, where Enter must lead on from it.
    QWidget::setTabOrder(s.form->edits[0], kana);
    QWidget::setTabOrder(kana, s.form->edits[1]);
    kana->setFocus();
    QTest::keyClick(kana, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.form->edits[1]);
}

TEST_F(WorkWindow, WindowHandlerMayTakeAKeyFromTheControl)
{
    Shown s;
    int seen = 0;
    // The window's FormKeyDown runs first and zeroes F12, so seen stays 0; F11 passes through
    // unchanged and shows that the handler is connected.
    s.form->edits[0]->OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) { seen = key; };
    QTest::keyClick(s.form->edits[0], Qt::Key_F12);
    EXPECT_EQ(seen, 0);
    QTest::keyClick(s.form->edits[0], Qt::Key_F11);
    EXPECT_EQ(seen, int(Qt::Key_F11));
}

TEST_F(WorkWindow, FunctionKeys)
{
    Shown s;
    QString topic;
    // The viewer hook is shared by all work windows and this one refers to a local variable, so it
    // is taken off again before the test ends.
    TfmDefaultForm::HelpViewer = [&](const QString& t) { topic = t; };
    QTest::keyClick(s.form->edits[0], Qt::Key_F1);
    EXPECT_EQ(topic, QStringLiteral("html\\topic7-1-12.htm"));
    // A function key moves the focus to the button it stands for, which is why the field is
    // focused again before F3.
    EXPECT_EQ(QApplication::focusWidget(), s.form->btnF1);
    TfmDefaultForm::HelpViewer = nullptr;

    s.form->edits[0]->setFocus();
    QTest::keyClick(s.form->edits[0], Qt::Key_F3);
    EXPECT_EQ(s.form->prints, 1);
    EXPECT_EQ(QApplication::focusWidget(), s.form->btnF3);
    // With Shift held the function keys do nothing.
    QTest::keyClick(s.form->btnF3, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(s.form->prints, 1);

    QTest::keyClick(s.form->btnF3, Qt::Key_F5);
    // F5's closing gets a turn of the event loop first, then the deferred deletion is delivered.
    // The window is gone afterwards, without a delete from the test.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(s.form.isNull());
}

// Inside the main window's work area, Tab from the window's last control
// goes on to its first, and Shift+Tab from its first to its last, in one
// move: the window sees its field left for its own control, never for the
// frame around it, which would pass the focus on unseen. Other work windows
// and the main window's own controls are never reached.
TEST_F(WorkWindow, TabGoesRoundTheWindowInTheWorkArea)
{
    // The two menu buttons stand before and after the work area in the tab order, and a second
    // work window lies beside the tested one: these are the places the focus could escape to.
    QWidget main;
    auto* before = new QPushButton(QStringLiteral("menu"), &main);
    auto* area = new QMdiArea(&main);
    area->setGeometry(0, 30, 900, 600);
    auto* after = new QPushButton(QStringLiteral("menu"), &main);
    after->move(0, 640);
    QPointer<TestForm> other = funcFormCreate<TestForm>();
    QPointer<TestForm> form = funcFormCreate<TestForm>();
    area->addSubWindow(other)->show();
    area->addSubWindow(form)->show();
    main.resize(900, 700);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    // The work area activates frames, not the forms inside them, so the form's frame is looked up
    // first.
    area->setActiveSubWindow(workAreaFrame(form));

    // Each focus change is kept as a pair of old and new widget. A detour over the frame would
    // show as an extra pair, even when the focus ends in the right place.
    QList<std::pair<QWidget*, QWidget*>> moves;
    const QMetaObject::Connection watch = QObject::connect(
        qApp, &QApplication::focusChanged, [&moves](QWidget* old, QWidget* now) { moves.append(std::pair{old, now}); });
    form->edits[2]->setFocus();
    // Giving the field the focus was itself recorded; the list is emptied so that it holds the
    // key's move alone.
    moves.clear();
    QTest::keyClick(form->edits[2], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->btnF1);
    EXPECT_EQ(moves, (QList<std::pair<QWidget*, QWidget*>>{{form->edits[2], form->btnF1}}));
    moves.clear();
    QTest::keyClick(form->btnF1, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->edits[2]);
    EXPECT_EQ(moves, (QList<std::pair<QWidget*, QWidget*>>{{form->btnF1, form->edits[2]}}));
    // Within the window Tab keeps the order of its controls; the hidden
    // wizard buttons and the message memo take no focus.
    const auto tabFrom = [](QWidget* w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    // Together with the moves above this closes the circle: fields 0 to 2, then F1 and the other
    // function buttons up to F5, then Esc, then field 0 again.
    EXPECT_EQ(tabFrom(form->edits[0]), form->edits[1]);
    EXPECT_EQ(tabFrom(form->btnF5), form->btnESC);
    EXPECT_EQ(tabFrom(form->btnESC), form->edits[0]);
    // The connection belongs to the application and writes to a local list, so it is cut before
    // the deletions below move the focus again.
    QObject::disconnect(watch);
    delete form.data();
    delete other.data();
}

// Esc asks and takes the edit back from any control of the window: a
// field of its panel, a function key's button, a button of its top panel.
TEST_F(WorkWindow, EscFromAnyControlOfTheWindowAsksAndRestores)
{
    Shown s;
    // Added after the window was made, so Esc must also work from controls the base window did not
    // know at its creation.
    auto* top = new QPushButton(QStringLiteral("追加(&A)"), s.form->pnlTop);
    top->setObjectName(QStringLiteral("bbtn1"));
    top->show();
    int restores = 0;
    for (QWidget* from : std::initializer_list<QWidget*>{s.form->edits[0], s.form->btnF1, s.form->btnF5, top}) {
        SCOPED_TRACE(from->objectName().toStdString());
        // A fresh script for each control: its one answer is OK, and its count shows that the
        // question came exactly once.
        MsgScript script{MsgScript::Ok};
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Escape);
        // Must hold before the first message is read by index below.
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown()[0].kind, MsgKind::Confirmation);
        EXPECT_EQ(script.shown()[0].text, QStringLiteral("編集前のデータに戻してもよろしいですか？"));
        // The local counter runs along with the window's own: after the four controls both stand
        // at 4.
        EXPECT_EQ(s.form->restores, ++restores);
        EXPECT_EQ(QApplication::focusWidget(), s.form->btnESC);
    }
    {
        // Cancelled, the question has still been asked, but RestoreData is not called and the
        // count stays at 4.
        MsgScript script{MsgScript::Cancel};
        s.form->edits[2]->setFocus();
        QTest::keyClick(s.form->edits[2], Qt::Key_Escape);
        EXPECT_EQ(script.count(), 1);
        EXPECT_EQ(s.form->restores, restores);
    }
    {
        // A window without an edit to take back asks nothing.
        s.form->EditPanel = nullptr;
        // With EditPanel null the window has no edit to take back. The panel itself is still a
        // child of the window and is freed with it.
        MsgScript script;
        s.form->btnF1->setFocus();
        QTest::keyClick(s.form->btnF1, Qt::Key_Escape);
        EXPECT_EQ(script.count(), 0);
    }
}

TEST_F(WorkWindow, CaptionsHintsAndTheMessagePanel)
{
    // Declared outside the inner block, so the labels outlive the window and can show what its
    // destruction does to them.
    QLabel panel0, panel1;
    procMsgPanelSet(&panel0, &panel1);
    {
        Shown s;
        EXPECT_EQ(s.form->btnF1->text(), QStringLiteral("F1:ヘルプ"));
        EXPECT_EQ(s.form->btnF3->text(), QStringLiteral("F3:印　刷"));
        EXPECT_EQ(s.form->btnF5->text(), QStringLiteral("F5:閉じる"));
        EXPECT_EQ(s.form->btnESC->text(), QStringLiteral("Esc:ｷｬﾝｾﾙ"));
        // A function key without work in this window keeps its number, with blanks in place of a
        // name.
        EXPECT_EQ(s.form->btnF2->text(), QStringLiteral("F2:　　　"));
        EXPECT_EQ(s.form->btnF1->toolTip(), QStringLiteral("社員情報の操作説明を開きます。"));
        EXPECT_EQ(s.form->btnF3->toolTip(), QStringLiteral("社員情報の印刷設定画面を開きます。"));
        EXPECT_EQ(s.form->btnF5->toolTip(), QStringLiteral("社員情報を終了します。"));
        EXPECT_FALSE(s.form->btnNext->isVisible());
        EXPECT_FALSE(s.form->pnlMessage->isVisible());

        // Enter moves the focus to the second field, whose hint appears in panel 0; the next Enter
        // reaches a field without a hint and empties the panel.
        QTest::keyClick(s.form->edits[0], Qt::Key_Return);
        EXPECT_EQ(panel0.text(), QStringLiteral("社員名を入力します。"));
        QTest::keyClick(s.form->edits[1], Qt::Key_Return);
        EXPECT_EQ(panel0.text(), QString());
        // Filled by hand, so that the clearing at the window's end can be told from a panel that
        // was empty anyway.
        panel1.setText(QStringLiteral("x"));
    }
    // Destroying the window clears both panels.
    EXPECT_EQ(panel1.text(), QString());
    procMsgPanelSet(nullptr, nullptr);
}

TEST_F(WorkWindow, SizeByVisualStyle)
{
    struct Case {
        int kbn;
        bool narrow;
        QSize expected;
    };
    // The style adds to the height alone: 462 + 35 = 497 for style 0, + 27 for style 1, + 22 or +
    // 23 for style 2 depending on narrow, + 22 for style 3. Style 4 keeps the design.
    const QSize designed(780, 462);
    for (const Case& c : {Case{0, false, {780, 497}}, Case{1, false, {780, 489}}, Case{2, true, {780, 484}},
                          Case{2, false, {780, 485}}, Case{3, true, {780, 484}}, Case{4, false, designed}})
        EXPECT_EQ(funcDefaultFormSize(c.kbn, c.narrow, designed), c.expected) << c.kbn;
}

TEST_F(WorkWindow, CreationSizesTheWindowAndSwitchesRescalingOn)
{
    struct Case {
        int kbn;
        bool narrow;
        QSize expected;
        bool rescaling;
    };
    // Styles 0 to 3 change the height and switch rescaling on; -1 and 4 lie outside them, so the
    // design stays and rescaling stays off. Style 3 gives 484 here without narrow, as it does
    // above with it.
    const Case cases[] = {
        {0, false, {780, 497}, true}, {1, false, {780, 489}, true}, {2, true, {780, 484}, true},
        {2, false, {780, 485}, true}, {3, false, {780, 484}, true}, {-1, false, {780, 462}, false},
        {4, false, {780, 462}, false},
    };
    for (const Case& c : cases) {
        WinStyleKbn = c.kbn;
        WinStyleNarrow = c.narrow;
        // Cleared in each turn, otherwise a true left by the window before would pass for this
        // one's.
        ResizeEnabled = false;
        std::unique_ptr<TestForm> form(funcFormCreate<TestForm>());
        EXPECT_EQ(form->size(), c.expected) << c.kbn << " " << c.narrow;
        EXPECT_EQ(ResizeEnabled, c.rescaling) << c.kbn;
        // The function panel at the bottom, at its height.
        EXPECT_EQ(form->pnlFunction->geometry(), QRect(0, c.expected.height() - 29, 780, 29)) << c.kbn;
    }
}

// A window designed larger than the base window keeps its design (nothing
// below the style's height is cut off), and an unnamed caption moves with
// its field however often the window is resized.
TEST_F(WorkWindow, ALargerDesignKeepsItsSizeAndCaptionsStayWithTheirFields)
{
    // Its caption has no object name while its field has one, so the two are told apart by name
    // but must still be moved alike.
    class Tall : public TfmDefaultForm {
    public:
        explicit Tall(QWidget* parent = nullptr) : TfmDefaultForm(parent)
        {
            setObjectName(QStringLiteral("fmTall"));
            // Larger both ways than the 780 x 497 of style 0, and so left as it is.
            resize(1000, 680);
            caption = new QLabel(QStringLiteral("社員コード"), this);
            caption->setGeometry(20, 600, 100, 20);
            field = new TKeyEdit(this);
            field->setObjectName(QStringLiteral("kedtLow"));
            field->setGeometry(130, 600, 100, 20);
        }
        QLabel* caption;
        TKeyEdit* field;
    };
    WinStyleKbn = 0;
    std::unique_ptr<Tall> form(funcFormCreate<Tall>());
    EXPECT_EQ(form->size(), QSize(1000, 680));
    form->show();
    QCoreApplication::processEvents();
    // The factors are 1.5, 0.8 and 1 in both directions. Ending at the designed size lets the
    // check after the loop show that no rounding error has piled up.
    for (const QSize size : {QSize(1500, 1020), QSize(800, 544), QSize(1000, 680)}) {
        form->resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(form->caption->y(), form->field->y()) << size.width();
        // In the design the caption ends at pixel 119 and the field begins at 130; at no size may
        // the caption run into the field.
        EXPECT_LT(form->caption->geometry().right(), form->field->x()) << size.width();
    }
    EXPECT_EQ(form->field->geometry(), QRect(130, 600, 100, 20));
    form->close();
}

TEST_F(WorkWindow, ARememberedSizeBelowTheMinimumIsRaisedAndSavedAtClose)
{
    // Designed 780 x 497 (style 0): no smaller than 507 x 323; the test's
    // screen is 800 x 800, its frames 2 pixels wide.
    struct Case {
        QRect remembered;
        QRect shown;
    };
    // Third row traced: a window 600 wide at 300 would end at 900, so it moves to 800 - 2 - 600 =
    // 198, and likewise down to 800 - 2 - 500 = 298. Rows four and five raise both sides or only
    // the height, and the last lies exactly at the minimum, which is allowed.
    const Case cases[] = {
        {{15, 25, 700, 600}, {15, 25, 700, 600}},
        {{15, 25, 900, 600}, {2, 25, 796, 600}},  // remembered on a wider screen: as wide as this one
        {{300, 400, 600, 500}, {198, 298, 600, 500}},  // further out: moved in
        {{15, 25, 300, 200}, {15, 25, 507, 323}},
        {{10, 10, 600, 100}, {10, 10, 600, 323}},
        {{10, 10, 507, 323}, {10, 10, 507, 323}},
    };
    for (const Case& c : cases) {
        {
            // The block ends before the window is made, so the row is posted and this access to
            // the table is gone when the window reads it.
            Database db(paths::productFolder());
            if (!db.tableExists(QStringLiteral("mRsizeini.DB")))
                createRsizeiniTable(db);
            Table t(db, QStringLiteral("mRsizeini.DB"));
            // The table stays between the cases; emptying it leaves one row, that of this case.
            t.emptyTable();
            t.append();
            t.field(QStringLiteral("FMNAME")).setAsString(QStringLiteral("fmKaisya"));
            t.field(QStringLiteral("Left")).setAsInteger(c.remembered.x());
            t.field(QStringLiteral("Top")).setAsInteger(c.remembered.y());
            t.field(QStringLiteral("Width")).setAsInteger(c.remembered.width());
            t.field(QStringLiteral("Height")).setAsInteger(c.remembered.height());
            t.post();
        }
        QPointer<TestForm> form = funcFormCreate<TestForm>();
        // The remembered place is looked up by this name when the window is shown. It must
        // therefore match FMNAME and be set before show.
        form->setObjectName(QStringLiteral("fmKaisya"));
        MsgScript script;
        form->show();
        // The place is the window's own area, whatever frame it gets.
        EXPECT_EQ(form->geometry(), c.shown) << c.remembered.width() << "x" << c.remembered.height();
        // The minimum is 65 percent of the designed 780 x 497: 507 x 323.05, rounded to 323.
        EXPECT_EQ(form->minimumSize(), QSize(507, 323));
        closeAndFree(form);
        EXPECT_TRUE(form.isNull());
        // What was shown is what is remembered now.
        EXPECT_EQ(sizeRows(), QStringLiteral("fmKaisya %1,%2 %3x%4")
                                  .arg(c.shown.x())
                                  .arg(c.shown.y())
                                  .arg(c.shown.width())
                                  .arg(c.shown.height()));
        EXPECT_EQ(script.count(), 0);
    }
}

TEST_F(WorkWindow, AWindowSeenForTheFirstTimeIsRememberedAtTheTopLeft)
{
    QPointer<TestForm> form = funcFormCreate<TestForm>();
    form->setObjectName(QStringLiteral("fmBumon"));
    // The position given here does not survive: without a remembered row the window is placed at
    // 0,0.
    form->move(120, 80);
    form->show();
    EXPECT_EQ(form->pos(), QPoint(0, 0));
    // The row is there as soon as the window is shown, not only after it closes.
    EXPECT_EQ(sizeRows(), QStringLiteral("fmBumon 0,0 780x497"));
    form->setGeometry(30, 40, 1000, 600);
    closeAndFree(form);
    // Closing saves the size as it stands, even 1000 pixels on a screen of 800. Fitting to the
    // screen happens when a remembered window is shown.
    EXPECT_EQ(sizeRows(), QStringLiteral("fmBumon 30,40 1000x600"));
}

// A window of its own that asks to be centred comes up centred on the
// screen at its remembered size, wherever it was remembered.
TEST_F(WorkWindow, AWindowOfItsOwnMayAskToBeCentred)
{
    // Reading the place of a name that has no row leaves the given one as remembered: the window
    // below comes up at 600 x 400 instead of its designed 780 x 497.
    funcFormPlaceRead(QStringLiteral("fmBumon"), {0, 0, 600, 400});
    QPointer<TestForm> form = funcFormCreate<TestForm>();
    form->setObjectName(QStringLiteral("fmBumon"));
    form->CentreOnScreen = true;
    form->show();
    EXPECT_EQ(form->size(), QSize(600, 400));
    const QRect screen = form->screen()->availableGeometry();
    // The horizontal and vertical distances are added; a few pixels are allowed for halved odd
    // sizes and for the frame.
    EXPECT_LE((form->geometry().center() - screen.center()).manhattanLength(), 4);
    closeAndFree(form);
}

// The dialogs' keys: Esc cancels from any control that has no use for it,
// Return presses the button that holds the focus.
TEST(TmdlDefaultForm, EscCancelsAndReturnPressesTheFocusedButton)
{
    // Where the focus is when the key comes. EscEdit is an edit that has Esc among its key styles,
    // and EditingGrid a grid with a cell being typed; both use Esc themselves, so the dialog stays
    // open.
    enum Focus { Edit, EscEdit, EditingGrid, OkButton, CancelButton };
    struct Case {
        Focus focus;
        int key;
        int result;  // -1: still open
    };
    // Result 1 is OK and 2 is cancel. Return gives the result of the focused button, but Esc on
    // the OK button still cancels.
    for (const Case c : {Case{Edit, Qt::Key_Escape, 2}, Case{EscEdit, Qt::Key_Escape, -1},
                         Case{EditingGrid, Qt::Key_Escape, -1}, Case{OkButton, Qt::Key_Return, 1},
                         Case{CancelButton, Qt::Key_Return, 2}, Case{OkButton, Qt::Key_Escape, 2}}) {
        TmdlDefaultForm dialog;
        auto* edit = new TKeyEdit(&dialog);
        auto* grid = new Grid(&dialog);
        grid->setGeometry(0, 40, 200, 100);
        grid->setCols(1);
        grid->setItems(1);
        if (c.focus == EscEdit)
            edit->KeyStyles = edit->KeyStyles.with(ksEsc);
        for (QPushButton* b : {dialog.btnOk, dialog.btnEsc})
            b->setFocusPolicy(Qt::StrongFocus);
        int result = -1;
        QObject::connect(&dialog, &QDialog::finished, [&](int r) { result = r; });
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QWidget* target = edit;
        if (c.focus == EditingGrid) {
            grid->setFocus();
            grid->SelectCell(0, 0);
            grid->StartEdit(QStringLiteral("1"));
            // While a cell is edited the focus may be in the cell's editor instead of the grid, so
            // the key goes to whichever widget holds it now.
            target = QApplication::focusWidget();
        } else if (c.focus == OkButton || c.focus == CancelButton) {
            target = c.focus == OkButton ? dialog.btnOk : dialog.btnEsc;
        }
        target->setFocus();
        QTest::keyClick(target, Qt::Key(c.key));
        EXPECT_EQ(result, c.result) << c.focus << " " << c.key;
        // The first Esc was spent on ending the cell's edit.
        if (c.focus == EditingGrid)
            EXPECT_FALSE(grid->isEditing());
    }
}

namespace {

// A work window with one grid: a fixed left column and two columns.
class GridForm : public TestForm {
public:
    explicit GridForm(int align)
    {
        grid = new Grid(this);
        grid->setObjectName(QStringLiteral("pgridList"));
        grid->setGeometry(10, 40, 400, 300);
        // The base window reads the grid's alignment from this property; the styles below treat
        // Top and Client grids differently from the others.
        grid->setProperty("Align", align);
        grid->setFixedLefts(1);
        grid->setCols(2);
        // Index -1 is the fixed column to the left of column 0.
        grid->setColWidth(-1, 20);
        grid->setColWidth(0, 100);
        grid->setColWidth(1, 200);
    }
    QList<int> widths() const { return {grid->ColWidth(-1), grid->ColWidth(0), grid->ColWidth(1)}; }
    Grid* grid;
};

}  // namespace

TEST_F(WorkWindow, GridColumnsFollowTheWindowWhenTheWorkstationSaysSo)
{
    struct Case {
        const char* what;
        int kbn;
        int align;
        int gresize;
        QSize resized;
        QList<int> expected;
    };
    // The factor of the columns is the grid's new width over its design width, so doubling the
    // window from 780 to 1560 doubles each column, unless GResizeFG is 0.
    const Case cases[] = {
        // Twice the width: the grid and its columns double.
        {"plain", 0, ControlAlign::None, 1, {1560, 497}, {40, 200, 400}},
        {"columns kept", 0, ControlAlign::None, 0, {1560, 497}, {20, 100, 200}},
        // These styles design a grid that follows the width 16 pixels
        // narrower: 400 / 384 of each column, rounded.
        {"style 2, top-aligned", 2, ControlAlign::Top, 1, {780, 600}, {21, 104, 208}},
        {"style 3, client", 3, ControlAlign::Client, 1, {780, 600}, {21, 104, 208}},
        {"style 2, unaligned", 2, ControlAlign::None, 1, {780, 600}, {20, 100, 200}},
        {"style 2, left-aligned", 2, ControlAlign::Left, 1, {780, 600}, {20, 100, 200}},
    };
    for (const Case& c : cases) {
        // Both switches are set before FormCreate, which works with the style in force at that
        // moment.
        WinStyleKbn = c.kbn;
        SysDef.GResizeFG = c.gresize;
        std::unique_ptr<GridForm> form(new GridForm(c.align));
        // Called by hand, because this window is built with its own constructor argument and not
        // through funcFormCreate. It collects the grids and notes their design widths, so it must
        // come before show and resize.
        form->FormCreate();
        ASSERT_EQ(form->Grids().size(), 1);
        EXPECT_EQ((*form->GridSizeInfo)[0].DesignWidth, 400) << c.what;
        form->show();
        form->resize(c.resized);
        EXPECT_EQ(form->widths(), c.expected) << c.what;
        // An unaligned grid grows with the window even where its columns are kept: 400 * 1560 /
        // 780 = 800.
        if (c.align == ControlAlign::None)
            EXPECT_EQ(form->grid->width(), 400 * c.resized.width() / 780) << c.what;
    }
}

TEST_F(WorkWindow, ClosingAWindowStopsRescalingUntilANewOneIsCreated)
{
    QPointer<TestForm> first = funcFormCreate<TestForm>();
    std::unique_ptr<TestForm> second(funcFormCreate<TestForm>());
    second->setObjectName(QStringLiteral("fmBumon"));
    // Added after the window was made; its place at the designed width is the one later sizes are
    // reckoned from.
    auto* label = new QLabel(second.get());
    label->setObjectName(QStringLiteral("lblCode"));
    label->setGeometry(100, 50, 200, 20);
    first->show();
    second->show();
    ASSERT_TRUE(ResizeEnabled);
    second->resize(1560, 497);
    EXPECT_EQ(label->geometry(), QRect(200, 50, 400, 20));

    closeAndFree(first);
    // The switch is one for the whole program: closing the first window also stops the second from
    // rescaling, though that one is still open.
    EXPECT_FALSE(ResizeEnabled);
    second->resize(780, 497);
    // The window is back at half the width, but the label keeps the place it had at 1560.
    EXPECT_EQ(label->geometry(), QRect(200, 50, 400, 20));

    std::unique_ptr<TestForm> third(funcFormCreate<TestForm>());
    EXPECT_TRUE(ResizeEnabled);
    second->resize(1170, 497);
    // Reckoned from the design, 1170 / 780 = 1.5 gives 150 and 300. Reckoned from the label's last
    // place, 200 and 400, it would have come out larger.
    EXPECT_EQ(label->geometry(), QRect(150, 50, 300, 20));
}

TEST_F(WorkWindow, ADerivedWindowMayKeepItselfOpen)
{
    class Refusing : public TestForm {
    public:
        explicit Refusing(QWidget* parent) : TestForm(parent) {}
        void FormClose(TCloseAction& Action) override
        {
            // The base handler runs first and sets its own action; caNone must come after it, or
            // it would be overwritten.
            TestForm::FormClose(Action);
            if (refuse)
                Action = caNone;
        }
        bool refuse = true;
    };
    QPointer<Refusing> form = funcFormCreate<Refusing>();
    form->show();
    EXPECT_FALSE(form->close());
    // Delivering deferred deletions here proves that the refused close has not posted one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    form->refuse = false;
    closeAndFree(form);
    EXPECT_TRUE(form.isNull());
}

// A cell being typed as the window closes is in its grid, read by its rule,
// before the window's own close saves; a text its rule refuses is told and
// the cell holds what it held.
TEST_F(WorkWindow, ClosingPutsTheCellBeingTypedIntoItsGridBeforeTheWindowSaves)
{
    class Saving : public TestForm {
    public:
        explicit Saving(QWidget* parent) : TestForm(parent)
        {
            grid = new Grid(EditPanel);
            grid->setGeometry(120, 10, 150, 80);
            grid->setCols(1);
            grid->setItems(1);
            grid->setCellText(0, 0, QStringLiteral("7"));
            // The rule takes whole amounts from 0 to 9,999,999 and names the field 基本給 in its
            // message.
            procGridRules(grid, [](int, int) { return FieldRule::amount(QStringLiteral("基本給"), 0, 9'999'999); });
        }
        void FormClose(TCloseAction& Action) override
        {
            // Read before the base handler runs, at the point where a real window would save: the
            // typed text must already be in the grid by then.
            cell = grid->CellText(0, 0);
            editing = grid->isEditing();
            TestForm::FormClose(Action);
        }
        Grid* grid;
        QString cell;
        // Starts as true, so the check fails if FormClose was never reached.
        bool editing = true;
    };
    // Typed text, text held at closing, and number of messages. Full-width １２３ is taken as 123;
    // 15万 is refused with one message, and the cell keeps its 7.
    for (const auto& [typed, held, told] : {std::tuple{"12", "12", 0}, std::tuple{"１２３", "123", 0}, std::tuple{"15万", "7", 1}}) {
        MsgScript script;
        QPointer<Saving> form = funcFormCreate<Saving>();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        form->grid->setFocus();
        form->grid->SelectCell(0, 0);
        // Text from an input method arrives in one piece, so full-width digits and 万 reach the
        // cell as typed and open its editor.
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(typed));
        QApplication::sendEvent(form->grid, &commit);
        ASSERT_TRUE(form->grid->isEditing());
        form->close();
        EXPECT_EQ(form->cell, QString::fromUtf8(held)) << typed;
        EXPECT_FALSE(form->editing) << typed;
        EXPECT_EQ(script.count(), told) << typed;
        // The first close let the window's members be read while it still existed; this call
        // delivers its deletion.
        closeAndFree(form);
        EXPECT_TRUE(form.isNull());
    }
}

// A company folder with the history, in-use, counter and company tables;
// its company record read through corelib, whose counters then draw from
// it, and an operator working in it.
class WorkWindowHistory : public WorkWindow {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because it creates the drive and names it for the paths
        // used below.
        WorkWindow::SetUp();
        folder = drive.path() + QStringLiteral("/Holdra/Kelton/DB/DAT001");
        QDir().mkpath(folder);
        {
            Database db(folder);
            for (const char* t : {"mKaisya.db", "mSimeSikyu.db", "mReCount.db", "mOpHist.db", "mOpInf.db"})
                db.createTable(schema::tableDef(QString::fromLatin1(t)));
            Table kaisya(db, QStringLiteral("mKaisya.db"));
            kaisya.append();
            kaisya.field(QStringLiteral("SearchKey")).setAsInteger(1);
            kaisya.field(QStringLiteral("Version")).setAsInteger(700005);
            kaisya.post();
            Table counters(db, QStringLiteral("mReCount.db"));
            counters.append();
            counters.field(QStringLiteral("SearchKey")).setAsInteger(1);
            // The counter holds the last history number given out, so the first row written gets
            // 41.
            counters.field(QStringLiteral("OPHST")).setAsInteger(40);
            counters.post();
            Table inf(db, QStringLiteral("mOpInf.db"));
            inf.append();
            inf.field(QStringLiteral("Searchkey")).setAsInteger(1);
            inf.field(QStringLiteral("OpCode")).setAsString(QStringLiteral("0001"));
            inf.field(QStringLiteral("OpName")).setAsString(QStringLiteral("山田"));
            inf.post();
        }
        // The tables above are closed with their block, and the folder too, before corelib opens
        // the same files.
        closeFolder(folder);
        MsgScript script;
        ASSERT_TRUE(funcDllLoad(1));
        // The records hold the folder without a drive and with backslashes; it is the same place
        // as folder under the temporary drive.
        setRecordText(KaisyaDef.DataPas, QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
        ASSERT_TRUE(funcDllGlobalRead(KaisyaDef, QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001")));
        ASSERT_EQ(script.count(), 0) << script.shown().value(0).text.toStdString();
        // Cleared before it is filled, so nothing from an earlier test stays beside the folder and
        // the operator set here.
        clearRecord(SysDef);
        setRecordText(SysDef.DataPas, QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
        setRecordText(SysDef.OPCode, QStringLiteral("0001"));
        setRecordText(SysDef.OPName, QStringLiteral("山田"));
    }
    void TearDown() override
    {
        clearRecord(SysDef);
        // The folder is closed before the base fixture finishes, and the drive is deleted only
        // after both.
        closeFolder(folder);
        WorkWindow::TearDown();
    }

    // "key job text open/closed" of each history row, and the operator's job.
    QString history() const
    {
        QStringList out;
        Table t(Database(folder), QStringLiteral("mOpHist.db"));
        for (t.first(); !t.eof(); t.next())
            out.append(QStringLiteral("%1 %2 %3 %4")
                           .arg(t.field(QStringLiteral("Searchkey")).asInteger())
                           .arg(t.field(QStringLiteral("JobNo")).asInteger())
                           .arg(t.field(QStringLiteral("Text")).asString(),
                                t.field(QStringLiteral("DataFlg")).asBoolean() ? QStringLiteral("open")
                                                                                 : QStringLiteral("closed")));
        Table inf(Database(folder), QStringLiteral("mOpInf.db"));
        // The operator table has one row here, so the job is read without searching for the
        // operator.
        out.append(QStringLiteral("job %1").arg(inf.field(QStringLiteral("JobNo")).asInteger()));
        return out.join(QLatin1Char('|'));
    }

    QString folder;
};

namespace {

class SyainForm : public TestForm {
public:
    explicit SyainForm(QWidget* parent) : TestForm(parent)
    {
        // Name and caption are set in the constructor, since the history row is already written
        // while the window is being created.
        setObjectName(QStringLiteral("fmSyain"));
        setWindowTitle(QStringLiteral("社員設定"));
    }
};

}  // namespace

TEST_F(WorkWindowHistory, AWorkWindowWritesOneRowPairWithItsJobNumber)
{
    MsgScript script;
    QPointer<SyainForm> form = funcFormCreate<SyainForm>();
    // The open row and the operator's job are there before the window is shown; the number 41
    // follows the counter's 40.
    EXPECT_EQ(history(), QStringLiteral("41 70112 社員設定 open|job 70112"));
    form->show();
    form->resize(900, 520);
    closeAndFree(form);
    EXPECT_TRUE(form.isNull());
    // Closing adds no row: it marks row 41 as closed and sets the operator's job back to 0.
    EXPECT_EQ(history(), QStringLiteral("41 70112 社員設定 closed|job 0"));

    // A window without a job number writes nothing.
    QPointer<TestForm> other = funcFormCreate<TestForm>();
    other->show();
    closeAndFree(other);
    EXPECT_EQ(history(), QStringLiteral("41 70112 社員設定 closed|job 0"));
    EXPECT_EQ(script.count(), 0);
}

TEST(TmdlDefaultForm, ResultsOfItsButtonsAndOfClosing)
{
    struct Case {
        int which;  // 0 OK, 1 cancel, 2 closed
        int result;
    };
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 2}}) {
        TmdlDefaultForm dialog;
        // exec does not return until the dialog is finished, so the action is queued first and
        // runs as soon as the dialog's own event loop does.
        QTimer::singleShot(0, &dialog, [&] {
            if (c.which == 0)
                dialog.btnOk->click();
            else if (c.which == 1)
                dialog.btnEsc->click();
            else
                dialog.close();
        });
        // Closing the dialog by its frame counts as cancel and gives 2, like the cancel button.
        EXPECT_EQ(dialog.exec(), c.result) << c.which;
    }
    TmdlDefaultForm dialog;
    EXPECT_EQ(dialog.btnOk->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.btnEsc->text(), QStringLiteral("キャンセル"));
}

}  // namespace
