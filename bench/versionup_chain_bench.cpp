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
#include "foundation/core/uDicClass.h"
#include "outside/numseal/numseal.h"
#include "platform/core/dynlib.h"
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

// The code tables the later steps read: a postal row, fifty grades and the
// commuting limits.
void layCodeTables()
{
    const QString kubun = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Kubun"));
    QDir().mkpath(kubun);
    Database d(kubun);
    d.createTable(tTownTableDef(), true);
    d.createTable({QStringLiteral("tRyogakuHyo2007.DB"),
                   {fInteger("KenkoLevel"), fCurrency("HyojunGaku"), fCurrency("HousyuHaniStart")},
                   {{QStringLiteral("PrimaryIndex"), {QStringLiteral("KenkoLevel")}, IndexKind::Primary}}},
                  true);
    d.createTable({QStringLiteral("rKotsu.DB"),
                   {fInteger("ID"), fString("NAME", 40), fCurrency("Hikazei")},
                   {{QStringLiteral("PrimaryIndex"), {QStringLiteral("ID")}, IndexKind::Primary}}},
                  true);
    d.execSQL(QStringLiteral("INSERT INTO tTown (SearchKey, YubinTop, Address1) VALUES (1, '100', '東京都')"));
    d.execSQL(QStringLiteral("WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < 50) "
                             "INSERT INTO tRyogakuHyo2007 SELECT n, 40000 + n * 20000, 30000 + n * 20000 FROM g"));
    d.execSQL(QStringLiteral("INSERT INTO rKotsu (ID, Hikazei) VALUES (1, 150000)"));
    closeFolder(kubun);
}

void copyFolder(const QString& from, const QString& to)
{
    closeFolder(from);
    QDir(to).removeRecursively();
    QDir().mkpath(to);
    for (const QString& f : QDir(from).entryList(QDir::Files))
        QFile::copy(from + QLatin1Char('/') + f, to + QLatin1Char('/') + f);
}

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
    layCodeTables();
    // The first passwords of 1.10-11 are sealed with the office's key.
    DynLib seal{QString::fromLatin1(numseal::kLibraryName)};
    if (const auto create = seal.function<numseal_create_key_fn>(numseal::kCreateKeySymbol))
        create();

    const QString folder = product + QStringLiteral("/Db/DAT001");
    const QString plain = product + QStringLiteral("/Db/DAT002");
    versionup::fixtures::buildFolderAt(folder, 0);
    versionup::fixtures::addEmployees(folder, employees);
    versionup::fixtures::addPayslips(folder);
    versionup::fixtures::addSyahoYears(folder, 10);
    closeFolder(folder);

    copyFolder(folder, plain);
    const double copied = bench::timePlainSql(plain, copyEveryTable(plain));

    // The renumbering: the folder as it stands before 2.0.5 is kept aside,
    // with the pay-kind file that asks for it.
    const QString before205 = product + QStringLiteral("/Db/DAT003");
    QFile marker(folder + QStringLiteral("/SikyuKBN.Dat"));
    marker.open(QIODevice::WriteOnly);
    marker.close();
    const bench::StepTimes times = bench::timeSteps(folder, 0, 700005, [&](const versionup::ChainRow& row) {
        if (row.writes == 200005)
            copyFolder(folder, before205);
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
    copyFolder(before205, plain205);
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
