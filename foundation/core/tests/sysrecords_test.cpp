/*
 * Checks the parts that fixed-layout records are built from: 10-byte Extended numbers, amounts
 * scaled to 64-bit integers, fixed-width cp932 texts, and fields reached by number. The byte
 * images matter as well as the values, so several checks compare memory directly. Text setters and
 * getters work as a pair on a field's width, and the numbered setters must touch nothing when the
 * number has no field.
 */
#include "foundation/core/SysRecords.h"

#include "platform/core/cp932.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

using namespace wd;

namespace {

// ---------------------------------------------------------------------------
// Extended: the 10 bytes are those of the x87 format, checked against the
// hardware's own long double where it is that format, and against bytes
// worked out by hand everywhere.

TEST(Extended, BytesOfKnownValues)
{
    struct Case {
        double value;
        unsigned char bytes[10];
    };
    // Least significant byte first: eight bytes of significand with its leading 1 stored, then
    // sign and exponent with a bias of 16383. For example 3.0 is 1.5 x 2^1: the significand's top
    // byte is C0 and the exponent 16384, 0x4000, is stored as 00 40. For -2.0 the sign bit makes
    // that 0xC000.
    const Case cases[] = {
        {0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}},
        {-0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x80}},
        {1.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
        {-2.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}},
        {0.5, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F}},
        {3.0, {0, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0x40}},
        {HUGE_VAL, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
    };
    for (const Case& c : cases) {
        const Extended e = Extended::fromDouble(c.value);
        EXPECT_EQ(std::memcmp(e.bytes, c.bytes, 10), 0) << c.value;
        Extended back{};
        std::memcpy(back.bytes, c.bytes, 10);
        EXPECT_EQ(back.toDouble(), c.value) << c.value;
        // -0.0 == 0.0 holds, so the comparison above would miss a lost sign.
        EXPECT_EQ(std::signbit(back.toDouble()), std::signbit(c.value)) << c.value;
    }
}

TEST(Extended, RoundTripsEveryKindOfDouble)
{
    // DBL_TRUE_MIN and its multiple are subnormal as doubles but within the normal range of
    // Extended, whose exponent has 15 bits, so the significand has to be shifted both ways.
    const double values[] = {0.0915,  1.0 / 3.0,     9.15,    1e300,         -1e-300, DBL_MIN,
                             DBL_MAX, DBL_TRUE_MIN,  -DBL_TRUE_MIN * 12345.0, 700005.0, -HUGE_VAL};
    for (double v : values)
        EXPECT_EQ(Extended::fromDouble(v).toDouble(), v) << v;
    // NaN is unequal to itself, so it cannot go in the table.
    EXPECT_TRUE(std::isnan(Extended::fromDouble(std::nan("")).toDouble()));
}

TEST(Extended, MatchesTheHardwareFormat)
{
    if (std::numeric_limits<long double>::digits != 64)
        GTEST_SKIP() << "long double is not the x87 format here";
    const double values[] = {0.0, 1.0, -1.5, 0.0915, 123456.789, 1e-310, DBL_MAX, 1e-5};
    for (double v : values) {
        const long double ld = v;
        // A long double may occupy more than the 10 bytes that carry its value; the padding stays
        // out of the comparison.
        unsigned char hw[sizeof(long double)] = {};
        std::memcpy(hw, &ld, sizeof ld);
        EXPECT_EQ(std::memcmp(Extended::fromDouble(v).bytes, hw, 10), 0) << v;
    }
    // A value with more precision than a double rounds to the nearest.
    const long double third = 1.0L / 3.0L;
    Extended e{};
    std::memcpy(e.bytes, &third, 10);
    EXPECT_EQ(e.toDouble(), 1.0 / 3.0);
}

TEST(Extended, AssignsAndReadsAsDouble)
{
    TKaisyaDef k{};
    k.KenpoSKRitu = 49.5;
    const double rate = k.KenpoSKRitu;
    EXPECT_EQ(rate, 49.5);
}

TEST(Currency, ScaledByTenThousand)
{
    struct Case {
        double amount;
        std::int64_t raw;
    };
    // Halves round away from zero: 0.00005 x 10,000 is 0.5 and becomes 1, its negative -1. 9e14
    // scales to 9 x 10^18, just within a signed 64-bit integer, which ends near 9.22 x 10^18; 1e20
    // does not fit and becomes 0, as NaN does.
    const Case cases[] = {{0, 0}, {-0.0, 0}, {1, 10000}, {-1234.5678, -12345678}, {0.00005, 1}, {-0.00005, -1},
                          {-300000, -3000000000}, {99999999999999, 999999999999990000},
                          {9e14, 9000000000000000000}, {1e20, 0}, {std::nan(""), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(currencyFromDouble(c.amount), c.raw) << c.amount;
    EXPECT_EQ(currencyToDouble(-12345678), -1234.5678);
}

// ---------------------------------------------------------------------------
// Texts

TEST(RecordText, CutsToWidthLessOneOnACharacterBoundary)
{
    struct Case {
        QString text;
        int width;
        QString stored;
    };
    // Width 5 leaves 4 bytes for text. In A株式会社 the A takes 1 and 株 takes 2; 式 would make 5, so it
    // is dropped whole and the fourth byte stays zero.
    const Case cases[] = {
        {QStringLiteral("ABC"), 5, QStringLiteral("ABC")},
        {QStringLiteral("ABCD"), 5, QStringLiteral("ABCD")},
        {QStringLiteral("ABCDE"), 5, QStringLiteral("ABCD")},
        {QStringLiteral("株式会社"), 5, QStringLiteral("株式")},     // 4 bytes exactly
        {QStringLiteral("A株式会社"), 5, QStringLiteral("A株")},     // the second kanji would need bytes 4-5
        {QStringLiteral("ｶﾌﾞｼｷ"), 5, QStringLiteral("ｶﾌﾞｼ")},      // half-width kana take one byte
        {QString(), 5, QString()},
    };
    for (const Case& c : cases) {
        char field[16];
        // A filler other than zero, in a buffer longer than the widths used, shows up both a
        // missing zero fill and a write past the field.
        std::memset(field, 'x', sizeof field);
        setRecordText(field, c.width, c.text);
        EXPECT_EQ(recordText(field, c.width), c.stored) << c.text.toStdString();
        EXPECT_EQ(field[c.width - 1], '\0') << "terminated: " << c.text.toStdString();
        EXPECT_EQ(field[c.width], 'x') << "nothing beyond the field";
        // The rest of the field is zeros, so records compare byte for byte.
        const int used = int(std::strlen(field));
        for (int i = used; i < c.width; ++i)
            EXPECT_EQ(field[i], '\0');
    }
}

TEST(RecordText, BytesAreCutWithoutSplittingACharacter)
{
    char field[5];
    setRecordBytes(field, 5, cp932::encode(QStringLiteral("A株式")));  // A + 4 bytes: one too many
    EXPECT_EQ(recordText(field, 5), QStringLiteral("A株"));
    // The length is given because the bytes hold a zero in the middle; what follows that zero is
    // not read back.
    setRecordBytes(field, 5, QByteArray("AB\0CD", 5));
    EXPECT_EQ(recordText(field, 5), QStringLiteral("AB"));
}

TEST(RecordText, AnUnterminatedFieldReadsToItsWidth)
{
    // There is no room for a terminator, so recordText has to stop at the width rather than search
    // for a zero.
    char field[4] = {'W', 'X', 'Y', 'Z'};
    EXPECT_EQ(recordText(field, 4), QStringLiteral("WXYZ"));
    TSystemDef s{};
    setRecordText(s.DataPas, QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
    EXPECT_EQ(recordText(s.DataPas), QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
    EXPECT_EQ(s.Ibase, 0) << "the text stays inside its field";
}

// ---------------------------------------------------------------------------
// Numbered fields

TEST(NumberedFields, ReachTheNamedFieldsAndIgnoreOthers)
{
    TSystemDef s{};
    setSysYobi(s, 15, 120);
    setSysPalette(s, 16, 0xFFFFFF);
    // Neither 21 nor 0 has a field, so both calls are dropped; the memcmp below checks that they
    // did not land in Reserved.
    setSysYobi(s, 21, 9);
    setSysYobi(s, 0, 9);
    EXPECT_EQ(s.Yobi15, 120);
    EXPECT_EQ(s.Palette16, 0xFFFFFF);
    EXPECT_EQ(sysYobi(s, 15), 120);
    EXPECT_EQ(sysYobi(s, 21), 0);
    EXPECT_EQ(std::memcmp(s.Reserved, TSystemDef{}.Reserved, sizeof s.Reserved), 0);

    TKaisyaDef k{};
    setKyuyoSikyu(k, 12, 45000.0);
    setKyuyoSimebi(k, 1, 44990.0);
    setSyahoMM(k, 12, 11);
    setSyoyoSikyu(k, 4, 45100.0);
    setSyoyoMei(k, 4, QStringLiteral("決算賞与です"));  // 12 bytes: cut to 10
    setSyoyoMei(k, 5, QStringLiteral("無視"));
    EXPECT_EQ(k.KyuyoSikyu12, 45000.0);
    EXPECT_EQ(k.KyuyoSimebi01, 44990.0);
    EXPECT_EQ(k.SyahoMM12, 11);
    EXPECT_EQ(k.SyoyoSikyu04, 45100.0);
    EXPECT_EQ(recordText(k.SyoyoMei04), QStringLiteral("決算賞与で"));
    EXPECT_EQ(k.SyoyoKaisuu, 0) << "the fourth name stays in its field";
    EXPECT_EQ(kyuyoSikyu(k, 12), 45000.0);
    EXPECT_EQ(kyuyoSikyu(k, 13), 0.0);
    EXPECT_EQ(syoyoMei(k, 4), QStringLiteral("決算賞与で"));
}

}  // namespace
