// The whole version-up chain from data version 0 on a folder with 1,000
// employees, a year of payslips and payment history and ten years of
// social-insurance records, against copying every table of the folder once
// with plain INSERT ... SELECT; the total and the five slowest steps. Then
// 2.0.5's renumbering of the payslip keys against one CREATE TABLE ... AS
// SELECT with ROW_NUMBER() over the same table.
//
//   versionup_chain_bench [employees]
#include "bench/VersionUpBench.h"
#include "dataselect/versionup/ChainTable.h"
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/VersionUpRoutines.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "dataselect/versionup/fixtures/OlderFolder.h"
#include "platform/core/paths.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace wd;
using namespace wd::db;

namespace {

// Every table of the folder copied once into a new one, the plain way.
QString copyEveryTable(const QString& folder)
{
    QString sql = QStringLiteral("BEGIN; ");
    const Database d(folder);
    for (const QString& t : d.tableNames())
        sql += QStringLiteral("CREATE TABLE \"Copy_%1\" AS SELECT * FROM \"%1\"; ").arg(t);
    closeFolder(folder);
    return sql + QStringLiteral("COMMIT;");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir drive;
    const QString product = bench::layVersionUpDrive(drive);
    bench::layVersionUpCodeTables(true);
    // The first passwords of 1.10-11 are sealed with the office's key.
    bench::createBenchOfficeKey();

    const QString folder = product + QStringLiteral("/Db/DAT001");
    const QString plain = product + QStringLiteral("/Db/DAT002");
    versionup::fixtures::buildFolderAt(folder, 0);
    versionup::fixtures::addEmployees(folder, employees);
    versionup::fixtures::addPayslips(folder);
    versionup::fixtures::addSyahoYears(folder, 10);
    closeFolder(folder);

    bench::copyBenchFolder(folder, plain);
    const double copied = bench::timePlainSql(plain, copyEveryTable(plain));

    // The renumbering: the folder as it stands before 2.0.5 is kept aside,
    // with the pay-kind file that asks for it.
    const QString before205 = product + QStringLiteral("/Db/DAT003");
    QFile marker(folder + QStringLiteral("/SikyuKBN.Dat"));
    marker.open(QIODevice::WriteOnly);
    marker.close();
    const bench::StepTimes times = bench::timeSteps(folder, 0, 700005, [&](const versionup::ChainRow& row) {
        if (row.writes == 200005)
            bench::copyBenchFolder(folder, before205);
    });
    if (!times.ok)
        return 1;
    std::printf("whole chain from data version 0 (%d employees): %.3f s; every table copied once, plain: %.3f s, ratio %.2f\n",
                employees, times.total, copied, times.total / copied);
    std::vector<std::pair<double, int>> slowest;
    for (const auto& [version, seconds] : times.byVersion)
        slowest.push_back({seconds, version});
    std::sort(slowest.rbegin(), slowest.rend());
    std::printf("five slowest steps:");
    for (size_t i = 0; i < std::min<size_t>(5, slowest.size()); ++i)
        std::printf(" %s %.3f s%s", times.labels.at(slowest[i].second), slowest[i].first, i + 1 < 5 ? "," : "\n");

    // 2.0.5's own work against the plain renumbering of the same payslips.
    const QString plain205 = product + QStringLiteral("/Db/DAT004");
    bench::copyBenchFolder(before205, plain205);
    QElapsedTimer t;
    t.start();
    bool renumbered = false;
    {
        // The step's own work: the frame's index repair and closing rebuild
        // are left out, as the plain statements have none.
        Database d(before205);
        Transaction tx(d);
        renumbered = versionup::procMeisaiKeyRenumber(d);
        tx.commit();
    }
    const double ours = bench::seconds(t);
    closeFolder(before205);
    const double plainSeconds = bench::timePlainSql(
        plain205, QStringLiteral("BEGIN; CREATE TABLE NewMeisai AS SELECT ROW_NUMBER() OVER (ORDER BY SearchKey) AS NewKey, * "
                                 "FROM tMeisai; CREATE TABLE NewInput AS SELECT k.NewKey, i.* FROM tMeisaiInput i "
                                 "JOIN NewMeisai k ON k.SearchKey = i.MeisaiKey; DROP TABLE tMeisai; DROP TABLE tMeisaiInput; "
                                 "ALTER TABLE NewMeisai RENAME TO tMeisai; ALTER TABLE NewInput RENAME TO tMeisaiInput; "
                                 "COMMIT;"));
    std::printf("2.0.5's renumbering (%s, %d payslips): %.3f s; plain CREATE ... AS SELECT with ROW_NUMBER() "
                "%.3f s, ratio %.2f\n",
                renumbered ? "renumbered" : "FAILED", employees * 12, ours, plainSeconds, ours / plainSeconds);
    return 0;
}
