// The texts of the printed declarations' pages, read without rendering: the
// insurance-premium page with its spouse table by the year's law, and the
// dependants declaration's pages, captions and sections.
#include "yearend/uPrintNenchoKoujo.h"

#include "foundation/core/uGlobal.h"
#include "masters/KaisyaMyNumber.h"
#include "yearend/tests/YearEndFixture.h"

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

namespace {

TDateTime d(int y, int m, int day) { return encodeDate(y, m, day); }

masters::RowValues rowOf(const QVariantMap& m)
{
    masters::RowValues r;
    for (auto it = m.begin(); it != m.end(); ++it)
        r.set(it.key(), it.value());
    return r;
}

// Fixture for the page texts: a test builds a page from row values and compares its named cells,
// spaces and padding included.
class DeclarationPages : public YearEndCompany {
protected:
    void SetUp() override
    {
        YearEndCompany::SetUp();
        eras = TEraTable(db::Database(QStringLiteral("KeltonHolder")));
    }
    // The insurance page of a row under the law of year.
    TFormPage hoken(int year, const QVariantMap& row, const THokenRun& extra = {})
    {
        // The year goes in twice, as the sums take it from KaisyaDef and the page from the run.
        // Both must agree, or the amounts and the form would follow different laws.
        KaisyaDef.SyoriNen = year;
        THokenPageData data;
        data.Row = rowOf(row);
        data.Sums = funcHokenKoujoSums(data.Row, {}, KaisyaDef);
        THokenRun run = extra;
        run.SyoriNen = year;
        run.NendoNo = QStringLiteral("16");
        return funcHokenPage(data, run, eras);
    }
    TEraTable eras;
};

// Traces one filled page. The new-class premium of 15,001 is below 20,000 and is deducted in full.
// The old-class pension premium of 60,000 gives 60,000 / 4 + 25,000 = 40,000. Together they make
// the 55,001 of the life insurance total.
TEST_F(DeclarationPages, InsurancePageRowsAndSums)
{
    const TFormPage p = hoken(2016, {{"IpanHokenNM1", "あいう生命"},
                                     {"IpanKubun1", 0},
                                     {"IpanKingaku1", 30'000},
                                     {"IpanKikan1", 99},
                                     {"IpanKubun2", 1},
                                     {"IpanKingaku2", 15'001},
                                     {"IpanKikan2", 5},
                                     {"NenkinKubun1", 2},
                                     {"NenkinKingaku1", 60'000},
                                     {"NenkinUketoriNM1d", "二行目"},
                                     {"JisinKubun1", 2},
                                     {"JisinKingaku1", 10'001},
                                     {"SyahoKingaku1", 190'000},
                                     {"SyahoKind2", "国民健康保険"},
                                     {"SyokiboKingaku1", 12'000},
                                     {"SyokiboKingaku3", 1'000}});
    // A row of no class prints its amount but no mark and adds to nothing.
    EXPECT_EQ(p.text("Ipan1.Kingaku"), "30,000");
    EXPECT_EQ(p.text("Ipan1.MarkNew"), "");
    EXPECT_EQ(p.text("Ipan1.MarkOld"), "");
    // A period of 99 stands for whole life; other periods are padded to two places, hence the
    // space before the 5.
    EXPECT_EQ(p.text("Ipan1.Kikan"), "終身");
    EXPECT_EQ(p.text("Ipan2.Kikan"), " 5年");
    EXPECT_EQ(p.text("Ipan2.MarkNew"), "○");
    EXPECT_EQ(p.text("A"), "15,001");
    EXPECT_EQ(p.text("B"), "");
    EXPECT_EQ(p.text("1"), "15,001");
    EXPECT_EQ(p.text("3"), "15,001");
    EXPECT_EQ(p.text("I"), "15,001");
    EXPECT_EQ(p.text("E"), "60,000");
    EXPECT_EQ(p.text("5"), "40,000");
    EXPECT_EQ(p.text("HA"), "40,000");
    EXPECT_EQ(p.text("Seimei"), "55,001");
    EXPECT_EQ(p.text("Nenkin1.Uketori2"), "二行目");
    // The old long-term half rounds up.
    EXPECT_EQ(p.text("Jisin2"), "10,001");
    EXPECT_EQ(p.text("Jisin"), "10,001");
    // The first social insurance line has an amount but no kind in the row, and the page supplies
    // this text; the second line shows the kind stored.
    EXPECT_EQ(p.text("SyahoKind1"), "国民年金");
    EXPECT_EQ(p.text("SyahoKind2"), "国民健康保険");
    EXPECT_EQ(p.text("SyahoGokei"), "190,000");
    // 12,000 of the first line and 1,000 of the third; the second, left unset, counts as 0.
    EXPECT_EQ(p.text("SyokiboGokei"), "13,000");
}

// Follows the spouse's income to the deduction. In 2016 a salary loses 650,000, a figure the page
// shows in its own cell: 600,000 gives 0, not a negative income. In the loss case 1,000,000 -
// 650,000 = 350,000, and the business loss of 200,000 brings the total to 150,000. In 2022 the
// salary loses 550,000, so 1,500,000 leaves 950,000, the highest income with the full amount.
TEST_F(DeclarationPages, SpouseTableByTheYearsLaw)
{
    struct Case {
        const char* what;
        int year;
        QVariantMap row;
        // An empty text and "0" are different results: a row with nothing declared leaves the
        // cells blank, while a declared income whose result is nil prints 0.
        QStringList expected;  // Keihi1Fixed, Keihi1, Syotoku1, HaiguA, HaiguKojo
    };
    const Case cases[] = {
        {"nothing declared", 2016, {}, {"650,000", "", "", "", ""}},
        {"salary 600,000 only", 2016, {{"HaiguSyunyu1", 600'000}}, {"650,000", "", "0", "0", "0"}},
        {"income A 380,001", 2016, {{"HaiguSyunyu2", 380'001}}, {"650,000", "", "", "380,001", "380,000"}},
        {"income A 760,000", 2016, {{"HaiguSyunyu2", 760'000}}, {"650,000", "", "", "760,000", "0"}},
        {"a business loss", 2016, {{"HaiguSyunyu1", 1'000'000}, {"HaiguSyunyu2", 100'000}, {"HaiguKeihi2", 300'000}},
         {"650,000", "", "350,000", "150,000", "0"}},
        {"2022, column a", 2022, {{"HaiguSyunyu1", 1'500'000}}, {"", "550,000", "950,000", "950,000", "380,000"}},
        {"2022, column b", 2022, {{"HaiguSyunyu1", 1'500'000}, {"HaiguMitumori", 9'200'000}},
         {"", "550,000", "950,000", "950,000", "260,000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TFormPage p = hoken(c.year, c.row);
        EXPECT_EQ((QStringList{p.text("Keihi1Fixed"), p.text("Keihi1"), p.text("Syotoku1"), p.text("HaiguA"),
                               p.text("HaiguKojo")}),
                  c.expected);
    }
}

TEST_F(DeclarationPages, QuickTableOfTheYear)
{
    TFormPage p = hoken(2016, {});
    EXPECT_EQ(p.text("QuickFrom1"), "0 円から　　380,000　円まで");
    EXPECT_EQ(p.text("QuickAmount1"), "0 円");
    EXPECT_EQ(p.text("QuickFrom2"), "380,001　円から　　399,999　円まで");
    EXPECT_EQ(p.text("QuickAmount2"), "380,000　円");
    EXPECT_EQ(p.text("QuickFrom10"), "750,000　円から　　759,999　円まで");
    EXPECT_EQ(p.text("QuickAmount10"), "30,000　円");
    EXPECT_EQ(p.text("QuickFrom11"), "760,000　円から　　       　　　　");
    EXPECT_EQ(p.text("QuickAmount11"), "0　円");
    // 2022, an employee of column c: the limits of the year, his amounts.
    p = hoken(2022, {{"HaiguMitumori", 9'600'000}});
    EXPECT_EQ(p.text("QuickFrom1"), "0 円から　　480,000　円まで");
    EXPECT_EQ(p.text("QuickFrom2"), "480,001　円から　　950,000　円まで");
    EXPECT_EQ(p.text("QuickAmount2"), "130,000　円");
    EXPECT_EQ(p.text("QuickFrom10"), "1,300,001　円から　　1,330,000　円まで");
    EXPECT_EQ(p.text("QuickAmount10"), "10,000　円");
    EXPECT_EQ(p.text("QuickFrom11"), "1,330,001　円から　　       　　　　");
}

// The payer's number needs both the switch and 13 digits; each is taken away in turn and the cell
// must be empty. The second half fills the page data by hand to reach the spouse's birth date and
// residence.
TEST_F(DeclarationPages, CorporateNumberAndSpouseBirth)
{
    THokenRun run;
    run.CorporateNumber = true;
    run.KaisyaMNum = QStringLiteral("1234567890123");
    EXPECT_EQ(hoken(2016, {}, run).text("HoujinNo"), "1-2345-6789-0123");
    run.KaisyaMNum = QStringLiteral("123456789012");  // an individual payer
    EXPECT_EQ(hoken(2016, {}, run).text("HoujinNo"), "");
    run.CorporateNumber = false;
    run.KaisyaMNum = QStringLiteral("1234567890123");
    EXPECT_EQ(hoken(2016, {}, run).text("HoujinNo"), "");

    // Set by hand because this half does not go through hoken, and the sums below read the year
    // from here.
    KaisyaDef.SyoriNen = 2016;
    THokenPageData data;
    data.Sums = funcHokenKoujoSums(data.Row, {}, KaisyaDef);
    data.SpouseFound = true;
    data.SpouseBirthDay = d(1960, 3, 5);
    data.SpouseKyojuKbn = 0;
    TFormPage p = funcHokenPage(data, {2016, QStringLiteral("16")}, eras);
    // 1960 is year 35 of Showa, the era the third mark stands for. KyojuKbn 0 marks the spouse as
    // a non-resident.
    EXPECT_EQ(p.text("Era3"), "○");
    EXPECT_EQ(p.text("BirthY"), "35");
    EXPECT_EQ(p.text("BirthM"), " 3");
    EXPECT_EQ(p.text("Hikyoju"), "○");
    // Not found by name: nothing of the family row.
    data.SpouseFound = false;
    p = funcHokenPage(data, {2016, QStringLiteral("16")}, eras);
    EXPECT_EQ(p.text("BirthY"), "");
    EXPECT_EQ(p.text("Hikyoju"), "");
}

// The era changes between the two years: 2016 is Heisei 28, 2020 is Reiwa 2. The margin text
// leaves its year blank because the number is a cell of its own, padded to two places where the
// title's is not.
TEST_F(DeclarationPages, InsuranceCaptionsInTheEraOfTheirDay)
{
    THokenCaptions c = funcHokenCaptions(2016, eras);
    EXPECT_EQ(c.TitleEra, "平成");
    EXPECT_EQ(c.TitleYear, "28");
    EXPECT_EQ(c.MarginYear, "28");
    EXPECT_TRUE(c.MarginText.startsWith(QStringLiteral("◎　この申告書は、平成　年")));
    c = funcHokenCaptions(2020, eras);
    EXPECT_EQ(c.TitleEra, "令和");
    EXPECT_EQ(c.TitleYear, "2");
    EXPECT_TRUE(c.MarginText.startsWith(QStringLiteral("◎　この申告書は、令和　年")));
    EXPECT_EQ(c.MarginYear, " 2");
}

// The form is for the year after the processing year, so 2015 gives Heisei 28 (2016), while the
// law caption stays at 27. The birth limits count from 2016: 1947 for the elderly (2016 - 69),
// 1994 to 1998 for the specified dependants (2016 - 22 and 2016 - 18), 2001 for the age of 16
// (2016 - 15).
TEST_F(DeclarationPages, DependantsCaptions)
{
    TFuyouCaptions c = funcFuyouCaptions(2015, eras);
    EXPECT_EQ(c.TitleEra, "平成");
    EXPECT_EQ(c.TitleYear, "28");
    EXPECT_EQ(c.RojinEra + c.RojinDate, "昭22.1.1");
    EXPECT_EQ(c.TokuteiFrom, "平 6.1.2生");
    EXPECT_EQ(c.TokuteiTo, "平10.1.1生");
    EXPECT_EQ(c.IncomeEra + c.IncomeYear, "平成28");
    EXPECT_EQ(c.AgeLimitB, "（平13.1.1以前生）");
    EXPECT_EQ(c.AgeLimitNensyo, "（平13.1.2以後生）");
    EXPECT_EQ(c.LawEra + c.LawYear, "平成２７");
    EXPECT_FALSE(c.SingleParent);
    // The title of processing year 2019 is the era of 1 January 2020.
    c = funcFuyouCaptions(2019, eras);
    EXPECT_EQ(c.TitleEra + c.TitleYear, "令和2");
    EXPECT_EQ(c.IncomeEra + c.IncomeYear, "令和 2");
    // The single parent wording starts with the form for 2020, which is processing year 2019.
    EXPECT_TRUE(c.SingleParent);
    // 2025: the under-16 limit is 2 January 2011.
    c = funcFuyouCaptions(2025, eras);
    EXPECT_EQ(c.AgeLimitNensyo, "（平23.1.2以後生）");
    EXPECT_EQ(c.TokuteiTo, "平20.1.1生");
}

// Adds one employee with a dependants declaration and a spouse in the family table. The spouse's
// kana and number are stored in the family row and not in the declaration, so a page that shows
// them has read both tables.
class DependantsPages : public DeclarationPages {
protected:
    void SetUp() override
    {
        DeclarationPages::SetUp();
        KaisyaDef.SyoriNen = 2015;
        // The base fixture comes first, as the rows below go into the company it sets up.
        addEmployee({.key = 1, .code = QStringLiteral("0001"), .name = QStringLiteral("山田 太郎"), .sex = 0,
                     .birthDay = d(1970, 4, 1)});
        addRow(QStringLiteral("tFuyouKoujo.db"), {{"Syain", 1}, {"SyainNM", "山田 太郎"}, {"KaisyaNM", "株式会社テスト"},
                                                  {"HaigusyaSimei", "山田 花子"}, {"HaigusyaKingaku", 100'000},
                                                  {"BirthDay", toQDate(d(1970, 4, 1))}, {"YubinCode", "100-0001"},
                                                  {"FuyouSimei7", "他の子"}});
        addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 0}, {"RowID", 1}, {"Name", "山田 花子"},
                                              {"Kana", "ﾊﾅｺ"}, {"Gensen", 0}, {"SyogaiKbn", 1}, {"DokyoKbn", 0},
                                              {"MNum", masters::funcSeal(QStringLiteral("314159265352"))}});
    }
    // Adds list rows for employee 1: fuyou dependants named 子1, 子2 and so on, and nensyo children
    // under 16 named 幼1 onwards, all born in Reiwa 2.
    void lines(int fuyou, int nensyo, int firstRow = 1)
    {
        for (int i = 0; i < fuyou; ++i)
            addRow(QStringLiteral("tFKFuyouList1.db"), {{"Syain", 1}, {"Row", firstRow + i},
                                                        {"FuyouSimei", QStringLiteral("子%1").arg(i + 1)}});
        for (int i = 0; i < nensyo; ++i)
            addRow(QStringLiteral("tFKNensyoList.db"), {{"Syain", 1}, {"Row", i + 1},
                                                        {"NensyoSimei", QStringLiteral("幼%1").arg(i + 1)},
                                                        {"NensyoBirthDay", toQDate(d(2020, 4, 1))}});
    }
    // The payer's number is handed over even when numbers is false, so an empty cell proves that
    // the switch was obeyed and not that there was nothing to print.
    TFuyouRun run(bool numbers = false) { return {KaisyaDef.SyoriNen, numbers, numbers, QStringLiteral("1234567890123")}; }
};

// Section B holds five rows a page, so seven dependants need a second page with the sixth and
// seventh. The employee's name is repeated there, but the spouse, the other dependants and the
// children under 16 must not appear twice.
TEST_F(DependantsPages, SevenAndTwoGiveTwoPages)
{
    lines(7, 2);
    const TFuyouPageData data = funcFuyouPageData(company(), 1, false);
    // An assertion, not an expectation: the test must stop here if there is no second page to ask
    // for.
    ASSERT_EQ(funcFuyouPageCount(data), 2);
    const TFormPage first = funcFuyouPage(data, 0, run(), eras);
    const TFormPage second = funcFuyouPage(data, 1, run(), eras);
    EXPECT_EQ(first.text("B1.Name"), "子1");
    EXPECT_EQ(first.text("B5.Name"), "子5");
    EXPECT_EQ(first.text("A.Name"), "山田 花子");
    EXPECT_EQ(first.text("A.Kana"), "ﾊﾅｺ");
    EXPECT_EQ(first.text("A.Kingaku"), "100,000");
    EXPECT_EQ(first.text("D1.Name"), "他の子");
    EXPECT_EQ(first.text("N2.Name"), "幼2");
    EXPECT_EQ(first.text("N1.Era"), "令");
    EXPECT_EQ(first.text("N1.BirthY"), " 2");
    EXPECT_EQ(first.text("SyainNM"), "山田 太郎");
    EXPECT_EQ(first.text("Yubin2"), "0001");
    EXPECT_EQ(second.text("SyainNM"), "山田 太郎");
    EXPECT_EQ(second.text("B1.Name"), "子6");
    EXPECT_EQ(second.text("B2.Name"), "子7");
    EXPECT_EQ(second.text("B3.Name"), "");
    EXPECT_EQ(second.text("A.Name"), "");
    EXPECT_EQ(second.text("D1.Name"), "");
    EXPECT_EQ(second.text("N1.Name"), "");
}

// Rows print by their position in the list, not by their Row value: row 4 lands in B3 and no blank
// line is left for the missing 3.
TEST_F(DependantsPages, ListRowsWithAGapAllPrint)
{
    for (int row : {1, 2, 4})
        addRow(QStringLiteral("tFKFuyouList1.db"),
               {{"Syain", 1}, {"Row", row}, {"FuyouSimei", QStringLiteral("行%1").arg(row)}});
    const TFuyouPageData data = funcFuyouPageData(company(), 1, false);
    ASSERT_EQ(funcFuyouPageCount(data), 1);
    const TFormPage p = funcFuyouPage(data, 0, run(), eras);
    EXPECT_EQ((QStringList{p.text("B1.Name"), p.text("B2.Name"), p.text("B3.Name")}),
              (QStringList{"行1", "行2", "行4"}));
}

// The numbers are held back twice: the read leaves MNum empty unless asked, and the page has its
// own switches. That is why the data is read again before the second page.
TEST_F(DependantsPages, NumbersOnlyWhenAsked)
{
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
              {{"MNum", masters::funcSeal(QStringLiteral("123456789018"))}});
    TFuyouPageData data = funcFuyouPageData(company(), 1, false);
    EXPECT_TRUE(data.MNum.isEmpty());
    TFormPage p = funcFuyouPage(data, 0, run(false), eras);
    EXPECT_EQ(p.text("SyainMNum"), "");
    EXPECT_EQ(p.text("A.MNum"), "");
    EXPECT_EQ(p.text("KaisyaMNum"), "");
    data = funcFuyouPageData(company(), 1, true);
    p = funcFuyouPage(data, 0, run(true), eras);
    // Personal numbers of 12 digits are grouped by four; the payer's 13 digits put a single digit
    // in front.
    EXPECT_EQ(p.text("SyainMNum"), "1234-5678-9018");
    EXPECT_EQ(p.text("A.MNum"), "3141-5926-5352");
    EXPECT_EQ(p.text("KaisyaMNum"), "1-2345-6789-0123");
}

// Seventeen full-width characters still fit at size 9, and one more half-width letter brings the
// size down to 7. The two address lines share one size, so a long second line shrinks the first as
// well, though it is empty here.
TEST_F(DependantsPages, HeaderSizesAndMunicipality)
{
    setFields(QStringLiteral("tFuyouKoujo.db"), QStringLiteral("Syain"), 1,
              {{"KaisyaNM", QString(17, QChar(0x3042)) + "a"}, {"SichoKbn", 5}});
    TFormPage p = funcFuyouPage(funcFuyouPageData(company(), 1, false), 0, run(), eras);
    EXPECT_EQ(p.sizes.value("KaisyaNM"), 7);
    EXPECT_EQ(p.text("SichoKind"), "0");
    EXPECT_EQ(p.sizes.value("KaisyaAddress1"), 9);
    setFields(QStringLiteral("tFuyouKoujo.db"), QStringLiteral("Syain"), 1,
              {{"KaisyaNM", QString(17, QChar(0x3042))}, {"KaisyaAddress2", QString(17, QChar(0x3042)) + "a"}});
    p = funcFuyouPage(funcFuyouPageData(company(), 1, false), 0, run(), eras);
    EXPECT_EQ(p.sizes.value("KaisyaNM"), 9);
    EXPECT_EQ(p.sizes.value("KaisyaAddress1"), 7);
    EXPECT_EQ(p.sizes.value("KaisyaAddress2"), 7);
}

// Each case gives the settings row, the year of the form and the employee's sex, and lists the
// circles expected in section C. In the first case the spouse of SetUp accounts for the
// DoTokuSyogai count of 1, so her own mark is set and none for another dependant living together;
// the two of IppanSyogai give C.DepGeneral. In the second the employee is marked special while the
// household count is 0, which produces one note.
TEST_F(DependantsPages, DisabilityAndWidowhood)
{
    struct Case {
        const char* what;
        int year;
        int sex;
        QVariantMap set;
        QStringList marked;
        int notes = 0;
    };
    const Case cases[] = {
        {"the spouse, living together, is not counted again", 2015, 0,
         {{"HaiguKbn", true}, {"KojoHaiguKbn", true}, {"DoTokuSyogai", 1}, {"IppanSyogai", 2}},
         {"C.Syogai", "C.SpouseTogether", "C.DepGeneral"}},
        {"a household count below the marks", 2015, 0,
         {{"SyogaiKbn", true}, {"Syogai", 1}, {"TokuSyogai", 0}}, {"C.Syogai", "C.SelfSpecial"}, 1},
        {"a widow before 2020, special", 2015, 1, {{"KafuKbn", true}, {"Kafu", 1}}, {"C.KafuSpecial"}},
        {"a widower before 2020", 2015, 0, {{"KafuKbn", true}}, {"C.Kafu"}},
        {"a single father from 2020", 2020, 0, {{"KafuKbn", true}, {"HitorioyaKbn", true}}, {"C.Kafu"}},
        {"a widow from 2020 is never special", 2020, 1, {{"KafuKbn", true}, {"Kafu", 1}}, {"C.Kafu0"}},
        {"a working student", 2015, 0, {{"GakuseiKbn", true}}, {"C.Gakusei"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share employee 1, so the settings row of the previous case has to go first.
        company().execSQL(QStringLiteral("DELETE FROM tFuyouSet"));
        QVariantMap set = c.set;
        set.insert("Syain", 1);
        addRow(QStringLiteral("tFuyouSet.DB"), set);
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"Sex", c.sex}});
        // c.year is the year of the form, one after the processing year: a case for 2020 runs with
        // 2019.
        KaisyaDef.SyoriNen = c.year - 1;
        QStringList notes;
        const TFormPage p = funcFuyouPage(funcFuyouPageData(company(), 1, false), 0, run(), eras, &notes);
        // Every circle of section C is collected, not just the expected ones, so a mark too many
        // fails the case. Both lists are sorted because the cases name theirs in no fixed order.
        QStringList marked;
        for (auto it = p.cells.begin(); it != p.cells.end(); ++it)
            if (it.key().startsWith(QStringLiteral("C.")) && it.value() == QStringLiteral("○"))
                marked << it.key();
        marked.sort();
        QStringList expected = c.marked;
        expected.sort();
        EXPECT_EQ(marked, expected);
        EXPECT_EQ(notes.size(), c.notes);
    }
}

// The first call shows that the declaration rows do get made, so the count of 0 at the end means a
// rollback and not that nothing was ever written.
TEST_F(DeclarationPages, RefreshOfManyIsOneTransaction)
{
    for (int k = 1; k <= 3; ++k)
        addEmployee({.key = k});
    THFKSyainClass c;
    ASSERT_TRUE(c.InsertRecords({1, 2, 3}));
    EXPECT_EQ(count(QStringLiteral("tHokenKoujo.db")), 3);
    company().execSQL(QStringLiteral("DELETE FROM tHokenKoujo"));
    company().execSQL(QStringLiteral("DELETE FROM tFuyouKoujo"));
    addEmployee({.key = 4});
    // Inserts fail in the second of the two tables: insurance rows made before the failure must be
    // undone with it, and the user gets one message for the whole batch, not one per employee.
    failInserts(QStringLiteral("tFuyouKoujo"));
    MsgScript script;
    EXPECT_FALSE(c.InsertRecords({1, 2, 3, 4}));
    EXPECT_EQ(script.count(), 1);
    EXPECT_EQ(count(QStringLiteral("tHokenKoujo.db")), 0);
}

// All three numbers are asked for, then each condition is withdrawn in turn, so that no single one
// can be dropped from the rule unnoticed.
TEST(DeclarationNumbers, OnlyForAnAdministratorWithThePassword)
{
    const TDeclarationNumbers all{true, true, true};
    // True when all three are on; a false therefore says that at least one was switched off, not
    // that all were.
    const auto on = [](const TDeclarationNumbers& n) {
        return n.PayerOnDependants && n.PersonalOnDependants && n.CorporateOnInsurance;
    };
    EXPECT_TRUE(on(funcDeclarationNumbers(all, true, true, true)));
    EXPECT_FALSE(on(funcDeclarationNumbers(all, false, true, true)));
    EXPECT_FALSE(on(funcDeclarationNumbers(all, true, false, true)));
    EXPECT_FALSE(on(funcDeclarationNumbers(all, true, true, false)));
}

}  // namespace
