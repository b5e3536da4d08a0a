// The over/under list's amounts of a line and its department captions, and
// the lines of employees adjusted by the engine.
#include "yearend/uKabusokukinList.h"

#include "engine/uNencho.h"
#include "yearend/tests/ReportFixture.h"

#include <gtest/gtest.h>

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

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

using KabusokuLines = YearEndReportCompany;

// 100,000 of salary in January with 5,000 withheld, a bonus of 100,000
// with 7,000, and 100,000 of a previous employer with 3,000: a year of
// 300,000 bears no tax, so all 15,000 withheld is refunded.
TEST_F(KabusokuLines, EveryTaxWithheldCounts)
{
    const int key = addReportEmployee({.key = 1, .code = QStringLiteral("0001")});
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), key,
              {{"ZensyokuFlg", true}, {"ZenSyunyu", 100000}, {"ZenSyotoku", 3000}});
    TNenchoTablesOpen t(company());
    writeNenchoMeisai(t.nenchoMeisai, {.Syain = key, .SikyuKbn = 0, .SikyuKai = 1, .KazeiSikyu = 100000, .CalcZeigaku = 5000});
    writeNenchoMeisai(t.nenchoMeisai, {.Syain = key, .SikyuKbn = 1, .SikyuKai = 1, .KazeiSikyu = 100000, .CalcZeigaku = 7000});
    ASSERT_TRUE(t.syain.locate(QStringLiteral("SearchKey"), {key}));
    ASSERT_TRUE(nenchoKeisan(t.tables, KaisyaDef, key));
    const std::vector<TKabusokuLine> lines = funcKabusokuLines(company(), {key});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Amounts, (TKabusokuAmounts{15000, 15000, 0}));
}

}  // namespace
