/*
 * Runs the daily entry window, in which one day's lines live in Day and the grid is redrawn from
 * them. Choosing a month or day empties the list; the display button saves first and then loads
 * the chosen day. An edit goes from the cell into the line's day row, through the rules loaded for
 * that line and a recalculation where needed, before showLine writes the result back. The loaded
 * rules are shared between lines, so PreparedLine remembers whose they are. Visited lines are
 * marked, and saveData stores the day in one transaction.
 */
#include "attendance/ui/gSGNippou.h"

#include "attendance/TimeEntry.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/ui/SGGrid.h"
#include "attendance/ui/SGMonthBar.h"
#include "attendance/ui/SGProgress.h"
#include "attendance/ui/mBuSelect.h"
#include "attendance/ui/mKinmuChg.h"
#include "attendance/ui/mTSAction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "platform/widgets/grid.h"
#include "shell/WindowRegistry.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <tuple>

namespace wd::attendance {

namespace {

const QColor kHand(0, 255, 0);
const QColor kGrey(192, 192, 192);
constexpr int kStampWidth = 40;
constexpr int kItemWidth = 55;

QString timeText(Currency v)
{
    return funcTimeDispEx(QString::number(v.toDouble(), 'f', 2), 0);
}

}  // namespace

TfmSGNippou::TfmSGNippou(QWidget* parent) : TfmSGReportWindow(parent)
{
    setObjectName(QStringLiteral("fmSGNippou"));
    setWindowTitle(QStringLiteral("就業日報入力"));
    HelpTopic = QStringLiteral("html\\topic4-6-9.htm");
    buildControls();
}

void TfmSGNippou::buildControls()
{
    kcboxDay = new QComboBox(pnlTop);
    kcboxDay->setObjectName(QStringLiteral("kcboxDay"));
    kcboxDay->setGeometry(600, 4, 200, 24);
    // activated fires for a choice by the user, not when the code refills the list, so
    // procMonthSelect can rebuild the days without setting this off.
    connect(kcboxDay, &QComboBox::activated, this, [this](int) { kcboxDayChange(); });
    bbtnDisp = new QPushButton(QStringLiteral(" 表示 "), pnlTop);
    bbtnDisp->setObjectName(QStringLiteral("bbtnDisp"));
    bbtnDisp->setGeometry(806, 4, 70, 24);
    bbtnDisp->setFocusPolicy(Qt::NoFocus);
    connect(bbtnDisp, &QPushButton::clicked, this, &TfmSGNippou::bbtnDispClick);
    bbtnTimeStamp = command(" 打刻 ", 600);
    bbtnTSClear = command("打刻ｸﾘｱ", 684);
    bbtnReCalc = command("再計算", 768);
    bbtnSyounin = command(" 承認 ", 852);
    connect(bbtnTimeStamp, &QPushButton::clicked, this, &TfmSGNippou::bbtnTimeStampClick);
    connect(bbtnTSClear, &QPushButton::clicked, this, &TfmSGNippou::bbtnTSClearClick);
    connect(bbtnReCalc, &QPushButton::clicked, this, &TfmSGNippou::bbtnReCalcClick);
    connect(bbtnSyounin, &QPushButton::clicked, this, &TfmSGNippou::bbtnSyouninClick);
}

void TfmSGNippou::procGridInit()
{
    procGridFrame(Day.Items, kColItem);
    Grid* g = pgridTimeC;
    // The position in this table is the grid column: entry 5 is the approval column kColSyounin
    // and entry 9 the first stamp kColIn. Moving a column means changing the constant and this
    // order together.
    const char* titles[kColItem] = {"最終列", "勤務体系キー", "勤務区分", "カレンダー", "月承認", "承認", "日付", "勤区", "事由", "出社",
                                    "退社", "外出", "戻り", "出社A", "退社A", "外出A", "戻りA", "休日名", "", ""};
    for (int c = 0; c < kColItem; ++c)
        g->setCellText(-1, c, QString::fromUtf8(titles[c]));
    g->setColStyle(kColSyounin, Grid::CheckBox);
    g->setColWidth(kColSyounin, 40);
    g->setColStyle(kColKinmuBtn, Grid::Button);
    g->setColWidth(kColKinmuBtn, 40);
    g->setColStyle(kColJiyuu, Grid::List);
    g->setColWidth(kColJiyuu, 55);
    QStringList names;
    // Names go in by entry order, so an index picked in the grid is also an index into Reasons.
    for (const TComb& c : Reasons.entries)
        names << c.Text;
    g->setColListItems(kColJiyuu, names);
    // The four stamps sit side by side in columns 9 to 12, and column minus kColIn is the index
    // into the row's Stamp.
    for (int c = kColIn; c < kColIn + 4; ++c) {
        g->setColStyle(c, Grid::Text);
        g->setColWidth(c, kStampWidth);
    }
}

// Reasons and Day.Items are read before procGridInit, which builds the reason list and the item
// columns from them.
void TfmSGNippou::FormLoad()
{
    const db::Database company = dmSG->database();
    Reasons = funcTCJiyuuList(company);
    readListChoices(kcboxSort);
    Day.Items = funcReportItems(company, SGKLink);
    procGridInit();
    Bar->rgrpYear->button(1)->setChecked(true);
    ShownYear = SGPeriod.SGSyoriYY;
    procMonthButtonSet();
    lblListCnt->clear();
    procControlEnable(false, false);
}

void TfmSGNippou::procMonthButtonSet()
{
    Bar->paint(ShownYear);
    ShownMonth = Bar->Buttons.openMonth;
    procSyoriYMSet(ShownYear, ShownMonth);
    Bar->press(ShownMonth);
    procMonthSelect(ShownMonth);
}

// Empties the list, moves to the month and refills the day list. The lines go first, so
// procControlEnable has none left to redraw.
void TfmSGNippou::procMonthSelect(int month)
{
    Day.Lines.clear();
    pgridTimeC->setItems(0);
    ShownMonth = month;
    Bar->press(month);
    ClosedMonth = Bar->closed(month);
    procControlEnable(false, false);
    procSyoriYMSet(ShownYear, month);
    yearLabel();
    if (!ClosedMonth) {
        WaitCursor wait;
        makeMonthHeaders(false);
    }
    kcboxDay->clear();
    // Taken from SGPeriod's start and end dates after procSyoriYMSet has been given the new month;
    // built earlier, the list could offer the previous month's days.
    kcboxDay->addItems(funcNippouDayList(SGPeriod.SGStartYMD, SGPeriod.SGEndYMD));
    kcboxDay->setCurrentIndex(0);
}

void TfmSGNippou::sbtnMon1Click(int month)
{
    if (InitFailed || month < 1 || month > 12)
        return;
    DbUpdate();
    try {
        procMonthSelect(month);
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("sbtnMon1Click"));
    }
    // Refilling the day list does not emit activated, so the clearing that a day change brings is
    // called for here.
    kcboxDayChange();
}

void TfmSGNippou::kcboxDayChange()
{
    // Nothing is shown until " 表示 ".
    Day.Lines.clear();
    gridClear(kColItem, int(Day.Items.size()));
    procControlEnable(false, false);
}

void TfmSGNippou::bbtnDispClick()
{
    if (InitFailed)
        return;
    // What the shown day holds unsaved is saved before another is shown.
    if (!DbUpdate())
        return;
    procNippouLoad();
    if (pgridTimeC->isEnabled() && pgridTimeC->Items() > 0) {
        // Looks for a line that is neither grey nor hidden; if there is none, the focus stays
        // where it was.
        for (int r = 0; r < int(Day.Lines.size()); ++r)
            if (!Day.Lines[size_t(r)].Grey && !Day.Lines[size_t(r)].Hidden) {
                pgridTimeC->setFocus();
                break;
            }
    }
}

void TfmSGNippou::procNippouLoad()
{
    const int ymd = funcNippouDayOf(kcboxDay->currentText());
    // No day can be read from the list text, so the window keeps what it shows.
    if (ymd == 0)
        return;
    QStringList messages;
    {
        WaitCursor wait;
        Loading = true;
        setUpdatesEnabled(false);
        // The error is caught inside the block, so that painting and Loading are restored below
        // even when the load fails.
        try {
            // The qualifier reaches the free function, which the member of the same name would
            // otherwise hide.
            attendance::procNippouLoad(Day, ymd, ClosedMonth, kcboxSort->currentIndex(), Reasons, SGKLink, messages, windowTitle(),
                                       funcProgressWindow());
        } catch (const db::DbError& e) {
            procDBEngineError(e, windowTitle(), QStringLiteral("procNippouLoad"));
        }
        PreparedLine = -1;
        showDay();
        setUpdatesEnabled(true);
        Loading = false;
    }
    procTallyMessagesShow(messages);
    const bool rows = !Day.Lines.empty();
    // Sets Editing for the loaded day and redraws its lines, as showDay ran with the former value.
    // The grid stays enabled even for a closed month or an empty list, for reading.
    procControlEnable(rows && !ClosedMonth, true);
}

void TfmSGNippou::showDay()
{
    const bool wasLoading = Loading;
    Loading = true;
    pgridTimeC->setItems(int(Day.Lines.size()));
    // An item column is shown if at least one line has a slot for it. If item 2 has slots -1, 4
    // and -1 over three lines, its column gets the full width; with -1 in all of them it gets 0.
    std::vector<bool> used(Day.Items.size(), false);
    for (const TNippouLine& l : Day.Lines)
        for (size_t c = 0; c < l.ColSlot.size() && c < used.size(); ++c)
            used[c] = used[c] || l.ColSlot[c] >= 0;
    for (int c = 0; c < int(Day.Items.size()); ++c)
        pgridTimeC->setColWidth(kColItem + c, used[size_t(c)] ? kItemWidth : 0);
    for (int r = 0; r < int(Day.Lines.size()); ++r)
        showLine(r);
    // Counts the visible lines, which can be fewer than the grid's rows because hidden lines keep
    // theirs.
    lblListCnt->setText(QStringLiteral("%1名").arg(Day.visibleCount()));
    Loading = wasLoading;
}

void TfmSGNippou::showLine(int r)
{
    if (r < 0 || r >= int(Day.Lines.size()))
        return;
    const bool wasLoading = Loading;
    Loading = true;
    const TNippouLine& l = Day.Lines[size_t(r)];
    Grid* g = pgridTimeC;
    g->setCellText(r, -2, l.BumonText);
    g->setCellText(r, -1, l.SyainNM);
    // A hidden line is given height 0 instead of being left out, so a grid row number stays an
    // index into Day.Lines.
    g->setRowHeight(r, l.Hidden ? 0 : 20);
    if (l.Grey) {
        g->setRowBackColor(r, kGrey);
        g->setRowEnabled(r, false);
        // Clears texts left by the line that stood in this row before, and returns ahead of the
        // reads of l.row() below.
        for (int c = 0; c < kColItem + int(Day.Items.size()); ++c)
            g->setCellText(r, c, QString());
        Loading = wasLoading;
        return;
    }
    const TTCDayRow& row = l.row();
    g->setRowEnabled(r, true);
    g->setCellChecked(r, kColSyounin, row.Syounin);
    // The day's box opens under daily approval from level 2, and closes once the whole month is
    // approved for this employee.
    g->setCellEnabled(r, kColSyounin, Editing && Day.ApprovalMode == 2 && SysDef.Level >= 2 && !l.Month.Approved);
    g->setCellText(r, kColDate, funcTCDayLabel(row.Hizuke, row.Youbi));
    g->setCellText(r, kColKinmuBtn, funcKinmuKbnText(row.KinmuKbn));
    g->setCellIndex(r, kColJiyuu, row.JiyuuIndex);
    for (int i = 0; i < 4; ++i)
        g->setCellText(r, kColIn + i, funcStampText(row.Stamp[size_t(i)], funcKinmuHigawari(row.Kinmu), i));
    // Covers the work-kind button, the reason and the four stamps, columns 7 to 12, which open and
    // close together.
    for (int c = kColKinmuBtn; c < kColIn + 4; ++c)
        g->setCellEnabled(r, c, Editing && row.StampEnabled);
    for (int c = 0; c < int(Day.Items.size()); ++c) {
        const int col = kColItem + c;
        const int slot = l.ColSlot[size_t(c)];
        if (slot < 0) {
            showNoItem(r, col);
            continue;
        }
        const size_t s = size_t(slot);
        g->setCellText(r, col, funcReportValueText(Day.Items[size_t(c)].unit, row.Shown[s], 0));
        g->setCellBackColor(r, col, row.Green[s] ? kHand : QColor(Qt::white));
        // Four things must agree for an open item cell: the window is editable, the row allows
        // items, the item itself is editable, and its column is not a link item.
        g->setCellEnabled(r, col, Editing && row.ItemsEnabled && l.Month.Items.Editable[s] && !Day.Items[size_t(c)].link);
    }
    Loading = wasLoading;
}

void TfmSGNippou::procControlEnable(bool on, bool keepGrid)
{
    Editing = on;
    for (QPushButton* b : {bbtnTimeStamp, bbtnTSClear, bbtnReCalc, bbtnSyounin})
        b->setEnabled(on);
    gridEnable(keepGrid || on);
    // Days are approved from level 2, and only under daily approval.
    const int mode = SGPeriod.SGSyouninUse;
    bbtnSyounin->setVisible(mode == 2);
    // Comes after the loop above, which would otherwise enable the button again for lower levels.
    if (SysDef.Level < 2)
        bbtnSyounin->setEnabled(false);
    pgridTimeC->setColWidth(kColSyounin, mode == 2 ? 40 : 0);
    for (int r = 0; r < int(Day.Lines.size()); ++r)
        showLine(r);
}

void TfmSGNippou::pgridTimeCCellGotFocus(int row, int col)
{
    if (!Editing || row < 0 || row >= int(Day.Lines.size()))
        return;
    TNippouLine& l = Day.Lines[size_t(row)];
    if (l.Grey)
        return;
    if (row != PreparedLine) {
        procNippouRuleLoad(l, Reasons);
        PreparedLine = row;
    }
    // The fixed columns have negative numbers, so focus on a name or department does not mark the
    // line.
    if (col >= 0)
        l.Write = true;  // every visited line is saved
}

// Takes over the cell just left, by kind: reason, stamp or item. Each branch writes to the day
// row, and the showLine at the end shows what was kept; a refused entry returns before it with the
// row unchanged.
void TfmSGNippou::pgridTimeCCellLostFocus(int r, int col)
{
    if (!Editing || r < 0 || r >= int(Day.Lines.size()))
        return;
    TNippouLine& l = Day.Lines[size_t(r)];
    if (l.Grey || !l.Month.editable())
        return;
    TTCDayRow& row = l.row();
    if (col == kColJiyuu) {
        // A list cell without a choice may give a negative index, which is taken as entry 0.
        const int index = std::max(0, pgridTimeC->CellIndex(r, col));
        const bool changed = index != row.JiyuuIndex;
        if (changed) {
            row.JiyuuIndex = index;
            row.JiyuuChanged = true;
        }
        procNippouRuleLoad(l, Reasons);
        // The order of the two conditions matters: funcJiyuuStampSet has to run even when the
        // reason has changed, and putting changed first would skip it.
        if (funcJiyuuStampSet(row, Reasons, TCState.DayKinmu, SGKLink) || changed)
            procNippouRowCalc(l, 1, Reasons, SGKLink);
    } else if (col >= kColIn && col < kColIn + 4) {
        // Column 10 gives index 1, the departure stamp.
        const size_t i = size_t(col - kColIn);
        const Currency before = row.Stamp[i];
        // The day's pattern says until when the day runs.
        procNippouRuleLoad(l, Reasons);
        PreparedLine = r;
        const TCellEntry e = funcStampEntry(pgridTimeC->CellText(r, col), TCState.DayKinmu.Higawari, int(i));
        if (e.refused()) {
            refuseCell(pgridTimeC, r, col, funcStampText(before, TCState.DayKinmu.Higawari, int(i)), e.message);
            return;
        }
        const Currency t = e.value;
        row.Stamp[i] = t;
        // A stamp that makes procStampJiyuuSet return true takes calculation mode 0, and another
        // changed stamp takes mode 1. Leaving the cell with the same time recalculates nothing
        // unless the first case applies.
        if (procStampJiyuuSet(row, int(i), Reasons))
            procNippouRowCalc(l, 0, Reasons, SGKLink);
        else if (t != before)
            procNippouRowCalc(l, 1, Reasons, SGKLink);
    } else if (col >= kColItem && col < kColItem + int(Day.Items.size())) {
        const int slot = l.ColSlot[size_t(col - kColItem)];
        if (slot < 0)
            return;
        const int unit = l.Month.Items.Unit[size_t(slot)];
        const TCellEntry e = funcItemEntry(pgridTimeC->CellText(r, col), unit, l.Month.Items.Name[size_t(slot)], false);
        if (e.refused()) {
            refuseCell(pgridTimeC, r, col, funcReportValueText(unit, row.Shown[size_t(slot)], 0), e.message);
            return;
        }
        const Currency typed = e.value;
        const TValueAdjust a = funcValueAdjust(l.Month.Items, slot, typed, row.Calc[size_t(slot)], TValueGrid::Day, SGKLink);
        // An adjusted value is taken as the rules returned it; otherwise the typed one is stored
        // after funcCut2. The colour follows the comparison with the computed value in either
        // case.
        row.Shown[size_t(slot)] = a.adjusted ? a.value : funcCut2(typed);
        row.Green[size_t(slot)] = a.differs;
    }
    PreparedLine = r;
    showLine(r);
}

void TfmSGNippou::pgridTimeCCellClick(int r, int col)
{
    if (!Editing || r < 0 || r >= int(Day.Lines.size()))
        return;
    TNippouLine& l = Day.Lines[size_t(r)];
    if (l.Grey)
        return;
    if (col == kColSyounin) {
        funcNippouDayApprovalSet(Day, r, pgridTimeC->CellChecked(r, col), SysDef.Level, Reasons);
        // Drawn again from the day row, so a change that was not accepted does not stay visible in
        // the box.
        showLine(r);
    } else if (col == kColKinmuBtn && l.Month.editable() && l.row().StampEnabled) {
        const TTCDayRow& row = l.row();
        TmdlKinmuChg dialog(this);
        dialog.FormCreate();
        dialog.procInitForm(funcTCDayLabel(row.Hizuke, row.Youbi), row.KyuujituNM, row.KinmuKbn, l.MDesign, row.Kinmu);
        // Cancelling leaves the line untouched. A negative work kind from the dialog is stored as
        // 0.
        if (dialog.exec() == mrOk)
            kinmuChosen(r, dialog.funcKinmuKeyGet(), std::max(0, dialog.funcKinmuKbnGet()));
    }
}

// Needs a valid index of a line that is not grey, as no check is made here. The new pattern is
// stored before the rules are loaded, so that the rules and the calculation after them work from
// it.
void TfmSGNippou::kinmuChosen(int r, int kinmu, int kinmuKbn)
{
    TNippouLine& l = Day.Lines[size_t(r)];
    l.row().Kinmu = kinmu;
    l.row().KinmuKbn = kinmuKbn;
    procNippouRuleLoad(l, Reasons);
    procNippouRowCalc(l, 0, Reasons, SGKLink);
    l.Write = true;
    showLine(r);
}

void TfmSGNippou::pgridTimeCKeyPress(QChar& key)
{
    if (!Editing || Day.Lines.empty()) {
        key = QChar();
        return;
    }
    TReportEnter rules;
    rules.down = downwards();
    rules.departureCol = kColIn + 1;
    rules.arrivalCol = kColIn;
    rules.lastCol = [this](int row) { return kColItem + Day.Lines[size_t(row)].LastCol; };
    rules.lastColAll = kColItem + Day.HighestCol;
    rules.usable = [this](int row) {
        const TNippouLine& l = Day.Lines[size_t(row)];
        // Under daily approval an approved day is passed over by Enter, as are grey and hidden
        // lines.
        return !l.Grey && !l.Hidden && !(Day.ApprovalMode == 2 && l.row().Syounin);
    };
    rules.target = [this](int row, int col) {
        // The work-kind button is left out because it opens a dialog rather than taking typed
        // input.
        return pgridTimeC->CellEnabled(row, col) && pgridTimeC->columnWidth(col) > 0 && col != kColKinmuBtn;
    };
    enterNext(key, int(Day.Lines.size()), rules, kcboxDay);
}

// Common start of the stamping, clearing and recalculation commands, told apart by mode 0, 4 and
// 3. Returns false if the day refuses commands or the dialog is cancelled; both outputs are -1
// unless the dialog sets them.
bool TfmSGNippou::commandChoice(int mode, int& which, int& action)
{
    which = action = -1;
    if (funcNippouRefused(Day))
        return false;
    if (funcTSActionRun(mode, which, action, this))
        return true;
    pgridTimeC->setFocus();
    return false;
}

void TfmSGNippou::bbtnSyouninClick()
{
    funcNippouApprove(Day, SysDef.Level, Reasons, funcProgressWindow());
    showDay();
    pgridTimeC->setFocus();
}

void TfmSGNippou::bbtnTimeStampClick()
{
    int which = -1, action = -1;
    if (!commandChoice(0, which, action))
        return;
    {
        WaitCursor wait;
        procNippouTimeStamp(Day, which, pgridTimeC->Row(), Reasons, SGKLink, funcProgressWindow());
        showDay();
    }
    pgridTimeC->setFocus();
}

void TfmSGNippou::bbtnTSClearClick()
{
    int which = -1, action = -1;
    if (!commandChoice(4, which, action))
        return;
    // An action of 0 or less clears nothing, and the focus just goes back to the grid.
    if (action > 0) {
        WaitCursor wait;
        try {
            procNippouClear(Day, which, action, pgridTimeC->Row(), Reasons, SGKLink, funcProgressWindow());
        } catch (const db::DbError& e) {
            procDBEngineError(e, windowTitle(), QStringLiteral("bbtnTSClearClick"));
        }
        // Runs after an error as well, so the grid shows the lines as they now stand in Day.
        showDay();
    }
    pgridTimeC->setFocus();
}

void TfmSGNippou::bbtnReCalcClick()
{
    int which = -1, action = -1;
    if (!commandChoice(3, which, action))
        return;
    {
        WaitCursor wait;
        procNippouReCalc(Day, action, pgridTimeC->Row(), Reasons, SGKLink, funcProgressWindow());
        showDay();
    }
    pgridTimeC->setFocus();
}

void TfmSGNippou::display()
{
    procNippouLoad();
}

void TfmSGNippou::saveData()
{
    if (Day.Lines.empty() || ClosedMonth)
        return;
    QStringList messages;
    db::Transaction tx(dmSG->database());
    attendance::procNippouSave(Day, Reasons, messages);
    tx.commit();
    // The marks are removed after the commit; an exception before that point leaves the lines
    // marked for the next save.
    for (TNippouLine& l : Day.Lines)
        l.Write = false;
    procTallyMessagesShow(messages);
}

void TfmSGNippou::printData()
{
    printReport(QStringLiteral("procPrnNippouList"), QStringLiteral("就業日報"));
    // The next line visited loads its rules again, whichever line was prepared before printing.
    PreparedLine = -1;
}

QWidget* funcSGNippouCreate(QWidget* parent)
{
    // Construction and FormCreate are separate steps, as in the monthly window, and a given parent
    // owns the result.
    auto* w = new TfmSGNippou(parent);
    w->FormCreate();
    return w;
}

}  // namespace wd::attendance
