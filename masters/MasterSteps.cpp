#include "masters/MasterSteps.h"

#include "engine/PayslipBatch.h"
#include "masters/SimeSikyuCheck.h"
#include "platform/db/Table.h"

namespace wd::masters {

CompanyCarryFn CompanyCarry;
CalendarCarryFn CalendarCarry;
PayslipSyncFn PayslipSync = [](db::Table& syain, int syainKey) {
    return funcMeisaiDataSync(syain, syainKey, QString::fromUtf8(kSimeSikyuCaption));
};

}  // namespace wd::masters
