/*
 * Checks the employees' yearly declarations: the age class, the computed deductions, the records
 * filled from the family and employee tables, and the transfer to the year-end tables. The first
 * two tests need no database; the others build a company through DeclarationCompany, call a class,
 * then read the tables back. InsertRecord makes or refreshes the declaration rows from tFamily, so
 * it runs before a dependants declaration is loaded or edited. The dependants' side works for the
 * year after KaisyaDef.SyoriNen, while the premium sums take the year they are given.
 */
#include "yearend/uHokenFuyouKoujo.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "masters/KaisyaMyNumber.h"
#include "platform/db/Query.h"
#include "yearend/tests/YearEndFixture.h"

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

namespace {

TDateTime d(int y, int m, int day) { return encodeDate(y, m, day); }

TEST(Declarations, AgeClassOfTheDeclarationYear)
{
    // KaisyaDef is global and there is no fixture here, so the copy is put back at the end. The
    // checks are EXPECT, which carries on after a failure; an ASSERT could leave 2015 set for
    // later tests.
    TKaisyaDef saved = KaisyaDef;
    // Ages are those at the end of 2016, the year after SyoriNen, and are reached on the eve of
    // the birthday: 1 January 2001 gives 2017 - 2001 = 16, one day later gives 15.
    KaisyaDef.SyoriNen = 2015;
    setRecordText(KaisyaDef.NendoNo, QStringLiteral("16"));
    THFKSyainClass c;
    struct Case {
        TDateTime birth;
        int cls;
        int age;
    };
    const Case cases[] = {
        {d(2001, 1, 1), 0, 16},  {d(2001, 1, 2), 3, 15},  // under 16
        {d(1998, 1, 1), 1, 19},  {d(1998, 1, 2), 0, 18},  // specific from 19
        {d(1994, 1, 2), 1, 22},  {d(1994, 1, 1), 0, 23},  // to 22
        {d(1947, 1, 1), 2, 70},  {d(1947, 1, 2), 0, 69},  // elderly from 70
    };
    for (const Case& k : cases) {
        int age = -1;
        EXPECT_EQ(c.NenreiCheck(age, k.birth), k.cls) << toIsoDate(k.birth).toStdString();
        EXPECT_EQ(age, k.age) << toIsoDate(k.birth).toStdString();
    }
    // A birth date of 0 gives class 0 and leaves the age untouched. An 18-year-old gets class 0
    // too, so the class alone does not show that the date is missing.
    int age = 7;
    EXPECT_EQ(c.NenreiCheck(age, 0), 0);
    EXPECT_EQ(age, 7);
    KaisyaDef = saved;
}

TEST(Declarations, ComputedAmounts)
{
    struct Case {
        const char* what;
        int year;
        QVariantMap row;
        int under23;
        std::function<void(const THokenKoujoSums&)> check;
    };
    // Amounts missing from a row count as nothing. In the life total, 50,000 from IpanKingaku1 and
    // 40,000 each from KaigoKingaku1 and NenkinKingaku1 make 130,000, cut to 120,000.
    const Case cases[] = {
        {"general new 30,000 and old 60,000", 2016, {{"IpanKubun1", 1}, {"IpanKingaku1", 30'000}, {"IpanKubun2", 2},
                                                     {"IpanKingaku2", 60'000}}, 0,
         [](const THokenKoujoSums& s) {
             // New scheme: 30,000 / 2 + 10,000 = 25,000. Old scheme: 60,000 / 4 + 25,000 = 40,000.
             // The joint amount is 65,000 cut to 40,000, and IpanGokei is the larger of the old
             // amount alone and the joint one.
             EXPECT_EQ(s.IpanGokei1, 25'000);
             EXPECT_EQ(s.IpanGokei2, 40'000);
             EXPECT_EQ(s.IpanGokei3, 40'000);
             EXPECT_EQ(s.IpanGokei, 40'000);
         }},
        {"old only 120,000", 2016, {{"IpanKubun1", 2}, {"IpanKingaku1", 120'000}, {"IpanKingaku2", 9'999}}, 0,
         [](const THokenKoujoSums& s) {
             EXPECT_EQ(s.IpanGokeiB, 120'000);  // the row without a scheme is in neither sum
             EXPECT_EQ(s.IpanGokeiA, 0);
             // Above 100,000 the old scheme gives a flat 50,000. The joint amount stops at 40,000,
             // so IpanGokei follows the old scheme alone.
             EXPECT_EQ(s.IpanGokei2, 50'000);
             EXPECT_EQ(s.IpanGokei3, 40'000);
             EXPECT_EQ(s.IpanGokei, 50'000);
         }},
        {"life total capped", 2016, {{"IpanKubun1", 2}, {"IpanKingaku1", 200'000}, {"KaigoKingaku1", 90'000},
                                     {"NenkinKubun1", 1}, {"NenkinKingaku1", 90'000}}, 0,
         [](const THokenKoujoSums& s) { EXPECT_EQ(s.SeimeiGokei, 120'000); }},
        {"2026 scale with a dependant under 23", 2026, {{"IpanKubun1", 1}, {"IpanKingaku1", 150'000}}, 1,
         [](const THokenKoujoSums& s) {
             // A dependant under 23 lifts the new scheme's limit from 40,000 to 60,000, reached
             // here because the premium is above 120,000. The joint limit rises with it.
             EXPECT_EQ(s.IpanGokei1, 60'000);
             EXPECT_EQ(s.IpanGokei3, 60'000);
             EXPECT_EQ(s.IpanGokei, 60'000);
         }},
        {"earthquake and old long-term", 2016, {{"JisinKubun1", 1}, {"JisinKingaku1", 45'000}, {"JisinKubun2", 2},
                                                {"JisinKingaku2", 20'000}}, 0,
         [](const THokenKoujoSums& s) {
             // Earthquake premiums count in full up to 50,000; the old long-term one gives 20,000
             // / 2 + 5,000 = 15,000, and the sum of 60,000 is cut to 50,000. In the next case
             // 10,001 / 2 + 5,000 = 10,000.5 is rounded up to 10,001.
             EXPECT_EQ(s.JisinPart1, 45'000);
             EXPECT_EQ(s.JisinPart2, 15'000);
             EXPECT_EQ(s.JisinGokei, 50'000);
         }},
        {"old long-term 10,001", 2016, {{"JisinKubun1", 2}, {"JisinKingaku1", 10'001}}, 0,
         [](const THokenKoujoSums& s) { EXPECT_EQ(s.JisinGokei, 10'001); }},
        {"spouse salary 600,000", 2016, {{"HaiguSyunyu1", 600'000}}, 0,
         [](const THokenKoujoSums& s) {
             // Less than the 650,000 taken off a salary, so the income stops at 0 and does not go
             // negative.
             EXPECT_EQ(s.HaiguSyotoku[0], 0);
             EXPECT_EQ(s.HaiguTokuKojo, 0);
         }},
        {"spouse salary 1,030,001", 2016, {{"HaiguSyunyu1", 1'030'001}}, 0,
         [](const THokenKoujoSums& s) {
             EXPECT_EQ(s.HaiguSyotokuGokei, 380'001);
             EXPECT_EQ(s.HaiguTokuKojo, 380'000);
         }},
        {"a business loss", 2016, {{"HaiguSyunyu1", 1'500'000}, {"HaiguSyunyu2", 100'000}, {"HaiguKeihi2", 400'000}}, 0,
         [](const THokenKoujoSums& s) {
             // A business loss, unlike a salary, stays negative and is set off: 850,000 - 300,000
             // = 550,000. That is the first yen of the 210,000 step.
             EXPECT_EQ(s.HaiguSyotoku[1], -300'000);
             EXPECT_EQ(s.HaiguSyotokuGokei, 550'000);
             EXPECT_EQ(s.HaiguTokuKojo, 210'000);
         }},
        {"2022, column a", 2022, {{"HaiguSyunyu1", 1'500'000}, {"HaiguMitumori", 5'000'000}}, 0,
         [](const THokenKoujoSums& s) {
             // 1,500,000 - 550,000 = 950,000, the highest spouse income that still gives the full
             // 380,000 in this column.
             EXPECT_EQ(s.HaiguKeihi1, 550'000);
             EXPECT_EQ(s.HaiguSyotoku[0], 950'000);
             EXPECT_EQ(s.HaiguTokuKojo, 380'000);
         }},
        {"2022, column c from the estimated salary", 2022,
         {{"HaiguSyunyu1", 1'500'000}, {"KyuyoMitumori", 11'600'000}}, 0,
         [](const THokenKoujoSums& s) {
             // 11,600,000 - 1,950,000 = 9,650,000. An employee's income above 9,500,000 picks the
             // lowest-paying column, so the spouse's same 950,000 gives 130,000 here.
             EXPECT_EQ(s.SyainSyotoku, 9'650'000);
             EXPECT_EQ(s.HaiguTokuKojo, 130'000);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        masters::RowValues r;
        for (auto it = c.row.begin(); it != c.row.end(); ++it)
            r.set(it.key(), it.value());
        // The function gets its year and dependants as arguments, so a zeroed local record serves
        // and the global one stays as it is.
        TKaisyaDef k{};
        k.SyoriNen = c.year;
        setRecordText(k.NendoNo, QStringLiteral("16"));
        engine::YearEndDependants dep;
        dep.Tokutei = c.under23;
        c.check(funcHokenKoujoSums(r, dep, k));
    }
}

// A company with one employee, key 1, and no family; tests add dependants with child() and read
// the declaration lines with lines().
class DeclarationCompany : public YearEndCompany {
protected:
    void SetUp() override
    {
        YearEndCompany::SetUp();
        setRecordText(KaisyaDef.ZeimusyoMei, QStringLiteral("麹町税務署長長長長長長長"));
        setRecordText(KaisyaDef.Address1, QStringLiteral("東京都千代田区"));
        addEmployee({.key = 1, .code = QStringLiteral("0001"), .name = QStringLiteral("山田 太郎")});
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
                  {{"Addr1", "東京都"}, {"Addr2", "港区1"}, {"SyainKN", "ﾔﾏﾀﾞ"}});
    }
    // Adds a row to the dependants' group, GroupKbn 1 (the spouse has 0). A gensen of 1 keeps the
    // person off the declaration; the RowID comes back as FamilyRowID.
    void child(int row, const QString& name, TDateTime birth, int gensen = 0)
    {
        addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 1}, {"RowID", row}, {"Name", name},
                                               {"BirthDay", toQDate(birth)}, {"Gensen", gensen}, {"DokyoKbn", 0},
                                               {"KyojuKbn", 1}, {"SyogaiKbn", 2}});
    }
    // Returns Row:name:FamilyRowID for each line, so one comparison covers numbering, names and
    // links.
    QStringList lines(const char* table, const char* nameField)
    {
        QStringList out;
        db::Query q(company(), QStringLiteral("SELECT Row, %1, FamilyRowID FROM \"%2\" WHERE Syain = 1 ORDER BY Row")
                                   .arg(QLatin1String(nameField), QLatin1String(table)));
        for (q.open(); !q.eof(); q.next())
            out << QStringLiteral("%1:%2:%3").arg(q.field(0).asInteger()).arg(q.field(1).asString()).arg(q.field(2).asInteger());
        return out;
    }
};

TEST_F(DeclarationCompany, InsertRecordFollowsTheFamily)
{
    for (int i = 1; i <= 5; ++i)
        child(i, QStringLiteral("子%1").arg(i), d(2000 + i, 6, 1));
    child(6, QStringLiteral("年少"), d(2015, 6, 1));
    child(7, QStringLiteral("数えない"), d(2003, 6, 1), 1);
    THFKSyainClass c;
    ASSERT_TRUE(c.InsertRecord(1));
    EXPECT_EQ(lines("tFKFuyouList1", "FuyouSimei"),
              (QStringList{"1:子1:1", "2:子2:2", "3:子3:3", "4:子4:4", "5:子5:5"}));
    EXPECT_EQ(lines("tFKNensyoList", "NensyoSimei"), QStringList{"1:年少:6"});
    EXPECT_EQ(value(QStringLiteral("SELECT SyochoNM FROM tHokenKoujo WHERE Syain = 1")).toString(),
              QStringLiteral("麹町税務署長長長"));
    // The child's row has no address, so the line takes the employee's Addr1 and Addr2 joined.
    EXPECT_EQ(value(QStringLiteral("SELECT FuyouAddress FROM tFKFuyouList1 WHERE Syain = 1 AND Row = 1")).toString(),
              QStringLiteral("東京都港区1"));

    // The family shrinks to three: rows 1-3 from them in RowID order.
    company().execSQL(QStringLiteral("DELETE FROM tFamily WHERE Syain = 1 AND RowID IN (2, 4)"));
    ASSERT_TRUE(c.InsertRecord(1));
    EXPECT_EQ(lines("tFKFuyouList1", "FuyouSimei"), (QStringList{"1:子1:1", "2:子3:3", "3:子5:5"}));

    // Typed by hand: nothing is refreshed, a missing line is still made and
    // the surplus still goes.
    setFields(QStringLiteral("tHokenKoujo.db"), QStringLiteral("Syain"), 1, {{"InputKbn", true}, {"KaisyaNM", "手入力"}});
    setFields(QStringLiteral("tFKFuyouList1.db"), QStringLiteral("Syain"), 1, {{"FuyouSimei", "手入力の子"}});
    child(8, QStringLiteral("子8"), d(2001, 6, 1));
    ASSERT_TRUE(c.InsertRecord(1));
    EXPECT_EQ(lines("tFKFuyouList1", "FuyouSimei"),
              (QStringList{"1:手入力の子:1", "2:子3:3", "3:子5:5", "4:子8:8"}));
    EXPECT_EQ(value(QStringLiteral("SELECT KaisyaNM FROM tHokenKoujo WHERE Syain = 1")).toString(),
              QStringLiteral("手入力"));
    EXPECT_TRUE(c.Warning.isEmpty());
}

// The declaration of 2026: a child who turns 16 on 1 January 2027 is 16 at
// the year's end and stands among the dependants, one born a day later
// among those under 16; the spouse's mark and name follow the dependants
// summary.
TEST_F(DeclarationCompany, TheSpouseMarkAndTheChildTurningSixteenOnFirstJanuary)
{
    ASSERT_EQ(KaisyaDef.SyoriNen, 2025);
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 0}, {"RowID", 1}, {"Name", "花子"},
                                           {"BirthDay", toQDate(d(1980, 5, 1))}, {"Gensen", 0}, {"DokyoKbn", 0},
                                           {"KyojuKbn", 1}, {"SyogaiKbn", 2}});
    child(2, QStringLiteral("元日"), d(2011, 1, 1));
    child(3, QStringLiteral("二日"), d(2011, 1, 2));
    const auto spouse = [&] {
        return value(QStringLiteral("SELECT HaigusyaKbn || ':' || COALESCE(HaigusyaSimei, '') FROM tFuyouKoujo "
                                    "WHERE Syain = 1"))
            .toString();
    };
    // True comes first so that the second pass has a stored mark and name to take away. The
    // spouse's family row stays, so tFuyouSet decides.
    for (const bool haigu : {true, false}) {
        SCOPED_TRACE(haigu);
        setFields(QStringLiteral("tFuyouSet.DB"), QStringLiteral("Syain"), 1, {{"HaiguKbn", haigu}, {"KojoHaiguKbn", haigu}});
        THFKSyainClass c;
        ASSERT_TRUE(c.InsertRecord(1));
        EXPECT_EQ(lines("tFKFuyouList1", "FuyouSimei"), QStringList{"1:元日:2"});
        EXPECT_EQ(lines("tFKNensyoList", "NensyoSimei"), QStringList{"1:二日:3"});
        EXPECT_EQ(spouse(), haigu ? QStringLiteral("1:花子") : QStringLiteral("0:"));
    }
}

TEST_F(DeclarationCompany, MoreThanTwentyDependantsAreToldAndNotStored)
{
    for (int i = 1; i <= 21; ++i)
        child(i, QStringLiteral("子%1").arg(i), d(1990, 6, 1));
    // An old line beyond the limit of 20 has to go as well; MAX(Row) below checks that.
    addRow(QStringLiteral("tFKFuyouList1.db"), {{"Syain", 1}, {"Row", 25}, {"FuyouSimei", "古い行"}});
    THFKSyainClass c;
    ASSERT_TRUE(c.InsertRecord(1));
    EXPECT_EQ(count(QStringLiteral("tFKFuyouList1.db"), QStringLiteral("Syain = 1")), 20);
    EXPECT_EQ(value(QStringLiteral("SELECT MAX(Row) FROM tFKFuyouList1 WHERE Syain = 1")).toInt(), 20);
    EXPECT_TRUE(c.Warning.contains(QStringLiteral("0001：山田 太郎")));
    EXPECT_TRUE(c.Warning.contains(QStringLiteral("子21")));
}

TEST_F(DeclarationCompany, AFailedRefreshChangesNoTable)
{
    child(1, QStringLiteral("子1"), d(2000, 6, 1));
    child(2, QStringLiteral("年少"), d(2015, 6, 1));
    THFKSyainClass c;
    ASSERT_TRUE(c.InsertRecord(1));
    // The new child needs an insert, which is what fails; the first run had to succeed for the
    // tables to hold something to lose.
    child(3, QStringLiteral("子3"), d(2001, 6, 1));
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"SyainNM", "改名"}});
    const char* const tables[] = {"tHokenKoujo.db", "tFuyouKoujo.db", "tFKFuyouList1.db", "tFKNensyoList.db"};
    QStringList before;
    for (const char* t : tables)
        before << rows(QString::fromLatin1(t));
    failInserts(QStringLiteral("tFKFuyouList1"));
    MsgScript script;
    EXPECT_FALSE(c.InsertRecord(1));
    EXPECT_EQ(script.count(), 1);
    QStringList after;
    for (const char* t : tables)
        after << rows(QString::fromLatin1(t));
    EXPECT_EQ(after, before);
}

TEST_F(DeclarationCompany, MarksOfTheDependantsHeader)
{
    KaisyaDef.SyoriNen = 2020;  // declaration year 2021
    // With both KafuKbn and HitorioyaKbn on, KafuMan is marked and TKafuWoman is not. The
    // employee's own disability of class 0 marks IpanSyogai1.
    setFields(QStringLiteral("tFuyouSet.DB"), QStringLiteral("Syain"), 1,
              {{"KafuKbn", true}, {"HitorioyaKbn", true}, {"IppanSyogai", 0}, {"SyogaiKbn", true}, {"Syogai", 0}});
    THFKSyainClass c;
    ASSERT_TRUE(c.InsertRecord(1));
    EXPECT_EQ(value(QStringLiteral("SELECT KafuMan FROM tFuyouKoujo WHERE Syain = 1")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT TKafuWoman FROM tFuyouKoujo WHERE Syain = 1")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT IpanSyogai1 FROM tFuyouKoujo WHERE Syain = 1")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT IpanSyogai3 FROM tFuyouKoujo WHERE Syain = 1")).toInt(), 0);
}

TEST_F(DeclarationCompany, TransferCheckAndTransfer)
{
    addEmployee({.key = 2});
    addEmployee({.key = 3});
    addEmployee({.key = 4});
    // 1: declared and differing; 2: equal; 3: nothing declared; 4: no year-end row.
    for (int k : {1, 2, 3, 4})
        addRow(QStringLiteral("tHokenKoujo.db"), {{"Syain", k}, {"IpanKubun1", 1}, {"IpanKingaku1", k == 3 ? 0 : 50'000}});
    addRow(QStringLiteral("tNenchoData.DB"), {{"Syain", 1}, {"ISeimeiHoken", 10'000}});
    addRow(QStringLiteral("tNenchoData.DB"), {{"Syain", 2}, {"ISeimeiHoken", 50'000}});
    // Employee 3 declares 0, so the 777 in the year-end row is not taken as a difference to
    // transfer.
    addRow(QStringLiteral("tNenchoData.DB"), {{"Syain", 3}, {"ISeimeiHoken", 777}});
    addRow(QStringLiteral("tNenHkn.db"), {{"SearchKey", 1}, {"ISeimeiHoken", 1}});
    THokenKoujoClass h;
    int started = 0, steps = 0;
    // False means something is to be transferred. The second callback runs for each of the 4
    // declarations, though TensoList ends with one.
    EXPECT_FALSE(h.TensoCheck([&](int n) { started = n; }, [&] { ++steps; }));
    EXPECT_EQ(h.TensoList, QStringList{"1"});
    EXPECT_EQ(started, 4);
    EXPECT_EQ(steps, 4);

    // An error after the first table leaves both as they were.
    const QStringList nencho = rows(QStringLiteral("tNenchoData.DB"));
    const QStringList nenHkn = rows(QStringLiteral("tNenHkn.db"));
    failUpdates(QStringLiteral("tNenHkn"));
    {
        MsgScript script;
        EXPECT_FALSE(h.NenchoUpdate(1));
    }
    EXPECT_EQ(rows(QStringLiteral("tNenchoData.DB")), nencho);
    EXPECT_EQ(rows(QStringLiteral("tNenHkn.db")), nenHkn);
    company().execSQL(QStringLiteral("DROP TRIGGER fail_tNenHkn_upd"));
    ASSERT_TRUE(h.NenchoUpdate(1));
    EXPECT_EQ(value(QStringLiteral("SELECT ISeimeiHoken FROM tNenchoData WHERE Syain = 1")).toDouble(), 50'000);
    // tNenHkn gets the deduction, 50,000 / 4 + 20,000 = 32,500, where tNenchoData gets the premium
    // itself.
    EXPECT_EQ(value(QStringLiteral("SELECT ISeimeiKoujyo FROM tNenHkn WHERE SearchKey = 1")).toDouble(), 32'500);
    EXPECT_TRUE(h.TensoCheck());

    // The other income is declared too.
    setFields(QStringLiteral("tHokenKoujo.db"), QStringLiteral("Syain"), 2, {{"SonotaMitumori", 300'000}});
    EXPECT_FALSE(h.TensoCheck());
    // The list is built anew: employee 1, now equal, has left it.
    EXPECT_EQ(h.TensoList, QStringList{"2"});
    ASSERT_TRUE(h.NenchoUpdate(2));
    EXPECT_EQ(value(QStringLiteral("SELECT SonotaSyotoku FROM tNenchoData WHERE Syain = 2")).toDouble(), 300'000);
    EXPECT_EQ(count(QStringLiteral("tNenHkn.db"), QStringLiteral("SearchKey = 2")), 0);  // none is made
}

TEST_F(DeclarationCompany, PremiumDeclarationSavedWhetherOrNotItHadARow)
{
    THokenKoujoClass h;
    // A missing row is no failure: Exists is false, the sums are zero, and UpdateRecord then makes
    // the row.
    ASSERT_TRUE(h.GetRecord(1));
    EXPECT_FALSE(h.Exists);
    EXPECT_EQ(h.Sums, THokenKoujoSums{});
    h.HokenRec.set(QStringLiteral("SyochoNM"), QStringLiteral("一二三四五六七八九"));
    h.HokenRec.set(QStringLiteral("KaigoKingaku1"), 50'000);
    ASSERT_TRUE(h.UpdateRecord(1));
    ASSERT_TRUE(h.GetRecord(1));
    EXPECT_TRUE(h.Exists);
    EXPECT_EQ(h.HokenRec.s(QStringLiteral("SyochoNM")), QStringLiteral("一二三四五六七八"));
    EXPECT_EQ(h.Sums.KaigoGokei, 32'500);
}

TEST_F(DeclarationCompany, DependantsDeclarationNumbersFollowTheirFamilyRows)
{
    // Both children have one name, so only the FamilyRowID can lead to the right number. tFamily
    // holds it sealed and GetRecord hands it out opened.
    const QString sealedA = masters::funcSeal(QStringLiteral("123456789018"));
    const QString sealedB = masters::funcSeal(QStringLiteral("314159265352"));
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 1}, {"RowID", 1}, {"Name", "同名"},
                                           {"BirthDay", QDate(2000, 6, 1)}, {"MNum", sealedA}, {"KyojuKbn", 1}});
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 1}, {"RowID", 2}, {"Name", "同名"},
                                           {"BirthDay", QDate(2001, 6, 1)}, {"MNum", sealedB}, {"KyojuKbn", 1}});
    THFKSyainClass c;
    ASSERT_TRUE(c.InsertRecord(1));
    TFuyouKoujoClass f;
    ASSERT_TRUE(f.GetRecord(1));
    EXPECT_EQ(f.FuyouRec.FuyouList[0].FuyouMNum, QStringLiteral("123456789018"));
    EXPECT_EQ(f.FuyouRec.FuyouList[1].FuyouMNum, QStringLiteral("314159265352"));

    // Lines 1, 2 and 4 are stored as 1, 2 and 3; an empty name is dropped.
    f.FuyouRec.FuyouList[3].FuyouSimei = QStringLiteral("手入力");
    f.FuyouRec.FuyouList[1].FuyouSimei = QStringLiteral("　");
    f.FuyouRec.FuyouList[1].FuyouJiyu = QStringLiteral("消える");
    ASSERT_TRUE(f.UpdateRecord(1));
    EXPECT_EQ(lines("tFKFuyouList1", "FuyouSimei"), (QStringList{"1:同名:1", "2:手入力:0"}));
    f.Clear();
    EXPECT_TRUE(f.FuyouRec.FuyouList[0].FuyouMNum.isEmpty());
}

TEST_F(DeclarationCompany, ListAndLookUp)
{
    addEmployee({.key = 2, .code = QStringLiteral("0002"), .bumon = 99});
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
              {{"MNum", masters::funcSeal(QStringLiteral("123456789018"))}});
    THFKSyainClass c;
    ASSERT_TRUE(c.GetRecord());
    ASSERT_EQ(c.SyainCount, 1);  // the employee without a department is left out
    EXPECT_TRUE(c.SyainList[0].MNum.isEmpty());  // no numbers in a list
    ASSERT_TRUE(c.GetRecord3(1));
    EXPECT_EQ(c.SyainRec.MNum, QStringLiteral("123456789018"));
    EXPECT_FALSE(c.GetRecord3(42));
    // SearchText is a SQL condition in which S is the employee table; SearchBind supplies the
    // value for its placeholder.
    c.SearchText = QStringLiteral("S.SyainNM = :Name");
    c.SearchBind = [](db::Query& q) { q.bind(QStringLiteral("Name"), QStringLiteral("誰でもない")); };
    // No match returns false and keeps the earlier list, so callers must go by the result, not by
    // SyainCount.
    EXPECT_FALSE(c.GetRecord());
    EXPECT_EQ(c.SyainCount, 1);  // the list kept
    EXPECT_TRUE(c.InsertRecord(42));  // an unknown employee: nothing to do
}

}  // namespace
