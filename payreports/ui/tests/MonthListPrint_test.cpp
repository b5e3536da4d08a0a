// The month lists on paper, read back from PDF by text and position
// (millimetres from the sheet's top-left corner), their rules and shades
// from the laid-out pages, and the entries run through their dialogs.
#include "payreports/tests/MonthListFixture.h"
#include "payreports/ui/MonthListPrint.h"
#include "payreports/ui/PayReportWindows.h"

#include "foundation/core/MsgScript.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrintGetudoDlg.h"
#include "foundation/printing/mText.h"
#include "platform/core/cp932.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "payreports/ui/tests/ShownAt.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>

namespace wd::payreports::test {
namespace {

// Millimetres allowed on a rule's position and on its two ends. Thickness is held to a tighter
// 0.01 in hasRule, because a bar and a thin line on the same spot differ in nothing else.
constexpr double kTolerance = 0.2;

// Lines and filled shapes of a laid-out page.
struct Rule {
    bool horizontal;
    double at, from, to;  // y (x for vertical), and the span across
    double thickness;     // a bar's, 0 for a thin line
};

// Brings line items and thin filled bars into one form so that the tests can look for both in the
// same way. A rectangle counts only when it is filled with LineColor and under 0.5 mm in one
// direction, which leaves out the white and shaded row backgrounds.
std::vector<Rule> rules(const report::Page& p)
{
    std::vector<Rule> out;
    for (const report::PageItem& i : p.items) {
        if (i.kind != report::ItemKind::Shape)
            continue;
        const QRectF r = i.rect;
        // A bar's ends are drawn in by half its thickness, so from and to describe its centre
        // line: a 0.4 mm bar reaching from 19.8 to 200.2 is reported as 20 to 200. Line items have
        // no such overhang and keep their ends as they are.
        if (i.shape == report::ShapeKind::HorizontalLine)
            out.push_back({true, r.center().y(), r.left(), r.right(), 0});
        else if (i.shape == report::ShapeKind::VerticalLine)
            out.push_back({false, r.center().x(), r.top(), r.bottom(), 0});
        else if (i.shape == report::ShapeKind::Rectangle && i.brush.color == LineColor && r.height() < 0.5)
            out.push_back({true, r.center().y(), r.left() + r.height() / 2, r.right() - r.height() / 2, r.height()});
        else if (i.shape == report::ShapeKind::Rectangle && i.brush.color == LineColor && r.width() < 0.5)
            out.push_back({false, r.center().x(), r.top() + r.width() / 2, r.bottom() - r.width() / 2, r.width()});
    }
    return out;
}

// Succeeds on the first rule that fits, so it proves that a line is present but not that there are
// no further ones. Since thickness must agree to 0.01, a 0.4 mm bar cannot stand in for a thin
// line, which has thickness 0.
bool hasRule(const std::vector<Rule>& rs, bool horizontal, double at, double from, double to, double thickness)
{
    for (const Rule& r : rs) {
        if (r.horizontal == horizontal && std::abs(r.at - at) <= kTolerance && std::abs(r.from - from) <= kTolerance
            && std::abs(r.to - to) <= kTolerance && std::abs(r.thickness - thickness) <= 0.01)
            return true;
    }
    return false;
}

// Renders a list to PDF and keeps data_, sets_ and MyReport alive afterwards: the tests read the
// row pitch and the items from data_, and lay MyReport out a second time to get at its shapes.
class MonthListPrint : public MonthListCompany {
protected:
    // The report was built from data_, so it is freed first, then the form, then data_, and the
    // company underneath goes last.
    void TearDown() override
    {
        procFreeReport(MyReport);
        procFreeReportForm();
        data_.reset();
        MonthListCompany::TearDown();
    }

    // The report of a gathered list, built and rendered.
    std::vector<pdfwords::Page> render(MonthListKind list, int sortKind, QList<int> keys = {1, 2, 3},
                                       const QColor& shade = QColor(211, 211, 211))
    {
        // The choice is fixed to June and to a creation date of 25 June 2024, the texts the tests
        // look for on the sheet. Only the list, the order, the employees and the date switch vary.
        TMonthListChoice c;
        c.months = {6};
        c.employees = keys;
        c.sortKind = sortKind;
        c.printDate = printDate_;
        c.makeDay = encodeDate(2024, 6, 25);
        data_ = std::make_unique<TMonthListData>(funcMonthListShape(list, 0), c);
        // The page sets and columns are worked out from the gathered data, so gather() has to come
        // before them, and they before the report.
        data_->gather();
        sets_ = funcMonthListPageSets(*data_, funcMonthListColumns(*data_, TMonthListPayslips(*data_), false));
        procMonthListReport(*data_, sets_, shade);
        const QString pdf = dir_.filePath(QStringLiteral("list.pdf"));
        QString error;
        // The function returns a value, and the ASSERT macros can only be used where the function
        // returns void, so failures are noted with EXPECT and the caller asserts the page count.
        EXPECT_TRUE(report::renderPdf(*MyReport, pdf, &error)) << error.toStdString();
        auto pages = pdfwords::read(pdf, &error);
        EXPECT_FALSE(pages.empty()) << error.toStdString();
        return pages;
    }
    // Left edge of column j in millimetres. Column 0 holds the row captions and starts at the
    // frame, 20; column 1 starts at 42.5, and column 8 would start at 200, the frame's right edge.
    static double column(int j) { return 20 + 22.5 * j; }

    std::unique_ptr<TMonthListData> data_;
    QList<TMLPageSet> sets_;
    // Cleared by a test before render() to have the list printed without its creation date.
    bool printDate_ = true;
    QTemporaryDir dir_;
};

// Three employees and the total fit on one sheet. Texts are checked against the PDF, lines against
// a fresh layout of the same report.
TEST_F(MonthListPrint, TheCheckListPageAtItsMillimetres)
{
    const auto pages = render(MonthListKind::Kakunin, 0);
    ASSERT_EQ(pages.size(), 1u);
    const pdfwords::Page& p = pages[0];
    EXPECT_NEAR(p.width, 210, 0.2);
    EXPECT_NEAR(p.height, 297, 0.2);
    EXPECT_TRUE(shownAt(p, QStringLiteral("明細入力確認表"), 110, 12, C));
    EXPECT_TRUE(shownAt(p, QStringLiteral("株式会社テスト"), 20, 20, L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("Page:"), 186, 20, L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("6月分給与"), 110, 20, C));
    EXPECT_TRUE(shownAt(p, QStringLiteral("日"), 200, 25, R));
    EXPECT_TRUE(p.allText().contains(QStringLiteral("2024 年 6 月 25 日")));

    // Column headers 1 and 5 mm into the band, centred on the columns.
    const struct {
        const char* upper;
        const char* lower;
    } heads[] = {{"0001", "甲野"}, {"0002", "乙川"}, {"0003", "丙田"}, {"総合計", "3名"}};
    // heads counts from 0 while column 0 belongs to the captions, hence j - 1. Half a column is
    // 11.25, so 0001 is centred on 42.5 + 11.25 = 53.75.
    for (int j = 1; j <= 4; ++j) {
        EXPECT_TRUE(shownAt(p, QString::fromUtf8(heads[j - 1].upper), column(j) + 11.25, 31, C));
        EXPECT_TRUE(shownAt(p, QString::fromUtf8(heads[j - 1].lower), column(j) + 11.25, 35, C));
    }
    // Rows 1 mm into their band, values right-aligned 21.5 mm into the column.
    const double pitch = data_->blueprint.rowPitch;
    // r counts from 0. The rows begin where the header band ends, at 40, so the first row's text
    // is at 41.
    const auto rowTop = [&](int r) { return 40 + r * pitch + 1; };
    EXPECT_TRUE(shownAt(p, QStringLiteral("出勤日数"), 22, rowTop(0), L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("20.00"), column(1) + 21.5, rowTop(0), R));
    EXPECT_TRUE(shownAt(p, QStringLiteral("0.00"), column(3) + 21.5, rowTop(0), R));
    // Column 4 is the total, directly after the three employees.
    EXPECT_TRUE(shownAt(p, QStringLiteral("41.00"), column(4) + 21.5, rowTop(0), R));
    EXPECT_TRUE(shownAt(p, QStringLiteral("12.00"), column(1) + 21.5, rowTop(1), R));
    EXPECT_TRUE(shownAt(p, QStringLiteral("16.15"), column(4) + 21.5, rowTop(2), R));
    EXPECT_TRUE(shownAt(p, QStringLiteral("基本給"), 22, rowTop(3), L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("750,000"), column(4) + 21.5, rowTop(3), R));
    EXPECT_TRUE(shownAt(p, QStringLiteral("所得税"), 22, rowTop(4), L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("10,530"), column(4) + 21.5, rowTop(4), R));

    // The grid: the frame and the header's line as bars, rows and columns
    // as thin lines.
    const report::Document doc = report::layoutReport(*MyReport);
    const std::vector<Rule> rs = rules(doc.pages.at(0));
    for (double y : {30.0, 40.0, 277.5})
        EXPECT_TRUE(hasRule(rs, true, y, 20, 200, 0.4)) << y;
    for (double x : {20.0, 200.0})
        EXPECT_TRUE(hasRule(rs, false, x, 30, 277.5, 0.4)) << x;
    for (int n = 1; n <= 35; ++n)
        EXPECT_TRUE(hasRule(rs, true, 40 + n * (241.0 / 36 - 0.1), 20, 200, 0)) << n;
    // The column lines run from 42.5 to 177.5 through the whole frame, also where no employee
    // fills the column.
    for (int j = 1; j <= 7; ++j)
        EXPECT_TRUE(hasRule(rs, false, column(j), 30, 277.5, 0)) << j;
    // The last row's text stays inside the frame.
    EXPECT_LT(40 + 36 * pitch, 277.5 + kTolerance);
}

TEST_F(MonthListPrint, ThePayListShadesItsRowsAndRunsOnToFurtherPages)
{
    // This must come before render(), whose gather() reads the items. The checks on further pages
    // need more than 45 of them listed.
    company().execSQL(QStringLiteral("UPDATE \"mKoumoku.DB\" SET PrintFlg = 0 WHERE ShikyuKubun = 0 AND ItemGroup > 0"));
    // A colour other than render()'s default grey, so a match shows that the colour handed in is
    // the one used.
    const QColor shade(223, 239, 255);
    const auto pages = render(MonthListKind::SikyuKoujyo, 0, {1}, shade);
    const int rows = int(data_->items.size());
    ASSERT_GT(rows, 45) << "the installed items make more than a page";
    // Rounds up to whole pages of 45 rows: 45 rows give 1, 46 give 2, 91 give 3.
    ASSERT_EQ(int(pages.size()), (rows + 44) / 45);
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("支給控除一覧表"), 110, 12, C));
    // The columns repeat on the page the rows run on to.
    for (const pdfwords::Page& p : pages) {
        // With a single employee chosen, the total moves up to column 2.
        EXPECT_TRUE(shownAt(p, QStringLiteral("0001"), column(1) + 11.25, 31, C));
        EXPECT_TRUE(shownAt(p, QStringLiteral("総合計"), column(2) + 11.25, 31, C));
    }
    // About 5.306 mm, tighter than the check list's pitch because 45 rows share the page instead
    // of 36.
    const double pitch = 241.0 / 45 - 0.05;
    const report::Document doc = report::layoutReport(*MyReport);
    for (int r = 0; r < rows; ++r) {
        // Row 47, for example, is on the second page (index 1) at position 2.
        const int page = r / 45, at = r % 45;
        const TMLItem& it = data_->items[r];
        bool found = false;
        // A row's background is recognised by its shape: a rectangle as wide as the frame, 180 mm,
        // whose top is 0.1 mm above the row's own line. The loop runs on after a hit, so a second
        // background on the same row would be checked too.
        for (const report::PageItem& i : doc.pages.at(std::size_t(page)).items) {
            if (i.kind != report::ItemKind::Shape || i.shape != report::ShapeKind::Rectangle
                || std::abs(i.rect.width() - 180) > 0.01 || std::abs(i.rect.top() - (40 + at * pitch - 0.1)) > 0.01)
                continue;
            found = true;
            // The expected shade goes by the item's key and not by its place in the list, so it
            // holds whichever items are listed around it.
            const bool shaded = QSet<int>{28, 30, 31, 33, 34, 39, 40, 43, 48, 49, 51, 58, 65, 78}.contains(it.key);
            // An unshaded row still has its rectangle, filled white.
            EXPECT_EQ(i.brush.color, shaded ? shade : QColor(Qt::white)) << it.key;
        }
        // Without this, a row that had no background at all would pass unnoticed.
        EXPECT_TRUE(found) << r;
    }
    EXPECT_TRUE(shownAt(pages[0], data_->items[1].ItemMei, 22, 40 + pitch + 1, L));
    const std::vector<Rule> rs = rules(doc.pages.at(0));
    // The bottom bar is at 278.5 here, 1 mm lower than on the check list.
    EXPECT_TRUE(hasRule(rs, true, 278.5, 20, 200, 0.4));
    for (int n = 1; n <= 44; ++n)
        EXPECT_TRUE(hasRule(rs, true, 40 + n * pitch, 20, 200, 0)) << n;
}

TEST_F(MonthListPrint, DepartmentAndGroupPagesAndTheEraDate)
{
    // 0 prints the year in the Japanese era, so 2024 appears as 令和 6. KaisyaDef is shared by the
    // tests, so the value goes back to 1 once the texts are checked.
    KaisyaDef.GengoKubun = 0;
    const auto pages = render(MonthListKind::Kakunin, 1);
    ASSERT_EQ(pages.size(), 1u);
    // Sort kind 1 puts department names among the column heads; the one in column 4 counts two
    // people.
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("営業部"), column(2) + 11.25, 31, C));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("本社"), column(4) + 11.25, 31, C));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("2名"), column(4) + 11.25, 35, C));
    EXPECT_TRUE(pages[0].allText().contains(QStringLiteral("令和 6 年 6 月 25 日")));
    KaisyaDef.GengoKubun = 1;

    // The next render() replaces data_, from which this report was built, so the report has to go
    // first.
    procFreeReport(MyReport);
    printDate_ = false;
    const auto groups = render(MonthListKind::Kakunin, 2);
    // Sort kind 2 starts a new page for each group, with the group's name at the left margin and
    // again as a column head.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_TRUE(shownAt(groups[0], QStringLiteral("月給者"), 20, 25, L));
    EXPECT_TRUE(shownAt(groups[0], QStringLiteral("月給者"), column(3) + 11.25, 31, C));
    EXPECT_TRUE(shownAt(groups[1], QStringLiteral("日給月給者"), 20, 25, L));
    EXPECT_EQ(groups[0].find(QStringLiteral("日")), nullptr) << "no creation date";
}

// The entries through their dialogs, printing on the PDF printer.
class MonthListEntry : public MonthListPrint {
protected:
    // The dialog lists only employees who have a municipality, so the three are pointed at record
    // 1, which is given a code first.
    void SetUp() override
    {
        MonthListPrint::SetUp();
        setFields(QStringLiteral("mSichou.DB"), QStringLiteral("SearchKey"), 1, {{"SichousonCode", "131016"}});
        for (int key : {1, 2, 3})
            setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), key, {{"Town", 1}});
    }
    // act works on the open dialog while the entry is still waiting for it, so checks made in act
    // see the dialog before the entry has acted on it.
    void run(const std::function<void()>& entry, const std::function<void(TmdlGetudoDlg&)>& act)
    {
        runWithDialog<TmdlGetudoDlg>(entry, act);
    }
};

TEST_F(MonthListEntry, ThePayListKeepsItsTitleAndPrints)
{
    // The result is read back from PdfPrinterFile, so the test runs only where no real printer is
    // installed.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    setKakutei({{"KyuyoKakutei6", true}});
    KaisyaDef.KyuyoKaisiMM = 4;
    PdfPrinterFile = dir_.filePath(QStringLiteral("pay.pdf"));
    MsgScript script;
    run([] { procPRSikyuKoujyoList(0); },
        [](TmdlGetudoDlg& d) {
            EXPECT_EQ(d.kedtTitle->text(), QStringLiteral("支給控除一覧表"));
            EXPECT_FALSE(d.gboxTitle->isHidden());
            EXPECT_FALSE(d.gboxKoumoku->isHidden());
            EXPECT_TRUE(d.gboxGetudo->isHidden());
            EXPECT_FALSE(d.gboxSelectMonth->isHidden());
            // The period offered runs from the first pay month, set to 4 above, to June, and June
            // is preselected.
            EXPECT_EQ(d.pnlKikan->KikanStno(), 4);
            EXPECT_EQ(d.pnlKikan->KikanEdno(), 6);
            EXPECT_EQ(d.pnlKikan->Stno(), 6);
            EXPECT_TRUE(d.kcboxNoKyuyo->isChecked());
            EXPECT_EQ(d.klstSyain->count(), 3);
            // The changed title has to reach both the sheet and the stored setting, which are
            // checked separately below.
            d.kedtTitle->setText(QStringLiteral("六月支給控除"));
            d.btnOk->click();
        });
    // The path is global and its folder disappears with the test, so it is cleared before anything
    // else prints.
    PdfPrinterFile.clear();
    EXPECT_EQ(script.count(), 0);
    const auto pages = pdfwords::read(dir_.filePath(QStringLiteral("pay.pdf")));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("六月支給控除"), 110, 12, C));
    // The title is remembered for the argument the entry ran with, 0; for 1 the default still
    // stands.
    EXPECT_EQ(funcSikyuKoujyoTitleRead(0), QStringLiteral("六月支給控除"));
    EXPECT_EQ(funcSikyuKoujyoTitleRead(1), QStringLiteral("支給控除一覧表"));
    // The entry clears up after itself: its sort table is dropped and the report freed before it
    // returns.
    EXPECT_FALSE(tempTableExists(QStringLiteral("tSortBumon")));
    EXPECT_EQ(MyReport, nullptr);
}

TEST_F(MonthListEntry, TheAttendanceListWritesItsTextFileAndSaysSoWhenNothingIsTicked)
{
    setKakutei({{"KyuyoKakutei6", true}});
    const QString path = dir_.filePath(QStringLiteral("kintai.txt"));
    MsgScript script;
    run([] { procMonthListRun(MonthListKind::Kintai, 0); },
        [&](TmdlGetudoDlg& d) {
            // Only the third employee stays selected, so the file has one person's line and a
            // total of 1名.
            d.klstSyain->item(0)->setSelected(false);
            d.klstSyain->item(1)->setSelected(false);
            // The text dialog is modal and the click on btnText does not return until it closes.
            // The timer is therefore set before the click, and fires inside the second dialog's
            // own event loop.
            QTimer::singleShot(0, [&] {
                auto* t = qobject_cast<TmdlText*>(QApplication::activeModalWidget());
                ASSERT_NE(t, nullptr);
                EXPECT_EQ(t->kcboxCut->currentIndex(), 0);
                t->kedtFileName->setText(path);
                t->btnOk->click();
            });
            d.btnText->click();
        });
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is CP932 with tabs between fields and CRLF after each line. Empty fields keep their
    // tabs, which is why a line may end in a tab.
    EXPECT_EQ(f.readAll(), cp932::encode(QStringLiteral("社員コード\t社員名\t部門名\t明細書\t出勤日数\t有休残日数\t普通残業\r\n"
                                                        "0003\t丙田\t工場\t月給者\t0\t2\t\r\n"
                                                        "総合計\t1名\t\t\t0\t\t\r\n")));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("テキストファイルを作成しました。"));

    // The pay list with no item group ticked has nothing to show.
    run([] { procPRSikyuKoujyoList(0); },
        [](TmdlGetudoDlg& d) {
            d.chkbSikyu->setChecked(false);
            d.chkbKoujo->setChecked(false);
            d.chkbGoukei->setChecked(false);
            d.btnPreview->click();
        });
    // The script goes on counting across both runs, so the second message is number 2, at index 1.
    ASSERT_EQ(script.count(), 2);
    EXPECT_EQ(script.shown().at(1).text, QStringLiteral("対象データがありません"));
}

TEST(PayReportWindows, TheMonthListsAreReachedByName)
{
    // The registry is global: it is emptied first so that only this registration can satisfy the
    // check, and again afterwards for the tests that follow.
    clearRegistry();
    registerPayReportWindows();
    for (const char* name : {"procPRMeisaiKakuninList", "procPRSikyuKoujyoList", "procPRKintaiList", "procPRKinsyuList"})
        EXPECT_TRUE(isRegistered(QString::fromLatin1(name))) << name;
    clearRegistry();
}

}  // namespace
}  // namespace wd::payreports::test
