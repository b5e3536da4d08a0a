#include "processing/ui/mKyuyoDialog.h"

#include "foundation/controls/KeyCheckBox.h"
#include "shell/gMain.h"
#include "shell/WindowRegistry.h"

#include <memory>

namespace wd::processing {

void TmdlKyuyoDialog::afterFinalise()
{
    // The paid-leave grant check belongs to the attendance subsystem; it is
    // offered when that subsystem is in the program.
    if (!kcboxFuyoInfo->isChecked())
        return;
    const Routine check = registeredRoutine(QStringLiteral("funcFuyoInfo"));
    const DialogFactory create = registeredDialog(QStringLiteral("TmdlFuyoCheck"));
    if (!check || !create || check({1}) != 1)
        return;
    std::unique_ptr<QDialog> dialog(create(nullptr));
    dialog->exec();
}

QString TmdlKyuyoDialog::helpTopic() const
{
    switch (EntryRoute) {
    case 1: return QStringLiteral("html\\topic4-1-1-1.htm");
    case 2: return QStringLiteral("html\\topic4-1-4-1.htm");
    default: return QString();
    }
}

}  // namespace wd::processing
