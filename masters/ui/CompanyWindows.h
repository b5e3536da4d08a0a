// The windows of the company and calendar masters, registered with the
// shell: the company master, the closing and pay dates, the municipalities
// and the payroll master reference menu.
#pragma once

namespace wd::masters {

void registerCompanyMasterWindows();

}  // namespace wd::masters
