// What the two My Number prints share: texts and rules at millimetre places
// in the list colours, the page header, the ruling of a page of lines, and
// the run of a print dialog's choice (print or preview, the report freed
// after). Rules and run are those of every list print.
#pragma once

#include "foundation/printing/ListPrint.h"
#include "platform/core/datetime.h"

#include <QString>
#include <initializer_list>

namespace wd::mnprint {

// A text anchored at left: alignment 0 left from it, 1 right up to it, 2
// centred on it.
TQRLabel* text(TQRBand* band, const QString& caption, double left, double top, double size, int alignment = 0);

using listprint::bar;
using listprint::hline;
using listprint::vbar;
using listprint::vline;

// The list page header with its page number; the creation date when
// printDate and a date above 0 were chosen.
void pageHeader(const QString& title, double width, bool printDate, TDateTime makeDay);

// The ruling of a page of lines, in paper coordinates: a heavy frame of the
// width from top to bottom, the 10 mm column header's foot, a thin line
// below each of the lines of height line but the last, and thin column
// lines at the offsets from left.
void pageRules(double left, double top, double bottom, double width, int lines, double line,
               std::initializer_list<double> columns);

// "%4d 年 %2d 月 %2d 日" for a company of Western years, else the era name
// and year and " 年 %2d 月 %2d 日".
QString dateText(TDateTime date, const QString& caption);

using listprint::output;

}  // namespace wd::mnprint
