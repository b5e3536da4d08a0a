// The printed forms of the payslips, monthly reports and bank transfer,
// registered with the shell by name so that the print menus call them.
#pragma once

namespace wd::payreports {

// The program's main() calls it before the start.
void registerPayReportWindows();

}  // namespace wd::payreports
