// The bank transfer on paper and through its windows: the transfer list
// and the request form read back from PDF by text and millimetres, the
// source-account dialog, the file run from its dialog, and the print
// menus reaching every entry.
#include "payreports/tests/FBFixture.h"
#include "payreports/ui/FBDataCreate.h"
#include "payreports/ui/PayReportWindows.h"
#include "payreports/ui/mPrintFuriMotoBank.h"
#include "payreports/ui/uFBDataList.h"
#include "payreports/ui/uGinkouFurikomiList.h"

#include "foundation/core/MsgScript.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mFBData.h"
#include "foundation/printing/mPrintForm1.h"
#include "payreports/ui/tests/ShownAt.h"
#include "platform/report/render.h"
#include "shell/PrintMenu.h"
#include "shell/WindowRegistry.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace wd::payreports::test {
namespace {

// Adds a second employee paid from another account to the inherited company, so lists have two
// account groups. The report under test is the global MyReport: a test builds it, and render()
// writes it to a PDF in dir_ and reads the words back.
class FBPrint : public FBCompany {
protected:
    void SetUp() override
    {
        FBCompany::SetUp();
        employee(2, "B7", "乙", 0);
        transferRow(2, 1, 0, 2, 2, "0000009", QStringLiteral("ｵﾂ"));
        payslip(2, 0, 6, {{"GokeiKey5", 54}, {"GokeiKin5", 1000}});
    }
    void TearDown() override
    {
        // Runs even when an ASSERT leaves the test early, so a half-checked report does not reach
        // the next test through the global.
        procFreeReport(MyReport);
        procFreeReportForm();
        // KaisyaDef outlives the test, so the setting goes back to 1 for whoever runs next.
        KaisyaDef.GengoKubun = 1;
        FBCompany::TearDown();
    }
    std::vector<pdfwords::Page> render()
    {
        const QString pdf = dir_.filePath(QStringLiteral("out.pdf"));
        QString error;
        // EXPECT is used because a fatal ASSERT can't stand in a function that returns a value.
        // Rendering goes on to the read after a failure, and the caller's page checks then report
        // it.
        EXPECT_TRUE(report::renderPdf(*MyReport, pdf, &error)) << error.toStdString();
        return pdfwords::read(pdf, &error);
    }
    QTemporaryDir dir_;
};

TEST_F(FBPrint, TransferListRowsAndTotalsAtTheirPlaces)
{
    TFuriKomiChoice c;
    c.kai = 6;
    // One pair for each employee of the fixture; in the printed list they fall under different
    // source accounts.
    c.rows = {{1, 1}, {2, 1}};
    const QList<TFuriKomiRow> rows = procFurikomiDataMake(c);
    procFurikomiTableWrite(rows);
    TFurikomiPrint p;
    p.kai = 6;
    p.shade = QColor(223, 239, 255);
    procFurikomiReportMake(p, rows);
    const auto pages = render();
    ASSERT_EQ(pages.size(), 1u);
    const pdfwords::Page& page = pages[0];
    EXPECT_TRUE(shownAt(page, QStringLiteral("給与振込一覧表"), 110, 12, C));
    EXPECT_TRUE(shownAt(page, QStringLiteral("6月分給与"), 110, 18, C));
    EXPECT_TRUE(shownAt(page, QStringLiteral("ソート順：振込元口座ごとの振込先金融機関"), 20, 25, L));
    EXPECT_TRUE(shownAt(page, QStringLiteral("振込先金融機関"), 52.5, 33, C));
    EXPECT_TRUE(shownAt(page, QStringLiteral("口座名カナ"), 154.5, 31, C));
    // 25 lines share 241 mm, so the pitch is 9.64 mm. Texts sit 3 mm below a line's top: top(1) is
    // 40 + 9.64 + 3 = 52.64 and top(4) is 81.56.
    const double row = 241.0 / 25;
    const auto top = [&](int n) { return 40 + row * n + 3; };
    // Account 1's band, its row, account 2's band, its row, the totals.
    EXPECT_TRUE(shownAt(page, QStringLiteral("電信扱い"), 102.5, top(0), C));
    // Account 1 has a single row, so its band total and the row's own amount are both 250,000, one
    // line apart.
    EXPECT_TRUE(shownAt(page, QStringLiteral("250,000"), 199, top(0), R));
    EXPECT_TRUE(shownAt(page, QStringLiteral("0012345"), 121, top(1), L));
    EXPECT_TRUE(shownAt(page, QStringLiteral("250,000"), 199, top(1), R));
    // The kana name stands 2 mm higher in its line than the other texts, at 50.64 mm instead of
    // 52.64.
    EXPECT_TRUE(shownAt(page, QStringLiteral("ｺｳ"), 137, 40 + row + 1, L));
    EXPECT_TRUE(shownAt(page, QStringLiteral("文書扱い"), 102.5, top(2), C));
    EXPECT_TRUE(shownAt(page, QStringLiteral("当座"), 90, top(2), C));
    EXPECT_TRUE(shownAt(page, QStringLiteral("1,000"), 199, top(3), R));
    // "合　計" centred on 52.5: three 9-point full-width characters.
    EXPECT_TRUE(shownAt(page, QStringLiteral("合"), 52.5 - 1.5 * 9 * 25.4 / 72, top(4), L));
    EXPECT_TRUE(shownAt(page, QStringLiteral("2"), 119, top(4), R));
    // Both accounts together: 250,000 + 1,000.
    EXPECT_TRUE(shownAt(page, QStringLiteral("251,000"), 199, top(4), R));

    // Orders 3-5: no account bands, the totals still count every row.
    procFreeReport(MyReport);
    p.sortKind = 4;
    procFurikomiReportMake(p, rows);
    const auto plain = render();
    EXPECT_TRUE(shownAt(plain[0], QStringLiteral("0012345"), 121, top(0), L));
    EXPECT_FALSE(plain[0].allText().contains(QStringLiteral("電信扱い")));
    EXPECT_TRUE(shownAt(plain[0], QStringLiteral("251,000"), 199, top(2), R));
}

// Sixteen rows are one more than a sheet holds, which forces a second sheet and separates sheet
// totals from run totals.
TEST_F(FBPrint, RequestFormSheetsTotalsOffsetsAndMarks)
{
    KaisyaDef.GengoKubun = 1;  // Western dates: the era year still prints
    QList<TFBListRow> rows;
    for (int i = 0; i < 16; ++i) {
        TFBListRow r;
        // 13 single bytes, then a double-byte character on bytes 14-15.
        r.KinyuuMei = QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽ銀行ﾃｽﾄ");
        r.SitenMei = QStringLiteral("本店営業部第二課");
        // Row 1 alone gets the other deposit kind, so its mark must land at a different height
        // within the row than row 0's.
        r.KouzaSyumoku = i == 1 ? 1 : 0;
        r.KouzaNo = QStringLiteral("%1").arg(1000000 + i);
        r.KouzaNM = QStringLiteral("名義%1").arg(i);
        r.KouzaKN = QStringLiteral("ﾒｲｷﾞ%1").arg(i);
        // Each amount differs by 1, so a skipped or repeated row changes the totals.
        r.Kingaku = 1000 + i;
        r.DensinKbn = true;
        rows << r;
    }
    TFBListPrint p;
    p.month = 6;
    p.day = 25;
    procFBListReportMake(p, rows);
    const auto pages = render();
    ASSERT_EQ(pages.size(), 2u);
    const pdfwords::Page& one = pages[0];
    EXPECT_TRUE(shownAt(one, QStringLiteral("ﾃｽﾄｼﾖｳｼﾞ(ｶ"), 44, 41.5, L));
    EXPECT_TRUE(shownAt(one, QStringLiteral("株式会社テスト"), 44, 46.7, L));
    EXPECT_TRUE(shownAt(one, QStringLiteral("6"), 143, 50.6, R));   // 令和6 of the pay date
    EXPECT_TRUE(shownAt(one, QStringLiteral("6"), 157, 50.6, R));   // month
    EXPECT_TRUE(shownAt(one, QStringLiteral("25"), 170, 50.6, R));  // day
    EXPECT_TRUE(shownAt(one, QStringLiteral("2"), 184, 51.4, R));   // sheets
    EXPECT_TRUE(shownAt(one, QStringLiteral("1"), 188, 51.4, L));   // this sheet
    // The double-byte 銀 would straddle bytes 14 and 15, so it moves whole to the second line
    // instead of being cut in half.
    EXPECT_TRUE(shownAt(one, QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽ"), 26, 60, L));
    EXPECT_TRUE(shownAt(one, QStringLiteral("銀行ﾃｽﾄ"), 26, 64.5, L));
    // Six double-byte characters, 12 bytes, fill the branch name's first line; the other two go
    // below.
    EXPECT_TRUE(shownAt(one, QStringLiteral("本店営業部第"), 52, 60, L));
    EXPECT_TRUE(shownAt(one, QStringLiteral("二課"), 52, 64.5, L));
    EXPECT_TRUE(shownAt(one, QStringLiteral("1000000"), 79, 62.1, L));
    EXPECT_TRUE(shownAt(one, QStringLiteral("ﾒｲｷﾞ0"), 98, 58, L));
    EXPECT_TRUE(shownAt(one, QStringLiteral("名義0"), 98, 64, L));
    EXPECT_TRUE(shownAt(one, QStringLiteral("1,000"), 172, 62.1, R));
    // The deposit mark: ordinary on row 0, current on row 1; the
    // telegraphic mark on every row.
    EXPECT_TRUE(shownAt(one, QStringLiteral("○"), 75.5, 58.1, C));
    // Rows are 12 mm apart, so an ordinary mark on row 1 would be at 70.1. The mark for a current
    // account is 3.9 mm lower, at 74.0.
    EXPECT_TRUE(shownAt(one, QStringLiteral("○"), 75.5, 74.0, C));
    // Row 14 is the last on the sheet: 62.1 + 168 = 230.1 mm.
    EXPECT_TRUE(shownAt(one, QStringLiteral("○"), 179.5, 62.1 + 12 * 14, C));
    // Sheet totals, then the run's.
    EXPECT_TRUE(shownAt(one, QStringLiteral("15"), 139, 242, R));
    // Fifteen rows give 15 × 1,000 plus 0 + 1 + … + 14 = 105. The run's total adds the sixteenth
    // row's 1,015 and comes to 16,120.
    EXPECT_TRUE(shownAt(one, QStringLiteral("15,105"), 172, 242, R));
    EXPECT_TRUE(shownAt(one, QStringLiteral("16"), 139, 252, R));
    EXPECT_TRUE(shownAt(one, QStringLiteral("16,120"), 172, 252, R));
    const pdfwords::Page& two = pages[1];
    EXPECT_TRUE(shownAt(two, QStringLiteral("2"), 188, 51.4, L));
    // The sixteenth row starts again at the first row's height on the second sheet.
    EXPECT_TRUE(shownAt(two, QStringLiteral("1,015"), 172, 62.1, R));
    EXPECT_TRUE(shownAt(two, QStringLiteral("1"), 139, 242, R));
    EXPECT_TRUE(shownAt(two, QStringLiteral("16,120"), 172, 252, R));
    // 1,016 would be the amount of a seventeenth row, so its absence shows the list stops at the
    // last one.
    EXPECT_FALSE(two.allText().contains(QStringLiteral("1,016")));

    // Offsets of 5 mm right and 3 mm down move every text: the rows once,
    // the fixed items (placed inside the margins they also move) twice, and
    // the deposit mark down once more.
    procFreeReport(MyReport);
    p.x = 5;
    p.y = 3;
    procFBListReportMake(p, rows);
    const auto moved = render();
    // A fixed item moves twice: 44 + 2 × 5 = 54 and 41.5 + 2 × 3 = 47.5.
    EXPECT_TRUE(shownAt(moved[0], QStringLiteral("ﾃｽﾄｼﾖｳｼﾞ(ｶ"), 54, 47.5, L));
    // A row text moves once: 26 + 5 = 31 and 60 + 3 = 63.
    EXPECT_TRUE(shownAt(moved[0], QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽ"), 31, 63, L));
    EXPECT_TRUE(shownAt(moved[0], QStringLiteral("1,000"), 177, 65.1, R));
    // The mark goes right once but down twice: 75.5 + 5 = 80.5 and 58.1 + 6 = 64.1.
    EXPECT_TRUE(shownAt(moved[0], QStringLiteral("○"), 80.5, 64.1, C));
}

TEST_F(FBPrint, SourceAccountDialogListsAndHandsOnItsChoice)
{
    // Gives employee 1 a second transfer, paid from account 2. The dialog then has two accounts
    // and three rows, and employee 1 is listed twice.
    transferRow(1, 2, 0, 2, 2, "0000004", QStringLiteral("ｺｳ ﾆ"));
    PrnSikyuKbn = 0;
    TmdlPrintFuriMotoBank d;
    d.FormCreate();
    ASSERT_EQ(d.klstFuriMoto->count(), 2);
    EXPECT_EQ(d.klstSyain->count(), 3);
    EXPECT_TRUE(d.btnOk->isEnabled());
    d.klstFuriMoto->item(0)->setSelected(false);
    // Refills the employee list from the accounts still selected. With account 1 dropped, the two
    // rows of account 2 remain.
    d.procSelectSyainExec();
    EXPECT_EQ(d.klstSyain->count(), 2);
    d.klstSyain->item(0)->setSelected(false);
    d.kcboxSort->setCurrentIndex(2);
    d.btnOkClick();
    EXPECT_EQ(PrnSelectKeys, QStringLiteral("2"));
    // The employee keys and the row IDs run in parallel: the one row left selected is row 1 of
    // employee 2.
    EXPECT_EQ(PrnSelectSyainKeys, QStringLiteral("2"));
    EXPECT_EQ(PrnSelectRowIDs, QStringLiteral("1"));
    EXPECT_EQ(PrnSortKind, 2);
    // No account chosen: every account's rows, every key handed on.
    d.klstFuriMoto->clearSelection();
    d.procSelectSyainExec();
    EXPECT_EQ(d.klstSyain->count(), 3);
    d.btnOkClick();
    EXPECT_EQ(PrnSelectKeys, QStringLiteral("1,2"));
    // Keys are handed on once per row, not per employee, so employee 1 appears twice. The refill
    // also selects every row again, as the item deselected earlier is back.
    EXPECT_EQ(PrnSelectSyainKeys, QStringLiteral("1,1,2"));
}

TEST_F(FBPrint, FileRunFromItsDialog)
{
    const QString path = dir_.filePath(QStringLiteral("FB.txt"));
    MsgScript script;
    // The first function opens the dialog and the second works it while it is open, so the message
    // has been shown by the time this call returns.
    runWithDialog<TmdlFBData>([] { procFBDataCreate(0); },
                              [&](TmdlFBData& d) {
                                  EXPECT_EQ(d.kedtMonth->text(), QStringLiteral("6"));
                                  EXPECT_EQ(d.kedtDay->text(), QStringLiteral("25"));
                                  EXPECT_EQ(d.kedtRecordLength->text(), QStringLiteral("120"));
                                  EXPECT_EQ(d.kcmbKaisyaKouza->count(), 2);
                                  d.kedtFileName->setText(path);
                                  d.btnOk->click();
                              });
    ASSERT_EQ(script.count(), 1);
    // The index is zero-based, so this is the message's third line. value() gives an empty string
    // for a missing line, which fails the comparison without crashing.
    EXPECT_EQ(script.shown().at(0).lines().value(2), QStringLiteral("振込件数 1件"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared as raw bytes, so encoding and line ends count as well as the text.
    EXPECT_EQ(f.readAll(), fixtureBytes("fb_salary_one.txt"));
    // The run also stores the file name typed in the dialog in the settings.
    EXPECT_EQ(funcFBSettingsRead().FileName, path);
}

TEST_F(FBPrint, TransferListCopiedFromItsDialog)
{
    // Text left from earlier can't satisfy the comparison at the end.
    QGuiApplication::clipboard()->clear();
    MsgScript script;
    runWithDialog<TmdlPrintFuriMotoBank>([] { procPRGinkouFurikomiList(0); },
                                         [](TmdlPrintFuriMotoBank& d) {
                                             EXPECT_EQ(d.kcboxSort->count(), 6);
                                             // isHidden() asks about the button itself, while
                                             // isVisible() would also depend on its parents being
                                             // shown.
                                             EXPECT_FALSE(d.btnCopy->isHidden());
                                             // The index is the sort order, and 3 is the first
                                             // order without account bands, which is why the
                                             // copied text has none.
                                             d.kcboxSort->setCurrentIndex(3);
                                             d.btnCopy->click();
                                         });
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("クリップボードへコピーしました。"));
    // Tabs, every line but the last ended by CR alone, no account lines.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("振込先金融機関\t種類\t振込区分\t口数\t口座番号\t口座名\t口座名カナ\t振込金額\r"
                             "三井住友 神保町\t普通\t\t\t0012345\t名義1の1\tｺｳ ﾀﾛｳ\t250000\r"
                             "三井住友 神保町\t普通\t\t\t0000009\t名義2の1\tｵﾂ\t1000\r"
                             "合  計\t\t\t2\t\t\t\t251000"));
    // The run must drop its working tables before it returns.
    EXPECT_FALSE(tempTableExists(QStringLiteral("tFuriKomi")));
    EXPECT_FALSE(tempTableExists(QStringLiteral("tPrintSyain")));
}

TEST(FBEntries, EverySalaryAndBonusPrintEntryIsInTheProgram)
{
    // The registry is shared by the whole program, so it is emptied first to make sure the entries
    // found come from this registration, and again at the end.
    clearRegistry();
    registerPayReportWindows();
    for (const char* form : {"fmMKyuyo", "fmMSyoyo"})
        for (const PrintEntry& e : findPrintSubMenu(QLatin1String(form))->entries)
            EXPECT_TRUE(isRegistered(e.routine)) << e.entry.toStdString();
    // These two entries are looked up by name, apart from the two form menus above.
    for (const char* entry : {"Nencyo11", "Nencyo14"})
        EXPECT_TRUE(isRegistered(findPrintEntry(QLatin1String(entry))->routine)) << entry;
    clearRegistry();
}

}  // namespace
}  // namespace wd::payreports::test
