/*
 * Loads, prepares and saves one employee as a TSyainEdit, which holds the master row together with
 * its child lists. funcSyainRead, funcSyainNew and funcSyainCopy fill an edit, and
 * funcUpdateRecord stores it. The save normalises the row, replaces the child rows, writes mSyain
 * and then brings the payslips, the year-end data and the paid-leave register into line, in one
 * transaction. Rows travel as values by column name, with dates as doubles where 0 means unset,
 * and two field lists decide which columns are copied and which are stored. The save takes company
 * settings and the period in process from the global KaisyaDef and needs the engine's tables open.
 */
#include "masters/SyainRecord.h"

#include "platform/core/cp932.h"

#include "attendance/uSGRec.h"
#include "engine/dmMeisai.h"
#include "engine/EngineData.h"
#include "engine/NenchoFollow.h"
#include "engine/PayslipBatch.h"
#include "engine/uMaster.h"
#include "engine/uMeisai.h"
#include "engine/uNencho.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "masters/KaisyaMyNumber.h"
#include "masters/KaisyaRecord.h"
#include "masters/MasterSteps.h"
#include "masters/SyainTanka.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <cmath>

namespace wd::masters {

namespace {

// Both ends are included and the numbers are not zero-padded: KyuyoSo from 1 to 12 gives KyuyoSo1
// up to KyuyoSo12. A from above to gives an empty list.
QStringList numbered(const QString& stem, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << stem + QString::number(i);
    return out;
}

// Turns a plain char pointer into a column name, which QStringLiteral cannot do because it needs a
// literal; the loops over name lists depend on it. It reads Latin-1, so Japanese text must go
// through fromUtf8 instead.
const QString S(const char* s)
{
    return QString::fromLatin1(s);
}

// The dates of the row; everything else keeps the type of its field.
bool isDateType(db::FieldType t)
{
    return t == db::FieldType::Date || t == db::FieldType::DateTime;
}

// Stands in for a null of the given column type, so that a row holds a typed value that later
// conversions can use. Dates get a floating 0, the unset mark that funcRowDate and
// procSyainRowWrite test for.
QVariant emptyValue(db::FieldType t)
{
    switch (t) {
    case db::FieldType::Boolean: return false;
    case db::FieldType::String:
    case db::FieldType::Memo: return QString();
    case db::FieldType::Float:
    case db::FieldType::Currency: return 0.0;
    default: return isDateType(t) ? QVariant(0.0) : QVariant(0);
    }
}

// Every column of mSyain with its empty value.
RowValues emptySyainRow(const db::Database& company)
{
    // Built from the table definition and not from a field list, so a column missing from
    // syainRecFields still has a value in a new row.
    RowValues row;
    for (const db::FieldDef& f : company.tableDef(QStringLiteral("mSyain.DB")).fields)
        row.set(f.name, emptyValue(f.type));
    return row;
}

// The first layout of a pay kind; -1 when there is none.
int firstLayout(const db::Database& company, int kind)
{
    // The lowest SearchKey of the kind wins, since the rows are ordered before the limit.
    // funcSyainRecInit stores the -1 as it is when no layout exists.
    db::Query q(company, QStringLiteral("SELECT SearchKey FROM tMeisaiDesign WHERE Sikyukbn = :K ORDER BY SearchKey LIMIT 1"));
    q.bind(QStringLiteral("K"), kind);
    q.open();
    return q.eof() ? -1 : q.field(0).asInteger();
}

// The import code a new employee shows: the counter's next value, read
// without drawing it.
QString nextInportCode(const db::Database& company)
{
    // This is a preview: the counter stays as it was, and funcUpdateRecord draws the real key
    // later. An empty mReCount counts as 0 and shows 1.
    db::Query q(company, QStringLiteral("SELECT SYAIN FROM mReCount"));
    q.open();
    return QString::number((q.eof() ? 0 : q.field(0).asInteger()) + 1);
}

// Drops the time of day so that dates compare by whole days: 45000.75 becomes 45000. Zero and
// negative values both come out as 0, the unset mark.
TDateTime dayOnly(TDateTime d)
{
    return d > 0 ? std::floor(d) : 0;
}

// The stored forms the save gives the row before it is written.
void applyStoreRules(RowValues& row, const TKaisyaDef& k)
{
    for (const char* f : {"WorkDaysMonth", "WorkTimeDay", "WorkTimeMonth"})
        row.set(S(f), funcCut2(row.value(S(f)).toDouble()));
    // Without the flag, the values entered for the previous employer are wiped, so figures left
    // from an earlier choice cannot stay in the stored row.
    if (!row.b(QStringLiteral("ZensyokuFlg"))) {
        for (const char* f : {"ZenSyunyu", "ZenSyaho", "ZenSyotoku"})
            row.set(S(f), 0.0);
        row.set(QStringLiteral("ZenKaisyaNM"), QString());
        row.set(QStringLiteral("ZenAddress"), QString());
        // A date of 0.0 is written to the table as null by procSyainRowWrite.
        row.set(QStringLiteral("ZenTaisyoku"), 0.0);
    }
    const int status = row.i(QStringLiteral("SyugyoKbn"));
    const TDateTime taisyoku = funcRowDate(row, QStringLiteral("TaisyokuDay"));
    // Both limits go back to 0 first, so an employee whose status is no longer one of leaving does
    // not keep the limits of an earlier save. For a leaver, 0 is replaced by a month or round, or
    // by -1 when there is none.
    row.set(QStringLiteral("LastKyuyo"), 0);
    row.set(QStringLiteral("LastSyoyo"), 0);
    if (funcIsTaisyoku(status)) {
        row.set(QStringLiteral("LastKyuyo"), funcLastKyuyo(taisyoku, funcBeforeLastSimebi(QString::fromUtf8(kSyainCaption)), k));
        row.set(QStringLiteral("LastSyoyo"), funcLastSyoyo(taisyoku, k));
    }
    // A JyugyoinKbn of 0 switches both flags off whatever was entered. The default for a new
    // employee is 2, which leaves them alone.
    if (row.i(QStringLiteral("JyugyoinKbn")) == 0) {
        row.set(QStringLiteral("KoyoFlg"), false);
        row.set(QStringLiteral("RosaiFlg"), false);
    }
    // The hire date fills in the acquisition dates that are still unset; a date already entered is
    // kept. Without a hire date nothing is filled.
    const TDateTime hired = funcRowDate(row, QStringLiteral("NyusyaDay"));
    if (hired > 0)
        for (const char* f : {"KoyoGetDay", "KenkoGetDay", "KonenGetDay", "KikinGetDay"})
            if (funcRowDate(row, S(f)) <= 0)
                procRowDateSet(row, S(f), hired);
    // The age is taken at 1 April of the processing year, not today, so saving on another day of
    // that year gives the same answer. Below 64 the flag is cleared; from 64 on, or with no birth
    // date, it stays as entered.
    const TDateTime birth = funcRowDate(row, QStringLiteral("BirthDay"));
    if (birth > 0 && funcNenrei(0, birth, encodeDate(k.SyoriNen, 4, 1)) < 64)
        row.set(QStringLiteral("MenjyoFlg"), false);
    // This applies to status 1 alone, not to the other leaving statuses 2 and 5. When the leaving
    // day falls on or before the reference day of funcNenchoKijunbi, the year-end method is forced
    // to 6 whatever the user chose. Both sides are cut to whole days, so the same day counts.
    if (status == 1 && dayOnly(funcNenchoKijunbi(k)) >= dayOnly(taisyoku)) {
        row.set(QStringLiteral("NenchoSyori"), 6);
        row.set(QStringLiteral("KabusokuOverKbn"), 0);
    }
}

// The floor of a retiree's last bonus round while a round is in process.
void applyBonusFloor(const db::Database& company, RowValues& row, int key, const TKaisyaDef& k)
{
    // Must run after applyStoreRules, which computes the LastSyoyo that is raised here. It does
    // nothing for employees who have not left or while no bonus round is in process.
    if (!funcIsTaisyoku(row.i(QStringLiteral("SyugyoKbn"))) || k.SyoyoSyoriKai <= 0)
        return;
    db::Query q(company, QStringLiteral("SELECT ShikyuKai FROM tMeisai WHERE SyainKey = :K AND ShikyuKubun = 1 "
                                        "ORDER BY ShikyuKai DESC"));
    q.bind(QStringLiteral("K"), key);
    std::vector<int> rounds;
    for (q.open(); !q.eof(); q.next())
        rounds.push_back(q.field(0).asInteger());
    // The same round number is used for the finalised check and for the floor, so both speak of
    // the round in process.
    const bool finalised = engine::readKakutei().closed(1, k.SyoyoSyoriKai);
    const int floor = funcLastSyoyoFloor(row.b(QStringLiteral("NonSyoyoFlg")), finalised, k.SyoyoSyoriKai, rounds);
    // The value is raised and not lowered: a later round worked out from the leaving date stands.
    if (row.i(QStringLiteral("LastSyoyo")) < floor)
        row.set(QStringLiteral("LastSyoyo"), floor);
}

// The statement must contain the placeholder :K for the employee key, and a name in more must
// match a further placeholder of the statement.
void deleteWhere(const db::Database& company, const QString& sql, int key, const QVariantMap& more = {})
{
    db::Query q(company, sql);
    q.bind(QStringLiteral("K"), key);
    for (auto it = more.begin(); it != more.end(); ++it)
        q.bind(it.key(), it.value());
    q.execSQL();
}

// Child rows are replaced, not compared: the old ones are deleted and the lists of the edit are
// written anew. The lists must therefore be complete, because a row missing from them is gone
// after the save. The caller's transaction keeps the deletes and inserts together.
void writeChildren(const db::Database& company, int key, const TSyainEdit& e)
{
    deleteWhere(company, QStringLiteral("DELETE FROM tSTukin WHERE Syain = :K"), key);
    {
        db::Table t(company, QStringLiteral("tSTukin.DB"));
        // RowID is renumbered from 1 in list order, so deleted rows leave no gaps and readTukin
        // gets the same order back by sorting on it.
        int id = 0;
        for (const TTukinRow& r : e.tukin) {
            t.append();
            t[QStringLiteral("Syain")].setAsInteger(key);
            t[QStringLiteral("RowID")].setAsInteger(++id);
            t[QStringLiteral("KikanNM")].setAsString(r.kikanNM);
            t[QStringLiteral("SikyuHouhou")].setAsInteger(r.sikyuHouhou);
            t[QStringLiteral("SikyuKankaku")].setAsInteger(r.sikyuKankaku);
            t[QStringLiteral("StartMonth")].setAsInteger(r.startMonth);
            t[QStringLiteral("TukinHi")].setAsCurrency(double(r.tukinHi));
            t.post();
        }
    }
    deleteWhere(company, QStringLiteral("DELETE FROM tSFuri WHERE Syain = :K"), key);
    {
        db::Table t(company, QStringLiteral("tSFuri.DB"));
        // The index in furi is the SikyuKbn value itself, and RowID restarts at 1 for both kinds.
        // A row is thus told apart by employee, kind and RowID together.
        for (int kind = 0; kind < 2; ++kind) {
            int id = 0;
            for (const TSFuriRow& r : e.furi[size_t(kind)]) {
                t.append();
                t[QStringLiteral("Syain")].setAsInteger(key);
                t[QStringLiteral("RowID")].setAsInteger(++id);
                t[QStringLiteral("SikyuKbn")].setAsInteger(kind);
                t[QStringLiteral("Santeihouhou")].setAsInteger(r.santeihouhou);
                t[QStringLiteral("SikyuHouhou")].setAsInteger(r.sikyuHouhou);
                t[QStringLiteral("FuriKin")].setAsCurrency(double(r.furiKin));
                t[QStringLiteral("FuriRitu")].setAsInteger(r.furiRitu);
                t[QStringLiteral("FuriMotoCD")].setAsInteger(r.furiMotoCD);
                t[QStringLiteral("FuriSakiCD")].setAsInteger(r.furiSakiCD);
                t[QStringLiteral("KouzaSyumoku")].setAsInteger(r.kouzaSyumoku);
                t[QStringLiteral("KouzaNO")].setAsString(r.kouzaNO);
                t[QStringLiteral("KouzaNM")].setAsString(r.kouzaNM);
                t[QStringLiteral("KouzaKN")].setAsString(r.kouzaKN);
                t.post();
            }
        }
    }
    deleteWhere(company, QStringLiteral("DELETE FROM tSKoteiT WHERE Syain = :K"), key);
    {
        db::Table t(company, QStringLiteral("tSKoteiT.DB"));
        // The list index packs two columns: the quotient by 2 is SikyuKbn and the remainder is
        // KomokuKbn. List 1 is stored as SikyuKbn 0 and KomokuKbn 1. Reordering the lists in the
        // edit would store them under the wrong kinds.
        for (int list = 0; list < kTankaLists; ++list) {
            int id = 0;
            for (const TSKoteiRow& r : e.tanka[size_t(list)]) {
                t.append();
                t[QStringLiteral("Syain")].setAsInteger(key);
                t[QStringLiteral("RowID")].setAsInteger(++id);
                t[QStringLiteral("SikyuKbn")].setAsInteger(list / 2);
                t[QStringLiteral("KomokuKbn")].setAsInteger(list % 2);
                t[QStringLiteral("Komoku")].setAsInteger(r.komoku);
                t[QStringLiteral("Tanka")].setAsCurrency(double(r.tanka));
                t[QStringLiteral("InputKbn")].setAsBoolean(r.inputKbn);
                t[QStringLiteral("KoteiTRec")].setAsInteger(r.koteiTRec);
                t[QStringLiteral("KoteiTCol")].setAsInteger(r.koteiTCol);
                t.post();
            }
        }
    }
}

// Gives a new employee his starting rows in five other tables. It appends without looking for
// existing rows, so it is meant for a key just drawn; an existing employee goes through
// updateFuyouSet instead.
void writeCompanions(const db::Database& company, int key, const RowValues& row, const TSyainEdit& e)
{
    {
        db::Table t(company, QStringLiteral("tFuyouSet.DB"));
        t.append();
        t[QStringLiteral("Syain")].setAsInteger(key);
        for (const char* f : {"HaiguKbn", "KojoHaiguKbn", "HusbandKbn", "MiseinenKbn", "SyogaiKbn", "RonenKbn",
                              "KafuKbn", "GakuseiKbn", "SaigaiKbn", "GaijinKbn"})
            t[S(f)].setAsBoolean(false);
        for (const char* f : {"SumNinzu", "Ippan", "Nensyo", "Tokutei", "Rojin", "DokyoRosin", "IppanSyogai",
                              "TokuSyogai", "DoTokuSyogai", "Syogai", "Kafu"})
            t[S(f)].setAsInteger(0);
        // The one flag here that depends on the master row; updateFuyouSet applies the same test
        // on later saves.
        t[QStringLiteral("OtuRanKbn")].setAsBoolean(row.i(QStringLiteral("GensenKbn")) == 1);
        t.post();
    }
    {
        db::Table t(company, QStringLiteral("tYukyu.DB"));
        t.append();
        t[QStringLiteral("Syain")].setAsInteger(key);
        for (const char* f : {"ZenFuyo", "ZenSyoka", "KonFuyo", "KonSyoka", "YukyuZan"})
            t[S(f)].setAsFloat(0);
        t.post();
    }
    {
        db::Table t(company, QStringLiteral("tNenHKN.DB"));
        t.append();
        t[QStringLiteral("SearchKey")].setAsInteger(key);
        for (const char* f : {"ISeimeiHoken", "NenkinHoken", "LSongaiHoken", "SSongaiHoken", "SyahoSinKoku",
                              "KigyouKyosai", "HaiguSyotoku", "ISeimeiKoujyo", "NenkinKoujyo", "SeimeiKoujyo",
                              "LSongaiKoujyo", "SSongaiKoujyo", "SongaiKoujyo", "HaiguTokuKoujyo", "JyutakuKoujyo",
                              "KigyouKyosaiK", "KokuminNenkin", "ISeimeiHoken2", "KaigoHoken", "KaigoKoujyo",
                              "NenkinHoken2", "Miharaikin", "Michosyukin", "TukinSeisanKin"})
            t[S(f)].setAsCurrency(0);
        t.post();
    }
    {
        db::Table t(company, QStringLiteral("tWMSyain.DB"));
        t.append();
        t[QStringLiteral("SyainKey")].setAsInteger(key);
        t[QStringLiteral("WebMeisaiUse")].setAsBoolean(false);
        t[QStringLiteral("WebMeisaiSSerial")].setAsInteger(0);
        // The column starts as a string of 17 zero characters, not as a number.
        t[QStringLiteral("WebMeisaiSosinFlg")].setAsString(QString(17, QLatin1Char('0')));
        t.post();
    }
    {
        db::Table t(company, QStringLiteral("tZRSyain.DB"));
        // Sixteen rows cover two kinds: indexes 0 to 11 are kind 0, rounds 1 to 12, and indexes 12
        // to 15 are kind 1, rounds 1 to 4. Index 13 gives kind 1, round 2. fcZRSyainCopy fills its
        // buffer by the same mapping, so the two must change together.
        for (int r = 0; r < 16; ++r) {
            t.append();
            t[QStringLiteral("SyainKey")].setAsInteger(key);
            t[QStringLiteral("SikyuKbn")].setAsInteger(r < 12 ? 0 : 1);
            t[QStringLiteral("SyoriKai")].setAsInteger(r < 12 ? r + 1 : r - 11);
            for (int n = 1; n <= 10; ++n) {
                // The buffer counts for a copied employee alone; otherwise the ten entries of the
                // row take their default values.
                const TZRSyainEntry entry = e.fromCopy ? e.zrSyain[size_t(r)][size_t(n - 1)] : TZRSyainEntry{};
                t[QStringLiteral("SyokumuKey%1").arg(n)].setAsInteger(entry.syokumuKey);
                t[QStringLiteral("BCode%1").arg(n)].setAsString(entry.bCode);
                t[QStringLiteral("Ritu%1").arg(n)].setAsCurrency(entry.ritu);
            }
            t.post();
        }
    }
}

// The dependants summary of an existing employee follows his birth date
// and withholding kind.
void updateFuyouSet(const db::Database& company, int key, const RowValues& row, const TKaisyaDef& k)
{
    db::Table t(company, QStringLiteral("tFuyouSet.DB"));
    // An employee without a summary row is skipped and no row is made for him here.
    if (!t.findKey({key}))
        return;
    t.edit();
    const TDateTime birth = funcRowDate(row, QStringLiteral("BirthDay"));
    // The flag is set for births after 2 January of the year 19 years before the processing year.
    // For 2024, a birth on 2 January 2005 gives false and one on 3 January 2005 gives true. An
    // unset birth date is 0 and gives false.
    t[QStringLiteral("MiseinenKbn")].setAsBoolean(!(birth <= encodeDate(k.SyoriNen - 19, 1, 2)));
    t[QStringLiteral("OtuRanKbn")].setAsBoolean(row.i(QStringLiteral("GensenKbn")) == 1);
    t.post();
}

// ------------------------------------------------------------ paid leave

// The paid leave recorded in the current salary payslip, given back when
// the payslip or its layout's slot goes.
struct YukyuGiveBack {
    // Slots count from 1 and 0 means the payslip has no such item. The values are noted while the
    // payslip still exists, because after the sync it may be gone. The layout flags start as true,
    // so an item that was not looked up counts as needing no give-back.
    int daysSlot = 0, timeSlot = 0;
    double daysValue = 0, timeValue = 0;
    bool daysInLayout = true, timeInLayout = true;
};

// The employee's payslip of the salary month in process, its attendance
// slots (keys, values); false when there is none.
bool currentSlots(const db::Database& company, int key, std::array<int, 20>& keys, std::array<double, 20>& values)
{
    // The month comes from the global KaisyaDef, not from a parameter. When no payslip is found,
    // both arrays are left untouched, so callers clear them beforehand.
    db::Table m(company, QStringLiteral("tMeisai.DB"));
    if (!m.locate(QStringLiteral("SyainKey;ShikyuKubun;ShikyuKai"), {key, 0, int(KaisyaDef.KyuyoSyoriMM)}))
        return false;
    for (int n = 1; n <= 20; ++n) {
        keys[size_t(n - 1)] = m[QStringLiteral("KintaiKey%1").arg(n)].asInteger();
        values[size_t(n - 1)] = m[QStringLiteral("KintaiJikan%1").arg(n)].asFloat();
    }
    return true;
}

// The item that carries paid leave in hours is a company setting, read from the first row of the
// link table. 0 means that none is set, and procYukyuSlotGet then looks for no hours slot.
int hoursItem(const db::Database& company)
{
    db::Table link(company, QStringLiteral("tKmkLink.DB"));
    link.first();
    return link.eof() ? 0 : link[QStringLiteral("Kintai13")].asInteger();
}

// Notes where the current payslip holds paid leave and how much, then checks whether the given
// layout still has the item there. It changes no table; procYukyuUpdate uses the result.
void procYukyuSlotGet(const db::Database& company, int key, const std::array<int, 20>& layout, YukyuGiveBack& g)
{
    std::array<int, 20> keys{};
    std::array<double, 20> values{};
    const bool found = currentSlots(company, key, keys, values);
    const int hours = hoursItem(company);
    g.daysSlot = g.timeSlot = 0;
    if (found) {
        // The first slot with item 4 is taken as the days slot, and the loop ends there because
        // daysSlot is no longer 0.
        for (int n = 1; n <= 20 && g.daysSlot == 0; ++n)
            if (keys[size_t(n - 1)] == 4) {
                g.daysSlot = n;
                g.daysValue = values[size_t(n - 1)];
            }
        // The test for a nonzero item keeps a payslip slot whose key is 0 from passing as the
        // hours slot when no hours item is set.
        for (int n = 1; n <= 20 && g.timeSlot == 0; ++n)
            if (hours != 0 && keys[size_t(n - 1)] == hours) {
                g.timeSlot = n;
                g.timeValue = values[size_t(n - 1)];
            }
    }
    // The item must sit at the same position in the layout: with the days in slot 3, entry 2 of
    // the layout must be 4. An item that moved to another slot counts as missing. The test for
    // slot 0 comes first and prevents an index of -1.
    g.daysInLayout = g.daysSlot == 0 || layout[size_t(g.daysSlot - 1)] == 4;
    g.timeInLayout = g.timeSlot == 0 || layout[size_t(g.timeSlot - 1)] == hours;
}

// Days (or hours) back into the employee's paid-leave register: from the
// payslip (mode 0) or from what was remembered once the payslip is gone
// (mode 1).
void procYukyuUpdate(const db::Database& company, int key, bool hours, int mode, YukyuGiveBack& g)
{
    // The payslip is looked up again at the time of the call, because its presence decides whether
    // the mode applies. Mode 0 runs before the payslips are synchronised and mode 1 after.
    std::array<int, 20> keys{};
    std::array<double, 20> values{};
    const bool found = currentSlots(company, key, keys, values);
    double& remembered = hours ? g.timeValue : g.daysValue;
    const int slot = hours ? g.timeSlot : g.daysSlot;
    double v = 0;
    if (mode == 0) {
        if (!found)
            return;
        // The slot must not be 0 here, since the index would fall before the array;
        // funcUpdateRecord checks that before it calls mode 0.
        v = funcRoundDown(3, values[size_t(slot - 1)]);
        // Forgetting the value stops the later mode 1 call from giving the same leave back a
        // second time, should the payslip also disappear.
        remembered = 0;
    } else {
        // A payslip that still exists keeps its leave, so nothing is returned to the register.
        if (found)
            return;
        v = remembered;
    }
    // Zero or negative leave changes nothing, and the register is not opened for it.
    if (v <= 0)
        return;
    db::Table y(company, QStringLiteral("tYukyu.DB"));
    if (!y.findKey({key}))
        return;
    y.edit();
    if (hours) {
        // Hours go through funcJikanSa and not through plain addition as the days do: the amount
        // is first taken from 0, and that result is then taken from the balance.
        const double zan = funcRoundDown(3, y[QStringLiteral("ZanTime")].asFloat());
        y[QStringLiteral("ZanTime")].setAsFloat(funcJikanSa(zan, funcJikanSa(0, funcRoundDown(3, v))));
    } else {
        // Days used go down and days left go up by the same amount, so the two stay in step. With
        // 5 used, 10 left and 1.5 given back, they become 3.5 and 11.5.
        y[QStringLiteral("KonSyoka")].setAsFloat(funcRoundDown(3, y[QStringLiteral("KonSyoka")].asFloat() - v));
        y[QStringLiteral("YukyuZan")].setAsFloat(funcRoundDown(3, y[QStringLiteral("YukyuZan")].asFloat() + v));
    }
    y.post();
}

// The attendance slots of a layout; false when the layout is not stored.
bool layoutSlots(const db::Database& company, int design, std::array<int, 20>& kintai)
{
    // On false the array keeps what it had. The caller then skips the whole paid-leave step, since
    // there is no layout to compare with.
    db::Table d(company, QStringLiteral("tMeisaiDesign.DB"));
    if (!d.locate(QStringLiteral("SearchKey"), {design}))
        return false;
    for (int n = 1; n <= 20; ++n)
        kintai[size_t(n - 1)] = d[QStringLiteral("Kintai%1").arg(n)].asInteger();
    return true;
}

// The members are filled by position, so their order here must match the declaration of
// TBMFreeItem.
std::vector<TBMFreeItem> freeItems(const std::vector<TTankaChg>& list)
{
    std::vector<TBMFreeItem> out;
    for (const TTankaChg& c : list)
        out.push_back({c.item, c.rec, c.col, c.asked});
    return out;
}

}  // namespace

// Statuses 1, 2 and 5 make the save work out a last salary month and last bonus round; other
// values store 0 in both. No status belongs both here and in funcIsKyusyoku.
bool funcIsTaisyoku(int s)
{
    return s == 1 || s == 2 || s == 5;
}

bool funcIsKyusyoku(int s)
{
    return s == 3 || s == 4 || s == 6;
}

// The columns that defaults, copying and saving work on, built once on first use. A new column of
// mSyain has to be added here to be carried to a copied employee and, through syainWriteFields, to
// be stored. InportCode is absent, so a copy keeps the number given to the new row.
const QStringList& syainRecFields()
{
    static const QStringList f = [] {
        QStringList l = {S("SearchKey"), S("SyainCD"), S("GroupKbn"), S("SyainNM"), S("SyainKN"), S("Sex"),
                         S("Yubin"), S("Addr1"), S("Addr2"), S("Tel"), S("BirthDay"), S("MailAddress"),
                         S("Password1")};
        l << numbered(S("KyuyoSo"), 1, 12) << numbered(S("SyoyoSo"), 1, 4);
        l << S("Bumon") << S("Post") << S("NyusyaDay") << S("SyugyoKbn") << S("TaisyokuDay") << S("KyusyokuEDay")
          << S("LastKyuyo") << S("LastSyoyo") << S("NonSyoyoFlg") << S("SikyuKbn") << S("JyugyoinKbn")
          << S("SyukouKbn") << S("PartFlg") << S("ZensyokuFlg") << S("ZenKaisyaNM") << S("ZenSyunyu")
          << S("ZenSyaho") << S("ZenSyotoku") << S("GensenKbn") << S("KyuyoMeisai") << S("SyoyoMeisai")
          << S("MeisaiMemo") << S("ZaimuDataFlg") << S("WorkDaysMonth") << S("WorkTimeDay") << S("WorkTimeMonth")
          << S("SyoukyuMM") << S("ZenAddress") << S("ZenTaisyoku") << S("Town") << S("KojinNo")
          << S("JyuminTaxFlg");
        l << numbered(S("JyuminTax"), 1, 12);
        l << S("JyuminTaxPaid") << S("KoyoFlg") << S("MenjyoFlg") << S("KoyoCompKbn") << S("KoyoNO")
          << S("KoyoGetDay") << S("RosaiFlg") << S("KabusokuOverKbn") << S("KabusokuOverKinPrn")
          << S("KabusokuOverKin") << S("NenchoSyori") << S("KabusokuAllClear") << S("KabusokuSikyuKbn")
          << S("ClearMonth") << S("RSDate") << S("ChosyuKbn") << S("RSDate2") << S("JyutakuKariire1")
          << S("JyutakuKariire2") << S("JyutakuKariireKbn1") << S("JyutakuKariireKbn2") << S("JyutakuTokutei1")
          << S("JyutakuTokutei2") << S("JyutakuKoujyoCnt") << S("MultiWorkFlg") << S("FollowKyuyoFlg")
          << S("Housyu") << S("KenkoFlg") << S("KenkoNO") << S("KenkoGetDay") << S("KenkoLevel_B")
          << S("KenkoLevel_A") << S("KenkoHoken_B") << S("KenkoHoken_A") << S("KenkoHoken")
          << S("KenkoHoken_Org") << S("KenkoHokenT") << S("KenkoHokenT_Org") << S("KaigoFlg") << S("KaigoHoken")
          << S("KaigoHoken_Org") << S("KonenFlg") << S("KonenNO1") << S("KonenNO2") << S("KonenGetDay")
          << S("KonenLevel_B") << S("KonenLevel_A") << S("KonenHoken_B") << S("KonenHoken_A") << S("KonenHoken")
          << S("KonenHoken_Org") << S("KikinFlg") << S("KikinNO") << S("KikinGetDay") << S("KikinLevel_B")
          << S("KikinLevel_A") << S("KikinHoken_B") << S("KikinHoken_A") << S("KikinHoken")
          << S("KikinHoken_Org") << S("JyuzenY") << S("JyuzenM") << S("SGKbn") << S("SGDateKbn")
          << S("SGKokugai") << S("SGYubin") << S("SGJyusho") << S("SGJyushoKN") << S("SGKouKaSyo")
          << S("SGKouHiHoken") << S("SGKokKaSyo") << S("SGKokHiHoken") << S("SGSenKaSyo") << S("SGSenHiHoken")
          << S("SGKinsen") << S("SGGenbutu") << S("SGFuyou") << S("SLDate") << S("SLGenin") << S("JHGoKokugai")
          << S("JHGoYubin") << S("JHGoJyusho") << S("JHGoJyushoKN") << S("JHDate") << S("JHMaeYubin")
          << S("JHMaeKokugai") << S("JHMaeJyusho") << S("JHMaeJyushoKN") << S("Todohuken") << S("KotsuKikan")
          << S("HikazeiKotsuHi") << S("KazeiKotsuHi") << S("KSanteiKbn") << S("SSanteiKbn") << S("ZenkaiHasuu")
          << S("HasuuChoseiKbn") << S("KeisanKbn");
        return l;
    }();
    return f;
}

// Derived from syainRecFields, so an addition there is stored without a change here. The three
// removed columns are read and copied, but a save leaves them in the table as they are. The three
// added ones are stored but not carried from one employee to another.
const QStringList& syainWriteFields()
{
    static const QStringList f = [] {
        QStringList l = syainRecFields();
        // This removes from a copy; the shared list behind syainRecFields stays whole.
        l.removeAll(S("SGKokugai"));
        l.removeAll(S("SGYubin"));
        l.removeAll(S("JHMaeYubin"));
        l << S("InportCode") << S("JyutakuKariireZan1") << S("JyutakuKariireZan2");
        return l;
    }();
    return f;
}

TSyainPeriod funcSyainPeriodRead(const db::Database&)
{
    const engine::KakuteiFlags k = engine::readKakutei();
    const TKaisyaDef& c = KaisyaDef;
    TSyainPeriod p;
    p.currentFinalised = k.closed(0, c.KyuyoSyoriMM);
    // A month of 0 means that no salary month is in process, so it does not count as open even
    // though it is not finalised. The save touches paid leave only while this is true.
    p.kyuyoOpen = c.KyuyoSyoriMM != 0 && !p.currentFinalised;
    p.k12Started = k.KyuyoStart[12];
    p.k12Finalised = k.KyuyoKakutei[12];
    // The number of bonus rounds is used as an array index, so values outside 1 to 4 are kept out
    // and the two flags keep their defaults.
    if (c.SyoyoKaisuu >= 1 && c.SyoyoKaisuu <= 4) {
        p.lastBonusStarted = k.SyoyoStart[size_t(c.SyoyoKaisuu)];
        p.lastBonusFinalised = k.SyoyoKakutei[size_t(c.SyoyoKaisuu)];
    }
    return p;
}

// Dates lie in a row as plain doubles in which 0 means unset; callers test for a value above 0.
TDateTime funcRowDate(const RowValues& row, const QString& name)
{
    return row.value(name).toDouble();
}

// A negative date is stored as 0, so a row has one form for an unset date.
void procRowDateSet(RowValues& row, const QString& name, TDateTime value)
{
    row.set(name, value > 0 ? value : 0.0);
}

// Reads the current record of the dataset, which must already stand on a row. Nulls become the
// empty value of their type, so code working on the row needs no null checks. On writing, dates
// alone turn back into null; an empty string or number is stored as such.
RowValues funcSyainRowRead(db::Dataset& ds)
{
    RowValues row;
    const int n = ds.fieldCount();
    for (int c = 0; c < n; ++c) {
        const db::Field f = ds.field(c);
        const db::FieldType t = f.type();
        if (isDateType(t))
            row.set(f.name(), f.isNull() ? 0.0 : f.asDateTime());
        else if (f.isNull())
            row.set(f.name(), emptyValue(t));
        else if (t == db::FieldType::Boolean)
            row.set(f.name(), f.asBoolean());
        else if (t == db::FieldType::String || t == db::FieldType::Memo)
            row.set(f.name(), f.asString());
        else if (t == db::FieldType::Float || t == db::FieldType::Currency)
            row.set(f.name(), f.asFloat());
        else
            row.set(f.name(), f.asInteger());
    }
    return row;
}

// The table must already be in append or edit state, and the caller posts. Values are converted by
// the type of the column and not by that of the variant.
void procSyainRowWrite(db::Table& t, const RowValues& row, const QStringList& fields)
{
    for (const QString& name : fields) {
        // A field the row does not hold is passed over, so an existing record keeps its value in
        // that column.
        if (!row.has(name))
            continue;
        const db::Field f = t.field(name);
        const QVariant v = row.value(name);
        const db::FieldType type = f.type();
        if (isDateType(type)) {
            // An unset date becomes null in the table, since writing 0 would store a real calendar
            // day.
            if (v.toDouble() > 0)
                f.setAsDateTime(v.toDouble());
            else
                f.clear();
        } else if (type == db::FieldType::Boolean) {
            f.setAsBoolean(v.toBool());
        } else if (type == db::FieldType::String || type == db::FieldType::Memo) {
            f.setAsString(v.toString());
        } else if (type == db::FieldType::Float || type == db::FieldType::Currency) {
            f.setAsFloat(v.toDouble());
        } else {
            f.setAsInteger(v.toLongLong());
        }
    }
}

QString funcSyainCodePad(const QString& typed)
{
    // Padded to the column's ten bytes: a code of full-width characters is
    // padded less, never cut to fit.
    const QString code = funcTrim(typed);
    // Width is measured in CP932 bytes, where a full-width character takes two. The code 123 gets
    // seven spaces in front, and three full-width characters, being 6 bytes, get four. Padding on
    // the left lines numbers up at the right, so that 12 sorts before 101 as text.
    const int bytes = cp932::byteLength(code);
    return bytes >= 10 ? code : QString(10 - bytes, QLatin1Char(' ')) + code;
}

// The prefix goes on before the text is limited to 20, so a long name loses its end and not the
// mark of a copy.
QString funcCopyName(const QString& name)
{
    return funcMidByte(QString::fromUtf8(kCopyPrefix) + name, 1, 20);
}

// The result -1 means the count failed and the error has been reported; 0 means an empty table.
// Callers have to tell the two apart.
int funcSyainCount(const db::Database& company, const QString& caption)
{
    try {
        db::Query q(company, QStringLiteral("SELECT COUNT(*) FROM mSyain"));
        q.open();
        return q.field(0).asInteger();
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcRecordCount"));
        return -1;
    }
}

// Starts from the empty value of each listed column and lays the company's defaults over it, so
// the record is complete even where the company sets nothing. Both new and copied employees begin
// here.
TSyainRec funcSyainRecInit(const db::Database& company, const TKaisyaDef& k)
{
    const RowValues empty = emptySyainRow(company);
    TSyainRec rec;
    for (const QString& name : syainRecFields())
        rec.set(name, empty.value(name));
    rec.set(QStringLiteral("JyugyoinKbn"), 2);
    rec.set(QStringLiteral("KyuyoMeisai"), firstLayout(company, 0));
    rec.set(QStringLiteral("SyoyoMeisai"), firstLayout(company, 1));
    rec.set(QStringLiteral("WorkDaysMonth"), double(k.WorkDaysMonth));
    rec.set(QStringLiteral("WorkTimeDay"), double(k.WorkTimeDay));
    rec.set(QStringLiteral("WorkTimeMonth"), double(k.WorkTimeMonth));
    rec.set(QStringLiteral("SyoukyuMM"), int(k.SyoukyuMM));
    rec.set(QStringLiteral("KoyoFlg"), bool(k.KoyouJoin));
    rec.set(QStringLiteral("RosaiFlg"), bool(k.RousaiJoin));
    rec.set(QStringLiteral("NenchoSyori"), int(k.NenchoSyori));
    // The company's choice is taken over for method 5 alone; with another method the column starts
    // at 0.
    rec.set(QStringLiteral("KabusokuOverKbn"), k.NenchoSyori == 5 ? int(k.KabusokuOverKbn) : 0);
    rec.set(QStringLiteral("KabusokuAllClear"), bool(k.KabusokuAllClear));
    rec.set(QStringLiteral("KabusokuSikyuKbn"), int(k.KabusokuSikyuKbn));
    rec.set(QStringLiteral("ClearMonth"), int(k.ClearMonth));
    rec.set(QStringLiteral("KenkoFlg"), bool(k.KenpoJoin));
    rec.set(QStringLiteral("KonenFlg"), bool(k.KounenJoin));
    rec.set(QStringLiteral("KikinFlg"), bool(k.KoukinJoin));
    rec.set(QStringLiteral("HasuuChoseiKbn"), k.HasuuWay != 0);
    return rec;
}

// The key of the source is left out, so the record keeps its own. A column missing from the row
// leaves the default from funcSyainRecInit in place.
void procSyainRecGet(const RowValues& row, TSyainRec& rec)
{
    for (const QString& name : syainRecFields())
        if (name != QLatin1String("SearchKey") && row.has(name))
            rec.set(name, row.value(name));
}

// Carries SearchKey along with the other fields, so callers set the key of the target row again
// afterwards.
void procSyainRecSet(const TSyainRec& rec, RowValues& row)
{
    for (const QString& name : syainRecFields())
        if (rec.has(name))
            row.set(name, rec.value(name));
    // The mail address and the password are personal and are blanked even when the record came
    // from another employee, so a copy does not inherit them.
    row.set(QStringLiteral("MailAddress"), QString());
    row.set(QStringLiteral("Password1"), QString());
}

namespace {

// Amounts are rounded to whole units, with halves going away from zero, because the edit keeps
// them as integers.
std::vector<TTukinRow> readTukin(const db::Database& company, int key)
{
    db::Query q(company, QStringLiteral("SELECT KikanNM, SikyuHouhou, SikyuKankaku, StartMonth, TukinHi FROM tSTukin "
                                        "WHERE Syain = :K ORDER BY RowID"));
    q.bind(QStringLiteral("K"), key);
    std::vector<TTukinRow> out;
    for (q.open(); !q.eof(); q.next())
        out.push_back({q.field(0).asString(), q.field(1).asInteger(), q.field(2).asInteger(), q.field(3).asInteger(),
                       qint64(std::llround(q.field(4).asCurrency()))});
    return out;
}

std::vector<TSFuriRow> readFuri(const db::Database& company, int key, int kind)
{
    // The fields are read back by position, so the order of this column list and the indexes below
    // must change together. SikyuHouhou comes first here, unlike in writeChildren.
    db::Query q(company, QStringLiteral("SELECT SikyuHouhou, Santeihouhou, FuriKin, FuriRitu, FuriMotoCD, FuriSakiCD, "
                                        "KouzaSyumoku, KouzaNO, KouzaNM, KouzaKN FROM tSFuri "
                                        "WHERE Syain = :K AND SikyuKbn = :S ORDER BY RowID"));
    q.bind(QStringLiteral("K"), key);
    q.bind(QStringLiteral("S"), kind);
    std::vector<TSFuriRow> out;
    for (q.open(); !q.eof(); q.next()) {
        TSFuriRow r;
        r.sikyuHouhou = q.field(0).asInteger();
        r.santeihouhou = q.field(1).asInteger();
        r.furiKin = qint64(std::llround(q.field(2).asCurrency()));
        r.furiRitu = q.field(3).asInteger();
        r.furiMotoCD = q.field(4).asInteger();
        r.furiSakiCD = q.field(5).asInteger();
        r.kouzaSyumoku = q.field(6).asInteger();
        r.kouzaNO = q.field(7).asString();
        r.kouzaNM = q.field(8).asString();
        r.kouzaKN = q.field(9).asString();
        out.push_back(r);
    }
    return out;
}

}  // namespace

bool funcSyainRead(const db::Database& company, int key, TSyainEdit& edit)
{
    db::Table t(company, QStringLiteral("mSyain.DB"));
    // On false the caller's edit is untouched: everything is gathered in a local object and moved
    // over at the end. The same holds when one of the reads throws.
    if (!t.findKey({key}))
        return false;
    TSyainEdit e;
    e.row = funcSyainRowRead(t);
    e.isNew = false;
    e.tukin = readTukin(company, key);
    e.furi[0] = readFuri(company, key, 0);
    e.furi[1] = readFuri(company, key, 1);
    e.tanka = funcKojinTankaRead(company, key, e.row.i(QStringLiteral("SikyuKbn")));
    e.tankaChgKS = funcTankaChgInit(e.tanka[0]);
    e.tankaChgKK = funcTankaChgInit(e.tanka[1]);
    // The snapshot lets the save see what changed since loading; funcUpdateRecord compares the
    // payslip layout with it.
    e.shown = e.row;
    edit = std::move(e);
    return true;
}

TSyainEdit funcSyainNew(const db::Database& company, const TKaisyaDef& kaisya)
{
    TSyainEdit e;
    // Columns outside the defaults list also need a value, so the whole empty row comes first and
    // the defaults are laid over it.
    e.row = emptySyainRow(company);
    procSyainRecSet(funcSyainRecInit(company, kaisya), e.row);
    // The key stays 0 until funcUpdateRecord draws one, so a new employee who is not saved uses up
    // no number.
    e.row.set(QStringLiteral("SearchKey"), 0);
    e.row.set(QStringLiteral("InportCode"), nextInportCode(company));
    // Set after procSyainRecSet, which would otherwise overwrite it with the empty value from the
    // record.
    e.row.set(QStringLiteral("Todohuken"), int(kaisya.Todohuken));
    e.isNew = true;
    e.tanka = funcKojinTankaRead(company, 0, e.row.i(QStringLiteral("SikyuKbn")));
    e.tankaChgKS = funcTankaChgInit(e.tanka[0]);
    e.tankaChgKK = funcTankaChgInit(e.tanka[1]);
    e.shown = e.row;
    return e;
}

bool funcSyainCopy(const db::Database& company, const TKaisyaDef& kaisya, int sourceKey, TSyainEdit& edit)
{
    db::Table t(company, QStringLiteral("mSyain.DB"));
    if (!t.findKey({sourceKey}))
        return false;
    const RowValues source = funcSyainRowRead(t);
    // Defaults come first and the source row is laid over them, so a column the source does not
    // hold keeps the company's default.
    TSyainRec rec = funcSyainRecInit(company, kaisya);
    procSyainRecGet(source, rec);
    // Supplies what is not copied, such as a fresh import code. The source values then replace the
    // defaults in the listed columns.
    TSyainEdit e = funcSyainNew(company, kaisya);
    procSyainRecSet(rec, e.row);
    e.row.set(QStringLiteral("SearchKey"), 0);
    // The code is blanked so that the copy does not start with the code of the source employee.
    e.row.set(QStringLiteral("SyainCD"), QString());
    e.row.set(QStringLiteral("SyainNM"), funcCopyName(source.s(QStringLiteral("SyainNM"))));
    e.row.set(QStringLiteral("SyainKN"), funcCopyName(source.s(QStringLiteral("SyainKN"))));
    // The split choices are the new row's own; the transfer rows are not copied.
    e.row.set(QStringLiteral("KSanteiKbn"), 0);
    e.row.set(QStringLiteral("SSanteiKbn"), 0);
    // The unit prices come from the source employee and follow the SikyuKbn just copied, so this
    // must come after the row is filled.
    e.tanka = funcKojinTankaRead(company, sourceKey, e.row.i(QStringLiteral("SikyuKbn")));
    e.tankaChgKS = funcTankaChgInit(e.tanka[0]);
    e.tankaChgKK = funcTankaChgInit(e.tanka[1]);
    // Makes writeCompanions store the buffer filled by the next call instead of default entries.
    e.fromCopy = true;
    fcZRSyainCopy(company, sourceKey, e.zrSyain, QString::fromUtf8(kSyainCaption));
    e.shown = e.row;
    edit = std::move(e);
    return true;
}

bool fcZRSyainCopy(const db::Database& company, int sourceKey, TZRSyainMainRec& buffer, const QString& caption)
{
    // Cleared first, so a round without a stored row leaves default entries and nothing from an
    // earlier copy.
    buffer = TZRSyainMainRec{};
    try {
        db::Table t(company, QStringLiteral("tZRSyain.DB"));
        for (int r = 0; r < 16; ++r) {
            const int kind = r < 12 ? 0 : 1;
            const int round = r < 12 ? r + 1 : r - 11;
            if (!t.findKey({sourceKey, kind, round}))
                continue;
            for (int n = 1; n <= 10; ++n) {
                TZRSyainEntry& e = buffer[size_t(r)][size_t(n - 1)];
                e.syokumuKey = t[QStringLiteral("SyokumuKey%1").arg(n)].asInteger();
                e.bCode = t[QStringLiteral("BCode%1").arg(n)].asString();
                e.ritu = t[QStringLiteral("Ritu%1").arg(n)].asCurrency();
            }
        }
        return true;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("fcZRSyainCopy"));
        return false;
    }
}

// Gives the salary month, 1 to 12, whose closing day is the first on or after the leaving day. If
// months close on the 20th, someone leaving on 20 March gets 3 and someone leaving on 21 March
// gets 4.
int funcLastKyuyo(TDateTime taisyoku, TDateTime prevLastClose, const TKaisyaDef& k)
{
    const TDateTime d = dayOnly(taisyoku);
    // Whoever left by the last closing day of the previous period has no salary month in this one,
    // which -1 records. An unset previous closing day skips the test.
    if (prevLastClose > 0 && dayOnly(prevLastClose) >= d)
        return -1;
    for (int m = 1; m <= 12; ++m)
        if (dayOnly(kyuyoSimebi(k, m)) >= d)
            return m;
    // Someone who leaves after the twelfth closing day still gets the last month.
    return 12;
}

// Counts the bonus dates up to and including the leaving day. With payments on 10 July and 10
// December, leaving on 31 August gives 1, and leaving on 10 December gives 2.
int funcLastSyoyo(TDateTime taisyoku, const TKaisyaDef& k)
{
    const TDateTime d = dayOnly(taisyoku);
    const TDateTime first = dayOnly(syoyoSikyu(k, 1));
    // Tells "no bonus at all" apart with -1: the company pays none, the first date is unset, or he
    // left before it.
    if (k.SyoyoKaisuu < 1 || first <= 0 || d < first)
        return -1;
    int count = 0;
    for (int r = 1; r <= 4; ++r) {
        const TDateTime pay = dayOnly(syoyoSikyu(k, r));
        if (pay <= 0)
            continue;  // an unset date is no payment
        // The count stops at the first later date, so the payment dates are expected in ascending
        // order.
        if (pay > d)
            break;
        ++count;
    }
    // Dates may be set beyond the number of rounds the company pays; they do not count.
    return std::min(count, int(k.SyoyoKaisuu));
}

// Finds the lowest last bonus round that still covers the payslips already made. In rounds, the
// order does not matter, and with no payslips the highest is -1. With payslips for 1, 2 and 3 and
// round 3 open, an employee who gets bonuses has the floor 3, and one with nonSyoyo has 2. Once
// round 3 is finalised, both get 3.
int funcLastSyoyoFloor(bool nonSyoyo, bool finalised, int current, const std::vector<int>& rounds)
{
    int h = -1;
    for (int r : rounds)
        h = std::max(h, r);
    // While the round is open, an employee who gets bonuses is held to the current round even if
    // his payslip is not made yet.
    if (!nonSyoyo)
        return finalised ? h : current;
    // For an employee without bonuses, the highest payslip counts unless it belongs to the round
    // still open. That one is left out, and the next lower round is taken.
    if (finalised || h != current)
        return h;
    int below = -1;
    for (int r : rounds)
        if (r < current)
            below = std::max(below, r);
    return below;
}

SyainSave funcUpdateRecord(const db::Database& company, TSyainEdit& edit, const TSyainPeriod& period,
                           const QString& caption)
{
    // The save works on a copy of the row, so a failure leaves the caller's edit with the entered
    // values, ready for another try.
    RowValues row = edit.row;
    const TKaisyaDef& k = KaisyaDef;
    // The engine works on its own tables, opened by the window; a routine
    // that failed leaves them to be opened again.
    if ((!EngineReady || !dmMeisai || !dmMeisai->tblSyain.isOpen()) && !funcTableOpen(caption))
        return SyainSave::Failed;
    try {
        const db::TableDef def = company.tableDef(QStringLiteral("mSyain.DB"));
        // Sealed text can be longer than the column of an existing table, so the column is widened
        // before a password is written. The definition is changed before the transaction begins.
        if (const db::FieldDef* f = def.field(QStringLiteral("Password1")); f && f->size < kSealedPasswordWidth)
            db::Database(company).widenField(QStringLiteral("mSyain.DB"), QStringLiteral("Password1"),
                                             kSealedPasswordWidth);
        // Without a newly entered password, the stored text in the row is written back unchanged;
        // sealing it again would make it useless.
        if (edit.password)
            row.set(QStringLiteral("Password1"), funcSeal(*edit.password));

        // From here on, the exits before the commit leave the save uncommitted, so the master, the
        // child rows and the figures that follow them change together or not at all.
        db::Transaction tx(company);
        int key = row.i(QStringLiteral("SearchKey"));
        if (edit.isNew) {
            std::int32_t drawn = 0;
            // The real key is drawn here, before the child and companion rows, which are stored
            // under it.
            if (!funcReCountDraw(company, QStringLiteral("SYAIN"), drawn))
                return SyainSave::Failed;
            key = drawn;
            row.set(QStringLiteral("SearchKey"), key);
        }
        row.set(QStringLiteral("InportCode"), funcTrim(row.s(QStringLiteral("InportCode"))));
        // The order matters: the rules first compute LastSyoyo from the leaving date, and the
        // floor may then raise it.
        applyStoreRules(row, k);
        applyBonusFloor(company, row, key, k);

        writeChildren(company, key, edit);

        YukyuGiveBack give;
        const int layout = row.i(QStringLiteral("KyuyoMeisai"));
        // Compared with the row as it was loaded or last saved, not with the table as it stands
        // now.
        const bool layoutChanged = layout != edit.shown.i(QStringLiteral("KyuyoMeisai"));
        if (edit.isNew) {
            writeCompanions(company, key, row, edit);
        } else {
            updateFuyouSet(company, key, row, k);
            std::array<int, 20> kintai{};
            if (period.kyuyoOpen && layoutSlots(company, layout, kintai)) {
                // The leave must be noted before the payslips are synchronised, since the payslip
                // it is read from may not survive that.
                procYukyuSlotGet(company, key, kintai, give);
                if (layoutChanged) {
                    // Leave goes back at once when the new layout has no place for it where the
                    // payslip holds it. Days and hours are judged apart, so one can be returned
                    // while the other stays.
                    if (give.daysSlot != 0 && !give.daysInLayout)
                        procYukyuUpdate(company, key, false, 0, give);
                    if (give.timeSlot != 0 && !give.timeInLayout)
                        procYukyuUpdate(company, key, true, 0, give);
                }
            }
        }
        QString calendarOff;
        if (layoutChanged && !edit.isNew && company.tableExists(QStringLiteral("mSGSyain.DB"))) {
            // A calendar carries the attendance of its own layout: one that
            // fits the new layout is kept, another is taken off, and said.
            calendarOff = attendance::funcSGSyainCalFit(company, key, layout);
        }

        db::Table syain(company, QStringLiteral("mSyain.DB"));
        if (edit.isNew) {
            syain.append();
        } else {
            // The employee may have been deleted elsewhere while he was being edited. The
            // exception ends the save and is reported by the handler below, instead of the row
            // being silently added again.
            if (!syain.findKey({edit.key()}))
                throw db::DbError(db::ErrorCode::RecordDeleted,
                                  QStringLiteral("社員 %1 は他で削除されています。").arg(edit.key()));
            syain.edit();
        }
        procSyainRowWrite(syain, row, syainWriteFields());
        syain.post();

        db::Table bmFree(company, QStringLiteral("tBMFree.DB"));
        // Both lists of changed unit prices are passed on in the same way, and a failure in one of
        // them ends the save.
        for (const std::vector<TTankaChg>* list : {&edit.tankaChgKS, &edit.tankaChgKK})
            if (funcBMFreeUpDate(bmFree, key, row.i(QStringLiteral("SyoukyuMM")), period.currentFinalised,
                                 freeItems(*list), k, caption) == Propagation::Failed)
                return SyainSave::Failed;

        // Runs after the post, so the payslips are brought into line with the master as it is now
        // stored.
        if (!funcMeisaiDataSync(syain, key, caption)) {
            // Rolled back before the message appears, so the changes are already undone when the
            // user reads that nothing was saved.
            tx.rollback();
            procErrorMsg(QStringLiteral("給与・賞与明細データの更新ができませんでした。,社員情報は保存されていません。"));
            return SyainSave::SyncFailed;
        }
        db::Table nencho(company, QStringLiteral("tNenchoData.DB"));
        if (funcNenchoUpDate(nencho, key, row.i(QStringLiteral("NenchoSyori")), caption) == Propagation::Failed)
            return SyainSave::Failed;
        // The master holds year-end data of its own (the previous employer,
        // the method, the withholding column): his year-end row follows it
        // at once, as it follows the entry's save; one not yet made is left
        // to the entry to make.
        TNenchoFollow follow{true, {}};
        if (!edit.isNew && nencho.locate(QStringLiteral("Syain"), {key})) {
            TNenchoTablesOpen e(company);
            follow = funcNenchoFollow(e.tables, key, caption);
            if (!follow.Ok)
                return SyainSave::Failed;
        }
        // The second chance for the leave: it is returned if the payslip has disappeared in the
        // meantime. Values given back earlier are 0 by now, and procYukyuUpdate does nothing while
        // the payslip exists.
        if (period.kyuyoOpen && !edit.isNew) {
            if (give.daysValue > 0)
                procYukyuUpdate(company, key, false, 1, give);
            if (give.timeValue > 0)
                procYukyuUpdate(company, key, true, 1, give);
        }
        // The row is read back from the table, so the edit afterwards shows what was really
        // stored, including the forms applied on the way.
        syain.refresh();
        RowValues stored = funcSyainRowRead(syain);
        tx.commit();
        // Notices wait until after the commit, so no dialog holds the transaction open and none
        // announces a change that is later undone.
        for (const TOutstandingChange& c : follow.Changed)
            funcMsgDlg(funcOutstandingMessage(c.Annual, c.Outstanding), MsgKind::Information);
        if (!calendarOff.isEmpty())
            funcMsgDlg(QStringLiteral("給与明細書が変わったため、就業設定のカレンダー『%1』（他の給与明細書のカレンダー）を解除しました。,"
                                      "就業管理の「社員就業設定」で、新しい給与明細書のカレンダーを設定して下さい。")
                           .arg(calendarOff),
                       MsgKind::Information);

        // The edit now stands for a stored employee, so a second save updates him instead of
        // adding him again. The password and the copy buffer are dropped because they have been
        // used, and the new snapshot becomes the base for spotting the next change of layout.
        edit.row = std::move(stored);
        edit.isNew = false;
        edit.password.reset();
        edit.fromCopy = false;
        edit.zrSyain = TZRSyainMainRec{};
        edit.shown = edit.row;
        return SyainSave::Saved;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcUpdateRecord"));
        return SyainSave::Failed;
    } catch (const ReportedError&) {
        // Returns without a message of its own, unlike the handler above, which reports the
        // database error first.
        return SyainSave::Failed;
    }
}

}  // namespace wd::masters
