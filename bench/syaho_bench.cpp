// The social-insurance step of a finalised salary month for a whole
// company: our step, employee by employee through the table layer (rows
// prepared three and four months ahead, the month recorded in three rows,
// the complete row decided, and in June the July row filled and the annual
// determination decided), against the plain way: for the same rows one
// SELECT by employee and month and one UPDATE (or INSERT) with the same
// values, through prepared SQLite statements. 1,000 employees, five months
// before the measured month already run; June and October measured, each
// in one transaction on both sides.
//
//   syaho_bench [employees]
#include "socialins/SyahoStep.h"

#include "bench/BenchCompany.h"
#include "foundation/core/uGlobal.h"
#include "kubun/KubunInstall.h"
#include "platform/db/Query.h"
#include "schema/CompanySchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

using namespace wd;
using namespace wd::socialins;

namespace {

void setCompany()
{
    std::memset(static_cast<void*>(&KaisyaDef), 0, sizeof KaisyaDef);
    TKaisyaDef& k = KaisyaDef;
    k.SyoriNen = 2024;
    k.SyahoKaisiMM = 1;
    std::int32_t* months[12] = {&k.SyahoMM01, &k.SyahoMM02, &k.SyahoMM03, &k.SyahoMM04, &k.SyahoMM05, &k.SyahoMM06,
                                &k.SyahoMM07, &k.SyahoMM08, &k.SyahoMM09, &k.SyahoMM10, &k.SyahoMM11, &k.SyahoMM12};
    double* paid[12] = {&k.KyuyoSikyu01, &k.KyuyoSikyu02, &k.KyuyoSikyu03, &k.KyuyoSikyu04,
                        &k.KyuyoSikyu05, &k.KyuyoSikyu06, &k.KyuyoSikyu07, &k.KyuyoSikyu08,
                        &k.KyuyoSikyu09, &k.KyuyoSikyu10, &k.KyuyoSikyu11, &k.KyuyoSikyu12};
    for (int m = 1; m <= 12; ++m) {
        *months[m - 1] = m;
        *paid[m - 1] = encodeDate(2024, m, 25);
    }
    k.KisoTaisyo = 1;
    k.KenpoJoin = k.KounenJoin = true;
    k.KounenSKRitu = 91.5;
    k.KounenBKRitu = 91.5;
}

void fill(db::Database company, int employees)
{
    for (const char* t : {"tSyaho", "mSyain", "mKoumoku", "tSTukin", "tHoken", "mReCount"})
        company.createTable(schema::tableDef(QString::fromLatin1(t)));
    db::Transaction tr(company);
    db::Table counter(company, QStringLiteral("mReCount.db"));
    counter.append();
    counter[QStringLiteral("SYAHO")].setAsInteger(0);
    counter.post();
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    db::Table tukin(company, QStringLiteral("tSTukin.DB"));
    for (int k = 1; k <= employees; ++k) {
        syain.append();
        syain[QStringLiteral("SearchKey")].setAsInteger(k);
        syain[QStringLiteral("BirthDay")].setAsDateTime(encodeDate(1960 + k % 40, 4, 1));
        syain[QStringLiteral("KenkoFlg")].setAsBoolean(true);
        syain[QStringLiteral("KonenFlg")].setAsBoolean(true);
        syain[QStringLiteral("KenkoGetDay")].setAsDateTime(encodeDate(2020, 4, 1));
        syain[QStringLiteral("KonenGetDay")].setAsDateTime(encodeDate(2020, 4, 1));
        syain[QStringLiteral("SikyuKbn")].setAsInteger(k % 3);
        syain[QStringLiteral("Todohuken")].setAsInteger(13);
        for (const char* f : {"KenkoHoken_A", "KonenHoken_A", "Housyu"})
            syain.field(QLatin1String(f)).setAsCurrency(300000);
        syain.post();
        tukin.append();
        tukin[QStringLiteral("Syain")].setAsInteger(k);
        tukin[QStringLiteral("RowID")].setAsInteger(1);
        tukin[QStringLiteral("SikyuKankaku")].setAsInteger(2);
        tukin[QStringLiteral("TukinHi")].setAsCurrency(60000);
        tukin.post();
    }
    tr.commit();
}

TSyahoMeisai payslip(int key, int month)
{
    TSyahoMeisai m;
    m.SyainKey = key;
    const qint64 pay = 250000 + (key % 40) * 10000 + (month >= 8 && key % 5 == 0 ? 40000 : 0);
    m.HousyuKinsen = m.KoteiChingin = Currency::fromYen(pay);
    m.KisoNissu1 = 18 + key % 5;
    m.KisoNissu2 = key % 3;
    return m;
}

// Our step over every employee of the month; the time of the loop.
double runOurs(const db::Database& company, GradeTable& grades, int month, int employees)
{
    KaisyaDef.KyuyoSyoriMM = month;
    procSyahoYMSet();
    QElapsedTimer timer;
    timer.start();
    db::Transaction tr(company);
    SyahoRun run(company, grades, company, QString());
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    for (syain.first(); !syain.eof(); syain.next()) {
        const TSyahoSyain e = funcSyahoSyainRead(syain);
        TSyahoMeisai m = payslip(e.SearchKey, month);
        funcSyahoKeisan(run, month, m, e);
    }
    tr.commit();
    (void)employees;
    return double(timer.nsecsElapsed()) / 1e6;
}

// The plain way: the same rows looked up and written with the values the
// step wrote, taken from our run's result.
double runPlain(const QString& file, const QString& resultFile, int month)
{
    // The values to write: what our step left in each touched row.
    sqlite3* result = nullptr;
    sqlite3_open_v2(resultFile.toUtf8().constData(), &result, SQLITE_OPEN_READONLY, nullptr);
    struct Row {
        int syain, yy, mm;
        std::vector<double> values;
    };
    std::vector<Row> rows;
    const char* fields[] = {"Kiso3DD", "Kiso2DD", "Kiso1DD", "SiharaiKiso3DD", "SiharaiKiso2DD", "SiharaiKiso1DD",
                            "Kinsen3", "Kinsen2", "Kinsen1", "HousyuKinsen3", "HousyuKinsen2", "HousyuKinsen1",
                            "KenkoGetugaku", "KonenGetugaku", "Housyu", "KoteiChingin", "KoteiChgKbn",
                            "HeikinZuiji", "KaiteiKenpo", "KaiteiKounen", "ZuijiFlg", "HeikinTeiji",
                            "KetteiKenpo", "KetteiKounen", "TeijiFlg"};
    const int nFields = int(std::size(fields));
    QString select = QStringLiteral("SELECT SyainKey, KaiteiYY, KaiteiMM");
    for (const char* f : fields)
        select += QStringLiteral(", ") + QLatin1String(f);
    select += QStringLiteral(" FROM tSyaho WHERE (KaiteiYY * 12 + KaiteiMM) BETWEEN ?1 AND ?2 "
                             "OR (?3 AND KaiteiYY = 2024 AND KaiteiMM = 7)");
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(result, select.toUtf8().constData(), -1, &q, nullptr);
    sqlite3_bind_int(q, 1, 2024 * 12 + month + 1);
    sqlite3_bind_int(q, 2, 2024 * 12 + month + 4);
    sqlite3_bind_int(q, 3, month >= 4 && month <= 6);
    while (sqlite3_step(q) == SQLITE_ROW) {
        Row r{sqlite3_column_int(q, 0), sqlite3_column_int(q, 1), sqlite3_column_int(q, 2), {}};
        for (int i = 0; i < nFields; ++i)
            r.values.push_back(sqlite3_column_double(q, 3 + i));
        rows.push_back(std::move(r));
    }
    sqlite3_finalize(q);
    sqlite3_close(result);

    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    QString update = QStringLiteral("UPDATE tSyaho SET ");
    for (int i = 0; i < nFields; ++i)
        update += QStringLiteral("%1%2 = ?%3").arg(i ? QStringLiteral(", ") : QString(), QLatin1String(fields[i])).arg(i + 1);
    update += QStringLiteral(" WHERE rowid = ?%1").arg(nFields + 1);
    QString insert = QStringLiteral("INSERT INTO tSyaho (SyainKey, KaiteiYY, KaiteiMM");
    for (const char* f : fields)
        insert += QStringLiteral(", ") + QLatin1String(f);
    insert += QStringLiteral(") VALUES (?1, ?2, ?3");
    for (int i = 0; i < nFields; ++i)
        insert += QStringLiteral(", ?%1").arg(i + 4);
    insert += QStringLiteral(")");

    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt *find = nullptr, *upd = nullptr, *ins = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid FROM tSyaho WHERE SyainKey COLLATE NOCASE = ?1 AND KaiteiYY COLLATE NOCASE = ?2 "
                       "AND KaiteiMM COLLATE NOCASE = ?3", -1,
                       &find, nullptr);
    sqlite3_prepare_v2(db, update.toUtf8().constData(), -1, &upd, nullptr);
    sqlite3_prepare_v2(db, insert.toUtf8().constData(), -1, &ins, nullptr);
    for (const Row& r : rows) {
        sqlite3_bind_int(find, 1, r.syain);
        sqlite3_bind_int(find, 2, r.yy);
        sqlite3_bind_int(find, 3, r.mm);
        const bool found = sqlite3_step(find) == SQLITE_ROW;
        const sqlite3_int64 rowid = found ? sqlite3_column_int64(find, 0) : 0;
        sqlite3_reset(find);
        sqlite3_stmt* s = found ? upd : ins;
        const int first = found ? 1 : 4;
        if (found) {
            sqlite3_bind_int64(upd, nFields + 1, rowid);
        } else {
            sqlite3_bind_int(ins, 1, r.syain);
            sqlite3_bind_int(ins, 2, r.yy);
            sqlite3_bind_int(ins, 3, r.mm);
        }
        for (int i = 0; i < nFields; ++i)
            sqlite3_bind_double(s, first + i, r.values[size_t(i)]);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    sqlite3_finalize(find);
    sqlite3_finalize(upd);
    sqlite3_finalize(ins);
    sqlite3_close(db);
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;

    QTemporaryDir drive;
    qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
    const QString kubunFolder = bench::layBenchKubun(drive.path());
    if (kubunFolder.isEmpty())
        return 1;
    setCompany();
    GradeTable grades{db::Database(kubunFolder)};

    const QString folder = drive.path() + QStringLiteral("/company");
    QDir().mkpath(folder);
    db::Database company(folder);
    fill(company, employees);
    for (int m = 1; m <= 5; ++m)
        runOurs(company, grades, m, employees);

    for (int month : {6, 10}) {
        if (month == 10)
            for (int m = 6; m <= 9; ++m)
                runOurs(company, grades, m, employees);
        const QString before = drive.path() + QStringLiteral("/before-%1").arg(month);
        QDir().mkpath(before);
        db::backupFile(folder, before);
        const double ours = runOurs(company, grades, month, employees);
        const QString after = drive.path() + QStringLiteral("/after-%1").arg(month);
        QDir().mkpath(after);
        db::backupFile(folder, after);
        const double plain = runPlain(before + QStringLiteral("/tables.sqlite3"),
                                      after + QStringLiteral("/tables.sqlite3"), month);
        std::printf("social-insurance step, month %d, %d employees: ours %.1f ms, plain SQLite %.1f ms, ratio %.2f\n",
                    month, employees, ours, plain, ours / plain);
    }
    return 0;
}
