// The over/under-withheld tax list printed to PDF and read back: the two
// columns of each line by its sign, and the department footers and the
// summary as the sums of their lines.
#include "engine/uMeisai.h"
#include "foundation/core/MsgScript.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/gReport.h"
#include "platform/report/tests/pdfwords.h"
#include "yearend/ui/KabusokukinListForm.h"
#include "yearend/ui/tests/PrintFixture.h"

#include <QPrinterInfo>
#include <QTemporaryDir>

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

namespace {

// Prints the over/under-withheld tax list for three employees in two departments and checks the
// words read back from the PDF. SetUp sets the output path and seeds departments and year-end
// amounts; the test runs the list and compares lines, department order and sums. Its expected
// texts follow from the rows in SetUp, so the two must change together.
class KabusokuList : public YearEndPrintCompany {
protected:
    void SetUp() override
    {
        YearEndPrintCompany::SetUp();
        PdfPrinterFile = out_.filePath(QStringLiteral("list.pdf"));
        setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 2,
                  {{"BumonCD1", "02"}, {"BumonNM1", "営業"}, {"BumonLevel", 0}});
        setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 1, {{"BumonNM1", "総務"}});
        const struct {
            int key, bumon, gensen, kabusoku;
        } rows[] = {{1, 1, 80000, -5000}, {2, 1, 60000, 0}, {3, 2, 90000, 3000}};
        // The tax is split between salary and bonus, so the 80,000 expected for employee 1 appears
        // only if the list adds 70,000 and 10,000.
        for (const auto& r : rows)
            addReportEmployee({.key = r.key, .code = QStringLiteral("000%1").arg(r.key), .bumon = r.bumon},
                              {{"GensenKyuyo", r.gensen - 10000}, {"GensenSyoyo", 10000}, {"KabusokuKin", r.kabusoku}});
    }
};

TEST_F(KabusokuList, LinesFootersAndTheSummary)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    MsgScript script;
    // The keys go in backwards, so the order on the page must come from the list's own sorting.
    ASSERT_TRUE(funcKabusokukinListRun({3, 2, 1}, 1, mrOk, encodeDate(2026, 1, 10), true));
    EXPECT_EQ(script.count(), 0);
    QString error;
    const auto pages = pdfwords::read(PdfPrinterFile, &error);
    ASSERT_EQ(pages.size(), 1u) << error.toStdString();
    const pdfwords::Page& p = pages[0];
    // A negative amount goes without its sign into the first of the two columns, a positive one
    // into the second: -5000 gives 5,000 and 0.
    EXPECT_EQ(line(p, QStringLiteral("0001"), 0.5), (QStringList{"0001", "社員1", "80,000", "5,000", "0"}));
    EXPECT_EQ(line(p, QStringLiteral("0002"), 0.5), (QStringList{"0002", "社員2", "60,000", "0", "0"}));
    EXPECT_EQ(line(p, QStringLiteral("0003"), 0.5), (QStringList{"0003", "社員3", "90,000", "0", "3,000"}));
    // 総務 (01) before 営業 (02), each closed by its footer.
    const pdfwords::Word* first = p.find(QStringLiteral("部門名：総務"));
    const pdfwords::Word* second = p.find(QStringLiteral("部門名：営業"));
    ASSERT_TRUE(first && second);
    EXPECT_LT(first->yMin, second->yMin);
    // The footers' and the summary's sums, top to bottom.
    std::vector<QStringList> sums;
    // The captions of the sum lines are read back character by character, so their first character
    // marks the line. Department headings are longer words and do not match.
    for (const pdfwords::Word& w : p.words)
        if (w.text == QStringLiteral("部") || w.text == QStringLiteral("合")) {
            QStringList on;
            // Words right of 100 mm are the amounts; the caption stays out.
            for (const pdfwords::Word& o : p.words)
                if (std::abs(o.yMin - w.yMin) < 0.5 && o.xMin > 100)
                    on << o.text;
            sums.push_back(on);
        }
    ASSERT_EQ(sums.size(), 3u);
    EXPECT_EQ(sums[0], (QStringList{"140,000", "5,000", "0"}));
    EXPECT_EQ(sums[1], (QStringList{"90,000", "0", "3,000"}));
    // The two columns are summed apart and never set off: 5,000 and 3,000, with the tax at 140,000
    // + 90,000.
    EXPECT_EQ(sums[2], (QStringList{"230,000", "5,000", "3,000"}));
    EXPECT_TRUE(p.allText().contains(QStringLiteral("ソート順：部門順")));
    EXPECT_TRUE(p.allText().contains(QStringLiteral("2026")));
}

}  // namespace
