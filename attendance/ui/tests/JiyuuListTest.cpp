// "事由情報一覧表" read back from PDF: headings and values under their item
// by key, fourteen items a line and a second line from the fifteenth, an
// empty use column, and no reason at all.
#include "attendance/JiyuuTables.h"
#include "attendance/tests/SGFixture.h"
#include "attendance/ui/JiyuuList.h"
#include "foundation/core/MsgScript.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/tests/PrintedReport.h"

#include <QDir>
#include <QTemporaryDir>

namespace wd::attendance::test {
namespace {

// Checks the reason list in two stages: funcJiyuuListData gives headings and lines as plain data,
// and procJiyuuReportMake builds the report that print() turns into a PDF and reads back. The
// report has to be made before print() is called. dayItems alters the installed items so that the
// line break can be tested on both sides of its limit. The report objects are shared beyond the
// fixture, so TearDown frees them before the base fixture goes.
class JiyuuList : public SGFixture {
protected:
    void TearDown() override
    {
        procFreeReport(MyReport);
        procFreeReportForm();
        SGFixture::TearDown();
    }
    std::vector<pdfwords::Page> print() { return printtest::printedPages(QDir(dir_.path()).filePath(QStringLiteral("list.pdf"))); }
    // Makes the day-count items exactly n (the first n of the installed ones,
    // more made from other items).
    QList<int> dayItems(int n)
    {
        // Too few items are topped up one at a time, with the list read again after each change.
        // Every changed item drops out of the query below, so the loop ends; if candidates run
        // out, fewer than n come back, which is why callers assert the size.
        QList<int> items = funcJiyuDayItems(company);
        while (items.size() < n) {
            // Another attendance item counted in days.
            db::Query q(company, QStringLiteral("SELECT SearchKey FROM mKoumoku WHERE ShikyuKubun = 0 AND ItemGroup = 0 AND "
                                                "ItemAttr = 1 AND ItemTani <> 0 ORDER BY SearchKey LIMIT 1"));
            q.open();
            if (q.eof())
                break;
            exec(QStringLiteral("UPDATE mKoumoku SET ItemTani = 0 WHERE SearchKey = :K"), {{"K", q.field(0).asInteger()}});
            items = funcJiyuDayItems(company);
        }
        while (items.size() > n) {
            // Another ItemAttr takes the item out of the day counts. It also keeps it from being
            // picked by the query above, which wants ItemAttr 1.
            exec(QStringLiteral("UPDATE mKoumoku SET ItemAttr = 5 WHERE SearchKey = :K"), {{"K", items.last()}});
            items.removeLast();
        }
        return items;
    }
    QTemporaryDir dir_;
};

TEST_F(JiyuuList, FourteenItemsOneLineFifteenTwo)
{
    QList<int> items = dayItems(14);
    ASSERT_EQ(items.size(), 14);
    TJiyuuListData d = funcJiyuuListData(company);
    EXPECT_EQ(d.headings.size(), 1u);
    const size_t reasons = size_t(count("mJiyuu"));
    EXPECT_EQ(d.lines.size(), reasons);
    // Continues on the same database, so this adds a single item to the fourteen.
    items = dayItems(15);
    ASSERT_EQ(items.size(), 15);
    d = funcJiyuuListData(company);
    ASSERT_EQ(d.headings.size(), 2u);
    EXPECT_FALSE(d.headings[1].items[0].isEmpty()) << "the fifteenth item in column 1";
    EXPECT_TRUE(d.headings[1].items[1].isEmpty());
    // Each reason now takes two lines, even though the second has one item to show.
    EXPECT_EQ(d.lines.size(), 2 * reasons);
    // Gathering the data leaves no work table tData behind.
    EXPECT_FALSE(db::Database(QStringLiteral("KeltonTemp")).tableExists(QStringLiteral("tData")));
}

TEST_F(JiyuuList, ValuesStandUnderTheirItem)
{
    const QList<int> items = funcJiyuDayItems(company);
    // Items 0 and 2 are used below.
    ASSERT_GE(items.size(), 3);
    // A reason lacking the first item's row: its other values keep their columns.
    exec(QStringLiteral("DELETE FROM tJiyuSum WHERE Jiyuu = 1 AND Kintai = :K"), {{"K", items[0]}});
    exec(QStringLiteral("UPDATE tJiyuSum SET SummaryKbn = 1 WHERE Jiyuu = 1 AND Kintai = :K"), {{"K", items[2]}});
    // Reason 2 is the second line, since each reason still fits on one.
    exec(QStringLiteral("UPDATE mJiyuu SET UseKbn = 5 WHERE Searchkey = 2"));
    const TJiyuuListData d = funcJiyuuListData(company);
    EXPECT_TRUE(d.lines[0].items[0].isEmpty());
    EXPECT_EQ(d.lines[0].items[2], funcJiyuuListText(items[2], 1, 0));
    EXPECT_TRUE(d.lines[1].use.isEmpty()) << "a use flag other than 0 or 1";
    // The text depends on the item as well as the kind: kind 2 gives a text for item 4 and none
    // for item 3.
    EXPECT_EQ(funcJiyuuListText(4, 2, 0), QStringLiteral("前有"));
    EXPECT_EQ(funcJiyuuListText(119, 3, 119), QStringLiteral("後代"));
    EXPECT_TRUE(funcJiyuuListText(3, 2, 0).isEmpty());

    ASSERT_TRUE(procJiyuuReportMake(company, false, 0));
    const std::vector<pdfwords::Page> pages = print();
    ASSERT_FALSE(pages.empty());
    const pdfwords::Page& p = pages.front();
    ASSERT_TRUE(p.find(QStringLiteral("事由情報一覧表")));
    const pdfwords::Word* name = p.find(QStringLiteral("出勤"));
    ASSERT_TRUE(name);
    // The left edge is checked to 0.2, so a shifted column fails even when the text is right.
    EXPECT_NEAR(name->xMin, 20 + 12, 0.2);
}

TEST_F(JiyuuList, NoReasons)
{
    exec(QStringLiteral("DELETE FROM mJiyuu"));
    MsgScript script;
    // The refusal shows in the return value as well as in the message, so a caller can skip
    // printing.
    EXPECT_FALSE(procJiyuuReportMake(company, false, 0));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("印刷対象のデータがありませんでした。"));
}

}  // namespace
}  // namespace wd::attendance::test
