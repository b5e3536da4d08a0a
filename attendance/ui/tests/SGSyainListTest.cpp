// "社員就業情報一覧表" read back from PDF: 36 lines a portrait page, the
// three orders, empty cells where a setting or its calendar is missing,
// the creation date only when asked, and nothing to print; the dialog's
// list and orders.
#include "attendance/ui/tests/SGListFixture.h"
#include "attendance/ui/mPrnSGSyain.h"
#include "foundation/core/MsgScript.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mPrintForm1.h"
#include "platform/report/report.h"

#include <QDir>
#include <QListWidget>
#include <QComboBox>

#include <cmath>

namespace wd::attendance::test {
namespace {

// Sets up forty employees with deliberate gaps, prints their list and compares it with the places
// and texts expected. The rules are checked on the elements of the report band and the texts on
// the words of the PDF, whose positions are offsets from this left edge. The report is a global
// that procPrnSGSyainMake fills, print() outputs and the fixture frees. The last test works on the
// dialog alone, which passes its choice on through PrnSortKind and PrnSelectKeys.
constexpr double kLeft = 20;

class SGSyainList : public SGListFixture {
protected:
    void SetUp() override
    {
        SGListFixture::SetUp();
        exec(QStringLiteral("INSERT INTO tMeisaiDesign (SearchKey, SikyuKbn, GroupNM) VALUES (8, 0, 'パート'), (9, 0, '時給')"));
        exec(QStringLiteral("INSERT INTO mCalend (Searchkey, SortKey, CalenderNM, MDesign) VALUES (1, 1, '本社', 9)"));
        // Department 52 has the lower code, 01, so an order by code puts it before 51, and an
        // order by key would not.
        exec(QStringLiteral("INSERT OR REPLACE INTO mBumon (SearchKey, BumonCD1, BumonLevel, BumonNM1) VALUES (51, '02', 0, '工場'), "
                            "(52, '01', 0, '本社')"));
        // 40 employees: codes 0001-0040, the later half in the first
        // department and layout; every third without a setting, every
        // fifth on a calendar that is gone.
        for (int k = 1; k <= 40; ++k) {
            // Employee 2 alone has SyugyoKbn 1: the leaver who must still be listed.
            exec(QStringLiteral("INSERT INTO mSyain (SearchKey, SyainCD, SyainNM, Bumon, KyuyoMeisai, SyugyoKbn) "
                                "VALUES (:K, :C, :N, :B, :L, :S)"),
                 {{"K", k},
                  {"C", QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0'))},
                  {"N", QStringLiteral("社員%1").arg(k)},
                  {"B", k > 20 ? 52 : 51},
                  {"L", k > 20 ? 8 : 9},
                  {"S", k == 2 ? 1 : 0}});
            // Employees 3, 6, 9 and so on get no settings row, 15 and 30 among them.
            if (k % 3 == 0)
                continue;
            // Calendar 7 has no row in mCalend, so its name cannot be found. The card number is 9
            // and the key in three digits: 9001 for employee 1.
            exec(QStringLiteral("INSERT INTO mSGSyain (SearchKey, Calender, TimeCardNo) VALUES (:K, :C, :T)"),
                 {{"K", k}, {"C", k % 5 == 0 ? 7 : 1}, {"T", QStringLiteral("9%1").arg(k, 3, 10, QLatin1Char('0'))}});
        }
        for (int k = 1; k <= 40; ++k)
            keys_ << k;
    }
    // The codes on a page, top to bottom.
    static QStringList codes(const pdfwords::Page& p)
    {
        std::vector<pdfwords::Word> found;
        // Four characters with a leading 0 pick out the employee codes; the card numbers start
        // with 9.
        for (const pdfwords::Word& w : p.words)
            if (w.text.size() == 4 && w.text.startsWith(QLatin1Char('0')))
                found.push_back(w);
        // Sorted by height on the page, so the result does not depend on the order in which the
        // PDF yields its words.
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.yMin < b.yMin; });
        QStringList out;
        for (const auto& w : found)
            out << w.text;
        return out;
    }
    QList<int> keys_;
};

TEST_F(SGSyainList, ThirtySixLinesAPageInTheirPlaces)
{
    ASSERT_TRUE(procPrnSGSyainMake(company, keys_, 0, true, encodeDate(2024, 5, 1)));
    // The ruling: 35 thin lines across, 4 down, five thick rules.
    int across = 0, down = 0, thick = 0;
    for (const auto& e : funcReportBand(MyReport)->elements()) {
        const auto* s = dynamic_cast<const report::Shape*>(e.get());
        ASSERT_TRUE(s);
        if (s->kind == report::ShapeKind::HorizontalLine) {
            ++across;
            // Turns the top of a line back into its number, which has to be whole. The step is 241
            // / 36 - 0.1, about 6.594, so a top near 46.594 gives 1.
            const double i = (s->top - 40) / (241.0 / 36 - 0.1);
            EXPECT_NEAR(i, std::round(i), 1e-9);
        } else if (s->kind == report::ShapeKind::VerticalLine) {
            ++down;
            EXPECT_DOUBLE_EQ(s->height, 247.5);
        } else {
            ++thick;
        }
    }
    // 36 rows need 35 lines between them.
    EXPECT_EQ(across, 35);
    EXPECT_EQ(down, 4);
    EXPECT_EQ(thick, 5);

    const auto pages = print();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_LT(pages[0].width, pages[0].height) << "portrait";
    const pdfwords::Page& first = pages[0];
    ASSERT_EQ(codes(first).size(), 36);
    EXPECT_EQ(codes(first).front(), QStringLiteral("0001"));
    // 40 employees at 36 a page leave four for the second.
    EXPECT_EQ(codes(pages[1]), (QStringList{"0037", "0038", "0039", "0040"}));
    const auto at = [&](const QString& word) {
        const pdfwords::Word* w = first.find(word);
        EXPECT_TRUE(w) << word.toStdString() << " in " << first.allText().toStdString();
        // A missing word is reported and replaced by an empty one, so the remaining checks still
        // run without a null pointer.
        return w ? *w : pdfwords::Word{};
    };
    const pdfwords::Word one = at(QStringLiteral("0001"));
    EXPECT_NEAR(one.xMin, kLeft + 2, 0.2);
    EXPECT_NEAR(at(QStringLiteral("社員1")).xMin, kLeft + 26, 0.2);
    EXPECT_NEAR(at(QStringLiteral("9001")).xMin, kLeft + 146, 0.2);
    EXPECT_NEAR(at(QStringLiteral("0002")).yMin - one.yMin, 241.0 / 36, 0.2);
    const pdfwords::Word head = at(QStringLiteral("社員コード"));
    EXPECT_NEAR(head.xMin, kLeft + 12, 0.2);
    EXPECT_NEAR(one.yMin - head.yMin, 10 - 3 + 2.45, 0.2);
    EXPECT_NEAR(at(QStringLiteral("タイムカードNo")).xMin, kLeft + 162, 0.2);
    EXPECT_NEAR(at(QStringLiteral("Page:")).xMin, kLeft + 162, 0.2);
    const pdfwords::Word company = at(QStringLiteral("株式会社テスト"));
    EXPECT_NEAR(company.xMin, kLeft, 0.2);
    EXPECT_NEAR(head.yMin - company.yMin, 30 - 5 - 10 + 3, 0.2);
    double dateRight = 0;
    // The date is aligned to the right edge, so the rightmost 日 on the page marks its end.
    for (const pdfwords::Word& w : first.words)
        if (w.text == QStringLiteral("日"))
            dateRight = std::max(dateRight, w.xMax);
    EXPECT_NEAR(dateRight, kLeft + 180, 0.2);
    const pdfwords::Word title = at(QStringLiteral("社員就業情報一覧表"));
    EXPECT_NEAR((title.xMin + title.xMax) / 2, kLeft + 90, 0.2);

    // Each line's cells: layout, calendar (empty when gone), number (empty
    // without a setting).
    const auto line = [&](const QString& code) {
        const pdfwords::Word* c = first.find(code);
        QStringList cells;
        for (const pdfwords::Word& w : first.words)
            if (c && std::abs(w.yMin - c->yMin) < 0.8)
                cells << w.text;
        return cells.join(QLatin1Char('|'));
    };
    EXPECT_EQ(line(QStringLiteral("0001")), QStringLiteral("0001|社員1|時給|本社|9001"));
    // Without a settings row both calendar and card number are missing. Employee 5 below has the
    // row but a calendar that is gone, so only the calendar name is missing.
    EXPECT_EQ(line(QStringLiteral("0003")), QStringLiteral("0003|社員3|時給"));
    EXPECT_EQ(line(QStringLiteral("0005")), QStringLiteral("0005|社員5|時給|9005"));
    EXPECT_EQ(line(QStringLiteral("0002")), QStringLiteral("0002|社員2|時給|本社|9002")) << "a leaver is listed";
}

TEST_F(SGSyainList, TheOrdersAndTheDate)
{
    // By department and by layout group: the later half first.
    for (int sort : {5, 7}) {
        ASSERT_TRUE(procPrnSGSyainMake(company, keys_, sort, false, encodeDate(2024, 5, 1)));
        const auto pages = print();
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(codes(pages[0]).front(), QStringLiteral("0021")) << sort;
        // Employees 21 to 40 fill positions 0 to 19, so 0001 follows at 20.
        EXPECT_EQ(codes(pages[0]).at(20), QStringLiteral("0001")) << sort;
        EXPECT_FALSE(text(pages[0]).contains(QStringLiteral("2024年"))) << "the date only when asked";
        // The next pass builds its report in the same global, so this one is freed first.
        procFreeReport(MyReport);
    }
    MsgScript script;
    EXPECT_FALSE(procPrnSGSyainMake(company, {}, 0, false, 0));
    // Department 99 does not exist, so the only employee asked for drops out and nothing is left
    // to print.
    exec(QStringLiteral("UPDATE mSyain SET Bumon = 99 WHERE SearchKey = 1"));
    EXPECT_FALSE(procPrnSGSyainMake(company, {1}, 0, false, 0)) << "without his department row";
    // One message for each of the two calls.
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[1].text, QStringLiteral("印刷対象のデータがありませんでした。"));
}

TEST_F(SGSyainList, TheDialog)
{
    TmdlPrnSGSyain dialog;
    dialog.FormCreate();
    ASSERT_EQ(dialog.klstListA->count(), 40);
    EXPECT_EQ(dialog.klstListA->selectedItems().size(), 40);
    EXPECT_EQ(dialog.klstListA->item(0)->text(), QStringLiteral("社員1               ｜0001"));
    dialog.kcboxSort->setCurrentIndex(1);
    dialog.kcboxSortChange();
    EXPECT_EQ(dialog.klstListA->item(0)->text().right(4), QStringLiteral("0021"));
    // After the reordering item 1 is employee 22, which is why the keys below go from 21 to 23.
    dialog.klstListA->item(1)->setSelected(false);
    dialog.ChkbDate->setChecked(false);
    dialog.btnOkClick();
    EXPECT_EQ(PrnSortKind, 5);
    EXPECT_TRUE(PrnSelectKeys.startsWith(QStringLiteral("21,23,24,")));
    // 39 employees stay selected, and 38 commas join them with none at the end.
    EXPECT_EQ(PrnSelectKeys.count(QLatin1Char(',')), 38);
    // Translates the position in the order box: 1 gave order 5 above, and 2 gives 7, the layout
    // order.
    EXPECT_EQ(funcPrnSGSyainOrder(2), 7);
}

}  // namespace
}  // namespace wd::attendance::test
