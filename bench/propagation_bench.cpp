// A company-wide rate change carried into 1,000 employees: our routines
// (every premium recalculated by the company's rounding codes, an amount
// typed by hand kept in use; the new rates into the revision rows of the
// current window, three rows per employee) against the plain way: one
// SELECT over the employees and one UPDATE each with the same premiums,
// then one UPDATE of the revision rows, in one transaction on both sides.
//
//   propagation_bench [employees]
#include "bench/BenchTiming.h"
#include "engine/uMaster.h"
#include "schema/CompanySchema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>

using namespace wd;

namespace {

// Seeds one company with a fixed set of rows. Both databases in main go through it with the same
// employee count, so ours and plain start from equal data. The tables are made first, then every
// row goes in within a single transaction. The premium columns of mSyain are not set here, only
// the two base amounts they are worked out from.
void fill(db::Database& company, int employees)
{
    for (const char* t : {"mKaisya", "mSyain", "tYukyu", "tHoken", "tSyaho", "tKakutei"})
        company.createTable(schema::tableDef(QString::fromLatin1(t)));
    db::Transaction tr(company);
    db::Table kaisya(company, QStringLiteral("mKaisya.db"));
    kaisya.append();
    kaisya["Searchkey"].setAsInteger(1);
    kaisya["SyoriNen"].setAsInteger(2025);
    kaisya["CyousyuTaisyo"].setAsInteger(1);
    kaisya["Todohuken"].setAsInteger(13);
    kaisya["KenpoSKRitu"].setAsFloat(49.9);
    kaisya["KaigoSRitu"].setAsFloat(8.0);
    kaisya["KounenSKRitu"].setAsFloat(91.5);  // was 90.0
    // The pair 1 and 50 also stands in main's before record and in plain's rounding call. Change
    // all of them together, or the two sides work out different premiums.
    kaisya["KenpoHasuu"].setAsInteger(1);
    kaisya["KenpoHasuuR"].setAsFloat(50);
    kaisya["KonenHasuu"].setAsInteger(1);
    kaisya["KonenHasuuR"].setAsFloat(50);
    kaisya.post();
    db::Table hoken(company, QStringLiteral("tHoken.db"));
    hoken.append();
    hoken["SearchKey"].setAsInteger(13);
    // 32.75 + 17.15 = 49.9, the same as KenpoSKRitu in the company row, so the prefecture's split
    // and the company's total agree.
    hoken["KihonKyuyoS"].setAsFloat(32.75);
    hoken["TokuteiKyuyoS"].setAsFloat(17.15);
    hoken.post();
    db::Table kakutei(company, QStringLiteral("tKakutei.DB"));
    kakutei.append();
    kakutei["SearchKey"].setAsInteger(1);
    kakutei.post();
    db::Table syaho(company, QStringLiteral("tSyaho.db"));
    int row = 0;
    for (int k = 1; k <= employees; ++k)
        for (int month : {2, 4, 7}) {
            syaho.append();
            syaho["SearchKey"].setAsInteger(++row);
            syaho["SyainKey"].setAsInteger(k);
            syaho["KaiteiYY"].setAsInteger(2025);
            syaho["KaiteiMM"].setAsInteger(month);
            syaho.post();
        }
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    for (int k = 1; k <= employees; ++k) {
        syain.append();
        syain["SearchKey"].setAsInteger(k);
        syain["SyainCD"].setAsString(QString::number(k));
        syain["Todohuken"].setAsInteger(13);
        // Amounts run from 200,000 to 590,000 in steps of 10,000 and repeat after 40 employees: k
        // = 1 gives 210,000, k = 40 gives 200,000 again.
        syain["KenkoHoken_A"].setAsCurrency(200'000 + (k % 40) * 10'000);
        syain["KonenHoken_A"].setAsCurrency(200'000 + (k % 40) * 10'000);
        syain.post();
    }
    tr.commit();
}

// The clock covers opening the tables, both propagation routines and the commit. A routine that
// reports anything but Updated only prints a message; the time is still returned, so check stderr
// before using the ratio.
double ours(db::Database& company, const TKaisyaDef& before)
{
    QElapsedTimer timer;
    timer.start();
    db::Transaction tr(company);
    db::Table kaisya(company, QStringLiteral("mKaisya.db"));
    db::Table hoken(company, QStringLiteral("tHoken.db"));
    kaisya.first();
    if (funcKaisyaSyainUpdate(kaisya, hoken, before, QStringLiteral("bench")) != Propagation::Updated)
        std::fprintf(stderr, "nothing updated\n");
    db::Table syaho(company, QStringLiteral("tSyaho.db"));
    db::Table kakutei(company, QStringLiteral("tKakutei.DB"));
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    bool prefectureRates = false;
    if (funcSyahoUpDate(syaho, kaisya, kakutei, syain, hoken, before, prefectureRates, QStringLiteral("bench")) !=
        Propagation::Updated)
        std::fprintf(stderr, "no revision row updated\n");
    tr.commit();
    return timer.nsecsElapsed() / 1e6;
}

// Works on the file through its own SQLite connection. Opening, preparing, committing and closing
// all count in the returned milliseconds.
double plain(const QString& file)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* h = nullptr;
    sqlite3_open(file.toUtf8().constData(), &h);
    // Without an open transaction each employee's UPDATE would commit on its own, and the commits
    // would weigh on the time.
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* sel = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT SearchKey, KenkoHoken_A, KonenHoken_A, KenkoHoken, KenkoHoken_Org, "
                       "KenkoHokenT, KenkoHokenT_Org, KaigoHoken, KaigoHoken_Org, KonenHoken, "
                       "KonenHoken_Org, KikinHoken, KikinHoken_Org FROM mSyain ORDER BY SearchKey",
                       -1, &sel, nullptr);
    sqlite3_stmt* upd = nullptr;
    sqlite3_prepare_v2(h,
                       "UPDATE mSyain SET KenkoHoken = ?2, KenkoHoken_Org = ?3, KenkoHokenT = ?4, "
                       "KenkoHokenT_Org = ?5, KaigoHoken = ?6, KaigoHoken_Org = ?7, KonenHoken = ?8, "
                       "KonenHoken_Org = ?9, KikinHoken = ?10, KikinHoken_Org = ?11 WHERE SearchKey = ?1",
                       -1, &upd, nullptr);
    auto r = [](double x) { return roundPremium(x, 1, 50); };
    // The UPDATE inside the loop changes only the row just read and leaves SearchKey, the scan's
    // order, alone.
    while (sqlite3_step(sel) == SQLITE_ROW) {
        const double a = sqlite3_column_double(sel, 1), b = sqlite3_column_double(sel, 2);
        const double specific = r(a * 17.15 / 1000);
        // Rounding is done on the totals and the parts are taken by subtraction, so they add up to
        // the rounded total. With a = 200,000: specific 3,430, health 9,980 - 3,430 = 6,550, care
        // 11,580 - 6,550 - 3,430 = 1,600. The 57.9 is 49.9 + 8.0.
        const double health = r(a * 49.9 / 1000) - specific;
        const double care = r(a * 57.9 / 1000) - health - specific;
        // The order must match the column pairs of the SELECT and the parameter pairs of the
        // UPDATE.
        const double values[] = {health, specific, care, r(b * 91.5 / 1000), 0};
        sqlite3_bind_int(upd, 1, sqlite3_column_int(sel, 0));
        for (int i = 0; i < 5; ++i) {
            // A premium equal to its _Org column follows the calculation; one that differs was
            // typed by hand and is kept, while _Org still takes the new figure. For i = 2 the pair
            // is read from columns 7 and 8 and bound to ?6 and ?7.
            const bool follows = sqlite3_column_double(sel, 3 + 2 * i) == sqlite3_column_double(sel, 4 + 2 * i);
            sqlite3_bind_double(upd, 2 + 2 * i, follows ? values[i] : sqlite3_column_double(sel, 3 + 2 * i));
            sqlite3_bind_double(upd, 3 + 2 * i, values[i]);
        }
        sqlite3_step(upd);
        // The statement must be reset before it can be bound again for the next employee.
        sqlite3_reset(upd);
    }
    sqlite3_finalize(sel);
    sqlite3_finalize(upd);
    // Pay month 4 open, premiums of the month before: March and April.
    sqlite3_exec(h,
                 "UPDATE tSyaho SET KenkoRituSA = (SELECT h.KihonKyuyoS + h.TokuteiKyuyoS FROM mSyain e "
                 "JOIN tHoken h ON h.SearchKey = e.Todohuken WHERE e.SearchKey = tSyaho.SyainKey), "
                 "KaigoRituSA = 8.0, KonenRituSA = 91.5, KokinRituSA = 0, "
                 "KenkoRituBA = (SELECT h.KihonKyuyoB + h.TokuteiKyuyoB FROM mSyain e "
                 "JOIN tHoken h ON h.SearchKey = e.Todohuken WHERE e.SearchKey = tSyaho.SyainKey), "
                 "KaigoRituBA = 0, KonenRituBA = 0, KokinRituBA = 0 "
                 "WHERE KaiteiYY * 100 + KaiteiMM BETWEEN 202503 AND 202504",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    // Declared before the databases, so the folders are removed only after a and b are destroyed.
    QTemporaryDir dirOurs, dirPlain;
    db::Database a(dirOurs.path()), b(dirPlain.path());
    fill(a, employees);
    fill(b, employees);
    // The rates before the change. Only KounenSKRitu differs from what fill stored, 90.0 against
    // 91.5.
    TKaisyaDef before;
    clearRecord(before);
    before.Todohuken = 13;
    before.KenpoSKRitu = 49.9;
    before.KaigoSRitu = 8.0;
    before.KounenSKRitu = 90.0;
    before.KenpoHasuu = 1;
    before.KenpoHasuuR = 50;
    before.KonenHasuu = 1;
    before.KonenHasuuR = 50;
    before.SyoriNen = 2025;
    // Goes with the fixed window in plain's revision UPDATE; another month here needs other bounds
    // there.
    before.KyuyoSyoriMM = 4;
    before.KyuyoKaisiMM = 1;
    const QString plainFile = b.filePath();
    // The path is read first, since b no longer refers to that file once it is replaced.
    b = db::Database();
    const double o = ours(a, before);
    const double p = plain(plainFile);
    std::printf("rate change over %d employees: ours %.1f ms, plain SQLite %.1f ms, ratio %.2f\n", employees, o,
                p, o / p);
    bench::reportRatio("rate-change", employees, o, p);
    return 0;
}
