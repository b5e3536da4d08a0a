// The attendance year update of a company of 1,000 employees on 20
// calendars with two years of stamps and daily values: ours
// (funcSGNendoUpRun: backup, control row, equinoxes, every calendar
// regenerated, the year before last deleted) against the plain way on a
// copy of the same data (the same deletions and the new year's days
// inserted by prepared SQLite statements in one transaction). Then the
// closing of the work-pattern window after a rule change (the comparison
// with the copies and the re-tally of every employee) against the tally
// alone.
//
//   attendance_year_bench [employees] [items a day]
#include "attendance/SGMasters.h"
#include "attendance/dmSG.h"
#include "attendance/uCalender.h"
#include "attendance/uSGNendoUp.h"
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
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace wd;

namespace {

using bench::ms;

constexpr int kCalendars = 20;

void exec(sqlite3* db, const char* sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Calendars, patterns, employees and two attendance years (2023, 2024) of
// days, stamps and daily values, written straight into the tables file.
void seed(const QString& file, int employees, int items)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    exec(db, "BEGIN");
    exec(db, "INSERT INTO mKinmu (Searchkey, KinmuNM, MDesign, Higawari, Tyokkou, Tyokki, TiSouKbn, KyukeiStart1, KyukeiEnd1) "
             "VALUES (1, '日勤', 1, 5, 9, 18, 1, 12, 13)");
    exec(db, "INSERT INTO tKinTod (Kinmu, Komoku, KinmuAddFlg, KinmuKbn, StartTime, EndTime) VALUES (1, 87, 1, 0, 9, 18), (1, 10, 1, 0, 18, 22)");
    sqlite3_stmt* cal = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO mCalend (Searchkey, SortKey, CalenderNM, MDesign, KyuujituKbn, Kyuujitu1Sun, Kyuujitu1Sat, "
                           "KinmuSetKbn, KinmuCnt, Kinmu1, KinmuNext1) VALUES (?1, ?1, 'カレンダー', 1, 1, 2, 1, 0, 1, 1, 1)",
                       -1, &cal, nullptr);
    for (int c = 1; c <= kCalendars; ++c) {
        sqlite3_bind_int(cal, 1, c);
        sqlite3_step(cal);
        sqlite3_reset(cal);
    }
    sqlite3_finalize(cal);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO mSyain (SearchKey, SyainCD, SyainNM, KyuyoMeisai, Bumon) VALUES (?1, ?1, '社員', 1, 1)", -1, &s, nullptr);
    sqlite3_stmt* g = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO mSGSyain (SearchKey, Calender) VALUES (?1, ?2)", -1, &g, nullptr);
    for (int k = 1; k <= employees; ++k) {
        sqlite3_bind_int(s, 1, k);
        sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_bind_int(g, 1, k);
        sqlite3_bind_int(g, 2, 1 + k % kCalendars);
        sqlite3_step(g);
        sqlite3_reset(g);
    }
    sqlite3_finalize(s);
    sqlite3_finalize(g);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tTCStamp (Syain, Hizuke, Calender, Kinmu, KinmuKbn, SyouninFlg, TSNeedFlg, TSFinKbn, Jiyuu, \"In\", "
                           "Out, GoOut, GoIn) VALUES (?1, ?2, ?3, 1, 0, 0, 1, 1, 1, 9, 19, 0, 0)",
                       -1, &st, nullptr);
    sqlite3_stmt* dd = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tTCValDD (Syain, Hizuke, Komoku, SyoriFlg, HandFlg, Value_Calc, Value_Disp) VALUES (?1, ?2, ?3, 0, 0, 8, 8)",
                       -1, &dd, nullptr);
    const int itemKeys[] = {1, 2, 10, 87, 3, 4, 6, 7, 8, 9};
    for (int k = 1; k <= employees; ++k) {
        for (TDateTime d = encodeDate(2022, 12, 21); d <= encodeDate(2024, 12, 20); d += 1) {
            const int ymd = attendance::funcDateToYMD(d);
            sqlite3_bind_int(st, 1, k);
            sqlite3_bind_int(st, 2, ymd);
            sqlite3_bind_int(st, 3, 1 + k % kCalendars);
            sqlite3_step(st);
            sqlite3_reset(st);
            for (int i = 0; i < items && i < 10; ++i) {
                sqlite3_bind_int(dd, 1, k);
                sqlite3_bind_int(dd, 2, ymd);
                sqlite3_bind_int(dd, 3, itemKeys[i]);
                sqlite3_step(dd);
                sqlite3_reset(dd);
            }
        }
    }
    sqlite3_finalize(st);
    sqlite3_finalize(dd);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// The plain update: the year before last deleted and the new year's days
// written over the old ones from its first month on.
double plainUpdate(const QString& file, const std::vector<attendance::TCalDayT>& days)
{
    return bench::plainTransactionMs(file, [&](sqlite3* db) {
        exec(db, "UPDATE tSGCont SET SyoriYY = 2025");
        exec(db, "DELETE FROM tCalDay WHERE Getudo < 202401 OR Getudo >= 202501");
        exec(db, "DELETE FROM tTCHead WHERE Hizuke < 202401");
        exec(db, "DELETE FROM tTCValMM WHERE Hizuke < 202401");
        exec(db, "DELETE FROM tTCStamp WHERE Hizuke <= 20231220");
        exec(db, "DELETE FROM tTCValDD WHERE Hizuke <= 20231220");
        bench::plainInsertCalDays(db, days);
    });
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int items = argc > 2 ? std::atoi(argv[2]) : 2;
    QTemporaryDir drive;
    const QString folder = bench::makeBenchCompany(drive.path(), QStringLiteral("attendance_year_bench"), false);
    if (folder.isEmpty())
        return 1;
    MsgScript quiet;
    db::setAlias(QStringLiteral("KeltonTemp"), drive.path() + QStringLiteral("/Holdra/Kelton/Db/Temp"), true);
    QDir().mkpath(drive.path() + QStringLiteral("/Holdra/Kelton/Db/Temp"));
    {
        db::Database company(folder);
        company.execSQL(QStringLiteral("UPDATE tSGCont SET SyoriYY = 2024, FirstSimebi = '2024-01-20 00:00:00', FirstSikyuu = "
                                       "'2024-01-25 00:00:00', SimebiDD = 20, SimebiKbn = 1"));
        KaisyaDef.SyoriNen = 2025;
        KaisyaDef.KyuyoSyoriMM = 0;
        db::closeFolder(folder);
    }
    seed(QDir(folder).filePath(QStringLiteral("tables.sqlite3")), employees, items);
    db::Database company(folder);
    {
        // The calendars of both years, as the program made them.
        attendance::TSGTablesOpen open(company);
        for (int y : {2023, 2024}) {
            company.execSQL(QStringLiteral("UPDATE tSGCont SET SyoriYY = %1").arg(y));
            attendance::procSyoriMMSet(1);
            db::Transaction tx(company);
            open.module().tblCalender.first();
            attendance::procCalDayAllMake(1);
            tx.commit();
        }
    }
    // The plain way works on a copy of the same data.
    const QString copy = drive.path() + QStringLiteral("/plain");
    QDir().mkpath(copy);
    db::backupFile(folder, copy);

    double ours = 0;
    std::vector<attendance::TCalDayT> days;
    {
        attendance::TSGTablesOpen open(company);
        quiet.ok();
        QElapsedTimer t;
        t.start();
        const attendance::TNendoUpResult r = attendance::funcSGNendoUpRun(company, attendance::funcNendoUpDefaults(), QStringLiteral("bench"));
        ours = ms(t);
        if (r != attendance::TNendoUpResult::Done)
            std::fprintf(stderr, "the update did not complete\n");
        days = bench::benchCalDays(company,
                                   QStringLiteral("SELECT * FROM tCalDay WHERE Getudo >= 202501 ORDER BY Calender, Getudo, Hizuke"));
    }
    const double plain = plainUpdate(QDir(copy).filePath(QStringLiteral("tables.sqlite3")), days);
    std::printf("employees %d, %d calendars, %d daily items, two years of days (one run)\n", employees, kCalendars, items);
    std::printf("  year update (funcSGNendoUpRun):            %9.1f ms\n", ours);
    std::printf("  plain SQLite, same deletions and days:     %9.1f ms  ratio %.2f\n", plain, ours / plain);

    // Closing the pattern window after a rule change, against the tally alone,
    // on the first month of the new year.
    company.execSQL(QStringLiteral("INSERT INTO tTCStamp (Syain, Hizuke, Calender, Kinmu, KinmuKbn, Jiyuu, \"In\", Out) "
                                   "SELECT G.SearchKey, D.Hizuke, D.Calender, 1, 0, 1, 9, 19 FROM mSGSyain G JOIN tCalDay D ON "
                                   "D.Calender = G.Calender AND D.Getudo = 202501"));
    QList<int> all;
    for (int k = 1; k <= employees; ++k)
        all << k;
    attendance::TSGTablesOpen open(company);
    attendance::procSyoriMMSet(1);
    QStringList messages;
    // A first tally makes the month's headers and rows; both runs below
    // then find them.
    attendance::funcKintaiSyukeiEach(all, messages, QStringLiteral("bench"));
    QElapsedTimer t;
    t.start();
    attendance::funcKintaiSyukeiEach(all, messages, QStringLiteral("bench"));
    const double tally = ms(t);
    t.restart();
    {
        attendance::TSGMasterSnapshot snap(company, attendance::TSGMasterSnapshot::Kinmu);
        company.execSQL(QStringLiteral("UPDATE tKinTod SET MinimumTime = 0.3 WHERE Komoku = 10"));
        if (snap.changed())
            attendance::funcSGRetallyAll(QStringLiteral("bench"));
    }
    const double closing = ms(t);
    std::printf("  tally of every employee's month:           %9.1f ms\n", tally);
    std::printf("  pattern window closing (compare, re-tally):%9.1f ms  (+%.1f %%)\n", closing, (closing / tally - 1) * 100);
    company = db::Database();
    db::closeFolder(folder);
    return 0;
}
