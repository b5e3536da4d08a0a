/*
 * Checks what a save of the company record does to the tables that depend on it: employees,
 * premiums, paid leave, payslips, history, calendar and year-end rows. In the CompanySave tests
 * `before` holds the old settings, setCompany posts new ones into mKaisya, and the update routine
 * compares the two and answers Unchanged, Updated or Failed. The routines also read the global
 * KaisyaDef and the flags behind the alias "Kelton", which the fixture sets up for its own folder.
 * MsgScript supplies the answers to dialogs and records what was shown. The plain TESTs call
 * single routines with small tables or none.
 */
#include "engine/tests/CompanyTables.h"
#include "engine/tests/EngineFixture.h"
#include "engine/uMaster.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/datetime.h"

using namespace wd;
using namespace wd::enginetest;

namespace {

const QString kCaption = QStringLiteral("会社マスター");

// A small company whose stored record and `before` agree, so that each test makes just the
// difference it is about.
class CompanySave : public ::testing::Test {
protected:
    CompanySave()
        : company({"mKaisya", "mSyain", "tYukyu", "tHoken", "tMeisai", "mKoumoku", "tBMFree", "tKakutei",
                   "tTaihiKbn", "mSimeSikyu", "tSyaho"}),
          kaisya(company.db, QStringLiteral("mKaisya.db")),
          syain(company.db, QStringLiteral("mSyain.DB")),
          yukyu(company.db, QStringLiteral("tYukyu.DB")),
          hoken(company.db, QStringLiteral("tHoken.db")),
          meisai(company.db, QStringLiteral("tMeisai.DB")),
          koumoku(company.db, QStringLiteral("mKoumoku.db")),
          bmFree(company.db, QStringLiteral("tBMFree.DB"))
    {
        // These values repeat the mKaisya row added below. A value changed in one place has to be
        // changed in the other, or every test would see a setting changed that it did not touch.
        // SyoriNen is left at 0 here; the test of the processing year sets it.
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
        addRow(kaisya, {{"Searchkey", 1}, {"SyoriNen", 2025}, {"Todohuken", 13}, {"TimeTani", 1}, {"WorkDaysMonth", 21.0},
                        {"WorkTimeDay", 8.0}, {"WorkTimeMonth", 168.0}, {"KenpoSKRitu", 49.9},
                        {"KaigoSRitu", 8.0}, {"KounenSKRitu", 90.0}, {"KenpoHasuu", 1},
                        {"KenpoHasuuR", 50.0}, {"KonenHasuu", 1}, {"KonenHasuuR", 50.0},
                        {"PaidKubun", true}, {"PaidMaxDays", 20}});
        // The key is the prefecture. The two rates of 13 add up to 32.75 + 17.15 = 49.9, the
        // company's KenpoSKRitu.
        addRow(hoken, {{"SearchKey", 13}, {"KihonKyuyoS", 32.75}, {"TokuteiKyuyoS", 17.15}});
        addRow(hoken, {{"SearchKey", 27}, {"KihonKyuyoS", 33.0}, {"TokuteiKyuyoS", 18.0}});
        // Employee 1 calculated premiums; employee 2 a pension typed by hand.
        for (int key : {1, 2})
            addRow(syain, {{"SearchKey", key}, {"SyainCD", QString::number(key)}, {"Todohuken", 13},
                           {"KenkoHoken_A", 300'000}, {"KonenHoken_A", 300'000}, {"KonenHoken", key == 1 ? 27'000 : 12'345},
                           {"KonenHoken_Org", 27'000}, {"WorkTimeDay", 7.30}, {"WorkTimeMonth", 160.0},
                           {"WorkDaysMonth", 21.0}});
        // The balance fits its parts: 5 carried over + 15 granted - 3 used = 17. ZanTime is in
        // hours and minutes, so 3.30 is three and a half hours.
        addRow(yukyu, {{"Syain", 1}, {"ZenZan", 5.0}, {"KonFuyo", 15.0}, {"KonSyoka", 3.0},
                       {"YukyuZan", 17.0}, {"ZanTime", 3.30}});
        kaisya.first();

        // Salary month 3 of 2025 in process: the pay order reads the company
        // record and the processing flags of the folder under "Kelton".
        db::setAlias(QStringLiteral("Kelton"), company.folder());
        // KaisyaDef is global and may still hold another test's company.
        clearRecord(KaisyaDef);
        KaisyaDef.SyoriNen = 2025;
        KaisyaDef.KyuyoKaisiMM = 1;
        KaisyaDef.SyoyoKaisiKai = 1;
        KaisyaDef.Simebi = 20;
        KaisyaDef.Sikyubi = 25;
        KaisyaDef.KyuyoSyoriMM = 3;
        for (int m = 1; m <= 12; ++m) {
            setKyuyoSikyu(KaisyaDef, m, encodeDate(2025, m, 25));
            setKyuyoSimebi(KaisyaDef, m, encodeDate(2025, m, 20));
        }
        db::Table kakutei(company.db, QStringLiteral("tKakutei.DB"));
        // Months 1 and 2 are started and finalised, month 3 is started and not finalised, which
        // makes month 3 the payment in process.
        addRow(kakutei, {{"SearchKey", 1}, {"KyuyoStart1", true}, {"KyuyoKakutei1", true}, {"KyuyoStart2", true},
                         {"KyuyoKakutei2", true}, {"KyuyoStart3", true}});
    }
    // The body of a destructor runs before the members go, so the alias is dropped while `company`
    // still exists.
    ~CompanySave() override { db::removeAlias(QStringLiteral("Kelton")); }

    // Changes the stored row and leaves `before` alone; that difference is what the routines react
    // to. The table stays on the company's row for them.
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

    // Members are built in this order and destroyed in reverse. `company` has to stay ahead of the
    // tables, which are opened on its database.
    CompanyTables company;
    db::Table kaisya, syain, yukyu, hoken, meisai, koumoku, bmFree;
    TKaisyaDef before;
};

}  // namespace

TEST_F(CompanySave, NothingChangedAsksNothing)
{
    // A script without answers: this save must not ask anything.
    MsgScript script;
    EXPECT_EQ(funcKaisyaSyainUpdate(kaisya, hoken, before, kCaption), Propagation::Unchanged);
    EXPECT_EQ(funcMeisaiUpDate(meisai, syain, koumoku, kaisya, bmFree, yukyu, before, kCaption),
              Propagation::Unchanged);
    EXPECT_TRUE(script.shown().isEmpty());
    // The pension typed by hand differs from the calculated one and must outlive a save that
    // changes nothing.
    EXPECT_DOUBLE_EQ(employee(2, "KonenHoken").toDouble(), 12'345);
}

TEST_F(CompanySave, WorkTimesAreCopiedOnlyWhenTheUserAgrees)
{
    setCompany({{"WorkDaysMonth", 20.0}, {"WorkTimeDay", 7.45}});
    // The answers are used in order: Cancel for the working days, Ok for the daily hours. One
    // refusal does not stop the other copy, and the result is still Updated.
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
    // 300,000 x 91.5 / 1000 = 27,450.
    EXPECT_DOUBLE_EQ(employee(1, "KonenHoken").toDouble(), 27'450);
    EXPECT_DOUBLE_EQ(employee(1, "KonenHoken_Org").toDouble(), 27'450);
    // Employee 2 had 12,345 against a calculated 27,000, which marks the premium as set by hand.
    // It stays, while KonenHoken_Org follows the new rate.
    EXPECT_DOUBLE_EQ(employee(2, "KonenHoken").toDouble(), 12'345);
    EXPECT_DOUBLE_EQ(employee(2, "KonenHoken_Org").toDouble(), 27'450);
    // Health 14,970 - 5,145, specific 5,145 and care 17,370 less both.
    EXPECT_DOUBLE_EQ(employee(1, "KenkoHoken").toDouble(), 9'825);
    // 300,000 x 17.15 / 1000 = 5,145.
    EXPECT_DOUBLE_EQ(employee(1, "KenkoHokenT").toDouble(), 5'145);
    // With care the rate is 49.9 + 8.0 per thousand, which makes 17,370; less 9,825 and 5,145 that
    // leaves 2,400.
    EXPECT_DOUBLE_EQ(employee(1, "KaigoHoken").toDouble(), 2'400);
}

TEST_F(CompanySave, NewPrefectureMovesEveryEmployeeAndAMissingRateIsReported)
{
    setCompany({{"Todohuken", 27}});
    EXPECT_EQ(funcKaisyaSyainUpdate(kaisya, hoken, before, kCaption), Propagation::Updated);
    EXPECT_EQ(employee(2, "Todohuken").toInt(), 27);
    // Taken with the rate of prefecture 27: 300,000 x 18.0 / 1000 = 5,400.
    EXPECT_DOUBLE_EQ(employee(2, "KenkoHokenT").toDouble(), 5'400);

    // No rates for the prefecture: the premiums stay, never taken from
    // whatever row the rates table stood on.
    before.Todohuken = 27;
    // The rates table has rows for 13 and 27 but none for 40.
    setCompany({{"Todohuken", 40}});
    MsgScript script;
    EXPECT_EQ(funcKaisyaSyainUpdate(kaisya, hoken, before, kCaption), Propagation::Updated);
    EXPECT_EQ(employee(2, "Todohuken").toInt(), 40);
    // The employee moves to prefecture 40 and yet keeps the amount calculated for 27.
    EXPECT_DOUBLE_EQ(employee(2, "KenkoHokenT").toDouble(), 5'400);
    ASSERT_EQ(script.shown().size(), 1);
    // A single message names both employees by their codes, instead of one message for each.
    EXPECT_TRUE(script.shown().at(0).text.contains(QStringLiteral("1 2")));
}

TEST_F(CompanySave, LowerPaidLeaveCapRecomputesTheGrant)
{
    // The grant of 15 is cut to the cap of 10 and 3 days are used. That leaves 5 + 10 - 3 = 12
    // with the carry-over and 10 - 3 = 7 without it.
    struct Case {
        bool carry;
        double left;
    } cases[] = {{true, 5 + 10 - 3}, {false, 10 - 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carry);
        before.PaidKubun = !c.carry;  // the save changes the carry-over too
        // `before` still has a cap of 20, so the second case counts as a lowered cap too, although
        // the first has already cut the grant to 10.
        setCompany({{"PaidMaxDays", 10}, {"PaidKubun", c.carry}});
        EXPECT_EQ(funcKaisyaSyainUpdate(kaisya, hoken, before, kCaption), Propagation::Updated);
        EXPECT_DOUBLE_EQ(yukyu.lookup(QStringLiteral("Syain"), {1}, QStringLiteral("KonFuyo")).toDouble(), 10);
        EXPECT_DOUBLE_EQ(yukyu.lookup(QStringLiteral("Syain"), {1}, QStringLiteral("YukyuZan")).toDouble(), c.left);
    }
}

TEST_F(CompanySave, TimeNotationConvertsEverythingOrNothing)
{
    // ItemTani tells a days item (0) from an hours item (2). Both get 7.30 in the payslip below,
    // so the difference after the conversion comes from the unit alone.
    addRow(koumoku, {{"SearchKey", 1}, {"ItemMei", QStringLiteral("出勤日数")}, {"ItemGroup", 0}, {"ItemTani", 0}});
    addRow(koumoku, {{"SearchKey", 2}, {"ItemMei", QStringLiteral("残業時間")}, {"ItemGroup", 0}, {"ItemTani", 2}});
    // A payslip of month 3, the payment in process; the history row below it belongs to month 2,
    // which is finalised.
    addRow(meisai, {{"SearchKey", 1}, {"SyainKey", 1}, {"ShikyuKubun", 0}, {"ShikyuKai", 3},
                    {"KintaiKey1", 1}, {"KintaiJikan1", 7.30}, {"KintaiKey2", 2}, {"KintaiJikan2", 7.30}});
    addRow(bmFree, {{"SearchKey", 1}, {"SyainKey", 1}, {"ShikyuKubun", 0}, {"SyoriNen", 2025},
                    {"ShikyuKai", 2}, {"FreeItemKey", 2}, {"FreeItem", 1.45}});
    // TimeTani goes from 1, hours and minutes, to 0, decimal hours: 7.30 is to become 7.50.
    setCompany({{"TimeTani", 0}});
    auto kintai = [&](int n) {
        return meisai.lookup(QStringLiteral("SearchKey"), {1}, QStringLiteral("KintaiJikan%1").arg(n)).toDouble();
    };

    // A save whose second routine fails rolls back the first one's work.
    {
        // The caller owns the transaction. Both routines write inside it, so a failure in the
        // second can take back what the first has done.
        db::Transaction save(company.db);
        ASSERT_EQ(funcKaisyaSyainUpdate(kaisya, hoken, before, kCaption), Propagation::Updated);
        // Inside the transaction the first routine's conversion is already visible; the same field
        // is checked again after the rollback.
        EXPECT_DOUBLE_EQ(employee(1, "WorkTimeDay").toDouble(), 7.50);
        db::Table notBMFree(company.db, QStringLiteral("tYukyu.DB"));  // fails on its first row
        MsgScript script;
        EXPECT_EQ(funcMeisaiUpDate(meisai, syain, koumoku, kaisya, notBMFree, yukyu, before, kCaption),
                  Propagation::Failed);
        EXPECT_EQ(script.shown().size(), 1);
        save.rollback();
    }
    // All three are back in hours and minutes. A half-converted company would be worse than none,
    // since a stored 7.50 does not show which notation it is in.
    EXPECT_DOUBLE_EQ(employee(1, "WorkTimeDay").toDouble(), 7.30);
    EXPECT_DOUBLE_EQ(kintai(2), 7.30);
    EXPECT_DOUBLE_EQ(yukyu.lookup(QStringLiteral("Syain"), {1}, QStringLiteral("ZanTime")).toDouble(), 3.30);

    {
        // The same save with the right history table. `before` was not touched by the attempt
        // above, so the change of notation is found again.
        db::Transaction save(company.db);
        ASSERT_EQ(funcKaisyaSyainUpdate(kaisya, hoken, before, kCaption), Propagation::Updated);
        ASSERT_EQ(funcMeisaiUpDate(meisai, syain, koumoku, kaisya, bmFree, yukyu, before, kCaption),
                  Propagation::Updated);
        save.commit();
    }
    EXPECT_DOUBLE_EQ(employee(1, "WorkTimeDay").toDouble(), 7.50);
    // Whole hours read the same in both notations.
    EXPECT_DOUBLE_EQ(employee(1, "WorkTimeMonth").toDouble(), 160.0);
    EXPECT_DOUBLE_EQ(kintai(1), 7.30);  // a days item stays
    EXPECT_DOUBLE_EQ(kintai(2), 7.50);
    // 30 minutes are 0.50 of an hour.
    EXPECT_DOUBLE_EQ(yukyu.lookup(QStringLiteral("Syain"), {1}, QStringLiteral("ZanTime")).toDouble(), 3.50);
    // 45 minutes are 0.75 of an hour, so 1.45 becomes 1.75.
    EXPECT_DOUBLE_EQ(bmFree.lookup(QStringLiteral("SearchKey"), {1}, QStringLiteral("FreeItem")).toDouble(), 1.75);
}

TEST_F(CompanySave, WithNoPaymentInProcessOnlyTheHistoryIsConverted)
{
    addRow(koumoku, {{"SearchKey", 2}, {"ItemMei", QStringLiteral("残業時間")}, {"ItemGroup", 0}, {"ItemTani", 2}});
    // Here the first item is the hours item, so the payslip would be converted if its payment were
    // in process.
    addRow(meisai, {{"SearchKey", 1}, {"SyainKey", 1}, {"ShikyuKubun", 0}, {"ShikyuKai", 12},
                    {"KintaiKey1", 2}, {"KintaiJikan1", 7.30}});
    addRow(bmFree, {{"SearchKey", 1}, {"SyainKey", 1}, {"ShikyuKubun", 0}, {"SyoriNen", 2025},
                    {"ShikyuKai", 2}, {"FreeItemKey", 2}, {"FreeItem", 1.45}});
    db::Table kakutei(company.db, QStringLiteral("tKakutei.DB"));
    kakutei.first();
    kakutei.edit();
    // With all twelve months started and finalised no salary month is left in process.
    for (int m = 1; m <= 12; ++m) {
        kakutei[QStringLiteral("KyuyoStart%1").arg(m)].setAsBoolean(true);
        kakutei[QStringLiteral("KyuyoKakutei%1").arg(m)].setAsBoolean(true);
    }
    kakutei.post();
    setCompany({{"TimeTani", 0}});
    ASSERT_EQ(funcMeisaiUpDate(meisai, syain, koumoku, kaisya, bmFree, yukyu, before, kCaption), Propagation::Updated);
    // The payslip and the leave balance keep their notation; the history row is the one that
    // changes, from 1.45 to 1.75.
    EXPECT_DOUBLE_EQ(meisai.lookup(QStringLiteral("SearchKey"), {1}, QStringLiteral("KintaiJikan1")).toDouble(), 7.30);
    EXPECT_DOUBLE_EQ(yukyu.lookup(QStringLiteral("Syain"), {1}, QStringLiteral("ZanTime")).toDouble(), 3.30);
    EXPECT_DOUBLE_EQ(bmFree.lookup(QStringLiteral("SearchKey"), {1}, QStringLiteral("FreeItem")).toDouble(), 1.75);
}

TEST_F(CompanySave, NewProcessingYearMovesTheCalendar)
{
    db::Table calendar(company.db, QStringLiteral("mSimeSikyu.db"));
    db::Table taihi(company.db, QStringLiteral("tTaihiKbn.DB"));
    // The bonus and year-end dates are those of 2024, one of them 29 February, so that moving the
    // year meets a day the new year does not have.
    addRow(calendar, {{"SearchKey", 1}, {"Simebi", 20}, {"Sikyubi", 25}, {"KyuyoKaisiMM", 1}, {"SyahoKaisiMM", 0},
                      {"SyahoMM01", 12}, {"SyahoMM04", 3}, {"SyoyoSikyu01", QDate(2024, 2, 29)},
                      {"SyoyoSikyu02", QDate(2024, 7, 10)}, {"NenchoSikyubi", QDate(2024, 12, 20)}});
    auto date = [&](const char* field) { return calendar.lookup(QStringLiteral("SearchKey"), {1}, QString::fromLatin1(field)).toDate(); };
    before.SyoriNen = 2025;
    calendar.first();
    EXPECT_EQ(funcSimeSikyuUpDate(kaisya, calendar, taihi, before, kCaption), Propagation::Unchanged);
    // With the year unchanged the calendar is not filled in at all.
    EXPECT_FALSE(date("KyuyoSikyu01").isValid());

    // Closing and pay days of the calendar: the month's closing date lies in
    // the month before when the closing day is not before the pay day.
    struct Case {
        // The pay month is the salary month in all cases. Closing on 20 before pay on 25 stays in
        // that month; closing on 25 with pay on 10 falls in the month before. With 99 for both,
        // the dates are month ends, and as the two days are equal, closing again falls in the
        // month before: March is paid on the 31st and closes on 28 February.
        int simebi, sikyubi, month;
        QDate pay, closing;
    } cases[] = {{20, 25, 2, {2026, 2, 25}, {2026, 2, 20}},
                 {25, 10, 1, {2026, 1, 10}, {2025, 12, 25}},
                 {99, 99, 3, {2026, 3, 31}, {2026, 2, 28}},
                 {99, 99, 1, {2026, 1, 31}, {2025, 12, 31}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        calendar.first();
        calendar.edit();
        calendar["Simebi"].setAsInteger(c.simebi);
        calendar["Sikyubi"].setAsInteger(c.sikyubi);
        calendar.post();
        // A fresh copy for each case, because the routine also writes the new dates into the
        // record it is given. The year in it is 2025 again, so each case counts as a move to 2026.
        TKaisyaDef k = before;
        k.SyoriNen = 2025;
        setCompany({{"SyoriNen", 2026}});
        calendar.first();
        ASSERT_EQ(funcSimeSikyuUpDate(kaisya, calendar, taihi, k, kCaption), Propagation::Updated);
        // The calendar's field names carry two digits: month 2 is read from KyuyoSikyu02.
        const QString mm = QStringLiteral("%1").arg(c.month, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(calendar.lookup(QStringLiteral("SearchKey"), {1}, QStringLiteral("KyuyoSikyu") + mm).toDate(), c.pay);
        EXPECT_EQ(calendar.lookup(QStringLiteral("SearchKey"), {1}, QStringLiteral("KyuyoSimebi") + mm).toDate(), c.closing);
        // The record in memory must agree with the calendar row that was stored.
        EXPECT_EQ(toQDate(kyuyoSimebi(k, c.month)), c.closing);
        EXPECT_EQ(toQDate(kyuyoSikyu(k, c.month)), c.pay);
    }
    // The bonus of 29 February is paid on the 28th in a year without it.
    EXPECT_EQ(date("SyoyoSikyu01"), QDate(2026, 2, 28));
    // The other dates keep their month and day and change the year alone.
    EXPECT_EQ(date("SyoyoSikyu02"), QDate(2026, 7, 10));
    EXPECT_EQ(date("NenchoSikyubi"), QDate(2026, 12, 20));
    // Premium month of salary month 1: December of the year before.
    EXPECT_EQ(calendar.lookup(QStringLiteral("SearchKey"), {1}, QStringLiteral("SyahoNen")).toInt(), 202512);
    // The last closing of the year before: November's last day, as salary
    // month 12 of 2025 closed then.
    EXPECT_EQ(taihi.lookup(QStringLiteral("SearchKey"), {1}, QStringLiteral("Set3")).toString(), QStringLiteral("2025/11/30"));

    calendar.first();
    calendar.edit();
    // The year now begins with salary month 4, whose premium month SyahoMM04 is 3. March lies in
    // the same year as April, hence 202703 below, whereas December for salary month 1 belonged to
    // the year before.
    calendar["KyuyoKaisiMM"].setAsInteger(4);
    calendar.post();
    TKaisyaDef k = before;
    calendar.first();
    setCompany({{"SyoriNen", 2027}});
    ASSERT_EQ(funcSimeSikyuUpDate(kaisya, calendar, taihi, k, kCaption), Propagation::Updated);
    EXPECT_EQ(k.SyahoNen, 202703);
    // The date moves on from the 28 February 2026 stored by the cases above.
    EXPECT_EQ(toQDate(syoyoSikyu(k, 1)), QDate(2027, 2, 28));
}

TEST(RevisionWindow, FromThePremiumMonthOfThePayMonthInProcess)
{
    // The window ends with the given pay month and begins `cyousyu` months earlier, both as year
    // and month in one number. Month 1 with 2 runs from 202411 to 202501, across the year's end;
    // month 13 counts as January of the next year, so 13 with 1 begins at 202512. A `cyousyu` of 3
    // gives 0 as the beginning.
    struct Case {
        int c, cyousyu, from, to;
    } cases[] = {{4, 1, 202503, 202504}, {5, 1, 202504, 202505}, {1, 2, 202411, 202501}, {7, 0, 202507, 202507},
                 {13, 0, 202601, 202601}, {13, 1, 202512, 202601}, {13, 2, 202511, 202601}, {4, 3, 0, 202504}};
    for (const Case& c : cases)
        EXPECT_EQ(syahoRevisionWindow(2025, c.c, c.cyousyu), std::make_pair(c.from, c.to)) << c.c << " " << c.cyousyu;
}

TEST_F(CompanySave, RateChangeReachesTheRevisionRowsOfTheWindow)
{
    db::Table syaho(company.db, QStringLiteral("tSyaho.db"));
    db::Table kakutei(company.db, QStringLiteral("tKakutei.DB"));
    // Employee 1 (Tokyo) has revisions from February to May and in July of
    // this year and last; employee 3's prefecture has no rates.
    int row = 0;
    // The keys count from 1, so rate(2) is March, rate(3) April, rate(4) May and rate(5) July. Key
    // 6 is July of last year and key 7 the row of employee 3.
    for (int month : {2, 3, 4, 5, 7})
        addRow(syaho, {{"SearchKey", ++row}, {"SyainKey", 1}, {"KaiteiYY", 2025}, {"KaiteiMM", month}});
    addRow(syaho, {{"SearchKey", ++row}, {"SyainKey", 1}, {"KaiteiYY", 2024}, {"KaiteiMM", 7}});
    addRow(syaho, {{"SearchKey", ++row}, {"SyainKey", 3}, {"KaiteiYY", 2025}, {"KaiteiMM", 4}});
    addRow(syain, {{"SearchKey", 3}, {"SyainCD", QStringLiteral("3")}, {"Todohuken", 40}});
    auto rate = [&](int key, const char* field) {
        return syaho.lookup(QStringLiteral("SearchKey"), {key}, QString::fromLatin1(field)).toDouble();
    };
    // Flags that are not named keep their value, so the calls below add up: month 4 stays started
    // when it is finalised later.
    auto setFlags = [&](const QVariantMap& flags) {
        kakutei.first();
        kakutei.edit();
        for (auto it = flags.begin(); it != flags.end(); ++it)
            kakutei[it.key()].setValue(it.value());
        kakutei.post();
    };

    bool prefectureRates = false;
    MsgScript script;
    // Neither the company record nor the prefecture rates have changed, so no row is written, even
    // though the rows still have no rates.
    EXPECT_EQ(funcSyahoUpDate(syaho, kaisya, kakutei, syain, hoken, before, prefectureRates, kCaption),
              Propagation::Unchanged);

    // Month 4 open, premiums of the month before: March and April.
    KaisyaDef.KyuyoSyoriMM = 4;
    before.KyuyoSyoriMM = 4;
    setFlags({{"KyuyoKakutei3", true}, {"KyuyoStart4", true}});
    // CyousyuTaisyo 1 with month 4 gives the window 202503 to 202504, keys 2 and 3. February and
    // May on either side must keep their 0.
    setCompany({{"CyousyuTaisyo", 1}, {"KounenSKRitu", 91.5}, {"KounenBKRitu", 91.5}});
    ASSERT_EQ(funcSyahoUpDate(syaho, kaisya, kakutei, syain, hoken, before, prefectureRates, kCaption),
              Propagation::Updated);
    EXPECT_EQ(rate(1, "KonenRituSA"), 0);
    EXPECT_EQ(rate(2, "KonenRituSA"), 91.5);
    EXPECT_EQ(rate(3, "KonenRituBA"), 91.5);
    // The health rate written is the sum of the prefecture's two rates, 49.9.
    EXPECT_DOUBLE_EQ(rate(3, "KenkoRituSA"), 32.75 + 17.15);
    EXPECT_EQ(rate(4, "KonenRituSA"), 0);
    EXPECT_EQ(rate(7, "KonenRituSA"), 0);  // no rates for his prefecture: left, and named
    ASSERT_EQ(script.shown().size(), 1);
    // The last line of the message holds the code of the employee who was left out.
    EXPECT_EQ(script.shown().at(0).lines().last(), QStringLiteral("3"));

    // Once month 4 is finalised: April and May. Only the prefecture rates
    // changed this time; the flag is cleared once the rows are written.
    setFlags({{"KyuyoKakutei4", true}});
    setCompany({{"CyousyuTaisyo", 1}});
    // Takes over the pension rates of the save before, so that they no longer count as changed.
    before.KounenSKRitu = before.KounenBKRitu = 91.5;
    hoken.locate(QStringLiteral("SearchKey"), {13});
    hoken.edit();
    // Changes the rates table itself. `before` holds no copy of that table, so prefectureRates is
    // what tells the routine about it.
    hoken["KihonKyuyoS"].setAsFloat(33.0);
    hoken.post();
    prefectureRates = true;
    ASSERT_EQ(funcSyahoUpDate(syaho, kaisya, kakutei, syain, hoken, before, prefectureRates, kCaption),
              Propagation::Updated);
    EXPECT_FALSE(prefectureRates);
    // March has left the window and keeps 49.9; April and May get 33.0 + 17.15 = 50.15.
    EXPECT_DOUBLE_EQ(rate(2, "KenkoRituSA"), 32.75 + 17.15);
    EXPECT_DOUBLE_EQ(rate(3, "KenkoRituSA"), 33.0 + 17.15);
    EXPECT_DOUBLE_EQ(rate(4, "KenkoRituSA"), 33.0 + 17.15);

    // In August with premiums of the same month the July row of this year
    // takes the rates into its July columns; last year's July row keeps its.
    KaisyaDef.KyuyoSyoriMM = before.KyuyoSyoriMM = 8;
    // The care rate goes from 8.0 to 8.5 while prefectureRates is already false, so this time the
    // company record starts the update.
    setCompany({{"CyousyuTaisyo", 0}, {"KaigoSRitu", 8.5}});
    ASSERT_EQ(funcSyahoUpDate(syaho, kaisya, kakutei, syain, hoken, before, prefectureRates, kCaption),
              Propagation::Updated);
    EXPECT_EQ(rate(5, "KaigoRituSAT"), 8.5);
    // The ordinary column stays empty: the rate belongs in the July column checked above.
    EXPECT_EQ(rate(5, "KaigoRituSA"), 0);
    EXPECT_EQ(rate(6, "KaigoRituSAT"), 0);
}

TEST(TimeNotation, ConversionRules)
{
    // Target 0 is decimal hours, 1 is hours and minutes. 7.10 is 7 + 10/60 = 7.1666..., cut to
    // 7.16 or raised to 7.17 depending on `up`. Going the other way, 3.99 is 59.4 minutes past
    // three; raised to 60 they must carry into the hour and give 4.00, not 3.60.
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
    // Code 1 compares the fraction with the threshold in hundredths: .50 reaches 50 and goes up,
    // .49 does not. Code 0 raises any fraction, even .01, and code 2 cuts it off, even .99.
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
    // There is no leave row for employee 9.
    EXPECT_EQ(funcYukyuUpDate(yukyu, 9, 1.0), Propagation::Failed);
    // Taking back 2.5 days when 2.0 are used would leave -0.5, so the change is refused.
    EXPECT_EQ(funcYukyuUpDate(yukyu, 1, -2.5), Propagation::Failed);
    EXPECT_DOUBLE_EQ(yukyu.lookup(QStringLiteral("Syain"), {1}, QStringLiteral("KonSyoka")).toDouble(), 2.0);
    EXPECT_EQ(funcYukyuUpDate(yukyu, 1, 1.5), Propagation::Updated);
    EXPECT_DOUBLE_EQ(yukyu.lookup(QStringLiteral("Syain"), {1}, QStringLiteral("KonSyoka")).toDouble(), 3.5);
    // Days used and days left move against each other by the same 1.5.
    EXPECT_DOUBLE_EQ(yukyu.lookup(QStringLiteral("Syain"), {1}, QStringLiteral("YukyuZan")).toDouble(), 6.5);
}

TEST(SalaryHistory, MonthsRewrittenFromTheRaiseMonth)
{
    TKaisyaDef k;
    clearRecord(k);
    k.SyoriNen = 2025;
    k.KyuyoSyoriMM = 1;
    // The month of the pay date counts, not the salary month: salary month 1 paid on 25 February
    // begins the list at 2025/2.
    setKyuyoSikyu(k, 1, encodeDate(2025, 2, 25));  // paid in February
    using Months = std::vector<std::pair<int, int>>;
    // Newest first, back to the latest October, which lies in the year before.
    EXPECT_EQ(bmFreeMonths(10, false, k),
              (Months{{2025, 2}, {2025, 1}, {2024, 12}, {2024, 11}, {2024, 10}}));
    EXPECT_EQ(bmFreeMonths(2, false, k), Months{});
    // The raise month is the pay month itself, and the flag decides whether that month is in the
    // list: with false the list is empty, with true it holds 2025/2.
    EXPECT_EQ(bmFreeMonths(2, true, k), (Months{{2025, 2}}));
    // Without a raise month the list goes back to January of the year.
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
    // Item 7 brings a new position without being marked as changed, item 8 is marked.
    std::vector<TBMFreeItem> items{{7, 5, 3, false}, {8, 6, 4, true}};
    EXPECT_EQ(funcBMFreeUpDate(bm, 1, 1, false, items, k, kCaption), Propagation::Updated);
    // The mark decides, not a comparison of values: item 7 keeps its 1 although 5 was given.
    EXPECT_EQ(bm.lookup(QStringLiteral("SearchKey"), {7}, QStringLiteral("KoteiTRec")).toInt(), 1);
    EXPECT_EQ(bm.lookup(QStringLiteral("SearchKey"), {8}, QStringLiteral("KoteiTCol")).toInt(), 4);
    items[1].Changed = false;
    // With no item marked there is nothing to write, whatever positions the items hold.
    EXPECT_EQ(funcBMFreeUpDate(bm, 1, 1, false, items, k, kCaption), Propagation::Unchanged);
}

TEST(DroppedBonusRounds, CorrectionsGoAndTheAdjustmentIsRedone)
{
    CompanyTables company({"mSimeSikyu", "mSyain", "tFuyouSet", "tFamily", "tNenchoData", "tNenchoMeisai"});
    db::Table calendar(company.db, QStringLiteral("mSimeSikyu.db"));
    db::Table syain(company.db, QStringLiteral("mSyain.DB"));
    db::Table meisai(company.db, QStringLiteral("tNenchoMeisai.DB"));
    db::Table nencho(company.db, QStringLiteral("tNenchoData.DB"));
    addRow(calendar, {{"SearchKey", 1}, {"SyoyoKaisuu", 3}});
    addRow(syain, {{"SearchKey", 1}, {"NenchoSyori", 0}, {"SyugyoKbn", 0}});
    // Each round gets a calculated row (InputKbn 0) of 100,000 and a correction (InputKbn 1) of
    // 200,000, so the sum at the end shows which of them was counted.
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
    // As long as the number of rounds stays at 3, no year-end adjustment is calculated either.
    EXPECT_EQ(nencho.recordCount(), 0);

    calendar.edit();
    // Down from three rounds to two: round 3 is the one dropped.
    calendar["SyoyoKaisuu"].setAsInteger(2);
    calendar.post();
    EXPECT_EQ(funcNenchoMeisaiUpDate(calendar, before, kCaption), Propagation::Updated);
    meisai.setFilter(QString());
    // Of the dropped round the correction goes while the calculated row stays. Round 2 is still
    // held and keeps its correction.
    EXPECT_FALSE(meisai.locate(QStringLiteral("Syain;SikyuKbn;SikyuKai;InputKbn"), {1, 1, 3, 1}));
    EXPECT_TRUE(meisai.locate(QStringLiteral("Syain;SikyuKbn;SikyuKai;InputKbn"), {1, 1, 3, 0}));
    EXPECT_TRUE(meisai.locate(QStringLiteral("Syain;SikyuKbn;SikyuKai;InputKbn"), {1, 1, 2, 1}));
    // Round 2 counts its correction, round 3 its calculated row.
    EXPECT_DOUBLE_EQ(nencho.lookup(QStringLiteral("Syain"), {1}, QStringLiteral("KazeiSyoyo")).toDouble(), 300'000);

    EXPECT_EQ(funcNenchoUpDate(nencho, 1, 6, kCaption), Propagation::Updated);
    // The update takes back the mark that the adjustment is calculated.
    EXPECT_FALSE(nencho.lookup(QStringLiteral("Syain"), {1}, QStringLiteral("CalcFlg")).toBool());
    // Employee 2 was never added; the answer is Unchanged and not Failed.
    EXPECT_EQ(funcNenchoUpDate(nencho, 2, 0, kCaption), Propagation::Unchanged);
}
