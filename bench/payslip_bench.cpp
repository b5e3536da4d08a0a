// One month's salary payslips of a company (1,000 employees unless told),
// calculated in full: the company of BenchPayrollMonth.h, a layout of 46
// items with seven formula items of its own, commuting split by the
// tax-free limit, health, care, pension and employment insurance, resident
// tax, withholding tax by the monthly table and the net pay. Before each
// round the month's attendance is entered again (days attended and
// overtime hours, varied by round), so that every round changes amounts;
// some payslips carry amounts typed over two formed items (the overtime
// pay, the withholding tax), which both sides keep, and some items of an
// earlier layout in slots the layout leaves empty, which both sides empty.
//
// Ours: the batch recalculation (funcAllReCalc: every employee
// positioned, his payslip read, formed step by step in the layout's order
// and written back with its input row and the payment's year-end row, in
// one transaction). The plain way, on a copy of the company: the same
// amounts formed in plain C++ from raw SQLite rows read once (each payslip
// with the amounts of the layout's items and their input flags, so that a
// typed amount is kept, and the item of every slot, so that a slot holding
// another item than the layout's is emptied), the formulas written out by
// hand, with the same statutory routines, and written by one prepared
// UPDATE of every amount column per payslip and one per year-end row (and
// one of an emptied slot's item and input flag), in one transaction. Both
// must agree to the yen, cell by cell of the payslips, their input rows
// and the year-end rows; each side runs a few rounds, the two by turns,
// and the best of each is taken. The installed tables' database is held
// open throughout, as the program's data module holds it for the session.
//
//   payslip_bench [employees] [rounds]
#include "bench/BenchCompany.h"
#include "bench/BenchNotice.h"
#include "bench/BenchPayrollMonth.h"
#include "bench/BenchTiming.h"
#include "engine/dmMeisai.h"
#include "engine/PayslipBatch.h"
#include "engine/uMeisai.h"
#include "foundation/core/uGlobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <sqlite3.h>

using namespace wd;
using namespace wd::engine;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    QTemporaryDir drive;
    const QString folder = bench::makeBenchCompany(drive.path(), QStringLiteral("bench"), true);
    if (folder.isEmpty())
        return 1;
    const bench::HeldSharedDatabases shared;
    db::Database company(QStringLiteral("Kelton"));
    bench::setPayrollCompany();
    KaisyaDef.KyuyoSyoriMM = bench::kPayrollMonth;
    const int items = int(bench::widenPayrollLayout(company, false).size());
    bench::addPayrollEmployees(company, employees);
    bench::QuietScope quiet;

    // April's payslips, the month started.
    company.execSQL(QStringLiteral("UPDATE tKakutei SET KyuyoStart4 = 1"));
    funcTableOpen(QStringLiteral("bench"));
    {
        db::Transaction tr(company);
        for (int k = 1; k <= employees; ++k) {
            if (!funcMeisaiDataAdd(k, 3, QStringLiteral("bench"))) {
                std::fprintf(stderr, "setup failed\n");
                return 1;
            }
        }
        tr.commit();
    }
    funcTableClose(QStringLiteral("bench"));
    bench::enterPayrollHandAmounts(company);
    const QStringList stale = bench::payrollStaleItemsSql(company);
    // The plain way's copy of the company as the rounds find it.
    const QString theirs = drive.path() + QStringLiteral("/plain");
    QDir().mkpath(theirs);
    db::backupFile(folder, theirs);

    sqlite3* h = nullptr;
    sqlite3_open((theirs + QStringLiteral("/tables.sqlite3")).toUtf8().constData(), &h);
    // The pragmas the table layer sets on a data folder: a commit waits for the disk.
    sqlite3_exec(h, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    // The rounds of the two sides by turns, so that both meet the machine
    // alike.
    QElapsedTimer timer;
    qint64 ours = std::numeric_limits<qint64>::max();
    double plain = std::numeric_limits<double>::max();
    for (int r = 0; r < rounds; ++r) {
        bench::enterPayrollAttendance(company, r);
        for (const QString& sql : stale)
            company.execSQL(sql);
        timer.start();
        const bool ok = funcAllReCalc(1, QStringLiteral("bench"));
        ours = std::min(ours, timer.nsecsElapsed());
        if (!ok) {
            std::fprintf(stderr, "recalculation failed\n");
            return 1;
        }
        const QByteArray attendance = bench::payrollAttendanceSql(r).toUtf8();
        bench::plain::exec(h, attendance.constData());
        for (const QString& sql : stale)
            bench::plain::exec(h, sql.toUtf8().constData());
        timer.start();
        bench::plain::exec(h, "BEGIN IMMEDIATE");
        const bench::plain::Masters m = bench::plain::readMasters(h);
        bench::plain::updatePayslips(h, bench::plain::storedPayslips(h, m), true);
        bench::plain::exec(h, "COMMIT");
        plain = std::min(plain, timer.nsecsElapsed() / 1e6);
    }
    // The same run step by step, to see where the time goes.
    {
        funcTableOpen(QStringLiteral("bench"));
        db::Transaction tr(company);
        qint64 phase[4] = {0, 0, 0, 0};
        QElapsedTimer t;
        for (int k = 1; k <= employees; ++k) {
            CurShikyuKai = bench::kPayrollMonth;
            CurDesignKey = 0;
            t.start();
            funcSyainChange(k, 0, true, QStringLiteral("bench"));
            phase[0] += t.nsecsElapsed();
            t.start();
            procMeisaiDataRead(1);
            phase[1] += t.nsecsElapsed();
            t.start();
            funcMeisaiDataKeisan(1, 0, QStringLiteral("bench"));
            phase[2] += t.nsecsElapsed();
            t.start();
            funcMeisaiDataWrite(1, 0, QStringLiteral("bench"));
            phase[3] += t.nsecsElapsed();
        }
        tr.commit();
        funcTableClose(QStringLiteral("bench"));
        std::printf("  steps: position %.1f ms, read %.1f ms, calculate %.1f ms, write %.1f ms\n", phase[0] / 1e6,
                    phase[1] / 1e6, phase[2] / 1e6, phase[3] / 1e6);
    }
    db::closeFolder(folder);

    sqlite3* o = nullptr;
    sqlite3_open((folder + QStringLiteral("/tables.sqlite3")).toUtf8().constData(), &o);
    const int differ = bench::differingCells(o, h, "tMeisai", "SearchKey")
                       + bench::differingCells(o, h, "tMeisaiInput", "MeisaiKey")
                       + bench::differingCells(o, h, "tNenchoMeisai", "Syain, SikyuKbn, SikyuKai, InputKbn");
    sqlite3_close(o);
    sqlite3_close(h);

    std::printf("payslips of %d employees (salary, one month, layout of %d items), best of %d rounds\n", employees,
                items, rounds);
    std::printf("  ours  (funcAllReCalc)                      %8.1f ms\n", ours / 1e6);
    std::printf("  plain (C++ over raw rows, one UPDATE each)  %8.1f ms\n", plain);
    std::printf("  ratio                                      %8.2f\n", double(ours) / 1e6 / plain);
    std::printf("  amounts that differ: %d\n", differ);
    bench::reportRatio("recalculation", employees, ours / 1e6, plain);
    return differ == 0 ? 0 : 2;
}
