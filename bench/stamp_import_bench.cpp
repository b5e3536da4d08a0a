// The stamp-file import and the missing-stamp check of a month of 1,000
// employees on one calendar of 31 days, a header of 20 items with the four
// overtime links.
//
// The file: a line per employee and day (9:00 to 23:00, some late
// arrivals, one day of each employee stamped in only), with what else a
// clock writes (the name, the card, the section, the day's totals) to
// about the line width asked
// (10,000 employees at 200 bytes: 62 MB, a file near the limit). Read and
// scanned for repeats by funcStampFileRead and funcStampRepeatCheck; the
// plain way: std::getline and a split into std::string fields, the key and
// date of each line into a std::unordered_set. Time and peak heap of each
// (the heap glibc has handed out and not had back, at every 64th step of
// ours and line of the plain way, less the heap before).
//
// Import: the file read, posted and tallied by funcStampImportRun in one
// transaction, its peak heap as above and its peak resident memory;
// the plain way: the same stamp,
// daily and monthly rows the import wrote, deleted and inserted again by
// prepared SQLite statements in one transaction.
//
// Check: the late/early list at its first display (a tally of every
// employee, each in its own transaction, then the list) against the tally
// alone; at its second display (the list alone); and the missing-stamp
// list.
//
//   stamp_import_bench [employees] [rounds] [line bytes]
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
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <sqlite3.h>
#include <string>
#include <unordered_set>
#include <vector>

using namespace wd;

namespace {

using bench::ms;
using bench::BenchValue;
using bench::median;

// The heap in use, and its peak over the samples since the last start.
struct HeapPeak {
    size_t base = 0, peak = 0;
    static size_t inUse()
    {
        const struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;
    }
    void start()
    {
        malloc_trim(0);
        base = peak = inUse();
    }
    void sample() { peak = std::max(peak, inUse()); }
    double mb() const { return double(peak - base) / double(1 << 20); }
};

// A progress that samples the heap at every 64th step.
attendance::TStampProgress sampling(HeapPeak& heap)
{
    attendance::TStampProgress p;
    p.step = [&heap, n = 0](const QString&) mutable {
        if ((++n & 63) == 0)
            heap.sample();
        return true;
    };
    return p;
}

// The peak resident memory since the last reset, in MB; the reset makes the
// peak the memory resident now.
void resetPeakMemory()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

double residentMb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::atof(line.c_str() + std::strlen(key)) / 1024.0;
    return 0;
}

// The plain way's reading: the lines of the file split at commas, the key
// (field 1) and date (field 2) of each kept to find a repeat. The lines
// read; -1 at a repeat.
long plainRead(const QString& path, HeapPeak& heap)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::unordered_set<std::string> seen;
    std::vector<std::string> fields;
    std::string line;
    long n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        fields.clear();
        for (size_t at = 0;;) {
            const size_t comma = line.find(',', at);
            fields.emplace_back(line, at, comma == std::string::npos ? std::string::npos : comma - at);
            if (comma == std::string::npos)
                break;
            at = comma + 1;
        }
        if (!seen.insert(fields[0] + '\0' + (fields.size() > 1 ? fields[1] : std::string())).second)
            return -1;
        heap.sample();
    }
    return n;
}

// Writes the file line by line: a file near the limit is never held whole.
void writeStampFile(QIODevice& out, int employees, const std::vector<int>& days, int width)
{
    for (int k = 1; k <= employees; ++k) {
        for (size_t i = 0; i < days.size(); ++i) {
            // One day of each employee stamped in only: a missing stamp.
            const bool inOnly = int(i) == k % int(days.size());
            const int ymd = days[i];
            const bool late = (int(i) + k) % 7 == 0;
            const QString line = QStringLiteral("%1,%2/%3/%4,%5,%6,,")
                                     .arg(k)
                                     .arg(ymd / 10000)
                                     .arg(ymd / 100 % 100, 2, 10, QLatin1Char('0'))
                                     .arg(ymd % 100, 2, 10, QLatin1Char('0'))
                                     .arg(late ? QStringLiteral("9:15") : QStringLiteral("9:00"))
                                     .arg(inOnly ? QString() : QStringLiteral("23:00"));
            // What else a clock writes: the name, the card, the section,
            // the day's totals.
            QByteArray bytes = cp932::encode(line + QStringLiteral(",社員%1,%2,営業部第一課").arg(k).arg(k, 8, 10, QLatin1Char('0')));
            while (bytes.size() + 6 < width)
                bytes += ",00:00";
            out.write(bytes + "\r\n");
        }
    }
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
        writeStampFile(f, employees, days, width);
    }
    attendance::TStampSettings settings;
    settings.file = path;
    settings.title = 1;
    settings.field = 0;
    settings.time = 0;
    settings.columns = {1, 0, 2, 3, 5, 6, 4};
    settings.key = 0;

    // The file: ours and the plain way.
    {
        std::vector<double> oursTimes, plainTimes;
        HeapPeak oursHeap, plainHeap;
        int lines = 0;
        long plainLines = 0;
        for (int r = 0; r < rounds; ++r) {
            oursHeap.start();
            QElapsedTimer t;
            t.start();
            const attendance::TStampFile file = attendance::funcStampFileRead(path, settings.field, sampling(oursHeap));
            const QString repeat = attendance::funcStampRepeatCheck(file, settings, sampling(oursHeap));
            oursTimes.push_back(ms(t));
            lines = file.lineCount;
            if (!file.ok() || !repeat.isEmpty())
                std::fprintf(stderr, "%s%s\n", qPrintable(file.error), qPrintable(repeat));
            plainHeap.start();
            t.restart();
            plainLines = plainRead(path, plainHeap);
            plainTimes.push_back(ms(t));
        }
        const double o = median(oursTimes), p = median(plainTimes);
        const double fileMb = double(QFileInfo(path).size()) / double(1 << 20);
        std::printf("the file: %d lines, %.1f MB (median of %d rounds)\n", lines, fileMb, rounds);
        std::printf("  read and repeat scan:                   %8.1f ms, peak heap %7.1f MB (%.2f x the file)\n", o, oursHeap.mb(),
                    oursHeap.mb() / fileMb);
        std::printf("  plain C++ (getline, split, set):        %8.1f ms, peak heap %7.1f MB (%.2f x the file), %ld lines\n", p,
                    plainHeap.mb(), plainHeap.mb() / fileMb, plainLines);
        std::printf("  ratio %.2f\n", o / p);
    }

    std::vector<double> ours, read, plain;
    std::vector<Stamp> stamps;
    std::vector<BenchValue> daily, monthly;
    int lines = 0;
    HeapPeak importHeap;
    double importHeapMb = 0, importResidentMb = 0;
    for (int r = 0; r < rounds; ++r) {
        company.execSQL(QStringLiteral("DELETE FROM tTCStamp; DELETE FROM tTCValDD; DELETE FROM tTCValMM; DELETE FROM tTCHead"));
        // The rows of the round before, for the plain way, are no part of it.
        stamps = {};
        daily = {};
        monthly = {};
        importHeap.start();
        resetPeakMemory();
        const double resident = residentMb("VmRSS:");
        QElapsedTimer t;
        t.start();
        const attendance::TStampFile file = attendance::funcStampFileRead(path, settings.field, sampling(importHeap));
        read.push_back(ms(t));
        lines = file.lineCount;
        const attendance::TStampRunResult result = attendance::funcStampImportRun(
            company, settings, file, attendance::funcStampFirstGetudo(company), QStringLiteral("bench"), sampling(importHeap));
        ours.push_back(ms(t));
        importHeapMb = std::max(importHeapMb, importHeap.mb());
        importResidentMb = std::max(importResidentMb, residentMb("VmHWM:") - resident);
        if (!result.ok || result.stored != lines || result.message.contains(QStringLiteral("取り込まなかった行")))
            std::fprintf(stderr, "%s\n", qPrintable(result.message));
        stamps = stampsOf(company);
        daily = bench::benchValues(company, "tTCValDD");
        monthly = bench::benchValues(company, "tTCValMM");
        plain.push_back(plainWrite(company.filePath(), stamps, daily, monthly));
    }
    const double o = median(ours), p = median(plain);
    std::printf("employees %d, lines %d, stamp rows %zu, daily rows %zu, month rows %zu (median of %d rounds)\n", employees, lines,
                stamps.size(), daily.size(), monthly.size(), rounds);
    std::printf("  import (read, post, tally):             %8.1f ms (of it the file read %.1f ms)\n", o, median(read));
    std::printf("    peak heap %.1f MB, peak resident memory %.1f MB above the start\n", importHeapMb, importResidentMb);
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
