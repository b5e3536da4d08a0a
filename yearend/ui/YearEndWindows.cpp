/*
 * Enters the year-end windows, dialogs and print routines in the shell's registry under text
 * names, each with a lambda that opens or runs it. The names are the link to the callers, so a
 * changed name breaks the lookup without a compile error. The last step hands the exchange code a
 * callback that refreshes an employee's declarations.
 */
#include "yearend/ui/YearEndWindows.h"

#include "exchange/uDMeisai.h"
#include "foundation/core/uGfunc.h"
#include "masters/ui/OrgWindows.h"
#include "shell/WindowRegistry.h"
#include "yearend/ui/gFuyou.h"
#include "yearend/uHokenFuyouKoujo.h"
#include "yearend/ui/gNenchoHoken.h"
#include "yearend/ui/mNSinkokuInput.h"
#include "yearend/ui/GensenBoForm.h"
#include "yearend/ui/KabusokukinListForm.h"
#include "yearend/ui/NenchoListForm.h"
#include "yearend/ui/NenchoMeisaisyoForm.h"
#include "yearend/ui/mPrintGensenhyo2016.h"
#include "yearend/ui/GoukeiHyoForm.h"
#include "yearend/ui/KanpuListForms.h"
#include "yearend/ui/ShiharaiHokokusyoForm.h"
#include "yearend/ui/ShiharaiShiryoForm.h"

namespace wd {

void registerYearEndWindows()
{
    // Mode 0 with key 0 opens the family window with its employee list and no employee preset.
    registerWindow(QStringLiteral("fmFuyou"), [](QWidget* parent) { return yearend::procFuyouShow(0, 0, parent); },
                   70113);
    registerWindow(QStringLiteral("fmNenchoHoken"),
                   [](QWidget* parent) { return funcFormCreate<yearend::TfmNenchoHoken>(parent); }, 203);
    // The declaration input dialog of command 207.
    registerDialog(QStringLiteral("TmdlNSinkokuInput"),
                   [](QWidget* parent) -> QDialog* { return new yearend::TmdlNSinkokuInput(parent); });
    // One employee's family, shown modally by the window that asks.
    registerRoutine(QStringLiteral("procFuyouShow"), [](const QList<int>& args) {
        // The key is the second argument: a list of 0 and 25 opens employee 25 in mode 1.
        // QList::value gives 0 when the argument is missing, so a short list does not run out of
        // range.
        QWidget* form = yearend::procFuyouShow(1, args.value(1));
        if (!form)
            return 0;
        masters::procShowSingle(form);
        return 1;
    });
    // The year-end print menu's reports.
    registerRoutine(QStringLiteral("pcPrintGensenhyo2016"), [](const QList<int>&) {
        yearend::pcPrintGensenhyo2016();
        return 1;
    });
    registerRoutine(QStringLiteral("procPRKabusokukinList"), [](const QList<int>&) {
        yearend::procPRKabusokukinList();
        return 1;
    });
    registerRoutine(QStringLiteral("procPRShiharaiHokokusyoShiryo"), [](const QList<int>&) {
        yearend::procPRShiharaiHokokusyoShiryo();
        // The 1 says that the routine was run. The print entry returns nothing, so a cancelled
        // dialog gives 1 too.
        return 1;
    });
    registerRoutine(QStringLiteral("procPRShiharaiHokokusyo"), [](const QList<int>&) {
        yearend::procPRShiharaiHokokusyo();
        return 1;
    });
    registerRoutine(QStringLiteral("procPRGokeiHyoShiryo"), [](const QList<int>&) {
        yearend::procPRGokeiHyoShiryo();
        return 1;
    });
    registerRoutine(QStringLiteral("procPRKanpukinList"), [](const QList<int>&) {
        yearend::procPRKanpukinList();
        return 1;
    });
    registerRoutine(QStringLiteral("procPRKanpuFurikomiList"), [](const QList<int>&) {
        yearend::procPRKanpuFurikomiList();
        return 1;
    });
    registerRoutine(QStringLiteral("procPRNenchoMeisaisyo"), [](const QList<int>&) {
        yearend::procPRNenchoMeisaisyo();
        return 1;
    });
    registerRoutine(QStringLiteral("procPRGensenbo"), [](const QList<int>&) {
        yearend::procPRGensenbo();
        return 1;
    });
    registerRoutine(QStringLiteral("procPRNenchoList"), [](const QList<int>& args) {
        // Without an argument the list is called with 1, the default given to value.
        yearend::procPRNenchoList(args.value(0, 1));
        return 1;
    });
    // The declarations are brought up to date before the exchange set is
    // written.
    exchange::setDeclarationRefresh([](int syainKey) {
        yearend::THFKSyainClass declarations;
        const bool ok = declarations.InsertRecord(syainKey);
        // A warning is shown whether or not the insert succeeded, and it does not change the
        // result: the caller gets just what InsertRecord returned.
        if (!declarations.Warning.isEmpty())
            funcMsgDlg(declarations.Warning, MsgKind::Warning);
        return ok;
    });
}

}  // namespace wd
