// What the management reports' pages share: the ruled grid drawn on the
// page itself, the same on every page whether or not rows fill it.
#pragma once

#include <QList>

namespace wd::analysis {

// In paper millimetres: the frame's vertical bars at x1 and x2 from y1 to
// y2, the horizontal bars and thin lines across from x1 to x2, and the thin
// column lines from y1 to y2, all in the line colour.
struct TAnGrid {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    QList<double> bars;
    QList<double> rows;
    QList<double> columns;
};
void procAnPageGrid(const TAnGrid& grid);

// Evenly spaced places: first + i * pitch for i = from .. to.
QList<double> funcAnSteps(double first, double pitch, int from, int to);

}  // namespace wd::analysis
