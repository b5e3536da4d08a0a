// Three employees through the real runs: June's salary started, entered,
// recalculated and finalised, then the July bonus: every amount of their
// payslips is what the statutory rules give for its inputs (the rules'
// routines over the installed tables, never figures written here).
//   1: 甲, two dependants, aged 44 (care), monthly commuting pass;
//   2: 乙;
//   3: 甲, no dependants, his June tax typed by hand; paid a bonus.
#include "processing/tests/ProcessingFixture.h"

#include "engine/PayRules.h"
#include "engine/PayslipBatch.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "processing/EntryList.h"
#include "processing/ProcessingRun.h"

#include <QDirIterator>

namespace wd::processing::test {
namespace {

using namespace wd::engine;

const QString kCaption = QStringLiteral("給与処理設定");

Currency yen(qint64 v)
{
    return Currency::fromYen(v);
}

// Sets up one company whose rates and premiums are fixed in SetUp, then compares stored payslip
// amounts with the rule routines called directly. The figures in SetUp and those in the
// expectations are pairs: changing a rate, premium or rounding in one place needs the same change
// in the other.
class Calculation : public ProcessingCompany {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because everything below changes the company, folder and
        // global KaisyaDef it prepares.
        ProcessingCompany::SetUp();
        TKaisyaDef& k = KaisyaDef;
        k.SyotokuWay = 1;
        k.KenpoJoin = k.KounenJoin = k.KoyouJoin = k.IppanUse = true;
        k.IppanWay = 0;  // the installed rates
        // The same rounding as legal() returns, unit 1 and threshold 50.1. The expected premiums
        // match the stored ones only while the two agree.
        k.KenpoHasuu = k.KonenHasuu = k.KoyouHasuu = 1;
        k.KenpoHasuuR = k.KonenHasuuR = k.KoyouHasuuR = 50.1;
        k.KaigoSSRitu = 8.0;
        // The bonus expectations use this 91.5 per mille again for the pension share, and the 49.0
        // set below for the health share.
        k.KounenSSRitu = 91.5;
        setFields(QStringLiteral("tHoken.DB"), QStringLiteral("SearchKey"), 13,
                  {{"KihonSyoyoS", 49.0}, {"TokuteiSyoyoS", 0.0}});
        setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 1, {{"BumonCD1", "01"}});
        setBonusRounds({encodeDate(2024, 7, 10)});
        // January to May count as done, so the first salary run of the test starts June.
        salaryMonthsDone(5);
        // All three employees get the same base data first. The calls after the loop then
        // overwrite single fields for employees 1 and 2, so they must stay behind it.
        for (int key : {1, 2, 3}) {
            addEmployee({.key = key});
            // The premiums 14700 and 27450 come back as items 35 and 36 of the June payslip. The
            // resident tax differs between June (9500) and the other field (9000), so an amount
            // taken from the wrong one shows up in item 42.
            setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), key,
                      {{"KenkoFlg", true}, {"KonenFlg", true}, {"KoyoFlg", true}, {"KoyoCompKbn", 0},
                       {"KenkoGetDay", encodeDate(2015, 4, 1)}, {"KonenGetDay", encodeDate(2015, 4, 1)},
                       {"BirthDay", encodeDate(1990, 1, 1)}, {"KenkoHoken", 14700}, {"KonenHoken", 27450},
                       {"ChosyuKbn", 0}, {"JyuminTax7", 9000}, {"JyuminTax6", 9500}});
        }
        // Born on 1 May 1980, he is 44 on the June pay date. His 2400 of care premium is expected
        // inside the health item: 14700 + 2400 = 17100.
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
                  {{"BirthDay", encodeDate(1980, 5, 1)}, {"KaigoFlg", true}, {"KaigoHoken", 2400}, {"KotsuKikan", 0}});
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 2, {{"GensenKbn", 1}});
        setFields(QStringLiteral("tFuyouSet.DB"), QStringLiteral("Syain"), 1, {{"SumNinzu", 2}});
        // Each base pay is entered as item 14, the item expectJune reads back for employees 2 and
        // 3.
        for (const auto& [key, pay] : {std::pair{1, 300000}, std::pair{2, 180000}, std::pair{3, 420000}})
            addRow(QStringLiteral("tSKoteiT.DB"), {{"Syain", key}, {"RowID", 1}, {"SikyuKbn", 0}, {"KomokuKbn", 0},
                                                   {"Komoku", 14}, {"Tanka", pay}});
        addRow(QStringLiteral("tSTukin.DB"),
               {{"Syain", 1}, {"RowID", 1}, {"SikyuKankaku", 0}, {"StartMonth", 0}, {"TukinHi", 12000}});
    }

    void addRow(const QString& table, const QVariantMap& values)
    {
        db::Table t(company(), table);
        t.append();
        for (auto it = values.begin(); it != values.end(); ++it)
            t.field(it.key()).setValue(it.value());
        t.post();
    }

    // The stored amount of an item on an employee's payslip; nullopt when
    // the payslip has no slot of it.
    std::optional<Currency> stored(int syain, int kind, int round, int item)
    {
        // The round is the month number for a salary (kind 0, June is 6) and the bonus round for a
        // bonus (kind 1, the July bonus is 1).
        db::Query q(company(), QStringLiteral("SELECT * FROM tMeisai WHERE SyainKey = :S AND ShikyuKubun = :K "
                                              "AND ShikyuKai = :R"));
        q.bind(QStringLiteral("S"), syain);
        q.bind(QStringLiteral("K"), kind);
        q.bind(QStringLiteral("R"), round);
        q.open();
        // An empty optional equals no amount, so a missing payslip or slot fails a comparison even
        // where the expected amount is 0.
        if (q.eof())
            return std::nullopt;
        // An item's slot depends on the payslip layout, so it is searched for by key, each group
        // up to its own slot count. The first slot that carries the key gives the amount.
        for (const char* group : {"Sikyu", "Koujo", "Gokei"}) {
            const int slotCount = QLatin1String(group) == QLatin1String("Sikyu") ? kSikyuSlots
                              : QLatin1String(group) == QLatin1String("Koujo") ? kKoujoSlots
                                                                              : kGokeiSlots;
            for (int s = 1; s <= slotCount; ++s)
                if (q.field(QStringLiteral("%1Key%2").arg(QLatin1String(group)).arg(s)).asInteger() == item)
                    return Currency::fromDouble(q.field(QStringLiteral("%1Kin%2").arg(QLatin1String(group)).arg(s)).asCurrency());
        }
        return std::nullopt;
    }

    // An amount typed on an employee's open payslip, as the payslip entry
    // stores it with its hand-input flag.
    void typeTax(int syain, qint64 amount)
    {
        db::Database db = company();
        // The ASSERT macros below return from typeTax alone, before the commit. The calling test
        // goes on and meets the failure again in its own checks.
        db::Transaction tr(db);
        ASSERT_TRUE(funcTableOpen(QStringLiteral("明細入力")));
        // The salary month and the design key are set in the engine's globals before the employee
        // is selected and his payslip read into CurMeisai.
        CurShikyuKai = KaisyaDef.KyuyoSyoriMM;
        CurDesignKey = 0;
        ASSERT_TRUE(funcSyainChange(syain, 0, true, QStringLiteral("明細入力")));
        procMeisaiDataRead(1);
        // Item 41 is the income tax. Without a slot for it nothing is typed, and the caller's
        // check for the typed amount fails.
        for (int s = 1; s <= kKoujoSlots; ++s)
            if (CurMeisai.KoujoKey[s] == 41) {
                CurMeisai.KoujoKin[s] = yen(amount);
                // The flag marks the amount as typed by hand; the later recalculation and the
                // finalising run are both expected to leave it alone.
                CurMeisai.KoujoInput[s] = true;
            }
        // Recalculated before it is written, so that the totals stored with the payslip already
        // follow the typed tax.
        ASSERT_TRUE(funcMeisaiDataKeisan(1, 0, QStringLiteral("明細入力")));
        ASSERT_TRUE(funcMeisaiDataWrite(1, 0, QStringLiteral("明細入力")));
        tr.commit();
        funcTableClose(QStringLiteral("明細入力"));
    }

    static db::Database codeTables() { return db::Database(QStringLiteral("KeltonKubun")); }
    static PremiumRounding legal() { return {1, 50.1}; }

    // Every amount of a June payslip as the rules give it.
    void expectJune(int syain, Currency pay, Currency commuting, int gensen, int dependants, Currency care,
                    std::optional<Currency> typedTax = std::nullopt)
    {
        // The checks run for three employees in turn; the trace puts the employee's key into each
        // failure message.
        SCOPED_TRACE(syain);
        // The two dates are not interchangeable: the tax table and the commuting limit are looked
        // up by pay date, the employment rate by closing date.
        const QDate paid(2024, 6, 25), closed(2024, 6, 20);
        const CommutingSplit split =
            commutingSplit({{Monthly, commuting, 0}}, 6, 0, commutingLimit(codeTables(), paid, 0));
        const Currency taxable = pay + split.taxable;
        // For employee 1 the pay passed in includes his overtime, which is stored as an item of
        // its own, so item 14 alone would not equal it.
        if (syain != 1)
            EXPECT_EQ(stored(syain, 0, 6, 14), pay);
        EXPECT_EQ(stored(syain, 0, 6, 27), split.taxable);
        EXPECT_EQ(stored(syain, 0, 6, 29), split.taxFree);
        EXPECT_EQ(stored(syain, 0, 6, 28), taxable);
        EXPECT_EQ(stored(syain, 0, 6, 31), pay + commuting);
        const Currency health = yen(14700) + care;
        EXPECT_EQ(stored(syain, 0, 6, 35), health);
        EXPECT_EQ(stored(syain, 0, 6, 36), yen(27450));
        const Currency employment =
            employmentPremium(pay + commuting, employmentRateOn(employmentRates(codeTables()), 0, closed), legal());
        // Without this check a rate of zero on both sides would let the next comparison pass.
        EXPECT_GT(employment, Currency());
        EXPECT_EQ(stored(syain, 0, 6, 38), employment);
        const Currency insurance = health + yen(27450) + employment;
        EXPECT_EQ(stored(syain, 0, 6, 39), insurance);
        // The tax base starts from the taxable pay, without the tax-free commuting part, although
        // the employment premium above was taken on the pay with the whole commuting allowance.
        const Currency base = taxable - insurance;
        EXPECT_EQ(stored(syain, 0, 6, 40), base);
        const Currency tax = monthlyTaxByTable(monthlyTaxTable(codeTables(), paid), gensen, dependants, base);
        EXPECT_GT(tax, Currency());
        // The tax by table is worked out and checked even when one was typed; the typed amount
        // then replaces it here and in the deductions.
        EXPECT_EQ(stored(syain, 0, 6, 41), typedTax.value_or(tax));
        EXPECT_EQ(stored(syain, 0, 6, 42), yen(9500));
        const Currency deductions = insurance + typedTax.value_or(tax) + yen(9500);
        EXPECT_EQ(stored(syain, 0, 6, 43), deductions);
        // The net pay counts the commuting allowance in full, taxed or not. Items 57 and 58 are
        // both expected to hold it.
        EXPECT_EQ(stored(syain, 0, 6, 57), pay + commuting - deductions);
        EXPECT_EQ(stored(syain, 0, 6, 58), pay + commuting - deductions);
    }
};

TEST_F(Calculation, ThreeEmployeesThroughTheSalaryAndTheBonusRuns)
{
    // June started: every payslip calculated.
    ASSERT_EQ(funcKyuyoSyoriRun(kCaption).result, RunResult::Committed) << notice_.messages.join('\n').toStdString();
    // The first run only starts the month. The same call made again further down finalises it.
    ASSERT_EQ(KaisyaDef.KyuyoSyoriMM, 6);

    // Entry: employee 1's overtime in the entry list; employee 3's tax
    // typed by hand on his payslip.
    {
        TEntryList list(0, QStringLiteral("給与明細入力（一覧）"));
        ASSERT_TRUE(list.open());
        int column = -1;
        // The employee's column is found by key, so the test does not depend on the order of the
        // list; -1 means he is not listed.
        for (int e = 0; e < list.employeeCount(); ++e)
            if (list.employees()[std::size_t(e)].key == 1)
                column = e;
        ASSERT_GE(column, 0);
        // Ten hours are entered in item 10; the overtime allowance in item 23 is calculated from
        // them.
        ASSERT_EQ(list.cellCheck(list.rowOf(10), column, 10), CellCheck::Accepted);
        ASSERT_TRUE(list.writeBack());
        list.close();
    }
    typeTax(3, 7777);
    // Recalculates all payslips, which brings employee 1's hours into his amounts and shows that
    // employee 3's typed tax survives.
    ASSERT_TRUE(funcAllReCalc(0, QStringLiteral("再計算")));
    EXPECT_EQ(stored(3, 0, 6, 41), yen(7777));

    // Finalised: calculated once more and kept.
    ASSERT_EQ(funcKyuyoSyoriRun(kCaption).result, RunResult::Committed) << notice_.messages.join('\n').toStdString();
    ASSERT_TRUE(value(QStringLiteral("SELECT KyuyoKakutei6 FROM tKakutei")).toBool());
    // 普通残業手当: base pay / 168 hours × 125 %, each raised to the yen, × 10 hours.
    const Currency overtime = yen(2233 * 10);
    // 300000 / 168 = 1785.7, raised to 1786; × 1.25 = 2232.5, raised to 2233; × 10 hours = 22330.
    EXPECT_EQ(stored(1, 0, 6, 23), overtime);
    expectJune(1, yen(300000) + overtime, yen(12000), Kou, 2, yen(2400));
    expectJune(2, yen(180000), yen(0), Otsu, 0, yen(0));
    expectJune(3, yen(420000), yen(0), Kou, 0, yen(0), yen(7777));

    // The July bonus: employee 3's amount typed; the others get none.
    ASSERT_EQ(funcSyoyoSyoriRun(QStringLiteral("賞与処理設定")).result, RunResult::Committed)
        << notice_.messages.join('\n').toStdString();
    {
        TEntryList list(1, QStringLiteral("賞与明細入力（一覧）"));
        ASSERT_TRUE(list.open());
        ASSERT_TRUE(list.setHandInput(true));
        int column = -1;
        for (int e = 0; e < list.employeeCount(); ++e)
            if (list.employees()[std::size_t(e)].key == 3)
                column = e;
        ASSERT_GE(column, 0);
        // 600500 is not a whole number of thousands, so an amount calculated on the typed bonus
        // can be told from one on the standard bonus of 600000.
        ASSERT_EQ(list.cellCheck(list.rowOf(32), column, 600500), CellCheck::Accepted);
        ASSERT_TRUE(list.writeBack());
        list.close();
    }
    ASSERT_EQ(funcSyoyoSyoriRun(QStringLiteral("賞与処理設定")).result, RunResult::Committed)
        << notice_.messages.join('\n').toStdString();

    const QDate paid(2024, 7, 10);
    const Currency standard = standardBonus(yen(600500));
    EXPECT_EQ(standard, yen(600000));
    const HealthShares health = healthShares(standard, Rate::perMille(49.0), Rate{}, Rate{}, legal());
    const Currency pension = premiumShare(standard, Rate::perMille(91.5), legal());
    // The employment premium is taken on the full 600500, unlike health and pension, and its rate
    // is looked up by the pay date, as a bonus has no closing date.
    const Currency employment =
        employmentPremium(yen(600500), employmentRateOn(employmentRates(codeTables()), 0, paid), legal());
    EXPECT_EQ(stored(3, 1, 1, 32), yen(600500));
    EXPECT_EQ(stored(3, 1, 1, 44), health.total());
    EXPECT_EQ(stored(3, 1, 1, 45), pension);
    EXPECT_EQ(stored(3, 1, 1, 47), employment);
    const Currency insurance = health.total() + pension + employment;
    EXPECT_EQ(stored(3, 1, 1, 48), insurance);
    const Currency base = yen(600500) - insurance;
    EXPECT_EQ(stored(3, 1, 1, 49), base);
    // The previous month's base: June's taxable base after insurance.
    const Currency june = *stored(3, 0, 6, 40);
    const Currency tax = bonusTax(bonusRateTable(codeTables(), paid), monthlyTaxTable(codeTables(), paid), Kou, 0, june, base);
    EXPECT_GT(tax, Currency());
    EXPECT_EQ(stored(3, 1, 1, 50), tax);
    // Only insurance and income tax are taken off; the expected net bonus has no resident tax
    // deducted.
    EXPECT_EQ(stored(3, 1, 1, 65), yen(600500) - insurance - tax);
    EXPECT_TRUE(notice_.errors.isEmpty()) << notice_.errors.join('\n').toStdString();
}

// A year whose withholding tables are not installed: the first start of
// the year is refused, and the folder is as it was, byte for byte.
TEST_F(Calculation, AYearWithoutItsTablesRefusesTheRunAndChangesNothing)
{
    TKaisyaDef& k = KaisyaDef;
    k.SyoriNen = 2028;
    // Pay and closing dates move to 2028 together with the year, so that no month still points to
    // 2024.
    for (int m = 1; m <= 12; ++m) {
        setKyuyoSikyu(k, m, encodeDate(2028, m, 25));
        setKyuyoSimebi(k, m, encodeDate(2028, m, 20));
    }
    setBonusRounds({});
    // Takes back the five months SetUp marked as done; with the month in process at 0, January is
    // the next to start.
    setKakutei({{"KyuyoStart1", false}, {"KyuyoKakutei1", false}, {"KyuyoStart2", false}, {"KyuyoKakutei2", false},
                {"KyuyoStart3", false}, {"KyuyoKakutei3", false}, {"KyuyoStart4", false}, {"KyuyoKakutei4", false},
                {"KyuyoStart5", false}, {"KyuyoKakutei5", false}});
    k.KyuyoSyoriMM = 0;
    const auto folderBytes = [this] {
        // The folder is closed before its files are read, so that the bytes are compared with no
        // database of it held open.
        db::closeFolder(dataFolder());
        QMap<QString, QByteArray> files;
        QDirIterator it(dataFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // SQLite's side files come and go with its connections, so their presence says nothing
            // about the data.
            if (path.endsWith(QLatin1String("-wal")) || path.endsWith(QLatin1String("-shm")))
                continue;
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            files.insert(path.mid(dataFolder().size()), f.readAll());
        }
        return files;
    };
    const QStringList rows = tableContents();
    // Taken after tableContents, which reads the tables, and repeated in the same order after the
    // run. Files are kept by relative path, so an added or missing file fails the comparison as
    // well as a changed one.
    const QMap<QString, QByteArray> before = folderBytes();
    // Two empty maps would be equal, and the last check would then prove nothing.
    ASSERT_FALSE(before.isEmpty());
    EXPECT_NE(funcKyuyoSyoriRun(kCaption).result, RunResult::Committed);
    EXPECT_FALSE(EngineReady);
    ASSERT_FALSE(notice_.messages.isEmpty());
    EXPECT_TRUE(notice_.messages.join('\n').contains(
        QStringLiteral("2028年分の源泉徴収税額表（月額表）が登録されていません。")))
        << notice_.messages.join('\n').toStdString();
    EXPECT_EQ(tableContents(), rows);
    EXPECT_EQ(folderBytes(), before);
}

}  // namespace
}  // namespace wd::processing::test
