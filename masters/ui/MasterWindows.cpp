#include "masters/ui/MasterWindows.h"

#include "masters/ui/CompanyWindows.h"
#include "masters/ui/OrgWindows.h"

namespace wd {

void registerMasterWindows()
{
    masters::registerCompanyMasterWindows();
    masters::registerOrgMasterWindows();
}

}  // namespace wd
