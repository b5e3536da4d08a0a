// Calculation unit prices: a new one and its base rows, the name check,
// the rows completed by the save, and the delete refused while a formula
// uses the price.
#include "masters/UnitPrices.h"

#include "foundation/core/MsgScript.h"
#include "masters/tests/CompanyFixture.h"

using namespace wd;
using namespace wd::masters;

namespace wd::masters {
// Sits in wd::masters, not in the unnamed namespace below, because std::vector's own comparison
// finds it only by argument-dependent lookup. Without that, EXPECT_EQ on two item lists would not
// compile.
bool operator==(const BaseItem& a, const BaseItem& b)
{
    // All three fields count, so two lists are equal only with the same keys, names and ticks in
    // the same order.
    return a.key == b.key && a.name == b.name && a.included == b.included;
}
}  // namespace wd::masters

namespace {

const QString kCaption = QStringLiteral("計算単価設定");

class UnitPrices : public test::CompanyFixture {
protected:
    // Runs the path of a new price: an empty record, the name, the multiplier as typed text, and
    // the item list for key 0, which no stored price has. The multiplier stays text so that tests
    // can pass an empty or malformed one.
    UnitPriceSaveResult saveNew(const QString& name, const QString& multiplier = QStringLiteral("100"))
    {
        UnitPriceEdit e;
        e.price = newUnitPrice();
        e.price.set(QStringLiteral("ItemMei"), name);
        e.multiplierText = multiplier;
        e.items = baseItems(company, 0);
        return saveUnitPrice(company, e, kCaption);
    }
};

TEST_F(UnitPrices, ANewUnitPriceStartsWithTheBaseSalaryAndWritesOneRowPerItem)
{
    const std::vector<BaseItem> offered = baseItems(company, 0);
    ASSERT_GT(offered.size(), 1u);
    EXPECT_EQ(offered[0].key, kBaseSalaryKey);
    EXPECT_EQ(offered[0].name, QStringLiteral("基本給"));
    EXPECT_TRUE(offered[0].included);
    // Starts at 1 because row 0 is the base salary, the one item ticked beforehand. Keys 15 and 16
    // must not be offered at all.
    for (size_t i = 1; i < offered.size(); ++i) {
        EXPECT_FALSE(offered[i].included) << offered[i].name.toStdString();
        EXPECT_NE(offered[i].key, 15);
        EXPECT_NE(offered[i].key, 16);
    }
    EXPECT_EQ(newUnitPrice().i(QStringLiteral("Bairitu")), 100);

    // The record starts with a multiplier of 100, but the text decides: an empty one is stored as
    // 0, not as the default.
    const UnitPriceSaveResult r = saveNew(QStringLiteral("特別単価"), QString());
    ASSERT_EQ(r.status, UnitPriceSaveResult::Saved);
    // The new key is the highest installed one plus one, and the sign carries it padded to four
    // digits: 23 gives KEITAN0023.
    EXPECT_EQ(r.key, 23);  // after the 22 installed ones
    const QString where = QStringLiteral("SearchKey = 23");
    EXPECT_EQ(value(QStringLiteral("mKeisanT"), where, QStringLiteral("ItemSign")).toString(), QStringLiteral("KEITAN0023"));
    EXPECT_EQ(intValue(QStringLiteral("mKeisanT"), where, QStringLiteral("Bairitu")), 0);  // an empty multiplier
    // Unticked items get a row as well, with KeisanObj other than 1, so the table holds as many
    // rows as items were offered and one of them is marked.
    EXPECT_EQ(count(QStringLiteral("tKeiTObj"), QStringLiteral("TankaCode = 23")), int(offered.size()));
    EXPECT_EQ(count(QStringLiteral("tKeiTObj"), QStringLiteral("TankaCode = 23 AND KeisanObj = 1")), 1);
}

TEST_F(UnitPrices, NamesAreUniqueAlsoAgainstRowsTheWindowDoesNotList)
{
    // The row is changed directly in the table, so the name check has to look there and not in the
    // list the window shows.
    exec(QStringLiteral("UPDATE mKeisanT SET ItemAttr = 0, ItemMei = '旧単価' WHERE SearchKey = 22"));
    MsgScript script;
    EXPECT_EQ(saveNew(QStringLiteral("旧単価")).status, UnitPriceSaveResult::NameInUse);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("項目名：旧単価 は登録されています。"));
    EXPECT_EQ(count(QStringLiteral("mKeisanT"), QStringLiteral("ItemMei = '旧単価'")), 1);
    EXPECT_FALSE(funcItemMeiCheck(QString()));
}

// A value a field's rule refuses is told once and names its field in the
// result, so that the window goes to it; nothing is stored.
TEST_F(UnitPrices, AValueItsRuleRefusesNamesItsField)
{
    const int before = count(QStringLiteral("mKeisanT"));
    // The first entry spells out std::tuple because the plain braces after it give the compiler no
    // type to deduce. The cases are a line break in the name, a fraction and a negative
    // multiplier.
    for (const auto& [name, multiplier, column] :
         {std::tuple{QStringLiteral("単価\n二行"), QStringLiteral("100"), QStringLiteral("ItemMei")},
          {QStringLiteral("特別単価"), QStringLiteral("1.5"), QStringLiteral("Bairitu")},
          {QStringLiteral("特別単価"), QStringLiteral("-1"), QStringLiteral("Bairitu")}}) {
        // A fresh script in each pass, so that a count of 1 means one message for this refusal and
        // not a running total.
        MsgScript script;
        const UnitPriceSaveResult r = saveNew(name, multiplier);
        EXPECT_EQ(r.status, UnitPriceSaveResult::Refused) << multiplier.toStdString();
        EXPECT_EQ(r.column, column);
        EXPECT_EQ(script.count(), 1);
    }
    EXPECT_EQ(count(QStringLiteral("mKeisanT")), before);
}

TEST_F(UnitPrices, TheSaveCompletesMissingRowsAndTheListPrintRepairsNone)
{
    // A payment item added after the unit price was made.
    addRow(QStringLiteral("mKoumoku"), {{QStringLiteral("SearchKey"), 500}, {QStringLiteral("SortKey"), 100},
                                        {QStringLiteral("ShikyuKubun"), 0}, {QStringLiteral("ItemGroup"), 1},
                                        {QStringLiteral("ItemSign"), QStringLiteral("SHIKYU0500")},
                                        {QStringLiteral("ItemMei"), QStringLiteral("新手当")}, {QStringLiteral("ItemAttr"), 0}});
    // Item 500 has no tKeiTObj row yet. The print list must still show it, as not included, and
    // leave this count as it was.
    const int rows = count(QStringLiteral("tKeiTObj"));
    const std::vector<UnitPricePrintEntry> entries = unitPricePrintEntries(company, 3);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().name, QStringLiteral("基本給"));
    const auto added = std::find_if(entries.begin(), entries.end(),
                                    [](const UnitPricePrintEntry& e) { return e.name == QStringLiteral("新手当"); });
    ASSERT_NE(added, entries.end());
    EXPECT_FALSE(added->included);
    EXPECT_EQ(count(QStringLiteral("tKeiTObj")), rows);

    UnitPriceEdit e;
    e.price = readUnitPrice(company, 3);
    // Takes the name as read, which the edit carries beside the record's own name.
    e.shownName = e.price.s(QStringLiteral("ItemMei"));
    e.multiplierText = QStringLiteral("125");
    e.items = baseItems(company, 3);
    for (BaseItem& i : e.items)
        if (i.key == 500)
            i.included = true;
    ASSERT_EQ(saveUnitPrice(company, e, kCaption).status, UnitPriceSaveResult::Saved);
    // Item 500 had no row for price 3 before, so finding KeisanObj = 1 shows that the save added
    // it.
    EXPECT_EQ(intValue(QStringLiteral("tKeiTObj"), QStringLiteral("TankaCode = 3 AND ShikyuCode = 500"),
                       QStringLiteral("KeisanObj")), 1);
    EXPECT_EQ(intValue(QStringLiteral("mKeisanT"), QStringLiteral("SearchKey = 3"), QStringLiteral("Bairitu")), 125);
    EXPECT_EQ(baseItems(company, 3), e.items);
}

TEST_F(UnitPrices, RenamingRewritesTheDisplayFormsThatUseIt)
{
    UnitPriceEdit e;
    e.price = readUnitPrice(company, 3);
    // Read before the new name is set on the next line; the other way round, the old name would be
    // lost and both would be equal.
    e.shownName = e.price.s(QStringLiteral("ItemMei"));
    e.price.set(QStringLiteral("ItemMei"), QStringLiteral("残業単価"));
    e.multiplierText = QStringLiteral("125");
    e.items = baseItems(company, 3);
    ASSERT_EQ(saveUnitPrice(company, e, kCaption).status, UnitPriceSaveResult::Saved);
    // The display form holds names, so ｛残業単価｝ must appear in it. The coded form refers to the
    // price by its sign, KEITAN0003, and stays the same through a rename.
    EXPECT_EQ(value(QStringLiteral("mKoumoku"), QStringLiteral("SearchKey = 23"), QStringLiteral("KeisanSikiTrueG")).toString(),
              QStringLiteral("｛残業単価｝×［普通残業］"));
    EXPECT_EQ(value(QStringLiteral("mKoumoku"), QStringLiteral("SearchKey = 23"), QStringLiteral("KeisanSikiTrue")).toString(),
              QStringLiteral("[KEITAN0003]*[KINTAI0010]"));
}

TEST_F(UnitPrices, APriceUsedByAnyCodedFormulaIsNotDeleted)
{
    // Unit price 1 stands in installed formulas; 21 in none.
    for (const char* field : {"JyoukenSiki", "KeisanSikiTrue", "KeisanSikiFalse"}) {
        // Clears the formulas of items whose true formula names price 21, so that the refusal
        // rests on the one field written next.
        exec(QStringLiteral("UPDATE mKoumoku SET JyoukenSiki = '', KeisanSikiTrue = '', KeisanSikiFalse = '' "
                            "WHERE KeisanSikiTrue LIKE '%KEITAN0021%'"));
        exec(QStringLiteral("UPDATE mKoumoku SET %1 = '[KEITAN0021]>1' WHERE SearchKey = 23").arg(QLatin1String(field)));
        MsgScript script;
        EXPECT_EQ(deleteUnitPrice(company, 21, kCaption), DeleteOutcome::Refused) << field;
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown()[0].lines(),
                  (QStringList{QStringLiteral("項目：") + value(QStringLiteral("mKeisanT"), QStringLiteral("SearchKey = 21"),
                                                                QStringLiteral("ItemMei")).toString() +
                                   QStringLiteral(" は計算式設定で使用中の為、削除は実行されません。"),
                               QStringLiteral("削除する場合は計算式設定変更後に行って下さい。")}));
        // Clears the field again so that the next pass tests its own field alone. After the last
        // pass this also frees KeisanSikiFalse, which the later update of KeisanSikiTrue does not
        // touch.
        exec(QStringLiteral("UPDATE mKoumoku SET %1 = '' WHERE SearchKey = 23").arg(QLatin1String(field)));
    }
    // Item 125 uses it too; once none does, the price can go (after OK).
    exec(QStringLiteral("UPDATE mKoumoku SET KeisanSikiTrue = '' WHERE KeisanSikiTrue LIKE '%[KEITAN0021]%'"));
    {
        // Cancelling must leave the price in place, since the delete answered with OK below still
        // needs it.
        MsgScript script{MsgScript::Cancel};
        EXPECT_EQ(deleteUnitPrice(company, 21, kCaption), DeleteOutcome::Cancelled);
    }
    MsgScript script{MsgScript::Ok};
    EXPECT_EQ(deleteUnitPrice(company, 21, kCaption), DeleteOutcome::Deleted);
    EXPECT_EQ(count(QStringLiteral("mKeisanT"), QStringLiteral("SearchKey = 21")), 0);
    // The price's item rows go together with it; none may stay behind under its key.
    EXPECT_EQ(count(QStringLiteral("tKeiTObj"), QStringLiteral("TankaCode = 21")), 0);
}

}  // namespace
