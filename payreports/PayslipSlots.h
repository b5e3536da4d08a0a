// A payslip as the reports read it: for each item group the amount of the
// first slot holding each item key, and the bonus multiplier.
#pragma once

#include "foundation/core/uGfunc.h"

#include <QHash>
#include <QList>
#include <QVariantList>

#include <array>
#include <optional>
#include <vector>

namespace wd::payreports {

// Slots of each item group of a payslip row, by ItemGroup.
inline constexpr std::array<int, 4> kSlotCounts = {20, 35, 28, 7};

struct TPayslipSlots {
    int kind = 0;  // ShikyuKubun: 0 salary, 1 bonus
    int kai = 0;   // ShikyuKai: the month or round
    std::array<QHash<int, Currency>, 4> amounts;  // by ItemGroup: attendance, pay, deduction, total
    Currency SyoyoRitu;

    std::optional<Currency> find(int itemGroup, int key) const;
};

// The employee's payslips of a kind (-1: both) in the months or rounds
// given (empty: all), by kind and month. Raises db::DbError.
QList<TPayslipSlots> funcPayslipSlotsRead(int syainKey, int kind, const QList<int>& kais = {});

// The same for many employees in one read, by employee (an employee
// without payslips has no entry), the slots of the item groups asked for
// only (attendance, pay, deduction, total).
using TSlotGroups = std::array<bool, 4>;
inline constexpr TSlotGroups kAllSlotGroups = {true, true, true, true};
QHash<int, QList<TPayslipSlots>> funcPayslipSlotsReadMany(const QList<int>& syainKeys, int kind,
                                                          const QList<int>& kais = {},
                                                          const TSlotGroups& groups = kAllSlotGroups);
// Keys or months as the values of a bound IN list.
QVariantList funcBoundList(const QList<int>& values);

// The engine's recalculation of one employee's current payslips
// (funcSyainReCalc: 1 salary, 2 bonus, 0 both) in a transaction of its own,
// committed when it succeeded: a failure, which the engine reports, keeps
// what is stored and what the others got. The engine's tables must be
// open. Raises db::DbError when the transaction cannot start.
bool funcReCalcAlone(int syainKey, int which, const QString& caption);

// The payslip of a kind and month among them; null when none.
const TPayslipSlots* funcPayslipOf(const QList<TPayslipSlots>& payslips, int kind, int kai);

}  // namespace wd::payreports
