// The withholding-tax payment materials (所得税徴収高計算書用資料): for a
// salary month or a half year, one line per salary or bonus payment in
// pay-date order with its persons, taxable pay, tax withheld and
// non-taxable pay, the half-year subtotals, then the year-end shortfall and
// excess, the net tax to pay and the carried-over excess tax.
//
// funcSyotokuCompute works on gathered rows alone; funcSyotokuGather reads
// them from the company after the current payments are refreshed.
#pragma once

#include "engine/PayOrder.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/datetime.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace wd::payreports {

// The period of the dialog.
enum SyotokuRange : int { SyotokuMonth = 0, SyotokuFirstHalf = 1, SyotokuSecondHalf = 2 };

struct TSyotokuChoice {
    int range = SyotokuMonth;
    int comboMonth = 1;  // the month the dialog's list shows (1-12)
    // The last month of the period: the chosen month, 6 or 12.
    int lastMonth() const { return range == SyotokuFirstHalf ? 6 : range == SyotokuSecondHalf ? 12 : comboMonth; }
};

struct TSyotokuEmployee {
    int key = 0;
    int NenchoSyori = 0;        // the method his adjustment takes (funcNenchoHouhou)
    bool CalcFlg = false;       // his year-end adjustment is made
    Currency KabusokuKin;       // its result: above 0 a shortfall, else an excess
};

// A payment of one employee: kind 0 salary, 1 bonus; month or round.
inline quint64 syotokuKey(int syain, int kind, int kai)
{
    return (quint64(quint32(syain)) << 8) | quint64(kind << 5) | quint64(kai);
}

struct TSyotokuRow {
    Currency KazeiSikyu, CalcZeigaku;  // of the entered row when there is one
};

struct TSyotokuInput {
    TSyotokuChoice choice;
    TSikyuOrder order{};                    // the year's payments in pay-date order (codes 1-16)
    std::array<TDateTime, 13> kyuyoSikyu{}; // pay date of month 1-12
    std::array<TDateTime, 5> syoyoSikyu{};  // pay date of round 1-4
    int KyuyoSyoriMM = 0, SyoyoSyoriKai = 0, SyoyoKaisuu = 0, KurikosiKanpuMM = 0;
    Currency KurikosiCyouka;
    QList<TSyotokuEmployee> employees;
    QHash<quint64, TSyotokuRow> rows;       // the year-end rows, by syotokuKey
    QHash<quint64, Currency> nonTaxable;    // payslips that exist: pay slots of item 30 (salary) / 78 (bonus)
};

struct TSyotokuLine {
    QString kind, date, persons, taxable, tax, nonTaxable;
};

struct TSyotokuResult {
    QList<TSyotokuLine> lines;  // payments, subtotals and the four closing lines
    Currency shownCarry;        // the carried-over excess before the first printed payment
};

TSyotokuResult funcSyotokuCompute(const TSyotokuInput& in, const QString& caption);

// The period of the page header ("集計期間 2024年 6月", or a half year).
QString funcSyotokuPeriodText(const TSyotokuChoice& choice, const QString& caption);

// Reads the rows for a choice from the company. Raises db::DbError;
// nullopt after the pay order's own reported failure.
std::optional<TSyotokuInput> funcSyotokuGather(const TSyotokuChoice& choice);

// Before summing: each employee's current salary payslip (while the month
// is open and not after the period) and bonus payslip (while the round is
// open and paid in the period) recalculated with its year-end row, or,
// without such a payslip, his year-end adjustment alone; each employee in a
// transaction of his own (the engine's tables open). Raises db::DbError
// (the run ends).
void procSyotokuRefresh(const TSyotokuChoice& choice, const QString& caption);

}  // namespace wd::payreports
