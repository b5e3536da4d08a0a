// The pay-rule master lists rendered to PDF and read back by their words
// and positions (millimetres from the top-left corner of the page).
#include "masters/ui/PayRuleLists.h"

#include "masters/PayItems.h"
#include "masters/tests/CompanyFixture.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/SysRecords.h"
#include "foundation/printing/gReport.h"
#include "masters/ui/tests/PrintedPages.h"

#include <QTemporaryDir>

using namespace wd;
using namespace wd::masters;

namespace {

// A test first calls a routine that builds a report, then render() to print it and read the words
// back. The report is held outside the fixture, in MyReport, so TearDown() has to free it between
// tests.
class PayRuleLists : public wd::test::CompanyFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so nothing in it can overwrite the company name that the
        // page headings are searched for.
        CompanyFixture::SetUp();
        setRecordText(KaisyaDef.KaisyaMei, QStringLiteral("株式会社ホルドラ商事"));
        KaisyaDef.GengoKubun = 1;
    }
    void TearDown() override
    {
        // Freed before the report form and before the base fixture, so the next test starts with
        // no report left from this one.
        procFreeReport(MyReport);
        procFreeReportForm();
        CompanyFixture::TearDown();
    }
    // Prints the report last built and builds none itself, so call it only after the building
    // routine has returned true. A second call writes to the same file name.
    std::vector<pdfwords::Page> render() { return wd::masters::test::printedPages(out.filePath(QStringLiteral("list.pdf"))); }
    // Takes no null: a word looked up with find() has to be checked first.
    static double centre(const pdfwords::Word* w) { return (w->xMin + w->xMax) / 2; }
    // The first page whose words hold both texts.
    static const pdfwords::Page* pageWith(const std::vector<pdfwords::Page>& pages, const QString& a, const QString& b)
    {
        // The result points into the caller's vector, which has to outlive it.
        for (const pdfwords::Page& p : pages)
            if (p.find(a) && p.find(b))
                return &p;
        return nullptr;
    }
    QTemporaryDir out;
};

TEST_F(PayRuleLists, PayItemsOnAPagePerKindAndGroup)
{
    // An unused payment item and a hidden row of company 1.
    exec(QStringLiteral("UPDATE mKoumoku SET ItemAttr = 5, SortKey = 1001 WHERE SearchKey = 17"));
    // The options are whether to print a creation date, and which.
    ASSERT_TRUE(procKoumokuPrnCreate(company, {true, encodeDate(2024, 5, 1)}));
    const auto pages = render();
    ASSERT_GE(pages.size(), 8u);
    for (const pdfwords::Page& p : pages) {
        // The title, read back as three words, is centred over the 276 mm line.
        const pdfwords::Word* from = p.find(QStringLiteral("明細項目"));
        const pdfwords::Word* to = p.find(QStringLiteral("一覧表"));
        ASSERT_TRUE(from && to);
        // The line starts 15 mm in and is 276 mm long, so its middle is at 15 + 138 = 153 mm. The
        // title's middle is taken from the left edge of its first word to the right edge of its
        // last.
        EXPECT_NEAR((from->xMin + to->xMax) / 2, 15 + 138, 0.5);
        EXPECT_TRUE(p.find(QStringLiteral("株式会社ホルドラ商事")));
        // The creation date ends at the right edge of the line.
        const pdfwords::Word* year = p.find(QStringLiteral("2024"));
        ASSERT_TRUE(year);
        // The date may be read back as several words, so the rightmost word whose top is within 1
        // mm of the year's is taken as its end. That must be 15 + 276 = 291 mm.
        double right = 0;
        for (const pdfwords::Word& w : p.words)
            if (std::abs(w.yMin - year->yMin) < 1)
                right = std::max(right, w.xMax);
        EXPECT_NEAR(right, 15 + 276, 0.5);
    }
    // Salary attendance first, with its overtime heading.
    const pdfwords::Page& first = pages[0];
    EXPECT_TRUE(first.find(QStringLiteral("支給区分：給与")));
    EXPECT_TRUE(first.find(QStringLiteral("項目グループ：勤怠")));
    EXPECT_TRUE(first.find(QStringLiteral("残業区分")));
    EXPECT_FALSE(first.find(QStringLiteral("時間外５")));  // hidden row 13 of a company with key 1
    const pdfwords::Word* days = first.find(QStringLiteral("出勤日数"));
    ASSERT_TRUE(days);
    // The text of the first column is set 1 mm in from the start of the line, at 16 mm.
    EXPECT_NEAR(days->xMin, 15 + 1, 0.5);

    const pdfwords::Page* pay = pageWith(pages, QStringLiteral("項目グループ：支給"), QStringLiteral("基本給"));
    ASSERT_TRUE(pay);
    EXPECT_TRUE(pay->find(QStringLiteral("社保労保")));
    const pdfwords::Word* base = pay->find(QStringLiteral("基本給"));
    // The same attribute can stand on many rows, so the one wanted is picked by its height, within
    // 1 mm of the item's name.
    const pdfwords::Word* fixed = nullptr;
    for (const pdfwords::Word& w : pay->words)
        if (w.text == QStringLiteral("固定") && std::abs(w.yMin - base->yMin) < 1)
            fixed = &w;
    ASSERT_TRUE(fixed);
    // The middle of 85 and 100 is 92.5, and the left margin of 15 makes 107.5 mm.
    EXPECT_NEAR(centre(fixed), 15 + 92.5, 0.5);  // the attribute column 85-100
    // The unused item ends its group.
    const pdfwords::Word* unused = nullptr;
    for (const pdfwords::Page& p : pages)
        for (const pdfwords::Word& w : p.words)
            if (w.text == QStringLiteral("未使用"))
                unused = &w;
    ASSERT_TRUE(unused);
}

TEST_F(PayRuleLists, ACompanyOtherThan1Or3PrintsTheHiddenRows)
{
    // The company's key is what decides about the hidden rows: with 2 the overtime row that the
    // test above does not find is printed.
    exec(QStringLiteral("UPDATE mKaisya SET SearchKey = 2"));
    ASSERT_TRUE(procKoumokuPrnCreate(company, {}));
    const auto pages = render();
    EXPECT_TRUE(pageWith(pages, QStringLiteral("項目グループ：勤怠"), QStringLiteral("時間外５")));
    EXPECT_FALSE(pages[0].find(QStringLiteral("2024")));  // no creation date asked for
}

TEST_F(PayRuleLists, FormulasOnTwoLinesOf140Bytes)
{
    // 150 bytes: 75 full-width characters.
    const QString long150 = QString(74, QChar(0xFF11)) + QStringLiteral("２");
    // 299 bytes whose character at bytes 140-141 straddles the cut.
    const QString long300 = QString(69, QChar(0xFF11)) + QStringLiteral("a") + QString(80, QChar(0xFF12));
    exec(QStringLiteral("UPDATE mKoumoku SET JyoukenSikiG = :A, KeisanSikiTrueG = :B WHERE SearchKey = 23"),
         {{QStringLiteral("A"), long150}, {QStringLiteral("B"), long300}});
    ASSERT_TRUE(procKeisanSikiReport(company, {}));
    const auto pages = render();
    ASSERT_GE(pages.size(), 2u);
    EXPECT_TRUE(pages[0].find(QStringLiteral("支給区分：給与")));
    EXPECT_TRUE(pages[0].find(QStringLiteral("項目グループ：支給")));
    const pdfwords::Page* page = pageWith(pages, QStringLiteral("普通残業手当"), QStringLiteral("項目グループ：支給"));
    ASSERT_TRUE(page);
    // A formula line without blanks is read back as one word, so the comparison is with whole
    // words and shows exactly where the line was cut.
    QStringList texts;
    for (const pdfwords::Word& w : page->words)
        texts << w.text;
    EXPECT_TRUE(texts.contains(QString(70, QChar(0xFF11))));
    EXPECT_TRUE(texts.contains(QString(4, QChar(0xFF11)) + QStringLiteral("２")));
    // The character straddling byte 140 goes whole to the second line.
    EXPECT_TRUE(texts.contains(QString(69, QChar(0xFF11)) + QStringLiteral("a")));
    // The second line ends at 140 bytes as well: seventy of the eighty characters fill it.
    EXPECT_TRUE(texts.contains(QString(70, QChar(0xFF12))));
}

TEST_F(PayRuleLists, AUnitPriceAPage)
{
    // A payment item added after the masters were set up, with no row in tKeiTObj to tie it to a
    // unit price.
    exec(QStringLiteral("INSERT INTO mKoumoku (SearchKey, SortKey, ShikyuKubun, ItemGroup, ItemSign, ItemMei, ItemAttr) "
                        "VALUES (500, 100, 0, 1, 'SHIKYU0500', '新手当', 0)"));
    // Counted before the print, to be compared with the count after it.
    const int rows = count(QStringLiteral("tKeiTObj"));
    ASSERT_TRUE(procKeisanTankaReport(company, {}));
    const auto pages = render();
    // Unit prices with ItemAttr 0 are unused and get no page.
    EXPECT_EQ(pages.size(), size_t(count(QStringLiteral("mKeisanT"), QStringLiteral("ItemAttr <> 0"))));
    const pdfwords::Page& first = pages[0];
    // In this fixture value() takes the condition before the field, the other way round from the
    // one the organisation windows are tested with.
    EXPECT_TRUE(first.find(QStringLiteral("項目名：") + value(QStringLiteral("mKeisanT"), QStringLiteral("SearchKey = 1"),
                                                             QStringLiteral("ItemMei")).toString()));
    EXPECT_TRUE(first.find(QStringLiteral("1時間")) || first.find(QStringLiteral("1日")));
    const pdfwords::Word* added = first.find(QStringLiteral("新手当"));
    ASSERT_TRUE(added);
    const pdfwords::Word* mark = nullptr;
    // The mark stands on the same row, to the right of the name; asking for xMin beyond the name's
    // xMax keeps the name itself out.
    for (const pdfwords::Word& w : first.words)
        if (std::abs(w.yMin - added->yMin) < 1 && w.xMin > added->xMax)
            mark = &w;
    ASSERT_TRUE(mark);
    // Without its row in tKeiTObj the item counts as not covered by the unit price.
    EXPECT_EQ(mark->text, QStringLiteral("対象外"));
    EXPECT_EQ(count(QStringLiteral("tKeiTObj")), rows);  // the print wrote nothing
}

TEST_F(PayRuleLists, ALayoutAPageWithItsSlots)
{
    ASSERT_TRUE(procMeisaiDesignReport(company, {}));
    const auto pages = render();
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_TRUE(pages[0].find(QStringLiteral("項目グループ:月給者")));
    EXPECT_TRUE(pages[4].find(QStringLiteral("支給区分：賞与")));
    const pdfwords::Word* base = pages[0].find(QStringLiteral("基本給"));
    ASSERT_TRUE(base);
    // The slot starts at 20 + 33 = 53 mm and is 23 mm wide, so its middle is at 64.5 mm.
    EXPECT_NEAR(centre(base), 20 + 33 + 23.0 / 2, 0.5);  // payment slot 1
    // The parts add up to 75.8 mm, with a wider tolerance than for the columns because the top of
    // a word depends on the font.
    EXPECT_NEAR(base->yMin, 10 + 20 + 5 + 40 + 0.8, 1.5);
}

TEST_F(PayRuleLists, EmptyMastersSaySoAndBuildNothing)
{
    exec(QStringLiteral("DELETE FROM tMeisaiDesign"));
    exec(QStringLiteral("DELETE FROM mKeisanT"));
    // The pay items stay in the table but are all made unused, which is enough for the formula
    // list to count as empty.
    exec(QStringLiteral("UPDATE mKoumoku SET ItemAttr = 0"));
    MsgScript script;
    // Each routine shows its message and returns false, so the boxes below stand in the order of
    // these three calls.
    EXPECT_FALSE(procMeisaiDesignReport(company, {}));
    EXPECT_FALSE(procKeisanTankaReport(company, {}));
    EXPECT_FALSE(procKeisanSikiReport(company, {}));
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("明細書設計データが１件も登録されていません。"));
    EXPECT_EQ(script.shown().at(1).text, QStringLiteral("計算単価データが１件も登録されていません。"));
    EXPECT_EQ(script.shown().at(2).text, QStringLiteral("計算式データが１件も登録されていません。"));
}

}  // namespace
