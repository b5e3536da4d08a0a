// The attendance tally of a month: 1,000 employees on one calendar of 31
// days, a header of 20 items with the four overtime links, stamps of
// 9:00 to 23:00 on working days (the month's overtime crosses 45 and 60
// hours), each day's rows first made as the screens make them. Ours:
// funcKintaiSyukei for every employee in one transaction; the plain way:
// the same daily and monthly rows the tally wrote, deleted and inserted
// again by prepared SQLite statements in one transaction.
//
//   tally_bench [employees] [rounds]
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "bench/BenchAttendance.h"
#include "bench/BenchCompany.h"
#include "bench/BenchTiming.h"
#include "foundation/core/MsgScript.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace wd;

namespace {

using bench::median;
using bench::BenchValue;
using bench::ms;

void seed(db::Database& company, int employees)
{
    bench::seedBenchAttendance(company, employees);
    attendance::TSGTablesOpen open(company);
    attendance::procSyoriMMSet(1);
    bench::openBenchMonth(company, QStringLiteral("tally_bench"));
    company.execSQL(QStringLiteral("UPDATE tTCStamp SET \"In\" = 9, Out = 23, Jiyuu = 1 WHERE KinmuKbn = 0"));
}

// The day's rows as the screens leave them before a tally.
void resetValues(db::Database& company)
{
    company.execSQL(QStringLiteral("DELETE FROM tTCValDD; DELETE FROM tTCValMM; INSERT INTO tTCValDD (Syain, Hizuke, Komoku, "
                                   "SyoriFlg, HandFlg, Value_Calc, Value_Disp) SELECT Syain, Hizuke, 1, 0, 0, 0, 0 FROM tTCStamp"));
}

double plainWrite(const QString& file, const std::vector<BenchValue>& daily, const std::vector<BenchValue>& monthly)
{
    return bench::plainTransactionMs(file, [&](sqlite3* db) {
        sqlite3_exec(db, "DELETE FROM tTCValDD; DELETE FROM tTCValMM", nullptr, nullptr, nullptr);
        bench::plainInsertValues(db, "tTCValDD", daily);
        bench::plainInsertValues(db, "tTCValMM", monthly);
    });
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    QTemporaryDir drive;
    const QString folder = bench::makeBenchCompany(drive.path(), QStringLiteral("tally_bench"), false);
    if (folder.isEmpty())
        return 1;
    MsgScript quiet;
    db::Database company(folder);
    seed(company, employees);

    std::vector<double> ours, plain;
    std::vector<BenchValue> daily, monthly;
    for (int r = 0; r < rounds; ++r) {
        resetValues(company);
        {
            attendance::TSGTablesOpen open(company);
            attendance::procSyoriMMSet(1);
            QStringList messages;
            QElapsedTimer t;
            t.start();
            db::Transaction tx(company);
            for (int k = 1; k <= employees; ++k)
                attendance::funcKintaiSyukei(k, false, false, messages);
            tx.commit();
            ours.push_back(ms(t));
            if (!messages.isEmpty())
                std::fprintf(stderr, "%s\n", qPrintable(messages.first()));
        }
        daily = bench::benchValues(company, "tTCValDD");
        monthly = bench::benchValues(company, "tTCValMM");
        plain.push_back(plainWrite(company.filePath(), daily, monthly));
    }
    const double o = median(ours), p = median(plain);
    std::printf("employees %d, daily rows %zu, month rows %zu (median of %d rounds)\n", employees, daily.size(), monthly.size(), rounds);
    std::printf("  tally (funcKintaiSyukei each):         %8.1f ms (%.2f ms an employee)\n", o, o / employees);
    std::printf("  plain SQLite writing the same rows:    %8.1f ms\n", p);
    std::printf("  ratio %.2f\n", o / p);
    company = db::Database();
    db::closeFolder(folder);
    return 0;
}
