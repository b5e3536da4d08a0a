// The lists of the family window and of the year-end data entry, rendered
// to PDF and read back: pages, texts and their places.
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "platform/report/render.h"
#include "platform/report/tests/pdfwords.h"
#include "yearend/tests/YearEndFixture.h"
#include "yearend/ui/FuyouPrints.h"
#include "yearend/ui/NenHknPrint.h"

#include <QTemporaryDir>

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

namespace {

// Base for the list tests. A test fills the tables, calls a list procedure that leaves its report
// in the global MyReport, and then has render turn that report into pages.
class ListPrint : public YearEndCompany {
protected:
    // Prints MyReport to a PDF in the test's own folder, frees it and parses the file, so it may
    // be called once per report built. A failed print is recorded by EXPECT, and the reading still
    // goes ahead.
    std::vector<pdfwords::Page> render()
    {
        const QString pdf = out_.filePath(QStringLiteral("list.pdf"));
        QString error;
        EXPECT_TRUE(report::renderPdf(*MyReport, pdf, &error)) << error.toStdString();
        procFreeReport(MyReport);
        return pdfwords::read(pdf);
    }
    // Counts pages, not occurrences: a text standing twice on one page adds 1.
    static int pagesWith(const std::vector<pdfwords::Page>& pages, const QString& text)
    {
        int n = 0;
        for (const auto& p : pages)
            n += p.allText().contains(text) ? 1 : 0;
        return n;
    }
    QTemporaryDir out_;
};

TEST_F(ListPrint, DependantsFillPagesOfTwentyFiveAndEachEmployeeStartsAPage)
{
    addEmployee({.key = 1, .code = QStringLiteral("0001"), .name = QStringLiteral("一号")});
    addEmployee({.key = 2, .code = QStringLiteral("0002"), .name = QStringLiteral("二号")});
    // Thirty dependants are five more than a page holds, so 家族25 ends page one and 26 to 30 go to
    // page two. The one dependant of employee 2 must not fill up that page but open page three.
    for (int i = 1; i <= 30; ++i)
        addRow(QStringLiteral("tFamily.DB"),
               {{"Syain", 1}, {"GroupKbn", 1}, {"RowID", i}, {"Name", QStringLiteral("家族%1").arg(i)},
                {"Zokugara", "長男"}, {"FuyoKbn", 2}, {"DokyoKbn", 0}, {"SyogaiKbn", 2}, {"KyojuKbn", 1}});
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 2}, {"GroupKbn", 1}, {"RowID", 1}, {"Name", "次の人"},
                                           {"BirthDay", QDate(2012, 3, 4)}, {"SyogaiKbn", 1}, {"KyojuKbn", 0}});
    // The date text is passed in ready made. It holds the 2025 that is counted below to show that
    // the date stands on all three pages.
    ASSERT_TRUE(procPRFamilyList({1, 2}, QStringLiteral("2025 年 12 月  1 日")));
    const auto pages = render();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(pages[0].allText().contains(QStringLiteral("家族25")));
    EXPECT_FALSE(pages[0].allText().contains(QStringLiteral("家族26")));
    EXPECT_TRUE(pages[1].allText().contains(QStringLiteral("家族30")));
    EXPECT_TRUE(pages[1].allText().contains(QStringLiteral("社員コード：0001")));
    EXPECT_TRUE(pages[2].allText().contains(QStringLiteral("次の人")));
    EXPECT_TRUE(pages[2].allText().contains(QStringLiteral("社員コード：0002")));
    EXPECT_TRUE(pages[2].allText().contains(QStringLiteral("Page:")));
    // The first dependant's name 2 mm into the table (page x 22), in the
    // first row below the heading (page y 40 + 3.3).
    const pdfwords::Word* first = pages[0].find(QStringLiteral("家族1"));
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->xMin, 22, 0.5);
    EXPECT_NEAR(first->yMin, 43.3, 1.0);
    const pdfwords::Word* title = pages[0].find(QStringLiteral("扶養親族一覧表"));
    ASSERT_TRUE(title);
    // The middle of the title is compared, not its left edge, so the width of the font's glyphs
    // does not matter.
    EXPECT_NEAR((title->xMin + title->xMax) / 2, 110, 0.5);
    EXPECT_EQ(pagesWith(pages, QStringLiteral("2025")), 3);

    MsgScript script;
    // Key 99 belongs to no employee. The procedure answers false with one message, and render is
    // not called.
    EXPECT_FALSE(procPRFamilyList({99}, QString()));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("対象データが１件も登録されていません。"));
}

TEST_F(ListPrint, SelfAndSpousePagePerEmployee)
{
    addEmployee({.key = 1, .code = QStringLiteral("0001"), .name = QStringLiteral("一号"), .sex = 1});
    addEmployee({.key = 2, .code = QStringLiteral("0002")});
    setFields(QStringLiteral("tFuyouSet.DB"), QStringLiteral("Syain"), 1,
              {{"HaiguKbn", true}, {"KojoHaiguKbn", true}, {"KafuKbn", true}, {"HitorioyaKbn", true},
               {"SumNinzu", 3}, {"Nensyo", 2}});
    // GroupKbn 0 makes this row the spouse; the dependants of the test above have GroupKbn 1.
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 0}, {"RowID", 1}, {"Name", "配偶者名前"},
                                           {"SyogaiKbn", 1}, {"Gensen", 0}, {"KyojuKbn", 1}});
    const TFuyouLaw law = funcFuyouLaw(KaisyaDef, encodeDate(2025, 6, 1));
    // Key 3 has no employee. It is passed over without a page and without failing the list, hence
    // two pages for three keys.
    ASSERT_TRUE(procPRFuyouList({1, 2, 3}, law, QString()));
    const auto pages = render();
    ASSERT_EQ(pages.size(), 2u);
    const QString one = pages[0].allText();
    EXPECT_TRUE(one.contains(QStringLiteral("社員コード：0001")));
    EXPECT_TRUE(one.contains(QStringLiteral("配偶者名前")));
    EXPECT_TRUE(one.contains(QStringLiteral("特別障害者")));
    EXPECT_TRUE(one.contains(QStringLiteral("ひとり親")));
    const pdfwords::Word* spouse = pages[0].find(QStringLiteral("配偶者名前"));
    ASSERT_TRUE(spouse);
    // Detail band: page top 10 + header 25 + column header 10, then 85 mm.
    EXPECT_NEAR(spouse->xMin, 120, 0.5);
    EXPECT_NEAR(spouse->yMin, 130, 1.0);
    // Employee 2 has no spouse row but still gets a page. The name printed for employee 1 must not
    // be carried over to it.
    EXPECT_FALSE(pages[1].allText().contains(QStringLiteral("配偶者名前")));
}

TEST_F(ListPrint, YearEndDataListFifteenToAPage)
{
    // Sixteen employees are one more than a page takes, so 0016 stands alone on page two. A
    // premium of 80,001 yen gives the full 40,000 deduction of the 2016 rules, while the stored 1
    // would show a deduction that was not recomputed.
    for (int k = 1; k <= 16; ++k) {
        addEmployee({.key = k, .code = QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0'))});
        addRow(QStringLiteral("tNenHkn.db"), {{"SearchKey", k}, {"ISeimeiHoken", 80'001}, {"ISeimeiKoujyo", 1},
                                               {"HaiguSyotoku", 500'000}});
    }
    // Employee 16 alone has the spouse flag, although all sixteen rows hold a spouse income. For
    // 2016 an income of 500,000 gives a special spouse deduction of 260,000, looked for on page
    // two.
    setFields(QStringLiteral("tFuyouSet.DB"), QStringLiteral("Syain"), 16, {{"HaiguKbn", true}});
    KaisyaDef.SyoriNen = 2016;
    QList<int> keys;
    // The keys go in backwards. A list that kept their order would open with 0016; the expected
    // pages show that it is in code order.
    for (int k = 16; k >= 1; --k)
        keys << k;
    ASSERT_TRUE(procNenHknListCreate(keys, 0, QString()));
    const auto pages = render();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].allText().contains(QStringLiteral("0015")));
    EXPECT_FALSE(pages[0].allText().contains(QStringLiteral("0016")));
    EXPECT_TRUE(pages[1].allText().contains(QStringLiteral("0016")));
    EXPECT_TRUE(pages[0].allText().contains(QStringLiteral("Page:")));
    // The recomputed deduction, not the stored 1, and the spouse income of
    // the one employee whose spouse flag is set.
    EXPECT_TRUE(pages[0].allText().contains(QStringLiteral("40,000")));
    EXPECT_FALSE(pages[0].allText().contains(QStringLiteral("500,000")));
    EXPECT_TRUE(pages[1].allText().contains(QStringLiteral("500,000")));
    EXPECT_TRUE(pages[1].allText().contains(QStringLiteral("260,000")));

    MsgScript script;
    EXPECT_FALSE(procNenHknListCreate({99}, 0, QString()));
    // value(0) gives an empty entry when no message was shown, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(script.shown().value(0).text, QStringLiteral("対象データが１件も登録されていません。"));
}

}  // namespace
