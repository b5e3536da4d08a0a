// Commuting allowances under the tax-free limit of their kind, and the
// transfer rows of a pay kind.
#include "masters/tests/SyainFixture.h"

#include "masters/SyainTukin.h"

#include "engine/PayRules.h"
#include "platform/core/datetime.h"

namespace wd::masters::test {

using SyainTukin = SyainFixture;

// The kinds here are the test's own, not official limits.
TEST_F(SyainTukin, TaxFreeLimitSplitsEachRowByItsOwnInterval)
{
    db::Table t(kubun, QStringLiteral("rKotsu2016.DB"));
    const std::vector<TKotsuRow> kinds = {{1, QStringLiteral("区分Ａ"), 9000}, {2, QStringLiteral("区分Ｂ"), 10000},
                                          {3, QStringLiteral("区分Ｃ"), 150000}};
    for (const TKotsuRow& k : kinds) {
        t.append();
        t[QStringLiteral("ID")].setAsInteger(k.id);
        t[QStringLiteral("NAME")].setAsString(k.name);
        t[QStringLiteral("Hikazei")].setAsCurrency(double(k.hikazei));
        t.post();
    }
    // Beside the fixture's public-transport kind 0.
    const std::vector<TKotsuRow> read = funcKotsuRows(kubun, QDate(2024, 6, 25));
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[2].name, QStringLiteral("区分Ｂ"));

    const TTukinRow quarter30000{QStringLiteral("電車"), 0, 1, 3, 30000};
    struct Case {
        std::vector<TTukinRow> rows;
        int kind;  // index into the test's own kinds
        qint64 kazei, hikazei;
    } cases[] = {
        {{quarter30000}, 1, 0, 10000},
        {{quarter30000}, 0, 1000, 9000},
        {{{QStringLiteral("バス"), 0, 1, 0, 10001}}, 2, 0, 3334},    // rounded up
        {{{QStringLiteral("バス"), 0, 2, 0, 60001}}, 2, 0, 10001},   // six months
        {{{QStringLiteral("車"), 0, 3, 0, 500}}, 0, 0, 500},         // per day: as it is
        // Each row by its own interval: 10,000 + 12,000, not 42,000 / 3.
        {{quarter30000, {QStringLiteral("バス"), 0, 0, 0, 12000}}, 1, 12000, 10000},
        {{quarter30000, {QStringLiteral("バス"), 0, 0, 0, 12000}}, 2, 0, 22000},
        {{}, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcTukinTotals(c.rows, read[size_t(c.kind) + 1].hikazei).kazei, c.kazei) << c.kind << " " << c.rows.size();
    for (const Case& c : cases)
        EXPECT_EQ(funcTukinTotals(c.rows, read[size_t(c.kind) + 1].hikazei).hikazei, c.hikazei)
            << c.kind << " " << c.rows.size();
    EXPECT_TRUE(funcTukinStartMonthEnabled(1));
    EXPECT_FALSE(funcTukinStartMonthEnabled(3));
}

// The window shows the limits in force on the pay date of the salary month
// in process, as the payslip takes them: a March salary paid in April
// already has the April edition.
TEST_F(SyainTukin, TheLimitsAreThoseInForceOnThePayDateOfTheMonthInProcess)
{
    for (const auto& [table, limit] : {std::pair{"rKotsu2025.DB", 7300}, std::pair{"rKotsu2026.DB", 7400}}) {
        db::Table t(kubun, QString::fromLatin1(table));
        t.append();
        t[QStringLiteral("ID")].setAsInteger(3);
        t[QStringLiteral("NAME")].setAsString(QStringLiteral("区分"));
        t[QStringLiteral("Hikazei")].setAsCurrency(limit);
        t.post();
    }
    TKaisyaDef k = KaisyaDef;
    k.SyoriNen = 2026;
    k.KyuyoSyoriMM = 3;
    k.KyuyoSikyu03 = fromQDate(QDate(2026, 3, 25));
    EXPECT_EQ(funcTukinPayDate(k), QDate(2026, 3, 25));
    EXPECT_EQ(funcKotsuRows(kubun, funcTukinPayDate(k)).at(0).hikazei, 7300);
    k.KyuyoSikyu03 = fromQDate(QDate(2026, 4, 10));
    EXPECT_EQ(funcKotsuRows(kubun, funcTukinPayDate(k)).at(0).hikazei, 7400);
    // Without a pay date: the month of the processing year.
    k.KyuyoSikyu03 = 0;
    EXPECT_EQ(funcTukinPayDate(k), QDate(2026, 3, 1));
    // An edition laid empty is refused, not replaced by another one.
    EXPECT_THROW(funcKotsuRows(kubun, QDate(2015, 6, 25)), engine::PayRuleError);
}

TEST(SyainFuri, RowsKeepTheirSplitRules)
{
    const TFuriDefaults d{11, 21, QStringLiteral("山田太郎"), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ")};
    std::vector<TSFuriRow> rows;
    ASSERT_TRUE(procFuriRowAdd(rows, d));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].santeihouhou, 0);  // 全て
    EXPECT_EQ(rows[0].sikyuHouhou, 0);
    EXPECT_EQ(rows[0].furiSakiCD, 11);
    EXPECT_EQ(rows[0].furiMotoCD, 21);
    EXPECT_EQ(rows[0].kouzaNM, QStringLiteral("山田太郎"));
    EXPECT_EQ(rows[0].kouzaKN, QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"));
    EXPECT_TRUE(funcFuriAmountLocked(rows[0]));
    EXPECT_TRUE(funcFuriMethodEnabled(rows));

    ASSERT_TRUE(procFuriRowAdd(rows, d));
    EXPECT_EQ(rows[0].santeihouhou, 1);  // 一定
    EXPECT_EQ(rows[1].santeihouhou, 2);  // 残
    EXPECT_FALSE(funcFuriAmountLocked(rows[0]));
    EXPECT_TRUE(funcFuriMethodEnabled(rows));
    // Two rows paid by transfer: the third is paid in cash.
    ASSERT_TRUE(procFuriRowAdd(rows, d));
    EXPECT_EQ(rows[2].sikyuHouhou, 1);
    EXPECT_EQ(rows[2].furiSakiCD, 0);
    EXPECT_EQ(rows[2].kouzaNM, QString());
    EXPECT_EQ(funcSanteiText(rows[1].santeihouhou), QStringLiteral("一定"));
    EXPECT_EQ(funcSanteiText(rows[2].santeihouhou), QStringLiteral("残"));
    EXPECT_FALSE(funcFuriMethodEnabled(rows));
    EXPECT_FALSE(procFuriRowAdd(rows, d));

    // Rates: 60, then 50 on the second row is taken back.
    {
        MsgScript script;
        EXPECT_TRUE(procFuriRateSet(rows, 0, 60));
        EXPECT_FALSE(procFuriRateSet(rows, 1, 50));
        EXPECT_EQ(rows[1].furiRitu, 0);
        EXPECT_EQ(rows[2].furiRitu, 0);
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("振込率合計が100％を超えています。"));
        EXPECT_EQ(script.shown().at(0).kind, MsgKind::Error);
        EXPECT_TRUE(procFuriRateSet(rows, 1, 40));
    }

    procFuriRowsDelete(rows, {1});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].santeihouhou, 1);
    EXPECT_EQ(rows[1].santeihouhou, 2);
    EXPECT_EQ(rows[1].sikyuHouhou, 1);
    // Two rows with one in cash: the methods stay as they are.
    EXPECT_FALSE(funcFuriMethodEnabled(rows));
    procFuriRowsDelete(rows, {1});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].santeihouhou, 0);
    EXPECT_EQ(rows[0].furiRitu, 0);
    EXPECT_TRUE(funcFuriMethodEnabled(rows));

    procFuriCash(rows[0]);
    EXPECT_EQ(rows[0].furiSakiCD, 0);
    EXPECT_EQ(rows[0].kouzaNM, QString());
    procFuriTransfer(rows[0], d);
    EXPECT_EQ(rows[0].furiSakiCD, 11);
}

}  // namespace wd::masters::test
