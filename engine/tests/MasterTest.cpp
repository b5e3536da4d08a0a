#include "engine/tests/CompanyTables.h"
#include "engine/uMaster.h"
#include "foundation/core/MsgScript.h"
#include "platform/core/datetime.h"

using namespace wd;
using namespace wd::enginetest;

namespace {

const QString kCaption = QStringLiteral("会社マスター");

class CompanySave : public ::testing::Test {
protected:
    CompanySave()
        : company({"mKaisya", "mSyain", "tYukyu", "tHoken", "tMeisai", "mKoumoku", "tBMFree"}),
          kaisya(company.db, QStringLiteral("mKaisya.db")),
          syain(company.db, QStringLiteral("mSyain.DB")),
          yukyu(company.db, QStringLiteral("tYukyu.DB")),
          hoken(company.db, QStringLiteral("tHoken.db")),
          meisai(company.db, QStringLiteral("tMeisai.DB")),
          koumoku(company.db, QStringLiteral("mKoumoku.db")),
          bmFree(company.db, QStringLiteral("tBMFree.DB"))
    {
        clearRecord(before);
        before.Todohuken = 13;
        before.TimeTani = 1;
        before.WorkDaysMonth = 21.0;
        before.WorkTimeDay = 8.0;
        before.WorkTimeMonth = 168.0;
        before.KenpoSKRitu = 49.9;
        before.KaigoSRitu = 8.0;
        before.KounenSKRitu = 90.0;
        before.KenpoHasuu = 1;
        before.KenpoHasuuR = 50;
        before.KonenHasuu = 1;
        before.KonenHasuuR = 50;
        before.PaidKubun = true;
        before.PaidMaxDays = 20;
        addRow(kaisya, {{"Searchkey", 1}, {"Todohuken", 13}, {"TimeTani", 1}, {"WorkDaysMonth", 21.0},
                        {"WorkTimeDay", 8.0}, {"WorkTimeMonth", 168.0}, {"KenpoSKRitu", 49.9},
                        {"KaigoSRitu", 8.0}, {"KounenSKRitu", 90.0}, {"KenpoHasuu", 1},
                        {"KenpoHasuuR", 50.0}, {"KonenHasuu", 1}, {"KonenHasuuR", 50.0},
                        {"PaidKubun", true}, {"PaidMaxDays", 20}});
        addRow(hoken, {{"SearchKey", 13}, {"KihonKyuyoS", 32.75}, {"TokuteiKyuyoS", 17.15}});
        addRow(hoken, {{"SearchKey", 27}, {"KihonKyuyoS", 33.0}, {"TokuteiKyuyoS", 18.0}});
        // Employee 1 calculated premiums; employee 2 a pension typed by hand.
        for (int key : {1, 2})
            addRow(syain, {{"SearchKey", key}, {"SyainCD", QString::number(key)}, {"Todohuken", 13},
                           {"KenkoHoken_A", 300'000}, {"KonenHoken_A", 300'000}, {"KonenHoken", key == 1 ? 27'000 : 12'345},
                           {"KonenHoken_Org", 27'000}, {"WorkTimeDay", 7.30}, {"WorkTimeMonth", 160.0},
                           {"WorkDaysMonth", 21.0}});
        addRow(yukyu, {{"Syain", 1}, {"ZenZan", 5.0}, {"KonFuyo", 15.0}, {"KonSyoka", 3.0},
                       {"YukyuZan", 17.0}, {"ZanTime", 3.30}});
        kaisya.first();
    }

    void setCompany(const QVariantMap& values)
    {
        kaisya.first();
        kaisya.edit();
        for (auto it = values.begin(); it != values.end(); ++it)
            kaisya[it.key()].setValue(it.value());
        kaisya.post();
    }
    QVariant employee(int key, const char* field)
    {
        return syain.lookup(QStringLiteral("SearchKey"), {key}, QString::fromLatin1(field));
    }

    CompanyTables company;
    db::Table kaisya, syain, yukyu, hoken, meisai, koumoku, bmFree;
    TKaisyaDef before;
};

}  // namespace

TEST_F(CompanySave, NothingChangedAsksNothing)
{
    MsgScript script;
    EXPECT_EQ(funcKaisyaSyainUpdate(kaisya, hoken, before, kCaption), Propagation::Unchanged);
    EXPECT_EQ(funcMeisaiUpDate(meisai, syain, koumoku, kaisya, bmFree, yukyu, before, 3, kCaption),
              Propagation::Unchanged);
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_DOUBLE_EQ(employee(2, "KonenHoken").toDouble(), 12'345);
}

TEST_F(CompanySave, WorkTimesAreCopiedOnlyWhenTheUserAgrees)
{
    setCompany({{"WorkDaysMonth", 20.0}, {"WorkTimeDay", 7.45}});
    MsgScript script{MsgScript::Cancel, MsgScript::Ok};
    EXPECT_EQ(funcKaisyaSyainUpdate(kaisya, hoken, before, kCaption), Propagation::Updated);
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_TRUE(script.shown().at(0).text.startsWith(QStringLiteral("就業日数が変更されました。")));
    EXPECT_DOUBLE_EQ(employee(1, "WorkDaysMonth").toDouble(), 21.0);
    EXPECT_DOUBLE_EQ(employee(1, "WorkTimeDay").toDouble(), 7.45);
}

TEST_F(CompanySave, RateChangeRecomputesButKeepsHandSetPremiums)
{
    setCompany({{"KounenSKRitu", 91.5}});
    EXPECT_EQ(funcKaisyaSyainUpdate(kaisya, hoken, before, kCaption), Propagation::Updated);
    EXPECT_DOUBLE_EQ(employee(1, "KonenHoken").toDouble(), 27'450);
    EXPECT_DOUBLE_EQ(employee(1, "KonenHoken_Org").toDouble(), 27'450);
    EXPECT_DOUBLE_EQ(employee(2, "KonenHoken").toDouble(), 12'345);
    EXPECT_DOUBLE_EQ(employee(2, "KonenHoken_Org").toDouble(), 27'450);
    // Health 14,970 - 5,145, specific 5,145 and care 17,370 less both.
    EXPECT_DOUBLE_EQ(employee(1, "KenkoHoken").toDouble(), 9'825);
    EXPECT_DOUBLE_EQ(employee(1, "KenkoHokenT").toDouble(), 5'145);
    EXPECT_DOUBLE_EQ(employee(1, "KaigoHoken").toDouble(), 2'400);
}

TEST_F(CompanySave, NewPrefectureMovesEveryEmployeeAndAMissingRateIsReported)
{
    setCompany({{"Todohuken", 27}});
    EXPECT_EQ(funcKaisyaSyainUpdate(kaisya, hoken, before, kCaption), Propagation::Updated);
    EXPECT_EQ(employee(2, "Todohuken").toInt(), 27);
    EXPECT_DOUBLE_EQ(employee(2, "KenkoHokenT").toDouble(), 5'400);

    // No rates for the prefecture: the premiums stay, never taken from
    // whatever row the rates table stood on.
    before.Todohuken = 27;
    setCompany({{"Todohuken", 40}});
    MsgScript script;
    EXPECT_EQ(funcKaisyaSyainUpdate(kaisya, hoken, before, kCaption), Propagation::Updated);
    EXPECT_EQ(employee(2, "Todohuken").toInt(), 40);
    EXPECT_DOUBLE_EQ(employee(2, "KenkoHokenT").toDouble(), 5'400);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown().at(0).text.contains(QStringLiteral("1 2")));
}

TEST_F(CompanySave, LowerPaidLeaveCapRecomputesTheGrant)
{
    struct Case {
        bool carry;
        double left;
    } cases[] = {{true, 5 + 10 - 3}, {false, 10 - 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carry);
        before.PaidKubun = !c.carry;  // the save changes the carry-over too
        setCompany({{"PaidMaxDays", 10}, {"PaidKubun", c.carry}});
        EXPECT_EQ(funcKaisyaSyainUpdate(kaisya, hoken, before, kCaption), Propagation::Updated);
        EXPECT_DOUBLE_EQ(yukyu.lookup(QStringLiteral("Syain"), {1}, QStringLiteral("KonFuyo")).toDouble(), 10);
        EXPECT_DOUBLE_EQ(yukyu.lookup(QStringLiteral("Syain"), {1}, QStringLiteral("YukyuZan")).toDouble(), c.left);
    }
}

TEST_F(CompanySave, TimeNotationConvertsEverythingOrNothing)
{
    addRow(koumoku, {{"SearchKey", 1}, {"ItemMei", QStringLiteral("出勤日数")}, {"ItemGroup", 0}, {"ItemTani", 0}});
    addRow(koumoku, {{"SearchKey", 2}, {"ItemMei", QStringLiteral("残業時間")}, {"ItemGroup", 0}, {"ItemTani", 2}});
    addRow(meisai, {{"SearchKey", 1}, {"SyainKey", 1}, {"ShikyuKubun", 0}, {"ShikyuKai", 3},
                    {"KintaiKey1", 1}, {"KintaiJikan1", 7.30}, {"KintaiKey2", 2}, {"KintaiJikan2", 7.30}});
    addRow(bmFree, {{"SearchKey", 1}, {"SyainKey", 1}, {"ShikyuKubun", 0}, {"SyoriNen", 2025},
                    {"ShikyuKai", 2}, {"FreeItemKey", 2}, {"FreeItem", 1.45}});
    setCompany({{"TimeTani", 0}});
    auto kintai = [&](int n) {
        return meisai.lookup(QStringLiteral("SearchKey"), {1}, QStringLiteral("KintaiJikan%1").arg(n)).toDouble();
    };

    // A save whose second routine fails rolls back the first one's work.
    {
        db::Transaction save(company.db);
        ASSERT_EQ(funcKaisyaSyainUpdate(kaisya, hoken, before, kCaption), Propagation::Updated);
        EXPECT_DOUBLE_EQ(employee(1, "WorkTimeDay").toDouble(), 7.50);
        db::Table notBMFree(company.db, QStringLiteral("tYukyu.DB"));  // fails on its first row
        MsgScript script;
        EXPECT_EQ(funcMeisaiUpDate(meisai, syain, koumoku, kaisya, notBMFree, yukyu, before, 3, kCaption),
                  Propagation::Failed);
        EXPECT_EQ(script.shown().size(), 1);
        save.rollback();
    }
    EXPECT_DOUBLE_EQ(employee(1, "WorkTimeDay").toDouble(), 7.30);
    EXPECT_DOUBLE_EQ(kintai(2), 7.30);
    EXPECT_DOUBLE_EQ(yukyu.lookup(QStringLiteral("Syain"), {1}, QStringLiteral("ZanTime")).toDouble(), 3.30);

    {
        db::Transaction save(company.db);
        ASSERT_EQ(funcKaisyaSyainUpdate(kaisya, hoken, before, kCaption), Propagation::Updated);
        ASSERT_EQ(funcMeisaiUpDate(meisai, syain, koumoku, kaisya, bmFree, yukyu, before, 3, kCaption),
                  Propagation::Updated);
        save.commit();
    }
    EXPECT_DOUBLE_EQ(employee(1, "WorkTimeDay").toDouble(), 7.50);
    EXPECT_DOUBLE_EQ(employee(1, "WorkTimeMonth").toDouble(), 160.0);
    EXPECT_DOUBLE_EQ(kintai(1), 7.30);  // a days item stays
    EXPECT_DOUBLE_EQ(kintai(2), 7.50);
    EXPECT_DOUBLE_EQ(yukyu.lookup(QStringLiteral("Syain"), {1}, QStringLiteral("ZanTime")).toDouble(), 3.50);
    EXPECT_DOUBLE_EQ(bmFree.lookup(QStringLiteral("SearchKey"), {1}, QStringLiteral("FreeItem")).toDouble(), 1.75);
}

TEST(TimeNotation, ConversionRules)
{
    struct Case {
        double value;
        int to;
        bool up;
        double result;
    } cases[] = {{7.30, 0, false, 7.50}, {8.00, 0, false, 8.00}, {7.50, 1, false, 7.30},
                 {3.99, 1, true, 4.00},  {7.10, 0, false, 7.16}, {7.10, 0, true, 7.17}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(convertTimeNotation(c.value, c.to, c.up), c.result) << c.value;
}

TEST(PremiumRounding, ByCodeAndThreshold)
{
    EXPECT_EQ(roundPremium(1'234.50, 1, 50), 1'235);
    EXPECT_EQ(roundPremium(1'234.49, 1, 50), 1'234);
    EXPECT_EQ(roundPremium(1'234.01, 0, 0), 1'235);
    EXPECT_EQ(roundPremium(1'234.99, 2, 0), 1'234);
}

TEST(PaidLeaveUse, RefusedChangesFailAndChangeNothing)
{
    CompanyTables company({"tYukyu"});
    db::Table yukyu(company.db, QStringLiteral("tYukyu.DB"));
    addRow(yukyu, {{"Syain", 1}, {"KonSyoka", 2.0}, {"YukyuZan", 8.0}});
    EXPECT_EQ(funcYukyuUpDate(yukyu, 9, 1.0), Propagation::Failed);
    EXPECT_EQ(funcYukyuUpDate(yukyu, 1, -2.5), Propagation::Failed);
    EXPECT_DOUBLE_EQ(yukyu.lookup(QStringLiteral("Syain"), {1}, QStringLiteral("KonSyoka")).toDouble(), 2.0);
    EXPECT_EQ(funcYukyuUpDate(yukyu, 1, 1.5), Propagation::Updated);
    EXPECT_DOUBLE_EQ(yukyu.lookup(QStringLiteral("Syain"), {1}, QStringLiteral("KonSyoka")).toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(yukyu.lookup(QStringLiteral("Syain"), {1}, QStringLiteral("YukyuZan")).toDouble(), 6.5);
}

TEST(SalaryHistory, MonthsRewrittenFromTheRaiseMonth)
{
    TKaisyaDef k;
    clearRecord(k);
    k.SyoriNen = 2025;
    k.KyuyoSyoriMM = 1;
    setKyuyoSikyu(k, 1, encodeDate(2025, 2, 25));  // paid in February
    using Months = std::vector<std::pair<int, int>>;
    EXPECT_EQ(bmFreeMonths(10, false, k),
              (Months{{2025, 2}, {2025, 1}, {2024, 12}, {2024, 11}, {2024, 10}}));
    EXPECT_EQ(bmFreeMonths(2, false, k), Months{});
    EXPECT_EQ(bmFreeMonths(2, true, k), (Months{{2025, 2}}));
    EXPECT_EQ(bmFreeMonths(0, false, k), (Months{{2025, 2}, {2025, 1}}));
}

TEST(SalaryHistory, OnlyChangedItemsAreRewritten)
{
    CompanyTables company({"tBMFree"});
    db::Table bm(company.db, QStringLiteral("tBMFree.DB"));
    for (int item : {7, 8})
        addRow(bm, {{"SearchKey", item}, {"SyainKey", 1}, {"ShikyuKubun", 0}, {"SyoriNen", 2025},
                    {"ShikyuKai", 2}, {"FreeItemKey", item}, {"KoteiTRec", 1}, {"KoteiTCol", 1}});
    TKaisyaDef k;
    clearRecord(k);
    k.SyoriNen = 2025;
    k.KyuyoSyoriMM = 2;
    std::vector<TBMFreeItem> items{{7, 5, 3, false}, {8, 6, 4, true}};
    EXPECT_EQ(funcBMFreeUpDate(bm, 1, 1, false, items, k, kCaption), Propagation::Updated);
    EXPECT_EQ(bm.lookup(QStringLiteral("SearchKey"), {7}, QStringLiteral("KoteiTRec")).toInt(), 1);
    EXPECT_EQ(bm.lookup(QStringLiteral("SearchKey"), {8}, QStringLiteral("KoteiTCol")).toInt(), 4);
    items[1].Changed = false;
    EXPECT_EQ(funcBMFreeUpDate(bm, 1, 1, false, items, k, kCaption), Propagation::Unchanged);
}

TEST(CalendarSave, FewerBonusRoundsDropTheirCorrectionsAndRedoTheAdjustment)
{
    CompanyTables company({"mSimeSikyu", "mSyain", "tFuyouSet", "tFamily", "tNenchoData", "tNenchoMeisai"});
    db::Table calendar(company.db, QStringLiteral("mSimeSikyu.db"));
    db::Table syain(company.db, QStringLiteral("mSyain.DB"));
    db::Table meisai(company.db, QStringLiteral("tNenchoMeisai.DB"));
    db::Table nencho(company.db, QStringLiteral("tNenchoData.DB"));
    addRow(calendar, {{"SearchKey", 1}, {"SyoyoKaisuu", 3}});
    addRow(syain, {{"SearchKey", 1}, {"NenchoSyori", 0}, {"SyugyoKbn", 0}});
    for (int round : {2, 3})
        for (int input : {0, 1})
            addRow(meisai, {{"Syain", 1}, {"SikyuKbn", 1}, {"SikyuKai", round}, {"InputKbn", input},
                            {"KazeiSikyu", 100'000 * (input + 1)}, {"SyahoKoujyo", 0}, {"CalcZeigaku", 0},
                            {"Genzei", 0}});
    TKaisyaDef before;
    clearRecord(before);
    before.SyoriNen = 2025;
    before.SyoyoKaisuu = 3;
    calendar.first();
    EXPECT_EQ(funcNenchoMeisaiUpDate(calendar, before, kCaption), Propagation::Unchanged);
    EXPECT_EQ(nencho.recordCount(), 0);

    calendar.edit();
    calendar["SyoyoKaisuu"].setAsInteger(2);
    calendar.post();
    EXPECT_EQ(funcNenchoMeisaiUpDate(calendar, before, kCaption), Propagation::Updated);
    meisai.setFilter(QString());
    EXPECT_FALSE(meisai.locate(QStringLiteral("Syain;SikyuKbn;SikyuKai;InputKbn"), {1, 1, 3, 1}));
    EXPECT_TRUE(meisai.locate(QStringLiteral("Syain;SikyuKbn;SikyuKai;InputKbn"), {1, 1, 3, 0}));
    EXPECT_TRUE(meisai.locate(QStringLiteral("Syain;SikyuKbn;SikyuKai;InputKbn"), {1, 1, 2, 1}));
    // Round 2 counts its correction, round 3 its calculated row.
    EXPECT_DOUBLE_EQ(nencho.lookup(QStringLiteral("Syain"), {1}, QStringLiteral("KazeiSyoyo")).toDouble(), 300'000);

    EXPECT_EQ(funcNenchoUpDate(nencho, 1, 6, kCaption), Propagation::Updated);
    EXPECT_FALSE(nencho.lookup(QStringLiteral("Syain"), {1}, QStringLiteral("CalcFlg")).toBool());
    EXPECT_EQ(funcNenchoUpDate(nencho, 2, 0, kCaption), Propagation::Unchanged);
}
