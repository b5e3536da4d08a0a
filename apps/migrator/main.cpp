// migrator: the conversion wizard of the older product's data. No
// arguments; the wizard is the program's only window.
#include "foundation/core/uFunction.h"
#include "foundation/forms/WidgetPresenter.h"
#include "migrator/ui/gDatConv.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    wd::installWidgetPresenter();
    QApplication::setApplicationName(QStringLiteral("migrator"));
    if (!wd::funcDllLoad(1))
        return 1;
    int code = 0;
    {
        wd::migrator::TfmDatConv wizard;
        if (wizard.FormCreate())
            wizard.exec();
        else
            code = 1;
    }
    wd::funcDllFree(1);
    return code;
}
