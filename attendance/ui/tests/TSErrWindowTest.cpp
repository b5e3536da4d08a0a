// The missing-stamp check window on the tally fixture's month: the list
// shown and its count, a correction saved when the focus leaves the list,
// moving through cells writing nothing, Esc, the row limit's warning, the
// late/early list tallied once a month and a finalised month read-only,
// and the wizard step's results.
#include "attendance/TimeEntry.h"
#include "attendance/tests/TimeCases.h"
#include "attendance/ui/SGMonthBar.h"
#include "attendance/ui/gTSErr.h"
#include "attendance/ui/gTimeCard.h"
#include "attendance/ui/mPrnTSErrList.h"
#include "foundation/controls/KikanPanel.h"
#include "attendance/ui/tests/SGWindowFixture.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/testsupport/ui/ModalWait.h"
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace wd::attendance::test {
namespace {

class TSErrWindow : public SGWindowFixture {
protected:
    int rowOf(const TfmTSErr& w, int syain, int ymd)
    {
        for (int r = 0; r < w.pgridTimeC->Items(); ++r)
            if (w.pgridTimeC->CellText(r, -5) == QString::number(syain) && w.pgridTimeC->CellText(r, -4) == QString::number(ymd))
                return r;
        return -1;
    }
    // Types into a time cell as the grid does: entered, typed, left.
    void type(TfmTSErr& w, int r, int c, const QString& text)
    {
        w.pgridTimeCCellGotFocus(r, c);
        w.pgridTimeC->setCellText(r, c, text);
        w.pgridTimeCCellLostFocus(r, c);
    }
};

TEST_F(TSErrWindow, ACorrectionSavedWhenTheFocusLeavesTheList)
{
    MsgScript script;
    auto* w = new TfmTSErr;
    w->FormCreate();
    ASSERT_FALSE(w->InitFailed);
    EXPECT_EQ(w->pnlSyoriYY->text(), QStringLiteral("2024年度"));
    EXPECT_TRUE(w->sbtnMon[0]->isChecked());
    // Every working day of both employees lacks its stamps.
    EXPECT_EQ(w->lblListCnt->text(), QStringLiteral("54件"));
    ASSERT_EQ(w->pgridTimeC->Items(), 54);
    EXPECT_EQ(w->pgridTimeC->CellText(0, -2), QStringLiteral("山田"));
    EXPECT_EQ(w->pgridTimeC->CellText(1, -2), QString());
    EXPECT_EQ(w->pgridTimeC->CellText(27, -2), QStringLiteral("佐藤"));
    EXPECT_EQ(w->pgridTimeC->CellText(0, -1), QStringLiteral("12/21 (木)"));
    EXPECT_EQ(w->pgridTimeC->ColWidth(TfmTSErr::kColTiSou), 0);

    const int r = rowOf(*w, 1, 20240105);
    ASSERT_GE(r, 0);
    // Moving through the cells changes nothing and writes nothing.
    for (int c : {TfmTSErr::kColKinmuBtn, TfmTSErr::kColJiyuu, TfmTSErr::kColIn, TfmTSErr::kColIn + 1}) {
        w->pgridTimeCCellGotFocus(r, c);
        w->pgridTimeCCellLostFocus(r, c);
    }
    EXPECT_FALSE(w->List.Rows[size_t(r)].Written);
    type(*w, r, TfmTSErr::kColIn, QStringLiteral("9.00"));
    type(*w, r, TfmTSErr::kColIn + 1, QStringLiteral("18.00"));
    EXPECT_EQ(w->pgridTimeC->CellText(r, TfmTSErr::kColIn), QStringLiteral("9:00"));
    EXPECT_EQ(w->pgridTimeC->CellIndex(r, TfmTSErr::kColJiyuu), w->JiyuuList.indexOf(1)) << "reason 1 on a working day";
    EXPECT_EQ(w->pgridTimeC->CellText(r, TfmTSErr::kColWrite), QStringLiteral("1"));
    ASSERT_TRUE(w->DbUpdate());
    EXPECT_EQ(w->pgridTimeC->CellText(r, TfmTSErr::kColWrite), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 1 AND Hizuke = 20240105", "Out").toDouble(), 18.0);
    EXPECT_EQ(intValue("tTCStamp", "Syain = 1 AND Hizuke = 20240105", "Jiyuu"), 1);
    EXPECT_DOUBLE_EQ(dd(1, 20240105, 2), 8.0);
    EXPECT_DOUBLE_EQ(mm(1, 2), 8.0);
    EXPECT_EQ(count("tTCValDD", "Syain = 2"), 0) << "only the written employee";

    // Esc with OK takes back what was typed since.
    type(*w, r, TfmTSErr::kColIn, QStringLiteral("7.00"));
    script.ok();
    w->btnESCClick();
    EXPECT_EQ(w->pgridTimeC->Items(), 53) << "the corrected day is no longer missing";
    EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 1 AND Hizuke = 20240105", "In").toDouble(), 9.0);

    // Closing remembers the order.
    w->kcboxSort->setCurrentIndex(1);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(intValue("tSGSySor", "1", "TimeStamp"), 1);
}

// The table of cases typed as a departure over 18:00 on the missing-stamp
// list, on a day whose pattern changes the day at 5:00.
TEST_F(TSErrWindow, EveryTimeOfTheTableOfCasesTakenOrRefusedWhole)
{
    MsgScript script;
    TfmTSErr w;
    w.FormCreate();
    const int r = rowOf(w, 1, 20240105);
    ASSERT_GE(r, 0);
    const int out = TfmTSErr::kColIn + 1;
    expectStampCases(
        script, [&](const QString& text) { type(w, r, out, text); }, [&] { return w.List.Rows[size_t(r)].Day.Stamp[1]; },
        [&] { return w.pgridTimeC->CellText(r, out); });
}

// The window opens on the month being worked: the open salary month, or
// the one after it once that is finalised, the year's first before any is started.
TEST_F(TSErrWindow, OpensOnTheMonthBeingWorked)
{
    MsgScript script;
    for (const auto& [month, finalised, shown] : {std::tuple{3, false, 3}, std::tuple{3, true, 4}, std::tuple{11, false, 11}}) {
        KaisyaDef.KyuyoSyoriMM = month;
        exec(QStringLiteral("UPDATE tKakutei SET KyuyoKakutei%1 = %2").arg(month).arg(finalised ? 1 : 0));
        TfmTSErr w;
        w.FormCreate();
        ASSERT_FALSE(w.InitFailed);
        EXPECT_TRUE(w.sbtnMon[size_t(shown - 1)]->isChecked()) << month << finalised;
        EXPECT_EQ(w.ShownMonth, shown) << month << finalised;
        EXPECT_EQ(SGPeriod.SGMonth, shown) << month << finalised;
        // Its list print offers that month.
        TmdlPrnTSErrList print(&w);
        print.FormCreate();
        EXPECT_EQ(print.pnlKikan->Stno(), shown) << month << finalised;
        EXPECT_EQ(print.pnlKikan->Cell(print.pnlKikan->Stno())->text(), QString::number(shown)) << month << finalised;
    }
    // No salary month started: the year's first salary month, December for
    // a company taken on in December, whatever month a screen was turned to.
    KaisyaDef.KyuyoSyoriMM = 0;
    for (const auto& [first, shown] : {std::pair{12, 12}, std::pair{1, 1}}) {
        KaisyaDef.KyuyoKaisiMM = first;
        {
            TfmTimeCard card;
            card.FormCreate();
            ASSERT_FALSE(card.InitFailed);
            EXPECT_TRUE(card.sbtnMon[size_t(shown - 1)]->isChecked()) << first;
            card.sbtnMon[1]->click();
            EXPECT_EQ(card.ShownMonth, 2);
        }
        TfmTSErr w;
        w.FormCreate();
        EXPECT_EQ(w.ShownMonth, shown) << first;
        EXPECT_TRUE(w.sbtnMon[size_t(shown - 1)]->isChecked()) << first;
        EXPECT_FALSE(w.MonthLocked) << first;
        for (int m = 1; m <= 12; ++m)
            EXPECT_FALSE(w.Buttons.closed(m)) << first << " month " << m << " is red";
        TmdlPrnTSErrList print(&w);
        print.FormCreate();
        EXPECT_EQ(print.pnlKikan->Stno(), shown) << first;
    }
}

TEST_F(TSErrWindow, TheRowLimitIsToldOnce)
{
    for (int k = 3; k <= 40; ++k)
        addEmployee(k, QStringLiteral("社員%1").arg(k), kLayout);
    MsgScript script;
    TfmTSErr w;
    w.FormCreate();
    ASSERT_FALSE(w.InitFailed);
    EXPECT_EQ(w.pgridTimeC->Items(), 1000);
    EXPECT_EQ(w.lblListCnt->text(), QStringLiteral("1000件"));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].kind, MsgKind::Warning);
    EXPECT_EQ(script.shown()[0].lines().value(0), QStringLiteral("打刻漏れ件数が表示最大値１、０００件に達しました。"));
}

TEST_F(TSErrWindow, TheLateEarlyListTalliesAMonthOnce)
{
    {
        auto open = openMonth();
        for (int ymd : days_)
            dayRow(1, ymd);
        stamp(1, 20240105, 9.30, 18);
    }
    MsgScript script;
    TfmTSErr w;
    w.FormCreate();
    ASSERT_FALSE(w.InitFailed);
    w.rgrpList->button(1)->setChecked(true);
    w.rgrpListClick();
    EXPECT_EQ(w.TallyDone[1][1], 1);
    ASSERT_EQ(w.pgridTimeC->Items(), 1) << "the first late/early list tallies the month";
    EXPECT_EQ(w.pgridTimeC->CellText(0, TfmTSErr::kColTiSou), QStringLiteral("0:30"));
    EXPECT_EQ(w.pgridTimeC->CellText(0, TfmTSErr::kColTiSou + 1), QStringLiteral("-"));
    EXPECT_EQ(w.pgridTimeC->ColWidth(TfmTSErr::kColTiSou), 55);
    EXPECT_EQ(w.lblListCnt->text(), QStringLiteral("1件"));
    // A later stamp is not tallied again by showing the list again.
    stamp(1, 20240109, 9.45, 18);
    w.rgrpListClick();
    EXPECT_EQ(w.pgridTimeC->Items(), 1);
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(TSErrWindow, AFinalisedMonthIsNeverTalliedAndReadOnly)
{
    {
        auto open = openMonth();
        for (int ymd : days_)
            dayRow(1, ymd);
        stamp(1, 20240105, 9.30, 18);
        stamp(1, 20240108, 9, 0);
        exec(QStringLiteral("UPDATE tTCStamp SET TSFinKbn = -1 WHERE Hizuke = 20240108"));
    }
    KaisyaDef.KyuyoSyoriMM = 2;
    MsgScript script;
    TfmTSErr w;
    w.FormCreate();
    ASSERT_FALSE(w.InitFailed);
    EXPECT_TRUE(w.sbtnMon[1]->isChecked());
    EXPECT_EQ(w.TallyDone[1][1], 9);
    w.rgrpList->button(1)->setChecked(true);
    w.sbtnMon1Click(1);
    EXPECT_TRUE(w.MonthLocked);
    EXPECT_EQ(w.pgridTimeC->Items(), 0) << "the late arrival was never tallied";
    EXPECT_EQ(w.lblListCnt->text(), QString());
    w.rgrpList->button(0)->setChecked(true);
    w.rgrpListClick();
    const int r = rowOf(w, 1, 20240108);
    ASSERT_GE(r, 0);
    EXPECT_FALSE(w.EditEvents);
    EXPECT_FALSE(w.pgridTimeC->ColEnabled(TfmTSErr::kColIn));
    type(w, r, TfmTSErr::kColIn, QStringLiteral("8.00"));
    EXPECT_FALSE(w.List.Rows[size_t(r)].Written);
    EXPECT_TRUE(w.DbUpdate());
    EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 1 AND Hizuke = 20240108", "In").toDouble(), 9.0);
}

TEST_F(TSErrWindow, TheWizardStepGivesBackNextAndCancel)
{
    MsgScript script;
    for (const auto& [button, result] : {std::pair{0, 3}, std::pair{1, 1}, std::pair{2, 4}}) {
        const int which = button;
        wd::test::whenModal<TfmTSErr>([&, which](TfmTSErr* shown) {
            TfmTSErr& w = *shown;
            EXPECT_FALSE(w.btnF5->isVisibleTo(&w));
            const int r = rowOf(w, 2, 20240105);
            type(w, r, TfmTSErr::kColIn, QStringLiteral("8.%1").arg(which, 2, 10, QLatin1Char('0')));
            QPushButton* buttons[] = {w.btnBack, w.btnNext, w.btnCancel};
            buttons[which]->setFocus();
            buttons[which]->click();
        });
        EXPECT_EQ(procTSErrShow(1), result) << button;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 2 AND Hizuke = 20240105", "In").toDouble(), 8.0 + button / 100.0)
            << "the step saves whichever way it is left";
    }
}

}  // namespace
}  // namespace wd::attendance::test
