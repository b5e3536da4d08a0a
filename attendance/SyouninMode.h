// The company's approval mode (SyouninUse of tSGCont: 0 none, 1 monthly,
// 2 daily and monthly) and what switching it down undoes: approvals the new
// mode no longer has are removed from the open attendance month on, and
// under no approval every month from the open one on is tallied again
// from its stamps. Approvals before the open month are never touched.
#pragma once

#include "attendance/TimeCardCommands.h"

#include <QString>

namespace wd::db {
class Database;
}

namespace wd::attendance {

// The approvals mode no longer supports, from the open attendance month
// (its month key for month approvals, its period's first day for day
// approvals): mode 0 both, mode 1 the day approvals, mode 2 none. Runs in
// the caller's transaction; raises db::DbError.
void procSyouninClear(const db::Database& company, int mode);

// The change of mode, in one transaction on the open attendance tables:
// the period set to the open month, procSyouninClear, the mode stored
// (and taken into SGPeriod), and under mode 0 every unapproved month header
// from the open month on tallied in its own period. A database error is
// reported (caption, "btnOkClick") and rolls all of it back: false. The
// tally's messages are shown after the commit; the period is left on the
// open month. progress is started with the number of headers tallied.
bool funcSyouninModeSet(int mode, const QString& caption, const TCmdProgress& progress = {});

}  // namespace wd::attendance
