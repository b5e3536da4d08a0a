// Reports rendered to PDF and read back with pdftotext: texts, page numbers
// and positions in millimetres.
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/report/tests/pdfwords.h"

#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace wd::report;

namespace {

// A list of employees: A4 portrait, margins 10/10/20/10; page header 20,
// column header 10, detail 6 and page footer 8 mm, so 39 rows a page.
struct ListReport {
    // The report points at rows and its events capture this, so a ListReport has to stay where it
    // was built; a copy would still refer to the first one.
    Report report;
    ListDataSource rows{{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Amount")}};
    Label* pageLabel = nullptr;
    int pageCounter = 0;

    explicit ListReport(int count)
    {
        // Row number and contents go together: row 40 is "E0040" with the amount 40000, so a test
        // can tell from the texts which rows a page holds.
        for (int i = 1; i <= count; ++i)
            rows.appendRow({QStringLiteral("E%1").arg(i, 4, 10, QLatin1Char('0')),
                            QStringLiteral("社員%1").arg(i), i * 1000});
        // The paper's 297 mm less 20 of margins and 38 of header, column header and footer leave
        // 239 mm; at 6 mm a row that is 39 rows with 5 mm to spare.
        report.topMargin = 10;
        report.bottomMargin = 10;
        report.leftMargin = 20;
        report.rightMargin = 10;
        report.dataSource = &rows;

        Band* header = report.createBand(BandKind::PageHeader);
        header->height = 20;
        Label* title = header->addLabel(QStringLiteral("社員一覧表"), 30, 5);
        title->font.size = 16;
        header->addSystemText(SystemData::PageOfCount, 150, 12);

        Band* columns = report.createBand(BandKind::ColumnHeader);
        columns->height = 10;
        columns->addLabel(QStringLiteral("コード"), 0, 2);
        columns->addLabel(QStringLiteral("氏名"), 20, 2);
        columns->addLabel(QStringLiteral("支給額"), 100, 2)->alignment = Alignment::Right;

        Band* detail = report.createBand(BandKind::Detail);
        detail->height = 6;
        detail->addDataText(QStringLiteral("Code"), 0, 1);
        detail->addDataText(QStringLiteral("Name"), 20, 1);
        // For a right-aligned text the x given is its right edge: 100 here ends the amount at 120
        // mm from the paper's edge, left margin included.
        DataText* amount = detail->addDataText(QStringLiteral("Amount"), 100, 1);
        amount->alignment = Alignment::Right;
        amount->mask = QStringLiteral("#,##0");

        Band* footer = report.createBand(BandKind::PageFooter);
        footer->height = 8;
        pageLabel = footer->addLabel(QStringLiteral("Page:"), 80, 2);

        // Page numbering the way the forms do it: reset before each pass,
        // counted at each page start.
        report.beforePrint = [this] { pageCounter = 0; };
        // The page count in the header takes a second pass over the report. Without the reset
        // before each pass, the three pages of a 100-row list would be numbered 4 to 6 in the pass
        // that is kept.
        report.startPage = [this] {
            ++pageCounter;
            // The number is padded to five places, so page 1 gives "Page:" and "1" with blanks
            // between them, and pdftotext returns two words, which the test looks up separately.
            pageLabel->text = QStringLiteral("Page:%1").arg(pageCounter, 5);
        };
    }
};

// Uses EXPECT because gtest's ASSERT macros need a function returning void. A failure therefore
// still returns, possibly with no pages, and callers assert the page count before they index.
std::vector<pdfwords::Page> renderAndRead(Report& report, const QString& path)
{
    QString error;
    EXPECT_TRUE(renderPdf(report, path, &error)) << error.toStdString();
    auto pages = pdfwords::read(path, &error);
    EXPECT_FALSE(pages.empty()) << error.toStdString();
    return pages;
}

}  // namespace

TEST(ReportPdf, ThreePageListNumbersEachPageAndPlacesLabelsAtTheirMillimetres)
{
    QTemporaryDir dir;
    ListReport list(100);
    const auto pages = renderAndRead(list.report, dir.filePath(QStringLiteral("list.pdf")));
    ASSERT_EQ(pages.size(), 3u);

    // With 39 rows a page, page 2 starts at row 1 + 39 = 40 and page 3 at 40 + 39 = 79.
    const int firstRow[] = {1, 40, 79};
    const QString firstAmount[] = {QStringLiteral("1,000"), QStringLiteral("40,000"), QStringLiteral("79,000")};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        const pdfwords::Page& page = pages[size_t(p)];
        EXPECT_NEAR(page.width, 210, 0.5);
        EXPECT_NEAR(page.height, 297, 0.5);

        // "n/3" from the second pass, and the footer label filled by the
        // start-of-page event.
        EXPECT_NE(page.find(QStringLiteral("%1/3").arg(p + 1)), nullptr) << page.allText().toStdString();
        const pdfwords::Word* caption = page.find(QStringLiteral("Page:"));
        ASSERT_NE(caption, nullptr);
        // find compares whole words, so "1" matches the footer's number but not "1/3", "E0001" or
        // "1,000".
        const pdfwords::Word* number = page.find(QString::number(p + 1));
        ASSERT_NE(number, nullptr);
        // Same top and further right than the caption: this ties the number to the footer line and
        // not to some other place on the page.
        EXPECT_NEAR(number->yMin, caption->yMin, 0.5);
        EXPECT_GT(number->xMin, caption->xMax);
        // The footer sits at the bottom: 297 - 10 - 8 + 2.
        EXPECT_NEAR(caption->yMin, 281, 0.5);

        // The title at (20 + 30, 10 + 5).
        const pdfwords::Word* title = page.find(QStringLiteral("社員一覧表"));
        ASSERT_NE(title, nullptr);
        EXPECT_NEAR(title->xMin, 50, 0.5);
        EXPECT_NEAR(title->yMin, 15, 0.5);

        // The page's first row right under the column header, its amount
        // right-aligned on 20 + 100.
        const QString code = QStringLiteral("E%1").arg(firstRow[p], 4, 10, QLatin1Char('0'));
        const pdfwords::Word* first = page.find(code);
        ASSERT_NE(first, nullptr) << code.toStdString();
        EXPECT_NEAR(first->xMin, 20, 0.5);
        EXPECT_NEAR(first->yMin, 10 + 20 + 10 + 1, 0.5);
        const pdfwords::Word* amount = page.find(firstAmount[p]);
        ASSERT_NE(amount, nullptr);
        EXPECT_NEAR(amount->xMax, 120, 0.5);
    }
    // 39 rows a page: row 39 ends page 1, row 100 is the last on page 3.
    EXPECT_NE(pages[0].find(QStringLiteral("E0039")), nullptr);
    EXPECT_EQ(pages[0].find(QStringLiteral("E0040")), nullptr);
    // Rows 79 to 100 are the 22 left over for page 3.
    EXPECT_NE(pages[2].find(QStringLiteral("E0100")), nullptr);
}

// Spreading sets the characters apart, so each reads back as a word of its own. The first has to
// start at margin plus left, 10 + 40 = 50, and the last has to end at that plus the width: 50 + 30
// = 80 and 50 + 45 = 95.
TEST(ReportPdf, SpreadTextEndsAtLeftPlusWidth)
{
    QTemporaryDir dir;
    Report report;
    report.leftMargin = 10;
    report.topMargin = 10;
    // With no data source the detail band is printed once, hence the single page.
    Band* detail = report.createBand(BandKind::Detail);
    detail->height = 30;
    // Fixed-pitch Gothic: every character as wide as the first, as the
    // spreading assumes.
    SpreadText* caption = detail->addSpreadText(QStringLiteral("氏名"), 40, 5, 30);
    caption->font = {QStringLiteral("ＭＳ ゴシック"), 10};
    SpreadText* address = detail->addSpreadText(QStringLiteral("住所地"), 40, 15, 45);
    address->font = {QStringLiteral("ＭＳ ゴシック"), 12};

    const auto pages = renderAndRead(report, dir.filePath(QStringLiteral("spread.pdf")));
    ASSERT_EQ(pages.size(), 1u);
    const pdfwords::Page& page = pages[0];
    struct Case {
        QString first, last;
        double left, right;
    } cases[] = {
        {QStringLiteral("氏"), QStringLiteral("名"), 50, 80},
        {QStringLiteral("住"), QStringLiteral("地"), 50, 95},
    };
    for (const Case& c : cases) {
        const pdfwords::Word* first = page.find(c.first);
        const pdfwords::Word* last = page.find(c.last);
        ASSERT_NE(first, nullptr) << page.allText().toStdString();
        ASSERT_NE(last, nullptr) << page.allText().toStdString();
        EXPECT_NEAR(first->xMin, c.left, 0.3);
        EXPECT_NEAR(last->xMax, c.right, 0.3);
    }
    const pdfwords::Word* middle = page.find(QStringLiteral("所"));
    ASSERT_NE(middle, nullptr);
    // The middle one of three characters is centred between the edges: (50 + 95) / 2 = 72.5.
    EXPECT_NEAR((middle->xMin + middle->xMax) / 2, 72.5, 0.3);
}

TEST(ReportPdf, WindowsFaceNamesDrawWithTheIpaFonts)
{
    EXPECT_EQ(mapFontFamily(QStringLiteral("ＭＳ 明朝")), QStringLiteral("IPAMincho"));
    EXPECT_EQ(mapFontFamily(QStringLiteral("ＭＳ Ｐ明朝")), QStringLiteral("IPAPMincho"));
    EXPECT_EQ(mapFontFamily(QStringLiteral("ＭＳ ゴシック")), QStringLiteral("IPAGothic"));
    EXPECT_EQ(mapFontFamily(QStringLiteral("ＭＳ Ｐゴシック")), QStringLiteral("IPAPGothic"));
    // The spelling with half-width letters has to lead to the same face as the full-width one.
    EXPECT_EQ(mapFontFamily(QStringLiteral("MS P明朝")), QStringLiteral("IPAPMincho"));
    EXPECT_EQ(mapFontFamily(QStringLiteral("MS ゴシック")), QStringLiteral("IPAGothic"));
    // A name that is not one of the Windows faces comes back unchanged.
    EXPECT_EQ(mapFontFamily(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));

    // The faces are installed: the resolved font is the IPA face, and the
    // text it prints reads back from the PDF.
    for (const QString& face : {QStringLiteral("ＭＳ 明朝"), QStringLiteral("ＭＳ Ｐゴシック")}) {
        // QFontInfo reports the font really used, not the one asked for, so a missing face would
        // show up here as its substitute.
        const QFontInfo info(makeFont({face, 10}));
        EXPECT_TRUE(info.family().startsWith(QStringLiteral("IPA"))) << info.family().toStdString();
    }
    QTemporaryDir dir;
    Report report;
    Band* detail = report.createBand(BandKind::Detail);
    detail->height = 20;
    detail->addLabel(QStringLiteral("給与支払報告書"), 10, 10)->font.name = QStringLiteral("ＭＳ Ｐ明朝");
    const auto pages = renderAndRead(report, dir.filePath(QStringLiteral("face.pdf")));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find(QStringLiteral("給与支払報告書")), nullptr) << pages[0].allText().toStdString();
}

TEST(ReportPdf, PrintingAPageRangeToAFileSendsOnlyThosePages)
{
    QTemporaryDir dir;
    ListReport list(100);
    // The texts are fixed when the document is laid out, so a printed part still counts the whole:
    // its first page reads "2/3", not "1/2".
    const Document doc = layoutReport(list.report);
    ASSERT_EQ(doc.pageCount(), 3);
    PrinterSettings settings;
    settings.outputFile = dir.filePath(QStringLiteral("printed.pdf"));
    // Both ends are included, so 2 to 3 sends two pages.
    settings.firstPage = 2;
    settings.lastPage = 3;
    QString error;
    ASSERT_TRUE(printDocument(doc, settings, &error)) << error.toStdString();
    const auto pages = pdfwords::read(settings.outputFile);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find(QStringLiteral("2/3")), nullptr);
    EXPECT_NE(pages[1].find(QStringLiteral("3/3")), nullptr);
    // The printer's margins do not shift the form: full page, origin at the
    // paper's corner.
    const pdfwords::Word* title = pages[0].find(QStringLiteral("社員一覧表"));
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->xMin, 50, 0.5);
    EXPECT_NEAR(title->yMin, 15, 0.5);

    // The document ends at page 3, so a range from page 4 has nothing to print and the call has to
    // fail.
    settings.firstPage = 4;
    settings.lastPage = 0;
    EXPECT_FALSE(printDocument(doc, settings, &error));

    // The report's own settings: all pages when the range is open.
    list.report.printer.outputFile = dir.filePath(QStringLiteral("all.pdf"));
    // This lays the report out again from the start, which works because beforePrint sets the
    // counter back.
    ASSERT_TRUE(printReport(list.report, &error)) << error.toStdString();
    EXPECT_EQ(pdfwords::read(list.report.printer.outputFile).size(), 3u);
}

TEST(ReportPdf, LandscapePaperAndAnUnwritableTarget)
{
    QTemporaryDir dir;
    Report report;
    // B5 is 182 by 257 mm upright; landscape swaps the two, so the page has to read back 257 wide
    // and 182 high.
    report.paperSize = PaperSize::B5;
    report.orientation = Orientation::Landscape;
    Band* detail = report.createBand(BandKind::Detail);
    detail->height = 10;
    detail->addLabel(QStringLiteral("横"), 0, 0);
    const QString path = dir.filePath(QStringLiteral("b5.pdf"));
    const auto pages = renderAndRead(report, path);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 257, 0.5);
    EXPECT_NEAR(pages[0].height, 182, 0.5);

    // A target in a folder that does not exist cannot be written.
    QString error;
    EXPECT_FALSE(renderPdf(report, dir.filePath(QStringLiteral("missing/b5.pdf")), &error));
    EXPECT_FALSE(error.isEmpty());
}
