/*
 * Hands registration to one routine per program area, so a window can be opened by its name alone;
 * a name left out shows up only when looked up, not at build time.
 */
#include "apps/wagedesk/ProgramWindows.h"

#include "analysis/ui/AnalysisWindows.h"
#include "attendance/ui/AttendanceWindows.h"
#include "exchange/ui/ExchangeWindows.h"
#include "masters/ui/MasterWindows.h"
#include "payreports/ui/PayReportWindows.h"
#include "processing/ui/ProcessingWindows.h"
#include "shell/AdminWindows.h"
#include "socialins/SyahoEngineStep.h"
#include "socialins/ui/SocialInsuranceWindows.h"
#include "statutory/ui/StatutoryWindows.h"
#include "yearend/ui/YearEndWindows.h"

namespace wd {

// Runs before funcRunProgram(); the tests empty the registry with clearRegistry() first, then fill
// it again here.
void registerProgramWindows()
{
    registerMasterWindows();
    registerProcessingWindows();
    payreports::registerPayReportWindows();
    analysis::registerAnalysisWindows();
    registerAdminWindows();
    exchange::registerExchangeRoutines();
    // After this call registeredDialog("TmdlNSinkokuInput") yields the factory of the declaration
    // input.
    registerYearEndWindows();
    socialins::procSyahoStepRegister();
    attendance::registerAttendanceWindows();
    socialins::registerSocialInsuranceWindows();
    statutory::registerStatutoryWindows();
}

}  // namespace wd
