// The older-data conversion: every table the first steps read, from an
// older company of 1,000 employees, through the reader against mdb-export
// of the same tables (a process per table, as a script would run it); and
// the target's preparation and steps 1-6 with 300 banks, 3,000 branches and
// 1,700 municipalities; then, on an older company of the employees with
// commuting, 80 items and a year of year-end details:
//  - steps 7-23 (employees to year-end details);
//  - the employee step, whose grade look-ups match each employee's premium
//    against the older premium table, against the plain way: the same two
//    older tables read, loaded into SQLite, matched by one join (first
//    insurance that applies) and the four grade columns written in one
//    transaction (ours writes every column of the employee besides);
//  - the version-up of the converted folder to the current data version.
//
//   migrator_bench [employees] [rounds]
#include "bench/BenchCompany.h"
#include "bench/BenchTiming.h"
#include "foundation/core/MsgScript.h"
#include "migrator/CompanyConv.h"
#include "migrator/EmployeeConv.h"
#include "migrator/ItemConv.h"
#include "migrator/tests/OlderCompany.h"
#include "migrator/OlderDb.h"
#include "migrator/OrgConv.h"
#include "migrator/TargetFolder.h"
#include "migrator/tests/JetWriter.h"
#include "dataselect/versionup/VersionUpDriver.h"
#include "outside/numseal/numseal.h"
#include "platform/core/dynlib.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <cstdio>

using namespace wd;
using namespace wd::migrator;
using namespace wd::migrator::test;

namespace {

using bench::ms;
using bench::median;

// Together with integer() below it keeps the table rows short. A value carries its own kind, and
// it must fit the type of the column standing at the same position.
JetValue text(const QString& s)
{
    return JetValue{s};
}
// Used for Int and Long columns alike. The number is held as 64 bits, and the column's declared
// type says how wide it is in the file.
JetValue integer(std::int64_t v)
{
    return JetValue{v};
}

// Builds the tables in memory with made-up values that depend on the loop counters alone, so two
// runs with the same count measure the same data. The order of the returned tables is fixed: main
// picks entries 1 to 7 by index for its second company, so a new table belongs at the end.
std::vector<JetTable> olderCompany(int employees)
{
    std::vector<JetTable> tables;
    JetTable staff{QStringLiteral("社員マスターテーブル"), {}, {}};
    // The column lists here and the values pushed per employee below are matched by position
    // alone: 14 texts, 9 integers, 6 money amounts and 4 flags, 33 in all. A name added to one
    // list needs its value at the same place in the row.
    const char* texts[] = {"部門コード", "社員コード", "社員名漢字", "社員名カナ", "〒", "住所１", "住所２", "電話番号", "役職名",
                           "市町村コード", "銀行コード１", "支店コード１", "口座番号１", "口座名義１漢字"};
    for (const char* c : texts)
        staff.columns.push_back({QString::fromUtf8(c), JetType::Text, 40});
    const char* ints[] = {"生年", "生月", "生日", "入社年", "入社月", "入社日", "給与区分", "財務区分", "源泉徴収区分"};
    for (const char* c : ints)
        staff.columns.push_back({QString::fromUtf8(c), JetType::Int});
    const char* money[] = {"健康保険料", "介護保険料", "厚生年金保険料", "住民税初回", "住民税２回目以降", "通勤費非課税"};
    for (const char* c : money)
        staff.columns.push_back({QString::fromUtf8(c), JetType::Money});
    for (const char* c : {"在職判定", "雇用保険徴収", "健康保険徴収", "厚生年金徴収"})
        staff.columns.push_back({QString::fromUtf8(c), JetType::Boolean});
    // Employees are numbered from 1, and the number shapes most of the texts, so the rows differ
    // without any random source.
    for (int e = 1; e <= employees; ++e) {
        std::vector<JetValue> row;
        // Departments run from 00 to 19, the codes of the department table below. Employee 20
        // falls in 00 and employee 21 in 01.
        row.push_back(text(QStringLiteral("%1").arg(e % 20, 2, 10, QLatin1Char('0'))));
        row.push_back(text(QStringLiteral("%1").arg(e, 4, 10, QLatin1Char('0'))));
        row.push_back(text(QStringLiteral("社員　%1").arg(e)));
        row.push_back(text(QStringLiteral("ｼｬｲﾝ %1").arg(e)));
        row.push_back(text(QStringLiteral("100-0001")));
        row.push_back(text(QStringLiteral("東京都千代田区千代田一丁目")));
        row.push_back(text(QStringLiteral("%1番地").arg(e)));
        row.push_back(text(QStringLiteral("03-0000-%1").arg(e, 4, 10, QLatin1Char('0'))));
        row.push_back(text(e % 10 == 0 ? QStringLiteral("課長") : QStringLiteral("主任")));
        row.push_back(text(QStringLiteral("131")));
        row.push_back(text(QStringLiteral("0001")));
        row.push_back(text(QStringLiteral("101")));
        row.push_back(text(QStringLiteral("1234567")));
        row.push_back(text(QStringLiteral("ｼｬｲﾝ")));
        // The result stays within 1 to 12, which is in range for the month and the day columns
        // too, so one formula serves all nine. Employee 11 gets 12 first and then 1, 2, 3 and so
        // on.
        for (int i = 0; i < 9; ++i)
            row.push_back(integer(1 + (e + i) % 12));
        // Money is a whole number of ten-thousandths, as Jet's currency type keeps it. Employee 7
        // with i = 3 gives 7,000,003, which is 700.0003. The cast comes before the multiplication,
        // since a 32-bit product would overflow from employee 2,148 on.
        for (int i = 0; i < 6; ++i)
            row.push_back(JetValue{JetMoney{std::int64_t(e) * 1000000 + i}});
        // Flags alternate along the row and between neighbours: employee 1 has false, true, false,
        // true and employee 2 the reverse, so both values occur in each flag column.
        for (int i = 0; i < 4; ++i)
            row.push_back(JetValue{(e + i) % 2 == 0});
        staff.rows.push_back(std::move(row));
    }
    tables.push_back(std::move(staff));
    JetTable banks{QStringLiteral("銀行テーブル"),
                   {{QStringLiteral("銀行コード"), JetType::Text, 4}, {QStringLiteral("銀行名漢字"), JetType::Text, 30},
                    {QStringLiteral("銀行名カナ"), JetType::Text, 30}},
                   {}};
    for (int b = 1; b <= 300; ++b)
        banks.rows.push_back({text(QStringLiteral("%1").arg(b, 4, 10, QLatin1Char('0'))), text(QStringLiteral("銀行%1").arg(b)),
                              text(QStringLiteral("ｷﾞﾝｺｳ%1").arg(b))});
    tables.push_back(std::move(banks));
    JetTable branches{QStringLiteral("銀行支店テーブル"),
                      {{QStringLiteral("銀行コード"), JetType::Text, 4}, {QStringLiteral("支店コード"), JetType::Text, 3},
                       {QStringLiteral("支店名漢字"), JetType::Text, 30}, {QStringLiteral("支店名カナ"), JetType::Text, 30}},
                      {}};
    // Ten branches go to each of the 300 banks: 1 to 10 to bank 0001, 11 to 20 to bank 0002. The
    // three-digit code wraps at 1,000, so branches 1 and 1001 are both 001, but under banks 0001
    // and 0101; the pair of bank and branch stays unique.
    for (int s = 1; s <= 3000; ++s)
        branches.rows.push_back({text(QStringLiteral("%1").arg((s - 1) / 10 + 1, 4, 10, QLatin1Char('0'))),
                                 text(QStringLiteral("%1").arg(s % 1000, 3, 10, QLatin1Char('0'))),
                                 text(QStringLiteral("支店%1").arg(s)), text(QStringLiteral("ｼﾃﾝ%1").arg(s))});
    tables.push_back(std::move(branches));
    JetTable towns{QStringLiteral("市町村テーブル"),
                   {{QStringLiteral("市町村コード"), JetType::Text, 12}, {QStringLiteral("市町村名漢字"), JetType::Text, 30},
                    {QStringLiteral("市町村名カナ"), JetType::Text, 30}},
                   {}};
    // Codes run from 100001 to 101700, six digits throughout, so sorting them as text and as
    // numbers gives the same order.
    for (int t = 1; t <= 1700; ++t)
        towns.rows.push_back({text(QString::number(100000 + t)), text(QStringLiteral("市町村%1").arg(t)),
                              text(QStringLiteral("ｼﾁｮｳｿﾝ%1").arg(t))});
    tables.push_back(std::move(towns));
    JetTable depts{QStringLiteral("部門テーブル"),
                   {{QStringLiteral("部門コード"), JetType::Text, 4}, {QStringLiteral("部門名"), JetType::Text, 20}},
                   {}};
    // Starts at 0, unlike the other loops, because the employees' department is a remainder of 20
    // and can be 00.
    for (int d = 0; d < 20; ++d)
        depts.rows.push_back({text(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'))), text(QStringLiteral("部門%1").arg(d))});
    tables.push_back(std::move(depts));
    // The one company row, 31 columns with 31 values matched by position; {} leaves a value empty.
    // The money values are in ten-thousandths again: 210000 is 21 days, 80000 is 8 hours and
    // 1680000 is 168 hours, which is 21 times 8. main widens a copy of this table later.
    JetTable control{
        QStringLiteral("コントロールマスター"),
        {{QStringLiteral("会社コード"), JetType::Long},     {QStringLiteral("会社名"), JetType::Text, 40},
         {QStringLiteral("会社名カナ"), JetType::Text, 40}, {QStringLiteral("〒"), JetType::Text, 8},
         {QStringLiteral("住所１"), JetType::Text, 40},     {QStringLiteral("住所２"), JetType::Text, 40},
         {QStringLiteral("電話番号"), JetType::Text, 15},   {QStringLiteral("事業主名"), JetType::Text, 30},
         {QStringLiteral("明細メモ"), JetType::Text, 60},   {QStringLiteral("財務フォルダ"), JetType::Text, 60},
         {QStringLiteral("和暦入出力"), JetType::Boolean},  {QStringLiteral("時間単位６０進"), JetType::Boolean},
         {QStringLiteral("厚生年金基金加入"), JetType::Boolean}, {QStringLiteral("個人別振込"), JetType::Boolean},
         {QStringLiteral("給与銀行振込"), JetType::Boolean}, {QStringLiteral("賞与銀行振込"), JetType::Boolean},
         {QStringLiteral("処理年"), JetType::Int},          {QStringLiteral("給与処理回"), JetType::Int},
         {QStringLiteral("賞与処理回"), JetType::Int},      {QStringLiteral("給与支給日"), JetType::Int},
         {QStringLiteral("端数調整単位"), JetType::Int},    {QStringLiteral("予備"), JetType::Text, 20},
         {QStringLiteral("就業日数１ヶ月"), JetType::Money}, {QStringLiteral("就業時間１日"), JetType::Money},
         {QStringLiteral("就業時間１ヶ月"), JetType::Money}, {QStringLiteral("口座名義漢字"), JetType::Text, 40},
         {QStringLiteral("口座名義カナ"), JetType::Text, 40}, {QStringLiteral("銀行コード"), JetType::Text, 4},
         {QStringLiteral("支店コード"), JetType::Text, 3},  {QStringLiteral("口座番号"), JetType::Text, 8},
         {QStringLiteral("口座種別普通"), JetType::Boolean}},
        {{integer(1), text(QStringLiteral("株式会社ベンチ")), {}, {}, {}, {}, {}, {}, {}, {}, JetValue{false}, JetValue{false},
          JetValue{false}, JetValue{true}, JetValue{true}, JetValue{false}, integer(2004), integer(4), integer(1), integer(25),
          integer(1), text(QStringLiteral("1")), JetValue{JetMoney{210000}}, JetValue{JetMoney{80000}},
          JetValue{JetMoney{1680000}}, {}, {}, text(QStringLiteral("0001")), text(QStringLiteral("101")),
          text(QStringLiteral("7654321")), JetValue{true}}}};
    tables.push_back(std::move(control));
    JetTable salary{QStringLiteral("給与支給テーブル"),
                    {{QStringLiteral("給与処理月"), JetType::Int}, {QStringLiteral("明細用支給年"), JetType::Int},
                     {QStringLiteral("明細用支給月"), JetType::Int}, {QStringLiteral("明細確定"), JetType::Boolean}},
                    {}};
    // One row for each month from 1 to 12, each marked as finalised, with the payslip's year and
    // month left at 0.
    for (int m = 1; m <= 12; ++m)
        salary.rows.push_back({integer(m), integer(0), integer(0), JetValue{true}});
    tables.push_back(std::move(salary));
    tables.push_back({QStringLiteral("賞与支給テーブル"),
                      {{QStringLiteral("賞与処理月"), JetType::Int}, {QStringLiteral("明細用支給月"), JetType::Int},
                       {QStringLiteral("明細用支給日"), JetType::Int}, {QStringLiteral("明細用賞与名"), JetType::Text, 10},
                       {QStringLiteral("明細確定"), JetType::Boolean}},
                      {{integer(7), integer(0), integer(10), text(QStringLiteral("夏季")), JetValue{true}}}});
    return tables;
}

// The plain way of the grade look-ups: the premiums read as the step reads
// them, one join in SQLite picks each employee's band by the first
// insurance that applies, and the grades are written straight into the
// target's employee rows.
bool plainGradeLookups(const QString& kyuyoPath, const QString& targetFile)
{
    // Opened afresh in each call, so that opening and reading the older file count in the plain
    // way's time as well.
    TOlderDatabase kyuyo(kyuyoPath);
    const TOlderRows staff = kyuyo.read(QStringLiteral("社員マスターテーブル"),
                                        {QStringLiteral("部門コード"), QStringLiteral("社員コード"), QStringLiteral("健康保険徴収"),
                                         QStringLiteral("厚生年金徴収"), QStringLiteral("厚生年金基金徴収"),
                                         QStringLiteral("健康保険料"), QStringLiteral("厚生年金保険料"),
                                         QStringLiteral("厚生年金基金保険料")});
    const TOlderRows bands = kyuyo.read(QStringLiteral("社会保険料額テーブル"),
                                        {QStringLiteral("健康保険料"), QStringLiteral("厚生年金保険料一般"),
                                         QStringLiteral("厚生年金保険料基金"), QStringLiteral("等級健康保険"),
                                         QStringLiteral("等級厚生年金"), QStringLiteral("標準報酬月額")});
    sqlite3* mem = nullptr;
    // The working tables live in memory while the target file is attached as t. One connection can
    // then match the premiums and write the grades in a single statement.
    sqlite3_open(":memory:", &mem);
    sqlite3_stmt* attach = nullptr;
    sqlite3_prepare_v2(mem, "ATTACH DATABASE ?1 AS t", -1, &attach, nullptr);
    const QByteArray file = targetFile.toUtf8();
    // The path is bound as a parameter, so a quote in it needs no escaping. SQLITE_STATIC makes
    // SQLite keep the pointer without copying, which holds because the byte array outlives the
    // statement. A failed attach shows up later, when the update finds no t.mSyain.
    sqlite3_bind_text(attach, 1, file.constData(), -1, SQLITE_STATIC);
    sqlite3_step(attach);
    sqlite3_finalize(attach);
    // The transaction opened here stays open over both fills and the update, until the COMMIT at
    // the end. It comes after the attach, which belongs outside a transaction, and it spares a
    // commit per inserted row.
    sqlite3_exec(mem,
                 "CREATE TABLE s(cd TEXT, kf INT, nf INT, bf INT, kenko INT, konen INT, kikin INT);"
                 "CREATE TABLE b(kenko INT, konen INT, kikin INT, kl INT, nl INT, hyojun INT);"
                 "BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(mem, "INSERT INTO s VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)", -1, &ins, nullptr);
    for (int r = 0; r < staff.count(); ++r) {
        // The target knows an employee by one code, so the older department and employee codes are
        // joined by funcSyainCode first; the update compares the result with SyainCD.
        const QByteArray cd = funcSyainCode(staff.text(r, QStringLiteral("部門コード")), staff.text(r, QStringLiteral("社員コード"))).toUtf8();
        sqlite3_bind_text(ins, 1, cd.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(ins, 2, staff.boolean(r, QStringLiteral("健康保険徴収")));
        sqlite3_bind_int(ins, 3, staff.boolean(r, QStringLiteral("厚生年金徴収")));
        sqlite3_bind_int(ins, 4, staff.boolean(r, QStringLiteral("厚生年金基金徴収")));
        // Premiums go in as their raw whole numbers, so the join compares integers exactly, with
        // no rounding of fractions in the way.
        sqlite3_bind_int64(ins, 5, staff.money(r, QStringLiteral("健康保険料")).raw());
        sqlite3_bind_int64(ins, 6, staff.money(r, QStringLiteral("厚生年金保険料")).raw());
        sqlite3_bind_int64(ins, 7, staff.money(r, QStringLiteral("厚生年金基金保険料")).raw());
        sqlite3_step(ins);
        // A reset makes the statement ready to run again but keeps its bindings, so each round
        // must bind all seven values anew.
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_prepare_v2(mem, "INSERT INTO b VALUES (?1, ?2, ?3, ?4, ?5, ?6)", -1, &ins, nullptr);
    // Bands are inserted in the order they were read, into an empty table, so their rowid rises in
    // that order. The join relies on this to take the first matching band.
    for (int r = 0; r < bands.count(); ++r) {
        sqlite3_bind_int64(ins, 1, bands.money(r, QStringLiteral("健康保険料")).raw());
        sqlite3_bind_int64(ins, 2, bands.money(r, QStringLiteral("厚生年金保険料一般")).raw());
        sqlite3_bind_int64(ins, 3, bands.money(r, QStringLiteral("厚生年金保険料基金")).raw());
        sqlite3_bind_int64(ins, 4, bands.integer(r, QStringLiteral("等級健康保険")));
        sqlite3_bind_int64(ins, 5, bands.integer(r, QStringLiteral("等級厚生年金")));
        sqlite3_bind_int64(ins, 6, bands.integer(r, QStringLiteral("標準報酬月額")));
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    // Health insurance decides if it is collected, else the pension, else the pension fund; the
    // lowest rowid wins among equal premiums. A health premium of 12345 finds grade 25 with the
    // amount 350000. A pension grade of 0 is written as 30 with 620000. Where no band matches, the
    // inner select is empty and the four columns become NULL, though the row still counts as
    // changed.
    const char* join =
        "UPDATE t.mSyain SET (KenkoLevel_A, KenkoHoken_A, KonenLevel_A, KonenHoken_A) = "
        "(SELECT b.kl, b.hyojun, CASE WHEN b.nl <> 0 THEN b.nl ELSE 30 END, CASE WHEN b.nl <> 0 THEN b.hyojun ELSE 620000 END "
        " FROM s JOIN b ON b.rowid = (SELECT rowid FROM b WHERE "
        "   (s.kf AND s.kenko <> 0 AND b.kenko = s.kenko) OR (NOT s.kf AND s.nf AND s.konen <> 0 AND b.konen = s.konen) "
        "   OR (NOT s.kf AND NOT s.nf AND s.bf AND b.kikin = s.kikin) ORDER BY rowid LIMIT 1) "
        " WHERE s.cd = t.mSyain.SyainCD) "
        "WHERE SyainCD IN (SELECT cd FROM s)";
    // The order of the three tests matters. The commit is reached only if the update ran and
    // touched as many rows as there are staff rows. Otherwise the transaction is still open when
    // the connection closes, and SQLite rolls it back, leaving the target's grades as they were.
    const bool ok = sqlite3_exec(mem, join, nullptr, nullptr, nullptr) == SQLITE_OK && sqlite3_changes(mem) == staff.count()
                    && sqlite3_exec(mem, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        std::fprintf(stderr, "plain look-ups: %s\n", sqlite3_errmsg(mem));
    sqlite3_close(mem);
    return ok;
}

}  // namespace

// Exit codes tell where a run stopped: 1 the first pair of older files was not written, 2 a table
// came back with another row count, 3 the second pair was not written, 4 the plain look-ups
// failed. A version-up that doesn't take place leaves the code at 0.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    // Both older files, the product folder and the staging folders lie below this directory, which
    // is removed when main returns.
    QTemporaryDir drive;
    qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
    bench::layBenchProductFolder(drive.path());
    MsgScript quiet;
    const std::vector<JetTable> tables = olderCompany(employees);
    const QString kyuyoPath = drive.filePath(QStringLiteral("kyuyo.ovd"));
    const QString nenchoPath = drive.filePath(QStringLiteral("nencho.ovd"));
    // The year-end file gets a single table with one row here, since of the steps in the first
    // part only funcSimeConv takes it.
    if (!writeJet3(kyuyoPath, tables) ||
        !writeJet3(nenchoPath, {{QStringLiteral("年末調整情報テーブル"), {{QStringLiteral("年調計上期"), JetType::Int}}, {{integer(12)}}}}))
        return 1;

    std::vector<double> ours, theirs, prepare, steps;
    for (int r = 0; r < rounds; ++r) {
        {
            // The clock runs from before the file is opened to after the last table. The database
            // is closed at the end of the block, after the time is taken and before mdb-export
            // opens the same file.
            QElapsedTimer t;
            t.start();
            TOlderDatabase db(kyuyoPath);
            for (const JetTable& table : tables) {
                QStringList columns;
                for (const JetColumn& c : table.columns)
                    columns << c.name;
                const TOlderRows rows = db.read(table.name, columns);
                // A quick check that the reader is measured on complete tables: a missing or extra
                // row ends the run instead of giving a misleading time.
                if (rows.count() != int(table.rows.size()))
                    return 2;
            }
            ours.push_back(ms(t));
        }
        {
            QElapsedTimer t;
            t.start();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // Jet 3 files hold text in a code page instead of Unicode, and mdb-export takes the
            // name of that code page from this variable. Without it the Japanese names would be
            // decoded as another character set.
            env.insert(QStringLiteral("MDB_JET3_CHARSET"), QStringLiteral("CP932"));
            for (const JetTable& table : tables) {
                QProcess p;
                p.setProcessEnvironment(env);
                p.start(QStringLiteral("mdb-export"), {kyuyoPath, table.name});
                // Waiting inside the loop runs the processes one after another. The output is
                // fetched but not parsed, so the plain side's time is process start, reading and
                // writing out. mdb-export has to be on the search path.
                p.waitForFinished(60000);
                p.readAllStandardOutput();
            }
            theirs.push_back(ms(t));
        }
        const QString slot = drive.filePath(QStringLiteral("Holdra/Kelton/DB/DAT001"));
        const QString staging = funcStagingFolder(slot);
        {
            // Preparation has its own clock, apart from the steps, and has to come first: the
            // target opened in the next block is the folder it makes.
            QElapsedTimer t;
            t.start();
            procPrepareTarget(staging, 2024, 4, QStringLiteral("bench"));
            prepare.push_back(ms(t));
        }
        {
            QElapsedTimer t;
            t.start();
            // Opening both older files and the target belongs to the measured steps. All three are
            // local to the block, so they are gone before the staging folder is dropped.
            TOlderDatabase kyuyo(kyuyoPath), nencho(nenchoPath);
            const db::Database target(staging);
            // A fresh context for each round, so nothing carries over from the round before.
            // funcKaisyaConv is the first step to receive it, and later steps are handed the same
            // object.
            TConvertContext ctx;
            funcBankConv(kyuyo, target);
            funcTownConv(kyuyo, target);
            funcBumonConv(kyuyo, target);
            funcPostConv(kyuyo, target);
            funcKaisyaConv(kyuyo, target, ctx);
            funcSimeConv(kyuyo, nencho, target, ctx);
            funcSikyubiCheck(target);
            steps.push_back(ms(t));
        }
        // Each round starts from a folder that has to be prepared again; with the earlier rows
        // left in place the steps would not repeat the same work.
        procDropStaging(staging);
    }
    // Steps 7-23 on an older company of the employees with commuting, 80
    // items and a year of year-end details.
    std::vector<Person> people;
    for (int e = 1; e <= employees; ++e) {
        Person p;
        p.code = QStringLiteral("%1").arg(e, 4, 10, QLatin1Char('0'));
        // Two employees in three pay 12345, the premium of band 25 below. Every third pays 99999,
        // which no band has, so the look-ups are measured both with a hit and with a miss.
        p.kenkoPremium = e % 3 ? QStringLiteral("12345") : QStringLiteral("99999");
        p.free = QStringLiteral("%1").arg(1000 + e);
        p.commuteMonths = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        people.push_back(p);
    }
    // Six tables made for the employees come first, then copies of tables 1 to 7 of the first
    // part. The control master, tables[5], therefore lands at position 10, which the lines below
    // use as a fixed index; a table put in before it would shift it.
    std::vector<JetTable> full = {staffTable(people), salaryItems(), bonusItems(), itemCaptions(), salaryAmounts(people),
                                  bonusAmounts(people), tables[1], tables[2], tables[3], tables[4], tables[5], tables[6],
                                  tables[7]};
    // The control master of the first part lacks the rate columns.
    full[10].columns.insert(full[10].columns.end(),
                            {{QStringLiteral("欠勤控除増減"), JetType::Money}, {QStringLiteral("遅刻早退控除増減"), JetType::Money},
                             {QStringLiteral("欠勤控除計算方法"), JetType::Int}, {QStringLiteral("遅刻早退控除計算方法"), JetType::Int},
                             {QStringLiteral("残業手当計算方法"), JetType::Int}});
    for (int i = 1; i <= 8; ++i)
        full[10].columns.push_back({QStringLiteral("残業割増%1").arg(i, 2, 10, QLatin1Char('0')), JetType::Money});
    JetTable bands{QStringLiteral("社会保険料額テーブル"),
                   {{QStringLiteral("健康保険料"), JetType::Money}, {QStringLiteral("厚生年金保険料一般"), JetType::Money},
                    {QStringLiteral("厚生年金保険料基金"), JetType::Money}, {QStringLiteral("等級健康保険"), JetType::Int},
                    {QStringLiteral("等級厚生年金"), JetType::Int}, {QStringLiteral("標準報酬月額"), JetType::Long}},
                   {}};
    // Fifty bands with premiums of 1,000 to 50,000 yen, except that band 25 has 12,345 instead of
    // 25,000. Times 10,000 that is 123,450,000 in the file. The pension premiums are 0, so a match
    // has to come from the health premium. The monthly amount rises from 110,000 to 600,000.
    for (int g = 1; g <= 50; ++g)
        bands.rows.push_back({JetValue{JetMoney{std::int64_t(g == 25 ? 12345 : 1000 * g) * 10000}}, JetValue{JetMoney{0}},
                              JetValue{JetMoney{0}}, integer(g), integer(g), integer(100000 + 10000 * g)});
    full.push_back(bands);
    const QString fullKyuyo = drive.filePath(QStringLiteral("kyuyo2.ovd"));
    const QString fullNencho = drive.filePath(QStringLiteral("nencho2.ovd"));
    if (!writeJet3(fullKyuyo, full) ||
        !writeJet3(fullNencho, {{QStringLiteral("年末調整情報テーブル"), {{QStringLiteral("年調計上期"), JetType::Int}}, {{integer(12)}}},
                                yearEndPersons(people), yearEndDetails(people)}))
        return 3;
    std::vector<double> later, employeeStep, plainLookups;
    // Each round converts a newly prepared folder in a second slot. Steps 1-6 run here without a
    // clock, since the later steps need their results and they were measured above.
    for (int r = 0; r < rounds; ++r) {
        const QString slot = drive.filePath(QStringLiteral("Holdra/Kelton/DB/DAT002"));
        const QString staging = funcStagingFolder(slot);
        procPrepareTarget(staging, 2024, 4, QStringLiteral("bench"));
        TOlderDatabase kyuyo(fullKyuyo), nencho(fullNencho);
        const db::Database target(staging);
        TConvertContext ctx;
        funcBankConv(kyuyo, target);
        funcTownConv(kyuyo, target);
        funcBumonConv(kyuyo, target);
        funcPostConv(kyuyo, target);
        funcKaisyaConv(kyuyo, target, ctx);
        funcSimeConv(kyuyo, nencho, target, ctx);
        // One clock serves two figures. The employee step is read off first and the clock runs on,
        // so the time for steps 7-23 includes the employee step.
        QElapsedTimer t;
        t.start();
        funcSyainConv(kyuyo, nencho, target, ctx);
        employeeStep.push_back(ms(t));
        funcYuukyuConv(kyuyo, target);
        funcFurikomiConv(kyuyo, target, ctx);
        funcTsuukinConv(kyuyo, target);
        funcFuyouConv(nencho, target);
        funcKeisanTSet(kyuyo, ctx);
        funcKomokuKintaiConv(kyuyo, target, ctx);
        funcKeisanTankaConv(kyuyo, target, ctx);
        funcKomokuKeisanConv(kyuyo, target, ctx);
        funcKomokuConv(kyuyo, target, ctx);
        funcKoteiTanka(kyuyo, target, ctx);
        funcKeisanTankaObjConv(kyuyo, target);
        funcMeisaiKmkPointUp(target, QStringLiteral("bench"));
        funcNenchoMeisaiConv(nencho, target);
        later.push_back(ms(t));
        {
            // The plain way runs on the folder just converted and overwrites four columns of the
            // rows the employee step wrote. It uses a second connection to the same file, and
            // SQLite admits one writer at a time, so no step may leave a transaction open at this
            // point.
            QElapsedTimer p;
            p.start();
            if (!plainGradeLookups(fullKyuyo, staging + QStringLiteral("/tables.sqlite3")))
                return 4;
            plainLookups.push_back(ms(p));
        }
        // The last round's folder is kept, because the version-up below needs a complete
        // conversion to work on.
        if (r + 1 < rounds)
            procDropStaging(staging);
    }
    // The last round's folder brought to the current data version, as the
    // program does when it first opens it.
    double versionUp = -1;
    {
        // The library object must live as long as the function taken from it is called, so both
        // stay in this block.
        DynLib seal{QString::fromLatin1(numseal::kLibraryName)};
        const auto createKey = seal.function<numseal_create_key_fn>(numseal::kCreateKeySymbol);
        // Relies on funcStagingFolder giving the same path for the same slot as in the loop above,
        // where the folder was left.
        const QString staging = funcStagingFolder(drive.filePath(QStringLiteral("Holdra/Kelton/DB/DAT002")));
        db::closeFolder(staging);
        // The tests run from left to right: the function pointer is checked before it is called,
        // and the files are laid only once the key was made.
        if (createKey && createKey() == 1 && !bench::layBenchKubun(drive.path()).isEmpty()) {
            QElapsedTimer t;
            t.start();
            if (versionup::funcDataConvert(staging, 11526))
                versionUp = ms(t);
        }
        procDropStaging(staging);
    }

    std::printf("older company: %d employees, 300 banks, 3,000 branches, 1,700 municipalities (median of %d)\n",
                employees, rounds);
    std::printf("  every table through the reader:          %8.1f ms\n", median(ours));
    std::printf("  the same tables by mdb-export:            %8.1f ms\n", median(theirs));
    std::printf("  target preparation (older set, data):    %8.1f ms\n", median(prepare));
    std::printf("  steps 1-6:                                %8.1f ms\n", median(steps));
    std::printf("  steps 7-23 (employees to year-end):       %8.1f ms\n", median(later));
    std::printf("  employee step with its grade look-ups:    %8.1f ms\n", median(employeeStep));
    // The ratio divides our median by the plain one, so a figure above 1 means the employee step
    // takes longer: 300 ms against 100 ms prints 3.00. It is not a like-for-like match, as our
    // step writes whole employees.
    std::printf("  plain: read, one join, grades written:    %8.1f ms   ratio %.2f\n", median(plainLookups),
                median(employeeStep) / median(plainLookups));
    std::printf("  version-up of the result to 7.0.5:        %8.1f ms\n", versionUp);
    return 0;
}
