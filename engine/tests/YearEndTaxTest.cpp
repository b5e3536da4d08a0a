/*
 * Checks the year-end tax adjustment from the choice of a year's rules down to the amount refunded
 * or still due. A test gets the rules from regime(), fills a NenchoRec through employee(), adds
 * dependants and family rows where needed, and passes them to computeNencho, which writes its
 * results into the same record. Because input and results share that record, several tests change
 * one input and compute again, and the other inputs carry over. Amounts are whole yen, many of
 * them set at the edge of a band or limit. salaryIncome and incomeTax are also tested on their
 * own.
 */
#include "engine/YearEndTax.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace wd::engine;

namespace {

// Throws YearEndRuleError for a year beyond the last one supported, so a test that passes such a
// year must catch it.
YearEndRegime regime(int year, const char* nendo = "")
{
    return yearEndRegime(year, QString::fromLatin1(nendo));
}

// A salaried employee adjusted in December, with the given pay and
// withheld social insurance.
NenchoRec employee(Yen pay, Yen syaho = 0)
{
    NenchoRec r;
    r.Syain = 1;
    // 0 means that the employee is adjusted. With 6, as in NotAdjustedKeepsTotalsOnly, the
    // deductions and the refund stay 0.
    r.NenchoSyori = 0;
    r.KazeiKyuyo = pay;
    r.SyahoKyuyo = syaho;
    return r;
}

// computeNencho takes the flags and the family rows separately, and the spouse deduction needs
// both to agree. They are kept together here so that a test passes a matching pair.
struct Spouse {
    YearEndDependants dep;
    std::vector<YearEndFamily> family;
};

Spouse withSpouse(int fuyoKbn = 0)
{
    Spouse s;
    s.dep.HaiguKbn = s.dep.KojoHaiguKbn = true;
    YearEndFamily f;
    // Group 0 marks the row as the spouse. A first row with another group ends the deduction even
    // with both flags set, as SpouseIncomeEdgesUnderTheOlderRules shows.
    f.GroupKbn = 0;
    f.FuyoKbn = fuyoKbn;
    s.family.push_back(f);
    return s;
}

}  // namespace

// The worked cases of the year-end reference data, every regime from 2017.
TEST(YearEndTax, WorkedCasesOfEveryRegime)
{
    QFile file(QStringLiteral(WD_ENGINE_TESTDATA "/yearend-cases.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    const QStringList header = in.readLine().split(',');
    // Columns 0 to 6 are input: year, pay, social insurance, life insurance, spouse's income and
    // two counts of dependants. Columns 7 to 10 are the expected results. A changed layout stops
    // the test here, before columns are read in the wrong places.
    ASSERT_EQ(header.size(), 11);
    int rows = 0;
    while (!in.atEnd()) {
        const QStringList c = in.readLine().split(',');
        // Skips a blank or short line, which would otherwise be indexed past its end at column 10.
        if (c.size() < 11)
            continue;
        ++rows;
        const int year = c[0].toInt();
        NenchoRec rec = employee(c[1].toLongLong(), c[2].toLongLong());
        rec.ISeimeiHoken = c[3].toLongLong();
        // An empty column means no spouse, while 0 means a spouse without income. The conversion
        // on the next line turns both into 0, so the difference has to be taken from the text
        // here.
        Spouse s = c[4].isEmpty() ? Spouse{} : withSpouse();
        rec.HaiguSyotoku = c[4].toLongLong();
        s.dep.Ippan = c[5].toInt();
        s.dep.Tokutei = c[6].toInt();
        computeNencho(rec, s.dep, s.family, regime(year));
        SCOPED_TRACE(c.join(QLatin1Char(',')).toStdString());
        EXPECT_EQ(rec.KoujyoGoKingaku, c[7].toLongLong());
        EXPECT_EQ(rec.SyotokuKoujyo, c[8].toLongLong());
        EXPECT_EQ(rec.SabikiKazei, c[9].toLongLong());
        EXPECT_EQ(rec.KakuteiNenzei, c[10].toLongLong());
    }
    // Skipped lines fail nothing by themselves, so without this count an empty or cut-off file
    // would pass with nothing compared.
    EXPECT_GE(rows, 25);
}

TEST(YearEndTax, RegimeByYearAndRevisionCode)
{
    // Up to 2016 the revision code picks the salary table; later the year.
    struct Case {
        int year;
        const char* nendo;
        char table;
        // The year sets limits on the code: 2012 has table A even with "16", and 2019 has D even
        // with "12". In 2016 the code does choose, "15" giving B and "16" giving C.
        bool surtax;
    } cases[] = {{2012, "16", 'A', false}, {2014, "13", 'B', true}, {2016, "15", 'B', true},
                 {2016, "16", 'C', true},  {2016, "", 'B', false},  {2017, "", 'D', true},
                 {2019, "12", 'D', true},  {2023, "", 'E', true},   {2025, "", 'F', true},
                 {2026, "", 'G', true},  {2027, "", 'G', true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        const auto r = regime(c.year, c.nendo);
        EXPECT_EQ(r.salaryTable, c.table);
        EXPECT_EQ(r.surtax, c.surtax);
    }
    // Q = 16,000,000 under the three older tables.
    EXPECT_EQ(salaryIncome(16'000'000, regime(2012, "12")), 13'500'000);
    // The deduction from 16,000,000 is 2,500,000 under the 2012 rules, 2,450,000 here and
    // 2,300,000 on the next line, so a mix-up of the three tables shows.
    EXPECT_EQ(salaryIncome(16'000'000, regime(2015, "15")), 13'550'000);
    EXPECT_EQ(salaryIncome(16'000'000, regime(2016, "16")), 13'700'000);
}

TEST(YearEndTax, LaterYearIsRefusedWithAMessage)
{
    // A try block instead of EXPECT_THROW, because the message is checked too: it must name the
    // year asked for and the last year supported.
    try {
        regime(2028);
        FAIL() << "2028 computed";
    } catch (const YearEndRuleError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("2028年分")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("2027年分まで")));
    }
}

// Tax year 2027 keeps every amount of 2026 but the single-parent
// deduction; the split of the surtax changes no amount.
TEST(YearEndTax, TaxYear2027IsThe2026LawWithTheSingleParentDeductionOf380000)
{
    struct Case {
        Yen pay;
        bool single, spouse, young;
    } cases[] = {{1'500'000, false, false, false}, {4'000'000, true, false, true},  {6'000'000, false, true, false},
                 {7'500'000, false, true, true},   {9'000'000, true, false, false}, {26'000'000, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pay);
        YearEndDependants dep;
        dep.HitorioyaKbn = c.single;
        dep.Nensyo = c.young ? 1 : 0;
        std::vector<YearEndFamily> family;
        if (c.spouse) {
            dep.HaiguKbn = dep.KojoHaiguKbn = true;
            // Filled by position, so a change in the order of YearEndFamily's members would change
            // what this row says. The first 0 is the group of a spouse.
            family.push_back({0, 0, 0, 0, 2, QDate(1980, 5, 1), 0});
        }
        NenchoRec y26 = employee(c.pay, c.pay / 7);
        y26.ISeimeiHoken = 100'000;
        // Copied before either computation, so both years start from the same input and no result
        // of 2026 reaches the 2027 record.
        NenchoRec y27 = y26;
        computeNencho(y26, dep, family, regime(2026));
        computeNencho(y27, dep, family, regime(2027));
        // The deduction rises from 350,000 to 380,000, but it has an income limit: the single
        // parent with 9,000,000 of pay is above it, so the difference there is 0.
        EXPECT_EQ(y27.SonotaKoujyo - y26.SonotaKoujyo, c.single && c.pay <= 6'000'000 ? 30'000 : 0);
        EXPECT_EQ(y27.KisoKoujyo, y26.KisoKoujyo);
        EXPECT_EQ(y27.HaiguKoujyo, y26.HaiguKoujyo);
        EXPECT_EQ(y27.ISeimeiKoujyo, y26.ISeimeiKoujyo);
        EXPECT_EQ(y27.KoujyoGoKingaku, y26.KoujyoGoKingaku);
        // For a single parent the higher deduction may lower the tax, so the final tax is compared
        // for the others only.
        if (!c.single)
            EXPECT_EQ(y27.KakuteiNenzei, y26.KakuteiNenzei);
    }
    // A single parent with 4,000,000 of pay: 380,000, and the tax of a
    // taxable income 30,000 lower.
    NenchoRec r = employee(4'000'000);
    YearEndDependants dep;
    dep.HitorioyaKbn = true;
    computeNencho(r, dep, {}, regime(2027));
    EXPECT_EQ(r.SonotaKoujyo, 380'000);
    NenchoRec r26 = employee(4'000'000);
    computeNencho(r26, dep, {}, regime(2026));
    EXPECT_EQ(r26.SabikiKazei - r.SabikiKazei, 30'000);
    // The tax by hand: 5 percent of the taxable income, less the credit, times 1.021 for the
    // surtax. Dividing by 100,000 and then multiplying by 100 cuts the result down to full
    // hundreds of yen, so the order of the integer steps matters.
    EXPECT_EQ(r.NenchoNenzei, (r.SabikiKazei * 5 / 100 - r.JyutakuKoujyo) * 1'021 / 100'000 * 100);
}

TEST(YearEndTax, SalaryIncomeStepsOfTheOfficialTable)
{
    struct Case {
        int year;
        Yen pay, income;
    } cases[] = {
        {2016, 650'999, 0},           {2016, 651'000, 1'000},       {2016, 1'619'999, 969'000},
        {2016, 1'623'999, 972'000},   {2016, 1'627'999, 974'000},   {2016, 6'599'999, 4'736'800},
        {2016, 6'600'000, 4'740'000}, {2016, 12'000'000, 9'700'000}, {2017, 12'000'000, 9'800'000},
        {2021, 550'999, 0},           {2021, 1'623'999, 1'072'000}, {2021, 6'599'999, 4'836'800},
        {2025, 1'899'999, 1'249'999}, {2025, 1'900'000, 1'250'000}, {2026, 740'999, 0},
        {2026, 2'190'999, 1'450'999}, {2026, 2'195'000, 1'453'000}, {2026, 2'199'999, 1'456'000},
        {2026, 2'200'000, 1'460'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " " << c.pay);
        // The code "16" matters to the 2016 rows, where it picks the table. For the later years
        // here the year decides.
        EXPECT_EQ(salaryIncome(c.pay, regime(c.year, "16")), c.income);
    }
}

TEST(YearEndTax, FullRateTable)
{
    // Above 17,170,000 the tax goes on rising; the top bands exist too.
    struct Case {
        Yen t, tax;
    } cases[] = {{1'950'000, 97'500},      {3'300'000, 232'500},     {9'000'000, 1'434'000},
                 {17'420'000, 4'212'600},  {18'050'000, 4'424'000},  {40'000'000, 13'204'000},
                 {40'001'000, 13'204'450}};
    for (const auto& c : cases)
        EXPECT_EQ(incomeTax(c.t), c.tax) << c.t;
}

TEST(YearEndTax, PayLimitOfTheAdjustment)
{
    NenchoRec top = employee(20'000'000);
    top.GensenKyuyo = 3'000'000;
    computeNencho(top, {}, {}, regime(2016, "16"));
    EXPECT_TRUE(top.CalcFlg);
    // Pay of 20,000,000 less the flat 2,300,000. The limit itself is still adjusted.
    EXPECT_EQ(top.KoujyoGoKingaku, 17'700'000);
    // Taxable 17,320,000 lies above the old cut-off and is taxed in full.
    EXPECT_EQ(top.Nenzei, 4'179'600);

    NenchoRec over = employee(20'000'001);
    over.GensenKyuyo = 3'000'000;
    computeNencho(over, {}, {}, regime(2016, "16"));
    // One yen over the limit ends the adjustment. The 3,000,000 withheld is neither refunded nor
    // added to, so the over-under amount is 0 and not -3,000,000.
    EXPECT_FALSE(over.CalcFlg);
    EXPECT_EQ(over.KoujyoGoKingaku, 0);
    EXPECT_EQ(over.KabusokuKin, 0);
    EXPECT_EQ(over.KakuteiNenzei, 0);
}

TEST(YearEndTax, SpouseIncomeEdgesUnderTheOlderRules)
{
    struct Case {
        Yen spouseIncome, spouse, special;
    } cases[] = {{380'000, 380'000, 0}, {380'001, 0, 380'000}, {759'999, 0, 30'000}, {760'000, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spouseIncome);
        NenchoRec rec = employee(5'000'000);
        rec.HaiguSyotoku = c.spouseIncome;
        Spouse s = withSpouse();
        computeNencho(rec, s.dep, s.family, regime(2016, "16"));
        EXPECT_EQ(rec.HaiguKoujyo, c.spouse);
        EXPECT_EQ(rec.HaiguTokuKoujyo, c.special);
    }
    // An elderly spouse; no spouse row first in the family, no deduction.
    NenchoRec rec = employee(5'000'000);
    Spouse elderly = withSpouse(3);
    computeNencho(rec, elderly.dep, elderly.family, regime(2016, "16"));
    EXPECT_EQ(rec.HaiguKoujyo, 480'000);
    // The flags in dep still say that there is a spouse. Changing the row alone shows that the
    // first family row has to agree.
    elderly.family.front().GroupKbn = 1;
    computeNencho(rec, elderly.dep, elderly.family, regime(2016, "16"));
    EXPECT_EQ(rec.HaiguKoujyo, 0);
}

TEST(YearEndTax, SpouseColumnsByTheEmployeesIncomeFrom2018)
{
    // Income 9,000,000 / 9,500,000 / 10,000,000 / above, elderly spouse.
    struct Case {
        // Under the 2021 rules these pays lose 1,950,000, so 10,950,000 is an income of exactly
        // 9,000,000, the top of the first column. The next columns give two thirds and one third
        // of 480,000, and above 10,000,000 nothing is left.
        Yen pay, spouse;
    } cases[] = {{10'950'000, 480'000}, {11'450'000, 320'000}, {11'950'000, 160'000}, {12'200'000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pay);
        NenchoRec rec = employee(c.pay);
        Spouse s = withSpouse(3);
        computeNencho(rec, s.dep, s.family, regime(2021));
        EXPECT_EQ(rec.HaiguKoujyo, c.spouse);
    }
}

TEST(YearEndTax, LifeAndNonLifeInsurance)
{
    NenchoRec rec = employee(5'000'000);
    rec.ISeimeiHoken = 30'000;
    rec.ISeimeiHoken2 = 80'000;
    rec.LSongaiHoken = 15'001;
    rec.SSongaiHoken = 40'000;
    computeNencho(rec, {}, {}, regime(2016, "16"));
    // 30,000 under the newer scale gives 25,000 and 80,000 under the older one gives 45,000. Both
    // together would be capped at 40,000, so the older one alone is taken as the better result.
    EXPECT_EQ(rec.ISeimeiKoujyo, 45'000);
    // Half of 15,001 plus 5,000 is 12,500.5, and the fraction is rounded up.
    EXPECT_EQ(rec.LSongaiKoujyo, 12'501);
    // 12,501 and 40,000 make 52,501, which the joint cap cuts to 50,000.
    EXPECT_EQ(rec.SongaiKoujyo, 50'000);

    rec.ISeimeiHoken = 90'000;
    rec.ISeimeiHoken2 = 0;
    rec.KaigoHoken = 90'000;
    rec.NenkinHoken2 = 120'000;
    computeNencho(rec, {}, {}, regime(2016, "16"));
    // The three kinds reach their own caps of 40,000, 40,000 and 50,000. The sum of 130,000
    // exceeds the cap on the total, so SeimeiKoujyo is lower than its parts.
    EXPECT_EQ(rec.ISeimeiKoujyo + rec.KaigoKoujyo + rec.NenkinKoujyo, 130'000);
    EXPECT_EQ(rec.SeimeiKoujyo, 120'000);

    // 2026: the larger scale only with a dependant under 23.
    NenchoRec y26 = employee(5'000'000);
    y26.ISeimeiHoken = 100'000;
    computeNencho(y26, {}, {}, regime(2026));
    EXPECT_EQ(y26.ISeimeiKoujyo, 40'000);
    YearEndDependants young;
    // The same dependant is entered in both counts, Ippan and its part under 23.
    young.IppanU23 = 1;
    young.Ippan = 1;
    computeNencho(y26, young, {}, regime(2026));
    EXPECT_EQ(y26.ISeimeiKoujyo, 55'000);
}

TEST(YearEndTax, CreditsSurtaxAndTheOverUnderAmount)
{
    // Taxable 1,976,000: tax 100,100; a credit of 50 leaves 100,050,
    // which with the surtax is 102,151.05 and is cut to 102,100.
    NenchoRec rec = employee(3'620'000);  // salary income 2,356,000
    rec.JyutakuKoujyo = 50;
    rec.GensenKyuyo = 150'000;
    rec.GenzeiKyuyo = 10'000;
    computeNencho(rec, {}, {}, regime(2016, "16"));
    // The amounts below are worked out from this taxable income, so the test stops here if it is
    // wrong.
    ASSERT_EQ(rec.SabikiKazei, 1'976'000);
    EXPECT_EQ(rec.Nenzei, 100'100);
    EXPECT_EQ(rec.NenchoNenzei, 102'100);
    // 10,000 of the withheld 150,000 was already given back, which leaves 140,000. A negative
    // amount is a refund, here 37,900, and kanpu() gives the same sum as a positive number.
    EXPECT_EQ(rec.KabusokuKin, 102'100 - 140'000);
    EXPECT_EQ(rec.kanpu(), 140'000 - 102'100);

    // Before the surtax the credit is simply taken off.
    computeNencho(rec, {}, {}, regime(2012, "12"));
    // 100,050 without the surtax, cut to full hundreds.
    EXPECT_EQ(rec.NenchoNenzei, 100'000);

    // A credit beyond the tax: nothing due, every withheld yen refunded.
    rec.JyutakuKoujyo = 500'000;
    computeNencho(rec, {}, {}, regime(2016, "16"));
    // The tax stops at 0 and the unused credit isn't paid out: the refund is limited to the
    // 140,000 withheld.
    EXPECT_EQ(rec.KakuteiNenzei, 0);
    EXPECT_EQ(rec.KabusokuKin, -140'000);
}

TEST(YearEndTax, NotAdjustedKeepsTotalsOnly)
{
    NenchoRec rec = employee(4'000'000, 600'000);
    rec.NenchoSyori = 6;
    rec.GensenKyuyo = 90'000;
    rec.ISeimeiHoken = 50'000;
    Spouse s = withSpouse();
    s.dep.Ippan = 2;
    computeNencho(rec, s.dep, s.family, regime(2024));
    EXPECT_EQ(rec.kazeiTotal(), 4'000'000);
    EXPECT_EQ(rec.gensenTotal(), 90'000);
    // The record has insurance, a spouse and dependants that would give deductions if it were
    // adjusted, so these zeros show that the whole calculation was left out.
    for (Yen v : {rec.KoujyoGoKingaku, rec.ISeimeiKoujyo, rec.KisoKoujyo, rec.HaiguKoujyo,
                  rec.FuyouKoujyo, rec.SyotokuKoujyo, rec.KabusokuKin, rec.TeiritsuKoujyo})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(rec.kanpu(), 0);
}

TEST(YearEndTax, FlatAmountReductionOf2024)
{
    // Spouse with income 480,000 (no deduction at this income) and two
    // dependants under 16: four persons, 120,000.
    NenchoRec rec = employee(12'000'000, 1'500'000);
    rec.HaiguSyotoku = 480'000;
    Spouse s = withSpouse();
    // HaiguKbn stays true: the spouse gives no deduction but still counts as a person for the
    // reduction, 30,000 each for the employee, the spouse and the two dependants.
    s.dep.KojoHaiguKbn = false;
    s.dep.Nensyo = 2;
    computeNencho(rec, s.dep, s.family, regime(2024));
    EXPECT_EQ(rec.TeiritsuKoujyo, 120'000);
    EXPECT_EQ(rec.NenchoNenzei, (rec.Nenzei - 120'000) * 1021 / 100'000 * 100);

    // The reduction never goes below zero tax.
    NenchoRec low = employee(1'500'000);
    low.GensenKyuyo = 5'000;
    computeNencho(low, s.dep, s.family, regime(2024));
    // Four persons would allow 120,000, but the tax is lower than that, so the reduction equals
    // the tax and the 5,000 withheld comes back in full.
    EXPECT_EQ(low.TeiritsuKoujyo, low.Nenzei);
    EXPECT_EQ(low.KakuteiNenzei, 0);
    EXPECT_EQ(low.KabusokuKin, -5'000);
    computeNencho(low, s.dep, s.family, regime(2023));
    EXPECT_EQ(low.TeiritsuKoujyo, 0);
}

TEST(YearEndTax, IncomeAdjustmentSingleParentAndWorkingStudent)
{
    // The adjustment needs a dependant under 23 or a special disability.
    NenchoRec rec = employee(9'000'000);
    computeNencho(rec, {}, {}, regime(2022));
    EXPECT_EQ(rec.SyotokuChosei, 0);
    YearEndDependants d;
    d.TokuSyogai = 1;
    computeNencho(rec, d, {}, regime(2022));
    // 10 percent of the pay above 8,500,000: 500,000 gives 50,000. Pay counts up to 10,000,000, so
    // the 12,000,000 below gives 150,000 and not 350,000.
    EXPECT_EQ(rec.SyotokuChosei, 50'000);
    EXPECT_EQ(rec.KoujyoGoKingaku, 9'000'000 - 1'950'000 - 50'000);
    rec.KazeiKyuyo = 12'000'000;
    computeNencho(rec, d, {}, regime(2022));
    EXPECT_EQ(rec.SyotokuChosei, 150'000);
    computeNencho(rec, d, {}, regime(2019));
    EXPECT_EQ(rec.SyotokuChosei, 0);

    struct Case {
        int year, sex;
        bool kafu, single, student;
        Yen pay, other;
    } cases[] = {
        // year sex widow single student pay other
        {2019, 1, true, false, false, 3'000'000, 270'000},
        {2021, 0, false, true, false, 3'000'000, 350'000},   // a single father
        {2027, 0, false, true, false, 3'000'000, 380'000},   // 380,000 from 2027
        {2021, 1, true, false, false, 3'000'000, 270'000},   // a widow
        {2021, 0, true, false, false, 3'000'000, 0},         // no widower from 2020
        {2021, 1, true, false, false, 7'100'000, 0},         // income above 5,000,000
        {2021, 0, false, false, true, 1'300'000, 270'000},   // student, income 750,000
        {2021, 0, false, false, true, 1'300'001, 0},
        {2019, 0, false, false, true, 1'300'000, 270'000},   // income 650,000 then
        {2019, 0, false, false, true, 1'301'000, 0},
    };
    // Income is what the limits look at, not pay. For the widow with 7,100,000 it is 5,290,000,
    // above 5,000,000. For the student of 2021 pay of 1,300,000 is exactly 750,000, and one yen
    // more loses the deduction.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " " << c.pay);
        NenchoRec r = employee(c.pay);
        r.Sex = c.sex;
        YearEndDependants dep;
        dep.KafuKbn = c.kafu;
        dep.HitorioyaKbn = c.single;
        dep.GakuseiKbn = c.student;
        computeNencho(r, dep, {}, regime(c.year));
        EXPECT_EQ(r.SonotaKoujyo, c.other);
    }
}

TEST(YearEndTax, SpecificRelativesAndOtherIncome)
{
    // Builds a family row outside the spouse's group; the tests below vary just the birthday and
    // the income.
    auto relative = [](int birthYear, int month, int day, Yen income) {
        YearEndFamily f;
        f.GroupKbn = 1;
        f.Gensen = 1;
        f.BirthDay = QDate(birthYear, month, day);
        f.Syotoku = income;
        return f;
    };
    // 2025: ages 19-22 on 31 December; incomes above 580,000 up to 1,230,000.
    std::vector<YearEndFamily> family{relative(2003, 6, 1, 900'000),     // 22: 610,000
                                      relative(2006, 12, 31, 1'230'000),  // 19: 30,000
                                      relative(2007, 1, 1, 600'000),      // 19 by 31 Dec: 630,000
                                      relative(2007, 1, 2, 600'000),      // 18
                                      relative(2002, 6, 1, 600'000),      // 23
                                      relative(2004, 6, 1, 580'000),      // a dependant
                                      relative(2004, 6, 1, 1'230'001)};
    NenchoRec rec = employee(6'000'000);
    computeNencho(rec, {}, family, regime(2025));
    // Three of the seven rows count, 1,270,000 in total. An income of 580,000 is too low, as that
    // person is an ordinary dependant, and 1,230,001 is one yen too high.
    EXPECT_EQ(rec.TokuteiSinzoku, 610'000 + 30'000 + 630'000);
    computeNencho(rec, {}, family, regime(2024));
    EXPECT_EQ(rec.TokuteiSinzoku, 0);

    // Other income lowers the basic deduction and can end the spouse's.
    NenchoRec other = employee(6'000'000);
    computeNencho(other, {}, {}, regime(2025));
    EXPECT_EQ(other.KisoKoujyo, 680'000);
    other.SonotaSyotoku = 30'000'000;
    Spouse s = withSpouse();
    computeNencho(other, s.dep, s.family, regime(2025));
    EXPECT_EQ(other.KisoKoujyo, 0);
    EXPECT_EQ(other.HaiguKoujyo, 0);
    // Other income goes into the total that the limits are tested on, but this field keeps the
    // salary income alone: 80 percent of 6,000,000 less 440,000.
    EXPECT_EQ(other.KoujyoGoKingaku, 4'360'000);
}
