// "勤務体系情報一覧表" read back from PDF: a page per chosen pattern in key
// order, the hours kind's break line, dashes for empty times, the table
// beginning with the scheduled-work rule, and nothing chosen.
#include "attendance/tests/SGFixture.h"
#include "attendance/ui/KinmuList.h"
#include "foundation/core/MsgScript.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/tests/PrintedReport.h"

#include <QDir>
#include <QTemporaryDir>

namespace wd::attendance::test {
namespace {

// Checks the work-pattern list first as page data, a map from field name to text, and then as a
// printed PDF. Three patterns are set up so that list order and key order differ, and so that the
// clock kind and the hours kind both occur. procKinmuReportMake has to run before the pages are
// printed. The report objects outlive a single test, so TearDown frees them.
class KinmuList : public SGFixture {
protected:
    void SetUp() override
    {
        SGFixture::SetUp();
        exec(QStringLiteral("DELETE FROM mKinmu"));
        // By SortKey the patterns run 3, 1, 2, but by key 1, 2, 3, so a page order taken from the
        // list would be noticed. Pattern 2 is the hours kind, and its KyukeiStart1 of 1 is a break
        // of one hour, not a clock time.
        exec(QStringLiteral("INSERT INTO mKinmu (Searchkey, SortKey, KinmuNM, MDesign, Syubetsu, Higawari, Tyokkou, Tyokki, TiSouKbn, "
                            "KyukeiStart1, KyukeiEnd1) VALUES (3, 1, '遅番', 1, 0, 0, 13, 22, 1, 17, 18), "
                            "(1, 2, '日勤', 1, 0, 5, 9, 18, 0, 12, 13), (2, 3, '短時間', 1, 1, 5, 0, 0, 0, 1, 0)"));
        // Item 10 is inserted before 87, so the scheduled work can only lead the table if it is
        // put there on purpose.
        exec(QStringLiteral("INSERT INTO tKinTod (Kinmu, Komoku, KinmuAddFlg, KinmuKbn, StartTime, EndTime, HasuuTani, HasuuKbn) VALUES "
                            "(1, 10, 1, 9, 18, 22, 15, 3), (1, 87, 1, 0, 9, 18, 0, 0)"));
    }
    void TearDown() override
    {
        procFreeReport(MyReport);
        procFreeReportForm();
        SGFixture::TearDown();
    }
    QTemporaryDir dir_;
};

TEST_F(KinmuList, APagePerPatternInKeyOrder)
{
    // The keys are passed out of order; the pages must still come as 1, 2, 3.
    const std::vector<TKinmuListPage> pages = funcKinmuListPages(company, {3, 1, 2});
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].at("KinmuNM"), QStringLiteral("日勤"));
    EXPECT_EQ(pages[2].at("KinmuNM"), QStringLiteral("遅番"));
    EXPECT_EQ(pages[2].at("Higawari"), QStringLiteral("-")) << "a day change of 0";
    EXPECT_EQ(pages[0].at("T1_1"), QStringLiteral("所定内勤")) << "the scheduled work first";
    EXPECT_EQ(pages[0].at("T2_2"), QStringLiteral("対象"));
    EXPECT_EQ(pages[0].at("T2_3"), QStringLiteral("-"));
    EXPECT_EQ(pages[0].at("T2_9"), QStringLiteral("切り捨て"));
    EXPECT_EQ(pages[0].at("Hori"), QStringLiteral("-")) << "late/early not tallied";
    // The hours kind: one break line without "～", no late/early block.
    const TKinmuListPage& hours = pages[1];
    EXPECT_EQ(hours.at("CB1"), QStringLiteral("【休憩時間】"));
    EXPECT_EQ(hours.at("BS1"), QStringLiteral("1:00"));
    // A count of 0 means that the field is absent from the page, not that it is empty; at() would
    // throw for it.
    EXPECT_EQ(hours.count("BT1"), 0u);
    EXPECT_EQ(hours.count("CB2"), 0u);
    EXPECT_EQ(hours.count("C45"), 0u);

    ASSERT_TRUE(procKinmuReportMake(company, {3, 1, 2}, false, 0));
    const std::vector<pdfwords::Page> printed = printtest::printedPages(QDir(dir_.path()).filePath(QStringLiteral("list.pdf")));
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_TRUE(printed[0].find(QStringLiteral("日勤")));
    const pdfwords::Word* caption = printed[1].find(QStringLiteral("【休憩時間】"));
    ASSERT_TRUE(caption);
    EXPECT_NEAR(caption->xMin, 20 + 180, 0.2);
    EXPECT_FALSE(printed[1].find(QStringLiteral("～")));
    const pdfwords::Word* heading = printed[0].find(QStringLiteral("最小時間"));
    ASSERT_TRUE(heading);
    // Compares the middle of the heading, so the check does not depend on the width of the text.
    EXPECT_NEAR((heading->xMin + heading->xMax) / 2, 20 + 100, 0.2);
}

TEST_F(KinmuList, NothingChosen)
{
    MsgScript script;
    EXPECT_FALSE(procKinmuReportMake(company, {}, false, 0));
    // A key that matches no pattern is treated like an empty choice: no report, and the same kind
    // of refusal.
    EXPECT_FALSE(procKinmuReportMake(company, {99}, false, 0));
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("印刷対象のデータがありませんでした。"));
}

}  // namespace
}  // namespace wd::attendance::test
