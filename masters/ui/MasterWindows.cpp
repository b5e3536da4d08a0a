/*
 * Hands the registration of the master windows on to four registrars, one after the other, and
 * keeps no state itself.
 */
#include "masters/ui/MasterWindows.h"

#include "masters/ui/CompanyWindows.h"
#include "masters/ui/gSyain.h"
#include "masters/ui/OrgWindows.h"
#include "masters/ui/PayRuleWindows.h"

namespace wd {

void registerMasterWindows()
{
    masters::registerCompanyMasterWindows();
    masters::registerOrgMasterWindows();
    masters::registerSyainWindow();
    masters::registerPayRuleWindows();
}

}  // namespace wd
