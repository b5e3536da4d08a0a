/*
 * Shows the company holidays in two grids with one shared layout, rows of kind 0 in the built-in
 * grid and kind 1 in the company's own. Loading turns each THolidayRow into cells through setRow,
 * and saving reads the cells back through rowOf, so the grids hold the working data between the
 * two. The select cell decides whether a row is set by day or by week and weekday, and applySelect
 * keeps the other cells in step. Rows are added to and deleted from the company's own grid alone.
 */
#include "attendance/ui/gKyuujitu.h"

#include "attendance/SGFieldRules.h"
#include "attendance/dmSG.h"
#include "attendance/ui/KyuujituList.h"
#include "attendance/ui/SystemUserPages.h"
#include "foundation/controls/FieldEdit.h"
#include "foundation/core/uGfunc.h"
#include "platform/widgets/grid.h"
#include "shell/WindowRegistry.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace wd::attendance {

namespace {

// Both ends are included. The lists built here start at 1, so the item at position i reads i + 1,
// which is the number storedOf gives.
QStringList numbered(int from, int to, const QString& unit)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i) + unit;
    return out;
}

// A list position + 1 as stored; an empty cell stores 0.
int storedOf(const Grid* g, int row, int col)
{
    // CellIndex counts from 0: "3月" is at position 2 and is stored as 3.
    const int i = g->CellIndex(row, col);
    return i < 0 ? 0 : i + 1;
}

// The reverse of storedOf: 3 selects position 2, and 0 or less empties the cell.
void setStored(Grid* g, int row, int col, int value)
{
    g->setCellIndex(row, col, value > 0 ? value - 1 : -1);
}

}  // namespace

TfmKyuujitu::TfmKyuujitu(QWidget* parent) : TfmSGWindow(parent)
{
    setObjectName(QStringLiteral("fmKyuujitu"));
    setWindowTitle(QStringLiteral("会社休日設定"));
    HelpTopic = QStringLiteral("html\\topic4-6-1.htm");
    resize(760, 520);
    pnlClient->setGeometry(8, 40, 744, 420);
    const TSystemUserPages p = laySystemUserPages(pnlClient, 744);
    PageControl1 = p.pages;
    pgridSystem = p.system;
    pgridUser = p.user;
    bbtnRowAdd = p.rowAdd;
    bbtnRowDel = p.rowDel;
    for (Grid* g : {pgridSystem, pgridUser}) {
        setUpGrid(g);
        // Only the name column has a field rule; saveData tests the names against the same rule
        // again.
        procGridRules(g, [](int, int col) -> std::optional<FieldRule> {
            if (col == kColName)
                return funcSGFieldRules().of(QStringLiteral("KyuujituNM"));
            return std::nullopt;
        });
        connect(g, &Grid::CellLostFocus, this, [this, g](int row, int col) { cellLostFocus(g, row, col); });
        // A new select kind relocks the row at once. The heading is row -1, so the row test keeps
        // it out.
        connect(g, &Grid::ChangeText, this, [g](int row, int col) {
            if (col == kColSelect && row >= 0)
                applySelect(g, row);
        });
    }
    connect(bbtnRowAdd, &QPushButton::clicked, this, &TfmKyuujitu::bbtnRowAddClick);
    connect(bbtnRowDel, &QPushButton::clicked, this, &TfmKyuujitu::bbtnRowDelClick);
}

void TfmKyuujitu::setUpGrid(Grid* g)
{
    g->setCols(kCols);
    g->setFixedTops(1);
    // The entries must stand in the order of the Column enum, as the loop below uses the index as
    // column number. The key column has width 0: it is not seen but carries the key from load to
    // save.
    const struct {
        const char* title;
        int width;
        int style;
    } cols[kCols] = {
        {"key", 0, Grid::Text},      {"使用", 40, Grid::CheckBox}, {"休日名称", 170, Grid::Text},
        {"休日区分", 80, Grid::List}, {"月", 60, Grid::List},       {"指定区分", 80, Grid::List},
        {"日", 50, Grid::List},       {"週", 50, Grid::List},       {"曜日", 50, Grid::List},
    };
    for (int c = 0; c < kCols; ++c) {
        g->setCellText(-1, c, QString::fromUtf8(cols[c].title));
        g->setColWidth(c, cols[c].width);
        g->setColStyle(c, cols[c].style);
    }
    g->setColMaxBytes(kColName, 20);
    g->setColImeMode(kColName, true);
    // The order of the list items is part of the stored data. For kind, month, day, week and
    // weekday the position + 1 is stored (法定休日 is 2, 土 is 7); for the select kind it is the
    // position itself (曜日指定 is 1).
    g->setColListItems(kColKind, {QStringLiteral("所定休日"), QStringLiteral("法定休日")});
    g->setColListItems(kColMonth, numbered(1, 12, QStringLiteral("月")));
    g->setColListItems(kColSelect, {QStringLiteral("日指定"), QStringLiteral("曜日指定")});
    g->setColListItems(kColDay, numbered(1, 31, QStringLiteral("日")));
    g->setColListItems(kColWeek, numbered(1, 5, QStringLiteral("週")));
    g->setColListItems(kColYoubi, {QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
                                   QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土")});
}

THolidayRow TfmKyuujitu::rowOf(const Grid* g, int r)
{
    THolidayRow h;
    h.key = funcStrToInt(g->CellText(r, kColKey));
    h.use = g->CellChecked(r, kColUse);
    h.name = g->CellText(r, kColName);
    h.kinmuKbn = storedOf(g, r, kColKind);
    h.month = storedOf(g, r, kColMonth);
    // Not shifted by one like its neighbours; an empty cell counts as 0, 日指定.
    h.selectKbn = std::max(0, g->CellIndex(r, kColSelect));
    h.day = storedOf(g, r, kColDay);
    h.week = storedOf(g, r, kColWeek);
    h.youbi = storedOf(g, r, kColYoubi);
    return h;
}

void TfmKyuujitu::setRow(Grid* g, int r, const THolidayRow& h)
{
    g->setCellText(r, kColKey, h.key ? QString::number(h.key) : QString());
    g->setCellChecked(r, kColUse, h.use);
    g->setCellText(r, kColName, h.name);
    setStored(g, r, kColKind, h.kinmuKbn);
    setStored(g, r, kColMonth, h.month);
    g->setCellIndex(r, kColSelect, h.selectKbn == 1 ? 1 : 0);
    setStored(g, r, kColDay, h.day);
    setStored(g, r, kColWeek, h.week);
    setStored(g, r, kColYoubi, h.youbi);
    // Must come last, since applySelect reads the row back from the cells filled above.
    applySelect(g, r);
}

// Reads the row, lets procKyuujituSelectApply adjust it, and writes back only day, week and
// weekday. With select kind 1 the day cell is locked and week and weekday are open; with 0 it is
// the other way round.
void TfmKyuujitu::applySelect(Grid* g, int r)
{
    THolidayRow h = rowOf(g, r);
    procKyuujituSelectApply(h);
    const bool weekday = h.selectKbn == 1;
    setStored(g, r, kColDay, h.day);
    setStored(g, r, kColWeek, h.week);
    setStored(g, r, kColYoubi, h.youbi);
    g->setCellEnabled(r, kColDay, !weekday);
    g->setCellEnabled(r, kColWeek, weekday);
    g->setCellEnabled(r, kColYoubi, weekday);
}

void TfmKyuujitu::cellLostFocus(Grid* g, int row, int col)
{
    // Leaving the month matters as well as the day, because a day of 31 may stand while the month
    // is changed to 4月.
    if (row < 0 || row >= g->Items() || (col != kColDay && col != kColMonth))
        return;
    const THolidayRow h = rowOf(g, row);
    // Rows set by weekday and rows with an empty day are left alone.
    if (h.selectKbn == 0 && h.day > 0)
        setStored(g, row, kColDay, funcKyuujituDayClamp(h.month, h.day));
}

void TfmKyuujitu::load()
{
    Loading = true;
    const db::Database company = dmSG->database();
    for (const auto& [grid, kind] : {std::pair{pgridSystem, 0}, std::pair{pgridUser, 1}}) {
        // Emptied first, so that loading again replaces the rows instead of adding to them.
        grid->setItems(0);
        for (const THolidayRow& h : funcKyuujituLoad(company, kind))
            setRow(grid, grid->AddItem(), h);
    }
    Loading = false;
}

void TfmKyuujitu::FormLoad()
{
    load();
}

void TfmKyuujitu::RestoreData()
{
    // Reads the stored rows again, dropping what the grids held; a database error is reported
    // here, and the first page is still brought up.
    try {
        load();
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("RestoreData"));
    }
    PageControl1->setCurrentIndex(0);
    pgridSystem->setFocus();
}

void TfmKyuujitu::saveData()
{
    // All names in both grids are checked before anything is collected: one that does not fit ends
    // the method with nothing written.
    for (Grid* g : {pgridSystem, pgridUser})
        for (int r = 0; r < g->Items(); ++r)
            if (!funcSGFieldRules().fits({{QStringLiteral("KyuujituNM"), g->CellText(r, kColName)}}))
                return;
    // Rows are passed on in grid order, and both lists go to one procKyuujituSave call.
    std::vector<THolidayRow> system, user;
    for (int r = 0; r < pgridSystem->Items(); ++r)
        system.push_back(rowOf(pgridSystem, r));
    for (int r = 0; r < pgridUser->Items(); ++r)
        user.push_back(rowOf(pgridUser, r));
    procKyuujituSave(dmSG->database(), system, user);
}

void TfmKyuujitu::bbtnRowAddClick()
{
    // Key 0 leaves the key cell empty, which sets a new row apart from those loaded with a key.
    THolidayRow h;
    h.key = 0;
    setRow(pgridUser, pgridUser->AddItem(), h);
    pgridUser->setFocus();
}

void TfmKyuujitu::bbtnRowDelClick()
{
    // The rows are fixed before the question is asked, and with none chosen there is no question.
    const QList<int> rows = chosenUserRows(pgridUser, bbtnRowDel);
    if (rows.isEmpty())
        return;
    if (!funcMsgDlg(QStringLiteral("選択中の休日情報を削除します。,よろしいですか？"), MsgKind::Confirmation))
        return;
    removeUserRows(pgridUser, rows, bbtnRowDel);
    pgridUser->setFocus();
}

void TfmKyuujitu::printData()
{
    // Disabled grids take no input, so the cells cannot be edited while the list is printed.
    pgridSystem->setEnabled(false);
    pgridUser->setEnabled(false);
    procKyuujituListPrint(this, windowTitle());
    pgridSystem->setEnabled(true);
    pgridUser->setEnabled(true);
}

}  // namespace wd::attendance
