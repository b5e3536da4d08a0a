/*
 * Sets up and runs a grid whose rates live only as cell text: two typed shares and a derived
 * total. Keys and the field rule filter what is typed, and leaving a cell or the grid runs
 * procRateCellCommit, which rewrites the text and refreshes the total. procRateGridSetup comes
 * first, since the other functions rely on its columns and rows.
 */
#include "masters/ui/RateGrid.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/NumericKeys.h"
#include "foundation/core/uGfunc.h"
#include "platform/widgets/grid.h"

namespace wd::masters {

namespace {

QString text2(double v)
{
    return QString::asprintf("%.2f", v);
}

void total(Grid* grid, int row)
{
    // Reads the cells back instead of taking numbers from the caller, so the total agrees with the
    // text shown: 4.99 and 5.01 give 10.00.
    const TRate r = funcRateOf(grid, row);
    grid->setCellText(row, kRateTotal, text2(r.s + r.b));
}

}  // namespace

void procRateGridSetup(Grid* grid, const QStringList& rowCaptions, int headerWidth, int rateWidth, int totalWidth)
{
    grid->setFixedTops(1);
    grid->setFixedLefts(1);
    grid->setCols(3);
    grid->setItems(int(rowCaptions.size()));
    // Index -1 means the caption column here and the heading row in the calls below.
    grid->setColWidth(-1, headerWidth);
    grid->setCellText(-1, kRateS, QStringLiteral("従業員"));
    grid->setCellText(-1, kRateB, QStringLiteral("事業主"));
    grid->setCellText(-1, kRateTotal, QStringLiteral("合計"));
    grid->setCellFontColor(-1, kRateTotal, Qt::blue);
    for (int c = 0; c < 3; ++c) {
        grid->setColWidth(c, c == kRateTotal ? totalWidth : rateWidth);
        grid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        grid->setColMaxLength(c, 5);
        grid->setColImeMode(c, false);
        grid->setCellAlignment(-1, c, Qt::AlignCenter);
    }
    grid->setColEnabled(kRateTotal, false);
    for (int r = 0; r < rowCaptions.size(); ++r) {
        grid->setCellText(r, -1, rowCaptions[r]);
        grid->setCellFontColor(r, kRateTotal, Qt::blue);
    }
    // No number format on the columns: it would round a typed 4.999 to
    // 5.00 before the cell's commit cuts it to 4.99.
    grid->setAllowSelRow(false);
    grid->setAllowSelCol(false);
    grid->setEnterDirection(Grid::Right);
    grid->setExitCol(kRateS);
    grid->setFocusBorderColor(Qt::darkBlue);
    grid->setThruBorderColor(Qt::green);
    // A rate is read whole, to hundredths: 4.999 is refused, not cut.
    procGridRules(grid, [grid](int row, int col) -> std::optional<FieldRule> {
        if (col != kRateS && col != kRateB)
            return std::nullopt;
        // The rule names the field by its row caption joined to its column heading, and takes 0 to
        // 99.99.
        return FieldRule::days(grid->CellText(row, -1) + grid->CellText(-1, col), 0, 99.99, 2);
    });
    QObject::connect(grid, &Grid::KeyPress, grid, [grid](QChar& key) { procGridKeyPress(grid, key, 2, false); });
    QObject::connect(grid, &Grid::KeyDown, grid, [grid](int& key, Qt::KeyboardModifiers) { procGridKeyDown(grid, key); });
    QObject::connect(grid, &Grid::CellLostFocus, grid, [grid](int row, int col) { procRateCellCommit(grid, row, col); });
    // The current cell may lie in the total column or outside the rows; the commit's own checks
    // drop those.
    QObject::connect(grid, &Grid::Exit, grid, [grid] { procRateCellCommit(grid, grid->Row(), grid->Col()); });
}

void procRateSet(Grid* grid, int row, const TRate& rate)
{
    // A disabled employee cell stays blank for a zero rate but shows any other. The state is read
    // now, so disabling the row afterwards leaves a 0.00 standing.
    grid->setCellText(row, kRateS, grid->CellEnabled(row, kRateS) || rate.s != 0 ? text2(rate.s) : QString());
    grid->setCellText(row, kRateB, text2(rate.b));
    total(grid, row);
}

TRate funcRateOf(const Grid* grid, int row)
{
    return {funcStrToFloat(grid->CellText(row, kRateS).remove(QLatin1Char(','))),
            funcStrToFloat(grid->CellText(row, kRateB).remove(QLatin1Char(',')))};
}

void procRateCellCommit(Grid* grid, int row, int col)
{
    if (row < 0 || row >= grid->Items() || (col != kRateS && col != kRateB))
        return;
    // A disabled cell keeps its text, so the blank left by procRateSet is not replaced by a
    // number.
    if (!grid->CellEnabled(row, col))
        return;
    grid->setCellText(row, col, text2(funcCut2(funcStrToFloat(grid->CellText(row, col).remove(QLatin1Char(','))))));
    total(grid, row);
}

void procRateRowEnable(Grid* grid, int row, bool enabled)
{
    // Changes the state and the total's colour only; the texts and the total stay as they are.
    grid->setCellEnabled(row, kRateS, enabled);
    grid->setCellEnabled(row, kRateB, enabled);
    grid->setCellFontColor(row, kRateTotal, enabled ? QColor(Qt::blue) : QColor(Qt::gray));
}

}  // namespace wd::masters
