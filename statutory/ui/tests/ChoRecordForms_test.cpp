// The retirement slip and the rent, purchase and brokerage records printed
// to PDF and read back: the title, values at their places, the number boxes
// from the right, and the retirement slip's two looks.
#include "statutory/ui/ChoRecordForms.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "socialins/ui/tests/SocialUiFixture.h"

#include <QTemporaryDir>

namespace wd::statutory {
namespace {

using socialins::test::shownAt;

// Fills TChoSheets by hand, has the form makers print them and reads the words of the PDF back to
// compare their places. Each test adds pages, calls one of the make functions with the shared
// options and eras, then print() to get the pages. The make functions work on the global MyReport,
// so it is freed between two makes and again in TearDown. An expected place is written as the
// quarter's corner plus the place inside the quarter, so 12 + 58.2 is 58.2 from the left edge of a
// left quarter.
class ChoRecordForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::setAlias(QStringLiteral("ChoFormHolder"), dir.path());
        createGengoTable(db::Database(QStringLiteral("ChoFormHolder")));
        // The era table is created in the temporary folder first, as the eras are read through the
        // same alias.
        eras = TEraTable(db::Database(QStringLiteral("ChoFormHolder")));
        // Western year; the titles show it as the era year, 2023 - 2018 = 5, so 令和05年分.
        o.year = 2023;
    }
    void TearDown() override
    {
        procFreeReport(MyReport);
        procFreeReportForm();
        db::closeFolder(dir.path());
        db::removeAlias(QStringLiteral("ChoFormHolder"));
    }
    std::vector<pdfwords::Page> print(const char* name)
    {
        return printtest::printedPages(dir.filePath(QString::fromLatin1(name)));
    }
    // The words of a quarter's rectangle.
    static QStringList inQuarter(const pdfwords::Page& p, int n)
    {
        QStringList out;
        // Quarters count down the left column first: 0 is at (12, 10), 1 at (12, 115), 2 at
        // (160.5, 10) and 3 at (160.5, 115).
        const double x = n < 2 ? 12 : 160.5, y = n % 2 == 0 ? 10 : 115;
        // A word belongs to the quarter that holds its left and top edge, with 3 of slack on the
        // left. Quarter 0 takes x from 9 to 138 and quarter 2 starts at 157.5, so no word counts
        // twice.
        for (const pdfwords::Word& w : p.words)
            if (w.xMin >= x - 3 && w.xMin < x + 126 && w.yMin >= y && w.yMin < y + 89)
                out << w.text;
        return out;
    }
    QTemporaryDir dir;
    TEraTable eras;
    TChoFormOptions o;
};

TEST_F(ChoRecordForms, RetirementSlipCopiesAndTheirLooks)
{
    TChoSheets s;
    TChoSheet office;
    office.key = 1;
    office.values = {{"Simei", "退職 太郎"}, {"1_Shiharai", "12,345,678"}, {"Kinzoku", "30"}};
    // Box c gets (c + 6) % 10: box 1 holds 7, box 4 holds 0 and box 12 holds 8, so neighbouring
    // boxes differ and a shifted row would show.
    for (int c = 1; c <= 12; ++c)
        office.values.insert(QStringLiteral("RNum%1").arg(c), QString::number((c + 6) % 10));
    TChoSheet recipient = office;
    recipient.recipientCopy = true;
    // The recipient's sheet starts as a copy of the office one, so its number digits have to be
    // taken out again.
    for (int c = 1; c <= 12; ++c)
        recipient.values.remove(QStringLiteral("RNum%1").arg(c));
    s.pages.push_back({office, office, office, recipient});
    procChoTaiMake(s, o, eras);
    const auto pages = print("tai.pdf");
    ASSERT_EQ(pages.size(), 1u);
    const pdfwords::Page& p = pages[0];
    EXPECT_TRUE(p.allText().contains(QStringLiteral("令和05年分")));
    EXPECT_TRUE(shownAt(p, QStringLiteral("12,345,678"), 12 + 58.2, 10 + 32.5, 1));
    // The name is split at its space into two words; the first is matched by its left edge.
    EXPECT_TRUE(shownAt(p, QStringLiteral("退職"), 12 + 27, 10 + 18.7, 0));
    // The twelve boxes from x 23, 4.7 apart: the first digit 7.
    EXPECT_TRUE(shownAt(p, QStringLiteral("7"), 12 + 23 + 2.35, 10 + 1, 2));
    for (int n = 0; n < 3; ++n) {
        const QStringList words = inQuarter(p, n);
        EXPECT_TRUE(words.contains(QStringLiteral("316"))) << n;
        EXPECT_TRUE(words.contains(QStringLiteral("税"))) << "税務署提出用, one character a line";
    }
    const QStringList last = inQuarter(p, 3);
    EXPECT_FALSE(last.contains(QStringLiteral("316")));
    EXPECT_TRUE(last.contains(QStringLiteral("受")));
    EXPECT_FALSE(last.contains(QStringLiteral("個人番号")));
    // Nothing in the number rows of the recipient's copy.
    for (const pdfwords::Word& w : p.words) {
        // Both number rows of quarter 3, whose top is 115: one in its first 5, one from 67 to 72.
        // The x range from 23 to 85 covers the twelve boxes, which end at 23 + 12 * 4.7 = 79.4.
        const bool row = (w.yMin > 115 && w.yMin < 115 + 5) || (w.yMin > 115 + 67 && w.yMin < 115 + 72);
        EXPECT_FALSE(row && w.xMin > 160.5 + 23 && w.xMin < 160.5 + 85) << w.text.toStdString();
    }
}

TEST_F(ChoRecordForms, RentPurchaseAndBrokerageValuesAtTheirPlaces)
{
    TChoSheets s;
    TChoSheet sheet;
    sheet.key = 1;
    sheet.values = {{"Kubun1a", "家賃"}, {"Shiharai1", "1,234,567"}, {"AssTesuu", "50,000"}, {"RNum13", "9"},
                    {"ANum1", "5"}, {"PNum13", "3"}};
    s.pages.push_back({sheet, TChoSheet{}, TChoSheet{}, TChoSheet{}});
    procChoShiMake(s, o, eras);
    {
        const auto pages = print("shi.pdf");
        ASSERT_EQ(pages.size(), 1u);
        const pdfwords::Page& p = pages[0];
        EXPECT_TRUE(p.allText().contains(QStringLiteral("令和05年分")));
        EXPECT_TRUE(shownAt(p, QStringLiteral("家賃"), 12 + 1, 10 + 18.4, 0));
        EXPECT_TRUE(shownAt(p, QStringLiteral("1,234,567"), 12 + 124, 10 + 20.6, 1));
        EXPECT_TRUE(shownAt(p, QStringLiteral("50,000"), 12 + 124, 10 + 65, 1));
        // Cell 13 is twelve steps of 3.5 from the first cell's left edge, plus half a cell to its
        // centre: 79.5 + 42 + 1.75 = 123.25 within the quarter.
        EXPECT_TRUE(shownAt(p, QStringLiteral("9"), 12 + 79.5 + 3.5 * 12 + 1.75, 10 + 10.8, 2));
        EXPECT_TRUE(shownAt(p, QStringLiteral("5"), 12 + 24 + 2.54, 10 + 65.3, 2));
        EXPECT_TRUE(shownAt(p, QStringLiteral("3"), 12 + 79.5 + 3.5 * 12 + 1.75, 10 + 79.8, 2));
        int forms = 0;
        for (const pdfwords::Word& w : p.words)
            forms += w.text == QStringLiteral("313");
        EXPECT_EQ(forms, 4) << "the blank forms too";
    }
    procFreeReport(MyReport);
    sheet.values = {{"Shiharai1", "30,000,000"}, {"SyutokuYMD1", "R 1.5.1"}, {"Tani1", "m2"}, {"Suuryo1", "123.46"}};
    // Assigned, not appended, so the page of the previous form is gone and one page is expected
    // again.
    s.pages = {{sheet, TChoSheet{}, TChoSheet{}, TChoSheet{}}};
    procChoJyoMake(s, o, eras);
    {
        const auto pages = print("jyo.pdf");
        ASSERT_EQ(pages.size(), 1u);
        const pdfwords::Page& p = pages[0];
        EXPECT_TRUE(shownAt(p, QStringLiteral("30,000,000"), 12 + 124, 10 + 25.5, 1));
        EXPECT_TRUE(shownAt(p, QStringLiteral("123.46"), 12 + 89, 10 + 25.5, 1));
        // The unit ends at the same right edge as the quantity, 3.5 above it.
        EXPECT_TRUE(shownAt(p, QStringLiteral("m2"), 12 + 89, 10 + 22, 1));
        EXPECT_TRUE(p.allText().contains(QStringLiteral("376")));
    }
    procFreeReport(MyReport);
    sheet.values = {{"Kubun2", "売買"}, {"Torihiki2", "1,234,567"}};
    // The filled sheet is third this time, so its values must appear in the top right quarter,
    // from x 160.5 and y 10.
    s.pages = {{TChoSheet{}, TChoSheet{}, sheet, TChoSheet{}}};
    procChoAssMake(s, o, eras);
    {
        const auto pages = print("ass.pdf");
        ASSERT_EQ(pages.size(), 1u);
        const pdfwords::Page& p = pages[0];
        EXPECT_TRUE(shownAt(p, QStringLiteral("売買"), 160.5 + 1, 10 + 31, 0));
        EXPECT_TRUE(shownAt(p, QStringLiteral("1,234,567"), 160.5 + 124, 10 + 54.5, 1));
        EXPECT_TRUE(p.allText().contains(QStringLiteral("314")));
    }
}

}  // namespace
}  // namespace wd::statutory
