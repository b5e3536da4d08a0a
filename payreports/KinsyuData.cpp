/*
 * Turns the cash part of one payment into rows of note and coin counts and stores them in a work
 * table. Gathering goes from the chosen employees through an optional recalculation to their cash
 * amounts, and only people with cash go on to the row builder. That builder needs no database: it
 * splits each amount, feeds running sums for up to four department levels and emits subtotals as
 * departments change. Writing and deleting the work table are separate steps for the caller, with
 * the columns following the order of kKinsyuValues.
 */
#include "payreports/KinsyuData.h"

#include "engine/EngineData.h"
#include "engine/EngineNotice.h"
#include "engine/PayslipBatch.h"
#include "payreports/MonthList.h"
#include "payreports/PayslipSlots.h"
#include "payreports/uSortBumon.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <algorithm>
#include <cmath>

namespace wd::payreports {

namespace {

// Running sums of one department level or of the whole list; assigning a fresh Sums resets it for
// the next department.
struct Sums {
    TKinsyuCounts counts{};
    Currency amount;
    int people = 0;
    // Counts are added value by value, not split again from the summed amount. Two people with
    // 5,000 each need two 5,000 notes, not one of 10,000.
    void add(const TKinsyuCounts& c, Currency a)
    {
        for (std::size_t i = 0; i < counts.size(); ++i)
            counts[i] += c[i];
        amount += a;
        ++people;
    }
};

// The chosen employees with a payslip of the payment and a department in
// the order table, in the chosen order.
QList<TMLEmployee> candidates(const TKinsyuChoice& c)
{
    // The inner join leaves out anyone whose department is not in the order table, so that table
    // must be built before this runs. With sortKind 1 the order by SortKey keeps departments
    // together, which the subtotals of funcKinsyuRows depend on.
    db::Query q(db::Database(QStringLiteral("Kelton")),
                QStringLiteral("SELECT ") + funcEmployeeColumns(QStringLiteral("KyuyoMeisai"))
                    + QStringLiteral(" FROM \"mSyain.DB\" S INNER JOIN ") + QLatin1String(kSortBumonTable)
                    + QStringLiteral(" T ON S.Bumon = T.SearchKey WHERE S.SearchKey IN (:Keys) AND EXISTS (SELECT 1"
                                     " FROM \"tMeisai.DB\" M WHERE M.SyainKey = S.SearchKey AND M.ShikyuKai = :Kai"
                                     " AND M.ShikyuKubun = :Kind)")
                    + (c.sortKind == 1 ? QStringLiteral(" ORDER BY T.SortKey, S.SyainCD")
                                       : QStringLiteral(" ORDER BY S.SyainCD")));
    q.bindList(QStringLiteral("Keys"), funcBoundList(c.employees));
    q.bind(QStringLiteral("Kai"), c.kai);
    q.bind(QStringLiteral("Kind"), c.kind);
    QList<TMLEmployee> out;
    for (q.open(); !q.eof(); q.next())
        out.append(funcEmployeeRead(q));
    return out;
}

// The cash amounts of the payment above 0, by employee: the first total
// slot holding the cash item.
QHash<int, std::int64_t> cashAmounts(const TKinsyuChoice& c, const QList<TMLEmployee>& people)
{
    QVariantList keys;
    for (const TMLEmployee& e : people)
        keys << e.SyainKey;
    db::Query q(db::Database(QStringLiteral("Kelton")),
                QStringLiteral("SELECT * FROM \"tMeisai.DB\" WHERE SyainKey IN (:Keys) AND ShikyuKubun = :Kind"
                               " AND ShikyuKai = :Kai"));
    q.bindList(QStringLiteral("Keys"), keys);
    q.bind(QStringLiteral("Kind"), c.kind);
    q.bind(QStringLiteral("Kai"), c.kai);
    const int item = funcKinsyuItem(c.kind);
    QHash<int, std::int64_t> out;
    for (q.open(); !q.eof(); q.next()) {
        // The search ends at the first slot with the item, even if its amount is not above 0;
        // later slots are not looked at.
        for (int n = 1; n <= 7; ++n) {
            if (q.field(QStringLiteral("GokeiKey%1").arg(n)).asInteger() != item)
                continue;
            const double amount = q.field(QStringLiteral("GokeiKin%1").arg(n)).asFloat();
            // Fractions of a yen are cut off, since no coin can pay them: 1234.9 becomes 1234.
            // Amounts that end up at 0 or below get no entry, and a missing entry is what removes
            // the person later.
            const auto yen = std::int64_t(std::trunc(amount));
            if (yen > 0)
                out.insert(q.field(QStringLiteral("SyainKey")).asInteger(), yen);
            break;
        }
    }
    return out;
}

}  // namespace

// Each value takes as many as fit and passes the remainder on, so the values must run from largest
// to smallest and end in 1. For 23,456 without the 2000 note: two 10,000, three 1,000, four 100,
// one 50, one 5 and one 1. With it, the 3,456 left after the 10,000 notes gives one 2,000 and one
// 1,000. A skipped value keeps its place with a count of 0.
TKinsyuCounts funcKinsyuSplit(std::int64_t yen, bool use2000)
{
    TKinsyuCounts counts{};
    for (std::size_t i = 0; i < kKinsyuValues.size(); ++i) {
        if (kKinsyuValues[i] == 2000 && !use2000)
            continue;
        counts[i] = yen / kKinsyuValues[i];
        yen %= kKinsyuValues[i];
    }
    return counts;
}

int funcKinsyuItem(int kind)
{
    return kind == 1 ? 63 : 56;
}

QString funcKinsyuField(int index)
{
    // The index must be 0 to 9; the array access does not check it.
    return QString::number(kKinsyuValues[std::size_t(index)]);
}

QList<TKinsyuRow> procKinsyuDataMake(const TKinsyuChoice& c, const QString& caption)
{
    // Held until the function returns, as the order table is needed by the join in candidates().
    TSortBumonRun sortBumon;
    procSortBumonCreate();
    QList<TMLEmployee> people = candidates(c);
    // A finalised payment is read as stored. Otherwise everyone is recalculated before cashAmounts
    // reads tMeisai; reading first would split outdated amounts.
    if (!people.isEmpty() && !engine::readKakutei().closed(c.kind, c.kai)) {
        EngineProgress progress(int(people.size()));
        for (const TMLEmployee& e : people) {
            funcReCalcAlone(e.SyainKey, c.kind == 1 ? 2 : 1, caption);
            progress.step(QStringLiteral("明細データの更新中です。しばらくお待ち下さい。"));
        }
    }
    const QHash<int, std::int64_t> cash = cashAmounts(c, people);
    // People without cash go before the rows are built, so the head counts in subtotals and total
    // include only those who are paid in cash.
    people.removeIf([&](const TMLEmployee& e) { return !cash.contains(e.SyainKey); });

    return funcKinsyuRows(people, cash, c.sortKind, c.use2000);
}

QList<TKinsyuRow> funcKinsyuRows(const QList<TMLEmployee>& people, const QHash<int, std::int64_t>& amounts,
                                 int sortKind, bool use2000)
{
    QList<TKinsyuRow> rows;
    // One entry per department level 0 to 3. BumonLevel indexes it directly and relies on the
    // clamp in funcEmployeeRead.
    std::array<Sums, 4> levels{};
    Sums grand;
    const auto addRow = [&](int color, const QString& code, const QString& name, const TKinsyuCounts& counts,
                            Currency amount) {
        TKinsyuRow r;
        r.SearchKey = int(rows.size()) + 1;
        r.Color = color;
        r.SyainCD = code;
        r.SyainNM = name;
        r.counts = counts;
        r.Genkin = amount;
        rows.append(r);
    };
    // Takes the department name from the last person of the closing department, then clears the
    // level so that the next department starts at zero.
    const auto subtotal = [&](const TMLEmployee& at, int l) {
        Sums& s = levels[std::size_t(l)];
        addRow(1, QString::number(s.people) + QStringLiteral("名"), at.BumonNM[std::size_t(l)], s.counts, s.amount);
        s = Sums();
    };
    const TMLEmployee* prev = nullptr;
    for (const TMLEmployee& e : people) {
        // Closes from the previous person's own level up to the break level. If he stood at level
        // 2 and the break is at 1, levels 2 and 1 are printed and level 0 goes on collecting. This
        // has to happen before the new person is added.
        if (sortKind == 1 && prev && e.Bumon != prev->Bumon) {
            const int k = funcSortBumonBreakLevel(prev->BumonCD, prev->BumonLevel, e.BumonCD);
            for (int l = prev->BumonLevel; l >= k; --l)
                subtotal(*prev, l);
        }
        const std::int64_t yen = amounts.value(e.SyainKey);
        const TKinsyuCounts counts = funcKinsyuSplit(yen, use2000);
        const Currency amount = Currency::fromYen(yen);
        // A person counts at his own level and at each one above it, which is how a parent's
        // subtotal covers its subtree. The levels fill in employee-code order too, but are not
        // printed then.
        for (int l = 0; l <= e.BumonLevel; ++l)
            levels[std::size_t(l)].add(counts, amount);
        grand.add(counts, amount);
        addRow(0, e.SyainCD, e.SyainNM, counts, amount);
        prev = &e;
    }
    if (!prev)
        return rows;
    // No further person triggers the last departments' subtotals, so all levels still open are
    // closed here, before the grand total.
    if (sortKind == 1) {
        for (int l = prev->BumonLevel; l >= 0; --l)
            subtotal(*prev, l);
    }
    addRow(1, QString::number(grand.people) + QStringLiteral("名"), QStringLiteral("総 合 計"), grand.counts,
           grand.amount);
    return rows;
}

void procKinsyuTableWrite(const QList<TKinsyuRow>& rows)
{
    db::TableDef def;
    def.name = QLatin1String(kKinsyuTable);
    def.fields = {db::fInteger(QStringLiteral("SearchKey")), db::fInteger(QStringLiteral("Color")),
                  db::fString(QStringLiteral("SyainCD"), 10), db::fString(QStringLiteral("SyainNM"), 20)};
    for (int i = 0; i < int(kKinsyuValues.size()); ++i)
        def.fields.push_back(db::fInteger(funcKinsyuField(i)));
    def.fields.push_back(db::fCurrency(QStringLiteral("Genkin")));
    db::Database temp(QStringLiteral("KeltonTemp"));
    temp.createTable(def, true);
    // Commit comes after the last post, so the rows go in as one unit and an exception on the way
    // never reaches it.
    db::Transaction tx(temp);
    db::Table t(temp, def.name);
    for (const TKinsyuRow& r : rows) {
        t.append();
        t.field(0).setAsInteger(r.SearchKey);
        t.field(1).setAsInteger(r.Color);
        t.field(2).setAsString(r.SyainCD);
        t.field(3).setAsString(r.SyainNM);
        // The ten counts occupy fields 4 to 13, in the order the definition added them, and Genkin
        // follows at 14. Another value in kKinsyuValues would shift that last index.
        for (int i = 0; i < int(r.counts.size()); ++i)
            t.field(4 + i).setAsInteger(r.counts[std::size_t(i)]);
        t.field(14).setAsCurrency(r.Genkin.toDouble());
        t.post();
    }
    t.close();
    tx.commit();
}

void procKinsyuTableDelete()
{
    db::Database temp(QStringLiteral("KeltonTemp"));
    if (temp.tableExists(QLatin1String(kKinsyuTable)))
        temp.deleteTable(QLatin1String(kKinsyuTable));
}

}  // namespace wd::payreports
