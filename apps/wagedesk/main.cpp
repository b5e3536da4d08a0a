// wagedesk: the payroll client. No arguments; everything it needs is in the
// product folder on the current drive.
#include "Startup.h"
#include "masters/ui/MasterWindows.h"
#include "socialins/SyahoEngineStep.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wagedesk"));
    wd::registerMasterWindows();
    wd::socialins::procSyahoStepRegister();
    return wd::funcRunProgram();
}
