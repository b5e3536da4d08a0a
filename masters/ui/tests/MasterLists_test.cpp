// The printed lists of the company masters, rendered to PDF and read back
// by text and position.
#include "foundation/printing/gReport.h"
#include "masters/Sichouson.h"
#include "masters/tests/MastersFixture.h"
#include "masters/ui/MasterLists.h"

#include "masters/ui/tests/PrintedPages.h"

namespace wd::masters::test {
namespace {

// Gives each test the fixture's company tables and the drawing globals the lists rely on. A test
// calls a procPrn function, which leaves its report in MyReport, and then print() to read the
// pages back.
class Lists : public MastersFixture {
protected:
    void SetUp() override
    {
        MastersFixture::SetUp();
        // LineColor and ShadeColor are globals; setting them here keeps the output independent of
        // whatever ran before.
        LineColor = Qt::black;
        ShadeColor = QColor(223, 239, 255);
    }
    void TearDown() override
    {
        // MyReport is global and would outlive the test, so the report and its form go before the
        // fixture is taken down.
        procFreeReport(MyReport);
        procFreeReportForm();
        MastersFixture::TearDown();
    }

    // The path is the same at each call, but the pages come back by value, so those of an earlier
    // print stay usable.
    std::vector<pdfwords::Page> print() { return printedPages(drive.filePath(QStringLiteral("list.pdf"))); }
};

TEST_F(Lists, TwentyFiveAccountsRunOntoASecondPage)
{
    // Three rows differ from the rest: row 1 has a long holder name, row 2 is the one with
    // YokinKind 1 (当座預金), row 3 the one with FurikomiKubun 1 (文書扱い). One match of either text
    // therefore proves its row.
    for (int i = 1; i <= 25; ++i)
        addRow(QStringLiteral("tFuriGinkou.db"),
               {{"Searchkey", i},
                {"KouzaMei", i == 1 ? QStringLiteral("カブシキガイシャホルドラ商事営業部") : QStringLiteral("口座%1").arg(i)},
                {"KouzaCode", QStringLiteral("%1").arg(1000000 + i)},
                {"YokinKind", i == 2 ? 1 : 0},
                {"FurikomiKubun", i == 3 ? 1 : 0}});
    procPrnFuriGinkou(company, {true, encodeDate(2024, 5, 1)});
    const auto pages = print();
    ASSERT_EQ(pages.size(), 2u);
    for (int p = 0; p < 2; ++p) {
        const pdfwords::Word* page = pages[size_t(p)].find(QStringLiteral("Page:"));
        ASSERT_TRUE(page);
        // Positions are in millimetres from the paper's edge: the left margin of 20 plus the place
        // within the list, here 182.
        EXPECT_NEAR(page->xMin, 20 + 162, 0.6);
        const pdfwords::Word* number = pages[size_t(p)].find(QString::number(p + 1));
        ASSERT_TRUE(number);
        // "Page:%5d": the number right-aligned in five places after the label.
        EXPECT_GT(number->xMin - page->xMax, 5.0);
        // Label and number must share a line; otherwise the digit found could be one from the
        // table.
        EXPECT_NEAR(number->yMin, page->yMin, 0.5);
    }
    EXPECT_TRUE(has(pages[1], QStringLiteral("口座25")));
    EXPECT_FALSE(has(pages[0], QStringLiteral("口座25")));
    // Account 24 on page 1 and 25 on page 2 pin the page at exactly 24 rows.
    EXPECT_TRUE(has(pages[0], QStringLiteral("口座24")));

    const pdfwords::Page& first = pages[0];
    EXPECT_TRUE(has(first, QStringLiteral("会社用振込口座一覧表")));
    EXPECT_TRUE(has(first, QStringLiteral("当座預金")));
    EXPECT_TRUE(has(first, QStringLiteral("文書扱い")));
    // A holder name of more than 20 bytes goes on at the second line, whole.
    const pdfwords::Word* part1 = first.find(QStringLiteral("カブシキガイシャホル"));
    // A full-width character counts as two bytes: the first ten fill the 20 bytes, the other seven
    // of the 17 go to the second line, 4 mm lower.
    const pdfwords::Word* part2 = first.find(QStringLiteral("ドラ商事営業部"));
    ASSERT_TRUE(part1 && part2) << first.allText().toStdString();
    EXPECT_NEAR(part1->xMin, 20 + 1, 0.6);
    EXPECT_NEAR(part2->yMin - part1->yMin, 4, 0.6);
    const pdfwords::Word* kind = first.find(QStringLiteral("普通預金"));
    ASSERT_TRUE(kind);
    EXPECT_NEAR(kind->xMin, 20 + 71, 0.6);
    const pdfwords::Word* head = first.find(QStringLiteral("口座番号"));
    ASSERT_TRUE(head);
    // The heading is centred in its column, so the middle of the word is compared and not its left
    // edge.
    EXPECT_NEAR((head->xMin + head->xMax) / 2, 20 + 92.5, 0.6);
}

// Prints the same company twice with different insurance settings, to show that lines appear or
// vanish with KoukinJoin and HokenryoKind and not with the stored values alone.
TEST_F(Lists, CompanyListFollowsTheJoinsAndTheHealthInsuranceKind)
{
    setFirst(QStringLiteral("mKaisya.DB"), {{"KenpoJoin", true},
                                            {"KounenJoin", true},
                                            {"KoukinJoin", false},
                                            {"KoukinCode", QStringLiteral("FUND-123")},
                                            {"HokenryoKind", 0},
                                            {"Todohuken", 13},
                                            {"KenpoHasuu", 1},
                                            {"KenpoHasuuR", 50.0},
                                            {"RoudouCode", QStringLiteral("12345678901234")},
                                            {"GengoKubun", 1},
                                            {"SyoriNen", 2024}});
    refreshCompanyRecord();
    procPrnKaisya(company, {false, encodeDate(2024, 5, 1)});
    auto pages = print();
    ASSERT_EQ(pages.size(), 1u);
    const pdfwords::Page& p = pages[0];
    EXPECT_TRUE(has(p, QStringLiteral("東京都の率を使用")));
    EXPECT_FALSE(has(p, QStringLiteral("健保基本給与")));
    EXPECT_TRUE(has(p, QStringLiteral("介護保険給与")));
    EXPECT_FALSE(has(p, QStringLiteral("FUND-123")));
    // The 14 digits are split 2-1-2-6-3 by hyphens.
    EXPECT_TRUE(has(p, QStringLiteral("12-3-45-678901-234")));
    EXPECT_TRUE(has(p, QStringLiteral("2024年")));
    EXPECT_FALSE(has(p, QStringLiteral("2024年5月1日")));  // no creation date asked for
    // The round-up value of half-up rounding ends at 172.
    const auto& words = p.words;
    const auto at = std::find_if(words.begin(), words.end(), [](const pdfwords::Word& w) { return w.text == "50.00銭"; });
    // The value measured is the second word after 50.00銭 in reading order; the bound keeps at + 2
    // inside the vector.
    ASSERT_TRUE(at != words.end() && at + 2 < words.end());
    EXPECT_NEAR((at + 2)->xMax, 20 + 172, 1.0);
    const pdfwords::Word* title = p.find(QStringLiteral("【会社基本(一般)】"));
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->xMin, 20 + 1, 0.6);

    // The first report is released before the next procPrnKaisya puts its own into MyReport.
    procFreeReport(MyReport);
    setFirst(QStringLiteral("mKaisya.DB"), {{"HokenryoKind", 1}, {"KoukinJoin", true}});
    procPrnKaisya(company, {true, encodeDate(2024, 5, 1)});
    pages = print();
    EXPECT_TRUE(has(pages[0], QStringLiteral("健保基本給与")));
    EXPECT_TRUE(has(pages[0], QStringLiteral("組合管掌")));
    EXPECT_TRUE(has(pages[0], QStringLiteral("FUND-123")));
    const pdfwords::Word* year = pages[0].find(QStringLiteral("2024"));
    ASSERT_TRUE(year);
    // The date comes back in pieces, 2024 being a word of its own, so the line at that height is
    // joined before comparing.
    EXPECT_EQ(lineAt(pages[0], year->yMin, 150), QStringLiteral("2024年5月1日"));
}

// The list is printed once per setting of GengoKubun, and NenchoSyori changes with it: 3 must
// print 賞与年調 without 年調支給日, 5 must print 年調支給日.
TEST_F(Lists, CalendarListInWesternAndEraForms)
{
    setFirst(QStringLiteral("mSimeSikyu.DB"), {{"NenchoSyori", 3},
                                               {"SyoyoKaisuu", 1},
                                               {"SyoyoSikyu01", encodeDate(2024, 7, 10)},
                                               {"SyoyoMei01", QStringLiteral("夏季賞与")}});
    // Set directly in the global record: 1 prints Western years and no 元号 line, 0 in the second
    // half brings back 元号 and 令和.
    KaisyaDef.GengoKubun = 1;
    procPRSimeSikyuList(company, {false, 0});
    auto pages = print();
    ASSERT_EQ(pages.size(), 1u);
    const pdfwords::Page& w = pages[0];
    EXPECT_FALSE(has(w, QStringLiteral("元号")));
    EXPECT_TRUE(has(w, QStringLiteral("賞与年調")));
    EXPECT_FALSE(has(w, QStringLiteral("年調支給日")));
    EXPECT_TRUE(has(w, QStringLiteral("夏季賞与")));
    // The closing day is not among the fields set above; the check relies on the 20 already in the
    // fixture's table.
    const pdfwords::Word* closing = w.find(QStringLiteral("20日"));
    ASSERT_TRUE(closing);
    EXPECT_NEAR(closing->xMax, 20 + 67, 0.8);
    EXPECT_NEAR(closing->yMin, 10 + 20 + 10 + 20, 1.0);

    procFreeReport(MyReport);
    KaisyaDef.GengoKubun = 0;
    setFirst(QStringLiteral("mSimeSikyu.DB"), {{"NenchoSyori", 5}});
    procPRSimeSikyuList(company, {false, 0});
    pages = print();
    EXPECT_TRUE(has(pages[0], QStringLiteral("元号")));
    EXPECT_TRUE(has(pages[0], QStringLiteral("年調支給日")));
    EXPECT_TRUE(has(pages[0], QStringLiteral("令和")));
}

TEST_F(Lists, MunicipalityListOfTheChosenRows)
{
    TSichouRow a;
    a.code = QStringLiteral("11002");
    a.mei = QStringLiteral("さいたま市北区");
    a.kanyusyaMei = QStringLiteral("さいたま市会計管理者口座名義");
    TSichouRow b;
    b.code = QStringLiteral("13101");
    b.mei = QStringLiteral("千代田区");
    MsgScript script;
    ASSERT_TRUE(funcSichousonSave(company, a));
    ASSERT_TRUE(funcSichousonSave(company, b));
    // Two towns are stored but key 9999 matches neither: the print is refused with a box and gives
    // false instead of an empty list.
    EXPECT_FALSE(procPrnSichouson(company, {9999}, {false, 0}));
    EXPECT_EQ(script.shown().last().text, QStringLiteral("市町村データが１件も登録されていません。"));

    // Of the two saved towns one key is passed, so 千代田区 must be missing.
    ASSERT_TRUE(procPrnSichouson(company, {a.key}, {false, 0}));
    const auto pages = print();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(has(pages[0], QStringLiteral("市町村マスター一覧表")));
    EXPECT_FALSE(has(pages[0], QStringLiteral("千代田区")));
    const pdfwords::Word* code = pages[0].find(QStringLiteral("11002"));
    ASSERT_TRUE(code);
    EXPECT_NEAR(code->xMin, 20 + 2, 0.6);
    // The holder's name at 15 bytes: the eighth character goes whole to line two.
    const pdfwords::Word* holder = pages[0].find(QStringLiteral("さいたま市会計"));
    const pdfwords::Word* rest = pages[0].find(QStringLiteral("管理者口座名義"));
    // Seven full-width characters take 14 bytes; the eighth would end at 16, past the limit of 15,
    // and is not cut in half.
    ASSERT_TRUE(holder && rest);
    EXPECT_NEAR(rest->yMin - holder->yMin, 4, 0.6);
}

}  // namespace
}  // namespace wd::masters::test
