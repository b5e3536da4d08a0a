/*
 * Works out time cards: it makes the month's headers and stamp rows, computes each day, stores the
 * item values by day and sums them into the month. Control runs from funcKintaiSyukeiEach through
 * funcKintaiSyukei, which loads a day's rules, computes, writes tTCValDD and ends in writeMonth
 * for tTCValMM. The functions pass their work through the global TCState, so a stamp and the slots
 * must be in place before rules are loaded, and rules before a computation. Master tables are read
 * through copies that TTallyMastersHeld freezes while a tally runs. TUncountedDaysCheck compares
 * worked and counted hours with rules of its own.
 */
#include "attendance/uTimeCard.h"

#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "platform/db/RowWriter.h"
#include "platform/db/Table.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <memory>
#include <optional>

namespace wd::attendance {

// One working state for the whole module: the current day's stamp, rules and slots, and the
// month's arrays. Work on another employee or day overwrites it, so read results before starting
// the next call.
TTCState TCState;

namespace {

const QString kNoCaption;

// The numbered columns start at 1 while the arrays start at 0, so a caller passes i + 1:
// n("Kintai", 1) is "Kintai1".
QString n(const char* base, int i)
{
    return QLatin1String(base) + QString::number(i);
}

Currency timeOf(db::Dataset& t, const char* field)
{
    // Float columns become Currency here, at the edge, so that later comparisons and sums are
    // exact.
    return Currency::fromDouble(t.field(QLatin1String(field)).asFloat());
}

// A rule row of a pattern (tKinTod) or a calendar (tCalTod).
struct TRuleRow {
    // The flag, the day kind and the two band times are read from pattern rows only. A calendar
    // row keeps these defaults, and setRule is never asked to copy a band from one.
    bool KinmuAddFlg = false;
    int KinmuKbn = 9;
    Currency StartTime, EndTime, MinimumTime, MaximumTime;
    int HasuuTani = 0;
    int HasuuKbn = 0;
};

struct TItemInfo {
    // itemInfo fills this struct by position from its SELECT, so the order of the fields and of
    // the columns must change together.
    QString ryaku;
    int tani = 0;
    int attr = 0;
    bool kazei = false;
    bool housyu = false;
};

// Set while a tally runs: it writes no master table, so the copies taken
// at its start stay true however often its own writes move the process's
// write counter.
int frozenCaches = 0;

// Copies of the small master tables the tally reads for every day, taken
// again whenever a table changed.
template <class T>
struct Cached {
    db::ChangeStamp stamp;
    bool valid = false;
    T data;
    // True tells the caller to fill the data now: the old copy has been emptied and the new stamp
    // recorded. The stamp is taken before the caller reads, so a change made after that point
    // shows as a new stamp at the next check.
    bool stale(db::Table& t)
    {
        // The freeze applies to a copy that exists; one not yet taken is still loaded while a
        // tally runs.
        if (valid && frozenCaches > 0)
            return false;
        const db::ChangeStamp s = t.changeStamp();
        if (valid && s == stamp)
            return false;
        stamp = s;
        valid = true;
        data = T{};
        return true;
    }
};

struct Caches {
    Cached<std::map<int, TCalender>> calendars;
    Cached<std::map<int, TKinmu>> patterns;
    Cached<std::map<int, std::map<int, TRuleRow>>> patternRules;
    Cached<std::map<int, std::map<int, TRuleRow>>> calendarRules;
    Cached<QHash<qint64, int>> jiyuSum;
    Cached<std::map<int, TItemInfo>> items;
    // Keyed by calendar and month and filled one month at a time, unlike the other copies, which
    // hold their whole table.
    Cached<std::map<std::pair<int, int>, std::map<int, TCalDayT>>> days;
    // The company folder the copies were read from.
    QString folder;
};

Caches& caches()
{
    static Caches c;
    TdmSG& m = sgModule();
    // Another company folder means other tables, so all copies go at once. References handed out
    // earlier by calendars(), patterns() and the like end here.
    if (c.folder != m.database().folder()) {
        c = Caches{};
        c.folder = m.database().folder();
    }
    return c;
}

db::Database companyDb()
{
    return sgModule().database();
}

// The table is read whole with one query and then looked up by key for each day. The reference
// returned holds until the copy is taken again, which cannot happen while the tables are held.
const std::map<int, TCalender>& calendars()
{
    auto& c = caches().calendars;
    if (c.stale(sgModule().tblCalender)) {
        db::Query q(companyDb(), QStringLiteral("SELECT * FROM mCalend"));
        for (q.open(); !q.eof(); q.next()) {
            TCalender cal;
            procCalenderRead(cal, q);
            c.data[cal.Searchkey] = cal;
        }
    }
    return c.data;
}

const std::map<int, TKinmu>& patterns()
{
    auto& c = caches().patterns;
    if (c.stale(sgModule().tblKinmu)) {
        db::Query q(companyDb(), QStringLiteral("SELECT * FROM mKinmu"));
        for (q.open(); !q.eof(); q.next()) {
            TKinmu k;
            procKinmuRead(k, q);
            c.data[k.Searchkey] = k;
        }
    }
    return c.data;
}

TRuleRow ruleOf(db::Dataset& q, bool pattern)
{
    TRuleRow r;
    // Pattern rows give band and limits; for calendar rows the band columns are not asked for, and
    // the defaults of TRuleRow stand.
    if (pattern) {
        r.KinmuAddFlg = q.field(QStringLiteral("KinmuAddFlg")).asBoolean();
        r.KinmuKbn = q.field(QStringLiteral("KinmuKbn")).asInteger();
        r.StartTime = timeOf(q, "StartTime");
        r.EndTime = timeOf(q, "EndTime");
    }
    r.MinimumTime = timeOf(q, "MinimumTime");
    r.MaximumTime = timeOf(q, "MaximumTime");
    r.HasuuTani = q.field(QStringLiteral("HasuuTani")).asInteger();
    r.HasuuKbn = q.field(QStringLiteral("HasuuKbn")).asInteger();
    return r;
}

// Rules by pattern and then by item. A pattern without rows has no entry at all, which loadRules
// accepts as a pattern without rules.
const std::map<int, std::map<int, TRuleRow>>& patternRules()
{
    auto& c = caches().patternRules;
    if (c.stale(sgModule().tblKinTodT)) {
        db::Query q(companyDb(), QStringLiteral("SELECT * FROM tKinTod"));
        for (q.open(); !q.eof(); q.next())
            c.data[q.field(QStringLiteral("Kinmu")).asInteger()][q.field(QStringLiteral("Komoku")).asInteger()] = ruleOf(q, true);
    }
    return c.data;
}

const std::map<int, std::map<int, TRuleRow>>& calendarRules()
{
    auto& c = caches().calendarRules;
    if (c.stale(sgModule().tblCalTodT)) {
        db::Query q(companyDb(), QStringLiteral("SELECT * FROM tCalTod"));
        for (q.open(); !q.eof(); q.next())
            c.data[q.field(QStringLiteral("Calender")).asInteger()][q.field(QStringLiteral("Komoku")).asInteger()] =
                ruleOf(q, false);
    }
    return c.data;
}

const std::map<int, TItemInfo>& itemInfo()
{
    auto& c = caches().items;
    if (c.stale(sgModule().tblKomoku)) {
        // The fields are read by position below, so a column added here belongs at the end or
        // moves the numbers with it.
        db::Query q(companyDb(), QStringLiteral("SELECT SearchKey, ItemRyaku, ItemTani, ItemAttr, KazeiKubun, HousyuGetugaku FROM mKoumoku"));
        for (q.open(); !q.eof(); q.next())
            c.data[q.field(0).asInteger()] = {q.field(1).asString(), q.field(2).asInteger(), q.field(3).asInteger(),
                                              q.field(4).asBoolean(), q.field(5).asBoolean()};
    }
    return c.data;
}

// The days of a calendar's month, by date.
const std::map<int, TCalDayT>& monthDays(int calender, int getudo)
{
    auto& c = caches().days;
    // The result is not needed: a changed table has just emptied the map, and the lookup below
    // then loads the one month asked for.
    c.stale(sgModule().tblCalDayT);
    const auto key = std::make_pair(calender, getudo);
    auto it = c.data.find(key);
    if (it == c.data.end()) {
        std::map<int, TCalDayT> days;
        db::Query q(companyDb(), QStringLiteral("SELECT * FROM tCalDay WHERE Calender = :C AND Getudo = :G"));
        q.bind(QStringLiteral("C"), calender);
        q.bind(QStringLiteral("G"), getudo);
        for (q.open(); !q.eof(); q.next()) {
            TCalDayT d;
            procCalDayRead(d, q);
            days[d.Hizuke] = d;
        }
        // A month without days is stored too, as an empty map, and so is not queried again. Adding
        // a month leaves references to the others valid, as a std::map does not move its elements.
        it = c.data.emplace(key, std::move(days)).first;
    }
    return it->second;
}

// The two halves are copied apart because their sources differ: the scheduled-work rule takes the
// band, a month slot the limits, and a day slot the band plus the limits when the calendar rounds
// by day.
void setRule(TKomoku& slot, const TRuleRow& r, bool band, bool limits)
{
    if (band) {
        slot.KinmuKbn = r.KinmuKbn;
        slot.StartTime = r.StartTime;
        slot.EndTime = r.EndTime;
        slot.KinmuAddFlg = r.KinmuAddFlg;
    }
    if (limits) {
        slot.MaximumTime = r.MaximumTime;
        slot.MinimumTime = r.MinimumTime;
        slot.HasuuTani = r.HasuuTani;
        slot.HasuuKbn = r.HasuuKbn;
    }
}

bool isTiSouItem(int key)
{
    // The link for going out is optional. Without the test for 0, an unset link would match the
    // key 0 of an empty slot.
    return key == KomokuKey::LateTime || key == KomokuKey::EarlyTime || key == KomokuKey::LateEarlyTime
           || (SGKLink.GaisyutuTime != 0 && key == SGKLink.GaisyutuTime);
}

// Gathers what the day computation takes as arguments, so that rules can come from TCState
// (dayRules) or from a separate set (TUncountedDaysCheck).
TDayRules dayRulesOf(const TKinmu& pattern, const TCalender& calender, const TKomoku& syotei)
{
    TDayRules r;
    r.kinmu = pattern;
    r.sumKbn = calender.SumKbn;
    r.syotei = syotei;
    r.links = SGKLink;
    r.summary = funcJiyuSummary;
    return r;
}

TDayRules dayRules()
{
    // Holds the rules funcKinmuRuleLoad last put into the state, so that call has to succeed
    // first.
    const TTCState& s = TCState;
    return dayRulesOf(s.DayKinmu, s.DayCalender, s.SyoteiRule);
}

// The rules of a day of pattern kinmu on calendar cal: the pattern, its
// scheduled-work rules and the rules of the day's slots (and of the
// month's, when given). False when the pattern is missing.
bool loadRules(const TCalender& cal, int kinmu, TKinmu& pattern, TKomoku& syotei, TKomoku& syoteiMonth, TKomokuSlots& day,
               TKomokuSlots* month)
{
    const auto& pats = patterns();
    const auto pat = pats.find(kinmu);
    // Pattern 0 is a valid choice and gets a cleared pattern; a different key that is not in the
    // table stops the load before a slot is touched.
    if (pat != pats.end())
        pattern = pat->second;
    else if (kinmu == 0)
        procKinmuClear(pattern);  // a day without pattern computes nothing of a schedule
    else
        return false;
    // The working hours begin as the pattern's own times. pattern is the caller's object, so what
    // is changed in it later does not reach the cached copy.
    pattern.WorkStart = pattern.Tyokkou;
    pattern.WorkEnd = pattern.Tyokki;
    // Everything is reset before the rules are set: the slots are used again day after day, and an
    // item without a rule row today would otherwise keep yesterday's.
    for (TKomoku* r : {&syotei, &syoteiMonth})
        procKomokuRuleReset(*r);
    for (TKomokuSlots* items : {&day, month})
        if (items)
            for (TKomoku& slot : *items)
                procKomokuRuleReset(slot);
    const auto& allRules = patternRules();
    const auto rules = allRules.find(kinmu);
    // Still true, because the pattern itself was found. The slots then stay without band, rounding
    // or limits, the late and early items included.
    if (rules == allRules.end() || rules->second.empty())
        return true;
    // SumKbn 0 means the day values themselves are rounded and limited. Otherwise the day slots
    // get their band alone.
    const bool perDay = cal.SumKbn == 0;
    // Scheduled work is judged by its band, so its limits are left reset. The rule is looked up
    // through the link and applies whether or not the item has a slot on the header.
    if (const auto sy = rules->second.find(SGKLink.Syotei); SGKLink.Syotei != 0 && sy != rules->second.end())
        setRule(syotei, sy->second, true, false);
    const auto& calRules = calendarRules();
    const auto calRule = calRules.find(cal.Searchkey);
    for (size_t i = 0; i < 20; ++i) {
        TKomoku& d = day[i];
        const int key = d.Komoku;
        if (key == 0)
            continue;
        // Late, early and going-out items do not use the rule rows: their rounding comes from the
        // pattern for the day and from the calendar for the month.
        if (isTiSouItem(key)) {
            if (perDay) {
                d.HasuuTani = pattern.TiSouHasuuTani;
                d.HasuuKbn = pattern.TiSouHasuuKbn;
            }
            if (month) {
                (*month)[i].HasuuTani = cal.TiSouHasuuTani;
                (*month)[i].HasuuKbn = cal.TiSouHasuuKbn;
            }
            continue;
        }
        const auto r = rules->second.find(key);
        // An item without a rule in the pattern is passed over entirely, so it gets no monthly
        // rule either, even where the calendar has one.
        if (r == rules->second.end())
            continue;
        setRule(d, r->second, true, perDay);
        if (month && calRule != calRules.end()) {
            if (const auto mr = calRule->second.find(key); mr != calRule->second.end())
                setRule((*month)[i], mr->second, false, true);
        }
    }
    return true;
}

// The 20 slots of a month header with their items' overtime marks, rules
// and values cleared.
void slotsOf(const TTCHead& head, TKomokuSlots& items)
{
    const auto& info = itemInfo();
    for (size_t i = 0; i < 20; ++i) {
        TKomoku& slot = items[i];
        // A fresh TKomoku drops values and rules of the former header. Key, name and unit come
        // from the header as it was stored; the two overtime marks come from the item table and
        // keep their defaults for an unknown item.
        slot = TKomoku{};
        slot.Komoku = head.KintaiKey[i];
        slot.KintaiNM = head.KintaiNM[i];
        slot.ItemTani = head.ItemTani[i];
        const auto it = info.find(slot.Komoku);
        if (slot.Komoku != 0 && it != info.end()) {
            slot.KazeiKubun = it->second.kazei ? 1 : 0;
            slot.HousyuGetugaku = it->second.housyu ? 1 : 0;
        }
    }
}

// One stored value row.
struct TValueRow {
    // With the hand mark set, disp is what was typed and counts instead of calc. Without it the
    // writers here keep disp equal to calc.
    bool hand = false;
    Currency calc, disp;
    bool syori = false;  // SyoriFlg, cleared by every write
};

QString syainName(int syain)
{
    db::Query q(companyDb(), QStringLiteral("SELECT SyainNM FROM mSyain WHERE SearchKey = :S"));
    q.bind(QStringLiteral("S"), syain);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

std::optional<int> syainCalendar(int syain)
{
    db::Query q(companyDb(), QStringLiteral("SELECT Calender FROM mSGSyain WHERE SearchKey = :S"));
    q.bind(QStringLiteral("S"), syain);
    q.open();
    // No attendance setting for the employee. funcKintaiSyukei takes this as nothing to do, not as
    // an error.
    if (q.eof())
        return std::nullopt;
    return q.field(0).asInteger();
}

std::optional<TTCHead> readHead(int syain)
{
    db::Table& h = sgModule().tblTCHead;
    // The key is month first, then employee. The search moves the module's shared header table to
    // the row found.
    if (!h.findKey({SGPeriod.SGGetudo, syain}))
        return std::nullopt;
    TTCHead head;
    procTCHeadRead(head, h);
    return head;
}

QVariantList slotKeys(const TKomokuSlots& items)
{
    QVariantList keys;
    for (const TKomoku& s : items)
        if (s.Komoku != 0)
            keys << s.Komoku;
    return keys;
}

// Deletes an employee's value rows of a date (a day or a month key) whose
// item is not among keys.
void deleteOtherItems(const QString& table, int syain, int hizuke, const QVariantList& keys)
{
    db::Query q(companyDb());
    // Without keys there is no list to exclude, and all the date's rows go. The table name is put
    // in as text because SQL does not bind names.
    if (keys.isEmpty()) {
        q.setSQL(QStringLiteral("DELETE FROM %1 WHERE Syain = :S AND Hizuke = :H").arg(table));
    } else {
        q.setSQL(QStringLiteral("DELETE FROM %1 WHERE Syain = :S AND Hizuke = :H AND Komoku NOT IN (:K)").arg(table));
        q.bindList(QStringLiteral("K"), keys);
    }
    q.bind(QStringLiteral("S"), syain);
    q.bind(QStringLiteral("H"), hizuke);
    q.execSQL();
}

// The statements that write value rows, prepared once for a tally, the
// insert when the tally first adds a row: a month tallied again adds none.
struct ValueWriter {
    // An update also clears SyoriFlg. The statement is prepared for one table, so daily and
    // monthly values each need a writer of their own.
    explicit ValueWriter(const QString& table)
        : table(table),
          upd(companyDb(), QStringLiteral("UPDATE %1 SET SyoriFlg = 0, HandFlg = :F, Value_Calc = :C, Value_Disp = :D "
                                          "WHERE Syain = :S AND Hizuke = :H AND Komoku = :K")
                               .arg(table))
    {
    }
    // Rows are added through one prepared statement: a first tally adds
    // most of a month's rows.
    void append(int syain, int hizuke, int komoku, Currency v)
    {
        if (!ins)
            ins.emplace(companyDb(), table);
        // Fifteen significant digits write 8.3 as "8.3"; seventeen would bring out the binary
        // remainder of the double.
        const QString value = QString::number(v.toDouble(), 'g', 15);
        // Values go in the order of the table's columns: the keys, two flags that start as False,
        // then the computed and the shown value, which are equal in a new row.
        ins->add({QString::number(syain), QString::number(hizuke), QString::number(komoku), QStringLiteral("False"),
                  QStringLiteral("False"), value, value});
    }
    void update(int syain, int hizuke, int komoku, bool hand, Currency calc, Currency disp)
    {
        upd.bind(QStringLiteral("S"), syain);
        upd.bind(QStringLiteral("H"), hizuke);
        upd.bind(QStringLiteral("K"), komoku);
        upd.bind(QStringLiteral("F"), hand ? 1 : 0);
        upd.bind(QStringLiteral("C"), calc.toDouble());
        upd.bind(QStringLiteral("D"), disp.toDouble());
        upd.execSQL();
    }
    QString table;
    std::optional<db::RowWriter> ins;
    db::Query upd;
};

// The employee's value rows of [from, to] by date and item.
std::map<int, std::map<int, TValueRow>> valueRows(const QString& table, int syain, int from, int to)
{
    // A date without rows has no entry. The month table is read through the same query with the
    // month key as both ends.
    std::map<int, std::map<int, TValueRow>> out;
    db::Query q(companyDb(), QStringLiteral("SELECT Hizuke, Komoku, HandFlg, Value_Calc, Value_Disp, SyoriFlg FROM %1 "
                                            "WHERE Syain = :S AND Hizuke >= :D1 AND Hizuke <= :D2")
                                 .arg(table));
    q.bind(QStringLiteral("S"), syain);
    q.bind(QStringLiteral("D1"), from);
    q.bind(QStringLiteral("D2"), to);
    for (q.open(); !q.eof(); q.next())
        out[q.field(0).asInteger()][q.field(1).asInteger()] = {q.field(2).asBoolean(), Currency::fromDouble(q.field(3).asFloat()),
                                                               Currency::fromDouble(q.field(4).asFloat()), q.field(5).asBoolean()};
    return out;
}

// Writes the month values of the month arrays; clearHand drops the hand
// mark of a shown value that the computation now equals.
void writeMonth(int syain, bool clearHand)
{
    // Expects MonthKeys and MonthCalc to be filled for this employee, by monthSumOf or
    // procKintaiMonthSum. It settles MonthDisp and MonthHandFlg from the stored rows as it writes.
    TTCState& s = TCState;
    const int getudo = SGPeriod.SGGetudo;
    auto rows = valueRows(QStringLiteral("tTCValMM"), syain, getudo, getudo);
    // Rows of items the header no longer carries go; only where there are.
    const auto onHeader = [&s](int key) {
        return key != 0 && std::find(s.MonthKeys.begin(), s.MonthKeys.end(), key) != s.MonthKeys.end();
    };
    if (auto month = rows.find(getudo); month != rows.end()) {
        if (std::any_of(month->second.begin(), month->second.end(), [&](const auto& r) { return !onHeader(r.first); })) {
            QVariantList keys;
            for (int k : s.MonthKeys)
                if (k != 0)
                    keys << k;
            deleteOtherItems(QStringLiteral("tTCValMM"), syain, getudo, keys);
            // The held rows are cut down in the same way as the table, so that the loop below
            // works from what is really stored.
            std::erase_if(month->second, [&](const auto& r) { return !onHeader(r.first); });
        }
    }
    const auto it = rows.find(getudo);
    ValueWriter w(QStringLiteral("tTCValMM"));
    for (size_t i = 0; i < 20; ++i) {
        const int key = s.MonthKeys[i];
        if (key == 0)
            continue;
        const TValueRow* row = nullptr;
        if (it != rows.end()) {
            const auto r = it->second.find(key);
            if (r != it->second.end())
                row = &r->second;
        }
        // A first value is shown as computed, without a hand mark.
        if (!row) {
            s.MonthHandFlg[i] = false;
            s.MonthDisp[i] = s.MonthCalc[i];
            w.append(syain, getudo, key, s.MonthCalc[i]);
            continue;
        }
        bool hand = row->hand;
        Currency disp = row->disp;
        // Typed 8.00 against a computed 7.30 stays marked. Once the computation also gives 8.00
        // the mark is dropped and the shown value follows later results again.
        if (hand && clearHand && disp == s.MonthCalc[i])
            hand = false;
        if (!hand)
            disp = s.MonthCalc[i];
        // A month tallied again unchanged is not written again.
        if (row->syori || hand != row->hand || s.MonthCalc[i] != row->calc || disp != row->disp)
            w.update(syain, getudo, key, hand, s.MonthCalc[i], disp);
        s.MonthHandFlg[i] = hand;
        s.MonthDisp[i] = disp;
    }
}

void appendStamp(const TTCStamp& st)
{
    // Reason, times and the approval and finish marks are written as 0 whatever st holds: this is
    // for days that have no stamp yet. In is quoted because it is an SQL keyword.
    db::Query q(companyDb(), QStringLiteral("INSERT INTO tTCStamp (Syain, Hizuke, Calender, Kinmu, KinmuKbn, SyouninFlg, "
                                            "TSNeedFlg, TSFinKbn, Jiyuu, \"In\", Out, GoOut, GoIn) VALUES (:S, :H, :C, :K, "
                                            ":B, 0, :N, 0, 0, 0, 0, 0, 0)"));
    q.bind(QStringLiteral("S"), st.Syain);
    q.bind(QStringLiteral("H"), st.Hizuke);
    q.bind(QStringLiteral("C"), st.Calender);
    q.bind(QStringLiteral("K"), st.Kinmu);
    q.bind(QStringLiteral("B"), st.KinmuKbn);
    q.bind(QStringLiteral("N"), st.TSNeedFlg ? 1 : 0);
    q.execSQL();
}

}  // namespace

// Rewrites everything but the key. If no row has this employee and date, nothing is stored and no
// row is made.
void procTCStampUpdate(const TTCStamp& st)
{
    db::Query q(companyDb(), QStringLiteral("UPDATE tTCStamp SET Calender = :C, Kinmu = :K, KinmuKbn = :B, Jiyuu = :J, "
                                            "\"In\" = :I, Out = :O, GoOut = :GO, GoIn = :GI, SyouninFlg = :A, "
                                            "TSNeedFlg = :N, TSFinKbn = :F WHERE Syain = :S AND Hizuke = :H"));
    q.bind(QStringLiteral("S"), st.Syain);
    q.bind(QStringLiteral("H"), st.Hizuke);
    q.bind(QStringLiteral("C"), st.Calender);
    q.bind(QStringLiteral("K"), st.Kinmu);
    q.bind(QStringLiteral("B"), st.KinmuKbn);
    q.bind(QStringLiteral("J"), st.Jiyuu);
    q.bind(QStringLiteral("I"), st.In.toDouble());
    q.bind(QStringLiteral("O"), st.Out.toDouble());
    q.bind(QStringLiteral("GO"), st.GoOut.toDouble());
    q.bind(QStringLiteral("GI"), st.GoIn.toDouble());
    q.bind(QStringLiteral("A"), st.SyouninFlg ? 1 : 0);
    q.bind(QStringLiteral("N"), st.TSNeedFlg ? 1 : 0);
    q.bind(QStringLiteral("F"), st.TSFinKbn);
    q.execSQL();
}

bool funcTCStampEqual(const TTCStamp& a, const TTCStamp& b)
{
    // Compares exactly the fields procTCStampUpdate writes; employee and date are left out. A
    // column added to one must be added to the other, or a change to it would not be stored by the
    // tally.
    return a.Calender == b.Calender && a.Kinmu == b.Kinmu && a.KinmuKbn == b.KinmuKbn && a.Jiyuu == b.Jiyuu
           && a.In == b.In && a.Out == b.Out && a.GoOut == b.GoOut && a.GoIn == b.GoIn && a.SyouninFlg == b.SyouninFlg
           && a.TSNeedFlg == b.TSNeedFlg && a.TSFinKbn == b.TSFinKbn;
}

// ---------------------------------------------------------------------------
// The day

int funcJiyuSummary(int jiyuu, int kintai)
{
    auto& c = caches().jiyuSum;
    if (c.stale(sgModule().tblJiyuSum)) {
        db::Query q(companyDb(), QStringLiteral("SELECT Jiyuu, Kintai, SummaryKbn FROM tJiyuSum"));
        for (q.open(); !q.eof(); q.next())
            c.data.insert((qint64(q.field(0).asInteger()) << 32) | quint32(q.field(1).asInteger()), q.field(2).asInteger());
    }
    // A pair without a row counts as summary kind 0.
    return c.data.value((qint64(jiyuu) << 32) | quint32(kintai), 0);
}

TTallyMastersHeld::TTallyMastersHeld()
{
    // Only the outermost holder refreshes the copies; a nested one finds them frozen and just
    // counts. funcKintaiSyukeiEach relies on this, as each employee's tally takes a hold inside
    // its own.
    if (frozenCaches == 0) {
        calendars();
        patterns();
        patternRules();
        calendarRules();
        itemInfo();
        // Called for its effect: it loads the summary table. The keys asked for do not matter.
        funcJiyuSummary(0, 0);
        // Drops months read before a change to the calendar days; they are loaded again when asked
        // for.
        caches().days.stale(sgModule().tblCalDayT);
        TCState.HeadCache.clear();
    }
    // Raised last, because stale() no longer looks for changes once this is above 0. If a load
    // throws, the count has not moved and no destructor needs to undo it.
    ++frozenCaches;
}

TTallyMastersHeld::~TTallyMastersHeld()
{
    --frozenCaches;
}

// Loads the rules of the day in DayStamp, whose date must be set and whose slots must carry their
// item keys (procKomokuLoad). On false the state may be half changed, for instance with the
// calendar already replaced.
bool funcKinmuRuleLoad(int calender)
{
    TTCState& s = TCState;
    const auto& cals = calendars();
    const auto cal = cals.find(calender);
    if (cal == cals.end())
        return false;
    s.DayCalender = cal->second;
    const auto& days = monthDays(calender, SGPeriod.SGGetudo);
    const auto day = days.find(s.DayStamp.Hizuke);
    if (day == days.end())
        return false;
    s.DayCalDay = day->second;
    // A stamp made under another calendar moves to this one and takes its pattern for the day. The
    // tally notices the difference with funcTCStampEqual and stores the stamp.
    if (s.DayStamp.Calender != calender) {
        s.DayStamp.Calender = calender;
        s.DayStamp.Kinmu = s.DayCalDay.Kinmu;
    }
    return loadRules(s.DayCalender, s.DayStamp.Kinmu, s.DayKinmu, s.SyoteiRule, s.SyoteiMonthRule, s.DayItems, &s.MonthItems);
}

Currency funcKinmuHigawari(int kinmu)
{
    const auto& pats = patterns();
    const auto it = pats.find(kinmu);
    // An unknown pattern gives 0, not an error.
    return it == pats.end() ? Currency() : it->second.Higawari;
}

bool funcTimeCardCalc(int calender)
{
    TTCState& s = TCState;
    // Set before the work and cleared only at the end, so each early way out, an exception
    // included, leaves it true.
    s.failed = true;
    try {
        if (!funcKinmuRuleLoad(calender))
            return false;
        TDayRules r = dayRules();
        // The computation gets the pattern inside r and can change it there; the line after copies
        // it back, so that the state shows the pattern as the day was computed with it.
        funcDayCompute(s.DayStamp, r, s.DayItems);
        s.DayKinmu = r.kinmu;
    } catch (const db::DbError& e) {
        procDBEngineError(e, kNoCaption, QStringLiteral("funcTimeCardCalc"));
        return false;
    }
    s.failed = false;
    return true;
}

// The counterpart of funcTimeCardCalc for approved months: rules are loaded the same way, but the
// values come from storage and are not computed.
bool funcTimeCardNotCalc(int calender)
{
    TTCState& s = TCState;
    try {
        if (!funcKinmuRuleLoad(calender))
            return false;
        const int syain = s.DayStamp.Syain;
        const auto day = valueRows(QStringLiteral("tTCValDD"), syain, s.DayStamp.Hizuke, s.DayStamp.Hizuke);
        const auto month = valueRows(QStringLiteral("tTCValMM"), syain, SGPeriod.SGGetudo, SGPeriod.SGGetudo);
        auto fill = [](TKomokuSlots& items, const std::map<int, std::map<int, TValueRow>>& rows) {
            // One date was asked for, so the first entry is the only one. The computed value is
            // taken, not the shown one, and an item in two slots fills both.
            if (rows.empty())
                return;
            for (const auto& [key, row] : rows.begin()->second)
                for (TKomoku& slot : items)
                    if (slot.Komoku == key)
                        slot.Value = row.calc;
        };
        fill(s.DayItems, day);
        fill(s.MonthItems, month);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kNoCaption, QStringLiteral("funcTimeCardNotCalc"));
        return false;
    }
    return true;
}

Currency funcKmkHasuu(int slot, int mode, Currency value)
{
    const TTCState& s = TCState;
    // A slot outside 0 to 19 has no rule, so the value is just cut by funcCut2.
    if (slot < 0 || slot >= 20)
        return funcCut2(value);
    // Mode 0 rounds a day value, and the second argument says whether this calendar rounds by day.
    // For other modes the month slot's rule is applied unconditionally.
    if (mode == 0)
        return funcKmkHasuuOf(s.DayItems[size_t(slot)], s.DayCalender.SumKbn == 0, value);
    return funcKmkHasuuOf(s.MonthItems[size_t(slot)], true, value);
}

Currency funcKmkMinMax(int slot, int mode, Currency value)
{
    const TTCState& s = TCState;
    if (slot < 0 || slot >= 20)
        return funcCut2(value);
    // The same choice as in funcKmkHasuu: day rules depend on SumKbn, month rules do not.
    if (mode == 0)
        return funcKmkMinMaxOf(s.DayItems[size_t(slot)], s.DayCalender.SumKbn == 0, value);
    return funcKmkMinMaxOf(s.MonthItems[size_t(slot)], true, value);
}

int funcStampCheck(int jiyuu, Currency in, Currency out, Currency goOut, Currency goIn)
{
    // The reason's summary kind for the days item is looked up here, because funcStampCheckOf is
    // handed it as a plain number.
    return funcStampCheckOf(jiyuu, in, out, goOut, goIn, funcJiyuSummary(jiyuu, KomokuKey::Days));
}

// ---------------------------------------------------------------------------
// Headers, stamp rows and employee lists

void procKomokuLoad()
{
    TTCState& s = TCState;
    // Both arrays come from one header, so index i is the same item in day and month. The overtime
    // links are found again afterwards because they are slot positions in that layout.
    slotsOf(s.MonthHead, s.DayItems);
    slotsOf(s.MonthHead, s.MonthItems);
    s.OTSlots = funcOverTimeLinkSlots(s.DayItems, SGKLink);
    s.ItemCount = 20;
}

void procKomokuLoadCal(int calender)
{
    TTCState& s = TCState;
    // The calendar's first employee with a header this month lends the layout. Without one, the
    // empty header gives 20 empty slots.
    db::Query q(companyDb(), QStringLiteral("SELECT * FROM tTCHead WHERE Hizuke = :G AND Calender = :C ORDER BY Syain LIMIT 1"));
    q.bind(QStringLiteral("G"), SGPeriod.SGGetudo);
    q.bind(QStringLiteral("C"), calender);
    q.open();
    s.MonthHead = TTCHead{};
    if (!q.eof())
        procTCHeadRead(s.MonthHead, q);
    procKomokuLoad();
}

// Positions the shared tables on the employee and tells how far the month is prepared: −1 without
// setting, calendar or calendar days, 1 without a header, 2 without stamps, 9 when all are there.
// The header goes into MonthHead, but the slots are not rebuilt; that takes procKomokuLoad.
int funcTCLocate(int syain)
{
    TdmSG& m = sgModule();
    m.tblSyain.locate(QStringLiteral("SearchKey"), {syain});
    if (!m.tblSyaSyu.findKey({syain}))
        return -1;
    if (!m.tblTCHead.findKey({SGPeriod.SGGetudo, syain}))
        return 1;
    procTCHeadRead(TCState.MonthHead, m.tblTCHead);
    if (!m.tblCalender.findKey({TCState.MonthHead.Calender}))
        return -1;
    if (!m.tblCalDayT.findKey({TCState.MonthHead.Calender, SGPeriod.SGGetudo}))
        return -1;
    const int first = m.tblCalDayT.field(QStringLiteral("Hizuke")).asInteger();
    // The one calendar day found stands for the month: a stamp on that date gives 9, even if other
    // dates have none.
    return m.tblTCStamp.findKey({syain, first}) ? 9 : 2;
}

namespace {

TTCHead headOfCalendar(const TCalender& cal)
{
    TTCState& s = TCState;
    // Many employees share a calendar, so the layout is built once for each. The cache lasts until
    // procTCHeadMake runs outside a hold or the next outermost hold begins.
    auto it = s.HeadCache.find(cal.Searchkey);
    if (it != s.HeadCache.end())
        return it->second;
    TTCHead head;
    head.Calender = cal.Searchkey;
    db::Query q(companyDb(), QStringLiteral("SELECT * FROM tMeisaiDesign WHERE SearchKey = :K"));
    q.bind(QStringLiteral("K"), cal.MDesign);
    q.open();
    const auto& info = itemInfo();
    if (!q.eof()) {
        for (int i = 0; i < 20; ++i) {
            const int key = q.field(n("Kintai", i + 1)).asInteger();
            const auto item = info.find(key);
            // A skipped item leaves its slot empty and the rest are not moved up: if Kintai3 is
            // unknown, index 2 stays 0 and Kintai4 still goes to index 3.
            if (key == 0 || item == info.end() || item->second.attr == 6)
                continue;
            head.KintaiKey[size_t(i)] = key;
            head.KintaiNM[size_t(i)] = item->second.ryaku;
            head.ItemTani[size_t(i)] = item->second.tani;
        }
    }
    s.HeadCache.emplace(cal.Searchkey, head);
    return head;
}

// The salary closing date of a month of the company record.
TDateTime salaryClosing(int month)
{
    // Twelve separate fields reached by month through member pointers. The month must be 1 to 12;
    // headMakeOne tests it before calling.
    static constexpr double TKaisyaDef::*closings[] = {
        &TKaisyaDef::KyuyoSimebi01, &TKaisyaDef::KyuyoSimebi02, &TKaisyaDef::KyuyoSimebi03, &TKaisyaDef::KyuyoSimebi04,
        &TKaisyaDef::KyuyoSimebi05, &TKaisyaDef::KyuyoSimebi06, &TKaisyaDef::KyuyoSimebi07, &TKaisyaDef::KyuyoSimebi08,
        &TKaisyaDef::KyuyoSimebi09, &TKaisyaDef::KyuyoSimebi10, &TKaisyaDef::KyuyoSimebi11, &TKaisyaDef::KyuyoSimebi12,
    };
    return KaisyaDef.*closings[month - 1];
}

// The headers a month adds. For every employee they are held and written
// together: a first opening makes one for each. One employee's header is
// posted through the table, which keeps its insert ready from call to
// call. Whatever reads or writes the table next has them written first
// (flush).
class THeadAppender {
public:
    explicit THeadAppender(bool many) : many_(many) {}
    void add(int getudo, int syain, const TTCHead& want)
    {
        // One header is posted at once and can be read back straight away, as funcTCLocate needs.
        if (!many_) {
            db::Table& h = sgModule().tblTCHead;
            h.append();
            h.field(QStringLiteral("Hizuke")).setAsInteger(getudo);
            h.field(QStringLiteral("Syain")).setAsInteger(syain);
            h.field(QStringLiteral("SyouninFlg")).setAsBoolean(false);
            setHead(h, want);
            h.post();
            return;
        }
        // Fetched before the positions are used: the first call of writer() is what fills them in.
        db::RowWriter& w = writer();
        w.setInteger(hizuke_, getudo);
        w.setInteger(syain_, syain);
        w.setInteger(syouninFlg_, 0);
        w.setInteger(calender_, want.Calender);
        w.setInteger(syoriFlg_, 0);
        for (size_t i = 0; i < 20; ++i) {
            w.setInteger(key_[i], want.KintaiKey[i]);
            w.setString(name_[i], want.KintaiNM[i]);
            w.setInteger(unit_[i], want.ItemTani[i]);
        }
        w.holdRow();
        // Written in lots of 256 to bound the memory held. The remainder waits for flush(), which
        // procTCHeadMake calls after its last employee.
        if (w.rowsHeld() >= 256)
            w.flushRows();
    }
    void flush()
    {
        // Without a writer, as in the single case, there is nothing to do, so callers need not ask
        // which way the headers go.
        if (w_ && w_->rowsHeld() > 0)
            w_->flushRows();
    }
    // The fields a header takes from its calendar, set on the table's record.
    static void setHead(db::Table& h, const TTCHead& want)
    {
        h.field(QStringLiteral("Calender")).setAsInteger(want.Calender);
        // Clearing the mark belongs to every rewrite of a header. The approval mark is not
        // touched, since an edit passes here as well.
        h.field(QStringLiteral("SyoriFlg")).setAsBoolean(false);
        const THeadNames& names = headNames();
        for (size_t i = 0; i < 20; ++i) {
            h.field(names.key[i]).setAsInteger(want.KintaiKey[i]);
            h.field(names.name[i]).setAsString(want.KintaiNM[i]);
            h.field(names.unit[i]).setAsInteger(want.ItemTani[i]);
        }
    }

private:
    db::RowWriter& writer()
    {
        if (w_)
            return *w_;
        // Made at the first header added, so a month whose headers all exist prepares no insert.
        w_ = std::make_unique<db::RowWriter>(companyDb(), QStringLiteral("tTCHead"));
        const db::TableDef& def = w_->definition();
        auto at = [&def](const QString& name) {
            const int i = def.fieldIndex(name);
            if (i < 0)
                throw db::DbError(db::ErrorCode::FieldNotFound, QStringLiteral("tTCHead: %1").arg(name));
            return i;
        };
        hizuke_ = at(QStringLiteral("Hizuke"));
        syain_ = at(QStringLiteral("Syain"));
        calender_ = at(QStringLiteral("Calender"));
        syoriFlg_ = at(QStringLiteral("SyoriFlg"));
        syouninFlg_ = at(QStringLiteral("SyouninFlg"));
        const THeadNames& names = headNames();
        for (size_t i = 0; i < 20; ++i) {
            key_[i] = at(names.key[i]);
            name_[i] = at(names.name[i]);
            unit_[i] = at(names.unit[i]);
        }
        return *w_;
    }

    bool many_;
    std::unique_ptr<db::RowWriter> w_;
    // Column positions, meaningful once writer() has run; until then they are 0.
    int hizuke_ = 0, syain_ = 0, calender_ = 0, syoriFlg_ = 0, syouninFlg_ = 0;
    std::array<int, 20> key_{}, name_{}, unit_{};
};

// An employee's header of the month as it stands, before it is made.
struct THeadHave {
    // While this is false the other two hold nothing but their defaults.
    bool exists = false;
    bool syori = false;
    TTCHead head;
};

// have: the employee's header of the month. hired: the employee's hire
// date, 0 when not set. locate: position the tables on the employee
// afterwards (one employee's header).
void headMakeOne(bool flag, int syain, const TCalender* cal, TDateTime hired, bool locate, const THeadHave& have,
                 THeadAppender& appender)
{
    TdmSG& m = sgModule();
    const int getudo = SGPeriod.SGGetudo;
    db::Table& h = m.tblTCHead;
    // An approved month is left exactly as it is. This comes before the hire-date test, so an
    // approved header is not deleted either.
    if (have.exists && have.head.SyouninFlg)
        return;
    if (hired != 0 && SGPeriod.SGMonth >= 1 && SGPeriod.SGMonth <= 12) {
        const TDateTime closing = salaryClosing(SGPeriod.SGMonth);
        // The casts drop the time of day: someone hired on the closing date itself, at whatever
        // hour, belongs to the month.
        if (closing != 0 && int(hired) > int(closing)) {
            // Not yet with the company in this month.
            appender.flush();
            // The flag says how rows are dated: header and month values by the month key, stamps
            // and day values by date, which need the span of the period.
            const std::pair<const char*, bool> deletes[] = {
                {"DELETE FROM tTCHead WHERE Syain = :S AND Hizuke = :G", false},
                {"DELETE FROM tTCValMM WHERE Syain = :S AND Hizuke = :G", false},
                {"DELETE FROM tTCStamp WHERE Syain = :S AND Hizuke >= :D1 AND Hizuke <= :D2", true},
                {"DELETE FROM tTCValDD WHERE Syain = :S AND Hizuke >= :D1 AND Hizuke <= :D2", true},
            };
            for (const auto& [sql, days] : deletes) {
                db::Query q(companyDb(), QLatin1String(sql));
                q.bind(QStringLiteral("S"), syain);
                if (days) {
                    q.bind(QStringLiteral("D1"), SGPeriod.SGStartYMD);
                    q.bind(QStringLiteral("D2"), SGPeriod.SGEndYMD);
                } else {
                    q.bind(QStringLiteral("G"), getudo);
                }
                q.execSQL();
            }
            return;
        }
    }
    // Stays an empty header, calendar 0 and no items, when the employee's pay slip layout is not
    // the calendar's. The employee still gets a row.
    TTCHead want;
    if (flag && cal)
        want = headOfCalendar(*cal);
    if (!have.exists) {
        appender.add(getudo, syain, want);
        if (locate) {
            // funcTCLocate searches the table, so a held header has to be in it by then.
            appender.flush();
            funcTCLocate(syain);
        }
        return;
    }
    // A set SyoriFlg makes the header count as different, and it is written again to clear the
    // mark. An unchanged header costs no write.
    bool same = have.head.Calender == want.Calender && !have.syori;
    for (size_t i = 0; same && i < 20; ++i)
        same = have.head.KintaiKey[i] == want.KintaiKey[i] && have.head.KintaiNM[i] == want.KintaiNM[i]
               && have.head.ItemTani[i] == want.ItemTani[i];
    if (!same) {
        appender.flush();
        // The header was seen in a query opened earlier; if it has gone since, that is raised as
        // an error and no new one is made.
        if (!h.findKey({getudo, syain}))
            throw db::DbError(db::ErrorCode::RecordDeleted, QStringLiteral("tTCHead: %1").arg(syain));
        h.edit();
        THeadAppender::setHead(h, want);
        h.post();
    }
    if (locate) {
        appender.flush();
        funcTCLocate(syain);
    }
}

}  // namespace

void procTCHeadMake(int mode, int syain)
{
    TTCState& s = TCState;
    // Inside a hold the layouts stay, since the outermost hold emptied them at its start and the
    // item table copy is frozen with them.
    if (frozenCaches == 0)
        s.HeadCache.clear();
    const QString one = mode == 1 ? QStringLiteral(" WHERE S.SearchKey = :S") : QString();
    db::Query q(companyDb(), QStringLiteral("SELECT S.SearchKey, S.KyuyoMeisai, G.Calender, G.SearchKey AS HasSet, S.NyusyaDay "
                                            "FROM mSyain S "
                                            "LEFT JOIN mSGSyain G ON G.SearchKey = S.SearchKey%1 ORDER BY S.SearchKey")
                                 .arg(one));
    // The month's headers as they stand, in the employees' order: one read
    // instead of a look-up of each.
    db::Query heads(companyDb(), QStringLiteral("SELECT * FROM tTCHead WHERE Hizuke = :G%1 ORDER BY Syain")
                                     .arg(mode == 1 ? QStringLiteral(" AND Syain = :S") : QString()));
    heads.bind(QStringLiteral("G"), SGPeriod.SGGetudo);
    if (mode == 1) {
        q.bind(QStringLiteral("S"), syain);
        heads.bind(QStringLiteral("S"), syain);
    }
    heads.open();
    // Field handles are taken once, before the loop, and read the row the query stands on at the
    // time.
    const db::Field headSyain = heads.field(QStringLiteral("Syain"));
    const db::Field headSyori = heads.field(QStringLiteral("SyoriFlg"));
    const TTCHeadFields headFields(heads);
    const auto& cals = calendars();
    THeadAppender appender(mode == 0);
    for (q.open(); !q.eof(); q.next()) {
        const int key = q.field(0).asInteger();
        const auto cal = cals.find(q.field(2).asInteger());
        // The left join keeps employees without a setting; their HasSet is null. They, and those
        // whose calendar is unknown, get the empty header.
        const bool hasCal = !q.field(3).isNull() && cal != cals.end();
        const bool flag = hasCal && q.field(1).asInteger() == cal->second.MDesign;
        const TDateTime hired = q.field(4).isNull() ? 0 : q.field(4).asDateTime();
        THeadHave have;
        // Both queries run in ascending employee order, so the headers are walked once. With
        // employees 3, 5, 9 and headers 4, 5: 3 finds 4 and has none, 5 skips 4 and matches, 9
        // reaches the end. Changing either ORDER BY breaks the match.
        while (!heads.eof() && headSyain.asInteger() < key)
            heads.next();
        if (!heads.eof() && headSyain.asInteger() == key) {
            have.exists = true;
            have.syori = headSyori.asBoolean();
            headFields.read(have.head);
        }
        headMakeOne(flag, key, hasCal ? &cal->second : nullptr, hired, mode == 1, have, appender);
    }
    appender.flush();
}

namespace {

// A calendar day as its stamp rows take it: a pattern or day kind the
// calendar left empty stays empty in the rows.
struct TStampDay {
    int hizuke = 0;
    std::optional<qint64> kinmu, kyuujitu;
};

// The field positions of the stamp rows a month adds, found once.
struct TStampFields {
    explicit TStampFields(const db::TableDef& def)
    {
        // Ties each member to its column, so the constructor either finds all of them or throws
        // before a row is written.
        const std::pair<int*, const char*> names[] = {
            {&syain, "Syain"}, {&hizuke, "Hizuke"}, {&calender, "Calender"}, {&kinmu, "Kinmu"},
            {&kinmuKbn, "KinmuKbn"}, {&syouninFlg, "SyouninFlg"}, {&tsNeedFlg, "TSNeedFlg"},
            {&tsFinKbn, "TSFinKbn"}, {&jiyuu, "Jiyuu"}, {&in, "In"}, {&out, "Out"}, {&goOut, "GoOut"}, {&goIn, "GoIn"},
        };
        for (const auto& [at, name] : names) {
            *at = def.fieldIndex(QLatin1String(name));
            if (*at < 0)
                throw db::DbError(db::ErrorCode::FieldNotFound, QStringLiteral("tTCStamp: %1").arg(QLatin1String(name)));
        }
    }
    // None has a default; a member added here also needs its line in names, or it would be used
    // unset.
    int syain, hizuke, calender, kinmu, kinmuKbn, syouninFlg, tsNeedFlg, tsFinKbn, jiyuu, in, out, goOut, goIn;
};

}  // namespace

bool procTSDataAppend(const QString& caption)
{
    const db::Database company = companyDb();
    const int getudo = SGPeriod.SGGetudo;
    try {
        // One transaction for all employees: an error on the way leaves none of the new rows
        // behind.
        db::Transaction tx(company);
        // The employees with a setting and a header of the month.
        std::vector<std::pair<int, int>> staff;  // key, calendar
        std::map<int, std::vector<TStampDay>> days;  // by calendar, by date
        {
            db::Query q(company, QStringLiteral("SELECT S.SearchKey, G.Calender FROM mSyain S "
                                                "JOIN mSGSyain G ON G.SearchKey = S.SearchKey "
                                                "JOIN tTCHead H ON H.Syain = S.SearchKey AND H.Hizuke = :G "
                                                "WHERE G.Calender IS NOT NULL ORDER BY S.SearchKey"));
            q.bind(QStringLiteral("G"), getudo);
            for (q.open(); !q.eof(); q.next()) {
                staff.emplace_back(q.field(0).asInteger(), q.field(1).asInteger());
                // Notes the calendar with an empty list the first time it appears; its days are
                // read below.
                days.try_emplace(staff.back().second);
            }
        }
        // A calendar's days are the same rows for each of its employees:
        // read once, not once an employee.
        std::optional<int> first, last;
        for (auto& [calender, list] : days) {
            db::Query q(company, QStringLiteral("SELECT Hizuke, Kinmu, Kyuujitu FROM tCalDay "
                                                "WHERE Calender = :C AND Getudo = :G ORDER BY Hizuke"));
            q.bind(QStringLiteral("C"), calender);
            q.bind(QStringLiteral("G"), getudo);
            for (q.open(); !q.eof(); q.next()) {
                TStampDay d;
                d.hizuke = q.field(0).asInteger();
                if (!q.field(1).isNull())
                    d.kinmu = q.field(1).asInteger();
                if (!q.field(2).isNull())
                    d.kyuujitu = q.field(2).asInteger();
                list.push_back(d);
                // The earliest and latest date over all the calendars in use, which bounds the
                // search for existing rows. value_or lets the first date stand for both.
                first = std::min(first.value_or(d.hizuke), d.hizuke);
                last = std::max(last.value_or(d.hizuke), d.hizuke);
            }
        }
        // No calendar has days for this month, so there is nothing to add and that is a success.
        if (!first)
            return true;
        // The rows the month has already, by one walk of the range of the
        // employees with a header.
        std::vector<std::pair<int, int>> have;
        {
            db::Query q(company, QStringLiteral("SELECT T.Syain, T.Hizuke FROM tTCHead H "
                                                "JOIN tTCStamp T ON T.Syain = H.Syain AND T.Hizuke >= :D1 AND T.Hizuke <= :D2 "
                                                "WHERE H.Hizuke = :G"));
            q.bind(QStringLiteral("G"), getudo);
            q.bind(QStringLiteral("D1"), *first);
            q.bind(QStringLiteral("D2"), *last);
            for (q.open(); !q.eof(); q.next())
                have.emplace_back(q.field(0).asInteger(), q.field(1).asInteger());
            // The walk gives them in key order already; sorted only if not.
            if (!std::is_sorted(have.begin(), have.end()))
                std::sort(have.begin(), have.end());
        }
        db::RowWriter w(company, QStringLiteral("tTCStamp"));
        const TStampFields f(w.definition());
        for (const auto& [syain, calender] : staff) {
            for (const TStampDay& d : days[calender]) {
                // Days that already have a stamp are left alone, so the function can be run again
                // to fill gaps. The binary search depends on have being sorted by employee and
                // then date.
                if (std::binary_search(have.begin(), have.end(), std::make_pair(syain, d.hizuke)))
                    continue;
                w.setInteger(f.syain, syain);
                w.setInteger(f.hizuke, d.hizuke);
                w.setInteger(f.calender, calender);
                if (d.kinmu)
                    w.setInteger(f.kinmu, *d.kinmu);
                if (d.kyuujitu)
                    w.setInteger(f.kinmuKbn, *d.kyuujitu);
                w.setInteger(f.syouninFlg, 0);
                // An empty optional is not equal to 0, so a day whose kind was left empty needs no
                // time stamp, like a day of a kind other than 0.
                w.setInteger(f.tsNeedFlg, d.kyuujitu == 0 ? 1 : 0);
                w.setInteger(f.tsFinKbn, 0);
                w.setInteger(f.jiyuu, 0);
                w.setFloat(f.in, 0);
                w.setFloat(f.out, 0);
                w.setFloat(f.goOut, 0);
                w.setFloat(f.goIn, 0);
                w.holdRow();
                // Written by the thousand: a month of ten thousand employees
                // need not wait whole in memory.
                if (w.rowsHeld() >= 1024)
                    w.flushRows();
            }
        }
        // The last lot, under 1024 rows, has to be out before the commit.
        w.flushRows();
        tx.commit();
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("procTSDataAppend"));
        return false;
    }
    return true;
}

QList<int> funcBumonSubtree(const db::Database& company, int bumonKey)
{
    db::Query b(company, QStringLiteral("SELECT BumonLevel, BumonCD1, BumonCD2, BumonCD3, BumonCD4 FROM mBumon WHERE SearchKey = :K"));
    b.bind(QStringLiteral("K"), bumonKey);
    b.open();
    // An unknown key gives an empty list, which procSyainSQLMake treats as no restriction.
    if (b.eof())
        return {};
    const int level = b.field(0).asInteger();
    QString where;
    // Level 1 compares BumonCD1 and BumonCD2, so the department and all below it match. A level
    // outside 0 to 3 leaves the condition out and returns every department.
    if (level >= 0 && level <= 3) {
        // The department's whole code path: a same code under another
        // parent is another department.
        QStringList parts;
        for (int i = 1; i <= level + 1; ++i)
            parts << QStringLiteral("BumonCD%1 IS :C%1").arg(i);
        where = QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    }
    db::Query q(company, QStringLiteral("SELECT SearchKey FROM mBumon%1 ORDER BY SearchKey").arg(where));
    // Column 0 of the first query is the level, so column i is BumonCD i and the numbers line up.
    // The loop condition repeats the level test, as no parameters exist without the condition.
    for (int i = 1; i <= level + 1 && level >= 0 && level <= 3; ++i)
        q.bind(QStringLiteral("C%1").arg(i), b.field(i).isNull() ? QVariant() : QVariant(b.field(i).asString()));
    QList<int> keys;
    for (q.open(); !q.eof(); q.next())
        keys << q.field(0).asInteger();
    return keys;
}

void procSyainSQLMake(QStringList& sql, int order)
{
    sql << QLatin1String(kSyainSQLBase) << QLatin1String(kSyainSQLWhereB);
    // −1 stands for the whole company. The lines are appended to the caller's list, so the order
    // of base, condition, departments and sorting has to be kept.
    if (SGBumonKey != -1) {
        const QList<int> keys = funcBumonSubtree(companyDb(), SGBumonKey);
        if (!keys.isEmpty()) {
            QStringList list;
            // The keys are integers from the table and go in as text, joined by commas.
            for (int k : keys)
                list << QString::number(k);
            sql << QStringLiteral("AND ") + QLatin1String(kBumonIn) + QStringLiteral("(") + list.join(QLatin1Char(',')) +
                       QStringLiteral(")");
        }
    }
    sql << funcSyainSQLOrder(order);
}

TDateTime funcSGSimebiGet()
{
    const TSGPeriod& p = SGPeriod;
    int y = 0, m = 0, d = 0;
    decodeDate(p.SGFirstSimebi, y, m, d);
    // Counts months from year 0, one less than the current month. With a first closing in April,
    // SGYear 2024 and SGMonth 1: 24288 + 3 + 0 − 1 = 24290, that is March 2024; SGMonth 11 gives
    // 24300, January 2025.
    int months = p.SGYear * 12 + (m - 1) + (p.SGMonth - 1) - 1;
    y = months / 12;
    m = months % 12 + 1;
    const int last = daysInMonth(y, m);
    // 99 means the end of the month. Other days are held to the month's length, so a closing day
    // of 31 falls on 29 in February 2024.
    return encodeDate(y, m, p.SGSimebiDD == 99 ? last : std::min(d, last));
}

// ---------------------------------------------------------------------------
// The month

void procSyukeiClear(int mode)
{
    TTCState& s = TCState;
    // Mode 0 clears both parts, 1 the month arrays, 2 the day buffer. The approved month uses 1
    // and so keeps the buffer.
    if (mode == 0 || mode == 1) {
        s.MonthKeys.fill(0);
        s.MonthUnits.fill(0);
        s.MonthHandFlg.fill(false);
        s.MonthCalc.fill(Currency());
        s.MonthDisp.fill(Currency());
    }
    if (mode == 0 || mode == 2)
        s.DayBuffer.clear();
}

void procOverTime4560(const TOverTimeHand& hand)
{
    TTCState& s = TCState;
    // Taken before the split, so that OTBefore holds the month's overtime up to the day before.
    // The running total starts from 0 in funcKintaiSyukei and days follow by date; calling this
    // twice for a day would count it twice.
    s.OTBefore = s.OTTotal;
    s.DayOverTime = funcOverTimeDaySplit(s.OTTotal, s.DayItems, hand, s.DayStamp.KinmuKbn, SGKLink);
}

namespace {

// The month's sums of the slots from the daily rows (the shown value of a
// hand-edited row), with the calendar's monthly rounding and limits; the
// day buffer takes every calendar day with its rows.
void monthSumOf(const std::map<int, TCalDayT>& days, const std::map<int, std::map<int, TValueRow>>& rows)
{
    TTCState& s = TCState;
    procSyukeiClear(0);
    std::array<Currency, 20> sum{};
    for (size_t i = 0; i < 20; ++i) {
        // Keys and units are set even when no day follows, so an empty month still shows its items
        // with 0.
        s.MonthKeys[i] = s.MonthItems[i].Komoku;
        s.MonthUnits[i] = s.MonthItems[i].ItemTani;
    }
    // The slots of each key, found once rather than for every row.
    std::vector<std::pair<int, size_t>> slotsOfKey;
    for (size_t i = 0; i < 20; ++i)
        if (s.MonthKeys[i] != 0)
            slotsOfKey.emplace_back(s.MonthKeys[i], i);
    // Sorted by key for the search below; the stable sort keeps slots of the same item in their
    // order on the header.
    std::stable_sort(slotsOfKey.begin(), slotsOfKey.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [date, day] : days) {
        TDayBufferRow buf;
        buf.Hizuke = date;
        const auto it = rows.find(date);
        if (it != rows.end()) {
            for (const auto& [key, r] : it->second) {
                // Only the key is compared, so the 0 beside it is a filler. An item placed in two
                // slots is found twice and summed in both.
                const auto same = std::equal_range(slotsOfKey.begin(), slotsOfKey.end(), std::make_pair(key, size_t(0)),
                                                   [](const auto& a, const auto& b) { return a.first < b.first; });
                for (auto slot = same.first; slot != same.second; ++slot) {
                    const size_t i = slot->second;
                    buf.HandFlg[i] = r.hand;
                    buf.Calc[i] = r.calc;
                    buf.Disp[i] = r.disp;
                    const Currency v = r.hand ? r.disp : r.calc;
                    // Times must carry at 60: 7.30 + 7.45 is 450 + 465 = 915 minutes, so 15.15,
                    // where a plain sum would give 14.75. Days and counts add as they are.
                    sum[i] = s.MonthUnits[i] == ItemUnit::Time ? funcTimeAdd(sum[i], v) : sum[i] + v;
                }
            }
        }
        // Added for days without rows too, so the buffer has one entry for each calendar day, in
        // date order.
        s.DayBuffer.push_back(buf);
    }
    for (int i = 0; i < 20; ++i)
        s.MonthCalc[size_t(i)] = funcKmkMinMax(i, 1, funcKmkHasuu(i, 1, sum[size_t(i)]));
}

}  // namespace

void procKintaiMonthSum(int syain)
{
    TTCState& s = TCState;
    funcTCLocate(syain);
    const auto head = readHead(syain);
    if (head) {
        // funcTCLocate may have loaded another header while the slots still show the last
        // employee's items. They are rebuilt only if a key differs, because rebuilding also drops
        // the rules loaded into them.
        bool same = true;
        for (size_t i = 0; i < 20 && same; ++i)
            same = s.MonthItems[i].Komoku == head->KintaiKey[i];
        if (!same) {
            s.MonthHead = *head;
            procKomokuLoad();
        }
    }
    const int getudo = SGPeriod.SGGetudo;
    // An approved month is not summed again: the stored computed, shown and hand values are taken
    // over, and items without a row stay 0.
    if (head && head->SyouninFlg) {
        procSyukeiClear(1);
        const auto rows = valueRows(QStringLiteral("tTCValMM"), syain, getudo, getudo);
        for (size_t i = 0; i < 20; ++i) {
            s.MonthKeys[i] = s.MonthItems[i].Komoku;
            s.MonthUnits[i] = s.MonthItems[i].ItemTani;
            if (rows.empty())
                continue;
            const auto r = rows.begin()->second.find(s.MonthKeys[i]);
            if (s.MonthKeys[i] != 0 && r != rows.begin()->second.end()) {
                s.MonthCalc[i] = r->second.calc;
                s.MonthDisp[i] = r->second.disp;
                s.MonthHandFlg[i] = r->second.hand;
            }
        }
        return;
    }
    const auto cal = syainCalendar(syain);
    // The days count only if the header was made on the calendar the employee has now. Otherwise
    // the month is summed over no days and each item comes to 0.
    if (cal && head && head->Calender == *cal) {
        const auto& days = monthDays(*cal, getudo);
        // The calendar's first and last date bound the value rows, which need not fall on the
        // limits of a calendar month.
        if (!days.empty())
            monthSumOf(days, valueRows(QStringLiteral("tTCValDD"), syain, days.begin()->first, days.rbegin()->first));
        else
            monthSumOf(days, {});
    } else {
        monthSumOf({}, {});
    }
}

void procTCValMMUpdate(int syain)
{
    procKintaiMonthSum(syain);
    // Hand marks stay here even where typed and computed values agree; the tally passes true and
    // drops them.
    writeMonth(syain, false);
}

bool funcKintaiSyukei(int syain, bool reportOnly, bool keepHeader, QStringList& messages, bool makeDayRows)
{
    TTCState& s = TCState;
    const TTallyMastersHeld held;
    funcTCLocate(syain);
    const auto cal = syainCalendar(syain);
    // An employee without an attendance setting has no time card, which counts as done.
    if (!cal)
        return true;
    if (!keepHeader)
        procTCHeadMake(1, syain);
    // The overtime total belongs to one employee's month and would otherwise run on from the
    // employee before.
    s.OTBefore = s.OTTotal = Currency();
    s.DayOverTime = TOverTimeDay{};
    // Read after the header was made or refreshed. No header, one on another calendar or an
    // unknown calendar ends the work with true, with no day computed.
    const auto head = readHead(syain);
    if (!head || head->Calender != *cal || !calendars().count(*cal))
        return true;
    const int getudo = SGPeriod.SGGetudo;
    // Held while the tally runs: the copies stand still under it.
    const std::map<int, TCalDayT>& days = monthDays(*cal, getudo);
    if (days.empty())
        return true;
    const int d1 = days.begin()->first, d2 = days.rbegin()->first;
    std::map<int, TTCStamp> stamps;
    {
        db::Query q(companyDb(), QStringLiteral("SELECT * FROM tTCStamp WHERE Syain = :S AND Hizuke >= :D1 AND Hizuke <= :D2"));
        q.bind(QStringLiteral("S"), syain);
        q.bind(QStringLiteral("D1"), d1);
        q.bind(QStringLiteral("D2"), d2);
        q.open();
        // The columns are found once for the query and then read for each row.
        const TTCStampFields fields(q);
        for (; !q.eof(); q.next()) {
            TTCStamp st;
            fields.read(st);
            stamps[st.Hizuke] = st;
        }
    }
    auto values = valueRows(QStringLiteral("tTCValDD"), syain, d1, d2);
    const bool approvedMonth = head->SyouninFlg;
    ValueWriter writer(QStringLiteral("tTCValDD"));
    QString name;
    // The name is looked up when a message first needs it, so a tally without trouble does not
    // query for it.
    auto nameOf = [&] {
        if (name.isEmpty())
            name = syainName(syain);
        return name;
    };
    int computed = 0;
    bool lastOk = false;
    bool first = true;
    for (const auto& [date, day] : days) {
        procTCStampInit(s.DayStamp);
        auto st = stamps.find(date);
        if (st == stamps.end()) {
            // In this mode nothing is created: the days stop here with a message. If earlier days
            // were computed, lastOk is still true and the month is summed below.
            if (reportOnly) {
                messages << nameOf() + QStringLiteral("の打刻データが作成されていません。,");
                break;
            }
            TTCStamp made;
            procTCStampInit(made);
            made.Syain = syain;
            made.Hizuke = date;
            // A day without a stamp gets one from the calendar: its pattern and kind, with the
            // need for a time stamp set on days of kind 0.
            made.Calender = day.Calender;
            made.Kinmu = day.Kinmu;
            made.KinmuKbn = day.Kyuujitu;
            made.TSNeedFlg = day.Kyuujitu == 0;
            appendStamp(made);
            st = stamps.emplace(date, made).first;
        }
        s.DayStamp = st->second;
        // The slot layout is the same all month, so it is loaded once, before the first rule load,
        // which looks rules up by the slots' keys.
        if (first) {
            s.MonthHead = *head;
            procKomokuLoad();
            first = false;
        }
        const bool ok = approvedMonth ? funcTimeCardNotCalc(*cal) : funcTimeCardCalc(*cal);
        ++computed;
        lastOk = ok;
        if (!ok) {
            messages << nameOf() + QStringLiteral("の勤怠計算処理に失敗しました。,");
            break;
        }
        // Overtime is split only in a month that is computed and when the header has a slot for
        // it.
        const bool split = !approvedMonth && s.OTSlots.any();
        auto& rows = values[date];
        // Values typed by hand are handed to the split, since they stand for the day in place of
        // the computed ones.
        TOverTimeHand hand;
        for (size_t i = 0; i < 20; ++i) {
            const auto r = rows.find(s.DayItems[i].Komoku);
            if (s.DayItems[i].Komoku != 0 && r != rows.end() && r->second.hand)
                hand[i] = r->second.disp;
        }
        if (s.DayStamp.SyouninFlg) {
            // An approved day counts toward the month's overtime but keeps
            // its stored values.
            if (split)
                procOverTime4560(hand);
            continue;
        }
        // The computation may have changed the stamp, for example by moving it to the employee's
        // present calendar. It is written only then.
        if (!funcTCStampEqual(st->second, s.DayStamp)) {
            procTCStampUpdate(s.DayStamp);
            st->second = s.DayStamp;
        }
        // Asked for every row of every day: the slots' keys compared as
        // numbers, the bound list made only when rows go.
        const auto onHeader = [&](int key) {
            return key != 0 && std::any_of(s.DayItems.begin(), s.DayItems.end(),
                                           [key](const TKomoku& slot) { return slot.Komoku == key; });
        };
        const bool others = std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return !onHeader(r.first); });
        if (others) {
            deleteOtherItems(QStringLiteral("tTCValDD"), syain, date, slotKeys(s.DayItems));
            // The rows in memory follow the deletion, because the month is summed from them
            // further down.
            for (auto it = rows.begin(); it != rows.end();)
                it = onHeader(it->first) ? std::next(it) : rows.erase(it);
        }
        // Such a day is left before the split and so adds nothing to the overtime total.
        if (rows.empty() && !makeDayRows)
            continue;  // the screens and the import make a day's rows
        if (split)
            procOverTime4560(hand);
        // The whole day is split before its rows are written.
        for (const TKomoku& slot : s.DayItems) {
            if (slot.Komoku == 0)
                continue;
            auto r = rows.find(slot.Komoku);
            if (r == rows.end()) {
                writer.append(syain, date, slot.Komoku, slot.Value);
                // Kept in step with the table: monthSumOf works from these rows and does not read
                // them again.
                rows[slot.Komoku] = {false, slot.Value, slot.Value};
                continue;
            }
            TValueRow& row = r->second;
            // An unchanged computation writes nothing, and what was typed by hand stays as it is.
            if (row.calc == slot.Value)
                continue;
            row.calc = slot.Value;
            // With 8.00 typed and the computation moving from 7.30 to 8.00, the mark falls. Had it
            // moved to 7.45, the mark and the shown 8.00 would stay and only the computed value
            // would change.
            if (row.hand && row.disp == row.calc)
                row.hand = false;
            if (!row.hand)
                row.disp = row.calc;
            writer.update(syain, date, slot.Komoku, row.hand, row.calc, row.disp);
        }
    }
    if (computed == 0)
        return false;  // stopped on the first day
    // After a failed day the month values are not written; funcKintaiSyukeiEach then rolls back
    // the daily rows as well.
    if (lastOk) {
        // The rows of the month are the ones just written: summed as held.
        if (approvedMonth)
            procKintaiMonthSum(syain);
        else
            monthSumOf(days, values);
        writeMonth(syain, true);
    }
    return lastOk;
}

// The rules of the days of one pattern on one header's slots.
struct TUncountedDaysCheck::Rules {
    bool ok = false;  // the pattern exists
    TDayRules rules;
    TKomokuSlots items;
    QString name;
};

// Defined here and not in the header because Rules is complete only from this point, and the
// members that hold it need the full type.
TUncountedDaysCheck::TUncountedDaysCheck() = default;
TUncountedDaysCheck::~TUncountedDaysCheck() = default;

const TUncountedDaysCheck::Rules& TUncountedDaysCheck::rulesOf(const TTCHead& head, const TCalender& cal, int kinmu)
{
    // Employees with the same calendar, pattern, items and units share one entry, so a check over
    // many employees loads each combination once.
    Key key{cal.Searchkey, kinmu, head.KintaiKey, head.ItemTani};
    auto it = rules_.find(key);
    if (it == rules_.end()) {
        Rules r;
        slotsOf(head, r.items);
        TKinmu pattern;
        TKomoku syotei, syoteiMonth;
        // No month slots are passed, as only days are examined. A missing pattern is stored with
        // ok false, which spares a second attempt.
        r.ok = loadRules(cal, kinmu, pattern, syotei, syoteiMonth, r.items, nullptr);
        r.rules = dayRulesOf(pattern, cal, syotei);
        r.name = pattern.KinmuNM;
        it = rules_.emplace(key, std::move(r)).first;
    }
    return it->second;
}

std::pair<int, int> TUncountedDaysCheck::span(const TTCHead& head) const
{
    // An unknown calendar or a month without days gives 0 for both ends; funcUncountedDays tests
    // the first.
    if (!calendars().count(head.Calender))
        return {0, 0};
    const std::map<int, TCalDayT>& days = monthDays(head.Calender, SGPeriod.SGGetudo);
    if (days.empty())
        return {0, 0};
    return {days.begin()->first, days.rbegin()->first};
}

// Both lists must be in date order: the value rows are walked forward once beside the stamps. Rows
// for dates that are skipped are passed over at the next stamp that counts.
std::vector<TUncountedDay> TUncountedDaysCheck::of(const TTCHead& head, const std::vector<TTCStamp>& stamps,
                                                   const std::vector<TDayValueRow>& rows)
{
    std::vector<TUncountedDay> out;
    // The days of the calendar the month's values were tallied on.
    const auto& cals = calendars();
    const auto cal = cals.find(head.Calender);
    if (cal == cals.end())
        return out;
    const std::map<int, TCalDayT>& days = monthDays(head.Calender, SGPeriod.SGGetudo);
    auto row = rows.begin();
    for (const TTCStamp& stamp : stamps) {
        // Only a day with an arrival and a departure has hours worked: one
        // whose values were typed without them is the operator's to count.
        if (stamp.In == Currency() || stamp.Out == Currency())
            continue;
        const auto day = days.find(stamp.Hizuke);
        if (day == days.end())
            continue;
        // The pattern of the day as the tally takes it.
        const int kinmu = stamp.Calender != head.Calender ? day->second.Kinmu : stamp.Kinmu;
        const Rules& r = rulesOf(head, cal->second, kinmu);
        if (!r.ok)
            continue;
        const TDayHours hours = funcDayHours(stamp, r.rules, r.items);
        // Of the day's rows only those edited by hand change what it
        // counts.
        Currency counted = hours.Counted;
        while (row != rows.end() && row->Hizuke < stamp.Hizuke)
            ++row;
        // A second iterator reads the day's rows and leaves row at the day's start; the loop above
        // moves it on for the next stamp.
        for (auto v = row; v != rows.end() && v->Hizuke == stamp.Hizuke; ++v) {
            if (!v->HandFlg)
                continue;
            for (const TKomoku& slot : r.items) {
                // Scheduled work is counted through its own rule and only on days of kind 0. The
                // other items are counted when the flag in their slot says so.
                const bool counts = slot.Komoku == SGKLink.Syotei ? r.rules.syotei.KinmuAddFlg && stamp.KinmuKbn == 0
                                                                  : slot.KinmuAddFlg;
                if (slot.Komoku != 0 && slot.Komoku == v->Komoku && counts && slot.ItemTani == ItemUnit::Time)
                    counted = funcTimeAdd(counted, funcTimeSub(v->Calc, v->Disp));
            }
        }
        // Days that agree to the minute are not reported.
        if (counted != hours.Worked)
            out.push_back({stamp.Hizuke, r.name, hours.Worked, counted});
    }
    return out;
}

std::optional<TTCHead> funcTCMonthHead(int syain)
{
    return readHead(syain);
}

std::vector<TUncountedDay> funcUncountedDays(int syain)
{
    const TTallyMastersHeld held;
    TUncountedDaysCheck check;
    const auto head = readHead(syain);
    if (!head)
        return {};
    const auto [d1, d2] = check.span(*head);
    if (d1 == 0)
        return {};
    TTCDayRowsReader read(companyDb());
    // False asks for the narrow reads, stamps with both arrival and departure and rows edited by
    // hand. The check would pass over the others anyway.
    return check.of(*head, read.stamps(syain, d1, d2, false), read.rows(syain, d1, d2, false));
}

namespace {

QString stampsSql(bool all)
{
    // The date order is part of the contract with TUncountedDaysCheck::of. Without all, days
    // lacking an arrival or a departure are left out by the database.
    return QStringLiteral("SELECT * FROM tTCStamp WHERE Syain = :S AND Hizuke >= :A AND Hizuke <= :B%1 ORDER BY Hizuke")
        .arg(all ? QString() : QStringLiteral(" AND \"In\" <> 0 AND Out <> 0"));
}

QString rowsSql(bool all)
{
    // The columns are read by position in TTCDayRowsReader::rows, so their order has to match
    // there.
    return QStringLiteral("SELECT Hizuke, Komoku, HandFlg, Value_Calc, Value_Disp FROM tTCValDD WHERE Syain = :S "
                          "AND Hizuke >= :A AND Hizuke <= :B%1 ORDER BY Hizuke, Komoku")
        .arg(all ? QString() : QStringLiteral(" AND HandFlg = 1"));
}

void bindSpan(db::Query& q, int syain, int from, int to)
{
    q.bind(QStringLiteral("S"), syain);
    q.bind(QStringLiteral("A"), from);
    q.bind(QStringLiteral("B"), to);
}

}  // namespace

TTCDayRowsReader::TTCDayRowsReader(const db::Database& company)
    : stamps_{db::Query(company, stampsSql(false)), db::Query(company, stampsSql(true))},
      rows_{db::Query(company, rowsSql(false)), db::Query(company, rowsSql(true))}
{
}

std::vector<TTCStamp> TTCDayRowsReader::stamps(int syain, int from, int to, bool all)
{
    db::Query& q = stamps_[all ? 1 : 0];
    bindSpan(q, syain, from, to);
    q.open();
    std::optional<TTCStampFields>& fields = fields_[all ? 1 : 0];
    // Needs an open query, so it is done at the first read and kept for the later ones. Each of
    // the two queries has its own set.
    if (!fields)
        fields.emplace(q);
    std::vector<TTCStamp> out;
    out.reserve(size_t(q.recordCount()));
    for (; !q.eof(); q.next()) {
        TTCStamp& st = out.emplace_back();
        // Brought to its initial state before the columns are read into it, as in the tally's
        // stamps.
        procTCStampInit(st);
        fields->read(st);
    }
    // Closed after reading, since the same query is bound and opened again for the next employee.
    q.close();
    return out;
}

std::vector<TDayValueRow> TTCDayRowsReader::rows(int syain, int from, int to, bool all)
{
    db::Query& q = rows_[all ? 1 : 0];
    bindSpan(q, syain, from, to);
    q.open();
    std::vector<TDayValueRow> out;
    out.reserve(size_t(q.recordCount()));
    for (; !q.eof(); q.next())
        out.push_back({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asBoolean(),
                       Currency::fromDouble(q.field(3).asFloat()), Currency::fromDouble(q.field(4).asFloat())});
    q.close();
    return out;
}

bool funcKintaiSyukeiEach(const QList<int>& employees, QStringList& messages, const QString& caption,
                          const std::function<void(int done)>& progress)
{
    const db::Database company = companyDb();
    // Held across all employees, so the master tables are checked and read once and not for each
    // one.
    const TTallyMastersHeld held;
    bool all = true;
    int done = 0;
    for (int syain : employees) {
        try {
            // One transaction for each employee: a failure undoes that month alone, and the months
            // already committed stay.
            db::Transaction tx(company);
            if (funcKintaiSyukei(syain, false, false, messages))
                tx.commit();
            else
                all = false;  // rolled back: the month stays as it was
        } catch (const db::DbError& e) {
            procDBEngineError(e, caption, QStringLiteral("funcKintaiSyukei"));
            QString nm;
            // The database has just failed, so looking up the name may fail as well. The message
            // is then given without it, and the loop goes on.
            try {
                nm = syainName(syain);
            } catch (const db::DbError&) {
            }
            messages << nm + QStringLiteral("の勤怠計算処理に失敗しました。,");
            all = false;
        }
        // Called for failed employees too, so the count, starting at 1, reaches the length of the
        // list.
        if (progress)
            progress(++done);
    }
    return all;
}

}  // namespace wd::attendance
