// The remuneration notifications printed to PDF and read back: five persons
// a sheet, every text at its millimetres on the three layouts, the line
// spacing and the print offsets.
#include "socialins/ui/SanteiForms.h"

#include "socialins/GradeTable.h"
#include "foundation/core/MsgScript.h"
#include "foundation/forms/mDftForm.h"
#include "platform/report/fonts.h"
#include "socialins/ui/tests/SocialUiFixture.h"
#include "socialins/uSyaho.h"

namespace wd::socialins {
namespace {

using test::shownAt;

// Puts employees and their determination rows into a test company, prints the notification through
// TSanteiPrint and compares the words read back from the PDF with expected millimetre positions.
// The fixture's SetUp fixes the report kind and the work month in globals, so a test that wants
// another month changes those globals as well as the row it stores. Rows have to be stored before
// print() runs, because print() opens them from the company's data and lays them out at once.
// SanteiPlaces adds one person with recognisable values, and its tests compare tables of text,
// position and alignment for each layout.
class SanteiForms : public test::SocialUi {
protected:
    void SetUp() override
    {
        SocialUi::SetUp();
        salaryMonthsDone(6, 7);
        SyahoRepKind = 1;
        SyahoWorkYY = 2024;
        SyahoWorkMM = 7;
    }
    // The report and its form go first, then the event object that laid them out, and last the
    // base, which closes the work folder and removes its alias.
    void TearDown() override
    {
        procFreeReport(MyReport);
        procFreeReportForm();
        event.reset();
        SocialUi::TearDown();
    }

    // An annual-determination row that the recomputation keeps as it is.
    void teijiRow(int key, const QVariantMap& more = {})
    {
        // The suffix counts back from the determination: 3 is the earliest month (April, 30 days),
        // 1 the latest (June, 30 days).
        QVariantMap f{{"SiharaiKiso3MM", 4},         {"SiharaiKiso2MM", 5},         {"SiharaiKiso1MM", 6},
                      {"SiharaiKiso3DD", 30},        {"SiharaiKiso2DD", 31},        {"SiharaiKiso1DD", 30},
                      {"HousyuKinsen3", 300000.0},   {"HousyuKinsen2", 300000.0},   {"HousyuKinsen1", 300000.0},
                      {"JyuzenKenpo", 280000.0},     {"JyuzenKounen", 280000.0},    {"JyuzenYear", 2023},
                      {"JyuzenMonth", 9},            {"SanKisoRepMakeKbn", 1},      {"TeijiFlg", true},
                      {"SyuseiFlg", true}};
        // Entries in more replace the defaults key by key, so {"SiharaiKiso2DD", 16} changes May's
        // 31 days to 16 and leaves the other fields alone.
        for (auto it = more.begin(); it != more.end(); ++it)
            f[it.key()] = it.value();
        // The row is stored under July 2024, the same month SetUp puts into SyahoWorkYY and
        // SyahoWorkMM.
        syahoRow(key, 2024, 7, f);
    }

    // Rows are opened into the event before ReportMake lays them out. The report kind is read from
    // the global SyahoRepKind, so a monthly-change test has to set it to 2 before calling this. A
    // second call in one test replaces the event, so the earlier report is freed first and another
    // file name is passed.
    std::vector<pdfwords::Page> print(SanteiLayout layout, bool decided = false, const QString& name = "santei.pdf")
    {
        GradeTable grades;
        const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
        event = std::make_unique<TSanteiPrint>(eras, SyahoRepKind == 2, decided);
        funcSanteiRowsOpen(event->rows, company(), grades);
        // The making date is fixed here at 10 July 2024, whatever the work month. With era years
        // that is Reiwa 6, which the sheets show as "06", "7" and "10".
        event->ReportMake(layout, funcSanteiOffice(eras, true, encodeDate(2024, 7, 10)));
        return printtest::printedPages(pdf(name));
    }

    // Kept as a member so that the event outlives print() while its report still exists; TearDown
    // releases it after the report.
    std::unique_ptr<TSanteiPrint> event;
};

TEST_F(SanteiForms, SevenPersonsFillASheetOfFiveAndOneOfTwo)
{
    for (int key = 1; key <= 7; ++key) {
        // The space splits the name into two words on the page, so the family part "氏名6" can be
        // looked up by itself.
        insured(key, {{"SyainNM", QStringLiteral("氏名%1 太郎").arg(key)}});
        teijiRow(key);
    }
    const auto pages = print(SanteiA4Teiji);
    ASSERT_EQ(pages.size(), 2u);
    int names[2] = {};
    for (int p = 0; p < 2; ++p) {
        // Family names carry a number, so they are counted by their common beginning, one hit for
        // each person.
        for (const pdfwords::Word& w : pages[size_t(p)].words)
            if (w.text.startsWith(QStringLiteral("氏名")))
                ++names[p];
        EXPECT_TRUE(pages[size_t(p)].find(QStringLiteral("株式会社テスト"))) << "the office on every sheet";
    }
    EXPECT_EQ(names[0], 5);
    EXPECT_EQ(names[1], 2);
    // The sixth person stands where the first did.
    EXPECT_TRUE(shownAt(pages[1], QStringLiteral("氏名6"), 40, 65 + 2.0, 0));
}

// One person whose every place shows a text of its own.
class SanteiPlaces : public SanteiForms {
protected:
    // Stores the employee first and then one determination row, annual or monthly. The amounts
    // differ from each other so that a value printed in a neighbour's place is noticed.
    void person(bool zuiji)
    {
        insured(1, {{"SyainNM", "高橋 三郎"},
                    {"BirthDay", QDate(1970, 3, 12)},
                    {"KenkoNO", 77},
                    {"JyuzenY", 2023},
                    {"JyuzenM", 9}});
        // In-kind pay of 1,111, 2,222 and 3,333 on top of 300,000 in cash gives 301,111, 302,222
        // and 303,333, together 906,666 and on average 302,222. The corrected average is set to
        // 333,333 to stay distinct from that computed one. The remark has fifteen characters
        // because the sheets break it after ten.
        QVariantMap f{{"Bikou", "一二三四五六七八九十あいうえお"},
                      {"SokyuSiharai", 4321.0},
                      {"HousyuGenbutu3", 1111.0},
                      {"HousyuGenbutu2", 2222.0},
                      {"HousyuGenbutu1", 3333.0},
                      {"SyuHeikinTeiji", 333333.0},
                      {"SyuHeikinZuiji", 333333.0},
                      {"JyuzenKenpo", 590000.0},
                      {"JyuzenKounen", 620000.0}};
        if (zuiji) {
            // The three pay months cross the year end: November, December and January before a
            // change in February 2024. January gets 29 days so that its figure cannot be taken for
            // one of the others.
            f.insert({{"SiharaiKiso3MM", 11}, {"SiharaiKiso2MM", 12}, {"SiharaiKiso1MM", 1},
                      {"SiharaiKiso3DD", 30}, {"SiharaiKiso2DD", 31}, {"SiharaiKiso1DD", 29},
                      {"HousyuKinsen3", 300000.0}, {"HousyuKinsen2", 300000.0}, {"HousyuKinsen1", 300000.0},
                      {"JyuzenYear", 2023}, {"JyuzenMonth", 9}, {"SyoukyuSa", 8765.0}, {"SyoukyuMM", 10},
                      {"GetuHenRepMakeKbn", 1}, {"ZuijiFlg", true}, {"SyuseiFlg", true}, {"KoteiChgKbn", 1}});
            syahoRow(1, 2024, 2, f);
            // SetUp left the annual kind and July in these globals; they have to follow the row
            // just stored under February, since print() takes the kind from here.
            SyahoRepKind = 2;
            SyahoWorkYY = 2024;
            SyahoWorkMM = 2;
        } else {
            // The annual row keeps the raise under keys of its own, SyoukyuSaT and SyoukyuTMM,
            // where the monthly row uses SyoukyuSa and SyoukyuMM. Passing f as more also replaces
            // the 280,000 defaults with 590,000 and 620,000.
            f.insert({{"SyoukyuSaT", 8765.0}, {"SyoukyuTMM", 4}});
            teijiRow(1, f);
        }
    }
};

// The one-digit month and day stand after one space.
double space(double size)
{
    // Measured in the given font size, because the shift is not a fixed distance: the A4 sheets
    // expect it at size 8, the B5 sheet at size 10.
    return report::textWidthMm({QStringLiteral("ＭＳ 明朝"), size}, QStringLiteral(" "));
}

// One expected word. The place is in millimetres from the sheet's top left corner, y being the
// word's upper edge, and align takes shownAt's codes: 0 left edge, 1 right edge, 2 centre.
struct Text {
    const char* text;
    double x, y;  // the sheet
    int align;
};

TEST_F(SanteiPlaces, EveryTextOfTheAnnualA4Sheet)
{
    person(false);
    const auto pages = print(SanteiA4Teiji, true);
    ASSERT_EQ(pages.size(), 1u);
    const double d = 65;            // the detail band's top
    // Footer places count from the footer's top, 227.56 mm, so the date at f + 5.6 is expected
    // 233.16 mm down the sheet.
    const double f = 297 - 69.44;   // the footer's top
    const Text texts[] = {
        {"12－ｱｲｳ", 52, 41, 2},     {"06", 144, f + 5.6, 0},     {"7", 157 + space(8), f + 5.6, 0},
        {"10", 170, f + 5.6, 0},     {"100", 38, f + 24.3, 0},    {"0001", 49, f + 24.3, 0},
        {"東京都千代田区千代田１－１", 58, f + 24.3, 0},          {"株式会社テスト", 38, f + 32.5, 0},
        {"山田", 38, f + 39.5, 0},   {"03-1234-5678", 38, f + 47.1, 0},
        {"77", 30, d + 2.0, 1},      {"高橋", 40, d + 2.0, 0},    {"5-450312", 83, d + 2.0, 0},
        {"1", 110, d + 2.0, 0},      {"0", 137, d + 2.0, 1},      {"0", 164.5, d + 2.0, 1},
        {"05", 181.5, d + 1.0, 1},   {"09", 190, d + 1.0, 1},
        {"30", 26.7, d + 9.8, 1},    {"31", 26.7, d + 18.3, 1},   {"300,000", 53.5, d + 9.8, 1},
        {"1,111", 81, d + 9.8, 1},   {"2,222", 81, d + 18.3, 1},  {"3,333", 81, d + 26.8, 1},
        {"301,111", 109, d + 9.8, 1}, {"302,222", 109, d + 18.3, 1}, {"303,333", 109, d + 26.8, 1},
        {"906,666", 137, d + 9.8, 1}, {"302,222", 137, d + 18.3, 1}, {"06", 151, d + 9.8, 1},
        {"333,333", 164.5, d + 18.3, 1}, {"一二三四五六七八九十", 169.5, d + 18.3, 0},
        {"あいうえお", 169.5, d + 20.8, 0}, {"4,321", 193, d + 6.2, 1}, {"8,765", 193, d + 11.0, 1},
        {"06", 181, d + 15.4, 1},    {"04", 192, d + 15.4, 1},
    };
    // EXPECT rather than ASSERT lets one run report every misplaced text, each with the places
    // where it was seen.
    for (const Text& t : texts)
        EXPECT_TRUE(shownAt(pages[0], QString::fromUtf8(t.text), t.x, t.y, t.align));
    // The decided amounts in their digit form, as asked.
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("0"), 137, d + 26.8, 1));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("0"), 164.5, d + 26.8, 1));
}

// The work month is February 2024 but the making date is still July, as print() fixes it. The
// raise month 10 is expected beside year "05": October before this February lies in 2023, Reiwa 5.
// The birthday 1970-03-12 falls in Showa 45 and so reads 450312.
TEST_F(SanteiPlaces, EveryTextOfTheMonthlyChangeA4Sheet)
{
    person(true);
    const auto pages = print(SanteiA4Zuiji);
    ASSERT_EQ(pages.size(), 1u);
    const double d = 66.5;
    const double f = 297 - 81.99;
    const Text texts[] = {
        {"12－ｱｲｳ", 66.05, 42.9, 2}, {"06", 148.5, f + 7.0, 0},   {"7", 160 + space(8), f + 7.0, 0},
        {"10", 171, f + 7.0, 0},      {"100", 46, f + 24.5, 0},    {"0001", 58.5, f + 24.5, 0},
        {"東京都千代田区千代田１－１", 46, f + 30.7, 0},           {"株式会社テスト", 46, f + 39.0, 0},
        {"山田", 46, f + 48.0, 0},    {"03-1234-5678", 46, f + 58.8, 0},
        {"77", 30, d + 2.5, 1},       {"高橋", 41.7, d + 2.3, 0},  {"5-450312", 82.8, d + 2.3, 0},
        {"1", 109.8, d + 2.3, 0},     {"05", 181, d + 0.8, 1},     {"09", 189.5, d + 0.8, 1},
        {"11", 18, d + 9.9, 1},       {"12", 18, d + 17.2, 1},     {"29", 24.5, d + 24.5, 1},
        {"300,000", 52.2, d + 9.9, 1}, {"1,111", 80.2, d + 9.9, 1}, {"301,111", 108.8, d + 9.9, 1},
        {"06", 153, d + 9.9, 1},      {"02", 162, d + 9.9, 1},     {"333,333", 165.6, d + 17.2, 1},
        {"一二三四五六七八九十", 170.6, d + 18.0, 0},                {"あいうえお", 170.6, d + 20.5, 0},
        {"4,321", 194, d + 5.3, 1},   {"8,765", 194, d + 10.1, 1}, {"05", 183, d + 14.9, 1},
        {"10", 194, d + 14.9, 1},
    };
    for (const Text& t : texts)
        EXPECT_TRUE(shownAt(pages[0], QString::fromUtf8(t.text), t.x, t.y, t.align));
}

TEST_F(SanteiPlaces, EveryTextOfTheB5Sheet)
{
    person(false);
    const auto pages = print(SanteiB5);
    ASSERT_EQ(pages.size(), 1u);
    // The tolerance leaves room for a page size rounded to whole points; 182 mm is about 515.9
    // points.
    EXPECT_NEAR(pages[0].width, 182, 0.3);
    EXPECT_NEAR(pages[0].height, 257, 0.3);
    // Places are written relative to the margins, so the pay days at left - 1.0 end 19 mm from the
    // sheet's edge. The date counts from the top margin, while the office lines below it count
    // from the footer.
    const double left = 20, top = 10;
    const double d = top + 39.5;
    const double f = 257 - 39;
    const Text texts[] = {
        {"12－ｱｲｳ", left + 30.5, top + 28.5, 0}, {"06", left + 126.5, top + 203.5, 0},
        {"7", left + 139.5 + space(10), top + 203.5, 0},     {"10", left + 152.5, top + 203.5, 0},
        {"100", left + 10, f + 2.0, 0},          {"0001", left + 18, f + 2.0, 0},
        {"東京都千代田区千代田１－１", left + 27, f + 2.2, 0},  {"株式会社テスト", left + 7, f + 9, 0},
        {"山田", left + 7, f + 16, 0},           {"03-1234-5678", left + 7, f + 23, 0},
        {"77", left + 4.5, d + 2.0, 1},          {"高橋", left + 11, d + 2.0, 0},
        {"5-450312", left + 50, d + 2.0, 0},     {"1", left + 73.5, d + 2.0, 0},
        {"05", left + 134.5, d + 1.5, 0},        {"09", left + 142.5, d + 1.5, 0},
        {"30", left - 1.0, d + 9.5, 1},          {"31", left - 1.0, d + 17.2, 1},
        {"300,000", left + 23.5, d + 9.5, 1},    {"1,111", left + 49, d + 9.5, 1},
        {"301,111", left + 74.3, d + 9.5, 1},    {"906,666", left + 99.8, d + 9.5, 1},
        {"06", left + 108, d + 9.5, 0},          {"333,333", left + 125, d + 17.2, 1},
        {"一二三四五六七八九十", left + 130, d + 17.5, 0},        {"あいうえお", left + 130, d + 19.5, 0},
        {"4,321", left + 150, d + 6.5, 1},       {"8,765", left + 150, d + 10.5, 1},
        {"06", left + 140, d + 14.5, 1},         {"04", left + 150, d + 14.5, 1},
    };
    for (const Text& t : texts)
        EXPECT_TRUE(shownAt(pages[0], QString::fromUtf8(t.text), t.x, t.y, t.align));
}

TEST_F(SanteiPlaces, LineSpacingScalesTheVerticalPlacesAndTheOffsetsMoveThePage)
{
    person(false);
    // A percentage. It stretches the distances inside a band but not the band's own top: the name
    // moves from 65 + 2.0 to 65 + 2.4 mm, and the office name from 32.5 to 39 mm below an
    // unchanged footer top. The smallest shift, 0.4 mm, is still twice shownAt's tolerance.
    SysDef.Yobi15 = 120;
    auto pages = print(SanteiA4Teiji, false, QStringLiteral("spaced.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("高橋"), 40, 65 + 2.0 * 1.2, 0));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("4,321"), 193, 65 + 6.2 * 1.2, 1));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("12－ｱｲｳ"), 52, 41 * 1.2, 2));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("株式会社テスト"), 38, 297 - 69.44 + 32.5 * 1.2, 0));
    // The first report has to go before print() replaces the event that made it.
    procFreeReport(MyReport);

    // Spacing returns to 100 so that the second half sees the offsets alone. They count in tenths
    // of a millimetre: 15 moves everything 1.5 mm to the right, -10 moves it 1 mm up, bands
    // included.
    SysDef.Yobi15 = 100;
    SysDef.XHosei = 15;
    SysDef.YHosei = -10;
    pages = print(SanteiA4Teiji, false, QStringLiteral("moved.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("高橋"), 40 + 1.5, 65 + 2.0 - 1.0, 0));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("12－ｱｲｳ"), 52 + 1.5, 41 - 1.0, 2));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("株式会社テスト"), 38 + 1.5, 297 - 69.44 + 32.5 - 1.0, 0));
}

TEST_F(SanteiForms, AMonthThatDoesNotCountShowsTheDash)
{
    insured(1);
    // Sixteen days are too few for May to count, while April and June keep their 30.
    teijiRow(1, {{"SiharaiKiso2DD", 16}});
    const auto pages = print(SanteiA4Teiji);
    ASSERT_EQ(pages.size(), 1u);
    // The reader gives the dash as the em dash it shares its glyph with.
    const pdfwords::Word* dash = pages[0].find(QStringLiteral("―"));
    if (!dash)
        dash = pages[0].find(QStringLiteral("—"));
    ASSERT_TRUE(dash) << pages[0].allText().toStdString();
    // May is the second of the three pay lines, 18.3 mm into the band. April on the first line
    // still shows its total of 300,000.
    EXPECT_NEAR(dash->yMin, 65 + 18.3, 0.2);
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("300,000"), 109, 65 + 9.8, 1));
}

// No employee or row is stored. The call returns true even though nothing is printed, so the
// outcome has to be read from the message.
TEST_F(SanteiForms, NothingToPrintSaysSo)
{
    MsgScript script;
    TSanteiChoice c;
    c.result = mrYes;
    EXPECT_TRUE(funcSanteiPrint(c));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("対象データがありません"));
}

}  // namespace
}  // namespace wd::socialins
