// wagedesk: the payroll client. No arguments; everything it needs is in the
// product folder on the current drive.
#include "apps/wagedesk/ProgramWindows.h"
#include "foundation/forms/WidgetPresenter.h"
#include "shell/Startup.h"

#include <QApplication>

#include <sys/stat.h>

int main(int argc, char** argv)
{
    // Folders and tables for the owner and the group only.
    ::umask(007);
    QApplication app(argc, argv);
    wd::installWidgetPresenter();
    QApplication::setApplicationName(QStringLiteral("wagedesk"));
    wd::registerProgramWindows();
    return wd::funcRunProgram();
}
