/*
 * Picks the title for a kind and mode and hands all three to procHikakuRun, so the four lists
 * differ only in these values.
 */
#include "analysis/ui/uShikyuHikakuList.h"
#include "analysis/ui/HikakuReport.h"

namespace wd::analysis {

void procPRShikyuHikakuList(int kind, int mode)
{
    // Any mode but 1 gets a department title.
    const QString title = mode == 1 ? (kind == 1 ? QStringLiteral("帳票グループ比較賞与一覧表")
                                                 : QStringLiteral("帳票グループ比較給与一覧表"))
                                    : (kind == 1 ? QStringLiteral("部門比較賞与一覧表")
                                                 : QStringLiteral("部門比較給与一覧表"));
    THikakuChoice c;
    c.kind = kind;
    c.mode = mode;
    procHikakuRun(c, title, QStringLiteral("procPRShikyuHikakuList"));
}

}  // namespace wd::analysis
