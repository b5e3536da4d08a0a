// The choice dialog of the commands, the time card's command buttons and
// approval cells, the approval-mode dialog, the transfer dialog with its
// banners, list, ticks and refusal view, and the wizard's transfer step.
#include "attendance/ui/AttendanceWindows.h"
#include "attendance/ui/gTimeCard.h"
#include "attendance/ui/mMeisaiPush.h"
#include "attendance/ui/mSGSyounin.h"
#include "attendance/ui/mTSAction.h"
#include "attendance/ui/tests/SGWindowFixture.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyRadioGroup.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/testsupport/ui/ModalWait.h"
#include "platform/widgets/grid.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace wd::attendance::test {
namespace {

// Checks first what each mode shows, then what it returns for given choices, and last the complete
// run through funcTSActionRun. The first two parts call procFormCreat directly and never show the
// dialog.
TEST(TSAction, ChoicesByMode)
{
    struct Case {
        int mode;
        const char* caption;
        int scopes;  // 0: the scope part hidden
        int recalc;  // recalculation choices, 0: hidden
        bool boxes;
    };
    const Case cases[] = {{0, "打刻", 2, 0, false},
                          {1, "打刻ｸﾘｱ・ｶﾚﾝﾀﾞｰ値再設定", 3, 0, true},
                          {2, "再計算", 0, 3, false},
                          {3, "再計算", 0, 2, false},
                          {4, "打刻ｸﾘｱ・ｶﾚﾝﾀﾞｰ値再設定", 2, 0, true}};
    for (const Case& c : cases) {
        TmdlTSAction d;
        // Taken before the mode is applied, so the check at the end of the loop can tell a
        // shortened dialog from one left at full height.
        const int designHeight = d.height();
        d.procFormCreat(c.mode);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.caption)) << c.mode;
        // isHidden reports the widget's own flag and works on a dialog that is not on screen,
        // where isVisible would be false for every part.
        EXPECT_EQ(!d.pnlTop->isHidden(), c.scopes > 0) << c.mode;
        if (c.scopes > 0) {
            EXPECT_EQ(d.krgrpWhich->Items().size(), c.scopes) << c.mode;
            EXPECT_EQ(d.krgrpWhich->ItemIndex(), 1) << c.mode;
        }
        // The flag of the parent has to be tested too: mode 0 hides pnlBottom as a whole and
        // leaves krgrpReCal itself unhidden.
        EXPECT_EQ(!d.krgrpReCal->isHidden() && !d.pnlBottom->isHidden(), c.recalc > 0) << c.mode;
        if (c.recalc > 0)
            EXPECT_EQ(d.krgrpReCal->Items().size(), c.recalc) << c.mode;
        EXPECT_EQ(!d.krgrpClear->isHidden() && !d.pnlBottom->isHidden(), c.boxes) << c.mode;
        // Only the modes that drop a half get shorter; 1 and 4 keep both halves and the full
        // height.
        EXPECT_EQ(d.height() < designHeight, c.mode == 0 || c.mode == 2 || c.mode == 3) << c.mode;
    }

    struct Action {
        int mode;
        bool tc, kinmu, kinmuKbn;
        int scope, recalc;
        int which, action;
    };
    // The rows also set controls the mode does not offer, to show that they are ignored: mode 2
    // with the stamp box ticked still returns only the recalculation index, with -1 as the scope.
    // In mode 1, three ticks give 111 and none gives 0.
    const Action actions[] = {
        {0, true, false, false, 0, 0, 0, -1},   {1, false, false, false, 2, 0, 2, 0},
        {1, false, false, true, 1, 0, 1, 100},  {1, true, true, true, 0, 0, 0, 111},
        {4, true, true, false, 1, 0, 1, 11},    {2, true, false, false, 0, 1, -1, 1},
        {2, true, false, false, 0, 2, -1, 2},   {3, true, false, false, 0, 1, -1, 1},
    };
    for (const Action& a : actions) {
        TmdlTSAction d;
        d.procFormCreat(a.mode);
        d.kcboxTC->setChecked(a.tc);
        d.kcboxKinmu->setChecked(a.kinmu);
        d.kcboxKinmuKbn->setChecked(a.kinmuKbn);
        d.krgrpWhich->SetItemIndex(a.scope);
        d.krgrpReCal->SetItemIndex(a.recalc);
        // Both start at 0, so an expected -1 can only come from the call.
        int which = 0, action = 0;
        d.procActionKbnGet(which, action);
        EXPECT_EQ(which, a.which) << a.mode;
        EXPECT_EQ(action, a.action) << a.mode;
    }
    TmdlTSAction three;
    three.procFormCreat(3);
    // The same index 1 means the totals in mode 2, so the text is checked here and not just the
    // number of entries.
    EXPECT_EQ(three.krgrpReCal->Items().at(1), QStringLiteral("全て再計算する。"));

    // Each use makes a dialog of its own: the defaults come back.
    for (int round = 0; round < 2; ++round) {
        // The handler is set up before the call because funcTSActionRun blocks in exec() until the
        // dialog is closed. Choosing index 0 in the first round and finding 1 again in the second
        // shows that no choice is carried over.
        wd::test::whenModal<TmdlTSAction>([](TmdlTSAction* d) {
            EXPECT_EQ(d->krgrpWhich->Items().size(), 2);
            EXPECT_EQ(d->krgrpWhich->ItemIndex(), 1);
            d->krgrpWhich->SetItemIndex(0);
            d->btnOk->click();
        });
        int which = -1, action = 0;
        ASSERT_TRUE(funcTSActionRun(0, which, action));
        EXPECT_EQ(which, 0);
    }
    wd::test::whenModal<TmdlTSAction>([](TmdlTSAction* d) { d->btnEsc->click(); });
    int which = -1, action = -1;
    EXPECT_FALSE(funcTSActionRun(1, which, action));
}

class ApprovalWindows : public SGApprovalFixture {
protected:
    void SetUp() override
    {
        SGApprovalFixture::SetUp();
        KaisyaDef.TimeTani = 1;
    }
    // Finds the grid row of a date written as yyyymmdd, as in 20240104, by comparing the cell
    // text. It returns -1 when the date is not listed.
    int rowOf(const TfmTimeCard& w, int ymd)
    {
        for (int r = 0; r < w.pgridTimeC->Items(); ++r)
            if (w.pgridTimeC->CellText(r, TfmTimeCard::kColDate) == QString::number(ymd))
                return r;
        return -1;
    }
    void stampWorkingDays()
    {
        // Changes the stored rows directly, so it has to run before a window loads the month.
        exec(QStringLiteral("UPDATE tTCStamp SET \"In\" = 9, Out = 18, Jiyuu = 1 WHERE KinmuKbn = 0"));
    }
};

TEST_F(ApprovalWindows, TimeCardCommandsAndApprovalCells)
{
    // The object returned by openMonth is released at once; the test then works with a window of
    // its own.
    openMonth().reset();
    stampWorkingDays();
    MsgScript script;
    TfmTimeCard w;
    w.FormCreate();
    ASSERT_FALSE(w.InitFailed);
    EXPECT_TRUE(w.bbtnSyounin->isEnabled());
    EXPECT_TRUE(w.pgridTimeC->ColEnabled(TfmTimeCard::kColSyounin));
    // The day approval cell, then the month's.
    const int r = rowOf(w, 20240104);
    // The tick is set first and the handler called afterwards, which then acts on the state it
    // finds in the cell.
    w.pgridTimeC->setCellChecked(r, TfmTimeCard::kColSyounin, true);
    w.dayApprovalClick(r);
    EXPECT_TRUE(w.Month.Rows[size_t(r)].Syounin);
    EXPECT_FALSE(w.pgridTimeC->CellEnabled(r, TfmTimeCard::kColIn)) << "the approved day is locked";
    // With one day approved and the others open, the month must be refused and its tick taken
    // back.
    w.pgridTCSum->setCellChecked(0, 0, true);
    w.monthApprovalClick();
    EXPECT_FALSE(w.Month.Approved) << "other days are not approved yet";
    EXPECT_FALSE(w.pgridTCSum->CellChecked(0, 0));
    // The button approves the rest and the month.
    script.ok();
    w.bbtnSyouninClick();
    EXPECT_TRUE(w.Month.Approved);
    EXPECT_TRUE(w.pgridTCSum->CellChecked(0, 0));
    // Every other command is refused now, before its dialog.
    const int before = script.count();
    w.bbtnTimeStampClick();
    w.bbtnTSClearClick();
    w.bbtnReCalcClick();
    // One message for each of the three commands. No handler for a modal dialog is waiting here,
    // so a command that went on to open its dialog would have nobody to close it.
    ASSERT_EQ(script.count(), before + 3);
    EXPECT_EQ(script.shown().last().text, QStringLiteral("承認が完了している為この処理はキャンセルされます。"));
    // The approvals are looked up in the database only after this update. January gives 31
    // approved day rows for the employee, days without work included.
    ASSERT_TRUE(w.DbUpdate());
    EXPECT_EQ(intValue("tTCHead", "Syain = 1 AND Hizuke = 202401", "SyouninFlg"), 1);
    EXPECT_EQ(count("tTCStamp", "Syain = 1 AND SyouninFlg = 1"), 31);
}

TEST_F(ApprovalWindows, TimeCardStampAndClearThroughTheDialog)
{
    openMonth().reset();
    MsgScript script;
    TfmTimeCard w;
    w.FormCreate();
    ASSERT_FALSE(w.InitFailed);
    const int r = rowOf(w, 20240104);
    // Scope 0 means the current row, so the selection decides which day is stamped. The next row
    // is checked as well, to prove that the command stayed on one day.
    w.pgridTimeC->SelectCell(r, TfmTimeCard::kColIn);
    wd::test::whenModal<TmdlTSAction>([](TmdlTSAction* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("打刻"));
        d->krgrpWhich->SetItemIndex(0);
        d->btnOk->click();
    });
    w.bbtnTimeStampClick();
    EXPECT_EQ(w.pgridTimeC->CellText(r, TfmTimeCard::kColIn), QStringLiteral("9:00"));
    EXPECT_EQ(w.pgridTimeC->CellText(r + 1, TfmTimeCard::kColIn), QString());
    // All employees: the first one's stamp, saved first, is cleared too.
    wd::test::whenModal<TmdlTSAction>([](TmdlTSAction* d) {
        // Index 2 exists only in the three-scope list of mode 1. The boxes keep their defaults, so
        // the stamps are cleared and neither calendar reset is asked for.
        d->krgrpWhich->SetItemIndex(2);
        d->btnOk->click();
    });
    w.bbtnTSClearClick();
    EXPECT_EQ(w.pgridTimeC->CellText(r, TfmTimeCard::kColIn), QString());
    // A cleared stamp is 0 in the table while its cell is empty. The table is read without a call
    // to DbUpdate, so the command itself must have stored the change.
    EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 1 AND Hizuke = 20240104", "In").toDouble(), 0.0);
    EXPECT_EQ(script.count(), 0);
}

TEST_F(ApprovalWindows, ApproveButtonByModeAndLevel)
{
    openMonth().reset();
    struct Case {
        int mode, level;
        bool shown, enabled, dayColumn, monthColumn;
    };
    // Mode 2 loses rights step by step: level 3 may approve days and months, level 2 days only,
    // and level 1 sees a disabled button. Mode 1 has no day column even at level 3. In mode 0 the
    // button is hidden but not disabled, which is why both flags are compared.
    const Case cases[] = {{2, 3, true, true, true, true},
                          {2, 2, true, true, true, false},
                          {2, 1, true, false, false, false},
                          {1, 3, true, true, false, true},
                          {0, 3, false, true, false, false}};
    for (const Case& c : cases) {
        // Mode and level are set before the window is made, and each case makes a new one, since
        // the controls are checked straight after FormCreate.
        exec(QStringLiteral("UPDATE tSGCont SET SyouninUse = :M"), {{"M", c.mode}});
        SysDef.Level = c.level;
        MsgScript script;
        TfmTimeCard w;
        w.FormCreate();
        ASSERT_FALSE(w.InitFailed);
        EXPECT_EQ(!w.bbtnSyounin->isHidden(), c.shown) << c.mode << " " << c.level;
        EXPECT_EQ(w.bbtnSyounin->isEnabled(), c.enabled) << c.mode << " " << c.level;
        EXPECT_EQ(w.pgridTimeC->ColEnabled(TfmTimeCard::kColSyounin), c.dayColumn) << c.mode << " " << c.level;
        EXPECT_EQ(w.pgridTCSum->ColEnabled(0), c.monthColumn) << c.mode << " " << c.level;
    }
}

TEST_F(ApprovalWindows, TheApprovalModeDialog)
{
    openMonth().reset();
    // Every day is marked approved beforehand, so that the count of 0 at the end shows the dialog
    // removed the marks.
    exec(QStringLiteral("UPDATE tTCStamp SET SyouninFlg = 1"));
    MsgScript script;
    TmdlSGSyounin d;
    d.FormCreate();
    ASSERT_FALSE(d.InitFailed);
    EXPECT_EQ(d.rgrpSyounin->ItemIndex(), 2);
    // Going from daily and monthly (2) to monthly only (1) ends the approval of single days: the
    // mode is stored and the day marks go with it.
    d.rgrpSyounin->SetItemIndex(1);
    d.btnOk->click();
    EXPECT_EQ(d.result(), mrOk);
    EXPECT_EQ(intValue("tSGCont", "1", "SyouninUse"), 1);
    EXPECT_EQ(count("tTCStamp", "SyouninFlg = 1"), 0);
    QStringList topics;
    // HelpViewer is static and shared by all forms, so the former one is kept and put back after
    // the click.
    const auto viewer = TfmDefaultForm::HelpViewer;
    TfmDefaultForm::HelpViewer = [&](const QString& t) { topics << t; };
    d.btnF1Click();
    TfmDefaultForm::HelpViewer = viewer;
    EXPECT_EQ(topics, QStringList{"html\\topic4-6-6.htm"});
}

// Prepares two employees whose month can be transferred: each has a payslip row and a calculated
// monthly value of 8 for item 2, the number that KintaiKey1 of the payslip holds. A successful
// transfer therefore shows as 8 in KintaiJikan1.
class TransferDialog : public ApprovalWindows {
protected:
    void SetUp() override
    {
        ApprovalWindows::SetUp();
        engineReady({2});
        for (int key : {1, 2}) {
            exec(QStringLiteral("INSERT INTO tMeisai (SearchKey, SyainKey, ShikyuKubun, ShikyuKai, KintaiKey1) VALUES (:K, :K, 0, 1, 2)"),
                 {{"K", key}});
            exec(QStringLiteral("INSERT INTO tTCValMM (Syain, Hizuke, Komoku, SyoriFlg, HandFlg, Value_Calc, Value_Disp) "
                                "VALUES (:K, 202401, 2, 0, 0, 8, 8)"),
                 {{"K", key}});
        }
        openMonth().reset();
        // Comes after the month is opened, because an UPDATE reaches only the month heads that
        // already exist.
        exec(QStringLiteral("UPDATE tTCHead SET SyouninFlg = 1"));
    }
    // Reads the transferred value from the stored payslip, so 0 stands for an employee nothing was
    // transferred to.
    double slot(int syain)
    {
        return value("tMeisai", QStringLiteral("SyainKey = %1").arg(syain), "KintaiJikan1").toDouble();
    }
};

TEST_F(TransferDialog, BannersListAndTicks)
{
    MsgScript script;
    {
        // The block ends the dialog's life before the check that its temporary table is gone.
        TmdlMeisaiPush d;
        d.FormCreate();
        ASSERT_FALSE(d.Creating);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("勤怠データ取込"));
        EXPECT_EQ(d.pnlMessage1->text(), QStringLiteral("1月度の就業データを勤怠データに取込ます。"));
        EXPECT_EQ(d.pnlMessage2->text(), QStringLiteral("社員を選択後、『ＯＫ』ボタンを押してください。"));
        EXPECT_TRUE(d.btnOk->isEnabled());
        EXPECT_FALSE(d.imgInfo->isHidden());
        EXPECT_TRUE(d.imgStop->isHidden());
        EXPECT_EQ(d.lblListACnt->text(), QStringLiteral("2名"));
        ASSERT_EQ(d.clistListA->count(), 2);
        EXPECT_EQ(d.clistListA->item(0)->text(), QStringLiteral("  済 1 山田")) << "the key is not shown";
        EXPECT_EQ(d.clistListA->item(1)->checkState(), Qt::Checked);
        // The button switches the whole list: with everything ticked it clears all ticks, and the
        // second call further down sets them again.
        d.bbtnCheckClick();
        EXPECT_EQ(d.clistListA->item(0)->checkState(), Qt::Unchecked);
        // Nothing ticked: the message, and the dialog stays.
        d.btnOk->click();
        EXPECT_EQ(d.result(), mrNone);
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown()[0].text, QStringLiteral("リスト内のチェックボックスで社員選択後、『OK』ボタンを押してください。"));
        EXPECT_DOUBLE_EQ(slot(1), 0.0);
        d.bbtnCheckClick();
        // One employee stays ticked and one does not, so the two payslips afterwards show whether
        // the ticks were respected: 8 for the first, 0 for the second.
        d.clistListA->item(1)->setCheckState(Qt::Unchecked);
        // Shown on purpose: the later check that the dialog is no longer visible would hold
        // trivially for one that never was.
        d.show();
        script.ok().ok();
        d.btnOk->click();
        EXPECT_EQ(script.shown().last().text, QStringLiteral("勤怠データ取込が完了しました。"));
        EXPECT_EQ(d.result(), mrOk);
        EXPECT_FALSE(d.isVisible()) << "the completion closes the dialog";
        EXPECT_DOUBLE_EQ(slot(1), 8.0);
        EXPECT_DOUBLE_EQ(slot(2), 0.0);
    }
    EXPECT_FALSE(db::Database(QStringLiteral("KeltonTemp")).tableExists(QStringLiteral("tListA"))) << "closing removes the list";

    // A month not approved: OK is off, with the warning.
    exec(QStringLiteral("UPDATE tTCHead SET SyouninFlg = 0 WHERE Syain = 2"));
    TmdlMeisaiPush pending;
    pending.FormCreate();
    EXPECT_EQ(pending.pnlMessage1->text(), QStringLiteral("リスト内社員の就業承認作業が未完了ですので"));
    // A single unapproved employee blocks the transfer for the whole list, not just for that
    // person.
    EXPECT_FALSE(pending.btnOk->isEnabled());
    EXPECT_TRUE(pending.clistListA->item(1)->text().startsWith(QStringLiteral("  未 ")));
    EXPECT_FALSE(pending.imgStop->isHidden());
    // No salary month open.
    KaisyaDef.KyuyoSyoriMM = 0;
    TmdlMeisaiPush closed;
    closed.FormCreate();
    EXPECT_EQ(closed.pnlMessage1->text(), QStringLiteral("給与処理設定で給与処理が開始されていませんので"));
    EXPECT_EQ(closed.pnlMessage2->text(), QStringLiteral("処理を行うことはできません。"));
    EXPECT_FALSE(closed.btnOk->isEnabled());
}

TEST_F(TransferDialog, RefusalViewAndFailure)
{
    // The third employee has a payslip form that differs from the calendar's, which makes the
    // transfer refuse this one and save the others.
    addEmployee(3, QStringLiteral("別様式"), 1);
    MsgScript script;
    TmdlMeisaiPush d;
    d.FormCreate();
    ASSERT_EQ(d.clistListA->count(), 3);
    script.ok();
    d.btnOk->click();
    EXPECT_EQ(d.result(), mrNone) << "the refusal view keeps the dialog";
    EXPECT_FALSE(d.memMessage->isHidden());
    EXPECT_TRUE(d.pnlList->isHidden());
    EXPECT_TRUE(d.btnOk->isHidden());
    // With btnOk hidden, btnEsc is the button left to close the view and takes over the caption
    // "OK".
    EXPECT_EQ(d.btnEsc->text(), QStringLiteral("OK"));
    EXPECT_EQ(d.memMessage->toPlainText(), QStringLiteral("[3 ： 別様式]：給与明細書の様式がカレンダーの様式と異なるため転送していません。"));
    EXPECT_EQ(d.pnlMessage1->text(), QStringLiteral("リスト中の社員就業データは、給与明細に転送出来ません"));
    EXPECT_DOUBLE_EQ(slot(1), 8.0) << "the others are saved";

    // Sets the earlier result back to 0; otherwise the 8 from the first run would hide whether the
    // failing run wrote anything.
    exec(QStringLiteral("UPDATE tMeisai SET KintaiJikan1 = 0"));
    // The trigger aborts the update for employee 2 only. Employee 1 must then be at 0 too, which
    // shows that a failure leaves no partial transfer behind.
    company.execSQL(QStringLiteral("CREATE TRIGGER f BEFORE UPDATE ON tMeisai WHEN NEW.SyainKey = 2 BEGIN SELECT RAISE(ABORT, 'x'); END"));
    TmdlMeisaiPush failing;
    failing.FormCreate();
    script.ok();
    failing.btnOk->click();
    EXPECT_EQ(script.shown().last().text, QStringLiteral("勤怠データ取込が失敗しました。"));
    EXPECT_EQ(failing.result(), mrNone);
    EXPECT_DOUBLE_EQ(slot(1), 0.0);
}

TEST_F(TransferDialog, TheWizardStepAndTheRegistry)
{
    // Has to run before the lookups, which find dialogs and routines by name.
    registerAttendanceWindows();
    EXPECT_TRUE(registeredDialog(QStringLiteral("TmdlSGSyounin")));
    EXPECT_TRUE(registeredDialog(QStringLiteral("TmdlMeisaiPush")));
    const Routine step = registeredRoutine(QStringLiteral("funcMeisaiPush"));
    ASSERT_TRUE(step);
    addEmployee(3, QStringLiteral("別様式"), 1);
    MsgScript script;
    QString shown;
    // The step opens the dialog to show the refusal of employee 3, so the handler copies the text
    // and closes it; without that the call to the step would not return.
    wd::test::whenModal<TmdlMeisaiPush>([&](TmdlMeisaiPush* d) {
        shown = d->memMessage->toPlainText();
        d->btnEsc->click();
    });
    // A refused employee does not fail the step: it returns 1 and the other two payslips hold 8.
    EXPECT_EQ(step({0}), 1);
    EXPECT_EQ(shown, QStringLiteral("[3 ： 別様式]：給与明細書の様式がカレンダーの様式と異なるため転送していません。"));
    EXPECT_DOUBLE_EQ(slot(1), 8.0);
    EXPECT_DOUBLE_EQ(slot(2), 8.0);
    exec(QStringLiteral("UPDATE tTCHead SET SyouninFlg = 0 WHERE Syain = 2"));
    // With a month unapproved the step returns 0 and reports it in a message; no handler is set
    // for a dialog this time.
    EXPECT_EQ(step({0}), 0);
    EXPECT_EQ(script.shown().last().text, QStringLiteral("社員の就業承認作業が未完了です。"));
}

}  // namespace
}  // namespace wd::attendance::test
