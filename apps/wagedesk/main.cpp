// wagedesk: the payroll client. No arguments; everything it needs is in the
// product folder on the current drive.
#include "Startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wagedesk"));
    return wd::funcRunProgram();
}
