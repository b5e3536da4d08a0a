// Steps 1.03 to 1.08-06, each on a folder of the layout it upgrades from.
#include "dataselect/versionup/ChainTable.h"
#include "dataselect/versionup/LayoutRecord.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "dataselect/versionup/tests/VersionUpFixture.h"

namespace wd::versionup::test {
namespace {

using namespace db;


class EarlySteps : public VersionUpTest {
protected:
    // SortKey takes the value of key, which the sort-order checks of Step10705 count on. Group 0
    // is used here for attendance items, 1 for pay and 2 for deductions.
    void item(int key, int attr, const QString& sign, const QString& name, int kind = 0, int group = 1)
    {
        insert(QStringLiteral("mKoumoku"), {{"SearchKey", key},
                                           {"SortKey", key},
                                           {"ShikyuKubun", kind},
                                           {"ItemGroup", group},
                                           {"ItemAttr", attr},
                                           {"ItemSign", sign},
                                           {"ItemMei", name}});
    }
};

TEST_F(EarlySteps, TheOldestFolderThroughTheFirstSixSteps)
{
    buildAt(0, fixtures::Rows::Bare);
    // Step 1.03 refuses a folder without item 13, so it has to be here.
    item(13, 0, QStringLiteral("KINTAI0013"), QStringLiteral("時間外５"), 0, 0);
    // The KOUJO spelling of the sign is the old one; the steps turn it into KOUJYO both in
    // ItemSign and inside the coded formulas.
    item(25, 2, QStringLiteral("KOUJO0025"), QStringLiteral("控除Ａ"), 0, 2);
    item(26, 2, QStringLiteral("KOUJO0026"), QStringLiteral("控除Ｂ"), 0, 2);
    item(27, 4, QStringLiteral("SHIKYU0027"), QStringLiteral("計算"), 0, 1);
    // The coded form holds signs and must be rewritten; the display form holds names and must come
    // through as it was.
    exec(QStringLiteral("UPDATE mKoumoku SET KeisanSikiTrue = '[KOUJO0025]+[KOUJO0026]', "
                        "KeisanSikiTrueG = '［控除Ａ］＋［控除Ｂ］' WHERE SearchKey = 27"));
    // KikinNO goes in as a number and must come out as text.
    insert(QStringLiteral("mSyain"), {{"SearchKey", 1}, {"SyainCD", "000001"}, {"SyainNM", "山田"}, {"KikinNO", 12345},
                                      {"KoyoNO", "1234567890"}, {"Bumon", 1}});
    // The amount shows that a payslip keeps its values when the table changes to its layout of 205
    // columns.
    insert(QStringLiteral("tMeisai"), {{"SearchKey", 1}, {"SyainKey", 1}, {"ShikyuKubun", 0}, {"ShikyuKai", 4},
                                       {"SikyuKey1", 27}, {"SikyuKin1", 1000}});
    insert(QStringLiteral("tMeisaiInput"), {{"MeisaiKey", 1}, {"SyainKey", 1}});
    const QString syainBefore = contents().value(QStringLiteral("mSyain"));
    MsgScript script;
    for (const StepFn step : {&funcTo103cnv, &funcTo104cnv, &funcTo10501cnv, &funcTo10602cnv, &funcTo10703cnv,
                              &funcTo10704cnv})
        ASSERT_TRUE(step(folder(), kCaption)) << (script.count() ? qPrintable(script.shown().last().text) : "");
    EXPECT_EQ(script.count(), 0);
    EXPECT_EQ(version(), 10704);
    EXPECT_EQ(text(QStringLiteral("SELECT KikinNO FROM mSyain")), QStringLiteral("12345"));
    // The check above would also pass for a number read as text, so typeof is what shows the
    // change of type.
    EXPECT_EQ(text(QStringLiteral("SELECT typeof(KikinNO) FROM mSyain")), QStringLiteral("text"));
    // The company key tells that item 13 was not of attribute 5.
    EXPECT_EQ(number(QStringLiteral("SELECT Searchkey FROM mKaisya")), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT ItemSign FROM mKoumoku WHERE SearchKey = 25")), QStringLiteral("KOUJYO0025"));
    EXPECT_EQ(text(QStringLiteral("SELECT KeisanSikiTrue FROM mKoumoku WHERE SearchKey = 27")),
              QStringLiteral("[KOUJYO0025]+[KOUJYO0026]"));
    EXPECT_EQ(text(QStringLiteral("SELECT KeisanSikiTrueG FROM mKoumoku WHERE SearchKey = 27")),
              QStringLiteral("［控除Ａ］＋［控除Ｂ］"));
    // The employee gets one row, read by position: the employee key comes first and ten zeros
    // follow.
    Query sort(db(), QStringLiteral("SELECT * FROM tSYainSort"));
    sort.open();
    ASSERT_EQ(sort.recordCount(), 1);
    EXPECT_EQ(sort.fieldCount(), 11);
    EXPECT_EQ(sort.field(0).asInteger(), 1);
    for (int i = 1; i < 11; ++i)
        EXPECT_EQ(sort.field(i).value(), QVariant(0));
    EXPECT_EQ(db().tableDef(QStringLiteral("tMeisai")).fields.size(), 205u);
    EXPECT_EQ(value(QStringLiteral("SELECT SikyuKin1 FROM tMeisai")).toDouble(), 1000.0);
    EXPECT_EQ(value(QStringLiteral("SELECT SyuugyoNissu FROM tMeisai")).toDouble(), 0.0);
    // Every other value of the employee as it was (the row carried by name).
    EXPECT_EQ(text(QStringLiteral("SELECT SyainNM || KoyoNO || Bumon FROM mSyain")), QStringLiteral("山田12345678901"));
    Q_UNUSED(syainBefore);
}

// Bare rows hold no item 13. The operator must be told so in one message, and the contents must
// stay untouched.
TEST_F(EarlySteps, AFolderWithoutItem13CannotBeUpgraded)
{
    buildAt(0, fixtures::Rows::Bare);
    const auto before = contents();
    MsgScript script;
    EXPECT_FALSE(funcTo103cnv(folder(), kCaption));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines(),
              (QStringList{"データ選択(funcTo103cnv)", "明細項目（キー 13）がありません。このデータは更新できません。"}));
    EXPECT_EQ(contents(), before);
}

// SyahoMM01 to SyahoMM12 run through the twelve months from the starting month. A first pay date
// in the December before gives start 0, which stands for month 12; February gives 2, so the list
// ends in 1. March does not give 3 but falls back to 1.
TEST_F(EarlySteps, TheSocialInsuranceMonthsFollowTheFirstPayDate)
{
    const struct {
        int payMonth;
        int start;
        std::array<int, 12> months;
    } cases[] = {{12, 0, {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
                 {1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                 {2, 2, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1}},
                 {3, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payMonth);
        buildAt(10602, fixtures::Rows::Bare);
        // December belongs to the year before, so that case needs 2023. The other months are
        // padded to two digits, 2 becoming 2024-02-25.
        exec(QStringLiteral("UPDATE mSimeSikyu SET KyuyoSikyu01 = '%1'")
                 .arg(c.payMonth == 12 ? QStringLiteral("2023-12-25") : QStringLiteral("2024-%1-25").arg(c.payMonth, 2, 10, QLatin1Char('0'))));
        ASSERT_TRUE(funcTo10703cnv(folder(), kCaption));
        EXPECT_EQ(number(QStringLiteral("SELECT SyahoKaisiMM FROM mSimeSikyu")), c.start);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(number(QStringLiteral("SELECT SyahoMM%1 FROM mSimeSikyu").arg(i + 1, 2, 10, QLatin1Char('0'))),
                      c.months[size_t(i)]);
        closeFolder(folder());
    }
}

TEST_F(EarlySteps, RecordsMoveByThePayMonthOffsetWithTheirBaseDays)
{
    // The offset is the distance of the first pay month from January of SyoriNen, 2003. A record
    // of 2002-12 thus stays, moves on to 2003-01 or moves back to 2002-11.
    const struct {
        const char* firstPay;
        int movedYY, movedMM, baseDays;
    } cases[] = {
        {"2003-01-31", 2002, 12, 20},  // offset 0: unchanged
        {"2003-02-01", 2003, 1, 20},   // +1, into the next year; the month of 30 days after one of 31
        {"2002-12-25", 2002, 11, 20},  // -1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstPay);
        buildAt(10602, fixtures::Rows::Bare);
        exec(QStringLiteral("UPDATE mKaisya SET SyoriNen = 2003, KisoNissu = 0"));
        exec(QStringLiteral("UPDATE mSimeSikyu SET KyuyoSikyu01 = '%1'").arg(QLatin1String(c.firstPay)));
        insert(QStringLiteral("mSyain"), {{"SearchKey", 1}, {"SikyuKbn", 0}});
        insert(QStringLiteral("tSyaho"), {{"SearchKey", 1}, {"SyainKey", 1}, {"KaiteiYY", 2002}, {"KaiteiMM", 12},
                                          {"SiharaiKiso1MM", 11}, {"SiharaiKiso1DD", 20}});
        ASSERT_TRUE(funcTo10703cnv(folder(), kCaption));
        EXPECT_EQ(number(QStringLiteral("SELECT KaiteiYY FROM tSyaho")), c.movedYY);
        EXPECT_EQ(number(QStringLiteral("SELECT KaiteiMM FROM tSyaho")), c.movedMM);
        closeFolder(folder());
    }
    // Revised in September 2002, offset +1: in October; the base days of
    // September counted by the new rule, 20 + 30 - 31.
    buildAt(10602, fixtures::Rows::Bare);
    exec(QStringLiteral("UPDATE mKaisya SET SyoriNen = 2003, KisoNissu = 0"));
    exec(QStringLiteral("UPDATE mSimeSikyu SET KyuyoSikyu01 = '2003-02-01'"));
    insert(QStringLiteral("mSyain"), {{"SearchKey", 1}, {"SikyuKbn", 0}});
    // SikyuKbn 2 sets this employee apart from the first: the days of the record are not counted
    // again.
    insert(QStringLiteral("mSyain"), {{"SearchKey", 2}, {"SikyuKbn", 2}});
    // Offset +1 moves the record from month 9 to 10 and its base month from 8 to 9. Both records
    // land in October 2002, and three months before that is the 200207 expected at the end.
    insert(QStringLiteral("tSyaho"), {{"SearchKey", 1}, {"SyainKey", 1}, {"KaiteiYY", 2002}, {"KaiteiMM", 9},
                                      {"SiharaiKiso1MM", 8}, {"SiharaiKiso1DD", 20}});
    insert(QStringLiteral("tSyaho"), {{"SearchKey", 2}, {"SyainKey", 2}, {"KaiteiYY", 2002}, {"KaiteiMM", 9},
                                      {"SiharaiKiso1MM", 12}, {"SiharaiKiso1DD", 20}});
    ASSERT_TRUE(funcTo10703cnv(folder(), kCaption));
    EXPECT_EQ(number(QStringLiteral("SELECT KaiteiMM FROM tSyaho WHERE SearchKey = 1")), 10);
    EXPECT_EQ(number(QStringLiteral("SELECT SiharaiKiso1DD FROM tSyaho WHERE SearchKey = 1")), 19);
    EXPECT_EQ(number(QStringLiteral("SELECT SiharaiKiso1MM FROM tSyaho WHERE SearchKey = 1")), 9);
    // A daily-paid employee keeps the days; a month 12 becomes 1 in the same year.
    EXPECT_EQ(number(QStringLiteral("SELECT SiharaiKiso1DD FROM tSyaho WHERE SearchKey = 2")), 20);
    EXPECT_EQ(number(QStringLiteral("SELECT SiharaiKiso1MM FROM tSyaho WHERE SearchKey = 2")), 1);
    // The social-insurance year starts three months before the first record.
    EXPECT_EQ(number(QStringLiteral("SELECT SyahoNen FROM mSimeSikyu")), 200207);
}

TEST_F(EarlySteps, RepeatedPayslipKeysFailStep10704NamingThem)
{
    buildAt(10703, fixtures::Rows::Bare);
    Database d = db();
    // The index would refuse the two rows with equal keys, so it is dropped to let them in.
    d.dropIndex(QStringLiteral("tMeisai"), QStringLiteral("SyainKeyIndex"));
    // SearchKey differs but the values 3, 0 and 5 repeat, and these are what the message must
    // name.
    d.execSQL(QStringLiteral("INSERT INTO tMeisai (SearchKey, SyainKey, ShikyuKubun, ShikyuKai) VALUES (1, 3, 0, 5), (2, 3, 0, 5)"));
    // Counted after the drop, so an equal count at the end shows that the failed step left no
    // index behind.
    const auto indexes = d.tableDef(QStringLiteral("tMeisai")).indexes.size();
    MsgScript script;
    EXPECT_FALSE(funcTo10704cnv(folder(), kCaption));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines().mid(1),
              (QStringList{"tMeisai.DB の SyainKeyIndex に同じキーの行があります。", "（SyainKey=3 ShikyuKubun=0 ShikyuKai=5）"}));
    EXPECT_EQ(version(), 10703);
    EXPECT_EQ(db().tableDef(QStringLiteral("tMeisai")).indexes.size(), indexes);
}

class Step10705 : public EarlySteps {
protected:
    void SetUp() override
    {
        EarlySteps::SetUp();
        buildAt(10704, fixtures::Rows::Bare);
        // The counters hold the last keys used: KEITAN 12 makes the first new unit price 13, and
        // KOMOKU 130 makes the first new item 131.
        exec(QStringLiteral("UPDATE mReCount SET KEITAN = 12, KOMOKU = 130"));
        // 62 and 63 are there for comparison. The step moves 62 to sort key 82, and the new
        // attendance items go on from 83; 63 shows what an item that is not singled out gets.
        item(62, 0, QStringLiteral("KINTAI0062"), QStringLiteral("遅刻回数"), 0, 0);
        exec(QStringLiteral("UPDATE mKoumoku SET SortKey = 62 WHERE SearchKey = 62"));
        item(63, 0, QStringLiteral("KINTAI0063"), QStringLiteral("早退回数"), 0, 0);
    }
};

TEST_F(Step10705, AddsUnitPricesAndItemsWithTheirFormulas)
{
    MsgScript script;
    ASSERT_TRUE(funcTo10705cnv(folder(), kCaption)) << (script.count() ? qPrintable(script.shown().last().text) : "");
    EXPECT_EQ(version(), 10705);
    EXPECT_EQ(number(QStringLiteral("SELECT MIN(SearchKey) FROM mKeisanT")), 13);
    EXPECT_EQ(number(QStringLiteral("SELECT MAX(SearchKey) FROM mKeisanT")), 17);
    EXPECT_EQ(text(QStringLiteral("SELECT ItemSign FROM mKeisanT WHERE SearchKey = 17")), QStringLiteral("KEITAN0017"));
    // Eleven attendance items take 131 to 141 and ten pay items 142 to 151, so KOMOKU goes from
    // 130 to 151. The counter must end on the last key used, or the next item added would repeat
    // one.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM mKoumoku WHERE ItemGroup = 0 AND SearchKey BETWEEN 131 AND 141")), 11);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM mKoumoku WHERE ItemGroup = 1 AND SearchKey BETWEEN 142 AND 151")), 10);
    EXPECT_EQ(number(QStringLiteral("SELECT KEITAN FROM mReCount")), 17);
    EXPECT_EQ(number(QStringLiteral("SELECT KOMOKU FROM mReCount")), 151);
    // The formula is built from keys given out in this run: 17 is the last unit price and 141 the
    // last attendance item. With other counters the signs would differ.
    EXPECT_EQ(text(QStringLiteral("SELECT KeisanSikiTrue FROM mKoumoku WHERE SearchKey = 143")),
              QStringLiteral("[KEITAN0017]*[KINTAI0141]"));
    EXPECT_EQ(text(QStringLiteral("SELECT KeisanSikiTrueG FROM mKoumoku WHERE SearchKey = 143")),
              QStringLiteral("［外出控除単価］×［外出時間］"));
    EXPECT_EQ(number(QStringLiteral("SELECT ItemKind FROM mKoumoku WHERE SearchKey = 143")), 141);
    // 143 is the second of the new pay items, and the second link points at it.
    EXPECT_EQ(number(QStringLiteral("SELECT Sikyu2 FROM tKmkLink")), 143);
    EXPECT_EQ(number(QStringLiteral("SELECT GaisyutuTime FROM tSGKLink")), 141);
    // The item at 62 moves to 82 and is kept out of the use lists.
    EXPECT_EQ(number(QStringLiteral("SELECT SortKey FROM mKoumoku WHERE SearchKey = 62")), 82);
    EXPECT_EQ(number(QStringLiteral("SELECT UseKubun11 FROM mKoumoku WHERE SearchKey = 62")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT UseKubun11 FROM mKoumoku WHERE SearchKey = 63")), 1);
    // The attendance items follow the highest attendance sort key.
    EXPECT_EQ(number(QStringLiteral("SELECT SortKey FROM mKoumoku WHERE SearchKey = 131")), 83);
    // The attendance tables are there, seeded; the print menu has its 50 entries.
    EXPECT_TRUE(db().tableExists(QStringLiteral("tTCStamp")));
    EXPECT_EQ(text(QStringLiteral("SELECT ItemMei44 FROM tPMMente")), QStringLiteral("還付金振込依頼書"));
    EXPECT_EQ(number(QStringLiteral("SELECT Koumoku9 FROM tPMMente")), 0);
}

TEST_F(Step10705, ATakenNameIsSettledByTheOperator)
{
    // The name equals that of an attendance item the step adds, and this item is in group 0 as
    // well, so the step has to ask.
    item(90, 1, QStringLiteral("KINTAI0090"), QStringLiteral("外出時間"), 0, 0);
    MsgScript script;
    // The answer leaves the existing item its name and gives the added one 外出時間２.
    script.typeNames(QStringLiteral("外出時間"), QStringLiteral("外出時間２"));
    ASSERT_TRUE(funcTo10705cnv(folder(), kCaption));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines().at(0).toStdString(),
              QStringLiteral("明細勤怠項目として［外出時間］が追加されますが、既に同一名の明細勤怠項目が存在します。"
                             "どちらかの項目名を変更する必要があります。").toStdString());
    // The display formula shows the name the operator chose, so the clash has to be settled before
    // this text is written. The coded formula refers to signs and does not depend on the name.
    EXPECT_EQ(text(QStringLiteral("SELECT KeisanSikiTrueG FROM mKoumoku WHERE SearchKey = 143")),
              QStringLiteral("［外出控除単価］×［外出時間２］"));
}

TEST_F(Step10705, AnErrorWhileAddingAnItemLeavesTheFolderAsItWas)
{
    const auto before = contents();
    // The error comes at one of the items being added, so rows and counters already written in
    // this run must be taken back.
    setFaultHook([](const QString& p) { return p == QStringLiteral("item:所休深夜手当"); });
    MsgScript script;
    EXPECT_FALSE(funcTo10705cnv(folder(), kCaption));
    EXPECT_EQ(contents(), before);
}

TEST_F(EarlySteps, Step10806)
{
    buildAt(10705, fixtures::Rows::Bare);
    // Keys from 43 up get kind 1. In each kind two items are to be marked, 35 and 38, then 44 and
    // 47; their neighbours 34, 39, 43 and 48 must stay unmarked.
    for (const int k : {34, 35, 38, 39, 43, 44, 47, 48})
        item(k, 0, QStringLiteral("KOUJYO%1").arg(k, 4, 10, QLatin1Char('0')), QStringLiteral("控除%1").arg(k), k >= 43 ? 1 : 0, 2);
    for (const int k : {1, 2, 3})
        insert(QStringLiteral("mSyain"), {{"SearchKey", k}, {"SyainCD", QString::number(k)}, {"Bumon", 1}});
    // New link keys go on from this counter: four unit prices give 11 to 14, each tied to
    // ShikyuCode 14, and KEIOBJ ends at 14.
    exec(QStringLiteral("UPDATE mReCount SET KEIOBJ = 10"));
    for (const int k : {1, 2, 3, 4})
        insert(QStringLiteral("mKeisanT"), {{"SearchKey", k}, {"ItemSign", QStringLiteral("KEITAN%1").arg(k)},
                                            {"ItemMei", QStringLiteral("単価%1").arg(k)}});
    // The older attendance tables of the time.
    fixtures::layOldAttendanceTables(folder(), 0);
    Database d = db();
    d.execSQL(QStringLiteral("INSERT INTO tCalDay VALUES (1, 4, 20240406, 6, 2, '土曜', 0), (1, 4, 20240408, 1, 0, '', 1)"));
    // The dates come out as KinmuKbn, TSNeedFlg and TSFinKbn joined: 2 0 1, then 0 1 -1, then 0 1
    // 1. TSNeedFlg agrees with Kinmu, and TimeStampFlg 0 becomes -1. The 6th has a 2 in its
    // calendar row and gets KinmuKbn 2; the 9th has no calendar row and gets 0.
    d.execSQL(QStringLiteral("INSERT INTO tTCStamp (Syain, Hizuke, Calender, Kinmu, TimeStampFlg) VALUES "
                             "(1, 20240406, 1, 0, 1), (1, 20240408, 1, 1, 0), (1, 20240409, 1, 1, 1)"));
    d.execSQL(QStringLiteral("INSERT INTO tTCValue VALUES (1, 20240408, 5, 1, 0, 8, 8)"));

    ASSERT_TRUE(funcTo10806cnv(folder(), kCaption));
    EXPECT_EQ(text(QStringLiteral("SELECT group_concat(SearchKey) FROM mKoumoku WHERE SyahoKubun = 1")),
              QStringLiteral("35,38,44,47"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM tNenHkn WHERE ISeimeiHoken = 0 AND HaiguSyotoku = 0")), 3);
    EXPECT_EQ(text(QStringLiteral("SELECT group_concat(SearchKey || ':' || TankaCode) FROM tKeiTObj WHERE ShikyuCode = 14")),
              QStringLiteral("11:1,12:2,13:3,14:4"));
    EXPECT_EQ(number(QStringLiteral("SELECT KEIOBJ FROM mReCount")), 14);
    EXPECT_EQ(text(QStringLiteral("SELECT group_concat(KinmuKbn || TSNeedFlg || TSFinKbn, ' ') FROM "
                                  "(SELECT * FROM tTCStamp ORDER BY Hizuke)")),
              QStringLiteral("201 01-1 011"));
    // The one row of tTCValue must be found in tTCValDD, as the old table is gone after the step.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM tTCValDD")), 1);
    EXPECT_FALSE(db().tableExists(QStringLiteral("tTCValue")));
    EXPECT_TRUE(db().tableDef(QStringLiteral("mSyain")).indexes.size() == 5);
    // A second run adds no second link to item 14.
    exec(QStringLiteral("UPDATE mKaisya SET Version = 10705"));
    ASSERT_TRUE(funcTo10806cnv(folder(), kCaption));
    // KEIOBJ stands at 14 by now, so a run that did not look for existing links would leave eight
    // rows here.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM tKeiTObj")), 4);
}

}  // namespace
}  // namespace wd::versionup::test
