// The yearly rollover of a 1,000-employee company with two years of
// history (twelve salary months and two bonus rounds a year, ten chosen
// items per payment), the year's payslips and year-end rows: the whole run
// (backup rotation included) and its steps alone, against the plain way:
// the same rows deleted, cleared, moved and renumbered by raw SQLite
// statements in one transaction on a copy of the same tables.
//
//   rollover_bench [employees]
#include "bench/BenchNotice.h"
#include "bench/BenchTiming.h"
#include "engine/EngineNotice.h"
#include "engine/SimeSikyuRow.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "bench/BenchCompany.h"
#include "schema/NewCompany.h"
#include "shell/core/YearRollover.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

using namespace wd;

namespace {

using bench::ms;

const QString kCaption = QStringLiteral("翌年度更新処理");

// Rows by recursive counting: e the employee, p the payment (1-12 salary
// months, 13-14 bonus rounds), y the history year.
void seed(const db::Database& company, int n)
{
    // Each statement that begins with e carries all four counters and joins only those it names;
    // SQLite accepts the unused ones. The count is filled in here, before any other text is
    // appended. The recursion starts from a plain SELECT 1, so e holds at least one row even for a
    // count of 0.
    const QString e = QStringLiteral("WITH RECURSIVE e(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM e WHERE k < %1), "
                                     "p(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM p WHERE k < 14), "
                                     "y(k) AS (SELECT 2023 UNION ALL SELECT 2024), "
                                     "i(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM i WHERE k < 10) ")
                          .arg(n);
    // SQL fragments that turn the payment number into its kind and its round: p.k = 5 gives 0 and
    // 5, p.k = 13 gives 1 and 1, p.k = 14 gives 1 and 2. They work only in statements that have p
    // in their FROM list.
    const QString kubun = QStringLiteral("(p.k > 12)"), kai = QStringLiteral("(CASE WHEN p.k > 12 THEN p.k - 12 ELSE p.k END)");
    // A gapless number from 0 for year, employee and payment together: with 1,000 employees,
    // employee 2's first payment of 2024 is 14000 + 14 + 0 = 14014. The history inserts multiply
    // it by 11, so a payment owns eleven keys: 154155 for its tBeforeMeisai row, 154156 to 154165
    // for its ten tBMFree rows, and the next payment starts at 154166. No key is used twice across
    // the two tables.
    const QString idx = QStringLiteral("((y.k - 2023) * %1 * 14 + (e.k - 1) * 14 + p.k - 1)").arg(n);
    // tMeisaiInput and tMeisaiB are copied from tMeisai, so the tMeisai insert must come before
    // them. The values are spread to give the yearly rules work: KabusokuKin runs from -3000 to
    // 3000 while KabusokuOverKbn takes 1 to 3, StartMonth covers 1 to 12, bonus payslips carry
    // GokeiKey1 59, and the mOpHist dates fall in 2021 to 2024, on both sides of the cut at the
    // end of 2022.
    const QStringList sql = {
        // Every fiftieth employee left in 2023, before the previous year's end.
        e + "INSERT INTO mSyain (SearchKey, SyainCD, SyainNM, NenchoSyori, KabusokuOverKbn, SyugyoKbn, TaisyokuDay, "
            "BirthDay, KyuyoSo1, KyuyoSo12, ZensyokuFlg, ZenSyunyu) "
            "SELECT k, printf('%05d', k), '社員' || k, 0, 1 + k % 3, CASE WHEN k % 50 = 0 THEN 1 ELSE 0 END, "
            "CASE WHEN k % 50 = 0 THEN '2023-06-30 00:00:00' END, printf('%04d-05-01 00:00:00', 1960 + k % 45), "
            "1, 1, k % 10 = 0, CASE WHEN k % 10 = 0 THEN 1000000 ELSE 0 END FROM e",
        e + "INSERT INTO tYukyu (Syain, YukyuZan) SELECT k, 10 FROM e",
        e + "INSERT INTO tSTukin (Syain, RowID, SikyuKankaku, StartMonth, TukinHi) SELECT k, 1, 1 + k % 2, 1 + k % 12, "
            "10000 FROM e",
        e + "INSERT INTO tSFuri (Syain, RowID, SikyuKbn, FuriKin) SELECT k, 1, 0, 0 FROM e",
        e + "INSERT INTO tFuyouSet (Syain, MiseinenKbn) SELECT k, 0 FROM e",
        e + "INSERT INTO tWMSyain (SyainKey, WebMeisaiUse, WebMeisaiSosinFlg, WebMeisaiKDate1) "
            "SELECT k, 1, '11111111111111111', '2024-01-25 00:00:00' FROM e",
        e + "INSERT INTO tNenchoData (Syain, CalcFlg, KabusokuKin, Nenzei, KazeiKyuyo, Tekiyo1) "
            "SELECT k, 1, (k % 7) * 1000 - 3000, 100000, 3600000, '摘要' FROM e",
        e + "INSERT INTO tNenHkn (SearchKey, ISeimeiHoken, Tekiyo1) SELECT k, 80000, '摘要' FROM e",
        e + "INSERT INTO tNenchoMeisai (Syain, SikyuKbn, SikyuKai, InputKbn, CalcZeigaku) "
            "SELECT e.k, " + kubun + ", " + kai + ", 0, 5000 FROM e, p",
        e + "INSERT INTO tMeisai (SearchKey, SyainKey, ShikyuKubun, ShikyuKai, SikyuKey1, SikyuKin1, KoujoKey1, KoujoKin1, "
            "GokeiKey1, GokeiKin1, GokeiKey2, GokeiKin2) "
            "SELECT (e.k - 1) * 14 + p.k, e.k, " + kubun + ", " + kai + ", 1, 250000, 40, 200000, "
            "CASE WHEN p.k > 12 THEN 59 ELSE 52 END, e.k % 100, 50, 260000 FROM e, p",
        "INSERT INTO tMeisaiInput (MeisaiKey, SyainKey, InputKubun) SELECT SearchKey, SyainKey, 1 FROM tMeisai",
        "INSERT INTO tMeisaiB (MeisaiKey, Koumoku, Kingaku) SELECT SearchKey, 1, 250000 FROM tMeisai",
        e + "INSERT INTO tBeforeMeisai (SearchKey, SyainKey, ShikyuKubun, SyoriNen, ShikyuKai, SikyuGoukei) "
            "SELECT " + idx + " * 11 + 1, e.k, " + kubun + ", y.k, " + kai + ", 300000 FROM e, p, y",
        e + "INSERT INTO tBMFree (SearchKey, SyainKey, ShikyuKubun, SyoriNen, ShikyuKai, FreeItemKey, FreeItem) "
            "SELECT " + idx + " * 11 + 1 + i.k, e.k, " + kubun + ", y.k, " + kai + ", i.k, 1000 * i.k FROM e, p, y, i",
        e + "INSERT INTO tBeforeHoken (SyainKey, ShikyuKubun, SyoriNen, ShikyuKai, KenpoHousyu) "
            "SELECT e.k, " + kubun + ", y.k, " + kai + ", 300000 FROM e, p, y",
        e + "INSERT INTO tSyaho (SearchKey, SyainKey, KaiteiYY, KaiteiMM) "
            "SELECT (y.k - 2023) * %1 + e.k, e.k, y.k, 9 FROM e, y",
        e + "INSERT INTO mOpHist (Searchkey, OpCode, LogonTime, JobNo) "
            "SELECT e.k * 5 + p.k, '0001', printf('%04d-%02d-15 09:00:00', 2021 + (e.k * 5 + p.k) % 4, 1 + p.k % 12), "
            "105 FROM e, p WHERE p.k <= 5",
        "UPDATE tKakutei SET KyuyoStart1 = 1, KyuyoKakutei1 = 1, KyuyoStart12 = 1, KyuyoKakutei12 = 1, "
        "SyoyoStart1 = 1, SyoyoKakutei1 = 1, JyuniCount = 14",
        "UPDATE tTaihiKbn SET Set3 = '2023/12/20'",
    };
    db::Database db = company;
    // One transaction spans the whole list, so the seed costs a single commit and the rows stand
    // only once the last statement has run.
    db::Transaction tr(db);
    // Each statement is taken by value because replace edits it in place and the list is const.
    // Only a literal %1 changes, as in the tSyaho key; SQLite's own printf patterns such as %05d
    // and the modulo signs, which have a space after them, pass through untouched.
    for (QString s : sql)
        db.execSQL(s.replace(QLatin1String("%1"), QString::number(n)));
    tr.commit();
}

// The company record as a running program holds it after reading it.
void readCompany(const db::Database& company)
{
    db::Table t(company, QStringLiteral("mSimeSikyu.db"));
    t.first();
    engine::procSimeSikyuGlobalSet(t, KaisyaDef);
    // Set by hand after the read, which would otherwise decide the year. It has to agree with the
    // seed and with the dates written out in plainRun, where 2023 is dropped and 2024 kept;
    // changed here alone, the two ways would no longer do the same work.
    KaisyaDef.SyoriNen = 2024;
    KaisyaDef.GengoKubun = 1;
}

long long rows(const db::Database& company, const char* table)
{
    // COUNT(*) without grouping yields exactly one row, 0 for an empty table, so the field is read
    // without testing for the end. The table name is pasted into the SQL, so callers pass fixed
    // names.
    db::Query q(company, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    q.open();
    return q.field(0).asLargeInt();
}

// The plain way on a copy of the tables: what the steps do to the rows, as
// raw statements in one transaction.
double plainRun(const QString& folder)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(folder + QStringLiteral("/tables.sqlite3")).constData(), &db);
    // Set before the clock starts. In WAL mode with synchronous=FULL a commit waits for the log to
    // be synced, so the timed COMMIT below includes that flush.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    // Order carries the result. ZenkaiHasuu and tSyoyoCalcu are taken from tMeisai before it is
    // emptied, tNenchoData is read before its amounts are zeroed, and temp.gone holds the leavers'
    // keys so that mSyain can go last. Renumbering follows the deletes, to close their gaps. It
    // passes through negative keys because a direct update could meet a key another row still
    // holds: 12 and 23 become -1 and -2, then 1 and 2. tBMFree continues after tBeforeMeisai: 980
    // remaining employees with 14 payments make 13,720 rows, so its first key is 13,721.
    const char* steps =
        "BEGIN IMMEDIATE;"
        "UPDATE mSyain SET ZensyokuFlg = 0, ZenKaisyaNM = NULL, ZenSyunyu = 0, ZenSyaho = 0, ZenSyotoku = 0 "
        "  WHERE ZensyokuFlg = 1;"
        "UPDATE mSyain SET ZenkaiHasuu = (SELECT GokeiKin1 FROM tMeisai m WHERE m.SyainKey = mSyain.SearchKey "
        "  AND m.ShikyuKubun = 1 AND m.ShikyuKai = 2 AND m.GokeiKey1 = 59) "
        "  WHERE SearchKey IN (SELECT SyainKey FROM tMeisai WHERE ShikyuKubun = 1 AND ShikyuKai = 2 AND GokeiKey1 = 59);"
        "UPDATE tSTukin SET StartMonth = StartMonth % 3 WHERE SikyuKankaku = 1 AND StartMonth >= 3;"
        "UPDATE tSTukin SET StartMonth = StartMonth % 6 WHERE SikyuKankaku = 2 AND StartMonth >= 6;"
        "UPDATE mSyain SET KyuyoSo1 = 0, KyuyoSo2 = 0, KyuyoSo3 = 0, KyuyoSo4 = 0, KyuyoSo5 = 0, KyuyoSo6 = 0, "
        "  KyuyoSo7 = 0, KyuyoSo8 = 0, KyuyoSo9 = 0, KyuyoSo10 = 0, KyuyoSo11 = 0, KyuyoSo12 = 0, SyoyoSo1 = 0, "
        "  SyoyoSo2 = 0, SyoyoSo3 = 0, SyoyoSo4 = 0;"
        "UPDATE mSyain SET KabusokuOverKin = (SELECT KabusokuKin FROM tNenchoData n WHERE n.Syain = mSyain.SearchKey), "
        "  KabusokuOverKinPrn = (SELECT KabusokuKin FROM tNenchoData n WHERE n.Syain = mSyain.SearchKey) "
        "  WHERE EXISTS (SELECT 1 FROM tNenchoData n WHERE n.Syain = mSyain.SearchKey AND (mSyain.KabusokuOverKbn = 1 "
        "  OR (mSyain.KabusokuOverKbn = 2 AND n.KabusokuKin < 0) OR (mSyain.KabusokuOverKbn = 3 AND n.KabusokuKin > 0)));"
        "DELETE FROM tSyoyoCalcu;"
        "INSERT INTO tSyoyoCalcu (SyainKey, SyoyoCalcuObj, SyoyoKazeiObj) "
        "  SELECT SyainKey, SikyuKin1, KoujoKin1 FROM tMeisai WHERE ShikyuKubun = 0 AND ShikyuKai = 12;"
        "DELETE FROM tNenchoMeisai;"
        "DELETE FROM tSyaho WHERE KaiteiYY = 2023;"
        "DELETE FROM tMeisaiInput; DELETE FROM tMeisai; DELETE FROM tMeisaiB;"
        "UPDATE tKakutei SET KyuyoStart1 = 0, KyuyoKakutei1 = 0, KyuyoStart12 = 0, KyuyoKakutei12 = 0, "
        "  SyoyoStart1 = 0, SyoyoKakutei1 = 0, JyuniCount = 0;"
        "CREATE TEMP TABLE gone AS SELECT SearchKey AS k FROM mSyain WHERE SyugyoKbn IN (1, 2, 5) "
        "  AND TaisyokuDay > '1899-12-30 00:00:00' AND TaisyokuDay <= '2023-12-20 00:00:00';"
        "DELETE FROM tYukyu WHERE Syain IN temp.gone; DELETE FROM tSTukin WHERE Syain IN temp.gone;"
        "DELETE FROM tSKoteiT WHERE Syain IN temp.gone; DELETE FROM tSFuri WHERE Syain IN temp.gone;"
        "DELETE FROM tSyaho WHERE SyainKey IN temp.gone; DELETE FROM tNenchoData WHERE Syain IN temp.gone;"
        "DELETE FROM tNenHkn WHERE SearchKey IN temp.gone; DELETE FROM tBeforeMeisai WHERE SyainKey IN temp.gone;"
        "DELETE FROM tBMFree WHERE SyainKey IN temp.gone; DELETE FROM tBeforeHoken WHERE SyainKey IN temp.gone;"
        "DELETE FROM tWMSyain WHERE SyainKey IN temp.gone; DELETE FROM mSyain WHERE SearchKey IN temp.gone;"
        "UPDATE tNenchoData SET KazeiKyuyo = 0, Nenzei = 0, KabusokuKin = 0, Tekiyo1 = NULL;"
        "UPDATE tNenHkn SET ISeimeiHoken = 0, Tekiyo1 = NULL;"
        "DELETE FROM tChoTai WHERE TaisyokuDay IS NULL OR TaisyokuDay <= '2024-12-20 00:00:00';"
        "DELETE FROM tHouCho WHERE Kaisya IS NOT 1;"
        "UPDATE tTaihiKbn SET Set3 = '2024/12/20';"
        "UPDATE mSimeSikyu SET KyuyoKaisiMM = 1, KyuyoSimebi01 = date(KyuyoSimebi01, '+1 year'), "
        "  KyuyoSikyu01 = date(KyuyoSikyu01, '+1 year'), KyuyoSyoriMM = 0, SyoyoSyoriKai = 0;"
        "UPDATE mKaisya SET SyoriNen = SyoriNen + 1, KurikosiCyouka = 0, KurikosiKanpuMM = 0;"
        "UPDATE tFuyouSet SET MiseinenKbn = CASE WHEN COALESCE((SELECT BirthDay FROM mSyain "
        "  WHERE SearchKey = tFuyouSet.Syain), '') < '2006-01-03 00:00:00' THEN 0 ELSE 1 END;"
        "UPDATE tWMSyain SET WebMeisaiSosinFlg = '00000000000000000', WebMeisaiKDate1 = NULL;"
        "UPDATE mReCount SET MEISAI = 0;"
        "UPDATE tSyoriNo SET SyoriNo = 0, KeisanKbn = 0;"
        "UPDATE mBumon SET BSousinFlg1 = 0, BJusinFlg1 = 0;"
        "DELETE FROM tBeforeMeisai WHERE SyoriNen = 2023; DELETE FROM tBMFree WHERE SyoriNen = 2023;"
        "DELETE FROM tBeforeHoken WHERE SyoriNen = 2023;"
        "UPDATE tSyoSoka SET YOTEIYMD = NULL, TODOKEYMD = NULL;"
        "DELETE FROM mOpHist WHERE LogonTime <= '2022-12-31 00:00:00';"
        "CREATE TEMP TABLE r1 (old INTEGER PRIMARY KEY, new INTEGER);"
        "INSERT INTO r1 SELECT SearchKey, ROW_NUMBER() OVER (ORDER BY SearchKey) FROM tBeforeMeisai;"
        "UPDATE tBeforeMeisai SET SearchKey = -(SELECT new FROM r1 WHERE old = SearchKey);"
        "UPDATE tBeforeMeisai SET SearchKey = -SearchKey;"
        "CREATE TEMP TABLE r2 (old INTEGER PRIMARY KEY, new INTEGER);"
        "INSERT INTO r2 SELECT SearchKey, ROW_NUMBER() OVER (ORDER BY SearchKey) + (SELECT COUNT(*) FROM r1) FROM tBMFree;"
        "UPDATE tBMFree SET SearchKey = -(SELECT new FROM r2 WHERE old = SearchKey);"
        "UPDATE tBMFree SET SearchKey = -SearchKey;"
        "UPDATE mReCount SET BMEISAI = (SELECT MAX(new) FROM r2);"
        "CREATE TEMP TABLE r3 (old INTEGER PRIMARY KEY, new INTEGER);"
        "INSERT INTO r3 SELECT SearchKey, ROW_NUMBER() OVER (ORDER BY SearchKey) FROM tSyaho;"
        "UPDATE tSyaho SET SearchKey = -(SELECT new FROM r3 WHERE old = SearchKey);"
        "UPDATE tSyaho SET SearchKey = -SearchKey;"
        "CREATE TEMP TABLE r4 (old INTEGER PRIMARY KEY, new INTEGER);"
        "INSERT INTO r4 SELECT Searchkey, ROW_NUMBER() OVER (ORDER BY Searchkey) FROM mOpHist;"
        "UPDATE mOpHist SET Searchkey = -(SELECT new FROM r4 WHERE old = Searchkey);"
        "UPDATE mOpHist SET Searchkey = -Searchkey;"
        "COMMIT;";
    QElapsedTimer timer;
    timer.start();
    char* error = nullptr;
    // sqlite3_exec stops at the first statement that fails, so COMMIT is then not reached. The
    // message is allocated by SQLite and has to be released with sqlite3_free.
    if (sqlite3_exec(db, steps, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "plain: %s\n", error);
        sqlite3_free(error);
    }
    // Read before the close, because closing the last connection to a WAL database can write the
    // log back into the main file, which is not part of the compared work.
    const double out = ms(timer);
    sqlite3_close(db);
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    // Every database of the run lies under this folder, which is removed with its contents when
    // main returns.
    QTemporaryDir drive;
    const QString folder = bench::makeBenchCompany(drive.path(), kCaption, false, QStringLiteral("1"));
    if (folder.isEmpty())
        return 1;
    const db::Database company(QStringLiteral("Kelton"));
    std::memset(static_cast<void*>(&SysDef), 0, sizeof SysDef);
    // The record was zeroed just before, so the data path is the one field set here and the rest
    // start the run as zero.
    setRecordText(SysDef.DataPas, QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
    seed(company, employees);
    readCompany(company);
    // Counted before the rollover removes anything. The seed gives each employee 28 + 280 + 28
    // rows in the three tables, so 1,000 employees make 336,000.
    const long long history = rows(company, "tBeforeMeisai") + rows(company, "tBMFree") + rows(company, "tBeforeHoken");
    bench::QuietScope quiet;

    // The same starting tables for the plain way and for the steps alone.
    const QString plainFolder = drive.path() + QStringLiteral("/plain");
    const QString stepsFolder = drive.path() + QStringLiteral("/steps");
    QDir().mkpath(plainFolder);
    QDir().mkpath(stepsFolder);
    // Both copies have to be taken after the seed and before the rollover changes the company.
    // Each timed way then has a folder of its own and cannot see the other's changes.
    db::backupFile(folder, plainFolder);
    db::backupFile(folder, stepsFolder);
    // The company record is a global that the rollover can change as it runs. This copy is put
    // back before the steps run alone, so that they start from the same closing year and not from
    // what the first run left.
    const TKaisyaDef closing = KaisyaDef;

    QElapsedTimer timer;
    timer.start();
    // Any result other than Done ends the program with 1, before the steps and the plain way are
    // timed.
    if (funcNenjiUpRun(company, kCaption) != RolloverResult::Done) {
        std::fprintf(stderr, "the rollover failed\n");
        return 1;
    }
    const double run = ms(timer);
    const long long kept = rows(company, "tBeforeMeisai") + rows(company, "tBMFree") + rows(company, "tBeforeHoken");

    // The steps alone, in their transaction, on the copy.
    KaisyaDef = closing;
    // The name must point to the copied folder before the next Database is opened by that name;
    // without this the steps would be aimed at the company already rolled over.
    db::setAlias(QStringLiteral("Kelton"), stepsFolder);
    double steps = 0;
    {
        // The block ends the transaction and the connection to the copy before the plain way
        // starts.
        const db::Database copy(QStringLiteral("Kelton"));
        db::Transaction tr(copy);
        QString routine;
        // The clock starts once the copy is open and its transaction exists. The commit is inside
        // the measured time, as COMMIT is inside the plain script.
        timer.restart();
        procNenjiUpSteps(copy, kCaption, routine);
        tr.commit();
        steps = ms(timer);
    }
    const double plain = plainRun(plainFolder);

    // The whole run is printed on its own and stays out of the ratio, since the plain way has no
    // backup rotation to set against it. The ratio is steps over plain: 300 ms against 200 ms
    // gives 1.50, and a value below 1 means the program's steps were faster.
    std::printf("%d employees, %lld history rows of which %lld kept\n", employees, history, kept);
    std::printf("rollover, whole run (backup rotation included): %8.1f ms\n", run);
    std::printf("rollover steps in one transaction: ours %8.1f ms  plain %7.1f ms  ratio %6.2f\n", steps, plain,
                steps / plain);
    bench::reportRatio("rollover", employees, steps, plain);
    return 0;
}
