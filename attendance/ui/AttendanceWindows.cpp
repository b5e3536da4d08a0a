/*
 * Enters the attendance screens, dialogs and prints into the shell's registry, each as a lambda
 * under a string name. Nothing is built at registration: a window or dialog lambda makes its form
 * when it is run and returns the pointer, and a routine lambda takes a list of ints and answers
 * with an int. The year check's dialog takes another path, handed over through
 * procSetNendoUpDialog instead of the registry.
 */
#include "attendance/ui/AttendanceWindows.h"

#include "attendance/dmSG.h"
#include "attendance/uSGNendoUp.h"
#include "attendance/ui/gCalender.h"
#include "attendance/ui/gJiyuu.h"
#include "attendance/ui/gKinmu.h"
#include "attendance/ui/gKyuujitu.h"
#include "attendance/ui/gMSyuugyo.h"
#include "attendance/ui/gSGGeppou.h"
#include "attendance/ui/gSGNippou.h"
#include "attendance/ui/gSGSyain.h"
#include "attendance/ui/gTSErr.h"
#include "attendance/ui/gTimeCard.h"
#include "attendance/ui/gYukyu.h"
#include "attendance/ui/mMeisaiPush.h"
#include "attendance/ui/mSGNendoUp.h"
#include "attendance/ui/mSGSyounin.h"
#include "attendance/ui/mFuyoCheck.h"
#include "attendance/ui/uPrnGeppou.h"
#include "attendance/ui/uPrnKinmuList.h"
#include "attendance/ui/uPrnNippou.h"
#include "attendance/ui/mTSGet2.h"
#include "foundation/forms/gDftForm.h"
#include "shell/WindowRegistry.h"

#include <QApplication>

namespace wd::attendance {

// The strings are the keys by which the rest of the program reaches these entries, so renaming a
// class leaves its key as it is, and a changed key must be changed at its callers too. Entries
// capture nothing; what they need comes in through the parent or the argument list.
void registerAttendanceWindows()
{
    registerRoutine(QStringLiteral("dmSG"), [](const QList<int>& args) {
        // QList::value gives 0 for an absent argument, so an empty list frees the module just as 0
        // or 2 does; 1 alone creates it.
        if (args.value(0) == 1)
            procSGModuleCreate();
        else
            procSGModuleFree();
        // The answer is 1 after creating and after freeing alike, so it does not tell the caller
        // which of the two ran.
        return 1;
    });
    registerWindow(QStringLiteral("fmMSyuugyo"), [](QWidget* parent) {
        // Made in two steps: FormCreate runs on the finished object, after the constructor, and
        // before the pointer is handed out. The parent goes to the constructor, and nothing here
        // deletes the form.
        auto* menu = new TfmMSyuugyo(parent);
        menu->FormCreate();
        return menu;
    });
    registerWindow(QStringLiteral("fmKyuujitu"), [](QWidget* parent) { return funcFormCreate<TfmKyuujitu>(parent); });
    registerWindow(QStringLiteral("fmKinmu"), [](QWidget* parent) { return funcFormCreate<TfmKinmu>(parent); });
    registerWindow(QStringLiteral("fmJiyuu"), [](QWidget* parent) { return funcFormCreate<TfmJiyuu>(parent); });
    registerWindow(QStringLiteral("fmCalender"), [](QWidget* parent) { return funcFormCreate<TfmCalender>(parent); });
    registerWindow(QStringLiteral("fmSGSyain"), [](QWidget* parent) { return funcFormCreate<TfmSGSyain>(parent); });
    registerWindow(QStringLiteral("fmTimeCard"), [](QWidget* parent) { return funcTimeCardCreate(0, parent); });
    // The salary wizard's step: the window modal, its Back, Next or Cancel.
    registerRoutine(QStringLiteral("procTimeCardShow"), [](const QList<int>& args) { return procTimeCardShow(args.value(0)); });
    registerWindow(QStringLiteral("fmTSErr"), [](QWidget* parent) { return funcTSErrCreate(0, parent); });
    registerRoutine(QStringLiteral("procTSErrShow"), [](const QList<int>& args) { return procTSErrShow(args.value(0)); });
    registerDialog(QStringLiteral("TmdlTSGet2"), [](QWidget* parent) {
        // The dialog is returned set up but not shown; running it is left to whoever asked for it.
        // The other dialog entries follow the same pattern.
        auto* dialog = new TmdlTSGet2(parent);
        dialog->FormCreate();
        return dialog;
    });
    registerDialog(QStringLiteral("TmdlSGNendoUp"), [](QWidget* parent) {
        auto* dialog = new TmdlSGNendoUp(parent);
        dialog->FormCreate();
        return dialog;
    });
    registerWindow(QStringLiteral("fmSGNippou"), [](QWidget* parent) { return funcSGNippouCreate(parent); });
    registerWindow(QStringLiteral("fmSGGeppou"), [](QWidget* parent) { return funcSGGeppouCreate(parent); });
    registerDialog(QStringLiteral("TmdlSGSyounin"), [](QWidget* parent) {
        auto* dialog = new TmdlSGSyounin(parent);
        dialog->FormCreate();
        return dialog;
    });
    registerDialog(QStringLiteral("TmdlMeisaiPush"), [](QWidget* parent) {
        auto* dialog = new TmdlMeisaiPush(parent);
        dialog->FormCreate();
        return dialog;
    });
    // The salary wizard's transfer step: 1 goes on to the salary list.
    registerRoutine(QStringLiteral("funcMeisaiPush"), [](const QList<int>&) { return funcMeisaiPush(QApplication::activeWindow()); });
    // The year check of every attendance window asks through this dialog.
    procSetNendoUpDialog([] { return procSGNendoUpShow(QApplication::activeWindow()); });
    registerWindow(QStringLiteral("fmYukyu"), [](QWidget* parent) { return funcFormCreate<TfmYukyu>(parent); }, 70114);
    // The salary month processing offers the grant check after a finalise,
    // for every employee (argument 1).
    registerRoutine(QStringLiteral("funcFuyoInfo"), [](const QList<int>& args) {
        // The default of 1 makes a call without arguments check everyone: an empty list or 5 gives
        // true, and an explicit 0 gives false. The flag is a global set before funcFuyoInfo is
        // called, and it keeps its value after the call.
        FuyoCheckAll = args.value(0, 1) != 0;
        return funcFuyoInfo(QStringLiteral("給与処理設定")) ? 1 : 0;
    });
    // The prints of F3 of the time card and of the daily and monthly
    // reports, with the order the dialog starts with.
    registerRoutine(QStringLiteral("procPrnKinmuList"), [](const QList<int>& args) {
        // Without an argument the starting order is 0. The print hands back no result here, so the
        // 1 says that the routine ran, not that something was printed.
        procPrnKinmuList(args.value(0));
        return 1;
    });
    registerRoutine(QStringLiteral("procPrnNippouList"), [](const QList<int>& args) {
        procPrnNippouList(args.value(0));
        return 1;
    });
    registerRoutine(QStringLiteral("procPrnGeppouList"), [](const QList<int>& args) {
        procPrnGeppouList(args.value(0));
        return 1;
    });
    registerDialog(QStringLiteral("TmdlFuyoCheck"), [](QWidget* parent) {
        auto* d = new TmdlFuyoCheck(parent);
        d->FormCreate();
        return d;
    });
}

}  // namespace wd::attendance
