// The print of the My Number access log ("マイナンバー管理履歴"): the whole
// log, newest first, 30 rows to an A4 landscape page.
#pragma once

#include "platform/core/datetime.h"
#include "shell/core/MyNumberLog.h"

#include <QList>

namespace wd {

// Builds the print of the lines into MyReport; the lines must stay as long
// as the report.
void procMNLogBuild(const QList<TMNLogLine>& lines, bool printDate, TDateTime makeDay);

// The print dialog, then the log printed or previewed; "対象データがありません。"
// for an empty log.
void procPrintMNLog();

}  // namespace wd
