/*
 * Checks the dependants' rules and storage: the age class and counts of a tax year, saving and
 * listing, and the reading of typed dates and incomes. funcFuyouLaw turns a company record and a
 * day into a TFuyouLaw, which the class, count and save functions take as an argument, so a change
 * of year needs a new law. Several FuyouCompany tests load or build a TFuyouRecord, change it in
 * memory, pass it to procFuyouCount or procUpdateRecord and compare the tables. A refused or
 * failed save throws and has to leave the tables as they were.
 */
#include "yearend/FuyouData.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uMNLog.h"
#include "masters/MasterSteps.h"
#include "platform/db/Query.h"
#include "yearend/tests/YearEndFixture.h"

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

namespace {

TDateTime d(int y, int m, int day) { return encodeDate(y, m, day); }

TFuyouLaw law2025()
{
    // Reads KaisyaDef at the call, so a test that changes the year has to build its law itself.
    return funcFuyouLaw(KaisyaDef, d(2025, 6, 1));
}

TEST(FuyouLaw, ClassOnBothSidesOfEachBoundary)
{
    TKaisyaDef k{};
    k.SyoriNen = 2025;
    setRecordText(k.NendoNo, QStringLiteral("16"));
    const TFuyouLaw law = funcFuyouLaw(k, d(2025, 6, 1));
    struct Case {
        TDateTime birth;
        bool dokyo;
        int before;
        int expected;
    };
    // Ages are those at the end of 2025, reached on the eve of the birthday: 1 January 1956 gives
    // 70, the next day 69. From 70 the class is kRosin when living together and kRojin otherwise,
    // but a member who is kRojin already is not moved to kRosin.
    const Case cases[] = {
        {d(1956, 1, 1), false, kIppan, kRojin},     {d(1956, 1, 1), true, kIppan, kRosin},
        {d(1956, 1, 2), true, kIppan, kIppan},      {d(1956, 1, 1), true, kRojin, kRojin},  // stays 老人
        {d(2003, 1, 1), false, kIppan, kIppan},     {d(2003, 1, 2), false, kIppan, kTokutei},
        {d(2007, 1, 1), false, kIppan, kTokutei},   {d(2007, 1, 2), false, kTokutei, kIppan},
        {d(2010, 1, 1), false, kNensyo, kIppan},    {d(2010, 1, 2), false, kIppan, kNensyo},
        {0, false, kTokutei, kTokutei},  // no date: the class stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcFuyouAutoClass(law, c.birth, c.dokyo, c.before), c.expected)
            << toIsoDate(c.birth).toStdString() << " dokyo " << c.dokyo;

    // Before the rules of 2011 the specific range starts at 16 and there is
    // no under-16 class; from 2017 the year alone decides, whatever the
    // revision code says.
    k.SyoriNen = 2010;
    // At the end of 2010, 1 January 1995 gives 16 and falls in the specific range; a day later
    // gives 15, which is kIppan here.
    const TFuyouLaw old = funcFuyouLaw(k, d(2010, 6, 1));
    EXPECT_FALSE(old.Rules2011);
    EXPECT_EQ(funcFuyouAutoClass(old, d(1995, 1, 1), false, kIppan), kTokutei);
    EXPECT_EQ(funcFuyouAutoClass(old, d(1995, 1, 2), false, kTokutei), kIppan);
    EXPECT_EQ(funcFuyouAutoClass(old, d(2005, 1, 2), false, kIppan), kIppan);
    k.SyoriNen = 2025;
    setRecordText(k.NendoNo, QStringLiteral("R06"));
    EXPECT_TRUE(funcFuyouLaw(k, d(2025, 6, 1)).Rules2011);
}

TEST(FuyouLaw, SpouseAgeAtTheReferenceDay)
{
    TKaisyaDef k{};
    k.SyoriNen = 2025;
    k.KijyunKubun = 1;
    // Month and day without a year: ages are counted at 31 December 2025.
    setRecordText(k.KijyunDate, QStringLiteral("1231"));
    const TFuyouLaw law = funcFuyouLaw(k, d(2025, 6, 1));
    EXPECT_EQ(funcFuyouSpouseAge(law, d(2025, 12, 31)), 0);
    // -1 stands both for a birth after the reference day and for no birth date, so it must not be
    // used as an age.
    EXPECT_EQ(funcFuyouSpouseAge(law, d(2026, 1, 1)), -1);
    EXPECT_EQ(funcFuyouSpouseAge(law, d(1980, 12, 31)), 45);
    EXPECT_EQ(funcFuyouSpouseAge(law, 0), -1);
}

class FuyouCompany : public YearEndCompany {
protected:
    TFuyouRecord load(int key) { return procFamilyLoad(company(), law2025(), key); }
    TFuyouMember member(const QString& name, TDateTime birth, int fuyo)
    {
        // Starting from funcNewMember fills the fields not set here as for a new dependant,
        // counted and not disabled. The class is taken from the caller and not worked out from the
        // birth date, so the two have to be given to match.
        TFuyouMember m = funcNewMember();
        m.Name = name;
        m.BirthDay = birth;
        m.FuyoKbn = fuyo;
        return m;
    }
};

TEST_F(FuyouCompany, CountsFollowClassesAndMarks)
{
    const TFuyouLaw law = law2025();
    TFuyouRecord r;
    TFuyouMember special = member(QStringLiteral("特定障害"), d(2004, 5, 1), kTokutei);
    special.SyogaiKbn = 1;  // specially disabled, living together
    TFuyouMember young = member(QStringLiteral("年少"), d(2015, 5, 1), kNensyo);
    TFuyouMember youngDisabled = member(QStringLiteral("年少障害"), d(2016, 5, 1), kNensyo);
    youngDisabled.SyogaiKbn = 0;
    TFuyouMember notCounted = member(QStringLiteral("対象外"), d(1990, 1, 1), kIppan);
    notCounted.Taisyo = false;
    TFuyouMember teen = member(QStringLiteral("十七歳"), d(2008, 5, 1), kIppan);

    r.Members = {special};
    TFuyouCounts c = procFuyouCount(law, r);
    // One for the dependant, one for the special disability and one more for living together make
    // 3.
    EXPECT_EQ(c.SumNinzu, 3);
    EXPECT_EQ(c.Tokutei, 1);
    EXPECT_EQ(c.DoTokuSyogai, 1);

    r.Members = {young};
    c = procFuyouCount(law, r);
    // A child under 16 adds nothing to SumNinzu. The whole struct is compared, so the counts not
    // named must be 0.
    EXPECT_EQ(c, (TFuyouCounts{.Nensyo = 1}));

    r.Members = {youngDisabled, notCounted, teen};
    c = procFuyouCount(law, r);
    EXPECT_EQ(c.SumNinzu, 2);  // the disability of the under-16 and the teenager
    EXPECT_EQ(c.Nensyo, 1);
    EXPECT_EQ(c.IppanSyogai, 1);
    EXPECT_EQ(c.Ippan, 1);
    EXPECT_EQ(c.IppanU23, 1);

    // The employee's own disability with no class counts as special; the
    // spouse counts only with all three marks.
    r.Members.clear();
    r.Marks.SyogaiKbn = true;
    r.Marks.Syogai = -1;
    r.Marks.HaiguKbn = true;
    r.Spouse.Taisyo = true;
    r.Spouse.Syogai = true;
    r.Spouse.SyogaiClass = 1;
    r.Spouse.Dokyo = true;
    c = procFuyouCount(law, r);
    // The 1 is the employee's own disability. Without KojoHaiguKbn the spouse's disability is left
    // out along with the spouse.
    EXPECT_EQ(c, (TFuyouCounts{.SumNinzu = 1, .TokuSyogai = 1}));
    r.Marks.KojoHaiguKbn = true;
    c = procFuyouCount(law, r);
    EXPECT_EQ(c, (TFuyouCounts{.SumNinzu = 4, .TokuSyogai = 1, .DoTokuSyogai = 1}));
}

// A new dependant's class follows his birth date: without one he counts in
// no class, and the save asks for the date or a class, naming his row. A
// stored row without a date keeps the class it was stored with.
TEST_F(FuyouCompany, ADependantWithoutBirthDateOrClassCountsInNoneAndIsRefused)
{
    const TFuyouLaw law = law2025();
    TFuyouMember child = funcNewMember();
    child.Name = QStringLiteral("次郎");
    EXPECT_EQ(child.FuyoKbn, kNoClass);
    addEmployee({.key = 1});
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 1}, {"RowID", 1}, {"Name", "長男"},
                                           {"FuyoKbn", kTokutei}, {"SyogaiKbn", 2}});
    TFuyouRecord r = load(1);
    ASSERT_EQ(r.Members.size(), 1u);
    EXPECT_EQ(r.Members[0].FuyoKbn, kTokutei);
    r.Members.push_back(child);
    EXPECT_EQ(procFuyouCount(law, r), (TFuyouCounts{.SumNinzu = 1, .Tokutei = 1}));
    r.Members[1].SyogaiKbn = 0;  // his disability still counts
    EXPECT_EQ(procFuyouCount(law, r), (TFuyouCounts{.SumNinzu = 2, .Tokutei = 1, .IppanSyogai = 1}));
    // The index starts at 0, the message below counts from 1: index 1 is told as 2行目.
    EXPECT_EQ(funcFuyouNoClassRow(r), 1);

    const QStringList family = rows(QStringLiteral("tFamily.DB"));
    const QStringList set = rows(QStringLiteral("tFuyouSet.DB"));
    {
        MsgScript script;
        // ReportedError goes with a message already shown, so a caller that catches it need not
        // show another.
        EXPECT_THROW(procUpdateRecord(company(), law, r), masters::ReportedError);
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).kind, MsgKind::Error);
        EXPECT_EQ(script.shown().at(0).lines().at(0),
                  QStringLiteral("扶養親族の2行目（次郎）は生年月日が入力されていないため、扶養区分が判定できません。"));
    }
    EXPECT_EQ(rows(QStringLiteral("tFamily.DB")), family);
    EXPECT_EQ(rows(QStringLiteral("tFuyouSet.DB")), set);

    // A birth date tells the class; one chosen by hand is taken as it is.
    for (const auto& [birth, cls] : {std::pair{d(2015, 5, 1), kNensyo}, std::pair{d(2004, 5, 1), kTokutei},
                                     std::pair{d(1950, 5, 1), kRosin}, std::pair{d(1990, 5, 1), kIppan}})
        EXPECT_EQ(funcFuyouAutoClass(law, birth, true, kNoClass), cls);
    // With a class chosen by hand the save goes through, though the birth date is still missing.
    r.Members[1].FuyoKbn = kNensyo;
    EXPECT_EQ(procUpdateRecord(company(), law, r).Nensyo, 1);
}

// A member stored only as his fields read him: one without a name (who
// would be counted as a dependant by his birth date alone), or with a text
// set past the window's cells that its rule refuses, is told with his row
// and nothing is stored.
TEST_F(FuyouCompany, AMemberItsFieldsRefuseIsNotStored)
{
    addEmployee({.key = 1});
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 1}, {"RowID", 1}, {"Name", "長男"},
                                           {"FuyoKbn", kTokutei}, {"SyogaiKbn", 2}});
    const QStringList family = rows(QStringLiteral("tFamily.DB"));
    // The changes are made to a member who would otherwise be stored, with a birth date and the
    // class that fits it, so the refusal must come from the changed field. The lambdas capture
    // nothing and so convert to function pointers.
    const struct {
        const char* what;
        void (*change)(TFuyouMember&);
        QString message;
    } cases[] = {
        {"no name", [](TFuyouMember& m) { m.Name = QStringLiteral("   "); }, QStringLiteral("扶養親族の2行目：「氏名」を入力して下さい。")},
        {"a line break", [](TFuyouMember& m) { m.Name = QStringLiteral("次\n郎"); },
         QStringLiteral("扶養親族の2行目：「氏名」には改行やタブなどの制御文字を入力できません。")},
        {"a reading in romaji", [](TFuyouMember& m) { m.Kana = QStringLiteral("jiro"); },
         QStringLiteral("扶養親族の2行目：「氏名カナ」には半角カナ20文字以内を入力して下さい。")},
    };
    for (const auto& c : cases) {
        TFuyouRecord r = load(1);
        TFuyouMember child = funcNewMember();
        child.Name = QStringLiteral("次郎");
        child.BirthDay = d(2015, 5, 1);
        child.FuyoKbn = kNensyo;
        c.change(child);
        r.Members.push_back(child);
        MsgScript script;
        EXPECT_THROW(procUpdateRecord(company(), law2025(), r), masters::ReportedError) << c.what;
        EXPECT_EQ(script.shown().value(0).text, c.message) << c.what;
        EXPECT_EQ(rows(QStringLiteral("tFamily.DB")), family) << c.what;
    }
}

TEST_F(FuyouCompany, LaterLawLeavesOutWhoMayNotCount)
{
    TFuyouLaw law = law2025();
    ASSERT_TRUE(law.IncomeKnown);
    EXPECT_EQ(law.IncomeLimit, 580'000);
    TFuyouRecord r;
    TFuyouMember earning = member(QStringLiteral("所得あり"), d(1990, 1, 1), kIppan);
    // One yen over the limit is out; 580,000 itself, set below, still counts.
    earning.Syotoku = 580'001;
    TFuyouMember abroad = member(QStringLiteral("国外"), d(1980, 1, 1), kIppan);
    // Aged 45 at the year's end, this non-resident needs a reason in HikyojuJiyu to count.
    abroad.Hikyo = true;
    r.Members = {earning, abroad};
    EXPECT_EQ(procFuyouCount(law, r).SumNinzu, 0);
    r.Members[0].Syotoku = 580'000;
    r.Members[1].HikyojuJiyu = 3;  // paid 380,000 or more
    EXPECT_EQ(procFuyouCount(law, r).SumNinzu, 2);
    // Aged 29 at the year's end, the non-resident counts without a reason.
    r.Members[1].HikyojuJiyu = 0;
    // A birth on 1 January would give 2026 - 1996 = 30; one day later leaves him at 29.
    r.Members[1].BirthDay = d(1996, 1, 2);
    EXPECT_EQ(procFuyouCount(law, r).SumNinzu, 2);
    // Before 2023 the rule does not apply; the income limit is 480,000.
    r.Members[0].Syotoku = 480'000;
    KaisyaDef.SyoriNen = 2022;
    // The count goes by the law passed in, so changing KaisyaDef is not enough.
    law = funcFuyouLaw(KaisyaDef, d(2022, 6, 1));
    r.Members[1].BirthDay = d(1980, 1, 1);
    EXPECT_EQ(procFuyouCount(law, r).SumNinzu, 2);
}

TEST_F(FuyouCompany, SaveStoresWhatIsShownAndKeepsNumbers)
{
    addEmployee({.key = 1, .sex = 1});
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 1}, {"RowID", 1}, {"Name", "長男"},
                                           {"MNum", "sealed-a"}, {"SyogaiKbn", 2}, {"KyojuKbn", 1}});
    TFuyouRecord r = load(1);
    ASSERT_EQ(r.Members.size(), 1u);
    // The number is loaded as stored, still sealed, and the save has to write the same text back.
    EXPECT_EQ(r.Members[0].MNum, QStringLiteral("sealed-a"));
    r.Marks.HaiguKbn = true;
    r.Marks.KojoHaiguKbn = true;
    r.Spouse.Name = QStringLiteral("配偶者");
    r.Spouse.Taisyo = true;
    r.Spouse.Dokyo = true;
    r.Members[0].BirthDay = d(2004, 5, 1);
    r.Members[0].FuyoKbn = kTokutei;
    r.Members[0].SyogaiKbn = 1;
    r.Members.push_back(member(QStringLiteral("次男"), d(2015, 1, 1), kNensyo));
    const TFuyouCounts shown = procFuyouCount(law2025(), r);
    // The save returns the counts it stores, and they must match what procFuyouCount gave for the
    // same record, so the shown and stored figures agree.
    EXPECT_EQ(procUpdateRecord(company(), law2025(), r), shown);

    EXPECT_EQ(value(QStringLiteral("SELECT SumNinzu FROM tFuyouSet WHERE Syain = 1")).toInt(), shown.SumNinzu);
    EXPECT_EQ(value(QStringLiteral("SELECT Nensyo FROM tFuyouSet WHERE Syain = 1")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT DoTokuSyogai FROM tFuyouSet WHERE Syain = 1")).toInt(), 1);
    // Sex 1 for the employee turns on HusbandKbn and makes the spouse's Zokugara 夫.
    EXPECT_TRUE(value(QStringLiteral("SELECT HusbandKbn FROM tFuyouSet WHERE Syain = 1")).toBool());
    EXPECT_EQ(value(QStringLiteral("SELECT Zokugara FROM tFamily WHERE Syain = 1 AND GroupKbn = 0")).toString(),
              QStringLiteral("夫"));
    EXPECT_EQ(value(QStringLiteral("SELECT MNum FROM tFamily WHERE Syain = 1 AND GroupKbn = 1 AND RowID = 1"))
                  .toString(),
              QStringLiteral("sealed-a"));
    // The spouse's row is new, the first child's is kept and the second is added: 3. With no
    // number removed, the log stays empty.
    EXPECT_EQ(count(QStringLiteral("tFamily.DB"), QStringLiteral("Syain = 1")), 3);
    EXPECT_EQ(count(QStringLiteral("tMNLog.DB")), 0);
}

TEST_F(FuyouCompany, RemovedNumbersAreLoggedOnceEach)
{
    addEmployee({.key = 2, .code = QStringLiteral("0002"), .name = QStringLiteral("山田 太郎")});
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 2}, {"GroupKbn", 0}, {"RowID", 1}, {"Name", "山田 花子"},
                                           {"MNum", "sealed-s"}});
    // Three of one name: the save has to follow the row each was loaded from, since names cannot
    // tell them apart.
    for (int i = 1; i <= 3; ++i)
        addRow(QStringLiteral("tFamily.DB"), {{"Syain", 2}, {"GroupKbn", 1}, {"RowID", i}, {"Name", "同名"},
                                               {"MNum", QStringLiteral("sealed-%1").arg(i)}});
    TFuyouRecord r = load(2);
    ASSERT_EQ(r.Members.size(), 3u);
    // Blanks of either width make an empty name. For the spouse that means removal, whereas a
    // dependant without a name is refused.
    r.Spouse.Name = QStringLiteral("　 ");  // cleared: the row goes
    // The third member moves to index 1, but the log must give RowID 2, the row of the one
    // removed.
    r.Members.erase(r.Members.begin() + 1);  // one of two of the same name
    r.Members[0].Name = QStringLiteral("改名");  // renamed: the number stays with him
    procUpdateRecord(company(), law2025(), r);

    EXPECT_EQ(count(QStringLiteral("tFamily.DB"), QStringLiteral("Syain = 2 AND GroupKbn = 0")), 0);
    db::Query log(company(), QStringLiteral("SELECT ProcessName, ProcessSub, FRowID, FuyouName, SyainCode "
                                            "FROM \"tMNLog.DB\" ORDER BY FRowID"));
    QStringList got;
    for (log.open(); !log.eof(); log.next())
        got << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(log.field(0).asString(), log.field(1).asString(), log.field(2).asString(),
                        log.field(3).asString(), log.field(4).asString());
    // The spouse is logged with -1 in place of a row number. The renamed member has lost nothing
    // and is not logged.
    EXPECT_EQ(got, (QStringList{
                       QStringLiteral("家族構成／扶養人数設定|扶養[0002:山田 太郎-山田 花子] の個人番号が削除されました。|-1|"
                                      "山田 花子|0002"),
                       QStringLiteral("家族構成／扶養人数設定|扶養[0002:山田 太郎-同名] の個人番号が削除されました。|2|"
                                      "同名|0002"),
                   }));
    EXPECT_EQ(value(QStringLiteral("SELECT MNum FROM tFamily WHERE Syain = 2 AND RowID = 1 AND GroupKbn = 1"))
                  .toString(),
              QStringLiteral("sealed-1"));
    // Rows are numbered without gaps, so the third dependant is now RowID 2 and has his own number
    // there.
    EXPECT_EQ(value(QStringLiteral("SELECT MNum FROM tFamily WHERE Syain = 2 AND RowID = 2 AND GroupKbn = 1"))
                  .toString(),
              QStringLiteral("sealed-3"));
}

TEST_F(FuyouCompany, FailedSaveChangesNothing)
{
    addEmployee({.key = 3});
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 3}, {"GroupKbn", 0}, {"RowID", 1}, {"Name", "妻"},
                                           {"MNum", "sealed-s"}});
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 3}, {"GroupKbn", 1}, {"RowID", 1}, {"Name", "子"}});
    TFuyouRecord r = load(3);
    // Removes a row that holds a number, so the save has a log entry and a delete to undo; the new
    // child brings the insert that fails.
    r.Spouse.Name.clear();
    r.Members.push_back(member(QStringLiteral("新"), d(2012, 1, 1), kNensyo));
    const QStringList family = rows(QStringLiteral("tFamily.DB"));
    const QStringList set = rows(QStringLiteral("tFuyouSet.DB"));
    failInserts(QStringLiteral("tFamily"));  // after the log row, the delete and the summary
    EXPECT_THROW(procUpdateRecord(company(), law2025(), r), db::DbError);
    EXPECT_EQ(rows(QStringLiteral("tFamily.DB")), family);
    EXPECT_EQ(rows(QStringLiteral("tFuyouSet.DB")), set);
    // A log entry left behind would tell of a removal that did not take place.
    EXPECT_EQ(count(QStringLiteral("tMNLog.DB")), 0);
}

TEST_F(FuyouCompany, SingleParentFrom2020)
{
    addEmployee({.key = 4, .sex = 0});
    TFuyouRecord r = load(4);
    r.Marks.KafuKbn = true;
    r.Marks.HitorioyaKbn = true;
    procUpdateRecord(company(), law2025(), r);
    EXPECT_TRUE(value(QStringLiteral("SELECT HitorioyaKbn FROM tFuyouSet WHERE Syain = 4")).toBool());
    // No dependants here: the two marks together add 1, not 2.
    EXPECT_EQ(value(QStringLiteral("SELECT SumNinzu FROM tFuyouSet WHERE Syain = 4")).toInt(), 1);
    KaisyaDef.SyoriNen = 2019;
    // The mark is still on in the record, but the law of 2019 has it stored as off.
    procUpdateRecord(company(), funcFuyouLaw(KaisyaDef, d(2019, 6, 1)), r);
    EXPECT_FALSE(value(QStringLiteral("SELECT HitorioyaKbn FROM tFuyouSet WHERE Syain = 4")).toBool());
}

TEST_F(FuyouCompany, ListHasEmployeesWithSummaryAndDepartment)
{
    addEmployee({.key = 10, .code = QStringLiteral("B")});
    addEmployee({.key = 11, .code = QStringLiteral("A")});
    // Neither of these two is listed: 12 has no summary row, and the department of 13 is not in
    // the company.
    addEmployee({.key = 12, .summaryRow = false});
    addEmployee({.key = 13, .bumon = 99});
    const auto list = funcFuyouListRead(company(), 0);
    ASSERT_EQ(list.size(), 2u);
    // Order 0 goes by code, A before B; order 1, below, puts key 10 first.
    EXPECT_EQ(list[0].key, 11);
    EXPECT_EQ(list[1].key, 10);
    masters::procSyainSortWrite(company(), 1, QStringLiteral("Fuyou"));
    EXPECT_EQ(masters::funcSyainSortRead(company(), QStringLiteral("Fuyou")), 1);
    EXPECT_EQ(funcFuyouListRead(company(), 1)[0].key, 10);
}

TEST_F(FuyouCompany, DatesAreCheckedInTheCompanysForm)
{
    QString text = QStringLiteral("2025/02/30");
    {
        MsgScript script;
        EXPECT_FALSE(funcDateCheck(text, 0));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("入力した日付は有効ではありません。"));
        EXPECT_EQ(script.shown().at(0).kind, MsgKind::Error);
    }
    // A valid date is rewritten in place with two-digit month and day.
    text = QStringLiteral("2025/2/3");
    EXPECT_TRUE(funcDateCheck(text, 0));
    EXPECT_EQ(text, QStringLiteral("2025/02/03"));
    text = QStringLiteral("    /  /  ");
    EXPECT_TRUE(funcDateCheck(text, 0));

    // Era dates in every installed era: a child born after April 2019.
    KaisyaDef.GengoKubun = 0;
    QString y = QStringLiteral("2"), m = QStringLiteral("4"), day = QStringLiteral("1");
    // Year 2 of era 5 is 2020. The check pads the three texts in place, giving 02, 04 and 01.
    EXPECT_TRUE(funcGridDateCheck(y, m, day, 5));
    EXPECT_EQ(y + m + day, QStringLiteral("020401"));
    EXPECT_EQ(funcGridDate(y, m, day, 5), d(2020, 4, 1));
    QString partial = QStringLiteral("");
    EXPECT_TRUE(funcGridDateCheck(partial, m, day, 5));  // incomplete rows pass unchanged

    // A birth date is a day of its era, within the dates the masters hold.
    struct Case {
        // 0 reads the year within the era, 1 as a western year.
        int gengoKubun;
        const char *y, *m, *d;
        int era;
        TDateTime date;  // 0: refused
    } cases[] = {
        {0, "0", "1", "1", 5, 0},         {0, "99", "12", "31", 5, 0},   {0, "1", "4", "30", 5, 0},
        {0, "31", "5", "1", 4, 0},        {0, "31", "4", "30", 4, d(2019, 4, 30)},
        {0, "1", "5", "1", 5, d(2019, 5, 1)}, {0, "０６", "１", "２", 5, d(2024, 1, 2)},
        {1, "9999", "12", "31", 0, 0},    {1, "1899", "12", "31", 0, 0}, {1, "2016", "4", "1", 0, d(2016, 4, 1)},
    };
    // Era 4 ends on 30 April 2019 and era 5 begins the next day: 31/4/30 and 1/5/1 pass, while
    // 1/4/30 in era 5 and 31/5/1 in era 4 are refused.
    for (const Case& c : cases) {
        KaisyaDef.GengoKubun = c.gengoKubun;
        QString cy = QString::fromUtf8(c.y), cm = QString::fromUtf8(c.m), cd = QString::fromUtf8(c.d);
        MsgScript script;
        EXPECT_EQ(funcGridDateCheck(cy, cm, cd, c.era), c.date != 0) << c.y << "/" << c.m << "/" << c.d;
        EXPECT_EQ(script.count(), c.date != 0 ? 0 : 1) << c.y;
        // Takes the raw texts again, since the check may have padded cy, cm and cd; so it has to
        // read full-width digits and refuse bad dates on its own.
        EXPECT_EQ(funcGridDate(QString::fromUtf8(c.y), QString::fromUtf8(c.m), QString::fromUtf8(c.d), c.era), c.date)
            << c.y << "/" << c.m << "/" << c.d;
    }
}

// An estimated income is read whole: full-width digits are digits, and a
// text with anything else is no income, never the digits it holds.
TEST(FuyouIncome, ReadWholeOrRefused)
{
    const struct {
        const char* text;
        bool read;
        Yen income;
    } cases[] = {
        {"12345", true, 12345}, {"１２３４５", true, 12345}, {"480,000", true, 480000}, {"４８０，０００", true, 480000},
        {"", true, 0},          {"４８万", false, 7},       {"12.5", false, 7},       {"1e5", false, 7},
        {"-1", false, 7},       {"1234567890", false, 7},
    };
    for (const auto& c : cases) {
        // 7 shows whether the output was written: a refusal leaves it alone, while an empty text
        // is read as 0. Ten digits are refused as well.
        Yen income = 7;
        EXPECT_EQ(funcFuyouIncomeRead(QString::fromUtf8(c.text), income), c.read) << c.text;
        EXPECT_EQ(income, c.income) << c.text;
    }
}

}  // namespace
