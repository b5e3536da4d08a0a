// The wage trend tables of the management print menu (合計賃金推移表 /
// 部門別賃金推移表): the print dialog, the A3 landscape table, the text file
// and the clipboard.
#pragma once

#include "analysis/uChinginSuiiList.h"

#include <QColor>

namespace wd::analysis {

// Builds MyReport over the rows (which must live until it is printed).
void procChinginSuiiReportMake(const TSuiiChoice& choice, const QList<TGoukeiRow>& rows, const QColor& shade);

// Kind 0 totals, 1 per department.
void procPRChinginSuiiList(int kind);

}  // namespace wd::analysis
