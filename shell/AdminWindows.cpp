#include "shell/AdminWindows.h"

#include "shell/WindowRegistry.h"
#include "shell/gDAccount.h"

namespace wd {

void registerAdminWindows()
{
    registerDialog(QStringLiteral("TfmDAccount"), [](QWidget* parent) { return new TfmDAccount(parent); });
}

}  // namespace wd
