#include "platform/report/report.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace wd::report {

// ---------------------------------------------------------------- bands

namespace {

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

DataText* Band::addDataText(const QString& field, double left, double top, DataSource* source)
{
    auto e = std::make_unique<DataText>();
    e->field = field;
    e->source = source;
    return place(*this, std::move(e), left, top);
}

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

Shape* Band::addLine(double x1, double y1, double x2, double y2, const Pen& pen)
{
    ShapeKind kind;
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

void Band::removeElement(Element* element)
{
    std::erase_if(elements_, [element](const std::unique_ptr<Element>& e) { return e.get() == element; });
}

Band* Group::addFooter()
{
    if (!footer_)
        footer_ = std::make_unique<Band>(BandKind::GroupFooter);
    return footer_.get();
}

// --------------------------------------------------------------- report

Report::Report()
{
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
        size = customPaper.isValid() && !customPaper.isEmpty() ? customPaper : QSizeF(210, 297);
        break;
    case PaperSize::A4:
    case PaperSize::Default:
    default: size = {210, 297}; break;
    }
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
    const auto flush = [&] {
        QString t = current.trimmed();
        current.clear();
        if (t.isEmpty())
            return;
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

    return [this, terms]() -> QVariant {
        if (!dataSource)
            return {};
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
    if (format)
        return format(v);
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    default: return formatMask(v, mask);
    }
}

// --------------------------------------------------------------- masks

namespace {

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QStringList splitSections(const QString& mask)
{
    QStringList out{QString()};
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out.back() += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            out.back() += c;
        } else if (c == u';') {
            out.append(QString());
        } else {
            out.back() += c;
        }
    }
    return out;
}

struct Section {
    QString prefix, suffix;
    int intZeros = 0;    // least integer digits
    int decZeros = 0;    // least decimals
    int decMax = 0;      // most decimals
    bool grouping = false;
    bool hasPlaceholder = false;
};

Section parseSection(const QString& text)
{
    Section s;
    bool afterPoint = false;
    bool seenZeroInInt = false;
    QChar quote;
    QString literal;
    const auto takeLiteral = [&] {
        if (!s.hasPlaceholder)
            s.prefix += literal;
        else
            s.suffix += literal;
        literal.clear();
    };
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                literal += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            // Literals between placeholders go after the number.
            if (s.hasPlaceholder && !literal.isEmpty()) {
                s.suffix += literal;
                literal.clear();
            }
            takeLiteral();
            s.hasPlaceholder = true;
            if (afterPoint) {
                ++s.decMax;
                if (c == u'0')
                    s.decZeros = s.decMax;
            } else {
                if (c == u'0')
                    seenZeroInInt = true;
                if (seenZeroInInt)
                    ++s.intZeros;
            }
        } else if (c == u'.' && !afterPoint && s.hasPlaceholder) {
            afterPoint = true;
        } else if (c == u',' && !afterPoint && s.hasPlaceholder) {
            s.grouping = true;
        } else {
            literal += c;
        }
    }
    if (!literal.isEmpty())
        takeLiteral();
    return s;
}

// The absolute value rounded half away from zero at decimals places, from
// its 15 significant digits (as the forms' platform rounds), as integer
// digits and decimals.
void roundDigits(double value, int decimals, QString& intPart, QString& fracPart)
{
    const QString e = QString::number(std::fabs(value), 'e', 14);  // d.dddddddddddddde±XX
    const int ePos = e.indexOf(u'e');
    QString digits = e.left(ePos);
    digits.remove(u'.');
    int exponent = e.mid(ePos + 1).toInt();
    // digits[0] has weight 10^exponent. Keep exponent + 1 + decimals digits.
    int keep = exponent + 1 + decimals;
    if (keep < 0) {
        intPart.clear();
        fracPart = QString(decimals, u'0');
        return;
    }
    if (keep < digits.size()) {
        const bool up = digits[keep] >= u'5';
        digits.truncate(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == u'9') {
                digits[i] = u'0';
                --i;
            }
            if (i >= 0) {
                digits[i] = QChar(digits[i].unicode() + 1);
            } else {
                digits.prepend(u'1');
                ++exponent;
            }
        }
    }
    // Place the decimal point after exponent + 1 digits.
    const int pointAt = exponent + 1;
    if (pointAt <= 0) {
        intPart.clear();
        fracPart = QString(-pointAt, u'0') + digits;
    } else {
        while (digits.size() < pointAt)
            digits.append(u'0');
        intPart = digits.left(pointAt);
        fracPart = digits.mid(pointAt);
    }
    while (fracPart.size() < decimals)
        fracPart.append(u'0');
    fracPart.truncate(decimals);
    while (intPart.startsWith(u'0'))
        intPart.remove(0, 1);
}

QString applySection(const Section& s, double value)
{
    QString intPart, fracPart;
    roundDigits(value, s.decMax, intPart, fracPart);
    while (intPart.size() < s.intZeros)
        intPart.prepend(u'0');
    if (s.grouping) {
        for (int i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, u',');
    }
    while (fracPart.size() > s.decZeros && fracPart.endsWith(u'0'))
        fracPart.chop(1);
    QString number = intPart;
    if (!fracPart.isEmpty())
        number += u'.' + fracPart;
    return s.prefix + number + s.suffix;
}

bool roundsToZero(double value, int decimals)
{
    QString i, f;
    roundDigits(value, decimals, i, f);
    return i.isEmpty() && std::all_of(f.begin(), f.end(), [](QChar c) { return c == u'0'; });
}

}  // namespace

QString formatMask(const QVariant& value, const QString& mask)
{
    if (mask.isEmpty() || !isNumber(value))
        return value.toString();
    const double v = value.toDouble();
    const QStringList sections = splitSections(mask);
    const Section positive = parseSection(sections[0]);
    if (sections.size() >= 3 && !sections[2].isEmpty() && roundsToZero(v, positive.decMax))
        return applySection(parseSection(sections[2]), 0.0);
    if (v < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return applySection(parseSection(sections[1]), v);
    const QString text = applySection(positive, v);
    if (v < 0 && !roundsToZero(v, positive.decMax))
        return u'-' + text;
    return text;
}

}  // namespace wd::report
