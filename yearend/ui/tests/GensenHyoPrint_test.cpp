// The withholding slips printed to PDF and read back: the sheets of both
// ways of output, the places of the form, the numbers of each copy, the
// access log; the form laid out again without recalculating; and the
// print dialog's employees.
#include "engine/uMeisai.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "masters/KaisyaMyNumber.h"
#include "platform/report/layout.h"
#include "platform/report/tests/pdfwords.h"
#include "yearend/NenchoPrintKit.h"
#include "yearend/tests/ReportFixture.h"
#include "yearend/ui/GensenHyoForm.h"
#include "yearend/ui/mPrintGensenhyo2016.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

namespace {

// Prints withholding slips to a PDF, reads its words back with their positions in millimetres, and
// compares them with the places expected on the form. Tests seed employees, start a run through
// funcGensenhyoRun or build a TGensenForm directly, then look at pages, number rows and access log
// rows. The company settings, the PDF path, the calculation hook and the current report are
// globals, so SetUp prepares them and TearDown releases what would reach the next test. A second
// fixture further down works the print dialog without printing.
class GensenHyoPrint : public YearEndReportCompany {
protected:
    void SetUp() override
    {
        YearEndReportCompany::SetUp();
        KaisyaDef.SyoriNen = 2016;
        KaisyaDef.MNUse = true;
        // Thirteen digits, against twelve in an employee's number; the expected digit counts of 12
        // + 13 depend on both lengths.
        setRecordText(KaisyaDef.MNum, QStringLiteral("1234567890123"));
        setRecordText(KaisyaDef.PostCode, QStringLiteral("100-0001"));
        PdfPrinterFile = out_.filePath(QStringLiteral("slip.pdf"));
    }
    void TearDown() override
    {
        // The path points into out_, whose directory goes away with the fixture, so it must not
        // outlive the test.
        PdfPrinterFile.clear();
        // An empty function takes out whatever hook a test installed. The counting hook below
        // captures a local variable by reference, so calling it after its test has ended would
        // touch a dead variable.
        procNenchoKeisanInstall({});
        procFreeReport(MyReport);
        procFreeReportForm();
        YearEndReportCompany::TearDown();
    }
    // Seeds employees 1 to n with key, code and post code all built from k, so a post code found
    // on a page tells whose slip it is. Keep n at 9 or less: k = 10 would give a post code with
    // five digits after the dash and a personal number of 13 digits, which would upset the digit
    // counts.
    void employees(int n)
    {
        for (int k = 1; k <= n; ++k) {
            addReportEmployee({.key = k, .code = QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0')),
                               .name = QStringLiteral("社員%1").arg(k)});
            // Eleven fixed digits plus k make the twelve of a personal number. It is stored sealed
            // by funcSeal, not as plain text.
            setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), k,
                      {{"Yubin", QStringLiteral("100-000%1").arg(k)}, {"MNum", masters::funcSeal(QStringLiteral("12345678901%1").arg(k))}});
            addPayment(k, 0, 1, 3'000'000, 400'000, 60'000);
        }
    }
    // An unreadable file is recorded as a failure but does not end the test; the empty vector is
    // still returned. Callers therefore assert the page count before they index a page.
    std::vector<pdfwords::Page> printed()
    {
        QString error;
        auto pages = pdfwords::read(PdfPrinterFile, &error);
        EXPECT_FALSE(pages.empty()) << error.toStdString();
        return pages;
    }
    // Looks for a word by its text and top left corner and records the failure itself, so callers
    // may ignore the result. The height is given 0.6 mm more room than the left edge: by default
    // 0.2 mm sideways and 0.8 mm up or down. Returns null when nothing matches.
    static const pdfwords::Word* near(const pdfwords::Page& p, const QString& text, double x, double y,
                                      double tolerance = 0.2)
    {
        for (const pdfwords::Word& w : p.words)
            if (w.text == text && std::abs(w.xMin - x) <= tolerance && std::abs(w.yMin - y) <= tolerance + 0.6)
                return &w;
        ADD_FAILURE() << text.toStdString() << " not at " << x << ", " << y;
        return nullptr;
    }
    // Single digits printed inside the number rows of a half.
    static int digitsInNumberRows(const pdfwords::Page& p, int half)
    {
        // Half 0 is the left slip and half 1 the right one, a pitch further on; the distances
        // below are measured from that slip's own corner.
        const double x0 = TGensenForm::SlipLeft + half * TGensenForm::SlipPitch, y0 = TGensenForm::SlipTop;
        int n = 0;
        for (const pdfwords::Word& w : p.words) {
            // Number digits are read back as words of one character each, so longer words such as
            // amounts and post codes drop out here. The 132.5 mm limit keeps the left half from
            // counting digits of the right.
            if (w.text.size() != 1 || !w.text.at(0).isDigit() || w.xMin < x0 || w.xMin > x0 + 132.5)
                continue;
            const double dy = w.yMin - y0;
            // Three bands of height hold the number rows. The uppermost counts only right of 76
            // mm, which leaves out single digits standing further left at the same height.
            if ((dy > 3 && dy < 8 && w.xMin > x0 + 76) || (dy > 100 && dy < 104) || (dy > 164 && dy < 169))
                ++n;
        }
        return n;
    }
    // Counts the whole table, so the expected figures hold only if it is empty when a test starts.
    int logRows() { return count(QStringLiteral("tMNLog.DB")); }
    QTemporaryDir out_;
};

// OnePerTwo is left at its default, which gives each employee two sheets of two copies: three
// employees make six pages.
TEST_F(GensenHyoPrint, OnePerTwoSheetsAndTheForm)
{
    // Where a printer is installed the test is skipped, so its expectations are checked only on
    // machines without one.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    employees(3);
    TGensenChoice c;
    c.PayerNumber = c.PersonalNumbers = true;
    MsgScript script;
    ASSERT_TRUE(funcGensenhyoRun({1, 2, 3}, c, mrOk));
    EXPECT_EQ(script.count(), 0);
    const auto pages = printed();
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_NEAR(pages[0].width, 297, 0.5);
    // Sheet 1: the tax office's and the recipient's copies of employee 1;
    // sheet 2 the municipality's twice; then employee 2.
    near(pages[0], QStringLiteral("100-0001"), 10 + 13.0, 16.5 + 4.0);
    near(pages[0], QStringLiteral("100-0001"), 158.5 + 13.0, 16.5 + 4.0);
    near(pages[1], QStringLiteral("100-0001"), 158.5 + 13.0, 16.5 + 4.0);
    // Employee k starts at index 2(k - 1): pages[2] is the first sheet of employee 2 and pages[5]
    // the second of employee 3.
    near(pages[2], QStringLiteral("100-0002"), 10 + 13.0, 16.5 + 4.0);
    near(pages[5], QStringLiteral("100-0003"), 158.5 + 13.0, 16.5 + 4.0);
    // Captions of the form at their places, on both halves.
    near(pages[0], QStringLiteral("(受給者番号)"), 10 + 77.0, 16.5 + 0.3);
    near(pages[0], QStringLiteral("(受給者番号)"), 158.5 + 77.0, 16.5 + 0.3);
    // The copies' names written downwards left of each frame.
    near(pages[0], QStringLiteral("税"), 10 - 3.0, 16.5 + 165.0, 0.4);
    near(pages[0], QStringLiteral("受"), 158.5 - 3.0, 16.5 + 165.0, 0.4);
    near(pages[1], QStringLiteral("市"), 158.5 - 3.0, 16.5 + 165.0, 0.4);
    // The municipality's copy: the form's name and no title.
    near(pages[1], QStringLiteral("給"), 10 - 4.5, 16.5 + 55.0, 0.4);
    EXPECT_FALSE(pages[1].allText().contains(QStringLiteral("年分")));
    EXPECT_TRUE(pages[0].allText().contains(QStringLiteral("年分")));
    // The salary after the recalculation: 3,000,000 in three boxes.
    // Right-aligned on the boxes' right edges.
    const auto endsAt = [&](const QString& text, double xMax, double y) {
        // The helper near compares left edges, which move with the number of digits; the right
        // edge of a right-aligned amount stays put.
        for (const pdfwords::Word& w : pages[0].words)
            if (w.text == text && std::abs(w.xMax - xMax) <= 0.2 && std::abs(w.yMin - y) <= 0.8)
                return true;
        return false;
    };
    EXPECT_TRUE(endsAt(QStringLiteral("3"), 10 + 33.5, 16.5 + 27.0));
    EXPECT_TRUE(endsAt(QStringLiteral("000"), 10 + 50.5, 16.5 + 27.0));
    EXPECT_TRUE(endsAt(QStringLiteral("920"), 10 + 68.0, 16.5 + 27.0));
    // The numbers: on the tax office's and the municipality's copies, never
    // on the recipient's.
    EXPECT_EQ(digitsInNumberRows(pages[0], 0), 12 + 13);
    EXPECT_EQ(digitsInNumberRows(pages[0], 1), 0);
    EXPECT_EQ(digitsInNumberRows(pages[1], 1), 12 + 13);
    // One row per kind of number, whatever the employees.
    EXPECT_EQ(logRows(), 2);
    // The total is 2 as well, so both rows carry this process name.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tMNLog WHERE ProcessName = :P"), {{"P", "給与所得の源泉徴収票"}})
                  .toInt(),
              2);
}

// Checks that amounts keep clear of the ruled lines and of the small figures printed above them.
// The small figures come from the three fields set here: 123,456 and 65,432 in the first row,
// 23,456 in the second.
TEST_F(GensenHyoPrint, BoxedAmountsStandInsideTheirCells)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    addReportEmployee({.key = 1, .code = QStringLiteral("0001"), .name = QStringLiteral("社員1")},
                      {{"Miharaikin", 123'456}, {"Michosyukin", 65'432}, {"KigyouKyosai", 23'456}});
    addPayment(1, 0, 1, 8'000'000, 1'150'000, 471'300);
    ASSERT_TRUE(funcGensenhyoRun({1}, TGensenChoice{}, mrOk));
    const auto pages = printed();
    ASSERT_FALSE(pages.empty());
    // The two amount rows of the left half: from the rule under the units
    // to the row's bottom rule, and the first amount column's left edge.
    struct Row {
        // Millimetres down from the slip's top and in from its left edge.
        double top, bottom, left;
    };
    const double x0 = TGensenForm::SlipLeft, y0 = TGensenForm::SlipTop;
    // A left of 0 takes in the second row's whole width, and the counts below also use it to tell
    // the two rows apart.
    for (const Row& r : {Row{25.2, 31.0, 26.5}, Row{52.5, 59.0, 0.0}}) {
        // Names the row in any failure by its bottom edge, 31 or 59.
        SCOPED_TRACE(r.bottom);
        std::vector<const pdfwords::Word*> amounts, unpaid;
        for (const pdfwords::Word& w : pages[0].words) {
            // The comma is accepted because the second row prints 1,173 as one word.
            const bool digits = !w.text.isEmpty() && std::all_of(w.text.begin(), w.text.end(), [](QChar c) {
                return c.isDigit() || c == u',';
            });
            // The window reaches 1 mm above and 2 mm below the row, so an amount that has slipped
            // onto a rule is still collected and fails the bounds below instead of going missing.
            // Words less than 2.5 mm high are the small line, the others the amounts.
            if (digits && w.xMin > x0 + r.left && w.xMax < x0 + TGensenForm::SlipWidth && w.yMin > y0 + r.top - 1 &&
                w.yMax < y0 + r.bottom + 2)
                (w.yMax - w.yMin < 2.5 ? unpaid : amounts).push_back(&w);
        }
        // Each box is read as its own word. 8 000 000, 6 000 000 and 1 553 456 give three each and
        // 471 300 two, 11 in all. In the second row 1,150,000 + 23,456 = 1,173,456 gives the two
        // words 1,173 and 456.
        EXPECT_EQ(amounts.size(), r.left > 0 ? 11u : 2u) << "8 000 000, 6 000 000, 1 553 456, 471 300; 1,173 456";
        EXPECT_EQ(unpaid.size(), r.left > 0 ? 4u : 2u) << "123 456 and 65 432; 23 456";
        for (const pdfwords::Word* w : amounts) {
            EXPECT_GE(w->yMin, y0 + r.top) << w->text.toStdString();
            // Digits must end at least 1.1 mm above the rule: for the first row, no lower than
            // 29.9 mm below the slip's top.
            EXPECT_LE(w->yMax, y0 + r.bottom - 1.1) << w->text.toStdString() << " on the bottom rule";
            // The small line ends above the amount's digits, which start
            // 0.4 mm below their box's top.
            for (const pdfwords::Word* u : unpaid)
                EXPECT_LE(u->yMax, w->yMin + 0.5) << u->text.toStdString() << " over " << w->text.toStdString();
        }
    }
}

// Three slips at two a sheet fill one page and half of the next. The keys go in as 3, 1, 2 to show
// that the run sorts them by code.
TEST_F(GensenHyoPrint, TwoPerSheetOfOneCopy)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    employees(3);
    TGensenChoice c;
    c.OnePerTwo = false;
    c.Format = ctJyukyusya;
    // Personal numbers are asked for although this copy prints none: the digit count must be 0,
    // while the one kind of number still gives one log row.
    c.PersonalNumbers = true;
    ASSERT_TRUE(funcGensenhyoRun({3, 1, 2}, c, mrOk));
    const auto pages = printed();
    ASSERT_EQ(pages.size(), 2u);
    // In code order; the right half of the last sheet an empty recipient's form.
    near(pages[0], QStringLiteral("100-0001"), 10 + 13.0, 16.5 + 4.0);
    near(pages[0], QStringLiteral("100-0002"), 158.5 + 13.0, 16.5 + 4.0);
    near(pages[1], QStringLiteral("100-0003"), 10 + 13.0, 16.5 + 4.0);
    near(pages[1], QStringLiteral("(受給者番号)"), 158.5 + 77.0, 16.5 + 0.3);
    int rightWords = 0;
    for (const pdfwords::Word& w : pages[1].words)
        if (w.xMin > 158.5 && (w.text.startsWith(QStringLiteral("100-")) || w.text == QStringLiteral("社員")))
            ++rightWords;
    EXPECT_EQ(rightWords, 0);
    EXPECT_EQ(digitsInNumberRows(pages[0], 0) + digitsInNumberRows(pages[0], 1) + digitsInNumberRows(pages[1], 0), 0);
    EXPECT_EQ(logRows(), 1);
}

TEST_F(GensenHyoPrint, ACancelledFileWritesNoLogRow)
{
    employees(1);
    // With no path preset, the file name is asked for through PdfFileAsk; the empty answer below
    // stands for a cancelled file dialog, and the run must then return false.
    PdfPrinterFile.clear();
    PdfFileAsk = [](const QString&) { return QString(); };
    TGensenChoice c;
    c.PayerNumber = c.PersonalNumbers = true;
    EXPECT_FALSE(funcGensenhyoRun({1}, c, mrOk));
    // TearDown does not reset this hook, so it is done here. The check above is an EXPECT, so a
    // failure there still reaches this line.
    PdfFileAsk = nullptr;
    EXPECT_EQ(logRows(), 0);
}

TEST_F(GensenHyoPrint, TheFormLaidOutAgainRecalculatesNothing)
{
    employees(2);
    int recalculated = 0;
    // Counts each calculation and passes it on to the real one, so the form still gets calculated
    // data.
    procNenchoKeisanInstall([&] {
        ++recalculated;
        return funcNenchoKeisan();
    });
    TNenchoRun run(QString::fromUtf8(kGensenCaption));
    ASSERT_TRUE(run.Recalc({1, 2}));
    // The engine redoes an employee's adjustment once for each kind of pay.
    const int once = recalculated;
    // Two employees times two kinds of pay.
    EXPECT_EQ(once, 4);
    for (const int paper : {0, 1}) {
        TGensenChoice c;
        c.PaperType = paper;
        TGensenForm form({1, 2}, funcGensenDataRead(company(), {1, 2}), funcGensenRunOf(c),
                         TEraTable(db::Database(QStringLiteral("KeltonHolder"))));
        TReportScope scope;
        form.pcMakeForm();
        const report::Document first = report::layoutReport(*MyReport);
        // The same report is laid out a second time without making the form again. Both passes
        // must give two employees times two sheets, and SheetsMade must stay at 4 instead of
        // adding up to 8.
        const report::Document again = report::layoutReport(*MyReport);
        EXPECT_EQ(first.pageCount(), 4);
        EXPECT_EQ(again.pageCount(), 4);
        EXPECT_EQ(form.SheetsMade(), 4);
        // The cut line at 148.5 mm, only on paper with it; the right frame
        // at 158.5 mm.
        int cut = 0, rightFrame = 0;
        // Examines the second pass, where anything used up by the first would be lacking.
        for (const report::PageItem& it : again.pages[0].items) {
            if (it.kind != report::ItemKind::Shape)
                continue;
            // 148.5 mm is half the 297 mm sheet. The cut line is known by its dotted pen, the
            // frame's edge below by its solid fill; the minimum heights keep out shorter shapes at
            // the same x.
            if (it.pen.style == report::PenStyle::Dot && std::abs(it.rect.center().x() - 148.5) < 0.05 &&
                it.rect.height() > 190)
                ++cut;
            if (it.brush.style == report::BrushStyle::Solid && std::abs(it.rect.center().x() - 158.5) < 0.05 &&
                it.rect.height() > 180)
                ++rightFrame;
        }
        EXPECT_EQ(cut, paper == 0 ? 1 : 0) << paper;
        EXPECT_EQ(rightFrame, 1) << paper;
    }
    // Still the count from before the loop: reading the data, making the form and laying it out,
    // for both papers, called no calculation.
    EXPECT_EQ(recalculated, once);
}

TEST_F(GensenHyoPrint, TheRunLeavesOutWhomItCannotPrintAndSaysSo)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    employees(2);
    // No municipality row.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 2, {{"Town", 9}});
    KaisyaDef.GengoKubun = 1;
    MsgScript script;
    {
        // The scope ends with this block, and the check after it expects GengoKubun back at the 1
        // set above.
        const TGengoKubunScope era;
        ASSERT_TRUE(funcGensenhyoRun({1, 2}, TGensenChoice{}, mrOk));
    }
    EXPECT_EQ(KaisyaDef.GengoKubun, 1);
    // Only employee 1's two sheets. The run still returns true, and the one message names the
    // employee left out and the reason.
    EXPECT_EQ(printed().size(), 2u);
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.shown().at(0).text.contains(QStringLiteral("0002 社員2：市区町村が登録されていません")));
}

// ------------------------------------------------------------ the dialog

class GensenDialog : public YearEndReportCompany {
protected:
    void SetUp() override
    {
        YearEndReportCompany::SetUp();
        // A (01) with B (01-01) and its C (01-01-01), and D (02).
        setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 1,
                  {{"BumonCD1", "01"}, {"BumonNM1", "A"}, {"BumonLevel", 0}});
        setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 2,
                  {{"BumonCD1", "01"}, {"BumonCD2", "01"}, {"BumonNM1", "A"}, {"BumonNM2", "B"}, {"BumonLevel", 1}});
        setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 3,
                  {{"BumonCD1", "01"}, {"BumonCD2", "01"}, {"BumonCD3", "01"}, {"BumonNM3", "C"}, {"BumonLevel", 2}});
        setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 4,
                  {{"BumonCD1", "02"}, {"BumonNM1", "D"}, {"BumonLevel", 0}});
        // Employee k belongs to department k, so the listed keys show directly which departments
        // were taken in.
        for (int k = 1; k <= 4; ++k)
            addReportEmployee({.key = k, .code = QStringLiteral("000%1").arg(k), .bumon = k});
    }
};

TEST_F(GensenDialog, ARootDepartmentListsItsWholeTree)
{
    MsgScript script;
    TmdlPrintGensenhyo2016 dialog;
    dialog.FormCreate();
    EXPECT_EQ(dialog.klstSyain->count(), 4);
    EXPECT_FALSE(dialog.gBoxPrintMyNum->isVisible());
    EXPECT_FALSE(dialog.kcmbFormat->isEnabled());
    QTreeWidgetItem* root = dialog.treeNTBumon->topLevelItem(0);
    ASSERT_TRUE(root);
    root->setSelected(true);
    // Selecting an item from code is no mouse click, so the handler is called directly. Employee
    // 4, in department D, must drop out of the list.
    dialog.treeNTBumonClick();
    EXPECT_EQ(dialog.ListedKeys(), (QList<int>{1, 2, 3}));
    // The chosen keys in list order, and the options.
    dialog.krbtnMaisu2->setChecked(true);
    dialog.krbtnMaisu2Click();
    EXPECT_TRUE(dialog.kcmbFormat->isEnabled());
    dialog.kcmbFormat->setCurrentIndex(2);
    dialog.kcboxPaper->setCurrentIndex(1);
    dialog.btnOkClick();
    // The test picks no row in the list, and all the listed employees come back as chosen.
    EXPECT_EQ(dialog.SelectedKeys(), (QList<int>{1, 2, 3}));
    const TGensenChoice c = dialog.Choice();
    EXPECT_FALSE(c.OnePerTwo);
    EXPECT_EQ(c.Format, ctSichoson);
    EXPECT_EQ(c.PaperType, 1);
    EXPECT_TRUE(c.JuminTax);
}

TEST_F(GensenDialog, NamesOfTwentyBytesAndANewEmployeesRow)
{
    // 21 bytes whose 20th starts a double-byte character.
    addReportEmployee({.key = 5, .code = QStringLiteral("0005"), .name = QStringLiteral("ABCDEFGHIJKLMNOPQRS漢")});
    // Removes the new employee's row before the dialog opens, so the row counted after FormCreate
    // can only have been made there.
    db::Database(QStringLiteral("Kelton")).execSQL(QStringLiteral("DELETE FROM tWMSyain WHERE SyainKey = 5"));
    MsgScript script;
    TmdlPrintGensenhyo2016 dialog;
    dialog.FormCreate();
    EXPECT_EQ(count(QStringLiteral("tWMSyain.DB"), QStringLiteral("SyainKey = 5")), 1);
    QString item;
    for (int r = 0; r < dialog.klstSyain->count(); ++r)
        if (dialog.klstSyain->item(r)->text().endsWith(QStringLiteral("0005")))
            item = dialog.klstSyain->item(r)->text();
    // The 19 letters fit, but the two-byte character would take bytes 20 and 21. It is dropped
    // whole, and a space fills byte 20 so that the bar stays in its column.
    EXPECT_EQ(item, QStringLiteral("ABCDEFGHIJKLMNOPQRS ｜0005"));
}

TEST_F(GensenDialog, ThePasswordOncePerOpening)
{
    KaisyaDef.MNUse = true;
    OpMNAdmin = true;
    setRecordText(KaisyaDef.MNPW, QStringLiteral("Secret12"));
    int asked = 0;
    const auto answer = [&](const QString& password) {
        // The click on a tick box blocks inside the modal password dialog, so the answer has to be
        // queued before the click and runs in that dialog's event loop. The password is captured
        // by value because the argument is gone by then.
        QTimer::singleShot(0, [&asked, password] {
            // Without the password dialog in front nothing is counted, so asked holds only real
            // prompts.
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->findChild<QLineEdit*>(QStringLiteral("kedtMNPWCheck")))
                return;
            ++asked;
            d->findChild<QLineEdit*>(QStringLiteral("kedtMNPWCheck"))->setText(password);
            // An empty password means cancel.
            d->findChild<QPushButton*>(QString::fromLatin1(password.isEmpty() ? "btnEsc" : "btnOk"))->click();
        });
    };
    MsgScript script;
    for (int opening = 0; opening < 2; ++opening) {
        TmdlPrintGensenhyo2016 dialog;
        dialog.FormCreate();
        // The dialog is never shown, so isHidden is used: it tells whether the box itself was
        // hidden, whatever the state of its window.
        EXPECT_FALSE(dialog.gBoxPrintMyNum->isHidden());
        answer(QString());  // cancelled: the tick goes off
        dialog.kcboxPrint2->click();
        EXPECT_FALSE(dialog.kcboxPrint2->isChecked());
        EXPECT_FALSE(dialog.Choice().PersonalNumbers);
        answer(QStringLiteral("Secret12"));
        dialog.kcboxPrint2->click();
        EXPECT_TRUE(dialog.kcboxPrint2->isChecked());
        // No answer is queued for this click, so a password dialog opening here would leave the
        // test waiting.
        dialog.kcboxPrint1->click();  // asks nothing more
        EXPECT_TRUE(dialog.kcboxPrint1->isChecked());
        const TGensenChoice c = dialog.Choice();
        EXPECT_TRUE(c.PayerNumber && c.PersonalNumbers);
    }
    // Asked again in the second opening.
    EXPECT_EQ(asked, 4);
    // Global settings, put back by hand since GensenDialog has no TearDown of its own.
    OpMNAdmin = false;
    KaisyaDef.MNUse = false;
}

}  // namespace
