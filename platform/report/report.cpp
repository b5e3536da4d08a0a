/*
 * Builds the parts of a banded report and works out the values its data texts and group
 * expressions give. The add functions of a band create an element, fill it and pass it to the
 * band, which owns it; the pointer returned is for setting further properties. A report owns one
 * band per kind plus its groups, which hold their own header and footer. Field values are read
 * from the data source at the moment a text or expression is evaluated, so the results follow the
 * row it stands on.
 */
#include "platform/report/report.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace wd::report {

// ---------------------------------------------------------------- bands

namespace {

// Sets the position and gives the element to the band, keeping its concrete type for the caller.
// The pointer stays valid while the band grows, since the band stores pointers to elements, and
// ends with removeElement or the band itself.
template <class T>
T* place(Band& band, std::unique_ptr<T> e, double left, double top)
{
    e->left = left;
    e->top = top;
    return band.add(std::move(e));
}

}  // namespace

Label* Band::addLabel(const QString& text, double left, double top)
{
    auto e = std::make_unique<Label>();
    e->text = text;
    return place(*this, std::move(e), left, top);
}

Memo* Band::addMemo(const QStringList& lines, double left, double top, double width, double height)
{
    auto e = std::make_unique<Memo>();
    e->lines = lines;
    e->width = width;
    e->height = height;
    return place(*this, std::move(e), left, top);
}

// A null source is kept as null and resolved at printing, so the report's data source may be set
// later.
DataText* Band::addDataText(const QString& field, double left, double top, DataSource* source)
{
    auto e = std::make_unique<DataText>();
    e->field = field;
    e->source = source;
    return place(*this, std::move(e), left, top);
}

// The callback runs each time the text is printed, so whatever it captures must live as long as
// the element.
ExpressionText* Band::addExpression(std::function<QString()> expression, double left, double top)
{
    auto e = std::make_unique<ExpressionText>();
    e->expression = std::move(expression);
    return place(*this, std::move(e), left, top);
}

SystemText* Band::addSystemText(SystemData data, double left, double top, const QString& text)
{
    auto e = std::make_unique<SystemText>();
    e->data = data;
    e->text = text;
    return place(*this, std::move(e), left, top);
}

SpreadText* Band::addSpreadText(const QString& text, double left, double top, double width)
{
    auto e = std::make_unique<SpreadText>();
    e->text = text;
    e->width = width;
    return place(*this, std::move(e), left, top);
}

VerticalText* Band::addVerticalText(const QString& text, double left, double top, double pitch)
{
    auto e = std::make_unique<VerticalText>();
    e->text = text;
    e->pitch = pitch;
    return place(*this, std::move(e), left, top);
}

Shape* Band::addShape(ShapeKind kind, double left, double top, double width, double height)
{
    auto e = std::make_unique<Shape>();
    e->kind = kind;
    e->width = width;
    e->height = height;
    return place(*this, std::move(e), left, top);
}

// The box is the same whichever end comes first; the kind keeps the slope. With y growing
// downwards, equal signs of both differences mean a line falling to the right. From (10, 5) to (0,
// 20) the product is -10 * 15, so DiagonalUp in a box at (0, 5) of 10 x 15.
Shape* Band::addLine(double x1, double y1, double x2, double y2, const Pen& pen)
{
    ShapeKind kind;
    // Tested first, so two equal points count as a horizontal line of no length.
    if (y1 == y2)
        kind = ShapeKind::HorizontalLine;
    else if (x1 == x2)
        kind = ShapeKind::VerticalLine;
    else
        kind = (x2 - x1) * (y2 - y1) > 0 ? ShapeKind::DiagonalDown : ShapeKind::DiagonalUp;
    Shape* s = addShape(kind, std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1));
    s->pen = pen;
    return s;
}

Shape* Band::addRect(double left, double top, double width, double height, const Pen& pen, const Brush& brush)
{
    Shape* s = addShape(ShapeKind::Rectangle, left, top, width, height);
    s->pen = pen;
    s->brush = brush;
    return s;
}

Image* Band::addImage(const QImage& image, double left, double top, double width, double height)
{
    auto e = std::make_unique<Image>();
    e->image = image;
    e->width = width;
    e->height = height;
    return place(*this, std::move(e), left, top);
}

// Destroys the element, so pointers to it end here. An element that is not in this band is left
// alone.
void Band::removeElement(Element* element)
{
    std::erase_if(elements_, [element](const std::unique_ptr<Element>& e) { return e.get() == element; });
}

// Further calls return the same footer, with its elements.
Band* Group::addFooter()
{
    if (!footer_)
        footer_ = std::make_unique<Band>(BandKind::GroupFooter);
    return footer_.get();
}

// --------------------------------------------------------------- report

Report::Report()
{
    // Made here and refused by removeBand, so page() is not null at any time.
    createBand(BandKind::Page);
}

Report::~Report() = default;

QSizeF Report::paperMm() const
{
    QSizeF size;
    switch (paperSize) {
    case PaperSize::Letter: size = {215.9, 279.4}; break;
    case PaperSize::A3: size = {297, 420}; break;
    case PaperSize::A5: size = {148, 210}; break;
    case PaperSize::B4: size = {257, 364}; break;
    case PaperSize::B5: size = {182, 257}; break;
    case PaperSize::Postcard: size = {100, 148}; break;
    case PaperSize::Custom:
        // An unset QSizeF is invalid and one with a zero side is empty; both fall back to A4.
        size = customPaper.isValid() && !customPaper.isEmpty() ? customPaper : QSizeF(210, 297);
        break;
    case PaperSize::A4:
    case PaperSize::Default:
    default: size = {210, 297}; break;
    }
    // The sizes above are upright, so A5 in landscape becomes 210 x 148. A custom size is swapped
    // in the same way.
    return orientation == Orientation::Landscape ? size.transposed() : size;
}

double Report::printableWidth() const
{
    return paperMm().width() - leftMargin - rightMargin;
}

double Report::printableHeight() const
{
    return paperMm().height() - topMargin - bottomMargin;
}

Band* Report::createBand(BandKind kind)
{
    auto& slot = bands_[int(kind)];
    // Headers and footers belong to their Group, so these two kinds keep an empty slot and give
    // null. An existing band is returned as it is.
    if (!slot && kind != BandKind::GroupHeader && kind != BandKind::GroupFooter)
        slot = std::make_unique<Band>(kind);
    return slot.get();
}

Band* Report::band(BandKind kind) const
{
    return bands_[int(kind)].get();
}

void Report::removeBand(BandKind kind)
{
    if (kind != BandKind::Page)
        bands_[int(kind)].reset();
}

Group* Report::addGroup(Expression expression)
{
    groups_.push_back(std::make_unique<Group>(std::move(expression)));
    return groups_.back().get();
}

// Splits the text once and returns a function that looks the fields up at each call. CODE + '-' +
// STR(NO) becomes a field, a literal and a field; with the values 12 and 7 it gives 12-7.
Expression Report::fieldExpression(const QString& text)
{
    struct Term {
        bool literal;
        QString value;
    };
    std::vector<Term> terms;
    // Split on '+' outside quotes.
    QString current;
    QChar quote;
    // Turns the collected characters into a term. Blanks around it are dropped but those inside
    // quotes stay, and an empty term, as after a trailing plus, adds nothing.
    const auto flush = [&] {
        QString t = current.trimmed();
        current.clear();
        if (t.isEmpty())
            return;
        // The length test keeps a lone quote character from counting as both the opening and the
        // closing one.
        if (t.size() >= 2 && (t.front() == u'\'' || t.front() == u'"') && t.back() == t.front()) {
            terms.push_back({true, t.mid(1, t.size() - 2)});
            return;
        }
        static const QRegularExpression fn(QStringLiteral("^STR\\s*\\((.*)\\)$"),
                                           QRegularExpression::CaseInsensitiveOption);
        const auto m = fn.match(t);
        if (m.hasMatch())
            t = m.captured(1).trimmed();
        terms.push_back({false, t});
    };
    for (QChar c : text) {
        // Inside quotes only the same quote character ends the text, so a plus or the other kind
        // of quote is taken literally.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            current += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            current += c;
        } else if (c == u'+') {
            flush();
        } else {
            current += c;
        }
    }
    flush();

    // Captures the report itself, so the function must not outlive it, but the data source may be
    // set or changed afterwards.
    return [this, terms]() -> QVariant {
        if (!dataSource)
            return {};
        // A single field keeps its own type, so numbers and dates are compared as such and not as
        // text.
        if (terms.size() == 1 && !terms[0].literal)
            return dataSource->fieldValue(terms[0].value);
        QString joined;
        for (const Term& t : terms)
            joined += t.literal ? t.value : dataSource->fieldValue(t.value).toString();
        return joined;
    };
}

// ------------------------------------------------------------ texts

QString DataText::printText(const Report& report) const
{
    DataSource* s = source ? source : report.dataSource;
    if (!s)
        return {};
    const QVariant v = s->fieldValue(field);
    // Comes before the null test, so a format callback also receives null values and can print
    // something for them.
    if (format)
        return format(v);
    if (v.isNull())
        return {};
    // Dates and times have fixed patterns and ignore the mask; it is passed on for the other
    // types.
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    default: return formatMask(v, mask);
    }
}

}  // namespace wd::report
