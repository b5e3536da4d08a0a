/*
 * Loads, edits, saves, deletes and prints work calendars, each made of one mCalend row, its days
 * in tCalDay and its rounding rules in tCalTod. The calendar being edited lives in shared state:
 * procCalenderLoad fills CalenderRec, CalDayList and CalTodList, and funcCalenderSave writes them
 * back in one transaction. The rounding dialog works on rows built by funcKmkHasuuRows, and
 * procKmkHasuuApply puts them back into rules in memory. procMDesignListSet has to run before
 * procCalenderLoad, which refreshes KinmuList only for a design found in MDesignList. The printed
 * list reads the database afresh and leaves the shared state alone.
 */
#include "attendance/CalenderMaster.h"

#include "attendance/KinmuRules.h"
#include "attendance/SGMasters.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/RowWriter.h"
#include "platform/db/Table.h"

#include <QHash>
#include <QSet>

namespace wd::attendance {

// Rules of the calendar held in CalenderRec, at most one per item. procCalTodListMake replaces the
// list whole, and funcCalenderSave inserts it as it stands.
std::vector<TCalTodT> CalTodList;
std::vector<TComb> MDesignList;
std::vector<TComb> KinmuList;

namespace {

// The attendance items measured in time.
const char kCalTodItemFilter[] = "ItemGroup = 0 AND ItemAttr = 1 AND ItemTani = 2";
// The late, early-leave and late-or-early time items: they follow the
// calendar's own late/early rounding.
constexpr int kTiSouItems[] = {7, 9, 67};

// Binds by name, so the map keys must match the placeholders in the SQL. The query stays usable
// afterwards: funcCalenderSave runs one INSERT through here once per rule.
void bindRun(db::Query& q, const QVariantMap& values)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        q.bind(it.key(), it.value());
    q.execSQL();
}

void run(const db::Database& company, const QString& sql, const QVariantMap& values)
{
    db::Query q(company, sql);
    bindRun(q, values);
}

QSet<int> timeItems(const db::Database& company)
{
    QSet<int> out;
    db::Query q(company, QStringLiteral("SELECT SearchKey FROM mKoumoku WHERE %1").arg(QLatin1String(kCalTodItemFilter)));
    for (q.open(); !q.eof(); q.next())
        out.insert(q.field(0).asInteger());
    return out;
}

// Keyed by Komoku so that procCalTodListMake can look up a rule by item. If an item had two rows,
// the one read last would win.
QHash<int, TCalTodT> storedRules(const db::Database& company, int calender)
{
    QHash<int, TCalTodT> out;
    db::Query q(company, QStringLiteral("SELECT * FROM tCalTod WHERE Calender = :C"));
    q.bind(QStringLiteral("C"), calender);
    for (q.open(); !q.eof(); q.next()) {
        TCalTodT r;
        r.Calender = calender;
        r.Komoku = q.field(QStringLiteral("Komoku")).asInteger();
        r.UseKbn = q.field(QStringLiteral("UseKbn")).asInteger();
        r.MinimumTime = hm(q.field(QStringLiteral("MinimumTime")).asFloat());
        r.MaximumTime = hm(q.field(QStringLiteral("MaximumTime")).asFloat());
        r.HasuuTani = q.field(QStringLiteral("HasuuTani")).asInteger();
        r.HasuuKbn = q.field(QStringLiteral("HasuuKbn")).asInteger();
        out.insert(r.Komoku, r);
    }
    return out;
}

// Kinds 0 to 3 have a text; a stored kind outside that range prints as blank instead of reading
// past the table.
QString roundingText(int kbn)
{
    static const char* const t[] = {"行わない", "切り上げ", "四捨五入", "切り捨て"};
    return kbn >= 0 && kbn <= 3 ? QString::fromUtf8(t[kbn]) : QString();
}

// A limit on the list: "-" for none, otherwise as the rounding dialog
// shows it, so a monthly limit above 24 hours prints too.
QString limitText(Currency t)
{
    // Only a zero limit becomes the dash. The dialog rows call funcLimitShow directly and so never
    // show one.
    return t == Currency() ? QStringLiteral("-") : funcLimitShow(QString::number(t.toDouble(), 'f', 2));
}

QString pick(int index, std::initializer_list<const char*> texts)
{
    return index >= 0 && index < int(texts.size()) ? QString::fromUtf8(texts.begin()[index]) : QString();
}

}  // namespace

// ---------------------------------------------------------------------------
// Lists

void procMDesignListSet(const db::Database& company)
{
    MDesignList = funcSalaryDesigns(company);
}

// Looks only in MDesignList as last filled by procMDesignListSet; an unknown key gives an empty
// name.
QString funcMDesignName(int key)
{
    const int i = funcCombIndex(MDesignList, key);
    return i < 0 ? QString() : MDesignList[size_t(i)].Text;
}

std::vector<TComb> funcKinmuListOf(const db::Database& company, int mDesign)
{
    std::vector<TComb> out;
    db::Query q(company, QStringLiteral("SELECT Searchkey, KinmuNM FROM mKinmu WHERE MDesign = :D ORDER BY SortKey, Searchkey"));
    q.bind(QStringLiteral("D"), mDesign);
    for (q.open(); !q.eof(); q.next())
        out.push_back({q.field(0).asInteger(), q.field(1).asString()});
    return out;
}

void procKinmuListSet(const db::Database& company, int mDesign)
{
    KinmuList = funcKinmuListOf(company, mDesign);
}

// Returns the position of the first match, or -1, which callers must test before using it as an
// index.
int funcCombIndex(const std::vector<TComb>& list, int key)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Key == key)
            return int(i);
    return -1;
}

std::vector<TComb> funcCalenderList(const db::Database& company)
{
    std::vector<TComb> out;
    db::Query q(company, QStringLiteral("SELECT Searchkey, CalenderNM FROM mCalend ORDER BY SortKey, Searchkey"));
    for (q.open(); !q.eof(); q.next())
        out.push_back({q.field(0).asInteger(), q.field(1).asString()});
    return out;
}

// ---------------------------------------------------------------------------
// Days

std::vector<TCalDayT> funcCalDayListLoad(const db::Database& company, int calender, int year)
{
    std::vector<TCalDayT> days;
    db::Query q(company, QStringLiteral("SELECT * FROM tCalDay WHERE Calender = :C AND Getudo >= :F AND Getudo < :T "
                                        "ORDER BY Calender, Getudo, Hizuke"));
    // Getudo holds year and month as one number. For 2024 the bounds are 202401 and 202501, the
    // upper one excluded, so 202412 is the last month taken.
    q.bind(QStringLiteral("C"), calender);
    q.bind(QStringLiteral("F"), year * 100 + 1);
    q.bind(QStringLiteral("T"), (year + 1) * 100 + 1);
    q.open();
    // The rows come sorted by Getudo, so the first one tells whether the year starts with month 1.
    // If 2024 begins at 202402, the result is empty even though later months are stored.
    if (q.eof() || q.field(QStringLiteral("Getudo")).asInteger() != year * 100 + 1)
        return days;
    for (; !q.eof(); q.next()) {
        TCalDayT d;
        procCalDayRead(d, q);
        days.push_back(d);
    }
    return days;
}

// Brings the stored year in line with the list by touching only the days that differ. An empty
// list therefore deletes all stored days of that year, while other years stay as they are. It
// opens no transaction of its own; funcCalenderSave calls it inside one, so that the delete and
// the new rows stand or fall together.
void procCalDayListWrite(const db::Database& company, int calender, int year, const std::vector<TCalDayT>& days)
{
    const QVariantMap range = {{QStringLiteral("C"), calender}, {QStringLiteral("F"), year * 100 + 1},
                               {QStringLiteral("T"), (year + 1) * 100 + 1}};
    const QString inYear = QStringLiteral("Calender = :C AND Getudo >= :F AND Getudo < :T");
    QHash<int, TCalDayT> stored;
    {
        db::Query q(company, QStringLiteral("SELECT Hizuke, Getudo, Youbi, Kyuujitu, KyuujituNM, Kinmu FROM tCalDay WHERE ") + inYear);
        for (auto it = range.begin(); it != range.end(); ++it)
            q.bind(it.key(), it.value());
        for (q.open(); !q.eof(); q.next()) {
            // The values follow the member order of TCalDayT, not the SELECT order: Getudo is
            // column 1 and Hizuke column 0, so they are read crosswise.
            const TCalDayT d{calender,
                             q.field(1).asInteger(),
                             q.field(0).asInteger(),
                             q.field(2).asInteger(),
                             q.field(3).asInteger(),
                             q.field(4).asString(),
                             q.field(5).asInteger()};
            stored.insert(d.Hizuke, d);
        }
    }
    // A stored day that differs is written again whole: its row goes with
    // those of the dates no longer in memory, and comes back with the new
    // days.
    QSet<int> inMemory;
    QVariantList gone;
    std::vector<const TCalDayT*> written;
    for (const TCalDayT& d : days) {
        inMemory.insert(d.Hizuke);
        const auto it = stored.constFind(d.Hizuke);
        // Compared through a copy carrying the target key. A new calendar's days may still hold
        // another Calender value, and that alone must not make a day count as changed.
        TCalDayT mine = d;
        mine.Calender = calender;
        if (it != stored.cend()) {
            if (mine == *it)
                continue;
            gone << d.Hizuke;
        }
        written.push_back(&d);
    }
    // Dates stored for the year but missing from memory. With 1, 2, 3 stored and 1, 2 in memory,
    // where 2 was changed, gone ends up as 2 and 3, and only 2 is written again.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        if (!inMemory.contains(it.key()))
            gone << it.key();
    // The delete has to come before the RowWriter below, or a changed day would stand in the table
    // beside its old row. It is skipped when there is nothing to remove, so the IN list is never
    // empty.
    if (!gone.isEmpty()) {
        db::Query del(company, QStringLiteral("DELETE FROM tCalDay WHERE Hizuke IN (:H) AND ") + inYear);
        for (auto it = range.begin(); it != range.end(); ++it)
            del.bind(it.key(), it.value());
        del.bindList(QStringLiteral("H"), gone);
        del.execSQL();
    }
    if (written.empty())
        return;
    // The cells go in by position, so their order matters. The key comes from the parameter, since
    // d->Calender may be out of date; the pointers stay valid because days is not altered here.
    db::RowWriter w(company, QStringLiteral("tCalDay.db"));
    for (const TCalDayT* d : written)
        w.add({QString::number(calender), QString::number(d->Getudo), QString::number(d->Hizuke), QString::number(d->Youbi),
               QString::number(d->Kyuujitu), d->KyuujituNM, QString::number(d->Kinmu)});
}

// ---------------------------------------------------------------------------
// Rules

QList<int> funcCalTodItems(const db::Database& company, int mDesign, const TSGKLink& links)
{
    QList<int> items;
    if (links.Syotei != 0)
        items << links.Syotei;
    db::Query d(company, QStringLiteral("SELECT * FROM tMeisaiDesign WHERE SearchKey = :K"));
    d.bind(QStringLiteral("K"), mDesign);
    d.open();
    if (d.eof())
        return items;
    const QSet<int> time = timeItems(company);
    for (int n = 1; n <= 20; ++n) {
        const int k = d.field(QStringLiteral("Kintai%1").arg(n)).asInteger();
        // Zero is an empty slot. Syotei is already in the list, and a repeated item is dropped
        // because a second rule for the same Komoku would be inserted as another tCalTod row on
        // saving.
        if (k == 0 || std::find(std::begin(kTiSouItems), std::end(kTiSouItems), k) != std::end(kTiSouItems)
            || k == links.Syotei || k == links.GaisyutuTime || !time.contains(k) || items.contains(k))
            continue;
        items << k;
    }
    return items;
}

// Rebuilds CalTodList for the design in CalenderRec, so Searchkey and MDesign must be set first.
// Rules in carry override the stored ones, which lets unsaved edits survive a change of design.
// Rules of items the design lacks are dropped.
void procCalTodListMake(const db::Database& company, const TSGKLink& links, const std::vector<TCalTodT>* carry)
{
    QHash<int, TCalTodT> stored = storedRules(company, CalenderRec.Searchkey);
    if (carry)
        for (const TCalTodT& r : *carry)
            stored.insert(r.Komoku, r);
    std::vector<TCalTodT> list;
    for (int k : funcCalTodItems(company, CalenderRec.MDesign, links)) {
        // An item without a stored or carried rule gets a default TCalTodT; Calender and Komoku
        // are then set in either case.
        TCalTodT r = stored.value(k);
        r.Calender = CalenderRec.Searchkey;
        r.Komoku = k;
        list.push_back(r);
    }
    // Assigned only at the end, after carry has been copied into the hash, so carry may point at
    // CalTodList itself. If a query throws, the old list is still whole.
    CalTodList = std::move(list);
}

// ---------------------------------------------------------------------------
// A calendar

bool procCalenderLoad(const db::Database& company, int calender, int year, const TSGKLink& links)
{
    // A missing calendar returns false before any shared state is changed.
    db::Table t(company, QStringLiteral("mCalend.db"));
    if (!t.findKey({calender}))
        return false;
    procCalenderRead(CalenderRec, t);
    // When the design is not in MDesignList, KinmuList keeps its earlier content.
    if (funcCombIndex(MDesignList, CalenderRec.MDesign) >= 0)
        procKinmuListSet(company, CalenderRec.MDesign);
    CalDayList = funcCalDayListLoad(company, calender, year);
    // Must follow procCalenderRead, because it takes the key and design from CalenderRec.
    procCalTodListMake(company, links);
    return true;
}

// Writes header, days and rules in one transaction and returns the calendar's key. listKey counts
// only for an existing calendar; a new one draws its key from funcSGReCount. It works on a copy of
// CalenderRec, so an error leaves the shared state as it was before the call.
int funcCalenderSave(const db::Database& company, bool isNew, int listKey, const QString& name, int year)
{
    db::Transaction tx(company);
    db::Table t(company, QStringLiteral("mCalend.db"));
    TCalender rec = CalenderRec;
    if (!isNew) {
        if (!t.findKey({listKey}))
            throw db::DbError(db::ErrorCode::RecordNotFound, QStringLiteral("カレンダーが見つかりません。(%1)").arg(listKey));
        rec.Searchkey = listKey;
        // The order is taken from the stored row, not from CalenderRec, so saving does not undo a
        // move made in the list meanwhile.
        rec.Sortkey = t.field(QStringLiteral("SortKey")).asFloat();
        t.edit();
        // Unlike the days, the rules are not compared: all go here and CalTodList is inserted anew
        // below.
        run(company, QStringLiteral("DELETE FROM tCalTod WHERE Calender = :C"), {{QStringLiteral("C"), listKey}});
    } else {
        int key = 0;
        if (!funcSGReCount(company, QStringLiteral("CALENDER"), key))
            throw db::DbError(db::ErrorCode::General, QStringLiteral("カレンダーのキーが取得できません。"));
        db::Query n(company, QStringLiteral("SELECT COUNT(*) FROM mCalend"));
        n.open();
        rec.Searchkey = key;
        // Puts the new calendar last: with 4 rows stored it gets 5. This relies on the sort keys
        // running from 1 up to the row count.
        rec.Sortkey = n.field(0).asInteger() + 1;
        t.append();
    }
    rec.CalenderNM = name;
    procCalenderWrite(t, rec);
    t.post();
    // Needs the final key, so it comes after both branches have set rec.Searchkey.
    procCalDayListWrite(company, rec.Searchkey, year, CalDayList);
    db::Query ins(company, QStringLiteral("INSERT INTO tCalTod (Calender, Komoku, UseKbn, MinimumTime, MaximumTime, HasuuTani, HasuuKbn) "
                                          "VALUES (:C, :K, :U, :MN, :MX, :HT, :HK)"));
    for (const TCalTodT& r : CalTodList)
        bindRun(ins, {{QStringLiteral("C"), rec.Searchkey},
                      {QStringLiteral("K"), r.Komoku},
                      {QStringLiteral("U"), r.UseKbn},
                      {QStringLiteral("MN"), r.MinimumTime.toDouble()},
                      {QStringLiteral("MX"), r.MaximumTime.toDouble()},
                      {QStringLiteral("HT"), r.HasuuTani},
                      {QStringLiteral("HK"), r.HasuuKbn}});
    tx.commit();
    // Memory takes over the new key, name and order only once the commit has gone through.
    CalenderRec = rec;
    for (TCalDayT& d : CalDayList)
        d.Calender = rec.Searchkey;
    for (TCalTodT& r : CalTodList)
        r.Calender = rec.Searchkey;
    return rec.Searchkey;
}

// An empty result means no employee was found using the calendar. Any other text is a reason not
// to delete, and that includes a database error, which is reported and turned into text here
// instead of being thrown on.
QString funcCalenderUseCheck(const db::Database& company, int calender, const QString& caption)
{
    try {
        db::Query q(company, QStringLiteral("SELECT S.SyainCD, S.SyainNM FROM mSyain S INNER JOIN mSGSyain G ON S.SearchKey = G.SearchKey "
                                            "WHERE G.Calender = :Calender GROUP BY S.SyainCD, S.SyainNM ORDER BY S.SyainCD, S.SyainNM"));
        q.bind(QStringLiteral("Calender"), calender);
        const QString list = funcUseListText(
            q, [](db::Query& r) { return r.field(0).asString() + QLatin1Char(':') + r.field(1).asString(); }, QStringLiteral("名"));
        if (list.isEmpty())
            return QString();
        return QStringLiteral("選択したカレンダーの削除は行えません。,以下の社員で選択したカレンダーは使用されています。,") + list;
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcDataUseCheck"));
        return QStringLiteral("データファイルの検索エラー");
    }
}

// Looks at mSGSyain alone, without the join to mSyain that funcCalenderUseCheck makes, so it also
// counts rows with no matching employee. Database errors reach the caller.
bool funcCalenderInUse(const db::Database& company, int calender)
{
    db::Query q(company, QStringLiteral("SELECT 1 FROM mSGSyain WHERE Calender = :C LIMIT 1"));
    q.bind(QStringLiteral("C"), calender);
    q.open();
    return !q.eof();
}

// Does not check for use itself; callers have to ask funcCalenderUseCheck or funcCalenderInUse
// first. Header, days, rules and the renumbering share one transaction, so no days or rules are
// left without their calendar.
void procCalenderDelete(const db::Database& company, int calender)
{
    db::Transaction tx(company);
    const QVariantMap key = {{QStringLiteral("C"), calender}};
    run(company, QStringLiteral("DELETE FROM mCalend WHERE Searchkey = :C"), key);
    run(company, QStringLiteral("DELETE FROM tCalDay WHERE Calender = :C"), key);
    run(company, QStringLiteral("DELETE FROM tCalTod WHERE Calender = :C"), key);
    procSortKeyRenumber(company, QStringLiteral("mCalend"));
    tx.commit();
}

bool procCalenderSortMove(const db::Database& company, int from, int to)
{
    db::Transaction tx(company);
    // A refused move returns before the commit.
    if (!procSortKeyMove(company, QStringLiteral("mCalend"), from, to))
        return false;
    tx.commit();
    return true;
}

TMonthButtons funcCalMonthButtons(int syoriYY, int syoriNen, int kyuyoSyoriMM, bool finalised, int kyuyoKaisiMM)
{
    TMonthButtons b = funcMonthButtons(syoriYY, syoriNen, kyuyoSyoriMM, finalised, kyuyoKaisiMM);
    // Entry 11 is never red for calendars, whatever funcMonthButtons decided.
    b.red[11] = false;
    return b;
}

// ---------------------------------------------------------------------------
// The rounding dialog

std::vector<TKmkHasuuRow> funcKmkHasuuRows(const db::Database& company, const std::vector<TCalTodT>& rules)
{
    // The same filter as in timeItems. A rule whose item is not in this set gets no row, so the
    // rows can be fewer than the rules.
    QHash<int, QString> names;
    db::Query q(company, QStringLiteral("SELECT SearchKey, ItemRyaku FROM mKoumoku WHERE %1").arg(QLatin1String(kCalTodItemFilter)));
    for (q.open(); !q.eof(); q.next())
        names.insert(q.field(0).asInteger(), q.field(1).asString());
    std::vector<TKmkHasuuRow> rows;
    for (const TCalTodT& r : rules) {
        if (!names.contains(r.Komoku))
            continue;
        TKmkHasuuRow row;
        row.Komoku = r.Komoku;
        row.name = names.value(r.Komoku);
        row.lower = funcLimitShow(QString::number(r.MinimumTime.toDouble(), 'f', 2));
        row.upper = funcLimitShow(QString::number(r.MaximumTime.toDouble(), 'f', 2));
        row.tani = r.HasuuTani;
        // A stored kind outside 0 to 3 is shown as the nearest valid one, 7 as 3 for example. The
        // unit is passed on unchanged and limited only in procKmkHasuuApply.
        row.kbn = std::clamp(r.HasuuKbn, 0, 3);
        rows.push_back(row);
    }
    return rows;
}

QString funcLimitShow(const QString& text)
{
    // Blank input stays blank instead of going through the time formatting.
    return funcTrim(text).isEmpty() ? QString() : funcTimeDispEx(text, 1);
}

// The way back from funcLimitShow: turns the shown time into number text that funcStrToFloat can
// read.
QString funcLimitEdit(const QString& shown)
{
    return funcTimeToNum(shown);
}

// Keeps a rounding unit within 0 to 60 minutes: 75 becomes 60 and -5 becomes 0.
int funcHasuuTaniClamp(int minutes)
{
    return std::clamp(minutes, 0, 60);
}

// Changes memory only; nothing reaches the database until a save. Rows are matched to rules by
// Komoku, not by position, because funcKmkHasuuRows may have left some out; rules without a row
// keep their values.
void procKmkHasuuApply(const std::vector<TKmkHasuuRow>& rows, int tiSouTani, int tiSouKbn, std::vector<TCalTodT>& rules,
                       TCalender& calender)
{
    for (const TKmkHasuuRow& row : rows) {
        for (TCalTodT& r : rules) {
            if (r.Komoku != row.Komoku)
                continue;
            r.MinimumTime = hm(funcStrToFloat(funcLimitEdit(row.lower)));
            r.MaximumTime = hm(funcStrToFloat(funcLimitEdit(row.upper)));
            r.HasuuTani = funcHasuuTaniClamp(row.tani);
            r.HasuuKbn = std::clamp(row.kbn, 0, 3);
        }
    }
    calender.TiSouHasuuTani = funcHasuuTaniClamp(tiSouTani);
    calender.TiSouHasuuKbn = std::clamp(tiSouKbn, 0, 3);
}

// ---------------------------------------------------------------------------
// The calendar list

QString funcKyuujituText(int kind)
{
    return pick(kind, {"勤務", "所休", "法休"});
}

// Gives one page per calendar found, as a map from print field name to text. Pages come in
// Searchkey order, not in the order of keys, and a key with no calendar gives no page. The early
// return keeps the IN list from being empty.
std::vector<TCalenderListPage> funcCalenderListPages(const db::Database& company, const QList<int>& keys, int syotei)
{
    std::vector<TCalenderListPage> pages;
    if (keys.isEmpty())
        return pages;
    // Names are read for all designs and patterns, since the printed calendars may differ in
    // design while KinmuList holds the patterns of one design only.
    QHash<int, QString> designs, patterns;
    for (const TComb& d : funcSalaryDesigns(company))
        designs.insert(d.Key, d.Text);
    {
        db::Query q(company, QStringLiteral("SELECT Searchkey, KinmuNM FROM mKinmu"));
        for (q.open(); !q.eof(); q.next())
            patterns.insert(q.field(0).asInteger(), q.field(1).asString());
    }
    QVariantList bound;
    for (int k : keys)
        bound << k;
    db::Query c(company, QStringLiteral("SELECT * FROM mCalend WHERE Searchkey IN (:K) ORDER BY Searchkey"));
    c.bindList(QStringLiteral("K"), bound);
    // Created once and bound again for each calendar in the loop. ItemRyaku comes first, so it is
    // field 0; the rest are read by name.
    db::Query r(company, QStringLiteral("SELECT M.ItemRyaku, T.* FROM tCalTod T INNER JOIN mKoumoku M ON T.Komoku = M.SearchKey "
                                        "WHERE T.Calender = :C ORDER BY T.Calender, T.Komoku"));
    static const char* const weekNames[] = {"１週目", "２週目", "３週目", "４週目", "５週目"};
    static const char* const dayNames[] = {"日", "月", "火", "水", "木", "金", "土"};
    for (c.open(); !c.eof(); c.next()) {
        TCalender cal;
        procCalenderRead(cal, c);
        TCalenderListPage page;
        page["NM"] = cal.CalenderNM;
        page["Design"] = designs.value(cal.MDesign);
        // A closing day of 29 or more prints as month end: 20 gives 20日, 31 gives 末日.
        page["Simebi"] = cal.Simebi < 29 ? QStringLiteral("%1日").arg(cal.Simebi) : QStringLiteral("末日");
        page["MUse"] = pick(cal.KyuujituMUse, {"使用する(振替休日あり)", "使用しない", "使用する(振替休日なし)"});
        page["Kbn"] = pick(cal.KyuujituKbn, {"設定しない", "毎週同じに設定する", "各週毎に設定する"});
        if (cal.KyuujituKbn == 1 || cal.KyuujituKbn == 2) {
            // Kind 1 repeats one week, so only the first row of Kyuujitu is printed; kind 2 prints
            // all five. For other kinds the holiday grid fields are not set at all.
            const int weeks = cal.KyuujituKbn == 1 ? 1 : 5;
            for (int d = 1; d <= 7; ++d)
                page[QStringLiteral("H%1").arg(d)] = QString::fromUtf8(dayNames[d - 1]);
            for (int w = 1; w <= weeks; ++w) {
                page[QStringLiteral("WL%1").arg(w)] = weeks == 1 ? QStringLiteral("毎週") : QString::fromUtf8(weekNames[w - 1]);
                for (int d = 1; d <= 7; ++d)
                    page[QStringLiteral("W%1_%2").arg(w).arg(d)] = funcKyuujituText(cal.Kyuujitu[size_t(w - 1)][size_t(d - 1)]);
            }
        }
        page["KSet"] = pick(cal.KinmuSetKbn, {"すべて同じ勤務体系で指定する", "シフトで指定する"});
        // Row and slot count from 1, the arrays from 0. A pattern key no longer in mKinmu prints a
        // blank name.
        auto patternRow = [&](int row, const QString& label, int slot, bool interval) {
            page[QStringLiteral("KL%1").arg(row)] = label;
            page[QStringLiteral("KN%1").arg(row)] = patterns.value(cal.Kinmu[size_t(slot - 1)]);
            if (interval)
                page[QStringLiteral("KK%1").arg(row)] = QStringLiteral("%1 日").arg(cal.KinmuKankaku[size_t(slot - 1)]);
        };
        if (cal.KinmuSetKbn == 1) {
            // 0xFF10 is the full-width zero, so i = 1 gives １. The cap of 5 leaves slot 6 for the
            // remainder: a KinmuCnt of 3 fills rows 1 to 3 and row 6, and 0 fills none.
            for (int i = 1; i <= std::min(cal.KinmuCnt, 5); ++i)
                patternRow(i, QStringLiteral("勤務体系") + QChar(0xFF10 + i), i, true);
            if (cal.KinmuCnt >= 1)
                patternRow(6, QStringLiteral("勤務体系端数"), 6, true);
        } else if (cal.KinmuSetKbn == 0) {
            patternRow(1, QStringLiteral("勤務体系"), 1, false);
        }
        page["Sum"] = pick(cal.SumKbn, {"日ごとに集計する", "月ごとに集計する"});
        // The rules: the scheduled-hours item first, then the others by key.
        std::vector<QStringList> rules;
        r.bind(QStringLiteral("C"), cal.Searchkey);
        for (r.open(); !r.eof(); r.next()) {
            const QStringList cells = {r.field(0).asString(), limitText(hm(r.field(QStringLiteral("MinimumTime")).asFloat())),
                                       limitText(hm(r.field(QStringLiteral("MaximumTime")).asFloat())),
                                       QString::number(r.field(QStringLiteral("HasuuTani")).asInteger()),
                                       roundingText(r.field(QStringLiteral("HasuuKbn")).asInteger())};
            // The query sorts by Komoku, so moving this one rule to the front leaves the others in
            // key order. A syotei of 0 means there is no such item, and nothing is moved.
            if (syotei != 0 && r.field(QStringLiteral("Komoku")).asInteger() == syotei)
                rules.insert(rules.begin(), cells);
            else
                rules.push_back(cells);
        }
        // Closed here so the next calendar can bind and open it again.
        r.close();
        // Fields run from R1_1 to R20_5, with the columns name, lower limit, upper limit, unit and
        // kind; R2_3 is the upper limit of the second rule. Rows without a rule get no field.
        for (int row = 1; row <= 20 && row <= int(rules.size()); ++row)
            for (int col = 1; col <= 5; ++col)
                page[QStringLiteral("R%1_%2").arg(row).arg(col)] = rules[size_t(row - 1)].value(col - 1);
        page["TiTani"] = QString::number(cal.TiSouHasuuTani);
        page["TiKbn"] = roundingText(cal.TiSouHasuuKbn);
        pages.push_back(page);
    }
    return pages;
}

}  // namespace wd::attendance
