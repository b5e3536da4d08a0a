/*
 * Builds the trend table's data and text from stored item amounts, with the reading, month and
 * format routines behind it. funcKoumokuSuiiGather makes the work copies, reads the items from
 * them and the amounts from the company database, and adds each amount into a cell by table, item
 * and month; tableLines then turns the cells into lines. The copies must exist before
 * funcFreeItemsRead runs. Items must stay in group order, because funcFreeRows finds a group's end
 * by comparing neighbours and tableLines reads its running sums at the total rows.
 */
#include "analysis/ukoumokuSuiiList.h"

#include "foundation/core/uGlobal.h"
#include "payreports/MonthList.h"
#include "payreports/PayslipSlots.h"
#include "platform/core/NumberMask.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <algorithm>

namespace wd::analysis {

namespace {

const QString kItemCopy = QStringLiteral("tBMFreeItem.DB");
const QString kKoumokuCopy = QStringLiteral("mKoumoku.DB");

// Tests for each table first, so it also works when the constructor failed before both were made.
void dropCopies()
{
    db::Database temp(QStringLiteral("KeltonTemp"));
    for (const QString& t : {kItemCopy, kKoumokuCopy})
        if (temp.tableExists(t))
            temp.deleteTable(t);
}

}  // namespace

// Copies both tables from the company database and then adds the dummies. Later reads see the
// copies, so the dummy rows never enter the company's own tables.
TFreeWorkCopies::TFreeWorkCopies(bool firstDummy)
{
    db::Database temp(QStringLiteral("KeltonTemp"));
    try {
        db::TableDef item;
        item.name = kItemCopy;
        item.fields = {db::fInteger(QStringLiteral("KoumokuKey")), db::fInteger(QStringLiteral("ShikyuKubun")),
                       db::fInteger(QStringLiteral("ItemGroup")), db::fInteger(QStringLiteral("SortKey"))};
        item.indexes = {db::IndexDef{QStringLiteral("PrimaryIndex"), {QStringLiteral("KoumokuKey")}}};
        temp.createTable(item, true);
        db::TableDef koumoku;
        koumoku.name = kKoumokuCopy;
        koumoku.fields = {db::fInteger(QStringLiteral("SearchKey")), db::fInteger(QStringLiteral("ShikyuKubun")),
                          db::fInteger(QStringLiteral("ItemGroup")), db::fInteger(QStringLiteral("SortKey")),
                          db::fString(QStringLiteral("ItemSign"), 20), db::fString(QStringLiteral("ItemMei"), 20),
                          db::fBoolean(QStringLiteral("PrintFlg")), db::fInteger(QStringLiteral("PrnKubun")),
                          db::fInteger(QStringLiteral("ItemTani"))};
        koumoku.indexes = {db::IndexDef{QStringLiteral("PrimaryIndex"), {QStringLiteral("SearchKey")}}};
        temp.createTable(koumoku, true);
        temp.execSQL(QStringLiteral("INSERT INTO tBMFreeItem (KoumokuKey, ShikyuKubun, ItemGroup, SortKey)"
                                    " SELECT KoumokuKey, ShikyuKubun, ItemGroup, SortKey FROM \"Kelton\".tBMFreeItem"));
        temp.execSQL(QStringLiteral("INSERT INTO mKoumoku (SearchKey, ShikyuKubun, ItemGroup, SortKey, ItemSign, ItemMei,"
                                    " PrintFlg, PrnKubun, ItemTani) SELECT SearchKey, ShikyuKubun, ItemGroup, SortKey,"
                                    " ItemSign, ItemMei, COALESCE(PrintFlg, 0), PrnKubun, ItemTani FROM \"Kelton\".mKoumoku"));
        // The dummies sort after (and, the first, before) every real item.
        const auto dummy = [&](int key, int group, int sort, const QString& sign, const QString& name) {
            // The dummy goes into both tables because funcFreeItemsRead joins them with an inner
            // join; a row in one alone would not be read.
            db::Query k(temp, QStringLiteral("INSERT INTO mKoumoku (SearchKey, ShikyuKubun, ItemGroup, SortKey, ItemSign,"
                                             " ItemMei, PrintFlg) VALUES (:Key, 0, :Group, :Sort, :Sign, :Name, 0)"));
            k.bind(QStringLiteral("Key"), key);
            k.bind(QStringLiteral("Group"), group);
            k.bind(QStringLiteral("Sort"), sort);
            k.bind(QStringLiteral("Sign"), sign);
            k.bind(QStringLiteral("Name"), name);
            k.execSQL();
            db::Query f(temp, QStringLiteral("INSERT INTO tBMFreeItem (KoumokuKey, ShikyuKubun, ItemGroup, SortKey)"
                                             " VALUES (:Key, 0, :Group, :Sort)"));
            f.bind(QStringLiteral("Key"), key);
            f.bind(QStringLiteral("Group"), group);
            f.bind(QStringLiteral("Sort"), sort);
            f.execSQL();
        };
        if (firstDummy)
            dummy(-1, 0, 0, QStringLiteral("DUMMY1"), QStringLiteral("ダミー１"));
        // Group 4 puts this row after groups 0 to 3, and it is read only when the caller asks for
        // group 4.
        dummy(0, 4, 1, firstDummy ? QStringLiteral("DUMMY2") : QStringLiteral("DUMMY"),
              firstDummy ? QStringLiteral("ダミー２") : QStringLiteral("ダミー"));
    } catch (...) {
        // A destructor does not run for an object whose constructor threw, so the copies are
        // dropped here. A DbError from the clean-up is swallowed so that the first error is the
        // one rethrown.
        try {
            dropCopies();
        } catch (const db::DbError&) {
            // The process's own work folder goes with it.
        }
        throw;
    }
}

TFreeWorkCopies::~TFreeWorkCopies()
{
    try {
        dropCopies();
    } catch (const db::DbError&) {
        // The process's own work folder goes with it.
    }
}

// hoursMinutes reflects only the item's unit and the company setting, so kind and group are tested
// here as well. Sums of item values must go through this method, not through a plain +, or times
// would be added as ordinary decimals.
Currency TFreeItem::add(Currency a, Currency b) const
{
    return payreports::funcTimeAdd(a, b, kind == 0 && group == 0 && hoursMinutes);
}

// A set PrintFlg leaves an item out, and an empty one counts as not set. The ORDER BY is a
// condition for funcFreeRows, which needs the items of a group side by side.
QList<TFreeItem> funcFreeItemsRead(const QList<int>& groups)
{
    db::Query q(db::Database(QStringLiteral("KeltonTemp")),
                QStringLiteral("SELECT F.KoumokuKey, F.ShikyuKubun, F.ItemGroup, F.SortKey, M.ItemMei, M.PrnKubun,"
                               " M.ItemTani FROM tBMFreeItem F INNER JOIN mKoumoku M ON F.KoumokuKey = M.SearchKey"
                               " WHERE F.ItemGroup IN (:Groups) AND COALESCE(M.PrintFlg, 0) = 0"
                               " ORDER BY F.ItemGroup, F.SortKey"));
    q.bindList(QStringLiteral("Groups"), payreports::funcBoundList(groups));
    const bool byMinutes = KaisyaDef.TimeTani != 0;
    QList<TFreeItem> out;
    for (q.open(); !q.eof(); q.next()) {
        TFreeItem i;
        i.key = q.field(0).asInteger();
        i.kind = q.field(1).asInteger();
        i.group = q.field(2).asInteger();
        i.sortKey = q.field(3).asInteger();
        i.name = q.field(4).asString();
        i.prnKubun = q.field(5).asInteger();
        i.hoursMinutes = byMinutes && q.field(6).asInteger() == 2;
        out.append(i);
    }
    return out;
}

QList<TFreeAmount> funcFreeAmountsRead(const QList<int>& employees)
{
    QList<TFreeAmount> out;
    // Without employees there is nothing to look for, so no query is run with an empty key list.
    if (employees.isEmpty())
        return out;
    // The left join keeps amounts whose payment has no history row. A salary amount still counts
    // then, as its month comes from its own key; a bonus amount does not.
    db::Query q(db::Database(QStringLiteral("Kelton")),
                QStringLiteral("SELECT F.SyainKey, F.ShikyuKubun, F.SyoriNen, F.ShikyuKai, F.FreeItemKey, F.FreeItem,"
                               " B.SearchKey, B.Sikyubi, B.PostKey FROM \"tBMFree.DB\" F LEFT JOIN \"tBeforeMeisai.DB\" B"
                               " ON B.SyainKey = F.SyainKey AND B.ShikyuKubun = F.ShikyuKubun"
                               " AND B.SyoriNen = F.SyoriNen AND B.ShikyuKai = F.ShikyuKai"
                               " WHERE F.SyainKey IN (:Keys)"));
    q.bindList(QStringLiteral("Keys"), payreports::funcBoundList(employees));
    for (q.open(); !q.eof(); q.next()) {
        TFreeAmount a;
        a.syain = q.field(0).asInteger();
        a.kind = q.field(1).asInteger();
        a.year = q.field(2).asInteger();
        a.kai = q.field(3).asInteger();
        a.item = q.field(4).asInteger();
        a.value = Currency::fromDouble(q.field(5).asFloat());
        // SearchKey is empty only where the join found no history row, so it tells a missing row
        // from a row without a pay date.
        a.history = !q.field(6).isNull();
        a.sikyubi = q.field(7).isNull() ? 0 : q.field(7).asDateTime();
        a.post = q.field(8).asInteger();
        out.append(a);
    }
    return out;
}

// Compares year and month together, so the same month of another year does not match. The result
// is zero-based while stno and edno count from 1: with stno 3 and edno 5, a match in the third
// cell returns 2, and a month found only in the second cell returns -1.
int funcFreeCellOf(const TFreeAmount& a, const std::array<TKikanMonth, 12>& cells, int stno, int edno)
{
    // For a salary the payment number kai is used directly as the month; a bonus has both parts
    // replaced from its pay date below.
    TKikanMonth m{a.year, a.kai};
    if (a.kind != 0) {
        // An unset pay date (the zero date-time) is no month.
        if (!a.history || a.sikyubi < 1)
            return -1;
        int d = 0;
        decodeDate(a.sikyubi, m.year, m.month, d);
    }
    for (int k = std::max(1, stno); k <= std::min(12, edno); ++k)
        if (cells[std::size_t(k - 1)] == m)
            return k - 1;
    return -1;
}

QString funcFreeMoney(Currency v, bool grouped)
{
    return formatMask(v.toDouble(), grouped ? QStringLiteral("#,##0") : QStringLiteral("#0"));
}

QString funcFreeHours(Currency v)
{
    return formatMask(v.toDouble(), QStringLiteral("#0.00"));
}

// Works in one pass and adds total rows where the group changes or the list ends. Items of groups
// 1, 1, 2 and a closing dummy of group 4, with all totals chosen, give item, item, 支給計, item, 控除計,
// 差引計. A group without items gets no total row.
QList<TFreeRow> funcFreeRows(const QList<TFreeItem>& items, const TFreeTotals& t)
{
    QList<TFreeRow> out;
    bool sikyuPassed = false;
    for (int i = 0; i < items.size(); ++i) {
        const int g = items[i].group;
        // Dummies have keys of 0 or below and get no row, but they still take part in the group
        // comparison.
        if (items[i].key > 0)
            out.append({TFreeRowKind::Item, i});
        const bool ends = i + 1 == items.size() || items[i + 1].group != g;
        if (!ends)
            continue;
        if (g == 1) {
            sikyuPassed = true;
            if (t.sikyuKei)
                out.append({TFreeRowKind::SikyuKei, -1});
        } else if (g == 2 && t.koujoKei) {
            out.append({TFreeRowKind::KoujoKei, -1});
            // The net line needs both other totals chosen as well as its own flag, and a payment
            // group that has already ended.
            if (t.sikyuKei && t.sammary && sikyuPassed)
                out.append({TFreeRowKind::Sagaku, -1});
        }
    }
    return out;
}

QString funcFreeRowName(TFreeRowKind kind)
{
    switch (kind) {
    case TFreeRowKind::SikyuKei: return QStringLiteral("支給計");
    case TFreeRowKind::KoujoKei: return QStringLiteral("控除計");
    case TFreeRowKind::Sagaku: return QStringLiteral("差引計");
    default: return QString();
    }
}

namespace {

// The lines of one table from the values of its items by cell.
QList<TKsLine> tableLines(const QList<TFreeItem>& items, const QList<TFreeRow>& rows,
                          const std::vector<std::array<Currency, 12>>& values, int stno, int edno, int link35,
                          const QList<int>& breakdown35, const QList<int>& breakdown44)
{
    // A breakdown is left out of the sums only if the item it breaks down is itself listed.
    // Suppose item 35 holds 30,000 in a month and its salary breakdown items 20,000 and 10,000:
    // the month's deduction is 30,000 with item 35 listed, and 20,000 + 10,000 without it.
    const bool item35 = link35 > 0;
    const bool item44 = std::any_of(items.begin(), items.end(), [](const TFreeItem& i) { return i.key == 44; });
    // Elements 0 to 11 are the months and element 12 is the total column, which adds up the items'
    // own totals.
    std::array<Currency, 13> sikyu{}, koujo{};
    // Marks the months where at least one item of the group prints a value. A total cell stays
    // blank in the other months, while a month whose printed values are all zero shows 0.
    std::array<bool, 12> sikyuShown{}, koujoShown{};
    QList<TKsLine> out;
    for (const TFreeRow& r : rows) {
        TKsLine line;
        line.kind = r.kind;
        if (r.kind == TFreeRowKind::Item) {
            const TFreeItem& item = items[r.item];
            line.name = item.name;
            line.attendance = item.attendance();
            Currency total;
            const bool in35 = breakdown35.contains(item.key), in44 = breakdown44.contains(item.key);
            for (int k = stno - 1; k < edno; ++k) {
                const Currency v = values[std::size_t(r.item)][std::size_t(k)];
                // Uses the item's own addition, so the total of a time item is also added by hours
                // and minutes.
                total = item.add(total, v);
                if (item.shown(v)) {
                    line.cells[std::size_t(k)] = v;
                    if (item.group == 1)
                        sikyuShown[std::size_t(k)] = true;
                    else if (item.group == 2)
                        koujoShown[std::size_t(k)] = true;
                }
                if (item.group == 1)
                    sikyu[std::size_t(k)] += v;
                // A breakdown item is not counted twice when the item it
                // breaks down is listed too.
                else if (item.group == 2 && !(item.kind == 0 ? in35 && item35 : in44 && item44))
                    koujo[std::size_t(k)] += v;
            }
            if (item.shown(total))
                line.total = total;
            if (item.group == 1)
                sikyu[12] += total;
            else if (item.group == 2 && !(in35 ? item35 : in44 ? item44 : false))
                koujo[12] += total;
        } else {
            line.name = funcFreeRowName(r.kind);
            for (int k = stno - 1; k < edno; ++k) {
                const std::size_t c = std::size_t(k);
                // The sums are complete here because funcFreeRows places a total after the items
                // it covers, and the net line after both groups.
                if (r.kind == TFreeRowKind::SikyuKei && sikyuShown[c])
                    line.cells[c] = sikyu[c];
                else if (r.kind == TFreeRowKind::KoujoKei && koujoShown[c])
                    line.cells[c] = koujo[c];
                else if (r.kind == TFreeRowKind::Sagaku && (sikyuShown[c] || koujoShown[c]))
                    line.cells[c] = sikyu[c] - koujo[c];
            }
            // The total column of a total line is filled whatever the months show, so it can read
            // 0 beside blank cells.
            line.total = r.kind == TFreeRowKind::SikyuKei   ? sikyu[12]
                         : r.kind == TFreeRowKind::KoujoKei ? koujo[12]
                                                            : sikyu[12] - koujo[12];
        }
        out.append(line);
    }
    return out;
}

// Reads three neighbouring columns of the current row, so the caller must position the table
// first: first = 3 takes Koujo3, Koujo4 and Koujo5. An empty table gives an empty list, and unset
// keys of 0 are skipped.
QList<int> linkKeys(db::Table& link, int first)
{
    QList<int> out;
    if (link.eof())
        return out;
    for (int n = first; n < first + 3; ++n)
        if (const int k = link[QStringLiteral("Koujo%1").arg(n)].asInteger(); k > 0)
            out << k;
    return out;
}

}  // namespace

// The work copies live as long as this call, and their destructor removes them on the early return
// and on an exception too. With noData set the result has no tables, but its cells and month range
// are already filled.
TKsData funcKoumokuSuiiGather(const TKsChoice& c)
{
    TKsData d;
    d.cells = funcKikanCells(c.entry, c.stMonth);
    d.stno = std::clamp(c.stno, 1, 12);
    // The start is clamped first because it is the lower bound here. A start of 5 with an end of 3
    // becomes 5 to 5, one month.
    d.edno = std::clamp(c.edno, d.stno, 12);
    TFreeWorkCopies copies;
    QList<int> groups = c.groups;
    if (!c.zentai)
        groups << 4;
    const QList<TFreeItem> items = funcFreeItemsRead(groups);
    const QList<TFreeAmount> amounts = funcFreeAmountsRead(c.employees);
    // Per person the closing dummy is read too, so a non-empty list does not yet mean that there
    // is an item to print.
    const bool anyItem = std::any_of(items.begin(), items.end(), [](const TFreeItem& i) { return i.key > 0; });
    if (!anyItem || amounts.isEmpty()) {
        d.noData = true;
        return d;
    }
    db::Table link(db::Database(QStringLiteral("Kelton")), QStringLiteral("tKmkLink.DB"));
    link.first();
    const QList<int> breakdown35 = linkKeys(link, 3), breakdown44 = linkKeys(link, 6);
    link.close();
    const int item35 = std::any_of(items.begin(), items.end(), [](const TFreeItem& i) { return i.key == 35; }) ? 1 : 0;
    const QList<TFreeRow> rows = funcFreeRows(items, c.totals);
    // Combines key and kind into one number, which is unique because kind is 0 or 1: key 35 gives
    // 70 for salary and 71 for bonus. An amount whose kind differs from its item's finds no entry
    // and is left out.
    QHash<int, int> itemIndex;
    for (int i = 0; i < items.size(); ++i)
        if (items[i].key > 0)
            itemIndex.insert(items[i].key * 2 + items[i].kind, i);

    // The tables: the whole company, or each chosen employee in key order.
    QList<int> keys;
    if (c.zentai) {
        d.tables.append(TKsTable());
    } else {
        // Tables come from the employee master, so a chosen key without a master row gets no table
        // and its amounts are skipped below. An employee without amounts still gets one.
        db::Query q(db::Database(QStringLiteral("Kelton")),
                    QStringLiteral("SELECT SearchKey, SyainCD, SyainNM FROM \"mSyain.DB\" WHERE SearchKey IN (:Keys)"
                                   " ORDER BY SearchKey"));
        q.bindList(QStringLiteral("Keys"), payreports::funcBoundList(c.employees));
        for (q.open(); !q.eof(); q.next()) {
            TKsTable t;
            t.syainKey = q.field(0).asInteger();
            t.code = q.field(1).asString();
            t.name = q.field(2).asString();
            keys << t.syainKey;
            d.tables.append(t);
        }
    }
    QHash<int, int> tableOf;
    for (int t = 0; t < keys.size(); ++t)
        tableOf.insert(keys[t], t);
    // Indexed by table, then item, then month cell. The item index is the position in items, the
    // same one TFreeRow carries, so items must not be reordered after this.
    std::vector<std::vector<std::array<Currency, 12>>> values(
        std::size_t(d.tables.size()), std::vector<std::array<Currency, 12>>(std::size_t(items.size())));
    for (const TFreeAmount& a : amounts) {
        const int i = itemIndex.value(a.item * 2 + a.kind, -1);
        const int k = i < 0 ? -1 : funcFreeCellOf(a, d.cells, d.stno, d.edno);
        const int t = c.zentai ? 0 : tableOf.value(a.syain, -1);
        if (k < 0 || t < 0)
            continue;
        // Several amounts can fall into one cell, such as those of different employees in the
        // whole-company table or two bonuses paid in the same month, so they are added and not
        // assigned.
        Currency& cell = values[std::size_t(t)][std::size_t(i)][std::size_t(k)];
        cell = items[i].add(cell, a.value);
    }
    for (int t = 0; t < d.tables.size(); ++t)
        d.tables[t].lines = tableLines(items, rows, values[std::size_t(t)], d.stno, d.edno, item35, breakdown35,
                                       breakdown44);
    return d;
}

// No value gives an empty text, unlike a zero that is to be shown. Total lines are formatted as
// money.
QString funcKsValueText(const TKsLine& line, const std::optional<Currency>& v, bool print)
{
    if (!v)
        return QString();
    return line.kind == TFreeRowKind::Item && line.attendance ? funcFreeHours(*v) : funcFreeMoney(*v, print);
}

// Keeps twelve places whatever the range, so an index here always matches the same index in cells.
std::array<QString, 12> funcKsCaptions(const TKsData& d)
{
    std::array<QString, 12> out;
    for (int k = d.stno; k <= d.edno; ++k)
        out[std::size_t(k - 1)] = QStringLiteral("%1月").arg(d.cells[std::size_t(k - 1)].month);
    return out;
}

// Writes only the chosen months, unlike the printed table with its twelve fixed columns. April to
// June gives five fields a line: the name, three months and the total.
TTextLines funcKoumokuSuiiText(const TKsData& d, bool perPerson)
{
    TTextLines out;
    const std::array<QString, 12> captions = funcKsCaptions(d);
    for (const TKsTable& t : d.tables) {
        if (perPerson) {
            out.Text(t.code).Text(t.name);
            out.EndLine();
        }
        out.Text(QString());
        for (int k = d.stno; k <= d.edno; ++k)
            out.Text(captions[std::size_t(k - 1)]);
        out.Text(QStringLiteral("計"));
        out.EndLine();
        for (const TKsLine& l : t.lines) {
            if (l.kind == TFreeRowKind::Item)
                out.Text(l.name);
            else
                out.Number(l.name);
            // A blank cell still writes an empty field, which keeps later values under their
            // month.
            for (int k = d.stno; k <= d.edno; ++k)
                out.Number(funcKsValueText(l, l.cells[std::size_t(k - 1)], false));
            out.Number(funcKsValueText(l, l.total, false));
            out.EndLine();
        }
    }
    return out;
}

}  // namespace wd::analysis
