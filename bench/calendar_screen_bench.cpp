// The calendar and attendance settings windows' saves:
//  1. a new calendar of 366 days with 20 item rules saved (funcCalenderSave),
//     and a stored one saved again after a re-set changed every day, against
//     plain SQLite doing the same row work in one transaction;
//  2. a calendar with two years of days deleted (procCalenderDelete, the
//     other calendars numbered again) against the same deletes and updates
//     in plain SQLite;
//  3. an employee with twelve unapproved months given another calendar
//     (funcSGSyainSave, which tallies those months again) against the tally
//     of those twelve months alone.
//
//   calendar_screen_bench [rounds]
#include "attendance/CalenderMaster.h"
#include "attendance/SGSyainSettings.h"
#include "attendance/dmSG.h"
#include "attendance/uCalender.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "bench/BenchAttendance.h"
#include "bench/BenchCompany.h"
#include "bench/BenchTiming.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace wd;
using namespace wd::attendance;

namespace {

using bench::ms;
using bench::median;

// A leap year, on which the 366 days of a calendar and the one date left out in storeTwoYears both
// depend.
constexpr int kYear = 2024;
// These calendars stay stored throughout: they are the ones numbered again by each delete, and the
// employee in part 3 switches between the first two calendars listed, so at least two are needed.
constexpr int kOtherCalendars = 10;

// Each side's connection reads the tables once before it is timed: the
// other side's last writes emptied its page cache, which is no part of
// the row work measured.
void warm(const db::Database& company)
{
    db::Query q(company, QStringLiteral("SELECT (SELECT COUNT(*) FROM tCalDay), (SELECT COUNT(*) FROM mCalend), "
                                        "(SELECT COUNT(*) FROM tCalTod), (SELECT COUNT(*) FROM tTCStamp)"));
    q.open();
}

// Writes the layout, two work patterns, a department and employee 1 in one transaction. The
// employee gets no mSGSyain row yet; main adds it in part 3, so the saves and deletes of parts 1
// and 2 run before the employee has a calendar.
void seed(db::Database& company)
{
    db::Transaction tx(company);
    bench::seedBenchAttendanceLayout(company);
    // mKinmu is emptied first so that keys 1 and 2 are free for these patterns, while the
    // department is only added if its key is not taken. Pattern 1 runs from 9 to 18 and pattern 2
    // from 7 to 16, each with item 10 starting where the pattern ends.
    company.execSQL(QStringLiteral(
        "DELETE FROM mKinmu;"
        "INSERT INTO mKinmu (Searchkey, SortKey, KinmuNM, MDesign, Syubetsu, Higawari, Tyokkou, Tyokki, TiSouKbn, KyukeiStart1, KyukeiEnd1) "
        "VALUES (1, 1, '日勤', 9, 0, 5, 9, 18, 1, 12, 13), (2, 2, '早番', 9, 0, 5, 7, 16, 1, 12, 13);"
        "INSERT INTO tKinTod (Kinmu, Komoku, KinmuAddFlg, KinmuKbn, StartTime, EndTime, HasuuTani, HasuuKbn) VALUES "
        "(1, 87, 1, 0, 9, 18, 0, 0), (1, 10, 1, 0, 18, 22, 15, 3), (2, 87, 1, 0, 7, 16, 0, 0), (2, 10, 1, 0, 16, 22, 15, 3);"
        "INSERT OR IGNORE INTO mBumon (SearchKey, BumonCD1, BumonLevel, BumonNM1) VALUES (1, '01', 0, '本社');"
        "INSERT INTO mSyain (SearchKey, SyainCD, SyainNM, KyuyoMeisai, Bumon) VALUES (1, '0001', '山田', 9, 1)"));
    tx.commit();
}

// A calendar of design 9 in the calendar state: Sundays legal and
// Saturdays scheduled holidays, pattern kinmu every day, 20 item rules.
void makeCalendar(int kinmu)
{
    // Works on the shared CalenderRec, CalDayList and CalTodList, which the saves and the plain
    // functions then read. Whoever saves a calendar must therefore call this first, and a second
    // call replaces what the first one prepared.
    procCalenderInit(CalenderRec);
    CalenderRec.MDesign = 9;
    CalenderRec.KyuujituKbn = 1;
    CalenderRec.Kyuujitu[0][0] = 2;
    CalenderRec.Kyuujitu[0][6] = 1;
    CalenderRec.Kinmu[0] = kinmu;
    // Has to follow the fields above, because the days are worked out from the holidays and the
    // pattern in CalenderRec.
    procCalDayMake();
    // Without this the rules would pile up over the calls, 20, then 40, and so on.
    CalTodList.clear();
    for (int i = 0; i < 20; ++i) {
        TCalTodT r;
        // Items 200 to 219, one rule each, so no item occurs twice in a calendar. HasuuKbn runs 1,
        // 2, 3 and starts again.
        r.Komoku = 200 + i;
        r.MaximumTime = hm(160);
        r.HasuuTani = 15;
        r.HasuuKbn = 1 + i % 3;
        CalTodList.push_back(r);
    }
}

// One connection for the plain way, opened and warmed once.
struct Plain {
    // Owned by this struct and closed in its destructor, so a Plain is handed on by reference and
    // not copied.
    sqlite3* db = nullptr;
    explicit Plain(const QString& file)
    {
        sqlite3_open(file.toUtf8().constData(), &db);
        // The connection shares the file with the company's own, so a lock held there is waited
        // for up to five seconds instead of failing at once.
        sqlite3_busy_timeout(db, 5000);
        warm();
    }
    void warm()
    {
        // The same four tables as the other side's warm-up, so that both start from comparable
        // caches.
        for (const char* t : {"tCalDay", "mCalend", "tCalTod", "tTCStamp"}) {
            sqlite3_stmt* s = prepare((QByteArray("SELECT COUNT(*) FROM ") + t).constData());
            sqlite3_step(s);
            sqlite3_finalize(s);
        }
    }
    ~Plain() { sqlite3_close(db); }
    // The caller owns the statement and must finalize it; one left open would keep sqlite3_close
    // from closing the connection.
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    }
    void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    // For statements that return no rows. The reset makes the statement ready for the next row and
    // keeps its bindings, so a loop prepares once and binds again for each row.
    static void run(sqlite3_stmt* s)
    {
        sqlite3_step(s);
        sqlite3_reset(s);
    }
};

// Binds five parameters in a row starting at first. The date is left to the caller because its
// number differs: the insert passes 2, filling ?2 to ?6 with the date in ?7, and the update passes
// 1, filling ?1 to ?5 with the date in ?6.
void bindDay(sqlite3_stmt* s, const TCalDayT& d, int first)
{
    sqlite3_bind_int(s, first, d.Getudo);
    sqlite3_bind_int(s, first + 1, d.Youbi);
    sqlite3_bind_int(s, first + 2, d.Kyuujitu);
    const QByteArray name = d.KyuujituNM.toUtf8();
    // A day without a holiday name is stored as NULL, not as an empty text. A name is bound as
    // SQLITE_TRANSIENT because the byte array ends with this function, before the statement is
    // stepped, so SQLite must take its own copy.
    if (name.isEmpty())
        sqlite3_bind_null(s, first + 3);
    else
        sqlite3_bind_text(s, first + 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(s, first + 4, d.Kinmu);
}

// Only adds the rules of CalTodList under the given key. It runs inside the caller's transaction,
// and for a stored calendar the caller deletes the old rules first.
void insertRules(Plain& p, int key)
{
    sqlite3_stmt* r = p.prepare("INSERT INTO tCalTod (Calender, Komoku, UseKbn, MinimumTime, MaximumTime, HasuuTani, HasuuKbn) "
                                "VALUES (?1, ?2, 0, ?3, ?4, ?5, ?6)");
    for (const TCalTodT& x : CalTodList) {
        sqlite3_bind_int(r, 1, key);
        sqlite3_bind_int(r, 2, x.Komoku);
        sqlite3_bind_double(r, 3, x.MinimumTime.toDouble());
        sqlite3_bind_double(r, 4, x.MaximumTime.toDouble());
        sqlite3_bind_int(r, 5, x.HasuuTani);
        sqlite3_bind_int(r, 6, x.HasuuKbn);
        Plain::run(r);
    }
    sqlite3_finalize(r);
}

// The plain way of a new calendar: the counter, the calendar row with
// every field, its days and rules.
double plainNew(Plain& p, int key)
{
    // Comes before the timer starts, so the warming is not counted.
    p.warm();
    QElapsedTimer t;
    t.start();
    // Takes the write lock right away, so any wait for the other connection happens here and not
    // halfway through the rows.
    p.exec("BEGIN IMMEDIATE");
    // Done for the sake of equal row work; the new key is not read from the counter but given by
    // the caller.
    p.exec("UPDATE tSGReCnt SET CALENDER = CALENDER + 1");
    // The column names are read from the table itself, so every field of the row is written
    // whatever the layout. Two columns A and B would give ("A","B") VALUES (?1,?2). This lookup is
    // inside the timing.
    QStringList cols, marks;
    {
        sqlite3_stmt* info = p.prepare("PRAGMA table_info(mCalend)");
        while (sqlite3_step(info) == SQLITE_ROW)
            cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
        sqlite3_finalize(info);
    }
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?%1").arg(i + 1);
    const QByteArray sql = QStringLiteral("INSERT INTO mCalend (\"%1\") VALUES (%2)").arg(cols.join(QStringLiteral("\",\"")), marks.join(',')).toUtf8();
    sqlite3_stmt* c = p.prepare(sql.constData());
    // The name gets a text, Searchkey the key, and all the other columns 0. Parameters count from
    // 1, hence i + 1.
    for (int i = 0; i < cols.size(); ++i) {
        if (cols[i] == QLatin1String("CalenderNM"))
            sqlite3_bind_text(c, i + 1, "新規", -1, SQLITE_STATIC);
        else
            sqlite3_bind_int(c, i + 1, cols[i] == QLatin1String("Searchkey") ? key : 0);
    }
    Plain::run(c);
    sqlite3_finalize(c);
    sqlite3_stmt* d = p.prepare("INSERT INTO tCalDay (Calender, Getudo, Hizuke, Youbi, Kyuujitu, KyuujituNM, Kinmu) "
                                "VALUES (?1, ?2, ?7, ?3, ?4, ?5, ?6)");
    for (const TCalDayT& day : CalDayList) {
        sqlite3_bind_int(d, 1, key);
        bindDay(d, day, 2);
        sqlite3_bind_int(d, 7, day.Hizuke);
        Plain::run(d);
    }
    sqlite3_finalize(d);
    insertRules(p, key);
    p.exec("COMMIT");
    return ms(t);
}

// The plain way of a stored calendar saved after a re-set: its row, its
// rules rewritten, every day updated.
double plainStored(Plain& p, int key)
{
    p.warm();
    QElapsedTimer t;
    t.start();
    p.exec("BEGIN IMMEDIATE");
    sqlite3_stmt* c = p.prepare("UPDATE mCalend SET CalenderNM = ?1, Kinmu1 = ?2 WHERE Searchkey = ?3");
    sqlite3_bind_text(c, 1, "再設定", -1, SQLITE_STATIC);
    sqlite3_bind_int(c, 2, CalenderRec.Kinmu[0]);
    sqlite3_bind_int(c, 3, key);
    Plain::run(c);
    sqlite3_finalize(c);
    // The rules are deleted and inserted again as a whole by insertRules below, not compared one
    // by one.
    sqlite3_stmt* del = p.prepare("DELETE FROM tCalTod WHERE Calender = ?1");
    sqlite3_bind_int(del, 1, key);
    Plain::run(del);
    sqlite3_finalize(del);
    // Each day by its key (the month key does not change).
    sqlite3_stmt* u = p.prepare("UPDATE tCalDay SET Getudo = ?1, Youbi = ?2, Kyuujitu = ?3, KyuujituNM = ?4, Kinmu = ?5 "
                                "WHERE Calender = ?7 AND Getudo = ?1 AND Hizuke = ?6");
    // Only updates, so each date in CalDayList must already have its row; it does, as makeCalendar
    // builds the days of the same year for both the insert and this update.
    for (const TCalDayT& day : CalDayList) {
        bindDay(u, day, 1);
        sqlite3_bind_int(u, 6, day.Hizuke);
        sqlite3_bind_int(u, 7, key);
        Plain::run(u);
    }
    sqlite3_finalize(u);
    insertRules(p, key);
    p.exec("COMMIT");
    return ms(t);
}

// Removes the calendar with its days and rules, then closes the gap in the order of the rest, all
// in one transaction.
double plainDelete(Plain& p, int key)
{
    p.warm();
    QElapsedTimer t;
    t.start();
    p.exec("BEGIN IMMEDIATE");
    for (const char* sql : {"DELETE FROM mCalend WHERE Searchkey = ?1", "DELETE FROM tCalDay WHERE Calender = ?1",
                            "DELETE FROM tCalTod WHERE Calender = ?1"}) {
        sqlite3_stmt* s = p.prepare(sql);
        sqlite3_bind_int(s, 1, key);
        Plain::run(s);
        sqlite3_finalize(s);
    }
    // The keys are collected and the query finished before any SortKey is changed, since the query
    // is ordered by the very column the updates write.
    std::vector<int> keys;
    sqlite3_stmt* q = p.prepare("SELECT Searchkey FROM mCalend ORDER BY SortKey, Searchkey");
    while (sqlite3_step(q) == SQLITE_ROW)
        keys.push_back(sqlite3_column_int(q, 0));
    sqlite3_finalize(q);
    sqlite3_stmt* u = p.prepare("UPDATE mCalend SET SortKey = ?1 WHERE Searchkey = ?2");
    // Numbers the calendars from 1 without gaps: if the third of five was deleted, 1, 2, 4, 5
    // become 1, 2, 3, 4. Rows whose number stays the same are written too.
    for (size_t i = 0; i < keys.size(); ++i) {
        sqlite3_bind_int(u, 1, int(i + 1));
        sqlite3_bind_int(u, 2, keys[i]);
        Plain::run(u);
    }
    sqlite3_finalize(u);
    p.exec("COMMIT");
    return ms(t);
}

// A stored calendar with its days of the year before as well.
int storeTwoYears(const db::Database& company, int kinmu)
{
    // The save stores the days of kYear; the insert below then copies them one year back and the
    // new key is returned.
    makeCalendar(kinmu);
    const int key = funcCalenderSave(company, true, 0, QStringLiteral("二年"), kYear);
    // Months are numbers like 202403 and dates like 20240315, so subtracting 100 and 10000 gives
    // 202303 and 20230315. 20240229 would become 20230229, a date that does not exist, and is left
    // out, so 366 days gain 365 more, 731 in all.
    db::Query q(company, QStringLiteral("INSERT INTO tCalDay (Calender, Getudo, Hizuke, Youbi, Kyuujitu, KyuujituNM, Kinmu) "
                                        "SELECT Calender, Getudo - 100, Hizuke - 10000, Youbi, Kyuujitu, KyuujituNM, Kinmu FROM tCalDay "
                                        "WHERE Calender = :C AND Hizuke - 10000 NOT IN (20230229)"));
    q.bind(QStringLiteral("C"), key);
    q.execSQL();
    return key;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 7;
    QTemporaryDir drive;
    const QString folder = bench::makeBenchCompany(drive.path(), QStringLiteral("calendar_screen_bench"), false);
    if (folder.isEmpty())
        return 1;
    MsgScript quiet;
    db::Database company(folder);
    company.execSQL(QStringLiteral("UPDATE tSGCont SET SyoriYY = 2024, FirstSimebi = '2024-01-20 00:00:00', "
                                   "FirstSikyuu = '2024-01-25 00:00:00', SimebiDD = 20"));
    KaisyaDef.SyoriNen = kYear;
    KaisyaDef.KyuyoSyoriMM = 0;
    seed(company);
    {
    // The block ends the plain connection and the open tables before the company handle is dropped
    // and the folder closed below.
    TSGTablesOpen open(company);
    Plain plain(company.filePath());
    procSyoriMMSet(1);
    for (int i = 0; i < kOtherCalendars; ++i) {
        makeCalendar(1);
        funcCalenderSave(company, true, 0, QStringLiteral("他%1").arg(i), kYear);
    }

    // 1. Saves.
    std::vector<double> oursNew, plainNewT, oursStored, plainStoredT;
    // Each round times both sides in turn. The calendar state is prepared and the caches are
    // warmed outside the timings.
    for (int r = 0; r < rounds; ++r) {
        makeCalendar(1);
        warm(company);
        QElapsedTimer t;
        t.start();
        const int key = funcCalenderSave(company, true, 0, QStringLiteral("新規%1").arg(r), kYear);
        oursNew.push_back(ms(t));
        makeCalendar(r % 2 == 0 ? 2 : 1);
        warm(company);
        t.restart();
        funcCalenderSave(company, false, key, QStringLiteral("再設定"), kYear);
        oursStored.push_back(ms(t));
        makeCalendar(1);
        // Keys from 1000 on keep the plain calendars apart from the low keys handed out by
        // funcCalenderSave.
        plainNewT.push_back(plainNew(plain, 1000 + r));
        makeCalendar(r % 2 == 0 ? 1 : 2);
        plainStoredT.push_back(plainStored(plain, 1000 + r));
        // Both calendars of the round are removed, untimed, so every round starts with the same
        // number of stored calendars, and part 2 does too.
        procCalenderDelete(company, key);
        procCalenderDelete(company, 1000 + r);
    }

    // 2. Deletes.
    std::vector<double> oursDel, plainDel;
    int twoYearRows = 0;
    for (int r = 0; r < rounds; ++r) {
        int key = storeTwoYears(company, 1);
        db::Query n(company, QStringLiteral("SELECT COUNT(*) FROM tCalDay WHERE Calender = :C"));
        n.bind(QStringLiteral("C"), key);
        n.open();
        // Kept only for the printed line; each round stores the same days, so the last count
        // stands for all of them.
        twoYearRows = n.field(0).asInteger();
        warm(company);
        QElapsedTimer t;
        t.start();
        procCalenderDelete(company, key);
        oursDel.push_back(ms(t));
        // The first calendar is gone by now, so an equal one is stored for the plain way to
        // delete.
        key = storeTwoYears(company, 1);
        plainDel.push_back(plainDelete(plain, key));
    }

    // 3. An employee's new calendar: twelve unapproved months tallied again.
    const std::vector<TComb> calendars = funcCalenderList(company);
    const int calA = calendars[0].Key, calB = calendars[1].Key;
    company.execSQL(QStringLiteral("INSERT INTO mSGSyain (SearchKey, Calender) VALUES (1, %1)").arg(calA));
    // Each month is made the current one before it is opened, so that the employee has rows in all
    // twelve.
    for (int m = 1; m <= 12; ++m) {
        procSyoriMMSet(m);
        bench::openBenchMonth(company, QStringLiteral("calendar_screen_bench"));
    }
    // Must follow the loop, as it fills rows that are already there. Working from 9 to 20 on
    // pattern 1, which ends at 18, puts two hours into the range of item 10, so the tallies have
    // something to work out.
    company.execSQL(QStringLiteral("UPDATE tTCStamp SET \"In\" = 9, Out = 20, Jiyuu = 1 WHERE KinmuKbn = 0"));
    // The loop left month 12 as the current one; this goes back to the open month in SGPeriod
    // before anything is timed.
    procKintaiGetudoSet();
    procSyoriYMSet(SGPeriod.SGOpenYear, SGPeriod.SGOpenMonth);
    std::vector<double> oursSet, tallyOnly;
    int current = calA;
    for (int r = 0; r < rounds; ++r) {
        // Switches to the other calendar each time, so every save is a real change. In a round the
        // save goes from calA to calB and the plain change back to calA, which is where the next
        // round starts.
        int next = current == calA ? calB : calA;
        QElapsedTimer t;
        t.start();
        const TSGSyainSaveResult res = funcSGSyainSave(company, {1, next, QStringLiteral("1"), current});
        oursSet.push_back(ms(t));
        // Goes to stderr, so the table of results on stdout stays whole.
        if (!res.messages.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(res.messages.first()));
        current = next;
        // The same change made plainly, and the twelve months tallied.
        next = current == calA ? calB : calA;
        t.restart();
        {
            // One transaction holds the new calendar and all twelve tallies, and its commit is
            // part of the timing.
            db::Transaction tx(company);
            db::Query u(company, QStringLiteral("UPDATE mSGSyain SET Calender = :C WHERE SearchKey = 1"));
            u.bind(QStringLiteral("C"), next);
            u.execSQL();
            QStringList messages;
            for (int m = 1; m <= 12; ++m) {
                // funcKintaiSyukei is given no month and works on the current one, so the month
                // has to be set before each call.
                procSyoriYMSet(kYear, m);
                funcKintaiSyukei(1, false, false, messages);
            }
            tx.commit();
        }
        tallyOnly.push_back(ms(t));
        current = next;
        // The tally loop ended on month 12; the open month is set again, after the time was taken,
        // so the next save starts from the same state as the first.
        procKintaiGetudoSet();
        procSyoriYMSet(SGPeriod.SGOpenYear, SGPeriod.SGOpenMonth);
    }

    std::printf("median of %d rounds\n", rounds);
    // The times are passed as ours, then plain, but printed with the description of the plain side
    // between them. A ratio above 1 means that ours took longer.
    const auto line = [](const char* what, double ours, double plain, const char* against) {
        std::printf("  %-48s %8.1f ms   %-34s %8.1f ms   ratio %.2f\n", what, ours, against, plain, ours / plain);
    };
    line("new calendar, 366 days, 20 rules (funcCalenderSave)", median(oursNew), median(plainNewT), "plain SQLite, same rows");
    line("stored calendar after a re-set, every day changed", median(oursStored), median(plainStoredT), "plain SQLite, same rows");
    std::printf("  calendar deleted with %d days of two years, %d others renumbered\n", twoYearRows, kOtherCalendars);
    line("  procCalenderDelete", median(oursDel), median(plainDel), "plain SQLite, same deletes");
    line("new calendar of an employee, 12 months (funcSGSyainSave)", median(oursSet), median(tallyOnly), "the tally of the 12 months alone");
    }
    company = db::Database();
    db::closeFolder(folder);
    return 0;
}
