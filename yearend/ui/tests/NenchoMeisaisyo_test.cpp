// The year-end adjustment statement printed to PDF and read back: two a
// sheet, the lower one 146 mm below the upper, an empty lower half, the
// refund or collection caption, and a broken layout file that prints
// nothing.
#include "engine/uMeisai.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/gReport.h"
#include "platform/report/tests/pdfwords.h"
#include "yearend/ui/NenchoMeisaisyoForm.h"
#include "yearend/ui/tests/PrintFixture.h"

#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

namespace {

class Meisaisyo : public YearEndPrintCompany {
protected:
    void SetUp() override
    {
        YearEndPrintCompany::SetUp();
        PdfPrinterFile = out_.filePath(QStringLiteral("statement.pdf"));
        const int kanpu[] = {5000, -12000, 0};
        for (int k = 1; k <= 3; ++k)
            addReportEmployee({.key = k, .code = QStringLiteral("000%1").arg(k), .name = QStringLiteral("社員%1").arg(k)},
                              {{"KazeiKyuyo", 3'000'000 + k}, {"Kanpu", kanpu[k - 1]}, {"KisoKoujyo", 580000}});
    }
};

TEST_F(Meisaisyo, TwoASheetTheLowerOne146Below)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    MsgScript script;
    ASSERT_TRUE(funcNenchoMeisaisyoRun({1, 2, 3}, 0, 0, mrOk));
    EXPECT_EQ(script.count(), 0);
    QString error;
    const auto pages = pdfwords::read(PdfPrinterFile, &error);
    ASSERT_EQ(pages.size(), 2u) << error.toStdString();
    const auto words = [](const pdfwords::Page& p, const QString& text) {
        std::vector<const pdfwords::Word*> out;
        for (const pdfwords::Word& w : p.words)
            if (w.text == text)
                out.push_back(&w);
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->yMin < b->yMin; });
        return out;
    };
    // The upper and the lower statement of sheet 1, 146 mm apart.
    const auto upper = words(pages[0], QStringLiteral("3,000,001"));
    const auto lower = words(pages[0], QStringLiteral("3,000,002"));
    ASSERT_EQ(upper.size(), 2u);  // salary and the total
    ASSERT_EQ(lower.size(), 2u);
    EXPECT_NEAR(lower[0]->yMin - upper[0]->yMin, 146.0, 0.05);
    EXPECT_NEAR(lower[0]->xMax, upper[0]->xMax, 0.05);
    const auto titles = words(pages[0], QStringLiteral("年末調整明細書"));
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_NEAR(titles[1]->yMin - titles[0]->yMin, 146.0, 0.05);
    // A refund, and tax to collect shown by its absolute value.
    EXPECT_EQ(words(pages[0], QStringLiteral("還付額")).size(), 1u);
    ASSERT_EQ(words(pages[0], QStringLiteral("徴収額")).size(), 1u);
    EXPECT_GT(words(pages[0], QStringLiteral("徴収額"))[0]->yMin, 146);
    EXPECT_EQ(words(pages[0], QStringLiteral("12,000")).size(), 1u);
    // Sheet 2: the third employee above, the lower half wholly empty.
    EXPECT_EQ(words(pages[1], QStringLiteral("3,000,003")).size(), 2u);
    EXPECT_EQ(words(pages[1], QStringLiteral("年末調整明細書")).size(), 1u);
    for (const pdfwords::Word& w : pages[1].words)
        if (w.yMin > 10 + 146 + 40)
            EXPECT_FALSE(w.text.contains(QRegularExpression(QStringLiteral("[0-9]"))) || w.text == QStringLiteral("還付額") ||
                         w.text == QStringLiteral("徴収額"))
                << w.text.toStdString();
}

TEST_F(Meisaisyo, ABrokenLayoutPrintsNothing)
{
    QFile f(drive_->productFolder() + QStringLiteral("/PrintDat/NenchoMeisaisyo.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("2,0,3\r\n5,0,1,1,0,0,8,0\r\n5,0,1,1,7,0,8,0\r\n");
    f.close();
    const QStringList before = rows(QStringLiteral("tNenchoData.DB"));
    MsgScript script;
    EXPECT_FALSE(funcNenchoMeisaisyoRun({1, 2, 3}, 0, 0, mrOk));
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.shown().at(0).text.contains(QStringLiteral("NenchoMeisaisyo.txt」の3行目"))) << script.shown().at(0).text.toStdString();
    EXPECT_FALSE(QFile::exists(PdfPrinterFile));
    EXPECT_EQ(rows(QStringLiteral("tNenchoData.DB")), before);
    // A missing file is named the same way.
    QFile::remove(f.fileName());
    EXPECT_FALSE(funcNenchoMeisaisyoRun({1}, 0, 0, mrOk));
    ASSERT_EQ(script.count(), 2);
    EXPECT_TRUE(script.shown().at(1).text.contains(QStringLiteral("NenchoMeisaisyo.txt」を読み込めません")));
}

}  // namespace
