#include "masters/MasterSteps.h"

namespace wd::masters {

CompanyCarryFn CompanyCarry;
CalendarCarryFn CalendarCarry;
PayslipSyncFn PayslipSync;

}  // namespace wd::masters
