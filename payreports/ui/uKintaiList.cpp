/*
 * Starts the shared month-list run for the attendance kind.
 */
#include "payreports/ui/uKintaiList.h"

#include "payreports/ui/MonthListPrint.h"

namespace wd::payreports {

void procPRKintaiList()
{
    procMonthListRun(MonthListKind::Kintai, 0);
}

}  // namespace wd::payreports
