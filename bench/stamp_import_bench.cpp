// The stamp-file import and the missing-stamp check of a month of 1,000
// employees on one calendar of 31 days, a header of 20 items with the four
// overtime links.
//
// Import: a file of 31,000 lines (9:00 to 23:00, some late arrivals, one
// day of each employee stamped in only) read, posted and tallied by
// funcStampImportRun in one transaction; the plain way: the same stamp,
// daily and monthly rows the import wrote, deleted and inserted again by
// prepared SQLite statements in one transaction.
//
// Check: the late/early list at its first display (a tally of every
// employee, each in its own transaction, then the list) against the tally
// alone; at its second display (the list alone); and the missing-stamp
// list.
//
//   stamp_import_bench [employees] [rounds]
#include "attendance/MissingStampList.h"
#include "attendance/StampImport.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "bench/BenchAttendance.h"
#include "bench/BenchCompany.h"
#include "bench/BenchTiming.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/cp932.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace wd;

namespace {

using bench::ms;
using bench::BenchValue;
using bench::median;

QByteArray stampFile(int employees, const std::vector<int>& days, int width)
{
    QByteArray out;
    for (int k = 1; k <= employees; ++k) {
        for (size_t i = 0; i < days.size(); ++i) {
            // One day of each employee stamped in only: a missing stamp.
            const bool inOnly = int(i) == k % int(days.size());
            const int ymd = days[i];
            const bool late = (int(i) + k) % 7 == 0;
            QString line = QStringLiteral("%1,%2/%3/%4,%5,%6,,")
                               .arg(k)
                               .arg(ymd / 10000)
                               .arg(ymd / 100 % 100, 2, 10, QLatin1Char('0'))
                               .arg(ymd % 100, 2, 10, QLatin1Char('0'))
                               .arg(late ? QStringLiteral("9:15") : QStringLiteral("9:00"))
                               .arg(inOnly ? QString() : QStringLiteral("23:00"));
            // What else a clock writes: the name, the card, counters.
            QByteArray bytes = cp932::encode(line + QStringLiteral(",社員%1,%2").arg(k).arg(k, 8, 10, QLatin1Char('0')));
            while (bytes.size() + 2 < width)
                bytes += ",0";
            out += bytes + "\r\n";
        }
    }
    return out;
}

struct Stamp {
    int syain, hizuke, calender, kinmu, kinmuKbn, jiyuu, tsNeed, tsFin;
    double in, out, goOut, goIn;
};

std::vector<Stamp> stampsOf(const db::Database& company)
{
    std::vector<Stamp> out;
    db::Query q(company, QStringLiteral("SELECT Syain, Hizuke, Calender, Kinmu, KinmuKbn, Jiyuu, TSNeedFlg, TSFinKbn, \"In\", Out, GoOut, GoIn "
                                        "FROM tTCStamp"));
    for (q.open(); !q.eof(); q.next())
        out.push_back({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asInteger(), q.field(3).asInteger(),
                       q.field(4).asInteger(), q.field(5).asInteger(), q.field(6).asBoolean() ? 1 : 0, q.field(7).asInteger(),
                       q.field(8).asFloat(), q.field(9).asFloat(), q.field(10).asFloat(), q.field(11).asFloat()});
    return out;
}

double plainWrite(const QString& file, const std::vector<Stamp>& stamps, const std::vector<BenchValue>& daily,
                  const std::vector<BenchValue>& monthly)
{
    return bench::plainTransactionMs(file, [&](sqlite3* db) {
        sqlite3_exec(db, "DELETE FROM tTCStamp; DELETE FROM tTCValDD; DELETE FROM tTCValMM", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO tTCStamp (Syain, Hizuke, Calender, Kinmu, KinmuKbn, SyouninFlg, TSNeedFlg, TSFinKbn, Jiyuu, \"In\", "
                           "Out, GoOut, GoIn) VALUES (?1, ?2, ?3, ?4, ?5, 0, ?6, ?7, ?8, ?9, ?10, ?11, ?12)",
                           -1, &s, nullptr);
        for (const Stamp& r : stamps) {
            const int ints[] = {r.syain, r.hizuke, r.calender, r.kinmu, r.kinmuKbn, r.tsNeed, r.tsFin, r.jiyuu};
            for (int i = 0; i < 8; ++i)
                sqlite3_bind_int(s, i + 1, ints[i]);
            const double times[] = {r.in, r.out, r.goOut, r.goIn};
            for (int i = 0; i < 4; ++i)
                sqlite3_bind_double(s, 9 + i, times[i]);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        bench::plainInsertValues(db, "tTCValDD", daily);
        bench::plainInsertValues(db, "tTCValMM", monthly);
    });
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const int width = argc > 3 ? std::atoi(argv[3]) : 0;
    QTemporaryDir drive;
    const QString folder = bench::makeBenchCompany(drive.path(), QStringLiteral("stamp_import_bench"), false);
    if (folder.isEmpty())
        return 1;
    MsgScript quiet;
    const QString work = drive.path() + QStringLiteral("/Holdra/Kelton/Db/Temp");
    QDir().mkpath(work);
    db::setAlias(QStringLiteral("KeltonTemp"), work, true);
    db::Database company(folder);
    const std::vector<int> days = bench::seedBenchAttendance(
        company, employees, {.headOffice = true, .code = [](int k) { return QStringLiteral("%1").arg(k, 10); }});
    KaisyaDef.KyuyoSyoriMM = 1;

    const QString path = drive.path() + QStringLiteral("/stamps.txt");
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(stampFile(employees, days, width));
    }
    attendance::TStampSettings settings;
    settings.file = path;
    settings.title = 1;
    settings.field = 0;
    settings.time = 0;
    settings.columns = {1, 0, 2, 3, 5, 6, 4};
    settings.key = 0;

    std::vector<double> ours, read, plain;
    std::vector<Stamp> stamps;
    std::vector<BenchValue> daily, monthly;
    size_t lines = 0;
    for (int r = 0; r < rounds; ++r) {
        company.execSQL(QStringLiteral("DELETE FROM tTCStamp; DELETE FROM tTCValDD; DELETE FROM tTCValMM; DELETE FROM tTCHead"));
        QElapsedTimer t;
        t.start();
        const attendance::TStampFile file = attendance::funcStampFileRead(path, settings.field);
        read.push_back(ms(t));
        lines = file.lines.size();
        const attendance::TStampRunResult result =
            attendance::funcStampImportRun(company, settings, file, attendance::funcStampFirstGetudo(company), QStringLiteral("bench"));
        ours.push_back(ms(t));
        if (!result.ok || result.stored != int(lines) || result.message.contains(QStringLiteral("取り込まなかった行")))
            std::fprintf(stderr, "%s\n", qPrintable(result.message));
        stamps = stampsOf(company);
        daily = bench::benchValues(company, "tTCValDD");
        monthly = bench::benchValues(company, "tTCValMM");
        plain.push_back(plainWrite(company.filePath(), stamps, daily, monthly));
    }
    const double o = median(ours), p = median(plain);
    std::printf("employees %d, lines %zu, stamp rows %zu, daily rows %zu, month rows %zu (median of %d rounds)\n", employees, lines,
                stamps.size(), daily.size(), monthly.size(), rounds);
    std::printf("  import (read, post, tally):             %8.1f ms (of it the file read %.1f ms)\n", o, median(read));
    std::printf("  plain SQLite writing the same rows:     %8.1f ms\n", p);
    std::printf("  ratio %.2f\n", o / p);

    // The check: the late/early list and its tally, the missing-stamp list.
    std::vector<double> tallyAlone, first, second, missing;
    size_t tiSouRows = 0, missingRows = 0;
    {
        attendance::TSGTablesOpen open(company);
        attendance::procSyoriMMSet(1);
        const attendance::TJiyuuList reasons = attendance::funcTCJiyuuList(company);
        QList<int> keys;
        for (int k = 1; k <= employees; ++k)
            keys << k;
        for (int r = 0; r < rounds; ++r) {
            QStringList messages;
            QElapsedTimer t;
            t.start();
            attendance::funcKintaiSyukeiEach(keys, messages, QStringLiteral("bench"));
            tallyAlone.push_back(ms(t));
            t.restart();
            attendance::funcKintaiSyukeiEach(keys, messages, QStringLiteral("bench"));
            const attendance::TTSErrList l = attendance::funcTSErrListMake(company, attendance::TTSErrKind::TiSouTai, 0, reasons);
            first.push_back(ms(t));
            t.restart();
            const attendance::TTSErrList again = attendance::funcTSErrListMake(company, attendance::TTSErrKind::TiSouTai, 0, reasons);
            second.push_back(ms(t));
            tiSouRows = again.Rows.size();
            t.restart();
            const attendance::TTSErrList m = attendance::funcTSErrListMake(company, attendance::TTSErrKind::Missing, 0, reasons);
            missing.push_back(ms(t));
            missingRows = m.Rows.size();
        }
    }
    const double ta = median(tallyAlone), f = median(first);
    std::printf("late/early list %zu rows, missing-stamp list %zu rows\n", tiSouRows, missingRows);
    std::printf("  first display (tally, then the list):   %8.1f ms\n", f);
    std::printf("  the tally alone:                        %8.1f ms\n", ta);
    std::printf("  ratio %.2f\n", f / ta);
    std::printf("  second display (the list alone):        %8.1f ms\n", median(second));
    std::printf("  missing-stamp list:                     %8.1f ms\n", median(missing));
    company = db::Database();
    db::closeFolder(folder);
    return 0;
}
