#include "masters/ui/ListParts.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"

#include <memory>

namespace wd::masters::list {

namespace {

std::unique_ptr<report::ListDataSource> listRows;

}  // namespace

report::ListDataSource* newRows(const QStringList& fields)
{
    listRows = std::make_unique<report::ListDataSource>(fields);
    return listRows.get();
}

report::ListDataSource* rows()
{
    return listRows.get();
}

void label(TQRBand* band, const QString& text, double left, double top, double size, int alignment, int style)
{
    if (text.isEmpty())
        return;
    procQRLabel(band, MyPrintable, text, left, top, 0, true, alignment, size, style);
}

void centred(TQRBand* band, const QString& text, double left, double width, double top, double size, int style)
{
    procQRLabel(band, MyPrintable, text, left, top, width, false, 2, size, style);
}

void bar(TQRBand* band, double left, double top, double width)
{
    procQRLine(band, MyPrintable, ThinPenWidth, left, top, width, 0, 0, ThickBarWidth, 0, 3, 2);
}

void vbar(TQRBand* band, double left, double top, double height)
{
    procQRLine(band, MyPrintable, ThinPenWidth, left, top, 0, height, 0, ThickBarWidth, 0, 2, 2);
}

void hline(TQRBand* band, double left, double top, double width)
{
    procQRLine(band, MyPrintable, ThinPenWidth, left, top, width, 0, 0, 0, 0, 3, 1);
}

void vline(TQRBand* band, double left, double top, double height)
{
    procQRLine(band, MyPrintable, ThinPenWidth, left, top, 0, height, 0, 0, 0, 2, 1);
}

void shade(TQRBand* band, double left, double top, double width, double height)
{
    procQRRect(band, MyPrintable, ShadeColor, left, top, width, height, 0, ThinPenWidth, 5);
}

void pageHeader(const QString& title, double width, const TListDate& date, bool pageNumber)
{
    TQRBand* h = MyReport->pageHeader();
    h->height = 20;
    centred(h, title, 0, width, 2, 16, fsBold);
    label(h, recordText(KaisyaDef.KaisyaMei), 0, 15, 10);
    if (pageNumber) {
        procQRLabel(h, MyPageLabel, QStringLiteral("Page:"), width - 18, 10, 0, true, 0, 10, 0);
        procPageNoHook(MyReport);
    }
    if (date.print)
        label(h, funcListDateText(date.makeDay), width, 15, 10, 1);
}

}  // namespace wd::masters::list
