// Painting laid-out pages with QPainter: on a PDF file, a printer, or an
// image for the preview. Texts stay texts in a PDF, so it can be searched
// and read back.
#pragma once

#include "platform/report/document.h"
#include "platform/report/report.h"

#include <QImage>
#include <QString>

#include <functional>

class QPainter;

namespace wd::report {

// Draws one page on a device whose origin is the paper's top-left corner,
// at dpiX by dpiY device pixels per inch.
void paintPage(QPainter& painter, const Page& page, double dpiX, double dpiY);

// The page as an image at dpi (the preview), white paper; a blank paper
// for a page out of range, or no page.
QImage renderPageImage(const Document& doc, int pageIndex, double dpi);
QImage renderPageImage(const QSizeF& paperMm, const Page* page, double dpi);

// Writes the document to a PDF file: beside the target first, renamed into
// place once complete, so a failure leaves an existing file untouched.
bool writePdf(const Document& doc, const QString& path, QString* error = nullptr);

// Lays the report out and writes it to a PDF file, each page as soon as it
// is laid out.
bool renderPdf(Report& report, const QString& path, QString* error = nullptr);

// Sends the pages in the settings' range to the printer they name (or to
// their output file). Paper follows the document; a custom paper size with
// no size of its own, or settings that keep the printer's paper, take the
// printer's current paper.
bool printDocument(const Document& doc, const PrinterSettings& settings, QString* error = nullptr);
// The same for pages read one at a time: page(i) from 0 until it gives
// null; shape gives the paper.
bool printPages(const Document& shape, const std::function<const Page*(int)>& page, const PrinterSettings& settings,
                QString* error = nullptr);

// Lays the report out and prints it, each page as soon as it is laid out:
// with the given printer settings, or the report's own.
bool printReport(Report& report, const PrinterSettings& settings, QString* error = nullptr);
bool printReport(Report& report, QString* error = nullptr);

}  // namespace wd::report
