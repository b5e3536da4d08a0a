// Items, unit prices, formulas, fixed amounts and unit-price base items
// converted into a target folder of the older data version.
#include "dataselect/versionup/fixtures/OlderFolder.h"
#include "migrator/EmployeeConv.h"
#include "migrator/ItemConv.h"
#include "migrator/OlderDb.h"
#include "migrator/tests/OlderCompany.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/testsupport/core/CompanyDrive.h"

#include <gtest/gtest.h>

namespace wd::migrator::test {
namespace {

// An older company with salary and bonus items, prices and fixed amounts is written to one file,
// converted step by step, and checked through the target's item tables. convert() builds that
// company and runs the steps, which hand their results to each other through the shared ctx. The
// tests then use the keys, names and notes in ctx to find the converted items, since the new keys
// are not known in advance. One test skips convert() and runs just the last step on the initial
// folder.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

class ItemConv : public ::testing::Test {
protected:
    void SetUp() override
    {
        versionup::fixtures::buildFolderAt(drive.dataFolder(), 11526);
        target = db::Database(QStringLiteral("Kelton"));
    }
    void TearDown() override
    {
        older.reset();
        target = db::Database();
    }
    QVariant value(const QString& sql)
    {
        db::Query q(target, sql);
        q.open();
        return q.eof() ? QVariant() : q.field(0).value();
    }
    // The older company and the conversion of its items.
    void convert(const QString& attendanceCaption03)
    {
        QStringList capCols;
        // One code column and seventeen captions named 項目01 to 項目17. The caption row built below
        // must keep the same order, as values are matched to columns by position.
        std::vector<JetColumn> cols = {{u("明細情報コード"), JetType::Int}};
        for (int c = 1; c <= 17; ++c)
            cols.push_back({QStringLiteral("項目%1").arg(c, 2, 10, QLatin1Char('0')), JetType::Text, 12});
        std::vector<JetValue> caption = {jetInt(3)};
        for (int c = 1; c <= 17; ++c)
            caption.push_back(c == 3 ? jetText(attendanceCaption03) : JetValue{});
        JetTable control = jetTable(u("コントロールマスター"), {{u("欠勤控除増減"), JetType::Money}, {u("遅刻早退控除増減"), JetType::Money},
                                                           {u("欠勤控除計算方法"), JetType::Int}, {u("遅刻早退控除計算方法"), JetType::Int},
                                                           {u("残業手当計算方法"), JetType::Int}});
        for (int i = 1; i <= 8; ++i)
            control.columns.push_back({QStringLiteral("残業割増%1").arg(i, 2, 10, QLatin1Char('0')), JetType::Money});
        // The first five values match the columns listed above and the sixth is 残業割増01. Its 125.5
        // is the one rate with a fraction, there to make the conversion round and leave a note;
        // the loop adds the other seven rates.
        std::vector<JetValue> c = {jetMoney(u("100")), jetMoney(u("100")), jetInt(1), jetInt(2), jetInt(0), jetMoney(u("125.5"))};
        for (int i = 2; i <= 8; ++i)
            c.push_back(jetMoney(u("125")));
        control.rows.push_back(c);
        std::vector<JetColumn> staffCols = {{u("部門コード"), JetType::Text, 4}, {u("社員コード"), JetType::Text, 6}, {u("給与区分"), JetType::Int},
                                            {u("欠勤控除単価"), JetType::Money}, {u("遅刻早退控除単価"), JetType::Money}};
        // These column names carry a plain digit, 残業単価1, while the rate columns of the control
        // table are padded to two digits, 残業割増01.
        for (int i = 1; i <= 8; ++i)
            staffCols.push_back({QStringLiteral("残業単価%1").arg(i), JetType::Money});
        std::vector<JetValue> person = {jetText(u("01")), jetText(u("0001")), jetInt(3), jetMoney(u("1500")), jetMoney(u("1200"))};
        for (int i = 1; i <= 8; ++i)
            person.push_back(jetMoney(QString::number(2000 + i)));
        std::vector<JetColumn> amountCols = {{u("部門コード"), JetType::Text, 4}, {u("社員コード"), JetType::Text, 6}};
        std::vector<JetValue> amounts = {jetText(u("01")), jetText(u("0001"))};
        // Each amount tells its position: column 2 holds 200 and column 62 holds 6,200. Position 1
        // is the base pay and gets 250,000 so that it stands out.
        for (int p = 1; p <= 62; ++p) {
            amountCols.push_back({QStringLiteral("金額%1").arg(p, 2, 10, QLatin1Char('0')), JetType::Money});
            amounts.push_back(jetMoney(QString::number(p == 1 ? 250000 : p * 100)));
        }
        std::vector<JetColumn> bonusAmountCols = {{u("部門コード"), JetType::Text, 4}, {u("社員コード"), JetType::Text, 6}};
        std::vector<JetValue> bonusAmounts = {jetText(u("01")), jetText(u("0001"))};
        for (int p = 1; p <= 27; ++p) {
            bonusAmountCols.push_back({QStringLiteral("金額%1").arg(p, 2, 10, QLatin1Char('0')), JetType::Money});
            bonusAmounts.push_back(jetMoney(QString::number(p * 10)));
        }
        const QString path = scratch.filePath(u("kyuyo.ovd"));
        writeCheckedJet3(path, {salaryItems(), bonusItems(), jetTable(u("給与項目名テーブル"), cols, {caption}), control,
                                            jetTable(u("社員マスターテーブル"), staffCols, {person}),
                                            jetTable(u("社員給与固定金額テーブル"), amountCols, {amounts}),
                                            jetTable(u("社員賞与固定金額テーブル"), bonusAmountCols, {bonusAmounts})});
        older = std::make_unique<TOlderDatabase>(path);
        // The employee conversion is not run here, so the employee is entered by hand.
        // funcSyainCode makes the code in its converted form, which lets the fixed amounts find
        // this row, and key 1 is what the tests ask for as Syain.
        target.execSQL(QStringLiteral("INSERT INTO mSyain (SearchKey, SyainCD) VALUES (1, '%1')").arg(funcSyainCode(u("01"), u("0001"))));
        // The order matters. This step has no target and only fills ctx from the older file, and
        // the item steps after it work with that. The fixed amounts need the keys of the converted
        // items, and the calculation order comes last, when all items are in the target.
        ASSERT_TRUE(funcKeisanTSet(*older, ctx));
        ASSERT_TRUE(funcKomokuKintaiConv(*older, target, ctx));
        ASSERT_TRUE(funcKeisanTankaConv(*older, target, ctx));
        ASSERT_TRUE(funcKomokuKeisanConv(*older, target, ctx));
        ASSERT_TRUE(funcKomokuConv(*older, target, ctx));
        ASSERT_TRUE(funcKoteiTanka(*older, target, ctx));
        ASSERT_TRUE(funcKeisanTankaObjConv(*older, target));
        ASSERT_TRUE(funcMeisaiKmkPointUp(target, u("データ変換ウィザード")));
    }

    wd::test::CompanyDrive drive;
    QTemporaryDir scratch;
    db::Database target;
    std::unique_ptr<TOlderDatabase> older;
    // A member and not a local, so that a test can read the collected keys, names and notes after
    // convert() has returned.
    TConvertContext ctx;
};

TEST_F(ItemConv, NamesFormulasSignsAndRates)
{
    // An attendance caption naming an initial-data item updates that item.
    const QString existing = value(u("SELECT ItemMei FROM mKoumoku WHERE ItemGroup = 0 AND ShikyuKubun = 0 ORDER BY SearchKey")).toString();
    const int existingKey = value(u("SELECT SearchKey FROM mKoumoku WHERE ItemGroup = 0 AND ShikyuKubun = 0 ORDER BY SearchKey")).toInt();
    ASSERT_FALSE(existing.isEmpty());
    convert(existing);
    EXPECT_EQ(ctx.unitPriceNames.at(0), u("残業手当単価"));
    EXPECT_EQ(ctx.unitPriceNames.at(1), u("深夜手当単価"));
    EXPECT_EQ(ctx.unitPriceNames.at(2), u("項目17単価"));
    EXPECT_EQ(ctx.unitPriceNames.at(10), u("遅刻控除単価"));
    // The first two captions are empty and give no entry, so the caption in column 03 becomes
    // attendance entry 0 and keeps the key of the item it names.
    EXPECT_EQ(ctx.attendance[0].key, existingKey);
    // Blanks of both widths are dropped first, which leaves 深夜手当手当て, and the first four characters
    // of that remain.
    EXPECT_EQ(funcItemRyaku(u("深夜 手当　手当て")), u("深夜手当"));

    // Calculated item 0: the first unit price times the first attendance entry.
    db::Query calc(target, u("SELECT KeisanSikiTrueG, KeisanSikiTrue, ItemKind, KeisanKubun FROM mKoumoku WHERE SearchKey = :K"));
    calc.bind(u("K"), ctx.calcKeys[0]);
    calc.open();
    EXPECT_EQ(calc.field(0).asString(), QStringLiteral("［残業手当単価］×［%1］").arg(existing));
    EXPECT_TRUE(calc.field(1).asString().startsWith(u("[KEITAN")));
    EXPECT_EQ(calc.field(2).asInteger(), existingKey);
    EXPECT_EQ(calc.field(3).asInteger(), 1);
    calc.close();
    calc.bind(u("K"), ctx.calcKeys[1]);
    calc.open();
    EXPECT_EQ(calc.field(0).asString(), u("［深夜手当単価］×（［遅刻時間］＋［早退時間］）"));
    EXPECT_EQ(calc.field(2).asInteger(), 67);

    // The first converted salary payment (position 2: position 1 is the base
    // pay) and deduction.
    db::Query pay(target, u("SELECT SortKey, ItemSign, PrnKubun FROM mKoumoku WHERE ItemMei = :N AND ShikyuKubun = 0"));
    pay.bind(u("N"), u("項目2"));
    pay.open();
    // Calculated items take the sort keys from 31 on, so the first payment comes right after them:
    // with 8 of them it would stand at 39.
    EXPECT_EQ(pay.field(0).asInteger(), ctx.calcAdded + 31);
    EXPECT_EQ(pay.field(1).asString(), u("SHIKYU0039"));
    EXPECT_EQ(pay.field(2).asInteger(), 0);
    pay.close();
    pay.bind(u("N"), u("項目3"));
    pay.open();
    EXPECT_EQ(pay.field(2).asInteger(), 2);
    pay.close();
    pay.bind(u("N"), u("項目40"));
    pay.open();
    // 10 and 11 are the initial data's income and resident tax: the first
    // deduction follows them.
    EXPECT_EQ(pay.field(0).asInteger(), 12);
    EXPECT_EQ(pay.field(1).asString(), u("KOUJYO0018"));
    pay.close();
    // The base pay is the initial data's item, not added again.
    EXPECT_EQ(value(u("SELECT COUNT(*) FROM mKoumoku WHERE ItemMei = '基本給'")).toInt(), 1);
    // Nineteen deductions: the signs that clash take their own keys, told.
    EXPECT_EQ(value(u("SELECT COUNT(*) FROM mKoumoku GROUP BY ItemSign ORDER BY COUNT(*) DESC")).toInt(), 1);
    bool signNoted = false, rateNoted = false;
    for (const QString& n : ctx.notes) {
        signNoted = signNoted || n.contains(u("の記号を"));
        rateNoted = rateNoted || n.contains(u("125.5"));
    }
    EXPECT_TRUE(signNoted);
    EXPECT_TRUE(rateNoted);
    // Bairitu holds a whole number, so 125.5 becomes 126, and the note found above tells the user
    // of the older rate.
    EXPECT_EQ(value(u("SELECT Bairitu FROM mKeisanT WHERE ItemMei = '項目17単価'")).toInt(), 126);
}

TEST_F(ItemConv, ConvertedItemsStandInTheirOrderBeforeTheirGroupsTotals)
{
    convert(QString());
    const QStringList pay = {u("課税支給額"), u("非課税支給額"), u("総支給額")}, deduct = {u("控除額合計")};
    // kind is compared with ShikyuKubun and group with ItemGroup. The sort keys in first depend on
    // the initial items of the target folder, so they change if that folder gets another item in
    // front.
    const struct {
        int kind, group;
        const char* before;  // the initial item the converted ones follow
        int first;           // the first converted item's sort key
        QStringList totals;  // what follows the last converted item
    } cases[] = {
        {0, 1, "早出残業手当", 31, pay},  // calculated items from 30 + 1, then the payments
        {0, 2, "住民税", 12, deduct},      // 9 + 1 is the income tax's
        {1, 1, "賞与", 5, pay},            // 4 + 1, where the totals stood
        {1, 2, "所得税", 11, deduct},      // 8 + 1 is the taxable amount's
    };
    for (const auto& c : cases) {
        // Names the failing case in the output by two digits, kind and then group: 12 is kind 1,
        // group 2.
        SCOPED_TRACE(c.kind * 10 + c.group);
        db::Query q(target, u("SELECT ItemMei, SortKey, SystemKubun, SearchKey FROM mKoumoku WHERE ShikyuKubun = :K "
                              "AND ItemGroup = :G AND SortKey < 100 ORDER BY SortKey"));
        q.bind(u("K"), c.kind);
        q.bind(u("G"), c.group);
        QStringList names;
        QList<int> sorts, convertedKeys;
        int firstConverted = -1, lastConverted = -1;
        // Notes the index of the first and last item that is not a system item, which is how
        // converted items are told from the initial ones.
        for (q.open(); !q.eof(); q.next()) {
            if (!q.field(2).asBoolean()) {
                if (firstConverted < 0)
                    firstConverted = int(names.size());
                lastConverted = int(names.size());
                convertedKeys << q.field(3).asInteger();
            }
            names << q.field(0).asString();
            sorts << q.field(1).asInteger();
        }
        // Stops here if nothing was converted (-1) or nothing stands in front (0), as the next
        // line reads the item before the first converted one.
        ASSERT_GT(firstConverted, 0);
        EXPECT_EQ(names.at(firstConverted - 1), u(c.before));
        EXPECT_EQ(sorts.at(firstConverted), c.first);
        // In the order they were converted, one after the other, and the
        // totals right after them in their order.
        QList<int> inOrder = convertedKeys;
        // New items get rising keys, so the keys read in SortKey order must already be sorted if
        // the order of conversion was kept.
        std::sort(inOrder.begin(), inOrder.end());
        EXPECT_EQ(convertedKeys, inOrder);
        // The span equals the count only if no initial item lies between. Four converted items at
        // 5, 6, 8 and 9 would give a span of 5.
        EXPECT_EQ(lastConverted - firstConverted + 1, convertedKeys.size());
        EXPECT_EQ(names.mid(lastConverted + 1, c.totals.size()), c.totals);
        EXPECT_EQ(sorts.at(lastConverted + 1), sorts.at(lastConverted) + 1);
    }
}

// The step works through the layouts in tMeisaiDesign. With none left it must report failure and
// not succeed with nothing done.
TEST_F(ItemConv, WithoutLayoutsTheOrderStepFails)
{
    target.execSQL(u("DELETE FROM tMeisaiDesign"));
    EXPECT_FALSE(funcMeisaiKmkPointUp(target, u("データ変換ウィザード")));
}

TEST_F(ItemConv, FixedAmountsAndBaseItems)
{
    convert(QString());
    // Pay system 3: item 15 with the base pay whatever its marks.
    EXPECT_DOUBLE_EQ(value(u("SELECT Tanka FROM tSKoteiT WHERE Syain = 1 AND Komoku = 15 AND SikyuKbn = 0")).toDouble(), 250000);
    db::Query calc(target, u("SELECT Tanka FROM tSKoteiT WHERE Syain = 1 AND Komoku = :K"));
    calc.bind(u("K"), ctx.calcKeys[0]);
    calc.open();
    if (!calc.eof())
        EXPECT_DOUBLE_EQ(calc.field(0).asFloat(), 1500);
    calc.close();
    // The key is looked up by name because the conversion assigns it. It serves both checks below:
    // the fixed amount, 200 from position 2, and the mark as a base item.
    const int item2 = value(u("SELECT SearchKey FROM mKoumoku WHERE ItemMei = '項目2' AND ShikyuKubun = 0")).toInt();
    db::Query two(target, u("SELECT Tanka FROM tSKoteiT WHERE Syain = 1 AND Komoku = :K"));
    two.bind(u("K"), item2);
    two.open();
    ASSERT_FALSE(two.eof());
    EXPECT_DOUBLE_EQ(two.field(0).asFloat(), 200);
    // Base items: the older item that counted in the standard wage is marked.
    EXPECT_GT(value(u("SELECT COUNT(*) FROM tKeiTObj")).toInt(), 0);
    db::Query base(target, u("SELECT KeisanObj FROM tKeiTObj WHERE ShikyuCode = :K"));
    base.bind(u("K"), item2);
    base.open();
    ASSERT_FALSE(base.eof());
    EXPECT_TRUE(base.field(0).asBoolean());
    base.close();
    // Every layout has its calculation order.
    EXPECT_EQ(value(u("SELECT COUNT(*) FROM tMeisaiDesign")).toInt(), value(u("SELECT COUNT(*) FROM tMeisaiKmkPoint")).toInt());
}

}  // namespace
}  // namespace wd::migrator::test
