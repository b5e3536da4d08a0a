// The monthly attendance report "就業月報": F3 of the monthly report window.
#pragma once

#include "attendance/PrintEmployees.h"
#include "platform/core/datetime.h"

namespace wd::attendance {

// The entry: the print dialog "就業月報" with the order sortCode, then the
// print.
void procPrnGeppouList(int sortCode);
// The part after the dialog: the month's cross table printed (mrOk) or
// previewed (mrYes).
void procPrnGeppouListRun(const TAttPrintChoice& choice, int modalResult, bool printDate, TDateTime makeDay);

}  // namespace wd::attendance
