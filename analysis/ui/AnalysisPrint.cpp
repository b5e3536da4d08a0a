/*
 * Draws a report page's frame and ruled lines and works out evenly spaced positions for them.
 */
#include "analysis/ui/AnalysisPrint.h"

#include "foundation/printing/ListPrint.h"

namespace wd::analysis {

void procAnPageGrid(const TAnGrid& g)
{
    TQRBand* page = funcReportBand(MyReport);
    for (double y : g.bars)
        listprint::bar(page, g.x1, y, g.x2 - g.x1);
    listprint::vbar(page, g.x1, g.y1, g.y2 - g.y1);
    listprint::vbar(page, g.x2, g.y1, g.y2 - g.y1);
    for (double y : g.rows)
        listprint::hline(page, g.x1, y, g.x2 - g.x1);
    for (double x : g.columns)
        listprint::vline(page, x, g.y1, g.y2 - g.y1);
}

// The first place belongs to i = 0, not to from: 20, 5, 1, 3 gives 25, 30, 35.
QList<double> funcAnSteps(double first, double pitch, int from, int to)
{
    QList<double> out;
    for (int i = from; i <= to; ++i)
        out << first + i * pitch;
    return out;
}

}  // namespace wd::analysis
