// Pages handed on as they are laid out: to a PDF, a printer or the preview,
// which lays out only what it shows (and the rest while it waits). The
// pages are those of the whole layout, event for event.
#include "platform/report/layout.h"
#include "platform/report/pages.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/report/tests/pdfwords.h"
#include "platform/report/tests/printers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace wd::report;

namespace {

// A sheet per page, numbered "頁n/N" when withCount; laid counts the sheets
// as their detail band is laid out.
struct Sheets {
    explicit Sheets(int count, bool withCount = true)
    {
        r.beforePrint = [this] { sheet = 0; };
        r.needData = [this, count] { return sheet < count; };
        Band* detail = r.createBand(BandKind::Detail);
        detail->height = 50;
        if (withCount)
            detail->addSystemText(SystemData::PageOfCount, 20, 20, QStringLiteral("頁"));
        detail->addExpression([this] { return QStringLiteral("第%1葉").arg(sheet + 1); }, 20, 40);
        detail->beforePrint = [this](Band&, bool&) { ++laid; };
        detail->afterPrint = [this, count](Band&, bool) {
            if (++sheet < count)
                r.newPage();
        };
    }
    Report r;
    int sheet = 0;
    int laid = 0;
};

QStringList texts(const Page& p)
{
    QStringList out;
    for (const PageItem& i : p.items)
        if (i.kind == ItemKind::Text)
            out << QStringLiteral("%1@%2,%3").arg(i.text).arg(i.rect.left()).arg(i.rect.top());
    return out;
}

}  // namespace

TEST(ReportStreaming, EachPageGoesOnOnceCompleteAsTheWholeLayoutHasIt)
{
    Sheets whole(4);
    const Document doc = layoutReport(whole.r);
    ASSERT_EQ(doc.pageCount(), 4);

    Sheets streamed(4);
    std::vector<int> handedOnBefore;  // pages handed on when each sheet was laid out
    std::vector<Page> got;
    streamed.r.detail()->beforePrint = [&](Band&, bool&) { handedOnBefore.push_back(int(got.size())); };
    EXPECT_EQ(layoutPages(streamed.r, [&](Page&& p) { got.push_back(std::move(p)); }), 4);
    ASSERT_EQ(got.size(), 4u);
    // The first pass only counted: every sheet of the second pass found
    // the pages before it handed on already.
    EXPECT_EQ(std::vector<int>(handedOnBefore.end() - 4, handedOnBefore.end()), (std::vector<int>{0, 1, 2, 3}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(texts(got[size_t(i)]), texts(doc.pages[size_t(i)])) << i;
    EXPECT_TRUE(texts(got[3]).contains(QStringLiteral("頁4/4@20,20")));
}

TEST(ReportStreaming, APdfWrittenAsLaidOutReadsAsTheWholeOne)
{
    QTemporaryDir dir;
    Sheets a(3), b(3);
    ASSERT_TRUE(writePdf(layoutReport(a.r), dir.filePath(QStringLiteral("whole.pdf"))));
    ASSERT_TRUE(renderPdf(b.r, dir.filePath(QStringLiteral("streamed.pdf"))));
    const auto whole = pdfwords::read(dir.filePath(QStringLiteral("whole.pdf")));
    const auto streamed = pdfwords::read(dir.filePath(QStringLiteral("streamed.pdf")));
    ASSERT_EQ(whole.size(), 3u);
    ASSERT_EQ(streamed.size(), 3u);
    for (size_t p = 0; p < 3; ++p) {
        ASSERT_EQ(streamed[p].words.size(), whole[p].words.size());
        for (size_t w = 0; w < whole[p].words.size(); ++w) {
            EXPECT_EQ(streamed[p].words[w].text, whole[p].words[w].text);
            EXPECT_EQ(streamed[p].words[w].xMin, whole[p].words[w].xMin);
            EXPECT_EQ(streamed[p].words[w].yMin, whole[p].words[w].yMin);
        }
    }
    // Printing an empty range writes nothing and says so.
    PrinterSettings none;
    none.outputFile = dir.filePath(QStringLiteral("none.pdf"));
    none.firstPage = 5;
    QString error;
    Sheets c(3);
    EXPECT_FALSE(printReport(c.r, none, &error));
    EXPECT_EQ(error, QStringLiteral("no pages to print"));
    EXPECT_FALSE(QFileInfo::exists(none.outputFile));
    EXPECT_FALSE(QFileInfo::exists(none.outputFile + QStringLiteral(".part")));
}

// A long report in the preview: the window opens on the first page with the
// others not laid out; each page shown is laid out when asked for, the
// rest while the window waits, and the pages are those of the whole layout.
TEST(ReportStreaming, ThePreviewLaysOutThePagesAsTheyAreShown)
{
    constexpr int kSheets = 200;
    Sheets whole(kSheets, false);
    const Document doc = layoutReport(whole.r);

    Sheets s(kSheets, false);
    PreviewWindow window(s.r);
    PreviewWidget* view = window.view();
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_LT(s.laid, 5);
    EXPECT_FALSE(view->pagesComplete());
    view->setCurrentPage(3);
    EXPECT_EQ(view->currentPage(), 3);
    EXPECT_LT(s.laid, 8);
    EXPECT_EQ(view->pageImage(), renderPageImage(doc.paper, &doc.pages[2], view->logicalDpiX()));

    // While the window waits, the rest follows.
    for (int i = 0; i < 1000 && !view->pagesComplete(); ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(view->pagesComplete());
    EXPECT_EQ(view->pageCount(), kSheets);
    EXPECT_EQ(s.laid, kSheets);
    window.lastButton()->click();
    EXPECT_EQ(view->currentPage(), kSheets);
    EXPECT_EQ(window.statusLabel()->text(), QStringLiteral("%1/%1  ページ").arg(kSheets));
    EXPECT_EQ(view->pageImage(), renderPageImage(doc.paper, &doc.pages[kSheets - 1], view->logicalDpiX()));
}

TEST(ReportStreaming, LastPageAndPrintingFromThePreviewLayOutWhatIsLeft)
{
    QTemporaryDir dir;
    Sheets s(30);
    PrinterSettings settings;
    settings.outputFile = dir.filePath(QStringLiteral("shown.pdf"));
    PreviewWindow window(s.r, settings);
    window.lastButton()->click();
    EXPECT_EQ(window.view()->currentPage(), 30);
    EXPECT_EQ(window.statusLabel()->text(), QStringLiteral("30/30  ページ"));

    Sheets t(30);
    PreviewWindow printing(t.r, settings);
    printing.printButton()->click();
    const auto pages = pdfwords::read(settings.outputFile);
    ASSERT_EQ(pages.size(), 30u);
    EXPECT_NE(pages[29].find(QStringLiteral("頁30/30")), nullptr) << pages[29].allText().toStdString();
    EXPECT_NE(pages[29].find(QStringLiteral("第30葉")), nullptr);
}
