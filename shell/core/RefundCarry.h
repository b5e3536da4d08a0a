// The refund excess a company carries into the next year: when the year-end
// adjustment gives back more tax than the withholding of the following
// payments absorbs, what is left over is carried in the company record
// (KurikosiCyouka) and absorbed by next year's payments.
//
// The yearly rollover works the new value out first, while the year's
// per-payment tax rows (tNenchoMeisai) and adjustment results (tNenchoData)
// are still in place.
#pragma once

#include "engine/PayOrder.h"
#include "foundation/core/SysRecords.h"

#include <array>
#include <vector>

namespace wd {

namespace db {
class Database;
}

// One employee's over- or under-withheld amount of the adjustment
// (KabusokuKin: above 0 collected, 0 or below refunded), with the year-end
// method his adjustment takes (NenchoSyori as funcNenchoHouhou gives it: 0
// at the last salary, 1-4 at a bonus, 5 separately, 6 none).
struct TOverUnder {
    int nenchoSyori = 0;
    double amount = 0;
};

// Everything the value depends on.
struct TCarryYear {
    double carriedIn = 0;  // KurikosiCyouka of the closing year
    int way = 0;           // KurikosiWay: 0 the December salary, else months 7-12
    int cutOffMonth = 0;   // KurikosiKanpuMM: from this month on nothing is absorbed (0 or below: none)
    std::array<TDateTime, 13> salaryPay{};  // pay date of salary month m
    std::array<TDateTime, 5> bonusPay{};    // pay date of bonus round r
    int bonusRounds = 0;                    // SyoyoKaisuu, also the number of the last round
    TSikyuOrder order{};                    // payment codes by position (procSikyuJyuni)
    std::array<double, 17> tax{};           // tax withheld at each payment code 1-16
    std::vector<TOverUnder> overUnder;      // rows whose adjustment is done (CalcFlg)
};

// The carry-over value, before the floor at 0 that the company step applies.
double carryOverValue(const TCarryYear& y);

// Whether a year-end amount of an employee with this method counts in the
// year (the pay date of his adjustment payment lies in the year).
bool overUnderCounts(const TCarryYear& y, int nenchoSyori);

// The company's year as the tables and the company record hold it: the tax
// of each payment summed over the employees (a hand-entered row in place of
// the computed one; the tax of an employee's own adjustment payment left
// out once his adjustment is done) and the over/under amounts. Database
// errors reach the caller.
TCarryYear carryYearOf(const db::Database& company, const TKaisyaDef& kaisya, const TSikyuOrder& order);

}  // namespace wd
