#include "foundation/core/uGfunc.h"

#include <gtest/gtest.h>

using namespace wd;

namespace {

struct SplitCase {
    const char* line;
    int max;
    bool result;
    QStringList fields;  // the fields 0..lastIndex
    bool overflow = false;
};

TEST(FuncSplit, FieldsQuotesCommentsAndSurplus)
{
    const SplitCase cases[] = {
        {"1,,3", 50, true, {"1", "", "3"}},
        {"single", 50, true, {"single"}},
        {"a,", 50, true, {"a", ""}},
        {",", 50, true, {"", ""}},
        {"\"a,b\",c", 50, true, {"a,b", "c"}},      // a quoted comma stays, the quotes go
        {"\"x\",y", 50, true, {"x", "y"}},
        {"\"\",x", 50, true, {"", "x"}},
        {"\",\",x", 50, true, {",", "x"}},          // a quoted separator alone
        {"a,\"b,c\"", 50, true, {"a", "b,c"}},      // closed by the end of the line
        {"\"b,c\"", 50, true, {"b,c"}},
        {"a,\"\"", 50, true, {"a", ""}},
        {"a\"b,c", 50, true, {"a\"b", "c"}},        // a quote inside a plain field is kept
        {"a,\"b\"c", 50, true, {"a", "b\"c"}},      // its quote closes nothing: unclosed
        {"\"open,never closed", 50, true, {"open,never closed"}},
        {"\"a,b\"c,d", 50, true, {"a,b\"c,d"}},     // no quote before a separator: unclosed
        {"a,\"open", 50, true, {"a", "open"}},
        {"abc//def,ghi", 50, true, {"abc"}},         // everything from "//" is dropped
        {"a,\"b//c\",d", 50, true, {"a", "b"}},
        {"", 50, false, {}},
        {"//only a comment", 50, false, {}},
        {"a,b,c,d", 1, true, {"a", "b"}, true},      // surplus fields are dropped
        {"a,b", 0, true, {"a"}, true},
        {"a,b,", 1, true, {"a", "b"}, true},
        {"\"x,y\",\"z,w\",v", 1, true, {"x,y", "z,w"}, true},
        {"a,b", 1, true, {"a", "b"}},
    };
    for (const SplitCase& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        QStringList fields(7, QStringLiteral("stale"));
        int last = -1;
        bool overflow = !c.overflow;
        EXPECT_EQ(funcSplit(line, QLatin1Char(','), fields, last, c.max, &overflow), c.result) << c.line;
        ASSERT_EQ(fields.size(), c.max + 1) << c.line;
        const int filled = c.result ? int(c.fields.size()) : 0;
        EXPECT_EQ(last, c.result ? filled - 1 : 0) << c.line;
        EXPECT_EQ(fields.mid(0, filled), c.fields) << c.line;
        for (int i = filled; i < fields.size(); ++i)
            EXPECT_TRUE(fields[i].isEmpty()) << c.line << " field " << i;
        EXPECT_EQ(overflow, c.overflow) << c.line;
    }
}

TEST(FuncSplit, OtherSeparatorsAndNoRoomAtAll)
{
    QStringList fields;
    int last = 0;
    ASSERT_TRUE(funcSplit(QStringLiteral("給与\t\"賞与\t手当\"\t"), QLatin1Char('\t'), fields, last, 15));
    EXPECT_EQ(last, 2);
    EXPECT_EQ(fields.mid(0, 3), (QStringList{QStringLiteral("給与"), QStringLiteral("賞与\t手当"), QString()}));

    fields = QStringList{QStringLiteral("x")};
    EXPECT_FALSE(funcSplit(QStringLiteral("a,b"), QLatin1Char(','), fields, last, -1));
    EXPECT_TRUE(fields.isEmpty());
    EXPECT_EQ(last, 0);
}

}  // namespace
