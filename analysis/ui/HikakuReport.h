// The printed comparison lists: A4 portrait, the items down the side, seven
// unit columns a block, each block starting on a page of its own and
// running over as many pages as its item rows need.
#pragma once

#include "analysis/HikakuData.h"
#include "platform/core/datetime.h"

#include <QColor>

namespace wd::analysis {

struct THikakuPrint {
    QString title;
    QString period;
    bool attendance = false;
    bool printDate = false;
    TDateTime makeDay = 0;
    QColor shade;
};

// Builds MyReport over the gathered data (which must live until it is
// printed).
void procHikakuReportMake(const THikakuPrint& p, const THikakuData& data);

// The run shared by the pay, bonus and attendance lists: the dialog set up,
// gathered, printed, written or copied.
void procHikakuRun(const THikakuChoice& base, const QString& title, const QString& routine);

}  // namespace wd::analysis
