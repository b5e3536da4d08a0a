/*
 * Hands the window registry a creating or calling lambda for each administration command. Each
 * name equals the target of a row in the command table, and the choice of registerDialog,
 * registerWindow or registerRoutine follows that row's kind, so a rename must be made in both
 * places.
 */
#include "shell/AdminWindows.h"

#include "shell/DataSaveCommands.h"
#include "shell/WindowRegistry.h"
#include "shell/gColorSet.h"
#include "shell/gDAccount.h"
#include "shell/gMyNumber.h"
#include "shell/mAutoBackup.h"
#include "shell/mDBRecover.h"
#include "shell/mKankyo.h"
#include "shell/mMNLog.h"
#include "shell/mNenjiUp.h"

namespace wd {

void registerAdminWindows()
{
    registerDialog(QStringLiteral("TfmDAccount"), [](QWidget* parent) { return new TfmDAccount(parent); });
    registerDialog(QStringLiteral("TmdlDBRecover"), [](QWidget* parent) { return new TmdlDBRecover(parent); });
    // The called routine needs nothing from the argument list, so the wrapper ignores it and
    // returns a constant 1.
    registerRoutine(QStringLiteral("M_F_AClick"), [](const QList<int>&) {
        M_F_AClick();
        return 1;
    });
    registerRoutine(QStringLiteral("M_F_BClick"), [](const QList<int>&) {
        M_F_BClick();
        return 1;
    });
    registerRoutine(QStringLiteral("procAutoBackupShow"), [](const QList<int>&) {
        procAutoBackupShow();
        return 1;
    });
    registerWindow(QStringLiteral("fmMyNumber"), [](QWidget* parent) { return funcFormCreate<TfmMyNumber>(parent); });
    registerRoutine(QStringLiteral("procMNLogShow"), [](const QList<int>&) {
        procMNLogShow(nullptr);
        return 1;
    });
    // FormCreate must run on the finished object before it is handed out; the other dialogs
    // registered here are only constructed.
    registerDialog(QStringLiteral("TmdlKankyo"), [](QWidget* parent) {
        auto* d = new TmdlKankyo(parent);
        d->FormCreate();
        return d;
    });
    registerWindow(QStringLiteral("fmColorSet"), [](QWidget* parent) { return new TfmColorSet(parent); });
    registerDialog(QStringLiteral("TmdlNenjiUp"), [](QWidget* parent) { return new TmdlNenjiUp(parent); });
}

}  // namespace wd
