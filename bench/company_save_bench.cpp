// Saving the company record with a changed health rate on a company of
// 1,000 employees: our save (the company row, its accounts and prefecture
// rates, the My Number log, the change carried into every employee's
// premiums by the engine, the refresh of the company record) against the
// plain way: the same rows written by hand-made SQL statements with the
// same premiums, in one transaction on both sides.
//
//   company_save_bench [employees]
#include "bench/BenchDataModule.h"
#include "engine/uMaster.h"
#include "foundation/core/uGlobal.h"
#include "masters/KaisyaRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>

using namespace wd;

namespace {

bool makeCompany(const QString& root, int employees)
{
    const QString folder = bench::layBenchDataFolder(root);
    if (folder.isEmpty())
        return false;
    db::Database company(folder);
    db::Transaction tr(company);
    db::Table k(company, QStringLiteral("mKaisya.DB"));
    k.first();
    k.edit();
    k.field(QStringLiteral("HokenryoKind")).setAsInteger(1);
    k.field(QStringLiteral("KenpoJoin")).setAsBoolean(true);
    k.field(QStringLiteral("Todohuken")).setAsInteger(13);
    k.field(QStringLiteral("KenpoHasuu")).setAsInteger(1);
    k.field(QStringLiteral("KenpoHasuuR")).setAsFloat(50);
    k.post();
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    for (int e = 1; e <= employees; ++e) {
        syain.append();
        syain.field(QStringLiteral("SearchKey")).setAsInteger(e);
        syain.field(QStringLiteral("SyainCD")).setAsString(QString::number(e));
        syain.field(QStringLiteral("Todohuken")).setAsInteger(13);
        syain.field(QStringLiteral("KenkoHoken_A")).setAsCurrency(200'000 + (e % 40) * 10'000);
        syain.post();
    }
    tr.commit();
    db::closeFolder(folder);
    return true;
}

double ours(double rate)
{
    const db::Database company(QStringLiteral("Kelton"));
    masters::TKaisyaInput in = masters::funcKaisyaInputRead(company, KaisyaDef);
    in.society[0] = {rate, rate};
    QElapsedTimer timer;
    timer.start();
    if (!masters::funcUpdateRecord(company, in) || !masters::procKaisyaDefSet())
        std::fprintf(stderr, "the save failed\n");
    return double(timer.nsecsElapsed()) / 1e6;
}

double plain(const QString& file, double rate)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* h = nullptr;
    sqlite3_open(file.toUtf8().constData(), &h);
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "UPDATE mKaisya SET KenpoSKRitu = ?1, KenpoBKRitu = ?1", -1, &st, nullptr);
    sqlite3_bind_double(st, 1, rate);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(h, "UPDATE tHoken SET KihonKyuyoS = ?1, KihonKyuyoB = ?1 WHERE SearchKey = 13", -1, &st, nullptr);
    sqlite3_bind_double(st, 1, rate);
    sqlite3_step(st);
    sqlite3_finalize(st);
    double specificRate = 0;
    sqlite3_prepare_v2(h, "SELECT TokuteiKyuyoS FROM tHoken WHERE SearchKey = 13", -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW)
        specificRate = sqlite3_column_double(st, 0);
    sqlite3_finalize(st);
    sqlite3_stmt* sel = nullptr;
    sqlite3_prepare_v2(h, "SELECT SearchKey, KenkoHoken_A, KenkoHoken, KenkoHoken_Org FROM mSyain", -1, &sel, nullptr);
    sqlite3_stmt* upd = nullptr;
    sqlite3_prepare_v2(h, "UPDATE mSyain SET KenkoHoken = ?2, KenkoHoken_Org = ?3, KenkoHokenT = ?4, KenkoHokenT_Org = ?4 "
                          "WHERE SearchKey = ?1",
                       -1, &upd, nullptr);
    while (sqlite3_step(sel) == SQLITE_ROW) {
        const double base = sqlite3_column_double(sel, 1);
        const double specific = roundPremium(base * specificRate / 1000, 1, 50);
        const double basic = roundPremium(base * (rate + specificRate) / 1000, 1, 50) - specific;
        const bool byHand = sqlite3_column_double(sel, 2) != sqlite3_column_double(sel, 3);
        sqlite3_bind_int(upd, 1, sqlite3_column_int(sel, 0));
        sqlite3_bind_double(upd, 2, byHand ? sqlite3_column_double(sel, 2) : basic);
        sqlite3_bind_double(upd, 3, basic);
        sqlite3_bind_double(upd, 4, specific);
        sqlite3_step(upd);
        sqlite3_reset(upd);
    }
    sqlite3_finalize(sel);
    sqlite3_finalize(upd);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir drive;
    qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
    if (!makeCompany(drive.path(), employees)) {
        std::fprintf(stderr, "could not make the company\n");
        return 1;
    }
    TdmDataModule1 dm;
    if (!bench::connectBenchDataModule(dm))
        return 1;
    const QString file = dm.dbDatabase1.filePath();

    // Alternate the rate so that every run is a change.
    double rate = 50.0;
    ours(rate += 0.5);  // warm-up
    plain(file, rate += 0.5);
    double oursBest = 1e9, plainBest = 1e9;
    for (int i = 0; i < 5; ++i) {
        oursBest = std::min(oursBest, ours(rate += 0.5));
        plainBest = std::min(plainBest, plain(file, rate += 0.5));
    }
    std::printf("company save with a rate change, %d employees: ours %.1f ms, plain SQL %.1f ms (best of 5)\n",
                employees, oursBest, plainBest);
    return 0;
}
