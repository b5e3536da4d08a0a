// lockclean: removes lock files left in the server data folders. No
// arguments; the drive is chosen in its window.
#include "Locallockclean.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lockclean"));
    wd::TfmLCKFDEL window;
    window.show();
    return app.exec();
}
