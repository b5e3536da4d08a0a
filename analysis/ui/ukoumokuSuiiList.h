// The pay item trend table on paper (A4 landscape, thirty rows a page,
// twelve month columns and "計"; whole company, or a page run per
// employee with the page numbers running on), as a text file and on the
// clipboard; and its entry in the management print menu.
#pragma once

#include "analysis/ui/FreeReport.h"
#include "analysis/ukoumokuSuiiList.h"

namespace wd::analysis {

// The page runs (one, or one per employee) and their rows.
void funcKsPrintLines(const TKsData& d, bool perPerson, QList<TFreeHead>& heads, QList<TFreeLine>& lines);
TFreeLayout funcKsLayout(const TKsData& d, bool perPerson, const QString& makeDay);

void procPRKoumokuSuiiList();

}  // namespace wd::analysis
