// Personal unit prices: the items a pay system lists, the hand mark against
// the referenced cell, the picker's text, clearing, the reload after the
// fixed-price window, and the raise-period question.
#include "masters/tests/SyainFixture.h"

#include "masters/SyainTanka.h"

namespace wd::masters::test {

class SyainTanka : public SyainFixture {
protected:
    // A line of the fixed tables with price column n = n * 1000.
    int addLine(const QString& group, const QString& name)
    {
        const int key = 900 + count(QStringLiteral("tKoteiT"));
        QVariantMap row{{QStringLiteral("SearchKey"), key},
                        {QStringLiteral("GroupNM"), group},
                        {QStringLiteral("RowID"), 1},
                        {QStringLiteral("BunruiNM"), name},
                        {QStringLiteral("ColUse"), 10}};
        for (int n = 1; n <= 10; ++n)
            row.insert(QStringLiteral("Tanka%1").arg(n), n * 1000);
        addRow(QStringLiteral("tKoteiT.DB"), row);
        return key;
    }
    static const TSKoteiRow* find(const std::vector<TSKoteiRow>& list, int item)
    {
        for (const TSKoteiRow& r : list)
            if (r.komoku == item)
                return &r;
        return nullptr;
    }
};

TEST_F(SyainTanka, PaySystemsListTheirItemsAndBaseItem)
{
    // 14 and 15 are salary payments; 14 qualifies for 月給制 only, 15 for none.
    exec(QStringLiteral("UPDATE mKoumoku SET ShikyuKubun = 0, ItemGroup = 1, ItemAttr = 0, ShikyuTaikei1 = 1, "
                        "ShikyuTaikei2 = 0, ShikyuTaikei3 = 0, ShikyuTaikei4 = 0 WHERE SearchKey = 14"));
    exec(QStringLiteral("UPDATE mKoumoku SET ShikyuKubun = 0, ItemGroup = 1, ItemAttr = 4, ItemKind = 0, "
                        "ShikyuTaikei1 = 0, ShikyuTaikei2 = 0, ShikyuTaikei3 = 0, ShikyuTaikei4 = 0 "
                        "WHERE SearchKey = 15"));
    const TTankaLists monthly = funcKojinTankaRead(company, 0, 0);
    EXPECT_TRUE(find(monthly[0], 14));
    EXPECT_FALSE(find(monthly[0], 15));
    const TTankaLists daily = funcKojinTankaRead(company, 0, 2);
    EXPECT_FALSE(find(daily[0], 14));
    EXPECT_TRUE(find(daily[0], 15));
    exec(QStringLiteral("UPDATE mKoumoku SET ShikyuTaikei3 = 1 WHERE SearchKey = 14"));
    EXPECT_TRUE(find(funcKojinTankaRead(company, 0, 2)[0], 14));
    // The base item is left out when it is not shown in entry lists.
    exec(QStringLiteral("UPDATE mKoumoku SET ItemAttr = 5 WHERE SearchKey = 15"));
    EXPECT_FALSE(find(funcKojinTankaRead(company, 0, 2)[0], 15));
}

TEST_F(SyainTanka, HandMarkFollowsTheReferencedCell)
{
    const int line = addLine(QStringLiteral("手当表"), QStringLiteral("Ａ級"));
    TSKoteiRow row{14, QStringLiteral("基本給")};
    std::optional<TKoteiCell> cell = funcKoteiCell(company, line, 3);
    ASSERT_TRUE(cell);
    procTankaPick(row, line, 3, *cell);
    EXPECT_EQ(row.tanka, 3000);
    EXPECT_FALSE(row.inputKbn);
    EXPECT_EQ(row.refText, QStringLiteral("手当表：Ａ級：３"));
    EXPECT_EQ(funcKoteiRefText(QStringLiteral("手当表"), QStringLiteral("Ａ級"), 10), QStringLiteral("手当表：Ａ級：１０"));

    row.tanka = 3000;
    procTankaAmountLeft(row, true, cell);
    EXPECT_FALSE(row.inputKbn);
    row.tanka = 3500;
    procTankaAmountLeft(row, true, cell);
    EXPECT_TRUE(row.inputKbn);
    // Unchecking puts the cell's amount back.
    row.inputKbn = false;
    procTankaCheckClick(row, true, cell);
    EXPECT_EQ(row.tanka, 3000);
    // Checking it again while the amount is the cell's is taken back.
    row.inputKbn = true;
    procTankaCheckClick(row, true, cell);
    EXPECT_FALSE(row.inputKbn);

    TSKoteiRow plain{16, QStringLiteral("手当")};
    plain.inputKbn = true;
    procTankaCheckClick(plain, false, std::nullopt);  // an amount of 0 cannot stay marked
    EXPECT_FALSE(plain.inputKbn);
    plain.tanka = 800;
    procTankaAmountLeft(plain, false, std::nullopt);
    EXPECT_TRUE(plain.inputKbn);
    EXPECT_FALSE(procTankaRowClear(plain));
    EXPECT_EQ(plain.tanka, 800);
    EXPECT_TRUE(procTankaRowClear(row));
    EXPECT_EQ(row, (TSKoteiRow{14, QStringLiteral("基本給")}));
}

// After the fixed-price window: a typed amount not yet saved survives, an
// amount that follows its cell takes the cell's new price, and a reference
// whose line is gone leaves the row as read.
TEST_F(SyainTanka, ReloadAfterTheFixedPriceWindow)
{
    const int line = addLine(QStringLiteral("手当表"), QStringLiteral("Ａ級"));
    TTankaLists shown = funcKojinTankaRead(company, 0, 0);
    ASSERT_GE(shown[0].size(), 3u);
    const auto cell = funcKoteiCell(company, line, 2);
    procTankaPick(shown[0][0], line, 2, *cell);  // follows: 2,000
    procTankaPick(shown[0][1], line, 2, *cell);
    shown[0][1].tanka = 2500;  // typed by hand
    shown[0][1].inputKbn = true;
    shown[0][2].tanka = 700;  // no reference, typed
    shown[0][2].inputKbn = true;
    exec(QStringLiteral("UPDATE tKoteiT SET Tanka2 = 2200 WHERE SearchKey = :K"), line);
    TTankaLists fresh = funcKojinTankaRead(company, 0, 0);
    procTankaAfterKotei(company, fresh, shown);
    EXPECT_EQ(fresh[0][0].tanka, 2200);
    EXPECT_FALSE(fresh[0][0].inputKbn);
    EXPECT_EQ(fresh[0][1].tanka, 2500);
    EXPECT_TRUE(fresh[0][1].inputKbn);
    EXPECT_EQ(fresh[0][2].tanka, 700);
    exec(QStringLiteral("DELETE FROM tKoteiT"));
    fresh = funcKojinTankaRead(company, 0, 0);
    procTankaAfterKotei(company, fresh, shown);
    EXPECT_EQ(fresh[0][0].tanka, 0);
    EXPECT_EQ(fresh[0][0].koteiTRec, 0);

    // After the pay-item window every row of an item still listed comes back.
    fresh = funcKojinTankaRead(company, 0, 0);
    procTankaAfterKoumoku(fresh, shown);
    EXPECT_EQ(fresh[0][1].tanka, 2500);
    EXPECT_EQ(fresh[0][1].koteiTRec, line);
}

TEST_F(SyainTanka, RaisePeriodQuestion)
{
    const int a = addLine(QStringLiteral("手当表"), QStringLiteral("Ａ級"));
    const int key = addSyain(QStringLiteral("1"), {{QStringLiteral("SyoukyuMM"), 2}});
    TSyainEdit e = read(key);
    TSKoteiRow& row = e.tanka[0][0];
    procTankaPick(row, a, 1, *funcKoteiCell(company, a, 1));
    {
        MsgScript script;
        ASSERT_EQ(funcUpdateRecord(company, e, period(), kSyainTestCaption), SyainSave::Saved);
    }
    const int pay = funcTankaPayMonth(KaisyaDef);
    TSKoteiRow changed = e.tanka[0][0];
    procTankaPick(changed, a, 4, *funcKoteiCell(company, a, 4));
    TTankaChg entry{changed.komoku};
    MsgScript script{MsgScript::Cancel, MsgScript::Ok};
    // The raise month is the month in process, not finalised: nothing asked.
    procTankaChgAfterPick(company, key, pay, false, changed, entry);
    EXPECT_EQ(script.count(), 0);
    // Another raise month asks until answered OK, then not again.
    procTankaChgAfterPick(company, key, pay == 1 ? 2 : 1, false, changed, entry);
    EXPECT_FALSE(entry.asked);
    procTankaChgAfterPick(company, key, pay == 1 ? 2 : 1, false, changed, entry);
    EXPECT_TRUE(entry.asked);
    EXPECT_EQ(entry.col, 4);
    procTankaChgAfterPick(company, key, pay == 1 ? 2 : 1, false, changed, entry);
    EXPECT_EQ(script.count(), 2);
    EXPECT_TRUE(script.shown().at(0).text.startsWith(QStringLiteral("項目［") + changed.itemMei +
                                                     QStringLiteral("］の単価種類が変更されました。")));
    // The stored reference picked again takes the mark away.
    procTankaChgAfterPick(company, key, pay, true, e.tanka[0][0], entry);
    EXPECT_FALSE(entry.asked);
    EXPECT_EQ(entry.rec, 0);
}

}  // namespace wd::masters::test
