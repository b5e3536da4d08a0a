/*
 * Sets up the choice for an attendance comparison by department or report group; procHikakuRun
 * does the rest.
 */
#include "analysis/ui/uKintaiHikakuList.h"
#include "analysis/ui/HikakuReport.h"

namespace wd::analysis {

void procPRKintaiHikakuList(int mode)
{
    THikakuChoice c;
    c.mode = mode;
    c.attendance = true;
    procHikakuRun(c, mode == 1 ? QStringLiteral("帳票グループ比較勤怠一覧表") : QStringLiteral("部門比較勤怠一覧表"),
                  QStringLiteral("procPRKintaiHikakuList"));
}

}  // namespace wd::analysis
