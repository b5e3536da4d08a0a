/*
 * Turns typed or delimited text into values and back, fits and maps Japanese text by its CP932
 * width, rounds amounts at a digit position and shows message boxes. Error reports are built as
 * comma-joined text and pass through funcMsgDlg, where funcSplit makes the lines and noticelib or
 * the presenter shows the box. Text for doubles and for money shares readDecimal, which reduces it
 * to sign, digits and exponent before from_chars or toCurrency takes over. The digit-position
 * rounding functions scale the value, choose a whole step and scale back. The one lasting state
 * kept here is the notice library, opened by the first box that needs it.
 */
#include "foundation/core/uGfunc.h"

#include "foundation/core/Presenter.h"
#include "outside/noticelib/noticelib.h"
#include "platform/core/cp932.h"
#include "platform/core/SysRecords.h"
#include "platform/core/dynlib.h"


#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>

namespace wd {

// ---------------------------------------------------------------------------
// Money

Currency Currency::fromDouble(double value)
{
    // The raw count that currencyFromDouble returns is taken over unscaled, so the two scales have
    // to agree; changing only one of them stops the build here.
    static_assert(kScale == kCurrencyScale);
    return fromRaw(currencyFromDouble(value));
}

// ---------------------------------------------------------------------------
// Messages

namespace {

// Loaded once for the life of the process; every copy of the foundation
// (the program's and each library's) reaches the same noticelib.so.
struct NoticeLibrary {
    // Must stay declared before show: members initialise in declaration order, and show is looked
    // up through lib.
    DynLib lib{QStringLiteral("noticelib")};
    funcDllMsgDlg_fn show = lib.function<funcDllMsgDlg_fn>("funcDllMsgDlg");
};

const NoticeLibrary& noticeLibrary()
{
    // A function-local static is built on the first call, and the language makes that safe when
    // several threads arrive together.
    static const NoticeLibrary library;
    return library;
}

// The last resort when noticelib.so is missing: the presenter's box, or a
// line on stderr (a confirmation is then refused, since nobody could have
// agreed to it).
bool showDirectly(const QString& text, int kind)
{
    if (presenter().messageBox)
        return presenter().messageBox(text, kind);
    // Indexed directly by kind, so the order follows MsgKind and kind must be 0 to 3. funcMsgDlg
    // turns other kinds away before it gets here.
    static const char* const captions[] = {"警告", "エラー", "情報", "確認"};
    std::fprintf(stderr, "[%s] %s\n", captions[kind], text.toUtf8().constData());
    return kind != MsgKind::Confirmation;
}

}  // namespace

bool funcSplit(const QString& line, QChar separator, QStringList& fields, int& lastIndex, int max, bool* overflow)
{
    const QChar quote = QLatin1Char('"');
    if (overflow)
        *overflow = false;
    // The outputs are reset before the first return, so after a false result the caller finds no
    // fields of an earlier line.
    lastIndex = 0;
    fields.clear();
    if (max < 0)
        return false;
    fields.resize(max + 1);

    // A view walked forward: each field taken costs its own length, not the
    // rest of the line's.
    QStringView rest = line;
    // The cut comes before any look at quotes, so "//" inside a quoted field counts too: "a//b",c
    // shrinks to an unclosed "a and gives the single field a.
    const qsizetype comment = rest.indexOf(QLatin1String("//"));
    if (comment >= 0)
        rest.truncate(comment);
    if (rest.isEmpty())
        return false;

    int index = 0;
    // Stores one field; false once the list is full.
    auto put = [&](QStringView field) {
        // A full list is still a successful split: the callers of put return true, and lastIndex
        // keeps pointing at the last field stored.
        if (index > max) {
            if (overflow)
                *overflow = true;
            return false;
        }
        fields[index] = field.toString();
        lastIndex = index++;
        return true;
    };

    for (qsizetype sep = rest.indexOf(separator); sep >= 0; sep = rest.indexOf(separator)) {
        // Each pass takes one field from the front of rest and steps over its separator. A
        // separator at the very end leaves rest empty, and the put after the loop then stores one
        // more empty field: "a," gives a and an empty field, lastIndex 1.
        if (!rest.startsWith(quote)) {
            if (!put(rest.left(sep)))
                return true;
            rest = rest.sliced(sep + 1);
        } else if (sep >= 2 && rest.at(sep - 1) == quote) {
            // With sep at least 2 the quote before the separator cannot be the opening one. For
            // "ab", the separator is at 4, and the two characters from position 1 are the field.
            if (!put(rest.mid(1, sep - 2)))
                return true;
            rest = rest.sliced(sep + 1);
        } else {
            // A quoted field holding the separator: it closes at a quote
            // that ends the line or stands before a separator.
            qsizetype close = -1;
            // The search can begin after the separator because the character before it was just
            // found not to close the field. In "a,b",c the first separator is at 2 and the closing
            // quote at 4, so the field is the three characters a,b and rest becomes c.
            for (qsizetype i = sep + 1; i < rest.size() && close < 0; ++i)
                if (rest.at(i) == quote && (i + 1 == rest.size() || rest.at(i + 1) == separator))
                    close = i;
            if (close < 0) {
                put(rest.mid(1));
                return true;
            }
            if (!put(rest.mid(1, close - 1)))
                return true;
            // Returning here avoids the final put, which would add an empty field after a quoted
            // one that ends the line.
            if (close + 1 == rest.size())
                return true;
            rest = rest.sliced(close + 2);
        }
    }
    // The last field has no separator behind it. The length test keeps a lone quote from serving
    // as both opening and closing quote; it gives an empty field.
    if (rest.startsWith(quote))
        put(rest.size() >= 2 && rest.endsWith(quote) ? rest.mid(1, rest.size() - 2) : rest.mid(1));
    else
        put(rest);
    return true;
}

bool funcMsgDlg(const QString& text, int kind)
{
    QStringList fields;
    int last = 0;
    // funcSplit makes max + 1 entries, hence the minus one. Text that is empty or starts with "//"
    // gives false here, before kind is looked at.
    if (!funcSplit(text, QLatin1Char(','), fields, last, kMsgMaxLines - 1))
        return false;
    if (kind < MsgKind::Warning || kind > MsgKind::Confirmation)
        return true;
    // fields has kMsgMaxLines entries however short the text is; joining only up to last keeps the
    // unused ones from becoming blank lines. "a,b" has last = 1 and gives two lines.
    const QString box = fields.mid(0, last + 1).join(QLatin1Char('\n'));
    const NoticeLibrary& notice = noticeLibrary();
    // show is null when the library or the function in it was not found. The UTF-8 buffer is a
    // temporary that lives until the call returns, so it is valid only during the call.
    if (notice.show)
        return notice.show(box.toUtf8().constData(), kind) != 0;
    return showDirectly(box, kind);
}

void procErrorMsg(const QString& text)
{
    funcMsgDlg(text, MsgKind::Error);
}

void procDBEngineError(const db::DbError& e, const QString& caption, const QString& routineName)
{
    constexpr int kMaxEntries = 30;
    // The comma after the bracket ends the box's first line, and those added in the loop start one
    // line per entry. The whole text is split again by funcMsgDlg, so commas within a message also
    // break lines and "//" cuts off the rest.
    QString text = caption + QLatin1Char('(') + routineName + QStringLiteral("),");
    const auto& entries = e.entries();
    for (int i = 0; i < entries.size() && i < kMaxEntries; ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += QString::number(entries[i].code) + QStringLiteral(" :") + entries[i].message;
    }
    procErrorMsg(text);
}

void procDatabaseError(const QString& message, const QString& caption, const QString& routineName)
{
    // message follows the separating comma unquoted, so its own commas start further lines as
    // well.
    procErrorMsg(caption + QLatin1Char('(') + routineName + QStringLiteral("),") + message);
}

void procMsgPanelText(int index, const QString& text)
{
    if (index != 0 && index != 1)
        index = 0;
    if (presenter().panelText)
        presenter().panelText(index, text);
}

// ---------------------------------------------------------------------------
// Conversions

QString funcHalfWidthDigits(const QString& text)
{
    QString t = text;
    for (QChar& c : t)
        if (c.unicode() >= 0xff10 && c.unicode() <= 0xff19)
            c = QChar(c.unicode() - 0xff10 + u'0');
    return t;
}

namespace {

// Accepts ASCII digits only, unlike QChar::isDigit, which takes digits of other scripts. Callers
// narrow full-width digits first.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString halfWidthDigits(const QString& text)
{
    return funcHalfWidthDigits(text);
}

// A number as typed: value = (negative ? -1 : 1) * digits * 10^exponent,
// digits without leading zeros (empty for zero).
struct Decimal {
    // "-12.50" is held as negative, digits "1250", exponent -2; "0.05" as digits "5", exponent -2.
    bool negative = false;
    QString digits;
    long exponent = 0;
};

// Scans blanks, sign, digits, fraction, exponent and blanks in that order, and succeeds only if
// this uses up the whole text. Pass a fresh Decimal: negative is set only when a sign is met, and
// on failure d may be partly written.
bool readDecimal(const QString& typed, Decimal& d)
{
    const QString text = halfWidthDigits(typed);
    const int n = int(text.size());
    int i = 0;
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        d.negative = text[i++] == QLatin1Char('-');
    QString digits;
    long fraction = 0;
    bool any = false;
    for (; i < n && isDigit(text[i]); ++i, any = true)
        digits += text[i];
    // Digits on one side of the point are enough, so "5." and ".5" are read, while "." alone fails
    // the test of any below.
    if (i < n && text[i] == QLatin1Char('.'))
        for (++i; i < n && isDigit(text[i]); ++i, any = true, ++fraction)
            digits += text[i];
    if (!any)
        return false;
    long exponent = 0;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        bool negativeExponent = false;
        if (++i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            negativeExponent = text[i++] == QLatin1Char('-');
        const int start = i;
        for (; i < n && isDigit(text[i]); ++i)
            if (exponent < 100000)  // far beyond any double; keeps the count bounded
                exponent = exponent * 10 + text[i].digitValue();
        // An exponent letter must be followed by a digit: "1e" and "1e+" are refused as a whole,
        // not read as 1.
        if (i == start)
            return false;
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    if (i != n)
        return false;
    int lead = 0;
    while (lead < digits.size() && digits[lead] == QLatin1Char('0'))
        ++lead;
    d.digits = digits.mid(lead);
    // The point was dropped from digits, so each decimal place lowers the exponent by one:
    // "1.25e3" is 125 with exponent 3 - 2 = 1.
    d.exponent = exponent - fraction;
    return true;
}

// Digits as a non-negative integer; false when above limit.
bool digitsValue(QStringView digits, __int128 limit, __int128& out)
{
    // Checking after each digit keeps out below ten times the limit plus ten, far inside 128 bits
    // for the limit passed here, however long the text is.
    out = 0;
    for (const QChar c : digits) {
        out = out * 10 + c.digitValue();
        if (out > limit)
            return false;
    }
    return true;
}

// Works on the digits themselves, without a detour through double, so decimals stay exact. out is
// 0 whenever the result is false.
bool toCurrency(const Decimal& d, Currency& out)
{
    constexpr __int128 kMax = std::numeric_limits<std::int64_t>::max();
    out = Currency();
    if (d.digits.isEmpty())
        return true;
    // The power of ten that turns the digits into raw units. "12.5" is 125 with exponent -1, so
    // shift is 3 and raw becomes 125000.
    const long shift = d.exponent + 4;  // in ten-thousandths
    const long size = long(d.digits.size());
    __int128 v = 0;
    if (shift >= 0) {
        // The digits have no leading zeros, so size + shift is the length of the result, and the
        // largest 64-bit value has 19 digits. The test also bounds the loop below when the
        // exponent is huge.
        if (size + shift > 19 || !digitsValue(d.digits, kMax, v))
            return false;
        for (long i = 0; i < shift; ++i)
            if ((v *= 10) > kMax)
                return false;
    } else {
        // How many leading digits survive as raw units. At 0 the value can still round up to one
        // unit: 0.00006 gives raw 1. Below 0 it is under a tenth of a unit, and v stays 0.
        const long keep = size + shift;
        if (keep > 19)
            return false;
        if (keep >= 0) {
            if (!digitsValue(QStringView(d.digits).left(keep), kMax, v))
                return false;
            // The dropped digits round to nearest, a half to even.
            const QStringView dropped = QStringView(d.digits).mid(keep);
            // For 1.23455 the kept digits are 12345 and the dropped one is 5 with nothing beyond;
            // 12345 is odd, so it goes up to 12346. 1.23445 stays at 12344.
            const int first = dropped[0].digitValue();
            bool up = first > 5;
            if (first == 5) {
                bool beyond = false;
                for (const QChar c : dropped.mid(1))
                    beyond = beyond || c != QLatin1Char('0');
                up = beyond || (v % 2 == 1);
            }
            // Rounding up can itself step past the largest amount, so the limit is tested again.
            if (up && ++v > kMax)
                return false;
        }
    }
    out = Currency::fromRaw(std::int64_t(d.negative ? -v : v));
    return true;
}

}  // namespace

// Any character other than a leading sign and digits gives 0, so "12.5" is 0 and not 12. A caller
// cannot tell such a text from a real zero.
int funcStrToInt(const QString& text)
{
    const QString t = halfWidthDigits(funcTrim(text));
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        negative = t[i++] == QLatin1Char('-');
    if (i == t.size())
        return 0;
    // The negative side reaches one further, so -2147483648 converts while 2147483648 gives 0.
    const __int128 limit = negative ? __int128(1) << 31 : (__int128(1) << 31) - 1;
    __int128 v = 0;
    for (; i < t.size(); ++i) {
        if (!isDigit(t[i]))
            return 0;
        v = v * 10 + t[i].digitValue();
        if (v > limit)
            return 0;
    }
    return int(negative ? -v : v);
}

double funcStrToFloat(const QString& text)
{
    Decimal d;
    if (!readDecimal(text, d) || d.digits.isEmpty())
        return 0;
    // Rebuilds the number in one plain form, "12.5" as 125e-1, for from_chars, which ignores the
    // locale. A value outside the range of double, such as 1e400, reports an error and gives 0.
    const QByteArray s = d.digits.toLatin1() + 'e' + QByteArray::number(qlonglong(d.exponent));
    double v = 0;
    const auto r = std::from_chars(s.constData(), s.constData() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.constData() + s.size())
        return 0;
    return d.negative ? -v : v;
}

Currency funcStrToCurrInt(const QString& text)
{
    Decimal d;
    Currency c;
    if (!readDecimal(text, d) || !toCurrency(d, c))
        return {};
    return c;
}

Currency funcCommaStrToInt(const QString& text)
{
    // Commas go wherever they stand, with no check of the grouping: "1,2,3" reads as 123.
    return funcStrToCurrInt(funcCommaDelete(text));
}

TDateTime funcStrToDate(const QString& text)
{
    TDateTime date = 0;
    return parseDate(halfWidthDigits(text), date) ? date : 0;
}

bool funcIntToBool(int value)
{
    return value == 1;
}

QString funcBoolToStr(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString funcKingakuToStr(Currency amount)
{
    const std::int64_t raw = amount.raw();
    // The negation is done unsigned, because the lowest 64-bit value has no positive counterpart
    // in the signed type.
    const std::uint64_t magnitude = raw < 0 ? 0 - std::uint64_t(raw) : std::uint64_t(raw);
    // Half a yen is added to the magnitude, so both signs round alike: raw 15000 gives 2 and raw
    // -15000 gives △2.
    const std::uint64_t yen = (magnitude + Currency::kScale / 2) / Currency::kScale;
    const QString digits = QString::number(yen);
    QString grouped;
    for (int i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: in 1234567
        // before i = 1 and i = 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += digits[i];
    }
    return raw < 0 ? QStringLiteral("△") + grouped : grouped;
}

QString funcKingakuToStr(double amount)
{
    return funcKingakuToStr(Currency::fromDouble(amount));
}

// ---------------------------------------------------------------------------
// Texts

namespace {

constexpr char16_t kIdeographicSpace = 0x3000;

bool isTrimmed(QChar c)
{
    return c.unicode() <= 0x20 || c.unicode() == kIdeographicSpace;
}

// One character of a text as CP932 measures it: where it starts in the
// QString, how many code units it takes and how many bytes.
struct Glyph {
    int pos;
    int units;
    int bytes;
};

QList<Glyph> glyphs(const QString& text)
{
    QList<Glyph> out;
    out.reserve(text.size());
    for (int i = 0; i < text.size();) {
        // Only a complete surrogate pair counts as one character; a lone half is measured by
        // itself. Keeping pairs together stops the byte cuts from splitting one.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        // Characters beyond the basic plane have no CP932 form; they are
        // written as one '?'.
        out.append({i, pair ? 2 : 1, pair ? 1 : cp932::charBytes(text[i].unicode())});
        i += pair ? 2 : 1;
    }
    return out;
}

}  // namespace

QString funcTrim(const QString& text)
{
    int begin = 0;
    int end = int(text.size());
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString funcSpaceDelete(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c.unicode() != kIdeographicSpace)
            out += c;
    return out;
}

QString funcSpace(int n)
{
    if (n <= 0 || n > 510)
        return QString();
    return QString(n, QLatin1Char(' '));
}

QString funcLeftStr(const QString& text, int n)
{
    if (n <= 0)
        return QString();
    const int bytes = cp932::byteLength(text);
    if (bytes <= n)
        return text + QString(n - bytes, QLatin1Char(' '));
    // For "あい" with n = 3 the head is あ, two bytes wide, and one space fills the third.
    const QString head = cp932::leftBytes(text, n);
    return head + QString(n - cp932::byteLength(head), QLatin1Char(' '));
}

QString funcRightStr(const QString& text, int n)
{
    if (n <= 0)
        return QString();
    const int bytes = cp932::byteLength(text);
    if (bytes <= n)
        return QString(n - bytes, QLatin1Char(' ')) + text;
    const QList<Glyph> g = glyphs(text);
    int taken = 0;
    int from = int(text.size());
    // Walks from the end and stops at the first character that does not fit, even if a narrower
    // one stands before it, so the result stays one unbroken tail. "あい" with n = 3 takes い and
    // puts one space in front.
    for (int i = int(g.size()) - 1; i >= 0 && taken + g[i].bytes <= n; --i) {
        taken += g[i].bytes;
        from = g[i].pos;
    }
    return QString(n - taken, QLatin1Char(' ')) + text.mid(from);
}

QString funcMidByte(const QString& text, int startCol, int endCol)
{
    if (endCol < startCol)
        return QString();
    int col = 0;
    int from = -1;
    int to = -1;
    for (const Glyph& g : glyphs(text)) {
        // col is now the column of the character's last byte, and both limits test that column. In
        // "aあb" the characters end at 1, 3 and 4, so columns 1-2 give a and columns 3-4 give あb.
        col += g.bytes;
        if (col > endCol)
            break;
        if (col >= startCol) {
            if (from < 0)
                from = g.pos;
            to = g.pos + g.units;
        }
    }
    return from < 0 ? QString() : text.mid(from, to - from);
}

QString funcCommaDelete(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char(','));
    return out;
}

namespace {

// Full-width forms of the half-width katakana block U+FF61-U+FF9F.
constexpr char16_t kHalfKanaToFull[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C,
};
constexpr char16_t kHalfKanaFirst = 0xFF61;
constexpr char16_t kHalfVoiced = 0xFF9E;
constexpr char16_t kHalfSemiVoiced = 0xFF9F;
// toFullWidth indexes the table by distance from the first code point, so it needs exactly one
// entry for each one in the block.
static_assert(std::size(kHalfKanaToFull) == 0xFF9F - 0xFF61 + 1);

// The reverse of the table lookup, by linear search; 0 means no half-width form, which works
// because 0 is not an entry.
char16_t halfOf(char16_t full)
{
    for (size_t i = 0; i < std::size(kHalfKanaToFull); ++i)
        if (kHalfKanaToFull[i] == full)
            return char16_t(kHalfKanaFirst + i);
    return 0;
}

// カ行, サ行, タ行 and ハ行 take the voiced mark as the next code point;
// ハ行 takes the semi-voiced mark as the one after; ウ becomes ヴ.
bool takesVoicedMark(char16_t full)
{
    // Two runs of step 2 are needed because the small ッ at U+30C3 shifts the pairs: チ is U+30C1,
    // but ツ is U+30C4. ハ行 has three forms for each kana, hence step 3.
    return (full >= 0x30AB && full <= 0x30C2 && (full - 0x30AB) % 2 == 0) ||
           (full >= 0x30C4 && full <= 0x30C8 && (full - 0x30C4) % 2 == 0) ||
           (full >= 0x30CF && full <= 0x30DB && (full - 0x30CF) % 3 == 0) || full == 0x30A6;
}

char16_t voiced(char16_t full)
{
    if (!takesVoicedMark(full))
        return 0;
    // ウ is the exception: the code point after it is the small ェ, and ヴ stands apart at U+30F4.
    return full == 0x30A6 ? char16_t(0x30F4) : char16_t(full + 1);
}

char16_t semiVoiced(char16_t full)
{
    return full >= 0x30CF && full <= 0x30DB && (full - 0x30CF) % 3 == 0 ? char16_t(full + 2) : char16_t(0);
}

QString toHalfWidth(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == kIdeographicSpace) {
            out += QLatin1Char(' ');
        } else if (c >= 0xFF01 && c <= 0xFF5E) {
            // The full-width forms keep the order of ASCII at a fixed distance: Ａ, U+FF21, less
            // 0xFEE0 is 0x41.
            out += QChar(char16_t(c - 0xFEE0));
        } else if (c == 0xFFE5) {
            out += QLatin1Char('\\');
        } else if (c == 0x3099 || c == 0x309A) {  // combining sound marks
            out += QChar(c == 0x3099 ? kHalfVoiced : kHalfSemiVoiced);
        } else if (const char16_t h = halfOf(c)) {
            out += QChar(h);
        } else if (c == 0x30F4) {
            out += QChar(halfOf(0x30A6));
            // A voiced kana has no table entry, so it is split by looking one code point back: ガ,
            // U+30AC, has カ before it and becomes ｶ and ﾞ. The next branch looks two back for パ行.
            out += QChar(kHalfVoiced);
        } else if (c >= 0x30AC && c <= 0x30DD && takesVoicedMark(char16_t(c - 1))) {
            out += QChar(halfOf(char16_t(c - 1)));
            out += QChar(kHalfVoiced);
        } else if (c >= 0x30D1 && c <= 0x30DD && semiVoiced(char16_t(c - 2)) == c) {
            out += QChar(halfOf(char16_t(c - 2)));
            out += QChar(kHalfSemiVoiced);
        } else {
            out += qc;
        }
    }
    return out;
}

QString toFullWidth(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u' ') {
            out += QChar(kIdeographicSpace);
        } else if (c >= 0x21 && c <= 0x7E) {
            out += QChar(char16_t(c + 0xFEE0));
        } else if (c >= kHalfKanaFirst && c <= kHalfSemiVoiced) {
            const char16_t full = kHalfKanaToFull[c - kHalfKanaFirst];
            // A sound mark is joined only if the kana before it can take it; the mark is then
            // skipped. ｶﾞ becomes ガ, while in ｱﾞ the mark stays for the next pass and becomes ゛ by
            // itself.
            const char16_t next = i + 1 < text.size() ? text[i + 1].unicode() : 0;
            char16_t joined = 0;
            if (next == kHalfVoiced)
                joined = voiced(full);
            else if (next == kHalfSemiVoiced)
                joined = semiVoiced(full);
            out += QChar(joined ? joined : full);
            if (joined)
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

QString toKatakana(const QString& text)
{
    QString out = text;
    for (QChar& qc : out) {
        const char16_t c = qc.unicode();
        // The two kana blocks run parallel 0x60 apart: あ, U+3042, becomes ア, U+30A2.
        if ((c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E)
            qc = QChar(char16_t(c + 0x60));
    }
    return out;
}

QString toHiragana(const QString& text)
{
    QString out = text;
    for (QChar& qc : out) {
        const char16_t c = qc.unicode();
        // The range stops at ヶ because the katakana after it have no hiragana partner at this
        // distance; the long mark ー is left alone too.
        if ((c >= 0x30A1 && c <= 0x30F6) || c == 0x30FD || c == 0x30FE)
            qc = QChar(char16_t(c - 0x60));
    }
    return out;
}

QString mapKana(const QString& text, unsigned flags)
{
    const bool hira = flags & LCMAP_HIRAGANA;
    const bool kata = flags & LCMAP_KATAKANA;
    // Neither flag, or both at once, leaves the kana unchanged.
    if (hira == kata)
        return text;
    return hira ? toHiragana(text) : toKatakana(text);
}

}  // namespace

QString funcLCMapString(const QString& text, unsigned flags)
{
    if (text.isEmpty())
        return QString();
    const bool half = flags & LCMAP_HALFWIDTH;
    const bool full = flags & LCMAP_FULLWIDTH;
    QString out = text;
    // The order matters because toHalfWidth knows no hiragana and mapKana no half-width kana. With
    // LCMAP_KATAKANA | LCMAP_HALFWIDTH, か has to become カ before it can become ｶ.
    if (half && !full)
        out = toHalfWidth(mapKana(out, flags));
    else if (full && !half)
        out = mapKana(toFullWidth(out), flags);
    else
        out = mapKana(out, flags);
    if ((flags & LCMAP_UPPERCASE) && !(flags & LCMAP_LOWERCASE))
        out = out.toUpper();
    else if ((flags & LCMAP_LOWERCASE) && !(flags & LCMAP_UPPERCASE))
        out = out.toLower();
    return out;
}

QString funcHankakuKana(const QString& text)
{
    return funcLCMapString(text, LCMAP_KATAKANA | LCMAP_HALFWIDTH);
}

QString funcZenkaku(const QString& text)
{
    // The limit is odd, so a text of two-byte characters alone keeps 511 of them, 1022 bytes.
    return cp932::leftBytes(funcLCMapString(text, LCMAP_FULLWIDTH), 1023);
}

// ---------------------------------------------------------------------------
// Rounding. The work is done in the widest floating type, as the amounts
// were computed in it; S is the value scaled so that the digit position
// becomes the units.

namespace {

using Wide = long double;
constexpr Wide kTolerance = 0.000001L;

// n must not be negative; scaled and unscaled negate a negative shift before the call.
Wide tenTo(int n)
{
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

Wide scaled(int digit, double value)
{
    const int shift = digit - 1;
    // Positions left of the units divide by a whole power instead of multiplying by 0.1 or 0.01,
    // which binary floating point cannot hold exactly.
    return shift >= 0 ? Wide(value) * tenTo(shift) : Wide(value) / tenTo(-shift);
}

// Back from a whole S to the value; dividing by the exact power of ten
// gives the double nearest the decimal (13 at digit 2 is exactly 1.3).
double unscaled(int digit, Wide whole)
{
    const int shift = digit - 1;
    const double result = shift > 0 ? double(whole) / double(tenTo(shift)) : double(whole * tenTo(-shift));
    return result + 0.0;  // no negative zero
}

Wide frac(Wide s)
{
    // Keeps the sign of s: -2.3 gives about -0.3. funcRoundGosya and funcRoundPercent rely on this
    // for negative values.
    return s - std::trunc(s);
}

// Within the tolerance above a step counts as the step, also the step 0:
// a value of 1e-10 that is really zero stays zero.
Wide upWhole(Wide s)
{
    if (s > 0) {
        // Stepping back by the tolerance and adding one leaves whole values in place: 2 and
        // 2.0000005 give 2, while 2.1 gives 3. A NaN passes neither comparison and ends as 0, as
        // in the two functions below.
        const Wide e = s - kTolerance;
        return e < 0 ? 0 : std::trunc(e) + 1;
    }
    if (s < 0)
        return std::trunc(s - kTolerance);
    return 0;
}

Wide downWhole(Wide s)
{
    // Mirrors upWhole: 2.9999995 gives 3, -2.0000005 gives -2 and -2.1 gives -3.
    if (s > 0)
        return std::trunc(s + kTolerance);
    if (s < 0) {
        const Wide e = s + kTolerance;
        return e > 0 ? 0 : std::trunc(e) - 1;
    }
    return 0;
}

Wide offWhole(Wide s)
{
    // The addend is slightly over a half, so a half that binary storage left a little short still
    // goes up. 1.005 at digit 3 scales to just under 100.5 and still gives 101, so 1.01.
    if (s > 0)
        return std::trunc(s + 0.5000001L);
    if (s < 0)
        return std::trunc(s - 0.5000001L);
    return 0;
}

}  // namespace

double funcRoundUp(int digit, double value)
{
    return unscaled(digit, upWhole(scaled(digit, value)));
}

double funcRoundOff(int digit, double value)
{
    return unscaled(digit, offWhole(scaled(digit, value)));
}

double funcRoundDown(int digit, double value)
{
    return unscaled(digit, downWhole(scaled(digit, value)));
}

double funcRoundGosya(int digit, double value)
{
    const Wide s = scaled(digit, value);
    // 2.5 goes down to 2 and 2.51 up to 3. The choice only picks the direction; downWhole and
    // upWhole still keep a value within the tolerance of a step on that step.
    return unscaled(digit, frac(s) + kTolerance < 0.51L ? downWhole(s) : upWhole(s));
}

double funcRoundPercent(int digit, double value, double percent)
{
    const Wide s = scaled(digit, value);
    // With percent 50, 2.4 gives 2 and 2.5 gives 3, because the tolerance lifts the fraction past
    // the limit. With percent 0 a whole 2 goes to upWhole, which leaves it at 2.
    return unscaled(digit, Wide(percent) * 0.01L > frac(s) + kTolerance ? downWhole(s) : upWhole(s));
}

double funcPower(double base, double exponent)
{
    // std::pow would give 1 for 0 to the power 0 and infinity for a negative exponent.
    if (base == 0)
        return 0;
    return std::pow(base, exponent);
}

double funcFrac4(double value)
{
    // Rounding comes before the whole part is removed, so 2.99999 becomes 30000 and gives 0, not
    // 1. -1.25 becomes -12500, and fmod keeps the sign: -0.25.
    const Wide n = std::rint(Wide(value) * 10000);  // the default rounding: halves to even
    return double(std::fmod(n, Wide(10000))) / 10000.0 + 0.0;
}

namespace {

template <class Keys>
QString boundArray(const Keys& values)
{
    QString out;
    // Six characters per key is only a size estimate; longer numbers make the text grow. An empty
    // list gives "[]", which is still a valid JSON array.
    out.reserve(qsizetype(values.size()) * 6 + 2);
    out += u'[';
    for (int v : values) {
        if (out.size() > 1)
            out += u',';
        out += QString::number(v);
    }
    return out + u']';
}

}  // namespace

QString funcBoundArray(const QList<int>& values)
{
    return boundArray(values);
}

QString funcBoundArray(const std::vector<int>& values)
{
    return boundArray(values);
}

}  // namespace wd
