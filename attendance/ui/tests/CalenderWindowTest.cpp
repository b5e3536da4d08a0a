// The calendar window on a new company with two payslip designs: the empty
// window and its wizard, a calendar added, copied and dropped, moved and
// deleted; the month buttons and the day grid; the wizard's pages and a
// re-set; the rounding dialog; closing with a refused name.
#include "attendance/tests/SGFixture.h"
#include "attendance/uSGfunc.h"
#include "attendance/ui/gCalender.h"
#include "attendance/ui/mCalenderWiz.h"
#include "attendance/ui/mKmkHasuu.h"
#include "foundation/core/MsgScript.h"
#include "platform/testsupport/ui/ModalWait.h"
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace wd::attendance::test {
namespace {

// Drives the calendar window through its own handlers and checks the outcome in its widgets and in
// the company's tables. Dialog answers are registered with whenModal before the call that opens
// the dialog, since that call returns only once the dialog has closed. Changes gather in the
// window and reach the tables through DbUpdate, so the tests check both the pending state and the
// stored one. MsgScript stands in for message boxes: a question gets its answer queued beforehand,
// and what was shown is read back afterwards.
class CalenderWindow : public SGFixture {
protected:
    void SetUp() override
    {
        SGFixture::SetUp();
        // The items of design 9 come back in this order in later tests: three tCalTod rows for
        // each calendar, and rounding rows 0, 1 and 2 for items 87, 10 and 2. Design 8 is there to
        // have no work pattern at all.
        exec(QStringLiteral("INSERT INTO tMeisaiDesign (SearchKey, SikyuKbn, GroupNM, Kintai1, Kintai2, Kintai3) "
                            "VALUES (9, 0, '時給', 87, 10, 2), (8, 0, '空', 1, 0, 0)"));
        exec(QStringLiteral("DELETE FROM mKinmu"));
        // Both patterns belong to design 9, so in the pattern boxes index 0 is key 1 and index 1
        // is key 2. Keep this order, as the tests mix indexes and keys.
        exec(QStringLiteral("INSERT INTO mKinmu (Searchkey, SortKey, KinmuNM, MDesign) VALUES (1, 1, '日勤', 9), (2, 2, '夜勤', 9)"));
        exec(QStringLiteral("DELETE FROM mCalend"));
    }
    // The window goes before the base fixture is torn down. A test that never opened one is fine,
    // since deleting a null pointer does nothing.
    void TearDown() override
    {
        delete w_;
        SGFixture::TearDown();
    }
    // The window is set up but stays hidden; tests that depend on focus show it themselves. Call
    // this once in a test, because w_ holds a single window and TearDown deletes that one.
    TfmCalender* open()
    {
        w_ = new TfmCalender;
        w_->FormCreate();
        EXPECT_FALSE(w_->InitFailed);
        return w_;
    }
    // Turns a design key into its position in Designs, which the tests use as the index of the
    // design box. An unknown key gives -1, which as a combo index means no selection.
    static int designIndex(const TmdlCalenderWiz& d, int key)
    {
        for (int i = 0; i < int(d.Designs.size()); ++i)
            if (d.Designs[size_t(i)].Key == key)
                return i;
        return -1;
    }
    // Adds a calendar of design 9 named name through the wizard, stored.
    void add(TfmCalender& w, const QString& name, std::function<void(TmdlCalenderWiz&)> more = {})
    {
        // Registered before bbtn1Click below, which does not return until the wizard has closed.
        // Name and more are captured by value, so the callback holds its own copies.
        wd::test::whenModal<TmdlCalenderWiz>([name, more](TmdlCalenderWiz* shown) {
            TmdlCalenderWiz& d = *shown;
            d.kedtCalender->setText(name);
            d.kcboxMDesign->setCurrentIndex(designIndex(d, 9));
            d.kcboxMDesignChange();
            // The extra steps run with design 9 already chosen and before OK, so they may change
            // any page, but must leave a state that OK accepts.
            if (more)
                more(d);
            d.btnOk->click();
        });
        w.bbtn1Click();
        // After OK the calendar is still only pending; DbUpdate is what writes it. A failed ASSERT
        // leaves this helper only, not the test that called it.
        ASSERT_TRUE(w.NewCalender) << name.toStdString();
        ASSERT_TRUE(w.DbUpdate());
    }
    // Reads the stored order rather than the list on screen, so a pending calendar does not appear
    // in it.
    QList<int> order()
    {
        QList<int> out;
        db::Query q(company, QStringLiteral("SELECT Searchkey FROM mCalend ORDER BY SortKey"));
        for (q.open(); !q.eof(); q.next())
            out << q.field(0).asInteger();
        return out;
    }
    QPointer<TfmCalender> w_;
};

TEST_F(CalenderWindow, TheEmptyWindowOpensTheWizardFromTheName)
{
    MsgScript script;
    TfmCalender& w = *open();
    EXPECT_EQ(w.lblListCnt->text(), QStringLiteral("0ﾊﾟﾀｰﾝ"));
    EXPECT_FALSE(w.btnHasuu->isEnabled());
    EXPECT_FALSE(w.bbtnReSet->isEnabled());
    EXPECT_FALSE(w.pgridCalend->isEnabled());
    w.show();
    w.activateWindow();
    // Qt delivers focus events only in the active window, and the wizard is opened by one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // If the wizard never came, the checks inside the callback would not run and nothing would
    // fail; the flag makes that visible.
    bool opened = false;
    wd::test::whenModal<TmdlCalenderWiz>([&](TmdlCalenderWiz* shown) {
        TmdlCalenderWiz& d = *shown;
        opened = true;
        EXPECT_EQ(d.Mode, 0);
        d.btnEsc->click();
    });
    // Focus is parked on the list first so that the next line is a real change. Setting focus on a
    // widget that already has it sends no event.
    w.dbgrdList->setFocus();
    w.kedtCalender->setFocus();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(w.btnHasuu->isEnabled());
    EXPECT_FALSE(w.bbtnReSet->isEnabled());
    EXPECT_FALSE(w.pgridCalend->isEnabled());
    EXPECT_EQ(count("mCalend"), 0);
    EXPECT_TRUE(script.shown().isEmpty()) << "leaving the empty window asks nothing";
}

TEST_F(CalenderWindow, AddedCopiedDroppedMovedAndDeleted)
{
    MsgScript script;
    TfmCalender& w = *open();
    add(w, QStringLiteral("本社"));
    EXPECT_EQ(w.Calendars.size(), 1u);
    EXPECT_EQ(intValue("mCalend", "CalenderNM = '本社'", "Searchkey"), 1);
    EXPECT_EQ(w.lblMDesign->text(), QStringLiteral("時給"));
    // The year runs from 21 December 2023 to 20 December 2024 and contains 29 February, hence 366
    // days.
    EXPECT_EQ(count("tCalDay", "Calender = 1"), 366);
    EXPECT_EQ(count("tCalTod", "Calender = 1"), 3);
    // A second one: nothing is stored before the edit area is left.
    wd::test::whenModal<TmdlCalenderWiz>([](TmdlCalenderWiz* shown) {
        TmdlCalenderWiz& d = *shown;
        d.kedtCalender->setText(QStringLiteral("工場"));
        d.kcboxMDesign->setCurrentIndex(designIndex(d, 9));
        d.kcboxMDesignChange();
        d.btnOk->click();
    });
    w.bbtn1Click();
    EXPECT_EQ(w.lblListCnt->text(), QStringLiteral("2ﾊﾟﾀｰﾝ"));
    // A calendar that is not stored yet cannot be deleted.
    EXPECT_FALSE(w.bbtn2->isEnabled());
    EXPECT_EQ(count("mCalend"), 1);
    EXPECT_EQ(w.dbgrdList->CellText(1, 0), QStringLiteral("工場")) << "the new row shows its name before it is stored";
    // A blank name is refused.
    w.kedtCalender->clear();
    // DbUpdate returns true even when the name is refused; SaveAccepted tells the two apart. The
    // pending calendar survives the refusal, so setting the name again and saving once more stores
    // it.
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_FALSE(w.SaveAccepted);
    ASSERT_GE(script.shown().size(), 1);
    EXPECT_EQ(script.shown().back().text, QStringLiteral("カレンダー名を入力して下さい。"));
    EXPECT_EQ(count("mCalend"), 1);
    w.kedtCalender->setText(QStringLiteral("工場"));
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_EQ(order(), (QList<int>{1, 2})) << "key from the counter, last in the list";
    EXPECT_EQ(funcReadRecCount(company, QStringLiteral("CALENDER")), 2);

    // A copy dropped by Esc stores nothing; "並べ替え" on it moves nothing.
    w.mItemCopyClick(false);
    // The flag of mItemCopyClick chooses the action: false starts a copy, true starts a move.
    // MoveKey stays 0 while the shown calendar has no stored key to move.
    EXPECT_TRUE(w.NewCalender);
    w.mItemCopyClick(true);
    EXPECT_EQ(w.MoveKey, 0);
    // Queued for the question that Esc asks before it drops the copy.
    script.ok();
    w.btnESCClick();
    EXPECT_FALSE(w.NewCalender);
    EXPECT_EQ(count("mCalend"), 2);
    EXPECT_EQ(w.dbgrdList->Items(), 2);
    // A copy kept: a third calendar with the shown one's days.
    w.mItemCopyClick(false);
    // The copy starts with the name of its source, the second calendar, and the row then follows
    // the edit as it changes.
    EXPECT_EQ(w.dbgrdList->CellText(2, 0), QStringLiteral("工場"));
    w.kedtCalender->setText(QStringLiteral("支店"));
    EXPECT_EQ(w.dbgrdList->CellText(2, 0), QStringLiteral("支店"));
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_EQ(order(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(count("tCalDay", "Calender = 3"), 366);

    // The third moved onto the first row, then released on its own row.
    w.dbgrdList->SelectCell(2, 0);
    w.procCalenderShow();
    w.mItemCopyClick(true);
    EXPECT_EQ(w.MoveKey, 3);
    EXPECT_TRUE(w.stxtMove->isVisibleTo(&w));
    // The second argument is the row of the release. Key 3 dropped on row 0 turns 1, 2, 3 into 3,
    // 1, 2.
    w.dbgrdListMouseUp(Qt::LeftButton, 0);
    EXPECT_FALSE(w.stxtMove->isVisibleTo(&w));
    EXPECT_EQ(order(), (QList<int>{3, 1, 2}));
    EXPECT_EQ(w.listKey(), 3) << "the list stays on the moved calendar";
    w.mItemCopyClick(true);
    w.dbgrdListMouseUp(Qt::LeftButton, 0);
    EXPECT_EQ(order(), (QList<int>{3, 1, 2}));

    // One used by an employee is refused; the others go, and are numbered again.
    exec(QStringLiteral("INSERT INTO mSyain (SearchKey, SyainCD, SyainNM) VALUES (1, '0001', '山田')"));
    // Calendar 3 is the one still shown after the move, so the delete below meets a calendar in
    // use.
    exec(QStringLiteral("INSERT INTO mSGSyain (SearchKey, Calender) VALUES (1, 3)"));
    const int before = script.count();
    w.bbtn2Click();
    // Exactly one message: the refusal comes without a confirming question before it.
    ASSERT_EQ(script.count(), before + 1);
    EXPECT_EQ(script.shown().back().text,
              QStringLiteral("選択したカレンダーの削除は行えません。\n以下の社員で選択したカレンダーは使用されています。\n\n0001:山田"));
    EXPECT_EQ(count("mCalend"), 3);
    // Row 1 now holds key 1, which no employee uses.
    w.dbgrdList->SelectCell(1, 0);
    w.procCalenderShow();
    script.ok();
    w.bbtn2Click();
    EXPECT_EQ(script.shown().back().text, QStringLiteral("『カレンダー：本社』を削除します。\nよろしいですか？"));
    EXPECT_EQ(order(), (QList<int>{3, 2}));
    // Key 2 was third in the list and closes up to position 2 once key 1 is gone. Its own key does
    // not change.
    EXPECT_DOUBLE_EQ(value("mCalend", "Searchkey = 2", "SortKey").toDouble(), 2.0);
    EXPECT_EQ(count("tCalDay", "Calender = 1") + count("tCalTod", "Calender = 1"), 0);
}

TEST_F(CalenderWindow, TheMonthButtonsAndTheDays)
{
    // With month 4 current and marked in tKakutei, the window opens on month 5 and paints buttons
    // 1 to 4 red. Both values are set before open().
    KaisyaDef.KyuyoSyoriMM = 4;
    exec(QStringLiteral("UPDATE tKakutei SET KyuyoKakutei4 = 1"));
    MsgScript script;
    TfmCalender& w = *open();
    add(w, QStringLiteral("本社"), [](TmdlCalenderWiz& d) {
        d.kgrpKyuujitu->button(1)->click();
        // Weekday boxes count from Sunday as 0, so 6 is Saturday. Index 1 comes back below as the
        // kind of 27 April.
        d.kcbox0[6]->setCurrentIndex(1);  // Saturdays scheduled holidays
    });
    EXPECT_EQ(w.ShownMonth, 5);
    EXPECT_TRUE(w.sbtnMon[4]->isChecked());
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(w.sbtnMon[size_t(m - 1)]->palette().color(QPalette::ButtonText), m <= 4 ? QColor(Qt::red) : QColor(Qt::black)) << m;
    // Month 5: 21 April to 20 May; 29 April is a national holiday (a Monday).
    Grid* g = w.pgridCalend;
    // Ten days from 21 to 30 April and twenty from 1 to 20 May. Row 0 is 21 April, so row 6 is the
    // 27th, row 8 the 29th, row 9 the 30th and row 10 is 1 May.
    ASSERT_EQ(g->Items(), 30);
    EXPECT_EQ(g->CellText(0, TfmCalender::kColDate), QStringLiteral(" 4 月 21 日"));
    EXPECT_EQ(g->CellText(0, TfmCalender::kColYoubi), QStringLiteral("日"));
    EXPECT_EQ(g->CellFontColor(0, TfmCalender::kColDate), QColor(Qt::red));
    EXPECT_EQ(g->CellFontColor(6, TfmCalender::kColYoubi), QColor(Qt::blue)) << "27 April, a Saturday";
    EXPECT_EQ(g->CellIndex(6, TfmCalender::kColKyuujitu), 1);
    EXPECT_EQ(g->CellFontColor(8, TfmCalender::kColDate), QColor(Qt::red)) << "29 April, a holiday";
    EXPECT_FALSE(g->CellText(8, TfmCalender::kColName).isEmpty());
    EXPECT_EQ(g->CellFontColor(9, TfmCalender::kColDate), QColor(Qt::black));
    EXPECT_EQ(g->CellText(9, TfmCalender::kColKinmu), QStringLiteral("日勤"));
    // Kind and pattern edited, kept across months, stored by date.
    g->setCellIndex(9, TfmCalender::kColKyuujitu, 2);
    g->setCellIndex(9, TfmCalender::kColKinmu, 1);
    // Setting a cell from code moves no focus, so the handler is called by hand to take the edit
    // over. That has to happen before the month changes, because the same grid is then filled with
    // other days.
    w.pgridCalendCellLostFocus(9, TfmCalender::kColKyuujitu);
    w.pgridCalendCellLostFocus(9, TfmCalender::kColKinmu);
    w.sbtnMon1Click(6);
    EXPECT_EQ(g->CellText(0, TfmCalender::kColDate), QStringLiteral(" 5 月 21 日"));
    w.sbtnMon1Click(5);
    EXPECT_EQ(g->CellIndex(9, TfmCalender::kColKyuujitu), 2);
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_EQ(intValue("tCalDay", "Calender = 1 AND Hizuke = 20240430", "Kyuujitu"), 2);
    // The second entry of the pattern box was chosen, index 1, and the key stored for it is 2.
    EXPECT_EQ(intValue("tCalDay", "Calender = 1 AND Hizuke = 20240430", "Kinmu"), 2);
    // A day on a pattern of another design shows none and keeps it.
    exec(QStringLiteral("UPDATE tCalDay SET Kinmu = 55 WHERE Calender = 1 AND Hizuke = 20240501"));
    // The row was changed behind the window's back, so it is loaded again. Key 55 is not among the
    // patterns offered, hence index -1.
    w.procCalenderShow();
    EXPECT_EQ(g->CellIndex(10, TfmCalender::kColKinmu), -1);
    g->setCellIndex(10, TfmCalender::kColKyuujitu, 1);
    // Leaving the pattern cell while it shows nothing must not write an empty choice over 55; only
    // the kind in the same row changes.
    w.pgridCalendCellLostFocus(10, TfmCalender::kColKinmu);
    w.pgridCalendCellLostFocus(10, TfmCalender::kColKyuujitu);
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_EQ(intValue("tCalDay", "Calender = 1 AND Hizuke = 20240501", "Kinmu"), 55);
    EXPECT_EQ(intValue("tCalDay", "Calender = 1 AND Hizuke = 20240501", "Kyuujitu"), 1);
}

TEST_F(CalenderWindow, TheWizardsPagesAndAReset)
{
    MsgScript script;
    TfmCalender& w = *open();
    // A design without patterns does not leave page 2; the shift's
    // count and intervals are limited; every interval 0 is refused.
    add(w, QStringLiteral("シフト"), [&](TmdlCalenderWiz& d) {
        EXPECT_EQ(d.Page(), 1);
        d.bbtnT1NextClick();
        EXPECT_EQ(d.Page(), 2);
        d.kcboxMDesign->setCurrentIndex(designIndex(d, 8));
        d.kcboxMDesignChange();
        d.bbtnT1NextClick();
        // Still page 2: the refusal holds the wizard where the design can be changed. With design
        // 9 the same button leads on to page 5.
        EXPECT_EQ(d.Page(), 2);
        EXPECT_EQ(script.shown().back().text, QStringLiteral("勤務体系が設定されていません。\n別の明細グループを指定して下さい。"));
        d.kcboxMDesign->setCurrentIndex(designIndex(d, 9));
        d.kcboxMDesignChange();
        d.bbtnT1NextClick();
        EXPECT_EQ(d.Page(), 5);
        d.kgrpKinmu->button(1)->click();
        d.kgrpKinmuClick();
        // The count is limited when the edit is left: 9 becomes 5.
        d.keditKinmuCnt->setText(QStringLiteral("9"));
        d.keditKinmuCntExit();
        EXPECT_EQ(d.keditKinmuCnt->text(), QStringLiteral("5"));
        d.keditKinmuCnt->setText(QStringLiteral("2"));
        d.keditKinmuCntExit();
        // With a count of 2, rows 0 and 1 are in use and row 2 is hidden. Index 5 is not a sixth
        // pattern but the adjustment row.
        EXPECT_FALSE(d.pnlKinmu[5]->isHidden()) << "the adjustment row from 2";
        EXPECT_TRUE(d.pnlKinmu[2]->isHidden());
        d.bbtnT1NextClick();
        EXPECT_EQ(d.Page(), 6);
        // An interval is cut to the 366 days of the year.
        d.keditKankaku[0]->setText(QStringLiteral("400"));
        d.keditKankakuExit(0);
        EXPECT_EQ(d.keditKankaku[0]->text(), QStringLiteral("366"));
        d.keditKankaku[0]->setText(QStringLiteral("0"));
        d.keditKankaku[1]->setText(QStringLiteral("0"));
        d.bbtnT1NextClick();
        EXPECT_EQ(d.Page(), 6);
        // Three days of the first pattern, then two of the second. Index 1 in the second pattern
        // box is key 2.
        d.keditKankaku[0]->setText(QStringLiteral("3"));
        d.keditKankaku[1]->setText(QStringLiteral("2"));
        d.kcboxKinmu[1]->setCurrentIndex(1);
        d.bbtnT1NextClick();
        d.bbtnT1NextClick();
        EXPECT_EQ(d.Page(), 8);
        d.kgrpKyuujitu->button(2)->click();
        d.bbtnT1NextClick();
        EXPECT_EQ(d.Page(), 10);
        // The first index is the week and the second the weekday, both from 0, so this is the
        // fourth Sunday, stored as Kyuujitu4Sun.
        d.kcboxWeek[3][0]->setCurrentIndex(2);
        d.bbtnT1NextClick();
        EXPECT_EQ(d.Page(), 11);
        EXPECT_FALSE(d.bbtnNext->isVisibleTo(&d));
        // OK is then clicked by add on page 10, so the wizard can be finished without standing on
        // its last page.
        d.bbtnT2BackClick();
        EXPECT_EQ(d.Page(), 10);
    });
    EXPECT_EQ(intValue("mCalend", "Searchkey = 1", "KinmuSetKbn"), 1);
    EXPECT_EQ(intValue("mCalend", "Searchkey = 1", "KinmuCnt"), 2);
    EXPECT_EQ(intValue("mCalend", "Searchkey = 1", "Kinmu2"), 2);
    EXPECT_EQ(intValue("mCalend", "Searchkey = 1", "Kyuujitu4Sun"), 2);
    // The year starts on 21 December, so the 21st to 23rd take pattern 1 and the 24th begins
    // pattern 2.
    EXPECT_EQ(intValue("tCalDay", "Calender = 1 AND Hizuke = 20231223", "Kinmu"), 1) << "three days of pattern 1";
    EXPECT_EQ(intValue("tCalDay", "Calender = 1 AND Hizuke = 20231224", "Kinmu"), 2) << "then two of pattern 2";

    // The rounding set, then a re-set: the late/early rounding and the
    // stamp unit stay, and the wizard shows what is stored.
    wd::test::whenModal<TmdlKmkHasuu>([](TmdlKmkHasuu* shown) {
        TmdlKmkHasuu& d = *shown;
        d.kedtTiSou->setText(QStringLiteral("15"));
        d.kcboxTiSou->setCurrentIndex(3);
        d.btnOk->click();
    });
    w.btnHasuuClick();
    ASSERT_TRUE(w.DbUpdate());
    // Written by SQL and then loaded by procCalenderShow, so the window knows the 5 before the
    // re-set and the save have to keep it.
    exec(QStringLiteral("UPDATE mCalend SET TimeStampTani = 5"));
    w.procCalenderShow();
    exec(QStringLiteral("INSERT INTO mSyain (SearchKey, SyainCD, SyainNM) VALUES (1, '0001', '山田')"));
    exec(QStringLiteral("INSERT INTO mSGSyain (SearchKey, Calender) VALUES (1, 1)"));
    wd::test::whenModal<TmdlCalenderWiz>([](TmdlCalenderWiz* shown) {
        TmdlCalenderWiz& d = *shown;
        EXPECT_EQ(d.Mode, 1);
        EXPECT_FALSE(d.kcboxMDesign->isEnabled()) << "an employee's calendar keeps its design";
        EXPECT_EQ(d.kedtCalender->text(), QStringLiteral("シフト"));
        EXPECT_EQ(d.kgrpKinmu->checkedId(), 1);
        EXPECT_EQ(d.kcboxWeek[3][0]->currentIndex(), 2);
        EXPECT_EQ(d.keditKankaku[1]->text(), QStringLiteral("2"));
        d.kgrpKinmu->button(0)->click();
        d.btnOk->click();
    });
    w.bbtnReSetClick();
    // A re-set works on the stored calendar, so deleting stays possible, unlike with a new one.
    EXPECT_TRUE(w.bbtn2->isEnabled());
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_EQ(intValue("mCalend", "Searchkey = 1", "KinmuSetKbn"), 0);
    EXPECT_EQ(intValue("mCalend", "Searchkey = 1", "TiSouHasuuTani"), 15);
    EXPECT_EQ(intValue("mCalend", "Searchkey = 1", "TiSouHasuuKbn"), 3);
    EXPECT_EQ(intValue("mCalend", "Searchkey = 1", "TimeStampTani"), 5);
    EXPECT_EQ(count("mCalend"), 1);
    // The 24th had pattern 2 under the shift; the days were laid out again with the first pattern.
    EXPECT_EQ(intValue("tCalDay", "Calender = 1 AND Hizuke = 20231224", "Kinmu"), 1);
}

TEST_F(CalenderWindow, TheRoundingDialog)
{
    MsgScript script;
    TfmCalender& w = *open();
    add(w, QStringLiteral("本社"));
    // The dialog is never shown. It works on CalTodList, which the calendar added above has
    // filled, so that calendar must come first.
    TmdlKmkHasuu d;
    d.FormCreate();
    Grid* g = d.pgridKomoku;
    ASSERT_EQ(g->Items(), 3);
    EXPECT_EQ(g->CellText(0, TmdlKmkHasuu::kColName), QStringLiteral("所定内勤"));
    // 7.75 typed shows 8:15; entered again it is 8.15.
    g->setCellText(0, TmdlKmkHasuu::kColUpper, QStringLiteral("7.75"));
    d.pgridKomokuCellLostFocus(0, TmdlKmkHasuu::kColUpper);
    EXPECT_EQ(g->CellText(0, TmdlKmkHasuu::kColUpper), QStringLiteral("8:15"));
    d.pgridKomokuCellGotFocus(0, TmdlKmkHasuu::kColUpper);
    EXPECT_EQ(g->CellText(0, TmdlKmkHasuu::kColUpper), QStringLiteral("8.15"));
    d.pgridKomokuCellLostFocus(0, TmdlKmkHasuu::kColUpper);
    // Units: 75 becomes 60, -5 becomes 0, 90 shows 0 when entered.
    g->setCellText(1, TmdlKmkHasuu::kColTani, QStringLiteral("75"));
    d.pgridKomokuCellLostFocus(1, TmdlKmkHasuu::kColTani);
    EXPECT_EQ(g->CellText(1, TmdlKmkHasuu::kColTani), QStringLiteral("60"));
    g->setCellText(2, TmdlKmkHasuu::kColTani, QStringLiteral("-5"));
    d.pgridKomokuCellLostFocus(2, TmdlKmkHasuu::kColTani);
    EXPECT_EQ(g->CellText(2, TmdlKmkHasuu::kColTani), QStringLiteral("0"));
    // Entering a cell treats a unit above the limit differently from leaving it: 90 shows 0 here,
    // while 75 was cut to 60 above.
    g->setCellText(2, TmdlKmkHasuu::kColTani, QStringLiteral("90"));
    d.pgridKomokuCellGotFocus(2, TmdlKmkHasuu::kColTani);
    EXPECT_EQ(g->CellText(2, TmdlKmkHasuu::kColTani), QStringLiteral("0"));
    d.kedtTiSou->setText(QStringLiteral("99"));
    d.kedtTiSouExit();
    EXPECT_EQ(d.kedtTiSou->text(), QStringLiteral("60"));
    // Cancel keeps the calendar's values; OK carries them to the save.
    d.btnEsc->click();
    EXPECT_EQ(CalTodList[0].MaximumTime, Currency());
    d.btnOk->click();
    EXPECT_EQ(CalTodList[0].MaximumTime, hm(8.15));
    // OK changed only the values in memory; the window's save writes them.
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_DOUBLE_EQ(value("tCalTod", "Calender = 1 AND Komoku = 87", "MaximumTime").toDouble(), 8.15);
    EXPECT_EQ(intValue("tCalTod", "Calender = 1 AND Komoku = 10", "HasuuTani"), 60);
    EXPECT_EQ(intValue("mCalend", "Searchkey = 1", "TiSouHasuuTani"), 60);
}

TEST_F(CalenderWindow, ClosingWithABlankName)
{
    MsgScript script;
    TfmCalender* w = open();
    add(*w, QStringLiteral("本社"));
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The name is cleared while its edit has the focus, so closing has to check a field that was
    // never left.
    w->kedtCalender->setFocus();
    w->kedtCalender->clear();
    const int before = script.count();
    TCloseAction action = caFree;
    w->FormClose(action);
    // FormClose answers through its argument: caNone keeps the window open.
    EXPECT_EQ(action, caNone);
    ASSERT_EQ(script.count(), before + 1);
    EXPECT_EQ(script.shown().back().text, QStringLiteral("カレンダー名を入力して下さい。"));
    action = caFree;
    // The second attempt goes through without another message, and the blank name is dropped in
    // favour of the stored one.
    w->FormClose(action);
    EXPECT_EQ(action, caFree);
    EXPECT_EQ(script.count(), before + 1);
    EXPECT_EQ(value("mCalend", "Searchkey = 1", "CalenderNM").toString(), QStringLiteral("本社"));
}

}  // namespace
}  // namespace wd::attendance::test
