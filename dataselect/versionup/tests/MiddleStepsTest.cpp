// Steps 1.15-26 to 1.22-37, each on a folder of the layout it upgrades
// from, and that part of the chain as a whole.
#include "dataselect/versionup/ChainTable.h"
#include "dataselect/versionup/LayoutRecord.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "dataselect/versionup/tests/VersionUpFixture.h"

namespace wd::versionup::test {
namespace {

using namespace db;

using MiddleSteps = VersionUpTest;

// ---------------------------------------------------------------- 1.15-26

TEST_F(MiddleSteps, FixedAmountsAreRefilledUnderTheNewCodingOfTheirRows)
{
    // Covers the three states an employee's fixed amounts can be in: old KomokuKbn coding, new
    // coding and no rows at all, plus rows left over from an employee who is gone.
    buildAt(11425);
    // Monthly pay: base pay (its further item), the three allowances of
    // attribute 0, and resident tax made an ordinary deduction.
    exec(QStringLiteral("UPDATE mKoumoku SET ItemAttr = 0 WHERE SearchKey = 42"));
    for (int key : {1, 2, 3})
        employee(key);
    // In the old coding payments have KomokuKbn 1 and deductions 2; in the new one they have 0 and
    // 1. Employee 2 has a row with 0, which the old coding does not use, and so keeps the rows of
    // 0 and 1 as they are and loses the one of 2. Employee 99 has no master row.
    const struct {
        int syain, rowId, sikyuKbn, komokuKbn, komoku;
        double tanka;
    } old[] = {
        {1, 7, 0, 1, 17, 10000}, {1, 3, 0, 2, 42, 12000},                         // old coding only
        {2, 5, 0, 0, 17, 5000},  {2, 6, 0, 1, 42, 700},   {2, 9, 0, 2, 99, 1},    // new coding
        {99, 1, 0, 1, 14, 100},                                                  // gone
    };
    for (const auto& r : old)
        insert(QStringLiteral("tSKoteiT"), {{"Syain", r.syain}, {"RowID", r.rowId}, {"SikyuKbn", r.sikyuKbn},
                                            {"KomokuKbn", r.komokuKbn}, {"Komoku", r.komoku}, {"Tanka", r.tanka}});
    run(&funcTo11526cnv);
    // Employee 1 gets one row for each current item, numbered from 1 within its KomokuKbn, and the
    // old amounts find their items again: 10000 for 17, 12000 for 42. Items without an old amount
    // get 0 as payments and null as deductions, which is why employee 3 ends in "42:-". Employee 2
    // keeps RowID 5 and 6 and gets no extra rows.
    EXPECT_EQ(rows(QStringLiteral("SELECT Syain, RowID, SikyuKbn, KomokuKbn, Komoku, CAST(Tanka AS INTEGER) FROM tSKoteiT "
                                  "ORDER BY Syain, SikyuKbn, KomokuKbn, RowID")),
              "1:1:0:0:14:0 | 1:2:0:0:17:10000 | 1:3:0:0:18:0 | 1:4:0:0:19:0 | 1:1:0:1:42:12000 | 2:5:0:0:17:5000 | 2:6:0:1:42:700 | 3:1:0:0:14:0 | 3:2:0:0:17:0 | 3:3:0:0:18:0 | 3:4:0:0:19:0 | 3:1:0:1:42:-");
    EXPECT_EQ(version(), 11526);
}

TEST_F(MiddleSteps, TheCompanyGetsItsBonusRatesAndTheItemsTheirInsuranceCode)
{
    buildAt(11425);
    // The rates differ from one another, so a bonus rate filled from the wrong column would show.
    // The monthly rates are carried over as they stand; KoukinSMax and IkujiRitu have no source
    // and get 1500000 and 0.
    exec(QStringLiteral("UPDATE mKaisya SET KaigoSRitu = 0.8, KaigoBRitu = 0.9, KoukinSRitu = 1.1, KoukinBRitu = 1.2, "
                        "JidouTeate = 0.36"));
    // Sets both answers for both sorts of item: 38 and 14 count, 17 and 47 do not. Item 38 is
    // singled out when it counts, while 47, which does not count, ends like 17.
    exec(QStringLiteral("UPDATE mKoumoku SET SyahoKubun = (CASE WHEN SearchKey IN (38, 14) THEN 1 ELSE 0 END) "
                        "WHERE SearchKey IN (14, 17, 38, 47)"));
    run(&funcTo11526cnv);
    EXPECT_EQ(rows(QStringLiteral("SELECT KoukinSMax, IkujiRitu, KaigoSSRitu, KaigoBSRitu, KoukinSSRitu, KoukinBSRitu, "
                                  "JidouTeateS FROM mKaisya")),
              "1500000:0:0.8:0.9:1.1:1.2:0.36");
    // Compares the order of the columns in the real table with the record, not merely their
    // presence. New columns placed elsewhere would leave the count at 119 and still fail here.
    QStringList names, want;
    for (const FieldDef& f : db().tableDef(QStringLiteral("mKaisya")).fields)
        names << f.name;
    const std::optional<TableDef> layout = layoutAt(QStringLiteral("mKaisya"), 11526);
    for (const FieldDef& f : layout->fields)
        want << f.name;
    EXPECT_EQ(names.size(), 119);
    EXPECT_EQ(names.join(QLatin1Char(' ')).toStdString(), want.join(QLatin1Char(' ')).toStdString());
    // Items 38 and 47 that counted become 1, another that counted 0, one
    // that did not 2.
    EXPECT_EQ(rows(QStringLiteral("SELECT SearchKey, SyahoKubun FROM mKoumoku WHERE SearchKey IN (14, 17, 38, 47) "
                                  "ORDER BY SearchKey")),
              "14:0 | 17:2 | 38:1 | 47:2");
}

// ---------------------------------------------------------------- 1.16-27 to 1.18-31

TEST_F(MiddleSteps, OperatorCodesStoredAsNumbersReadAsText)
{
    buildAt(11526);
    insert(QStringLiteral("mOpInf"), {{"OpCode", 12}});
    insert(QStringLiteral("mOpHist"), {{"OpCode", 12}});
    run(&funcTo11627cnv);
    EXPECT_EQ(db().tableDef(QStringLiteral("mOpInf")).field(QStringLiteral("OpCode"))->type, FieldType::String);
    // typeof is what proves the stored form. SQLite turns the literal '12' into a number when it
    // compares it with a column of integer affinity, so the WHERE alone would also match a row
    // that was not converted.
    EXPECT_EQ(rows(QStringLiteral("SELECT OpCode, typeof(OpCode) FROM mOpInf WHERE OpCode = '12' "
                                  "UNION ALL SELECT OpCode, typeof(OpCode) FROM mOpHist WHERE OpCode = '12'")),
              "12:text | 12:text");
}

TEST_F(MiddleSteps, LeaversGetTheirLastSalaryMonthAndBonusRound)
{
    buildAt(11526);
    exec(QStringLiteral("UPDATE mKaisya SET SyoriNen = 2005"));
    QStringList sets;
    // Salary months close on the 20th of each month of 2005. The number is padded to two digits
    // because both the column names and the dates need it: KyuyoSimebi03 = '2005-03-20'.
    for (int m = 1; m <= 12; ++m)
        sets << QStringLiteral("KyuyoSimebi%1 = '2005-%1-20'").arg(m, 2, 10, QLatin1Char('0'));
    exec(QStringLiteral("UPDATE mSimeSikyu SET %1, SyoyoSikyu01 = '2005-07-10', SyoyoSikyu02 = '2005-12-10', "
                        "SyoyoSikyu03 = NULL, SyoyoSikyu04 = NULL")
             .arg(sets.join(QStringLiteral(", "))));
    // A leaver's month is the first closing day not before the day he left: 20 March still belongs
    // to 3, 25 March to 4, and 25 December, after the last closing, gives 13. The bonus round
    // counts the payments already past: 0 before 10 July, 1 in August, 4 once the last dated round
    // is over. Leaving in an earlier year gives 1 and -1, in a later one 0 and 0.
    const struct {
        int status;
        const char* left;
        int lastKyuyo, lastSyoyo;
    } cases[] = {
        {1, "2005-03-25", 4, 0},  {2, "2005-03-20", 3, 0},  {5, "2005-08-31", 9, 1}, {1, "2005-12-25", 13, 4},
        {1, "2004-12-25", 1, -1}, {1, "2006-01-10", 0, 0}, {3, "2005-03-25", 7, 7},
    };
    int key = 100;
    // Both fields start at 7, a value the step gives to none of the leavers, so the last case
    // shows that an employee of status 3 is left alone and not merely set to 0.
    for (const auto& c : cases)
        employee(++key, {{"SyugyoKbn", c.status},
                         {"TaisyokuDay", QDateTime(QDate::fromString(QLatin1String(c.left), Qt::ISODate), QTime(0, 0))},
                         {"LastKyuyo", 7},
                         {"LastSyoyo", 7}});
    run(&funcTo11627cnv);
    key = 100;
    for (const auto& c : cases) {
        ++key;
        EXPECT_EQ(rows(QStringLiteral("SELECT LastKyuyo, LastSyoyo FROM mSyain WHERE SearchKey = %1").arg(key)),
                  QStringLiteral("%1:%2").arg(c.lastKyuyo).arg(c.lastSyoyo).toStdString())
            << c.status << " " << c.left;
    }
}

TEST_F(MiddleSteps, ItemsKeptOutOfTheListsMoveBehindTheOthers)
{
    buildAt(11627);
    // Salary payments at 20 and 29 become attribute 5; the attendance item
    // at 83 is one already.
    exec(QStringLiteral("UPDATE mKoumoku SET ItemAttr = 5 WHERE SearchKey IN (90, 99)"));
    // This item already has attribute 5 but sits at 83, a place it must keep. It shows that
    // attribute 5 alone does not move an item behind the others.
    exec(QStringLiteral("UPDATE mKoumoku SET ItemAttr = 5, SortKey = 83 WHERE SearchKey = 83"));
    run(&funcTo11628cnv);
    // Items 90 and 99 go to 1001 and 1002 in their old order, and the rest close up: 91 takes the
    // place 20 that 90 had, and 98 and 89 follow one another at 27 and 28. Items 26 and 74 stand
    // at 121 and 122, outside the close run.
    EXPECT_EQ(rows(QStringLiteral("SELECT SearchKey, SortKey FROM mKoumoku WHERE SearchKey IN (90, 99, 91, 98, 28, 31, "
                                  "26, 74, 83, 89) ORDER BY SearchKey")),
              "26:121 | 28:35 | 31:37 | 74:122 | 83:83 | 89:28 | 90:1001 | 91:20 | 98:27 | 99:1002");
}

TEST_F(MiddleSteps, TheAgedMarkOfTheDependantsIsCleared)
{
    buildAt(11628);
    insert(QStringLiteral("tFuyouSet"), {{"Syain", 1}, {"RonenKbn", true}, {"SumNinzu", 3}});
    insert(QStringLiteral("tFuyouSet"), {{"Syain", 2}, {"RonenKbn", false}, {"SumNinzu", 2}});
    run(&funcTo11831cnv);
    // The mark had been counted as one person, so the total falls from 3 to 2 along with it. The
    // row without the mark keeps its 2: the step must lower the total only where it clears
    // something. Adding 0 makes the Boolean print as a number.
    EXPECT_EQ(rows(QStringLiteral("SELECT Syain, RonenKbn + 0, SumNinzu FROM tFuyouSet ORDER BY Syain")),
              "1:0:2 | 2:0:2");
}

// ---------------------------------------------------------------- 1.19-32

TEST_F(MiddleSteps, PayRaiseDifferenceCarriesTheCompanyRatesIntoEveryRevision)
{
    // Several parts of one step are prepared on the same folder: revisions, company rates, the
    // price table and fixed amounts. Each part has its own check after the run.
    buildAt(11831);
    fixtures::addEmployees(folder(), 2);
    fixtures::addSyahoYears(folder(), 3);
    // One revision with a missing monthly amount and a raise difference, next to one left as the
    // fixture made it. The null has to come out as 0, and 1200 and month 4 have to reach the new
    // difference columns.
    exec(QStringLiteral("UPDATE tSyaho SET KenkoGetugaku = NULL, SyoukyuSa = 1200, SyoukyuMM = 4 WHERE SearchKey = 1"));
    exec(QStringLiteral("UPDATE mKaisya SET KenpoSKRitu = 4.1, KenpoBKRitu = 4.2, KaigoSRitu = 0.81, KaigoBRitu = 0.82, "
                        "KounenSKRitu = 9.1, KounenBKRitu = 9.2, KoukinSRitu = 1.1, KoukinBRitu = 1.2"));
    // A second company row, which must be gone after the step.
    insert(QStringLiteral("mKaisya"), {{"Searchkey", 2}, {"KaisyaMei", "二行目"}});
    // ColUse tells how many price columns are in use. With 3, the first three prices stay and
    // those behind, here 9 in columns 4 and 10, become 0; with 0, even Tanka1 is cleared. With 10
    // nothing lies behind, so the nulls stay null and the 7 stays. All rows end with ColUse 10.
    insert(QStringLiteral("tKoteiT"), {{"SearchKey", 1}, {"ColUse", 3}, {"Tanka1", 100}, {"Tanka2", 200}, {"Tanka3", 300},
                                       {"Tanka4", 9}, {"Tanka10", 9}});
    insert(QStringLiteral("tKoteiT"), {{"SearchKey", 2}, {"ColUse", 0}, {"Tanka1", 5}});
    insert(QStringLiteral("tKoteiT"), {{"SearchKey", 3}, {"ColUse", 10}, {"Tanka10", 7}});
    // A negative amount counts as entered, while zero and null do not: InputKbn becomes 1, 0 and
    // 0.
    for (const auto& [row, tanka] : {std::pair{1, QVariant(-500)}, {2, QVariant(0)}, {3, QVariant()}})
        insert(QStringLiteral("tSKoteiT"), {{"Syain", 1}, {"RowID", row}, {"SikyuKbn", 0}, {"KomokuKbn", 0},
                                            {"Komoku", 14}, {"Tanka", tanka}});
    run(&funcTo11932cnv);

    // Every revision, years back too, with the company's rates.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM tSyaho")), 6);
    EXPECT_EQ(number(QStringLiteral(
                  "SELECT COUNT(*) FROM tSyaho WHERE KenkoRituSBT = 4.1 AND KenkoRituSA = 4.1 AND KenkoRituBBT = 4.2 "
                  "AND KenkoRituBA = 4.2 AND KaigoRituSAT = 0.81 AND KaigoRituBB = 0.82 AND KonenRituSB = 9.1 "
                  "AND KonenRituBAT = 9.2 AND KokinRituSBT = 1.1 AND KokinRituBA = 1.2")),
              6);
    // Housyu comes out equal to KenkoGetugaku in both rows, also where the null was turned into 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT KenkoGetugaku, Housyu, SyoukyuSaT, SyoukyuSaTW, SyoukyuSaW, SyoukyuTMM, "
                                  "SyoukyuMMW FROM tSyaho WHERE SearchKey IN (1, 2) ORDER BY SearchKey")),
              "0:0:1200:1200:1200:4:4 | 300000:300000:0:0:0:0:0");
    // The company: its first row only, the rounding codes and values.
    EXPECT_EQ(rows(QStringLiteral("SELECT Searchkey, KenpoHasuu, KonenHasuu, KikinHasuu, KoyouHasuu, KenpoHasuuR, "
                                  "KonenHasuuR, KikinHasuuR, KoyouHasuuR FROM mKaisya")),
              "1:1:1:1:2:50.1:50.1:50.1:50.1");
    EXPECT_EQ(rows(QStringLiteral("SELECT SearchKey, ColUse, Tanka1, Tanka2, Tanka3, Tanka4, Tanka9, Tanka10 FROM tKoteiT "
                                  "ORDER BY SearchKey")),
              "1:10:100:200:300:0:0:0 | 2:10:0:0:0:0:0:0 | 3:10:-:-:-:-:-:7");
    EXPECT_EQ(rows(QStringLiteral("SELECT RowID, InputKbn + 0, KoteiTRec, KoteiTCol FROM tSKoteiT ORDER BY RowID")),
              "1:1:0:0 | 2:0:0:0 | 3:0:0:0");
    // Comparing two counts demands month 4 of all employees without fixing how many the fixture
    // makes. A null would fail it too, as it is not equal to 4.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM mSyain WHERE SyoukyuMM = 4")),
              number(QStringLiteral("SELECT COUNT(*) FROM mSyain")));
    EXPECT_EQ(number(QStringLiteral("SELECT SyoukyuMM FROM mSimeSikyu")), 4);
    EXPECT_EQ(version(), 11932);
}

TEST_F(MiddleSteps, TheSixDifferenceItemsComeInWithTheirLinksAfterTheKeysAreCompacted)
{
    buildAt(11831);
    // Salary attendance at 1, 3, 81, 82 and 90.
    exec(QStringLiteral("DELETE FROM mKoumoku WHERE ShikyuKubun = 0 AND ItemGroup = 0 AND SortKey NOT IN (1, 2, 3, 81, 82)"));
    // Leaves a gap between 1 and 3 and an item behind 82. After the step 1, 3 and 90 have become
    // 1, 2 and 3, so item 3 now comes before item 2, while 81 and 82 keep their numbers.
    exec(QStringLiteral("UPDATE mKoumoku SET SortKey = 90 WHERE SearchKey = 2"));
    // Read before the step, since the new keys are counted on from here. The expected rows hold
    // differences to it and so do not depend on how many items a new company has.
    const int komoku = number(QStringLiteral("SELECT KOMOKU FROM mReCount"));
    run(&funcTo11932cnv);
    EXPECT_EQ(rows(QStringLiteral("SELECT SearchKey, SortKey FROM mKoumoku WHERE ShikyuKubun = 0 AND ItemGroup = 0 "
                                  "ORDER BY SearchKey")),
              "1:1 | 2:3 | 3:2 | 13:82 | 70:81");
    // Keys from the counter, signs of the group, behind the group's items.
    EXPECT_EQ(rows(QStringLiteral("SELECT SearchKey - %1, substr(ItemSign, 1, 6), CAST(substr(ItemSign, 7) AS INTEGER) "
                                  "- %1, length(ItemSign), ItemMei, ShikyuKubun, ItemGroup, SortKey, KazeiKubun, "
                                  "HousyuGetugaku, UseKubun6, ItemAttr FROM mKoumoku WHERE SearchKey > %1 "
                                  "ORDER BY SearchKey")
                       .arg(komoku)),
              "1:SHIKYU:1:10:課昇給差給与:0:1:33:1:1:1:1 | 2:SHIKYU:2:10:非昇給差給与:0:1:34:0:1:1:1 | "
              "3:SHIKYU:3:10:課昇給差賞与:1:1:5:1:1:0:1 | 4:SHIKYU:4:10:非昇給差賞与:1:1:6:0:0:0:1 | "
              "5:KOUJYO:5:10:昇給差額給控:0:2:10:0:0:0:1 | 6:KOUJYO:6:10:昇給差額賞控:1:2:9:0:0:0:1");
    EXPECT_EQ(number(QStringLiteral("SELECT KOMOKU FROM mReCount")), komoku + 6);
    // The links must hold the keys just given out, in the same order: four payments, then two
    // deductions. The unused deduction links are 0, not null.
    EXPECT_EQ(rows(QStringLiteral("SELECT Sikyu11 - %1, Sikyu12 - %1, Sikyu13 - %1, Sikyu14 - %1, Koujo1 - %1, "
                                  "Koujo2 - %1, Koujo3, Koujo20 FROM tKmkLink")
                       .arg(komoku)),
              "1:2:3:4:5:6:0:0");
}

TEST_F(MiddleSteps, AFullGroupKeepsTheItemTablesAsTheyWereAndIsTold)
{
    // The two sides of the limit. With 118 salary payments the two new ones still fit in at 119
    // and 120, below the fixed places from 121; with 119 there is no room for both.
    for (const int salaryPayments : {118, 119}) {
        SCOPED_TRACE(salaryPayments);
        buildAt(11831);
        // The new company has 32 salary payments below 121; those added
        // behind them come below it once the keys are compacted.
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO mKoumoku (SearchKey, SortKey, ShikyuKubun, ItemGroup, ItemSign, ItemMei, ItemAttr) "
                            "SELECT 5000 + i, 200 + i, 0, 1, 'X' || i, '追加' || i, 0 FROM n")
                 .arg(salaryPayments - 32));
        // Checks the setup before the step runs: 32 payments of the new company and 86 or 87 added
        // ones. The places 121 to 124 are left out, as they do not count towards the limit.
        ASSERT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM mKoumoku WHERE ShikyuKubun = 0 AND ItemGroup = 1 "
                                        "AND (SortKey < 121 OR SortKey > 124)")),
                  salaryPayments);
        const QStringList itemTables{"mKoumoku", "mKeisanT", "tKmkLink", "mReCount"};
        const auto before = contents();
        MsgScript script;
        // A full group is no failure. The step returns true and writes its version in both cases,
        // and the difference lies in the dialog and in the item tables.
        ASSERT_TRUE(funcTo11932cnv(folder(), kCaption));
        EXPECT_EQ(version(), 11932);
        if (salaryPayments == 118) {
            EXPECT_EQ(script.count(), 0);
            EXPECT_EQ(rows(QStringLiteral("SELECT SortKey FROM mKoumoku WHERE ItemMei LIKE '%昇給差給与' ORDER BY SortKey")),
                      "119 | 120");
            continue;
        }
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).kind, 0);
        EXPECT_EQ(script.shown().at(0).lines().join(QStringLiteral(" | ")).toStdString(),
                  "明細支給項目（給与）が119項目あり、上限の118項目を超えているため、 | 昇給差額の項目（6項目）を追加できませんでした。");
        // Only these four tables are compared, because the rest of the step still takes effect.
        // All six items stay out, even those of groups that have room, so the tables and their key
        // counter keep their old contents.
        const auto after = contents();
        for (const QString& t : itemTables)
            EXPECT_EQ(after.value(t), before.value(t)) << qPrintable(t);
        // The link columns are held back together with the items, so the layout of this table
        // shows whether the items came in.
        EXPECT_FALSE(db().tableDef(QStringLiteral("tKmkLink")).field(QStringLiteral("Koujo1")));
        closeFolder(folder());
    }
}

TEST_F(MiddleSteps, ADifferenceItemWhoseNameIsTakenIsNamedInTheDialog)
{
    buildAt(11831);
    // Two clashes of different kinds: a unit price item in mKeisanT has the name of the new
    // payment, and an attendance item in mKoumoku has that of the new deduction.
    insert(QStringLiteral("mKeisanT"), {{"SearchKey", 900}, {"ItemSign", "KEITAN0900"}, {"ItemMei", "課昇給差給与"}});
    exec(QStringLiteral("UPDATE mKoumoku SET ItemMei = '昇給差額給控' WHERE SearchKey = 3"));
    // The answers are used in the order of the dialogs, the existing item's name first and the new
    // one's second. The first answer renames the old item and leaves the new name alone; the
    // second does the reverse. So either side may give way, as long as the two names differ.
    MsgScript script;
    script.typeNames(QStringLiteral("旧課昇給差"), QStringLiteral("課昇給差給与"))
        .typeNames(QStringLiteral("昇給差額給控"), QStringLiteral("昇給差給控"));
    ASSERT_TRUE(funcTo11932cnv(folder(), kCaption));
    ASSERT_EQ(script.count(), 2);
    EXPECT_EQ(script.shown().at(0).lines().first(),
              QStringLiteral("明細支給項目（給与）として［課昇給差給与］が追加されますが、既に同一名の計算単価項目が存在します。"
                             "どちらかの項目名を変更する必要があります。"));
    // An attendance item that has the name is told as a payment item.
    EXPECT_EQ(script.shown().at(1).lines().first(),
              QStringLiteral("明細控除項目（給与）として［昇給差額給控］が追加されますが、既に同一名の明細支給項目が存在します。"
                             "どちらかの項目名を変更する必要があります。"));
    EXPECT_EQ(text(QStringLiteral("SELECT ItemMei FROM mKeisanT WHERE SearchKey = 900")), QStringLiteral("旧課昇給差"));
    // The six new items have the last six keys of the counter. Limiting the search to them proves
    // that the names belong to the new items and not to the old ones.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM mKoumoku WHERE ItemMei IN ('課昇給差給与', '昇給差給控') "
                                    "AND SearchKey > (SELECT KOMOKU - 6 FROM mReCount)")),
              2);
}

TEST_F(MiddleSteps, EmployeesOfStatus3GetThePayslipOfTheOpenMonth)
{
    // Payslips are added only while a salary month is open: a month that is finalised, a bonus
    // round in process, or no month at all each leave the payslips alone.
    const struct {
        const char* state;
        int added;
    } cases[] = {{"KyuyoSyoriMM = 5", 3},
                 {"KyuyoSyoriMM = 5, KyuyoKakutei5 = 1", 0},
                 {"KyuyoSyoriMM = 5, SyoyoSyoriKai = 1", 0},
                 {"KyuyoSyoriMM = 0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        buildAt(11831);
        // Employees 1 to 4 have status 3 and the fifth does not. As the fourth has his payslip
        // already, three remain to be added. Bumon equals the key, so a department copied from the
        // wrong employee would show.
        for (int key = 1; key <= 5; ++key)
            employee(key, {{"SyugyoKbn", key <= 4 ? 3 : 0}, {"Bumon", key}});
        // The fourth already has his payslip of month 5.
        insert(QStringLiteral("tMeisai"), {{"SearchKey", 40}, {"SyainKey", 4}, {"ShikyuKubun", 0}, {"ShikyuKai", 5}});
        insert(QStringLiteral("tMeisaiInput"), {{"MeisaiKey", 40}, {"SyainKey", 4}, {"InputKubun", true}});
        // The counter must match the highest payslip key, because the new payslips are numbered
        // from it: 41, 42 and 43.
        exec(QStringLiteral("UPDATE mReCount SET MEISAI = 40"));
        const QString state = QLatin1String(c.state);
        // The first part of the state sets a column of mSimeSikyu. What follows the comma is
        // matched by name below, since the finalised mark lives in tKakutei, another table.
        exec(QStringLiteral("UPDATE mSimeSikyu SET %1").arg(state.section(QStringLiteral(", "), 0, 0)));
        if (state.contains(QLatin1String("Kakutei")))
            exec(QStringLiteral("UPDATE tKakutei SET KyuyoKakutei5 = 1"));
        if (state.contains(QLatin1String("Syoyo")))
            exec(QStringLiteral("UPDATE mSimeSikyu SET SyoyoSyoriKai = 1"));
        run(&funcTo11932cnv);
        EXPECT_EQ(number(QStringLiteral("SELECT MEISAI FROM mReCount")), 40 + c.added);
        if (c.added == 0) {
            EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM tMeisai")), 1);
        } else {
            // The join requires a row of input marks with the same payslip and employee for each
            // added payslip. Its InputKubun is 1, while the single marks start at 0.
            EXPECT_EQ(rows(QStringLiteral("SELECT p.SearchKey, p.BumonKey, p.SyainKey, p.ShikyuKubun, p.ShikyuKai, "
                                          "i.InputKubun, i.SikyuInput1, i.KoujoInput28 FROM tMeisai p "
                                          "JOIN tMeisaiInput i ON i.MeisaiKey = p.SearchKey AND i.SyainKey = p.SyainKey "
                                          "WHERE p.SearchKey > 40 ORDER BY p.SearchKey")),
                      "41:1:1:0:5:1:0:0 | 42:2:2:0:5:1:0:0 | 43:3:3:0:5:1:0:0");
        }
        closeFolder(folder());
    }
}

// ---------------------------------------------------------------- 1.20-33 to 1.20-35

TEST_F(MiddleSteps, EveryPayslipGetsItsInputMarksOnce)
{
    for (const char* table : {"tMeisai", "tDMeisai"}) {
        SCOPED_TRACE(table);
        buildAt(11932);
        fixtures::addEmployees(folder(), 2);
        fixtures::addPayslips(folder());
        // Takes the marks away from three of the 24 payslips, of both employees and including the
        // last one, so that the step has something to add between rows that exist.
        exec(QStringLiteral("DELETE FROM tMeisaiInput WHERE MeisaiKey IN (2, 13, 24)"));
        exec(QStringLiteral("UPDATE tMeisaiInput SET InputKubun = 1"));
        // A folder whose database holds only the exchange set's payslips.
        if (QLatin1String(table) == QLatin1String("tDMeisai"))
            exec(QStringLiteral("ALTER TABLE tMeisai RENAME TO tDMeisai"));
        run(&funcTo12033cnv);
        const auto once = contents();
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM tMeisaiInput")), 24);
        EXPECT_EQ(rows(QStringLiteral("SELECT MeisaiKey, SyainKey, InputKubun, SyoyoCalcuInp FROM tMeisaiInput "
                                      "WHERE MeisaiKey IN (2, 13, 24) ORDER BY MeisaiKey")),
                  "2:1:1:0 | 13:2:1:0 | 24:2:1:0");
        // Sets the version back so that the step can run a second time on its own result. It must
        // then find no payslip without marks and add nothing.
        exec(QStringLiteral("UPDATE mKaisya SET Version = 11932"));
        run(&funcTo12033cnv);
        // The version is part of the contents compared, so it is put to 12033 before the two
        // states are held against each other.
        exec(QStringLiteral("UPDATE mKaisya SET Version = 12033"));
        EXPECT_EQ(contents(), once);
        closeFolder(folder());
    }
}

TEST_F(MiddleSteps, ItemsGetTheirBackPayMarksAndGapFreeKeys)
{
    buildAt(12033);
    // Group 1: attribute 0 at keys 27 and 18, key 900; group 2 attribute 5;
    // group 0; and the bonus deductions keyed from 0.
    exec(QStringLiteral("UPDATE mKoumoku SET ItemAttr = 0 WHERE SearchKey IN (27, 18)"));
    // An added payment outside the keys of a new company. It gets both marks, whereas 18 gets
    // UseKubun14 alone and 27 neither, although all three are payments of attribute 0: the step
    // treats some keys of its own differently.
    insert(QStringLiteral("mKoumoku"), {{"SearchKey", 900}, {"SortKey", 500}, {"ShikyuKubun", 0}, {"ItemGroup", 1},
                                        {"ItemSign", "SHIKYU0900"}, {"ItemMei", "手当百"}, {"ItemAttr", 0}});
    insert(QStringLiteral("mKoumoku"), {{"SearchKey", 901}, {"SortKey", 1001}, {"ShikyuKubun", 0}, {"ItemGroup", 2},
                                        {"ItemSign", "KOUJYO0901"}, {"ItemMei", "控除百一"}, {"ItemAttr", 5}});
    // An item of a group the marks do not concern. Its new columns stay null, while items 1 and
    // 901 get 0.
    insert(QStringLiteral("mKoumoku"), {{"SearchKey", 902}, {"SortKey", 1}, {"ShikyuKubun", 0}, {"ItemGroup", 4},
                                        {"ItemSign", "X0902"}, {"ItemMei", "群四"}, {"ItemAttr", 0}});
    exec(QStringLiteral("DELETE FROM mKoumoku WHERE ShikyuKubun = 1 AND ItemGroup = 2 AND SearchKey NOT IN (44, 45, 46)"));
    // Puts the three bonus deductions at 0, 1 and 2. After the step they run from 1 to 3; item
    // 901, kept out of the lists at 1001, is not drawn into the run.
    exec(QStringLiteral("UPDATE mKoumoku SET SortKey = SearchKey - 44 WHERE SearchKey IN (44, 45, 46)"));
    run(&funcTo12034cnv);
    EXPECT_EQ(rows(QStringLiteral("SELECT SearchKey, SokyuObj, UseKubun14 FROM mKoumoku WHERE SearchKey IN "
                                  "(27, 18, 900, 901, 1, 902) ORDER BY SearchKey")),
              "1:0:0 | 18:0:1 | 27:0:0 | 900:1:1 | 901:0:0 | 902:-:-");
    EXPECT_EQ(rows(QStringLiteral("SELECT SearchKey, SortKey FROM mKoumoku WHERE SearchKey IN (44, 45, 46, 901) "
                                  "ORDER BY SearchKey")),
              "44:1 | 45:2 | 46:3 | 901:1001");
    EXPECT_EQ(version(), 12034);
    run(&funcTo12035cnv);
    // A null is not equal to 0 in SQL, so equal counts mean that the next step filled the column
    // in all rows, including the ones added here.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM mKoumoku WHERE SyoukyuLag = 0")),
              number(QStringLiteral("SELECT COUNT(*) FROM mKoumoku")));
}

TEST_F(MiddleSteps, TheBonusRoundInProcessGetsItsMissingPayslips)
{
    // Runs the same folder with round 2 open and finalised. A finalised round must gain no
    // payslips, and then the counter stays at 8.
    for (const bool finalised : {false, true}) {
        SCOPED_TRACE(finalised);
        buildAt(12033);
        for (int key = 1; key <= 4; ++key)
            employee(key, {{"NonSyoyoFlg", key == 3}, {"Bumon", 10 + key}});
        // Employee 2 has his payslip of round 2. The one of employee 1 is of round 1 and must not
        // count for round 2, so he still gets one, as does employee 4. Employee 3 is marked as
        // having no bonus.
        insert(QStringLiteral("tMeisai"), {{"SearchKey", 7}, {"SyainKey", 2}, {"ShikyuKubun", 1}, {"ShikyuKai", 2}});
        insert(QStringLiteral("tMeisai"), {{"SearchKey", 8}, {"SyainKey", 1}, {"ShikyuKubun", 1}, {"ShikyuKai", 1}});
        exec(QStringLiteral("UPDATE mReCount SET MEISAI = 8"));
        exec(QStringLiteral("UPDATE mSimeSikyu SET SyoyoSyoriKai = 2"));
        exec(QStringLiteral("UPDATE tKakutei SET SyoyoKakutei2 = %1").arg(finalised ? 1 : 0));
        run(&funcTo12034cnv);
        // Keys 9 and 10 follow the counter, the department is 10 plus the employee key, and
        // InputKubun is 0 here, unlike the salary payslips added by the step to 11932, which have
        // 1.
        EXPECT_EQ(rows(QStringLiteral("SELECT p.SearchKey, p.BumonKey, p.SyainKey, p.ShikyuKai, i.InputKubun "
                                      "FROM tMeisai p JOIN tMeisaiInput i ON i.MeisaiKey = p.SearchKey "
                                      "WHERE p.SearchKey > 8 ORDER BY p.SearchKey")),
                  std::string(finalised ? "" : "9:11:1:2:0 | 10:14:4:2:0"));
        EXPECT_EQ(number(QStringLiteral("SELECT MEISAI FROM mReCount")), finalised ? 8 : 10);
        closeFolder(folder());
    }
}

TEST_F(MiddleSteps, FreeEntryValuesGetTheirSecondValueAndPriceCell)
{
    buildAt(12034);
    insert(QStringLiteral("tBMFree"), {{"SearchKey", 1}, {"SyainKey", 1}, {"FreeItem", 1500}});
    run(&funcTo12035cnv);
    EXPECT_EQ(rows(QStringLiteral("SELECT FreeItem, FreeItem2, KoteiTRec, KoteiTCol FROM tBMFree")),
              "1500:0:0:0");
}

// ---------------------------------------------------------------- 1.21-36 and 1.22-37

TEST_F(MiddleSteps, DependantsAreCountedFromTheirCodes)
{
    // In "all kinds" the total of 5 is one for the spouse, one for each of the two dependants, and
    // two for DoTokuSyogai, which also gives 2 by itself in the second case. A SyogaiKbn of 1 with
    // DokyoKbn 0 leads there, 0 gives IppanSyogai, and 2 adds nothing. A dependant of FuyoKbn 5
    // counts in the total without a class of his own.
    const struct {
        const char* name;
        QVariantMap marks;
        // GroupKbn, FuyoKbn, DokyoKbn, SyogaiKbn of each family row
        std::vector<std::array<int, 4>> family;
        const char* counts;  // SumNinzu Ippan Nensyo Tokutei Rojin DokyoRosin IppanSyogai TokuSyogai DoTokuSyogai
    } cases[] = {
        {"none", {}, {}, "0:0:0:0:0:0:0:0:0"},
        {"disabled spouse together", {}, {{0, 0, 0, 1}}, "2:0:0:0:0:0:0:0:1"},
        {"spouse not for the deduction", {{"HaiguKbn", true}}, {}, "0:0:0:0:0:0:0:0:0"},
        {"aged parents", {}, {{1, 4, 0, 2}, {1, 4, 1, 2}}, "2:0:0:0:1:1:0:0:0"},
        {"all kinds",
         {{"HaiguKbn", true}, {"KojoHaiguKbn", true}},
         {{1, 2, 0, 1}, {1, 4, 1, 2}},
         "5:0:0:1:1:0:0:0:1"},
        {"employee disabled, special", {{"SyogaiKbn", true}, {"Syogai", 3}, {"RonenKbn", true}}, {}, "1:0:0:0:0:0:0:1:0"},
        {"dependant of no class, disabled", {}, {{1, 5, 0, 0}}, "2:0:0:0:0:0:1:0:0"},
    };
    buildAt(12136);
    int syain = 0;
    for (const auto& c : cases) {
        ++syain;
        QVariantMap marks = c.marks;
        marks.insert(QStringLiteral("Syain"), syain);
        // A wrong total on purpose: the step has to count anew, not correct the old number, so a 9
        // that survives shows up in all the cases.
        marks.insert(QStringLiteral("SumNinzu"), 9);
        insert(QStringLiteral("tFuyouSet"), marks);
        int row = 0;
        for (const auto& f : c.family)
            insert(QStringLiteral("tFamily"), {{"Syain", syain}, {"GroupKbn", f[0]}, {"RowID", ++row}, {"FuyoKbn", f[1]},
                                               {"DokyoKbn", f[2]}, {"SyogaiKbn", f[3]}});
    }
    // Another employee's family never counts.
    insert(QStringLiteral("tFamily"), {{"Syain", 99}, {"GroupKbn", 1}, {"RowID", 1}, {"FuyoKbn", 0}, {"SyogaiKbn", 1}});
    run(&funcTo12237cnv);
    syain = 0;
    // The condition on RonenKbn checks a second thing: if the aged mark of an employee were not
    // cleared, no row would be found and the empty text would not match. The key is raised inside
    // the query, once for each case.
    for (const auto& c : cases)
        EXPECT_EQ(rows(QStringLiteral("SELECT SumNinzu, Ippan, Nensyo, Tokutei, Rojin, DokyoRosin, IppanSyogai, "
                                      "TokuSyogai, DoTokuSyogai FROM tFuyouSet WHERE Syain = %1 AND RonenKbn = 0")
                           .arg(++syain)),
                  std::string(c.counts))
            << c.name;
    EXPECT_EQ(version(), 12237);
}

TEST_F(MiddleSteps, EachEmployeeGetsAYearEndMethodByTheRule)
{
    // Status comes first: 2 and 5 give 5 and 1 gives 6, whatever the other marks say. For status 0
    // under company method 3, no bonus gives 0; otherwise a calculated year-end row gives 3 and
    // one not calculated 6. Company methods 0 and 5 are handed on as they are.
    const struct {
        int company;
        bool nonSyoyo;
        int calcFlg;  // -1: no year-end row
        int status;
        int method;
    } cases[] = {
        {3, true, 1, 0, 0}, {3, false, 1, 0, 3}, {3, false, 0, 0, 6}, {3, true, -1, 0, 0}, {3, false, 1, 1, 6},
        {3, false, 1, 2, 5}, {3, true, 0, 5, 5}, {0, true, 1, 0, 0},  {5, true, 1, 0, 5},  {5, false, -1, 0, 5},
    };
    // The company method is a single value for a folder, so the cases are run in three groups,
    // each on a folder of its own.
    for (const int company : {0, 3, 5}) {
        SCOPED_TRACE(company);
        buildAt(12035);
        exec(QStringLiteral("UPDATE mSimeSikyu SET NenchoSyori = %1").arg(company));
        int syain = 0;
        for (const auto& c : cases) {
            // Counts before the skip, so an employee's key is the position of his case in the
            // whole table, here and in the loop that checks: 1 to 7 for method 3, 8 for 0, 9 and
            // 10 for 5.
            ++syain;
            if (c.company != company)
                continue;
            employee(syain, {{"NonSyoyoFlg", c.nonSyoyo}, {"SyugyoKbn", c.status}});
            if (c.calcFlg >= 0)
                insert(QStringLiteral("tNenchoData"), {{"Syain", syain}, {"CalcFlg", c.calcFlg == 1}});
        }
        run(&funcTo12136cnv);
        syain = 0;
        for (const auto& c : cases) {
            ++syain;
            if (c.company == company)
                EXPECT_EQ(number(QStringLiteral("SELECT NenchoSyori FROM mSyain WHERE SearchKey = %1").arg(syain)),
                          c.method)
                    << syain;
        }
        // DISTINCT folds equal rows, so a single 0:0:0 means that all employees of the folder got
        // these values.
        EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT KabusokuOverKbn, KabusokuOverKin, KabusokuOverKinPrn FROM mSyain")),
                  "0:0:0");
        closeFolder(folder());
    }
}

TEST_F(MiddleSteps, AFolderWithoutYearEndRowsGetsTheTableAndTheCompanyMethod)
{
    buildAt(12035);
    // The step must cope with a folder that lacks this table: it makes it in the new layout, and
    // the employee without a row takes the company's method 3.
    exec(QStringLiteral("DROP TABLE tNenchoData"));
    exec(QStringLiteral("UPDATE mSimeSikyu SET NenchoSyori = 3"));
    employee(1);
    run(&funcTo12136cnv);
    EXPECT_EQ(number(QStringLiteral("SELECT NenchoSyori FROM mSyain WHERE SearchKey = 1")), 3);
    EXPECT_TRUE(db().tableDef(QStringLiteral("tNenchoData")).field(QStringLiteral("KokuminNenkin")));
    EXPECT_EQ(number(QStringLiteral("SELECT KabusokuOverKbn FROM mSimeSikyu")), 0);
}

// ---------------------------------------------------------------- all of them

TEST_F(MiddleSteps, AnErrorInAnyOfTheseStepsLeavesTheFolderAtTheVersionBeforeIt)
{
    int before = 11425;
    for (const ChainRow& row : chainTable()) {
        // Keeps the steps after 11425 up to 12237. Rows that write no version have 0 and fall out
        // here as well.
        if (row.writes <= 11425 || row.writes > 12237)
            continue;
        SCOPED_TRACE(row.routine);
        buildAt(before);
        fixtures::addEmployees(folder(), 2);
        const auto kept = contents();
        // Makes the step fail at its point named "work:" and the routine's name, after the folder
        // has been filled. The hook refers to the row of the loop and has to be cleared before the
        // next folder is built.
        setFaultHook([&](const QString& p) { return p == QStringLiteral("work:") + QLatin1String(row.routine); });
        MsgScript script;
        EXPECT_FALSE(row.run(folder(), kCaption));
        // Both comparisons are needed to show a full return: the contents must equal those from
        // before the call, and the version must not have moved on.
        EXPECT_EQ(contents(), kept);
        EXPECT_EQ(version(), before);
        setFaultHook({});
        closeFolder(folder());
        // The next step upgrades from what this one writes, so the rows have to come in rising
        // order. This moves on although the step was made to fail, because the next folder is
        // built afresh.
        before = row.writes;
    }
}

TEST_F(MiddleSteps, TheChainBringsAFolderOf11425ToTheLayoutsOf12237)
{
    buildAt(11425);
    // Employees, payslips and revisions give the steps rows to convert, since an empty folder
    // would pass through many of them without touching data.
    fixtures::addEmployees(folder(), 3);
    fixtures::addPayslips(folder());
    fixtures::addSyahoYears(folder(), 2);
    runChain(11425, 12237);
    EXPECT_EQ(version(), 12237);
    expectPayrollLayoutsOf(12237);
    // The six items and their links came in, the fixed amounts kept theirs.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM mKoumoku WHERE ItemMei LIKE '%昇給差%'")), 6);
    // One row of marks for each payslip must still hold at the end, including payslips added on
    // the way.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM tMeisaiInput")), number(QStringLiteral("SELECT COUNT(*) FROM tMeisai")));
}

}  // namespace
}  // namespace wd::versionup::test
