// A form drawn from a layout file: each copy shifted, dialect B's full
// lengths, weights, hidden elements and vertical texts, the slots and the
// field texts each copy gets.
#include "platform/core/cp932.h"
#include "platform/report/layout.h"
#include "yearend/ui/LayoutForm.h"

#include <gtest/gtest.h>

using namespace wd;
using namespace wd::yearend;

namespace {

struct Built {
    TLayoutCopy copy;  // its labels go with the report: read slotAt
    report::Document doc;
    std::vector<QPointF> slotAt;  // each slot label's place (null slots 0,0)
};

Built build(const char* file, const TLayoutBuild& how)
{
    const TLayoutFile f = funcLayoutParse(cp932::encode(QString::fromUtf8(file)), how.Dialect, QStringLiteral("t.txt"));
    TQuickRep* r = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 0, 0, 0, 0, 1, false, false, false, true,
                                    false, false);
    r->detail()->height = 200;
    Built b;
    b.copy = procLayoutBuild(r->detail(), f, how);
    for (TQRLabel* l : b.copy.Slots)
        if (l)
            l->text = QStringLiteral("S");
    for (const auto& [field, l] : b.copy.Bound)
        l->text = field;
    b.doc = report::layoutReport(*r);
    for (TQRLabel* l : b.copy.Slots)
        b.slotAt.push_back(l ? QPointF(l->left, l->top) : QPointF());
    procFreeReport(r);
    return b;
}

TEST(LayoutForm, DialectBOfTheSummarySheet)
{
    TLayoutBuild how;
    how.Dialect = TLayoutDialect::B;
    how.Dx = 6.5;
    how.Dy = 9;
    how.FullWidth = 290.5;
    how.FullHeight = 200;
    how.Spread = true;
    how.Vertical = false;
    const Built b = build("4,1,2\n"
                          "0,0,0,10,-1,1\n"   // a bar across the full width
                          "1,0,20,0,-1,0\n"   // a thin line down the full height
                          "2,1,5,5,\"隠す\",0,9,0\n"
                          "3,0,30,30,\"縦書\",4,9,0\n"
                          "4,0,40,40,SichousonMei,0,9,0\n"
                          "5,0,50,50,,0,9,2\n"
                          "5,0,60,60,,0,9,0\n",
                          how);
    ASSERT_EQ(b.doc.pageCount(), 1);
    int bars = 0, lines = 0;
    for (const report::PageItem& it : b.doc.pages[0].items) {
        if (it.kind == report::ItemKind::Shape && it.brush.style == report::BrushStyle::Solid &&
            std::abs(it.rect.width() - (290.5 + 0.4)) < 0.01 && std::abs(it.rect.center().y() - 19) < 0.01)
            ++bars;
        if (it.kind == report::ItemKind::Shape && std::abs(it.rect.height() - 200) < 0.01 &&
            std::abs(it.rect.center().x() - 26.5) < 0.01)
            ++lines;
    }
    EXPECT_EQ(bars, 1);
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(b.doc.pages[0].findText(QStringLiteral("隠す")).empty());
    EXPECT_TRUE(b.doc.pages[0].findText(QStringLiteral("縦")).empty());
    ASSERT_EQ(b.copy.Slots.size(), 2u);
    ASSERT_EQ(b.copy.Bound.size(), 1u);
    EXPECT_EQ(b.copy.Bound[0].first, QStringLiteral("SichousonMei"));
    // The labels at their places, shifted: the first right-aligned.
    const auto s = b.doc.pages[0].findText(QStringLiteral("S"));
    ASSERT_EQ(s.size(), 2u);
    const auto* right = s[0]->rect.left() < s[1]->rect.left() ? s[0] : s[1];
    const auto* left = right == s[0] ? s[1] : s[0];
    EXPECT_NEAR(right->rect.right(), 56.5, 0.01);
    EXPECT_NEAR(left->rect.left(), 66.5, 0.01);
}

TEST(LayoutForm, DialectAOfTheStatement)
{
    TLayoutBuild how;
    how.Dy = 146;
    const Built b = build("5,0,2\n"
                          "0,1,0,10,,-1,,\n"  // Hidden read and ignored; -1 not special
                          "2,0,10,10,\"還付額\",0,9,1\n"
                          "5,0,20,20,1,0,9,0\n"
                          "5,0,30,30,0,0,9,0\n"
                          "5,0,40,40,1,0,9,0\n",
                          how);
    ASSERT_EQ(b.copy.Refund.size(), 1u);
    ASSERT_EQ(b.copy.Slots.size(), 2u);
    // Slot 1 is the later line's label; the earlier stays on the form, empty.
    EXPECT_NEAR(b.slotAt[1].x(), 40, 0.01);
    EXPECT_NEAR(b.slotAt[0].y(), 146 + 30, 0.01);
    EXPECT_EQ(b.doc.pages[0].findText(QStringLiteral("S")).size(), 2u);
    EXPECT_FALSE(b.doc.pages[0].findText(QStringLiteral("還付額")).empty());
}

}  // namespace
