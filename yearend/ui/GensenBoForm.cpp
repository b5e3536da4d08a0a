/*
 * Prints the withholding-tax ledger, one employee to a detail band. procPRGensenbo takes the
 * choices of the print dialog, funcGensenboRun picks and recalculates the employees and reads
 * their data, and TGensenboForm draws them. The form is built once: fixed wording and rules go
 * straight onto the band through Draw, while variable values get empty labels kept by name in
 * cells_. At print time the report's callbacks walk keys_ by next_, get the texts from
 * funcGensenboPage and copy them into those labels, so the names used on both sides must agree.
 * The callbacks hold the form's this pointer, so it has to outlive the print run.
 */
#include "yearend/ui/GensenBoForm.h"

#include "engine/dmMeisai.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/mDftPrForm.h"
#include "foundation/printing/mPrintForm1.h"
#include "platform/db/Database.h"
#include "yearend/NenchoPrintKit.h"
#include "yearend/ui/NenchoPrintParts.h"

#include <memory>

namespace wd::yearend {

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Drawing shorthand for what stays the same on each page. Coordinates are relative to the band,
// and the line methods take end points and turn them into lengths, so the smaller one comes first.
struct Draw {
    TQRBand* band;

    void text(const QString& t, double x, double y, double size, int align = 0, int style = 0) const
    {
        // procQRLabel hands the new label back through l. The pointer is dropped here because
        // fixed text is not touched again; TGensenboForm::cell keeps it.
        TQRLabel* l = nullptr;
        procQRLabel(band, l, t, x, y, 0, true, align, size, style);
    }
    // Stacks the strings of one caption at the heights in ys. The shorter of the two lists decides
    // how many are drawn, so a surplus string or height is ignored.
    void lines(const QStringList& ts, double x, const std::vector<double>& ys, double size) const
    {
        for (size_t i = 0; i < size_t(ts.size()) && i < ys.size(); ++i)
            text(ts[qsizetype(i)], x, ys[i], size);
    }
    void vertical(const QString& t, double x, double y, double pitch, double size, int style = 0) const
    {
        procQRLabelTate(band, t, size, x, y, 0, pitch, style);
    }
    void h(double x1, double x2, double y, bool dotted = false) const
    {
        TQRPrintable* s = nullptr;
        procQRLine(band, s, ThinPenWidth, x1, y, x2 - x1, 0, 0, 0, dotted ? 2 : 0, 3, 1);
    }
    void v(double x, double y1, double y2, bool dotted = false) const
    {
        TQRPrintable* s = nullptr;
        procQRLine(band, s, ThinPenWidth, x, y1, 0, y2 - y1, 0, 0, dotted ? 2 : 0, 2, 1);
    }
    // The heavy counterpart of h: no pen width, but a bar 0.3 thick. Used for the outer frame and
    // the line under the identity band; vbar does the same for uprights.
    void hbar(double x1, double x2, double y) const
    {
        TQRPrintable* s = nullptr;
        procQRLine(band, s, 0, x1, y, x2 - x1, 0, 0, 0.3, 0, 3, 2);
    }
    void vbar(double x, double y1, double y2) const
    {
        TQRPrintable* s = nullptr;
        procQRLine(band, s, 0, x, y1, 0, y2 - y1, 0, 0.3, 0, 2, 2);
    }
};

// The era name and era year of 31 December of the year (funcGetGengo).
TEraOf yearEra(int year, const TEraTable& eras)
{
    // The last day of the year decides, so a year in which the era changes carries the new one:
    // 2019 gives Reiwa 1, not Heisei 31, provided the table holds that era.
    return funcEraOf(eras, encodeDate(year, 12, 31));
}

}  // namespace

// Takes its arguments by value and moves them in, so the form keeps its own data for the
// callbacks. The order of keys is the order of the pages.
TGensenboForm::TGensenboForm(std::vector<int> keys, QHash<int, TGensenboInput> inputs, TGensenboRun run,
                             TEraTable eras)
    : keys_(std::move(keys)), inputs_(std::move(inputs)), run_(std::move(run)), eras_(std::move(eras))
{
}

// Makes an empty label and files it under its name for the detail band's beforePrint to fill.
// Names must be unique: a second cell of the same name would replace the first in cells_, and the
// first label would then stay blank.
void TGensenboForm::cell(const QString& name, double x, double y, double size, int align)
{
    TQRLabel* l = nullptr;
    procQRLabel(MyReport->detail(), l, QString(), x, y, 0, true, align, size, 0);
    cells_.insert(name, l);
}

// Builds the report and hooks up its callbacks; no employee's data is read until they fire. The
// year and NendoNo of the run choose between two layouts, which differ in the year-end section
// alone: 24 rows in the 2013 form, 23 in the earlier one.
void TGensenboForm::procPrintFormMake()
{
    engine::yearEndRegime(run_.SyoriNen, run_.NendoNo);
    const bool y2013 = funcGensenbo2013(run_.SyoriNen, run_.NendoNo);
    PageCount = 0;
    MyReport = funcReportCreate(QStringLiteral("ＭＳ 明朝"), 9, kPaperA4, 10, 10, 20, 15, 1, false, false, false, true,
                                false, false);
    TQRBand* d = MyReport->detail();
    // The frame, the column rules and both year-end layouts are measured to end at exactly this
    // height, so it can't be changed by itself.
    d->height = 190;
    const Draw g{d};

    // The frame and the line under the identity band.
    g.hbar(8, 264, 0);
    g.hbar(8, 264, 190);
    g.vbar(8, 0, 190);
    g.vbar(264, 0, 190);
    g.hbar(8, 264, 17);

    // 1. The title strip.
    cell(QStringLiteral("Kou"), 3.1, 25.7, 13, 2);
    g.text(S("甲欄"), 1, 27, 6);
    cell(QStringLiteral("Otsu"), 3.1, 28.8, 13, 2);
    g.text(S("乙欄"), 1, 30, 6);
    const TEraOf era = yearEra(run_.SyoriNen, eras_);
    // Key 0 stands for no era found; the strip then goes without era name and year. A one-digit
    // year starts further right, at 1.8 instead of 0.5, to sit in the middle of the strip.
    if (era.key != 0) {
        g.vertical(era.name, 1, 34, 4, 10, fsBold);
        const QString year = QString::number(era.year);
        g.text(year, year.size() == 1 ? 1.8 : 0.5, 45, 12, 0, fsBold);
    }
    g.vertical(S("年分"), 1, 50, 4, 10, fsBold);
    g.vertical(S("給与所得"), 0, 60, 4, 7, fsBold);
    g.vertical(S("退職所得"), 3, 60, 4, 7, fsBold);
    g.vertical(S("に対する所得税源泉徴収簿"), 1, 77, 5, 10, fsBold);

    // 2. The identity band.
    for (double x : {13.0, 46.0, 51.0, 84.0, 89.0, 158.0, 163.0, 228.0, 233.0})
        g.v(x, 0, 17);
    g.vertical(S("所属"), 9, 3, 8, 8);
    g.vertical(S("職名"), 47, 3, 8, 8);
    g.vertical(S("住所"), 85, 3, 8, 8);
    g.vertical(S("氏名"), 159, 3, 8, 8);
    g.vertical(S("社員番号"), 229, 1, 4, 8);
    for (int i = 0; i < 4; ++i)
        cell(QStringLiteral("BumonNM%1").arg(i + 1), 15, 1.5 + 3.5 * i, 8, 0);
    cell(QStringLiteral("PostNM"), 53, 7, 8, 0);
    cell(QStringLiteral("Yubin"), 91, 2, 8, 0);
    cell(QStringLiteral("Addr1"), 91, 5, 8, 0);
    cell(QStringLiteral("Addr2"), 91, 11, 8, 0);
    g.text(S("(ﾌﾘｶﾞﾅ)"), 166, 2, 8);
    cell(QStringLiteral("SyainKN"), 181, 2, 8, 0);
    cell(QStringLiteral("SyainNM"), 181, 6, 8, 0);
    cell(QStringLiteral("Birth"), 225, 13, 7, 1);
    cell(QStringLiteral("SyainCD"), 240, 7, 8, 0);

    // 3. The monthly table.
    {
        g.text(S("区"), 9, 19, 8);
        g.text(S("分"), 9, 25, 8);
        g.vertical(S("給料・手当等"), 9, 72.5, 5, 8);
        g.vertical(S("賞与等"), 9, 160, 5, 8);
        g.text(S("月"), 17, 19, 8, 1);
        g.text(S("区"), 17, 22, 8, 1);
        g.text(S("分"), 17, 25, 8, 1);
        g.text(S("支給"), 20, 19, 8);
        g.text(S("月日"), 20, 25, 8);
        g.text(S("総支給額"), 32, 22, 8);
        g.lines({S("社会保険"), S("料 等 の"), S("控 除 額")}, 50.5, {19, 22, 25}, 8);
        g.lines({S("社会保険料等"), S("控除後の給与"), S("等の金額")}, 66.5, {19, 22, 25}, 8);
        g.lines({S("扶養親"), S("族等の"), S("数")}, 86.5, {19, 22, 25}, 8);
        g.text(S("算出税額"), 101, 22, 8);
        g.lines({S("年末調整"), S("による過"), S("不足税額")}, 119.5, {19, 22, 25}, 8);
        g.text(S("差　　引"), 138, 20, 8);
        g.text(S("徴収税額"), 138, 25, 8);
        g.h(8, 264, 30);
        g.h(8, 154, 146);
        for (double x : {28.0, 48.0, 65.0, 85.0, 97.0, 117.0, 134.0, 154.0})
            g.v(x, 17, 190);
        g.v(13, 17, 190);
        g.v(18, 17, 30);
        // The split between x 18 and 23 exists beside the twelve months (38 to 134) and the four
        // bonuses (146 to 178), and is left out of the previous-employer and total rows, whose
        // captions need the width.
        for (const auto& [top, bottom] : {std::pair{38.0, 134.0}, {146.0, 178.0}}) {
            g.v(18, top, bottom);
            g.v(23, top, bottom, true);
        }
        for (int n = 0; n <= 12; ++n)
            g.h(13, 154, 38 + 8 * n);
        for (int k = 1; k <= 4; ++k)
            g.h(13, 154, 146 + 8 * k);
        g.text(S("前職等"), 16, 32, 8);
        g.text(S("計"), 22, 139, 8, 1);
        g.text(S("計"), 22, 183, 8, 1);
        for (int n = 1; n <= 12; ++n)
            g.text(QString::number(n), 17, 40.5 + 8 * (n - 1), 8, 1);
        // Each value is one unit left of its column's right-hand rule, so column 3, ruled at 48,
        // gets 47. Index 0 is a filler that lets the columns count from 1.
        const double rights[] = {0, 22, 27, 47, 64, 84, 96, 116, 133, 153};
        // Rows 1 to 12 are the months and 13 to 16 the bonuses, in cells named P, column,
        // underscore, row. Row 12 falls at 40.5 + 8 × 11 = 128.5; row 13 jumps to 148.5, past the
        // total row of the months.
        for (int r = 1; r <= 16; ++r) {
            const double y = r <= 12 ? 40.5 + 8 * (r - 1) : 148.5 + 8 * (r - 13);
            for (int c = 1; c <= 9; ++c)
                cell(QStringLiteral("P%1_%2").arg(c).arg(r), rights[c], y, 8, 1);
        }
        // Columns 1 and 2 hold the month and day of payment and have no total. T3_1 is the total
        // of column 3 for the months, T3_2 the one for the bonuses.
        for (int c = 3; c <= 9; ++c) {
            cell(QStringLiteral("T%1_1").arg(c), rights[c], 139, 8, 1);
            cell(QStringLiteral("T%1_2").arg(c), rights[c], 183, 8, 1);
        }
        // The previous-employer row fills four columns only, so Zen1 to Zen4 go to columns 3, 4, 5
        // and 7 and not to four in a row.
        const int zen[] = {3, 4, 5, 7};
        for (int i = 0; i < 4; ++i)
            cell(QStringLiteral("Zen%1").arg(i + 1), rights[zen[i]], 32, 8, 1);
    }

    // 4. The carry-over block.
    {
        g.text(S("前年の年末調整に基づき繰り越した過不足税額"), 155.5, 18, 7);
        cell(QStringLiteral("Carry"), 262, 18, 8, 1);
        g.h(154, 264, 21);
        g.v(217.5, 17, 21);
        g.lines({S("同上の税額につ"), S("き還付又は徴収"), S("した月区分")}, 156, {22, 24.5, 27}, 6);
        for (double x : {173.0, 182.0, 200.0, 217.5, 227.5, 243.5})
            g.v(x, 21, 30);
        g.h(173, 264, 25);
        // Of this block only the amount carried over, Carry, has a cell. The table below gets
        // headings and rules, and its body prints blank.
        const std::pair<double, const char*> heads[] = {{175, "月別"},   {188.5, "税額"}, {204, "差引残高"},
                                                        {219.5, "月別"}, {234, "税額"},   {247.5, "差引残高"}};
        for (const auto& [x, t] : heads)
            g.text(S(t), x, 22, 7);
    }

    // 5. The declarations and dependants.
    {
        for (double x : {159.0, 164.0, 184.0, 194.0, 204.0, 224.0, 234.0, 249.0, 259.0})
            g.v(x, 30, 70);
        g.v(174, 35, 70);
        g.v(214, 35, 70);
        g.h(164, 184, 35);
        g.h(204, 224, 35);
        for (double y : {40.0, 50.0, 60.0})
            g.h(164, 234, y);
        g.h(249, 259, 50);
        g.h(249, 259, 60);
        g.h(154, 264, 70);
        g.h(154, 264, 70.5);
        g.vertical(S("扶養控除等の申告"), 155, 32, 4, 8);
        g.vertical(S("申告の有無"), 160, 32, 3, 8);
        g.vertical(S("有・無"), 160.3, 53, 4, 7);
        // These marks are laid over the printed 有・無. Its characters start at 53 and step by 4, so
        // D1 at 52.7 falls on 有 and D2 at 60.7 on 無. D3 and D4 do the same for the spouse column;
        // moving the wording means moving the marks.
        cell(QStringLiteral("D1"), 163, 52.7, 10, 1);
        cell(QStringLiteral("D2"), 163, 60.7, 10, 1);
        g.text(S(" 控除対象配偶者"), 165.5, 31.5, 6);
        g.text(S(" 一般"), 165.5, 36.5, 6);
        g.text(S(" 老人"), 176, 36.5, 6);
        // Two marks for each of the two 有・無 pairs in the first row: D5 and D6 for the general
        // spouse, D7 and D8 for the aged one.
        const double d58[] = {168.1, 172.3, 178.1, 182.3};
        for (int i = 0; i < 4; ++i)
            cell(QStringLiteral("D%1").arg(5 + i), d58[i], 45.5, 10, 1);
        g.lines({S("一 般 の"), S("控除対象"), S("扶養親族")}, 185, {31.5, 34, 36.5}, 6);
        g.lines({S("特 定 扶"), S("養 親 族")}, 195, {31.5, 36.5}, 6);
        g.text(S("老人扶養親族"), 207.5, 31.5, 6);
        g.text(S("同居老親"), 205, 36.5, 6);
        g.text(S("その他"), 215.5, 36.5, 6);
        g.text(S("障害者等"), 227.5, 33, 6);
        g.text(S(" (該当を○で囲む)"), 224.5, 36, 4);
        const double fx[] = {190, 200, 210, 220, 230};
        for (int i = 0; i < 5; ++i)
            cell(QStringLiteral("F%1").arg(i + 1), fx[i], 45, 10, 1);
        // The first row is the state at the start (当初) and is the one that has cells, D5 to D8 and
        // F1 to F5. The two rows below, for later changes, carry a blank month and day and print
        // without values.
        for (int row = 0; row < 3; ++row) {
            const double y = 40 + 10 * row;
            for (double x : {165.0, 175.0, 185.0, 195.0, 205.0, 215.0, 225.0})
                g.text(row == 0 ? S("当初") : S("　月　日"), x, y + 1, 6);
            g.text(S("有・無"), 165.5, y + 6, 6);
            g.text(S("有・無"), 175.5, y + 6, 6);
            for (double x : {185.0, 195.0, 205.0, 215.0, 225.0})
                g.text(S("　　　人"), x, y + 6, 6);
        }
        // The disabled and status box.
        g.h(234, 249, 40);
        for (int k = 0; k <= 6; ++k)
            g.h(234, 249, 42 + 4 * k);
        for (double x : {240.0, 243.0, 246.0})
            g.v(x, 40, 54);
        g.v(244, 54, 70);
        g.text(S("一般"), 235, 43, 6);
        g.text(S("特別"), 235, 47, 6);
        g.text(S("同居"), 235, 50.2, 5);
        g.text(S("特別"), 235, 51.8, 5);
        g.text(S("寡婦"), 235, 55, 6);
        g.text(S("特別寡婦"), 235, 59, 4);
        // A cell and not fixed text, because this row's caption comes from the page data, like a
        // value.
        cell(QStringLiteral("Cap.Kafu"), 235, 63, 6, 0);
        g.text(S("勤労学生"), 235, 67, 4);
        g.text(S("本"), 240.5, 40.3, 5);
        g.text(S("配"), 243.5, 40.3, 5);
        g.text(S("扶"), 246.5, 40.3, 5);
        // A grid of three persons (the employee, the spouse, dependants) by 一般, 特別 and 同居特別. The
        // last row has just S7 and S8, under spouse and dependants, since the employee can't be
        // living together with himself.
        const struct {
            int i;
            double x, y;
        } marks[] = {{1, 240.3, 43}, {2, 243.3, 43}, {3, 246.3, 43}, {4, 240.3, 47},
                     {5, 243.3, 47}, {6, 246.3, 47}, {7, 243.3, 51}, {8, 246.3, 51}};
        for (const auto& m : marks)
            cell(QStringLiteral("S%1").arg(m.i), m.x, m.y, 7, 0);
        for (int i = 0; i < 4; ++i)
            cell(QStringLiteral("S%1").arg(9 + i), 248, 54.5 + 4 * i, 10, 1);
        g.lines({S("従たる給与"), S("から控除する"), S("控除対象配偶"), S("者と控除対象"), S("扶養親族の合"), S("計数")}, 250,
                {31.5, 34.5, 37.5, 40.5, 43.5, 46.5}, 4);
        g.text(S("当初"), 250, 51, 6);
        g.text(S("　　　人"), 250, 56, 6);
        g.text(S("　月　日"), 250, 61, 6);
        g.text(S("　　　人"), 250, 66, 6);
        cell(QStringLiteral("F6"), 255, 55, 10, 1);
        cell(QStringLiteral("F7"), 255, 65, 10, 1);
        g.vertical(S("配偶者有無"), 260, 32, 3, 8);
        g.vertical(S("有・無"), 260.3, 53, 4, 7);
        cell(QStringLiteral("D3"), 263, 52.7, 10, 1);
        cell(QStringLiteral("D4"), 263, 60.7, 10, 1);
    }

    // 6. The year-end section.
    {
        const int rows = y2013 ? 24 : 23;
        // Equals top(1) in both layouts: 75.28 in the 2013 form and 77.3 in the earlier one.
        const double headerBottom = y2013 ? 70.5 + 4.78 : 77.3;
        // The upper edge of row n, in the numbering of the layout being drawn. Both end on the
        // frame: 70.5 + 4.78 × 25 and 77.3 + 4.9 × 23 each give 190.
        const auto top = [&](int n) { return y2013 ? 70.5 + 4.78 * n : 77.3 + 4.9 * (n - 1); };
        // Turns a row number of the 2013 form into one of the current layout, so that captions and
        // cells are listed once. The earlier form has no row 15, so later rows move up: 16 becomes
        // 15 and 24 becomes 23. Don't pass 15 itself for the earlier form; it would land on row
        // 14.
        const auto rowOf = [&](int row2013) { return y2013 ? row2013 : (row2013 <= 14 ? row2013 : row2013 - 1); };
        g.vertical(S("年末調整"), 155, y2013 ? 121.3 : 123, 5, 8);
        g.v(159, 70.5, 190);
        g.v(234, 70.5, 190);
        // Runs to the lower edge of row 13, which shows two figures side by side: 137.42 in the
        // 2013 form, 141 in the earlier one.
        g.v(204, 70.5, top(rowOf(13)) + (top(2) - top(1)));
        g.text(S("区分"), 179, 71.5, 8);
        g.text(S("金額"), 216, 71.5, 8);
        g.text(S("税額"), 246, 71.5, 8);
        // Row lines: the notes' column has none beside rows 4 to 12; the
        // group captions' columns none inside their groups.
        for (int n = 1; n <= rows; ++n) {
            const double y = n == 1 ? headerBottom : top(n);
            double from = 159;
            const int r = y2013 ? n : (n <= 14 ? n : n + 1);  // as in the 2013 numbering
            if (r == 6 || r == 7)
                from = 170;
            else if (r >= 19 && r <= 22)
                from = (r >= 22) ? 189 : 174;
            else if (r == 24)
                from = 174;
            // A line is the upper edge of its row, so those of rows 5 to 12 stop at 234 and leave
            // one open field for the bracketed notes from row 4 down to the top of row 13.
            const double to = r >= 5 && r <= 12 ? 234 : 264;
            g.h(from, to, y);
        }
        g.v(170, top(rowOf(5)), top(rowOf(8)));
        g.v(174, top(rowOf(18)), top(rowOf(23)));
        g.v(189, top(rowOf(21)), top(rowOf(23)));
        g.v(174, top(rowOf(23)), 190);
        g.lines({S("社会保"), S("険料等"), S("控除額")}, 161, {top(rowOf(5)) + 1, top(rowOf(6)) + 1, top(rowOf(7)) + 1},
                7);
        g.lines({S("超過額"), S("の精算")}, 161, {top(rowOf(19)) + 1, top(rowOf(20)) + 1}, 7);
        g.lines({S("同上の"), S("うち")}, 176, {top(rowOf(21)) + 1, top(rowOf(22)) + 1}, 7);
        g.lines({S("不足額"), S("の精算")}, 161, {top(rowOf(23)) + 1, top(rowOf(24)) + 1}, 7);
        struct Caption {
            int row;  // in the 2013 numbering
            double x, size;
            const char* text;
            const char* text2;
        };
        // Rows 13, 15 and 16 are absent because their wording depends on the layout; they are
        // written after the loop.
        const Caption caps[] = {
            {1, 161, 8, "給料・手当等", nullptr},
            {2, 161, 8, "賞与等", nullptr},
            {3, 181, 8, "計", nullptr},
            {4, 161, 8, "給与所得控除後の給与等の金額", nullptr},
            {5, 172, 7, "給与等からの控除分", nullptr},
            {6, 172, 6, "申告による社会保険料の控除分", nullptr},
            {7, 172, 6, "申告による小規模企業", "共済等掛金の控除分"},
            {8, 161, 8, "生命保険料の控除額", nullptr},
            {9, 161, 8, "地震保険料の控除額", nullptr},
            {10, 161, 8, "配偶者特別控除額", nullptr},
            {11, 161, 6, "配偶者控除額、扶養控除額、基礎控", "除額及び障害者等の控除額の合計額"},
            {12, 161, 8, "所得控除額の合計額", nullptr},
            {14, 161, 8, "( 特定増改築等 )  住宅借入金等特別控除額", nullptr},
            {17, 161, 8, "差引超過額又は不足額", nullptr},
            {18, 176, 7, "本年最後の給与から徴収する税額に充当する金額", nullptr},
            {19, 176, 7, "未払給与に係る未徴収の税額に充当する金額", nullptr},
            {20, 176, 8, "差引還付する金額", nullptr},
            {21, 191, 8, "本年中に還付する金額", nullptr},
            {22, 191, 8, "翌年において還付する金額", nullptr},
            {23, 176, 8, "本年最後の給与から徴収する金額", nullptr},
            {24, 176, 8, "翌年に繰り越して徴収する金額", nullptr},
        };
        const double pitch = y2013 ? 4.78 : 4.9;
        for (const Caption& c : caps) {
            const double y = top(rowOf(c.row));
            // Two-line captions share one row by starting higher and placing the second line half
            // a pitch down. In the 2013 form row 7 begins at 103.96, so its lines stand at 104.16
            // and 106.35.
            if (c.text2) {
                g.text(S(c.text), c.x, y + 0.2, c.size);
                g.text(S(c.text2), c.x, y + pitch / 2, c.size);
            } else {
                g.text(S(c.text), c.x, y + 0.8, c.size);
            }
        }
        if (y2013) {
            g.text(S("差引課税給与所得金額・算出所得税額"), 161, top(13) + 1, 6);
            g.text(S("年調所得税額"), 161, top(15) + 0.8, 8);
            g.text(S("年調年税額（年調所得税額×102.1％）"), 161, top(16) + 0.8, 8);
        } else {
            g.text(S("差引課税給与所得金額・算出年税額"), 161, top(13) + 1, 7);
            g.text(S("年調年税額"), 161, top(15) + 0.8, 8);
        }
        // No rowOf is needed here: up to row 14 both layouts number alike.
        for (int k = 1; k <= 13; ++k)
            cell(QStringLiteral("A%1").arg(k), 233, top(k) + 0.8, 8, 1);
        // The taxes by their rows in the 2013 numbering.
        const int taxRows[16] = {0, 1, 2, 3, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 15};
        for (int x = 1; x <= 15; ++x) {
            // X15 belongs to row 15, which the earlier form lacks. X6, listed as row 16, shows the
            // index at work: it goes to row 16 in the 2013 form and to row 15 otherwise.
            if (x == 15 && !y2013)
                continue;
            cell(QStringLiteral("X%1").arg(x), 263, top(rowOf(taxRows[x])) + 0.8, 8, 1);
        }
        // The bracketed notes beside rows 4 to 12.
        struct Note {
            QStringList caption;
            const char* cell;
        };
        // The order of this list is the order down the page. M1 is added for the earlier form
        // only, where the notes are one more.
        std::vector<Note> notes = {{{S("配偶者の合計所得金額")}, "M3"}};
        if (!y2013)
            notes.push_back({{S("個人年金保険料支払額")}, "M1"});
        notes.push_back({{S("旧長期損害保険料支払額")}, "M2"});
        notes.push_back({{S("給与控除分のうち小規模"), S("企業共済等掛金の金額")}, "M4"});
        notes.push_back({{S("申告控除分のうち国民"), S("年金保険料等の金額")}, "M5"});
        // Each note takes its caption lines plus one for the bracket, at 3.47 apiece. The 2013
        // form uses ten lines and ends at 126.02, where the Tukin cells follow; the earlier one
        // uses twelve and ends at 135.64, just above row 13 at 136.1. Another line would run into
        // what is below.
        double y = y2013 ? 91.32 : 94;
        for (const Note& n : notes) {
            for (const QString& line : n.caption) {
                g.text(line, 236, y, 7);
                y += 3.47;
            }
            g.text(S("("), 236, y, 7);
            cell(QString::fromLatin1(n.cell), 263, y, 7, 1);
            y += 3.47;
        }
        if (y2013) {
            cell(QStringLiteral("Tukin1"), 235, 126, 6, 0);
            cell(QStringLiteral("Tukin2"), 235, 128, 6, 0);
            cell(QStringLiteral("Tukin3"), 236, 130, 6, 0);
        }
    }

    MyReport->printIfEmpty = false;
    // Rewinds the counters at the start of a run, so that the same report can be run again from
    // the first employee.
    MyReport->beforePrint = [this] {
        PageCount = 0;
        next_ = 0;
        made_ = 0;
    };
    // With two keys, next_ goes 0, 1, 2 and the report stops at 2. An empty list ends at once, and
    // printIfEmpty keeps a blank sheet from coming out.
    MyReport->needData = [this] { return next_ < keys_.size(); };
    d->beforePrint = [this](report::Band&, bool&) {
        const TGensenboInput& in = inputs_[keys_[next_]];
        // The page starts from the computed texts; the settings below then overwrite the identity
        // fields with those of the employee at next_.
        TFormPage page = funcGensenboPage(in, run_, eras_);
        // The identity band shows the page's own employee.
        for (int i = 0; i < 4; ++i)
            page.set(QStringLiteral("BumonNM%1").arg(i + 1), in.BumonNM[size_t(i)]);
        page.set(QStringLiteral("PostNM"), in.PostNM);
        for (const char* f : {"Yubin", "Addr1", "Addr2", "SyainKN", "SyainNM", "SyainCD"})
            page.set(QString::fromLatin1(f), in.Syain.s(QString::fromLatin1(f)));
        // Goes through the cells and not the page's fields, so each label is assigned anew for
        // each employee and none keeps the previous one's text.
        for (auto it = cells_.begin(); it != cells_.end(); ++it)
            it.value()->text = page.text(it.key());
        ++made_;
    };
    // Moves on only after the band is out, so that next_ names the employee being printed all
    // through beforePrint.
    d->afterPrint = [this](report::Band&, bool) { ++next_; };
}

// Returns what the output step reports, and false when nobody is left to print, the recalculation
// or the payment order doesn't succeed, or a year-end rule or database error is caught; those
// errors are shown here and go no further. A sort of 1 orders by department, any other value by
// code.
bool funcGensenboRun(const QList<int>& keys, int sort, int result)
{
    const QString caption = QString::fromUtf8(kGensenboCaption);
    try {
        const db::Database company(QStringLiteral("Kelton"));
        TNenchoRun run(caption);
        const TNenchoPick pick = run.Pick(keys, jnFuyouSet | jnBumon | jnPost | jnNenchoData, sort == 1 ? orBumon : orCode);
        if (pick.Keys.empty()) {
            funcMsgDlg(QStringLiteral("対象データがありません。"), MsgKind::Information);
            procNenchoLeftOutShow(pick.LeftOut);
            return false;
        }
        // Comes before Recalc, so a YearEndRuleError raised here ends the run before any employee
        // is recalculated.
        engine::yearEndRegime(KaisyaDef.SyoriNen, recordText(KaisyaDef.NendoNo));
        if (!run.Recalc(pick.Keys))
            return false;
        TSikyuOrder order{};
        if (!procSikyuJyuni(order))
            return false;
        // Read after Recalc has succeeded, so the inputs are fetched once the recalculation is
        // done.
        TGensenboForm form(pick.Keys, funcGensenboRead(company, pick.Keys), funcGensenboRunOf(order),
                           TEraTable(db::Database(QStringLiteral("KeltonHolder"))));
        // The lambda borrows form by reference, and form is local, so the making and the output
        // must be finished when this call returns.
        return funcNenchoReportOutput(result, pick.LeftOut, [&form] { form.procPrintFormMake(); });
    } catch (const engine::YearEndRuleError& e) {
        funcMsgDlg(e.message(), MsgKind::Error);
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procPRGensenbo"));
    }
    return false;
}

// Entry point of the ledger: shows the dialog and passes the selection on. The empty selection is
// tested before the kind of output, so its message also appears when text or clipboard was chosen.
void procPRGensenbo()
{
    auto dialog = funcNenchoPrintDialog();
    const int result = dialog->exec();
    if (result == mrCancel)
        return;
    const QList<int> keys = funcKeyList(PrnSelectKeys);
    if (keys.isEmpty()) {
        funcMsgDlg(QStringLiteral("対象データがありません。"), MsgKind::Information);
        return;
    }
    // Text and clipboard make nothing of the ledger.
    if (result != mrOk && result != mrYes)
        return;
    // The sort kind is copied before the dialog is destroyed, and the dialog is gone before the
    // run opens messages or windows of its own.
    const int sort = PrnSortKind;
    dialog.reset();
    funcGensenboRun(keys, sort, result);
}

}  // namespace wd::yearend
