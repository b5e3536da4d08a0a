// The bank-transfer file's menu entries (給与 / 賞与 / 還付金ＦＢデータ作成):
// the file settings dialog set up for the payment, then the run
// (uFBData.h).
#pragma once

#include <functional>

namespace wd {
class TmdlFBData;
}

namespace wd::payreports {

// The dialog set up as the file and the request form share it: the month
// or round in process with its pay date (kind 2: the refund date), the
// saved file settings and fees.
void procFBDialogSetup(TmdlFBData& dialog, int kind);

// The entry: kind 0 salary, 1 bonus, 2 year-end refund.
void procFBDataCreate(int kind);

}  // namespace wd::payreports
