// The pages of the attendance cross table, shared by the daily and the
// monthly report: A4 portrait with 7 columns of employees and totals
// across and the rows down, or A4 landscape with the employees and totals
// down and 15 items across; and the run of a cross-table print after its
// dialog.
#pragma once

#include "attendance/CrossTable.h"
#include "platform/core/datetime.h"

#include <functional>

namespace wd::attendance {

// Builds the planned pages into MyReport; false when there is none.
bool procCrossReportMake(const std::vector<TCrossPage>& pages, int layout, const QString& title, const QString& period,
                         bool printDate, TDateTime makeDay);

// Gathers with make, warns of the employees the tallies missed, and
// prints (mrOk) or previews (mrYes) the pages; "印刷対象のデータがありません
// でした。" when nothing was gathered. A database error is reported under
// routine; the work tables are gone afterwards in every case.
void procCrossPrintRun(const std::function<TCrossTable(TPrnWorkTables&)>& make, const TAttPrintChoice& choice,
                       int modalResult, bool printDate, TDateTime makeDay, const QString& title,
                       const std::function<QString()>& period, const QString& routine);

}  // namespace wd::attendance
