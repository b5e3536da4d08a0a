/*
 * Draws the record's form once in each of the four quarters and changes only the label texts for
 * each page. procChoHouMake stores the print data in the file's single State, creates the report
 * and lets sheet draw the rules and captions and collect the empty value labels. When the detail
 * band is about to print, fillPage takes the page at the source's position and writes its quarters
 * into those labels. The state must therefore stay alive until printing ends.
 */
#include "statutory/ui/ChoHouForms.h"

#include "statutory/ui/ChoFormParts.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/gReport.h"
#include "platform/core/cp932.h"
#include "platform/report/datasource.h"

#include <memory>

namespace wd::statutory {

namespace {

const QString kTitle = QStringLiteral("報酬、料金、契約金及び賞金の支払調書");

using listprint::label;

// The value labels of one quarter, created by sheet and given new texts by fillPage. The names of
// recipient and payer have two labels each at nearly the same place, 8 and 7 pt, of which one at
// most carries text.
struct QuarterLabels {
    TQRLabel *yubin, *jyusyoA, *jyusyoB, *simei, *simeiLong;
    std::array<TQRLabel*, kNumberCells> number{};
    std::array<std::array<TQRLabel*, 6>, kChoHouRows> rows{};
    std::array<TQRLabel*, 3> tekiyou{};
    TQRLabel *payPost, *payAddress1, *payAddress2, *payName, *payNameLong, *payTel, *zeimusyo, *chosyu;
    std::array<TQRLabel*, kNumberCells> payNumber{};
};

// What printing needs after procChoHouMake has returned. The report points at source and the
// labels in q belong to its band, so all of it is kept together.
struct State {
    TChoHouPrint print;
    TChoHouOptions options;
    report::ListDataSource source;
    std::array<QuarterLabels, 4> q{};
};
// One form at a time: the next procChoHouMake replaces it, so a form has to be printed before
// another is built.
std::unique_ptr<State> state;

using forms::box;
using forms::dotted;

// The number row of 13 cells from x + 79.5, its rules and caption.
void numberCells(TQRBand* b, double X, double Y, double top, double captionTop, double cellTop,
                 std::array<TQRLabel*, kNumberCells>& cells)
{
    listprint::vline(b, X + 79.5, top, 7);
    listprint::hline(b, X + 79.5, top + 3, 125 - 79.5);
    // The solid rules stand after cells 1, 5 and 9 (79.5 + 3.5 = 83, + 17.5 = 97, + 31.5 = 111),
    // which groups the digits 1-4-4-4. The 13 cells of 3.5 mm fill the 45.5 mm up to the frame's
    // right edge.
    forms::digitRules(b, X + 79.5, 3.5, 13, top + 3, top + 7, {X + 83, X + 97, X + 111});
    label(b, QStringLiteral("個人番号又は法人番号"), X + 102.25, captionTop, 2, 7);
    // 1.75 is half a cell, as the digits are centred on their x.
    for (int c = 0; c < kNumberCells; ++c)
        cells[size_t(c)] = label(b, QString(), X + 79.5 + 3.5 * c + 1.75, cellTop, 2, 7);
}

// X and Y are the frame's top left corner. The title stands 4 mm above it and the reference strip
// ends 85.5 mm below, so the lower quarters, at Y 115, end at 200.5 within the band's 204 mm.
void sheet(TQRBand* b, double X, double Y, const QString& title, QuarterLabels& l)
{
    label(b, title, X + 62.5, Y - 4, 2, 10);
    box(b, X, Y, X + 125, Y + 80.5);
    // Recipient.
    listprint::vline(b, X + 9.5, Y, 14);
    listprint::vline(b, X + 24, Y, 14);
    listprint::hline(b, X + 9.5, Y + 7, 125 - 9.5);
    procQRLabelKintou(b, QStringLiteral("支払を"), 7, X + 0.5, Y + 5, 8.5, 0);
    procQRLabelKintou(b, QStringLiteral("受ける者"), 7, X + 0.5, Y + 7.5, 8.5, 0);
    procQRLabelKintou(b, QStringLiteral("住所（居所）"), 7, X + 10, Y + 1, 13.5, 0);
    procQRLabelKintou(b, QStringLiteral("又は所在地"), 7, X + 10, Y + 3.5, 13.5, 0);
    procQRLabelKintou(b, QStringLiteral("氏名又は"), 7, X + 10, Y + 8, 13.5, 0);
    procQRLabelKintou(b, QStringLiteral("名称"), 7, X + 10, Y + 10.5, 13.5, 0);
    l.yubin = label(b, QString(), X + 26, Y + 0.5, 0, 8);
    l.jyusyoA = label(b, QString(), X + 41, Y + 0.5, 0, 8);
    l.jyusyoB = label(b, QString(), X + 41, Y + 3.8, 0, 8);
    l.simei = label(b, QString(), X + 26, Y + 9, 0, 8);
    l.simeiLong = label(b, QString(), X + 26, Y + 9.5, 0, 7);
    numberCells(b, X, Y, Y + 7, Y + 7.4, Y + 11, l.number);
    // Detail table.
    for (int k = 0; k <= 7; ++k)
        listprint::hline(b, X, Y + 14 + 6.5 * k, 125);
    for (double x : {32.5, 65.0, 95.0})
        listprint::vline(b, X + x, Y + 14, 45.5);
    procQRLabelKintou(b, QStringLiteral("区分"), 7, X + 7, Y + 16, 18.5, 0);
    procQRLabelKintou(b, QStringLiteral("細目"), 7, X + 39.5, Y + 16, 18.5, 0);
    procQRLabelKintou(b, QStringLiteral("支払金額"), 7, X + 72, Y + 16, 18.5, 0);
    procQRLabelKintou(b, QStringLiteral("源泉徴収税額"), 7, X + 102, Y + 16, 18.5, 0);
    // These marks and the 円 below stand in the first detail row only, whose top is Y + 20.5.
    for (double x : {65.5, 95.5})
        label(b, QStringLiteral("内"), X + x, Y + 21, 0, 6);
    for (double x : {94.5, 124.5})
        label(b, QStringLiteral("円"), X + x, Y + 21, 1, 6);
    for (size_t r = 0; r < size_t(kChoHouRows); ++r) {
        const double top = Y + 6.5 * double(r);
        auto& row = l.rows[r];
        // The order of the six labels is that of the texts array in fillPage. The two amounts of a
        // column share one row, the 内 amount 3 mm above the main one, and end at X + 91 and X +
        // 121, clear of the 円.
        row[0] = label(b, QString(), X + 0.5, top + 22.2, 0, 8);
        row[1] = label(b, QString(), X + 33, top + 22.2, 0, 8);
        row[2] = label(b, QString(), X + 91, top + 20.8, 1, 8);
        row[3] = label(b, QString(), X + 91, top + 23.8, 1, 8);
        row[4] = label(b, QString(), X + 121, top + 20.8, 1, 8);
        row[5] = label(b, QString(), X + 121, top + 23.8, 1, 8);
    }
    // Remarks.
    label(b, QStringLiteral("(摘要)"), X + 0.5, Y + 60, 0, 7);
    // Three lines, as many as funcChoHouPrint cuts the remark into; the last starts at Y + 64.2,
    // above the payer's rule at Y + 66.5.
    for (size_t i = 0; i < 3; ++i)
        l.tekiyou[i] = label(b, QString(), X + 10, Y + 60 + 2.1 * double(i), 0, 7);
    // Payer.
    listprint::hline(b, X, Y + 66.5, 125);
    listprint::vline(b, X + 9.5, Y + 66.5, 14);
    listprint::vline(b, X + 24, Y + 66.5, 14);
    listprint::hline(b, X + 9.5, Y + 73.5, 125 - 9.5);
    procQRLabelKintou(b, QStringLiteral("支払者"), 7, X + 0.5, Y + 72, 8.5, 0);
    procQRLabelKintou(b, QStringLiteral("住所（居所）"), 7, X + 10, Y + 67.5, 13.5, 0);
    procQRLabelKintou(b, QStringLiteral("又は所在地"), 7, X + 10, Y + 70, 13.5, 0);
    procQRLabelKintou(b, QStringLiteral("氏名又は"), 7, X + 10, Y + 74.5, 13.5, 0);
    procQRLabelKintou(b, QStringLiteral("名称"), 7, X + 10, Y + 77, 13.5, 0);
    label(b, QStringLiteral("(電話)"), X + 45, Y + 77.8, 0, 7);
    l.payPost = label(b, QString(), X + 26, Y + 67, 0, 8);
    l.payAddress1 = label(b, QString(), X + 41, Y + 67, 0, 8);
    l.payAddress2 = label(b, QString(), X + 41, Y + 70.3, 0, 8);
    l.payName = label(b, QString(), X + 26, Y + 74, 0, 8);
    l.payNameLong = label(b, QString(), X + 26, Y + 74.5, 0, 7);
    l.payTel = label(b, QString(), X + 54, Y + 77.8, 0, 7);
    // The same number row as the recipient's, in the lower half of the payer's block: from Y +
    // 73.5 its 7 mm end on the frame's bottom at Y + 80.5.
    numberCells(b, X, Y, Y + 73.5, Y + 73.9, Y + 77.4, l.payNumber);
    // Reference strip.
    box(b, X, Y + 81.5, X + 125, Y + 85.5);
    listprint::vline(b, X + 32.5, Y + 81.5, 4);
    listprint::vline(b, X + 74.5, Y + 81.5, 4);
    procQRLabelKintou(b, QStringLiteral("整理欄"), 7, X + 7, Y + 82.5, 18.5, 0);
    label(b, QStringLiteral("①"), X + 33, Y + 82.5, 0, 7);
    label(b, QStringLiteral("②"), X + 75, Y + 82.5, 0, 7);
    l.zeimusyo = label(b, QString(), X + 37, Y + 82.5, 0, 7);
    l.chosyu = label(b, QString(), X + 80, Y + 82.5, 0, 7);
    forms::edgeNote(b, X, Y, 125.5, QStringLiteral("309"), 84);
}

void fillPage()
{
    State& s = *state;
    // A position outside the pages is taken to the nearest one.
    const int pos = std::clamp(s.source.position(), 0, int(s.print.pages.size()) - 1);
    const auto& page = s.print.pages[size_t(pos)];
    const TKaisyaDef& k = KaisyaDef;
    for (size_t n = 0; n < 4; ++n) {
        QuarterLabels& l = s.q[n];
        const TChoHouQuarter& q = page[n];
        // The labels still hold the page before. Clearing them first keeps a blank form from
        // showing an earlier payer, and empties whichever of the two name labels is not used this
        // time.
        for (TQRLabel* x : {l.yubin, l.jyusyoA, l.jyusyoB, l.simei, l.simeiLong, l.payPost, l.payAddress1,
                            l.payAddress2, l.payName, l.payNameLong, l.payTel, l.zeimusyo, l.chosyu})
            x->text.clear();
        for (size_t c = 0; c < size_t(kNumberCells); ++c) {
            l.number[c]->text = q.number[c];
            l.payNumber[c]->text.clear();
        }
        for (size_t r = 0; r < size_t(kChoHouRows); ++r) {
            const TChoHouRow& row = q.rows[r];
            const QString texts[6] = {row.Kubun, row.Saimoku, row.ShiharaiUchi, row.Shiharai, row.GensenUchi, row.Gensen};
            for (size_t i = 0; i < 6; ++i)
                l.rows[r][i]->text = texts[i];
        }
        // value gives an empty text past the end of the list, so a remark of one line clears the
        // other two.
        for (size_t i = 0; i < 3; ++i)
            l.tekiyou[i]->text = q.tekiyou.value(qsizetype(i));
        // A blank form shows no payer either; its number cells, rows and remarks were already
        // emptied above from the empty quarter.
        if (q.key == 0)
            continue;  // a blank form
        l.yubin->text = q.Yubin;
        l.jyusyoA->text = q.JyusyoA;
        l.jyusyoB->text = q.JyusyoB;
        (q.longName ? l.simeiLong : l.simei)->text = q.Simei;
        l.payPost->text = recordText(k.PostCode);
        l.payAddress1->text = recordText(k.Address1);
        l.payAddress2->text = recordText(k.Address2);
        // The payer's name changes to the small label by the same limit as the recipient's: up to
        // 30 bytes stay at 8 pt.
        const QString name = recordText(k.KaisyaMei);
        (cp932::byteLength(name) > 30 ? l.payNameLong : l.payName)->text = name;
        l.payTel->text = recordText(k.Tel);
        // The payer's number has its own option, apart from withNumbers, which governs the
        // recipients' numbers. Without it the cells stay as cleared above.
        if (s.options.payerNumber) {
            QString plain = recordText(k.MNum);
            const auto cells = funcNumberCells(plain);
            for (size_t c = 0; c < size_t(kNumberCells); ++c)
                l.payNumber[c]->text = cells[c];
            plain.fill(QLatin1Char(' '));
        }
        l.zeimusyo->text = recordText(k.ZeimusyoCode);
        l.chosyu->text = recordText(k.ChosyuCode);
    }
}

}  // namespace

void procChoHouMake(const TChoHouPrint& print, const TChoHouOptions& o, const TEraTable& eras)
{
    // Comes first: procPageReport takes the address of the state's source, and sheet writes the
    // labels into its q.
    state = std::make_unique<State>();
    State& s = *state;
    s.print = print;
    s.options = o;
    TQRBand* d = forms::procPageReport(s.source, int(print.pages.size()), o.cutLines);
    const QString title = forms::funcFormTitle(eras, o.year, kTitle);
    // The form is laid out a single time, on the one detail band that prints for each page.
    for (size_t n = 0; n < 4; ++n)
        sheet(d, forms::kQuarterX[n], forms::kQuarterY[n], title, s.q[n]);
    d->beforePrint = [](TQRBand&, bool&) { fillPage(); };
}

}  // namespace wd::statutory
