// The pay and deduction list of a 1,000-employee company with 60 items to
// PDF: ours (gathering the employees, items and payslips, the columns and
// page sets, the report built on the report engine, laid out and written)
// against the plain way: the items and every payslip with its employee and
// department read by two plain SQLite statements, the employee, department
// subtotal and total columns summed and their texts formed in plain C++,
// seven columns a page, and the same texts, bars, lines and shades drawn
// straight onto a QPdfWriter with QPainter, all inside its clock. The
// plain pages' texts must be ours. Both in one run.
//
//   month_list_bench [employees]
#include "bench/BenchPlainText.h"
#include "bench/BenchCompany.h"
#include "bench/BenchNotice.h"
#include "bench/BenchPdf.h"
#include "engine/EngineNotice.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "payreports/MonthList.h"
#include "payreports/ui/MonthListPrint.h"
#include "payreports/uSortBumon.h"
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

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

using namespace wd;
using namespace wd::payreports;

namespace {

using bench::grouped;

// The number of rows on the list. makeCompany fills up to it with items of its own, if the bench
// company has too few that fit a payslip.
constexpr int kItems = 60;

// June finalised (the list reads it as stored), four departments, and every
// employee's payslip holding all 60 listed items.
bool makeCompany(const QString& drive, int employees)
{
    if (bench::makeBenchCompany(drive, QStringLiteral("bench"), false).isEmpty())
        return false;
    const QString temp = drive + QStringLiteral("/Holdra/Kelton/Db/Temp");
    QDir().mkpath(temp);
    // The alias has to exist before main opens KeltonTemp, and its folder is made just before it.
    db::setAlias(QStringLiteral("KeltonTemp"), temp, true);
    bench::setBenchCompanyRecord(6);
    db::Database company(QStringLiteral("Kelton"));
    db::Transaction tr(company);
    // All items are first marked with PrintFlg 1, which keeps them off the list; the chosen ones
    // get 0 again further down. The departments are cleared to make room for the four added below,
    // which use keys 1 to 4.
    company.execSQL(QStringLiteral("UPDATE \"mKoumoku.DB\" SET PrintFlg = 1, PrnKubun = 0;"
                                   " UPDATE \"tKakutei.DB\" SET KyuyoKakutei6 = 1; DELETE FROM \"mBumon.DB\""));
    // The first 60 salary pay, deduction and total items, at most as many
    // of a group as a payslip has slots for it.
    std::array<QList<int>, 4> keys;
    {
        db::Query q(company, QStringLiteral("SELECT SearchKey, ItemGroup FROM \"mKoumoku.DB\" WHERE ShikyuKubun = 0"
                                            " AND ItemGroup > 0 AND COALESCE(ItemAttr, 0) <> 5 ORDER BY SearchKey"));
        int n = 0;
        for (q.open(); !q.eof() && n < kItems; q.next()) {
            const int g = q.field(1).asInteger();
            // An item whose group has no slot left on the payslip is passed over without being
            // counted, so the search goes on to later items of other groups.
            if (keys[std::size_t(g)].size() >= kSlotCounts[std::size_t(g)])
                continue;
            keys[std::size_t(g)] << q.field(0).asInteger();
            ++n;
        }
        q.close();
        // Items of the company's own up to 60, in the groups with slots left.
        db::Table items(company, QStringLiteral("mKoumoku.DB"));
        // Does nothing if 60 items were found. Otherwise keys count up from 900, which must be
        // unused; 57 found items would add 900, 901 and 902. They go to group 1 until its slots
        // are full, then to group 2, which has to have room for the rest.
        for (int key = 900; n < kItems; ++key) {
            const int g = keys[1].size() < kSlotCounts[1] ? 1 : 2;
            items.append();
            items[QStringLiteral("SearchKey")].setAsInteger(key);
            items[QStringLiteral("SortKey")].setAsInteger(key);
            items[QStringLiteral("ShikyuKubun")].setAsInteger(0);
            items[QStringLiteral("ItemGroup")].setAsInteger(g);
            items[QStringLiteral("ItemSign")].setAsString(QStringLiteral("BENCH%1").arg(key));
            items[QStringLiteral("ItemMei")].setAsString(QStringLiteral("手当%1").arg(key));
            items[QStringLiteral("ItemAttr")].setAsInteger(1);
            items.post();
            keys[std::size_t(g)] << key;
            ++n;
        }
    }
    QVariantList all;
    for (const auto& g : keys)
        for (int k : g)
            all << k;
    // Items added above were never given a PrintFlg, so this also sets it for them. The commit
    // comes later, but the same connection already sees the new rows.
    db::Query show(company, QStringLiteral("UPDATE \"mKoumoku.DB\" SET PrintFlg = 0 WHERE SearchKey IN (:Keys)"));
    show.bindList(QStringLiteral("Keys"), all);
    show.execSQL();

    db::Table bumon(company, QStringLiteral("mBumon.DB"));
    const char* names[] = {"本社", "営業部", "製造部", "総務部"};
    for (int b = 1; b <= 4; ++b) {
        bumon.append();
        bumon[QStringLiteral("SearchKey")].setAsInteger(b);
        bumon[QStringLiteral("BumonLevel")].setAsInteger(0);
        bumon[QStringLiteral("BumonCD1")].setAsString(QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0')));
        bumon[QStringLiteral("BumonNM1")].setAsString(QString::fromUtf8(names[b - 1]));
        bumon.post();
    }
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    db::Table meisai(company, QStringLiteral("tMeisai.DB"));
    const char* groupKey[] = {"", "SikyuKey%1", "KoujoKey%1", "GokeiKey%1"};
    const char* groupKin[] = {"", "SikyuKin%1", "KoujoKin%1", "GokeiKin%1"};
    // Employee and payslip share the number k as their key, which makes the link between them
    // plain and lets listOf name the employees as 1 to the count.
    for (int k = 1; k <= employees; ++k) {
        syain.append();
        syain[QStringLiteral("SearchKey")].setAsInteger(k);
        syain[QStringLiteral("SyainCD")].setAsString(QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')));
        syain[QStringLiteral("SyainNM")].setAsString(QStringLiteral("給与 太郎%1").arg(k));
        // Spreads the employees evenly over departments 1 to 4: employee 1 goes to 2, employee 3
        // to 4 and employee 4 to 1. With 1,000 employees each department has 250.
        syain[QStringLiteral("Bumon")].setAsInteger(1 + k % 4);
        syain[QStringLiteral("KyuyoMeisai")].setAsInteger(1);
        syain.post();
        meisai.append();
        meisai[QStringLiteral("SearchKey")].setAsInteger(k);
        meisai[QStringLiteral("SyainKey")].setAsInteger(k);
        meisai[QStringLiteral("ShikyuKubun")].setAsInteger(0);
        meisai[QStringLiteral("ShikyuKai")].setAsInteger(6);
        for (int g = 1; g <= 3; ++g) {
            // Slots are filled from number 1 without gaps, the item's key in one field and its
            // amount in the partner field of the same number. Slots beyond the group's items are
            // left as they are.
            for (int n = 0; n < keys[std::size_t(g)].size(); ++n) {
                meisai[QString::fromLatin1(groupKey[g]).arg(n + 1)].setAsInteger(keys[std::size_t(g)][n]);
                // The thousands tell the slot and the remainder tells the employee. Employee 1000
                // has 1,023 in the first slot and 2,023 in the second. As the remainder stays
                // below 977, amounts of two slots never overlap.
                meisai[QString::fromLatin1(groupKin[g]).arg(n + 1)].setAsCurrency(1000 * (n + 1) + k % 977);
            }
        }
        meisai.post();
    }
    tr.commit();
    return true;
}

// Only describes the list; the rows are not there until gather() is called on the result, as
// ours() does. The employee numbers match those makeCompany gave out, so the count must not exceed
// its count.
TMonthListData listOf(int employees)
{
    TMonthListChoice c;
    c.months = {6};
    for (int k = 1; k <= employees; ++k)
        c.employees << k;
    c.sortKind = 1;
    return TMonthListData(funcMonthListShape(MonthListKind::SikyuKoujyo, 0), c);
}

// Times in seconds. The total is read after the report is freed, so it can be slightly more than
// the sum of the four parts.
struct OursTimes {
    double total = 0, gather = 0, build = 0, layout = 0, pdf = 0;
    int pages = 0;
};

// One timer runs through and each part is what has passed since the part before. Readings of 0.5,
// 0.8 and 0.9 s mean 0.5 gathering, 0.3 building and 0.1 laying out. Either out pointer may be
// null, as in the warm-up.
OursTimes ours(int employees, const QString& path, QList<TMLPageSet>* setsOut, TMonthListData* dataOut)
{
    OursTimes t;
    QElapsedTimer timer;
    timer.start();
    TSortBumonRun sortBumon;
    TMonthListData data = listOf(employees);
    // Gathering comes before the columns, since both the columns and the page sets are formed from
    // the data object it fills.
    data.gather();
    const QList<TMLPageSet> sets = funcMonthListPageSets(data, funcMonthListColumns(data, TMonthListPayslips(data), false));
    t.gather = timer.nsecsElapsed() / 1e9;
    // The report is built into the global MyReport, which the layout reads next. It is freed after
    // the PDF is written, so that the document is finished with before its source goes.
    procMonthListReport(data, sets, QColor(211, 211, 211));
    t.build = timer.nsecsElapsed() / 1e9 - t.gather;
    const report::Document doc = report::layoutReport(*MyReport);
    t.layout = timer.nsecsElapsed() / 1e9 - t.gather - t.build;
    t.pages = doc.pageCount();
    QString error;
    // A failed PDF is reported but does not stop the run; the comparison of the texts doesn't
    // depend on the file.
    if (!report::writePdf(doc, path, &error))
        std::fprintf(stderr, "our PDF failed: %s\n", qPrintable(error));
    t.pdf = timer.nsecsElapsed() / 1e9 - t.gather - t.build - t.layout;
    procFreeReport(MyReport);
    t.total = timer.nsecsElapsed() / 1e9;
    // The copies for the caller are made after the total is taken, so they don't count as part of
    // the list's time.
    if (setsOut)
        *setsOut = sets;
    if (dataOut)
        *dataOut = data;
    return t;
}

// ------------------------------------------------------------ plain way

// One page of the plain way: its column heads, and of each row the shade
// and the texts of the name and the seven values.
struct PlainPage {
    std::array<TMLHeader, 7> heads;
    std::vector<std::pair<bool, std::array<QString, 8>>> rows;
};

// True only if the pages agree in number, order, heads, row shades and texts. Positions, fonts and
// lines are not compared.
bool samePages(const std::vector<PlainPage>& a, const std::vector<PlainPage>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t n = 0; n < a.size(); ++n) {
        for (std::size_t j = 0; j < 7; ++j)
            if (a[n].heads[j].upper != b[n].heads[j].upper || a[n].heads[j].lower != b[n].heads[j].lower)
                return false;
        if (a[n].rows != b[n].rows)
            return false;
    }
    return true;
}

// Our pages' texts, for the check.

std::vector<PlainPage> plainPages(const TMonthListData& d, const QList<TMLPageSet>& sets)
{
    std::vector<PlainPage> out;
    for (const TMLPageSet& s : sets) {
        for (int first = 0; first < s.rows.size(); first += d.blueprint.rowsPerPage) {
            PlainPage p;
            for (int j = 0; j < s.columns.size(); ++j)
                p.heads[std::size_t(j)] = funcMonthListHeader(d, s, j);
            for (int r = first; r < std::min<int>(int(s.rows.size()), first + d.blueprint.rowsPerPage); ++r) {
                const int i = s.rows[r];
                std::array<QString, 8> texts;
                texts[0] = d.items[i].ItemMei;
                for (int j = 0; j < s.columns.size(); ++j) {
                    // A column without a value for the item leaves the text empty, which is
                    // different from a value of zero.
                    if (const auto& v = s.columns[j].values[i])
                        texts[std::size_t(j + 1)] = funcMonthListValueText(d.items[i], *v);
                }
                p.rows.emplace_back(d.items[i].shaded, texts);
            }
            out.push_back(p);
        }
    }
    return out;
}

// The text cut to 14 bytes of CP932, a character never halved.
QString cut14(const QString& text)
{
    int bytes = 0;
    qsizetype n = 0;
    for (; n < text.size(); ++n) {
        const char16_t u = text[n].unicode();
        // ASCII and the half-width katakana from U+FF61 to U+FF9F take one byte in CP932; other
        // characters are counted as two.
        const int w = u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F) ? 1 : 2;
        if (bytes + w > 14)
            break;
        bytes += w;
    }
    return text.left(n);
}

// The length is taken from SQLite instead of searching for the end of the text. A NULL column
// gives a null pointer with length 0 and so an empty string.
QString text(sqlite3_stmt* st, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
}

// The plain way's pages: the items and the payslips read by plain SQLite,
// the columns summed and their texts formed in plain C++.
std::vector<PlainPage> plainGather(sqlite3* h, int rowsPerPage)
{
    // Keys of the items whose rows are shaded. The set must agree with the shaded flag of our
    // items, because the shade is part of the page comparison.
    static const QSet<int> shadedKeys = {28, 30, 31, 33, 34, 39, 40, 43, 48, 49, 51, 58, 65, 78};
    struct Item {
        int key, group;
        QString name;
    };
    std::vector<Item> items;
    // Leads from a payslip slot to the item's row. The group is part of the key because the slot's
    // own group is known from its column name.
    std::map<std::pair<int, int>, std::size_t> itemAt;  // group and key
    sqlite3_stmt* st = nullptr;
    // The conditions pick the items makeCompany switched on, and the sorting gives the list's rows
    // from top to bottom. Both must follow our list, or the comparison fails.
    sqlite3_prepare_v2(h,
                       "SELECT SearchKey, ItemGroup, ItemMei FROM mKoumoku WHERE ShikyuKubun = 0"
                       " AND COALESCE(PrintFlg, 0) = 0 AND COALESCE(ItemAttr, 0) <> 5 AND ItemGroup IN (1, 2, 3)"
                       " ORDER BY ItemGroup, SortKey",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        itemAt[{sqlite3_column_int(st, 1), sqlite3_column_int(st, 0)}] = items.size();
        items.push_back({sqlite3_column_int(st, 0), sqlite3_column_int(st, 1), text(st, 2)});
    }
    sqlite3_finalize(st);

    // The columns: each employee's, his department's subtotal when the
    // department changes, the total at the end.
    struct Column {
        TMLHeader head;
        // One entry for each item row. An empty entry prints as a blank, while a stored zero
        // counts as a value.
        std::vector<std::optional<qint64>> values;
    };
    std::vector<Column> columns;
    const std::size_t n = items.size();
    std::vector<std::optional<qint64>> department(n), total(n);
    int inDepartment = 0, all = 0;
    QString departmentName;
    // Appends a column with a copy of the sums and then empties them, so the next department
    // starts again from no values. The item count n stays the size.
    const auto close = [&](std::vector<std::optional<qint64>>& sums, TMLHeader head) {
        columns.push_back({std::move(head), sums});
        sums.assign(n, std::nullopt);
    };
    const char* groupNames[] = {"Sikyu", "Koujo", "Gokei"};
    QByteArray sql = "SELECT S.SyainCD, S.SyainNM, S.Bumon, B.BumonNM1";
    // Adds the key and amount fields in pairs, by group and then by slot. The reading loop below
    // walks the result columns in the same order from column 4, so the two must be changed
    // together.
    for (int g = 1; g <= 3; ++g)
        for (int s = 1; s <= kSlotCounts[std::size_t(g)]; ++s)
            sql += QByteArray(", M.") + groupNames[g - 1] + "Key" + QByteArray::number(s) + ", M." + groupNames[g - 1]
                   + "Kin" + QByteArray::number(s);
    sql += " FROM mSyain S JOIN mBumon B ON S.Bumon = B.SearchKey JOIN tMeisai M ON M.SyainKey = S.SearchKey"
           " AND M.ShikyuKubun = 0 AND M.ShikyuKai = 6"
           " ORDER BY B.BumonLevel, B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4, S.SyainCD, S.SearchKey";
    sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
    // -1 stands for no row read yet, so the first employee doesn't close a department.
    int previous = -1;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const int bumon = sqlite3_column_int(st, 2);
        // Must come before the name is replaced below: departmentName still holds the department
        // just ended. The count is put in the head and set back to 0 in the same expression.
        if (previous >= 0 && bumon != previous)
            close(department, {cut14(departmentName), QString::number(std::exchange(inDepartment, 0)) + QStringLiteral("名")});
        previous = bumon;
        departmentName = text(st, 3);
        Column c{{text(st, 0), cut14(text(st, 1))}, std::vector<std::optional<qint64>>(n)};
        int col = 4;
        for (int g = 1; g <= 3; ++g)
            for (int s = 1; s <= kSlotCounts[std::size_t(g)]; ++s, col += 2) {
                const auto it = itemAt.find({g, sqlite3_column_int(st, col)});
                // A slot whose key is not on the list is skipped, and so is a second slot with a
                // key already taken for this employee. Such amounts go into neither the subtotal
                // nor the total.
                if (it == itemAt.end() || c.values[it->second])
                    continue;
                // SQLite hands the amount over as a floating-point number. Rounding it to whole
                // yen before adding keeps the sums exact over many employees.
                const qint64 yen = std::llround(sqlite3_column_double(st, col + 1));
                c.values[it->second] = yen;
                department[it->second] = department[it->second].value_or(0) + yen;
                total[it->second] = total[it->second].value_or(0) + yen;
            }
        ++inDepartment;
        ++all;
        columns.push_back(std::move(c));
    }
    sqlite3_finalize(st);
    // No later row marks the end of the last department, so it is closed here. With no employees
    // this is skipped, but the total column is still made, with 0 people.
    if (previous >= 0)
        close(department, {cut14(departmentName), QString::number(inDepartment) + QStringLiteral("名")});
    close(total, {QStringLiteral("総合計"), QString::number(all) + QStringLiteral("名")});

    std::vector<PlainPage> out;
    // Columns are cut by sevens first and rows second, so the rows of one set of columns follow
    // each other. With 1,000 employees there are 1,000 + 4 + 1 = 1,005 columns, which makes 144
    // groups, the last with 4 columns.
    for (std::size_t first = 0; first < columns.size(); first += 7) {
        const std::size_t last = std::min(columns.size(), first + 7);
        for (std::size_t row = 0; row < n; row += std::size_t(rowsPerPage)) {
            PlainPage p;
            for (std::size_t j = first; j < last; ++j)
                p.heads[j - first] = columns[j].head;
            for (std::size_t i = row; i < std::min(n, row + std::size_t(rowsPerPage)); ++i) {
                std::array<QString, 8> texts;
                texts[0] = items[i].name;
                for (std::size_t j = first; j < last; ++j)
                    if (columns[j].values[i])
                        texts[j - first + 1] = grouped(*columns[j].values[i]);
                p.rows.emplace_back(shadedKeys.contains(items[i].key), texts);
            }
            out.push_back(std::move(p));
        }
    }
    return out;
}

// Returns the seconds from opening the database to the finished PDF. From the list data it takes
// only the blueprint and the chosen months; items and amounts are read from the file. The pages go
// back through made, so they can be compared outside the clock.
double direct(const TMonthListData& d, const QString& file, const QString& path, std::vector<PlainPage>* made)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    *made = plainGather(h, d.blueprint.rowsPerPage);
    sqlite3_close(h);
    const std::vector<PlainPage>& pages = *made;
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&writer);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Dots in a millimetre, so positions below can be given in millimetres from the page's corner:
    // 1200 / 25.4 is about 47.2. The page margins are set to zero for the same reason.
    const double px = writer.logicalDpiX() / 25.4;
    const auto face = [&](double size, bool bold = false) {
        return bench::benchFace(&writer, QStringLiteral("ＭＳ Ｐ明朝"), size, bold);
    };
    // The three faces are made once for the whole run, not for each page or text.
    const bench::BenchFace f16 = face(16, true), f10 = face(10, true), f9 = face(9);
    enum { L = bench::BenchLeft, R = bench::BenchRight, C = bench::BenchCentre };
    const auto text = [&](const bench::BenchFace& f, const QString& s, double x, double y, int align) {
        bench::benchText(p, f, s, x * px, y * px, align);
    };
    const QPen thin(Qt::black, 0.1 * px);
    const QString title = d.blueprint.title, company = recordText(KaisyaDef.KaisyaMei);
    const QString period = funcMonthListPeriod(0, d.choice.months);
    const double pitch = d.blueprint.rowPitch;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        const PlainPage& pg = pages[n];
        // The writer begins with its first page open, so a new page is called for from the second
        // on; otherwise the file would start with a blank one.
        if (n > 0)
            writer.newPage();
        // Shades are painted first, because painting covers what lies beneath: the texts and lines
        // drawn later would vanish under them.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(211, 211, 211));
        p.drawRect(QRectF(20 * px, 30 * px, 180 * px, 10 * px));
        for (std::size_t r = 0; r < pg.rows.size(); ++r) {
            p.setBrush(pg.rows[r].first ? QColor(211, 211, 211) : QColor(Qt::white));
            p.drawRect(QRectF(20 * px, (40 + r * pitch - 0.1) * px, 180 * px, pitch * px));
        }
        p.setPen(Qt::black);
        text(f16, title, 110, 12, C);
        text(f9, company, 20, 20, L);
        text(f9, QStringLiteral("Page:%1").arg(int(n + 1), 5), 186, 20, L);
        text(f10, period, 110, 20, C);
        // Each column is 22.5 mm wide and the name column takes the first width, from 20 to 42.5.
        // The first head is centred at 20 + 22.5 + 11.25 = 53.75. Seven more widths end at 200,
        // the right edge of the frame.
        for (int j = 0; j < 7; ++j) {
            text(f9, pg.heads[std::size_t(j)].upper, 20 + 22.5 * (j + 1) + 11.25, 31, C);
            text(f9, pg.heads[std::size_t(j)].lower, 20 + 22.5 * (j + 1) + 11.25, 35, C);
        }
        for (std::size_t r = 0; r < pg.rows.size(); ++r) {
            const double y = 40 + r * pitch + 1;
            text(f9, pg.rows[r].second[0], 22, y, L);
            // Amounts end 1 mm before the column's right line: the first at 64 with the line at
            // 65.
            for (int j = 1; j <= 7; ++j)
                text(f9, pg.rows[r].second[std::size_t(j)], 20 + 22.5 * j + 21.5, y, R);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        // The frame is drawn as filled bars 0.4 mm thick, centred on their position: the top one
        // covers 29.8 to 30.2. The upright bars run from 29.8 to 0.2 below the frame's bottom, so
        // the corners close.
        for (double y : {30.0, 40.0, d.blueprint.frameBottom})
            p.drawRect(QRectF(19.8 * px, (y - 0.2) * px, 180.4 * px, 0.4 * px));
        for (double x : {20.0, 200.0})
            p.drawRect(QRectF((x - 0.2) * px, 29.8 * px, 0.4 * px, (d.blueprint.frameBottom - 29.6) * px));
        p.setPen(thin);
        p.setBrush(Qt::NoBrush);
        // The grid covers the whole frame even if the page has fewer rows. It has its own pitch
        // from the blueprint, apart from the row pitch used for the shades and texts.
        for (int r = 1; r < d.blueprint.rowsPerPage; ++r)
            p.drawLine(QPointF(20 * px, (40 + r * d.blueprint.gridPitch) * px), QPointF(200 * px, (40 + r * d.blueprint.gridPitch) * px));
        for (int j = 1; j <= 7; ++j)
            p.drawLine(QPointF((20 + 22.5 * j) * px, 30 * px), QPointF((20 + 22.5 * j) * px, d.blueprint.frameBottom * px));
    }
    // Ending the painter completes the PDF, so it has to happen before the time is read.
    p.end();
    return timer.nsecsElapsed() / 1e9;
}

}  // namespace

// The exit code is 0 only if both ways gave the same texts. The speed ratio is printed but does
// not affect it.
int main(int argc, char** argv)
{
    // Qt chooses its platform when the application object is made, so the variable has to be set
    // before that. A value already given from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // At least one employee, so a word or a zero as argument doesn't lead to an empty list.
    const int employees = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    QTemporaryDir drive;
    bench::QuietScope quiet;
    if (!makeCompany(drive.path(), employees)) {
        std::fprintf(stderr, "no company\n");
        return 1;
    }
    // The program keeps its databases connected, as the data module does.
    const db::Database company(QStringLiteral("Kelton")), work(QStringLiteral("KeltonTemp"));
    // A short list first, so that neither side pays for loading the fonts.
    ours(1, drive.filePath(QStringLiteral("warm.pdf")), nullptr, nullptr);

    QList<TMLPageSet> sets;
    TMonthListData data = listOf(employees);
    // Hands back the gathered data and the page sets, which are needed twice: the blueprint for
    // the direct drawing, and the texts for the comparison.
    const OursTimes o = ours(employees, drive.filePath(QStringLiteral("ours.pdf")), &sets, &data);
    std::vector<PlainPage> plainMade;
    const double plain = direct(data, company.filePath(), drive.filePath(QStringLiteral("direct.pdf")), &plainMade);
    // Both sides are compared in the same page form after the two clocks have stopped, so the
    // check costs neither side time.
    const bool same = samePages(plainMade, plainPages(data, sets));
    procFreeReportForm();

    std::printf("pay and deduction list of %d employees, %d items, to PDF (%d pages)\n", employees,
                int(data.items.size()), o.pages);
    std::printf("  ours          %7.2f s  (gathering %.2f s, report built %.2f s, laid out %.2f s, PDF %.2f s)\n", o.total,
                o.gather, o.build, o.layout, o.pdf);
    std::printf("  direct        %7.2f s  (plain SQLite, columns summed and texts formed, QPainter on QPdfWriter;"
                " the same texts: %s)\n",
                plain, same ? "yes" : "NO");
    // Our whole time over the plain one, both including the writing of the PDF: 3.0 s against 2.0
    // s prints 1.50.
    std::printf("  ratio         %7.2f  (goal: at most 1.5)\n", o.total / plain);
    std::printf("  PDF sizes     ours %lld bytes, direct %lld bytes\n",
                QFileInfo(drive.filePath(QStringLiteral("ours.pdf"))).size(),
                QFileInfo(drive.filePath(QStringLiteral("direct.pdf"))).size());
    return same ? 0 : 1;
}
