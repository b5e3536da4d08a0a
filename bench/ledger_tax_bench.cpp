// Two runs in one program, each against its plain way:
//
//  1. The wage ledger of a 1,000-employee company (two A3 sheets each) to
//     PDF: ours (the page table, the sheets filled employee by employee on
//     the report engine, laid out and written) against the plain way: the
//     employees, the items and every payslip read by plain SQLite, each
//     employee's sheets planned and their texts formed in plain C++, and
//     the same texts, rules and shades drawn straight onto a QPdfWriter
//     with QPainter, all inside its clock. The plain sheets must be ours.
//  2. The withholding-tax payment materials of a full year with December
//     in process: ours (the refresh of every employee's December payslip
//     and year-end adjustment, the gathering and the lines) against the
//     engine's recalculation of the same payslips alone; medians of five
//     rounds of each, taken by turns.
//
//   ledger_tax_bench [employees]
#include "bench/BenchKeep.h"
#include "bench/BenchPlainText.h"
#include "bench/BenchCompany.h"
#include "bench/BenchNotice.h"
#include "bench/BenchPayroll.h"
#include "bench/BenchPdf.h"
#include "bench/BenchTiming.h"
#include "engine/uMeisai.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "payreports/ChinginDaicyo.h"
#include "payreports/SyotokuZei.h"
#include "payreports/ui/uNewChinginDaicyo.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/fonts.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <vector>

using namespace wd;
using namespace wd::payreports;

namespace {

using bench::columnText;
using bench::grouped;

// Employees with salary payslips of January to November as stored (twenty
// payments and deductions, eight attendance values), their year-end rows,
// and December's payslip made by the engine, in process.
bool makeCompany(const QString& drive, int employees)
{
    // An empty result from the helper means the company could not be made, and nothing further is
    // set up.
    if (bench::makeBenchCompany(drive, QStringLiteral("bench"), true).isEmpty())
        return false;
    // The folder is made before the alias points to it; main opens that alias later for the length
    // of the run.
    const QString temp = drive + QStringLiteral("/Holdra/Kelton/Db/Temp");
    QDir().mkpath(temp);
    db::setAlias(QStringLiteral("KeltonTemp"), temp, true);
    bench::setBenchCompanyRecord(12);
    db::Database company(QStringLiteral("Kelton"));
    {
        // One transaction spans the whole fill. Otherwise the 22 rows of each employee would be
        // committed one by one.
        db::Transaction tr(company);
        company.execSQL(QStringLiteral("UPDATE \"mBumon.DB\" SET BumonNM1 = '本社' WHERE SearchKey = 0"));
        db::Table syain(company, QStringLiteral("mSyain.DB"));
        db::Table meisai(company, QStringLiteral("tMeisai.DB"));
        db::Table nencho(company, QStringLiteral("tNenchoMeisai.DB"));
        int key = 1000000;  // above the numbers the engine gives new payslips
        for (int k = 1; k <= employees; ++k) {
            bench::appendBenchPayrollEmployee(syain, k);
            for (int m = 1; m <= 11; ++m) {
                meisai.append();
                // The key runs on across employees: the first payslip gets 1000001 and, with 1,000
                // employees, the last one 1011000.
                meisai[QStringLiteral("SearchKey")].setAsInteger(++key);
                meisai[QStringLiteral("SyainKey")].setAsInteger(k);
                meisai[QStringLiteral("ShikyuKubun")].setAsInteger(0);
                meisai[QStringLiteral("ShikyuKai")].setAsInteger(m);
                for (int n = 1; n <= 8; ++n) {
                    meisai[QStringLiteral("KintaiKey%1").arg(n)].setAsInteger(n);
                    meisai[QStringLiteral("KintaiJikan%1").arg(n)].setAsFloat(n * 1.25);
                }
                for (int n = 1; n <= 12; ++n) {
                    // Payments take item keys 14 to 25 and the deductions below 35 to 42. The
                    // ledger finds amounts by these keys, not by slot number.
                    meisai[QStringLiteral("SikyuKey%1").arg(n)].setAsInteger(13 + n);
                    // The amounts vary with the employee, so sheets mixed up between employees
                    // would show in the comparison. Employee 250 gets 250250 as first payment and
                    // 12050 as eighth deduction.
                    meisai[QStringLiteral("SikyuKin%1").arg(n)].setAsCurrency(n == 1 ? 250000 + k : n * 1000);
                }
                for (int n = 1; n <= 8; ++n) {
                    meisai[QStringLiteral("KoujoKey%1").arg(n)].setAsInteger(34 + n);
                    meisai[QStringLiteral("KoujoKin%1").arg(n)].setAsCurrency(n * 1500 + k % 100);
                }
                meisai.post();
                nencho.append();
                // Each year-end row belongs to the payslip of the same employee and month, so the
                // two tables are filled side by side.
                nencho[QStringLiteral("Syain")].setAsInteger(k);
                nencho[QStringLiteral("SikyuKbn")].setAsInteger(0);
                nencho[QStringLiteral("SikyuKai")].setAsInteger(m);
                nencho[QStringLiteral("InputKbn")].setAsInteger(0);
                nencho[QStringLiteral("KazeiSikyu")].setAsCurrency(270000);
                nencho[QStringLiteral("CalcZeigaku")].setAsCurrency(6000);
                nencho.post();
            }
        }
        // December is started but not finalised, while the loop below does both for January to
        // November. The second run needs December in process; main finalises it before the ledger
        // run.
        company.execSQL(QStringLiteral("UPDATE \"tKakutei.DB\" SET KyuyoStart12 = 1"));
        for (int m = 1; m <= 11; ++m)
            company.execSQL(QStringLiteral("UPDATE \"tKakutei.DB\" SET KyuyoStart%1 = 1, KyuyoKakutei%1 = 1").arg(m));
        tr.commit();
    }
    // Called after the block above has closed its tables and committed, so the engine works on
    // stored employees and months.
    return bench::makeBenchPayslips(company, employees);
}

// Times are in seconds. The three parts follow one another, and total also holds the clean-up
// after them, so it is a little more than their sum.
struct LedgerTimes {
    double total = 0, gather = 0, layout = 0, pdf = 0;
    int pages = 0;
};

// The order is fixed: the gathered pages feed procLedgerReportMake, MyReport is laid out after
// that, and it is freed when the PDF is written.
LedgerTimes ledgerOurs(const TLedgerChoice& c, const QString& path)
{
    LedgerTimes t;
    QElapsedTimer timer;
    timer.start();
    const QList<TLedgerPage> pages = procLedgerGather(c, QStringLiteral("bench"));
    t.gather = timer.nsecsElapsed() / 1e9;
    procLedgerReportMake(c, pages, QColor(211, 211, 211));
    const report::Document doc = report::layoutReport(*MyReport);
    // The clock is never restarted, so each part is the time so far less the parts before it.
    t.layout = timer.nsecsElapsed() / 1e9 - t.gather;
    t.pages = doc.pageCount();
    QString error;
    // A failed write is reported, but the run goes on and still returns its times.
    if (!report::writePdf(doc, path, &error))
        std::fprintf(stderr, "our PDF failed: %s\n", qPrintable(error));
    t.pdf = timer.nsecsElapsed() / 1e9 - t.gather - t.layout;
    // The report and the page table are dropped inside the total, so the next call, such as the
    // full run after the warm-up, starts without them.
    procFreeReport(MyReport);
    procLedgerPageTableDelete();
    t.total = timer.nsecsElapsed() / 1e9;
    return t;
}

// Both sides are brought into this form, with the two heading texts beside the rows, so that
// sameSheets can compare them directly.
struct PlainSheet {
    QString bumon, syain;
    TLedgerSheet sheet;
};

// Sheets are compared by position, so both lists need the same order of employees and parts. The
// first difference ends the search.
bool sameSheets(const std::vector<PlainSheet>& a, const std::vector<PlainSheet>& b)
{
    // Equal length comes first, since the loop below uses one index for both lists.
    if (a.size() != b.size())
        return false;
    for (std::size_t n = 0; n < a.size(); ++n) {
        if (a[n].bumon != b[n].bumon || a[n].syain != b[n].syain)
            return false;
        for (int r = 0; r < kLedgerRows; ++r) {
            const TLedgerRow &x = a[n].sheet[std::size_t(r)], &y = b[n].sheet[std::size_t(r)];
            if (x.caption != y.caption || x.captionCentred != y.captionCentred || x.cells != y.cells
                || x.centred != y.centred || x.highlight != y.highlight)
                return false;
        }
    }
    return true;
}

// The plain way's sheets of every employee: the employees, the items and
// the payslips read by plain SQLite, the sheets planned and filled in
// plain C++ (salary months only: no bonus round is in the choice).
std::vector<PlainSheet> plainSheets(sqlite3* h, const TLedgerChoice& c)
{
    struct Item {
        int key, kind, group, unit, print;
        QString name;
    };
    std::vector<Item> items;
    sqlite3_stmt* st = nullptr;
    // The sort keeps the items of a section together. The planning below writes a header when it
    // first meets a section, so scattered items would land under the wrong header.
    sqlite3_prepare_v2(h, "SELECT SearchKey, ShikyuKubun, ItemGroup, ItemMei, ItemTani, PrnKubun FROM mKoumoku"
                          " ORDER BY ShikyuKubun, ItemGroup, SortKey", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        items.push_back({sqlite3_column_int(st, 0), sqlite3_column_int(st, 1), sqlite3_column_int(st, 2),
                         sqlite3_column_int(st, 4), sqlite3_column_int(st, 5), columnText(st, 3)});
    sqlite3_finalize(st);
    // Stays 0 when the table has no row, and 0 later means that no further attendance item loses
    // its total.
    int kintai14 = 0;
    sqlite3_prepare_v2(h, "SELECT Kintai14 FROM tKmkLink", -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW)
        kintai14 = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);

    // Every payslip: of each slot group the amount of the first slot of
    // each key.
    struct Slip {
        int kind, kai;
        // The index is the item group: 0 attendance, 1 payments, 2 deductions, 3 totals.
        // Item.group is used directly to pick the map.
        std::array<std::map<int, double>, 4> amounts;
    };
    std::map<int, std::vector<Slip>> slips;
    const char* keyNames[] = {"KintaiKey", "SikyuKey", "KoujoKey", "GokeiKey"};
    const char* valueNames[] = {"KintaiJikan", "SikyuKin", "KoujoKin", "GokeiKin"};
    // After three fixed columns come pairs of key and value, group by group. The reading loops
    // below walk the same order, so a change here must be made there too.
    QByteArray sql = "SELECT SyainKey, ShikyuKubun, ShikyuKai";
    for (int g = 0; g < 4; ++g)
        for (int n = 1; n <= kSlotCounts[std::size_t(g)]; ++n)
            sql += QByteArray(", ") + keyNames[g] + QByteArray::number(n) + ", " + valueNames[g] + QByteArray::number(n);
    sql += " FROM tMeisai";
    sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        Slip p{sqlite3_column_int(st, 1), sqlite3_column_int(st, 2), {}};
        int col = 3;
        for (int g = 0; g < 4; ++g)
            for (int n = 1; n <= kSlotCounts[std::size_t(g)]; ++n, col += 2)
                if (const int key = sqlite3_column_int(st, col))
                    p.amounts[std::size_t(g)].emplace(key, sqlite3_column_double(st, col + 1));
        slips[sqlite3_column_int(st, 0)].push_back(std::move(p));
    }
    sqlite3_finalize(st);

    // Index 0 stays unused so that the index equals the ledger column. The month offset counts
    // from the first chosen month: starting in April, April goes to column 1 and June to column 3.
    QStringList payDates(13);
    for (int m : c.months) {
        int y = 0, mm = 0, d = 0;
        decodeDate(kyuyoSikyu(KaisyaDef, m), y, mm, d);
        payDates[m - c.months.first() + 1] = QStringLiteral("%1月%2日").arg(mm).arg(d);
    }
    // The drawing just asks whether the level is non-zero, but sameSheets compares the level
    // itself, so the numbers 1 to 4 matter as well.
    const auto highlight = [](int key) {
        switch (key) {
        case 31: return 1;
        case 43: case 34: return 2;
        case 58: case 51: return 3;
        case 65: return 4;
        default: return 0;
        }
    };
    const auto headerCaption = [](const Item& it) {
        if (it.kind == 0 && it.group == 0)
            return QStringLiteral("---勤怠項目---");
        return it.group == 1 ? QStringLiteral("---支給項目---")
               : it.group == 2 ? QStringLiteral("---控除項目---")
                               : QStringLiteral("---合計項目---");
    };

    std::vector<PlainSheet> out;
    // Sorting by employee code sets the order of the sheets, which has to match that of
    // funcLedgerEmployees for the comparison to hold.
    sqlite3_prepare_v2(h, "SELECT S.SearchKey, S.SyainCD, S.SyainNM, B.BumonLevel, B.BumonNM1, B.BumonNM2, B.BumonNM3,"
                          " B.BumonNM4 FROM mSyain S JOIN mBumon B ON S.Bumon = B.SearchKey ORDER BY S.SyainCD", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const int key = sqlite3_column_int(st, 0);
        QStringList path;
        // Level 0 gives the first name alone, level 3 all four joined by hyphens. The clamp keeps
        // the column between 4 and 7 whatever level is stored.
        for (int l = 0; l <= std::clamp(sqlite3_column_int(st, 3), 0, 3); ++l)
            path << columnText(st, 4 + l);
        const QString bumon = path.join(u'-'), syain = columnText(st, 1) + u':' + columnText(st, 2);
        // An employee without payslips gets an empty list here and still receives two sheets, one
        // for each part, with just the pay dates.
        const std::vector<Slip>& his = slips[key];
        // Collects the item keys over all payslips of the employee. An item found on one of them
        // gets a row, even if its months turn out blank.
        QSet<int> keys;
        for (const Slip& p : his)
            for (const auto& group : p.amounts)
                for (const auto& [k, v] : group)
                    keys.insert(k);
        // Salary sheets come first, then attendance and bonus, the order in which main lists the
        // two parts of our sheets.
        for (const bool salary : {true, false}) {
            // The part's items, then its rows: a section opens with its
            // header; a sheet holds 73 rows under the pay dates.
            struct Slot {
                int item;  // -1 a header
                QString caption;
            };
            // The plan opens with one empty sheet, so a part without items still yields a page.
            // Row 0 belongs to the pay dates, hence the count from 1.
            std::vector<std::vector<Slot>> plan(1);
            int row = 1;
            std::set<int> opened;
            for (std::size_t i = 0; i < items.size(); ++i) {
                const Item& it = items[i];
                if (!keys.contains(it.key))
                    continue;
                // Salary payments, deductions and totals form the first part. Attendance and the
                // items of kind 1 go to the second, and higher kinds appear in neither.
                const bool inSalary = it.kind == 0 && it.group >= 1;
                if (inSalary != salary || it.kind > 1)
                    continue;
                // With groups 0 to 3 the sum is unique for a section: kind 1, group 2 gives 6.
                // insert reports true the first time, which is when the header is due.
                if (opened.insert(it.kind * 4 + it.group).second) {
                    if (row > kLedgerRows - 1) {
                        plan.emplace_back();
                        row = 1;
                    }
                    plan.back().push_back({-1, headerCaption(it)});
                    // If the header took the last row, it is repeated on top of a new sheet so
                    // that the items don't start without one. A header on row 73 comes again on
                    // row 1, and its first item goes to row 2.
                    if (++row > kLedgerRows - 1) {
                        plan.emplace_back(1, Slot{-1, headerCaption(it)});
                        row = 2;
                    }
                }
                if (row > kLedgerRows - 1) {
                    plan.emplace_back();
                    row = 1;
                }
                plan.back().push_back({int(i), QString()});
                ++row;
            }
            for (const std::vector<Slot>& planned : plan) {
                PlainSheet sheet{bumon, syain, {}};
                TLedgerRow& dates = sheet.sheet[0];
                dates.caption = QStringLiteral("---支給月日---");
                dates.captionCentred = true;
                for (int m : c.months) {
                    const int col = m - c.months.first() + 1;
                    dates.cells[std::size_t(col)] = payDates[col];
                    dates.centred[std::size_t(col)] = true;
                }
                // Planned row r goes to sheet row r + 1, below the pay dates. The second condition
                // keeps the index inside the sheet.
                for (std::size_t r = 0; r < planned.size() && r + 1 < std::size_t(kLedgerRows); ++r) {
                    TLedgerRow& line = sheet.sheet[r + 1];
                    line.caption = planned[r].caption;
                    if (planned[r].item < 0)
                        continue;
                    const Item& it = items[std::size_t(planned[r].item)];
                    const bool attendance = it.group == 0;
                    const auto text = [&](double v) {
                        return attendance ? QString::number(v, 'f', 2) : grouped(v);
                    };
                    line.caption = it.name;
                    line.highlight = highlight(it.key);
                    double total = 0;
                    bool anyShown = false;
                    for (int m : c.months) {
                        // Takes the first salary payslip of the month. A month without one, or
                        // without this item on it, leaves the cell blank and adds nothing to the
                        // total.
                        const auto p = std::find_if(his.begin(), his.end(),
                                                    [&](const Slip& x) { return x.kind == 0 && x.kai == m; });
                        if (p == his.end())
                            continue;
                        const auto v = p->amounts[std::size_t(it.group)].find(it.key);
                        if (v == p->amounts[std::size_t(it.group)].end())
                            continue;
                        total += v->second;
                        // Print kinds 1 to 3 leave a zero blank; with other kinds it is written
                        // out.
                        const bool shown = !(it.print >= 1 && it.print <= 3 && v->second == 0);
                        if (shown)
                            line.cells[std::size_t(m - c.months.first() + 1)] = text(v->second);
                        anyShown = anyShown || shown;
                    }
                    // Item 5 and the attendance item named in tKmkLink get no total for the year,
                    // even when their months are filled.
                    const bool noTotal = attendance && (it.key == 5 || (kintai14 != 0 && it.key == kintai14));
                    // The total appears when at least one month was shown, so a row of hidden
                    // zeros stays blank to its end. Attendance item 1 brings 1.25 a month, 13.75
                    // from January to November.
                    if (anyShown && !noTotal)
                        line.cells[13] = text(total);
                }
                out.push_back(std::move(sheet));
            }
        }
    }
    sqlite3_finalize(st);
    return out;
}

// Returns seconds, from opening the database to the finished PDF. The sheets go back through made,
// so the comparison in main costs this side no time.
double ledgerDirect(const TLedgerChoice& c, const QString& file, const QString& path, std::vector<PlainSheet>* made)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    *made = plainSheets(h, c);
    sqlite3_close(h);
    const std::vector<PlainSheet>& sheets = *made;
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape, QMarginsF()));
    QPainter p(&writer);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Device units per millimetre: 1200 / 25.4 is about 47.2. All positions below are given in
    // millimetres and scaled by it.
    const double px = writer.logicalDpiX() / 25.4;
    const auto face = [&](double size, int style = 0) {
        // The style is a bit mask whose bits 1 and 4 are passed on separately, so the 5 used for
        // the title sets both.
        return bench::benchFace(&writer, QStringLiteral("ＭＳ 明朝"), size, style & 1, style & 4);
    };
    const bench::BenchFace f15 = face(15, 5), f10 = face(10), f9 = face(9), f8 = face(8);
    enum { L = bench::BenchLeft, R = bench::BenchRight, C = bench::BenchCentre };
    // The grid starts 24 mm from the left and the top. It is 14 columns of 27 mm wide, 378 in all,
    // and 75 rows of 3.5 mm high, 262.5 in all.
    constexpr double left = 24, top = 5, grid = 24;
    // x counts from the left edge of the grid, but y from the top of the page, so callers add top
    // or grid to y themselves.
    const auto text = [&](const bench::BenchFace& f, const QString& s, double x, double y, int align) {
        bench::benchText(p, f, s, (left + x) * px, y * px, align);
    };
    const QString title = funcLedgerTitle(c.months, QStringLiteral("bench"));
    const QString company = recordText(KaisyaDef.KaisyaMei);
    // Width 0 is a cosmetic pen, one device pixel wide at any scale.
    const QPen thin(Qt::black, 0);
    for (std::size_t n = 0; n < sheets.size(); ++n) {
        const PlainSheet& s = sheets[n];
        // The writer already stands on its first page, so a new one is begun from the second sheet
        // on; doing it for the first would leave a blank page.
        if (n > 0)
            writer.newPage();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(211, 211, 211));
        // The shades are painted before the rules and the texts, since later painting covers
        // earlier.
        p.drawRect(QRectF(left * px, grid * px, 378 * px, 3.5 * px));
        for (int r = 0; r < kLedgerRows; ++r) {
            if (s.sheet[std::size_t(r)].highlight)
                p.drawRect(QRectF(left * px, (grid + 3.5 * (r + 1)) * px, 378 * px, 3.5 * px));
        }
        p.setPen(thin);
        p.setBrush(Qt::NoBrush);
        // Draws the inner rules alone; the outer edges follow as the thick frame.
        for (int i = 1; i < kLedgerColumns; ++i)
            p.drawLine(QPointF((left + 27 * i) * px, grid * px), QPointF((left + 27 * i) * px, (grid + 262.5) * px));
        for (int i = 1; i < 75; ++i)
            p.drawLine(QPointF(left * px, (grid + 3.5 * i) * px), QPointF((left + 378) * px, (grid + 3.5 * i) * px));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        // The frame is made of filled bars 0.4 mm thick, centred on the edge. The extra 0.4 mm in
        // length closes the corners.
        for (double y : {0.0, 262.5})
            p.drawRect(QRectF((left - 0.2) * px, (grid + y - 0.2) * px, 378.4 * px, 0.4 * px));
        for (double x : {0.0, 378.0})
            p.drawRect(QRectF((left + x - 0.2) * px, (grid - 0.2) * px, 0.4 * px, 262.9 * px));
        // The bars were filled without a pen, so the pen is set again for the texts that follow.
        p.setPen(Qt::black);
        text(f15, title, 190, top + 6, C);
        text(f10, company, 1, top + 10, L);
        text(f10, s.bumon, 1, top + 14.5, L);
        text(f10, s.syain, 184, top + 14.5, C);
        text(f10, QStringLiteral("Page:%1").arg(int(n + 1), 5), 360, top + 14.5, L);
        for (int m = 0; m < c.months.size(); ++m)
            text(f9, funcLedgerMonthCaption(c.months[m]), 27 * (m + 1) + 13.5, grid + 0.5, C);
        text(f9, QStringLiteral("合　計"), 27 * 13 + 13.5, grid + 0.5, C);
        for (int r = 0; r < kLedgerRows; ++r) {
            const TLedgerRow& row = s.sheet[std::size_t(r)];
            // The month captions take the first grid row, so sheet row 0 lies one row lower: 24 +
            // 3.5 + 0.5 puts its text at 28 mm.
            const double y = grid + 3.5 * (r + 1) + 0.5;
            text(f8, row.caption, row.captionCentred ? 13.5 : 3, y, row.captionCentred ? C : L);
            for (int col = 1; col < kLedgerColumns; ++col) {
                const bool centred = row.centred[std::size_t(col)];
                // Amounts end 1 mm before the right edge of their column, and centred texts use
                // its middle: for column 1 that is 53 and 40.5 mm.
                text(f8, row.cells[std::size_t(col)], centred ? 27 * col + 13.5 : 27 * col + 26, y, centred ? C : R);
            }
        }
    }
    // Ending the painter completes the PDF, so it must happen before the clock is read.
    p.end();
    return timer.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built, because the platform plugin is chosen there. A value given
    // from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int employees = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    QTemporaryDir drive;
    bench::keepWhenAsked(drive);
    bench::QuietScope quiet;
    if (!makeCompany(drive.path(), employees)) {
        std::fprintf(stderr, "no company\n");
        return 1;
    }
    db::Database company(QStringLiteral("Kelton"));
    const db::Database work(QStringLiteral("KeltonTemp"));

    // 2. The withholding materials against the recalculation alone, each
    // finding December's payslips changed since they were stored.
    const auto touch = [&] {
        // Raises the first payment of December by one, so the payslips differ from their last
        // calculation before each timed part.
        company.execSQL(QStringLiteral("UPDATE \"tMeisai.DB\" SET SikyuKin1 = SikyuKin1 + 1 WHERE ShikyuKai = 12"));
    };
    // Five rounds of each, by turns, the median of each taken: the first
    // of them pays for preparing what the engine keeps for the run.
    std::vector<double> recalcs, refreshes, syotokus;
    TSyotokuResult result;
    const TSyotokuChoice choice{SyotokuMonth, 12};
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        // The change to the table is made before the clock starts, so it does not count as
        // recalculation.
        touch();
        timer.start();
        for (int k = 1; k <= employees; ++k)
            funcReCalcAlone(k, 1, QStringLiteral("bench"));
        recalcs.push_back(bench::seconds(timer));
        // The payslips are changed again so that the refresh has the same work to do as the
        // recalculation; the restart leaves this out too.
        touch();
        timer.restart();
        procSyotokuRefresh(choice, QStringLiteral("bench"));
        // The clock runs on after this reading, so the next one holds the refresh plus the
        // gathering and the lines. The printout subtracts the two to show the rest.
        refreshes.push_back(bench::seconds(timer));
        const std::optional<TSyotokuInput> in = funcSyotokuGather(choice);
        result = funcSyotokuCompute(*in, QStringLiteral("bench"));
        syotokus.push_back(bench::seconds(timer));
    }
    const double recalc = bench::median(recalcs), refresh = bench::median(refreshes),
                 syotoku = bench::median(syotokus);

    // 1. The ledger, December finalised so that it reads as stored.
    company.execSQL(QStringLiteral("UPDATE \"tKakutei.DB\" SET KyuyoKakutei12 = 1"));
    TLedgerChoice c;
    c.months = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (int k = 1; k <= employees; ++k)
        c.employees << k;
    // A ledger for one employee runs first, so that costs of first use don't fall into the
    // measured run.
    TLedgerChoice warm = c;
    warm.employees = {1};
    ledgerOurs(warm, drive.filePath(QStringLiteral("warm.pdf")));
    const LedgerTimes o = ledgerOurs(c, drive.filePath(QStringLiteral("ours.pdf")));
    std::vector<PlainSheet> sheets;
    {
        // Our sheets are filled a second time here, outside both clocks, just to have them for the
        // comparison.
        const TLedgerFill fill(c, 0, false);
        for (const TLedgerEmployee& e : funcLedgerEmployees(c)) {
            const TLedgerSheets s = funcLedgerSheetsOf(fill, e.SyainKey);
            // Salary before attendance and bonus, as in plainSheets; the other order would make
            // equal sheets count as different.
            for (const auto* part : {&s.salary, &s.attendanceBonus})
                for (const TLedgerSheet& sheet : *part)
                    sheets.push_back({e.bumonPath(), e.SyainCD + u':' + e.SyainNM, sheet});
        }
    }
    std::vector<PlainSheet> plainMade;
    // Reads the same database file as our run, through its own read-only connection.
    const double plain = ledgerDirect(c, company.filePath(), drive.filePath(QStringLiteral("direct.pdf")), &plainMade);
    const bool same = sameSheets(plainMade, sheets);
    procFreeReportForm();

    std::printf("wage ledger of %d employees to PDF (%d A3 sheets)\n", employees, o.pages);
    std::printf("  ours          %7.2f s  (gathering and page table %.2f s, sheets filled and laid out %.2f s,"
                " PDF %.2f s)\n",
                o.total, o.gather, o.layout, o.pdf);
    std::printf("  direct        %7.2f s  (plain SQLite, sheets planned and filled, QPainter on QPdfWriter;"
                " the same sheets: %s)\n",
                plain, same ? "yes" : "NO");
    std::printf("  ratio         %7.2f  (goal: at most 1.5)\n", o.total / plain);
    std::printf("  PDF sizes     ours %lld bytes, direct %lld bytes\n",
                QFileInfo(drive.filePath(QStringLiteral("ours.pdf"))).size(),
                QFileInfo(drive.filePath(QStringLiteral("direct.pdf"))).size());
    std::printf("withholding materials of December, %d employees (%d lines)\n", employees, int(result.lines.size()));
    std::printf("  ours          %7.2f s  (refresh of December and the year-end %.2f s, gathering and lines %.2f s;"
                " medians)\n",
                syotoku, refresh, syotoku - refresh);
    std::printf("  recalculation %7.2f s  (December's payslips alone through the engine)\n", recalc);
    // The extra is relative to the recalculation: 2.3 s against 2.0 s prints 15 %. The 5 s limit
    // applies to the whole, refresh included.
    std::printf("  the report adds %.0f %% (goal: under 20 %%), all %s 5 s\n", 100 * (syotoku - recalc) / recalc,
                syotoku < 5 ? "under" : "over");
    funcTableClose(QStringLiteral("bench"));
    // The exit code tells whether the sheets agree. A goal that is missed shows in the printout
    // but does not change it.
    return same ? 0 : 1;
}
