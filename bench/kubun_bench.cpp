// Loading the shipped reference data into Db\Kubun, and the two look-ups
// the masters run on it, against the plain way on the same data and folder
// kind: the CSV files parsed and inserted with raw SQLite statements (one
// prepared INSERT and one transaction per table); a postal code and a
// branch-name kana "contains" search by raw SQLite queries, each side on a
// connection it holds open (ours as the program's data module holds the
// code tables for the session).
//
//   kubun_bench [rounds]
#include "foundation/core/uDicClass.h"
#include "kubun/KubunInstall.h"
#include "kubun/KubunTables.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

using namespace wd;

namespace {

QString shipped() { return QCoreApplication::applicationDirPath() + QStringLiteral("/install/Kubun"); }

// A fresh current drive for one round.
struct Drive {
    // As a member it is destroyed after the destructor body has run, so closeFolder releases the
    // database files before the temporary directory is deleted.
    QTemporaryDir dir;
    Drive()
    {
        // The alias below names no drive, and kubun() spells out the same folder under this
        // directory, so the two paths have to stay in step.
        qputenv("WAGEDESK_DRIVE", QFile::encodeName(dir.path()));
        QDir().mkpath(kubun());
        db::setAlias(QStringLiteral("KeltonKubun"), QStringLiteral("\\Holdra\\Kelton\\Db\\Kubun"));
    }
    ~Drive() { db::closeFolder(kubun()); }
    QString kubun() const { return dir.path() + QStringLiteral("/Holdra/Kelton/Db/Kubun"); }
};

// The plain way: each CSV split on commas and quotes, every field bound as
// text into a table of untyped columns.
QStringList splitLine(const QString& line)
{
    // Inside quotes a comma is plain text and a doubled quote stands for one quote: "a,""b""",c
    // gives the two fields a,"b" and c.
    QStringList out;
    QString f;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"'))
                f += c, ++i;
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                f += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            out << f;
            f.clear();
        } else {
            f += c;
        }
    }
    // The last field has no comma after it, so it is added here. A line ending in a comma thus
    // yields an empty last field, and the field count stays that of the header.
    out << f;
    return out;
}

// Returns milliseconds. The clock covers opening the file, parsing, inserting, building the index
// and closing, as the plain counterpart of installKubunData.
double plainLoad(const QString& folder)
{
    QElapsedTimer t;
    t.start();
    sqlite3* db = nullptr;
    sqlite3_open((folder + QStringLiteral("/plain.sqlite3")).toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    for (const db::TableDef& def : kubun::installedTables()) {
        QString base = def.name;
        // Drops the three characters of the ending, so tBank.DB becomes tBank, which names both
        // the CSV file and the plain table.
        base.chop(3);
        QFile f(shipped() + QLatin1Char('/') + base + QStringLiteral(".csv"));
        f.open(QIODevice::ReadOnly);
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The first line holds the column names. They give both the CREATE TABLE list and the
        // number of placeholders, which is why the rows below start at index 1.
        const QStringList header = splitLine(lines.first());
        QStringList marks;
        for (int i = 0; i < header.size(); ++i)
            marks << QStringLiteral("?");
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(db, QStringLiteral("CREATE TABLE \"%1\"(%2)").arg(base, header.join(QLatin1Char(','))).toUtf8().constData(),
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, QStringLiteral("INSERT INTO \"%1\" VALUES(%2)").arg(base, marks.join(QLatin1Char(','))).toUtf8().constData(),
                           -1, &s, nullptr);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList v = splitLine(lines[i]);
            for (int c = 0; c < v.size(); ++c) {
                // These bytes live for one pass of the loop, while the statement is stepped after
                // it. SQLITE_TRANSIENT makes SQLite take its own copy in time.
                const QByteArray u = v[c].toUtf8();
                // sqlite3_reset keeps old bindings, so an empty field must be bound as NULL;
                // skipping it would repeat the value of the row before.
                if (u.isEmpty())
                    sqlite3_bind_null(s, c + 1);
                else
                    sqlite3_bind_text(s, c + 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            }
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Built once the rows are in, so the inserts don't have to maintain it. Its cost still counts
    // in the load time.
    sqlite3_exec(db, "CREATE INDEX y ON tTown(Yubin)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return t.nsecsElapsed() / 1e6;
}

// Milliseconds of one call, the best of n.
template <class Fn>
double best(int n, Fn fn)
{
    // Starts above any real timing so that the first call replaces it. The best run is the one
    // least disturbed by other work on the machine.
    double b = 1e18;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        fn();
        b = std::min(b, t.nsecsElapsed() / 1e6);
    }
    return b;
}

// Opening the connection stays outside the clock; preparing, binding, stepping and finalizing are
// timed in each of the twenty runs.
double rawQuery(const QString& file, const char* sql, const char* param)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const double ms = best(20, [&] {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        // SQLITE_STATIC makes no copy, which is enough because param outlives the statement.
        sqlite3_bind_text(s, 1, param, -1, SQLITE_STATIC);
        int n = 0;
        // Stepping to the end makes SQLite produce the whole result and not just its first row.
        while (sqlite3_step(s) == SQLITE_ROW)
            n += sqlite3_column_bytes(s, 0);
        sqlite3_finalize(s);
    });
    sqlite3_close(db);
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is no number, and max lifts that to one round; without an
    // argument there are three.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    double ours = 1e18, plain = 1e18;
    for (int r = 0; r < rounds; ++r) {
        // Declared inside the loop, so each round loads into an empty folder, and the files of
        // both ways vanish with it.
        Drive d;
        QElapsedTimer t;
        t.start();
        const kubun::InstallResult res = kubun::installKubunData(shipped());
        ours = std::min(ours, t.nsecsElapsed() / 1e6);
        // A failed load ends the program with code 1 before any figure is printed, so no ratio
        // rests on a partial load.
        if (!res.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(res.errors.join(QLatin1Char('\n'))));
            return 1;
        }
        plain = std::min(plain, plainLoad(d.dir.path()));
    }
    std::printf("load Db\\Kubun (all tables, Citydic.txt)  ours %8.1f ms   plain %8.1f ms   ratio %.2f\n", ours, plain,
                ours / plain);

    // The drives of the rounds are gone by now, so the data is installed once more, untimed, for
    // the look-ups.
    Drive d;
    kubun::installKubunData(shipped());
    // The raw queries read the very file that the install filled, so both sides search the same
    // rows.
    const QString file = d.kubun() + QStringLiteral("/tables.sqlite3");
    // The program's data module holds the code tables open for the whole
    // session, as the plain way holds its connection.
    const db::Database held(QStringLiteral("KeltonKubun"));
    TCitydicClass towns;
    const double textOut = best(3, [&] { towns.TextOut(); });
    const double textIn = best(3, [&] { towns.TextIn(); });
    std::printf("Citydic.txt written %8.1f ms, read into the tree %8.1f ms\n", textOut, textIn);
    int i1, i2, i3;
    bool more;
    const double townOurs = best(20, [&] { towns.GetRecord(QString(), QStringLiteral("1000001"), QString(), i1, i2, i3, more); });
    // LIMIT 2 stops at the second match, which is enough to tell a single town from several.
    const double townPlain = rawQuery(file, "SELECT * FROM tTown WHERE Yubin LIKE ?1 ORDER BY CityId1, CityId2, CityId3 LIMIT 2",
                                      "1000001%");
    std::printf("postal code 1000001 (dictionary)        ours %8.3f ms   plain %8.3f ms   ratio %.2f\n", townOurs, townPlain,
                townOurs / townPlain);

    // The query object is built, bound and opened within the timed call, as rawQuery prepares its
    // statement anew in each run.
    const double kanaOurs = best(20, [&] {
        db::Query q(db::Database(QStringLiteral("KeltonKubun")),
                    QStringLiteral("SELECT BankCode, SitenCode, SitenKanji, SitenKana FROM \"tBank.DB\" WHERE SitenKana LIKE :K "
                                   "ORDER BY SearchKey"));
        q.bind(QStringLiteral("K"), QStringLiteral("%ｼﾝｼﾞﾕｸ%"));
        q.open();
    });
    const double kanaPlain = rawQuery(file, "SELECT BankCode, SitenCode, SitenKanji, SitenKana FROM tBank WHERE SitenKana LIKE ?1 "
                                            "ORDER BY SearchKey", "%ｼﾝｼﾞﾕｸ%");
    std::printf("branch kana contains ｼﾝｼﾞﾕｸ (29k rows)  ours %8.3f ms   plain %8.3f ms   ratio %.2f\n", kanaOurs, kanaPlain,
                kanaOurs / kanaPlain);
    TKinyudicClass banks;
    const double bankOurs = best(20, [&] { banks.GetRecord(QString(), QString(), QStringLiteral("ｼﾝｷﾝ")); });
    // tBank has a row per branch, so DISTINCT is needed to get a bank once however many branches
    // it has.
    const double bankPlain = rawQuery(file, "SELECT DISTINCT BankCode, BankKanji, BankKana FROM tBank WHERE BankKana LIKE ?1 "
                                            "ORDER BY BankCode", "%ｼﾝｷﾝ%");
    std::printf("bank kana contains ｼﾝｷﾝ (dictionary)      ours %8.3f ms   plain %8.3f ms   ratio %.2f\n", bankOurs, bankPlain,
                bankOurs / bankPlain);
    return 0;
}
