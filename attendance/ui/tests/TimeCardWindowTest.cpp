// The time card window and its dialogs on the test month: the month and
// employee shown, a stamp typed and saved on leaving the panel, a closed
// month read-only, the wizard buttons, the printing flag, the department
// and work-kind dialogs.
#include "attendance/TimeEntry.h"
#include "attendance/tests/TimeCases.h"
#include "attendance/ui/gTimeCard.h"
#include "attendance/ui/mBuSelect.h"
#include "attendance/ui/mKinmuChg.h"
#include "attendance/ui/tests/SGWindowFixture.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/testsupport/ui/ModalWait.h"
#include "platform/widgets/grid.h"
#include "shell/WindowRegistry.h"
#include "shell/gMain.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace wd::attendance::test {
namespace {

class TimeCardWindow : public SGWindowFixture {
protected:
    int rowOf(const TfmTimeCard& w, int ymd)
    {
        for (int r = 0; r < w.pgridTimeC->Items(); ++r)
            if (w.pgridTimeC->CellText(r, TfmTimeCard::kColDate) == QString::number(ymd))
                return r;
        return -1;
    }
};

TEST_F(TimeCardWindow, AMonthShownEditedAndSaved)
{
    MsgScript script;
    auto* w = new TfmTimeCard;
    w->FormCreate();
    ASSERT_FALSE(w->InitFailed);
    EXPECT_EQ(w->lblListCnt->text(), QStringLiteral("2名"));
    EXPECT_EQ(w->pnlSyoriYY->text(), QStringLiteral("2024年度"));
    EXPECT_TRUE(w->sbtnMon[0]->isChecked());
    ASSERT_EQ(w->pgridTimeC->Items(), 31);
    EXPECT_EQ(w->pgridTimeC->CellText(0, -1), QStringLiteral("12/21 (木)"));
    EXPECT_EQ(w->pgridTimeC->CellText(3, TfmTimeCard::kColKinmuBtn), QStringLiteral("法休"));
    const int r = rowOf(*w, 20240105);
    w->pgridTimeC->setCellText(r, TfmTimeCard::kColIn, QStringLiteral("9.00"));
    w->dayCellLeft(r, TfmTimeCard::kColIn);
    w->pgridTimeC->setCellText(r, TfmTimeCard::kColIn + 1, QStringLiteral("18:00"));
    w->dayCellLeft(r, TfmTimeCard::kColIn + 1);
    EXPECT_EQ(w->pgridTimeC->CellText(r, TfmTimeCard::kColIn), QStringLiteral("9:00"));
    EXPECT_EQ(w->pgridTimeC->CellIndex(r, TfmTimeCard::kColJiyuu), w->Reasons.indexOf(1));
    EXPECT_EQ(w->pgridTimeC->CellText(r, TfmTimeCard::kColItem + 1), QStringLiteral("8:00"));
    ASSERT_TRUE(w->DbUpdate());
    EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 1 AND Hizuke = 20240105", "Out").toDouble(), 18.0);
    EXPECT_DOUBLE_EQ(mm(1, 2), 8.0);
    // Esc with OK reloads what is stored.
    w->pgridTimeC->setCellText(r, TfmTimeCard::kColIn, QStringLiteral("7:00"));
    w->dayCellLeft(r, TfmTimeCard::kColIn);
    script.ok();
    w->btnESCClick();
    EXPECT_EQ(w->pgridTimeC->CellText(r, TfmTimeCard::kColIn), QStringLiteral("9:00"));
    EXPECT_FALSE(w->lblMissing->isVisibleTo(w));
    // An employee without a calendar gets a card that says so.
    exec(QStringLiteral("DELETE FROM mSGSyain WHERE SearchKey = 2"));
    exec(QStringLiteral("DELETE FROM tTCHead WHERE Syain = 2"));
    w->selectEmployee(1);
    EXPECT_EQ(w->pgridTimeC->Items(), 0);
    EXPECT_TRUE(w->lblMissing->isVisibleTo(w));
    EXPECT_TRUE(w->lblMissing->text().contains(QStringLiteral("社員就業設定")));
    w->selectEmployee(0);
    EXPECT_FALSE(w->lblMissing->isVisibleTo(w));
    // Closing remembers the order.
    w->kcboxSort->setCurrentIndex(1);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(intValue("tSGSySor", "1", "TimeStamp"), 1);
}

// Every text of the table of cases typed as a departure over 18:00, on a
// day whose pattern changes the day at 5:00: what the cell takes is kept
// and shown, a refused time is told by the field's name and the day keeps
// its 18:00; and an item's hours (a day's at most 24:00) read alike.
TEST_F(TimeCardWindow, EveryTimeOfTheTableOfCasesTakenOrRefusedWhole)
{
    MsgScript script;
    TfmTimeCard w;
    w.FormCreate();
    ASSERT_FALSE(w.InitFailed);
    const int r = rowOf(w, 20240105);
    const int out = TfmTimeCard::kColIn + 1;
    expectStampCases(
        script,
        [&](const QString& text) {
            w.pgridTimeC->setCellText(r, out, text);
            w.dayCellLeft(r, out);
        },
        [&] { return w.Month.Rows[size_t(r)].Stamp[1]; }, [&] { return w.pgridTimeC->CellText(r, out); });
    // An item's hours: 8:00 of overtime typed over the computed, then
    // texts that are no hours of one day.
    const int slot = 3;  // overtime
    ASSERT_EQ(w.Month.Items.Key[slot], 10);
    const int col = TfmTimeCard::kColItem + slot;
    w.pgridTimeC->setCellText(r, col, QStringLiteral("8.00"));
    w.dayCellLeft(r, col);
    ASSERT_EQ(w.Month.Rows[size_t(r)].Shown[slot], hm(8));
    for (const char* text : {"24:01", "1:60", "1e1", "-1", "8.5"}) {
        const int before = int(script.shown().size());
        w.pgridTimeC->setCellText(r, col, QString::fromUtf8(text));
        w.dayCellLeft(r, col);
        EXPECT_EQ(w.Month.Rows[size_t(r)].Shown[slot], hm(8)) << text;
        EXPECT_EQ(w.pgridTimeC->CellText(r, col), QStringLiteral("8:00")) << text;
        EXPECT_EQ(int(script.shown().size()) - before, 1) << text;
    }
    EXPECT_TRUE(script.shown().last().text.startsWith(w.Month.Items.Name[slot] + QStringLiteral("の時間が正しくありません。")));

    // Days and counts are read whole by their fields' rules: a day's 1.5
    // days is kept to 1 as the day's rules keep it; what is no number, or
    // a count that is not whole or below 0, is refused and the cell keeps
    // its value. A month's total holds at most 31 days.
    struct Case {
        int slot;
        const char* typed;
        bool refused;
        double kept;
    } cases[] = {{0, "1.5", false, 1}, {0, "0.5", false, 0.5}, {0, "abc", true, 0.5}, {0, "1e1", true, 0.5},
                 {0, "１", false, 1},  {6, "2", false, 2},     {6, "1.5", true, 2},   {6, "-1", true, 2},
                 {6, "nan", true, 2},  {6, "", false, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(w.Month.Items.Unit[size_t(c.slot)], c.slot == 0 ? ItemUnit::Days : ItemUnit::Count);
        const int at = TfmTimeCard::kColItem + c.slot;
        const int before = int(script.shown().size());
        w.pgridTimeC->setCellText(r, at, QString::fromUtf8(c.typed));
        w.dayCellLeft(r, at);
        EXPECT_EQ(w.Month.Rows[size_t(r)].Shown[size_t(c.slot)], Currency::fromDouble(c.kept)) << c.typed;
        EXPECT_EQ(int(script.shown().size()) - before, c.refused ? 1 : 0) << c.typed;
    }
    const int before = int(script.shown().size());
    w.pgridTCSum->setCellText(0, 1, QStringLiteral("32"));
    w.totalCellLeft(1);
    EXPECT_EQ(int(script.shown().size()) - before, 1) << "a month of 32 days";
    EXPECT_NE(w.Month.MonthShown[0], Currency::fromDouble(32));
}

TEST_F(TimeCardWindow, AClosedMonthIsReadOnly)
{
    openMonth().reset();  // month 1 has its headers and days
    KaisyaDef.KyuyoSyoriMM = 3;
    MsgScript script;
    TfmTimeCard w;
    w.FormCreate();
    ASSERT_FALSE(w.InitFailed);
    EXPECT_TRUE(w.sbtnMon[2]->isChecked());
    w.sbtnMonClick(1);
    EXPECT_TRUE(w.ClosedMonth);
    EXPECT_FALSE(w.bbtnReCalc->isEnabled());
    const int r = rowOf(w, 20240105);
    ASSERT_GE(r, 0);
    EXPECT_FALSE(w.pgridTimeC->CellEnabled(r, TfmTimeCard::kColIn));
    w.pgridTimeC->setCellText(r, TfmTimeCard::kColIn, QStringLiteral("9:00"));
    w.dayCellLeft(r, TfmTimeCard::kColIn);
    EXPECT_TRUE(w.DbUpdate());
    EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 1 AND Hizuke = 20240105", "In").toDouble(), 0.0);
}

// The salary wizard's step: Back 3, Next 1, Cancel 4, what was typed
// saved whichever way it is left.
TEST_F(TimeCardWindow, TheWizardButtons)
{
    MsgScript script;
    for (const auto& [button, result] : {std::pair{0, 3}, std::pair{1, 1}, std::pair{2, 4}}) {
        const int which = button;
        wd::test::whenModal<TfmTimeCard>([&, which](TfmTimeCard* shown) {
            TfmTimeCard& w = *shown;
            EXPECT_FALSE(w.btnF5->isVisibleTo(&w));
            const int r = rowOf(w, 20240105);
            QApplication::setActiveWindow(&w);
            w.pgridTimeC->setFocus();
            ASSERT_TRUE(w.pnlClient->isAncestorOf(QApplication::focusWidget()));
            w.pgridTimeC->setCellText(r, TfmTimeCard::kColIn, QStringLiteral("8.%1").arg(which, 2, 10, QLatin1Char('0')));
            w.dayCellLeft(r, TfmTimeCard::kColIn);
            QPushButton* buttons[] = {w.btnBack, w.btnNext, w.btnCancel};
            EXPECT_TRUE(buttons[which]->isVisibleTo(&w));
            buttons[which]->setFocus();
            buttons[which]->click();
        });
        EXPECT_EQ(procTimeCardShow(1), result) << button;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 1 AND Hizuke = 20240105", "In").toDouble(), 8.0 + button / 100.0)
            << "the step saves whichever way it is left";
    }
}

// While the list prints, Esc, help, a second print and closing are
// refused; once it is done they work again.
TEST_F(TimeCardWindow, PrintingRefusesEscHelpPrintAndClosing)
{
    MsgScript script;
    TfmTimeCard w;
    w.FormCreate();
    ASSERT_FALSE(w.InitFailed);
    w.show();
    QApplication::setActiveWindow(&w);
    QStringList topics;
    const auto viewer = TfmDefaultForm::HelpViewer;
    TfmDefaultForm::HelpViewer = [&](const QString& topic) { topics << topic; };
    const int route = EntryRoute;
    EntryRoute = 3;
    const auto keys = [&w] {
        for (int key : {int(Qt::Key_Escape), int(Qt::Key_F1), int(Qt::Key_F3)}) {
            w.pgridTimeC->setFocus();
            w.FormKeyUp(key, Qt::NoModifier);
        }
    };
    int prints = 0;
    bool closed = true;
    registerRoutine(QStringLiteral("procPrnKinmuList"), [&](const QList<int>&) {
        ++prints;
        EXPECT_TRUE(w.PrintBusy);
        keys();
        w.btnESCClick();
        w.btnF1Click();
        w.btnF3Click();
        closed = w.close();
        return 1;
    });
    w.btnF3Click();
    EXPECT_EQ(prints, 1) << "no second print";
    EXPECT_FALSE(closed);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(topics.isEmpty());
    EXPECT_EQ(script.count(), 0) << "no Esc question";
    EXPECT_FALSE(w.PrintBusy);
    // Afterwards the same keys ask, help and print.
    script.cancel();
    keys();
    EXPECT_EQ(script.count(), 1);
    EXPECT_EQ(topics.size(), 1);
    EXPECT_EQ(prints, 2);
    registerRoutine(QStringLiteral("procPrnKinmuList"), {});
    EXPECT_TRUE(w.close());
    TfmDefaultForm::HelpViewer = viewer;
    EntryRoute = route;
}

TEST_F(TimeCardWindow, HelpByTheRoadItWasOpenedBy)
{
    MsgScript script;
    TfmTimeCard w;
    w.FormCreate();
    QStringList topics;
    const auto viewer = TfmDefaultForm::HelpViewer;
    TfmDefaultForm::HelpViewer = [&](const QString& topic) { topics << topic; };
    const int route = EntryRoute;
    for (int r : {2, 3, 0}) {
        EntryRoute = r;
        w.btnF1Click();
    }
    EntryRoute = route;
    TfmDefaultForm::HelpViewer = viewer;
    EXPECT_EQ(topics, (QStringList{"html\\topic4-1-4-2.htm", "html\\topic4-6-7.htm"}));
}

TEST_F(TimeCardWindow, TheDepartmentDialog)
{
    exec(QStringLiteral("DELETE FROM mBumon"));
    exec(QStringLiteral("INSERT INTO mBumon (SearchKey, BumonCD1, BumonCD2, BumonLevel, BumonNM1, BumonNM2) VALUES "
                        "(1, '01', NULL, 0, '本社', NULL), (2, '01', '10', 1, NULL, '総務'), (4, '02', NULL, 0, '支店', NULL), "
                        "(5, '02', '10', 1, NULL, '営業')"));
    TmdlBuSelect d;
    d.FormCreate();
    ASSERT_EQ(d.treeBumon->topLevelItemCount(), 2);
    EXPECT_EQ(d.treeBumon->topLevelItem(0)->text(0), QStringLiteral("01:本社"));
    EXPECT_EQ(d.treeBumon->topLevelItem(1)->child(0)->text(0), QStringLiteral("10:営業"));
    d.procBumonKeySet(5);
    EXPECT_EQ(d.funcbumonKeyGet(), 5);
    d.treeMouseDown();  // a press that did not move the selection
    EXPECT_EQ(d.funcbumonKeyGet(), -1);
    d.procBumonKeySet(99);
    EXPECT_EQ(d.funcbumonKeyGet(), -1) << "a department that no longer exists";
}

TEST_F(TimeCardWindow, TheWorkKindDialog)
{
    exec(QStringLiteral("INSERT INTO mKinmu (Searchkey, KinmuNM, MDesign, Higawari, Tyokkou, Tyokki) VALUES (2, '夜勤', 9, 12, 0, 6)"));
    TSGTablesOpen open(company);
    TmdlKinmuChg d;
    d.FormCreate();
    d.procInitForm(QStringLiteral("12/24 (日)"), QString(), 2, kLayout, 1);
    EXPECT_EQ(d.lblMes1->text(), QStringLiteral("12/24 (日) - 法定休日"));
    EXPECT_EQ(d.kcboxKinmu->count(), 2);
    EXPECT_EQ(d.funcKinmuKeyGet(), 1);
    EXPECT_EQ(d.lblStart->text(), QStringLiteral("9:00"));
    d.kcboxKinmu->setCurrentIndex(1);
    EXPECT_TRUE(d.lblStart->text().isEmpty()) << "a start of 0:00 shows nothing";
    EXPECT_EQ(d.funcKinmuKbnGet(), 2);
    d.procInitForm(QStringLiteral("12/24 (日)"), QString(), 0, kLayout, 77);
    EXPECT_EQ(d.funcKinmuKeyGet(), 0) << "a pattern of another layout";
    EXPECT_TRUE(d.lblMes2->text().isEmpty());
}

}  // namespace
}  // namespace wd::attendance::test
