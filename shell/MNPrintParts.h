// What the two My Number prints share: texts and rules at millimetre places
// in the list colours, the page header, and the run of a print dialog's
// choice (print or preview, the report freed after).
#pragma once

#include "foundation/printing/gReport.h"
#include "platform/core/datetime.h"

#include <QString>
#include <functional>

namespace wd::mnprint {

// A text anchored at left: alignment 0 left from it, 1 right up to it, 2
// centred on it.
TQRLabel* text(TQRBand* band, const QString& caption, double left, double top, double size, int alignment = 0);
// Heavy bars and thin lines in the line colour, in the band's coordinates.
void bar(TQRBand* band, double left, double top, double width);
void vbar(TQRBand* band, double left, double top, double height);
void hline(TQRBand* band, double left, double top, double width);
void vline(TQRBand* band, double left, double top, double height);

// The page header of 20 mm: the title centred over the width in bold 16
// point, 2 down; the company name at the left, 15 down; "Page:%5d" 18
// before the right edge, 10 down; the creation date right-aligned at the
// right edge, 15 down, when printDate and a date above 0 were chosen.
void pageHeader(const QString& title, double width, bool printDate, TDateTime makeDay);

// "%4d 年 %2d 月 %2d 日" for a company of Western years, else the era name
// and year and " 年 %2d 月 %2d 日".
QString dateText(TDateTime date, const QString& caption);

// Builds with build (false: nothing to print), then prints (modal result 1)
// or previews (6) with the print dialog's choices; a database error is
// reported with caption and routine. The report and its form are freed.
void output(int modalResult, const std::function<bool()>& build, const QString& caption, const QString& routine);

}  // namespace wd::mnprint
