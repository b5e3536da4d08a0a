// The over/under list's amounts of a line and its department captions.
#include "yearend/uKabusokukinList.h"

#include <gtest/gtest.h>

using namespace wd::yearend;

namespace {

TEST(KabusokuAmounts, TheSignDecidesTheColumn)
{
    struct Case {
        Yen gensen, kabusoku;
        TKabusokuAmounts expected;
    } cases[] = {
        {80'000, -5'000, {80'000, 5'000, 0}},
        {80'000, 0, {80'000, 0, 0}},
        {80'000, 3'000, {80'000, 0, 3'000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcKabusokuAmounts(c.gensen, c.kabusoku), c.expected) << c.kabusoku;
}

TEST(KabusokuAmounts, DepartmentCaptions)
{
    EXPECT_EQ(funcBumonCaption({QStringLiteral("本社"), QString(), QString(), QString()}), QStringLiteral("部門名：本社"));
    EXPECT_EQ(funcBumonCaption({QStringLiteral("本社"), QStringLiteral("営業部"), QStringLiteral("一課"), QString()}),
              QStringLiteral("部門名：本社－営業部－一課"));
}

}  // namespace
