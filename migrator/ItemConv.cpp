/*
 * Carries the older payroll's pay items into the new item master mKoumoku.DB, and fills the unit
 * prices, fixed amounts and unit-price bases that depend on them. The steps pass results on
 * through TConvertContext: unit price names first, then attendance item keys, then the keys and
 * count of the calculated items, so a step run early works from entries not yet filled. Older rows
 * are tied to new items by item name, while the formulas refer to items and prices by their
 * ItemSign. Each step that writes opens its own transaction and commits it at its end, so a step
 * left early does not reach its commit.
 */
#include "migrator/ItemConv.h"

#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "migrator/EmployeeConv.h"
#include "migrator/OlderDb.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QSet>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace wd::migrator {

namespace {

const QString kSalaryItems = QStringLiteral("給与項目テーブル");
const QString kBonusItems = QStringLiteral("賞与項目テーブル");

// The columns read from both the salary and the bonus item table. funcKomokuConv appends one more
// for the salary table alone, so a column added here must exist in both.
QStringList itemColumns()
{
    return {QStringLiteral("項目コード"), QStringLiteral("項目名"),          QStringLiteral("項目属性"),
            QStringLiteral("課税対象判定"), QStringLiteral("雇用保険料計算判定"), QStringLiteral("金額０印字判定")};
}

// The values funcKomokuAdd writes for a new item row.
QVariantMap baseItem(int key, const QString& name)
{
    // The keys are column names of mKoumoku.DB. Callers insert over these defaults before writing,
    // and QVariantMap::insert replaces an existing key, so the later value wins.
    QVariantMap v = {{"SearchKey", key},       {"SortKey", 0},          {"ShikyuKubun", 0},    {"ItemGroup", 0},
                     {"ItemSign", QString()},  {"ItemMei", name},       {"ItemRyaku", funcItemRyaku(name)},
                     {"SystemKubun", false},   {"ItemAttr", 0},         {"ItemTani", 0},       {"UseKubun", true},
                     {"PrnKubun", 1},          {"KisoKubun", 0},        {"KazeiKubun", false}, {"HousyuGetugaku", false},
                     {"GetugakuHenkou", false}, {"KoyouHoken", false},  {"JireiKubun", false}, {"HiwariKeisan", false},
                     {"KyuShikyuObj", false},  {"KyuKoujoObj", false},  {"PrintFlg", false},   {"SyouyoKeisan", false},
                     {"SyahoKubun", 2},        {"YakuinHosyu", false},  {"HasuuKubun", 0},     {"HasuuKubun2", 0},
                     {"SyukeiKubun", 0},       {"ItemKind", 0},         {"KeisanKubun", 0}};
    for (int t = 1; t <= 4; ++t)
        v.insert(QStringLiteral("ShikyuTaikei%1").arg(t), true);
    // All thirteen use flags start off; each kind of item then switches on its own set.
    for (int u = 1; u <= 13; ++u)
        v.insert(QStringLiteral("UseKubun%1").arg(u), false);
    for (const char* f : {"KeisanSikiTrue", "KeisanSikiTrueG", "KeisanSikiFalse", "KeisanSikiFalseG", "JyoukenSiki", "JyoukenSikiG"})
        v.insert(QString::fromLatin1(f), QString());
    return v;
}

// Writes the values a row of the table has columns for.
void write(db::Table& t, const db::TableDef& def, const QVariantMap& values)
{
    // A key without a matching column is passed over silently, so a misspelt column name shows up
    // only as a value that never arrives.
    for (auto it = values.begin(); it != values.end(); ++it)
        if (def.field(it.key()))
            t.field(it.key()).setValue(it.value());
}

// Takes a number from the named counter. On false, key is left as it was, and the caller decides
// whether to skip the row or stop the run.
bool draw(const db::Database& target, const char* counter, int& key)
{
    std::int32_t n = 0;
    if (!funcReCountDraw(target, QString::fromLatin1(counter), n))
        return false;
    key = n;
    return true;
}

// Returns 0 when no row has the name, so 0 stands for "not found" throughout. The search covers
// the whole table, whatever the item's kind or group, and with duplicate names it takes whichever
// row the query gives first.
int keyByName(const db::Database& target, const QString& table, const QString& name)
{
    db::Query q(target, QStringLiteral("SELECT SearchKey FROM \"%1\" WHERE ItemMei = :N").arg(table));
    q.bind(QStringLiteral("N"), name);
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

// Gives an empty string when no row has the key, which includes the 0 that keyByName returns for
// an unknown name, so the two calls can be nested.
QString signOf(const db::Database& target, const QString& table, int key)
{
    db::Query q(target, QStringLiteral("SELECT ItemSign FROM \"%1\" WHERE SearchKey = :K").arg(table));
    q.bind(QStringLiteral("K"), key);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

// The sort key a new item asks for, or, when an item of its kind already
// stands there (the order is unique per kind and group), the next free one
// after the group's last.
int freeSortKey(const db::Database& target, int kind, int group, int wanted)
{
    // COUNT always yields one row, so the field can be read without testing eof.
    db::Query taken(target, QStringLiteral("SELECT COUNT(*) FROM \"mKoumoku.DB\" WHERE ShikyuKubun = :K AND ItemGroup = :G "
                                           "AND SortKey = :S"));
    taken.bind(QStringLiteral("K"), kind);
    taken.bind(QStringLiteral("G"), group);
    taken.bind(QStringLiteral("S"), wanted);
    taken.open();
    if (taken.field(0).asInteger() == 0)
        return wanted;
    // Keys from 1000 up are left out of the maximum; otherwise one such row would push every new
    // item behind it.
    db::Query last(target, QStringLiteral("SELECT MAX(SortKey) FROM \"mKoumoku.DB\" WHERE ShikyuKubun = :K AND ItemGroup = :G "
                                          "AND SortKey < 1000"));
    last.bind(QStringLiteral("K"), kind);
    last.bind(QStringLiteral("G"), group);
    last.open();
    return last.field(0).asInteger() + 1;
}

// The sort key of an item converted into a payment or deduction group: the
// key asked for, or the first one after it that no other item of the group
// holds. The group's closing totals (its last sum, 総支給額 or 控除額合計,
// with the sums standing right before it) move on past the new item in
// their order, the last first, so that the group's unique order never holds
// a key twice.
int convertedSortKey(const db::Database& target, int kind, int group, int wanted)
{
    // Example: plain items hold 29 and 30, two closing sums hold 31 and 32, and 31 is wanted. The
    // sums do not count as holders, so the new item gets 31, and the sums move to 32 and 33.
    struct Item {
        int key, sort, attr;
    };
    std::vector<Item> items;
    db::Query q(target, QStringLiteral("SELECT SearchKey, SortKey, ItemAttr FROM \"mKoumoku.DB\" WHERE ShikyuKubun = :K "
                                       "AND ItemGroup = :G AND SortKey < 1000 ORDER BY SortKey"));
    q.bind(QStringLiteral("K"), kind);
    q.bind(QStringLiteral("G"), group);
    for (q.open(); !q.eof(); q.next())
        items.push_back({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asInteger()});
    q.close();
    // ItemAttr 7 marks a sum row.
    constexpr int kSum = 7;
    size_t first = items.size(), end = items.size();
    // Searching from the back finds the group's last sum, and the inner loop then takes in the
    // sums directly before it. [first, end) is that run. With no sum in the group both stay at the
    // item count, so every item counts as a holder and nothing moves.
    for (size_t i = items.size(); i-- > 0;)
        if (items[i].attr == kSum) {
            end = i + 1;
            first = i;
            while (first > 0 && items[first - 1].attr == kSum)
                --first;
            break;
        }
    QSet<int> held;
    // Only items outside the run block a key. Items standing after the closing sums are included
    // here, because they keep their place and the sums must step over them.
    for (size_t i = 0; i < items.size(); ++i)
        if (i < first || i >= end)
            held.insert(items[i].sort);
    // The result may be a key that a closing sum still holds; the updates below vacate it before
    // the caller adds its row.
    int k = wanted;
    while (held.contains(k))
        ++k;
    std::vector<std::pair<int, int>> moves;  // item, its new sort key
    int next = k;
    for (size_t i = first; i < end; ++i) {
        // A sum moves only as far as needed: with 31 given out and sums at 40 and 41, both keep
        // their keys. Using next + 1 as the lower bound keeps the sums behind the new item and in
        // their old order.
        int sort = std::max(items[i].sort, next + 1);
        while (held.contains(sort))
            ++sort;
        moves.push_back({items[i].key, sort});
        next = sort;
    }
    db::Query move(target, QStringLiteral("UPDATE \"mKoumoku.DB\" SET SortKey = :S WHERE SearchKey = :K"));
    // Going backwards, each sum leaves its key before the one in front moves onto it. In the
    // example 32 goes to 33 first and then 31 to 32; the other way round, two rows would hold 32
    // for a moment.
    for (auto m = moves.rbegin(); m != moves.rend(); ++m) {
        move.bind(QStringLiteral("S"), m->second);
        move.bind(QStringLiteral("K"), m->first);
        move.execSQL();
    }
    return k;
}

// Code 1 means taxable and 2 not taxable; with any other code the flag passed in as current
// stands.
bool tax(int code, bool current)
{
    return code == 1 ? true : code == 2 ? false : current;
}

}  // namespace

// Besides the ItemRyaku column, this also shapes the unit price names built in funcKeisanTSet.
// Those names are looked up in mKeisanT.DB, so a change here makes a repeated run add prices
// instead of finding the existing ones.
QString funcItemRyaku(const QString& name)
{
    return funcMidByte(funcSpaceDelete(name), 1, 8).trimmed();
}

// Fills ctx.unitPriceNames and writes nothing to a database. Names go into slots in the order the
// rows are read, whereas funcKomokuKeisanConv reads slot i from row 14 + i, so the two agree only
// while the rows stand in code order without gaps.
bool funcKeisanTSet(const TOlderDatabase& kyuyo, TConvertContext& ctx)
{
    const TOlderRows items = kyuyo.read(kSalaryItems, {QStringLiteral("項目コード"), QStringLiteral("項目名")});
    int slot = 0;
    for (int r = 0; r < items.count(); ++r) {
        const qint64 code = items.integer(r, QStringLiteral("項目コード"));
        // Codes 15 to 24 are the ten calculated items; the later steps work through ten slots for
        // them.
        if (code < 15 || code > 24)
            continue;
        // Checked before the write, so surplus or repeated codes stop the run instead of writing
        // past the end of the list.
        if (slot >= ctx.unitPriceNames.size())
            throw std::runtime_error("more than twelve unit prices");
        ctx.unitPriceNames[slot++] = funcItemRyaku(items.text(r, QStringLiteral("項目名"))) + QStringLiteral("単価");
    }
    return true;
}

// Finds or creates the attendance items and stores their keys in ctx.attendance, where
// funcKomokuKeisanConv picks them up for its formulas.
bool funcKomokuKintaiConv(const TOlderDatabase& kyuyo, const db::Database& target, TConvertContext& ctx)
{
    QStringList cols = {QStringLiteral("明細情報コード")};
    // Builds 項目01 to 項目17, padded to two digits.
    for (int c = 1; c <= 17; ++c)
        cols << QStringLiteral("項目%1").arg(c, 2, 10, QLatin1Char('0'));
    const TOlderRows captions = kyuyo.read(QStringLiteral("給与項目名テーブル"), cols);
    int row = -1;
    // The captions are in the row whose code is 3; the loop ends at the first one.
    for (int r = 0; r < captions.count() && row < 0; ++r)
        if (captions.integer(r, QStringLiteral("明細情報コード")) == 3)
            row = r;
    // Without a caption row the step succeeds but does nothing: names and keys in ctx.attendance
    // stay as they came in.
    if (row < 0)
        return true;
    db::Transaction tx(target);
    db::Table items(target, QStringLiteral("mKoumoku.DB"));
    const db::TableDef def = target.tableDef(QStringLiteral("mKoumoku.DB"));
    int n = 0;
    for (TConvertContext::Attendance& a : ctx.attendance) {
        // An empty caption leaves the name the context already carries.
        const QString caption = captions.text(row, QStringLiteral("項目%1").arg(a.column, 2, 10, QLatin1Char('0')));
        if (!caption.isEmpty())
            a.name = caption;
        // Counts found items as well, so the sort key asked for depends on the entry's place: the
        // third entry asks for 29 even if the first two already existed.
        ++n;
        // An item already bearing the name is reused, and only its name, abbreviation and
        // attribute are written; sort key, sign and use flags stay as they are.
        if (const int found = keyByName(target, QStringLiteral("mKoumoku.DB"), a.name); found != 0) {
            a.key = found;
            items.locate(QStringLiteral("SearchKey"), {found});
            items.edit();
            write(items, def, {{"ItemMei", a.name}, {"ItemRyaku", funcItemRyaku(a.name)}, {"ItemAttr", 1}});
            items.post();
            continue;
        }
        int key = 0;
        if (!draw(target, "KOMOKU", key))
            continue;
        a.key = key;
        QVariantMap v = baseItem(key, a.name);
        // Each new row is posted before the next pass, so this lookup takes the attendance items
        // just added into account.
        v.insert(QStringLiteral("SortKey"), freeSortKey(target, 0, 0, 26 + n));
        v.insert(QStringLiteral("ItemGroup"), 0);
        v.insert(QStringLiteral("ItemSign"), QString::asprintf("KINTAI%04d", key));
        v.insert(QStringLiteral("ItemAttr"), 1);
        v.insert(QStringLiteral("ItemTani"), a.column == 3 ? 0 : (a.column == 6 || a.column == 8) ? 1 : 2);
        v.insert(QStringLiteral("PrnKubun"), 0);
        v.insert(QStringLiteral("KisoKubun"), a.column == 3 ? 1 : 2);
        v.insert(QStringLiteral("UseKubun11"), true);
        items.append();
        write(items, def, v);
        items.post();
    }
    tx.commit();
    return true;
}

// Writes the premium rate of each unit price. It needs the names from funcKeisanTSet, and the rows
// it creates carry the signs that funcKomokuKeisanConv puts into its formulas.
bool funcKeisanTankaConv(const TOlderDatabase& kyuyo, const db::Database& target, TConvertContext& ctx)
{
    // The order matters: column i belongs to unit price slot i, the two deductions being 0 and 1
    // and the eight overtime premiums 2 to 9.
    QStringList cols = {QStringLiteral("欠勤控除増減"), QStringLiteral("遅刻早退控除増減")};
    for (int i = 1; i <= 8; ++i)
        cols << QStringLiteral("残業割増%1").arg(i, 2, 10, QLatin1Char('0'));
    const TOlderRows control = kyuyo.read(QStringLiteral("コントロールマスター"), cols);
    db::Transaction tx(target);
    db::Table prices(target, QStringLiteral("mKeisanT.DB"));
    const db::TableDef def = target.tableDef(QStringLiteral("mKeisanT.DB"));
    for (int slot = 0; slot < 10; ++slot) {
        const QString name = ctx.unitPriceNames.at(slot);
        // The rate as a whole number; a fraction is rounded and told, where
        // reading it as text would have dropped the premium to 0.
        Currency rate;
        // With several control rows the last one counts; with none, rate keeps its default.
        for (int r = 0; r < control.count(); ++r)
            rate = control.money(r, cols.at(slot));
        // raw counts ten-thousandths. Half a unit is added away from zero because integer division
        // cuts towards zero: 125.5 is 1255000, plus 5000 gives 1260000 and so 126, while 125.4
        // gives 125. A negative rate rounds the same way, -125.5 to -126.
        const qint64 raw = rate.raw();
        const qint64 whole = (raw >= 0 ? raw + 5000 : raw - 5000) / 10000;
        if (raw % 10000 != 0)
            ctx.notes << QStringLiteral("%1 の割増率 %2 を %3 としました。").arg(name, QString::number(double(raw) / 10000.0)).arg(whole);
        const int existing = keyByName(target, QStringLiteral("mKeisanT.DB"), name);
        if (existing != 0) {
            prices.locate(QStringLiteral("SearchKey"), {existing});
            prices.edit();
        } else {
            int key = 0;
            // This continue belongs to the slot loop: without a number the price is left out and
            // the next slot follows.
            if (!draw(target, "KEITAN", key))
                continue;
            prices.append();
            write(prices, def, {{"SearchKey", key}, {"ItemSign", QString::asprintf("KEITAN%04d", key)}, {"ItemMei", name},
                                {"ItemAttr", 1}, {"ItemTani", 0}, {"KeisanKubun", 0}, {"HasuuTani1", 0}, {"HasuuTani2", 0}});
        }
        // Reached with the row either in edit or freshly appended, so an existing price also gets
        // the older rate and rounding. Only the two deduction slots get rounding kind 2.
        write(prices, def, {{"Bairitu", whole}, {"HasuuKubun1", slot <= 1 ? 2 : 0}, {"HasuuKubun2", slot <= 1 ? 2 : 0}});
        prices.post();
    }
    tx.commit();
    return true;
}

// Finds or creates the ten calculated items and gives each its formula. It relies on the unit
// price names, the rows of mKeisanT.DB and the attendance keys being in place, and leaves calcKeys
// for funcKoteiTanka and calcAdded for funcKomokuConv.
bool funcKomokuKeisanConv(const TOlderDatabase& kyuyo, const db::Database& target, TConvertContext& ctx)
{
    QStringList cols = itemColumns();
    const TOlderRows items = kyuyo.read(kSalaryItems, cols);
    const TOlderRows control = kyuyo.read(QStringLiteral("コントロールマスター"),
                                          {QStringLiteral("欠勤控除計算方法"), QStringLiteral("遅刻早退控除計算方法"),
                                           QStringLiteral("残業手当計算方法")});
    // Takes the value of the last control row. Without rows it gives -1, which matches none of the
    // method codes tested below.
    auto method = [&](const char* c) {
        qint64 v = -1;
        for (int r = 0; r < control.count(); ++r)
            v = control.integer(r, QString::fromUtf8(c));
        return v;
    };
    db::Transaction tx(target);
    db::Table table(target, QStringLiteral("mKoumoku.DB"));
    const db::TableDef def = target.tableDef(QStringLiteral("mKoumoku.DB"));
    // The ctx.attendance entry that each slot's formula multiplies. Slot 1 is built separately
    // below, from entries 2 and 4.
    const int entryOf[10] = {0, 2, 5, 6, 7, 8, 9, 10, 11, 12};
    // Counts only the items created here, not those found, because funcKomokuConv uses it to place
    // its salary payments behind them.
    ctx.calcAdded = 0;
    for (int i = 0; i < 10; ++i) {
        // Rows are taken by position, not by 項目コード. A table with fewer rows ends the loop early,
        // and the remaining calcKeys stay as they were.
        const int r = 14 + i;  // positions 15 to 24
        if (r >= items.count())
            break;
        const QString name = items.text(r, QStringLiteral("項目名"));
        const bool zeroPrint = items.boolean(r, QStringLiteral("金額０印字判定"));
        const int found = keyByName(target, QStringLiteral("mKoumoku.DB"), name);
        QVariantMap v;
        // For an existing item the map holds just these columns plus the formula values added
        // below, so its sort key, sign and use flags survive.
        if (found != 0) {
            ctx.calcKeys[size_t(i)] = found;
            table.locate(QStringLiteral("SearchKey"), {found});
            table.edit();
            v = {{"ItemMei", name},
                 {"ItemRyaku", funcItemRyaku(name)},
                 {"KazeiKubun", tax(int(items.integer(r, QStringLiteral("課税対象判定"))),
                                    table.field(QStringLiteral("KazeiKubun")).asBoolean())},
                 {"KoyouHoken", items.boolean(r, QStringLiteral("雇用保険料計算判定"))},
                 {"PrnKubun", zeroPrint ? 0 : 2}};
        } else {
            int key = 0;
            // Stops the run where the attendance step would skip the entry, since calcKeys needs a
            // key for this slot.
            if (!draw(target, "KOMOKU", key))
                throw db::DbError(0, QStringLiteral("KOMOKU"));
            ctx.calcKeys[size_t(i)] = key;
            ++ctx.calcAdded;
            // This has to come before the append: it moves the closing sums by its own updates, so
            // the key is free when the new row is posted. The first item created asks for 31, the
            // next for 32.
            const int sort = convertedSortKey(target, 0, 1, 30 + ctx.calcAdded);
            table.append();
            v = baseItem(key, name);
            v.insert(QStringLiteral("SortKey"), sort);
            v.insert(QStringLiteral("ItemGroup"), 1);
            v.insert(QStringLiteral("ItemSign"), QString::asprintf("SHIKYU%04d", key));
            v.insert(QStringLiteral("ItemAttr"), 4);
            v.insert(QStringLiteral("PrnKubun"), 0);
            v.insert(QStringLiteral("KisoKubun"), 2);
            v.insert(QStringLiteral("KazeiKubun"), true);
            v.insert(QStringLiteral("HousyuGetugaku"), true);
            v.insert(QStringLiteral("KoyouHoken"), true);
            for (int u : {1, 2, 4, 10, 11, 13})
                v.insert(QStringLiteral("UseKubun%1").arg(u), true);
            v.insert(QStringLiteral("SyukeiKubun"), i <= 1 ? 1 : 0);
        }
        // The formula: the unit price times the attendance value.
        const QString priceName = ctx.unitPriceNames.at(i);
        // The price is found by its name and then its sign by its key, so the name must be exactly
        // the one funcKeisanTankaConv stored.
        const QString unitSign = signOf(target, QStringLiteral("mKeisanT.DB"), keyByName(target, QStringLiteral("mKeisanT.DB"), priceName));
        auto attendanceSign = [&](int e) { return signOf(target, QStringLiteral("mKoumoku.DB"), ctx.attendance[size_t(e)].key); };
        if (i == 1) {
            // The formula is kept twice: once with the signs in plain brackets, and once with the
            // names in full-width characters. Slot 1 multiplies its price by the sum of two
            // attendance values.
            v.insert(QStringLiteral("KeisanSikiTrue"), QStringLiteral("[%1]*([%2]+[%3])").arg(unitSign, attendanceSign(2), attendanceSign(4)));
            v.insert(QStringLiteral("KeisanSikiTrueG"), QStringLiteral("［%1］×（［%2］＋［%3］）")
                                                           .arg(priceName, ctx.attendance[2].name, ctx.attendance[4].name));
        } else {
            const int e = entryOf[i];
            // With price sign KEITAN0003 and attendance sign KINTAI0042 this gives
            // [KEITAN0003]*[KINTAI0042].
            v.insert(QStringLiteral("KeisanSikiTrue"), QStringLiteral("[%1]*[%2]").arg(unitSign, attendanceSign(e)));
            v.insert(QStringLiteral("KeisanSikiTrueG"), QStringLiteral("［%1］×［%2］").arg(priceName, ctx.attendance[size_t(e)].name));
        }
        // The codes read differently by slot. For the two deductions only 1 sets KeisanKubun to 1;
        // for overtime both 0 and 1 do. Code 2 sets it to 0 everywhere. Any other value sets
        // nothing, so a new item keeps the 0 of baseItem and an existing one its own value.
        const qint64 m = i == 0 ? method("欠勤控除計算方法") : i == 1 ? method("遅刻早退控除計算方法") : method("残業手当計算方法");
        if (i <= 1 ? m == 1 : (m == 0 || m == 1))
            v.insert(QStringLiteral("KeisanKubun"), 1);
        else if (m == 2)
            v.insert(QStringLiteral("KeisanKubun"), 0);
        // For slots 2 to 9, i + 3 is the same entry as in entryOf, so slot 2 uses entry 5 and slot
        // 9 entry 12. A nonzero ItemKind together with KeisanKubun 0 is also what makes
        // funcKoteiTanka select the item.
        v.insert(QStringLiteral("ItemKind"), i == 0 ? ctx.attendance[0].key : i == 1 ? 67 : ctx.attendance[size_t(i + 3)].key);
        write(table, def, v);
        table.post();
    }
    tx.commit();
    return true;
}

// Adds the remaining salary and bonus items as new rows. Unlike the steps before, it does not look
// for an existing item of the same name, so running it again adds the items again.
bool funcKomokuConv(const TOlderDatabase& kyuyo, const db::Database& target, TConvertContext& ctx)
{
    QStringList cols = itemColumns();
    cols << QStringLiteral("賞与計算対象判定");
    const TOlderRows salary = kyuyo.read(kSalaryItems, cols);
    const TOlderRows bonus = kyuyo.read(kBonusItems, itemColumns());
    db::Transaction tx(target);
    db::Table table(target, QStringLiteral("mKoumoku.DB"));
    const db::TableDef def = target.tableDef(QStringLiteral("mKoumoku.DB"));
    // These number the signs and run on from salary into bonus, unlike n and m below, which number
    // the sort keys and start afresh for the bonus.
    int p = 0, d = 0;
    auto signTaken = [&](const QString& sign) {
        db::Query q(target, QStringLiteral("SELECT COUNT(*) FROM \"mKoumoku.DB\" WHERE ItemSign = :S"));
        q.bind(QStringLiteral("S"), sign);
        q.open();
        return q.field(0).asInteger() > 0;
    };
    // Adds row r as one item. n advances only once a key has been drawn, so a failed draw leaves
    // no gap in the sort keys.
    auto add = [&](const TOlderRows& rows, int r, int kind, bool payment, int& n) {
        int key = 0;
        if (!draw(target, "KOMOKU", key))
            return;
        ++n;
        const QString name = rows.text(r, QStringLiteral("項目名"));
        const int attr = int(rows.integer(r, QStringLiteral("項目属性")));
        const bool zeroPrint = rows.boolean(r, QStringLiteral("金額０印字判定"));
        QVariantMap v = baseItem(key, name);
        v.insert(QStringLiteral("ShikyuKubun"), kind);
        v.insert(QStringLiteral("ItemGroup"), payment ? 1 : 2);
        v.insert(QStringLiteral("PrnKubun"), zeroPrint ? 0 : 2);
        for (int u : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})
            v.insert(QStringLiteral("UseKubun%1").arg(u), true);
        QString sign;
        if (payment) {
            ++p;
            // The first payment tries SHIKYU0039, the second SHIKYU0040.
            sign = QString::asprintf("SHIKYU%04d", 38 + p);
            // Salary payments start behind the calculated items: with ten of them added, the first
            // asks for 41. The first bonus payment asks for 5.
            v.insert(QStringLiteral("SortKey"), convertedSortKey(target, kind, 1, kind == 0 ? ctx.calcAdded + 30 + n : 4 + n));
            // Attributes 1 to 4 become 0 to 3; anything else becomes 0.
            v.insert(QStringLiteral("ItemAttr"), attr >= 1 && attr <= 4 ? attr - 1 : 0);
            v.insert(QStringLiteral("KazeiKubun"), tax(int(rows.integer(r, QStringLiteral("課税対象判定"))), false));
            v.insert(QStringLiteral("KoyouHoken"), rows.boolean(r, QStringLiteral("雇用保険料計算判定")));
            v.insert(QStringLiteral("UseKubun13"), true);
            if (kind == 0)
                v.insert(QStringLiteral("SyouyoKeisan"), rows.boolean(r, QStringLiteral("賞与計算対象判定")));
        } else {
            ++d;
            // The first deduction tries KOUJYO0018.
            sign = QString::asprintf("KOUJYO%04d", 17 + d);
            v.insert(QStringLiteral("SortKey"), convertedSortKey(target, kind, 2, kind == 0 ? 9 + n : 8 + n));
            v.insert(QStringLiteral("ItemAttr"), attr == 52 ? 1 : 0);
            v.insert(QStringLiteral("KazeiKubun"), true);
            v.insert(QStringLiteral("HousyuGetugaku"), true);
            v.insert(QStringLiteral("GetugakuHenkou"), true);
            v.insert(QStringLiteral("KoyouHoken"), true);
            v.insert(QStringLiteral("UseKubun12"), true);
        }
        // The running sign may already be an item's: the item then takes
        // the sign of its own key.
        if (signTaken(sign)) {
            const QString own = QString::asprintf(payment ? "SHIKYU%04d" : "KOUJYO%04d", key);
            ctx.notes << QStringLiteral("%1 の記号を %2 としました。").arg(name, own);
            sign = own;
        }
        v.insert(QStringLiteral("ItemSign"), sign);
        table.append();
        write(table, def, v);
        table.post();
    };
    int n = 0, m = 0;
    for (int r = 0; r < salary.count(); ++r) {
        // Rows with attribute 99 are passed over but still count towards the position, so the
        // ranges below refer to the table as it stands.
        if (salary.integer(r, QStringLiteral("項目属性")) == 99)
            continue;
        const int pos = r + 1;
        // Positions 15 to 24 are absent because funcKomokuKeisanConv handles them.
        const bool payment = (pos >= 1 && pos <= 14) || (pos >= 25 && pos <= 28) || pos == 30 || pos == 33;
        const bool deduction = pos == 40 || (pos >= 45 && pos <= 62);
        // The base pay position gets no new item; funcKoteiTanka puts its amount on the existing
        // items 14 to 16.
        if (payment && pos != ctx.kihonKyuCode)
            add(salary, r, 0, true, n);
        else if (deduction)
            add(salary, r, 0, false, m);
    }
    n = 0;
    m = 0;
    for (int r = 0; r < bonus.count(); ++r) {
        if (bonus.integer(r, QStringLiteral("項目属性")) == 99)
            continue;
        const int pos = r + 1;
        if (pos >= 2 && pos <= 11)
            add(bonus, r, 1, true, n);
        else if (pos == 19 || (pos >= 23 && pos <= 27))
            add(bonus, r, 1, false, m);
    }
    tx.commit();
    return true;
}

// Writes each employee's fixed amounts to tSKoteiT.DB, one row per item that applies to the
// employee's pay kind. It runs after the employees and all items are converted, since it finds
// employees by converted code, calculated items by ctx.calcKeys and the rest by name.
bool funcKoteiTanka(const TOlderDatabase& kyuyo, const db::Database& target, const TConvertContext& ctx)
{
    QStringList staffCols = {QStringLiteral("部門コード"), QStringLiteral("社員コード"), QStringLiteral("給与区分"),
                             QStringLiteral("欠勤控除単価"), QStringLiteral("遅刻早退控除単価")};
    for (int i = 1; i <= 8; ++i)
        staffCols << QStringLiteral("残業単価%1").arg(i);
    const TOlderRows staff = kyuyo.read(QStringLiteral("社員マスターテーブル"), staffCols);
    const TOlderRows salaryItems = kyuyo.read(kSalaryItems, {QStringLiteral("項目コード"), QStringLiteral("項目名")});
    const TOlderRows bonusItems = kyuyo.read(kBonusItems, {QStringLiteral("項目コード"), QStringLiteral("項目名")});
    // Item code 7 becomes 金額07. Repeated codes would ask for the same column twice, hence
    // removeDuplicates.
    auto amountColumns = [](const TOlderRows& items) {
        QStringList cols = {QStringLiteral("部門コード"), QStringLiteral("社員コード")};
        for (int r = 0; r < items.count(); ++r)
            cols << QStringLiteral("金額%1").arg(items.integer(r, QStringLiteral("項目コード")), 2, 10, QLatin1Char('0'));
        cols.removeDuplicates();
        return cols;
    };
    QStringList salaryCols = amountColumns(salaryItems);
    // The base pay column is needed even when the item table has no row with that code.
    const QString baseColumn = QStringLiteral("金額%1").arg(ctx.kihonKyuCode, 2, 10, QLatin1Char('0'));
    if (!salaryCols.contains(baseColumn))
        salaryCols << baseColumn;
    const TOlderRows salaryAmounts = kyuyo.read(QStringLiteral("社員給与固定金額テーブル"), salaryCols);
    const TOlderRows bonusAmounts = kyuyo.read(QStringLiteral("社員賞与固定金額テーブル"), amountColumns(bonusItems));
    // Department and employee code must both match; -1 means the employee has no amounts.
    auto amountRow = [](const TOlderRows& rows, const QString& dept, const QString& code) {
        for (int r = 0; r < rows.count(); ++r)
            if (rows.text(r, QStringLiteral("部門コード")) == dept && rows.text(r, QStringLiteral("社員コード")) == code)
                return r;
        return -1;
    };
    auto codeOf = [](const TOlderRows& items, const QString& name) {
        for (int r = 0; r < items.count(); ++r)
            if (items.text(r, QStringLiteral("項目名")) == name)
                return int(items.integer(r, QStringLiteral("項目コード")));
        return -1;
    };
    db::Transaction tx(target);
    db::Table kotei(target, QStringLiteral("tSKoteiT.DB"));
    for (int e = 0; e < staff.count(); ++e) {
        const QString dept = staff.text(e, QStringLiteral("部門コード")), code = staff.text(e, QStringLiteral("社員コード"));
        db::Query who(target, QStringLiteral("SELECT SearchKey FROM \"mSyain.DB\" WHERE SyainCD = :C"));
        who.bind(QStringLiteral("C"), funcSyainCode(dept, code));
        who.open();
        // An employee who was not converted is skipped together with all amounts.
        if (who.eof())
            continue;
        const int syain = who.field(0).asInteger();
        who.close();
        const int system = int(staff.integer(e, QStringLiteral("給与区分")));
        // The value becomes part of the column name ShikyuTaikei1 to ShikyuTaikei4 below, so it is
        // checked before the SQL is built.
        if (system < 1 || system > 4)
            throw db::DbError(0, QStringLiteral("給与区分 %1").arg(system));
        // Pay kinds 1 and 2 share base item 14; kind 3 uses 15 and kind 4 uses 16.
        const int baseKey = system <= 2 ? 14 : system == 3 ? 15 : 16;
        for (int kind = 0; kind <= 1; ++kind) {
            const TOlderRows& amounts = kind == 0 ? salaryAmounts : bonusAmounts;
            const int a = amountRow(amounts, dept, code);
            if (a < 0)
                continue;
            // Selects payments and deductions open to this pay kind that have attribute 0 or 2, or
            // that are linked by ItemKind and have KeisanKubun 0. The outer brackets keep the base
            // item's OR apart from these conditions.
            QString sql = QStringLiteral("SELECT SearchKey, ShikyuKubun, ItemGroup, ItemMei FROM \"mKoumoku.DB\" WHERE "
                                         "(ShikyuKubun = :K AND ItemGroup IN (1, 2) AND (ItemAttr IN (0, 2) OR "
                                         "(ItemKind <> 0 AND KeisanKubun = 0)) AND ShikyuTaikei%1 <> 0)")
                              .arg(system);
            // The base item comes in by key whatever its attributes, and only for salary.
            if (kind == 0)
                sql += QStringLiteral(" OR SearchKey = :Base");
            sql += QStringLiteral(" ORDER BY ShikyuKubun, ItemGroup, SearchKey");
            db::Query items(target, sql);
            items.bind(QStringLiteral("K"), kind);
            if (kind == 0)
                items.bind(QStringLiteral("Base"), baseKey);
            int rowId = 0;
            for (items.open(); !items.eof(); items.next()) {
                const int item = items.field(0).asInteger();
                const QString name = items.field(3).asString();
                // Stays empty when no older amount belongs to the item; the row is still written,
                // with Tanka left unset.
                std::optional<Currency> tanka;
                if (kind == 0) {
                    int calc = -1;
                    // Finds the item's slot among the calculated ones. The test against 0 keeps a
                    // slot without a key from matching.
                    for (int c = 0; c < 10; ++c)
                        if (ctx.calcKeys[size_t(c)] == item && item != 0)
                            calc = c;
                    // The order decides the source: base pay first, then the calculated items,
                    // whose prices come from the employee master, and only then the amount column
                    // found by name.
                    if (item >= 14 && item <= 16) {
                        tanka = amounts.money(a, baseColumn);
                    } else if (calc == 0) {
                        tanka = staff.money(e, QStringLiteral("欠勤控除単価"));
                    } else if (calc == 1) {
                        tanka = staff.money(e, QStringLiteral("遅刻早退控除単価"));
                    } else if (calc >= 2) {
                        // Slots 2 to 9 map to 残業単価1 to 残業単価8.
                        tanka = staff.money(e, QStringLiteral("残業単価%1").arg(calc - 1));
                    } else if (const int oc = codeOf(salaryItems, name); oc >= 0) {
                        tanka = amounts.money(a, QStringLiteral("金額%1").arg(oc, 2, 10, QLatin1Char('0')));
                    }
                } else if (const int oc = codeOf(bonusItems, name); oc >= 0) {
                    tanka = amounts.money(a, QStringLiteral("金額%1").arg(oc, 2, 10, QLatin1Char('0')));
                }
                kotei.append();
                kotei.field(QStringLiteral("Syain")).setAsInteger(syain);
                // Starts at 1 again for salary and for bonus, following the order of the query.
                kotei.field(QStringLiteral("RowID")).setAsInteger(++rowId);
                kotei.field(QStringLiteral("SikyuKbn")).setAsInteger(items.field(1).asInteger());
                // Groups 1 and 2 are stored here as 0 and 1.
                kotei.field(QStringLiteral("KomokuKbn")).setAsInteger(items.field(2).asInteger() - 1);
                kotei.field(QStringLiteral("Komoku")).setAsInteger(item);
                if (tanka)
                    kotei.field(QStringLiteral("Tanka")).setAsFloat(tanka->toDouble());
                kotei.post();
            }
        }
    }
    tx.commit();
    return true;
}

// Rebuilds tKeiTObj.DB, which records for each unit price whether a payment counts towards it. The
// old rows are deleted in the same transaction, so emptying and refilling are committed together.
bool funcKeisanTankaObjConv(const TOlderDatabase& kyuyo, const db::Database& target)
{
    const TOlderRows older = kyuyo.read(kSalaryItems, {QStringLiteral("項目名"), QStringLiteral("基準内賃金")});
    db::Transaction tx(target);
    db::Query(target, QStringLiteral("DELETE FROM \"tKeiTObj.DB\"")).execSQL();
    std::vector<std::pair<int, QString>> candidates;
    {
        // Attributes 0 to 3 leave out the items funcKomokuKeisanConv creates with attribute 4. The
        // base items 14 to 16 are left out by key.
        db::Query q(target, QStringLiteral("SELECT SearchKey, ItemMei FROM \"mKoumoku.DB\" WHERE ShikyuKubun = 0 AND ItemAttr "
                                           "BETWEEN 0 AND 3 AND ItemGroup = 1 AND SearchKey NOT IN (14, 15, 16) ORDER BY SearchKey"));
        for (q.open(); !q.eof(); q.next())
            candidates.push_back({q.field(0).asInteger(), q.field(1).asString()});
    }
    std::vector<int> prices;
    {
        db::Query q(target, QStringLiteral("SELECT SearchKey FROM \"mKeisanT.DB\""));
        for (q.open(); !q.eof(); q.next())
            prices.push_back(q.field(0).asInteger());
    }
    db::Table obj(target, QStringLiteral("tKeiTObj.DB"));
    // Pairs every price with every candidate: 10 prices and 20 candidates give up to 200 rows. The
    // flag depends on the item alone, so it is the same for each price.
    for (int price : prices) {
        for (const auto& [item, name] : candidates) {
            int r = -1;
            for (int i = 0; i < older.count() && r < 0; ++i)
                if (older.text(i, QStringLiteral("項目名")) == name)
                    r = i;
            // An item whose name does not occur in the older table gets no row for any price.
            if (r < 0)
                continue;
            std::int32_t key = 0;
            if (!funcReCountDraw(target, QStringLiteral("KEIOBJ"), key))
                continue;
            obj.append();
            obj.field(QStringLiteral("SearchKey")).setAsInteger(key);
            obj.field(QStringLiteral("TankaCode")).setAsInteger(price);
            obj.field(QStringLiteral("ShikyuCode")).setAsInteger(item);
            obj.field(QStringLiteral("KeisanObj")).setAsBoolean(older.boolean(r, QStringLiteral("基準内賃金")));
            obj.post();
        }
    }
    tx.commit();
    return true;
}

}  // namespace wd::migrator

#include "engine/uMaster.h"

namespace wd::migrator {

// Hands each layout of tMeisaiDesign.DB to funcMeisaiKmkPointUpDate, together with the item and
// point tables, which are opened once and shared by all passes.
bool funcMeisaiKmkPointUp(const db::Database& target, const QString& caption)
{
    db::Transaction tx(target);
    db::Table layouts(target, QStringLiteral("tMeisaiDesign.DB"));
    db::Table items(target, QStringLiteral("mKoumoku.DB"));
    db::Table points(target, QStringLiteral("tMeisaiKmkPoint.DB"));
    bool last = false;
    for (layouts.first(); !layouts.eof(); layouts.next())
        last = funcMeisaiKmkPointUpDate(layouts, items, points, caption) != Propagation::Failed;
    // With no layouts at all the flag is still false, so the function returns false and commits
    // nothing.
    if (!last)
        return false;
    tx.commit();
    return true;
}

}  // namespace wd::migrator
