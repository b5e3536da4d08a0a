// "休日情報一覧表" rendered to PDF and read back: headings at their places,
// the holidays in date order with their texts, and no holiday at all.
#include "attendance/tests/SGFixture.h"
#include "attendance/ui/KyuujituList.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/tests/PrintedReport.h"

#include <QDir>
#include <QTemporaryDir>

#include <cmath>

namespace wd::attendance::test {
namespace {

// Checks the holiday list first as data and then as print. funcKyuujituListRows gives the year's
// rows, and procKyuujituReportMake builds the report that print() writes to a PDF in a temporary
// directory and reads back as words with positions. The report is held in a global, so it is freed
// after each test.
class KyuujituList : public SGFixture {
protected:
    void TearDown() override
    {
        procFreeReport(MyReport);
        procFreeReportForm();
        SGFixture::TearDown();
    }
    std::vector<pdfwords::Page> print() { return printtest::printedPages(QDir(dir_.path()).filePath(QStringLiteral("list.pdf"))); }
    QTemporaryDir dir_;
};

constexpr double kLeft = 20;

TEST_F(KyuujituList, HolidaysInDateOrderAtTheirPlaces)
{
    // The row holds a rule, not a date: month 6, week 2, Youbi 2 and no day. June 2024 begins on a
    // Saturday, so its Mondays are the 3rd and the 10th, and the second gives 20240610.
    exec(QStringLiteral("INSERT INTO mKyuuji (Searchkey, SystemKbn, KyuujituNM, UseKbn, KinmuKbn, Month, SelectKbn, Day, Week, Youbi) "
                        "VALUES (900, 1, '創立記念日', 0, 2, 6, 1, 0, 2, 2)"));
    // The dates of 2024: the second Monday of June is the 10th.
    const std::vector<THolidayListRow> rows = funcKyuujituListRows(company, 2024);
    // front() on an empty vector is undefined, so the test has to stop here.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().name, QStringLiteral("元日"));
    // ymd is year, month and day in one number, so numeric order is date order; equal neighbours
    // are allowed.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_LE(rows[i - 1].ymd, rows[i].ymd);
    const auto mine = std::find_if(rows.begin(), rows.end(), [](const THolidayListRow& r) { return r.name == QStringLiteral("創立記念日"); });
    ASSERT_NE(mine, rows.end());
    EXPECT_EQ(mine->ymd, 20240610);
    EXPECT_EQ(mine->use, QStringLiteral("×"));
    EXPECT_EQ(mine->select, QStringLiteral("曜日を指定"));
    EXPECT_EQ(mine->week, QStringLiteral("2週"));
    EXPECT_EQ(mine->youbi, QStringLiteral("月"));
    // Day 0 prints as an empty text, since this holiday is set by weekday.
    EXPECT_TRUE(mine->day.isEmpty());
    EXPECT_FALSE(db::Database(QStringLiteral("KeltonTemp")).tableExists(QStringLiteral("tData"))) << "the work table goes";

    ASSERT_TRUE(procKyuujituReportMake(company, 2024, false, 0));
    const std::vector<pdfwords::Page> pages = print();
    ASSERT_FALSE(pages.empty());
    const pdfwords::Page& p = pages.front();
    const pdfwords::Word* title = p.find(QStringLiteral("休日情報一覧表"));
    ASSERT_TRUE(title);
    // The title is centred, so the middle of its extent is compared, not its left edge.
    EXPECT_NEAR((title->xMin + title->xMax) / 2, kLeft + 90, 0.5);
    // Each number is the centre of a heading counted from kLeft: 12.5 means 32.5 on the page.
    const std::pair<const char*, double> heads[] = {{"使用区分", 12.5}, {"休日名称", 47.5}, {"休日区分", 82.5}, {"指定区分", 122.5}};
    for (const auto& [text, x] : heads) {
        const pdfwords::Word* w = p.find(QString::fromUtf8(text));
        ASSERT_TRUE(w) << text;
        EXPECT_NEAR((w->xMin + w->xMax) / 2, kLeft + x, 0.2) << text;
    }
    const pdfwords::Word* first = p.find(QStringLiteral("元日"));
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->xMin, kLeft + 27, 0.2);
}

TEST_F(KyuujituList, NoHolidays)
{
    exec(QStringLiteral("DELETE FROM mKyuuji"));
    // Has to exist before the call, so that the message raised inside it is recorded.
    MsgScript script;
    EXPECT_FALSE(procKyuujituReportMake(company, 2024, false, 0));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("印刷対象のデータがありませんでした。"));
}

}  // namespace
}  // namespace wd::attendance::test
