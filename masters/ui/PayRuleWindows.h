// The windows of the pay-rule masters, registered with the shell: pay
// items, calculation unit prices, formulas, payslip layouts and the
// attendance master reference menu.
#pragma once

namespace wd::masters {

void registerPayRuleWindows();

}  // namespace wd::masters
