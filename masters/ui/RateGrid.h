// The rate grids of the company window and of the prefecture dialog: a
// caption column, "従業員", "事業主" and a read-only blue "合計"; a rate is
// typed as digits and one decimal point, cut to two decimals when its cell
// is left, and the row's total follows.
#pragma once

#include "masters/KaisyaRecord.h"

#include <QStringList>

namespace wd {
class Grid;
}

namespace wd::masters {

constexpr int kRateS = 0;
constexpr int kRateB = 1;
constexpr int kRateTotal = 2;

// Columns, captions, formats and the editing rules. headerWidth is the
// caption column's width.
void procRateGridSetup(Grid* grid, const QStringList& rowCaptions, int headerWidth, int rateWidth = 70,
                       int totalWidth = 74);

void procRateSet(Grid* grid, int row, const TRate& rate);
// A row whose employee cell is disabled shows only the employer's share in
// its total.
TRate funcRateOf(const Grid* grid, int row);
// The cell's text cut to two decimals and written back, and its row's
// total; what leaving a rate cell does.
void procRateCellCommit(Grid* grid, int row, int col);
void procRateRowEnable(Grid* grid, int row, bool enabled);

}  // namespace wd::masters
