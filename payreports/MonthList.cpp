/*
 * Builds the three month lists as columns of values, then cuts them into page sets or writes them
 * as text lines. gather() must run first: it fills employees, items, layouts and finalised flags,
 * which the later steps only read. The column walk then asks a payslip source for each employee in
 * list order and closes subtotals wherever the department or report group changes. It relies on
 * the sort order chosen in gather(), since it compares neighbours only. Items and column values
 * share one index throughout, so a page's rows are simply indexes into the items.
 */
#include "payreports/MonthList.h"

#include "engine/PayslipBatch.h"
#include "engine/EngineData.h"
#include "foundation/core/uGlobal.h"
#include "payreports/MaskedAmount.h"
#include "payreports/TaihiSet.h"
#include "payreports/uSortBumon.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <algorithm>

namespace wd::payreports {

namespace {

// The rows the pay and deduction list prints on the shade colour.
const QSet<int> kShadedKeys = {28, 30, 31, 33, 34, 39, 40, 43, 48, 49, 51, 58, 65, 78};

// Columns on one page set, counting subtotals and totals as well as employees.
constexpr int kPerSet = 7;

// Limits a heading to 14 bytes, not 14 characters; the start position counts from 1.
QString leftBytes14(const QString& text)
{
    return funcMidByte(text, 1, 14);
}

}  // namespace

// Sets the fixed properties that steer the rest: `recalc` lets payslips be recalculated and
// `paidLeaveJoin` adds the leave balances to the employee query. The Kakunin list leaves `recalc`
// at its default.
TMonthListShape funcMonthListShape(MonthListKind list, int kind)
{
    TMonthListShape s;
    s.list = list;
    s.kind = kind;
    // The printed rows keep the pitch of the grid's row lines (a band of
    // (272 - 20 - 10 - 1) / rows less the grid's step), so that every
    // text stays inside its cell down to the last row of a page.
    switch (list) {
    case MonthListKind::Kakunin:
        s.caption = s.title = QStringLiteral("明細入力確認表");
        s.routine = QStringLiteral("procPRMeisaiKakuninList");
        s.rowsPerPage = 36;
        // 241 is the band 272 - 20 - 10 - 1. Divided by 36 rows and less 0.1, it gives a pitch of
        // about 6.59; the 45-row list comes to about 5.31.
        s.gridPitch = 241.0 / 36 - 0.1;
        s.frameBottom = 277.5;
        s.paidLeaveJoin = true;
        break;
    case MonthListKind::SikyuKoujyo:
        s.caption = s.title = QStringLiteral("支給控除一覧表");
        s.routine = QStringLiteral("procPRSikyuKoujyoList");
        s.rowsPerPage = 45;
        s.gridPitch = 241.0 / 45 - 0.05;
        s.frameBottom = 278.5;
        s.recalc = true;
        break;
    case MonthListKind::Kintai:
        // The attendance list always works on salary payslips, whatever kind the caller passed.
        s.kind = 0;
        s.caption = s.title = QStringLiteral("勤怠一覧表");
        s.routine = QStringLiteral("procPRKintaiList");
        s.rowsPerPage = 36;
        s.gridPitch = 241.0 / 36 - 0.1;
        s.frameBottom = 277.5;
        s.recalc = true;
        break;
    }
    s.rowPitch = s.gridPitch;
    return s;
}

QList<int> funcMonthRange(int stno, int edno)
{
    QList<int> out;
    // Both ends are included: 4 to 6 gives 4, 5, 6. A start after the end gives an empty list.
    for (int m = stno; m <= edno; ++m)
        out << m;
    return out;
}

// ---------------------------------------------------------------- gathering

QString funcEmployeeColumns(const QString& groupField)
{
    // Fifteen columns whose order funcEmployeeRead reads by position, so the two must change
    // together. A caller that adds columns of its own finds them from index 15. The aliases S and
    // T have to exist in its FROM clause.
    return QStringLiteral("S.SearchKey, S.SyainCD, S.SyainNM, S.Bumon, S.") + groupField
           + QStringLiteral(" AS GroupKey, T.SortKey, T.BumonLevel, T.BumonCD1, T.BumonCD2, T.BumonCD3, T.BumonCD4,"
                            " T.BumonNM1, T.BumonNM2, T.BumonNM3, T.BumonNM4");
}

TMLEmployee funcEmployeeRead(db::Dataset& q)
{
    TMLEmployee e;
    e.SyainKey = q.field(0).asInteger();
    e.SyainCD = q.field(1).asString();
    e.SyainNM = q.field(2).asString();
    e.Bumon = q.field(3).asInteger();
    e.Group = q.field(4).asInteger();
    e.SortKey = q.field(5).asInteger();
    // The level is used as an index into four-entry arrays here and in the subtotal code, so a
    // stored value outside 0 to 3 is brought into range.
    e.BumonLevel = std::clamp(q.field(6).asInteger(), 0, 3);
    for (int l = 0; l < 4; ++l) {
        e.BumonCD[std::size_t(l)] = q.field(7 + l).asString();
        e.BumonNM[std::size_t(l)] = q.field(11 + l).asString();
    }
    return e;
}

TMonthListData::TMonthListData(TMonthListShape s, TMonthListChoice c) : blueprint(std::move(s)), choice(std::move(c)) {}

bool TMonthListData::recalculates() const
{
    // True only for a list that recalculates, whose month or round in process is among the chosen
    // ones and not finalised. The range test comes before the array access and keeps the index
    // valid. The answer depends on what gather() has set.
    return blueprint.recalc && current >= 1 && current <= 12 && choice.months.contains(current)
           && !finalised[std::size_t(current)];
}

void TMonthListData::gather()
{
    const db::Database company(QStringLiteral("Kelton"));
    const bool bonus = blueprint.kind == 1;
    current = bonus ? KaisyaDef.SyoyoSyoriKai : KaisyaDef.KyuyoSyoriMM;
    timeByMinutes = KaisyaDef.TimeTani != 0;
    const QVariantList months = funcBoundList(choice.months), keys = funcBoundList(choice.employees);

    // The employee query joins the order table, so it has to be built first.
    procSortBumonCreate();

    // Employees with a payslip of the kind in a chosen month and a
    // department in the order table.
    const QString group = bonus ? QStringLiteral("SyoyoMeisai") : QStringLiteral("KyuyoMeisai");
    QString sql = QStringLiteral("SELECT ") + funcEmployeeColumns(group);
    // These two fields land at positions 15 and 16, right after the shared employee columns. The
    // join that supplies them is an inner one, so an employee without a tYukyu row does not appear
    // in that list.
    sql += blueprint.paidLeaveJoin ? QStringLiteral(", Y.YukyuZan, Y.ZanTime") : QString();
    sql += QStringLiteral(" FROM \"mSyain.DB\" S INNER JOIN ") + QLatin1String(kSortBumonTable)
           + QStringLiteral(" T ON S.Bumon = T.SearchKey");
    if (blueprint.paidLeaveJoin)
        sql += QStringLiteral(" INNER JOIN \"tYukyu.DB\" Y ON Y.Syain = S.SearchKey");
    sql += QStringLiteral(" WHERE S.SearchKey IN (:Keys) AND EXISTS (SELECT 1 FROM \"tMeisai.DB\" M"
                          " WHERE M.SyainKey = S.SearchKey AND M.ShikyuKubun = :Kind AND M.ShikyuKai IN (:Months))");
    // The order decides more than looks: department and group breaks are found by comparing each
    // employee with the one before, so equal departments or groups must stand together. SyainCD
    // settles the order within them.
    switch (choice.sortKind) {
    case 1: sql += QStringLiteral(" ORDER BY T.SortKey, S.SyainCD"); break;
    case 2: sql += QStringLiteral(" ORDER BY S.") + group + QStringLiteral(", S.SyainCD"); break;
    default: sql += QStringLiteral(" ORDER BY S.SyainCD"); break;
    }
    {
        db::Query q(company, sql);
        q.bindList(QStringLiteral("Keys"), keys);
        q.bindList(QStringLiteral("Months"), months);
        q.bind(QStringLiteral("Kind"), blueprint.kind);
        employees.clear();
        for (q.open(); !q.eof(); q.next()) {
            TMLEmployee e = funcEmployeeRead(q);
            if (blueprint.paidLeaveJoin) {
                e.YukyuZan = Currency::fromDouble(q.field(15).asFloat());
                e.ZanTime = Currency::fromDouble(q.field(16).asFloat());
            }
            employees.append(e);
        }
    }

    // Items.
    const int kintai14 = engine::kintai14Link();
    // COALESCE makes an empty PrintFlg or ItemAttr count as 0; without it the comparison with NULL
    // would drop such items.
    QString where = QStringLiteral("ShikyuKubun = :Kind AND COALESCE(PrintFlg, 0) = 0 AND COALESCE(ItemAttr, 0) <> 5");
    QVariantList groups;
    switch (blueprint.list) {
    // Takes attendance items and those with attribute 1 or 3. For a bonus, item 32 is let in by
    // its key as well.
    case MonthListKind::Kakunin:
        where += bonus ? QStringLiteral(" AND (ItemGroup = 0 OR ItemAttr IN (1, 3) OR SearchKey = 32)")
                       : QStringLiteral(" AND (ItemGroup = 0 OR ItemAttr IN (1, 3))");
        break;
    case MonthListKind::SikyuKoujyo:
        // In report-group order the three choices for payments, deductions and totals are not
        // consulted: all items outside group 0 are taken and the layouts narrow them later.
        if (byGroup()) {
            where += QStringLiteral(" AND ItemGroup <> 0");
        } else {
            where += QStringLiteral(" AND ItemGroup IN (:Groups)");
            if (choice.sikyu)
                groups << 1;
            if (choice.koujo)
                groups << 2;
            if (choice.goukei)
                groups << 3;
        }
        break;
    case MonthListKind::Kintai:
        where += QStringLiteral(" AND ItemGroup = 0");
        break;
    }
    items.clear();
    if (blueprint.list == MonthListKind::Kakunin && bonus) {
        // The bonus multiplier leads the rows; nothing of it is stored as
        // an item.
        TMLItem santei;
        santei.ItemMei = QStringLiteral("算定月数");
        santei.special = MLSpecial::Santei;
        items.append(santei);
    }
    {
        db::Query q(company, QStringLiteral("SELECT SearchKey, ItemGroup, ItemMei, PrnKubun, ItemTani FROM"
                                            " \"mKoumoku.DB\" WHERE ")
                                 + where + QStringLiteral(" ORDER BY ItemGroup, SortKey"));
        q.bind(QStringLiteral("Kind"), blueprint.list == MonthListKind::Kintai ? 0 : blueprint.kind);
        // The parameter exists only in one variant of the SQL, so it is bound only when the
        // statement names it.
        if (q.paramNames().contains(QStringLiteral("Groups"), Qt::CaseInsensitive))
            q.bindList(QStringLiteral("Groups"), groups);
        for (q.open(); !q.eof(); q.next()) {
            TMLItem it;
            it.key = q.field(0).asInteger();
            it.ItemGroup = std::clamp(q.field(1).asInteger(), 0, 3);
            it.ItemMei = q.field(2).asString();
            it.PrnKubun = q.field(3).asInteger();
            // Hours and minutes apply to items of unit 2 when the company keeps time by minutes.
            // It decides whether sums carry at 60 or at 100, so the pay and deduction list always
            // adds decimally.
            it.hoursMinutes = q.field(4).asInteger() == 2 && timeByMinutes && blueprint.list != MonthListKind::SikyuKoujyo;
            // Marks remaining balances: item 5 and the item linked through kintai14Link, where 0
            // means no link. The mark keeps them out of subtotals, as adding up balances of
            // several people or months tells nothing.
            if (blueprint.list != MonthListKind::SikyuKoujyo && it.ItemGroup == 0
                && (it.key == 5 || (kintai14 != 0 && it.key == kintai14)))
                it.special = MLSpecial::Balance;
            it.shaded = blueprint.list == MonthListKind::SikyuKoujyo && kShadedKeys.contains(it.key);
            items.append(it);
        }
    }

    // Report groups: the items each layout holds in the slots the list shows.
    layouts.clear();
    {
        db::Query q(company, QStringLiteral("SELECT * FROM \"tMeisaiDesign.DB\" WHERE SikyuKbn = :Kind"));
        q.bind(QStringLiteral("Kind"), blueprint.kind);
        // Indexed like the slot names: attendance, payments, deductions, totals. Kakunin shows the
        // first three, the pay and deduction list the last three, and the attendance list just the
        // first.
        const bool shown[4] = {blueprint.list != MonthListKind::SikyuKoujyo, blueprint.list != MonthListKind::Kintai,
                               blueprint.list != MonthListKind::Kintai, blueprint.list == MonthListKind::SikyuKoujyo};
        const char* slotNames[4] = {"Kintai", "Sikyu", "Koujo", "Gokei"};
        for (q.open(); !q.eof(); q.next()) {
            TMLLayout l;
            l.GroupNM = q.field(QStringLiteral("GroupNM")).asString();
            for (int g = 0; g < 4; ++g) {
                if (!shown[g])
                    continue;
                // Fields are named by slot type and a number from 1, such as "Sikyu1". A key of 0
                // is an unfilled slot and must not enter the set.
                for (int n = 1; n <= kSlotCounts[std::size_t(g)]; ++n) {
                    const int key = q.field(QLatin1String(slotNames[g]) + QString::number(n)).asInteger();
                    if (key != 0)
                        l.keys.insert(key);
                }
            }
            layouts.insert(q.field(QStringLiteral("SearchKey")).asInteger(), l);
        }
    }

    // Index 0 is never filled from the flags, as months and rounds start at 1.
    const engine::KakuteiFlags flags = engine::readKakutei();
    for (int n = 1; n <= 12; ++n)
        finalised[std::size_t(n)] = flags.closed(blueprint.kind, n);
}

// ---------------------------------------------------------------- payslips

QList<TMLPayslip> TMonthListPayslips::operator()(const TMLEmployee& e) const
{
    // While the month is open each employee is recalculated just before his payslips are read, so
    // nothing read in advance may be used here. The engine takes 1 for salary and 2 for bonus,
    // unlike the 0 and 1 of the kind.
    if (data_.recalculates()) {
        funcReCalcAlone(e.SyainKey, data_.blueprint.kind == 0 ? 1 : 2, data_.blueprint.caption);
        return funcPayslipSlotsRead(e.SyainKey, data_.blueprint.kind, data_.choice.months);
    }
    // Without recalculation the first call reads the payslips of all listed employees at once and
    // later calls answer from memory. The result is stored only after the read has succeeded, so
    // after an exception the next call tries again.
    if (!read_) {
        auto read = std::make_shared<Read>();
        QList<int> keys;
        keys.reserve(data_.employees.size());
        for (const TMLEmployee& x : data_.employees) {
            keys << x.SyainKey;
            read->keys.insert(x.SyainKey);
        }
        read->payslips = funcPayslipSlotsReadMany(keys, data_.blueprint.kind, data_.choice.months);
        read_ = std::move(read);
    }
    // Tells "not part of the bulk read" from "read, but without payslips". Someone outside the
    // list gets a query of his own; someone in it without payslips gets an empty list.
    if (!read_->keys.contains(e.SyainKey))
        return funcPayslipSlotsRead(e.SyainKey, data_.blueprint.kind, data_.choice.months);
    return read_->payslips.value(e.SyainKey);
}

// ---------------------------------------------------------------- columns

Currency funcTimeAdd(Currency a, Currency v, bool hoursMinutes)
{
    // Times are held as hours with the minutes in the two decimals, so 1.45 means 1:45. Plain
    // addition of 1.45 and 2.30 would give 3.75; the minutes reach 75, so 0.40 is added and the
    // result is 4.15, that is 4:15. One carry is enough as long as each operand's minutes are
    // below 60.
    if (!hoursMinutes)
        return a + v;
    constexpr std::int64_t hour = Currency::kScale;
    // Sixty minutes in raw units, i.e. 0.60 of an hour's scale; the carry adds the 0.40 missing to
    // a full hour.
    constexpr std::int64_t sixty = hour * 60 / 100;
    const std::int64_t fa = a.raw() % hour, fv = v.raw() % hour;
    std::int64_t sum = (a.raw() - fa) + (v.raw() - fv) + fa + fv;
    if (fa + fv >= sixty)
        sum += hour - sixty;
    return Currency::fromRaw(sum);
}

namespace {

// A running sum and whether anything in it is to be printed. The flag separates a zero that should
// show from a cell that stays blank.
struct Acc {
    Currency v;
    bool flag = false;
};

// Walks the employees once, keeping sums per item for the department levels, the current total and
// the whole list. It holds references to the data and the source, so both must outlive it, and an
// instance is meant for a single run because the sums are used up as columns are closed.
class ColumnWalk {
public:
    ColumnWalk(const TMonthListData& d, const TMLPayslipSource& source) : d_(d), source_(source)
    {
        const auto n = d.items.size();
        total_.resize(n);
        grand_.resize(n);
        for (auto& l : level_)
            l.resize(n);
    }

    QList<TMLColumn> run(bool forText)
    {
        const TMLEmployee* prev = nullptr;
        for (int i = 0; i < d_.employees.size(); ++i) {
            const TMLEmployee& e = d_.employees[i];
            // A changed department closes the levels from the previous employee's own up to the
            // break level. All closing is done before place() adds the new employee, or his values
            // would fall into the old subtotal.
            if (prev && d_.byDepartment() && e.Bumon != prev->Bumon) {
                const int k = funcSortBumonBreakLevel(prev->BumonCD, prev->BumonLevel, e.BumonCD);
                for (int l = prev->BumonLevel; l >= k; --l)
                    closeLevel(*prev, l);
            }
            if (prev && d_.byGroup() && e.Group != prev->Group)
                closeGroup(prev->Group);
            place(i);
            prev = &e;
        }
        if (prev && d_.byDepartment()) {
            for (int l = prev->BumonLevel; l >= 0; --l)
                closeLevel(*prev, l);
        }
        // Each group total clears total_, so in group order the overall figures survive only in
        // grand_, and that column is made for text output alone. In the other orders total_ is
        // never cleared on the way and serves as the grand total. With no employees the result is
        // a single total column with count 0.
        if (prev && d_.byGroup()) {
            closeGroup(prev->Group);
            if (forText)
                closeTotal(grand_, grandCount_);
        } else {
            closeTotal(total_, totalCount_);
        }
        return out_;
    }

private:
    void place(int index)
    {
        const TMLEmployee& e = d_.employees[index];
        // The source is asked once per employee, which matters because the call may recalculate
        // his payslips.
        const QList<TMLPayslip> payslips = source_(e);
        TMLColumn c;
        c.kind = TMLColumn::Employee;
        c.employee = index;
        c.values.resize(d_.items.size());
        for (int i = 0; i < d_.items.size(); ++i) {
            const TMLItem& it = d_.items[i];
            Currency v;
            bool found = false, flag = false;
            // In report-group order the multiplier is the employee's alone.
            const bool toTotals = !(it.special == MLSpecial::Santei && d_.byGroup());
            for (const TMLPayslip& p : payslips) {
                Currency x;
                if (it.special == MLSpecial::Santei) {
                    x = p.SyoyoRitu;
                } else {
                    const std::optional<Currency> s = p.find(it.ItemGroup, it.key);
                    // A payslip without a slot for the item adds nothing; if that holds for all
                    // chosen months, the cell stays blank.
                    if (!s)
                        continue;
                    x = *s;
                    // In a month not yet finalised the confirmation list shows the balance from
                    // the employee's leave record instead of the payslip's slot. Item 5 takes
                    // YukyuZan, the linked item ZanTime. The clamp keeps an odd month number
                    // inside the flag array.
                    if (it.special == MLSpecial::Balance && d_.blueprint.list == MonthListKind::Kakunin && !d_.byGroup()
                        && !d_.finalised[std::size_t(std::clamp(p.kai, 0, 12))])
                        x = it.key == 5 ? e.YukyuZan : e.ZanTime;
                }
                found = true;
                // With PrnKubun 0 a zero is printed too; otherwise only a value other than zero
                // makes the cell show. One such month is enough for the sum of all months to
                // appear.
                const bool has = it.PrnKubun == 0 || x != Currency();
                v = funcTimeAdd(v, x, it.hoursMinutes);
                flag = flag || has;
                if (!toTotals)
                    continue;
                add(total_[i], x, has, it.hoursMinutes);
                add(grand_[i], x, has, it.hoursMinutes);
                // The value goes to the employee's own level and every level above, so a parent
                // department includes those beneath it.
                for (int l = 0; l <= e.BumonLevel; ++l)
                    add(level_[std::size_t(l)][i], x, has, it.hoursMinutes);
            }
            // Blanks the employee's own cell only. The sums may already hold the balance, but
            // take() never prints it.
            if (it.special == MLSpecial::Balance && d_.balanceBlank())
                continue;
            if (found && flag)
                c.values[i] = v;
        }
        // Employees are counted once each, however many months or items they have.
        for (int l = 0; l <= e.BumonLevel; ++l)
            ++levelCount_[std::size_t(l)];
        ++totalCount_;
        ++grandCount_;
        out_.append(c);
    }

    static void add(Acc& a, Currency x, bool has, bool hoursMinutes)
    {
        a.v = funcTimeAdd(a.v, x, hoursMinutes);
        a.flag = a.flag || has;
    }

    // The values of a subtotal or total column, clearing what it read.
    QList<std::optional<Currency>> take(QVector<Acc>& accs)
    {
        QList<std::optional<Currency>> values(d_.items.size());
        for (int i = 0; i < d_.items.size(); ++i) {
            // Blank for balances and for items where no value was marked for printing. The
            // accumulator is reset in either case, ready for the next department or group.
            if (accs[i].flag && d_.items[i].special != MLSpecial::Balance)
                values[i] = accs[i].v;
            accs[i] = Acc();
        }
        return values;
    }

    void closeLevel(const TMLEmployee& prev, int l)
    {
        TMLColumn c;
        c.kind = TMLColumn::Subtotal;
        c.level = l;
        c.name = prev.BumonNM[std::size_t(l)];
        c.count = levelCount_[std::size_t(l)];
        levelCount_[std::size_t(l)] = 0;
        c.values = take(level_[std::size_t(l)]);
        out_.append(c);
    }

    // Closes the running total of a report group and restarts its head count. A group without a
    // layout gets an empty name.
    void closeGroup(int group)
    {
        TMLColumn c;
        c.kind = TMLColumn::GroupTotal;
        c.group = group;
        c.name = d_.layouts.value(group).GroupNM;
        c.count = totalCount_;
        totalCount_ = 0;
        c.values = take(total_);
        out_.append(c);
    }

    void closeTotal(QVector<Acc>& accs, int count)
    {
        TMLColumn c;
        c.kind = TMLColumn::Total;
        c.name = QStringLiteral("総合計");
        c.count = count;
        c.values = take(accs);
        out_.append(c);
    }

    const TMonthListData& d_;
    const TMLPayslipSource& source_;
    QVector<Acc> total_, grand_;
    std::array<QVector<Acc>, 4> level_;
    std::array<int, 4> levelCount_{};
    int totalCount_ = 0, grandCount_ = 0;
    QList<TMLColumn> out_;
};

QList<int> rowsOfGroup(const TMonthListData& d, int group)
{
    QList<int> rows;
    const auto layout = d.layouts.constFind(group);
    // The multiplier row is kept for every group because it is not an item a layout could contain.
    for (int i = 0; i < d.items.size(); ++i) {
        // A group without a layout row loses no item: it shows them all.
        if (d.items[i].special == MLSpecial::Santei || layout == d.layouts.cend() || layout->keys.contains(d.items[i].key))
            rows << i;
    }
    return rows;
}

}  // namespace

QList<TMLColumn> funcMonthListColumns(const TMonthListData& data, const TMLPayslipSource& source, bool forText)
{
    return ColumnWalk(data, source).run(forText);
}

QList<TMLPageSet> funcMonthListPageSets(const TMonthListData& data, const QList<TMLColumn>& columns)
{
    QList<int> allRows;
    for (int i = 0; i < data.items.size(); ++i)
        allRows << i;
    QList<TMLPageSet> sets;
    TMLPageSet cur;
    // Does nothing for an empty set, so calling it twice in a row or at the end creates no blank
    // page.
    const auto flush = [&] {
        if (!cur.columns.isEmpty())
            sets.append(cur);
        cur = TMLPageSet();
    };
    // Outside group order the columns run on without regard to departments: 16 columns make sets
    // of 7, 7 and 2, all with the same rows.
    if (!data.byGroup()) {
        for (const TMLColumn& c : columns) {
            if (cur.columns.size() == kPerSet)
                flush();
            if (cur.columns.isEmpty())
                cur.rows = allRows;
            cur.columns.append(c);
        }
        flush();
        return sets;
    }
    // Report groups: a group's employees and its total make runs of their
    // own; a total that finds the page full comes alone on the next.
    for (const TMLColumn& c : columns) {
        // The overall total has no group and therefore no rows to choose, so it is left off the
        // printed pages.
        if (c.kind == TMLColumn::Total)
            continue;
        const int group = c.kind == TMLColumn::Employee ? data.employees[c.employee].Group : c.group;
        if (cur.columns.size() == kPerSet)
            flush();
        if (cur.columns.isEmpty()) {
            // Rows and name are set by the set's first column. That holds for the whole set
            // because a group's total always closes its page, so two groups never share one.
            cur.rows = rowsOfGroup(data, group);
            cur.groupName = data.layouts.value(group).GroupNM;
            // With seven employees the page is full before the group's total arrives, and the
            // total then opens a page itself. The header uses this flag for its choice of counting
            // word.
            cur.groupAlone = c.kind == TMLColumn::GroupTotal;
        }
        cur.columns.append(c);
        if (c.kind == TMLColumn::GroupTotal)
            flush();
    }
    flush();
    return sets;
}

TMLHeader funcMonthListHeader(const TMonthListData& data, const TMLPageSet& set, int column)
{
    // `column` is a position within this page set, not in the full column list, and must be in
    // range.
    const TMLColumn& c = set.columns.at(column);
    switch (c.kind) {
    case TMLColumn::Employee: {
        const TMLEmployee& e = data.employees[c.employee];
        return {e.SyainCD, leftBytes14(e.SyainNM)};
    }
    case TMLColumn::Subtotal:
        return {leftBytes14(c.name), QString::number(c.count) + QStringLiteral("名")};
    case TMLColumn::GroupTotal:
        return {leftBytes14(c.name),
                QString::number(c.count) + (set.groupAlone ? QStringLiteral("人") : QStringLiteral("名"))};
    case TMLColumn::Total:
        break;
    }
    return {QStringLiteral("総合計"), QString::number(c.count) + QStringLiteral("名")};
}

QString funcMonthListValueText(const TMLItem& item, Currency value)
{
    // Attendance items, group 0, get two decimals, where the digits after the point may be
    // minutes; all others are printed as whole yen.
    return funcMaskedAmount(value, item.ItemGroup == 0 ? 2 : 0);
}

QString funcPlainNumber(Currency value)
{
    const std::int64_t raw = value.raw();
    // Adding 1 before negating and again afterwards gives the magnitude even for the smallest
    // 64-bit value, whose direct negation would overflow.
    const std::uint64_t a = raw < 0 ? std::uint64_t(-(raw + 1)) + 1 : std::uint64_t(raw);
    QString text = QString::number(a / Currency::kScale);
    std::uint64_t frac = a % Currency::kScale;
    if (frac != 0) {
        // The fraction is padded to four digits before trailing zeros are cut. For 1.05 the
        // fraction is 500, padded to "0500" and cut to "05"; without the padding it would read
        // 1.5.
        QString digits = QString::number(frac).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return raw < 0 ? u'-' + text : text;
}

TTextLines funcMonthListText(const TMonthListData& data, const QList<TMLColumn>& columns)
{
    TTextLines lines;
    QStringList header = {QStringLiteral("社員コード"), QStringLiteral("社員名"), QStringLiteral("部門名"),
                          QStringLiteral("明細書")};
    for (const TMLItem& it : data.items)
        header << it.ItemMei;
    lines.AddLine(header);
    for (const TMLColumn& c : columns) {
        if (c.kind == TMLColumn::Employee) {
            const TMLEmployee& e = data.employees[c.employee];
            lines.Text(e.SyainCD).Text(e.SyainNM).Text(e.ownBumonName()).Text(data.layouts.value(e.Group).GroupNM);
        } else {
            // Subtotal, group and total lines line up with the four header
            // fields: the name, the count, two empty fields.
            if (c.kind == TMLColumn::Total)
                lines.Number(c.name);
            else
                lines.Text(c.name);
            lines.Number(QString::number(c.count) + QStringLiteral("名")).Number(QString()).Number(QString());
        }
        // A blank value still writes an empty field, otherwise the values after it would slip
        // under the wrong item headings.
        for (const auto& v : c.values)
            lines.Number(v ? funcPlainNumber(*v) : QString());
        lines.EndLine();
    }
    return lines;
}

// ---------------------------------------------------------------- texts

QString funcKyuyoMonthText(int month)
{
    int m = 0;
    // The setting shifts the month named in the text by one back, none or one ahead, wrapping at
    // the year's end: with 0, January gives 12, and with 2, December gives 1. Any other setting
    // gives an empty text.
    switch (KaisyaDef.KyuyoTaisyoMM) {
    case 0: m = month == 1 ? 12 : month - 1; break;
    case 1: m = month; break;
    case 2: m = month == 12 ? 1 : month + 1; break;
    default: return QString();
    }
    return QString::number(m) + QStringLiteral("月分給与");
}

QString funcMonthListPeriod(int kind, const QList<int>& months)
{
    if (months.isEmpty())
        return QString();
    const auto text = [kind](int n) { return kind == 1 ? syoyoMei(KaisyaDef, n) : funcKyuyoMonthText(n); };
    const QString first = text(months.first());
    if (months.size() == 1)
        return first;
    // Names only the first and last entries, so the months must be in order; gaps between them are
    // not visible.
    return first + QStringLiteral("～") + text(months.last());
}

QString funcSikyuKoujyoTitleRead(int kind)
{
    // Salary and bonus keep separate titles, under 19 and 20. A title that is blank after trimming
    // falls back to the standard one.
    const QString saved = funcTrim(engine::readTaihiSet(kind == 1 ? 20 : 19));
    return saved.isEmpty() ? QStringLiteral("支給控除一覧表") : saved;
}

void procSikyuKoujyoTitleWrite(int kind, const QString& title)
{
    // Uses the same two numbers as the read above; they must stay in step. Storing a blank title
    // brings the standard one back at the next read.
    procTaihiSetWrite(kind == 1 ? 20 : 19, funcTrim(title));
}

}  // namespace wd::payreports
