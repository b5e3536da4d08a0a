// The attendance prints of 1,000 employees to PDF against QPainter drawing
// the same texts straight onto a QPdfWriter:
//  - the monthly report "就業月報" of a closed month, 40 items, department
//    order, landscape: ours gathers the cross table through its work
//    tables, plans, builds, lays out and writes the pages; the plain way
//    reads the items, the employees with their departments and the month's
//    values by plain SQLite, sums the department subtotals and the total,
//    forms the cells' texts and plans the pages in plain C++ and draws
//    them, all inside its clock; its pages must be ours;
//  - the work status list "勤務状況表" of the open month: ours tallies each
//    employee, gathers the lines through the work tables and writes a page
//    per employee; the plain way runs the same tallies (our routine, as
//    the tally's cost against its writes is the tally benchmark's), reads
//    the employees, calendars, month headers, stamps, reasons and day and
//    month values by plain SQLite, one statement a table, forms the lines,
//    captions and totals in plain C++ and draws them; its lines must be
//    ours.
//
//   attendance_print_bench [employees]
#include "bench/BenchKeep.h"
#include "attendance/CrossTable.h"
#include "attendance/KinmuListData.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "attendance/ui/CrossReport.h"
#include "attendance/ui/uPrnKinmuList.h"
#include "bench/BenchPlainText.h"
#include "bench/BenchAttendance.h"
#include "bench/BenchCompany.h"
#include "bench/BenchPdf.h"
#include "bench/BenchTiming.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "foundation/printing/gReport.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

using namespace wd;
using namespace wd::attendance;

namespace {

using bench::columnText;
using bench::seconds;

// At 15 items across, 40 items need three pages for each group of lines, holding 15, 15 and 10, so
// the run also covers a page that is only partly filled.
constexpr int kCrossItems = 40;

// The attendance company with a fourth band, 20 departments in two levels
// with the employees spread over them, and items enough for the cross
// table.
void seed(db::Database& company, int employees)
{
    std::vector<bench::BenchBand> bands = bench::benchDayBands();
    bands.push_back({2, 0, 9, 5, 5, {}, {}});
    // Codes are padded to five digits so that sorting them as text gives the order of the numbers.
    // The department key is built from k % 5 and k % 4, so any 20 employees in a row reach all 20
    // departments. Employee 7 gets (2 + 1) * 10 + 3 = 33, the third section of the third division.
    bench::seedBenchAttendance(company, employees,
                               {.bands = bands,
                                .code = [](int k) { return QStringLiteral("%1").arg(k, 5, 10, QLatin1Char('0')); },
                                .department = [](int k) { return (k % 5 + 1) * 10 + k % 4; }});
    db::Transaction tx(company);
    // The departments are replaced as a whole because the keys handed to the employees above, 10
    // to 53, must each find a row here. Both plain queries join mSyain to mBumon, and an employee
    // without a department row would drop out of their lists.
    company.execSQL(QStringLiteral("DELETE FROM mBumon"));
    db::Query b(company, QStringLiteral("INSERT INTO mBumon (SearchKey, BumonCD1, BumonCD2, BumonLevel, BumonNM1, BumonNM2) "
                                        "VALUES (:K, :C1, :C2, :L, :N1, :N2)"));
    for (int top = 1; top <= 5; ++top)
        for (int sub = 0; sub <= 3; ++sub) {
            // Same key formula as the employees' department: top 3, sub 2 gives 32. A sub of 0 is
            // the division itself, at level 0 with no second code or name. Its employees therefore
            // count straight into the division's subtotal.
            b.bind(QStringLiteral("K"), top * 10 + sub);
            b.bind(QStringLiteral("C1"), QStringLiteral("%1").arg(top, 2, 10, QLatin1Char('0')));
            b.bind(QStringLiteral("C2"), sub == 0 ? QVariant() : QVariant(QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0'))));
            b.bind(QStringLiteral("L"), sub == 0 ? 0 : 1);
            b.bind(QStringLiteral("N1"), QStringLiteral("事業部%1").arg(top));
            b.bind(QStringLiteral("N2"), sub == 0 ? QVariant() : QVariant(QStringLiteral("課%1").arg(sub)));
            b.execSQL();
        }
    // Items enough for the cross table.
    int have = 0;
    {
        // This filter must stay the same as the one in monthValues() and plainCross(), otherwise
        // the items counted here, the items given values and the items printed would no longer be
        // the same set.
        db::Query q(company, QStringLiteral("SELECT COUNT(*) FROM mKoumoku WHERE ShikyuKubun = 0 AND ItemGroup = 0 AND ItemAttr = 1"));
        q.open();
        have = q.field(0).asInteger();
    }
    db::Query item(company, QStringLiteral("INSERT INTO mKoumoku (SearchKey, SortKey, ItemMei, ItemRyaku, ShikyuKubun, ItemGroup, "
                                           "ItemAttr, ItemTani) VALUES (:K, :S, :N, :N, 0, 0, 1, :T)"));
    // Adds only what is missing: with 12 items present, k runs from 12 to 39 and the new keys from
    // 912 to 939. With 40 or more already there nothing is inserted, and the report then has more
    // items than the printed heading says.
    for (int k = have; k < kCrossItems; ++k) {
        item.bind(QStringLiteral("K"), 900 + k);
        item.bind(QStringLiteral("S"), QString::number(900 + k));
        item.bind(QStringLiteral("N"), QStringLiteral("項目%1").arg(k));
        // Alternates the unit so that both cell forms are exercised: 2 is the unit plainCross()
        // prints and sums as hours and minutes, 0 goes through as a plain number.
        item.bind(QStringLiteral("T"), k % 2 == 0 ? 2 : 0);
        item.execSQL();
    }
    // The rows must be committed before the timing, as the plain way opens the file through a
    // connection of its own and would not see uncommitted rows.
    tx.commit();
}

// The open month's headers and stamp rows, a day's work on every working
// day with its rows to be tallied.
void stampMonth(db::Database& company)
{
    bench::openBenchMonth(company, QStringLiteral("attendance_print_bench"));
    db::Transaction tx(company);
    // Times are held as hours.minutes, so 19.3 stands for 19:30. "In" is quoted because IN is an
    // SQL keyword. The insert takes its rows from the same stamps the update touched, one row of
    // item 1 for each, with zero values for the tally to fill.
    company.execSQL(QStringLiteral("UPDATE tTCStamp SET \"In\" = 9, Out = 19.3, Jiyuu = 1 WHERE KinmuKbn = 0;"
                                   "INSERT INTO tTCValDD (Syain, Hizuke, Komoku, SyoriFlg, HandFlg, Value_Calc, Value_Disp) "
                                   "SELECT Syain, Hizuke, 1, 0, 0, 0, 0 FROM tTCStamp WHERE KinmuKbn = 0"));
    tx.commit();
}

// Monthly values of every cross-table item for every employee.
void monthValues(db::Database& company)
{
    db::Transaction tx(company);
    // Clears what is there first, so that the cross join below leaves exactly one row for each
    // pair of employee and item.
    company.execSQL(QStringLiteral("DELETE FROM tTCValMM"));
    // HandFlg 0 makes the plain readers take Value_Calc and leave Value_Disp aside. Employee 7
    // gets 7.25, which prints as 7:25 for an item of hours and minutes and as 7.25 for a number.
    // The quarter keeps every value above zero, so no employee's cell is blanked as a zero.
    company.execSQL(QStringLiteral("INSERT INTO tTCValMM (Syain, Hizuke, Komoku, SyoriFlg, HandFlg, Value_Calc, Value_Disp) "
                                   "SELECT S.SearchKey, 202401, K.SearchKey, 0, 0, (S.SearchKey % 20) + 0.25, 0 FROM mSyain S, "
                                   "(SELECT SearchKey FROM mKoumoku WHERE ShikyuKubun = 0 AND ItemGroup = 0 AND ItemAttr = 1) K"));
    tx.commit();
}

// The keys 1 to employees, the same run that tallies() walks, so both sides cover the same people.
QList<int> allKeys(int employees)
{
    QList<int> keys;
    for (int k = 1; k <= employees; ++k)
        keys << k;
    return keys;
}

// Writes the report that procCrossReportMake() or procKinmuReportMake() has just left in the
// global MyReport, and returns the seconds taken. One of them must have run before each call, as
// the report is freed here.
double printMyReport(const QString& pdf)
{
    QElapsedTimer t;
    t.start();
    MyReport->printer.printerName.clear();
    MyReport->printer.outputFile = pdf;
    funcReportPrint(MyReport);
    // Read before the report is freed, so that the cost of freeing is not charged to the print.
    const double out = seconds(t);
    procFreeReport(MyReport);
    return out;
}

// A landscape A4 PDF page addressed in millimetres from the corner of the paper. The writer is
// declared before the painter, so the painter is destroyed first; a QPainter must not outlive the
// device it paints on.
struct Painter {
    QPdfWriter writer;
    QPainter p;
    double px = 0;
    explicit Painter(const QString& path) : writer(path)
    {
        // Resolution and page layout are set before begin(), because the painter takes its device
        // metrics when it starts. The margins are zero so that the coordinates count from the
        // paper's edge.
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        p.begin(&writer);
        p.setRenderHint(QPainter::Antialiasing, true);
        // Dots in a millimetre: 1200 / 25.4 is about 47.24. The methods below and the direct
        // drawing calls multiply by it.
        px = writer.logicalDpiX() / 25.4;
    }
    void text(const bench::BenchFace& f, const QString& s, double x, double y, int align)
    {
        bench::benchText(p, f, s, x * px, y * px, align);
    }
    // Grows the rectangle by 0.2 mm on each side, so a width or height of 0 gives a rule 0.4 mm
    // thick. It leaves the painter with no pen and a black brush, so whoever draws next must set
    // its own.
    void bar(double x, double y, double w, double h)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRect(QRectF((x - 0.2) * px, (y - 0.2) * px, (w + 0.4) * px, (h + 0.4) * px));
    }
    void line(double x1, double y1, double x2, double y2)
    {
        p.setPen(QPen(Qt::black, 0.1 * px));
        p.drawLine(QPointF(x1 * px, y1 * px), QPointF(x2 * px, y2 * px));
    }
};

// The text cut to n bytes of CP932 (no character halved) and filled with
// spaces to n bytes.
QString leftBytes(const QString& text, int n)
{
    int bytes = 0;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // ASCII and the half-width katakana U+FF61 to U+FF9F take one byte, the rest count as two.
        // With n = 14, "事業部1" is 3 * 2 + 1 = 7 bytes and gets 7 spaces. A two-byte character that
        // would straddle the limit is left out and a space stands in its place.
        const int w = u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F) ? 1 : 2;
        if (bytes + w > n)
            break;
        bytes += w;
    }
    return text.left(i) + QString(n - bytes, QLatin1Char(' '));
}

// The plain way's pages of the monthly report: the items, the employees in
// department order and the month's values read by plain SQLite, the
// subtotals and the total summed in hundredths (hours and minutes as
// minutes), the texts formed, 26 columns a page and 15 items across.
std::vector<TCrossPage> plainCross(sqlite3* h, int getudo)
{
    // Only what the cells need: the item's key, its unit and its shortened name. The position in
    // the items vector is the item's index in values, sums and cells alike.
    struct Item {
        int key, unit;
        QString name;
    };
    std::vector<Item> items;
    std::map<int, std::size_t> itemAt;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT SearchKey, ItemRyaku, ItemTani FROM mKoumoku WHERE ShikyuKubun = 0 AND ItemGroup = 0"
                          " AND ItemAttr = 1 ORDER BY SortKey, SearchKey", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Noted before the push, while items.size() is still the index this item is about to take.
        itemAt.emplace(sqlite3_column_int(st, 0), items.size());
        items.push_back({sqlite3_column_int(st, 0), sqlite3_column_int(st, 2), leftBytes(columnText(st, 1), 8).trimmed()});
    }
    sqlite3_finalize(st);
    const std::size_t n = items.size();

    // The optional keeps a missing row apart from a stored zero: the first prints as "-", the
    // second as an empty cell.
    std::map<int, std::vector<std::optional<qint64>>> values;  // hundredths by item
    sqlite3_prepare_v2(h, "SELECT Syain, Komoku, HandFlg, Value_Disp, Value_Calc FROM tTCValMM WHERE Hizuke = ?1", -1, &st,
                       nullptr);
    sqlite3_bind_int(st, 1, getudo);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto it = itemAt.find(sqlite3_column_int(st, 1));
        // Values of items outside the report are skipped, since they have no index in the row.
        if (it == itemAt.end())
            continue;
        auto& mine = values[sqlite3_column_int(st, 0)];
        mine.resize(n);
        // A value entered by hand, HandFlg set, is taken from Value_Disp, otherwise from
        // Value_Calc. Rounding to whole hundredths lets the sums run in integers: 7.25 becomes
        // 725, and no binary fraction error builds up over the employees.
        mine[it->second] = std::llround((sqlite3_column_int(st, 2) ? sqlite3_column_double(st, 3)
                                                                   : sqlite3_column_double(st, 4)) * 100);
    }
    sqlite3_finalize(st);

    // Turns hours and minutes written as hundredths into minutes: 930 gives 9 * 60 + 30 = 570.
    const auto minutes = [](qint64 hm) { return hm / 100 * 60 + hm % 100; };
    const auto cellText = [&](const Item& it, qint64 hm) {
        // Going through minutes also carries a minute part of 60 or more: 875 is 8 * 60 + 75 = 555
        // minutes and prints as 9:15. Zero and below give an empty cell for times, while a plain
        // number is blank only at zero; 725 prints as 7.25.
        if (it.unit == 2) {
            const qint64 m = minutes(hm);
            return m > 0 ? QStringLiteral("%1:%2").arg(m / 60).arg(m % 60, 2, 10, QLatin1Char('0')) : QString();
        }
        return hm == 0 ? QString() : QString::number(double(hm) / 100, 'g', 15);
    };
    // One printed line of the report, an employee or a total, with a cell for each item. The page
    // planning at the end cuts these into groups of lines and blocks of items.
    struct Column {
        QString title;
        std::vector<QString> cells;
    };
    std::vector<Column> columns;
    // Sums by level (1-4) and the total (0), in hundredths or minutes.
    std::array<std::vector<qint64>, 5> sums;
    for (auto& a : sums)
        a.assign(n, 0);
    // Head counts by department level, indexed from 0, while the sums of the same level sit one
    // higher, as sums[0] is the grand total. Level k therefore pairs counts[k] with sums[k + 1].
    std::array<int, 4> counts{};
    // Appends a total line from the sums of the given level and then clears that level and the
    // deeper ones. Level 0 is the grand total and clears nothing. The counts are left to the
    // caller, who resets them after the call.
    const auto total = [&](int level, const QString& name, int count) {
        Column c{leftBytes(name, 14) + QStringLiteral("  ") + QString::number(count) + QStringLiteral("名"), {}};
        for (std::size_t j = 0; j < n; ++j) {
            const qint64 v = sums[std::size_t(level)][j];
            // Time sums are held in minutes and are put back into the hundredths form cellText()
            // expects: 615 minutes becomes 10 * 100 + 15 = 1015 and prints as 10:15.
            c.cells.push_back(cellText(items[j], items[j].unit == 2 ? v / 60 * 100 + v % 60 : v));
        }
        columns.push_back(std::move(c));
        if (level > 0)
            for (int l = level; l <= 4; ++l)
                sums[std::size_t(l)].assign(n, 0);
    };
    struct Person {
        int bumon, level;
        std::array<QString, 4> cd, name;
    };
    // The order by the four codes keeps each department's employees together, which the subtotal
    // breaks below depend on. SQLite sorts NULL first, so a division's own employees come before
    // those of its sections.
    sqlite3_prepare_v2(h, "SELECT S.SearchKey, S.SyainNM, S.Bumon, B.BumonLevel, B.BumonCD1, B.BumonCD2, B.BumonCD3,"
                          " B.BumonCD4, B.BumonNM1, B.BumonNM2, B.BumonNM3, B.BumonNM4 FROM mSyain S JOIN mBumon B"
                          " ON S.Bumon = B.SearchKey WHERE S.TaisyokuDay IS NULL OR S.SYUGYOKBN = 0"
                          " ORDER BY B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4, S.SyainCD", -1, &st, nullptr);
    std::optional<Person> previous;
    int people = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // The level is clamped to 0 to 3 because it indexes the four codes, names and counts, and
        // one higher the five sums.
        Person e{sqlite3_column_int(st, 2), std::clamp(sqlite3_column_int(st, 3), 0, 3), {}, {}};
        for (int l = 0; l < 4; ++l) {
            e.cd[std::size_t(l)] = columnText(st, 4 + l);
            e.name[std::size_t(l)] = columnText(st, 8 + l);
        }
        if (previous && e.bumon != previous->bumon)
            for (int k = previous->level; k >= 0; --k) {
                // A level stays open while its code and those above it are unchanged. From 11 to
                // 12 the section closes but division 1 goes on; from 13 to 20 both close. From 10
                // to 11 nothing closes, as the first department is at level 0 and the division
                // code is the same.
                bool same = true;
                for (int l = 0; l <= k; ++l)
                    same = same && previous->cd[std::size_t(l)] == e.cd[std::size_t(l)];
                if (same)
                    continue;
                total(k + 1, previous->name[std::size_t(k)], counts[std::size_t(k)]);
                // Resets this level and the deeper ones, matching what total() has just done to
                // the sums. Levels above it keep counting.
                for (int l = k; l < 4; ++l)
                    counts[std::size_t(l)] = 0;
            }
        // Starts every cell as "-", which remains where the employee has no value for the item.
        Column c{leftBytes(columnText(st, 1), 14), std::vector<QString>(n, QStringLiteral("-"))};
        const auto v = values.find(sqlite3_column_int(st, 0));
        if (v != values.end())
            for (std::size_t j = 0; j < n; ++j) {
                if (!v->second[j])
                    continue;
                const qint64 hm = *v->second[j];
                c.cells[j] = cellText(items[j], hm);
                // Times must be added as minutes, since hundredths do not carry at 60: 9:30 and
                // 0:45 would add up to 975 instead of 615 minutes, which is 10:15.
                const qint64 add = items[j].unit == 2 ? minutes(hm) : hm;
                sums[0][j] += add;
                // The value goes into every level from the division down to the employee's own
                // department, so a division's subtotal already includes its sections.
                for (int l = 0; l <= e.level; ++l)
                    sums[std::size_t(l + 1)][j] += add;
            }
        columns.push_back(std::move(c));
        for (int l = 0; l <= e.level; ++l)
            ++counts[std::size_t(l)];
        ++people;
        // Kept for the next row's comparison and for closing the open levels after the last one.
        previous = e;
    }
    sqlite3_finalize(st);
    // No later employee triggers the last break, so every open level is closed here, followed by
    // the grand total. With no employees there are no lines at all, and so no pages.
    if (previous) {
        for (int k = previous->level; k >= 0; --k)
            total(k + 1, previous->name[std::size_t(k)], counts[std::size_t(k)]);
        total(0, QStringLiteral("総合計"), people);
    }

    std::vector<TCrossPage> pages;
    // Pages go through the item blocks of one group of lines before the next group begins. At 26
    // lines and 15 items a page, 1,021 lines of 40 items would make 40 * 3 = 120 pages.
    for (std::size_t g = 0; g < columns.size(); g += kCrossLandscapeLines)
        for (std::size_t b = 0; b < n; b += kCrossLandscapeItems) {
            const std::size_t e = std::min(n, b + kCrossLandscapeItems);
            TCrossPage p;
            // The list always has its full width, so the last block leaves its unused headings and
            // cells as empty strings. With 40 items, the third page fills 10 of 15.
            p.head1 = QStringList(kCrossLandscapeItems);
            for (std::size_t r = b; r < e; ++r)
                p.head1[qsizetype(r - b)] = items[r].name;
            for (std::size_t c = g; c < std::min(columns.size(), g + kCrossLandscapeLines); ++c) {
                TCrossLine l{columns[c].title, QStringList(kCrossLandscapeItems)};
                for (std::size_t r = b; r < e; ++r)
                    l.cells[qsizetype(r - b)] = columns[c].cells[r];
                p.lines.push_back(std::move(l));
            }
            pages.push_back(std::move(p));
        }
    return pages;
}

// Compares the headings, line titles and cells in page order, so a page that is the same but in
// another place counts as a difference. The sizes are checked first, as the loops index both sides
// by the first one's counts.
bool samePages(const std::vector<TCrossPage>& a, const std::vector<TCrossPage>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t n = 0; n < a.size(); ++n) {
        if (a[n].head1 != b[n].head1 || a[n].lines.size() != b[n].lines.size())
            return false;
        for (std::size_t r = 0; r < a[n].lines.size(); ++r)
            if (a[n].lines[r].title != b[n].lines[r].title || a[n].lines[r].cells != b[n].lines[r].cells)
                return false;
    }
    return true;
}

// Does the plain way from opening the database to closing the PDF in one clock, and returns the
// seconds. The pages it planned go out through made, so that the caller can compare them outside
// the timing.
double directCross(const QString& file, int getudo, const QString& path, std::vector<TCrossPage>* made)
{
    QElapsedTimer t;
    t.start();
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    *made = plainCross(h, getudo);
    sqlite3_close(h);
    const std::vector<TCrossPage>& pages = *made;
    Painter d(path);
    const auto face = [&](double size, bool bold = false) { return bench::benchFace(&d.writer, QStringLiteral("ＭＳ 明朝"), size, bold); };
    const bench::BenchFace f16 = face(16, true), f10 = face(10, true), f9 = face(9);
    const QString company = recordText(KaisyaDef.KaisyaMei);
    // The writer begins with its first page open, so newPage() is called only from the second on.
    for (size_t n = 0; n < pages.size(); ++n) {
        if (n > 0)
            d.writer.newPage();
        const TCrossPage& pg = pages[n];
        // The shaded heading band is painted first, or it would cover the texts. Pen and brush are
        // set again on each page, since the rules at the end of the previous page changed them.
        d.p.setPen(Qt::NoPen);
        d.p.setBrush(QColor(223, 239, 255));
        d.p.drawRect(QRectF(20 * d.px, 30 * d.px, 262 * d.px, 10 * d.px));
        d.p.setPen(Qt::black);
        d.text(f16, QStringLiteral("就業月報"), 151, 12, bench::BenchCentre);
        d.text(f10, QStringLiteral("2024 年  1 月度"), 151, 20, bench::BenchCentre);
        d.text(f9, company, 20, 15, bench::BenchLeft);
        d.text(f9, QStringLiteral("Page:%1").arg(int(n + 1), 5), 264, 20, bench::BenchLeft);
        // Item column j runs from 57 + 15j to 72 + 15j, so its centre is at 64.5 + 15j. The cells
        // below are set to the right at 71 + 15j, 1 mm inside the column's edge.
        for (int j = 0; j < pg.head1.size(); ++j)
            d.text(f9, pg.head1[j], 20 + 44.5 + 15 * j, 31, bench::BenchCentre);
        for (size_t r = 0; r < pg.lines.size(); ++r) {
            // The body from 40 to 198.5 mm is shared by 26 lines, about 6.1 mm each; the 1.6 mm
            // sets the text down from the line's top.
            const double y = 40 + r * 158.5 / 26 + 1.6;
            d.text(f9, pg.lines[r].title, 22, y, bench::BenchLeft);
            for (int j = 0; j < pg.lines[r].cells.size(); ++j)
                d.text(f9, pg.lines[r].cells[j], 20 + 51 + 15 * j, y, bench::BenchRight);
        }
        for (double y : {30.0, 40.0, 198.5})
            d.bar(20, y, 262, 0);
        for (double x : {20.0, 282.0})
            d.bar(x, 30, 0, 168.5);
        for (int i = 0; i <= 14; ++i)
            d.line(57 + 15 * i, 30, 57 + 15 * i, 198.5);
        for (int i = 1; i <= 25; ++i)
            d.line(20, 40 + i * 158.5 / 26 - 0.1, 282, 40 + i * 158.5 / 26 - 0.1);
    }
    // Ending the painter finishes the PDF, so it has to come before the clock is read.
    d.p.end();
    return seconds(t);
}

// The text cut to n bytes of CP932, no character halved: what a text field
// of the work tables keeps.
QString cutBytes(const QString& text, int n)
{
    int bytes = 0;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // The character is counted before the test, so on a break i still points at the one that
        // did not fit and left(i) leaves it out. Unlike leftBytes() nothing is filled up: eight
        // bytes of six full-width characters are the first four.
        bytes += u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F) ? 1 : 2;
        if (bytes > n)
            break;
    }
    return text.left(i);
}

// A value of hours and minutes (9.30 for 9:30) as "h:mm", of a day only
// when 0 < t <= 24:00, of a month whenever t > 0.
QString plainTime(double v, bool month)
{
    // A negative value gives an empty text here, so the division and remainder below work on
    // values of zero and up.
    if (v < 0)
        return {};
    qint64 hours = std::llround(v * 100) / 100, minutes = std::llround(v * 100) % 100;
    // Carries a minute part of 60 or more: 8.75 is 8 hours and 75 minutes and becomes 9:15. One
    // carry is enough, as the part is at most 99.
    if (minutes >= 60) {
        hours += 1;
        minutes -= 60;
    }
    const qint64 e = hours * 100 + minutes;
    // The limit is compared in the hhmm form: for a day 24.00 gives 2400 and prints, 24.01 gives
    // 2401 and stays empty. As a month's value both print.
    if (e <= 0 || (!month && e > 2400))
        return {};
    return QString::number(hours) + u':' + QString::number(minutes).rightJustified(2, u'0');
}

// The plain way's work status list of the month getudo: the employees in
// code order, their calendars' days, month headers, stamps, reasons and
// day and month values read by plain SQLite, one statement a table, and
// the lines, captions and totals formed in plain C++ as the work tables
// hold them.
TKinmuListData plainKinmu(sqlite3* h, int getudo)
{
    TKinmuListData out;
    sqlite3_stmt* st = nullptr;
    // Runs one statement and calls row for each result row. The callbacks read the current row
    // through the shared st, so calls must not be nested: an inner one would replace the statement
    // the outer one is still stepping. A bound of 0 means the statement has no parameter.
    const auto each = [&](const char* sql, int bound, const auto& row) {
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        if (bound)
            sqlite3_bind_int(st, 1, bound);
        while (sqlite3_step(st) == SQLITE_ROW)
            row();
        sqlite3_finalize(st);
    };
    std::map<int, QString> reasons;
    each("SELECT SearchKey, JiyuuRN FROM mJiyuu", 0, [&] { reasons[sqlite3_column_int(st, 0)] = columnText(st, 1); });
    std::map<int, std::vector<std::pair<int, int>>> calendars;  // calendar → (date, weekday)
    // The order by date matters, as the list's lines follow the order in which the days are stored
    // here.
    each("SELECT Calender, Hizuke, Youbi FROM tCalDay WHERE Getudo = ?1 ORDER BY Calender, Hizuke", getudo, [&] {
        calendars[sqlite3_column_int(st, 0)].emplace_back(sqlite3_column_int(st, 1), sqlite3_column_int(st, 2));
    });
    std::map<int, int> calendarOf;
    each("SELECT SearchKey, Calender FROM mSGSyain", 0,
         [&] { calendarOf[sqlite3_column_int(st, 0)] = sqlite3_column_int(st, 1); });
    struct Head {
        std::vector<int> keys, units;
        QStringList names;
    };
    std::map<int, Head> heads;
    // The columns come in three runs of 20 after the employee: keys from 1, names from 21, units
    // from 41. Each later row of the same employee overwrites the one before, so with rowid
    // descending the row with the lowest rowid is the one that stays.
    each("SELECT Syain, KintaiKey1, KintaiKey2, KintaiKey3, KintaiKey4, KintaiKey5, KintaiKey6, KintaiKey7, KintaiKey8,"
         " KintaiKey9, KintaiKey10, KintaiKey11, KintaiKey12, KintaiKey13, KintaiKey14, KintaiKey15, KintaiKey16,"
         " KintaiKey17, KintaiKey18, KintaiKey19, KintaiKey20, KintaiNM1, KintaiNM2, KintaiNM3, KintaiNM4, KintaiNM5,"
         " KintaiNM6, KintaiNM7, KintaiNM8, KintaiNM9, KintaiNM10, KintaiNM11, KintaiNM12, KintaiNM13, KintaiNM14,"
         " KintaiNM15, KintaiNM16, KintaiNM17, KintaiNM18, KintaiNM19, KintaiNM20, ItemTani1, ItemTani2, ItemTani3,"
         " ItemTani4, ItemTani5, ItemTani6, ItemTani7, ItemTani8, ItemTani9, ItemTani10, ItemTani11, ItemTani12,"
         " ItemTani13, ItemTani14, ItemTani15, ItemTani16, ItemTani17, ItemTani18, ItemTani19, ItemTani20"
         " FROM tTCHead WHERE Hizuke = ?1 ORDER BY rowid DESC",
         getudo, [&] {
             Head hd;
             for (int k = 0; k < 20; ++k)
                 if (const int key = sqlite3_column_int(st, 1 + k)) {
                     hd.keys.push_back(key);
                     hd.names << columnText(st, 21 + k);
                     hd.units.push_back(sqlite3_column_int(st, 41 + k));
                 }
             heads[sqlite3_column_int(st, 0)] = std::move(hd);
         });
    // A day's stamp. The four times are in the order In, Out, GoOut, GoIn, which is the order of
    // their captions in the header.
    struct Stamp {
        int kinmuKbn, jiyuu;
        std::array<double, 4> times;
    };
    std::map<std::pair<int, int>, Stamp> stamps;  // (employee, date)
    // Read without a month filter; the days outside the month drop out later, because the lines
    // look stamps up by the dates of the calendar.
    each("SELECT Syain, Hizuke, KinmuKbn, Jiyuu, \"In\", Out, GoOut, GoIn FROM tTCStamp", 0, [&] {
        stamps[{sqlite3_column_int(st, 0), sqlite3_column_int(st, 1)}] = {
            sqlite3_column_int(st, 2), sqlite3_column_int(st, 3),
            {sqlite3_column_double(st, 4), sqlite3_column_double(st, 5), sqlite3_column_double(st, 6),
             sqlite3_column_double(st, 7)}};
    });
    struct Value {
        int komoku;
        double value;
    };
    std::map<std::pair<int, int>, std::vector<Value>> dayValues;  // (employee, date)
    each("SELECT Syain, Hizuke, Komoku, HandFlg, Value_Disp, Value_Calc FROM tTCValDD ORDER BY Syain, Hizuke, Komoku", 0,
         [&] {
             dayValues[{sqlite3_column_int(st, 0), sqlite3_column_int(st, 1)}].push_back(
                 {sqlite3_column_int(st, 2), sqlite3_column_int(st, 3) ? sqlite3_column_double(st, 4)
                                                                       : sqlite3_column_double(st, 5)});
         });
    std::map<int, std::vector<Value>> monthValues;
    each("SELECT Syain, Komoku, HandFlg, Value_Disp, Value_Calc FROM tTCValMM WHERE Hizuke = ?1 ORDER BY Syain, Komoku",
         getudo, [&] {
             monthValues[sqlite3_column_int(st, 0)].push_back(
                 {sqlite3_column_int(st, 1), sqlite3_column_int(st, 2) ? sqlite3_column_double(st, 3)
                                                                       : sqlite3_column_double(st, 4)});
         });
    static const char* const weekdays[] = {"(日)", "(月)", "(火)", "(水)", "(木)", "(金)", "(土)"};
    static const char* const kinds[] = {"勤務", "所休", "法休"};
    const auto cellText = [](double v, int unit, bool month) {
        if (unit >= 2)
            return plainTime(v, month);
        return v == 0 ? QString() : QString::number(v, 'g', 15);
    };
    // Lays the values out over the 20 item positions of the employee's header. A value whose item
    // is not in the header is dropped, an item held in two positions fills both, and positions
    // without a value stay empty.
    const auto cells = [&](const Head& hd, const std::vector<Value>& values, bool month) {
        QStringList c(20);
        for (const Value& v : values)
            for (std::size_t p = 0; p < hd.keys.size(); ++p)
                if (hd.keys[p] == v.komoku)
                    c[qsizetype(p)] = cellText(v.value, hd.units[p], month);
        return c;
    };
    // Stands in for an employee without a month header: no captions, and no value finds a
    // position.
    const Head none;
    each("SELECT S.SearchKey, S.SyainNM, B.BumonNM1, B.BumonNM2, B.BumonNM3, B.BumonNM4 FROM mSyain S JOIN mBumon B"
         " ON S.Bumon = B.SearchKey ORDER BY S.SyainCD", 0, [&] {
             const int key = sqlite3_column_int(st, 0);
             const auto hd = heads.find(key);
             const Head& head = hd == heads.end() ? none : hd->second;
             const auto cal = calendars.find(calendarOf[key]);
             int lines = 0;
             if (cal != calendars.end())
                 for (const auto& [date, youbi] : cal->second) {
                     // Only calendar days with a stamp row make a line. An employee without any
                     // gets neither header nor lines, hence no page, but still an entry in the
                     // totals.
                     const auto s = stamps.find({key, date});
                     if (s == stamps.end())
                         continue;
                     if (lines == 0) {
                         // Ten captions come before the items, the last three empty, so that item
                         // k sits at index 10 + k in the header just as it does in a line. The
                         // captions at 0 to 6 belong to the line's fields 3 to 9.
                         QStringList captions = {QStringLiteral("日付"), QStringLiteral("勤区"), QStringLiteral("事由"),
                                                 QStringLiteral("出社"), QStringLiteral("退社"), QStringLiteral("外出"),
                                                 QStringLiteral("戻り"), QString(), QString(), QString()};
                         for (int k = 0; k < 20; ++k)
                             captions << cutBytes(head.names.value(k), 8);
                         out.header.push_back(captions);
                     }
                     QStringList l;
                     // Only the employee's first line carries key, department and name; the later
                     // ones hold three empty fields, so that each line keeps its 30 fields.
                     // directKinmu() reads these three from the first line of a page.
                     if (lines == 0)
                         l << QString::number(key)
                           << cutBytes(columnText(st, 2) + u' ' + columnText(st, 3) + u' ' + columnText(st, 4) + u' '
                                           + columnText(st, 5),
                                       40)
                           << cutBytes(columnText(st, 1), 20);
                     else
                         l << QString() << QString() << QString();
                     // A date of 20240105 gives month 20240105 / 100 % 100 = 1 and day 5, printed
                     // as " 1/ 5 ". The weekday runs from 1 for Sunday, hence the index one lower.
                     QString day = QString::asprintf("%2d/%2d ", date / 100 % 100, date % 100);
                     if (youbi >= 1 && youbi <= 7)
                         day += QString::fromUtf8(weekdays[youbi - 1]);
                     const int kind = s->second.kinmuKbn;
                     const auto reason = reasons.find(s->second.jiyuu);
                     l << day << (kind >= 0 && kind <= 2 ? QString::fromUtf8(kinds[kind]) : QString())
                       << (reason == reasons.end() ? QString() : cutBytes(reason->second, 10));
                     for (double t : s->second.times)
                         l << plainTime(t, false);
                     const auto v = dayValues.find({key, date});
                     l << cells(head, v == dayValues.end() ? std::vector<Value>() : v->second, false);
                     out.lines.push_back(l);
                     ++lines;
                 }
             if (lines > 0)
                 for (; lines < kKinmuListDays; ++lines)
                     out.lines.push_back(QStringList(30));
             const auto m = monthValues.find(key);
             // Added for each employee, with or without lines, so totals and headers do not share
             // an index and have to be matched by key.
             out.totals.push_back({key, cells(head, m == monthValues.end() ? std::vector<Value>() : m->second, true)});
         });
    return out;
}

// Compares headers, lines and totals in order, so both sides must list the employees alike. The
// totals are compared field by field after their counts agree.
bool sameKinmu(const TKinmuListData& a, const TKinmuListData& b)
{
    if (a.header != b.header || a.lines != b.lines || a.totals.size() != b.totals.size())
        return false;
    for (std::size_t n = 0; n < a.totals.size(); ++n)
        if (a.totals[n].key != b.totals[n].key || a.totals[n].values != b.totals[n].values)
            return false;
    return true;
}

// Times the reading and the forming of the texts, opening and closing the database included. The
// tallies must have run before, as this only reads the values they wrote; their time is added by
// the caller.
double plainKinmuTimed(const QString& file, int getudo, TKinmuListData* made)
{
    QElapsedTimer t;
    t.start();
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    *made = plainKinmu(h, getudo);
    sqlite3_close(h);
    return seconds(t);
}

// Draws the list one page for each header entry and returns the seconds, the end of the PDF
// included. It relies on plainKinmu()'s filling: each header has exactly kKinmuListDays lines
// behind it.
double directKinmu(const TKinmuListData& data, const QString& path)
{
    QElapsedTimer t;
    t.start();
    Painter d(path);
    const auto face = [&](double size, bool bold = false) { return bench::benchFace(&d.writer, QStringLiteral("ＭＳ 明朝"), size, bold); };
    const bench::BenchFace f16 = face(16, true), f10b = face(10, true), f10 = face(10), f7 = face(7);
    const QString company = recordText(KaisyaDef.KaisyaMei);
    // Centres of the seven fixed columns, counted from the frame's left edge at 20 mm: the date
    // column spans 20 to 40 with its centre at 30, the next spans 40 to 50 with its centre at 45.
    const double capX[] = {10, 25, 35, 45, 55, 65, 75};
    const double pitch = 132.0 / 31;
    for (size_t n = 0; n < data.header.size(); ++n) {
        if (n > 0)
            d.writer.newPage();
        const QStringList& head = data.header[n];
        const size_t first = n * kKinmuListDays;
        d.p.setPen(Qt::NoPen);
        d.p.setBrush(QColor(223, 239, 255));
        d.p.drawRect(QRectF(20 * d.px, 30 * d.px, 260 * d.px, 8 * d.px));
        d.p.drawRect(QRectF(20 * d.px, 175 * d.px, 200 * d.px, 5 * d.px));
        d.p.drawRect(QRectF(20 * d.px, 185 * d.px, 200 * d.px, 5 * d.px));
        d.p.setPen(Qt::black);
        d.text(f16, QStringLiteral("勤務状況表"), 150, 12, bench::BenchCentre);
        d.text(f10b, QStringLiteral("2024 年  1 月度"), 150, 20, bench::BenchCentre);
        d.text(f10, company, 20, 15, bench::BenchLeft);
        d.text(f10, QStringLiteral("Page:%1").arg(int(n + 1), 5), 262, 20, bench::BenchLeft);
        d.text(f10, data.lines[first][1], 20, 20, bench::BenchLeft);
        d.text(f10, data.lines[first][2], 20, 25, bench::BenchLeft);
        for (int i = 0; i < 7; ++i)
            d.text(f7, head[i], 20 + capX[i], 31, bench::BenchCentre);
        for (int i = 1; i <= 20; ++i) {
            // The caption, at most 8 bytes long, is set in two pieces one above the other, as an
            // item column is just 9 mm wide. Column i spans 91 + 9i to 100 + 9i, which puts its
            // centre at 95.5 + 9i.
            d.text(f7, funcMidByte(head[9 + i], 1, 4), 20 + 75.5 + 9 * i, 31, bench::BenchCentre);
            d.text(f7, funcMidByte(head[9 + i], 5, 8), 20 + 75.5 + 9 * i, 34, bench::BenchCentre);
        }
        for (int r = 0; r < kKinmuListDays; ++r) {
            const QStringList& l = data.lines[first + size_t(r)];
            const double y = 38 + r * pitch;
            // Fields are counted from 1 here: 4 to 10 are the day, kind, reason and the four
            // times, at list indices 3 to 9. The three before them are printed at the top of the
            // page.
            for (int f = 4; f <= 10; ++f)
                d.text(f7, l[f - 1], 20 + capX[f - 4], y + 1, bench::BenchCentre);
            for (int i = 1; i <= 20; ++i)
                d.text(f7, l[9 + i], 20 + 75.5 + 9 * i, y + 1, bench::BenchCentre);
            d.line(20, y + pitch - 0.5, 280, y + pitch - 0.5);
        }
        QStringList totals;
        // The page's employee is known from the key in its first line. The totals are searched by
        // it, since they also hold employees who have no page.
        const int key = data.lines[first][0].toInt();
        for (const auto& tt : data.totals)
            if (tt.key == key)
                totals = tt.values;
        for (int k = 1; k <= 20; ++k) {
            // Ten totals to a row, 20 mm apart: k = 1 and k = 11 both stand at x = 30. value()
            // gives an empty text where no total was found.
            const double x = 20 + 10 + 20 * ((k - 1) % 10), top = 180 + (k <= 10 ? 7 : 17);
            d.text(f7, head[9 + k], x, top, bench::BenchCentre);
            d.text(f7, totals.value(k - 1), x, top + 5, bench::BenchCentre);
        }
        for (double y : {30.0, 38.0, 168.0})
            d.bar(20, y, 260, 0);
        d.bar(20, 30, 0, 138);
        d.bar(280, 30, 0, 138);
        for (double x = 40; x <= 100; x += 10)
            d.line(x, 30, x, 168);
        for (int i = 1; i <= 20; ++i)
            d.line(100 + 9 * i, 30, 100 + 9 * i, 168);
        for (double y = 175; y <= 195; y += 5)
            d.bar(20, y, 200, 0);
    }
    d.p.end();
    return seconds(t);
}

// Each employee's month tallied in its own transaction, as the print does.
double tallies(int employees)
{
    QElapsedTimer t;
    t.start();
    QStringList messages;
    // The second argument is false for the first employee and true for the rest. The messages are
    // gathered over the whole run but not printed.
    for (int k = 1; k <= employees; ++k)
        procPrnTally(k, k != 1, messages);
    return seconds(t);
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which chooses its platform plugin when constructed. A
    // platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // An argument that is not a number reads as 0 and is raised to 1, so there is at least one
    // employee.
    const int employees = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    QTemporaryDir drive;
    bench::keepWhenAsked(drive);
    bench::warmFonts();
    const QString folder = bench::makeBenchCompany(drive.path(), QStringLiteral("attendance_print_bench"), false);
    if (folder.isEmpty())
        return 1;
    MsgScript quiet;
    const QString temp = drive.path() + QStringLiteral("/Holdra/Kelton/Db/Temp");
    QDir().mkpath(temp);
    db::setAlias(QStringLiteral("KeltonTemp"), temp, true);
    db::Database company(folder);
    const db::Database work(QStringLiteral("KeltonTemp"));
    bench::setBenchCompanyRecord(1);
    seed(company, employees);
    TSGTablesOpen open(company);
    procSyoriMMSet(1);
    stampMonth(company);
    TAttPrintChoice choice;
    choice.year = 2024;
    choice.month = 1;
    choice.keys = allKeys(employees);

    // The monthly report of a closed month: no tally on either side.
    monthValues(company);
    // With the payroll month at 2, January counts as closed, so the report is gathered from the
    // values just written and no tally overwrites them.
    KaisyaDef.KyuyoSyoriMM = 2;
    choice.sort = 5;
    choice.layout = 1;
    QElapsedTimer t;
    double gather = 0, build = 0, pdf = 0;
    std::vector<TCrossPage> pages;
    {
        // The work tables live in this block; the stages are read from the clock inside it, so
        // taking the tables down is not timed.
        t.start();
        TPrnWorkTables tables;
        const TCrossTable table = funcGeppouDataMake(company, choice, tables);
        gather = seconds(t);
        t.restart();
        // The planned pages are kept beyond the block, as they are what the plain way's pages are
        // compared with.
        pages = funcCrossPages(table, 1);
        procCrossReportMake(pages, 1, QStringLiteral("就業月報"), QStringLiteral("2024 年  1 月度"), false, 0);
        build = seconds(t);
    }
    pdf = printMyReport(drive.filePath(QStringLiteral("geppou.pdf")));
    const double ours = gather + build + pdf;
    std::vector<TCrossPage> plainPages;
    const double plain = directCross(company.filePath(), 202401, drive.filePath(QStringLiteral("geppou_direct.pdf")),
                                     &plainPages);
    const bool same = samePages(plainPages, pages);
    std::printf("monthly report of %d employees, %d items, department order, landscape (%d pages)\n", employees, kCrossItems,
                int(pages.size()));
    std::printf("  ours          %7.2f s  (gathering %.2f s, pages planned and built %.2f s, laid out and written %.2f s)\n", ours,
                gather, build, pdf);
    std::printf("  direct        %7.2f s  (plain SQLite, subtotals and texts, pages planned, QPainter on QPdfWriter;"
                " the same pages: %s)\n",
                plain, same ? "yes" : "NO");
    std::printf("  ratio         %7.2f\n", ours / plain);

    // The work status list of the open month: the tallies on both sides.
    KaisyaDef.KyuyoSyoriMM = 1;
    choice.sort = 0;
    tallies(employees);  // the first tally writes every value row: both sides then tally alike
    TKinmuListData data;
    double kGather = 0, kBuild = 0, kPdf = 0;
    {
        t.restart();
        TPrnWorkTables tables;
        data = funcKinmuListMake(company, choice, tables);
        kGather = seconds(t);
        t.restart();
        procKinmuReportMake(data, false, 0);
        kBuild = seconds(t);
        kPdf = printMyReport(drive.filePath(QStringLiteral("kinmu.pdf")));
    }
    const double kOurs = kGather + kBuild + kPdf;
    // Timed on its own after ours, on rows that are already written, and added to the plain side
    // below. Ours has the same work inside its gathering time.
    const double tallyOnly = tallies(employees);
    TKinmuListData plainData;
    const double kGatherPlain = plainKinmuTimed(company.filePath(), 202401, &plainData);
    const bool sameLines = sameKinmu(plainData, data);
    // Draws from the plain way's own data, so its total rests on nothing our gathering produced
    // except the stored values.
    const double kDraw = directKinmu(plainData, drive.filePath(QStringLiteral("kinmu_direct.pdf")));
    const double kPlain = tallyOnly + kGatherPlain + kDraw;
    std::printf("work status list of %d employees, open month (%d pages)\n", employees, int(data.header.size()));
    std::printf("  ours          %7.2f s  (tallies and gathering %.2f s, built %.2f s, laid out and written %.2f s)\n", kOurs,
                kGather, kBuild, kPdf);
    std::printf("  plain         %7.2f s  (the tallies %.2f s, plain SQLite and the texts %.2f s, QPainter %.2f s;"
                " the same lines: %s)\n",
                kPlain, tallyOnly, kGatherPlain, kDraw, sameLines ? "yes" : "NO");
    std::printf("  ratio         %7.2f\n", kOurs / kPlain);
    // Sets our building, layout and writing against the drawing alone, leaving out tallies and
    // gathering, which would otherwise hide the difference.
    std::printf("  PDF stage alone: ours %.2f s against QPainter %.2f s, ratio %.2f\n", kBuild + kPdf, kDraw, (kBuild + kPdf) / kDraw);
    procFreeReportForm();
    // The exit status reports agreement, not speed: 0 needs both the same pages and the same
    // lines.
    return same && sameLines ? 0 : 1;
}
