// The attendance transfer of 1,000 employees (20 attendance slots, paid
// days and hours debited from the register, each payslip then calculated
// and written by the engine) against plain SQLite reading and updating the
// same payslip and register rows in one transaction, each payslip then
// calculated by the same engine routine (what the engine's calculation
// costs against the plain way is the recalculation benchmark's), the two
// by turns on the same tables; the all-employee reset of a month's pattern
// and work kind (which writes no row a round before did not change) and
// the switch to no approval over two open months, against tallying the
// same employee-months alone; and the reset clearing the stamps too,
// against plain SQLite setting and clearing the same stamp rows and
// deleting the same values, then the same tally, checked to leave the same
// rows.
//
//   transfer_bench [employees] [rounds] [transfer]   (transfer: that part alone)
#include "attendance/MeisaiPush.h"
#include "attendance/SyouninMode.h"
#include "attendance/TimeCardCommands.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "bench/BenchAttendance.h"
#include "bench/BenchCompany.h"
#include "bench/BenchTiming.h"
#include "engine/PayslipBatch.h"
#include "engine/uMeisai.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace wd;

namespace {

using bench::median;
using bench::ms;

// Plain SQLite: the same reads and writes, the arithmetic inline, in one
// transaction; then each payslip calculated by the engine, as ours does.
// Ours checks every hour of each employee's month on his days: the plain
// way reads the same rows, his stamp rows of the days worked and his day
// values of the month, once each.
double plainTransfer(const db::Database& company, int employees)
{
    const QString file = company.filePath();
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_busy_timeout(db, 5000);
    QByteArray read = "SELECT SearchKey";
    QByteArray write = "UPDATE tMeisai SET ";
    for (int n = 1; n <= 20; ++n) {
        read += ", KintaiKey" + QByteArray::number(n) + ", KintaiJikan" + QByteArray::number(n);
        write += (n > 1 ? ", KintaiJikan" : "KintaiJikan") + QByteArray::number(n) + " = ?" + QByteArray::number(n);
    }
    read += " FROM tMeisai WHERE SyainKey = ?1 AND ShikyuKubun = 0 AND ShikyuKai = 1";
    write += " WHERE SearchKey = ?21";
    sqlite3_stmt *payslip = nullptr, *values = nullptr, *reg = nullptr, *wp = nullptr, *wr = nullptr, *stamps = nullptr,
                 *days = nullptr;
    sqlite3_prepare_v2(db, read.constData(), -1, &payslip, nullptr);
    sqlite3_prepare_v2(db, "SELECT Komoku, Value_Disp FROM tTCValMM WHERE Syain = ?1 AND Hizuke = 202401", -1, &values, nullptr);
    sqlite3_prepare_v2(db, "SELECT YukyuZan, KonSyoka, ZanTime FROM tYukyu WHERE Syain = ?1", -1, &reg, nullptr);
    sqlite3_prepare_v2(db, write.constData(), -1, &wp, nullptr);
    sqlite3_prepare_v2(db, "UPDATE tYukyu SET YukyuZan = ?1, KonSyoka = ?2, ZanTime = ?3 WHERE Syain = ?4", -1, &wr, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM tTCStamp WHERE Syain = ?1 AND Hizuke >= ?2 AND Hizuke <= ?3 AND \"In\" <> 0 "
                           "AND Out <> 0 ORDER BY Hizuke", -1, &stamps, nullptr);
    sqlite3_prepare_v2(db, "SELECT Hizuke, Komoku, HandFlg, Value_Calc, Value_Disp FROM tTCValDD WHERE Syain = ?1 "
                           "AND Hizuke >= ?2 AND Hizuke <= ?3 ORDER BY Hizuke, Komoku", -1, &days, nullptr);
    long rows = 0;
    QElapsedTimer t;
    t.start();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int k = 1; k <= employees; ++k) {
        sqlite3_bind_int(payslip, 1, k);
        if (sqlite3_step(payslip) != SQLITE_ROW) {
            sqlite3_reset(payslip);
            continue;
        }
        const int key = sqlite3_column_int(payslip, 0);
        int items[20];
        double old[20], now[20];
        for (int n = 0; n < 20; ++n) {
            items[n] = sqlite3_column_int(payslip, 1 + 2 * n);
            old[n] = sqlite3_column_double(payslip, 2 + 2 * n);
            now[n] = 0;
        }
        sqlite3_reset(payslip);
        sqlite3_bind_int(values, 1, k);
        while (sqlite3_step(values) == SQLITE_ROW) {
            const int item = sqlite3_column_int(values, 0);
            for (int n = 0; n < 20; ++n)
                if (items[n] == item)
                    now[n] = sqlite3_column_double(values, 1);
        }
        sqlite3_reset(values);
        sqlite3_bind_int(reg, 1, k);
        if (sqlite3_step(reg) == SQLITE_ROW) {
            double zan = sqlite3_column_double(reg, 0), syoka = sqlite3_column_double(reg, 1), time = sqlite3_column_double(reg, 2);
            for (int n = 0; n < 20; ++n) {
                if (items[n] == 4) {
                    zan += old[n] - now[n];
                    syoka += now[n] - old[n];
                } else if (items[n] == 113) {
                    time -= now[n] - old[n];
                }
            }
            sqlite3_reset(reg);
            sqlite3_bind_double(wr, 1, zan);
            sqlite3_bind_double(wr, 2, syoka);
            sqlite3_bind_double(wr, 3, time);
            sqlite3_bind_int(wr, 4, k);
            sqlite3_step(wr);
            sqlite3_reset(wr);
        } else {
            sqlite3_reset(reg);
        }
        for (int n = 0; n < 20; ++n)
            sqlite3_bind_double(wp, n + 1, now[n]);
        sqlite3_bind_int(wp, 21, key);
        sqlite3_step(wp);
        sqlite3_reset(wp);
        for (sqlite3_stmt* q : {stamps, days}) {
            sqlite3_bind_int(q, 1, k);
            sqlite3_bind_int(q, 2, attendance::SGPeriod.SGStartYMD);
            sqlite3_bind_int(q, 3, attendance::SGPeriod.SGEndYMD);
            for (; sqlite3_step(q) == SQLITE_ROW; ++rows)
                for (int c = 0, n = sqlite3_column_count(q); c < n; ++c)
                    sqlite3_column_double(q, c);
            sqlite3_reset(q);
        }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Each payslip written is calculated again, as ours does, by the
    // engine's own routine: what its calculation costs against the plain
    // way is the recalculation benchmark's.
    {
        db::Transaction tx(company);
        bool ok = funcTableOpen(QStringLiteral("bench"));
        for (int k = 1; ok && k <= employees; ++k)
            ok = funcSyainReCalc(k, 1, QStringLiteral("bench"));
        funcTableClose(QStringLiteral("bench"));
        if (!ok)
            std::fprintf(stderr, "the plain way's recalculation failed\n");
        tx.commit();
    }
    const double out = ms(t);
    for (sqlite3_stmt* q : {payslip, values, reg, wp, wr, stamps, days})
        sqlite3_finalize(q);
    sqlite3_close(db);
    if (rows == 0)
        std::fprintf(stderr, "the plain way read no days\n");
    return out;
}

// Every round changes each value, so that every payslip and register row
// is written on both sides.
void changeValues(db::Database& company, int round)
{
    company.execSQL(round % 2 == 0 ? QStringLiteral("UPDATE tTCValMM SET Value_Disp = CASE Komoku WHEN 4 THEN 2 WHEN 113 THEN 3 "
                                                    "ELSE 8.40 END WHERE Hizuke = 202401")
                                   : QStringLiteral("UPDATE tTCValMM SET Value_Disp = CASE Komoku WHEN 4 THEN 1 WHEN 113 THEN 2.30 "
                                                    "ELSE 8.30 END WHERE Hizuke = 202401"));
}

// The months of the employees tallied in one transaction, month by month.
double tallyAlone(const db::Database& company, const QList<int>& employees, const QList<int>& months)
{
    QElapsedTimer t;
    t.start();
    db::Transaction tx(company);
    // The masters read once for the run, as a plain way would.
    const attendance::TTallyMastersHeld held;
    QStringList messages;
    for (int m : months) {
        attendance::procSyoriMMSet(m);
        for (int k : employees)
            attendance::funcKintaiSyukei(k, false, false, messages);
    }
    tx.commit();
    return ms(t);
}

// The reset clearing the stamps, the plain way: for each employee in one
// transaction, his unapproved stamp rows of the month set from his
// calendar's days and cleared by one plain SQLite statement, his daily
// values of those days and his month's values deleted, then his month
// tallied by the same routine as ours.
double plainClear(const db::Database& company, const QList<int>& employees, int getudo)
{
    sqlite3* db = nullptr;
    sqlite3_open(company.filePath().toUtf8().constData(), &db);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt *calendar = nullptr, *range = nullptr, *clear = nullptr, *days = nullptr, *month = nullptr;
    sqlite3_prepare_v2(db, "SELECT Calender FROM mSGSyain WHERE SearchKey = ?1", -1, &calendar, nullptr);
    sqlite3_prepare_v2(db, "SELECT MIN(Hizuke), MAX(Hizuke) FROM tCalDay WHERE Calender = ?1 AND Getudo = ?2", -1, &range,
                       nullptr);
    // The daily values go first, while the stamp rows still tell which days
    // are unapproved.
    sqlite3_prepare_v2(db, "DELETE FROM tTCValDD WHERE Syain = ?1 AND Hizuke >= ?2 AND Hizuke <= ?3 AND Hizuke IN "
                           "(SELECT Hizuke FROM tTCStamp WHERE Syain = ?1 AND Hizuke >= ?2 AND Hizuke <= ?3 AND SyouninFlg = 0)",
                       -1, &days, nullptr);
    sqlite3_prepare_v2(db, "UPDATE tTCStamp SET Kinmu = d.Kinmu, KinmuKbn = d.Kyuujitu, Jiyuu = 0, \"In\" = 0, Out = 0, "
                           "GoOut = 0, GoIn = 0, TSNeedFlg = (d.Kyuujitu = 0), TSFinKbn = ?4 FROM tCalDay d "
                           "WHERE d.Calender = ?2 AND d.Getudo = ?3 AND d.Hizuke = tTCStamp.Hizuke "
                           "AND tTCStamp.Syain = ?1 AND tTCStamp.SyouninFlg = 0",
                       -1, &clear, nullptr);
    sqlite3_prepare_v2(db, "DELETE FROM tTCValMM WHERE Syain = ?1 AND Hizuke = ?2", -1, &month, nullptr);
    const int cleared = attendance::funcStampCheck(0, Currency(), Currency(), Currency(), Currency());
    const auto run = [](sqlite3_stmt* st, std::initializer_list<int> values) {
        int n = 0;
        for (int v : values)
            sqlite3_bind_int(st, ++n, v);
        return sqlite3_step(st);
    };
    QElapsedTimer t;
    t.start();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int k : employees) {
        if (run(calendar, {k}) != SQLITE_ROW) {
            sqlite3_reset(calendar);
            continue;
        }
        const int cal = sqlite3_column_int(calendar, 0);
        sqlite3_reset(calendar);
        run(range, {cal, getudo});
        const int first = sqlite3_column_int(range, 0), last = sqlite3_column_int(range, 1);
        sqlite3_reset(range);
        run(days, {k, first, last});
        sqlite3_reset(days);
        run(clear, {k, cal, getudo, cleared});
        sqlite3_reset(clear);
        run(month, {k, getudo});
        sqlite3_reset(month);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    for (sqlite3_stmt* st : {calendar, range, clear, days, month})
        sqlite3_finalize(st);
    sqlite3_close(db);
    const double written = ms(t);
    return written + tallyAlone(company, employees, {1});
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const bool transferOnly = argc > 3 && QByteArray(argv[3]) == "transfer";
    QTemporaryDir drive;
    // With the installed tables: the transfer has the engine calculate
    // the payslips it wrote.
    const QString folder = bench::makeBenchCompany(drive.path(), QStringLiteral("transfer_bench"), true);
    if (folder.isEmpty())
        return 1;
    MsgScript quiet;
    db::Database company(folder);
    bench::seedBenchTransfer(company, employees);
    QList<int> keys;
    for (int k = 1; k <= employees; ++k)
        keys << k;

    std::vector<double> ours, plain, reset, resetTally, mode0, mode0Tally, clear, clearTally;
    {
        attendance::TSGTablesOpen open(company);
        // Both open months built: headers, stamp rows, stamps and one day row
        // each, which the tally fills.
        for (int m : {1, 2}) {
            attendance::procSyoriMMSet(m);
            bench::openBenchMonth(company, QStringLiteral("transfer_bench"));
        }
        company.execSQL(QStringLiteral("UPDATE tTCStamp SET \"In\" = 9, Out = 19, Jiyuu = 1 WHERE KinmuKbn = 0;"
                                       "INSERT INTO tTCValDD (Syain, Hizuke, Komoku, SyoriFlg, HandFlg, Value_Calc, Value_Disp) "
                                       "SELECT Syain, Hizuke, 1, 0, 0, 0, 0 FROM tTCStamp"));
        // Tallied, as a month is when it is transferred: the check of every
        // hour has the tally's rows to compare.
        tallyAlone(company, keys, {1, 2});
    }
    // The transfer and the plain way by turns, on the same tables.
    for (int r = 0; r < rounds; ++r) {
        {
            attendance::TSGTablesOpen open(company);
            changeValues(company, 2 * r);
            QStringList refusals;
            QElapsedTimer t;
            t.start();
            attendance::funcMeisaiPushMonth();
            const bool pushed = attendance::funcMeisaiPushRun(keys, refusals, QStringLiteral("transfer_bench"), QStringLiteral("bench"));
            ours.push_back(ms(t));
            if (!pushed)
                std::fprintf(stderr, "the transfer failed\n");
            if (!refusals.isEmpty())
                std::fprintf(stderr, "refused: %s\n", qPrintable(refusals.first()));
        }
        changeValues(company, 2 * r + 1);
        plain.push_back(plainTransfer(company, employees));
    }
    if (!transferOnly) {
        attendance::TSGTablesOpen open(company);
        for (int r = 0; r < rounds; ++r) {
            attendance::procSyoriMMSet(1);
            QElapsedTimer t;
            t.start();
            attendance::procAllSyainReset(110, QStringLiteral("transfer_bench"), keys);
            reset.push_back(ms(t));
            resetTally.push_back(tallyAlone(company, keys, {1}));
        }
        for (int r = 0; r < rounds; ++r) {
            company.execSQL(QStringLiteral("UPDATE tSGCont SET SyouninUse = 2; UPDATE tTCHead SET SyouninFlg = 1"));
            attendance::procKintaiGetudoSet();
            QElapsedTimer t;
            t.start();
            attendance::funcSyouninModeSet(0, QStringLiteral("transfer_bench"));
            mode0.push_back(ms(t));
            mode0Tally.push_back(tallyAlone(company, keys, {1, 2}));
        }
        // Clearing the stamps as well writes every unapproved day; the plain
        // way must leave the same rows.
        const auto state = [&] {
            db::Query q(company, QStringLiteral("SELECT COUNT(*), SUM(Kinmu), SUM(KinmuKbn), SUM(TSNeedFlg), SUM(TSFinKbn), "
                                                "SUM(Jiyuu), SUM(\"In\"), SUM(Out), (SELECT COUNT(*) FROM tTCValDD), "
                                                "(SELECT COUNT(*) || '/' || TOTAL(Value_Calc) FROM tTCValMM) FROM tTCStamp"));
            q.open();
            QStringList out;
            for (int c = 0; c < 10; ++c)
                out << q.field(c).asString();
            return out.join(QLatin1Char(' '));
        };
        bool same = true;
        for (int r = 0; r < rounds; ++r) {
            company.execSQL(QStringLiteral("UPDATE tTCStamp SET \"In\" = 9, Out = 19, Jiyuu = 1 WHERE KinmuKbn = 0"));
            attendance::procSyoriMMSet(1);
            QElapsedTimer t;
            t.start();
            attendance::procAllSyainReset(111, QStringLiteral("transfer_bench"), keys);
            clear.push_back(ms(t));
            const QString left = state();
            company.execSQL(QStringLiteral("UPDATE tTCStamp SET \"In\" = 9, Out = 19, Jiyuu = 1 WHERE KinmuKbn = 0"));
            clearTally.push_back(plainClear(company, keys, attendance::SGPeriod.SGGetudo));
            same = same && state() == left;
        }
        if (!same)
            std::fprintf(stderr, "the plain clearing left other rows than ours\n");
    }

    std::printf("employees %d, 20 slots (median of %d rounds)\n", employees, rounds);
    std::printf("  transfer into the payslips and the register: %8.1f ms\n", median(ours));
    std::printf("  plain SQLite, the same rows and days:        %8.1f ms  ratio %.2f\n", median(plain), median(ours) / median(plain));
    bench::reportRatio("transfer", employees, median(ours), median(plain));
    if (transferOnly)
        return 0;
    std::printf("  all-employee reset of pattern and work kind: %8.1f ms\n", median(reset));
    std::printf("  the same employee-months tallied alone:      %8.1f ms  ratio %.2f\n", median(resetTally),
                median(reset) / median(resetTally));
    std::printf("  the reset clearing the stamps too:           %8.1f ms\n", median(clear));
    std::printf("  plain SQLite clearing them, then the tally:  %8.1f ms  ratio %.2f\n", median(clearTally),
                median(clear) / median(clearTally));
    std::printf("  switch to no approval, two open months:      %8.1f ms\n", median(mode0));
    std::printf("  the same employee-months tallied alone:      %8.1f ms  ratio %.2f\n", median(mode0Tally),
                median(mode0) / median(mode0Tally));
    company = db::Database();
    db::closeFolder(folder);
    return 0;
}
