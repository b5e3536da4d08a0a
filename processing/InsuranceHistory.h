// The insurance history written when a salary month or a bonus round is
// finalised: one row per employee and payment in tBeforeHoken with the
// standard monthly remunerations, the premiums the employee paid (his
// payslip's deductions), the employer's shares worked out from the
// company's rates (the full premium less what the employee paid), the
// child allowance levy and, for a salary month, the month's remuneration
// and its payment base days. Bonus shares honour the caps of the standard
// bonus amount: health per fiscal year, pension per calendar month, the
// pension fund's own monthly cap.
//
// Called by the finalising run for every employee, before the payslip
// history, inside its transaction, with the engine standing on him.
#pragma once

#include "processing/HistoryTables.h"

#include <QString>

namespace wd::processing {

// Salary (t.kind 0) or bonus (1). Without a payslip of the payment, a row
// of zeros is added once and an existing row left alone. False after a
// reported database error (caption, "funcBeforeHokenCreate").
bool funcBeforeHokenCreate(THistoryTables& t, const QString& caption);

// The days of the salary month in process used as payment base days: the
// calendar month the company's setting chooses, or its pay period; for a
// daily-monthly paid employee with absence (days > 0), his working days of
// a month rounded up. Reads the engine's employee.
int funcKisoNissuGet(int absentDays);

}  // namespace wd::processing
