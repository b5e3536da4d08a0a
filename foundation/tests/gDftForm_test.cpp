// The base work window and the base dialog: keys reach the window's
// handlers, the function keys do their work, hints go to the message panel.
#include "KeyEdit.h"
#include "MsgScript.h"
#include "gDftForm.h"
#include "mDftForm.h"
#include "uGfunc.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace wd;

namespace {

// Drives the default work window and the modal dialog with key clicks, then checks focus,
// counters, hints and results. TestForm records the calls it gets from the base window, and Shown
// creates, activates and finally deletes it. A key clicked on an edit passes through FormKeyDown
// before the edit's own handler sees it, which several tests rely on. The help viewer and the
// message panels are shared beyond one window, so the tests that set them also reset them.
class TestForm : public TfmDefaultForm {
public:
    explicit TestForm(QWidget* parent = nullptr) : TfmDefaultForm(parent)
    {
        // The button hints checked further down contain this title although the base constructor
        // has already run, so they must be built later than that.
        setWindowTitle(QStringLiteral("社員情報"));
        EditPanel = new QWidget(this);
        EditPanel->setGeometry(10, 40, 300, 200);
        for (int i = 0; i < 3; ++i) {
            edits[i] = new TKeyEdit(EditPanel);
            edits[i]->setGeometry(10, 10 + 30 * i, 100, 22);
        }
        // Only the middle edit has a hint: moving from edit 0 to 1 fills the panel, and moving
        // from 1 to 2 empties it.
        edits[1]->setToolTip(QStringLiteral("社員名を入力します。"));
        HelpTopic = QStringLiteral("html\\topic7-1-12.htm");
    }
    void btnF3Click() override { ++prints; }
    void RestoreData() override { ++restores; }
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override
    {
        // The key is recorded before F12 is cleared, so keysDown keeps the original code. Because
        // key is a reference, setting it to 0 is what takes it from the control.
        keysDown.append(key);
        if (key == Qt::Key_F12)
            key = 0;
        TfmDefaultForm::FormKeyDown(key, shift);
    }

    TKeyEdit* edits[3];
    int prints = 0;
    int restores = 0;
    QList<int> keysDown;
};

// Focus checks need an active window, because QApplication::focusWidget() is null without one. The
// QPointer turns null if the window deletes itself, as after F5, and deleting null in the
// destructor then does nothing.
struct Shown {
    Shown() : form(funcFormCreate<TestForm>())
    {
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        form->edits[0]->setFocus();
    }
    ~Shown() { delete form.data(); }
    QPointer<TestForm> form;
};

TEST(TfmDefaultForm, EnterAndArrowsMoveWithinTheWindow)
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
}

TEST(TfmDefaultForm, WindowHandlerMayTakeAKeyFromTheControl)
{
    Shown s;
    int seen = 0;
    // The F12 check holds if the handler is not called or is handed the cleared key. The F11 click
    // afterwards proves that the handler is connected and gets keys that the window leaves alone.
    s.form->edits[0]->OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) { seen = key; };
    QTest::keyClick(s.form->edits[0], Qt::Key_F12);
    EXPECT_EQ(seen, 0);
    QTest::keyClick(s.form->edits[0], Qt::Key_F11);
    EXPECT_EQ(seen, int(Qt::Key_F11));
}

TEST(TfmDefaultForm, FunctionKeys)
{
    Shown s;
    QString topic;
    // HelpViewer is static and the lambda refers to the local topic, so it has to be cleared
    // before this test returns.
    TfmDefaultForm::HelpViewer = [&](const QString& t) { topic = t; };
    QTest::keyClick(s.form->edits[0], Qt::Key_F1);
    EXPECT_EQ(topic, QStringLiteral("html\\topic7-1-12.htm"));
    EXPECT_EQ(QApplication::focusWidget(), s.form->btnF1);
    TfmDefaultForm::HelpViewer = nullptr;

    // F1 moved the focus to its button, so it is put back to let F3 start from an edit again.
    s.form->edits[0]->setFocus();
    QTest::keyClick(s.form->edits[0], Qt::Key_F3);
    EXPECT_EQ(s.form->prints, 1);
    EXPECT_EQ(QApplication::focusWidget(), s.form->btnF3);
    // With Shift held the function keys do nothing.
    QTest::keyClick(s.form->btnF3, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(s.form->prints, 1);

    QTest::keyClick(s.form->btnF3, Qt::Key_F5);
    QTest::qWait(0);
    // An ordinary pass of the event loop may leave a deferred deletion pending, so it is delivered
    // explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(s.form.isNull());
}

TEST(TfmDefaultForm, EscInsideTheEditingPanelAsksAndRestores)
{
    Shown s;
    {
        MsgScript script{MsgScript::Ok};
        QTest::keyClick(s.form->edits[0], Qt::Key_Escape);
        // An ASSERT, because the following lines index the first box and must not run on an empty
        // list.
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown()[0].kind, MsgKind::Confirmation);
        EXPECT_EQ(script.shown()[0].text, QStringLiteral("編集前のデータに戻してもよろしいですか？"));
        EXPECT_EQ(s.form->restores, 1);
        EXPECT_EQ(QApplication::focusWidget(), s.form->btnESC);
    }
    {
        MsgScript script{MsgScript::Cancel};
        s.form->edits[2]->setFocus();
        QTest::keyClick(s.form->edits[2], Qt::Key_Escape);
        EXPECT_EQ(script.count(), 1);
        // The counter runs on from the block above: still 1 means that Cancel restored nothing.
        EXPECT_EQ(s.form->restores, 1);
    }
    {
        // Outside the panel Esc does nothing.
        MsgScript script;
        s.form->btnF1->setFocus();
        QTest::keyClick(s.form->btnF1, Qt::Key_Escape);
        EXPECT_EQ(script.count(), 0);
    }
}

TEST(TfmDefaultForm, CaptionsHintsAndTheMessagePanel)
{
    // The labels are declared outside the inner block so that they outlive the window, whose
    // destruction is expected to write to them.
    QLabel panel0, panel1;
    procMsgPanelSet(&panel0, &panel1);
    {
        Shown s;
        EXPECT_EQ(s.form->btnF1->text(), QStringLiteral("F1:ヘルプ"));
        EXPECT_EQ(s.form->btnF3->text(), QStringLiteral("F3:印　刷"));
        EXPECT_EQ(s.form->btnF5->text(), QStringLiteral("F5:閉じる"));
        EXPECT_EQ(s.form->btnESC->text(), QStringLiteral("Esc:ｷｬﾝｾﾙ"));
        EXPECT_EQ(s.form->btnF2->text(), QStringLiteral("F2:　　　"));
        EXPECT_EQ(s.form->btnF1->toolTip(), QStringLiteral("社員情報の操作説明を開きます。"));
        EXPECT_EQ(s.form->btnF3->toolTip(), QStringLiteral("社員情報の印刷設定画面を開きます。"));
        EXPECT_EQ(s.form->btnF5->toolTip(), QStringLiteral("社員情報を終了します。"));
        EXPECT_FALSE(s.form->btnNext->isVisible());
        EXPECT_FALSE(s.form->pnlMessage->isVisible());

        QTest::keyClick(s.form->edits[0], Qt::Key_Return);
        EXPECT_EQ(panel0.text(), QStringLiteral("社員名を入力します。"));
        QTest::keyClick(s.form->edits[1], Qt::Key_Return);
        EXPECT_EQ(panel0.text(), QString());
        // Filled by hand because panel0 is already empty here, so only panel1 can show that the
        // destructor clears anything.
        panel1.setText(QStringLiteral("x"));
    }
    // Destroying the window clears both panels.
    EXPECT_EQ(panel1.text(), QString());
    procMsgPanelSet(nullptr, nullptr);
}

TEST(TfmDefaultForm, SizeByVisualStyle)
{
    struct Case {
        int kbn;
        bool narrow;
        QSize expected;
    };
    const QSize designed(780, 462);
    // Only the height grows: 462 becomes 497 (+35), 489 (+27), 484 (+22) or 485 (+23), and kind 4
    // keeps the designed size. For kind 2 the narrow flag makes the difference between 22 and 23.
    for (const Case& c : {Case{0, false, {780, 497}}, Case{1, false, {780, 489}}, Case{2, true, {780, 484}},
                          Case{2, false, {780, 485}}, Case{3, true, {780, 484}}, Case{4, false, designed}})
        EXPECT_EQ(funcDefaultFormSize(c.kbn, c.narrow, designed), c.expected) << c.kbn;
}

TEST(TmdlDefaultForm, ResultsOfItsButtonsAndOfClosing)
{
    struct Case {
        int which;  // 0 OK, 1 cancel, 2 closed
        int result;
    };
    // Closing the dialog gives 2, the same result as the cancel button, so callers need not tell
    // the two apart.
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 2}}) {
        TmdlDefaultForm dialog;
        // Queued before exec(), which blocks; the callback runs inside the dialog's own event loop
        // and ends it.
        QTimer::singleShot(0, &dialog, [&] {
            if (c.which == 0)
                dialog.btnOk->click();
            else if (c.which == 1)
                dialog.btnEsc->click();
            else
                dialog.close();
        });
        EXPECT_EQ(dialog.exec(), c.result) << c.which;
    }
    TmdlDefaultForm dialog;
    EXPECT_EQ(dialog.btnOk->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.btnEsc->text(), QStringLiteral("キャンセル"));
}

}  // namespace
