// Steps 2.08-58 to 7.0.5, each on a folder of the layout it upgrades from,
// and the whole chain from data version 0 through the driver.
#include "dataselect/versionup/ChainTable.h"
#include "dataselect/versionup/LayoutRecord.h"
#include "dataselect/versionup/VersionUpDriver.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "dataselect/versionup/tests/VersionUpFixture.h"
#include "outside/numseal/numseal.h"
#include "platform/core/cp932.h"
#include "platform/core/dynlib.h"

#include <QFile>

namespace wd::versionup::test {
namespace {

using namespace db;

using LatestSteps = CodeTablesTest;

// ---------------------------------------------------------------- 2.08-58

class Step20858 : public CodeTablesTest {
protected:
    // Items from key 31 on and unit prices from 14 on are left out, so that
    // the new ones take the keys the counters give.
    void buildWithCounters()
    {
        // The deletions and the two counters have to agree. The step numbers new rows from the
        // counters, so with KOMOKU at 30 and KEITAN at 13 the first new item gets key 31 and the
        // first new unit price key 14. A counter changed without its rows would shift every
        // expected key below.
        buildAt(20757);
        exec(QStringLiteral("DELETE FROM mKoumoku WHERE SearchKey > 30"));
        exec(QStringLiteral("DELETE FROM mKeisanT WHERE SearchKey > 13"));
        exec(QStringLiteral("UPDATE mReCount SET KOMOKU = 30, KEITAN = 13"));
    }
};

TEST_F(Step20858, UnitPricesAndItemsComeInWithTheirFormulasAndLinks)
{
    buildWithCounters();
    run(&funcTo20858cnv);
    // rows() joins the fields of a row with a colon and the rows with a bar. Each sign is built
    // from the new key, padded to four digits: key 14 gives KEITAN0014.
    EXPECT_EQ(rows(QStringLiteral("SELECT SearchKey, ItemSign, ItemMei, Bairitu FROM mKeisanT WHERE SearchKey > 13 ORDER BY SearchKey")),
              "14:KEITAN0014:欠勤時間単価:100 | 15:KEITAN0015:普通45超単価:130 | 16:KEITAN0016:深夜45超単価:150 | "
              "17:KEITAN0017:普通60超単価:150 | 18:KEITAN0018:深夜60超単価:175");
    // Samples from both ends of the two new groups: attendance items take keys 31 to 39 in group
    // 0, payments 40 to 44 in group 1, and each group has its own sign prefix.
    EXPECT_EQ(rows(QStringLiteral("SELECT SearchKey, ItemSign, ItemGroup, ItemMei FROM mKoumoku WHERE SearchKey IN (31, 39, 40, 44) "
                                  "ORDER BY SearchKey")),
              "31:KINTAI0031:0:欠勤時間 | 39:KINTAI0039:0:深夜60超 | 40:SHIKYU0040:1:欠勤時間控除 | 44:SHIKYU0044:1:深夜60超手当");
    // Each formula is stored twice, once with signs and once with names, and ItemKind holds the
    // key of the attendance item it multiplies. Payment 41 is unit price 15 times item 36, so its
    // ItemKind is 36.
    EXPECT_EQ(rows(QStringLiteral("SELECT KeisanSikiTrue, KeisanSikiTrueG, ItemKind FROM mKoumoku WHERE SearchKey IN (40, 41) "
                                  "ORDER BY SearchKey")),
              "[KEITAN0014]*[KINTAI0031]:｛欠勤時間単価｝×［欠勤時間］:31 | [KEITAN0015]*[KINTAI0036]:｛普通45超単価｝×［普通45超］:36");
    // Nine attendance links and five payment links, 14 columns in all, must hold the 14 new keys
    // 31 to 44 in this order. An item linked to the wrong column would show up as two numbers out
    // of sequence.
    QStringList links;
    for (int n = 12; n <= 20; ++n)
        links << QStringLiteral("Kintai%1").arg(n);
    for (int n = 15; n <= 19; ++n)
        links << QStringLiteral("Sikyu%1").arg(n);
    EXPECT_EQ(rows(QStringLiteral("SELECT %1 FROM tKmkLink").arg(links.join(QStringLiteral(", ")))),
              "31:32:33:34:35:36:37:38:39:40:41:42:43:44");
    // Key 33 is absent on purpose: of the nine new attendance items, eight are linked in these
    // columns.
    EXPECT_EQ(rows(QStringLiteral("SELECT KekinTime, YukyuTime, DaitaiDay, DaitaiTime, Normal45Time, Sinya45Time, Normal60Time, "
                                  "Sinya60Time FROM tSGKLink")),
              "31:32:34:35:36:37:38:39");
    // The counters move on by what was added, 30 + 14 = 44 items and 13 + 5 = 18 unit prices, so
    // that the next item created afterwards does not meet a used key.
    EXPECT_EQ(rows(QStringLiteral("SELECT KOMOKU, KEITAN FROM mReCount")), "44:18");
    EXPECT_EQ(version(), 20858);
}

TEST_F(Step20858, ATakenUnitPriceNameAsksOnceAndTheTypedNameStandsInTheFormula)
{
    buildWithCounters();
    // The row is replaced under its own key 13, so the counter stays right and the clashing new
    // unit price still arrives as key 15.
    exec(QStringLiteral("DELETE FROM mKeisanT WHERE SearchKey = 13"));
    insert(QStringLiteral("mKeisanT"), {{"SearchKey", 13}, {"ItemSign", "KEITAN0013"}, {"ItemMei", "普通45超単価"}});
    MsgScript script;
    // The first name is the one row 13 already has, and the second ends up on the new unit price.
    // Both are used up by a single message, as the count of 1 below confirms.
    script.typeNames(QStringLiteral("普通45超単価"), QStringLiteral("普通45超単2"));
    ASSERT_TRUE(funcTo20858cnv(folder(), kCaption));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines().first(),
              QStringLiteral("計算単価項目として［普通45超単価］が追加されますが、既に同一名の計算単価項目が存在します。"
                             "どちらかの項目名を変更する必要があります。"));
    EXPECT_EQ(text(QStringLiteral("SELECT ItemMei FROM mKeisanT WHERE SearchKey = 15")), QStringLiteral("普通45超単2"));
    // The formula in names has to follow the typed name. If it were written with the planned name,
    // it would refer to row 13, the unit price that was there before.
    EXPECT_EQ(text(QStringLiteral("SELECT KeisanSikiTrueG FROM mKoumoku WHERE ItemMei = '普通45超手当'")),
              QStringLiteral("｛普通45超単2｝×［普通45超］"));
}

TEST_F(Step20858, AFullAttendanceGroupFailsTheStepSayingWhy)
{
    buildAt(20757);
    // The group is emptied first so that the loop sets its size exactly: 72 items, one more than
    // the 71 the message names as the limit. Keys from 3001 on keep clear of the remaining items.
    exec(QStringLiteral("DELETE FROM mKoumoku WHERE ShikyuKubun = 0 AND ItemGroup = 0"));
    for (int n = 1; n <= 72; ++n)
        insert(QStringLiteral("mKoumoku"), {{"SearchKey", 3000 + n}, {"SortKey", n}, {"ShikyuKubun", 0}, {"ItemGroup", 0},
                                            {"ItemMei", QStringLiteral("勤怠%1").arg(n)}});
    // Taken after the test's own changes, so the comparison at the end shows only what the failed
    // step did. The step must leave neither new rows nor a new version behind.
    const auto kept = contents();
    MsgScript script;
    EXPECT_FALSE(funcTo20858cnv(folder(), kCaption));
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.shown().at(0).text.contains(QStringLiteral("明細勤怠項目（給与）が72項目あり、上限の71項目")))
        << qPrintable(script.shown().at(0).text);
    closeFolder(folder());
    EXPECT_EQ(contents(), kept);
    EXPECT_EQ(version(), 20757);
}

TEST_F(Step20858, SignsFlagsReasonsAndRatesOfThePrefecture)
{
    buildAt(20757);
    // Kintai12 = 1 makes the folder look as if the attendance link were already in use, which
    // keeps the new items out. Kintai15 names item 34, the one that later gets its own summary
    // kinds. Koujo3 to Koujo6 point at the four deductions whose signs are to be set.
    exec(QStringLiteral("UPDATE tKmkLink SET Kintai12 = 1, Kintai15 = 34, Koujo3 = 100, Koujo4 = 101, Koujo5 = 102, Koujo6 = 103"));
    // The signs are spoiled beforehand, to X100 and so on, so that KOUJYO0100 in the result can
    // only come from the step.
    exec(QStringLiteral("UPDATE mKoumoku SET ItemSign = 'X' || SearchKey WHERE SearchKey BETWEEN 100 AND 103"));
    // The day-counted salary attendance items: 1, 5 and 34.
    exec(QStringLiteral("UPDATE mKoumoku SET ItemTani = 1 WHERE ShikyuKubun = 0 AND ItemGroup = 0"));
    // All salary attendance items were given unit 1 just before, so these three, with unit 0, are
    // the only day-counted ones. The order of the two updates matters: the other way round, they
    // would be overwritten with 1 as well.
    exec(QStringLiteral("UPDATE mKoumoku SET ShikyuKubun = 0, ItemGroup = 0, SortKey = 990 + SearchKey % 100, ItemAttr = 1, "
                        "ItemTani = 0 WHERE SearchKey IN (1, 5, 34)"));
    // All flags start at 0 on three items that are treated differently: 11 gets all four, 70 only
    // the first two, and 1 is the control that must stay at 0.
    exec(QStringLiteral("UPDATE mKoumoku SET KazeiKubun = 0, UseKubun1 = 0, HousyuGetugaku = 0, UseKubun2 = 0 "
                        "WHERE SearchKey IN (11, 70, 1)"));
    exec(QStringLiteral("UPDATE mKaisya SET Todohuken = 13"));
    // The row is found by the company's prefecture, 13 in both tables. The basic rates of 24.9 and
    // the specific rates of 16 differ, so the expected string shows which of them went into the
    // columns ending in T.
    exec(QStringLiteral("UPDATE tHoken SET KihonKyuyoS = 24.9, KihonKyuyoB = 24.9, KihonSyoyoS = 24.9, KihonSyoyoB = 24.9, "
                        "TokuteiKyuyoS = 16, TokuteiKyuyoB = 16, TokuteiSyoyoS = 16, TokuteiSyoyoB = 16 WHERE SearchKey = 13"));
    // Only ZenZan is given a value. The other columns must come out as 0 while the 3 is kept.
    insert(QStringLiteral("tYukyu"), {{"Syain", 1}, {"ZenZan", 3}});
    run(&funcTo20858cnv);
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemSign FROM mKoumoku WHERE SearchKey BETWEEN 100 AND 103 ORDER BY SearchKey")),
              "KOUJYO0100 | KOUJYO0101 | KOUJYO0102 | KOUJYO0103");
    EXPECT_EQ(rows(QStringLiteral("SELECT SearchKey, KazeiKubun, UseKubun1, HousyuGetugaku, UseKubun2 FROM mKoumoku "
                                  "WHERE SearchKey IN (1, 11, 70) ORDER BY SearchKey")),
              "1:0:0:0:0 | 11:1:1:1:1 | 70:1:1:0:0");
    // Three reasons times three day-counted items make nine rows. Item 34, linked through
    // Kintai15, gets 1, 2 and 3 for the three reasons; item 1 counts only for the two half-day
    // ones, and item 5 for none.
    EXPECT_EQ(rows(QStringLiteral("SELECT j.JiyuuNM, s.Kintai, s.SummaryKbn FROM mJiyuu j JOIN tJiyuSum s ON s.Jiyuu = j.Searchkey "
                                  "WHERE j.JiyuuNM IN ('代替休暇', '前代替', '後代替') ORDER BY j.Searchkey, s.Kintai")),
              "代替休暇:1:0 | 代替休暇:5:0 | 代替休暇:34:1 | 前代替:1:1 | 前代替:5:0 | 前代替:34:2 | 後代替:1:1 | 後代替:5:0 | 後代替:34:3");
    // The three reasons are numbered one after another, and the links must hold those keys: whole
    // day n, before n + 1, after n + 2.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM tSGKLink WHERE DaitaiDayJ > 0 AND BeforeDaitaiJ = DaitaiDayJ + 1 "
                                    "AND AfterDaitaiJ = DaitaiDayJ + 2")),
              1);
    EXPECT_EQ(rows(QStringLiteral("SELECT ZenZan, TimeDays, ZanTime, FuyoFlg FROM tYukyu")), "3:0:0:0");
    EXPECT_EQ(rows(QStringLiteral("SELECT KenpoSKRitu, KenpoBSRitu, KenpoSKRituT, KenpoBSRituT FROM mKaisya")), "24.9:24.9:16:16");
    // No item of the 45- and 60-hour overtime while Kintai12 is set; the
    // unit prices come in anyway.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM mKoumoku WHERE ItemMei = '欠勤時間'")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM mKeisanT WHERE ItemMei = '欠勤時間単価'")), 1);
}

// ---------------------------------------------------------------- 1.0.0 and 1.0.2

TEST_F(LatestSteps, July2010RevisionsWithoutBaseDaysOfStatusSixChangeNoRemuneration)
{
    buildAt(20858);
    employee(1, {{"SyugyoKbn", 6}});
    employee(2, {{"SyugyoKbn", 0}});
    // Row 1 meets every condition, and each other row breaks one: 2 is for August, 3 has five base
    // days, 4 belongs to an employee of status 0, and 5 to employee 9, who does not exist.
    const struct {
        int key, syain, yy, mm, days1;
    } revisions[] = {{1, 1, 2010, 7, 0}, {2, 1, 2010, 8, 0}, {3, 1, 2010, 7, 5}, {4, 2, 2010, 7, 0}, {5, 9, 2010, 7, 0}};
    for (const auto& r : revisions)
        insert(QStringLiteral("tSyaho"), {{"SearchKey", r.key}, {"SyainKey", r.syain}, {"KaiteiYY", r.yy}, {"KaiteiMM", r.mm},
                                          {"SiharaiKiso1DD", r.days1}, {"SiharaiKiso2DD", 0}, {"SiharaiKiso3DD", 0}});
    run(&funcTo010000cnv);
    // A dash stands for null. Row 5 has no employee to be judged by and stays null, whereas the
    // rows that merely fail a condition get 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT NonHousyuChg FROM tSyaho ORDER BY SearchKey")), "1 | 0 | 0 | 0 | -");
    EXPECT_EQ(rows(QStringLiteral("SELECT Version, NendoNo FROM mKaisya")), "100000:10");
    // This step goes on from the folder the previous one has just brought to 100000, so the two
    // runs cannot be swapped.
    run(&funcTo010002cnv);
    // 1899-12-30 is day zero of OLE Automation dates, used here as the empty date. DISTINCT
    // yielding one row means that both employees have it.
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT substr(RSDate, 1, 10) FROM mSyain")), "1899-12-30");
}

// ---------------------------------------------------------------- 2.0.3

TEST_F(LatestSteps, SubmissionMediaDetailKindsAndYoungDependants)
{
    // Medium 7 becomes 8, and 3 stands for a code that is carried over unchanged. Each pass builds
    // its folder anew.
    for (const int baitai : {7, 3}) {
        SCOPED_TRACE(baitai);
        buildAt(100002);
        exec(QStringLiteral("DELETE FROM tHouCho"));
        insert(QStringLiteral("tHouCho"), {{"Kaisya", 1}, {"1_Baitai", baitai}});
        // Only a detail of kind 2 with both amounts at zero becomes kind 0. Row 2 has a
        // withholding of -100 and becomes 1, which shows that a negative amount counts as an
        // amount; row 3 is of kind 1 already and stays so despite its zeros.
        const struct {
            int row, kbn2;
            double shiharai, gensen;
        } details[] = {{1, 2, 0, 0}, {2, 2, 0, -100}, {3, 1, 0, 0}};
        for (const auto& d : details)
            insert(QStringLiteral("tChoHouM"), {{"SearchKey", 1}, {"RowNo", d.row}, {"Kbn2", d.kbn2}, {"Shiharai_uchi", d.shiharai},
                                                {"Gensen_uchi", d.gensen}});
        employee(1);
        employee(2);
        // The 9 is deliberately wrong. The step counts the family rows anew: of four, three have
        // FuyoKbn 1 and the fourth has 2, which gives 3. Employee 2 has a family row but no row in
        // tFuyouSet, and none may be created.
        insert(QStringLiteral("tFuyouSet"), {{"Syain", 1}, {"Nensyo", 9}});
        for (int n = 1; n <= 4; ++n)
            insert(QStringLiteral("tFamily"), {{"Syain", 1}, {"GroupKbn", 1}, {"RowID", n}, {"FuyoKbn", n == 4 ? 2 : 1}});
        insert(QStringLiteral("tFamily"), {{"Syain", 2}, {"GroupKbn", 1}, {"RowID", 1}, {"FuyoKbn", 1}});
        run(&funcTo020003cnv);
        const QString media = QString::number(baitai == 7 ? 8 : 3);
        EXPECT_EQ(rows(QStringLiteral("SELECT TeisyutuKbn, TeisyutuType1, TeisyutuType6, TeisyutuBaitai1, TeisyutuBaitai6, YouhiKbn "
                                      "FROM tHouCho")),
                  QStringLiteral("0:1:0:%1:%1:0").arg(media).toStdString());
        EXPECT_EQ(rows(QStringLiteral("SELECT Kbn2 FROM tChoHouM ORDER BY RowNo")), "0 | 1 | 1");
        EXPECT_EQ(rows(QStringLiteral("SELECT Syain, Nensyo FROM tFuyouSet")), "1:3");
        EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT JyuzenY, JyuzenMonth FROM tSyaho")), "");
        EXPECT_EQ(version(), 200003);
        closeFolder(folder());
    }
}

TEST_F(LatestSteps, ThePremiumHistoryGetsItsRemunerationAndBaseDays)
{
    buildAt(100002);
    exec(QStringLiteral("UPDATE mKaisya SET SyoriNen = 2010, KisoNissu = 0, KisoTaisyo = 0"));
    exec(QStringLiteral("UPDATE mSimeSikyu SET Simebi = 20, KyuyoSimebi04 = '2010-04-20 00:00:00'"));
    // Exactly three items count towards the remuneration. Item 14 carries the base amount; 27 and
    // 29 stand on the payslips with amount 0, so whatever exceeds the base must come from the
    // commuting rows in tSTukin.
    exec(QStringLiteral("UPDATE mKoumoku SET HousyuGetugaku = (CASE WHEN SearchKey IN (14, 27, 29) THEN 1 ELSE 0 END)"));
    exec(QStringLiteral("UPDATE mKoumoku SET KisoKubun = 9"));
    fixtures::insertRow(kubun(), QStringLiteral("rKotsu"), {{"ID", 3}, {"Hikazei", 15000}});
    // Case 1 adds 20000 for its two commuting rows, and case 2 adds 3333, a third of 10000 without
    // the fraction. Case 3 has no base item, so its commuting cost is not counted either, yet the
    // base days are filled in. Case 4 lies outside the processing year 2010 and case 5 has
    // ShikyuKubun 1; both keep zeros. The 28 are calendar days, not the 20 entered on the payslip.
    const struct {
        int syain;
        double base;                                // item 14; 0 for none
        std::vector<std::pair<int, double>> tukin;  // interval, amount
        int month, year, kubun;
        const char* want;  // HousyuKin:KisoDays
    } cases[] = {
        {1, 250000, {{2, 60000}, {3, 500}}, 3, 2010, 0, "270000:28"},
        {2, 250000, {{1, 10000}}, 3, 2010, 0, "253333:28"},
        {3, 0, {{0, 10000}}, 3, 2010, 0, "0:28"},
        {4, 250000, {}, 3, 2009, 0, "0:0"},
        {5, 250000, {}, 3, 2010, 1, "0:0"},
    };
    int key = 0;
    for (const auto& c : cases) {
        employee(c.syain, {{"SikyuKbn", 0}, {"KotsuKikan", 3}});
        int row = 0;
        for (const auto& [interval, amount] : c.tukin)
            insert(QStringLiteral("tSTukin"), {{"Syain", c.syain}, {"RowID", ++row}, {"SikyuKankaku", interval}, {"TukinHi", amount}});
        // Without a base amount the key is 0 as well, so that the payslip has no item 14 at all
        // instead of one with amount 0.
        insert(QStringLiteral("tMeisai"), {{"SearchKey", ++key}, {"SyainKey", c.syain}, {"ShikyuKubun", c.kubun}, {"ShikyuKai", c.month},
                                           {"SikyuKey1", c.base ? 14 : 0}, {"SikyuKin1", c.base}, {"SikyuKey2", 27},
                                           {"SikyuKin2", 0}, {"SikyuKey3", 29}, {"SikyuKin3", 0}, {"KintaiKey1", 1},
                                           {"KintaiJikan1", 20}});
        insert(QStringLiteral("tBeforeHoken"), {{"SyainKey", c.syain}, {"ShikyuKubun", c.kubun}, {"SyoriNen", c.year},
                                                {"ShikyuKai", c.month}});
    }
    run(&funcTo020003cnv);
    QStringList got, want;
    for (const auto& c : cases) {
        got << text(QStringLiteral("SELECT CAST(HousyuKin AS INTEGER) || ':' || KisoDays FROM tBeforeHoken WHERE SyainKey = %1").arg(c.syain));
        want << QLatin1String(c.want);
    }
    EXPECT_EQ(got, want);
    // By pay period: the 21st of March to the 20th of April.
    exec(QStringLiteral("UPDATE mKaisya SET KisoNissu = 1, Version = 100002"));
    // Payslip and history row are moved to April together, so that they still belong to the same
    // payment.
    exec(QStringLiteral("UPDATE tMeisai SET ShikyuKai = 4 WHERE SyainKey = 1"));
    exec(QStringLiteral("UPDATE tBeforeHoken SET ShikyuKai = 4 WHERE SyainKey = 1"));
    run(&funcTo020003cnv);
    // Eleven days from the 21st to the 31st of March and twenty in April make 31.
    EXPECT_EQ(number(QStringLiteral("SELECT KisoDays FROM tBeforeHoken WHERE SyainKey = 1")), 31);
}

TEST_F(LatestSteps, AFailureWhileIndexesAreMadeAgainLeavesThemAll)
{
    buildAt(100002);
    // The list holds table, index name and fields in order, so a lost index, a renamed one or one
    // with its fields rearranged makes the comparison fail.
    const auto indexes = [&] {
        QStringList out;
        for (const char* t : {"mKaisya", "tSyaho", "tBeforeHoken", "tHouCho"})
            for (const IndexDef& ix : db().tableDef(QLatin1String(t)).indexes)
                out << QLatin1String(t) + QLatin1Char('.') + ix.name + QLatin1Char(':') + ix.fields.join(QLatin1Char(';'));
        return out;
    };
    const QStringList before = indexes();
    // Without this check, two empty lists would compare as equal and the test would prove nothing.
    ASSERT_FALSE(before.isEmpty());
    // The hook is asked at named points, and true makes the step fail there. The failure thus
    // comes in the middle of the index work, where a step without rollback would leave some tables
    // without their indexes.
    setFaultHook([](const QString& p) { return p == QStringLiteral("reindex:tBeforeHoken"); });
    MsgScript script;
    EXPECT_FALSE(funcTo020003cnv(folder(), kCaption));
    closeFolder(folder());
    EXPECT_EQ(indexes(), before);
    EXPECT_EQ(version(), 100002);
}

// ---------------------------------------------------------------- 2.0.5

TEST_F(LatestSteps, PayslipKeysAreNumberedAfreshOnlyWhenBothTablesHoldTheSameKeys)
{
    // Renumbering needs the pay-kind file and the same set of keys in both tables, in whatever
    // order. Case 1 numbers by ascending old key: 3 becomes 1, 7 becomes 2, 8 becomes 3. Case 3
    // shows that equal row counts are not enough, since 7 and 9 have no partner.
    const struct {
        const char* what;
        bool payKindFile;
        std::vector<int> payslips, inputs;
        const char* keys;  // payslip key:employee | … after the step
    } cases[] = {
        {"renumbered", true, {7, 3, 8}, {8, 3, 7}, "1:3 | 2:7 | 3:8"},
        {"a payslip without input row", true, {3, 7, 8}, {3, 7}, "3:3 | 7:7 | 8:8"},
        {"equal counts, other keys", true, {3, 7}, {3, 9}, "3:3 | 7:7"},
        {"no pay-kind file", false, {3, 7}, {3, 7}, "3:3 | 7:7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        buildAt(200003, fixtures::Rows::Bare);
        exec(QStringLiteral("UPDATE mReCount SET MEISAI = 99"));
        for (const int k : c.payslips)
            insert(QStringLiteral("tMeisai"), {{"SearchKey", k}, {"SyainKey", k}, {"ShikyuKubun", 0}, {"ShikyuKai", 1},
                                               {"Memo", QStringLiteral("明細%1").arg(k)}});
        // SikyuInput1 is set only on the row of key 7. Together with the memo naming the old key,
        // it shows after the join that each input row has followed its own payslip.
        for (const int k : c.inputs)
            insert(QStringLiteral("tMeisaiInput"), {{"MeisaiKey", k}, {"SyainKey", k}, {"SikyuInput1", k == 7}});
        // The file is created empty, as its mere presence decides.
        QFile marker(folder() + QStringLiteral("/SikyuKBN.Dat"));
        if (c.payKindFile) {
            ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
            marker.close();
        }
        run(&funcTo020005cnv);
        EXPECT_EQ(rows(QStringLiteral("SELECT SearchKey, SyainKey FROM tMeisai ORDER BY SearchKey")), std::string(c.keys));
        // The counter starts at 99, a value that fits none of the cases. Renumbering must bring it
        // down to the last key given, 3; otherwise it must stay untouched.
        EXPECT_EQ(number(QStringLiteral("SELECT MEISAI FROM mReCount")), std::string(c.what) == "renumbered" ? 3 : 99);
        if (std::string(c.what) == "renumbered") {
            EXPECT_EQ(rows(QStringLiteral("SELECT i.MeisaiKey, i.SyainKey, i.SikyuInput1, p.Memo FROM tMeisaiInput i "
                                          "JOIN tMeisai p ON p.SearchKey = i.MeisaiKey ORDER BY i.MeisaiKey")),
                      "1:3:0:明細3 | 2:7:1:明細7 | 3:8:0:明細8");
            expectPayrollLayoutsOf(200005);
        }
        EXPECT_EQ(version(), 200005);
        closeFolder(folder());
        // Removed by hand so that the last case, which needs the file to be absent, does not find
        // the one of an earlier case.
        QFile::remove(folder() + QStringLiteral("/SikyuKBN.Dat"));
    }
}

// ---------------------------------------------------------------- 3.0.2 to 5.0.2

TEST_F(LatestSteps, CollectionKindAndYearEndRemarksInFourLines)
{
    buildAt(300002);
    // Employee 1 gets kind 1 through GensenKbn 2 although there is a resident tax, employee 2
    // through SyugyoKbn 5, and employee 4 because the tax is zero. Employee 3, with tax and
    // neither of those codes, is the only one to get 0.
    const struct {
        int key, gensen, syugyo;
        double tax6;
        int kind;
    } employees[] = {{1, 2, 0, 1200, 1}, {2, 0, 5, 0, 1}, {3, 0, 0, 1200, 0}, {4, 0, 0, 0, 1}};
    for (const auto& e : employees)
        employee(e.key, {{"GensenKbn", e.gensen}, {"SyugyoKbn", e.syugyo}, {"JyuminTax6", e.tax6}});
    const QString sixty = QString(60, QChar(0x3042));  // あ
    // The texts are joined before they are divided again, with blanks at the seams dropped,
    // including the full-width one before DEF. The two insurance amounts must move to the columns
    // ending in 2 and leave 0 behind.
    insert(QStringLiteral("tNenchoData"), {{"Syain", 1}, {"Tekiyo1", "ABC  "}, {"Tekiyo2", "　DEF"}, {"Tekiyo3", ""},
                                           {"ISeimeiHoken", 80000}, {"NenkinHoken", 60000}});
    insert(QStringLiteral("tNenHkn"), {{"SearchKey", 2}, {"Tekiyo1", sixty.left(35)}, {"Tekiyo2", sixty.mid(35)}});
    run(&funcTo030003cnv);
    QStringList kinds;
    for (const auto& e : employees)
        kinds << QString::number(number(QStringLiteral("SELECT ChosyuKbn FROM mSyain WHERE SearchKey = %1").arg(e.key)));
    EXPECT_EQ(kinds.join(QLatin1Char(':')), QStringLiteral("1:1:0:1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Tekiyo1, Tekiyo2, Tekiyo3, Tekiyo4, ISeimeiHoken, ISeimeiHoken2, NenkinHoken, NenkinHoken2 "
                                  "FROM tNenchoData")),
              "ABCDEF:-:-:-:0:80000:0:60000");
    // The 60 characters, stored as 35 and 25, are laid out afresh as 27 + 27 + 6, so none is lost;
    // the fourth line is not needed and stays null.
    EXPECT_EQ(rows(QStringLiteral("SELECT length(Tekiyo1), length(Tekiyo2), length(Tekiyo3), Tekiyo4 FROM tNenHkn")), "27:27:6:-");
}

TEST_F(LatestSteps, WebPayslipAccountingLinkAndLeaveRowsForEveryEmployee)
{
    buildAt(400000, fixtures::Rows::Bare);
    fixtures::addEmployees(folder(), 1000);
    run(&funcTo040002cnv);
    // Count, lowest and highest key stand in for reading a thousand rows. The defaults are checked
    // through MIN and MAX in the same query.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*), MIN(SyainKey), MAX(SyainKey), MIN(WebMeisaiSosinFlg), MAX(WebMeisaiKDate12) "
                                  "FROM tWMSyain")),
              "1000:1:1000:00000000000000000:1899-12-30 00:00:00");
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*), MIN(WebMeisaiMsgFlg), MIN(WebMeisaiSMemoD4) FROM tWebMeisai")), "1:1:0");
    closeFolder(folder());

    buildAt(500000, fixtures::Rows::Bare);
    fixtures::addEmployees(folder(), 3);
    run(&funcTo050001cnv);
    // Each of the three employees gets 16 rows, twelve for salary and four for bonus: 3 * 16 = 48.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM tZRSyain")), 48);
    EXPECT_EQ(rows(QStringLiteral("SELECT SikyuKbn, COUNT(*), MIN(SyoriKai), MAX(SyoriKai) FROM tZRSyain WHERE SyainKey = 2 "
                                  "GROUP BY SikyuKbn")),
              "0:12:1:12 | 1:4:1:4");
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*), DataPlaceRec, OpCodeKengenKbn FROM tZRCtrl")), "1:-1:1");
    closeFolder(folder());

    buildAt(600001, fixtures::Rows::Bare);
    fixtures::addEmployees(folder(), 3);
    // Employee 2 already has a leave row. It must keep its 10 and 7, and even its null FuyoFlg,
    // while employees 1 and 3 get new rows filled with zeros.
    insert(QStringLiteral("tYukyu"), {{"Syain", 2}, {"KonFuyo", 10}, {"YukyuZan", 7}});
    run(&funcTo060002cnv);
    EXPECT_EQ(rows(QStringLiteral("SELECT Syain, KonFuyo, YukyuZan, FuyoFlg FROM tYukyu ORDER BY Syain")),
              "1:0:0:0 | 2:10:7:- | 3:0:0:0");
    EXPECT_EQ(rows(QStringLiteral("SELECT Version, NendoNo FROM mKaisya")), "600002:15");
}

// ---------------------------------------------------------------- 7.0.1

TEST_F(LatestSteps, ResidenceKindByTheDependantsListsAndWiderRemarksKeepTheirTexts)
{
    buildAt(700000);
    // A listed person gets the reverse of the list's value: 1 gives kind 0, and 0 gives kind 1. 四郎
    // is in both lists with contrary values and gets 1, so tFKFuyouList1 goes before
    // tFKNensyoList. 五郎, in neither, gets 1 too.
    const struct {
        const char* name;
        int kyoju;  // of tFKFuyouList1; -1 none
        int kokugai;  // of tFKNensyoList; -1 none
        int kind;
    } members[] = {{"一郎", 1, -1, 0}, {"二郎", 0, -1, 1}, {"三郎", -1, 1, 0}, {"四郎", 0, 1, 1}, {"五郎", -1, -1, 1}};
    int row = 0;
    for (const auto& m : members) {
        ++row;
        insert(QStringLiteral("tFamily"), {{"Syain", 1}, {"GroupKbn", 1}, {"RowID", row}, {"Name", m.name}});
        if (m.kyoju >= 0)
            insert(QStringLiteral("tFKFuyouList1"), {{"Syain", 1}, {"Row", row}, {"FuyouSimei", m.name}, {"FuyouKyoju", m.kyoju}});
        if (m.kokugai >= 0)
            insert(QStringLiteral("tFKNensyoList"), {{"Syain", 1}, {"Row", row}, {"NensyoSimei", m.name}, {"NensyoKokugai", m.kokugai}});
    }
    // A name that differs in a space is another name.
    insert(QStringLiteral("tFamily"), {{"Syain", 1}, {"GroupKbn", 1}, {"RowID", 9}, {"Name", "一 郎"}});
    // The size of the remarks is counted in CP932 bytes, where a kana takes two, so these 40
    // characters make 70 bytes. Mixing both widths would reveal a conversion that counts
    // characters.
    const QString seventy = QStringLiteral("ABCDEFGHIJ") + QString(30, QChar(0x3044));  // 10 + 60 bytes
    ASSERT_EQ(cp932::byteLength(seventy), 70);
    insert(QStringLiteral("tNenchoData"), {{"Syain", 1}, {"Tekiyo1", seventy}, {"Tekiyo4", seventy}});
    run(&funcTo070001cnv);
    EXPECT_EQ(rows(QStringLiteral("SELECT KyojuKbn FROM tFamily ORDER BY RowID")), "0 | 1 | 0 | 1 | 1 | 1");
    EXPECT_EQ(db().tableDef(QStringLiteral("tNenchoData")).field(QStringLiteral("Tekiyo1"))->size, 100);
    EXPECT_EQ(text(QStringLiteral("SELECT Tekiyo1 FROM tNenchoData")), seventy);
    EXPECT_EQ(text(QStringLiteral("SELECT Tekiyo4 FROM tNenchoData")), seventy);
    EXPECT_EQ(rows(QStringLiteral("SELECT Set37 FROM tTaihiKbn")), "0");
}

// ---------------------------------------------------------------- all of them

TEST_F(LatestSteps, AnErrorInAStepFrom2_08_58To2_0_5LeavesTheFolderAtTheVersionBeforeIt)
{
    // This walk ends at 200005, where the next one starts, so no step of the range is left out
    // between the two.
    walkFailingSteps(20757, 200005);
}

TEST_F(LatestSteps, AnErrorInAStepFrom3_0_0To7_0_5LeavesTheFolderAtTheVersionBeforeIt)
{
    walkFailingSteps(200005, 700005);
}

// The whole chain through the driver, from a folder of data version 0.
class WholeChain : public CodeTablesTest {};

TEST_F(WholeChain, AFolderOfVersionZeroBecomesANewCompanysLayout)
{
    // The first passwords are sealed with the office's key.
    DynLib seal{QString::fromLatin1(numseal::kLibraryName)};
    // The key must exist before the driver runs. ASSERT ends the test here if it cannot be made,
    // instead of letting the chain fail later at a place that does not show the cause.
    ASSERT_EQ(seal.function<numseal_create_key_fn>(numseal::kCreateKeySymbol)(), 1);
    buildAt(0);
    fixtures::addEmployees(folder(), 3);
    fixtures::addPayslips(folder());
    closeFolder(folder());
    {
        MsgScript script;
        // When the chain fails, the text of the last message shown is printed with the failure, as
        // the return value alone does not tell which step gave up.
        ASSERT_TRUE(funcDataConvert(folder(), 0)) << (script.count() ? qPrintable(script.shown().last().text) : "");
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT Version, NendoNo FROM mKaisya")), "700005:16");
    expectPayrollLayoutsOf(700005);
    const Database d = db();
    for (const TableDef& t : attendanceTablesAt(700005))
        EXPECT_TRUE(d.tableExists(t.name)) << qPrintable(t.name);
    EXPECT_TRUE(emptyFolder(folder() + QStringLiteral("/BAK")));
    const auto done = contents();
    closeFolder(folder());
    {
        // A folder that is already at the newest version must be accepted with success and left as
        // it is, down to its contents.
        MsgScript script;
        EXPECT_TRUE(funcDataConvert(folder(), 700005));
    }
    EXPECT_EQ(contents(), done);
}

TEST_F(WholeChain, AFailedStepLeavesTheFolderAtTheVersionBeforeItAndTheNextRunCompletes)
{
    buildAt(20757, fixtures::Rows::Bare);
    fixtures::addEmployees(folder(), 2);
    closeFolder(folder());
    // The first, a middle and the last step fail in turn on the same folder, which is not built
    // again in between. Each pass starts from the version the previous failure left, so the steps
    // completed before a failure must have been kept.
    for (const char* failing : {"funcTo20858cnv", "funcTo020005cnv", "funcTo070005cnv"}) {
        SCOPED_TRACE(failing);
        const int before = version();
        const auto kept = contents();
        setFaultHook([&](const QString& p) { return p == QStringLiteral("work:") + QLatin1String(failing); });
        {
            MsgScript script;
            EXPECT_FALSE(funcDataConvert(folder(), before));
        }
        setFaultHook({});
        const int reached = version();
        // Only here is the failing step the first of its run, so nothing may have changed at all.
        // In the later passes the steps before the failing one have done their work, and the
        // contents rightly differ from the snapshot.
        if (QLatin1String(failing) == QLatin1String("funcTo20858cnv")) {
            EXPECT_EQ(reached, 20757);
            EXPECT_EQ(contents(), kept);
        }
        EXPECT_LT(reached, 700005);
    }
    MsgScript script;
    // No hook is set any more, and the run starts from whatever version the last failure left.
    // Success here means that a failed step leaves nothing behind that hinders its repetition.
    EXPECT_TRUE(funcDataConvert(folder(), version()));
    EXPECT_EQ(version(), 700005);
}

}  // namespace
}  // namespace wd::versionup::test
