// The withholding-tax payment materials of the salary print menu
// (所得税徴収高計算書用資料): the period dialog, the refresh of the current
// payments, and the one A4 page of the lines worked out by SyotokuZei.h.
#pragma once

#include "payreports/SyotokuZei.h"

#include <QColor>

namespace wd::payreports {

// Builds MyReport: the page of the result for a period.
void procSyotokuReportMake(const TSyotokuChoice& choice, const TSyotokuResult& result, bool printDate,
                           TDateTime makeDay, const QColor& shade);

void procPRSyotokuZeiList();

}  // namespace wd::payreports
