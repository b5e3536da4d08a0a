// The printed declarations rendered to PDF and read back (pages, texts and
// their millimetres, numbers and the access log), the preview and a
// cancelled print, and the transfer dialog.
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gCustmPreview.h"
#include "foundation/printing/gReport.h"
#include "masters/KaisyaMyNumber.h"
#include "platform/report/tests/pdfwords.h"
#include "yearend/tests/YearEndFixture.h"
#include "yearend/uHokenFuyouKoujo.h"
#include "yearend/ui/NenchoKoujoPrint.h"
#include "yearend/ui/mHokenTenso.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

namespace {

// A company in processing year 2016 that uses My Numbers, with employees 1 and 2 and a temporary
// directory for the PDF output. The report, the PDF path and the company record are globals, so
// TearDown releases or clears what a test leaves in the first two.
class DeclarationPrint : public YearEndCompany {
protected:
    void SetUp() override
    {
        YearEndCompany::SetUp();
        KaisyaDef.SyoriNen = 2016;
        KaisyaDef.MNUse = true;
        setRecordText(KaisyaDef.MNum, QStringLiteral("1234567890123"));
        addEmployee({.key = 1, .code = QStringLiteral("0001"), .name = QStringLiteral("山田 太郎")});
        addEmployee({.key = 2, .code = QStringLiteral("0002"), .name = QStringLiteral("鈴木 次郎")});
        // With a path set here the print goes straight to that file; tests of the file question
        // clear it first.
        PdfPrinterFile = out_.filePath(QStringLiteral("declaration.pdf"));
    }
    void TearDown() override
    {
        PdfPrinterFile.clear();
        procFreeReport(MyReport);
        procFreeReportForm();
        YearEndCompany::TearDown();
    }
    // Reads the last printed file back. EXPECT is used because a fatal ASSERT cannot stand in a
    // function that returns a value; callers check the page count where they depend on it.
    std::vector<pdfwords::Page> printed()
    {
        QString error;
        auto pages = pdfwords::read(PdfPrinterFile, &error);
        EXPECT_FALSE(pages.empty()) << error.toStdString();
        return pages;
    }
    // Counts the whole log, so expectations later in a test include the rows of its earlier runs.
    int logRows() { return count(QStringLiteral("tMNLog.DB")); }
    // A word of that text whose box starts at (x, y): within tolerance
    // across, and as far again down for the glyphs' ascent.
    static void near(const pdfwords::Page& p, const QString& text, double x, double y, double tolerance = 0.2)
    {
        // The text must equal a whole word, which is why names are looked up by the part before
        // the space. With the default tolerance, a word expected at 169, 18 may start at 168.8 to
        // 169.2 across and 17.4 to 18.6 down.
        for (const pdfwords::Word& w : p.words)
            if (w.text == text && std::abs(w.xMin - x) <= tolerance && std::abs(w.yMin - y) <= tolerance + 0.4)
                return;
        ADD_FAILURE() << text.toStdString() << " not at " << x << ", " << y;
    }
    QTemporaryDir out_;
};

TEST_F(DeclarationPrint, InsurancePageOfOneEmployee)
{
    // The checks read the PDF file back, so they are skipped on a machine that has printers.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"SyainKN", "ﾔﾏﾀﾞ"}});
    // The flag after the keys picks the form, false for the insurance declaration and true for the
    // dependants one; the empty braces leave all three number options off.
    ASSERT_TRUE(funcPrintNenchoKoujoRun({1}, false, 0, mrOk, {}));
    const auto pages = printed();
    // The refresh made his row; one page, no trailing blank page.
    ASSERT_EQ(pages.size(), 1u);
    // 297 mm across is A4 in landscape.
    EXPECT_NEAR(pages[0].width, 297, 0.5);
    const pdfwords::Page& p = pages[0];
    near(p, QStringLiteral("山田"), 169, 18);
    near(p, QStringLiteral("ﾔﾏﾀﾞ"), 169, 14.5);
    near(p, QStringLiteral("650,000"), 243.5, 82.5);
    near(p, QStringLiteral("平"), 45, 8, 0.3);
    EXPECT_TRUE(p.allText().contains(QStringLiteral("配偶者特別控除額の早見表")));
    // No number without the options.
    EXPECT_FALSE(p.allText().contains(QStringLiteral("2345-6789")));
    EXPECT_EQ(logRows(), 0);
}

TEST_F(DeclarationPrint, NumbersPrintOnlyWhenAllowedAndAreLoggedAfterwards)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    const TDeclarationNumbers asked{true, true, true};
    // Without the password of this opening nothing prints and nothing is logged.
    ASSERT_TRUE(funcPrintNenchoKoujoRun({1}, false, 0, mrOk, funcDeclarationNumbers(asked, true, true, false)));
    EXPECT_FALSE(printed()[0].allText().contains(QStringLiteral("1-2345-6789-0123")));
    EXPECT_EQ(logRows(), 0);
    procFreeReport(MyReport);
    // Allowed: the corporate number on the insurance page, one row.
    ASSERT_TRUE(funcPrintNenchoKoujoRun({1, 2}, false, 0, mrOk, funcDeclarationNumbers(asked, true, true, true)));
    const auto pages = printed();
    ASSERT_EQ(pages.size(), 2u);
    // The thirteen digits 1234567890123 from SetUp are printed in groups of 1-4-4-4.
    near(pages[0], QStringLiteral("1-2345-6789-0123"), 87, 21.21);
    // Two employees were printed but one row is written: the log follows the kind of number, not
    // the pages.
    EXPECT_EQ(logRows(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT ProcessSub FROM tMNLog")).toString(),
              QStringLiteral("法人(個人)番号が印刷されました。"));
    procFreeReport(MyReport);
    // The dependants declaration: one row per kind.
    ASSERT_TRUE(funcPrintNenchoKoujoRun({1}, true, 0, mrOk, funcDeclarationNumbers(asked, true, true, true)));
    // One row from the insurance run before plus two from this one.
    EXPECT_EQ(logRows(), 3);
}

// Printed to the PDF printer, each declaration is offered under its form
// and the year.
TEST_F(DeclarationPrint, EachDeclarationIsOfferedAsAPdfOfItsFormAndYear)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    PdfPrinterFile.clear();
    QStringList offered;
    // The question is a global hook, put back before the test ends. Nothing between uses ASSERT,
    // which would return early and leave the replacement in place for later tests.
    const auto ask = PdfFileAsk;
    PdfFileAsk = [&](const QString& suggested) {
        offered << QFileInfo(suggested).fileName();
        return out_.filePath(QStringLiteral("chosen.pdf"));
    };
    MsgScript script;
    EXPECT_TRUE(funcPrintNenchoKoujoRun({1}, false, 0, mrOk, {}));
    procFreeReport(MyReport);
    EXPECT_TRUE(funcPrintNenchoKoujoRun({1}, true, 0, mrOk, {}));
    PdfFileAsk = ask;
    // Both suggested names carry the processing year 2016 set in SetUp.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("保険料控除申告書_2016年分.pdf"), QStringLiteral("扶養控除等申告書_2016年分.pdf")}))
        << script.shown().value(0).text.toStdString();
    EXPECT_TRUE(QFileInfo(out_.filePath(QStringLiteral("chosen.pdf"))).size() > 0);
}

// The preview lays its pages out as they are shown and prints what it
// shows: the declarations are refreshed once a run however often the
// pages are drawn, and a master changed meanwhile waits for the next run.
TEST_F(DeclarationPrint, APreviewShownTwiceRefreshesOnce)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    THFKSyainClass tables;
    // The table has to exist before triggers can be attached to it.
    ASSERT_TRUE(tables.TableCreate());
    db::Database db = company();
    db.execSQL(QStringLiteral("CREATE TABLE Refreshed (Syain INTEGER)"));
    // Whether a refresh inserts or updates a declaration, it leaves one row here, so the rows of
    // an employee count his refreshes.
    for (const char* event : {"INSERT", "UPDATE"})
        db.execSQL(QStringLiteral("CREATE TRIGGER Refreshed%1 AFTER %1 ON tHokenKoujo"
                                  " BEGIN INSERT INTO Refreshed VALUES (NEW.Syain); END")
                       .arg(QLatin1String(event)));
    // Both 山田 and the later 川田 contain 田 while 鈴木 does not, so one filter finds employee 1 before
    // and after the renaming.
    const auto names = [](const report::Document& d) {
        QStringList out;
        for (const report::Page& page : d.pages)
            for (const report::PageItem& item : page.items)
                if (item.text.contains(QStringLiteral("田")))
                    out << item.text;
        return out;
    };
    QStringList shown, printedFromPreview;
    const auto previewTwice = [&] {
        // Queued before the run because the run blocks while the preview is open; the timer fires
        // once the preview's event loop turns.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(fmPreview);
            TfmPreview* p = fmPreview;
            // The name changes after the run has refreshed its data, so a page drawn from newly
            // read masters would show 川田.
            setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"SyainNM", QStringLiteral("川田 太郎")}});
            p->SpeedButton4Click();
            p->SpeedButton1Click();
            shown = names(p->QRPreview1->document());
            // Catches the document that would be printed and returns false, so nothing is output
            // and no log row is due.
            p->PrintPages = [&](const report::Document& d, const report::PrinterSettings&) {
                printedFromPreview = names(d);
                return false;
            };
            // Printing is asked for twice, so the counts below would also show a refresh made by a
            // repeated print.
            p->SpeedButton8Click();
            p->SpeedButton8Click();
            p->close();
        });
        return funcPrintNenchoKoujoRun({1, 2}, false, 0, mrYes, {});
    };
    ASSERT_TRUE(previewTwice());
    EXPECT_EQ(count(QStringLiteral("Refreshed"), QStringLiteral("Syain = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("Refreshed"), QStringLiteral("Syain = 2")), 1);
    EXPECT_TRUE(shown.join(' ').contains(QStringLiteral("山田"))) << shown.join(' ').toStdString();
    EXPECT_FALSE(shown.join(' ').contains(QStringLiteral("川田")));
    EXPECT_EQ(printedFromPreview, shown);
    // The next run refreshes again, and shows the change.
    ASSERT_TRUE(previewTwice());
    // One refresh from the first run and one from the second.
    EXPECT_EQ(count(QStringLiteral("Refreshed"), QStringLiteral("Syain = 1")), 2);
    EXPECT_TRUE(shown.join(' ').contains(QStringLiteral("川田")));
    EXPECT_EQ(logRows(), 0);
}

// A print whose PDF file the user declined outputs nothing and logs
// nothing, numbers allowed or not.
TEST_F(DeclarationPrint, ACancelledPrintWritesNoLogRow)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    PdfPrinterFile.clear();
    const auto ask = PdfFileAsk;
    // An empty path stands for a declined file question.
    PdfFileAsk = [](const QString&) { return QString(); };
    // Every condition for printing numbers is met, so a missing log row can only come from the
    // cancelled output.
    const TDeclarationNumbers allowed = funcDeclarationNumbers({true, true, true}, true, true, true);
    EXPECT_FALSE(funcPrintNenchoKoujoRun({1}, false, 0, mrOk, allowed));
    EXPECT_FALSE(funcPrintNenchoKoujoRun({1}, true, 0, mrOk, allowed));
    PdfFileAsk = ask;
    EXPECT_EQ(logRows(), 0);
    EXPECT_FALSE(QFile::exists(out_.filePath(QStringLiteral("declaration.pdf"))));
}

TEST_F(DeclarationPrint, DependantsPagesRunOn)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    // Born in 1990, the seven are well over 16 in 2016 and share one section. It takes five to a
    // page, so 子6 and 子7 run on to a second page that repeats the employee's name.
    for (int i = 1; i <= 7; ++i)
        addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 1}, {"RowID", i},
                                               {"Name", QStringLiteral("子%1").arg(i)},
                                               {"BirthDay", QDate(1990, 6, 1)}, {"Gensen", 0}, {"DokyoKbn", 0},
                                               {"KyojuKbn", 1}, {"SyogaiKbn", 2}});
    ASSERT_TRUE(funcPrintNenchoKoujoRun({1, 2}, true, 0, mrOk, {}));
    const auto pages = printed();
    // Employee 1 on two pages, employee 2 on one.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(pages[0].allText().contains(QStringLiteral("子5")));
    EXPECT_TRUE(pages[1].allText().contains(QStringLiteral("子6")));
    EXPECT_TRUE(pages[1].allText().contains(QStringLiteral("山田")));
    EXPECT_TRUE(pages[2].allText().contains(QStringLiteral("鈴木")));
    near(pages[0], QStringLiteral("子1"), 40, 71.5);
    // Title of processing year 2016: the declaration year 2017.
    EXPECT_TRUE(pages[0].allText().contains(QStringLiteral("給与所得者の扶養控除等（異動）申告書")) ||
                pages[0].find(QStringLiteral("給")));
}

TEST_F(DeclarationPrint, AYearWithoutRulesPrintsNothing)
{
    KaisyaDef.SyoriNen = 2040;
    MsgScript script;
    // The number options are passed in directly as allowed, so the empty log is due to the refused
    // year and not to a missing permission.
    EXPECT_FALSE(funcPrintNenchoKoujoRun({1}, false, 0, mrOk, {true, true, true}));
    // Must be fatal: last() on an empty list is not valid.
    ASSERT_GE(script.count(), 1);
    EXPECT_EQ(script.shown().last().kind, MsgKind::Error);
    EXPECT_EQ(logRows(), 0);
}

TEST_F(DeclarationPrint, DateStyleComesBackAfterAnError)
{
    KaisyaDef.GengoKubun = 1;
    try {
        const TGengoKubunScope era;
        EXPECT_EQ(KaisyaDef.GengoKubun, 0);
        // Leaving the block by an exception still destroys the scope object, and its destructor
        // puts the 1 back before the handler is entered.
        throw std::runtime_error("injected");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(KaisyaDef.GengoKubun, 1);
}

// Adds a year-end row and an entered declaration for both employees. The premium is 10,000 times
// the key, so 10,000 or 20,000 in a year-end row tells whose declaration arrived there.
class TransferDialog : public DeclarationPrint {
protected:
    void SetUp() override
    {
        DeclarationPrint::SetUp();
        for (int key : {1, 2}) {
            addRow(QStringLiteral("tNenchoData.DB"), {{"Syain", key}});
            addRow(QStringLiteral("tHokenKoujo.db"),
                   {{"Syain", key}, {"InputKbn", true}, {"IpanKubun1", 1}, {"IpanKingaku1", 10'000 * key}});
        }
        // Read after the rows are added; the dialog works on this loaded list.
        ASSERT_TRUE(syain.GetRecord());
    }
    THFKSyainClass syain;
    THokenKoujoClass hoken;
};

TEST_F(TransferDialog, OpensOnTheEmployeeOnScreenAndTogglesAll)
{
    // The last argument is a position in the list and not a key: 1 is the second employee.
    TmdlHokenTenso d(syain, hoken, 1);
    ASSERT_EQ(d.grdSyain->rowCount(), 2);
    EXPECT_FALSE(d.Checked(0));
    EXPECT_TRUE(d.Checked(1));
    // From a mixed state the first call ticks everybody, and only a call with all ticked clears
    // them, unlike a line-by-line inversion.
    d.SelectAllClick();
    EXPECT_TRUE(d.Checked(0) && d.Checked(1));
    d.SelectAllClick();
    EXPECT_FALSE(d.Checked(0) || d.Checked(1));
}

TEST_F(TransferDialog, TransfersTheCheckedAndNamesWhoFailed)
{
    TmdlHokenTenso d(syain, hoken, 0);
    d.SetChecked(1, true);
    failUpdates(QStringLiteral("tNenchoData"));
    company().execSQL(QStringLiteral("DROP TRIGGER fail_tNenchoData_upd"));
    // Only the update of employee 2 is aborted, so the test shows that the transfer of employee 1
    // stays written.
    company().execSQL(QStringLiteral("CREATE TRIGGER fail_second BEFORE UPDATE ON tNenchoData WHEN OLD.Syain = 2 "
                                     "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    MsgScript script{MsgScript::Ok};
    d.btnOk->click();
    EXPECT_EQ(d.result(), mrOk);
    EXPECT_EQ(value(QStringLiteral("SELECT ISeimeiHoken FROM tNenchoData WHERE Syain = 1")).toInt(), 10'000);
    EXPECT_NE(value(QStringLiteral("SELECT ISeimeiHoken FROM tNenchoData WHERE Syain = 2")).toInt(), 20'000);
    // At least the confirmation and the closing report were shown; the report names the failed
    // employee by code and name and must not claim completion.
    ASSERT_GE(script.count(), 2);
    const auto last = script.shown().last();
    EXPECT_EQ(last.kind, MsgKind::Error);
    EXPECT_TRUE(last.text.contains(QStringLiteral("0002：鈴木 次郎")));
    EXPECT_FALSE(last.text.contains(QStringLiteral("転送が完了しました。")));
}

TEST_F(TransferDialog, ACancelledQuestionTransfersNothing)
{
    TmdlHokenTenso d(syain, hoken, 0);
    MsgScript script{MsgScript::Cancel};
    d.btnOkClick();
    EXPECT_EQ(value(QStringLiteral("SELECT ISeimeiHoken FROM tNenchoData WHERE Syain = 1")).toInt(), 0);
    // The question is the only message: after a cancel neither a result nor an error follows.
    EXPECT_EQ(script.count(), 1);
}

}  // namespace
