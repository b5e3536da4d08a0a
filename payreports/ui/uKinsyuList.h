// The cash denomination table of the salary and bonus print menus
// (給与金種表 / 賞与金種表): the print dialog with the 2000-yen choice, the
// gathering (KinsyuData.h) and the A4 landscape page of twenty rows.
#pragma once

#include "payreports/KinsyuData.h"
#include "platform/core/datetime.h"

#include <QColor>

namespace wd::payreports {

// Builds MyReport over tKinsyu (which must stay until the report is done).
void procKinsyuReportMake(const TKinsyuChoice& choice, bool printDate, TDateTime makeDay, const QColor& shade);

// The page of any table over tKinsyu: its title, the line under it (at
// subTop mm), the caption of the amount column and the row height.
struct TKinsyuPage {
    QString title, subTitle;
    double subTop = 8;
    QString amountCaption;
    double row = 159.0 / 20;
    int sortKind = 0;
    bool printDate = false;
    TDateTime makeDay = 0;
    QColor shade;
};
void procKinsyuReportMake(const TKinsyuPage& page);
// Lets go of the rows the report ran over.
void procKinsyuReportFree();

// The entry: kind 0 salary (the month in process), 1 bonus (the round).
void procPRKinsyuList(int kind);

}  // namespace wd::payreports
