// The daily and monthly report entry of 1,000 employees whose headers carry
// the 45/60-hour links: the daily display (every employee's month tallied
// for the day's split) and the save of 100 changed lines; the monthly
// display (its first screen tallied) and the deferred tally of a screen
// scrolled into view.
// The plain way of each display does the tally's reading and writing with
// plain SQLite: of each employee tallied his month's stamp and value rows
// read and compared with the daily and monthly rows our tally makes of it,
// those that differ written again, in a transaction of his own as ours;
// then what the screen shows read: every employee's line (code, name,
// department path) and month header, and the day's stamps and values or
// the month's totals. It does not work the times out (our day routine,
// funcDayCompute, is a few per cent of our tally): what the tally's
// computation costs against its writes is the tally benchmark's.
// After the rounds each screen is shown once more and checked against the
// plain way's reads: every line's stamps and values, and the first
// screen's month totals, as stored.
//
//   report_entry_bench [employees] [rounds]
#include "attendance/GeppouMonth.h"
#include "attendance/NippouDay.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "bench/BenchAttendance.h"
#include "bench/BenchCompany.h"
#include "bench/BenchPlainText.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <tuple>
#include <sqlite3.h>
#include <vector>

using namespace wd;

namespace {

constexpr int kDay = 20240115;
constexpr int kScreen = 25;

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The rows our tally left, by employee.
struct Tallied {
    std::map<int, std::vector<bench::BenchValue>> daily, monthly;
    int first = 0, last = 0;  // the month's days
};

Tallied talliedRows(const db::Database& company)
{
    Tallied t;
    for (const bench::BenchValue& v : bench::benchValues(company, "tTCValDD"))
        t.daily[v.syain].push_back(v);
    for (const bench::BenchValue& v : bench::benchValues(company, "tTCValMM"))
        t.monthly[v.syain].push_back(v);
    db::Query q(company, QStringLiteral("SELECT MIN(Hizuke), MAX(Hizuke) FROM tTCStamp"));
    q.open();
    t.first = q.field(0).asInteger();
    t.last = q.field(1).asInteger();
    return t;
}

// The plain way of tallying the employees' months: each one's stamps and
// values read, and where the stored values are not the rows the tally
// makes, those written again; one transaction each.
void plainTally(sqlite3* db, const Tallied& rows, const std::vector<int>& keys)
{
    sqlite3_stmt* stamps = nullptr;
    sqlite3_stmt* daily = nullptr;
    sqlite3_stmt* monthly = nullptr;
    sqlite3_stmt* dropDaily = nullptr;
    sqlite3_stmt* dropMonthly = nullptr;
    sqlite3_prepare_v2(db, "SELECT Hizuke, \"In\", Out, GoOut, GoIn, Jiyuu, KinmuKbn FROM tTCStamp WHERE Syain = ?1 "
                           "AND Hizuke BETWEEN ?2 AND ?3", -1, &stamps, nullptr);
    sqlite3_prepare_v2(db, "SELECT Syain, Hizuke, Komoku, HandFlg, Value_Calc, Value_Disp FROM tTCValDD WHERE Syain = ?1 "
                           "AND Hizuke BETWEEN ?2 AND ?3", -1, &daily, nullptr);
    sqlite3_prepare_v2(db, "SELECT Syain, Hizuke, Komoku, HandFlg, Value_Calc, Value_Disp FROM tTCValMM WHERE Syain = ?1",
                       -1, &monthly, nullptr);
    sqlite3_prepare_v2(db, "DELETE FROM tTCValDD WHERE Syain = ?1 AND Hizuke BETWEEN ?2 AND ?3", -1, &dropDaily, nullptr);
    sqlite3_prepare_v2(db, "DELETE FROM tTCValMM WHERE Syain = ?1", -1, &dropMonthly, nullptr);
    const auto bind = [&](sqlite3_stmt* st, int k) {
        sqlite3_bind_int(st, 1, k);
        if (sqlite3_bind_parameter_count(st) > 1) {
            sqlite3_bind_int(st, 2, rows.first);
            sqlite3_bind_int(st, 3, rows.last);
        }
    };
    // Whether the stored rows are those the tally makes, in any order.
    const auto same = [&](sqlite3_stmt* st, int k, const std::vector<bench::BenchValue>& made) {
        bind(st, k);
        std::vector<bench::BenchValue> stored;
        while (sqlite3_step(st) == SQLITE_ROW)
            stored.push_back({sqlite3_column_int(st, 0), sqlite3_column_int(st, 1), sqlite3_column_int(st, 2),
                              sqlite3_column_int(st, 3) ? 1 : 0, sqlite3_column_double(st, 4),
                              sqlite3_column_double(st, 5)});
        sqlite3_reset(st);
        if (stored.size() != made.size())
            return false;
        const auto key = [](const bench::BenchValue& v) { return std::tuple(v.hizuke, v.komoku); };
        std::sort(stored.begin(), stored.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
        std::vector<bench::BenchValue> want = made;
        std::sort(want.begin(), want.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
        for (std::size_t i = 0; i < want.size(); ++i)
            if (key(stored[i]) != key(want[i]) || stored[i].hand != want[i].hand || stored[i].calc != want[i].calc
                || stored[i].disp != want[i].disp)
                return false;
        return true;
    };
    static const std::vector<bench::BenchValue> none;
    double sum = 0;
    for (const int k : keys) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        bind(stamps, k);
        while (sqlite3_step(stamps) == SQLITE_ROW)
            for (int c = 0; c < 7; ++c)
                sum += sqlite3_column_double(stamps, c);
        sqlite3_reset(stamps);
        const auto d = rows.daily.find(k);
        const auto m = rows.monthly.find(k);
        const std::vector<bench::BenchValue>& madeDaily = d == rows.daily.end() ? none : d->second;
        const std::vector<bench::BenchValue>& madeMonthly = m == rows.monthly.end() ? none : m->second;
        if (!same(daily, k, madeDaily)) {
            bind(dropDaily, k);
            sqlite3_step(dropDaily);
            sqlite3_reset(dropDaily);
            bench::plainInsertValues(db, "tTCValDD", madeDaily);
        }
        if (!same(monthly, k, madeMonthly)) {
            bind(dropMonthly, k);
            sqlite3_step(dropMonthly);
            sqlite3_reset(dropMonthly);
            bench::plainInsertValues(db, "tTCValMM", madeMonthly);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt* st : {stamps, daily, monthly, dropDaily, dropMonthly})
        sqlite3_finalize(st);
    if (sum < 0)
        std::fprintf(stderr, "negative stamps\n");
}

// What both screens list besides the values, the plain way: every
// employee's line (code, name, the department path) in code order, and
// every employee's month header with its twenty items.
double plainScreenRows(sqlite3* db)
{
    double sum = 0;
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT S.SearchKey, S.SyainCD, S.SyainNM, B.BumonNM1, B.BumonNM2, B.BumonNM3, B.BumonNM4, S.Bumon,"
                           " S.NyusyaDay, S.TaisyokuDay, S.KyusyokuEDay, S.SyugyoKbn FROM mSyain S JOIN mBumon B"
                           " ON S.Bumon = B.SearchKey ORDER BY S.SyainCD", -1, &q, nullptr);
    std::vector<std::array<QString, 3>> lines;
    while (sqlite3_step(q) == SQLITE_ROW) {
        lines.push_back({bench::columnText(q, 1), bench::columnText(q, 2),
                         bench::columnText(q, 3) + u' ' + bench::columnText(q, 4) + u' ' + bench::columnText(q, 5) + u' '
                             + bench::columnText(q, 6)});
        sum += sqlite3_column_int(q, 0) + sqlite3_column_int(q, 7) + sqlite3_column_int(q, 11);
        for (int c = 8; c <= 10; ++c)
            sum += sqlite3_column_bytes(q, c);
    }
    sqlite3_finalize(q);
    QByteArray sql = "SELECT Syain, Calender, SyouninFlg";
    for (int n = 1; n <= 20; ++n)
        sql += ", KintaiKey" + QByteArray::number(n) + ", KintaiNM" + QByteArray::number(n) + ", ItemTani" + QByteArray::number(n);
    sql += " FROM tTCHead WHERE Hizuke = 202401";
    sqlite3_prepare_v2(db, sql.constData(), -1, &q, nullptr);
    std::map<int, std::array<QString, 20>> names;
    while (sqlite3_step(q) == SQLITE_ROW) {
        auto& n = names[sqlite3_column_int(q, 0)];
        for (int i = 0; i < 20; ++i) {
            sum += sqlite3_column_int(q, 3 + 3 * i) + sqlite3_column_int(q, 5 + 3 * i);
            n[std::size_t(i)] = bench::columnText(q, 4 + 3 * i);
        }
    }
    sqlite3_finalize(q);
    return sum + double(lines.size() + names.size());
}

// A value row as the plain way read it: hand mark, calculated and shown.
struct Stored {
    bool hand = false;
    double calc = 0, disp = 0;
};
// What the plain way read of a screen, by employee: the day's stamps (in,
// out, out and back, reason) and the day's or month's values by item.
struct PlainSeen {
    std::map<int, std::array<double, 5>> stamps;
    std::map<int, std::map<int, Stored>> values;
};

void readValues(sqlite3_stmt* q, PlainSeen& seen)
{
    while (sqlite3_step(q) == SQLITE_ROW)
        seen.values[sqlite3_column_int(q, 0)][sqlite3_column_int(q, 1)] = {
            sqlite3_column_int(q, 2) != 0, sqlite3_column_double(q, 3), sqlite3_column_double(q, 4)};
}

// The daily screen the plain way: every employee's month tallied, then
// the screen's lines and headers and the day's stamp rows and daily values
// of every employee read.
[[gnu::noinline]] double plainDay(const QString& file, const Tallied& rows, const std::vector<int>& keys, PlainSeen& seen)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_busy_timeout(db, 5000);
    QElapsedTimer t;
    t.start();
    plainTally(db, rows, keys);
    double sum = plainScreenRows(db);
    seen = PlainSeen{};
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT Syain, \"In\", Out, GoOut, GoIn, Jiyuu, KinmuKbn FROM tTCStamp WHERE Hizuke = 20240115", -1, &q,
                       nullptr);
    while (sqlite3_step(q) == SQLITE_ROW) {
        seen.stamps[sqlite3_column_int(q, 0)] = {sqlite3_column_double(q, 1), sqlite3_column_double(q, 2), sqlite3_column_double(q, 3),
                                                 sqlite3_column_double(q, 4), sqlite3_column_double(q, 5)};
        sum += sqlite3_column_double(q, 6);
    }
    sqlite3_finalize(q);
    sqlite3_prepare_v2(db, "SELECT Syain, Komoku, HandFlg, Value_Calc, Value_Disp FROM tTCValDD WHERE Hizuke = 20240115", -1, &q, nullptr);
    readValues(q, seen);
    sqlite3_finalize(q);
    const double out = ms(t);
    sqlite3_close(db);
    return out + (sum < 0 ? 1 : 0);
}

// The monthly screen the plain way: its first screen's employees tallied,
// then the screen's lines and headers and the month's totals read.
[[gnu::noinline]] double plainMonth(const QString& file, const Tallied& rows, const std::vector<int>& keys, PlainSeen& seen)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_busy_timeout(db, 5000);
    QElapsedTimer t;
    t.start();
    plainTally(db, rows, keys);
    double sum = plainScreenRows(db);
    seen = PlainSeen{};
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT Syain, Komoku, HandFlg, Value_Calc, Value_Disp FROM tTCValMM WHERE Hizuke = 202401", -1, &q, nullptr);
    readValues(q, seen);
    sqlite3_finalize(q);
    const double out = ms(t);
    sqlite3_close(db);
    return out + (sum < 0 ? 1 : 0);
}

// The stored row of an item as the plain way read it; none is a row of
// zeros, as a screen shows an item without one.
Stored storedOf(const PlainSeen& seen, int syain, int komoku)
{
    const auto e = seen.values.find(syain);
    if (e == seen.values.end())
        return {};
    const auto v = e->second.find(komoku);
    return v == e->second.end() ? Stored{} : v->second;
}

// The lines the daily screen shows against the plain way's reads; the
// first difference told.
bool dayShowsStored(const attendance::TNippouDay& day, const PlainSeen& seen)
{
    int checked = 0;
    for (const attendance::TNippouLine& l : day.Lines) {
        if (l.Grey)
            continue;
        const attendance::TTCDayRow& row = l.row();
        const auto st = seen.stamps.find(l.Syain);
        const std::array<double, 5> stamp = st == seen.stamps.end() ? std::array<double, 5>{} : st->second;
        for (size_t i = 0; i < 4; ++i)
            if (row.Stamp[i].toDouble() != stamp[i]) {
                std::fprintf(stderr, "employee %d: stamp %zu shown %g, stored %g\n", l.Syain, i, row.Stamp[i].toDouble(), stamp[i]);
                return false;
            }
        if (row.LoadedJiyuu != int(stamp[4])) {
            std::fprintf(stderr, "employee %d: reason shown %d, stored %g\n", l.Syain, row.LoadedJiyuu, stamp[4]);
            return false;
        }
        for (size_t s = 0; s < 20; ++s) {
            const int key = l.Month.Items.Key[s];
            if (key == 0)
                continue;
            const Stored v = storedOf(seen, l.Syain, key);
            const double shown = v.hand ? v.disp : v.calc;
            if (row.Green[s] != v.hand || row.Calc[s].toDouble() != v.calc || row.Shown[s].toDouble() != shown) {
                std::fprintf(stderr, "employee %d, item %d: shown %g (calculated %g, hand %d), stored %g (%g, %d)\n", l.Syain, key,
                             row.Shown[s].toDouble(), row.Calc[s].toDouble(), int(row.Green[s]), shown, v.calc, int(v.hand));
                return false;
            }
            ++checked;
        }
    }
    return checked > 0;
}

// The tallied lines of the monthly screen against the plain way's reads.
bool monthShowsStored(const attendance::TGeppouMonth& month, const PlainSeen& seen)
{
    int checked = 0;
    for (const attendance::TGeppouLine& l : month.Lines) {
        if (l.Grey || !l.Tallied)
            continue;
        for (size_t s = 0; s < 20; ++s) {
            const int key = l.Buf.Komoku[s];
            if (key == 0)
                continue;
            const Stored v = storedOf(seen, l.Syain, key);
            if (l.Buf.HandFlg[s] != v.hand || l.Buf.Value_Calc[s].toDouble() != v.calc || l.Buf.Value_Disp[s].toDouble() != v.disp) {
                std::fprintf(stderr, "employee %d, item %d: month shown %g (calculated %g, hand %d), stored %g (%g, %d)\n", l.Syain,
                             key, l.Buf.Value_Disp[s].toDouble(), l.Buf.Value_Calc[s].toDouble(), int(l.Buf.HandFlg[s]), v.disp,
                             v.calc, int(v.hand));
                return false;
            }
            ++checked;
        }
    }
    return checked > 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    QTemporaryDir drive;
    const QString folder = bench::makeBenchCompany(drive.path(), QStringLiteral("report_entry_bench"), false);
    if (folder.isEmpty())
        return 1;
    MsgScript quiet;
    db::Database company(folder);
    bench::BenchAttendanceSeed how;
    how.bands = bench::benchDayBands();
    how.headOffice = true;
    how.code = [](int k) { return QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')); };
    bench::seedBenchAttendance(company, employees, how);
    company.execSQL(QStringLiteral("UPDATE tSGCont SET SyouninUse = 2"));
    KaisyaDef.KyuyoSyoriMM = 1;

    std::vector<double> nDisp, nSave, nPlain, gDisp, gScreen, gPlain;
    attendance::TNippouDay shownDay;
    attendance::TGeppouMonth shownMonth;
    {
        attendance::TSGTablesOpen open(company);
        attendance::procSyoriMMSet(1);
        bench::openBenchMonth(company, QStringLiteral("report_entry_bench"));
        company.execSQL(QStringLiteral("UPDATE tTCStamp SET \"In\" = 9, Out = 21, Jiyuu = 1 WHERE KinmuKbn = 0;"
                                       "INSERT INTO tTCValDD (Syain, Hizuke, Komoku, SyoriFlg, HandFlg, Value_Calc, Value_Disp) "
                                       "SELECT Syain, Hizuke, 1, 0, 0, 0, 0 FROM tTCStamp"));
        QList<int> keys;
        for (int k = 1; k <= employees; ++k)
            keys << k;
        QStringList messages;
        attendance::funcKintaiSyukeiEach(keys, messages, QStringLiteral("report_entry_bench"));
        const attendance::TJiyuuList reasons = attendance::funcTCJiyuuList(company);
        for (int r = 0; r < rounds; ++r) {
            attendance::TNippouDay day;
            QElapsedTimer t;
            t.start();
            attendance::procNippouLoad(day, kDay, false, 0, reasons, attendance::SGKLink, messages, QStringLiteral("bench"));
            nDisp.push_back(ms(t));
            // 100 lines changed: departure 20:00 (or 22:00), each split over
            // its month.
            for (int i = 0; i < 100 && i < int(day.Lines.size()); ++i) {
                attendance::TNippouLine& l = day.Lines[size_t(i * int(day.Lines.size()) / 100)];
                l.row().Stamp[1] = attendance::hm(r % 2 == 0 ? 20 : 22);
                attendance::procNippouRuleLoad(l, reasons);
                attendance::procNippouRowCalc(l, 1, reasons, attendance::SGKLink);
                l.Write = true;
            }
            t.restart();
            {
                db::Transaction tx(company);
                attendance::procNippouSave(day, reasons, messages);
                tx.commit();
            }
            nSave.push_back(ms(t));
        }
        for (int r = 0; r < rounds; ++r) {
            attendance::TGeppouMonth month;
            QElapsedTimer t;
            t.start();
            attendance::procGeppouLoad(month, false, 0, kScreen, messages, QStringLiteral("bench"));
            gDisp.push_back(ms(t));
            t.restart();
            const QList<int> due = attendance::funcGeppouDueLines(month, employees / 2, kScreen);
            for (int line : due)
                attendance::procGeppouRowLoad(month, line, messages, QStringLiteral("bench"));
            gScreen.push_back(ms(t));
        }
        // Each screen once more, on the data as the rounds left it.
        attendance::procNippouLoad(shownDay, kDay, false, 0, reasons, attendance::SGKLink, messages, QStringLiteral("bench"));
        attendance::procGeppouLoad(shownMonth, false, 0, kScreen, messages, QStringLiteral("bench"));
    }
    // The employees in the lists' order (their codes are their keys).
    std::vector<int> all, screen;
    for (int k = 1; k <= employees; ++k)
        (k <= kScreen + 1 ? screen : all).push_back(k);
    all.insert(all.begin(), screen.begin(), screen.end());
    const Tallied tallied = talliedRows(company);
    PlainSeen daySeen, monthSeen;
    for (int r = 0; r < rounds; ++r) {
        nPlain.push_back(plainDay(company.filePath(), tallied, all, daySeen));
        gPlain.push_back(plainMonth(company.filePath(), tallied, screen, monthSeen));
    }
    if (!dayShowsStored(shownDay, daySeen) || !monthShowsStored(shownMonth, monthSeen)) {
        std::fprintf(stderr, "the screens do not show what is stored\n");
        return 1;
    }
    std::printf("employees %d, 20 items with the 45/60-hour links (median of %d rounds)\n", employees, rounds);
    std::printf("  daily display, every month tallied for the split: %8.1f ms\n", median(nDisp));
    std::printf("  plain SQLite, the same tally rows and the day:   %8.1f ms  ratio %.2f\n", median(nPlain),
                median(nDisp) / median(nPlain));
    std::printf("  daily save of 100 changed lines:                  %8.1f ms\n", median(nSave));
    std::printf("  monthly display, first screen (%d) tallied:       %8.1f ms\n", kScreen + 1, median(gDisp));
    std::printf("  plain SQLite, the same tally rows and totals:    %8.1f ms  ratio %.2f\n", median(gPlain),
                median(gDisp) / median(gPlain));
    std::printf("  deferred tally of a screen (%d lines):            %8.1f ms\n", kScreen + 1, median(gScreen));
    company = db::Database();
    db::closeFolder(folder);
    return 0;
}
