/*
 * Turns a choice of employees and payments into summed cells and the units that compare them.
 * funcAnEmployees fixes a list whose order the rest depends on: procAnPayslipCells fills one cell
 * vector per place in it, and the unit builders give members as places in the same list, which
 * funcAnUnitCells uses to merge the cells. Department units need the list in department order and
 * report groups need it in group order. The department order table must exist both for the
 * employee query and for the department walk.
 */
#include "analysis/AnalysisData.h"

#include "engine/EngineData.h"
#include "engine/EngineNotice.h"
#include "foundation/core/uGlobal.h"
#include "payreports/MaskedAmount.h"
#include "payreports/uSortBumon.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <optional>

namespace wd::analysis {

// The inner join drops an employee whose department has no row in the order table, and the EXISTS
// test gives one row however many payslips match.
QList<TMLEmployee> funcAnEmployees(const QList<int>& keys, int kind, const QList<int>& kais, TAnOrder order,
                                   const QString& groupField)
{
    QString sql = QStringLiteral("SELECT DISTINCT ") + payreports::funcEmployeeColumns(groupField)
                  + QStringLiteral(" FROM \"mSyain.DB\" S INNER JOIN ") + QLatin1String(payreports::kSortBumonTable)
                  + QStringLiteral(" T ON S.Bumon = T.SearchKey WHERE S.SearchKey IN (:Keys) AND EXISTS (SELECT 1"
                                   " FROM \"tMeisai.DB\" M WHERE M.SyainKey = S.SearchKey");
    if (kind >= 0)
        sql += QStringLiteral(" AND M.ShikyuKubun = :Kind AND M.ShikyuKai IN (:Kais)");
    sql += QStringLiteral(")");
    // The unit builders compare neighbours only, so equal departments or groups must stand
    // together. SyainCD settles the order inside them.
    switch (order) {
    case TAnOrder::Department: sql += QStringLiteral(" ORDER BY T.SortKey, S.SyainCD"); break;
    case TAnOrder::Group: sql += QStringLiteral(" ORDER BY GroupKey, S.SyainCD"); break;
    default: sql += QStringLiteral(" ORDER BY S.SyainCD"); break;
    }
    db::Query q(db::Database(QStringLiteral("Kelton")), sql);
    q.bindList(QStringLiteral("Keys"), payreports::funcBoundList(keys));
    // These parameters are in the SQL only under the same condition, so the two tests on kind must
    // stay alike.
    if (kind >= 0) {
        q.bind(QStringLiteral("Kind"), kind);
        q.bindList(QStringLiteral("Kais"), payreports::funcBoundList(kais));
    }
    QList<TMLEmployee> out;
    for (q.open(); !q.eof(); q.next())
        out.append(payreports::funcEmployeeRead(q));
    return out;
}

// Expects a query the caller has already opened. The row order is kept and matters later, since an
// item's place in this list is also its row in the cells.
QList<TAnItem> funcAnItemsRead(db::Dataset& q)
{
    const int tani = q.fieldIndex(QStringLiteral("ItemTani"));
    const bool byMinutes = KaisyaDef.TimeTani != 0;
    QList<TAnItem> out;
    for (q.first(); !q.eof(); q.next()) {
        TAnItem i;
        i.key = q.field(QStringLiteral("SearchKey")).asInteger();
        i.kind = q.field(QStringLiteral("ShikyuKubun")).asInteger();
        i.group = q.field(QStringLiteral("ItemGroup")).asInteger();
        i.name = q.field(QStringLiteral("ItemMei")).asString();
        i.prnKubun = q.field(QStringLiteral("PrnKubun")).asInteger();
        i.sortKey = q.field(QStringLiteral("SortKey")).asInteger();
        // The index test has to come before the field read, because a query without ItemTani
        // leaves tani negative.
        i.hoursMinutes = byMinutes && tani >= 0 && i.group == 0 && q.field(tani).asInteger() == 2;
        out.append(i);
    }
    return out;
}

namespace {

// Indexed by item group 0 to 3, with a slot number from 1 appended: group 1, slot 3 is SikyuKey3
// with its amount in SikyuKin3. Both arrays must keep the same order.
constexpr const char* kSlotKeys[4] = {"KintaiKey", "SikyuKey", "KoujoKey", "GokeiKey"};
constexpr const char* kSlotValues[4] = {"KintaiJikan", "SikyuKin", "KoujoKin", "GokeiKin"};

// Payslips M of a kind in the payments, those of the employees the
// condition who names, in employee and payment order.
QString payslipWhere(const QString& who, int kind, const QList<int>& kais)
{
    // The condition goes into the SQL as text, so it may hold fixed wording and placeholders but
    // no values.
    QString where = QStringLiteral(" WHERE ") + who + QStringLiteral(" AND M.ShikyuKubun = :Kind");
    if (!kais.isEmpty())
        where += QStringLiteral(" AND M.ShikyuKai IN (:Kais)");
    // procAnPayslipCells notices a new employee by comparing neighbouring rows, so it needs this
    // order. The order also settles which row LIMIT 1 takes.
    return where + QStringLiteral(" ORDER BY M.SyainKey, M.ShikyuKubun, M.ShikyuKai");
}
const QString kChosen = QStringLiteral("M.SyainKey IN (:Keys)");

// Binds what payslipWhere wrote, with the same test for an empty list. The parameters of the
// employee condition are left to the caller.
void bindPayslips(db::Query& q, int kind, const QList<int>& kais)
{
    q.bind(QStringLiteral("Kind"), kind);
    if (!kais.isEmpty())
        q.bindList(QStringLiteral("Kais"), payreports::funcBoundList(kais));
}

// One payslip's values added to an employee's cells, as the reports read a
// payslip: an item's value is that of the first slot of its group holding it.
void addPayslip(TAnCells& cells, const QList<TAnItem>& items, const TPayslipSlots& p, int width,
                const TAnColumnOf& columnOf)
{
    // A payment outside the wanted columns, such as one mapped to -1, adds nothing and marks no
    // cell as shown.
    const int k = columnOf(p.kind, p.kai);
    if (k < 0 || k >= width)
        return;
    for (int i = 0; i < items.size(); ++i) {
        const TAnItem& item = items.at(i);
        if (item.kind != p.kind)
            continue;
        // An item the payslip does not hold is skipped rather than added as 0, because add would
        // mark it as shown when its prnKubun is 0.
        if (const std::optional<Currency> v = p.find(item.group, item.key))
            cells[std::size_t(i * width + k)].add(item, *v);
    }
}

// The slot keys of a chosen payslip of a kind, group by group (the groups
// not asked for left empty), with its row; none without a payslip. The
// first employees are asked one at a time, which is cheap; then all.
struct TLayout {
    // The rowid lets the main query join this very payslip as P and compare the others with it.
    qint64 row = 0;
    std::array<std::vector<int>, 4> keys;
};
std::optional<TLayout> firstLayout(const db::Database& company, const QList<int>& keys, int kind,
                                   const QList<int>& kais, const payreports::TSlotGroups& groups)
{
    QStringList cols{QStringLiteral("M.rowid")};
    // Field 0 is the rowid, so the slot keys start at field 1. The loops in read must go through
    // groups and slots in this same order.
    for (int g = 0; g < 4; ++g)
        if (groups[std::size_t(g)])
            for (int n = 1; n <= payreports::kSlotCounts[std::size_t(g)]; ++n)
                cols << QStringLiteral("M.") + QLatin1String(kSlotKeys[g]) + QString::number(n);
    const QString select = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM \"tMeisai.DB\" M");
    const auto read = [&](db::Query& q) -> std::optional<TLayout> {
        q.open();
        if (q.eof())
            return std::nullopt;
        TLayout out;
        out.row = q.field(0).asLargeInt();
        int c = 1;
        for (int g = 0; g < 4; ++g)
            if (groups[std::size_t(g)])
                for (int n = 1; n <= payreports::kSlotCounts[std::size_t(g)]; ++n)
                    out.keys[std::size_t(g)].push_back(q.field(c++).asInteger());
        return out;
    };
    constexpr int kAskedAlone = 16;
    db::Query one(company, select + payslipWhere(QStringLiteral("M.SyainKey = :Key"), kind, kais) + QStringLiteral(" LIMIT 1"));
    bindPayslips(one, kind, kais);
    // The statement is built once and bound anew for each key. With 40 employees the first 16 are
    // asked singly and then all 40 at once; with 16 or fewer everybody has been asked by then, so
    // there is no second query.
    for (int i = 0; i < keys.size() && i < kAskedAlone; ++i) {
        one.bind(QStringLiteral("Key"), keys.at(i));
        if (auto layout = read(one))
            return layout;
        one.close();
    }
    if (keys.size() <= kAskedAlone)
        return std::nullopt;
    db::Query all(company, select + payslipWhere(kChosen, kind, kais) + QStringLiteral(" LIMIT 1"));
    all.bindList(QStringLiteral("Keys"), payreports::funcBoundList(keys));
    bindPayslips(all, kind, kais);
    return read(all);
}

}  // namespace

// Works in two passes: one SQL statement serves the payslips laid out like a model payslip, and
// addPayslip serves the employees with any other layout. The cells must already have their full
// size, as indexes are not checked. The second pass empties an employee's cells of this kind
// before refilling them, so calls for different kinds can share the cells, but a repeated call for
// one kind does not reliably add to the earlier sums.
void procAnPayslipCells(std::vector<TAnCells>& cells, const QList<TMLEmployee>& employees, int kind,
                        const QList<int>& kais, bool recalc, const QString& caption, const QList<TAnItem>& items,
                        int width, const TAnColumnOf& columnOf)
{
    if (employees.isEmpty())
        return;
    const int current = engine::currentRound(kind);
    const bool refresh = recalc && kais.contains(current) && !engine::readKakutei().closed(kind, current);
    QList<int> keys;
    keys.reserve(employees.size());
    QHash<int, QList<int>> indexOf;  // employee key -> places in employees
    // A key found at several places in the list gives each of those places the full sums.
    for (int i = 0; i < employees.size(); ++i) {
        keys << employees.at(i).SyainKey;
        indexOf[employees.at(i).SyainKey] << i;
    }
    // Recalculating comes before the layout search and the reading, so that both see the updated
    // payslips.
    if (refresh) {
        EngineProgress progress(int(employees.size()));
        for (int key : keys) {
            payreports::funcReCalcAlone(key, kind == 1 ? 2 : 1, caption);
            progress.step(QStringLiteral("明細データの更新中です。しばらくお待ち下さい。"));
        }
    }
    // Only groups with an item of this kind are compared, so payslips that differ merely in
    // another group still count as laid out alike.
    payreports::TSlotGroups groups{};
    for (const TAnItem& i : items)
        if (i.kind == kind && i.group >= 0 && i.group <= 3)
            groups[std::size_t(i.group)] = true;
    if (std::none_of(groups.begin(), groups.end(), [](bool g) { return g; }))
        return;
    const db::Database company(QStringLiteral("Kelton"));
    const std::optional<TLayout> layout = firstLayout(company, keys, kind, kais, groups);
    if (!layout)
        return;

    // The payslips laid out as the first one (its slot keys, compared in
    // SQL) give their items' values from the slots that one holds them in;
    // only those value columns are read. An employee with a payslip laid
    // out otherwise is read slot by slot.
    struct Take {
        int item;
        int col;
    };
    std::vector<Take> takes;
    QStringList valueCols, differs;
    QHash<QString, int> colOf;
    for (int g = 0; g < 4; ++g)
        for (int n = 0; n < int(layout->keys[std::size_t(g)].size()); ++n) {
            const QString key = QLatin1String(kSlotKeys[g]) + QString::number(n + 1);
            // In SQLite IS NOT treats NULL as a value, so two empty slots count as equal, where <>
            // would give NULL instead of a clear answer.
            differs << QStringLiteral("M.%1 IS NOT P.%1").arg(key);
        }
    for (int i = 0; i < items.size(); ++i) {
        const TAnItem& item = items.at(i);
        if (item.kind != kind || item.key == 0 || item.group < 0 || item.group > 3)
            continue;
        const std::vector<int>& held = layout->keys[std::size_t(item.group)];
        // Taking the first match follows the same rule as addPayslip. With payment keys 12, 7, 30
        // in the layout, item 7 is found at index 1 and read from SikyuKin2.
        const auto at = std::find(held.begin(), held.end(), item.key);
        if (at == held.end())
            continue;
        const QString col = QLatin1String(kSlotValues[item.group]) + QString::number(at - held.begin() + 1);
        // Fields 0 to 2 are the employee, the payment and Other, so the values start at field 3.
        // Items with the same group and key share one column.
        if (!colOf.contains(col)) {
            colOf.insert(col, 3 + int(valueCols.size()));
            valueCols << QStringLiteral("M.") + col;
        }
        takes.push_back({i, colOf.value(col)});
    }
    // Other is not 0 as soon as one compared slot key differs from that of P.
    QString sql = QStringLiteral("SELECT M.SyainKey, M.ShikyuKai, ")
                  + (differs.isEmpty() ? QStringLiteral("0") : differs.join(QStringLiteral(" OR ")))
                  + QStringLiteral(" AS Other");
    for (const QString& c : valueCols)
        sql += QStringLiteral(", ") + c;
    // The rowid narrows P to a single row, so the join yields each payslip M once.
    sql += QStringLiteral(" FROM \"tMeisai.DB\" P, \"tMeisai.DB\" M")
           + payslipWhere(QStringLiteral("P.rowid = :Row AND ") + kChosen, kind, kais);
    db::Query q(company, sql);
    q.bindList(QStringLiteral("Keys"), payreports::funcBoundList(keys));
    bindPayslips(q, kind, kais);
    q.bind(QStringLiteral("Row"), layout->row);
    QList<int> others;
    int lastKey = 0;
    bool first = true, other = false;
    for (q.open(); !q.eof(); q.next()) {
        const int key = q.field(0).asInteger();
        // The flag first is needed because lastKey starts at 0, which could not be told from a key
        // of 0. Since other is cleared only here, one differing payslip sends the whole employee
        // to the second pass, and its key enters others once.
        if (first || key != lastKey) {
            first = false;
            lastKey = key;
            other = false;
        }
        if (other)
            continue;
        if (q.field(2).asInteger() != 0) {
            other = true;
            others << key;
            continue;
        }
        const int k = columnOf(kind, q.field(1).asInteger());
        if (k < 0 || k >= width)
            continue;
        for (int e : indexOf.value(key)) {
            TAnCells& c = cells[std::size_t(e)];
            for (const Take& t : takes)
                c[std::size_t(t.item * width + k)].add(items.at(t.item),
                                                       Currency::fromDouble(q.field(t.col).asFloat()));
        }
    }
    if (others.isEmpty())
        return;
    // What the first payslips of such an employee gave is taken back.
    for (int key : others)
        for (int e : indexOf.value(key))
            for (int i = 0; i < items.size(); ++i)
                if (items.at(i).kind == kind)
                    for (int k = 0; k < width; ++k)
                        cells[std::size_t(e)][std::size_t(i * width + k)] = TAnCell{};
    // This reads all chosen payslips of these employees, also those laid out like the model,
    // because their sums have just been cleared.
    const auto payslips = payreports::funcPayslipSlotsReadMany(others, kind, kais, groups);
    for (int key : others)
        for (int e : indexOf.value(key))
            for (const TPayslipSlots& p : payslips.value(key))
                addPayslip(cells[std::size_t(e)], items, p, width, columnOf);
}

TAnCells funcAnUnitCells(const QList<TAnItem>& items, int width, const std::vector<TAnCells>& cells,
                         const QList<int>& members)
{
    // The cells begin at 0 and not shown, so a unit without members stays blank.
    TAnCells out(std::size_t(items.size() * width));
    for (int m : members) {
        const TAnCells& c = cells.at(std::size_t(m));
        for (int i = 0; i < items.size(); ++i)
            for (int k = 0; k < width; ++k)
                out[std::size_t(i * width + k)].merge(items.at(i), c[std::size_t(i * width + k)]);
    }
    return out;
}

// Needs the employees in department order, because a branch that is interrupted and resumed would
// come out as two units.
QList<TAnUnit> funcAnDepartmentUnits(const QList<TMLEmployee>& employees)
{
    QList<TAnUnit> out;
    if (employees.isEmpty())
        return out;
    std::array<QList<int>, 4> members;
    const TMLEmployee* cur = &employees.first();
    // Takes key and names from cur, so it must run before cur moves on. A parent therefore carries
    // the key of the last department walked in its branch.
    const auto close = [&](int level) {
        TAnUnit u;
        u.level = level;
        u.key = cur->Bumon;
        u.name = cur->BumonNM[std::size_t(level)];
        QStringList path;
        for (int l = 0; l <= level; ++l)
            path << cur->BumonNM[std::size_t(l)];
        u.path = path.join(u'-');
        u.members = members[std::size_t(level)];
        members[std::size_t(level)].clear();
        out.append(u);
    };
    for (int i = 0; i < employees.size(); ++i) {
        const TMLEmployee& e = employees.at(i);
        if (e.Bumon != cur->Bumon) {
            const int k = payreports::funcSortBumonBreakLevel(cur->BumonCD, cur->BumonLevel, e.BumonCD);
            // Closing runs from the deepest level upwards. With cur at level 2 and a break level
            // of 1, levels 2 and 1 close while level 0 goes on collecting.
            for (int l = cur->BumonLevel; l >= k; --l)
                close(l);
            cur = &e;
        }
        // An employee at level 2 enters the lists of levels 0, 1 and 2, which is how a parent
        // comes to cover its whole branch.
        for (int l = 0; l <= e.BumonLevel; ++l)
            members[std::size_t(l)].append(i);
    }
    // No later department follows to close the last branch, so its levels are closed here.
    for (int l = cur->BumonLevel; l >= 0; --l)
        close(l);
    // The department's place in the order table, found by its codes.
    db::Query q(db::Database(QStringLiteral("Kelton")),
                QStringLiteral("SELECT SortKey, BumonLevel, BumonCD1, BumonCD2, BumonCD3, BumonCD4 FROM ")
                    + QLatin1String(payreports::kSortBumonTable));
    QHash<QString, int> sortKeys;
    for (q.open(); !q.eof(); q.next()) {
        // The query has four code columns, fields 2 to 5, and the clamp keeps 2 + l within them.
        const int level = std::clamp(q.field(1).asInteger(), 0, 3);
        QStringList codes;
        for (int l = 0; l <= level; ++l)
            codes << q.field(2 + l).asString();
        // The separator keeps apart codes that would read the same when run together, such as 1,
        // 23 and 12, 3.
        sortKeys.insert(codes.join(u'\x1f'), q.field(0).asInteger());
    }
    for (TAnUnit& u : out) {
        // A closed level has at least one member, since the employees of cur were added to it, so
        // last() has an element. A unit whose codes are not in the table gets sort key 0.
        const TMLEmployee& e = employees.at(u.members.last());
        QStringList codes;
        for (int l = 0; l <= u.level; ++l)
            codes << e.BumonCD[std::size_t(l)];
        u.sortKey = sortKeys.value(codes.join(u'\x1f'));
    }
    return out;
}

// Opens a unit whenever the group changes from one employee to the next, so a list not in group
// order would show the same group several times.
QList<TAnUnit> funcAnGroupUnits(const QList<TMLEmployee>& employees)
{
    QHash<int, QString> names;
    db::Query q(db::Database(QStringLiteral("Kelton")), QStringLiteral("SELECT SearchKey, GroupNM FROM \"tMeisaiDesign.DB\""));
    for (q.open(); !q.eof(); q.next())
        names.insert(q.field(0).asInteger(), q.field(1).asString());
    QList<TAnUnit> out;
    for (int i = 0; i < employees.size(); ++i) {
        const int g = employees.at(i).Group;
        if (out.isEmpty() || out.last().key != g) {
            TAnUnit u;
            u.key = g;
            u.name = names.value(g);
            u.path = u.name;
            out.append(u);
        }
        out.last().members.append(i);
    }
    return out;
}

// Dates of 0 or less count as unset and are caught before decoding.
QString funcAnDayText(TDateTime date)
{
    if (date <= 0)
        return QString();
    int y = 0, m = 0, d = 0;
    decodeDate(date, y, m, d);
    return QStringLiteral("%1月%2日").arg(m).arg(d);
}

QString funcAnMoney(Currency value)
{
    return payreports::funcMaskedAmount(value, 0);
}

// Asks for two decimal places, where funcAnMoney asks for none.
QString funcAnHours(Currency value)
{
    return payreports::funcMaskedAmount(value, 2);
}

}  // namespace wd::analysis
