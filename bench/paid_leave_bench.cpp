// The paid-leave grant check over a company of 1,000 employees: finding who
// is due a grant in the pay period (the selection and the length-of-service
// pages of funcFuyoInfo), and granting every due employee in one
// transaction (funcFuyoExecRows), against the plain way: the same rows read
// by one SQLite statement with the months counted in plain C++, and the
// same grants made in one transaction by two prepared statements, each
// employee's stored row read by his key and written back. Both grants start
// from the same stored rows and must write the same ones; each side runs in
// a routine of its own, so that instruction counts can be taken of each.
//
//   paid_leave_bench [employees] [rounds]
#include "attendance/YukyuRegister.h"
#include "bench/BenchCompany.h"
#include "bench/BenchTiming.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/datetime.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <vector>

using namespace wd;
using namespace wd::attendance;

namespace {

using bench::ms;
using bench::median;

void seed(const db::Database& company, int n)
{
    db::Transaction tx(company);
    db::Query s(company, QStringLiteral("INSERT INTO \"mSyain.DB\" (SearchKey, SyainCD, SyainNM, NyusyaDay, WorkTimeDay, "
                                        "SyugyoKbn, Bumon) VALUES (:K, :C, :N, :H, 8, :S, 1)"));
    db::Query y(company, QStringLiteral("INSERT INTO \"tYukyu.DB\" (Syain, KonFuyo, KonSyoka, ZenZan, TimeDays, ZanTime) "
                                        "VALUES (:K, 12, 3, 2, 2, 10)"));
    const TDateTime first = encodeDate(2009, 1, 1);
    for (int k = 1; k <= n; ++k) {
        s.bind(QStringLiteral("K"), k);
        s.bind(QStringLiteral("C"), QString::asprintf("%06d", k));
        s.bind(QStringLiteral("N"), QStringLiteral("社員%1").arg(k));
        // Hire dates a few days apart over fifteen years.
        s.bindDateTime(QStringLiteral("H"), first + (k * 5) % 5400);
        s.bind(QStringLiteral("S"), k % 37 == 0 ? 1 : 0);
        s.execSQL();
        y.bind(QStringLiteral("K"), k);
        y.execSQL();
    }
    tx.commit();
}

struct PlainRow {
    int key;
    TDateTime hire;
    int status;
    TDateTime retire;
    TYukyuRow row;
    double workTimeDay;
};

TDateTime isoDay(const unsigned char* text)
{
    TDateTime d = 0;
    if (text && fromIso(QString::fromLatin1(reinterpret_cast<const char*>(text)), d))
        return double(qint64(d));
    return 0;
}

// Whole months from the hire date to the reference, stepping as the
// system does: the same day of the next month, clamped.
int plainMonths(TDateTime hire, TDateTime ref)
{
    int y, m, d;
    decodeDate(hire, y, m, d);
    int count = 0;
    for (;;) {
        if (++m == 13) {
            m = 1;
            ++y;
        }
        d = std::min(d, daysInMonth(y, m));
        if (encodeDate(y, m, d) > ref)
            return count;
        ++count;
    }
}

std::vector<PlainRow> plainRead(sqlite3* db)
{
    std::vector<PlainRow> out;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT S.SearchKey, S.NyusyaDay, S.SyugyoKbn, S.TaisyokuDay, S.WorkTimeDay, Y.ZenFuyo, "
                       "Y.ZenSyoka, Y.KonFuyo, Y.KonSyoka, Y.YukyuZan, Y.ZenZan, Y.TimeDays, Y.ZanTime, Y.FuyoFlg "
                       "FROM mSyain S JOIN tYukyu Y ON S.SearchKey = Y.Syain ORDER BY S.SyainCD",
                       -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        PlainRow r;
        r.key = sqlite3_column_int(s, 0);
        r.hire = isoDay(sqlite3_column_text(s, 1));
        r.status = sqlite3_column_int(s, 2);
        r.retire = isoDay(sqlite3_column_text(s, 3));
        r.workTimeDay = sqlite3_column_double(s, 4);
        r.row = {sqlite3_column_double(s, 5),  sqlite3_column_double(s, 6),  sqlite3_column_double(s, 7),
                 sqlite3_column_double(s, 8),  sqlite3_column_double(s, 9),  sqlite3_column_double(s, 10),
                 sqlite3_column_double(s, 11), sqlite3_column_double(s, 12), sqlite3_column_int(s, 13) != 0};
        out.push_back(r);
    }
    sqlite3_finalize(s);
    return out;
}

// Who is due, ours: the dialog's selection and its pages; their keys.
[[gnu::noinline]] QList<int> oursDue(const db::Database& company)
{
    const TFuyoMonth m = funcFuyoMonth();
    QList<int> keys;
    for (const auto& page : funcFuyoPages(funcFuyoSelection(company, true, {}), m, funcFuyoCutOff(m, 0)))
        for (const TFuyoDue& d : page)
            keys << d.employee.key;
    return keys;
}

// Who is due, the plain way: April finalised, so service counts to the May
// closing and leavers by the April closing are left out.
[[gnu::noinline]] std::vector<PlainRow> plainDue(sqlite3* db)
{
    std::vector<PlainRow> due;
    const TDateTime ref = encodeDate(2024, 5, 20), cutOff = encodeDate(2024, 4, 20);
    for (const PlainRow& row : plainRead(db)) {
        if ((row.status == 1 || row.status == 2 || row.status == 5) && row.retire > 0 && row.retire <= cutOff)
            continue;
        if (row.hire > 0 && plainMonths(row.hire, ref) % 12 == 6)
            due.push_back(row);
    }
    return due;
}

[[gnu::noinline]] std::map<int, TYukyuRow> oursGrant(const db::Database& company, const QList<int>& keys,
                                                     const TYukyuSettings& settings)
{
    return funcFuyoExecRows(company, keys, 1, settings);
}

// The grant as the register keeps it: each due employee's stored row and
// working day read inside the transaction, granted, written back.
[[gnu::noinline]] std::map<int, TYukyuRow> plainGrant(sqlite3* db, const std::vector<PlainRow>& due,
                                                      const TYukyuSettings& settings)
{
    std::map<int, TYukyuRow> done;
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT S.WorkTimeDay, Y.ZenFuyo, Y.ZenSyoka, Y.KonFuyo, Y.KonSyoka, Y.YukyuZan, Y.ZenZan, "
                       "Y.TimeDays, Y.ZanTime, Y.FuyoFlg FROM tYukyu Y JOIN mSyain S ON S.SearchKey = Y.Syain "
                       "WHERE Y.Syain = ?1",
                       -1, &s, nullptr);
    sqlite3_stmt* u = nullptr;
    sqlite3_prepare_v2(db,
                       "UPDATE tYukyu SET ZenFuyo = ?1, ZenSyoka = ?2, ZenZan = ?3, KonFuyo = ?4, KonSyoka = ?5, "
                       "TimeDays = ?6, YukyuZan = ?7, ZanTime = ?8, FuyoFlg = ?9 WHERE Syain = ?10",
                       -1, &u, nullptr);
    for (const PlainRow& row : due) {
        sqlite3_bind_int(s, 1, row.key);
        if (sqlite3_step(s) == SQLITE_ROW) {
            TYukyuRow y{sqlite3_column_double(s, 1), sqlite3_column_double(s, 2), sqlite3_column_double(s, 3),
                        sqlite3_column_double(s, 4), sqlite3_column_double(s, 5), sqlite3_column_double(s, 6),
                        sqlite3_column_double(s, 7), sqlite3_column_double(s, 8), sqlite3_column_int(s, 9) != 0};
            procYukyuFuyo(y, 1, sqlite3_column_double(s, 0), settings);
            const double v[] = {y.ZenFuyo, y.ZenSyoka, y.ZenZan, y.KonFuyo, y.KonSyoka, y.TimeDays, y.YukyuZan, y.ZanTime};
            for (int i = 0; i < 8; ++i)
                sqlite3_bind_double(u, i + 1, v[i]);
            sqlite3_bind_int(u, 9, 1);
            sqlite3_bind_int(u, 10, row.key);
            sqlite3_step(u);
            sqlite3_reset(u);
            done[row.key] = y;
        }
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_finalize(u);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return done;
}

// The balance rows as seeded, before each side's grant; each side puts them
// back through its own connection, so that each grant starts on the pages
// its connection holds.
const char* const kSeededRows = "UPDATE tYukyu SET ZenFuyo = NULL, ZenSyoka = NULL, KonFuyo = 12, KonSyoka = 3, "
                                "YukyuZan = NULL, ZenZan = 2, TimeDays = 2, ZanTime = 10, FuyoFlg = NULL";

// Every stored balance row, by key.
QStringList storedRows(const db::Database& company)
{
    db::Query q(company, QStringLiteral("SELECT * FROM \"tYukyu.DB\" ORDER BY Syain"));
    QStringList out;
    for (q.open(); !q.eof(); q.next()) {
        QStringList row;
        for (int c = 0; c < q.fieldCount(); ++c)
            row << q.field(c).asString();
        out << row.join(QLatin1Char(' '));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir drive;
    const QString folder = bench::makeBenchCompany(drive.path(), QStringLiteral("paid_leave_bench"), false);
    if (folder.isEmpty())
        return 1;
    MsgScript quiet;
    db::Database company(folder);
    KaisyaDef.SyoriNen = 2024;
    KaisyaDef.KyuyoSyoriMM = 4;
    KaisyaDef.PaidKubun = true;
    KaisyaDef.PaidMaxDays = 20;
    for (int m = 1; m <= 12; ++m)
        setKyuyoSimebi(KaisyaDef, m, encodeDate(2024, m, 20));
    company.execSQL(QStringLiteral("UPDATE tKakutei SET KyuyoStart1 = 1, KyuyoStart2 = 1, KyuyoStart3 = 1, "
                                   "KyuyoStart4 = 1, KyuyoKakutei1 = 1, KyuyoKakutei2 = 1, KyuyoKakutei3 = 1, "
                                   "KyuyoKakutei4 = 1"));
    seed(company, employees);
    const TYukyuSettings settings{.PaidKubun = true, .PaidZenKuri = false, .PaidMaxDays = 20, .Sixty = false, .Set15 = 2};

    std::vector<double> oursFind, plainFind, oursGrants, plainGrants;
    size_t due = 0, plainDueCount = 0;
    bool same = true;
    std::map<int, TYukyuRow> granted;
    QStringList grantedLeft;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        const QList<int> keys = oursDue(company);
        oursFind.push_back(ms(t));
        due = size_t(keys.size());
        sqlite3* db = nullptr;
        sqlite3_open(company.filePath().toUtf8().constData(), &db);
        sqlite3_busy_timeout(db, 5000);
        t.restart();
        const std::vector<PlainRow> dueRows = plainDue(db);
        plainFind.push_back(ms(t));
        plainDueCount = dueRows.size();
        QList<int> plainKeys;
        for (const PlainRow& row : dueRows)
            plainKeys << row.key;
        QList<int> sorted = keys;
        std::sort(sorted.begin(), sorted.end());
        std::sort(plainKeys.begin(), plainKeys.end());
        same = same && sorted == plainKeys;

        // A grant is a commit or two of the disk's time, which varies more
        // than the work: each round grants three times a side, the sides by
        // turns and taking turns at going first. Putting the rows back writes
        // every one of them; the log is emptied into the tables before each
        // grant, so that neither commit pays for copying the other's pages.
        constexpr bool kOursAt[] = {true, false, false, true, true, false};
        for (int turn = 0; turn < 6; ++turn) {
            const bool oursNow = kOursAt[turn];
            if (oursNow)
                company.execSQL(QString::fromLatin1(kSeededRows));
            else
                sqlite3_exec(db, kSeededRows, nullptr, nullptr, nullptr);
            sqlite3_exec(db, "PRAGMA wal_checkpoint(PASSIVE)", nullptr, nullptr, nullptr);
            t.restart();
            const std::map<int, TYukyuRow> done = oursNow ? oursGrant(company, keys, settings)
                                                          : plainGrant(db, dueRows, settings);
            (oursNow ? oursGrants : plainGrants).push_back(ms(t));
            const QStringList left = storedRows(company);
            if (turn == 0) {
                granted = done;
                grantedLeft = left;
            }
            same = same && done == granted && left == grantedLeft;
        }
        sqlite3_close(db);
    }
    if (!same) {
        std::fprintf(stderr, "the plain way found or granted other employees or rows than ours\n");
        return 1;
    }
    std::printf("employees %d, due %zu (plain way %zu; median of %d rounds, grants of %d)\n", employees, due,
                plainDueCount, rounds, 3 * rounds);
    std::printf("  who is due (selection and pages):      %8.1f ms\n", median(oursFind));
    std::printf("  plain SQLite read, months in C++:       %8.1f ms\n", median(plainFind));
    std::printf("  grant of the due, one transaction:      %8.1f ms\n", median(oursGrants));
    std::printf("  plain SQLite row by key, then UPDATE:   %8.1f ms\n", median(plainGrants));
    bench::reportRatio("paid-leave-due", employees, median(oursFind), median(plainFind));
    bench::reportRatio("paid-leave-grant", employees, median(oursGrants), median(plainGrants));
    company = db::Database();
    db::closeFolder(folder);
    return 0;
}
