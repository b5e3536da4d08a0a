/*
 * Keeps one row source for the whole process and turns short placement calls into the shared print
 * calls. newRows replaces that source and rows reads it back, so only one list's rows exist at a
 * time.
 */
#include "masters/ui/ListParts.h"

#include "foundation/core/uGlobal.h"

#include <memory>

namespace wd::masters::list {

namespace {

std::unique_ptr<report::ListDataSource> listRows;

}  // namespace

report::ListDataSource* newRows(const QStringList& fields)
{
    // The assignment destroys the previous source, so pointers from an earlier call are dead from
    // here on.
    listRows = std::make_unique<report::ListDataSource>(fields);
    return listRows.get();
}

report::ListDataSource* rows()
{
    // Null until newRows has run once.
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

void shade(TQRBand* band, double left, double top, double width, double height)
{
    procQRRect(band, MyPrintable, ShadeColor, left, top, width, height, 0, ThinPenWidth, 5);
}

void pageHeader(const QString& title, double width, const TListDate& date, bool pageNumber)
{
    // With date.print off, the header gets an empty date text.
    listprint::pageHeader(title, width, date.print ? funcListDateText(date.makeDay) : QString(), pageNumber);
}

}  // namespace wd::masters::list
