// Pay item, unit-price and layout changes carried into formulas,
// calculation orders and the employees' fixed amounts.
#include "engine/tests/CompanyTables.h"
#include "engine/tests/EngineFixture.h"
#include "engine/uMaster.h"

using namespace wd;
using namespace wd::enginetest;

namespace {

// Handed as the last argument to the propagation calls below; no expectation compares it.
const QString kCaption = QStringLiteral("支給控除項目設定");

// Each case pairs a coded formula with its display form, operand by operand. In the first, the
// item stands in places one and two, as SHIKYU0001 and SHIKYU0001K, so both 基本給 become 本給 inside
// their own brackets, while the third operand and the plain text between them stay.
TEST(FormulaRename, DisplayOperandsFollowTheCodedOperands)
{
    const QString kihon = QStringLiteral("SHIKYU0001");
    struct Case {
        const char* coded;
        const char* display;
        const char* renamed;
    } cases[] = {
        // Salary operand and its personal unit price, beside kanji whose
        // Shift-JIS trail byte is 0x81 (求, 普).
        {"[SHIKYU0001]*[SHIKYU0001K]+[KEITAN0001]", "［基本給］×要求「基本給」＋普通｛時給単価｝",
         "［本給］×要求「本給」＋普通｛時給単価｝"},
        // Only the second of three operands.
        {"[SHIKYU0002]+[SHIKYU0001]+[SHIKYU0003]", "［役職手当］＋〔基本給〕＋［家族手当］",
         "［役職手当］＋〔本給〕＋［家族手当］"},
        // Another item's sign that merely starts alike.
        {"[SHIKYU00011]", "［調整給］", "［調整給］"},
        {"", "", ""},
    };
    // The call gets the item's sign and its new name but not the old name, so the operands to
    // replace have to be found through the coded string.
    for (const Case& c : cases)
        EXPECT_EQ(renameFormulaOperands(QString::fromUtf8(c.coded), QString::fromUtf8(c.display), kihon,
                                        QStringLiteral("本給")),
                  QString::fromUtf8(c.renamed))
            << c.display;
}

// Two rows carry the same formula and differ in ItemAttr, 4 against 0; the rename is expected to
// reach the first one. Coded forms refer to the sign, which a new name does not alter.
TEST(FormulaRename, OnlyFormulaItemsAreRewrittenAndCodedFormsStay)
{
    CompanyTables company({"mKoumoku"});
    db::Table items(company.db, QStringLiteral("mKoumoku.db"));
    const QString coded = QStringLiteral("[SHIKYU0001]*2");
    addRow(items, {{"SearchKey", 10}, {"ItemSign", QStringLiteral("SHIKYU0010")}, {"ItemMei", QStringLiteral("残業手当")},
                   {"ItemAttr", 4}, {"KeisanSikiTrue", coded}, {"KeisanSikiTrueG", QStringLiteral("［基本給］×２")},
                   {"JyoukenSiki", QStringLiteral("[SHIKYU0001]>0")}, {"JyoukenSikiG", QStringLiteral("［基本給］＞０")}});
    addRow(items, {{"SearchKey", 11}, {"ItemSign", QStringLiteral("SHIKYU0011")}, {"ItemMei", QStringLiteral("手当")},
                   {"ItemAttr", 0}, {"KeisanSikiTrue", coded}, {"KeisanSikiTrueG", QStringLiteral("［基本給］×２")}});
    auto field = [&](int key, const char* name) {
        return items.lookup(QStringLiteral("SearchKey"), {key}, QString::fromLatin1(name)).toString();
    };

    // The new name comes before the old one in the argument list. Equal names mean there is
    // nothing to carry over.
    EXPECT_EQ(funcKeisanSikiNameChange(QStringLiteral("SHIKYU0001"), QStringLiteral("基本給"), QStringLiteral("基本給"),
                                       items, kCaption),
              Propagation::Unchanged);
    EXPECT_EQ(funcKeisanSikiNameChange(QStringLiteral("SHIKYU0001"), QStringLiteral("本給"), QStringLiteral("基本給"),
                                       items, kCaption),
              Propagation::Updated);
    EXPECT_EQ(field(10, "KeisanSikiTrueG"), QStringLiteral("［本給］×２"));
    // The condition has a display form of its own, which must follow the rename together with the
    // formula.
    EXPECT_EQ(field(10, "JyoukenSikiG"), QStringLiteral("［本給］＞０"));
    EXPECT_EQ(field(10, "KeisanSikiTrue"), coded);
    EXPECT_EQ(field(11, "KeisanSikiTrueG"), QStringLiteral("［基本給］×２"));
}

// A layout row stores an item key per slot; the order row stores slot numbers, grouped into lists
// by the kind of item. The tests fill the first and read back the second, with layout key 5
// throughout.
class LayoutOrder : public ::testing::Test {
protected:
    LayoutOrder()
        : company({"mKoumoku", "tMeisaiDesign", "tMeisaiKmkPoint"}),
          items(company.db, QStringLiteral("mKoumoku.db")),
          layout(company.db, QStringLiteral("tMeisaiDesign.DB")),
          order(company.db, QStringLiteral("tMeisaiKmkPoint.DB"))
    {
    }
    void item(int key, int attr)
    {
        addRow(items, {{"SearchKey", key}, {"ItemSign", QStringLiteral("S%1").arg(key)},
                       {"ItemMei", QStringLiteral("項目%1").arg(key)}, {"ItemAttr", attr}});
    }
    // A null or invalid QVariant converts to 0, so an unset field reads as 0 here.
    int listField(const QString& name)
    {
        return order.lookup(QStringLiteral("DesignKey"), {5}, name).toInt();
    }

    // Members are built in declaration order and destroyed in reverse, so the database must stand
    // above the tables that are opened on it.
    CompanyTables company;
    db::Table items, layout, order;
};

// Item 101 with attribute 0 sits in slot 1 and goes to the Kotei list, 102 with attribute 4 in
// slot 2 to the Keisan list. Items 33 and 28 share one total field, where slot 4 replaces slot 3.
TEST_F(LayoutOrder, ListsFollowTheSlotsAndANewLayoutGetsItsRow)
{
    item(101, 0);
    item(102, 4);
    item(33, 7);
    item(28, 7);
    addRow(layout, {{"SearchKey", 5}, {"Sikyu1", 101}, {"Sikyu2", 102}, {"Sikyu3", 33}, {"Sikyu4", 28}});
    // The call below receives no layout key, so the current record tells it which layout to work
    // on.
    layout.first();
    ASSERT_EQ(funcMeisaiKmkPointUpDate(layout, items, order, kCaption), Propagation::Updated);
    ASSERT_EQ(order.recordCount(), 1);
    EXPECT_EQ(listField(QStringLiteral("SikyuKoteiKey1")), 1);
    EXPECT_EQ(listField(QStringLiteral("SikyuKeisanKey1")), 2);
    EXPECT_EQ(listField(QStringLiteral("SikyuTSyukeiKey1")), 4);  // the later slot of the same total
    order.locate(QStringLiteral("DesignKey"), {5});
    int nonZero = 0;
    // The scan starts at 1 to leave out DesignKey, whose 5 would count as well. The three fields
    // found are those checked above, so nothing else was written.
    for (int i = 1; i < order.fieldCount(); ++i)
        nonZero += order.field(i).asInteger() != 0;
    EXPECT_EQ(nonZero, 3);
}

TEST_F(LayoutOrder, DeductionTotalsAndAFullSpecialListAreHandled)
{
    // Deduction totals go to their own fields in the order D1..D5.
    item(38, 6);
    item(43, 7);
    item(39, 7);
    item(201, 6);
    addRow(layout, {{"SearchKey", 5}, {"koujo1", 43}, {"koujo2", 39}, {"koujo3", 38}, {"koujo4", 201},
                    {"Gokei1", 60}, {"Gokei2", 52}, {"Kintai3", 1}});
    layout.first();
    ASSERT_EQ(funcMeisaiKmkPointUpDate(layout, items, order, kCaption), Propagation::Updated);
    // The field follows the item key, not the slot or the attribute: 38 in slot 3 comes first, 39
    // in slot 2 second, 43 in slot 1 third. Item 201 shares attribute 6 with 38 but lands in the
    // Keisan list.
    EXPECT_EQ(listField(QStringLiteral("KoujoTSyukeiKey1")), 3);
    EXPECT_EQ(listField(QStringLiteral("KoujoTSyukeiKey2")), 2);
    EXPECT_EQ(listField(QStringLiteral("KoujoTSyukeiKey3")), 1);
    EXPECT_EQ(listField(QStringLiteral("KoujoTKeisanKey1")), 4);
    // These lists keep slot order, although slot 1 holds the higher key, 60 against 52.
    EXPECT_EQ(listField(QStringLiteral("GoukeiKey1")), 1);
    EXPECT_EQ(listField(QStringLiteral("GoukeiKey2")), 2);
    // Empty slots leave no gap: the first entry is slot 3.
    EXPECT_EQ(listField(QStringLiteral("KintaiKey1")), 3);

    // Eleven special pay items do not fit the ten fields: refused with a
    // message, the stored order left as it was.
    layout.edit();
    for (int s = 1; s <= 11; ++s) {
        item(300 + s, 6);
        layout[QStringLiteral("Sikyu%1").arg(s)].setAsInteger(300 + s);
    }
    layout.post();
    RecordingNotice notice;
    // Declared after the recorder, so the scope ends before the recorder is destroyed.
    EngineNoticeScope scope(notice);
    EXPECT_EQ(funcMeisaiKmkPointUpDate(layout, items, order, kCaption), Propagation::Failed);
    EXPECT_EQ(notice.messages.size(), 1);
    // Not even the first of the eleven was stored.
    EXPECT_EQ(listField(QStringLiteral("SikyuTKeisanKey1")), 0);
    EXPECT_EQ(listField(QStringLiteral("KoujoTSyukeiKey1")), 3);
}

// A fixed-amount row ties an employee (Syain) to an item (Komoku). The flags ShikyuTaikei1 to 4
// count from one while SikyuKbn counts from zero, so employee 3, with SikyuKbn 2, falls under
// ShikyuTaikei3, which is false.
class FixedAmounts : public ::testing::Test {
protected:
    FixedAmounts()
        : company({"mKoumoku", "mSyain", "tSKoteiT", "tKoteiT"}),
          items(company.db, QStringLiteral("mKoumoku.db")),
          syain(company.db, QStringLiteral("mSyain.DB")),
          fixed(company.db, QStringLiteral("tSKoteiT.DB")),
          tables(company.db, QStringLiteral("tKoteiT.DB"))
    {
        // Employees of pay systems 0, 1 and 2; the item applies to 0 and 1.
        for (int key : {1, 2, 3})
            addRow(syain, {{"SearchKey", key}, {"SikyuKbn", key - 1}});
        addRow(items, {{"SearchKey", 40}, {"ItemSign", QStringLiteral("SHIKYU0040")}, {"ItemMei", QStringLiteral("職務手当")},
                       {"ItemGroup", 1}, {"ShikyuKubun", 0}, {"ItemAttr", 0}, {"KeisanKubun", 0},
                       {"ShikyuTaikei1", true}, {"ShikyuTaikei2", true}, {"ShikyuTaikei3", false},
                       {"ShikyuTaikei4", false}});
        addRow(fixed, {{"Syain", 1}, {"RowID", 1}, {"SikyuKbn", 0}, {"KomokuKbn", 0}, {"Komoku", 40}, {"Tanka", 5'000}});
        addRow(fixed, {{"Syain", 2}, {"RowID", 1}, {"SikyuKbn", 0}, {"KomokuKbn", 0}, {"Komoku", 40}, {"Tanka", 6'000}});
        // RowID jumps from 1 to 4 so that numbering after the highest row can be told from filling
        // a gap or counting rows.
        addRow(fixed, {{"Syain", 2}, {"RowID", 4}, {"SikyuKbn", 0}, {"KomokuKbn", 0}, {"Komoku", 41}, {"Tanka", 1'000}});
        items.first();
    }
    // Edits the current record, so items must still stand on item 40, where the constructor left
    // it.
    void setAttr(int attr)
    {
        items.edit();
        items["ItemAttr"].setAsInteger(attr);
        items.post();
    }
    // Describes the item before the change; the calls compare it with the record now stored in
    // items.
    TItemAttrs attrs(int attr) const { return {{true, true, false, false}, attr, 0}; }
    // Walks the whole table and leaves the cursor at its end, so callers must locate a row before
    // reading fields.
    int rows(int key, int item)
    {
        int n = 0;
        for (fixed.first(); !fixed.eof(); fixed.next())
            n += fixed["Syain"].asInteger() == key && fixed["Komoku"].asInteger() == item;
        return n;
    }

    CompanyTables company;
    db::Table items, syain, fixed, tables;
};

// The steps build on each other: each call starts from the rows the previous one left.
TEST_F(FixedAmounts, AttributeChangesRemoveAndAddRows)
{
    EXPECT_EQ(funcSKoteiUpDate(items, syain, fixed, attrs(0), kCaption), Propagation::Unchanged);

    setAttr(1);  // a variable amount takes no fixed amount
    EXPECT_EQ(funcSKoteiUpDate(items, syain, fixed, attrs(0), kCaption), Propagation::Updated);
    EXPECT_EQ(rows(1, 40) + rows(2, 40), 0);
    EXPECT_EQ(rows(2, 41), 1);

    setAttr(0);  // back: rows of 0 for the pay systems it applies to
    EXPECT_EQ(funcSKoteiUpDate(items, syain, fixed, attrs(1), kCaption), Propagation::Updated);
    EXPECT_EQ(rows(1, 40), 1);
    EXPECT_EQ(rows(3, 40), 0);
    ASSERT_TRUE(fixed.locate(QStringLiteral("Syain;Komoku"), {2, 40}));
    EXPECT_EQ(fixed["RowID"].asInteger(), 5);  // after his highest row
    // The former 6,000 went with the deleted row and does not come back.
    EXPECT_EQ(fixed["Tanka"].asCurrency(), 0);
    EXPECT_FALSE(fixed["InputKbn"].asBoolean());
    ASSERT_TRUE(fixed.locate(QStringLiteral("Syain;Komoku"), {1, 40}));
    // Employee 1 had no rows left, so his numbering starts at 1 again.
    EXPECT_EQ(fixed["RowID"].asInteger(), 1);

    // The item no longer applies to pay system 1.
    items.edit();
    items["ShikyuTaikei2"].setAsBoolean(false);
    items.post();
    // The attributes passed still have the second flag true, which makes that flag the one
    // difference.
    EXPECT_EQ(funcSKoteiUpDate(items, syain, fixed, attrs(0), kCaption), Propagation::Updated);
    EXPECT_EQ(rows(1, 40), 1);
    EXPECT_EQ(rows(2, 40), 0);
}

TEST_F(FixedAmounts, RestoredTablesRefreshTheAmountsNotTypedByHand)
{
    // A fixed amount points here through KoteiTRec, the SearchKey, and KoteiTCol, the number of
    // the Tanka column: 7 and 2 lead to Tanka2, 12,000.
    addRow(tables, {{"SearchKey", 7}, {"Tanka2", 12'000}});
    fixed.first();
    // A failed ASSERT leaves this lambda, not the test around it.
    auto setRow = [&](int key, int item, const QVariantMap& v) {
        ASSERT_TRUE(fixed.locate(QStringLiteral("Syain;Komoku"), {key, item}));
        fixed.edit();
        for (auto it = v.begin(); it != v.end(); ++it)
            fixed[it.key()].setValue(it.value());
        fixed.post();
    };
    setRow(1, 40, {{"KoteiTRec", 7}, {"KoteiTCol", 2}});
    setRow(2, 40, {{"KoteiTRec", 9}, {"KoteiTCol", 1}});                         // its row is gone
    setRow(2, 41, {{"KoteiTRec", 7}, {"KoteiTCol", 2}, {"InputKbn", true}});  // typed by hand
    EXPECT_EQ(funcSKoteiUpDate2(syain, fixed, tables, kCaption), Propagation::Updated);
    auto value = [&](int key, int item, const char* field) {
        fixed.locate(QStringLiteral("Syain;Komoku"), {key, item});
        return fixed[QString::fromLatin1(field)].asFloat();
    };
    EXPECT_EQ(value(1, 40, "Tanka"), 12'000);
    // With record 9 absent, the old 6,000 is cleared and the link itself is reset to 0.
    EXPECT_EQ(value(2, 40, "Tanka"), 0);
    EXPECT_EQ(value(2, 40, "KoteiTRec"), 0);
    // The link matches that of employee 1's row, yet InputKbn keeps the typed amount from becoming
    // 12,000.
    EXPECT_EQ(value(2, 41, "Tanka"), 1'000);
    // The table object belongs to the caller, and a filter left on it would hide rows from later
    // reads.
    EXPECT_TRUE(fixed.filter().isEmpty());
}

}  // namespace
