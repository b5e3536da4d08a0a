/*
 * Draws laid-out pages, whose positions are in millimetres, through QPainter onto images, PDF
 * files and printers. paintPage does the drawing for all three. PdfJob and PrintJob take pages one
 * at a time, keep the painter and page counts between calls, and hold back errors until finish;
 * PrintJob hands its pages to a PdfJob when the settings name an output file. The public functions
 * build a job, feed it from a document, a callback or the running layout, and end with finish,
 * which closes the painting and gives the result.
 */
#include "platform/report/render.h"

#include "platform/report/layout.h"

#include "platform/core/safefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <optional>

namespace wd::report {

namespace {

// PDFs are written at this resolution: fine enough that no position of a
// form moves by a visible amount when rounded to a device pixel.
constexpr int kPdfDpi = 1200;

QPageSize pageSizeOf(const Document& doc)
{
    switch (doc.paperSize) {
    case PaperSize::A3: return QPageSize(QPageSize::A3);
    case PaperSize::A4: return QPageSize(QPageSize::A4);
    case PaperSize::A5: return QPageSize(QPageSize::A5);
    case PaperSize::Letter: return QPageSize(QPageSize::Letter);
    // Qt's plain B4 and B5 are the ISO sizes (B4 is 250 x 353), so the JIS members are needed to
    // get 257 x 364 and 182 x 257.
    case PaperSize::B4: return QPageSize(QPageSize::JisB4);
    case PaperSize::B5: return QPageSize(QPageSize::JisB5);
    case PaperSize::Postcard: return QPageSize(QPageSize::Postcard);
    default: break;
    }
    // QPageLayout turns the sheet itself according to the orientation, so it needs the upright
    // size. A landscape paper of 200 x 100 goes back to 100 x 200 here; otherwise it would be
    // turned twice.
    const QSizeF portrait = doc.orientation == Orientation::Landscape ? doc.paper.transposed() : doc.paper;
    // ExactMatch keeps a paper that is nearly a standard size from being taken for that size.
    return QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

QPageLayout::Orientation orientationOf(const Document& doc)
{
    return doc.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

Qt::PenStyle qtPenStyle(PenStyle s)
{
    switch (s) {
    case PenStyle::Solid: return Qt::SolidLine;
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    case PenStyle::None: return Qt::NoPen;
    }
    return Qt::SolidLine;
}

// Converts the width from millimetres to device pixels: 0.1 mm at 1200 dpi is 0.1 * 1200 / 25.4,
// about 4.7. Flat caps end a line at its end points, not half a pen width beyond them.
QPen qtPen(const Pen& pen, double pxPerMm)
{
    if (pen.style == PenStyle::None)
        return QPen(Qt::NoPen);
    // Width 0 is Qt's cosmetic pen: the thinnest line of the device.
    QPen p(pen.color, pen.width > 0 ? pen.width * pxPerMm : 0.0, qtPenStyle(pen.style), Qt::FlatCap,
           Qt::MiterJoin);
    return p;
}

// Fonts already made for the page being painted, searched in order by description. A reference
// from get holds only until the next call, since adding a font may move the vector's contents.
class FontCache {
public:
    const QFont& get(const FontDesc& font)
    {
        for (const auto& [s, f] : fonts_) {
            if (s == font)
                return f;
        }
        fonts_.emplace_back(font, makeFont(font));
        return fonts_.back().second;
    }

private:
    std::vector<std::pair<FontDesc, QFont>> fonts_;
};

}  // namespace

// Items are painted in list order, so a later one covers an earlier one. The painter's state is
// restored at the end and nothing about font or pen is remembered between calls, which lets a job
// use one painter for page after page.
void paintPage(QPainter& painter, const Page& page, double dpiX, double dpiY)
{
    const double sx = dpiX / 25.4;
    const double sy = dpiY / 25.4;
    const auto px = [&](const QRectF& r) {
        return QRectF(r.left() * sx, r.top() * sy, r.width() * sx, r.height() * sy);
    };
    FontCache fonts;
    // The font last set on the painter, as a pointer into page.items. Shapes do not touch the
    // painter's font, so it stays valid across them, but they do replace the pen; that is why
    // penIsText is tracked separately.
    const FontDesc* current = nullptr;
    QColor textColor;
    bool penIsText = false;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case ItemKind::Text:
            if (!current || !(*current == item.font)) {
                painter.setFont(fonts.get(item.font));
                current = &item.font;
            }
            if (!penIsText || textColor != item.font.color) {
                painter.setPen(item.font.color);
                textColor = item.font.color;
                penIsText = true;
            }
            // drawText takes the baseline, not the top of the box, hence the ascent: top 20 and
            // ascent 3 draw at 23 mm.
            painter.drawText(QPointF(item.rect.left() * sx, (item.rect.top() + item.ascent) * sy), item.text);
            break;
        case ItemKind::Shape: {
            const QRectF r = px(item.rect);
            // One pen width serves both axes, so the mean scale is used: 600 by 300 dpi gives
            // (23.6 + 11.8) / 2, about 17.7 pixels per mm.
            painter.setPen(qtPen(item.pen, (sx + sy) / 2));
            penIsText = false;
            painter.setBrush(item.brush.style == BrushStyle::Solid ? QBrush(item.brush.color) : QBrush(Qt::NoBrush));
            switch (item.shape) {
            case ShapeKind::HorizontalLine:
                painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
                break;
            case ShapeKind::VerticalLine:
                painter.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
                break;
            case ShapeKind::DiagonalDown: painter.drawLine(r.topLeft(), r.bottomRight()); break;
            case ShapeKind::DiagonalUp: painter.drawLine(r.bottomLeft(), r.topRight()); break;
            case ShapeKind::Rectangle: painter.drawRect(r); break;
            case ShapeKind::Circle: painter.drawEllipse(r); break;
            }
            break;
        }
        case ItemKind::Image: {
            if (item.image.isNull())
                break;
            QRectF r = px(item.rect);
            if (item.keepAspect) {
                // The largest size of the image's proportions that fits the box, then centred: a
                // 200 x 100 image in a 400 x 400 pixel box becomes 400 x 200, placed 100 pixels
                // down.
                const QSizeF fitted = QSizeF(item.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                r = QRectF(r.left() + (r.width() - fitted.width()) / 2, r.top() + (r.height() - fitted.height()) / 2,
                           fitted.width(), fitted.height());
            }
            painter.drawImage(r, item.image);
            break;
        }
        }
    }
    painter.restore();
}

QImage renderPageImage(const Document& doc, int pageIndex, double dpi)
{
    const bool inRange = pageIndex >= 0 && pageIndex < doc.pageCount();
    // The page is looked up only when the index is in range; a null page makes the other overload
    // return blank paper.
    return renderPageImage(doc.paper, inRange ? &doc.pages[size_t(pageIndex)] : nullptr, dpi);
}

QImage renderPageImage(const QSizeF& paper, const Page* page, double dpi)
{
    // Rounded to the nearest pixel: 210 mm at 96 dpi is 793.7, so 794. At least 1 each way,
    // because a QImage with an empty side is null and cannot be painted on.
    const QSize size(std::max(1, int(paper.width() / 25.4 * dpi + 0.5)),
                     std::max(1, int(paper.height() / 25.4 * dpi + 0.5)));
    QImage image(size, QImage::Format_RGB32);
    // A painter scales point sizes by the image's own resolution, so it must agree with the dpi
    // used for the positions. 96 dpi gives 3780 dots per metre.
    const int dpm = int(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    // A new QImage has undefined pixels, so this is needed even when a page is painted over it.
    image.fill(Qt::white);
    if (page) {
        QPainter p(&image);
        paintPage(p, *page, dpi, dpi);
    }
    return image;
}

namespace {

// A PDF written page by page into a side file made by the safe routine,
// renamed into place once complete: a failure leaves an existing file
// untouched, and no link or FIFO at the name is ever opened.
class PdfJob {
public:
    // A failure is kept in error_ and not thrown: page then does nothing, and finish reports it.
    PdfJob(const Document& shape, const QString& path, const QString& title = QString())
    {
        try {
            side_.emplace(path);
        } catch (const safefile::Error& e) {
            error_ = e.message();
            return;
        }
        writer_.emplace(&side_->file());
        writer_->setResolution(kPdfDpi);
        writer_->setCreator(QCoreApplication::applicationName());
        if (!title.isEmpty())
            writer_->setTitle(title);
        // No margins, so that the painter's origin is the corner of the paper, as paintPage
        // expects. Set before begin, which already opens the first page.
        writer_->setPageLayout(QPageLayout(pageSizeOf(shape), orientationOf(shape), QMarginsF(), QPageLayout::Millimeter));
        if (!painter_.begin(&*writer_)) {
            error_ = QStringLiteral("cannot start the PDF");
            // The writer goes first because it holds a pointer to the side file's device.
            writer_.reset();
            side_.reset();
        }
    }

    bool ok() const { return error_.isEmpty(); }

    void page(const Page& page)
    {
        if (!ok())
            return;
        // The first page is already open after begin, so a new one is started from the second on.
        if (pages_++ > 0)
            writer_->newPage();
        paintPage(painter_, page, writer_->logicalDpiX(), writer_->logicalDpiY());
    }

    // Ends the painter, then drops the writer, and commits last, so that the PDF is complete
    // before it takes the target's name. On a job that has already failed it just hands out the
    // stored error. Call it once: it gives up the side file.
    bool finish(QString* error)
    {
        if (ok()) {
            const bool painted = painter_.end();
            writer_.reset();
            try {
                // Thrown to share the handler below, which also skips the commit.
                if (!painted)
                    throw safefile::Error(safefile::Step::Write, side_->target(), QStringLiteral("cannot end the PDF"));
                side_->commit();
            } catch (const safefile::Error& e) {
                error_ = e.message();
            }
            side_.reset();
        }
        if (!ok() && error)
            *error = error_;
        return ok();
    }

private:
    // The order of these members matters: destruction runs backwards, so the painter goes before
    // the writer it paints on, and the writer before its file.
    std::optional<safefile::SideFile> side_;
    std::optional<QPdfWriter> writer_;
    QPainter painter_;
    int pages_ = 0;
    QString error_;
};

// Pages sent to a printer (or its output file) as they come: the pages of
// the settings' range, the printer started at the first of them.
class PrintJob {
public:
    PrintJob(const Document& shape, const PrinterSettings& settings)
        : settings_(settings), shape_(shape), printer_(QPrinter::HighResolution)
    {
        first_ = std::max(1, settings.firstPage);
        // An output file is written as every PDF is (PdfJob, at the first
        // page), never by the printer by name: that would follow a link at
        // the name, truncate what it leads to, and wait for good on a FIFO.
        if (settings.outputFile.isEmpty() && !settings.printerName.isEmpty()) {
            printer_.setPrinterName(settings.printerName);
            // Kept as a flag so that page can skip the drawing and finish can name the printer.
            if (!printer_.isValid())
                missingPrinter_ = true;
        }
    }

    // Counts pages from 1 and draws those in the range: with firstPage 3 and lastPage 5, ten pages
    // leave seen_ at 10 and inRange_ at 3. inRange_ also counts pages that could not be drawn, so
    // finish can tell an empty range from a failure.
    void page(const Page& page)
    {
        const int n = ++seen_;
        if (n < first_ || (settings_.lastPage > 0 && n > settings_.lastPage))
            return;
        ++inRange_;
        if (missingPrinter_ || failed_)
            return;
        // Started only when a page is really to be printed, so an empty range opens no print job
        // and creates no file.
        if (!started_ && !start())
            return;
        if (pdf_) {
            pdf_->page(page);
            return;
        }
        if (painted_++ > 0)
            printer_.newPage();
        paintPage(painter_, page, printer_.logicalDpiX(), printer_.logicalDpiY());
    }

    bool finish(QString* error)
    {
        const auto fail = [error](const QString& message) {
            if (error)
                *error = message;
            return false;
        };
        // Checked first, as the painter and the PDF job exist only after a page in the range has
        // arrived.
        if (inRange_ == 0)
            return fail(QStringLiteral("no pages to print"));
        if (missingPrinter_)
            return fail(QStringLiteral("printer not found: %1").arg(settings_.printerName));
        if (failed_)
            return fail(settings_.outputFile.isEmpty() ? QStringLiteral("cannot start printing") : pdfError_);
        if (pdf_) {
            QString why;
            if (!pdf_->finish(&why))
                return fail(why);
            return true;
        }
        const bool painted = painter_.end();
        if (!painted)
            return fail(QStringLiteral("printing failed"));
        return true;
    }

private:
    bool start()
    {
        // Set before the attempt, so a start is tried once; after a failure failed_ stops the
        // later pages.
        started_ = true;
        if (!settings_.outputFile.isEmpty()) {
            pdf_.emplace(shape_, settings_.outputFile, settings_.documentName);
            if (!pdf_->ok()) {
                // This job has already failed, so finish merely copies out its message before the
                // job is dropped.
                pdf_->finish(&pdfError_);
                pdf_.reset();
                failed_ = true;
                return false;
            }
            return true;
        }
        // Puts the origin at the paper's corner instead of the printable area's. These settings
        // come before begin because an active printer no longer accepts most of them.
        printer_.setFullPage(true);
        printer_.setDocName(settings_.documentName);
        printer_.setCopyCount(std::max(1, settings_.copies));
        printer_.setCollateCopies(settings_.collate);
        const bool driverPaper = settings_.keepPrinterPaper;
        if (!driverPaper)
            printer_.setPaperSource(settings_.paperSource >= 0 ? QPrinter::PaperSource(settings_.paperSource)
                                                               : QPrinter::Auto);
        // followPrinterPaper leaves just the size to the printer, while keepPrinterPaper leaves
        // the paper source as well; the orientation is set in both cases.
        if (!(shape_.followPrinterPaper || driverPaper))
            printer_.setPageSize(pageSizeOf(shape_));
        printer_.setPageOrientation(orientationOf(shape_));
        printer_.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
        if (!painter_.begin(&printer_)) {
            failed_ = true;
            return false;
        }
        return true;
    }

    // Copies, because start reads them as late as the first page in the range, and the shape
    // passed in may be a temporary. printer_ is declared before painter_ so that it outlives it.
    PrinterSettings settings_;
    Document shape_;
    QPrinter printer_;
    QPainter painter_;
    std::optional<PdfJob> pdf_;
    QString pdfError_;
    int first_ = 1;
    int seen_ = 0;
    int inRange_ = 0;
    int painted_ = 0;
    bool started_ = false;
    bool missingPrinter_ = false;
    bool failed_ = false;
};

}  // namespace

bool writePdf(const Document& doc, const QString& path, QString* error)
{
    PdfJob job(doc, path);
    for (const Page& p : doc.pages)
        job.page(p);
    return job.finish(error);
}

bool renderPdf(Report& report, const QString& path, QString* error)
{
    PdfJob job(emptyDocument(report), path);
    // Stops before the layout, so the report's events do not run for a file that cannot be
    // written.
    if (!job.ok())
        return job.finish(error);
    layoutPages(report, [&job](Page&& p) { job.page(p); });
    return job.finish(error);
}

bool printDocument(const Document& doc, const PrinterSettings& settings, QString* error)
{
    PrintJob job(doc, settings);
    for (const Page& p : doc.pages)
        job.page(p);
    return job.finish(error);
}

bool printPages(const Document& shape, const std::function<const Page*(int)>& page, const PrinterSettings& settings,
                QString* error)
{
    PrintJob job(shape, settings);
    // Each page is painted before the next is asked for, so the callback may reuse the same Page
    // object.
    for (int i = 0; const Page* p = page(i); ++i)
        job.page(*p);
    return job.finish(error);
}

bool printReport(Report& report, const PrinterSettings& settings, QString* error)
{
    // The job copies the settings here, so changes made to them by the report's events during the
    // layout do not affect this print.
    PrintJob job(emptyDocument(report), settings);
    layoutPages(report, [&job](Page&& p) { job.page(p); });
    return job.finish(error);
}

bool printReport(Report& report, QString* error)
{
    return printReport(report, report.printer, error);
}

}  // namespace wd::report
