// Reports over the table layer: a table cursor or a query feeds the detail
// and group bands; group footers read the ending group's last row.
#include "foundation/printing/ReportDataSet.h"

#include "foundation/printing/gReport.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/layout.h"

#include "platform/report/tests/pdfwords.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace wd;
using namespace wd::db;

namespace {

// A small pay table whose rows were entered out of department order.
class ReportRows : public ::testing::Test {
protected:
    // Enters six rows in key order while the departments run 30, 10, 20, 30, 10, 30, so a report
    // sees whole departments only if it sorts. The amounts add up to 350,000 for department 10,
    // 180,000 for 20 and 270,000 for 30, 800,000 in all; the tests below compare against these
    // figures, so a changed row changes them too.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = Database(dir.path());
        db.createTable(TableDef{QStringLiteral("tKyuyo.DB"),
                                {fInteger(QStringLiteral("SearchKey")), fInteger(QStringLiteral("BumonKey")),
                                 fString(QStringLiteral("SyainMei"), 20), fCurrency(QStringLiteral("Kingaku")),
                                 fDate(QStringLiteral("SikyuDay"))},
                                {{QStringLiteral("PrimaryIndex"), {QStringLiteral("SearchKey")}, IndexKind::Primary}}});
        struct Row {
            int key, bumon;
            const char* name;
            double amount;
        };
        const Row rows[] = {
            {1, 30, "田中", 90000},  {2, 10, "山田", 100000}, {3, 20, "佐藤", 180000},
            {4, 30, "伊藤", 110000}, {5, 10, "鈴木", 250000}, {6, 30, "渡辺", 70000},
        };
        Transaction tx(db);
        Table t(db, QStringLiteral("tKyuyo.DB"));
        for (const Row& r : rows) {
            t.append();
            t.field(QStringLiteral("SearchKey")).setAsInteger(r.key);
            t.field(QStringLiteral("BumonKey")).setAsInteger(r.bumon);
            t.field(QStringLiteral("SyainMei")).setAsString(QString::fromUtf8(r.name));
            t.field(QStringLiteral("Kingaku")).setAsFloat(r.amount);
            // Row 6 gets no pay day: it is the one null the cursor test reads back.
            if (r.key != 6)
                t.field(QStringLiteral("SikyuDay")).setAsDateTime(encodeDate(2024, 4, 25));
            t.post();
        }
        tx.commit();
    }
    // Order matters: the report objects go first, then the fixture's own database handle, and only
    // then is the folder closed. The temporary folder itself is deleted later, with the fixture's
    // members.
    void TearDown() override
    {
        procFreeReport(MyReport);
        procFreeReportForm();
        db = Database();
        closeFolder(dir.path());
    }

    // Declared before db, so it is destroyed after it and the folder outlives the handle.
    QTemporaryDir dir;
    Database db;
};

// The words of a page, top to bottom and left to right on a line.
QStringList wordsInReadingOrder(const pdfwords::Page& page)
{
    std::vector<pdfwords::Word> words = page.words;
    std::sort(words.begin(), words.end(), [](const pdfwords::Word& a, const pdfwords::Word& b) {
        // Tops within 1 mm count as one line, because words of the same row need not start at
        // exactly the same height. Tops of 20.0 and 20.4 are ordered by their left edge, 20 and 27
        // by height; the bands are 7 mm high or more, so neighbouring rows do not merge.
        if (std::abs(a.yMin - b.yMin) > 1.0)
            return a.yMin < b.yMin;
        return a.xMin < b.xMin;
    });
    QStringList out;
    for (const pdfwords::Word& w : words)
        out.append(w.text);
    return out;
}

}  // namespace

TEST_F(ReportRows, ATableInDepartmentOrderPrintsEachDepartmentsSumInItsFooter)
{
    Table pay(db, QStringLiteral("tKyuyo.DB"));
    // A department's rows must be adjacent for one footer to cover them. This order gives keys 2,
    // 5, 3, 1, 4, 6; in key order the department would change at every row and each row would end
    // a group.
    pay.setIndexFieldNames(QStringLiteral("BumonKey;SearchKey"));
    ReportDataSet rows(pay);

    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 10, 10, 10, 0, false, true, false,
                                true, true, false);
    MyReport->dataSource = &rows;
    MyReport->pageHeader()->height = 12;
    MyReport->detail()->height = 7;
    MyReport->summary()->height = 7;
    procQRLabel(MyReport->pageHeader(), MyPrintable, QStringLiteral("部門別支給額"), 10, 2, 0, true, 0, 10, 0);
    procQRDBText(MyReport->detail(), MyPrintable, &rows, QStringLiteral("SyainMei"), QString(), 30, 1, 0, 10, 0);
    procQRDBText(MyReport->detail(), MyPrintable, &rows, QStringLiteral("Kingaku"), QStringLiteral("#,##0"), 100, 1,
                 1, 10, 0);

    // The department's key read at its footer, its sum, and the grand total.
    TQRBand* footer = funcGroupFooterAdd(MyReport, QStringLiteral("BumonKey"));
    ASSERT_TRUE(footer);
    // The cursor must still stand on the ending group when this is read: the footer below 鈴木 has
    // to show 10, not the 20 of the row that follows.
    procQRDBText(footer, MyPrintable, &rows, QStringLiteral("BumonKey"), QString(), 10, 1, 0, 10, 0);
    TQRLabel* caption = nullptr;
    procQRLabel(footer, caption, QStringLiteral("部門計"), 30, 1, 0, true, 0, 10, 0);
    // The sum and the total keep pointers of their own because the handlers below set their texts
    // during printing. MyPrintable is passed again for label after label, so it can't serve for
    // that.
    TQRLabel* sum = nullptr;
    procQRLabel(footer, sum, QString(), 100, 1, 0, true, 1, 10, 0);
    TQRLabel* total = nullptr;
    procQRLabel(MyReport->summary(), MyPrintable, QStringLiteral("合計"), 30, 1, 0, true, 0, 10, 0);
    procQRLabel(MyReport->summary(), total, QString(), 100, 1, 0, true, 1, 10, 0);

    // The handlers capture these sums, the labels and rows by reference, so the report has to be
    // printed before this test body ends.
    double groupSum = 0, grandSum = 0;
    MyReport->beforePrint = [&] { groupSum = grandSum = 0; };
    // Runs with the cursor on the row about to be printed, and adds its amount to both sums.
    MyReport->detail()->beforePrint = [&](TQRBand&, bool&) {
        groupSum += rows.fieldValue(QStringLiteral("Kingaku")).toDouble();
        grandSum += rows.fieldValue(QStringLiteral("Kingaku")).toDouble();
    };
    // The text is taken from the sum before the footer prints, and the sum is cleared only
    // afterwards. Department 10 shows 100,000 + 250,000 = 350,000 and department 20 starts again
    // from 0; grandSum is left alone and reaches 800,000.
    footer->beforePrint = [&](TQRBand&, bool&) { sum->text = report::formatMask(groupSum, QStringLiteral("#,##0")); };
    footer->afterPrint = [&](TQRBand&, bool) { groupSum = 0; };
    MyReport->summary()->beforePrint = [&](TQRBand&, bool&) {
        total->text = report::formatMask(grandSum, QStringLiteral("#,##0"));
    };

    const QString pdf = dir.filePath(QStringLiteral("bumon.pdf"));
    // No printer name but an output file: the pages go into the PDF that is read back below.
    MyReport->printer.printerName.clear();
    MyReport->printer.outputFile = pdf;
    ASSERT_TRUE(funcReportPrint(MyReport));

    QString error;
    const auto pages = pdfwords::read(pdf, &error);
    ASSERT_EQ(pages.size(), 1u) << error.toStdString();
    EXPECT_EQ(wordsInReadingOrder(pages[0]),
              (QStringList{"部門別支給額",
                           "山田", "100,000", "鈴木", "250,000", "10", "部門計", "350,000",
                           "佐藤", "180,000", "20", "部門計", "180,000",
                           "田中", "90,000", "伊藤", "110,000", "渡辺", "70,000", "30", "部門計", "270,000",
                           "合計", "800,000"}));
    // Amounts end at the right edge they were anchored to (margin 10 + 100).
    for (const pdfwords::Word& w : pages[0].words) {
        // A comma picks out the amounts, as no name, key or caption here contains one.
        if (w.text.contains(QLatin1Char(',')))
            EXPECT_NEAR(w.xMax, 110, 0.5) << w.text.toStdString();
    }
    // Each footer lies right below its department's last row.
    const pdfwords::Word* suzuki = pages[0].find(QStringLiteral("鈴木"));
    const pdfwords::Word* first = pages[0].find(QStringLiteral("350,000"));
    ASSERT_TRUE(suzuki && first);
    // Both words sit 1 mm below the top of their bands, so their distance is the height of one
    // detail band, 7 mm.
    EXPECT_NEAR(first->yMin - suzuki->yMin, 7, 0.3);
}

// Lays out a report of its own instead of MyReport and examines the page items directly, without a
// PDF.
TEST_F(ReportRows, AQueryWithABoundParameterFeedsTheDetailBand)
{
    Query q(db, QStringLiteral("SELECT BumonKey, SUM(Kingaku) AS Total, COUNT(*) AS Heads FROM tKyuyo "
                               "WHERE BumonKey >= :From GROUP BY BumonKey ORDER BY BumonKey"));
    // The parameter is bound before the query opens. From 20 upwards department 10 drops out,
    // leaving two result rows.
    q.bind(QStringLiteral("From"), 20);
    q.open();
    ReportDataSet rows(q);
    EXPECT_EQ(rows.recordCount(), 2);

    report::Report r;
    r.dataSource = &rows;
    report::Band* detail = r.createBand(report::BandKind::Detail);
    detail->height = 6;
    // Spelt in lower case on purpose: the name must find the column BumonKey whatever its case.
    detail->addDataText(QStringLiteral("bumonkey"), 0, 0);
    detail->addDataText(QStringLiteral("Total"), 50, 0)->mask = QStringLiteral("#,##0");
    detail->addDataText(QStringLiteral("Heads"), 80, 0);
    const report::Document doc = report::layoutReport(r);
    ASSERT_EQ(doc.pageCount(), 1);
    QStringList texts;
    for (const report::PageItem& item : doc.pages[0].items) {
        // Only text items carry values to compare; items of other kinds are passed over.
        if (item.kind == report::ItemKind::Text)
            texts.append(item.text);
    }
    // Items come row by row, and within a row in the order the data texts were added: key, masked
    // sum, number of heads. Department 30 gives 90,000 + 110,000 + 70,000 = 270,000 from 3 rows.
    EXPECT_EQ(texts, (QStringList{"20", "180,000", "1", "30", "270,000", "3"}));
}

// Steps through the table in key order, so SearchKey tells the position: 1 is the first row and 6
// the last.
TEST_F(ReportRows, TheCursorAsTheReportExpectsIt)
{
    Table pay(db, QStringLiteral("tKyuyo.DB"));
    ReportDataSet rows(pay);
    EXPECT_EQ(rows.recordCount(), 6);
    rows.first();
    EXPECT_FALSE(rows.eof());
    EXPECT_EQ(rows.fieldValue(QStringLiteral("syainmei")), QVariant(QStringLiteral("田中")));
    EXPECT_EQ(rows.fieldValue(QStringLiteral("SikyuDay")), QVariant(QDate(2024, 4, 25)));
    // An unknown field gives an invalid value instead of failing, the same answer as for a null
    // field.
    EXPECT_FALSE(rows.fieldValue(QStringLiteral("NoSuchField")).isValid());
    rows.prior();  // on the first row: stays
    EXPECT_EQ(rows.fieldValue(QStringLiteral("SearchKey")).toInt(), 1);

    // Five steps from row 1 reach row 6. Standing on the last row is not yet the end; only the
    // sixth step sets eof.
    for (int i = 0; i < 5; ++i)
        rows.next();
    EXPECT_FALSE(rows.eof());
    rows.next();  // past the last: eof, still on the last row
    EXPECT_TRUE(rows.eof());
    EXPECT_EQ(rows.fieldValue(QStringLiteral("SyainMei")), QVariant(QStringLiteral("渡辺")));
    EXPECT_FALSE(rows.fieldValue(QStringLiteral("SikyuDay")).isValid()) << "NULL reads as null";
    // The end is not a position of its own: going back from it clears eof and moves from row 6
    // straight to row 5.
    rows.prior();
    EXPECT_FALSE(rows.eof());
    EXPECT_EQ(rows.fieldValue(QStringLiteral("SearchKey")).toInt(), 5);

    // An empty set, and a closed one.
    pay.setFilter(QStringLiteral("BumonKey = :B"), {{QStringLiteral("B"), 99}});
    // The filter was set on the table after rows was built over it, and rows must follow it. No
    // row has department 99, so the first row is already the end.
    rows.first();
    EXPECT_TRUE(rows.eof());
    EXPECT_EQ(rows.recordCount(), 0);
    EXPECT_FALSE(rows.fieldValue(QStringLiteral("SyainMei")).isValid());
    pay.close();
    // A data set over a closed table behaves like an empty one: at its end, no rows, no values.
    ReportDataSet closed(pay);
    closed.first();
    EXPECT_TRUE(closed.eof());
    EXPECT_EQ(closed.recordCount(), 0);
    EXPECT_FALSE(closed.fieldValue(QStringLiteral("SyainMei")).isValid());
}
