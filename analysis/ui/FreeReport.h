// The printed tables over the payslip history's items (the trend table and
// both layouts of the summary by job title) share one form: a page header
// of title, company, period, unit and creation date; a shaded column header
// whose captions change with each page set; rows of a name and values on
// white, total rows shaded; a page run per set (per employee, per column
// set) each starting on a new page; the ruled grid on the page.
#pragma once

#include "analysis/ui/AnalysisPrint.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace wd::analysis {

struct TFreeLayout {
    int orientation = 1;  // 0 portrait, 1 landscape
    double top = 10, bottom = 10, left = 18, right = 15;
    double rowHeight = 5.3;
    double width = 264;
    // Page header, band millimetres; a negative place leaves it out.
    QString title;
    double titleLeft = -1;       // left-aligned there; below 0: centred over the width
    QString kind;                // "（全体計）"
    double kindLeft = -1;
    double companyTop = 15;
    double pageLeft = -1;        // "Page:%5d", 5 mm down
    double unitLeft = 0;         // "単位：円", 15 mm down
    QString period;
    double periodLeft = 0;       // 10 mm down
    QString makeDay;             // right-aligned at the width, 10 mm down; empty: none
    bool employeeLine = false;   // the set's employee, 15 mm down at the left
    // Columns: captions (two lines when lowerTop >= 0), values right-aligned.
    int columns = 12;
    std::function<double(int)> captionX, valueX;
    double upperTop = 3.5, lowerTop = -1;
    double totalCaptionX = -1, totalValueX = -1;  // the trend's "計" column
    double nameLeft = 1, totalNameLeft = 6;
    TAnGrid grid;
};

struct TFreeHead {
    QString employee;
    QStringList upper, lower;  // by column
    QString totalCaption;
};
struct TFreeLine {
    int set = 0;            // the page run it belongs to (heads[set])
    bool total = false;     // a shaded total row
    QString name;
    QStringList values;     // by column
    QString total2;         // the "計" column of the trend
};

// Builds MyReport; the heads and lines must live until it is printed.
void procFreeReportMake(const TFreeLayout& layout, const QList<TFreeHead>& heads, const QList<TFreeLine>& lines,
                        const QColor& shade);

// The period of the page header from the first to the last chosen month:
// Western "%4d年 %d月 ～ %4d年 %d月", else each end's era (the first's on
// its first day, the last's on its last day).
QString funcFreePeriodText(const QString& caption, int y1, int m1, int y2, int m2);

}  // namespace wd::analysis
