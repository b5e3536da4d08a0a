#include "MasterWindows.h"

namespace wd {

void registerMasterWindows()
{
}

}  // namespace wd
