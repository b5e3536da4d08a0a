// A raise granted retroactively is paid in a later salary month in the
// two raise-difference items (taxable and non-taxable, item links Sikyu11
// and Sikyu12). When that month is finalised, this step records in the
// employee's social-insurance rows (tSyaho) what the annual determination
// and the monthly change need: the retroactive amount paid, which belongs
// to earlier months; the monthly raise and the month it applies from,
// found by rebuilding each of the three months before from its history
// and recalculating it under today's unit prices; and the averages of the
// three pay months corrected by both.
//
// Called by the finalising salary run for each employee with a payslip of
// the month, after his history rows are written, inside the transaction.
#pragma once

#include "processing/HistoryTables.h"
#include "processing/RaisePeriod.h"

#include <QString>

namespace wd::processing {

// funcSokyuCalc for the engine's employee. False after a reported database
// error (caption, "funcSokyuCalc") or a failed recalculation, which the
// engine has reported. The engine's retroactive mode is off again on
// every way out.
bool funcSokyuCalc(THistoryTables& t, const TRaisePeriodTable& table, const QString& caption);

}  // namespace wd::processing
