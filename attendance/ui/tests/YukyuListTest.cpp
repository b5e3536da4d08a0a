// "有給休暇マスター一覧表" rendered to PDF and read back by text and place.
#include "attendance/ui/YukyuList.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mPrintForm1.h"
#include "foundation/printing/tests/PrintedReport.h"
#include "processing/tests/ProcessingFixture.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace wd::attendance {
namespace {

// Both tests take the same path: employee() writes the table rows, procYukyuReportMake() builds
// the report from them and from KaisyaDef, and print() renders it to a PDF whose words are read
// back with their places. The report is shared state in MyReport and is not handed from step to
// step, so the report has to be made before print() is called.
class YukyuList : public processing::test::ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        LineColor = Qt::black;
        ShadeColor = QColor(223, 239, 255);
        PrnSortKind = 0;
        // An employee whose department is not found is left off the list, so the ordinary
        // employees need this row. The second test moves one to department 77 to show it.
        setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 1, {{"BumonCD1", "01"}});
        setRecordText(KaisyaDef.KaisyaMei, QStringLiteral("株式会社テスト"));
        KaisyaDef.PaidKubun = true;
        KaisyaDef.PaidZenKuri = true;
        KaisyaDef.PaidMaxDays = 20;
        KaisyaDef.KyuyoSyoriMM = 4;
    }
    void TearDown() override
    {
        // TearDown runs after a fatal assertion too, so a report left by a test that stopped half
        // way is freed here.
        procFreeReport(MyReport);
        procFreeReportForm();
        ProcessingCompany::TearDown();
    }
    void employee(int key, const QVariantMap& row)
    {
        // The first test expects a service ending in 5 months. Counted to the printed date, 1 May
        // 2024, this hire date would give 3 years 6 months, so service does not run to the printed
        // date.
        addEmployee({.key = key, .nyusyaDay = encodeDate(2020, 10, 21)});
        setFields(QStringLiteral("tYukyu.DB"), QStringLiteral("Syain"), key, row);
    }
    std::vector<pdfwords::Page> print()
    {
        return printtest::printedPages(QDir(drive_.path()).filePath(QStringLiteral("list.pdf")));
    }
    // Gaps are removed so that an expected text matches however the PDF splits it into words. A
    // match can therefore also run across two neighbouring words.
    static QString text(const pdfwords::Page& p) { return p.allText().remove(QLatin1Char(' ')); }
    // The words on the line of a word, from that word rightwards.
    static QString lineFrom(const pdfwords::Page& p, const QString& word)
    {
        QString out;
        for (const pdfwords::Word* w : p.lineFrom(word, 0.8))
            out += w->text;
        return out;
    }
};

constexpr double kLeft = 20;  // the left margin: positions are from the printable area

TEST_F(YukyuList, TwentyRowsAPageAtTheirPlaces)
{
    QList<int> keys;
    for (int k = 1; k <= 21; ++k) {
        // The values differ from column to column because a cell is later found by its text.
        // YukyuZan is not what the others come to (11 - 1 - 2 + 7.5 = 15.5), so finding 12.25
        // shows that the stored figure is printed, not a recomputed one.
        employee(k, {{"ZenFuyo", 10.0}, {"ZenSyoka", 2.5}, {"ZenZan", 7.5}, {"KonFuyo", 11.0}, {"KonSyoka", 1.0},
                     {"TimeDays", 2.0}, {"YukyuZan", 12.25}, {"ZanTime", 15.3}});
        keys << k;
    }
    ASSERT_TRUE(procYukyuReportMake(company(), keys, true, encodeDate(2024, 5, 1)));

    // The ruling is on the page: three thick rules across and two down,
    // ten thin lines down and nineteen across, every page alike.
    int thinAcross = 0, thinDown = 0, thick = 0;
    for (const auto& e : funcReportBand(MyReport)->elements()) {
        const auto* s = dynamic_cast<const report::Shape*>(e.get());
        ASSERT_TRUE(s);
        if (s->kind == report::ShapeKind::HorizontalLine) {
            ++thinAcross;
            // Line i lies at 40 + 7.9 × i, so i has to come out whole. Twenty rows of 7.9 end at
            // 198, where the vertical lines end too (30 + 168), and nineteen lines part them.
            const double i = (s->top - 40) / 7.9;
            EXPECT_NEAR(i, std::round(i), 1e-9);
            EXPECT_DOUBLE_EQ(s->left, 20);
            EXPECT_DOUBLE_EQ(s->width, 262);
        } else if (s->kind == report::ShapeKind::VerticalLine) {
            ++thinDown;
            EXPECT_DOUBLE_EQ(s->top, 30);
            EXPECT_DOUBLE_EQ(s->height, 168);
        } else {
            ++thick;
        }
    }
    EXPECT_EQ(thinAcross, 19);
    EXPECT_EQ(thinDown, 10);
    EXPECT_EQ(thick, 5);

    const auto pages = print();
    ASSERT_EQ(pages.size(), 2u);
    const pdfwords::Page& first = pages[0];
    EXPECT_TRUE(text(first).contains(QStringLiteral("有給休暇マスター一覧表")));
    EXPECT_TRUE(text(first).contains(QStringLiteral("有休繰越区分：繰越する前回有休繰越区分：繰越する")));
    EXPECT_TRUE(text(first).contains(QStringLiteral("最高付与日数：20日")));
    EXPECT_EQ(lineFrom(first, QStringLiteral("2024")), QStringLiteral("2024年5月1日"));
    EXPECT_TRUE(text(first).contains(QStringLiteral("0020")));
    EXPECT_FALSE(text(first).contains(QStringLiteral("0021")));
    EXPECT_TRUE(text(pages[1]).contains(QStringLiteral("0021")));
    EXPECT_FALSE(text(pages[1]).contains(QStringLiteral("0020")));

    const auto at = [&](const QString& word) {
        // A missing word is reported and an empty Word returned, so the other places are still
        // measured.
        const pdfwords::Word* w = first.find(word);
        EXPECT_TRUE(w) << word.toStdString() << " in " << first.allText().toStdString();
        return w ? *w : pdfwords::Word{};
    };
    // Left edges.
    EXPECT_NEAR(at(QStringLiteral("株式会社テスト")).xMin, kLeft + 0, 0.2);
    EXPECT_NEAR(at(QStringLiteral("Page:")).xMin, kLeft + 244, 0.2);
    EXPECT_NEAR(at(QStringLiteral("0001")).xMin, kLeft + 2, 0.2);
    EXPECT_NEAR(at(QStringLiteral("社員1")).xMin, kLeft + 22, 0.2);
    EXPECT_NEAR(at(QStringLiteral("時間")).xMin, kLeft + 253.5, 0.2);
    // Right edges: the service, the days, the hours, the date.
    EXPECT_NEAR(at(QStringLiteral("5ヶ月")).xMax, kLeft + 75, 0.2);
    // A number and its "日" read as one word: the number ends where "日"
    // (one full-width character of 9 points) begins.
    constexpr double kChar = 9 * 25.4 / 72;
    // kChar is 9 × 25.4 / 72 = 3.175 mm, so this word should end at 20 + 234 + 3.175 = 257.175.
    EXPECT_NEAR(at(QStringLiteral("12.25日")).xMax - kChar, kLeft + 234, 0.2);
    EXPECT_NEAR(at(QStringLiteral("2.5日")).xMax - kChar, kLeft + 119, 0.2);
    EXPECT_NEAR(at(QStringLiteral("15.3")).xMax, kLeft + 253, 0.2);
    double dateRight = 0;
    // Other words may read "日" as well; the date's is the one furthest right, at 282, where the
    // thin rules across also end.
    for (const pdfwords::Word& w : first.words)
        if (w.text == QStringLiteral("日"))
            dateRight = std::max(dateRight, w.xMax);
    EXPECT_NEAR(dateRight, kLeft + 262, 0.2);
    // Headings centred at their places.
    const pdfwords::Word h = at(QStringLiteral("有休残日数"));
    EXPECT_NEAR((h.xMin + h.xMax) / 2, kLeft + 227.5, 0.2);
    const pdfwords::Word code = at(QStringLiteral("社員コード"));
    EXPECT_NEAR((code.xMin + code.xMax) / 2, kLeft + 10, 0.2);
    // Lines of the page header 5 mm apart; the first row 10 mm under the
    // column header's text (band tops 30 and 40, texts at 3 and 2.45).
    const double company = at(QStringLiteral("株式会社テスト")).yMin;
    EXPECT_NEAR(at(QStringLiteral("最高付与日数：20日")).yMin - company, 10, 0.2);
    // The texts lie at 30 + 3 = 33 and 40 + 2.45 = 42.45, which is 9.45 apart.
    EXPECT_NEAR(at(QStringLiteral("0001")).yMin - code.yMin, 10 - 3 + 2.45, 0.2);
    EXPECT_NEAR(at(QStringLiteral("0002")).yMin - at(QStringLiteral("0001")).yMin, 8, 0.2);
}

TEST_F(YukyuList, CarryTextsDateOnlyWhenAskedAndDepartmentsRequired)
{
    employee(1, {{"YukyuZan", 3.0}});
    employee(2, {{"YukyuZan", 4.0}});
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 2, {{"Bumon", 77}});
    struct Case {
        bool kubun, zenKuri;
        const char* line;
    };
    const Case cases[] = {
        {true, false, "有休繰越区分：繰越する前回有休繰越区分：繰越しない"},
        {false, true, "有給繰越区分：繰越しない前回有休繰越区分：繰越しない"},
    };
    // In the second case PaidZenKuri is on, yet the previous carry is expected as off: with
    // PaidKubun off, both are printed as not carried.
    for (const Case& c : cases) {
        KaisyaDef.PaidKubun = c.kubun;
        KaisyaDef.PaidZenKuri = c.zenKuri;
        ASSERT_TRUE(procYukyuReportMake(company(), {1, 2}, false, encodeDate(2024, 5, 1)));
        const auto pages = print();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_TRUE(text(pages[0]).contains(QString::fromUtf8(c.line))) << c.line;
        EXPECT_FALSE(text(pages[0]).contains(QStringLiteral("2024年")));
        EXPECT_TRUE(text(pages[0]).contains(QStringLiteral("0001")));
        EXPECT_FALSE(text(pages[0]).contains(QStringLiteral("0002")));
        procFreeReport(MyReport);
    }
    MsgScript script;
    // Employee 2 alone leaves no row to print, so the call returns false after one message. The
    // script is created after the loop and counts this call's messages alone.
    EXPECT_FALSE(procYukyuReportMake(company(), {2}, true, encodeDate(2024, 5, 1)));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("有給データが１件も登録されていません。"));
}

}  // namespace
}  // namespace wd::attendance
