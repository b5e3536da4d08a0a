// The ledgers and the candidates list printed to PDF and read back: lines
// at the grid's pitch, a page of twenty-five or thirty-five, the headings of
// the months and the closing count; and the entries through their dialogs.
#include "socialins/ui/SyahoDaichoForms.h"

#include "foundation/core/MsgScript.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/mPrint.h"
#include "payreports/ui/mPrintGetudo.h"
#include "payreports/ui/tests/ShownAt.h"
#include "shell/WindowRegistry.h"
#include "socialins/GradeTable.h"
#include "socialins/ui/SocialInsuranceWindows.h"
#include "socialins/ui/tests/SocialUiFixture.h"
#include "socialins/uSyaho.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

namespace wd::socialins {
namespace {

using test::shownAt;

// Feeds the ledger and the candidates list with rows made in memory and checks where their words
// land in the PDF, then runs the ledger's menu entry against stored employees with its dialog
// operated by the test. The layout tests number their rows from 1, so a row's code tells which
// page and line it belongs on. LedgerEntries builds on the same fixture but stores its data in the
// company, because the entry selects the rows itself. MyReport is shared by all the printing code
// here and is released after each test.
class Ledgers : public test::SocialUi {
protected:
    void SetUp() override
    {
        SocialUi::SetUp();
        salaryMonthsDone(6, 7);
        SyahoWorkYY = 2024;
        SyahoWorkMM = 10;
    }
    void TearDown() override
    {
        // Report and form are released before the base closes the work folder.
        procFreeReport(MyReport);
        procFreeReportForm();
        SocialUi::TearDown();
    }
    // A candidate whose code, name and health number follow from n; row(26) is "C26". Calling it
    // again with the same n gives equal values, so the tests use it for the expected code too.
    static TKaiteiRow row(int n)
    {
        TKaiteiRow r;
        r.SyainKey = n;
        r.SyainCD = QStringLiteral("C%1").arg(n, 2, 10, QLatin1Char('0'));
        r.SyainNM = QStringLiteral("社員%1").arg(n);
        r.KenkoNONull = false;
        r.KenkoNO = n;
        // Index 0 is unused. Index 1 is the latest month, so September, August and July stand
        // against 30, 31 and 31 days.
        r.KisoMM = {0, 9, 8, 7};
        r.KisoDD = {0, 30, 31, 31};
        r.Kinsen = {Currency(), Currency::fromYen(300000), Currency::fromYen(300000), Currency::fromYen(300000)};
        r.JyuzenKenpo = r.JyuzenKounen = Currency::fromYen(280000);
        // 305,000 is deliberately not a grade amount: it falls into grade 22, whose amount is
        // 300,000, so a print of the pay can be told from a print of the grade.
        r.KaiteiKenpo = r.KaiteiKounen = Currency::fromYen(305000);
        r.HeikinZuiji = Currency::fromYen(305000);
        r.ZuijiFlg = true;
        return r;
    }
    static std::vector<TKaiteiRow> rows(int n)
    {
        std::vector<TKaiteiRow> v;
        for (int i = 1; i <= n; ++i)
            v.push_back(row(i));
        return v;
    }
    TDaichoHeader header(const QString& title)
    {
        TDaichoHeader h;
        h.title = title;
        h.makeDay = encodeDate(2024, 10, 5);
        return h;
    }
    GradeTable grades;
};

TEST_F(Ledgers, TwentySixEmployeesFillAPageAndStartASecond)
{
    const auto v = rows(26);
    std::vector<TDaichoLine> lines;
    // One line is made for each row in the same order, since procSyahoDaichoMake receives the two
    // lists side by side.
    for (const TKaiteiRow& r : v)
        lines.push_back(funcDaichoLine(r, true, grades, eras));
    procSyahoDaichoMake(v, lines, header(QStringLiteral("月額変更台帳")));
    const auto pages = printtest::printedPages(pdf(QStringLiteral("daicho.pdf")));
    ASSERT_EQ(pages.size(), 2u);
    // Detail lines from 40 mm, 241/25 mm apart; the texts 3 mm down.
    const double pitch = 241.0 / 25;
    for (int i : {0, 1, 24})
        EXPECT_TRUE(shownAt(pages[0], row(i + 1).SyainCD, 20 + 13, 40 + i * pitch + 3, 0));
    EXPECT_TRUE(shownAt(pages[1], QStringLiteral("C26"), 33, 43, 0));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("300,000"), 20 + 136, 41, 1));
    // The month columns are 17.5 mm apart, so the right edge at 153.5 is August's. The days stand
    // 4 mm below the pay, which is printed at 41 mm.
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("31)"), 20 + 153.5, 45, 1));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("22"), 20 + 107.5, 43, 1)) << "305,000 is grade 22";
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("○"), 20 + 176, 43, 2));
    // The months of the pay, earliest first, in the column heading.
    EXPECT_TRUE(shownAt(pages[1], QStringLiteral("7月"), 20 + 128.25, 35.5, 2));
    EXPECT_TRUE(shownAt(pages[1], QStringLiteral("9月"), 20 + 163.25, 35.5, 2));
    bool numbered = false;
    // The number's exact x is not pinned; a "2" right of 190 mm at the height of the page line is
    // enough.
    for (const pdfwords::Word& w : pages[1].words)
        numbered = numbered || (w.text == QStringLiteral("2") && w.xMin > 190 && std::abs(w.yMin - 20) < 0.3);
    EXPECT_TRUE(numbered) << "the second page's number after \"Page:\"";
    EXPECT_TRUE(pages[0].find(QStringLiteral("株式会社テスト")));
}

// Thirty-six is one more than a page holds, so the last row and the count share the second page. A
// line is about 6.74 mm high: C35 is expected near 275.86 mm, C36 at 46.6 mm and the count one
// line lower, near 53.34 mm.
TEST_F(Ledgers, ThirtySixCandidatesEndWithTheirCountOnThePageAfter)
{
    procGetsuHenListMake(rows(36), 2024, 10, grades, header(QStringLiteral("月額変更予定者確認表")));
    const auto pages = printtest::printedPages(pdf(QStringLiteral("kouho.pdf")));
    ASSERT_EQ(pages.size(), 2u);
    const double pitch = 236.0 / 35;
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("C35"), 21, 45 + 34 * pitch + 1.6, 0));
    EXPECT_TRUE(shownAt(pages[1], QStringLiteral("C36"), 21, 46.6, 0));
    EXPECT_TRUE(shownAt(pages[1], QStringLiteral("【合計"), 39, 45 + pitch + 1.6, 0));
    EXPECT_TRUE(pages[1].find(QStringLiteral("36名】")));
    // The count follows the last row and must not appear at the foot of a full page before it.
    EXPECT_FALSE(pages[0].find(QStringLiteral("【合計")));
    // The planned amount is the grade's, not the revised pay.
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("300,000"), 20 + 152, 46.6, 1));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("305,000"), 20 + 71, 46.6, 1));
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("令和6年10月"), 110, 20, 2));
}

// ----------------------------------------------------------------- entries

class LedgerEntries : public Ledgers {
protected:
    // Stores an employee and a determined annual row that rises from 280,000 to 300,000, which the
    // ledger shows as grades 21 to 22 for health and 18 to 19 for pension.
    void teijiRow(int key)
    {
        // The comma in the second name shows that fields are separated by tabs and the name is
        // copied unquoted.
        insured(key, {{"SyainCD", QStringLiteral("E%1").arg(key)},
                      {"SyainNM", key == 2 ? "佐藤,花子" : "山田"}});
        // The row is stored under July although SetUp's work month is October; the annual ledger
        // still finds it.
        syahoRow(key, 2024, 7,
                 {{"SiharaiKiso3MM", 4},         {"SiharaiKiso2MM", 5},         {"SiharaiKiso1MM", 6},
                  {"SiharaiKiso3DD", 30},        {"SiharaiKiso2DD", 31},        {"SiharaiKiso1DD", 30},
                  {"HousyuKinsen3", 300000.0},   {"HousyuKinsen2", 300000.0},   {"HousyuKinsen1", 300000.0},
                  {"JyuzenKenpo", 280000.0},     {"JyuzenKounen", 280000.0},    {"SanKisoRepMakeKbn", 1},
                  {"TeijiFlg", true},            {"SyuseiFlg", true},           {"KenkoGetugaku", 280000.0},
                  {"KonenGetugaku", 280000.0}});
    }
};

TEST_F(LedgerEntries, TheAnnualLedgerGoesToTheClipboardEveryLineEndedByACarriageReturn)
{
    teijiRow(1);
    teijiRow(2);
    MsgScript script;
    // The entry opens its print dialog, and the second function acts on that dialog by pressing
    // Copy instead of printing.
    payreports::test::runWithDialog<TmdlPrint>([] { procPRSyahoDaicho(0); },
                                               [](TmdlPrint& d) { d.btnCopy->click(); });
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("クリップボードへコピーしました。"));
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
    EXPECT_TRUE(text.endsWith(QLatin1Char('\r')));
    // Each line ends with a carriage return, so a plain split would leave an empty piece after the
    // last one. Skipping it leaves the heading and two employees.
    const QStringList lines = text.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    // Amounts are copied without thousands separators. Sex and birthday come from insured()
    // itself, as teijiRow passes neither. The sixteen fields match the heading's sixteen checked
    // below.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("2\tE2\t佐藤,花子\t男\t1980/01/01\t21等級\t18等級\t22等級\t19等級\t300000\t30\t300000\t31\t300000\t30\t○")))
        << lines[2].toStdString();
    EXPECT_EQ(lines[0].split(QLatin1Char('\t')).size(), 16);
}

// No determination is stored, so the month list is empty, yet the dialog still opens and Preview
// can be pressed. The answer is the message, and no report is left in MyReport.
TEST_F(LedgerEntries, AMonthlyLedgerWithoutMonthsHasNothingToShow)
{
    MsgScript script;
    payreports::test::runWithDialog<payreports::TmdlPrintGetudo>([] { procPRSyahoDaicho(1); },
                                                                 [](payreports::TmdlPrintGetudo& d) {
                                                                     EXPECT_EQ(d.kcmbGetudo->count(), 0);
                                                                     d.btnPreview->click();
                                                                 });
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("対象データがありません"));
    EXPECT_EQ(MyReport, nullptr);
}

TEST(SocialInsuranceMenu, TheLedgersAndListsAreReachedByName)
{
    // The registry is shared by the whole test program, so it is emptied before registering, to
    // prove that this call adds the names, and again afterwards.
    clearRegistry();
    registerSocialInsuranceWindows();
    for (const char* name : {"procPRSyahoDaicho", "procPRGetsuHenList"})
        EXPECT_TRUE(isRegistered(QString::fromLatin1(name))) << name;
    clearRegistry();
}

}  // namespace
}  // namespace wd::socialins
