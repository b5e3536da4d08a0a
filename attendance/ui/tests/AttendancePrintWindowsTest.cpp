// The attendance prints with their dialogs: the work status and monthly
// report dialog's month, order, departments, leavers, layout and keys; the
// daily report dialog's days; the pages read back from PDF; F3 of the time
// card restoring its period; and no work table left, also after an error.
#include "attendance/ui/AttendanceWindows.h"
#include "attendance/ui/CrossReport.h"
#include "attendance/ui/gTimeCard.h"
#include "attendance/ui/mPrnNippou.h"
#include "attendance/ui/mPrnTSList.h"
#include "attendance/ui/tests/SGWindowFixture.h"
#include "attendance/ui/uPrnGeppou.h"
#include "attendance/ui/uPrnKinmuList.h"
#include "attendance/ui/uPrnNippou.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGengo.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mPrintForm1.h"
#include "foundation/printing/tests/PrintedReport.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>

namespace wd::attendance::test {
namespace {

// Runs the real print dialogs, report builders and print entries on a small company and checks
// three outlets: the global Prn options a dialog hands over, the words read back from a printed
// PDF with their positions, and the tables left in the work database. The company has departments
// 1 to 4 and employees 1 to 6, and the choice of January 2024 recurs throughout. Since the
// selected department, the period, the report and the PDF target are globals, tests reset what
// they change or leave it to TearDown.
class AttendancePrints : public SGWindowFixture {
protected:
    void SetUp() override
    {
        SGWindowFixture::SetUp();
        exec(QStringLiteral("INSERT INTO mBumon (SearchKey, BumonCD1, BumonCD2, BumonLevel, BumonNM1, BumonNM2) VALUES "
                            "(2, '01', '10', 1, '本社', '総務'), (3, '02', NULL, 0, '支店', NULL), (4, '03', NULL, 0, '工場', NULL)"));
        // Employee 3 goes to department 2 below department 1, and 4 to department 3; department 4
        // stays without staff, which the dialog test needs for its empty list. Employees 5 and 6
        // leave one day apart, on either side of the limit for month 1.
        addEmployee(3, QStringLiteral("鈴木"), kLayout);
        addEmployee(4, QStringLiteral("高橋"), kLayout);
        addEmployee(5, QStringLiteral("退職前"), kLayout);
        addEmployee(6, QStringLiteral("退職後"), kLayout);
        exec(QStringLiteral("UPDATE mSyain SET Bumon = 2 WHERE SearchKey = 3"));
        exec(QStringLiteral("UPDATE mSyain SET Bumon = 3 WHERE SearchKey = 4"));
        // The closing date before month 1 is 20 December 2023.
        exec(QStringLiteral("UPDATE mSyain SET SYUGYOKBN = 1, TaisyokuDay = '2023-12-20 00:00:00' WHERE SearchKey = 5"));
        exec(QStringLiteral("UPDATE mSyain SET SYUGYOKBN = 1, TaisyokuDay = '2023-12-21 00:00:00' WHERE SearchKey = 6"));
    }
    void TearDown() override
    {
        // The department choice, report, report form and window registry outlive the fixture
        // object, so a leftover would reach the next test.
        SGBumonKey = -1;
        procFreeReport(MyReport);
        procFreeReportForm();
        clearRegistry();
        TallyFixture::TearDown();
    }
    QStringList listed(const TmdlPrnTSList& d)
    {
        QStringList out;
        for (const TPrnEmployee& e : d.qryListA)
            out << e.code;
        return out;
    }
    // Reports just the five names of the print work tables, so other tables in KeltonTemp do not
    // disturb the check for leftovers.
    QStringList workTables()
    {
        QStringList out;
        for (const QString& t : db::Database(QStringLiteral("KeltonTemp")).tableNames())
            if (QStringList({"tHeader", "tData", "tData2", "tRHeader", "tCHeader"}).contains(t))
                out << t;
        return out;
    }
    // Builds directly the choice a dialog would yield, so builders and entries can run without
    // one. The day is a number in year, month, day form: 20240105 is 5 January 2024. An empty key
    // list means nobody is chosen.
    TAttPrintChoice choice(QList<int> keys, int layout = 0, int sort = 0) const
    {
        TAttPrintChoice c;
        c.year = 2024;
        c.month = 1;
        c.day = 20240105;
        c.sort = sort;
        c.layout = layout;
        c.keys = keys;
        return c;
    }
    std::vector<pdfwords::Page> print() { return printtest::printedPages(QDir(dir_.path()).filePath(QStringLiteral("list.pdf"))); }
    QTemporaryDir dir_;
};

// Runs an entry; its dialog of class D, once shown, is handed to act.
template <class D>
void runWithDialog(const std::function<void()>& entry, const std::function<void(D&)>& act)
{
    bool acted = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!d)
            return;
        acted = true;
        act(*d);
    });
    entry();
    // Catches an entry that showed no dialog or one of another class, where act would otherwise be
    // skipped silently.
    EXPECT_TRUE(acted);
}

::testing::AssertionResult at(const pdfwords::Page& p, const QString& text, double x, double y, bool centred)
{
    QString seen;
    for (const pdfwords::Word& w : p.words) {
        if (w.text != text)
            continue;
        const double anchor = centred ? (w.xMin + w.xMax) / 2 : w.xMin;
        if (std::abs(anchor - x) <= 0.2 && (y < 0 || std::abs(w.yMin - y) <= 0.2))
            return ::testing::AssertionSuccess();
        seen += QStringLiteral(" (%1, %2)").arg(anchor).arg(w.yMin);
    }
    return ::testing::AssertionFailure() << text.toStdString() << " not at " << x << "," << y << "; seen" << seen.toStdString();
}

TEST_F(AttendancePrints, WorkStatusDialog)
{
    TSGTablesOpen open(company);
    procSyoriMMSet(1);
    MsgScript script;
    {
        TmdlPrnTSList d;
        d.FormCreate();
        d.procInitForm(QStringLiteral("勤務状況表"), 0);
        // Index 1 is the current attendance year and index 0 the previous one, as the last block
        // of this test shows.
        EXPECT_EQ(d.rgrpYear->ItemIndex(), 1);
        EXPECT_FALSE(d.krgrpLayout->isVisibleTo(&d)) << "no layout for the work status list";
        // Month 1 runs from 21 December to 20 January. Employee 5 left on 20 December, before its
        // first day, while 6 left on the first day itself and still belongs to it.
        EXPECT_EQ(listed(d), (QStringList{"1", "2", "3", "4", "6"})) << "the leaver on the closing date not listed, the later one is";
        EXPECT_EQ(d.klstListA->item(0)->text(), funcLeftStr(QStringLiteral("山田"), 20) + QStringLiteral("｜1"));
        // 部門順: the list rebuilt, the order kept, 5 handed over.
        d.kcboxSort->setCurrentIndex(1);
        d.kcboxSortChange();
        EXPECT_EQ(d.kcboxSort->currentText(), QStringLiteral("部門順"));
        // Employees 3 and 4 are in departments 2 and 3, so 6 moves ahead of them; sorting by code
        // would leave it last.
        EXPECT_EQ(listed(d), (QStringList{"1", "2", "6", "3", "4"}));
        // Rebuilding the list leaves all employees selected, so taking out the second row,
        // employee 2, yields the keys 1,6,3,4.
        d.klstListA->item(1)->setSelected(false);
        d.ChkbDate->setChecked(false);
        // A stale value is planted so that the 0 expected below proves that the button wrote the
        // option.
        PrnOption5 = 9;
        d.btnOk->click();
        // The sort kind is a code of its own and not the row of the combo box: row 1 hands over 5.
        EXPECT_EQ(PrnSortKind, 5);
        EXPECT_EQ(PrnSelectKeys, QStringLiteral("1,6,3,4")) << "in list order";
        EXPECT_EQ(PrnOption1, 0);
        EXPECT_EQ(PrnOption2, 2024);
        EXPECT_EQ(PrnOption3, 1);
        EXPECT_EQ(PrnOption5, 0);
    }
    {
        // A department lists its subtree; one without staff disables printing.
        SGBumonKey = 1;
        TmdlPrnTSList d;
        d.FormCreate();
        d.procInitForm(QStringLiteral("就業月報"), 0);
        EXPECT_TRUE(d.krgrpLayout->isVisibleTo(&d));
        EXPECT_EQ(listed(d), (QStringList{"1", "2", "3", "6"}));
        EXPECT_TRUE(d.btnOk->isEnabled());
        SGBumonKey = 4;
        d.procInitForm(QStringLiteral("就業月報"), 0);
        EXPECT_TRUE(listed(d).isEmpty());
        EXPECT_FALSE(d.btnOk->isEnabled());
        EXPECT_FALSE(d.btnPreview->isEnabled());
        SGBumonKey = -1;
        // The month panel: the month chosen becomes the period and the list follows it.
        d.pnlKikan->SetStno(2);
        d.pnlKikanMouseUp();
        d.pnlKikanClick();
        EXPECT_EQ(SGPeriod.SGMonth, 2);
        EXPECT_EQ(listed(d), (QStringList{"1", "2", "3", "4"})) << "the leaver of 21 December gone from month 2";
        d.krgrpLayout->SetItemIndex(1);
        d.btnPreview->click();
        EXPECT_EQ(PrnOption3, 2);
        EXPECT_EQ(PrnOption5, 1);
        // The date box was not touched in this dialog, so 1 shows that it starts checked;
        // unchecking it gave 0 above.
        EXPECT_EQ(PrnOption1, 1);
    }
    {
        // Opened in a month of the previous attendance year.
        procSyoriYMSet(2023, 12);
        TmdlPrnTSList d;
        d.FormCreate();
        EXPECT_EQ(d.rgrpYear->ItemIndex(), 0);
        EXPECT_EQ(d.rgrpYear->Buttons()[0]->text(), QStringLiteral("前年"));
        // The second argument preselects the order by its sort kind, and the same 7 comes back
        // when the dialog is confirmed.
        d.procInitForm(QStringLiteral("勤務状況表"), 7);
        EXPECT_EQ(d.kcboxSort->currentText(), QStringLiteral("帳票グループ順"));
        d.btnOk->click();
        EXPECT_EQ(PrnOption2, 2023);
        EXPECT_EQ(PrnSortKind, 7);
    }
}

TEST_F(AttendancePrints, DailyReportDialog)
{
    TSGTablesOpen open(company);
    procSyoriMMSet(1);
    MsgScript script;
    TmdlPrnNippou d;
    d.FormCreate();
    d.procInitForm(QStringLiteral("就業日報"), 0);
    // 21 December to 20 January makes 11 + 20 = 31 days.
    ASSERT_EQ(d.kcboxDay->count(), 31);
    // The number behind the asterisk is the day in the form in which it is handed over.
    EXPECT_EQ(d.kcboxDay->itemText(0), QStringLiteral(" 12月 21日(木)          *20231221"));
    // Row 0 is 21 December, so row 15 is 5 January, expected below as 20240105.
    d.kcboxDay->setCurrentIndex(15);
    for (int i = 0; i < d.klstListA->count(); ++i)
        d.klstListA->item(i)->setSelected(false);
    d.btnOk->click();
    EXPECT_EQ(PrnOption4, 20240105);
    EXPECT_EQ(PrnSelectKeys, QString()) << "nobody chosen";
    // The days are 30 January, 31 January and 1 February. Subtracting the two numbers would give
    // 71, so the list has to follow the calendar across the month end.
    EXPECT_EQ(funcNippouDayList(20240130, 20240201).size(), 3);
}

TEST_F(AttendancePrints, WorkStatusPagesReadBack)
{
    {
        // The handle from openMonth() ends with this block, after the stamps and the day row are
        // written and before TSGTablesOpen starts below.
        auto open = openMonth();
        stamp(1, 20240105, 9, 18);
        dayRow(1, 20240105);
    }
    exec(QStringLiteral("UPDATE mSyain SET SYUGYOKBN = 0, TaisyokuDay = NULL WHERE SearchKey IN (5, 6)"));
    TSGTablesOpen open(company);
    TPrnWorkTables work;
    const TKinmuListData data = funcKinmuListMake(company, choice({1, 2}), work);
    ASSERT_TRUE(procKinmuReportMake(data, true, encodeDate(2024, 1, 25)));
    const std::vector<pdfwords::Page> pages = print();
    ASSERT_EQ(pages.size(), 2u) << "one page per employee";
    const pdfwords::Page& p = pages[0];
    EXPECT_GT(p.width, p.height) << "landscape";
    // Expected positions are sums of the page offset, 20 mm across and 10 mm down, and the place
    // within the report. The title is centred at 130, hence at 150 mm on the page.
    EXPECT_TRUE(at(p, QStringLiteral("勤務状況表"), 20 + 130, 12, true));
    EXPECT_TRUE(at(p, QStringLiteral("月度"), -1, 20, false) || p.find(QStringLiteral("月度"))) << p.allText().toStdString();
    EXPECT_TRUE(p.find(QStringLiteral("Page:")));
    EXPECT_TRUE(p.allText().contains(QStringLiteral("Page: 1"))) << p.allText().toStdString();
    EXPECT_TRUE(p.allText().contains(QStringLiteral("2024 年 1 月度")));
    const pdfwords::Word* made = p.find(QStringLiteral("25"));
    ASSERT_TRUE(made) << "the creation date";
    EXPECT_NEAR(made->yMin, 10 + 15, 0.6);
    EXPECT_TRUE(at(p, QStringLiteral("山田"), 20, -1, false));
    for (const auto& [caption, x] : std::vector<std::pair<QString, double>>{{"日付", 10}, {"勤区", 25}, {"出社", 45}, {"戻り", 75}})
        EXPECT_TRUE(at(p, caption, 20 + x, -1, true));
    // Day lines at 132/31 mm from 38 mm down.
    const pdfwords::Word* first = p.find(QStringLiteral("12/21"));
    const pdfwords::Word* fifth = p.find(QStringLiteral("12/25"));
    // Both words must exist before their positions are compared, as find() yields a null pointer
    // for a missing one.
    ASSERT_TRUE(first && fifth) << p.allText().toStdString();
    // The 21st and the 25th are four lines apart: 4 × 132 / 31 is about 17.03 mm.
    EXPECT_NEAR(fifth->yMin - first->yMin, 4 * 132.0 / 31, 0.2);
    EXPECT_NEAR(first->yMin, 38 + 1, 0.6);
    EXPECT_TRUE(pages[1].find(QStringLiteral("佐藤")));
    EXPECT_TRUE(pages[1].allText().contains(QStringLiteral("Page: 2")));
}

TEST_F(AttendancePrints, CrossPagesReadBack)
{
    {
        auto open = openMonth();
        stamp(1, 20240105, 9, 18);
        dayRow(1, 20240105);
    }
    TSGTablesOpen open(company);
    TPrnWorkTables work;
    const TCrossTable t = funcGeppouDataMake(company, choice({1, 2}), work);
    // Layout 0 sets employees across the page and items down it; layout 1 below swaps the two and
    // turns the page to landscape.
    ASSERT_TRUE(procCrossReportMake(funcCrossPages(t, 0), 0, QStringLiteral("就業月報"), QStringLiteral("2024 年  1 月度"), false, 0));
    std::vector<pdfwords::Page> pages = print();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_LT(pages[0].width, pages[0].height) << "portrait";
    EXPECT_TRUE(at(pages[0], QStringLiteral("就業月報"), 20 + 90, -1, true));
    for (int k = 0; k < 3; ++k) {
        const QString head = k == 0 ? QStringLiteral("1") : k == 1 ? QStringLiteral("2") : QStringLiteral("総合計");
        // Columns are 22.5 mm wide with the first centred at 33.75, so the three heads stand at
        // 53.75, 76.25 and 98.75 mm. The third is the grand total.
        EXPECT_TRUE(at(pages[0], head, 20 + 33.75 + 22.5 * k, 30 + 1, true)) << k;
    }
    EXPECT_TRUE(pages[0].find(QStringLiteral("2名")));
    // The cells right-aligned 1 mm inside their column: 8:00 of the working time.
    bool cell = false;
    for (const pdfwords::Word& w : pages[0].words)
        cell = cell || (w.text == QStringLiteral("8:00") && std::abs(w.xMax - (20 + 44)) <= 0.2);
    EXPECT_TRUE(cell) << pages[0].allText().toStdString();
    // The report and its form are global, so the first one is released before the second is built.
    procFreeReport(MyReport);
    procFreeReportForm();
    ASSERT_TRUE(procCrossReportMake(funcCrossPages(t, 1), 1, QStringLiteral("就業日報"), QStringLiteral("x"), false, 0));
    pages = print();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_GT(pages[0].width, pages[0].height);
    EXPECT_TRUE(at(pages[0], QStringLiteral("就業日報"), 20 + 131, -1, true));
    EXPECT_TRUE(at(pages[0], t.rows[0].Name, 20 + 44.5, 30 + 1, true));
    EXPECT_TRUE(at(pages[0], QStringLiteral("山田"), 20 + 2, -1, false));
    // In layout 1 an item's index in t.rows gives its column. Item 2 is looked up instead of
    // assuming its place; the search stops after fifteen rows, and -1 means it was not among them.
    int column = -1;
    for (size_t r = 0; r < t.rows.size() && r < 15; ++r)
        if (t.rows[r].Key == 2)
            column = int(r);
    ASSERT_GE(column, 0);
    bool across = false;
    for (const pdfwords::Word& w : pages[0].words)
        across = across || (w.text == QStringLiteral("8:00") && std::abs(w.xMax - (20 + 51 + 15 * column)) <= 0.2);
    EXPECT_TRUE(across);
}

TEST_F(AttendancePrints, PeriodLinesInEraForm)
{
    createGengoTable(db::Database(QStringLiteral("KeltonHolder")));
    EXPECT_EQ(funcPrnMonthText(2024, 1, QStringLiteral("就業月報")), QStringLiteral("2024 年  1 月度"));
    // A value of 0 switches the period lines from the western year to the era year, for which the
    // era table was created above: 2024 becomes year 6.
    KaisyaDef.GengoKubun = 0;
    EXPECT_EQ(funcPrnMonthText(2024, 1, QStringLiteral("就業月報")), QStringLiteral("令和 6 年  1 月度"));
    EXPECT_EQ(funcMakeDayText(encodeDate(2024, 1, 5), QStringLiteral("就業日報")), QStringLiteral("令和 6 年  1 月  5 日"));
}

TEST_F(AttendancePrints, EntriesLeaveNoWorkTableAndTheTimeCardItsPeriod)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    // The month is prepared and its handle given up at once, so the entries below run without
    // tables held open by the test.
    openMonth().reset();
    registerAttendanceWindows();
    MsgScript script;
    // With a file name set, the print goes there without asking, so the entry needs nobody to
    // answer it.
    PdfPrinterFile = QDir(dir_.path()).filePath(QStringLiteral("out.pdf"));
    procPrnGeppouListRun(choice({1, 2}), mrOk, false, 0);
    EXPECT_TRUE(QFile::exists(PdfPrinterFile));
    EXPECT_TRUE(workTables().isEmpty());
    procPrnNippouListRun(choice({}), mrOk, false, 0);
    // A single message so far also shows that the monthly report before it ran without one.
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("印刷対象のデータがありませんでした。"));
    EXPECT_TRUE(workTables().isEmpty());
    // An error after two of the three work tables were made: reported, and
    // the two go all the same.
    db::Database(QStringLiteral("KeltonTemp")).execSQL(QStringLiteral("CREATE VIEW tData2 AS SELECT 1 AS x"));
    procPrnKinmuListRun(choice({1, 2}), mrOk, false, 0);
    // The view is removed before the check for leftovers, so that a tData2 found there could only
    // be a table made by the entry.
    db::Database(QStringLiteral("KeltonTemp")).execSQL(QStringLiteral("DROP VIEW tData2"));
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_TRUE(script.shown()[1].text.startsWith(QStringLiteral("(procPrnKinmuList)"))) << script.shown()[1].text.toStdString();
    EXPECT_TRUE(workTables().isEmpty());
    PdfPrinterFile.clear();

    // F3 of the time card: the dialog moves the period, the card restores its own.
    TfmTimeCard w;
    w.FormCreate();
    ASSERT_FALSE(w.InitFailed);
    // The dialog changes the global period while it is open and is then left with its Esc button.
    // The card must put month 1 back even though nothing was printed.
    runWithDialog<TmdlPrnTSList>([&] { w.btnF3Click(); }, [](TmdlPrnTSList& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("勤務状況表"));
        d.pnlKikan->SetStno(3);
        d.pnlKikanMouseUp();
        EXPECT_EQ(SGPeriod.SGMonth, 3);
        d.btnEsc->click();
    });
    EXPECT_EQ(SGPeriod.SGMonth, 1);
    EXPECT_EQ(w.ShownMonth, 1);
    EXPECT_TRUE(isRegistered(QStringLiteral("procPrnNippouList")));
    EXPECT_TRUE(isRegistered(QStringLiteral("procPrnGeppouList")));
}

// Printed to the PDF printer, each print is offered under its form and the
// month or day it reports.
TEST_F(AttendancePrints, EachPrintIsOfferedAsAPdfOfItsFormAndPeriod)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    openMonth().reset();
    MsgScript script;
    // An empty file name makes the print ask for one through PdfFileAsk, which is replaced below
    // to record the suggestion.
    PdfPrinterFile.clear();
    QStringList offered;
    const auto ask = PdfFileAsk;
    PdfFileAsk = [&](const QString& suggested) {
        offered << QFileInfo(suggested).fileName();
        return QDir(dir_.path()).filePath(QStringLiteral("chosen.pdf"));
    };
    procPrnKinmuListRun(choice({1, 2}), mrOk, false, 0);
    procPrnGeppouListRun(choice({1, 2}), mrOk, false, 0);
    procPrnNippouListRun(choice({1, 2}), mrOk, false, 0);
    // The replacement refers to the local list, so the saved function has to be back before this
    // test ends.
    PdfFileAsk = ask;
    // The first two names carry the month and the daily report its day, taken from the 20240105 in
    // choice().
    EXPECT_EQ(offered, (QStringList{QStringLiteral("勤務状況表_2024年1月.pdf"), QStringLiteral("就業月報_2024年1月.pdf"),
                                    QStringLiteral("就業日報_2024年1月5日.pdf")}))
        << script.shown().value(0).text.toStdString();
    EXPECT_TRUE(PdfFormName.isEmpty());
}

}  // namespace
}  // namespace wd::attendance::test
