// The formula language: display forms compiled into coded forms or refused,
// coded forms read by the same grammar, and evaluation with the usual
// precedence.
#include "foundation/formula/FormulaLanguage.h"

#include <gtest/gtest.h>

using namespace wd::formula;

namespace {

FormulaNames names()
{
    FormulaNames n;
    n.salaryItems = {{QStringLiteral("基本給"), QStringLiteral("SHIKYU0014")},
                     {QStringLiteral("日給"), QStringLiteral("SHIKYU0015")},
                     {QStringLiteral("出勤日数"), QStringLiteral("KINTAI0001")},
                     {QStringLiteral("残業 手当"), QStringLiteral("SHIKYU0200")}};
    n.bonusItems = {{QStringLiteral("賞与"), QStringLiteral("SHIKYU0032")}};
    n.unitPrices = {{QStringLiteral("普通残業単価"), QStringLiteral("KEITAN0003")}};
    return n;
}

struct Case {
    const char* display;
    FormulaKind kind;
    const char* coded;  // nullptr: refused
};

constexpr auto E = FormulaKind::Expression;
constexpr auto C = FormulaKind::Condition;

const Case kCompileCases[] = {
    {"", E, ""},
    {"　 ", E, ""},
    {"［基本給］×1.25＋｛普通残業単価｝", E, "[SHIKYU0014]*1.25+[KEITAN0003]"},
    {"［基本給］ × 2", E, "[SHIKYU0014]*2"},
    {"（［基本給］－1）÷2", E, "([SHIKYU0014]-1)/2"},
    {"－［基本給］", E, "-[SHIKYU0014]"},
    {"「日給」×［出勤日数］", E, "[SHIKYU0015K]*[KINTAI0001]"},
    {"〔賞与〕＋『賞与』", E, "[SHIKYU0032]+[SHIKYU0032K]"},
    {"《就業日数(１ヶ月)》＋《就業時間(１日)》＋《就業時間(１ヶ月)》", E, "[SONOTA0001]+[SONOTA0002]+[SONOTA0003]"},
    {"［残業 手当］×2", E, "[SHIKYU0200]*2"},
    {"1.", E, "1."},
    {".5", E, ".5"},
    {"［基本給〕", E, "[SHIKYU0014]"},  // any closing bracket ends the name
    {"［基本給］　×　２", E, nullptr},  // full-width digits are no number
    {"1.2.3", E, nullptr},
    {".", E, nullptr},
    {"2［基本給］", E, nullptr},
    {"［基本給］2", E, nullptr},
    {"［基本給］［出勤日数］", E, nullptr},
    {"（1）（2）", E, nullptr},
    {"1］2", E, nullptr},
    {"［基本給］＞100", E, nullptr},
    {"［基本給］＆1", E, nullptr},
    {"［基本給］\n＋1", E, nullptr},
    {"［基本給］\t＋1", E, nullptr},
    {"abc", E, nullptr},
    {"ｱ", E, nullptr},
    {"［基本給", E, nullptr},
    {"［賞与］", E, nullptr},  // a bonus item's name as a salary item
    {"｛基本給｝", E, nullptr},
    {"《就業日数》", E, nullptr},
    {"（［基本給］＋1", E, nullptr},
    {"［基本給］＋", E, nullptr},
    {"×2", E, nullptr},
    {"［基本給］＞100", C, "[SHIKYU0014]>100"},
    {"（［基本給］≧20）＆（［出勤日数］＜5000）", C, "([SHIKYU0014]>=20)and([KINTAI0001]<5000)"},
    {"（［基本給］≦1）｜（［基本給］≠2）", C, "([SHIKYU0014]<=1)or([SHIKYU0014]<>2)"},
    {"［基本給］＝1＆［出勤日数］＞2", C, "[SHIKYU0014]=1and[KINTAI0001]>2"},
    {"［基本給］", C, nullptr},             // a number is no condition
    {"［基本給］＞1＞2", C, nullptr},       // comparisons do not chain
    {"（［基本給］＞1）＋1", C, nullptr},   // a truth is no number
    {"［基本給］＆［出勤日数］", C, nullptr},
    {"（［基本給］＞1）＆", C, nullptr},
};

TEST(FormulaCompile, DisplayFormsGiveTheirCodedFormsOrAreRefused)
{
    const FormulaNames n = names();
    for (const Case& c : kCompileCases) {
        const QString display = QString::fromUtf8(c.display);
        const std::optional<QString> coded = compileFormula(display, c.kind, n);
        if (c.coded) {
            ASSERT_TRUE(coded.has_value()) << c.display;
            EXPECT_EQ(*coded, QString::fromUtf8(c.coded)) << c.display;
            // What the compile writes, the check reads.
            EXPECT_TRUE(parseCoded(*coded, c.kind).has_value()) << c.coded;
        } else {
            EXPECT_FALSE(coded.has_value()) << c.display << " -> " << coded.value_or(QString()).toStdString();
        }
    }
}

TEST(FormulaCheck, CodedFormsOfOtherOriginAreReadByTheSameGrammar)
{
    const Case cases[] = {
        {"[a]*1.25+[b]", E, "ok"},
        {"([a]>=20)AND([c]<5000)", C, "ok"},
        {"[a] > 1 or [b] = 2", C, "ok"},
        {"2[a]", E, nullptr},
        {"[a].5", E, nullptr},
        {"1]2", E, nullptr},
        {"[a", E, nullptr},
        {"[]", E, nullptr},
        {"[a]>1", E, nullptr},
        {"[a]*", E, nullptr},
        {"1 2", E, nullptr},
        {"[a] not 1", C, nullptr},
        {"[a]=1=1", C, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseCoded(QString::fromUtf8(c.display), c.kind).has_value(), c.coded != nullptr) << c.display;
}

// A stored text may come from anywhere: deep nesting is refused, never
// followed down the stack, while formulas of a sensible size still read.
TEST(FormulaCheck, NestingIsBounded)
{
    const auto repeat = [](const char* part, int n) { return QString::fromLatin1(part).repeated(n); };
    struct {
        QString coded;
        FormulaKind kind;
        bool read;
    } cases[] = {
        {repeat("(", 50) + "1" + repeat(")", 50), E, true},
        {repeat("(", 100000) + "1" + repeat(")", 100000), E, false},
        {repeat("-", 100000) + "1", E, false},
        {"1" + repeat("+1", 200), E, true},
        {"1" + repeat("+1", 100000), E, false},
        {repeat("[a]=1 or ", 100000) + "[a]=2", C, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseCoded(c.coded, c.kind).has_value(), c.read) << c.coded.left(20).toStdString();
    const auto sum = parseCoded("1" + repeat("+1", 200), E);
    ASSERT_TRUE(sum.has_value());
    EXPECT_EQ(sum->evaluate({}), 201);
}

TEST(FormulaEvaluation, UsualPrecedenceAndTheChoiceOfExpression)
{
    const auto value = [](const QString& code) -> std::optional<double> {
        if (code == QLatin1String("A"))
            return 300000;
        if (code == QLatin1String("B"))
            return 20;
        return std::nullopt;
    };
    const struct {
        const char* coded;
        FormulaKind kind;
        std::optional<double> expected;
    } cases[] = {
        {"1+2*3", E, 7},
        {"(1+2)*3", E, 9},
        {"10-4-3", E, 3},
        {"8/4/2", E, 1},
        {"-2*3+-1", E, -7},
        {"[A]/[B]*1.25", E, 18750},
        {"1/(2-2)", E, std::nullopt},
        {"[C]+1", E, std::nullopt},
        {"([A]>=20)and([B]<5000)", C, 1},
        {"[B]<1 and [B]>100 or [A]=300000", C, 1},
        {"[B]<1 and ([B]>100 or [A]=300000)", C, 0},
        {"[B]<>20", C, 0},
    };
    for (const auto& c : cases) {
        const auto f = parseCoded(QString::fromUtf8(c.coded), c.kind);
        ASSERT_TRUE(f.has_value()) << c.coded;
        EXPECT_EQ(f->evaluate(value), c.expected) << c.coded;
    }
    EXPECT_EQ(evaluateItemFormula(QStringLiteral("[B]>10"), QStringLiteral("[A]*2"), QStringLiteral("1"), value), 600000);
    EXPECT_EQ(evaluateItemFormula(QStringLiteral("[B]>30"), QStringLiteral("[A]*2"), QStringLiteral("1"), value), 1);
    EXPECT_EQ(evaluateItemFormula(QString(), QStringLiteral("[B]+1"), QString(), value), 21);
    EXPECT_EQ(evaluateItemFormula(QStringLiteral("[B]>30"), QStringLiteral("[A]"), QString(), value), 0);
}

TEST(FormulaScan, OperandsFromBracketToBracket)
{
    EXPECT_EQ(scanOperands(QStringLiteral("[SHIKYU0015K]*[KINTAI0001]")),
              (QStringList{"SHIKYU0015K", "KINTAI0001"}));
    EXPECT_EQ(scanOperands(QStringLiteral("[A]+[B")), QStringList{"A"});
    EXPECT_EQ(scanOperands(QStringLiteral("1+2")), QStringList());
}

}  // namespace
