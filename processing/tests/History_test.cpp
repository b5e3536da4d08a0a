// The values of the insurance and payslip history: employer shares from
// the company's rates, base days, the monthly commuting amount and the caps
// of the standard bonus amount.
#include "processing/tests/ProcessingFixture.h"

#include "engine/dmMeisai.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "processing/HistoryTables.h"
#include "processing/InsuranceHistory.h"
#include "processing/PayslipHistory.h"

namespace wd::processing::test {
namespace {

const QString kCaption = QStringLiteral("給与処理設定");

// The company has joined all three insurances and has one insured employee, key 1, with a standard
// amount of 300,000. The tests put a payslip in the engine, change CurMeisai in memory, and
// compare the history rows with amounts worked out from these rates.
class History : public ProcessingCompany {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it zeroes KaisyaDef and creates the tables that the
        // lines below write to.
        ProcessingCompany::SetUp();
        TKaisyaDef& k = KaisyaDef;
        k.KenpoJoin = k.KounenJoin = k.KoyouJoin = true;
        // Rates are per thousand: S is the side deducted from the employee, B the company's.
        // Pension is 91.5 a side, 183 together; care insurance adds 7.9 a side.
        k.KaigoSRitu = k.KaigoBRitu = 7.9;
        k.KounenSKRitu = k.KounenBKRitu = 91.5;
        k.KounenSSRitu = k.KounenBSRitu = 91.5;
        k.IppanSRitu = 3;
        k.IppanBRitu = 6;
        k.JidouTeateS = 3.6;
        setFields(QStringLiteral("tHoken.db"), QStringLiteral("SearchKey"), 13,
                  {{"KihonKyuyoS", 40.95}, {"KihonKyuyoB", 40.95}, {"TokuteiKyuyoS", 8.95}, {"TokuteiKyuyoB", 8.95},
                   {"KihonSyoyoS", 40.95}, {"KihonSyoyoB", 40.95}, {"TokuteiSyoyoS", 8.95}, {"TokuteiSyoyoB", 8.95}});
        addEmployee({.key = 1});
        insure(1, 300000);
    }

    // Updates the employee's row, so addEmployee has to run before it. Health and pension share
    // one standard amount and one acquisition date; a test that needs care insurance sets KaigoFlg
    // itself.
    void insure(int key, double standard, TDateTime acquired = encodeDate(2015, 4, 1))
    {
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), key,
                  {{"KenkoFlg", true}, {"KonenFlg", true}, {"KoyoFlg", true}, {"KenkoHoken_A", standard},
                   {"KonenHoken_A", standard}, {"KenkoGetDay", toQDate(acquired)},
                   {"KonenGetDay", toQDate(acquired)}, {"BirthDay", QDate(1980, 5, 1)}});
    }

    // Opens the month (or round) and stands the engine on the employee's
    // payslip of it, calculated and written.
    void payslip(int key, int kind, int number)
    {
        // Kind 0 takes number as a salary month, another kind as a bonus round. The start flag is
        // merged into the flags row, so months and rounds opened earlier stay open.
        if (kind == 0) {
            KaisyaDef.KyuyoSyoriMM = number;
            setKakutei({{QStringLiteral("KyuyoStart%1").arg(number), true}});
        } else {
            KaisyaDef.SyoyoSyoriKai = number;
            setKakutei({{QStringLiteral("SyoyoStart%1").arg(number), true}});
        }
        // setCompanyGlobals clears EngineReady for each test, so the tables are opened on the
        // first payslip and stay open for the later ones of a loop.
        if (!EngineReady) {
            ASSERT_TRUE(funcTableOpen(kCaption));
        }
        CurShikyuKai = number;
        // An existing payslip is asked for first, and a new one is begun only when there is none.
        // The 1 or 0 passed on below tells reading, calculating and writing which of the two it
        // is. A loop that returns to the same month therefore takes the first path from its second
        // case on.
        const bool found = funcSyainChange(key, kind, true, kCaption);
        if (!found) {
            ASSERT_TRUE(funcSyainChange(key, kind, false, kCaption));
        }
        procMeisaiDataRead(found ? 1 : 0);
        ASSERT_TRUE(funcMeisaiDataKeisan(found ? 1 : 0, kind, kCaption));
        ASSERT_TRUE(funcMeisaiDataWrite(found ? 1 : 0, kind, kCaption));
    }

    // A deduction of the in-memory payslip, in a slot of its own.
    static void deduct(int item, double amount)
    {
        // The scan runs from the last slot down and stops at the first that is free or already
        // holds the item, so repeating an item replaces the amount set before. It runs after
        // payslip() has written the row, so the stored payslip does not get this amount.
        for (int s = kKoujoSlots; s >= 1; --s)
            if (CurMeisai.KoujoKey[s] == 0 || CurMeisai.KoujoKey[s] == item) {
                CurMeisai.KoujoKey[s] = item;
                CurMeisai.KoujoKin[s] = Currency::fromDouble(amount);
                return;
            }
    }

    // Selects by employee alone, which suits tests where the employee has a single insurance row;
    // with several rounds the tests query by ShikyuKai. A NULL reads as 0 here. The column name
    // goes in as text because SQL cannot bind one as a parameter.
    double hoken(const QString& field, int key = 1)
    {
        return value(QStringLiteral("SELECT %1 FROM tBeforeHoken WHERE SyainKey = :K").arg(field), {{"K", key}})
            .toDouble();
    }

    void writeHoken(int kind)
    {
        // New tables for each call, so each write stands for a run of its own.
        THistoryTables tables(company(), kind);
        ASSERT_TRUE(funcBeforeHokenCreate(tables, kCaption)) << notice_.errors.join(QLatin1Char('\n')).toStdString();
    }
};

// The health share is the premium at both rates less what was deducted, not the company's rate
// alone. For 98,000: 98,000 × 99.8 / 1000 = 9,780.4, less 4,890 gives 4,890.4, while 49.9 per
// thousand would give 4,890.2. With care insurance, 300,000 × 115.6 / 1000 = 34,680, less 17,340
// leaves 17,340.
TEST_F(History, SalaryEmployerShares)
{
    struct Case {
        const char* what;
        double standard;
        bool kaigo;
        // Acquired on 1 July 2024, the insurance is not yet charged in month 6: nothing is
        // deducted and the share is 0, not the full premium.
        TDateTime acquired;
        // Deduction items 35, 36 and 38 carry health, pension and employment insurance.
        int item;
        double deducted;
        const char* field;
        double share;
    } cases[] = {
        {"health", 300000, false, encodeDate(2015, 4, 1), 35, 14970, "KenpoBKin", 14970},
        {"health with care", 300000, true, encodeDate(2015, 4, 1), 35, 17340, "KenpoBKin", 17340},
        {"the fraction stays", 98000, false, encodeDate(2015, 4, 1), 35, 4890, "KenpoBKin", 4890.4},
        {"not charged this month", 300000, false, encodeDate(2024, 7, 1), 35, 0, "KenpoBKin", 0},
        {"pension", 300000, false, encodeDate(2015, 4, 1), 36, 27450, "KounenBKin", 27450},
        {"employment", 300000, false, encodeDate(2015, 4, 1), 38, 750, "KoyouBKin", 1500},
    };
    for (const Case& c : cases) {
        // The employee's row is changed before payslip(), which is what moves the engine onto the
        // employee.
        insure(1, c.standard, c.acquired);
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"KaigoFlg", c.kaigo}});
        payslip(1, 0, 6);
        // Set after the calculation so that it is not recalculated. 250,000 at 6 per thousand
        // gives the company's 1,500; the employee's 3 per thousand is the 750 deducted.
        CurMeisai.KoyouTaisyoKin = Currency::fromYen(250000);
        deduct(c.item, c.deducted);
        writeHoken(0);
        EXPECT_DOUBLE_EQ(hoken(QLatin1String(c.field)), c.share) << c.what;
        // The standard amount is recorded in the uncharged month too.
        EXPECT_DOUBLE_EQ(hoken(QStringLiteral("KenpoHousyu")), c.standard) << c.what;
    }
    // Outside health insurance the company pays no share, whatever was deducted.
    KaisyaDef.KenpoJoin = false;
    // The payslip of the last case is still in memory and only gains the health deduction, so the
    // company's switch alone has to bring the share to 0.
    deduct(35, 14970);
    writeHoken(0);
    EXPECT_EQ(hoken(QStringLiteral("KenpoBKin")), 0);
}

// Monthly pay counts calendar days or the pay period; the other pay kinds can count days worked.
// The period to 20 June runs from 21 May: 11 + 20 = 31 days.
TEST_F(History, BaseDaysOfTheMonth)
{
    struct Case {
        const char* what;
        // kisoNissu 0 counts the calendar month, 1 the pay period. A simebi of 99 closes at the
        // month end.
        int kisoNissu, simebi;
        TDateTime closing;
        // With 1, an absence turns the count to the contracted days less the absent ones, 21.5 - 2
        // = 19.5, stored as 20; without absence the calendar month's 30 stand. With 2 the days
        // worked count, 18.5 stored as 19.
        int sikyuKbn;
        double workDays, worked, absent;
        // The value 2 is leave for the whole period and gives 0 days.
        int leave;
        int days;
    } cases[] = {
        {"calendar month", 0, 20, encodeDate(2024, 6, 20), 0, 21, 20, 0, 0, 30},
        {"pay period to the 20th", 1, 20, encodeDate(2024, 6, 20), 0, 21, 20, 0, 0, 31},
        {"pay period to the month end", 1, 99, encodeDate(2024, 6, 30), 0, 21, 20, 0, 0, 30},
        {"daily-monthly with absence", 0, 20, encodeDate(2024, 6, 20), 1, 21.5, 18, 2, 0, 20},
        {"daily-monthly without absence", 0, 20, encodeDate(2024, 6, 20), 1, 21.5, 20, 0, 0, 30},
        {"daily pay", 0, 20, encodeDate(2024, 6, 20), 2, 21, 18.5, 0, 0, 19},
        {"on leave all the period", 0, 20, encodeDate(2024, 6, 20), 0, 21, 0, 0, 2, 0},
    };
    for (const Case& c : cases) {
        KaisyaDef.KisoNissu = c.kisoNissu;
        KaisyaDef.Simebi = c.simebi;
        // Only June's closing changes; May's stays on the 20th. For the month-end case the period
        // therefore cannot start from May's stored closing, since 21 May to 30 June would be 41
        // days instead of 30.
        setKyuyoSimebi(KaisyaDef, 6, c.closing);
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
                  {{"SikyuKbn", c.sikyuKbn}, {"WorkDaysMonth", c.workDays}});
        payslip(1, 0, 6);
        // These replace the attendance of the payslip in memory, so they have to follow payslip().
        CurMeisai.KisoNissu1 = c.worked;
        CurMeisai.KisoNissu2 = c.absent;
        CurMeisai.KyusyokuKbn = c.leave;
        writeHoken(0);
        EXPECT_EQ(int(hoken(QStringLiteral("KisoDays"))), c.days) << c.what;
    }
}

// Interval 1 spreads the amount over three months, 2 over six, and 3 is a price per attended day.
// Fractions of a yen are dropped: 100,000 / 6 = 16,666.67 gives 16,666. Rows add up, 3,333 +
// 10,500 = 13,833, and no rows give 0.
TEST_F(History, MonthlyCommutingAmount)
{
    struct Row {
        int interval;
        double amount;
    };
    struct Case {
        std::vector<Row> rows;
        double monthly;
    } cases[] = {
        {{{1, 10000}}, 3333},
        {{{2, 100000}}, 16666},
        {{{3, 500}}, 10500},
        {{{1, 10000}, {3, 500}}, 13833},
        {{}, 0},
    };
    payslip(1, 0, 6);
    // The attended days that interval 3 multiplies: 21 × 500 = 10,500.
    CurMeisai.Kintai1Value = 21;
    for (const Case& c : cases) {
        // Clears the rows of the previous case, which would otherwise be added to this one.
        company().execSQL(QStringLiteral("DELETE FROM tSTukin"));
        int id = 0;
        for (const Row& r : c.rows) {
            db::Table t(company(), QStringLiteral("tSTukin.DB"));
            t.append();
            t.field(QStringLiteral("Syain")).setAsInteger(1);
            t.field(QStringLiteral("RowID")).setAsInteger(++id);
            t.field(QStringLiteral("SikyuKankaku")).setAsInteger(r.interval);
            t.field(QStringLiteral("TukinHi")).setAsCurrency(r.amount);
            t.post();
        }
        EXPECT_EQ(funcTukinGetugakuGet(company()), Currency::fromDouble(c.monthly)) << c.rows.size();
    }
}

// The bonus rows of the employee's history that count against the caps.
class BonusHistory : public History {
protected:
    // The payment row of a bonus and, with a standard amount, its
    // insurance row keeping the amount under the health cap.
    void bonusHistory(int round, TDateTime paid, double standard = -1)
    {
        db::Table t(company(), QStringLiteral("tBeforeMeisai.DB"));
        t.append();
        // A fixed key, 901 for round 1, that draws nothing from the BMEISAI counter.
        t.field(QStringLiteral("SearchKey")).setAsInteger(900 + round);
        t.field(QStringLiteral("SyainKey")).setAsInteger(1);
        t.field(QStringLiteral("ShikyuKubun")).setAsInteger(1);
        // The same processing year for each round, even one paid in December 2023, so the cap's
        // year has to come from the pay date in Sikyubi.
        t.field(QStringLiteral("SyoriNen")).setAsInteger(2024);
        t.field(QStringLiteral("ShikyuKai")).setAsInteger(round);
        t.field(QStringLiteral("SyahoGoukei")).setAsCurrency(987654);  // premiums: no measure of the cap
        t.field(QStringLiteral("Sikyubi")).setAsDateTime(paid);
        t.post();
        // A negative amount, the default, leaves the insurance row out; 0 would still write one.
        if (standard < 0)
            return;
        // The insurance row written here carries no pay date. It belongs to the payment row with
        // the same employee, kind, year and round.
        db::Table h(company(), QStringLiteral("tBeforeHoken.DB"));
        h.append();
        h.field(QStringLiteral("SyainKey")).setAsInteger(1);
        h.field(QStringLiteral("ShikyuKubun")).setAsInteger(1);
        h.field(QStringLiteral("SyoriNen")).setAsInteger(2024);
        h.field(QStringLiteral("ShikyuKai")).setAsInteger(round);
        h.field(QStringLiteral("KenpoSyoyoHyojun")).setAsCurrency(standard);
        h.post();
    }
};

// The year's cap is 5,730,000, so 5,730,000 - 3,456,000 = 2,274,000 is still open to round 2.
TEST_F(BonusHistory, HealthCapOfTheFiscalYear)
{
    setBonusRounds({encodeDate(2024, 7, 10), encodeDate(2024, 12, 10), encodeDate(2024, 12, 20)});
    bonusHistory(1, encodeDate(2024, 7, 10), 3456000);
    payslip(1, 1, 2);
    CurMeisai.HousyuTaisyoKin = Currency::fromYen(2500500);
    // No deduction was put on this payslip, so the whole premium at both rates falls to the
    // company: 2,274,000 × 99.8 / 1000 = 226,945.2.
    writeHoken(1);
    // 2,500,000 of this bonus, 3,456,000 before it: 2,274,000 below the cap,
    // kept for the later bonuses of the year.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT KenpoBKin FROM tBeforeHoken WHERE ShikyuKai = 2")).toDouble(),
                     2274000 * 99.8 / 1000);
    EXPECT_EQ(value(QStringLiteral("SELECT KenpoSyoyoHyojun FROM tBeforeHoken WHERE ShikyuKai = 2")).toDouble(),
              2274000);
    // Tested for NULL directly, because a numeric read would turn a missing value into 0.
    EXPECT_TRUE(value(QStringLiteral("SELECT HousyuKin FROM tBeforeHoken WHERE ShikyuKai = 2")).isNull());
    EXPECT_TRUE(value(QStringLiteral("SELECT KisoDays FROM tBeforeHoken WHERE ShikyuKai = 2")).isNull());

    // writeHoken has already stored round 2's insurance row, so only its payment row with the date
    // is added. Then 3,456,000 + 2,274,000 = 5,730,000 fills the cap and round 3 is charged
    // nothing.
    bonusHistory(2, encodeDate(2024, 12, 10));
    payslip(1, 1, 3);
    CurMeisai.HousyuTaisyoKin = Currency::fromYen(100000);
    writeHoken(1);
    EXPECT_EQ(value(QStringLiteral("SELECT KenpoBKin FROM tBeforeHoken WHERE ShikyuKai = 3")).toDouble(), 0);
}

// A bonus paid on 31 March counts toward the health cap of the April-March
// year that ends that day, and not toward the next one.
TEST_F(BonusHistory, ABonusOfThe31stOfMarchCountsInTheYearThatEndsThatDay)
{
    struct Case {
        // The date of the 5,000,000 already paid as round 1, and the date of the 1,000,000 being
        // processed as round 2.
        TDateTime earlier, paid;
        double standard;
    } cases[] = {
        {encodeDate(2024, 3, 20), encodeDate(2024, 3, 31), 730000},   // 5,730,000 less 5,000,000
        {encodeDate(2024, 3, 31), encodeDate(2024, 4, 1), 1000000},   // a new year
        {encodeDate(2023, 12, 10), encodeDate(2024, 3, 31), 730000},  // December of the year before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toIsoDate(c.paid).toStdString());
        // Deleting tMeisai as well makes payslip() begin a new round 2 instead of finding the one
        // of the previous case.
        company().execSQL(QStringLiteral("DELETE FROM tBeforeMeisai; DELETE FROM tBeforeHoken; DELETE FROM tMeisai"));
        setBonusRounds({c.earlier, c.paid});
        bonusHistory(1, c.earlier, 5000000);
        payslip(1, 1, 2);
        CurMeisai.HousyuTaisyoKin = Currency::fromYen(1000000);
        writeHoken(1);
        EXPECT_EQ(value(QStringLiteral("SELECT KenpoSyoyoHyojun FROM tBeforeHoken WHERE ShikyuKai = 2")).toDouble(),
                  c.standard);
    }
}

// Unlike the health cap, the earlier amount is taken from the stored payslip of round 1; no
// history row is written for that round.
TEST_F(BonusHistory, PensionCapOfTheCalendarMonth)
{
    setBonusRounds({encodeDate(2024, 7, 5), encodeDate(2024, 7, 20)});
    payslip(1, 1, 1);
    {
        // Follows payslip(1, 1, 1), which creates the row being edited. The inner block closes the
        // table before round 2 is opened.
        db::Table t(company(), QStringLiteral("tMeisai.DB"));
        ASSERT_TRUE(t.locate(QStringLiteral("SyainKey;ShikyuKubun;ShikyuKai"), {1, 1, 1}));
        t.edit();
        t.field(QStringLiteral("SikyuKey35")).setAsInteger(34);
        t.field(QStringLiteral("SikyuKin35")).setAsCurrency(1000000);
        t.post();
    }
    payslip(1, 1, 2);
    CurMeisai.HousyuTaisyoKin = Currency::fromYen(800000);
    writeHoken(1);
    // 1,000,000 paid earlier in July leaves 500,000 under the cap of 1,500,000;
    // the levy counts the whole standard bonus amount.
    EXPECT_DOUBLE_EQ(hoken(QStringLiteral("KounenBKin")), 500000 * 183.0 / 1000);
    // 800,000 × 3.6 / 1000 = 2,880, while the pension share stops at 500,000 × 183 / 1000 =
    // 91,500.
    EXPECT_DOUBLE_EQ(hoken(QStringLiteral("JidouTeate")), 800000 * 3.6 / 1000);
}

TEST_F(History, PayslipSummaryAndItems)
{
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
              {{"JyuminTaxFlg", false}, {"JyuminTax6", 9000}, {"JyuminTax7", 8000}, {"Post", 3}});
    // An empty field map still appends the row, which makes item 14 a chosen item. Item 18 gets no
    // such row.
    setFields(QStringLiteral("tBMFreeItem.DB"), QStringLiteral("KoumokuKey"), 14, {});
    payslip(1, 0, 6);
    {
        // The amounts go into the stored row and are not recalculated afterwards, so the summary
        // has to be built from exactly these.
        db::Table t(company(), QStringLiteral("tMeisai.DB"));
        ASSERT_TRUE(t.locate(QStringLiteral("SyainKey;ShikyuKubun;ShikyuKai"), {1, 0, 6}));
        t.edit();
        // Total 300,000 of which 20,000 are no wages for employment insurance.
        t.field(QStringLiteral("SikyuKey33")).setAsInteger(14);
        t.field(QStringLiteral("SikyuKin33")).setAsCurrency(280000);
        t.field(QStringLiteral("SikyuKey34")).setAsInteger(18);
        t.field(QStringLiteral("SikyuKin34")).setAsCurrency(20000);
        t.field(QStringLiteral("SikyuKey35")).setAsInteger(31);
        t.field(QStringLiteral("SikyuKin35")).setAsCurrency(300000);
        t.field(QStringLiteral("KoujoKey28")).setAsInteger(42);
        t.field(QStringLiteral("KoujoKin28")).setAsCurrency(9000);
        t.post();
    }
    // Item 14 counts as wages for employment insurance and item 18 does not, so SikyuGoukei comes
    // to 280,000 although the total in item 31 is 300,000.
    setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), 14, {{"KoyouHoken", true}, {"YakuinHosyu", false}});
    setFields(QStringLiteral("mKoumoku.db"), QStringLiteral("SearchKey"), 18, {{"KoyouHoken", false}, {"ItemAttr", 1}});
    ASSERT_TRUE(funcSyainChange(1, 0, true, kCaption));
    THistoryTables tables(company(), 0);
    // The counter holds the last key drawn: the summary gets before + 1 and the item rows the keys
    // after it.
    const int before = counter(QStringLiteral("BMEISAI"));
    ASSERT_TRUE(funcBeforeMeisaiCreate(tables, kCaption));
    // Copies the single row into a map, so that the query is closed before the rewrites below.
    const QVariantMap row = [&] {
        db::Query q(company(), QStringLiteral("SELECT * FROM tBeforeMeisai"));
        q.open();
        QVariantMap r;
        for (int c = 0; c < q.fieldCount(); ++c)
            r.insert(q.fieldNames()[c], q.field(c).value());
        return r;
    }();
    EXPECT_EQ(row.value("SikyuGoukei").toDouble(), 280000);
    EXPECT_EQ(row.value("SyugyoKbn").toInt(), 1);
    EXPECT_EQ(row.value("Jyuminzei").toDouble(), 9000);
    EXPECT_EQ(row.value("JyuminzeiM").toDouble(), 9000);  // June without the monthly flag
    EXPECT_EQ(row.value("PostKey").toInt(), 3);
    EXPECT_EQ(row.value("Sikyubi").toDateTime().date(), QDate(2024, 6, 25));
    // Item rows of the chosen items only; keys drawn after the summary's.
    EXPECT_EQ(value(QStringLiteral("SELECT FreeItem FROM tBMFree WHERE FreeItemKey = 14")).toDouble(), 280000);
    EXPECT_EQ(count(QStringLiteral("tBMFree"), QStringLiteral("FreeItemKey = 18")), 0);
    EXPECT_EQ(row.value("SearchKey").toInt(), before + 1);
    EXPECT_EQ(counter(QStringLiteral("BMEISAI")), before + 1 + count(QStringLiteral("tBMFree")));

    // Written again in the same run and in a later one, the payment's rows
    // are rewritten where they are, drawing no key.
    const int items = count(QStringLiteral("tBMFree"));
    // A changed Post shows that the row was really rewritten and not just left alone. Post 4
    // reuses the tables object of the first write; post 5 opens a new one, as a later run would.
    for (int post : {4, 5}) {
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"Post", post}});
        // Loads the employee again so that the new Post reaches the engine before the write.
        ASSERT_TRUE(funcSyainChange(1, 0, true, kCaption));
        if (post == 4) {
            ASSERT_TRUE(funcBeforeMeisaiCreate(tables, kCaption));
        } else {
            THistoryTables later(company(), 0);
            ASSERT_TRUE(funcBeforeMeisaiCreate(later, kCaption));
        }
        EXPECT_EQ(count(QStringLiteral("tBeforeMeisai")), 1);
        // Selecting by the first key shows that the same row was updated, not deleted and added
        // under a new key.
        EXPECT_EQ(value(QStringLiteral("SELECT PostKey FROM tBeforeMeisai WHERE SearchKey = :K"), {{"K", before + 1}}),
                  post);
        EXPECT_EQ(value(QStringLiteral("SELECT SikyuGoukei FROM tBeforeMeisai")).toDouble(), 280000);
        EXPECT_EQ(count(QStringLiteral("tBMFree")), items);
        EXPECT_EQ(counter(QStringLiteral("BMEISAI")), before + 1 + items);
    }
}

}  // namespace
}  // namespace wd::processing::test
