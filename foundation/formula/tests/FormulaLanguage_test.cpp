// The formula language: display forms compiled into coded forms or refused,
// coded forms read by the same grammar, and evaluation with the usual
// precedence.
#include "foundation/formula/FormulaLanguage.h"

#include <gtest/gtest.h>

using namespace wd::formula;

namespace {

// The name 残業 手当 holds a blank, so its lookup works only if blanks inside brackets are kept while
// those between tokens are dropped. 賞与 stands in bonusItems alone, which is why 〔賞与〕 is read and
// ［賞与］ is refused.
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

// One row of a table. The field coded doubles as the verdict: a null pointer expects a refusal,
// while an empty string expects success with an empty coded form, so the two are not
// interchangeable.
struct Case {
    const char* display;
    FormulaKind kind;
    const char* coded;  // nullptr: refused
};

constexpr auto E = FormulaKind::Expression;
constexpr auto C = FormulaKind::Condition;

// Blanks between tokens, ASCII or full-width, vanish from the coded form, whereas a tab or a line
// feed refuses the text. A name in 「」 or 『』 takes the code of its item plus K, so 「日給」 turns
// SHIKYU0015 into SHIKYU0015K. The same text can pass as one kind and fail as the other, as
// ［基本給］＞100 does, hence the kind in each row.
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
            // This has to come before the dereference below: an unexpected refusal ends the test
            // here instead of reading an empty optional.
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
    // Here display holds the coded text to read, and coded only says whether it is readable; the
    // word ok is compared with nothing. The codes a, b and c are in no name table: parseCoded
    // takes no names, so it checks the form of an operand and not its existence. Blanks are
    // accepted although compileFormula writes none, but they still separate, so 1 2 is two numbers
    // and refused.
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
    // The accepted rows stay well below the bounds, with 50 brackets of the hundred allowed and
    // 200 operators of the five hundred.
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
    // One followed by 200 times +1 makes 201, which shows that the chain is read to its end. It
    // names no operand, so the empty callable is never asked for a value.
    const auto sum = parseCoded("1" + repeat("+1", 200), E);
    ASSERT_TRUE(sum.has_value());
    EXPECT_EQ(sum->evaluate({}), 201);

    // The display forms the editor compiles, under the same bounds.
    const FormulaNames n = names();
    // These 20001 characters are within kMaxFormulaLength, so it is the nesting that refuses them.
    EXPECT_FALSE(compileFormula(QStringLiteral("（").repeated(10000) + "1" + QStringLiteral("）").repeated(10000), E, n));
    EXPECT_FALSE(compileFormula("1" + QStringLiteral("＋1").repeated(100000), E, n));
    EXPECT_TRUE(compileFormula(QStringLiteral("（").repeated(50) + "1" + QStringLiteral("）").repeated(50), E, n));
}

// A text longer than the formula fields keep, or one whose coded form
// would be, is refused: every formula that is saved reads again.
TEST(FormulaCheck, LengthIsBounded)
{
    // A balanced sum of 2^depth operands: long, but shallow.
    const auto balanced = [](const QString& leaf, int depth) {
        // Each round brackets two copies of the text, so the operands double while the nesting
        // grows by one: depth 2 gives （（x＋x）＋（x＋x））. A leaf of n characters ends as 2^depth * n +
        // 3 * (2^depth - 1).
        QString t = leaf;
        for (int d = 0; d < depth; ++d)
            t = QStringLiteral("（") + t + QStringLiteral("＋") + t + QStringLiteral("）");
        return t;
    };
    const FormulaNames n = names();
    // In coded form 1024 operands of 12 characters and 3 * 1023 brackets and signs make 15357
    // characters. There are 1023 operators in all, but no single chain of them is long, so the
    // bound on chains does not apply.
    const auto coded = compileFormula(balanced(QStringLiteral("［基本給］"), 10), E, n);
    ASSERT_TRUE(coded.has_value());
    ASSERT_GT(coded->size(), 15000);
    ASSERT_TRUE(parseCoded(*coded, E).has_value());
    EXPECT_EQ(parseCoded(*coded, E)->evaluate([](const QString&) { return 2.0; }), 2048);

    // One digit and 30000 blanks are one character too many; with 29999 blanks the text is exactly
    // kMaxFormulaLength and is read. Blanks count towards the length although they add nothing to
    // the formula.
    const QString spaced = QStringLiteral("1") + QString(kMaxFormulaLength, QLatin1Char(' '));
    EXPECT_FALSE(parseCoded(spaced, E).has_value());
    EXPECT_FALSE(compileFormula(spaced, E, n).has_value());
    EXPECT_TRUE(parseCoded(QStringLiteral("1") + QString(kMaxFormulaLength - 1, QLatin1Char(' ')), E).has_value());
    // Short names, long codes: the display fits, its coded form would not.
    FormulaNames shortNames;
    shortNames.salaryItems = {{QStringLiteral("A"), QStringLiteral("SHIKYU0014")}};
    // With 2048 operands the display takes 2048 * 3 + 3 * 2047 = 12285 characters, but the coded
    // form 2048 * 12 + 6141 = 30717, over the limit of 30000. One level less comes to 15357 and
    // compiles.
    const QString display = balanced(QStringLiteral("［A］"), 11);
    ASSERT_LT(display.size(), kMaxFormulaLength);
    EXPECT_FALSE(compileFormula(display, E, shortNames).has_value());
    EXPECT_TRUE(compileFormula(balanced(QStringLiteral("［A］"), 10), E, shortNames).has_value());
}

// Numbers are amounts: a constant beyond what an amount holds is refused,
// and a value beyond it is no value rather than infinity or zero.
TEST(FormulaCheck, NumbersStayWithinAmounts)
{
    // kLargestAmount lies between the first two constants. A number of 309 ones still fits a
    // double, so there the amount limit refuses it and not an overflow. In the last three rows the
    // constants are accepted and only the result is too large: 900000000000000 twice is 1.8e15.
    struct {
        QString coded;
        bool read;
        std::optional<double> value;
    } cases[] = {
        {QStringLiteral("922337203685477"), true, 922337203685477.0},
        {QStringLiteral("922337203685478"), false, std::nullopt},
        {QString(400, QLatin1Char('9')), false, std::nullopt},
        {QString(309, QLatin1Char('1')), false, std::nullopt},
        {QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1"), true, 0.0},
        {QStringLiteral("900000000000000*900000000000000"), true, std::nullopt},
        {QStringLiteral("900000000000000+900000000000000"), true, std::nullopt},
        {QStringLiteral("-900000000000000-100000000000000"), true, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto f = parseCoded(c.coded, E);
        ASSERT_EQ(f.has_value(), c.read) << c.coded.left(30).toStdString();
        if (f) {
            const auto v = f->evaluate({});
            ASSERT_EQ(v.has_value(), c.value.has_value()) << c.coded.left(30).toStdString();
            if (v)
                EXPECT_NEAR(*v, *c.value, 1e-4);
        }
    }
    EXPECT_FALSE(compileFormula(QString(400, QLatin1Char('9')), E, names()).has_value());
    // The empty condition holds, so the unreadable true expression is chosen. The result is no
    // value, not the 0 that an empty expression gives.
    EXPECT_EQ(evaluateItemFormula(QString(), QString(400, QLatin1Char('9')), QString(), {}), std::nullopt);
    // A stored text of any length: evaluated or refused.
    EXPECT_EQ(evaluateItemFormula(QString(), QStringLiteral("1") + QStringLiteral("+1").repeated(1000000), QString(), {}),
              std::nullopt);
    // A condition that does not parse is not a false one: that would choose the empty expression
    // and give 0.
    EXPECT_EQ(evaluateItemFormula(QStringLiteral("(").repeated(1000000) + QStringLiteral("1=1"), QStringLiteral("1"),
                                  QString(), {}),
              std::nullopt);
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
    // Equal operators join from the left: from the right, 10-4-3 would give 9 and 8/4/2 would give
    // 4. The two rows that differ only in brackets show that "and" binds tighter than "or":
    // without brackets the true [A]=300000 decides alone, with them the false [B]<1 does.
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
    // B is 20, so the first condition holds and gives 300000 * 2, while the second fails and gives
    // the other expression.
    EXPECT_EQ(evaluateItemFormula(QStringLiteral("[B]>10"), QStringLiteral("[A]*2"), QStringLiteral("1"), value), 600000);
    EXPECT_EQ(evaluateItemFormula(QStringLiteral("[B]>30"), QStringLiteral("[A]*2"), QStringLiteral("1"), value), 1);
    EXPECT_EQ(evaluateItemFormula(QString(), QStringLiteral("[B]+1"), QString(), value), 21);
    EXPECT_EQ(evaluateItemFormula(QStringLiteral("[B]>30"), QStringLiteral("[A]"), QString(), value), 0);
}

TEST(FormulaScan, OperandsFromBracketToBracket)
{
    EXPECT_EQ(scanOperands(QStringLiteral("[SHIKYU0015K]*[KINTAI0001]")),
              (QStringList{"SHIKYU0015K", "KINTAI0001"}));
    // The operand closed before the open bracket is kept. The scan does not judge the formula:
    // parseCoded refuses a text like this one.
    EXPECT_EQ(scanOperands(QStringLiteral("[A]+[B")), QStringList{"A"});
    EXPECT_EQ(scanOperands(QStringLiteral("1+2")), QStringList());
}

}  // namespace
