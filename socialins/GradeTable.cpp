/*
 * Loads the standard remuneration tables, checks them, and finds the health and pension grade for
 * an amount. GradeTable reads a table by name and keeps it as a GradeEdition, whose constructor
 * prepares the bands and pension links that the look-ups then use unchecked. Which table applies
 * is decided in two ways: by a year-and-month period for look-ups, or by the company's processing
 * year and finalised months in funcGetRyogakuhyoTblName. The free functions take the work month
 * and company settings from globals, so these must be set first. The health bonus cap is chosen
 * here too, by payment date.
 */
#include "socialins/GradeTable.h"

#include "socialins/uSyaho.h"

#include "foundation/core/ClosingFlags.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Table.h"

#include <algorithm>

namespace wd::socialins {

namespace {

// Only builds the error; the caller throws it. Being a DbError, it is caught by the same handlers
// as a failed table read.
db::DbError malformed(const QString& name, const QString& what)
{
    return db::DbError(db::ErrorCode::General,
                       QStringLiteral("標準報酬月額表 %1 が正しくありません（%2）。").arg(name, what));
}

}  // namespace

// Expects the rows already sorted by KenkoLevel, as edition() delivers them. Levels must run 1, 2,
// 3 without gaps because pensionRow uses the level as an index, and the starts must rise strictly
// because healthRow searches them by halving.
GradeEdition::GradeEdition(QString name, std::vector<GradeRow> rows) : name_(std::move(name)), rows_(std::move(rows))
{
    if (rows_.empty())
        throw malformed(name_, QStringLiteral("等級がありません"));
    int firstPension = -1;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const GradeRow& r = rows_[i];
        if (r.KenkoLevel != int(i) + 1)
            throw malformed(name_, QStringLiteral("健康保険の等級 %1 が続いていません").arg(i + 1));
        if (i > 0 && r.HousyuHaniStart <= rows_[i - 1].HousyuHaniStart)
            throw malformed(name_, QStringLiteral("等級 %1 の報酬月額の範囲").arg(r.KenkoLevel));
        if (r.KonenLevel > 0) {
            if (firstPension < 0)
                firstPension = int(i);
            konenTop_ = std::max(konenTop_, r.KonenLevel);
        }
    }
    if (firstPension < 0 || rows_[firstPension].KonenLevel != 1)
        throw malformed(name_, QStringLiteral("厚生年金の等級がありません"));

    // Rows outside the pension grades carry 0 (or repeat an end grade):
    // below them the lowest pension grade applies, above them the highest.
    std::map<int, int> firstOfGrade;
    // emplace keeps the first row of each grade, so upper rows that repeat the top grade all share
    // the standard amount of the row where it begins.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].KonenLevel > 0)
            firstOfGrade.emplace(rows_[i].KonenLevel, int(i));
    // For rows with KonenLevel 0, 0, 1, 2, 0 the indexes become 2, 2, 2, 3, 3: the first two rows
    // point to grade 1 and the last one to grade 2.
    pensionIndex_.resize(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) {
        const int grade = rows_[i].KonenLevel;
        if (grade > 0)
            pensionIndex_[i] = firstOfGrade.at(grade);
        else
            pensionIndex_[i] = int(i) < firstPension ? firstPension : firstOfGrade.at(konenTop_);
    }
    // Each end is replaced by the next start, so bands meet without gaps and the end itself
    // belongs to the next band. The last row keeps the end read from the table.
    for (size_t i = 0; i + 1 < rows_.size(); ++i)
        rows_[i].HousyuHaniEnd = rows_[i + 1].HousyuHaniStart;
}

const GradeRow& GradeEdition::healthRow(Currency amount) const
{
    // Finds the first band starting above the amount and steps back one. With starts 100, 200 and
    // 300, an amount of 200 or 250 gives the second row, 900 the last, and 50 the first.
    const auto after = std::upper_bound(rows_.begin(), rows_.end(), amount,
                                        [](Currency a, const GradeRow& r) { return a < r.HousyuHaniStart; });
    return after == rows_.begin() ? rows_.front() : *(after - 1);
}

const GradeRow& GradeEdition::pensionRow(const GradeRow& health) const
{
    // The row must come from this same edition, since its KenkoLevel is used as an unchecked
    // index.
    return rows_[pensionIndex_[size_t(health.KenkoLevel - 1)]];
}

namespace {

// Below the lowest band's reach, or beyond the top band's: a band of the
// same width as the end band continued past the table's end.
int extendedGrade(int grade, int top, const GradeRow& row, Currency amount)
{
    // The missing edge is mirrored around the standard amount. With HyojunGaku 58000 and an end of
    // 63000 the lower edge is 116000 - 63000 = 53000, so 52999 gives 0 and 53000 stays grade 1.
    if (grade == 1 && amount < row.HyojunGaku * 2 - row.HousyuHaniEnd)
        return 0;
    // The same mirror upwards: a standard amount of 650000 with a start of 635000 puts the upper
    // edge at 665000, and that amount itself already gives top + 1.
    if (grade == top && amount >= row.HyojunGaku * 2 - row.HousyuHaniStart)
        return top + 1;
    return grade;
}

}  // namespace

void GradeEdition::lookUp(TRyogakuLevel& rec, Currency amount) const
{
    const GradeRow& h = healthRow(amount);
    rec.KenkoLevel = h.KenkoLevel;
    rec.KenkoHyojun = h.HyojunGaku;
    rec.KenkoLevelEx = extendedGrade(h.KenkoLevel, RyogakuTopLevel(), h, amount);
    // The pension grade follows from the health row, not from a search of its own. KonenLevel thus
    // stays within the pension grades, while KonenLevelEx can be 0 or one above the top.
    const GradeRow& p = pensionRow(h);
    rec.KonenLevel = p.KonenLevel;
    rec.KonenHyojun = p.HyojunGaku;
    rec.KonenLevelEx = extendedGrade(p.KonenLevel, konenTop_, p, amount);
}

GradeTable::GradeTable() = default;

GradeTable::GradeTable(const db::Database& kubun) : kubun_(kubun), haveDb_(true) {}

const GradeEdition& GradeTable::edition(const QString& tableName)
{
    const auto found = editions_.find(tableName);
    if (found != editions_.end())
        return found->second;
    // When no database was passed in, KeltonKubun is opened at the first table that has to be read
    // and then reused.
    if (!haveDb_) {
        kubun_ = db::Database(QStringLiteral("KeltonKubun"));
        haveDb_ = true;
    }
    db::Table t(kubun_, tableName);
    const db::Field kenko = t.field(QStringLiteral("KenkoLevel"));
    const db::Field konen = t.field(QStringLiteral("KonenLevel"));
    const db::Field hyojun = t.field(QStringLiteral("HyojunGaku"));
    const db::Field start = t.field(QStringLiteral("HousyuHaniStart"));
    const db::Field end = t.field(QStringLiteral("HousyuHaniEnd"));
    std::vector<GradeRow> rows;
    for (t.first(); !t.eof(); t.next())
        rows.push_back({kenko.asInteger(), konen.asInteger(), Currency::fromDouble(hyojun.asCurrency()),
                        Currency::fromDouble(start.asCurrency()), Currency::fromDouble(end.asCurrency())});
    // The order of the records in the table is not relied on. Duplicate levels end up side by side
    // and are rejected by the constructor.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const GradeRow& a, const GradeRow& b) { return a.KenkoLevel < b.KenkoLevel; });
    // The edition is built before it is stored, so a table that fails the checks is not kept and
    // is read again on the next request.
    return editions_.emplace(tableName, GradeEdition(tableName, std::move(rows))).first->second;
}

// ---------------------------------------------------------------- look-ups

QString funcRyogakuHyoName(int period)
{
    // Periods are year * 100 + month, tested from the newest down: 201609 still gives the 2016
    // table and 201610 the 2016B one.
    if (period >= 202009)
        return QStringLiteral("tRyogakuHyo2020B.DB");
    if (period >= 201610)
        return QStringLiteral("tRyogakuHyo2016B.DB");
    if (period >= 201604)
        return QStringLiteral("tRyogakuHyo2016.DB");
    if (period >= 200704)
        return QStringLiteral("tRyogakuHyo2007.DB");
    return QStringLiteral("tRyogakuHyo2006.DB");
}

int funcSyahoWorkPeriod()
{
    return SyahoWorkYY * 100 + SyahoWorkMM;
}

void procGetRyogakuLevelAt(GradeTable& table, int period, TRyogakuLevel& rec, int mode, Currency amount)
{
    // Cleared first, so that in mode 1 an amount of zero means no grade at all. In other modes
    // zero is looked up and gets the lowest grade. The insured flags are not touched here.
    rec.KenkoLevel = rec.KonenLevel = rec.KenkoLevelEx = rec.KonenLevelEx = 0;
    rec.KenkoHyojun = rec.KonenHyojun = Currency();
    if (mode == 1 && amount == Currency())
        return;
    table.edition(funcRyogakuHyoName(period)).lookUp(rec, amount);
}

void procGetRyogakuLevel(GradeTable& table, TRyogakuLevel& rec, int mode, Currency amount)
{
    procGetRyogakuLevelAt(table, funcSyahoWorkPeriod(), rec, mode, amount);
}

void procGetRyogakuLevelExAt(const TSyahoSyain& e, GradeTable& table, int period, TRyogakuLevel& rec, int mode,
                             Currency amount)
{
    procGetRyogakuLevelAt(table, period, rec, mode, amount);
    // Insurance is judged on the last day of the work month, so a KenkoGetDay or KonenGetDay
    // falling on that day still counts.
    const TDateTime lastDay = encodeDate(SyahoWorkYY, SyahoWorkMM, daysInMonth(SyahoWorkYY, SyahoWorkMM));
    rec.HealthInsured = KaisyaDef.KenpoJoin && e.KenkoFlg && e.KenkoGetDay <= lastDay;
    rec.PensionInsured = KaisyaDef.KounenJoin && e.KonenFlg && e.KonenGetDay <= lastDay;
}

void procGetRyogakuLevelEx(const TSyahoSyain& e, GradeTable& table, TRyogakuLevel& rec, int mode, Currency amount)
{
    procGetRyogakuLevelExAt(e, table, funcSyahoWorkPeriod(), rec, mode, amount);
}

// Measures nothing, whatever its name suggests: it just clears the grade table.
void procRyogakuHyoSizeGet(GradeTable& table)
{
    table.clear();
}

// ---------------------------------------------------------------- edition of the processing year

namespace {

// The company has moved past the last month of the old edition: a
// processing month whose social-insurance month is lastOld is finalised,
// or lies before the company's first processing month.
bool switched(const db::Database& company, int lastOld)
{
    for (int n = 1; n <= 12; ++n) {
        if (funcSyahoMM(n) != lastOld)
            continue;
        // True when month n lies before KyuyoKaisiMM; such a month needs no closing flag.
        if (KaisyaDef.KyuyoKaisiMM >= n + 1)
            return true;
        // A flag that is absent counts as not finalised, and the old edition then stays in use.
        if (closingFlag(company, ClosingKind::Salary, n).value_or(false))
            return true;
    }
    return false;
}

}  // namespace

// Returns false only when a database error was reported, and tableName then keeps the caller's
// value. It also keeps that value for years before 2007.
bool funcGetRyogakuhyoTblName(const db::Database& company, const QString& caption, QString& tableName)
{
    const int y = KaisyaDef.SyoriNen;
    // For CyousyuTaisyo 0 to 2, the sums 3 + c and 9 + c below are the same months at which
    // kChanges re-grades the employees, so the two must be changed together.
    const int c = std::clamp(int(KaisyaDef.CyousyuTaisyo), 0, 2);
    try {
        if (y >= 2008 && y <= 2015)
            tableName = QStringLiteral("tRyogakuHyo2007.DB");
        else if (y >= 2017 && y <= 2019)
            tableName = QStringLiteral("tRyogakuHyo2016B.DB");
        else if (y >= 2021)
            tableName = QStringLiteral("tRyogakuHyo2020B.DB");
        else if (y == 2007)
            tableName = switched(company, 3 + c) ? QStringLiteral("tRyogakuHyo2007.DB")
                                                 : QStringLiteral("tRyogakuHyo2006.DB");
        else if (y == 2016)
            tableName = switched(company, 9 + c)   ? QStringLiteral("tRyogakuHyo2016B.DB")
                        : switched(company, 3 + c) ? QStringLiteral("tRyogakuHyo2016.DB")
                                                   : QStringLiteral("tRyogakuHyo2007.DB");
        else if (y == 2020)
            tableName = switched(company, 8 + c) ? QStringLiteral("tRyogakuHyo2020B.DB")
                                                 : QStringLiteral("tRyogakuHyo2016B.DB");
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcGetRyogakuhyoTblName"));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- bonus cap

Currency KenpoSyoyoMax;

Currency funcKenpoSyoyoMax(int roundIndex)
{
    const TKaisyaDef& k = KaisyaDef;
    const double dates[4] = {k.SyoyoSikyu01, k.SyoyoSikyu02, k.SyoyoSikyu03, k.SyoyoSikyu04};
    // An index outside 0 to 3 gives date 0, which lies before the limit and so yields the lower
    // cap.
    const TDateTime paid = roundIndex >= 0 && roundIndex < 4 ? dates[roundIndex] : 0;
    // The first of April 2016 itself already has the higher cap.
    return Currency::fromYen(paid >= encodeDate(2016, 4, 1) ? 5730000 : 5400000);
}

// Stores the cap in the global KenpoSyoyoMax, which holds one round at a time and must be set
// again when the round changes.
void procKenpoSyoyoMaxSet(int roundIndex)
{
    KenpoSyoyoMax = funcKenpoSyoyoMax(roundIndex);
}

}  // namespace wd::socialins
