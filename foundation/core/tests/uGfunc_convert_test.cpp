#include "foundation/core/uGfunc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace wd;

namespace {

TEST(Conversions, StrToIntTrimsBothKindsOfSpace)
{
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"12", 12}, {" 12 ", 12}, {"　12　", 12}, {" 　12　 ", 12}, {"\t12\r\n", 12}, {"+7", 7}, {"-7", -7},
        {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int>::min()},
        // what does not convert
        {"１２", 12}, {"　－１", 0}, {"12a", 0}, {"１2ａ", 0}, {"1 2", 0}, {"", 0}, {"-", 0}, {"1.5", 0}, {"1,000", 0}, {"0x10", 0},
        {"$10", 0}, {"2147483648", 0}, {"-2147483649", 0}, {"99999999999999999999", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcStrToInt(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Conversions, StrToFloatAllowsOnlyHalfWidthBlanks)
{
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"1.5", 1.5}, {" 1.5 ", 1.5}, {"-0.25", -0.25}, {"+3", 3}, {".5", 0.5}, {"5.", 5}, {"1e3", 1000},
        {"1E-2", 0.01}, {"0.1", 0.1}, {"123456789.125", 123456789.125},
        {"　1.5", 0}, {"1.5　", 0}, {"1,234", 0}, {"abc", 0}, {"", 0}, {".", 0}, {"1e", 0}, {"e3", 0},
        {"1e999", 0}, {"1.2.3", 0}, {"- 1", 0}, {"nan", 0}, {"inf", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcStrToFloat(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Conversions, AmountsAreReadExactlyToTheTenThousandth)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* text;
        std::int64_t raw;
    };
    const Case cases[] = {
        {"1234.5", 12345000}, {" 12 ", 120000}, {"0.0001", 1}, {"-1", -10000}, {"0", 0}, {"-0", 0},
        {"0.1", 1000},                            // exact, unlike 0.1 as a double
        {"0.00005", 0}, {"0.00015", 2},           // halves to even
        {"0.000051", 1}, {"-1.23456", -12346}, {"1e2", 1000000}, {"12.5e-1", 12500},
        {"922337203685477.5807", kMax}, {"-922337203685477.5807", -kMax},
        {"922337203685477.5808", 0}, {"1e15", 0},  // beyond what an amount holds
        {"１２．５", 0}, {"１2.5", 125000},  // full-width digits are digits, a full-width point is not
        {"1,234", 0}, {"　5", 0}, {"12a", 0}, {"", 0}, {"１,０００", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcStrToCurrInt(QString::fromUtf8(c.text)).raw(), c.raw) << c.text;
}

TEST(Conversions, CommaAmounts)
{
    EXPECT_EQ(funcCommaStrToInt(QStringLiteral("1,234,567")), Currency::fromYen(1234567));
    EXPECT_EQ(funcCommaStrToInt(QStringLiteral("1,234.5")).toDouble(), 1234.5);
    EXPECT_EQ(funcCommaStrToInt(QStringLiteral("-1,000")), Currency::fromYen(-1000));
    EXPECT_EQ(funcCommaStrToInt(QStringLiteral(",,,")), Currency());
    EXPECT_EQ(funcCommaStrToInt(QStringLiteral("1，000")), Currency()) << "a full-width comma is no separator";
}

TEST(Conversions, DatesFlagsAndBooleans)
{
    EXPECT_EQ(funcStrToDate(QStringLiteral("2024/02/29")), encodeDate(2024, 2, 29));
    EXPECT_EQ(funcStrToDate(QStringLiteral("２０２４/０２/２９")), encodeDate(2024, 2, 29));
    EXPECT_EQ(funcStrToDate(QStringLiteral("2023/02/29")), 0);
    EXPECT_EQ(funcStrToDate(QStringLiteral("2024-02-29")), 0);
    EXPECT_EQ(funcStrToDate(QString()), 0);
    EXPECT_TRUE(funcIntToBool(1));
    for (const int v : {0, 2, -1})
        EXPECT_FALSE(funcIntToBool(v)) << v;
    EXPECT_EQ(funcBoolToStr(true), QStringLiteral("1"));
    EXPECT_EQ(funcBoolToStr(false), QStringLiteral("0"));
}

TEST(Conversions, KingakuToStrShowsWholeYenAndMarksNegatives)
{
    struct Case {
        std::int64_t raw;
        const char* expected;
    };
    const Case cases[] = {
        {-12345670000, "△1,234,567"}, {0, "0"}, {-4000, "△0"}, {9990000, "999"}, {10000000, "1,000"},
        {12345000, "1,235"}, {-12345000, "△1,235"}, {4999, "0"}, {5000, "1"}, {1000000000000, "100,000,000"},
        {std::numeric_limits<std::int64_t>::min(), "△922,337,203,685,478"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcKingakuToStr(Currency::fromRaw(c.raw)), QString::fromUtf8(c.expected)) << c.raw;
    EXPECT_EQ(funcKingakuToStr(-1234567.0), QStringLiteral("△1,234,567"));
    EXPECT_EQ(funcKingakuToStr(-0.4), QStringLiteral("△0"));
}

TEST(CurrencyAmounts, AddExactlyAndConvertFromTheTables)
{
    Currency sum;
    double dsum = 0;
    for (int i = 0; i < 10; ++i) {
        sum += Currency::fromDouble(0.1);
        dsum += 0.1;
    }
    EXPECT_EQ(sum, Currency::fromYen(1));
    EXPECT_NE(dsum, 1.0) << "the reason amounts are not doubles";
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2), Currency::fromRaw(3000));
    EXPECT_EQ(Currency::fromDouble(1234.5).raw(), 12345000);
    EXPECT_EQ(Currency::fromDouble(-0.00005).raw(), -1) << "halves away from zero";
    EXPECT_EQ(Currency::fromDouble(std::nan("")), Currency());
    EXPECT_EQ(Currency::fromDouble(1e300), Currency());
    EXPECT_EQ(Currency::fromRaw(3).toDouble(), 0.0003);
    EXPECT_EQ(Currency::fromYen(5) - Currency::fromYen(7), -Currency::fromYen(2));
    EXPECT_EQ(Currency::fromYen(250) * 3, Currency::fromYen(750));
    EXPECT_LT(Currency::fromRaw(-1), Currency());
}

}  // namespace
