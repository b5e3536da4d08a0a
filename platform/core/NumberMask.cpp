/*
 * Turns a numeric value into display text through a mask. The mask is split at its semicolons and
 * parsed into sections, which a small cache keeps for each thread. The value becomes decimal
 * digits without a sign, rounded at the decimals of the positive section, and those digits decide
 * whether it counts as zero. The chosen section then pads, groups and trims the digits and puts
 * its literal texts around them. A minus is added at the very end, when a negative value has no
 * section of its own.
 */
#include "platform/core/NumberMask.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace wd {

namespace {

// Goes by type, not by content: a string such as "12" is not a number here, and formatMask returns
// its text as it is.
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

// The result has at least one entry, so parseMask can read the first without a check. A semicolon
// inside quotes does not split, and an unclosed quote takes in the rest of the mask.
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

// What one section says about the number. "#,##0.0#円" gives intZeros 1, decZeros 1, decMax 2,
// grouping on and the suffix 円.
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
            // Must come before hasPlaceholder is set, or the text ahead of the first placeholder
            // would land in the suffix.
            takeLiteral();
            s.hasPlaceholder = true;
            if (afterPoint) {
                ++s.decMax;
                // The last 0 after the point decides, so "0.0#0" asks for three decimals.
                if (c == u'0')
                    s.decZeros = s.decMax;
            } else {
                if (c == u'0')
                    seenZeroInInt = true;
                // From the first 0 on, a # counts as well: "0##" asks for three digits, "#,##0"
                // for one.
                if (seenZeroInInt)
                    ++s.intZeros;
            }
        } else if (c == u'.' && !afterPoint && s.hasPlaceholder) {
            // A point ahead of the first placeholder, or a second point, falls through to the
            // literals.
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

// A mask's sections as parsed: the positive one, and the negative and zero
// ones where the mask gives them.
struct ParsedMask {
    QString mask;
    Section positive, negative, zero;
    bool hasNegative = false, hasZero = false;
};

ParsedMask parseMask(const QString& mask)
{
    ParsedMask m;
    m.mask = mask;
    const QStringList sections = splitSections(mask);
    m.positive = parseSection(sections[0]);
    // An empty section counts as absent: "0;;-" has a zero section but no negative one.
    if (sections.size() >= 2 && !sections[1].isEmpty()) {
        m.hasNegative = true;
        m.negative = parseSection(sections[1]);
    }
    if (sections.size() >= 3 && !sections[2].isEmpty()) {
        m.hasZero = true;
        m.zero = parseSection(sections[2]);
    }
    return m;
}

// A list formats tens of thousands of values in the same few masks: each
// mask is parsed once.
const ParsedMask& parsedMask(const QString& mask)
{
    // One cache per thread, so no lock is needed. The returned reference lasts until the next new
    // mask on the same thread, which may move or clear the entries.
    thread_local std::vector<ParsedMask> cache;
    thread_local size_t last = 0;
    if (last < cache.size() && cache[last].mask == mask)
        return cache[last];
    for (size_t i = 0; i < cache.size(); ++i) {
        if (cache[i].mask == mask) {
            last = i;
            return cache[i];
        }
    }
    // Bounds the memory: the 65th distinct mask empties the cache and starts it again.
    constexpr size_t kKept = 64;
    if (cache.size() >= kKept)
        cache.clear();
    cache.push_back(parseMask(mask));
    last = cache.size() - 1;
    return cache[last];
}

// A value's digits at a number of decimals: the integer digits without
// leading zeros (none for a value under 1) and exactly that many decimals.
struct Digits {
    std::string intPart, fracPart;
    bool isZero() const
    {
        // With no decimals fracPart is empty and all_of holds, so 0.4 rounded to no decimals is
        // zero.
        return intPart.empty() && std::all_of(fracPart.begin(), fracPart.end(), [](char c) { return c == '0'; });
    }
};

// The absolute value rounded half away from zero at decimals places, from
// its 15 significant digits (as the forms' platform rounds).
Digits roundDigits(double value, int decimals)
{
    // Fifteen digits hide the binary error: 1.005 is stored slightly low but prints as
    // 1.00500000000000, and two decimals give 1.01.
    const QString e = QString::number(std::fabs(value), 'e', 14);  // d.dddddddddddddde±XX
    const int ePos = e.indexOf(u'e');
    QString digits = e.left(ePos);
    digits.remove(u'.');
    int exponent = e.mid(ePos + 1).toInt();
    Digits out;
    // digits[0] has weight 10^exponent. Keep exponent + 1 + decimals digits.
    int keep = exponent + 1 + decimals;
    if (keep < 0) {
        out.fracPart.assign(size_t(decimals), '0');
        return out;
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
                // The carry ran past the first digit: 9.996 at two decimals goes from 999 to 1000,
                // and the higher exponent makes it 10.00.
                digits.prepend(u'1');
                ++exponent;
            }
        }
    }
    QString intPart, fracPart;
    // Place the decimal point after exponent + 1 digits.
    const int pointAt = exponent + 1;
    if (pointAt <= 0) {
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
    // Zero arrives as "0" and must end up empty for isZero to hold.
    while (intPart.startsWith(u'0'))
        intPart.remove(0, 1);
    out.intPart = intPart.toStdString();
    out.fracPart = fracPart.toStdString();
    return out;
}

// The same digits, written straight for a value that is exactly a whole
// number of its last decimals below 10^15 (amounts in yen, hours in
// quarters): its 15 significant digits are then the value itself and
// nothing rounds.
Digits digitsOf(double value, int decimals)
{
    static constexpr double kPowers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double a = std::fabs(value);
    if (decimals >= 0 && decimals < int(std::size(kPowers))) {
        const double p = kPowers[decimals];
        const double scaled = a * p;
        // The product may itself round to a whole number: 0.1 times 10 gives exactly 1, though 0.1
        // is not stored exactly. The fma returns that lost remainder, and a non-zero one sends the
        // value to roundDigits.
        if (scaled < 1e15 && scaled == std::floor(scaled) && std::fma(a, p, -scaled) == 0) {
            Digits out;
            char buf[24];
            char* end = buf + sizeof buf;
            char* at = end;
            auto rest = static_cast<unsigned long long>(scaled);
            // Written from the end of the buffer: 0.25 at two decimals leaves 25, which gives "25"
            // and an empty integer part.
            for (int n = 0; n < decimals; ++n, rest /= 10)
                *--at = char('0' + rest % 10);
            out.fracPart.assign(at, end);
            end = at;
            for (; rest != 0; rest /= 10)
                *--at = char('0' + rest % 10);
            out.intPart.assign(at, end);
            return out;
        }
    }
    return roundDigits(value, decimals);
}

QString applySection(const Section& s, const Digits& d)
{
    std::string intPart = d.intPart;
    if (int(intPart.size()) < s.intZeros)
        intPart.insert(0, size_t(s.intZeros) - intPart.size(), '0');
    std::string number;
    number.reserve(intPart.size() + intPart.size() / 3 + d.fracPart.size() + 1);
    for (size_t i = 0; i < intPart.size(); ++i) {
        if (s.grouping && i > 0 && (intPart.size() - i) % 3 == 0)
            number += ',';
        number += intPart[i];
    }
    size_t frac = d.fracPart.size();
    // Trims optional zeros: 1.50 under "0.0#" becomes 1.5, and 2.00 under "0.##" loses its point
    // too.
    while (frac > size_t(s.decZeros) && d.fracPart[frac - 1] == '0')
        --frac;
    if (frac > 0) {
        number += '.';
        number.append(d.fracPart, 0, frac);
    }
    QString out;
    out.reserve(s.prefix.size() + qsizetype(number.size()) + s.suffix.size());
    out += s.prefix;
    out += QLatin1StringView(number.data(), qsizetype(number.size()));
    out += s.suffix;
    return out;
}

}  // namespace

QString formatMask(const QVariant& value, const QString& mask)
{
    if (mask.isEmpty() || !isNumber(value))
        return value.toString();
    const double v = value.toDouble();
    const ParsedMask& m = parsedMask(mask);
    const Digits digits = digitsOf(v, m.positive.decMax);
    // Tested before the sign and on the rounded digits, so -0.4 under "0;(0);-" takes the zero
    // section.
    if (m.hasZero && digits.isZero())
        return applySection(m.zero, digitsOf(0.0, m.zero.decMax));
    // The section shows the sign itself: -5 under "0;(0)" is (5).
    if (v < 0 && m.hasNegative)
        return applySection(m.negative, m.negative.decMax == m.positive.decMax ? digits : digitsOf(v, m.negative.decMax));
    const QString text = applySection(m.positive, digits);
    // The minus goes ahead of the prefix, so -5 under "(0)" is -(5). A value that rounds to zero
    // gets none: -0.4 under "0" is 0.
    if (v < 0 && !digits.isZero())
        return u'-' + text;
    return text;
}

}  // namespace wd
