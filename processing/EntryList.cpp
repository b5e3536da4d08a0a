/*
 * Turns the payslips of one payment round into a grid of items by employees, checks and calculates
 * what is typed there, and stores it again. reload() rebuilds the state in order: round flags,
 * employees, item rows, then one column per employee. The open current round is edited in buf_;
 * other rounds are shown from cells prepared in readOnly_, and editable() decides between the two.
 * The engine works on globals, so CurShikyuKai and then funcSyainChange() must be set for an
 * employee first. Payslip edits stay in memory until writeBack(), while paid leave is booked in
 * its register as it is typed.
 */
#include "processing/EntryList.h"

#include "engine/dmMeisai.h"
#include "engine/EngineData.h"
#include "engine/EngineNotice.h"
#include "engine/PayslipColumns.h"
#include "engine/PremiumMonths.h"
#include "engine/uMaster.h"
#include "foundation/core/gDataModule1.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QSet>
#include <cmath>

namespace wd::processing {

namespace dc = payslip::design;
namespace mc = payslip::meisai;

namespace {

db::Database companyDb()
{
    return db::Database(QString::fromLatin1(kAliasKelton));
}

// Values are compared after rounding to four decimals, so that binary noise does not count as a
// change: 0.1 + 0.2 and 0.3 both come out as 0.3.
double round4(double v)
{
    return std::round(v * 10000.0) / 10000.0;
}

// Items the list knows by key: paid leave taken and left (days), and the
// rows the hand-input switch leaves alone (salary / bonus).
constexpr int kLeaveDaysTaken = 4;
constexpr int kLeaveDaysLeft = 5;
constexpr int kBonusAmount = 32;

const char* const kOrders[8] = {"ORDER BY SyainCD", "ORDER BY Msyain.SearchKey", "ORDER BY SyainKN, SyainCD",
                                "ORDER BY BirthDay, SyainCD", "ORDER BY NyusyaDay, SyainCD",
                                "ORDER BY BumonCD1, BumonCD2, BumonCD3, BumonCD4, SyainCD",
                                "ORDER BY SikyuKbn, SyainCD", nullptr};

QString orderClause(int kind, int order)
{
    if (order < 0 || order > 7)
        order = 0;
    if (order == 7)
        return kind == 0 ? QStringLiteral("ORDER BY KyuyoMeisai, SyainCD") : QStringLiteral("ORDER BY SyoyoMeisai, SyainCD");
    return QString::fromLatin1(kOrders[order]);
}

QString sortColumn(int kind)
{
    return kind == 0 ? QStringLiteral("KMeisaiIchiran") : QStringLiteral("SMeisaiIchiran");
}

}  // namespace

TEntryList::TEntryList(int kind, QString caption) : kind_(kind), caption_(std::move(caption)) {}

// Nothing is written here: edits still in buf_ are lost unless close() ran first.
TEntryList::~TEntryList()
{
    if (open_)
        funcTableClose(caption_);
}

QStringList TEntryList::orderNames(int kind)
{
    return {QStringLiteral("コード順"),   QStringLiteral("登録順"),       QStringLiteral("ﾌﾘｶﾞﾅ順"),
            QStringLiteral("生年月日順"), QStringLiteral("入社年月日順"), QStringLiteral("部門順"),
            QStringLiteral("支給形態順"), kind == 0 ? QStringLiteral("給与明細書順") : QStringLiteral("賞与明細書順")};
}

int TEntryList::current() const
{
    return engine::currentRound(kind_);
}

bool TEntryList::finalised(int n) const
{
    if (n < 1 || n > rounds())
        return false;
    return finalised_[std::size_t(n)];
}

// The shown round must be the current one, not finalised, and have at least one employee; with
// round 4 current, round 3 is read-only. The answer depends on employees_, so reload() asks for it
// after loading them.
bool TEntryList::editable() const
{
    return shown_ > 0 && shown_ == current() && !finalised(shown_) && !employees_.empty();
}

int TEntryList::roundState(int n) const
{
    if (n < 1 || n > rounds() || !started_[std::size_t(n)])
        return 0;
    return finalised_[std::size_t(n)] ? 2 : 1;
}

// False means that the tables could not be opened. A database error while loading is reported but
// still gives true, and open_ is already set by then, so the tables are closed later all the same.
bool TEntryList::open()
{
    if (!funcTableOpen(caption_))
        return false;
    open_ = true;
    shown_ = current();
    try {
        db::Table sort(companyDb(), QStringLiteral("tSYainSort.DB"));
        sort.first();
        // A stored order is brought into 0 to 7 (9 becomes 7), and a table without a row gives 0.
        // reload() builds the employee query from it, so it is read first.
        order_ = sort.eof() ? 0 : qBound(0, sort.field(sortColumn(kind_)).asInteger(), 7);
        reload();
        // The switch starts as the first employee's payslip left it.
        if (!employees_.empty() && editable())
            setHandInput(buf_.front().InputKubun);
    } catch (const db::DbError& e) {
        engineNotice().databaseError(e, caption_, QStringLiteral("FormCreate"));
    }
    return true;
}

// The order is stored here again although writeBack() does so, because writeBack() returns at once
// for a round that is not editable. An order chosen while looking at a finalised round is kept
// this way.
void TEntryList::close()
{
    if (!open_)
        return;
    writeBack();
    try {
        db::Table sort(companyDb(), QStringLiteral("tSYainSort.DB"));
        sort.first();
        if (!sort.eof()) {
            sort.edit();
            sort.field(sortColumn(kind_)).setAsInteger(order_);
            sort.post();
        }
    } catch (const db::DbError& e) {
        engineNotice().databaseError(e, caption_, QStringLiteral("FormClose"));
    }
    funcTableClose(caption_);
    open_ = false;
}

// 0 stands for no linked item. Empty payslip slots also hold key 0, so code comparing a slot's key
// with a link has to rule out 0 first.
int TEntryList::linkOf(const QString& name) const
{
    return links_.value(name, 0);
}

// ---------------------------------------------------------------- loading

void TEntryList::loadEmployees()
{
    // The inner joins leave out an employee without a payslip for the shown round or without a
    // matching department. The position in employees_ is the emp number that the other methods
    // take.
    const bool bonus = kind_ == 1;
    QString sql = QStringLiteral(
                      "SELECT Msyain.SearchKey, Msyain.SyainCD, Msyain.SyainNM, Msyain.%1, Msyain.SyugyoKbn, "
                      "Msyain.MeisaiMemo, Msyain.WorkDaysMonth, Msyain.TaisyokuDay, Tmeisai.MemoKojin "
                      "FROM mSyain Msyain INNER JOIN tMeisai Tmeisai ON Tmeisai.SyainKey = Msyain.SearchKey "
                      "INNER JOIN mBumon Mbumon ON Mbumon.SearchKey = Msyain.Bumon WHERE ")
                      .arg(bonus ? QStringLiteral("SyoyoMeisai") : QStringLiteral("KyuyoMeisai"));
    // The parentheses keep an OR inside the search condition from reaching past the AND, which
    // would let in payslips of other kinds and rounds.
    if (!search_.isEmpty())
        sql += QLatin1Char('(') + search_ + QStringLiteral(") AND ");
    sql += QStringLiteral("Tmeisai.ShikyuKubun = :ShikyuKubun AND Tmeisai.ShikyuKai = :ShikyuKai ")
           + orderClause(kind_, order_);
    db::Query q(companyDb(), sql);
    if (!search_.isEmpty() && bindSearch_)
        bindSearch_(q);
    q.bind(QStringLiteral("ShikyuKubun"), kind_);
    q.bind(QStringLiteral("ShikyuKai"), shown_);
    employees_.clear();
    for (q.open(); !q.eof() && int(employees_.size()) < kMaxEmployees; q.next()) {
        TEntryEmployee e;
        e.key = q.field(0).asInteger();
        // Stored right-aligned in ten characters; shown as typed.
        e.code = funcTrim(q.field(1).asString());
        e.name = q.field(2).asString();
        e.designKey = q.field(3).asInteger();
        e.syugyoKbn = q.field(4).asInteger();
        e.meisaiMemo = q.field(5).asString();
        e.workDaysMonth = q.field(6).asFloat();
        e.taisyokuDay = engine::dayOf(q.field(7));
        e.memoKojin = q.field(8).asString();
        employees_.push_back(e);
    }
}

// Rebuilds the rows from the layouts and earlier payslips. The links come first because linkOf()
// is used further down, and finalised_ must be up to date because it decides which payslips count.
void TEntryList::buildRows()
{
    const db::Database company = companyDb();
    links_.clear();
    {
        db::Table link(company, QStringLiteral("tKmkLink.db"));
        link.first();
        if (!link.eof()) {
            for (const char* name : {"Kintai13", "Kintai14", "Koujo3", "Koujo4", "Koujo5", "Koujo6", "Koujo7", "Koujo8"})
                links_.insert(QLatin1String(name), link.field(QLatin1String(name)).asInteger());
        }
    }
    // Every layout: where its slots hold which item, and its definitions.
    layouts_.clear();
    CurDesignKey = 0;
    {
        db::Query q(company, QStringLiteral("SELECT * FROM tMeisaiDesign ORDER BY SearchKey"));
        for (q.open(); !q.eof(); q.next()) {
            const int key = q.field(dc::SearchKey).asInteger();
            // The slot maps run from item key to slot number: an item with key 12 in slot 3 is
            // stored as 12 to 3. Slots count from 1, which leaves 0 free to mean that the layout
            // does not hold the item.
            Layout& l = layouts_[key];
            for (int s = 1; s <= kKintaiSlots; ++s)
                if (const int k = q.field(dc::kintai(s)).asInteger(); k > 0)
                    l.slot[0].insert(k, s);
            for (int s = 1; s <= kSikyuSlots; ++s)
                if (const int k = q.field(dc::sikyu(s)).asInteger(); k > 0)
                    l.slot[1].insert(k, s);
            for (int s = 1; s <= kKoujoSlots; ++s)
                if (const int k = q.field(dc::koujo(s)).asInteger(); k > 0)
                    l.slot[2].insert(k, s);
            for (int s = 1; s <= kGokeiSlots; ++s)
                if (const int k = q.field(dc::gokei(s)).asInteger(); k > 0)
                    l.slot[3].insert(k, s);
        }
    }
    for (auto it = layouts_.begin(); it != layouts_.end(); ++it) {
        // funcMeisaiDesignRead() leaves its result in the global CurKoumoku, so it is copied
        // before the next layout is read. EngineReady is put back so that a change made by the
        // read does not outlast it.
        const bool ready = EngineReady;
        if (funcMeisaiDesignRead(it.key()))
            it->items = CurKoumoku;
        EngineReady = ready;
    }
    // Items of earlier payslips of the year.
    QSet<int> earlier;
    {
        // While the current round is open, the payslips before it count; once finalised, it counts
        // too. With round 5 current that is rounds 1 to 4, or 1 to 5.
        const int n = current();
        QStringList cols;
        for (int s = 1; s <= kKintaiSlots; ++s)
            cols << QStringLiteral("KintaiKey%1").arg(s);
        for (int s = 1; s <= kSikyuSlots; ++s)
            cols << QStringLiteral("SikyuKey%1").arg(s);
        for (int s = 1; s <= kKoujoSlots; ++s)
            cols << QStringLiteral("KoujoKey%1").arg(s);
        for (int s = 1; s <= kGokeiSlots; ++s)
            cols << QStringLiteral("GokeiKey%1").arg(s);
        db::Query q(company, QStringLiteral("SELECT %1 FROM tMeisai WHERE ShikyuKubun = :K AND ShikyuKai %2 :N")
                                 .arg(cols.join(QStringLiteral(", ")),
                                      finalised(n) ? QStringLiteral("<=") : QStringLiteral("<")));
        q.bind(QStringLiteral("K"), kind_);
        q.bind(QStringLiteral("N"), n);
        for (q.open(); !q.eof(); q.next())
            for (int c = 0; c < q.fieldCount(); ++c)
                if (const int k = q.field(c).asInteger(); k > 0)
                    earlier.insert(k);
    }
    const bool bonus = kind_ == 1;
    // Attendance items come in unless their attribute is 5, payments and deductions only with
    // attribute 1 or 3. A bonus also takes item 32 whatever its group and attribute.
    db::Query items(company,
                    QStringLiteral("SELECT SearchKey, ItemGroup, ItemMei, ItemAttr, SyahoKubun FROM mKoumoku "
                                   "WHERE ShikyuKubun = :K AND (%1((ItemGroup = 0) AND (ItemAttr <> 5)) OR "
                                   "((ItemGroup = 1) AND ((ItemAttr = 1) OR (ItemAttr = 3))) OR "
                                   "((ItemGroup = 2) AND ((ItemAttr = 1) OR (ItemAttr = 3)))) "
                                   "ORDER BY ShikyuKubun, ItemGroup, SortKey")
                        .arg(bonus ? QStringLiteral("(SearchKey = 32) OR ") : QString()));
    items.bind(QStringLiteral("K"), kind_);
    // The first list is the fallback: when no queried item is held by a layout or an earlier
    // payslip, the grid shows all of them rather than none.
    std::vector<TEntryRow> all, kept;
    const int hoursLeft = linkOf(QStringLiteral("Kintai14"));
    const QSet<int> blue = bonus ? QSet<int>{kLeaveDaysLeft, 59, 60} : QSet<int>{kLeaveDaysLeft, 52, 53};
    for (items.open(); !items.eof(); items.next()) {
        TEntryRow r;
        r.key = items.field(0).asInteger();
        r.group = items.field(1).asInteger();
        r.name = items.field(2).asString();
        r.attr = items.field(3).asInteger();
        r.syaho = items.field(4).asInteger();
        r.blue = blue.contains(r.key) || (hoursLeft != 0 && r.key == hoursLeft) || r.attr == 7;
        all.push_back(r);
        bool held = false;
        for (const Layout& l : std::as_const(layouts_))
            if (r.group >= 0 && r.group <= 2 && l.slot[std::size_t(r.group)].contains(r.key))
                held = true;
        // An item taken off the layouts stays as a row when an earlier payslip used it, so that
        // those rounds can still show its value.
        if (held || (r.attr != 5 && earlier.contains(r.key)))
            kept.push_back(r);
    }
    rows_.clear();
    // The bonus rate is no item, so it gets group -1 and the first place. fillReadOnly() writes
    // the rate to cells[0] and depends on that position.
    if (bonus) {
        TEntryRow rate;
        rate.group = -1;
        rate.name = QStringLiteral("算定月数");
        rows_.push_back(rate);
    }
    for (const TEntryRow& r : kept.empty() ? all : kept)
        rows_.push_back(r);
    rowByItem_.clear();
    for (int i = 0; i < int(rows_.size()); ++i)
        if (rows_[std::size_t(i)].group >= 0)
            rowByItem_.insert(rows_[std::size_t(i)].key, i);
}

const TEntryList::Layout* TEntryList::layoutOf(int emp) const
{
    const auto it = layouts_.constFind(employees_[std::size_t(emp)].designKey);
    return it == layouts_.constEnd() ? nullptr : &*it;
}

// 0 covers the rate row, a missing layout and an item that the employee's layout does not hold.
// Employees with different layouts can have the same row in different slots.
int TEntryList::slotOf(int row, int emp) const
{
    const TEntryRow& r = rows_[std::size_t(row)];
    const Layout* l = layoutOf(emp);
    if (!l || r.group < 0 || r.group > 2)
        return 0;
    return l->slot[std::size_t(r.group)].value(r.key, 0);
}

int TEntryList::rowOf(int itemKey) const
{
    return rowByItem_.value(itemKey, -1);
}

// The target is cleared first, so a failed load leaves an empty payslip instead of the previous
// one. The engine stays on this employee afterwards, and fillColumn() relies on that when it reads
// the leave register.
bool TEntryList::loadStored(int key, TMeisai& p)
{
    p = TMeisai();
    if (!funcSyainChange(key, kind_, true, caption_))
        return false;
    procMeisaiDataRead(1);
    p = CurMeisai;
    p.SyainKey = key;
    return true;
}

void TEntryList::fillColumn(int emp)
{
    const TEntryEmployee& e = employees_[std::size_t(emp)];
    CurShikyuKai = shown_;
    TMeisai& p = buf_[std::size_t(emp)];
    if (!loadStored(e.key, p))
        return;
    p.ShikyuKubun = kind_;
    p.ShikyuKai = shown_;
    // Days and hours left are the paid-leave register's, not the payslip's.
    TdmMeisai& dm = *dmMeisai;
    const int hoursLeft = linkOf(QStringLiteral("Kintai14"));
    for (int s = 1; s <= kKintaiSlots; ++s) {
        const int key = p.KintaiKey[s];
        if (key == kLeaveDaysLeft)
            p.KintaiJikan[s] = dm.YukyuFound ? dm.tblYukyu.field(QStringLiteral("YukyuZan")).asFloat() : 0;
        else if (key != 0 && key == hoursLeft)
            p.KintaiJikan[s] = dm.YukyuFound ? dm.tblYukyu.field(QStringLiteral("ZanTime")).asFloat() : 0;
    }
    for (int r = 0; r < int(rows_.size()); ++r)
        if (slotOf(r, emp) > 0)
            rows_[std::size_t(r)].used = true;
}

// Values are placed by the item keys saved in the payslip itself, not by the employee's present
// layout, so a later change of layout does not move them to other items. Items that the payslip
// lacks stay dashes, as does the whole column when the payslip cannot be loaded.
void TEntryList::fillReadOnly(int emp)
{
    const TEntryEmployee& e = employees_[std::size_t(emp)];
    CurShikyuKai = shown_;
    std::vector<TEntryCell>& cells = readOnly_[std::size_t(emp)];
    cells.assign(rows_.size(), TEntryCell{0, true, false, false, 0});
    TMeisai& p = buf_[std::size_t(emp)];
    if (!loadStored(e.key, p))
        return;
    storedCalcu_[std::size_t(emp)] = p.SyoyoCalcuObj;
    storedKazei_[std::size_t(emp)] = p.SyoyoKazeiObj;
    if (kind_ == 1)
        cells[0] = {p.SyoyoRitu, false, false, false, 3};
    const auto put = [&](int key, double value, int decimals, bool parenthesised) {
        const int row = rowOf(key);
        if (key <= 0 || row < 0)
            return;
        cells[std::size_t(row)] = {value, false, false, parenthesised, decimals};
        rows_[std::size_t(row)].used = true;
    };
    // The linked deductions are bracketed when a deduction slot holds item 35 (salary) or 44
    // (bonus). The slots are scanned to the end first, because that item may stand after the ones
    // it brackets.
    bool premium = false;
    for (int s = 1; s <= kKoujoSlots; ++s)
        premium = premium || p.KoujoKey[s] == (kind_ == 0 ? 35 : 44);
    const QList<int> bracketed = kind_ == 0 ? QList<int>{linkOf("Koujo3"), linkOf("Koujo4"), linkOf("Koujo5")}
                                            : QList<int>{linkOf("Koujo6"), linkOf("Koujo7"), linkOf("Koujo8")};
    for (int s = 1; s <= kKintaiSlots; ++s)
        put(p.KintaiKey[s], p.KintaiJikan[s], 2, false);
    for (int s = 1; s <= kSikyuSlots; ++s)
        put(p.SikyuKey[s], p.SikyuKin[s].toDouble(), 0, false);
    for (int s = 1; s <= kKoujoSlots; ++s)
        put(p.KoujoKey[s], p.KoujoKin[s].toDouble(), 0, premium && bracketed.contains(p.KoujoKey[s]));
    for (int s = 1; s <= kGokeiSlots; ++s)
        put(p.GokeiKey[s], p.GokeiKin[s].toDouble(), 0, false);
}

// The steps depend on one another: buildRows() needs the round flags, the buffers take their size
// from the employees, and the columns need the rows. Unsaved edits are dropped, which is why
// showRound(), setOrder() and setSearch() call writeBack() first.
void TEntryList::reload()
{
    const engine::KakuteiFlags flags = engine::readKakutei();
    for (int n = 1; n <= rounds(); ++n) {
        started_[std::size_t(n)] = kind_ == 0 ? flags.KyuyoStart[std::size_t(n)] : flags.SyoyoStart[std::size_t(n)];
        finalised_[std::size_t(n)] = flags.closed(kind_, n);
    }
    CurShikyuKai = shown_;
    loadEmployees();
    buildRows();
    const std::size_t n = employees_.size();
    buf_.assign(n, TMeisai());
    keisan_.assign(n, 0);
    storedCalcu_.assign(n, Currency());
    storedKazei_.assign(n, Currency());
    readOnly_.assign(n, {});
    const bool edit = editable();
    for (int e = 0; e < int(n); ++e) {
        if (edit)
            fillColumn(e);
        else
            fillReadOnly(e);
    }
    if (edit)
        applyHandInput();
}

void TEntryList::reloadColumn(int emp)
{
    if (editable())
        fillColumn(emp);
    else
        fillReadOnly(emp);
}

// The edits must go out before shown_ changes, since writeBack() takes both the round and the
// right to edit from it.
void TEntryList::showRound(int n)
{
    writeBack();
    shown_ = n;
    reload();
}

void TEntryList::setOrder(int order)
{
    writeBack();
    order_ = qBound(0, order, 7);
    reload();
}

// The condition is SQL text for the WHERE clause, and bind fills its placeholders. Both are used
// again on later reloads, so whatever bind refers to must live as long as the search. A search
// without a match is dropped and the unfiltered list loaded again.
bool TEntryList::setSearch(const QString& condition, std::function<void(db::Query&)> bind)
{
    writeBack();
    search_ = condition;
    bindSearch_ = std::move(bind);
    reload();
    if (!search_.isEmpty() && employees_.empty()) {
        search_.clear();
        bindSearch_ = nullptr;
        reload();
        return false;
    }
    return true;
}

// Applies to bonuses only. An employee whose syugyoKbn is 1, 2 or 5 counts when the leaving day is
// missing or lies before the bonus day; leaving on that very day does not count.
bool TEntryList::leaver(int emp) const
{
    if (kind_ != 1)
        return false;
    const TEntryEmployee& e = employees_[std::size_t(emp)];
    const bool left = e.syugyoKbn == 1 || e.syugyoKbn == 2 || e.syugyoKbn == 5;
    return left && (e.taisyokuDay <= 0 || e.taisyokuDay < engine::syoyoSikyu(shown_));
}

// ---------------------------------------------------------------- cells

bool TEntryList::cellEnabled(int row, int emp) const
{
    if (!editable())
        return false;
    const TEntryRow& r = rows_[std::size_t(row)];
    if (r.group < 0)
        return true;
    if (slotOf(row, emp) == 0)
        return false;
    // Variable items are typed always; every other item but the system's
    // totals (7) only with the hand-input switch ticked, the calculated
    // bonus amount (6) among them.
    switch (r.attr) {
    case 1:
    case 3: return true;
    case 7: return false;
    default: break;
    }
    // These keys stay closed even with the switch ticked. Item 5 and the hours-left item are
    // filled from the paid-leave register on loading, so a typed value would not last.
    const int hoursLeft = linkOf(QStringLiteral("Kintai14"));
    const QList<int> untouched = kind_ == 0 ? QList<int>{kLeaveDaysLeft, 52, 53} : QList<int>{kLeaveDaysLeft, 59, 60};
    if (untouched.contains(r.key) || (hoursLeft != 0 && r.key == hoursLeft))
        return false;
    return handInput_ && !leaveLocked(row, emp);
}

TEntryCell TEntryList::cell(int row, int emp) const
{
    if (!editable())
        return readOnly_[std::size_t(emp)][std::size_t(row)];
    const TMeisai& p = buf_[std::size_t(emp)];
    const TEntryRow& r = rows_[std::size_t(row)];
    TEntryCell c;
    if (r.group < 0) {
        c.value = p.SyoyoRitu;
        c.decimals = 3;
        c.enabled = true;
        return c;
    }
    const int slot = slotOf(row, emp);
    if (slot == 0) {
        c.dash = true;
        return c;
    }
    c.enabled = cellEnabled(row, emp);
    switch (r.group) {
    case 0:
        c.value = p.KintaiJikan[slot];
        c.decimals = 2;
        break;
    case 1: c.value = p.SikyuKin[slot].toDouble(); break;
    default: {
        c.value = p.KoujoKin[slot].toDouble();
        bool premium = false;
        for (int s = 1; s <= kKoujoSlots; ++s)
            premium = premium || p.KoujoKey[s] == (kind_ == 0 ? 35 : 44);
        const QList<int> bracketed = kind_ == 0 ? QList<int>{linkOf("Koujo3"), linkOf("Koujo4"), linkOf("Koujo5")}
                                                : QList<int>{linkOf("Koujo6"), linkOf("Koujo7"), linkOf("Koujo8")};
        c.parenthesised = premium && bracketed.contains(p.KoujoKey[slot]);
        break;
    }
    }
    return c;
}

// ---------------------------------------------------------------- calculation

bool TEntryList::swapIn(int emp)
{
    // Puts the engine on the employee, then lays the edited payslip over CurMeisai so that the
    // engine works with typed values, not stored ones. After a calculation swapOut() must fetch
    // the result, or buf_ keeps the old figures.
    CurShikyuKai = shown_;
    if (!funcSyainChange(employees_[std::size_t(emp)].key, kind_, true, caption_))
        return false;
    CurMeisai = buf_[std::size_t(emp)];
    return true;
}

void TEntryList::swapOut(int emp)
{
    buf_[std::size_t(emp)] = CurMeisai;
}

// Without force, a column already marked in keisan_ is left alone; edits therefore pass true. The
// result is copied back and the mark set even when the engine reports failure.
bool TEntryList::calculate(int emp, bool force)
{
    if (!editable() || emp < 0 || emp >= employeeCount())
        return false;
    if (keisan_[std::size_t(emp)] && !force)
        return true;
    if (!swapIn(emp))
        return false;
    const bool ok = funcMeisaiDataKeisan(1, kind_, caption_);
    swapOut(emp);
    keisan_[std::size_t(emp)] = 1;
    return ok;
}

// A memo needs no calculation, but the mark is set all the same, since a full writeBack() passes
// over unmarked columns.
void TEntryList::setMemoKojin(int emp, const QString& memo)
{
    if (!editable() || buf_[std::size_t(emp)].MemoKojin == memo)
        return;
    buf_[std::size_t(emp)].MemoKojin = memo;
    keisan_[std::size_t(emp)] = 1;
}

// ---------------------------------------------------------------- editing

CellCheck TEntryList::refuse(const QString& text)
{
    engineNotice().message(text, MsgKind::Information);
    return CellCheck::Refused;
}

// No rule means that there is nothing to type. cellCheck() has its own tests for the rate and for
// attendance, so a changed limit belongs in both places.
std::optional<FieldRule> TEntryList::cellRule(int row, int emp) const
{
    if (!editable() || row < 0 || row >= int(rows_.size()) || emp < 0 || emp >= employeeCount())
        return std::nullopt;
    const TEntryRow& r = rows_[std::size_t(row)];
    if (r.group < 0)
        return FieldRule::days(r.name, 0, 99.999, 3).withMessage(QStringLiteral("入力した値は有効ではありません。（0.000 ～ 99.999）"));
    const int slot = slotOf(row, emp);
    if (slot == 0)
        return std::nullopt;
    if (r.group == 1 || r.group == 2)
        return FieldRule::amount(r.name, -9'999'999, 99'999'999);
    if (r.group != 0)
        return std::nullopt;
    const Layout* l = layoutOf(emp);
    const int unit = l ? l->items.Kintai.ItemTani[slot] : 0;
    const int key = buf_[std::size_t(emp)].KintaiKey[slot];
    if (unit == 1)
        return FieldRule::count(r.name, 0, 9999);
    // Paid leave taken below zero is told by the check below with what
    // was taken and is left.
    const bool leave = key == kLeaveDaysTaken || (linkOf(QStringLiteral("Kintai13")) != 0 && key == linkOf(QStringLiteral("Kintai13")));
    const bool days31 = key == 1 || key == 3;
    const QString range = days31 ? QStringLiteral("入力した値は有効ではありません。（0.00 ～ 31.00）")
                                 : QStringLiteral("入力した値は有効ではありません。（0.00 ～ 9999.99）");
    // With hours in sixtieths the upper limit is 9999 hours 59 minutes, 9999 * 60 + 59 = 599999.
    // Otherwise the value is decimal, up to 31 for items 1 and 3 and 9999.99 for the rest.
    FieldRule rule = unit == 2 && KaisyaDef.TimeTani == 1 ? FieldRule::hours(r.name, 9999 * 60 + 59, true)
                                                          : FieldRule::days(r.name, 0, days31 ? 31 : 9999.99, 2).withMessage(range);
    // For item 4 the range becomes -9999.99 to 9999.99, so a negative entry gets past the field
    // and reaches paidLeaveDays(), which answers with the employee's own limit.
    if (leave && rule.kind == FieldKind::Days)
        rule.min = -rule.max;
    return rule;
}

// After Unchanged or Refused the old value is still in buf_. Accepted means that the new one is
// there and the column was sent through calculate(); it is stored with writeBack().
CellCheck TEntryList::cellCheck(int row, int emp, double value)
{
    if (!editable() || row < 0 || row >= int(rows_.size()) || emp < 0 || emp >= employeeCount())
        return CellCheck::Unchanged;
    TMeisai& p = buf_[std::size_t(emp)];
    const TEntryRow& r = rows_[std::size_t(row)];
    if (r.group < 0) {
        // The bonus rate, in months to three decimals (cut, not rounded);
        // an unchanged rate still recalculates.
        const qint64 old = std::llround(p.SyoyoRitu * 10000);
        const qint64 typed = std::llround(funcRoundDown(4, value) * 10000);
        if (typed < 0 || typed > 999990)
            return refuse(QStringLiteral("入力した値は有効ではありません。（0.000 ～ 99.999）"));
        if (typed != old)
            p.SyoyoRitu = double(typed) / 10000;
        calculate(emp, true);
        return typed != old ? CellCheck::Accepted : CellCheck::Unchanged;
    }
    const int slot = slotOf(row, emp);
    if (slot == 0)
        return CellCheck::Unchanged;
    // Needed before the leave checks, which use the register row of the employee the engine stands
    // on. calculate() swaps in again later, because by then buf_ holds the typed value.
    if (!swapIn(emp))
        return CellCheck::Refused;
    switch (r.group) {
    case 0: {
        const double old = p.KintaiJikan[slot];
        if (round4(value) == round4(old))
            return CellCheck::Unchanged;
        const double typed = funcHasuuSyori(3, 2, value);
        const Layout* l = layoutOf(emp);
        // The decimals are minutes here: 7.45 passes as 7 hours 45 minutes, 7.60 gives 60 and is
        // refused. Adding 1e-9 keeps products such as 0.29 * 100, a little under 29 in binary,
        // from losing a minute in the floor.
        if (KaisyaDef.TimeTani == 1 && l && l->items.Kintai.ItemTani[slot] == 2
            && std::floor(funcFrac4(typed) * 100 + 1e-9) > 59.01)
            return refuse(QStringLiteral("時間単位が６０進の為、５９分を超える入力はできません。"));
        const int key = p.KintaiKey[slot];
        const int hoursTaken = linkOf(QStringLiteral("Kintai13"));
        // The paid-leave helpers book the change in the register as part of the check. They come
        // after the minute test, and no later test may refuse a value they accepted, or register
        // and payslip would disagree.
        CellCheck c = CellCheck::Accepted;
        if (hoursTaken != 0 && key == hoursTaken)
            c = paidLeaveHours(emp, slot, old, typed);
        else if (key == 1 || key == 3) {
            if (typed > 31.0)
                return refuse(QStringLiteral("入力した値は有効ではありません。（0.00 ～ 31.00）"));
        } else if (key == kLeaveDaysTaken)
            c = paidLeaveDays(emp, slot, old, typed);
        else if (typed > 9999.99)
            return refuse(QStringLiteral("入力した値は有効ではありません。（0.00 ～ 9999.99）"));
        if (c != CellCheck::Accepted)
            return c;
        p.KintaiJikan[slot] = typed;
        break;
    }
    case 1:
    case 2: {
        Currency& amount = r.group == 1 ? p.SikyuKin[slot] : p.KoujoKin[slot];
        if (Currency::fromDouble(value) == amount)
            return CellCheck::Unchanged;
        amount = Currency::fromDouble(funcHasuuSyori(1, 2, value));
        // Items with attribute 1 or 3 are always typed and need no mark. For these others the flag
        // records an amount typed by hand until resetHandInput() clears it, and it is set before
        // the calculation so that the engine gets it with the payslip.
        if (r.attr == 0 || r.attr == 2 || r.attr == 4 || r.attr == 6)
            (r.group == 1 ? p.SikyuInput[slot] : p.KoujoInput[slot]) = true;
        break;
    }
    default: return CellCheck::Unchanged;
    }
    calculate(emp, true);
    return CellCheck::Accepted;
}

// Paid leave taken below zero: the range up to what was taken and is left.
QString TEntryList::negativeLeaveText(int itemKey, double limit) const
{
    // The limit is what was taken before plus what is left: 2 days taken with 8 left are told as
    // 10.00.
    const QString upper = QString::asprintf("%.2f", limit);
    if (kind_ == 0)
        return QStringLiteral("入力した値は有効ではありません。（0.00 ～ ") + upper + QStringLiteral("）");
    const int row = rowOf(itemKey);
    return (row >= 0 ? rows_[std::size_t(row)].name : QString()) + QStringLiteral("は(0.00～") + upper
           + QStringLiteral(")までが有効です。");
}

// Going from 2 to 3.5 days with 8 left gives a difference of 1.5 and leaves 6.5. Lowering the days
// gives a negative difference, which returns them to the register.
CellCheck TEntryList::paidLeaveDays(int emp, int slot, double oldValue, double newValue)
{
    TdmMeisai& dm = *dmMeisai;
    TMeisai& p = buf_[std::size_t(emp)];
    const double left = dm.YukyuFound ? dm.tblYukyu.field(QStringLiteral("YukyuZan")).asFloat() : 0;
    const double diff = newValue - oldValue;
    if (newValue < 0)
        return refuse(negativeLeaveText(p.KintaiKey[slot], oldValue + left));
    // Rounding first lets a remainder a hair below zero, left over from binary fractions, pass as
    // zero.
    if (round4(left - diff) < 0)
        return refuse(QStringLiteral("有休残日数を超えています。"));
    // Booked at once; without a register row the days cannot be taken.
    if (funcYukyuUpDate(dm.tblYukyu, p.SyainKey, diff) != Propagation::Updated)
        return CellCheck::Refused;
    // The remainder was read before the booking, so the difference is still to be taken off. The
    // copy in the payslip keeps the days-left row in step; a layout without that item has nothing
    // to update.
    const Layout* l = layoutOf(emp);
    if (const int q = l ? l->slot[0].value(kLeaveDaysLeft, 0) : 0)
        p.KintaiJikan[q] = left - diff;
    return CellCheck::Accepted;
}

// Differences go through funcJikanSa() because decimals may be minutes: 2.15 less 1.45 is then
// 0.30, while plain subtraction gives 0.70. ZanTime is written here directly, and an employee
// without a register row is refused.
CellCheck TEntryList::paidLeaveHours(int emp, int slot, double oldValue, double newValue)
{
    TdmMeisai& dm = *dmMeisai;
    TMeisai& p = buf_[std::size_t(emp)];
    const double left = dm.YukyuFound ? dm.tblYukyu.field(QStringLiteral("ZanTime")).asFloat() : 0;
    const double diff = funcJikanSa(newValue, oldValue);
    const double rest = funcJikanSa(left, diff);
    if (newValue < 0)
        return refuse(negativeLeaveText(p.KintaiKey[slot], oldValue + left));
    if (round4(rest) < 0)
        return refuse(QStringLiteral("有休残時間を超えています。"));
    if (!dm.YukyuFound)
        return CellCheck::Refused;
    dm.tblYukyu.edit();
    dm.tblYukyu.field(QStringLiteral("ZanTime")).setAsFloat(rest);
    dm.tblYukyu.post();
    const Layout* l = layoutOf(emp);
    const int hoursLeft = linkOf(QStringLiteral("Kintai14"));
    if (const int q = l && hoursLeft ? l->slot[0].value(hoursLeft, 0) : 0)
        p.KintaiJikan[q] = rest;
    return CellCheck::Accepted;
}

// Old locks go first, so switching off leaves none behind. handInput_ must already have its new
// value, because cellEnabled() is asked below.
void TEntryList::applyHandInput()
{
    locked_.clear();
    if (!handInput_ || !editable())
        return;
    // Premiums of an employee on childcare leave that his payment is not
    // charged stay closed to typing.
    for (int e = 0; e < employeeCount(); ++e) {
        if (employees_[std::size_t(e)].syugyoKbn != 6)
            continue;
        CurShikyuKai = shown_;
        if (!funcSyainChange(employees_[std::size_t(e)].key, kind_, true, caption_))
            continue;
        for (int r = 0; r < int(rows_.size()); ++r) {
            const TEntryRow& row = rows_[std::size_t(r)];
            if (row.group < 0 || row.syaho != 0 || !cellEnabled(r, e))
                continue;
            const int kindOf = row.key == 35 ? 1 : row.key == 36 ? 2 : row.key == 37 ? 3 : 9;
            // A result of 0 closes the cell. Employee and row share one key, the employee in the
            // upper 32 bits: employee 2, row 5 is 2 * 4294967296 + 5 = 8589934597.
            if (funcHokenryoCheck(kindOf, caption_) == 0)
                locked_.insert(qint64(e) << 32 | quint32(r));
        }
    }
}

// The switch is stored first, so a database error leaves the one in memory as it was. It is then
// copied into the buffers to go out with them, but this alone marks no column for writing.
bool TEntryList::setHandInput(bool on)
{
    try {
        db::Query q(companyDb(), QStringLiteral("UPDATE tMeisaiInput SET InputKubun = :IOKBN"));
        q.bind(QStringLiteral("IOKBN"), on);
        q.execSQL();
    } catch (const db::DbError& e) {
        engineNotice().databaseError(e, caption_, QStringLiteral("kcboxInputKubunClick"));
        return false;
    }
    handInput_ = on;
    for (TMeisai& p : buf_)
        p.InputKubun = on;
    applyHandInput();
    return true;
}

// Runs inside the transaction of writeBack(). The employee must be selected before the memo is
// read, and CurMeisai assigned after both. Reading the memo again keeps a text changed since
// loading from being overwritten by the old copy.
bool TEntryList::writeColumn(int e)
{
    TMeisai& p = buf_[std::size_t(e)];
    CurShikyuKai = shown_;
    if (!funcSyainChange(p.SyainKey, kind_, true, caption_))
        return false;
    // The list never changes the payslip's memo.
    p.Memo = dmMeisai->tblMeisai.field(mc::Memo).asString();
    CurMeisai = p;
    return funcMeisaiDataWrite(1, kind_, caption_);
}

// An employee position writes that column whether marked or not; a negative number writes the
// columns marked in keisan_, and the order. The marks stay set until reload() clears them, so a
// second call writes the same columns again.
bool TEntryList::writeBack(int only)
{
    if (!editable())
        return false;
    const db::Database company = companyDb();
    EngineNotice& notice = engineNotice();
    try {
        db::Transaction tr(company);
        // Another workstation may have finalised the payment since the list
        // was loaded: read again under the write lock, and the list shows
        // the finalised payslips rather than write over them.
        if (engine::readKakutei().closed(kind_, shown_)) {
            tr.rollback();
            notice.message(QStringLiteral("確定済みの明細データは更新できません。"), MsgKind::Warning);
            reload();
            return false;
        }
        if (only >= 0) {
            const bool ok = writeColumn(only);
            if (ok)
                tr.commit();
            return ok;
        }
        notice.progressStart(employeeCount());
        bool ok = true;
        // Stops at the first column that fails, and the commit below is then not reached, so a
        // round is not committed in part.
        for (int e = 0; e < employeeCount() && ok; ++e) {
            if (keisan_[std::size_t(e)])
                ok = writeColumn(e);
            notice.progressStep(kind_ == 0 ? QStringLiteral("給与明細データを更新中です。しばらくお待ち下さい。")
                                           : QStringLiteral("賞与明細データを更新中です。しばらくお待ち下さい。"));
        }
        if (ok) {
            db::Table sort(company, QStringLiteral("tSYainSort.DB"));
            sort.first();
            if (!sort.eof()) {
                sort.edit();
                sort.field(sortColumn(kind_)).setAsInteger(order_);
                sort.post();
            }
            tr.commit();
        }
        notice.progressEnd();
        return ok;
    } catch (const db::DbError& e) {
        notice.progressEnd();
        notice.databaseError(e, caption_, QStringLiteral("funcUpdateRecord"));
        return false;
    }
}

bool TEntryList::undo(int emp)
{
    if (!editable() || emp < 0 || emp >= employeeCount())
        return false;
    if (!engineNotice().message(QStringLiteral("『社員：") + employees_[std::size_t(emp)].name
                                    + QStringLiteral("』の明細を編集前のデータに戻してもよろしいですか？"),
                                MsgKind::Confirmation))
        return false;
    const Layout* l = layoutOf(emp);
    const int daysSlot = l ? l->slot[0].value(kLeaveDaysTaken, 0) : 0;
    const int hoursTaken = linkOf(QStringLiteral("Kintai13"));
    const int hoursSlot = l && hoursTaken ? l->slot[0].value(hoursTaken, 0) : 0;
    // The typed leave has to be noted now, because fillColumn() overwrites the buffer with the
    // stored payslip.
    const double typedDays = daysSlot ? buf_[std::size_t(emp)].KintaiJikan[daysSlot] : 0;
    const double typedHours = hoursSlot ? buf_[std::size_t(emp)].KintaiJikan[hoursSlot] : 0;
    fillColumn(emp);
    // What the edits took from the paid-leave register goes back.
    TdmMeisai& dm = *dmMeisai;
    const TMeisai& stored = buf_[std::size_t(emp)];
    try {
        if ((daysSlot || hoursSlot) && dm.YukyuFound) {
            db::Table& y = dm.tblYukyu;
            y.edit();
            if (daysSlot) {
                // With 2 days stored and 3.5 typed, the difference is -1.5: KonSyoka goes down by
                // 1.5 and YukyuZan up by 1.5.
                const double d = stored.KintaiJikan[daysSlot] - typedDays;
                y.field(QStringLiteral("KonSyoka")).setAsFloat(y.field(QStringLiteral("KonSyoka")).asFloat() + d);
                y.field(QStringLiteral("YukyuZan")).setAsFloat(y.field(QStringLiteral("YukyuZan")).asFloat() - d);
            }
            if (hoursSlot) {
                const double d = funcJikanSa(stored.KintaiJikan[hoursSlot], typedHours);
                y.field(QStringLiteral("ZanTime"))
                    .setAsFloat(funcJikanSa(funcRoundDown(3, y.field(QStringLiteral("ZanTime")).asFloat()), d));
            }
            y.post();
        }
    } catch (const db::DbError& e) {
        engineNotice().databaseError(e, caption_, QStringLiteral("btnESCClick"));
    }
    // A second load, because the first took the remaining leave from the register before it was
    // corrected.
    fillColumn(emp);
    // Loading also brought back the stored switch value, so the present one is put into the
    // buffers again and the locks are worked out anew.
    setHandInput(handInput_);
    return true;
}

bool TEntryList::resetHandInput(int emp)
{
    if (!editable()) {
        engineNotice().message(kind_ == 0 ? QStringLiteral("確定済みの給与明細は再計算を行いません。")
                                          : QStringLiteral("確定済みの賞与明細は再計算を行いません。"),
                               MsgKind::Information);
        return false;
    }
    TMeisai& p = buf_[std::size_t(emp)];
    bool typed = kind_ == 1 && (p.SyoyoCalcuInp || p.SyoyoKazeiInp);
    for (int s = 1; s <= kSikyuSlots; ++s)
        typed = typed || p.SikyuInput[s];
    for (int s = 1; s <= kKoujoSlots; ++s)
        typed = typed || p.KoujoInput[s];
    // Nothing typed by hand: nothing is lost, so nothing is asked; the
    // payslip is calculated and stored as it stands (after an attendance
    // transfer, say).
    if (!typed)
        return calculate(emp, true) && writeBack(emp);
    const QString name = employees_[std::size_t(emp)].name;
    const QString question =
        kind_ == 0 ? QStringLiteral("『社員：") + name
                         + QStringLiteral("』の固定項目及び計算項目で手入力されている金額又は,日割り計算されている金額を自動設定金額に戻しますか？")
                   : QStringLiteral("『社員：") + name
                         + QStringLiteral("』の固定項目及び計算項目で手入力されている金額を自動設定金額に戻しますか？");
    if (!engineNotice().message(question, MsgKind::Confirmation))
        return false;
    p.SikyuInput.fill(false);
    p.KoujoInput.fill(false);
    if (kind_ == 0) {
        // Both day counts at 0 take back what prorate() entered.
        p.SyuugyoNissu = p.SyukkinNissu = 0;
    } else {
        p.SyoyoCalcuInp = p.SyoyoKazeiInp = false;
    }
    // What is calculated is stored at once, as the button says.
    return calculate(emp, true) && writeBack(emp);
}

// Enters, say, 18 days attended of 22 working days. With more attended than working days, the
// counts already in the payslip are kept. The calculation runs in both cases, and the result stays
// in memory until writeBack().
bool TEntryList::prorate(int emp, double attendance, double working)
{
    if (!editable()) {
        engineNotice().message(QStringLiteral("確定済みの給与明細は日割り計算を行いません。"), MsgKind::Information);
        return false;
    }
    TMeisai& p = buf_[std::size_t(emp)];
    if (attendance <= working) {
        p.SyuugyoNissu = working;
        p.SyukkinNissu = attendance;
    }
    calculate(emp, true);
    return true;
}

// An amount equal to the present one gives false and sets no mark, so confirming an automatic base
// does not turn it into a typed one.
bool TEntryList::setBase(int emp, int which, Currency amount)
{
    if (!editable() || kind_ != 1)
        return false;
    TMeisai& p = buf_[std::size_t(emp)];
    Currency& base = which == 0 ? p.SyoyoCalcuObj : p.SyoyoKazeiObj;
    if (base == amount)
        return false;
    base = amount;
    (which == 0 ? p.SyoyoCalcuInp : p.SyoyoKazeiInp) = true;
    return calculate(emp, true);
}

// Takes back the mark of setBase() but leaves the amount as it is for calculate() to work on. The
// calculation is forced, since the column may already be marked in keisan_.
bool TEntryList::autoBase(int emp, int which)
{
    if (!editable() || kind_ != 1)
        return false;
    TMeisai& p = buf_[std::size_t(emp)];
    (which == 0 ? p.SyoyoCalcuInp : p.SyoyoKazeiInp) = false;
    return calculate(emp, true);
}

}  // namespace wd::processing
