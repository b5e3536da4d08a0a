// The year-end data entry of a whole company, employee after employee as
// the window works: load (his row, his sums of the year, dependants and
// family), compute the deductions and what the year's law makes of them,
// and save (his row and the engine's year-end row, one transaction each).
// Ours goes through the entry routines; the plain way reads the same rows
// with direct SQLite statements, computes with the same engine routine and
// writes the same two rows, also one transaction per employee. 1,000
// employees with twelve salaries, two bonuses and two family members each.
//
//   nencho_entry_bench [employees]
#include "bench/BenchPayroll.h"
#include "engine/uNencho.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/datetime.h"
#include "schema/CompanySchema.h"
#include "yearend/NenHkn.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

using namespace wd;

namespace {

// Called once for each side's database, so both start from the same rows. Creates seven tables but
// puts no rows into tNenchoData, tNenHkn or tKakutei, so the timed saves start with those empty.
void fill(db::Database& company, int employees)
{
    for (const char* t : {"mSyain", "tFuyouSet", "tFamily", "tNenchoData", "tNenchoMeisai", "tNenHkn", "tKakutei"})
        company.createTable(schema::tableDef(QString::fromLatin1(t)));
    // One transaction spans the whole fill; committing row by row would make the setup far slower.
    // It opens only after the tables exist.
    db::Transaction tr(company);
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    db::Table fuyou(company, QStringLiteral("tFuyouSet.DB"));
    db::Table family(company, QStringLiteral("tFamily.DB"));
    db::Table meisai(company, QStringLiteral("tNenchoMeisai.DB"));
    for (int k = 1; k <= employees; ++k) {
        syain.append();
        syain["SearchKey"].setAsInteger(k);
        syain["SyainCD"].setAsString(QString::number(k));
        syain["NenchoSyori"].setAsInteger(0);
        syain["SyugyoKbn"].setAsInteger(0);
        syain["GensenKbn"].setAsInteger(0);
        syain.post();
        fuyou.append();
        fuyou["Syain"].setAsInteger(k);
        fuyou["HaiguKbn"].setAsBoolean(true);
        fuyou["KojoHaiguKbn"].setAsBoolean(true);
        fuyou["Ippan"].setAsInteger(1);
        fuyou.post();
        // g is both the loop count and the GroupKbn: 0 gives the spouse born in 1980, 1 the child
        // born in 2004, who is 21 at the end of 2025. Both can have RowID 1 because the group
        // tells them apart.
        for (int g = 0; g < 2; ++g) {
            family.append();
            family["Syain"].setAsInteger(k);
            family["GroupKbn"].setAsInteger(g);
            family["RowID"].setAsInteger(1);
            family["Name"].setAsString(g == 0 ? QStringLiteral("配偶者") : QStringLiteral("子"));
            family["BirthDay"].setAsDateTime(encodeDate(g == 0 ? 1980 : 2004, 5, 1));
            family["Gensen"].setAsInteger(0);
            family.post();
        }
        bench::appendBenchYearPayments(meisai, k);
    }
    tr.commit();
}

// Stands in for the operator's typing. Both sides call it with the same k, so they compute from
// equal input. Only ISeimeiHoken varies: 30,001 for employee 1, 31,000 for employee 1,000.
yearend::TNenHknValues typed(int k)
{
    yearend::TNenHknValues v;
    v.ISeimeiHoken = 30'000 + k;
    v.KaigoHoken = 20'000;
    v.SSongaiHoken = 15'000;
    v.HaiguSyotoku = 700'000;
    v.SonotaSyotoku = 100'000;
    return v;
}

// The tables object is made inside the clock but once for the run, so its cost is spread over all
// employees. Each pass hands the loaded Base to the calculation, and the calculation's Koujo to
// the save.
double ours(db::Database& company, int employees)
{
    QElapsedTimer timer;
    timer.start();
    yearend::TNenHknTables t(company);
    for (int k = 1; k <= employees; ++k) {
        yearend::TNenHknLoaded l = yearend::procNenHknDisp(t, KaisyaDef, k);
        const yearend::TNenHknValues v = typed(k);
        const yearend::TNenHknCalc c = yearend::funcNenHknCalc(l.Base, v);
        yearend::funcUpdateRecord(t, k, v, c.Koujo);
    }
    return timer.nsecsElapsed() / 1e6;
}

// Returns milliseconds, like ours. Opening the file, preparing the six statements, finalizing them
// and closing all fall inside the clock.
double plain(const QString& file, int employees)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* h = nullptr;
    sqlite3_open(file.toUtf8().constData(), &h);
    // Compiles one statement for reuse by every employee; on failure it prints SQLite's message
    // and returns null.
    auto prepare = [h](const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
        return s;
    };
    // Splits salaries (SikyuKbn 0) and bonuses (1) in one pass. A CASE without ELSE yields NULL,
    // which SUM skips. A salary with SikyuKai 12 counts in KazeiSikyu and SyahoKoujyo but not in
    // CalcZeigaku. Without GROUP BY there is one result row even for no payments, its NULL sums
    // read as 0.
    sqlite3_stmt* sums = prepare(
        "SELECT SUM(CASE WHEN SikyuKbn = 0 THEN KazeiSikyu END), SUM(CASE WHEN SikyuKbn = 0 THEN SyahoKoujyo END),"
        " SUM(CASE WHEN SikyuKbn = 0 AND SikyuKai <> 12 THEN CalcZeigaku END),"
        " SUM(CASE WHEN SikyuKbn = 1 THEN KazeiSikyu END), SUM(CASE WHEN SikyuKbn = 1 THEN SyahoKoujyo END),"
        " SUM(CASE WHEN SikyuKbn = 1 THEN CalcZeigaku END) FROM tNenchoMeisai WHERE Syain = ? AND InputKbn = 0");
    sqlite3_stmt* row = prepare("SELECT * FROM tNenHkn WHERE SearchKey = ?");
    sqlite3_stmt* dep = prepare("SELECT HaiguKbn, KojoHaiguKbn, Ippan FROM tFuyouSet WHERE Syain = ?");
    sqlite3_stmt* fam = prepare("SELECT GroupKbn, Gensen, FuyoKbn, DokyoKbn, SyogaiKbn, BirthDay, Syotoku "
                                "FROM tFamily WHERE Syain = ? ORDER BY GroupKbn, RowID");
    sqlite3_stmt* put = prepare("INSERT OR REPLACE INTO tNenHkn (SearchKey, ISeimeiHoken, KaigoHoken, SSongaiHoken, "
                                "HaiguSyotoku, SonotaSyotoku, ISeimeiKoujyo, KaigoKoujyo, SeimeiKoujyo, SSongaiKoujyo, "
                                "SongaiKoujyo, HaiguTokuKoujyo) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    // InputFlg and CalcFlg are literals, so the parameters number as in put: 1 is the key, 2 to 12
    // the amounts. The shared binding loop below depends on this.
    sqlite3_stmt* mirror = prepare("INSERT OR REPLACE INTO tNenchoData (Syain, InputFlg, CalcFlg, ISeimeiHoken, "
                                   "KaigoHoken, SSongaiHoken, HaiguSyotoku, SonotaSyotoku, ISeimeiKoujyo, KaigoKoujyo, "
                                   "SeimeiKoujyo, SSongaiKoujyo, SongaiKoujyo, HaiguTokuKoujyo) "
                                   "VALUES (?,0,1,?,?,?,?,?,?,?,?,?,?,?)");
    // Fetched once, as the year is the same for everyone. It must match the SyoriNen that main
    // sets for ours, or the two sides would compute under different rules.
    const auto regime = engine::yearEndRegime(2025, QString());
    for (int k = 1; k <= employees; ++k) {
        // A new record for each employee, so no amount carries over from the one before.
        engine::NenchoRec rec;
        rec.Syain = k;
        rec.NenchoSyori = 0;
        sqlite3_bind_int(sums, 1, k);
        if (sqlite3_step(sums) == SQLITE_ROW) {
            rec.KazeiKyuyo = sqlite3_column_int64(sums, 0);
            rec.SyahoKyuyo = sqlite3_column_int64(sums, 1);
            rec.GensenKyuyo = sqlite3_column_int64(sums, 2);
            rec.KazeiSyoyo = sqlite3_column_int64(sums, 3);
            rec.SyahoSyoyo = sqlite3_column_int64(sums, 4);
            rec.GensenSyoyo = sqlite3_column_int64(sums, 5);
        }
        // A stepped statement must be reset before it can be bound again for the next employee.
        sqlite3_reset(sums);
        sqlite3_bind_int(row, 1, k);
        // The lookup counts as part of the load. tNenHkn starts empty and each key is saved only
        // later in its own pass, so no row is found.
        sqlite3_step(row);
        sqlite3_reset(row);
        engine::YearEndDependants d;
        sqlite3_bind_int(dep, 1, k);
        if (sqlite3_step(dep) == SQLITE_ROW) {
            d.HaiguKbn = sqlite3_column_int(dep, 0);
            d.KojoHaiguKbn = sqlite3_column_int(dep, 1);
            d.Ippan = sqlite3_column_int(dep, 2);
        }
        sqlite3_reset(dep);
        std::vector<engine::YearEndFamily> family;
        sqlite3_bind_int(fam, 1, k);
        while (sqlite3_step(fam) == SQLITE_ROW) {
            engine::YearEndFamily f;
            f.GroupKbn = sqlite3_column_int(fam, 0);
            f.Gensen = sqlite3_column_int(fam, 1);
            f.FuyoKbn = sqlite3_column_int(fam, 2);
            f.DokyoKbn = sqlite3_column_int(fam, 3);
            f.SyogaiKbn = sqlite3_column_int(fam, 4);
            // The first ten characters are read as yyyy-MM-dd, which cuts off any time part. A
            // NULL column gives an empty string and so an invalid date.
            f.BirthDay = QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(fam, 5))).left(10),
                                           Qt::ISODate);
            f.Syotoku = sqlite3_column_int64(fam, 6);
            family.push_back(f);
        }
        sqlite3_reset(fam);
        const yearend::TNenHknValues v = typed(k);
        rec.ISeimeiHoken = v.ISeimeiHoken;
        rec.KaigoHoken = v.KaigoHoken;
        rec.SSongaiHoken = v.SSongaiHoken;
        rec.HaiguSyotoku = v.HaiguSyotoku;
        rec.SonotaSyotoku = v.SonotaSyotoku;
        // Writes the deductions into rec itself, so the values array below has to be built after
        // this call.
        engine::computeNencho(rec, d, family, regime);

        // Takes the write lock at once. Reading and computing are already done, so the lock is
        // held only for the two inserts.
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // The order must follow the column lists of put and mirror: five typed amounts, then six
        // computed ones.
        const engine::Yen values[] = {v.ISeimeiHoken,    v.KaigoHoken,      v.SSongaiHoken,      v.HaiguSyotoku,
                                      v.SonotaSyotoku,   rec.ISeimeiKoujyo, rec.KaigoKoujyo,     rec.SeimeiKoujyo,
                                      rec.SSongaiKoujyo, rec.SongaiKoujyo,  rec.HaiguTokuKoujyo};
        for (sqlite3_stmt* s : {put, mirror}) {
            sqlite3_bind_int(s, 1, k);
            for (int i = 0; i < int(std::size(values)); ++i)
                sqlite3_bind_double(s, i + 2, double(values[i]));
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Statements go before the connection, since sqlite3_close refuses to close while any is left.
    for (sqlite3_stmt* s : {sums, row, dep, fam, put, mirror})
        sqlite3_finalize(s);
    sqlite3_close(h);
    return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    // Declared before the databases and so destroyed after them; each folder is deleted with its
    // object.
    QTemporaryDir dirOurs, dirPlain;
    db::Database a(dirOurs.path()), b(dirPlain.path());
    fill(a, employees);
    fill(b, employees);
    // Clearing comes first, as it would wipe the settings made below. Only ours is handed this
    // record.
    clearRecord(KaisyaDef);
    KaisyaDef.SyoriNen = 2025;
    KaisyaDef.GengoKubun = 1;
    setKyuyoSimebi(KaisyaDef, 12, encodeDate(2025, 12, 20));
    db::setAlias(QStringLiteral("Kelton"), dirOurs.path());

    const QString plainFile = b.filePath();
    // The path is taken beforehand because b is emptied here; plain then works through a
    // connection of its own.
    b = db::Database();
    const double o = ours(a, employees);
    const double p = plain(plainFile, employees);
    // A ratio above 1 means ours took longer: 1,500 ms against 1,000 ms prints 1.50.
    std::printf("year-end data entry of %d employees (load, compute, save): ours %.1f ms (%.2f ms an employee), "
                "plain SQLite %.1f ms (%.2f ms), ratio %.2f\n",
                employees, o, o / employees, p, p / employees, o / p);
    return 0;
}
