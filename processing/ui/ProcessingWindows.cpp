/*
 * Enters the payslip module's routine, the two processing dialogs and the two entry lists in the
 * shell's registry, each under a name. Registering builds nothing: a module, dialog or list comes
 * into being when its entry is called.
 */
#include "processing/ui/ProcessingWindows.h"

#include "engine/dmMeisai.h"
#include "processing/ui/EntryListWindow.h"
#include "processing/ui/mKyuyoDialog.h"
#include "processing/ui/mSyoyoDialog.h"
#include "shell/WindowRegistry.h"

namespace wd {

void registerProcessingWindows()
{
    using namespace processing;
    // The engine's data module lives from the start to the end of the
    // program, so every payslip routine finds it made.
    registerRoutine(QStringLiteral("dmMeisai"), [](const QList<int>& args) {
        // Only a first argument of 1 creates the module; an empty list reads as 0 and so frees it.
        if (args.value(0) == 1)
            procMeisaiModuleCreate();
        else
            procMeisaiModuleFree();
        return 1;
    });
    // FormCreate runs inside the factory, so whoever asks for the dialog gets it already set up.
    registerDialog(QStringLiteral("TmdlKyuyoDialog"), [](QWidget* parent) {
        auto* d = new TmdlKyuyoDialog(parent);
        d->FormCreate();
        return d;
    });
    registerDialog(QStringLiteral("TmdlSyoyoDialog"), [](QWidget* parent) {
        auto* d = new TmdlSyoyoDialog(parent);
        d->FormCreate();
        return d;
    });
    registerRoutine(QStringLiteral("procKyuyoMeisaiIchiranShow"),
                    [](const QList<int>& args) { return procKyuyoMeisaiIchiranShow(args.value(0, 1)); });
    registerRoutine(QStringLiteral("procSyoyoMeisaiIchiranShow"),
                    [](const QList<int>& args) { return procSyoyoMeisaiIchiranShow(args.value(0, 1)); });
}

}  // namespace wd
