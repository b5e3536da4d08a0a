/*
 * Builds the comparison table of pay, bonus or attendance items and prepares it for print and
 * text. funcHikakuGather picks the items, orders the employees to suit the mode, sums their
 * payslips into one cell per item and merges those cells into a column per unit and a total. All
 * columns share the item order, so cell i of a column belongs to item i. The remaining functions
 * run no query of their own.
 */
#include "analysis/HikakuData.h"

#include "engine/EngineData.h"
#include "foundation/core/uGlobal.h"
#include "payreports/uSortBumon.h"
#include "platform/core/cp932.h"
#include "platform/db/Query.h"

namespace wd::analysis {

namespace {

QList<TAnItem> items(const THikakuChoice& c)
{
    db::Query q(db::Database(QStringLiteral("Kelton")));
    if (c.attendance) {
        q.setSQL(QStringLiteral("SELECT SearchKey, ShikyuKubun, ItemGroup, ItemMei, PrnKubun, SortKey, ItemTani"
                                " FROM \"mKoumoku.db\" WHERE ItemGroup = 0 AND ShikyuKubun = 0 AND ItemAttr <> 5"
                                " AND PrintFlg = 0 AND SearchKey <> 5 AND SearchKey <> :Kintai14"
                                " ORDER BY ItemGroup, SortKey"));
        // Without a link row no item is left out: -1 is no item's key.
        const int kintai14 = engine::kintai14Link();
        q.bind(QStringLiteral("Kintai14"), kintai14 > 0 ? kintai14 : -1);
    } else {
        QList<int> groups;
        if (c.sikyu)
            groups << 1;
        if (c.koujo)
            groups << 2;
        if (c.goukei)
            groups << 3;
        // With no group chosen the list stays empty, and funcHikakuGather returns before it builds
        // the order table.
        if (groups.isEmpty())
            return {};
        q.setSQL(QStringLiteral("SELECT SearchKey, ShikyuKubun, ItemGroup, ItemMei, PrnKubun, SortKey"
                                " FROM \"mKoumoku.db\" WHERE ItemGroup IN (:Groups) AND ShikyuKubun = :Kind"
                                " AND ItemAttr <> 5 AND PrintFlg = 0 ORDER BY ItemGroup, SortKey"));
        q.bindList(QStringLiteral("Groups"), payreports::funcBoundList(groups));
        q.bind(QStringLiteral("Kind"), c.kind);
    }
    q.open();
    return funcAnItemsRead(q);
}

}  // namespace

THikakuData funcHikakuGather(const THikakuChoice& c)
{
    THikakuData d;
    d.items = items(c);
    if (d.items.isEmpty())
        return d;
    const int kind = c.attendance ? 0 : c.kind;
    // Declared before the table is built, so that it outlives each use of the table here,
    // including the one in funcAnDepartmentUnits.
    payreports::TSortBumonRun sortBumon;
    payreports::procSortBumonCreate();
    // This order and the unit builder chosen below must follow the same mode.
    const QList<TMLEmployee> employees =
        funcAnEmployees(c.employees, kind, c.kais, c.mode == 1 ? TAnOrder::Group : TAnOrder::Department,
                        kind == 1 ? QStringLiteral("SyoyoMeisai") : QStringLiteral("KyuyoMeisai"));
    if (employees.isEmpty())
        return d;
    std::vector<TAnCells> cells(std::size_t(employees.size()), TAnCells(std::size_t(d.items.size())));
    // Every payment maps to column 0, so the amounts of all chosen payments add up in one cell per
    // item.
    procAnPayslipCells(cells, employees, kind, c.kais, c.recalc, c.caption, d.items, 1, [](int, int) { return 0; });
    const QList<TAnUnit> units = c.mode == 1 ? funcAnGroupUnits(employees) : funcAnDepartmentUnits(employees);
    const auto column = [&](const QString& name, const QList<int>& members) {
        THikakuColumn col;
        col.name = name;
        col.count = int(members.size());
        const TAnCells sums = funcAnUnitCells(d.items, 1, cells, members);
        col.cells = QList<TAnCell>(sums.begin(), sums.end());
        return col;
    };
    for (const TAnUnit& u : units)
        d.columns << column(u.name, u.members);
    // The total is merged from the employees, not from the unit columns: a parent of 5 people, 2
    // of them in a sub-department, would otherwise count as 7.
    QList<int> everyone;
    for (int i = 0; i < employees.size(); ++i)
        everyone << i;
    d.columns << column(QStringLiteral("総合計"), everyone);
    d.columns.last().total = true;
    return d;
}

QList<QList<int>> funcHikakuBlocks(int columns)
{
    QList<QList<int>> out;
    for (int i = 0; i < columns; ++i) {
        // Index 0 opens the first block, so last() has a list to take. Nine columns give 0 to 6,
        // then 7 and 8.
        if (i % kHikakuColumnsPerBlock == 0)
            out.append(QList<int>());
        out.last() << i;
    }
    return out;
}

QString funcHikakuPrintName(const QString& name)
{
    // In CP932, where a kanji takes two bytes, 14 bytes hold seven of them.
    return funcMidByte(name, 1, 14);
}

QString funcHikakuCellText(const TAnCell& cell, bool attendance)
{
    // Blank is not the same as zero: a sum of 0 is still printed when the item has PrnKubun 0.
    if (!cell.shown)
        return QString();
    return attendance ? funcAnHours(cell.value) : funcAnMoney(cell.value);
}

bool funcHikakuShaded(int key)
{
    static const QList<int> keys = {28, 30, 31, 33, 34, 39, 40, 43, 48, 49, 51, 58, 65, 78};
    return keys.contains(key);
}

TTextLines funcHikakuText(const THikakuData& d, int mode)
{
    TTextLines out;
    out.Text(mode == 1 ? QStringLiteral("明細書名") : QStringLiteral("部門名")).Text(QStringLiteral("人数"));
    for (const TAnItem& i : d.items)
        out.Text(i.name);
    out.EndLine();
    for (const THikakuColumn& col : d.columns) {
        out.Text(col.name);
        out.Number(QString::number(col.count) + QStringLiteral("名"));
        // A cell not shown still writes an empty field, which keeps later values under their
        // headings.
        for (const TAnCell& cell : col.cells)
            out.Number(cell.shown ? payreports::funcPlainNumber(cell.value) : QString());
        out.EndLine();
    }
    return out;
}

}  // namespace wd::analysis
