// The fee and remuneration payment record printed to PDF and read back:
// the title's era year, the quarters of a page, the values at their places
// and the number cells from the right.
#include "statutory/ui/ChoHouForms.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/tests/PrintedReport.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <cmath>

namespace wd::statutory {
namespace {

bool at(const pdfwords::Page& p, const QString& text, double x, double y, int align)
{
    for (const pdfwords::Word& w : p.words) {
        const double anchor = align == 0 ? w.xMin : align == 1 ? w.xMax : (w.xMin + w.xMax) / 2;
        if (w.text == text && std::abs(anchor - x) < 0.3 && std::abs(w.yMin - y) < 0.3)
            return true;
    }
    return false;
}

TEST(ChoHouForm, QuartersTitleValuesAndNumberCells)
{
    QTemporaryDir dir;
    db::setAlias(QStringLiteral("ChoHolder"), dir.path());
    createGengoTable(db::Database(QStringLiteral("ChoHolder")));
    const TEraTable eras(db::Database(QStringLiteral("ChoHolder")));
    setRecordText(KaisyaDef.KaisyaMei, QStringLiteral("株式会社テスト"));

    TChoHouPrint print;
    std::array<TChoHouQuarter, 4> page{};
    page[0].key = 1;
    page[0].Simei = QStringLiteral("受取 花子");
    page[0].number = funcNumberCells(QStringLiteral("123456789012"));
    page[0].rows[0] = {QStringLiteral("報酬"), QStringLiteral("原稿料"), QStringLiteral("0"), QStringLiteral("1,234,567"),
                       QStringLiteral("0"), QStringLiteral("126,012")};
    page[2].key = 1;
    print.pages.push_back(page);
    TChoHouOptions o;
    o.year = 2024;
    procChoHouMake(print, o, eras);
    const auto pages = printtest::printedPages(dir.filePath(QStringLiteral("choho.pdf")));
    ASSERT_EQ(pages.size(), 1u);
    const pdfwords::Page& p = pages[0];
    EXPECT_TRUE(p.allText().contains(QStringLiteral("令和06年分")));
    EXPECT_TRUE(at(p, QStringLiteral("受取"), 12 + 26, 10 + 9, 0));
    EXPECT_TRUE(at(p, QStringLiteral("1,234,567"), 12 + 91, 10 + 23.8, 1));
    EXPECT_TRUE(at(p, QStringLiteral("126,012"), 12 + 121, 10 + 23.8, 1));
    // The twelve digits stand in cells 2 to 13; cell 1 stays empty.
    EXPECT_TRUE(at(p, QStringLiteral("1"), 12 + 79.5 + 3.5 + 1.75, 10 + 11, 2));
    EXPECT_TRUE(at(p, QStringLiteral("2"), 12 + 79.5 + 3.5 * 12 + 1.75, 10 + 11, 2));
    // The payer on the filled quarters only; the blank forms keep the title.
    int payers = 0, titles = 0;
    for (const pdfwords::Word& w : p.words) {
        payers += w.text == QStringLiteral("株式会社テスト");
        titles += w.text.contains(QStringLiteral("支払調書"));
    }
    EXPECT_EQ(payers, 2);
    EXPECT_EQ(titles, 4);
    procFreeReport(MyReport);
    procFreeReportForm();
    db::closeFolder(dir.path());
    db::removeAlias(QStringLiteral("ChoHolder"));
}

}  // namespace
}  // namespace wd::statutory
