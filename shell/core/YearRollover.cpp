/*
 * Closes a company's payroll year by carrying figures forward, then clearing, deleting and
 * renumbering rows in one transaction. funcNenjiUpRun asks the operator, makes the backup, opens
 * the transaction, runs procNenjiUpSteps, prepares the new company record and commits; when it
 * catches an error it undoes the backup rotation. The order of the steps matters, since figures
 * taken from payslips and adjustment results must be worked out before those rows are emptied.
 * KaisyaDef is replaced only after the commit, so the steps read the closing year from it.
 */
#include "shell/core/YearRollover.h"

#include "engine/BackupRotation.h"
#include "engine/EngineNotice.h"
#include "engine/PayOrder.h"
#include "engine/SimeSikyuRow.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/datetime.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "shell/core/RefundCarry.h"

#include <QStringList>

#include <cmath>
#include <unordered_set>
#include <vector>

namespace wd {

namespace {

// The routine named in a database error report for steps that set no name of their own.
const QString kRun = QStringLiteral("bbtnKousinClick");

// "Name1, Name2, ..." for fields numbered from..to ("#" marks the number,
// "##" a two-digit one).
QStringList numbered(const QString& pattern, int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i) {
        QString n = pattern;
        // The double mark is tested first, because replacing single marks would turn
        // "KyuyoSikyu##" into "KyuyoSikyu11" for month 1 instead of "KyuyoSikyu01".
        if (n.contains(QLatin1String("##")))
            n.replace(QLatin1String("##"), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
        else
            n.replace(QLatin1Char('#'), QString::number(i));
        names << n;
    }
    return names;
}

// "a = v, b = v, ..." with the names quoted (some begin with a digit).
QString assign(const QStringList& names, const QString& value)
{
    // value goes into the SQL as it stands, so it has to be a literal such as 0 or NULL. Names A
    // and B with 0 give "A" = 0, "B" = 0.
    QStringList parts;
    for (const QString& n : names)
        parts << QStringLiteral("\"%1\" = %2").arg(n, value);
    return parts.join(QStringLiteral(", "));
}

// The text may hold several statements separated by ";", and a parameter they share, such as :Year
// in dropOldHistory, is bound once for the whole text.
int exec(const db::Database& company, const QString& sql, const QVariantMap& params = {})
{
    db::Query q(company, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.bind(it.key(), it.value());
    return q.execSQL();
}

// ---------------------------------------------------------------- step 2, employees

void clearPreviousEmployer(const db::Database& company)
{
    // The flag selects the rows and is cleared in the same statement, so a second run finds
    // nothing to change.
    exec(company, QStringLiteral("UPDATE mSyain SET ZensyokuFlg = 0, ZenKaisyaNM = NULL, ZenSyunyu = 0, "
                                 "ZenSyaho = 0, ZenSyotoku = 0 WHERE ZensyokuFlg = 1"));
}

// The rounding carried into the next payment: the total slot 52 (salary) or
// 59 (bonus) of each payslip of the year's last payment.
void carryRounding(const db::Database& company, const TSikyuOrder& order)
{
    // order lists payment codes in paying order with 0 in unused positions, so the scan ends on
    // the code of the last payment: 12 for the December salary, or 14 when the second bonus is
    // paid after it.
    int last = 0;
    for (int pos = 1; pos <= 16; ++pos) {
        if (order[pos] != 0)
            last = order[pos];
    }
    if (last == 0)
        return;
    // Codes 13 to 16 are bonus rounds 1 to 4, so code 14 is looked up as ShikyuKubun 1 and
    // ShikyuKai 2.
    const bool bonus = last > 12;
    const int slotKey = bonus ? 59 : 52;
    QStringList cols{QStringLiteral("SyainKey")};
    // Field 0 is the employee, fields 1 to 7 the keys and 8 to 14 the amounts, so the amount of
    // slot 3 is field 10. The reading below depends on this column order.
    cols << numbered(QStringLiteral("GokeiKey#"), 1, 7) << numbered(QStringLiteral("GokeiKin#"), 1, 7);
    db::Query q(company, QStringLiteral("SELECT %1 FROM tMeisai WHERE ShikyuKubun = :ShikyuKubun "
                                        "AND ShikyuKai = :ShikyuKai")
                             .arg(cols.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("ShikyuKubun"), bonus ? 1 : 0);
    q.bind(QStringLiteral("ShikyuKai"), bonus ? last - 12 : last);
    db::Query set(company, QStringLiteral("UPDATE mSyain SET ZenkaiHasuu = :Kin WHERE SearchKey = :Syain"));
    for (q.open(); !q.eof(); q.next()) {
        for (int slot = 1; slot <= 7; ++slot) {
            // The total has no fixed slot and is found by its key. A payslip without that key
            // leaves the employee's ZenkaiHasuu as it was.
            if (q.field(slot).asInteger() != slotKey)
                continue;
            set.bind(QStringLiteral("Kin"), q.field(7 + slot).asCurrency());
            set.bind(QStringLiteral("Syain"), q.field(0).asInteger());
            set.execSQL();
            break;
        }
    }
}

// A commuting allowance paid every 3 or 6 months keeps its place in the
// cycle: its start month becomes the month of the cycle it falls in.
void realignCommuting(const db::Database& company)
{
    // Start month 10 becomes 1 in the 3-month cycle and 4 in the 6-month cycle, and 12 becomes 0
    // in both. Start months below the cycle length are already in place and are not touched.
    exec(company, QStringLiteral("UPDATE tSTukin SET StartMonth = StartMonth % 3 "
                                 "WHERE SikyuKankaku = 1 AND StartMonth >= 3; "
                                 "UPDATE tSTukin SET StartMonth = StartMonth % 6 "
                                 "WHERE SikyuKankaku = 2 AND StartMonth >= 6"));
}

void clearMonthFlags(const db::Database& company)
{
    exec(company, QStringLiteral("UPDATE mSyain SET %1")
                      .arg(assign(numbered(QStringLiteral("KyuyoSo#"), 1, 12) + numbered(QStringLiteral("SyoyoSo#"), 1, 4),
                                  QStringLiteral("0"))));
}

// The over/under amount of the adjustment, carried as each employee chose:
// 1 always, 2 a refund only, 3 a collection only.
void carryOverUnder(const db::Database& company)
{
    // Has to run before clearYearEnd sets KabusokuKin to 0 in tNenchoData. An amount of -5000 is
    // carried for choices 1 and 2 but not for 3. The condition also requires a tNenchoData row, so
    // employees without one keep their present values.
    exec(company, QStringLiteral(
                      "UPDATE mSyain SET "
                      "KabusokuOverKin = (SELECT COALESCE(KabusokuKin, 0) FROM tNenchoData n WHERE n.Syain = mSyain.SearchKey), "
                      "KabusokuOverKinPrn = (SELECT COALESCE(KabusokuKin, 0) FROM tNenchoData n WHERE n.Syain = mSyain.SearchKey) "
                      "WHERE EXISTS (SELECT 1 FROM tNenchoData n WHERE n.Syain = mSyain.SearchKey AND "
                      "(mSyain.KabusokuOverKbn = 1 OR (mSyain.KabusokuOverKbn = 2 AND n.KabusokuKin < 0) OR "
                      "(mSyain.KabusokuOverKbn = 3 AND n.KabusokuKin > 0)))"));
}

// ---------------------------------------------------------------- step 3, bonus base

void procSyoyoCalcuUpdate(const db::Database& company)
{
    // The table is rebuilt from the payslips of salary 12, so this must run before tMeisai is
    // emptied.
    exec(company, QStringLiteral("DELETE FROM tSyoyoCalcu"));
    // The item keys are read once into a set, so that testing the 35 slots of each payslip needs
    // no further query.
    std::unordered_set<int> bonusItems;
    {
        db::Query items(company, QStringLiteral("SELECT SearchKey FROM mKoumoku WHERE SyouyoKeisan = 1"));
        for (items.open(); !items.eof(); items.next())
            bonusItems.insert(items.field(0).asInteger());
    }
    QStringList cols{QStringLiteral("SyainKey")};
    // The column order fixes the field numbers used below: 0 the employee, 1 to 35 the pay keys,
    // 36 to 70 the pay amounts, 71 to 98 the deduction keys and 99 to 126 the deduction amounts.
    cols << numbered(QStringLiteral("SikyuKey#"), 1, 35) << numbered(QStringLiteral("SikyuKin#"), 1, 35)
         << numbered(QStringLiteral("KoujoKey#"), 1, 28) << numbered(QStringLiteral("KoujoKin#"), 1, 28);
    db::Query q(company, QStringLiteral("SELECT %1 FROM tMeisai WHERE ShikyuKubun = 0 AND ShikyuKai = 12 "
                                        "ORDER BY SearchKey")
                             .arg(cols.join(QStringLiteral(", "))));
    db::Query add(company, QStringLiteral("INSERT INTO tSyoyoCalcu (SyainKey, SyoyoCalcuObj, SyoyoKazeiObj) "
                                          "VALUES (:Syain, :Calcu, :Kazei)"));
    for (q.open(); !q.eof(); q.next()) {
        double base = 0, taxBase = 0;
        for (int slot = 1; slot <= 35; ++slot) {
            // Several pay items may count towards the bonus base, so their amounts are added up.
            if (bonusItems.count(q.field(slot).asInteger()))
                base += q.field(35 + slot).asCurrency();
        }
        for (int slot = 1; slot <= 28; ++slot) {
            // Here a single slot is wanted, so the search stops at the first match; without one
            // taxBase stays 0.
            if (q.field(70 + slot).asInteger() == 40) {
                taxBase = q.field(98 + slot).asCurrency();
                break;
            }
        }
        // A row is added for each payslip read, even when both amounts are 0.
        add.bind(QStringLiteral("Syain"), q.field(0).asInteger());
        add.bind(QStringLiteral("Calcu"), base);
        add.bind(QStringLiteral("Kazei"), taxBase);
        add.execSQL();
    }
}

// ---------------------------------------------------------------- step 8, leavers

// The rows an employee leaves behind, by table and key column.
struct EmployeeRows {
    // Both names are put into the SQL text, since a table or column name cannot be a bound
    // parameter.
    const char* table;
    const char* key;
};
// The key column holds the employee's key under different names. mSyain stands last, so the
// employee's own row goes after the rows that belong to it.
constexpr EmployeeRows kLeaverRows[] = {
    {"tYukyu", "Syain"},         {"tSTukin", "Syain"},        {"tSKoteiT", "Syain"},
    {"tSFuri", "Syain"},         {"tSyaho", "SyainKey"},      {"tNenchoData", "Syain"},
    {"tNenHkn", "SearchKey"},    {"tBeforeMeisai", "SyainKey"}, {"tBMFree", "SyainKey"},
    {"tBeforeHoken", "SyainKey"}, {"tWMSyain", "SyainKey"},    {"mSyain", "SearchKey"},
};

void deleteLeavers(const db::Database& company, const QString& caption)
{
    // Without a last closing date there is no limit to compare with, and nobody is deleted.
    const TDateTime lastClosing = funcBeforeLastSimebi(caption);
    if (lastClosing <= 0)
        return;
    // The keys are collected first, so that the reading of mSyain is over before its rows are
    // deleted.
    std::vector<int> keys;
    {
        db::Query q(company, QStringLiteral("SELECT SearchKey, TaisyokuDay FROM mSyain "
                                            "WHERE SyugyoKbn IN (1, 2, 5) ORDER BY SearchKey"));
        for (q.open(); !q.eof(); q.next()) {
            const TDateTime left = q.field(1).asDateTime();
            // The closing day itself counts: with a closing on 20 December, someone who left that
            // day is deleted, while someone who left on the 21st stays. An unset leaving date
            // keeps the employee too.
            if (left > 0 && left <= lastClosing)
                keys.push_back(q.field(0).asInteger());
        }
    }
    // With no leavers the IN list below would have nothing to hold.
    if (keys.empty())
        return;
    QVariantList list;
    for (int k : keys)
        list << k;
    for (const EmployeeRows& r : kLeaverRows) {
        db::Query q(company, QStringLiteral("DELETE FROM %1 WHERE %2 IN (:Syain)")
                                 .arg(QLatin1String(r.table), QLatin1String(r.key)));
        q.bindList(QStringLiteral("Syain"), list);
        q.execSQL();
    }
}

// ---------------------------------------------------------------- steps 9, 10

void clearYearEnd(const db::Database& company)
{
    // The rows stay and only the listed columns are emptied. carryOverValue and carryOverUnder
    // read KabusokuKin, so both must be finished before this.
    const QStringList results = {
        "KazeiKyuyo",    "KazeiSyoyo",     "KazeiGenbutsu",  "KazeiZensyoku",   "SyahoKyuyo",   "SyahoSyoyo",
        "SyahoZensyoku", "GensenKyuyo",    "GensenSyoyo",    "GensenZensyoku",  "GenzeiKyuyo",  "GenzeiSyoyo",
        "KoujyoGoKingaku", "ISeimeiHoken", "NenkinHoken",    "LSongaiHoken",    "SSongaiHoken", "HaiguSyotoku",
        "SyahoSinKoku",  "KigyouKyosai",   "ISeimeiKoujyo",  "NenkinKoujyo",    "SeimeiKoujyo", "LSongaiKoujyo",
        "SSongaiKoujyo", "SongaiKoujyo",   "HaiguTokuKoujyo", "KisoKoujyo",     "HaiguKoujyo",  "FuyouKoujyo",
        "SyogaiKoujyo",  "SonotaKoujyo",   "SyotokuKoujyo",  "SabikiKazei",     "Nenzei",       "JyutakuKoujyo",
        "NenchoNenzei",  "TeiritsuKoujyo", "KakuteiNenzei",  "KabusokuKin",     "Kanpu",        "KigyouKyosaiK",
        "KokuminNenkin", "ISeimeiHoken2",  "KaigoHoken",     "KaigoKoujyo",     "NenkinHoken2", "Miharaikin",
        "Michosyukin",   "TukinSeisanKin"};
    // This list serves both tables below; these columns become NULL where the amounts become 0.
    const QStringList texts = numbered(QStringLiteral("Tekiyo#"), 1, 4) << QStringLiteral("TukinSeisan");
    exec(company, QStringLiteral("UPDATE tNenchoData SET %1, %2")
                      .arg(assign(results, QStringLiteral("0")), assign(texts, QStringLiteral("NULL"))));
    const QStringList declared = {
        "HaiguSyotoku",  "HaiguTokuKoujyo", "ISeimeiHoken",  "ISeimeiKoujyo", "NenkinHoken", "NenkinKoujyo",
        "SeimeiKoujyo",  "LSongaiHoken",    "LSongaiKoujyo", "SSongaiHoken",  "SSongaiKoujyo", "SongaiKoujyo",
        "SyahoSinkoku",  "KigyouKyosai",    "JyutakuKoujyo", "KigyouKyosaiK", "KokuminNenkin", "ISeimeiHoken2",
        "KaigoHoken",    "KaigoKoujyo",     "NenkinHoken2",  "Miharaikin",    "Michosyukin",  "TukinSeisanKin"};
    exec(company, QStringLiteral("UPDATE tNenHkn SET %1, %2")
                      .arg(assign(declared, QStringLiteral("0")), assign(texts, QStringLiteral("NULL"))));
}

void clearStatutory(const db::Database& company, const TKaisyaDef& k)
{
    // A leaver after the closing date of salary 12 is kept. k still holds the closing year's date
    // here, whatever happens to the tables.
    db::Query gone(company, QStringLiteral("DELETE FROM tChoTai WHERE TaisyokuDay IS NULL OR TaisyokuDay <= :Simebi"));
    gone.bindDateTime(QStringLiteral("Simebi"), k.KyuyoSimebi12);
    gone.execSQL();
    const QStringList section1 = {"1_A_Jinin",  "1_A_NoGensenJinin", "1_A_Shiharai",   "1_A_Gensen",
                                  "1_A_HeiRanShiharai", "1_A_HeiRanGensen", "1_B_Jinin", "1_B_Shiharai",
                                  "1_B_Gensen", "1_SaigaiJinin",     "1_SaigaiYuuyo", "1_Baitai"};
    // IS NOT also matches a row whose Kaisya is NULL, which <> would pass over, so only rows of
    // company 1 remain to be cleared.
    exec(company, QStringLiteral("DELETE FROM tHouCho WHERE Kaisya IS NOT 1; "
                                 "UPDATE tHouCho SET %1, \"1_Tekiyou\" = NULL WHERE Kaisya = 1")
                      .arg(assign(section1, QStringLiteral("0"))));
}

// ---------------------------------------------------------------- step 11, pay dates

void movePayDates(const db::Database& company, const TKaisyaDef& k)
{
    {
        // The old closing date of salary 12 is noted in the first row before the calendar moves
        // on; it is left empty when no date is set.
        db::Table taihi(company, QStringLiteral("tTaihiKbn.Db"));
        taihi.first();
        if (!taihi.eof()) {
            taihi.edit();
            taihi.field(QStringLiteral("Set3"))
                .setAsString(k.KyuyoSimebi12 > 0 ? formatDate(k.KyuyoSimebi12) : QString());
            taihi.post();
        }
    }
    db::Table t(company, QStringLiteral("mSimeSikyu.Db"));
    // Works on the record t is editing at that moment. An unset date stays unset instead of
    // turning into a date of the next year.
    const auto move = [&t](const QString& name, bool lastDay) {
        const db::Field f = t.field(name);
        const TDateTime d = f.asDateTime();
        if (d > 0)
            f.setAsDateTime(nextYearDate(d, lastDay));
    };
    for (t.first(); !t.eof(); t.next()) {
        t.edit();
        // A day of 99 stands for the month's end, so such dates go to the last day of the same
        // month next year: 28 February 2023 becomes 29 February 2024.
        const bool payEnd = t.field(QStringLiteral("Sikyubi")).asInteger() == 99;
        const bool closeEnd = t.field(QStringLiteral("Simebi")).asInteger() == 99;
        t.field(QStringLiteral("KyuyoKaisiMM")).setAsInteger(1);
        for (const QString& n : numbered(QStringLiteral("KyuyoSikyu##"), 1, 12))
            move(n, payEnd);
        for (const QString& n : numbered(QStringLiteral("KyuyoSimebi##"), 1, 12))
            move(n, closeEnd);
        t.field(QStringLiteral("SyoyoKaisiKai")).setAsInteger(1);
        // Bonus dates have no month-end setting here and keep their day where the month has it.
        for (const QString& n : numbered(QStringLiteral("SyoyoSikyu##"), 1, 4))
            move(n, false);
        t.field(QStringLiteral("KyuyoSyoriMM")).setAsInteger(0);
        t.field(QStringLiteral("SyoyoSyoriKai")).setAsInteger(0);
        move(QStringLiteral("NenchoSikyubi"), false);
        t.post();
    }
}

// ---------------------------------------------------------------- steps 12, 13

void raiseCompanyYear(const db::Database& company, double carryOver)
{
    // A negative result of carryOverValue is stored as 0, so -3000 carries nothing over.
    // KurikosiKanpuMM 0 starts the new year without a cut-off month.
    exec(company, QStringLiteral("UPDATE mKaisya SET SyoriNen = SyoriNen + 1, KurikosiCyouka = :Carry, "
                                 "KurikosiKanpuMM = 0"),
         {{QStringLiteral("Carry"), carryOver > 0 ? carryOver : 0.0}});
}

// A dependant is a minor in year Q unless born on or before 2 January of
// Q - 19.
void setMinors(const db::Database& company)
{
    // The year is read from the table after raiseCompanyYear has raised it, so the order of these
    // two steps matters: run earlier, the limit would be a year too low.
    db::Query year(company, QStringLiteral("SELECT SyoriNen FROM mKaisya ORDER BY Searchkey"));
    year.open();
    if (year.eof())
        return;
    const int q = year.field(0).asInteger();
    db::Query set(company, QStringLiteral("UPDATE tFuyouSet SET MiseinenKbn = CASE WHEN "
                                          "COALESCE((SELECT BirthDay FROM mSyain WHERE SearchKey = tFuyouSet.Syain), '') "
                                          "< :Limit THEN 0 ELSE 1 END "
                                          "WHERE EXISTS (SELECT 1 FROM mSyain WHERE SearchKey = tFuyouSet.Syain)"));
    // For the new year 2025 the limit is 3 January 2006. The comparison is a plain "less than", so
    // a BirthDay of 2 January 2006 gives 0 and one of 3 January gives 1.
    set.bindDateTime(QStringLiteral("Limit"), encodeDate(q - 19, 1, 3));
    set.execSQL();
}

// ---------------------------------------------------------------- steps 14 to 20

void clearWebPayslips(const db::Database& company)
{
    const QString dates = assign(numbered(QStringLiteral("WebMeisaiKDate#"), 1, 12) +
                                     numbered(QStringLiteral("WebMeisaiSDate#"), 1, 4) +
                                     QStringList{QStringLiteral("WebMeisaiGDate")},
                                 QStringLiteral("NULL"));
    // In tWebMeisai only the row with the lowest key is changed, while in tWMSyain the dates and
    // the sending flags are reset for each employee row.
    exec(company, QStringLiteral("UPDATE tWebMeisai SET %1 WHERE SearchKey = (SELECT MIN(SearchKey) FROM tWebMeisai); "
                                 "UPDATE tWMSyain SET WebMeisaiSosinFlg = '00000000000000000', %1")
                      .arg(dates));
}

void resetCounters(const db::Database& company)
{
    // tMeisai has been emptied by an earlier step, so its count can start again from 0.
    exec(company, QStringLiteral("UPDATE mReCount SET MEISAI = 0"));
}

void resetProcessingNumber(const db::Database& company)
{
    // Only the row with the lowest key is reset, and it takes key 1 itself.
    exec(company, QStringLiteral("UPDATE tSyoriNo SET SearchKey = 1, SyoriNo = 0, KeisanKbn = 0 "
                                 "WHERE SearchKey = (SELECT MIN(SearchKey) FROM tSyoriNo)"));
}

void clearDepartmentFlags(const db::Database& company)
{
    exec(company, QStringLiteral("UPDATE mBumon SET BSousinFlg1 = 0, BJusinFlg1 = 0, BSousinFlg2 = 0, "
                                 "BJusinFlg2 = 0, BSousinFlg4 = 0, BJusinFlg4 = 0"));
}

void dropOldHistory(const db::Database& company, int year)
{
    // Only this one year is deleted, not the years before it. The caller passes the year before
    // the closing one, so closing 2024 removes 2023 and keeps 2024.
    exec(company, QStringLiteral("DELETE FROM tBeforeMeisai WHERE SyoriNen = :Year; "
                                 "DELETE FROM tBMFree WHERE SyoriNen = :Year; "
                                 "DELETE FROM tBeforeHoken WHERE SyoriNen = :Year"),
         {{QStringLiteral("Year"), year}});
}

void procSyoSokaUpdate(const db::Database& company)
{
    exec(company, QStringLiteral("UPDATE tSyoSoka SET YOTEIYMD = NULL, TODOKEYMD = NULL"));
}

// Operations logged up to 00:00 on 31 December two years back.
void dropOldOperations(const db::Database& company, int year)
{
    db::Query q(company, QStringLiteral("DELETE FROM mOpHist WHERE LogonTime <= :Date1"));
    // The caller passes the closing year less 2. Closing 2024 gives 31 December 2022 at 00:00, so
    // a logon later on that day is kept.
    q.bindDateTime(QStringLiteral("Date1"), encodeDate(year, 12, 31));
    q.execSQL();
}

// ---------------------------------------------------------------- steps 22 to 24

// Gives the rows keys base + 1, base + 2, ... in the order of their old
// keys, and returns the last key given (base when the table is empty).
int renumber(const db::Database& company, const QString& table, const QString& key, int base)
{
    // The old and new keys are paired in a temporary table first. Keys 3, 7 and 9 with base 10
    // become 11, 12 and 13. Dropping a leftover table at the start lets the run succeed after one
    // that broke off halfway.
    exec(company, QStringLiteral("DROP TABLE IF EXISTS temp.wd_renumber; "
                                 "CREATE TEMP TABLE wd_renumber (old INTEGER PRIMARY KEY, new INTEGER NOT NULL); "
                                 "INSERT INTO temp.wd_renumber SELECT %2, ROW_NUMBER() OVER (ORDER BY %2) + :Base "
                                 "FROM %1")
                      .arg(table, key),
         {{QStringLiteral("Base"), base}});
    // Through the negatives, so that no new key meets an old one on the way.
    exec(company, QStringLiteral("UPDATE %1 SET %2 = -(SELECT new FROM temp.wd_renumber WHERE old = %1.%2); "
                                 "UPDATE %1 SET %2 = -%2")
                      .arg(table, key));
    // The highest new key already includes the base. An empty table has no maximum, and COALESCE
    // then gives the base back.
    db::Query last(company, QStringLiteral("SELECT COALESCE(MAX(new), :Base) FROM temp.wd_renumber"));
    last.bind(QStringLiteral("Base"), base);
    last.open();
    const int result = last.field(0).asInteger();
    // Closed before the DROP, because a read still open on the temporary table would keep it from
    // being dropped.
    last.close();
    exec(company, QStringLiteral("DROP TABLE temp.wd_renumber"));
    return result;
}

void setCounter(const db::Database& company, const QString& counter, int value)
{
    // The counter holds the last key given, so it has to be set after each renumbering; a lower
    // value would lead to keys already in use.
    exec(company, QStringLiteral("UPDATE mReCount SET %1 = :Value WHERE SearchKey = (SELECT MIN(SearchKey) FROM mReCount)")
                      .arg(counter),
         {{QStringLiteral("Value"), value}});
}

void renumberHistory(const db::Database& company)
{
    // With 500 payslips in the history the chosen items start at 501, and BMEISAI takes the last
    // key of the two tables. When tBMFree is empty, renumber returns its base and BMEISAI becomes
    // 500.
    const int payslips = renumber(company, QStringLiteral("tBeforeMeisai"), QStringLiteral("SearchKey"), 0);
    // The chosen items share the payslip history's key series.
    setCounter(company, QStringLiteral("BMEISAI"),
               renumber(company, QStringLiteral("tBMFree"), QStringLiteral("SearchKey"), payslips));
}

// The run's progress texts, one before each group of steps.
QString doing(const char* what)
{
    return QString::fromUtf8(what) + QStringLiteral("しばらくお待ち下さい。");
}

}  // namespace

TDateTime nextYearDate(TDateTime date, bool lastDay)
{
    // An unset date is handed back unchanged, as it has no year to move.
    if (date <= 0)
        return date;
    int y = 0, m = 0, d = 0;
    decodeDate(date, y, m, d);
    const int days = daysInMonth(y + 1, m);
    // A day that the month lacks next year is cut to its last day: 29 February 2024 becomes 28
    // February 2025.
    return encodeDate(y + 1, m, lastDay || d > days ? days : d);
}

QString nenjiUpYearLabel(const TKaisyaDef& k, const QString& caption)
{
    if (k.GengoKubun != 0)
        return QString::number(k.SyoriNen) + QStringLiteral("年度");
    // The era is taken as of 31 December, so a year in which the era changes, such as 2019, is
    // named by the later one.
    return funcGenDtToGengo(caption, 0, encodeDate(k.SyoriNen, 12, 31)) + QStringLiteral("年度");
}

// Expects an open transaction of the caller and commits nothing itself. Errors leave as
// exceptions, and routine then still names the step that was running.
void procNenjiUpSteps(const db::Database& company, const QString& caption, QString& routine)
{
    const TKaisyaDef& k = KaisyaDef;
    EngineNotice& notice = engineNotice();
    routine = kRun;
    // The closing year. raiseCompanyYear changes the table and not KaisyaDef, so the later steps
    // can go on counting from this value.
    const int p = k.SyoriNen;

    TSikyuOrder order{};
    // The empty text tells funcNenjiUpRun that the user has already had the message, so none is
    // shown twice.
    if (!procSikyuJyuni(order))
        throw EngineError(QString());  // reported by procSikyuJyuni
    // Worked out before the steps below empty tNenchoMeisai and clear the adjustment results, and
    // kept until raiseCompanyYear stores it.
    const double carryOver = carryOverValue(carryYearOf(company, k, order));

    notice.progressStep(doing("社員データを更新中です。"));
    clearPreviousEmployer(company);
    // Reads the payslips of the last payment, which are deleted further down.
    carryRounding(company, order);
    realignCommuting(company);
    clearMonthFlags(company);
    carryOverUnder(company);

    notice.progressStep(doing("賞与計算対象データを更新中です。"));
    routine = QStringLiteral("procSyoyoCalcuUpdate");
    procSyoyoCalcuUpdate(company);
    routine = kRun;

    notice.progressStep(doing("年末調整明細データを削除中です。"));
    exec(company, QStringLiteral("DELETE FROM tNenchoMeisai"));

    notice.progressStep(doing("社会保険データを更新中です。"));
    // Only the rows of the year before the closing one go; those of the closing year remain for
    // the new year.
    exec(company, QStringLiteral("DELETE FROM tSyaho WHERE KaiteiYY = :Year"), {{QStringLiteral("Year"), p - 1}});

    notice.progressStep(doing("給与・賞与明細データを削除中です。"));
    // Possible only now that the rounding and the bonus base have been taken from tMeisai.
    exec(company, QStringLiteral("DELETE FROM tMeisaiInput; DELETE FROM tMeisai; DELETE FROM tMeisaiB"));

    notice.progressStep(doing("確定データを更新中です。"));
    exec(company, QStringLiteral("UPDATE tKakutei SET %1, JyuniCount = 0")
                      .arg(assign(numbered(QStringLiteral("KyuyoStart#"), 1, 12) +
                                      numbered(QStringLiteral("KyuyoKakutei#"), 1, 12) +
                                      numbered(QStringLiteral("SyoyoStart#"), 1, 4) +
                                      numbered(QStringLiteral("SyoyoKakutei#"), 1, 4),
                                  QStringLiteral("0"))));

    notice.progressStep(doing("退職者データを削除中です。"));
    deleteLeavers(company, caption);

    notice.progressStep(doing("年末調整データを更新中です。"));
    clearYearEnd(company);

    notice.progressStep(doing("法定調書合計表データを更新中です。"));
    clearStatutory(company, k);

    notice.progressStep(doing("支給日データを更新中です。"));
    movePayDates(company, k);

    notice.progressStep(doing("会社データを更新中です。"));
    raiseCompanyYear(company, carryOver);

    notice.progressStep(doing("扶養データを更新中です。"));
    setMinors(company);

    notice.progressStep(doing("Ｗｅｂ明細書配信用データを更新中です。"));
    clearWebPayslips(company);

    notice.progressStep(doing("リカウントデータを更新中です。"));
    resetCounters(company);

    notice.progressStep(doing("処理番号データを更新中です。"));
    resetProcessingNumber(company);

    notice.progressStep(doing("部門送受信データを更新中です。"));
    clearDepartmentFlags(company);

    notice.progressStep(doing("過去明細金額データを更新中です。"));
    dropOldHistory(company, p - 1);

    notice.progressStep(doing("賞与支払届印刷設定データを更新中です。"));
    routine = QStringLiteral("procSyoSokaUpdate");
    procSyoSokaUpdate(company);
    routine = kRun;

    notice.progressStep(doing("履歴データを更新中です。"));
    dropOldOperations(company, p - 2);

    notice.progressStep(doing("過去明細金額データの最適化中です。"));
    // The renumbering comes after the deletions of leavers and old rows, so the gaps these left
    // are closed as well.
    renumberHistory(company);

    notice.progressStep(doing("社会保険データの最適化中です。"));
    setCounter(company, QStringLiteral("SYAHO"),
               renumber(company, QStringLiteral("tSyaho"), QStringLiteral("SearchKey"), 0));

    notice.progressStep(doing("履歴データの最適化中です。"));
    setCounter(company, QStringLiteral("OPHST"),
               renumber(company, QStringLiteral("mOpHist"), QStringLiteral("Searchkey"), 0));

    notice.progressStep(QString());
}

// True when payslips exist but no adjustment detail rows do. A year without any payslips has
// nothing to lose and gives false, so the second question is not asked for it.
bool funcYearEndMissing(const db::Database& company)
{
    const auto any = [&](const QString& sql) {
        db::Query q(company, sql);
        q.open();
        return !q.eof();
    };
    return any(QStringLiteral("SELECT 1 FROM tMeisai LIMIT 1")) && !any(QStringLiteral("SELECT 1 FROM tNenchoMeisai LIMIT 1"));
}

RolloverResult funcNenjiUpRun(const db::Database& company, const QString& caption, const TRolloverHooks& hooks)
{
    EngineNotice& notice = engineNotice();
    const QString label = nenjiUpYearLabel(KaisyaDef, caption);
    // Both questions come before the backup, so an operator who declines leaves the backups and
    // the data as they were.
    if (!notice.message(label + QStringLiteral(" 年度更新を開始します。,よろしいですか？"), MsgKind::Confirmation))
        return RolloverResult::Cancelled;
    // The rollover empties the year's payslips: a year whose adjustment was
    // never settled in a payment is said so before anything is lost.
    if (funcYearEndMissing(company)
        && !notice.message(label + QStringLiteral(" の年末調整が行われていません。,"
                                                  "年度更新を行うと、この年度の給与・賞与の明細データは削除されます。,,"
                                                  "年度更新を続けてもよろしいですか？"),
                           MsgKind::Confirmation))
        return RolloverResult::Cancelled;

    TBackupRotation rotation;
    if (hooks.beforeBackup)
        hooks.beforeBackup();
    const bool saved = rotation.rotate(company);
    // Called whether or not the backup succeeded, so that what beforeBackup prepared can be ended
    // in both cases.
    if (hooks.afterBackup)
        hooks.afterBackup();
    if (!saved) {
        notice.message(rotation.failureMessage(), MsgKind::Error);
        // The transaction has not been opened yet, so there is nothing to roll back.
        return RolloverResult::BackupFailed;
    }

    // Called from the handlers, when the transaction has already gone out of scope with the try
    // block. The changes are therefore given up before the rotation is undone.
    const auto failed = [&] {
        rotation.undo();
        notice.message(label + QStringLiteral(" 年度更新に失敗しました。,再度、年度更新処理を行って下さい。"),
                       MsgKind::Information);
        return RolloverResult::Failed;
    };
    QString routine = kRun;
    try {
        // A copy of the record as it was before the steps; next starts from it and takes over only
        // what the new year changes.
        const TKaisyaDef closing = KaisyaDef;
        db::Transaction tr(company);
        // The copy was made before the transaction (without the operator's
        // in-use row): the commit that moves the year keeps the rotation.
        rotation.mark(company);
        {
            EngineProgress progress(22);
            notice.progressStep(doing("繰越超過税額の計算中です。"));
            procNenjiUpSteps(company, caption, routine);
        }
        // The new year's calendar into the company record, read inside the
        // transaction so that what it holds is what commits.
        TKaisyaDef next = closing;
        {
            db::Table t(company, QStringLiteral("mSimeSikyu.Db"));
            for (t.first(); !t.eof(); t.next())
                engine::procSimeSikyuGlobalSet(t, next);
            db::Query c(company, QStringLiteral("SELECT KurikosiCyouka FROM mKaisya ORDER BY Searchkey"));
            c.open();
            // Read back from the table, so the floor at 0 is included. Rounding matters because a
            // product just below a whole number would otherwise lose one unit.
            if (!c.eof())
                next.KurikosiCyouka = std::int64_t(std::llround(c.field(0).asCurrency() * double(kCurrencyScale)));
        }
        // These two repeat in memory what raiseCompanyYear wrote to the table, so record and table
        // agree after the commit.
        next.SyoriNen = closing.SyoriNen + 1;
        next.KurikosiKanpuMM = 0;
        // The order counts: the backup rotation is made final and the new record becomes current
        // only once the commit has succeeded. If it throws, KaisyaDef still describes the closing
        // year.
        tr.commit();
        rotation.keep();
        KaisyaDef = next;
    } catch (const db::DbError& e) {
        notice.databaseError(e, caption, routine);
        return failed();
    } catch (const EngineError& e) {
        // An empty text means the cause was already reported, and only the general failure message
        // follows.
        if (!e.text().isEmpty())
            notice.message(e.text(), MsgKind::Error);
        return failed();
    }
    notice.message(label + QStringLiteral(" 年度更新は正常に終了しました。"), MsgKind::Information);
    return RolloverResult::Done;
}

}  // namespace wd
