// admintool: the maintenance menu. No arguments.
#include "foundation/forms/WidgetPresenter.h"
#include "utilities/admintool/uadmintool.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    wd::installWidgetPresenter();
    QApplication::setApplicationName(QStringLiteral("admintool"));
    QApplication::setApplicationDisplayName(QStringLiteral("給与ツール"));
    wd::TForm1 window;
    window.show();
    return app.exec();
}
