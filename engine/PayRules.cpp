/*
 * Calculates withholding tax on salaries and bonuses, social insurance premiums and the tax-free
 * part of commuting pay, and loads the tables these need from an installed database folder. The
 * calculations work on tables passed in as arguments, using whole-number arithmetic with explicit
 * rounding at each step. The loaders pick a table by pay date, turn its rows into the structures
 * the calculations expect, and keep the result per folder and table name. recheckPayRuleCache
 * starts a new round, in which each kept table is compared once with the state of its folder
 * before it is used again. References handed out by the loaders point into that cache and end when
 * their entry is dropped.
 */
#include "engine/PayRules.h"

#include "platform/core/datetime.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QRegularExpression>
#include <QtMath>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace wd::engine {

namespace {

using Wide = __int128;

// A product of an amount (ten-thousandths of a yen) and a rate
// (billionths) is in units of 1e-13 yen.
constexpr std::int64_t kNano = 1000000000;
// One yen in product units: 10,000 times 1e9, or 1e13. Dividing a product by it gives whole yen,
// and the remainder is the exact fraction the rounding rules look at.
constexpr Wide kYenUnits = Wide(Currency::kScale) * kNano;

// 128 bits are needed: 1,000,000 yen at a rate of 1 is already 1e19, more than a 64-bit integer
// holds.
Wide product(Currency amount, Rate rate) { return Wide(amount.raw()) * rate.nano; }

Currency yen(Wide wholeYen) { return Currency::fromYen(std::int64_t(wholeYen)); }

// Whole yen of an amount, fractions dropped toward zero.
std::int64_t wholeYen(Currency c) { return c.raw() / Currency::kScale; }

// Rounds toward minus infinity, unlike wholeYen: -1.5 yen becomes -2 here and -1 there.
Currency floorYen(Currency c)
{
    std::int64_t y = c.raw() / Currency::kScale;
    if (c.raw() < 0 && c.raw() % Currency::kScale != 0)
        --y;
    return Currency::fromYen(y);
}

Currency maxZero(Currency c) { return c < Currency() ? Currency() : c; }

}  // namespace

// One percent is 1e7 billionths, so 10.21 becomes 102,100,000. Rounding here removes the binary
// error of the double, and all later arithmetic is exact.
Rate Rate::percent(double p) { return {qRound64(p * 1e7)}; }
Rate Rate::perMille(double pm) { return {qRound64(pm * 1e6)}; }
Rate Rate::fraction(double f) { return {qRound64(f * 1e9)}; }

// The integer division drops the fraction toward zero, for negative amounts too.
Currency timesRateDown(Currency amount, Rate rate) { return yen(product(amount, rate) / kYenUnits); }

// ---------------------------------------------------------------- editions

int withholdingEdition(const QDate& payDate)
{
    const int y = payDate.year();
    if (y <= 2005)
        return 2005;
    if (y == 2006)
        return 2006;
    if (y <= 2012)
        return 2007;
    if (y <= 2014)
        return 2013;
    if (y == 2015)
        return 2015;
    if (y == 2016)
        return 2016;
    if (y <= 2019)
        return 2017;
    if (y <= 2025)
        return 2020;
    return y;  // 2026, 2027, and later years that only an installation can bring
}

// Groups only 2017-2019 and 2020-2025. Any other year stands for itself, so its constants must be
// stored under that very year.
int computerRuleEdition(const QDate& payDate)
{
    const int y = payDate.year();
    if (y >= 2017 && y <= 2019)
        return 2017;
    if (y >= 2020 && y <= 2025)
        return 2020;
    return y;
}

// The pay date decides, and the boundary day already belongs to the newer table: 31 March 2025
// gives rKotsu2016.DB, 1 April 2025 rKotsu2025.DB. The functions that open the table check the
// date for validity first.
QString commutingTableName(const QDate& payDate)
{
    if (payDate < QDate(2014, 4, 1))
        return QStringLiteral("rKotsu.DB");
    if (payDate < QDate(2016, 1, 1))
        return QStringLiteral("rKotsu2014.DB");
    if (payDate < QDate(2025, 4, 1))
        return QStringLiteral("rKotsu2016.DB");
    if (payDate < QDate(2026, 4, 1))
        return QStringLiteral("rKotsu2025.DB");
    return QStringLiteral("rKotsu2026.DB");
}

// ---------------------------------------------------------------- withholding of a salary

namespace {

// Lower limits are inclusive and upper limits exclusive. The binary search is valid only for rows
// that loadMonthly found banded; otherwise the first match in row order counts. Null means that no
// row holds the amount.
const MonthlyTaxRow* rowOf(const std::vector<MonthlyTaxRow>& rows, Currency base, bool banded)
{
    if (banded) {
        // No earlier row reaches past a later row's lower limit: the first
        // row holding the pay is the last that starts at or below it.
        const auto after = std::upper_bound(rows.begin(), rows.end(), base,
                                            [](Currency b, const MonthlyTaxRow& r) { return b < r.lower; });
        if (after == rows.begin())
            return nullptr;
        const MonthlyTaxRow& r = *(after - 1);
        // Gaps between bands are possible, so the row found must still be checked against its
        // upper limit.
        return !r.hasUpper || base < r.upper ? &r : nullptr;
    }
    for (const MonthlyTaxRow& r : rows)
        if (r.lower <= base && (!r.hasUpper || base < r.upper))
            return &r;
    return nullptr;
}

// The row's amount for a column, plus the band's part above its lower
// limit with fractions dropped.
Currency rowTax(const MonthlyTaxRow& r, int column, Currency base)
{
    Currency t = r.amount[size_t(column)];
    if (r.rate.nano != 0)
        t += timesRateDown(base - r.lower, r.rate);
    return t;
}

}  // namespace

// Column 7 is the last in the table. With 9 dependants the tax is that of column 7 less two times
// perDependant, and not below zero. The Otsu column is a single one, from which each dependant is
// deducted. A negative count is taken as none.
Currency monthlyTaxByTable(const MonthlyTaxTable& table, int gensenKbn, int dependants, Currency base)
{
    const int n = std::max(dependants, 0);
    switch (gensenKbn) {
    case NotWithheld:
        return {};
    case Kou: {
        const MonthlyTaxRow* r = rowOf(table.kou, base, table.kouBanded);
        if (!r)
            return {};  // below the first row
        Currency t = rowTax(*r, std::min(n, 7), base);
        if (n > 7)
            t -= table.perDependant * (n - 7);
        return maxZero(t);
    }
    case Otsu: {
        const MonthlyTaxRow* r = rowOf(table.otsu, base, table.otsuBanded);
        if (!r)
            return {};
        return maxZero(rowTax(*r, 0, base) - table.perDependant * n);
    }
    default:
        throw PayRuleError(QStringLiteral("源泉徴収の区分が正しくありません。（区分：%1）").arg(gensenKbn));
    }
}

namespace {

// The upper limit belongs to the band here, unlike in the monthly table. The first match wins, so
// the bands must be in ascending order with an open one last, which loadComputer's sort by row
// number provides.
const DeductionBand& bandOf(const std::vector<DeductionBand>& bands, Currency value, const char* what)
{
    for (const DeductionBand& b : bands)
        if (b.open || value <= b.upTo)
            return b;
    throw PayRuleError(QStringLiteral("電算機計算の特例の定数に%1の帯がありません。").arg(QString::fromUtf8(what)));
}

}  // namespace

// Subtracts the employment deduction, the basic deduction and the dependants' amounts from the
// pay, then applies the tax band that holds the remainder. The first two bands are chosen by the
// pay itself, the tax band by what is left.
Currency monthlyTaxByComputer(const ComputerRule& rule, int dependants, Currency base)
{
    const Currency a = base;
    // Salary-income deduction: rate × A raised to the yen, plus its amount.
    const DeductionBand& e = bandOf(rule.employment, a, "給与所得控除");
    Currency deduction = e.amount;
    if (e.rate.nano != 0) {
        const Wide p = product(a, e.rate);
        Wide whole = p / kYenUnits;
        // Any fraction at all raises the deduction: 98,333.3 yen becomes 98,334.
        if (p % kYenUnits > 0)
            ++whole;
        deduction += yen(whole);
    }
    const Currency basic = bandOf(rule.basic, a, "基礎控除").amount;
    const Currency b = a - deduction - basic - rule.perDependant * std::max(dependants, 0);
    if (b <= Currency())
        return {};
    const DeductionBand& t = bandOf(rule.tax, b, "税額");
    // B × rate − amount, half up to 10 yen.
    const Wide v = product(b, t.rate) - Wide(t.amount.raw()) * kNano;
    if (v <= 0)
        return {};
    const Wide tenYen = kYenUnits * 10;
    // Adding five yen before the division rounds half up: 1,234.5 yen gives 1,230 and 1,235 gives
    // 1,240. Working on the unrounded product avoids rounding twice.
    const Wide tens = (v + tenYen / 2) / tenYen;
    return yen(tens * 10);
}

// The computer rule serves only Kou with syotokuWay 0; every other combination goes to the table.
// A missing rule is an error and doesn't fall back to the table, which could give a different
// amount.
Currency salaryTax(const MonthlyTaxTable& table, const ComputerRule* rule, int gensenKbn, int syotokuWay,
                   int dependants, Currency base)
{
    if (gensenKbn != Kou || syotokuWay != 0)
        return monthlyTaxByTable(table, gensenKbn, dependants, base);
    if (!rule)
        throw PayRuleError(QStringLiteral("%1年分の電算機計算の特例の定数が登録されていません。").arg(table.edition));
    return monthlyTaxByComputer(*rule, dependants, base);
}

// Calls table() only when the result depends on it, so a caller can pass a source that reads from
// disk. With Kou, syotokuWay 0 and no rule it is still called, because the error message names the
// table's edition.
Currency salaryTax(const MonthlyTaxSource& table, const ComputerRule* rule, int gensenKbn, int syotokuWay,
                   int dependants, Currency base)
{
    if (gensenKbn == NotWithheld)
        return {};
    if (gensenKbn == Kou && syotokuWay == 0 && rule)
        return monthlyTaxByComputer(*rule, dependants, base);
    return salaryTax(table(), rule, gensenKbn, syotokuWay, dependants, base);
}

// ---------------------------------------------------------------- withholding of a bonus

Rate bonusRate(const BonusRateTable& table, int gensenKbn, int dependants, Currency previousBase)
{
    if (gensenKbn == NotWithheld)
        return {};
    if (gensenKbn != Kou && gensenKbn != Otsu)
        throw PayRuleError(QStringLiteral("源泉徴収の区分が正しくありません。（区分：%1）").arg(gensenKbn));
    // More than seven dependants use the column for seven; there is no further reduction as in the
    // monthly table.
    const int column = std::clamp(dependants, 0, 7);
    for (const BonusRateRow& r : table.rows) {
        const BonusRateRow::Band& b = gensenKbn == Kou ? r.kou[size_t(column)] : r.otsu;
        // A band that isn't present is passed over, so a row can serve some columns and not
        // others. Unlike the monthly table, an amount without a row is an error here, not zero
        // tax.
        if (b.present && b.lower <= previousBase && (!b.hasUpper || previousBase < b.upper))
            return r.rate;
    }
    throw PayRuleError(QStringLiteral("%1年分の賞与に対する源泉徴収税額の算出率の表に前月の給与の金額（%2円）の行がありません。")
                           .arg(table.edition)
                           .arg(wholeYen(previousBase)));
}

Currency bonusTax(const BonusRateTable& rates, const MonthlyTaxTable& monthly, int gensenKbn, int dependants,
                  Currency previousBase, Currency bonusBase, int months)
{
    // The return type is spelled out because the lambda would otherwise return a copy of the table
    // instead of a reference to the caller's.
    return bonusTax(rates, [&]() -> const MonthlyTaxTable& { return monthly; }, gensenKbn, dependants, previousBase,
                    bonusBase, months);
}

Currency bonusTax(const BonusRateTable& rates, const MonthlyTaxSource& monthly, int gensenKbn, int dependants,
                  Currency previousBase, Currency bonusBase, int months)
{
    if (gensenKbn == NotWithheld)
        return {};
    if (gensenKbn != Kou && gensenKbn != Otsu)
        throw PayRuleError(QStringLiteral("源泉徴収の区分が正しくありません。（区分：%1）").arg(gensenKbn));
    if (bonusBase <= Currency())
        return {};
    // Exactly ten times still uses the rate: with 300,000 the month before, a bonus of 3,000,000
    // takes this path and 3,000,001 the one below.
    if (previousBase > Currency() && bonusBase <= previousBase * 10)
        return timesRateDown(bonusBase, bonusRate(rates, gensenKbn, dependants, previousBase));
    // No pay the month before, or a bonus above ten times it: the monthly
    // table over the months of the bonus's period, the share cut to the yen.
    const int k = months > 0 ? months : 6;
    const Currency q = Currency::fromYen(bonusBase.raw() / (Currency::kScale * k));
    const Currency p = maxZero(previousBase);
    const MonthlyTaxTable& table = monthly();
    // The tax the monthly share adds on top of the previous pay, then multiplied back by the
    // months. A bonus of 1,000,000 over 6 months has a share of 166,666; with no previous pay, six
    // times the tax on that share is due.
    const Currency perMonth = monthlyTaxByTable(table, gensenKbn, dependants, q + p) -
                              monthlyTaxByTable(table, gensenKbn, dependants, p);
    return maxZero(perMonth * k);
}

// ---------------------------------------------------------------- premiums

Currency premiumShare(Currency base, Rate rate, const PremiumRounding& rounding)
{
    const Wide v = product(base, rate);
    const Wide m = v < 0 ? -v : v;
    Wide whole = m / kYenUnits;
    const Wide frac = m % kYenUnits;
    switch (rounding.code) {
    case 0:
        if (frac > 0)
            ++whole;
        break;
    case 1:
        // A fraction equal to the threshold is raised: with 51 sen, 0.50 yen is dropped and 0.51
        // raised. At 100 the threshold is a full yen, which no fraction reaches, so everything is
        // dropped. Values outside this range fall through to the default rule.
        if (rounding.thresholdSen > 0 && rounding.thresholdSen <= 100) {
            // Thousandths of a sen; one sen is 1e11 units.
            const Wide threshold = Wide(qRound64(rounding.thresholdSen * 1000)) * Wide(100000000);
            if (frac >= threshold)
                ++whole;
            break;
        }
        [[fallthrough]];
    default:
        // A setting that leaves it open: the legal rule, 50 sen or less dropped.
        if (frac > kYenUnits / 2)
            ++whole;
        break;
    case 2:
        break;
    }
    return yen(v < 0 ? -whole : whole);
}

// Rounds the running totals and takes the shares as differences, so that they add up to the
// rounded total. With specific 1,234.6 and basic 13,765.8 under the default rule, rounding each
// gives 1,235 + 13,766 = 15,001, but the total 15,000.4 gives 15,000, so basic becomes 13,765.
HealthShares healthShares(Currency standard, Rate kihon, Rate tokutei, Rate care, const PremiumRounding& rounding)
{
    HealthShares s;
    s.specific = premiumShare(standard, tokutei, rounding);
    s.basic = premiumShare(standard, kihon + tokutei, rounding) - s.specific;
    if (care.nano != 0)
        s.care = premiumShare(standard, kihon + tokutei + care, rounding) - s.basic - s.specific;
    return s;
}

namespace {

// The months (year * 12 + month) from which and until which care insurance
// is due: those of the days before the 40th and the 65th birthdays, as age
// is reached at the end of the day before the birthday. The day before is
// in the month before only for a birthday on the 1st (a 29 February moved
// to the 28th stays in February), so the months come from the birth date's
// parts without working out the dates.
struct CareSpan {
    int from = 0, to = 0;
};
std::optional<CareSpan> careSpan(const QDate& birthDay)
{
    if (!birthDay.isValid())
        return std::nullopt;
    int y = 0, m = 0, d = 0;
    birthDay.getDate(&y, &m, &d);
    const auto monthBefore = [&](int years) {
        if (y <= 0 && y + years >= 0) {
            // Across the calendar's missing year 0: as the dates count it.
            const QDate before = birthDay.addYears(years).addDays(-1);
            return before.year() * 12 + before.month();
        }
        // Someone born on 1 April 1980 gets 2020 * 12 + 3, March 2020; a birth on 2 April gives
        // April 2020.
        return (y + years) * 12 + m - (d == 1 ? 1 : 0);
    };
    return CareSpan{monthBefore(40), monthBefore(65)};
}

bool careIn(const CareSpan& span, int year, int month)
{
    const int m = year * 12 + month;
    // The end month is excluded: with a 65th birthday on 1 April 2025 the span ends at March, and
    // February is the last month due.
    return m >= span.from && m < span.to;
}

}  // namespace

bool careApplies(const QDate& birthDay, int year, int month)
{
    const std::optional<CareSpan> span = careSpan(birthDay);
    return span && careIn(*span, year, month);
}

// Counts backwards from the given month, which is included, over the stated number of months. An
// invalid birth date gives 0.
int careMonths(const QDate& birthDay, int year, int month, int months)
{
    const std::optional<CareSpan> span = careSpan(birthDay);
    if (!span)
        return 0;
    int count = 0;
    for (int i = 0; i < months; ++i) {
        // Months count from zero here so that division and remainder cross the year correctly.
        // From February 2024, i = 2 gives 24287, which is year 2023 and month 11 + 1 = 12.
        const int m = year * 12 + (month - 1) - i;
        if (careIn(*span, m / 12, m % 12 + 1))
            ++count;
    }
    return count;
}

// Cuts down to whole thousands: 523,999 yen becomes 523,000. A negative pay gives zero.
Currency standardBonus(Currency pay) { return maxZero(Currency::fromYen(wholeYen(floorYen(pay)) / 1000 * 1000)); }

// Only the room left under the cap counts. With a cap of 5,730,000 and 5,500,000 already used, a
// standard bonus of 500,000 is reduced to 230,000; once the cap is used up the result is zero.
Currency bonusUnderCap(Currency standard, Currency cap, Currency earlier)
{
    return maxZero(std::min(standard, cap - earlier));
}

Currency healthBonusCap(const QDate& payDate)
{
    return Currency::fromYen(payDate < QDate(2016, 4, 1) ? 5400000 : 5730000);
}

// The year starts in April, so a payment in March 2024 belongs to the one that began on 1 April
// 2023.
QDate fiscalYearStart(const QDate& payDate)
{
    return QDate(payDate.month() >= 4 ? payDate.year() : payDate.year() - 1, 4, 1);
}

Currency pensionBonusCap() { return Currency::fromYen(1500000); }

Currency employmentPremium(Currency wage, Rate rate, const PremiumRounding& rounding)
{
    return premiumShare(wage, rate, rounding);
}

// The flag has an effect only for closing dates up to 31 March 2020.
bool employmentExempt(bool menjyoFlg, const QDate& closingDate)
{
    return menjyoFlg && closingDate < QDate(2020, 4, 1);
}

// ---------------------------------------------------------------- commuting

namespace {

// Throws on an unknown interval, so callers can divide by the result without testing for zero.
int monthsOf(int interval)
{
    switch (interval) {
    case Monthly:
    case Daily:
        return 1;
    case ThreeMonths:
        return 3;
    case SixMonths:
        return 6;
    default:
        throw PayRuleError(QStringLiteral("通勤手当の支給間隔が正しくありません。（区分：%1）").arg(interval));
    }
}

}  // namespace

// A pass is paid in the month after startMonth and every k months from there. With startMonth 3
// and six months that is April and October.
bool commutingDue(const CommutingRow& row, int month)
{
    const int k = monthsOf(row.interval);
    if (k == 1)
        return true;
    // The remainder of a negative number is negative in C++, hence the second step: for January
    // and startMonth 3, (1 - 4) % 6 is -3, which becomes 3, not due.
    return ((month - (row.startMonth + 1)) % k + k) % k == 0;
}

// The monthly limit is shared by all rows in their order, so an earlier row uses it up before a
// later one. A pass takes its monthly equivalent from the limit in every month, including those in
// which nothing is paid for it.
CommutingSplit commutingSplit(const std::vector<CommutingRow>& rows, int month, double days, Currency limit)
{
    CommutingSplit s;
    Currency left = maxZero(limit);
    // Days are taken to two decimals, so 20.5 days becomes 2050 and the fare calculation stays in
    // whole numbers.
    const std::int64_t hundredths = qRound64(days * 100);
    for (const CommutingRow& r : rows) {
        const int k = monthsOf(r.interval);
        Currency pay, monthly;
        if (r.interval == Daily) {
            pay = monthly = Currency::fromYen(std::int64_t(Wide(r.fare.raw()) * hundredths / 100 / Currency::kScale));
        } else if (k == 1) {
            pay = monthly = r.fare;
        } else {
            pay = commutingDue(r, month) ? r.fare : Currency();
            // The monthly equivalent of a pass, raised to the yen.
            std::int64_t y = r.fare.raw() / (Currency::kScale * k);
            if (r.fare.raw() % (Currency::kScale * k) > 0)
                ++y;
            monthly = Currency::fromYen(y);
        }
        const Currency share = std::min(maxZero(monthly), left);
        left -= share;
        // A six-month pass of 100,000 has a monthly equivalent of 16,667. With enough limit, 6 *
        // 16,667 = 100,002 is held to the 100,000 paid. With a limit of 10,000, 60,000 is tax-free
        // and 40,000 taxable.
        const Currency free = std::max(Currency(), std::min(pay, share * k));
        s.taxFree += free;
        s.taxable += pay - free;
    }
    return s;
}

// ---------------------------------------------------------------- installed tables

namespace {

// What tells whether the tables of a folder may have changed since they
// were read: the connection they were read through (held by its control
// block, so that a new connection on the folder never passes for it), the
// rows that connection has changed, the commits of other connections and
// processes, the file's structure, and the layer's count of structure
// changes (a copy laid over the open folder moves it). None inside a
// transaction, whose writes may yet be rolled back.
struct FolderMark {
    std::weak_ptr<db::detail::Connection> connection;
    qint64 changes = 0, schema = 0, version = 0;
    quint64 structure = 0;

    bool sameAs(const FolderMark& o) const
    {
        // Neither owner ordering before the other means the same control block. This comparison
        // also works after the connection has gone, where comparing locked pointers would not.
        return !connection.owner_before(o.connection) && !o.connection.owner_before(connection)
               && changes == o.changes && schema == o.schema && version == o.version && structure == o.structure;
    }
};

// Without a mark a table can still be kept, but cachedOrNull accepts it only within the round in
// which it was read.
std::optional<FolderMark> markOf(const db::Database& kubun)
{
    if (!kubun.isOpen() || kubun.inTransaction())
        return std::nullopt;
    FolderMark m;
    m.connection = kubun.connection();
    m.structure = db::detail::schemaGeneration();
    db::Query q(kubun, QStringLiteral("SELECT total_changes(), (SELECT schema_version FROM pragma_schema_version), "
                                      "(SELECT data_version FROM pragma_data_version)"));
    q.open();
    if (q.eof())
        return std::nullopt;
    m.changes = q.field(0).asLargeInt();
    m.schema = q.field(1).asLargeInt();
    m.version = q.field(2).asLargeInt();
    return m;
}

// Counts the runs that asked for the tables to be looked at again: a
// table is taken as read without a look within one run.
quint64 payRuleRound = 1;

// Owns the table that callers hold references to; replacing or erasing the entry ends those
// references.
template <class T>
struct KeptTable {
    std::unique_ptr<T> value;
    std::optional<FolderMark> mark;
    quint64 round = 0;  // the run that last found it current
};

// One map per table type. Map nodes don't move, so adding another table leaves references to the
// present ones valid.
template <class T>
std::map<QString, KeptTable<T>>& cacheOf()
{
    static std::map<QString, KeptTable<T>> cache;
    return cache;
}

// The caches are separate statics per type, so clearing them all needs a list of functions; keep
// adds one for each type at its first use.
struct CacheClearers {
    std::vector<void (*)()> all;
};
CacheClearers& clearers()
{
    static CacheClearers c;
    return c;
}

// The table of the cache, or nullptr when it has not been read from that
// folder yet, or may have changed since it was, before this run.
template <class T>
const T* cachedOrNull(const db::Database& kubun, const QString& table)
{
    auto& cache = cacheOf<T>();
    // Table names are lowercased, so different spellings share one entry; keep must build its key
    // the same way.
    const auto it = cache.find(kubun.folder() + QLatin1Char('|') + table.toLower());
    if (it == cache.end())
        return nullptr;
    KeptTable<T>& kept = it->second;
    // Within a round a kept table is returned without any query. The first request of a new round
    // compares the marks and either renews the entry or drops it.
    if (kept.round != payRuleRound) {
        // A new connection on the folder tells nothing of what changed
        // while none was open.
        const bool sameConnection = kept.mark && kubun.isOpen()
                                    && !kept.mark->connection.owner_before(kubun.connection())
                                    && !kubun.connection().owner_before(kept.mark->connection);
        const std::optional<FolderMark> now = sameConnection ? markOf(kubun) : std::nullopt;
        if (!now || !now->sameAs(*kept.mark)) {
            cache.erase(it);
            return nullptr;
        }
        kept.round = payRuleRound;
    }
    return kept.value.get();
}

template <class T>
const T& keep(const db::Database& kubun, const QString& table, T value, std::optional<FolderMark> mark)
{
    // The static initialiser runs once per type, so each cache is registered a single time however
    // many tables it holds.
    static const bool registered = [] {
        clearers().all.push_back([] { cacheOf<T>().clear(); });
        return true;
    }();
    (void)registered;
    auto& slot = cacheOf<T>()[kubun.folder() + QLatin1Char('|') + table.toLower()];
    slot.value = std::make_unique<T>(std::move(value));
    slot.mark = std::move(mark);
    slot.round = payRuleRound;
    return *slot.value;
}

// The kept table, or what read() gives, kept with the folder's mark as it
// was before the read.
template <class T, class Read>
const T& keptOrRead(const db::Database& kubun, const QString& table, Read read)
{
    if (const T* kept = cachedOrNull<T>(kubun, table))
        return *kept;
    // Marked before reading: a change that arrives during the read leaves an older mark, and the
    // next round reads again. If read() throws, nothing is kept and the next request tries again.
    std::optional<FolderMark> mark = markOf(kubun);
    return keep(kubun, table, read(), std::move(mark));
}

Currency money(db::Table& t, const QString& name) { return Currency::fromDouble(t.field(name).asCurrency()); }
Currency money(db::Table& t, const char* name) { return money(t, QString::fromLatin1(name)); }

// The edition a table's name ends with ("tGensenZeigakuSyoyo2026.DB": 2026).
int editionOf(const QString& table)
{
    static const QRegularExpression digits(QStringLiteral("(\\d{4})(\\.db)?$"), QRegularExpression::CaseInsensitiveOption);
    return digits.match(table).captured(1).toInt();
}
bool isNull(db::Table& t, const QString& name) { return t.field(name).isNull(); }

// Whether an installed table exists and holds rows.
bool installed(const db::Database& kubun, const QString& table)
{
    // The existence check takes the name without its extension, while opening the table uses the
    // full name.
    QString name = table;
    if (name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        name.chop(3);
    if (!kubun.tableExists(name))
        return false;
    db::Table t(kubun, table);
    return t.recordCount() > 0;
}

// Splits the rows by Ran into the Otsu list (1) and the Kou list (anything else), then sorts both
// and notes whether they allow the binary search in rowOf.
MonthlyTaxTable loadMonthly(const db::Database& kubun, const QString& table)
{
    MonthlyTaxTable m;
    m.edition = editionOf(table);
    db::Table t(kubun, table);
    // The fields found once: a table has some hundred rows.
    const db::Field lower = t.field(QStringLiteral("KyuyoIjyo")), upper = t.field(QStringLiteral("KyuyoMiman")),
                    ran = t.field(QStringLiteral("Ran")), ritu = t.field(QStringLiteral("Ritu")),
                    perDependant = t.field(QStringLiteral("FuyouKoujo"));
    // An amount column is asked for where a row reads it.
    std::array<db::Field, 8> amounts;
    for (int i = 0; i < 8; ++i)
        amounts[size_t(i)] = t.findField(QStringLiteral("Zeigaku%1").arg(i));
    const auto yen = [](const db::Field& f) { return Currency::fromDouble(f.asCurrency()); };
    for (t.first(); !t.eof(); t.next()) {
        MonthlyTaxRow r;
        r.lower = yen(lower);
        r.hasUpper = !upper.isNull();
        r.upper = yen(upper);
        const bool otsu = ran.asInteger() == 1;
        // An Otsu row has one amount, in column 0, which is where monthlyTaxByTable looks for it.
        for (int i = 0; i < (otsu ? 1 : 8); ++i)
            r.amount[size_t(i)] = yen(amounts[size_t(i)]);
        r.rate = Rate::percent(ritu.asFloat());
        // A single value serves the whole table: the last positive one on a Kou row stays, and it
        // is used for Otsu as well.
        if (!otsu && !perDependant.isNull() && yen(perDependant) > Currency())
            m.perDependant = yen(perDependant);
        (otsu ? m.otsu : m.kou).push_back(r);
    }
    for (auto* rows : {&m.kou, &m.otsu})
        std::sort(rows->begin(), rows->end(), [](const MonthlyTaxRow& a, const MonthlyTaxRow& b) { return a.lower < b.lower; });
    const auto banded = [](const std::vector<MonthlyTaxRow>& rows) {
        // Each row but the last needs an upper limit, and the next must start at or after it and
        // strictly higher than this row. Gaps are allowed. Writing i + 1 < size avoids the
        // unsigned wrap that size - 1 would give for an empty list.
        for (std::size_t i = 0; i + 1 < rows.size(); ++i)
            if (!rows[i].hasUpper || rows[i + 1].lower < rows[i].upper || !(rows[i].lower < rows[i + 1].lower))
                return false;
        return true;
    };
    m.kouBanded = banded(m.kou);
    m.otsuBanded = banded(m.otsu);
    return m;
}

BonusRateTable loadBonus(const db::Database& kubun, const QString& table)
{
    BonusRateTable b;
    b.edition = editionOf(table);
    db::Table t(kubun, table);
    auto band = [&](const QString& from, const QString& below) {
        BonusRateRow::Band x;
        // One limit is enough for a band to count; with both empty, bonusRate skips it.
        x.present = !isNull(t, from) || !isNull(t, below);
        x.lower = Currency::fromDouble(t.field(from).asCurrency());
        x.hasUpper = !isNull(t, below);
        x.upper = Currency::fromDouble(t.field(below).asCurrency());
        return x;
    };
    for (t.first(); !t.eof(); t.next()) {
        BonusRateRow r;
        r.rate = Rate::percent(t.field(QStringLiteral("Ritu")).asFloat());
        for (int i = 0; i < 8; ++i)
            r.kou[size_t(i)] = band(QStringLiteral("Kou%1Ijyo").arg(i), QStringLiteral("Kou%1Miman").arg(i));
        r.otsu = band(QStringLiteral("OtsuIjyo"), QStringLiteral("OtsuMiman"));
        b.rows.push_back(r);
    }
    return b;
}

std::vector<CommutingLimit> loadCommuting(const db::Database& kubun, const QString& table)
{
    std::vector<CommutingLimit> out;
    db::Table t(kubun, table);
    for (t.first(); !t.eof(); t.next())
        out.push_back({t.field(QStringLiteral("ID")).asInteger(), t.field(QStringLiteral("NAME")).asString(),
                       money(t, "Hikazei")});
    std::sort(out.begin(), out.end(), [](const CommutingLimit& a, const CommutingLimit& b) { return a.kind < b.kind; });
    return out;
}

// The rates are stored per thousand, unlike the tax tables' percentages. The row order doesn't
// matter, as employmentRateOn compares the start dates.
std::vector<EmploymentRateRow> loadEmployment(const db::Database& kubun, const QString& table)
{
    std::vector<EmploymentRateRow> out;
    db::Table t(kubun, table);
    for (t.first(); !t.eof(); t.next())
        out.push_back({t.field(QStringLiteral("JigyoKubun")).asInteger(),
                       toQDate(t.field(QStringLiteral("KaisiDate")).asDateTime()),
                       Rate::perMille(t.field(QStringLiteral("HihokenRitu")).asFloat()),
                       Rate::perMille(t.field(QStringLiteral("JigyoRitu")).asFloat())});
    return out;
}

// The computer rule's rows of every edition, by edition.
using ComputerRules = std::map<int, ComputerRule>;
ComputerRules loadComputer(const db::Database& kubun, const QString& table)
{
    ComputerRules out;
    // A missing or empty table gives an empty set, not an error; computerRule then reports the
    // missing year.
    if (!installed(kubun, table))
        return out;
    db::Table t(kubun, table);
    struct Row {
        int edition, kind, no;
        DeductionBand band;
    };
    std::vector<Row> rows;
    for (t.first(); !t.eof(); t.next()) {
        Row r{t.field(QStringLiteral("Edition")).asInteger(), t.field(QStringLiteral("Kind")).asInteger(),
              t.field(QStringLiteral("RowNo")).asInteger(), {}};
        const double upTo = t.field(QStringLiteral("Ika")).asFloat();
        // A limit of zero or less marks the open band, which takes every value that the earlier
        // ones did not.
        r.band.open = upTo <= 0;
        r.band.upTo = Currency::fromDouble(upTo);
        r.band.rate = Rate::percent(t.field(QStringLiteral("Ritu")).asFloat());
        r.band.amount = Currency::fromDouble(t.field(QStringLiteral("Gaku")).asFloat());
        rows.push_back(r);
    }
    // bandOf takes the first band that fits, so the bands must be appended in row-number order.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return std::tie(a.edition, a.kind, a.no) < std::tie(b.edition, b.kind, b.no);
    });
    for (const Row& r : rows) {
        ComputerRule& c = out[r.edition];
        c.edition = r.edition;
        switch (r.kind) {
        case 1: c.employment.push_back(r.band); break;
        case 2: c.basic.push_back(r.band); break;
        case 3: c.perDependant = r.band.amount; break;
        case 4: c.tax.push_back(r.band); break;
        default: break;
        }
    }
    return out;
}

// Must come before the date picks a table, since an invalid date would otherwise still lead to
// some table name.
QDate checkedDate(const QDate& payDate, const QString& what)
{
    if (!payDate.isValid())
        throw PayRuleError(QStringLiteral("%1の支給日が正しくありません。").arg(what));
    return payDate;
}

}  // namespace

namespace {

QString monthlyTaxTableName(const QDate& payDate)
{
    checkedDate(payDate, QStringLiteral("源泉徴収税額表（月額表）"));
    return QStringLiteral("tGensenZeigakuKyuyoMM%1.DB").arg(withholdingEdition(payDate));
}

MonthlyTaxTable readMonthly(const db::Database& kubun, const QDate& payDate, const QString& table)
{
    if (!installed(kubun, table))
        throw PayRuleError(
            QStringLiteral("%1年分の源泉徴収税額表（月額表）が登録されていません。（%2）").arg(payDate.year()).arg(table));
    return loadMonthly(kubun, table);
}

std::vector<CommutingLimit> readCommuting(const db::Database& kubun, const QDate& payDate, const QString& table)
{
    if (!installed(kubun, table))
        throw PayRuleError(
            QStringLiteral("%1年分の通勤手当の非課税限度額が登録されていません。（%2）").arg(payDate.year()).arg(table));
    return loadCommuting(kubun, table);
}

}  // namespace

// The reference points into the cache. It can end at a lookup of the same table in a later round,
// or with clearPayRuleCache, so it shouldn't be held across either.
const MonthlyTaxTable& monthlyTaxTable(const db::Database& kubun, const QDate& payDate)
{
    const QString table = monthlyTaxTableName(payDate);
    return keptOrRead<MonthlyTaxTable>(kubun, table, [&] { return readMonthly(kubun, payDate, table); });
}

// Reads the table each time and returns it by value, independent of the cache and its rounds.
MonthlyTaxTable readMonthlyTaxTable(const db::Database& kubun, const QDate& payDate)
{
    return readMonthly(kubun, payDate, monthlyTaxTableName(payDate));
}

const BonusRateTable& bonusRateTable(const db::Database& kubun, const QDate& payDate)
{
    checkedDate(payDate, QStringLiteral("賞与に対する源泉徴収税額の算出率の表"));
    const int edition = withholdingEdition(payDate);
    const QString table = QStringLiteral("tGensenZeigakuSyoyo%1.DB").arg(edition);
    return keptOrRead<BonusRateTable>(kubun, table, [&] {
        if (!installed(kubun, table))
            throw PayRuleError(QStringLiteral("%1年分の賞与に対する源泉徴収税額の算出率の表が登録されていません。（%2）")
                                   .arg(payDate.year())
                                   .arg(table));
        return loadBonus(kubun, table);
    });
}

const ComputerRule& computerRule(const db::Database& kubun, const QDate& payDate)
{
    checkedDate(payDate, QStringLiteral("電算機計算の特例"));
    const QString table = QStringLiteral("tGensenDensan.DB");
    // All editions are kept as one entry, because they share a table; the year is picked from it
    // afterwards.
    const ComputerRules& all = keptOrRead<ComputerRules>(kubun, table, [&] { return loadComputer(kubun, table); });
    const auto it = all.find(computerRuleEdition(payDate));
    // An edition without one of these three lists counts as missing, because bandOf would find no
    // band in it.
    if (it == all.end() || it->second.employment.empty() || it->second.basic.empty() || it->second.tax.empty())
        throw PayRuleError(
            QStringLiteral("%1年分の電算機計算の特例の定数が登録されていません。（%2）").arg(payDate.year()).arg(table));
    return it->second;
}

const std::vector<CommutingLimit>& commutingLimits(const db::Database& kubun, const QDate& payDate)
{
    checkedDate(payDate, QStringLiteral("通勤手当"));
    const QString table = commutingTableName(payDate);
    return keptOrRead<std::vector<CommutingLimit>>(kubun, table, [&] { return readCommuting(kubun, payDate, table); });
}

std::vector<CommutingLimit> readCommutingLimits(const db::Database& kubun, const QDate& payDate)
{
    checkedDate(payDate, QStringLiteral("通勤手当"));
    return readCommuting(kubun, payDate, commutingTableName(payDate));
}

// The pay date serves only to name the table in the error message; the limits must already be
// those for that date.
Currency commutingLimitOf(const std::vector<CommutingLimit>& limits, const QDate& payDate, int kotsuKikan)
{
    for (const CommutingLimit& l : limits)
        if (l.kind == kotsuKikan)
            return l.limit;
    throw PayRuleError(QStringLiteral("通勤手当の非課税限度額（交通区分：%1）が登録されていません。（%2）")
                           .arg(kotsuKikan)
                           .arg(commutingTableName(payDate)));
}

Currency commutingLimit(const db::Database& kubun, const QDate& payDate, int kotsuKikan)
{
    return commutingLimitOf(commutingLimits(kubun, payDate), payDate, kotsuKikan);
}

const std::vector<EmploymentRateRow>& employmentRates(const db::Database& kubun)
{
    const QString table = QStringLiteral("tKoyouRyogakuhyo.DB");
    return keptOrRead<std::vector<EmploymentRateRow>>(kubun, table, [&] {
        if (!installed(kubun, table))
            throw PayRuleError(QStringLiteral("雇用保険料率が登録されていません。（%1）").arg(table));
        return loadEmployment(kubun, table);
    });
}

// Picks the latest start on or before the date: with starts on 1 April and 1 October, 30 September
// still gets the April rate. Rows with an invalid start are ignored, and of two equal starts the
// first stays.
Rate employmentRateOn(const std::vector<EmploymentRateRow>& rows, int kind, const QDate& date)
{
    const EmploymentRateRow* best = nullptr;
    for (const EmploymentRateRow& r : rows)
        if (r.kind == kind && r.start.isValid() && r.start <= date && (!best || best->start < r.start))
            best = &r;
    if (!best || !date.isValid()) {
        static const char* const names[] = {"一般", "農林水産", "建設"};
        const QString name = kind >= 0 && kind < 3 ? QString::fromUtf8(names[kind]) : QString::number(kind);
        throw PayRuleError(QStringLiteral("雇用保険料率が登録されていません。（%1、%2）")
                               .arg(name, date.toString(QStringLiteral("yyyy/MM/dd"))));
    }
    return best->employee;
}

// Ends every reference the loaders have handed out, so no caller may still be using one.
void clearPayRuleCache()
{
    for (auto clear : clearers().all)
        clear();
}

// Drops nothing by itself; each table is checked against its folder at its next request. Changes
// made to the tables during a round go unnoticed until this is called.
void recheckPayRuleCache()
{
    ++payRuleRound;
}

}  // namespace wd::engine
