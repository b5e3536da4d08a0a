/*
 * Works out one employee's annual tax and the amount over- or under-withheld, all in whole-yen
 * integer arithmetic. yearEndRegime first turns the tax year into a law, a salary table and two
 * switches, and later steps branch on these instead of the year alone. computeNencho then takes
 * salary income, insurance, spouse, dependants, personal deductions, taxable income, tax and
 * settlement in that order, because each stage reads results the earlier ones left in the record.
 * The functions after it open single stages to other callers through the same helpers, so both
 * give the same figures. Nothing is kept between calls; the record passed in carries both input
 * and output.
 */
#include "engine/YearEndTax.h"

#include <algorithm>
#include <array>

namespace wd::engine {

// toStdString encodes as UTF-8 and message() decodes what() as UTF-8, so the Japanese text
// survives the trip through std::runtime_error.
YearEndRuleError::YearEndRuleError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

namespace {

// Rounds up for a positive a and a positive b: 25,001 / 2 gives 12,501. Zero or negative a takes
// plain division, since the added b - 1 would distort it.
Yen ceilDiv(Yen a, Yen b) { return a <= 0 ? a / b : (a + b - 1) / b; }

// The revision number formed by the first two characters of NendoNo.
int nendoNumber(const QString& nendoNo)
{
    // A code that does not start with a number counts as 0, which fails each revision test in
    // yearEndRegime and so selects the oldest rules the year allows.
    bool ok = false;
    const int n = nendoNo.left(2).toInt(&ok);
    return ok ? n : 0;
}

// Compares enumerators by position, so YearEndLaw must stay in chronological order and a new law
// must be inserted at its place in time.
bool lawFrom(const YearEndRegime& r, YearEndLaw law) { return r.law >= law; }

// The amounts of the 2026 reform, kept unchanged for 2027; each later year
// is added here only when its law is known.
bool amounts2026(const YearEndRegime& r) { return r.law == YearEndLaw::Y2026 || r.law == YearEndLaw::Y2027; }

// Salary income of the tables in force up to 2019 (A-D): the rows below
// 10,000,000 are common to all four.
Yen salaryIncomeOld(Yen q, char table)
{
    // The bands must stay in ascending order, as each test relies on the ones before it having
    // failed. Zero or negative pay also ends here with 0.
    if (q < 651'000)
        return 0;
    if (q < 1'619'000)
        return q - 650'000;
    if (q < 1'620'000)
        return 969'000;
    if (q < 1'622'000)
        return 970'000;
    if (q < 1'624'000)
        return 972'000;
    if (q < 1'628'000)
        return 974'000;
    // The middle bands apply the rate to pay cut down to a multiple of 4,000: 3,001,999 becomes
    // 3,000,000, and 70 % less 180,000 gives 1,920,000.
    const Yen a = q - q % 4'000;
    if (q < 1'800'000)
        return a * 6 / 10;
    if (q < 3'600'000)
        return a * 7 / 10 - 180'000;
    if (q < 6'600'000)
        return a * 8 / 10 - 540'000;
    // From here the uncut pay is used, and the division drops fractions of a yen.
    if (q < 10'000'000)
        return q * 9 / 10 - 1'200'000;
    // The tables part only from 10,000,000, where each gives 7,800,000. B and C then follow the 95
    // % line until their deduction reaches its cap: at 15,000,000 B gives 12,550,000 by either
    // formula.
    switch (table) {
    case 'A':
        return q * 95 / 100 - 1'700'000;
    case 'B':
        return q < 15'000'000 ? q * 95 / 100 - 1'700'000 : q - 2'450'000;
    case 'C':
        return q < 12'000'000 ? q * 95 / 100 - 1'700'000 : q - 2'300'000;
    // D, with the deduction capped at 2,200,000 from the start of this band; another letter would
    // land here too.
    default:
        return q - 2'200'000;
    }
}

// Salary income from 2020: E (2020-2024), F (2025), G (2026). The three
// differ only in the minimum deduction at the bottom.
Yen salaryIncomeNew(Yen q, char table)
{
    const Yen a = q - q % 4'000;
    // Each branch settles only its lowest pay bands and lets the rest fall through to the shared
    // rows below. The joins are level: table F at 1,900,000 gives 1,250,000 by both formulas.
    if (table == 'E') {
        if (q < 551'000)
            return 0;
        if (q < 1'619'000)
            return q - 550'000;
        // Reuses the old stepped rows raised by 100,000, so 1,620,000 gives 970,000 + 100,000. The
        // letter passed does not matter, because these rows lie below the point where the old
        // tables differ.
        if (q < 1'628'000)
            return salaryIncomeOld(q, 'D') + 100'000;
        if (q < 1'800'000)
            return a * 6 / 10 + 100'000;
    } else if (table == 'F') {
        if (q < 651'000)
            return 0;
        if (q < 1'900'000)
            return q - 650'000;
    } else {
        // G starts level with its neighbours as well: 2,191,000 less 740,000 is the 1,451,000 of
        // the next step, and at 2,200,000 the shared row gives 1,460,000.
        if (q < 741'000)
            return 0;
        if (q < 2'191'000)
            return q - 740'000;
        if (q < 2'193'000)
            return 1'451'000;
        if (q < 2'196'000)
            return 1'453'000;
        if (q < 2'200'000)
            return 1'456'000;
    }
    if (q < 3'600'000)
        return a * 7 / 10 - 80'000;
    if (q < 6'600'000)
        return a * 8 / 10 - 440'000;
    if (q < 8'500'000)
        return q * 9 / 10 - 1'100'000;
    // The deduction stays at 1,950,000 from here on; at 8,500,000 both this and the row above give
    // 6,550,000.
    return q - 1'950'000;
}

// Life insurance scales, rounded up to the yen.
Yen lifeNew(Yen p)
{
    // A negative premium counts as 0. The pieces meet at their limits: 40,000 gives 30,000 and
    // 80,000 gives the full 40,000.
    if (p <= 20'000)
        return std::max<Yen>(p, 0);
    if (p <= 40'000)
        return ceilDiv(p, 2) + 10'000;
    if (p <= 80'000)
        return ceilDiv(p, 4) + 20'000;
    return 40'000;
}

// Same shape as lifeNew with wider bands and a higher ceiling: 60,001 gives 15,001 + 25,000 =
// 40,001.
Yen lifeOld(Yen p)
{
    if (p <= 25'000)
        return std::max<Yen>(p, 0);
    if (p <= 50'000)
        return ceilDiv(p, 2) + 12'500;
    if (p <= 100'000)
        return ceilDiv(p, 4) + 25'000;
    return 50'000;
}

// The 2026 scale of the new-scheme general premium of an employee with a
// dependant under 23.
Yen lifeNew2026(Yen p)
{
    if (p <= 30'000)
        return std::max<Yen>(p, 0);
    if (p <= 60'000)
        return ceilDiv(p, 2) + 15'000;
    if (p <= 120'000)
        return ceilDiv(p, 4) + 30'000;
    return 60'000;
}

// General or pension deduction: the old scheme alone, or both together
// up to the cap, whichever is larger.
Yen lifeCombined(Yen newPart, Yen oldPart, Yen cap)
{
    // The cap binds the sum, not the old part alone. With 10,000 new, 45,000 old and a cap of
    // 40,000 the sum is cut to 40,000, but the old part wins with 45,000.
    return std::max(oldPart, std::min(newPart + oldPart, cap));
}

// Spouse special deduction before 2018: bands "from ... to below".
Yen spouseSpecialOld(Yen s)
{
    // The first number is an exclusive upper bound: 399,999 still earns 380,000, while 400,000
    // moves to 360,000. From 760,000 the result is 0.
    static constexpr std::array<std::pair<Yen, Yen>, 9> bands{{{400'000, 380'000},
                                                               {450'000, 360'000},
                                                               {500'000, 310'000},
                                                               {550'000, 260'000},
                                                               {600'000, 210'000},
                                                               {650'000, 160'000},
                                                               {700'000, 110'000},
                                                               {750'000, 60'000},
                                                               {760'000, 30'000}}};
    if (s <= 380'000)
        return 0;
    for (const auto& [below, amount] : bands)
        if (s < below)
            return amount;
    return 0;
}

// The employee's column from 2018: 0 up to 9,000,000, 1 up to 9,500,000,
// 2 up to 10,000,000; -1 above, where no spouse deduction applies.
int spouseColumn(Yen income)
{
    // The result indexes the amount arrays directly, so callers must test for -1 before using it.
    if (income <= 9'000'000)
        return 0;
    if (income <= 9'500'000)
        return 1;
    if (income <= 10'000'000)
        return 2;
    return -1;
}

// One limit serves three purposes: the ceiling of the spouse deduction, the floor of the spouse
// special deduction and the floor of the specific-relative deduction. A law added without its own
// case would fall to the 380,000 of the years before 2020.
Yen spouseLimit(const YearEndRegime& r)
{
    switch (r.law) {
    case YearEndLaw::Y2020:
    case YearEndLaw::Y2024:
        return 480'000;
    case YearEndLaw::Y2025:
        return 580'000;
    case YearEndLaw::Y2026:
    case YearEndLaw::Y2027:
        return 620'000;
    default:
        return 380'000;
    }
}

// The upper limits of the spouse special bands from 2020; the 2018-2019
// limits lie 100,000 below them.
constexpr std::array<Yen, 9> kSpouseUpper2020{950'000,   1'000'000, 1'050'000, 1'100'000, 1'150'000,
                                              1'200'000, 1'250'000, 1'300'000, 1'330'000};
// For 2018-2019 band 0 thus ends at 850,000 instead of 950,000.
Yen spouseUpper(size_t band, const YearEndRegime& r)
{
    return kSpouseUpper2020[band] - (r.law == YearEndLaw::Y2018 ? 100'000 : 0);
}

// Spouse special deduction from 2018: bands "above ... up to".
Yen spouseSpecialNew(Yen s, int column, const YearEndRegime& r)
{
    static constexpr std::array<std::array<Yen, 3>, 9> amounts{{{380'000, 260'000, 130'000},
                                                                {360'000, 240'000, 120'000},
                                                                {310'000, 210'000, 110'000},
                                                                {260'000, 180'000, 90'000},
                                                                {210'000, 140'000, 70'000},
                                                                {160'000, 110'000, 60'000},
                                                                {110'000, 80'000, 40'000},
                                                                {60'000, 40'000, 20'000},
                                                                {30'000, 20'000, 10'000}}};
    // The column test must come before the array access below. A spouse at or under the limit
    // belongs to the ordinary deduction, so the two do not overlap.
    if (column < 0 || s <= spouseLimit(r))
        return 0;
    // The first upper limit not exceeded selects the row: in 2025 a spouse income of 1,000,000 in
    // column 1 stops at band 1 and gives 240,000.
    for (size_t i = 0; i < kSpouseUpper2020.size(); ++i)
        if (s <= spouseUpper(i, r))
            return amounts[i][column];
    return 0;
}

Yen basicDeduction(Yen income, const YearEndRegime& r)
{
    if (!lawFrom(r, YearEndLaw::Y2020))
        return 380'000;
    // The high-income steps come first because they are common to the laws from 2020. The tests
    // are strict, so exactly 23,500,000 still gets the amount of the year's own tiers below.
    if (income > 25'000'000)
        return 0;
    if (income > 24'500'000)
        return 160'000;
    if (income > 24'000'000)
        return 320'000;
    if (income > 23'500'000)
        return 480'000;
    if (r.law == YearEndLaw::Y2025) {
        if (income <= 1'320'000)
            return 950'000;
        if (income <= 3'360'000)
            return 880'000;
        if (income <= 4'890'000)
            return 680'000;
        if (income <= 6'550'000)
            return 630'000;
        return 580'000;
    }
    if (amounts2026(r)) {
        if (income <= 4'890'000)
            return 1'040'000;
        if (income <= 6'550'000)
            return 670'000;
        return 620'000;
    }
    // Reached under the Y2020 and Y2024 laws, which have no lower tiers.
    return 480'000;
}

Yen studentIncomeLimit(const YearEndRegime& r)
{
    switch (r.law) {
    case YearEndLaw::Y2020:
    case YearEndLaw::Y2024:
        return 750'000;
    case YearEndLaw::Y2025:
        return 850'000;
    case YearEndLaw::Y2026:
    case YearEndLaw::Y2027:
        return 890'000;
    default:
        return 650'000;
    }
}

// Age on 31 December of the tax year; one born on 1 January is a year
// older by then, as ages are counted.
int ageAtYearEnd(const QDate& birth, int year)
{
    // For tax year 2025, a birth on 1 January 2007 counts as 19 and one on 2 January 2007 as 18,
    // which decides entry to the 19-22 range.
    int age = year - birth.year();
    if (birth.month() == 1 && birth.day() == 1)
        ++age;
    return age;
}

// Specific-relative special deduction of one relative aged 19-22.
Yen specificRelative(Yen s, const YearEndRegime& r)
{
    // Unlike spouseSpecialOld, the first number is an inclusive upper bound: 900,000 gives 610,000
    // and 900,001 gives 510,000.
    static constexpr std::array<std::pair<Yen, Yen>, 9> bands{{{850'000, 630'000},
                                                               {900'000, 610'000},
                                                               {950'000, 510'000},
                                                               {1'000'000, 410'000},
                                                               {1'050'000, 310'000},
                                                               {1'100'000, 210'000},
                                                               {1'150'000, 110'000},
                                                               {1'200'000, 60'000},
                                                               {1'230'000, 30'000}}};
    if (s <= spouseLimit(r))
        return 0;
    for (const auto& [upTo, amount] : bands)
        if (s <= upTo)
            return amount;
    return 0;
}

bool hasDependantUnder23(const YearEndDependants& d)
{
    // General dependants enter through IppanU23, not Ippan, because Ippan has no age limit.
    return d.Nensyo + d.Tokutei + d.IppanU23 > 0;
}

// The first family row, when it is a spouse claimed for withholding.
const YearEndFamily* claimedSpouse(const std::vector<YearEndFamily>& family)
{
    // Only the first row is looked at, so a spouse must lead the list. The returned pointer refers
    // into the caller's vector and holds only while that vector is unchanged.
    if (family.empty() || family.front().GroupKbn != 0 || family.front().Gensen != 0)
        return nullptr;
    return &family.front();
}

// The general life scale of an employee with a dependant under 23.
bool under23LifeScale(const YearEndDependants& dep, const YearEndRegime& r)
{
    return amounts2026(r) && hasDependantUnder23(dep);
}

void computeLifeInsurance(NenchoRec& rec, const YearEndDependants& dep, const YearEndRegime& r)
{
    // Clearing first means a record with CalcFlg off ends with zeros rather than amounts from an
    // earlier run.
    rec.ISeimeiKoujyo = rec.KaigoKoujyo = rec.NenkinKoujyo = rec.SeimeiKoujyo = 0;
    if (!rec.CalcFlg)
        return;
    // Only the new-scheme general premium changes scale. A new premium of 70,000 alone gives
    // 47,500 here and 37,500 on the ordinary scale. The caps must agree with generalLifeCap.
    if (under23LifeScale(dep, r))
        rec.ISeimeiKoujyo = lifeCombined(lifeNew2026(rec.ISeimeiHoken), lifeOld(rec.ISeimeiHoken2), 60'000);
    else
        rec.ISeimeiKoujyo = lifeCombined(lifeNew(rec.ISeimeiHoken), lifeOld(rec.ISeimeiHoken2), 40'000);
    rec.KaigoKoujyo = lifeNew(rec.KaigoHoken);
    rec.NenkinKoujyo = lifeCombined(lifeNew(rec.NenkinHoken), lifeOld(rec.NenkinHoken2), 40'000);
    // Only the total is held to 120,000. The parts keep their own values, and with old contracts
    // at 50,000 each they may add up to more.
    rec.SeimeiKoujyo = std::min<Yen>(rec.ISeimeiKoujyo + rec.KaigoKoujyo + rec.NenkinKoujyo, 120'000);
}

void computeNonLifeInsurance(NenchoRec& rec)
{
    rec.LSongaiKoujyo = rec.SSongaiKoujyo = rec.SongaiKoujyo = 0;
    if (!rec.CalcFlg)
        return;
    // Counts yen for yen between 0 and 50,000.
    rec.SSongaiKoujyo = std::clamp<Yen>(rec.SSongaiHoken, 0, 50'000);
    const Yen p = rec.LSongaiHoken;
    // In the middle band half is rounded up before 5,000 is added: 10,001 gives 5,001 + 5,000 =
    // 10,001, so it joins the first band without a step.
    rec.LSongaiKoujyo = p <= 10'000 ? std::max<Yen>(p, 0) : p <= 20'000 ? ceilDiv(p, 2) + 5'000 : 15'000;
    rec.SongaiKoujyo = std::min<Yen>(rec.SSongaiKoujyo + rec.LSongaiKoujyo, 50'000);
}

// Widow, widower, single parent, aged person and working student.
Yen otherPersonal(const NenchoRec& rec, const YearEndDependants& dep, Yen income,
                  const YearEndRegime& r)
{
    Yen total = 0;
    // The aged-person deduction was abolished long before any year here
    // that the older tables are still asked for.
    if (dep.RonenKbn && r.year < 2016 && income <= 10'000'000)
        total += 500'000;
    // The statuses come from the same function the printed forms use, so the amounts and the marks
    // rest on one decision. Each granted status adds its own amount to the total.
    const YearEndStatus s = yearEndStatus(rec.Sex, dep, income, r);
    if (s.singleParent)
        total += r.law == YearEndLaw::Y2027 ? 380'000 : 350'000;
    if (s.widow)
        total += 270'000;
    if (s.specialWidow)
        total += 350'000;
    // The older branch gave the special amount by the mark alone.
    if (s.widower)
        total += dep.Kafu == 1 ? 350'000 : 270'000;
    if (s.workingStudent)
        total += 270'000;
    return total;
}

}  // namespace

YearEndRegime yearEndRegime(int year, const QString& nendoNo)
{
    YearEndRegime r;
    r.year = year;
    // Checked before any rule is chosen. Raising kNewestYearEndYear alone would send the new year
    // into the last branch below and apply the 2027 law to it.
    if (year > kNewestYearEndYear)
        throw YearEndRuleError(
            QStringLiteral("%1年分の年末調整の計算規則が登録されていないため、計算できません。"
                           "%2年分までの規則に対応しています。")
                .arg(year)
                .arg(kNewestYearEndYear));
    if (year <= 2016) {
        // Up to 2016 a rule needs both the year and a high enough revision number: 2016 with
        // revision 15 has the surtax but stays on table B, and revision 16 moves it to C. Table A
        // depends on the year alone.
        const int n = nendoNumber(nendoNo);
        r.law = YearEndLaw::Before2017;
        r.rules2011 = year >= 2011 && n >= 11;
        r.surtax = year >= 2013 && n >= 13;
        r.salaryTable = year < 2013 ? 'A' : (year >= 2016 && n >= 16) ? 'C' : 'B';
        return r;
    }
    // From 2017 the revision code is no longer consulted and both switches stay on.
    r.rules2011 = true;
    r.surtax = true;
    if (year == 2017) {
        r.law = YearEndLaw::Y2017;
        r.salaryTable = 'D';
    } else if (year <= 2019) {
        r.law = YearEndLaw::Y2018;
        r.salaryTable = 'D';
    } else if (year <= 2023) {
        r.law = YearEndLaw::Y2020;
        r.salaryTable = 'E';
    } else if (year == 2024) {
        r.law = YearEndLaw::Y2024;
        r.salaryTable = 'E';
    } else if (year == 2025) {
        r.law = YearEndLaw::Y2025;
        r.salaryTable = 'F';
    } else if (year == 2026) {
        r.law = YearEndLaw::Y2026;
        r.salaryTable = 'G';
    } else {
        // The minimum salary-income deduction of 740,000 holds for 2026 and
        // 2027 alike.
        r.law = YearEndLaw::Y2027;
        r.salaryTable = 'G';
    }
    return r;
}

Yen salaryIncome(Yen pay, const YearEndRegime& regime)
{
    // Table letters are compared by order, so a later table must take a letter after E and have
    // its own branch in salaryIncomeNew.
    if (regime.salaryTable >= 'E')
        return salaryIncomeNew(pay, regime.salaryTable);
    return salaryIncomeOld(pay, regime.salaryTable);
}

// Each band applies its rate to the whole amount and subtracts a constant that makes up for the
// lower rates beneath: 5,000,000 gives 1,000,000 - 427,500 = 572,500. With income in whole
// thousands the percentages divide exactly.
Yen incomeTax(Yen t)
{
    if (t <= 0)
        return 0;
    if (t <= 1'950'000)
        return t * 5 / 100;
    if (t <= 3'300'000)
        return t * 10 / 100 - 97'500;
    if (t <= 6'950'000)
        return t * 20 / 100 - 427'500;
    if (t <= 9'000'000)
        return t * 23 / 100 - 636'000;
    if (t <= 18'000'000)
        return t * 33 / 100 - 1'536'000;
    if (t <= 40'000'000)
        return t * 40 / 100 - 2'796'000;
    return t * 45 / 100 - 4'796'000;
}

bool incomeAdjustmentApplies(Yen pay, const YearEndDependants& dep, const YearEndRegime& r)
{
    return lawFrom(r, YearEndLaw::Y2020) && pay > 8'500'000 &&
           (hasDependantUnder23(dep) || dep.TokuSyogai + dep.DoTokuSyogai > 0);
}

Yen incomeAdjustment(Yen pay, const YearEndDependants& dep, const YearEndRegime& r)
{
    if (!incomeAdjustmentApplies(pay, dep, r))
        return 0;
    // Pay is first cut to 10,000,000, so the result tops out at 150,000. Pay of 9,000,001 exceeds
    // the threshold by 500,001 and gives 50,001.
    return std::min<Yen>(ceilDiv((std::min<Yen>(pay, 10'000'000) - 8'500'000), 10), 150'000);
}

void computeNencho(NenchoRec& rec, const YearEndDependants& dep,
                   const std::vector<YearEndFamily>& family, const YearEndRegime& r)
{
    const Yen total = rec.kazeiTotal();
    // Exactly 20,000,000 is still adjusted. The flag is only cleared here, not set, so a caller
    // reusing the record with lower pay must set it again.
    if (total > kNoAdjustmentAbove)
        rec.CalcFlg = false;
    // Method 6 and a cleared flag both mean no adjustment: pay then counts as 0, and the salary
    // income and the tax follow to 0.
    const bool adjusted = rec.CalcFlg && rec.NenchoSyori != 6;

    // Salary income, and from 2020 the income-amount adjustment.
    const Yen q = adjusted ? total : 0;
    Yen k = salaryIncome(q, r);
    rec.SyotokuChosei = adjusted ? incomeAdjustment(q, dep, r) : 0;
    k = std::max<Yen>(k - rec.SyotokuChosei, 0);
    rec.KoujyoGoKingaku = k;
    // This total, taken after the adjustment deduction, is what the spouse, basic and personal
    // deductions test. It must therefore be fixed before them.
    const Yen income = yearEndIncome(k, rec.SonotaSyotoku, adjusted);

    computeLifeInsurance(rec, dep, r);
    computeNonLifeInsurance(rec);

    // Spouse.
    if (!dep.KojoHaiguKbn && !dep.HaiguKbn)
        rec.HaiguSyotoku = 0;
    const YearEndFamily* spouse = claimedSpouse(family);
    const bool since2018 = lawFrom(r, YearEndLaw::Y2018);
    rec.HaiguTokuKoujyo = 0;
    // Needs HaiguKbn only, whereas the ordinary deduction below needs KojoHaiguKbn and a claimed
    // family row. The income tested in both is the declared HaiguSyotoku, not the Syotoku of the
    // row.
    if (rec.CalcFlg && dep.HaiguKbn && rec.NenchoSyori != 6)
        rec.HaiguTokuKoujyo = since2018 ? spouseSpecialNew(rec.HaiguSyotoku, spouseColumn(income), r)
                                        : spouseSpecialOld(rec.HaiguSyotoku);
    rec.HaiguKoujyo = 0;
    if (dep.KojoHaiguKbn && spouse && rec.HaiguSyotoku <= spouseLimit(r)) {
        static constexpr std::array<Yen, 3> general{380'000, 260'000, 130'000};
        static constexpr std::array<Yen, 3> elderly{480'000, 320'000, 160'000};
        // Before 2018 the ordinary deduction does not depend on the employee's income, so the
        // first, full column is used.
        const int column = since2018 ? spouseColumn(income) : 0;
        if (column >= 0) {
            // FuyoKbn picks the amount: 0 the general and 3 the elderly one. Another value leaves
            // the deduction at 0.
            if (spouse->FuyoKbn == 0)
                rec.HaiguKoujyo = general[column];
            else if (spouse->FuyoKbn == 3)
                rec.HaiguKoujyo = elderly[column];
        }
        if (!r.rules2011 && spouse->DokyoKbn == 0 && spouse->SyogaiKbn == 1)
            rec.HaiguKoujyo += 350'000;
    }

    // Dependants and disability.
    rec.FuyouKoujyo = 380'000 * (dep.Ippan + dep.Tokutei + dep.Rojin + dep.DokyoRosin) +
                      200'000 * dep.DokyoRosin + 250'000 * dep.Tokutei + 100'000 * dep.Rojin;
    // Under the older rules the extra 350,000 for a co-resident special disabled relative is added
    // here, as it was for the spouse above.
    if (!r.rules2011)
        for (const auto& f : family)
            if (f.GroupKbn == 1 && f.Gensen == 0 && f.DokyoKbn == 0 && f.SyogaiKbn == 1)
                rec.FuyouKoujyo += 350'000;
    // The two rule sets reach the same sum by different routes: 400,000 here plus the 350,000
    // already added above, or 750,000 here at once.
    rec.SyogaiKoujyo = (r.rules2011 ? 750'000 : 400'000) * dep.DoTokuSyogai +
                       400'000 * dep.TokuSyogai + 270'000 * dep.IppanSyogai;

    rec.KisoKoujyo = basicDeduction(income, r);
    rec.SonotaKoujyo = otherPersonal(rec, dep, income, r);
    rec.JinteiKoujyo = rec.KisoKoujyo + rec.HaiguKoujyo + rec.FuyouKoujyo + rec.SyogaiKoujyo +
                       rec.SonotaKoujyo;

    // Kept out of JinteiKoujyo and added to the total on its own.
    rec.TokuteiSinzoku = 0;
    if (adjusted && lawFrom(r, YearEndLaw::Y2025))
        for (const auto& f : family)
            if (f.GroupKbn == 1 && f.BirthDay.isValid()) {
                // Age is taken at the end of the tax year, not today, so recalculating an old year
                // gives the same result.
                const int age = ageAtYearEnd(f.BirthDay, r.year);
                if (age >= 19 && age <= 22)
                    rec.TokuteiSinzoku += specificRelative(f.Syotoku, r);
            }

    // Total deductions and taxable income.
    if (income > 10'000'000)
        rec.HaiguTokuKoujyo = 0;
    // JinteiKoujyo already holds the five personal deductions, so they must not be listed again.
    // The two special deductions are outside it and are added once here.
    rec.SyotokuKoujyo = rec.syahoTotal() + rec.KigyouKyosai + rec.SyahoSinkoku + rec.SeimeiKoujyo +
                        rec.SongaiKoujyo + rec.HaiguTokuKoujyo + rec.JinteiKoujyo + rec.TokuteiSinzoku;
    // Division and multiplication cut the result to whole thousands: 3,000,000 less 1,234,567 is
    // 1,765,433 and becomes 1,765,000. Deductions above the salary income give a negative value,
    // which the next line turns into 0.
    Yen t = k > 0 ? (k - rec.SyotokuKoujyo) / 1'000 * 1'000 : 0;
    rec.SabikiKazei = std::max<Yen>(t, 0);

    // Tax, credit, the 2024 reduction and the surtax.
    rec.Nenzei = incomeTax(rec.SabikiKazei);
    rec.TeiritsuKoujyo = 0;
    rec.ZeigakuSabiki = 0;
    if (rec.Nenzei > 0) {
        // The housing credit can bring the tax down to 0 but not below, so an unused remainder is
        // not refunded.
        Yen afterCredit = std::max<Yen>(rec.Nenzei - rec.JyutakuKoujyo, 0);
        if (r.law == YearEndLaw::Y2024 && adjusted && income <= 18'050'000) {
            // Records only what the tax can absorb: three persons allow 90,000, but with 70,000 of
            // tax left the field shows 70,000 and the tax becomes 0.
            rec.TeiritsuKoujyo = std::min<Yen>(30'000 * flatReductionPersons(rec, dep), afterCredit);
            afterCredit -= rec.TeiritsuKoujyo;
        }
        rec.ZeigakuSabiki = afterCredit;
        // Multiplying before dividing lets the surtax and the cut to 100 yen happen with a single
        // rounding: 123,456 * 1,021 / 100,000 is 1,260, giving 126,000. Rounding the surtax first
        // could change the result.
        rec.NenchoNenzei = r.surtax ? afterCredit * 1'021 / 100'000 * 100 : afterCredit / 100 * 100;
    } else {
        rec.NenchoNenzei = 0;
    }
    rec.KakuteiNenzei = rec.NenchoNenzei;

    // The monthly reductions were not collected from the employee, so they come off the tax
    // counted as withheld.
    const Yen withheld = rec.gensenTotal() - rec.genzeiTotal();
    if (rec.KakuteiNenzei > 0) {
        // Positive means tax still to collect, negative a refund: 126,000 due against 140,000
        // withheld gives -14,000, which kanpu() shows as 14,000.
        rec.KabusokuKin = rec.KakuteiNenzei - withheld;
    } else {
        rec.KakuteiNenzei = 0;
        // With no tax due, everything withheld goes back.
        rec.KabusokuKin = -withheld;
    }

    if (rec.NenchoSyori == 6) {
        rec.KoujyoGoKingaku = rec.HaiguTokuKoujyo = 0;
        rec.ISeimeiKoujyo = rec.KaigoKoujyo = rec.NenkinKoujyo = rec.SeimeiKoujyo = 0;
        rec.LSongaiKoujyo = rec.SSongaiKoujyo = rec.SongaiKoujyo = 0;
    }
    // Must come last. The personal deductions and KabusokuKin were computed above even without an
    // adjustment, and KabusokuKin then holds the whole withheld tax as a refund. Clearing it here
    // stops that from being paid out.
    if (rec.NenchoSyori == 6 || !rec.CalcFlg) {
        rec.KoujyoGoKingaku = 0;
        rec.KisoKoujyo = rec.HaiguKoujyo = rec.FuyouKoujyo = rec.SyogaiKoujyo = rec.SonotaKoujyo = 0;
        rec.JinteiKoujyo = rec.SyotokuKoujyo = rec.KabusokuKin = 0;
        rec.SyotokuChosei = rec.TokuteiSinzoku = rec.TeiritsuKoujyo = 0;
    }
}

void lifeInsuranceDeductions(NenchoRec& rec, const YearEndDependants& dep, const YearEndRegime& regime)
{
    // Changes only the life deduction fields, so a window can call it without running the whole
    // adjustment.
    computeLifeInsurance(rec, dep, regime);
}

void nonLifeInsuranceDeductions(NenchoRec& rec)
{
    computeNonLifeInsurance(rec);
}

Yen spouseSpecialDeduction(Yen spouseIncome, Yen employeeIncome, const YearEndRegime& regime)
{
    // The employee's income is ignored for these years; computeNencho applies the 10,000,000
    // ceiling itself.
    if (!lawFrom(regime, YearEndLaw::Y2018))
        return spouseSpecialOld(spouseIncome);
    return spouseSpecialNew(spouseIncome, spouseColumn(employeeIncome), regime);
}

Yen generalLifeCap(const YearEndDependants& dep, const YearEndRegime& regime)
{
    return under23LifeScale(dep, regime) ? 60'000 : 40'000;
}

Yen dependantIncomeLimit(const YearEndRegime& regime)
{
    return spouseLimit(regime);
}

YearEndStatus yearEndStatus(int sex, const YearEndDependants& dep, Yen income, const YearEndRegime& r)
{
    YearEndStatus s;
    if (lawFrom(r, YearEndLaw::Y2020)) {
        // Above 5,000,000 neither status is granted. The single-parent mark is tested first and
        // for either sex, so a woman with both marks gets only that one.
        if (income <= 5'000'000) {
            if (dep.HitorioyaKbn)
                s.singleParent = true;
            else if (dep.KafuKbn && sex == 1)
                s.widow = true;
        }
    } else {
        // Nensyo counts as a dependant here although it adds nothing to FuyouKoujyo.
        const int d = dep.Ippan + dep.Nensyo + dep.Tokutei + dep.Rojin + dep.DokyoRosin;
        // Above 5,000,000 only a woman with dependants qualifies, and for the general status
        // whatever Kafu says. At or below it, dependants open the special and widower statuses;
        // without them only the general widow remains.
        if (income > 5'000'000) {
            s.widow = d > 0 && sex == 1 && dep.KafuKbn;
        } else if (d > 0) {
            if (dep.KafuKbn && (dep.Kafu == 0 || dep.Kafu == 1)) {
                if (sex == 1)
                    (dep.Kafu == 0 ? s.widow : s.specialWidow) = true;
                else
                    s.widower = true;
            }
        } else {
            s.widow = sex == 1 && dep.KafuKbn;
        }
    }
    // Independent of the statuses above, so it can be granted together with one of them.
    s.workingStudent = dep.GakuseiKbn && income <= studentIncomeLimit(r);
    return s;
}

Yen yearEndIncome(Yen salaryIncome, Yen otherIncome, bool adjusted)
{
    // A declared loss counts as 0 and does not lower the salary income.
    return salaryIncome + (adjusted ? std::max<Yen>(otherIncome, 0) : 0);
}

int flatReductionPersons(const NenchoRec& rec, const YearEndDependants& dep)
{
    // The limit is a fixed 480,000 because computeNencho uses the count only under the 2024 law.
    // HaiguKbn is enough, even where no spouse deduction applies.
    const bool spouseCounts = dep.HaiguKbn && rec.HaiguSyotoku <= 480'000;
    // The leading 1 is the employee. With a counted spouse and two dependants the result is 4,
    // worth 120,000 of reduction.
    return 1 + (spouseCounts ? 1 : 0) + dep.Ippan + dep.Nensyo + dep.Tokutei + dep.Rojin + dep.DokyoRosin;
}

int spouseColumnOf(Yen employeeIncome)
{
    return spouseColumn(employeeIncome);
}

std::array<SpouseSpecialBand, 11> spouseSpecialTable(Yen employeeIncome, const YearEndRegime& regime)
{
    std::array<SpouseSpecialBand, 11> t{};
    if (!lawFrom(regime, YearEndLaw::Y2018)) {
        // Each line ends one yen before the next begins, and its amount is looked up at its first
        // yen. The line from 750,000 runs to 759,999 with 30,000; the last has no upper end and
        // gives 0.
        static constexpr std::array<Yen, 10> from{380'001, 400'000, 450'000, 500'000, 550'000,
                                                  600'000, 650'000, 700'000, 750'000, 760'000};
        t[0] = {0, 380'000, 0};
        for (size_t i = 0; i < from.size(); ++i) {
            t[i + 1].from = from[i];
            t[i + 1].to = i + 1 < from.size() ? from[i + 1] - 1 : 0;
            t[i + 1].amount = spouseSpecialOld(from[i]);
        }
        return t;
    }
    // Above 10,000,000 the column is -1: the bands are still filled in, but each amount is 0.
    const int column = spouseColumn(employeeIncome);
    t[0] = {0, spouseLimit(regime), 0};
    for (size_t i = 0; i < kSpouseUpper2020.size(); ++i) {
        const Yen from = t[i].to + 1;
        t[i + 1] = {from, spouseUpper(i, regime), spouseSpecialNew(from, column, regime)};
    }
    // Opens one yen above the last band, at 1,330,001 from 2020.
    t[10] = {t[9].to + 1, 0, 0};
    return t;
}

int ageAtYearEndOf(const QDate& birth, int year)
{
    return ageAtYearEnd(birth, year);
}

Yen specificRelativeDeduction(Yen income, int age, const YearEndRegime& regime)
{
    // Checks the law and the age that computeNencho tests in its own loop. The age should be the
    // one ageAtYearEndOf gives for the same tax year.
    if (!lawFrom(regime, YearEndLaw::Y2025) || age < 19 || age > 22)
        return 0;
    return specificRelative(income, regime);
}

}  // namespace wd::engine
