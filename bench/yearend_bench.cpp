// The year-end adjustment of a whole company: our routine, employee by
// employee through the table layer (result row, payment sums with their
// corrections, dependants, family, calculation, write), against the plain
// way: one grouped SQLite query for the sums and one UPDATE per employee,
// with the same calculation. 1,000 employees with twelve salaries and two
// bonuses each, in one transaction on both sides.
//
//   yearend_bench [employees]
#include "bench/BenchPayroll.h"
#include "engine/uNencho.h"
#include "platform/core/datetime.h"
#include "schema/CompanySchema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

using namespace wd;

namespace {

void fill(db::Database& company, int employees)
{
    for (const char* t : {"mSyain", "tFuyouSet", "tFamily", "tNenchoData", "tNenchoMeisai"})
        company.createTable(schema::tableDef(QString::fromLatin1(t)));
    db::Transaction tr(company);
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    db::Table fuyou(company, QStringLiteral("tFuyouSet.DB"));
    db::Table meisai(company, QStringLiteral("tNenchoMeisai.DB"));
    for (int k = 1; k <= employees; ++k) {
        syain.append();
        syain["SearchKey"].setAsInteger(k);
        syain["NenchoSyori"].setAsInteger(0);
        syain["SyugyoKbn"].setAsInteger(0);
        syain["GensenKbn"].setAsInteger(0);
        syain.post();
        fuyou.append();
        fuyou["Syain"].setAsInteger(k);
        fuyou["HaiguKbn"].setAsBoolean(k % 3 == 0);
        fuyou["KojoHaiguKbn"].setAsBoolean(k % 3 == 0);
        fuyou["Ippan"].setAsInteger(k % 4);
        fuyou.post();
        bench::appendBenchYearPayments(meisai, k);
    }
    tr.commit();
}

double ours(db::Database& company, const TKaisyaDef& kaisya, int employees)
{
    QElapsedTimer timer;
    timer.start();
    db::Transaction tr(company);
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    db::Table fuyou(company, QStringLiteral("tFuyouSet.DB"));
    db::Table family(company, QStringLiteral("tFamily.DB"));
    db::Table data(company, QStringLiteral("tNenchoData.DB"));
    db::Table meisai(company, QStringLiteral("tNenchoMeisai.DB"));
    TNenchoTables t{syain, fuyou, family, data, meisai};
    for (int k = 1; k <= employees; ++k) {
        syain.locate(QStringLiteral("SearchKey"), {k});
        if (!nenchoKeisan(t, kaisya, k))
            std::fprintf(stderr, "employee %d failed\n", k);
    }
    tr.commit();
    return timer.nsecsElapsed() / 1e6;
}

double plain(const QString& file, int employees)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* h = nullptr;
    sqlite3_open(file.toUtf8().constData(), &h);
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* sel = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT m.Syain, "
                       " SUM(CASE WHEN SikyuKbn = 0 THEN KazeiSikyu END),"
                       " SUM(CASE WHEN SikyuKbn = 0 THEN SyahoKoujyo END),"
                       " SUM(CASE WHEN SikyuKbn = 0 AND SikyuKai <> 12 THEN CalcZeigaku END),"
                       " SUM(CASE WHEN SikyuKbn = 1 THEN KazeiSikyu END),"
                       " SUM(CASE WHEN SikyuKbn = 1 THEN SyahoKoujyo END),"
                       " SUM(CASE WHEN SikyuKbn = 1 THEN CalcZeigaku END),"
                       " f.HaiguKbn, f.KojoHaiguKbn, f.Ippan "
                       "FROM tNenchoMeisai m LEFT JOIN tFuyouSet f ON f.Syain = m.Syain "
                       "WHERE InputKbn = 0 GROUP BY m.Syain",
                       -1, &sel, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT OR REPLACE INTO tNenchoData (Syain, InputFlg, CalcFlg, KazeiKyuyo, "
                       "KazeiSyoyo, SyahoKyuyo, SyahoSyoyo, GensenKyuyo, GensenSyoyo, KoujyoGoKingaku, "
                       "KisoKoujyo, HaiguKoujyo, FuyouKoujyo, SyotokuKoujyo, SabikiKazei, Nenzei, "
                       "NenchoNenzei, KakuteiNenzei, KabusokuKin, Kanpu) "
                       "VALUES (?,0,1,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &ins, nullptr);
    const auto regime = engine::yearEndRegime(2025, QString());
    int done = 0;
    while (sqlite3_step(sel) == SQLITE_ROW) {
        engine::NenchoRec rec;
        rec.Syain = sqlite3_column_int(sel, 0);
        rec.NenchoSyori = 0;
        rec.KazeiKyuyo = sqlite3_column_int64(sel, 1);
        rec.SyahoKyuyo = sqlite3_column_int64(sel, 2);
        rec.GensenKyuyo = sqlite3_column_int64(sel, 3);
        rec.KazeiSyoyo = sqlite3_column_int64(sel, 4);
        rec.SyahoSyoyo = sqlite3_column_int64(sel, 5);
        rec.GensenSyoyo = sqlite3_column_int64(sel, 6);
        engine::YearEndDependants dep;
        dep.HaiguKbn = sqlite3_column_int(sel, 7);
        dep.KojoHaiguKbn = sqlite3_column_int(sel, 8);
        dep.Ippan = sqlite3_column_int(sel, 9);
        engine::computeNencho(rec, dep, {}, regime);
        const engine::Yen values[] = {rec.KazeiKyuyo,    rec.KazeiSyoyo,   rec.SyahoKyuyo,  rec.SyahoSyoyo,
                                      rec.GensenKyuyo,   rec.GensenSyoyo,  rec.KoujyoGoKingaku,
                                      rec.KisoKoujyo,    rec.HaiguKoujyo,  rec.FuyouKoujyo, rec.SyotokuKoujyo,
                                      rec.SabikiKazei,   rec.Nenzei,       rec.NenchoNenzei,
                                      rec.KakuteiNenzei, rec.KabusokuKin,  rec.kanpu()};
        sqlite3_bind_int(ins, 1, rec.Syain);
        for (int i = 0; i < int(std::size(values)); ++i)
            sqlite3_bind_double(ins, i + 2, double(values[i]));
        sqlite3_step(ins);
        sqlite3_reset(ins);
        ++done;
    }
    sqlite3_finalize(sel);
    sqlite3_finalize(ins);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    if (done != employees)
        std::fprintf(stderr, "plain: %d of %d employees\n", done, employees);
    return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir dirOurs, dirPlain;
    db::Database a(dirOurs.path()), b(dirPlain.path());
    fill(a, employees);
    fill(b, employees);
    TKaisyaDef kaisya;
    clearRecord(kaisya);
    kaisya.SyoriNen = 2025;
    setKyuyoSimebi(kaisya, 12, encodeDate(2025, 12, 20));

    const QString plainFile = b.filePath();
    b = db::Database();
    const double o = ours(a, kaisya, employees);
    const double p = plain(plainFile, employees);
    std::printf("year-end adjustment of %d employees: ours %.1f ms, plain SQLite %.1f ms, ratio %.2f\n",
                employees, o, p, o / p);
    return 0;
}
