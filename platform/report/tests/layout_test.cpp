// Where bands and elements land, read from the laid-out pages.
#include "platform/report/layout.h"
#include "platform/report/report.h"
#include "platform/report/tests/printers.h"

#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

using namespace wd::report;

namespace {

// Tolerance in millimetres for positions the layout reaches by adding doubles, such as three
// heights of 55.0 / 3. It absorbs rounding only, so a band that really moves still fails the
// check.
constexpr double kEps = 1e-6;

// 100 x 100 mm paper, 10 mm margins: 80 mm of height for the bands.
void smallPage(Report& r)
{
    r.paperSize = PaperSize::Custom;
    r.customPaper = QSizeF(100, 100);
    r.topMargin = r.bottomMargin = r.leftMargin = r.rightMargin = 10;
}

// Rows run from R1 to R<count>, and a count of 0 gives a source that has the column but no rows.
// The report is handed only the address of the result, so callers keep it in a local that lives
// until layoutReport has returned.
ListDataSource codes(int count)
{
    ListDataSource rows({QStringLiteral("Code")});
    for (int i = 1; i <= count; ++i)
        rows.appendRow({QStringLiteral("R%1").arg(i)});
    return rows;
}

// The texts printed by one band object on a page, in print order.
QStringList textsOf(const Page& page, const Band* band)
{
    QStringList out;
    for (const PlacedBand* b : page.placementsOf(band)) {
        // firstItem and endItem form a half-open range into page.items. A band that placed nothing
        // has the two equal and adds no text.
        for (int i = b->firstItem; i < b->endItem; ++i) {
            if (page.items[size_t(i)].kind == ItemKind::Text)
                out.append(page.items[size_t(i)].text);
        }
    }
    return out;
}

// Keeps the order in which the bands were placed, which the first test relies on when it picks out
// headers and footer by index.
std::vector<BandKind> kindsOn(const Page& page)
{
    std::vector<BandKind> out;
    for (const PlacedBand& b : page.bands)
        out.push_back(b.kind);
    return out;
}

}  // namespace

TEST(ReportLayout, BandsFlowDownAndABandThatDoesNotFitStartsANewPage)
{
    // Page header 10, column header 5, page footer 10: 55 mm for rows.
    struct Case {
        // The body runs from 25 to 80 mm, so a 10 mm row fits five times with 5 mm to spare. With
        // 12 rows the last page holds two, ending at 45, and the 10 mm summary follows. With 15
        // rows the third page has only those 5 mm left, so the summary moves to a fourth page
        // without rows.
        int rows;
        // A height of 55.0 / 3 has no exact double, so three of them may add up to a hair more or
        // less than 55. The third row must still count as fitting.
        double detail;
        int pages;
        int rowsOnLastPage;
        // Counted from 1, while the page loop counts from 0, hence the p + 1 where the two are
        // compared.
        int summaryPage;
    } cases[] = {
        {12, 10, 3, 2, 3},      // 5 + 5 + 2, summary after the last row
        {15, 10, 4, 0, 4},      // the summary does not fit on page 3
        {6, 55.0 / 3, 3, 0, 3}, // three rows fill the body exactly
        {0, 10, 1, 0, 1},       // no rows: headers, summary and footer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        Report r;
        smallPage(r);
        ListDataSource rows = codes(c.rows);
        r.dataSource = &rows;
        r.createBand(BandKind::PageHeader)->height = 10;
        r.createBand(BandKind::ColumnHeader)->height = 5;
        Band* detail = r.createBand(BandKind::Detail);
        detail->height = c.detail;
        detail->addDataText(QStringLiteral("Code"), 0, 0);
        Band* summary = r.createBand(BandKind::Summary);
        summary->height = 10;
        summary->addLabel(QStringLiteral("合計"), 0, 0);
        r.createBand(BandKind::PageFooter)->height = 10;

        const Document doc = layoutReport(r);
        // Stops the case on a wrong page count, since the checks below tell the last page by its
        // index.
        ASSERT_EQ(doc.pageCount(), c.pages);
        int printed = 0;
        for (int p = 0; p < doc.pageCount(); ++p) {
            const Page& page = doc.pages[size_t(p)];
            const auto kinds = kindsOn(page);
            // Guards the indexing below, which reads the first two and the last two entries.
            ASSERT_GE(kinds.size(), 3u);
            EXPECT_EQ(kinds[0], BandKind::PageHeader);
            EXPECT_EQ(kinds[1], BandKind::ColumnHeader);
            EXPECT_EQ(kinds[kinds.size() - 2], BandKind::PageFooter);
            // The Page band closes each page after the footer, even here where nothing was put on
            // it.
            EXPECT_EQ(kinds.back(), BandKind::Page);
            EXPECT_NEAR(page.bands[0].top, 10, kEps);
            EXPECT_NEAR(page.bands[1].top, 20, kEps);
            // The page footer sits on the bottom margin, whatever is above.
            EXPECT_NEAR(page.placementsOf(r.pageFooter())[0]->top, 80, kEps);

            const auto rowsHere = page.placementsOf(detail);
            // Top margin 10, page header 10 and column header 5 put the first row at 25 on each
            // page, not just on the first.
            double y = 25;
            for (const PlacedBand* b : rowsHere) {
                EXPECT_NEAR(b->top, y, kEps);
                EXPECT_LE(b->top + b->height, 80 + kEps);
                y += c.detail;
            }
            const QStringList texts = textsOf(page, detail);
            // printed carries the row count over from earlier pages, so the numbering must go on
            // across a break: with 10 mm rows, page 2 starts at R6.
            for (int i = 0; i < texts.size(); ++i)
                EXPECT_EQ(texts[i], QStringLiteral("R%1").arg(printed + i + 1));
            printed += texts.size();
            if (p == doc.pageCount() - 1) {
                EXPECT_EQ(int(rowsHere.size()), c.rowsOnLastPage);
            }
            // The summary must appear once in the whole document. Pages before the last expect no
            // placement of it, which also catches one printed early.
            EXPECT_EQ(page.placementsOf(summary).size(), p + 1 == c.summaryPage ? 1u : 0u);
        }
        // Together with the running numbers this shows that no row is lost or printed twice at a
        // page break.
        EXPECT_EQ(printed, c.rows);
    }
}

TEST(ReportLayout, GroupFooterPrintsAtEachBreakWithTheGroupsSumOnItsLastRow)
{
    Report r;
    ListDataSource rows({QStringLiteral("Dept"), QStringLiteral("Name"), QStringLiteral("Amount")});
    rows.appendRow({QStringLiteral("A"), QStringLiteral("A1"), 100});
    rows.appendRow({QStringLiteral("A"), QStringLiteral("A2"), 200});
    rows.appendRow({QStringLiteral("B"), QStringLiteral("B1"), 50});
    rows.appendRow({QStringLiteral("C"), QStringLiteral("C1"), 10});
    rows.appendRow({QStringLiteral("C"), QStringLiteral("C2"), 20});
    rows.appendRow({QStringLiteral("C"), QStringLiteral("C3"), 30});
    r.dataSource = &rows;

    // The total is kept by the event handlers: the detail event adds to it, the footer's
    // beforePrint prints it and the footer's afterPrint clears it. It is right only if a footer
    // runs before the next group's first detail event.
    int sum = 0;
    Band* detail = r.createBand(BandKind::Detail);
    detail->height = 6;
    detail->addDataText(QStringLiteral("Name"), 0, 0);
    // The handler reads the row that is about to print, so the source must already stand on it
    // when the event fires.
    detail->beforePrint = [&](Band&, bool&) { sum += rows.fieldValue(QStringLiteral("Amount")).toInt(); };

    Group* dept = r.addGroup(r.fieldExpression(QStringLiteral("Dept")));
    Band* footer = dept->addFooter();
    footer->height = 6;
    Label* total = footer->addLabel(QString(), 0, 0);
    QStringList seenAtFooter;
    footer->beforePrint = [&](Band&, bool&) {
        // One Label serves all three footers. The text set here has to reach the page for this
        // placement alone, as the expected 計300, 計50 and 計60 on the same page show.
        total->text = QStringLiteral("計%1").arg(sum);
        seenAtFooter.append(rows.fieldValue(QStringLiteral("Name")).toString());
    };
    // Without this reset department B would print 350, A's 300 plus its own 50. It belongs after
    // printing, because beforePrint still needs the sum.
    footer->afterPrint = [&](Band&, bool) { sum = 0; };

    const Document doc = layoutReport(r);
    ASSERT_EQ(doc.pageCount(), 1);
    const Page& page = doc.pages[0];
    QStringList order;
    for (const PlacedBand& b : page.bands) {
        // Bands are compared by address, which leaves out the group header and the Page band.
        if (b.band == detail || b.band == footer) {
            for (int i = b.firstItem; i < b.endItem; ++i)
                order.append(page.items[size_t(i)].text);
        }
    }
    EXPECT_EQ(order, (QStringList{"A1", "A2", "計300", "B1", "計50", "C1", "C2", "C3", "計60"}));
    // The footer reads the ending group's last row, not the next group's first.
    EXPECT_EQ(seenAtFooter, (QStringList{"A2", "B1", "C3"}));
    // The rows continue right below each footer.
    const auto rowsPlaced = page.placementsOf(detail);
    const auto footers = page.placementsOf(footer);
    // Row index 2 is B1, the first row after A's footer, and 6 is the height of that footer.
    EXPECT_NEAR(rowsPlaced[2]->top, footers[0]->top + 6, kEps);
}

TEST(ReportLayout, NestedGroupsOpenOutermostFirstAndCloseInnermostFirst)
{
    Report r;
    ListDataSource rows({QStringLiteral("Dept"), QStringLiteral("Sec")});
    rows.appendRow({QStringLiteral("A"), 1});
    rows.appendRow({QStringLiteral("A"), 1});
    rows.appendRow({QStringLiteral("A"), 2});
    rows.appendRow({QStringLiteral("B"), 1});
    r.dataSource = &rows;
    r.createBand(BandKind::Detail)->height = 5;
    // The group added first is the outer one, so the order of the two addGroup calls decides the
    // nesting.
    Group* outer = r.addGroup(r.fieldExpression(QStringLiteral("Dept")));
    // A section number repeats across departments; the inner group still
    // restarts when the department changes.
    Group* inner = r.addGroup(r.fieldExpression(QStringLiteral("Sec")));
    outer->addFooter()->height = 5;
    inner->addFooter()->height = 5;

    const Document doc = layoutReport(r);
    std::string seq;
    for (const PlacedBand& b : doc.pages[0].bands) {
        // Both headers share a kind, and so do both footers, so only the band's address tells
        // outer from inner. Capitals stand for the outer group, small letters for the inner one.
        if (b.band == &outer->header) seq += "H";
        else if (b.band == &inner->header) seq += "h";
        else if (b.band == outer->footer()) seq += "F";
        else if (b.band == inner->footer()) seq += "f";
        else if (b.kind == BandKind::Detail) seq += "d";
    }
    // Rows A1, A1, A2, B1 in turn: "Hhd" opens both groups, "d" stays within them, "fhd" changes
    // the section only, "fFHhd" changes the department, and "fF" closes both after the last row.
    // The literal is split where A's inner footer meets its outer one.
    EXPECT_EQ(seq, "Hhddfhdf" "FHhdfF");
}

TEST(ReportLayout, ABandHiddenByItsBeforePrintEventLeavesNoGap)
{
    // Hidden through the event's flag, or by a height of 0 as the forms do
    // for their dummy rows: either way the next row moves up.
    for (const bool byHeight : {false, true}) {
        SCOPED_TRACE(byHeight);
        Report r;
        smallPage(r);
        ListDataSource rows = codes(6);
        r.dataSource = &rows;
        Band* detail = r.createBand(BandKind::Detail);
        detail->height = 7;
        detail->addDataText(QStringLiteral("Code"), 0, 0);
        int after = 0;
        detail->beforePrint = [&](Band& band, bool& print) {
            // position() counts from 0, so the odd positions are R2, R4 and R6.
            const bool hide = rows.position() % 2 == 1;
            // Both branches write a value for each row, not only for hidden ones. A height of 0
            // left in the band would otherwise hide the rows after it as well.
            if (byHeight)
                band.height = hide ? 0 : 7;
            else
                print = !hide;
        };
        detail->afterPrint = [&](Band&, bool) { ++after; };

        const Document doc = layoutReport(r);
        ASSERT_EQ(doc.pageCount(), 1);
        const Page& page = doc.pages[0];
        EXPECT_EQ(textsOf(page, detail), (QStringList{"R1", "R3", "R5"}));
        double y = 10;
        // Adding each placed band's own height lets a band of height 0 be listed or not without
        // upsetting the sum. The three visible rows must end at 10 + 3 * 7 = 31.
        for (const PlacedBand* b : page.placementsOf(detail)) {
            EXPECT_NEAR(b->top, y, kEps);
            y += b->height;
        }
        EXPECT_NEAR(y, 10 + 3 * 7, kEps);
        // afterPrint fires for hidden rows too, three of the six here, so handlers that count rows
        // there can rely on it.
        EXPECT_EQ(after, 6);
    }
}

TEST(ReportLayout, AutoSizedTextKeepsItsAnchorAndFixedWidthAlignsWithin)
{
    struct Case {
        Alignment alignment;
        bool autoSize;
        // Which edge stays put depends on the mode. With autoSize the position 30 is itself the
        // anchor: the left edge, the right edge or the centre of the text. With a fixed width the
        // box runs from 30 to 30 + 50, so right-aligned text ends at 80 and centred text sits at
        // 55.
        double expectLeftOf, expectRightOf;  // NAN: not checked
        double expectCentre;
    } cases[] = {
        {Alignment::Left, true, 30, NAN, NAN},
        {Alignment::Right, true, NAN, 30, NAN},
        {Alignment::Center, true, NAN, NAN, 30},
        {Alignment::Left, false, 30, NAN, NAN},
        {Alignment::Right, false, NAN, 80, NAN},
        {Alignment::Center, false, NAN, NAN, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alignment) * 10 + c.autoSize);
        Report r;
        smallPage(r);
        // With the left and top margins at zero, paper coordinates equal the band's own, so the
        // expected numbers can be read straight from the label's position.
        r.leftMargin = 0;
        r.topMargin = 0;
        Band* detail = r.createBand(BandKind::Detail);
        detail->height = 10;
        Label* label = detail->addLabel(QStringLiteral("支給額合計"), 30, 2);
        label->alignment = c.alignment;
        label->autoSize = c.autoSize;
        // Set in the autoSize cases too, where it must have no effect on the position.
        label->width = 50;
        const Document doc = layoutReport(r);
        const auto found = doc.pages[0].findText(QStringLiteral("支給額合計"));
        // The report has neither a data source nor a needData handler, and its detail band then
        // prints once.
        ASSERT_EQ(found.size(), 1u);
        const QRectF box = found[0]->rect;
        EXPECT_NEAR(box.top(), 2, kEps);
        // The item's rectangle is as wide as the text, not as the label's 50 mm. The label sets no
        // font, so this also pins the default one.
        EXPECT_NEAR(box.width(), textWidthMm({QStringLiteral("ＭＳ 明朝"), 10}, QStringLiteral("支給額合計")), kEps);
        // NAN compares unequal even to itself, so the unchecked edges have to be recognised with
        // isnan.
        if (!std::isnan(c.expectLeftOf)) {
            EXPECT_NEAR(box.left(), c.expectLeftOf, kEps);
        }
        if (!std::isnan(c.expectRightOf)) {
            EXPECT_NEAR(box.right(), c.expectRightOf, kEps);
        }
        if (!std::isnan(c.expectCentre)) {
            EXPECT_NEAR(box.center().x(), c.expectCentre, kEps);
        }
    }
}

TEST(ReportLayout, SpreadTextFillsItsWidthWithEqualGaps)
{
    const FontDesc gothic{QStringLiteral("ＭＳ ゴシック"), 10};
    // The width of one full-width character, from which the second case gets a width that its four
    // characters fill exactly.
    const double w = textWidthMm(gothic, QStringLiteral("氏"));
    struct Case {
        QString text;
        double width;
    } cases[] = {
        {QStringLiteral("氏名"), 30},                 // wide gaps
        {QStringLiteral("氏　　名"), 4 * w},          // exactly as wide: side by side
        {QStringLiteral("扶養親族の数"), 12},        // wider than Width: overlapping
        {QStringLiteral("𠮷野家"), 20},               // a character outside the basic plane counts once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Report r;
        r.leftMargin = 10;
        r.topMargin = 10;
        Band* detail = r.createBand(BandKind::Detail);
        detail->height = 10;
        detail->addSpreadText(c.text, 20, 3, c.width)->font = gothic;
        const Document doc = layoutReport(r);
        const auto& items = doc.pages[0].items;
        // Counts code points, not UTF-16 units: 𠮷 takes two units in a QString, so size() would
        // give 4 for 𠮷野家 where three items are expected.
        const int n = int(c.text.toUcs4().size());
        // Each character becomes an item of its own. The check must stop the test here, because
        // items[1] is read below.
        ASSERT_EQ(int(items.size()), n);
        EXPECT_NEAR(items.front().rect.left(), 30, kEps);
        // The last character ends at the right edge, so the step is the width less one character,
        // divided by n - 1. For six characters in 12 mm that is about (12 - 3.53) / 5 = 1.69 mm,
        // less than a character, hence the overlap.
        EXPECT_NEAR(items.back().rect.right(), 30 + c.width, 1e-3);
        const double step = items[1].rect.left() - items[0].rect.left();
        for (int i = 1; i < n; ++i) {
            EXPECT_NEAR(items[size_t(i)].rect.left() - items[size_t(i - 1)].rect.left(), step, 1e-9);
            EXPECT_NEAR(items[size_t(i)].rect.top(), 13, kEps);
        }
        // Comparing doubles with == works here because both sides come from the same expression, 4
        // * w. The step is then (4w - w) / 3 = w.
        if (c.width == 4 * w) {
            EXPECT_NEAR(step, w, 1e-9);
        }
    }

    // One character has nothing to spread over and sits in the middle; an
    // empty text prints nothing.
    Report r;
    Band* detail = r.createBand(BandKind::Detail);
    detail->height = 10;
    detail->addSpreadText(QStringLiteral("印"), 20, 0, 10)->font = gothic;
    detail->addSpreadText(QString(), 40, 0, 10)->font = gothic;
    const Document doc = layoutReport(r);
    ASSERT_EQ(doc.pages[0].items.size(), 1u);
    // The box runs from 20 to 30, so its middle is 25. No margins are set on this report, and the
    // number counts on their default adding nothing.
    EXPECT_NEAR(doc.pages[0].items[0].rect.center().x(), 25, kEps);
}

TEST(ReportLayout, VerticalTextGoesDownByItsPitchAndMemoLinesStack)
{
    Report r;
    Band* detail = r.createBand(BandKind::Detail);
    detail->height = 40;
    detail->addVerticalText(QStringLiteral("所属"), 9, 3, 8);
    Memo* memo = detail->addMemo({QStringLiteral("前"), QStringLiteral("職")}, 50, 5, 5, 20);
    memo->alignment = Alignment::Center;
    const Document doc = layoutReport(r);
    const Page& page = doc.pages[0];
    EXPECT_NEAR(page.findText(QStringLiteral("所"))[0]->rect.top(), 3, kEps);
    // The second character starts one pitch below the first: 3 + 8 = 11. The pitch runs from top
    // to top and does not depend on the character's height.
    EXPECT_NEAR(page.findText(QStringLiteral("属"))[0]->rect.top(), 11, kEps);
    EXPECT_NEAR(page.findText(QStringLiteral("属"))[0]->rect.left(), 9, kEps);
    const PageItem* first = page.findText(QStringLiteral("前"))[0];
    const PageItem* second = page.findText(QStringLiteral("職"))[0];
    // The memo has no font of its own, so its lines step by the line height of the report's font.
    EXPECT_NEAR(second->rect.top() - first->rect.top(), lineHeightMm(r.font), kEps);
    // The memo is 5 mm wide from 50, and each line is centred in that width by itself.
    EXPECT_NEAR(first->rect.center().x(), 52.5, kEps);
}

TEST(ReportLayout, WordWrapBreaksWithinTheWidth)
{
    Report r;
    Band* detail = r.createBand(BandKind::Detail);
    detail->height = 40;
    Label* jp = detail->addLabel(QStringLiteral("あいうえおかきくけこさしすせそ"), 0, 0);
    jp->autoSize = false;
    jp->wordWrap = true;
    jp->width = 20;
    Label* latin = detail->addLabel(QStringLiteral("alpha beta gamma delta"), 100, 0);
    latin->autoSize = false;
    latin->wordWrap = true;
    // Wide enough for the longer of the two expected lines, measured so that the test doesn't
    // depend on the font's metrics. The extra 0.1 mm keeps rounding from breaking a line that just
    // fits.
    latin->width = std::max(textWidthMm(r.font, QStringLiteral("alpha beta")),
                            textWidthMm(r.font, QStringLiteral("gamma delta"))) + 0.1;
    // A precondition of the test: if three words fitted on one line, the expected break after
    // "beta" would be wrong.
    ASSERT_GT(textWidthMm(r.font, QStringLiteral("alpha beta gamma")), latin->width);
    const Document doc = layoutReport(r);
    QStringList jpLines, latinLines;
    for (const PageItem& i : doc.pages[0].items) {
        // The labels start at 0 and 100, so an item's left edge tells which one it came from and
        // which width limits it.
        EXPECT_LE(i.rect.width(), (i.rect.left() < 100 ? 20.0 : latin->width) + kEps);
        (i.rect.left() < 100 ? jpLines : latinLines).append(i.text);
    }
    // Ten-point full-width characters are 3.53 mm: five to a 20 mm line.
    EXPECT_EQ(jpLines, (QStringList{"あいうえお", "かきくけこ", "さしすせそ"}));
    EXPECT_EQ(latinLines, (QStringList{"alpha beta", "gamma delta"}));
}

TEST(ReportLayout, SheetsAskedForByNeedDataWithANewPageAfterEach)
{
    // A form without rows: one sheet per person, each on its page, numbered
    // "n/m" (laid out twice, each pass starting from beforePrint).
    Report r;
    smallPage(r);
    int passes = 0, sheets = 0, pagesStarted = 0;
    const QStringList people{QStringLiteral("佐藤"), QStringLiteral("鈴木"), QStringLiteral("高橋")};
    r.beforePrint = [&] {
        // The handler's own state has to start afresh in each pass. If sheets stayed at 3 after
        // the first pass, needData would return false at once and the second pass would have no
        // people to print.
        ++passes;
        sheets = 0;
    };
    // Left out of the reset on purpose of the count: three pages in each of two passes make the 6
    // expected below.
    r.startPage = [&] { ++pagesStarted; };
    // With no data source this decides whether another detail band prints. It also keeps
    // people[sheets] in range in the event below.
    r.needData = [&] { return sheets < people.size(); };
    Band* detail = r.createBand(BandKind::Detail);
    // The band fills the 80 mm body exactly. A full page and the newPage() call must still make
    // one break between them, not leave an empty page.
    detail->height = 80;
    Label* name = detail->addLabel(QString(), 0, 0);
    detail->addSystemText(SystemData::PageOfCount, 50, 70);
    detail->beforePrint = [&](Band&, bool&) { name->text = people[sheets]; };
    detail->afterPrint = [&](Band&, bool) {
        // The count goes up first, so a new page is asked for after the first and second sheets
        // but not after the third, which would call for a page with no one to fill it.
        if (++sheets < people.size())
            r.newPage();
    };

    const Document doc = layoutReport(r);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(pagesStarted, 6);
    ASSERT_EQ(doc.pageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        const Page& page = doc.pages[size_t(p)];
        EXPECT_EQ(page.findText(people[p]).size(), 1u);
        EXPECT_EQ(page.findText(QStringLiteral("%1/3").arg(p + 1)).size(), 1u);
        EXPECT_EQ(page.placementsOf(detail).size(), 1u);
    }
}

TEST(ReportLayout, RowsRewoundByTheAfterPrintEventPrintAgainOnANewPage)
{
    // The column-set pattern: after the last row the handler rewinds the
    // rows and asks for a new page; the engine then steps once past the row
    // the handler left current, which the next detail event undoes.
    Report r;
    smallPage(r);
    ListDataSource rows = codes(3);
    r.dataSource = &rows;
    Band* detail = r.createBand(BandKind::Detail);
    detail->height = 5;
    detail->addDataText(QStringLiteral("Code"), 0, 0);
    int done = 0;
    bool rewound = false;
    r.beforePrint = [&] {
        done = 0;
        rewound = false;
    };
    detail->beforePrint = [&](Band&, bool&) {
        // The engine's step has moved the rows from R1 to R2 by now. Going back to the first row
        // here makes the page start with R1, as the data text is read after this event.
        if (rewound) {
            rows.first();
            rewound = false;
        }
    };
    detail->afterPrint = [&](Band&, bool) {
        // An exact comparison, so the rewind happens once. The second run takes done from 4 to 6
        // and the report ends at the end of the rows; a test for 3 or more would rewind again and
        // again.
        if (++done == 3) {
            // Rewinding also clears the end-of-rows state, so the engine finds more rows to print.
            // newPage() alone would not bring them back.
            rows.first();
            rewound = true;
            r.newPage();
        }
    };
    const Document doc = layoutReport(r);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(textsOf(doc.pages[0], detail), (QStringList{"R1", "R2", "R3"}));
    EXPECT_EQ(textsOf(doc.pages[1], detail), (QStringList{"R1", "R2", "R3"}));
}

TEST(ReportLayout, ForcedNewPageGroupsAndHeadersRepeatedOnContinuationPages)
{
    Report r;
    smallPage(r);
    ListDataSource rows({QStringLiteral("Dept"), QStringLiteral("Code")});
    // Department A takes 10 mm of header and 30 mm of rows, half of the body. Page 2 therefore
    // starts because of forceNewPage and not for lack of room.
    for (int i = 1; i <= 3; ++i)
        rows.appendRow({QStringLiteral("A"), QStringLiteral("A%1").arg(i)});
    for (int i = 1; i <= 12; ++i)
        rows.appendRow({QStringLiteral("B"), QStringLiteral("B%1").arg(i)});
    r.dataSource = &rows;
    Band* detail = r.createBand(BandKind::Detail);
    detail->height = 10;
    detail->addDataText(QStringLiteral("Code"), 0, 0);
    Group* dept = r.addGroup(r.fieldExpression(QStringLiteral("Dept")));
    dept->header.height = 10;
    dept->header.forceNewPage = true;
    dept->reprintOnNewPage = true;
    dept->header.addDataText(QStringLiteral("Dept"), 0, 0);

    // Page 1: A and its rows (no empty page before the first group);
    // page 2: B and 7 rows; page 3: B repeated and the last 5.
    const Document doc = layoutReport(r);
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(textsOf(doc.pages[0], &dept->header), QStringList{"A"});
    EXPECT_EQ(textsOf(doc.pages[0], detail).size(), 3);
    EXPECT_EQ(textsOf(doc.pages[1], &dept->header), QStringList{"B"});
    // The header takes 10 of the 80 mm, which leaves room for seven rows. The repeated header
    // takes the same on page 3, where B8 to B12 follow.
    EXPECT_EQ(textsOf(doc.pages[1], detail).size(), 7);
    EXPECT_EQ(textsOf(doc.pages[2], &dept->header), QStringList{"B"});
    EXPECT_EQ(textsOf(doc.pages[2], detail).first(), QStringLiteral("B8"));
    // The repeated header stands at the top margin, ahead of the continued rows.
    EXPECT_NEAR(doc.pages[2].placementsOf(&dept->header)[0]->top, 10, kEps);
}

TEST(ReportLayout, ElementsOnThePageItselfDrawLastInPaperCoordinatesOnEveryPage)
{
    Report r;
    smallPage(r);
    ListDataSource rows = codes(12);
    r.dataSource = &rows;
    Band* detail = r.createBand(BandKind::Detail);
    detail->height = 10;
    // Opaque white cells that would hide anything drawn before them. The first covers 10 to 20 mm
    // down the paper and so overlaps the bar at 19.8 to 20.2, which stays visible only if the
    // page's own elements come last.
    detail->addRect(0, 0, 80, 10, {0, PenStyle::None}, {BrushStyle::Solid, Qt::white});
    Shape* rule = r.page()->addLine(10, 30, 90, 30);
    Shape* bar = r.page()->addRect(9.8, 19.8, 80.4, 0.4, {}, {BrushStyle::Solid, Qt::black});
    Q_UNUSED(rule);
    Q_UNUSED(bar);
    const Document doc = layoutReport(r);
    ASSERT_EQ(doc.pageCount(), 2);
    for (const Page& page : doc.pages) {
        ASSERT_EQ(page.bands.back().kind, BandKind::Page);
        // The page's elements keep the order in which they were added, so the line is last but one
        // and the bar is last.
        const PageItem& line = page.items[page.items.size() - 2];
        EXPECT_EQ(line.shape, ShapeKind::HorizontalLine);
        EXPECT_NEAR(line.rect.top(), 30, kEps);
        // Still 10 and not 20: the left margin, which shifts the elements of other bands, is not
        // added here.
        EXPECT_NEAR(line.rect.left(), 10, kEps);
        EXPECT_NEAR(line.rect.width(), 80, kEps);
        const PageItem& filled = page.items.back();
        EXPECT_NEAR(filled.rect.left(), 9.8, kEps);
        EXPECT_NEAR(filled.rect.right(), 90.2, kEps);
    }
}

TEST(ReportLayout, DataTextsFormatThroughMaskOrCallback)
{
    Report r;
    ListDataSource rows({QStringLiteral("Amount"), QStringLiteral("Day"), QStringLiteral("Note")});
    rows.appendRow({1234567, QDate(2016, 4, 1), QVariant()});
    r.dataSource = &rows;
    ListDataSource other({QStringLiteral("Name")});
    other.appendRow({QStringLiteral("別表")});
    Band* detail = r.createBand(BandKind::Detail);
    detail->height = 10;
    detail->addDataText(QStringLiteral("Amount"), 0, 0)->mask = QStringLiteral("#,##0");
    // The field name differs in case from the column, and the lookup must find it all the same.
    // The callback gets the raw value and no mask is applied.
    detail->addDataText(QStringLiteral("amount"), 40, 0)->format = [](const QVariant& v) {
        return QStringLiteral("￥%1").arg(v.toInt());
    };
    detail->addDataText(QStringLiteral("Day"), 80, 0);
    detail->addDataText(QStringLiteral("Note"), 120, 0);
    // This text reads from its own source, at that source's current row, whatever row the report
    // is on.
    detail->addDataText(QStringLiteral("Name"), 140, 0, &other);
    detail->addDataText(QStringLiteral("Missing"), 160, 0);
    QStringList texts;
    const Document doc = layoutReport(r);
    for (const PageItem& i : doc.pages[0].items)
        texts.append(i.text);
    // Six elements give four items: the null Note and the unknown field place nothing, not even an
    // empty text. A date without mask or callback prints as year/month/day.
    EXPECT_EQ(texts, (QStringList{"1,234,567", "￥1234567", "2016/04/01", "別表"}));
}

TEST(ReportFormat, MasksAsTheFormsUseThem)
{
    // Sections of a mask are split by semicolons: positive, negative, zero. The choice follows the
    // rounded value: 0.004 under two decimals becomes 0.00 and prints なし, and -0.4 prints ゼロ. Each
    // section rounds to its own decimals, so -1.5 becomes △2 although the first section has one.
    // With a single section the minus goes before the whole mask, literals included, as in -(5).
    struct Case {
        QVariant value;
        // A 0 forces a digit and a # prints one only where needed, so 0 under "#,###" is empty and
        // 12.0 under "#0.##" loses its point too.
        QString mask;
        // Halves round away from zero, working from 15 significant digits and not from the binary
        // value. So 1.005, stored slightly below that, still gives 1.01, and the 16-digit
        // 1234567890123456 ends in 460.
        QString expected;
    } cases[] = {
        {1234567, "#,##0", "1,234,567"},
        {0, "#,##0", "0"},
        {0, "#,###", ""},
        {-1234.5, "#,##0", "-1,235"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {1.005, "0.00", "1.01"},
        {0.25, "0.0", "0.3"},
        {12.3, "#0.00", "12.30"},
        {12.0, "#0.##", "12"},
        {12.345, "#0.##", "12.35"},
        {0.5, "#", "1"},
        {7, "00", "07"},
        {1234, "¥#,##0", "¥1,234"},
        {1234, "#,##0円", "1,234円"},
        {-5, "#,##0;△#,##0", "△5"},
        {0, "#,##0;-#,##0;ゼロ", "ゼロ"},
        {0.004, "0.00;-0.00;\"なし\"", "なし"},
        {-0.4, "0", "0"},
        {999.5, "#,##0", "1,000"},
        {123456789012.0, "#,##0", "123,456,789,012"},
        {QStringLiteral("abc"), "#,##0", "abc"},
        {1234, "", "1234"},
        // Values that are whole in the mask's last decimal, written without
        // rounding, against those that round from their 15 digits.
        {8.25, "##0.00", "8.25"},
        {160.5, "##0.00", "160.50"},
        {-8.25, "##0.00", "-8.25"},
        {0.125, "0.00", "0.13"},
        {1.255, "0.00", "1.26"},
        {0.1 + 0.2, "0.00", "0.30"},
        {2.675, "#0.00", "2.68"},
        {-0.0, "#,##0", "0"},
        {-1234567, "###,###,##0", "-1,234,567"},
        {-5, "(###,###,##0)", "-(5)"},
        {1234567, "(###,###,##0)", "(1,234,567)"},
        {999999999999999.0, "#,##0", "999,999,999,999,999"},
        {1e15, "#,##0", "1,000,000,000,000,000"},
        {1234567890123456.0, "#,##0", "1,234,567,890,123,460"},
        {99999999999999.9, "#,##0.0", "99,999,999,999,999.9"},
        {99999999999999.95, "#,##0", "100,000,000,000,000"},
        {12, "#0.##########", "12"},
        {0.5, "#,##0;-#,##0;ゼロ", "1"},
        {-0.4, "#,##0;△#,##0;ゼロ", "ゼロ"},
        {-1.5, "#,##0.0;△#,##0", "△2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatMask(c.value, c.mask), c.expected) << c.value.toString().toStdString() << " " << c.mask.toStdString();
}

TEST(ReportData, ListSourceStaysOnItsLastRowAtTheEnd)
{
    ListDataSource rows = codes(2);
    rows.first();
    EXPECT_FALSE(rows.eof());
    rows.next();
    // The second step goes past the last row: eof() turns true, but R2 stays current. Bands
    // printed after the rows run out, such as the last group footer, can therefore still read it.
    rows.next();
    EXPECT_TRUE(rows.eof());
    EXPECT_EQ(rows.fieldValue(QStringLiteral("code")).toString(), QStringLiteral("R2"));
    // Going back from the end lands on R1, not R2, because the end is a state of the last row and
    // not a position after it.
    rows.prior();
    EXPECT_FALSE(rows.eof());
    EXPECT_EQ(rows.fieldValue(QStringLiteral("Code")).toString(), QStringLiteral("R1"));
    // At the first row prior() stays where it is.
    rows.prior();
    EXPECT_EQ(rows.fieldValue(QStringLiteral("Code")).toString(), QStringLiteral("R1"));
    EXPECT_TRUE(rows.fieldValue(QStringLiteral("Nope")).isNull());

    // Without rows the source is at its end from the start. Moving either way leaves it there, and
    // reading a known field gives null.
    ListDataSource empty({QStringLiteral("Code")});
    empty.first();
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.fieldValue(QStringLiteral("Code")).isNull());
    empty.prior();
    empty.next();
    EXPECT_TRUE(empty.eof());
}

TEST(ReportData, FieldExpressionsJoinFieldsAndTexts)
{
    Report r;
    ListDataSource rows({QStringLiteral("PageKbn"), QStringLiteral("BumonKey")});
    rows.appendRow({1, 20});
    // No layout runs in this test, so the source has to be put on its row by hand before the
    // expressions are called.
    rows.first();
    r.dataSource = &rows;
    // A lone field name keeps the value's own type, so group keys compare as numbers here and not
    // as text.
    EXPECT_EQ(r.fieldExpression(QStringLiteral("PageKbn"))(), QVariant(1));
    // STR makes the plus join texts: 1 and 20 give "120", not 21.
    EXPECT_EQ(r.fieldExpression(QStringLiteral("STR(PageKbn) + STR(BumonKey)"))().toString(), QStringLiteral("120"));
    EXPECT_EQ(r.fieldExpression(QStringLiteral("PageKbn + '+' + BumonKey"))().toString(), QStringLiteral("1+20"));
}

TEST(ReportFonts, SummedAdvancesMatchTheShapedText)
{
    // Layout adds up remembered character advances; painting shapes the
    // whole text. For the forms' scripts the two must agree.
    QImage device(1, 1, QImage::Format_RGB32);
    // Qt wants whole dots per metre: an inch is 0.0254 m, and the added 0.5 makes the cast round
    // to nearest instead of cutting off.
    device.setDotsPerMeterX(int(kMeasureDpi / 0.0254 + 0.5));
    device.setDotsPerMeterY(int(kMeasureDpi / 0.0254 + 0.5));
    for (const QString& face : {QStringLiteral("ＭＳ 明朝"), QStringLiteral("ＭＳ Ｐゴシック")}) {
        for (const QString& text : {QStringLiteral("令和6年分 給与所得の源泉徴収票"), QStringLiteral("1,234,567円"),
                                   QStringLiteral("ﾌﾘｶﾞﾅ ｶﾌﾞｼｷｶﾞｲｼｬ"), QStringLiteral("Total office fee")}) {
            const FontDesc font{face, 9};
            // The advance comes back in device pixels; 25.4 / kMeasureDpi turns it into
            // millimetres, the unit of textWidthMm.
            const double shaped = QFontMetricsF(makeFont(font), &device).horizontalAdvance(text) * 25.4 / kMeasureDpi;
            EXPECT_NEAR(textWidthMm(font, text), shaped, 0.01) << face.toStdString() << " " << text.toStdString();
        }
    }
}
