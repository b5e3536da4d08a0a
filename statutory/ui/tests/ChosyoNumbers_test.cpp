// The number ticks of the payment-record dialog: the My Number password
// asked once an opening, and one log row a tick after the print, none when
// the print was cancelled.
#include "statutory/ui/mCHPrnSiharai.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/gReport.h"
#include "masters/KaisyaMyNumber.h"
#include "outside/numseal/numseal.h"
#include "platform/core/dynlib.h"
#include "foundation/printing/mText.h"
#include "payreports/ui/tests/ShownAt.h"
#include "platform/testsupport/ui/ModalWait.h"
#include "socialins/ui/tests/SocialUiFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>

namespace wd::statutory {
namespace {

// Drives the payment-record dialog in an office with My Numbers and an operator who administers
// them, then looks at the rows added to tMNLog. Each test opens procPrnChosyo through
// runWithDialog, sets ticks and kind in the callback and presses a button; the rows are counted
// once the dialog has closed. A tick may bring up the password dialog, so its answer is queued
// with answerPassword before the click. The office and operator settings are globals, which SetUp
// fills and TearDown resets.
class ChosyoNumbers : public socialins::test::SocialUi {
protected:
    void SetUp() override
    {
        SocialUi::SetUp();
        KaisyaDef.SyoriNen = 2023;
        KaisyaDef.GengoKubun = 1;
        KaisyaDef.MNUse = true;
        OpMNAdmin = true;
        setRecordText(KaisyaDef.MNPW, QStringLiteral("Secret12"));
        setRecordText(SysDef.DataPas, QStringLiteral("Kelton"));
        // The payer's own number; without it the payer's tick would have nothing to print and so
        // nothing to log.
        setRecordText(KaisyaDef.MNum, QStringLiteral("1234567890123"));
        // The fee record most tests print. It has no number of the recipient, so a tick for the
        // recipient adds no row.
        setFields(QStringLiteral("tChoHou.DB"), QStringLiteral("SearchKey"), 5,
                  {{"Simei", QStringLiteral("受取")}, {"MeisaiCnt", 0}});
    }
    void TearDown() override
    {
        OpMNAdmin = false;
        KaisyaDef.MNUse = false;
        setRecordText(KaisyaDef.MNum, QString());
        PdfPrinterFile.clear();
        SocialUi::TearDown();
    }
    // Answers the password dialog that the next tick brings up; counts it.
    void answerPassword(const QString& password)
    {
        // The click on a tick does not return until the password dialog closes. The zero timer
        // fires inside that dialog's event loop, which is why this has to be called before the
        // click.
        QTimer::singleShot(0, [this, password] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // When another window or none is up, nothing is answered or counted, so asked holds
            // just the password dialogs that really appeared.
            if (!d || !d->findChild<QLineEdit*>(QStringLiteral("kedtMNPWCheck")))
                return;
            ++asked;
            d->findChild<QLineEdit*>(QStringLiteral("kedtMNPWCheck"))->setText(password);
            // An empty password stands for cancelling the dialog.
            d->findChild<QPushButton*>(QString::fromLatin1(password.isEmpty() ? "btnEsc" : "btnOk"))->click();
        });
    }
    int logRows() { return count(QStringLiteral("tMNLog.DB")); }
    int asked = 0;
};

TEST_F(ChosyoNumbers, ThePasswordOnceAndALogRowATickAfterThePrint)
{
    // The checks need the print to end in the PDF file, so the test is skipped where a printer is
    // installed.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    PdfPrinterFile = pdf(QStringLiteral("choho.pdf"));
    const int before = logRows();
    payreports::test::runWithDialog<TmdlCHPrnSiharai>([] { procPrnChosyo(); }, [this](TmdlCHPrnSiharai& d) {
        EXPECT_FALSE(d.gboxMNum->isHidden());
        answerPassword(QString());  // cancelled: the tick goes off
        d.kcboxPrint1->click();
        EXPECT_FALSE(d.kcboxPrint1->isChecked());
        // A cancelled password is not remembered, so the same tick asks again.
        answerPassword(QStringLiteral("Secret12"));
        d.kcboxPrint1->click();
        EXPECT_TRUE(d.kcboxPrint1->isChecked());
        d.kcboxPrint2->click();  // asks nothing more
        EXPECT_TRUE(d.kcboxPrint2->isChecked());
        // The kind is chosen after the ticks, which must survive the change of kind for the row
        // below to be written.
        d.krbtnPrint[2]->click();
        d.btnOk->click();
    });
    // One for the cancelled try and one for the right password; the second box adds none.
    EXPECT_EQ(asked, 2);
    // The payer's number printed; the recipient has none, so no row for it.
    EXPECT_EQ(logRows(), before + 1);
    EXPECT_EQ(value(QStringLiteral("SELECT ProcessSub FROM tMNLog ORDER BY rowid DESC LIMIT 1")).toString(),
              QStringLiteral("支払者の法人／個人番号が印刷されました。"));
}

TEST_F(ChosyoNumbers, NoTickNoRow)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    PdfPrinterFile = pdf(QStringLiteral("plain.pdf"));
    const int before = logRows();
    // The payer's number is set and the print goes through, but without a tick no row may be
    // written.
    payreports::test::runWithDialog<TmdlCHPrnSiharai>([] { procPrnChosyo(); }, [](TmdlCHPrnSiharai& d) {
        d.krbtnPrint[2]->click();
        d.btnOk->click();
    });
    EXPECT_EQ(logRows(), before);
}

TEST_F(ChosyoNumbers, TwoTicksTwoRowsAfterThePrintNoneAfterACancel)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    // The office key that seals the employee's number.
    DynLib seal{QString::fromLatin1(numseal::kLibraryName)};
    // The key has to exist before funcSeal is called below. A missing symbol gives a null pointer,
    // which the assertion catches before calling it.
    const auto createKey = seal.function<numseal_create_key_fn>(numseal::kCreateKeySymbol);
    ASSERT_TRUE(createKey && createKey());
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1,
              {{"SyainCD", "1"}, {"MNum", masters::funcSeal(QStringLiteral("123456789018"))}});
    // The record carries no number itself; its Syain 1 points to the employee whose sealed number
    // was stored above.
    setFields(QStringLiteral("tChoTai.DB"), QStringLiteral("SearchKey"), 3,
              {{"Syain", 1}, {"PrnKbn1", 1}, {"Simei", QStringLiteral("退職者")}});
    const auto run = [this] {
        payreports::test::runWithDialog<TmdlCHPrnSiharai>([] { procPrnChosyo(); }, [this](TmdlCHPrnSiharai& d) {
            d.krbtnPrint[1]->click();
            // Each run opens a new dialog, which asks for the password anew, so the answer is
            // queued again.
            answerPassword(QStringLiteral("Secret12"));
            d.kcboxPrint1->click();
            d.kcboxPrint2->click();
            d.btnOk->click();
        });
    };
    // The file dialog cancelled: nothing printed, nothing logged.
    const auto ask = PdfFileAsk;
    // PdfFileAsk is a global hook; an empty name means the user cancelled. It is put back right
    // after the run so that later tests get the usual one.
    PdfFileAsk = [](const QString&) { return QString(); };
    int before = logRows();
    run();
    PdfFileAsk = ask;
    EXPECT_EQ(logRows(), before);
    PdfPrinterFile = pdf(QStringLiteral("tai.pdf"));
    before = logRows();
    run();
    // One row for the payer's number and one for the employee's, both under the name of the
    // retirement slip.
    EXPECT_EQ(logRows(), before + 2);
    EXPECT_EQ(count(QStringLiteral("tMNLog.DB"), QStringLiteral("ProcessName = '退職所得の源泉徴収票・特別徴収票'")), 2);
}

TEST_F(ChosyoNumbers, AllKindsInTheirOrderEachWithItsOwnEmptyMessage)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    PdfPrinterFile = pdf(QStringLiteral("all.pdf"));
    MsgScript script;
    // No kind is clicked, so the dialog's initial choice of all kinds is printed. SetUp stored a
    // fee record only, which leaves four kinds to report that they are empty.
    payreports::test::runWithDialog<TmdlCHPrnSiharai>([] { procPrnChosyo(); },
                                                      [](TmdlCHPrnSiharai& d) { d.btnOk->click(); });
    QStringList empties;
    for (const auto& m : script.shown())
        if (m.text.contains(QStringLiteral("印刷対象のデータがありませんでした。")))
            empties << m.text.section(QLatin1Char(']'), 0, 0).mid(1);
    EXPECT_EQ(empties, (QStringList{QStringLiteral("退職所得の源泉徴収票・特別徴収票"), QStringLiteral("不動産の使用料等の支払調書"),
                                    QStringLiteral("不動産等の譲受けの対価の支払調書"),
                                    QStringLiteral("不動産等の売買又は貸付けのあっせん手数料の支払調書")}));
    EXPECT_TRUE(QFile::exists(pdf(QStringLiteral("all.pdf")))) << "the fee record printed between them";
}

TEST_F(ChosyoNumbers, NumbersExportedOnlyAfterTheConfirmationToTheOwnerAlone)
{
    DynLib seal{QString::fromLatin1(numseal::kLibraryName)};
    const auto createKey = seal.function<numseal_create_key_fn>(numseal::kCreateKeySymbol);
    ASSERT_TRUE(createKey && createKey());
    // Gives fee record 5 a sealed number and, with the line below, one detail row, so that the
    // text output has a line to carry the number.
    setFields(QStringLiteral("tChoHou.DB"), QStringLiteral("SearchKey"), 5,
              {{"MeisaiCnt", 1}, {"MNum", masters::funcSeal(QStringLiteral("1234567890123"))}});
    setFields(QStringLiteral("tChoHouM.DB"), QStringLiteral("SearchKey"), 5, {{"RowNo", 1}, {"Kubun", "報酬"}});
    const QString file = pdf(QStringLiteral("choho.csv"));
    const auto run = [this] {
        payreports::test::runWithDialog<TmdlCHPrnSiharai>([] { procPrnChosyo(); }, [this](TmdlCHPrnSiharai& d) {
            d.krbtnPrint[2]->click();
            answerPassword(QStringLiteral("Secret12"));
            d.kcboxPrint2->click();
            d.btnText->click();
        });
    };
    {
        // The confirmation cancelled: no file, no row.
        MsgScript script{MsgScript::Cancel};
        run();
        ASSERT_EQ(script.count(), 1);
        EXPECT_TRUE(script.shown().at(0).text.startsWith(QStringLiteral("支払いを受ける者の法人／個人番号を出力します。")));
    }
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(logRows(), 0);
    // Queued before the run, which blocks while the file dialog is open; it enters the name and
    // confirms.
    test::whenModal<TmdlText>([file](TmdlText* t) {
        t->kedtFileName->setText(file);
        t->btnOk->click();
    });
    MsgScript script;
    run();
    ASSERT_TRUE(QFile::exists(file));
    // The file holds plain numbers, so neither the group nor others may read it: both bits must be
    // clear.
    EXPECT_EQ(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The table keeps the number sealed, while the file must show its digits in plain form.
    EXPECT_TRUE(f.readAll().contains("1234567890123"));
    // An export is logged with its own wording, 出力 in place of the 印刷 of a print.
    EXPECT_EQ(count(QStringLiteral("tMNLog.DB"), QStringLiteral("ProcessSub = '支払いを受ける者の法人／個人番号が出力されました。'")),
              1);
}

}  // namespace
}  // namespace wd::statutory
