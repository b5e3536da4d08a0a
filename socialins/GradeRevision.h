// Re-grading the employees once when a new grade table takes effect: the
// health grades of 2007, the health grades of April 2016 and the pension
// grades of October 2016. Each change is made once per company, from the
// pay month whose premiums are those of the table's first month, and a
// marker of tTaihiKbn (Set9, Set37, Set38) records that it was made.
//
// The salary run calls funcSyainUpdate4 after it committed (no transaction
// may be running). Each change runs in a transaction of its own and sets its
// marker only when every employee was written: a failure leaves the grades,
// premiums and marker as they were, is reported, and the change is tried
// again after the next run. Premiums typed by hand stay in use.
#pragma once

#include "engine/uMaster.h"
#include "foundation/core/SysRecords.h"
#include "platform/db/Database.h"
#include "socialins/GradeTable.h"

#include <QString>

namespace wd::socialins {

// The changes due for the company record's processing year and not yet
// made. Unchanged when none was due, Failed when one was reported.
Propagation funcSyainUpdate4(const db::Database& company, const TKaisyaDef& kaisya, GradeTable& grades,
                             const QString& caption);

// Whether a change whose table starts with premium month b is due: a pay
// month whose premium month is b is finalised (or lies before the year's
// first salary month).
bool gradeRevisionDue(const TKaisyaDef& kaisya, const std::array<bool, 13>& salaryFinalised, int b);

}  // namespace wd::socialins
