// The closing rebuild some steps order after their commit: the folder's
// tables file written afresh, its free space given back.
#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace wd::versionup {

// Compacts the folder's tables (AutoInc counters kept). A failure is
// reported with the caption and "funcDataPump" and gives False; the step
// that ordered it has committed and stays done.
bool funcDataPump(const db::Database& db, const QString& caption, const QString& routine);

}  // namespace wd::versionup
