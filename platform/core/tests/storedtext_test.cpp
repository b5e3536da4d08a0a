/*
 * Runs tables of texts through the check for stored fields and the one for number texts, then
 * converts one full-width number to half width.
 */
#include "platform/core/storedtext.h"

#include <gtest/gtest.h>

using namespace wd;

namespace {

TEST(StoredText, FitsTheFieldOrIsRefusedWhole)
{
    // Lengths count bytes, two for a full-width character: ten kanji fill 20 bytes, eleven need
    // 22. "03-1234-" and the circled one make 8 + 2 = 10 of 15. With 0 bytes given, 300 letters
    // pass, so 0 sets no limit. Control characters and characters such as ü are refused even when
    // there is room.
    const struct {
        QString text;
        int bytes;
        bool leadingBlank;
        bool fits;
    } cases[] = {
        {QString(10, QChar(0x5c71)), 20, true, true},
        {QString(11, QChar(0x5c71)), 20, true, false},
        {QString(20, QChar(0xff71)), 20, true, true},  // half-width kana count one
        {QStringLiteral("山田\t太郎"), 20, true, false},
        {QStringLiteral("山田\n太郎"), 20, true, false},
        {QStringLiteral("山田\U0001F600"), 20, true, false},
        {QStringLiteral("03-1234-\u2460"), 15, true, true},
        {QStringLiteral("Müller"), 20, true, false},
        {QStringLiteral("\u3000山田"), 20, false, false},
        {QStringLiteral("\u3000山田"), 20, true, true},
        {QString(300, u'a'), 0, true, true},
        {QStringLiteral("山田\u2028太郎"), 20, true, false},  // a line separator pasted from a web page
        {QStringLiteral("山田\u0085"), 20, true, false},
        {QStringLiteral("山田\u007f"), 20, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funcStoredTextFits(c.text, c.bytes, c.leadingBlank), c.fits) << c.text.toStdString();
}

TEST(StoredText, NumberTexts)
{
    // Sign and decimal point are allowed separately. At least one digit is needed, and an exponent
    // is refused even with both allowed.
    const struct {
        QString text;
        bool decimals, signedNumber;
        bool number;
    } cases[] = {
        {QStringLiteral("2024"), false, false, true}, {QStringLiteral("-1"), false, false, false},
        {QStringLiteral("-1"), false, true, true},    {QStringLiteral("12.5"), false, false, false},
        {QStringLiteral("12.5"), true, false, true},  {QStringLiteral("1.2.3"), true, false, false},
        {QStringLiteral("1e5"), true, true, false},   {QStringLiteral("."), true, false, false},
        {QString(), false, false, false},              {QStringLiteral("+"), false, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funcIsNumberText(c.text, c.decimals, c.signedNumber), c.number) << c.text.toStdString();
    // The sign given is the mathematical minus, not the ASCII hyphen that comes out.
    EXPECT_EQ(funcHalfWidthNumber(QStringLiteral("\u2212１２．５")), QStringLiteral("-12.5"));
}

}  // namespace
