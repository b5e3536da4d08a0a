// Steps 1.09-07 to 1.14-25, each on a folder of the layout it upgrades
// from, and the early chain as a whole.
#include "dataselect/versionup/ChainTable.h"
#include "dataselect/versionup/LayoutRecord.h"
#include "dataselect/versionup/VersionUpRoutines.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "dataselect/versionup/tests/VersionUpFixture.h"
#include "outside/numseal/numseal.h"
#include "platform/core/dynlib.h"

namespace wd::versionup::test {
namespace {

using namespace db;


class EarlyLater : public VersionUpTest {};

// The whole hours stay and the fraction times 60 becomes the two decimals: 7.5 gives 30 minutes,
// so 7.30, and 160.25 gives 160.15.
TEST(JifunHenkan, HoursBecomeHoursAndMinutes)
{
    // 7.1 is held in binary slightly below 7.1, so minutes that were cut rather than rounded would
    // come out as 7.05 instead of 7.06.
    const struct {
        double in, out;
    } cases[] = {{7.5, 7.30}, {160.25, 160.15}, {7.1, 7.06}, {7.9, 7.54}, {0.25, 0.15}, {8, 8}, {7.7, 7.42}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(funcJifunHenkan(c.in), c.out) << c.in;
}

// One folder goes from 10907 to 11011 through four steps. Key 7 shows that the first password is
// padded to four digits, and key 12345 that a longer one is not cut.
TEST_F(EarlyLater, ImportCodesAndFirstPasswordsFromTheKey)
{
    // The passwords are sealed as the employee table keeps them.
    DynLib seal{QString::fromLatin1(numseal::kLibraryName)};
    ASSERT_EQ(seal.function<numseal_create_key_fn>(numseal::kCreateKeySymbol)(), 1);
    buildAt(10907, fixtures::Rows::Bare);
    insert(QStringLiteral("mSyain"), {{"SearchKey", 7}, {"SyainCD", "7"}, {"Bumon", 1}});
    insert(QStringLiteral("mSyain"), {{"SearchKey", 12345}, {"SyainCD", "12345"}, {"Bumon", 1}});
    exec(QStringLiteral("UPDATE mKaisya SET TimeTani = 1, WorkDaysMonth = 21.5, WorkTimeDay = 7.5, WorkTimeMonth = 160.25"));
    for (const StepFn step : {&funcTo10908cnv, &funcTo10909cnv, &funcTo11010cnv, &funcTo11011cnv})
        ASSERT_TRUE(step(folder(), kCaption));
    EXPECT_EQ(text(QStringLiteral("SELECT InportCode FROM mSyain WHERE SearchKey = 7")), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(amount(QStringLiteral("SELECT WorkTimeDay FROM mKaisya")), 7.30);
    EXPECT_DOUBLE_EQ(amount(QStringLiteral("SELECT WorkTimeMonth FROM mSyain WHERE SearchKey = 7")), 160.15);
    EXPECT_DOUBLE_EQ(amount(QStringLiteral("SELECT WorkDaysMonth FROM mSyain WHERE SearchKey = 7")), 21.5);
    // out is zeroed first and has room for 200 characters and the terminator, so fromLatin1 stops
    // at the end of what the library wrote. The Latin-1 temporary lives until the call returns.
    const auto unseal = [&](const QString& stored) {
        char out[201] = {};
        char keep[52] = {};
        seal.function<P_Check1_fn>(numseal::kCheckSymbol)(stored.toLatin1().constData(), numseal::kDecipher, out, keep);
        return QString::fromLatin1(out);
    };
    EXPECT_EQ(unseal(text(QStringLiteral("SELECT Password1 FROM mSyain WHERE SearchKey = 7"))), QStringLiteral("0007"));
    EXPECT_EQ(unseal(text(QStringLiteral("SELECT Password1 FROM mSyain WHERE SearchKey = 12345"))), QStringLiteral("12345"));
    // Joining with '' makes the result text whatever type the column is declared with. 1899-12-30
    // is day zero of OLE-style date counts, so the column holds a zero date and not null.
    EXPECT_EQ(text(QStringLiteral("SELECT JHDate || '' FROM mSyain WHERE SearchKey = 7")), QStringLiteral("1899-12-30 00:00:00"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM tSyoriNo")), 1);
    EXPECT_EQ(version(), 11011);
}

TEST_F(EarlyLater, TheFirstItemsFlagsAreRepairedForFoldersThatStartedAt10806)
{
    buildAt(10907, fixtures::Rows::Bare);
    // The key is 89 + n, so Sikyu1 points at 90 and Sikyu10 at 99. The flags start with values
    // that differ from the ones expected below, which makes the repair visible.
    for (int n = 1; n <= 10; ++n) {
        insert(QStringLiteral("mKoumoku"), {{"SearchKey", 89 + n}, {"SortKey", 89 + n}, {"ShikyuKubun", 0}, {"ItemGroup", 1},
                                            {"ItemSign", QStringLiteral("SHIKYU%1").arg(89 + n)},
                                            {"ItemMei", QStringLiteral("項目%1").arg(n)}, {"UseKubun1", false},
                                            {"KeisanKubun", 5}, {"UseKubun10", false}});
        exec(QStringLiteral("UPDATE tKmkLink SET Sikyu%1 = %2").arg(n).arg(89 + n));
    }
    // The step takes no starting version as an argument, so it is set beforehand. The setting
    // outlives the call and goes back to 0 for the tests that follow.
    setStartingDataVersion(10907);
    ASSERT_TRUE(funcTo10908cnv(folder(), kCaption));
    setStartingDataVersion(0);
    // The repair differs by item: 90, the first, gets KeisanKubun 1; 91, the second, keeps its 5
    // but gets SyukeiKubun 1; 95, the sixth, gets KeisanKubun 0.
    EXPECT_EQ(number(QStringLiteral("SELECT KeisanKubun FROM mKoumoku WHERE SearchKey = 90")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT KeisanKubun FROM mKoumoku WHERE SearchKey = 91")), 5);
    EXPECT_EQ(number(QStringLiteral("SELECT SyukeiKubun FROM mKoumoku WHERE SearchKey = 91")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT KeisanKubun FROM mKoumoku WHERE SearchKey = 95")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT UseKubun10 FROM mKoumoku WHERE SearchKey = 99")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM mKoumoku WHERE UseKubun1 = 1")), 10);
    EXPECT_EQ(number(QStringLiteral("SELECT Sikyu10 FROM tKmkLink")), 99);
}

TEST_F(EarlyLater, Step11215SetsTheRatesOfTheTimeAndRecodesTheEmployeeKind)
{
    buildAt(11114, fixtures::Rows::Bare);
    exec(QStringLiteral("UPDATE mKaisya SET IppanSRitu = 6, IppanBRitu = 9"));
    for (int k = 0; k <= 3; ++k)
        insert(QStringLiteral("mSyain"), {{"SearchKey", k + 1}, {"SyainCD", QString::number(k)}, {"Bumon", 1},
                                          {"InportCode", QString::number(k)}, {"JyugyoinKbn", k}});
    ASSERT_TRUE(funcTo11215cnv(folder(), kCaption));
    EXPECT_EQ(text(QStringLiteral("SELECT IppanSRitu || '/' || IppanBRitu || ' ' || NourinSRitu || '/' || NourinBRitu || "
                                  "' ' || KensetuSRitu || '/' || KensetuBRitu FROM mKaisya")),
              QStringLiteral("7.0/10.5 8.0/11.5 8.0/12.5"));
    // 0 stays, 1 and 2 both become 2, and 3 becomes null. group_concat skips nulls, so COALESCE
    // gives the last one a word; the inner ORDER BY is there to fix the sequence.
    EXPECT_EQ(text(QStringLiteral("SELECT group_concat(COALESCE(JyugyoinKbn, 'empty')) FROM (SELECT * FROM mSyain ORDER BY SearchKey)")),
              QStringLiteral("0,2,2,empty"));
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(SyukouKbn) FROM mSyain")), 0);
    EXPECT_TRUE(db().tableExists(QStringLiteral("tBeforeMeisai")));
}

// Holds a folder at 11215 with two employees, pay months 4 to 6 and a few pay and deduction items;
// a test adds its payslips and runs funcTo11316cnv.
class PaymentHistory : public EarlyLater {
protected:
    void SetUp() override
    {
        EarlyLater::SetUp();
        buildAt(11215, fixtures::Rows::Bare);
        exec(QStringLiteral("UPDATE mSimeSikyu SET KyuyoKaisiMM = 4, KyuyoSyoriMM = 6"));
        insert(QStringLiteral("tKmkLink"), {{"SearchKey", 2}});
        const auto item = [&](int key, int attr, bool koyou, int group = 1) {
            insert(QStringLiteral("mKoumoku"), {{"SearchKey", key}, {"SortKey", key}, {"ShikyuKubun", 0},
                                                {"ItemGroup", group}, {"ItemAttr", attr}, {"KoyouHoken", koyou},
                                                {"ItemSign", QStringLiteral("S%1").arg(key)},
                                                {"ItemMei", QStringLiteral("項目%1").arg(key)}});
        };
        // 31 carries the total of a payslip. 20 is the pay item with KoyouHoken off, and its
        // amount is taken off that total.
        item(31, 7, true);
        item(14, 0, true);
        item(20, 2, false);
        item(21, 0, true);
        item(39, 6, false, 2);
        item(42, 6, false, 2);
        // The two JyuminTax amounts differ so that a test can tell which one was read: month 5
        // takes the 7000 of JyuminTax7.
        for (const int k : {1, 2})
            insert(QStringLiteral("mSyain"), {{"SearchKey", k}, {"SyainCD", QString::number(k)}, {"Bumon", 1},
                                              {"InportCode", QString::number(k)}, {"JyugyoinKbn", 1}, {"KoyoFlg", true},
                                              {"JyuminTaxFlg", false}, {"JyuminTax6", 6000}, {"JyuminTax7", 7000}});
    }
    // Writes one tMeisai row of ShikyuKubun 0. The caller's fields go in last, so a name given
    // there replaces the default.
    void payslip(int key, int employee, int month, const QVariantMap& fields)
    {
        QVariantMap row{{"SearchKey", key}, {"SyainKey", employee}, {"ShikyuKubun", 0}, {"ShikyuKai", month}};
        row.insert(fields);
        insert(QStringLiteral("tMeisai"), row);
    }
};

TEST_F(PaymentHistory, ThePaymentHistoryIsMadeAgainFromThePayslips)
{
    // The total 250000 less the 20000 of item 20 gives 230000. Deduction 42 goes to Jyuminzei and
    // 39 to SyahoGoukei; 42 stands first here, so the step must go by item key and not by column
    // position.
    payslip(1, 1, 5, {{"SikyuKey1", 14}, {"SikyuKin1", 250000}, {"SikyuKey2", 20}, {"SikyuKin2", 20000},
                      {"SikyuKey3", 31}, {"SikyuKin3", 250000}, {"KoujoKey1", 42}, {"KoujoKin1", 12000},
                      {"KoujoKey2", 39}, {"KoujoKin2", 35000}});
    // No item 31: no total.
    payslip(2, 2, 5, {{"SikyuKey1", 14}, {"SikyuKin1", 250000}});
    ASSERT_TRUE(funcTo11316cnv(folder(), kCaption));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM tBeforeMeisai")), 6);
    Query q(db(), QStringLiteral("SELECT SikyuGoukei, Jyuminzei, SyahoGoukei, JyuminzeiM, SyugyoKbn, KoyouFlg, Sikyubi "
                                 "FROM tBeforeMeisai WHERE SyainKey = 1 AND ShikyuKai = 5"));
    q.open();
    EXPECT_EQ(q.field(0).asFloat(), 230000.0);
    EXPECT_EQ(q.field(1).asFloat(), 12000.0);
    EXPECT_EQ(q.field(2).asFloat(), 35000.0);
    EXPECT_EQ(q.field(3).asFloat(), 7000.0);
    EXPECT_EQ(q.field(4).asInteger(), 1);
    EXPECT_TRUE(q.field(5).asBoolean());
    EXPECT_EQ(q.field(6).asDateTime(), encodeDate(2024, 5, 25));
    // Item 14 alone holds 250000, but the sum starts from item 31 and is not added up from the
    // parts.
    EXPECT_EQ(amount(QStringLiteral("SELECT SikyuGoukei FROM tBeforeMeisai WHERE SyainKey = 2 AND ShikyuKai = 5")), 0.0);
    // A month without a payslip has its row with nothing in it.
    EXPECT_EQ(number(QStringLiteral("SELECT KoyouFlg FROM tBeforeMeisai WHERE SyainKey = 1 AND ShikyuKai = 4")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT BMEISAI FROM mReCount")), 6);
    // The previous closing date, a month back and cut to the month's end.
    exec(QStringLiteral("UPDATE mKaisya SET Version = 11215"));
    // A month before 2024-03-31 would be February 31, so the day is cut to 29, 2024 being a leap
    // year. Set3 holds the date as text with slashes.
    exec(QStringLiteral("UPDATE mSimeSikyu SET KyuyoSimebi01 = '2024-03-31'"));
    ASSERT_TRUE(funcTo11316cnv(folder(), kCaption));
    EXPECT_EQ(text(QStringLiteral("SELECT Set3 FROM tTaihiKbn")), QStringLiteral("2024/02/29"));
}

// The amount of a pay item marked YakuinHosyu is taken off the total. Here 250000 less 300000
// would be -50000, and the row gets 0 instead of a negative amount.
TEST_F(PaymentHistory, AnOfficersItemAboveTheTotalLeavesNothing)
{
    insert(QStringLiteral("mKoumoku"), {{"SearchKey", 50}, {"SortKey", 50}, {"ShikyuKubun", 0}, {"ItemGroup", 1},
                                        {"ItemAttr", 0}, {"KoyouHoken", true}, {"ItemSign", "S50"}, {"ItemMei", "役員報酬"}});
    payslip(1, 1, 5, {{"SikyuKey1", 50}, {"SikyuKin1", 300000}, {"SikyuKey2", 31}, {"SikyuKin2", 250000}});
    ASSERT_TRUE(funcTo11316cnv(folder(), kCaption));
    // The officers' mark comes with the step; 50 is marked by hand here.
    exec(QStringLiteral("UPDATE mKaisya SET Version = 11215"));
    exec(QStringLiteral("UPDATE mKoumoku SET YakuinHosyu = 1 WHERE SearchKey = 50"));
    ASSERT_TRUE(funcTo11316cnv(folder(), kCaption));
    EXPECT_EQ(amount(QStringLiteral("SELECT SikyuGoukei FROM tBeforeMeisai WHERE SyainKey = 1 AND ShikyuKai = 5")), 0.0);
    EXPECT_EQ(number(QStringLiteral("SELECT SyugyoKbn FROM tBeforeMeisai WHERE SyainKey = 1 AND ShikyuKai = 5")), 0);
}

TEST(FormulaDisplay, CodedFormsRenderWithTheNamesOfTheFolder)
{
    TFormulaNames names;
    // False means that the sign is unknown. kubun picks the brackets of the name: 0 gives ［］ and 1
    // gives 〔〕.
    names.item = [](const QString& sign, QString& name, int& kubun) {
        static const QHash<QString, std::pair<QString, int>> items{{"KINTAI0003", {"残業時間", 0}},
                                                                   {"SHIKYU0005", {"基本給", 0}},
                                                                   {"SHIKYU0033", {"賞与", 1}}};
        if (!items.contains(sign))
            return false;
        name = items.value(sign).first;
        kubun = items.value(sign).second;
        return true;
    };
    names.unitPrice = [](const QString& sign, QString& name) {
        name = sign == QLatin1String("KEITAN0002") ? QStringLiteral("時間単価") : QString();
        return !name.isEmpty();
    };
    // Operators turn full width and the spaces around and/or go, but digits stay as typed. A
    // trailing K, as in SHIKYU0005K, gives 「」, and unit prices get ｛｝. SONOTA0009 has no text and
    // vanishes, NOSUCH is shown by its sign, and an unclosed bracket is dropped with what follows
    // it.
    const struct {
        const char* coded;
        const char* shown;
    } cases[] = {
        {"([KINTAI0003]-8)*[KEITAN0002]/60", "（［残業時間］－8）×｛時間単価｝÷60"},
        {"[SHIKYU0005]>0 or [SONOTA0003]<=160", "［基本給］＞0｜《就業時間(１ヶ月)》≦160"},
        {"[SONOTA0002]>=8 and [SONOTA0001]<>0", "《就業時間(１日)》≧8＆《就業日数(１ヶ月)》≠0"},
        {"[SHIKYU0033]+[SHIKYU0005K]=1.5", "〔賞与〕＋「基本給」＝1.5"},
        {"[SONOTA0009]+[NOSUCH]", "＋［NOSUCH］"},
        {"[SHIKYU0005]+[SHIKYU", "［基本給］＋"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funcFormulaDisplay(QString::fromUtf8(c.coded), names).toStdString(), std::string(c.shown)) << c.coded;
}

TEST_F(EarlyLater, Step11424)
{
    buildAt(11423, fixtures::Rows::Bare);
    // ZenZan is YukyuZan less KonFuyo plus KonSyoka: 15 - 10 + 3 = 8 here and 15 - 10 + 12 = 17 in
    // the next row.
    insert(QStringLiteral("tYukyu"), {{"Syain", 1}, {"YukyuZan", 15}, {"KonFuyo", 10}, {"KonSyoka", 3}});
    insert(QStringLiteral("tYukyu"), {{"Syain", 2}, {"YukyuZan", 15}, {"KonFuyo", 10}, {"KonSyoka", 12}});
    // KaiFlg is set anew: department 1 has 2 beneath it and goes from 0 to 1, while 2 has none
    // beneath it and goes from 1 to 0. Department 3, at level 3, keeps its 1.
    insert(QStringLiteral("mBumon"), {{"SearchKey", 1}, {"BumonCD1", "01"}, {"BumonLevel", 0}, {"KaiFlg", false}});
    insert(QStringLiteral("mBumon"), {{"SearchKey", 2}, {"BumonCD1", "01"}, {"BumonCD2", "02"}, {"BumonLevel", 1}, {"KaiFlg", true}});
    insert(QStringLiteral("mBumon"), {{"SearchKey", 3}, {"BumonCD1", "02"}, {"BumonCD2", "01"}, {"BumonCD3", "01"},
                                      {"BumonCD4", "01"}, {"BumonLevel", 3}, {"KaiFlg", true}});
    // The old display text must be made again from the coded formula. JyoukenSikiG has no coded
    // formula beside it here, so its text must stay.
    insert(QStringLiteral("mKoumoku"), {{"SearchKey", 5}, {"ItemSign", "SHIKYU0005"}, {"ItemMei", "基本給"}, {"ShikyuKubun", 0},
                                        {"KeisanSikiTrue", "[SHIKYU0005]*2"}, {"KeisanSikiTrueG", "古い表示"},
                                        {"JyoukenSikiG", "残る"}});
    ASSERT_TRUE(funcTo11424cnv(folder(), kCaption));
    EXPECT_EQ(text(QStringLiteral("SELECT group_concat(ZenZan) FROM tYukyu")), QStringLiteral("8.0,17.0"));
    EXPECT_EQ(text(QStringLiteral("SELECT group_concat(KaiFlg) FROM mBumon")), QStringLiteral("1,0,1"));
    EXPECT_EQ(text(QStringLiteral("SELECT KeisanSikiTrueG || '/' || JyoukenSikiG FROM mKoumoku")), QStringLiteral("［基本給］×2/残る"));
    EXPECT_EQ(number(QStringLiteral("SELECT PaidZenKuri FROM mKaisya")), 0);
}

TEST_F(EarlyLater, ThePrintMenuThroughSteps11316And11425)
{
    buildAt(11215, fixtures::Rows::Bare);
    for (int n = 1; n <= 50; ++n)
        exec(QStringLiteral("UPDATE tPMMente SET ItemMei%1 = '旧%1', Koumoku%1 = 1").arg(n));
    ASSERT_TRUE(funcTo11316cnv(folder(), kCaption));
    // Old entry 20 moves down two places and a new one takes its number. By 49 the shift has grown
    // to five, as old 44 stands there, while old 50 keeps its place.
    EXPECT_EQ(text(QStringLiteral("SELECT ItemMei22 FROM tPMMente")), QStringLiteral("旧20"));
    EXPECT_EQ(text(QStringLiteral("SELECT ItemMei20 || Koumoku20 FROM tPMMente")), QStringLiteral("確定保険料算定基礎集計表0"));
    EXPECT_EQ(text(QStringLiteral("SELECT ItemMei49 || ItemMei50 FROM tPMMente")), QStringLiteral("旧44旧50"));
    for (const StepFn step : {&funcTo11317cnv, &funcTo11318cnv, &funcTo11319cnv, &funcTo11320cnv, &funcTo11321cnv,
                              &funcTo11422cnv, &funcTo11423cnv, &funcTo11424cnv, &funcTo11425cnv})
        ASSERT_TRUE(step(folder(), kCaption));
    // 121 fits 60 entries of two columns each and one column more.
    EXPECT_EQ(db().tableDef(QStringLiteral("tPMMente")).fields.size(), 121u);
    // A second shift by two: old 20 goes from 22 to 24, and the entry that step 11316 put at 20
    // goes to 22.
    EXPECT_EQ(text(QStringLiteral("SELECT ItemMei24 || ItemMei22 || ItemMei20 FROM tPMMente")),
              QStringLiteral("旧20確定保険料算定基礎集計表明細項目推移表"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM tPMMente WHERE ItemMei52 IS NULL AND ItemMei60 IS NULL AND "
                                    "Koumoku52 = 0 AND Koumoku60 = 0")),
              1);
    EXPECT_EQ(version(), 11425);
}

TEST_F(EarlyLater, AnErrorInAnyEarlyStepLeavesTheFolderAtTheVersionBeforeIt)
{
    int before = 0;
    for (const ChainRow& row : chainTable()) {
        // Later rows, rows without a function and the kEarlySteps row are passed over, and they
        // leave the value of before as it is.
        if (row.later() || !row.run || row.no == ChainRow::kEarlySteps)
            continue;
        SCOPED_TRACE(row.routine);
        buildAt(before);
        const auto kept = contents();
        // The hook answers true at the one point named after this routine, so the error comes
        // inside the step under test.
        setFaultHook([&](const QString& p) { return p == QStringLiteral("work:") + QLatin1String(row.routine); });
        MsgScript script;
        EXPECT_FALSE(row.run(folder(), kCaption));
        EXPECT_EQ(contents(), kept);
        setFaultHook({});
        closeFolder(folder());
        // The next row needs a folder at the version this one leaves: after funcTo10703cnv that is
        // 10703. A row that writes no version hands on its runsBelow instead.
        if (row.writes)
            before = row.writes;
        else
            before = row.runsBelow;
    }
}

TEST_F(EarlyLater, TheEarlyChainBringsAnOldCompanyToTheLayoutsOf11425)
{
    // The key has to be there before the chain runs, because its steps seal the employees' first
    // passwords.
    DynLib seal{QString::fromLatin1(numseal::kLibraryName)};
    ASSERT_EQ(seal.function<numseal_create_key_fn>(numseal::kCreateKeySymbol)(), 1);
    buildAt(0);
    fixtures::addEmployees(folder(), 3);
    runChain(0, 11425);
    EXPECT_EQ(version(), 11425);
    expectPayrollLayoutsOf(11425);
}

}  // namespace
}  // namespace wd::versionup::test
