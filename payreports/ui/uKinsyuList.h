// The cash denomination table of the salary and bonus print menus
// (給与金種表 / 賞与金種表): the print dialog with the 2000-yen choice, the
// gathering (KinsyuData.h) and the A4 landscape page of twenty rows.
#pragma once

#include "payreports/KinsyuData.h"
#include "platform/core/datetime.h"

#include <QColor>

namespace wd::payreports {

// Builds MyReport over tKinsyu (which must stay until the report is done).
void procKinsyuReportMake(const TKinsyuChoice& choice, bool printDate, TDateTime makeDay, const QColor& shade);

// The entry: kind 0 salary (the month in process), 1 bonus (the round).
void procPRKinsyuList(int kind);

}  // namespace wd::payreports
