// The withholding slip totals materials ("源泉徴収票等合計表") and the list of
// slips to file ("源泉徴収票提出者リスト"): the amounts of an employee's
// withholding slip, the filing rule that says whether the slip goes to the
// tax office, the figures of the slips, and the year's payments month by
// month and round by round with the over- and under-withheld tax.
//
// Everything here reads the stored year-end rows: the run recalculates
// every employee once before it reads them (TNenchoRun::Recalc), so the
// marks, the amounts and the sums all come from the same figures.
#pragma once

#include "engine/YearEndTax.h"
#include "engine/uNencho.h"

#include <QSet>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::yearend {

using engine::Yen;

inline constexpr char kGokeiHyoCaption[] = "源泉徴収票等合計表";
inline constexpr char kTeisyutuListCaption[] = "源泉徴収票提出者リスト";

// What the rules read of one employee: his master, his dependants summary
// and his year-end row.
struct TGokeiSyain {
    int SearchKey = 0;
    QString SyainCD, SyainNM;
    int JyugyoinKbn = 2;  // 0, 1 officers; 2, 3 employees
    int GensenKbn = 0;    // 1: the secondary column "乙欄"
    int SyugyoKbn = 0;    // 1, 2, 5 leavers
    TDateTime TaisyokuDay = 0;
    int LastKyuyo = 0, LastSyoyo = 0;
    int NenchoSyori = 0;  // the method his adjustment takes (funcNenchoHouhou)
    bool ZensyokuFlg = false;
    Yen ZenSyunyu = 0, ZenSyotoku = 0;
    bool SaigaiKbn = false;
    bool CalcFlg = false;
    Yen KazeiKyuyo = 0, KazeiSyoyo = 0, KazeiGenbutsu = 0, KazeiZensyoku = 0;
    Yen GensenKyuyo = 0, GensenSyoyo = 0, GensenZensyoku = 0;
    Yen KakuteiNenzei = 0, KabusokuKin = 0;

    bool Leaver() const { return SyugyoKbn == 1 || SyugyoKbn == 2 || SyugyoKbn == 5; }
};

// The slip's pay: salary, bonus, benefits in kind and previous employers.
Yen funcSlipPay(const TGokeiSyain& s);
// The tax withheld: salary, bonus and previous employers.
Yen funcGensenTotal(const TGokeiSyain& s);
// The slip's tax: the withheld total without an adjustment (method 6, or
// not done) and for a leaver without one (SyugyoKbn 1) who left by the
// year's last payroll date (an empty date counts as earlier); the settled
// annual tax otherwise.
Yen funcSlipTax(const TGokeiSyain& s, TDateTime lastDay);

// The filing class 1-13 of an employee; 7-12 are slips to file.
int funcTeisyutuKbn(const TGokeiSyain& s);
inline bool funcTeisyutu(int kbn)
{
    return kbn >= 7 && kbn <= 12;
}
// The mark ("○" / "×") and the three reason lines of a class.
struct TTeisyutuReason {
    QString Mark;
    std::array<QString, 3> Lines;
};
TTeisyutuReason funcTeisyutuReason(int kbn);

// The employees of both reports: every employee with a dependants summary
// and a year-end row whose method admits his hire date, by code. Raises
// db::DbError.
std::vector<TGokeiSyain> funcGokeiSyainRead(const db::Database& company, const TNenchoDateRec& dates);

// The figures of the slips.
struct TTeisyutuSum {
    int Paid = 0, NoTax = 0;
    Yen Pay = 0, Tax = 0;  // without the previous employers
    int FileCount = 0;
    Yen FilePay = 0, FileTax = 0;
};
// bonusPaid: the employees with a bonus payslip; beforeLastSimebi: the
// previous December's closing date (a leaver gone by then without a bonus
// payslip is passed over).
TTeisyutuSum procTeisyutuSum(const std::vector<TGokeiSyain>& rows, const QSet<int>& bonusPaid,
                             TDateTime beforeLastSimebi, TDateTime lastDay);
// The employees with a bonus payslip. Raises db::DbError.
QSet<int> funcBonusPaid(const db::Database& company);

// The key of the company's own row; none when the company table is empty.
std::optional<int> funcKaisyaKey(const db::Database& company);

// One year-end payment row as the payment table reads it.
struct TNenchoMeisaiLine {
    int Syain = 0, SikyuKbn = 0, SikyuKai = 0, InputKbn = 0;
    Yen KazeiSikyu = 0, CalcZeigaku = 0;
};
// Every row, by employee, kind and payment, the entered row (InputKbn 1)
// before the calculated one. Raises db::DbError.
std::vector<TNenchoMeisaiLine> funcNenchoMeisaiRead(const db::Database& company);

// The payment table: rows 0-11 salary payments 1-12, 12-15 bonus rounds
// 1-4, 16 their totals, 17 the previous employers, 18 the grand total;
// columns persons, pay, tax, shortfall, excess, net.
enum TPayColumn { pcPersons, pcPay, pcTax, pcShortfall, pcExcess, pcNet };
using TPaymentTable = std::array<std::array<Yen, 6>, 19>;
TPaymentTable funcPaymentTable(const std::vector<TGokeiSyain>& rows, const std::vector<TNenchoMeisaiLine>& meisai,
                               int syoyoKaisuu, TDateTime lastDay);

// The 126 cells of the totals materials: the company (0-4), the figures of
// the slips (5-11) and the payment table (12 + 6 × row + column).
inline constexpr int kGokeiCells = 12 + 19 * 6;
std::array<QString, kGokeiCells> funcGokeiCells(const TTeisyutuSum& sum, const TPaymentTable& table);

// A line of the list of slips to file.
struct TTeisyutuLine {
    QString SyainCD, SyainNM;
    Yen Pay = 0, Tax = 0;
    int Kbn = 0;
};
// The lines of the list: the slips to file, or every employee with all.
std::vector<TTeisyutuLine> funcTeisyutuLines(const std::vector<TGokeiSyain>& rows, bool all, TDateTime lastDay);

class TNenchoRun;

// The totals materials of a run: every employee of the selection
// recalculated once, then the figures of the slips, the payment table and
// the cells from the recalculated rows. False when there is nobody (nothing
// done) or the recalculation failed (reported). Raises db::DbError.
struct TGokeiHyoData {
    TTeisyutuSum Sum;
    TPaymentTable Table{};
    std::array<QString, kGokeiCells> Cells{};
};
bool procGokeiHyoData(TNenchoRun& run, TGokeiHyoData& data);

// The list of slips to file of a run: every employee of the selection
// recalculated once before any is classified, then the lines (the slips to
// file, or everyone with all) from the recalculated rows. False when the
// recalculation failed (reported). Raises db::DbError.
bool procTeisyutuListData(TNenchoRun& run, bool all, std::vector<TTeisyutuLine>& lines);

}  // namespace wd::yearend
