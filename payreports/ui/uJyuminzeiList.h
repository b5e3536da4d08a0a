// The resident-tax list of the salary print menu (住民税一覧表): the
// municipality dialog and the A4 landscape page, fifteen rows of 10.6 mm a
// page under the column header, a shaded row opening each municipality with
// its count and tax, and the total at the end. The change notification
// materials (uJyuminzeiTodoke) print on the same frame.
#pragma once

#include "foundation/printing/gReport.h"
#include "payreports/Jyuminzei.h"

#include <QColor>
#include <QString>

#include <functional>

namespace wd {
class TmdlPrintTown;
}

namespace wd::payreports {

// The frame both resident-tax pages share, built into MyReport: the page
// header (title, month text, company, page number, creation date, pay
// date), the shaded column header, a detail band of one row, and the bars
// and rules on the page with the column rules at columnRules.
struct TJyuminFrame {
    QString title;
    QString month;        // the month's text of the header
    bool monthBold = false;
    double monthTop = 12;
    QString payDate;      // after "支給日："
    bool printDate = false;
    TDateTime makeDay = 0;
    QList<double> columnRules;
};
TQRBand* funcJyuminFrame(const TJyuminFrame& frame, const QColor& shade);

// The pay date of the header: "%4d年%2d月%2d日", or the era's name and year
// and "年%2d月%2d日"; empty for none.
QString funcJyuminDateText(TDateTime date, const QString& caption);

// Builds MyReport over a gathered list (which must outlive the report).
void procJyuminzeiReportMake(const TJyuminList& list, int month, const QString& monthText, bool printDate,
                             TDateTime makeDay, const QColor& shade);

// Runs a resident-tax report through the municipality dialog: setUp shows
// the dialog's month box, run prints from the chosen municipalities.
// Reports database errors with caption and routine.
void procJyuminzeiRun(const QString& caption, const QString& routine, const std::function<void(TmdlPrintTown&)>& setUp,
                      const std::function<void(TmdlPrintTown&, const QList<int>& towns, int result)>& run);

void procPRJyuminzeiList();

}  // namespace wd::payreports
