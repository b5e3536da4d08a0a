// The row heights of the attendance grids.
#pragma once

#include <QString>

namespace wd {
class Grid;
}

namespace wd::attendance {

// Fits the rows of an attendance grid to its height: with unit U = the
// height / (4 × header rows + 4 × body rows + 3), rounded, every row is 4U
// high, the header row (or row 0 without one) too, and the rows listed in
// hiddenRows (a comma list, at most 16) are hidden.
void procGridRowFit(Grid* grid, int headerRows, int bodyRows, const QString& hiddenRows);

}  // namespace wd::attendance
