// The salary entry list window: the month buttons, a finalised month shown
// read-only, Enter wrapping to the first employee, and the list as a step
// of the data-entry command.
#include "processing/tests/ProcessingFixture.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "platform/db/Query.h"
#include "platform/widgets/grid.h"
#include "processing/ProcessingRun.h"
#include "processing/ui/EntryListWindow.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace wd::processing::test {
namespace {

// Gives each test a company with two employees and April open for entry.
class EntryListWindow : public ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 1, {{"BumonCD1", "01"}});
        KaisyaDef.KyuyoKaisiMM = 4;
        addEmployee({.key = 1});
        addEmployee({.key = 2});
        // One call takes one step of the year. April is the first month in use, so this first step
        // starts April; finalising it takes another call.
        ASSERT_EQ(funcKyuyoSyoriRun(QStringLiteral("給与処理設定")).result, RunResult::Committed);
    }
};

TEST_F(EntryListWindow, OpenMonthButtonsAndEnterWrapping)
{
    MsgScript script;
    TfmKyuyoMeisaiIchiran w;
    w.FormCreate();
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("勤怠データ入力"));
    Grid* g = w.pgridIchiran;
    // Two employees make two columns after the leading ones. The first employee sits in column 2
    // and the second in column 3, the numbers used below.
    ASSERT_EQ(g->Cols(), TEntryListWindow::kFirstEmployeeColumn + 2);
    EXPECT_EQ(g->CellText(-1, 2), QStringLiteral("社員1"));
    // The month buttons count from 0, so index 3 is April, the open month, and index 4 is May,
    // which has not been started and stays disabled.
    EXPECT_TRUE(w.sbtnMon[3]->isChecked());
    EXPECT_TRUE(w.sbtnMon[3]->isEnabled());
    EXPECT_FALSE(w.sbtnMon[4]->isEnabled());
    EXPECT_TRUE(w.kcboxInputKubun->isVisible());
    const int first = w.firstEnabledRow(2);
    ASSERT_GE(first, 0);
    // Down the last employee's column, past its last enabled cell: back to
    // the first employee's first one.
    int last = first;
    // Leaves in last the lowest enabled row of the second employee's column, the place from which
    // Enter has to wrap.
    for (int r = 0; r < g->Items(); ++r)
        if (g->CellEnabled(r, 3))
            last = r;
    int row = 0, col = 0;
    // nextCell hands its target back through row and col, so the wrap can be checked without
    // sending keys.
    w.nextCell(last, 3, row, col);
    EXPECT_EQ(row, first);
    EXPECT_EQ(col, 2);
    // Away from the end of a column Enter stays with the same employee and only moves down.
    w.nextCell(first, 2, row, col);
    EXPECT_EQ(col, 2);
    EXPECT_GT(row, first);
    w.close();
}

// Values typed, pasted or committed into the attendance cells: a time of
// hours and minutes, a day or a count is read whole by its item's rule; a
// refused one is told and the cell keeps its value.
TEST_F(EntryListWindow, AttendanceCellsReadWhatIsTypedWholeOrRefuseIt)
{
    KaisyaDef.TimeTani = 1;
    MsgScript script;
    TfmKyuyoMeisaiIchiran w;
    w.FormCreate();
    w.show();
    w.activateWindow();
    // The keys below go to whichever widget has the focus, so the window must be active before the
    // first of them is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    Grid* g = w.pgridIchiran;
    // Finds a row by its caption in column -1, so the test does not depend on the order of the
    // items; -1 means there is no such row.
    const auto rowOf = [&](const char* name) {
        for (int r = 0; r < g->Items(); ++r)
            if (g->CellText(r, -1) == QString::fromUtf8(name))
                return r;
        return -1;
    };
    const int late = rowOf("遅刻時間"), days = rowOf("出勤日数"), times = rowOf("遅刻回数");
    ASSERT_GE(late, 0);
    ASSERT_GE(days, 0);
    ASSERT_GE(times, 0);
    const int col = TEntryListWindow::kFirstEmployeeColumn;
    enum How { Typed, Pasted, Committed };
    // The cases run in order on one employee's cells, each starting from what the one before left.
    // After 1:30 the cell shows 1.30, and the refused 24:60 must leave that 1.30 standing. A null
    // shown expects both an unchanged cell and a message box.
    const struct {
        int row;
        QString put;
        How how;
        QString shown;  // null: the value before
    } cases[] = {
        {late, QStringLiteral("5.00"), Typed, QStringLiteral("5.00")},
        {late, QStringLiteral("1:30"), Typed, QStringLiteral("1.30")},
        {late, QStringLiteral("24:60"), Typed, {}},
        {late, QStringLiteral("1e1"), Typed, {}},
        {late, QStringLiteral("-1"), Typed, {}},
        {late, QStringLiteral("1.75"), Typed, {}},
        {late, QStringLiteral("２：１５"), Committed, QStringLiteral("2.15")},
        {days, QStringLiteral("-1"), Typed, {}},
        {days, QStringLiteral("20"), Pasted, QStringLiteral("20.00")},
        {days, QStringLiteral("32"), Typed, {}},
        {times, QStringLiteral("1.5"), Typed, {}},
        {times, QStringLiteral("-1"), Typed, {}},
        {times, QStringLiteral("3"), Typed, QStringLiteral("3.00")},
    };
    for (const auto& c : cases) {
        g->setFocus(Qt::TabFocusReason);
        g->SelectCell(c.row, col);
        QApplication::processEvents();
        ASSERT_TRUE(g->CellEnabled(c.row, col)) << g->CellText(c.row, -1).toStdString();
        const QString before = g->CellText(c.row, col);
        // The script's count keeps growing over the cases, so a refusal is seen as a rise above
        // this number.
        const int boxes = script.count();
        if (c.how == Typed) {
            for (QChar ch : c.put)
                QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        } else if (c.how == Pasted) {
            ASSERT_TRUE(g->StartEdit());
            // Selecting the old text makes the paste replace it instead of adding to it.
            qobject_cast<QLineEdit*>(QApplication::focusWidget())->selectAll();
            QApplication::clipboard()->setText(c.put);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        } else {
            // Full-width text cannot be sent as Latin-1 key clicks, so it arrives as an
            // input-method commit, sent to the grid itself with no editor opened first.
            QInputMethodEvent commit;
            commit.setCommitString(c.put);
            QApplication::sendEvent(g, &commit);
        }
        // Return ends the entry in all three ways. The focus widget is asked for again because an
        // editor may have taken the focus meanwhile.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        const std::string what = g->CellText(c.row, -1).toStdString() + " " + c.put.toStdString();
        EXPECT_EQ(g->CellText(c.row, col).toStdString(), (c.shown.isNull() ? before : c.shown).toStdString()) << what;
        // Checks both directions: a refused entry must raise a box, and an accepted one must raise
        // none.
        EXPECT_EQ(script.count() > boxes, c.shown.isNull()) << what;
    }
    // What the cells show is what the payslip holds.
    const int slot = w.list().slotOf(late, 0);
    ASSERT_GT(slot, 0);
    // The last accepted late time was 2:15, held as 2.15: the digits after the point are minutes,
    // not a fraction of an hour.
    EXPECT_DOUBLE_EQ(w.list().payslip(0).KintaiJikan[slot], 2.15);
    w.close();
}

// With the step taken in SetUp, the two runs here leave April finalised and May open.
TEST_F(EntryListWindow, AFinalisedMonthIsShownReadOnly)
{
    ASSERT_EQ(funcKyuyoSyoriRun(QStringLiteral("給与処理設定")).result, RunResult::Committed);  // April finalised
    ASSERT_EQ(funcKyuyoSyoriRun(QStringLiteral("給与処理設定")).result, RunResult::Committed);  // May started
    MsgScript script;
    TfmKyuyoMeisaiIchiran w;
    w.FormCreate();
    w.show();
    EXPECT_TRUE(w.sbtnMon[4]->isChecked());
    // A finalised month is marked by red text on its button, and can still be chosen for viewing.
    QPalette red = w.sbtnMon[3]->palette();
    EXPECT_EQ(red.color(QPalette::ButtonText), QColor(255, 0, 0));
    w.sbtnMon[3]->click();
    EXPECT_FALSE(w.list().editable());
    EXPECT_FALSE(w.bbtnKeisan->isVisible());
    for (int r = 0; r < w.pgridIchiran->Items(); ++r)
        EXPECT_FALSE(w.pgridIchiran->CellEnabled(r, 2));
    // Going back to May must make the list editable again: being read-only belongs to the month
    // shown, not to the window.
    w.sbtnMon[4]->click();
    EXPECT_TRUE(w.list().editable());
    w.close();
}

TEST_F(EntryListWindow, AStepOfTheDataEntryCommand)
{
    MsgScript script;
    // The call below does not return until the window is left, so the click on Back is queued
    // beforehand and runs from the window's own event loop.
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<TfmKyuyoMeisaiIchiran*>(top)) {
                EXPECT_FALSE(w->btnF5->isVisible());
                w->btnBack->click();
            }
    });
    // 3 is what the step reports when it is left by Back.
    EXPECT_EQ(procKyuyoMeisaiIchiranShow(1), 3);
}

// The name F3's check list is offered under as a PDF, while it prints.
QString checkListPdfName(TEntryListWindow& w)
{
    QString name;
    // Stands in for the print routine and notes PdfFormName while F3 is at work; by the time
    // btnF3Click returns the name has been cleared, as checked below.
    registerRoutine(QStringLiteral("procPRMeisaiKakuninList"), [&name](const QList<int>&) {
        name = PdfFormName;
        return 1;
    });
    w.btnF3Click();
    registerRoutine(QStringLiteral("procPRMeisaiKakuninList"), {});
    EXPECT_TRUE(PdfFormName.isEmpty());
    return name;
}

TEST_F(EntryListWindow, F3PrintsTheCheckListUnderTheNameOfTheMonth)
{
    MsgScript script;
    TfmKyuyoMeisaiIchiran w;
    w.FormCreate();
    w.show();
    EXPECT_EQ(checkListPdfName(w), QStringLiteral("給与明細入力確認表_%1年4月").arg(KaisyaDef.SyoriNen));
    w.close();
}

// Gives each test a started bonus round. The tests count on two employees, the second of them a
// leaver.
class BonusListWindow : public ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        bonusRoundStarted();
    }
};

TEST_F(BonusListWindow, RateRowBasesAndTheLeaverNoticeOnce)
{
    MsgScript script;
    TfmSyoyoMeisaiIchiran w;
    w.FormCreate();
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("賞与データ入力"));
    EXPECT_EQ(w.bbtnKeisan->text(), QStringLiteral("再読込"));
    EXPECT_EQ(w.pgridIchiran->CellText(0, -1), QStringLiteral("算定月数"));
    // The leaver's name is red unless his column is the current one.
    EXPECT_EQ(w.pgridIchiran->CellFontColor(-1, 3), QColor(255, 0, 0));
    // The employee list marks the same leaver: his row there is 1, while his column in the grid is
    // 3.
    EXPECT_EQ(w.dbgrdItemMei->CellFontColor(1, 0), QColor(255, 0, 0));
    EXPECT_EQ(w.stxtMessage1->text(), QStringLiteral("賞与計算対象：0"));
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("社員リスト内の赤色で表示されている社員は")));
    // Choosing the round again must not repeat the notice, so the count stays at 1.
    w.sbtnMon[0]->click();
    EXPECT_EQ(script.count(), 1);
    w.close();
}

// The bonus name carries the year and the number of the round, where the salary name carries the
// month.
TEST_F(BonusListWindow, F3PrintsTheCheckListUnderTheNameOfTheRound)
{
    MsgScript script;
    TfmSyoyoMeisaiIchiran w;
    w.FormCreate();
    w.show();
    EXPECT_EQ(checkListPdfName(w),
              QStringLiteral("賞与明細入力確認表_%1年%2回目").arg(KaisyaDef.SyoriNen).arg(KaisyaDef.SyoyoSyoriKai));
    w.close();
}

// Codes are stored right-aligned in ten characters; both lists show them
// as typed, in the code column beside the name.
void expectCodesShownTrimmed(TEntryListWindow& w)
{
    // Takes the message boxes raised on opening, such as the leaver notice of the bonus list.
    MsgScript script;
    db::Database company(QStringLiteral("Kelton"));
    // Nine blanks and 7, or six blanks and A012, fill the ten characters. They are written before
    // FormCreate and show, so the window opens on the padded codes.
    for (const auto& [key, code] : {std::pair{1, "         7"}, std::pair{2, "      A012"}}) {
        db::Query q(company, QStringLiteral("UPDATE mSyain SET SyainCD = :C WHERE SearchKey = :K"));
        q.bind(QStringLiteral("C"), QString::fromLatin1(code));
        q.bind(QStringLiteral("K"), key);
        q.execSQL();
    }
    w.FormCreate();
    w.show();
    ASSERT_EQ(w.dbgrdItemMei->Items(), 2);
    EXPECT_EQ(w.dbgrdItemMei->CellText(-1, 1), QStringLiteral("コード"));
    EXPECT_EQ(w.dbgrdItemMei->CellText(0, 1), QStringLiteral("7"));
    EXPECT_EQ(w.dbgrdItemMei->CellText(1, 1), QStringLiteral("A012"));
    // A column of width 0 would hold the right text and still show nothing.
    EXPECT_GT(w.dbgrdItemMei->ColWidth(1), 0);
    w.close();
}

TEST_F(EntryListWindow, TheEmployeeCodesAreShownTrimmed)
{
    // Only constructed here; the helper calls FormCreate itself once the codes are in the table.
    TfmKyuyoMeisaiIchiran w;
    expectCodesShownTrimmed(w);
}

TEST_F(BonusListWindow, TheEmployeeCodesAreShownTrimmed)
{
    TfmSyoyoMeisaiIchiran w;
    expectCodesShownTrimmed(w);
}

}  // namespace
}  // namespace wd::processing::test
