// The report builder: a three-page report built with the routines renders
// to a PDF whose words sit where they were placed; bars, lines, groups,
// page numbers, the creation-date line (with its era from the installed era
// table) and the printer check.
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "platform/db/Database.h"
#include "platform/testsupport/core/CompanyDrive.h"
#include "platform/report/layout.h"

#include "platform/report/tests/pdfwords.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace wd;
using namespace wd::report;

namespace {

// Holds one report for the length of a test. The report lives in the global MyReport, so two of
// these must not be alive at once. The four 10s are the page margins, which is why the position
// checks below add 10 to an element's own Left and Top.
struct Builder {
    Builder()
    {
        // LineColor is global and LinesAndBars changes it, so it is set again here rather than
        // trusted from the test that ran before.
        LineColor = Qt::black;
        MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 10, 10, 10, 0, false, true, false,
                                    true, false, false);
    }
    ~Builder()
    {
        // The report and the form are released by separate calls, and every test that builds a
        // report makes both.
        procFreeReport(MyReport);
        procFreeReportForm();
    }
};

TEST(GReport, ThreePageReportRendersToPdfWithPageNumbersAndPositions)
{
    Builder b;
    ListDataSource rows({QStringLiteral("name")});
    for (int i = 1; i <= 9; ++i)
        rows.appendRow({QStringLiteral("社員%1").arg(i)});
    MyReport->dataSource = &rows;
    MyReport->pageHeader()->height = 20;
    // A4 is 297 mm high: less the two margins and the 20 mm header, 257 mm remain. Three bands
    // take 240 and a fourth would need 320, so nine rows fill three pages.
    MyReport->detail()->height = 80;  // three rows a page

    procQRLabel(MyReport->pageHeader(), MyPageLabel, QStringLiteral("Page:"), 150, 5, 0, true, 0, 10, 0);
    // Ties the page number to the printing of pages. MyPageLabel has to exist first, because its
    // caption is what gets rewritten from the bare "Page:" for each page.
    procPageNoHook(MyReport);
    procQRLabel(MyReport->pageHeader(), MyPrintable, QStringLiteral("氏名"), 30, 12.5, 0, true, 0, 10, 0);
    // The caption is spread over a width of 40 from Left 80. Its first and last characters are
    // looked up as separate words further down, to check both edges.
    procQRLabelKintou(MyReport->pageHeader(), QStringLiteral("支給額"), 10, 80, 5, 40, 0);
    procQRDBText2(MyReport->detail(), MyPrintable2, &rows, QStringLiteral("name"), QString(), 20, 10, 0, 10, 0);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("three.pdf");
    // With no printer name and an output file given, funcReportPrint writes the PDF straight to
    // that path and asks nothing.
    MyReport->printer.printerName.clear();
    MyReport->printer.outputFile = pdf;
    ASSERT_TRUE(funcReportPrint(MyReport));

    QString error;
    const auto pages = pdfwords::read(pdf, &error);
    ASSERT_EQ(pages.size(), 3u) << error.toStdString();
    for (int p = 0; p < 3; ++p) {
        const auto& words = pages[p].words;
        bool numbered = false;
        // The number is padded away from "Page:" and so reads back as the next word. Testing i + 1
        // < size() keeps words[i + 1] in range and also copes with a page without words, where
        // size() - 1 would wrap round.
        for (size_t i = 0; i + 1 < words.size(); ++i) {
            if (words[i].text == "Page:")
                numbered = words[i + 1].text == QString::number(p + 1);
        }
        EXPECT_TRUE(numbered) << "page " << p + 1 << ": " << pages[p].allText().toStdString();

        const pdfwords::Word* label = pages[p].find(QStringLiteral("氏名"));
        ASSERT_TRUE(label);
        // Left margin 10 plus Left 30 gives 40, and top margin 10 plus Top 12.5 gives 22.5. Half a
        // millimetre is allowed because the box is read back from the PDF.
        EXPECT_NEAR(label->xMin, 10 + 30, 0.5);
        EXPECT_NEAR(label->yMin, 10 + 12.5, 0.5);

        // The spread caption ends at Left + Width.
        const pdfwords::Word* last = pages[p].find(QStringLiteral("額"));
        ASSERT_TRUE(last);
        // The right edge of the last character is checked, not its left: 10 + 80 + 40 = 130. A
        // caption set at its natural width would end well short of that.
        EXPECT_NEAR(last->xMax, 10 + 80 + 40, 0.5);
        const pdfwords::Word* first = pages[p].find(QStringLiteral("支"));
        ASSERT_TRUE(first);
        EXPECT_NEAR(first->xMin, 10 + 80, 0.5);

        // With three rows a page, the pages begin at employees 1, 4 and 7, so a row lost or
        // repeated at a page break shows up here.
        EXPECT_TRUE(pages[p].find(QStringLiteral("社員%1").arg(p * 3 + 1))) << p;
    }
    // Printing leaves the number of pages in this global.
    EXPECT_EQ(PageCount, 3);
}

TEST(GReport, PageLabelCaptionRightAlignsTheNumber)
{
    Builder b;
    procQRLabel(MyReport->pageHeader(), MyPageLabel, QStringLiteral("Page:"), 150, 5, 0, true, 0, 10, 0);
    // Starts the count again, since the page number is kept between calls. The page routines are
    // then called by hand, without printing anything.
    procPageNoClear();
    for (int i = 0; i < 3; ++i)
        procPageNoPrint();
    // The number fills five columns after the caption: four blanks and "3" here, three blanks and
    // "12" after nine more calls. The right edge of the number therefore stays put as digits are
    // added.
    EXPECT_EQ(MyPageLabel->text, QStringLiteral("Page:    3"));
    for (int i = 0; i < 9; ++i)
        procPageNoPrint();
    EXPECT_EQ(MyPageLabel->text, QStringLiteral("Page:   12"));
}

TEST(GReport, LinesAndBars)
{
    Builder b;
    // A colour other than black, so that the pen and brush checks cannot pass on the value the
    // Builder has just set.
    LineColor = QColor(104, 180, 255);
    TQRBand* band = MyReport->detail();
    // One call of procQRLine and the rectangle it should leave. In shapeType 3 is horizontal and 2
    // is vertical. A kind of 2 draws the line as a filled bar, a kind of 1 as a true line shape.
    struct Case {
        int kind, shapeType;
        double left, top, width, height, offset, thickness;
        QRectF expected;
    };
    // A bar grows by half its thickness on every side: thickness 0.4 turns left 10, top 20, width
    // 100 into 9.8, 19.8 and 100.4 by 0.4. A line uses the offset instead, moving its start and
    // keeping its end: offset 2 gives left 12 and width 98, and offset 5 on the vertical one gives
    // top 25 and height 45.
    const Case cases[] = {
        {2, 3, 10, 20, 100, 0, 0, 0.4, QRectF(9.8, 19.8, 100.4, 0.4)},
        {2, 2, 10, 20, 0, 50, 0, 0.2, QRectF(9.9, 19.9, 0.2, 50.2)},
        {1, 3, 10, 20, 100, 1, 2, 0, QRectF(12, 20, 98, 1)},
        {1, 2, 10, 20, 1, 50, 5, 0, QRectF(10, 25, 1, 45)},
    };
    for (const Case& c : cases) {
        procQRLine(band, MyPrintable, ThinPenWidth, c.left, c.top, c.width, c.height, c.offset, c.thickness, 0,
                   c.shapeType, c.kind);
        // procQRLine hands the new element back through MyPrintable, which is a pointer to the
        // base type, so the cast also proves that a shape was made.
        auto* s = dynamic_cast<TQRShape*>(MyPrintable);
        ASSERT_TRUE(s);
        EXPECT_NEAR(s->left, c.expected.left(), 1e-9) << c.kind << "/" << c.shapeType;
        EXPECT_NEAR(s->top, c.expected.top(), 1e-9);
        EXPECT_NEAR(s->width, c.expected.width(), 1e-9);
        EXPECT_NEAR(s->height, c.expected.height(), 1e-9);
        EXPECT_EQ(s->pen.color, LineColor);
        if (c.kind == 2) {
            EXPECT_EQ(s->brush.style, BrushStyle::Solid);
            EXPECT_EQ(s->brush.color, LineColor);
        } else {
            EXPECT_EQ(s->kind, c.shapeType == 3 ? ShapeKind::HorizontalLine : ShapeKind::VerticalLine);
            // The line shape carries its thickness in the pen, whereas the bar carries it in its
            // own width or height.
            EXPECT_DOUBLE_EQ(s->pen.width, kPenUnitMm);
        }
    }
    // A kind of 3 draws nothing. MyPrintable cannot show that, so the number of elements in the
    // band is compared before and after.
    const size_t before = band->elements().size();
    procQRLine(band, MyPrintable, 1, 0, 0, 10, 10, 0, 0, 0, 3, 3);
    EXPECT_EQ(band->elements().size(), before);

    // A shaded cell without outline.
    procQRRect(band, MyPrintable, ShadeColor, 5, 6, 7, 8, 0, 1, 5);
    auto* rect = dynamic_cast<TQRShape*>(MyPrintable);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->brush.color, ShadeColor);
    EXPECT_EQ(rect->pen.style, PenStyle::None);
    LineColor = Qt::black;
}

TEST(GReport, GroupsTakeTheDetailHeight)
{
    Builder b;
    // Has to be set before the groups are added, because the header and footer copy the detail
    // height at the moment they are created.
    MyReport->detail()->height = 6;
    TQRGroup* group = funcGroupAdd(MyReport, QStringLiteral("BumonKey"));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->header.height, 6);
    TQRBand* footer = funcFooterBandAdd(MyReport, group);
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->height, 6);
    // This call makes a group of its own for the expression. The group needs a footer but no
    // visible header, so its header height is 0 while the footer takes the 6 from the detail band.
    TQRBand* groupFooter = funcGroupFooterAdd(MyReport, QStringLiteral("STR(PageKbn) + STR(BumonKey)"));
    ASSERT_TRUE(groupFooter);
    EXPECT_EQ(MyReport->groups().back()->header.height, 0);
    EXPECT_EQ(groupFooter->height, 6);
    TQuickRep* none = nullptr;
    // A null report gives a null group back instead of a crash.
    EXPECT_EQ(funcGroupAdd(none, "x"), nullptr);

    // Rows break into groups on the expression.
    ListDataSource rows({QStringLiteral("BumonKey"), QStringLiteral("name")});
    // Keys 1, 1, 2 make two groups: the first ends when the key changes before row "c", the second
    // at the end of the data. The subtotal footer is therefore found twice.
    for (const auto& [key, name] : {std::pair{1, "a"}, {1, "b"}, {2, "c"}})
        rows.appendRow({key, QString::fromLatin1(name)});
    MyReport->dataSource = &rows;
    procQRLabel(footer, MyPrintable, QStringLiteral("小計"), 10, 0, 0, true, 0, 10, 0);
    // Lays the pages out in memory, so the text can be counted without printing.
    const Document doc = layoutReport(*MyReport);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages[0].findText(QStringLiteral("小計")).size(), 2u);
}

TEST(GReport, MemoVerticalAndDataTexts)
{
    Builder b;
    procQRMemo(MyReport->detail(), MyPrintable, QStringLiteral("摘要"), 5, 5, 10, 30, 2, 9, fsBold);
    auto* memo = dynamic_cast<TQRMemo*>(MyPrintable);
    ASSERT_TRUE(memo);
    // The caption is split into one line for each character, so it reads downwards in a narrow
    // cell.
    EXPECT_EQ(memo->lines, QStringList({"摘", "要"}));
    EXPECT_FALSE(memo->autoSize);
    EXPECT_TRUE(memo->font.bold);
    EXPECT_EQ(memo->alignment, Alignment::Center);

    // Makes a separate label for each character, 6 apart going down, which is why the two
    // characters are searched for one by one afterwards.
    procQRLabelTate(MyReport->detail(), QStringLiteral("扶養"), 10, 40, 5, 99, 6, 0);
    // The band must be high enough for both characters. No data source is set, so the band prints
    // once and each character turns up a single time.
    MyReport->detail()->height = 30;
    const Document doc = layoutReport(*MyReport);
    const auto fu = doc.pages[0].findText(QStringLiteral("扶"));
    const auto you = doc.pages[0].findText(QStringLiteral("養"));
    ASSERT_EQ(fu.size(), 1u);
    ASSERT_EQ(you.size(), 1u);
    EXPECT_NEAR(you[0]->rect.top() - fu[0]->rect.top(), 6, 1e-9);
    EXPECT_NEAR(fu[0]->rect.left(), 10 + 40, 1e-9);
}

TEST(GReport, DamagedPrinterSettingsWarnAndUseTheDefaultPrinter)
{
    // The stored settings are good when the check value equals the number of copies plus
    // kPrnSetCheckBase. A check of 0 beside 2 copies does not match, so the settings count as
    // damaged.
    int check = 0, index = 3, copies = 2;
    PrnSetCheckRef = &check;
    PrnSetIndexRef = &index;
    PrnSetCopiesRef = &copies;
    {
        // Must stand before the Builder, since the warning is raised while the report is being
        // created.
        MsgScript script;
        Builder b;
        // The 2 copies stored with a wrong check value are dropped in favour of 1.
        EXPECT_EQ(MyReport->printer.copies, 1);
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown()[0].kind, MsgKind::Warning);
        EXPECT_EQ(script.shown()[0].lines().at(0), QStringLiteral("プリンタの設定が読み込めません。"));
    }
    check = copies + kPrnSetCheckBase;
    {
        MsgScript script;
        Builder b;
        EXPECT_EQ(script.count(), 0);
        EXPECT_EQ(MyReport->printer.copies, 2);
    }
    // The three references point at locals of this test and would dangle for whichever test
    // creates the next report.
    PrnSetCheckRef = PrnSetIndexRef = PrnSetCopiesRef = nullptr;
}

TEST(GReport, APdfIsNamedByItsFormAndPeriod)
{
    using P = TPdfPeriod;
    // The number is a month or a round depending on the period. A Year name ignores it, as the 4
    // in the third case shows, and a year of 0 drops the period altogether.
    const struct {
        const char* form;
        P period;
        int year, number;
        const char* expected;
    } cases[] = {
        {"給与支給控除一覧表", P::Month, 2026, 11, "給与支給控除一覧表_2026年11月"},
        {"賞与明細書", P::Round, 2026, 1, "賞与明細書_2026年1回目"},
        {"源泉徴収票", P::Year, 2026, 4, "源泉徴収票_2026年分"},
        // Before a month or round is started: the year alone.
        {"勤怠一覧表", P::Month, 2026, 0, "勤怠一覧表_2026年"},
        {"賞与振込一覧表", P::Round, 2026, 0, "賞与振込一覧表_2026年"},
        // No company year, no period.
        {"給与明細書", P::Month, 0, 11, "給与明細書"},
        {"部門別賃金推移表", P::None, 2026, 11, "部門別賃金推移表"},
        // What leads elsewhere or no file system takes is left out.
        {"本人･配偶者/扶養人数一覧表", P::Year, 2026, 0, "本人･配偶者扶養人数一覧表_2026年分"},
        {" ../..\\a:b*c?\"<>|\t ", P::Month, 2026, 3, "....abc_2026年3月"},
        {"", P::Month, 2026, 3, "帳票_2026年3月"},
    };
    // In the last but one case the slashes, colon, star, question mark, quote, angle brackets, bar
    // and tab go, then the outer blanks, which leaves "....abc". An empty form name falls back to
    // a general word for a report.
    for (const auto& c : cases)
        EXPECT_EQ(funcPdfFormName(QString::fromUtf8(c.form), c.period, c.year, c.number), QString::fromUtf8(c.expected))
            << c.form;
}

// The save dialog offers the folder a PDF of the open company was last saved
// to, while it is there, under the name the print set; a refused path is not
// kept, and another company is never offered that folder.
TEST(GReport, APdfIsOfferedTheFolderLastUsedForItsCompany)
{
    test::CompanyDrive drive;
    const QString a = drive.root() + QStringLiteral("/a"), b = drive.root() + QStringLiteral("/b");
    for (const QString& f : {a, b})
        ASSERT_TRUE(QDir().mkpath(f));
    drive.makeDataFolder(QStringLiteral("DAT002"));
    const QString data = drive.systemDataFolder(), other = drive.systemDataFolder(QStringLiteral("DAT002"));
    // The open company is whatever folder SysDef.DataPas names. The raw bytes are kept, so the end
    // of the test can put the global back exactly as it was.
    char savedData[sizeof SysDef.DataPas];
    std::memcpy(savedData, SysDef.DataPas, sizeof savedData);
    setRecordText(SysDef.DataPas, data);
    // Nothing has been saved for this company yet, so this is the fallback folder. Later steps
    // compare with it whenever a remembered folder does not apply.
    const QString first = funcPdfLastFolder();
    EXPECT_NE(first, a);
    EXPECT_TRUE(QFileInfo(first).isDir());

    QStringList offered;
    QString answer;
    const auto ask = PdfFileAsk;
    // Stands in for the save dialog: it notes the suggested path and returns the prepared answer,
    // where an empty string means cancelled. It captures locals by reference, so the earlier
    // function must be put back before the test ends.
    PdfFileAsk = [&](const QString& suggested) {
        offered << suggested;
        return answer;
    };
    // Runs one question through funcPdfTarget and gives the accepted path, or "refused" when the
    // function returns false.
    const auto choose = [&](const QString& path) {
        answer = path;
        report::PrinterSettings s;
        s.askPdfFile = true;
        return funcPdfTarget(s) ? s.outputFile : QStringLiteral("refused");
    };
    MsgScript script;
    {
        // The name holds for the life of this object. The inner one replaces it for its own block,
        // after which the outer name is offered again, and PdfFormName is empty once both are
        // gone.
        const TPdfFormName month(QStringLiteral("給与明細書_2026年11月"));
        EXPECT_EQ(choose(a + QStringLiteral("/明細.pdf")), a + QStringLiteral("/明細.pdf"));
        EXPECT_EQ(offered.takeLast(), QDir(first).filePath(QStringLiteral("給与明細書_2026年11月.pdf")));
        {
            const TPdfFormName round(QStringLiteral("賞与明細書_2026年1回目"));
            // A path in the company's data folder is turned down with one message. The next
            // suggestion still names folder a, so the refused folder was not remembered.
            EXPECT_EQ(choose(drive.dataFolder() + QStringLiteral("/mKaisya.pdf")), QStringLiteral("refused"));
            EXPECT_EQ(offered.takeLast(), a + QStringLiteral("/賞与明細書_2026年1回目.pdf"));
        }
        EXPECT_EQ(script.count(), 1);
        EXPECT_EQ(choose(QString()), QStringLiteral("refused"));  // cancelled
        EXPECT_EQ(offered.takeLast(), a + QStringLiteral("/給与明細書_2026年11月.pdf"));
    }
    EXPECT_TRUE(PdfFormName.isEmpty());
    // Still the one message from the refused path: cancelling is silent.
    EXPECT_EQ(script.count(), 1);

    // Changing DataPas is what switching company amounts to here. The second company gets the
    // fallback, not folder a.
    setRecordText(SysDef.DataPas, other);
    EXPECT_EQ(funcPdfLastFolder(), first);
    EXPECT_EQ(choose(b + QStringLiteral("/x.pdf")), b + QStringLiteral("/x.pdf"));
    setRecordText(SysDef.DataPas, data);
    EXPECT_EQ(funcPdfLastFolder(), a);
    // The remembered folder is checked when it is asked for: once it is gone the fallback comes
    // back, while the other company keeps its folder b.
    ASSERT_TRUE(QDir(a).removeRecursively());
    EXPECT_EQ(funcPdfLastFolder(), first);
    setRecordText(SysDef.DataPas, other);
    EXPECT_EQ(funcPdfLastFolder(), b);

    PdfFileAsk = ask;
    std::memcpy(SysDef.DataPas, savedData, sizeof savedData);
}

TEST(GReport, CreationDateLine)
{
    const QDate day(2024, 4, 1);
    // The flag picks the western year, so the era may be left empty. Month and day are each a
    // blank plus two columns, which gives two blanks before 4 and one before 31.
    procSystemDateText(day, true, {});
    EXPECT_EQ(SystemDateText, QStringLiteral("作成日：2024年  4月  1日"));
    procSystemDateText(day, false, {true, QStringLiteral("令和"), 6});
    EXPECT_EQ(SystemDateText, QStringLiteral("作成日：令和  6年  4月  1日"));
    // For an unknown era the name and the blank after it are left out, and just the year in its
    // two columns remains.
    procSystemDateText(day, false, {false, QString(), 6});
    EXPECT_EQ(SystemDateText, QStringLiteral("作成日： 6年  4月  1日"));
}

// The installed era table in the product folder of a drive of its own.
class SystemDate : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drive.isValid());
        // The alias below is a path without a drive, found under the folder this variable names,
        // so the variable is set before the era table is created.
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        holder = drive.path() + QStringLiteral("/Holdra/Kelton");
        ASSERT_TRUE(QDir().mkpath(holder));
        db::setAlias(QStringLiteral("KeltonHolder"), QStringLiteral("\\Holdra\\Kelton"));
        createGengoTable(db::Database(QStringLiteral("KeltonHolder")));
        clearRecord(KaisyaDef);
    }
    void TearDown() override
    {
        // The company record, the open folder and the alias are shared by the whole process. The
        // folder is closed here, before the temporary drive is deleted along with the fixture.
        clearRecord(KaisyaDef);
        db::closeFolder(holder);
        db::removeAlias(QStringLiteral("KeltonHolder"));
    }

    QTemporaryDir drive;
    QString holder;
};

TEST_F(SystemDate, TheCreationDateInTheCompanysCalendar)
{
    struct Case {
        QDate day;
        int gengoKubun;
        const char* expected;
    };
    // The days lie on both sides of an era change: 30 April 2019 is still year 31 and the next day
    // is year 1 of the new era. A gengoKubun of 1 asks for the western year, 0 for the era.
    const Case cases[] = {
        {{2024, 4, 1}, 1, "作成日：2024年  4月  1日"},
        {{2024, 4, 1}, 0, "作成日：令和  6年  4月  1日"},
        {{2019, 4, 30}, 0, "作成日：平成 31年  4月 30日"},
        {{2019, 5, 1}, 0, "作成日：令和  1年  5月  1日"},
        {{1989, 1, 7}, 0, "作成日：昭和 64年  1月  7日"},
        // Before the first era: the era year is unknown.
        {{1867, 12, 31}, 0, "作成日： 0年 12月 31日"},
    };
    MsgScript script;
    for (const Case& c : cases) {
        KaisyaDef.GengoKubun = c.gengoKubun;
        // Emptied so that a call which sets nothing cannot pass on the text of the case before.
        SystemDateText.clear();
        procSystemDate(QStringLiteral("給与明細"), c.day);
        EXPECT_EQ(SystemDateText, QString::fromUtf8(c.expected)) << c.day.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(script.count(), 0);
}

TEST_F(SystemDate, AMissingEraTableIsReportedOnceAndTheLineStays)
{
    db::Database(QStringLiteral("KeltonHolder")).deleteTable(QStringLiteral("mGengo.db"));
    // The missing table is reported for the western calendar as well, so the table is read
    // whichever year is printed.
    for (const int gengoKubun : {0, 1}) {
        KaisyaDef.GengoKubun = gengoKubun;
        // An older line, dated 31 March, shows that a failed call keeps the text it finds and
        // neither blanks it nor writes a half-made date.
        SystemDateText = QStringLiteral("作成日：令和  6年  3月 31日");
        MsgScript script;
        procSystemDate(QStringLiteral("給与明細"), QDate(2024, 4, 1));
        ASSERT_EQ(script.count(), 1) << gengoKubun;
        EXPECT_EQ(script.shown().at(0).lines().at(0), QStringLiteral("給与明細(procSystemDate)"));
        EXPECT_EQ(SystemDateText, QStringLiteral("作成日：令和  6年  3月 31日"));
    }
}

}  // namespace
