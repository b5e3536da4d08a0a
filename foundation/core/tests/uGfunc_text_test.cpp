#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"

#include <gtest/gtest.h>

using namespace wd;

namespace {

TEST(Texts, TrimAndSpaceDelete)
{
    struct Case {
        const char* text;
        const char* trimmed;
        const char* spaceless;
    };
    const Case cases[] = {
        {"　 a 　", "a", "a"},
        {"", "", ""},
        {"\t a\r\n", "a", "\ta\r\n"},
        {"　　", "", ""},
        {"a　b", "a　b", "ab"},
        {" 山田 　太郎　", "山田 　太郎", "山田太郎"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(funcTrim(QString::fromUtf8(c.text)), QString::fromUtf8(c.trimmed)) << c.text;
        EXPECT_EQ(funcSpaceDelete(QString::fromUtf8(c.text)), QString::fromUtf8(c.spaceless)) << c.text;
    }
    EXPECT_EQ(funcCommaDelete(QStringLiteral("1,2,,3")), QStringLiteral("123"));
}

TEST(Texts, Space)
{
    EXPECT_EQ(funcSpace(510), QString(510, QLatin1Char(' ')));
    EXPECT_EQ(funcSpace(3), QStringLiteral("   "));
    for (const int n : {511, 0, -1})
        EXPECT_TRUE(funcSpace(n).isEmpty()) << n;
}

TEST(Texts, LeftAndRightStrAreAlwaysExactlyNBytes)
{
    struct Case {
        const char* text;
        int n;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {"ab", 4, "ab  ", "  ab"},
        {"abcdef", 3, "abc", "def"},
        {"給与", 4, "給与", "給与"},
        {"給与", 5, "給与 ", " 給与"},
        {"給与", 3, "給 ", " 与"},  // half a character becomes a space
        {"a給与", 2, "a ", "与"},
        {"a給与", 4, "a給 ", "給与"},
        {"ｶﾅ漢", 3, "ｶﾅ ", "ﾅ漢"},
        {"漢ｶ", 2, "漢", " ｶ"},
        {"", 2, "  ", "  "},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString left = funcLeftStr(text, c.n);
        const QString right = funcRightStr(text, c.n);
        EXPECT_EQ(left, QString::fromUtf8(c.left)) << c.text << " " << c.n;
        EXPECT_EQ(right, QString::fromUtf8(c.right)) << c.text << " " << c.n;
        EXPECT_EQ(cp932::byteLength(left), c.n);
        EXPECT_EQ(cp932::byteLength(right), c.n);
    }
    EXPECT_TRUE(funcLeftStr(QStringLiteral("abc"), 0).isEmpty());
    EXPECT_TRUE(funcRightStr(QStringLiteral("abc"), -2).isEmpty());
}

TEST(Texts, MidByteCutsOnCharacterBoundaries)
{
    struct Case {
        const char* text;
        int start;
        int end;
        const char* expected;
    };
    const Case cases[] = {
        {"給与計", 2, 5, "給与"},  // the character cut by the start column is kept
        {"給与計", 3, 5, "与"},    // the one cut by the end column is left out
        {"給与計", 5, 4, ""},
        {"給与計", 0, 2, "給"},
        {"給与計", 1, 1, ""},
        {"給与計", 1, 100, "給与計"},
        {"ab給c", 3, 4, "給"},
        {"ab給c", 4, 5, "給c"},
        {"abc", 2, 2, "b"},
        {"", 1, 10, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcMidByte(QString::fromUtf8(c.text), c.start, c.end), QString::fromUtf8(c.expected))
            << c.text << " " << c.start << "-" << c.end;
}

TEST(Texts, AdjacentMidByteRangesNeitherLoseNorRepeatACharacter)
{
    const QString address = QStringLiteral("東京都千代田区丸の内1-2-3 ﾏﾙﾉｳﾁﾋﾞﾙ 12階 総務部給与課");
    for (const int width : {1, 2, 3, 7, 40}) {
        QString joined;
        for (int from = 1; from <= cp932::byteLength(address); from += width)
            joined += funcMidByte(address, from, from + width - 1);
        EXPECT_EQ(joined, address) << width;
    }
}

TEST(KanaAndWidth, MappingTable)
{
    struct Case {
        const char* text;
        unsigned flags;
        const char* expected;
    };
    const Case cases[] = {
        {"ｶﾞｷﾞｸﾞｹﾞｺﾞ", LCMAP_FULLWIDTH, "ガギグゲゴ"},
        {"ﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞ", LCMAP_FULLWIDTH, "ダヂヅデド"},
        {"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟﾊﾞ", LCMAP_FULLWIDTH, "パピプペポバ"},
        {"ｳﾞ", LCMAP_FULLWIDTH, "ヴ"},
        {"ｱﾞｶﾟ", LCMAP_FULLWIDTH, "ア゛カ゜"},
        {"ﾞﾟ", LCMAP_FULLWIDTH, "゛゜"},
        {"ABC 123-~", LCMAP_FULLWIDTH, "ＡＢＣ　１２３－～"},
        {"｢ｶﾅ｣､｡･ｰｦｯｧ", LCMAP_FULLWIDTH, "「カナ」、。・ーヲッァ"},
        {"ｶﾞｯｺｳ", LCMAP_FULLWIDTH | LCMAP_HIRAGANA, "がっこう"},
        {"がっこう ゝゞ", LCMAP_KATAKANA, "ガッコウ ヽヾ"},
        {"ガッコウ ヽヾヴ", LCMAP_HIRAGANA, "がっこう ゝゞゔ"},
        {"ガッコウ", LCMAP_HALFWIDTH, "ｶﾞｯｺｳ"},
        {"ＡＢＣ　１２３－￥", LCMAP_HALFWIDTH, "ABC 123-\\"},
        {"「カナ」、。・ー", LCMAP_HALFWIDTH, "｢ｶﾅ｣､｡･ｰ"},
        {"パピプペポヴヂヅ", LCMAP_HALFWIDTH, "ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟｳﾞﾁﾞﾂﾞ"},
        {"ヵヶヮヰヱ", LCMAP_HALFWIDTH, "ヵヶヮヰヱ"},  // no half-width form
        {"がっこう", LCMAP_HIRAGANA | LCMAP_HALFWIDTH, "がっこう"},
        {"給与 abc", LCMAP_HALFWIDTH | LCMAP_KATAKANA, "給与 abc"},
        {"abc", LCMAP_UPPERCASE, "ABC"},
        {"ｶﾅ", LCMAP_HALFWIDTH | LCMAP_FULLWIDTH, "ｶﾅ"},  // contradictory: width left alone
        {"", LCMAP_FULLWIDTH, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcLCMapString(QString::fromUtf8(c.text), c.flags), QString::fromUtf8(c.expected)) << c.text;
}

TEST(KanaAndWidth, EveryHalfWidthKanaSurvivesTheRoundTrip)
{
    for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) {
        for (const QString& mark : {QString(), QStringLiteral("ﾞ"), QStringLiteral("ﾟ")}) {
            const QString half = QString(QChar(c)) + mark;
            const QString full = funcLCMapString(half, LCMAP_FULLWIDTH);
            EXPECT_EQ(funcLCMapString(full, LCMAP_HALFWIDTH), half) << half.toStdString();
            EXPECT_TRUE(cp932::canEncode(full)) << full.toStdString();
        }
    }
}

TEST(KanaAndWidth, HankakuKanaAndZenkaku)
{
    EXPECT_EQ(funcHankakuKana(QStringLiteral("やまだ　タロウ")), QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"));
    EXPECT_EQ(funcHankakuKana(QStringLiteral("ぎんこう（ほんてん）")), QStringLiteral("ｷﾞﾝｺｳ(ﾎﾝﾃﾝ)"));
    EXPECT_EQ(funcZenkaku(QStringLiteral("27")), QStringLiteral("２７"));
    EXPECT_EQ(funcZenkaku(QStringLiteral("ﾔﾏﾀﾞ 1")), QStringLiteral("ヤマダ　１"));
    const QString longText = funcZenkaku(QString(600, QLatin1Char('a')));
    EXPECT_EQ(longText, QString(511, QChar(0xFF41))) << "1023 bytes hold 511 full-width characters";
}

}  // namespace
