/*
 * Turns each page the layout completes into a binary record at the end of a temporary file and
 * reads single pages back by their offset. The layout calls spool through its sink, page asks the
 * layout for more pages when an index is not there yet, and document gathers them all. Once pages
 * are kept in memory, the same calls answer from that list instead of the offsets.
 */
#include "platform/report/pages.h"

#include <QDataStream>

namespace wd::report {

namespace {

// Validity is stored beside the value because an invalid QColor reports opaque black, and would
// otherwise come back as a real black.
void writeColor(QDataStream& s, const QColor& c)
{
    s << quint32(c.rgba()) << bool(c.isValid());
}

QColor readColor(QDataStream& s)
{
    quint32 rgba = 0;
    bool valid = false;
    s >> rgba >> valid;
    return valid ? QColor::fromRgba(rgba) : QColor();
}

// The records carry no field tags, so readPage must take the same fields in the same order and
// widths; change both together.
void writePage(QDataStream& s, const Page& page)
{
    s << quint32(page.items.size());
    for (const PageItem& i : page.items) {
        s << quint8(i.kind) << i.rect << i.text << i.font.name << i.font.size << i.font.bold << i.font.italic
          << i.font.underline << i.font.strikeOut;
        writeColor(s, i.font.color);
        s << i.ascent << quint8(i.shape) << i.pen.width << quint8(i.pen.style);
        writeColor(s, i.pen.color);
        s << quint8(i.brush.style);
        writeColor(s, i.brush.color);
        s << i.keepAspect << !i.image.isNull();
        if (!i.image.isNull())
            s << i.image;
    }
    s << quint32(page.bands.size());
    // The band goes out as a bare address, which means something only in this process and while
    // the report that owns the band lives.
    for (const PlacedBand& b : page.bands)
        s << quint8(b.kind) << quint64(reinterpret_cast<quintptr>(b.band)) << b.top << b.height << qint32(b.firstItem)
          << qint32(b.endItem);
}

Page readPage(QDataStream& s)
{
    Page page;
    quint32 items = 0;
    s >> items;
    page.items.resize(items);
    for (PageItem& i : page.items) {
        quint8 kind = 0, shape = 0, penStyle = 0, brushStyle = 0;
        bool image = false;
        s >> kind >> i.rect >> i.text >> i.font.name >> i.font.size >> i.font.bold >> i.font.italic
            >> i.font.underline >> i.font.strikeOut;
        i.font.color = readColor(s);
        s >> i.ascent >> shape >> i.pen.width >> penStyle;
        i.pen.color = readColor(s);
        s >> brushStyle;
        i.brush.color = readColor(s);
        s >> i.keepAspect >> image;
        if (image)
            s >> i.image;
        i.kind = ItemKind(kind);
        i.shape = ShapeKind(shape);
        i.pen.style = PenStyle(penStyle);
        i.brush.style = BrushStyle(brushStyle);
    }
    quint32 bands = 0;
    s >> bands;
    page.bands.resize(bands);
    for (PlacedBand& b : page.bands) {
        quint8 kind = 0;
        quint64 band = 0;
        qint32 first = 0, end = 0;
        s >> kind >> band >> b.top >> b.height >> first >> end;
        b.kind = BandKind(kind);
        b.band = reinterpret_cast<const Band*>(quintptr(band));
        b.firstItem = first;
        b.endItem = end;
    }
    return page;
}

}  // namespace

// Whether pages go to the file is settled before the layout exists, because its sink calls spool,
// which reads that flag.
ReportPages::ReportPages(Report& report) : shape_(emptyDocument(report))
{
    // Without a spool file (no room for one) the pages stay in memory.
    inMemory_ = !file_.open();
    layout_ = std::make_unique<PageLayout>(report, [this](Page&& p) { spool(std::move(p)); });
}

ReportPages::~ReportPages() = default;

void ReportPages::spool(Page&& page)
{
    if (!inMemory_) {
        // Reading a page back moves the file position, so each record is placed explicitly at the
        // end.
        const qint64 at = file_.size();
        QDataStream s(&file_);
        s.setVersion(QDataStream::Qt_6_0);
        if (file_.seek(at)) {
            writePage(s, page);
            if (s.status() == QDataStream::Ok && file_.error() == QFileDevice::NoError) {
                // Noted only after the write checks out, so entry i is the record of page i.
                offsets_.push_back(at);
                return;
            }
        }
        // The disk is full: the spooled pages are read back into memory and
        // the rest stay there too.
        for (int i = 0; i < int(offsets_.size()); ++i)
            kept_.push_back(readAt(offsets_[size_t(i)]));
        // From here pagesDone counts the kept pages. With three spooled and the fourth failing,
        // three are read back and the fourth follows them, so the numbering holds.
        offsets_.clear();
        inMemory_ = true;
    }
    kept_.push_back(std::move(page));
}

Page ReportPages::readAt(qint64 offset)
{
    file_.seek(offset);
    QDataStream s(&file_);
    s.setVersion(QDataStream::Qt_6_0);
    return readPage(s);
}

int ReportPages::pagesDone() const
{
    return inMemory_ ? int(kept_.size()) : int(offsets_.size());
}

bool ReportPages::finished() const
{
    return layout_->finished();
}

const Page* ReportPages::page(int index)
{
    if (index < 0)
        return nullptr;
    // With two pages done, index 4 lays out until five are complete; if the report ends at three,
    // the result is null.
    if (index >= pagesDone())
        layout_->layOutUntil(index + 1);
    if (index >= pagesDone())
        return nullptr;
    if (inMemory_)
        return &kept_[size_t(index)];
    if (index != cachedIndex_) {
        cached_ = readAt(offsets_[size_t(index)]);
        cachedIndex_ = index;
    }
    return &cached_;
}

// False can come from a call that still added pages, when the report ended within it.
bool ReportPages::layOutMore(int n)
{
    layout_->layOutUntil(pagesDone() + n);
    return !layout_->finished();
}

void ReportPages::layOutAll()
{
    layout_->layOutAll();
}

// Each page is copied at once, since the next call to page may overwrite the one before; the whole
// report ends up in memory.
Document ReportPages::document()
{
    layOutAll();
    Document doc = shape_;
    for (int i = 0; i < pagesDone(); ++i)
        doc.pages.push_back(*page(i));
    return doc;
}

}  // namespace wd::report
