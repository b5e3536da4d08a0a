// The daily attendance report "就業日報": F3 of the daily report window.
#pragma once

#include "attendance/PrintEmployees.h"
#include "platform/core/datetime.h"

namespace wd::attendance {

// The entry: the print dialog with the order sortCode, then the print.
void procPrnNippouList(int sortCode);
// The part after the dialog: the day's cross table printed (mrOk) or
// previewed (mrYes).
void procPrnNippouListRun(const TAttPrintChoice& choice, int modalResult, bool printDate, TDateTime makeDay);

}  // namespace wd::attendance
