// The amounts of a payslip, formed in the layout's calculation order once
// funcMeisaiDataKeisan has brought the slots in line with the layout:
//
//   attendance kept as entered (the paid-leave values are the engine's);
//   fixed payments from the employee's unit prices, prorated by the days
//   attended and adjusted for a leave; calculated payments by their
//   formulas or personal prices; commuting split into its taxable and
//   tax-free parts; the pay totals; fixed and calculated deductions;
//   premiums and resident tax; employment insurance, the insurance total,
//   the taxable base, the withholding tax and the deductions total; the
//   net pay with the carried fraction and its split over the transfer rows.
//
// A slot entered by hand, a variable item and a received amount keep their
// value and still count in every total and base. A formula may use what the
// steps before it formed and the formula items of its own list that it does
// not lead back to; anything else refuses the payslip.
#pragma once

#include "engine/EngineNotice.h"

namespace wd::engine {

// The calculation refuses the payslip: the text says why; the engine adds
// the employee's code and name.
class PayslipRefused : public EngineError {
public:
    using EngineError::EngineError;
};

// Forms CurMeisai's amounts for the positioned employee and payment (kind 0
// salary, 1 bonus). Raises PayslipRefused, PayRuleError (a table or rate
// not installed for the pay date), EngineError and db::DbError; CurMeisai
// is then partly formed and must not be written.
void formPayslipAmounts(int kind, const QString& caption);

// Forgets what the calculation kept of the last run (the tables of a pay
// date, the calculation unit prices): called by funcTableOpen.
void startCalculationRun();

// The totals the insurance routines read (remuneration in cash and in kind,
// fixed wages, the wage bases, the days): formed once every payment amount
// is final.
void formPayTotals(int kind);

}  // namespace wd::engine
