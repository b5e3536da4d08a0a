#include "masters/ui/MasterWindows.h"

#include "masters/ui/CompanyWindows.h"

namespace wd {

void registerMasterWindows()
{
    masters::registerCompanyMasterWindows();
}

}  // namespace wd
