// admintool: the maintenance menu. No arguments.
#include "foundation/forms/WidgetPresenter.h"
#include "utilities/admintool/uadmintool.h"

#include <QApplication>

#include <sys/stat.h>

int main(int argc, char** argv)
{
    // Folders and tables for the owner and the group only.
    ::umask(007);
    QApplication app(argc, argv);
    wd::installWidgetPresenter();
    QApplication::setApplicationName(QStringLiteral("admintool"));
    QApplication::setApplicationDisplayName(QStringLiteral("給与ツール"));
    wd::TForm1 window;
    window.show();
    return app.exec();
}
