// Steps 1.23-38 to 2.07-57, each on a folder of the layout it upgrades
// from, the reading of a formula's display form, and that part of the chain
// as a whole.
#include "dataselect/versionup/ChainTable.h"
#include "dataselect/versionup/LayoutRecord.h"
#include "dataselect/versionup/VersionUpRoutines.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "dataselect/versionup/tests/VersionUpFixture.h"

#include "platform/core/paths.h"

#include <tuple>

namespace wd::versionup::test {
namespace {

using namespace db;

using LaterSteps = VersionUpTest;

// Midnight of the given day, to match the 00:00:00 dates that the SQL texts here write.
QVariant day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// ---------------------------------------------------------------- reading a display form

TEST(FormulaDisplay, IsReadBackSymbolBySymbolIntoItsCodedForm)
{
    // Keys are the pay kind and the item name: 0 for salary, 1 for bonus. The empty name has a
    // sign of its own, so that ［］ is seen to be looked up like any other name.
    const QMap<QString, QString> items{{"0:基本給", "s1"}, {"1:賞与", "s2"}, {"0:ａn", "s3"}, {"0:", "s0"}};
    TFormulaLookup lookup;
    // An unknown name yields an empty sign and false, and that makes the whole translation fail.
    lookup.item = [&](int kubun, const QString& name, QString& sign) {
        sign = items.value(QStringLiteral("%1:%2").arg(kubun).arg(name));
        return !sign.isEmpty();
    };
    // Unit prices have a lookup of their own, so a name inside ｛｝ is not searched among the items.
    // Only one price is known here.
    lookup.unitPrice = [](const QString& name, QString& sign) {
        sign = name == QStringLiteral("欠勤控除単価") ? QStringLiteral("s2") : QString();
        return !sign.isEmpty();
    };
    // The opener chooses the lookup: ［ and 「 ask for kind 0, 〔 and 『 for kind 1, and the corner
    // brackets add a K to the sign. Names in 《》 come from a fixed set, and an unknown one gives []
    // instead of a failure. Full-width operators are translated and blanks dropped, but full-width
    // digits, a lone point, a second point in a number and an ASCII plus are refused.
    const struct {
        const char* shown;
        const char* coded;  // nullptr: the translation fails
    } cases[] = {
        {"［基本給］×2＋｛欠勤控除単価｝", "[s1]*2+[s2]"},
        {"（［基本給］＋〔賞与〕）÷3", "([s1]+[s2])/3"},
        {"「基本給」", "[s1K]"},
        {"『賞与』－0.5", "[s2K]-0.5"},
        {"《就業時間(１日)》", "[SONOTA0002]"},
        {"《就業日数(１ヶ月)》＋《就業時間(１ヶ月)》", "[SONOTA0001]+[SONOTA0003]"},
        {"《その他》", "[]"},
        {"［基本給］×２", nullptr},
        {"1.2.3", nullptr},
        {".", nullptr},
        {" 12　×　［基本給］ ", "12*[s1]"},
        {"", ""},
        {"］", "]"},
        {"［］", "[s0]"},
        {"［基本給〕", "[s1]"},  // any closer ends any opener
        {"［ａn］", "[s3]"},      // ａ ends in the byte of a closer's lead
        {"［不明］", nullptr},
        {"［基本給", nullptr},
        {"［基本給］+1", nullptr},
        {"［基本給］Ａ", nullptr},
    };
    for (const auto& c : cases) {
        // Filled beforehand so that a failed translation can be seen to leave the caller's string
        // as it was.
        QString coded = QStringLiteral("unchanged");
        const bool ok = funcKeisanSikiConvert(lookup, QString::fromUtf8(c.shown), coded);
        EXPECT_EQ(ok, c.coded != nullptr) << c.shown;
        EXPECT_EQ(coded.toStdString(), c.coded ? std::string(c.coded) : std::string("unchanged")) << c.shown;
    }
    // A two-byte character cut at the end of the stored bytes.
    QString coded;
    // 0x81 is the first half of a Shift_JIS pair. With the second half cut off the reader must
    // refuse the text and not read past its end; the length 3 is given so that exactly these bytes
    // are passed.
    EXPECT_FALSE(funcKeisanSikiConvert(lookup, QByteArray("12\x81", 3), coded));
    // The second argument is the zero-based place of the opening bracket: １ is 0, ＋ is 1, ［ is 2.
    // That bracket and its closer are exchanged, and the rest of the text stays.
    EXPECT_EQ(procTankaKakkoChange(QStringLiteral("１＋［欠勤控除単価］"), 2), QStringLiteral("１＋｛欠勤控除単価｝"));
}

TEST(HealthRounding, FollowsTheCompanyCode)
{
    // Code 0 rounds any fraction up, code 2 cuts it off, and code 1 compares it with a limit in
    // hundredths: with 50, 4950.3 falls to 4950 and 4950.5 rises to 4951.
    EXPECT_EQ(funcKenpoRound(4950.3, 0, 0), 4951);
    EXPECT_EQ(funcKenpoRound(4950.3, 2, 0), 4950);
    EXPECT_EQ(funcKenpoRound(4950.3, 1, 50), 4950);
    EXPECT_EQ(funcKenpoRound(4950.5, 1, 50), 4951);
}

// ---------------------------------------------------------------- 1.23-38

TEST_F(LaterSteps, UnitPricesNamedAsItemsBecomeUnitPriceReferences)
{
    // The second pass adds a real item with the unit price's name. ［欠勤控除単価］ then has a valid
    // reading as an item, so no bracket may be changed.
    for (const bool itemOfThatName : {false, true}) {
        SCOPED_TRACE(itemOfThatName);
        buildAt(12237);
        // Signs are read from the built folder, so the expected formula does not depend on how its
        // items are numbered.
        const QString attendance = text(QStringLiteral("SELECT ItemSign FROM mKoumoku WHERE ShikyuKubun = 0 AND ItemMei = '出勤日数'"));
        const QString price = text(QStringLiteral("SELECT ItemSign FROM mKeisanT WHERE ItemMei = '欠勤控除単価'"));
        // 900 holds one price and one item and can be translated; 901 names the price twice; 902
        // names a price that does not exist; 903 has attribute 0, not the 4 of the calculated
        // items, and must be left alone despite its readable text.
        const struct {
            int key, attr;
            const char* name;
            const char* shown;
        } items[] = {{900, 4, "計算一", "［欠勤控除単価］×［出勤日数］"},
                     {901, 4, "計算二", "［欠勤控除単価］＋［欠勤控除単価］"},
                     {902, 4, "計算三", "［遅刻控除単価］×２"},
                     {903, 0, "計算四", "［欠勤控除単価］×［出勤日数］"}};
        for (const auto& i : items)
            insert(QStringLiteral("mKoumoku"), {{"SearchKey", i.key}, {"SortKey", i.key}, {"ShikyuKubun", 0}, {"ItemGroup", 1},
                                                {"ItemSign", QStringLiteral("SHIKYU%1").arg(i.key)}, {"ItemMei", i.name},
                                                {"ItemAttr", i.attr}, {"KeisanSikiTrueG", i.shown}, {"KeisanSikiTrue", "old"}});
        if (itemOfThatName)
            insert(QStringLiteral("mKoumoku"), {{"SearchKey", 904}, {"SortKey", 904}, {"ShikyuKubun", 1}, {"ItemGroup", 1},
                                                {"ItemSign", "SHIKYU0904"}, {"ItemMei", "欠勤控除単価"}, {"ItemAttr", 0}});
        MsgScript script;
        ASSERT_TRUE(funcTo12338cnv(folder(), kCaption));
        // A formula that cannot be read back keeps both forms and is told:
        // the unit price's brackets go on the first reference only, and the
        // second then names no item.
        ASSERT_EQ(script.count(), 1);
        // All formulas that could not be read share one message. 計算三 is in it on both passes, 計算二
        // only when the name belongs to the unit price alone.
        EXPECT_TRUE(script.shown().at(0).text.contains(QStringLiteral("計算三")));
        EXPECT_EQ(script.shown().at(0).text.contains(QStringLiteral("計算二")), !itemOfThatName);
        const std::string kept = "［欠勤控除単価］×［出勤日数］:old | ［欠勤控除単価］＋［欠勤控除単価］:old | ［遅刻控除単価］×２:old | "
                                 "［欠勤控除単価］×［出勤日数］:old";
        // Only the first formula changes, in both its forms: the price gets its own brackets in
        // the display text, and the coded form is built anew from the two signs in place of "old".
        const std::string changed = QStringLiteral("｛欠勤控除単価｝×［出勤日数］:[%1]*[%2] | ［欠勤控除単価］＋［欠勤控除単価］:old | "
                                                   "［遅刻控除単価］×２:old | ［欠勤控除単価］×［出勤日数］:old")
                                        .arg(price, attendance)
                                        .toStdString();
        EXPECT_EQ(rows(QStringLiteral("SELECT KeisanSikiTrueG, KeisanSikiTrue FROM mKoumoku WHERE SearchKey BETWEEN 900 AND 903 "
                                      "ORDER BY SearchKey")),
                  itemOfThatName ? kept : changed);
        // The count also proves that the table exists, since the query would fail without it.
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM tMeisaiB")), 0);
        EXPECT_TRUE(db().tableDef(QStringLiteral("tSyaho")).field(QStringLiteral("IkujiFlg")));
        EXPECT_EQ(version(), 12338);
        closeFolder(folder());
    }
}

// ---------------------------------------------------------------- 2.00-44 to 2.03-49

TEST_F(LaterSteps, FinalisedBonusRoundsGetTheSocialInsurancePartOfTheirHistory)
{
    buildAt(12843);
    // Clears the flag on the items that came with the folder, so the sum can only be made of the
    // ones set up here.
    exec(QStringLiteral("UPDATE mKoumoku SET HousyuGetugaku = 0"));
    exec(QStringLiteral("UPDATE mKoumoku SET ItemAttr = 6, HousyuGetugaku = 1 WHERE SearchKey = 32"));
    // 902 carries the flag but has attribute 5, and 903 has no flag; neither may enter the sum.
    // Item 32 with attribute 6 does.
    const struct {
        int key, attr;
        bool counts;
    } items[] = {{901, 0, true}, {902, 5, true}, {903, 4, false}};
    for (const auto& i : items)
        insert(QStringLiteral("mKoumoku"), {{"SearchKey", i.key}, {"SortKey", i.key}, {"ShikyuKubun", 1}, {"ItemGroup", 1},
                                            {"ItemMei", QStringLiteral("項目%1").arg(i.key)}, {"ItemAttr", i.attr}, {"HousyuGetugaku", i.counts}});
    employee(1);
    employee(2);
    // Two bonus rounds lie in the range and only the first is finalised, so round 2 shows that the
    // range alone is not enough.
    exec(QStringLiteral("UPDATE mSimeSikyu SET SyoyoKaisiKai = 1, SyoyoSyoriKai = 2"));
    exec(QStringLiteral("UPDATE tKakutei SET SyoyoKakutei1 = 1, SyoyoKakutei2 = 0"));
    int key = 0;
    for (const int syain : {1, 2})
        for (const int round : {1, 2}) {
            // For employee 1 the sum is 100000 from item 901 and 7000.5 from item 32, which makes
            // 107000.5. The 5000 of 902, the 3000 of 903 and the amount under 999, which no item
            // set up here owns, stay out.
            insert(QStringLiteral("tMeisai"),
                   {{"SearchKey", ++key}, {"SyainKey", syain}, {"ShikyuKubun", 1}, {"ShikyuKai", round},
                    {"SikyuKey1", 901}, {"SikyuKin1", 100000 * syain}, {"SikyuKey2", 902}, {"SikyuKin2", 5000},
                    {"SikyuKey3", 32}, {"SikyuKin3", 7000.5}, {"SikyuKey4", 903}, {"SikyuKin4", 3000},
                    {"SikyuKey5", 999}, {"SikyuKin5", 1}});
            // 11 is a marker: wherever it is still found afterwards, the step did not touch the
            // row.
            insert(QStringLiteral("tBeforeMeisai"), {{"SearchKey", key}, {"SyainKey", syain}, {"ShikyuKubun", 1},
                                                     {"SyoriNen", 2024}, {"ShikyuKai", round}, {"SyahoGoukei", 11}});
        }
    // A finalised round without a payslip keeps its row.
    exec(QStringLiteral("DELETE FROM tMeisai WHERE SyainKey = 2 AND ShikyuKai = 1"));
    run(&funcTo20044cnv);
    EXPECT_EQ(rows(QStringLiteral("SELECT SyainKey, ShikyuKai, SyahoGoukei FROM tBeforeMeisai ORDER BY SyainKey, ShikyuKai")),
              "1:1:107000.5 | 1:2:11 | 2:1:11 | 2:2:11");
    EXPECT_EQ(version(), 20044);
}

TEST_F(LaterSteps, TheYearEndMovesOffABonusPaidBeforeTheDecemberSalary)
{
    // Methods 1 to 4 are the ones that can move. With December's salary after the last bonus they
    // become 5 if that salary is finalised and 0 if it is not. Paid on the same day as the bonus,
    // or with no bonus rounds at all, they stay. Methods 0, 5 and 6 stay in every case.
    const struct {
        const char* december;
        bool finalised;
        int rounds;
        const char* methods;  // of employees with methods 0 to 6
    } cases[] = {
        {"2024-12-25", true, 2, "0:5:5:5:5:5:6"},
        {"2024-12-25", false, 2, "0:0:0:0:0:5:6"},
        {"2024-12-10", true, 2, "0:1:2:3:4:5:6"},  // paid with the last bonus
        {"2024-12-25", true, 0, "0:1:2:3:4:5:6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.december);
        buildAt(20145);
        // Employee m + 1 gets method m, so the keys 1 to 7 read back in order give the methods in
        // the order of the expected text.
        for (int m = 0; m <= 6; ++m)
            employee(m + 1, {{"NenchoSyori", m}});
        // SyoyoKaisuu says how many of the bonus dates count. With 0 the date in the second slot
        // is still there but must be ignored.
        exec(QStringLiteral("UPDATE mSimeSikyu SET SyoyoKaisuu = %1, SyoyoSikyu02 = '2024-12-10 00:00:00', "
                            "KyuyoSikyu12 = '%2 00:00:00'")
                 .arg(c.rounds)
                 .arg(QLatin1String(c.december)));
        exec(QStringLiteral("UPDATE tKakutei SET KyuyoKakutei12 = %1").arg(c.finalised ? 1 : 0));
        run(&funcTo20246cnv);
        QStringList methods;
        for (int key = 1; key <= 7; ++key)
            methods << QString::number(number(QStringLiteral("SELECT NenchoSyori FROM mSyain WHERE SearchKey = %1").arg(key)));
        EXPECT_EQ(methods.join(QLatin1Char(':')).toStdString(), std::string(c.methods));
        EXPECT_EQ(rows(QStringLiteral("SELECT Set11, Set12, Set13 FROM tTaihiKbn")), "0:16757864:16773087");
        closeFolder(folder());
    }
}

TEST_F(LaterSteps, TheSubstituteHolidayOf2008IsMarkedOnlyWhenAskedFor)
{
    // Declining the question and being in another year both have to leave the calendar as it is;
    // only 2008 with Ok marks it.
    for (const auto& [year, answer] : {std::pair{2008, MsgScript::Ok}, {2008, MsgScript::Cancel}, {2009, MsgScript::Ok}}) {
        SCOPED_TRACE(year * 10 + answer);
        buildAt(20248);
        exec(QStringLiteral("UPDATE mKaisya SET SyoriNen = %1").arg(year));
        // Both calendar tables are emptied so that the rows listed at the end are exactly the ones
        // put in below.
        exec(QStringLiteral("DELETE FROM mCalend"));
        exec(QStringLiteral("DELETE FROM tCalDay"));
        for (const int cal : {1, 2}) {
            insert(QStringLiteral("mCalend"), {{"Searchkey", cal}});
            // 6 May 2008 was the substitute holiday; the 7th is there to show that the
            // neighbouring day keeps its 0. Two calendars show that the mark is set in each of
            // them.
            for (const int hizuke : {20080506, 20080507})
                insert(QStringLiteral("tCalDay"), {{"Calender", cal}, {"Getudo", 200805}, {"Hizuke", hizuke}, {"Kyuujitu", 0}});
        }
        MsgScript script{answer};
        ASSERT_TRUE(funcTo20349cnv(folder(), kCaption));
        // In 2009 the step asks nothing, even though the calendar still holds the days of 2008.
        EXPECT_EQ(script.count(), year == 2008 ? 1 : 0);
        const bool marked = year == 2008 && answer == MsgScript::Ok;
        EXPECT_EQ(rows(QStringLiteral("SELECT Calender, Hizuke, Kyuujitu, KyuujituNM FROM tCalDay ORDER BY Calender, Hizuke")),
                  marked ? "1:20080506:1:振替休日 | 1:20080507:0:- | 2:20080506:1:振替休日 | 2:20080507:0:-"
                         : "1:20080506:0:- | 1:20080507:0:- | 2:20080506:0:- | 2:20080507:0:-");
        // Cancel refuses the holiday, not the step: the version is written all the same.
        EXPECT_EQ(version(), 20349);
        closeFolder(folder());
    }
}

// ---------------------------------------------------------------- 2.02-48

TEST_F(LaterSteps, ThePremiumHistoryHoldsBothSharesOfEveryFinalisedPayment)
{
    buildAt(20247);
    // Leaves item 901 as the only one that counts for employment insurance, so its base is exactly
    // the 300000 of the payslip.
    exec(QStringLiteral("UPDATE mKoumoku SET KoyouHoken = 0"));
    insert(QStringLiteral("mKoumoku"), {{"SearchKey", 901}, {"SortKey", 901}, {"ShikyuKubun", 0}, {"ItemGroup", 1},
                                        {"ItemMei", "雇用対象"}, {"ItemAttr", 0}, {"KoyouHoken", true}});
    // Rates are per mille, S for the employee's share and B for the employer's. KoukinJoin is 0,
    // so both Koukin columns must come out as 0.
    exec(QStringLiteral("UPDATE mKaisya SET KenpoJoin = 1, KounenJoin = 1, KoukinJoin = 0, KoyouJoin = 1, "
                        "KenpoSKRitu = 41, KenpoBKRitu = 41, KaigoSRitu = 9, KaigoBRitu = 9, KounenSKRitu = 76.5, "
                        "KounenBKRitu = 76.5, IppanSRitu = 4, IppanBRitu = 7, JidouTeate = 1.3, "
                        "KenpoSSRitu = 41, KenpoBSRitu = 41, KaigoSSRitu = 0, KaigoBSRitu = 0"));
    exec(QStringLiteral("UPDATE mSimeSikyu SET KyuyoKaisiMM = 1, KyuyoSyoriMM = 2, SyoyoKaisiKai = 1, SyoyoSyoriKai = 1, "
                        "SyoyoSikyu01 = '2024-07-10 00:00:00'"));
    // January and bonus round 1 are finalised, February is not, so February's payslip must bring
    // no history row.
    exec(QStringLiteral("UPDATE tKakutei SET KyuyoKakutei1 = 1, KyuyoKakutei2 = 0, SyoyoKakutei1 = 1"));
    const QVariantMap insured{{"KenkoFlg", true}, {"KaigoFlg", false}, {"KonenFlg", true}, {"KoyoFlg", true},
                              {"MenjyoFlg", false}, {"KenkoHoken_A", 300000}, {"KonenHoken_A", 300000},
                              {"JyugyoinKbn", 1}, {"KoyoCompKbn", 0}};
    employee(1, insured);
    employee(2, {{"KenkoFlg", true}});
    employee(3, {{"KenkoFlg", true}});
    // Insured like employee 1, so only the lack of a payslip can explain why no row appears.
    employee(4, insured);  // no payslip
    // Item 35 stands in two slots, with 99 and then 12300. The later slot wins, which is why the
    // history shows 12300.
    int key = 0;
    for (const int month : {1, 2})
        insert(QStringLiteral("tMeisai"), {{"SearchKey", ++key}, {"SyainKey", 1}, {"ShikyuKubun", 0}, {"ShikyuKai", month},
                                           {"SikyuKey1", 901}, {"SikyuKin1", 300000}, {"KoujoKey1", 35}, {"KoujoKin1", 99},
                                           {"KoujoKey2", 36}, {"KoujoKin2", 22950}, {"KoujoKey3", 38}, {"KoujoKin3", 1200},
                                           {"KoujoKey4", 35}, {"KoujoKin4", 12300}});
    // Bonus rounds over the health cap of the fiscal year: 5,000,000 and
    // 4,800,000 paid earlier in it, one before it.
    for (const auto& [syain, earlier] : {std::pair{2, 5000000}, {3, 4800000}}) {
        // The bonus is cut to whole thousands, 600999 to 600000, before the premium is worked out;
        // the 999 added to the earlier bonus tests the same cut there.
        insert(QStringLiteral("tMeisai"), {{"SearchKey", ++key}, {"SyainKey", syain}, {"ShikyuKubun", 1}, {"ShikyuKai", 1},
                                           {"SikyuKey1", 901}, {"SikyuKin1", 600999}, {"KoujoKey1", 44}, {"KoujoKin1", 16400}});
        insert(QStringLiteral("tBeforeMeisai"), {{"SearchKey", key}, {"SyainKey", syain}, {"ShikyuKubun", 1},
                                                 {"SyoriNen", 2024}, {"ShikyuKai", 9}, {"SikyuGoukei", earlier + 999},
                                                 {"Sikyubi", day(2024, 6, 10)}});
        // Dated 31 March, one day before the fiscal year of the July bonus begins. If these
        // 3,000,000 were counted, both employees would be over the cap and have no base left.
        insert(QStringLiteral("tBeforeMeisai"), {{"SearchKey", key + 100}, {"SyainKey", syain}, {"ShikyuKubun", 1},
                                                 {"SyoriNen", 2023}, {"ShikyuKai", 9}, {"SikyuGoukei", 3000000},
                                                 {"Sikyubi", day(2024, 3, 31)}});
    }
    run(&funcTo20248cnv);
    // The employer's share is the premium at both rates less what the employee paid. Employee 2
    // has 400,000 left under a cap of 5,400,000: 32,800 in all, less 16,400, gives 16,400.
    // Employee 3 has the full 600,000: 49,200 less 16,400 gives 32,800. For employee 1, 300,000 at
    // 7 and at 1.3 per mille gives the 2,100 and the 390.
    EXPECT_EQ(rows(QStringLiteral("SELECT SyainKey, ShikyuKubun, SyoriNen, ShikyuKai, KenpoHousyu, KenpoSKin, KenpoBKin, "
                                  "KounenSKin, KounenBKin, KoukinSKin, KoukinBKin, KoyouSKin, KoyouBKin, JidouTeate "
                                  "FROM tBeforeHoken ORDER BY SyainKey, ShikyuKubun, ShikyuKai")),
              "1:0:2024:1:0:12300:12300:22950:22950:0:0:1200:2100:390 | "
              "2:1:2024:1:0:16400:16400:0:0:0:0:0:0:0 | "
              "3:1:2024:1:0:16400:32800:0:0:0:0:0:0:0");
    EXPECT_EQ(version(), 20248);
}

// ---------------------------------------------------------------- 2.04-50

TEST_F(LaterSteps, TheHealthPremiumIsSplitIntoItsBasicAndSpecificParts)
{
    buildAt(20349);
    // Three rates can give up the specific 16.5 and keep 24.5. The fourth is only 15, so its basic
    // part ends at 0 and not below, and the user is told.
    exec(QStringLiteral("UPDATE mKaisya SET KenpoSKRitu = 41, KenpoBKRitu = 41, KenpoSSRitu = 41, KenpoBSRitu = 15, "
                        "KenpoHasuu = 0"));
    insert(QStringLiteral("tSyaho"), {{"SearchKey", 1}, {"SyainKey", 1}, {"Bikou", "二十字までの備考"}});
    // KenkoHoken is the premium in use and KenkoHoken_Org the computed one. They differ for
    // employee 2, so the test can see that an amount of the company's own is not overwritten by
    // the computed one.
    const struct {
        int key;
        double premium, computed;
        QVariant birth;
        bool exemptBefore;
    } employees[] = {
        {1, 12300, 12300, day(1990, 5, 1), true},  // under 64: exemption goes
        {2, 21000, 20000, day(1960, 4, 2), true},  // 64 only on 2 April
        {3, 12300, 12300, day(1960, 4, 1), true},  // 64 on 1 April
        {4, 12300, 12300, QVariant(), true},       // no birthday
    };
    for (const auto& e : employees)
        employee(e.key, {{"KenkoHoken_A", 300000}, {"KenkoHoken", e.premium}, {"KenkoHoken_Org", e.computed},
                         {"BirthDay", e.birth}, {"MenjyoFlg", e.exemptBefore}});
    MsgScript script;
    ASSERT_TRUE(funcTo20450cnv(folder(), kCaption)) << qPrintable(script.shown().value(script.count() - 1).text);
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.shown().at(0).text.contains(QStringLiteral("KenpoBSRitu（15）"))) << qPrintable(script.shown().at(0).text);
    EXPECT_EQ(rows(QStringLiteral("SELECT KenpoSKRitu, KenpoBKRitu, KenpoSSRitu, KenpoBSRitu, KenpoSKRituT, KenpoBKRituT, "
                                  "KenpoSSRituT, KenpoBSRituT, ShikyuRituS, IkujiRituS FROM mKaisya")),
              "24.5:24.5:24.5:0:16.5:16.5:16.5:16.5:100:0");
    // At 300,000 the specific part is 4950 and the computed basic part 7350. The premium in use
    // only loses the specific part, so employee 2 goes from 21000 to 16050 while the computed
    // 20000 is replaced by 7350. The exemption goes from those not yet 64 on 1 April and stays
    // where no birthday is known.
    EXPECT_EQ(rows(QStringLiteral("SELECT SearchKey, KenkoHokenT, KenkoHokenT_Org, KenkoHoken, KenkoHoken_Org, MenjyoFlg "
                                  "FROM mSyain WHERE SearchKey <= 4 ORDER BY SearchKey")),
              "1:4950:4950:7350:7350:0 | 2:4950:4950:16050:7350:0 | 3:4950:4950:7350:7350:1 | 4:4950:4950:7350:7350:1");
    // Widening the field means carrying the rows over, so the text is read back as well.
    EXPECT_EQ(db().tableDef(QStringLiteral("tSyaho")).field(QStringLiteral("Bikou"))->size, 40);
    EXPECT_EQ(text(QStringLiteral("SELECT Bikou FROM tSyaho")), QStringLiteral("二十字までの備考"));
    EXPECT_EQ(version(), 20450);
}

TEST_F(LaterSteps, SixPremiumDeductionItemsComeInTogether)
{
    buildAt(20349);
    // Rates that are all large enough to split give no message, so the only one left to count is
    // about the item name.
    exec(QStringLiteral("UPDATE mKaisya SET KenpoSKRitu = 41, KenpoBKRitu = 41, KenpoSSRitu = 41, KenpoBSRitu = 41"));
    // KOMOKU holds the last item key given out; the six new items must take the six keys after it.
    const int komoku = number(QStringLiteral("SELECT KOMOKU FROM mReCount"));
    // The items go behind the deduction items of their kind (this company's
    // sort keys have gaps where later items were taken out).
    const auto behind = [&](int kind) {
        // The larger of the row count and the highest sort key, since gaps make the two differ.
        // COALESCE covers a kind without deduction items, where MAX(SortKey) is NULL and would
        // make the whole result NULL.
        return number(QStringLiteral("SELECT MAX(COUNT(*), COALESCE(MAX(SortKey), 0)) FROM mKoumoku WHERE ShikyuKubun = %1 "
                                     "AND ItemGroup = 2 AND SortKey < 1000")
                          .arg(kind));
    };
    // Read before the step runs, because afterwards the new items would be counted too.
    const int salaryCount = behind(0), bonusCount = behind(1);
    // A salary item of the name asks for a new name once: the bonus item
    // of that name is another pay kind's.
    insert(QStringLiteral("mKoumoku"), {{"SearchKey", 991}, {"SortKey", 991}, {"ShikyuKubun", 0}, {"ItemGroup", 1},
                                        {"ItemMei", "基本保険料"}});
    MsgScript script;
    // The first name typed goes to the existing item and the second to the new one, so the clash
    // is settled in a single round.
    script.typeNames(QStringLiteral("旧基本保険料"), QStringLiteral("基本保険料"));
    ASSERT_TRUE(funcTo20450cnv(folder(), kCaption)) << qPrintable(script.shown().value(script.count() - 1).text);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines().first(),
              QStringLiteral("明細控除項目（給与）として［基本保険料］が追加されますが、既に同一名の給与支給項目が存在します。"
                             "どちらかの項目名を変更する必要があります。"));
    QStringList want;
    const char* const names[] = {"基本保険料", "特定保険料", "介護保険料"};
    // The first three are salary items and the last three bonus items, each kind numbered on from
    // its own end. For n = 4 that is key KOMOKU + 5, kind 1, 特定保険料, at bonusCount + 2.
    for (int n = 0; n < 6; ++n) {
        const int key = komoku + 1 + n;
        want << QStringLiteral("%1:KOUJYO%2:%3:%4:%5:%1")
                    .arg(key)
                    .arg(key, 4, 10, QLatin1Char('0'))
                    .arg(n / 3)
                    .arg(QString::fromUtf8(names[n % 3]))
                    .arg((n < 3 ? salaryCount : bonusCount) + 1 + n % 3);
    }
    // The inner CASE gives the key back only if one of Koujo3 to Koujo8 holds it, so the last
    // column proves that each item is linked. The bound of 900 keeps item 991 out of the list.
    EXPECT_EQ(rows(QStringLiteral("SELECT k.SearchKey, k.ItemSign, k.ShikyuKubun, k.ItemMei, k.SortKey, "
                                  "(SELECT CASE k.SearchKey WHEN l.Koujo3 THEN l.Koujo3 WHEN l.Koujo4 THEN l.Koujo4 "
                                  "WHEN l.Koujo5 THEN l.Koujo5 WHEN l.Koujo6 THEN l.Koujo6 WHEN l.Koujo7 THEN l.Koujo7 "
                                  "WHEN l.Koujo8 THEN l.Koujo8 END FROM tKmkLink l) "
                                  "FROM mKoumoku k WHERE k.SearchKey > %1 AND k.SearchKey < 900 ORDER BY k.SearchKey")
                       .arg(komoku)),
              want.join(QStringLiteral(" | ")).toStdString());
    EXPECT_EQ(rows(QStringLiteral("SELECT Koujo3, Koujo8 FROM tKmkLink")),
              QStringLiteral("%1:%2").arg(komoku + 1).arg(komoku + 6).toStdString());
    EXPECT_EQ(number(QStringLiteral("SELECT KOMOKU FROM mReCount")), komoku + 6);
    EXPECT_EQ(text(QStringLiteral("SELECT ItemMei FROM mKoumoku WHERE SearchKey = 991")), QStringLiteral("旧基本保険料"));
}

TEST_F(LaterSteps, AFullDeductionGroupLeavesThePremiumItemsOutAndSaysWhy)
{
    // 77 items are still accepted, although the three new ones bring the group to 80; the limit is
    // held against what is there before the step. 78 is the first count that is refused.
    for (const int salaryItems : {77, 78}) {
        SCOPED_TRACE(salaryItems);
        buildAt(20349);
        exec(QStringLiteral("UPDATE mKaisya SET KenpoSKRitu = 41, KenpoBKRitu = 41, KenpoSSRitu = 41, KenpoBSRitu = 41"));
        exec(QStringLiteral("DELETE FROM mKoumoku WHERE ShikyuKubun = 0 AND ItemGroup = 2"));
        // Keys from 2001 on keep these items out of the queries below, which look for new ones
        // between KOMOKU and 2000.
        for (int n = 1; n <= salaryItems; ++n)
            insert(QStringLiteral("mKoumoku"), {{"SearchKey", 2000 + n}, {"SortKey", n}, {"ShikyuKubun", 0}, {"ItemGroup", 2},
                                                {"ItemMei", QStringLiteral("控除%1").arg(n)}});
        const int komoku = number(QStringLiteral("SELECT KOMOKU FROM mReCount"));
        MsgScript script;
        ASSERT_TRUE(funcTo20450cnv(folder(), kCaption));
        if (salaryItems == 77) {
            EXPECT_EQ(script.count(), 0);
            EXPECT_EQ(rows(QStringLiteral("SELECT SortKey FROM mKoumoku WHERE ShikyuKubun = 0 AND SearchKey > %1 AND SearchKey < 2000 "
                                          "ORDER BY SearchKey")
                               .arg(komoku)),
                      "78 | 79 | 80");
        } else {
            ASSERT_EQ(script.count(), 1);
            EXPECT_EQ(script.shown().at(0).lines().first(),
                      QStringLiteral("明細控除項目（給与）が78項目あり、上限の77項目を超えているため、"));
            // Salary and bonus are counted together here: a full salary group also keeps the three
            // bonus items out, though their own group has room.
            EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM mKoumoku WHERE SearchKey > %1 AND SearchKey < 2000").arg(komoku)), 0);
            // The link stays at 0 and the key counter where it was, so no key is used up by items
            // that were not added.
            EXPECT_EQ(rows(QStringLiteral("SELECT Koujo3, KOMOKU FROM tKmkLink, mReCount")),
                      QStringLiteral("0:%1").arg(komoku).toStdString());
            // The rest of the step stands.
            EXPECT_EQ(amount(QStringLiteral("SELECT KenpoSKRituT FROM mKaisya")), 16.5);
        }
        EXPECT_EQ(version(), 20450);
        closeFolder(folder());
    }
}

// ---------------------------------------------------------------- 2.04-51 to 2.05-55

TEST_F(LaterSteps, PrintMenuEntriesAreNamedAndAllowed)
{
    buildAt(20450);
    run(&funcTo20451cnv);
    // Each of the three menu slots needs both a name and the flag 1.
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemMei54, Koumoku54, ItemMei55, Koumoku55, ItemMei56, Koumoku56 FROM tPMMente")),
              "締／支給日設定:1:社員情報設定:1:有給休暇設定:1");
}

TEST_F(LaterSteps, YearEndDetailRowsComeFromTheMonthsWithPayslips)
{
    buildAt(20451);
    // One row with a whole quantity and one without: the change of type must turn 12 into a real
    // number and the empty field into a real 0.
    insert(QStringLiteral("tChoJyoM"), {{"SearchKey", 1}, {"RowNo", 1}, {"Suuryo", 12}});
    insert(QStringLiteral("tChoJyoM"), {{"SearchKey", 1}, {"RowNo", 2}});
    insert(QStringLiteral("tNenHkn"), {{"SearchKey", 1}});
    employee(1);
    employee(2);
    // Salary months 1 to 3 are open, but the bonus range runs from 1 to 0 and is empty, so the
    // bonus payslip of employee 2 may not produce a row.
    exec(QStringLiteral("UPDATE mSimeSikyu SET KyuyoKaisiMM = 1, KyuyoSyoriMM = 3, SyoyoKaisiKai = 1, SyoyoSyoriKai = 0"));
    int key = 0;
    for (const int month : {1, 2, 3})
        insert(QStringLiteral("tMeisai"), {{"SearchKey", ++key}, {"SyainKey", 1}, {"ShikyuKubun", 0}, {"ShikyuKai", month},
                                           {"FuyouNinzu", 2}, {"SikyuKey3", 28}, {"SikyuKin3", 1}, {"SikyuKey7", 28},
                                           {"SikyuKin7", 250000}, {"KoujoKey1", 39}, {"KoujoKin1", 35000},
                                           {"KoujoKey2", 41}, {"KoujoKin2", 4770}});
    // A payslip without amounts still gives a row, with sums of 0 and the number of dependants
    // left empty.
    insert(QStringLiteral("tMeisai"), {{"SearchKey", ++key}, {"SyainKey", 2}, {"ShikyuKubun", 0}, {"ShikyuKai", 2}});
    insert(QStringLiteral("tMeisai"), {{"SearchKey", ++key}, {"SyainKey", 2}, {"ShikyuKubun", 1}, {"ShikyuKai", 1}});
    // An existing computed row stays; a hand-entered one does not block.
    insert(QStringLiteral("tNenchoMeisai"), {{"Syain", 1}, {"SikyuKbn", 0}, {"SikyuKai", 2}, {"InputKbn", 0}, {"KazeiSikyu", 7}});
    // InputKbn tells computed rows (0) from hand-entered ones (1). Month 3 therefore ends with two
    // rows, while month 2 keeps its computed 7.
    insert(QStringLiteral("tNenchoMeisai"), {{"Syain", 1}, {"SikyuKbn", 0}, {"SikyuKai", 3}, {"InputKbn", 1}, {"KazeiSikyu", 8}});
    run(&funcTo20552cnv);
    EXPECT_EQ(rows(QStringLiteral("SELECT Syain, SikyuKbn, SikyuKai, InputKbn, FuyouSu, KazeiSikyu, SyahoKoujyo, CalcZeigaku, "
                                  "Genzei FROM tNenchoMeisai ORDER BY Syain, SikyuKbn, SikyuKai, InputKbn")),
              "1:0:1:0:2:250000:35000:4770:0 | 1:0:2:0:-:7:-:-:- | 1:0:3:0:2:250000:35000:4770:0 | "
              "1:0:3:1:-:8:-:-:- | 2:0:2:0:-:0:0:0:0");
    EXPECT_EQ(db().tableDef(QStringLiteral("tChoJyoM")).field(QStringLiteral("Suuryo"))->type, FieldType::Float);
    EXPECT_EQ(rows(QStringLiteral("SELECT Suuryo, typeof(Suuryo) FROM tChoJyoM ORDER BY RowNo")), "12:real | 0:real");
    EXPECT_EQ(rows(QStringLiteral("SELECT Tekiyo1, Tekiyo3 FROM tNenHkn")), "-:-");
    // Quantities already fractional are not rebuilt.
    exec(QStringLiteral("UPDATE tChoJyoM SET Suuryo = 1.25 WHERE RowNo = 1"));
    // Puts the folder back to the version the step starts from, so that it can run a second time
    // over its own result.
    exec(QStringLiteral("UPDATE mKaisya SET Version = 20451"));
    run(&funcTo20552cnv);
    // Carrying the column over again could round the fraction away; 1.25 shows that a column
    // already of the new type is left as it is.
    EXPECT_EQ(amount(QStringLiteral("SELECT Suuryo FROM tChoJyoM WHERE RowNo = 1")), 1.25);
}

TEST_F(LaterSteps, FamilyRowsGetTheirColumnsAndTheHistoryItsSharesFromFreeEntries)
{
    buildAt(20552);
    insert(QStringLiteral("tFamily"), {{"Syain", 5}, {"GroupKbn", 1}, {"RowID", 1}, {"Name", "子"}});
    insert(QStringLiteral("tFamily"), {{"Syain", 5}, {"GroupKbn", 1}, {"RowID", 2}});
    // The 1 and the 2 are markers. An entry for item 35 replaces the first, and since round 3 has
    // no entry for item 36 the second has to stay.
    insert(QStringLiteral("tBeforeHoken"), {{"SyainKey", 5}, {"ShikyuKubun", 0}, {"SyoriNen", 2008}, {"ShikyuKai", 3},
                                            {"KenpoSKin", 1}, {"KounenSKin", 2}});
    insert(QStringLiteral("tBeforeHoken"), {{"SyainKey", 5}, {"ShikyuKubun", 1}, {"SyoriNen", 2008}, {"ShikyuKai", 2}});
    // Item 35 is the health premium of a salary and 44 that of a bonus, so the 99 under 35 in a
    // bonus round is ignored. The last entry belongs to round 4, which has no history row, and
    // none may be created for it.
    const struct {
        int kubun, kai, item;
        double value;
    } free[] = {{0, 3, 35, 12300}, {0, 3, 38, 1200}, {1, 2, 44, 16400}, {1, 2, 35, 99}, {0, 4, 36, 77}};
    int key = 0;
    for (const auto& f : free)
        insert(QStringLiteral("tBMFree"), {{"SearchKey", ++key}, {"SyainKey", 5}, {"ShikyuKubun", f.kubun}, {"SyoriNen", 2008},
                                           {"ShikyuKai", f.kai}, {"FreeItemKey", f.item}, {"FreeItem", f.value}});
    // The columns and the shares are checked after the whole stretch up to 20555, so a later step
    // that disturbed an earlier one's work would show too.
    runChain(20552, 20555);
    EXPECT_EQ(rows(QStringLiteral("SELECT RowID, Name, Gensen, Sinsei FROM tFamily ORDER BY RowID")), "1:子:0:1 | 2:-:0:1");
    EXPECT_EQ(rows(QStringLiteral("SELECT ShikyuKubun, KenpoSKin, KounenSKin, KoukinSKin, KoyouSKin FROM tBeforeHoken "
                                  "ORDER BY ShikyuKubun")),
              "0:12300:2:-:1200 | 1:16400:-:-:-");
    EXPECT_EQ(version(), 20555);
}

// ---------------------------------------------------------------- 2.06-56 and 2.07-57

using PrefectureRates = CodeTablesTest;

TEST_F(PrefectureRates, TheCompanysPrefectureGivesItsEmployeesTheirPremiums)
{
    // The front part of the post code is looked up in the postal table and the name found there
    // gives the prefecture. A code without a match and a folder without the table both fall back
    // to 13, Tokyo.
    const struct {
        const char* post;
        const char* townTop;  // nullptr: no postal table
        const char* townName;
        int prefecture;
    } cases[] = {{"060-0001", "060", "北海道", 1}, {"380-0001", "380", "長野県", 20}, {"100-0001", "100", "東京都", 13},
                 {"999-9999", "060", "北海道", 13}, {"060-0001", nullptr, "", 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.post);
        buildAt(20555);
        if (c.townTop)
            town(QLatin1String(c.townTop), QString::fromUtf8(c.townName));
        else
            Database(kubun()).execSQL(QStringLiteral("DROP TABLE tTown"));
        // Rounding code 0 rounds up, which matters for employee 3, and a care rate of 0 keeps care
        // insurance out of the computed premiums.
        exec(QStringLiteral("UPDATE mKaisya SET PostCode = '%1', KenpoHasuu = 0, KaigoSRitu = 0").arg(QLatin1String(c.post)));
        // Premiums equal to their computed value are worked out again.
        employee(1, {{"Housyu", 300000}, {"KenkoHokenT", 1}, {"KenkoHokenT_Org", 1}, {"KenkoHoken", 5}, {"KenkoHoken_Org", 5}});
        // Premiums that differ from their computed value count as entered by hand and must stay as
        // they are; only the prefecture is filled in.
        employee(2, {{"Housyu", 300000}, {"KenkoHokenT", 4000}, {"KenkoHokenT_Org", 1}, {"KenkoHoken", 5}, {"KenkoHoken_Org", 6}});
        // Pay of 0 falls into the lowest grade, 58,000: 16 per mille gives 928, and 24.9 per mille
        // gives 1444.2, rounded up to 1445.
        employee(3, {{"Housyu", 0}, {"KenkoHokenT", 0}, {"KenkoHokenT_Org", 0}, {"KenkoHoken", 0}, {"KenkoHoken_Org", 0}});
        // The 100 already held as care insurance comes off the basic part: 7470 less 100 is 7370.
        employee(4, {{"Housyu", 300000}, {"KenkoHokenT", 0}, {"KenkoHokenT_Org", 0}, {"KenkoHoken", 9}, {"KenkoHoken_Org", 9},
                     {"KaigoHoken", 100}});
        run(&funcTo20656cnv);
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM tHoken")), 47);
        // One prefecture each with a high, a middle and a low basic rate; the specific rate of 16
        // is the same everywhere.
        EXPECT_EQ(rows(QStringLiteral("SELECT KenMei, KihonKyuyoS, KihonSyoyoB, TokuteiKyuyoS, TokuteiSyoyoB FROM tHoken "
                                      "WHERE SearchKey IN (1, 13, 20) ORDER BY SearchKey")),
                  "北海道:25.3:25.3:16:16 | 東京都:24.9:24.9:16:16 | 長野県:24.75:24.75:16:16");
        EXPECT_EQ(number(QStringLiteral("SELECT Todohuken FROM mKaisya")), c.prefecture);
        if (c.prefecture == 13) {
            // Tokyo, grade 300,000: 40.9 per mille in all, 16 of it specific.
            EXPECT_EQ(rows(QStringLiteral("SELECT SearchKey, Todohuken, KenkoHokenT, KenkoHokenT_Org, KenkoHoken, KenkoHoken_Org "
                                          "FROM mSyain WHERE SearchKey <= 4 ORDER BY SearchKey")),
                      "1:13:4800:4800:7470:7470 | 2:13:4000:1:5:6 | 3:13:928:928:1445:1445 | 4:13:4800:4800:7370:7370");
        }
        EXPECT_EQ(version(), 20656);
        closeFolder(folder());
    }
}

TEST_F(PrefectureRates, EmployeesAlreadyRatedByPrefectureAreLeftAlone)
{
    // The folder already has the new layout and only its version is set back, so the step meets an
    // employee who has a prefecture. That employee keeps both the prefecture and the premium.
    buildAt(20656);
    employee(1, {{"Todohuken", 5}, {"KenkoHoken", 5}, {"KenkoHoken_Org", 5}});
    exec(QStringLiteral("UPDATE mKaisya SET Version = 20555, Todohuken = 0, PostCode = NULL"));
    run(&funcTo20656cnv);
    EXPECT_EQ(rows(QStringLiteral("SELECT Todohuken, KenkoHoken FROM mSyain WHERE SearchKey = 1")), "5:5");
    // The company itself has neither a prefecture nor a post code any more and gets the fallback.
    EXPECT_EQ(number(QStringLiteral("SELECT Todohuken FROM mKaisya")), 13);
}

TEST_F(LaterSteps, TheYearEndPayDateMovesToTheLatestPaymentOfTheYear)
{
    // The date moves to the later of KyuyoSimebi12 and the last bonus in use, but only forward: 31
    // December stays. With one round only the July bonus counts, so the 25 December left in the
    // second slot is ignored and the result is the 20th.
    const struct {
        const char* nencho;
        int rounds;
        const char* moved;
    } cases[] = {{"2009-12-10", 0, "2009-12-20"}, {"2009-12-10", 2, "2009-12-25"}, {"2009-12-31", 2, "2009-12-31"},
                 {"2009-12-10", 1, "2009-12-20"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nencho);
        buildAt(20656);
        employee(1);
        exec(QStringLiteral("UPDATE mSimeSikyu SET NenchoSikyubi = '%1 00:00:00', KyuyoSimebi12 = '2009-12-20 00:00:00', "
                            "SyoyoKaisuu = %2, SyoyoSikyu01 = '2009-07-10 00:00:00', SyoyoSikyu02 = '2009-12-25 00:00:00'")
                 .arg(QLatin1String(c.nencho))
                 .arg(c.rounds));
        run(&funcTo20757cnv);
        EXPECT_EQ(text(QStringLiteral("SELECT substr(NenchoSikyubi, 1, 10) FROM mSimeSikyu")), QLatin1String(c.moved));
        // DISTINCT folds the employees into one row, so a second row of 0:0:1 means that no
        // employee has other values.
        EXPECT_EQ(rows(QStringLiteral("SELECT KabusokuAllClear, KabusokuSikyuKbn, ClearMonth FROM mSimeSikyu "
                                      "UNION ALL SELECT DISTINCT KabusokuAllClear, KabusokuSikyuKbn, ClearMonth FROM mSyain")),
                  "0:0:1 | 0:0:1");
        closeFolder(folder());
    }
}

// ---------------------------------------------------------------- all of them

using FailingSteps = CodeTablesTest;

TEST_F(FailingSteps, From12237To20349LeaveTheFolderAtTheVersionBeforeThem)
{
    // This walk ends at 20349, where the next one begins, so no step between 12237 and 20757 falls
    // between the two.
    walkFailingSteps(12237, 20349);
}

TEST_F(FailingSteps, From20450To20757LeaveTheFolderAtTheVersionBeforeThem)
{
    // Starts on the version that the walk above ends with; its first step is therefore the one to
    // 20450.
    walkFailingSteps(20349, 20757);
}

TEST_F(PrefectureRates, TheChainBringsAFolderOf12237ToTheLayoutsOf20757)
{
    buildAt(12237);
    // Rows of the oldest layout in this part have to pass through every later one, so employees,
    // payslips and insurance years are filled in before the chain starts.
    fixtures::addEmployees(folder(), 3);
    fixtures::addPayslips(folder());
    fixtures::addSyahoYears(folder(), 2);
    // Two months are finalised, but the range set next holds three; the two history tables below
    // depend on different ones of these numbers.
    exec(QStringLiteral("UPDATE tKakutei SET KyuyoKakutei1 = 1, KyuyoKakutei2 = 1"));
    exec(QStringLiteral("UPDATE mSimeSikyu SET KyuyoKaisiMM = 1, KyuyoSyoriMM = 3"));
    runChain(12237, 20757);
    EXPECT_EQ(version(), 20757);
    // Compares the layouts as well, since a chain can reach the right version number with a table
    // left in an older form.
    expectPayrollLayoutsOf(20757);
    // Premium history is kept for finalised months only: 3 employees by 2 months.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM tBeforeHoken")), 6);
    // Year-end detail rows follow the payslips whether finalised or not: 3 employees by 3 months.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM tNenchoMeisai")), 9);
    // Three names, once for salary and once for bonus.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM mKoumoku WHERE ItemMei IN ('基本保険料', '特定保険料', '介護保険料')")), 6);
}

}  // namespace
}  // namespace wd::versionup::test
