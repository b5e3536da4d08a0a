// The closing and pay date window: loading, the field checks, the locks of
// the processing state, the bonus rows and the save moments.
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyPageControl.h"
#include "masters/tests/MastersFixture.h"
#include "masters/ui/gSimeSikyu.h"
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTest>

namespace wd::masters::test {
namespace {

class CalendarWindow : public MastersFixture {
protected:
    void SetUp() override
    {
        MastersFixture::SetUp();
        KaisyaDef.GengoKubun = 1;
    }
    void TearDown() override
    {
        if (window) {
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            delete window.data();
        }
        MastersFixture::TearDown();
    }
    TfmSimeSikyu* open()
    {
        window = new TfmSimeSikyu;
        window->FormCreate();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
    // Types into an edit and leaves it, as the user does.
    void typeAndLeave(TKeyEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->setText(text);
        window->kedtdSyoukyuMM == edit ? window->kedtdSimebi->setFocus() : window->kedtdSyoukyuMM->setFocus();
        QCoreApplication::processEvents();
    }
    QPointer<TfmSimeSikyu> window;
};

// Keys as a typist sends them, to whatever holds the focus: "\t" Tab, "\r"
// Enter, "@" and the rest committed through the input method at once, any
// other character typed as its key; the grid acts on what it queued between
// keys, as a typist gives it time to.
void typeKeys(const QStringList& keys)
{
    for (const QString& k : keys) {
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr) << k.toStdString();
        if (k == u"\t") {
            QTest::keyClick(at, Qt::Key_Tab);
        } else if (k == u"\r") {
            QTest::keyClick(at, Qt::Key_Return);
        } else if (k.startsWith(u'@')) {
            QInputMethodEvent commit;
            commit.setCommitString(k.mid(1));
            QCoreApplication::sendEvent(at, &commit);
        } else {
            for (QChar c : k) {
                at = QApplication::focusWidget();
                const int key = c.unicode() < 0x80 ? c.toUpper().unicode() : int(Qt::Key_unknown);
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(at, &press);
                QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(QApplication::focusWidget(), &release);
            }
        }
        QCoreApplication::processEvents();
    }
}

TEST_F(CalendarWindow, LoadsTheStoredCalendar)
{
    MsgScript script;
    TfmSimeSikyu* w = open();
    EXPECT_EQ(w->kedtdSimebi->text(), QStringLiteral("20"));
    EXPECT_EQ(w->kedtdSikyubi->text(), QStringLiteral("25"));
    EXPECT_EQ(w->pgridKyuyo->CellText(3, 1), QStringLiteral("2024"));
    EXPECT_EQ(w->pgridKyuyo->CellText(3, 2), QStringLiteral("04"));
    EXPECT_EQ(w->pgridKyuyo->CellText(3, 4), QStringLiteral("4月分給与"));
    EXPECT_EQ(w->funcGridDate(0, 3), encodeDate(2024, 4, 25));
    EXPECT_EQ(w->pgridSyoyo->Items(), 0);
    EXPECT_EQ(w->kcmbNenchoSyori->count(), 3);  // no bonus rows: salary, standalone, none
    EXPECT_FALSE(w->bbtnLineDel->isEnabled());
    EXPECT_EQ(script.count(), 0);
}

TEST_F(CalendarWindow, FieldChecksAndThePayDayQuestion)
{
    TfmSimeSikyu* w = open();
    {
        MsgScript script;
        typeAndLeave(w->kedtdSimebi, QStringLiteral("28"));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown()[0].text, QStringLiteral("締日は1～27、または99を入力して下さい。"));
        EXPECT_EQ(w->kedtdSimebi->text(), QStringLiteral("20"));
        EXPECT_FALSE(w->InputOK);
        typeAndLeave(w->kedtdSimebi, QStringLiteral("99"));
        EXPECT_EQ(script.count(), 1);
        EXPECT_TRUE(w->InputOK);
    }
    {
        MsgScript script{MsgScript::Cancel};
        w->kedtdSikyubi->setText(QStringLiteral("99"));
        EXPECT_TRUE(w->kedtdSikyubiExit());
        EXPECT_EQ(w->kedtdSikyubi->text(), QStringLiteral("25"));
        EXPECT_EQ(w->funcGridDate(0, 1), encodeDate(2024, 2, 25));
    }
    MsgScript script{MsgScript::Ok};
    w->kedtdSikyubi->setText(QStringLiteral("99"));
    EXPECT_TRUE(w->kedtdSikyubiExit());
    EXPECT_EQ(w->funcGridDate(0, 1), encodeDate(2024, 2, 29));  // month end of every open month
    EXPECT_EQ(w->funcGridDate(0, 10), encodeDate(2024, 11, 30));
}

TEST_F(CalendarWindow, ProcessingStateLocks)
{
    setFirst(QStringLiteral("mSimeSikyu.DB"), {{"KyuyoSyoriMM", 4}});
    setFirst(QStringLiteral("tKakutei.DB"), {{"SearchKey", 1}, {"KyuyoStart3", true}, {"KyuyoKakutei3", true},
                                             {"KyuyoStart4", true}, {"KyuyoKakutei12", true}});
    refreshCompanyRecord();
    KaisyaDef.GengoKubun = 1;
    MsgScript script;
    TfmSimeSikyu* w = open();
    EXPECT_FALSE(w->kedtdSimebi->isEnabled());
    EXPECT_FALSE(w->kedtdSikyubi->isEnabled());
    EXPECT_FALSE(w->kedtdKyuyoKaisiMM->isEnabled());
    EXPECT_FALSE(w->pgridKyuyo->RowEnabled(2));  // finalised
    EXPECT_TRUE(w->pgridKyuyo->RowEnabled(3));
    EXPECT_FALSE(w->kmedtBLSimebi->isEnabled());  // December finalised
    w->bbtnLineAddClick();
    EXPECT_EQ(w->pgridSyoyo->Items(), 0);  // no new round once December is finalised
}

TEST_F(CalendarWindow, BonusRowsAndTheYearEndChoices)
{
    TfmSimeSikyu* w = open();
    MsgScript script{MsgScript::Ok};
    for (int i = 0; i < 5; ++i)
        w->bbtnLineAddClick();
    ASSERT_EQ(w->pgridSyoyo->Items(), 4);
    EXPECT_FALSE(w->bbtnLineAdd->isEnabled());
    EXPECT_EQ(w->funcGridDate(1, 0), encodeDate(2024, 1, 1));
    EXPECT_EQ(w->funcGridDate(1, 1), encodeDate(2024, 2, 1));
    EXPECT_EQ(w->kcmbNenchoSyori->count(), 4);

    w->kcmbNenchoSyori->setCurrentIndex(1);  // bonus year-end
    while (w->pgridSyoyo->Items() > 0)
        w->bbtnLineDelClick();
    EXPECT_EQ(w->ChosenNencho(), NenchoKind::Salary);
    EXPECT_EQ(w->kcmbNenchoSyori->count(), 3);
}

// A bonus round typed cell by cell from the keyboard, in the Western and
// the era form: the era by its letter, each figure ended with Tab (after a
// figure that filled its cell, too), the name through the input method, and
// Enter on the last cell going on to the next control.
TEST_F(CalendarWindow, ABonusRowTakesWhatIsTypedCellByCell)
{
    struct Case {
        int gengoKubun;
        QStringList keys;
    } cases[] = {
        {1, {"2024", "\t", "12", "\t", "10", "\t", "@冬季賞与", "\r"}},
        {0, {"R", "\t", "06", "\t", "12", "\t", "10", "\t", "@冬季賞与", "\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gengoKubun);
        KaisyaDef.GengoKubun = c.gengoKubun;
        MsgScript script{MsgScript::Ok};
        TfmSimeSikyu* w = open();
        w->pgctlSime->setCurrentIndex(1);
        w->bbtnLineAddClick();
        ASSERT_EQ(w->pgridSyoyo->Items(), 1);
        w->pgridSyoyo->setCellIndex(0, 0, 0);  // an era to be changed by its letter
        w->pgridSyoyo->setFocus();
        w->pgridSyoyo->SelectCell(0, c.gengoKubun == 1 ? 1 : 0);
        typeKeys(c.keys);
        EXPECT_EQ(w->funcGridDate(1, 0), encodeDate(2024, 12, 10));
        EXPECT_EQ(w->pgridSyoyo->CellText(0, 4), QStringLiteral("冬季賞与"));
        EXPECT_FALSE(w->pgridSyoyo->hasFocus() || w->pgridSyoyo->isEditing()) << "Enter went on";
        EXPECT_EQ(script.count(), 0) << script.shown().value(0).text.toStdString();
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        delete window.data();
    }
}

// 行追加 pressed from the keyboard leaves the focus on the new row's first
// cell, so that its date is typed at once; a round after a December round
// starts on the year's last day, within the processing year.
TEST_F(CalendarWindow, AnAddedBonusRowTakesTheFocusAndADateOfTheYear)
{
    MsgScript script{MsgScript::Ok};
    TfmSimeSikyu* w = open();
    w->pgctlSime->setCurrentIndex(1);
    w->bbtnLineAdd->setFocus();
    QTest::keyClick(w->bbtnLineAdd, Qt::Key_Space);
    ASSERT_EQ(w->pgridSyoyo->Items(), 1);
    EXPECT_TRUE(w->pgridSyoyo->hasFocus());
    EXPECT_EQ(w->pgridSyoyo->Row(), 0);
    EXPECT_EQ(w->pgridSyoyo->Col(), 1);  // the year: the Western form has no era
    typeKeys({"2024", "\t", "12", "\t", "10", "\t"});
    EXPECT_EQ(w->funcGridDate(1, 0), encodeDate(2024, 12, 10));

    w->bbtnLineAdd->setFocus();
    QTest::keyClick(w->bbtnLineAdd, Qt::Key_Space);
    ASSERT_EQ(w->pgridSyoyo->Items(), 2);
    EXPECT_EQ(w->pgridSyoyo->Row(), 1);
    EXPECT_EQ(w->funcGridDate(1, 1), encodeDate(2024, 12, 31));
    EXPECT_EQ(script.count(), 0) << script.shown().value(0).text.toStdString();
}

// Entering an empty bonus grid from the keyboard goes on past it: Enter
// there would have nowhere to go.
TEST_F(CalendarWindow, AnEmptyBonusGridPassesTheFocusOn)
{
    TfmSimeSikyu* w = open();
    w->pgctlSime->setCurrentIndex(1);
    ASSERT_EQ(w->pgridSyoyo->Items(), 0);
    w->kedtdSyoyoKaisiKai->setEnabled(true);
    w->kedtdSyoyoKaisiKai->setFocus();
    QTest::keyClick(w->kedtdSyoyoKaisiKai, Qt::Key_Return);
    QCoreApplication::processEvents();
    QWidget* now = QApplication::focusWidget();
    EXPECT_NE(now, w->pgridSyoyo);
    EXPECT_EQ(now, w->bbtnLineAdd);
}

TEST_F(CalendarWindow, SavedOnCloseAndAFailedCheckKeepsItOpen)
{
    TfmSimeSikyu* w = open();
    w->pgridKyuyo->setCellText(3, 2, QStringLiteral("02"));  // April paid before March
    {
        MsgScript script;
        EXPECT_FALSE(w->close());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(script.shown().last().text, QStringLiteral("給与支給日の設定が正しくありません。"));
    }
    w->pgridKyuyo->setCellText(3, 2, QStringLiteral("04"));
    w->kedtdSyoukyuMM->setText(QStringLiteral("7"));
    w->kedtdSyoukyuMMExit();
    MsgScript script;
    EXPECT_TRUE(w->close());
    QCoreApplication::processEvents();
    EXPECT_EQ(value(QStringLiteral("mSimeSikyu.DB"), QStringLiteral("SyoukyuMM")).toInt(), 7);
    EXPECT_EQ(KaisyaDef.SyoukyuMM, 7);
}

}  // namespace
}  // namespace wd::masters::test
