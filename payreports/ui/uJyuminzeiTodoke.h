// The resident-tax change notification materials of the salary print menu
// (住民税給与所得者異動届資料): a finished month's leavers with their annual,
// collected and uncollected tax and the year's pay and social insurance,
// on the resident-tax list's frame. It writes nothing.
#pragma once

#include "payreports/Jyuminzei.h"

#include <QColor>

namespace wd::payreports {

// Builds MyReport over the leavers (which must outlive the report).
void procJyuminzeiTodokeReportMake(const TTodokeList& list, const QString& monthText, bool printDate,
                                   TDateTime makeDay, const QColor& shade);

void procPRJyuminzeiTodoke();

}  // namespace wd::payreports
