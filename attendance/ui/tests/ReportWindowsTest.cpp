// The daily and monthly report windows on the test month: nothing shown
// before " 表示 ", the lines and their count, approval columns by mode, a
// closed month read-only, cells edited and saved on leaving, Enter along
// the rows, Esc, the deferred tally on the window's clock, and their
// registration.
#include "attendance/TimeEntry.h"
#include "attendance/tests/TimeCases.h"
#include "attendance/ui/AttendanceWindows.h"
#include "attendance/ui/SGMonthBar.h"
#include "attendance/ui/gSGGeppou.h"
#include "attendance/ui/gSGNippou.h"
#include "attendance/ui/tests/SGWindowFixture.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/widgets/grid.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QButtonGroup>
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace wd::attendance::test {
namespace {

// Runs the daily and monthly windows against a test company by calling their handlers in the order
// a user's actions would. A window is created, prepared by FormCreate, given a day or month and
// loaded by bbtnDispClick; only then does its grid hold lines. Edits go through the got-focus and
// lost-focus handlers into the line data, and reach the tables at DbUpdate or a month change.
// Settings such as the approval mode, the processing month and the department are read from the
// database or from globals, so the tests change them before the window loads.
class ReportWindows : public SGApprovalFixture {
protected:
    void SetUp() override
    {
        SGApprovalFixture::SetUp();
        // What openMonth sets up is wanted, not the object it returns, which is released before a
        // window opens.
        openMonth().reset();
    }
    void chooseDay(TfmSGNippou& w, int ymd)
    {
        // Each item ends in its date, as in "*20240105", so the end of the text identifies the
        // day. Without a match the selection stays as it was.
        for (int i = 0; i < w.kcboxDay->count(); ++i)
            if (w.kcboxDay->itemText(i).endsWith(QString::number(ymd)))
                w.kcboxDay->setCurrentIndex(i);
        // Called directly because Qt sends no index change when the day is already the current
        // one.
        w.kcboxDayChange();
    }
};

TEST_F(ReportWindows, TheDailyReportShowsADayWhenAsked)
{
    MsgScript script;
    TfmSGNippou w;
    w.FormCreate();
    ASSERT_FALSE(w.InitFailed);
    EXPECT_EQ(w.pgridTimeC->Items(), 0) << "nothing before " << "表示";
    EXPECT_TRUE(w.lblListCnt->text().isEmpty());
    EXPECT_FALSE(w.bbtnTimeStamp->isEnabled());
    // The month of January 2024 runs from 21 December to 20 January: 11 + 20 = 31 days.
    ASSERT_EQ(w.kcboxDay->count(), 31);
    EXPECT_EQ(w.kcboxDay->itemText(0), QStringLiteral(" 12月 21日(木)          *20231221"));
    chooseDay(w, 20240105);
    w.bbtnDispClick();
    ASSERT_EQ(w.pgridTimeC->Items(), 2);
    EXPECT_EQ(w.lblListCnt->text(), QStringLiteral("2名"));
    EXPECT_EQ(w.pgridTimeC->CellText(0, -1), QStringLiteral("山田"));
    EXPECT_TRUE(w.bbtnTimeStamp->isEnabled());
    EXPECT_FALSE(w.bbtnSyounin->isHidden());
    EXPECT_GT(w.pgridTimeC->columnWidth(TfmSGNippou::kColSyounin), 0);
    // A stamp typed, then a month change saves it first.
    w.pgridTimeCCellGotFocus(0, TfmSGNippou::kColIn);
    // The text is only turned into a time when the cell loses focus, where 9.00 becomes 9:00.
    w.pgridTimeC->setCellText(0, TfmSGNippou::kColIn, QStringLiteral("9.00"));
    w.pgridTimeCCellLostFocus(0, TfmSGNippou::kColIn);
    EXPECT_EQ(w.pgridTimeC->CellText(0, TfmSGNippou::kColIn), QStringLiteral("9:00"));
    // Typing an arrival also fills in the reason. JiyuuIndex is a position in Reasons, so the
    // position of 1 is looked up.
    EXPECT_EQ(w.Day.Lines[0].row().JiyuuIndex, w.Reasons.indexOf(1));
    w.sbtnMon1Click(2);
    EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 1 AND Hizuke = 20240105", "In").toDouble(), 9.0);
    EXPECT_EQ(w.pgridTimeC->Items(), 0) << "a month change clears the day";
}

// The table of cases typed as a departure over 18:00 in the daily report,
// on a day whose pattern changes the day at 5:00.
TEST_F(ReportWindows, EveryTimeOfTheTableOfCasesTakenOrRefusedWholeInTheDailyReport)
{
    MsgScript script;
    TfmSGNippou w;
    w.FormCreate();
    chooseDay(w, 20240105);
    w.bbtnDispClick();
    ASSERT_EQ(w.pgridTimeC->Items(), 2);
    // The departure column stands right after the arrival, and its time is Stamp[1] of the line.
    const int out = TfmSGNippou::kColIn + 1;
    // The first callback types a text the way a user would, entering and leaving the cell. The
    // other two read back the stored time and the displayed text, so a refused entry can be
    // checked in both.
    expectStampCases(
        script,
        [&](const QString& text) {
            w.pgridTimeCCellGotFocus(0, out);
            w.pgridTimeC->setCellText(0, out, text);
            w.pgridTimeCCellLostFocus(0, out);
        },
        [&] { return w.Day.Lines[0].row().Stamp[1]; }, [&] { return w.pgridTimeC->CellText(0, out); });
}

TEST_F(ReportWindows, DailyApprovalColumnByModeAndAClosedMonth)
{
    for (int mode : {0, 1}) {
        // Set before the window is created, so a new window is needed for each mode. Both 0 and 1
        // hide the button and bring the column to width 0.
        exec(QStringLiteral("UPDATE tSGCont SET SyouninUse = :M"), {{"M", mode}});
        MsgScript script;
        TfmSGNippou w;
        w.FormCreate();
        chooseDay(w, 20240105);
        w.bbtnDispClick();
        EXPECT_TRUE(w.bbtnSyounin->isHidden()) << mode;
        EXPECT_EQ(w.pgridTimeC->columnWidth(TfmSGNippou::kColSyounin), 0) << mode;
    }
    // With KyuyoSyoriMM at 3, month 1 is already closed. Its lines are still listed, but the cells
    // and the recalculation are disabled.
    KaisyaDef.KyuyoSyoriMM = 3;
    MsgScript script;
    TfmSGNippou w;
    w.FormCreate();
    w.sbtnMon1Click(1);
    EXPECT_TRUE(w.ClosedMonth);
    chooseDay(w, 20240105);
    w.bbtnDispClick();
    EXPECT_EQ(w.pgridTimeC->Items(), 2) << "shown";
    EXPECT_FALSE(w.bbtnReCalc->isEnabled());
    EXPECT_FALSE(w.pgridTimeC->CellEnabled(0, TfmSGNippou::kColIn));
}

TEST_F(ReportWindows, DailyEnterEscAndSaving)
{
    MsgScript script;
    TfmSGNippou w;
    w.FormCreate();
    chooseDay(w, 20240105);
    w.bbtnDispClick();
    // Enter on the departure goes to the next line's arrival.
    w.pgridTimeC->SelectCell(0, TfmSGNippou::kColIn + 1);
    QChar enter(QLatin1Char('\r'));
    w.pgridTimeCKeyPress(enter);
    EXPECT_EQ(w.pgridTimeC->ExitRow(), 1) << "the next line";
    // Esc answered with Cancel keeps the input, unsaved.
    w.pgridTimeCCellGotFocus(1, TfmSGNippou::kColIn);
    w.pgridTimeC->setCellText(1, TfmSGNippou::kColIn, QStringLiteral("8:30"));
    w.pgridTimeCCellLostFocus(1, TfmSGNippou::kColIn);
    // The answer is queued first, because the question comes up inside btnESCClick.
    script.cancel();
    w.btnESCClick();
    // The line holds 8:30 as hm(8.30), while the table stores 8.30, hours before the point and
    // minutes after it.
    EXPECT_EQ(w.Day.Lines[1].row().Stamp[0], hm(8.30));
    EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 2 AND Hizuke = 20240105", "In").toDouble(), 0.0);
    // A save stores it; an injected error keeps the input and the mark.
    company.execSQL(QStringLiteral("CREATE TRIGGER f BEFORE INSERT ON tTCStamp BEGIN SELECT RAISE(ABORT, 'x'); END"));
    // The trigger aborts the insert, so DbUpdate returns false. Write has to stay set, or the next
    // save would skip the line and the input would be lost.
    EXPECT_FALSE(w.DbUpdate());
    EXPECT_TRUE(w.Day.Lines[1].Write);
    company.execSQL(QStringLiteral("DROP TRIGGER f"));
    // The same input is saved without being typed again, and Write is cleared only now.
    EXPECT_TRUE(w.DbUpdate());
    EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 2 AND Hizuke = 20240105", "In").toDouble(), 8.30);
    EXPECT_FALSE(w.Day.Lines[1].Write);
}

TEST_F(ReportWindows, TheMonthlyReportTalliesAsItScrolls)
{
    // Four more employees beside the fixture's two make six lines, enough to leave some below the
    // visible part.
    for (int k = 3; k <= 6; ++k)
        addEmployee(k, QStringLiteral("社員%1").arg(k), kLayout);
    MsgScript script;
    TfmSGGeppou w;
    qint64 now = 0;
    // The window's clock reads the local variable, so adding to now lets time pass without
    // waiting. It is set before FormCreate.
    w.Clock = [&now] { return now; };
    w.FormCreate();
    ASSERT_FALSE(w.InitFailed);
    EXPECT_EQ(w.pgridTimeC->Items(), 0);
    EXPECT_FALSE(w.bbtnReCalc->isEnabled());
    w.pgridTimeC->resize(w.pgridTimeC->width(), 60);
    const int visible = w.visibleRows();
    // The test later looks at line visible + 1, and the last of the six lines has index 5.
    ASSERT_LT(visible, 5);
    w.bbtnDispClick();
    ASSERT_EQ(w.Month.Lines.size(), 6u);
    EXPECT_EQ(w.lblListCnt->text(), QStringLiteral("6名"));
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(w.Month.Lines[size_t(r)].Tallied, r <= visible) << r;
    // 200 ms after the scroll on the window's clock.
    w.show();
    // Lets the shown grid finish its layout, so that the scroll position set next can take effect.
    QApplication::processEvents();
    w.pgridTimeC->setTopRow(visible + 1);
    QApplication::processEvents();
    ASSERT_EQ(w.pgridTimeC->TopRow(), visible + 1);
    w.pgridTimeCScroll();
    // 150 ms after the scroll is too early for the tally; 60 more make 210, past the 200 ms wait.
    now += 150;
    w.Timer1Timer();
    EXPECT_FALSE(w.Month.Lines[size_t(visible + 1)].Tallied);
    now += 60;
    w.Timer1Timer();
    EXPECT_TRUE(w.Month.Lines[size_t(visible + 1)].Tallied);
    // A month button empties the grid until the display.
    w.sbtnMon1Click(2);
    EXPECT_EQ(w.pgridTimeC->Items(), 0);
}

TEST_F(ReportWindows, MonthlyCellsApprovalAndNobody)
{
    stamp(1, 20240105, 9, 18);
    dayRow(1, 20240105);
    MsgScript script;
    TfmSGGeppou w;
    w.FormCreate();
    w.bbtnDispClick();
    ASSERT_EQ(w.Month.Lines.size(), 2u);
    // The position of an item depends on the layout, so its column is found by key. It stays -1 if
    // the item is missing, and the check below stops the test.
    int col = -1;
    for (size_t c = 0; c < w.Month.Items.size(); ++c)
        if (w.Month.Items[c].key == 2)
            col = TfmSGGeppou::kColItem + int(c);
    ASSERT_GE(col, 0);
    EXPECT_EQ(w.pgridTimeC->CellText(0, col), QStringLiteral("8:00"));
    w.pgridTimeCCellGotFocus(0, col);
    w.pgridTimeC->setCellText(0, col, QStringLiteral("7.30"));
    w.pgridTimeCCellLostFocus(0, col);
    EXPECT_EQ(w.pgridTimeC->CellText(0, col), QStringLiteral("7:30"));
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_DOUBLE_EQ(mm(1, 2, "Value_Disp"), 7.30);
    // A value typed over the tally is marked in HandFlg when it is saved.
    EXPECT_EQ(intValue("tTCValMM", "Syain = 1 AND Hizuke = 202401 AND Komoku = 2", "HandFlg"), 1);
    // The approval box of a month with unstamped working days is set back.
    w.pgridTimeC->setCellChecked(0, TfmSGGeppou::kColSyounin, true);
    // The box is ticked before the handler is called, since the handler judges the new state and
    // takes it back on refusal.
    w.pgridTimeCCellClick(0, TfmSGGeppou::kColSyounin);
    EXPECT_FALSE(w.pgridTimeC->CellChecked(0, TfmSGGeppou::kColSyounin));
    EXPECT_EQ(script.shown().last().text, QStringLiteral("承認を行うことができません。\n打刻データの入力、もしくは確認をして下さい。"));
    // A department without staff: "0名", no approval or recalculation.
    exec(QStringLiteral("INSERT INTO mBumon (SearchKey, BumonCD1, BumonLevel, BumonNM1) VALUES (7, '07', 0, '空')"));
    SGBumonKey = 7;
    w.procGeppouLoad();
    EXPECT_EQ(w.lblListCnt->text(), QStringLiteral("0名"));
    EXPECT_FALSE(w.bbtnSyounin->isEnabled());
    EXPECT_FALSE(w.bbtnReCalc->isEnabled());
    // The department is a global and would otherwise limit the tests that follow.
    SGBumonKey = -1;
}

TEST_F(ReportWindows, PreviousYearAllRedAndRegistration)
{
    MsgScript script;
    TfmSGGeppou w;
    w.FormCreate();
    w.Bar->rgrpYear->button(0)->setChecked(true);
    // Checking a button from code sends no click signal, so the handler is called by hand.
    w.rgrpYearClick(0);
    for (int m = 1; m <= 12; ++m)
        EXPECT_TRUE(w.Bar->closed(m)) << m;
    // sbtnMon counts from 0, closed() from 1: index 11 is December.
    EXPECT_TRUE(w.Bar->sbtnMon[11]->isChecked());
    registerAttendanceWindows();
    EXPECT_TRUE(registeredWindow(QStringLiteral("fmSGNippou")));
    EXPECT_TRUE(registeredWindow(QStringLiteral("fmSGGeppou")));
}

}  // namespace
}  // namespace wd::attendance::test
