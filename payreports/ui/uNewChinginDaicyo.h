// The wage ledger of the salary print menu (賃金台帳): its dialog, the A3
// landscape sheets (a grid of 14 columns of 27 mm and 75 rows of 3.5 mm,
// filled sheet by sheet from ChinginDaicyo.h), the text file and the
// clipboard.
#pragma once

#include "payreports/ChinginDaicyo.h"

#include <QColor>

namespace wd::payreports {

// Builds MyReport over the sheets of a run (pages must outlive it).
void procLedgerReportMake(const TLedgerChoice& choice, const QList<TLedgerPage>& pages, const QColor& shade);

void procPRNewChinginDaicyo();

}  // namespace wd::payreports
