// The trend table and the summary by job title on paper (read back from
// PDF by text and millimetres), their dialog and their entries.
#include "analysis/tests/AnalysisFixture.h"
#include "analysis/ui/mPrintKikanSelect.h"
#include "analysis/ui/uPostkoumokuSyukei.h"
#include "analysis/ui/ukoumokuSuiiList.h"

#include "foundation/core/MsgScript.h"
#include "foundation/printing/gReport.h"
#include "payreports/ui/tests/ShownAt.h"
#include "platform/db/Query.h"
#include "platform/report/render.h"

#include <QTemporaryDir>

namespace wd::analysis::test {
namespace {

using payreports::test::C;
using payreports::test::L;
using payreports::test::R;
using payreports::test::runWithDialog;
using payreports::test::shownAt;

// Fixture for the reports over past payslips. SetUp empties the history, its item list and the
// posts so that a test sees only the rows it inserts there, and fixes the year settings that the
// period texts depend on. MyReport is global, so TearDown frees it before the base fixture is torn
// down.
class FreePrint : public AnalysisCompany {
protected:
    void SetUp() override
    {
        AnalysisCompany::SetUp();
        // The history rows inserted below belong to 2023, the year before this processing year.
        // GengoKubun 1 gives western years in the texts, 0 gives era years.
        KaisyaDef.SyoriNen = 2024;
        KaisyaDef.GengoKubun = 1;
        company().execSQL(QStringLiteral("DELETE FROM \"tBMFreeItem.DB\"; DELETE FROM \"tBMFree.DB\";"
                                         " DELETE FROM \"tBeforeMeisai.DB\"; DELETE FROM \"mPost.DB\""));
    }
    void TearDown() override
    {
        procFreeReport(MyReport);
        procFreeReportForm();
        AnalysisCompany::TearDown();
    }
    void exec(const QString& sql) { company().execSQL(sql); }
    std::vector<pdfwords::Page> render()
    {
        const QString pdf = dir_.filePath(QStringLiteral("out.pdf"));
        QString error;
        // Not fatal, because a function that returns a value cannot use ASSERT. A second call in
        // the same test overwrites out.pdf; the pages of the first call have been read by then.
        EXPECT_TRUE(report::renderPdf(*MyReport, pdf, &error)) << error.toStdString();
        return pdfwords::read(pdf, &error);
    }
    // Salary items 14 and 20 kept with the history, and one amount a month.
    void history3()
    {
        // Item 14 gets amounts below and item 20 gets none, so the reports also have to deal with
        // a row that has no values.
        exec(QStringLiteral("INSERT INTO \"tBMFreeItem.DB\" (KoumokuKey, ShikyuKubun, ItemGroup, SortKey) VALUES"
                            " (14, 0, 1, 1), (20, 0, 1, 2)"));
        // Employee k gets 1000 × k in each of April, May and June, which makes 3,000, 6,000 and
        // 9,000 over the three months and 18,000 together. The key k × 100 + m stays unique, for
        // example 205 for employee 2 in May.
        for (int k = 1; k <= 3; ++k) {
            employee(k, QStringLiteral("000%1").arg(k), QStringLiteral("社員%1").arg(k), 0);
            for (int m = 4; m <= 6; ++m)
                exec(QStringLiteral("INSERT INTO \"tBMFree.DB\" (SearchKey, SyainKey, ShikyuKubun, SyoriNen, ShikyuKai,"
                                    " FreeItemKey, FreeItem) VALUES (%1, %2, 0, 2023, %3, 14, %4)")
                         .arg(k * 100 + m).arg(k).arg(m).arg(1000 * k));
        }
    }
    QTemporaryDir dir_;
};

TEST_F(FreePrint, PerPersonAPageRunForEachEmployee)
{
    history3();
    TKsChoice c;
    c.employees = {1, 2, 3};
    c.groups = {1};
    c.zentai = false;
    // Cells count from 1 at April. Of the months with amounts only June lies in the range 3 to 7,
    // so the total of each employee equals the June figure.
    c.stno = 3;  // June to October of 2023
    c.edno = 7;
    const TKsData d = funcKoumokuSuiiGather(c);
    QList<TFreeHead> heads;
    QList<TFreeLine> lines;
    funcKsPrintLines(d, true, heads, lines);
    procFreeReportMake(funcKsLayout(d, true, QString()), heads, lines, QColor(223, 239, 255));
    const auto pages = render();
    ASSERT_EQ(pages.size(), 3u);
    // w is one of twelve month columns, about 18.5 wide, between the 20.5 of the item names and
    // the total at the right. top is the month line and row the first item row; both start from
    // the top margin of 10 and the 20 of the page header, and row also passes the column header of
    // 10.
    const double w = (264 - 41.5) / 12, top = 10 + 20 + 3.5, row = 10 + 20 + 10 + 1;
    for (int p = 0; p < 3; ++p) {
        const pdfwords::Page& page = pages[std::size_t(p)];
        EXPECT_TRUE(shownAt(page, QStringLiteral("Page:"), 18 + 247, 15, L)) << p;
        // The exact x of the page number is not fixed here, so it is looked for on the line of the
        // label and to the right of it, with half a millimetre of play in height.
        const auto number = std::find_if(page.words.begin(), page.words.end(), [&](const pdfwords::Word& w) {
            return w.text == QString::number(p + 1) && std::abs(w.yMin - 15) < 0.5 && w.xMin > 18 + 247;
        });
        EXPECT_NE(number, page.words.end()) << p;
        EXPECT_TRUE(shownAt(page, QStringLiteral("000%1").arg(p + 1), 18, 25, L)) << p;
        // Months of cells 3-7 only; each employee's own June and total.
        EXPECT_TRUE(shownAt(page, QStringLiteral("6月"), 18 + 20.5 + 2 * w + w / 2 + 1, top, C)) << p;
        EXPECT_TRUE(shownAt(page, QStringLiteral("10月"), 18 + 20.5 + 6 * w + w / 2 + 1, top, C)) << p;
        // Months outside the period leave their columns blank and the others do not move up: June
        // stays in the third column, where the check above expects it.
        EXPECT_FALSE(page.allText().contains(QStringLiteral("4月"))) << p;
        EXPECT_FALSE(page.allText().contains(QStringLiteral("11月"))) << p;
        const QString june = QStringLiteral("%1,000").arg(p + 1);
        EXPECT_TRUE(shownAt(page, june, 18 + 20.5 + 2 * w + w - 1, row, R)) << p;
        EXPECT_TRUE(shownAt(page, june, 18 + 263, row, R)) << p;
        // The dummy closing the list neither shows nor takes a row: the
        // payment total follows the last item at once.
        EXPECT_FALSE(page.allText().contains(QStringLiteral("ダミー"))) << p;
        // Items 14 and 20 fill rows 0 and 1, so the total sits two row heights of 5.3 below the
        // first row, indented by 6.
        EXPECT_TRUE(shownAt(page, QStringLiteral("支給計"), 18 + 6, row + 2 * 5.3, L)) << p;
    }
}

TEST_F(FreePrint, SummaryColumnSetsOnPaper)
{
    history3();
    // Post 8 exists in the table but is not chosen below, so it must not take a column.
    for (int p = 1; p <= 8; ++p)
        exec(QStringLiteral("INSERT INTO \"mPost.DB\" (SearchKey, PostCD, PostNM) VALUES (%1, '%2', '役職%1')")
                 .arg(p).arg(p, 4, 10, QLatin1Char('0')));
    // Each employee holds the post of the same number in all three months, so the column of post k
    // shows the amounts of employee k alone.
    for (int k = 1; k <= 3; ++k)
        for (int m = 4; m <= 6; ++m)
            exec(QStringLiteral("INSERT INTO \"tBeforeMeisai.DB\" (SearchKey, SyainKey, ShikyuKubun, SyoriNen, ShikyuKai,"
                                " PostKey) VALUES (%1, %2, 0, 2023, %3, %2)")
                     .arg(k * 100 + m).arg(k).arg(m));
    TPsChoice c;
    c.employees = {1, 2, 3};
    c.groups = {1};
    c.posts = {1, 2, 3, 4, 5, 6, 7};
    c.layout = 1;
    const TPsData d = funcPostKoumokuGather(c);
    QList<TFreeHead> heads;
    QList<TFreeLine> lines;
    funcPsPrintLines(d, c.totals, 1, heads, lines);
    procFreeReportMake(funcPsLayout(d, 1, QString()), heads, lines, QColor(223, 239, 255));
    auto pages = render();
    ASSERT_EQ(pages.size(), 2u);  // seven posts, then "計" alone
    // The width of 180 less 20.5 for the names, divided by seven, is about 22.8 a column.
    const double col = (180 - 20.5) / 7;
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("役職7"), 20 + 20.5 + 6 * col + col / 2 - 0.5, 35, C));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("3,000"), 20 + 20.5 + 0 * col + col - 1, 41, R));  // 役職1: 社員1
    EXPECT_TRUE(shownAt(pages[1], QStringLiteral("計"), 20 + 20.5 + col / 2 - 0.5, 35, C));
    // All posts together are 3,000 + 6,000 + 9,000. As the only column of its set the total takes
    // the first place on the page, not the eighth.
    EXPECT_TRUE(shownAt(pages[1], QStringLiteral("18,000"), 20 + 20.5 + col - 1, 41, R));
    EXPECT_TRUE(shownAt(pages[1], QStringLiteral("基本給"), 21, 41, L));  // the items again

    // Landscape: posts as rows, the "計" row after them.
    procFreeReport(MyReport);
    // funcPsPrintLines appends to the lists it is given, so the portrait heads and lines have to
    // go before the landscape ones are added.
    heads.clear();
    lines.clear();
    c.layout = 0;
    // The layout is part of the choice, so the data is gathered again for the second form.
    const TPsData y = funcPostKoumokuGather(c);
    funcPsPrintLines(y, c.totals, 0, heads, lines);
    procFreeReportMake(funcPsLayout(y, 0, QString()), heads, lines, QColor(223, 239, 255));
    pages = render();
    ASSERT_EQ(pages.size(), 1u);
    const double w = (264 - 22.5) / 12;
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("基本給"), 18 + 22.5 + w / 2, 33.5, C));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("役職2"), 19, 41 + 5.3, L));
    // Seven posts fill rows 0 to 6 although only three have holders, which puts the total row at
    // index 7: 41 + 37.1 = 78.1.
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("計"), 18 + 9, 41 + 7 * 5.3, L));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("18,000"), 18 + 22.5 + w - 1, 41 + 7 * 5.3, R));
}

// In the era form each month takes the era of its last day, and each end
// of the period its own era.
TEST_F(FreePrint, EraTextsAcrossAChangeOfEra)
{
    // The start entries begin with the year before SyoriNen, here 2019. Reiwa began on 1 May 2019,
    // so April at index 3 is still Heisei and May at index 4 is the first Reiwa month.
    KaisyaDef.GengoKubun = 0;
    KaisyaDef.SyoriNen = 2020;
    const QStringList entries = funcKikanStartEntries();
    ASSERT_EQ(entries.size(), 13);
    EXPECT_TRUE(entries[3].startsWith(QStringLiteral("平成"))) << entries[3].toStdString();
    EXPECT_TRUE(entries[4].startsWith(QStringLiteral("令和"))) << entries[4].toStdString();
    EXPECT_TRUE(entries[0].endsWith(QStringLiteral("  1月"))) << entries[0].toStdString();
    // This period crosses the change: it starts in April 2019 under Heisei and ends in March 2020
    // under Reiwa, so one era for the whole text would be wrong at one end.
    const QString period = funcFreePeriodText(QStringLiteral("明細項目推移表"), 2019, 4, 2020, 3);
    EXPECT_TRUE(period.startsWith(QStringLiteral("平成"))) << period.toStdString();
    EXPECT_TRUE(period.contains(QStringLiteral("年 4月 ～ 令和"))) << period.toStdString();
    EXPECT_TRUE(period.endsWith(QStringLiteral("年 3月"))) << period.toStdString();
    KaisyaDef.GengoKubun = 1;
    EXPECT_EQ(funcFreePeriodText(QString(), 2023, 6, 2023, 10), QStringLiteral("2023年 6月 ～ 2023年 10月"));
}

TEST_F(FreePrint, TheDialogHandsBackTheChosenPosts)
{
    exec(QStringLiteral("INSERT INTO \"mPost.DB\" (SearchKey, PostCD, PostNM) VALUES (2, '0002', '課長'),"
                        " (5, '0005', '部長'), (7, '0007', '係長')"));
    // Key 9 matches no post in the table; the dialog is still expected to open with all three
    // posts selected.
    PrnPostKeys = QStringLiteral("9");
    {
        TmdlPrintKikanSelectDlg d;
        d.FormCreate();
        d.DialogSet();
        ASSERT_EQ(d.klstPost->count(), 3);
        EXPECT_EQ(d.klstPost->selectedItems().size(), 3);
        EXPECT_EQ(d.kcboxSikyuKai->count(), 12);  // nothing finalised: no January of 2024
        EXPECT_EQ(d.kpnlPrintKikan->StMonth(), 4);
        // With April as cell 1, cell 9 is December.
        EXPECT_EQ(d.kpnlPrintKikan->Edno(), 9);
        // Row 2 is the post with key 7, so keys 2 and 5 remain for the result.
        d.klstPost->item(2)->setSelected(false);
        // GTEST_SKIP leaves the whole test function, so without a printer the Esc and empty list
        // cases further down do not run either.
        if (d.kcmbPrint->count() == 0)
            GTEST_SKIP() << "no printer";
        d.btnOkClick();
    }
    EXPECT_EQ(PrnPostKeys, QStringLiteral("2,5"));
    {
        TmdlPrintKikanSelectDlg d;
        d.FormCreate();
        // Esc must leave the keys of the last confirmed choice as they were.
        d.btnEsc->click();
    }
    EXPECT_EQ(PrnPostKeys, QStringLiteral("2,5"));
    exec(QStringLiteral("DELETE FROM \"mPost.DB\""));
    {
        TmdlPrintKikanSelectDlg d;
        d.FormCreate();
        EXPECT_EQ(d.klstPost->count(), 0);
        // With no posts to choose from, OK is expected to hand back an empty choice and not to
        // keep the earlier keys.
        d.btnOkClick();
    }
    EXPECT_EQ(PrnPostKeys, QString());
}

TEST_F(FreePrint, EntriesSayWhatIsMissing)
{
    company().execSQL(QStringLiteral("DELETE FROM \"mBumon.DB\""));
    bumon(1, {"A"}, {"本社"});
    employee(1, "0001", "甲", 1);
    // What the dialog's employee list joins.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"Town", 0}});
    exec(QStringLiteral("DELETE FROM \"tWMSyain.DB\"; INSERT INTO \"tWMSyain.DB\" (SyainKey, WebMeisaiUse) VALUES (1, 0)"));
    MsgScript script;
    // No group ticked: one message, no data opened.
    runWithDialog<TmdlPrintKikanSelectDlg>([] { procPRKoumokuSuiiList(); }, [](TmdlPrintKikanSelectDlg& d) {
        d.kcboxSikyu->setChecked(false);
        d.kcboxKoujo->setChecked(false);
        d.btnEsc->click();
    });
    // One message is expected even though the dialog was left by Esc.
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("対象データがありません"));
    // No history item of the ticked groups: the three lines with the hint.
    runWithDialog<TmdlPrintKikanSelectDlg>([] { procPRPostKoumokuSyukei(); },
                                           [](TmdlPrintKikanSelectDlg& d) {
                                               // Both reports share this dialog class; the summary
                                               // shows the choice of orientation and hides
                                               // gboxPrintKbn.
                                               EXPECT_FALSE(d.krgrpOrientation->isHidden());
                                               EXPECT_TRUE(d.gboxPrintKbn->isHidden());
                                               EXPECT_GT(d.klstSyain->count(), 0);
                                               EXPECT_TRUE(d.btnCopy->isEnabled());
                                               d.btnCopy->click();
                                           });
    // The script counts on from the first run, so the new message is the second one, at index 1.
    ASSERT_EQ(script.count(), 2);
    // SetUp emptied the list of history items, so nothing is found for the ticked groups and the
    // message says where items are set up.
    EXPECT_EQ(script.shown().at(1).lines(),
              QStringList({"対象データがありません", "", "『随時処理－過去明細金額設定』の設定ボタンにて項目設定を行って下さい。"}));
    // The temporary tables must be gone after these early exits too.
    for (const char* t : {"tBMFreeItem", "mKoumoku"})
        EXPECT_FALSE(tempTableExists(QLatin1String(t))) << t;
}

}  // namespace
}  // namespace wd::analysis::test
