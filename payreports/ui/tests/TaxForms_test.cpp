// The wage ledger and the three tax forms rendered to PDF and read back by
// text and position (millimetres from the sheet's top-left corner), their
// rules from the laid-out pages; and the entries registered by name.
#include "payreports/tests/ReportFixture.h"
#include "payreports/ui/PayReportWindows.h"
#include "payreports/ui/tests/ShownAt.h"
#include "payreports/ui/uJyuminzeiList.h"
#include "payreports/ui/uJyuminzeiTodoke.h"
#include "payreports/ui/uNewChinginDaicyo.h"
#include "payreports/ui/uSyotokuZeiList.h"

#include "foundation/core/MsgScript.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mPrintTown.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "shell/WindowRegistry.h"

#include <QTemporaryDir>

namespace wd::payreports::test {
namespace {

// The fixture works on the global MyReport: a test has a report built there, render() turns it
// into PDF words, and lines() takes the rules from a second layout of the same report, since the
// words read back carry only text. MyReport must therefore stay alive until the last check that
// lays it out.
class TaxForms : public ReportCompany {
protected:
    void TearDown() override
    {
        // The report goes before the base fixture takes the company down. TearDown also runs when
        // an ASSERT has ended the test early, so a half-checked report is not left for the next
        // test.
        procFreeReport(MyReport);
        procFreeReportForm();
        ReportCompany::TearDown();
    }
    std::vector<pdfwords::Page> render()
    {
        const QString pdf = dir_.filePath(QStringLiteral("form.pdf"));
        QString error;
        // EXPECT and not ASSERT, because a fatal gtest assertion can only stand in a function
        // returning void. If rendering fails the caller gets what could be read, so it has to
        // check the page count before it takes pdf[0].
        EXPECT_TRUE(report::renderPdf(*MyReport, pdf, &error)) << error.toStdString();
        auto pages = pdfwords::read(pdf, &error);
        EXPECT_FALSE(pages.empty()) << error.toStdString();
        return pages;
    }
    // Thin lines of a laid-out page: vertical ones by x, horizontal by y.
    static std::pair<std::vector<double>, std::vector<double>> lines(const report::Page& p)
    {
        std::vector<double> xs, ys;
        for (const report::PageItem& i : p.items) {
            if (i.kind != report::ItemKind::Shape)
                continue;
            // The middle of the item's rectangle is taken, so a rule's thickness does not shift
            // the place compared. Shapes other than the two kinds of line are passed over.
            if (i.shape == report::ShapeKind::VerticalLine)
                xs.push_back(i.rect.center().x());
            else if (i.shape == report::ShapeKind::HorizontalLine)
                ys.push_back(i.rect.center().y());
        }
        return {xs, ys};
    }
    // Tells that at least one rule lies within 0.2 mm of x; two rules on the same place count as
    // one, and extra rules elsewhere go unnoticed unless a test asks for their absence.
    static bool has(const std::vector<double>& v, double x)
    {
        for (double e : v)
            if (std::abs(e - x) < 0.2)
                return true;
        return false;
    }
    QTemporaryDir dir_;
};

TEST_F(TaxForms, TheLedgerSheetOnA3)
{
    // The departments start from an empty table, so the two added next are the only ones.
    company().execSQL(QStringLiteral("DELETE FROM \"mBumon.DB\""));
    bumon(1, {"01"}, {"本社"}, true);
    // The employee is put in this department, and its two levels come out joined on the sheet as
    // "本社-営業部".
    bumon(2, {"01", "10"}, {"本社", "営業部"});
    employee(1, "0001", "甲野", 2);
    payslip(1, 0, 4, {{"SikyuKey1", 14}, {"SikyuKin1", 300000}, {"KintaiKey1", 1}, {"KintaiJikan1", 20}});
    // April and June have payslips and May has none, though May is among the chosen months: June
    // must still stand in the third month column, at 81 mm, and not move up.
    payslip(1, 0, 6, {{"SikyuKey1", 14}, {"SikyuKin1", 310000}});
    KaisyaDef.KyuyoSyoriMM = 6;
    setKakutei({{"KyuyoKakutei6", true}});
    TLedgerChoice c;
    c.months = {4, 5, 6};
    c.employees = {1};
    const QList<TLedgerPage> pages = procLedgerGather(c, QStringLiteral("賃金台帳"));
    // One employee gives two sheets here, payments and then attendance. The ASSERT keeps the later
    // checks from running on a different set.
    ASSERT_EQ(pages.size(), 2);
    procLedgerReportMake(c, pages, QColor(211, 211, 211));
    const auto pdf = render();
    ASSERT_EQ(pdf.size(), 2u);
    const pdfwords::Page& p = pdf[0];
    EXPECT_NEAR(p.width, 420, 0.2);
    EXPECT_NEAR(p.height, 297, 0.2);
    // Offsets from the sheet's corner: the frame starts at 24 mm, and the grid's top edge is at 5
    // + 19 = 24 mm.
    const double left = 24, top = 5, grid = top + 19;
    EXPECT_TRUE(shownAt(p, QStringLiteral("株式会社テスト"), left + 1, top + 10, L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("本社-営業部"), left + 1, top + 14.5, L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("0001:甲野"), left + 184, top + 14.5, C));
    EXPECT_TRUE(shownAt(p, QStringLiteral("Page:"), left + 360, top + 14.5, L));
    // The title, centred on 190 mm: its words from "2024年" to "帳".
    EXPECT_TRUE(shownAt(p, QStringLiteral("2024年"), left + 150.3, top + 6, L));
    // With the left end at 150.3 and the right end at 229.7, the middle is (150.3 + 229.7) / 2 =
    // 190. Both ends are needed, as the title is split into words at its blanks.
    EXPECT_TRUE(shownAt(p, QStringLiteral("帳"), left + 229.7, top + 6, R));
    EXPECT_TRUE(shownAt(p, QStringLiteral("４月"), left + 27 + 13.5, grid + 0.5, C));
    EXPECT_TRUE(shownAt(p, QStringLiteral("６月"), left + 81 + 13.5, grid + 0.5, C));
    // Top of the text in grid row r, counted below the row of month names: row(0) is 24 + 3.5 +
    // 0.5 = 28 mm and row(2) is 35 mm.
    const auto row = [&](int r) { return grid + 3.5 * (r + 1) + 0.5; };
    EXPECT_TRUE(shownAt(p, QStringLiteral("4月25日"), left + 27 + 13.5, row(0), C));
    EXPECT_TRUE(shownAt(p, QStringLiteral("---支給項目---"), left + 3, row(1), L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("基本給"), left + 3, row(2), L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("300,000"), left + 27 + 26, row(2), R));
    // The total, 300,000 + 310,000, is in the column after the twelve months. That column starts
    // at 27 * 13 = 351 mm from the frame, and figures end 26 mm into their 27 mm column.
    EXPECT_TRUE(shownAt(p, QStringLiteral("610,000"), left + 27 * 13 + 26, row(2), R));
    // Sheets are numbered over the run; the second is the attendance sheet.
    EXPECT_TRUE(shownAt(pdf[1], QStringLiteral("20.00"), left + 27 + 26, row(2), R));
    // "Page:    2": the number after the label, on the label's line.
    const pdfwords::Word* number = pdf[1].find(QStringLiteral("2"));
    // Stops here if the word is missing, since the next lines read through the pointer.
    ASSERT_NE(number, nullptr);
    EXPECT_NEAR(number->yMin, top + 14.5, 0.2);
    EXPECT_GT(number->xMin, left + 360 + 9);
    EXPECT_TRUE(shownAt(pdf[1], QStringLiteral("0001:甲野"), left + 184, top + 14.5, C));
    // The grid: thin rules every 27 and 3.5 mm.
    const report::Document doc = report::layoutReport(*MyReport);
    const auto [xs, ys] = lines(doc.pages.at(0));
    // The thirteenth rule, at 24 + 351 = 375 mm, parts the months from the total.
    for (int i = 1; i <= 13; ++i)
        EXPECT_TRUE(has(xs, left + 27 * i)) << i;
    for (int i = 1; i <= 74; ++i)
        EXPECT_TRUE(has(ys, grid + 3.5 * i)) << i;
}

TEST_F(TaxForms, TheWithholdingMaterialsPage)
{
    TSyotokuResult r;
    // The result is filled in by hand, so this test covers the page alone and not how the figures
    // are gathered.
    r.shownCarry = Currency::fromYen(40000);
    r.lines = {{QStringLiteral("給与"), QStringLiteral("2024 年  6 月 25 日"), QStringLiteral("3"),
                QStringLiteral("900,000"), QStringLiteral("30,000"), QStringLiteral("12,000")},
               {QStringLiteral("年末調整(不足税額)"), QString(), QString(), QStringLiteral("-"), QStringLiteral("0"),
                QStringLiteral("-")}};
    // With 0 the period is printed in era years, which is why 2024 is expected below as "令和 6年"; 1
    // is put back at the end because KaisyaDef outlives the test body.
    KaisyaDef.GengoKubun = 0;
    procSyotokuReportMake({SyotokuMonth, 6}, r, true, encodeDate(2024, 7, 1), QColor(211, 211, 211));
    const auto pdf = render();
    ASSERT_EQ(pdf.size(), 1u);
    const pdfwords::Page& p = pdf[0];
    EXPECT_TRUE(shownAt(p, QStringLiteral("所得税徴収高計算書用資料"), 110, 12, C));
    EXPECT_TRUE(shownAt(p, QStringLiteral("集計期間"), 20, 25, L));
    // The period holds blanks and is read back as several words, so it is looked for in the text
    // of the whole page, without a place.
    EXPECT_TRUE(p.allText().contains(QStringLiteral("令和 6年 6月")));
    EXPECT_TRUE(shownAt(p, QStringLiteral("繰越超過税額：40,000"), 20, 30, L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("日"), 200, 30, R));
    EXPECT_TRUE(shownAt(p, QStringLiteral("非課税支給額"), 20 + 165, 38, C));
    // Text top of the first line, 48 mm. Lines are 10 mm high and the text sits 3 mm inside, so
    // the first line runs from 45 to 55 mm and the second from 55 to 65.
    const double line0 = 10 + 25 + 10 + 3;
    EXPECT_TRUE(shownAt(p, QStringLiteral("給与"), 20 + 17.5, line0, C));
    // "2024 年  6 月 25 日" breaks at its blanks, so its first word stands for the left edge of the
    // whole date.
    EXPECT_TRUE(shownAt(p, QStringLiteral("2024"), 20 + 37, line0, L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("3"), 20 + 88, line0, R));
    EXPECT_TRUE(shownAt(p, QStringLiteral("30,000"), 20 + 148, line0, R));
    EXPECT_TRUE(shownAt(p, QStringLiteral("12,000"), 20 + 178, line0, R));
    EXPECT_TRUE(shownAt(p, QStringLiteral("年末調整(不足税額)"), 20 + 17.5, line0 + 10, C));
    const report::Document doc = report::layoutReport(*MyReport);
    const auto [xs, ys] = lines(doc.pages.at(0));
    for (double x : {55.0, 99.0, 110.0, 140.0, 170.0})
        EXPECT_TRUE(has(xs, x)) << x;
    EXPECT_TRUE(has(ys, 55)) << "a rule between the two lines";
    // 65 mm is the lower edge of the second and last line. Rules are expected between used lines
    // only, unlike the resident tax page, whose frame is ruled to the bottom.
    EXPECT_FALSE(has(ys, 65)) << "none below the lines used";
    KaisyaDef.GengoKubun = 1;
}

TEST_F(TaxForms, TheResidentTaxPagesOnTheirFrame)
{
    TJyuminList list;
    TJyuminGroup g{QStringLiteral("131016"), QStringLiteral("千代田区"), {}, Currency::fromYen(15000)};
    // The second employee has no amount but a remark, so the group's tax of 15,000 comes from the
    // first alone while its head count is 2.
    g.rows = {{1, QStringLiteral("0001"), QStringLiteral("甲野"), QStringLiteral("K1"), Currency::fromYen(15000), QString()},
              {2, QStringLiteral("0002"), QStringLiteral("乙川"), QStringLiteral("K2"), std::nullopt, QStringLiteral("退職")}};
    list.groups = {g};
    list.count = 2;
    list.tax = Currency::fromYen(15000);
    procJyuminzeiReportMake(list, 6, QStringLiteral(" 6月"), false, 0, QColor(211, 211, 211));
    auto pdf = render();
    ASSERT_EQ(pdf.size(), 1u);
    const pdfwords::Page& p = pdf[0];
    EXPECT_NEAR(p.width, 297, 0.2);
    // Fifteen rows share 190 - 31 = 159 mm, 10.6 mm each. The municipality takes row 0, the
    // employees rows 1 and 2 and the total row 3, so "0001" is expected at 40 + 10.6 + 3.5 = 54.1
    // mm.
    const double left = 20, body = 40, row = (190.0 - 31) / 15;
    EXPECT_TRUE(shownAt(p, QStringLiteral("住民税一覧表"), left + 131, 12, C));
    EXPECT_TRUE(p.allText().contains(QStringLiteral("2024年 6月")));
    EXPECT_TRUE(shownAt(p, QStringLiteral("支給日：2024年"), left, 25, L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("千代田区"), left + 1, body + 3, L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("2"), left + 89, body + 3, R));
    EXPECT_TRUE(shownAt(p, QStringLiteral("15,000"), left + 199, body + 3, R));
    EXPECT_TRUE(shownAt(p, QStringLiteral("0001"), left + 91, body + row + 3.5, L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("K2"), left + 151, body + 2 * row + 3.5, L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("退職"), left + 215, body + 2 * row + 3.5, C));
    // "合　計" centred on 40 mm.
    const pdfwords::Word* go = p.find(QStringLiteral("合"));
    const pdfwords::Word* kei = p.find(QStringLiteral("計"));
    // Both words must exist before their edges are read. The wide blank splits the caption in two,
    // so its centre is worked out from the left edge of the first and the right edge of the
    // second.
    ASSERT_TRUE(go && kei);
    EXPECT_NEAR((go->xMin + kei->xMax) / 2, left + 40, 0.2);
    EXPECT_NEAR(kei->yMin, body + 3 * row + 3.5, 0.2);
    const report::Document doc = report::layoutReport(*MyReport);
    const auto [xs, ys] = lines(doc.pages.at(0));
    for (double x : {80.0, 90.0, 110.0, 150.0, 170.0, 200.0, 230.0})
        EXPECT_TRUE(has(xs, left + x)) << x;
    // The fourteen inner rules are there although only four rows are filled.
    for (int k = 1; k < 15; ++k)
        EXPECT_TRUE(has(ys, body + k * row)) << k;
    // MyReport holds one report at a time, so the first is freed before the second form is built.
    procFreeReport(MyReport);

    TTodokeList todoke;
    todoke.payDate = encodeDate(2024, 9, 25);
    TTodokeRow t;
    t.SichousonMei = QStringLiteral("千代田区");
    t.SyainCD = QStringLiteral("0001");
    t.TaisyokuDay = encodeDate(2024, 9, 20);
    // The third figure is the first less the second: 180,100 - 200,000 = -19,900. The sheet shows
    // the second above the third in one column, at 1 and 5.6 mm into the row, and the first alone
    // at 3.5 mm.
    t.figures = {Currency::fromYen(180100), Currency::fromYen(200000), Currency::fromYen(-19900),
                 Currency::fromYen(810000), Currency::fromYen(111000)};
    todoke.rows = {t};
    procJyuminzeiTodokeReportMake(todoke, QStringLiteral("2024年  9月"), false, 0, QColor(211, 211, 211));
    // The earlier pages are replaced here and p refers into them, so checks from this point on
    // must use q. The PDF file is written again under the same name.
    pdf = render();
    ASSERT_EQ(pdf.size(), 1u);
    const pdfwords::Page& q = pdf[0];
    EXPECT_TRUE(shownAt(q, QStringLiteral("住民税給与所得者異動届資料"), left + 131, 12, C));
    EXPECT_TRUE(shownAt(q, QStringLiteral("徴収済税額"), left + 215, 31, C));
    EXPECT_TRUE(shownAt(q, QStringLiteral("社会保険料"), left + 246, 35, C));
    EXPECT_TRUE(shownAt(q, QStringLiteral("180,100"), left + 199, body + 3.5, R));
    EXPECT_TRUE(shownAt(q, QStringLiteral("200,000"), left + 229, body + 1, R));
    EXPECT_TRUE(shownAt(q, QStringLiteral("-19,900"), left + 229, body + 5.6, R));
    EXPECT_TRUE(shownAt(q, QStringLiteral("810,000"), left + 261, body + 1, R));
    EXPECT_TRUE(shownAt(q, QStringLiteral("111,000"), left + 261, body + 5.6, R));
    EXPECT_TRUE(q.allText().contains(QStringLiteral("2024年 9月20日")));
}

// Drives both entries through their real dialogs. The action runs from a timer while the dialog is
// open, and its click has to end the dialog, or the entry would not return.
TEST_F(TaxForms, TheMunicipalityDialogsSayWhatIsMissing)
{
    setFields(QStringLiteral("mSichou.DB"), QStringLiteral("SearchKey"), 1, {{"SichousonCode", "131016"}, {"SichousonMei", "千代田区"}});
    KaisyaDef.KyuyoSyoriMM = 6;
    setKakutei({{"KyuyoKakutei5", true}});
    // Stands in place before the entries run, so that the messages they show are collected in
    // order and checked afterwards.
    MsgScript script;
    // Every municipality taken off the list.
    runWithDialog<TmdlPrintTown>([] { procPRJyuminzeiList(); },
                                 [](TmdlPrintTown& d) {
                                     EXPECT_FALSE(d.kcmbCheckMonth2->isHidden());
                                     EXPECT_EQ(d.klstTown->count(), 2) << "key 0 listed too";
                                     // With nothing selected, OK must lead to the message and not
                                     // to an empty report.
                                     d.klstTown->clearSelection();
                                     d.btnOk->click();
                                 });
    // Nobody left in May.
    runWithDialog<TmdlPrintTown>([] { procPRJyuminzeiTodoke(); },
                                 [](TmdlPrintTown& d) {
                                     EXPECT_EQ(d.kcmbCheckMonth->count(), 5);
                                     d.btnPreview->click();
                                 });
    // Exactly one message from each entry; the ASSERT guards the two at() calls below.
    ASSERT_EQ(script.count(), 2);
    EXPECT_EQ(script.shown().at(0).lines(), QStringList({"市町村が選択されていません。", "リスト項目がない場合は、市町村設定にて登録後、",
                                                         "社員設定で納付先を指定して下さい。"}));
    EXPECT_EQ(script.shown().at(1).text, QStringLiteral("指定月の異動者は存在しませんでした。"));
    // Both entries ended at their message, so no report may be left behind.
    EXPECT_EQ(MyReport, nullptr);
}

// A plain TEST, as registering needs no company data. The registry is emptied first, so a name
// left by another test cannot satisfy the check, and again at the end.
TEST(PayReportWindows, TheTaxMaterialsAndTheLedgerAreReachedByName)
{
    clearRegistry();
    registerPayReportWindows();
    for (const char* name : {"procPRSyotokuZeiList", "procPRJyuminzeiList", "procPRJyuminzeiTodoke", "procPRNewChinginDaicyo"})
        EXPECT_TRUE(isRegistered(QString::fromLatin1(name))) << name;
    clearRegistry();
}

}  // namespace
}  // namespace wd::payreports::test
