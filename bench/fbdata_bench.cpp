// The bank-transfer file of a company of 1,000 employees paid into two
// accounts each, in one program:
//
//  1. The writer alone: the records of the 2,000 transfers checked, made
//     and written, against the same bytes put together field by field
//     with snprintf and written with one fwrite (the texts already in
//     CP932, made before its clock starts); the median of the rounds.
//  2. The whole run with December in process: every payslip recalculated
//     by the engine (each in a transaction of its own) from the base pay,
//     its net pay split over the two transfer rows, the transfers chosen,
//     checked and written; the file's records counted.
//
//   fbdata_bench [employees]
#include "bench/BenchCompany.h"
#include "bench/BenchNotice.h"
#include "bench/BenchPayroll.h"
#include "bench/BenchPdf.h"
#include "bench/BenchTiming.h"
#include "engine/uMeisai.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "payreports/PayslipSlots.h"
#include "payreports/uFBData.h"
#include "platform/core/cp932.h"
#include "platform/core/safefile.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

using namespace wd;
using namespace wd::payreports;

namespace {

// Employees with December's salary payslip made by the engine from a
// monthly base pay, its net pay split over two transfer rows each on
// source account 1: 50,000 yen to the first, the rest to the second.
bool makeCompany(const QString& drive, int employees)
{
    if (bench::makeBenchCompany(drive, QStringLiteral("bench"), true).isEmpty())
        return false;
    bench::setBenchCompanyRecord(12);
    setRecordText(KaisyaDef.KaisyaKana, QStringLiteral("ｶ)ﾍﾞﾝﾁｼﾖｳｼﾞ"));
    db::Database company(QStringLiteral("Kelton"));
    {
        db::Transaction tr(company);
        company.execSQL(QStringLiteral(
            "INSERT INTO mKinyuuKikan (SearchKey, KinyuuSyubetu, KinyuuCode, KinyuuMei, KinyuuKana, ItakuCode)"
            " VALUES (1, 0, '0005', '三菱ＵＦＪ', 'ﾐﾂﾋﾞｼﾕ-ｴﾌｼﾞｴｲ', '1234567890')"));
        company.execSQL(QStringLiteral(
            "INSERT INTO mKinyuuSiten (SearchKey, KinyuuSyubetu, KinyuuKey, SitenCode, SitenMei, SitenKana)"
            " VALUES (1, 0, 1, '135', '渋谷', 'ｼﾌﾞﾔ')"));
        company.execSQL(QStringLiteral("INSERT INTO tFuriGinkou (Searchkey, KikanNo, YokinKind, KouzaCode,"
                                       " FurikomiKubun) VALUES (1, 1, 0, '1234567', 0)"));
        db::Table syain(company, QStringLiteral("mSyain.DB"));
        db::Table furi(company, QStringLiteral("tSFuri.DB"));
        db::Table price(company, QStringLiteral("tSKoteiT.DB"));
        for (int k = 1; k <= employees; ++k) {
            bench::appendBenchPayrollEmployee(syain, k);
            price.append();
            price[QStringLiteral("Syain")].setAsInteger(k);
            price[QStringLiteral("RowID")].setAsInteger(14);
            price[QStringLiteral("SikyuKbn")].setAsInteger(0);
            price[QStringLiteral("KomokuKbn")].setAsInteger(0);
            price[QStringLiteral("Komoku")].setAsInteger(14);
            price[QStringLiteral("Tanka")].setAsCurrency(200000 + k % 40 * 5000);
            price.post();
            for (int row = 1; row <= 2; ++row) {
                furi.append();
                furi[QStringLiteral("Syain")].setAsInteger(k);
                furi[QStringLiteral("RowID")].setAsInteger(row);
                furi[QStringLiteral("SikyuKbn")].setAsInteger(0);
                furi[QStringLiteral("SikyuHouhou")].setAsInteger(0);
                furi[QStringLiteral("Santeihouhou")].setAsInteger(row == 1 ? 1 : 0);
                furi[QStringLiteral("FuriKin")].setAsCurrency(row == 1 ? 50000 : 0);
                furi[QStringLiteral("FuriMotoCD")].setAsInteger(1);
                furi[QStringLiteral("FuriSakiCD")].setAsInteger(1);
                furi[QStringLiteral("KouzaNO")].setAsString(QStringLiteral("%1").arg(k * 10 + row, 7, 10, QLatin1Char('0')));
                furi[QStringLiteral("KouzaKN")].setAsString(QStringLiteral("ｷﾕｳﾖ ﾀﾛｳ"));
                furi.post();
            }
        }
        company.execSQL(QStringLiteral("UPDATE \"tKakutei.DB\" SET KyuyoStart12 = 1"));
        tr.commit();
    }
    return bench::makeBenchPayslips(company, employees);
}

// The plain way: each record by snprintf from texts already in CP932.
struct PlainTransfer {
    std::string bankKana, branchKana, holderKana, code;
    int kind = 0;
    long long account = 0, amount = 0;
};

std::string plainRecords(const std::vector<PlainTransfer>& ts, const std::string& companyKana)
{
    std::string out;
    out.reserve(120 * (ts.size() + 3) + 1);
    char buf[300];
    const auto record = [&](int n) {
        out.append(buf, std::size_t(n));
        out.append(std::size_t(118 - n), ' ');
        out += "\r\n";
    };
    record(std::snprintf(buf, sizeof buf, "1110%010lld%-40s%02d%02d%04d%-15s%03d%-15s%d%07d", 1234567890LL,
                         companyKana.c_str(), 12, 25, 5, "\xd0\xc2\xcb\xde\xbc\xd5-\xb4\xcc\xbc\xde\xb4\xb2", 135,
                         "\xbc\xcc\xde\xd4", 1, 1234567));
    long long sum = 0;
    for (const PlainTransfer& t : ts) {
        record(std::snprintf(buf, sizeof buf, "2%04d%-15s%03d%-15s    %d%07lld%-30s%010lld0%10s0000000000", 5,
                             t.bankKana.c_str(), 135, t.branchKana.c_str(), t.kind + 1, t.account,
                             t.holderKana.c_str(), t.amount, t.code.c_str()));
        sum += t.amount;
    }
    record(std::snprintf(buf, sizeof buf, "8%06zu%012lld", ts.size(), sum));
    record(std::snprintf(buf, sizeof buf, "9"));
    out += '\x1a';
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    QTemporaryDir drive;
    bench::QuietScope quiet;
    if (!makeCompany(drive.path(), employees)) {
        std::fprintf(stderr, "no company\n");
        return 1;
    }
    QTemporaryDir out;

    // 1. The writer alone, on the transfers the run chooses.
    TFBChoice c;
    c.kind = FBSalary;
    c.kai = 12;
    c.furiMotoCD = 1;
    c.recalc = false;
    c.caption = QStringLiteral("bench");
    const TFBGather g = funcFBGather(c);
    const int expected = 2 * employees;
    if (int(g.transfers.size()) != expected) {
        std::fprintf(stderr, "the payslips carry %d transfers, not %d\n", int(g.transfers.size()), expected);
        return 1;
    }
    const TFBHeader h = funcFBHeader(g.source, FBSalary, 12, 25);
    const TFBSettings settings;
    std::vector<PlainTransfer> plain;
    for (const TFBTransfer& t : g.transfers) {
        PlainTransfer p;
        p.bankKana = cp932::encode(t.KinyuuKana).toStdString();
        p.branchKana = cp932::encode(t.SitenKana).toStdString();
        p.holderKana = cp932::encode(t.KouzaKN).toStdString();
        p.code = (QByteArray(10, '0') + t.SyainCD.toLatin1()).right(10).toStdString();
        p.kind = t.KouzaSyumoku;
        p.account = t.KouzaNO.toLongLong();
        p.amount = t.amount;
        plain.push_back(p);
    }
    const std::string kana = cp932::encode(h.KaisyaKana).toStdString();
    const QString oursPath = out.filePath(QStringLiteral("ours.txt"));
    const QString plainPath = out.filePath(QStringLiteral("plain.txt"));
    constexpr int rounds = 31;
    QElapsedTimer timer;
    // Each way once a round, in turn, so that both meet the same machine;
    // the median round of each is reported.
    std::vector<double> oursT, checkT, placedT, directT;
    for (int i = 0; i < rounds; ++i) {
        // Ours: checked, made and written with one write (the run then
        // syncs and renames it into place, timed apart).
        timer.start();
        if (!funcFBRecordCheck(h, g.transfers).isEmpty())
            return 1;
        {
            QFile f(oursPath);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(funcFBRecords(settings, h, g.transfers));
        }
        oursT.push_back(bench::seconds(timer));
        timer.restart();
        {
            const std::string bytes = plainRecords(plain, kana);
            FILE* f = std::fopen(plainPath.toLocal8Bit().constData(), "wb");
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        directT.push_back(bench::seconds(timer));
        timer.restart();
        funcFBRecordCheck(h, g.transfers);
        checkT.push_back(bench::seconds(timer));
        timer.restart();
        safefile::writeFile(out.filePath(QStringLiteral("placed.txt")), funcFBRecords(settings, h, g.transfers));
        placedT.push_back(bench::seconds(timer));
    }
    const double ours = bench::median(oursT), direct = bench::median(directT);
    const double check = bench::median(checkT), placed = bench::median(placedT);
    QFile a(oursPath), b(plainPath);
    a.open(QIODevice::ReadOnly);
    b.open(QIODevice::ReadOnly);
    const bool same = a.readAll() == b.readAll();

    std::printf("transfer file of %d transfers (%lld bytes)\n", int(g.transfers.size()), a.size());
    std::printf("  ours          %8.2f ms  (checked %.2f ms, made and written with one write)\n", ours * 1000,
                check * 1000);
    std::printf("  plain stdio   %8.2f ms  (snprintf per record, one fwrite)\n", direct * 1000);
    std::printf("  ratio         %8.2f  (goal: at most 2)  same bytes: %s\n", ours / direct, same ? "yes" : "NO");
    std::printf("  as the run writes it: %.2f ms (made, written beside, synced to disk and renamed into place)\n",
                placed * 1000);

    // 2. The whole run: December open, every payslip recalculated first;
    // against the engine's recalculation of the same payslips alone.
    const auto touch = [] {
        db::Database(QStringLiteral("Kelton"))
            .execSQL(QStringLiteral("UPDATE \"tMeisai.DB\" SET SikyuKin1 = SikyuKin1 + 1 WHERE ShikyuKai = 12"));
    };
    touch();
    timer.restart();
    for (int k = 1; k <= employees; ++k)
        funcReCalcAlone(k, 1, QStringLiteral("bench"));
    const double recalc = timer.nsecsElapsed() / 1e9;
    c.recalc = true;
    touch();
    MsgScript script;
    timer.restart();
    const bool written = procFBDataWrite(c, settings, 12, 25, out.filePath(QStringLiteral("run.txt")));
    const double run = timer.nsecsElapsed() / 1e9;
    const TFBGather after = funcFBGather([&] {
        TFBChoice again = c;
        again.recalc = false;
        return again;
    }());
    // What the file holds: its data records and their count in the
    // trailer, both what the payslips pay.
    QFile runFile(out.filePath(QStringLiteral("run.txt")));
    runFile.open(QIODevice::ReadOnly);
    const QByteArray runBytes = runFile.readAll();
    int records = 0;
    for (qsizetype at = 0; at + 120 <= runBytes.size(); at += 120)
        records += runBytes.at(at) == '2';
    const qsizetype trailer = runBytes.size() - 1 - 2 * 120;
    const int counted = trailer >= 0 && runBytes.at(trailer) == '8' ? runBytes.mid(trailer + 1, 6).toInt() : -1;
    const bool all = written && records == expected && counted == expected && int(after.transfers.size()) == expected;
    std::printf("whole run with the recalculation of %d payslips\n", employees);
    std::printf("  ours          %7.2f s  (goal: under 5 s), %s, %d transfers in the file (trailer %d, expected %d)\n",
                run, written ? "written" : "NOT WRITTEN", records, counted, expected);
    std::printf("  recalculation %7.2f s  (the same payslips through the engine alone, each in its transaction)\n",
                recalc);
    funcTableClose(QStringLiteral("bench"));
    return same && all ? 0 : 1;
}
