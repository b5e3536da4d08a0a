// One month's payslips of a 1,000-employee company: our recalculation
// (funcAllReCalc: every employee positioned, his payslip read, laid out by
// his layout, totalled and written back with its input row, in one
// transaction) against the plain way: the same rows written with the same
// values by two prepared UPDATE statements in one transaction. Each side
// runs a few rounds and the best is taken.
//
//   payslip_bench [employees] [rounds]
#include "bench/BenchNotice.h"
#include "engine/dmMeisai.h"
#include "engine/PayslipBatch.h"
#include "engine/PayslipColumns.h"
#include "engine/uMeisai.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "schema/NewCompany.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <limits>
#include <sqlite3.h>
#include <vector>

using namespace wd;

namespace {

using Quiet = bench::QuietNotice;

void setCompany(int year)
{
    std::memset(static_cast<void*>(&KaisyaDef), 0, sizeof KaisyaDef);
    KaisyaDef.SyoriNen = year;
    KaisyaDef.Simebi = 20;
    KaisyaDef.Sikyubi = 25;
    KaisyaDef.KyuyoKaisiMM = 1;
    KaisyaDef.SyoyoKaisiKai = 1;
    KaisyaDef.KyuyoSyoriMM = 4;
    KaisyaDef.KihonKyuHasuu = 1;
    setRecordText(KaisyaDef.NendoNo, QStringLiteral("R06"));
    double* paid = &KaisyaDef.KyuyoSikyu01;
    double* closed = &KaisyaDef.KyuyoSimebi01;
    for (int m = 0; m < 12; ++m) {
        const double p = encodeDate(year, m + 1, 25), c = encodeDate(year, m + 1, 20);
        std::memcpy(reinterpret_cast<char*>(paid) + m * sizeof(double), &p, sizeof p);
        std::memcpy(reinterpret_cast<char*>(closed) + m * sizeof(double), &c, sizeof c);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    QTemporaryDir drive;
    qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
    const QString initDat = drive.path() + QStringLiteral("/Holdra/Kelton/InitDat");
    QDir().mkpath(initDat);
    const QDir source(QCoreApplication::applicationDirPath() + QStringLiteral("/install/InitDat"));
    for (const QString& f : source.entryList(QDir::Files))
        QFile::copy(source.filePath(f), initDat + QLatin1Char('/') + f);
    const QString folder = drive.path() + QStringLiteral("/Holdra/Kelton/DB/DAT001");
    {
        MsgScript script;
        if (!schema::funcNewCompanyMake(folder,
                                        {"0", "2024", "1", "ベンチ", "ﾍﾞﾝﾁ", "0", "20", "25", " 1", "0", "R06"},
                                        QStringLiteral("bench"))) {
            std::fprintf(stderr, "no company\n");
            return 1;
        }
    }
    db::setAlias(QStringLiteral("Kelton"), folder);
    const QString kubun = drive.path() + QStringLiteral("/Holdra/Kelton/Db/Kubun");
    QDir().mkpath(kubun);
    db::setAlias(QStringLiteral("KeltonKubun"), kubun);
    {
        db::Database k(QStringLiteral("KeltonKubun"));
        for (const char* n : {"rKotsu2016.DB", "tKoyouRyogakuhyo.db", "tGensenZeigakuKyuyoMM2020.db",
                              "tGensenZeigakuSyoyo2020.db"})
            k.createTable({QString::fromLatin1(n), {db::fInteger(QStringLiteral("SearchKey"))}, {}});
    }
    setCompany(2024);
    Quiet quiet;
    EngineNoticeScope scope(quiet);

    // The company: employees on the four salary layouts, each with a
    // payslip of April holding amounts.
    db::Database company(QStringLiteral("Kelton"));
    {
        db::Transaction tr(company);
        db::Table syain(company, QStringLiteral("mSyain.DB"));
        for (int k = 1; k <= employees; ++k) {
            syain.append();
            syain[QStringLiteral("SearchKey")].setAsInteger(k);
            syain[QStringLiteral("SyainCD")].setAsString(QString::number(k));
            syain[QStringLiteral("SyainNM")].setAsString(QStringLiteral("社員%1").arg(k));
            syain[QStringLiteral("KyuyoMeisai")].setAsInteger(1 + k % 4);
            syain[QStringLiteral("SyoyoMeisai")].setAsInteger(5);
            syain[QStringLiteral("NyusyaDay")].setAsDateTime(encodeDate(2015, 4, 1));
            syain[QStringLiteral("WorkDaysMonth")].setAsFloat(21);
            syain[QStringLiteral("Todohuken")].setAsInteger(13);
            syain.post();
        }
        tr.commit();
    }
    funcTableOpen(QStringLiteral("bench"));
    {
        db::Transaction tr(company);
        for (int k = 1; k <= employees; ++k) {
            if (!funcMeisaiDataAdd(k, 3, QStringLiteral("bench"))) {
                std::fprintf(stderr, "setup failed\n");
                return 1;
            }
        }
        company.execSQL(QStringLiteral("UPDATE tMeisai SET SikyuKey1 = 14, SikyuKin1 = 250000 + SyainKey, "
                                       "KoujoKey1 = 35, KoujoKin1 = 12000, KintaiJikan1 = 20"));
        tr.commit();
    }
    funcTableClose(QStringLiteral("bench"));

    QElapsedTimer timer;
    qint64 ours = std::numeric_limits<qint64>::max();
    for (int r = 0; r < rounds; ++r) {
        timer.start();
        const bool ok = funcAllReCalc(1, QStringLiteral("bench"));
        ours = std::min(ours, timer.nsecsElapsed());
        if (!ok) {
            std::fprintf(stderr, "recalculation failed\n");
            return 1;
        }
    }

    // The same run step by step, to see where the time goes.
    {
        funcTableOpen(QStringLiteral("bench"));
        db::Transaction tr(company);
        qint64 phase[4] = {0, 0, 0, 0};
        QElapsedTimer t;
        for (int k = 1; k <= employees; ++k) {
            CurShikyuKai = 4;
            CurDesignKey = 0;
            t.start();
            funcSyainChange(k, 0, true, QStringLiteral("bench"));
            phase[0] += t.nsecsElapsed();
            t.start();
            procMeisaiDataRead(1);
            phase[1] += t.nsecsElapsed();
            t.start();
            funcMeisaiDataKeisan(1, 0, QStringLiteral("bench"));
            phase[2] += t.nsecsElapsed();
            t.start();
            funcMeisaiDataWrite(1, 0, QStringLiteral("bench"));
            phase[3] += t.nsecsElapsed();
        }
        tr.commit();
        funcTableClose(QStringLiteral("bench"));
        std::printf("  steps: position %.1f ms, read %.1f ms, calculate %.1f ms, write %.1f ms\n", phase[0] / 1e6,
                    phase[1] / 1e6, phase[2] / 1e6, phase[3] / 1e6);
    }

    // The rows as our run left them, written again the plain way.
    db::Query rows(company, QStringLiteral("SELECT * FROM tMeisai ORDER BY SearchKey"));
    rows.open();
    std::vector<std::vector<QVariant>> meisai;
    for (; !rows.eof(); rows.next()) {
        std::vector<QVariant> r;
        for (int c = 0; c < payslip::meisai::Count; ++c)
            r.push_back(rows.field(c).value());
        meisai.push_back(std::move(r));
    }
    db::Query inputs(company, QStringLiteral("SELECT * FROM tMeisaiInput ORDER BY MeisaiKey"));
    inputs.open();
    std::vector<std::vector<QVariant>> input;
    for (; !inputs.eof(); inputs.next()) {
        std::vector<QVariant> r;
        for (int c = 0; c < payslip::input::Count; ++c)
            r.push_back(inputs.field(c).value());
        input.push_back(std::move(r));
    }
    const QStringList meisaiNames = rows.fieldNames(), inputNames = inputs.fieldNames();
    rows.close();
    inputs.close();
    db::closeFolder(folder);

    sqlite3* h = nullptr;
    sqlite3_open((folder + QStringLiteral("/tables.sqlite3")).toUtf8().constData(), &h);
    // The pragmas the table layer sets on a data folder: a commit waits for the disk.
    sqlite3_exec(h, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    const auto updateSql = [](const QString& table, const QStringList& names, const QString& key) {
        QStringList sets;
        for (int c = 1; c < names.size(); ++c)
            sets << QStringLiteral("\"%1\" = ?%2").arg(names[c]).arg(c + 1);
        return QStringLiteral("UPDATE %1 SET %2 WHERE \"%3\" = ?1").arg(table, sets.join(QStringLiteral(", ")), key)
            .toUtf8();
    };
    sqlite3_stmt* um = nullptr;
    sqlite3_stmt* ui = nullptr;
    sqlite3_prepare_v2(h, updateSql(QStringLiteral("tMeisai"), meisaiNames, QStringLiteral("SearchKey")).constData(),
                       -1, &um, nullptr);
    sqlite3_prepare_v2(h, updateSql(QStringLiteral("tMeisaiInput"), inputNames, QStringLiteral("MeisaiKey")).constData(),
                       -1, &ui, nullptr);
    const auto bindRow = [](sqlite3_stmt* s, const std::vector<QVariant>& r) {
        for (std::size_t c = 0; c < r.size(); ++c) {
            const QVariant& v = r[c];
            const int i = int(c) + 1;
            if (v.isNull())
                sqlite3_bind_null(s, i);
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(s, i, v.toDouble());
            else if (v.typeId() == QMetaType::QString) {
                const QByteArray t = v.toString().toUtf8();
                sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            } else
                sqlite3_bind_int64(s, i, v.toLongLong());
        }
        sqlite3_step(s);
        sqlite3_reset(s);
    };
    qint64 plain = std::numeric_limits<qint64>::max();
    for (int r = 0; r < rounds; ++r) {
        timer.restart();
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const auto& row : meisai)
            bindRow(um, row);
        for (const auto& row : input)
            bindRow(ui, row);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        plain = std::min(plain, timer.nsecsElapsed());
    }
    sqlite3_finalize(um);
    sqlite3_finalize(ui);
    sqlite3_close(h);

    std::printf("payslips of %d employees (salary, one month), best of %d rounds\n", int(meisai.size()), rounds);
    std::printf("  ours  (funcAllReCalc)        %8.1f ms\n", ours / 1e6);
    std::printf("  plain (two UPDATEs per row)  %8.1f ms\n", plain / 1e6);
    std::printf("  ratio                        %8.2f\n", double(ours) / double(plain));
    return 0;
}
