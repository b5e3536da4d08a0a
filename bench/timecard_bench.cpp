// The time card's month: opening an open month of 1,000 employees for the
// first time (every header and 31,000 stamp rows made) against plain
// SQLite inserting the same rows in one transaction; the second opening;
// an employee switch (one month read and computed); one cell edit with the
// overtime links on the header (the day and the month's split).
//
//   timecard_bench [employees] [rounds]
#include "attendance/DayRowRules.h"
#include "attendance/TimeCardMonth.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "bench/BenchCompany.h"
#include "bench/BenchTiming.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace wd;

namespace {

using bench::ms;
using bench::median;

constexpr int kItems[] = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 68, 79, 80, 81, 82, 87, 115, 116, 117};

void seed(db::Database& company, int employees)
{
    db::Transaction tx(company);
    QStringList cols, vals;
    for (int i = 0; i < 20; ++i) {
        cols << QStringLiteral("Kintai%1").arg(i + 1);
        vals << QString::number(kItems[i]);
    }
    company.execSQL(QStringLiteral("INSERT INTO tMeisaiDesign (SearchKey, Sikyukbn, GroupNM, %1) VALUES (9, 0, 'ベンチ', %2)")
                        .arg(cols.join(QLatin1Char(',')), vals.join(QLatin1Char(','))));
    company.execSQL(QStringLiteral(
        "INSERT INTO mKinmu (Searchkey, KinmuNM, MDesign, Syubetsu, Higawari, Tyokkou, Tyokki, TiSouKbn, KyukeiStart1, KyukeiEnd1) "
        "VALUES (1, '日勤', 9, 0, 5, 9, 18, 1, 12, 13);"
        "INSERT INTO tKinTod (Kinmu, Komoku, KinmuAddFlg, KinmuKbn, StartTime, EndTime) VALUES "
        "(1, 87, 1, 0, 9, 18), (1, 10, 1, 0, 18, 22), (1, 11, 1, 9, 22, 5);"
        "INSERT INTO mCalend (Searchkey, CalenderNM, MDesign, KinmuSetKbn, KinmuCnt, Kinmu1) VALUES (1, '本社', 9, 0, 1, 1);"
        "INSERT OR IGNORE INTO mBumon (SearchKey, BumonCD1, BumonLevel, BumonNM1) VALUES (1, '01', 0, '本社')"));
    db::Query day(company, QStringLiteral("INSERT INTO tCalDay (Calender, Getudo, Hizuke, Youbi, Kyuujitu, Kinmu) VALUES (1, 202401, :H, :Y, :K, 1)"));
    for (TDateTime d = encodeDate(2023, 12, 21); d <= encodeDate(2024, 1, 20); d += 1) {
        const int youbi = attendance::funcYoubi(d);
        day.bind(QStringLiteral("H"), attendance::funcDateToYMD(d));
        day.bind(QStringLiteral("Y"), youbi);
        day.bind(QStringLiteral("K"), youbi == 1 ? 2 : youbi == 7 ? 1 : 0);
        day.execSQL();
    }
    db::Query s(company, QStringLiteral("INSERT INTO mSyain (SearchKey, SyainCD, SyainNM, KyuyoMeisai, Bumon) VALUES (:K, :C, :N, 9, 1)"));
    db::Query g(company, QStringLiteral("INSERT INTO mSGSyain (SearchKey, Calender) VALUES (:K, 1)"));
    for (int k = 1; k <= employees; ++k) {
        s.bind(QStringLiteral("K"), k);
        s.bind(QStringLiteral("C"), QString::number(k));
        s.bind(QStringLiteral("N"), QStringLiteral("社員%1").arg(k));
        s.execSQL();
        g.bind(QStringLiteral("K"), k);
        g.execSQL();
    }
    tx.commit();
}

// The month as the window opens it: every header, then the missing days.
void openMonth(const db::Database& company)
{
    db::Transaction tx(company);
    attendance::procTCHeadMake(0, 0);
    tx.commit();
    attendance::procTSDataAppend(QStringLiteral("timecard_bench"));
}

double plainOpen(const QString& file, int employees)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "DELETE FROM tTCHead; DELETE FROM tTCStamp", nullptr, nullptr, nullptr);
    std::vector<int> days;
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT Hizuke FROM tCalDay WHERE Calender = 1 AND Getudo = 202401 ORDER BY Hizuke", -1, &q, nullptr);
    while (sqlite3_step(q) == SQLITE_ROW)
        days.push_back(sqlite3_column_int(q, 0));
    sqlite3_finalize(q);
    QElapsedTimer t;
    t.start();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    QByteArray headSql = "INSERT INTO tTCHead (Hizuke, Syain, Calender, SyoriFlg, SyouninFlg";
    for (int i = 1; i <= 20; ++i)
        headSql += ", KintaiKey" + QByteArray::number(i);
    headSql += ") VALUES (202401, ?1, 1, 0, 0";
    for (int i = 0; i < 20; ++i)
        headSql += ", " + QByteArray::number(kItems[i]);
    headSql += ")";
    sqlite3_stmt* h = nullptr;
    sqlite3_prepare_v2(db, headSql.constData(), -1, &h, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tTCStamp (Syain, Hizuke, Calender, Kinmu, KinmuKbn, SyouninFlg, TSNeedFlg, TSFinKbn, Jiyuu, "
                           "\"In\", Out, GoOut, GoIn) VALUES (?1, ?2, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0)",
                       -1, &s, nullptr);
    for (int k = 1; k <= employees; ++k) {
        sqlite3_bind_int(h, 1, k);
        sqlite3_step(h);
        sqlite3_reset(h);
        for (int d : days) {
            sqlite3_bind_int(s, 1, k);
            sqlite3_bind_int(s, 2, d);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
    }
    sqlite3_finalize(h);
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double out = ms(t);
    sqlite3_close(db);
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    QTemporaryDir drive;
    const QString folder = bench::makeBenchCompany(drive.path(), QStringLiteral("timecard_bench"), false);
    if (folder.isEmpty())
        return 1;
    MsgScript quiet;
    db::setAlias(QStringLiteral("Kelton"), folder);
    db::Database company(folder);
    company.execSQL(QStringLiteral("UPDATE tSGCont SET SyoriYY = 2024, FirstSimebi = '2024-01-20 00:00:00', SimebiDD = 20"));
    KaisyaDef.SyoriNen = 2024;
    seed(company, employees);

    std::vector<double> first, second, plain, load, edit;
    for (int r = 0; r < rounds; ++r) {
        plain.push_back(plainOpen(company.filePath(), employees));
        company.execSQL(QStringLiteral("DELETE FROM tTCHead; DELETE FROM tTCStamp"));
        attendance::TSGTablesOpen open(company);
        attendance::procSyoriMMSet(1);
        QElapsedTimer t;
        t.start();
        openMonth(company);
        first.push_back(ms(t));
        t.restart();
        openMonth(company);
        second.push_back(ms(t));
        company.execSQL(QStringLiteral("UPDATE tTCStamp SET \"In\" = 9, Out = 23, Jiyuu = 1 WHERE KinmuKbn = 0 AND Syain <= 2"));
        const attendance::TJiyuuList reasons = attendance::funcTCJiyuuList(company);
        attendance::TTCMonth month;
        t.restart();
        attendance::procTimeCardLoad(month, 2, false, reasons, attendance::SGKLink);
        load.push_back(ms(t));
        month.Rows[2].Stamp[1] = attendance::hm(22);
        t.restart();
        attendance::procDayCalc(month, 2, 1, reasons, attendance::SGKLink);
        edit.push_back(ms(t));
    }
    std::printf("employees %d, stamp rows %d (median of %d rounds)\n", employees, employees * 31, rounds);
    std::printf("  first opening (headers and stamp rows):   %8.1f ms\n", median(first));
    std::printf("  plain SQLite inserting the same rows:     %8.1f ms  ratio %.2f\n", median(plain), median(first) / median(plain));
    std::printf("  second opening:                           %8.1f ms\n", median(second));
    std::printf("  employee switch (month read and computed):%8.2f ms\n", median(load));
    std::printf("  one cell edit with the month's split:     %8.2f ms\n", median(edit));
    company = db::Database();
    db::closeFolder(folder);
    return 0;
}
