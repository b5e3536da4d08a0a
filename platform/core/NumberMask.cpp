#include "platform/core/NumberMask.h"

#include <algorithm>
#include <cmath>

namespace wd {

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

}  // namespace wd
