// What the version-up benchmarks share: a drive with the product folder
// and its work folder, the code tables and the office key the steps use, a
// folder copied, the steps of a stretch of the chain timed one by one, and
// a plain SQLite statement timed on a folder's file.
#pragma once

#include "bench/BenchCompany.h"
#include "bench/BenchTiming.h"
#include "dataselect/versionup/ChainTable.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uDicClass.h"
#include "outside/numseal/numseal.h"
#include "platform/core/dynlib.h"
#include "platform/core/paths.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <sqlite3.h>

namespace wd::bench {

// The product folder on the drive (made the current drive), with the
// shipped initial data and an empty work folder.
inline QString layVersionUpDrive(const QTemporaryDir& drive)
{
    qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
    const QString product = drive.path() + QStringLiteral("/Holdra/Kelton");
    layBenchProductFolder(drive.path());
    QDir().mkpath(product + QStringLiteral("/Db/Temp"));
    return product;
}

// The code tables the later steps read: a postal row and fifty grades of
// 20,000 yen each, and with commuting the commuting limit too.
inline void layVersionUpCodeTables(bool commuting)
{
    const QString kubun = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Kubun"));
    QDir().mkpath(kubun);
    db::Database d(kubun);
    d.createTable(tTownTableDef(), true);
    d.createTable({QStringLiteral("tRyogakuHyo2007.DB"),
                   {db::fInteger("KenkoLevel"), db::fCurrency("HyojunGaku"), db::fCurrency("HousyuHaniStart")},
                   {{QStringLiteral("PrimaryIndex"), {QStringLiteral("KenkoLevel")}, db::IndexKind::Primary}}},
                  true);
    if (commuting)
        d.createTable({QStringLiteral("rKotsu.DB"),
                       {db::fInteger("ID"), db::fString("NAME", 40), db::fCurrency("Hikazei")},
                       {{QStringLiteral("PrimaryIndex"), {QStringLiteral("ID")}, db::IndexKind::Primary}}},
                      true);
    d.execSQL(QStringLiteral("INSERT INTO tTown (SearchKey, YubinTop, Address1) VALUES (1, '100', '東京都')"));
    d.execSQL(QStringLiteral("WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < 50) "
                             "INSERT INTO tRyogakuHyo2007 SELECT n, 40000 + n * 20000, 30000 + n * 20000 FROM g"));
    if (commuting)
        d.execSQL(QStringLiteral("INSERT INTO rKotsu (ID, Hikazei) VALUES (1, 150000)"));
    db::closeFolder(kubun);
}

// The office's key, which seals the first passwords, made where none is.
inline void createBenchOfficeKey()
{
    DynLib seal{QString::fromLatin1(numseal::kLibraryName)};
    if (const auto create = seal.function<numseal_create_key_fn>(numseal::kCreateKeySymbol))
        create();
}

// from's files copied into to, emptied first; from's connections closed.
inline void copyBenchFolder(const QString& from, const QString& to)
{
    db::closeFolder(from);
    QDir(to).removeRecursively();
    QDir().mkpath(to);
    for (const QString& f : QDir(from).entryList(QDir::Files))
        QFile::copy(from + QLatin1Char('/') + f, to + QLatin1Char('/') + f);
}

struct StepTimes {
    bool ok = true;
    double total = 0;
    double slowest = 0;
    // Each step's time and label by the version it writes (the version it is
    // due below for a step that writes none).
    std::map<int, double> byVersion;
    std::map<int, const char*> labels;
};

// Runs the built steps due above data version from up to to on folder,
// printing the time of each; before, when given, runs ahead of a step.
// Stops at a failed step, after printing what it showed.
inline StepTimes timeSteps(const QString& folder, int from, int to,
                           const std::function<void(const versionup::ChainRow&)>& before = {})
{
    StepTimes times;
    MsgScript script;
    for (const versionup::ChainRow& row : versionup::chainTable()) {
        const int due = row.writes ? row.writes : row.runsBelow;
        if (due <= from || !row.run)
            continue;
        if (due > to)
            break;
        if (before)
            before(row);
        QElapsedTimer t;
        t.start();
        const bool ok = row.run(folder, QStringLiteral("データ選択"));
        const double s = seconds(t);
        times.total += s;
        times.slowest = std::max(times.slowest, s);
        const int key = row.writes ? row.writes : row.runsBelow;
        times.byVersion[key] = s;
        times.labels[key] = row.label;
        std::printf("%-8s %-16s %7.3f s%s\n", row.label, row.routine, s, ok ? "" : "  FAILED");
        if (!ok) {
            for (const MsgScript::Shown& box : script.shown())
                std::fprintf(stderr, "%s\n", qPrintable(box.text));
            times.ok = false;
            return times;
        }
        db::closeFolder(folder);
    }
    return times;
}

// One statement (or several) of plain SQLite on the folder's file, timed.
inline double timePlainSql(const QString& folder, const QString& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open((folder + QStringLiteral("/tables.sqlite3")).toUtf8().constData(), &db);
    QElapsedTimer t;
    t.start();
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK)
        std::fprintf(stderr, "plain statement: %s\n", err);
    const double s = seconds(t);
    sqlite3_free(err);
    sqlite3_close(db);
    return s;
}

}  // namespace wd::bench
