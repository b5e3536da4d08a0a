// lockclean: removes lock files left in the server data folders. No
// arguments; the drive is chosen in its window.
#include "foundation/forms/WidgetPresenter.h"
#include "utilities/lockclean/Locallockclean.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    wd::installWidgetPresenter();
    QApplication::setApplicationName(QStringLiteral("lockclean"));
    wd::TfmLCKFDEL window;
    window.show();
    return app.exec();
}
