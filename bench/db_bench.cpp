// The table layer against plain SQLite calls on the same work: 100,000 rows
// of a 50-field table of mixed types appended in one transaction, then
// walked in index order reading every field; then rows looked up one by
// one (by key, by locate, ten-row ranges) reading every field, and rows
// looked up and changed in one field, in one transaction. Both sides use
// the same pragmas and turn values into the same Qt types (texts into
// QString, dates into day counts). Prints the times and their ratios. In
// "rollback" mode both keep a rollback journal, as folders on a network
// share do (the layer's folders named in WAGEDESK_NETWORK_FOLDERS), and
// not the write-ahead log of a local disk.
//
//   db_bench [rows] [rounds] [look-ups] [wal|rollback]
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstring>
#include <random>
#include <sqlite3.h>
#include <vector>

using namespace wd;
using namespace wd::db;

namespace {

// The pragmas of the plain side: the journal of the mode measured.
const char* g_plainPragmas = "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=OFF; PRAGMA synchronous=FULL;";

// 1 integer key + 15 texts + 10 integers + 10 amounts + 4 floats + 5 dates + 5 flags.
TableDef benchTable()
{
    // The order in which the fields are pushed is a contract: layerAppend, layerRead, plainAppend
    // and plainRead all go by position. The key is field 0, texts are 1 to 15, counts 16 to 25,
    // amounts 26 to 35, rates 36 to 39, days 40 to 44 and flags 45 to 49. A field added or moved
    // here must be followed in all four.
    TableDef d;
    d.name = QStringLiteral("tBench.DB");
    d.fields.push_back(fInteger(QStringLiteral("SearchKey")));
    for (int i = 1; i <= 15; ++i)
        d.fields.push_back(fString(QStringLiteral("Text%1").arg(i), 30));
    for (int i = 1; i <= 10; ++i)
        d.fields.push_back(fInteger(QStringLiteral("Count%1").arg(i)));
    for (int i = 1; i <= 10; ++i)
        d.fields.push_back(fCurrency(QStringLiteral("Amount%1").arg(i)));
    for (int i = 1; i <= 4; ++i)
        d.fields.push_back(fFloat(QStringLiteral("Rate%1").arg(i)));
    for (int i = 1; i <= 5; ++i)
        d.fields.push_back(fDate(QStringLiteral("Day%1").arg(i)));
    for (int i = 1; i <= 5; ++i)
        d.fields.push_back(fBoolean(QStringLiteral("Flag%1").arg(i)));
    // findKey and setRange in layerSeek take their key values by this index; plainAppend builds a
    // unique index on the same column.
    d.indexes = {{QStringLiteral("PrimaryIndex"), {QStringLiteral("SearchKey")}, IndexKind::Primary}};
    return d;
}

// The values of row k, the same for both sides.
struct RowSource {
    // Kanji, ASCII, half-width kana and a full-width space, so the texts take different numbers of
    // UTF-8 bytes per character on their way into and out of SQLite.
    QStringList names{QStringLiteral("山田太郎"), QStringLiteral("鈴木花子"), QStringLiteral("Sato Ichiro"),
                      QStringLiteral("ｲﾄｳ ｼﾞﾛｳ"), QStringLiteral("高橋　美咲")};
    // For k = 1000, i = 3 the name is names[1003 % 5], the fourth, and the suffix is 1000 % 997 =
    // 3. Keys start at 1, so the index is not negative.
    QString text(int k, int i) const { return names[(k + i) % names.size()] + QString::number(k % 997); }
    qint64 count(int k, int i) const { return k * 7 + i; }
    // Evaluated left to right as (k % 1000) * 10: k = 1234, i = 2 gives 250000 + 2340 + 2 =
    // 252342.
    double amount(int k, int i) const { return 250000.0 + k % 1000 * 10 + i; }
    double rate(int k, int i) const { return (k % 100) / 1000.0 + i * 0.001; }
    // Whole days within 3000 days from 2020-04-01, so a date text without a time loses nothing: k
    // = 1, i = 0 is 2020-04-02.
    TDateTime day(int k, int i) const { return encodeDate(2020, 4, 1) + (k + i * 31) % 3000; }
    bool flag(int k, int i) const { return (k + i) % 3 == 0; }
};

// A checksum of what one side read. The totals are compared as exact doubles, which holds because
// both sides add the same values in the same order; rates are fractions, so reading fields or rows
// in another order on one side could change the last bits and look like different data.
struct Sums {
    double total = 0;
    qint64 chars = 0;
    qint64 rows = 0;
    bool operator==(const Sums& o) const { return total == o.total && chars == o.chars && rows == o.rows; }
};

// Ends the whole program with code 2 on a real error. DONE and ROW pass as well, since
// sqlite3_step returns them on success.
void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(2);
    }
}

// ---------------------------------------------------------------- layer

void layerAppend(const QString& folder, const std::vector<int>& keys, const RowSource& src)
{
    Database db(folder);
    db.createTable(benchTable(), true);
    Table t(db, QStringLiteral("tBench"));
    // The field handles are fetched once, ahead of the loop; each append() then makes the same
    // handles write to the new row.
    std::vector<Field> f;
    for (int c = 0; c < t.fieldCount(); ++c)
        f.push_back(t.field(c));
    // Opened after the table is created, as on the plain side, so the transaction holds the
    // appends only.
    Transaction tx(db);
    for (int k : keys) {
        t.append();
        // Runs through the fields in the order of benchTable; each loop must take exactly as many
        // steps as that type has fields, or the values after it land in the wrong columns.
        int c = 0;
        f[size_t(c++)].setAsInteger(k);
        for (int i = 0; i < 15; ++i)
            f[size_t(c++)].setAsString(src.text(k, i));
        for (int i = 0; i < 10; ++i)
            f[size_t(c++)].setAsInteger(src.count(k, i));
        for (int i = 0; i < 10; ++i)
            f[size_t(c++)].setAsCurrency(src.amount(k, i));
        for (int i = 0; i < 4; ++i)
            f[size_t(c++)].setAsFloat(src.rate(k, i));
        for (int i = 0; i < 5; ++i)
            f[size_t(c++)].setAsDateTime(src.day(k, i));
        for (int i = 0; i < 5; ++i)
            f[size_t(c++)].setAsBoolean(src.flag(k, i));
        t.post();
    }
    // One commit for all rows, so the wait for the disk is paid once and not per row.
    tx.commit();
}

// The twin of plainRead: same fields, same order, same conversions. Texts count by QString length
// (UTF-16 units), dates by their day count, flags as 1 or 0.
void layerRead(const std::vector<Field>& f, Sums& s)
{
    int c = 0;
    s.total += double(f[size_t(c++)].asInteger());
    for (int i = 0; i < 15; ++i)
        s.chars += f[size_t(c++)].asString().size();
    for (int i = 0; i < 10; ++i)
        s.total += double(f[size_t(c++)].asInteger());
    for (int i = 0; i < 10; ++i)
        s.total += f[size_t(c++)].asCurrency();
    for (int i = 0; i < 4; ++i)
        s.total += f[size_t(c++)].asFloat();
    for (int i = 0; i < 5; ++i)
        s.total += f[size_t(c++)].asDateTime();
    for (int i = 0; i < 5; ++i)
        s.total += f[size_t(c++)].asBoolean() ? 1 : 0;
    ++s.rows;
}

// The handles follow the table's current row, so one set serves a whole walk or all look-ups of a
// run.
std::vector<Field> fieldsOf(Table& t)
{
    std::vector<Field> f;
    for (int c = 0; c < t.fieldCount(); ++c)
        f.push_back(t.field(c));
    return f;
}

// Opening the database and the table is part of the measured time, as plainOpen is in plainWalk.
Sums layerWalk(const QString& folder)
{
    Database db(folder);
    Table t(db, QStringLiteral("tBench"));
    const std::vector<Field> f = fieldsOf(t);
    Sums s;
    for (t.first(); !t.eof(); t.next())
        layerRead(f, s);
    return s;
}

// How a row is looked up: findKey on the primary index, locate by the key
// field, or a range of ten keys walked to its end.
enum class Seek { Key, Locate, Range };

// A probe that is not found adds nothing, so a miss on one side only shows up as a different row
// count when main compares the sums.
Sums layerSeek(const QString& folder, const std::vector<int>& probes, Seek how)
{
    Database db(folder);
    Table t(db, QStringLiteral("tBench"));
    const std::vector<Field> f = fieldsOf(t);
    Sums s;
    for (int k : probes) {
        if (how == Seek::Key) {
            if (t.findKey({k}))
                layerRead(f, s);
        } else if (how == Seek::Locate) {
            if (t.locate(QStringLiteral("SearchKey"), {k}))
                layerRead(f, s);
        } else {
            // Both ends belong to the range: k = 20 walks 20 to 29. Near the last key it is
            // shorter: with 100,000 rows, k = 99,995 gives 6. The walk starts straight after
            // setRange, without first(), and so relies on it to stand on the first row of the
            // range.
            t.setRange({k}, {k + 9});
            for (; !t.eof(); t.next())
                layerRead(f, s);
        }
    }
    return s;
}

// Each probed row found by key, one field changed and posted, all in one
// transaction.
Sums layerUpdate(const QString& folder, const std::vector<int>& probes)
{
    Database db(folder);
    Table t(db, QStringLiteral("tBench"));
    const std::vector<Field> f = fieldsOf(t);
    Sums s;
    Transaction tx(db);
    for (int k : probes) {
        if (!t.findKey({k}))
            continue;
        // Read before the edit, so the sums hold the values from before this change; plainUpdate
        // reads at the same point.
        layerRead(f, s);
        t.edit();
        // Field 16 is Count1, after the key and 15 texts. Every run adds 1 to the stored value, so
        // both sides must run equally often for the sums of later rounds to agree.
        f[16].setAsInteger(f[16].asInteger() + 1);
        t.post();
    }
    tx.commit();
    return s;
}

// ---------------------------------------------------------------- plain SQLite

sqlite3* plainOpen(const QString& folder)
{
    // The caller owns the connection and must close it. The file is created on first use and
    // reopened by every later phase.
    sqlite3* db = nullptr;
    check(sqlite3_open_v2((folder + QStringLiteral("/plain.sqlite3")).toUtf8().constData(), &db,
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
          db);
    sqlite3_busy_timeout(db, 5000);
    // Run at every open, because foreign_keys and synchronous belong to the connection and are not
    // kept in the file.
    check(sqlite3_exec(db, g_plainPragmas, nullptr, nullptr, nullptr), db);
    return db;
}

void plainAppend(const QString& folder, const std::vector<int>& keys, const RowSource& src)
{
    sqlite3* db = plainOpen(folder);
    const TableDef d = benchTable();
    QStringList cols, marks;
    // Flags are stored as integers 0 or 1, and dates fall through to TEXT along with the strings.
    for (const FieldDef& fd : d.fields) {
        const char* type = fd.type == FieldType::Integer || fd.type == FieldType::Boolean ? "INTEGER"
                           : fd.type == FieldType::Currency || fd.type == FieldType::Float ? "REAL"
                                                                                             : "TEXT";
        cols.append(QStringLiteral("\"%1\" %2").arg(fd.name, QLatin1String(type)));
        marks.append(QStringLiteral("?"));
    }
    // Each round starts from an empty table; without the drop, the second round would fail at
    // CREATE TABLE.
    check(sqlite3_exec(db, "DROP TABLE IF EXISTS tBench", nullptr, nullptr, nullptr), db);
    check(sqlite3_exec(db, QStringLiteral("CREATE TABLE tBench (%1)").arg(cols.join(QStringLiteral(", "))).toUtf8().constData(), nullptr, nullptr, nullptr), db);
    // The key is an ordinary column with its own index, not the rowid. Rowids follow the shuffled
    // order of insertion, so a look-up by key goes through the index and then to the row.
    check(sqlite3_exec(db, "CREATE UNIQUE INDEX \"tBench:PrimaryIndex\" ON tBench(SearchKey)", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* ins = nullptr;
    check(sqlite3_prepare_v2(db, QStringLiteral("INSERT INTO tBench VALUES(%1)").arg(marks.join(QStringLiteral(","))).toUtf8().constData(), -1, &ins, nullptr), db);
    check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
    for (int k : keys) {
        // SQLite numbers parameters from 1, while the layer's fields start at 0.
        int c = 1;
        sqlite3_bind_int64(ins, c++, k);
        for (int i = 0; i < 15; ++i) {
            const QByteArray t = src.text(k, i).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once; t is gone by the time the row
            // is stepped.
            sqlite3_bind_text(ins, c++, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        for (int i = 0; i < 10; ++i)
            sqlite3_bind_int64(ins, c++, src.count(k, i));
        for (int i = 0; i < 10; ++i)
            sqlite3_bind_double(ins, c++, src.amount(k, i));
        for (int i = 0; i < 4; ++i)
            sqlite3_bind_double(ins, c++, src.rate(k, i));
        for (int i = 0; i < 5; ++i) {
            const QByteArray t = toIsoDate(src.day(k, i)).toUtf8();
            sqlite3_bind_text(ins, c++, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        for (int i = 0; i < 5; ++i)
            sqlite3_bind_int(ins, c++, src.flag(k, i));
        check(sqlite3_step(ins), db);
        // A statement must be reset before it can be bound again. Old bindings survive the reset,
        // but every parameter gets a new value for the next row.
        sqlite3_reset(ins);
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    // Finalized ahead of the close, since sqlite3_close refuses a connection that still has
    // statements.
    sqlite3_finalize(ins);
    sqlite3_close(db);
}

// 'YYYY-MM-DD' to a day count from 1899-12-30.
double plainDay(const unsigned char* p)
{
    // Takes the digits unchecked, so p must point to a zero-padded text of at least ten characters
    // and must not be null.
    auto num = [&](int at, int n) {
        int v = 0;
        for (int i = 0; i < n; ++i)
            v = v * 10 + (p[at + i] - '0');
        return v;
    };
    int y = num(0, 4);
    const unsigned m = unsigned(num(5, 2)), d = unsigned(num(8, 2));
    // Years are counted from March, which puts the leap day at the very end: January and February
    // belong to the year before.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Days since 1 March. For April, (153 * 1 + 2) / 5 = 31, the length of March. The -3 wraps in
    // unsigned arithmetic, but the sum with m comes out right.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 2020-04-01 gives era 5, yoe 20, doy 31 and doe 7300 + 5 - 0 + 31 = 7336; then 730485 + 7336
    // - 719468 + 25569 = 43922.
    return double(era * 146097 + int(doe) - 719468 + 25569);
}

void plainRead(sqlite3_stmt* s, Sums& sums)
{
    // Column 0 is the rowid, so the table's fields start at 1. Statements read here must select
    // the rowid first.
    int c = 1;
    sums.total += double(sqlite3_column_int64(s, c++));
    for (int i = 0; i < 15; ++i) {
        const QString t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
        // Advanced on its own line because the call above uses c twice, and C++ does not fix the
        // order in which arguments are evaluated.
        ++c;
        sums.chars += t.size();
    }
    for (int i = 0; i < 10; ++i)
        sums.total += double(sqlite3_column_int64(s, c++));
    for (int i = 0; i < 10; ++i)
        sums.total += sqlite3_column_double(s, c++);
    for (int i = 0; i < 4; ++i)
        sums.total += sqlite3_column_double(s, c++);
    for (int i = 0; i < 5; ++i)
        sums.total += plainDay(sqlite3_column_text(s, c++));
    for (int i = 0; i < 5; ++i)
        sums.total += sqlite3_column_int(s, c++) ? 1 : 0;
    ++sums.rows;
}

// The rowid comes first for plainUpdate to write by. ORDER BY keeps the rows of a range in key
// order, which the exact comparison of the sums needs.
QByteArray plainSelect(const QString& where)
{
    QStringList cols;
    for (const FieldDef& fd : benchTable().fields)
        cols.append(QStringLiteral("\"%1\"").arg(fd.name));
    return QStringLiteral("SELECT rowid, %1 FROM tBench WHERE %2 ORDER BY SearchKey").arg(cols.join(QStringLiteral(", ")), where).toUtf8();
}

Sums plainWalk(const QString& folder)
{
    sqlite3* db = plainOpen(folder);
    const TableDef d = benchTable();
    QStringList cols;
    for (const FieldDef& fd : d.fields)
        cols.append(QStringLiteral("\"%1\"").arg(fd.name));
    sqlite3_stmt* s = nullptr;
    check(sqlite3_prepare_v2(db, QStringLiteral("SELECT rowid, %1 FROM tBench ORDER BY SearchKey").arg(cols.join(QStringLiteral(", "))).toUtf8().constData(), -1, &s, nullptr), db);
    Sums sums;
    // Any result but a row ends the loop; main then checks the row count against the number
    // appended.
    while (sqlite3_step(s) == SQLITE_ROW)
        plainRead(s, sums);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return sums;
}

Sums plainSeek(const QString& folder, const std::vector<int>& probes, Seek how)
{
    sqlite3* db = plainOpen(folder);
    sqlite3_stmt* s = nullptr;
    // Key and Locate share one statement here, since a search on the key column is the same SQL
    // either way. BETWEEN includes both ends, like the layer's range.
    check(sqlite3_prepare_v2(db, plainSelect(how == Seek::Range ? QStringLiteral("SearchKey BETWEEN ?1 AND ?2")
                                                                : QStringLiteral("SearchKey = ?1")).constData(),
                             -1, &s, nullptr),
          db);
    Sums sums;
    for (int k : probes) {
        sqlite3_bind_int64(s, 1, k);
        if (how == Seek::Range)
            sqlite3_bind_int64(s, 2, k + 9);
        while (sqlite3_step(s) == SQLITE_ROW)
            plainRead(s, sums);
        // Needed before the next probe: binding to a statement that is still stepping fails and
        // would leave the old key in place.
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return sums;
}

Sums plainUpdate(const QString& folder, const std::vector<int>& probes)
{
    sqlite3* db = plainOpen(folder);
    sqlite3_stmt* s = nullptr;
    sqlite3_stmt* u = nullptr;
    check(sqlite3_prepare_v2(db, plainSelect(QStringLiteral("SearchKey = ?1")).constData(), -1, &s, nullptr), db);
    // Writes by the rowid just read, so the update needs no second search in the key index.
    check(sqlite3_prepare_v2(db, "UPDATE tBench SET Count1 = ?2 WHERE rowid = ?1", -1, &u, nullptr), db);
    Sums sums;
    check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
    for (int k : probes) {
        sqlite3_bind_int64(s, 1, k);
        if (sqlite3_step(s) == SQLITE_ROW) {
            plainRead(s, sums);
            sqlite3_bind_int64(u, 1, sqlite3_column_int64(s, 0));
            // Column 17 is Count1: rowid, key, then 15 texts. It is the layer's field 16, shifted
            // by the rowid.
            sqlite3_bind_int64(u, 2, sqlite3_column_int64(s, 17) + 1);
            // Ends the read before the write begins. It must come after both binds, because a
            // reset makes the column values of the row unavailable.
            sqlite3_reset(s);
            check(sqlite3_step(u), db);
            sqlite3_reset(u);
        }
        // Covers the probe that found no row; after a hit it is a second reset without effect.
        sqlite3_reset(s);
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_finalize(s);
    sqlite3_finalize(u);
    sqlite3_close(db);
    return sums;
}

// Milliseconds for one call, 3,500,000 ns being 3.5. Results leave through what the callable
// captures, so opening and closing inside it are timed too.
template <typename F>
double timed(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is no number, and the lower bound turns that into 1; the same
    // goes for the next two arguments.
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int lookups = argc > 3 ? std::max(1, std::atoi(argv[3])) : 20000;
    const bool rollback = argc > 4 && std::strcmp(argv[4], "rollback") == 0;

    // Created under the current directory, so the disk measured is the one the program is started
    // on.
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/db_bench-XXXXXX"));
    if (rollback) {
        qputenv("WAGEDESK_NETWORK_FOLDERS", QFile::encodeName(dir.path()));
        g_plainPragmas = "PRAGMA journal_mode=DELETE; PRAGMA foreign_keys=OFF; PRAGMA synchronous=FULL;";
    }
    const QString layerFolder = dir.path() + QStringLiteral("/layer");
    const QString plainFolder = dir.path() + QStringLiteral("/plain");
    QDir().mkpath(layerFolder);
    QDir().mkpath(plainFolder);

    std::vector<int> keys(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i)
        keys[size_t(i)] = i + 1;
    // A fixed seed repeats the same order from run to run, and both sides get the same keys.
    // Appending in mixed order makes the index take entries all over its range, not just at its
    // end.
    std::shuffle(keys.begin(), keys.end(), std::mt19937(20240401));
    const RowSource src;

    // Best of the rounds, each side fresh in every round.
    double la = 1e300, pa = 1e300, lw = 1e300, pw = 1e300;
    Sums ls, ps;
    // The walk reads what the append of the same round wrote, so the order within a round matters.
    // closeFolder stands outside the timed calls and counts for neither side.
    for (int r = 0; r < rounds; ++r) {
        pa = std::min(pa, timed([&] { plainAppend(plainFolder, keys, src); }));
        la = std::min(la, timed([&] { layerAppend(layerFolder, keys, src); }));
        pw = std::min(pw, timed([&] { ps = plainWalk(plainFolder); }));
        lw = std::min(lw, timed([&] { ls = layerWalk(layerFolder); }));
        closeFolder(layerFolder);
    }
    // ls and ps hold the last round only. The check against rows also catches both sides agreeing
    // on too few.
    if (!(ls == ps) || ls.rows != rows) {
        std::fprintf(stderr, "the two sides read different data: %lld/%lld rows\n", qlonglong(ls.rows), qlonglong(ps.rows));
        return 1;
    }

    // Look-ups over the rows the last round left, in a random order.
    std::vector<int> probes(keys.begin(), keys.begin() + std::min<size_t>(keys.size(), size_t(lookups)));
    // Shuffled again with another seed; otherwise the probes would follow the order of insertion
    // and meet the plain table's rows one after another. If more look-ups are asked for than there
    // are rows, each row is probed once.
    std::shuffle(probes.begin(), probes.end(), std::mt19937(20250401));
    struct Phase {
        const char* name;
        std::function<Sums()> layer, plain;
        double lt = 1e300, pt = 1e300;
    };
    // The callables capture main's locals by reference and must not outlive them. The updating
    // phase comes last, so the three reading phases see the rows as appended.
    std::vector<Phase> phases = {
        {"find by key, every field", [&] { return layerSeek(layerFolder, probes, Seek::Key); },
         [&] { return plainSeek(plainFolder, probes, Seek::Key); }},
        {"locate by a field, every field", [&] { return layerSeek(layerFolder, probes, Seek::Locate); },
         [&] { return plainSeek(plainFolder, probes, Seek::Locate); }},
        {"range of ten keys walked", [&] { return layerSeek(layerFolder, probes, Seek::Range); },
         [&] { return plainSeek(plainFolder, probes, Seek::Range); }},
        {"find, change a field, post", [&] { return layerUpdate(layerFolder, probes); },
         [&] { return plainUpdate(plainFolder, probes); }},
    };
    for (Phase& p : phases) {
        for (int r = 0; r < rounds; ++r) {
            Sums a, b;
            p.pt = std::min(p.pt, timed([&] { b = p.plain(); }));
            p.lt = std::min(p.lt, timed([&] { a = p.layer(); }));
            closeFolder(layerFolder);
            // Compared in every round, unlike the walk above, so a difference stops the run before
            // any times are printed.
            if (!(a == b)) {
                std::fprintf(stderr, "%s: the two sides read different data\n", p.name);
                return 1;
            }
        }
    }
    std::printf("db_bench: %d rows x 50 fields, best of %d rounds, %s\n", rows, rounds,
                rollback ? "rollback journal" : "write-ahead log");
    std::printf("%-34s %10s %10s %7s\n", "phase", "layer ms", "plain ms", "ratio");
    // Layer over plain: 300 ms against 200 ms prints 1.50, and above 1 the layer is the slower.
    // The ratios do not affect the exit code.
    std::printf("%-34s %10.1f %10.1f %7.2f\n", "append in one transaction", la, pa, la / pa);
    std::printf("%-34s %10.1f %10.1f %7.2f\n", "walk in index order, every field", lw, pw, lw / pw);
    std::printf("look-ups of %d rows, best of %d rounds\n", int(probes.size()), rounds);
    for (const Phase& p : phases)
        std::printf("%-34s %10.1f %10.1f %7.2f\n", p.name, p.lt, p.pt, p.lt / p.pt);
    return 0;
}
