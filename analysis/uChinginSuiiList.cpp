/*
 * Builds the rows of the wage trend tables and turns them into text lines. funcChinginSuiiRows
 * takes the items from funcSuiiItems, fills a grid of cells for each employee, adds the grids up
 * per unit and lays the sums out as heading and item rows. procGoukeiTableWrite passes those rows
 * through tGoukei to sort them, and funcChinginSuiiText relies on that order. Data columns count
 * from the first chosen month or round, with the total at index 12 for salary and 4 for bonus; the
 * row builder and the text builder must agree on this.
 */
#include "analysis/uChinginSuiiList.h"

#include "engine/EngineData.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "payreports/uSortBumon.h"
#include "platform/core/cp932.h"
#include "platform/db/Query.h"
#include "platform/db/RowWriter.h"
#include "platform/db/Table.h"

#include <algorithm>

namespace wd::analysis {

namespace {

constexpr char kGoukei[] = "tGoukei.DB";

// mKoumoku's groups in print order, and their headings.
int printGroup(int group)
{
    // The query delivers group 0, attendance, first, but it sorts behind the money groups here: 0
    // becomes 3, 1 becomes 0, 2 becomes 1 and anything else 2.
    switch (group) {
    case 0: return 3;
    case 1: return 0;
    case 2: return 1;
    default: return 2;
    }
}
// Takes the raw mKoumoku group, not the number printGroup returns: raw 0 is attendance, while 0 in
// a row's ItemGroup is payment.
QString groupHeading(int group)
{
    switch (group) {
    case 0: return QStringLiteral("---勤怠項目---");
    case 1: return QStringLiteral("---支給項目---");
    case 2: return QStringLiteral("---控除項目---");
    default: return QStringLiteral("---合計項目---");
    }
}

bool shaded(int key)
{
    return key == 31 || key == 34 || key == 43 || key == 51 || key == 58 || key == 65;
}

// Both ends count, so 4 to 6 gives 4, 5, 6; an end below the start gives an empty list.
QList<int> range(int st, int ed)
{
    QList<int> out;
    for (int n = st; n <= ed; ++n)
        out << n;
    return out;
}

}  // namespace

QList<TAnItem> funcSuiiItems(bool kyuyo, bool syoyo)
{
    const QString salary = QStringLiteral("(ShikyuKubun = 0 AND ItemAttr <> 5 AND PrintFlg = 0 AND SearchKey <> 5"
                                          " AND SearchKey <> :Kintai14)");
    const QString bonus = QStringLiteral("(ShikyuKubun = 1 AND ItemGroup <> 0 AND ItemAttr <> 5 AND PrintFlg = 0"
                                         " AND SearchKey <> 5 AND SearchKey <> :Kintai14)");
    QString where;
    // Each half stands in its own brackets, so the OR joins two complete conditions. With neither
    // kind chosen the clause stays empty and no item is filtered out.
    if (kyuyo && syoyo)
        where = QStringLiteral(" WHERE ") + salary
                + QStringLiteral(" OR (ShikyuKubun = 1 AND ItemGroup <> 0 AND ItemAttr <> 5 AND PrintFlg = 0)");
    else if (kyuyo)
        where = QStringLiteral(" WHERE ") + salary;
    else if (syoyo)
        where = QStringLiteral(" WHERE ") + bonus;
    // funcChinginSuiiRows opens a heading whenever kind or group changes from one item to the
    // next, so this order has to keep the items of one kind and group together.
    db::Query q(db::Database(QStringLiteral("Kelton")),
                QStringLiteral("SELECT SearchKey, ShikyuKubun, ItemGroup, ItemMei, PrnKubun, SortKey, ItemTani"
                               " FROM \"mKoumoku.db\"")
                    + where + QStringLiteral(" ORDER BY ShikyuKubun, ItemGroup, SortKey"));
    // Without a link row no item is left out: -1 is no item's key.
    const int kintai14 = engine::kintai14Link();
    q.bind(QStringLiteral("Kintai14"), kintai14 > 0 ? kintai14 : -1);
    q.open();
    return funcAnItemsRead(q);
}

QList<TGoukeiRow> funcChinginSuiiRows(const TSuiiChoice& c)
{
    // Declared before the order table is built and alive until the function ends: no later line
    // removes the table explicitly, so this object has to span the early return as well.
    payreports::TSortBumonRun sortBumon;
    payreports::procSortBumonCreate();
    // Cells and unit members refer to employees by their index in this list, so it must not be
    // reordered or filtered from here on.
    const QList<TMLEmployee> employees =
        funcAnEmployees(c.employees, -1, {}, c.kind == 1 ? TAnOrder::Department : TAnOrder::Code);
    const QList<TAnItem> items = funcSuiiItems(c.kyuyo, c.syoyo);
    if (employees.isEmpty() || items.isEmpty())
        return {};
    const QList<int> months = range(c.kyuyoSt, c.kyuyoEd);
    const QList<int> rounds = range(c.syoyoSt, c.syoyoEd);
    // Each employee's cells once; a unit adds up its members'.
    const int width = 12;
    // One flat grid per employee with 12 places for each item: item i in column k sits at i * 12 +
    // k, so item 2 in column 3 is cell 27.
    std::vector<TAnCells> cells(std::size_t(employees.size()), TAnCells(std::size_t(items.size() * width)));
    // Turns a month or round number into its column, counted from the first chosen one: with
    // months 4 to 6, month 5 gives 1. A number that was not chosen gives -1.
    const auto columnOf = [&](int kind, int kai) {
        return int(kind == 1 ? rounds.indexOf(kai) : months.indexOf(kai));
    };
    // Both calls fill the same grids, kind 0 by months and kind 1 by rounds; recalculation is
    // asked for only where that kind is reported.
    procAnPayslipCells(cells, employees, 0, months, c.recalc && c.kyuyo, c.caption, items, width, columnOf);
    procAnPayslipCells(cells, employees, 1, rounds, c.recalc && c.syoyo, c.caption, items, width, columnOf);

    QList<TAnUnit> units;
    if (c.kind == 1) {
        units = funcAnDepartmentUnits(employees);
    } else {
        // The totals case is a single unit holding every employee's index, with sort key and path
        // left at their defaults.
        TAnUnit all;
        for (int i = 0; i < employees.size(); ++i)
            all.members << i;
        units << all;
    }
    QList<TGoukeiRow> out;
    for (const TAnUnit& u : units) {
        const int ninzu = int(u.members.size());
        const TAnCells sums = funcAnUnitCells(items, width, cells, u.members);
        int curKind = -1, curGroup = -1;
        for (int i = 0; i < items.size(); ++i) {
            const TAnItem& item = items.at(i);
            const QList<int>& cols = item.kind == 1 ? rounds : months;
            // What an item row shares with the headings before it. Headings leave Sort and ItemNo
            // at 0: ItemNo 0 is how funcChinginSuiiText tells them from items.
            TGoukeiRow base;
            base.BumonKey = u.sortKey;
            base.Ninzu = ninzu;
            base.path = u.path;
            base.ShikyuKbn = item.kind;
            // A salary item of group 1 gets 0, while salary attendance (group 0) and any bonus
            // item get 1.
            base.PageKbn = item.kind == 1 || item.group == 0 ? 1 : 0;
            base.ItemGroup = printGroup(item.group);
            if (item.kind != curKind) {
                curKind = item.kind;
                // Forgetting the group makes the first bonus item open its group heading even if
                // the last salary item had the same group number.
                curGroup = -1;
                if (item.kind == 1) {
                    TGoukeiRow h = base;
                    // Group 0 puts both bonus heading rows beside the payment heading; their Sort
                    // is equal too, so the order of appending decides and keeps the round titles
                    // above the pay dates.
                    h.ItemGroup = 0;
                    h.Color = 1;
                    h.ItemMei = QStringLiteral("---賞与等---");
                    for (int k = 0; k < rounds.size(); ++k)
                        h.Data[std::size_t(k)] = QStringLiteral("第%1回 　　").arg(rounds[k]);
                    // Index 4 is the first place after four rounds, so the chosen rounds may span
                    // four at most.
                    h.Data[4] = QStringLiteral("合  計 　　");
                    out.append(h);
                    TGoukeiRow d = base;
                    d.ItemGroup = 0;
                    d.ItemMei = QStringLiteral("---支給月日---");
                    for (int k = 0; k < rounds.size(); ++k) {
                        const TDateTime pay = engine::syoyoSikyu(rounds[k]);
                        d.Data[std::size_t(k)] = pay > 0 ? funcAnDayText(pay) + QStringLiteral("　　") : QString();
                    }
                    out.append(d);
                }
            }
            if (item.group != curGroup) {
                curGroup = item.group;
                TGoukeiRow g = base;
                g.ItemMei = groupHeading(item.group);
                out.append(g);
            }
            // The total is merged from the unit's cells, not from their texts, and has its own
            // shown flag that decides whether it stays blank.
            TAnCell total;
            for (int k = 0; k < cols.size(); ++k)
                total.merge(item, sums[std::size_t(i * width + k)]);
            TGoukeiRow r = base;
            r.Sort = item.sortKey;
            r.ItemNo = item.key;
            r.ItemMei = item.name;
            r.Color = shaded(item.key) ? 1 : 0;
            const auto text = [&](const TAnCell& cell) {
                return !cell.shown ? QString() : item.group == 0 ? funcAnHours(cell.value) : funcAnMoney(cell.value);
            };
            for (int k = 0; k < cols.size() && k < width; ++k)
                r.Data[std::size_t(k)] = text(sums[std::size_t(i * width + k)]);
            // The total's place does not move with the number of months: months 4 to 6 fill 0 to 2
            // and 12, and 3 to 11 stay blank.
            r.Data[item.kind == 1 ? 4 : 12] = text(total);
            out.append(r);
        }
    }
    return out;
}

QList<TGoukeiRow> procGoukeiTableWrite(const QList<TGoukeiRow>& rows)
{
    db::TableDef def;
    def.name = QLatin1String(kGoukei);
    // The order of these fields is fixed in three places: here, in the values written below and in
    // the field numbers of the read. A change to one needs the other two.
    def.fields = {db::fInteger(QStringLiteral("SearchKey")), db::fInteger(QStringLiteral("PageKbn")),
                  db::fInteger(QStringLiteral("ShikyuKbn")), db::fInteger(QStringLiteral("ItemGroup")),
                  db::fInteger(QStringLiteral("Sort")),      db::fInteger(QStringLiteral("Color")),
                  db::fInteger(QStringLiteral("ItemNo")),    db::fInteger(QStringLiteral("BumonKey")),
                  db::fInteger(QStringLiteral("Ninzu")),     db::fString(QStringLiteral("ItemMei"), 18)};
    for (int k = 1; k <= 13; ++k)
        def.fields.push_back(db::fString(QStringLiteral("Data%1").arg(k), 18));
    // The second index cannot be unique: the bonus heading rows of one department agree in all
    // five of its fields.
    def.indexes = {db::IndexDef{QStringLiteral("PrimaryIndex"), {QStringLiteral("SearchKey")}},
                   db::IndexDef{QStringLiteral("IndexKey2"),
                                {QStringLiteral("BumonKey"), QStringLiteral("PageKbn"), QStringLiteral("ShikyuKbn"),
                                 QStringLiteral("ItemGroup"), QStringLiteral("Sort")},
                                db::IndexKind::NonUnique}};
    db::Database temp(QStringLiteral("KeltonTemp"));
    temp.createTable(def, true);
    // Keeps each path by BumonKey during the trip through the table, so that it can be put back on
    // the rows read.
    QHash<int, QString> paths;
    {
        db::Transaction tx(temp);
        db::RowWriter t(temp, def.name);
        // Texts cut to their fields as a posted record cuts them.
        const auto cut = [](const QString& text) { return text.size() * 2 <= 18 ? text : cp932::leftBytes(text, 18); };
        QStringList values;
        int n = 0;
        for (const TGoukeiRow& r : rows) {
            values.clear();
            // SearchKey is a running number from 1 in the order given; as the last sort field it
            // keeps otherwise equal rows, such as headings, in that order.
            values << QString::number(++n) << QString::number(r.PageKbn) << QString::number(r.ShikyuKbn)
                   << QString::number(r.ItemGroup) << QString::number(r.Sort) << QString::number(r.Color)
                   << QString::number(r.ItemNo) << QString::number(r.BumonKey) << QString::number(r.Ninzu)
                   << cut(r.ItemMei);
            for (int k = 0; k < 13; ++k)
                values << cut(r.Data[std::size_t(k)]);
            t.add(values);
            paths.insert(r.BumonKey, r.path);
        }
        // The rows are committed, and writer and transaction end with this block, before the query
        // reads the table.
        tx.commit();
    }
    db::Query q(temp, QStringLiteral("SELECT * FROM tGoukei ORDER BY BumonKey, PageKbn, ShikyuKbn, ItemGroup, Sort,"
                                     " SearchKey"));
    QList<TGoukeiRow> out;
    for (q.open(); !q.eof(); q.next()) {
        TGoukeiRow r;
        r.PageKbn = q.field(1).asInteger();
        r.ShikyuKbn = q.field(2).asInteger();
        r.ItemGroup = q.field(3).asInteger();
        r.Sort = q.field(4).asInteger();
        r.Color = q.field(5).asInteger();
        r.ItemNo = q.field(6).asInteger();
        r.BumonKey = q.field(7).asInteger();
        r.Ninzu = q.field(8).asInteger();
        r.ItemMei = q.field(9).asString();
        for (int k = 0; k < 13; ++k)
            r.Data[std::size_t(k)] = q.field(10 + k).asString();
        r.path = paths.value(r.BumonKey);
        out.append(r);
    }
    return out;
}

void procGoukeiTableDelete()
{
    db::Database temp(QStringLiteral("KeltonTemp"));
    // The test lets this be called when the table was never written or is already gone.
    if (temp.tableExists(QLatin1String(kGoukei)))
        temp.deleteTable(QLatin1String(kGoukei));
}

TTextLines funcChinginSuiiText(const TSuiiChoice& c, const QList<TGoukeiRow>& all)
{
    // Heading rows are dropped because the text makes its own headings from the changes of kind
    // and group.
    QList<TGoukeiRow> rows;
    for (const TGoukeiRow& r : all)
        if (r.ItemNo != 0)
            rows << r;
    TTextLines out;
    if (rows.isEmpty())
        return out;
    const bool perDept = c.kind == 1;
    // Header: over the first department's item rows.
    // "人数" and a separator; every column after it opens with its own.
    if (perDept)
        out.Text(QStringLiteral("部門名")).Text(QStringLiteral("人数")).Text(QString());
    else
        out.Text(QStringLiteral("人数")).Text(QString());
    {
        // One department is enough, since funcChinginSuiiRows gives each unit the same items in
        // the same order.
        int kind = -1, group = -1;
        for (const TGoukeiRow& r : rows) {
            if (r.BumonKey != rows.first().BumonKey)
                break;
            if (r.ShikyuKbn != kind) {
                kind = r.ShikyuKbn;
                out.Text(kind == 0 ? QStringLiteral("---給与項目---") : QStringLiteral("---賞与項目---"));
            }
            if (r.ItemGroup != group) {
                group = r.ItemGroup;
                // Indexed by printGroup's numbers, hence attendance last; the clamp keeps other
                // numbers inside the array.
                const char16_t* heads[] = {u"---支給項目---", u"---控除項目---", u"---合計項目---", u"---勤怠項目---"};
                out.Text(QString::fromUtf16(heads[std::clamp(group, 0, 3)]));
            }
            out.Text(r.ItemMei);
        }
        out.EndLine();
    }
    // Lines are built field by field; a field list per pending line.
    using Line = QStringList;
    // Each item row adds a field to the pending lines, so no line is complete before the
    // department's last row. They wait here until flush writes the salary lines and then the bonus
    // lines.
    QList<Line> salaryLines, bonusLines;
    QList<int> months, rounds;
    for (int m = c.kyuyoSt; m <= c.kyuyoEd; ++m)
        months << m;
    for (int r = c.syoyoSt; r <= c.syoyoEd; ++r)
        rounds << r;
    const auto flush = [&] {
        for (const Line& l : salaryLines)
            out.AddLine(l);
        for (const Line& l : bonusLines)
            out.AddLine(l);
        salaryLines.clear();
        bonusLines.clear();
    };
    // Blanks under the name and head count columns; the month or round label then falls under the
    // header's empty field.
    const QStringList prefix = perDept ? QStringList{QString(), QString()} : QStringList{QString()};
    int dept = -1, kind = -1, group = -1;  // no department key is -1
    for (const TGoukeiRow& r : rows) {
        if (dept == -1 || r.BumonKey != dept) {
            // A finished department goes out before the next one's name line; the last is flushed
            // after the loop.
            if (dept != -1)
                flush();
            dept = r.BumonKey;
            kind = group = -1;
            if (perDept) {
                // The last part of the path: A-B-C gives C.
                const QString name = r.path.section(u'-', -1);
                out.Text(name).Number(QString::number(r.Ninzu) + QStringLiteral("名"));
                out.EndLine();
            } else {
                out.Number(QString::number(r.Ninzu) + QStringLiteral("名"));
                out.EndLine();
            }
            if (c.kyuyo) {
                for (int m : months)
                    salaryLines << prefix + QStringList{QString::number(m) + QStringLiteral("月"), QString()};
                // The total line has to come last, because the loops below recognise it by its
                // position.
                salaryLines << prefix + QStringList{QStringLiteral("合計"), QString()};
            }
            if (c.syoyo) {
                for (int n : rounds)
                    bonusLines << prefix + QStringList{QStringLiteral("第%1回").arg(n), QString()};
                bonusLines << prefix + QStringList{QStringLiteral("合計"), QString()};
            }
        }
        // Each appended separator is one more field; a value fills the
        // field it opens.
        if (r.ShikyuKbn != kind) {
            kind = r.ShikyuKbn;
            // A new line already holds the blank for one kind heading. Bonus lines need a second
            // when salary columns come first and take it here, so they run one blank ahead until
            // the header's bonus heading evens it out.
            if (kind == 0 && c.syoyo)
                for (Line& l : bonusLines)
                    l << QString();
        }
        if (r.ItemGroup != group) {
            group = r.ItemGroup;
            for (Line& l : salaryLines)
                l << QString();
            for (Line& l : bonusLines)
                l << QString();
        }
        if (r.ShikyuKbn == 0) {
            // Months 4 to 6 give four lines: k = 0 to 2 read Data 0 to 2, and k = 3, the total,
            // reads Data 12.
            for (int k = 0; k < salaryLines.size(); ++k) {
                const bool total = k == salaryLines.size() - 1;
                salaryLines[k] << funcCommaDelete(r.Data[std::size_t(total ? 12 : k)]);
            }
            // Salary items leave a blank in the bonus lines to keep later columns in step. Bonus
            // columns come after the salary ones, so bonus values need no such blank in the salary
            // lines.
            for (Line& l : bonusLines)
                l << QString();
        } else {
            for (int k = 0; k < bonusLines.size(); ++k) {
                const bool total = k == bonusLines.size() - 1;
                bonusLines[k] << funcCommaDelete(r.Data[std::size_t(total ? 4 : k)]);
            }
        }
    }
    flush();
    return out;
}

}  // namespace wd::analysis
