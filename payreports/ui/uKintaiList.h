// The attendance list (勤怠一覧表) of the salary print menu: the attendance
// items of the salary payslips of chosen months, recalculated while the
// month in process is open (the month lists' skeleton, MonthList.h).
#pragma once

namespace wd::payreports {

void procPRKintaiList();

}  // namespace wd::payreports
