/*
 * Turns a report and its rows into pages of items at fixed places on the paper. The entry points
 * drive a Paginator, whose begin() opens the first page and whose step() prints a row at a time.
 * Bands flow through printBand(), which may turn the page, and placeBand() makes items of their
 * elements; endPage() passes the finished page to the sink. If a page count is wanted, a pass
 * without a sink runs first to find it. During a pass the report's run_ points at the Paginator,
 * through which event handlers get the page number, the time and newPage().
 */
#include "platform/report/layout.h"

#include <QTextBoundaryFinder>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace wd::report {

namespace {

// Sums of band heights meet the printable height exactly in the forms
// (thirty rows of 159/30 mm); rounding must not push the last row over.
constexpr double kFitSlack = 1e-6;

QStringList splitLines(const QString& text)
{
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return {text};
    QString t = text;
    // Pairs go first: the other way round, "a\r\nb" would become three lines instead of two. A
    // break at the end of the text leaves an empty last line, which still takes its height in
    // placeText().
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t.split(u'\n');
}

// Code points, so that a character outside the basic plane is one character.
QStringList characters(const QString& text)
{
    QStringList out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append(text.mid(i, 2));
            ++i;
        } else {
            out.append(QString(text[i]));
        }
    }
    return out;
}

// Breaks one paragraph into lines no wider than width, at the line-break
// opportunities of the text (between words, and between most Japanese
// characters), and inside a run that is wider than a whole line.
QStringList wrapParagraph(const QString& paragraph, const FontDesc& font, double widthMm)
{
    // A paragraph that fits is returned as it stands, outer spaces included; only broken lines are
    // trimmed.
    if (paragraph.isEmpty() || textWidthMm(font, paragraph) <= widthMm)
        return {paragraph};
    std::vector<int> breaks;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, paragraph);
    for (qsizetype p = finder.toNextBoundary(); p > 0; p = finder.toNextBoundary())
        breaks.push_back(int(p));
    // Trimmed as the line will be, so the space at a break does not count against the width.
    const auto fits = [&](int from, int to) {
        return textWidthMm(font, paragraph.mid(from, to - from).trimmed()) <= widthMm;
    };
    QStringList lines;
    int start = 0;
    size_t k = 0;
    // start is where the next line begins and k the first break not yet used. With room for five
    // equally wide characters, "abcdefgh ij" has breaks at 9 and 11: neither fits, so "abcde" is
    // cut off; then "fgh" fits up to 9, and "ij" ends the text.
    while (start < paragraph.size()) {
        int lastFit = -1;
        while (k < breaks.size() && fits(start, breaks[k]))
            lastFit = breaks[k++];
        if (k >= breaks.size() && lastFit == paragraph.size()) {
            lines.append(paragraph.mid(start).trimmed());
            break;
        }
        // The cut takes at least one character, even one wider than the line, so start moves on in
        // each round and the loop ends. Breaks inside the cut are skipped, or the next line would
        // be measured backwards.
        if (lastFit < 0) {
            // Nothing fits whole: cut the run by characters.
            int end = start + 1;
            while (end < paragraph.size() && fits(start, end + 1))
                ++end;
            lastFit = end;
            while (k < breaks.size() && breaks[k] <= lastFit)
                ++k;
        }
        lines.append(paragraph.mid(start, lastFit - start).trimmed());
        start = lastFit;
    }
    return lines;
}

}  // namespace

// A single pass over the report. It borrows the report, which must outlive it, and cannot be
// copied because the report's run_ holds its address.
class Paginator {
public:
    Paginator(Report& report, int knownPageCount, PageSink sink)
        : r_(report), pageCount_(knownPageCount), sink_(std::move(sink))
    {
    }
    ~Paginator();
    Paginator(const Paginator&) = delete;
    Paginator& operator=(const Paginator&) = delete;

    // One pass: begin() runs the report's beforePrint and starts the first
    // page; each step() lays out one row with its group headers and footers
    // (the summary and the last page after the rows) and hands on every page
    // it completes; false once the pass is over.
    void begin();
    bool step();
    // The whole pass; the pages handed on.
    int run();
    void newPage();

    int pageNumber() const { return pageNo_; }
    int pageCount() const { return pageCount_; }
    int pagesDone() const { return delivered_; }
    bool finished() const { return phase_ == Phase::Done; }
    QDateTime now() const { return now_; }

private:
    // Idle before begin(); Done after the last page, after a run without rows, or after an event
    // threw in step(). Outside Rows, step() does nothing.
    enum class Phase { Idle, Rows, Done };

    Page& page() { return current_; }
    double limit() const;
    void beginPage();
    void endPage();
    bool printBand(Band* band, bool checkFit);
    void placeBand(Band& band, double originX, double originY, double height);
    void placeElement(const Element& e, double ox, double oy, std::vector<PageItem>& out);
    void placeText(const TextElement& e, double ox, double oy, std::vector<PageItem>& out);
    FontDesc resolved(const FontDesc& font) const;
    void finish();

    Report& r_;
    int pageCount_ = 0;
    PageSink sink_;
    Page current_;
    int delivered_ = 0;
    Phase phase_ = Phase::Idle;
    DataSource* ds_ = nullptr;
    bool once_ = false;
    // Whether a row is waiting to be printed; the source already stands on it.
    bool more_ = false;
    int pageNo_ = 0;
    QDateTime now_;
    // Top of the next band, in millimetres from the paper's top edge.
    double y_ = 0;
    bool bodyOnPage_ = false;  // a band other than the page's own headers
    bool inFrame_ = false;     // printing headers or footers of a page
    bool pageOpen_ = false;
    size_t lastItems_ = 0, lastBands_ = 0;
    // The values with which the open groups began; only the first activeGroups_ entries count.
    std::vector<QVariant> groupValues_;
    size_t activeGroups_ = 0;  // groups whose header has printed for the current value
};

// Frees the report when a pass is dropped halfway or a handler throws in begin(), which has no
// guard of its own. The comparison keeps this from detaching another pass that has since taken the
// report.
Paginator::~Paginator()
{
    if (r_.run_ == this)
        r_.run_ = nullptr;
}

// Lowest edge body bands may reach. On paper 297 mm high with a bottom margin of 10 and a footer
// of 15, that is 272; a disabled footer reserves nothing.
double Paginator::limit() const
{
    double bottom = r_.paperMm().height() - r_.bottomMargin;
    const Band* footer = r_.pageFooter();
    if (footer && footer->enabled)
        bottom -= std::max(0.0, footer->height);
    return bottom;
}

// Only an empty name and a size of 0 or less are taken from the report; bold, colour and the other
// attributes stay the element's own.
FontDesc Paginator::resolved(const FontDesc& font) const
{
    FontDesc f = font;
    if (f.name.isEmpty())
        f.name = r_.font.name;
    if (f.size <= 0)
        f.size = r_.font.size > 0 ? r_.font.size : 10;
    return f;
}

// The page number rises before any event runs, so handlers see the new page's number. The bands
// here print without a fit check, which leaves bodyOnPage_ false: a page holding only its own
// headers still counts as fresh to printBand().
void Paginator::beginPage()
{
    ++pageNo_;
    current_ = Page();
    // Pages of a form hold about as many items as the last one.
    current_.items.reserve(lastItems_);
    current_.bands.reserve(lastBands_);
    pageOpen_ = true;
    y_ = r_.topMargin;
    bodyOnPage_ = false;
    inFrame_ = true;
    if (r_.startPage)
        r_.startPage();
    printBand(r_.pageHeader(), false);
    if (pageNo_ == 1)
        printBand(r_.title(), false);
    printBand(r_.columnHeader(), false);
    // Open groups are counted from the outermost, so a page that starts while an inner header is
    // due repeats only the headers outside it.
    for (size_t i = 0; i < activeGroups_ && i < r_.groups().size(); ++i) {
        Group& g = *r_.groups()[i];
        if (g.reprintOnNewPage)
            printBand(&g.header, false);
    }
    inFrame_ = false;
}

void Paginator::endPage()
{
    if (!pageOpen_)
        return;
    inFrame_ = true;
    Band* footer = r_.pageFooter();
    if (footer && footer->enabled) {
        bool print = true;
        if (footer->beforePrint)
            footer->beforePrint(*footer, print);
        if (print) {
            // Read after beforePrint, so a height set there moves the footer's top while its
            // bottom stays on the margin. The rows above were fitted to the height limit() saw
            // earlier.
            const double h = std::max(0.0, footer->height);
            placeBand(*footer, r_.leftMargin, r_.paperMm().height() - r_.bottomMargin - h, h);
        }
        if (footer->afterPrint)
            footer->afterPrint(*footer, print);
    }
    // Drawn last so that rules on the page stay visible over filled bands.
    Band* overlay = r_.page();
    if (overlay && overlay->enabled) {
        bool print = true;
        if (overlay->beforePrint)
            overlay->beforePrint(*overlay, print);
        // Placed from the paper's corner, not from the margins as the other bands are.
        if (print)
            placeBand(*overlay, 0, 0, r_.paperMm().height());
        if (overlay->afterPrint)
            overlay->afterPrint(*overlay, print);
    }
    inFrame_ = false;
    pageOpen_ = false;
    ++delivered_;
    lastItems_ = current_.items.size();
    lastBands_ = current_.bands.size();
    // The page goes on as soon as it is complete: nothing later changes it.
    Page done = std::move(current_);
    current_ = Page();
    // The sink comes last, when the page is counted and closed, so a newPage() called from it does
    // nothing.
    if (sink_)
        sink_(std::move(done));
}

// From a body band's beforePrint this carries the band itself to the new page, since printBand()
// reads y_ only afterwards. Before the first page opens, as in the report's beforePrint, it has no
// effect.
void Paginator::newPage()
{
    // From the page's own header and footer events a new page would recurse.
    if (inFrame_ || !pageOpen_)
        return;
    endPage();
    beginPage();
}

// Runs the band's events around its placement and returns whether it printed. checkFit is true for
// body bands, which may turn the page, and false for the headers beginPage() prints, where turning
// it would recurse. A band that is disabled beforehand gets no events at all.
bool Paginator::printBand(Band* band, bool checkFit)
{
    if (!band || !band->enabled)
        return false;
    bool print = true;
    if (band->beforePrint)
        band->beforePrint(*band, print);
    if (print) {
        // Only a page that already has body bands is left, so a forced break on the first band
        // makes no blank page.
        if (checkFit && band->forceNewPage && bodyOnPage_) {
            endPage();
            beginPage();
        }
        const double h = std::max(0.0, band->height);
        // A band taller than the page is placed on a fresh one and runs past the limit; without
        // the bodyOnPage_ test each such band would leave an empty page before it. The height is
        // read after beforePrint, so a handler can still shrink the band or set it to 0.
        if (checkFit && bodyOnPage_ && y_ + h > limit() + kFitSlack) {
            endPage();
            beginPage();
        }
        placeBand(*band, r_.leftMargin, y_, h);
        y_ += h;
        if (checkFit)
            bodyOnPage_ = true;
    }
    // Also runs for a band its beforePrint suppressed, with print false.
    if (band->afterPrint)
        band->afterPrint(*band, print);
    return print;
}

// Records the band even if it has no height or elements, with firstItem equal to endItem. Indices
// are used because the item vector may move as it grows. Only the band's address is kept, so it
// serves to tell bands apart while they live.
void Paginator::placeBand(Band& band, double originX, double originY, double height)
{
    Page& p = page();
    PlacedBand placed;
    placed.kind = band.kind();
    placed.band = &band;
    placed.top = originY;
    placed.height = height;
    placed.firstItem = int(p.items.size());
    // A band of no height prints nothing: forms make rows and footers
    // vanish by setting their height to 0.
    if (height > 0 || band.kind() == BandKind::Page) {
        for (const auto& e : band.elements()) {
            if (e->enabled)
                placeElement(*e, originX, originY, p.items);
        }
    }
    placed.endItem = int(p.items.size());
    p.bands.push_back(placed);
}

// Emits the background, then one item per line, then the frame; that order lets the text lie over
// its fill. Lines are not clipped to the element's height, so a long text runs on below its box.
void Paginator::placeText(const TextElement& e, double ox, double oy, std::vector<PageItem>& out)
{
    const QString text = e.printText(r_);
    // Most slots of a form are empty on most pages: without a background
    // or a frame they leave nothing.
    if (text.isEmpty() && e.transparent && !e.frame.any())
        return;
    FontDesc font = resolved(e.font);
    const double lineH = lineHeightMm(font);
    const double ascent = ascentMm(font);

    // A text of one line, as nearly all are, is laid out without lists.
    QVarLengthArray<QString, 1> lines;
    // An autoSize element takes its width from the text, so it has no width to wrap at.
    const bool wraps = e.wordWrap && !e.autoSize && e.width > 0;
    if (!wraps && !text.contains(u'\n') && !text.contains(u'\r')) {
        lines.append(text);
    } else {
        for (const QString& para : splitLines(text)) {
            if (wraps) {
                for (QString& l : wrapParagraph(para, font, e.width))
                    lines.append(std::move(l));
            } else {
                lines.append(para);
            }
        }
    }
    QVarLengthArray<double, 1> widths;
    double widest = 0;
    for (const QString& l : lines) {
        widths.append(l.isEmpty() ? 0 : textWidthMm(font, l));
        widest = std::max(widest, widths.back());
    }

    double x = ox + e.left;
    double w = e.width;
    double h = e.height;
    if (e.autoSize) {
        w = widest;
        h = lineH * lines.size();
        if (e.alignment == Alignment::Right)
            x -= w;
        else if (e.alignment == Alignment::Center)
            x -= w / 2;
    } else if (h <= 0) {
        // There is at least one line, if only an empty one, so a filled or framed element without
        // text still gets a line's height.
        h = lineH * lines.size();
    }
    const double y = oy + e.top;

    if (!e.transparent) {
        PageItem bg;
        bg.kind = ItemKind::Shape;
        bg.shape = ShapeKind::Rectangle;
        bg.rect = QRectF(x, y, w, h);
        bg.pen.style = PenStyle::None;
        bg.brush = {BrushStyle::Solid, e.background};
        out.push_back(std::move(bg));
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // An empty line leaves no item, but i still counts it, so the lines below keep their
        // places.
        if (lines[i].isEmpty())
            continue;
        double lx = x;
        if (e.alignment == Alignment::Right)
            lx = x + w - widths[i];
        else if (e.alignment == Alignment::Center)
            lx = x + (w - widths[i]) / 2;
        PageItem& t = out.emplace_back();
        t.kind = ItemKind::Text;
        t.rect = QRectF(lx, y + i * lineH, widths[i], lineH);
        t.text = std::move(lines[i]);
        t.font = font;
        t.ascent = ascent;
    }
    if (e.frame.any()) {
        const auto side = [&](bool on, double x1, double y1, double x2, double y2) {
            if (!on)
                return;
            PageItem& s = out.emplace_back();
            s.kind = ItemKind::Shape;
            s.shape = y1 == y2 ? ShapeKind::HorizontalLine : ShapeKind::VerticalLine;
            s.rect = QRectF(std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1));
            s.pen = e.frame.pen;
        };
        side(e.frame.top, x, y, x + w, y);
        side(e.frame.bottom, x, y + h, x + w, y + h);
        side(e.frame.left, x, y, x, y + h);
        side(e.frame.right, x + w, y, x + w, y + h);
    }
}

void Paginator::placeElement(const Element& e, double ox, double oy, std::vector<PageItem>& out)
{
    switch (e.elementKind()) {
    case ElementKind::Text: placeText(static_cast<const TextElement&>(e), ox, oy, out); return;
    case ElementKind::Spread: {
        const auto* s = static_cast<const SpreadText*>(&e);
        const QStringList chars = characters(s->text);
        if (chars.isEmpty())
            return;
        const FontDesc font = resolved(s->font);
        const double lineH = lineHeightMm(font);
        const double ascent = ascentMm(font);
        const double w = textWidthMm(font, chars[0]);
        // The first character's width stands for all of them. Three characters 5 wide in a width
        // of 50 get gaps of (50 - 15) / 2 = 17.5 and start at 0, 22.5 and 45, so the last ends at
        // 50. In a width of 10 the gap is -2.5 and they overlap rather than leave the box.
        const int n = chars.size();
        // One character has no gaps to spread over: it sits in the middle.
        const double gap = n > 1 ? (s->width - n * w) / (n - 1) : 0;
        const double start = n > 1 ? ox + s->left : ox + s->left + (s->width - w) / 2;
        for (int i = 0; i < n; ++i) {
            PageItem& t = out.emplace_back();
            t.kind = ItemKind::Text;
            t.rect = QRectF(start + i * (w + gap), oy + s->top, textWidthMm(font, chars[i]), lineH);
            t.text = chars[i];
            t.font = font;
            t.ascent = ascent;
        }
        return;
    }
    case ElementKind::Vertical: {
        const auto* v = static_cast<const VerticalText*>(&e);
        const FontDesc font = resolved(v->font);
        const double lineH = lineHeightMm(font);
        const double ascent = ascentMm(font);
        const QStringList chars = characters(v->text);
        // pitch runs from the top of one character to the top of the next, whatever the font's
        // line height; the characters share their left edge.
        for (int i = 0; i < chars.size(); ++i) {
            PageItem& t = out.emplace_back();
            t.kind = ItemKind::Text;
            t.rect = QRectF(ox + v->left, oy + v->top + i * v->pitch, textWidthMm(font, chars[i]), lineH);
            t.text = chars[i];
            t.font = font;
            t.ascent = ascent;
        }
        return;
    }
    case ElementKind::Shape: {
        const auto* s = static_cast<const Shape*>(&e);
        PageItem& item = out.emplace_back();
        item.kind = ItemKind::Shape;
        item.shape = s->kind;
        item.rect = QRectF(ox + s->left, oy + s->top, s->width, s->height);
        item.pen = s->pen;
        item.brush = s->brush;
        return;
    }
    case ElementKind::Image: {
        const auto* img = static_cast<const Image*>(&e);
        PageItem& item = out.emplace_back();
        item.kind = ItemKind::Image;
        item.rect = QRectF(ox + img->left, oy + img->top, img->width, img->height);
        item.image = img->image;
        item.keepAspect = img->keepAspect;
        return;
    }
    }
}

// Fixes the time once for the whole pass, so all its pages print the same one. run_ is set before
// beforePrint, so handlers can already ask the report about the pass.
void Paginator::begin()
{
    now_ = r_.printDateTime.isValid() ? r_.printDateTime : QDateTime::currentDateTime();
    r_.run_ = this;
    phase_ = Phase::Rows;
    if (r_.beforePrint)
        r_.beforePrint();
    // Read after beforePrint, so a handler may still choose the source there; a change made later
    // in the pass goes unnoticed.
    ds_ = r_.dataSource;
    once_ = false;
    if (ds_) {
        ds_->first();
        more_ = !ds_->eof();
    } else if (r_.needData) {
        // Each call asks for one more row: the first here, the others at the end of step().
        more_ = r_.needData();
    } else {
        // With neither a source nor needData, the detail band prints exactly once.
        more_ = true;
        once_ = true;
    }
    // No page has been opened yet, so an empty run hands on nothing and its page count is 0.
    if (!more_ && !r_.printIfEmpty) {
        finish();
        return;
    }
    // Sized once for the pass: step() indexes it by the report's groups, so none may be added
    // before the pass ends.
    groupValues_.assign(r_.groups().size(), QVariant());
    activeGroups_ = 0;
    beginPage();
}

void Paginator::finish()
{
    phase_ = Phase::Done;
    if (r_.run_ == this)
        r_.run_ = nullptr;
}

// Prints headers, the detail and footers for one row, moving the source on before the footers, as
// only the next row tells which groups end. The call that finds no row left prints the summary,
// closes the last page and returns false.
bool Paginator::step()
{
    if (phase_ != Phase::Rows)
        return false;
    // After a throwing event the pass is over; the report is free again.
    struct OnThrow {
        Paginator& p;
        bool done = false;
        ~OnThrow()
        {
            if (!done)
                p.finish();
        }
    } guard{*this};
    if (!more_) {
        printBand(r_.summary(), true);
        endPage();
        finish();
        guard.done = true;
        return false;
    }
    const auto& groups = r_.groups();
    DataSource* ds = ds_;
    // Headers from the outermost group whose value changed; every group
    // inside it starts again too.
    std::vector<QVariant> values;
    // A group without an expression has the same null value on every row, so it ends only with an
    // outer group or with the rows.
    for (const auto& g : groups)
        values.push_back(g->expression ? g->expression() : QVariant());
    // On the first row no group is open, so every header prints. Later, if the groups open with
    // values A and 1 and the row brings A and 2, only the second starts again; with B and 1, both
    // do.
    size_t from = activeGroups_;
    for (size_t i = 0; i < from; ++i) {
        if (values[i] != groupValues_[i]) {
            from = i;
            break;
        }
    }
    for (size_t i = from; i < groups.size(); ++i) {
        groupValues_[i] = values[i];
        activeGroups_ = i;  // a page begun by this header must not repeat it
        printBand(&groups[i]->header, true);
        activeGroups_ = i + 1;
    }

    printBand(r_.detail(), true);

    if (once_)
        more_ = false;
    else if (ds) {
        ds->next();
        more_ = !ds->eof();
    } else {
        more_ = r_.needData();
    }

    // The outermost group that ends here; groups.size() means none does. When the rows are over,
    // all open groups end.
    size_t breakAt = groups.size();
    if (!more_) {
        breakAt = 0;
    } else {
        for (size_t i = 0; i < activeGroups_; ++i) {
            const QVariant v = groups[i]->expression ? groups[i]->expression() : QVariant();
            if (v != groupValues_[i]) {
                breakAt = i;
                break;
            }
        }
    }
    if (breakAt < activeGroups_) {
        // The source already stands on the next group's first row, while footers must read the
        // last row of the one that ends. After the final row no step is needed, since next() stays
        // there. needData has no way back, so its footers print after it has been asked for the
        // next row.
        const bool stepBack = ds && more_;
        if (stepBack)
            ds->prior();
        // Innermost first. The groups stay counted as open meanwhile, so a page turned by a footer
        // repeats their headers.
        for (size_t j = activeGroups_; j-- > breakAt;)
            printBand(groups[j]->footer(), true);
        if (stepBack)
            ds->next();
        // The groups that ended are no longer open, so the next step() prints their headers again.
        activeGroups_ = breakAt;
    }
    guard.done = true;
    return true;
}

int Paginator::run()
{
    begin();
    while (step()) {
    }
    return delivered_;
}

// ------------------------------------------------------------------ api

namespace {

// Looks at data as it is set before the pass; a change made by a handler during printing is not
// seen.
bool showsPageCount(const Band* band)
{
    if (!band)
        return false;
    for (const auto& e : band->elements()) {
        if (const auto* s = dynamic_cast<const SystemText*>(e.get())) {
            if (s->data == SystemData::PageCount || s->data == SystemData::PageOfCount)
                return true;
        }
    }
    return false;
}

// A text whose format function uses the count is noticed only if its data is one of the two count
// kinds; otherwise twoPass must ask for the count. The loop relies on Page being the last
// BandKind, so a kind added after it would be passed over.
bool needsPageCount(const Report& report)
{
    if (report.twoPass)
        return true;
    for (int k = 0; k <= int(BandKind::Page); ++k) {
        if (showsPageCount(report.band(BandKind(k))))
            return true;
    }
    for (const auto& g : report.groups()) {
        if (showsPageCount(&g->header) || showsPageCount(g->footer()))
            return true;
    }
    return false;
}

}  // namespace

Document emptyDocument(const Report& r)
{
    Document doc;
    doc.paper = r.paperMm();
    doc.paperSize = r.paperSize;
    doc.orientation = r.orientation;
    // A custom paper of 0 by 0 sets this, one of 100 by 150 does not.
    doc.followPrinterPaper = r.paperSize == PaperSize::Custom && (!r.customPaper.isValid() || r.customPaper.isEmpty());
    return doc;
}

// The counting pass runs all events and reads all rows, so handlers that keep totals, and
// needData, must start afresh in beforePrint. Its pages are dropped and only their number goes to
// the second pass. Returns the number of pages handed on.
int layoutPages(Report& report, const PageSink& sink)
{
    int pages = 0;
    if (needsPageCount(report))
        pages = Paginator(report, 0, {}).run();
    return Paginator(report, pages, sink).run();
}

Document layoutReport(Report& report)
{
    Document doc = emptyDocument(report);
    layoutPages(report, [&doc](Page&& page) { doc.pages.push_back(std::move(page)); });
    return doc;
}

// ------------------------------------------------------------ incremental

struct PageLayout::Impl {
    explicit Impl(Report& r) : report(r) {}
    Report& report;
    int knownCount = 0;
    std::unique_ptr<Paginator> pass;
};

// The counting pass is over before the real one begins, as both use the report's single run_.
// begin() already fires events and opens the first page here; its rows wait for the first step().
PageLayout::PageLayout(Report& report, PageSink sink) : impl_(std::make_unique<Impl>(report))
{
    if (needsPageCount(report))
        impl_->knownCount = Paginator(report, 0, {}).run();
    impl_->pass = std::make_unique<Paginator>(report, impl_->knownCount, std::move(sink));
    impl_->pass->begin();
}

// Defined here, where Impl is complete, as deleting it requires.
PageLayout::~PageLayout() = default;

// pages is a total since the start, not a number to add. A step may complete no page or several,
// so more than asked may be done.
bool PageLayout::layOutUntil(int pages)
{
    Paginator& p = *impl_->pass;
    while (p.pagesDone() < pages && p.step()) {
    }
    // Compared again because the step that hands on the last page itself returns false; a false
    // result means the report ended short of pages.
    return p.pagesDone() >= pages;
}

void PageLayout::layOutAll()
{
    while (impl_->pass->step()) {
    }
}

bool PageLayout::finished() const
{
    return impl_->pass->finished();
}

int PageLayout::pagesDone() const
{
    return impl_->pass->pagesDone();
}

// 0 means the count was not needed or the report came out empty, not that layout has yet to start.
int PageLayout::knownPageCount() const
{
    return impl_->knownCount;
}

void Report::newPage()
{
    if (run_)
        run_->newPage();
}

// 0 outside a pass, and within one until the first page begins.
int Report::pageNumber() const
{
    return run_ ? run_->pageNumber() : 0;
}

// 0 outside a pass, during the counting pass, and when no count was called for.
int Report::pageCount() const
{
    return run_ ? run_->pageCount() : 0;
}

// Steady during a pass; outside one, without a valid printDateTime, each call reads the clock.
QDateTime Report::printedAt() const
{
    return run_ ? run_->now() : (printDateTime.isValid() ? printDateTime : QDateTime::currentDateTime());
}

QString SystemText::printText(const Report& report) const
{
    const int page = report.pageNumber();
    const int count = report.pageCount();
    const QDateTime at = report.printedAt();
    if (format)
        return text + format(page, count, at);
    // The first of two passes does not know the count yet; its texts are
    // thrown away.
    const QString countText = count > 0 ? QString::number(count) : QStringLiteral("?");
    switch (data) {
    case SystemData::PageNumber: return text + QString::number(page);
    case SystemData::PageCount: return text + countText;
    case SystemData::PageOfCount: return text + QString::number(page) + u'/' + countText;
    case SystemData::Date: return text + at.toString(QStringLiteral("yyyy/MM/dd"));
    case SystemData::Time: return text + at.toString(QStringLiteral("hh:mm"));
    case SystemData::DateTime: return text + at.toString(QStringLiteral("yyyy/MM/dd hh:mm"));
    }
    return text;
}

// A wrapped text is one item per line and a spread or vertical one an item per character, so
// search for those pieces. The pointers lead into items and last only while that vector is left
// alone.
std::vector<const PageItem*> Page::findText(const QString& text) const
{
    std::vector<const PageItem*> out;
    for (const PageItem& i : items) {
        if (i.kind == ItemKind::Text && i.text == text)
            out.push_back(&i);
    }
    return out;
}

// Compares addresses, so band must be the report's own object; the results point into bands and
// lapse when it changes.
std::vector<const PlacedBand*> Page::placementsOf(const Band* band) const
{
    std::vector<const PlacedBand*> out;
    for (const PlacedBand& b : bands) {
        if (b.band == band)
            out.push_back(&b);
    }
    return out;
}

}  // namespace wd::report
