/*
 * Converts between SQLite's storage classes and the typed values that a table's fields read and
 * write. Reading starts from a CellView, a value in place, and the read functions switch first on
 * how the value is stored, then fall back to parsing its text by field type. Writing runs the
 * other way: the from functions take a FieldDef and a value and return an owned Cell in the
 * field's storage form, handing over to one another (variant to float, float to date, date to
 * string) until one fits the field. Dates travel between the two sides as TDateTime, a day number
 * with the time as its fraction. Nothing here keeps state between calls, and values that do not
 * fit are reported by throwing DbError.
 */
#include "platform/db/SqlValue.h"

#include "platform/core/cp932.h"
#include "platform/db/DbError.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <cstring>
#include <limits>

namespace wd::db::detail {

namespace {

// Being noreturn, it lets a value-returning function end with this call and no return statement
// after it.
[[noreturn]] void invalid(const QString& field, const QString& text, const char* what)
{
    // The three-argument arg() substitutes in one pass, so a "%1" or "%3" inside the offending
    // text is shown as it is and not replaced again.
    throw DbError(ErrorCode::InvalidValue,
                  QStringLiteral("'%1' は%2として使用できません。 フィールド %3").arg(text, QString::fromUtf8(what), field));
}

// Reads exactly n ASCII digits and gives -1 at the first other character, signs and blanks
// included. Callers range-check the result, which also catches the -1. With n at most 4 here, the
// int cannot overflow.
int digits(const char* p, int n)
{
    int v = 0;
    for (int k = 0; k < n; ++k) {
        const char c = p[k];
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the year's end. 1970-01-01 is taken as year 1969, month index 10.
    y -= m <= 2;
    // The 400-year era is rounded down for negative years too, which keeps yoe within 0 to 399.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Day of the March-based year from 0: (153 * 10 + 2) / 5 gives 306 for 1 January.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days. For 1970-01-01 this is 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + qint64(doe) - 719468;
}

constexpr qint64 kEpochShift = 25569;  // 1970-01-01 is day 25569 of the TDateTime scale

// Needs ten readable bytes at p; parseStoredDate() has checked the length. out is written only on
// success.
bool parseYmd(const char* p, TDateTime& out)
{
    if (p[4] != '-' || p[7] != '-')
        return false;
    const int y = digits(p, 4), m = digits(p + 5, 2), d = digits(p + 8, 2);
    // The month is checked before daysInMonth() is asked about it. Year 0000 is refused together
    // with the -1 of a non-digit.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m))
        return false;
    // 2024-01-01 is 19723 days after the epoch, so it gives 19723 + 25569 = 45292.
    out = double(daysFromCivil(y, unsigned(m), unsigned(d)) + kEpochShift);
    return true;
}

// Needs eight readable bytes at p. Hour 24 and second 60 are refused; out is a fraction of a day
// and is written only on success.
bool parseHms(const char* p, TDateTime& out)
{
    if (p[2] != ':' || p[5] != ':')
        return false;
    const int h = digits(p, 2), mi = digits(p + 3, 2), s = digits(p + 6, 2);
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return false;
    out = encodeTime(h, mi, s);
    return true;
}

QString floatText(double v)
{
    // The general format of the platform: up to 15 significant digits, an
    // exponent written "E-5" rather than "e-05".
    QString s = QString::number(v, 'g', 15);
    // Text without an exponent is final, for example 0.1 + 0.2 as "0.3". The rest only respells
    // the exponent: "1e-05" becomes "1E-5" and "1e+20" becomes "1E20".
    const int e = s.indexOf(QLatin1Char('e'));
    if (e < 0)
        return s;
    QString mant = s.left(e);
    QString exp = s.mid(e + 1);
    QString sign;
    if (exp.startsWith(QLatin1Char('+')) || exp.startsWith(QLatin1Char('-'))) {
        if (exp.at(0) == QLatin1Char('-'))
            sign = QStringLiteral("-");
        exp = exp.mid(1);
    }
    // Stops at one digit so that the exponent never becomes empty.
    while (exp.size() > 1 && exp.startsWith(QLatin1Char('0')))
        exp = exp.mid(1);
    return mant + QLatin1Char('E') + sign + exp;
}

bool isTextual(FieldType t)
{
    return t == FieldType::String || t == FieldType::Memo;
}

bool isIntegral(FieldType t)
{
    return t == FieldType::Smallint || t == FieldType::Integer || t == FieldType::AutoInc;
}

bool isDateLike(FieldType t)
{
    return t == FieldType::Date || t == FieldType::Time || t == FieldType::DateTime;
}

// The one range check for integer fields: fromString(), fromInteger() and fromFloat() all pass
// here. AutoInc shares the 32-bit range of Integer, although the cell itself holds 64 bits.
Cell checkedInteger(const FieldDef& f, qint64 v)
{
    const qint64 lo = f.type == FieldType::Smallint ? -32768 : std::numeric_limits<qint32>::min();
    const qint64 hi = f.type == FieldType::Smallint ? 32767 : std::numeric_limits<qint32>::max();
    if (v < lo || v > hi)
        throw DbError(ErrorCode::InvalidValue,
                      QStringLiteral("値 %1 はフィールド %2 の範囲外です。").arg(v).arg(f.name));
    return Cell::integer(v);
}

// Only a String field with a positive size is cut; a Memo, or a size of 0, has no limit.
Cell cutText(const FieldDef& f, const QString& v)
{
    if (v.isEmpty())
        return Cell::null();
    // Every character takes at least as many UTF-8 bytes as CP932 bytes, so
    // a text whose UTF-8 form fits needs no measuring.
    QByteArray utf8 = v.toUtf8();
    // The cheap test comes first. With size 10, four kanji take 12 bytes in UTF-8 and so are
    // measured, but they take 8 in CP932 and stay whole.
    if (f.type == FieldType::String && f.size > 0 && utf8.size() > f.size && cp932::byteLength(v) > f.size) {
        const QString cut = cp932::leftBytes(v, f.size);
        // The cut can leave nothing, as when the first character is wider than the field. That is
        // stored as NULL, like any empty text.
        if (cut.isEmpty())
            return Cell::null();
        utf8 = cut.toUtf8();
    }
    return Cell::textUtf8(std::move(utf8));
}

// The number of a cell stored as one (NULL as 0); false for text and blobs.
bool storedNumber(const CellView& v, double& x)
{
    switch (v.type) {
    case SQLITE_NULL: x = 0; return true;
    case SQLITE_INTEGER: x = double(v.i); return true;
    case SQLITE_FLOAT: x = v.d; return true;
    default: return false;
    }
}

}  // namespace

Cell Cell::text(const QString& v)
{
    return v.isEmpty() ? Cell() : textUtf8(v.toUtf8());
}

bool Cell::operator==(const Cell& o) const
{
    return sameValue(view(*this), view(o));
}

// The type is compared first, so integer 1 and real 1.0 differ, while two NULLs are the same.
// Callers that must not match NULL, as in Table::standsOnValues(), test for it themselves.
bool sameValue(const CellView& a, const CellView& b)
{
    if (a.type != b.type)
        return false;
    switch (a.type) {
    case SQLITE_INTEGER: return a.i == b.i;
    case SQLITE_FLOAT: return a.d == b.d;
    case SQLITE_TEXT:
    // The length test before memcmp keeps it from being called with the null pointer an empty
    // value may carry.
    case SQLITE_BLOB: return a.n == b.n && (a.n == 0 || std::memcmp(a.p, b.p, size_t(a.n)) == 0);
    default: return true;
    }
}

namespace {

// Overwrites every member of c, so nothing of the cell's earlier value survives. v must not point
// into c's own bytes, which are resized before the copy.
void assign(Cell& c, const CellView& v)
{
    c.type = v.type;
    c.i = v.i;
    c.d = v.d;
    if (v.type == SQLITE_TEXT || v.type == SQLITE_BLOB) {
        // A cursor copies row after row into the same cells: a text's
        // buffer of its own is written over rather than made anew.
        if (c.bytes.isDetached() && c.bytes.capacity() >= v.n) {
            c.bytes.resize(v.n);
            if (v.n > 0)
                std::memcpy(c.bytes.data(), v.p, size_t(v.n));
        } else {
            // SQLite gives a null pointer for a zero-length blob; the empty literal keeps the
            // bytes empty but not null.
            c.bytes = QByteArray(v.p ? v.p : "", v.n);
        }
    } else if (!c.bytes.isNull()) {
        // A number or NULL carries no bytes, so the buffer is dropped and the next text in this
        // cell makes a new one.
        c.bytes = QByteArray();
    }
}

}  // namespace

Cell toCell(const CellView& v)
{
    Cell c;
    assign(c, v);
    return c;
}

Cell columnCell(sqlite3_stmt* s, int column)
{
    return toCell(view(s, column));
}

void readColumn(sqlite3_stmt* s, int column, Cell& c)
{
    assign(c, view(s, column));
}

void bindCell(sqlite3_stmt* s, int index, const Cell& c)
{
    switch (c.type) {
    case SQLITE_INTEGER: sqlite3_bind_int64(s, index, c.i); break;
    case SQLITE_FLOAT: sqlite3_bind_double(s, index, c.d); break;
    // SQLITE_TRANSIENT has SQLite take its own copy, so the cell may change or go away before the
    // statement is stepped.
    case SQLITE_TEXT: sqlite3_bind_text(s, index, c.bytes.constData(), int(c.bytes.size()), SQLITE_TRANSIENT); break;
    case SQLITE_BLOB: sqlite3_bind_blob(s, index, c.bytes.constData(), int(c.bytes.size()), SQLITE_TRANSIENT); break;
    default: sqlite3_bind_null(s, index); break;
    }
}

void bindCellInPlace(sqlite3_stmt* s, int index, const Cell& c)
{
    switch (c.type) {
    case SQLITE_TEXT: sqlite3_bind_text(s, index, c.bytes.constData(), int(c.bytes.size()), SQLITE_STATIC); break;
    case SQLITE_BLOB: sqlite3_bind_blob(s, index, c.bytes.constData(), int(c.bytes.size()), SQLITE_STATIC); break;
    // Numbers and NULL are bound by value, so they put no demand on how long the cell lives.
    default: bindCell(s, index, c); break;
    }
}

// The byte length alone picks the form: 10 for a date, 8 for a time, 19 for both. out is left as
// it was when the text does not parse, which lets callers try one parser after another on the same
// variable.
bool parseStoredDate(const char* p, int n, TDateTime& out)
{
    if (n == 10)
        return parseYmd(p, out);
    if (n == 8)
        return parseHms(p, out);
    if (n == 19 && (p[10] == ' ' || p[10] == 'T')) {
        TDateTime d = 0, t = 0;
        if (!parseYmd(p, d) || !parseHms(p + 11, t))
            return false;
        // In a TDateTime the fraction counts away from zero, also before day 0 (1899-12-30). Noon
        // on 1899-12-29 is -1 - 0.5 = -1.5, not -0.5.
        out = d < 0 ? d - t : d + t;
        return true;
    }
    return false;
}

// Gives the text a user sees: "True" or "False" for a Boolean, and slashes in dates where the
// stored form has dashes. Text of other types, times included, is returned as stored.
QString readString(FieldType t, const CellView& v)
{
    switch (v.type) {
    case SQLITE_NULL: return QString();
    case SQLITE_INTEGER:
        if (t == FieldType::Boolean)
            return v.i ? QStringLiteral("True") : QStringLiteral("False");
        return QString::number(v.i);
    case SQLITE_FLOAT:
        if (t == FieldType::Boolean)
            return v.d != 0 ? QStringLiteral("True") : QStringLiteral("False");
        return floatText(v.d);
    default: break;
    }
    QString s = QString::fromUtf8(v.p, v.n);
    if (t == FieldType::Date && v.n == 10 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-')) {
        s[4] = QLatin1Char('/');
        s[7] = QLatin1Char('/');
    } else if (t == FieldType::DateTime && v.n == 19 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-')) {
        s[4] = QLatin1Char('/');
        s[7] = QLatin1Char('/');
        // Covers the stored form that has a 'T' between date and time.
        s[10] = QLatin1Char(' ');
        // As the platform's date-time text: no time part at midnight.
        if (s.endsWith(QLatin1String(" 00:00:00")))
            s.chop(9);
    }
    return s;
}

qint64 readInteger(FieldType t, const CellView& v, const QString& field)
{
    switch (v.type) {
    case SQLITE_NULL: return 0;
    case SQLITE_INTEGER: return v.i;
    // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    case SQLITE_FLOAT: return qint64(std::nearbyint(v.d));
    default: break;
    }
    if (isDateLike(t)) {
        TDateTime d = 0;
        // The day number without its time: '2024-01-01 18:00:00' gives 45292, not the nearest
        // whole day.
        if (parseStoredDate(v.p, v.n, d))
            return qint64(std::trunc(d));
    }
    const QString s = QString::fromUtf8(v.p, v.n).trimmed();
    if (s.isEmpty())
        return 0;
    bool ok = false;
    const qint64 n = s.toLongLong(&ok);
    if (ok)
        return n;
    const double d = s.toDouble(&ok);
    if (ok && std::isfinite(d))
        return qint64(std::nearbyint(d));
    invalid(field, s, "整数");
}

double readFloat(FieldType t, const CellView& v, const QString& field)
{
    double x = 0;
    if (storedNumber(v, x))
        return x;
    TDateTime d = 0;
    // Date fields try the stored date form before a plain number. Other fields try it last, so a
    // String holding '2024-01-01' still reads as 45292.
    if (isDateLike(t) && parseStoredDate(v.p, v.n, d))
        return d;
    const QString s = QString::fromUtf8(v.p, v.n).trimmed();
    if (s.isEmpty())
        return 0;
    bool ok = false;
    x = s.toDouble(&ok);
    if (ok)
        return x;
    if (parseStoredDate(v.p, v.n, d))
        return d;
    invalid(field, s, "数値");
}

// Only the first byte of a text counts: "Yes", "true" and "1" are true, and everything else is
// false without an error, including a text that starts with a blank.
bool readBoolean(FieldType, const CellView& v)
{
    switch (v.type) {
    case SQLITE_NULL: return false;
    case SQLITE_INTEGER: return v.i != 0;
    case SQLITE_FLOAT: return v.d != 0;
    default: break;
    }
    if (v.n <= 0)
        return false;
    const char c = v.p[0];
    return c == 'T' || c == 't' || c == 'Y' || c == 'y' || c == '1';
}

TDateTime readDateTime(FieldType t, const CellView& v, const QString& field)
{
    double x = 0;
    // A number is taken as already being on the TDateTime scale, whatever the field type.
    if (storedNumber(v, x))
        return x;
    TDateTime d = 0;
    if (parseStoredDate(v.p, v.n, d))
        return d;
    const QString s = QString::fromUtf8(v.p, v.n).trimmed();
    // Blank text reads as 0, the same as NULL.
    if (s.isEmpty())
        return 0;
    // Texts outside the storage forms go through the more general parsers, first as a whole, then
    // split at the first blank into a date and a time.
    if (fromIso(s, d) || parseDate(s, d))
        return d;
    const int sp = s.indexOf(QLatin1Char(' '));
    TDateTime tm = 0;
    if (sp > 0 && parseDate(s.left(sp), d) && fromIso(s.mid(sp + 1), tm))
        return d + tm;
    Q_UNUSED(t);
    invalid(field, s, "日付");
}

QByteArray readBytes(const CellView& v)
{
    switch (v.type) {
    case SQLITE_NULL: return QByteArray();
    case SQLITE_TEXT:
    case SQLITE_BLOB: return QByteArray(v.p, v.n);
    case SQLITE_INTEGER: return QByteArray::number(v.i);
    // 17 significant digits are enough to read the same double back; floatText() with its 15 is
    // meant for display.
    default: return QByteArray::number(v.d, 'g', 17);
    }
}

// The field type picks the QVariant's type only when the value is stored as that type expects.
// Otherwise the case breaks out and the second switch goes by the storage class, so an odd value
// is handed over as it is and does not raise an error.
QVariant readVariant(FieldType t, const CellView& v)
{
    if (v.type == SQLITE_NULL)
        return QVariant();
    switch (t) {
    case FieldType::Boolean:
        if (v.type != SQLITE_TEXT)
            return readBoolean(t, v);
        break;
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::AutoInc:
        // A value beyond 32 bits is given as qlonglong rather than being truncated to int.
        if (v.type == SQLITE_INTEGER)
            return v.i >= std::numeric_limits<int>::min() && v.i <= std::numeric_limits<int>::max()
                       ? QVariant(int(v.i)) : QVariant(qlonglong(v.i));
        break;
    case FieldType::Float:
    case FieldType::Currency:
        if (v.type == SQLITE_FLOAT || v.type == SQLITE_INTEGER)
            return v.type == SQLITE_FLOAT ? v.d : double(v.i);
        break;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: {
        TDateTime d = 0;
        if (v.type == SQLITE_TEXT && parseStoredDate(v.p, v.n, d)) {
            if (t == FieldType::Date)
                return toQDate(d);
            if (t == FieldType::Time)
                return toQDateTime(d).time();
            return toQDateTime(d);
        }
        break;
    }
    case FieldType::Blob:
        return readBytes(v);
    default: break;
    }
    switch (v.type) {
    case SQLITE_INTEGER: return qlonglong(v.i);
    case SQLITE_FLOAT: return v.d;
    case SQLITE_BLOB: return QByteArray(v.p, v.n);
    default: return QString::fromUtf8(v.p, v.n);
    }
}

// Text and blob fields take the string with its blanks; the other types work on the trimmed text.
// Two blanks are therefore a value in a String field but NULL in an Integer field.
Cell fromString(const FieldDef& f, const QString& v)
{
    if (v.isEmpty())
        return Cell::null();
    switch (f.type) {
    case FieldType::String:
    case FieldType::Memo:
        return cutText(f, v);
    case FieldType::Blob:
        return Cell::blob(v.toUtf8());
    default:
        break;
    }
    // Numbers, flags and dates are read without the blanks around them;
    // blanks alone are no value.
    const QString s = v.trimmed();
    if (s.isEmpty())
        return Cell::null();
    switch (f.type) {
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::AutoInc: {
        bool ok = false;
        // Stricter than readInteger(): "12.5" is refused for an integer field here, not rounded.
        const qint64 n = s.toLongLong(&ok);
        if (!ok)
            invalid(f.name, v, "整数");
        return checkedInteger(f, n);
    }
    case FieldType::Float:
    case FieldType::Currency: {
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            invalid(f.name, v, "数値");
        return Cell::real(d);
    }
    case FieldType::Boolean: {
        // Only the first character is looked at, in either case, so "yes" and "True" both store 1.
        // Anything outside T, Y, 1, F, N and 0 raises the error.
        const QChar c = s.at(0).toUpper();
        if (c == QLatin1Char('T') || c == QLatin1Char('Y') || c == QLatin1Char('1'))
            return Cell::integer(1);
        if (c == QLatin1Char('F') || c == QLatin1Char('N') || c == QLatin1Char('0'))
            return Cell::integer(0);
        invalid(f.name, v, "論理値");
    }
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: {
        TDateTime d = 0;
        const QByteArray u = s.toUtf8();
        // The storage form is tried first, then the general parsers. The split below allows a date
        // in either spelling, followed by a blank and a time.
        bool ok = parseStoredDate(u.constData(), int(u.size()), d) || parseDate(s, d) || fromIso(s, d);
        if (!ok) {
            const int sp = s.indexOf(QLatin1Char(' '));
            TDateTime tm = 0;
            ok = sp > 0 && (parseDate(s.left(sp), d) || fromIso(s.left(sp), d)) && fromIso(s.mid(sp + 1), tm);
            d += tm;
        }
        if (!ok)
            invalid(f.name, v, f.type == FieldType::Time ? "時刻" : "日付");
        // Passing through fromDateTime() rewrites whatever spelling was accepted in the one
        // storage form of the field's type.
        return fromDateTime(f, d);
    }
    default:
        break;
    }
    return Cell::text(v);
}

Cell fromInteger(const FieldDef& f, qint64 v)
{
    switch (f.type) {
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::AutoInc: return checkedInteger(f, v);
    case FieldType::Boolean: return Cell::integer(v != 0);
    case FieldType::Float:
    case FieldType::Currency: return Cell::real(double(v));
    case FieldType::Date:
    case FieldType::Time:
    // For date fields the integer is a day number: 45292 stands for 2024-01-01.
    case FieldType::DateTime: return fromDateTime(f, double(v));
    default: return fromString(f, QString::number(v));
    }
}

Cell fromFloat(const FieldDef& f, double v)
{
    // Must come before the integer cast below, since converting an infinity or NaN to qint64 is
    // undefined. SQLite would also store a NaN as NULL.
    if (!std::isfinite(v))
        invalid(f.name, QString::number(v), "数値");
    switch (f.type) {
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::AutoInc: return checkedInteger(f, qint64(std::nearbyint(v)));
    case FieldType::Boolean: return Cell::integer(v != 0);
    case FieldType::Float:
    case FieldType::Currency: return Cell::real(v);
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: return fromDateTime(f, v);
    default: return fromString(f, floatText(v));
    }
}

Cell fromBoolean(const FieldDef& f, bool v)
{
    if (isTextual(f.type))
        return fromString(f, v ? QStringLiteral("True") : QStringLiteral("False"));
    // A flag has no meaning as a blob or a date, so these types are refused and not given a 0 or
    // 1.
    if (f.type == FieldType::Blob || isDateLike(f.type))
        invalid(f.name, v ? QStringLiteral("True") : QStringLiteral("False"), "値");
    return isIntegral(f.type) || f.type == FieldType::Boolean ? Cell::integer(v) : Cell::real(v ? 1 : 0);
}

Cell fromDateTime(const FieldDef& f, TDateTime v)
{
    switch (f.type) {
    case FieldType::Date: {
        char digits[10];
        // Writes the ten characters without going through a QString; when isoDateDigits() declines
        // the value, toIsoDate() makes the text.
        if (isoDateDigits(v, digits))
            return Cell::textUtf8(QByteArray(digits, 10));
        return Cell::text(toIsoDate(v));
    }
    case FieldType::Time: return Cell::text(toIsoTime(v));
    case FieldType::DateTime: {
        // "YYYY-MM-DD HH:MM:SS" written straight, as toIsoDateTime spells it.
        char digits[19];
        if (isoDateDigits(v, digits)) {
            int h, m, s, ms;
            decodeTime(v, h, m, s, ms);
            digits[10] = ' ';
            int at = 11;
            // The parts go to positions 11, 14 and 17, with a colon after the first two only, so
            // 09:05:07 fills bytes 11 to 18. Milliseconds are decoded but not stored.
            for (const int part : {h, m, s}) {
                digits[at] = char('0' + part / 10);
                digits[at + 1] = char('0' + part % 10);
                if (at < 17)
                    digits[at + 2] = ':';
                at += 3;
            }
            return Cell::textUtf8(QByteArray(digits, 19));
        }
        return Cell::text(toIsoDateTime(v));
    }
    case FieldType::Float:
    case FieldType::Currency: return Cell::real(v);
    case FieldType::String:
    case FieldType::Memo: {
        // A whole day number is written as the date alone; a time is added only when there is a
        // fraction.
        const double frac = v - std::trunc(v);
        return fromString(f, frac == 0 ? formatDate(v) : formatDate(v) + QLatin1Char(' ') + toIsoTime(v));
    }
    // Integer, Boolean and Blob fields take the plain number. fromFloat() returns here only for
    // date types, so the two cannot call each other endlessly. An integer field rounds: 45292.75
    // is stored as 45293.
    default: return fromFloat(f, v);
    }
}

Cell fromBytes(const FieldDef& f, const QByteArray& v)
{
    if (v.isEmpty())
        return Cell::null();
    if (f.type == FieldType::Blob)
        return Cell::blob(v);
    // Bytes for any other type are read as UTF-8 text and follow the rules of fromString(),
    // cutting and number parsing included.
    return fromString(f, QString::fromUtf8(v));
}

// Dispatches on the type the variant holds, not on the field's. Types without a case are converted
// through their text.
Cell fromVariant(const FieldDef& f, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return Cell::null();
    switch (v.typeId()) {
    case QMetaType::Bool: return fromBoolean(f, v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return fromInteger(f, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return fromFloat(f, v.toDouble());
    case QMetaType::QDate:
        // An invalid date is stored as NULL and raises no error; the date-time and time cases do
        // the same.
        return v.toDate().isValid() ? fromDateTime(f, fromQDate(v.toDate())) : Cell::null();
    case QMetaType::QDateTime:
        return v.toDateTime().isValid() ? fromDateTime(f, fromQDateTime(v.toDateTime())) : Cell::null();
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        if (!t.isValid())
            return Cell::null();
        // A time alone becomes the fraction of day 0, so 12:00 is 0.5.
        return fromDateTime(f, encodeTime(t.hour(), t.minute(), t.second(), t.msec()));
    }
    case QMetaType::QByteArray: return fromBytes(f, v.toByteArray());
    default: return fromString(f, v.toString());
    }
}

Cell fitCell(const FieldDef& f, Cell c)
{
    if (c.type == SQLITE_TEXT) {
        if (c.bytes.isEmpty())
            return Cell::null();
        // The UTF-8 size is a quick filter that spares short texts the conversion to QString;
        // cutText() then decides by CP932 bytes.
        if (f.type == FieldType::String && f.size > 0 && c.bytes.size() > f.size)
            return cutText(f, QString::fromUtf8(c.bytes));
    }
    return c;
}

// With no field to go by, the variant's own type decides the storage class. An empty string
// becomes NULL, so a condition such as "x = :p" bound to it matches no row, whereas an empty byte
// array stays a blob, unlike in fromBytes().
Cell paramCell(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return Cell::null();
    switch (v.typeId()) {
    case QMetaType::Bool: return Cell::integer(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return Cell::integer(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return Cell::real(v.toDouble());
    case QMetaType::QDate:
        return v.toDate().isValid() ? Cell::text(toIsoDate(fromQDate(v.toDate()))) : Cell::null();
    case QMetaType::QDateTime:
        return v.toDateTime().isValid() ? Cell::text(toIsoDateTime(fromQDateTime(v.toDateTime()))) : Cell::null();
    case QMetaType::QTime:
        return v.toTime().isValid() ? Cell::text(v.toTime().toString(QStringLiteral("HH:mm:ss"))) : Cell::null();
    case QMetaType::QByteArray: return Cell::blob(v.toByteArray());
    default: return Cell::text(v.toString());
    }
}

// AutoInc is exempt because Table::post() makes this check before it fills in the number for a new
// row.
void requireValue(const FieldDef& f, bool isNull)
{
    if (f.required && f.type != FieldType::AutoInc && isNull)
        throw DbError(ErrorCode::RequiredField, QStringLiteral("フィールド %1 に値が必要です。").arg(f.name));
}

}  // namespace wd::db::detail
