// The print menu's payslip entry end to end: the dialog as the payslip
// sets it up, what a cancel keeps, the message when nobody has a payslip,
// and a print of the open month through the PDF printer.
#include "payreports/tests/PayslipFixture.h"
#include "payreports/ui/PayReportWindows.h"
#include "payreports/ui/uMeisaisyo.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/uGengo.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrintGetudoDlg.h"
#include "payreports/ui/tests/ShownAt.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace wd::payreports::test {
namespace {

// Adds to the payslip company what the dialog needs: the two folders with their aliases, the era
// table, and a municipality for both employees.
class PrintEntry : public PayslipCompany {
protected:
    void SetUp() override
    {
        PayslipCompany::SetUp();
        const QString product = drive_.path() + QStringLiteral("/Holdra/Kelton");
        // Creates the product folder on the way to its Temp folder, so both exist before the
        // aliases point to them.
        QDir().mkpath(product + QStringLiteral("/DB/Temp"));
        db::setAlias(QStringLiteral("KeltonHolder"), product);
        db::setAlias(QStringLiteral("KeltonTemp"), product + QStringLiteral("/DB/Temp"), true);
        createGengoTable(db::Database(QStringLiteral("KeltonHolder")));
        // The dialog lists employees with a municipality.
        setFields(QStringLiteral("mSichou.DB"), QStringLiteral("SearchKey"), 1, {{"SichousonCode", "131016"}});
        for (int key : {1, 2})
            setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), key, {{"Town", 1}});
    }
    void TearDown() override
    {
        const QString product = drive_.path() + QStringLiteral("/Holdra/Kelton");
        // The inner folder is closed before the one that contains it, and the aliases are removed
        // only after both are closed. The base class comes last, since the folders are on its
        // drive.
        db::closeFolder(product + QStringLiteral("/DB/Temp"));
        db::closeFolder(product);
        db::removeAlias(QStringLiteral("KeltonTemp"));
        db::removeAlias(QStringLiteral("KeltonHolder"));
        PayslipCompany::TearDown();
    }

    // Runs the entry; the dialog, once shown, is handed to act.
    bool run(int kind, const std::function<void(TmdlGetudoDlg&)>& act)
    {
        // Carries the entry's result out of the callback, as runWithDialog is handed only
        // something to call.
        bool ok = false;
        runWithDialog<TmdlGetudoDlg>([&] { ok = funcPRMeisaisyo(kind, 0); }, act);
        return ok;
    }
    // The stored choice of how the lower memo is used, read from the table and not from the
    // dialog.
    QString set14() { return value(QStringLiteral("SELECT Set14 FROM tTaihiKbn")).toString(); }
};

TEST_F(PrintEntry, DialogOffersTheMonthsAndPapersAndACancelKeepsTheLowerMemoChoice)
{
    // With a first month of 4 and a current month of 7 the list must offer four months and start
    // on the last one.
    KaisyaDef.KyuyoKaisiMM = 4;
    KaisyaDef.KyuyoSyoriMM = 7;
    KaisyaDef.PaperKind = 2;
    // The stored 1 shows up as krbtnKingaku being checked; choosing krbtnKingakuH instead must
    // store 2.
    setFields(QStringLiteral("tTaihiKbn.DB"), QStringLiteral("SearchKey"), 1, {{"Set14", "1"}});
    MsgScript script;
    const bool ok = run(0, [](TmdlGetudoDlg& d) {
        EXPECT_EQ(d.gboxGetudo->title(), QStringLiteral("月選択"));
        QStringList months;
        for (int i = 0; i < d.kcmbGetudo->count(); ++i)
            months << d.kcmbGetudo->itemText(i);
        // Month numbers are padded to two places, hence the blank before a single digit.
        EXPECT_EQ(months, QStringList({" 4月", " 5月", " 6月", " 7月"}));
        EXPECT_EQ(d.kcmbGetudo->currentText(), QStringLiteral(" 7月"));
        EXPECT_EQ(d.kcboxPaper->count(), 5);
        EXPECT_EQ(d.kcboxPaper->currentText(), QStringLiteral("白紙（２人用/破線なし）"));
        EXPECT_TRUE(d.krbtnKingaku->isChecked());
        EXPECT_TRUE(d.kcboxNoKyuyo->isChecked());
        EXPECT_FALSE(d.kcboxWebMeisai->isChecked());
        EXPECT_TRUE(d.gboxMakeDay->isHidden());
        EXPECT_FALSE(d.gboxMeisaiMemo->isHidden());
        EXPECT_FALSE(d.gboxColorSet->isHidden());
        EXPECT_FALSE(d.btnTest->isHidden());
        EXPECT_EQ(d.kcboxSort->currentText(), QStringLiteral("社員順"));
        EXPECT_EQ(d.klstSyain->count(), 2);
        d.krbtnKingakuH->setChecked(true);
        // Leaves by the cancel button after changing the choice: nothing is printed, yet the
        // choice is expected to be stored.
        d.btnEsc->click();
    });
    // A cancel is not a failure; the entry still returns true.
    EXPECT_TRUE(ok);
    EXPECT_EQ(script.count(), 0);
    EXPECT_EQ(set14(), QStringLiteral("2"));
}

TEST_F(PrintEntry, BonusRoundsAndNobodyWithAPayslip)
{
    setBonusRounds({encodeDate(2024, 7, 10), encodeDate(2024, 12, 10)});
    KaisyaDef.SyoyoSyoriKai = 2;
    // The current round is 2, so the dialog opens on a round in which nobody has a payslip.
    payslip(1, 1, 1, {});  // round 1 only
    MsgScript script;
    const bool ok = run(1, [](TmdlGetudoDlg& d) {
        EXPECT_EQ(d.gboxGetudo->title(), QStringLiteral("回数"));
        EXPECT_EQ(d.kcmbGetudo->count(), 2);
        EXPECT_EQ(d.kcmbGetudo->itemText(0), QStringLiteral(" 1回"));
        EXPECT_EQ(d.kcmbGetudo->currentText(), QStringLiteral(" 2回"));
        d.btnPreview->click();
    });
    // Having nothing to print ends in a message, not in a failed entry.
    EXPECT_TRUE(ok);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("対象データがありません"));
    EXPECT_EQ(script.shown().at(0).kind, MsgKind::Information);

    // Round 1 chosen: its payslip prints, as stored.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    QTemporaryDir out;
    PdfPrinterFile = out.filePath(QStringLiteral("bonus.pdf"));
    // Taken before the print so that the payslip table can be compared with its earlier content.
    const QStringList before = tableContents();
    EXPECT_TRUE(run(1, [](TmdlGetudoDlg& d) {
        d.kcmbGetudo->setCurrentIndex(0);
        d.kcboxPaper->setCurrentIndex(PaperOneUp);
        // The memo is typed for a past round: it must appear on the sheet but not be written to
        // any table.
        d.kedtMeisaiMemo->setText(QStringLiteral("過去の回には書かない"));
        d.btnOk->click();
    }));
    PdfPrinterFile.clear();
    // Still only the message from the first run; the print itself shows none.
    EXPECT_EQ(script.count(), 1);
    const auto pages = pdfwords::read(out.filePath(QStringLiteral("bonus.pdf")));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find(QStringLiteral("賞与明細書")), nullptr);
    EXPECT_NE(pages[0].find(QStringLiteral("2024年")), nullptr);
    EXPECT_NE(pages[0].find(QStringLiteral("過去の回には書かない")), nullptr);
    EXPECT_EQ(tableContents().filter(QStringLiteral("過去の回には書かない")), QStringList());
    EXPECT_EQ(tableContents().filter(QStringLiteral("tMeisai|")), before.filter(QStringLiteral("tMeisai|")));
}

TEST_F(PrintEntry, PayDateInTheCompanysEra)
{
    KaisyaDef.GengoKubun = 0;
    // The year is counted in the era, 2024 being 令和 6, and the month is padded to two places.
    EXPECT_EQ(funcPayslipHeader(0, 6, QStringLiteral("test")).payDate, QStringLiteral("令和 6年 6月 25日 支給"));
    KaisyaDef.GengoKubun = 1;
}

TEST_F(PrintEntry, PrintingTheOpenMonthRecalculatesAndPrintsOnlyTheChosen)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    QTemporaryDir out;
    PdfPrinterFile = out.filePath(QStringLiteral("payslips.pdf"));
    // A fatal failure inside a helper only leaves that helper; the macro makes it end this test as
    // well.
    ASSERT_NO_FATAL_FAILURE(calculateJune());
    funcTableClose(QStringLiteral("test"));

    MsgScript script;
    const bool ok = run(0, [](TmdlGetudoDlg& d) {
        // Asserted, because item(1) on the next line needs a second entry. Unselecting it leaves
        // employee 1 alone to be printed.
        ASSERT_EQ(d.klstSyain->count(), 2);
        d.klstSyain->item(1)->setSelected(false);
        d.kedtMeisaiMemo->setText(QStringLiteral("賞与は七月十日です"));
        d.kcboxPaper->setCurrentIndex(PaperTwoUpCut);
        d.btnOk->click();
    });
    PdfPrinterFile.clear();
    EXPECT_TRUE(ok);
    EXPECT_EQ(script.count(), 0);
    const auto pages = pdfwords::read(out.filePath(QStringLiteral("payslips.pdf")));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find(QStringLiteral("賞与は七月十日です")), nullptr);
    EXPECT_NE(pages[0].find(QStringLiteral("0001")), nullptr);
    EXPECT_EQ(pages[0].find(QStringLiteral("0002")), nullptr);
    // For the open month the memo is stored with the payslip, but only for the employee who was
    // printed; the other's remains empty.
    EXPECT_EQ(value(QStringLiteral("SELECT Memo FROM tMeisai WHERE SyainKey = 1 AND ShikyuKai = 6")).toString(),
              QStringLiteral("賞与は七月十日です"));
    EXPECT_EQ(value(QStringLiteral("SELECT Memo FROM tMeisai WHERE SyainKey = 2 AND ShikyuKai = 6")).toString(),
              QString());
    // After a print through the entry the global line colour is black again and the report is
    // gone.
    EXPECT_EQ(LineColor, QColor(Qt::black));
    EXPECT_EQ(MyReport, nullptr);
}

TEST_F(PrintEntry, ADatabaseErrorEndsThePrintWithItsReport)
{
    payslip(1, 0, 5, {});
    // Taking away a table the print reads makes it fail in the middle of its work.
    company().execSQL(QStringLiteral("DROP TABLE tKmkLink"));
    TMeisaisyoChoice c;
    // The payment is passed as the text the dialog's list shows, with its leading blank.
    c.payment = QStringLiteral(" 5月");
    c.selectKeys = QStringLiteral("1");
    MsgScript script;
    // Called directly, without the dialog. The error is caught inside: the caller gets false, the
    // user one error message headed by the entry's name, and no report is left behind.
    EXPECT_FALSE(funcMeisaisyoPrint(c));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).kind, MsgKind::Error);
    EXPECT_EQ(script.shown().at(0).lines().at(0), QStringLiteral("給与／賞与明細書(funcPRMeisaisyo)"));
    EXPECT_EQ(MyReport, nullptr);
}

// Colour reaches the lines of blank paper only; the pre-printed forms
// print black texts whatever the choice.
TEST_F(PrintEntry, ColourPrintSetsTheLineColourOfBlankPaperOnly)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    payslip(1, 0, 5, {});
    QTemporaryDir out;
    PdfPrinterFile = out.filePath(QStringLiteral("colour.pdf"));
    const QColor blue(104, 180, 255);
    // Blank papers appear with and without colour, and the pre-printed ones with colour chosen, so
    // a black result there comes from the paper and not from the choice.
    const struct {
        int paper;
        bool colour;
        QColor line;
    } cases[] = {
        {PaperOneUp, true, blue},           {PaperTwoUpCut, true, blue},
        {PaperTwoUp, false, Qt::black},     {PaperPrintedA4, true, Qt::black},
        {PaperContinuous, true, Qt::black},
    };
    for (const auto& c : cases) {
        TMeisaisyoChoice choice;
        choice.payment = QStringLiteral(" 5月");
        choice.selectKeys = QStringLiteral("1");
        choice.paper = c.paper;
        choice.colour = c.colour;
        choice.lineColour = blue;
        choice.shadeColour = QColor(223, 239, 255);
        EXPECT_TRUE(funcMeisaisyoPrint(choice));
        // Called directly, funcMeisaisyoPrint leaves LineColor as it set it, which is what makes
        // it visible here. It is put back to black so that blue does not carry over into the next
        // case.
        EXPECT_EQ(LineColor, c.line) << c.paper;
        LineColor = Qt::black;
    }
    PdfPrinterFile.clear();
}

TEST(PayReportWindows, ThePrintMenuReachesThePayslipEntryByName)
{
    // Emptied before and after, so the name found can only come from this registration and does
    // not stay for later tests.
    clearRegistry();
    registerPayReportWindows();
    EXPECT_TRUE(isRegistered(QStringLiteral("funcPRMeisaisyo")));
    clearRegistry();
}

}  // namespace
}  // namespace wd::payreports::test
