// The pay item summary by job title on paper: portrait (items as rows,
// seven posts and "計" a column set, 45 rows a page) or landscape (posts as
// rows, twelve item and total columns a set, the "計" row after the posts,
// 30 rows a page); as a text file and on the clipboard; and its entry in
// the management print menu.
#pragma once

#include "analysis/uPostkoumokuSyukei.h"
#include "analysis/ui/FreeReport.h"

namespace wd::analysis {

void funcPsPrintLines(const TPsData& d, const TFreeTotals& totals, int layout, QList<TFreeHead>& heads,
                      QList<TFreeLine>& lines);
TFreeLayout funcPsLayout(const TPsData& d, int layout, const QString& makeDay);

void procPRPostKoumokuSyukei();

}  // namespace wd::analysis
