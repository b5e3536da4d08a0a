/*
 * Lays out the yearly total sheet of the payment records, either as values alone for a preprinted
 * OCR form or together with the whole form on blank paper. procHouteiFormMake creates the State
 * and the report, has drawForm draw the form when the paper is blank, and has cells place an empty
 * label for each value. The labels are registered by name, and fillPage later looks up each name
 * in the page's cells. Names and positions are thus the link between the print data, the labels
 * and the drawn form, and must be changed together.
 */
#include "statutory/ui/ChoHouteiForm.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/gReport.h"
#include "platform/report/datasource.h"
#include "statutory/uCHfunc.h"

#include <memory>

namespace wd::statutory {

namespace {

using listprint::hline;
using listprint::vline;

constexpr double kBox = 3.9;     // an OCR cell's width
// From one box's left edge to the next, which leaves a gap of 1 mm between boxes.
constexpr double kPitch = 4.9;   // boxes of one field
// Added to the top of an OCR cell when no OCR font is given and the Gothic face stands in;
// negative, so the text moves up.
constexpr double kGothicLift = -0.584;

// Kept after the build because the report points at source and fillPage writes to the labels. The
// dash labels are made by drawForm alone, so on preprinted paper both lists stay empty and the
// loops over them do nothing.
struct State {
    THouteiPrint print;
    report::ListDataSource source;
    QHash<QString, TQRLabel*> cells;
    TQRShape *honten = nullptr, *youhi = nullptr;
    std::vector<TQRLabel*> telDashes, zeirisiDashes;
};
// Replaced by each procHouteiFormMake; one form is built and printed at a time.
std::unique_ptr<State> state;

// How the labels are placed for one print: ocr for preprinted paper, blank for plain paper, each
// the opposite of the other.
struct Place {
    bool ocr = false;
    QString ocrFamily;
    double ocrLift = 0;
    int lineSpacing = 100;
    TQRBand* band = nullptr;
    bool blank = false;
    // Value labels and circles take their positions through x and y; the frames and captions of
    // drawForm use the plain form coordinates.
    double x(double v) const { return funcHouteiPosX(v, ocr); }
    double y(double v) const { return funcHouteiPosY(v, ocr, lineSpacing); }
};

void ocrFont(TQRLabel* l, const Place& p)
{
    // An empty family means there is no OCR font, and the fixed Gothic face is used. The size is
    // 13 pt in both cases.
    if (!p.ocrFamily.isEmpty())
        l->font.name = p.ocrFamily;
    else
        l->font.name = QStringLiteral("ＭＳ ゴシック");
    l->font.size = 13;
}

// The hairline box a digit cell or lead cell stands in on blank paper.
void cellFrame(const Place& p, double left, double top, double width)
{
    if (!p.blank)
        return;
    // Starts 0.7 mm above the cell's nominal top and is 4.9 mm high, so the digit stands inside
    // the box.
    procQRRect(p.band, MyPrintable, Qt::white, left, top - 0.7, width, 4.9, 1, 1, 0);
}

// An OCR cell of a fixed width, its text centred; shift moves it right of
// its corrected place (the boxes of a field keep their pitch).
TQRLabel* ocrCell(const Place& p, const QString& name, double left, double top, double width, bool bold = false,
                  double shift = 0)
{
    TQRLabel* l = nullptr;
    // The shift is added after the correction of x, so a corrected field moves as a whole. The
    // lift goes in before the correction of y.
    procQRLabel(p.band, l, QString(), p.x(left) + shift, p.y(top + p.ocrLift), width, false, 2, 13, bold ? 1 : 0);
    ocrFont(l, p);
    // fillPage reaches a label only by its name, so each name may be used once.
    state->cells.insert(name, l);
    cellFrame(p, left + shift, top, width);
    return l;
}

// Names the boxes field.first onwards, so a number in several groups is numbered through: MNum
// with first 6 and count 4 gives MNum.6 to MNum.9.
void digitBoxes(const Place& p, const QString& field, double left, double top, int count, int first = 1,
                bool bold = false)
{
    for (int i = 0; i < count; ++i)
        ocrCell(p, field + QLatin1Char('.') + QString::number(first + i), left, top, kBox, bold, kPitch * i);
}

// A lead cell and its boxes.
void lead(const Place& p, const QString& field, double leadX, double width, double boxX, int count, double top)
{
    // The lead is registered as the field's name with .L, the boxes as .1 to .count. For 1_A_Jinin
    // the lead covers 21.7 to 32.9 and the boxes start at 34.0.
    ocrCell(p, field + QStringLiteral(".L"), leadX, top, width);
    digitBoxes(p, field, boxX, top, count);
}

// The lead of the four digit-limited amounts, right-aligned ending at x.
void rightLead(const Place& p, const QString& field, double endX, double boxX, int count, double top)
{
    TQRLabel* l = nullptr;
    // Sized by its text and anchored at its right end, so a longer text grows to the left, away
    // from the boxes.
    procQRLabel(p.band, l, QString(), p.x(endX), p.y(top + p.ocrLift), 0, true, 1, 13, 0);
    ocrFont(l, p);
    state->cells.insert(field + QStringLiteral(".L"), l);
    // The text has no fixed width, so on blank paper its frame is 16 mm: for an end at 62.2 it
    // runs from 46.2 to 62.2.
    cellFrame(p, endX - 16, top, 16);
    digitBoxes(p, field, boxX, top, count);
}

// A plain text cell: left-aligned at x, right-aligned ending at x, or
// centred in an 8 mm cell from x.
TQRLabel* text(const Place& p, const QString& name, double x, double top, double size, int alignment = 0)
{
    TQRLabel* l = nullptr;
    // Centring needs a width to centre in, hence the fixed 8 mm; the other alignments size the
    // label by its text.
    if (alignment == 2)
        procQRLabel(p.band, l, QString(), p.x(x), p.y(top), 8, false, 2, size, 0);
    else
        procQRLabel(p.band, l, QString(), p.x(x), p.y(top), 0, true, alignment, size, 0);
    state->cells.insert(name, l);
    return l;
}

TQRShape* circle(const Place& p, double x, double y)
{
    TQRShape* s = p.band->addShape(report::ShapeKind::Circle, p.x(x), p.y(y), 3, 3);
    s->pen = report::Pen{0, report::PenStyle::Solid, LineColor};
    s->brush = report::Brush{report::BrushStyle::Clear, Qt::white};
    // Hidden until fillPage enables it for a page. The clear brush leaves what lies under the
    // circle visible.
    s->enabled = false;
    return s;
}

// Places all value labels, in millimetres on the form. The order of the calls has no effect on the
// values, which are found by name, but the positions have to fit the preprinted form as well as
// the frames of drawForm.
void cells(const Place& p)
{
    digitBoxes(p, QStringLiteral("Year"), 21.7, 12, 2, 1, true);
    digitBoxes(p, QStringLiteral("Zeimusyo"), 157.3, 16.1, 5);
    text(p, QStringLiteral("MakeY"), 57.5, 23.1, 7);
    text(p, QStringLiteral("MakeM"), 65.0, 23.1, 7);
    text(p, QStringLiteral("MakeD"), 72.5, 23.1, 7);
    // Two places for one entry: .1 and .2 at 23.3 and 26.3 for two lines, the plain name midway at
    // 24.8 for a single one. The print data chooses by the names it fills; Address and Zeirisi
    // work alike.
    text(p, QStringLiteral("BSyumoku.1"), 104.7, 23.3, 7);
    text(p, QStringLiteral("BSyumoku.2"), 104.7, 26.3, 7);
    text(p, QStringLiteral("BSyumoku"), 104.7, 24.8, 7);
    digitBoxes(p, QStringLiteral("Chosyu"), 147.4, 24.3, 8);
    text(p, QStringLiteral("ZeimusyoMei"), 64.8, 27.0, 7, 1);
    text(p, QStringLiteral("Address1"), 22.2, 31.0, 7);
    text(p, QStringLiteral("Address2"), 22.2, 33.5, 7);
    text(p, QStringLiteral("Address"), 22.2, 32.0, 7);
    ocrCell(p, QStringLiteral("TeisyutuKbn"), 105.5, 34.6, kBox);
    const double media[6][2] = {{117.8, 122.8}, {130.2, 135.1}, {142.5, 147.4},
                                {154.8, 159.7}, {167.1, 172.0}, {179.4, 184.3}};
    // Two cells for each of the six media: k = 2 and j = 1 give Baitai3.2 at 147.4.
    for (int k = 0; k < 6; ++k)
        for (int j = 0; j < 2; ++j)
            ocrCell(p, QStringLiteral("Baitai%1.%2").arg(k + 1).arg(j + 1), media[k][j], 34.6, kBox);
    // Each part of the telephone number is centred in 8 mm: the first covers 51.0 to 59.0, before
    // the dash that drawForm puts at 59.7.
    const double tel[3] = {51.0, 63.1, 75.2};
    for (int i = 0; i < 3; ++i)
        text(p, QStringLiteral("Tel.%1").arg(i + 1), tel[i], 36.2, 7, 2);
    text(p, QStringLiteral("KaisyaKana"), 22.2, 40.0, 5);
    text(p, QStringLiteral("KaisyaMei"), 22.2, 44.3, 7);
    text(p, QStringLiteral("CShimeiKana"), 102.2, 40.0, 5);
    text(p, QStringLiteral("CShimei"), 102.2, 48.6, 7);
    state->honten = circle(p, 173.1, 52.5);
    state->youhi = circle(p, 185.4, 52.5);
    // Thirteen boxes numbered through as 5, 4 and 4. The groups are placed separately because they
    // do not keep the pitch exactly: 23.0 + 5 x 4.9 is 47.5, but the second starts at 47.6.
    digitBoxes(p, QStringLiteral("MNum"), 23.0, 53.1, 5, 1);
    digitBoxes(p, QStringLiteral("MNum"), 47.6, 53.1, 4, 6);
    digitBoxes(p, QStringLiteral("MNum"), 67.4, 53.1, 4, 10);
    text(p, QStringLiteral("BShimeiKN"), 22.2, 58.5, 5);
    text(p, QStringLiteral("BShimei"), 22.2, 62.8, 7);
    text(p, QStringLiteral("ZeirisiCoName"), 102.2, 58.1, 7);
    text(p, QStringLiteral("ZeirisiMei"), 102.2, 61.1, 7);
    text(p, QStringLiteral("Zeirisi"), 102.2, 59.6, 7);
    digitBoxes(p, QStringLiteral("ZeirisiCode"), 159.6, 62.3, 6);
    const double zeirisiTel[3] = {111.3, 123.4, 135.5};
    for (int i = 0; i < 3; ++i)
        text(p, QStringLiteral("ZeirisiTel.%1").arg(i + 1), zeirisiTel[i], 64.4, 7, 2);
    // Section 1.
    lead(p, QStringLiteral("1_A_Jinin"), 21.7, 11.2, 34.0, 3, 77.1);
    text(p, QStringLiteral("1_A_NoGensenJinin"), 73.4, 77.3, 8, 1);
    // Nine boxes from 90.7 end at 133.8, short of the column rule at 136.0. The eight boxes of the
    // tax end at 188.0, where its 円 begins.
    lead(p, QStringLiteral("1_A_Shiharai"), 78.4, 11.2, 90.7, 9, 77.1);
    lead(p, QStringLiteral("1_A_Gensen"), 137.5, 11.2, 149.8, 8, 77.1);
    text(p, QStringLiteral("1_A_HeiRanShiharai"), 132.5, 83.5, 8, 1);
    text(p, QStringLiteral("1_A_HeiRanGensen"), 186.8, 83.5, 8, 1);
    lead(p, QStringLiteral("1_B_Jinin"), 21.7, 11.2, 34.0, 3, 89.5);
    text(p, QStringLiteral("1_B_Shiharai"), 132.5, 89.7, 8, 1);
    text(p, QStringLiteral("1_B_Gensen"), 186.8, 89.7, 8, 1);
    lead(p, QStringLiteral("1_SaigaiJinin"), 21.7, 11.2, 34.0, 3, 97.7);
    rightLead(p, QStringLiteral("1_SaigaiYuuyo"), 62.2, 63.6, 3, 97.7);
    for (int i = 0; i < 3; ++i)
        text(p, QStringLiteral("1_Tekiyou.%1").arg(i + 1), 92.0, 95.0 + 2.3 * i, 5);
    // Section 2.
    lead(p, QStringLiteral("2_A_Jinin"), 21.7, 11.2, 34.0, 3, 112.0);
    lead(p, QStringLiteral("2_A_Shiharai"), 51.3, 11.2, 63.6, 9, 112.0);
    lead(p, QStringLiteral("2_A_Gensen"), 110.4, 11.2, 122.7, 8, 112.0);
    lead(p, QStringLiteral("2_B_Jinin"), 21.7, 11.2, 34.0, 3, 118.2);
    text(p, QStringLiteral("2_B_Shiharai"), 105.4, 118.4, 8, 1);
    text(p, QStringLiteral("2_B_Gensen"), 159.7, 118.4, 8, 1);
    for (int i = 0; i < 6; ++i)
        text(p, QStringLiteral("2_Tekiyou.%1").arg(i + 1), 164.9, 112.1 + 1.7 * i, 5);
    // Section 3.
    for (int r = 1; r <= 8; ++r) {
        // Rows 6.2 mm apart, the step of the captions and rules in drawForm: row 8 lies 43.4 mm
        // below row 1, so its boxes are at 178.0.
        const double y = 6.2 * (r - 1);
        lead(p, QStringLiteral("3_%1_Kojin").arg(r), 38.9, 11.3, 51.1, 3, 134.6 + y);
        text(p, QStringLiteral("3_%1_KojinNot").arg(r), 92.9, 134.9 + y, 8, 1);
        text(p, QStringLiteral("3_%1_Shiharai").arg(r), 142.4, 134.9 + y, 8, 1);
        text(p, QStringLiteral("3_%1_Gensen").arg(r), 186.8, 134.9 + y, 8, 1);
    }
    text(p, QStringLiteral("3_A_Kojin"), 63.4, 184.2, 8, 1);
    text(p, QStringLiteral("3_A_KojinNot"), 92.9, 184.2, 8, 1);
    // In the line of totals the amounts have boxes and a right-aligned lead, while the numbers of
    // persons are plain text; in the line below it is the other way round.
    rightLead(p, QStringLiteral("3_A_Shiharai"), 109.0, 110.2, 7, 183.9);
    rightLead(p, QStringLiteral("3_A_Gensen"), 158.2, 159.5, 6, 183.9);
    lead(p, QStringLiteral("3_B_Kojin"), 38.9, 11.3, 51.1, 3, 190.0);
    lead(p, QStringLiteral("3_B_KojinNot"), 68.4, 11.3, 80.7, 3, 190.0);
    text(p, QStringLiteral("3_B_Shiharai"), 142.4, 190.3, 8, 1);
    text(p, QStringLiteral("3_B_Gensen"), 186.8, 190.3, 8, 1);
    lead(p, QStringLiteral("3_10_Kensuu"), 38.9, 11.3, 51.1, 3, 198.1);
    text(p, QStringLiteral("3_10_Shiharai"), 92.9, 198.5, 8, 1);
    text(p, QStringLiteral("3_10_Gensen"), 122.5, 198.5, 8, 1);
    lead(p, QStringLiteral("3_SaigaiJinin"), 38.9, 11.3, 51.1, 3, 206.3);
    rightLead(p, QStringLiteral("3_SaigaiYuuyo"), 79.5, 80.7, 3, 206.3);
    for (int i = 0; i < 7; ++i)
        text(p, QStringLiteral("3_Tekiyou.%1").arg(i + 1), 127.2, 198.3 + 1.7 * i, 5);
    // Sections 4 to 6.
    const struct {
        int section;
        double personsX, paymentX, leadX, boxX, top, bTop, tekiyouX, tekiyouY, tekiyouStep, tekiyouSize;
        int lines;
    } small[] = {{4, 48.6, 92.9, 24.1, 36.3, 220.8, 227.1, 7.2, 234.4, 1.6, 5, 3},
                 {5, 46.3, 92.9, 21.6, 33.9, 249.6, 255.8, 17.5, 260.9, 1.5, 4, 4},
                 {6, 142.4, 186.8, 117.6, 130.0, 220.8, 227.1, 100.7, 234.4, 1.6, 5, 3}};
    for (const auto& s : small) {
        const QString n = QString::number(s.section);
        text(p, n + QStringLiteral("_A_Jinin"), s.personsX, s.top, 8, 1);
        text(p, n + QStringLiteral("_A_Shiharai"), s.paymentX, s.top, 8, 1);
        lead(p, n + QStringLiteral("_B_Jinin"), s.leadX, 11.3, s.boxX, 3, s.bTop);
        // The payment stands 0.2 mm above the persons' boxes in sections 4 and 6 (226.9 against
        // 227.1), but level with them at 255.8 in section 5.
        text(p, n + QStringLiteral("_B_Shiharai"), s.paymentX, s.section == 5 ? s.bTop : s.bTop - 0.2, 8, 1);
        // Section 5 fits four lines into its lower frame with smaller type and steps: they start
        // at 260.9 to 265.4, and the frame ends at 267.3.
        for (int i = 0; i < s.lines; ++i)
            text(p, n + QStringLiteral("_Tekiyou.%1").arg(i + 1), s.tekiyouX, s.tekiyouY + s.tekiyouStep * i,
                 s.tekiyouSize);
    }
}

// The blank form: frames, captions and the copy mark.
void drawForm(TQRBand* b, const THouteiOptions& o, const TEraTable& eras)
{
    // A caption sized by its text from its left end; the text is copied into a QString, so a
    // temporary may be passed.
    const auto cap = [b](const char* t, double x, double y, double size = 6, int style = 0) {
        TQRLabel* l = nullptr;
        procQRLabel(b, l, QString::fromUtf8(t), x, y, 0, true, 0, size, style);
        return l;
    };
    // Spreads the text over a given width, for headings that have to fill their column.
    const auto spreadCap = [b](const QString& t, double x, double y, double width, double size, int style = 0) {
        procQRLabelKintou(b, t, size, x, y, width, style);
    };
    // Takes two corners and draws the four sides as bars, the outlines of the sections; thinBox
    // draws a hairline rectangle instead.
    const auto frame = [b](double x0, double y0, double x1, double y1) {
        listprint::bar(b, x0, y0, x1 - x0);
        listprint::bar(b, x0, y1, x1 - x0);
        listprint::vbar(b, x0, y0, y1 - y0);
        listprint::vbar(b, x1, y0, y1 - y0);
    };
    const auto thinBox = [b](double x0, double y0, double x1, double y1) {
        procQRRect(b, MyPrintable, Qt::white, x0, y0, x1 - x0, y1 - y0, 1, 1, 0);
    };
    // The copy mark and the form code.
    cap("○", 145.7, 2.6, 21, 1);
    // The offsets 3.1 and 1.6 bring the 14 pt character inside the 21 pt circle; both must move
    // together.
    cap("控", 144.5 + 3.1, 3.5 + 1.6, 14, 1);
    thinBox(151.5, 3, 182.5, 9.2);
    TQRLabel* code = nullptr;
    procQRLabel(b, code, QStringLiteral("ＦＥ０１０３"), 151.5, 4.2, 31, false, 2, 12, 0);
    code->font.name = QStringLiteral("ＭＳ ゴシック");
    // The title line.
    spreadCap(funcDateToWarekiY(eras, 4, encodeDate(o.year, 12, 31)), 7.8, 11, 11, 14, 1);
    spreadCap(QStringLiteral("年分"), 34, 11, 10.2, 14, 1);
    spreadCap(QString::fromUtf8(kHouteiTitle), 46.4, 11, 90.6, 14, 1);
    thinBox(21.0, 10.1, 31.2, 17.2);
    cap("( 所 得 税 法 施 行 規 則 別 表 第 5 (8)、5 (24)、5 (25)、5 (26)、6 (1) 及び 6 (2) 関 係 )", 34, 17.2, 6);
    frame(143.1, 13.7, 190, 21.9);
    cap("署番号", 145, 16.6, 7);
    // The submitter.
    frame(5.2, 21.9, 190, 67.0);
    procQRLabelTate(b, QStringLiteral("提出者"), 8, 6.4, 38, 4, 5, 0);
    vline(b, 10.5, 21.9, 45.1);
    vline(b, 87.7, 21.9, 45.1);
    cap("税務署", 12, 24, 6);
    cap("受付印", 12, 27, 6);
    // The era of the day of making, which can differ from the title's: with Reiwa in the table, a
    // sheet for 2018 made in June 2019 has 平成 above and 令和 here. The UTF-8 bytes live until the
    // call ends, long enough for cap to copy them.
    cap(funcDateToWarekiY(eras, 4, o.makeDay).toUtf8().constData(), 49.7, 23, 7);
    cap("年", 60.8, 23, 7);
    cap("月", 68.3, 23, 7);
    cap("日提出", 75.8, 23, 7);
    cap("税務署長", 68.3, 27, 7);
    cap("殿", 80.4, 27, 7);
    for (double y : {29.5, 38.5, 49.8, 57.0})
        hline(b, 10.5, y, 77.2);
    cap("住所又は", 12, 30.5, 6);
    cap("所在地", 12, 33, 6);
    cap("電話（", 40, 36.2, 7);
    // Kept in the state, which must therefore exist before drawForm runs: fillPage blanks these
    // dashes on a page that does not ask for them.
    state->telDashes = {listprint::label(b, QStringLiteral("－"), 59.7, 36.2, 0, 7),
                        listprint::label(b, QStringLiteral("－"), 71.8, 36.2, 0, 7)};
    cap("）", 85.1, 36.2, 7);
    cap("（フリガナ）", 12, 39.5, 5);
    cap("氏名又は", 12, 42.5, 6);
    cap("名称", 12, 45, 6);
    cap("個人番号", 12, 50.5, 6);
    cap("　又は　", 12, 52.8, 6);
    cap("法人番号", 12, 55, 6);
    cap("↓個人番号の記載に当たっては、左端を空欄にし、ここから記載してください。", 23, 50.3, 4);
    cap("（フリガナ）", 12, 58, 5);
    cap("代表者", 12, 60.5, 6);
    cap("氏名印", 12, 63, 6);
    cap("○", 80.8, 61.5, 10);
    cap("印", 81.5, 62.3, 6);
    cap("事業種目", 89, 24.3, 6);
    cap("整理番号", 132, 24.6, 6);
    cap("調書の提出区分", 89, 31, 6);
    cap("新規=1 追加=2", 89, 34, 4);
    cap("訂正=3 無効=4", 89, 36, 4);
    procQRLabelTate(b, QStringLiteral("提出媒体"), 5, 112.5, 29.5, 3, 2.2, 0);
    const char* const kinds[6][2] = {{"１", "給 与"}, {"２", "退 職"}, {"３", "報 酬"},
                                     {"４", "使 用"}, {"５", "譲 受"}, {"６", "斡 旋"}};
    // The same x's as the first cells of the media table in cells; the number and name of each
    // kind stand above its two boxes.
    const double mediaX[6] = {117.8, 130.2, 142.5, 154.8, 167.1, 179.4};
    for (int k = 0; k < 6; ++k) {
        cap(kinds[k][0], mediaX[k], 30.6, 5);
        cap(kinds[k][1], mediaX[k] + 3, 30.6, 5);
    }
    for (double y : {29.5, 38.5, 50.0, 57.0})
        hline(b, 87.7, y, 102.3);
    cap("（フリガナ）", 89, 39.5, 5);
    cap("作成担当者", 89, 46, 6);
    cap("本店等", 158, 50.5, 6);
    cap("一括提出", 158, 52.8, 6);
    cap("有", 176.8, 52.6, 8);
    cap("翌年以降", 177.5, 50.3, 4);
    cap("送　　付", 177.5, 52.0, 4);
    cap("否", 189, 52.6, 8);
    cap("作成税理士", 89, 58.3, 6);
    cap("署名押印", 89, 61, 6);
    cap("○", 150, 58.5, 10);
    cap("印", 150.7, 59.3, 6);
    cap("電話（", 104, 64.4, 7);
    state->zeirisiDashes = {listprint::label(b, QStringLiteral("－"), 120.0, 64.4, 0, 7),
                            listprint::label(b, QStringLiteral("－"), 132.1, 64.4, 0, 7)};
    cap("）", 145.2, 64.4, 7);
    cap("税理士番号", 148, 59.3, 6);
    // Section 1.
    frame(5.2, 69.6, 190, 102.5);
    cap("１", 6.5, 70.3, 7, 1);
    cap("給与所得の源泉徴収票合計表", 10, 70.3, 7, 1);
    cap("（３７５）", 60, 70.3, 7, 1);
    // After the heading the rules are 6.2 mm apart. The upright rules below run 21.0 mm, from 73.6
    // to 94.6, so the strip under the last rule is not divided into these columns.
    for (double y : {73.6, 76.0, 82.2, 88.4, 94.6})
        hline(b, 5.2, y, 184.8);
    spreadCap(QStringLiteral("区　　分"), 7, 74.1, 12, 6);
    spreadCap(QStringLiteral("人　　　　　　　員"), 24, 74.1, 22, 6);
    cap("左のうち、源泉徴収税額のない者", 52, 74.1, 5);
    spreadCap(QStringLiteral("支　　　　　　払　　　　　　金　　　　　　額"), 82, 74.1, 50, 6);
    spreadCap(QStringLiteral("源　　　泉　　　徴　　　収　　　税　　　額"), 140, 74.1, 46, 6);
    for (double x : {21.0, 50.0, 77.0, 136.0})
        vline(b, x, 73.6, 21.0);
    cap("Ａ", 6.5, 77.5, 7);
    cap("俸給、給与、賞与等", 9, 76.8, 5);
    cap("の総額", 9, 79, 5);
    cap("Ａのうち、丙欄適用", 78, 83, 5);
    cap("の日雇労働者の賃金", 78, 85, 5);
    cap("Ｂ", 6.5, 89.8, 7);
    cap("源泉徴収票", 9, 89, 5);
    cap("を提出するもの", 9, 91.2, 5);
    cap("災害減免法", 6.5, 95.5, 5);
    cap("により徴収", 6.5, 97.5, 5);
    cap("猶予したもの", 6.5, 99.5, 5);
    cap("人　　　　　　　員", 24, 95, 4);
    cap("猶予税額", 52, 95, 4);
    cap("（摘　要）", 80, 95, 5);
    for (double x : {44.6, 100.1, 159.2})
        cap("人", x, 77.3, 4);
    cap("円", 134.6, 77.3, 4);
    cap("円", 188.0, 77.3, 4);
    // Section 2.
    frame(5.2, 104.5, 190, 123.0);
    cap("２", 6.5, 105.2, 7, 1);
    cap("退職所得の源泉徴収票合計表", 10, 105.2, 7, 1);
    cap("（３１６）", 60, 105.2, 7, 1);
    // These rules stop at 163.2, where the upright rule sets off the remarks.
    for (double y : {108.4, 111.0, 117.2})
        hline(b, 5.2, y, 158);
    spreadCap(QStringLiteral("区　　分"), 7, 109, 12, 6);
    spreadCap(QStringLiteral("人　　員"), 24, 109, 22, 6);
    spreadCap(QStringLiteral("支　払　金　額"), 56, 109, 50, 6);
    spreadCap(QStringLiteral("源 泉 徴 収 税 額"), 114, 109, 42, 6);
    cap("Ａ", 6.5, 112.4, 7);
    cap("退職手当等", 9, 111.6, 5);
    cap("の総額", 9, 113.6, 5);
    cap("Ｂ", 6.5, 118.6, 7);
    cap("Ａのうち、源泉徴収票", 9, 117.8, 4);
    cap("を提出するもの", 9, 119.8, 4);
    vline(b, 163.2, 104.5, 18.5);
    cap("（摘　要）", 164.9, 109.2, 5);
    // Section 3.
    frame(5.2, 125.1, 190, 211.2);
    cap("３", 6.5, 125.8, 7, 1);
    cap("報酬、料金、契約金及び賞金の支払調書合計表", 10, 125.8, 7, 1);
    cap("（３０９）", 80, 125.8, 7, 1);
    // Eleven rules from 133.2 to 195.2: they bound the eight kinds and the lines A and B. The
    // limit of 196 lies between the last y, 191.2, and the next, 197.4, so rounding cannot add or
    // lose a rule.
    for (double y = 129.2; y < 196; y += 6.2)
        hline(b, 5.2, y + 4.0, 184.8);
    spreadCap(QStringLiteral("区　　　　　　分"), 10, 129.8, 26, 6);
    spreadCap(QStringLiteral("人　　　　　　　　　　　　　　　員"), 40, 128.8, 54, 6);
    spreadCap(QStringLiteral("個　　　　　　　　人"), 40, 131.2, 24, 5);
    spreadCap(QStringLiteral("個　　人　　以　　外"), 68, 131.2, 24, 5);
    spreadCap(QStringLiteral("支　　　　払　　　　金　　　　額"), 100, 129.8, 40, 6);
    spreadCap(QStringLiteral("源　　泉　　徴　　収　　税　　額"), 146, 129.8, 40, 6);
    procQRLabelTate(b, QStringLiteral("所得税法第　条に規定する報酬又は料金等"), 5, 6.4, 134, 3, 2.4, 0);
    // Fills the gap left in the vertical caption, so that the number reads across and not digit
    // under digit.
    cap("204", 5.8, 145.8, 4);
    // Two caption lines for each kind; an empty second one stands where the first says it all. The
    // order is that of the values 3_1 to 3_8.
    const char* const rows[8][2] = {{"原稿料、講演料等の", "報酬又は料金（１号該当）"},
                                    {"弁護士、税理士等の", "報酬又は料金（２号該当）"},
                                    {"診療報酬（３号該当）", ""},
                                    {"職業野球選手、騎手、外交員等の", "報酬又は料金（４号該当）"},
                                    {"芸能等に係る出演、演出等の", "報酬又は料金（５号該当）"},
                                    {"ホステス等の", "報酬又は料金（６号該当）"},
                                    {"契約金（７号該当）", ""},
                                    {"賞金（８号該当）", ""}};
    for (int r = 0; r < 8; ++r) {
        cap(rows[r][0], 10, 134.2 + 6.2 * r, 4);
        cap(rows[r][1], 10, 136.2 + 6.2 * r, 4);
    }
    cap("Ａ", 10, 184.3, 6);
    cap("計", 20, 184.3, 6);
    cap("実", 36, 184.3, 5);
    cap("Ｂ", 10, 190.3, 6);
    cap("Ａのうち、支払調書を提出するもの", 13, 190.3, 4);
    cap("Ａのうち、所得税法第174条第10号", 10, 197.6, 4);
    cap("に規定する内国法人に対する賞金", 10, 199.6, 4);
    cap("災害減免法により", 10, 205.8, 4);
    cap("徴収猶予したもの", 10, 207.8, 4);
    cap("（摘　要）", 127.2, 196.3, 5);
    for (double x : {37.0, 66.0, 95.0, 144.0})
        vline(b, x, 129.2, 66.0);
    // Sections 4 and 6, 5.
    const auto small = [&](double x0, double y0, double x1, double y1, const char* n, const char* title,
                           const char* formNo, const char* total, double titleSize) {
        frame(x0, y0, x1, y1);
        cap(n, x0 + 1.3, y0 + 0.7, 7, 1);
        cap(title, x0 + 4.8, y0 + 0.7, titleSize, 1);
        cap(formNo, x1 - 14, y0 + 0.7, 7, 1);
        for (double y : {y0 + 4.0, y0 + 6.4, y0 + 12.6, y0 + 18.8})
            hline(b, x0, y, x1 - x0);
        spreadCap(QStringLiteral("区　　　分"), x0 + 2, y0 + 4.5, 14, 6);
        spreadCap(QStringLiteral("人　　　　　　員"), x0 + 24, y0 + 4.5, 18, 6);
        spreadCap(QStringLiteral("支　　　払　　　金　　　額"), x0 + 50, y0 + 4.5, 38, 6);
        cap("Ａ", x0 + 1.3, y0 + 7.6, 6);
        cap(total, x0 + 4.8, y0 + 7.6, 5);
        cap("Ｂ", x0 + 1.3, y0 + 13.8, 6);
        cap("Ａのうち、支払調書", x0 + 4.8, y0 + 13, 4);
        cap("を提出するもの", x0 + 4.8, y0 + 15, 4);
        cap("（摘 要）", x0 + 1.3, y0 + 19.5, 5);
    };
    small(5.2, 213.3, 96.1, 239.8, "４", "不動産の使用料等の支払調書合計表", "（３１３）", "使用料等の総額", 7);
    // The longer title takes 6 pt instead of 7, as the form number stands 14 mm from the right
    // edge on the same line.
    small(98.7, 213.3, 190, 239.8, "６", "不動産等の売買又は貸付けのあっせん手数料の支払調書合計表", "（３１４）",
          "あっせん手数料の総額", 6);
    small(5.2, 241.9, 96.1, 267.3, "５", "不動産等の譲受けの対価の支払調書合計表", "（３７６）", "譲受けの対価の総額", 7);
    // The tax office's area.
    thinBox(98.7, 241.9, 185, 268.7);
    cap("税務署", 100, 243, 6);
    cap("整理欄", 100, 245.5, 6);
    cap("通信日付印", 115, 243, 6);
    cap("確認印", 135, 243, 6);
    cap("提出年月日", 150, 243, 6);
    cap("年", 160, 247, 6);
    cap("月", 168, 247, 6);
    cap("日", 176, 247, 6);
    cap("身元", 100, 258, 6);
    cap("確認", 100, 260.5, 6);
    cap("区分", 115, 258, 6);
    // Eight boxes with the fixed letters A to H, on the same 4.9 mm pitch as the digit boxes, from
    // 140 to 178.2. They are not registered as cells, so fillPage leaves them alone.
    for (int i = 0; i < 8; ++i) {
        TQRLabel* l = nullptr;
        procQRLabel(b, l, QString(QChar(u'A' + i)), 140 + 4.9 * i, 263.6, kBox, false, 2, 10, 0);
        l->font.name = funcOcrFontFamily().isEmpty() ? QStringLiteral("ＭＳ ゴシック") : funcOcrFontFamily();
        thinBox(140 + 4.9 * i, 262.9, 140 + 4.9 * i + kBox, 267.8);
    }
}

void fillPage()
{
    State& s = *state;
    // Must come before the clamp: without pages its upper bound would be -1, below the lower one.
    if (s.print.pages.empty())
        return;
    const int pos = std::clamp(s.source.position(), 0, int(s.print.pages.size()) - 1);
    const THouteiPage& page = s.print.pages[size_t(pos)];
    // Goes through the labels, not the page's values: a name without a value becomes empty, so
    // nothing stays from the page before, and a value without a label is not printed.
    for (auto it = s.cells.begin(); it != s.cells.end(); ++it)
        it.value()->text = page.cells.value(it.key());
    s.honten->enabled = page.hontenCircle;
    s.youhi->enabled = page.youhiCircle;
    // The dashes belong to the drawn form but depend on the page, so they are set or blanked each
    // time.
    for (TQRLabel* d : s.telDashes)
        d->text = page.telDashes ? QStringLiteral("－") : QString();
    for (TQRLabel* d : s.zeirisiDashes)
        d->text = page.zeirisiTelDashes ? QStringLiteral("－") : QString();
}

}  // namespace

void procHouteiFormMake(const THouteiPrint& print, const THouteiOptions& o, const TEraTable& eras,
                        const QString& ocrFamily)
{
    // Before everything else, as cells and drawForm store their labels in it and the report takes
    // the address of its source.
    state = std::make_unique<State>();
    state->print = print;
    // One empty row for each page makes the detail band print that many times; fillPage takes the
    // values from print by the row's position.
    for (size_t i = 0; i < print.pages.size(); ++i)
        state->source.appendRow({});
    // The settings are in tenths of a millimetre. A correction is added to one margin and taken
    // from the opposite one, so the print moves and keeps its size: YHosei 15 turns 3 and 17 into
    // 4.5 and 15.5.
    const double xh = SysDef.XHosei / 10.0, yh = SysDef.YHosei / 10.0;
    // Both kinds of paper have margins that add up to 20 and 9 mm, so the band is equally large on
    // each. Blank paper takes fixed margins, without the corrections.
    MyReport = o.blank ? funcReportCreate(QStringLiteral("ＭＳ 明朝"), 9, kPaperA4, 10, 10, 5, 4, 0, false, false,
                                          false, true, false, false)
                       : funcReportCreate(QStringLiteral("ＭＳ 明朝"), 9, kPaperA4, 3 + yh, 17 - yh, 3 + xh, 6 - xh, 0,
                                          false, false, false, true, false, false);
    MyReport->dataSource = &state->source;
    MyReport->beforePrint = [] { procPageNoClear(); };
    TQRBand* d = MyReport->detail();
    // The 297 mm of A4 less the 20 mm of margins: one band fills the page.
    d->height = 277;
    Place p;
    p.ocr = !o.blank;
    p.ocrFamily = ocrFamily;
    // The lift is for the Gothic face alone; with an OCR font the cells stay at their nominal
    // height.
    p.ocrLift = ocrFamily.isEmpty() ? kGothicLift : 0;
    p.lineSpacing = SysDef.Yobi15;
    p.band = d;
    p.blank = o.blank;
    // On preprinted paper the frames and captions are already there, so only the values are
    // placed.
    if (o.blank)
        drawForm(d, o, eras);
    cells(p);
    // Set once for the band and called for each page, when the source already stands on that
    // page's row.
    d->beforePrint = [](TQRBand&, bool&) { fillPage(); };
}

}  // namespace wd::statutory
