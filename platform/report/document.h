// Laid-out pages: where every band and element landed, in millimetres from
// the top-left corner of the paper, with the texts as they printed. Painting
// reads only this.
#pragma once

#include "platform/report/report.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace wd::report {

enum class ItemKind { Text, Shape, Image };

struct PageItem {
    ItemKind kind = ItemKind::Text;
    QRectF rect;  // text: the line's box; shape and image: the box
    // Text: one line, drawn with its box's top at rect.top().
    QString text;
    FontDesc font;
    double ascent = 0;
    // Shape.
    ShapeKind shape = ShapeKind::Rectangle;
    Pen pen;
    Brush brush;
    // Image.
    QImage image;
    bool keepAspect = true;
};

struct PlacedBand {
    BandKind kind = BandKind::Detail;
    const Band* band = nullptr;
    double top = 0;     // of the band on the paper
    double height = 0;
    int firstItem = 0;  // the band's items are [firstItem, endItem)
    int endItem = 0;
};

struct Page {
    std::vector<PageItem> items;
    std::vector<PlacedBand> bands;

    // Items whose text is exactly text.
    std::vector<const PageItem*> findText(const QString& text) const;
    // Bands of that band object, in print order.
    std::vector<const PlacedBand*> placementsOf(const Band* band) const;
};

struct Document {
    QSizeF paper;  // millimetres, as the paper lies
    PaperSize paperSize = PaperSize::A4;
    Orientation orientation = Orientation::Portrait;
    // A custom paper with no size of its own: printing keeps the printer's
    // paper (paper above is then A4, for PDF and preview).
    bool followPrinterPaper = false;
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
};

}  // namespace wd::report
