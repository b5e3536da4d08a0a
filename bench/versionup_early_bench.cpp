// The early version-up steps (1.03 to 1.14-25) on a folder of data version
// 0 with 1,000 employees, a year of payslips, five years of social-insurance
// records and a year of stamps of the older attendance tables: the time of
// each step. Then the payment history of step 1.13-16 made again from the
// payslips against one plain INSERT ... SELECT computing the same totals.
//
//   versionup_early_bench [employees]
#include "bench/VersionUpBench.h"
#include "dataselect/versionup/VersionUpRoutines.h"
#include "dataselect/versionup/fixtures/OlderFolder.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace wd;
using namespace wd::db;

namespace {

// The plain way: the totals of every employee's salary months in one
// statement, the payment slots taken apart by a join on their numbers.
double plainHistory(const QString& folder)
{
    QStringList keys, amounts;
    for (int n = 1; n <= 35; ++n) {
        keys << QStringLiteral("WHEN %1 THEN m.SikyuKey%1").arg(n);
        amounts << QStringLiteral("WHEN %1 THEN m.SikyuKin%1").arg(n);
    }
    const QString sql = QStringLiteral(
        "BEGIN; CREATE TABLE plain AS "
        "WITH RECURSIVE slot(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM slot WHERE n < 35), "
        "s AS (SELECT m.SyainKey, m.ShikyuKai, (CASE slot.n %1 END) AS k, (CASE slot.n %2 END) AS v "
        "FROM tMeisai m, slot WHERE m.ShikyuKubun = 0) "
        "SELECT s.SyainKey, s.ShikyuKai, MAX(0, SUM(CASE WHEN s.k = 31 THEN s.v ELSE 0 END) "
        "- SUM(CASE WHEN i.YakuinHosyu = 1 THEN s.v ELSE 0 END) "
        "- SUM(CASE WHEN i.ItemAttr BETWEEN 0 AND 4 AND COALESCE(i.KoyouHoken, 0) = 0 THEN s.v ELSE 0 END)) AS SikyuGoukei "
        "FROM s LEFT JOIN mKoumoku i ON i.SearchKey = s.k GROUP BY s.SyainKey, s.ShikyuKai; COMMIT;")
                            .arg(keys.join(QLatin1Char(' ')), amounts.join(QLatin1Char(' ')));
    return bench::timePlainSql(folder, sql);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir drive;
    const QString product = bench::layVersionUpDrive(drive);
    bench::createBenchOfficeKey();

    const QString folder = product + QStringLiteral("/Db/DAT001");
    versionup::fixtures::buildFolderAt(folder, 0);
    versionup::fixtures::addEmployees(folder, employees);
    versionup::fixtures::addPayslips(folder);
    versionup::fixtures::addSyahoYears(folder, 5);
    closeFolder(folder);

    // The older attendance tables stand where 1.07-05 left the new ones.
    const bench::StepTimes times = bench::timeSteps(folder, -1, 11425, [&](const versionup::ChainRow& row) {
        if (row.writes == 10806)
            versionup::fixtures::layOldAttendanceTables(folder, 366);
    });
    if (!times.ok)
        return 1;
    std::printf("steps 1.03 to 1.14-25: %.3f s\n", times.total);

    // The history alone, twice on the same payslips: the steps' routine and
    // the plain statement.
    {
        Database d(folder);
        d.execSQL(QStringLiteral("DELETE FROM tBeforeMeisai; UPDATE mReCount SET BMEISAI = 0"));
        QElapsedTimer t;
        t.start();
        Transaction tx(d);
        versionup::procBeforeMeisaiRebuild(d);
        tx.commit();
        const double ours = bench::seconds(t);
        closeFolder(folder);
        const double plain = plainHistory(folder);
        std::printf("payment history (%d employees, 12 months): steps %.3f s, plain %.3f s, ratio %.2f\n", employees,
                    ours, plain, ours / plain);
    }
    return 0;
}
