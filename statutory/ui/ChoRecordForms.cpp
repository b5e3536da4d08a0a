/*
 * Draws four kinds of payment record as forms, four sheets to a page, and fills in the values as
 * the pages print. A build starts in begin, which makes a fresh State and a band with a fill hook;
 * the sheet functions then put captions, rules and empty value cells on that band, once for each
 * quarter of the page. The drawing stays the same from page to page, and fillPage writes the
 * current page's data into the cells before the band prints. The retirement slip also switches
 * some parts between the tax office's and the recipient's copy. Cells are tied to the data by
 * name, so the names built here must match those in the page data.
 */
#include "statutory/ui/ChoRecordForms.h"

#include "foundation/printing/ListPrint.h"
#include "statutory/uCHPrnAss.h"
#include "statutory/uCHPrnJyo.h"
#include "statutory/uCHPrnShi.h"
#include "statutory/uCHPrnTai.h"
#include "statutory/ui/ChoFormParts.h"

#include <memory>

namespace wd::statutory {

namespace {

using forms::TSheetCells;
using listprint::hline;
using listprint::label;
using listprint::vline;

// The retirement slip's parts that change with the copy.
struct Looks {
    // The wording is kept beside the label because fillPage empties the label on a recipient's
    // copy and needs the text again for the next office copy.
    std::vector<std::pair<TQRLabel*, QString>> officeCaptions;
    // Shapes are switched through their enabled flag: officeShapes show on the office copy,
    // greyBars on the recipient's. The pointers refer to elements placed on the current band, so
    // they are of use only as long as that band is.
    std::vector<report::Element*> officeShapes, greyBars;
    // Null marks a form whose look does not change with the copy; fillPage then leaves the rest of
    // the entry alone. taiSheet sets it.
    report::VerticalText* copyName = nullptr;
};

// What must outlive the build, since the band's hook reads it at print time. Index n in cells and
// looks is the quarter of the page, the same n as in a page's sheets.
struct State {
    TChoSheets sheets;
    report::ListDataSource source;
    std::array<TSheetCells, 4> cells;
    std::array<Looks, 4> looks;
};
// One build is held at a time: begin replaces the whole object, and the hook looks here and not at
// a state of its own. A report therefore has to be printed before the next one is built.
std::unique_ptr<State> state;

// Spaces the characters of a caption evenly over the given width, so captions of different length
// line up at both edges. The text must be UTF-8.
void spread(TQRBand* b, const char* text, double x, double y, double width, double size = 7)
{
    procQRLabelKintou(b, QString::fromUtf8(text), size, x, y, width, 0);
}

// Runs before the band prints, once the data source stands on the page. The same elements serve
// page after page, so each switch below is set both ways; setting just one would carry the last
// page's look over.
void fillPage()
{
    State& s = *state;
    // Keeps the index inside the pages when the source stands before the first or past the last:
    // with three pages, position 3 gives index 2 and position -1 gives 0.
    const int pos = std::clamp(s.source.position(), 0, int(s.sheets.pages.size()) - 1);
    const TChoSheetPage& page = s.sheets.pages[size_t(pos)];
    for (size_t n = 0; n < 4; ++n) {
        s.cells[n].fill(page[n]);
        Looks& l = s.looks[n];
        // The purchase, rent and brokerage forms stop here, having no copy name; their values were
        // already filled above.
        if (!l.copyName)
            continue;
        // Decided for each quarter by itself, so one page can mix office and recipient copies.
        const bool office = !page[n].recipientCopy;
        for (auto& [caption, text] : l.officeCaptions)
            caption->text = office ? text : QString();
        for (report::Element* e : l.officeShapes)
            e->enabled = office;
        for (report::Element* e : l.greyBars)
            e->enabled = !office;
        l.copyName->text = office ? QStringLiteral("税務署提出用") : QStringLiteral("受給者交付用");
    }
}

// Must come before any sheet is drawn: it returns the band to draw on and creates the cells and
// looks that the sheets register in.
TQRBand* begin(const TChoSheets& sheets, const TChoFormOptions& o)
{
    state = std::make_unique<State>();
    // A copy, because fillPage reads the pages during printing, when the caller's own object may
    // be gone.
    state->sheets = sheets;
    // The report steps through state->source, and fillPage reads its position from there, so the
    // two have to share this one object.
    TQRBand* d = forms::procPageReport(state->source, int(sheets.pages.size()), o.cutLines);
    d->beforePrint = [](TQRBand&, bool&) { fillPage(); };
    return d;
}

// The recipient block of the purchase, rent and brokerage records (y 0-14)
// with its number row.
void recipient(TQRBand* b, double X, double Y, TSheetCells& c, double yubinY)
{
    spread(b, "支払を", X + 0.5, Y + 5, 8.5);
    spread(b, "受ける者", X + 0.5, Y + 7.5, 8.5);
    spread(b, "住所（居所）", X + 10, Y + 1, 13.5);
    spread(b, "又は所在地", X + 10, Y + 3.5, 13.5);
    spread(b, "氏名又は", X + 10, Y + 8, 13.5);
    spread(b, "名称", X + 10, Y + 10.5, 13.5);
    label(b, QStringLiteral("個人番号又は法人番号"), X + 102.25, Y + 7.4, 2, 7);
    // The postcode height is the one measure that differs by form: 0.6 below the frame top on the
    // purchase and rent records, 0.5 on the brokerage record.
    c.add(b, QStringLiteral("Yubin"), X + 26, Y + yubinY, 0, 8);
    c.add(b, QStringLiteral("JyusyoA"), X + 41, Y + 0.6, 0, 8);
    c.add(b, QStringLiteral("JyusyoB"), X + 41, Y + 3.6, 0, 8);
    // Simei and SimeiLong lie on almost the same spot, in size 8 and size 7. Text in both would
    // overprint, so the page data should fill one of them.
    c.add(b, QStringLiteral("Simei"), X + 26, Y + 9, 0, 8);
    c.add(b, QStringLiteral("SimeiLong"), X + 26, Y + 9.5, 0, 7);
    // Thirteen cells of 3.5 run from 79.5 to 79.5 + 45.5 = 125, the right edge of the frame. The
    // listed positions fall after digits 1, 5 and 9, which groups the number 1-4-4-4. The digits
    // call below must keep the same start, pitch and count, or the figures drift out of their
    // cells.
    forms::digitRules(b, X + 79.5, 3.5, 13, Y + 10, Y + 14, {X + 83, X + 97, X + 111});
    c.digits(b, QStringLiteral("RNum"), 13, X + 79.5, 3.5, Y + 10.8, 7);
    vline(b, X + 9.5, Y, 14);
    vline(b, X + 24, Y, 14);
    hline(b, X + 9.5, Y + 7, 125 - 9.5);
    hline(b, X + 79.5, Y + 10, 125 - 79.5);
    vline(b, X + 79.5, Y + 7, 7);
}

// The payer block of the purchase, rent and brokerage records (y 69-83),
// the reference strip under the frame, the note and the form number.
void payer(TQRBand* b, double X, double Y, TSheetCells& c, const QString& formNo)
{
    // Offsets count from the top of the sheet, not of this block, so the block fits any form whose
    // own content ends at 69.
    spread(b, "支払者", X + 0.5, Y + 74.5, 8.5);
    spread(b, "住所（居所）", X + 10, Y + 70, 13.5);
    spread(b, "又は所在地", X + 10, Y + 72.5, 13.5);
    spread(b, "氏名又は", X + 10, Y + 77, 13.5);
    spread(b, "名称", X + 10, Y + 79.5, 13.5);
    label(b, QStringLiteral("(電話)"), X + 45, Y + 80.5, 0, 7);
    label(b, QStringLiteral("個人番号又は法人番号"), X + 102.25, Y + 76.2, 2, 7);
    c.add(b, QStringLiteral("PayPost"), X + 26, Y + 69.5, 0, 8);
    c.add(b, QStringLiteral("PayAddress1"), X + 41, Y + 69.5, 0, 8);
    c.add(b, QStringLiteral("PayAddress2"), X + 41, Y + 72.5, 0, 8);
    // As with the recipient's name, two cells in two sizes share the place, and one of them should
    // stay empty.
    c.add(b, QStringLiteral("PayName"), X + 26, Y + 77, 0, 8);
    c.add(b, QStringLiteral("PayNameLong"), X + 26, Y + 77.5, 0, 7);
    c.add(b, QStringLiteral("PayTel"), X + 54, Y + 80.5, 0, 7);
    // The same 1-4-4-4 grouping and the same columns as the recipient's number, 69 lower.
    forms::digitRules(b, X + 79.5, 3.5, 13, Y + 79, Y + 83, {X + 83, X + 97, X + 111});
    c.digits(b, QStringLiteral("PNum"), 13, X + 79.5, 3.5, Y + 79.8, 7);
    hline(b, X, Y + 69, 125);
    hline(b, X + 9.5, Y + 76, 125 - 9.5);
    hline(b, X + 79.5, Y + 79, 125 - 79.5);
    vline(b, X + 9.5, Y + 69, 14);
    vline(b, X + 24, Y + 69, 14);
    vline(b, X + 79.5, Y + 76, 7);
    // Reference strip.
    forms::box(b, X, Y + 84, X + 125, Y + 88);
    vline(b, X + 32.5, Y + 84, 4);
    vline(b, X + 74.5, Y + 84, 4);
    spread(b, "整理欄", X + 7, Y + 85, 18.5);
    label(b, QStringLiteral("①"), X + 33, Y + 85, 0, 7);
    label(b, QStringLiteral("②"), X + 75, Y + 85, 0, 7);
    c.add(b, QStringLiteral("Zeimusyo"), X + 37, Y + 85, 0, 7);
    c.add(b, QStringLiteral("Chosyu"), X + 80, Y + 85, 0, 7);
    // The form number is the one thing in this block that the calling form supplies as its own.
    forms::edgeNote(b, X, Y, 125.5, formNo, 86);
}

// The remarks: the caption and three lines.
void remarks(TQRBand* b, double X, double Y, TSheetCells& c, double captionY, std::initializer_list<double> lines,
             double size)
{
    label(b, QStringLiteral("(摘要)"), X + 0.5, Y + captionY, 0, 7);
    // Cells are named Tekiyou1, Tekiyou2 and so on in the order of the heights passed in, so the
    // list must run from top to bottom.
    int n = 1;
    for (double y : lines)
        c.add(b, QStringLiteral("Tekiyou%1").arg(n++), X + 10, Y + y, 0, size);
}

// The broker block of the purchase and rent records (y 53-69).
void brokerBlock(TQRBand* b, double X, double Y, TSheetCells& c)
{
    // Vertical writing reads from right to left, so the first column stands at 6.9 and the second
    // to its left at 4.4.
    procQRLabelTate(b, QStringLiteral("あっせん"), 7, X + 6.9, Y + 54, 3, 3.6, 0);
    procQRLabelTate(b, QStringLiteral("をした者"), 7, X + 4.4, Y + 54, 3, 3.6, 0);
    spread(b, "住所（居所）", X + 10, Y + 53.5, 13.5);
    spread(b, "又は所在地", X + 10, Y + 56.2, 13.5);
    spread(b, "氏名又は", X + 10, Y + 59.3, 13.5);
    spread(b, "名称", X + 10, Y + 61.5, 13.5);
    spread(b, "個人番号又は", X + 10, Y + 64.3, 13.5);
    spread(b, "法人番号", X + 10, Y + 66.5, 13.5);
    spread(b, "支払確定", X + 91, Y + 53.5, 14);
    spread(b, "年月日", X + 91, Y + 56.2, 14);
    spread(b, "年月日", X + 95, Y + 60, 10);
    spread(b, "あっせん手数料", X + 107, Y + 55, 17);
    label(b, QStringLiteral("円"), X + 124.5, Y + 59.5, 1, 6);
    c.add(b, QStringLiteral("AssYubin"), X + 25, Y + 53.8, 0, 7);
    c.add(b, QStringLiteral("AssJyusyoA"), X + 37, Y + 53.8, 0, 7);
    c.add(b, QStringLiteral("AssJyusyoB"), X + 37, Y + 56.5, 0, 7);
    c.add(b, QStringLiteral("AssName"), X + 25, Y + 60, 0, 8);
    // Thirteen cells of 5.08 make 66.04, which brings the row from 24 to the column rule at 90.
    // The listed positions again fall after digits 1, 5 and 9: 24 + 5 x 5.08 = 49.4.
    forms::digitRules(b, X + 24, 5.08, 13, Y + 64, Y + 69, {X + 29.08, X + 49.4, X + 69.72});
    c.digits(b, QStringLiteral("ANum"), 13, X + 24, 5.08, Y + 65.3, 7);
    c.add(b, QStringLiteral("AssShiharaiYMD"), X + 98, Y + 65, 2, 7);
    c.add(b, QStringLiteral("AssTesuu"), X + 124, Y + 65, 1, 8);
    hline(b, X + 4, Y + 53, 125 - 4);
    hline(b, X + 9.5, Y + 59, 125 - 9.5);
    // Stops at 90, unlike the rule above it, so that the payment date and the fee keep one
    // undivided box from 59 to 69.
    hline(b, X + 9.5, Y + 64, 90 - 9.5);
    vline(b, X + 4, Y + 53, 16);
    vline(b, X + 9.5, Y + 53, 16);
    vline(b, X + 24, Y + 53, 16);
    vline(b, X + 90, Y + 53, 16);
    vline(b, X + 106, Y + 53, 16);
}

// The outline that the blocks must tile without gaps: recipient 0 to 14, the form's own table and
// remarks below it, the broker block from 53 where there is one, and the payer 69 to 83. Moving
// one edge means moving its neighbour too.
void frame(TQRBand* b, double X, double Y, const QString& title)
{
    label(b, title, X + 62.5, Y - 4, 2, 10);
    forms::box(b, X, Y, X + 125, Y + 83);
}

// The table holds rows 7.5 high between the rules at 21.5 and 44, which is room for three;
// kChoJyoRows has to agree with those fixed rules.
void jyoSheet(TQRBand* b, double X, double Y, const QString& title, TSheetCells& c)
{
    frame(b, X, Y, title);
    recipient(b, X, Y, c, 0.6);
    spread(b, "物件の種類", X + 1, Y + 17, 13);
    spread(b, "物件の所在地", X + 18, Y + 17, 39);
    spread(b, "細目", X + 61.5, Y + 17, 11);
    spread(b, "数量", X + 76, Y + 17, 12);
    spread(b, "支払金額", X + 107, Y + 17, 16);
    spread(b, "取得", X + 92, Y + 15.5, 12);
    spread(b, "年月日", X + 92, Y + 18, 12);
    spread(b, "年月日", X + 95, Y + 22, 10);
    label(b, QStringLiteral("円"), X + 124.5, Y + 22, 1, 6);
    // For r = 2, dy is 15, so the two text lines of the third row stand at 37.5 and 40.5, between
    // the rules at 36.5 and 44.
    for (int r = 0; r < kChoJyoRows; ++r) {
        const double dy = 7.5 * r;
        const QString n = QString::number(r + 1);
        // The first entry spells out std::pair because the list's type is deduced from it; the
        // bare braces after it could not supply one. The names come out as Syurui1a and Syurui1b,
        // the upper and lower line of a row.
        for (const auto& [name, x] : {std::pair{"Syurui", 1.0}, {"Jyusyo", 16.0}, {"Saimoku", 61.0}}) {
            c.add(b, QString::fromLatin1(name) + n + QLatin1Char('a'), X + x, Y + 22.5 + dy, 0, 7);
            c.add(b, QString::fromLatin1(name) + n + QLatin1Char('b'), X + x, Y + 25.5 + dy, 0, 7);
        }
        c.add(b, QStringLiteral("Tani") + n, X + 89, Y + 22 + dy, 1, 7);
        c.add(b, QStringLiteral("Suuryo") + n, X + 89, Y + 25.5 + dy, 1, 7);
        c.add(b, QStringLiteral("SyutokuYMD") + n, X + 98, Y + 25.5 + dy, 2, 7);
        c.add(b, QStringLiteral("Shiharai") + n, X + 124, Y + 25.5 + dy, 1, 8);
    }
    for (double y : {14.0, 21.5, 29.0, 36.5, 44.0})
        hline(b, X, Y + y, 125);
    for (double x : {15.0, 60.0, 74.0, 90.0, 106.0})
        vline(b, X + x, Y + 14, 30);
    remarks(b, X, Y, c, 44.5, {44.5, 47.5, 50.5}, 7);
    brokerBlock(b, X, Y, c);
    payer(b, X, Y, c, QStringLiteral("376"));
}

// Has the same blocks as the purchase record around a table of lower rows: the rules from 18 to
// 45.5 give five rows of 5.5, which kChoShiRows has to match.
void shiSheet(TQRBand* b, double X, double Y, const QString& title, TSheetCells& c)
{
    frame(b, X, Y, title);
    recipient(b, X, Y, c, 0.6);
    spread(b, "区分", X + 1, Y + 15, 13);
    spread(b, "物件の所在地", X + 18, Y + 15, 39);
    spread(b, "細目", X + 62, Y + 15, 11);
    spread(b, "計算の基礎", X + 79, Y + 15, 23);
    spread(b, "支払金額", X + 107, Y + 15, 17);
    label(b, QStringLiteral("円"), X + 124.5, Y + 18.4, 1, 6);
    for (int r = 0; r < kChoShiRows; ++r) {
        // y0 is the rule above the row: r = 4 gives 40, so its lines stand at 40.4 and 43 and the
        // amount at 42.6, above the closing rule at 45.5.
        const double y0 = 18 + 5.5 * r;
        const QString n = QString::number(r + 1);
        for (const auto& [name, x] :
             {std::pair{"Kubun", 1.0}, {"Jyusyo", 16.0}, {"Saimoku", 61.0}, {"KeisanKiso", 76.0}}) {
            c.add(b, QString::fromLatin1(name) + n + QLatin1Char('a'), X + x, Y + y0 + 0.4, 0, 7);
            c.add(b, QString::fromLatin1(name) + n + QLatin1Char('b'), X + x, Y + y0 + 3, 0, 7);
        }
        c.add(b, QStringLiteral("Shiharai") + n, X + 124, Y + y0 + 2.6, 1, 8);
    }
    for (double y : {14.0, 18.0, 23.5, 29.0, 34.5, 40.0, 45.5})
        hline(b, X, Y + y, 125);
    for (double x : {15.0, 60.0, 75.0, 106.0})
        vline(b, X + x, Y + 14, 31.5);
    // The table ends 1.5 lower than on the purchase record, so the three remark lines are set
    // closer to stay above the broker block at 53.
    remarks(b, X, Y, c, 46, {45.8, 48.3, 50.6}, 7);
    brokerBlock(b, X, Y, c);
    payer(b, X, Y, c, QStringLiteral("313"));
}

// Two tables share one loop: row r fills a payment line in the upper one and a property line in
// the lower one. There is no broker block, so the tables and remarks have the space down to the
// payer at 69.
void assSheet(TQRBand* b, double X, double Y, const QString& title, TSheetCells& c)
{
    frame(b, X, Y, title);
    recipient(b, X, Y, c, 0.5);
    spread(b, "区分", X + 10, Y + 16.2, 55);
    spread(b, "支払確定年月日", X + 78, Y + 16.2, 24);
    spread(b, "支払金額", X + 107, Y + 16.2, 16);
    spread(b, "年月日", X + 85, Y + 20.5, 14);
    label(b, QStringLiteral("円"), X + 124.5, Y + 20.5, 1, 6);
    spread(b, "あっせんに", X + 0.5, Y + 44, 14);
    spread(b, "係る不動産等", X + 0.5, Y + 47.5, 14);
    spread(b, "物件の種類", X + 17, Y + 37.5, 14);
    spread(b, "物件の所在地", X + 42, Y + 37.5, 30);
    spread(b, "数量", X + 83, Y + 37.5, 20);
    spread(b, "取引金額", X + 107, Y + 37.5, 16);
    label(b, QStringLiteral("円"), X + 124.5, Y + 42.5, 1, 6);
    for (int r = 0; r < kChoAssRows; ++r) {
        // Both tables use rows 8 high, so one dy serves them: for r = 1 the payment row lies
        // between 28 and 36 and the property row between 50 and 58.
        const double dy = 8.0 * r;
        const QString n = QString::number(r + 1);
        c.add(b, QStringLiteral("Kubun") + n, X + 1, Y + 23 + dy, 0, 8);
        c.add(b, QStringLiteral("ShiharaiYMD") + n, X + 90, Y + 24.5 + dy, 2, 8);
        c.add(b, QStringLiteral("Shiharai") + n, X + 124, Y + 24.5 + dy, 1, 8);
        c.add(b, QStringLiteral("Syurui") + n + QLatin1Char('a'), X + 16, Y + 43 + dy, 0, 8);
        c.add(b, QStringLiteral("Syurui") + n + QLatin1Char('b'), X + 16, Y + 46.5 + dy, 0, 8);
        c.add(b, QStringLiteral("Jyusyo") + n + QLatin1Char('a'), X + 34, Y + 43.4 + dy, 0, 7);
        c.add(b, QStringLiteral("Jyusyo") + n + QLatin1Char('b'), X + 34, Y + 46.7 + dy, 0, 7);
        c.add(b, QStringLiteral("Suuryo") + n, X + 103, Y + 46.7 + dy, 1, 7);
        c.add(b, QStringLiteral("Torihiki") + n, X + 124, Y + 46.5 + dy, 1, 8);
    }
    for (double y : {14.0, 20.0, 28.0, 36.0, 58.0})
        hline(b, X, Y + y, 125);
    // These begin at 15 so that the caption column on the left stays one tall box.
    for (double y : {42.0, 50.0})
        hline(b, X + 15, Y + y, 125 - 15);
    vline(b, X + 75, Y + 14, 22);
    // The amount column is common to both tables, so its rule runs from 14 to 58, while the others
    // stop or start at the border at 36.
    vline(b, X + 105, Y + 14, 44);
    for (double x : {15.0, 33.0, 81.0})
        vline(b, X + x, Y + 36, 22);
    remarks(b, X, Y, c, 58.5, {59, 62.5, 66}, 8);
    payer(b, X, Y, c, QStringLiteral("314"));
}

// Besides the cells it fills l, which lets fillPage turn the same drawing into either copy. A
// caption or shape that belongs to one copy only has to be entered there, or it prints on both.
void taiSheet(TQRBand* b, double X, double Y, const QString& title, const TEraTable& eras, int year, TSheetCells& c,
              Looks& l)
{
    frame(b, X, Y, title);
    // Creates the label empty and stores its wording; the text first appears when fillPage finds
    // an office copy in this quarter.
    const auto officeCaption = [&](const QString& text, double x, double y, int align, double size) {
        l.officeCaptions.push_back({label(b, QString(), x, y, align, size), text});
    };
    // Grey bars over the number rows of the recipient's copy, under the rules.
    procQRRect(b, MyPrintable, QColor(192, 192, 192), X + 8.5, Y, 116.5, 5, 0, 1, 0);
    // The drawing call leaves the new element in MyPrintable, and the next one overwrites it, so
    // it has to be taken at once.
    l.greyBars.push_back(MyPrintable);
    procQRRect(b, MyPrintable, QColor(192, 192, 192), X + 8.5, Y + 67, 116.5, 5, 0, 1, 0);
    l.greyBars.push_back(MyPrintable);
    spread(b, "支払を", X + 0.5, Y + 8, 7.5, 6);
    spread(b, "受ける者", X + 0.5, Y + 11, 7.5, 6);
    officeCaption(QStringLiteral("個人番号"), X + 15.75, Y + 1.4, 2, 7);
    // Twelve digits here against thirteen for the payer, grouped 4-4-4: the listed positions are
    // 23 + 4 x 4.7 = 41.8 and 23 + 8 x 4.7 = 60.6.
    forms::digitRules(b, X + 23, 4.7, 12, Y, Y + 5, {X + 41.8, X + 60.6});
    // The row ends at 23 + 12 x 4.7 = 79.4, inside the frame, so it needs a closing rule of its
    // own.
    vline(b, X + 79.4, Y, 5);
    c.digits(b, QStringLiteral("RNum"), 12, X + 23, 4.7, Y + 1, 8);
    spread(b, "住所又は", X + 9, Y + 5.2, 13.5);
    spread(b, "居所", X + 9, Y + 7.7, 13.5);
    c.add(b, QStringLiteral("Yubin1"), X + 27, Y + 5.2, 0, 7);
    c.add(b, QStringLiteral("Jyusyo1A"), X + 42, Y + 5.2, 0, 7);
    c.add(b, QStringLiteral("Jyusyo1B"), X + 42, Y + 7.7, 0, 7);
    // Drawn at build time from o.year, so it is the same on all pages of a run. The date is 1
    // January, which matters when an era changes during the year: for 2019 it falls in Heisei 31,
    // not in Reiwa.
    label(b, funcDateToWarekiY(eras, 1, encodeDate(year, 1, 1)), X + 9, Y + 10.8, 0, 6);
    spread(b, "１月１日の住所", X + 9, Y + 13.5, 13.5, 6);
    c.add(b, QStringLiteral("Yubin2"), X + 27, Y + 10.9, 0, 7);
    c.add(b, QStringLiteral("Jyusyo2A"), X + 42, Y + 10.9, 0, 7);
    c.add(b, QStringLiteral("Jyusyo2B"), X + 42, Y + 13.2, 0, 7);
    label(b, QStringLiteral("氏名"), X + 9, Y + 18, 0, 7);
    label(b, QStringLiteral("(役職名)"), X + 23.5, Y + 16.5, 0, 6);
    c.add(b, QStringLiteral("Post"), X + 36, Y + 16.2, 0, 6);
    c.add(b, QStringLiteral("Simei"), X + 27, Y + 18.7, 0, 8);
    // The table of amounts.
    spread(b, "区分", X + 3, Y + 24, 32.6);
    spread(b, "支払金額", X + 41.6, Y + 24, 15.6);
    spread(b, "源泉徴収税額", X + 63.2, Y + 24, 15.6);
    spread(b, "特別徴収税額", X + 85.8, Y + 22.4, 35.2);
    spread(b, "市町村民税", X + 83.8, Y + 25.5, 17.6);
    spread(b, "道府県民税", X + 105.4, Y + 25.5, 17.6);
    // One entry for each row of amounts, already broken by hand into three lines that fit the 38.6
    // wide column. At the last row the lines stand at 44.4, 46.8 and 49.2, above the rule at 52.
    static const char* const law[3][3] = {
        {"所得税法第201条第1項第1号並びに", "地方税法第50条の6第1項第1号及び", "第328条の6第1項第1号適用分"},
        {"所得税法第201条第1項第2号並びに", "地方税法第50条の6第1項第2号及び", "第328条の6第1項第2号適用分"},
        {"所得税法第201条第3項並びに地方", "税法第50条の6第2項及び第328条", "の6第2項適用分"}};
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; i < 3; ++i)
            label(b, QString::fromUtf8(law[r][i]), X + 1, Y + 28.4 + 8 * r + 2.4 * i, 0, 6);
        // k counts the amount columns, 21.6 apart: the values end at 58.2, 79.8, 101.4 and 123,
        // each 2 left of its column rule. The cell names put the row first, as in 1_Shiharai or
        // 3_KenZei.
        int k = 0;
        for (const char* col : {"Shiharai", "Gensen", "ShiZei", "KenZei"})
            c.add(b, QStringLiteral("%1_%2").arg(r + 1).arg(QString::fromLatin1(col)), X + 58.2 + 21.6 * k++,
                  Y + 32.5 + 8 * r, 1, 8);
    }
    for (double x : {59.7, 81.3, 102.9, 124.5})
        label(b, QStringLiteral("円"), X + x, Y + 28.5, 1, 6);
    // Deduction, years, dates.
    spread(b, "退職所得控除額", X + 4, Y + 52.5, 23.25);
    spread(b, "勤続年数", X + 35.25, Y + 52.5, 23.25);
    spread(b, "就職年月日", X + 66.5, Y + 52.5, 23.25);
    spread(b, "退職年月日", X + 97.75, Y + 52.5, 23.25);
    label(b, QStringLiteral("万円"), X + 30.75, Y + 56, 1, 6);
    label(b, QStringLiteral("年"), X + 62, Y + 56, 1, 6);
    // The four boxes are 31.25 wide, and the values are centred in them: 15.625 is half of the
    // first, and each later one lies 31.25 further on.
    c.add(b, QStringLiteral("TaisyokuKoujyo"), X + 15.625, Y + 56.5, 2, 7);
    c.add(b, QStringLiteral("Kinzoku"), X + 46.875, Y + 56.5, 2, 7);
    c.add(b, QStringLiteral("NyusyaDay"), X + 78.125, Y + 56.5, 2, 7);
    c.add(b, QStringLiteral("TaisyokuDay"), X + 109.375, Y + 56.5, 2, 7);
    label(b, QStringLiteral("(摘要)"), X + 0.5, Y + 60.5, 0, 6);
    int n = 1;
    for (double y : {60.3, 62.5, 64.7})
        c.add(b, QStringLiteral("Tekiyou%1").arg(n++), X + 10, Y + y, 0, 7);
    // Payer.
    spread(b, "支払者", X + 0.5, Y + 74, 7.5, 6);
    officeCaption(QStringLiteral("個人番号"), X + 15.75, Y + 67.5, 2, 7);
    officeCaption(QStringLiteral("又は法人番号"), X + 15.75, Y + 69.7, 2, 6);
    officeCaption(QStringLiteral("（右詰で記載してください。）"), X + 85, Y + 68.3, 0, 6);
    // Thirteen digits from 23 at 4.7 end at 84.1, where the next rule closes the row; the listed
    // positions give the 1-4-4-4 grouping.
    forms::digitRules(b, X + 23, 4.7, 13, Y + 67, Y + 72, {X + 27.7, X + 46.5, X + 65.3});
    vline(b, X + 84.1, Y + 67, 5);
    c.digits(b, QStringLiteral("PNum"), 13, X + 23, 4.7, Y + 68, 8);
    spread(b, "住所（居所）", X + 9, Y + 72.5, 13.5);
    spread(b, "又は所在地", X + 9, Y + 75, 13.5);
    spread(b, "氏名又は", X + 9, Y + 78, 13.5);
    spread(b, "名称", X + 9, Y + 80.5, 13.5);
    label(b, QStringLiteral("(電話)"), X + 87, Y + 80.3, 0, 7);
    c.add(b, QStringLiteral("PayPost"), X + 27, Y + 72.5, 0, 7);
    c.add(b, QStringLiteral("PayAddress1"), X + 42, Y + 72.5, 0, 7);
    c.add(b, QStringLiteral("PayAddress2"), X + 42, Y + 75, 0, 7);
    c.add(b, QStringLiteral("PayName"), X + 27, Y + 79.2, 0, 8);
    c.add(b, QStringLiteral("PayTel"), X + 96, Y + 80.3, 0, 7);
    // The reference strip and the form number, on the tax office's copy.
    const auto strip = [&](auto draw) {
        draw();
        l.officeShapes.push_back(MyPrintable);
    };
    strip([&] { listprint::bar(b, X, Y + 84, 107); });
    strip([&] { listprint::bar(b, X, Y + 88, 107); });
    strip([&] { listprint::vbar(b, X, Y + 84, 4); });
    strip([&] { listprint::vbar(b, X + 107, Y + 84, 4); });
    strip([&] { vline(b, X + 31.5, Y + 84, 4); });
    strip([&] { vline(b, X + 63, Y + 84, 4); });
    officeCaption(QStringLiteral("整　　理　　欄"), X + 15.75, Y + 84.9, 2, 7);
    officeCaption(QStringLiteral("①"), X + 32, Y + 84.9, 0, 7);
    officeCaption(QStringLiteral("②"), X + 63.5, Y + 84.9, 0, 7);
    // The two reference values are ordinary cells and are not in Looks, so the copy switch does
    // not touch them; what shows here comes from filling the cells.
    c.add(b, QStringLiteral("Zeimusyo"), X + 36, Y + 84.9, 0, 7);
    c.add(b, QStringLiteral("Chosyu"), X + 67, Y + 84.9, 0, 7);
    officeCaption(QStringLiteral("316"), X + 125, Y + 86, 1, 5);
    // Stands left of the frame, its text being set for each page by fillPage. Storing the pointer
    // also marks this quarter as one whose look changes with the copy.
    l.copyName = b->addVerticalText(QString(), X - 2.5, Y + 72.5, 2.2);
    l.copyName->font = report::FontDesc{QStringLiteral("ＭＳ 明朝"), 5};
    // Rules.
    for (double y : {22.0, 28.0, 36.0, 44.0, 52.0, 55.5, 60.0, 67.0})
        hline(b, X, Y + y, 125);
    for (double y : {5.0, 10.5, 16.0, 72.0, 77.5})
        hline(b, X + 8.5, Y + y, 125 - 8.5);
    // Splits the heading of the local tax columns alone; the upright at 103.4 starts from this
    // rule, so the upper heading spans both columns.
    hline(b, X + 81.8, Y + 25, 125 - 81.8);
    vline(b, X + 8.5, Y, 22);
    vline(b, X + 8.5, Y + 67, 16);
    vline(b, X + 23, Y + 5, 17);
    vline(b, X + 23, Y + 72, 11);
    for (double x : {38.6, 60.2, 81.8})
        vline(b, X + x, Y + 22, 30);
    vline(b, X + 103.4, Y + 25, 27);
    for (double x : {31.25, 62.5, 93.75})
        vline(b, X + x, Y + 52, 8);
}

using SheetMaker = void (*)(TQRBand*, double, double, const QString&, TSheetCells&);

// Shared by the three forms whose sheets need nothing but a place, a title and cells. begin has to
// run before state->cells is used, since it replaces the state.
void make(const TChoSheets& sheets, const TChoFormOptions& o, const TEraTable& eras, const char* title,
          SheetMaker sheet)
{
    TQRBand* d = begin(sheets, o);
    const QString t = forms::funcFormTitle(eras, o.year, QString::fromUtf8(title));
    for (size_t n = 0; n < 4; ++n)
        sheet(d, forms::kQuarterX[n], forms::kQuarterY[n], t, state->cells[n]);
}

}  // namespace

// Has its own loop because taiSheet also takes the eras, the year and the quarter's Looks, which
// the SheetMaker signature has no room for.
void procChoTaiMake(const TChoSheets& sheets, const TChoFormOptions& o, const TEraTable& eras)
{
    TQRBand* d = begin(sheets, o);
    const QString t = forms::funcFormTitle(eras, o.year, QString::fromUtf8(kChoTaiTitle));
    for (size_t n = 0; n < 4; ++n)
        taiSheet(d, forms::kQuarterX[n], forms::kQuarterY[n], t, eras, o.year, state->cells[n], state->looks[n]);
}

void procChoJyoMake(const TChoSheets& sheets, const TChoFormOptions& o, const TEraTable& eras)
{
    make(sheets, o, eras, kChoJyoTitle, jyoSheet);
}

void procChoAssMake(const TChoSheets& sheets, const TChoFormOptions& o, const TEraTable& eras)
{
    make(sheets, o, eras, kChoAssTitle, assSheet);
}

void procChoShiMake(const TChoSheets& sheets, const TChoFormOptions& o, const TEraTable& eras)
{
    make(sheets, o, eras, kChoShiTitle, shiSheet);
}

}  // namespace wd::statutory
