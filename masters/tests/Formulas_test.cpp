// The formulas of a company's calculated items: the names operands take,
// the search for formulas that lead back to the edited item, the save of an
// item's three formulas and the operand tree of the editor.
#include "masters/Formulas.h"
#include "masters/PayItems.h"

#include "foundation/core/MsgScript.h"
#include "masters/tests/CompanyFixture.h"

using namespace wd;
using namespace wd::masters;

namespace {

class Formulas : public test::CompanyFixture {
protected:
    void setCoded(int key, const QString& whenTrue)
    {
        exec(QStringLiteral("UPDATE mKoumoku SET KeisanSikiTrue = :T WHERE SearchKey = :K"),
             {{QStringLiteral("T"), whenTrue}, {QStringLiteral("K"), key}});
    }
};

TEST_F(Formulas, NamesLeaveOutTheHiddenRowsAndKnowEveryUnitPrice)
{
    const FormulaNames names = readFormulaNames(company);
    EXPECT_EQ(names.salaryItems.value(QStringLiteral("基本給")), QStringLiteral("SHIKYU0014"));
    EXPECT_EQ(names.bonusItems.value(QStringLiteral("賞与")), QStringLiteral("SHIKYU0032"));
    EXPECT_EQ(names.unitPrices.value(QStringLiteral("普通残業単価")), QStringLiteral("KEITAN0003"));
    // The items at the hidden places (13 at 82, 70 at 81, 26 at 121, 74 at
    // 122) take no operand name.
    const std::array<int, 8> excluded = excludedNameKeys(company);
    for (int key : {13, 70, 26, 74})
        EXPECT_NE(std::find(excluded.begin(), excluded.end(), key), excluded.end()) << key;
    EXPECT_FALSE(names.salaryItems.contains(QStringLiteral("時間外５")));
    EXPECT_FALSE(names.salaryItems.contains(QStringLiteral("時間外７手当")));
}

TEST_F(Formulas, TheCycleCheckFollowsCalculatedItemsAndEndsOnStoredCircles)
{
    // 23 uses 22, 22 uses 23: a circle already stored; 24 uses 23.
    setCoded(22, QStringLiteral("[SHIKYU0023]*2"));
    setCoded(23, QStringLiteral("[SHIKYU0022]+[KEITAN0003]"));
    setCoded(24, QStringLiteral("[SHIKYU0023]"));
    MsgScript script;
    EXPECT_FALSE(funcKoumokuCheck(company, 23, QStringLiteral("SHIKYU0022"), QStringLiteral("計算式設定")));
    EXPECT_FALSE(funcKoumokuCheck(company, 24, QStringLiteral("SHIKYU0022"), QStringLiteral("計算式設定")));
    // The circle 22-23 does not hold the search up when it never reaches 25.
    EXPECT_TRUE(funcKoumokuCheck(company, 24, QStringLiteral("SHIKYU0025"), QStringLiteral("計算式設定")));
    // A personal unit price is another operand than the item's value.
    setCoded(25, QStringLiteral("[SHIKYU0021K]"));
    EXPECT_TRUE(funcKoumokuCheck(company, 25, QStringLiteral("SHIKYU0021"), QStringLiteral("計算式設定")));
    EXPECT_EQ(script.count(), 0);
}

TEST_F(Formulas, TheCycleCheckRefusesWhenTheItemsCannotBeRead)
{
    company.deleteTable(QStringLiteral("mKoumoku.db"));
    MsgScript script;
    EXPECT_FALSE(funcKoumokuCheck(company, 23, QStringLiteral("SHIKYU0022"), QStringLiteral("計算式設定")));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].lines().first(), QStringLiteral("計算式設定(funcKoumokuCheck)"));
}

TEST_F(Formulas, SavingWritesBothFormsAndTheRounding)
{
    MsgScript script;
    const FormulaTexts display = {QStringLiteral("（［基本給］≧200000）＆（［出勤日数］＞0）"),
                                  QStringLiteral("｛普通残業単価｝×［普通残業］×1.25"), QStringLiteral("0")};
    const FormulaSaveResult r = saveItemFormulas(company, 23, display, 2, QStringLiteral("計算式設定"));
    EXPECT_EQ(r.status, FormulaSaveResult::Saved);
    EXPECT_EQ(script.count(), 0);
    const QString where = QStringLiteral("SearchKey = 23");
    EXPECT_EQ(value(QStringLiteral("mKoumoku"), where, QStringLiteral("JyoukenSiki")).toString(),
              QStringLiteral("([SHIKYU0014]>=200000)and([KINTAI0001]>0)"));
    EXPECT_EQ(value(QStringLiteral("mKoumoku"), where, QStringLiteral("KeisanSikiTrue")).toString(),
              QStringLiteral("[KEITAN0003]*[KINTAI0010]*1.25"));
    EXPECT_EQ(value(QStringLiteral("mKoumoku"), where, QStringLiteral("KeisanSikiFalse")).toString(), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("mKoumoku"), where, QStringLiteral("KeisanSikiTrueG")).toString(), display[1]);
    EXPECT_EQ(intValue(QStringLiteral("mKoumoku"), where, QStringLiteral("HasuuKubun2")), 2);
}

TEST_F(Formulas, ARefusedFormulaWritesNothing)
{
    const QString before = value(QStringLiteral("mKoumoku"), QStringLiteral("SearchKey = 23"), QStringLiteral("KeisanSikiTrue")).toString();
    struct Case {
        FormulaTexts display;
        int slot;
    };
    // 24 comes back to 23 through its own formula.
    setCoded(24, QStringLiteral("[SHIKYU0023]*2"));
    const Case cases[] = {
        {{QStringLiteral("［基本給］"), QString(), QString()}, kConditionFormula},
        {{QString(), QStringLiteral("［深夜残業手当］＋1"), QString()}, kTrueFormula},
        {{QString(), QStringLiteral("1"), QStringLiteral("2［基本給］")}, kFalseFormula},
        // Whatever the text, the save reads it without going down: deep
        // brackets, a long chain, a number no amount holds.
        {{QString(), QStringLiteral("（").repeated(10000) + QStringLiteral("1") + QStringLiteral("）").repeated(10000),
          QString()},
         kTrueFormula},
        {{QString(), QStringLiteral("1") + QStringLiteral("＋1").repeated(100000), QString()}, kTrueFormula},
        {{QString(), QStringLiteral("1"), QStringLiteral("9").repeated(400)}, kFalseFormula},
    };
    for (const Case& c : cases) {
        MsgScript script;
        const FormulaSaveResult r = saveItemFormulas(company, 23, c.display, 0, QStringLiteral("計算式設定"));
        EXPECT_EQ(r.status, FormulaSaveResult::Refused) << c.slot;
        EXPECT_EQ(r.refusedSlot, c.slot);
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown()[0].text, formulaRefusal(c.slot));
    }
    EXPECT_EQ(value(QStringLiteral("mKoumoku"), QStringLiteral("SearchKey = 23"), QStringLiteral("KeisanSikiTrue")).toString(), before);
}

TEST_F(Formulas, TheOperandTreeOffersWhatEachRootHolds)
{
    const std::vector<OperandNode> bonusTree = operandTree(company, kBonus);
    ASSERT_EQ(bonusTree.size(), 5u);
    QStringList roots;
    for (const OperandNode& r : bonusTree)
        roots << r.caption;
    EXPECT_EQ(roots, (QStringList{"給与", "賞与", "計算(個人単価)", "計算単価", "就業日数／時間"}));
    // The bonus payment group also lists item 32, whatever its group.
    const OperandNode& bonusPay = bonusTree[1].children[1];
    EXPECT_TRUE(std::any_of(bonusPay.children.begin(), bonusPay.children.end(),
                            [](const OperandNode& n) { return n.key == 32 && n.insertText == QStringLiteral("〔賞与〕"); }));
    // Salary attendance holds no items when bonus formulas are edited.
    EXPECT_TRUE(bonusTree[0].children[0].children.empty());
    // Personal unit prices of salary items in 「」.
    const OperandNode& personalSalaryPay = bonusTree[2].children[0].children[0];
    ASSERT_FALSE(personalSalaryPay.children.empty());
    EXPECT_EQ(personalSalaryPay.children[0].insertText, QStringLiteral("「日給」"));
    EXPECT_EQ(bonusTree[4].children[0].insertText, QStringLiteral("《就業日数(１ヶ月)》"));
    EXPECT_EQ(bonusTree[4].children[2].key, -3);

    const std::vector<OperandNode> salaryTree = operandTree(company, kSalary);
    const OperandNode& salaryAttendance = salaryTree[0].children[0];
    ASSERT_FALSE(salaryAttendance.children.empty());
    EXPECT_EQ(salaryAttendance.children[0].insertText, QStringLiteral("［出勤日数］"));
    EXPECT_TRUE(salaryAttendance.children[0].payItem);
}

}  // namespace
