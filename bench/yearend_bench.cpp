// The year-end adjustment of a whole company (1,000 employees unless told,
// twelve salaries and two bonuses each), in one transaction on both sides:
//
// Ours: the company's run through the table layer: the payment sums of
// every employee with their corrections gathered by one grouped query, the
// dependants and families read once, then per employee his result row,
// the calculation and its write.
//
// The plain way: one grouped SQLite query for the sums and the dependants,
// the same calculation, and one INSERT OR REPLACE per employee of the same
// result row (every amount, the flags of a new row).
//
//   yearend_bench [employees]
#include "bench/BenchPayroll.h"
#include "bench/BenchTiming.h"
#include "engine/uNencho.h"
#include "platform/core/datetime.h"
#include "schema/CompanySchema.h"

#include <QCoreApplication>
#include <QHash>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace wd;

namespace {

double ours(db::Database& company, const TKaisyaDef& kaisya, int employees)
{
    QElapsedTimer timer;
    timer.start();
    if (!bench::adjustBenchYearEnd(company, kaisya, employees))
        std::fprintf(stderr, "the run failed\n");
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
    // The result row as ours stores it: every amount, 0 where the
    // calculation gives none, and the flags of a new row.
    const db::TableDef def = schema::tableDef(QStringLiteral("tNenchoData"));
    QStringList names, marks;
    for (const db::FieldDef& f : def.fields) {
        names << f.name;
        marks << QStringLiteral("?");
    }
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(h,
                       QStringLiteral("INSERT OR REPLACE INTO tNenchoData (%1) VALUES (%2)")
                           .arg(names.join(u','), marks.join(u','))
                           .toUtf8()
                           .constData(),
                       -1, &ins, nullptr);
    // What each column takes, worked out before the clock matters.
    struct Bound {
        enum { Key, Int, Amount, Null } what = Null;
        int value = 0;
        engine::Yen engine::NenchoRec::*member = nullptr;
        bool kanpu = false;
    };
    using R = engine::NenchoRec;
    const QHash<QString, engine::Yen R::*> members = {
        {"KazeiKyuyo", &R::KazeiKyuyo},       {"KazeiSyoyo", &R::KazeiSyoyo},     {"SyahoKyuyo", &R::SyahoKyuyo},
        {"SyahoSyoyo", &R::SyahoSyoyo},       {"GensenKyuyo", &R::GensenKyuyo},   {"GensenSyoyo", &R::GensenSyoyo},
        {"KoujyoGoKingaku", &R::KoujyoGoKingaku}, {"KisoKoujyo", &R::KisoKoujyo}, {"HaiguKoujyo", &R::HaiguKoujyo},
        {"FuyouKoujyo", &R::FuyouKoujyo},     {"SyotokuKoujyo", &R::SyotokuKoujyo},
        {"SabikiKazei", &R::SabikiKazei},     {"Nenzei", &R::Nenzei},             {"NenchoNenzei", &R::NenchoNenzei},
        {"KakuteiNenzei", &R::KakuteiNenzei}, {"KabusokuKin", &R::KabusokuKin}};
    std::vector<Bound> bound;
    for (const db::FieldDef& f : def.fields) {
        Bound b;
        if (f.name == QLatin1String("Syain"))
            b.what = Bound::Key;
        else if (f.name == QLatin1String("CalcFlg"))
            b = {Bound::Int, 1};
        else if (f.name == QLatin1String("InputFlg") || f.name == QLatin1String("PrSyubetsuKbn"))
            b = {Bound::Int, 0};
        else if (f.type == db::FieldType::Currency)
            b = {Bound::Amount, 0, members.value(f.name, nullptr), f.name == QLatin1String("Kanpu")};
        bound.push_back(b);
    }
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
        for (int i = 0; i < int(def.fields.size()); ++i) {
            const Bound& b = bound[size_t(i)];
            if (b.what == Bound::Key)
                sqlite3_bind_int(ins, i + 1, rec.Syain);
            else if (b.what == Bound::Int)
                sqlite3_bind_int(ins, i + 1, b.value);
            else if (b.what == Bound::Amount)
                sqlite3_bind_double(ins, i + 1, b.member ? double(rec.*b.member) : b.kanpu ? double(rec.kanpu()) : 0.0);
            else
                sqlite3_bind_null(ins, i + 1);
        }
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
    bench::fillBenchYearEnd(a, employees);
    bench::fillBenchYearEnd(b, employees);
    const TKaisyaDef kaisya = bench::benchYearEndKaisya();

    const QString plainFile = b.filePath();
    b = db::Database();
    const double o = ours(a, kaisya, employees);
    const double p = plain(plainFile, employees);
    std::printf("year-end adjustment of %d employees: ours %.1f ms, plain SQLite %.1f ms, ratio %.2f\n",
                employees, o, p, o / p);
    bench::reportRatio("year-end", employees, o, p);
    return 0;
}
