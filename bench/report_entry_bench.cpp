// The daily and monthly report entry of 1,000 employees whose headers carry
// the 45/60-hour links: the daily display (every employee's month tallied
// for the day's split) and the save of 100 changed lines; the monthly
// display (its first screen tallied) and the deferred tally of a screen
// scrolled into view; each against plain SQLite reading the stored values
// the screen shows.
//
//   report_entry_bench [employees] [rounds]
#include "attendance/GeppouMonth.h"
#include "attendance/NippouDay.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "bench/BenchAttendance.h"
#include "bench/BenchCompany.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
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

// What the daily screen shows, read plainly: the day's stamp rows and
// daily values of every employee.
double plainDay(const QString& file)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    QElapsedTimer t;
    t.start();
    double sum = 0;
    for (const char* sql : {"SELECT Syain, \"In\", Out, GoOut, GoIn, Jiyuu, KinmuKbn FROM tTCStamp WHERE Hizuke = 20240115",
                            "SELECT Syain, Komoku, HandFlg, Value_Calc, Value_Disp FROM tTCValDD WHERE Hizuke = 20240115"}) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &q, nullptr);
        while (sqlite3_step(q) == SQLITE_ROW)
            sum += sqlite3_column_double(q, 3);
        sqlite3_finalize(q);
    }
    const double out = ms(t);
    sqlite3_close(db);
    return out + (sum < 0 ? 1 : 0);
}

// What the monthly screen shows, read plainly: the month's totals.
double plainMonth(const QString& file)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    QElapsedTimer t;
    t.start();
    double sum = 0;
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT Syain, Komoku, HandFlg, Value_Calc, Value_Disp FROM tTCValMM WHERE Hizuke = 202401", -1, &q, nullptr);
    while (sqlite3_step(q) == SQLITE_ROW)
        sum += sqlite3_column_double(q, 3);
    sqlite3_finalize(q);
    const double out = ms(t);
    sqlite3_close(db);
    return out + (sum < 0 ? 1 : 0);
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
    }
    for (int r = 0; r < rounds; ++r) {
        nPlain.push_back(plainDay(company.filePath()));
        gPlain.push_back(plainMonth(company.filePath()));
    }
    std::printf("employees %d, 20 items with the 45/60-hour links (median of %d rounds)\n", employees, rounds);
    std::printf("  daily display, every month tallied for the split: %8.1f ms\n", median(nDisp));
    std::printf("  plain SQLite reading the day's stored rows:       %8.1f ms  ratio %.1f\n", median(nPlain),
                median(nDisp) / median(nPlain));
    std::printf("  daily save of 100 changed lines:                  %8.1f ms\n", median(nSave));
    std::printf("  monthly display, first screen (%d) tallied:       %8.1f ms\n", kScreen + 1, median(gDisp));
    std::printf("  plain SQLite reading the month's totals:          %8.1f ms  ratio %.1f\n", median(gPlain),
                median(gDisp) / median(gPlain));
    std::printf("  deferred tally of a screen (%d lines):            %8.1f ms\n", kScreen + 1, median(gScreen));
    company = db::Database();
    db::closeFolder(folder);
    return 0;
}
