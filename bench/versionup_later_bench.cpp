// The version-up steps 1.23-38 to 2.07-57 on a folder of data version
// 12237 with 1,000 employees, twelve finalised salary months and two
// finalised bonus rounds: the time of each step. The premium history of
// 2.02-48, the year-end detail rows of 2.05-52 and the premiums by
// prefecture of 2.06-56 each against plain SQL producing the same rows on a
// copy of the folder as it stood before the step; and the reading of 1,000
// formulas' display forms.
//
//   versionup_later_bench [employees]
#include "bench/VersionUpBench.h"
#include "dataselect/versionup/ChainTable.h"
#include "dataselect/versionup/VersionUpRoutines.h"
#include "dataselect/versionup/fixtures/OlderFolder.h"
#include "platform/core/paths.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

using namespace wd;
using namespace wd::db;

namespace {

// Two bonus rounds for every employee, everything of the year finalised.
void addBonuses(const QString& folder)
{
    // Expects the employees to be there already: both bonus rows and the flags on mSyain are made
    // by statements over mSyain, so with no employees the folder gets no bonuses.
    Database d(folder);
    Transaction tx(d);
    // Crosses each employee with the rounds 1 and 2. The key leaves two numbers per employee from
    // 100001 on: SearchKey 1 gets 100001 and 100002, SearchKey 2 gets 100003 and 100004, so rounds
    // never collide. Pay goes to slot 1 under key 33, deductions to slots 1 and 2 under keys 44
    // and 45.
    d.execSQL(QStringLiteral(
        "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 2) "
        "INSERT INTO tMeisai (SearchKey, BumonKey, SyainKey, ShikyuKubun, ShikyuKai, SikyuKey1, SikyuKin1, KoujoKey1, "
        "KoujoKin1, KoujoKey2, KoujoKin2) "
        "SELECT 100000 + (s.SearchKey - 1) * 2 + r.n, 1, s.SearchKey, 1, r.n, 33, 600000, 44, 29520, 45, 54900 "
        "FROM mSyain s, r"));
    // Runs after the insert above because it takes its keys from those rows; the filter on
    // ShikyuKubun leaves the salary payslips out.
    d.execSQL(QStringLiteral("INSERT INTO tMeisaiInput (MeisaiKey, SyainKey) SELECT SearchKey, SyainKey FROM tMeisai "
                             "WHERE ShikyuKubun = 1"));
    // Builds the assignments KyuyoKakutei1 = 1 to KyuyoKakutei12 = 1, joined by commas into the
    // one UPDATE below.
    QStringList done;
    for (int m = 1; m <= 12; ++m)
        done << QStringLiteral("KyuyoKakutei%1 = 1").arg(m);
    d.execSQL(QStringLiteral("UPDATE tKakutei SET %1, SyoyoKakutei1 = 1, SyoyoKakutei2 = 1").arg(done.join(QStringLiteral(", "))));
    d.execSQL(QStringLiteral("UPDATE mSimeSikyu SET SyoyoKaisiKai = 1, SyoyoSyoriKai = 2, SyoyoKaisuu = 2, "
                             "SyoyoSikyu01 = '2024-07-10 00:00:00', SyoyoSikyu02 = '2024-12-10 00:00:00'"));
    // The join flags here and the employee flags below open the CASE branches of
    // plainPremiumHistory. With 300,000 and two rates of 49.9 per mille the health total is 29,940
    // before any care rate; the employer's part is that less what the payslip withheld.
    d.execSQL(QStringLiteral("UPDATE mKaisya SET KenpoJoin = 1, KounenJoin = 1, KoyouJoin = 1, PostCode = '100-0001', "
                             "KenpoSKRitu = 49.9, KenpoBKRitu = 49.9, KenpoSSRitu = 49.9, KenpoBSRitu = 49.9"));
    d.execSQL(QStringLiteral("UPDATE mSyain SET KenkoFlg = 1, KonenFlg = 1, KoyoFlg = 1, JyugyoinKbn = 1, "
                             "KenkoHoken_A = 300000, KonenHoken_A = 300000, Housyu = 300000"));
    tx.commit();
}

// The amount of a payslip's last slot holding the key.
QString lastSlot(const char* slot, const char* amount, int count, int key)
{
    // The branches run from the highest slot down and SQL takes the first that matches, so when
    // two slots hold the key the later one wins. A null amount gives 0, and so does a key found in
    // no slot. The text refers to the payslip as p, an alias each calling query must define.
    QString expr = QStringLiteral("(CASE");
    for (int n = count; n >= 1; --n)
        expr += QStringLiteral(" WHEN p.%1%2 = %3 THEN COALESCE(p.%4%5, 0)")
                    .arg(QLatin1String(slot), QString::number(n), QString::number(key), QLatin1String(amount),
                         QString::number(n));
    return expr + QStringLiteral(" ELSE 0 END)");
}

QString plainPremiumHistory()
{
    // One term per pay slot: its amount counts only if its item is marked KoyouHoken in mKoumoku.
    // The 35 terms joined by plus signs are the base of the employment premium.
    QStringList e;
    for (int n = 1; n <= 35; ++n)
        e << QStringLiteral("(CASE WHEN p.SikyuKey%1 IN (SELECT SearchKey FROM mKoumoku WHERE KoyouHoken <> 0) "
                            "THEN COALESCE(p.SikyuKin%1, 0) ELSE 0 END)")
                 .arg(n);
    // The withheld amounts under the deduction keys 35 to 38 fill KenpoSKin, KounenSKin,
    // KoukinSKin and KoyouSKin, in that order, and are also subtracted to get the matching
    // employer columns.
    const QString h = lastSlot("KoujoKey", "KoujoKin", 28, 35), pn = lastSlot("KoujoKey", "KoujoKin", 28, 36),
                  f = lastSlot("KoujoKey", "KoujoKin", 28, 37), s = lastSlot("KoujoKey", "KoujoKin", 28, 38);
    // An employer amount is the base times both rates in per mille, less the withheld amount,
    // rounded to four places; it is 0 where the company or the employee has not joined. The sum
    // put in for %5 needs its brackets, or the multiplication would bind to its last term alone.
    // Only payslips of ShikyuKubun 0 are read, so bonuses add no rows.
    return QStringLiteral(
               "BEGIN; DROP TABLE IF EXISTS tBeforeHoken; CREATE TABLE tBeforeHoken (SyainKey INTEGER, ShikyuKubun INTEGER, "
               "SyoriNen INTEGER, ShikyuKai INTEGER, KenpoHousyu REAL, KenpoSKin REAL, KenpoBKin REAL, KounenHousyu REAL, "
               "KounenSKin REAL, KounenBKin REAL, KoukinSKin REAL, KoukinBKin REAL, KoyouSKin REAL, KoyouBKin REAL, "
               "JidouTeate REAL, PRIMARY KEY (SyainKey, ShikyuKubun, SyoriNen, ShikyuKai)); "
               "INSERT INTO tBeforeHoken SELECT s.SearchKey, 0, k.SyoriNen, p.ShikyuKai, 0, %1, "
               "(CASE WHEN k.KenpoJoin AND s.KenkoFlg AND s.KenkoHoken_A <> 0 THEN ROUND(s.KenkoHoken_A * "
               "(k.KenpoSKRitu + k.KenpoBKRitu + (CASE WHEN s.KaigoFlg THEN k.KaigoSRitu + k.KaigoBRitu ELSE 0 END)) / 1000 - %1, 4) "
               "ELSE 0 END), 0, %2, (CASE WHEN k.KounenJoin AND s.KonenFlg AND s.KonenHoken_A <> 0 THEN "
               "ROUND(s.KonenHoken_A * (k.KounenSKRitu + k.KounenBKRitu) / 1000 - %2, 4) ELSE 0 END), %3, "
               "(CASE WHEN k.KoukinJoin AND s.KikinFlg THEN ROUND(s.KonenHoken_A * (k.KoukinSRitu + k.KoukinBRitu) / 1000 - %3, 4) "
               "ELSE 0 END), %4, (CASE WHEN s.JyugyoinKbn <> 0 AND k.KoyouJoin AND s.KoyoFlg AND NOT COALESCE(s.MenjyoFlg, 0) "
               "AND (%5) > 0 THEN ROUND((%5) * (k.IppanSRitu + k.IppanBRitu) / 1000 - %4, 4) ELSE 0 END), "
               "ROUND(s.KonenHoken_A * k.JidouTeate / 1000, 4) "
               "FROM mSyain s JOIN tMeisai p ON p.SyainKey = s.SearchKey AND p.ShikyuKubun = 0, "
               "(SELECT * FROM mKaisya LIMIT 1) k; COMMIT;")
        .arg(h, pn, f, s, e.join(QStringLiteral(" + ")));
}

QString plainYearEndDetails()
{
    // Salaries and bonuses keep the same figures under different keys, so ShikyuKubun picks the
    // lookup: a bonus from addBonuses finds its 600,000 under key 33, where a salary is looked up
    // under 28. NOT EXISTS passes over payslips that already have a detail row with InputKbn 0, so
    // those rows stay as they are.
    return QStringLiteral("BEGIN; ALTER TABLE tNenHkn ADD Tekiyo1 TEXT; ALTER TABLE tNenHkn ADD Tekiyo2 TEXT; "
                          "ALTER TABLE tNenHkn ADD Tekiyo3 TEXT; "
                          "INSERT INTO tNenchoMeisai (Syain, SikyuKbn, SikyuKai, InputKbn, FuyouSu, KazeiSikyu, SyahoKoujyo, "
                          "CalcZeigaku, Genzei) SELECT p.SyainKey, p.ShikyuKubun, p.ShikyuKai, 0, p.FuyouNinzu, "
                          "(CASE p.ShikyuKubun WHEN 0 THEN %1 ELSE %2 END), (CASE p.ShikyuKubun WHEN 0 THEN %3 ELSE %4 END), "
                          "(CASE p.ShikyuKubun WHEN 0 THEN %5 ELSE %6 END), 0 FROM tMeisai p "
                          "WHERE NOT EXISTS (SELECT 1 FROM tNenchoMeisai n WHERE n.Syain = p.SyainKey AND "
                          "n.SikyuKbn = p.ShikyuKubun AND n.SikyuKai = p.ShikyuKai AND n.InputKbn = 0); COMMIT;")
        .arg(lastSlot("SikyuKey", "SikyuKin", 35, 28), lastSlot("SikyuKey", "SikyuKin", 35, 33),
             lastSlot("KoujoKey", "KoujoKin", 28, 39), lastSlot("KoujoKey", "KoujoKin", 28, 48),
             lastSlot("KoujoKey", "KoujoKin", 28, 41), lastSlot("KoujoKey", "KoujoKin", 28, 50));
}

// Takes the folder of the code tables, which the SQL attaches as g. The grade is the highest level
// whose range starts at or below Housyu, or the lowest level when none does; a null Housyu counts
// as 0.
QString plainPrefectureRates(const QString& kubun)
{
    // Tokyo: basic 24.9 and specific 16 per mille; rounding up.
    const QString grade = QStringLiteral("(SELECT COALESCE((SELECT HyojunGaku FROM g.tRyogakuHyo2007 WHERE HousyuHaniStart <= "
                                         "COALESCE(mSyain.Housyu, 0) ORDER BY KenkoLevel DESC LIMIT 1), "
                                         "(SELECT HyojunGaku FROM g.tRyogakuHyo2007 ORDER BY KenkoLevel LIMIT 1)))");
    // Adds 1 to the whole part when a fraction remains: 12.3 gives 12 + 1 = 13, while 12.0 gives
    // 12 + 0 = 12. The argument is pasted in three times, so the grade subquery is repeated as
    // well.
    const auto up = [](const QString& v) { return QStringLiteral("(CAST(-(-(%1) - 0.000001) AS INTEGER) + ((%1) > CAST((%1) AS INTEGER) + 0.000001))").arg(v); };
    const QString t = up(grade + QStringLiteral(" * 16 / 1000.0"));
    // 40.9 is the basic 24.9 plus the specific 16. For a grade of 300,000 this gives 12,270 and
    // the specific part 4,800, which leaves 7,470 as KenkoHoken when there is no KaigoHoken.
    const QString all = up(grade + QStringLiteral(" * 40.9 / 1000.0"));
    // An amount is replaced only while it equals its _Org column; one that differs is kept. IS
    // also treats two nulls as equal, so empty pairs are filled. All assignments of one UPDATE
    // read the row's old values, so changing KenkoHokenT does not disturb the test for
    // KenkoHokenT_Org.
    return QStringLiteral("ATTACH '%1/tables.sqlite3' AS g; BEGIN; "
                          "CREATE TABLE tHoken (SearchKey INTEGER PRIMARY KEY, KenMei TEXT, KihonKyuyoS REAL, KihonKyuyoB REAL, "
                          "TokuteiKyuyoS REAL, TokuteiKyuyoB REAL, KihonSyoyoS REAL, KihonSyoyoB REAL, TokuteiSyoyoS REAL, "
                          "TokuteiSyoyoB REAL); "
                          "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 47) "
                          "INSERT INTO tHoken SELECT k, 'x', 24.9, 24.9, 16, 16, 24.9, 24.9, 16, 16 FROM n; "
                          "ALTER TABLE mKaisya ADD Todohuken INTEGER; ALTER TABLE mSyain ADD Todohuken INTEGER; "
                          "UPDATE mSyain SET Todohuken = 13, "
                          "KenkoHokenT = (CASE WHEN KenkoHokenT_Org IS KenkoHokenT THEN %2 ELSE KenkoHokenT END), "
                          "KenkoHokenT_Org = (CASE WHEN KenkoHokenT_Org IS KenkoHokenT THEN %2 ELSE KenkoHokenT_Org END), "
                          "KenkoHoken = (CASE WHEN KenkoHoken_Org IS KenkoHoken THEN %3 - COALESCE(KaigoHoken, 0) - %2 "
                          "ELSE KenkoHoken END), "
                          "KenkoHoken_Org = (CASE WHEN KenkoHoken_Org IS KenkoHoken THEN %3 - COALESCE(KaigoHoken, 0) - %2 "
                          "ELSE KenkoHoken_Org END); "
                          "UPDATE mKaisya SET Todohuken = 13; COMMIT;")
        .arg(kubun, t, all);
}

void translations(const QString& folder)
{
    const Database d(folder);
    // Built before the clock starts, so the printed time covers the conversions alone.
    const versionup::TFormulaLookup lookup = versionup::formulaLookupOf(d);
    const QStringList forms = {QStringLiteral("［基本給］×2＋｛欠勤控除単価｝"),
                               QStringLiteral("（［基本給］＋［役職手当］）÷（《就業日数(１ヶ月)》×8）×1.25"),
                               QStringLiteral("｛普通残業単価｝×［普通残業］＋｛深夜残業単価｝×［深夜残業］")};
    QElapsedTimer t;
    t.start();
    int read = 0;
    // The three forms take turns, the first 334 times and the others 333 times each. A count below
    // 1,000 therefore tells which form failed: 666 would mean the first.
    for (int n = 0; n < 1000; ++n) {
        QString coded;
        read += versionup::funcKeisanSikiConvert(lookup, forms.at(n % forms.size()), coded) ? 1 : 0;
    }
    std::printf("1,000 display forms read back (%d translated): %.3f s\n", read, bench::seconds(t));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir drive;
    const QString product = bench::layVersionUpDrive(drive);
    bench::layVersionUpCodeTables(false);

    // DAT001 goes through the steps; DAT002 receives the copies that the plain SQL changes.
    const QString folder = product + QStringLiteral("/Db/DAT001");
    const QString plain = product + QStringLiteral("/Db/DAT002");
    // The version built here must be the one timeSteps starts from below. Employees come before
    // payslips and bonuses, since the bonus rows are selected from mSyain.
    versionup::fixtures::buildFolderAt(folder, 12237);
    versionup::fixtures::addEmployees(folder, employees);
    versionup::fixtures::addPayslips(folder);
    addBonuses(folder);
    closeFolder(folder);
    translations(folder);
    closeFolder(folder);

    const QString kubun = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Kubun"));
    // Keyed by the data version a step writes, which the callback below looks up in row.writes:
    // 20248 stands for step 2.02-48.
    const std::map<int, QString> compared = {{20248, plainPremiumHistory()},
                                             {20552, plainYearEndDetails()},
                                             {20656, plainPrefectureRates(kubun)}};
    std::map<int, double> plainTimes;
    const bench::StepTimes times = bench::timeSteps(folder, 12237, 20757, [&](const versionup::ChainRow& row) {
        const auto it = compared.find(row.writes);
        if (it == compared.end())
            return;
        // The plain SQL creates tables and columns that the step makes too, so it must work on the
        // copy and leave the folder under test alone. Steps without an entry in the map have
        // already returned and cost no copy.
        bench::copyBenchFolder(folder, plain);
        plainTimes[row.writes] = bench::timePlainSql(plain, it->second);
    });
    // Must come before the lookups below, because at() throws when a version has no recorded time.
    if (!times.ok)
        return 1;
    std::printf("steps 1.23-38 to 2.07-57: %.3f s, the slowest %.3f s\n", times.total, times.slowest);
    // A step that writes only the version shows what the frame costs: the
    // index repair of every table, the transaction and the version.
    const double frame = times.byVersion.at(20247);
    std::printf("frame of a later step (2.02-47, the version only): %.3f s\n", frame);
    for (const auto& [version, seconds] : plainTimes) {
        const double step = times.byVersion.at(version);
        // Gives the ratio twice, with and without the frame. A step of 0.30 s with a frame of 0.05
        // s against plain SQL of 0.10 s prints 3.00 and 2.50.
        std::printf("step writing %d: %.3f s (its work %.3f s), plain SQL %.3f s, ratio %.2f (work alone %.2f)\n", version,
                    step, step - frame, seconds, step / seconds, (step - frame) / seconds);
    }
    return 0;
}
