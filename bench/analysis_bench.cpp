// The management reports of a 1,000-employee company in 60 departments
// with twelve salary months and two bonus rounds of 40-item payslips:
// the wage trend per department and the department comparison of the
// year's salary, each gathered as the report does (the chosen employees,
// their payslips, the department walk with its branch sums; no
// recalculation) against the plain way, one raw SQLite GROUP BY of the
// same sums per department and payment; then each rendered to PDF
// through the report engine. Then, over twelve months of 30 items kept
// with the payslip history, the per-person pay item trend and the
// landscape summary in 20 job titles, each against one GROUP BY of the
// same cells, and each to PDF. Both ways in one run.
//
//   analysis_bench [employees]
#include "analysis/HikakuData.h"
#include "analysis/uChinginSuiiList.h"
#include "analysis/ui/HikakuReport.h"
#include "analysis/ui/uChinginSuiiList.h"
#include "analysis/ui/uPostkoumokuSyukei.h"
#include "analysis/ui/ukoumokuSuiiList.h"
#include "bench/BenchCompany.h"
#include "bench/BenchNotice.h"
#include "bench/BenchPdf.h"
#include "bench/BenchTiming.h"
#include "engine/EngineNotice.h"
#include "foundation/printing/gReport.h"
#include "platform/db/Database.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

using namespace wd;
using namespace wd::analysis;

namespace {

using bench::seconds;

// The 60 counts department rows, not sections: each of the ten divisions has one row of its own
// and five section rows, 10 * (1 + 5) = 60. seed() relies on this grouping by six, so the count
// has to stay a multiple of six.
constexpr int kDepartments = 60;  // ten divisions of five sections each
// 5 + 22 + 10 + 3 = 40. Each count must stay within the slots a payslip row has for its group: 20
// attendance, 35 payment, 28 deduction and 7 total.
constexpr int kAttendance = 5, kPay = 22, kDeduct = 10, kTotal = 3;  // 40 items a salary payslip
// 25 + 12 + 3 = 40, with no attendance items. The payment and deduction counts are larger than the
// salary's, which is why plainGroupBy() sums as many slots as these say.
constexpr int kBonusPay = 25, kBonusDeduct = 12, kBonusTotal = 3;   // 40 items a bonus payslip

// Runs one or several statements and reports a failure on stderr with the first 200 characters of
// the text, without stopping the program. SQLite leaves out the statements after the failing one
// in the same string.
void exec(sqlite3* db, const QString& sql)
{
    // SQLite allocates the message only on an error, and it must be given back with sqlite3_free.
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n  in %s\n", error, qPrintable(sql.left(200)));
        sqlite3_free(error);
    }
}

// Items, departments, employees and payslips, written straight into the
// company's tables file.
void seed(const QString& file, int employees)
{
    // The seed has a connection of its own, apart from the database classes the reports use, and
    // closes it before main() opens the company again.
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    // One transaction spans everything up to the COMMIT in the last exec. Without it each of the
    // thousands of inserts would be committed by itself, which is far slower on a file.
    exec(db, QStringLiteral("BEGIN"));
    // Items already in the company get PrintFlg 1 while the ones inserted below get 0, so the flag
    // tells the seeded items from the rest. Old departments and payslips go, so that the sums come
    // from seeded rows alone.
    exec(db, QStringLiteral("UPDATE mKoumoku SET PrintFlg = 1; DELETE FROM mBumon; DELETE FROM tMeisai"));
    // Inserts one item. The key also forms its code and name, since %1 stands in three places: key
    // 1101 gives 'B1101' and '項目1101'. SortKey starts at 500 and follows the place in the group.
    const auto item = [&](int key, int kind, int group, int sort, int tani) {
        exec(db, QStringLiteral("INSERT INTO mKoumoku (SearchKey, SortKey, ShikyuKubun, ItemGroup, ItemSign, ItemMei,"
                                " ItemAttr, PrintFlg, PrnKubun, ItemTani) VALUES (%1, 500 + %2, %3, %4, 'B%1', '項目%1', 1, 0,"
                                " 0, %5)")
                     .arg(key).arg(sort).arg(kind).arg(group).arg(tani));
    };
    // Salary items 1001.., bonus items 2001..; the slot of an item is its
    // place in its group.
    for (int i = 0; i < kAttendance; ++i)
        item(1001 + i, 0, 0, i, i == 0 ? 2 : 1);
    for (int i = 0; i < kPay; ++i)
        item(1101 + i, 0, 1, i, 0);
    for (int i = 0; i < kDeduct; ++i)
        item(1201 + i, 0, 2, i, 0);
    for (int i = 0; i < kTotal; ++i)
        item(1301 + i, 0, 3, i, 0);
    for (int i = 0; i < kBonusPay; ++i)
        item(2101 + i, 1, 1, i, 0);
    for (int i = 0; i < kBonusDeduct; ++i)
        item(2201 + i, 1, 2, i, 0);
    for (int i = 0; i < kBonusTotal; ++i)
        item(2301 + i, 1, 3, i, 0);
    // Department keys run from 1 to 60, one above d. For d = 7 the division is 1 and the section
    // 1, so key 8 is section '1' of division '02'; d = 6 is that division's own row, key 7.
    for (int d = 0; d < kDepartments; ++d) {
        const int division = d / 6, section = d % 6;  // section 0 is the division itself
        const QString cd1 = QStringLiteral("%1").arg(division + 1, 2, 10, QLatin1Char('0'));
        if (section == 0)
            exec(db, QStringLiteral("INSERT INTO mBumon (SearchKey, BumonLevel, KaiFlg, BumonCD1, BumonNM1) VALUES"
                                    " (%1, 0, 1, '%2', '事業部%2')")
                         .arg(d + 1).arg(cd1));
        else
            exec(db, QStringLiteral("INSERT INTO mBumon (SearchKey, BumonLevel, KaiFlg, BumonCD1, BumonNM1, BumonCD2,"
                                    " BumonNM2) VALUES (%1, 1, 0, '%2', '事業部%2', '%3', '課%3')")
                         .arg(d + 1).arg(cd1).arg(section));
    }
    // Employees the company already holds lose their department, as the old keys now mean other
    // departments. Those with keys 1 to employees are replaced below and get a new one.
    exec(db, QStringLiteral("UPDATE mSyain SET Bumon = 0"));
    sqlite3_stmt* s = nullptr;
    // OR REPLACE lets a seeded employee take the place of one already stored under the same key.
    // The code is the key in six digits, so 1 becomes '000001'.
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO mSyain (SearchKey, SyainCD, SyainNM, Bumon, KyuyoMeisai, SyoyoMeisai)"
                           " VALUES (?1, printf('%06d', ?1), '社員' || ?1, ?2, 1, 5)",
                       -1, &s, nullptr);
    // The column list and the parameters are built from the same slot counts the fill below steps
    // through: four key columns, then key and amount pairs for 20 attendance, 35 payment, 28
    // deduction and 7 total slots. A change to one of these counts must be made in both places.
    QString cols = QStringLiteral("SearchKey, SyainKey, ShikyuKubun, ShikyuKai");
    for (int n = 1; n <= 40; ++n)
        cols += n <= 20 ? QStringLiteral(", KintaiKey%1, KintaiJikan%1").arg(n) : QString();
    for (int n = 1; n <= 35; ++n)
        cols += QStringLiteral(", SikyuKey%1, SikyuKin%1").arg(n);
    for (int n = 1; n <= 28; ++n)
        cols += QStringLiteral(", KoujoKey%1, KoujoKin%1").arg(n);
    for (int n = 1; n <= 7; ++n)
        cols += QStringLiteral(", GokeiKey%1, GokeiKin%1").arg(n);
    // Column names hold no commas, so the commas plus one give the number of columns: 4 + 40 + 70
    // + 56 + 14 = 184.
    const int columns = int(cols.count(u',')) + 1;
    QString marks;
    for (int c = 1; c <= columns; ++c)
        marks += (c > 1 ? QStringLiteral(", ?") : QStringLiteral("?")) + QString::number(c);
    sqlite3_stmt* m = nullptr;
    sqlite3_prepare_v2(db, QStringLiteral("INSERT INTO tMeisai (%1) VALUES (%2)").arg(cols, marks).toUtf8().constData(), -1,
                       &m, nullptr);
    // Payslip keys run on over all employees and both kinds, 14 for each employee, so 1,000
    // employees make 14,000 rows.
    int row = 0;
    for (int k = 1; k <= employees; ++k) {
        // The employees in the sections, none in the divisions themselves.
        const int section = k % (kDepartments - kDepartments / 6);
        // Spreads the employees over the 50 section rows and skips the division rows 1, 7, 13 and
        // so on. Employee 1 has section 1 and goes to department 3; employee 49 has section 49 and
        // goes to 9 * 6 + 4 + 2 = 60; employee 50 starts again at department 2.
        const int dept = (section / 5) * 6 + section % 5 + 2;
        sqlite3_bind_int(s, 1, k);
        sqlite3_bind_int(s, 2, dept);
        sqlite3_step(s);
        // A statement has to be reset before it can be bound and run for the next employee.
        sqlite3_reset(s);
        for (int kind = 0; kind <= 1; ++kind) {
            for (int kai = 1; kai <= (kind == 0 ? 12 : 2); ++kai) {
                // sqlite3_reset keeps the bound values, so without this a bonus row would carry
                // the attendance items of the salary row before it. Slots not filled below stay
                // NULL.
                for (int c = 1; c <= columns; ++c)
                    sqlite3_bind_null(m, c);
                sqlite3_bind_int(m, 1, ++row);
                sqlite3_bind_int(m, 2, k);
                sqlite3_bind_int(m, 3, kind);
                sqlite3_bind_int(m, 4, kai);
                // The first slot's key is parameter 5, after the four key columns. From here c
                // must move two parameters for each slot, filled or not, for the groups to begin
                // at 45 (payment), 115 (deduction) and 171 (total).
                int c = 5;
                // Fills the first count slots of a group that has max slots, and leaves c at the
                // start of the next group.
                const auto fill = [&](int count, int first, int base, int max) {
                    for (int n = 0; n < max; ++n, c += 2) {
                        // An unused slot is passed over, but the loop header still moves c on by
                        // its two parameters.
                        if (n >= count)
                            continue;
                        sqlite3_bind_int(m, c, first + n);
                        // The amount depends on the slot and the employee but not on the month.
                        // For employee 100 the third payment item (n = 2) is 10000 + 200 + 100 %
                        // 97 = 10203.
                        sqlite3_bind_double(m, c + 1, double(base + 100 * n + k % 97));
                    }
                };
                if (kind == 0) {
                    for (int n = 0; n < 20; ++n, c += 2) {
                        if (n >= kAttendance)
                            continue;
                        sqlite3_bind_int(m, c, 1001 + n);
                        // The first attendance item has a fraction and a unit of its own in
                        // mKoumoku; the other four are a plain 20.
                        sqlite3_bind_double(m, c + 1, n == 0 ? 12.45 : 20);
                    }
                    fill(kPay, 1101, 10000, 35);
                    fill(kDeduct, 1201, 1000, 28);
                    fill(kTotal, 1301, 200000, 7);
                } else {
                    // A bonus has no attendance items, so their 20 slots of two parameters are
                    // stepped over and c goes from 5 to 45.
                    c += 40;
                    fill(kBonusPay, 2101, 50000, 35);
                    fill(kBonusDeduct, 2201, 3000, 28);
                    fill(kBonusTotal, 2301, 400000, 7);
                }
                sqlite3_step(m);
                sqlite3_reset(m);
            }
        }
    }
    sqlite3_finalize(s);
    sqlite3_finalize(m);
    // The marks set are those of the twelfth salary and the second bonus, the last payments
    // seeded. The COMMIT ends the transaction begun at the top; should the UPDATE fail, it would
    // not run, and closing the connection would roll the seed back.
    exec(db, QStringLiteral("UPDATE tKakutei SET KyuyoKakutei12 = 1, SyoyoKakutei2 = 1; COMMIT"));
    sqlite3_close(db);
}

// The 30 items are all kPay = 22 payment items and the first 8 of the deduction items, so the
// count has to lie between kPay and kPay + kDeduct for the keys to exist.
constexpr int kFreeItems = 30, kPosts = 20;

// The history of 2023: each employee's payment of every month with its
// post, and the 30 kept items' amounts (the first 22 payment and 8
// deduction items of the salary payslip).
void seedHistory(const QString& file, int employees)
{
    // Runs after the payslip reports have been timed, again on a connection of its own and in one
    // transaction.
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    exec(db, QStringLiteral("BEGIN; DELETE FROM tBMFreeItem; DELETE FROM tBMFree; DELETE FROM tBeforeMeisai;"
                            " DELETE FROM mPost"));
    // Items 0 to 21 have the keys 1101 to 1122, items 22 to 29 the keys 1201 to 1208. The amounts
    // written below work out their key by the same formula and must keep to it.
    for (int i = 0; i < kFreeItems; ++i) {
        const int key = i < kPay ? 1101 + i : 1201 + (i - kPay);
        exec(db, QStringLiteral("INSERT INTO tBMFreeItem (KoumokuKey, ShikyuKubun, ItemGroup, SortKey) VALUES (%1, 0, %2, %3)")
                     .arg(key).arg(i < kPay ? 1 : 2).arg(i));
    }
    for (int p = 1; p <= kPosts; ++p)
        exec(db, QStringLiteral("INSERT INTO mPost (SearchKey, PostCD, PostNM) VALUES (%1, '%2', '役職%1')")
                     .arg(p).arg(p, 4, 10, QLatin1Char('0')));
    sqlite3_stmt* h = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tBeforeMeisai (SearchKey, SyainKey, ShikyuKubun, SyoriNen, ShikyuKai, Sikyubi,"
                           " PostKey) VALUES (?1, ?2, 0, 2023, ?3, printf('2023-%02d-25 00:00:00', ?3), ?4)",
                       -1, &h, nullptr);
    sqlite3_stmt* f = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tBMFree (SearchKey, SyainKey, ShikyuKubun, SyoriNen, ShikyuKai, FreeItemKey,"
                           " FreeItem) VALUES (?1, ?2, 0, 2023, ?3, ?4, ?5)",
                       -1, &f, nullptr);
    // Each employee gets 12 payment rows and 12 * 30 = 360 amounts, so 1,000 employees make 12,000
    // and 360,000 rows.
    int hRow = 0, fRow = 0;
    for (int k = 1; k <= employees; ++k) {
        for (int m = 1; m <= 12; ++m) {
            sqlite3_bind_int(h, 1, ++hRow);
            sqlite3_bind_int(h, 2, k);
            sqlite3_bind_int(h, 3, m);
            // m / 7 is 0 up to June and 1 from July on, which moves everybody on by one post.
            // Employee 19 has post 1 + 19 = 20 until June and 1 + 20 % 20 = 1 afterwards, so the
            // summary must go by the post of the month.
            sqlite3_bind_int(h, 4, 1 + (k + m / 7) % kPosts);  // a post change in July
            sqlite3_step(h);
            sqlite3_reset(h);
            for (int i = 0; i < kFreeItems; ++i) {
                sqlite3_bind_int(f, 1, ++fRow);
                sqlite3_bind_int(f, 2, k);
                sqlite3_bind_int(f, 3, m);
                sqlite3_bind_int(f, 4, i < kPay ? 1101 + i : 1201 + (i - kPay));
                // The same in all twelve months: for employee 90 the third item is 1000 + 20 + 90
                // % 89 = 1021.
                sqlite3_bind_double(f, 5, double(1000 + 10 * i + k % 89));
                sqlite3_step(f);
                sqlite3_reset(f);
            }
        }
    }
    sqlite3_finalize(h);
    sqlite3_finalize(f);
    exec(db, QStringLiteral("COMMIT"));
    sqlite3_close(db);
}

// The plain way of the history reports: one GROUP BY of the cells.
double plainCells(const QString& file, const QString& sql, int* rowsOut)
{
    // The clock starts before the file is opened and is read after it is closed, so the plain time
    // includes the connection and the preparing of the statement.
    QElapsedTimer t;
    t.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &q, nullptr);
    int rows = 0;
    double check = 0;
    while (sqlite3_step(q) == SQLITE_ROW) {
        ++rows;
        // Only the last column is read, which must therefore be the sum; both queries passed in
        // end with SUM.
        check += sqlite3_column_double(q, sqlite3_column_count(q) - 1);
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    *rowsOut = rows;
    // The seeded amounts are all positive, so check does not fall below zero and the time is
    // returned. A statement that could not be prepared yields no rows, which shows in the row
    // count printed.
    return check < 0 ? -1 : double(t.nsecsElapsed()) / 1e9;
}

// The plain way: the same sums per department and payment in one GROUP BY
// (every slot holds one item for everybody here), read out row by row.
double plainGroupBy(const QString& file, const QString& where, int* rowsOut)
{
    QElapsedTimer t;
    t.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // The sums cover the larger count of each group over both kinds: 5 attendance, 25 payment, 12
    // deduction and 3 total slots. Salary rows have NULL in payment slots 23 to 25, which SUM
    // passes over.
    QString sums;
    for (int n = 1; n <= kAttendance; ++n)
        sums += QStringLiteral(", SUM(KintaiJikan%1)").arg(n);
    for (int n = 1; n <= kBonusPay; ++n)
        sums += QStringLiteral(", SUM(SikyuKin%1)").arg(n);
    for (int n = 1; n <= kBonusDeduct; ++n)
        sums += QStringLiteral(", SUM(KoujoKin%1)").arg(n);
    for (int n = 1; n <= kTotal; ++n)
        sums += QStringLiteral(", SUM(GokeiKin%1)").arg(n);
    // With 1,000 employees the 50 sections give 50 * 14 = 700 rows for both kinds and 600 for the
    // salary alone. Divisions have no employees and so no row; their branch sums are not part of
    // the plain way.
    const QString sql = QStringLiteral("SELECT S.Bumon, M.ShikyuKubun, M.ShikyuKai, COUNT(DISTINCT S.SearchKey)") + sums
                        + QStringLiteral(" FROM tMeisai M JOIN mSyain S ON S.SearchKey = M.SyainKey WHERE ") + where
                        + QStringLiteral(" GROUP BY S.Bumon, M.ShikyuKubun, M.ShikyuKai ORDER BY S.Bumon");
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &q, nullptr);
    int rows = 0;
    double check = 0;
    while (sqlite3_step(q) == SQLITE_ROW) {
        ++rows;
        // Columns 0 to 3 are the department, kind, payment and head count; the sums start at 4. A
        // NULL sum reads as 0.
        for (int c = 4; c < sqlite3_column_count(q); ++c)
            check += sqlite3_column_double(q, c);
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    // The count may be left out here by passing null, which plainCells() does not allow.
    if (rowsOut)
        *rowsOut = rows;
    return check < 0 ? -1 : seconds(t);
}

// Seconds spent laying a report out and writing it as a PDF, and its page count. Building the
// report is timed by main() and added when printed.
struct PdfTimes {
    double layout = 0, pdf = 0;
    int pages = 0;
};
// Lays out and writes the report in the global MyReport, then hands it to procFreeReport. A report
// therefore has to be made anew before each call.
PdfTimes render(const QString& path)
{
    PdfTimes out;
    QElapsedTimer t;
    t.start();
    const report::Document doc = report::layoutReport(*MyReport);
    out.layout = seconds(t);
    out.pages = doc.pageCount();
    QString error;
    if (!report::writePdf(doc, path, &error))
        std::fprintf(stderr, "PDF failed: %s\n", qPrintable(error));
    // The timer has run on since before the layout, so the layout's share is taken off to leave
    // the writing. A failed write is reported above but still gets a time.
    out.pdf = seconds(t) - out.layout;
    procFreeReport(MyReport);
    return out;
}

}  // namespace

// Seeds the company, measures the two payslip reports, seeds the history, measures the two history
// reports and prints at the end. Each report goes through the same steps: gather, plain query on
// the same file, build, render. The build has to come right before the render, which takes its
// report from MyReport.
int main(int argc, char** argv)
{
    // QApplication picks its platform when constructed, so the variable must be set before that. A
    // platform chosen from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // An argument that is not a number gives 0 from atoi and is raised to 1, so at least one
    // employee is seeded.
    const int employees = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    // Declared ahead of the databases, so it is destroyed after them and its folder is removed
    // last.
    QTemporaryDir drive;
    bench::QuietScope quiet;
    const QString folder = bench::makeBenchCompany(drive.path(), QStringLiteral("bench"), false);
    if (folder.isEmpty())
        return 1;
    const QString temp = drive.path() + QStringLiteral("/Holdra/Kelton/Db/Temp");
    QDir().mkpath(temp);
    db::setAlias(QStringLiteral("KeltonTemp"), temp, true);
    // The twelfth month here and the second bonus round below agree with the last payments seed()
    // writes.
    bench::setBenchCompanyRecord(12);
    KaisyaDef.SyoyoSyoriKai = 2;
    KaisyaDef.TimeTani = 1;
    const QString file = folder + QStringLiteral("/tables.sqlite3");
    {
        // The tables exist once the company database has been opened.
        const db::Database company(QStringLiteral("Kelton"));
    }
    seed(file, employees);
    const db::Database company(QStringLiteral("Kelton")), work(QStringLiteral("KeltonTemp"));
    // The same keys 1 to employees that seed() gives out and the plain queries select with
    // BETWEEN.
    QList<int> keys;
    for (int k = 1; k <= employees; ++k)
        keys << k;

    // Wage trend per department: all twelve months and both rounds.
    TSuiiChoice suii;
    suii.kind = 1;
    suii.employees = keys;
    // Both kinds are taken over the full ranges seeded, months 1 to 12 and rounds 1 to 2, to match
    // the plain query, which does not filter by kind.
    suii.kyuyo = suii.syoyo = true;
    suii.kyuyoSt = 1;
    suii.kyuyoEd = 12;
    suii.syoyoSt = 1;
    suii.syoyoEd = 2;
    suii.recalc = false;
    {
        // One untimed run for a single employee, so that what only the first call costs stays out
        // of the figure. The other reports have no such run.
        TSuiiChoice warm = suii;
        warm.employees = {1};
        funcChinginSuiiRows(warm);
    }
    QElapsedTimer t;
    t.start();
    // The time covers both the gathering of the rows and the pass through procGoukeiTableWrite,
    // whose result is what the report is built from.
    const QList<TGoukeiRow> rows = procGoukeiTableWrite(funcChinginSuiiRows(suii));
    const double suiiGather = seconds(t);
    int suiiPlainRows = 0;
    const double suiiPlain = plainGroupBy(file, QStringLiteral("S.SearchKey BETWEEN 1 AND %1").arg(employees), &suiiPlainRows);
    t.restart();
    procChinginSuiiReportMake(suii, rows, QColor(211, 211, 211));
    const double suiiBuild = seconds(t);
    const PdfTimes suiiPdf = render(drive.filePath(QStringLiteral("suii.pdf")));
    procGoukeiTableDelete();

    // Department comparison of the year's salary.
    THikakuChoice hikaku;
    hikaku.employees = keys;
    // All twelve salary months, as in the plain query below, whose ShikyuKubun = 0 keeps the bonus
    // payslips out.
    hikaku.kais = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    hikaku.recalc = false;
    t.restart();
    const THikakuData data = funcHikakuGather(hikaku);
    const double hikakuGather = seconds(t);
    int hikakuPlainRows = 0;
    const double hikakuPlain =
        plainGroupBy(file, QStringLiteral("S.SearchKey BETWEEN 1 AND %1 AND M.ShikyuKubun = 0").arg(employees), &hikakuPlainRows);
    THikakuPrint p;
    p.title = QStringLiteral("部門比較給与一覧表");
    p.period = QStringLiteral("1月分給与～12月分給与");
    p.shade = QColor(211, 211, 211);
    t.restart();
    procHikakuReportMake(p, data);
    const double hikakuBuild = seconds(t);
    const PdfTimes hikakuPdf = render(drive.filePath(QStringLiteral("hikaku.pdf")));

    // The history reports: the per-person trend of 2023 and the landscape
    // summary of all 20 posts.
    seedHistory(file, employees);
    // The company stands in 2024 while the history rows carry 2023, the year the plain queries
    // name outright.
    KaisyaDef.SyoriNen = 2024;
    TKsChoice ks;
    ks.employees = keys;
    // The two item groups seedHistory() wrote, 1 for the 22 payment items and 2 for the 8
    // deduction items, so all 30 are in the comparison.
    ks.groups = {1, 2};
    ks.zentai = false;
    ks.entry = 0;
    ks.stMonth = 1;
    ks.stno = 1;
    ks.edno = 12;
    t.restart();
    const TKsData trend = funcKoumokuSuiiGather(ks);
    const double ksGather = seconds(t);
    int ksPlainRows = 0;
    // There is one amount for each employee, month and item, so every group holds a single row:
    // 1,000 * 12 * 30 = 360,000 cells for the default company.
    const double ksPlain = plainCells(file,
                                      QStringLiteral("SELECT SyainKey, ShikyuKai, FreeItemKey, SUM(FreeItem) FROM tBMFree"
                                                     " WHERE SyainKey BETWEEN 1 AND %1 AND SyoriNen = 2023 AND"
                                                     " ShikyuKubun = 0 GROUP BY SyainKey, ShikyuKai, FreeItemKey")
                                          .arg(employees),
                                      &ksPlainRows);
    QList<TFreeHead> heads;
    QList<TFreeLine> lines;
    t.restart();
    // Turning the gathered data into heads and lines counts as building, not gathering, and so
    // stays out of the ratio.
    funcKsPrintLines(trend, true, heads, lines);
    procFreeReportMake(funcKsLayout(trend, true, QString()), heads, lines, QColor(211, 211, 211));
    const double ksBuild = seconds(t);
    const PdfTimes ksPdf = render(drive.filePath(QStringLiteral("trend.pdf")));

    TPsChoice ps;
    ps.employees = keys;
    ps.groups = {1, 2};
    ps.layout = 0;
    // All the posts seeded, as the plain query has no filter on them.
    for (int p = 1; p <= kPosts; ++p)
        ps.posts << p;
    ps.entry = 0;
    ps.stMonth = 1;
    t.restart();
    const TPsData summary = funcPostKoumokuGather(ps);
    const double psGather = seconds(t);
    int psPlainRows = 0;
    // The join finds the one payment row of the same employee, kind, year and month, so an amount
    // goes to the post held in that month. Employee 19's amounts go to post 20 up to June and to
    // post 1 from July. The default company gives 20 * 30 = 600 cells.
    const double psPlain =
        plainCells(file,
                   QStringLiteral("SELECT B.PostKey, F.FreeItemKey, SUM(F.FreeItem) FROM tBMFree F JOIN tBeforeMeisai B"
                                  " ON B.SyainKey = F.SyainKey AND B.ShikyuKubun = F.ShikyuKubun AND B.SyoriNen ="
                                  " F.SyoriNen AND B.ShikyuKai = F.ShikyuKai WHERE F.SyainKey BETWEEN 1 AND %1 AND"
                                  " F.SyoriNen = 2023 GROUP BY B.PostKey, F.FreeItemKey")
                       .arg(employees),
                   &psPlainRows);
    QList<TFreeHead> psHeads;
    QList<TFreeLine> psLines;
    t.restart();
    funcPsPrintLines(summary, ps.totals, 0, psHeads, psLines);
    procFreeReportMake(funcPsLayout(summary, 0, QString()), psHeads, psLines, QColor(211, 211, 211));
    const double psBuild = seconds(t);
    const PdfTimes psPdf = render(drive.filePath(QStringLiteral("summary.pdf")));
    procFreeReportForm();

    std::printf("management reports of %d employees in %d departments, 12 months and 2 rounds of 40 items\n",
                employees, kDepartments);
    std::printf("wage trend per department (%lld rows, %d pages)\n", qlonglong(rows.size()), suiiPdf.pages);
    std::printf("  gathering ours   %7.3f s  (employees, payslips, branch sums, tGoukei written and read back)\n",
                suiiGather);
    std::printf("  plain GROUP BY   %7.3f s  (%d department-payment rows, raw SQLite)\n", suiiPlain, suiiPlainRows);
    // Our gathering time over the plain time, so below 1 ours is the faster. The aims are only
    // printed: nothing tests them, and the exit code is 0 whatever the figures.
    std::printf("  ratio            %7.2f  (aim: within 3)\n", suiiGather / suiiPlain);
    // The total is the sum of the three parts in the brackets; the gathering is not in it.
    std::printf("  PDF              %7.3f s  (built %.3f, laid out %.3f, written %.3f; aim: under 10 s)\n",
                suiiBuild + suiiPdf.layout + suiiPdf.pdf, suiiBuild, suiiPdf.layout, suiiPdf.pdf);
    std::printf("department comparison of the salary (%lld columns, %lld items, %d pages)\n",
                qlonglong(data.columns.size()), qlonglong(data.items.size()), hikakuPdf.pages);
    std::printf("  gathering ours   %7.3f s\n", hikakuGather);
    std::printf("  plain GROUP BY   %7.3f s  (%d department-month rows)\n", hikakuPlain, hikakuPlainRows);
    std::printf("  ratio            %7.2f  (aim: within 3)\n", hikakuGather / hikakuPlain);
    std::printf("  PDF              %7.3f s  (built %.3f, laid out %.3f, written %.3f; aim: under 10 s)\n",
                hikakuBuild + hikakuPdf.layout + hikakuPdf.pdf, hikakuBuild, hikakuPdf.layout, hikakuPdf.pdf);
    std::printf("pay item trend per person, 12 months of %d history items (%lld tables, %d pages)\n", kFreeItems,
                qlonglong(trend.tables.size()), ksPdf.pages);
    std::printf("  gathering ours   %7.3f s  (work copies, items, every amount with its payment, cells and totals)\n",
                ksGather);
    std::printf("  plain GROUP BY   %7.3f s  (%d employee-month-item cells)\n", ksPlain, ksPlainRows);
    std::printf("  ratio            %7.2f  (aim: within 3)\n", ksGather / ksPlain);
    std::printf("  PDF              %7.3f s  (built %.3f, laid out %.3f, written %.3f; aim: under 15 s)\n",
                ksBuild + ksPdf.layout + ksPdf.pdf, ksBuild, ksPdf.layout, ksPdf.pdf);
    std::printf("summary by job title, landscape, %d posts (%d pages)\n", kPosts, psPdf.pages);
    std::printf("  gathering ours   %7.3f s\n", psGather);
    std::printf("  plain GROUP BY   %7.3f s  (%d post-item cells)\n", psPlain, psPlainRows);
    std::printf("  ratio            %7.2f  (aim: within 3)\n", psGather / psPlain);
    std::printf("  PDF              %7.3f s  (built %.3f, laid out %.3f, written %.3f; aim: under 15 s)\n",
                psBuild + psPdf.layout + psPdf.pdf, psBuild, psPdf.layout, psPdf.pdf);
    return 0;
}
