#include "shell/AdminWindows.h"

#include "shell/WindowRegistry.h"
#include "shell/gDAccount.h"
#include "shell/mAutoBackup.h"

namespace wd {

void registerAdminWindows()
{
    registerDialog(QStringLiteral("TfmDAccount"), [](QWidget* parent) { return new TfmDAccount(parent); });
    registerRoutine(QStringLiteral("procAutoBackupShow"), [](const QList<int>&) {
        procAutoBackupShow();
        return 1;
    });
}

}  // namespace wd
