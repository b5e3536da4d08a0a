/*
 * Turns the grid's pixel height into a whole row unit and sets the row heights in multiples of it,
 * hidden rows included.
 */
#include "attendance/ui/SGGrid.h"

#include "foundation/core/uGfunc.h"
#include "platform/widgets/grid.h"

#include <cmath>

namespace wd::attendance {

void procGridRowFit(Grid* grid, int headerRows, int bodyRows, const QString& hiddenRows)
{
    if (!grid)
        return;
    // One header and 16 body rows make 71 parts, so a height of 486 gives a unit of 7 and rows of
    // 28.
    const int parts = 4 * headerRows + 4 * bodyRows + 3;
    if (parts <= 0)
        return;
    const int unit = int(std::lround(double(grid->height()) / parts));
    grid->setDefHeight(4 * unit);
    for (int r = -grid->FixedTops(); r < grid->Items(); ++r)
        grid->setRowHeight(r, 4 * unit);
    int listed = 0;
    for (const QString& part : hiddenRows.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (++listed > 16)
            break;
        grid->setRowHeight(funcStrToInt(part), 0);
    }
    // Set last, so a header row named in hiddenRows stays visible.
    grid->setRowHeight(headerRows != 0 ? -1 : 0, 4 * unit);
    grid->viewport()->update();
}

}  // namespace wd::attendance
