/*
 * Runs the dialog that chooses the months, bonus rounds and employees for a labour insurance wage
 * sheet, gathers the figures and draws them on one A4 form. procPRRouhoSyukei drives it: it loads
 * the saved free texts, calls FormCreate, runs the dialog, saves the texts, then passes Choice()
 * to funcDataSyukei and the result with Texts() to procMakeRouhoForm. The dialog and the driver
 * also share globals: btnOkClick leaves the date in MakeDay and the employee keys in
 * PrnSelectKeys, and the finished form waits in MyReport for output. Choice() and Texts() read
 * live widgets and those globals, so they must be called after OK and before the dialog is
 * destroyed.
 */
#include "socialins/ui/RouhoForms.h"

#include "foundation/controls/FieldEdit.h"
#include "foundation/core/ClosingFlags.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/WaitCursor.h"
#include "foundation/forms/mDftForm.h"
#include "foundation/printing/ListPrint.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mPrintForm1.h"
#include "foundation/selection/BumonTree.h"
#include "payreports/ui/PrintOutput.h"
#include "platform/core/NumberMask.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/datasource.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QToolTip>

#include <memory>
#include <tuple>

namespace wd::socialins {

namespace {

// Serves both as the heading printed on the sheet and as the caption handed to the date and
// database error helpers.
const QString kTitle = QStringLiteral("確定保険料・一般拠出金算定基礎賃金集計表");

using listprint::label;

// Puts the size before the alignment, the reverse of label(), so that most calls can leave the
// alignment out. The columns below use x as the left edge with 0, the right edge with 1 and the
// centre with 2.
TQRLabel* text(TQRBand* b, const QString& s, double x, double y, double size, int align = 0)
{
    return label(b, s, x, y, align, size);
}

// Draws straight rules alone: equal y values give a horizontal one, anything else a vertical one
// at x0 with x1 ignored. The length is end minus start, so pass the smaller coordinate first. The
// exact comparison of doubles holds because callers pass the same expression for both ends.
void thick(TQRBand* b, double x0, double y0, double x1, double y1)
{
    if (y0 == y1)
        listprint::bar(b, x0, y0, x1 - x0);
    else
        listprint::vbar(b, x0, y0, y1 - y0);
}

void thin(TQRBand* b, double x0, double y0, double x1, double y1)
{
    if (y0 == y1)
        listprint::hline(b, x0, y0, x1 - x0);
    else
        listprint::vline(b, x0, y0, y1 - y0);
}

// Horizontal only; the last argument is the right end, not the length.
void dotted(TQRBand* b, double x0, double y, double x1)
{
    procQRLine(b, MyPrintable, ThinPenWidth, x0, y, x1 - x0, 0, 0, 0, 2, 3, 1);
}

void box(TQRBand* b, double x0, double y0, double x1, double y1)
{
    thick(b, x0, y0, x1, y0);
    thick(b, x0, y1, x1, y1);
    thick(b, x0, y0, x0, y1);
    thick(b, x1, y0, x1, y1);
}

// Rounds to whole yen, halves away from zero, before the mask puts in the thousands separators, so
// 1234567.5 is shown as 1,234,568.
QString amount(Currency c)
{
    return formatMask(std::round(c.toDouble()), QStringLiteral("#,###,###,##0"));
}

// The era name and year of a date; with style 2 the two-digit year alone
// is what follows the name and its blank.
QString eraYear2(TDateTime date)
{
    const QString s = funcGenDtToGengo(kTitle, 2, date);
    const int blank = s.indexOf(QLatin1Char(' '));
    // Text without a blank is returned whole, so the caption still shows something.
    return blank < 0 ? s : s.mid(blank + 1);
}

// The heading of one wage column, with positions in the band's own coordinates. The notes run
// downwards from numberX; ninX and enX place the 人 and 円 units over the headcount and the amount.
struct Column {
    const char* number;
    double numberX, numberY;
    const char* caption;
    double capX, capY, capSize;
    std::vector<const char*> notes;
    double ninX, enX;
};

}  // namespace

// Cuts without a word, unlike funcMemoRefusal, which reports. It drops the lines past the limit
// first and then the characters past the limit. The joining line breaks count as characters: with
// limits 4 and 160, four full lines share 157 characters of text.
QString funcMemoFit(const QString& text, int lines, int chars)
{
    // Saved texts hold CR LF. Reducing them to LF first keeps a break from counting as two
    // characters and leaves no stray CR at a line's end.
    QStringList l = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    while (l.size() > lines)
        l.removeLast();
    QString joined = l.join(QLatin1Char('\n'));
    return joined.left(chars);
}

// Returns an empty string when the text is acceptable, otherwise the message for the first rule
// broken: lines, then characters, then the content of the lines. It expects LF breaks, as
// toPlainText gives them. A break after the last permitted line opens one more line and is
// refused.
QString funcMemoRefusal(const QString& caption, const QString& text, int lines, int chars)
{
    const QStringList l = text.split(QLatin1Char('\n'));
    if (l.size() > lines)
        return QStringLiteral("「%1」は%2行以内で入力して下さい。").arg(caption).arg(lines);
    if (text.size() > chars)
        return QStringLiteral("「%1」は%2文字以内で入力して下さい。").arg(caption).arg(chars);
    // Each line is a text of the form, read as every text field reads one.
    const FieldRule rule = FieldRule::text(caption, 0);
    for (const QString& line : l) {
        FieldValue v;
        QString message;
        if (funcReadField(rule, line, v, message) == FieldRead::Refused)
            return message;
    }
    return {};
}

// Builds the whole form into the global MyReport and leaves output and freeing to the caller.
// Positions are fixed, so a moved rule usually means moving the texts beside it as well.
void procMakeRouhoForm(const TRouhoSyukeiData& d, const TRouhoTexts& t)
{
    const TKaisyaDef& k = KaisyaDef;
    // A GengoKubun of 0 prints years by era, any other value prints Western years.
    const bool western = k.GengoKubun != 0;
    // The sheet covers April of the year before filing to March of the filing year. With F = 2024
    // it is headed 2023 and runs from April 2023 to March 2024.
    const int F = d.filingYear;
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 10, kPaperA4, 10, 10, 20, 15, 1, true, false, false, true,
                                false, false);
    // Static because the report keeps a pointer to it after this function returns. It is emptied
    // and given one blank row on every build, so the detail band, which holds the whole table,
    // prints once.
    static report::ListDataSource one;
    one.clear();
    one.appendRow({});
    MyReport->dataSource = &one;

    // ---- title band
    TQRBand* h = MyReport->title();
    h->height = 25;
    box(h, 0, 0, 57, 10.1);
    text(h, QStringLiteral("労働保険"), 2.5, 2, 7);
    text(h, QStringLiteral("番　　号"), 2.5, 6, 7);
    thin(h, 15, 5, 57, 5);
    for (double x : {15.0, 21.1, 24.0, 30.1, 48.1})
        thin(h, x, 0, x, 10.1);
    text(h, QStringLiteral("府県"), 15.7, 1.2, 7);
    text(h, QStringLiteral("所"), 21.7, 0.5, 5);
    text(h, QStringLiteral("掌"), 21.7, 2.9, 5);
    text(h, QStringLiteral("管轄"), 24.7, 1.2, 7);
    text(h, QStringLiteral("基 幹 番 号"), 32, 1.2, 7);
    text(h, QStringLiteral("枝番号"), 49, 1.2, 7);
    // The number is cut by position into 2, 1, 2, 6 and 3 characters: 12345678901234 gives 12, 3,
    // 45, 678901 and 234. mid() returns an empty string past the end, so a short code leaves the
    // later boxes blank.
    const QString code = recordText(k.RoudouCode);
    text(h, code.mid(0, 2), 16.5, 6, 8);
    text(h, code.mid(2, 1), 22, 6, 8);
    text(h, code.mid(3, 2), 25.7, 6, 8);
    text(h, code.mid(5, 6), 34.7, 6, 8);
    text(h, code.mid(11, 3), 50.3, 6, 8);

    box(h, 0, 11.1, 41.9, 24.1);
    text(h, QStringLiteral("出 向 労 働 者 の 有 無"), 6.5, 12, 7);
    thin(h, 0, 15, 41.9, 15);
    dotted(h, 5, 19.5, 41.9);
    thin(h, 5, 15, 5, 24.1);
    text(h, QStringLiteral("受"), 1.2, 16, 7);
    text(h, QStringLiteral("出"), 1.2, 20.5, 7);
    text(h, QString::number(d.received) + QStringLiteral(" 名"), 39, 16, 8, 1);
    text(h, QString::number(d.sent) + QStringLiteral(" 名"), 39, 20.5, 8, 1);

    // The era year is taken at 31 December, so a year in which the era changes carries the new
    // name. For F = 2020 that is 31 December 2019, Reiwa 1, although April 2019 was still Heisei
    // 31.
    text(h,
         western ? QString::asprintf("%4d 年度", F - 1)
                 : funcGenDtToGengo(kTitle, 2, encodeDate(F - 1, 12, 31)) + QStringLiteral(" 年度"),
         79, 0.8, 10);
    text(h, kTitle, 107, 0.8, 10);
    thin(h, 75, 5.5, 180, 5.5);
    thin(h, 75, 6, 180, 6);

    for (double y : {12.0, 18.0, 24.0})
        thin(h, 65, y, 190, y);
    text(h, QStringLiteral("事業の名称"), 67, 9.5, 7);
    text(h, QStringLiteral("事業の所在地"), 67, 15.5, 7);
    text(h, QStringLiteral("担当者職氏名"), 67, 21.5, 7);
    text(h, recordText(k.KaisyaMei), 84, 9.5, 7);
    text(h, QStringLiteral("TEL ") + recordText(k.Tel), 155, 9.5, 7);
    text(h, QStringLiteral("〒（") + recordText(k.PostCode) + QStringLiteral("）"), 84, 13, 7);
    text(h, funcTrim(recordText(k.Address1)) + QStringLiteral("　") + funcTrim(recordText(k.Address2)), 84, 15.5, 7);
    text(h, t.name, 84, 21.5, 7);

    box(h, 200.1, 5.9, 260.3, 24.1);
    thin(h, 200.1, 9.9, 260.3, 9.9);
    text(h, QStringLiteral("具体的な業務又は作業の内容"), 211, 6.5, 8);
    // Lines beyond the box are not printed: the dialog keeps them to four.
    for (int i = 0; i < std::min<int>(4, int(t.gyomu.size())); ++i)
        text(h, t.gyomu[i], 201, 10.2 + 3.5 * i, 7);
    // A date of 0 means none was given and prints nothing, even when the date is switched on.
    if (t.printDate && t.makeDay > 0)
        text(h, funcMakeDayText(t.makeDay, kTitle), 260, 0, 10, 1);

    // ---- detail band
    TQRBand* b = MyReport->detail();
    b->height = 165;
    // The left frame is stepped: full width to 156 down to 135.8, then only to 102 for the
    // remarks. The space left at the lower right takes the box of amounts for the declaration.
    thick(b, 0, 5, 156, 5);
    thick(b, 0, 5, 0, 152.9);
    thick(b, 156, 5, 156, 135.8);
    thick(b, 102, 135.8, 156, 135.8);
    thick(b, 102, 135.8, 102, 152.9);
    thick(b, 0, 152.9, 102, 152.9);
    box(b, 159, 5, 262, 135.8);
    thin(b, 27, 5, 27, 152.9);

    text(b, QStringLiteral("区分"), 20.5, 5.3, 8);
    text(b, QStringLiteral("月別"), 0.5, 23.5, 8);
    text(b, QStringLiteral("労　災　保　険　対　象　労　働　者　数　及　び　賃　金"), 57.5, 6, 7);
    thin(b, 27, 9, 156, 9);
    thin(b, 27, 17, 127, 17);
    thin(b, 0, 27, 156, 27);
    for (double x : {52.0, 77.0, 102.0, 127.0})
        thin(b, x, 9, x, 135.8);
    // These rules split the columns into a narrow headcount cell and a wider wage cell. They start
    // at 27, below the headings, while the column rules start at 9.
    for (double x : {34.0, 59.0, 84.0, 109.0, 134.0})
        thin(b, x, 27, x, 135.8);
    text(b, QStringLiteral("雇　用　保　険　対　象　被　保　険　者　数　及　び　賃　金"), 176, 6, 7);
    thin(b, 159, 9, 262, 9);
    thin(b, 159, 17, 209, 17);
    thin(b, 237, 13, 262, 13);
    thin(b, 159, 27, 262, 27);
    for (double x : {184.0, 209.0})
        thin(b, x, 9, x, 135.8);
    thin(b, 237, 13, 237, 135.8);
    for (double x : {166.0, 191.0, 216.0, 244.0})
        thin(b, x, 27, x, 135.8);

    // Shared by columns ② and ⑦, which carry the same note on officers' pay.
    const char* const note2[] = {"注）実質的な役員報酬分を除", "　　いた賃金額を記入してく", "　　ださい。"};
    // The order is that of the class index in the data arrays, ① being class 0 and ⑨ class 8. ⑨ is
    // a part of ⑧, so its heading starts lower, under the rule at 13. Its notes depend on the year
    // and are added after the loop.
    const Column columns[] = {
        {"①", 27.3, 9.3, "常用労働者", 32.5, 11.5, 8,
         {"注）常用労働者のほか、アル", "　　バイト、パートで雇用保", "　　険の資格のある者を含め", "　　ます。"}, 31, 49},
        {"②", 52.3, 9.3, "役員で労働者扱いの者", 54, 13.5, 6, {note2[0], note2[1], note2[2]}, 56, 74},
        {"③", 77.3, 9.3, "臨時労働者", 82.5, 11.5, 8,
         {"注）アルバイト、パートで雇", "　　用保険の資格の無い者を", "　　記入してください。"}, 81, 99},
        {"④", 102.3, 9.3, "出向労働者(受入者分)", 104, 13.5, 6,
         {"注）出向元から受け入れた労", "　　働者を記入。他の事業へ", "　　出向している労働者は除", "　　きます。"}, 106, 124},
        {"⑤", 127.3, 9.3, "合　　　計", 134, 10.5, 8, {}, 131, 153},
        {"⑥", 159.3, 9.3, "被保険者", 166, 11.5, 8,
         {"注）常用労働者、アルバイト", "　　、パートで雇用保険の資", "　　格のある者【高年齢労働", "　　者も含む】"}, 163, 181},
        {"⑦", 184.3, 9.3, "役員で被保険者扱いの者", 185, 13.5, 6, {note2[0], note2[1], note2[2]}, 188, 206},
        {"⑧", 209.3, 9.3, "合　　　計", 215.5, 10.5, 8, {}, 213, 234},
        {"⑨", 237.3, 13.3, "うち高年齢労働者分", 241.5, 14, 6, {}, 241, 259},
    };
    for (const Column& c : columns) {
        text(b, QString::fromUtf8(c.number), c.numberX, c.numberY, 8);
        text(b, QString::fromUtf8(c.caption), c.capX, c.capY, c.capSize);
        // Four notes reach from 17.5 to 23.5, and a fifth would touch the units at 27.3.
        for (size_t i = 0; i < c.notes.size(); ++i)
            text(b, QString::fromUtf8(c.notes[i]), c.numberX, 17.5 + 2.0 * double(i), 5);
        text(b, QStringLiteral("人"), c.ninX, 27.3, 7);
        text(b, QStringLiteral("円"), c.enX, 27.3, 7);
    }
    text(b, QStringLiteral("(①+②+③+④)"), 131.5, 22.5, 8);
    text(b, QStringLiteral("(⑥+⑦)"), 217.5, 22.5, 8);
    // The older workers' column holds nothing from the fiscal year 2020 on.
    if (d.olderWorkers) {
        const QString year = western ? QString::asprintf("%4d年", F - 1)
                                     : funcGenDtToGengo(kTitle, 0, encodeDate(F - 1, 4, 1)) + QStringLiteral("年");
        // Age 64 on 1 April of year F - 1 means a birth on or before 1 April of F - 65. For F =
        // 2019 that is 1954, since 2018 - 1954 = 64.
        const QString birth = western ? QString::asprintf("%4d", F - 65)
                                      : funcGenDtToGengo(kTitle, 0, encodeDate(F - 65, 4, 1));
        const QString notes9[] = {QStringLiteral("注）被保険者のうち") + year, QStringLiteral("　　4月1日現在64歳以上"),
                                  QStringLiteral("　　(") + birth + QStringLiteral("年4月1日以前生"),
                                  QStringLiteral("　　まれ)の労働者")};
        for (int i = 0; i < 4; ++i)
            text(b, notes9[i], 237.3, 17.5 + 2.0 * i, 5);
    }

    // Rows: twelve months, three bonus rows, the totals.
    constexpr double rowH = 6.8;
    // Indexed by class, like the columns above. countX and amountX are right edges, dashX the
    // middle of the headcount cell.
    const double countX[kRouhoClasses] = {33.5, 58.5, 83.5, 108.5, 133.5, 165.5, 190.5, 215.5, 243.5};
    const double amountX[kRouhoClasses] = {50.5, 75.5, 100.5, 125.5, 154.5, 182.5, 207.5, 235.5, 261.5};
    const double dashX[kRouhoClasses] = {30.5, 55.5, 80.5, 105.5, 130.5, 162.5, 187.5, 212.5, 240.5};
    const std::pair<double, double> amountCells[] = {{34, 52},   {59, 77},   {84, 102},  {109, 127}, {134, 156},
                                                     {166, 184}, {191, 209}, {216, 237}, {244, 262}};
    // Sixteen rows of 6.8 from 27 end at 27 + 108.8 = 135.8, exactly the bottom of the frames and
    // column rules. A change to the row height or the number of rows has to move those too.
    for (int r = 1; r <= 16; ++r) {
        const double top = 27 + rowH * (r - 1);
        thin(b, 0, top + rowH, 156, top + rowH);
        thin(b, 159, top + rowH, 262, top + rowH);
        const double mid = top + rowH / 2;
        // Month rows and the total row are halved right across. The bonus rows keep the headcount
        // cell undivided, because a single dash stands there.
        if (r <= 12 || r == 16) {
            dotted(b, 27, mid, 156);
            dotted(b, 159, mid, 262);
        } else {
            for (const auto& [x0, x1] : amountCells)
                dotted(b, x0, mid, x1);
        }
    }
    // Leaves off the last class when the older workers are not counted, which works only while ⑨
    // stays last in the arrays.
    const int shown = d.olderWorkers ? kRouhoClasses : kRouhoClasses - 1;
    // Row 1 is April. (r + 2) % 12 + 1 gives 4 for r = 1, 12 for r = 9, 1 for r = 10 and 3 for r =
    // 12. The year is printed at April and again at January, where it changes.
    for (int r = 1; r <= 12; ++r) {
        QString caption;
        if (western) {
            if (r == 1)
                caption = QString::asprintf("%4d", F - 1) + QStringLiteral(" 年  4 月");
            else if (r == 10)
                caption = QString::asprintf("%4d", F) + QStringLiteral(" 年  1 月");
            else
                caption = QStringLiteral("     　 ") + QString::asprintf("%2d", (r + 2) % 12 + 1) + QStringLiteral(" 月");
            text(b, caption, 8, 22.3 + rowH * r, 7);
        } else {
            // The era is read on the last day of the month named. For F = 2020, 30 April 2019
            // still falls in Heisei 31, while 31 January 2020 falls in Reiwa 2.
            if (r == 1)
                caption = eraYear2(encodeDate(F - 1, 4, 30)) + QStringLiteral(" 年  4 月");
            else if (r == 10)
                caption = eraYear2(encodeDate(F, 1, 31)) + QStringLiteral(" 年  1 月");
            else
                caption = QStringLiteral("   　 ") + QString::asprintf("%2d", (r + 2) % 12 + 1) + QStringLiteral(" 月");
            text(b, caption, 9, 22.3 + rowH * r, 8);
        }
        for (int c = 0; c < shown; ++c) {
            // With r counted from 1, the row's top is 20.2 + 6.8 * r and its dotted middle lies
            // 3.4 lower. An offset of 24.2 therefore puts the figures in the lower half of the
            // row.
            text(b, QString::number(d.count[size_t(c)][size_t(r - 1)]), countX[c], 24.2 + rowH * r, 7, 1);
            text(b, amount(d.month[size_t(c)][size_t(r - 1)]), amountX[c], 24.2 + rowH * r, 7, 1);
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int r = 13 + i;
        // A date of 0 or less marks an unused bonus row, which stays blank apart from its rules.
        const TDateTime date = d.bonusDate[size_t(i)];
        if (date <= 0)
            continue;
        // The first two rows name their month for any date that gets this far. The third does so
        // only for a date beyond kRouhoCombined; otherwise its amounts print without a month.
        if (date > kRouhoCombined || (i < 2 && date > 0)) {
            int y = 0, m = 0, dd = 0;
            decodeDate(date, y, m, dd);
            const QString year = western ? QString::asprintf("%4d", y) : eraYear2(date);
            // The word 賞与 heads the first row alone; the other two get wide blanks in its place so
            // that their dates line up.
            const QString lead = i == 0 ? QStringLiteral("賞与 ") : QStringLiteral("　　 ");
            text(b, lead + year + QStringLiteral(" 年 ") + QString::asprintf("%2d", m) + QStringLiteral(" 月"),
                 western ? 1.9 : 1.7, 22.3 + rowH * r, western ? 7 : 8);
        }
        for (int c = 0; c < shown; ++c) {
            // Bonus rows have no headcount, so a dash is centred in that cell.
            text(b, QStringLiteral("－"), dashX[c], 22.7 + rowH * r, 7, 2);
            text(b, amount(d.bonus[size_t(c)][size_t(i)]), amountX[c], 24.2 + rowH * r, 7, 1);
        }
    }
    text(b, QStringLiteral("合　　計"), 7, 131, 8);
    // The totals come ready from the data and are not added up here. The height 133 is the figure
    // position of row 16, 24.2 + 6.8 * 16.
    for (int c = 0; c < shown; ++c) {
        text(b, QString::number(d.countTotal[size_t(c)]), countX[c], 133, 7, 1);
        text(b, amount(d.total[size_t(c)]), amountX[c], 133, 7, 1);
    }
    // Marks the totals of columns ⑤, ⑧ and ⑨, which the headings of the declaration box refer to
    // as ⑩, ⑪ and ⑫.
    text(b, QStringLiteral("⑩"), 134.3, 129.3, 7);
    text(b, QStringLiteral("⑪"), 216.3, 129.3, 7);
    text(b, QStringLiteral("⑫"), 244.3, 129.3, 7);

    text(b, QStringLiteral("備　　考"), 7, 143, 8);
    // Five lines, 3 apart, end at 149 and stay inside the frame that closes at 152.9. Further
    // lines are not printed.
    for (int i = 0; i < std::min<int>(5, int(t.bikou.size())); ++i)
        text(b, t.bikou[i], 29, 137 + 3.0 * i, 7);

    // The amounts carried to the declaration.
    box(b, 104, 137.3, 262, 152.9);
    for (double x : {115.0, 144.4, 173.8, 203.2, 232.4})
        thin(b, x, 137.3, x, 152.9);
    thin(b, 115, 140.5, 262, 140.5);
    text(b, QStringLiteral("申告書"), 105.7, 140, 6);
    text(b, QStringLiteral("へ転記"), 105.7, 144, 6);
    text(b, QStringLiteral("する額"), 105.7, 148, 6);
    // Holds one value for each cell below, in the same order. The values are printed as they come
    // beside the 千円 label, so nothing is divided here.
    const auto carry = funcRouhoCarry(d);
    const struct {
        const char16_t *head, *sub;
        double headX, subX, amountX, senX, kiriX;
    } cells[] = {
        {u"労災保険分【⑩を転記】", u"申告書の⑧(ロ)へ転記(※参照)", 129.7, 115, 128, 130, 136},
        {u"一般拠出金分【⑩を転記】", u"申告書の⑧(ヘ)へ転記", 159.1, 144.4, 157.4, 159.4, 165.4},
        {u"雇用保険分(A)【⑪を転記】", u"申告書の⑧(ハ)へ転記", 188.5, 173.8, 186.4, 188.4, 194.8},
        {u"雇用保険分(B)【⑫を転記】", u"申告書の⑧(ニ)へ転記", 217.9, 203.2, 215.8, 217.8, 224.2},
        {u"雇用保険分(C)【(A)-(B)】", u"申告書の⑧(ホ)へ転記(※参照)", 247.1, 232.4, 245.2, 247.2, 253.6},
    };
    for (size_t i = 0; i < 5; ++i) {
        const auto& c = cells[i];
        // headX is the middle of the cell, for the first one (115 + 144.4) / 2 = 129.7.
        text(b, QString::fromUtf16(c.head), c.headX, 137.8, 6, 2);
        text(b, QString::fromUtf16(c.sub), c.subX, 141, 5);
        // Cell (B) comes from the older workers' total, so its amount stays empty when they are
        // not counted; its unit text is still printed.
        if (i != 3 || d.olderWorkers)
            text(b, amount(carry[i]), c.amountX, 148, 8, 1);
        text(b, QStringLiteral("千円"), c.senX, 148, 6);
        text(b, QStringLiteral("(千円未"), c.kiriX, 148, 6);
        text(b, QStringLiteral("満切捨)"), c.kiriX, 150.5, 6);
    }
    text(b,
         QStringLiteral("※「労災保険分」欄の額と「雇用保険分(Ａ)－(Ｂ)」欄の額が同一の場合は、申告書の⑧の(イ)「労働保険料(労災＋雇用)」欄へ転記します。"),
         106, 155, 6);
}

// ----------------------------------------------------------------- dialog

TmdlPrintRouho::TmdlPrintRouho(QWidget* parent) : TmdlDefaultPrintForm1(parent)
{
    // Every control has a parent widget, so Qt deletes them with the dialog.
    setObjectName(QStringLiteral("mdlPrintRouho"));
    gboxPrintKbn = new QGroupBox(QStringLiteral("印刷区分"), pnlLeft);
    gboxPrintKbn->setGeometry(8, 4, 250, 46);
    kcboxPrintKbn1 = new TKeyRadioButton(gboxPrintKbn);
    kcboxPrintKbn1->setText(QStringLiteral("当年度提出分"));
    kcboxPrintKbn1->setGeometry(8, 18, 110, 22);
    kcboxPrintKbn1->setChecked(true);
    kcboxPrintKbn2 = new TKeyRadioButton(gboxPrintKbn);
    kcboxPrintKbn2->setText(QStringLiteral("翌年度提出分"));
    kcboxPrintKbn2->setGeometry(124, 18, 110, 22);
    makeDay_.Create(pnlLeft, 266, 4);
    gboxMakeDay = makeDay_.gboxMakeDay;
    ChkbDate = makeDay_.ChkbDate;
    kmedtMakeDay = makeDay_.kmedtMakeDay;

    gboxSelectMonth = new QGroupBox(QStringLiteral("給与"), pnlLeft);
    gboxSelectMonth->setGeometry(8, 54, 330, 50);
    pnlKyuyo = new TKikanPanel(gboxSelectMonth);
    pnlKyuyo->setGeometry(8, 18, 312, 24);
    pnlKyuyo->SetKikan(12);
    gboxSelectKai1 = new QGroupBox(QStringLiteral("賞与／前年"), pnlLeft);
    gboxSelectKai1->setGeometry(344, 54, 150, 50);
    kcboxSyoyo1 = new TKeyCheckBox(gboxSelectKai1);
    kcboxSyoyo1->setText(QStringLiteral("集計"));
    kcboxSyoyo1->setGeometry(8, 18, 50, 22);
    kcboxSyoyo1->setChecked(true);
    pnlSyoyo1 = new TKikanPanel(gboxSelectKai1);
    pnlSyoyo1->setGeometry(60, 18, 84, 24);
    pnlSyoyo1->SetKikan(4);
    gboxSelectKai2 = new QGroupBox(QStringLiteral("賞与／当年"), pnlLeft);
    gboxSelectKai2->setGeometry(500, 54, 150, 50);
    kcboxSyoyo2 = new TKeyCheckBox(gboxSelectKai2);
    kcboxSyoyo2->setText(QStringLiteral("集計"));
    kcboxSyoyo2->setGeometry(8, 18, 50, 22);
    pnlSyoyo2 = new TKikanPanel(gboxSelectKai2);
    pnlSyoyo2->setGeometry(60, 18, 84, 24);
    pnlSyoyo2->SetKikan(4);

    auto* lblGyomu = new QLabel(QStringLiteral("業務"), pnlLeft);
    lblGyomu->setGeometry(8, 110, 40, 20);
    memoGyomu = new QPlainTextEdit(pnlLeft);
    memoGyomu->setObjectName(QStringLiteral("memoGyomu"));
    memoGyomu->setGeometry(50, 110, 250, 64);
    auto* lblBikou = new QLabel(QStringLiteral("備考"), pnlLeft);
    lblBikou->setGeometry(306, 110, 40, 20);
    memoBikou = new QPlainTextEdit(pnlLeft);
    memoBikou->setObjectName(QStringLiteral("memoBikou"));
    memoBikou->setGeometry(348, 110, 250, 80);
    for (QPlainTextEdit* m : {memoGyomu, memoBikou}) {
        m->installEventFilter(this);
        m->setToolTip(QStringLiteral("業務・備考・氏名は、キャンセルで閉じたときも保存されます。"));
        // The pointer is captured by value because the loop variable changes from one box to the
        // next, and procMemoCheck tells the boxes apart by it.
        connect(m, &QPlainTextEdit::textChanged, this, [this, m] { procMemoCheck(m); });
    }
    btnMemoClear = new QPushButton(QStringLiteral("クリア"), pnlLeft);
    btnMemoClear->setGeometry(604, 110, 60, 24);
    auto* lblName = new QLabel(QStringLiteral("氏名"), pnlLeft);
    lblName->setGeometry(8, 196, 40, 20);
    kedtName = new TKeyEdit(pnlLeft);
    kedtName->setObjectName(QStringLiteral("kedtName"));
    kedtName->setGeometry(50, 196, 200, 22);
    kedtName->setMaxLength(20);
    procFieldRule(kedtName, FieldRule::text(QStringLiteral("氏名"), 20));
    auto* hint = new QLabel(QStringLiteral("※業務・備考・氏名はキャンセルしても保存されます。"), pnlLeft);
    hint->setObjectName(QStringLiteral("lblMemoHint"));
    hint->setGeometry(260, 196, 400, 20);

    auto* lblBumon = new QLabel(QStringLiteral("部門選択"), pnlLeft);
    lblBumon->setGeometry(8, 224, 80, 20);
    kcboxExpand = new TKeyCheckBox(pnlLeft);
    kcboxExpand->setText(QStringLiteral("項目展開"));
    kcboxExpand->setGeometry(100, 224, 90, 20);
    treeNTBumon = new QTreeWidget(pnlLeft);
    treeNTBumon->setObjectName(QStringLiteral("treeNTBumon"));
    treeNTBumon->setGeometry(8, 246, 200, 200);
    treeNTBumon->setHeaderHidden(true);
    treeNTBumon->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* lblPrGrp = new QLabel(QStringLiteral("帳票グループ選択"), pnlLeft);
    lblPrGrp->setGeometry(216, 224, 150, 20);
    klstPrGrp = new TKeyListBox(pnlLeft);
    klstPrGrp->setObjectName(QStringLiteral("klstPrGrp"));
    klstPrGrp->setGeometry(216, 246, 200, 200);
    klstPrGrp->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* lblSyain = new QLabel(QStringLiteral("社員選択"), pnlLeft);
    lblSyain->setGeometry(424, 224, 80, 20);
    kcboxSyain = new TKeyComboBox(pnlLeft);
    kcboxSyain->setGeometry(500, 222, 180, 22);
    kcboxSyain->addItems({QStringLiteral("全社員（退職者含む）"), QStringLiteral("全社員（退職者除く）"),
                          QStringLiteral("退職者のみ")});
    klstSyain = new TKeyListBox(pnlLeft);
    klstSyain->setObjectName(QStringLiteral("klstSyain"));
    klstSyain->setGeometry(424, 246, 256, 200);
    klstSyain->setSelectionMode(QAbstractItemView::MultiSelection);
    klstSyain->setFont(QFont(QStringLiteral("ＭＳ ゴシック")));

    connect(kcboxPrintKbn1, &QRadioButton::clicked, this, &TmdlPrintRouho::kcboxPrintKbn1Click);
    connect(kcboxPrintKbn2, &QRadioButton::clicked, this, &TmdlPrintRouho::kcboxPrintKbn2Click);
    // clear() raises textChanged, so the emptied boxes pass through procMemoCheck like typed text
    // and its kept copies follow. With signals blocked here, a later refusal would bring the old
    // text back.
    connect(btnMemoClear, &QPushButton::clicked, this, [this] {
        memoGyomu->clear();
        memoBikou->clear();
        kedtName->clear();
    });
    connect(kcboxExpand, &QCheckBox::clicked, this,
            [this](bool on) { on ? treeNTBumon->expandAll() : treeNTBumon->collapseAll(); });
    // itemClicked comes from the mouse, not from selections made in code, so procSelectSyainExec
    // can mark a department's subtree without starting itself again.
    connect(treeNTBumon, &QTreeWidget::itemClicked, this, [this] { procSelectSyainExec(); });
    connect(klstPrGrp, &QListWidget::itemClicked, this, [this] { procSelectSyainExec(); });
    // currentIndexChanged also fires for changes made in code. It is connected after the items are
    // added, so that filling the box does not start a query before the dialog is set up.
    connect(kcboxSyain, &QComboBox::currentIndexChanged, this, [this] { procSelectSyainExec(); });
    resize(720, 720);
}

// Catches a dialog destroyed without passing through done(), for example by an exception after
// FormCreate.
TmdlPrintRouho::~TmdlPrintRouho()
{
    if (tableMade_)
        procMakeTblSikyu(1, windowTitle());
}

void TmdlPrintRouho::done(int r)
{
    // The work table lives while the dialog is open.
    if (tableMade_) {
        // Clearing the flag afterwards keeps the destructor from removing the table a second time.
        procMakeTblSikyu(1, windowTitle());
        tableMade_ = false;
    }
    TmdlDefaultPrintForm1::done(r);
}

// Accepts the new text and remembers it with its cursor, or puts the last accepted text back and
// says why. If Enter opens a fifth line in the 業務 box, the four earlier lines return.
void TmdlPrintRouho::procMemoCheck(QPlainTextEdit* memo)
{
    // Typing, a paste, a drop and the input method's commit all end here, so
    // a text beyond its box is told and taken back whichever way it came,
    // rather than cut without a word.
    MemoState& kept = memo == memoGyomu ? gyomu_ : bikou_;
    const QString text = memo->toPlainText();
    // The limits 4 and 160, and 5 and 300, recur in procMemoLoad and Texts(), and the line counts
    // again in procMakeRouhoForm. They have to change together, or text accepted here would be cut
    // on paper.
    const QString why = memo == memoGyomu ? funcMemoRefusal(QStringLiteral("業務"), text, 4, 160)
                                          : funcMemoRefusal(QStringLiteral("備考"), text, 5, 300);
    if (why.isEmpty()) {
        kept.text = text;
        kept.cursor = memo->textCursor().position();
        return;
    }
    {
        // Without the blocker, setPlainText would raise textChanged and enter this method again.
        const QSignalBlocker quiet(memo);
        memo->setPlainText(kept.text);
        QTextCursor c = memo->textCursor();
        // setPlainText sends the cursor to the start, so the remembered place is restored, held
        // within the text because QTextCursor rejects a position past its end.
        c.setPosition(std::min<int>(kept.cursor, int(kept.text.size())));
        memo->setTextCursor(c);
    }
    // Shown last, when the text is already restored and signals work again, because the message
    // box runs its own event loop.
    funcMsgDlg(why, MsgKind::Information);
}

void TmdlPrintRouho::procMemoLoad(const QString& gyomu, const QString& bikou)
{
    // What was saved is shown as it was, cut to its box as the print cuts
    // it; only what the clerk then changes is held to the rule.
    for (auto [memo, text, kept] : {std::tuple{memoGyomu, funcMemoFit(gyomu, 4, 160), &gyomu_},
                                    std::tuple{memoBikou, funcMemoFit(bikou, 5, 300), &bikou_}}) {
        // With the signal blocked, procMemoCheck does not run, so the kept text has to be set here
        // by hand. Otherwise the first refusal would empty the box.
        const QSignalBlocker quiet(memo);
        memo->setPlainText(text);
        *kept = {text, int(text.size())};
    }
}

// Runs after the constructor and before exec(). The tree and the group list must be filled before
// procSelectSyainExec reads their selection.
void TmdlPrintRouho::FormCreate()
{
    TmdlDefaultPrintForm1::FormCreate();
    makeDay_.Setup(windowTitle());
    // Keeps a change of index from starting the employee query before the lists it depends on are
    // filled.
    kcboxSyain->blockSignals(true);
    kcboxSyain->setCurrentIndex(0);
    kcboxSyain->blockSignals(false);
    // The flag records whether there is a table to remove; done() and the destructor act on it.
    tableMade_ = procMakeTblSikyu(0, windowTitle());
    try {
        const db::Database company(QStringLiteral("Kelton"));
        procBumonTreeFill(treeNTBumon, funcBumonNodes(company));
        db::Query q(company);
        // procPRRouhoSyukei sets PrnSikyuKbn to 2, so the groups of both kinds are listed. The
        // parameter is bound under the same condition that puts it into the statement.
        const bool oneKind = PrnSikyuKbn == 0 || PrnSikyuKbn == 1;
        q.setSQL(QStringLiteral("SELECT D.SearchKey, D.Sikyukbn, R.NAME, D.GroupNM FROM \"tMeisaiDesign.DB\" D"
                                " INNER JOIN \"KeltonTemp\".rSikyu R ON D.Sikyukbn = R.ID")
                 + (oneKind ? QStringLiteral(" WHERE D.Sikyukbn = :Kind") : QString())
                 + QStringLiteral(" ORDER BY D.SearchKey, D.Sikyukbn"));
        if (oneKind)
            q.bind(QStringLiteral("Kind"), PrnSikyuKbn);
        for (q.open(); !q.eof(); q.next()) {
            klstPrGrp->addItem(q.field(2).asString() + QStringLiteral("   ") + q.field(3).asString());
            // groupKeys_ and groupKinds_ run parallel to the rows of klstPrGrp and are read back
            // by row number, so the list must not be sorted or filtered on its own.
            groupKeys_ << q.field(0).asInteger();
            groupKinds_ << q.field(1).asInteger();
        }
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("FormCreate"));
    }
    // Stands outside the try block, so the employees are still looked up when the groups could not
    // be read.
    procSelectSyainExec();
    procPrintInfoCreate();
}

// Works out the last finalised salary month b and bonus round v, then sets the ranges on offer. It
// runs at start and on each change of filing year, and replaces any range the user had set.
void TmdlPrintRouho::procPrintInfoCreate()
{
    const TKaisyaDef& k = KaisyaDef;
    int b = 0, v = 0;
    try {
        const db::Database company(QStringLiteral("Kelton"));
        // A month in process counts only once it is closed: month 6 gives b = 6 when closed and 5
        // when open. A missing flag is read as open. With no month in process, the month before
        // KyuyoKaisiMM is used.
        if (k.KyuyoSyoriMM > 0)
            b = closingFlag(company, ClosingKind::Salary, k.KyuyoSyoriMM).value_or(false) ? k.KyuyoSyoriMM
                                                                                            : k.KyuyoSyoriMM - 1;
        else
            b = k.KyuyoKaisiMM - 1;
        if (k.SyoyoSyoriKai > 0)
            v = closingFlag(company, ClosingKind::Bonus, k.SyoyoSyoriKai).value_or(false) ? k.SyoyoSyoriKai
                                                                                          : k.SyoyoSyoriKai - 1;
        else
            v = k.SyoyoKaisiKai - 1;
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("procPrintInfoCreate"));
    }
    const int S = funcRouhoFirstMonth(k.SyukeiTaisyo);
    // Counts months from S. With S = 4, this year's filing gives 13 - 4 + 2 = 11 for b = 2 (April
    // to February) and is capped at 12 for b = 5. Next year's filing gives 5 - 4 + 1 = 2 for b = 5
    // (April and May) and 0 for b = 2.
    const int last = kcboxPrintKbn1->isChecked() ? std::min(12, 13 - S + b) : std::max(0, b - S + 1);
    pnlKyuyo->SetStMonth(S);
    pnlKyuyo->SetKikanStno(1);
    pnlKyuyo->SetKikanEdno(last);
    pnlKyuyo->SetStno(1);
    pnlKyuyo->SetEdno(last);
    pnlSyoyo1->SetKikanStno(1);
    pnlSyoyo1->SetKikanEdno(4);
    pnlSyoyo1->SetStno(1);
    pnlSyoyo1->SetEdno(4);
    // Without a finalised round the whole box is hidden, and kcboxPrintKbn2Click tests that hidden
    // state before ticking it.
    if (v > 0) {
        pnlSyoyo2->SetKikanStno(1);
        pnlSyoyo2->SetKikanEdno(v);
        pnlSyoyo2->SetStno(1);
        pnlSyoyo2->SetEdno(v);
    } else {
        gboxSelectKai2->hide();
    }
    // No month of the new fiscal year finalised yet.
    if (b < S)
        kcboxPrintKbn2->setEnabled(false);
}

// This year's filing starts with the previous year's bonuses ticked and the current year's left
// out, though those can still be ticked.
void TmdlPrintRouho::kcboxPrintKbn1Click()
{
    gboxSelectKai1->show();
    kcboxSyoyo1->setChecked(true);
    kcboxSyoyo2->setChecked(false);
    procPrintInfoCreate();
}

void TmdlPrintRouho::kcboxPrintKbn2Click()
{
    gboxSelectKai1->hide();
    kcboxSyoyo1->setChecked(false);
    // Depends on procPrintInfoCreate having already hidden or kept the box. isHidden() reports
    // that explicit choice, whereas isVisible() would also be false while the dialog itself is not
    // on screen.
    kcboxSyoyo2->setChecked(!gboxSelectKai2->isHidden());
    procPrintInfoCreate();
}

// Rebuilds the employee list from the departments, groups and employee range now chosen, and
// selects everyone found. Earlier picks in the list are lost.
void TmdlPrintRouho::procSelectSyainExec()
{
    TPrintForm1Filter f;
    // Has to come before the keys are read, so that the departments below a selected one are
    // included.
    procBumonSubtreeSelect(treeNTBumon);
    f.Bumon = funcBumonSelectedKeys(treeNTBumon);
    for (int r = 0; r < klstPrGrp->count(); ++r) {
        if (!klstPrGrp->item(r)->isSelected())
            continue;
        (groupKinds_.value(r) == 0 ? f.KyuyoGroups : f.SyoyoGroups) << groupKeys_.value(r);
    }
    // The combo's index is itself the range: 0 everyone, 1 without the retired, 2 the retired
    // alone. An index of -1, no selection, counts as 0.
    f.Range = std::max(0, kcboxSyain->currentIndex());
    f.NoKyuyo = true;
    f.WebMeisai = true;
    f.SikyuKbn = 2;
    f.AllRetired = true;
    klstSyain->clear();
    // Disabled before the query, so an empty result or a database error leaves nothing to start.
    // Only OK and preview are enabled again below, and they also need a printer in the list.
    for (QPushButton* btn : {btnOk, btnPreview, btnText, btnCopy})
        btn->setEnabled(false);
    try {
        const QList<TPrintForm1Row> rows = funcPrintForm1Rows(f);
        if (rows.isEmpty())
            return;
        const bool printers = kcmbPrint->count() > 0;
        btnOk->setEnabled(printers);
        btnPreview->setEnabled(printers);
        for (const TPrintForm1Row& row : rows) {
            auto* item = new QListWidgetItem(funcPrintForm1Item(row), klstSyain);
            // btnOkClick reads the key back from this role, so the displayed text can change
            // freely.
            item->setData(Qt::UserRole, row.Key);
            item->setSelected(true);
        }
        // NoUpdate moves the current row without touching the selection just made.
        klstSyain->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    } catch (const db::DbError& e) {
        procDBEngineError(e, windowTitle(), QStringLiteral("procSelectSyainExec"));
    }
}

void TmdlPrintRouho::btnOkClick()
{
    TmdlDefaultPrintForm1::btnOkClick();
    // Without a printer the globals below keep their earlier values.
    if (kcmbPrint->count() == 0)
        return;
    MakeDay = makeDay_.Date();
    QStringList keys;
    for (int r = 0; r < klstSyain->count(); ++r)
        if (klstSyain->item(r)->isSelected())
            keys << QString::number(klstSyain->item(r)->data(Qt::UserRole).toInt());
    // Choice() splits this list again. With nobody selected it is empty, and procPRRouhoSyukei
    // ends without printing.
    PrnSelectKeys = keys.join(u',');
}

TRouhoChoice TmdlPrintRouho::Choice() const
{
    TRouhoChoice c;
    c.nextYear = kcboxPrintKbn2->isChecked();
    c.stno = pnlKyuyo->Stno();
    c.edno = pnlKyuyo->Edno();
    c.prevBonus = kcboxSyoyo1->isChecked();
    c.prevStno = pnlSyoyo1->Stno();
    c.prevEdno = pnlSyoyo1->Edno();
    c.curBonus = kcboxSyoyo2->isChecked();
    c.curStno = pnlSyoyo2->Stno();
    c.curEdno = pnlSyoyo2->Edno();
    // SkipEmptyParts turns an empty string into no keys at all, where a plain split would yield
    // one key of 0. "3,7,12" gives 3, 7 and 12.
    for (const QString& k : PrnSelectKeys.split(u',', Qt::SkipEmptyParts))
        c.keys << k.trimmed().toInt();
    return c;
}

// Takes the date from the global MakeDay, so btnOkClick must have run first. An empty box yields
// one empty line, which prints as nothing.
TRouhoTexts TmdlPrintRouho::Texts() const
{
    TRouhoTexts t;
    t.name = kedtName->text();
    t.gyomu = funcMemoFit(memoGyomu->toPlainText(), 4, 160).split(QLatin1Char('\n'));
    t.bikou = funcMemoFit(memoBikou->toPlainText(), 5, 300).split(QLatin1Char('\n'));
    t.printDate = ChkbDate->isChecked();
    t.makeDay = MakeDay;
    return t;
}

// ----------------------------------------------------------------- entry

void procPRRouhoSyukei()
{
    // Set before the dialog is made, because FormCreate chooses the groups to list by it.
    PrnSikyuKbn = 2;
    auto dialog = std::make_unique<TmdlPrintRouho>(QApplication::activeWindow());
    // Runs on every way out, early returns and exceptions included. It frees the report before the
    // dialog and puts the shared LineColor back to black for whatever is drawn next. It holds a
    // reference, so it must be declared after the dialog pointer and be destroyed before it.
    struct CleanUp {
        std::unique_ptr<TmdlPrintRouho>& dialog;
        ~CleanUp()
        {
            procFreeReport(MyReport);
            procFreeReportForm();
            dialog.reset();
            LineColor = Qt::black;
        }
    } cleanUp{dialog};
    TmdlPrintRouho& d = *dialog;
    d.setWindowTitle(QStringLiteral("印刷設定"));
    const db::Database company(QStringLiteral("Kelton"));
    // Reads one column of the first row and gives an empty string when the table has no row yet. A
    // column name cannot be bound as a parameter, so it is placed in the statement itself.
    auto taihi = [&](const char* field) {
        db::Query q(company, QStringLiteral("SELECT %1 FROM \"tTaihiKbn.DB\"").arg(QLatin1String(field)));
        q.open();
        return q.eof() ? QString() : q.field(0).asString();
    };
    try {
        d.procMemoLoad(taihi("Set1"), taihi("Set2"));
        d.kedtName->setText(taihi("Set10"));
    } catch (const db::DbError& e) {
        procDBEngineError(e, kTitle, QStringLiteral("procPRRouhoSyukei"));
        // Leaving here protects the stored texts: if the dialog opened with empty boxes, the save
        // after it would overwrite them.
        return;
    }
    d.FormCreate();
    const int result = d.exec();
    // The free texts are kept however the dialog closed, a cancel too.
    try {
        db::Table t(company, QStringLiteral("tTaihiKbn.DB"));
        t.first();
        // The settings live in a single row, which is created on the first save and edited from
        // then on.
        if (t.eof())
            t.append();
        else
            t.edit();
        // Line breaks are stored as CR LF; funcMemoFit turns them back when the text is loaded.
        t.field(QStringLiteral("Set1")).setAsString(d.memoGyomu->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
        t.field(QStringLiteral("Set2")).setAsString(d.memoBikou->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
        t.field(QStringLiteral("Set10")).setAsString(d.kedtName->text());
        t.post();
    } catch (const db::DbError& e) {
        procDBEngineError(e, kTitle, QStringLiteral("procPRRouhoSyukei"));
        // A failed save also stops the printing, even after OK.
        return;
    }
    // These two results carry on to output, and procReportOut receives the same value further
    // down. Any other ends here, with the texts already saved.
    if (result != mrOk && result != mrYes)
        return;
    const TRouhoChoice choice = d.Choice();
    if (choice.keys.isEmpty())
        return;
    payreports::funcColourChoice(d);
    const TRouhoTexts texts = d.Texts();
    try {
        TRouhoSyukeiData data;
        {
            // The inner block limits the wait cursor to the gathering of data, so it is gone
            // before the form is built and sent out.
            WaitCursor wait;
            data = funcDataSyukei(company, choice);
        }
        // Must come before procReportOut, because it is what fills MyReport.
        procMakeRouhoForm(data, texts);
        payreports::procReportOut(result);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kTitle, QStringLiteral("funcDataSyukei"));
    }
}

}  // namespace wd::socialins
