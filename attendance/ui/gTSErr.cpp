/*
 * Shows the days of one month that lack stamps, or that have late and early times, and lets shift,
 * reason and stamps be corrected in the grid. procErrListMake reads the days into List and showRow
 * paints them; the cell handlers carry edits back into List.Rows and mark the row Written, and
 * saveData hands the list to procErrListSave. List is the real data and the grid its picture.
 * Loading mutes the handlers while code writes cells, EditEvents and MonthLocked bar editing in a
 * closed month, and LoadedRow names the row whose rules count as loaded, which spares loading them
 * again.
 */
#include "attendance/ui/gTSErr.h"

#include "attendance/TimeEntry.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "attendance/ui/mBuSelect.h"
#include "attendance/ui/mKinmuChg.h"
#include "attendance/ui/SGGrid.h"
#include "attendance/ui/SGMonthBar.h"
#include "attendance/ui/mPrnTSErrList.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/forms/gProgressBar.h"
#include "platform/db/Table.h"
#include "platform/widgets/grid.h"
#include "shell/gMain.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace wd::attendance {

namespace {

// Background of a late or early value whose hand flag is set; showRow gives the others white.
const QColor kHand(0, 255, 0);

QString timeText(Currency v)
{
    return funcTimeDisp(QString::number(v.toDouble(), 'f', 2));
}

// Three cases: a value not to be shown gives "-", a time is formatted even when it is zero, and
// any other unit leaves zero blank. The 'g' format drops trailing zeros, so 1.50 reads 1.5.
QString tiSouText(const TTiSouCell& c)
{
    if (!c.shown)
        return QStringLiteral("-");
    if (c.unit == ItemUnit::Time)
        return funcTimeDispEx(QString::number(c.value.toDouble(), 'f', 2), 1);
    return c.value == Currency() ? QString() : QString::number(funcCut2(c.value).toDouble(), 'g', 10);
}

}  // namespace

// Mode is set before buildControls runs, which needs it to choose between the wizard buttons and
// the plain window.
TfmTSErr::TfmTSErr(int mode, QWidget* parent) : TfmSGWindow(parent), Mode(mode)
{
    setObjectName(QStringLiteral("fmTSErr"));
    setWindowTitle(QStringLiteral("打刻漏れチェック"));
    HelpTopic = mode == 1 ? QStringLiteral("html\\topic4-1-4-3.htm") : QStringLiteral("html\\topic4-6-8.htm");
    resize(1000, 640);
    buildControls();
}

void TfmTSErr::buildControls()
{
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnlTopPanel"));
    top->setGeometry(0, 0, 1000, 64);
    pnlSyoriYY = new QLabel(top);
    pnlSyoriYY->setObjectName(QStringLiteral("pnlSyoriYY"));
    pnlSyoriYY->setGeometry(8, 8, 100, 22);
    rgrpYear = new QButtonGroup(this);
    const char* years[] = {"前年", "当年"};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(years[i]), top);
        r->setGeometry(110 + i * 56, 8, 54, 22);
        // The button ids are 0 for the previous year and 1 for the current one; yearItem uses them
        // as the first index of TallyDone.
        rgrpYear->addButton(r, i);
    }
    rgrpYear->button(1)->setChecked(true);
    connect(rgrpYear, &QButtonGroup::idClicked, this, &TfmTSErr::rgrpYearClick);
    auto* months = new QButtonGroup(this);
    months->setExclusive(true);
    for (int m = 0; m < 12; ++m) {
        auto* b = new QToolButton(top);
        b->setObjectName(QStringLiteral("sbtnMon%1").arg(m + 1));
        b->setText(QString::number(m + 1));
        b->setCheckable(true);
        b->setGeometry(230 + m * 30, 6, 28, 24);
        // Button ids and ShownMonth count months from 1, while sbtnMon counts from 0, so month 4
        // is sbtnMon[3].
        months->addButton(b, m + 1);
        sbtnMon[size_t(m)] = b;
        // m is captured by value; a reference would outlive the loop variable.
        connect(b, &QToolButton::clicked, this, [this, m] { sbtnMon1Click(m + 1); });
    }
    auto* strip = new QWidget(top);
    strip->setObjectName(QStringLiteral("pnlLTop2"));
    strip->setGeometry(8, 34, 600, 28);
    bbtnBuSelect = new QPushButton(QStringLiteral("部"), strip);
    bbtnBuSelect->setObjectName(QStringLiteral("bbtnBuSelect"));
    bbtnBuSelect->setGeometry(0, 2, 30, 24);
    connect(bbtnBuSelect, &QPushButton::clicked, this, &TfmTSErr::bbtnBuSelectClick);
    kcboxSort = new QComboBox(strip);
    kcboxSort->setObjectName(QStringLiteral("kcboxSort"));
    kcboxSort->setGeometry(36, 2, 150, 24);
    kcboxSort->addItems(funcSGSortItems());
    connect(kcboxSort, &QComboBox::activated, this, [this](int) { kcboxSortChange(); });
    lblListCnt = new QLabel(strip);
    lblListCnt->setObjectName(QStringLiteral("lblListCnt"));
    lblListCnt->setGeometry(196, 4, 80, 20);
    rgrpList = new QButtonGroup(this);
    const char* lists[] = {"打刻漏れリスト", "遅早退リスト"};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(lists[i]), top);
        r->setGeometry(620 + i * 130, 36, 126, 22);
        rgrpList->addButton(r, i);
    }
    rgrpList->button(0)->setChecked(true);
    connect(rgrpList, &QButtonGroup::idClicked, this, [this](int) { rgrpListClick(); });

    pnlClient->setGeometry(4, 68, 990, 510);
    pgridTimeC = new Grid(pnlClient);
    pgridTimeC->setObjectName(QStringLiteral("pgridTimeC"));
    pgridTimeC->setGeometry(0, 0, 990, 510);
    connect(pgridTimeC, &Grid::CellGotFocus, this, &TfmTSErr::pgridTimeCCellGotFocus);
    connect(pgridTimeC, &Grid::CellLostFocus, this, &TfmTSErr::pgridTimeCCellLostFocus);
    // Leaving the grid leaves its current cell, before the panel's save.
    connect(pgridTimeC, &Grid::Exit, this, [this] { pgridTimeCCellLostFocus(pgridTimeC->Row(), pgridTimeC->Col()); });
    connect(pgridTimeC, &Grid::CellClick, this, &TfmTSErr::pgridTimeCCellClick);
    connect(pgridTimeC, &Grid::KeyPress, this, &TfmTSErr::pgridTimeCKeyPress);
    connect(pgridTimeC, &Grid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        // A read-only month: Enter goes nowhere.
        if (!EditEvents && (key == Qt::Key_Return || key == Qt::Key_Enter))
            key = 0;
    });

    // As a wizard step the window is left by back, next or cancel, and F5 is hidden.
    if (Mode == 1) {
        btnF5->hide();
        const std::pair<QPushButton*, int> wizard[] = {{btnBack, 3}, {btnNext, 1}, {btnCancel, 4}};
        for (const auto& [button, result] : wizard) {
            button->show();
            // Leaving the step saves what the list holds, however it is left.
            connect(button, &QPushButton::clicked, this, [this] {
                // The window closes only when DbUpdate reports success; otherwise it stays open
                // with the list still in it.
                if (DbUpdate())
                    close();
            });
        }
    }
}

// Anything but id 1 counts as the missing-stamp list, also when no button is checked.
TTSErrKind TfmTSErr::listKind() const
{
    return rgrpList->checkedId() == 1 ? TTSErrKind::TiSouTai : TTSErrKind::Missing;
}

// Always gives 0 or 1, so the result can index TallyDone without a check.
int TfmTSErr::yearItem() const
{
    return rgrpYear->checkedId() == 0 ? 0 : 1;
}

// The help page follows the route by which the window was entered, replacing the one the
// constructor chose from the mode. Other routes show no help.
void TfmTSErr::btnF1Click()
{
    if (EntryRoute == 2)
        HelpTopic = QStringLiteral("html\\topic4-1-4-3.htm");
    else if (EntryRoute == 3)
        HelpTopic = QStringLiteral("html\\topic4-6-8.htm");
    else
        return;
    TfmSGWindow::btnF1Click();
}

void TfmTSErr::FormResize()
{
    TfmSGWindow::FormResize();
    if (SysDef.GResizeFG == 1)
        procGridRowFit(pgridTimeC, 1, 18, QString());
}

// Must run before rows are shown: a row keeps its reason as a position in this list, and
// procGridInit fills the column's choices in the same order.
void TfmTSErr::procJiyuuListSet()
{
    JiyuuList = funcTCJiyuuList(dmSG->database());
}

// Sets up the columns once, before any row exists. Negative columns are the fixed ones on the left
// and row -1 is the heading, so -5 to -1 are five fixed columns.
void TfmTSErr::procGridInit()
{
    procJiyuuListSet();
    Grid* g = pgridTimeC;
    g->setCols(kCols);
    g->setFixedTops(1);
    g->setFixedLefts(5);
    g->setDefHeight(20);
    g->setDefWidth(100);
    g->setRowHeight(-1, 20);
    const std::pair<int, const char*> fixed[] = {{-5, "社員キー"}, {-4, "日付(Int)"}, {-3, "所属部門"}, {-2, "社員名"}, {-1, "日付"}};
    // The employee key and the day number get width 0: they are kept in the row but not seen.
    const int fixedWidths[] = {0, 0, 260, 150, 70};
    for (int i = 0; i < 5; ++i) {
        g->setCellText(-1, fixed[i].first, QString::fromUtf8(fixed[i].second));
        g->setColWidth(fixed[i].first, fixedWidths[i]);
    }
    const char* titles[kCols] = {"書き込み区分", "勤務体系", "勤務区分", "明細書グループ", "カレンダー", "月承認", "日承認", "勤区",
                                 "事由", "出社", "退社", "外出", "戻り", "出社A", "退社A", "外出A", "戻りA", "休日名", "", "",
                                 "遅刻時間", "早退時間", "遅早時間"};
    for (int c = 0; c < kCols; ++c) {
        g->setCellText(-1, c, QString::fromUtf8(titles[c]));
        g->setCellAlignment(-1, c, Qt::AlignCenter);
        // Every column starts as a hidden label. The lines below open the shift button, the reason
        // and four stamps, and procErrListMake opens the late and early columns when its list
        // needs them.
        g->setColWidth(c, 0);
        g->setColStyle(c, Grid::Label);
        g->setColImeMode(c, false);
    }
    for (int c = -5; c < 0; ++c)
        g->setCellAlignment(-1, c, Qt::AlignCenter);
    g->setColStyle(kColMonthApp, Grid::CheckBox);
    g->setColStyle(kColDayApp, Grid::CheckBox);
    g->setColStyle(kColKinmuBtn, Grid::Button);
    g->setColWidth(kColKinmuBtn, 40);
    g->setColStyle(kColJiyuu, Grid::List);
    g->setColWidth(kColJiyuu, 60);
    QStringList names;
    for (const TComb& c : JiyuuList.entries)
        names << c.Text;
    g->setColListItems(kColJiyuu, names);
    // The four stamps stand in neighbouring columns from kColIn on. The handlers rely on this when
    // they turn a column into a stamp index by subtracting kColIn.
    for (int c = kColIn; c < kColIn + 4; ++c) {
        g->setColStyle(c, Grid::Text);
        g->setColWidth(c, 40);
    }
    g->setBackColor(Qt::white);
    g->setFocusBorderColor(QColor(0, 0, 128));
    g->setDisabledColor(Qt::blue);
}

// The order matters: procMonthButtonSet paints the buttons for ShownYear and sets ShownMonth and
// MonthLocked, which procErrListMake reads.
void TfmTSErr::FormLoad()
{
    readListChoices(kcboxSort);
    procGridInit();
    rgrpYear->button(1)->setChecked(true);
    ShownYear = SGPeriod.SGSyoriYY;
    procMonthButtonSet();
    yearLabel();
    procErrListMake();
}

void TfmTSErr::yearLabel()
{
    pnlSyoriYY->setText(funcTCYearLabel(ShownYear, windowTitle()));
}

void TfmTSErr::procMonthButtonSet()
{
    Buttons = funcMonthButtonsPaint(sbtnMon, ShownYear);
    // Closed months get a value other than 0 in TallyDone, which keeps procErrListMake from
    // tallying them again. A month already marked keeps its mark.
    for (int m = 1; m <= 12; ++m) {
        int& done = TallyDone[size_t(yearItem())][size_t(m)];
        if (Buttons.closed(m) && done == 0)
            done = 9;
    }
    // openMonth is used as an index just below, so it has to lie between 1 and 12.
    ShownMonth = Buttons.openMonth;
    procSyoriYMSet(ShownYear, ShownMonth);
    sbtnMon[size_t(ShownMonth - 1)]->setChecked(true);
    MonthLocked = Buttons.closed(ShownMonth);
    if (!Buttons.allClosed)
        makeMonthHeaders(true);
}

// The common way to load a month; the year and list buttons end here too. It stores the edits,
// switches the month and builds the list again.
void TfmTSErr::sbtnMon1Click(int month)
{
    if (InitFailed || month < 1 || month > 12)
        return;
    // Comes before ShownMonth and the processing month change, while List still holds the rows of
    // the month being left.
    DbUpdate();
    ShownMonth = month;
    sbtnMon[size_t(month - 1)]->setChecked(true);
    // Has to be set before procControlEnable and procErrListMake, which both read it.
    MonthLocked = Buttons.closed(month);
    procControlEnable(!MonthLocked, true);
    try {
        // The list functions are given no month, so the processing month must be switched before
        // they run.
        procSyoriYMSet(ShownYear, month);
        yearLabel();
        if (!MonthLocked)
            makeMonthHeaders(true);
        WaitCursor wait;
        // Painting is held back while the grid is emptied and refilled. It must be switched on
        // again on both ways out, hence the second call in the error branch.
        setUpdatesEnabled(false);
        procErrListMake();
        setUpdatesEnabled(true);
        int& done = TallyDone[size_t(yearItem())][size_t(month)];
        if (done == 0)
            done = 1;
    } catch (const db::DbError& e) {
        setUpdatesEnabled(true);
        procDBEngineError(e, windowTitle(), QStringLiteral("sbtnMon1Click"));
    }
    // The grid takes the focus only if there is something to edit: an open month with at least one
    // row.
    if (pnlClient->isEnabled() && !MonthLocked && pgridTimeC->Items() > 0)
        pgridTimeC->setFocus();
}

// procMonthButtonSet moves ShownMonth to the open month of the new year, and sbtnMon1Click then
// loads it as if its button had been pressed.
void TfmTSErr::rgrpYearClick(int index)
{
    if (InitFailed)
        return;
    switchYear(index, ShownYear, [this] { procMonthButtonSet(); });
    sbtnMon1Click(ShownMonth);
}

// Changing the kind of list loads the month anew, since the two lists hold different rows.
void TfmTSErr::rgrpListClick()
{
    sbtnMon1Click(ShownMonth);
}

void TfmTSErr::kcboxSortChange()
{
    // Edits go to the database first, because procErrListMake throws List away.
    DbUpdate();
    try {
        procErrListMake();
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("kcboxSortChange"));
    }
}

void TfmTSErr::bbtnBuSelectClick()
{
    DbUpdate();
    // A copy, so a dialog left without a choice keeps the department. The list is rebuilt in
    // either case.
    int key = SGBumonKey;
    if (funcBuSelectRun(key, this))
        SGBumonKey = key;
    try {
        procErrListMake();
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("bbtnBuSelectClick"));
    }
}

// enable switches the cell handlers and, unless keepMonths is set, the month buttons. The columns
// follow MonthLocked instead, so a closed month keeps its cells barred even when enable is true.
void TfmTSErr::procControlEnable(bool enable, bool keepMonths)
{
    if (!keepMonths)
        for (QToolButton* b : sbtnMon)
            b->setEnabled(enable);
    procEditEventSet(enable);
    procItemColumnEnable(!MonthLocked);
}

// The cell handlers test this flag and return at once when it is false, so the grid can still be
// browsed without changing List.
void TfmTSErr::procEditEventSet(bool enable)
{
    EditEvents = enable;
}

// Covers one unbroken run of columns: shift button, reason and the four stamps. A column inserted
// among them would be switched too.
void TfmTSErr::procItemColumnEnable(bool enable)
{
    for (int c = kColKinmuBtn; c <= kColIn + 3; ++c)
        pgridTimeC->setColEnabled(c, enable);
}

// Rebuilds the list from the database and drops edits that were not stored. Grid and List are
// emptied first, so a read that throws leaves both empty rather than out of step.
void TfmTSErr::procErrListMake()
{
    // Row numbers lose their meaning with the new list, so the rules have to be loaded again.
    LoadedRow = -1;
    procControlEnable(true, false);
    // Emptying the grid can move its current cell. Without the flag, the handler could write an
    // old cell into List.
    Loading = true;
    pgridTimeC->setItems(0);
    Loading = false;
    List = TTSErrList{};
    const TTSErrKind kind = listKind();
    const bool tiSou = kind == TTSErrKind::TiSouTai;
    // The fixed columns shrink to make room for three more: 260 + 150 is 410, and 150 + 95 + 3 *
    // 55 is 410 as well, so the total width stays the same.
    pgridTimeC->setColWidth(-3, tiSou ? 150 : 260);
    pgridTimeC->setColWidth(-2, tiSou ? 95 : 150);
    for (int c = kColTiSou; c < kColTiSou + 3; ++c)
        pgridTimeC->setColWidth(c, tiSou ? 55 : 0);
    const db::Database company = dmSG->database();
    // The clamp keeps the index valid should ShownMonth not be a month yet.
    int& done = TallyDone[size_t(yearItem())][size_t(std::clamp(ShownMonth, 1, 12))];
    // Runs only while the month's mark is 0, and must come before funcTSErrListMake, which is to
    // find the new values.
    if (tiSou && done == 0) {
        // The late and early values come from a tally of the month, once
        // in this window; each employee's in a transaction of its own.
        QList<int> keys;
        for (const TTCEmployee& e : funcTCEmployees(company, kcboxSort->currentIndex()))
            keys << e.key;
        procProgressSetCount(1, int(keys.size()));
        QStringList messages;
        funcKintaiSyukeiEach(keys, messages, windowTitle(),
                             [](int) { procProgressStep(QStringLiteral("就業データの再計算中です。しばらくお待ち下さい。")); });
        procProgressSetCount(0, 0);
        done = 1;
    }
    List = funcTSErrListMake(company, kind, kcboxSort->currentIndex(), JiyuuList);
    Loading = true;
    pgridTimeC->setItems(int(List.Rows.size()));
    for (int r = 0; r < int(List.Rows.size()); ++r)
        showRow(r);
    Loading = false;
    // The count stays blank when the list reports NoTiSou, instead of reading as zero days found.
    lblListCnt->setText(List.NoTiSou ? QString() : QStringLiteral("%1件").arg(List.Rows.size()));
    if (List.LimitReached)
        funcMsgDlg(QStringLiteral("打刻漏れ件数が表示最大値１、０００件に達しました。,,表示リスト以外に打刻漏れがある可能性があります。,"
                                  "就業データを入力後、再度処理を実行して下さい。"),
                   MsgKind::Warning);
    // The call at the top enabled editing; for a closed month it is taken back here, with the
    // month buttons left usable.
    if (MonthLocked)
        procControlEnable(false, true);
}

// Copies one row of List into the grid, hidden columns included. Callers set Loading around it,
// because writing cells must not set off the cell handlers.
void TfmTSErr::showRow(int r)
{
    const TTSErrRow& row = List.Rows[size_t(r)];
    const TTCDayRow& d = row.Day;
    Grid* g = pgridTimeC;
    for (int c = -3; c <= -1; ++c)
        g->setCellBackColor(r, c, Qt::white);
    g->setCellText(r, -5, QString::number(row.Syain));
    g->setCellText(r, -4, QString::number(d.Hizuke));
    g->setCellText(r, -3, row.BumonText);
    g->setCellText(r, -2, row.SyainNM);
    g->setCellText(r, -1, funcTCDayLabel(d.Hizuke, d.Youbi));
    // Red goes before blue: a day with Youbi 7 that also has a holiday name is shown red.
    const bool red = d.Youbi == 1 || !funcTrim(d.KyuujituNM).isEmpty();
    g->setCellFontColor(r, -1, red ? Qt::red : d.Youbi == 7 ? Qt::blue : Qt::black);
    g->setCellText(r, kColWrite, row.Written ? QStringLiteral("1") : QStringLiteral("0"));
    g->setCellText(r, kColKinmu, QString::number(d.Kinmu));
    g->setCellText(r, kColKinmuKbn, QString::number(d.KinmuKbn));
    g->setCellText(r, kColMDesign, QString::number(row.MDesign));
    g->setCellText(r, kColCalender, QString::number(row.HeadCalender));
    g->setCellChecked(r, kColMonthApp, row.MonthApproved);
    g->setCellChecked(r, kColDayApp, row.DayApproved);
    g->setCellText(r, kColKinmuBtn, funcKinmuKbnText(d.KinmuKbn));
    g->setCellIndex(r, kColJiyuu, d.JiyuuIndex);
    // The day change comes from the row's own shift and not from TCState, which holds the rules of
    // whichever row was loaded last.
    for (int i = 0; i < 4; ++i)
        g->setCellText(r, kColIn + i, funcStampText(d.Stamp[size_t(i)], funcKinmuHigawari(d.Kinmu), i));
    g->setCellText(r, kColHoliday, d.KyuujituNM);
    g->setCellText(r, kColSyainCal, QString::number(row.SyainCalender));
    for (int i = 0; i < 3; ++i) {
        const TTiSouCell& c = row.TiSou[size_t(i)];
        g->setCellText(r, kColTiSou + i, tiSouText(c));
        g->setCellBackColor(r, kColTiSou + i, c.hand ? kHand : QColor(Qt::white));
    }
    g->setRowEnabled(r, row.enabled());
}

// Prepares a cell for editing. The checks keep out calls made while code fills the grid, in a
// closed month or for a row outside the list.
void TfmTSErr::pgridTimeCCellGotFocus(int r, int c)
{
    if (Loading || !EditEvents || r < 0 || r >= int(List.Rows.size()))
        return;
    if (c >= kColIn && c < kColIn + 4) {
        // Edited as hours.minutes.
        Loading = true;
        const QString shown = pgridTimeC->CellText(r, c);
        // An empty cell stays empty instead of being converted, so a missing stamp does not turn
        // into a time.
        pgridTimeC->setCellText(r, c, shown.isEmpty() ? QString() : funcTimeToNum(shown));
        Loading = false;
    }
    if ((c == kColKinmuBtn || c == kColJiyuu) && r != LoadedRow)
        funcTSErrRuleLoad(List.Rows[size_t(r)], JiyuuList);
}

// Takes the cell just left into List.Rows, marks the row Written if something changed, and
// repaints it. The repaint also turns a stamp from its editing form back into the displayed one.
void TfmTSErr::pgridTimeCCellLostFocus(int r, int c)
{
    if (Loading || !EditEvents || r < 0 || r >= int(List.Rows.size()))
        return;
    TTSErrRow& row = List.Rows[size_t(r)];
    const TTSErrKind kind = listKind();
    const bool tiSou = kind == TTSErrKind::TiSouTai;
    if (c == kColKinmuBtn) {
        LoadedRow = r;
    } else if (c == kColJiyuu) {
        // No selection counts as entry 0.
        const int index = std::max(0, pgridTimeC->CellIndex(r, c));
        // A copy taken before the reason is applied. Comparing it afterwards shows whether
        // funcJiyuuStampSet altered a stamp, which marks the row even if the reason itself stayed
        // the same.
        const auto stamps = row.Day.Stamp;
        if (index != row.Day.JiyuuIndex) {
            row.Day.JiyuuIndex = index;
            row.Day.JiyuuChanged = true;
            row.Written = true;
        }
        if (LoadedRow != r && r != -1)
            funcTSErrRuleLoad(row, JiyuuList);
        funcJiyuuStampSet(row.Day, JiyuuList, TCState.DayKinmu, SGKLink);
        if (row.Day.Stamp != stamps)
            row.Written = true;
        if (tiSou && row.Written)
            procTSErrDayCalc(row, 1, JiyuuList, kind);
        LoadedRow = r;
    } else if (c >= kColIn && c < kColIn + 4) {
        const size_t i = size_t(c - kColIn);
        // The day's pattern says until when the day runs.
        funcTSErrRuleLoad(row, JiyuuList);
        LoadedRow = r;
        const TCellEntry e = funcStampEntry(pgridTimeC->CellText(r, c), TCState.DayKinmu.Higawari, int(i));
        // A refused entry leaves the row untouched: the cell gets the text of the stored stamp
        // back, and the return skips everything below.
        if (e.refused()) {
            refuseCell(pgridTimeC, r, c, funcStampText(row.Day.Stamp[i], TCState.DayKinmu.Higawari, int(i)), e.message);
            return;
        }
        const Currency t = e.value;
        // Merely passing through a cell ends here, so the row is not marked as changed.
        if (t != row.Day.Stamp[i]) {
            row.Day.Stamp[i] = t;
            row.Written = true;
            // Only a changed time sets or clears the reason.
            if (procStampJiyuuSet(row.Day, int(i), JiyuuList) && tiSou)
                procTSErrDayCalc(row, 0, JiyuuList, kind);
            if (tiSou)
                procTSErrDayCalc(row, 1, JiyuuList, kind);
        }
    } else {
        // Other columns take no input, so there is nothing to carry over or repaint.
        return;
    }
    Loading = true;
    showRow(r);
    Loading = false;
}

void TfmTSErr::pgridTimeCCellClick(int r, int c)
{
    // Disabled rows are turned away here as well, so a click cannot open the shift dialog for
    // them.
    if (Loading || !EditEvents || r < 0 || r >= int(List.Rows.size()) || !List.Rows[size_t(r)].enabled())
        return;
    if (c == kColKinmuBtn) {
        const TTSErrRow& row = List.Rows[size_t(r)];
        TmdlKinmuChg dialog(this);
        dialog.FormCreate();
        dialog.procInitForm(funcTCDayLabel(row.Day.Hizuke, row.Day.Youbi), row.Day.KyuujituNM, row.Day.KinmuKbn, row.MDesign,
                            row.Day.Kinmu);
        // Leaving the dialog any other way changes nothing. A negative shift kind is taken as 0.
        if (dialog.exec() == mrOk)
            kinmuChosen(r, dialog.funcKinmuKeyGet(), std::max(0, dialog.funcKinmuKbnGet()));
        return;
    }
    if (c > kColKinmuBtn) {
        // The text is converted for editing before it is selected, since the conversion replaces
        // the cell's text. Typing then overwrites the whole stamp.
        pgridTimeCCellGotFocus(r, c);
        if (c >= kColIn && c < kColIn + 4)
            pgridTimeC->SelectAllText();
    }
}

// Takes over the shift chosen in the dialog. Choosing the same shift and kind again leaves the row
// unmarked; if either differs, both are set, and the late and early list recalculates the day.
void TfmTSErr::kinmuChosen(int r, int kinmu, int kinmuKbn)
{
    if (r < 0 || r >= int(List.Rows.size()))
        return;
    TTSErrRow& row = List.Rows[size_t(r)];
    if (row.Day.Kinmu == kinmu && row.Day.KinmuKbn == kinmuKbn)
        return;
    row.Day.Kinmu = kinmu;
    row.Day.KinmuKbn = kinmuKbn;
    row.Written = true;
    if (listKind() == TTSErrKind::TiSouTai)
        procTSErrDayCalc(row, 0, JiyuuList, TTSErrKind::TiSouTai);
    Loading = true;
    showRow(r);
    Loading = false;
}

// Enter in the second stamp column jumps to the first stamp of the next row, which allows arrival
// and leaving times to be typed down the list. In other columns the key is left to the grid.
void TfmTSErr::pgridTimeCKeyPress(QChar& key)
{
    if (Loading || key != QLatin1Char('\r'))
        return;
    if (!EditEvents) {
        key = QChar();
        return;
    }
    const int r = pgridTimeC->Row(), c = pgridTimeC->Col();
    if (c != kColIn + 1)
        return;
    // With 10 rows, Enter in row 8 goes to row 9. In row 9 the test 10 < 10 fails, and the focus
    // leaves the grid.
    if (r + 1 < pgridTimeC->Items()) {
        pgridTimeC->setExitCell(r + 1, kColIn);
        pgridTimeC->setExitMode(1);
        return;
    }
    // The last row: on to the next control, which saves the list.
    key = QChar();
    (Mode == 1 ? btnNext : btnF5)->setFocus();
}

// A closed month is not written, nor is an empty list.
void TfmTSErr::saveData()
{
    if (MonthLocked || List.Rows.empty())
        return;
    procErrListSave(dmSG->database(), List, JiyuuList);
    Loading = true;
    // The hidden column is brought into line with the Written flags as they stand after the save.
    for (int r = 0; r < int(List.Rows.size()); ++r)
        pgridTimeC->setCellText(r, kColWrite, List.Rows[size_t(r)].Written ? QStringLiteral("1") : QStringLiteral("0"));
    Loading = false;
}

// Rebuilds the list without calling DbUpdate first; that is what discards the edits.
void TfmTSErr::RestoreData()
{
    WaitCursor wait;
    try {
        procErrListMake();
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("btnESCClick"));
    }
    pgridTimeC->setFocus();
}

bool TfmTSErr::closing()
{
    writeListChoices(kcboxSort);
    return true;
}

void TfmTSErr::printData()
{
    // Goes through the month click, so edits are stored and the list is fresh before printing.
    rgrpListClick();
    // Kept so that the processing month can be set back to the shown one after the print.
    const int year = ShownYear, month = ShownMonth;
    // Found by the name given in buildControls; under another name the panel would stay usable
    // during the print.
    QWidget* top = findChild<QWidget*>(QStringLiteral("pnlTopPanel"));
    if (top)
        top->setEnabled(false);
    if (listKind() == TTSErrKind::TiSouTai)
        procPrnTiSouTaiList(0, this);
    else
        procPrnTSErrList(0, this);
    if (top)
        top->setEnabled(true);
    procSyoriYMSet(year, month);
    // Makes the next shift or reason cell load its row's rules again rather than rely on those
    // from before the print.
    LoadedRow = -1;
}

QWidget* funcTSErrCreate(int mode, QWidget* parent)
{
    auto* w = new TfmTSErr(mode, parent);
    // Called after construction has finished, because virtual calls made from a base constructor
    // would not reach the overrides of TfmTSErr.
    w->FormCreate();
    return w;
}

int procTSErrShow(int mode)
{
    return funcSGWizardStepRun<TfmTSErr>(mode);
}

}  // namespace wd::attendance
