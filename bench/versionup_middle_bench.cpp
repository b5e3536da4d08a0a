// The version-up steps 1.15-26 to 1.22-37 on a folder of data version
// 11425 with 1,000 employees, five fixed amounts each, ten years of
// social-insurance records, a year of payslips and 3,000 family rows: the
// time of each step. Then the social-insurance history of 1.19-32 brought
// to its new layout against one plain CREATE TABLE and INSERT ... SELECT,
// and the dependants counted again row by row against one UPDATE that
// aggregates the family rows.
//
//   versionup_middle_bench [employees]
#include "bench/VersionUpBench.h"
#include "dataselect/versionup/LayoutRecord.h"
#include "dataselect/versionup/StepFrame.h"
#include "dataselect/versionup/VersionUpRoutines.h"
#include "dataselect/versionup/fixtures/OlderFolder.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace wd;
using namespace wd::db;

namespace {

// Five fixed amounts per employee in the old coding, three family rows
// (a spouse and two children, one of them disabled) and a dependants row.
void addRows(const QString& folder)
{
    Database d(folder);
    Transaction tx(d);
    d.execSQL(QStringLiteral(
        "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 5) "
        "INSERT INTO tSKoteiT (Syain, RowID, SikyuKbn, KomokuKbn, Komoku, Tanka) "
        "SELECT s.SearchKey, r.n, 0, (CASE WHEN r.n <= 4 THEN 1 ELSE 2 END), "
        "(CASE r.n WHEN 1 THEN 14 WHEN 2 THEN 17 WHEN 3 THEN 18 WHEN 4 THEN 19 ELSE 42 END), r.n * 1000 "
        "FROM mSyain s, r"));
    d.execSQL(QStringLiteral(
        "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 3) "
        "INSERT INTO tFamily (Syain, GroupKbn, RowID, FuyoKbn, DokyoKbn, SyogaiKbn) "
        "SELECT s.SearchKey, (CASE WHEN r.n = 1 THEN 0 ELSE 1 END), r.n, (CASE WHEN r.n = 3 THEN 2 ELSE 0 END), 0, "
        "(CASE WHEN r.n = 2 THEN 1 ELSE 2 END) FROM mSyain s, r"));
    d.execSQL(QStringLiteral("INSERT INTO tFuyouSet (Syain, HaiguKbn, KojoHaiguKbn) SELECT SearchKey, 1, 1 FROM mSyain"));
    tx.commit();
}

// The history through the step's routine, and through one statement that
// makes and fills the new table from the old one and the company's rates.
void syahoHistory(const QString& product, int employees)
{
    const QString ours = product + QStringLiteral("/Db/DAT002");
    const QString plain = product + QStringLiteral("/Db/DAT003");
    versionup::fixtures::buildFolderAt(ours, 11831);
    versionup::fixtures::addEmployees(ours, employees);
    versionup::fixtures::addSyahoYears(ours, 10);
    closeFolder(ours);
    QDir().mkpath(plain);
    for (const QString& f : QDir(ours).entryList(QDir::Files))
        QFile::copy(ours + QLatin1Char('/') + f, plain + QLatin1Char('/') + f);

    static const versionup::StepDef blueprint{"1.19-32", "funcTo11932cnv", 11932};
    versionup::StepContext ctx{ours, QStringLiteral("データ選択"), &blueprint, Database(ours)};
    QElapsedTimer t;
    t.start();
    {
        Transaction tx(ctx.db);
        versionup::procSyahoRates(ctx);
        tx.commit();
    }
    const double steps = bench::seconds(t);
    closeFolder(ours);

    const TableDef layout = *versionup::layoutAt(QStringLiteral("tSyaho"), 11932);
    const TableDef old = *versionup::layoutAt(QStringLiteral("tSyaho"), 11831);
    QStringList cols, exprs;
    for (const FieldDef& f : layout.fields) {
        cols << QStringLiteral("\"%1\"").arg(f.name);
        if (old.field(f.name))
            exprs << QStringLiteral("t.\"%1\"").arg(f.name);
        else if (f.name.contains(QLatin1String("Ritu")))
            exprs << QStringLiteral("k.KenpoSKRitu");
        else
            exprs << QStringLiteral("0");
    }
    const double plainSeconds = bench::timePlainSql(
        plain, QStringLiteral("BEGIN; CREATE TABLE tSyahoNew (%1); INSERT INTO tSyahoNew (%1) SELECT %2 FROM tSyaho t, "
                              "(SELECT * FROM mKaisya LIMIT 1) k; DROP TABLE tSyaho; "
                              "ALTER TABLE tSyahoNew RENAME TO tSyaho; COMMIT;")
                   .arg(cols.join(QStringLiteral(", ")), exprs.join(QStringLiteral(", "))));
    std::printf("social-insurance history (%d employees, 10 years): steps %.3f s, plain %.3f s, ratio %.2f\n",
                employees, steps, plainSeconds, steps / plainSeconds);
}

// The dependants counted again: row by row through the routine, and in one
// UPDATE over the family rows.
void recount(const QString& folder, int employees)
{
    QElapsedTimer t;
    t.start();
    {
        Database d(folder);
        Transaction tx(d);
        Table fuyouSet(d, QStringLiteral("tFuyouSet"));
        for (fuyouSet.first(); !fuyouSet.eof(); fuyouSet.next()) {
            fuyouSet.edit();
            versionup::procFuyouNinzuSet(fuyouSet, d);
            fuyouSet.post();
        }
        tx.commit();
    }
    const double steps = bench::seconds(t);
    closeFolder(folder);
    const QString dependant = QStringLiteral("(f.GroupKbn = 1)");
    const QString disabled = QStringLiteral("(COALESCE(f.SyogaiKbn, 0) <> 2)");
    const QString special = QStringLiteral("(COALESCE(f.SyogaiKbn, 0) NOT IN (0, 2) AND COALESCE(f.DokyoKbn, 0) = 0)");
    const QString family = QStringLiteral("SELECT COUNT(*) FROM tFamily f WHERE f.Syain = tFuyouSet.Syain");
    const double plain = bench::timePlainSql(
        folder,
        QStringLiteral(
            "BEGIN; UPDATE tFuyouSet SET RonenKbn = 0, Nensyo = 0, "
            "SumNinzu = (COALESCE(HaiguKbn AND KojoHaiguKbn, 0) + COALESCE(GakuseiKbn, 0) + COALESCE(KafuKbn, 0) "
            "+ COALESCE(SyogaiKbn, 0) + (SELECT COALESCE(SUM(%1 + %2 + %3), 0) FROM tFamily f "
            "WHERE f.Syain = tFuyouSet.Syain)), "
            "Ippan = (%4 AND %1 AND f.FuyoKbn = 0), "
            "Tokutei = (%4 AND %1 AND f.FuyoKbn = 2), "
            "Rojin = (%4 AND %1 AND (f.FuyoKbn = 3 OR (f.FuyoKbn = 4 AND f.DokyoKbn <> 0))), "
            "DokyoRosin = (%4 AND %1 AND f.FuyoKbn = 4 AND f.DokyoKbn = 0), "
            "IppanSyogai = (COALESCE(SyogaiKbn, 0) <> 0 AND COALESCE(Syogai, 0) = 0) + (%4 AND f.SyogaiKbn = 0), "
            "TokuSyogai = (COALESCE(SyogaiKbn, 0) <> 0 AND COALESCE(Syogai, 0) <> 0) "
            "+ (%4 AND %2 AND NOT %3 AND f.SyogaiKbn <> 0), "
            "DoTokuSyogai = (%4 AND %3); COMMIT;")
            .arg(dependant, disabled, special, family));
    std::printf("dependants recounted (%d rows, %d family rows): steps %.3f s, plain %.3f s, ratio %.2f\n", employees,
                employees * 3, steps, plain, steps / plain);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir drive;
    const QString product = bench::layVersionUpDrive(drive);

    const QString folder = product + QStringLiteral("/Db/DAT001");
    versionup::fixtures::buildFolderAt(folder, 11425);
    versionup::fixtures::addEmployees(folder, employees);
    versionup::fixtures::addPayslips(folder);
    versionup::fixtures::addSyahoYears(folder, 10);
    addRows(folder);
    closeFolder(folder);

    const bench::StepTimes times = bench::timeSteps(folder, 11425, 12237);
    if (!times.ok)
        return 1;
    std::printf("steps 1.15-26 to 1.22-37: %.3f s, the slowest %.3f s\n", times.total, times.slowest);
    syahoHistory(product, employees);
    recount(folder, employees);
    return 0;
}
