// The grid of the company and server windows: twelve columns of which the
// data name, the processing period and the folder show.
#pragma once

#include "DataList.h"

namespace wd {
class Grid;
}

namespace wd::dataselect {

namespace ListColumn {
constexpr int Key = 0;
constexpr int Code = 1;
constexpr int Content = 2;
constexpr int Password = 3;
constexpr int Period = 4;
constexpr int Folder = 5;
constexpr int Count = 12;
}  // namespace ListColumn

// Columns, headings, widths, colours (0x00BBGGRR; 0 for none) and the
// settings of a read-only list.
void setUpListGrid(Grid& grid, int baseColour, int alternateColour);

// One grid row from a list row. The period cell is left as it is when
// there is no period to show for a row with a company.
void writeListRow(Grid& grid, int gridRow, const DataListRow& row);

}  // namespace wd::dataselect
