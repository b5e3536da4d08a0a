// The time card's month: opening an open month of 1,000 employees for the
// first time (every header and 31,000 stamp rows made) against plain
// SQLite inserting the same rows in one transaction; the second opening;
// an employee switch (one month read and computed); one cell edit with the
// overtime links on the header (the day and the month's split).
//
//   timecard_bench [employees] [rounds]
#include "attendance/DayRowRules.h"
#include "attendance/TimeCardMonth.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "bench/BenchAttendance.h"
#include "bench/BenchCompany.h"
#include "bench/BenchTiming.h"
#include "foundation/core/MsgScript.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace wd;

namespace {

using bench::ms;
using bench::median;

// Works on a connection of its own and returns only the milliseconds of the inserts. Both tables
// are emptied first, and its rows stay in the file, so the caller must delete them before timing
// its own opening.
double plainOpen(const QString& file, int employees)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    // Waits up to five seconds for a lock another connection holds on the file, where SQLite would
    // otherwise fail at once.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "DELETE FROM tTCHead; DELETE FROM tTCStamp", nullptr, nullptr, nullptr);
    std::vector<int> days;
    sqlite3_stmt* q = nullptr;
    // The days are read before the timer starts, so finding them does not count against the plain
    // way. Calendar 1 and month 202401 must match the values written into the headers below.
    sqlite3_prepare_v2(db, "SELECT Hizuke FROM tCalDay WHERE Calender = 1 AND Getudo = 202401 ORDER BY Hizuke", -1, &q, nullptr);
    while (sqlite3_step(q) == SQLITE_ROW)
        days.push_back(sqlite3_column_int(q, 0));
    sqlite3_finalize(q);
    QElapsedTimer t;
    t.start();
    // One transaction for the whole run: with 1,000 employees and 31 days that is 1,000 headers
    // and 31,000 stamp rows, which would otherwise each be committed alone.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // The column loop counts from 1 (KintaiKey1 to KintaiKey20) and the value loop from 0 over the
    // item array. Both must run 20 times, or the statement has unequal columns and values and
    // cannot be prepared.
    QByteArray headSql = "INSERT INTO tTCHead (Hizuke, Syain, Calender, SyoriFlg, SyouninFlg";
    for (int i = 1; i <= 20; ++i)
        headSql += ", KintaiKey" + QByteArray::number(i);
    headSql += ") VALUES (202401, ?1, 1, 0, 0";
    for (int i = 0; i < 20; ++i)
        headSql += ", " + QByteArray::number(bench::kBenchAttendanceItems[i]);
    headSql += ")";
    sqlite3_stmt* h = nullptr;
    sqlite3_prepare_v2(db, headSql.constData(), -1, &h, nullptr);
    sqlite3_stmt* s = nullptr;
    // "In" is quoted because IN is an SQL keyword; ?1 is the employee and ?2 the day.
    sqlite3_prepare_v2(db, "INSERT INTO tTCStamp (Syain, Hizuke, Calender, Kinmu, KinmuKbn, SyouninFlg, TSNeedFlg, TSFinKbn, Jiyuu, "
                           "\"In\", Out, GoOut, GoIn) VALUES (?1, ?2, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0)",
                       -1, &s, nullptr);
    for (int k = 1; k <= employees; ++k) {
        sqlite3_bind_int(h, 1, k);
        sqlite3_step(h);
        sqlite3_reset(h);
        for (int d : days) {
            sqlite3_bind_int(s, 1, k);
            sqlite3_bind_int(s, 2, d);
            sqlite3_step(s);
            // A stepped statement must be reset before it takes new values; without this the next
            // bind is refused.
            sqlite3_reset(s);
        }
    }
    sqlite3_finalize(h);
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Read after the COMMIT, so writing to disk is part of the time, while closing the connection
    // is not.
    const double out = ms(t);
    sqlite3_close(db);
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    QTemporaryDir drive;
    const QString folder = bench::makeBenchCompany(drive.path(), QStringLiteral("timecard_bench"), false);
    if (folder.isEmpty())
        return 1;
    MsgScript quiet;
    db::Database company(folder);
    // Seeded once for all rounds, since a round deletes only headers and stamp rows.
    bench::seedBenchAttendance(company, employees, {.bands = bench::benchDayBands(), .headOffice = true});

    std::vector<double> first, second, plain, load, edit;
    for (int r = 0; r < rounds; ++r) {
        plain.push_back(plainOpen(company.filePath(), employees));
        // Removes what the plain way just inserted, so that the first opening has every row to
        // make.
        company.execSQL(QStringLiteral("DELETE FROM tTCHead; DELETE FROM tTCStamp"));
        attendance::TSGTablesOpen open(company);
        attendance::procSyoriMMSet(1);
        QElapsedTimer t;
        t.start();
        bench::openBenchMonth(company, QStringLiteral("timecard_bench"));
        first.push_back(ms(t));
        t.restart();
        // Nothing is deleted in between, so this opening meets the rows the first one made.
        bench::openBenchMonth(company, QStringLiteral("timecard_bench"));
        second.push_back(ms(t));
        // Stamps are given only to employees 1 and 2, after both openings are timed; employee 2 is
        // the one loaded below. The next round's deletes clear them again.
        company.execSQL(QStringLiteral("UPDATE tTCStamp SET \"In\" = 9, Out = 23, Jiyuu = 1 WHERE KinmuKbn = 0 AND Syain <= 2"));
        const attendance::TJiyuuList reasons = attendance::funcTCJiyuuList(company);
        attendance::TTCMonth month;
        t.restart();
        attendance::procTimeCardLoad(month, 2, false, reasons, attendance::SGKLink);
        load.push_back(ms(t));
        // The changed row and the row handed to procDayCalc must be the same, here index 2. The
        // change is made in the loaded month, outside the timer.
        month.Rows[2].Stamp[1] = attendance::hm(22);
        t.restart();
        attendance::procDayCalc(month, 2, 1, reasons, attendance::SGKLink);
        edit.push_back(ms(t));
    }
    // The stamp row count is worked out, not read from the table: 1,000 employees give 31,000,
    // which holds only for a month of 31 days.
    std::printf("employees %d, stamp rows %d (median of %d rounds)\n", employees, employees * 31, rounds);
    std::printf("  first opening (headers and stamp rows):   %8.1f ms\n", median(first));
    // A ratio above 1 means our opening is slower: 300 ms against 200 ms prints 1.50.
    std::printf("  plain SQLite inserting the same rows:     %8.1f ms  ratio %.2f\n", median(plain), median(first) / median(plain));
    std::printf("  second opening:                           %8.1f ms\n", median(second));
    std::printf("  employee switch (month read and computed):%8.2f ms\n", median(load));
    std::printf("  one cell edit with the month's split:     %8.2f ms\n", median(edit));
    // The handle is let go before its folder is closed, and both happen before the temporary
    // directory is removed at the end of main.
    company = db::Database();
    db::closeFolder(folder);
    return 0;
}
