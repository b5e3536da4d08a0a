// The work status list "勤務状況表": F3 of the time card. One A4 landscape
// page per employee with stamp rows: his 31 day lines and, at the foot,
// the month's totals.
#pragma once

#include "attendance/KinmuListData.h"
#include "platform/core/datetime.h"

namespace wd::attendance {

// The entry: the print dialog, then the gathering and the print or
// preview; the work tables are gone afterwards, also after an error.
void procPrnKinmuList(int sortCode);
// The part after the dialog, for its result (mrOk prints, mrYes previews).
void procPrnKinmuListRun(const TAttPrintChoice& choice, int modalResult, bool printDate, TDateTime makeDay);
// Builds the list into MyReport; false when there is no line.
bool procKinmuReportMake(const TKinmuListData& data, bool printDate, TDateTime makeDay);
// The month line: "%4d 年 %2d 月度", or the era year of the month's last day.
QString funcPrnMonthText(int year, int month, const QString& caption);

}  // namespace wd::attendance
