// The paid-leave register window: its locks during an open salary month,
// the cell checks and their messages, Esc, saving, the grant from the grid,
// the search; the grant check dialog; and the salary processing that opens
// it after a finalise.
#include "attendance/ui/AttendanceWindows.h"
#include "attendance/ui/gYukyu.h"
#include "attendance/ui/mFuyoCheck.h"
#include "attendance/ui/mFuyoDay.h"
#include "attendance/ui/mFuyoTime.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyEditDt.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "foundation/selection/mSyainSearch.h"
#include "platform/testsupport/ui/ModalWait.h"
#include "platform/widgets/grid.h"
#include "processing/ProcessingRun.h"
#include "processing/tests/ProcessingFixture.h"
#include "processing/ui/mKyuyoDialog.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace wd::attendance {
namespace {

using Col = TfmYukyu;

// The employee keys of a grant check page.
QList<int> keys(const Grid* g)
{
    QList<int> out;
    // The keys come out in row order, so comparing them with a list checks the order of the rows
    // as well as who is there.
    for (int r = 0; r < g->Items(); ++r)
        out << g->CellText(r, TmdlFuyoCheck::cKey).toInt();
    return out;
}

// The tests write tables and KaisyaDef first, then call open(), and afterwards compare two views
// of the same data: the grid's cells, which may hold unsaved edits, and stored(), which reads the
// table behind the window. Handlers are mostly called directly instead of through mouse events.
class YukyuWindow : public processing::test::ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 1, {{"BumonCD1", "01"}});
        KaisyaDef.PaidKubun = true;
        KaisyaDef.PaidZenKuri = false;
        KaisyaDef.PaidMaxDays = 20;
        KaisyaDef.TimeTani = 0;
        // Zero stands for no salary month in process. The open-month test starts from here and
        // sees it become 4 once the run has committed.
        KaisyaDef.KyuyoSyoriMM = 0;
    }
    void TearDown() override
    {
        // The QPointer is null when a test has already deleted its window, so nothing is deleted
        // twice. Delete-on-close is switched off first, which leaves this delete as the one that
        // frees it.
        if (window) {
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            delete window.data();
        }
        // One test registers the attendance windows; clearing the registry keeps that from
        // reaching the next test.
        clearRegistry();
        ProcessingCompany::TearDown();
    }

    void employee(int key, TDateTime hire, const QVariantMap& row = {}, int status = 0, TDateTime retire = 0)
    {
        addEmployee({.key = key, .syugyoKbn = status, .nyusyaDay = hire, .taisyokuDay = retire});
        // Eight hours a day is the rate behind the expected hours: 2.5 hourly days give 20.00
        // hours, and one day holds at most 8.00.
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), key, {{"WorkTimeDay", 8.0}});
        setFields(QStringLiteral("tYukyu.DB"), QStringLiteral("Syain"), key, row);
    }
    double stored(int key, const char* field)
    {
        // A column name cannot be bound as a parameter, so it is put into the text, while the key
        // is bound. Reading as double turns a flag such as FuyoFlg into 1 or 0.
        return value(QStringLiteral("SELECT %1 FROM \"tYukyu.DB\" WHERE Syain = :K").arg(QLatin1String(field)),
                     {{QStringLiteral("K"), key}})
            .toDouble();
    }
    TfmYukyu* open()
    {
        // This replaces the pointer without freeing an earlier window, so a test that opens a
        // second one has to delete the first.
        window = new TfmYukyu;
        window->FormCreate();
        window->show();
        return window;
    }
    // Types into a cell and moves to another: the check runs on leaving.
    void type(int row, int col, const QString& text, int nextRow, int nextCol)
    {
        Grid* g = window->pgridYukyu;
        // The cell has to be current before its text is set, since the check hangs on leaving it.
        // The next cell must therefore be a different one.
        g->SelectCell(row, col);
        g->setCellText(row, col, text);
        g->SelectCell(nextRow, nextCol);
    }

    QPointer<TfmYukyu> window;
};

TEST_F(YukyuWindow, OpenMonthLocksRowsAndRefusesTheButtons)
{
    // The starting month has to be set before the run, which then opens April as the month in
    // process.
    KaisyaDef.KyuyoKaisiMM = 4;
    employee(1, encodeDate(2020, 4, 1));
    employee(2, encodeDate(2020, 4, 1));
    employee(3, encodeDate(2020, 4, 1));
    ASSERT_EQ(processing::funcKyuyoSyoriRun(QStringLiteral("給与処理設定")).result, processing::RunResult::Committed);
    ASSERT_EQ(KaisyaDef.KyuyoSyoriMM, 4);
    // Employee 1 took a day of paid leave; employee 3 has no payslip.
    company().execSQL(QStringLiteral("UPDATE \"tMeisai.DB\" SET KintaiKey20 = 4, KintaiJikan20 = 1 "
                                     "WHERE SyainKey = 1 AND ShikyuKai = 4"));
    company().execSQL(QStringLiteral("DELETE FROM \"tMeisai.DB\" WHERE SyainKey = 3"));
    // Opened after the tables are changed, because the locks are looked at as the window first
    // shows them: row 0 for the leave taken, row 2 for the absent payslip.
    open();
    Grid* g = window->pgridYukyu;
    ASSERT_EQ(g->Items(), 3);
    EXPECT_FALSE(g->RowEnabled(0));
    EXPECT_TRUE(g->RowEnabled(1));
    EXPECT_FALSE(g->RowEnabled(2));
    // The header flips the enabled rows only.
    window->pgridYukyuCellClick(-1, Col::cSel);
    EXPECT_EQ(window->TickedKeys(), QList<int>({2}));
    EXPECT_FALSE(g->CellChecked(0, Col::cSel));

    MsgScript script;
    // No act is prepared for a dialog here: both buttons have to refuse with a message before they
    // open one.
    window->bbtn1Click();
    window->bbtn2Click();
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].lines(),
              QStringList({"4月の給与が処理中です。", "4月の給与処理を確定後に付与を行って下さい。"}));
    EXPECT_EQ(script.shown()[1].lines(),
              QStringList({"4月の給与が処理中です。", "4月の給与処理を確定後に設定を行って下さい。"}));
}

TEST_F(YukyuWindow, CellErrorsShowAtTheNextFocusEventAndRestoreTheRow)
{
    employee(1, encodeDate(2020, 4, 1), {{"KonFuyo", 10.0}, {"KonSyoka", 2.0}, {"ZenZan", 1.0}, {"TimeDays", 1.0},
                                          {"ZanTime", 8.0}});
    // The second employee is there to give type() another row to move to.
    employee(2, encodeDate(2020, 4, 1));
    open();
    Grid* g = window->pgridYukyu;
    ASSERT_EQ(g->Items(), 2);
    EXPECT_EQ(window->stxtKurikosi->text(), QStringLiteral(" 有休残繰越：する　前回有休残繰越：しない"));
    EXPECT_EQ(window->stxtMaxFuyo->text(), QStringLiteral(" 最高付与日数：20日"));
    EXPECT_EQ(window->lblSyainCnt->text(), QStringLiteral("2名"));
    // The remaining days are recomputed: 10 − 2 − 1 + 1.
    EXPECT_EQ(g->CellText(0, Col::cZan), QStringLiteral("8.00"));

    struct Case {
        int col;
        const char* typed;
        QString message;  // null: accepted
    };
    // Days are kept to two decimals: more are refused by the cell's rule,
    // whatever put them there, as typing them is.
    const Case cases[] = {
        {Col::cKonFuyo, "21", QStringLiteral("最高付与日数を超える値は入力出来ません。")},
        {Col::cKonSyoka, "30", QStringLiteral("有給休暇残日数が不正です。")},
        {Col::cKonFuyo, "12.345",
         QStringLiteral("「%1」は小数点以下2桁までで入力して下さい。").arg(g->CellText(-1, Col::cKonFuyo))},
        {Col::cZenZan, "-2", {}},
        {Col::cKonFuyo, "12.34", {}},
    };
    // The cases run in this order on one row, and an accepted value stays for the next. Typing 30
    // used days would leave 10 - 30 - 1 + 1 = -20, which is refused, while a carry of -2 leaves 10
    // - 2 - 1 - 2 = 5 and is taken.
    for (const Case& c : cases) {
        // A fresh script for each case, so the count starts from no messages.
        MsgScript script;
        // A refusal leaves its cell in edit; that edit is dropped before the next case begins.
        if (g->isEditing())
            g->EndEdit(false);
        type(0, c.col, QString::fromUtf8(c.typed), 1, Col::cKonFuyo);
        if (!c.message.isNull()) {
            ASSERT_EQ(script.shown().size(), 1) << c.typed;
            EXPECT_EQ(script.shown()[0].text, c.message);
            // The row shows its saved values and the focus is back.
            EXPECT_EQ(g->CellText(0, Col::cKonFuyo), QStringLiteral("10.00"));
            EXPECT_EQ(g->CellText(0, Col::cKonSyoka), QStringLiteral("2.00"));
            EXPECT_EQ(g->Row(), 0);
            EXPECT_EQ(g->Col(), c.col);
        } else {
            EXPECT_TRUE(script.shown().isEmpty()) << c.typed;
        }
    }
    // −2 carried and 12.34 granted: 12.34 − 2 − 1 − 2.
    EXPECT_EQ(g->CellText(0, Col::cKonFuyo), QStringLiteral("12.34"));
    EXPECT_EQ(g->CellText(0, Col::cZan), QStringLiteral("7.34"));
    // A negative carry is accepted but marked in red.
    EXPECT_EQ(g->CellFontColor(0, Col::cZenZan), QColor(Qt::red));
}

TEST_F(YukyuWindow, RemainingHoursMinutesAreCheckedInASixtyBasedCompany)
{
    employee(1, encodeDate(2020, 4, 1), {{"KonFuyo", 10.0}, {"TimeDays", 1.0}, {"ZanTime", 8.0}});
    employee(2, encodeDate(2020, 4, 1));
    // The order matters, because both passes work on the same stored row. The first saves 8.01
    // hours, and the second opens on that. With the passes swapped, the refused 7.75 would fall
    // back to 8.01 and not to the 8.00 expected below.
    for (int tani : {1, 0}) {
        KaisyaDef.TimeTani = tani;
        open();
        Grid* g = window->pgridYukyu;
        // The hours column is locked until the check box is ticked. The handler is called by hand
        // after setChecked.
        EXPECT_FALSE(g->ColEnabled(Col::cZanTime));
        window->kcboxZanTimeInp->setChecked(true);
        window->kcboxZanTimeInpClick();
        EXPECT_TRUE(g->ColEnabled(Col::cZanTime));
        MsgScript script;
        // Sixty-based, 7.75 reads as 7 hours 75 minutes and is refused; otherwise it is seven and
        // three quarter hours and is kept.
        type(0, Col::cZanTime, QStringLiteral("7.75"), 1, Col::cZanTime);
        if (tani == 1) {
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_EQ(script.shown()[0].text, QStringLiteral("時間単位が６０進の為、５９分を超える入力はできません。"));
            EXPECT_EQ(g->CellText(0, Col::cZanTime), QStringLiteral("8.00"));
            type(0, Col::cZanTime, QStringLiteral("7.59"), 1, Col::cZanTime);
            // Still one message in total, so 7.59 was taken without a new one.
            EXPECT_EQ(script.shown().size(), 1);
            EXPECT_EQ(g->CellText(0, Col::cZanTime), QStringLiteral("7.59"));
        } else {
            EXPECT_TRUE(script.shown().isEmpty());
            EXPECT_EQ(g->CellText(0, Col::cZanTime), QStringLiteral("7.75"));
        }
        // More hours than the hourly days hold show red.
        type(0, Col::cZanTime, QStringLiteral("8.01"), 1, Col::cZanTime);
        // One hourly day of 8 hours is exceeded by 8.01. That is a warning by colour and not an
        // error: the save below still stores it.
        EXPECT_EQ(g->CellFontColor(0, Col::cZanTime), QColor(Qt::red));
        ASSERT_TRUE(window->DbUpdate());
        EXPECT_DOUBLE_EQ(stored(1, "ZanTime"), 8.01);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        // Deleted before the next pass calls open(), which would otherwise lose track of it. After
        // the last pass TearDown finds the pointer null.
        delete window.data();
    }
}

TEST_F(YukyuWindow, EscRestoresTheSavedValuesAndAGrantUsesUnsavedEdits)
{
    employee(1, encodeDate(2020, 4, 1), {{"KonFuyo", 10.0}, {"KonSyoka", 2.0}});
    employee(2, encodeDate(2020, 4, 1), {{"KonFuyo", 11.0}});
    open();
    Grid* g = window->pgridYukyu;
    type(0, Col::cKonSyoka, QStringLiteral("3"), 1, Col::cSel);
    {
        // The script supplies the answer to the question: Cancel keeps the typed 3.00, and Ok in
        // the next block brings back the saved 2.00.
        MsgScript script{MsgScript::Cancel};
        window->btnESCClick();
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("編集前のデータに戻してもよろしいですか？"));
        EXPECT_EQ(g->CellText(0, Col::cKonSyoka), QStringLiteral("3.00"));
    }
    {
        MsgScript script{MsgScript::Ok};
        window->btnESCClick();
        EXPECT_EQ(g->CellText(0, Col::cKonSyoka), QStringLiteral("2.00"));
    }
    // Neither answer writes to the table; the 3 existed in the grid alone.
    EXPECT_DOUBLE_EQ(stored(1, "KonSyoka"), 2);

    // Four days used, not yet saved, then 2 days granted.
    type(0, Col::cKonSyoka, QStringLiteral("4"), 1, Col::cSel);
    g->setCellChecked(0, Col::cSel, true);
    MsgScript script;
    // The act has to be prepared before the button is clicked, because the click does not return
    // until the modal dialog has closed.
    test::whenModal<TmdlFuyoDay>([](TmdlFuyoDay* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("日数付与"));
        EXPECT_EQ(d->kedtdFuyoDay->text(), QStringLiteral("1"));
        d->kedtdFuyoDay->setText(QStringLiteral("2"));
        d->btnOk->click();
    });
    window->bbtn1Click();
    EXPECT_TRUE(script.shown().isEmpty());
    // Closing: 4 used, more than the 0 carried; 10 − 4 left. New year: 12
    // granted, 6 carried.
    EXPECT_DOUBLE_EQ(stored(1, "ZenFuyo"), 10);
    EXPECT_DOUBLE_EQ(stored(1, "ZenSyoka"), 4);
    // The unsaved edit is what counts here: 10 - 4 = 6. Had the grant used the saved 2 days, 8
    // would be carried and the total would be 20.
    EXPECT_DOUBLE_EQ(stored(1, "ZenZan"), 6);
    // The days entered come on top of the last grant, 10 + 2 = 12; they do not replace it. With
    // the 6 carried, the remaining days are 18.
    EXPECT_DOUBLE_EQ(stored(1, "KonFuyo"), 12);
    EXPECT_DOUBLE_EQ(stored(1, "KonSyoka"), 0);
    EXPECT_DOUBLE_EQ(stored(1, "YukyuZan"), 18);
    EXPECT_DOUBLE_EQ(stored(1, "FuyoFlg"), 1);
    EXPECT_EQ(g->CellText(0, Col::cZan), QStringLiteral("18.00"));
    // The row not ticked is as it was.
    EXPECT_DOUBLE_EQ(stored(2, "KonFuyo"), 11);
    EXPECT_DOUBLE_EQ(stored(2, "FuyoFlg"), 0);
}

TEST_F(YukyuWindow, HourlyDaysSetTheAllowanceAndAFailedSaveChangesNothing)
{
    employee(1, encodeDate(2020, 4, 1), {{"KonFuyo", 10.0}});
    employee(2, encodeDate(2020, 4, 1), {{"KonFuyo", 1.0}});
    open();
    Grid* g = window->pgridYukyu;
    g->setCellChecked(0, Col::cSel, true);
    g->setCellChecked(1, Col::cSel, true);
    // One dialog serves both ticked rows, so 2.5 days are asked for employee 2 as well, who has a
    // single day left.
    test::whenModal<TmdlFuyoTime>([](TmdlFuyoTime* d) {
        d->kedtFuyoTime->setText(QStringLiteral("2.5"));
        d->btnOk->click();
    });
    window->bbtn2Click();
    EXPECT_EQ(g->CellText(0, Col::cTimeDays), QStringLiteral("2.50"));
    // The hourly days come out of the remaining ones, 10 - 2.5 = 7.5, and at 8 hours a day they
    // give 20 hours.
    EXPECT_EQ(g->CellText(0, Col::cZan), QStringLiteral("7.50"));
    EXPECT_EQ(g->CellText(0, Col::cZanTime), QStringLiteral("20.00"));
    // Only one day left: all of it.
    EXPECT_EQ(g->CellText(1, Col::cTimeDays), QStringLiteral("1.00"));
    EXPECT_EQ(g->CellText(1, Col::cZan), QStringLiteral("0.00"));
    // Stored with the next save, which fails on the second row.
    EXPECT_DOUBLE_EQ(stored(1, "TimeDays"), 0);
    // The trigger makes the database itself refuse employee 2. Employee 1's update is not refused,
    // so this row shows whether a failed save is undone as a whole.
    company().execSQL(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tYukyu WHEN NEW.Syain = 2 "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    {
        MsgScript script;
        EXPECT_FALSE(window->DbUpdate());
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral("procUpdateRecord")));
    }
    EXPECT_DOUBLE_EQ(stored(1, "TimeDays"), 0);
    // The grid keeps the unsaved edits after the failure, so the same save succeeds once the
    // trigger is gone.
    EXPECT_EQ(g->CellText(0, Col::cTimeDays), QStringLiteral("2.50"));
    company().execSQL(QStringLiteral("DROP TRIGGER refuse"));
    EXPECT_TRUE(window->DbUpdate());
    EXPECT_DOUBLE_EQ(stored(1, "TimeDays"), 2.5);
    EXPECT_DOUBLE_EQ(stored(1, "ZanTime"), 20);
    EXPECT_DOUBLE_EQ(stored(1, "YukyuZan"), 7.5);
}

// The save reads every cell it stores by its field's rule, whatever put
// the text there: a refused one is named and nothing is stored; one taken
// is stored as its field reads it.
TEST_F(YukyuWindow, TheSaveReadsWhatItStoresByTheCellsRules)
{
    employee(1, encodeDate(2020, 4, 1), {{"KonFuyo", 10.0}});
    employee(2, encodeDate(2020, 4, 1), {{"KonFuyo", 5.0}});
    open();
    Grid* g = window->pgridYukyu;
    // The current cell is put on the other row, so the text set below in row 1 is not checked by
    // leaving its cell. DbUpdate has to find it on its own.
    g->SelectCell(0, Col::cKonFuyo);
    for (const QString& put : {QStringLiteral("1\n2"), QStringLiteral("abc"), QStringLiteral("-1"), QStringLiteral("100")}) {
        // The refusal before left the cell in edit with its saved value.
        if (g->isEditing())
            g->EndEdit(false);
        g->setCellText(1, Col::cKonFuyo, put);
        MsgScript script;
        EXPECT_FALSE(window->DbUpdate()) << put.toStdString();
        ASSERT_EQ(script.shown().size(), 1) << put.toStdString();
        // Row -1 gives the column's heading, by which the message names the refused cell.
        EXPECT_TRUE(script.shown()[0].text.contains(g->CellText(-1, Col::cKonFuyo))) << script.shown()[0].text.toStdString();
        EXPECT_EQ(g->Row(), 1);
        EXPECT_EQ(g->Col(), int(Col::cKonFuyo));
        EXPECT_DOUBLE_EQ(stored(2, "KonFuyo"), 5);
    }
    if (g->isEditing())
        g->EndEdit(false);
    // Full-width digits are taken and stored as the number 12.
    g->setCellText(1, Col::cKonFuyo, QStringLiteral("１２"));
    MsgScript script;
    ASSERT_TRUE(window->DbUpdate());
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_DOUBLE_EQ(stored(2, "KonFuyo"), 12);
    EXPECT_DOUBLE_EQ(stored(1, "KonFuyo"), 10);
}

TEST_F(YukyuWindow, SearchFindingNobodyShowsEveryoneAgain)
{
    employee(1, encodeDate(2020, 4, 1));
    employee(2, encodeDate(2020, 4, 1));
    open();
    const auto search = [](const QString& name) {
        // The name is copied into the act, which runs after this lambda has returned and its
        // reference parameter is gone. The call only prepares the dialog's input, so it comes
        // before each btnSearchClick().
        test::whenModal<TmdlSyainSearch>([name](TmdlSyainSearch* d) {
            d->edtSyainNM->setText(name);
            d->btnOk->click();
        });
    };
    search(QStringLiteral("社員2"));
    {
        MsgScript script;
        window->btnSearchClick();
        EXPECT_TRUE(script.shown().isEmpty());
    }
    EXPECT_EQ(window->pgridYukyu->Items(), 1);
    EXPECT_EQ(window->pgridYukyu->CellText(0, Col::cName), QStringLiteral("社員2"));
    // The two buttons take turns: a filtered list offers the cancel, the full list offers the
    // search.
    EXPECT_TRUE(window->btnSearch->isHidden());
    EXPECT_FALSE(window->btnSearchCancel->isHidden());

    window->btnSearchCancelClick();
    EXPECT_EQ(window->pgridYukyu->Items(), 2);
    search(QStringLiteral("該当なし"));
    MsgScript script;
    window->btnSearchClick();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].lines(),
              QStringList({"設定した条件での該当社員は見つかりません。", "全ての社員を表示します。"}));
    // A search that finds nobody ends in the same state as a cancelled one: every row listed and
    // the search button back.
    EXPECT_EQ(window->pgridYukyu->Items(), 2);
    EXPECT_FALSE(window->btnSearch->isHidden());
    EXPECT_TRUE(window->btnSearchCancel->isHidden());
}

// Adds employees placed around the edges of one assessment period, 21 April to 20 May 2024. Who is
// listed, and on which page, follows from the day on which a hire date completes its half-year
// step.
class GrantCheck : public YukyuWindow {
protected:
    void SetUp() override
    {
        YukyuWindow::SetUp();
        // April finalised: the period assessed runs to the May closing date.
        salaryMonthsDone(4);
        // Six months from 21 October end on 21 April, the first day of the period.
        employee(1, encodeDate(2023, 10, 21), {{"KonFuyo", 0.0}});    // six months on 2024/04/21
        employee(2, encodeDate(2022, 10, 21), {{"KonFuyo", 10.0}});   // 1 year 6 months
        employee(3, encodeDate(2020, 10, 21), {{"KonFuyo", 12.0}});   // 3 years 6 months
        employee(4, encodeDate(2023, 10, 25), {{"FuyoFlg", true}});   // already granted
        employee(5, encodeDate(2023, 10, 21), {}, 1, encodeDate(2024, 4, 20));  // left by the cut-off
        // Six months from 21 November end on 21 May, one day after the period, so this employee is
        // not due.
        employee(6, encodeDate(2023, 11, 21));                         // five months
        company().execSQL(QStringLiteral("UPDATE \"tTaihiKbn.DB\" SET Set3 = '2024/04/20'"));
    }
};

TEST_F(GrantCheck, PagesPeriodAndGrant)
{
    FuyoCheckAll = true;
    // Called before the dialog is built, and its result checked, as it tells whether there is
    // anybody to show. The dialog is then driven through its handlers without being shown.
    ASSERT_TRUE(funcFuyoInfo(QStringLiteral("給与処理設定")));
    TmdlFuyoCheck d;
    d.FormCreate();
    EXPECT_EQ(keys(d.pgridTsht[0]), QList<int>({1, 4}));
    EXPECT_EQ(keys(d.pgridTsht[1]), QList<int>({2}));
    EXPECT_EQ(keys(d.pgridTsht[2]), QList<int>({3}));
    EXPECT_EQ(d.kpctlYukyu->currentIndex(), 0);
    // The count takes in employee 4, who already has the grant.
    EXPECT_EQ(d.lblCount[0]->text(), QStringLiteral("2名]"));
    EXPECT_EQ(d.lblMessage[0]->text(), QStringLiteral("【2024年  4月 21日】～【2024年  5月 20日】"));
    // The padding includes a full-width space in place of the year, so the text has to be compared
    // exactly as written.
    EXPECT_EQ(d.pgridTsht[0]->CellText(0, TmdlFuyoCheck::cKinzoku), QStringLiteral("  　 6ヶ月"));
    EXPECT_EQ(d.pgridTsht[2]->CellText(0, TmdlFuyoCheck::cKinzoku), QStringLiteral(" 3年 6ヶ月"));

    // A granted row cannot be ticked until its mark is cleared.
    Grid* g = d.pgridTsht[0];
    EXPECT_FALSE(g->CellEnabled(1, TmdlFuyoCheck::cSel));
    // The handler counts pages from 1 while pgridTsht counts from 0, so page 1 here is
    // pgridTsht[0]. Row -1 is the header, which ticks row 0 and passes over the granted row 1.
    d.pgridTshtCellClick(1, -1, TmdlFuyoCheck::cSel);
    EXPECT_TRUE(g->CellChecked(0, TmdlFuyoCheck::cSel));
    EXPECT_FALSE(g->CellChecked(1, TmdlFuyoCheck::cSel));
    g->setCellChecked(1, TmdlFuyoCheck::cFuyo, false);  // the click toggles the mark
    d.pgridTshtCellClick(1, 1, TmdlFuyoCheck::cFuyo);
    EXPECT_TRUE(g->CellEnabled(1, TmdlFuyoCheck::cSel));
    g->setCellChecked(1, TmdlFuyoCheck::cSel, true);

    // A failure on the second row leaves the first as it was.
    company().execSQL(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tYukyu WHEN NEW.Syain = 4 "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Set by hand because funcFuyoExec is called directly, without the dialog in which the days
    // are entered.
    FuyoAddDays = 10;
    {
        MsgScript script;
        EXPECT_FALSE(d.funcFuyoExec(1, 2));
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral("funcFuyoExec")));
    }
    EXPECT_DOUBLE_EQ(stored(1, "KonFuyo"), 0);
    EXPECT_DOUBLE_EQ(stored(1, "FuyoFlg"), 0);
    company().execSQL(QStringLiteral("DROP TRIGGER refuse"));
    // Employee 4 is left out of the real grant, and the check on KonFuyo further down shows that
    // nothing reached this row.
    g->setCellChecked(1, TmdlFuyoCheck::cSel, false);

    test::whenModal<TmdlFuyoDay>([](TmdlFuyoDay* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("対象者[６ヶ月]への付与"));
        EXPECT_EQ(dialog->kedtdFuyoDay->text(), QStringLiteral("10"));
        dialog->btnOk->click();
    });
    d.bbtnFuyoClick();
    EXPECT_DOUBLE_EQ(stored(1, "KonFuyo"), 10);
    EXPECT_DOUBLE_EQ(stored(1, "YukyuZan"), 10);
    EXPECT_DOUBLE_EQ(stored(1, "FuyoFlg"), 1);
    EXPECT_EQ(g->CellText(0, TmdlFuyoCheck::cZan), QStringLiteral("10.00"));
    // The grant sets the mark and locks the tick box at once, so the same row cannot be granted
    // twice without clearing the mark first.
    EXPECT_FALSE(g->CellEnabled(0, TmdlFuyoCheck::cSel));
    EXPECT_TRUE(g->CellChecked(0, TmdlFuyoCheck::cFuyo));
    EXPECT_DOUBLE_EQ(stored(4, "KonFuyo"), 0);

    // Nothing ticked, then a started month refuses.
    MsgScript script;
    d.bbtnFuyoClick();
    setKakutei({{"KyuyoStart5", true}});
    KaisyaDef.KyuyoSyoriMM = 5;
    // Still nothing is ticked, yet the message is now about the month: the check for a started
    // month comes before the one for a selection.
    d.bbtnFuyoClick();
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("社員が選択されていません。"));
    EXPECT_EQ(script.shown()[1].lines(),
              QStringList({"5月の給与が処理中です。", "5月の給与処理を開始前に戻して下さい。"}));
}

TEST_F(GrantCheck, FromTheRegisterOnlyTheTickedRowsAndTheirGrantReachesTheGrid)
{
    open();
    Grid* g = window->pgridYukyu;
    // Employee 5 left before the last closing and is not listed.
    ASSERT_EQ(g->Items(), 5);
    {
        // Employee 6 is listed but not due. With this row alone ticked nobody is found, although
        // unticked employees are due.
        g->setCellChecked(window->RowOfKey(6), Col::cSel, true);
        MsgScript script;
        window->bbtnFuyoChkClick();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].text, QStringLiteral("該当者が見つかりません。"));
    }
    g->setCellChecked(window->RowOfKey(2), Col::cSel, true);
    test::whenModal<TmdlFuyoCheck>([](TmdlFuyoCheck* d) {
        // Employee 1 is due for this page but was not ticked in the register, so the page stays
        // empty.
        EXPECT_EQ(keys(d->pgridTsht[0]), QList<int>());
        EXPECT_EQ(keys(d->pgridTsht[1]), QList<int>({2}));
        // Page 1 is empty: the first page with rows shows.
        EXPECT_EQ(d->kpctlYukyu->currentIndex(), 1);
        d->pgridTsht[1]->setCellChecked(0, TmdlFuyoCheck::cSel, true);
        // A second act is prepared inside the first, because the day dialog opens on top of the
        // check dialog. It has to be in place before bbtnFuyoClick(), and the check dialog is
        // closed only after the grant has returned.
        test::whenModal<TmdlFuyoDay>([](TmdlFuyoDay* dialog) {
            EXPECT_EQ(dialog->kedtdFuyoDay->text(), QStringLiteral("1"));
            dialog->btnOk->click();
        });
        d->bbtnFuyoClick();
        d->btnEsc->click();
    });
    window->bbtnFuyoChkClick();
    EXPECT_DOUBLE_EQ(stored(2, "KonFuyo"), 11);
    const int row = window->RowOfKey(2);
    EXPECT_EQ(g->CellText(row, Col::cKonFuyo), QStringLiteral("11.00"));
    EXPECT_EQ(g->CellText(row, Col::cZenFuyo), QStringLiteral("10.00"));
    // The former 10 days are carried in full and the new grant is 10 + 1 = 11, so 21 remain. The
    // grid shows this without being opened again.
    EXPECT_EQ(g->CellText(row, Col::cZan), QStringLiteral("21.00"));
}

// Closes, and counts, any modal window that shows while it lives.
class ModalCounter {
public:
    ModalCounter()
    {
        // Polled by a timer because a modal dialog runs its own event loop inside the click under
        // test, and timers still fire there. Without the close, that click would not return.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                ++count;
                test::closeUnexpected(w);
            }
        });
        timer_.start(20);
    }
    int count = 0;

private:
    QTimer timer_;
};

TEST_F(YukyuWindow, FinalisingTheMonthOpensTheGrantCheckForWhoIsDue)
{
    // The salary dialog belongs to processing and the grant check to attendance; the attendance
    // windows are registered here before the one has to open the other.
    attendance::registerAttendanceWindows();
    KaisyaDef.KyuyoKaisiMM = 4;
    // The half-year step of a 1 April hire falls on 1 October, so this employee is due in neither
    // period below.
    employee(1, encodeDate(2015, 4, 1));
    ASSERT_EQ(processing::funcKyuyoSyoriRun(QStringLiteral("給与処理設定")).result, processing::RunResult::Committed);
    {
        // Nobody due at the May closing: nothing opens.
        processing::TmdlKyuyoDialog d;
        d.FormCreate();
        d.show();
        d.kcboxFuyoInfo->setChecked(true);
        MsgScript script;
        // Confined to this block, so that it is gone before the second half, where it would close
        // the expected grant check.
        ModalCounter modals;
        d.bbtnKousin->click();
        EXPECT_EQ(modals.count, 0);
        // Shows that the click did finalise April; a count of zero would mean little if nothing
        // had happened.
        EXPECT_TRUE(value(QStringLiteral("SELECT KyuyoKakutei4 FROM tKakutei")).toBool());
    }
    // May starts; an employee hired in November completes six months at the
    // June closing.
    employee(2, encodeDate(2023, 11, 21));
    // This run opens May. Six months from 21 November end on 21 May, the first day of the period
    // shown once May is finalised.
    ASSERT_EQ(processing::funcKyuyoSyoriRun(QStringLiteral("給与処理設定")).result, processing::RunResult::Committed);
    processing::TmdlKyuyoDialog d;
    d.FormCreate();
    d.show();
    d.kcboxFuyoInfo->setChecked(true);
    MsgScript script;
    // The expectations in the act count only if it runs, so the flag records that the dialog did
    // open.
    bool opened = false;
    test::whenModal<TmdlFuyoCheck>([&](TmdlFuyoCheck* check) {
        opened = true;
        EXPECT_EQ(keys(check->pgridTsht[0]), QList<int>({2}));
        EXPECT_EQ(check->lblMessage[0]->text(), QStringLiteral("【2024年  5月 21日】～【2024年  6月 20日】"));
        check->btnEsc->click();
    });
    d.bbtnKousin->click();
    EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace wd::attendance
