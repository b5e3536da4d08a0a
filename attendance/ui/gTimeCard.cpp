/*
 * Runs the entry window for one employee's attendance month: the month is read into Month, shown
 * as day rows and a row of totals, corrected there and written back. Choosing a month, a sort
 * order or a department first calls DbUpdate(), then rebuilds Employees and ends in
 * selectEmployee(), which loads Month anew. An edit goes from the cell into Month, is recalculated
 * there, and the grids are redrawn from Month, so the grid texts are a view of it. Loading is set
 * while code fills the grids, so that the handlers do not take those changes for user input.
 * ClosedMonth and Month.editable() decide whether input is accepted.
 */
#include "attendance/ui/gTimeCard.h"

#include "attendance/TimeCardCommands.h"
#include "attendance/TimeEntry.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/ui/SGMonthBar.h"
#include "attendance/ui/SGProgress.h"
#include "attendance/ui/mBuSelect.h"
#include "attendance/ui/mKinmuChg.h"
#include "attendance/ui/mTSAction.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "platform/db/Table.h"
#include "platform/widgets/grid.h"
#include "shell/WindowRegistry.h"
#include "shell/gMain.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <tuple>

namespace wd::attendance {

namespace {

// Background of a day's item cell whose Green flag is set; kHandTotal is the counterpart for
// totals flagged in MonthHand.
const QColor kHand(0, 255, 0);
const QColor kHandTotal(0, 128, 0);
constexpr int kStampWidth = 40;
constexpr int kItemWidth = 55;

// Zero gives an empty text, so days without a value stay blank. The 'g' format drops trailing
// zeros: 12.00 shows as 12 and 1.50 as 1.5.
QString numberText(Currency v)
{
    return v == Currency() ? QString() : QString::number(funcCut2(v).toDouble(), 'g', 10);
}

// The value is handed on as text with two decimals, 7.5 as "7.50". Day cells use mode 0 and totals
// mode 1; itemValue() must use the same modes when it gives back the stored text.
QString timeText(Currency v, int mode = 0)
{
    return funcTimeDispEx(QString::number(v.toDouble(), 'f', 2), mode);
}

}  // namespace

// Construction builds the controls but reads no data; reasons, employees and the month come in
// FormLoad().
TfmTimeCard::TfmTimeCard(int mode, QWidget* parent) : TfmSGWindow(parent), Mode(mode)
{
    setObjectName(QStringLiteral("fmTimeCard"));
    setWindowTitle(QStringLiteral("就業データ入力"));
    HelpTopic = mode == 1 ? QStringLiteral("html\\topic4-1-4-2.htm") : QStringLiteral("html\\topic4-6-7.htm");
    resize(1000, 640);
    buildControls();
}

void TfmTimeCard::buildControls()
{
    auto* top = new QWidget(this);
    top->setGeometry(0, 0, 1000, 36);
    auto* months = new QButtonGroup(this);
    months->setExclusive(true);
    // Button ids and click arguments are months 1 to 12, while sbtnMon is indexed from 0. The
    // twelfth button ends at 8 + 11 * 30 + 28 = 366, just left of the year buttons at 380.
    for (int m = 0; m < 12; ++m) {
        auto* b = new QToolButton(top);
        b->setObjectName(QStringLiteral("sbtnMon%1").arg(m + 1));
        b->setText(QString::number(m + 1));
        b->setCheckable(true);
        b->setGeometry(8 + m * 30, 6, 28, 24);
        months->addButton(b, m + 1);
        sbtnMon[size_t(m)] = b;
        connect(b, &QToolButton::clicked, this, [this, m] { sbtnMonClick(m + 1); });
    }
    rgrpYear = new QButtonGroup(this);
    const char* years[] = {"前年", "当年"};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(years[i]), top);
        r->setGeometry(380 + i * 56, 8, 54, 20);
        rgrpYear->addButton(r, i);
    }
    // idClicked reports clicks by the user and not setChecked(), so presetting the current year
    // starts no reload.
    rgrpYear->button(1)->setChecked(true);
    connect(rgrpYear, &QButtonGroup::idClicked, this, &TfmTimeCard::rgrpYearClick);
    pnlSyoriYY = new QLabel(top);
    pnlSyoriYY->setGeometry(500, 8, 100, 20);
    // Each entry holds the address of the member pointer, so the loop below can both create the
    // button and store it in its member.
    const std::tuple<QPushButton**, const char*, void (TfmTimeCard::*)()> commands[] = {
        {&bbtnSyounin, " 承認 ", &TfmTimeCard::bbtnSyouninClick},
        {&bbtnTimeStamp, " 打刻 ", &TfmTimeCard::bbtnTimeStampClick},
        {&bbtnTSClear, "打刻ｸﾘｱ", &TfmTimeCard::bbtnTSClearClick},
        {&bbtnReCalc, "再計算", &TfmTimeCard::bbtnReCalcClick}};
    int x = 620;
    for (const auto& [button, caption, handler] : commands) {
        *button = new QPushButton(QString::fromUtf8(caption), top);
        (*button)->setGeometry(x, 4, 80, 28);
        (*button)->setFocusPolicy(Qt::NoFocus);
        // The buttons take no focus, so pressing one does not by itself leave the day grid, and
        // the commands can use its current row as the day to act on.
        connect(*button, &QPushButton::clicked, this, handler);
        x += 84;
    }

    pnlLeft = new QWidget(this);
    pnlLeft->setGeometry(0, 40, 200, 540);
    lblListCnt = new QLabel(pnlLeft);
    lblListCnt->setGeometry(8, 0, 80, 20);
    kcboxSort = new QComboBox(pnlLeft);
    kcboxSort->setObjectName(QStringLiteral("kcboxSort"));
    kcboxSort->setGeometry(8, 22, 150, 22);
    kcboxSort->addItems(funcSGSortItems());
    // activated is sent for a user's choice and not for setCurrentIndex(), so FormLoad() can set
    // the stored order without triggering a save and a reload.
    connect(kcboxSort, &QComboBox::activated, this, [this](int) { kcboxSortChange(); });
    bbtnBuSelect = new QPushButton(QStringLiteral("部"), pnlLeft);
    bbtnBuSelect->setObjectName(QStringLiteral("bbtnBuSelect"));
    bbtnBuSelect->setGeometry(162, 22, 30, 22);
    connect(bbtnBuSelect, &QPushButton::clicked, this, &TfmTimeCard::bbtnBuSelectClick);
    dbgrdList = new Grid(pnlLeft);
    dbgrdList->setObjectName(QStringLiteral("dbgrdList"));
    dbgrdList->setGeometry(8, 48, 184, 480);
    dbgrdList->setCols(2);
    dbgrdList->setFixedTops(1);
    dbgrdList->setCellText(-1, 0, QStringLiteral("社員名"));
    dbgrdList->setCellText(-1, 1, QStringLiteral("コード"));
    dbgrdList->setColWidth(0, 110);
    dbgrdList->setColWidth(1, 60);
    dbgrdList->setReadOnly(true);
    dbgrdList->setToolTip(QStringLiteral("選択した社員の就業情報を入力します。"));
    // The row test avoids a reload when the focus merely moves between the name and code columns
    // of the same employee. Loading covers the time when the list is being refilled.
    connect(dbgrdList, &Grid::CellGotFocus, this, [this](int row, int) {
        if (!Loading && row != CurrentEmployee)
            selectEmployee(row);
    });

    pnlClient->setGeometry(204, 40, 790, 540);
    lblBumon = new QLabel(pnlClient);
    lblBumon->setGeometry(4, 0, 500, 20);
    pgridTimeC = new Grid(pnlClient);
    pgridTimeC->setObjectName(QStringLiteral("pgridTimeC"));
    pgridTimeC->setGeometry(4, 22, 780, 420);
    pgridTimeC->setCols(kDayCols);
    pgridTimeC->setFixedTops(1);
    pgridTimeC->setFixedLefts(1);
    pgridTimeC->setColWidth(-1, 70);
    const char* titles[] = {"日付(Int)", "勤務体系キー", "勤務区分", "休日名", "", "承認", "", "勤区", "事由", "出社", "退社", "外出", "戻り",
                            "出社A", "退社A", "外出A", "戻りA"};
    // The titles array has 17 entries, so later columns get an empty heading here and their item
    // names in setItemColumns(). All widths start at 0, and the columns to be seen are widened
    // afterwards; a column left at 0 is also passed over by the Enter key, see enterRules().
    for (int c = 0; c < kDayCols; ++c) {
        pgridTimeC->setCellText(-1, c, c < 17 ? QString::fromUtf8(titles[c]) : QString());
        pgridTimeC->setColWidth(c, 0);
        pgridTimeC->setColImeMode(c, false);
    }
    pgridTimeC->setColWidth(kColSyounin, 40);
    pgridTimeC->setColStyle(kColSyounin, Grid::CheckBox);
    pgridTimeC->setColWidth(kColKinmuBtn, 40);
    pgridTimeC->setColStyle(kColKinmuBtn, Grid::Button);
    pgridTimeC->setColWidth(kColJiyuu, 55);
    pgridTimeC->setColStyle(kColJiyuu, Grid::List);
    for (int c = kColIn; c < kColIn + 4; ++c)
        pgridTimeC->setColWidth(c, kStampWidth);
    // The item cells take a paste whole: a value too long is refused when
    // the cell is left, never cut.
    lblMissing = new QLabel(pnlClient);
    lblMissing->setObjectName(QStringLiteral("lblMissing"));
    lblMissing->setGeometry(24, 80, 740, 80);
    lblMissing->setWordWrap(true);
    lblMissing->setAlignment(Qt::AlignCenter);
    lblMissing->setFrameShape(QFrame::Box);
    lblMissing->setAutoFillBackground(true);
    lblMissing->hide();
    pgridTCSum = new Grid(pnlClient);
    pgridTCSum->setObjectName(QStringLiteral("pgridTCSum"));
    pgridTCSum->setGeometry(4, 446, 780, 46);
    // Column 0 is the month's approval and item slot s sits in column s + 1. setItemColumns()
    // handles 20 slots, columns 1 to 20, so 21 to 40 keep width 0.
    pgridTCSum->setCols(41);
    pgridTCSum->setFixedTops(1);
    pgridTCSum->setCellText(-1, 0, QStringLiteral("承認"));
    pgridTCSum->setColStyle(0, Grid::CheckBox);
    pgridTCSum->setColWidth(0, 40);
    for (int c = 1; c <= 40; ++c)
        pgridTCSum->setColWidth(c, 0);
    pgridTCSum->setBackColor(Qt::black);
    pgridTCSum->setFontColor(Qt::white);

    cboxDakoku = new QCheckBox(QStringLiteral("打刻"), pnlClient);
    cboxDakoku->setGeometry(4, 500, 60, 20);
    cboxDakoku->setChecked(true);
    connect(cboxDakoku, &QCheckBox::clicked, this, &TfmTimeCard::cboxDakokuClick);
    rbtnDayKai = new QRadioButton(QStringLiteral("日回"), pnlClient);
    rbtnDayKai->setGeometry(70, 500, 60, 20);
    rbtnTime = new QRadioButton(QStringLiteral("時間"), pnlClient);
    rbtnTime->setGeometry(132, 500, 60, 20);
    rbtnTime->setChecked(true);
    // Both buttons share one handler because it reads the state of rbtnTime rather than who sent
    // the click.
    for (QRadioButton* r : {rbtnDayKai, rbtnTime})
        connect(r, &QRadioButton::clicked, this, &TfmTimeCard::rbtnTimeClick);
    sbtnCoursor = new QToolButton(pnlClient);
    sbtnCoursor->setText(QStringLiteral("→"));
    sbtnCoursor->setGeometry(210, 498, 30, 24);
    connect(sbtnCoursor, &QToolButton::clicked, this, &TfmTimeCard::sbtnCoursorClick);
    cboxHoliday = new QCheckBox(QStringLiteral("休日"), pnlClient);
    cboxHoliday->setGeometry(246, 500, 60, 20);

    connect(pgridTimeC, &Grid::CellLostFocus, this, [this](int row, int col) {
        if (!Loading)
            dayCellLeft(row, col);
    });
    // A negative row is a heading. The approval column needs the row check here because
    // dayApprovalClick() has none of its own, while kinmuButtonClick() checks its row itself.
    connect(pgridTimeC, &Grid::CellClick, this, [this](int row, int col) {
        if (Loading || row < 0)
            return;
        if (col == kColKinmuBtn)
            kinmuButtonClick(row);
        else if (col == kColSyounin && row < int(Month.Rows.size()))
            dayApprovalClick(row);
    });
    // The key comes by reference: dayGridEnter() clears it to swallow the Enter, or leaves it for
    // the grid to carry out the move.
    connect(pgridTimeC, &Grid::KeyPress, this, [this](QChar& key) {
        if (key == QLatin1Char('\r') && !Loading)
            dayGridEnter(key);
    });
    connect(pgridTCSum, &Grid::CellLostFocus, this, [this](int row, int col) {
        if (!Loading && row == 0)
            totalCellLeft(col);
    });
    // Leaving a grid leaves its current cell, before the panel's save.
    for (Grid* g : {pgridTimeC, pgridTCSum})
        connect(g, &Grid::Exit, this, [g] { emit g->CellLostFocus(g->Row(), g->Col()); });
    connect(pgridTCSum, &Grid::CellClick, this, [this](int row, int col) {
        if (!Loading && row == 0 && col == 0)
            monthApprovalClick();
    });
    // As a wizard step the window trades F5 for Back, Next and Cancel. ModalResult is set before
    // close(), so the result is already in place when the closing code runs.
    if (Mode == 1) {
        btnF5->hide();
        const std::pair<QPushButton*, int> wizard[] = {{btnBack, 3}, {btnNext, 1}, {btnCancel, 4}};
        for (const auto& [button, result] : wizard) {
            button->show();
            connect(button, &QPushButton::clicked, this, [this, result] {
                ModalResult = result;
                close();
            });
        }
    }
}

void TfmTimeCard::btnF1Click()
{
    // The topic of the road the window was opened by: the salary wizard's
    // attendance step or the attendance menu; none otherwise.
    if (EntryRoute == 2)
        HelpTopic = QStringLiteral("html\\topic4-1-4-2.htm");
    else if (EntryRoute == 3)
        HelpTopic = QStringLiteral("html\\topic4-6-7.htm");
    else
        return;
    TfmSGWindow::btnF1Click();
}

// The order counts. Reasons come first, since a row's JiyuuIndex selects from this list; the sort
// order and department are read before the employee list is built; and the month is set before the
// first card is loaded for it.
void TfmTimeCard::FormLoad()
{
    const db::Database company = dmSG->database();
    Reasons = funcTCJiyuuList(company);
    QStringList reasonNames;
    for (const TComb& c : Reasons.entries)
        reasonNames << c.Text;
    pgridTimeC->setColListItems(kColJiyuu, reasonNames);
    kcboxSort->setCurrentIndex(funcSGSortRead(company));
    SGBumonKey = funcSGBumonRead(company);
    ShownYear = SGPeriod.SGSyoriYY;
    procMonthButtonSet();
    procSyainListMake();
    // Index -1 stands for no employee and leads to an empty card.
    selectEmployee(Employees.empty() ? -1 : 0);
}

// Repaints the month buttons for ShownYear and moves to the month that funcMonthButtonsPaint()
// gives as open. It loads no employees or card; that is left to the callers.
void TfmTimeCard::procMonthButtonSet()
{
    Buttons = funcMonthButtonsPaint(sbtnMon, ShownYear);
    ShownMonth = Buttons.openMonth;
    procSyoriYMSet(ShownYear, ShownMonth);
    // Months count from 1 and the array from 0: month 4 checks sbtnMon[3].
    sbtnMon[size_t(ShownMonth - 1)]->setChecked(true);
    ClosedMonth = Buttons.closed(ShownMonth);
    pnlSyoriYY->setText(funcTCYearLabel(ShownYear, windowTitle()));
    if (!Buttons.allClosed) {
        // Opening an open month makes every employee's header and days.
        makeMonthHeaders(true);
    }
}

void TfmTimeCard::sbtnMonClick(int month)
{
    if (InitFailed)
        return;
    // Pending edits belong to the month still shown, so they have to be written before ShownMonth,
    // ClosedMonth and the processing month change.
    DbUpdate();
    ShownMonth = month;
    ClosedMonth = Buttons.closed(month);
    try {
        procSyoriYMSet(ShownYear, month);
        pnlSyoriYY->setText(funcTCYearLabel(ShownYear, windowTitle()));
        // Headers are made for an open month only; a closed one is just displayed.
        if (!ClosedMonth) {
            WaitCursor wait;
            makeMonthHeaders(true);
        }
        // The key is noted before the list is rebuilt, because an employee's position may change.
        // Someone who moves from row 5 to row 3 is found again by key; if the key is gone, or
        // nobody was selected (-1), the first employee is taken.
        const int key = CurrentEmployee >= 0 && CurrentEmployee < int(Employees.size()) ? Employees[size_t(CurrentEmployee)].key : -1;
        procSyainListMake();
        int index = 0;
        for (int i = 0; i < int(Employees.size()); ++i)
            if (Employees[size_t(i)].key == key)
                index = i;
        selectEmployee(Employees.empty() ? -1 : index);
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("sbtnMon1Click"));
    }
}

void TfmTimeCard::rgrpYearClick(int index)
{
    if (InitFailed)
        return;
    // ShownMonth is read after switchYear() returns, because procMonthButtonSet() may have picked
    // another month for the new year. The month click then builds the list and card for it.
    switchYear(index, ShownYear, [this] { procMonthButtonSet(); });
    sbtnMonClick(ShownMonth);
}

// CurrentEmployee is not adjusted here and may point to someone else in the new list, so a call
// must be followed by selectEmployee().
void TfmTimeCard::procSyainListMake()
{
    Loading = true;
    Employees = funcTCEmployees(dmSG->database(), kcboxSort->currentIndex());
    dbgrdList->setItems(int(Employees.size()));
    for (int i = 0; i < int(Employees.size()); ++i) {
        dbgrdList->setCellText(i, 0, Employees[size_t(i)].name);
        dbgrdList->setCellText(i, 1, Employees[size_t(i)].code);
    }
    lblListCnt->setText(QStringLiteral("%1名").arg(Employees.size()));
    Loading = false;
}

// Nothing is saved here, and the load replaces Month, so unsaved edits must have been written
// before this is called.
void TfmTimeCard::selectEmployee(int index)
{
    CurrentEmployee = index;
    procTimeCardLoad();
}

void TfmTimeCard::procTimeCardLoad()
{
    WaitCursor wait;
    Loading = true;
    // Month is emptied before the load, so that no employee, an index out of range or a database
    // error shows an empty card and not the previous employee's days.
    Month = TTCMonth{};
    QList<int> failed;
    try {
        if (CurrentEmployee >= 0 && CurrentEmployee < int(Employees.size()))
            attendance::procTimeCardLoad(Month, Employees[size_t(CurrentEmployee)].key, ClosedMonth, Reasons, SGKLink, &failed);
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("procTimeCardLoad"));
    }
    // The grids are filled while Loading is still set; showMonth() puts the flag back as it found
    // it, and it is cleared afterwards.
    showMonth();
    Loading = false;
    // An empty card says what it lacks and where that is set.
    QString missing;
    // The explanation is looked up only when an employee is selected but has no rows. With no
    // employee the text stays empty and the label hidden.
    if (Month.Rows.empty() && CurrentEmployee >= 0 && CurrentEmployee < int(Employees.size())) {
        try {
            missing = funcTimeCardMissing(dmSG->database(), Employees[size_t(CurrentEmployee)].key);
        } catch (const db::DbError& e) {
            procDBEngineError(e, windowTitle(), QStringLiteral("procTimeCardLoad"));
        }
    }
    lblMissing->setText(missing);
    lblMissing->setVisible(!missing.isEmpty());
    lblMissing->raise();
    // One message appears for each entry the load put into failed; the card is shown all the same.
    for (int i = 0; i < failed.size(); ++i)
        funcMsgDlg(QStringLiteral("勤怠集計の処理に失敗しました。,正常な集計結果にならない場合があります,"), MsgKind::Information);
    // This depends on rows and the closed state but not on approval; an approved month is turned
    // away later, in commandChoice(). procSyouninModeSet() must come after the loop, since it may
    // disable the approval button that the loop has just enabled.
    const bool editable = !Month.Rows.empty() && !ClosedMonth;
    for (QPushButton* b : {bbtnSyounin, bbtnTimeStamp, bbtnTSClear, bbtnReCalc})
        b->setEnabled(editable);
    procSyouninModeSet();
}

// With approval mode 2 in an open month, level 2 can tick days but not the month, and level 3 can
// do both. Mode 0 hides the approval button.
void TfmTimeCard::procSyouninModeSet()
{
    // Days are approved from level 2, the month from level 3.
    const int level = SysDef.Level;
    bbtnSyounin->setVisible(Month.ApprovalMode != 0);
    if (level < 2)
        bbtnSyounin->setEnabled(false);
    pgridTimeC->setColEnabled(kColSyounin, !ClosedMonth && Month.ApprovalMode == 2 && level >= 2);
    pgridTCSum->setColEnabled(0, !ClosedMonth && Month.ApprovalMode != 0 && level >= 3);
}

// Sets widths, headings and column enabling from Month.Items and the view choices without touching
// values, so switching the view needs neither a reload nor a calculation.
void TfmTimeCard::setItemColumns()
{
    const bool time = rbtnTime->isChecked();
    for (size_t s = 0; s < 20; ++s) {
        const int key = Month.Items.Key[s];
        // A slot is shown when it has a key and its unit matches the radio choice. With rbtnTime
        // checked, a time item gives true == true and is shown, a count item false == true and is
        // hidden. The totals row ignores the choice and shows both kinds.
        const bool shown = key != 0 && ((Month.Items.Unit[s] == ItemUnit::Time) == time);
        pgridTimeC->setColWidth(kColItem + int(s), shown ? kItemWidth : 0);
        pgridTimeC->setCellText(-1, kColItem + int(s), Month.Items.Name[s]);
        pgridTimeC->setColEnabled(kColItem + int(s), Month.Items.Editable[s] && !ClosedMonth);
        pgridTCSum->setColWidth(int(s) + 1, key != 0 ? kItemWidth : 0);
        pgridTCSum->setCellText(-1, int(s) + 1, Month.Items.Name[s]);
    }
    for (int c = kColIn; c < kColIn + 4; ++c)
        pgridTimeC->setColWidth(c, cboxDakoku->isChecked() ? kStampWidth : 0);
    // The approval columns follow the approval mode.
    pgridTimeC->setColWidth(kColSyounin, Month.ApprovalMode == 2 ? 40 : 0);
    pgridTCSum->setColWidth(0, Month.ApprovalMode == 0 ? 0 : 40);
}

// Full rebuild for a newly loaded month: row counts, contents and columns. The previous Loading
// value is restored rather than cleared, because procTimeCardLoad() calls this with the flag set
// and still needs it.
void TfmTimeCard::showMonth()
{
    const bool wasLoading = Loading;
    Loading = true;
    lblBumon->setText(Month.BumonText);
    pgridTimeC->setItems(int(Month.Rows.size()));
    for (int r = 0; r < int(Month.Rows.size()); ++r)
        showRow(r);
    setItemColumns();
    pgridTCSum->setItems(Month.Rows.empty() ? 0 : 1);
    showTotals();
    Loading = wasLoading;
}

// Lighter than showMonth(): row count and columns stay, so it suits commands that change values
// within the loaded month.
void TfmTimeCard::showRows()
{
    const bool wasLoading = Loading;
    Loading = true;
    for (int r = 0; r < int(Month.Rows.size()); ++r)
        showRow(r);
    showTotals();
    Loading = wasLoading;
}

void TfmTimeCard::showRow(int r)
{
    const TTCDayRow& row = Month.Rows[size_t(r)];
    Grid* g = pgridTimeC;
    g->setCellText(r, -1, funcTCDayLabel(row.Hizuke, row.Youbi));
    // Red is tested before blue, so a row with Youbi 7 that also has a holiday name is red.
    const bool red = row.Youbi == 1 || !funcTrim(row.KyuujituNM).isEmpty();
    g->setCellFontColor(r, -1, red ? Qt::red : row.Youbi == 7 ? Qt::blue : Qt::black);
    g->setCellText(r, kColDate, QString::number(row.Hizuke));
    g->setCellText(r, kColKinmu, QString::number(row.Kinmu));
    g->setCellText(r, kColKinmuKbn, QString::number(row.KinmuKbn));
    g->setCellText(r, kColHoliday, row.KyuujituNM);
    g->setCellChecked(r, kColSyounin, row.Syounin);
    g->setCellText(r, kColKinmuBtn, funcKinmuKbnText(row.KinmuKbn));
    g->setCellIndex(r, kColJiyuu, row.JiyuuIndex);
    for (int i = 0; i < 4; ++i) {
        g->setCellText(r, kColIn + i, funcStampText(row.Stamp[size_t(i)], funcKinmuHigawari(row.Kinmu), i));
        g->setCellValue(r, kColAdjusted + i, row.Adjusted[size_t(i)].toDouble());
    }
    for (size_t s = 0; s < 20; ++s) {
        const int c = kColItem + int(s);
        // A slot without a key is blanked and skipped, since it has no unit to format by.
        if (Month.Items.Key[s] == 0) {
            g->setCellText(r, c, QString());
            continue;
        }
        g->setCellText(r, c, Month.Items.Unit[s] == ItemUnit::Time ? timeText(row.Shown[s]) : numberText(row.Shown[s]));
        g->setCellBackColor(r, c, row.Green[s] ? kHand : QColor(Qt::white));
        g->setCellEnabled(r, c, row.ItemsEnabled && Month.Items.Editable[s]);
    }
    // This range includes the approval column, which follows a different rule. The line after the
    // loop therefore has to come second, or approval would be enabled along with the stamps.
    for (int c = kColSyounin; c <= kColIn + 3; ++c)
        g->setCellEnabled(r, c, row.StampEnabled);
    g->setCellEnabled(r, kColSyounin, funcDayApprovalEnabled(Month));
}

void TfmTimeCard::showTotals()
{
    // An empty month has no totals row to write into; showMonth() sets the row count to 0.
    if (Month.Rows.empty())
        return;
    pgridTCSum->setCellChecked(0, 0, Month.Approved);
    for (size_t s = 0; s < 20; ++s) {
        const int c = int(s) + 1;
        if (Month.Items.Key[s] == 0)
            continue;
        pgridTCSum->setCellText(0, c, Month.Items.Unit[s] == ItemUnit::Time ? timeText(Month.MonthShown[s], 1) : numberText(Month.MonthShown[s]));
        pgridTCSum->setCellBackColor(0, c, Month.MonthHand[s] ? kHandTotal : QColor(Qt::black));
        pgridTCSum->setCellEnabled(0, c, Month.editable());
    }
}

// Checks the text of an item cell in either grid. On refusal it returns false and leaves typed
// unchanged, so the caller must store nothing; refuseCell() gets the stored value in the same
// format the cell had. The slot counts from 0 and is passed apart from col, because the two grids
// place the slots in different columns.
bool TfmTimeCard::itemValue(Grid* grid, int row, int col, int slot, TValueGrid kind, Currency stored, Currency& typed)
{
    const int unit = Month.Items.Unit[size_t(slot)];
    const TCellEntry e = funcItemEntry(grid->CellText(row, col), unit, Month.Items.Name[size_t(slot)], kind == TValueGrid::Month);
    if (e.refused()) {
        refuseCell(grid, row, col, unit == ItemUnit::Time ? timeText(stored, kind == TValueGrid::Day ? 0 : 1) : numberText(stored),
                   e.message);
        return false;
    }
    typed = e.value;
    return true;
}

// Takes over a day cell when it is left: a reason, one of four stamps or one of 20 items. Each
// branch updates the row in Month and decides whether the day must be recalculated; a refused
// entry returns before anything is stored.
void TfmTimeCard::dayCellLeft(int r, int col)
{
    if (r < 0 || r >= int(Month.Rows.size()) || ClosedMonth)
        return;
    TTCDayRow& row = Month.Rows[size_t(r)];
    bool recompute = false;
    int mode = 1;
    if (col == kColJiyuu) {
        // A negative index, as with no choice made, counts as the first reason.
        const int index = std::max(0, pgridTimeC->CellIndex(r, col));
        const bool changedIndex = index != row.JiyuuIndex;
        if (changedIndex) {
            row.JiyuuIndex = index;
            row.JiyuuChanged = true;
        }
        // This has to run before the stamps are set, because funcJiyuuStampSet() is given
        // TCState.DayKinmu, the rule of the day.
        procDayRuleLoad(Month, row, Reasons);
        // The call stands left of || on purpose: the other way round, a changed index would
        // short-circuit it and the reason's stamps would not be set.
        recompute = funcJiyuuStampSet(row, Reasons, TCState.DayKinmu, SGKLink) || changedIndex;
    } else if (col >= kColIn && col < kColIn + 4) {
        const Currency before = row.Stamp[size_t(col - kColIn)];
        // The day's pattern says until when the day runs.
        procDayRuleLoad(Month, row, Reasons);
        // col - kColIn gives 0 to 3 for arrival, departure, going out and return, the same order
        // as row.Stamp.
        const TCellEntry e = funcStampEntry(pgridTimeC->CellText(r, col), TCState.DayKinmu.Higawari, col - kColIn);
        if (e.refused()) {
            refuseCell(pgridTimeC, r, col, funcStampText(before, TCState.DayKinmu.Higawari, col - kColIn), e.message);
            return;
        }
        const Currency t = e.value;
        row.Stamp[size_t(col - kColIn)] = t;
        // When the stamp also leads to a reason being set, the day is recalculated in mode 2, even
        // if the time itself equals the old one.
        if (procStampJiyuuSet(row, col - kColIn, Reasons))
            mode = 2;
        recompute = t != before || mode == 2;
    } else if (col >= kColItem && col < kColItem + 20) {
        const int s = col - kColItem;
        if (Month.Items.Key[size_t(s)] == 0)
            return;
        const Currency before = row.Shown[size_t(s)];
        Currency typed;
        if (!itemValue(pgridTimeC, r, col, s, TValueGrid::Day, before, typed))
            return;
        procDayRuleLoad(Month, row, Reasons);
        // The typed value is set against the calculated one in row.Calc, and differs decides the
        // cell's hand colour. The recalculation below depends on the adjusted value: typing what
        // was already shown causes none.
        const TValueAdjust a = funcValueAdjust(Month.Items, s, typed, row.Calc[size_t(s)], TValueGrid::Day, SGKLink);
        row.Shown[size_t(s)] = a.value;
        row.Green[size_t(s)] = a.differs;
        recompute = a.value != before;
    }
    if (recompute)
        procDayCalc(Month, r, mode, Reasons, SGKLink);
    // Redrawing happens under Loading so that the new texts do not come back as entries. After a
    // calculation all rows and the totals are redrawn; otherwise this row alone, which also brings
    // the typed text into display format.
    Loading = true;
    if (recompute) {
        for (int i = 0; i < int(Month.Rows.size()); ++i)
            showRow(i);
        showTotals();
    } else {
        showRow(r);
    }
    Loading = false;
}

// Column 0 is the approval box and has its own click handler, so columns 1 to 20 are accepted
// here. Column 3, for example, is slot 2.
void TfmTimeCard::totalCellLeft(int col)
{
    if (col < 1 || col > 20 || !Month.editable())
        return;
    Currency typed;
    if (!itemValue(pgridTCSum, 0, col, col - 1, TValueGrid::Month, Month.MonthShown[size_t(col - 1)], typed))
        return;
    procMonthValueSet(Month, col - 1, typed, SGKLink);
    Loading = true;
    showTotals();
    Loading = false;
}

// Lets the user choose another work kind for the day. Month is left as it was unless the dialog
// ends with OK, and the dialog is not opened at all when the month cannot be edited.
void TfmTimeCard::kinmuButtonClick(int r)
{
    if (r < 0 || r >= int(Month.Rows.size()) || !Month.editable())
        return;
    TTCDayRow& row = Month.Rows[size_t(r)];
    TmdlKinmuChg dialog(this);
    dialog.FormCreate();
    dialog.procInitForm(funcTCDayLabel(row.Hizuke, row.Youbi), row.KyuujituNM, row.KinmuKbn, Month.MDesign, row.Kinmu);
    if (dialog.exec() != mrOk)
        return;
    row.Kinmu = dialog.funcKinmuKeyGet();
    // A negative result from the dialog is stored as 0.
    row.KinmuKbn = std::max(0, dialog.funcKinmuKbnGet());
    procDayCalc(Month, r, 2, Reasons, SGKLink);
    Loading = true;
    for (int i = 0; i < int(Month.Rows.size()); ++i)
        showRow(i);
    showTotals();
    Loading = false;
}

// Collects the Enter key's rules from the current state of the controls. They are built again for
// each Enter, so a change of direction, holiday option or item view counts at once.
TEnterRules TfmTimeCard::enterRules() const
{
    TEnterRules rules;
    rules.down = sbtnCoursor->text() == QStringLiteral("↓");
    rules.holidays = cboxHoliday->isChecked();
    const int lastSlot = rbtnTime->isChecked() ? Month.Items.LastTime : Month.Items.LastDayCount;
    // A negative last slot is treated as slot 0, so lastCol does not fall below kColItem.
    rules.lastCol = kColItem + std::max(0, lastSlot);
    rules.departureCol = kColIn + 1;
    rules.arrivalCol = kColIn;
    // A cell is a stop only if cell and column are enabled and the column has a width. Switching
    // the stamps off or changing the item view therefore changes the path too. The work-kind
    // button is left out even when enabled.
    rules.target = [this](int row, int col) {
        return pgridTimeC->CellEnabled(row, col) && pgridTimeC->ColEnabled(col) && pgridTimeC->columnWidth(col) > 0
               && col != kColKinmuBtn;
    };
    return rules;
}

void TfmTimeCard::dayGridEnter(QChar& key)
{
    // Clearing the key swallows the Enter, so the grid does not move either.
    if (ClosedMonth || Month.Rows.empty()) {
        key = QChar();
        return;
    }
    const TEnterRules rules = enterRules();
    const TCellPos next = funcNextCell(Month, rules, pgridTimeC->Row(), pgridTimeC->Col());
    if (next.found()) {
        // The key stays as it is here: the grid makes the move itself, to the exit cell just set.
        pgridTimeC->setExitCell(next.row, next.col);
        pgridTimeC->setExitMode(1);
        return;
    }
    // The month's last cell: back to the first one, and on to the list,
    // which saves the month.
    key = QChar();
    // The search starts one step before the grid's beginning, at row -1 when moving down or column
    // -1 when moving right, so that the very first cell can be found too.
    const TCellPos first = rules.down ? funcNextCell(Month, rules, -1, 0) : funcNextCell(Month, rules, 0, -1);
    if (!first.found())
        return;
    pgridTimeC->setTopRow(0);
    // The cell is selected before the focus goes to the list, so the day grid stands at its first
    // input cell when the user comes back.
    pgridTimeC->SelectCell(first.row, first.col);
    dbgrdList->setFocus();
}

void TfmTimeCard::bbtnSyouninClick()
{
    // The rows are redrawn whatever the outcome. Only the focus depends on it: the totals when the
    // approval is done, the day grid otherwise.
    const TCmdResult result = funcTCApprove(Month, SysDef.Level, Reasons, funcProgressWindow());
    showRows();
    (result == TCmdResult::Done ? pgridTCSum : pgridTimeC)->setFocus();
}

// Common start of the stamp (0), clear (1) and recalculate (2) commands. An approved month is
// refused before the dialog appears. On false the focus is already set, and the caller has just to
// return.
bool TfmTimeCard::commandChoice(int mode, int& which, int& action)
{
    which = action = -1;
    if (funcTCApprovedRefusal(Month)) {
        pgridTCSum->setFocus();
        return false;
    }
    if (funcTSActionRun(mode, which, action, this))
        return true;
    pgridTimeC->setFocus();
    return false;
}

void TfmTimeCard::bbtnTimeStampClick()
{
    int which = -1, action = -1;
    if (!commandChoice(0, which, action))
        return;
    {
        // The inner block ends the wait cursor before the focus is moved.
        WaitCursor wait;
        procTCTimeStamp(Month, which, pgridTimeC->Row(), Reasons, SGKLink, funcProgressWindow());
        showRows();
    }
    pgridTimeC->setFocus();
}

void TfmTimeCard::bbtnTSClearClick()
{
    int which = -1, action = -1;
    if (!commandChoice(1, which, action))
        return;
    if (action > 0) {
        WaitCursor wait;
        try {
            // Choice 2 resets all employees in the current list in the database; the other choices
            // change the loaded month in memory, which is written with the next save.
            if (which == 2) {
                // What the month holds unsaved is saved first, so the reset
                // acts on it.
                if (DbUpdate()) {
                    QList<int> keys;
                    for (const TTCEmployee& e : Employees)
                        keys << e.key;
                    // The reset runs only if the save succeeded. The reload after it is needed
                    // because Month still holds the rows from before, and a later save would write
                    // them back over the reset.
                    procAllSyainReset(action, windowTitle(), keys, funcProgressWindow());
                    procTimeCardLoad();
                }
            } else {
                procTCClearRows(Month, which, action, pgridTimeC->Row(), Reasons, SGKLink, funcProgressWindow());
                showRows();
            }
        } catch (const db::DbError& e) {
            procDBEngineError(e, windowTitle(), QStringLiteral("bbtnTSClearClick"));
        }
    }
    pgridTimeC->setFocus();
}

void TfmTimeCard::bbtnReCalcClick()
{
    int which = -1, action = -1;
    if (!commandChoice(2, which, action))
        return;
    {
        WaitCursor wait;
        // Only action matters for this command; which is filled by the dialog but not used.
        procTCReCalc(Month, action, pgridTimeC->Row(), Reasons, SGKLink, funcProgressWindow());
        showRows();
    }
    pgridTimeC->setFocus();
}

void TfmTimeCard::dayApprovalClick(int row)
{
    // The box has already changed in the grid when this runs. Redrawing the row from Month makes
    // it show the state actually held, also when the approval was not accepted.
    funcTCDayApprovalSet(Month, row, pgridTimeC->CellChecked(row, kColSyounin), SysDef.Level, Reasons);
    const bool wasLoading = Loading;
    Loading = true;
    showRow(row);
    Loading = wasLoading;
}

void TfmTimeCard::monthApprovalClick()
{
    funcTCMonthApprovalSet(Month, pgridTCSum->CellChecked(0, 0), SysDef.Level, Reasons);
    // All rows are redrawn, not just the totals, because whether a day's approval cell is enabled
    // is worked out from Month as a whole.
    showRows();
}

void TfmTimeCard::kcboxSortChange()
{
    // Saving comes first, since Month is replaced below. Unlike a change of month, a new order
    // starts again at the first employee.
    DbUpdate();
    procSyainListMake();
    selectEmployee(Employees.empty() ? -1 : 0);
}

void TfmTimeCard::bbtnBuSelectClick()
{
    // The dialog works on a copy, so cancelling leaves SGBumonKey unchanged. After OK, the edits
    // are saved before the new department takes effect.
    int key = SGBumonKey;
    if (!funcBuSelectRun(key, this))
        return;
    DbUpdate();
    SGBumonKey = key;
    procSyainListMake();
    selectEmployee(Employees.empty() ? -1 : 0);
}

void TfmTimeCard::rbtnTimeClick()
{
    setItemColumns();
}

void TfmTimeCard::cboxDakokuClick()
{
    setItemColumns();
}

void TfmTimeCard::sbtnCoursorClick()
{
    // The button's text is itself the state: enterRules() reads the arrow to learn the direction.
    // The grid's own Enter direction is set along with it so that both agree.
    sbtnCoursor->setText(sbtnCoursor->text() == QStringLiteral("→") ? QStringLiteral("↓") : QStringLiteral("→"));
    pgridTimeC->setEnterDirection(sbtnCoursor->text() == QStringLiteral("↓") ? Grid::Down : Grid::Right);
}

// Reads the card from the database again, which discards the edits in Month not yet saved.
void TfmTimeCard::RestoreData()
{
    procTimeCardLoad();
    dbgrdList->setFocus();
}

void TfmTimeCard::saveData()
{
    // Neither a closed month nor an empty card is written.
    if (ClosedMonth || Month.Rows.empty())
        return;
    // The commit is reached only when procTimeCardSave() returns normally; an exception skips it.
    db::Transaction tx(dmSG->database());
    procTimeCardSave(Month, Reasons);
    tx.commit();
}

bool TfmTimeCard::closing()
{
    writeListChoices(kcboxSort);
    return true;
}

void TfmTimeCard::printData()
{
    // The list is found by name among the registered routines; if none is registered, the user is
    // told so and nothing else happens.
    const Routine print = registeredRoutine(QStringLiteral("procPrnKinmuList"));
    if (!print) {
        notAvailable(QStringLiteral("勤務状況一覧表"));
        return;
    }
    // Year and month are noted before printing and set again afterwards, then the card is
    // reloaded. Whatever period the routine leaves behind, the window goes on with the month its
    // buttons show.
    const int year = ShownYear, month = ShownMonth;
    print({0});
    procSyoriYMSet(year, month);
    procTimeCardLoad();
}

// FormCreate() has to follow construction, since the constructor alone only builds the controls.
// With a parent, Qt deletes the window along with it; without one, the caller owns it.
QWidget* funcTimeCardCreate(int mode, QWidget* parent)
{
    auto* w = new TfmTimeCard(mode, parent);
    w->FormCreate();
    return w;
}

// Runs the window as a wizard step and returns the step's result; the buttons made for mode 1
// supply 3, 1 or 4.
int procTimeCardShow(int mode)
{
    return funcSGWizardStepRun<TfmTimeCard>(mode);
}

}  // namespace wd::attendance
