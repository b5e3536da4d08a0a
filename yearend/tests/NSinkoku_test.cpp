// The premium page's calculation over typed values and its kind rules.
#include "yearend/NSinkoku.h"

#include <gtest/gtest.h>

#include <functional>

using namespace wd;
using namespace wd::yearend;

namespace {

TEST(SinkokuKeisan, TotalsAndDeductions)
{
    // A case fills a fresh input through set and compares just the sums that check names, so a sum
    // left out of check is not tested there.
    struct Case {
        const char* what;
        int year;
        std::function<void(TSinkokuInput&)> set;
        std::function<void(const THokenKoujoSums&)> check;
    };
    const Case cases[] = {
        {"new, old, care and pension", 2016,
         [](TSinkokuInput& in) {
             // By the 2016 scales, new 60,000 / 4 + 20,000 = 35,000 and old 30,000 / 2 + 12,500 =
             // 27,500. Their sum of 62,500 is held to 40,000 in IpanGokei3. With care at 32,500
             // and pension at 40,000 the three kinds come to 112,500.
             in.IpanKubun = {"新", "旧", "", ""};
             in.IpanKingaku = {60'000, 30'000, 0, 0};
             in.KaigoKingaku = {50'000, 0};
             in.NenkinKubun = {"新", "", ""};
             in.NenkinKingaku = {100'000, 0, 0};
         },
         [](const THokenKoujoSums& s) {
             EXPECT_EQ(s.IpanGokei1, 35'000);
             EXPECT_EQ(s.IpanGokei2, 27'500);
             EXPECT_EQ(s.IpanGokei3, 40'000);
             EXPECT_EQ(s.IpanGokei, 40'000);
             EXPECT_EQ(s.KaigoGokei, 32'500);
             EXPECT_EQ(s.NenkinGokei, 40'000);
             EXPECT_EQ(s.SeimeiGokei, 112'500);
         }},
        {"caps at 40,000 and 120,000", 2016,
         [](TSinkokuInput& in) {
             in.IpanKubun = {"旧", "", "", ""};
             in.IpanKingaku = {200'000, 0, 0, 0};
             in.KaigoKingaku = {100'000, 0};
             in.NenkinKubun = {"旧", "", ""};
             in.NenkinKingaku = {200'000, 0, 0};
         },
         [](const THokenKoujoSums& s) {
             EXPECT_EQ(s.IpanGokei3, 40'000);
             // The old kind alone gives 50,000 and beats the combined figure, which stops at
             // 40,000, so the larger one is taken. The three kinds, 50,000 + 40,000 + 50,000 =
             // 140,000, are then cut to 120,000.
             EXPECT_EQ(s.IpanGokei, 50'000);
             EXPECT_EQ(s.SeimeiGokei, 120'000);
         }},
        {"a line without a kind counts nowhere", 2016,
         [](TSinkokuInput& in) {
             in.IpanKubun = {"", "x", "", ""};
             in.IpanKingaku = {10'000, 10'000, 0, 0};
         },
         [](const THokenKoujoSums& s) { EXPECT_EQ(s.IpanGokeiA + s.IpanGokeiB, 0); }},
        {"earthquake and old long-term", 2016,
         [](TSinkokuInput& in) {
             in.JisinKubun = {"地震", "旧長期"};
             in.JisinKingaku = {50'000, 30'000};
         },
         [](const THokenKoujoSums& s) {
             // Old long-term 30,000 / 2 + 5,000 would be 20,000 but stops at 15,000. Added to the
             // 50,000 for earthquake it makes 65,000, which stops at 50,000.
             EXPECT_EQ(s.JisinPart2, 15'000);
             EXPECT_EQ(s.JisinGokei, 50'000);
         }},
        {"2016 spouse: salary, business and a negative seventh", 2016,
         [](TSinkokuInput& in) {
             // The first column is salary: 1,030,001 less the salary deduction of 650,000 is
             // 380,001. The second is receipts less expenses, 100,000, which the negative seventh
             // income cancels. The total lands one yen above 380,000, where the special deduction
             // starts.
             in.HaiguSyunyu = {1'030'001, 300'000, 0, 0, 0, 0, 0};
             in.HaiguKeihi = {0, 200'000, 0, 0, 0, 0, 0};
             in.HaiguSyotoku7 = -100'000;
         },
         [](const THokenKoujoSums& s) {
             EXPECT_EQ(s.HaiguSyotoku[0], 380'001);
             EXPECT_EQ(s.HaiguSyotoku[1], 100'000);
             EXPECT_EQ(s.HaiguSyotokuGokei, 380'001);
             EXPECT_EQ(s.HaiguTokuKojo, 380'000);
         }},
        {"a total below 0", 2016,
         [](TSinkokuInput& in) {
             in.HaiguSyunyu = {0, 100'000, 0, 0, 0, 0, 0};
             in.HaiguKeihi = {0, 900'000, 0, 0, 0, 0, 0};
         },
         [](const THokenKoujoSums& s) {
             // The total keeps its sign instead of stopping at 0, and the deduction must still
             // come out as 0.
             EXPECT_EQ(s.HaiguSyotokuGokei, -800'000);
             EXPECT_EQ(s.HaiguTokuKojo, 0);
         }},
        {"2026, column a", 2026, [](TSinkokuInput& in) { in.HaiguSyunyu = {1'690'000, 0, 0, 0, 0, 0, 0}; },
         [](const THokenKoujoSums& s) { EXPECT_EQ(s.HaiguTokuKojo, 380'000); }},
        {"2026, column c", 2026,
         [](TSinkokuInput& in) {
             in.HaiguSyunyu = {1'690'000, 0, 0, 0, 0, 0, 0};
             // The spouse's salary is that of the case before. Only the employee's own estimate,
             // one yen above 9,500,000, moves the result from 380,000 to 130,000.
             in.HaiguMitumori = 9'500'001;
         },
         [](const THokenKoujoSums& s) { EXPECT_EQ(s.HaiguTokuKojo, 130'000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSinkokuInput in;
        c.set(in);
        c.check(SinkokuKeisan(in, {}, c.year, QStringLiteral("16")));
    }
    // A year without rules throws; it does not return sums of 0 that could pass for a result.
    EXPECT_THROW(SinkokuKeisan({}, {}, 2040, QStringLiteral("16")), engine::YearEndRuleError);
}

TEST(SinkokuKeisan, KindsFollowAmountsAndKeys)
{
    // An amount above 0 fills an empty kind with the first of its pair, a kind already chosen
    // stays, and an amount of 0 clears it. The last argument selects the earthquake pair.
    EXPECT_EQ(funcKubunAutoSet(QString(), 120'000, false), "新");
    EXPECT_EQ(funcKubunAutoSet(QString(), 1, true), "地震");
    EXPECT_EQ(funcKubunAutoSet(QStringLiteral("旧"), 5, false), "旧");
    EXPECT_EQ(funcKubunAutoSet(QStringLiteral("旧"), 0, false), "");
    bool handled = false;
    // The space key steps from empty to the first kind, the second and back to empty, while a
    // digit chooses directly and 0 clears. Another key leaves the kind as it was and sets handled
    // to false; the pointer may be omitted.
    EXPECT_EQ(funcKubunKey(QString(), QLatin1Char(' '), false), "新");
    EXPECT_EQ(funcKubunKey(QStringLiteral("新"), QLatin1Char(' '), false), "旧");
    EXPECT_EQ(funcKubunKey(QStringLiteral("旧"), QLatin1Char(' '), false), "");
    EXPECT_EQ(funcKubunKey(QStringLiteral("地震"), QLatin1Char(' '), true), "旧長期");
    EXPECT_EQ(funcKubunKey(QStringLiteral("新"), QLatin1Char('0'), false), "");
    EXPECT_EQ(funcKubunKey(QString(), QLatin1Char('2'), true, &handled), "旧長期");
    EXPECT_TRUE(handled);
    EXPECT_EQ(funcKubunKey(QStringLiteral("新"), QLatin1Char('x'), false, &handled), "新");
    EXPECT_FALSE(handled);
    EXPECT_EQ(funcKubunValue(QStringLiteral("旧長期")), 2);
    EXPECT_EQ(funcKubunText(1, true), "地震");
}

TEST(SinkokuKeisan, PeriodsAndTheIncomeAdjustment)
{
    for (const char* ok : {"", "1", "98", "99", " 5"})
        EXPECT_TRUE(funcKikanCheck(QString::fromLatin1(ok))) << ok;
    // The full-width digit is refused although it is a digit to Unicode. It lies outside Latin-1,
    // hence fromUtf8 here.
    for (const char* no : {"1a", "-1", "x", "１"})
        EXPECT_FALSE(funcKikanCheck(QString::fromUtf8(no))) << no;

    engine::YearEndDependants none, young;
    young.IppanU23 = 1;
    const engine::YearEndRegime y2025 = engine::yearEndRegime(2025, QStringLiteral("16"));
    // The adjustment does not exist in 2019, so the text is empty, whereas a later year always
    // explains in these cases why nothing applies.
    EXPECT_TRUE(funcSyotokuChoseiText(9'000'000, young, engine::yearEndRegime(2019, QStringLiteral("16"))).isEmpty());
    EXPECT_TRUE(funcSyotokuChoseiText(8'500'000, young, y2025).contains(QStringLiteral("850万円以下")));
    EXPECT_TRUE(funcSyotokuChoseiText(9'000'000, none, y2025).contains(QStringLiteral("適用なし")));
    // (9,000,000 - 8,500,000) x 10 %.
    EXPECT_EQ(funcSyotokuChoseiText(9'000'000, young, y2025),
              QStringLiteral("所得金額調整控除：適用あり（給与の収入金額の見積額が850万円超、23歳未満の扶養親族がいる） 50,000円"));
    engine::YearEndDependants disabled;
    disabled.TokuSyogai = 1;
    // Salary counts up to 10,000,000 only: (10,000,000 - 8,500,000) x 10 % = 150,000, not 350,000.
    EXPECT_TRUE(funcSyotokuChoseiText(12'000'000, disabled, y2025).endsWith(QStringLiteral("特別障害者がいる） 150,000円")));
}

}  // namespace
