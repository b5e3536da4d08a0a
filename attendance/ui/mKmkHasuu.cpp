/*
 * Edits a calendar's limits and rounding through a grid, one row for each time item, plus one pair
 * of controls for the late, early-leave and going-out items. procHasuuShow copies CalTodList and
 * CalenderRec into the controls, and btnOkClick gathers the controls through rows and hands them
 * to procKmkHasuuApply. Until then both globals are untouched. Limits have two text forms, one for
 * display and one for typing, and the focus handlers switch a cell between them.
 */
#include "attendance/ui/mKmkHasuu.h"

#include "attendance/dmSG.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/mDftPrForm.h"
#include "platform/widgets/grid.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

namespace wd::attendance {

namespace {

// The position in this list is the rounding code kept in the calendar, 0 to 3. The grid column and
// kcboxTiSou both use it as an index, so the order must not change.
const QStringList kRoundings = {QStringLiteral("行わない"), QStringLiteral("切り上げ"), QStringLiteral("四捨五入"), QStringLiteral("切り捨て")};

}  // namespace

TmdlKmkHasuu::TmdlKmkHasuu(QWidget* parent) : TmdlDefaultForm(parent)
{
    setObjectName(QStringLiteral("mdlKmkHasuu"));
    setWindowTitle(QStringLiteral("端数の設定"));
    resize(560, 420);
    auto* caption = new QLabel(QStringLiteral("時間集計項目"), this);
    caption->setGeometry(8, 8, 200, 20);
    pgridKomoku = new Grid(this);
    pgridKomoku->setObjectName(QStringLiteral("pgridKomoku"));
    pgridKomoku->setGeometry(8, 30, 340, 340);
    auto* group = new QLabel(QStringLiteral("遅刻／早退／外出項目"), this);
    group->setGeometry(360, 30, 190, 20);
    auto* tani = new QLabel(QStringLiteral("集計単位(分)"), this);
    tani->setGeometry(368, 56, 80, 20);
    kedtTiSou = new QLineEdit(this);
    kedtTiSou->setObjectName(QStringLiteral("kedtTiSou"));
    kedtTiSou->setGeometry(456, 54, 40, 22);
    kedtTiSou->setMaxLength(2);
    // Admits up to 99 while typing; kedtTiSouExit narrows the number to the permitted range
    // afterwards.
    kedtTiSou->setValidator(new QIntValidator(0, 99, kedtTiSou));
    kedtTiSou->setAlignment(Qt::AlignRight);
    auto* kbn = new QLabel(QStringLiteral("端数単位"), this);
    kbn->setGeometry(368, 84, 80, 20);
    kcboxTiSou = new QComboBox(this);
    kcboxTiSou->setObjectName(QStringLiteral("kcboxTiSou"));
    kcboxTiSou->setGeometry(456, 82, 90, 22);
    kcboxTiSou->addItems(kRoundings);
    connect(kedtTiSou, &QLineEdit::editingFinished, this, &TmdlKmkHasuu::kedtTiSouExit);
    connect(pgridKomoku, &Grid::CellGotFocus, this, &TmdlKmkHasuu::pgridKomokuCellGotFocus);
    connect(pgridKomoku, &Grid::CellLostFocus, this, &TmdlKmkHasuu::pgridKomokuCellLostFocus);
    // Leaving the grid as a whole treats the current cell as left, so a limit does not stay in its
    // typing form.
    connect(pgridKomoku, &Grid::Exit, this, [this] { pgridKomokuCellLostFocus(pgridKomoku->Row(), pgridKomoku->Col()); });
    connect(pgridKomoku, &Grid::CellClick, this, [this](int row, int col) {
        // Covers the three text columns, which sit next to each other in Column; selecting the
        // text lets the next key replace the old value.
        if (row >= 0 && col >= kColLower && col <= kColTani)
            pgridKomoku->SelectAllText();
    });
    connect(pgridKomoku, &Grid::KeyPress, this, [this](QChar& key) {
        // Enter on the last row's rounding goes on to the next control.
        if (key == QLatin1Char('\r') && pgridKomoku->Row() == pgridKomoku->Items() - 1 && pgridKomoku->Col() == kColHasuu) {
            key = QChar();
            kedtTiSou->setFocus();
        }
    });
}

void TmdlKmkHasuu::FormCreate()
{
    TmdlDefaultForm::FormCreate();
    Grid* g = pgridKomoku;
    g->setCols(kCols);
    g->setFixedTops(1);
    g->setDefHeight(20);
    g->setAllowSelCol(false);
    g->setAllowSelRow(false);
    g->setChangeCellTextAt(Grid::Always);
    g->setExitCol(kColLower);
    g->setBackColor(funcIntToColor(SysDef.Yobi3));
    g->setOddRowBackColor(funcIntToColor(SysDef.Yobi4));
    g->setFocusBorderColor(Qt::darkBlue);
    g->setThruBorderColor(Qt::darkGreen);
    // Entries follow the order of Column. The key and spare columns have width 0: they are not
    // seen, but rows later reads the item number back from the key column.
    const struct {
        const char* title;
        int width;
        int style;
    } cols[kCols] = {{"", 0, Grid::Label},          {"", 0, Grid::Label},         {"項目", 55, Grid::Label},
                     {"下限時間", 55, Grid::Text},   {"上限時間", 55, Grid::Text},  {"集計単位(分)", 80, Grid::Text},
                     {"端数処理", 75, Grid::List}};
    for (int c = 0; c < kCols; ++c) {
        // Row -1 is the heading row.
        g->setCellText(-1, c, QString::fromUtf8(cols[c].title));
        g->setCellAlignment(-1, c, Qt::AlignCenter);
        g->setColWidth(c, cols[c].width);
        g->setColStyle(c, cols[c].style);
    }
    for (int c : {kColLower, kColUpper, kColTani}) {
        g->setColMaxLength(c, 6);
        g->setColImeMode(c, false);
        g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    g->setColListItems(kColHasuu, kRoundings);
    procHasuuShow();
}

void TmdlKmkHasuu::procHasuuShow()
{
    kedtTiSou->setText(QString::number(CalenderRec.TiSouHasuuTani));
    // A stored code outside the list is brought to the nearest end, so 5 shows as 3, "切り捨て". An OK
    // then writes the code shown.
    kcboxTiSou->setCurrentIndex(std::clamp(CalenderRec.TiSouHasuuKbn, 0, 3));
    // dmSG must already exist here, since its database is used directly.
    const std::vector<TKmkHasuuRow> list = funcKmkHasuuRows(dmSG->database(), CalTodList);
    Grid* g = pgridKomoku;
    g->setItems(0);
    g->setItems(int(list.size()));
    for (int r = 0; r < int(list.size()); ++r) {
        const TKmkHasuuRow& x = list[size_t(r)];
        g->setCellText(r, kColKey, QString::number(x.Komoku));
        g->setCellText(r, kColName, x.name);
        g->setCellText(r, kColLower, x.lower);
        g->setCellText(r, kColUpper, x.upper);
        g->setCellText(r, kColTani, QString::number(x.tani));
        g->setCellIndex(r, kColHasuu, x.kbn);
    }
}

void TmdlKmkHasuu::pgridKomokuCellGotFocus(int row, int col)
{
    // The heading row, or a row beyond the list, has nothing to convert.
    if (row < 0 || row >= pgridKomoku->Items())
        return;
    if (col == kColLower || col == kColUpper) {
        const QString shown = pgridKomoku->CellText(row, col);
        // An empty limit stays empty and is not turned into a zero.
        if (!shown.isEmpty())
            pgridKomoku->setCellText(row, col, funcLimitEdit(shown));
    } else if (col == kColTani && funcStrToInt(pgridKomoku->CellText(row, col)) > 60) {
        // A unit above 60 is cleared on entry, so a cell holding 75 starts again from 0.
        pgridKomoku->setCellText(row, col, QStringLiteral("0"));
    }
}

void TmdlKmkHasuu::pgridKomokuCellLostFocus(int row, int col)
{
    if (row < 0 || row >= pgridKomoku->Items())
        return;
    // The same cell can pass here twice, for instance when the grid is left and OK is then
    // pressed, so funcLimitShow also has to accept text already in its display form.
    if (col == kColLower || col == kColUpper)
        pgridKomoku->setCellText(row, col, funcLimitShow(pgridKomoku->CellText(row, col)));
    else if (col == kColTani)
        pgridKomoku->setCellText(row, col, QString::number(funcHasuuTaniClamp(funcStrToInt(pgridKomoku->CellText(row, col)))));
}

void TmdlKmkHasuu::kedtTiSouExit()
{
    kedtTiSou->setText(QString::number(funcHasuuTaniClamp(funcStrToInt(kedtTiSou->text()))));
}

std::vector<TKmkHasuuRow> TmdlKmkHasuu::rows() const
{
    std::vector<TKmkHasuuRow> out;
    const Grid* g = pgridKomoku;
    for (int r = 0; r < g->Items(); ++r) {
        TKmkHasuuRow x;
        x.Komoku = funcStrToInt(g->CellText(r, kColKey));
        x.name = g->CellText(r, kColName);
        x.lower = g->CellText(r, kColLower);
        x.upper = g->CellText(r, kColUpper);
        x.tani = funcStrToInt(g->CellText(r, kColTani));
        // A rounding cell with no choice has a negative index and is taken as 0, "行わない".
        x.kbn = std::max(0, g->CellIndex(r, kColHasuu));
        out.push_back(x);
    }
    return out;
}

void TmdlKmkHasuu::btnOkClick()
{
    // A cell still being edited counts as left.
    if (pgridKomoku->isEditing())
        pgridKomoku->EndEdit(true);
    // The order matters: ending the edit puts the typed text into the cell, this call turns it
    // into the display form or limits the unit, and only then does rows read the grid.
    pgridKomokuCellLostFocus(pgridKomoku->Row(), pgridKomoku->Col());
    procKmkHasuuApply(rows(), funcStrToInt(kedtTiSou->text()), kcboxTiSou->currentIndex(), CalTodList, CalenderRec);
}

void TmdlKmkHasuu::buttonClicked(QPushButton* button)
{
    if (button == btnOk)
        btnOkClick();
}

}  // namespace wd::attendance
