/*
 * Draws two landscape A4 declarations, one for insurance and one for dependants, and prints or
 * previews them for chosen employees. procPrintNenchoKoujo runs the dialog and passes the choice
 * to funcPrintNenchoKoujoRun, which refreshes the stored declarations, has a TPrintEvent draw one
 * form, outputs it and writes the access log. A form is drawn once: Pen lays down fixed text and
 * rules, makeCell registers empty labels by name, and for each row of rows_ the detail band's
 * handler loads the data and lets fill() write it into the labels. The report points into the
 * TPrintEvent, which must outlive the output.
 */
#include "yearend/ui/NenchoKoujoPrint.h"

#include "engine/YearEndTax.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/core/uMNLog.h"
#include "foundation/forms/gProgressBar.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrintForm1.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QApplication>

namespace wd::yearend {

namespace {

const QString kCaption = QStringLiteral("uPrintNenchoKoujo");

// The drawing tools of one band, in millimetres of the landscape page.
struct Pen {
    // Texts go on the detail band, rules and shapes on the page. Both forms are made with zero
    // margins and a detail band as high as the paper, so one set of coordinates from the paper's
    // corner serves both.
    TQRBand* band;
    TQRBand* page;

    // Starts at x and takes the width it needs. The label handed back through l is dropped,
    // because fixed text is not touched again after drawing; text that changes from page to page
    // goes through makeCell.
    void text(const QString& t, double x, double y, double size, int style = 0) const
    {
        TQRLabel* l = nullptr;
        procQRLabel(band, l, t, x, y, 0, true, 0, size, style);
    }
    // x is the right edge, so the text grows to the left.
    void right(const QString& t, double x, double y, double size) const
    {
        TQRLabel* l = nullptr;
        procQRLabel(band, l, t, x, y, 0, true, 1, size, 0);
    }
    // The label is as wide as the box and automatic sizing is off, so the text is centred between
    // x1 and x2 whatever its length.
    void centre(const QString& t, double x1, double x2, double y, double size, int style = 0) const
    {
        TQRLabel* l = nullptr;
        procQRLabel(band, l, t, x1, y, x2 - x1, false, 2, size, style);
    }
    // Lines stacked in the middle of a box.
    void block(const QStringList& lines, double x1, double x2, double y1, double y2, double size) const
    {
        // A point is 25.4 / 72 mm and a line takes 1.15 times the type size. Two lines of size 7
        // in a box from 42 to 52 are 2.84 mm high each, so the first starts at 47 - 2.84 = 44.16
        // and the second at 47. Nothing limits the stack: too many lines spill evenly over both
        // edges of the box.
        const double h = size * 25.4 / 72.0 * 1.15;
        double y = (y1 + y2) / 2 - h * double(lines.size()) / 2;
        for (const QString& l : lines) {
            centre(l, x1, x2, y, size);
            y += h;
        }
    }
    void spread(const QString& t, double x1, double x2, double y, double size, int style = 0) const
    {
        procQRLabelKintou(band, t, size, x1, y, x2 - x1, style);
    }
    // y is the top of the first character and pitch the step to the next, so character n, counted
    // from 0, starts at y + n * pitch. The margin texts count on this to place figures beside or
    // between their characters.
    void vertical(const QString& t, double x, double y, double pitch, double size, int style = 0) const
    {
        procQRLabelTate(band, t, size, x, y, 0, pitch, style);
    }
    // Thick rules are bars centred on their line, reaching past both ends.
    void hbar(double x1, double x2, double y) const
    {
        TQRPrintable* s = nullptr;
        procQRLine(page, s, 0, x1, y, x2 - x1, 0, 0, ThickBarWidth, 0, 3, 2);
    }
    void vbar(double x, double y1, double y2) const
    {
        TQRPrintable* s = nullptr;
        procQRLine(page, s, 0, x, y1, 0, y2 - y1, 0, ThickBarWidth, 0, 2, 2);
    }
    void frame(double x1, double y1, double x2, double y2) const
    {
        // The bars reach past their ends, so the four overlap at the corners and close them
        // without a notch.
        hbar(x1, x2, y1);
        hbar(x1, x2, y2);
        vbar(x1, y1, y2);
        vbar(x2, y1, y2);
    }
    // width is a pen width. The bars above pass 0 for it and carry their thickness in
    // ThickBarWidth instead.
    void hline(double x1, double x2, double y, int width = 1) const
    {
        TQRPrintable* s = nullptr;
        procQRLine(page, s, width, x1, y, x2 - x1, 0, 0, 0, 0, 3, 1);
    }
    void vline(double x, double y1, double y2, int width = 1) const
    {
        TQRPrintable* s = nullptr;
        procQRLine(page, s, width, x, y1, 0, y2 - y1, 0, 0, 0, 2, 1);
    }
    void shade(double x1, double y1, double x2, double y2) const
    {
        TQRPrintable* s = nullptr;
        procQRRect(page, s, ShadeColor, x1, y1, x2 - x1, y2 - y1, 0, 1, 5);
    }
    // left and top are the corner of the surrounding square, not the centre: a circle of 10.5 at
    // 263 reaches to 273.5. The pen width is turned into millimetres here because the shape is
    // added directly and not through procQRLine. The clear brush leaves the texts inside the
    // circle visible.
    void circle(double left, double top, double size, report::PenStyle style) const
    {
        report::Shape* c = page->addShape(report::ShapeKind::Circle, left, top, size, size);
        c->pen.width = ThinPenWidth * kPenUnitMm;
        c->pen.style = style;
        c->pen.color = LineColor;
        c->brush.style = report::BrushStyle::Clear;
    }
};

// Takes the narrow literals of the captions as UTF-8, so this source must be stored and compiled
// as UTF-8.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// keys come in the order in which the employees are to be printed and are not sorted again. rows_
// has one row per printed page: the employee's key and the page number within that employee,
// counted from 0.
TPrintEvent::TPrintEvent(std::vector<int> keys, const TDeclarationNumbers& numbers, const TEraTable& eras,
                         QString database)
    : keys_(std::move(keys)), numbers_(numbers), eras_(eras), database_(std::move(database)),
      rows_({QStringLiteral("Key"), QStringLiteral("Page")})
{
}

void TPrintEvent::makeCell(TQRBand* band, const QString& name, double x, double y, double size, int align,
                           double width, int style)
{
    TQRLabel* l = nullptr;
    // Without a positive width the label sizes itself and x is the anchor of the alignment; with
    // one, the text is aligned inside a box from x to x + width.
    procQRLabel(band, l, QString(), x, y, width, width <= 0, align, size, style);
    // The type size is kept beside the label as the size to return to. Names must be unique within
    // a form: a second insert under a name replaces the first entry, and the label made earlier
    // would no longer be filled.
    cells_.insert(name, {l, size});
}

void TPrintEvent::fill(const TFormPage& page)
{
    // All cells are rewritten on every page, so nothing of the previous employee stays behind. The
    // size is reset in the same way: a page that asks for smaller type in one cell does not shrink
    // that cell on the pages after it. Anything a page should show in a cell must therefore be in
    // the TFormPage before this call, and changes to other font properties must be made by the
    // caller.
    for (auto it = cells_.begin(); it != cells_.end(); ++it) {
        it->label->text = page.text(it.key());
        it->label->font.size = page.sizes.value(it.key(), it->size);
    }
    ++pagesMade_;
}

// ------------------------------------------------------------ insurance

void TPrintEvent::HokenFormMake()
{
    // The run is copied into the band handler at the end of this method. Pages are made later,
    // during output, and then use the year and the payer's number as they stood when the form was
    // drawn.
    const THokenRun run{KaisyaDef.SyoriNen, recordText(KaisyaDef.NendoNo), numbers_.CorporateOnInsurance,
                        recordText(KaisyaDef.MNum)};
    // A year without rules is refused before anything is drawn.
    engine::yearEndRegime(run.SyoriNen, run.NendoNo);
    const THokenCaptions captions = funcHokenCaptions(run.SyoriNen, eras_);

    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 0, 0, 0, 0, 1, false, false, false, true,
                                false, false);
    TQRBand* d = MyReport->detail();
    // The full height of landscape A4, so one data row fills one page.
    d->height = 210;
    const Pen p{d, MyReport->page()};

    // 1-4 Title, header, stamp, headings.
    p.spread(captions.TitleEra, 45, 54, 8, 11, fsBold);
    p.spread(captions.TitleYear, 55, 60, 8, 11, fsBold);
    p.spread(S("年分"), 60, 69, 8, 11, fsBold);
    p.spread(S("給与所得者の保険料控除申告書 兼 給与所得者の配偶者特別控除申告書"), 72, 215, 8, 11, fsBold);
    p.frame(255, 8, 285, 19);
    p.spread(S("保・配特"), 257, 283, 11, 16);
    p.frame(18, 13.5, 242, 30.5);
    // The pairs 40 and 41, 141 and 142 part the header into three boxes, 18 to 40, 41 to 141 and
    // 142 to 242, with a gap of 1 mm. The rules at 66 and 167 set captions apart from values in
    // the second and third. The horizontal rules below stop at the same box edges.
    for (double x : {40.0, 41.0, 66.0, 141.0, 142.0, 167.0})
        p.vline(x, 13.5, 30.5);
    p.hline(18, 40, 18.5);
    p.hline(41, 141, 19.167);
    p.hline(41, 141, 24.833);
    p.hline(142, 242, 22);
    p.spread(S("所轄税務署長"), 19, 39, 14.5, 9);
    p.spread(S("税務署長"), 27, 39, 26.5, 9);
    p.spread(S("給与の支払者の"), 42, 65, 14, 7);
    p.spread(S("名称（氏名）"), 42, 65, 16.5, 7);
    p.spread(S("給与の支払者の"), 42, 65, 19.66, 7);
    p.spread(S("法人番号"), 42, 65, 22.16, 7);
    p.spread(S("給与の支払者の"), 42, 65, 25.33, 7);
    p.spread(S("所在地（住所）"), 42, 65, 27.83, 7);
    p.spread(S("※この申告書の提出を受けた給与の支払者（個人を除きます。）が記載してください。"), 66.5, 131.5, 19.367, 4);
    p.spread(S("（フリガナ）"), 143, 166, 14.5, 9);
    p.spread(S("あなたの氏名"), 143, 166, 18, 9);
    p.spread(S("あなたの住所"), 143, 166, 23, 9);
    p.spread(S("又は居所"), 143, 166, 26.5, 9);
    p.centre(S("○"), 238.1 - 3, 238.1 + 3, 15.3, 15);
    p.centre(S("印"), 238 - 3, 238 + 3, 16.5, 10);
    p.circle(263, 21, 10.5, report::PenStyle::Dot);
    p.spread(S("受付印"), 264, 272.5, 25, 7);
    p.spread(S("◆給与所得者の保険料控除申告書◆"), 62.5, 137.5, 32.5, 10, fsBold);
    p.spread(S("◆給与所得者の配偶者特別控除申告書◆"), 194, 272, 32.5, 10, fsBold);

    // 5 Insurance block.
    p.frame(18, 37, 182, 199);
    p.vline(24, 37, 199);
    p.vertical(S("生命保険料控除"), 19.3, 74, 6.7, 9, fsBold);
    p.vertical(S("一般の生命保険料"), 25.3, 57, 3, 9, fsBold);
    p.vertical(S("介護医療保険料"), 25.6, 87.5, 2.3, 7, fsBold);
    p.vertical(S("個人年金保険料"), 25.3, 108.3, 3, 9, fsBold);
    p.hline(24, 182, 52);
    p.block({S("保険会社等"), S("の名称")}, 30, 56, 37, 52, 9);
    p.block({S("保険等の"), S("種類")}, 56, 70.5, 37, 52, 8);
    p.block({S("保険期間"), S("　又は　"), S("年金支払"), S("期間")}, 70.5, 78, 37, 52, 4);
    p.block({S("保険等の"), S("契約者の氏名")}, 78, 105, 37, 52, 9);
    p.block({S("保険金等の受取人")}, 105, 135.5, 37, 42, 7);
    p.hline(105, 135.5, 42);
    p.block({S("氏名")}, 105, 128, 42, 52, 7);
    p.block({S("あなたとの"), S("続柄")}, 128, 135.5, 42, 52, 4);
    p.block({S("新・旧"), S("　の　"), S("区分")}, 135.5, 144, 37, 52, 7);
    p.block({S("あなたが本年中に支払った保"), S("険料等の金額（分配を受けた"), S("剰余金等の控除後の金額）")}, 144, 171, 37,
            47.5, 5);
    p.text(S("(a)"), 156.5, 48.8, 7);
    p.block({S("給与の"), S("支払者の"), S("確認印")}, 171, 182, 37, 52, 7);
    // The column rules are drawn in three pieces, along the heading with the first detail block
    // and along the other two blocks. The gaps from 74 to 87 and from 98 to 104.5 belong to the
    // subtotals, which have a column layout of their own.
    for (double x : {30.0, 56.0, 70.5, 78.0, 105.0, 128.0, 135.5, 144.0, 171.0}) {
        p.vline(x, 37, 74);
        p.vline(x, 87, 98);
        p.vline(x, 104.5, 121);
    }
    // Draws the lower rule and the fixed marks of detail rows 5.5 mm high. Four rows from 52 end
    // at 52 + 4 * 5.5 = 74, where the subtotals begin. The unit stands in the first row alone. The
    // tops, pitch and row counts are repeated in the Group table that places the data cells, so a
    // change in one needs the same change in the other.
    const auto detailRows = [&](double top, int rows, bool kubun) {
        for (int n = 0; n < rows; ++n) {
            const double t = top + 5.5 * n;
            p.hline(24, 182, t + 5.5);
            if (kubun)
                p.spread(S("新・旧"), 136, 143.5, t + 1.5, 7);
            p.text(S("(a)"), 144.3, t + 1.5, 7);
            if (n == 0)
                p.text(S("円"), 168, t + 0.3, 5);
        }
    };
    detailRows(52, 4, true);
    detailRows(87, 2, false);
    detailRows(104.5, 3, true);
    // The middle block has no choice between new and old contracts, so its column for that is
    // shaded; this matches the false passed to detailRows for it.
    p.shade(135.5, 87, 144, 98);
    // Subtotal rows.
    const auto subtotalLeft = [&](double y1, double y2, const QStringList& cap, const QString& mark) {
        p.vline(51, y1, y2);
        p.block(cap, 30, 51, y1, y2, 5);
        p.text(mark, 51.5, y1 + 0.5, 6);
        p.text(S("円"), 67.5, y1 + 1.5, 6);
    };
    // Besides its own texts this draws the rule at 152 that opens the last cell of the line.
    // right() draws texts alone and depends on formula() having been called with the same y1 and
    // y2.
    const auto formula = [&](double y1, double y2, const QStringList& cap, const QString& mark, const QString& cap2) {
        p.vline(152, y1, y2);
        p.vline(70.5, y1, y2);
        p.vline(135.5, y1, y2);
        p.block(cap, 70.5, 117, y1, y2, 5);
        p.text(mark, 117.5, y1 + 0.5, 6);
        p.text(S("（最高") + cap2 + S("）"), 118, y1 + 4.3, 4);
        p.text(S("円"), 132.5, y1 + 1.5, 6);
    };
    const auto right = [&](double y1, double y2, const QStringList& cap, const QString& mark, bool top) {
        p.block(cap, 135.5, 152, y1, y2, 5);
        p.text(mark, 152.5, y1 + 0.5, 6);
        // The printed limit belongs to the sums ③ and ⑥. The cell below them takes the larger of
        // that sum and the old-contract amount, which can be higher: premiums of 120,000 under the
        // old formula give 50,000 in ②, while ③ stops at 40,000, so イ becomes 50,000.
        if (top)
            p.text(S("（最高40,000円）"), 158, y1 + 4.3, 4);
        p.text(S("円"), 179, y1 + 1.5, 6);
    };
    p.hline(24, 182, 74);
    p.hline(24, 182, 121);
    p.frame(30, 74, 70.5, 87);
    p.hline(30, 182, 80.5);
    subtotalLeft(74, 80.5, {S("(a)のうち新保険料"), S("等の金額の合計額")}, S("Ａ"));
    subtotalLeft(80.5, 87, {S("(a)のうち旧保険料"), S("等の金額の合計額")}, S("Ｂ"));
    formula(74, 80.5, {S("Ａの金額を下の計算式Ⅰ（新保険"), S("料等用）に当てはめて計算した金額")}, S("①"), S("40,000円"));
    formula(80.5, 87, {S("Ｂの金額を下の計算式Ⅱ（旧保険"), S("料等用）に当てはめて計算した金額")}, S("②"), S("50,000円"));
    right(74, 80.5, {S("計(①＋②)")}, S("③"), true);
    right(80.5, 87, {S("②と③のいずれ"), S("か大きい金額")}, S("イ"), false);
    p.frame(152, 80.5, 182, 87);
    p.hline(24, 182, 87);
    p.hline(24, 182, 98);
    // This block has a single kind of contract and so a single subtotal line, 98 to 104.5, where
    // the blocks above and below it take two.
    p.frame(30, 98, 70.5, 104.5);
    subtotalLeft(98, 104.5, {S("(a)の金額の合計額")}, S("Ｃ"));
    p.shade(70.5, 98, 117, 104.5);
    p.frame(117, 98, 182, 104.5);
    p.block({S("Ｃの金額を下の計算式Ⅰ（新保険"), S("料等用）に当てはめて計算した金額")}, 117, 160, 98, 104.5, 5);
    p.text(S("ロ"), 160.5, 98.5, 6);
    p.text(S("（最高40,000円）"), 158, 102.8, 4);
    p.text(S("円"), 179, 99.5, 6);
    p.hline(24, 182, 104.5);
    p.frame(30, 121, 70.5, 134);
    p.hline(30, 182, 127.5);
    subtotalLeft(121, 127.5, {S("(a)のうち新保険料"), S("等の金額の合計額")}, S("Ｄ"));
    subtotalLeft(127.5, 134, {S("(a)のうち旧保険料"), S("等の金額の合計額")}, S("Ｅ"));
    formula(121, 127.5, {S("Ｄの金額を下の計算式Ⅰ（新保険"), S("料等用）に当てはめて計算した金額")}, S("④"), S("40,000円"));
    formula(127.5, 134, {S("Ｅの金額を下の計算式Ⅱ（旧保険"), S("料等用）に当てはめて計算した金額")}, S("⑤"), S("50,000円"));
    right(121, 127.5, {S("計(④＋⑤)")}, S("⑥"), true);
    right(127.5, 134, {S("⑤と⑥のいずれ"), S("か大きい金額")}, S("ハ"), false);
    p.frame(152, 127.5, 182, 134);
    p.hline(24, 182, 134);
    // Formula tables.
    p.spread(S("計算式Ⅰ（新保険料等用）※"), 31, 83, 134.5, 9);
    p.spread(S("計算式Ⅱ（旧保険料等用）※"), 97, 149, 134.5, 9);
    for (double x : {57.0, 90.0, 123.0})
        p.vline(x, 138, 158);
    for (double y : {138.0, 142.0, 146.0, 150.0, 154.0})
        p.hline(24, 156, y);
    p.block({S("Ａ、Ｃ又はＤの金額")}, 24, 57, 138, 142, 7);
    p.block({S("控除額の計算式")}, 57, 90, 138, 142, 7);
    p.block({S("Ｂ又はＥの金額")}, 90, 123, 138, 142, 7);
    p.block({S("控除額の計算式")}, 123, 156, 138, 142, 7);
    // These brackets are fixed wording and do not follow the year; the amounts in the cells come
    // from funcHokenPage and are not computed from this table. Read with the left pair, a premium
    // of 30,000 gives 30,000 / 2 + 10,000 = 25,000, and 60,000 gives 60,000 / 4 + 20,000 = 35,000.
    // With the right pair 60,000 gives 60,000 / 4 + 25,000 = 40,000.
    const char* const formulaRows[4][4] = {
        {"20,000円以下", "Ａ、Ｃ又はＤの金額", "25,000円以下", "Ｂ又はＥの金額"},
        {"20,001円から40,000円まで", "Ａ、Ｃ又はＤ×1/2＋10,000円", "25,001円から50,000円まで", "Ｂ又はＥ×1/2＋12,500円"},
        {"40,001円から80,000円まで", "Ａ、Ｃ又はＤ×1/4＋20,000円", "50,001円から100,000円まで", "Ｂ又はＥ×1/4＋25,000円"},
        {"80,001円以上", "一律に40,000円", "100,001円以上", "一律に50,000円"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            p.centre(S(formulaRows[r][c]), 24 + 33 * c, 57 + 33 * c, 142.8 + 4 * r, 6);
    p.frame(156, 134, 182, 158);
    p.centre(S("生命保険料控除額"), 156, 182, 135, 6);
    p.centre(S("計（イ＋ロ＋ハ）"), 156, 182, 138, 6);
    p.centre(S("（最高120,000円）"), 156, 182, 141, 5);
    p.text(S("円"), 179, 154, 6);
    // Earthquake insurance.
    p.hline(18, 182, 158);
    p.vertical(S("地震保険料控除"), 19.3, 161, 5.2, 9, fsBold);
    p.block({S("保険会社等"), S("の名称")}, 24, 47, 158, 173, 7);
    p.block({S("保険等の"), S("種類（目的）")}, 47, 69, 158, 173, 7);
    p.block({S("保険"), S("期間")}, 69, 78, 158, 173, 7);
    p.block({S("保険等の"), S("契約者の氏名")}, 78, 100, 158, 173, 7);
    p.block({S("保険等の対象となった")}, 100, 132, 158, 163.5, 6);
    p.hline(100, 132, 163.5);
    p.block({S("家屋等に居住又は家"), S("財を利用している者等"), S("の氏名")}, 100, 122.5, 163.5, 173, 5);
    p.block({S("あなたとの"), S("続柄")}, 122.5, 132, 163.5, 173, 5);
    p.block({S("地震保険料"), S("又は旧長期"), S("損害保険料"), S("の区分")}, 132, 147, 158, 173, 5);
    p.block({S("あなたが本年中に支払った"), S("保険料等のうち、左欄の区分"), S("に係る金額（分配を受けた剰"),
             S("余金等の控除額の金額）")},
            147, 171, 158, 171, 5);
    p.text(S("Ａ"), 148, 171.5, 5);
    p.block({S("給与の"), S("支払者の"), S("確認印")}, 171, 182, 158, 173, 7);
    // These columns run through both data rows down to 183. The one at 122.5 is drawn separately
    // because it starts lower, under the heading that spans two columns.
    for (double x : {47.0, 69.0, 78.0, 100.0, 132.0, 147.0, 171.0})
        p.vline(x, 158, 183);
    p.vline(122.5, 163.5, 183);
    // Two rows of 5 mm from 173, closed by the rule at 183 after the loop. The Jisin entry of the
    // Group table uses the same figures for its cells.
    for (int n = 0; n < 2; ++n) {
        p.hline(24, 182, 173 + 5 * n);
        p.spread(S("地震・旧長期"), 132.5, 146.5, 174.5 + 5 * n, 7);
    }
    p.text(S("円"), 168, 173.3, 5);
    p.hline(24, 182, 183);
    p.hline(24, 182, 188);
    p.text(S("Ａのうち地震保険料の金額の合計額"), 25, 184.5, 6);
    p.text(S("Ｂ"), 69, 184.5, 6);
    p.frame(75, 183, 100, 188);
    p.text(S("円"), 97, 184.5, 6);
    p.text(S("Ａのうち旧長期損害保険料の金額の合計額"), 102, 184.5, 6);
    p.text(S("Ｃ"), 152, 184.5, 6);
    p.frame(156.5, 183, 182, 188);
    p.text(S("円"), 179, 184.5, 6);
    p.block({S("地震保険料"), S("控除額")}, 24, 40, 188, 199, 7);
    p.text(S("〔"), 40, 188.5, 24);
    p.text(S("Ｂの金額"), 44, 189, 6);
    p.text(S("（最高50,000円）"), 44, 192, 5);
    p.text(S("円"), 75, 195, 6);
    p.text(S("〕"), 79, 188.5, 24);
    p.hline(56.5, 78.5, 198);
    p.text(S("＋"), 87, 192, 10);
    p.text(S("〔"), 91, 188.5, 24);
    p.text(S("Ｃの金額（Ｃの金額が"), 95, 188.5, 5);
    p.text(S("10,000円を超える場合は、"), 95, 190.7, 5);
    // The wording of the cut: a premium of 14,000 is over 10,000 and counts as 14,000 / 2 + 5,000
    // = 12,000, and the line below limits the result to 15,000. Like the other formulas on the
    // form it is text for the reader, with the amount itself set in the Jisin2 cell.
    p.text(S("Ｃ×1/2＋5,000円）※"), 95, 192.9, 5);
    p.text(S("（最高15,000円）"), 95, 195.1, 5);
    p.text(S("円"), 139, 195, 6);
    p.text(S("〕"), 143, 188.5, 24);
    p.hline(121, 143, 198);
    p.text(S("＝"), 146, 192, 10);
    p.frame(150, 188, 182, 199);
    p.text(S("（最高50,000円）"), 152, 189, 5);
    p.text(S("円"), 179, 195, 6);
    p.spread(S("※　控除額の計算において算出した金額に１円未満の端数があるときは、その端数を切り上げます。"), 23, 137, 200, 6);

    // 6 Spouse block.
    p.frame(184, 37, 282, 146);
    p.vline(190, 37, 146);
    p.vertical(S("配偶者特別控除"), 185.3, 47, 14, 9, fsBold);
    for (double y : {44.0, 49.5, 55.0, 60.5, 71.5, 140.5})
        p.hline(190, 282, y);
    p.spread(S("あなたの本年中の合計所得金額の見積額"), 192, 228.5, 39.5, 5);
    p.vline(230.5, 37, 44);
    p.text(S("円"), 278, 38.7, 7);
    p.text(S("（1,000万円を超える場合は申告できません。）"), 231, 42, 5);
    p.block({S("（フリガナ）"), S("配偶者の氏名")}, 190.5, 206.5, 44, 49.5, 5);
    for (double x : {207.0, 242.5, 252.5, 262.5})
        p.vline(x, 44, 49.5);
    p.block({S("配偶者の"), S("生年月日")}, 243, 252, 44, 49.5, 5);
    p.spread(S("明・大"), 253.5, 261.5, 44.5, 5);
    p.spread(S("昭・平"), 253.5, 261.5, 47, 5);
    p.text(S("・"), 267.5, 45.75, 5);
    p.text(S("・"), 274, 45.75, 5);
    p.block({S("あなたと配偶者の住所又は居所が"), S("異なる場合の配偶者の住所又は居所")}, 192, 228.5, 49.5, 55, 5);
    p.vline(230.5, 49.5, 55);
    for (double x : {215.5, 232.0, 252.5})
        p.vline(x, 55, 60.5);
    p.spread(S("非居住者である配偶者"), 192, 213.5, 57, 4);
    p.spread(S("生計を一にする事実"), 234, 250.5, 57, 4);
    p.text(S("円"), 279, 56.5, 6);
    p.spread(S("○　次の場合には、配偶者特別控除を受けることができません。"), 192, 280, 61, 5);
    p.spread(S("あなたの配偶者が、配偶者控除の対象となる場合、他の人の扶養親族とされる場合、青色事業"), 194, 280, 63.5, 5);
    p.spread(S("専従者として給与の支払を受ける場合又は白色事業専従者に該当する場合には、申告できません。"), 194, 280, 66, 5);
    p.spread(S("また、夫婦の双方がお互いに配偶者特別控除を受けることはできません。"), 194, 280, 68.5, 5);
    p.spread(S("○　配偶者の合計所得金額（見積額）を次の表により計算してください。"), 192, 280, 72.5, 5);
    p.frame(192.5, 75.5, 279.5, 115.5);
    p.centre(S("所得の種類"), 192.5, 211, 76.5, 5);
    p.centre(S("収入金額等ａ"), 215.5, 234, 76.5, 5);
    p.centre(S("必要経費等ｂ"), 234, 255, 76.5, 5);
    p.centre(S("所得金額（ａ－ｂ）"), 255, 279.5, 76.5, 5);
    for (double x : {211.0, 215.5, 234.0})
        p.vline(x, 75.5, 110);
    p.vline(255, 75.5, 115.5);
    // Eight edges for seven rows: row i lies between rowTop[i] and rowTop[i + 1]. The rows differ
    // in height because some carry a note. The data cells further down use the same array, so
    // moving an edge moves the rule, the caption and the amounts together.
    const double rowTop[8] = {79.5, 85, 88.5, 92, 95.5, 99, 104.5, 110};
    const char* const kinds[7] = {"給与所得", "事業所得", "雑所得", "配当所得", "不動産所得", "退職所得", "①～⑥以外の所得"};
    const char* const circled[7] = {"①", "②", "③", "④", "⑤", "⑥", "⑦"};
    for (int i = 0; i < 8; ++i)
        p.hline(192.5, 279.5, rowTop[i]);
    for (int i = 0; i < 7; ++i) {
        // Captions hang from the middle of their row: row 1 lies between 85 and 88.5, its middle
        // is 86.75 and its caption starts at 85.75.
        const double mid = (rowTop[i] + rowTop[i + 1]) / 2;
        p.text(S(kinds[i]), 193.5, mid - 1, 5);
        p.text(S(circled[i]), 212, mid - 1.3, 7);
    }
    p.text(S("円"), 232, 80, 5);
    p.text(S("円"), 252.5, 80, 5);
    p.text(S("円"), 277, 80, 5);
    p.text(S("（マイナスの場合は0）"), 256, 83.3, 4);
    p.text(S("(退職所得控除額)"), 235, 99.3, 4);
    p.text(S("(a-b)×1/2又は(a-b)"), 256, 99.3, 4);
    p.text(S("(うち特別控除額　　　　　円)"), 235, 104.8, 4);
    p.text(S("(一時所得又は長期譲渡所得は1/2)"), 256, 104.8, 4);
    p.text(S("配偶者の合計所得金額（①～⑦の合計額）"), 196, 111.5, 6);
    p.frame(255, 110, 279.5, 115.5);
    p.text(S("Ａ"), 256, 111.5, 6);
    p.text(S("円"), 277, 111.5, 6);
    p.text(S("○　配偶者特別控除額の早見表"), 192, 117.5, 5);
    // The quick table is printed as two halves side by side, each with the income on the left of
    // split and the deduction on the right. The QuickFrom and QuickAmount cells end half a
    // millimetre short of these edges.
    for (const auto& [x1, x2, split] : {std::tuple{192.5, 235.0, 225.0}, std::tuple{237.0, 279.5, 269.5}}) {
        p.frame(x1, 120, x2, 138.5);
        p.hline(x1, x2, 122.5);
        p.vline(split, 120, 138.5);
        p.centre(S("　　Ａ欄の金額　　"), x1, split, 120.5, 4);
        p.centre(S("　控除額Ｂ　"), split, x2, 120.5, 4);
    }
    p.block({S("配偶者特別控除額")}, 193, 217, 140.5, 146, 7);
    p.frame(220, 140.5, 282, 146);
    p.text(S("早見表Ｂ欄の金額"), 221, 142, 6);
    p.text(S("円"), 278.5, 142, 6);

    // 7 Social insurance and small enterprise.
    p.frame(182, 147.5, 282, 199);
    p.vline(188, 147.5, 199);
    p.vertical(S("社会保険料控除"), 183.7, 150.5, 2.6, 7, fsBold);
    p.vertical(S("小規模企業共"), 182.6, 176, 3.4, 6, fsBold);
    p.vertical(S("済等掛金控除"), 185.2, 176, 3.4, 6, fsBold);
    p.block({S("社会保険"), S("の種類")}, 188, 202, 147.5, 157, 6);
    p.block({S("保険料支払先"), S("の名称")}, 202, 221, 147.5, 157, 6);
    p.block({S("保険料を負担することになっている人")}, 221, 253.5, 147.5, 152.25, 5);
    p.hline(221, 253.5, 152.25);
    p.block({S("氏名")}, 221, 244.5, 152.25, 157, 6);
    p.block({S("あなたとの"), S("続柄")}, 244.5, 253.5, 152.25, 157, 4);
    p.block({S("あなたが本年中に支"), S("払った保険料の金額")}, 253.5, 282, 147.5, 157, 6);
    p.text(S("円"), 279, 157.5, 5);
    for (double x : {202.0, 221.0, 253.5})
        p.vline(x, 147.5, 167);
    p.vline(244.5, 152.25, 167);
    // The first three edges bound two rows for social insurance, then come the total and a
    // heading, and from 179 on the rows are 5 mm high. The cells below are set 1.5 mm under the
    // upper edge of their row.
    for (double y : {157.0, 162.0, 167.0, 172.0, 179.0, 184.0, 189.0, 194.0})
        p.hline(188, 282, y);
    p.frame(253.5, 167, 282, 172);
    p.spread(S("合計（控除額）"), 208, 233.5, 168.5, 7);
    p.block({S("種類")}, 211, 230.5, 172, 179, 7);
    p.vline(253.5, 172, 199);
    p.block({S("あなたが本年中に"), S("支払った掛金の金額")}, 254.5, 281, 172, 179, 6);
    p.text(S("独立行政法人中小企業基盤整備機構の共済契約の掛金"), 189, 180.5, 7);
    p.text(S("個人型又は企業型年金加入者掛金"), 189, 185.5, 7);
    p.text(S("心身障害者扶養共済制度に関する契約の掛金"), 189, 190.5, 7);
    p.frame(253.5, 194, 282, 199);
    p.spread(S("合計（控除額）"), 208, 233.5, 195.5, 7);

    // 8 Right margin: the law date in the era of 1 September.
    p.vertical(captions.MarginText, 283.5, 39, 2.8, 6);
    // The figures of the date are separate upright texts, fitted by hand to the vertical line of
    // text, which starts at 39 with a step of 2.8. The year at 69.8 is 39 + 11 * 2.8, the twelfth
    // place. Moving the line or changing its step means moving the figures and the closing mark as
    // well.
    p.text(captions.MarginYear, 283.3, 69.8, 7);
    p.text(S("9"), 284, 75.3, 7);
    p.text(S("1"), 284, 81.3, 7);
    p.text(S("。"), 285, 163.5, 6);

    // Data cells.
    makeCell(d, QStringLiteral("SyochoNM"), 19, 20.5, 7);
    makeCell(d, QStringLiteral("KaisyaNM"), 67, 15.25, 7);
    makeCell(d, QStringLiteral("HoujinNo"), 87, 21.21, 8);
    makeCell(d, QStringLiteral("KaisyaAddress1"), 67, 25.33, 7);
    makeCell(d, QStringLiteral("KaisyaAddress2"), 67, 27.83, 7);
    makeCell(d, QStringLiteral("SyainKN"), 169, 14.5, 9);
    makeCell(d, QStringLiteral("SyainNM"), 169, 18, 9);
    makeCell(d, QStringLiteral("SyainAddress1"), 169, 23, 9);
    makeCell(d, QStringLiteral("SyainAddress2"), 169, 26.5, 9);
    // One entry per block of repeated rows, with the top of the first row and the pitch used for
    // the rules above. jisin selects the narrower column layout of the lower block, pension the
    // two lines for the recipient.
    struct Group {
        const char* name;
        double top, pitch;
        int rows;
        bool jisin, pension;
    };
    for (const Group& g : {Group{"Ipan", 52, 5.5, 4, false, false}, Group{"Kaigo", 87, 5.5, 2, false, false},
                           Group{"Nenkin", 104.5, 5.5, 3, false, true}, Group{"Jisin", 173, 5, 2, true, false}}) {
        for (int n = 0; n < g.rows; ++n) {
            const double t = g.top + g.pitch * n;
            // The name joins block, row counted from 1 and a dot: the second row of the first
            // block takes its amount from "Ipan2.Kingaku".
            const QString c = QString::fromLatin1(g.name) + QString::number(n + 1) + QLatin1Char('.');
            if (g.jisin) {
                makeCell(d, c + QStringLiteral("NM"), 24.5, t + 1.8, 6);
                makeCell(d, c + QStringLiteral("Kind"), 47.5, t + 1.8, 6);
                makeCell(d, c + QStringLiteral("Kikan"), 69, t + 1.5, 7, 2, 9);
                makeCell(d, c + QStringLiteral("Keiyaku"), 78.5, t + 1.8, 6);
                makeCell(d, c + QStringLiteral("Uketori"), 100.5, t + 1.8, 6);
                makeCell(d, c + QStringLiteral("Zoku"), 123, t + 1.8, 6);
                // The two marks are cells of their own, laid over the printed choice of the row,
                // so the choice itself stays fixed text and the page decides what appears on top
                // of it.
                makeCell(d, c + QStringLiteral("MarkNew"), 133, t + 0.4, 10);
                makeCell(d, c + QStringLiteral("MarkOld"), 141.2, t + 0.4, 10);
            } else {
                makeCell(d, c + QStringLiteral("NM"), 30.5, t + 1.5, 7);
                makeCell(d, c + QStringLiteral("Kind"), 56.5, t + 1.8, 6);
                makeCell(d, c + QStringLiteral("Kikan"), 70.5, t + 1.5, 7, 2, 7.5);
                makeCell(d, c + QStringLiteral("Keiyaku"), 78.5, t + 1.5, 7);
                // Two lines in smaller type share the 5.5 mm row here, at 0.5 and 2.8 below its
                // top; the other blocks have one line at 1.8.
                if (g.pension) {
                    makeCell(d, c + QStringLiteral("Uketori"), 105.5, t + 0.5, 6);
                    makeCell(d, c + QStringLiteral("Uketori2"), 105.5, t + 2.8, 6);
                } else {
                    makeCell(d, c + QStringLiteral("Uketori"), 105.5, t + 1.8, 6);
                }
                makeCell(d, c + QStringLiteral("Zoku"), 128.5, t + 1.8, 6);
                makeCell(d, c + QStringLiteral("MarkNew"), 135.5, t + 0.9, 10);
                makeCell(d, c + QStringLiteral("MarkOld"), 140.3, t + 0.9, 10);
            }
            makeCell(d, c + QStringLiteral("Kingaku"), 167, t + 1.5, 7, 1);
        }
    }
    // Single amounts, named mostly after the letters and numbers printed beside them. x is the
    // right edge of the figure, kept left of the unit: 66.5 against the unit at 67.5, or 178
    // against 179.
    const struct {
        const char* name;
        double x, y;
    } sums[] = {{"A", 66.5, 76},      {"B", 66.5, 82.5},     {"1", 131.5, 77},     {"2", 131.5, 83.5},
                {"3", 178, 77},       {"I", 178, 83.5},      {"C", 66.5, 100},     {"RO", 178, 101},
                {"D", 66.5, 123},     {"E", 66.5, 129.5},    {"4", 131.5, 124},    {"5", 131.5, 130.5},
                {"6", 178, 124},      {"HA", 178, 130.5},    {"Seimei", 177, 154}, {"JisinB", 96, 184.5},
                {"JisinC", 178, 184.5}, {"Jisin1", 74, 195}, {"Jisin2", 138, 195}, {"Jisin", 177, 195}};
    for (const auto& s : sums)
        makeCell(d, QString::fromLatin1(s.name), s.x, s.y, 7, 1);
    makeCell(d, QStringLiteral("Mitumori"), 277, 38.7, 7, 1);
    makeCell(d, QStringLiteral("Kana"), 208, 44.5, 5);
    makeCell(d, QStringLiteral("Name"), 208, 47, 5);
    makeCell(d, QStringLiteral("Era1"), 253.5, 44.2, 6);
    makeCell(d, QStringLiteral("Era2"), 259, 44.2, 6);
    makeCell(d, QStringLiteral("Era3"), 253.5, 46.7, 6);
    makeCell(d, QStringLiteral("Era4"), 259, 46.7, 6);
    makeCell(d, QStringLiteral("EraOther"), 262.7, 44.5, 5);
    makeCell(d, QStringLiteral("BirthY"), 264.5, 45.75, 5);
    makeCell(d, QStringLiteral("BirthM"), 271, 45.75, 5);
    makeCell(d, QStringLiteral("BirthD"), 277.5, 45.75, 5);
    makeCell(d, QStringLiteral("Address1"), 231, 50, 5);
    makeCell(d, QStringLiteral("Address2"), 231, 52.5, 5);
    makeCell(d, QStringLiteral("Hikyoju"), 216.5, 56.5, 7, 2, 13);
    makeCell(d, QStringLiteral("Sokin"), 278.5, 56.5, 7, 1);
    for (int i = 0; i < 7; ++i) {
        // The first row is the tall one with a note in it, so its amounts are set at 82.5 by hand,
        // clear of the unit printed at 80. The others follow their caption: 85.75 for row 1,
        // counted from 0.
        const double y = i == 0 ? 82.5 : (rowTop[i] + rowTop[i + 1]) / 2 - 1;
        const QString n = QString::number(i + 1);
        makeCell(d, QStringLiteral("Syunyu") + n, 230, y, 6, 1);
        // The first row's expenses are left out of the loop because they have two cells, the plain
        // amount and Keihi1Fixed to the left of it, both registered after the loop.
        if (i > 0)
            makeCell(d, QStringLiteral("Keihi") + n, 251, y, 6, 1);
        makeCell(d, QStringLiteral("Syotoku") + n, 275.5, y, 6, 1);
    }
    makeCell(d, QStringLiteral("Keihi1Fixed"), 243.5, 82.5, 6);
    makeCell(d, QStringLiteral("Keihi1"), 251, 82.5, 6, 1);
    makeCell(d, QStringLiteral("HaiguA"), 275.5, 111.5, 7, 1);
    makeCell(d, QStringLiteral("HaiguKojo"), 274.5, 142, 7, 1);
    // Eleven lines over the two halves of the quick table, six on the left and five on the right.
    // The right half starts again at the top: i = 6 gives 123.3 like i = 0, and i = 10 gives 123.3
    // + 4 * 2.5 = 133.3.
    for (int i = 0; i < 11; ++i) {
        const bool left = i < 6;
        const double y = 123.3 + 2.5 * (left ? i : i - 6);
        const QString n = QString::number(i + 1);
        makeCell(d, QStringLiteral("QuickFrom") + n, left ? 224.5 : 269, y, 4, 1);
        makeCell(d, QStringLiteral("QuickAmount") + n, left ? 234.5 : 279, y, 4, 1);
    }
    for (int n = 1; n <= 2; ++n) {
        const double y = n == 1 ? 158.5 : 163.5;
        const QString s = QString::number(n);
        makeCell(d, QStringLiteral("SyahoKind") + s, 188.5, y, 5);
        makeCell(d, QStringLiteral("SyahoNM") + s, 202.5, y, 5);
        makeCell(d, QStringLiteral("SyahoSimei") + s, 221.5, y, 5);
        makeCell(d, QStringLiteral("SyahoZoku") + s, 244.5, y, 5, 2, 9);
        makeCell(d, QStringLiteral("SyahoKingaku") + s, 278, y, 7, 1);
    }
    makeCell(d, QStringLiteral("SyahoGokei"), 277, 168.5, 7, 1);
    for (int n = 1; n <= 3; ++n)
        makeCell(d, QStringLiteral("Syokibo%1").arg(n), 278, 180.5 + 5 * (n - 1), 7, 1);
    makeCell(d, QStringLiteral("SyokiboGokei"), 277, 195.5, 7, 1);

    // One page per employee, so the page number stays 0 and the handler below does not read it.
    // The rows are cleared first, so calling this method again does not print anyone twice.
    rows_.clear();
    for (int key : keys_)
        rows_.appendRow({key, 0});
    // The report keeps the address of a member, and the handlers below capture this. The
    // TPrintEvent must stay where it is and stay alive until the report has been output.
    MyReport->dataSource = &rows_;
    MyReport->printIfEmpty = false;
    // Reset at the start of a report run and not once when drawing, so that a second run of the
    // same report counts its pages from 0 again.
    MyReport->beforePrint = [this] { pagesMade_ = 0; };
    d->beforePrint = [this, run](report::Band&, bool&) {
        // The declaration is read when its page is made, one employee at a time, so the data of
        // all the chosen employees is never held together.
        const db::Database company(database_);
        const int key = rows_.fieldValue(QStringLiteral("Key")).toInt();
        fill(funcHokenPage(funcHokenPageData(company, key), run, eras_));
    };
}

// ------------------------------------------------------------ dependants

void TPrintEvent::prepareFuyou()
{
    // One row per page: an employee takes as many as his longest list asks.
    const db::Database company(database_);
    // The key is used in both subqueries but bound under one name. The single result row has the
    // number of dependants in field 0 and of those in the second list in field 1.
    db::Query q(company, QStringLiteral("SELECT (SELECT COUNT(*) FROM \"tFKFuyouList1.db\" L WHERE L.Syain = :K), "
                                        "(SELECT COUNT(*) FROM \"tFKNensyoList.db\" N WHERE N.Syain = :K)"));
    rows_.clear();
    for (int key : keys_) {
        // The prepared query is used again for each employee, so the previous result is closed
        // before the new key is bound and the query opened.
        q.close();
        q.bind(QStringLiteral("K"), key);
        q.open();
        // Divides rounding up, with 5 and 3 as the rows that blocks B and N offer on a page; these
        // must change together with the loops that draw them. Seven dependants and two in the
        // second list give (7 + 4) / 5 = 2 and (2 + 2) / 3 = 1, so two pages. Someone with neither
        // still gets one page.
        const int pages = std::max({1, (q.field(0).asInteger() + 4) / 5, (q.field(1).asInteger() + 2) / 3});
        for (int page = 0; page < pages; ++page)
            rows_.appendRow({key, page});
    }
}

void TPrintEvent::FuyouFormMake()
{
    const int y = KaisyaDef.SyoriNen;
    // Wording that depends on the year, the law date and the era names comes from here. The
    // handler keeps its own copy, because it runs after this method has returned.
    const TFuyouCaptions c = funcFuyouCaptions(y, eras_);
    const TFuyouRun run{y, numbers_.PayerOnDependants, numbers_.PersonalOnDependants, recordText(KaisyaDef.MNum)};

    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 0, 0, 0, 0, 1, false, false, false, true,
                                false, false);
    TQRBand* d = MyReport->detail();
    d->height = 210;
    const Pen p{d, MyReport->page()};

    // Header frame and rules.
    p.frame(10, 11, 265, 41);
    p.hline(10, 35, 17);
    p.hline(10, 35, 29);
    p.hline(35.5, 116.5, 23);
    p.hline(35.5, 116.5, 31);
    p.hline(188.5, 238, 17);
    p.hline(117, 238, 23);
    p.hline(117, 238, 31);
    p.hline(238.5, 246, 26);
    p.hline(246, 265, 34);
    // Pairs half a millimetre apart, such as 35 and 35.5, split the header into separate boxes;
    // the horizontal rules above stop at the same edges.
    for (double x : {35.0, 35.5, 59.5, 116.5, 117.0, 136.0, 238.0, 238.5})
        p.vline(x, 11, 41);
    p.vline(188.5, 11, 31);
    p.vline(204, 11, 31);
    p.vline(246, 11, 41, ThickPenWidth);
    // Shaded cells.
    p.shade(87.5, 57.5, 98.5, 68.7);
    // The first two shaded cells are the relationship and special-dependant columns of row A, and
    // the third is the meeting of the person's own column with the last kind of disability. No
    // data cells are registered at these places, so anything added there would print on the grey.
    p.shade(139, 57.5, 152, 68.7);
    p.shade(66, 142.75, 80, 148.25);
    // Body frame and rules.
    p.frame(10, 45, 265, 168);
    p.hline(16, 265, 57.5);
    p.hline(16, 265, 68.7);
    // Row A starts at 57.5, and five rows B of 11.2 mm follow from 68.7: 79.9, 91.1, 102.3, 113.5
    // and the closing rule at 124.7. The data cells reach their row by adding 11.2 * k to the
    // position in the first one.
    for (double yy : {79.9, 91.1, 102.3, 113.5})
        p.hline(35, 265, yy);
    p.hline(16, 265, 124.7);
    // Halves the rows of A and B, 5.6 mm below their tops, in two columns only: the name column,
    // which has the number underneath, and the income column.
    for (double yy : {63.1, 74.3, 85.5, 96.7, 107.9, 119.1}) {
        p.hline(35, 87.5, yy);
        p.hline(204, 233, yy);
    }
    p.hline(204, 233, 51.25);
    p.hline(10, 265, 149.5);
    p.hline(128, 265, 133.7);
    p.hline(164.5, 233, 152.75);
    p.hline(35, 265, 156);
    p.hline(35, 265, 162);
    p.vline(16, 45, 149.5);
    p.vline(35, 45, 168);
    p.vline(233, 45, 168);
    for (double x : {87.5, 98.5, 120.5, 139.0, 152.0, 204.0})
        p.vline(x, 45, 124.7);
    p.vline(128, 124.7, 149.5);
    for (double x : {68.0, 81.0, 101.0, 164.5})
        p.vline(x, 149.5, 168);
    p.vline(188.5, 152.75, 168);
    p.vline(201.5, 152.75, 168);
    p.vline(214, 51.25, 57.5);
    // Divides the lower half of the income column in two for row A (k = 0) and the five rows B,
    // leaving the upper half whole for the amount.
    for (int k = 0; k < 6; ++k)
        p.vline(214, 63.1 + 11.2 * k, 68.7 + 11.2 * k);
    // Disability table.
    for (double yy : {125.5, 131.25, 137.0, 142.75, 148.5})
        p.hline(48, 108, yy);
    // A small table of its own inside block C: one heading line and three kinds of disability,
    // each 5.75 mm high, crossed by self, spouse and dependants.
    for (double x : {48.0, 66.0, 80.0, 94.0, 108.0})
        p.vline(x, 125.5, 148.5);
    // Resident-tax block.
    p.frame(10, 172.5, 265, 196);
    for (double yy : {178.0, 184.0, 190.0})
        p.hline(35, 265, yy);
    for (double x : {35.0, 68.0, 120.5, 131.5, 151.0, 203.5, 216.5, 233.0})
        p.vline(x, 172.5, 196);
    p.circle(271, 11, 14, report::PenStyle::Solid);
    p.circle(272, 30, 12, report::PenStyle::Dot);

    // Title.
    p.spread(c.TitleEra, 72, 82, 5.5, 11, fsBold);
    p.spread(c.TitleYear, 84.5, 89, 5.5, 11, fsBold);
    p.spread(S("年分"), 90.5, 100.5, 5.5, 11, fsBold);
    p.spread(S("給与所得者の扶養控除等（異動）申告書"), 107.5, 203.5, 5.5, 11, fsBold);
    // Right margin.
    p.centre(S("扶"), 271.5, 284.5, 13.5, 19, fsBold);
    p.spread(S("受付印"), 274, 282, 35, 7);
    p.vertical(S("◎この申告書は、") + c.LawEra, 273, 44, 2.5, 7);
    // Fits the year into the vertical sentence. The eight characters before the era and an era
    // name of two fill places 0 to 9, so the year stands at place 10, 44 + 25 = 69. The rest goes
    // on at 11.6, at 73, which leaves the horizontally set year a little more than one place. A
    // longer opening would shift all of this.
    p.spread(c.LawYear, 272.2, 274, 44 + 2.5 * 10, 6);
    p.vertical(S("年９月１日現在の所得税法等関係法令の規定に基づいて作成してあります。"), 273, 44 + 2.5 * 11.6, 2.5, 7);
    p.vertical(S("◎この申告書は、２か所以上から給与の支払を受けている場合には、そのうちの１か所にしか提出することができません。"),
               277, 44, 2.5, 7);
    p.vertical(S("◎この申告書は、控除対象配偶者や扶養親族に該当する人がいない人も提出する必要があります。"), 281, 44, 2.5, 7);
    p.vertical(S("◎この申告書は、あなたの給与について配偶者控除や扶養控除、障害者控除などの控除を受けるために提出するものです。"),
               285, 44, 2.5, 7);
    // Header captions.
    p.spread(S("所轄税務署長等"), 11, 34, 12, 7);
    p.spread(S("税務署長"), 20, 34, 24.5, 7);
    p.text(S("長"), 31.2, 37.7, 7);
    p.spread(S("給与の支払者"), 36, 59, 13, 7);
    p.spread(S("の名称（氏名）"), 36, 59, 17.5, 7);
    p.spread(S("給与の支払者"), 36, 59, 24, 7);
    p.spread(S("の法人（個人）番号"), 36, 59, 27.5, 7);
    p.spread(S("給与の支払者"), 36, 59, 33, 7);
    p.spread(S("の所在地（住所）"), 36, 59, 37, 7);
    p.spread(S("※この申告書の提出を受けた給与の支払者が記載してください。"), 60, 116, 29.6, 4);
    p.spread(S("（フリガナ）"), 118, 135, 12.5, 7);
    p.spread(S("あなたの氏名"), 118, 135, 17.5, 7);
    p.spread(S("あなたの個人番号"), 118, 135, 26, 6);
    p.spread(S("あなたの住所"), 118, 135, 33, 7);
    p.spread(S("又は居所"), 118, 135, 37, 7);
    p.text(S("○"), 184, 16.5, 9);
    p.text(S("印"), 184.8, 17.2, 6);
    p.spread(S("（郵便番号　　　－　　　　）"), 137, 175, 31.5, 6);
    p.spread(S("あなたの生年月日"), 189, 203.5, 13, 5);
    p.spread(S("世帯主の氏名"), 189, 203.5, 19, 5);
    p.spread(S("あなたとの続柄"), 189, 203.5, 26, 5);
    p.text(S("明・大"), 205.5, 12.2, 5);
    p.text(S("昭・平"), 205.5, 14.1, 5);
    p.spread(S("年月日"), 216, 236, 12.6, 7);
    p.vertical(S("配偶者の"), 239.5, 11.5, 2.5, 7);
    p.vertical(S("有　　無"), 242.5, 14, 2.5, 7);
    p.vertical(S("有・無"), 241, 28.7, 2.5, 7);
    p.spread(S("従たる給与につ"), 247, 264, 12, 6);
    p.spread(S("いての扶養控除"), 247, 264, 15, 6);
    p.spread(S("等申告書の提出"), 247, 264, 18, 6);
    p.text(S("("), 246.5, 22, 19);
    p.text(S(")"), 262, 22, 19);
    p.spread(S("提出している場合"), 249, 262, 23.5, 4);
    p.spread(S("には、○印を付け"), 249, 262, 26, 4);
    p.spread(S("てください。"), 249, 262, 28.5, 4);
    // SingleParent changes the wording with the year: the status named here, and the caption of
    // item 4 in block C, read ひとり親 when it is set and 寡夫 when it is not.
    p.spread(S("あなたに控除対象配偶者や扶養親族がなく、かつ、あなた自身が障害者、寡婦、") +
                 (c.SingleParent ? S("ひとり親") : S("寡夫")) +
                 S("又は勤労学生のいずれにも該当しない場合には、以下の各欄に記入する必要はありません。"),
             10, 227, 41.75, 7);
    // Body captions.
    p.vertical(S("主たる給与から控除を受ける"), 11.5, 47, 3, 8);
    p.spread(S("区分等"), 17, 34, 50, 7);
    p.spread(S("（フリガナ）"), 40, 82, 45.7, 7);
    p.spread(S("氏　　　　　名"), 40, 82, 49.5, 7);
    p.spread(S("個　人　番　号"), 40, 82, 53.5, 7);
    p.spread(S("あなたとの"), 88.5, 97.5, 49.5, 6);
    p.spread(S("続柄"), 90, 96, 52.5, 6);
    p.spread(S("生年月日"), 101, 118, 50, 7);
    p.spread(S("老人控除対象配偶者"), 121, 138.5, 46.5, 5);
    p.spread(S("又は老人扶養親族"), 121, 138.5, 49, 5);
    p.spread(S("（") + c.RojinEra + S("　　　以前生）"), 121, 138.5, 52.5, 5);
    // The caption has a gap of blanks where this date goes. It is a data cell although the value
    // is the same on all pages, and since fill() overwrites every cell, the handler has to put the
    // value into each page again. The Cap.Income cells work in the same way.
    makeCell(d, QStringLiteral("Cap.Rojin"), 126, 52.5, 5);
    p.spread(S("特定扶養親族"), 139.5, 151.5, 46.5, 5);
    p.text(S("("), 139.2, 49, 17);
    p.text(S(")"), 149.8, 49, 17);
    p.centre(c.TokuteiFrom, 140, 151, 49.8, 5);
    p.centre(S("～"), 140, 151, 51.8, 5);
    p.centre(c.TokuteiTo, 140, 151, 53.8, 5);
    p.spread(S("住所又は居所"), 162, 194, 50, 7);
    p.spread(c.IncomeEra + S("　年中の"), 205, 232, 46.2, 6);
    makeCell(d, QStringLiteral("Cap.Income1"), 211.8, 46.2, 6);
    p.spread(S("所得の見積額"), 205, 232, 48.8, 6);
    p.spread(S("非居住者"), 205, 213, 52.2, 5);
    p.spread(S("である親族"), 205, 213, 54.5, 5);
    p.spread(S("生計を一に"), 215, 232, 52.2, 5);
    p.spread(S("する事実"), 215, 232, 54.5, 5);
    p.spread(S("異動月日及び事由"), 235, 263, 46, 7);
    p.text(S("("), 234, 48, 19);
    p.text(S(")"), 262.5, 48, 19);
    p.spread(c.IncomeEra + S("　年中に異動があっ"), 237, 262, 49.5, 5);
    makeCell(d, QStringLiteral("Cap.Income2"), 242, 49.5, 5);
    p.spread(S("た場合に記載してくだ"), 237, 262, 52, 5);
    p.spread(S("さい（以下同じ。）"), 237, 262, 54.5, 5);
    // Prints the four era names in two lines and the two separators of the date. The marks made by
    // birth() are laid over these names, so the x and top given here and the positions given there
    // must be moved together.
    const auto eraChoices = [&](double x, double top, double sep1, double sep2, double dateY) {
        p.text(S("明・大"), x, top, 5);
        p.text(S("昭・平"), x, top + 2.6, 5);
        p.text(S("・"), sep1, dateY, 6);
        p.text(S("・"), sep2, dateY, 6);
    };
    // Section A.
    p.text(S("Ａ"), 17, 58, 6);
    p.spread(S("控除対象"), 20, 34, 60, 6);
    p.spread(S("配偶者"), 20, 34, 63.5, 6);
    eraChoices(99.2, 60.6, 109.3, 114.3, 62);
    p.text(S("円"), 229.5, 58.3, 7);
    // Section B.
    p.text(S("Ｂ"), 17, 69.5, 6);
    p.spread(S("控除対象"), 20, 34, 80, 6);
    p.spread(S("扶養親族"), 20, 34, 84, 6);
    p.text(S("（16"), 18, 89, 6);
    p.text(S("　歳以上"), 18, 92, 6);
    p.text(S("）"), 31, 95, 6);
    p.text(c.AgeLimitB, 16.5, 99, 6);
    for (int k = 0; k < 5; ++k) {
        // Top of row k of block B; the texts of the row are all offsets from it. Row 0 starts at
        // 68.7 and row 4 at 113.5.
        const double t = 68.7 + 11.2 * k;
        // 0xFF11 is the full-width digit one, so k = 0 to 4 gives １ to ５.
        p.text(QString(QChar(0xFF11 + k)), 36, t + 0.5, 7);
        eraChoices(99.2, t + 3.1, 109.3, 114.3, t + 4.5);
        p.spread(S("同居"), 121, 126.5, t + 1, 6);
        p.spread(S("老親等"), 121, 128, t + 3.5, 6);
        p.text(S("・"), 129, t + 4.5, 6);
        p.spread(S("その他"), 131, 138, t + 7.5, 6);
    }
    // Section C.
    p.text(S("Ｃ"), 11, 125.3, 6);
    p.spread(S("障害者、寡婦、寡"), 11, 34, 127.5, 6);
    p.spread(c.SingleParent ? S("ひとり親又は勤労学生") : S("夫又は勤労学生"), 11, 34, 130, 6);
    const char* const guide[6] = {"右の該当する番", "号及び欄に○を", "付け、（　）内に", "は該当する扶養", "親族の人数を記",
                                  "入してください。"};
    for (int i = 0; i < 6; ++i)
        p.spread(S(guide[i]), 16, 34, 133 + 2.6 * i, 5);
    p.text(S("１"), 36, 127.5, 7);
    p.spread(S("障害者"), 39, 47, 127.5, 7);
    p.text(S("区分"), 49, 126.5, 6);
    p.text(S("該当者"), 49, 128.8, 6);
    p.spread(S("本人"), 68, 78, 127.2, 5);
    p.spread(S("控除対象"), 81, 93, 126, 5);
    p.spread(S("配偶者"), 82, 92, 128.5, 5);
    p.spread(S("扶養親族"), 96, 106, 127.2, 5);
    p.spread(S("一般の障害者"), 49, 65, 133, 5);
    p.spread(S("特別障害者"), 49, 65, 138.75, 5);
    p.spread(S("同居特別障害者"), 49, 65, 144.5, 5);
    // The brackets are printed with blanks inside, and the C.Count cells, ending at 104.5, put the
    // number into that space. Both follow the same three rows.
    for (double yy : {132.0, 137.75, 143.5})
        p.right(S("（　　　　人）"), 107.8, yy + 0.1, 4);
    p.text(S("２"), 110, 127.5, 7);
    p.spread(S("寡婦"), 114, 124, 127.5, 7);
    p.text(S("３"), 110, 132.5, 7);
    p.spread(S("特別の寡婦"), 114, 127, 132.5, 7);
    p.text(S("４"), 110, 137.5, 7);
    p.spread(c.SingleParent ? S("ひとり親") : S("寡夫"), 114, 124, 137.5, 7);
    p.text(S("５"), 110, 142.5, 7);
    p.spread(S("勤労学生"), 114, 126, 142.5, 7);
    p.text(S("左記の内容"), 160, 128.5, 8);
    p.spread(S("異動月日及び事由"), 235, 263, 128.5, 7);
    // Section D.
    p.text(S("Ｄ"), 11, 150.3, 6);
    p.spread(S("他の所得者が"), 11, 34, 155, 6);
    p.spread(S("控除を受ける"), 11, 34, 159, 6);
    p.spread(S("扶養親族等"), 11, 34, 163, 6);
    p.spread(S("（フリガナ）"), 40, 64, 150.3, 7);
    p.spread(S("氏　　　　名"), 40, 64, 153, 7);
    p.spread(S("あなたとの"), 69, 80, 150.5, 6);
    p.spread(S("続柄"), 71, 78, 153, 6);
    p.spread(S("生年月日"), 83, 99, 151.5, 7);
    p.spread(S("住所又は居所"), 115, 152, 151.5, 7);
    p.spread(S("控除を受ける他の所得者"), 166, 231, 150, 6);
    p.spread(S("氏名"), 170, 184, 153.8, 6);
    p.spread(S("あなた"), 189.5, 195, 152.9, 5);
    p.spread(S("との"), 189.5, 193, 154.6, 5);
    p.text(S("続柄"), 195, 154, 6);
    p.spread(S("住所又は居所"), 205, 229, 153.8, 6);
    p.spread(S("異動月日及び事由"), 235, 263, 151.5, 7);
    for (int k = 0; k < 2; ++k)
        eraChoices(81.7, 156.7 + 6 * k, 91.7, 96.2, 157.8 + 6 * k);
    // Resident-tax block.
    p.spread(S("○住民税に関する事項"), 10, 40, 169, 7);
    p.text(S("("), 10.2, 173, 15);
    p.text(S(")"), 32, 173, 15);
    p.spread(S("住民税に"), 13, 32, 173.3, 6);
    p.spread(S("関する事項"), 13, 32, 176, 6);
    p.spread(S("16") + S("　歳未満の"), 13, 32, 180, 6);
    p.spread(S("扶養親族"), 13, 32, 183, 6);
    p.text(c.AgeLimitNensyo, 11, 187.5, 6);
    p.spread(S("（フリガナ）"), 40, 64, 172.8, 6);
    p.spread(S("氏　　　　名"), 40, 64, 175.2, 6);
    p.spread(S("個人番号"), 80, 108, 174, 7);
    p.spread(S("あなたとの"), 121, 131, 173, 6);
    p.spread(S("続柄"), 123, 129, 175.5, 6);
    p.spread(S("生年月日"), 133, 149, 174, 7);
    p.spread(S("住所又は居所"), 160, 195, 174, 7);
    p.spread(S("控除対象外"), 204.5, 215.5, 173, 5);
    p.spread(S("国外扶養親族"), 204, 216, 175.5, 5);
    p.spread(c.IncomeEra + S("　年中の"), 217, 232, 173, 5);
    makeCell(d, QStringLiteral("Cap.Income3"), 221.2, 173, 5);
    p.spread(S("所得の見積額"), 217, 232, 175.5, 5);
    p.spread(S("異動月日及び事由"), 235, 263, 174, 7);
    for (int k = 0; k < 3; ++k) {
        const double t = 178 + 6 * k;
        // The under-16 rows are numbered １ to ３ from their own start. Their number of three is
        // also the divisor in prepareFuyou.
        p.text(QString(QChar(0xFF11 + k)), 36, t + 0.5, 7);
        p.text(S("・"), 140.2, t + 1.7, 6);
        p.text(S("・"), 144.9, t + 1.7, 6);
        p.text(S("円"), 230.5, t + 0.3, 7);
    }
    p.spread(S("◎　「16歳未満の扶養親族」欄は、地方税法第45条の３の２第１項及び第２項並びに第317条の３の２第１項及び第"
               "２項に基づき、給与の支払者を経由して市区町村長に提出しなければならないとされている"),
             10, 261.5, 197, 6);
    p.spread(S("　給与所得者の扶養親族申告書の記載欄を兼ねています。"), 10, 81, 200, 6);

    // Data cells.
    makeCell(d, QStringLiteral("SyochoNM"), 11, 18, 9);
    makeCell(d, QStringLiteral("SichoNM"), 11, 30, 9);
    // One cell for each kind of municipality, in the order city, ward, town, village. They are
    // cells and not fixed text because the handler strikes out those that do not apply, page by
    // page.
    const double sichoX[4] = {20, 22.8, 25.6, 28.4};
    const char* const sicho[4] = {"市", "区", "町", "村"};
    for (int i = 0; i < 4; ++i)
        makeCell(d, QStringLiteral("Sicho%1").arg(i), sichoX[i], 37.7, 7);
    makeCell(d, QStringLiteral("KaisyaNM"), 60.5, 15.5, 9);
    makeCell(d, QStringLiteral("KaisyaMNum"), 70, 26, 11);
    makeCell(d, QStringLiteral("KaisyaAddress1"), 60.5, 32.5, 9);
    makeCell(d, QStringLiteral("KaisyaAddress2"), 60.5, 36.5, 9);
    makeCell(d, QStringLiteral("SyainKN"), 137, 13.5, 9);
    makeCell(d, QStringLiteral("SyainNM"), 137, 17.5, 9);
    makeCell(d, QStringLiteral("SyainMNum"), 147, 26, 11);
    // Registers the cells of one birth date under a common prefix. Era1 to Era4 follow the printed
    // names 明, 大, 昭 and 平 read line by line, so 1 and 2 share the upper line and 3 and 4 the
    // lower. xs holds the positions of year, month and day, and EraOther sits 3 mm left of the
    // year. The insurance form arranges its era cells in the same order.
    const auto birth = [&](const QString& prefix, double eraX1, double eraX2, double eraY1, double eraY2,
                           const double (&xs)[3], double y) {
        makeCell(d, prefix + QStringLiteral("Era1"), eraX1, eraY1, 7);
        makeCell(d, prefix + QStringLiteral("Era3"), eraX1, eraY2, 7);
        makeCell(d, prefix + QStringLiteral("Era2"), eraX2, eraY1, 7);
        makeCell(d, prefix + QStringLiteral("Era4"), eraX2, eraY2, 7);
        makeCell(d, prefix + QStringLiteral("EraOther"), xs[0] - 3, y, 5);
        makeCell(d, prefix + QStringLiteral("BirthY"), xs[0], y, 7);
        makeCell(d, prefix + QStringLiteral("BirthM"), xs[1], y, 7);
        makeCell(d, prefix + QStringLiteral("BirthD"), xs[2], y, 7);
    };
    birth(QStringLiteral("Syain"), 204.7, 208.4, 12.2, 14.1, {213, 221.5, 230}, 12.9);
    makeCell(d, QStringLiteral("SetaiSimei"), 205, 18.5, 8);
    makeCell(d, QStringLiteral("Zokugara"), 221, 25.5, 8, 2);
    makeCell(d, QStringLiteral("Yubin1"), 150, 31.5, 7);
    makeCell(d, QStringLiteral("Yubin2"), 159, 31.5, 7);
    makeCell(d, QStringLiteral("SyainAddress1"), 137, 34.5, 8);
    makeCell(d, QStringLiteral("SyainAddress2"), 137, 37.5, 8);
    makeCell(d, QStringLiteral("HaiguYes"), 240.8, 29.7, 8);
    makeCell(d, QStringLiteral("HaiguNo"), 240.8, 34.7, 8);
    makeCell(d, QStringLiteral("Teisyutu"), 246, 36, 9, 2, 19);
    // A.
    makeCell(d, QStringLiteral("A.Kana"), 40, 57.8, 7);
    makeCell(d, QStringLiteral("A.Name"), 40, 60.3, 7);
    makeCell(d, QStringLiteral("A.MNum"), 35, 64.1, 10, 2, 52);
    birth(QStringLiteral("A."), 98.8, 102.5, 60.6, 63.2, {106.1, 111.1, 116.2}, 62);
    // Cells given a width, like this one, centre their text in the whole column from the left
    // rule; those without a width start at x, or end there if right-aligned.
    makeCell(d, QStringLiteral("A.Rojin"), 120.5, 61.5, 8, 2, 18.5);
    makeCell(d, QStringLiteral("A.Address1"), 153, 60, 7);
    makeCell(d, QStringLiteral("A.Address2"), 153, 64, 7);
    makeCell(d, QStringLiteral("A.Kingaku"), 228.5, 58.6, 8, 1);
    makeCell(d, QStringLiteral("A.Kyoju"), 204, 64.4, 8, 2, 10);
    makeCell(d, QStringLiteral("A.Jigyo"), 231.5, 64.4, 8, 1);
    makeCell(d, QStringLiteral("A.Jiyu1"), 236.5, 60, 7);
    makeCell(d, QStringLiteral("A.Jiyu2"), 236.5, 64, 7);
    // B.
    for (int k = 0; k < 5; ++k) {
        // Offset of row k from the first row of the block. With k = 4 it is 44.8, so the last name
        // stands at 71.5 + 44.8 = 116.3. The names count from 1: "B1." to "B5.".
        const double o = 11.2 * k;
        const QString c2 = QStringLiteral("B%1.").arg(k + 1);
        makeCell(d, c2 + QStringLiteral("Kana"), 40, 69 + o, 7);
        makeCell(d, c2 + QStringLiteral("Name"), 40, 71.5 + o, 7);
        makeCell(d, c2 + QStringLiteral("MNum"), 35, 75.3 + o, 10, 2, 52);
        makeCell(d, c2 + QStringLiteral("Zoku"), 87.5, 73 + o, 7, 2, 11);
        birth(c2, 98.8, 102.5, 71.8 + o, 74.4 + o, {106.1, 111.1, 116.2}, 73.2 + o);
        // Two cells in one column, placed over the two printed choices for an elderly dependant.
        makeCell(d, c2 + QStringLiteral("Dokyo"), 122.4, 72.5 + o, 11);
        makeCell(d, c2 + QStringLiteral("RojinOther"), 132.7, 72.5 + o, 11);
        makeCell(d, c2 + QStringLiteral("Tokutei"), 139, 73 + o, 8, 2, 13);
        makeCell(d, c2 + QStringLiteral("Address1"), 153, 71.2 + o, 7);
        makeCell(d, c2 + QStringLiteral("Address2"), 153, 75.2 + o, 7);
        makeCell(d, c2 + QStringLiteral("Kingaku"), 228.5, 69.8 + o, 8, 1);
        makeCell(d, c2 + QStringLiteral("Kyoju"), 204, 75.6 + o, 8, 2, 10);
        makeCell(d, c2 + QStringLiteral("Jigyo"), 231.5, 75.6 + o, 8, 1);
        makeCell(d, c2 + QStringLiteral("Jiyu1"), 236.5, 71.2 + o, 7);
        makeCell(d, c2 + QStringLiteral("Jiyu2"), 236.5, 75.2 + o, 7);
    }
    // C.
    makeCell(d, QStringLiteral("C.Syogai"), 35.5, 127.4, 10);
    // The three arrays share an index with kinds, from the upper row of the disability table to
    // the lower. In the dependants' column the mark is set 0.8 lower than in the others and the
    // number of persons 1.4 higher, so that both fit in one cell.
    const double cTops[3] = {132.7, 138.45, 144.2};
    const double depTops[3] = {133.5, 139.25, 145};
    const double countTops[3] = {131.3, 137.05, 142.8};
    const char* const kinds[3] = {"General", "Special", "Together"};
    for (int i = 0; i < 3; ++i) {
        const QString k = QString::fromLatin1(kinds[i]);
        // The last kind has no cell for the person himself; that place on the form is shaded.
        if (i < 2)
            makeCell(d, QStringLiteral("C.Self") + k, 66, cTops[i], 8, 2, 14);
        makeCell(d, QStringLiteral("C.Spouse") + k, 80, cTops[i], 8, 2, 14);
        makeCell(d, QStringLiteral("C.Dep") + k, 94, depTops[i], 8, 2, 14);
        makeCell(d, QStringLiteral("C.Count") + k, 104.5, countTops[i], 6, 1);
    }
    makeCell(d, QStringLiteral("C.Kafu0"), 109, 127.5, 10);
    makeCell(d, QStringLiteral("C.KafuSpecial"), 109, 132.5, 10);
    makeCell(d, QStringLiteral("C.Kafu"), 109, 137.5, 10);
    makeCell(d, QStringLiteral("C.Gakusei"), 109, 142.5, 10);
    for (int n = 1; n <= 5; ++n) {
        makeCell(d, QStringLiteral("C.Naiyo%1").arg(n), 129.5, 135 + 2.5 * (n - 1), 7);
        makeCell(d, QStringLiteral("C.Jiyu%1").arg(n), 233.5, 135 + 2.5 * (n - 1), 7);
    }
    // D.
    for (int k = 0; k < 2; ++k) {
        // The two rows of block D are 6 mm high. They are not counted in prepareFuyou, so entries
        // here do not add pages.
        const double o = 6 * k;
        const QString c2 = QStringLiteral("D%1.").arg(k + 1);
        makeCell(d, c2 + QStringLiteral("Kana"), 40, 156.5 + o, 7);
        makeCell(d, c2 + QStringLiteral("Name"), 40, 159 + o, 7);
        makeCell(d, c2 + QStringLiteral("Zoku"), 68, 157.8 + o, 7, 2, 12);
        birth(c2, 81.3, 85, 156.7 + o, 158.8 + o, {88.6, 93.1, 97.6}, 157.8 + o);
        makeCell(d, c2 + QStringLiteral("Address1"), 102, 156.5 + o, 7);
        makeCell(d, c2 + QStringLiteral("Address2"), 102, 159 + o, 7);
        makeCell(d, c2 + QStringLiteral("OtherName"), 165.5, 157.8 + o, 6);
        makeCell(d, c2 + QStringLiteral("OtherZoku"), 188.5, 157.8 + o, 7, 2, 12.5);
        makeCell(d, c2 + QStringLiteral("OtherAddress1"), 202.5, 157 + o, 4);
        makeCell(d, c2 + QStringLiteral("OtherAddress2"), 202.5, 159.5 + o, 4);
        makeCell(d, c2 + QStringLiteral("Jiyu1"), 234, 156.5 + o, 6);
        makeCell(d, c2 + QStringLiteral("Jiyu2"), 234, 159 + o, 6);
    }
    // Under 16.
    for (int k = 0; k < 3; ++k) {
        const double o = 6 * k;
        const QString c2 = QStringLiteral("N%1.").arg(k + 1);
        makeCell(d, c2 + QStringLiteral("Kana"), 40, 178.5 + o, 7);
        makeCell(d, c2 + QStringLiteral("Name"), 40, 181 + o, 7);
        makeCell(d, c2 + QStringLiteral("MNum"), 68, 179.3 + o, 10, 2, 52);
        makeCell(d, c2 + QStringLiteral("Zoku"), 120.5, 179.7 + o, 7, 2, 11);
        // A single era cell here, as these rows have no printed choice of eras for a mark to lie
        // on.
        makeCell(d, c2 + QStringLiteral("Era"), 132.5, 179.9 + o, 5);
        makeCell(d, c2 + QStringLiteral("BirthY"), 137, 179.7 + o, 7);
        makeCell(d, c2 + QStringLiteral("BirthM"), 141.7, 179.7 + o, 7);
        makeCell(d, c2 + QStringLiteral("BirthD"), 146.4, 179.7 + o, 7);
        makeCell(d, c2 + QStringLiteral("Address1"), 152, 178.5 + o, 7);
        makeCell(d, c2 + QStringLiteral("Address2"), 152, 181 + o, 7);
        makeCell(d, c2 + QStringLiteral("Kokugai"), 203.5, 179.5 + o, 8, 2, 13);
        makeCell(d, c2 + QStringLiteral("Kingaku"), 229.7, 179.7 + o, 7, 1);
        makeCell(d, c2 + QStringLiteral("Jiyu1"), 234, 178.5 + o, 6);
        makeCell(d, c2 + QStringLiteral("Jiyu2"), 234, 181 + o, 6);
    }

    // Fills rows_ with the pages of each employee before the report is given the rows. It runs
    // queries, so a database error leaves from here with the form drawn but nothing output.
    prepareFuyou();
    MyReport->dataSource = &rows_;
    MyReport->printIfEmpty = false;
    MyReport->beforePrint = [this] {
        pagesMade_ = 0;
        // A new run of the report starts with no employee held, so the first row always reads from
        // the database. -1 stands for nobody.
        held_.clear();
        heldKey_ = -1;
    };
    // The locals are captured by copy since the handler runs during output, long after this method
    // has ended. The copied array sicho holds pointers to string literals, which stay valid.
    d->beforePrint = [this, run, c, sicho](report::Band&, bool&) {
        const int key = rows_.fieldValue(QStringLiteral("Key")).toInt();
        const int page = rows_.fieldValue(QStringLiteral("Page")).toInt();
        // The pages of one employee follow each other in rows_, so the declaration is read for the
        // first of them and used again for the others. Two conditions keep this right: rows_ stays
        // grouped by key, and held_ has at most one entry, because front() is taken below.
        if (key != heldKey_) {
            // The employee printed before lets go of his numbers.
            held_.clear();
            const db::Database company(database_);
            held_.push_back(funcFuyouPageData(company, key, run.PersonalNumbers));
            heldKey_ = key;
        }
        QStringList notes;
        TFormPage f = funcFuyouPage(held_.front(), page, run, eras_, &notes);
        // The same note can come up on several pages or again in a second run of the report.
        // noted_ remembers those already taken and is not cleared between runs, so a note enters
        // Notes once and in the order of its first appearance.
        for (const QString& n : notes)
            if (!noted_.contains(n)) {
                noted_.insert(n, true);
                Notes << n;
            }
        // The kind marks of the municipality: the one in force plain, the
        // others struck out.
        const int kind = f.text(QStringLiteral("SichoKind")).toInt();
        for (int i = 0; i < 4; ++i)
            f.set(QStringLiteral("Sicho%1").arg(i), S(sicho[i]));
        // These are set on the page before fill(), which takes its texts from the page alone;
        // written straight to the labels they would be overwritten.
        f.set(QStringLiteral("Cap.Rojin"), c.RojinDate);
        f.set(QStringLiteral("Cap.Income1"), c.IncomeYear);
        f.set(QStringLiteral("Cap.Income2"), c.IncomeYear);
        f.set(QStringLiteral("Cap.Income3"), c.IncomeYear);
        // Up to 2018 every under-16 row shows the form's 平.
        for (int k = 1; k <= 3; ++k) {
            const QString era = QStringLiteral("N%1.Era").arg(k);
            // An era the page already has is kept. From 2019 on an empty one stays empty.
            if (f.text(era).isEmpty() && run.SyoriNen <= 2018)
                f.set(era, S("平"));
        }
        fill(f);
        // Done for all four on every page, because fill() sets text and size but not strikeOut,
        // and the marks of the previous employee would otherwise remain.
        for (int i = 0; i < 4; ++i)
            cells_[QStringLiteral("Sicho%1").arg(i)].label->font.strikeOut = i != kind;
    };
}

// ------------------------------------------------------------ the run

bool funcPrintNenchoKoujoRun(const QList<int>& keys, bool dependants, int order, int result,
                             const TDeclarationNumbers& numbers)
{
    // A false result covers a failed update, nobody to print, an output that did not go through
    // and the errors caught at the end. Messages for the caught errors are shown here, so a caller
    // need not report them again.
    try {
        const db::Database company(QStringLiteral("Kelton"));
        const TEraTable eras(db::Database(QStringLiteral("KeltonHolder")));
        // The chosen employees' declarations are brought up to date from
        // the masters, all in one transaction, before they are read.
        {
            THFKSyainClass syain;
            std::vector<int> all(keys.begin(), keys.end());
            // The progress bar takes one step per employee through the callback, so the count is
            // set before the work starts.
            procProgressSetCount(1, int(all.size()));
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const bool ok = syain.InsertRecords(
                all, [] { procProgressStep(QStringLiteral("データを更新中です。しばらくお待ち下さい。")); });
            QApplication::restoreOverrideCursor();
            // The bar is hidden before any message, also when the update failed, so that it does
            // not stay on the screen after the return.
            if (fmProgressBar && fmProgressBar->isVisible())
                fmProgressBar->hide();
            if (!ok)
                return false;
            if (!syain.Warning.isEmpty())
                funcMsgDlg(syain.Warning, MsgKind::Warning);
        }
        // Taken after the update, so that the order and the selection rest on the refreshed
        // declarations. The result decides who is printed; it can be empty even though keys was
        // not.
        std::vector<int> ordered = funcDeclarationOrder(company, keys, dependants, order);
        if (ordered.empty()) {
            funcMsgDlg(QStringLiteral("対象データがありません。"), MsgKind::Information);
            return false;
        }
        TPrintEvent print(std::move(ordered), numbers, eras);
        // Declared after print, and so destroyed before it. The order matters because the report
        // holds the address of print's rows and handlers that capture print.
        TReportScope reportScope;
        const TPdfFormName pdfName(funcPdfFormName(
            dependants ? QStringLiteral("扶養控除等申告書") : QStringLiteral("保険料控除申告書"), TPdfPeriod::Year));
        if (dependants)
            print.FuyouFormMake();
        else
            print.HokenFormMake();
        procPrnSettingSet();
        // A preview leaves this true, so forms shown on the screen are logged below in the same
        // way as printed ones. A print that returns false ends the function without a log entry.
        bool output = true;
        if (result == mrYes)
            procReportPreview(MyReport);
        else
            output = funcReportPrint(MyReport);
        if (!output)
            return false;
        // The access log, one row per kind of number that was printed.
        QStringList printed;
        const QString process = dependants ? QStringLiteral("扶養控除申告書印刷") : QStringLiteral("保険料控除申告書印刷");
        // On the insurance form the payer's number is logged only when it has 13 characters, the
        // length of a corporate number; a personal number has 12 and adds no entry. The dependants
        // form goes by the permission alone, for the payer and for the persons separately, and can
        // therefore add two entries.
        if (!dependants && numbers.CorporateOnInsurance && recordText(KaisyaDef.MNum).size() == 13)
            printed << QStringLiteral("法人(個人)番号が印刷されました。");
        if (dependants && numbers.PayerOnDependants)
            printed << QStringLiteral("法人(個人)番号が印刷されました。");
        if (dependants && numbers.PersonalOnDependants)
            printed << QStringLiteral("個人番号が印刷されました。");
        TMNLogClass local;
        // Uses the program's log object if there is one, otherwise a local one that lasts for this
        // call.
        TMNLogClass& log = MNLogClass ? *MNLogClass : local;
        for (const QString& detail : printed)
            log.InsertRecord(recordText(SysDef.DataPas), process, detail, recordText(SysDef.OPCode),
                             recordText(SysDef.OPName), recordText(SysDef.PCName), QString(), QString(), QString(), 0,
                             -1, -1);
        // Shown last because the notes are collected while the pages are made, and are complete
        // only after the output.
        if (!print.Notes.isEmpty())
            funcMsgDlg(print.Notes.join(QLatin1Char(',')), MsgKind::Warning);
        return true;
    } catch (const engine::YearEndRuleError& e) {
        // A year without rules is reported here when the insurance form is asked for. The check
        // comes with the drawing, so the stored declarations have already been updated by then.
        funcMsgDlg(e.message(), MsgKind::Error);
    } catch (const db::DbError& e) {
        procDBEngineError(e, QStringLiteral("uPrintHokenKoujo"), QStringLiteral("procPrintNenchoKoujo"));
    }
    return false;
}

void procPrintNenchoKoujo(const QList<int>& keys, bool isDependants, const TDeclarationNumbers& asked,
                          bool passwordGiven)
{
    if (keys.isEmpty())
        return;
    // Lives to the end of the function and so covers the dialog as well as the run.
    const TGengoKubunScope era;
    // The dialog lists only the employees offered; the choice is put back
    // however the run ends.
    struct Restrict {
        Restrict(const QList<int>& keys)
        {
            // The keys are passed on as comma-separated text in a global, so this object must
            // exist before the dialog is created. The destructor empties the global, on early
            // returns and exceptions too, and does not bring back an earlier value.
            QStringList texts;
            for (int k : keys)
                texts << QString::number(k);
            PrnRestrictKeys = texts.join(QLatin1Char(','));
        }
        ~Restrict() { PrnRestrictKeys.clear(); }
    } restrict(keys);
    auto dialog = std::make_unique<TmdlPrintForm1>();
    dialog->FormCreate();
    dialog->kcboxSort->clear();
    dialog->kcboxSort->addItems({QStringLiteral("社員順"), QStringLiteral("部門順")});
    dialog->kcboxSort->setCurrentIndex(0);
    dialog->gboxPrintSelect->show();
    dialog->gboxPaper->hide();
    dialog->pnlLLeft2->hide();
    // Text and copy would write no form but log numbers as printed.
    dialog->btnText->hide();
    dialog->btnCopy->hide();
    (isDependants ? dialog->krbtnPrintFuyouKojo : dialog->krbtnPrintHokenKojo)->setChecked(true);
    const int result = dialog->exec();
    // Cancelling ends silently. Any other way of closing the dialog goes on to the check below,
    // which reports an empty choice.
    if (result == mrCancel)
        return;
    // The form is read back from the dialog because isDependants only preselects it and the user
    // can switch to the other one.
    const bool dependants = dialog->krbtnPrintFuyouKojo->isChecked();
    QList<int> chosen;
    for (const QString& k : PrnSelectKeys.split(QLatin1Char(','), Qt::SkipEmptyParts))
        chosen << k.toInt();
    // mrOk prints and mrYes previews; the run tells the two apart by the same value. Other results
    // stop here, with a message only if nobody was chosen.
    if (chosen.isEmpty() || (result != mrOk && result != mrYes)) {
        if (chosen.isEmpty())
            funcMsgDlg(QStringLiteral("対象データがありません。"), MsgKind::Information);
        return;
    }
    const int order = PrnSortKind;
    // The dialog goes before the run starts, so everything needed from it, the form and the
    // result, has been copied to locals by now.
    dialog.reset();
    // Decides which numbers may appear from the request, the company's setting, the operator's
    // right and the password. The run uses this result, not asked, both for the forms and for the
    // log.
    const TDeclarationNumbers numbers = funcDeclarationNumbers(asked, KaisyaDef.MNUse, OpMNAdmin, passwordGiven);
    funcPrintNenchoKoujoRun(chosen, dependants, order, result, numbers);
}

}  // namespace wd::yearend
