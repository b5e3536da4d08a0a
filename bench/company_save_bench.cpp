// Saving the company record with a changed health rate on a company of
// 1,000 employees, in one transaction on both sides.
//
// Ours: the save (the company row with every field of the input, its
// accounts emptied and rewritten, the prefecture's rates, the My Number log,
// the change carried into every employee's health, care, pension and fund
// premiums by the engine, the calendar, payslip and revision steps that
// find nothing to change) and the refresh of the company record from the
// company and calendar rows, through the save's connection.
//
// The plain way over its own SQLite connection: the accounts emptied, every
// column of the company row written by one UPDATE (the stored values, the
// new rate among them), the prefecture's four pairs of rates by another,
// every employee read and his premiums worked out by the same routines (a
// premium set by hand kept) and written by one prepared UPDATE each; after
// the commit, the company and calendar rows read back into values.
//
//   company_save_bench [employees]
#include "bench/BenchDataModule.h"
#include "bench/BenchTiming.h"
#include "engine/uMaster.h"
#include "foundation/core/uGlobal.h"
#include "masters/KaisyaRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace wd;

namespace {

bool makeCompany(const QString& root, int employees)
{
    const QString folder = bench::layBenchDataFolder(root);
    if (folder.isEmpty())
        return false;
    db::Database company(folder);
    db::Transaction tr(company);
    db::Table k(company, QStringLiteral("mKaisya.DB"));
    k.first();
    k.edit();
    k.field(QStringLiteral("HokenryoKind")).setAsInteger(1);
    k.field(QStringLiteral("KenpoJoin")).setAsBoolean(true);
    k.field(QStringLiteral("Todohuken")).setAsInteger(13);
    k.field(QStringLiteral("KenpoHasuu")).setAsInteger(1);
    k.field(QStringLiteral("KenpoHasuuR")).setAsFloat(50);
    k.post();
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    for (int e = 1; e <= employees; ++e) {
        syain.append();
        syain.field(QStringLiteral("SearchKey")).setAsInteger(e);
        syain.field(QStringLiteral("SyainCD")).setAsString(QString::number(e));
        syain.field(QStringLiteral("Todohuken")).setAsInteger(13);
        syain.field(QStringLiteral("KenkoHoken_A")).setAsCurrency(200'000 + (e % 40) * 10'000);
        syain.post();
    }
    tr.commit();
    db::closeFolder(folder);
    return true;
}

double ours(double rate)
{
    const db::Database company(QStringLiteral("Kelton"));
    masters::TKaisyaInput in = masters::funcKaisyaInputRead(company, KaisyaDef);
    in.society[0] = {rate, rate};
    QElapsedTimer timer;
    timer.start();
    if (!masters::funcUpdateRecord(company, in) || !masters::procKaisyaDefSet())
        std::fprintf(stderr, "the save failed\n");
    return double(timer.nsecsElapsed()) / 1e6;
}

void bindVariant(sqlite3_stmt* st, int n, const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType: sqlite3_bind_null(st, n); break;
    case QMetaType::Bool: sqlite3_bind_int(st, n, v.toBool()); break;
    case QMetaType::Int:
    case QMetaType::LongLong: sqlite3_bind_int64(st, n, v.toLongLong()); break;
    case QMetaType::Double: sqlite3_bind_double(st, n, v.toDouble()); break;
    case QMetaType::QDate: {
        const QByteArray t = v.toDate().toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(st, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        if (t.isEmpty())
            sqlite3_bind_null(st, n);
        else
            sqlite3_bind_text(st, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

// Every column of the first row of a table, as the record's values.
QVariantList readRow(sqlite3* h, const char* sql)
{
    QVariantList out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: out.append(qlonglong(sqlite3_column_int64(st, c))); break;
            case SQLITE_FLOAT: out.append(sqlite3_column_double(st, c)); break;
            case SQLITE_TEXT:
                out.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                             sqlite3_column_bytes(st, c)));
                break;
            default: out.append(QVariant()); break;
            }
    sqlite3_finalize(st);
    return out;
}

// The company row as stored: every column but the key, by name.
struct CompanyRow {
    QStringList names;
    QVariantList values;
};

CompanyRow companyRow(sqlite3* h)
{
    CompanyRow row;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT * FROM mKaisya", -1, &st, nullptr);
    for (int c = 0; c < sqlite3_column_count(st); ++c)
        row.names << QString::fromUtf8(sqlite3_column_name(st, c));
    sqlite3_finalize(st);
    row.values = readRow(h, "SELECT * FROM mKaisya");
    const qsizetype key = row.names.indexOf(QStringLiteral("Searchkey"), 0);
    if (key >= 0) {
        row.names.removeAt(key);
        row.values.removeAt(key);
    }
    return row;
}

double plain(sqlite3* h, const masters::TKaisyaInput& in, const CompanyRow& row, double rate)
{
    const QStringList& names = row.names;
    QVariantList values = row.values;
    for (const char* rated : {"KenpoSKRitu", "KenpoBKRitu"})
        values[names.indexOf(QLatin1String(rated))] = rate;
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_exec(h, "DELETE FROM tFuriGinkou", nullptr, nullptr, nullptr);
    QStringList sets;
    for (int i = 0; i < names.size(); ++i)
        sets << QStringLiteral("\"%1\" = ?%2").arg(names[i]).arg(i + 1);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, QStringLiteral("UPDATE mKaisya SET %1").arg(sets.join(u',')).toUtf8().constData(), -1, &st,
                       nullptr);
    for (int i = 0; i < values.size(); ++i)
        bindVariant(st, i + 1, values[i]);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(h, "UPDATE tHoken SET KihonKyuyoS = ?1, KihonKyuyoB = ?1, KihonSyoyoS = ?2, KihonSyoyoB = ?3, "
                          "TokuteiKyuyoS = ?4, TokuteiKyuyoB = ?5, TokuteiSyoyoS = ?6, TokuteiSyoyoB = ?7 "
                          "WHERE SearchKey = 13", -1, &st, nullptr);
    sqlite3_bind_double(st, 1, rate);
    for (int r = 1; r < 4; ++r) {
        sqlite3_bind_double(st, 2 * r, in.society[size_t(r)].s);
        sqlite3_bind_double(st, 2 * r + 1, in.society[size_t(r)].b);
    }
    sqlite3_step(st);
    sqlite3_finalize(st);
    TPremiumRates r;
    sqlite3_prepare_v2(h, "SELECT KaigoSRitu, KounenSKRitu, KoukinSRitu, KenpoHasuu, KonenHasuu, KikinHasuu, "
                          "KenpoHasuuR, KonenHasuuR, KikinHasuuR FROM mKaisya", -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW) {
        r.kaigo = sqlite3_column_double(st, 0);
        r.kounen = sqlite3_column_double(st, 1);
        r.koukin = sqlite3_column_double(st, 2);
        r.kenpoHasuu = sqlite3_column_int(st, 3);
        r.konenHasuu = sqlite3_column_int(st, 4);
        r.kikinHasuu = sqlite3_column_int(st, 5);
        r.kenpoHasuuR = sqlite3_column_double(st, 6);
        r.konenHasuuR = sqlite3_column_double(st, 7);
        r.kikinHasuuR = sqlite3_column_double(st, 8);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(h, "SELECT KihonKyuyoS, TokuteiKyuyoS FROM tHoken WHERE SearchKey = 13", -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW) {
        r.kihon = sqlite3_column_double(st, 0);
        r.tokutei = sqlite3_column_double(st, 1);
    }
    sqlite3_finalize(st);
    // The premium in use follows the calculated one unless it was set by hand.
    static const char* const kPairs[] = {"KenkoHoken", "KenkoHokenT", "KaigoHoken", "KonenHoken", "KikinHoken"};
    QStringList cols{QStringLiteral("SearchKey"), QStringLiteral("KenkoHoken_A"), QStringLiteral("KonenHoken_A")};
    QStringList assign;
    for (int i = 0; i < 5; ++i) {
        cols << QLatin1String(kPairs[i]) << QLatin1String(kPairs[i]) + QStringLiteral("_Org");
        assign << QStringLiteral("%1 = ?%2, %1_Org = ?%3").arg(QLatin1String(kPairs[i])).arg(2 * i + 2).arg(2 * i + 3);
    }
    sqlite3_stmt* sel = nullptr;
    sqlite3_prepare_v2(h, QStringLiteral("SELECT %1 FROM mSyain ORDER BY SearchKey").arg(cols.join(u',')).toUtf8().constData(),
                       -1, &sel, nullptr);
    sqlite3_stmt* upd = nullptr;
    sqlite3_prepare_v2(h, QStringLiteral("UPDATE mSyain SET %1 WHERE SearchKey = ?1").arg(assign.join(u',')).toUtf8().constData(),
                       -1, &upd, nullptr);
    const auto four = [](double v) { return std::round(v * 10000) / 10000; };
    while (sqlite3_step(sel) == SQLITE_ROW) {
        const THealthPremiums p = healthPremiums(sqlite3_column_double(sel, 1), r);
        const double pension = pensionPremium(sqlite3_column_double(sel, 2), r);
        const double fund = fundPremium(sqlite3_column_double(sel, 2), r);
        double inUse[5], calculated[5] = {p.kenko, p.tokutei, 0, pension, fund};
        for (int i = 0; i < 5; ++i)
            inUse[i] = sqlite3_column_double(sel, 3 + 2 * i);
        const auto follow = [&](int i) {
            if (four(inUse[i]) == four(sqlite3_column_double(sel, 4 + 2 * i)))
                inUse[i] = calculated[i];
        };
        follow(0);
        follow(1);
        calculated[2] = p.kenko + p.tokutei + p.kaigo - inUse[0] - inUse[1];
        follow(2);
        follow(3);
        follow(4);
        sqlite3_bind_int(upd, 1, sqlite3_column_int(sel, 0));
        for (int i = 0; i < 5; ++i) {
            sqlite3_bind_double(upd, 2 * i + 2, inUse[i]);
            sqlite3_bind_double(upd, 2 * i + 3, calculated[i]);
        }
        sqlite3_step(upd);
        sqlite3_reset(upd);
    }
    sqlite3_finalize(sel);
    sqlite3_finalize(upd);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    const QVariantList company = readRow(h, "SELECT * FROM mKaisya");
    const QVariantList calendar = readRow(h, "SELECT * FROM mSimeSikyu");
    const double out = double(timer.nsecsElapsed()) / 1e6;
    return company.isEmpty() || calendar.isEmpty() ? -out : out;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir drive;
    qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
    if (!makeCompany(drive.path(), employees)) {
        std::fprintf(stderr, "could not make the company\n");
        return 1;
    }
    TdmDataModule1 dm;
    if (!bench::connectBenchDataModule(dm))
        return 1;
    const QString file = dm.dbDatabase1.filePath();
    sqlite3* h = nullptr;
    sqlite3_open(file.toUtf8().constData(), &h);
    sqlite3_busy_timeout(h, 5000);
    // The pragmas the table layer sets on a data folder: a commit waits for the disk.
    sqlite3_exec(h, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    const db::Database company(QStringLiteral("Kelton"));
    const masters::TKaisyaInput in = masters::funcKaisyaInputRead(company, KaisyaDef);

    // Alternate the rate so that every run is a change.
    double rate = 50.0;
    ours(rate += 0.5);  // warm-up
    const CompanyRow row = companyRow(h);
    plain(h, in, row, rate += 0.5);
    double oursBest = 1e9, plainBest = 1e9;
    for (int i = 0; i < 5; ++i) {
        oursBest = std::min(oursBest, ours(rate += 0.5));
        plainBest = std::min(plainBest, plain(h, in, row, rate += 0.5));
    }
    // Both sides on the same change write the same premiums.
    const auto premiums = [&] {
        std::vector<double> v;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT KenkoHoken, KenkoHoken_Org, KenkoHokenT, KaigoHoken, KonenHoken, KikinHoken "
                              "FROM mSyain ORDER BY SearchKey", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < 6; ++c)
                v.push_back(sqlite3_column_double(st, c));
        sqlite3_finalize(st);
        return v;
    };
    ours(rate += 0.5);
    const std::vector<double> fromOurs = premiums();
    const QVariantList companyFromOurs = readRow(h, "SELECT * FROM mKaisya");
    plain(h, in, row, rate);
    const std::vector<double> fromPlain = premiums();
    const QVariantList companyFromPlain = readRow(h, "SELECT * FROM mKaisya");
    int differ = fromOurs.size() == fromPlain.size() ? 0 : 1;
    for (size_t i = 0; i < std::min(fromOurs.size(), fromPlain.size()); ++i)
        differ += std::abs(fromOurs[i] - fromPlain[i]) > 0.00005;
    // And the same company row, an empty text read as none.
    int columnsDiffer = companyFromOurs.size() == companyFromPlain.size() ? 0 : 1;
    const auto same = [](const QVariant& a, const QVariant& b) {
        const auto none = [](const QVariant& v) { return v.isNull() || v.toString().isEmpty(); };
        return (none(a) && none(b)) || a == b;
    };
    for (qsizetype i = 0; i < std::min(companyFromOurs.size(), companyFromPlain.size()); ++i)
        columnsDiffer += !same(companyFromOurs[i], companyFromPlain[i]);
    sqlite3_close(h);
    std::printf("company save with a rate change, %d employees: ours %.1f ms, plain SQL %.1f ms, ratio %.2f "
                "(best of 5); premiums that differ: %d, company columns that differ: %d\n",
                employees, oursBest, plainBest, oursBest / plainBest, differ, columnsDiffer);
    bench::reportRatio("company-save", employees, oursBest, plainBest);
    return differ == 0 && columnsDiffer == 0 ? 0 : 2;
}
