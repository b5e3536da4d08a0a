// The save of the payroll calendar: the window's values into the row of
// mSimeSikyu.DB with the derived closing dates, social-insurance months and
// bonus rounds, the previous year's December closing date into tTaihiKbn,
// the change carried on (MasterSteps), every leaver's last payment month
// and round, all in one transaction of the company database; then the
// company record in memory takes the saved calendar.
#pragma once

#include "masters/MasterSteps.h"
#include "masters/SimeSikyu.h"

namespace wd::masters {

// lastYearSimebiAtOpen is Set3 as stored when the window opened. True when
// the calendar was saved and KaisyaDef took it. A database error rolls
// everything back and is reported with caption and "DbUpdate" (false); a
// refused payslip refresh rolls back without a report of its own (false).
bool procSimeSikyuSave(const db::Database& company, const TSimeSikyuInput& in, TDateTime lastYearSimebiAtOpen,
                       const QString& caption, const TSaveProgress& progress = {});

// Set3 of tTaihiKbn.DB read as a date: the previous year's December
// closing; 0 when empty or not a date. Raises the table layer's error.
TDateTime funcLastYearSimebi(const db::Database& company);

}  // namespace wd::masters
