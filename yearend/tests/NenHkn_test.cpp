/*
 * Checks the insurance declaration of the year-end adjustment, from the bare deduction formulas to
 * the rows in the database. The formula cases call koujoKeisan with values alone; the others build
 * a company, load an employee, calculate from the loaded Base and the typed values, and in some
 * cases save and run the engine over the result. The processing year and the year-end pay date
 * come from the shared KaisyaDef, so a test sets them before it loads or lists. Further tests
 * cover a save that fails, tables that lack later columns, and which employees are listed.
 */
#include "yearend/NenHkn.h"

#include "engine/uNencho.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "yearend/YearEndColumns.h"
#include "yearend/tests/YearEndFixture.h"

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

namespace {

TDateTime d(int y, int m, int day) { return encodeDate(y, m, day); }

engine::YearEndRegime regime(int year) { return engine::yearEndRegime(year, QStringLiteral("16")); }

TEST(KoujoKeisan, FormulasOfTheYear)
{
    // The income is the employee's own and picks the column of the spouse table; under23 becomes a
    // count of dependants. The positional results read: general, care, pension, their capped
    // total, earthquake, old long-term, and the capped total of those two.
    struct Case {
        const char* what;
        int year;
        TNenHknValues v;
        bool spouse;
        int under23;
        Yen income;
        TKoujoResult expected;
    };
    using V = TNenHknValues;
    using R = TKoujoResult;
    // Most cases sit on either side of a step. Halves round up: new 20,001 / 2 + 10,000 = 20,000.5
    // gives 20,001, and old long-term 15,001 / 2 + 5,000 = 12,500.5 gives 12,501. The spouse
    // deduction of 2016 begins above 380,000 and has ended at 760,000. With a dependant under 23
    // the 2026 scale gives 100,000 / 4 + 30,000 = 55,000, where the usual one stops at 40,000.
    const Case cases[] = {
        {"A 20,000", 2016, V{.ISeimeiHoken = 20'000}, false, 0, 0, R{20'000, 0, 0, 20'000}},
        {"A 20,001 rounds up", 2016, V{.ISeimeiHoken = 20'001}, false, 0, 0, R{20'001, 0, 0, 20'001}},
        {"A 80,000", 2016, V{.ISeimeiHoken = 80'000}, false, 0, 0, R{40'000, 0, 0, 40'000}},
        {"A 80,001", 2016, V{.ISeimeiHoken = 80'001}, false, 0, 0, R{40'000, 0, 0, 40'000}},
        {"B 25,001", 2016, V{.ISeimeiHoken2 = 25'001}, false, 0, 0, R{25'001, 0, 0, 25'001}},
        {"B 100,001", 2016, V{.ISeimeiHoken2 = 100'001}, false, 0, 0, R{50'000, 0, 0, 50'000}},
        {"old alone wins", 2016, V{.ISeimeiHoken = 100'000, .ISeimeiHoken2 = 100'000}, false, 0, 0,
         R{50'000, 0, 0, 50'000}},
        {"new and old", 2016, V{.ISeimeiHoken = 30'000, .ISeimeiHoken2 = 10'000}, false, 0, 0,
         R{35'000, 0, 0, 35'000}},
        {"capped at 40,000", 2016, V{.ISeimeiHoken = 60'000, .ISeimeiHoken2 = 60'000}, false, 0, 0,
         R{40'000, 0, 0, 40'000}},
        {"three kinds", 2016, V{.ISeimeiHoken = 50'000, .KaigoHoken = 50'000, .NenkinHoken = 50'000}, false, 0, 0,
         R{32'500, 32'500, 32'500, 97'500}},
        {"total capped", 2016, V{.ISeimeiHoken2 = 100'001, .KaigoHoken = 80'001, .NenkinHoken2 = 100'001}, false, 0,
         0, R{50'000, 40'000, 50'000, 120'000}},
        {"earthquake capped", 2016, V{.SSongaiHoken = 60'000, .LSongaiHoken = 30'000}, false, 0, 0,
         R{0, 0, 0, 0, 50'000, 15'000, 50'000}},
        {"old long-term rounds up", 2016, V{.LSongaiHoken = 15'001}, false, 0, 0, R{0, 0, 0, 0, 0, 12'501, 12'501}},
        {"spouse 380,000", 2016, V{.HaiguSyotoku = 380'000}, true, 0, 0, R{}},
        {"spouse 380,001", 2016, V{.HaiguSyotoku = 380'001}, true, 0, 0, R{.HaiguTokuKoujyo = 380'000}},
        {"spouse 759,999", 2016, V{.HaiguSyotoku = 759'999}, true, 0, 0, R{.HaiguTokuKoujyo = 30'000}},
        {"spouse 760,000", 2016, V{.HaiguSyotoku = 760'000}, true, 0, 0, R{}},
        {"spouse flag clear", 2016, V{.HaiguSyotoku = 500'000}, false, 0, 0, R{}},
        {"negative premiums count as 0", 2016, V{.ISeimeiHoken = -5, .LSongaiHoken = -5}, false, 0, 0, R{}},
        {"2026, no dependant under 23", 2026, V{.ISeimeiHoken = 100'000}, false, 0, 0, R{40'000, 0, 0, 40'000}},
        {"2026, a dependant under 23", 2026, V{.ISeimeiHoken = 100'000}, false, 1, 0, R{55'000, 0, 0, 55'000}},
        {"2026 scale capped at 60,000", 2026, V{.ISeimeiHoken = 150'000, .ISeimeiHoken2 = 30'000}, false, 1, 0,
         R{60'000, 0, 0, 60'000}},
        {"2019 column c", 2019, V{.HaiguSyotoku = 1'000'000}, true, 0, 9'800'000, R{.HaiguTokuKoujyo = 90'000}},
        {"2025 column a", 2025, V{.HaiguSyotoku = 1'000'000}, true, 0, 4'000'000, R{.HaiguTokuKoujyo = 360'000}},
        {"above 10,000,000 nothing", 2025, V{.HaiguSyotoku = 1'000'000}, true, 0, 10'000'001, R{}},
    };
    for (const Case& c : cases) {
        engine::YearEndDependants dep;
        dep.Tokutei = c.under23;
        EXPECT_EQ(koujoKeisan(c.v, {regime(c.year), dep, c.spouse, c.income}), c.expected) << c.what;
    }
}

// Adds a payroll row and a load to the shared company fixture.
class NenHknCompany : public YearEndCompany {
protected:
    void pay(int key, Yen kazei, Yen syaho = 0, Yen zeigaku = 0)
    {
        // The row is always payment 1 of kind 0, so a test pays an employee once and gives the
        // whole year's salary in that row.
        addRow(QStringLiteral("tNenchoMeisai.DB"),
               {{"Syain", key}, {"SikyuKbn", 0}, {"SikyuKai", 1}, {"InputKbn", 0}, {"KazeiSikyu", double(kazei)},
                {"SyahoKoujyo", double(syaho)}, {"CalcZeigaku", double(zeigaku)}, {"Genzei", 0}, {"FuyouSu", 0}});
    }
    TNenHknLoaded load(int key)
    {
        // The tables are opened anew for each load, so the result shows what the database and
        // KaisyaDef hold at that moment. A Base loaded earlier does not follow later changes.
        TNenHknTables t(company());
        return procNenHknDisp(t, KaisyaDef, key);
    }
};

TEST_F(NenHknCompany, SavedDeclarationsReachTheAdjustment)
{
    addEmployee({.key = 1});
    pay(1, 5'000'000, 720'000, 100'000);
    TNenHknLoaded l = load(1);
    // Nothing has been declared yet; the same flag is true after the save below.
    EXPECT_FALSE(l.Exists);
    l.Values.ISeimeiHoken = 100'000;
    l.Values.SyahoSinkoku = 10'000;
    l.Values.Tekiyo[0] = QStringLiteral("前職分を含む");
    l.Values.Miharaikin = 1'234;
    {
        TNenHknTables t(company());
        // The save does not calculate: it is handed both the typed values and the deductions
        // worked out from them, so the calculation has to come first.
        const TNenHknCalc c = funcNenHknCalc(l.Base, l.Values);
        EXPECT_EQ(c.Koujo.ISeimeiKoujyo, 40'000);
        funcUpdateRecord(t, 1, l.Values, c.Koujo);
    }
    // One save reaches two tables with different keys, SearchKey in tNenHkn and Syain in
    // tNenchoData. Tekiyo counts from 0 in memory while its columns count from 1.
    EXPECT_EQ(value(QStringLiteral("SELECT ISeimeiKoujyo FROM tNenHkn WHERE SearchKey = 1")).toDouble(), 40'000);
    EXPECT_EQ(value(QStringLiteral("SELECT ISeimeiHoken FROM tNenchoData WHERE Syain = 1")).toDouble(), 100'000);
    EXPECT_EQ(value(QStringLiteral("SELECT Tekiyo1 FROM tNenchoData WHERE Syain = 1")).toString(),
              QStringLiteral("前職分を含む"));

    // The engine's recalculation uses what was saved.
    TNenHknTables t(company());
    // The employee's row is located before the engine's tables are taken from t.
    ASSERT_TRUE(t.syain.locate(QStringLiteral("SearchKey"), {1}));
    TNenchoTables e = t.engine();
    ASSERT_TRUE(nenchoKeisan(e, KaisyaDef, 1));
    EXPECT_EQ(value(QStringLiteral("SELECT SeimeiKoujyo FROM tNenchoData WHERE Syain = 1")).toDouble(), 40'000);
    // Social insurance from the payroll, the declared 10,000, the life insurance deduction and the
    // basic deduction for an income of 3,560,000 come to 1,450,000.
    EXPECT_EQ(value(QStringLiteral("SELECT SyotokuKoujyo FROM tNenchoData WHERE Syain = 1")).toDouble(),
              720'000 + 10'000 + 40'000 + 680'000);
    // The recalculation writes to the same row and must leave the typed unpaid amount alone.
    EXPECT_EQ(value(QStringLiteral("SELECT Miharaikin FROM tNenchoData WHERE Syain = 1")).toDouble(), 1'234);

    // Loaded again, the row shows what was saved.
    const TNenHknLoaded again = load(1);
    EXPECT_TRUE(again.Exists);
    EXPECT_EQ(again.Values, l.Values);
}

// The save is all or nothing: when the insert into tNenchoData fails, tNenHkn must not keep its
// half either. The rows of both are noted before the failure is armed, and the error reaches the
// caller.
TEST_F(NenHknCompany, FailedSaveLeavesBothTables)
{
    addEmployee({.key = 2});
    const QStringList nenHkn = rows(QStringLiteral("tNenHkn.db"));
    const QStringList nencho = rows(QStringLiteral("tNenchoData.DB"));
    failInserts(QStringLiteral("tNenchoData"));
    TNenHknTables t(company());
    TNenHknValues v;
    v.KaigoHoken = 9'000;
    EXPECT_THROW(funcUpdateRecord(t, 2, v, {}), db::DbError);
    EXPECT_EQ(rows(QStringLiteral("tNenHkn.db")), nenHkn);
    EXPECT_EQ(rows(QStringLiteral("tNenchoData.DB")), nencho);
}

TEST_F(NenHknCompany, LaterLawFigures)
{
    // 2025: salary income 2,020,000 and other income 3,000,000.
    addEmployee({.key = 1});
    pay(1, 3'000'000);
    TNenHknLoaded l = load(1);
    l.Values.SonotaSyotoku = 3'000'000;
    TNenHknCalc c = funcNenHknCalc(l.Base, l.Values);
    // 3,000,000 less 980,000 is 2,020,000. The basic deduction follows the total of 5,020,000,
    // hence 630,000; salary income alone would give a larger one. Persons is -1, not 0, in a year
    // without the flat-amount reduction.
    EXPECT_EQ(c.KoujyoGoKingaku, 2'020'000);
    EXPECT_EQ(c.KisoKoujyo, 630'000);
    EXPECT_EQ(c.Persons, -1);

    // A relative aged 21 at the end of 2025.
    addEmployee({.key = 2});
    pay(2, 5'000'000);
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 2}, {"GroupKbn", 1}, {"RowID", 1}, {"Name", "長女"},
                                           {"BirthDay", QDate(2004, 6, 1)}, {"Gensen", 1}, {"Syotoku", 950'000}});
    EXPECT_EQ(funcNenHknCalc(load(2).Base, {}).TokuteiSinzoku, 510'000);
    // One yen above the limit of 1,230,000 ends the deduction. The employee is loaded again
    // because the relatives are read into Base.
    setFields(QStringLiteral("tFamily.DB"), QStringLiteral("Syain"), 2, {{"Syotoku", 1'230'001}});
    EXPECT_EQ(funcNenHknCalc(load(2).Base, {}).TokuteiSinzoku, 0);

    // 2020: a woman who is a single parent, income 3,000,000.
    KaisyaDef.SyoriNen = 2020;
    addEmployee({.key = 3, .sex = 1});
    pay(3, 4'300'000);
    setFields(QStringLiteral("tFuyouSet.DB"), QStringLiteral("Syain"), 3,
              {{"KafuKbn", true}, {"HitorioyaKbn", true}});
    c = funcNenHknCalc(load(3).Base, {});
    EXPECT_EQ(c.Income, 3'000'000);
    // Both flags are set, yet only the single parent's 350,000 counts; the widow's 270,000 is not
    // added to it.
    EXPECT_EQ(c.SonotaKoujyo, 350'000);

    // 2024: the persons of the flat-amount reduction.
    KaisyaDef.SyoriNen = 2024;
    setFields(QStringLiteral("tFuyouSet.DB"), QStringLiteral("Syain"), 2, {{"HaiguKbn", true}, {"Ippan", 2}});
    // The employee, the spouse and two dependants.
    EXPECT_EQ(funcNenHknCalc(load(2).Base, {}).Persons, 4);

    // A year without rules gives nothing and says why.
    KaisyaDef.SyoriNen = 2099;
    // Loading does not throw here. Regime stays empty and Calc holds default results, so a caller
    // has to look at Regime before relying on the figures.
    const TNenHknLoaded none = load(1);
    EXPECT_FALSE(none.Base.Regime.has_value());
    EXPECT_FALSE(none.Base.LawMessage.isEmpty());
    EXPECT_EQ(none.Calc.Koujo, TKoujoResult{});
}

// Compares results with one another, not with fixed amounts: first with all columns, then with the
// later ones dropped, then with them added back. Under the 2016 rules the three must agree.
TEST_F(NenHknCompany, OlderFolderGainsColumnsAndKeepsItsResults)
{
    KaisyaDef.SyoriNen = 2016;
    addEmployee({.key = 1});
    pay(1, 4'000'000, 560'000, 80'000);
    setFields(QStringLiteral("tFuyouSet.DB"), QStringLiteral("Syain"), 1, {{"HaiguKbn", true}, {"Ippan", 1}});
    TNenHknValues v;
    v.ISeimeiHoken = 60'000;
    v.HaiguSyotoku = 500'000;
    const TKoujoResult before = funcNenHknCalc(load(1).Base, v).Koujo;
    // Runs the engine, which writes the year's tax to tNenchoData, and reads it back. Tables are
    // opened on each call because the columns change between calls. The values in v are never
    // saved, so this tax rests on the payroll and dependant settings alone.
    const auto tax = [&] {
        TNenHknTables t(company());
        t.syain.locate(QStringLiteral("SearchKey"), {1});
        TNenchoTables e = t.engine();
        EXPECT_TRUE(nenchoKeisan(e, KaisyaDef, 1));
        return value(QStringLiteral("SELECT KakuteiNenzei FROM tNenchoData WHERE Syain = 1")).toDouble();
    };
    const double taxBefore = tax();

    const std::pair<const char*, const char*> later[] = {
        {"tFuyouSet.DB", "IppanU23"},         {"tFuyouSet.DB", "HitorioyaKbn"}, {"tFamily.DB", "Syotoku"},
        {"tFamily.DB", "HikyojuJiyu"},        {"tNenHkn.db", "SonotaSyotoku"},  {"tNenchoData.DB", "SonotaSyotoku"},
        {"tNenchoData.DB", "TokuteiSinzoku"},
    };
    db::Database c = company();
    for (const auto& [table, field] : later)
        c.dropField(QString::fromLatin1(table), QString::fromLatin1(field));
    // Loading and calculating have to work while the columns are still missing, before
    // procYearEndColumnsAdd has run.
    EXPECT_EQ(funcNenHknCalc(load(1).Base, v).Koujo, before);
    procYearEndColumnsAdd(c);
    for (const auto& [table, field] : later)
        EXPECT_TRUE(c.tableDef(QString::fromLatin1(table)).field(QString::fromLatin1(field))) << field;
    EXPECT_EQ(funcNenHknCalc(load(1).Base, v).Koujo, before);
    EXPECT_EQ(tax(), taxBefore);
}

TEST_F(NenHknCompany, ListedEmployeesOfTheYear)
{
    KaisyaDef.NenchoSikyubi = 0;
    addEmployee({.key = 1, .code = QStringLiteral("01")});
    addEmployee({.key = 2, .code = QStringLiteral("02"), .nyusyaDay = d(2025, 12, 21)});  // after December's closing
    addEmployee({.key = 3, .code = QStringLiteral("03"), .nenchoSyori = 5});               // no year-end pay date
    addEmployee({.key = 4, .code = QStringLiteral("04"), .syugyoKbn = 2, .taisyokuDay = d(2024, 3, 31)});
    addEmployee({.key = 5, .code = QStringLiteral("05"), .syugyoKbn = 2, .taisyokuDay = d(2024, 3, 31)});
    // The payslip is tied to employee 5 by SyainKey; 900 is the row's own key. It is the only
    // difference between employees 4 and 5.
    addRow(QStringLiteral("tMeisai.DB"), {{"SearchKey", 900}, {"SyainKey", 5}, {"ShikyuKubun", 0}, {"ShikyuKai", 1}});
    addEmployee({.key = 6, .code = QStringLiteral("06"), .nenchoSyori = 6});
    // Queries again on each call, so it sees changes to KaisyaDef and the tables. The comparisons
    // below check the order as well as the keys.
    const auto keys = [&] {
        QList<int> k;
        for (const masters::TSyainListRow& r : procSyainSQLSet(company(), KaisyaDef, 0))
            k << r.key;
        return k;
    };
    // The previous closing is 20 December 2024: the leavers of March only
    // with payslips.
    EXPECT_EQ(keys(), (QList<int>{1, 5, 6}));
    // Moves the previous closing back to 20 January 2024, so employee 4, who left in March, now
    // counts without payslips. The pay date set next brings in employee 3. Employee 2 stays out,
    // although the pay date is later than the joining date.
    setFields(QStringLiteral("tTaihiKbn.DB"), QStringLiteral("SearchKey"), 1, {{"Set3", "2024/01/20"}});
    KaisyaDef.NenchoSikyubi = d(2025, 12, 28);
    EXPECT_EQ(keys(), (QList<int>{1, 3, 4, 5, 6}));
}

}  // namespace
