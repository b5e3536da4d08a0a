// The cash denomination table on paper: A4 landscape, its header, column
// captions and rows at their millimetres, read back from PDF, and the
// shaded subtotal rows from the laid-out page.
#include "payreports/tests/KinsyuFixture.h"
#include "payreports/ui/uKinsyuList.h"

#include "foundation/printing/gReport.h"

#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "payreports/ui/tests/ShownAt.h"

#include <QTemporaryDir>

#include <cmath>

namespace wd::payreports::test {
namespace {


// Each test builds the global MyReport; freeing it here covers a test that an ASSERT ends early
// too.
class KinsyuPage : public KinsyuCompany {
protected:
    void TearDown() override
    {
        procFreeReport(MyReport);
        procFreeReportForm();
        KinsyuCompany::TearDown();
    }
};

TEST_F(KinsyuPage, TwentyRowsAPageAtTheirColumns)
{
    TKinsyuChoice c;
    c.kai = 6;
    c.employees = {1, 2, 3};
    c.sortKind = 1;
    // The table must be written first: procKinsyuReportMake gets the choice but no rows.
    procKinsyuTableWrite(procKinsyuDataMake(c, QStringLiteral("給与金種表")));
    const QColor shade(223, 239, 255);
    procKinsyuReportMake(c, true, encodeDate(2024, 6, 25), shade);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("kinsyu.pdf"));
    QString error;
    // The assertion stops the test here, because nothing after it means anything without a PDF.
    ASSERT_TRUE(report::renderPdf(*MyReport, pdf, &error)) << error.toStdString();
    const auto pages = pdfwords::read(pdf, &error);
    ASSERT_EQ(pages.size(), 1u) << error.toStdString();
    const pdfwords::Page& p = pages[0];
    EXPECT_NEAR(p.width, 297, 0.2);
    EXPECT_NEAR(p.height, 210, 0.2);
    // 20 mm is the left margin and 131 is half the 262 mm table width, so the title is centred
    // over the table.
    EXPECT_TRUE(shownAt(p, QStringLiteral("給与金種表"), 20 + 131, 12, C));
    EXPECT_TRUE(shownAt(p, QStringLiteral("6月分給与"), 20 + 131, 18, C));
    EXPECT_TRUE(shownAt(p, QStringLiteral("株式会社テスト"), 20, 20, L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("Page:"), 20 + 244, 20, L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("ソート順：部門順"), 20, 25, L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("日"), 20 + 262, 25, R));
    const struct {
        const char* text;
        double x;
    } captions[] = {{"社員番号", 11}, {"一万円", 77.5}, {"二千円", 107.5}, {"五十円", 167.5}, {"現金支給額", 240}};
    for (const auto& cap : captions)
        EXPECT_TRUE(shownAt(p, QString::fromUtf8(cap.text), 20 + cap.x, 33, C)) << cap.text;

    // Twenty rows share 159 mm, a pitch of 7.95 mm. Row 1's text is at 40 + 7.95 + 3 = 50.95 mm
    // and row 6's at 90.7.
    const double pitch = 159.0 / 20;
    const auto top = [&](int row) { return 40 + row * pitch + 3; };
    EXPECT_TRUE(shownAt(p, QStringLiteral("0001"), 22, top(0), L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("甲"), 45, top(0), L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("17,800"), 20 + 261, top(0), R));
    // 17,800: one 10000 (84), one 5000 (99), no 2000 (114), two 1000 (129).
    const struct {
        const char* text;
        double right;
    } counts[] = {{"1", 84}, {"1", 99}, {"0", 114}, {"2", 129}, {"1", 144}, {"3", 159}, {"0", 219}};
    // The list goes on with one 500 (144) and three 100s (159), which completes 17,800; the 0 at
    // 219 is the last column. Columns are 15 mm apart, and counts align on their right edges.
    for (const auto& n : counts)
        EXPECT_TRUE(shownAt(p, QString::fromUtf8(n.text), 20 + n.right, top(0), R)) << n.right;
    EXPECT_TRUE(shownAt(p, QStringLiteral("1名"), 22, top(1), L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("営業一課"), 45, top(1), L));
    // The total is row 6, after three employees that are each followed by a subtotal.
    EXPECT_TRUE(shownAt(p, QStringLiteral("21,809"), 20 + 261, top(6), R));
    EXPECT_TRUE(p.allText().contains(QStringLiteral("総 合 計")));

    // Row backgrounds: white for employees, the shade for subtotals and the total.
    const report::Document doc = report::layoutReport(*MyReport);
    std::vector<QColor> backgrounds;
    for (const report::PageItem& i : doc.pages.at(0).items) {
        // Width and height together pick out the row backgrounds; the tolerance absorbs rounding
        // in the 7.95 mm pitch.
        if (i.kind == report::ItemKind::Shape && i.shape == report::ShapeKind::Rectangle
            && std::abs(i.rect.width() - 262) < 0.01 && std::abs(i.rect.height() - pitch) < 0.01)
            backgrounds.push_back(i.brush.color);
    }
    const QColor w(Qt::white);
    // Shaded and white alternate until the last subtotal and the grand total, which are both
    // shaded.
    EXPECT_EQ(backgrounds, std::vector<QColor>({w, shade, w, shade, w, shade, shade}));
    int verticals = 0;
    for (const report::PageItem& i : doc.pages.at(0).items) {
        // The 70 mm rule is measured from the table's edge, so it is at 90 mm on the sheet.
        if (i.kind == report::ItemKind::Shape && i.shape == report::ShapeKind::VerticalLine
            && std::abs(i.rect.center().x() - (20 + 70)) < 0.01)
            ++verticals;
    }
    EXPECT_EQ(verticals, 8) << "the rule at 70 mm on the column header and on each of the seven rows";
}

}  // namespace
}  // namespace wd::payreports::test
