// wagedesk: the payroll client. No arguments; everything it needs is in the
// product folder on the current drive.
#include "analysis/ui/AnalysisWindows.h"
#include "attendance/ui/AttendanceWindows.h"
#include "exchange/ui/ExchangeWindows.h"
#include "foundation/forms/WidgetPresenter.h"
#include "masters/ui/MasterWindows.h"
#include "payreports/ui/PayReportWindows.h"
#include "processing/ui/ProcessingWindows.h"
#include "shell/AdminWindows.h"
#include "shell/Startup.h"
#include "socialins/SyahoEngineStep.h"
#include "yearend/ui/YearEndWindows.h"
#include "socialins/ui/SocialInsuranceWindows.h"
#include "statutory/ui/StatutoryWindows.h"

#include <QApplication>

#include <sys/stat.h>

int main(int argc, char** argv)
{
    // Folders and tables for the owner and the group only.
    ::umask(007);
    QApplication app(argc, argv);
    wd::installWidgetPresenter();
    QApplication::setApplicationName(QStringLiteral("wagedesk"));
    wd::registerMasterWindows();
    wd::registerProcessingWindows();
    wd::payreports::registerPayReportWindows();
    wd::analysis::registerAnalysisWindows();
    wd::registerAdminWindows();
    wd::exchange::registerExchangeRoutines();
    wd::registerYearEndWindows();
    wd::socialins::procSyahoStepRegister();
    wd::attendance::registerAttendanceWindows();
    wd::socialins::registerSocialInsuranceWindows();
    wd::statutory::registerStatutoryWindows();
    return wd::funcRunProgram();
}
