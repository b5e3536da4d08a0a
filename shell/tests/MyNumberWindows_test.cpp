// The My Number register window, its list print and the access log window,
// driven as a user would; prints are rendered to PDF and read back.
#include "foundation/core/MsgScript.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrint.h"
#include "foundation/printing/mPrintForm1.h"
#include "foundation/printing/mText.h"
#include "foundation/printing/tests/PrintedReport.h"
#include "foundation/selection/mSyainSearch.h"
#include "platform/core/cp932.h"
#include "platform/report/tests/pdfwords.h"
#include "platform/testsupport/ui/ModalWait.h"
#include "platform/testsupport/ui/PutText.h"
#include "platform/widgets/grid.h"
#include "shell/AdminWindows.h"
#include "shell/WindowRegistry.h"
#include "shell/core/MyNumberList.h"
#include "shell/core/tests/MyNumberFixture.h"
#include "shell/gMyNumber.h"
#include "shell/mMNLog.h"
#include "shell/uPrintMNList.h"
#include "shell/uPrintMNLog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace wd::admintest {
namespace {

using wd::test::whenModal;
using wd::test::whenModalNamed;

// Index in pgList of the cell holding the number; type() leaves it for column 0.
constexpr int kNumberCol = 4;
// SetUp records this as the company's password and PasswordAnswerer types it, so both must use the
// one constant or the dialog would refuse the answer.
const QString kPassword = QStringLiteral("Pw-1234");

// Counts the password dialogs that come up while it lives, answering each
// with the password.
class PasswordAnswerer {
public:
    // The dialog is modal and comes up inside the click that asks for it, so the test cannot
    // answer it in its own next line. The timer fires in the dialog's event loop instead, looks
    // for it by object name every 10 ms, fills it in and presses OK.
    PasswordAnswerer()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w->objectName() != QLatin1String("mdlMNPWCheck") || w == last_.data())
                return;
            // Noted and counted before the click, so a tick that still finds this dialog active
            // neither counts nor answers it a second time.
            last_ = w;
            ++asked_;
            w->findChild<QLineEdit*>(QStringLiteral("kedtMNPWCheck"))->setText(kPassword);
            w->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        timer_.start(10);
    }
    int asked() const { return asked_; }

private:
    // The slot captures this; as the timer is a member, it stops and its connection goes when the
    // answerer does.
    QTimer timer_;
    // Turns null once the dialog is destroyed, so a later dialog that happens to get the same
    // address still counts as a new one.
    QPointer<QWidget> last_;
    int asked_ = 0;
};

class MyNumberWindow : public MyNumberFixture {
protected:
    void SetUp() override
    {
        // The base goes first so that the values below are written over its set-up, not the other
        // way round.
        MyNumberFixture::SetUp();
        KaisyaDef.MNUse = true;
        setRecordText(KaisyaDef.MNPW, kPassword);
        LineColor = Qt::black;
        ShadeColor = QColor(223, 239, 255);
        KaisyaDef.GengoKubun = 1;
        // Prints started from a window land in this file, which a test can read back; printToPdf()
        // uses a file of its own.
        PdfPrinterFile = drive.filePath(QStringLiteral("printed.pdf"));
    }
    void TearDown() override
    {
        // These are globals that outlive the test: the path and the built report are dropped
        // before the base fixture takes down what they were made from.
        PdfPrinterFile.clear();
        procFreeReport(MyReport);
        procFreeReportForm();
        MyNumberFixture::TearDown();
    }

    // Types a number into the row's cell and leaves it.
    static void type(TfmMyNumber& w, int row, const QString& text)
    {
        w.pgList->setFocus();
        w.pgList->SelectCell(row, kNumberCol);
        // A failed ASSERT returns from this helper only; the calling test goes on and shows the
        // failure in its own checks as well.
        ASSERT_TRUE(w.pgList->StartEdit());
        w.pgList->setEditText(text);
        w.pgList->EndEdit(true);
        // Moving to another column is part of typing a number, since the window stores it when its
        // cell is left.
        w.pgList->SelectCell(row, 0);
    }

    // Needs a report already built by procMNListBuild or procMNLogBuild.
    std::vector<pdfwords::Page> printToPdf()
    {
        return printtest::printedPages(drive.filePath(QStringLiteral("list.pdf")));
    }

    // Plain spaces go so that a phrase is found however the PDF text is split into words. A text
    // searched for must therefore be written without spaces itself.
    static QString joined(const pdfwords::Page& p) { return p.allText().remove(QLatin1Char(' ')); }
};

// With no number on record the column opens unlocked and the edit button is hidden. No
// PasswordAnswerer runs here, so nothing would answer a password dialog if one came up.
TEST_F(MyNumberWindow, FirstNumbersGoInWithoutThePasswordThenTheColumnLocks)
{
    addEmployee(10, QStringLiteral("0001"), QStringLiteral("山田 太郎"), 1);
    addDependant(10, 0, 1, QStringLiteral("山田 花"), QStringLiteral("妻"));
    {
        std::unique_ptr<TfmMyNumber> w(funcFormCreate<TfmMyNumber>());
        w->show();
        EXPECT_TRUE(w->NumbersEditable());
        EXPECT_TRUE(w->bbtnMNEdit->isHidden());
        // Counts employees, not grid rows: the dependant has a row too, yet the label stays at
        // one.
        EXPECT_EQ(w->lblSyainCnt->text(), QStringLiteral("1名"));
        type(*w, 0, kNumberA);
        // A number just typed is masked like a stored one as long as the full view is not ticked.
        EXPECT_EQ(w->pgList->CellText(0, kNumberCol), QStringLiteral("**************"));
        type(*w, 1, kNumberB);
    }
    EXPECT_EQ(storedNumber(10), kNumberA);
    EXPECT_EQ(storedNumber(10, 1), kNumberB);
    const auto log = logRows();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].ProcessSub, QStringLiteral("社員[0001:山田 太郎] の個人番号が登録されました。"));
    EXPECT_EQ(log[1].ProcessSub, QStringLiteral("扶養[0001:山田 太郎-山田 花] の個人番号が登録されました。"));

    // Now that numbers are stored, the same window opens locked and offers the edit button.
    std::unique_ptr<TfmMyNumber> again(funcFormCreate<TfmMyNumber>());
    EXPECT_FALSE(again->NumbersEditable());
    EXPECT_FALSE(again->bbtnMNEdit->isHidden());
}

TEST_F(MyNumberWindow, ThePasswordIsAskedOncePerOpeningAndEachFullViewIsLogged)
{
    addEmployee(10, QStringLiteral("0001"), QStringLiteral("山田 太郎"), 1, kNumberA);
    // Lives across both openings, so asked() runs on: 1 after the first window, 2 after the
    // second.
    PasswordAnswerer answerer;
    {
        std::unique_ptr<TfmMyNumber> w(funcFormCreate<TfmMyNumber>());
        w->show();
        EXPECT_EQ(w->pgList->CellText(0, kNumberCol), QStringLiteral("**************"));
        w->kcboxHuseji->click();
        EXPECT_EQ(answerer.asked(), 1);
        EXPECT_EQ(w->pgList->CellText(0, kNumberCol), QStringLiteral("1234-5678-9018"));
        w->kcboxHuseji->click();  // masked again
        EXPECT_EQ(w->pgList->CellText(0, kNumberCol), QStringLiteral("**************"));
        w->kcboxHuseji->click();
        w->bbtnMNEdit->click();
        // The password given for the full view also covers the edit button of the same opening.
        EXPECT_EQ(answerer.asked(), 1);
        EXPECT_TRUE(w->NumbersEditable());
        type(*w, 0, kNumberC);
        EXPECT_EQ(w->pgList->CellText(0, kNumberCol), QStringLiteral("9876-5432-1093"));
    }
    // A new opening asks again; unlocking alone shows numbers in full as
    // they are edited, so it too is logged.
    {
        std::unique_ptr<TfmMyNumber> w(funcFormCreate<TfmMyNumber>());
        w->show();
        w->bbtnMNEdit->click();
        EXPECT_EQ(answerer.asked(), 2);
        w->kcboxHuseji->click();
        EXPECT_EQ(answerer.asked(), 2);
    }
    const auto log = logRows();
    // Five actions leave three rows. The full view is turned on twice in the first opening but
    // logged once, and in the second opening the tick after unlocking adds nothing to the row
    // written by the unlocking.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].ProcessSub, QStringLiteral("マイナンバー設定で個人番号が表示されました。"));
    EXPECT_EQ(log[1].ProcessSub, QStringLiteral("社員[0001:山田 太郎] の個人番号が変更されました。"));
    EXPECT_EQ(log[2].ProcessSub, QStringLiteral("マイナンバー設定で個人番号が表示されました。"));
}

// A number typed, pasted or committed is read whole by the rule of the
// column when its cell is left: twelve half-width digits are stored, and
// anything else is told with the stored number kept, never cut to its
// digits; a composition left over the selected number changes nothing.
TEST_F(MyNumberWindow, ANumberIsTakenWholeOrRefusedWithTheNumberKept)
{
    // Without a number at the opening, the column stays editable for the whole life of the window,
    // even though the loop stores numbers again and again.
    addEmployee(10, QStringLiteral("0001"), QStringLiteral("山田 太郎"), 1);
    std::unique_ptr<TfmMyNumber> w(funcFormCreate<TfmMyNumber>());
    w->show();
    type(*w, 0, kNumberA);
    const struct {
        QString text;
        test::Put how;
        QString stored;  // null: refused, kNumberA kept
    } cases[] = {
        {QStringLiteral("-1"), test::Put::Typed, {}},
        {QStringLiteral("1234abcd5678"), test::Put::Typed, {}},
        {QStringLiteral("12345678901"), test::Put::Pasted, {}},
        {QStringLiteral("１２３４５６７８９０１８"), test::Put::Committed, kNumberA},
        {QStringLiteral("９８７６５４３２１０９３"), test::Put::TypedOneByOne, kNumberC},
        {QString(kNumberA), test::Put::Pasted, kNumberA},
        {QStringLiteral("いち"), test::Put::Composing, {}},
    };
    for (const auto& c : cases) {
        const std::string what = c.text.toStdString() + " " + test::putName(c.how);
        // Puts the known number back before each case, so a refusal shows as kNumberA kept. Cases
        // that expect kNumberA as their new value differ from a refusal only by the missing
        // message.
        type(*w, 0, kNumberA);
        w->pgList->setFocus();
        w->pgList->SelectCell(0, kNumberCol);
        QApplication::processEvents();
        ASSERT_TRUE(w->pgList->StartEdit());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor) << what;
        editor->selectAll();
        // Made after the reset, so that it holds only what this case shows.
        MsgScript script;
        test::putText(editor, c.text, c.how);
        w->pgList->SelectCell(0, 0);
        QApplication::processEvents();
        // A null stored value means the old number is kept, but a composition is dropped silently.
        // So "-1" expects kNumberA and the message, while the composed text expects kNumberA and
        // none.
        const bool refused = c.stored.isNull() && c.how != test::Put::Composing;
        EXPECT_EQ(storedNumber(10).toStdString(), (c.stored.isNull() ? QString(kNumberA) : c.stored).toStdString()) << what;
        // value(0) yields a default entry with empty text when nothing was shown, so a single
        // comparison covers both outcomes.
        EXPECT_EQ(script.shown().value(0).text.toStdString(),
                  refused ? std::string("「個人番号」には半角数字12桁を入力して下さい。") : std::string())
            << what;
    }
}

// The first eleven digits call for check digit 8: their weighted sum is 212, which leaves 3 when
// divided by 11, and 11 - 3 = 8. The same digits ending in 9 have the right length and are stored,
// but the window will neither close nor print with them.
TEST_F(MyNumberWindow, AWrongCheckDigitBlocksClosingAndPrinting)
{
    addEmployee(10, QStringLiteral("0001"), QStringLiteral("山田 太郎"), 1);
    // Held by a plain pointer because the test closes the window itself; the QPointer tells
    // whether a refused close left it in existence.
    auto* w = funcFormCreate<TfmMyNumber>();
    QPointer<TfmMyNumber> alive(w);
    w->show();
    type(*w, 0, QStringLiteral("123456789019"));
    EXPECT_EQ(storedNumber(10), QStringLiteral("123456789019")) << "stored when its cell is left";
    {
        MsgScript script;
        EXPECT_FALSE(w->close());
        w->btnF3Click();
        // One message from the refused close and one from the refused print.
        ASSERT_EQ(script.count(), 2) << "no print dialog either";
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("個人番号が違います。"));
        EXPECT_EQ(script.shown().at(0).kind, MsgKind::Warning);
        EXPECT_EQ(w->pgList->CellText(0, kNumberCol), QStringLiteral("123456789019"));
    }
    EXPECT_TRUE(alive);
    type(*w, 0, kNumberA);
    EXPECT_TRUE(w->close());
}

TEST_F(MyNumberWindow, EscRestoresTheNumberAsReadWithoutALogRow)
{
    addEmployee(10, QStringLiteral("0001"), QStringLiteral("山田 太郎"), 1);
    std::unique_ptr<TfmMyNumber> w(funcFormCreate<TfmMyNumber>());
    w->show();
    type(*w, 0, kNumberA);
    ASSERT_EQ(logRows().size(), 1u);
    // Ok is the answer to the question whether to go back.
    MsgScript script{MsgScript::Ok};
    w->btnESCClick();
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text,
              QStringLiteral("『社員：山田 太郎』のマイナンバーを編集前のデータに戻してもよろしいですか？"));
    // The restore goes through to the table, not just the grid. A NULL and an empty text both
    // pass, since both compare equal to QString().
    EXPECT_EQ(value(QStringLiteral("SELECT MNum FROM \"mSyain.DB\"")).toString(), QString());
    // The row written when the number was typed stays, and going back adds none.
    EXPECT_EQ(logRows().size(), 1u);
}

TEST_F(MyNumberWindow, ASearchThatFindsNobodyShowsEveryone)
{
    addEmployee(10, QStringLiteral("0001"), QStringLiteral("山田 太郎"), 1);
    addDependant(10, 0, 1, QStringLiteral("山田 花"), QStringLiteral("妻"));
    addEmployee(11, QStringLiteral("0002"), QStringLiteral("鈴木 一郎"), 2);
    std::unique_ptr<TfmMyNumber> w(funcFormCreate<TfmMyNumber>());
    w->show();
    // The answer is arranged before the click, because btnSearchClick does not return until the
    // dialog is closed.
    const auto search = [&w](const QString& name) {
        whenModal<TmdlSyainSearch>([name](TmdlSyainSearch* d) {
            d->edtSyainNM->setText(name);
            d->btnOk->click();
        });
        w->btnSearchClick();
    };
    MsgScript script;
    search(QStringLiteral("山田"));
    // Two rows for one employee: the dependant comes along with the employee found.
    EXPECT_EQ(w->Rows().size(), 2);
    EXPECT_EQ(w->lblSyainCnt->text(), QStringLiteral("1名"));
    // The cancel button takes the place of the search button while a search is in force, and gives
    // it back once everyone is shown.
    EXPECT_TRUE(w->btnSearchCancel->isVisibleTo(w.get()));
    EXPECT_FALSE(w->btnSearch->isVisibleTo(w.get()));
    EXPECT_EQ(script.count(), 0);

    search(QStringLiteral("佐藤"));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("設定した条件での該当社員は見つかりません。\n全ての社員を表示します。"));
    // Two employees and one dependant.
    EXPECT_EQ(w->Rows().size(), 3);
    EXPECT_TRUE(w->btnSearch->isVisibleTo(w.get()));
}

// Four rows hold three numbers. The dependant without one is listed but must leave no log row.
TEST_F(MyNumberWindow, FullListLogsOneRowPerPrintedNumberTheMaskedListNone)
{
    addEmployee(10, QStringLiteral("0001"), QStringLiteral("山田 太郎"), 1, kNumberA);
    addDependant(10, 0, 1, QStringLiteral("山田 花"), QStringLiteral("妻"), kNumberB);
    addDependant(10, 1, 1, QStringLiteral("山田 次郎"), QStringLiteral("子"));
    addEmployee(11, QStringLiteral("0002"), QStringLiteral("鈴木 一郎"), 2, kNumberC);
    PasswordAnswerer answerer;
    std::unique_ptr<TfmMyNumber> w(funcFormCreate<TfmMyNumber>());
    w->show();
    auto printAll = [&] {
        whenModal<TmdlPrintForm1>([](TmdlPrintForm1* d) {
            EXPECT_EQ(d->kcboxSort->count(), 2);
            // The dialog offers employees only; the dependants follow theirs.
            EXPECT_EQ(d->klstSyain->count(), 2);
            d->btnOk->click();
        });
        w->btnF3Click();
    };
    {
        MsgScript script;
        whenModal<TmdlPrintForm1>([](TmdlPrintForm1* d) { d->btnEsc->click(); });
        w->btnF3Click();
        EXPECT_EQ(script.count(), 0) << "a cancelled print says nothing";
        // A cancelled dialog must clear the printing state too, or the window would still count as
        // printing.
        EXPECT_FALSE(w->Printing());
    }
    printAll();
    EXPECT_TRUE(logRows().empty());
    w->kcboxHuseji->click();
    ASSERT_EQ(logRows().size(), 1u);  // the full view
    printAll();
    const auto log = logRows();
    // The full view's row plus one for each of the three numbers printed.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1].ProcessSub, QStringLiteral("社員[0001:山田 太郎] の個人番号が印刷されました。"));
    EXPECT_EQ(log[2].ProcessSub, QStringLiteral("扶養[0001:山田 太郎-山田 花] の個人番号が印刷されました。"));
    EXPECT_EQ(log[3].ProcessSub, QStringLiteral("社員[0002:鈴木 一郎] の個人番号が印刷されました。"));
    // The choices made in the print dialog travel in globals, which must be back at their neutral
    // values afterwards.
    EXPECT_EQ(PrnRestrictKeys, QString());
    EXPECT_EQ(PrnAllRetired, 0);

    QString error;
    const auto pages = pdfwords::read(PdfPrinterFile, &error);
    ASSERT_EQ(pages.size(), 1u) << error.toStdString();
    // This is kNumberB in full, so the file holds the second print and not the masked one before
    // it.
    EXPECT_TRUE(joined(pages[0]).contains(QStringLiteral("1111-1111-1118")));
}

// Expected places are written as the left edge, 20, plus the offset within the form, with a
// tolerance for how glyphs sit in their box. One employee, one dependant and 29 more employees
// make 31 lines, one more than a page takes.
TEST_F(MyNumberWindow, ListPrintLinesAtTheirPlaces)
{
    addEmployee(10, QStringLiteral("0001"), QStringLiteral("山田 太郎"), 1, kNumberA);
    addDependant(10, 0, 1, QStringLiteral("山田 花"), QStringLiteral("妻"), kNumberB);
    for (int k = 0; k < 29; ++k)
        addEmployee(20 + k, QStringLiteral("1%1").arg(k, 3, 10, QLatin1Char('0')), QStringLiteral("社員%1").arg(k), 1);
    QList<int> keys{10};
    for (int k = 0; k < 29; ++k)
        keys << 20 + k;
    TMNListRows rows;
    rows.Open(company, keys, 0);
    procMNListBuild(rows, false, true, encodeDate(2016, 3, 4));
    const auto pages = printToPdf();
    ASSERT_EQ(pages.size(), 2u) << "31 lines";
    const pdfwords::Page& p = pages[0];
    EXPECT_TRUE(joined(p).contains(QStringLiteral("マイナンバー一覧表")));
    const pdfwords::Word* day = p.find(QStringLiteral("日"));
    const pdfwords::Word* year = p.find(QStringLiteral("2016"));
    ASSERT_TRUE(day && year);
    EXPECT_NEAR(day->xMax, 20 + 180, 0.6);
    EXPECT_NEAR(year->yMin, day->yMin, 0.3);
    // Thirty lines share a height of 242, about 8.07 each, so the wife on the second line is
    // expected at 40 + 2 + 8.07 = 50.07.
    const double line = 242.0 / 30;
    const double detailTop = 10 + 20 + 10;
    const pdfwords::Word* code = p.find(QStringLiteral("0001"));
    ASSERT_TRUE(code);
    EXPECT_NEAR(code->xMin, 20 + 2, 0.6);
    EXPECT_NEAR(code->yMin, detailTop + 2, 1.0);
    const pdfwords::Word* wife = p.find(QStringLiteral("妻"));
    ASSERT_TRUE(wife);
    EXPECT_NEAR((wife->xMin + wife->xMax) / 2, 20 + 113, 0.6);
    EXPECT_NEAR(wife->yMin, detailTop + 2 + line, 1.0);
    int masks = 0;
    for (const pdfwords::Word& w : p.words)
        if (w.text == QStringLiteral("**************")) {
            ++masks;
            EXPECT_NEAR((w.xMin + w.xMax) / 2, 20 + 154, 0.6);
        }
    // Only rows that have a number carry a mask; the 29 employees without one leave the column
    // blank.
    EXPECT_EQ(masks, 2);
    const pdfwords::Word* head = p.find(QStringLiteral("扶養親族名"));
    ASSERT_TRUE(head);
    EXPECT_NEAR((head->xMin + head->xMax) / 2, 20 + 79, 0.6);
    EXPECT_TRUE(joined(pages[1]).contains(QStringLiteral("社員28")));
    EXPECT_FALSE(joined(p).contains(QStringLiteral("社員28")));
    // Building the masked list directly leaves no trace in the log either.
    EXPECT_TRUE(logRows().empty());
}

class MNLogWindow : public MyNumberWindow {
protected:
    // Adds one log row stamped 09:n on the same day, so a higher n is a later entry. n is the
    // minute and must stay below 60.
    void write(int n, const QString& sub)
    {
        addRow(QStringLiteral("tMNLog.DB"), {{"AppKbn", 1}, {"ProcessName", QStringLiteral("マイナンバー設定")},
                                             {"ProcessDate", encodeDate(2016, 1, 5) + encodeTime(9, n, 0)},
                                             {"ProcessSub", sub}, {"OpCode", QStringLiteral("0001")},
                                             {"OpName", QStringLiteral("山田")}, {"PcName", QStringLiteral("PC01")},
                                             {"BumonKey", 0}});
    }
};

TEST_F(MNLogWindow, AnEmptyLogListsNothingAndPrintsNothing)
{
    TmdlMNLog d;
    d.FormCreate();
    EXPECT_EQ(d.pgList->Items(), 0);
    MsgScript script;
    // The print dialog comes up even for an empty log; the message follows once it is accepted.
    whenModal<TmdlPrint>([](TmdlPrint* p) { p->btnOk->click(); });
    d.btnPrintClick();
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("対象データがありません。"));
}

TEST_F(MNLogWindow, TextOutputWritesTheListAsItStands)
{
    write(1, QStringLiteral("a,b"));
    write(2, QStringLiteral("c"));
    TmdlMNLog d;
    d.FormCreate();
    ASSERT_EQ(d.pgList->Items(), 2);
    // The latest entry comes first, so row 0 is the one written with minute 2.
    EXPECT_EQ(d.pgList->CellText(0, 0), QStringLiteral("2016/01/05 09:02:00"));
    EXPECT_EQ(d.pgList->CellText(0, 2), QStringLiteral("0001:山田"));
    const QString file = drive.filePath(QStringLiteral("log.txt"));
    whenModal<TmdlText>([file](TmdlText* t) {
        t->kedtFileName->setText(file);
        // Picks the comma as separator, as the expected text shows.
        t->kcboxCut->setCurrentIndex(1);
        t->btnOk->click();
    });
    MsgScript script;
    d.btnTextClick();
    // The file is CP932 with CRLF line ends and a heading line, and the comma inside "a,b" goes
    // out without quotes.
    const QByteArray expected = cp932::encode(
        QStringLiteral("処理日時,オペレータ,コンピュータ名,処理,コメント\r\n"
                       "2016/01/05 09:02:00,0001:山田,PC01,マイナンバー設定,c\r\n"
                       "2016/01/05 09:01:00,0001:山田,PC01,マイナンバー設定,a,b\r\n"));
    EXPECT_EQ(readFile(file), expected);
    ASSERT_GE(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("テキストファイルを作成しました。"));
}

TEST_F(MNLogWindow, ThirtyOneRowsPrintOnTwoPages)
{
    // Newest first, 行30 heads page one and 行0 is the 31st line, alone on page two.
    for (int n = 0; n < 31; ++n)
        write(n, QStringLiteral("行%1").arg(n));
    const QList<TMNLogLine> lines = funcMNLogAll(company);
    procMNLogBuild(lines, false, 0);
    const auto pages = printToPdf();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_GT(pages[0].width, pages[0].height) << "landscape";
    const pdfwords::Word* first = pages[0].find(QStringLiteral("行30"));
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->xMin, 20 + 157, 0.6);
    EXPECT_NEAR(first->yMin, 10 + 20 + 10 + 1.2, 1.0);
    EXPECT_TRUE(joined(pages[1]).contains(QStringLiteral("行0")));
    // Also rules out 行10 to 行19, which contain the same text.
    EXPECT_FALSE(joined(pages[1]).contains(QStringLiteral("行1")));
    const pdfwords::Word* page = pages[1].find(QStringLiteral("Page:"));
    ASSERT_TRUE(page);
    EXPECT_NEAR(page->xMin, 20 + 244, 0.6);
    EXPECT_TRUE(joined(pages[0]).contains(QStringLiteral("マイナンバー管理履歴")));
}

TEST_F(MNLogWindow, TheMenuCommandsFindTheirWindows)
{
    registerAdminWindows();
    for (const char* name : {"fmMyNumber", "procMNLogShow", "TmdlKankyo", "fmColorSet"})
        EXPECT_TRUE(isRegistered(QString::fromLatin1(name))) << name;
    // The registry is shared by the whole process, so the entries must not stay for later tests.
    clearRegistry();
}

}  // namespace
}  // namespace wd::admintest
