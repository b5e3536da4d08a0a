// Payslips received from the host keep the host's figures: the merge marks
// every slot they bring as entered by hand, so that the recalculation that
// follows it counts them in its totals and never replaces them.
#pragma once

namespace wd::db {
class Database;
}

namespace wd::engine {

// Sets, in the payslip's tMeisaiInput.DB row (made when missing), the input
// flag of every payment and deduction slot that holds an item and the two
// bonus-base flags. False when the company has no payslip of that key.
// Raises db::DbError.
bool markReceivedSlots(const db::Database& company, int meisaiKey);

}  // namespace wd::engine
