// The social-insurance step as the payroll engine runs it: installed into
// the engine at start, it takes the engine's payslip, employee and tables,
// runs the step and hands the payslip's totals back with their commuting
// share.
#pragma once

namespace wd::socialins {

// Installs procSyahoYMSet and funcSyahoKeisan into the engine. The program
// calls it once at start; tests call it before they calculate.
void procSyahoStepRegister();

}  // namespace wd::socialins
