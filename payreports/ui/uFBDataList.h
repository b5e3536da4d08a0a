// The transfer request for the bank (給与振込依頼書 / 賞与振込依頼書 /
// 還付金振込依頼書) on the bank's pre-printed sheet: 15 transfers a sheet at
// fixed places, moved by the workstation's print offsets.
#pragma once

#include "payreports/FBDataListData.h"

namespace wd::payreports {

struct TFBListPrint {
    int kind = 0;
    int month = 0, day = 0;  // as typed in the dialog
    double x = 0, y = 0;     // the print offsets in millimetres
};

// Builds MyReport, one page a sheet, over the rows.
void procFBListReportMake(const TFBListPrint& p, const QList<TFBListRow>& rows);

// The entry: kind 0 salary, 1 bonus, 2 year-end refund.
void procPRFBDataList(int kind);

}  // namespace wd::payreports
