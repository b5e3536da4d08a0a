#include "shell/MNPrintParts.h"

#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"

namespace wd::mnprint {

TQRLabel* text(TQRBand* band, const QString& caption, double left, double top, double size, int alignment)
{
    TQRLabel* l = nullptr;
    procQRLabel(band, l, caption, left, top, 0, true, alignment, size, 0);
    return l;
}

void pageRules(double left, double top, double bottom, double width, int lines, double line,
               std::initializer_list<double> columns)
{
    TQRBand* p = MyReport->page();
    bar(p, left, top, width);
    bar(p, left, bottom, width);
    vbar(p, left, top, bottom - top);
    vbar(p, left + width, top, bottom - top);
    hline(p, left, top + 10, width);
    for (int i = 1; i < lines; ++i)
        hline(p, left, top + 10 + i * line, width);
    for (double x : columns)
        vline(p, left + x, top, bottom - top);
}

void pageHeader(const QString& title, double width, bool printDate, TDateTime makeDay)
{
    listprint::pageHeader(title, width, printDate && makeDay > 0 ? funcMakeDayText(makeDay, title) : QString(), true);
}

}  // namespace wd::mnprint
