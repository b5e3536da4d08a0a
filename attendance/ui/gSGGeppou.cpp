/*
 * Runs the monthly totals window, in which Month holds the lines and the grid is redrawn from it.
 * Choosing a month empties the list; the display button saves pending edits, then loads and
 * tallies the first screenful. Scrolling starts a timer that tallies the lines now in view. Focus
 * on a cell marks its line for saving, and leaving an item cell checks the text, stores it in the
 * line and colours the cell. Editing decides which cells are open, so it is set before lines are
 * redrawn, and Loading is raised while the code itself writes to the grid.
 */
#include "attendance/ui/gSGGeppou.h"

#include "attendance/TimeEntry.h"
#include "attendance/TimeCardMonth.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/ui/SGGrid.h"
#include "attendance/ui/SGMonthBar.h"
#include "attendance/ui/SGProgress.h"
#include "attendance/ui/mBuSelect.h"
#include "attendance/ui/mTSAction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "platform/widgets/grid.h"
#include "shell/WindowRegistry.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace wd::attendance {

namespace {

const QColor kHand(0, 255, 0);
const QColor kGrey(192, 192, 192);
constexpr int kItemWidth = 55;
constexpr int kRowHeight = 20;

}  // namespace

TfmSGGeppou::TfmSGGeppou(QWidget* parent) : TfmSGReportWindow(parent)
{
    setObjectName(QStringLiteral("fmSGGeppou"));
    setWindowTitle(QStringLiteral("就業月報入力"));
    HelpTopic = QStringLiteral("html\\topic4-6-10.htm");
    Clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    buildControls();
}

void TfmSGGeppou::buildControls()
{
    bbtnDisp = new QPushButton(QStringLiteral(" 表示 "), pnlTop);
    bbtnDisp->setObjectName(QStringLiteral("bbtnDisp"));
    bbtnDisp->setGeometry(600, 4, 70, 24);
    // Without a focus policy a click leaves the keyboard focus where it was, so bbtnDispClick has
    // to ask for the save itself.
    bbtnDisp->setFocusPolicy(Qt::NoFocus);
    connect(bbtnDisp, &QPushButton::clicked, this, &TfmSGGeppou::bbtnDispClick);
    bbtnReCalc = command("再計算", 768);
    bbtnSyounin = command(" 承認 ", 852);
    connect(bbtnReCalc, &QPushButton::clicked, this, &TfmSGGeppou::bbtnReCalcClick);
    connect(bbtnSyounin, &QPushButton::clicked, this, &TfmSGGeppou::bbtnSyouninClick);
    connect(pgridTimeC, &Grid::Scroll, this, &TfmSGGeppou::pgridTimeCScroll);
    Timer1 = new QTimer(this);
    // Single shot, and start() on a running timer restarts it, so a run of scrolls ends in one
    // timeout.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TfmSGGeppou::Timer1Timer);
}

void TfmSGGeppou::procGridInit()
{
    procGridFrame(Month.Items, kColItem);
    pgridTimeC->setCellText(-1, kColSyounin, QStringLiteral("承認"));
    pgridTimeC->setColStyle(kColSyounin, Grid::CheckBox);
    pgridTimeC->setColWidth(kColSyounin, 55);
}

// The item list is read before the grid is framed, because procGridInit lays out one column per
// item from Month.Items. The year is set before procMonthButtonSet, which paints the month bar
// from it.
void TfmSGGeppou::FormLoad()
{
    const db::Database company = dmSG->database();
    readListChoices(kcboxSort);
    Month.Items = funcReportItems(company, SGKLink);
    procGridInit();
    Bar->rgrpYear->button(1)->setChecked(true);
    ShownYear = SGPeriod.SGSyoriYY;
    procMonthButtonSet();
    lblListCnt->clear();
    procButtonEnable(false, false);
}

void TfmSGGeppou::procMonthButtonSet()
{
    Bar->paint(ShownYear);
    // The open month is read after paint(), which is given the year the buttons stand for.
    ShownMonth = Bar->Buttons.openMonth;
    procSyoriYMSet(ShownYear, ShownMonth);
    procMonthSelect(ShownMonth);
}

void TfmSGGeppou::procMonthSelect(int month)
{
    ShownMonth = month;
    Bar->press(month);
    ClosedMonth = Bar->closed(month);
    procButtonEnable(!ClosedMonth, false);
    procSyoriYMSet(ShownYear, month);
    yearLabel();
    // A closed month is shown for reading, so no month headers are made for it.
    if (!ClosedMonth) {
        WaitCursor wait;
        makeMonthHeaders(false);
    }
}

void TfmSGGeppou::sbtnMon1Click(int month)
{
    if (InitFailed || month < 1 || month > 12)
        return;
    DbUpdate();
    try {
        procMonthSelect(month);
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("sbtnMon1Click"));
    }
    // Nothing is shown until " 表示 ".
    Month.Lines.clear();
    // Settles a tally still pending from an earlier scroll, since the lines it was meant for have
    // just been dropped.
    Deferred.fired();
    gridClear(kColItem, int(Month.Items.size()));
    procButtonEnable(false, false);
}

int TfmSGGeppou::visibleRows() const
{
    // Rounds up so that a partly visible last row is tallied too: a height of 410 at 20 per row
    // gives 20.5, hence 21 rows.
    return int(std::ceil(double(pgridTimeC->height()) / kRowHeight));
}

// Loads when the pending edits could be saved; if DbUpdate fails the old lines stay on screen. The
// grid takes the focus if at least one line can be entered.
void TfmSGGeppou::bbtnDispClick()
{
    if (InitFailed || !DbUpdate())
        return;
    procGeppouLoad();
    if (pgridTimeC->isEnabled())
        for (const TGeppouLine& l : Month.Lines)
            if (l.enabled()) {
                pgridTimeC->setFocus();
                break;
            }
}

void TfmSGGeppou::procGeppouLoad()
{
    QStringList messages;
    {
        WaitCursor wait;
        Loading = true;
        setUpdatesEnabled(false);
        try {
            // The namespace is spelled out because the member function of the same name hides the
            // free one.
            attendance::procGeppouLoad(Month, ClosedMonth, kcboxSort->currentIndex(), visibleRows(), messages, windowTitle(),
                                       funcProgressWindow());
        } catch (const db::DbError& e) {
            procDBEngineError(e, windowTitle(), QStringLiteral("procGeppouLoad"));
        }
        // The remembered index belongs to the previous list, so it is dropped to make the first
        // item cell visited load its line's rules.
        LastEditedLine = -1;
        Deferred.fired();
        // Sets Editing before showMonth, since showLine opens cells according to it.
        procButtonEnable(true, false);
        showMonth();
        setUpdatesEnabled(true);
        Loading = false;
    }
    // Messages wait until the inner block has ended, when the wait cursor is gone and the window
    // paints again.
    procTallyMessagesShow(messages);
    // An empty or closed month loses its commands and its open cells, but keepGrid leaves the grid
    // itself enabled for scrolling and reading.
    if (Month.Lines.empty() || ClosedMonth)
        procButtonEnable(false, true);
}

// Redraws the whole list. Item columns start at width 0 and showLine widens those for which a line
// has a slot, so an item carried by no line stays hidden.
void TfmSGGeppou::showMonth()
{
    // The earlier value is put back at the end instead of false, because procGeppouLoad calls this
    // with Loading already raised.
    const bool wasLoading = Loading;
    Loading = true;
    pgridTimeC->setItems(int(Month.Lines.size()));
    // A column shows once a line carries its item.
    for (int c = 0; c < int(Month.Items.size()); ++c)
        pgridTimeC->setColWidth(kColItem + c, 0);
    for (int r = 0; r < int(Month.Lines.size()); ++r)
        showLine(r);
    lblListCnt->setText(QStringLiteral("%1名").arg(Month.Lines.size()));
    Loading = wasLoading;
}

void TfmSGGeppou::showLine(int r)
{
    if (r < 0 || r >= int(Month.Lines.size()))
        return;
    const bool wasLoading = Loading;
    Loading = true;
    const TGeppouLine& l = Month.Lines[size_t(r)];
    Grid* g = pgridTimeC;
    g->setCellText(r, -2, l.BumonText);
    g->setCellText(r, -1, l.SyainNM);
    if (l.Grey) {
        g->setRowBackColor(r, kGrey);
        g->setRowEnabled(r, false);
        Loading = wasLoading;
        return;
    }
    g->setRowEnabled(r, true);
    g->setCellChecked(r, kColSyounin, l.Approved);
    g->setCellEnabled(r, kColSyounin, Editing && Month.ApprovalMode != 0 && SysDef.Level >= 3);
    // Item cells need both an editable window and an unlocked line; the approval box above depends
    // on mode and level instead, so a locked line can still be reached there.
    const bool open = Editing && !Month.locked(r);
    for (int c = 0; c < int(Month.Items.size()); ++c) {
        const int col = kColItem + c;
        // ColSlot leads from a grid column to the item's place in this line's buffer. A negative
        // slot, or a column past the end of the list, means the line lacks the item.
        const int slot = c < int(l.ColSlot.size()) ? l.ColSlot[size_t(c)] : -1;
        if (slot < 0) {
            showNoItem(r, col);
            continue;
        }
        const size_t s = size_t(slot);
        const bool hand = l.Buf.HandFlg[s];
        g->setCellText(r, col, funcReportValueText(l.Buf.ItemTani[s], hand ? l.Buf.Value_Disp[s] : l.Buf.Value_Calc[s], 1));
        g->setCellBackColor(r, col, hand ? kHand : QColor(Qt::white));
        g->setCellEnabled(r, col, open);
        g->setColWidth(col, kItemWidth);
    }
    Loading = wasLoading;
}

// Switches commands and cells together and redraws the lines, as their enabled state follows
// Editing. With enable false, keepGrid decides whether the grid itself stays usable.
void TfmSGGeppou::procButtonEnable(bool enable, bool keepGrid)
{
    Editing = enable;
    bbtnSyounin->setEnabled(enable);
    bbtnReCalc->setEnabled(enable);
    gridEnable(keepGrid || enable);
    // Months are approved from level 3.
    if (SysDef.Level < 3)
        bbtnSyounin->setEnabled(false);
    bbtnSyounin->setVisible(SGPeriod.SGSyouninUse != 0);
    pgridTimeC->setColWidth(kColSyounin, SGPeriod.SGSyouninUse != 0 ? 55 : 0);
    for (int r = 0; r < int(Month.Lines.size()); ++r)
        showLine(r);
}

void TfmSGGeppou::pgridTimeCScroll()
{
    Deferred.scrolled(Clock());
    // Each scroll restarts the wait: with a delay of 200 ms, scrolls at 0 and 150 ms lead to one
    // tally at about 350 ms.
    Timer1->start(int(TDeferredTally::kDelay));
}

void TfmSGGeppou::Timer1Timer()
{
    if (!Deferred.due(Clock()))
        return;
    Deferred.fired();
    QStringList messages;
    // The grid may have moved on since the scroll, so the lines are picked from the top row as it
    // stands now.
    for (int r : funcGeppouDueLines(Month, pgridTimeC->TopRow(), visibleRows())) {
        procGeppouRowLoad(Month, r, messages, windowTitle());
        showLine(r);
    }
    procTallyMessagesShow(messages);
}

void TfmSGGeppou::pgridTimeCCellGotFocus(int r, int col)
{
    if (!Editing || r < 0 || r >= int(Month.Lines.size()))
        return;
    TGeppouLine& l = Month.Lines[size_t(r)];
    if (l.Grey)
        return;
    // Rules are loaded once per line and only for item cells; a visit to the approval column marks
    // the line for writing without loading them.
    if (col >= kColItem && r != LastEditedLine) {
        procGeppouRuleLoad(l);
        LastEditedLine = r;
    }
    l.Write = true;
}

void TfmSGGeppou::pgridTimeCCellLostFocus(int r, int col)
{
    if (!Editing || r < 0 || r >= int(Month.Lines.size()) || col < kColItem || Month.locked(r))
        return;
    TGeppouLine& l = Month.Lines[size_t(r)];
    // Item columns start at kColItem, so grid column 23 is item 3 in Month.Items and ColSlot.
    const int c = col - kColItem;
    if (c >= int(l.ColSlot.size()) || l.ColSlot[size_t(c)] < 0)
        return;
    // Another line's rules may be the ones loaded, and the check below works with this line's.
    if (r != LastEditedLine)
        procGeppouRuleLoad(l);
    const int at = l.ColSlot[size_t(c)];
    const int unit = l.Buf.ItemTani[size_t(at)];
    const TCellEntry e = funcItemEntry(pgridTimeC->CellText(r, col), unit, Month.Items[size_t(c)].name, true);
    if (e.refused()) {
        // The cell gets back the text of the stored value, and the line's buffer is left as it
        // was.
        refuseCell(pgridTimeC, r, col, funcReportValueText(unit, l.Buf.Value_Disp[size_t(at)], 1), e.message);
        return;
    }
    const Currency typed = e.value;
    const TValueAdjust a = funcGeppouCellCheck(l, c, typed, SGKLink);
    procGeppouCellSet(l, c, a.value, a.differs);
    // A value of no role is kept as typed and is a hand value once it
    // differs from the computed one (the save marks it so).
    const int slot = l.ColSlot[size_t(c)];
    // With 8 computed, a stored 9 sets the flag and a later 8 clears it again. An adjusted value
    // skips this comparison.
    if (!a.adjusted)
        l.Buf.HandFlg[size_t(slot)] = l.Buf.Value_Disp[size_t(slot)] != l.Buf.Value_Calc[size_t(slot)];
    LastEditedLine = r;
    const bool wasLoading = Loading;
    Loading = true;
    pgridTimeC->setCellText(r, col, funcReportValueText(l.Buf.ItemTani[size_t(slot)], l.Buf.Value_Disp[size_t(slot)], 1));
    pgridTimeC->setCellBackColor(r, col, a.differs ? kHand : QColor(Qt::white));
    Loading = wasLoading;
}

void TfmSGGeppou::pgridTimeCCellClick(int r, int col)
{
    if (!Editing || r < 0 || r >= int(Month.Lines.size()) || col != kColSyounin)
        return;
    funcGeppouApprovalSet(Month, r, pgridTimeC->CellChecked(r, col), SysDef.Level);
    // Redraws from the line, so the box shows the approval actually kept and the item cells open
    // or close with it.
    showLine(r);
}

// Moves the focus on Enter by the rules filled in here. Without an editable list the key is
// swallowed by setting it to a null character.
void TfmSGGeppou::pgridTimeCKeyPress(QChar& key)
{
    if (!Editing || Month.Lines.empty()) {
        key = QChar();
        return;
    }
    TReportEnter rules;
    rules.down = downwards();
    // LastCol counts from the first item column, so 3 stands for grid column 23.
    rules.lastCol = [this](int row) { return kColItem + Month.Lines[size_t(row)].LastCol; };
    rules.lastColAll = kColItem + Month.HighestCol;
    rules.usable = [this](int row) { return !Month.locked(row); };
    rules.target = [this](int row, int col) { return pgridTimeC->CellEnabled(row, col) && pgridTimeC->columnWidth(col) > 0; };
    enterNext(key, int(Month.Lines.size()), rules, kcboxSort);
}

void TfmSGGeppou::bbtnSyouninClick()
{
    funcGeppouApprove(Month, SysDef.Level, funcProgressWindow());
    showMonth();
    pgridTimeC->setFocus();
}

void TfmSGGeppou::bbtnReCalcClick()
{
    // The refusal is checked before the choice dialog opens; cancelling the dialog changes no
    // totals and returns to the grid.
    if (funcGeppouRefused(Month))
        return;
    int which = -1, action = -1;
    if (!funcTSActionRun(3, which, action, this)) {
        pgridTimeC->setFocus();
        return;
    }
    QStringList messages;
    {
        WaitCursor wait;
        procGeppouReCalc(Month, action, pgridTimeC->Row(), messages, windowTitle(), funcProgressWindow());
        showMonth();
    }
    procTallyMessagesShow(messages);
    pgridTimeC->setFocus();
}

void TfmSGGeppou::display()
{
    procGeppouLoad();
}

void TfmSGGeppou::saveData()
{
    if (Month.Lines.empty() || ClosedMonth)
        return;
    // The write and its commit form one unit: an exception from procGeppouWrite skips the commit.
    db::Transaction tx(dmSG->database());
    procGeppouWrite(Month);
    tx.commit();
}

void TfmSGGeppou::printData()
{
    printReport(QStringLiteral("procPrnGeppouList"), QStringLiteral("就業月報"));
    // Makes the next item cell visited load its line's rules again after the report.
    LastEditedLine = -1;
}

QWidget* funcSGGeppouCreate(QWidget* parent)
{
    // FormCreate is called on the finished object, since virtual calls made during base
    // construction would not reach this class. With a null parent the caller owns the window.
    auto* w = new TfmSGGeppou(parent);
    w->FormCreate();
    return w;
}

}  // namespace wd::attendance
