/*
 * Loads, saves and compares the attendance masters: holidays, reasons with their summary values,
 * and work patterns with their item rows. Holidays and reasons are handled as whole lists: the
 * load functions fill row vectors, and the save functions bring the stored table into line with
 * them, where key 0 marks a new row. Work patterns are saved, moved and deleted one at a time,
 * with sort keys renumbered from 1. TSGMasterSnapshot copies the tables when it is made so that
 * changed() can compare them later, and funcSGRetallyAll tallies the employees again.
 */
#include "attendance/SGMasters.h"

#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace wd::attendance {

namespace {

void bindAll(db::Query& q, const QVariantMap& values)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        q.bind(it.key(), it.value());
}

void exec(const db::Database& company, const QString& sql, const QVariantMap& values = {})
{
    db::Query q(company, sql);
    bindAll(q, values);
    q.execSQL();
}

// Shared by the UPDATE and the INSERT of procKyuujituSave, which add the key as K themselves. The
// names must match the parameters in both statements.
QVariantMap holidayValues(const THolidayRow& r)
{
    return {{QStringLiteral("NM"), r.name},           {QStringLiteral("U"), r.use ? 1 : 0},
            {QStringLiteral("KK"), r.kinmuKbn},       {QStringLiteral("M"), r.month},
            {QStringLiteral("SK"), r.selectKbn},      {QStringLiteral("D"), r.day},
            {QStringLiteral("W"), r.week},            {QStringLiteral("Y"), r.youbi}};
}

// Gives a pointer into the caller's vector, valid only while that vector is unchanged. Null tells
// the save functions that the stored row has left the list and is to be deleted.
const THolidayRow* findKey(const std::vector<THolidayRow>& rows, int key)
{
    for (const THolidayRow& r : rows)
        if (r.key == key)
            return &r;
    return nullptr;
}

const TJiyuuRow* findKey(const std::vector<TJiyuuRow>& rows, int key)
{
    for (const TJiyuuRow& r : rows)
        if (r.key == key)
            return &r;
    return nullptr;
}

// Writes one row per entry of items, with 0 where the reason has no value: items 4 and 9 with only
// 4 set to 1 give (4, 1) and (9, 0). Values for items outside the list are not written. Rows
// already stored for the key must be gone first; procJiyuuSave deletes them.
void writeSummary(const db::Database& company, int key, const TJiyuuRow& r, const QList<int>& items)
{
    db::Query ins(company, QStringLiteral("INSERT INTO tJiyuSum (Jiyuu, Kintai, SummaryKbn) VALUES (:J, :K, :S)"));
    for (int item : items) {
        const auto it = r.summary.find(item);
        ins.bind(QStringLiteral("J"), key);
        ins.bind(QStringLiteral("K"), item);
        ins.bind(QStringLiteral("S"), it == r.summary.end() ? 0 : it->second);
        ins.execSQL();
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Holidays

std::vector<THolidayRow> funcKyuujituLoad(const db::Database& company, int systemKbn)
{
    std::vector<THolidayRow> out;
    db::Query q(company, QStringLiteral("SELECT * FROM mKyuuji WHERE SystemKbn %1 ORDER BY Searchkey")
                             .arg(systemKbn == 0 ? QStringLiteral("= 0") : QStringLiteral("<> 0")));
    for (q.open(); !q.eof(); q.next()) {
        THolidayRow r;
        r.key = q.field(QStringLiteral("Searchkey")).asInteger();
        r.use = q.field(QStringLiteral("UseKbn")).asInteger() == 1;
        r.name = q.field(QStringLiteral("KyuujituNM")).asString();
        r.kinmuKbn = q.field(QStringLiteral("KinmuKbn")).asInteger();
        r.month = q.field(QStringLiteral("Month")).asInteger();
        r.selectKbn = q.field(QStringLiteral("SelectKbn")).asInteger();
        r.day = q.field(QStringLiteral("Day")).asInteger();
        r.week = q.field(QStringLiteral("Week")).asInteger();
        r.youbi = q.field(QStringLiteral("Youbi")).asInteger();
        // Adjusted on loading too, so that a row comes out with either a day or a week and
        // weekday, whatever was stored.
        procKyuujituSelectApply(r);
        out.push_back(r);
    }
    return out;
}

// Keeps one way of naming the date: a week and weekday with selectKbn 1, otherwise a day. Unused
// fields become 0, and a needed field that is 0 becomes 1. Under selectKbn 1, day 15 with week 0
// and youbi 3 turns into day 0, week 1, youbi 3; switching back then gives day 1, as the 15 is
// lost.
void procKyuujituSelectApply(THolidayRow& r)
{
    if (r.selectKbn == 1) {
        r.day = 0;
        if (r.week == 0)
            r.week = 1;
        if (r.youbi == 0)
            r.youbi = 1;
    } else {
        if (r.day == 0)
            r.day = 1;
        r.week = r.youbi = 0;
    }
}

// Cuts a day to the length of its month, so 31 in month 4 becomes 30. February allows 29 because
// no year is known here. There is no lower limit: a day of 0 passes through unchanged.
int funcKyuujituDayClamp(int month, int day)
{
    if (month == 2)
        return std::min(day, 29);
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return std::min(day, 30);
    return day;
}

// Both lists must be complete, since a stored row missing from the list of its kind is deleted; an
// empty user list removes every user holiday. All changes share one transaction. Keys given to new
// rows are not handed back, so the lists have to be loaded again before another save, or those
// rows would be inserted twice.
void procKyuujituSave(const db::Database& company, const std::vector<THolidayRow>& system, const std::vector<THolidayRow>& user)
{
    db::Transaction tx(company);
    QList<std::pair<int, int>> stored;
    {
        db::Query q(company, QStringLiteral("SELECT Searchkey, SystemKbn FROM mKyuuji ORDER BY Searchkey"));
        for (q.open(); !q.eof(); q.next())
            stored << std::make_pair(q.field(0).asInteger(), q.field(1).asInteger());
    }
    for (const auto& [key, kind] : stored) {
        const THolidayRow* r = findKey(kind == 0 ? system : user, key);
        if (!r) {
            exec(company, QStringLiteral("DELETE FROM mKyuuji WHERE Searchkey = :K"), {{QStringLiteral("K"), key}});
            continue;
        }
        QVariantMap v = holidayValues(*r);
        v.insert(QStringLiteral("K"), key);
        exec(company,
             QStringLiteral("UPDATE mKyuuji SET KyuujituNM = :NM, UseKbn = :U, KinmuKbn = :KK, Month = :M, SelectKbn = :SK, "
                            "Day = :D, Week = :W, Youbi = :Y WHERE Searchkey = :K"),
             v);
    }
    for (const THolidayRow& r : user) {
        // Rows with a key were dealt with above. New rows are taken from the user list only and
        // stored with SystemKbn 1.
        if (r.key != 0)
            continue;
        int key = 0;
        if (!funcSGReCount(company, QStringLiteral("KYUUJITU"), key))
            continue;
        QVariantMap v = holidayValues(r);
        v.insert(QStringLiteral("K"), key);
        exec(company,
             QStringLiteral("INSERT INTO mKyuuji (Searchkey, SystemKbn, KyuujituNM, UseKbn, KinmuKbn, Month, SelectKbn, Day, Week, "
                            "Youbi) VALUES (:K, 1, :NM, :U, :KK, :M, :SK, :D, :W, :Y)"),
             v);
    }
    tx.commit();
}

// ---------------------------------------------------------------------------
// Reasons

std::vector<TJiyuuRow> funcJiyuuLoad(const db::Database& company, int systemKbn)
{
    std::vector<TJiyuuRow> out;
    db::Query q(company, QStringLiteral("SELECT * FROM mJiyuu WHERE SystemKbn %1 ORDER BY Searchkey")
                             .arg(systemKbn == 0 ? QStringLiteral("= 0") : QStringLiteral("<> 0")));
    db::Query s(company, QStringLiteral("SELECT Kintai, SummaryKbn FROM tJiyuSum WHERE Jiyuu = :J"));
    for (q.open(); !q.eof(); q.next()) {
        TJiyuuRow r;
        r.key = q.field(QStringLiteral("Searchkey")).asInteger();
        r.sortKey = q.field(QStringLiteral("Sortkey")).asInteger();
        r.use = q.field(QStringLiteral("UseKbn")).asInteger() == 1;
        r.name = q.field(QStringLiteral("JiyuuNM")).asString();
        r.shortName = q.field(QStringLiteral("JiyuuRN")).asString();
        s.bind(QStringLiteral("J"), r.key);
        for (s.open(); !s.eof(); s.next())
            r.summary[s.field(0).asInteger()] = s.field(1).asInteger();
        s.close();
        out.push_back(r);
    }
    return out;
}

QStringList funcJiyuuChoices(int item, const TSGKLink& links)
{
    if (item == 4)
        return {QStringLiteral("×"), QStringLiteral("有休"), QStringLiteral("前有休"), QStringLiteral("後有休")};
    if (links.DaitaiDay != 0 && item == links.DaitaiDay)
        return {QStringLiteral("×"), QStringLiteral("代替"), QStringLiteral("前代替"), QStringLiteral("後代替")};
    return {QStringLiteral("×"), QStringLiteral("○")};
}

// Clears one of the first two columns when the other is set to 1: with items 4 and 9, a 1 in
// column 0 resets item 9 to 0. Values other than 1 leave the other column alone. Reading through
// [] adds a 0 entry for an item not yet in the map.
void procJiyuuFirstColumns(TJiyuuRow& row, const QList<int>& items, int column)
{
    if (items.size() < 2 || column < 0 || column > 1)
        return;
    if (row.summary[items[column]] == 1)
        row.summary[items[1 - column]] = 0;
}

// An empty text means no stamp uses the reason. Key 0 marks a row not stored yet, so it is not
// looked up; for other keys one matching stamp is enough to refuse.
QString funcJiyuuUsed(const db::Database& company, int key)
{
    if (key == 0)
        return QString();
    db::Query q(company, QStringLiteral("SELECT 1 FROM tTCStamp WHERE Jiyuu = :J LIMIT 1"));
    q.bind(QStringLiteral("J"), key);
    q.open();
    return q.eof() ? QString() : QStringLiteral("選択した事由は打刻データで使用されていますので削除できません。");
}

void procJiyuuSave(const db::Database& company, const std::vector<TJiyuuRow>& system, const std::vector<TJiyuuRow>& user,
                   const QList<int>& items)
{
    db::Transaction tx(company);
    QList<std::pair<int, int>> stored;
    {
        db::Query q(company, QStringLiteral("SELECT Searchkey, SystemKbn FROM mJiyuu ORDER BY Searchkey"));
        for (q.open(); !q.eof(); q.next())
            stored << std::make_pair(q.field(0).asInteger(), q.field(1).asInteger());
    }
    for (const auto& [key, kind] : stored) {
        const TJiyuuRow* r = findKey(kind == 0 ? system : user, key);
        // Deleted for every stored reason, kept or not, because writeSummary only inserts. The
        // items list must therefore name each item whose value is to survive: one missing from it
        // loses its summary row on saving.
        exec(company, QStringLiteral("DELETE FROM tJiyuSum WHERE Jiyuu = :K"), {{QStringLiteral("K"), key}});
        if (!r) {
            exec(company, QStringLiteral("DELETE FROM mJiyuu WHERE Searchkey = :K"), {{QStringLiteral("K"), key}});
            continue;
        }
        exec(company, QStringLiteral("UPDATE mJiyuu SET Sortkey = :S, UseKbn = :U, JiyuuNM = :N, JiyuuRN = :R WHERE Searchkey = :K"),
             {{QStringLiteral("S"), r->sortKey}, {QStringLiteral("U"), r->use ? 1 : 0}, {QStringLiteral("N"), r->name},
              {QStringLiteral("R"), r->shortName}, {QStringLiteral("K"), key}});
        writeSummary(company, key, *r, items);
    }
    for (const TJiyuuRow& r : user) {
        if (r.key != 0)
            continue;
        int key = 0;
        if (!funcSGReCount(company, QStringLiteral("JIYUU"), key))
            continue;
        exec(company,
             QStringLiteral("INSERT INTO mJiyuu (Searchkey, Sortkey, SystemKbn, UseKbn, JiyuuNM, JiyuuRN) VALUES (:K, :S, 1, :U, :N, :R)"),
             {{QStringLiteral("S"), r.sortKey}, {QStringLiteral("U"), r.use ? 1 : 0}, {QStringLiteral("N"), r.name},
              {QStringLiteral("R"), r.shortName}, {QStringLiteral("K"), key}});
        writeSummary(company, key, r, items);
    }
    tx.commit();
}

// ---------------------------------------------------------------------------
// Work patterns

int funcKinmuSave(const db::Database& company, TKinmu k, const std::vector<TKinTodRow>& rows, bool adding)
{
    // k is a copy, so the new key, the sort key and the resets below do not reach the caller's
    // record. The result is the key stored, or 0 when no new key could be had, and then nothing is
    // committed.
    db::Transaction tx(company);
    if (adding) {
        int key = 0;
        if (!funcSGReCount(company, QStringLiteral("KINMU"), key))
            return 0;
        db::Query n(company, QStringLiteral("SELECT COUNT(*) FROM mKinmu"));
        n.open();
        k.Searchkey = key;
        // The new pattern goes to the end: with five stored, it gets sort key 6. This relies on
        // the sort keys running from 1 to n.
        k.Sortkey = n.field(0).asInteger() + 1;
    }
    if (k.Syubetsu == 1) {
        // The hours kind has a break length and nothing to measure late
        // arrival against.
        k.TiSouKbn = k.TiSouHoriKbn = k.TiSouHasuuTani = k.TiSouHasuuKbn = 0;
        // KyukeiStart[0] is left alone, as the one break value this kind keeps.
        k.KyukeiEnd[0] = Currency();
        for (size_t i = 1; i < 4; ++i)
            k.KyukeiStart[i] = k.KyukeiEnd[i] = Currency();
    }
    db::Table t(company, QStringLiteral("mKinmu.db"));
    // A pattern to be changed whose row is gone is appended again under its old key.
    if (!adding && t.findKey({k.Searchkey})) {
        t.edit();
    } else {
        t.append();
    }
    procKinmuWrite(t, k);
    t.post();
    // The item rows are replaced as a whole, so an item left out of rows disappears. This comes
    // after the master row because a new pattern has its key only by then.
    exec(company, QStringLiteral("DELETE FROM tKinTod WHERE Kinmu = :K"), {{QStringLiteral("K"), k.Searchkey}});
    db::Query ins(company, QStringLiteral("INSERT INTO tKinTod (Kinmu, Komoku, UseKbn, KinmuAddFlg, KinmuKbn, StartTime, EndTime, "
                                          "MinimumTime, MaximumTime, HasuuTani, HasuuKbn) VALUES (:K, :I, 0, :A, :B, :S, :E, :MN, "
                                          ":MX, :HT, :HK)"));
    for (const TKinTodRow& r : rows) {
        bindAll(ins, {{QStringLiteral("K"), k.Searchkey},
                      {QStringLiteral("I"), r.Komoku},
                      {QStringLiteral("A"), r.KinmuAddFlg ? 1 : 0},
                      {QStringLiteral("B"), r.KinmuKbn},
                      {QStringLiteral("S"), r.StartTime.toDouble()},
                      {QStringLiteral("E"), r.EndTime.toDouble()},
                      {QStringLiteral("MN"), r.MinimumTime.toDouble()},
                      {QStringLiteral("MX"), r.MaximumTime.toDouble()},
                      {QStringLiteral("HT"), r.HasuuTani},
                      {QStringLiteral("HK"), r.HasuuKbn}});
        ins.execSQL();
    }
    tx.commit();
    return k.Searchkey;
}

// Numbers the rows 1 to n in their present order, with equal sort keys settled by Searchkey: 1, 3,
// 3 becomes 1, 2, 3. It opens no transaction itself; procKinmuDelete and procKinmuSortMove wrap it
// in theirs.
void procSortKeyRenumber(const db::Database& company, const QString& table)
{
    QList<int> keys;
    db::Query q(company, QStringLiteral("SELECT Searchkey FROM \"%1\" ORDER BY SortKey, Searchkey").arg(table));
    for (q.open(); !q.eof(); q.next())
        keys << q.field(0).asInteger();
    db::Query u(company, QStringLiteral("UPDATE \"%1\" SET SortKey = :S WHERE Searchkey = :K").arg(table));
    for (int i = 0; i < keys.size(); ++i) {
        u.bind(QStringLiteral("S"), i + 1);
        u.bind(QStringLiteral("K"), keys[i]);
        u.execSQL();
    }
}

// from and to are positions counted from 0 in sort order. Gives false, with nothing written, when
// they are equal or outside the list.
bool procSortKeyMove(const db::Database& company, const QString& table, int from, int to)
{
    if (from == to)
        return false;
    QList<int> keys;
    {
        db::Query q(company, QStringLiteral("SELECT Searchkey FROM \"%1\" ORDER BY SortKey, Searchkey").arg(table));
        for (q.open(); !q.eof(); q.next())
            keys << q.field(0).asInteger();
    }
    if (from < 0 || from >= keys.size() || to < 0 || to >= keys.size())
        return false;
    // Position to (1-based to + 1) and a tenth towards where it came from.
    const double target = (to + 1) + (to > from ? 0.1 : -0.1);
    // With sort keys 1 to 4, moving 0 to 2 stores 3.1, behind the row with 3, and moving 3 to 1
    // stores 1.9, ahead of the row with 2. This holds only while the keys run from 1 without gaps,
    // and SortKey must be able to hold a fraction until the renumbering.
    db::Query u(company, QStringLiteral("UPDATE \"%1\" SET SortKey = :S WHERE Searchkey = :K").arg(table));
    u.bind(QStringLiteral("S"), target);
    u.bind(QStringLiteral("K"), keys[from]);
    u.execSQL();
    procSortKeyRenumber(company, table);
    return true;
}

void procKinmuSortRenumber(const db::Database& company)
{
    procSortKeyRenumber(company, QStringLiteral("mKinmu"));
}

void procKinmuDelete(const db::Database& company, int key)
{
    db::Transaction tx(company);
    exec(company, QStringLiteral("DELETE FROM tKinTod WHERE Kinmu = :K"), {{QStringLiteral("K"), key}});
    exec(company, QStringLiteral("DELETE FROM mKinmu WHERE Searchkey = :K"), {{QStringLiteral("K"), key}});
    // Closes the gap the deleted pattern leaves, since funcKinmuSave and procSortKeyMove count on
    // unbroken sort keys.
    procKinmuSortRenumber(company);
    tx.commit();
}

void procKinmuSortMove(const db::Database& company, int from, int to)
{
    db::Transaction tx(company);
    if (procSortKeyMove(company, QStringLiteral("mKinmu"), from, to))
        tx.commit();
}

std::vector<TComb> funcSalaryDesigns(const db::Database& company)
{
    std::vector<TComb> out;
    db::Query q(company, QStringLiteral("SELECT SearchKey, GroupNM FROM tMeisaiDesign WHERE SikyuKbn = 0 ORDER BY SearchKey"));
    for (q.open(); !q.eof(); q.next())
        out.push_back({q.field(0).asInteger(), q.field(1).asString()});
    return out;
}

// ---------------------------------------------------------------------------
// Copies and comparison

namespace {

// One table to copy and compare: order makes two reads line up, and fields lists the columns whose
// change counts. For mJiyuu the names and Sortkey are left out, so renaming or reordering reasons
// is not a change.
struct SnapTable {
    const char* name;
    const char* order;
    const char* fields;
};

std::vector<SnapTable> snapTables(TSGMasterSnapshot::Kind kind)
{
    if (kind == TSGMasterSnapshot::Jiyuu)
        return {{"mJiyuu", "Searchkey", "Searchkey, SystemKbn, UseKbn"}, {"tJiyuSum", "Jiyuu, Kintai", "Jiyuu, Kintai, SummaryKbn"}};
    return {{"mKinmu", "Searchkey",
             "Searchkey, MDesign, Syubetsu, SyukkinKbn, Higawari, Tyokkou, Tyokki, MaeEnd, AtoStart, TiSouKbn, TiSouHoriKbn, "
             "TiSouHasuuTani, TiSouHasuuKbn, KyukeiStart1, KyukeiEnd1, KyukeiStart2, KyukeiEnd2, KyukeiStart3, KyukeiEnd3, "
             "KyukeiStart4, KyukeiEnd4"},
            {"tKinTod", "Kinmu, Komoku",
             "Kinmu, Komoku, UseKbn, KinmuAddFlg, KinmuKbn, StartTime, EndTime, MinimumTime, MaximumTime, HasuuTani, HasuuKbn"}};
}

QStringList rowsOf(const db::Database& db, const SnapTable& t)
{
    QStringList out;
    db::Query q(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(QLatin1String(t.fields), QLatin1String(t.name), QLatin1String(t.order)));
    for (q.open(); !q.eof(); q.next()) {
        QStringList row;
        for (int i = 0; i < q.fieldCount(); ++i)
            row << q.field(i).asString();
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

db::Database workDb()
{
    return db::Database(QStringLiteral("KeltonTemp"));
}

}  // namespace

// The copies keep the names of their tables, so two snapshots of one kind must not live at the
// same time: the later would overwrite the copies and the first to end would drop them. A database
// error is not raised but remembered in ok_.
TSGMasterSnapshot::TSGMasterSnapshot(const db::Database& company, Kind kind) : company_(company), kind_(kind)
{
    try {
        const db::Database work = workDb();
        for (const SnapTable& t : snapTables(kind))
            db::batchMove(company, QLatin1String(t.name), work, QLatin1String(t.name), db::BatchMode::Copy);
        ok_ = true;
    } catch (const db::DbError&) {
        ok_ = false;  // compared as changed at closing
    }
}

TSGMasterSnapshot::~TSGMasterSnapshot()
{
    try {
        db::Database work = workDb();
        for (const SnapTable& t : snapTables(kind_))
            if (work.tableExists(QLatin1String(t.name)))
                work.deleteTable(QLatin1String(t.name));
    } catch (const db::DbError&) {
    }
}

// Compares the company tables as they are now with the copies, so edits count only once they are
// saved. Where no comparison is possible the answer is true.
bool TSGMasterSnapshot::changed() const
{
    if (!ok_)
        return true;
    try {
        const db::Database work = workDb();
        for (const SnapTable& t : snapTables(kind_))
            if (rowsOf(company_, t) != rowsOf(work, t))
                return true;
    } catch (const db::DbError&) {
        return true;
    }
    return false;
}

QStringList funcSGRetallyAll(const QString& caption, const std::function<void(int done, int total)>& progress)
{
    // All keys are collected before the first tally, so the total for progress is known and the
    // query on mSyain has ended by then.
    QList<int> employees;
    {
        db::Query q(sgModule().database(), QStringLiteral("SELECT SearchKey FROM mSyain ORDER BY SearchKey"));
        for (q.open(); !q.eof(); q.next())
            employees << q.field(0).asInteger();
    }
    QStringList messages;
    funcKintaiSyukeiEach(employees, messages, caption, [&](int done) {
        if (progress)
            progress(done, int(employees.size()));
    });
    return messages;
}

}  // namespace wd::attendance
