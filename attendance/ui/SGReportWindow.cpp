/*
 * Lays out the common part of the report windows and routes its events, while the subclass loads,
 * checks and saves the cells through virtual methods. Grid events reach the subclass only while
 * Loading is off, except Enter, which is passed on regardless. A new order or department is saved
 * for first and shown through display() only when that save succeeded. ShownYear and ShownMonth
 * hold the month on screen, apart from the shared period, which a print may move and printReport
 * sets back.
 */
#include "attendance/ui/SGReportWindow.h"

#include "attendance/TimeCardMonth.h"
#include "attendance/dmSG.h"
#include "attendance/ui/SGGrid.h"
#include "attendance/ui/SGMonthBar.h"
#include "attendance/ui/mBuSelect.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/widgets/grid.h"
#include "shell/WindowRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace wd::attendance {

TfmSGReportWindow::TfmSGReportWindow(QWidget* parent) : TfmSGWindow(parent)
{
    resize(1000, 640);
    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setGeometry(0, 0, 1000, 64);
    Bar = new TSGMonthBar(pnlTop, 8, 4);
    pnlLTop2 = new QWidget(pnlTop);
    pnlLTop2->setObjectName(QStringLiteral("pnlLTop2"));
    pnlLTop2->setGeometry(8, 34, 990, 28);
    lblListCnt = new QLabel(pnlLTop2);
    lblListCnt->setObjectName(QStringLiteral("lblListCnt"));
    lblListCnt->setGeometry(0, 4, 60, 20);
    kcboxSort = new QComboBox(pnlLTop2);
    kcboxSort->setObjectName(QStringLiteral("kcboxSort"));
    kcboxSort->setGeometry(64, 2, 150, 24);
    kcboxSort->addItems(funcSGSortItems());
    connect(kcboxSort, &QComboBox::activated, this, [this](int) { kcboxSortChange(); });
    bbtnBuSelect = new QPushButton(QStringLiteral("部"), pnlLTop2);
    bbtnBuSelect->setObjectName(QStringLiteral("bbtnBuSelect"));
    bbtnBuSelect->setGeometry(218, 2, 30, 24);
    bbtnBuSelect->setFocusPolicy(Qt::NoFocus);
    connect(bbtnBuSelect, &QPushButton::clicked, this, &TfmSGReportWindow::bbtnBuSelectClick);

    pnlClient->setGeometry(4, 68, 990, 510);
    sbtnCoursor = new QToolButton(pnlClient);
    sbtnCoursor->setObjectName(QStringLiteral("sbtnCoursor"));
    sbtnCoursor->setText(QStringLiteral("→"));
    sbtnCoursor->setGeometry(0, 0, 30, 22);
    connect(sbtnCoursor, &QToolButton::clicked, this, &TfmSGReportWindow::sbtnCoursorClick);
    pgridTimeC = new Grid(pnlClient);
    pgridTimeC->setObjectName(QStringLiteral("pgridTimeC"));
    pgridTimeC->setGeometry(0, 24, 990, 486);

    // These lambdas call virtual methods when a signal arrives, so once construction is over they
    // reach the subclass although they are connected in the base constructor.
    connect(Bar, &TSGMonthBar::monthClicked, this, [this](int month) { sbtnMon1Click(month); });
    connect(Bar, &TSGMonthBar::yearClicked, this, &TfmSGReportWindow::rgrpYearClick);
    // Filling the grid can move its current cell; the Loading test keeps such moves from being
    // handled as the user's.
    connect(pgridTimeC, &Grid::CellGotFocus, this, [this](int row, int col) {
        if (!Loading)
            pgridTimeCCellGotFocus(row, col);
    });
    connect(pgridTimeC, &Grid::CellLostFocus, this, [this](int row, int col) {
        if (!Loading)
            pgridTimeCCellLostFocus(row, col);
    });
    // Leaving the grid leaves its current cell, before the panel's save.
    connect(pgridTimeC, &Grid::Exit, this, [this] {
        if (!Loading)
            pgridTimeCCellLostFocus(pgridTimeC->Row(), pgridTimeC->Col());
    });
    connect(pgridTimeC, &Grid::CellClick, this, [this](int row, int col) {
        if (!Loading)
            pgridTimeCCellClick(row, col);
    });
    // The key comes by reference, so the handler can change it for the grid, as enterNext does
    // when it clears it.
    connect(pgridTimeC, &Grid::KeyPress, this, [this](QChar& key) {
        if (key == QLatin1Char('\r'))
            pgridTimeCKeyPress(key);
    });
}

void TfmSGReportWindow::rgrpYearClick(int index)
{
    if (InitFailed)
        return;
    // switchYear takes ShownYear by reference and sets it before it runs the painting, so
    // procMonthButtonSet already sees the new year.
    switchYear(index, ShownYear, [this] { procMonthButtonSet(); });
    sbtnMon1Click(ShownMonth);
}

void TfmSGReportWindow::procGridFrame(const std::vector<TReportItem>& items, int itemCol)
{
    Grid* g = pgridTimeC;
    g->setFixedTops(1);
    g->setFixedLefts(2);
    g->setDefHeight(20);
    g->setDefWidth(100);
    // With itemCol 9 and 3 items there are 12 body columns: 0 to 8 carry the hidden values of the
    // line, 9 to 11 the items.
    g->setCols(itemCol + int(items.size()));
    // Fixed cells have negative indices: row -1 is the heading, column -2 the department and
    // column -1 the name.
    g->setCellText(-1, -2, QStringLiteral("所属部門"));
    g->setColWidth(-2, 130);
    g->setCellText(-1, -1, QStringLiteral("社員名"));
    g->setColWidth(-1, 80);
    for (int c = 0; c < itemCol; ++c) {
        g->setColWidth(c, 0);
        g->setColStyle(c, Grid::Label);
        g->setColImeMode(c, c > 8);
    }
    for (int c = 0; c < int(items.size()); ++c) {
        g->setCellText(-1, itemCol + c, items[size_t(c)].name);
        g->setColStyle(itemCol + c, Grid::Text);
        // A width of 0 keeps the item hidden until it is given one; gridClear brings the columns
        // back to this state.
        g->setColWidth(itemCol + c, 0);
    }
    g->setBackColor(Qt::white);
    g->setOddRowBackColor(Qt::white);
    g->setFocusBorderColor(QColor(0, 0, 128));
    g->setThruBorderColor(QColor(0, 128, 0));
    g->setDisabledColor(QColor(0, 0, 255));
}

// Only rows, widths and the count go; the headings and column styles from procGridFrame stay, so
// the frame need not be built again.
void TfmSGReportWindow::gridClear(int itemCol, int items)
{
    pgridTimeC->setItems(0);
    for (int c = 0; c < items; ++c)
        pgridTimeC->setColWidth(itemCol + c, 0);
    lblListCnt->clear();
}

void TfmSGReportWindow::gridEnable(bool on)
{
    sbtnCoursor->setEnabled(on);
    pgridTimeC->setEnabled(on);
    btnESC->setEnabled(on);
}

void TfmSGReportWindow::showNoItem(int row, int col)
{
    pgridTimeC->setCellText(row, col, QStringLiteral("-"));
    // Disabled besides being marked, so the dash cannot be typed over and taken for a value.
    pgridTimeC->setCellEnabled(row, col, false);
    pgridTimeC->setCellBackColor(row, col, Qt::white);
}

void TfmSGReportWindow::enterNext(QChar& key, int rows, const TReportEnter& rules, QWidget* after)
{
    const TCellPos next = funcReportNextCell(rows, rules, pgridTimeC->Row(), pgridTimeC->Col());
    if (next.found()) {
        // While a next cell exists it is handed to the grid as its exit cell and the key is left
        // standing; past the last cell the key is cleared and the move is made here.
        pgridTimeC->setExitCell(next.row, next.col);
        pgridTimeC->setExitMode(1);
        return;
    }
    key = QChar();
    // The search begins one place before the first cell, at row -1 of column 0 going down or
    // column -1 of row 0 going right, so that cell (0, 0) can itself be the result.
    const TCellPos first = rules.down ? funcReportNextCell(rows, rules, -1, 0) : funcReportNextCell(rows, rules, 0, -1);
    if (first.found()) {
        pgridTimeC->setTopRow(0);
        pgridTimeC->SelectCell(first.row, first.col);
    }
    // Comes last because the focus change can start a save: when after lies outside pnlClient,
    // onFocusChanged calls DbUpdate.
    after->setFocus();
}

QPushButton* TfmSGReportWindow::command(const char* caption, int x)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), pnlLTop2);
    b->setGeometry(x, 2, 80, 24);
    // A click leaves the focus in the grid, so it starts no save by itself; a handler that needs
    // the saved data has to call DbUpdate.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void TfmSGReportWindow::yearLabel()
{
    Bar->pnlSyoriYY->setText(funcTCYearLabel(ShownYear, windowTitle()));
}

void TfmSGReportWindow::kcboxSortChange()
{
    // After a failed save the list is not reloaded, which would drop the entries still in the
    // grid.
    if (DbUpdate())
        display();
}

void TfmSGReportWindow::bbtnBuSelectClick()
{
    // The choice is made on a copy, so SGBumonKey keeps the department on screen when the
    // selection returns false or the save fails.
    int key = SGBumonKey;
    if (!funcBuSelectRun(key, this) || !DbUpdate())
        return;
    SGBumonKey = key;
    display();
}

void TfmSGReportWindow::sbtnCoursorClick()
{
    sbtnCoursor->setText(downwards() ? QStringLiteral("→") : QStringLiteral("↓"));
    // The text has already been switched, so downwards() now gives the new direction: from "→" the
    // button turns to "↓" and Enter moves down.
    pgridTimeC->setEnterDirection(downwards() ? Grid::Down : Grid::Right);
}

// The button's text is the only record of the direction, so the symbol here must match the one
// sbtnCoursorClick sets.
bool TfmSGReportWindow::downwards() const
{
    return sbtnCoursor->text() == QStringLiteral("↓");
}

void TfmSGReportWindow::RestoreData()
{
    display();
    pgridTimeC->setFocus();
}

void TfmSGReportWindow::btnESCClick()
{
    if (PrintBusy)
        return;
    // The Esc button is exempt from the save in onFocusChanged, so clicking it leaves the entries
    // unsaved and they can still be dropped here or kept.
    if (funcMsgDlg(QStringLiteral("編集前のデータに戻してもよろしいですか？"), MsgKind::Confirmation))
        RestoreData();
    else
        pgridTimeC->setFocus();
}

void TfmSGReportWindow::FormResize()
{
    TfmSGWindow::FormResize();
    if (SysDef.GResizeFG == 1)
        procGridRowFit(pgridTimeC, 1, 16, QString());
}

void TfmSGReportWindow::printReport(const QString& routine, const QString& caption)
{
    // Looked up at each print, so a routine registered after the window was built is found too.
    const Routine print = registeredRoutine(routine);
    if (!print) {
        notAvailable(caption);
        return;
    }
    // Copied before the call, so the period gets back the month shown when the print began.
    const int year = ShownYear, month = ShownMonth;
    print({0});
    procSyoriYMSet(year, month);
}

// writeListChoices reports its own database error, so choices that cannot be stored do not hold
// the window open.
bool TfmSGReportWindow::closing()
{
    writeListChoices(kcboxSort);
    return true;
}

}  // namespace wd::attendance
