// The year-end tax adjustment of one employee as a plain calculation: the
// year's sums and declarations in, every deduction, the annual tax and the
// over/under amount out. No table is touched here; uNencho gathers the
// inputs from the company's tables and writes the result back.
//
// Amounts are whole yen. The law in force is chosen by the tax year; the
// years up to 2016 follow the older tables, selected as before by the
// company's revision code (NendoNo). A year newer than the newest rules
// known here is refused rather than computed under old law.
#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <array>
#include <stdexcept>
#include <vector>

namespace wd::engine {

using Yen = qint64;

// Raised for a tax year whose rules are not known.
class YearEndRuleError : public std::runtime_error {
public:
    explicit YearEndRuleError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// The body of law applied to a tax year.
enum class YearEndLaw {
    Before2017,  // the older tables, switched by NendoNo
    Y2017,       // 2,200,000 cap on the salary deduction
    Y2018,       // spouse tables by the employee's income (2018-2019)
    Y2020,       // new salary and basic deductions, single parent (2020-2023)
    Y2024,       // as 2020 with the flat-amount reduction
    Y2025,       // basic deduction tiers, specific-relative deduction
    Y2026,       // the reform of 2026 (in force 2026-12-01 for the whole year)
    Y2027,       // as 2026 but the single-parent deduction of 380,000
};

struct YearEndRegime {
    int year = 0;
    YearEndLaw law = YearEndLaw::Before2017;
    char salaryTable = 'C';     // A-G: the salary income deduction table
    bool rules2011 = true;      // disability and co-resident special disabled
    bool surtax = true;         // the 2.1% surtax (from 2027 1% defence and 1.1% reconstruction:
                                // the same 102.1% of the tax, cut to 100 yen)
};

// Chooses the rules of tax year Y; nendoNo only matters up to 2016.
// Throws YearEndRuleError for a year after the newest regime.
YearEndRegime yearEndRegime(int year, const QString& nendoNo);

// The newest tax year the calculation knows.
constexpr int kNewestYearEndYear = 2027;

// Above this taxable pay of the year no adjustment is made.
constexpr Yen kNoAdjustmentAbove = 20'000'000;

// The dependants' summary of the employee (tFuyouSet) and the fields the
// later law needs.
struct YearEndDependants {
    bool HaiguKbn = false;      // has a spouse
    bool KojoHaiguKbn = false;  // the spouse deduction applies
    int Ippan = 0, Nensyo = 0, Tokutei = 0, Rojin = 0, DokyoRosin = 0;
    int DoTokuSyogai = 0, TokuSyogai = 0, IppanSyogai = 0;
    bool RonenKbn = false, KafuKbn = false;
    int Kafu = 0;               // 0 general, 1 special
    bool GakuseiKbn = false;
    int IppanU23 = 0;           // general dependants aged 16-18 (under 23)
    bool HitorioyaKbn = false;  // single parent, as declared
};

// One family row (tFamily), in key order.
struct YearEndFamily {
    int GroupKbn = 1;  // 0 spouse, 1 other family
    int Gensen = 0, FuyoKbn = 0, DokyoKbn = 0, SyogaiKbn = 0;
    QDate BirthDay;
    Yen Syotoku = 0;   // the relative's estimated income of the year
};

// The working record of one employee's adjustment.
struct NenchoRec {
    int Syain = 0;
    int NenchoSyori = 6;
    bool CalcFlg = true;
    int Sex = 0;  // 1 a woman

    // Sums of the year.
    Yen KazeiKyuyo = 0, KazeiSyoyo = 0, KazeiGenbutsu = 0, KazeiZensyoku = 0;
    Yen SyahoKyuyo = 0, SyahoSyoyo = 0, SyahoZensyoku = 0;
    Yen GensenKyuyo = 0, GensenSyoyo = 0, GensenZensyoku = 0;
    Yen GenzeiKyuyo = 0, GenzeiSyoyo = 0;

    // Declared.
    Yen HaiguSyotoku = 0;
    Yen ISeimeiHoken = 0, ISeimeiHoken2 = 0, KaigoHoken = 0, NenkinHoken = 0, NenkinHoken2 = 0;
    Yen LSongaiHoken = 0, SSongaiHoken = 0;
    Yen SyahoSinkoku = 0, KigyouKyosai = 0, KigyouKyosaiK = 0, KokuminNenkin = 0;
    Yen JyutakuKoujyo = 0;
    Yen SonotaSyotoku = 0;  // income other than this salary

    // Results.
    Yen KoujyoGoKingaku = 0;  // salary income, after the adjustment deduction
    Yen SyotokuChosei = 0;    // income-amount adjustment deduction
    Yen HaiguTokuKoujyo = 0;
    Yen ISeimeiKoujyo = 0, KaigoKoujyo = 0, NenkinKoujyo = 0, SeimeiKoujyo = 0;
    Yen LSongaiKoujyo = 0, SSongaiKoujyo = 0, SongaiKoujyo = 0;
    Yen KisoKoujyo = 0, HaiguKoujyo = 0, FuyouKoujyo = 0, SyogaiKoujyo = 0, SonotaKoujyo = 0;
    Yen JinteiKoujyo = 0;      // the five personal deductions together
    Yen TokuteiSinzoku = 0;    // specific-relative special deduction
    Yen SyotokuKoujyo = 0;
    Yen SabikiKazei = 0, Nenzei = 0, ZeigakuSabiki = 0, NenchoNenzei = 0;
    Yen TeiritsuKoujyo = 0;    // flat-amount reduction used at year-end
    Yen KakuteiNenzei = 0, KabusokuKin = 0;

    Yen kazeiTotal() const { return KazeiKyuyo + KazeiSyoyo + KazeiGenbutsu + KazeiZensyoku; }
    Yen syahoTotal() const { return SyahoKyuyo + SyahoSyoyo + SyahoZensyoku; }
    Yen gensenTotal() const { return GensenKyuyo + GensenSyoyo + GensenZensyoku; }
    Yen genzeiTotal() const { return GenzeiKyuyo + GenzeiSyoyo; }
    // The refund column: the over-withheld amount for adjusted methods.
    Yen kanpu() const { return NenchoSyori == 6 ? 0 : -KabusokuKin; }
};

// Computes every result field of rec from its sums and declarations.
void computeNencho(NenchoRec& rec, const YearEndDependants& dep,
                   const std::vector<YearEndFamily>& family, const YearEndRegime& regime);

// Salary income after the salary income deduction, by the regime's table.
Yen salaryIncome(Yen pay, const YearEndRegime& regime);

// The income-amount adjustment deduction from 2020: a salary above
// 8,500,000 of an employee with a dependant under 23, or with a specially
// disabled person in the household (himself included), takes 10 % of what
// exceeds 8,500,000 up to 10,000,000, rounded up; 0 otherwise.
bool incomeAdjustmentApplies(Yen pay, const YearEndDependants& dep, const YearEndRegime& regime);
Yen incomeAdjustment(Yen pay, const YearEndDependants& dep, const YearEndRegime& regime);

// Income tax on taxable income T (whole thousands), before credits.
Yen incomeTax(Yen taxable);

// Parts of the calculation the year-end windows show on their own, so that a
// window and the adjustment never disagree.

// The life-insurance deductions of rec's premiums by the year's scales:
// ISeimeiKoujyo, KaigoKoujyo, NenkinKoujyo and their total SeimeiKoujyo
// (all 0 when CalcFlg is clear).
void lifeInsuranceDeductions(NenchoRec& rec, const YearEndDependants& dep, const YearEndRegime& regime);
// The cap of the general life deduction of new and old contracts together.
Yen generalLifeCap(const YearEndDependants& dep, const YearEndRegime& regime);
// The earthquake and old long-term deductions and their total.
void nonLifeInsuranceDeductions(NenchoRec& rec);
// The spouse special deduction for the spouse's income: up to 2017 by the
// older bands alone, from 2018 by the column of the employee's own income.
Yen spouseSpecialDeduction(Yen spouseIncome, Yen employeeIncome, const YearEndRegime& regime);
// The employee's column of the spouse deductions from 2018: 0 (a) up to
// 9,000,000 of his own income, 1 (b) up to 9,500,000, 2 (c) up to
// 10,000,000, -1 above.
int spouseColumnOf(Yen employeeIncome);
// One line of the spouse special deduction's quick table: spouse incomes
// from..to (to 0: and above) and the deduction.
struct SpouseSpecialBand {
    Yen from = 0, to = 0, amount = 0;
};
// The quick table the declaration prints: eleven lines, the first up to
// the spouse-deduction limit and the last above the last band (both 0);
// from 2018 with the amounts of the employee's column.
std::array<SpouseSpecialBand, 11> spouseSpecialTable(Yen employeeIncome, const YearEndRegime& regime);
// The age counted at the end of tax year (one more for a birthday on
// 1 January).
int ageAtYearEndOf(const QDate& birth, int year);
// The specific-relative special deduction of one relative: from 2025, aged
// 19-22 at the year's end and earning above the dependant limit up to
// 1,230,000; 0 otherwise.
Yen specificRelativeDeduction(Yen income, int age, const YearEndRegime& regime);
// The most a spouse or a dependant may earn and still be deducted.
Yen dependantIncomeLimit(const YearEndRegime& regime);
// The personal statuses the law of the year grants an employee of sex (1
// a woman) with these dependants and this total income: what the other
// personal deductions (SonotaKoujyo) are made of, and what the printed
// forms mark. Up to 2019 the widow (general or special) and the widower;
// from 2020 the single parent and the widow only.
struct YearEndStatus {
    bool widow = false;
    bool specialWidow = false;
    bool widower = false;
    bool singleParent = false;
    bool workingStudent = false;
};
YearEndStatus yearEndStatus(int sex, const YearEndDependants& dep, Yen income, const YearEndRegime& regime);
// The total income the deductions of the year test: the salary income and,
// for an adjusted employee, his other income declared.
Yen yearEndIncome(Yen salaryIncome, Yen otherIncome, bool adjusted);
// The persons of the 2024 flat-amount reduction: the employee, a spouse
// earning no more than 480,000, and every dependant.
int flatReductionPersons(const NenchoRec& rec, const YearEndDependants& dep);

}  // namespace wd::engine
