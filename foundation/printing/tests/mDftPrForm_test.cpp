// The base print dialog: its results and the shared choice it leaves, the
// colours it keeps in the company's option table, the printer choice
// applied to a report, the PDF printer, and the test print.
#include "foundation/core/gDataModule1.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gCustmPreview.h"
#include "foundation/printing/gPrintMsg.h"
#include "foundation/printing/mDftPrForm.h"
#include "platform/core/paths.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/report/layout.h"
#include "platform/testsupport/ui/ModalWait.h"
#include "schema/CompanySchema.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <optional>

using namespace wd;

namespace {

// Runs act inside the dialog's own modal loop. exec() blocks, so the work is queued first and
// starts once the loop is running. It has to close the dialog, or exec() does not return.
int run(TmdlDefaultPrintForm1& dialog, const std::function<void()>& act)
{
    QTimer::singleShot(0, &dialog, act);
    return dialog.exec();
}

TEST(TmdlDefaultPrintForm1, ResultsAndTheSharedChoice)
{
    struct Case {
        const char* button;
        int result;
    };
    const Case cases[] = {{"ok", 1}, {"preview", 6}, {"text", 3}, {"copy", 4}, {"cancel", 2}};
    for (const Case& c : cases) {
        TmdlDefaultPrintForm1 dialog;
        dialog.FormCreate();
        dialog.btnText->show();
        dialog.btnCopy->show();
        // Values the dialog would not produce from the input below, so it is plain afterwards
        // whether it wrote its choice or left it alone.
        PrnCopies = 99;
        PrnFirstPage = PrnLastPage = 42;
        const int result = run(dialog, [&] {
            const QString b = QString::fromLatin1(c.button);
            dialog.krbtnSelectPage->click();
            dialog.kedtdPageStart->SetText("2");
            dialog.kedtdPageEnd->SetText("3");
            // An empty number of copies is taken as 1, which the check on PrnCopies relies on.
            dialog.kedtdPrintBusuu->SetText("");
            QPushButton* button = b == "ok" ? dialog.btnOk
                                  : b == "preview" ? dialog.btnPreview
                                  : b == "text" ? dialog.btnText
                                  : b == "copy" ? dialog.btnCopy
                                                : dialog.btnEsc;
            button->click();
        });
        EXPECT_EQ(result, c.result) << c.button;
        // Cancel must leave the shared choice as it was, so the 99 is still there and the checks
        // of the written values are skipped.
        if (c.result == 2) {
            EXPECT_EQ(PrnCopies, 99);
            continue;
        }
        EXPECT_EQ(PrnFirstPage, 2) << c.button;
        EXPECT_EQ(PrnLastPage, 3);
        EXPECT_EQ(PrnCopies, 1);
        EXPECT_EQ(PrnIndex, dialog.kcmbPrint->currentIndex());
    }
}

TEST(TmdlDefaultPrintForm1, BackToAllPagesPrintsEveryPage)
{
    TmdlDefaultPrintForm1 dialog;
    dialog.FormCreate();
    EXPECT_FALSE(dialog.kedtdPageStart->isEnabled());
    run(dialog, [&] {
        dialog.krbtnSelectPage->click();
        EXPECT_TRUE(dialog.kedtdPageStart->isEnabled());
        // The typed range stays in the fields when all pages are chosen again, but it no longer
        // counts: first and last page come out as 0, which stands for every page.
        dialog.kedtdPageStart->SetText("2");
        dialog.kedtdPageEnd->SetText("3");
        dialog.krbtnAllPage->click();
        dialog.btnOk->click();
    });
    EXPECT_EQ(PrnFirstPage, 0);
    EXPECT_EQ(PrnLastPage, 0);
}

TEST(TmdlDefaultPrintForm1, ColoursStartAtTheirDefaultsAndRestore)
{
    TmdlDefaultPrintForm1 dialog;
    dialog.FormCreate();
    EXPECT_EQ(dialog.LineColorChoice(), QColor(104, 180, 255));
    EXPECT_EQ(dialog.ShadeColorChoice(), QColor(223, 239, 255));
    dialog.SetLineColorChoice(Qt::red);
    dialog.sbtnRestoreClick();
    EXPECT_EQ(dialog.LineColorChoice(), QColor(104, 180, 255));
    // Black printing is the starting mode, and restoring the colours leaves it selected.
    EXPECT_TRUE(dialog.krbtnBlack->isChecked());
}

TEST(TmdlDefaultPrintForm1, WithoutThePropertySheetTheWorkstationsPaperSourceIsUsed)
{
    PrnSetValue = 4;
    TmdlDefaultPrintForm1 dialog;
    dialog.FormCreate();
    // The workstation's value is taken over when the dialog is set up, but reaches PrnBin, the
    // choice the report uses, when OK is clicked.
    EXPECT_EQ(PrnSourceBin, 4);
    run(dialog, [&] { dialog.btnOk->click(); });
    EXPECT_EQ(PrnBin, 4);
    // PrnSetValue is global, so the 4 must not stay behind for the tests that follow.
    PrnSetValue = 7;
}

TEST(TmdlDefaultPrintForm1, ColoursAsTheOptionTableKeepsThem)
{
    struct Case {
        int stored;
        QColor colour;
    };
    // The table keeps red in the lowest byte and blue in the highest, the reverse of the usual RGB
    // number. For 104, 180, 255 that is 104 + 180 × 256 + 255 × 65536 = 16757864, and 255 alone is
    // pure red. Both directions are checked, so a stored colour survives being read and written
    // again.
    for (const Case& c : {Case{16757864, QColor(104, 180, 255)}, Case{16773087, QColor(223, 239, 255)},
                          Case{255, QColor(255, 0, 0)}, Case{0xFF0000, QColor(0, 0, 255)}, Case{0, QColor(0, 0, 0)}}) {
        EXPECT_EQ(funcIntToColor(c.stored), c.colour) << c.stored;
        EXPECT_EQ(funcColorToInt(c.colour), c.stored) << c.stored;
    }
}

// A company open in the data module, with its option table.
class PrintColours : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drive.isValid());
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        // The data module is connected to a company inside a full set of folders, so they are made
        // before it opens.
        for (const char* f : {"Holdra/Kelton/DB/Kubun", "Holdra/Kelton/DB/Temp", "Holdra/Kelton/DB/DAT001"})
            ASSERT_TRUE(QDir(drive.path()).mkpath(QString::fromLatin1(f)));
        company = paths::canonical(drive.path() + QStringLiteral("/Holdra/Kelton/DB/DAT001"));
        db::Database(company).createTable(schema::tableDef(QStringLiteral("tTaihiKbn.DB")));
        // Held in an optional so that TearDown can destroy it at a chosen moment, before the
        // folders it uses are closed.
        module.emplace();
        module->procKeltonConnect(QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
    }
    void TearDown() override
    {
        // The module goes first, then each folder is closed, and the temporary drive is deleted
        // after that with the fixture's members. The empty entry in the list stands for the Kelton
        // folder itself.
        module.reset();
        for (const char* f : {"", "/DB", "/DB/Kubun", "/DB/Temp", "/DB/DAT001"})
            db::closeFolder(paths::canonical(drive.path() + QStringLiteral("/Holdra/Kelton")) + QString::fromLatin1(f));
    }

    // Leaves exactly one row in the option table. Set11 is the mode, Set12 the line colour and
    // Set13 the shade. Set3 is a setting the dialog has no business with, there to show that
    // saving leaves it alone.
    void store(const QString& mode, const QString& line, const QString& shade)
    {
        db::Table t(module->dbDatabase1, QStringLiteral("tTaihiKbn.DB"));
        t.emptyTable();
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(1);
        t.field(QStringLiteral("Set3")).setAsString(QStringLiteral("2024/03/31"));
        t.field(QStringLiteral("Set11")).setAsString(mode);
        t.field(QStringLiteral("Set12")).setAsString(line);
        t.field(QStringLiteral("Set13")).setAsString(shade);
        t.post();
    }

    // "Set11 Set12 Set13" of every row, joined by "|".
    QString stored() const
    {
        db::Table t(module->dbDatabase1, QStringLiteral("tTaihiKbn.DB"));
        QStringList rows;
        // Set3 is added as a fourth value in each row, so one comparison covers both the saved
        // colours and the setting that must stay.
        for (t.first(); !t.eof(); t.next())
            rows.append(QStringLiteral("%1 %2 %3 %4")
                            .arg(t.field(QStringLiteral("Set11")).asString(), t.field(QStringLiteral("Set12")).asString(),
                                 t.field(QStringLiteral("Set13")).asString(), t.field(QStringLiteral("Set3")).asString()));
        return rows.join(QLatin1Char('|'));
    }

    QTemporaryDir drive;
    QString company;
    std::optional<TdmDataModule1> module;
};

TEST_F(PrintColours, TheDialogStartsWithTheCompanysColoursAndKeepsTheChoiceHoweverItCloses)
{
    struct Case {
        const char* mode;
        const char* line;
        const char* shade;
        bool colour;
        QColor lineShown, shadeShown;
    };
    // A mode of "1" or "2" selects colour, "0" or an empty one black. Each colour falls back by
    // itself: in the first row 255 is read as red while the empty shade takes its default. 65280
    // is 255 × 256, pure green, and 16711680 is 255 × 65536, pure blue.
    const Case cases[] = {
        {"1", "255", "", true, QColor(255, 0, 0), QColor(223, 239, 255)},
        {"0", "", "65280", false, QColor(104, 180, 255), QColor(0, 255, 0)},
        {"", "", "", false, QColor(104, 180, 255), QColor(223, 239, 255)},
        // A slot that holds no number shows the default.
        {"2", "赤", "16711680", true, QColor(104, 180, 255), QColor(0, 0, 255)},
    };
    for (const Case& c : cases) {
        store(QString::fromUtf8(c.mode), QString::fromUtf8(c.line), QString::fromUtf8(c.shade));
        MsgScript script;
        TmdlDefaultPrintForm1 dialog;
        dialog.FormCreate();
        EXPECT_EQ(dialog.krbtnColor->isChecked(), c.colour) << c.mode << " " << c.line;
        EXPECT_EQ(dialog.krbtnBlack->isChecked(), !c.colour);
        EXPECT_EQ(dialog.LineColorChoice(), c.lineShown) << c.line;
        EXPECT_EQ(dialog.ShadeColorChoice(), c.shadeShown) << c.shade;
        // Unreadable colours are replaced without a message.
        EXPECT_EQ(script.count(), 0);
    }

    // Cancel keeps the choice too; the other settings of the row stay.
    store(QStringLiteral("0"), QString(), QString());
    // The mode goes from the stored 0 to colour, then black, then colour again. Every pass
    // therefore has to change the row, and a button that saved nothing would be noticed.
    for (const int button : {mrCancel, mrOk, mrYes}) {
        TmdlDefaultPrintForm1 dialog;
        dialog.FormCreate();
        const bool colour = button != mrOk;
        const int result = run(dialog, [&] {
            (colour ? dialog.krbtnColor : dialog.krbtnBlack)->click();
            // Blue is stored as 255 × 65536 = 16711680, and the shade as 1 + 2 × 256 + 3 × 65536 =
            // 197121.
            dialog.SetLineColorChoice(QColor(0, 0, 255));
            dialog.SetShadeColorChoice(QColor(1, 2, 3));
            (button == mrCancel ? dialog.btnEsc : button == mrOk ? dialog.btnOk : dialog.btnPreview)->click();
        });
        EXPECT_EQ(result, button);
        EXPECT_EQ(stored(), colour ? QStringLiteral("1 16711680 197121 2024/03/31")
                                   : QStringLiteral("0 16711680 197121 2024/03/31"))
            << button;
    }

    // Back to the defaults, closed with the window's own close button.
    TmdlDefaultPrintForm1 dialog;
    dialog.FormCreate();
    run(dialog, [&] {
        dialog.sbtnRestoreClick();
        // No button is involved here, so the saving has to hang on the closing of the window and
        // not on a click.
        dialog.close();
    });
    // Restoring resets the two colours but not the mode: the 1 is left from the last pass of the
    // loop above.
    EXPECT_EQ(stored(), QStringLiteral("1 16757864 16773087 2024/03/31"));
}

TEST_F(PrintColours, NothingIsReadOrKeptWithoutACompanyOrBeforeTheDialogIsSetUp)
{
    store(QStringLiteral("1"), QStringLiteral("255"), QStringLiteral("255"));
    {
        // Never set up: nothing of it is a choice.
        TmdlDefaultPrintForm1 dialog;
        // FormCreate was not called, so the controls do not hold the company's values. Saving them
        // on close would overwrite the stored row, which the next check rules out.
        run(dialog, [&] { dialog.btnEsc->click(); });
    }
    EXPECT_EQ(stored(), QStringLiteral("1 255 255 2024/03/31"));

    // The global is how the dialog reaches the company. The address is kept so that it can be
    // pointed back at the module, which stays alive all the while.
    TdmDataModule1* open = &*module;
    dmDataModule1 = nullptr;  // as before a company is chosen
    {
        TmdlDefaultPrintForm1 dialog;
        dialog.FormCreate();
        EXPECT_TRUE(dialog.krbtnBlack->isChecked());
        EXPECT_EQ(dialog.LineColorChoice(), QColor(104, 180, 255));
        // Even OK writes nothing without a company. The row is read through the fixture's own
        // module, so a write would still be seen.
        run(dialog, [&] { dialog.btnOk->click(); });
    }
    // Put back before the fixture destroys the module, so that TearDown meets the same state SetUp
    // left.
    dmDataModule1 = open;
    EXPECT_EQ(stored(), QStringLiteral("1 255 255 2024/03/31"));
}

TEST_F(PrintColours, AMissingOptionTableIsReportedAndTheDialogStillOpens)
{
    module->dbDatabase1.deleteTable(QStringLiteral("tTaihiKbn.DB"));
    MsgScript script;
    TmdlDefaultPrintForm1 dialog;
    dialog.FormCreate();
    EXPECT_EQ(dialog.LineColorChoice(), QColor(104, 180, 255));
    const int result = run(dialog, [&] { dialog.btnOk->click(); });
    EXPECT_EQ(result, mrOk);
    // One message comes from loading the colours and one from saving them. Neither stops the
    // dialog, which shows the defaults and still returns OK.
    ASSERT_EQ(script.count(), 2);
    EXPECT_EQ(script.shown().at(0).lines().at(0), QStringLiteral("印刷設定(FormCreate)"));
    EXPECT_EQ(script.shown().at(1).lines().at(0), QStringLiteral("印刷設定(FormClose)"));
}

TEST(TmdlDefaultPrintForm1, ThePdfPrinterPrintsWhenNoPrinterIsInstalled)
{
    // With a real printer installed the list would hold more than the PDF entry and the choice
    // could fall on it, so the checks hold just on a machine without printers.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    QTemporaryDir dir;
    // A fixed file makes the PDF printer write there without asking for a name.
    PdfPrinterFile = dir.filePath("printed.pdf");
    TmdlDefaultPrintForm1 dialog;
    dialog.FormCreate();
    dialog.show();
    ASSERT_EQ(dialog.kcmbPrint->count(), 1);
    EXPECT_EQ(dialog.kcmbPrint->currentText(), kPdfPrinterName);
    EXPECT_TRUE(dialog.btnOk->isEnabled());
    EXPECT_TRUE(dialog.btnPreview->isEnabled());
    // Called directly and not through exec(), since all that is wanted is the printer choice it
    // leaves in the shared variables.
    dialog.btnOkClick();

    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 10, 10, 10, 0, false, false, false,
                                true, false, false);
    MyReport->detail()->height = 20;
    procQRLabel(MyReport->detail(), MyPrintable, QStringLiteral("印刷テスト"), 10, 5, 0, true, 0, 10, 0);
    PrnCopies = 2;
    PrnFirstPage = 1;
    PrnLastPage = 1;
    // Copies the shared choice into MyReport->printer. The variables are therefore set and the
    // report created before this call.
    procPrnSettingSet();
    EXPECT_EQ(MyReport->printer.outputFile, PdfPrinterFile);
    EXPECT_EQ(MyReport->printer.copies, 2);
    EXPECT_EQ(MyReport->printer.firstPage, 1);
    ASSERT_TRUE(funcReportPrint(MyReport));
    EXPECT_TRUE(QFile::exists(PdfPrinterFile));
    procFreeReport(MyReport);
    procFreeReportForm();
    // Must be emptied again: with a file still set the PDF printer would not ask for one, and the
    // next test depends on that question.
    PdfPrinterFile.clear();
}

// Printing to the PDF printer asks for the file when the report prints,
// offers the user's documents under the title of what is printed, writes
// nothing before and nothing in the temporary folder, and a cancelled
// question prints nothing.
TEST(TmdlDefaultPrintForm1, ThePdfPrinterAsksForItsFile)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    QTemporaryDir dir;
    // The temporary folder may hold PDFs of other programs, so its list is taken now and compared
    // at the end instead of being expected empty.
    const QStringList tempBefore = QDir::temp().entryList({QStringLiteral("*.pdf")}, QDir::Files);
    QStringList offered;
    QString answer;
    const auto ask = PdfFileAsk;
    // Takes the place of the save dialog. The answer starts empty, which counts as cancelled, and
    // is filled in later for the second try.
    PdfFileAsk = [&](const QString& suggested) {
        offered << suggested;
        return answer;
    };
    auto build = [] {
        MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 10, 10, 10, 0, false, false, false,
                                    true, false, false);
        MyReport->detail()->height = 20;
        procQRLabel(MyReport->detail(), MyPrintable, QStringLiteral("印刷テスト"), 10, 5, 0, true, 0, 10, 0);
    };
    QWidget owner;
    // The title of the window that owns the dialog becomes the form name in the suggested file.
    // The underscore looked for below is what joins the period to it.
    owner.setWindowTitle(QStringLiteral("社員一覧表"));
    TmdlDefaultPrintForm1 dialog(&owner);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.FormCreate();
    dialog.show();
    dialog.btnOkClick();

    build();
    // Creating the report already applies the printer chosen in the dialog: the wish to ask is
    // noted, but no file is settled until the report prints.
    EXPECT_TRUE(MyReport->printer.askPdfFile);
    EXPECT_TRUE(MyReport->printer.outputFile.isEmpty());
    EXPECT_FALSE(funcReportPrint(MyReport));  // cancelled: nothing, and no message
    ASSERT_EQ(offered.size(), 1);
    EXPECT_TRUE(offered[0].contains(QStringLiteral("社員一覧表_"))) << offered[0].toStdString();
    EXPECT_TRUE(offered[0].endsWith(QStringLiteral(".pdf")));

    answer = dir.filePath(QStringLiteral("一覧.pdf"));
    // The same report prints after the cancelled try, so cancelling leaves it usable and the
    // question is put again.
    ASSERT_TRUE(funcReportPrint(MyReport));
    EXPECT_TRUE(QFile::exists(answer));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("一覧.pdf")});
    // The PDF goes straight to the chosen path, with no copy left in the temporary folder.
    EXPECT_EQ(QDir::temp().entryList({QStringLiteral("*.pdf")}, QDir::Files), tempBefore);
    procFreeReport(MyReport);
    procFreeReportForm();
    // The replacement refers to locals of this test, so the earlier function is put back before
    // they go.
    PdfFileAsk = ask;
}

TEST(TmdlDefaultPrintForm1, TestPrintShiftsThePageByTheOffsets)
{
    funcTestPrintBuild(25, -10);
    ASSERT_TRUE(MyReport);
    // Each far margin is the negative of the near one, for example 11.5 and -11.5. They cancel
    // out, so the area keeps the full size of the paper and is merely shifted.
    EXPECT_DOUBLE_EQ(MyReport->topMargin, 8.5);
    EXPECT_DOUBLE_EQ(MyReport->bottomMargin, -8.5);
    EXPECT_DOUBLE_EQ(MyReport->leftMargin, 11.5);
    EXPECT_DOUBLE_EQ(MyReport->rightMargin, -11.5);
    EXPECT_EQ(MyReport->paperSize, report::PaperSize::Custom);
    const report::Document doc = report::layoutReport(*MyReport);
    const auto star = doc.pages.at(0).findText(QStringLiteral("*"));
    ASSERT_EQ(star.size(), 1u);
    // The star sits at 233 across and 17.5 down within that area, so the margins alone move it, to
    // 244.5 and 26.
    EXPECT_NEAR(star[0]->rect.left(), 11.5 + 233, 1e-9);
    EXPECT_NEAR(star[0]->rect.top(), 8.5 + 17.5, 1e-9);
    procFreeReport(MyReport);
    procFreeReportForm();
}

// Gives the preview tests three pages without a database. A band 250 high leaves no room for a
// second one, so each of the three rows takes a page to itself. The layout is finished before the
// local report and rows go out of scope.
report::Document threePages()
{
    report::Report r;
    r.createBand(report::BandKind::Detail)->height = 250;
    report::ListDataSource rows({QStringLiteral("n")});
    for (int i = 0; i < 3; ++i)
        rows.appendRow({i});
    r.dataSource = &rows;
    r.detail()->addDataText(QStringLiteral("n"), 10, 10);
    return report::layoutReport(r);
}

// A preview opens at the page's width, whatever size it is shown at, and
// keeps it as the window changes size until a zoom is chosen by number.
TEST(TfmPreview, OpensAtThePageWidthAndKeepsIt)
{
    TfmPreview preview(threePages(), {});
    EXPECT_TRUE(preview.SpeedButton9->isChecked());
    preview.resize(1200, 900);
    preview.show();
    // Showing and resizing reach the view as events. Until these are handled the zoom still
    // belongs to the old size.
    QCoreApplication::processEvents();
    const int wide = preview.QRPreview1->zoom();
    EXPECT_GT(wide, 100);
    // Fitting the width means the page is no wider than the visible area, so nothing has to be
    // scrolled sideways.
    EXPECT_LE(preview.QRPreview1->pageImage().width(), preview.QRPreview1->viewport()->width());
    EXPECT_EQ(preview.UpDown1->value(), wide);
    preview.resize(700, 600);
    QCoreApplication::processEvents();
    EXPECT_LT(preview.QRPreview1->zoom(), wide);
    EXPECT_GT(preview.QRPreview1->zoom(), 50);
    EXPECT_EQ(preview.kedtdScale->Text(), QString::number(preview.QRPreview1->zoom()));

    // Choosing 100 percent ends the fitting. The window then goes back to 1200 wide, where the
    // fitted zoom was above 100, and the zoom must not follow.
    preview.SpeedButton6Click();
    preview.resize(1200, 900);
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.QRPreview1->zoom(), 100);
}

TEST(TfmPreview, NavigationZoomAndPrinting)
{
    TfmPreview preview(threePages(), {});
    preview.show();
    EXPECT_EQ(preview.Panel2->text(), QStringLiteral("1/3  ページ        "));
    preview.SpeedButton4Click();
    EXPECT_EQ(preview.Panel2->text(), QStringLiteral("3/3  ページ        "));
    // Already on the last page, so the page number must not run past 3. The two calls after it end
    // on page 1 and do not go below it.
    preview.SpeedButton3Click();
    EXPECT_EQ(preview.QRPreview1->currentPage(), 3);
    preview.SpeedButton1Click();
    preview.SpeedButton2Click();
    EXPECT_EQ(preview.QRPreview1->currentPage(), 1);

    struct Typed {
        const char* text;
        int zoom;
    };
    // Typed zooms are held between 5 and 500, so 0 becomes 5 and 900 becomes 500, while 250 passes
    // unchanged. The view, the spin box and the text field must all show the corrected number.
    for (const Typed t : {Typed{"0", 5}, Typed{"900", 500}, Typed{"250", 250}}) {
        preview.kedtdScale->SetText(QString::fromLatin1(t.text));
        preview.kedtdScaleExit();
        EXPECT_EQ(preview.QRPreview1->zoom(), t.zoom) << t.text;
        EXPECT_EQ(preview.UpDown1->value(), t.zoom);
        EXPECT_EQ(preview.kedtdScale->Text(), QString::number(t.zoom));
    }
    // One step is 5 percent, and it starts from the 250 typed last.
    preview.UpDown1->stepUp();
    EXPECT_EQ(preview.QRPreview1->zoom(), 255);
    EXPECT_EQ(preview.kedtdScale->Text(), "255");
    preview.SpeedButton6Click();
    EXPECT_EQ(preview.QRPreview1->zoom(), 100);

    // Printing sends the pages and shows the notice, which closes itself.
    int sent = 0;
    // Takes the place of the real printing, so no printer is needed and the number of pages handed
    // over can be seen.
    preview.PrintPages = [&](const report::Document& d, const report::PrinterSettings&) {
        sent = d.pageCount();
        return true;
    };
    ASSERT_TRUE(preview.SpeedButton8->isEnabled());
    // The notice's own timer closes it: fired at once here, after its
    // interval is seen to be the one and a half seconds a person gets.
    bool timed = false;
    // Arranged before the click because SpeedButton8Click shows the notice modally and does not
    // return until it closes. The timer is looked at first and then restarted at 0, so the test
    // need not wait 1500 ms.
    wd::test::whenModal<TfmPrintMsg>([&](TfmPrintMsg* notice) {
        timed = notice->Timer1->isActive() && notice->Timer1->interval() == 1500;
        notice->Timer1->start(0);
    });
    preview.SpeedButton8Click();
    EXPECT_EQ(sent, 3);
    EXPECT_TRUE(timed);
    EXPECT_FALSE(fmPrintMsg()->isVisible());
    // The button can be used again once the notice has gone, ready for another print.
    EXPECT_TRUE(preview.SpeedButton8->isEnabled());
}

TEST(TfmPreview, ReportPreviewWaitsUntilTheWindowCloses)
{
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 10, 10, 10, 0, false, false, false,
                                true, false, false);
    MyReport->detail()->height = 20;
    bool sawWindow = false;
    // procReportPreview does not return while the preview is open, so the look at the window and
    // its closing are queued beforehand. Without the close() the test would hang.
    QTimer::singleShot(0, [&] {
        sawWindow = fmPreview && fmPreview->isVisible() && fmPreview->windowTitle() == QStringLiteral("プレビュー");
        if (fmPreview)
            fmPreview->close();
    });
    procReportPreview(MyReport);
    EXPECT_TRUE(sawWindow);
    // The global is cleared once the window has closed, so nothing can reach a preview that is
    // gone. The report still belongs to the caller, who frees it afterwards.
    EXPECT_EQ(fmPreview, nullptr);
    procFreeReport(MyReport);
    procFreeReportForm();
}

}  // namespace
