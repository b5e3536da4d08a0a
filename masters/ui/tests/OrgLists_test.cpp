// The printed lists of the organisation masters, rendered to PDF and read
// back by text and position; their rules are read from the laid-out pages.
#include "foundation/core/MsgScript.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/gReport.h"
#include "masters/tests/MastersFixture.h"
#include "masters/ui/OrgLists.h"
#include "platform/report/layout.h"

#include "masters/ui/tests/PrintedPages.h"

#include <QFileInfo>
#include <QPrinterInfo>

#include <cmath>

namespace wd::masters::test {
namespace {

// Adds to the fixture what the ruled lists need: print() reads words back from the PDF, hlines and
// vlines read the rules from the layout of the same MyReport. Both views must be taken before
// procFreeReport.
class OrgLists : public MastersFixture {
protected:
    void SetUp() override
    {
        MastersFixture::SetUp();
        // Globals used in drawing, set anew so that no test depends on the colours another one
        // left.
        LineColor = Qt::black;
        ShadeColor = QColor(223, 239, 255);
    }
    void TearDown() override
    {
        // The global report is released here for tests that end with one still loaded; tests that
        // print twice also free the first themselves.
        procFreeReport(MyReport);
        procFreeReportForm();
        MastersFixture::TearDown();
    }

    std::vector<pdfwords::Page> print() { return printedPages(drive.filePath(QStringLiteral("list.pdf"))); }

    // The thin horizontal lines of a laid-out page, as "top:left-right".
    static QStringList hlines(const report::Page& p, double minWidth = 0)
    {
        // Heights keep one decimal and the ends are rounded to whole millimetres, so an expected
        // string must be built with the same formats to match. minWidth leaves out rules that
        // cover only some of the columns.
        QStringList out;
        for (const report::PageItem& i : p.items)
            if (i.kind == report::ItemKind::Shape && i.shape == report::ShapeKind::HorizontalLine && i.rect.width() >= minWidth)
                out << QString::asprintf("%.1f:%.0f-%.0f", i.rect.center().y(), i.rect.left(), i.rect.right());
        return out;
    }
    // Written as "x:top-bottom", the reverse precision of hlines: x is a whole millimetre and the
    // two heights keep one decimal.
    static QStringList vlines(const report::Page& p)
    {
        QStringList out;
        for (const report::PageItem& i : p.items)
            if (i.kind == report::ItemKind::Shape && i.shape == report::ShapeKind::VerticalLine)
                out << QString::asprintf("%.0f:%.1f-%.1f", i.rect.center().x(), i.rect.top(), i.rect.bottom());
        return out;
    }

    // Stores one department and gives its key back, so that a call can be chained into a key list.
    // codes holds the path from the top level down to the department itself, that is level + 1
    // entries.
    int addBumon(int key, int level, const QStringList& codes, const QString& name)
    {
        QVariantMap row{{"SearchKey", key}, {"BumonLevel", level}};
        // Codes are right-aligned in four places. Level 2 with the codes 1, 1, 1 fills BumonCD1 to
        // BumonCD3 with "   1" and puts the name into BumonNM3; the names of the ancestors are not
        // stored in this row.
        for (int i = 0; i < codes.size(); ++i)
            row[QStringLiteral("BumonCD%1").arg(i + 1)] = QStringLiteral("%1").arg(codes[i], 4);
        row[QStringLiteral("BumonNM%1").arg(level + 1)] = name;
        addRow(QStringLiteral("mBumon.DB"), row);
        return key;
    }
};

// Checks text and rules of a full page and its overflow. The four levels stand in columns 45 mm
// wide, starting at 20, 65, 110 and 155 and ending at 200.
TEST_F(OrgLists, DepartmentsStandInTheColumnOfTheirLevel)
{
    // 37 rows: the hidden row and 36 departments, so the 37th runs onto
    // page 2.
    QList<int> keys{0};
    int key = 0;
    // Each pass adds 12 departments: one at level 0, three branches of three levels each, and a
    // pair with code 8. Three passes make 36, and key 0 makes 37. Code 8 sorts after the branches
    // 1 to 3, so the first four rows are 本部1, 部11, 課11 and 係11.
    for (int a = 1; a <= 3; ++a) {
        keys << addBumon(++key, 0, {QString::number(a)}, QStringLiteral("本部%1").arg(a));
        for (int b = 1; b <= 3; ++b) {
            keys << addBumon(++key, 1, {QString::number(a), QString::number(b)}, QStringLiteral("部%1%2").arg(a).arg(b));
            keys << addBumon(++key, 2, {QString::number(a), QString::number(b), QStringLiteral("1")},
                             QStringLiteral("課%1%2").arg(a).arg(b));
            keys << addBumon(++key, 3, {QString::number(a), QString::number(b), QStringLiteral("1"), QStringLiteral("9")},
                             QStringLiteral("係%1%2").arg(a).arg(b));
        }
        keys << addBumon(++key, 1, {QString::number(a), QStringLiteral("8")}, QStringLiteral("室%1").arg(a));
        keys << addBumon(++key, 2, {QString::number(a), QStringLiteral("8"), QStringLiteral("1")}, QStringLiteral("班%1").arg(a));
    }
    ASSERT_EQ(keys.size(), 37);
    ASSERT_TRUE(procPrnBumon(company, keys, {true, encodeDate(2024, 5, 1)}));
    const auto pages = print();
    ASSERT_EQ(pages.size(), 2u);
    const double pitch = funcListPitch(36);

    // A level-2 row: its code 2 mm and its name 9 mm into the third column,
    // nothing else on its line.
    const pdfwords::Word* ka = pages[0].find(QStringLiteral(":課11"));
    ASSERT_TRUE(ka);
    // Level 2 starts two columns in: 20 + 2 * 45 + 9 = 119.
    EXPECT_NEAR(ka->xMin, 20 + 90 + 9, 0.6);
    int onLine = 0;
    // Counts the words at the height of 課11. A repeated ancestor code or name on that row would
    // raise the count above 2.
    for (const auto& w : pages[0].words)
        onLine += std::abs(w.yMin - ka->yMin) < 0.5;
    EXPECT_EQ(onLine, 2);  // "1" and ":課11"
    // Rows follow each other at the ruling pitch from 40 mm.
    const pdfwords::Word* first = pages[0].find(QStringLiteral(":本部1"));
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->xMin, 20 + 9, 0.6);
    const pdfwords::Word* fourth = pages[0].find(QStringLiteral(":係11"));
    ASSERT_TRUE(fourth);
    EXPECT_NEAR(fourth->xMin, 20 + 135 + 9, 0.6);
    // 係11 is the fourth row, hence three pitches below the first.
    EXPECT_NEAR(fourth->yMin - first->yMin, 3 * pitch, 0.2);
    for (const char* head : {"部門1", "部門2", "部門3", "部門4"})
        EXPECT_TRUE(pages[0].find(QString::fromUtf8(head))) << head;
    // The hidden row "zzzz" sorts last: page 2 holds it alone.
    EXPECT_TRUE(pages[1].find(QStringLiteral(":")) || pages[1].find(QStringLiteral("zzzz:")));
    EXPECT_TRUE(pages[1].allText().contains(QStringLiteral("zzzz")));
    EXPECT_TRUE(pages[1].allText().contains(QStringLiteral("Page: 2")) || pages[1].find(QStringLiteral("2")));

    // Rules are not words and cannot be found in the PDF text, so the report is laid out again and
    // its shapes are examined.
    const report::Document doc = report::layoutReport(*MyReport);
    ASSERT_EQ(doc.pages.size(), 2u);
    // The rule over a level-2 row starts at its own column.
    const double kaTop = 40 + 2 * pitch;
    // 課11 is the third row, so its top is at 40 + 2 * pitch; the rule's centre lies 0.3 mm above
    // that.
    EXPECT_TRUE(hlines(doc.pages[0]).contains(QString::asprintf("%.1f:110-200", kaTop - 0.3)))
        << hlines(doc.pages[0]).join(u' ').toStdString();
    // Beside it the columns of its ancestors are divided, not closed.
    const QStringList v = vlines(doc.pages[0]);
    // The lines at 65 and 110 bound the columns left of the name. None is expected at 155, as the
    // columns right of a level-2 name stay open.
    EXPECT_TRUE(v.contains(QString::asprintf("65:%.1f-%.1f", kaTop, kaTop + pitch)));
    EXPECT_TRUE(v.contains(QString::asprintf("110:%.1f-%.1f", kaTop, kaTop + pitch)));
    EXPECT_FALSE(v.contains(QString::asprintf("155:%.1f-%.1f", kaTop, kaTop + pitch)));
    // The closing rule: under the one row of page 2, on page 2 only.
    const QString closing = QString::asprintf("%.1f:20-200", 40 + pitch);
    EXPECT_TRUE(hlines(doc.pages[1]).contains(closing)) << hlines(doc.pages[1]).join(u' ').toStdString();
    int full = 0;
    // The full width is 180 mm; a limit of 179 lets rounding pass but drops the rules that start
    // at a deeper column.
    for (const QString& l : hlines(doc.pages[0], 179))
        full += l.endsWith(QStringLiteral(":20-200"));
    EXPECT_EQ(full, 3);  // the top rules of the three level-0 rows, no closing rule
}

// The parent is stored but not chosen. It must neither print nor take up a row, and the child
// still keeps the column of its level.
TEST_F(OrgLists, AChildChosenAlonePrintsInItsOwnColumn)
{
    addBumon(1, 0, {QStringLiteral("1")}, QStringLiteral("本社"));
    addBumon(2, 1, {QStringLiteral("1"), QStringLiteral("2")}, QStringLiteral("営業部"));
    ASSERT_TRUE(procPrnBumon(company, {2}, {false, 0}));
    const auto pages = print();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_FALSE(pages[0].allText().contains(QStringLiteral("本社")));
    const pdfwords::Word* w = pages[0].find(QStringLiteral(":営業部"));
    ASSERT_TRUE(w);
    // Level 1 starts one column in: 20 + 45 + 9 = 74.
    EXPECT_NEAR(w->xMin, 20 + 45 + 9, 0.6);
    // The child stands in the first row, which begins at 40 mm.
    EXPECT_NEAR(w->yMin, 40 + 1.6, 1.0);
    procFreeReport(MyReport);

    MsgScript script;
    // Key 99 belongs to no department: the print gives false and shows a box.
    EXPECT_FALSE(procPrnBumon(company, {99}, {false, 0}));
    EXPECT_EQ(script.shown().value(0).text, QStringLiteral("部門データが１件も登録されていません。"));
}

// A page holds 25 posts, so the 26th goes over alone. Unlike the department list, this one draws
// its whole grid on each page, however few rows are filled.
TEST_F(OrgLists, TwentySixPostsTakeTwoRuledPages)
{
    for (int i = 1; i <= 26; ++i)
        addRow(QStringLiteral("mPost.DB"), {{"SearchKey", i}, {"PostCD", QStringLiteral("%1").arg(i, 4)},
                                             {"PostNM", QStringLiteral("役職%1").arg(i)}});
    ASSERT_TRUE(procPrnPost(company, {true, encodeDate(2024, 5, 1)}));
    const auto pages = print();
    ASSERT_EQ(pages.size(), 2u);
    const double pitch = funcListPitch(25);
    const pdfwords::Word* name = pages[0].find(QStringLiteral("役職2"));
    ASSERT_TRUE(name);
    EXPECT_NEAR(name->xMin, 20 + 72, 0.6);
    EXPECT_NEAR(pages[0].find(QStringLiteral("役職1"))->yMin + pitch, name->yMin, 0.2);
    EXPECT_TRUE(pages[1].find(QStringLiteral("役職26")));
    // The hidden row zzzz, which the department list prints when chosen, does not appear after the
    // last post.
    EXPECT_FALSE(pages[1].find(QStringLiteral("zzzz")));
    const report::Document doc = report::layoutReport(*MyReport);
    for (const report::Page& p : doc.pages) {
        const QStringList rules = hlines(p, 179);
        // Page 2 has one post and yet the same 24 rules as page 1: they divide 25 rows, the last
        // one lying at 40 + 24 * pitch.
        EXPECT_EQ(rules.size(), 24);
        EXPECT_TRUE(rules.contains(QString::asprintf("%.1f:20-200", 40 + 24 * pitch)));
        EXPECT_TRUE(vlines(p).contains(QStringLiteral("90:30.0-277.5")));
    }
}

// Printed to the PDF printer from its window, a list is offered under the
// title it prints.
TEST_F(OrgLists, AListIsOfferedAsAPdfOfItsTitle)
{
    // The test is about the PDF route, so it runs only on a machine that has no printer of its
    // own.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    addRow(QStringLiteral("mPost.DB"), {{"SearchKey", 1}, {"PostCD", QStringLiteral("   1")}, {"PostNM", QStringLiteral("部長")}});
    PdfPrinterFile.clear();
    QStringList offered;
    // PdfFileAsk is a global hook. The replacement refers to local variables of this test, so the
    // old one must be put back before they go out of scope.
    const auto ask = PdfFileAsk;
    PdfFileAsk = [&](const QString& suggested) {
        // Only the file name is kept, as the suggested folder may differ between machines.
        offered << QFileInfo(suggested).fileName();
        return drive.filePath(QStringLiteral("chosen.pdf"));
    };
    MsgScript script;
    // The text handed over here is 役職設定, while the name expected is 役職マスター一覧表: the offer has to
    // follow the title of the printed list.
    procListOutput(mrOk, [&] { return procPrnPost(company, {false, 0}); }, QStringLiteral("役職設定"));
    PdfFileAsk = ask;
    EXPECT_EQ(offered, QStringList{QStringLiteral("役職マスター一覧表.pdf")}) << script.shown().value(0).text.toStdString();
    EXPECT_TRUE(QFileInfo(drive.filePath(QStringLiteral("chosen.pdf"))).size() > 0);
    // The title must not remain set after the output, or it could name the next document.
    EXPECT_TRUE(PdfFormName.isEmpty());
}

// The keys passed are those of branches, not of banks; the institution's line comes along through
// KinyuuKey.
TEST_F(OrgLists, BanksPrintTheChosenBranchesUnderTheirInstitution)
{
    addRow(QStringLiteral("mKinyuuKikan.db"), {{"SearchKey", 1}, {"KinyuuCode", "0005"}, {"KinyuuMei", "三つ葉銀行"},
                                                {"KinyuuKana", "ﾐﾂﾊﾞ"}, {"KinyuuRyaku", "三つ葉"}, {"ItakuCode", "1234567890"}});
    for (int i = 1; i <= 3; ++i)
        addRow(QStringLiteral("mKinyuuSiten.db"), {{"SearchKey", i}, {"KinyuuKey", 1}, {"SitenCode", QStringLiteral("00%1").arg(i)},
                                                    {"SitenMei", QStringLiteral("支店%1").arg(i)}, {"SitenKana", "ｼﾃﾝ"}});
    ASSERT_TRUE(procPrnBank(company, {1, 3}, {false, 0}));
    auto pages = print();
    ASSERT_EQ(pages.size(), 1u);
    const pdfwords::Word* bank = pages[0].find(QStringLiteral("三つ葉銀行"));
    const pdfwords::Word* b1 = pages[0].find(QStringLiteral("支店1"));
    const pdfwords::Word* b3 = pages[0].find(QStringLiteral("支店3"));
    ASSERT_TRUE(bank && b1 && b3);
    EXPECT_FALSE(pages[0].find(QStringLiteral("支店2")));
    const double pitch = funcListPitch(25);
    EXPECT_NEAR(b1->yMin - bank->yMin, pitch, 0.2);
    // Branch 2 is left out without a gap: branch 3 follows directly, two pitches below the bank.
    EXPECT_NEAR(b3->yMin - bank->yMin, 2 * pitch, 0.2);
    EXPECT_TRUE(pages[0].find(QStringLiteral("1234567890")));
    procFreeReport(MyReport);

    // 26 lines: the 26th starts page 2, numbered 2.
    for (int i = 4; i <= 28; ++i)
        addRow(QStringLiteral("mKinyuuSiten.db"), {{"SearchKey", i}, {"KinyuuKey", 1}, {"SitenCode", QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))},
                                                    {"SitenMei", QStringLiteral("支店%1").arg(i)}});
    QList<int> all;
    for (int i = 4; i <= 28; ++i)
        all << i;
    // The bank's line counts too: with branches 4 to 27 it fills the 25 lines of page 1, which
    // leaves branch 28 for page 2.
    ASSERT_TRUE(procPrnBank(company, all, {false, 0}));
    pages = print();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[1].find(QStringLiteral("支店28")));
    EXPECT_FALSE(pages[1].find(QStringLiteral("支店27")));
}

// Groups are printed in an order of their own and each starts a page: 地域手当 is added last but comes
// first.
TEST_F(OrgLists, FixedPricesPrintTheColumnsInUseAGroupAPage)
{
    // Writes one price row; the prices go to Tanka1, Tanka2 and so on in the order given, whether
    // or not colUse covers them.
    auto add = [&](int key, const char* group, int row, int colUse, std::initializer_list<double> prices) {
        QVariantMap v{{"SearchKey", key}, {"GroupNM", QString::fromUtf8(group)}, {"RowID", row},
                      {"BunruiNM", QStringLiteral("行%1").arg(key)}, {"ColUse", colUse}};
        int n = 0;
        for (double p : prices)
            v[QStringLiteral("Tanka%1").arg(++n)] = p;
        addRow(QStringLiteral("tKoteiT.DB"), v);
    };
    // Five prices are stored but three columns are in use, so the two 99s are there to be left
    // out. The next row uses all ten, its last being the widest price.
    add(1, "役職手当", 1, 3, {12500, 2000, 300, 99, 99});
    add(2, "役職手当", 2, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 1000000});
    add(3, "地域手当", 1, 1, {7000});
    ASSERT_TRUE(procPrnKoteiT(company, {false, 0}));
    const auto pages = print();
    ASSERT_EQ(pages.size(), 2u);  // 地域手当 first, then 役職手当 on a page of its own
    EXPECT_TRUE(pages[0].allText().contains(QStringLiteral("グループ名：地域手当")));
    EXPECT_TRUE(pages[1].allText().contains(QStringLiteral("グループ名：役職手当")));
    const pdfwords::Word* price = pages[1].find(QStringLiteral("12,500"));
    ASSERT_TRUE(price);
    // Prices are right-aligned: the column starts at 62, is 20 wide and keeps 1 mm free, so the
    // right edge is at 101.
    EXPECT_NEAR(price->xMax, 20 + 62 + 20 - 1, 0.6);
    EXPECT_TRUE(pages[1].find(QStringLiteral("1,000,000")));
    int nines = 0;
    for (const auto& w : pages[1].words)
        nines += w.text == QLatin1String("99");
    EXPECT_EQ(nines, 0);  // beyond the row's columns in use
    EXPECT_TRUE(pages[1].allText().contains(QStringLiteral("（単位：円）")));
    procFreeReport(MyReport);

    // With the table emptied there is no group left to print, and the call must refuse with a box.
    db::Query(company, QStringLiteral("DELETE FROM tKoteiT")).execSQL();
    MsgScript script;
    EXPECT_FALSE(procPrnKoteiT(company, {false, 0}));
    EXPECT_EQ(script.shown().value(0).text, QStringLiteral("固定単価データが１件も登録されていません。"));
}

}  // namespace
}  // namespace wd::masters::test
