// The exchange with the outsourcing host on a company of 1,000 employees
// with a year of payslips and a month of time cards (a stamp and ten daily
// items per employee and day):
//  - writing the exchange set (funcMeisaiExport) against plain SQLite
//    selecting the same rows and pxlib writing them;
//  - merging the set (funcMeisaiInport; the month finalised, so the
//    recalculation passes every payslip over) against plain SQLite deleting
//    and inserting the same rows in one transaction;
//  - the package of the folder (kind 35) and its restore (kind 36);
//  - the company's payslips as a Paradox table, ours against pxlib.
// Prints the times and their ratios.
//
//   exchange_bench [employees]
#include "BenchCompany.h"
#include "BenchNotice.h"
#include "BenchTiming.h"

#include "engine/EngineNotice.h"
#include "exchange/uDMeisai.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "linkmail/core/Package.h"
#include "platform/core/cp932.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/paradox/paradox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <sqlite3.h>
extern "C" {
#include <paradox.h>
}

using namespace wd;
using namespace wd::db;

namespace {

using bench::ms;

void exec(const Database& db, const QString& sql) { Query(db, sql).execSQL(); }

// Fills the company: employees, twelve months of payslips, May's time cards.
void fill(const Database& db, int employees)
{
    Transaction tx(db);
    sqlite3* raw = nullptr;
    sqlite3_open(QFile::encodeName(db.filePath()).constData(), &raw);
    tx.commit();
    // Waits up to five seconds for another connection's lock rather than failing at once.
    sqlite3_busy_timeout(raw, 5000);
    // Takes the write lock here, so any waiting happens before the first insert. The single
    // transaction also spares a commit per row, and at 1,000 employees the daily values alone are
    // 300,000 rows.
    sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Prepares the statement once, then has bindRow set the parameters for rows 0 to rows - 1. A
    // reset keeps the old bindings, so bindRow must set every placeholder each time or the
    // previous row's value is inserted again.
    auto run = [&](const char* sql, auto bindRow, int rows) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(raw, sql, -1, &s, nullptr);
        for (int r = 0; r < rows; ++r) {
            bindRow(s, r);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
    };
    run("INSERT INTO mSyain (SearchKey, SyainCD, Bumon, KyuyoMeisai, SyoyoMeisai) VALUES (?, ?, 1, 1, 5)",
        [](sqlite3_stmt* s, int r) {
            // Employee keys run from 1 without gaps, and the rows of the other tables work out
            // their employee from the same numbering.
            sqlite3_bind_int(s, 1, r + 1);
            const QByteArray cd = QByteArray::number(r + 1).rightJustified(4, '0');
            // SQLITE_TRANSIENT makes SQLite copy the text. The byte array is gone once the lambda
            // returns, and the statement is stepped only after that.
            sqlite3_bind_text(s, 2, cd.constData(), -1, SQLITE_TRANSIENT);
        },
        employees);
    run("INSERT INTO tMeisai (SearchKey, SyainKey, ShikyuKubun, ShikyuKai, KinmuSuu, SikyuKey1, SikyuKin1, "
        "SikyuKey2, SikyuKin2, KoujoKey1, KoujoKin1, KintaiKey1, KintaiJikan1, MemoKojin) "
        "VALUES (?, ?, 0, ?, 21, 1, ?, 2, 15000, 10, ?, 1, 160.5, 'memo')",
        [employees](sqlite3_stmt* s, int r) {
            // Goes through all employees for one ShikyuKai before the next. With 1,000 employees,
            // row 4006 is employee 7, ShikyuKai 5, and its amount is 250000 + 4006 % 997 = 250018.
            sqlite3_bind_int(s, 1, r + 1);
            sqlite3_bind_int(s, 2, r % employees + 1);
            sqlite3_bind_int(s, 3, r / employees + 1);
            sqlite3_bind_double(s, 4, 250000 + r % 997);
            sqlite3_bind_double(s, 5, 12345.0);
        },
        employees * 12);
    run("INSERT INTO tTCHead (Hizuke, Syain, SyoriFlg) VALUES (202405, ?, 1)",
        [](sqlite3_stmt* s, int r) { sqlite3_bind_int(s, 1, r + 1); }, employees);
    // Turns 0 to 29 into the days from 21 April to 20 May. Index 9 is 20240430 and index 10 is
    // 20240501; simply adding to the start would give 20240431.
    auto day = [](int d) { return d < 10 ? 20240421 + d : 20240501 + (d - 10); };
    run("INSERT INTO tTCStamp (Syain, Hizuke, Kinmu, \"In\", Out) VALUES (?, ?, 1, 9.0, 18.0)",
        [&](sqlite3_stmt* s, int r) {
            // Thirty rows in a run belong to one employee: row 40 is employee 2 on day index 10, 1
            // May.
            sqlite3_bind_int(s, 1, r / 30 + 1);
            sqlite3_bind_int(s, 2, day(r % 30));
        },
        employees * 30);
    run("INSERT INTO tTCValDD (Syain, Hizuke, Komoku, SyoriFlg, Value_Calc, Value_Disp) VALUES (?, ?, ?, 1, 8.0, 8.0)",
        [&](sqlite3_stmt* s, int r) {
            // Ten items a day, thirty days an employee. Row 3127 is employee 3127 / 300 + 1 = 11,
            // day index 312 % 30 = 12, which is 3 May, and item 8.
            sqlite3_bind_int(s, 1, r / 300 + 1);
            sqlite3_bind_int(s, 2, day(r / 10 % 30));
            sqlite3_bind_int(s, 3, r % 10 + 1);
        },
        employees * 300);
    run("INSERT INTO tTCValMM (Syain, Hizuke, Komoku, Value_Calc, Value_Disp) VALUES (?, 202405, ?, 160.0, 160.0)",
        [](sqlite3_stmt* s, int r) {
            // Ten monthly items an employee: row 25 is employee 3, item 6.
            sqlite3_bind_int(s, 1, r / 10 + 1);
            sqlite3_bind_int(s, 2, r % 10 + 1);
        },
        employees * 10);
    // Month 5 here must agree with KyuyoSyoriMM in KaisyaDef, which main sets, and with the
    // ShikyuKai = 5 of the plain selects.
    sqlite3_exec(raw, "UPDATE mSimeSikyu SET KyuyoSyoriMM = 5, SyoyoSyoriKai = 0", nullptr, nullptr, nullptr);
    // Marks May as finalised. Otherwise the merge would time a recalculation of the payslips too,
    // which the plain side has no counterpart for.
    sqlite3_exec(raw, "UPDATE tKakutei SET KyuyoStart5 = 1, KyuyoKakutei5 = 1", nullptr, nullptr, nullptr);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
}

// pxlib writing rows of a table, from a plain SQLite select.
double pxlibWrite(sqlite3* raw, const QString& sql, const TableDef& def, const QString& file)
{
    // The time returned covers creating the file, the select, the encoding, the inserts and the
    // close.
    QElapsedTimer t;
    t.start();
    const int nf = int(def.fields.size());
    pxdoc_t* px = PX_new();
    auto* f = static_cast<pxfield_t*>(calloc(size_t(nf), sizeof(pxfield_t)));
    for (int i = 0; i < nf; ++i) {
        const FieldDef& d = def.fields[size_t(i)];
        // Any type not named below is written as a four-byte long. These branches must agree with
        // the ones that fill the values further down: text and memo use the string member, float
        // and currency the double, and the rest, booleans included, the long.
        char type = pxfLong;
        int len = 4;
        if (d.type == FieldType::String) { type = pxfAlpha; len = d.size; }
        else if (d.type == FieldType::Float) { type = pxfNumber; len = 8; }
        else if (d.type == FieldType::Currency) { type = pxfCurrency; len = 8; }
        else if (d.type == FieldType::Boolean) { type = pxfLogical; len = 1; }
        else if (d.type == FieldType::Memo) { type = pxfMemoBLOb; len = 11; }
        f[i] = {strdup(d.name.toLatin1().constData()), type, len, 0};
    }
    // Clears away the table and its memo file from an earlier run, so that both start new.
    QFile::remove(file);
    QFile::remove(file + QStringLiteral(".mb"));
    PX_create_file(px, f, nf, QFile::encodeName(file).constData(), pxfFileTypNonIndexDB);
    // Has to be set before the first insert, since memo contents go to this separate file. For
    // m.db it is m.db.mb.
    PX_set_blob_file(px, QFile::encodeName(file + QStringLiteral(".mb")).constData());
    sqlite3_stmt* s = nullptr;
    // Columns are matched to fields by position, not by name. The select must return them in the
    // order of def.fields, and at least as many.
    sqlite3_prepare_v2(raw, sql.toUtf8().constData(), -1, &s, nullptr);
    std::vector<pxval_t> vals(static_cast<size_t>(nf));
    std::vector<pxval_t*> ptrs(static_cast<size_t>(nf));
    // Holds the encoded text of the current row. The values only point into these buffers, so they
    // must stay alive until the record is inserted.
    std::vector<QByteArray> keep(static_cast<size_t>(nf));
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int i = 0; i < nf; ++i) {
            pxval_t& v = vals[size_t(i)];
            // The same values are reused for every row. Without clearing, a null flag from the
            // previous row would stay set on a field that now has a value.
            v = {};
            // Set before the null check, because a null field also needs its entry in the pointer
            // list.
            ptrs[size_t(i)] = &v;
            // Keeps null apart from zero and empty text: SQLite would otherwise convert it to 0 on
            // reading.
            if (sqlite3_column_type(s, i) == SQLITE_NULL) {
                v.isnull = 1;
                continue;
            }
            const FieldDef& d = def.fields[size_t(i)];
            if (d.type == FieldType::String || d.type == FieldType::Memo) {
                // SQLite hands out UTF-8, while the table gets CP932. The length stored below is
                // therefore counted in encoded bytes, not characters.
                keep[size_t(i)] = cp932::encode(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i))));
                v.value.str.val = keep[size_t(i)].data();
                v.value.str.len = int(keep[size_t(i)].size());
            } else if (d.type == FieldType::Float || d.type == FieldType::Currency) {
                v.value.dval = sqlite3_column_double(s, i);
            } else {
                v.value.lval = sqlite3_column_int(s, i);
            }
        }
        PX_insert_record(px, ptrs.data());
    }
    sqlite3_finalize(s);
    // Closing the file is part of writing it, so it falls within the measured time.
    PX_close(px);
    PX_delete(px);
    return ms(t);
}

// Lists the columns in the order of the layout, which is what pxlibWrite needs when the table's
// own order or number of columns may differ. The quotes let a name that is also an SQL keyword,
// such as In, be used as a column.
QString columnsOf(const TableDef& def)
{
    QStringList c;
    for (const FieldDef& f : def.fields)
        c << QLatin1Char('"') + f.name + QLatin1Char('"');
    return c.join(QStringLiteral(", "));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir drive;
    const QString folder = bench::makeBenchCompany(drive.path(), QStringLiteral("bench"), true);
    if (folder.isEmpty())
        return 1;
    bench::QuietScope quiet;
    // Zeroes the whole record, so that every member not set below is 0. The cast tells the
    // compiler that overwriting the raw bytes is intended.
    std::memset(static_cast<void*>(&KaisyaDef), 0, sizeof KaisyaDef);
    KaisyaDef.SyoriNen = 2024;
    KaisyaDef.KyuyoSyoriMM = 5;
    KaisyaDef.KyuyoKaisiMM = 1;
    for (int m = 1; m <= 12; ++m) {
        // The 20th goes with the daily rows made by fill, 21 April to 20 May, and with the date
        // ranges of the plain selects. These dates must change together.
        setKyuyoSimebi(KaisyaDef, m, encodeDate(2024, m, 20));
        setKyuyoSikyu(KaisyaDef, m, encodeDate(2024, m, 25));
    }
    const Database db(folder);
    fill(db, employees);
    std::printf("company: %d employees, %d payslips, %d daily values\n", employees, employees * 12, employees * 300);

    // Writing the set.
    QElapsedTimer t;
    t.start();
    // A failure doesn't stop the run. It is printed as FAILED, and the ratio beside it then
    // compares nothing useful.
    const bool exported = exchange::funcMeisaiExport(folder, QStringLiteral("bench"));
    const double oursExport = ms(t);
    sqlite3* raw = nullptr;
    // This plain connection stays open to the end of main and serves the plain export, the plain
    // merge and the last table.
    sqlite3_open(QFile::encodeName(db.filePath()).constData(), &raw);
    QTemporaryDir plainOut;
    double plainExport = 0;
    // Adds up five separate tables. Of the twelve months of payslips only the fifth is taken,
    // 1,000 rows of 12,000 for 1,000 employees.
    plainExport += pxlibWrite(raw, QStringLiteral("SELECT %1 FROM tMeisai WHERE ShikyuKubun = 0 AND ShikyuKai = 5")
                                       .arg(columnsOf(exchange::tDMeisaiLayout())),
                              exchange::tDMeisaiLayout(), plainOut.filePath("m.db"));
    plainExport += pxlibWrite(raw, QStringLiteral("SELECT * FROM tTCHead WHERE Hizuke = 202405"),
                              exchange::tDTCHeadLayout(), plainOut.filePath("h.db"));
    plainExport += pxlibWrite(raw, QStringLiteral("SELECT * FROM tTCStamp WHERE Hizuke BETWEEN 20240421 AND 20240520"),
                              exchange::tDTCStampLayout(), plainOut.filePath("s.db"));
    // The bulk of the set: 300,000 rows for 1,000 employees, against 30,000 stamps and 10,000
    // monthly values.
    plainExport += pxlibWrite(raw, QStringLiteral("SELECT * FROM tTCValDD WHERE Hizuke BETWEEN 20240421 AND 20240520"),
                              exchange::tDTCValDDLayout(), plainOut.filePath("d.db"));
    plainExport += pxlibWrite(raw, QStringLiteral("SELECT * FROM tTCValMM WHERE Hizuke = 202405"),
                              exchange::tDTCValMMLayout(), plainOut.filePath("v.db"));
    std::printf("export %s: ours %.0f ms, plain SQLite + pxlib %.0f ms, ratio %.2f\n", exported ? "ok" : "FAILED",
                oursExport, plainExport, oursExport / plainExport);

    // Merging it back.
    QFile k(folder + QStringLiteral("/SikyuKbn.dat"));
    k.open(QIODevice::WriteOnly);
    k.write(QByteArray(4, '\0'));
    // Closed before the merge begins, so that the four bytes are in the file by then. The timer
    // restarts only afterwards.
    k.close();
    t.restart();
    const bool merged = exchange::funcMeisaiInport(folder, QStringLiteral("bench"));
    const double oursMerge = ms(t);
    t.restart();
    sqlite3_busy_timeout(raw, 5000);
    sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const char* table : {"tMeisai", "tTCHead", "tTCStamp", "tTCValDD", "tTCValMM"}) {
        // One condition serves all four time-card tables, whether their Hizuke is a month or a
        // day. The six-digit 202405 can't fall within the eight-digit range, so neither half picks
        // up the other's rows.
        const QString where = QString::fromLatin1(table) == QLatin1String("tMeisai")
                                  ? QStringLiteral("ShikyuKubun = 0 AND ShikyuKai = 5")
                                  : QStringLiteral("Hizuke IN (202405) OR Hizuke BETWEEN 20240421 AND 20240520");
        // Sets the rows aside in a temporary table, deletes them and puts them back, so the table
        // ends with the same rows it had. Dropping x at the end frees its name for the next table
        // in the loop.
        const QByteArray copy = QStringLiteral("CREATE TEMP TABLE x AS SELECT * FROM %1 WHERE %2; DELETE FROM %1 WHERE %2; "
                                               "INSERT INTO %1 SELECT * FROM x; DROP TABLE x;")
                                    .arg(QLatin1String(table), where)
                                    .toUtf8();
        sqlite3_exec(raw, copy.constData(), nullptr, nullptr, nullptr);
    }
    // The commit is inside the measured time, as it's where the changes are written for good.
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    const double plainMerge = ms(t);
    std::printf("merge %s: ours %.0f ms, plain SQLite delete and insert %.0f ms, ratio %.2f\n",
                merged ? "ok" : "FAILED", oursMerge, plainMerge, oursMerge / plainMerge);

    // Kinds 35 and 36: the package and its restore.
    QTemporaryDir packages;
    const QString package = packages.filePath(linkmail::packageName(now()));
    t.restart();
    // The code 0001 and the password given here must be the same ones passed to readPackage below.
    linkmail::writePackage(package, folder, QStringLiteral("0001"), 7, QStringLiteral("pw"), now());
    const double kind35 = ms(t);
    t.restart();
    // Reading the package and restoring it are timed together as kind 36.
    const linkmail::PackageInfo info = linkmail::readPackage(package, QStringLiteral("0001"), QStringLiteral("pw"));
    linkmail::restorePackage(info, folder, drive.filePath("Holdra/Kelton/Mt_bak"));
    const double kind36 = ms(t);
    std::printf("kind 35 (package): %.0f ms; kind 36 (check and restore): %.0f ms; package %lld bytes\n", kind35, kind36,
                QFileInfo(package).size());

    // The payslips of the year as a Paradox table.
    const TableDef meisai = db.tableDef(QStringLiteral("tMeisai.DB"));
    t.restart();
    {
        // The inner block destroys the query before the time is taken, so its cleanup is counted,
        // as pxlibWrite counts finalizing its statement.
        Query q(db, QStringLiteral("SELECT * FROM \"tMeisai.DB\""));
        q.open();
        paradox::writeTable(plainOut.path(), meisai, exchange::datasetRows(q, meisai));
    }
    const double oursTable = ms(t);
    // Takes the definition from the database itself, so SELECT * can be used here. pxlibWrite
    // keeps its own timer, and t isn't read again.
    const double pxTable = pxlibWrite(raw, QStringLiteral("SELECT * FROM tMeisai"), meisai, plainOut.filePath("y.db"));
    std::printf("tMeisai of %d rows as Paradox: ours %.0f ms, plain SQLite + pxlib %.0f ms, ratio %.2f\n",
                employees * 12, oursTable, pxTable, oursTable / pxTable);
    sqlite3_close(raw);
    return 0;
}
