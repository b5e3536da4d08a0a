/*
 * Sets up the shared report and draws the parts that the quarter forms have in common, in
 * millimetres on the detail band passed in. A form first calls procPageReport for the band, then
 * draws its rules and labels on it once; only the label texts change from page to page.
 * TSheetCells keeps the labels by name so that fill can set them from a sheet's values.
 */
#include "statutory/ui/ChoFormParts.h"

#include "foundation/printing/ListPrint.h"

#include <cmath>

namespace wd::statutory::forms {

TQRBand* procPageReport(report::ListDataSource& source, int pages, bool cutLines)
{
    // The rows are empty: each one only makes the detail band print once, which gives one page.
    // The report keeps a pointer to source, so source must outlive it.
    for (int i = 0; i < pages; ++i)
        source.appendRow({});
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 0, 0, 0, 0, 1, false, false, false, true,
                                false, false);
    MyReport->dataSource = &source;
    MyReport->beforePrint = [] { procPageNoClear(); };
    TQRBand* d = MyReport->detail();
    d->height = 204;
    if (cutLines) {
        dotted(d, 0, 105, 297, 105);
        dotted(d, 148.5, 0, 148.5, 210);
    }
    return d;
}

QString funcFormTitle(const TEraTable& eras, int year, const QString& kindTitle)
{
    // 31 December picks the era in force at the year's end: with Reiwa in the table, 2019 gives
    // 令和01年分, the blanks inside the era year removed.
    return funcDelSpace(funcDateToWarekiY(eras, 1, encodeDate(year, 12, 31))) + QStringLiteral("分 ") + kindTitle;
}

void box(TQRBand* b, double x0, double y0, double x1, double y1)
{
    listprint::bar(b, x0, y0, x1 - x0);
    listprint::bar(b, x0, y1, x1 - x0);
    listprint::vbar(b, x0, y0, y1 - y0);
    listprint::vbar(b, x1, y0, y1 - y0);
}

void dotted(TQRBand* b, double x0, double y0, double x1, double y1)
{
    // Only upright and level lines: unless y0 equals y1 the line is drawn upright at x0 and x1 is
    // ignored.
    if (y0 == y1)
        procQRLine(b, MyPrintable, 0, x0, y0, x1 - x0, 0, 0, 0, 2, 3, 1);
    else
        procQRLine(b, MyPrintable, 0, x0, y0, 0, y1 - y0, 0, 0, 2, 2, 1);
}

void digitRules(TQRBand* b, double left, double pitch, int cells, double top, double bottom,
                std::initializer_list<double> solid)
{
    // Runs from 1 to cells - 1, so the two outer edges are left to the caller.
    for (int j = 1; j < cells; ++j) {
        const double x = left + pitch * j;
        bool isSolid = false;
        // The positions are sums of fractions, so they are compared within 0.01 mm and not for
        // equality.
        for (double s : solid)
            isSolid = isSolid || std::abs(s - x) < 0.01;
        if (isSolid)
            listprint::vline(b, x, top, bottom - top);
        else
            dotted(b, x, top, x, bottom);
    }
}

void edgeNote(TQRBand* b, double x, double y, double noteX, const QString& formNo, double formNoY)
{
    procQRLabelTate(b, QStringLiteral("○個人番号又は法人番号欄に個人番号１２桁を記載する場合には右詰で記載します"), 5,
                    x + noteX, y, 3, 1.8, 0);
    listprint::label(b, formNo, x + noteX, y + formNoY, 0, 5);
}

TQRLabel* TSheetCells::add(TQRBand* b, const QString& name, double x, double y, int alignment, double size, int style)
{
    TQRLabel* l = listprint::label(b, QString(), x, y, alignment, size, style);
    // A name used twice keeps just the later label, and fill no longer reaches the earlier one.
    cells_.insert(name, l);
    return l;
}

void TSheetCells::digits(TQRBand* b, const QString& prefix, int cells, double left, double pitch, double y,
                         double size)
{
    // The names count from 1, and x is the middle of the box because alignment 2 centres the text
    // there.
    for (int c = 1; c <= cells; ++c)
        add(b, prefix + QString::number(c), left + pitch * (c - 1) + pitch / 2, y, 2, size);
}

void TSheetCells::fill(const TChoSheet& sheet)
{
    // A name the sheet lacks gives an empty text, which wipes what the page before left in the
    // label.
    for (auto it = cells_.begin(); it != cells_.end(); ++it)
        it.value()->text = sheet.values.value(it.key());
}

}  // namespace wd::statutory::forms
