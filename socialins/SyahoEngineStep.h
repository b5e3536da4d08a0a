// The social-insurance step as the payroll engine runs it: installed into
// the engine at start, it takes the engine's payslip, employee and tables,
// runs the step and hands the payslip's totals back with their commuting
// share.
#pragma once

namespace wd::socialins {

// The step on the engine's current employee and salary payslip (CurMeisai,
// the engine's tables, CurShikyuKai): the payslip's totals come back with
// their commuting share. Database errors are raised to the engine, which
// reports them as its own and clears EngineReady.
bool funcSyahoKeisan();

// Installs procSyahoYMSet and funcSyahoKeisan into the engine. The program
// calls it once at start; tests call it before they calculate.
void procSyahoStepRegister();

}  // namespace wd::socialins
