// The management reports on paper, read back from PDF by text and
// millimetres, and their entries in the program.
#include "analysis/tests/AnalysisFixture.h"
#include "analysis/ui/AnalysisWindows.h"
#include "analysis/ui/HikakuReport.h"
#include "analysis/ui/uChinginSuiiList.h"
#include "analysis/ui/uShikyuHikakuList.h"

#include "foundation/core/MsgScript.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mPrintGetudoDlg.h"
#include "payreports/ui/tests/ShownAt.h"
#include "platform/report/render.h"
#include "shell/PrintMenu.h"
#include "shell/WindowRegistry.h"

#include <QSet>
#include <QTemporaryDir>

namespace wd::analysis::test {
namespace {

using payreports::test::C;
using payreports::test::L;
using payreports::test::R;
using payreports::test::runWithDialog;
using payreports::test::shownAt;

// Each test builds MyReport from a small company of its own and checks positions in millimetres
// from the page's top left corner, so an expected x is the left margin plus the place inside the
// band. MyReport is global, so TearDown frees it, while the company data is still there, before
// another test builds a new one.
class AnalysisPrint : public AnalysisCompany {
protected:
    void TearDown() override
    {
        procFreeReport(MyReport);
        procFreeReportForm();
        AnalysisCompany::TearDown();
    }
    std::vector<pdfwords::Page> render()
    {
        const QString pdf = dir_.filePath(QStringLiteral("out.pdf"));
        QString error;
        // A failed rendering is reported with EXPECT because the fatal ASSERT macros only work in
        // functions that return void. The tests therefore check the page count themselves before
        // they index into the result.
        EXPECT_TRUE(report::renderPdf(*MyReport, pdf, &error)) << error.toStdString();
        return pdfwords::read(pdf, &error);
    }
    QTemporaryDir dir_;
};

TEST_F(AnalysisPrint, WageTrendColumnsAndPagesOfADepartment)
{
    company().execSQL(QStringLiteral("DELETE FROM \"mBumon.DB\""));
    bumon(1, {"A"}, {"営業部"});
    employee(1, "0001", "甲", 1);
    // Enough payment items for the salary part to run over a page.
    QVariantMap fields;
    // The allowances take payslip slots 3 to 32, and key and amount share one offset: i = 0 puts
    // item 100 with 1,000 into slot 3, i = 29 puts item 129 with 1,029 into slot 32.
    for (int i = 0; i < 30; ++i) {
        addItem(100 + i, 0, 1, "手当", 10 + i);
        fields.insert(QStringLiteral("SikyuKey%1").arg(i + 3), 100 + i);
        fields.insert(QStringLiteral("SikyuKin%1").arg(i + 3), 1000 + i);
    }
    for (int i = 0; i < 50; ++i)
        addItem(200 + i, 0, 2, "控除", 10 + i);
    for (int m = 4; m <= 6; ++m)
        payslip(1, 0, m, fields);
    TSuiiChoice c;
    c.kind = 1;
    c.employees = {1};
    c.kyuyo = true;
    c.kyuyoSt = 4;
    c.kyuyoEd = 6;
    c.recalc = false;
    // The report keeps only a pointer to these rows, so they need a name that lives until render
    // has finished; a temporary passed straight in would be gone by then.
    const QList<TGoukeiRow> rows = procGoukeiTableWrite(funcChinginSuiiRows(c));
    procChinginSuiiReportMake(c, rows, QColor(223, 239, 255));
    const auto pages = render();
    ASSERT_GE(pages.size(), 3u);  // money items over two pages, then attendance
    const pdfwords::Page& one = pages[0];
    EXPECT_NEAR(one.width, 420, 0.2);
    // The left margin is 23. The month line lies below the top margin of 9 and the page header of
    // 15, 0.2 into the column header. Columns are 27 wide with centres at 27k + 13.5, which gives
    // 40.5, 67.5 and 94.5 for April to June.
    const double band = 23, top = 9 + 15 + 0.2;
    EXPECT_TRUE(shownAt(one, QStringLiteral("4月"), band + 40.5, top, C));
    EXPECT_TRUE(shownAt(one, QStringLiteral("5月"), band + 67.5, top, C));
    EXPECT_TRUE(shownAt(one, QStringLiteral("6月"), band + 94.5, top, C));
    // The caption is centred on 364.5 but read back as two words because of the space inside it.
    // It is three full-width characters of 8 points, so the first begins 12 points, about 4.2 mm,
    // left of the centre.
    EXPECT_TRUE(shownAt(one, QStringLiteral("合"), band + 364.5 - 1.5 * 8 * 25.4 / 72, top, L));
    EXPECT_TRUE(shownAt(one, QStringLiteral("Page:"), band + 361, 19, L));
    // The department label of the first row of each page.
    for (int p : {0, 1}) {
        EXPECT_TRUE(pages[std::size_t(p)].allText().contains(QStringLiteral("営業部"))) << p;
        EXPECT_TRUE(pages[std::size_t(p)].allText().contains(QStringLiteral("1名"))) << p;
    }
    // Row 3 (after the heading, 基本給 and 残業手当): the first allowance.
    EXPECT_TRUE(shownAt(one, QStringLiteral("1,000"), band + 53, 9 + 15 + 7 + 3 * 249.0 / 73 + 0.5, R));
}

TEST_F(AnalysisPrint, ComparisonColumnsAtTheirPlaces)
{
    company().execSQL(QStringLiteral("DELETE FROM \"mBumon.DB\""));
    // One byte more than a column heading takes: paper shows the first 14, while the text output
    // checked at the end must still carry all 15.
    bumon(1, {"A"}, {"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿ"});  // 15 bytes
    bumon(2, {"B"}, {"工場"});
    employee(1, "0001", "甲", 1);
    employee(2, "0002", "乙", 2);
    salary(1, 4, 200000, 0, 1000);
    salary(2, 4, 150000, 0, 1000);
    THikakuChoice c;
    c.employees = {1, 2};
    c.kais = {4};
    c.recalc = false;
    const THikakuData d = funcHikakuGather(c);
    THikakuPrint p;
    p.title = QStringLiteral("部門比較給与一覧表");
    p.period = QStringLiteral("4月分給与");
    p.shade = QColor(223, 239, 255);
    procHikakuReportMake(p, d);
    const auto pages = render();
    ASSERT_EQ(pages.size(), 1u);
    const pdfwords::Page& one = pages[0];
    // Column 0 holds the item names, so the departments start at column 1. Each column is 22.5
    // wide: centre(1) is 53.75 and right(1) is 64, one millimetre inside the column's edge at 65.
    const auto centre = [](int j) { return 20 + 22.5 * j + 11.25; };
    const auto right = [](int j) { return 20 + 22.5 * j + 21.5; };
    EXPECT_TRUE(shownAt(one, QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾ"), centre(1), 31, C));
    EXPECT_TRUE(shownAt(one, QStringLiteral("1名"), centre(1), 35, C));
    EXPECT_TRUE(shownAt(one, QStringLiteral("工場"), centre(2), 31, C));
    EXPECT_TRUE(shownAt(one, QStringLiteral("総合計"), centre(3), 31, C));
    EXPECT_TRUE(shownAt(one, QStringLiteral("2名"), centre(3), 35, C));
    EXPECT_TRUE(shownAt(one, QStringLiteral("基本給"), 22, 41, L));
    EXPECT_TRUE(shownAt(one, QStringLiteral("200,000"), right(1), 41, R));
    EXPECT_TRUE(shownAt(one, QStringLiteral("350,000"), right(3), 41, R));
    EXPECT_TRUE(shownAt(one, QStringLiteral("4月分給与"), 110, 20, C));
    EXPECT_FALSE(one.allText().contains(QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿ")));
    EXPECT_TRUE(funcHikakuText(d, 0).Joined(u'\t', QStringLiteral("\n")).contains(QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿ\t")));
}

TEST_F(AnalysisPrint, ComparisonOfManyItemsPrintsThemAll)
{
    company().execSQL(QStringLiteral("DELETE FROM \"mKoumoku.DB\""));
    // The keys run from 1001 to 1230. K230, the one item with an amount, is expected at the very
    // end of the list.
    for (int i = 1; i <= 230; ++i)
        addItem(1000 + i, 0, 1, QStringLiteral("K%1").arg(i).toUtf8().constData(), i);
    employee(1, "0001", "甲", 0);
    payslip(1, 0, 4, {{"SikyuKey1", 1230}, {"SikyuKin1", 5000}});
    THikakuChoice c;
    c.employees = {1};
    c.kais = {4};
    c.recalc = false;
    const THikakuData d = funcHikakuGather(c);
    ASSERT_EQ(d.items.size(), 230);
    THikakuPrint p;
    p.title = QStringLiteral("部門比較給与一覧表");
    procHikakuReportMake(p, d);
    const auto pages = render();
    // Five full pages take 225 items and the sixth takes K226 to K230, so K230 stands four rows
    // below the first row at 41.
    ASSERT_EQ(pages.size(), 6u);  // 45 rows a page
    // A set counts a name once however often it is printed, so 230 is reached only if no item is
    // lost at a page break.
    QSet<QString> seen;
    for (const pdfwords::Page& page : pages)
        for (const pdfwords::Word& w : page.words)
            if (w.text.startsWith(u'K'))
                seen.insert(w.text);
    EXPECT_EQ(seen.size(), 230);
    EXPECT_TRUE(shownAt(pages[5], QStringLiteral("K230"), 22, 41 + 4 * 241.0 / 45, L));
    EXPECT_TRUE(shownAt(pages[5], QStringLiteral("5,000"), 20 + 22.5 + 21.5, 41 + 4 * 241.0 / 45, R));
    EXPECT_TRUE(shownAt(pages[5], QStringLiteral("Page:"), 186, 20, L));
}

// Cancelled, or confirmed with nobody to choose: nothing printed, nothing
// said, no work table left.
TEST_F(AnalysisPrint, CancelOrNoEmployeeEndsQuietly)
{
    MsgScript script;
    runWithDialog<TmdlGetudoDlg>([] { procPRChinginSuiiList(1); }, [](TmdlGetudoDlg& d) { d.btnEsc->click(); });
    runWithDialog<TmdlGetudoDlg>([] { procPRChinginSuiiList(0); }, [](TmdlGetudoDlg& d) { d.btnOk->click(); });
    runWithDialog<TmdlGetudoDlg>([] { procPRShikyuHikakuList(0, 0); }, [](TmdlGetudoDlg& d) { d.btnCopy->click(); });
    EXPECT_EQ(script.count(), 0);
    // The procedures return early here, so this holds only if their clean-up runs on those paths
    // as well.
    EXPECT_EQ(MyReport, nullptr);
    for (const char* t : {"tGoukei", "tSortBumon"})
        EXPECT_FALSE(tempTableExists(QLatin1String(t))) << t;
}

TEST(AnalysisEntries, TheManagementMenuReachesItsReports)
{
    // The registry is shared by the whole process. It is cleared first so that only
    // registerAnalysisWindows can have filled it, and again at the end to leave nothing behind for
    // other tests.
    clearRegistry();
    registerAnalysisWindows();
    // The check goes from the menu to the registry, so a menu entry whose routine is not
    // registered fails here and is named by its text.
    for (const PrintEntry& e : findPrintSubMenu(QStringLiteral("fmMKanri"))->entries)
        EXPECT_TRUE(isRegistered(e.routine)) << e.entry.toStdString();
    clearRegistry();
}

}  // namespace
}  // namespace wd::analysis::test
