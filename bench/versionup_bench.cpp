// The version-up's table work against plain SQLite doing the same: the
// payslip table (16,000 rows of 205 fields) brought to a layout with two
// fields more in its middle, through the steps' rebuild (a copy under
// another name whose every value passes through its typed form) against one
// CREATE TABLE and INSERT ... SELECT; and the index repair of a later step
// (a check and a reindex of each of its tables, with the copy of the
// folder it keeps meanwhile) against one integrity check and REINDEX of the
// file. Also the time to lay a folder of data version 0 with 1,000
// employees. Prints the times and their ratios.
//
//   versionup_bench [rows]
#include "bench/BenchTiming.h"
#include "dataselect/versionup/LayoutRecord.h"
#include "dataselect/versionup/StepFrame.h"
#include "bench/BenchCompany.h"
#include "dataselect/versionup/fixtures/OlderFolder.h"
#include "dataselect/versionup/uKeltondcnv.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

using namespace wd;
using namespace wd::db;

namespace {

using bench::seconds;

// rows payslips in the layout of a data version, every slot filled.
void fillPayslips(const QString& folder, int rows, int version)
{
    Database d(folder);
    d.createTable(*versionup::layoutAt(QStringLiteral("tMeisai"), version), true);
    Transaction tx(d);
    Table t(d, QStringLiteral("tMeisai"));
    for (int k = 1; k <= rows; ++k) {
        t.append();
        t[QStringLiteral("SearchKey")].setAsInteger(k);
        t[QStringLiteral("SyainKey")].setAsInteger((k - 1) / 16 + 1);
        t[QStringLiteral("ShikyuKubun")].setAsInteger(k % 16 < 12 ? 0 : 1);
        t[QStringLiteral("ShikyuKai")].setAsInteger(k % 16 < 12 ? k % 16 + 1 : k % 16 - 11);
        for (int s = 1; s <= 20; ++s) {
            t[QStringLiteral("KintaiKey%1").arg(s)].setAsInteger(s);
            t[QStringLiteral("KintaiJikan%1").arg(s)].setAsFloat(s * 1.5);
        }
        for (int s = 1; s <= 35; ++s) {
            t[QStringLiteral("SikyuKey%1").arg(s)].setAsInteger(s + 13);
            t[QStringLiteral("SikyuKin%1").arg(s)].setAsFloat(1000.0 * s + k % 100);
        }
        for (int s = 1; s <= 28; ++s) {
            t[QStringLiteral("KoujoKey%1").arg(s)].setAsInteger(s + 34);
            t[QStringLiteral("KoujoKin%1").arg(s)].setAsFloat(100.0 * s);
        }
        t[QStringLiteral("Memo")].setAsString(QStringLiteral("メモ%1").arg(k));
        t.post();
    }
    tx.commit();
    closeFolder(folder);
}

double plainRebuild(const QString& folder)
{
    const TableDef after = *versionup::layoutAt(QStringLiteral("tMeisai"), 10704);
    QStringList cols, copied;
    for (const FieldDef& f : after.fields) {
        cols << QStringLiteral("\"%1\"").arg(f.name);
        if (f.name != QLatin1String("SyuugyoNissu") && f.name != QLatin1String("SyukkinNissu"))
            copied << QStringLiteral("\"%1\"").arg(f.name);
    }
    sqlite3* db = nullptr;
    sqlite3_open((folder + QStringLiteral("/tables.sqlite3")).toUtf8().constData(), &db);
    QElapsedTimer t;
    t.start();
    const QString sql =
        QStringLiteral("BEGIN; CREATE TABLE \"new\" (%1); INSERT INTO \"new\" (%2) SELECT %2 FROM tMeisai; "
                       "DROP TABLE tMeisai; ALTER TABLE \"new\" RENAME TO tMeisai; "
                       "CREATE UNIQUE INDEX ix1 ON tMeisai (SearchKey); "
                       "CREATE UNIQUE INDEX ix2 ON tMeisai (SyainKey, ShikyuKubun, ShikyuKai); COMMIT;")
            .arg(cols.join(QStringLiteral(", ")), copied.join(QStringLiteral(", ")));
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK)
        std::fprintf(stderr, "plain rebuild: %s\n", err);
    const double s = seconds(t);
    sqlite3_close(db);
    return s;
}

double frameRebuild(const QString& folder)
{
    static const versionup::StepDef blueprint{"1.07-04", "funcTo10704cnv", 10704};
    versionup::StepContext ctx{folder, QStringLiteral("データ選択"), &blueprint, Database(folder), true};
    QElapsedTimer t;
    t.start();
    Transaction tx(ctx.db);
    versionup::conformTable(ctx, QStringLiteral("tMeisai"),
                            {{QStringLiteral("SyuugyoNissu"), QStringLiteral("0")},
                             {QStringLiteral("SyukkinNissu"), QStringLiteral("0")}});
    tx.commit();
    const double s = seconds(t);
    closeFolder(folder);
    return s;
}

double plainRepair(const QString& folder)
{
    sqlite3* db = nullptr;
    sqlite3_open((folder + QStringLiteral("/tables.sqlite3")).toUtf8().constData(), &db);
    QElapsedTimer t;
    t.start();
    char* err = nullptr;
    int lines = 0;
    const auto count = [](void* n, int, char**, char**) {
        ++*static_cast<int*>(n);
        return 0;
    };
    if (sqlite3_exec(db, "PRAGMA integrity_check; REINDEX;", count, &lines, &err) != SQLITE_OK || lines == 0)
        std::fprintf(stderr, "plain repair: %s (%d lines)\n", err ? err : "no check made", lines);
    const double s = seconds(t);
    sqlite3_close(db);
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 16000;
    QTemporaryDir drive;
    qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
    const QString product = drive.path() + QStringLiteral("/Holdra/Kelton");
    bench::layBenchProductFolder(drive.path());
    QDir().mkpath(product + QStringLiteral("/Db/Temp"));

    // The payslip table rebuilt, the frame's way and the plain way.
    const QString a = drive.path() + QStringLiteral("/A"), b = drive.path() + QStringLiteral("/B");
    QDir().mkpath(a);
    QDir().mkpath(b);
    fillPayslips(a, rows, 10703);
    fillPayslips(b, rows, 10703);
    const double frame = frameRebuild(a);
    const double plain = plainRebuild(b);
    std::printf("payslips rebuilt (%d rows of 205 fields): frame %.3f s, plain %.3f s, ratio %.2f\n", rows, frame,
                plain, frame / plain);

    // A folder of data version 0 with 1,000 employees, then the repair of a
    // later step on it at 11628.
    QElapsedTimer t;
    t.start();
    const QString old = product + QStringLiteral("/Db/DAT001");
    versionup::fixtures::buildFolderAt(old, 0);
    versionup::fixtures::addEmployees(old, 1000);
    closeFolder(old);
    std::printf("folder of data version 0 with 1,000 employees laid in %.3f s\n", seconds(t));

    const QString later = product + QStringLiteral("/Db/DAT002");
    versionup::fixtures::buildFolderAt(later, 11628);
    versionup::fixtures::addEmployees(later, 1000);
    fillPayslips(later, rows, 11628);
    t.restart();
    versionup::funcConvertIndexAdd(later, QStringLiteral("データ選択"));
    const double repair = seconds(t);
    closeFolder(later);
    const double plainIx = plainRepair(later);
    std::printf("index repair of a later step: %.3f s, plain check and reindex %.3f s, ratio %.2f\n", repair, plainIx,
                repair / plainIx);
    {
        // The two parts of the repair apart.
        QDir().mkpath(later + QStringLiteral("/BAK2"));
        QElapsedTimer p;
        p.start();
        versionup::funcDataFileCopy(later, later + QStringLiteral("/BAK2"));
        std::printf("  of which the copy into BAK alone %.3f s,", seconds(p));
        p.restart();
        versionup::funcIndexAdd(later, QStringLiteral("x"));
         std::printf(" the check and reindex alone %.3f s\n", seconds(p));
        closeFolder(later);
    }
    return 0;
}
