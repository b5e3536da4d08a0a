/*
 * Moves values between C++ types and the raw bytes of the two packed records: ten-byte
 * floating-point numbers, scaled currency integers, CP932 texts of fixed width and runs of
 * numbered fields. Text given as a QString is encoded and then passes through the byte writer,
 * which clears the field and makes the final cut. The numbered numeric fields share one reader and
 * one writer that check the number and copy by offset. Nothing is kept between calls.
 */
#include "platform/core/SysRecords.h"

#include "platform/core/cp932.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace wd {

// ---------------------------------------------------------------------------
// Extended

namespace {

constexpr int kDoubleBias = 1023;
constexpr int kExtendedBias = 16383;
constexpr std::uint64_t kIntegerBit = std::uint64_t(1) << 63;

}  // namespace

// 1.0 has the exponent 1023, which becomes 16383, and an empty fraction: bytes 0 to 6 are 0,
// followed by 80, FF and 3F in hexadecimal.
Extended Extended::fromDouble(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const unsigned sign = unsigned(bits >> 63);
    const int exponent = int((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);

    unsigned biased = 0;
    std::uint64_t mantissa = 0;
    if (exponent == 0x7FF) {
        biased = 0x7FFF;
        // The shift by 11 puts the 52 fraction bits right under the integer bit. An infinity has
        // just that bit, while a NaN keeps its fraction.
        mantissa = kIntegerBit | (fraction << 11);
    } else if (exponent != 0) {
        biased = unsigned(exponent - kDoubleBias + kExtendedBias);
        mantissa = kIntegerBit | (fraction << 11);
    } else if (fraction != 0) {
        // A subnormal double is a normal extended number: shift its leading
        // one up to the integer bit.
        const int shift = std::countl_zero(fraction);
        mantissa = fraction << shift;
        // The smallest subnormal, 2^-1074, has 63 leading zeros and gives 15309.
        biased = unsigned(63 - 1074 - shift + kExtendedBias);
    }

    Extended e{};
    for (int i = 0; i < 8; ++i)
        e.bytes[i] = static_cast<unsigned char>(mantissa >> (8 * i));
    const unsigned top = biased | (sign << 15);
    e.bytes[8] = static_cast<unsigned char>(top & 0xFF);
    e.bytes[9] = static_cast<unsigned char>(top >> 8);
    return e;
}

double Extended::toDouble() const
{
    std::uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa |= std::uint64_t(bytes[i]) << (8 * i);
    const unsigned top = unsigned(bytes[8]) | (unsigned(bytes[9]) << 8);
    const bool negative = (top & 0x8000) != 0;
    const int biased = int(top & 0x7FFF);

    double magnitude = 0;
    if (biased == 0x7FFF) {
        // The shift drops the integer bit; if no other bit is set, the number is an infinity.
        magnitude = (mantissa << 1) == 0 ? HUGE_VAL : std::nan("");
    } else if (mantissa != 0) {
        // Denormals (biased 0) share the exponent of the smallest normal.
        const int exponent = (biased == 0 ? 1 : biased) - kExtendedBias - 63;
        // The mantissa is taken as a whole number, hence the 63 in the exponent. Its 64 bits are
        // rounded to 53 here.
        magnitude = std::ldexp(double(mantissa), exponent);
    }
    return negative ? -magnitude : magnitude;
}

std::int64_t currencyFromDouble(double amount)
{
    // Nothing that is not a finite amount a field can hold: zero.
    if (!std::isfinite(amount))
        return 0;
    // Whole yen, by far the most amounts, scale exactly without rounding.
    if (std::fabs(amount) < 1e14) {
        // Below 1e14 the scaled amount stays below 1e18 and fits 64 bits.
        const std::int64_t whole = std::int64_t(amount);
        if (double(whole) == amount)
            return whole * kCurrencyScale;
    }
    const long double scaled = static_cast<long double>(amount) * kCurrencyScale;
    // Keeps llroundl within its range: 1e15 would scale to 1e19, so it gives 0.
    if (std::fabs(scaled) >= 9.2233720368547758e18L)
        return 0;
    return std::llroundl(scaled);
}

// ---------------------------------------------------------------------------
// Texts

QString recordText(const char* field, int width)
{
    if (!field || width <= 0)
        return QString();
    // The search stops at width, so a field filled to its last byte is read whole and not past its
    // end.
    const char* end = static_cast<const char*>(std::memchr(field, 0, size_t(width)));
    const int n = end ? int(end - field) : width;
    return cp932::decode(QByteArray(field, n));
}

void setRecordText(char* field, int width, const QString& text)
{
    if (!field || width <= 0)
        return;
    setRecordBytes(field, width, cp932::encode(cp932::leftBytes(text, width - 1)));
}

void setRecordBytes(char* field, int width, const QByteArray& cp932)
{
    if (!field || width <= 0)
        return;
    // Clearing the whole field first removes the tail of a longer old text and supplies the
    // terminator.
    std::memset(field, 0, size_t(width));
    // A zero inside the bytes would end the text there anyway.
    int n = int(std::min<qsizetype>(cp932.size(), width - 1));
    const char* zero = static_cast<const char*>(std::memchr(cp932.constData(), 0, size_t(n)));
    if (zero)
        n = int(zero - cp932.constData());
    // Never leave the first byte of a two-byte character alone at the end.
    int pos = 0;
    // Walked from the start because a second byte can have the value of a first byte, so the last
    // byte alone does not tell. Two two-byte characters for a field of 4 give n = 3; the second
    // lead byte stands at 2 with nothing after it, and 2 bytes are copied.
    while (pos < n) {
        const auto b = static_cast<unsigned char>(cp932[pos]);
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        if (lead && pos + 1 >= n)
            break;
        pos += lead ? 2 : 1;
    }
    std::memcpy(field, cp932.constData(), size_t(pos));
}

void clearRecord(TSystemDef& rec)
{
    // Zero bytes are a valid value for the fields: 0, false, an empty text, and 0 as an Extended.
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
}

void clearRecord(TKaisyaDef& rec)
{
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
}

// ---------------------------------------------------------------------------
// Numbered fields

namespace {

// The numbered fields of one kind follow each other without a gap; they are
// reached by offset, since a packed member cannot be indexed as an array.
template <class T, class Rec>
T readAt(const Rec& rec, std::size_t first, int n, int count)
{
    T v{};
    // Numbers start at 1: Palette3 lies at 290 + 2 * 4 = 298. memcpy copes with an unaligned
    // address.
    if (n >= 1 && n <= count)
        std::memcpy(&v, reinterpret_cast<const char*>(&rec) + first + std::size_t(n - 1) * sizeof(T), sizeof(T));
    return v;
}

// The type of value sets the step and the number of bytes written, so the date setters pass a
// double and not a TDateTime.
template <class T, class Rec>
void writeAt(Rec& rec, std::size_t first, int n, int count, T value)
{
    if (n >= 1 && n <= count)
        std::memcpy(reinterpret_cast<char*>(&rec) + first + std::size_t(n - 1) * sizeof(T), &value, sizeof(T));
}

// The distance from first to last shows that the run has no gap; a field put in between stops the
// build here.
static_assert(offsetof(TSystemDef, Palette16) - offsetof(TSystemDef, Palette1) == 15 * 4);
static_assert(offsetof(TSystemDef, Yobi20) - offsetof(TSystemDef, Yobi1) == 19 * 4);
static_assert(offsetof(TKaisyaDef, KyuyoSikyu12) - offsetof(TKaisyaDef, KyuyoSikyu01) == 11 * 8);
static_assert(offsetof(TKaisyaDef, KyuyoSimebi12) - offsetof(TKaisyaDef, KyuyoSimebi01) == 11 * 8);
static_assert(offsetof(TKaisyaDef, SyahoMM12) - offsetof(TKaisyaDef, SyahoMM01) == 11 * 4);
static_assert(offsetof(TKaisyaDef, SyoyoSikyu04) - offsetof(TKaisyaDef, SyoyoSikyu01) == 3 * 8);
static_assert(offsetof(TKaisyaDef, SyoyoMei04) - offsetof(TKaisyaDef, SyoyoMei01) == 3 * 11);

}  // namespace

std::int32_t sysPalette(const TSystemDef& rec, int n)
{
    return readAt<std::int32_t>(rec, offsetof(TSystemDef, Palette1), n, 16);
}

void setSysPalette(TSystemDef& rec, int n, std::int32_t value)
{
    writeAt(rec, offsetof(TSystemDef, Palette1), n, 16, value);
}

std::int32_t sysYobi(const TSystemDef& rec, int n)
{
    return readAt<std::int32_t>(rec, offsetof(TSystemDef, Yobi1), n, 20);
}

void setSysYobi(TSystemDef& rec, int n, std::int32_t value)
{
    writeAt(rec, offsetof(TSystemDef, Yobi1), n, 20, value);
}

TDateTime kyuyoSikyu(const TKaisyaDef& rec, int month)
{
    return readAt<double>(rec, offsetof(TKaisyaDef, KyuyoSikyu01), month, 12);
}

void setKyuyoSikyu(TKaisyaDef& rec, int month, TDateTime value)
{
    writeAt(rec, offsetof(TKaisyaDef, KyuyoSikyu01), month, 12, double(value));
}

TDateTime kyuyoSimebi(const TKaisyaDef& rec, int month)
{
    return readAt<double>(rec, offsetof(TKaisyaDef, KyuyoSimebi01), month, 12);
}

void setKyuyoSimebi(TKaisyaDef& rec, int month, TDateTime value)
{
    writeAt(rec, offsetof(TKaisyaDef, KyuyoSimebi01), month, 12, double(value));
}

std::int32_t syahoMM(const TKaisyaDef& rec, int month)
{
    return readAt<std::int32_t>(rec, offsetof(TKaisyaDef, SyahoMM01), month, 12);
}

void setSyahoMM(TKaisyaDef& rec, int month, std::int32_t value)
{
    writeAt(rec, offsetof(TKaisyaDef, SyahoMM01), month, 12, value);
}

TDateTime syoyoSikyu(const TKaisyaDef& rec, int round)
{
    return readAt<double>(rec, offsetof(TKaisyaDef, SyoyoSikyu01), round, 4);
}

void setSyoyoSikyu(TKaisyaDef& rec, int round, TDateTime value)
{
    writeAt(rec, offsetof(TKaisyaDef, SyoyoSikyu01), round, 4, double(value));
}

QString syoyoMei(const TKaisyaDef& rec, int round)
{
    // Texts do not go through readAt, so the range is checked here. Round 2 starts 11 bytes after
    // SyoyoMei01, at 2195.
    if (round < 1 || round > 4)
        return QString();
    return recordText(reinterpret_cast<const char*>(&rec) + offsetof(TKaisyaDef, SyoyoMei01) + (round - 1) * 11, 11);
}

void setSyoyoMei(TKaisyaDef& rec, int round, const QString& name)
{
    if (round < 1 || round > 4)
        return;
    // Ten bytes of the name fit, which is five two-byte characters.
    setRecordText(reinterpret_cast<char*>(&rec) + offsetof(TKaisyaDef, SyoyoMei01) + (round - 1) * 11, 11, name);
}

}  // namespace wd
