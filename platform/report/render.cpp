#include "platform/report/render.h"

#include "platform/report/layout.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>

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
    case PaperSize::B4: return QPageSize(QPageSize::JisB4);
    case PaperSize::B5: return QPageSize(QPageSize::JisB5);
    case PaperSize::Postcard: return QPageSize(QPageSize::Postcard);
    default: break;
    }
    const QSizeF portrait = doc.orientation == Orientation::Landscape ? doc.paper.transposed() : doc.paper;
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

QPen qtPen(const Pen& pen, double pxPerMm)
{
    if (pen.style == PenStyle::None)
        return QPen(Qt::NoPen);
    // Width 0 is Qt's cosmetic pen: the thinnest line of the device.
    QPen p(pen.color, pen.width > 0 ? pen.width * pxPerMm : 0.0, qtPenStyle(pen.style), Qt::FlatCap,
           Qt::MiterJoin);
    return p;
}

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

void paintPage(QPainter& painter, const Page& page, double dpiX, double dpiY)
{
    const double sx = dpiX / 25.4;
    const double sy = dpiY / 25.4;
    const auto px = [&](const QRectF& r) {
        return QRectF(r.left() * sx, r.top() * sy, r.width() * sx, r.height() * sy);
    };
    FontCache fonts;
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
            painter.drawText(QPointF(item.rect.left() * sx, (item.rect.top() + item.ascent) * sy), item.text);
            break;
        case ItemKind::Shape: {
            const QRectF r = px(item.rect);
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
    const QSize size(std::max(1, int(doc.paper.width() / 25.4 * dpi + 0.5)),
                     std::max(1, int(doc.paper.height() / 25.4 * dpi + 0.5)));
    QImage image(size, QImage::Format_RGB32);
    const int dpm = int(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    if (pageIndex >= 0 && pageIndex < doc.pageCount()) {
        QPainter p(&image);
        paintPage(p, doc.pages[size_t(pageIndex)], dpi, dpi);
    }
    return image;
}

bool writePdf(const Document& doc, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(kPdfDpi);
        writer.setCreator(QCoreApplication::applicationName());
        writer.setPageLayout(QPageLayout(pageSizeOf(doc), orientationOf(doc), QMarginsF(), QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer)) {
            if (error)
                *error = QStringLiteral("cannot start the PDF");
            file.cancelWriting();
            return false;
        }
        for (int i = 0; i < doc.pageCount(); ++i) {
            if (i > 0)
                writer.newPage();
            paintPage(painter, doc.pages[size_t(i)], writer.logicalDpiX(), writer.logicalDpiY());
        }
        painter.end();
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool renderPdf(Report& report, const QString& path, QString* error)
{
    return writePdf(layoutReport(report), path, error);
}

bool printDocument(const Document& doc, const PrinterSettings& settings, QString* error)
{
    const auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    const int count = doc.pageCount();
    const int first = std::max(1, settings.firstPage);
    const int last = settings.lastPage > 0 ? std::min(count, settings.lastPage) : count;
    if (count == 0 || first > last)
        return fail(QStringLiteral("no pages to print"));

    QPrinter printer(QPrinter::HighResolution);
    // A PDF is written beside its name and renamed into place, so that a
    // failure leaves the file that was there as it was.
    const QString part = settings.outputFile.isEmpty() ? QString() : settings.outputFile + QStringLiteral(".part");
    if (!settings.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(part);
    } else if (!settings.printerName.isEmpty()) {
        printer.setPrinterName(settings.printerName);
        if (!printer.isValid())
            return fail(QStringLiteral("printer not found: %1").arg(settings.printerName));
    }
    printer.setFullPage(true);
    printer.setDocName(settings.documentName);
    printer.setCopyCount(std::max(1, settings.copies));
    printer.setCollateCopies(settings.collate);
    const bool driverPaper = settings.outputFile.isEmpty() && settings.keepPrinterPaper;
    if (!driverPaper)
        printer.setPaperSource(settings.paperSource >= 0 ? QPrinter::PaperSource(settings.paperSource) : QPrinter::Auto);
    if (!((doc.followPrinterPaper || driverPaper) && settings.outputFile.isEmpty()))
        printer.setPageSize(pageSizeOf(doc));
    printer.setPageOrientation(orientationOf(doc));
    printer.setPageMargins(QMarginsF(), QPageLayout::Millimeter);

    QPainter painter;
    if (!painter.begin(&printer)) {
        if (!part.isEmpty())
            QFile::remove(part);
        return fail(settings.outputFile.isEmpty() ? QStringLiteral("cannot start printing")
                                                  : QStringLiteral("cannot write %1").arg(settings.outputFile));
    }
    for (int i = first; i <= last; ++i) {
        if (i > first)
            printer.newPage();
        paintPage(painter, doc.pages[size_t(i - 1)], printer.logicalDpiX(), printer.logicalDpiY());
    }
    const bool painted = painter.end();
    if (!part.isEmpty()) {
        if (!painted || ::rename(QFile::encodeName(part).constData(), QFile::encodeName(settings.outputFile).constData()) != 0) {
            QFile::remove(part);
            return fail(QStringLiteral("cannot write %1").arg(settings.outputFile));
        }
    }
    if (!painted)
        return fail(QStringLiteral("printing failed"));
    return true;
}

bool printReport(Report& report, QString* error)
{
    return printDocument(layoutReport(report), report.printer, error);
}

}  // namespace wd::report
