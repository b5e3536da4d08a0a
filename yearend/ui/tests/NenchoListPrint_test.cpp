// The year-end adjustment list: its text file against a file worked out by
// hand (CP932, CR LF, read back by nkf), the separator in a name, the
// clipboard's line ends, and the pages of seven columns.
#include "engine/uMeisai.h"
#include "foundation/core/MsgScript.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/gReport.h"
#include "platform/report/tests/pdfwords.h"
#include "yearend/ui/NenchoListForm.h"
#include "yearend/ui/tests/PrintFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

namespace {

// Runs the list through funcNenchoListRun, where the Result in the choice picks the way out:
// mrAbort writes the text file, mrRetry fills the clipboard and mrOk prints to PdfPrinterFile.
// Employees are stored first with finished year-end figures, and a MsgScript is set up before the
// run to take its messages. The output is then read back as bytes, clipboard text or words found
// in the PDF.
class NenchoListPrint : public YearEndPrintCompany {
protected:
    // The first employee's figures hang together: 1920000 less 930000 is 990000, and 50500 due
    // against 60000 withheld leaves -9500, which the text file test looks for as △9500.
    void twoEmployees(const QString& firstName = QStringLiteral("年調 太郎"))
    {
        addReportEmployee({.key = 1, .code = QStringLiteral("0001"), .name = firstName},
                          {{"KazeiKyuyo", 3000000}, {"SyahoKyuyo", 450000}, {"GensenKyuyo", 60000},
                           {"KoujyoGoKingaku", 1920000}, {"KisoKoujyo", 480000}, {"SyotokuKoujyo", 930000},
                           {"SabikiKazei", 990000}, {"Nenzei", 49500}, {"NenchoNenzei", 50500}, {"KabusokuKin", -9500}});
        addReportEmployee({.key = 2, .code = QStringLiteral("0002"), .name = QStringLiteral("調整 花子"), .gensenKbn = 1},
                          {{"KazeiKyuyo", 2400000}, {"KazeiSyoyo", 500000}, {"KabusokuKin", 1200}});
    }
    TNenchoListChoice choice(int result)
    {
        TNenchoListChoice c;
        // The keys go in as 2, 1, yet the text file test expects employee 1's △9500 in the first
        // data line, so the rows must not simply follow the keys.
        c.Keys = {2, 1};
        c.Result = result;
        c.FileName = out_.filePath(QStringLiteral("list.txt"));
        c.Separator = u',';
        return c;
    }
};

TEST_F(NenchoListPrint, TheTextFileByteForByte)
{
    twoEmployees();
    MsgScript script;
    ASSERT_TRUE(funcNenchoListRun(choice(mrAbort)));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("テキストファイルを作成しました。"));
    QFile got(out_.filePath(QStringLiteral("list.txt")));
    QFile want(QStringLiteral(WD_SOURCE_DIR "/yearend/ui/tests/data/NenchoList2.txt"));
    ASSERT_TRUE(got.open(QIODevice::ReadOnly) && want.open(QIODevice::ReadOnly));
    const QByteArray bytes = got.readAll();
    EXPECT_EQ(bytes, want.readAll());
    // An independent reader takes it as CP932.
    QProcess nkf;
    nkf.start(QStringLiteral("nkf"), {QStringLiteral("--ic=CP932"), QStringLiteral("--oc=UTF-8"), got.fileName()});
    ASSERT_TRUE(nkf.waitForFinished(10000));
    const QStringList lines = QString::fromUtf8(nkf.readAllStandardOutput()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // A header and three data lines, one more than the two employees.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("未徴収税額,")));
    // split keeps the empty piece after a closing separator, so 51 pieces mean 50 separators in
    // the line.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(lines[i].split(u',').size(), 51) << i;
    EXPECT_TRUE(lines[1].contains(QStringLiteral(",△9500,")));
}

TEST_F(NenchoListPrint, ASeparatorInANameWritesTheFileAndWarns)
{
    twoEmployees(QStringLiteral("年調,太郎"));
    MsgScript script;
    ASSERT_TRUE(funcNenchoListRun(choice(mrAbort)));
    // A comma in the name is a warning, not a refusal: the run still returns true, reports the
    // file first and warns second.
    ASSERT_EQ(script.count(), 2);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("テキストファイルを作成しました。"));
    EXPECT_EQ(script.shown().at(1).text, QStringLiteral("データに区切り文字と同じ文字が含まれています。"));
    EXPECT_TRUE(QFile::exists(out_.filePath(QStringLiteral("list.txt"))));
}

TEST_F(NenchoListPrint, TheClipboardWithTabsAndCarriageReturns)
{
    twoEmployees();
    MsgScript script;
    // The choice still names a comma as separator, but the clipboard text must come out with tabs.
    ASSERT_TRUE(funcNenchoListRun(choice(mrRetry)));
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_FALSE(text.contains(u'\n'));
    const QStringList lines = text.split(u'\r');
    ASSERT_EQ(lines.size(), 5);  // four lines, each ended by CR
    EXPECT_TRUE(lines[4].isEmpty());
    EXPECT_EQ(lines[1].split(u'\t').size(), 51);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("未徴収税額\t")));
}

TEST_F(NenchoListPrint, PagesOfSevenColumns)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    for (int k = 1; k <= 13; ++k)
        addReportEmployee({.key = k, .code = QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0'))},
                          {{"KazeiKyuyo", 100000 * k}});
    // The total takes a column of its own: 7 employees need 8 columns and so 2 pages, 13 fill 14
    // columns on 2 pages, and 6 fill one page of 7.
    const struct {
        int employees, pages;
    } cases[] = {{7, 2}, {13, 2}, {6, 1}};
    for (const auto& c : cases) {
        PdfPrinterFile = out_.filePath(QStringLiteral("list%1.pdf").arg(c.employees));
        TNenchoListChoice ch;
        for (int k = 1; k <= c.employees; ++k)
            ch.Keys << k;
        ch.Result = mrOk;
        MsgScript script;
        ASSERT_TRUE(funcNenchoListRun(ch));
        QString error;
        const auto pages = pdfwords::read(PdfPrinterFile, &error);
        ASSERT_EQ(int(pages.size()), c.pages) << c.employees << error.toStdString();
        // Every page with every row, its columns at their places.
        for (const pdfwords::Page& p : pages) {
            EXPECT_TRUE(p.find(QStringLiteral("未徴収税額"))) << c.employees;
            EXPECT_TRUE(p.allText().contains(QStringLiteral("年末調整一覧表")));
        }
        const pdfwords::Page& last = pages.back();
        // The grand total's header: its name above, the count below.
        const pdfwords::Word* total = last.find(QStringLiteral("総合計"));
        ASSERT_TRUE(total) << c.employees;
        // The total stands in column n % 7 of the last page, with columns 22 wide starting at 46:
        // for 7 employees its centre is at 57, for 13 and for 6 at 189.
        EXPECT_NEAR((total->xMin + total->xMax) / 2, 20 + 26 + 22 * ((c.employees) % 7) + 11, 0.3) << c.employees;
        EXPECT_TRUE(last.find(QStringLiteral("%1名").arg(c.employees))) << c.employees;
        // MyReport is shared, so this case's report is let go before the next run; TearDown does
        // so just once, after the test.
        procFreeReport(MyReport);
    }
}

TEST_F(NenchoListPrint, NothingChosenIsNothingToList)
{
    MsgScript script;
    TNenchoListChoice c;
    EXPECT_FALSE(funcNenchoListRun(c));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("対象データがありません。"));
}

}  // namespace
