/*
 * Ties the names the shell calls to the print and filing procedures. Each routine takes a list of
 * integers, passes on the first one where its procedure needs it, and returns 1 whatever happened,
 * a cancelled dialog included, because the procedures return nothing it evaluates. Callers find a
 * routine by its string, so a changed name breaks the call at run time and not at compile time.
 */
#include "socialins/ui/SocialInsuranceWindows.h"

#include "shell/WindowRegistry.h"
#include "socialins/ui/HokeIchiForms.h"
#include "socialins/ui/RouhoForms.h"
#include "socialins/ui/SanteiForms.h"
#include "socialins/ui/SyahoDaichoForms.h"
#include "socialins/ui/SyahoKaiteiForms.h"
#include "socialins/ui/mPrnSyoSiha.h"
#include "socialins/ui/mPrnSyoSoka.h"
#include "socialins/ui/mSyahoFD.h"

namespace wd::socialins {

void registerSocialInsuranceWindows()
{
    registerRoutine(QStringLiteral("procMakeFDSyaho"), [](const QList<int>&) {
        procMakeFDSyaho();
        return 1;
    });
    // The print menu sets the notice's kind (SyahoRepKind) before it calls.
    registerRoutine(QStringLiteral("procPRChinginDaicyo"), [](const QList<int>& args) {
        // value(0) yields 0 for an empty list, so a call without arguments lets the user choose
        // the month.
        procPRChinginDaicyo(args.value(0));
        return 1;
    });
    // 0 the annual-determination ledger, 1 the monthly-change ledger.
    registerRoutine(QStringLiteral("procPRSyahoDaicho"), [](const QList<int>& args) {
        // Without an argument this is 0 too, the annual ledger.
        procPRSyahoDaicho(args.value(0));
        return 1;
    });
    // The registered name is spelled differently from the function; callers depend on the string.
    registerRoutine(QStringLiteral("procPRGetsuHenList"), [](const QList<int>&) {
        procPRGetuHenList();
        return 1;
    });
    registerRoutine(QStringLiteral("procPRSyahoKaiteiItiranList"), [](const QList<int>&) {
        procPRSyahoKaiteiItiranList();
        return 1;
    });
    registerRoutine(QStringLiteral("procPRSyahoKaiteiList"), [](const QList<int>&) {
        procPRSyahoKaiteiList();
        return 1;
    });
    // The print menu has refused a month or round not open before it calls.
    registerRoutine(QStringLiteral("procPrnHokeIchi"), [](const QList<int>&) {
        procPrnHokeIchi();
        return 1;
    });
    registerRoutine(QStringLiteral("procPRRouhoSyukei"), [](const QList<int>&) {
        procPRRouhoSyukei();
        return 1;
    });
    registerRoutine(QStringLiteral("procPrnSyoSiha"), [](const QList<int>&) {
        procPrnSyoSiha();
        return 1;
    });
    registerRoutine(QStringLiteral("procPrnSyoSoka"), [](const QList<int>&) {
        procPrnSyoSoka();
        return 1;
    });
}

}  // namespace wd::socialins
