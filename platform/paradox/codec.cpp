/*
 * Converts field values between QVariant and fixed-width record bytes whose plain byte order is
 * value order for numbers and dates. encodeInto and decodeFixed are the two directions and must
 * change together, with recordSize giving the width that encodeInto fills. A field of all zero
 * bytes stands for null, which is why 0 and false are stored with the top bit set. Dates and times
 * pass through TDateTime, a count of days with the time as its fraction, and stored days are
 * shifted by kDateDelta.
 */
#include "platform/paradox/codec.h"

#include "platform/core/cp932.h"
#include "platform/core/datetime.h"

#include <QDate>
#include <QDateTime>

#include <bit>
#include <cmath>

namespace wd::paradox::detail {


using db::FieldType;

std::uint8_t typeCode(const db::FieldDef& f)
{
    switch (f.type) {
    case FieldType::String: return tAlpha;
    case FieldType::Smallint: return tShort;
    case FieldType::Integer: return tLong;
    case FieldType::AutoInc: return tAutoInc;
    case FieldType::Boolean: return tLogical;
    case FieldType::Float: return tNumber;
    case FieldType::Currency: return tMoney;
    case FieldType::Date: return tDate;
    case FieldType::Time: return tTime;
    case FieldType::DateTime: return tTimestamp;
    case FieldType::Memo: return tMemo;
    case FieldType::Blob: return tBlob;
    }
    return tAlpha;
}

// Keeps the leader within 1 to 240 bytes: a size of 0 gives 1 and a size of 300 gives 240.
// recordSize adds 10 bytes to it.
int blobLeader(const db::FieldDef& f) { return qBound(1, f.size, 240); }

int recordSize(const db::FieldDef& f)
{
    switch (f.type) {
    case FieldType::String: return qBound(1, f.size, 255);
    case FieldType::Smallint: return 2;
    case FieldType::Boolean: return 1;
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Date:
    case FieldType::Time: return 4;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::DateTime: return 8;
    case FieldType::Memo:
    case FieldType::Blob: return blobLeader(f) + 10;
    }
    return 0;
}

namespace {

// In two bytes, 1 becomes 80 01, 0 becomes 80 00 and -1 becomes 7F FF. Higher bytes of v are
// dropped when it does not fit.
void putSigned(char* out, qint64 v, int bytes)
{
    // Big-endian with the sign bit flipped: byte order is value order.
    const quint64 u = quint64(v);
    for (int i = 0; i < bytes; ++i)
        out[i] = char((u >> (8 * (bytes - 1 - i))) & 0xFF);
    out[0] = char(quint8(out[0]) ^ 0x80);
}

qint64 getSigned(const char* p, int bytes)
{
    quint64 u = quint8(p[0]) ^ 0x80;
    for (int i = 1; i < bytes; ++i)
        u = (u << 8) | quint8(p[i]);
    // Sign-extend from the field's width.
    const int shift = 64 - 8 * bytes;
    // The left shift moves the field's sign bit to bit 63 and the signed right shift copies it
    // down. For 7F FF, u is FFFF, the shift is 48 and the result is -1.
    return qint64(u << shift) >> shift;
}

void putDouble(char* out, double d)
{
    if (d == 0)
        d = 0;  // -0 is stored as 0
    quint64 bits = std::bit_cast<quint64>(d);
    // Positive values get the sign bit, negative ones are inverted, so byte
    // order is value order.
    bits = (bits & 0x8000000000000000ULL) ? ~bits : (bits | 0x8000000000000000ULL);
    for (int i = 0; i < 8; ++i)
        out[i] = char((bits >> (8 * (7 - i))) & 0xFF);
}

double getDouble(const char* p)
{
    quint64 bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | quint8(p[i]);
    // A set top bit now marks a positive value, the reverse of IEEE 754, so the two cases of
    // putDouble are undone by the stored bit.
    bits = (bits & 0x8000000000000000ULL) ? (bits & ~0x8000000000000000ULL) : ~bits;
    return std::bit_cast<double>(bits);
}

bool allZero(const char* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i])
            return false;
    return true;
}

// Text is tried as ISO first and then with parseDate. Types not listed are read as a number that
// already is a TDateTime.
TDateTime dateTimeOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate: return fromQDate(v.toDate());
    case QMetaType::QDateTime: return fromQDateTime(v.toDateTime());
    case QMetaType::QString: {
        TDateTime t = 0;
        if (!fromIso(v.toString(), t))
            parseDate(v.toString(), t);
        return t;
    }
    default: return v.toDouble();
    }
}

qint64 msOfDay(TDateTime t)
{
    const double frac = std::fabs(t - std::floor(t));
    // Rounding a fraction just below 1 can reach kMsPerDay, which would be midnight of the next
    // day, so the result stops one millisecond short.
    return qBound<qint64>(0, qint64(std::llround(frac * double(kMsPerDay))), kMsPerDay - 1);
}

}  // namespace

QByteArray textBytes(const QString& text, int codePage)
{
    if (codePage == 932 || codePage == 0)
        return cp932::encode(text);
    return text.toLatin1();
}

QString bytesText(const QByteArray& bytes, int codePage)
{
    if (codePage == 932 || codePage == 0)
        return cp932::decode(bytes);
    return QString::fromLatin1(bytes);
}

void encodeInto(const db::FieldDef& f, const QVariant& v, char* out)
{
    const int size = recordSize(f);
    // The zero fill does two jobs: it is the whole encoding of null, and it pads text shorter than
    // the field. The caller must provide recordSize(f) bytes at out.
    std::memset(out, 0, size_t(size));
    if (v.isNull() || !v.isValid())
        return;
    switch (f.type) {
    case FieldType::String: {
        const QString text = cp932::leftBytes(v.toString(), size);
        const QByteArray b = textBytes(text, 932);
        std::memcpy(out, b.constData(), size_t(qMin(int(b.size()), size)));
        return;
    }
    case FieldType::Smallint: putSigned(out, v.toLongLong(), 2); return;
    case FieldType::Integer:
    case FieldType::AutoInc: putSigned(out, v.toLongLong(), 4); return;
    // False is 80 rather than 00, so it stays distinct from null; decodeFixed looks at bit 0 only.
    case FieldType::Boolean: out[0] = char(v.toBool() ? 0x81 : 0x80); return;
    case FieldType::Float:
    case FieldType::Currency: putDouble(out, v.toDouble()); return;
    case FieldType::Date:
        putSigned(out, qint64(std::floor(dateTimeOf(v))) + kDateDelta, 4);
        return;
    case FieldType::Time: putSigned(out, msOfDay(dateTimeOf(v)), 4); return;
    case FieldType::DateTime: {
        const TDateTime t = dateTimeOf(v);
        // Day and time are added as whole milliseconds before the conversion to double. A t of 2.5
        // is stored as (2 + kDateDelta) days plus half a day.
        putDouble(out, double((qint64(std::floor(t)) + kDateDelta) * kMsPerDay + msOfDay(t)));
        return;
    }
    case FieldType::Memo:
    case FieldType::Blob: return;  // the writer lays these out
    }
}

QVariant decodeFixed(std::uint8_t code, const char* p, int size, int codePage)
{
    // Text is handled before the null test because it ends at the first zero byte or at the full
    // width. An empty string therefore reads back as null.
    if (code == tAlpha) {
        int n = 0;
        while (n < size && p[n])
            ++n;
        if (n == 0)
            return {};
        return bytesText(QByteArray(p, n), codePage);
    }
    if (allZero(p, size))
        return {};
    switch (code) {
    case tShort: return int(getSigned(p, 2));
    case tLong:
    case tAutoInc: return int(getSigned(p, 4));
    case tLogical: return bool(quint8(p[0]) & 0x01);
    case tNumber:
    case tMoney: return getDouble(p);
    case tDate: return double(getSigned(p, 4) - kDateDelta);
    case tTime: return double(getSigned(p, 4)) / double(kMsPerDay);
    case tTimestamp: {
        const double ms = getDouble(p);
        // Whole days are split off and kDateDelta is removed before the time of day is added as a
        // fraction, the reverse of the DateTime case in encodeInto.
        const double days = std::floor(ms / double(kMsPerDay));
        return days - double(kDateDelta) + (ms - days * double(kMsPerDay)) / double(kMsPerDay);
    }
    case tBytes: return QByteArray(p, size);
    default: return {};
    }
}

// Uppercases ASCII letters in place in CP932 bytes. Trail bytes can fall in the range a to z:
// without the skip, 83 61 would turn into 83 41, another character. A lead byte in last place
// simply ends the loop.
void upperKey(char* p, int n)
{
    for (int i = 0; i < n; ++i) {
        const quint8 c = quint8(p[i]);
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
            ++i;  // the trail byte of a double-byte character stays
            continue;
        }
        if (c >= 'a' && c <= 'z')
            p[i] = char(c - 0x20);
    }
}

bool isFamilyExtension(const QString& ext)
{
    static const QStringList fixed = {QStringLiteral("DB"), QStringLiteral("PX"), QStringLiteral("MB"),
                                      QStringLiteral("VAL"), QStringLiteral("TV"), QStringLiteral("FAM")};
    const QString e = ext.toUpper();
    if (fixed.contains(e))
        return true;
    if (e.size() >= 2 && (e[0] == QLatin1Char('X') || e[0] == QLatin1Char('Y'))) {
        // Takes X or Y, an optional G and then a number, so X01 and YG3 pass. XG leaves nothing to
        // parse and fails.
        const QString rest = e.mid(e[1] == QLatin1Char('G') ? 2 : 1);
        bool ok = false;
        rest.toInt(&ok);
        return ok && !rest.isEmpty();
    }
    return false;
}

}  // namespace wd::paradox::detail
