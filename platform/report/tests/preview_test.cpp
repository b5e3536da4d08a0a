// The preview window driven as a user would, under the offscreen platform.
#include "platform/report/layout.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/report/tests/pdfwords.h"
#include "platform/report/tests/printers.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace wd::report;

namespace {

// Gives a document of count pages, one detail band on each. A new page is asked for after every
// sheet but the last, so count 3 breaks after sheets 1 and 2 and leaves no blank page behind. The
// counter has to be reset before each pass: the page count needs a second one, and needData would
// otherwise find sheet at count already and end it at once.
Document pages(int count)
{
    Report r;
    int sheet = 0;
    r.beforePrint = [&] { sheet = 0; };
    r.needData = [&] { return sheet < count; };
    Band* detail = r.createBand(BandKind::Detail);
    detail->height = 50;
    detail->addSystemText(SystemData::PageOfCount, 20, 20, QStringLiteral("頁"));
    detail->afterPrint = [&](Band&, bool) {
        if (++sheet < count)
            r.newPage();
    };
    return layoutReport(r);
}

}  // namespace

TEST(ReportPreview, NavigatesPagesAndIgnoresStepsPastEitherEnd)
{
    PreviewWindow window(pages(3));
    window.resize(800, 600);
    window.show();
    PreviewWidget* view = window.view();
    ASSERT_EQ(view->pageCount(), 3);
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(window.statusLabel()->text(), QStringLiteral("1/3  ページ"));
    EXPECT_FALSE(window.priorButton()->isEnabled());

    // Each step starts from the page the one before left: 1, 2, 3, 2, 3, 1. The order of the rows
    // matters.
    struct Step {
        QToolButton* button;
        int page;
    } steps[] = {
        {window.nextButton(), 2}, {window.nextButton(), 3}, {window.priorButton(), 2},
        {window.lastButton(), 3}, {window.firstButton(), 1},
    };
    for (const Step& s : steps) {
        s.button->click();
        EXPECT_EQ(view->currentPage(), s.page);
        EXPECT_EQ(window.statusLabel()->text(), QStringLiteral("%1/3  ページ").arg(s.page));
    }
    // Out of range requests leave the page where it is.
    EXPECT_FALSE(view->setCurrentPage(0));
    EXPECT_FALSE(view->setCurrentPage(4));
    view->lastPage();
    view->nextPage();
    EXPECT_EQ(view->currentPage(), 3);
    EXPECT_FALSE(window.nextButton()->isEnabled());
}

TEST(ReportPreview, ZoomStaysBetweenFiveAndFiveHundredPercent)
{
    PreviewWindow window(pages(1));
    window.resize(800, 600);
    window.show();
    PreviewWidget* view = window.view();
    EXPECT_EQ(view->zoom(), 100);

    view->setZoom(900);
    // Values beyond the limits are clamped, not refused: 900 becomes 500 and 0 becomes 5.
    EXPECT_EQ(view->zoom(), 500);
    EXPECT_EQ(window.zoomBox()->value(), 500);
    view->setZoom(0);
    EXPECT_EQ(view->zoom(), 5);
    // Now the other way round: a value entered in the box has to reach the view, and one step of
    // the box is 5 percent.
    window.zoomBox()->setValue(35);
    EXPECT_EQ(view->zoom(), 35);
    window.zoomBox()->stepBy(1);
    EXPECT_EQ(view->zoom(), 40);

    // The page image follows the zoom: A4 at 100 % is the paper's real size.
    window.actualSizeButton()->click();
    const QImage full = view->pageImage();
    // At 96 dots per inch, for example, 210 mm is 793.7 pixels; the tolerance of one allows for
    // rounding to whole pixels.
    EXPECT_NEAR(full.width(), 210 / 25.4 * view->logicalDpiX(), 1.0);

    // Fitting the whole page shows it within the view.
    window.fitButton()->click();
    const QImage fitted = view->pageImage();
    EXPECT_LE(fitted.height(), view->viewport()->height());
    EXPECT_LE(fitted.width(), view->viewport()->width());
    // The upper bounds alone would also pass for a tiny page. In this wide window the height is
    // what limits an upright A4 page, so the image has to fill most of it.
    EXPECT_GT(fitted.height(), view->viewport()->height() * 0.9);
    window.fitWidthButton()->click();
    EXPECT_GT(view->zoom(), 5);
    EXPECT_LE(view->pageImage().width(), view->viewport()->width());
}

TEST(ReportPreview, PrintButtonPrintsTheShownPages)
{
    QTemporaryDir dir;
    PrinterSettings settings;
    settings.outputFile = dir.filePath(QStringLiteral("out.pdf"));
    PreviewWindow window(pages(2), settings);
    window.show();
    QSignalSpy printed(&window, &PreviewWindow::printed);
    window.printButton()->click();
    // Counted right after the click with no waiting, so the printing has to be over by the time
    // click() returns.
    ASSERT_EQ(printed.count(), 1);
    EXPECT_TRUE(printed.at(0).at(0).toBool());
    EXPECT_TRUE(window.printButton()->isEnabled());
    const auto read = pdfwords::read(settings.outputFile);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_NE(read[1].find(QStringLiteral("頁2/2")), nullptr) << read[1].allText().toStdString();

    // A handler of the caller replaces the default printing.
    int handled = 0;
    window.setPrintHandler([&](const Document& doc) {
        handled = doc.pageCount();
        return false;
    });
    window.printButton()->click();
    EXPECT_EQ(handled, 2);
    // The handler's own result is what the signal carries: it returned false, and so does the
    // second signal.
    EXPECT_FALSE(printed.at(1).at(0).toBool());
}
