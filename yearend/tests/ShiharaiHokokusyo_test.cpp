// The salary payment report summary and its materials: who is reported to
// which municipality with and without the year's leavers, the work status,
// the counts of a sheet and of the company, and the sheet's slots.
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/cp932.h"
#include "platform/db/Database.h"
#include "yearend/tests/ReportFixture.h"
#include "yearend/LayoutFile.h"
#include "yearend/uShiharaiHokokusyo.h"

#include <QFile>

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

namespace {

// Twelve employees who differ in work status, leaving date, payslip and municipality, so that
// whoever is missing from a list shows which rule dropped him. The tests expect counts of exactly
// these people: one more person here can change the lists, the group sizes and the company totals.
class Hokoku : public YearEndReportCompany {
protected:
    void SetUp() override
    {
        // The base goes first: it sets the aliases and stores municipality 1, which Town 1 below
        // refers to.
        YearEndReportCompany::SetUp();
        // Processing year 2024.
        KaisyaDef.SyoriNen = 2024;
        setKyuyoSimebi(KaisyaDef, 12, encodeDate(2024, 12, 20));
        // Works from KaisyaDef, so the year and the December date must already stand there.
        procNenchoDateSet(KaisyaDef, dates_);
        // The later key has the lower code: 011002 sorts before 131016, so a list ordered by code
        // can be told from one ordered by key.
        setFields(QStringLiteral("mSichou.db"), QStringLiteral("SearchKey"), 2,
                  {{"SichousonCode", "011002"}, {"SichousonMei", "札幌市"}});
        // A left of 0 means no leaving date. Employees 2 and 3 left on the same day; the payslip
        // row is what keeps 2 in the lists.
        const struct {
            int key, syugyo;
            TDateTime left;
            bool payslip;
            int town;
        } people[] = {
            {1, 0, 0, false, 1},
            {2, 2, encodeDate(2023, 10, 31), true, 1},   // left last year, still paid
            {3, 1, encodeDate(2023, 10, 31), false, 1},  // left last year
            {4, 2, encodeDate(2024, 6, 30), true, 1},    // left this year, paid
            {5, 1, encodeDate(2024, 9, 30), false, 2},   // left this year, no payslip
            {6, 2, encodeDate(2025, 3, 31), false, 1},   // leaves next year
            {7, 5, encodeDate(2024, 8, 1), false, 1},    // died this year
            {8, 0, 0, false, 0},                         // no municipality
            {9, 3, 0, false, 2},
            {10, 6, 0, false, 2},
            {11, 1, 0, false, 2},                        // a leaver without a date
        };
        for (const auto& p : people) {
            addReportEmployee({.key = p.key, .code = QStringLiteral("%1").arg(p.key, 4, 10, QLatin1Char('0')),
                               .syugyoKbn = p.syugyo, .taisyokuDay = p.left});
            // addReportEmployee() has just put him in municipality 1; this overwrites it, with 0
            // for employee 8. Employee 12 below keeps the 1, so if he were listed after all he
            // would show as a sixth person there.
            setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), p.key, {{"Town", p.town}});
            if (p.payslip)
                addRow(QStringLiteral("tMeisai.DB"), {{"SyainKey", p.key}, {"ShikyuKubun", 0}, {"ShikyuKai", 1}});
        }
        // Method 5 while the company has no year-end pay date: never listed.
        addReportEmployee({.key = 12, .code = QStringLiteral("0012"), .nenchoSyori = 5});
    }
    // Gives one text per person, such as "131016 0002 退職", in the order funcHokokuSyain() returns
    // them, so one comparison checks order, municipality and status together. The status is judged
    // for 2024: employee 6 has the leaver's kind 2 but goes in March 2025, and reads 在職.
    QStringList listed(bool unset, bool withLeavers)
    {
        const QList<int> towns{1, 2};
        QStringList out;
        for (const THokokuSyain& s : funcHokokuSyain(company(), &towns, unset, withLeavers, 2024, dates_))
            out << funcTownCodeText(s.SichousonCode) + u' ' + s.SyainCD + u' '
                       + funcSyugyoStatus(s.SyugyoKbn, s.TaisyokuDay, 2024);
        return out;
    }
    TNenchoDateRec dates_;
};

TEST_F(Hokoku, MaterialsWithAndWithoutTheYearsLeavers)
{
    // Ordered by municipality code, then employee code, with the person without a municipality
    // last. Absent are 3, gone in 2023 without a payslip, and 12. Employee 11 has no date and is a
    // leaver by his status alone.
    EXPECT_EQ(listed(true, true), (QStringList{"011002 0005 退職", "011002 0009 休職", "011002 0010 育児休暇",
                                               "011002 0011 退職", "131016 0001 在職", "131016 0002 退職",
                                               "131016 0004 退職", "131016 0006 在職", "131016 0007 死亡退職",
                                               "　　 未設定 0008 在職"}));
    // Five drop out: 2, 4, 5, 7 and 11. Employee 2 is among them although he left the year before;
    // 6 stays because his date lies after the year.
    EXPECT_EQ(listed(true, false), (QStringList{"011002 0009 休職", "011002 0010 育児休暇", "131016 0001 在職",
                                                "131016 0006 在職", "　　 未設定 0008 在職"}));
    EXPECT_EQ(listed(false, false), (QStringList{"011002 0009 休職", "011002 0010 育児休暇", "131016 0001 在職",
                                                 "131016 0006 在職"}));
    const QList<int> towns{1, 2};
    // The groups follow the order of the full list, and 4 + 5 + 1 makes up its ten lines.
    const auto groups = funcShiryoGroups(funcHokokuSyain(company(), &towns, true, true, 2024, dates_));
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].Count, 4);
    EXPECT_EQ(groups[1].Count, 5);
    EXPECT_EQ(groups[1].Name, QStringLiteral("千代田区"));
    EXPECT_EQ(groups[2].Count, 1);
    EXPECT_EQ(funcTownCodeText(groups[2].Code), QStringLiteral("　　 未設定"));
}

TEST_F(Hokoku, SheetCountsOfTheMunicipalityAndTheCompany)
{
    TSoukatsuChoice c;
    c.Unset = false;
    KaisyaDef.ResiTaxNo = 0;
    // Municipality 1 alone is asked for, yet the total takes in 9 and 10 of municipality 2: it is
    // a figure of the whole company, not the sum of the sheets.
    TSoukatsuData d = funcSoukatsuData(company(), {1}, c, KaisyaDef, dates_);
    ASSERT_EQ(d.Towns.size(), 1u);
    EXPECT_EQ(d.Towns[0].SichousonMei, QStringLiteral("千代田区"));
    // 1, 2, 4, 6, 7 reported; 2, 4 and 7 gone by the end of the year.
    EXPECT_EQ(d.Towns[0].Count, 5);
    EXPECT_EQ(d.Towns[0].Leavers, 3);
    // The company: those at work at the end of the year (1, 6, 9, 10).
    EXPECT_EQ(d.Total, 4);
    EXPECT_FALSE(d.Bank.Found);
    // Now the leavers count in the total, and so does employee 8 with no municipality: 10 is the
    // length of the full list in the test above.
    c.AllRecipients = true;
    c.Unset = true;
    d = funcSoukatsuData(company(), {1, 2}, c, KaisyaDef, dates_);
    ASSERT_EQ(d.Towns.size(), 3u);
    // People without a municipality come last, under a placeholder code that no numeric code sorts
    // after.
    EXPECT_EQ(d.Towns[2].SichousonCode, QStringLiteral("zzzz"));
    EXPECT_EQ(d.Total, 10);
}

TEST(SoukatsuSlots, TheSheetsTexts)
{
    TKaisyaDef k{};
    k.SyoriNen = 2024;
    setRecordText(k.KaisyaMei, QStringLiteral("株式会社年調"));
    setRecordText(k.KaisyaKana, QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬﾈﾝﾁｮｳ"));
    setRecordText(k.BShimei, QStringLiteral("年調太郎"));
    setRecordText(k.BShimeiKN, QStringLiteral("ﾈﾝﾁｮｳﾀﾛｳ"));
    setRecordText(k.AddressKana1, QStringLiteral(" ﾄｳｷｮｳﾄ "));
    setRecordText(k.AddressKana2, QStringLiteral("ﾁﾖﾀﾞｸ "));
    setRecordText(k.BSyumoku, QStringLiteral("ソフトウェア開発及び保守サービス業"));
    setRecordText(k.ZeimusyoMei, QStringLiteral("麹町税務署（東京）"));
    TEraTable eras;  // empty: no era texts
    // Twelve characters for two slots of five: slot 0 takes 一二三四五, slot 1 takes 六七八九十, and 壱弐 is
    // dropped.
    TSoukatsuTown town{1, QStringLiteral("131016"), QStringLiteral("一二三四五六七八九十壱弐"), QString(), 5, 2};
    TSoukatsuChoice c;
    c.MakeDay = encodeDate(2025, 1, 5);
    c.PayKbn = QStringLiteral("月給");
    c.Kijitu = funcKijituText(25);
    TSoukatsuBank bank{true, QStringLiteral("みずほ銀行"), QStringLiteral("麹町支店"), QStringLiteral("千代田区"), QString()};
    auto s = funcSoukatsuSlots(k, town, 40, c, bank, eras);
    EXPECT_EQ(s[0], QStringLiteral("一二三四五"));
    EXPECT_EQ(s[1], QStringLiteral("六七八九十"));
    EXPECT_EQ(s[3], QStringLiteral(" 1"));
    EXPECT_EQ(s[4], QStringLiteral(" 5"));
    EXPECT_EQ(s[5], QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬﾈﾝﾁｮｳ"));
    // The two address parts are trimmed, joined and padded to 50 characters: 11 of text, the
    // half-width voiced mark counting as one, and 39 blanks.
    EXPECT_EQ(s[8], QStringLiteral("ﾄｳｷｮｳﾄﾁﾖﾀﾞｸ") + QString(39, u' '));
    EXPECT_EQ(s[13], QStringLiteral("年調太郎"));
    // The business kind fills 8 characters and then 7, which leaves ス業 out. The tax office name in
    // slot 28 is cut after 7 in the same way.
    EXPECT_EQ(s[20], QStringLiteral("ソフトウェア開発"));
    EXPECT_EQ(s[21], QStringLiteral("及び保守サービ"));
    EXPECT_EQ(s[22], QStringLiteral("40"));
    EXPECT_EQ(s[25], QStringLiteral("2"));
    EXPECT_EQ(s[27], QStringLiteral("5"));
    EXPECT_EQ(s[28], QStringLiteral("麹町税務署（東"));
    EXPECT_EQ(s[30], QStringLiteral("毎月25日"));
    EXPECT_EQ(s[31], QStringLiteral("みずほ銀行"));
    EXPECT_EQ(s[39], QStringLiteral(" 1"));
    EXPECT_EQ(s[40], QStringLiteral("12"));
    for (int i : {12, 18, 19, 23, 24, 26, 35, 37})
        EXPECT_TRUE(s[size_t(i)].isEmpty()) << i;

    // The individual's data kind; the leavers' submission; no bank printed.
    c.DataKbn = 1;
    c.TeisyutuKbn = 1;
    c.PrintBank = false;
    c.PrintMakeDay = false;
    town.SichousonMei = QStringLiteral("千代田区");
    s = funcSoukatsuSlots(k, town, 40, c, bank, eras);
    EXPECT_EQ(s[0], QStringLiteral("千代田区"));
    EXPECT_TRUE(s[1].isEmpty());
    // For the individual BShimeiKN takes the slot KaisyaKana had, and BShimei moves from slot 13
    // to slot 6.
    EXPECT_EQ(s[5], QStringLiteral("ﾈﾝﾁｮｳﾀﾛｳ"));
    EXPECT_EQ(s[6], QStringLiteral("年調太郎"));
    EXPECT_TRUE(s[13].isEmpty());
    // The counts, the bank and the making day are passed as before, so these blanks come from the
    // choice alone.
    for (int i : {2, 3, 4, 22, 25, 27, 31, 38, 39, 40})
        EXPECT_TRUE(s[size_t(i)].isEmpty()) << i;
    // The placeholder municipality prints no name.
    town.SichousonCode = QStringLiteral("zzzz");
    // The name is still 千代田区 here; the code by itself blanks it.
    EXPECT_TRUE(funcSoukatsuSlots(k, town, 40, c, bank, eras)[0].isEmpty());
    EXPECT_EQ(funcKijituText(99), QStringLiteral("毎月末日"));
}

TEST(SoukatsuSlots, NumberBoxesAndNoEra)
{
    const TEraTable eras;
    EXPECT_TRUE(funcSeirekiToWareki(eras, 0, encodeDate(2025, 1, 1)).isEmpty());

    // The digits are set to the right of 13 boxes: a number of 12 leaves box 0 empty, one of 13
    // starts in it.
    const auto boxes = funcNumberBoxes(QStringLiteral("123456789012"));
    EXPECT_TRUE(boxes[0].isEmpty());
    EXPECT_EQ(boxes[1], QStringLiteral("1"));
    EXPECT_EQ(boxes[12], QStringLiteral("2"));
    const auto full = funcNumberBoxes(QStringLiteral("1234567890123"));
    EXPECT_EQ(full[0], QStringLiteral("1"));
    EXPECT_EQ(full[12], QStringLiteral("3"));
    EXPECT_EQ(funcNumberBoxes(QString()), (std::array<QString, 13>{}));
}

TEST_F(Hokoku, EraYearsFromTheEraTable)
{
    const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
    // Kind 0 gives the era name with the year, kind 1 the bare year. 30 April 2019 is the last day
    // of 平成, so it gives 2019 - 1988 = 31 and not 1.
    EXPECT_EQ(funcSeirekiToWareki(eras, 0, encodeDate(2024, 1, 1)), QStringLiteral("令和6"));
    EXPECT_EQ(funcSeirekiToWareki(eras, 1, encodeDate(2025, 12, 31)), QStringLiteral("7"));
    EXPECT_EQ(funcSeirekiToWareki(eras, 1, encodeDate(2019, 4, 30)), QStringLiteral("31"));
    TKaisyaDef k{};
    k.SyoriNen = 2024;
    const auto s = funcSoukatsuSlots(k, {}, 0, {}, {}, eras);
    // Slot 38 is the processing year; slot 36 has the number of the year after it, 2025 being 令和7.
    EXPECT_EQ(s[36], QStringLiteral("7"));
    EXPECT_EQ(s[38], QStringLiteral("令和6"));
}

TEST_F(Hokoku, InstalledLayoutFilesReadThroughTheReader)
{
    const TLayoutFile summary = funcLayoutRead(QStringLiteral("ShiharaiHokokusyo18.txt"), TLayoutDialect::B);
    // funcSoukatsuSlots() fills its texts by slot number, so a label added to or taken from the
    // file must go with a change of kSoukatsuSlots.
    EXPECT_EQ(summary.N3, kSoukatsuSlots);
    EXPECT_EQ(summary.Labels.size(), size_t(kSoukatsuSlots));
    ASSERT_EQ(summary.Bound.size(), 1u);
    EXPECT_EQ(summary.Bound[0].Text, QStringLiteral("ShiteiNo"));
    const TLayoutFile totals = funcLayoutRead(QStringLiteral("GokeiHyo.txt"), TLayoutDialect::B);
    EXPECT_GE(totals.Labels.size(), 126u);
    // Shift-JIS lines ended by CR LF, every character of the code page.
    for (const char* name : {"ShiharaiHokokusyo18.txt", "GokeiHyo.txt"}) {
        // Reads the file in the source tree, not the copy SetUp() puts in the product folder.
        QFile f(QStringLiteral(WD_SOURCE_DIR "/install/PrintDat/") + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = f.readAll();
        // Equal counts mean that no LF stands without its CR.
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << name;
        EXPECT_EQ(cp932::encode(cp932::decode(bytes)), bytes) << name;
        EXPECT_FALSE(cp932::decode(bytes).contains(QChar(0xFFFD))) << name;
    }
}

}  // namespace
