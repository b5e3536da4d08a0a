// A banded report built in code: the page, its bands and the printable
// elements placed on them at millimetre positions. Layout (layout.h) turns
// a report into pages; painting (render.h) draws the pages on a PDF, a
// printer or the preview.
#pragma once

#include "platform/core/NumberMask.h"
#include "platform/report/datasource.h"
#include "platform/report/fonts.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace wd::report {

// Values as the forms pass them (the platform's numbering of paper sizes).
enum class PaperSize : int {
    Default = 0,
    Letter = 1,
    A3 = 8,
    A4 = 9,
    A5 = 11,
    B4 = 12,  // JIS B4, 257 x 364
    B5 = 13,  // JIS B5, 182 x 257
    Custom = 27,
    Postcard = 43,  // 100 x 148
};

enum class Orientation : int { Portrait = 0, Landscape = 1 };
enum class Alignment : int { Left = 0, Right = 1, Center = 2 };
enum class PenStyle : int { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, None = 5 };
enum class BrushStyle : int { Solid = 0, Clear = 1 };

enum class BandKind {
    Title,
    PageHeader,
    ColumnHeader,
    Detail,
    GroupHeader,
    GroupFooter,
    Summary,
    PageFooter,
    Page,  // elements on the page itself, in page coordinates, on every page
};

class Band;
class Report;

struct Pen {
    double width = 0;  // millimetres; 0 is the thinnest line the device draws
    PenStyle style = PenStyle::Solid;
    QColor color = Qt::black;
};

struct Brush {
    BrushStyle style = BrushStyle::Clear;
    QColor color = Qt::white;
};

struct Frame {
    bool left = false, top = false, right = false, bottom = false;
    Pen pen;
    bool any() const { return left || top || right || bottom; }
};

// What an element is, so that layout places it without asking its type.
enum class ElementKind { Text, Spread, Vertical, Shape, Image };

// Geometry common to every element: millimetres from the top-left corner of
// its band (of the paper for elements on the page itself).
class Element {
public:
    virtual ~Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    double left = 0, top = 0, width = 0, height = 0;
    bool enabled = true;
    int tag = 0;

    Band* band() const { return band_; }
    ElementKind elementKind() const { return kind_; }

protected:
    explicit Element(ElementKind kind) : kind_(kind) {}

private:
    friend class Band;
    Band* band_ = nullptr;
    ElementKind kind_;
};

// Text in one font. With autoSize the box follows the text and Left is the
// anchor: the left edge when left-aligned, the right edge when
// right-aligned, the centre when centred; it stays the anchor whenever the
// text changes. Without autoSize the text is aligned within Left..Left+Width
// and wraps there when wordWrap is set.
class TextElement : public Element {
public:
    TextElement() : Element(ElementKind::Text) {}
    FontDesc font;
    Alignment alignment = Alignment::Left;
    bool autoSize = true;
    bool wordWrap = false;
    bool transparent = true;
    QColor background = Qt::white;
    Frame frame;

    // The text as it prints now.
    virtual QString printText(const Report& report) const = 0;
};

class Label : public TextElement {
public:
    QString text;
    QString printText(const Report&) const override { return text; }
};

// A box of lines, one below the other, never auto-sized.
class Memo : public TextElement {
public:
    Memo() { autoSize = false; }
    QStringList lines;
    QString printText(const Report&) const override { return lines.join(QLatin1Char('\n')); }
};

// A field of a data source, formatted by the callback when one is set, else
// by the display mask (numbers only; see formatMask).
class DataText : public TextElement {
public:
    DataSource* source = nullptr;  // not owned; null: the report's data source
    QString field;
    QString mask;
    std::function<QString(const QVariant&)> format;
    QString printText(const Report& report) const override;
};

class ExpressionText : public TextElement {
public:
    std::function<QString()> expression;
    QString printText(const Report&) const override { return expression ? expression() : QString(); }
};

enum class SystemData {
    PageNumber,       // "3"
    PageCount,        // "12"
    PageOfCount,      // "3/12"
    Date,             // "2016/04/01"
    Time,             // "09:30"
    DateTime,         // "2016/04/01 09:30"
};

// Page numbers, page count and the print date; text is put before the value.
class SystemText : public TextElement {
public:
    SystemData data = SystemData::PageNumber;
    QString text;
    std::function<QString(int page, int pageCount, const QDateTime& printed)> format;
    QString printText(const Report& report) const override;
};

// Each character placed so that the text fills Left..Left+Width: the
// characters are taken as wide as the first, and the gaps between them are
// equal (negative, overlapping evenly, when the text is wider than Width).
class SpreadText : public Element {
public:
    SpreadText() : Element(ElementKind::Spread) {}
    QString text;
    FontDesc font;
};

// One character below the other, every pitch millimetres from Top.
class VerticalText : public Element {
public:
    VerticalText() : Element(ElementKind::Vertical) {}
    QString text;
    FontDesc font;
    double pitch = 0;
};

enum class ShapeKind {
    HorizontalLine,  // across the box at its vertical centre
    VerticalLine,    // down the box at its horizontal centre
    DiagonalDown,    // top-left to bottom-right
    DiagonalUp,      // bottom-left to top-right
    Rectangle,
    Circle,          // the ellipse filling the box
};

class Shape : public Element {
public:
    Shape() : Element(ElementKind::Shape) {}
    ShapeKind kind = ShapeKind::Rectangle;
    Pen pen;
    Brush brush;
};

class Image : public Element {
public:
    Image() : Element(ElementKind::Image) {}
    QImage image;
    bool keepAspect = true;  // else stretched to the box
};

// A horizontal strip of the report. height is read when the band prints,
// after its before-print event, so the event may change it; a band of height
// 0 takes no room and prints none of its elements.
class Band {
public:
    explicit Band(BandKind kind) : kind_(kind) {}
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind kind() const { return kind_; }

    double height = 0;
    bool enabled = true;
    int tag = 0;
    // Start a new page before this band (groups: at each change of group).
    bool forceNewPage = false;

    // Before the band prints: clearing print skips it for this time, leaving
    // no gap. The event may change texts, positions and the height.
    std::function<void(Band&, bool& print)> beforePrint;
    // After the band printed, or was skipped (printed false).
    std::function<void(Band&, bool printed)> afterPrint;

    Label* addLabel(const QString& text, double left, double top);
    Memo* addMemo(const QStringList& lines, double left, double top, double width, double height);
    DataText* addDataText(const QString& field, double left, double top, DataSource* source = nullptr);
    ExpressionText* addExpression(std::function<QString()> expression, double left, double top);
    SystemText* addSystemText(SystemData data, double left, double top, const QString& text = {});
    SpreadText* addSpreadText(const QString& text, double left, double top, double width);
    VerticalText* addVerticalText(const QString& text, double left, double top, double pitch);
    Shape* addShape(ShapeKind kind, double left, double top, double width, double height);
    // A line between two points of the band; horizontal, vertical or
    // diagonal by the points.
    Shape* addLine(double x1, double y1, double x2, double y2, const Pen& pen = {});
    Shape* addRect(double left, double top, double width, double height, const Pen& pen = {},
                   const Brush& brush = {});
    Image* addImage(const QImage& image, double left, double top, double width, double height);

    // Takes ownership; returns the element.
    template <class T>
    T* add(std::unique_ptr<T> element)
    {
        T* raw = element.get();
        raw->band_ = this;
        elements_.push_back(std::move(element));
        return raw;
    }
    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
    void removeElement(Element* element);

private:
    BandKind kind_;
    std::vector<std::unique_ptr<Element>> elements_;
};

using Expression = std::function<QVariant()>;

// Rows whose expression has the same value form a group: its header prints
// before the group's first row, its footer after the group's last row while
// the data source still stands on that row. Groups nest in the order they
// were added (the first is the outermost).
class Group {
public:
    Group(Expression expression) : expression(std::move(expression)), header(BandKind::GroupHeader) {}
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    Expression expression;
    Band header;
    // Created on demand.
    Band* footer() const { return footer_.get(); }
    Band* addFooter();
    // Print the header again at the top of a page the group runs on to.
    bool reprintOnNewPage = false;

private:
    std::unique_ptr<Band> footer_;
};

// Printer choices of a report; copies and the page range apply to printing
// (the page range as 1-based first and last page, 0 for open ends).
struct PrinterSettings {
    QString printerName;  // empty: the system's default printer
    int copies = 1;
    bool collate = true;
    int firstPage = 0;
    int lastPage = 0;
    int paperSource = -1;  // a QPrinter::PaperSource; -1 automatic
    QString outputFile;   // print to this PDF file instead of a printer
    // The PDF pseudo-printer: the file is chosen at the moment of printing
    // (outputFile empty until then).
    bool askPdfFile = false;
    QString documentName;
    // On a printer, keep the paper size and source its driver is set to
    // (continuous forms set up in the printer itself); the layout keeps
    // the report's paper.
    bool keepPrinterPaper = false;
};

class Report {
public:
    Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    ~Report();

    // Page.
    PaperSize paperSize = PaperSize::A4;
    Orientation orientation = Orientation::Portrait;
    QSizeF customPaper;  // millimetres, portrait; for PaperSize::Custom
    double topMargin = 0, bottomMargin = 0, leftMargin = 0, rightMargin = 0;
    FontDesc font{QStringLiteral("ＭＳ 明朝"), 10};

    // Paper in millimetres as it lies (landscape swaps the sides).
    QSizeF paperMm() const;
    // Width and height inside the margins.
    double printableWidth() const;
    double printableHeight() const;

    // Bands. createBand makes the band of that kind if it does not exist
    // (the page band always exists); band() is null for a band not made.
    Band* createBand(BandKind kind);
    Band* band(BandKind kind) const;
    void removeBand(BandKind kind);
    Band* title() const { return band(BandKind::Title); }
    Band* pageHeader() const { return band(BandKind::PageHeader); }
    Band* columnHeader() const { return band(BandKind::ColumnHeader); }
    Band* detail() const { return band(BandKind::Detail); }
    Band* summary() const { return band(BandKind::Summary); }
    Band* pageFooter() const { return band(BandKind::PageFooter); }
    Band* page() const { return band(BandKind::Page); }

    Group* addGroup(Expression expression);
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }
    // An expression over the report's data source: a field name, or fields
    // and quoted texts joined by "+" (STR(...) around a field is accepted),
    // which compare as the joined text.
    Expression fieldExpression(const QString& text);

    // Rows. Without a data source the report asks needData before each
    // detail band; without either, the detail band prints once.
    DataSource* dataSource = nullptr;  // not owned
    std::function<bool()> needData;
    // Print title, headers and summary even when there are no rows.
    bool printIfEmpty = true;

    // Events of a pass over the data: before it starts (every pass: a
    // report laid out twice, or printed again, starts from here each time)
    // and at the start of every page, before the page header prints.
    std::function<void()> beforePrint;
    std::function<void()> startPage;

    // Lay out twice so that page counts can print. Set automatically when a
    // system text shows the page count.
    bool twoPass = false;
    // The date and time system texts show; the start of the layout when
    // not set.
    QDateTime printDateTime;

    PrinterSettings printer;

    // While the report is laid out: ends the current page; the next band
    // goes on a new one. Has no effect otherwise.
    void newPage();
    // While laid out: the page being filled (from 1) and the page count
    // (0 during the first of two passes).
    int pageNumber() const;
    int pageCount() const;
    // The date and time the system texts show.
    QDateTime printedAt() const;
    bool isLayingOut() const { return run_ != nullptr; }

private:
    friend class Paginator;
    std::unique_ptr<Band> bands_[9];
    std::vector<std::unique_ptr<Group>> groups_;
    class Paginator* run_ = nullptr;
};

// Display masks of numbers (platform/core/NumberMask.h), as the reports
// have always named them.
using wd::formatMask;

}  // namespace wd::report
