// The attendance tally of a month: 1,000 employees on one calendar of 31
// days, a header of 20 items with the four overtime links, stamps of
// 9:00 to 23:00 on working days (the month's overtime crosses 45 and 60
// hours), each day's rows first made as the screens make them. Ours:
// funcKintaiSyukei for every employee in one transaction; the plain way:
// the same daily and monthly rows the tally wrote, deleted and inserted
// again by prepared SQLite statements in one transaction.
//
//   tally_bench [employees] [rounds]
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

using bench::median;
using bench::ms;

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
        "INSERT INTO tKinTod (Kinmu, Komoku, KinmuAddFlg, KinmuKbn, StartTime, EndTime, HasuuTani, HasuuKbn) VALUES "
        "(1, 87, 1, 0, 9, 18, 0, 0), (1, 10, 1, 0, 18, 22, 15, 3), (1, 11, 1, 9, 22, 5, 15, 3), (1, 12, 1, 2, 9, 22, 0, 0);"
        "INSERT INTO mCalend (Searchkey, CalenderNM, MDesign, KinmuSetKbn, KinmuCnt, Kinmu1) VALUES (1, '本社', 9, 0, 1, 1)"));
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
    attendance::TSGTablesOpen open(company);
    attendance::procSyoriMMSet(1);
    {
        db::Transaction t2(company);
        attendance::procTCHeadMake(0, 0);
        t2.commit();
    }
    attendance::procTSDataAppend(QStringLiteral("tally_bench"));
    company.execSQL(QStringLiteral("UPDATE tTCStamp SET \"In\" = 9, Out = 23, Jiyuu = 1 WHERE KinmuKbn = 0"));
}

// The day's rows as the screens leave them before a tally.
void resetValues(db::Database& company)
{
    company.execSQL(QStringLiteral("DELETE FROM tTCValDD; DELETE FROM tTCValMM; INSERT INTO tTCValDD (Syain, Hizuke, Komoku, "
                                   "SyoriFlg, HandFlg, Value_Calc, Value_Disp) SELECT Syain, Hizuke, 1, 0, 0, 0, 0 FROM tTCStamp"));
}

struct Row {
    int syain, hizuke, komoku;
    double calc, disp;
};

std::vector<Row> rowsOf(const db::Database& company, const char* table)
{
    std::vector<Row> out;
    db::Query q(company, QStringLiteral("SELECT Syain, Hizuke, Komoku, Value_Calc, Value_Disp FROM %1").arg(QLatin1String(table)));
    for (q.open(); !q.eof(); q.next())
        out.push_back({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asInteger(), q.field(3).asFloat(), q.field(4).asFloat()});
    return out;
}

double plainWrite(const QString& file, const std::vector<Row>& daily, const std::vector<Row>& monthly)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_busy_timeout(db, 5000);
    QElapsedTimer t;
    t.start();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "DELETE FROM tTCValDD; DELETE FROM tTCValMM", nullptr, nullptr, nullptr);
    for (const auto& [table, rows] : {std::make_pair("tTCValDD", &daily), std::make_pair("tTCValMM", &monthly)}) {
        sqlite3_stmt* s = nullptr;
        const QByteArray sql = QByteArray("INSERT INTO ") + table +
                               " (Syain, Hizuke, Komoku, SyoriFlg, HandFlg, Value_Calc, Value_Disp) VALUES (?1, ?2, ?3, 0, 0, ?4, ?5)";
        sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
        for (const Row& r : *rows) {
            sqlite3_bind_int(s, 1, r.syain);
            sqlite3_bind_int(s, 2, r.hizuke);
            sqlite3_bind_int(s, 3, r.komoku);
            sqlite3_bind_double(s, 4, r.calc);
            sqlite3_bind_double(s, 5, r.disp);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
    }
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
    const QString folder = bench::makeBenchCompany(drive.path(), QStringLiteral("tally_bench"), false);
    if (folder.isEmpty())
        return 1;
    MsgScript quiet;
    db::setAlias(QStringLiteral("Kelton"), folder);
    db::Database company(folder);
    company.execSQL(QStringLiteral("UPDATE tSGCont SET SyoriYY = 2024, FirstSimebi = '2024-01-20 00:00:00', SimebiDD = 20"));
    KaisyaDef.SyoriNen = 2024;
    seed(company, employees);

    std::vector<double> ours, plain;
    std::vector<Row> daily, monthly;
    for (int r = 0; r < rounds; ++r) {
        resetValues(company);
        {
            attendance::TSGTablesOpen open(company);
            attendance::procSyoriMMSet(1);
            QStringList messages;
            QElapsedTimer t;
            t.start();
            db::Transaction tx(company);
            for (int k = 1; k <= employees; ++k)
                attendance::funcKintaiSyukei(k, false, false, messages);
            tx.commit();
            ours.push_back(ms(t));
            if (!messages.isEmpty())
                std::fprintf(stderr, "%s\n", qPrintable(messages.first()));
        }
        daily = rowsOf(company, "tTCValDD");
        monthly = rowsOf(company, "tTCValMM");
        plain.push_back(plainWrite(company.filePath(), daily, monthly));
    }
    const double o = median(ours), p = median(plain);
    std::printf("employees %d, daily rows %zu, month rows %zu (median of %d rounds)\n", employees, daily.size(), monthly.size(), rounds);
    std::printf("  tally (funcKintaiSyukei each):         %8.1f ms (%.2f ms an employee)\n", o, o / employees);
    std::printf("  plain SQLite writing the same rows:    %8.1f ms\n", p);
    std::printf("  ratio %.2f\n", o / p);
    company = db::Database();
    db::closeFolder(folder);
    return 0;
}
