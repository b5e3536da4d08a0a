// The rows of an attendance grid fitted to its height.
#include "attendance/ui/SGGrid.h"
#include "platform/widgets/grid.h"

#include <gtest/gtest.h>

namespace wd::attendance::test {
namespace {

TEST(SGGrid, RowsFillTheGridAndListedRowsHide)
{
    Grid grid;
    grid.setFixedTops(1);
    grid.setItems(5);
    grid.resize(300, 250);
    // 4 × 1 + 4 × 5 + 3 = 27 parts of 250 pixels: a unit of 9, rows of 36.
    procGridRowFit(&grid, 1, 5, QStringLiteral("1,3"));
    EXPECT_EQ(grid.RowHeight(-1), 36);
    EXPECT_EQ(grid.RowHeight(0), 36);
    EXPECT_EQ(grid.RowHeight(1), 0);
    EXPECT_EQ(grid.RowHeight(2), 36);
    EXPECT_EQ(grid.RowHeight(3), 0);
    EXPECT_EQ(grid.RowHeight(4), 36);

    // Without header rows row 0 keeps its height even when listed.
    procGridRowFit(&grid, 0, 5, QStringLiteral("0"));
    EXPECT_EQ(grid.RowHeight(0), 44);  // 250 / 23 parts: a unit of 11
}

}  // namespace
}  // namespace wd::attendance::test
