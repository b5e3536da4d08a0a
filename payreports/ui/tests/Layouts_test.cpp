// The four payslip layouts rendered to PDF for two employees and read back
// by text and position (millimetres from the sheet's top-left corner); the
// lines, shades and colours from the laid-out pages the PDF is painted
// from.
#include "payreports/tests/PayslipFixture.h"
#include "payreports/ui/uMeisaisyo.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "payreports/ui/tests/ShownAt.h"

#include <QTemporaryDir>

#include <cmath>

namespace wd::payreports::test {
namespace {

constexpr int kPaid = 58;  // 差引支給額 (total)

// A text at its anchor, in band millimetres.
struct At {
    const char* text;
    double x, y;
    Align align;
};

// Employee 1's payslip: the first and the last slot of every block filled,
// and both memo lines; employee 2's base pay only.
const At kBody[] = {
    {"出勤日数", 10.4, 19.8, C},   {"20.00", 16, 24, R},          {"普通残業", 161.6, 28.2, C},
    {"12.50", 167.2, 32.4, R},     {"基本給", 13.5, 38.6, C},     {"300,000", 22.5, 42.8, R},
    {"家族手当", 157.5, 72.2, C},  {"15,000", 166.5, 76.4, R},    {"厚生年金", 13.5, 80.9, C},
    {"27,450", 22.5, 85.1, R},     {"所得税", 157.5, 106.1, C},   {"6,530", 166.5, 110.3, R},
    {"差引計", 13.5, 114.7, C},    {"266,020", 22.5, 118.9, R},   {"差引支給額", 157.5, 114.7, C},
    {"266,021", 166.5, 118.9, R},  {"メモ上段", 0, 125.6, L},     {"メモ下段", 0, 128.9, L},
};
// The header of the two-up and the pre-printed A4 layouts.
const At kTwoUpHeader[] = {
    {"給与明細書", 85, 6, C}, {"5月分給与", 85, 10.7, C}, {"株式会社テスト", 2, 11.5, L},
    {"0001", 2, 14.7, L},     {"2024年", 123, 14.7, L},
};

// Builds a payslip layout into the global MyReport and checks it two ways: render() reads texts
// back from a PDF, while layoutReport gives the tests pens, brushes and item order, which the PDF
// reader does not return. event_ holds the data of the latest build and stays alive while a test
// lays the report out again.
class Layouts : public PayslipCompany {
protected:
    void SetUp() override
    {
        PayslipCompany::SetUp();
        setItem(kPaid, 0);
        // A key and its amount pair up by slot number: SikyuKey35 names the item whose sum is in
        // SikyuKin35.
        payslip(1, 0, 5,
                {{"KintaiKey1", kDays},      {"KintaiJikan1", 20},      {"KintaiKey20", kOvertime},
                 {"KintaiJikan20", 12.5},    {"SikyuKey1", kBasePay},   {"SikyuKin1", 300000},
                 {"SikyuKey35", kFamily},    {"SikyuKin35", 15000},     {"KoujoKey1", kPension},
                 {"KoujoKin1", 27450},       {"KoujoKey28", kTax},      {"KoujoKin28", 6530},
                 {"GokeiKey1", kNet},        {"GokeiKin1", 266020},     {"GokeiKey7", kPaid},
                 {"GokeiKin7", 266021},      {"Memo", "メモ上段"},      {"MemoKojin", "メモ下段"}});
        // Leaves the other slots and the memo empty, so anything of employee 1's that lingers on
        // the second payslip stands out.
        payslip(2, 0, 5, {{"SikyuKey1", kBasePay}, {"SikyuKin1", 250000}});
        LineColor = Qt::black;
    }
    void TearDown() override
    {
        // The report goes before the event it was built from.
        procFreeReport(MyReport);
        procFreeReportForm();
        event_.reset();
        // build() changes this global for colour printing, so it must return to black for later
        // tests.
        LineColor = Qt::black;
        PayslipCompany::TearDown();
    }

    // The layout of a paper for May's salary of the chosen employees.
    void build(int paper, const QString& keys = QStringLiteral("1,2"), bool colour = false)
    {
        // Replaces the event of an earlier build, so a test that builds twice frees MyReport
        // first.
        event_ = std::make_unique<TMyEvent>(state(0, 5));
        event_->data.open(keys, 0);
        if (colour) {
            // The colours have to be set before procMeisaiLayout, which builds the report from
            // them.
            LineColor = QColor(104, 180, 255);
            event_->ColorPrint = true;
            event_->ShadeColour = QColor(223, 239, 255);
        }
        procMeisaiLayout(*event_, paper);
    }
    std::vector<pdfwords::Page> render(int paper, const QString& keys = QStringLiteral("1,2"))
    {
        // Builds in black and white. MyReport stays in place after the call, so a test can also
        // inspect its layout.
        build(paper, keys);
        const QString pdf = dir_.filePath(QStringLiteral("payslip.pdf"));
        QString error;
        EXPECT_TRUE(report::renderPdf(*MyReport, pdf, &error)) << error.toStdString();
        auto pages = pdfwords::read(pdf, &error);
        EXPECT_FALSE(pages.empty()) << error.toStdString();
        return pages;
    }

    // The tables arrive as bare pointers without their lengths, so sizes must hold one count per
    // table in the same order. dx and dy move band positions to the sheet: with 20 and 129.5, the
    // 300,000 at (22.5, 42.8) is expected at (42.5, 172.3).
    static void expectTexts(const pdfwords::Page& p, std::initializer_list<const At*> tables, std::size_t sizes[],
                            double dx, double dy)
    {
        int t = 0;
        for (const At* table : tables) {
            for (std::size_t i = 0; i < sizes[t]; ++i) {
                const At& a = table[i];
                EXPECT_TRUE(shownAt(p, QString::fromUtf8(a.text), a.x + dx, a.y + dy, a.align));
            }
            ++t;
        }
    }
    void expectTwoUpPayslip(const pdfwords::Page& p, double left, double top)
    {
        // The counts follow the order of the tables in the next call; swapping one without the
        // other would read past the shorter table.
        std::size_t sizes[] = {std::size(kTwoUpHeader), std::size(kBody)};
        expectTexts(p, {kTwoUpHeader, kBody}, sizes, left, top);
    }

    // The pointers lead into p.items, so the laid-out document must outlive the returned list.
    static std::vector<const report::PageItem*> shapes(const report::Page& p)
    {
        std::vector<const report::PageItem*> out;
        for (const report::PageItem& i : p.items)
            if (i.kind == report::ItemKind::Shape)
                out.push_back(&i);
        return out;
    }

    QTemporaryDir dir_;
    std::unique_ptr<TMyEvent> event_;
};

TEST_F(Layouts, OneUpHasTheAddressPartAndTheMarksOnEverySheet)
{
    // The previous month's work: the period reads April and moves right.
    KaisyaDef.KyuyoTaisyoMM = 0;
    const auto pages = render(PaperOneUp);
    // One payslip a sheet, so two employees make two sheets.
    ASSERT_EQ(pages.size(), 2u);
    for (std::size_t n = 0; n < 2; ++n) {
        // Names the sheet, 1 or 2, in any failure inside the loop.
        SCOPED_TRACE(n + 1);
        const pdfwords::Page& p = pages[n];
        EXPECT_NEAR(p.width, 210, 0.2);
        EXPECT_NEAR(p.height, 297, 0.2);
        const QString code = n == 0 ? QStringLiteral("0001") : QStringLiteral("0002");
        const QString name = n == 0 ? QStringLiteral("社員1") : QStringLiteral("社員2");
        // Uses QString instead of At's plain text because the code and name differ by sheet. The
        // title, month, company, code and year appear twice, once in the address part and once
        // above the payslip body.
        struct Where {
            QString text;
            double x, y;
            Align align;
        } const address[] = {
            {QStringLiteral("給与明細書"), 15, 14.5, C}, {QStringLiteral("4月分給与"), 60, 14.5, L},
            {QStringLiteral("2024年"), 45, 18.5, L},     {QStringLiteral("株式会社テスト"), 5, 24.5, L},
            {QStringLiteral("本社"), 5, 28.5, L},        {QStringLiteral("営業部"), 5, 32, L},
            {QStringLiteral("第一課"), 5, 35.5, L},      {QStringLiteral("東京係"), 5, 39, L},
            {code, 8, 43.5, L},                           {name, 31, 43.5, L},
            {QStringLiteral("給与明細書"), 85, 135.5, C}, {QStringLiteral("4月分給与"), 85, 140.8, C},
            {QStringLiteral("株式会社テスト"), 2, 140.8, L}, {code, 2, 144.8, L},
            {QStringLiteral("2024年"), 123, 144.8, L},
        };
        for (const Where& w : address)
            EXPECT_TRUE(shownAt(p, w.text, 20 + w.x, w.y, w.align));
        // These four marks are measured from the sheet's edge, without the 20 mm margin added to
        // the texts above.
        for (double y : {111.0, 204.0})
            for (double x : {5.0, 203.0})
                EXPECT_TRUE(shownAt(p, QStringLiteral("◆"), x, y, L));
    }
    std::size_t sizes[] = {std::size(kBody)};
    // The body starts 129.5 mm down, below the address part.
    expectTexts(pages[0], {kBody}, sizes, 20, 129.5);
    EXPECT_TRUE(shownAt(pages[1], QStringLiteral("250,000"), 20 + 22.5, 129.5 + 42.8, R));
    // Employee 2 has no memo, so find() returning null shows that the first sheet's memo is not
    // carried over.
    EXPECT_EQ(pages[1].find(QStringLiteral("メモ上段")), nullptr);
}

TEST_F(Layouts, TwoUpPutsTheSecondPayslip148point5LowerAndCutsAt148)
{
    const auto pages = render(PaperTwoUpCut);
    ASSERT_EQ(pages.size(), 1u);
    const pdfwords::Page& p = pages[0];
    expectTwoUpPayslip(p, 20, 0);
    // The same header place one payslip lower: 148.5 + 14.7 = 163.2 mm.
    EXPECT_TRUE(shownAt(p, QStringLiteral("0002"), 22, 148.5 + 14.7, L));
    EXPECT_TRUE(shownAt(p, QStringLiteral("250,000"), 20 + 22.5, 148.5 + 42.8, R));
    EXPECT_TRUE(shownAt(p, QStringLiteral("給与明細書"), 20 + 85, 148.5 + 6, C));
    for (double top : {0.0, 148.5}) {
        // The marks sit on both sides of the payslip, the left one at 14.75 mm, and repeat 148.5
        // mm lower: 82.2 and 230.7.
        EXPECT_TRUE(shownAt(p, QStringLiteral("◆"), 20 - 5.25, top + 82.2, L));
        EXPECT_TRUE(shownAt(p, QStringLiteral("◆"), 20 + 170, top + 82.2, L));
        // The first and last characters of the block captions down the left side, which start 2 mm
        // outside the body.
        EXPECT_TRUE(shownAt(p, QStringLiteral("勤"), 20 - 2, top + 22, L));
        EXPECT_TRUE(shownAt(p, QStringLiteral("計"), 20 - 2, top + 119, L));
    }

    // Three employees: the cut line on every sheet, the last one half full.
    addEmployee({.key = 3, .code = QStringLiteral("0003")});
    // A payslip with no items still takes its place, so the third employee opens a second sheet.
    payslip(3, 0, 5, {});
    // Builds the paper afresh for three employees and returns the number of cut lines on each
    // sheet. The old report is freed first because build() sets up a new one.
    const auto cutLines = [this](int paper) {
        procFreeReport(MyReport);
        build(paper, QStringLiteral("1,2,3"));
        const report::Document doc = report::layoutReport(*MyReport);
        std::vector<int> perPage;
        for (const report::Page& page : doc.pages) {
            int n = 0;
            for (const report::PageItem* s : shapes(page)) {
                // The dotted pen tells the cut line from the ruled lines of the payslip.
                if (s->pen.style != report::PenStyle::Dot)
                    continue;
                ++n;
                EXPECT_EQ(s->shape, report::ShapeKind::HorizontalLine);
                // The cut runs at 148 mm, half a millimetre above the second payslip's origin at
                // 148.5.
                EXPECT_NEAR(s->rect.center().y(), 148, 0.01);
                EXPECT_NEAR(s->rect.left(), 15, 0.01);
                EXPECT_NEAR(s->rect.right(), 192, 0.01);
                EXPECT_NEAR(s->pen.width, 0.1, 0.001);  // the thin pen
            }
            perPage.push_back(n);
        }
        return perPage;
    };
    // Three payslips fill one sheet and half of another, and both sheets carry the line. The uncut
    // paper has the same two sheets and no dotted line.
    EXPECT_EQ(cutLines(PaperTwoUpCut), std::vector<int>({1, 1}));
    EXPECT_EQ(cutLines(PaperTwoUp), std::vector<int>({0, 0}));
}

TEST_F(Layouts, PreprintedA4MovesEveryTextByTheOffsetsAndDrawsNothing)
{
    // The offsets are in tenths of a millimetre: 15 moves the texts 1.5 mm right and -10 moves
    // them 1.0 mm up.
    SysDef.XHosei = 15;
    SysDef.YHosei = -10;
    const auto pages = render(PaperPrintedA4);
    ASSERT_EQ(pages.size(), 1u);
    expectTwoUpPayslip(pages[0], 20 + 1.5, -1.0);
    // The second payslip starts at 148.4 mm on this paper, not 148.5, so its code is at 148.4 -
    // 1.0 + 14.7 = 162.1.
    EXPECT_TRUE(shownAt(pages[0], QStringLiteral("0002"), 20 + 1.5 + 2, 148.4 - 1.0 + 14.7, L));
    // Neither captions nor marks.
    EXPECT_EQ(pages[0].find(QStringLiteral("勤")), nullptr);
    EXPECT_EQ(pages[0].find(QStringLiteral("◆")), nullptr);
    const report::Document doc = report::layoutReport(*MyReport);
    // The form is already printed on the paper, so the layout must hold no line, bar or shade.
    EXPECT_TRUE(shapes(doc.pages.at(0)).empty());
    // SysDef is global, and offsets left behind would shift the texts of later tests.
    SysDef.XHosei = SysDef.YHosei = 0;
}

TEST_F(Layouts, ContinuousFormIsOneSmallPageAPayslipMovedByTheDotPrinterOffsets)
{
    SysDef.Yobi12 = 20;  // 2 mm right
    SysDef.Yobi11 = 10;  // 1 mm down
    const auto pages = render(PaperContinuous);
    ASSERT_EQ(pages.size(), 2u);
    // Offset plus the band's own place: texts are measured from 30.5 mm right and 7 mm down.
    const double left = 2 + 28.5, top = 1 + 6;
    for (const pdfwords::Page& p : pages) {
        EXPECT_NEAR(p.width, 265.4, 0.2);
        EXPECT_NEAR(p.height, 152.4, 0.2);
    }
    // This wider form has its own positions, so kBody does not apply: 普通残業 is centred at 192.85
    // here and at 161.6 there.
    const At texts[] = {
        {"株式会社テスト", 2, 17.5, L}, {"0001", 2, 21.5, L},      {"給与明細書", 84, 19, C},
        {"5月分給与", 123, 17.5, L},    {"2024年", 123, 21.5, L},   {"出勤日数", 10.15, 28.2, C},
        {"20.00", 14, 32.7, R},         {"普通残業", 192.85, 37.2, C}, {"12.50", 196.7, 41.7, R},
        {"基本給", 14.5, 48.3, C},      {"300,000", 23.5, 52.8, R},  {"家族手当", 188.5, 84.3, C},
        {"15,000", 197.5, 88.8, R},     {"厚生年金", 14.5, 93.2, C}, {"27,450", 23.5, 97.7, R},
        {"所得税", 188.5, 120.2, C},    {"6,530", 197.5, 124.7, R},  {"差引計", 14.5, 129, C},
        {"266,020", 23.5, 133.5, R},    {"差引支給額", 188.5, 129, C}, {"266,021", 197.5, 133.5, R},
        {"メモ上段", 0, 140.3, L},
    };
    std::size_t sizes[] = {std::size(texts)};
    expectTexts(pages[0], {texts}, sizes, left, top);
    EXPECT_TRUE(shownAt(pages[1], QStringLiteral("0002"), left + 2, top + 21.5, L));
    const report::Document doc = report::layoutReport(*MyReport);
    EXPECT_TRUE(shapes(doc.pages.at(0)).empty());
    // The lower memo line starts 1.4 mm above the sheet's end and runs past
    // it, where no PDF reader sees it: its place is read from the pages.
    const auto lower = doc.pages.at(0).findText(QStringLiteral("メモ下段"));
    // Must stop the test if the line is missing, since the next checks index the first hit.
    ASSERT_EQ(lower.size(), 1u);
    EXPECT_NEAR(lower[0]->rect.left(), left, 1e-6);
    EXPECT_NEAR(lower[0]->rect.top(), top + 144, 1e-6);
    SysDef.Yobi11 = SysDef.Yobi12 = 0;
}

TEST_F(Layouts, ColourAndBlackAndWhite)
{
    for (const bool colour : {false, true}) {
        SCOPED_TRACE(colour ? "colour" : "black and white");
        // Frees the previous pass's report before build() makes the next; on the first pass this
        // test has built nothing yet.
        procFreeReport(MyReport);
        // A single employee on a two-up sheet, so the counts below are those of one payslip.
        build(PaperTwoUp, QStringLiteral("1"), colour);
        const report::Document doc = report::layoutReport(*MyReport);
        const QColor line = colour ? QColor(104, 180, 255) : QColor(Qt::black);
        const QColor shade = colour ? QColor(223, 239, 255) : QColor(211, 211, 211);
        int shades = 0, bars = 0, lines = 0;
        for (const report::PageItem* s : shapes(doc.pages.at(0))) {
            // Shades are tested for first, by their missing outline and 168 mm width, so that they
            // do not fall into the rectangle branch and count as bars.
            if (s->pen.style == report::PenStyle::None && s->rect.width() == 168) {
                ++shades;
                EXPECT_EQ(s->brush.color, shade);
                EXPECT_NEAR(s->rect.height(), 4.2, 1e-9);
            } else if (s->shape == report::ShapeKind::Rectangle) {
                ++bars;
                EXPECT_EQ(s->brush.color, line);
                // Bars run both ways, so the shorter side is the thickness.
                EXPECT_NEAR(std::min(s->rect.width(), s->rect.height()), 0.4, 1e-9);
            } else {
                ++lines;
                EXPECT_EQ(s->pen.color, line);
                EXPECT_NEAR(s->pen.width, 0.2, 1e-9);
            }
        }
        EXPECT_EQ(shades, 12);
        EXPECT_EQ(bars, 4 * 4);
        // The sum is 46 thin lines, outlined bars and shades not included.
        EXPECT_EQ(lines, 10 + 3 + 8 + 9 + 8 + 8);
        // Shades lie under everything: they are the band's first items.
        const report::PlacedBand& band = doc.pages.at(0).bands.at(0);
        // firstItem is the band's start in the page's item list. Items are painted in list order,
        // so a shade placed later would cover text or lines.
        for (int i = band.firstItem; i < band.firstItem + 12; ++i)
            EXPECT_EQ(doc.pages.at(0).items.at(std::size_t(i)).rect.width(), 168);
        for (const char* caption : {"勤", "怠", "支", "給", "控", "除", "合", "計"}) {
            const auto found = doc.pages.at(0).findText(QString::fromUtf8(caption));
            // Exactly one hit, though 給 also occurs inside 差引支給額: findText has to match a whole
            // text.
            ASSERT_EQ(found.size(), 1u) << caption;
            // Colour printing sets these captions in bold and in the line colour; black and white
            // leaves them regular and black.
            EXPECT_EQ(found[0]->font.bold, colour) << caption;
            EXPECT_EQ(found[0]->font.color, line) << caption;
        }
    }
}

}  // namespace
}  // namespace wd::payreports::test
