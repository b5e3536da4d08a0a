// The missing-stamp and late/early lists rendered to PDF and read back:
// 20 rows a page at 8 mm, names on first rows, department order, pages
// numbered from 1 at every print, the creation date only when asked, a
// hand-entered late time, and an empty selection leaving no work table.
#include "attendance/MissingStampList.h"
#include "attendance/ui/mPrnTSErrList.h"
#include "attendance/ui/tests/SGWindowFixture.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/ReportDataSet.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrintForm1.h"
#include "foundation/printing/tests/PrintedReport.h"
#include "platform/db/Table.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QTemporaryDir>

#include <cmath>

namespace wd::attendance::test {
namespace {

// Runs the list's gathering and report steps against the tally fixture's company, then checks the
// PDF's words by their text and position in millimetres. print() takes its year, month and sort
// order from the Prn globals, fills the KeltonTemp work tables, builds the report over tData and
// reads the printed pages back. The static helpers turn those pages into rows, spans and counts.
// The last two tests go round print(): one calls the whole print run on an empty selection, the
// other presses OK in the dialog and reads the globals it leaves. The report, its row source and
// its table must outlive print(), because a test may print them again.
class TSErrListPrint : public SGWindowFixture {
protected:
    void SetUp() override
    {
        SGWindowFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
        // These are globals that outlive a test, and the dialog test writes them, so they are set
        // back here: no creation date, year 2024, month 1, the default order.
        PrnOption1 = 0;
        PrnOption2 = 2024;
        PrnOption3 = 1;
        PrnSortKind = 0;
        MakeDay = 0;
    }
    void TearDown() override
    {
        // The order matters: the report reads through rows_, and rows_ was built over *data_, so
        // the report goes first and the table last.
        procFreeReport(MyReport);
        procFreeReportForm();
        rows_.reset();
        data_.reset();
        TallyFixture::TearDown();
    }
    // Gathers the list and prints it to a PDF, as a print run does; the
    // report stays for a second print.
    std::vector<pdfwords::Page> print(TTSErrKind kind, const QString& name = QStringLiteral("list.pdf"))
    {
        {
            // The company's tables are open just while the list is gathered; what follows reads
            // the work tables in KeltonTemp.
            TSGTablesOpen open(company);
            // The result counts what was gathered, so an empty list fails here and not later as a
            // puzzling page count.
            EXPECT_GT(procErrDataMake(company, kind, PrnOption2, PrnOption3, PrnSortKind), 0);
        }
        db::Database work(QStringLiteral("KeltonTemp"));
        db::Table header(work, QStringLiteral("tHeader"));
        data_ = std::make_unique<db::Table>(work, QStringLiteral("tData"));
        rows_ = std::make_unique<ReportDataSet>(*data_);
        QStringList captions;
        // The captions lie across the first record of tHeader, one to a field, and are passed on
        // in field order.
        header.first();
        for (int i = 0; i < header.fieldCount(); ++i)
            captions << header.field(i).asString();
        procErrReportMake(kind, rows_.get(), captions);
        return printtest::printedPages(QDir(dir_.path()).filePath(name));
    }
    // Declared before rows_, so that if members are destroyed without TearDown the row source
    // still goes before its table.
    std::unique_ptr<db::Table> data_;
    std::unique_ptr<ReportDataSet> rows_;
    // The rows of a page: the weekday of each row's date.
    static std::vector<const pdfwords::Word*> rowsOf(const pdfwords::Page& p)
    {
        std::vector<const pdfwords::Word*> out;
        // A printed row shows its weekday as a word such as (木), exactly three characters, so
        // counting these words counts rows without relying on names, which are left blank on later
        // rows.
        for (const pdfwords::Word& w : p.words)
            if (w.text.size() == 3 && w.text.startsWith(QLatin1Char('(')) && w.text.endsWith(QLatin1Char(')')))
                out.push_back(&w);
        return out;
    }
    // The span of a line of words from the word beginning with first to the
    // word last on the same line.
    static std::pair<double, double> spanOf(const pdfwords::Page& p, const QString& first, const QString& last)
    {
        // A word that matches first but has no partner within 0.5 mm of its height is passed over
        // and the search goes on. With no pair at all the span is 0 to 0, which fails the position
        // checks.
        for (const pdfwords::Word& a : p.words)
            if (a.text.startsWith(first))
                for (const pdfwords::Word& b : p.words)
                    if (b.text == last && std::abs(b.yMin - a.yMin) < 0.5)
                        return {a.xMin, b.xMax};
        return {0, 0};
    }
    static int countOf(const std::vector<pdfwords::Page>& pages, const QString& text)
    {
        int n = 0;
        for (const pdfwords::Page& p : pages)
            for (const pdfwords::Word& w : p.words)
                n += w.text == text ? 1 : 0;
        return n;
    }
    QTemporaryDir dir_;
};

TEST_F(TSErrListPrint, TwentyRowsAPageNamesOnFirstRowsPagesFromOne)
{
    openMonth().reset();  // 27 working days of each employee lack their stamps
    const std::vector<pdfwords::Page> pages = print(TTSErrKind::Missing);
    // Two employees with 27 days each give 54 rows, which fill pages of 20, 20 and 14.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NEAR(pages[0].width, 297, 0.5) << "A4 landscape";
    for (size_t i = 0; i < 2; ++i) {
        const auto rows = rowsOf(pages[i]);
        ASSERT_EQ(rows.size(), 20u) << "page " << i + 1;
        for (size_t r = 1; r < rows.size(); ++r)
            EXPECT_NEAR(rows[r]->yMin - rows[r - 1]->yMin, 8.0, 0.05);
        EXPECT_NEAR((rows[0]->yMin + rows[0]->yMax) / 2, 40 + 2.45 + 1.8, 1.0) << "the first row under the column header";
    }
    EXPECT_EQ(rowsOf(pages[2]).size(), 14u);
    const pdfwords::Page& p = pages[0];
    const auto title = spanOf(p, QStringLiteral("打刻"), QStringLiteral("チェックリスト"));
    // The printed band runs from 20 to 280 mm, so its middle is 20 + 130 = 150.
    EXPECT_NEAR((title.first + title.second) / 2, 20 + 130, 0.5) << "the title centred";
    const pdfwords::Word* month = p.find(QStringLiteral("月度"));
    ASSERT_TRUE(month);
    // Column centres, measured from the left edge of the band at 20 mm: 所属 at 45 is expected at 65
    // on the page.
    const std::pair<const char*, double> heads[] = {{"所属", 45}, {"氏名", 110}, {"日付", 147.5}, {"勤務区分", 170}, {"戻り", 252.5}};
    for (const auto& [text, x] : heads) {
        const pdfwords::Word* w = p.find(QString::fromUtf8(text));
        ASSERT_TRUE(w) << text;
        EXPECT_NEAR((w->xMin + w->xMax) / 2, 20 + x, 0.3) << text;
    }
    const pdfwords::Word* dept = p.find(QStringLiteral("本社"));
    ASSERT_TRUE(dept);
    EXPECT_NEAR(dept->xMin, 22, 0.3);
    const pdfwords::Word* name = p.find(QStringLiteral("山田"));
    ASSERT_TRUE(name);
    // The first column is centred at 65 and starts at 20, so it ends at 110; the name starts 2 mm
    // inside the next one, as the department does at 22.
    EXPECT_NEAR(name->xMin, 112, 0.3);
    EXPECT_NEAR(name->yMin, rowsOf(p)[0]->yMin, 0.3);
    // 山田 fills rows 1 to 27 and so runs on to the second page; a count of 1 also shows that the
    // name is not repeated at the top of a page. The department covers both employees and still
    // appears once.
    EXPECT_EQ(countOf(pages, QStringLiteral("山田")), 1) << "each name on its employee's first row";
    EXPECT_EQ(countOf(pages, QStringLiteral("佐藤")), 1);
    EXPECT_EQ(countOf(pages, QStringLiteral("本社")), 1);
    // The height limit keeps the check to the page header, where the date would stand.
    for (const pdfwords::Word& w : p.words)
        EXPECT_FALSE(w.text == QStringLiteral("日") && w.yMin < 30) << "no creation date unless asked";
    // Pages count from 1, and again at a second print.
    ASSERT_TRUE(p.find(QStringLiteral("Page:")));
    // Nothing is gathered or built again here, so three full pages also show that the rows are
    // read from the start once more.
    const auto again = printtest::printedPages(QDir(dir_.path()).filePath(QStringLiteral("again.pdf")));
    ASSERT_EQ(again.size(), 3u);
    for (const std::vector<pdfwords::Page>* run : {&pages, &again}) {
        const pdfwords::Word* label = (*run)[0].find(QStringLiteral("Page:"));
        ASSERT_TRUE(label);
        EXPECT_NEAR(label->xMin, 20 + 242, 0.3);
        bool one = false;
        // A bare 1 could stand elsewhere on the page, so it must be on the label's line and to its
        // right.
        for (const pdfwords::Word& w : (*run)[0].words)
            one = one || (w.text == QStringLiteral("1") && std::abs(w.yMin - label->yMin) < 0.5 && w.xMin > label->xMax);
        EXPECT_TRUE(one);
    }
}

TEST_F(TSErrListPrint, DepartmentOrderAndTheCreationDate)
{
    // Key 2 carries the lower code 00, so sorting by key or by employee would put 本社 and 山田 first
    // and fail the checks below.
    exec(QStringLiteral("INSERT INTO mBumon (SearchKey, BumonCD1, BumonLevel, BumonNM1) VALUES (2, '00', 0, '支店')"));
    exec(QStringLiteral("UPDATE mSyain SET Bumon = 2 WHERE SearchKey = 2"));
    {
        // Marking all days but 5 January as finished leaves two rows, hence a single page. The
        // block closes these tables before print() opens its own.
        auto open = openMonth();
        // One missing day each.
        exec(QStringLiteral("UPDATE tTCStamp SET TSFinKbn = 1 WHERE Hizuke <> 20240105"));
    }
    PrnSortKind = 5;
    PrnOption1 = 1;
    MakeDay = encodeDate(2024, 2, 3);
    const std::vector<pdfwords::Page> pages = print(TTSErrKind::Missing);
    ASSERT_EQ(pages.size(), 1u);
    const pdfwords::Page& p = pages[0];
    const pdfwords::Word* branch = p.find(QStringLiteral("支店"));
    const pdfwords::Word* head = p.find(QStringLiteral("本社"));
    ASSERT_TRUE(branch && head);
    EXPECT_LT(branch->yMin, head->yMin) << "department 00 before 01";
    ASSERT_LT(p.find(QStringLiteral("佐藤"))->yMin, p.find(QStringLiteral("山田"))->yMin);
    const auto date = spanOf(p, QStringLiteral("2024"), QStringLiteral("日"));
    EXPECT_NEAR(date.second, 280, 0.5) << "the creation date right-aligned at the right margin";
    bool atItsPlace = false;
    for (const pdfwords::Word& w : p.words)
        atItsPlace = atItsPlace || (w.text == QStringLiteral("日") && std::abs(w.yMin - 25) < 0.5);
    EXPECT_TRUE(atItsPlace) << "15 mm down the page header";
}

TEST_F(TSErrListPrint, AHandEnteredLateTimePrints)
{
    {
        auto open = openMonth();
        for (int ymd : days_)
            dayRow(1, ymd);
        // Times are written as hours.minutes: 9.30 is 9:30, which the tally counts as 0:30 late.
        stamp(1, 20240105, 9.30, 18);
        ASSERT_TRUE(tally(1));
    }
    // The hand value is set after the tally has stored its own, and 0.45 again means 45 minutes.
    // The list must show 0:45, and the computed 0:30 must be gone.
    exec(QStringLiteral("UPDATE tTCValDD SET HandFlg = 1, Value_Disp = 0.45 WHERE Syain = 1 AND Hizuke = 20240105 AND Komoku = 7"));
    const std::vector<pdfwords::Page> pages = print(TTSErrKind::TiSouTai);
    ASSERT_EQ(pages.size(), 1u);
    const pdfwords::Page& p = pages[0];
    EXPECT_NEAR(spanOf(p, QStringLiteral("遅早"), QStringLiteral("チェックリスト")).second, 150 + 24, 8) << "its own title";
    const pdfwords::Word* late = p.find(QStringLiteral("0:45"));
    ASSERT_TRUE(late);
    EXPECT_NEAR((late->xMin + late->xMax) / 2, 20 + 222.5, 0.3);
    EXPECT_FALSE(p.find(QStringLiteral("0:30")));
    const pdfwords::Word* name = p.find(QStringLiteral("山田"));
    ASSERT_TRUE(name);
    // This list has its own column layout: the name starts at 92 mm, against 112 on the
    // missing-stamp list.
    EXPECT_NEAR(name->xMin, 20 + 72, 0.3);
}

TEST_F(TSErrListPrint, AnEmptySelectionPrintsNothingAndLeavesNoWorkTable)
{
    {
        auto open = openMonth();
        exec(QStringLiteral("UPDATE tTCStamp SET TSFinKbn = 1"));
    }
    db::Database work(QStringLiteral("KeltonTemp"));
    // A foreign table whose name begins with t is put there first, so the check at the end shows
    // that the run clears such leftovers too, even when it prints nothing.
    work.createTable({QStringLiteral("tOther.DB"), {db::fInteger(QStringLiteral("A"))}, {}}, true);
    MsgScript script;
    EXPECT_FALSE(procTSErrPrintRun(TTSErrKind::Missing, mrOk));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("印刷対象のデータがありませんでした。"));
    EXPECT_EQ(script.shown()[0].kind, MsgKind::Warning);
    for (const QString& t : work.tableNames())
        EXPECT_FALSE(t.startsWith(QLatin1Char('t'))) << t.toStdString();
}

TEST_F(TSErrListPrint, TheDialogsChoice)
{
    TSGTablesOpen open(company);
    // The dialog takes its starting year and month from here; button 1 stands for this year and
    // button 0 for the year before.
    procSyoriYMSet(2024, 3);
    MsgScript script;
    TmdlPrnTSErrList d;
    d.FormCreate();
    d.procInitForm(QStringLiteral("遅早退チェックリスト"), 0);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("遅早退チェックリスト"));
    EXPECT_EQ(d.rgrpYear->checkedId(), 1);
    EXPECT_EQ(d.pnlKikan->Stno(), 3);
    ASSERT_EQ(d.kcboxSort->count(), 3);
    d.kcboxSort->setCurrentIndex(1);
    d.MakeDayGroup.ChkbDate->setChecked(false);
    d.btnOkClick();
    // The sort kind is not the position in the box: position 1 gives 5 and position 2 gives 7.
    EXPECT_EQ(PrnSortKind, 5);
    EXPECT_EQ(PrnOption1, 0);
    EXPECT_EQ(PrnOption2, 2024);
    EXPECT_EQ(PrnOption3, 3);
    // The same dialog is confirmed twice, so the second OK must overwrite the globals left by the
    // first: 2024 becomes 2023.
    d.rgrpYear->button(0)->setChecked(true);
    d.kcboxSort->setCurrentIndex(2);
    d.btnOkClick();
    EXPECT_EQ(PrnOption2, 2023);
    EXPECT_EQ(PrnSortKind, 7);
}

}  // namespace
}  // namespace wd::attendance::test
