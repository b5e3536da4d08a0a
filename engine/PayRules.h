// The statutory rules of a payslip as plain routines over plain values:
// withholding tax of a salary (monthly table, computer-calculation rule) and
// of a bonus, premium rounding, health, care, pension and employment
// premiums, the tax-free part of commuting allowances, and the choice of the
// year's tables by the pay date. No routine here reads a table or shows a
// window; the loaders at the end read one edition of an installed table of
// the shared code tables (alias KeltonKubun) into a plain struct, once.
//
// Amounts are Currency; rates are exact decimals (Rate), so that no product
// of an amount and a rate passes through binary floating point. Each result
// is rounded once, where its rule says.
#pragma once

#include "foundation/core/uGfunc.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::engine {

// A rule that cannot be applied: an edition or a rate that is not
// installed, a code nobody defined. The message is for the user and names
// what is missing (the table and the year, the rounding code ...).
class PayRuleError : public std::runtime_error {
public:
    explicit PayRuleError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// An exact rate: a fraction of one in billionths (20.42 % is 204,200,000).
// The tables store percentages and per mille figures as doubles; they become
// Rate at the edge, rounded to the nearest billionth, which every published
// rate is exactly.
struct Rate {
    std::int64_t nano = 0;
    static Rate percent(double p);
    static Rate perMille(double pm);
    static Rate fraction(double f);
    constexpr auto operator<=>(const Rate&) const = default;
    friend constexpr Rate operator+(Rate a, Rate b) { return {a.nano + b.nano}; }
    friend constexpr Rate operator-(Rate a, Rate b) { return {a.nano - b.nano}; }
};

// amount × rate, exact to the ten-thousandth of a yen and then dropped to
// the yen toward zero (the tables' "fractions under 1 yen dropped").
Currency timesRateDown(Currency amount, Rate rate);

// ---------------------------------------------------------------- editions by pay date

// The withholding tables (monthly and bonus) in force on a pay date: 2016,
// 2017 (2017-2019), 2020 (2020-2025), 2026, 2027; the older editions by their
// years; a later year names itself, so that its loader refuses it.
int withholdingEdition(const QDate& payDate);
// The computer-calculation constants in force on a pay date: 2016, 2017
// (2017-2019), 2020 (2020-2025), 2026, 2027; any other year names itself.
int computerRuleEdition(const QDate& payDate);
// The commuting table in force on a pay date: "rKotsu.DB" before
// 2014-04-01, "rKotsu2014.DB", "rKotsu2016.DB" from 2016-01-01,
// "rKotsu2025.DB" from 2025-04-01, "rKotsu2026.DB" from 2026-04-01.
QString commutingTableName(const QDate& payDate);

// ---------------------------------------------------------------- withholding of a salary

// The withholding kinds of an employee (GensenKbn).
enum GensenKind { Kou = 0, Otsu = 1, NotWithheld = 2 };

// One row of the monthly table: from lower (inclusive) to upper
// (exclusive; open when hasUpper is false). Above the printed rows a row
// is a band: its amount at the lower limit plus (A − lower) × rate.
struct MonthlyTaxRow {
    Currency lower, upper;
    bool hasUpper = true;
    std::array<Currency, 8> amount{};  // 甲: 0-7 dependants; 乙: amount[0]
    Rate rate;                         // 0 on a printed row
};
struct MonthlyTaxTable {
    int edition = 0;
    std::vector<MonthlyTaxRow> kou, otsu;  // in order of lower limit
    Currency perDependant = Currency::fromYen(1610);  // beyond 7 (甲), per declared dependant (乙)
    // Each column's rows end where the next begins or before (as read by
    // the loader): a pay's row is then found by halving, else row by row.
    bool kouBanded = false, otsuBanded = false;
};

// The monthly table's tax of a month's pay after insurance (base) for the
// withholding kind and dependants: 甲 0 below the first row, 7-dependant
// amount less 1,610 per dependant beyond 7; 乙 3.063 % below the first row,
// less 1,610 per declared dependant; both not below 0, band fractions
// dropped; 徴収しない 0. An unknown kind is refused.
Currency monthlyTaxByTable(const MonthlyTaxTable& table, int gensenKbn, int dependants, Currency base);

// The computer-calculation special rule of one edition (甲 only).
struct DeductionBand {
    Currency upTo;        // inclusive
    bool open = false;    // the last band
    Rate rate;            // 0 for a fixed amount
    Currency amount;      // added to base × rate (fixed when rate is 0); subtracted in the tax bands
};
struct ComputerRule {
    int edition = 0;
    std::vector<DeductionBand> employment;  // salary-income deduction by A
    std::vector<DeductionBand> basic;       // basic deduction by A
    Currency perDependant;                  // per dependant, no cap
    std::vector<DeductionBand> tax;         // tax by what is left
};
// The rule's tax of a month's pay after insurance: the salary-income
// deduction raised to the yen, B = A − deductions, 0 when B ≤ 0, B × rate
// less the band's amount rounded half up to 10 yen.
Currency monthlyTaxByComputer(const ComputerRule& rule, int dependants, Currency base);

// The withholding of a salary: 甲 by the computer rule when the company's
// SyotokuWay is 0 ("財務省告示の計算式"), else by the monthly table; 乙 and
// 徴収しない by the table whatever SyotokuWay says. rule may be null unless
// it is needed (refused then).
Currency salaryTax(const MonthlyTaxTable& table, const ComputerRule* rule, int gensenKbn, int syotokuWay,
                   int dependants, Currency base);
// The monthly table of a pay date, asked for only when a rule reads it: a
// year may have its computer rule installed and not its printed table.
using MonthlyTaxSource = std::function<const MonthlyTaxTable&()>;
Currency salaryTax(const MonthlyTaxSource& table, const ComputerRule* rule, int gensenKbn, int syotokuWay,
                   int dependants, Currency base);

// ---------------------------------------------------------------- withholding of a bonus

struct BonusRateRow {
    Rate rate;
    // Bands of the previous month's pay for 甲 0-7 dependants (7 reads
    // "7人以上") and for 乙; lower inclusive, upper exclusive; a column
    // absent from this row has present false.
    struct Band {
        Currency lower, upper;
        bool present = false, hasUpper = false;
    };
    std::array<Band, 8> kou;
    Band otsu;
};
struct BonusRateTable {
    int edition = 0;
    std::vector<BonusRateRow> rows;
};
// The rate of the bonus table for the previous month's pay after insurance
// (previousBase) and the withholding kind; 8 or more dependants read the
// last column. 0 for 徴収しない. Refused when no row holds previousBase.
Rate bonusRate(const BonusRateTable& table, int gensenKbn, int dependants, Currency previousBase);
// The tax of a bonus after insurance (bonusBase): the table's rate with
// fractions dropped when previousBase > 0 and the bonus is at most ten
// times it; otherwise the monthly-table method over `months` (6, or 12 for a
// period over six months) with the monthly table of the same edition,
// never the computer rule. 0 for 徴収しない and for bonusBase ≤ 0.
Currency bonusTax(const BonusRateTable& rates, const MonthlyTaxTable& monthly, int gensenKbn, int dependants,
                  Currency previousBase, Currency bonusBase, int months = 6);
Currency bonusTax(const BonusRateTable& rates, const MonthlyTaxSource& monthly, int gensenKbn, int dependants,
                  Currency previousBase, Currency bonusBase, int months = 6);

// ---------------------------------------------------------------- premiums

// The rounding of an employee share by an insurance's code (KenpoHasuu,
// KonenHasuu, KikinHasuu, KoyouHasuu) and threshold in sen (…HasuuR):
// 0 up, 1 down below the threshold and up from it, 2 down. Code 1 with a
// threshold outside 0 < R ≤ 100, and any other code, take the legal rule
// (50 sen or less dropped, more raised).
struct PremiumRounding {
    int code = 1;
    double thresholdSen = 50.1;
};
// base × rate rounded to the yen by the rounding (of the magnitude, the
// sign kept).
Currency premiumShare(Currency base, Rate rate, const PremiumRounding& rounding);

// Health (basic part), specific part and care of a standard amount:
// specific R(A×T), basic R(A×(K+T)) − specific, care R(A×(K+T+C)) − basic −
// specific (0 when care is 0).
struct HealthShares {
    Currency basic, specific, care;
    Currency total() const { return basic + specific + care; }
};
HealthShares healthShares(Currency standard, Rate kihon, Rate tokutei, Rate care, const PremiumRounding& rounding);

// Care applies in a premium month when the insured person is 40-64 in it:
// from the month of the day before his 40th birthday to the month before
// the month of the day before his 65th.
bool careApplies(const QDate& birthDay, int year, int month);
// How many of `months` premium months ending with (year, month) care applies in.
int careMonths(const QDate& birthDay, int year, int month, int months);

// The standard bonus amount: the pay cut to 1,000 yen, not below 0.
Currency standardBonus(Currency pay);
// The part of a standard bonus under a cap that earlier bonuses of the
// same period have partly used: min(standard, cap − earlier), not below 0.
Currency bonusUnderCap(Currency standard, Currency cap, Currency earlier);
// The health cap of a fiscal year (5,730,000; 5,400,000 before
// 2016-04-01) and the first day of the fiscal year of a pay date.
Currency healthBonusCap(const QDate& payDate);
QDate fiscalYearStart(const QDate& payDate);
// The pension cap of a calendar month: 1,500,000.
Currency pensionBonusCap();

// Employment insurance: the wage × the employee's rate, rounded by
// KoyouHasuu/KoyouHasuuR.
Currency employmentPremium(Currency wage, Rate rate, const PremiumRounding& rounding);
// Whether the exemption of the aged (MenjyoFlg) still holds for a wage of
// that closing date: only before 2020-04-01.
bool employmentExempt(bool menjyoFlg, const QDate& closingDate);

// ---------------------------------------------------------------- commuting

// The intervals of a commuting row (SikyuKankaku).
enum CommutingInterval { Monthly = 0, ThreeMonths = 1, SixMonths = 2, Daily = 3 };
struct CommutingRow {
    int interval = Monthly;
    Currency fare;       // TukinHi: the pass or the day's fare
    int startMonth = 0;  // StartMonth: 0 January … 11 December
};
struct CommutingSplit {
    Currency taxable, taxFree;
    Currency total() const { return taxable + taxFree; }
};
// Whether a 3- or 6-month row is paid in salary month m (1-12); monthly
// and daily rows are paid every month.
bool commutingDue(const CommutingRow& row, int month);
// The split of this month's payment of the rows against one tax-free
// limit a month, shared by the rows in order; a row paid for k months
// gets k months of its share. days: the days attended (daily rows),
// fractions of the day amount dropped. An unknown interval is refused.
CommutingSplit commutingSplit(const std::vector<CommutingRow>& rows, int month, double days, Currency limit);

// ---------------------------------------------------------------- installed tables

// One edition of an installed table, read once per database folder and
// kept. Each refuses, with a message naming the table and the year, a pay
// date whose edition is not installed or is installed empty: never an
// older edition in its place.
const MonthlyTaxTable& monthlyTaxTable(const db::Database& kubun, const QDate& payDate);
// The same edition read from the folder now, kept by the caller alone: what
// is kept for the runs is neither used nor touched.
MonthlyTaxTable readMonthlyTaxTable(const db::Database& kubun, const QDate& payDate);
const BonusRateTable& bonusRateTable(const db::Database& kubun, const QDate& payDate);
const ComputerRule& computerRule(const db::Database& kubun, const QDate& payDate);

struct CommutingLimit {
    int kind = 0;  // KotsuKikan
    QString name;
    Currency limit;  // a month
};
// The commuting table in force on the pay date, in kind order.
const std::vector<CommutingLimit>& commutingLimits(const db::Database& kubun, const QDate& payDate);
// The same table read from the folder now, kept by the caller alone.
std::vector<CommutingLimit> readCommutingLimits(const db::Database& kubun, const QDate& payDate);
// The limit of one kind on the pay date; refused when the kind is missing.
Currency commutingLimit(const db::Database& kubun, const QDate& payDate, int kotsuKikan);
Currency commutingLimitOf(const std::vector<CommutingLimit>& limits, const QDate& payDate, int kotsuKikan);

// The employee's employment-insurance rate (HihokenRitu, per mille) of a
// business kind (0 一般, 1 農林水産, 2 建設) in force on a date: the row of
// the latest start not after it. Refused when there is none.
struct EmploymentRateRow {
    int kind = 0;
    QDate start;
    Rate employee, employer;
};
const std::vector<EmploymentRateRow>& employmentRates(const db::Database& kubun);
Rate employmentRateOn(const std::vector<EmploymentRateRow>& rows, int kind, const QDate& date);

// Forgets every table read, so that data installed since are read again.
void clearPayRuleCache();
// A new run: a table read before is taken again only when its folder shows
// no change since (no row changed through its connection, no commit of
// another, the same structure); else it is read again when asked.
void recheckPayRuleCache();

}  // namespace wd::engine
