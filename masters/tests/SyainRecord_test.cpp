// The employee record: a new employee's key and companion rows, the stored
// forms the save gives the row, the child rows, the sealed password, the
// copy, and a save that fails anywhere leaving every table as it was.
#include "masters/tests/SyainFixture.h"
#include "schema/InitSGTable.h"

#include "masters/KaisyaMyNumber.h"
#include "masters/SyainTanka.h"

namespace wd::masters::test {

using SyainRecord = SyainFixture;

TEST_F(SyainRecord, NewEmployeeTakesTheCounterAndItsCompanionRows)
{
    // The counter is read after funcSyainNew, so finding counter + 1 in InportCode shows that the
    // new edit only foretells its number. The save then gives the same number to the record as its
    // key.
    TSyainEdit e = funcSyainNew(company, KaisyaDef);
    const int counter = value(QStringLiteral("mReCount"), QStringLiteral("SYAIN")).toInt();
    EXPECT_EQ(e.row.s(QStringLiteral("InportCode")), QString::number(counter + 1));
    EXPECT_EQ(e.row.i(QStringLiteral("Todohuken")), int(KaisyaDef.Todohuken));
    EXPECT_EQ(e.row.i(QStringLiteral("JyugyoinKbn")), 2);
    e.row.set(QStringLiteral("SyainCD"), funcSyainCodePad(QStringLiteral("123")));
    procRowDateSet(e.row, QStringLiteral("NyusyaDay"), encodeDate(2020, 4, 1));
    MsgScript script;
    ASSERT_EQ(funcUpdateRecord(company, e, period(), kSyainTestCaption), SyainSave::Saved) << script.count();
    EXPECT_FALSE(e.isNew);
    EXPECT_EQ(e.key(), counter + 1);
    const QString where = QStringLiteral("SearchKey = %1").arg(e.key());
    EXPECT_EQ(value(QStringLiteral("mSyain"), QStringLiteral("InportCode"), where).toString(), QString::number(counter + 1));
    EXPECT_EQ(value(QStringLiteral("mSyain"), QStringLiteral("SyainCD"), where).toString(), QStringLiteral("       123"));
    // The companion tables name the employee's key differently: Syain in tFuyouSet and tYukyu,
    // SearchKey in tNenHKN as in mSyain, SyainKey in tWMSyain, tZRSyain and tMeisai. A condition
    // meant for one table does not fit the others.
    const QString syain = QStringLiteral("Syain = %1").arg(e.key());
    EXPECT_EQ(count(QStringLiteral("tFuyouSet"), syain), 1);
    EXPECT_EQ(count(QStringLiteral("tYukyu"), syain), 1);
    EXPECT_EQ(count(QStringLiteral("tNenHKN"), where), 1);
    EXPECT_EQ(value(QStringLiteral("tWMSyain"), QStringLiteral("WebMeisaiSosinFlg"),
                    QStringLiteral("SyainKey = %1").arg(e.key()))
                  .toString(),
              QString(17, QLatin1Char('0')));
    // One split row is made for each of the twelve salary months and four bonus rounds, 16 in all,
    // even though nothing has been entered in them.
    EXPECT_EQ(count(QStringLiteral("tZRSyain"), QStringLiteral("SyainKey = %1 AND SikyuKbn = 0").arg(e.key())), 12);
    EXPECT_EQ(count(QStringLiteral("tZRSyain"), QStringLiteral("SyainKey = %1 AND SikyuKbn = 1").arg(e.key())), 4);
    // Hired before April: the payslip of the month in process is made.
    EXPECT_EQ(count(QStringLiteral("tMeisai"),
                    QStringLiteral("SyainKey = %1 AND ShikyuKubun = 0 AND ShikyuKai = 4").arg(e.key())),
              1);
}

// An employee without a payslip in the month in process (hired after it) is
// saved through the engine's own year-end step, which adjusts his year.
TEST_F(SyainRecord, WithoutAPayslipOfTheMonthTheEnginesYearEndStepRuns)
{
    TSyainEdit e = funcSyainNew(company, KaisyaDef);
    e.row.set(QStringLiteral("SyainCD"), funcSyainCodePad(QStringLiteral("8")));
    // April is the month in process, so a hire on 1 June leaves no payslip to make. The count of
    // tMeisai rows below covers every month and round, not just April.
    procRowDateSet(e.row, QStringLiteral("NyusyaDay"), encodeDate(2024, 6, 1));
    MsgScript script;
    ASSERT_EQ(funcUpdateRecord(company, e, period(), kSyainTestCaption), SyainSave::Saved)
        << script.shown().value(0).text.toStdString();
    EXPECT_EQ(script.count(), 0);
    EXPECT_EQ(count(QStringLiteral("tMeisai"), QStringLiteral("SyainKey = %1").arg(e.key())), 0);
    const QString syain = QStringLiteral("Syain = %1").arg(e.key());
    EXPECT_TRUE(value(QStringLiteral("tNenchoData"), QStringLiteral("CalcFlg"), syain).toBool());
    // CalcFlg alone could be set without any work; the deduction beside it shows that the step
    // really computed the employee's year, although he has no pay yet.
    EXPECT_EQ(value(QStringLiteral("tNenchoData"), QStringLiteral("KisoKoujyo"), syain).toDouble(), 480000.0);
}

TEST_F(SyainRecord, SaveGivesTheStoredForms)
{
    // The first save has ZensyokuFlg on and must keep the previous employer's fields. Only then
    // does their disappearance after the second save prove that switching the flag off clears
    // them.
    const int key = addSyain(QStringLiteral("1"), {{QStringLiteral("ZensyokuFlg"), true},
                                                   {QStringLiteral("ZenKaisyaNM"), QStringLiteral("前の会社")},
                                                   {QStringLiteral("ZenSyunyu"), 1000.0}});
    TSyainEdit e = read(key);
    EXPECT_EQ(e.row.s(QStringLiteral("ZenKaisyaNM")), QStringLiteral("前の会社"));
    // Both values are cut to two decimals, not rounded: rounding would store 21.46 and 8.00 where
    // 21.45 and 7.99 are expected.
    e.row.set(QStringLiteral("WorkDaysMonth"), 21.456);
    e.row.set(QStringLiteral("WorkTimeDay"), 7.999);
    // The date and address are filled in after the flag is switched off, in the same edit. The
    // save must clear them as well as the values that were already stored.
    e.row.set(QStringLiteral("ZensyokuFlg"), false);
    procRowDateSet(e.row, QStringLiteral("ZenTaisyoku"), encodeDate(2009, 3, 31));
    e.row.set(QStringLiteral("ZenAddress"), QStringLiteral("大阪市"));
    // With JyugyoinKbn 0 the save takes off both KoyoFlg and RosaiFlg, whatever the edit says. A
    // new employee starts with 2, so the case has to be set here.
    e.row.set(QStringLiteral("JyugyoinKbn"), 0);
    e.row.set(QStringLiteral("KoyoFlg"), true);
    e.row.set(QStringLiteral("RosaiFlg"), true);
    // An empty KenkoGetDay takes the hiring day, 1 April 2010 from addSyain, while a KonenGetDay
    // that was entered stays as it is.
    procRowDateSet(e.row, QStringLiteral("KenkoGetDay"), 0);
    procRowDateSet(e.row, QStringLiteral("KonenGetDay"), encodeDate(2015, 1, 1));
    procRowDateSet(e.row, QStringLiteral("BirthDay"), encodeDate(1961, 4, 2));  // 62 on 1 April 2024
    // The save does not take the exemption on trust: at 62 the employee is too young for it, so
    // the flag is stored as off.
    e.row.set(QStringLiteral("MenjyoFlg"), true);
    MsgScript script;
    ASSERT_EQ(funcUpdateRecord(company, e, period(), kSyainTestCaption), SyainSave::Saved);
    // The record is read back into a second edit, so the checks see what the tables hold and not
    // what the first edit still has in memory.
    const TSyainEdit s = read(key);
    EXPECT_DOUBLE_EQ(s.row.value(QStringLiteral("WorkDaysMonth")).toDouble(), 21.45);
    EXPECT_DOUBLE_EQ(s.row.value(QStringLiteral("WorkTimeDay")).toDouble(), 7.99);
    EXPECT_EQ(s.row.s(QStringLiteral("ZenKaisyaNM")), QString());
    EXPECT_EQ(s.row.s(QStringLiteral("ZenAddress")), QString());
    EXPECT_EQ(s.row.value(QStringLiteral("ZenSyunyu")).toDouble(), 0.0);
    EXPECT_EQ(funcRowDate(s.row, QStringLiteral("ZenTaisyoku")), 0.0);
    EXPECT_FALSE(s.row.b(QStringLiteral("KoyoFlg")));
    EXPECT_FALSE(s.row.b(QStringLiteral("RosaiFlg")));
    EXPECT_EQ(funcRowDate(s.row, QStringLiteral("KenkoGetDay")), encodeDate(2010, 4, 1));
    EXPECT_EQ(funcRowDate(s.row, QStringLiteral("KonenGetDay")), encodeDate(2015, 1, 1));
    EXPECT_FALSE(s.row.b(QStringLiteral("MenjyoFlg")));
}

// The stored code fills the column's ten bytes, right-aligned: a code of
// full-width characters takes fewer blanks and is never cut.
TEST(SyainCode, IsPaddedToTheColumnsBytes)
{
    // Full-width characters count two bytes each: 営業01 is 2 x 2 + 2 = 6 bytes and gets four
    // blanks. Blanks typed around a code are dropped first, so 0001 gets six, and a code that
    // fills the ten bytes gets none.
    const struct {
        QString typed, stored;
    } cases[] = {
        {QStringLiteral("123"), QStringLiteral("       123")},
        {QStringLiteral(" 0001 "), QStringLiteral("      0001")},
        {QStringLiteral("営業01"), QStringLiteral("    営業01")},
        {QStringLiteral("1234567890"), QStringLiteral("1234567890")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funcSyainCodePad(c.typed), c.stored) << c.typed.toStdString();
}

// The last salary is the first month whose closing date is on or after the retirement day: 20
// January gives 1, 21 January gives 2. The last bonus is the latest round paid on or before that
// day: 9 July gives none, 10 July gives round 1. For both, -1 means no payment in this year.
TEST_F(SyainRecord, RetireeLastPayments)
{
    TKaisyaDef k{};
    for (int m = 1; m <= 12; ++m)
        setKyuyoSimebi(k, m, encodeDate(2024, m, 20));
    setSyoyoSikyu(k, 1, encodeDate(2024, 7, 10));
    setSyoyoSikyu(k, 2, encodeDate(2024, 12, 10));
    k.SyoyoKaisuu = 2;
    // The closing date before January's bounds the year from below. A retirement on that very day
    // belongs to the earlier year and gives -1; without this date it would fall into January.
    const TDateTime prev = encodeDate(2023, 12, 20);
    struct Case {
        TDateTime d;
        int lastKyuyo, lastSyoyo;
    } cases[] = {
        {encodeDate(2023, 12, 20), -1, -1},  // on the previous last closing date
        {encodeDate(2024, 1, 20), 1, -1},
        {encodeDate(2024, 1, 21), 2, -1},
        {encodeDate(2024, 7, 9), 7, -1},
        {encodeDate(2024, 7, 10), 7, 1},
        {encodeDate(2024, 11, 21), 12, 1},
        {encodeDate(2024, 12, 10), 12, 2},
        // After every date: the unset rounds 3 and 4 are no payments.
        {encodeDate(2024, 12, 31), 12, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(funcLastKyuyo(c.d, prev, k), c.lastKyuyo) << formatDate(c.d).toStdString();
        EXPECT_EQ(funcLastSyoyo(c.d, k), c.lastSyoyo) << formatDate(c.d).toStdString();
    }
    // Once round 1 has no date the answer is -1, even though round 2 still has its date of 10
    // December and the retirement comes after it.
    setSyoyoSikyu(k, 1, 0);
    EXPECT_EQ(funcLastSyoyo(encodeDate(2024, 12, 31), k), -1);

    // The floor while round 2 is in process: rounds with a payslip 1 and 2.
    struct Floor {
        bool nonSyoyo, finalised;
        std::vector<int> rounds;
        int floor;
    } floors[] = {
        {false, false, {2, 1}, 2}, {false, true, {2, 1}, 2}, {false, true, {1}, 1},
        {true, true, {2, 1}, 2},   {true, false, {2, 1}, 1}, {true, false, {2}, -1},
        {true, false, {1}, 1},     {false, true, {}, -1},
    };
    // The floor is the highest round with a payslip. Round 2, in process, is passed over only when
    // nonSyoyo is set and the round is not finalised: {2, 1} then gives 1 and {2} gives -1.
    // Finalised, or without nonSyoyo, {2, 1} gives 2. No payslips at all give -1.
    for (const Floor& f : floors)
        EXPECT_EQ(funcLastSyoyoFloor(f.nonSyoyo, f.finalised, 2, f.rounds), f.floor)
            << f.nonSyoyo << f.finalised << f.rounds.size();
}

TEST_F(SyainRecord, ChildRowsFollowTheGrids)
{
    const int key = addSyain(QStringLiteral("7"));
    TSyainEdit e = read(key);
    e.tukin = {{QStringLiteral("電車"), 0, 0, 0, 10000}, {QStringLiteral("バス"), 0, 1, 3, 9000},
               {QStringLiteral("地下鉄"), 0, 0, 0, 5000}};
    // The index of furi becomes SikyuKbn and the place in the list becomes RowID, counted from 1.
    // This first entry of furi[1] is therefore looked up with SikyuKbn = 1 and RowID = 1.
    e.furi[1] = {{0, 0, 0, 0, 0, 0, 0, QStringLiteral("1234567"), QStringLiteral("社員7"), QStringLiteral("ｼｬｲﾝ")}};
    // A new employee already has unit price entries for the items of his layout. The check stops
    // the test before the next line would index an empty list.
    ASSERT_FALSE(e.tanka[0].empty());
    e.tanka[0][0].tanka = 250000;
    e.tanka[0][0].inputKbn = true;
    MsgScript script;
    ASSERT_EQ(funcUpdateRecord(company, e, period(), kSyainTestCaption), SyainSave::Saved);
    EXPECT_EQ(count(QStringLiteral("tSTukin"), QStringLiteral("Syain = %1").arg(key)), 3);
    EXPECT_EQ(value(QStringLiteral("tSFuri"), QStringLiteral("KouzaNO"),
                    QStringLiteral("Syain = %1 AND SikyuKbn = 1 AND RowID = 1").arg(key))
                  .toString(),
              QStringLiteral("1234567"));
    const TSyainEdit s = read(key);
    // The lists are compared whole, so the order of the three commuting entries has to survive the
    // save and the read too.
    EXPECT_EQ(s.tukin, e.tukin);
    EXPECT_EQ(s.tanka[0][0].tanka, 250000);

    e = read(key);
    // The grids now shrink. The save has to remove the rows they no longer hold, so that one
    // commuting row numbered 1 and no unit prices remain; writing only the entries present would
    // leave old rows behind.
    e.tukin.resize(1);
    for (auto& list : e.tanka)
        list.clear();
    ASSERT_EQ(funcUpdateRecord(company, e, period(), kSyainTestCaption), SyainSave::Saved);
    EXPECT_EQ(count(QStringLiteral("tSTukin"), QStringLiteral("Syain = %1").arg(key)), 1);
    EXPECT_EQ(value(QStringLiteral("tSTukin"), QStringLiteral("RowID"), QStringLiteral("Syain = %1").arg(key)).toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("tSKoteiT"), QStringLiteral("Syain = %1").arg(key)), 0);
}

TEST_F(SyainRecord, PasswordIsSealedAndOtherSubsystemsColumnsStay)
{
    const int key = addSyain(QStringLiteral("8"));
    // These columns are written straight into the table, past the edit, the way another part of
    // the program would fill them.
    exec(QStringLiteral("UPDATE mSyain SET MNum = 'sealed-number', SGYubin = '100-0001', JHMaeYubin = '200-0002', "
                        "SGKokugai = 1 WHERE SearchKey = :K"),
         key);
    TSyainEdit e = read(key);
    e.password = QStringLiteral("himitsu1");
    // Two of the columns are blanked in the edit and JHMaeYubin is left as read. All three must
    // keep their stored values, which shows that the save leaves them out instead of writing back
    // what it had read.
    e.row.set(QStringLiteral("MNum"), QString());
    e.row.set(QStringLiteral("SGYubin"), QString());
    MsgScript script;
    ASSERT_EQ(funcUpdateRecord(company, e, period(), kSyainTestCaption), SyainSave::Saved);
    const QString where = QStringLiteral("SearchKey = %1").arg(key);
    const QString stored = value(QStringLiteral("mSyain"), QStringLiteral("Password1"), where).toString();
    EXPECT_FALSE(stored.contains(QStringLiteral("himitsu1")));
    // A text that cannot be unsealed gives no value; value_or turns that into an empty string, so
    // the comparison fails instead of reading an empty optional.
    EXPECT_EQ(funcUnseal(stored).value_or(QString()), QStringLiteral("himitsu1"));
    EXPECT_EQ(value(QStringLiteral("mSyain"), QStringLiteral("MNum"), where).toString(), QStringLiteral("sealed-number"));
    EXPECT_EQ(value(QStringLiteral("mSyain"), QStringLiteral("SGYubin"), where).toString(), QStringLiteral("100-0001"));
    EXPECT_EQ(value(QStringLiteral("mSyain"), QStringLiteral("JHMaeYubin"), where).toString(), QStringLiteral("200-0002"));
    // An untyped password keeps the stored one.
    e = read(key);
    ASSERT_EQ(funcUpdateRecord(company, e, period(), kSyainTestCaption), SyainSave::Saved);
    // The sealed text itself is compared, not the password inside it: the save must leave the
    // column alone and not seal anything again.
    EXPECT_EQ(value(QStringLiteral("mSyain"), QStringLiteral("Password1"), where).toString(), stored);
}

// A failure at any step leaves every table as it was, and the edit as it
// was: a new employee stays new, without a key.
TEST_F(SyainRecord, AFailureAnywhereChangesNothing)
{
    addSyain(QStringLiteral("1"));
    // Each table gets its turn to refuse inserts, so the save breaks off at different steps, from
    // the child rows to the payslip.
    for (const char* table : {"tSTukin", "tFuyouSet", "tWMSyain", "tZRSyain", "mSyain", "tMeisai"}) {
        SCOPED_TRACE(table);
        TSyainEdit e = funcSyainNew(company, KaisyaDef);
        e.row.set(QStringLiteral("SyainCD"), funcSyainCodePad(QStringLiteral("99")));
        procRowDateSet(e.row, QStringLiteral("NyusyaDay"), encodeDate(2020, 4, 1));
        e.tukin = {{QStringLiteral("電車"), 0, 0, 0, 10000}};
        const TSyainEdit before = e;
        // Taken inside the loop and before the trigger is laid, because the successful retry at
        // the end of each round leaves rows behind that belong to the next round's starting state.
        const auto tables = snapshot();
        failInserts(QString::fromLatin1(table));
        MsgScript script;
        const SyainSave r = funcUpdateRecord(company, e, period(), kSyainTestCaption);
        EXPECT_NE(r, SyainSave::Saved);
        // Only a failure in the payslip table is reported as SyncFailed. Even then the employee's
        // own rows must be gone again, as the snapshot comparison below checks.
        EXPECT_EQ(r == SyainSave::SyncFailed, QLatin1String(table) == QLatin1String("tMeisai"));
        EXPECT_GE(script.count(), 1);  // reported
        // The trigger has to go before the retry, which inserts into the same table and would
        // otherwise fail again.
        company.execSQL(QStringLiteral("DROP TRIGGER fail_%1").arg(QLatin1String(table)));
        EXPECT_TRUE(snapshot() == tables);
        EXPECT_TRUE(e.isNew);
        EXPECT_EQ(e.key(), 0);
        EXPECT_EQ(e.tukin, before.tukin);
        // The kept edit is saved by the next try.
        ASSERT_EQ(funcUpdateRecord(company, e, period(), kSyainTestCaption), SyainSave::Saved)
            << [&] { QStringList t; for (const auto& x : script.shown()) t << x.text; return t.join("\n---\n").toStdString(); }();
        // Takes the saved employee out of mSyain, so that the next round does not meet another
        // employee with code 99.
        exec(QStringLiteral("DELETE FROM mSyain WHERE SearchKey = :K"), e.key());
    }
}

TEST_F(SyainRecord, CopyTakesTheRecordButCodesContactsAndRows)
{
    const int source = addSyain(QStringLiteral("10"), {{QStringLiteral("SyainNM"), QStringLiteral("山田花子山田花子山")},
                                                      {QStringLiteral("SyainKN"), QStringLiteral("ﾔﾏﾀﾞﾊﾅｺ")},
                                                      {QStringLiteral("MailAddress"), QStringLiteral("a@example.jp")},
                                                      {QStringLiteral("SikyuKbn"), 2},
                                                      {QStringLiteral("HikazeiKotsuHi"), 15000.0},
                                                      {QStringLiteral("KSanteiKbn"), 1}});
    TSyainEdit s = read(source);
    // The source gets commuting, transfer and unit price entries, so that the lists found empty in
    // the copy were really left behind and not empty from the start.
    s.tukin = {{QStringLiteral("電車"), 0, 0, 0, 15000}};
    s.furi[0] = {{}};
    ASSERT_FALSE(s.tanka[0].empty());
    s.tanka[0][0].tanka = 9000;
    s.tanka[0][0].inputKbn = true;
    {
        MsgScript script;
        ASSERT_EQ(funcUpdateRecord(company, s, period(), kSyainTestCaption), SyainSave::Saved);
    }
    // Split rows of salary months 1-6 only.
    exec(QStringLiteral("UPDATE tZRSyain SET SyokumuKey1 = 5, BCode1 = 'A01', Ritu1 = 50 "
                        "WHERE SyainKey = :K AND SikyuKbn = 0 AND SyoriKai <= 6"),
         source);
    // Without the rows of months 7 to 12 and of the bonus rounds the source has gaps. The copy
    // must leave those places empty and not move other rows into them.
    exec(QStringLiteral("DELETE FROM tZRSyain WHERE SyainKey = :K AND (SikyuKbn = 1 OR SyoriKai > 6)"), source);

    TSyainEdit c;
    ASSERT_TRUE(funcSyainCopy(company, KaisyaDef, source, c));
    EXPECT_TRUE(c.isNew);
    EXPECT_EQ(c.key(), 0);
    EXPECT_EQ(c.row.s(QStringLiteral("SyainCD")), QString());
    // 18 bytes of name: the prefix (5 bytes) and 14 of them, never half a character.
    EXPECT_EQ(c.row.s(QStringLiteral("SyainNM")), QStringLiteral("ｺﾋﾟｰ 山田花子山田花"));
    EXPECT_EQ(c.row.s(QStringLiteral("SyainKN")), QStringLiteral("ｺﾋﾟｰ ﾔﾏﾀﾞﾊﾅｺ"));
    EXPECT_EQ(c.row.s(QStringLiteral("MailAddress")), QString());
    EXPECT_EQ(c.row.s(QStringLiteral("Password1")), QString());
    EXPECT_EQ(c.row.i(QStringLiteral("SikyuKbn")), 2);
    // KSanteiKbn was 1 in the source and starts again at 0, while SikyuKbn and HikazeiKotsuHi are
    // taken over. The tax-free commuting amount thus stays although its commuting rows do not.
    EXPECT_EQ(c.row.i(QStringLiteral("KSanteiKbn")), 0);
    EXPECT_EQ(c.row.value(QStringLiteral("HikazeiKotsuHi")).toDouble(), 15000.0);
    EXPECT_TRUE(c.tukin.empty());
    EXPECT_TRUE(c.furi[0].empty() && c.furi[1].empty());
    EXPECT_EQ(c.tanka[0][0].tanka, 9000);
    // zrSyain holds salary month m at index m - 1 and the bonus rounds from index 12. Index 0 is
    // January with its split, 6 is July, whose row was deleted, and 12 is the first bonus round.
    EXPECT_EQ(c.zrSyain[0][0].bCode, QStringLiteral("A01"));
    EXPECT_EQ(c.zrSyain[6][0].bCode, QString());
    EXPECT_EQ(c.zrSyain[12][0].syokumuKey, 0);

    // The copy comes without a code, so it needs one of its own before it can be stored as an
    // employee.
    c.row.set(QStringLiteral("SyainCD"), funcSyainCodePad(QStringLiteral("11")));
    {
        MsgScript script;
        ASSERT_EQ(funcUpdateRecord(company, c, period(), kSyainTestCaption), SyainSave::Saved);
    }
    EXPECT_EQ(value(QStringLiteral("tZRSyain"), QStringLiteral("BCode1"),
                    QStringLiteral("SyainKey = %1 AND SikyuKbn = 0 AND SyoriKai = 3").arg(c.key()))
                  .toString(),
              QStringLiteral("A01"));
    // The unit price is looked up by its item number and not by its place in the list, under the
    // key the save has just given to the copy.
    EXPECT_EQ(value(QStringLiteral("tSKoteiT"), QStringLiteral("Tanka"),
                    QStringLiteral("Syain = %1 AND Komoku = %2").arg(c.key()).arg(c.tanka[0][0].komoku))
                  .toDouble(),
              9000.0);
    // A plain new employee after the copy has empty split entries.
    const int plain = addSyain(QStringLiteral("12"));
    // An unused split entry has to be NULL in the table; an empty text would be counted here.
    EXPECT_EQ(count(QStringLiteral("tZRSyain"), QStringLiteral("SyainKey = %1 AND BCode1 IS NOT NULL").arg(plain)), 0);
}

// Changing the salary layout while the month is open gives back the paid
// leave recorded in the payslip when the new layout has no paid-leave days
// at that slot.
TEST_F(SyainRecord, LayoutChangeGivesBackPaidLeave)
{
    const int key = addSyain(QStringLiteral("20"));
    db::Query q(company, QStringLiteral("SELECT SearchKey FROM tMeisaiDesign WHERE Sikyukbn = 0 ORDER BY SearchKey"));
    QList<int> layouts;
    for (q.open(); !q.eof(); q.next())
        layouts << q.field(0).asInteger();
    ASSERT_GE(layouts.size(), 2);
    TSyainEdit e = read(key);
    const int from = e.row.i(QStringLiteral("KyuyoMeisai"));
    // Picks a layout that differs from the employee's own, whichever of the first two that is.
    // With the same layout there would be no change to test.
    const int to = layouts.at(1) == from ? layouts.at(0) : layouts.at(1);
    // The payslip records 2.5 days at slot 3; only the old layout has the
    // days item there.
    exec(QStringLiteral("UPDATE tMeisai SET KintaiKey3 = 4, KintaiJikan3 = 2.5 WHERE SyainKey = :K"), key);
    exec(QStringLiteral("UPDATE tMeisaiDesign SET Kintai3 = 4 WHERE SearchKey = :K"), from);
    exec(QStringLiteral("UPDATE tMeisaiDesign SET Kintai3 = 5 WHERE SearchKey = :K"), to);
    // The edit was read before these updates, so the save must work from the stored figures.
    // Giving back 2.5 days turns 5 used into 2.5 and 10 left into 12.5.
    exec(QStringLiteral("UPDATE tYukyu SET KonSyoka = 5, YukyuZan = 10 WHERE Syain = :K"), key);
    e.row.set(QStringLiteral("KyuyoMeisai"), to);
    MsgScript script;
    ASSERT_EQ(funcUpdateRecord(company, e, period(), kSyainTestCaption), SyainSave::Saved)
        << script.shown().value(0).text.toStdString();
    const QString where = QStringLiteral("Syain = %1").arg(key);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("tYukyu"), QStringLiteral("KonSyoka"), where).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("tYukyu"), QStringLiteral("YukyuZan"), where).toDouble(), 12.5);

    // With the month finalised when the window opened nothing is given back.
    exec(QStringLiteral("UPDATE tMeisaiDesign SET Kintai3 = 4 WHERE SearchKey = :K"), to);
    exec(QStringLiteral("UPDATE tMeisai SET KintaiKey3 = 4, KintaiJikan3 = 1 WHERE SyainKey = :K"), key);
    // The roles of the layouts are now swapped: the employee's present layout has the days item at
    // slot 3 and the one he goes back to does not. With the month open, the 1 day would be given
    // back and 1.5 would remain used.
    exec(QStringLiteral("UPDATE tMeisaiDesign SET Kintai3 = 5 WHERE SearchKey = :K"), from);
    e = read(key);
    e.row.set(QStringLiteral("KyuyoMeisai"), from);
    TSyainPeriod closed = period();
    // Whether the month is open comes from the period handed to the save. Changing it here is
    // enough; the tables still describe an open month.
    closed.kyuyoOpen = false;
    ASSERT_EQ(funcUpdateRecord(company, e, closed, kSyainTestCaption), SyainSave::Saved);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("tYukyu"), QStringLiteral("KonSyoka"), where).toDouble(), 2.5);
}

}  // namespace wd::masters::test

namespace wd::masters::test {

// A layout change keeps the attendance setting: a calendar of the new
// layout stays, one of another layout is taken off with a word.
TEST_F(SyainRecord, LayoutChangeKeepsAFittingCalendarAndSaysWhenItCannot)
{
    // The attendance tables, as the new-company set-up lays them.
    schema::procInitSGTable(folder, 0);
    const int key = addSyain(QStringLiteral("21"));
    db::Query q(company, QStringLiteral("SELECT SearchKey FROM tMeisaiDesign WHERE Sikyukbn = 0 ORDER BY SearchKey"));
    QList<int> layouts;
    for (q.open(); !q.eof(); q.next())
        layouts << q.field(0).asInteger();
    // Three layouts are needed: the employee's own, one that has calendar 2, and one that has no
    // calendar.
    ASSERT_GE(layouts.size(), 3);
    TSyainEdit e = read(key);
    const int from = e.row.i(QStringLiteral("KyuyoMeisai"));
    QList<int> others = layouts;
    others.removeAll(from);
    exec(QStringLiteral("INSERT INTO mCalend (Searchkey, CalenderNM, MDesign) VALUES (1, '本社', :K)"), from);
    exec(QStringLiteral("INSERT INTO mCalend (Searchkey, CalenderNM, MDesign) VALUES (2, 'パート', :K)"), others.at(1));
    // The employee starts with calendar 2, which belongs to another layout than his present one.
    // The first change below is what makes the two fit.
    exec(QStringLiteral("INSERT INTO mSGSyain (SearchKey, Calender, TimeCardNo) VALUES (:K, 2, '77')"), key);
    const QString where = QStringLiteral("SearchKey = %1").arg(key);
    struct Case {
        int layout;
        int calender;  // after the save
        bool told;
    } cases[] = {{others.at(1), 2, false}, {others.at(0), -1, true}, {from, -1, false}};
    // The cases build on each other and must stay in this order. The first moves to calendar 2's
    // layout and keeps it silently; the second leaves that layout, so the calendar becomes -1 and
    // is named in a message. The third returns to the first layout with nothing left to take off,
    // and calendar 1 is not assigned by itself.
    for (const Case& c : cases) {
        e = read(key);
        e.row.set(QStringLiteral("KyuyoMeisai"), c.layout);
        MsgScript script;
        ASSERT_EQ(funcUpdateRecord(company, e, period(), kSyainTestCaption), SyainSave::Saved);
        EXPECT_EQ(value(QStringLiteral("mSGSyain"), QStringLiteral("Calender"), where).toInt(), c.calender) << c.layout;
        EXPECT_EQ(value(QStringLiteral("mSGSyain"), QStringLiteral("TimeCardNo"), where).toString(), QStringLiteral("77"));
        ASSERT_EQ(script.shown().size(), c.told ? 1 : 0) << c.layout;
        if (c.told)
            EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral("『パート』"))) << script.shown()[0].text.toStdString();
    }
}

}  // namespace wd::masters::test
