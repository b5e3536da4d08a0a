/*
 * Turns the text typed into a field into a checked value with its normal text, or into a message
 * of refusal, and judges values already stored by the same FieldRule. The factories build a rule,
 * funcReadField hands typed text to the reader for the rule's kind, and funcStoredRefusal does the
 * same work for a QVariant. A reader fills the value on Ok, clears it on Empty and leaves it alone
 * on Refused. FieldRules keeps rules by lower-case column name; its check throws FieldRefused,
 * which fits turns into a message box.
 */
#include "foundation/core/FieldRules.h"

#include "foundation/core/TimeText.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/cp932.h"
#include "platform/core/storedtext.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace wd {

namespace {

// Both years are allowed themselves, and they bound typed and stored dates alike.
constexpr int kFirstYear = 1900, kLastYear = 2099;

// Only the half-width and the full-width blank count. Tabs and line breaks do not, so trimBlanks
// leaves them in a name for textRefusal to find.
bool isBlank(QChar c)
{
    return c == u' ' || c == QChar(0x3000);
}

// A number, code, time or date copied from a sheet's cell may bring the
// cell's tab or line break along at its end: white space at the ends is no
// part of the value.
QString trimValue(const QString& text)
{
    QString t = text.trimmed();
    while (t.startsWith(QChar(0x3000)) || t.endsWith(QChar(0x3000)))
        t = (t.startsWith(QChar(0x3000)) ? t.mid(1) : t.chopped(1)).trimmed();
    return t;
}

QString trimBlanks(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    return text.mid(b, e - b);
}

// ASCII digits only, unlike QChar::isDigit, which also takes full-width ones.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// True for an empty text as well, so callers deal with emptiness or length themselves.
bool allDigits(const QString& t)
{
    return std::all_of(t.cbegin(), t.cend(), isDigit);
}

// A bound as a message shows it: no grouping commas, which the message
// box would take for line breaks.
QString bound(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}

// ------------------------------------------------------------- messages

QString numberMessage(const FieldRule& r)
{
    return QStringLiteral("「%1」には数値を入力して下さい。").arg(r.caption);
}

// The bounds carry as many decimals as the rule allows: 0 to 99.5 with one decimal reads 0.0～99.5.
QString rangeMessage(const FieldRule& r)
{
    return QStringLiteral("「%1」には%2～%3の値を入力して下さい。")
        .arg(r.caption, bound(r.min, r.decimals), bound(r.max, r.decimals));
}

QString decimalsMessage(const FieldRule& r)
{
    return r.decimals == 0 ? QStringLiteral("「%1」には整数を入力して下さい。").arg(r.caption)
                           : QStringLiteral("「%1」は小数点以下%2桁までで入力して下さい。").arg(r.caption).arg(r.decimals);
}

QString dateMessage(const FieldRule& r)
{
    return QStringLiteral("「%1」には正しい日付を入力して下さい。").arg(r.caption);
}

QString yearsMessage(const FieldRule& r)
{
    return QStringLiteral("「%1」には%2年から%3年までの日付を入力して下さい。").arg(r.caption).arg(kFirstYear).arg(kLastYear);
}

QString codeMessage(const FieldRule& r)
{
    return r.exact ? QStringLiteral("「%1」には半角数字%2桁を入力して下さい。").arg(r.caption).arg(r.length)
                   : QStringLiteral("「%1」には半角数字%2桁以内を入力して下さい。").arg(r.caption).arg(r.length);
}

QString kanaMessage(const FieldRule& r)
{
    return QStringLiteral("「%1」には半角カナ%2文字以内を入力して下さい。").arg(r.caption).arg(r.length);
}

QString blankMessage(const FieldRule& r)
{
    return QStringLiteral("「%1」を入力して下さい。").arg(r.caption);
}

QString controlMessage(const FieldRule& r)
{
    return QStringLiteral("「%1」には改行やタブなどの制御文字を入力できません。").arg(r.caption);
}

// The refusal of a text by its characters and CP932 bytes; empty when it
// fits.
QString textRefusal(const FieldRule& r, const QString& text)
{
    // Control characters come first because they have a message of their own; in the list of
    // unusable characters below they would show as nothing readable.
    if (std::any_of(text.cbegin(), text.cend(), funcIsControlChar))
        return controlMessage(r);
    if (!cp932::canCarry(text)) {
        QString odd;
        // Collects each character CP932 cannot hold, once, so the message can name them all.
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A surrogate pair is tested and shown as one character; split in two, each half would
            // be an unreadable piece.
            const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString c = text.mid(i, n);
            if (!cp932::canCarry(c) && !odd.contains(c))
                odd += c;
            i += n - 1;
        }
        return QStringLiteral("「%1」に使用できない文字があります。（%2）").arg(r.caption, odd);
    }
    // This limit counts UTF-16 units, the next one CP932 bytes. Each applies on its own and is off
    // at 0 or less.
    if (r.characters > 0 && text.size() > r.characters)
        return QStringLiteral("「%1」は%2文字以内で入力して下さい。").arg(r.caption).arg(r.characters);
    // A length of 20 bytes is told as 10 full-width or 20 half-width characters.
    if (r.length > 0 && cp932::byteLength(text) > r.length)
        return QStringLiteral("「%1」は全角%2文字（半角%3文字）以内で入力して下さい。")
            .arg(r.caption)
            .arg(r.length / 2)
            .arg(r.length);
    return {};
}

// What a bank's fixed-length kana fields hold besides half-width katakana.
bool isKanaFieldChar(QChar c)
{
    const char16_t u = c.unicode();
    // The range includes the half-width punctuation and the voicing marks, so a voiced kana such
    // as ｶﾞ counts as two characters.
    if (u >= 0xff61 && u <= 0xff9f)
        return true;
    // Lower-case letters are left out and so lead to a refusal.
    if (isDigit(c) || (u >= u'A' && u <= u'Z'))
        return true;
    return QStringView(u" ().,-/\\").contains(c);
}

// ------------------------------------------------------------- numbers

// A number's text: an optional sign, digits with thousands commas in their
// places, a point and decimals. Nothing else: no exponent, no unit.
bool parseNumber(const QString& typed, double& value, int& decimalsGiven, bool& negative)
{
    // The whole part is either grouped in threes, a plain run of digits, or missing when a point
    // and a digit follow. So 1,234 and 1234 and .5 and 5. all match, while 12,34 and a lone point
    // do not.
    static const QRegularExpression shape(QStringLiteral("^([-+]?)([0-9]{1,3}(?:,[0-9]{3})+|[0-9]+|(?=\\.[0-9]))(?:\\.([0-9]*))?$"));
    QString t = typed;
    // The amounts the program shows mark a negative with a triangle.
    if (t.startsWith(QChar(0x25b3)) || t.startsWith(QChar(0x25b2)))
        t.replace(0, 1, u'-');
    const QRegularExpressionMatch m = shape.match(t);
    if (!m.hasMatch())
        return false;
    QString fraction = m.captured(3);
    // Zeros at the end do not count as decimals given: 5.00 passes where whole numbers are asked
    // for, and 1.50 counts as one decimal.
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    decimalsGiven = int(fraction.size());
    negative = m.captured(1) == QLatin1String("-");
    QString whole = m.captured(2);
    whole.remove(u',');
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    bool ok = false;
    value = (whole + (fraction.isEmpty() ? QString() : u'.' + fraction)).toDouble(&ok);
    if (negative)
        value = -value;
    // A run of digits too long for a double ends here as no number.
    return ok && std::isfinite(value);
}

QString numberText(double v, int decimals)
{
    QString t = QString::number(v, 'f', decimals);
    // Zeros are cut only behind a point: 7.50 becomes 7.5 and 7.00 becomes 7, but 100 stays 100.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    // A small negative that rounds away leaves -0, for instance -0.004 at two decimals.
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

// A stored double is its decimal value give or take a few units of its last
// binary place; a slack that grew with the value would take a half yen of
// 600,000 for a whole one.
bool hasDecimalsBeyond(double v, int decimals)
{
    // With 0 decimals 600000.5 lies 0.5 from the nearest whole number and is caught. With 2
    // decimals 7.3 scales to 730 give or take a rounding error and passes. The part of the slack
    // that grows with the value overtakes 1e-6 only when scaled values pass about 560 million.
    const double scaled = v * std::pow(10.0, decimals);
    const double slack = std::max(1e-6, std::fabs(scaled) * 8 * std::numeric_limits<double>::epsilon());
    return std::fabs(scaled - std::round(scaled)) > slack;
}

// The checks run from shape to decimals to range, and the first failure gives the message. With
// whole numbers from 0 to 99, a typed 100.5 is told about its decimals, not its range.
FieldRead readNumber(const FieldRule& r, const QString& typed, FieldValue& value, QString& message)
{
    const QString t = trimValue(funcHalfWidthNumber(typed));
    if (t.isEmpty()) {
        if (r.required) {
            message = blankMessage(r);
            return FieldRead::Refused;
        }
        value = FieldValue();
        return FieldRead::Empty;
    }
    double v = 0;
    int given = 0;
    bool negative = false;
    if (!parseNumber(t, v, given, negative)) {
        message = numberMessage(r);
        return FieldRead::Refused;
    }
    if (given > r.decimals) {
        message = decimalsMessage(r);
        return FieldRead::Refused;
    }
    if (v < r.min || v > r.max) {
        message = rangeMessage(r);
        return FieldRead::Refused;
    }
    // Negative zero equals 0, so a typed -0 is kept as plain 0.
    value.number = v == 0 ? 0 : v;
    value.text = numberText(value.number, r.decimals);
    value.date = 0;
    return FieldRead::Ok;
}

// ------------------------------------------------------------- times

FieldRead readTime(const FieldRule& r, const QString& typed, FieldValue& value, QString& message)
{
    const TimeTextRule rule{r.maxMinutes, false};
    int minutes = 0;
    // funcReadTime settles what counts as a time; the code here only turns its answer into a value
    // or a message.
    switch (funcReadTime(typed, rule, minutes)) {
    case TimeRead::Empty:
        if (r.required) {
            message = blankMessage(r);
            return FieldRead::Refused;
        }
        value = FieldValue();
        return FieldRead::Empty;
    case TimeRead::Refused: {
        // Hours typed as a number whose minutes pass 59 are told as the
        // company's unit of hours and minutes tells them.
        static const QRegularExpression decimal(QStringLiteral("^[0-9]+\\.([0-9]{2})$"));
        const QRegularExpressionMatch m = decimal.match(trimBlanks(funcHalfWidthNumber(typed)));
        // Once refused as hours and minutes, 8.75 gets the message about base sixty because 75
        // passes 59. A text such as 99.30, refused for another reason, gets the general one.
        message = r.kind == FieldKind::HoursMinutes && m.hasMatch() && m.captured(1).toInt() > 59
                      ? QStringLiteral("時間単位が６０進の為、５９分を超える入力はできません。")
                      : funcTimeRefusedText(QStringLiteral("「%1」").arg(r.caption), rule);
        return FieldRead::Refused;
    }
    case TimeRead::Ok:
        break;
    }
    value = FieldValue();
    // The number depends on the kind: 450 minutes are kept as 450 for a time of day, but as 7.30
    // for hours and minutes.
    if (r.kind == FieldKind::TimeOfDay) {
        value.number = minutes;
        value.text = funcMinutesText(minutes);
    } else {
        // The two decimals are minutes, not a fraction of an hour: 425 minutes give 7.05, and the
        // text pads the 5 to match.
        value.number = minutes / 60 + (minutes % 60) / 100.0;
        value.text = QString::asprintf("%d.%.2d", minutes / 60, minutes % 60);
    }
    return FieldRead::Ok;
}

// ------------------------------------------------------------- dates

struct DateParts {
    int year = 0, month = 0, day = 0;
};

// Groups of digits separated by "/", "." or "-", or one run of digits as
// long as the whole date (YYMMDD, YYYYMMDD).
bool splitDate(const QString& t, int yearDigits, DateParts& p)
{
    // The three groups may use different separators. Whether the month and day exist is left to
    // tryEncodeDate in readDate.
    static const QRegularExpression groups(QStringLiteral("^([0-9]{1,4})[/.\\-]([0-9]{1,2})[/.\\-]([0-9]{1,2})$"));
    const QRegularExpressionMatch m = groups.match(t);
    if (m.hasMatch()) {
        // With two year digits, 2024/5/1 is refused instead of being taken as year 2024 of an era.
        if (m.capturedLength(1) > yearDigits)
            return false;
        p = {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
        return true;
    }
    // With two year digits 060501 splits into 6, 5 and 1; with four, the run must have eight
    // digits, such as 20240501.
    if (t.size() == yearDigits + 4 && allDigits(t)) {
        p = {t.left(yearDigits).toInt(), t.mid(yearDigits, 2).toInt(), t.right(2).toInt()};
        return true;
    }
    return false;
}

// A date's text as it is read: half-width, without blanks.
QString dateText(const QString& typed)
{
    // Blanks inside go too, so 令和 6/ 5/ 1 reads like 令和6/5/1.
    QString t = funcHalfWidthNumber(typed);
    t.remove(u' ');
    t.remove(QChar(0x3000));
    return t;
}

// The era whose name, or sign in either case, t begins with, and the
// length of what named it; nullptr for none.
const TEra* eraNamedAtStart(const TEraTable& eras, const QString& t, qsizetype& length)
{
    // The first era in table order that fits wins, and within one era its name is tried before its
    // sign. The length lets the caller cut off exactly what was matched.
    for (const TEra& e : eras.eras()) {
        if (!e.name.isEmpty() && t.startsWith(e.name)) {
            length = e.name.size();
            return &e;
        }
        if (!e.sign.isEmpty() && t.startsWith(e.sign, Qt::CaseInsensitive)) {
            length = e.sign.size();
            return &e;
        }
    }
    return nullptr;
}

FieldRead readDate(const FieldRule& r, const QString& typed, FieldValue& value, QString& message, int eraKey,
                   const TEraTable* given, const QList<int>* offered)
{
    QString t = dateText(typed);
    {
        // A text of separators alone, such as an unfilled "  /  /  ", counts as empty.
        QString marks = t;
        marks.remove(u'/');
        marks.remove(u'.');
        marks.remove(u'-');
        if (marks.isEmpty()) {
            if (r.required) {
                message = blankMessage(r);
                return FieldRead::Refused;
            }
            value = FieldValue();
            return FieldRead::Empty;
        }
    }
    // A western date takes a four-digit year and ignores eraKey and the era table; an eraForm rule
    // asks for an era date whatever GengoKubun says.
    const bool western = KaisyaDef.GengoKubun != 0 && !r.eraForm;
    // A year and month is read as the first day of the month.
    if (r.monthOnly) {
        // The loose start lets an era's name or sign through: R6/5 becomes R6/5/01. A separator is
        // required, so 202405 turns into "x", which no later step takes for a date. A full
        // 2024/5/1 grows to four groups and is refused as well.
        static const QRegularExpression yearMonth(QStringLiteral("^(.*?[0-9]{1,4})[/.\\-]([0-9]{1,2})$"));
        const QRegularExpressionMatch ym = yearMonth.match(t);
        t = ym.hasMatch() ? ym.captured(1) + u'/' + ym.captured(2) + QStringLiteral("/01") : QStringLiteral("x");
    }
    DateParts p;
    TDateTime date = 0;
    int eraRead = 0;
    if (western) {
        if (!splitDate(t, 4, p) || !tryEncodeDate(p.year, p.month, p.day, date)) {
            message = dateMessage(r);
            return FieldRead::Refused;
        }
    } else {
        // Declared outside the branch below because given and era go on pointing into it until the
        // date has been checked.
        std::optional<TEraTable> read;
        if (!given) {
            try {
                read.emplace(db::Database(QStringLiteral("KeltonHolder")));
            } catch (const db::DbError& e) {
                procDBEngineError(e, r.caption, QStringLiteral("funcReadField"));
                // Refused with an empty message means the error has been reported already.
                // funcReadField respects this and does not put the rule's own message in its
                // place.
                message.clear();
                return FieldRead::Refused;
            }
            given = &*read;
        }
        // The era passed in serves when the text names none. Its hosei turns the era's year into a
        // western one: with a hosei of 2018, year 6 becomes 2024. An end of 0 sets no last day.
        const TEra* era = given->byKey(eraKey);
        qsizetype named = 0;
        if (const TEra* e = eraNamedAtStart(*given, t, named)) {
            // A named era that is not among those offered gives no era at all, so the date is
            // refused rather than read in the era of eraKey.
            era = offered && !offered->contains(e->key) ? nullptr : e;
            t.remove(0, named);
        }
        // An era counts from its year 1 and holds only the days from its
        // start to its end: 令和00/01/01 or 平成31/05/01 is no day.
        if (!era || !splitDate(t, 2, p) || p.year < 1 || !tryEncodeDate(p.year + era->hosei, p.month, p.day, date) ||
            date < era->start || (era->end > 0 && date > era->end)) {
            message = dateMessage(r);
            return FieldRead::Refused;
        }
        eraRead = era->key;
    }
    int y, m, d;
    decodeDate(date, y, m, d);
    // The era branch and the western one meet here, so 1899/12/31 is a real date but still gets
    // the message about years.
    if (y < kFirstYear || y > kLastYear) {
        message = yearsMessage(r);
        return FieldRead::Refused;
    }
    value.date = date;
    value.era = eraRead;
    value.number = 0;
    // The era's text holds only its year, month and day, as in 06/05/01; which era is meant stands
    // in value.era, which is 0 for a western date.
    value.text = western ? QString::asprintf("%.4d/%.2d/%.2d", y, m, d)
                         : QString::asprintf("%.2d/%.2d/%.2d", p.year, p.month, p.day);
    // Drops the "/01" that was added for reading, so 2024/05/01 shows as 2024/05.
    if (r.monthOnly)
        value.text.chop(3);
    return FieldRead::Ok;
}

// ------------------------------------------------------------- texts

FieldRead emptyText(const FieldRule& r, FieldValue& value, QString& message)
{
    // An empty Name is refused even when required is false, unless optional is set. storedRefusal
    // keeps the same rule.
    if (r.required || (r.kind == FieldKind::Name && !r.optional)) {
        message = blankMessage(r);
        return FieldRead::Refused;
    }
    value = FieldValue();
    return FieldRead::Empty;
}

QString choiceRefusal(const FieldRule& r, const QString& t)
{
    // An empty text passes; whether a field may be empty is decided elsewhere.
    if (r.choices.isEmpty() || t.isEmpty() || r.choices.contains(t))
        return {};
    return QStringLiteral("「%1」には%2を入力して下さい。").arg(r.caption, r.choices.join(QChar(0x30fb)));
}

QString codeRefusal(const FieldRule& r, const QString& t)
{
    // A length of 0 or less sets no limit. With length 4, 12 passes as a code of up to four digits
    // but fails an exact one.
    const bool fits = allDigits(t) && (r.length <= 0 || (r.exact ? t.size() == r.length : t.size() <= r.length));
    return fits ? QString() : codeMessage(r);
}

QString kanaRefusal(const FieldRule& r, const QString& t)
{
    if (std::any_of(t.cbegin(), t.cend(), funcIsControlChar))
        return controlMessage(r);
    // Every character allowed here takes one byte in CP932, so counting characters also counts
    // bytes.
    const bool fits = std::all_of(t.cbegin(), t.cend(), isKanaFieldChar) && (r.length <= 0 || t.size() <= r.length);
    return fits ? QString() : kanaMessage(r);
}

// Each kind prepares its text differently before the shared ending: a code loses white space at
// its ends, kana is converted but keeps its end blanks, a name loses its blanks, and other text
// stays as typed.
FieldRead readText(const FieldRule& r, const QString& typed, FieldValue& value, QString& message)
{
    QString t;
    QString refusal;
    switch (r.kind) {
    case FieldKind::DigitCode:
        t = trimValue(funcHalfWidthNumber(typed));
        if (t.isEmpty())
            return emptyText(r, value, message);
        // Has to come before codeRefusal, because a padded rule is also exact: with length 4, 12
        // becomes 0012 and then fits. A text with other characters is left unpadded and refused.
        if (r.padded && allDigits(t) && t.size() < r.length)
            t = t.rightJustified(r.length, u'0');
        refusal = codeRefusal(r, t);
        break;
    case FieldKind::HalfKana:
        // A reading typed in full-width kana, or hiragana as the input
        // method gives it, is the half-width kana the field keeps.
        t = funcHankakuKana(typed);
        // The trimmed copy only serves to find a text of nothing but blanks.
        if (trimBlanks(t).isEmpty())
            return emptyText(r, value, message);
        refusal = kanaRefusal(r, t);
        break;
    case FieldKind::Name:
        t = trimBlanks(typed);
        if (t.isEmpty())
            return emptyText(r, value, message);
        refusal = textRefusal(r, t);
        break;
    default:
        t = typed;
        // Blanks alone count as empty only where a value is required; otherwise they are kept as
        // typed.
        if (trimBlanks(t).isEmpty() && r.required)
            return emptyText(r, value, message);
        if (t.isEmpty())
            return emptyText(r, value, message);
        refusal = textRefusal(r, t);
        if (refusal.isEmpty())
            refusal = choiceRefusal(r, t);
        break;
    }
    if (!refusal.isEmpty()) {
        message = refusal;
        return FieldRead::Refused;
    }
    // Clears the number, date and era a previous reading may have left in value.
    value = FieldValue();
    value.text = t;
    return FieldRead::Ok;
}

// Takes a date, a date with time, whose time is dropped, an ISO text, or a plain number used as
// the day number itself. Nullopt means that none of these could be read.
std::optional<TDateTime> storedDate(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return fromQDate(v.toDate());
    if (v.typeId() == QMetaType::QDateTime)
        return fromQDate(v.toDateTime().date());
    if (v.typeId() == QMetaType::QString) {
        TDateTime d = 0;
        if (fromIso(v.toString(), d))
            return d;
        return std::nullopt;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<TDateTime>(d) : std::nullopt;
}

}  // namespace

// ------------------------------------------------------------- rules

namespace {

// Sets what every factory needs; all other members keep the defaults of FieldRule.
FieldRule ruleOf(FieldKind kind, const QString& caption, int length = 0)
{
    FieldRule r;
    r.kind = kind;
    r.caption = caption;
    r.length = length;
    return r;
}

}  // namespace

FieldRule FieldRule::amount(const QString& caption, double min, double max)
{
    FieldRule r = ruleOf(FieldKind::Amount, caption);
    r.min = min;
    r.max = max;
    return r;
}

FieldRule FieldRule::count(const QString& caption, int min, int max)
{
    FieldRule r = amount(caption, min, max);
    r.kind = FieldKind::Count;
    return r;
}

FieldRule FieldRule::days(const QString& caption, double min, double max, int decimals)
{
    FieldRule r = amount(caption, min, max);
    r.kind = FieldKind::Days;
    r.decimals = decimals;
    return r;
}

FieldRule FieldRule::hours(const QString& caption, int maxMinutes, bool sixty)
{
    // Without base sixty the hours are a plain decimal number, so a limit of 450 minutes becomes
    // 7.5 at two decimals.
    if (!sixty)
        return days(caption, 0, maxMinutes / 60.0, 2);
    FieldRule r = ruleOf(FieldKind::HoursMinutes, caption);
    r.maxMinutes = maxMinutes;
    r.decimals = 2;
    // With base sixty the same 450 minutes give 7.30. Both readTime and storedRefusal judge by
    // maxMinutes, so the two members must agree.
    r.max = maxMinutes / 60 + (maxMinutes % 60) / 100.0;
    return r;
}

FieldRule FieldRule::timeOfDay(const QString& caption, int maxMinutes)
{
    FieldRule r = ruleOf(FieldKind::TimeOfDay, caption);
    r.maxMinutes = maxMinutes;
    r.max = maxMinutes;
    return r;
}

FieldRule FieldRule::eraDate(const QString& caption)
{
    return ruleOf(FieldKind::EraDate, caption);
}

// Still of kind EraDate; monthOnly alone makes readDate add the first day and cut it off again.
FieldRule FieldRule::eraMonth(const QString& caption)
{
    FieldRule r = eraDate(caption);
    r.monthOnly = true;
    return r;
}

FieldRule FieldRule::digitCode(const QString& caption, int digits, bool exact)
{
    FieldRule r = ruleOf(FieldKind::DigitCode, caption, digits);
    r.exact = exact;
    return r;
}

// Padding fills up to the full length, which is why the rule is exact.
FieldRule FieldRule::paddedCode(const QString& caption, int digits)
{
    FieldRule r = digitCode(caption, digits, true);
    r.padded = true;
    return r;
}

FieldRule FieldRule::halfKana(const QString& caption, int bytes)
{
    return ruleOf(FieldKind::HalfKana, caption, bytes);
}

FieldRule FieldRule::text(const QString& caption, int bytes)
{
    return ruleOf(FieldKind::Text, caption, bytes);
}

FieldRule FieldRule::name(const QString& caption, int bytes)
{
    FieldRule r = text(caption, bytes);
    r.kind = FieldKind::Name;
    r.required = true;
    return r;
}

// Like the as... methods below, gives back a changed copy and leaves this rule as it was, so calls
// can be chained.
FieldRule FieldRule::withMessage(const QString& partMessage) const
{
    FieldRule r = *this;
    r.message = partMessage;
    return r;
}

FieldRule FieldRule::choice(const QString& caption, const QStringList& choices)
{
    FieldRule r = ruleOf(FieldKind::Text, caption);
    r.choices = choices;
    return r;
}

FieldRule FieldRule::asRequired() const
{
    FieldRule r = *this;
    r.required = true;
    return r;
}

FieldRule FieldRule::asEraForm() const
{
    FieldRule r = *this;
    r.eraForm = true;
    return r;
}

// Both members have to change: clearing required alone would still leave an empty Name refused.
FieldRule FieldRule::asOptional() const
{
    FieldRule r = *this;
    r.required = false;
    r.optional = true;
    return r;
}

// The three era arguments matter only for dates. Without eras, an era date reads the table from
// the KeltonHolder database on each call that gets past the empty check.
FieldRead funcReadField(const FieldRule& rule, const QString& text, FieldValue& value, QString& message, int eraKey,
                        const TEraTable* eras, const QList<int>* offered)
{
    message.clear();
    FieldRead read;
    switch (rule.kind) {
    case FieldKind::Amount:
    case FieldKind::Count:
    case FieldKind::Days:
        read = readNumber(rule, text, value, message);
        break;
    case FieldKind::HoursMinutes:
    case FieldKind::TimeOfDay:
        read = readTime(rule, text, value, message);
        break;
    case FieldKind::EraDate:
        read = readDate(rule, text, value, message, eraKey, eras, offered);
        break;
    default:
        read = readText(rule, text, value, message);
        break;
    }
    // The rule's own message replaces the detailed one, but an empty message stays empty, as the
    // error behind it has been shown.
    if (read == FieldRead::Refused && !rule.message.isEmpty() && !message.isEmpty())
        message = rule.message;
    return read;
}

EraTyped funcEraTyped(const QString& text, int& eraKey, const TEraTable* eras)
{
    eraKey = 0;
    const QString t = dateText(text);
    // Any digit means a date is being typed, not just an era.
    if (t.isEmpty() || std::any_of(t.cbegin(), t.cend(), isDigit))
        return EraTyped::None;
    std::optional<TEraTable> read;
    if (!eras) {
        try {
            // A failing table is not reported here; the text simply names no era.
            read.emplace(db::Database(QStringLiteral("KeltonHolder")));
        } catch (const db::DbError&) {
            return EraTyped::None;
        }
        eras = &*read;
    }
    qsizetype named = 0;
    // The match must cover the whole text. With 令和 in the table, 令和 or its sign gives Named and
    // the era's key, 令 alone gives Begun, and 令和x gives None.
    if (const TEra* e = eraNamedAtStart(*eras, t, named); e && named == t.size()) {
        eraKey = e->key;
        return EraTyped::Named;
    }
    // Runs only after the test for a full name, or a complete name would come back as merely
    // begun.
    for (const TEra& e : eras->eras())
        if (!e.name.isEmpty() && e.name.startsWith(t))
            return EraTyped::Begun;
    return EraTyped::None;
}

// Gives the text as the field would keep it, for example 0012 for 12 under a padded rule of four
// digits. A refused text comes back as typed and its message is dropped, so the caller must still
// check it. Numbers, and dates, for which no era is known here, come back untouched.
QString funcKeptText(const FieldRule& rule, const QString& text)
{
    if (rule.numeric() || rule.kind == FieldKind::EraDate)
        return text;
    FieldValue value;
    QString message;
    return funcReadField(rule, text, value, message) == FieldRead::Refused ? text : value.text;
}

namespace {

// Declared ahead because funcStoredRefusal uses it before its body.
QString storedRefusal(const FieldRule& r, const QVariant& stored);

}  // namespace

QString funcStoredRefusal(const FieldRule& r, const QVariant& stored)
{
    const QString refusal = storedRefusal(r, stored);
    return refusal.isEmpty() || r.message.isEmpty() ? refusal : r.message;
}

namespace {

// Unlike the readers, this neither trims nor converts nor pads: the value must already have the
// form in which it is kept.
QString storedRefusal(const FieldRule& r, const QVariant& stored)
{
    // Null, invalid and the empty string all count as no value, so only the need for one is
    // checked.
    const bool none = stored.isNull() || !stored.isValid() ||
                      (stored.typeId() == QMetaType::QString && stored.toString().isEmpty());
    if (none)
        return r.required || (r.kind == FieldKind::Name && !r.optional) ? blankMessage(r) : QString();
    switch (r.kind) {
    case FieldKind::Amount:
    case FieldKind::Count:
    case FieldKind::Days: {
        bool ok = false;
        const double v = stored.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return numberMessage(r);
        // The order is that of readNumber, so typed and stored values get the same message for the
        // same fault.
        if (hasDecimalsBeyond(v, r.decimals))
            return decimalsMessage(r);
        return v < r.min || v > r.max ? rangeMessage(r) : QString();
    }
    case FieldKind::HoursMinutes:
    case FieldKind::TimeOfDay: {
        bool ok = false;
        const double v = stored.toDouble(&ok);
        const TimeTextRule rule{r.maxMinutes, false};
        const QString refused = funcTimeRefusedText(QStringLiteral("「%1」").arg(r.caption), rule);
        // A time of day is kept in whole minutes, hours with two decimals, hence the 0 and the 2.
        if (!ok || !std::isfinite(v) || v < 0 || hasDecimalsBeyond(v, r.kind == FieldKind::TimeOfDay ? 0 : 2))
            return refused;
        // Hours are kept as 7.30: their two decimals are the minutes.
        const long long whole = std::llround(std::floor(v + 1e-9));
        // 7.30 gives whole 7 and cents 30, so 450 minutes; 7.75 gives cents 75 and is refused. The
        // small amount added before the floor keeps a value a hair below 8 from being read as 7
        // with 100 cents.
        const int cents = int(std::llround((v - double(whole)) * 100));
        const long long minutes = r.kind == FieldKind::TimeOfDay ? std::llround(v) : whole * 60 + cents;
        return (r.kind == FieldKind::HoursMinutes && cents > 59) || minutes > r.maxMinutes ? refused : QString();
    }
    case FieldKind::EraDate: {
        const std::optional<TDateTime> d = storedDate(stored);
        if (!d)
            return dateMessage(r);
        // Day 0 stands for no date and passes unless a value is required.
        if (*d == 0)
            return r.required ? blankMessage(r) : QString();
        int y, m, day;
        decodeDate(*d, y, m, day);
        // Only the range of years is checked; a stored date is not compared with any era's start
        // and end.
        return y < kFirstYear || y > kLastYear ? yearsMessage(r) : QString();
    }
    case FieldKind::DigitCode:
        // Nothing is padded here, so a stored 12 fails an exact rule of four digits.
        return codeRefusal(r, stored.toString());
    case FieldKind::HalfKana:
        return kanaRefusal(r, stored.toString());
    case FieldKind::Name:
        // Blanks are no name, even where a name may be left out.
        if (trimBlanks(stored.toString()).isEmpty())
            return blankMessage(r);
        // Blanks at the ends are not cut off and count towards the length.
        return textRefusal(r, stored.toString());
    case FieldKind::Text: {
        // Characters and length are judged before the choices, so their message wins when both
        // would refuse.
        const QString refusal = textRefusal(r, stored.toString());
        return refusal.isEmpty() ? choiceRefusal(r, stored.toString()) : refusal;
    }
    }
    return {};
}

}  // namespace

// Gives 0 for an unknown column or one that is not a string. As a rule's length, 0 switches the
// length check off.
int funcColumnBytes(const db::TableDef& def, const QString& column)
{
    const db::FieldDef* f = def.field(column);
    return f && f->type == db::FieldType::String ? f->size : 0;
}

// The base class gets the message as UTF-8 for what(), while message_ keeps the QString that fits
// shows.
FieldRefused::FieldRefused(const QString& column, const QString& message)
    : std::runtime_error(message.toStdString()), column_(column), message_(message)
{
}

FieldRules::FieldRules(std::initializer_list<std::pair<QString, FieldRule>> rules)
{
    for (const auto& [column, rule] : rules)
        add(column, rule);
}

void FieldRules::add(const QString& column, const FieldRule& rule)
{
    // The lower-case key makes every lookup ignore case, so each method must convert its column
    // the same way.
    rules_.insert(column.toLower(), rule);
}

bool FieldRules::has(const QString& column) const
{
    return rules_.contains(column.toLower());
}

// For callers that know the rule exists: a column without one throws std::out_of_range, whereas
// check and kept let such a column pass.
const FieldRule& FieldRules::of(const QString& column) const
{
    const auto it = rules_.constFind(column.toLower());
    if (it == rules_.cend())
        throw std::out_of_range("no rule for the column " + column.toStdString());
    return *it;
}

void FieldRules::check(const QString& column, const QVariant& stored) const
{
    const auto it = rules_.constFind(column.toLower());
    // A column without a rule accepts any value.
    if (it == rules_.cend())
        return;
    const QString refusal = funcStoredRefusal(*it, stored);
    if (!refusal.isEmpty())
        throw FieldRefused(column, refusal);
}

QString FieldRules::kept(const QString& column, const QString& text) const
{
    const auto it = rules_.constFind(column.toLower());
    return it == rules_.cend() ? text : funcKeptText(*it, text);
}

// Stops at the first refusal, so the user sees one message and the order of the values decides
// which. Other exceptions pass through to the caller.
bool FieldRules::fits(std::initializer_list<std::pair<QString, QVariant>> values) const
{
    for (const auto& [column, value] : values) {
        try {
            check(column, value);
        } catch (const FieldRefused& e) {
            funcMsgDlg(e.message(), MsgKind::Warning);
            return false;
        }
    }
    return true;
}

}  // namespace wd
