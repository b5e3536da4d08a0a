#include "schema/DataListRec.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace wd;

TEST(DataListRec, TextFieldsAreZeroTerminatedCp932)
{
    struct Case {
        const char* text;
        const char* stored;  // what the 5-byte field reads back
        int bytes;           // bytes before the first zero
    };
    const Case cases[] = {
        {"A001", "A001", 4},
        {"A0012", "A001", 4},     // one byte is the terminator
        {"株式会社", "株式", 4},  // two-byte characters are never cut
        {"ｶﾌﾞｼｷ", "ｶﾌﾞｼ", 4},     // half-width kana take one byte each
        {"ab株", "ab株", 4},
        {"abc株", "abc", 3},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        TDataListRec rec;
        std::memset(&rec, 0x7F, sizeof rec);
        setDataListText(rec.KaisyaCode, QString::fromUtf8(c.text));
        EXPECT_EQ(dataListText(rec.KaisyaCode), QString::fromUtf8(c.stored)) << c.text;
        EXPECT_EQ(int(std::strlen(rec.KaisyaCode)), c.bytes) << c.text;
        for (int i = c.bytes; i < 5; ++i)
            EXPECT_EQ(rec.KaisyaCode[i], 0) << c.text << " byte " << i;
        EXPECT_EQ(rec.OpCode[0], 0x7F) << "the next field is left alone";
    }
    // A field the caller filled to the end without a zero reads whole.
    TDataListRec rec;
    std::memcpy(rec.OpCode, "ABCDE", 5);
    EXPECT_EQ(dataListText(rec.OpCode), QStringLiteral("ABCDE"));
}
