// The month lists on paper and on the way out: the print dialog set up for
// each list, the printed page (A4 portrait, seven columns a page), the
// text file and the clipboard, and the clean-up every run ends with. The
// entries of the input check list and the pay and deduction list are here;
// the attendance list's is uKintaiList.
#pragma once

#include "payreports/MonthList.h"

#include <QColor>

namespace wd {
class TmdlGetudoDlg;
}

namespace wd::payreports {

// Builds MyReport over the page sets of a gathered list: the page header
// (title, company, page number, period, creation date, group name), the
// column header on the shade colour, one detail band per item row and the
// grid on the page. The list and the sets must outlive the report.
void procMonthListReport(const TMonthListData& data, const QList<TMLPageSet>& sets, const QColor& shade);

// Sets the print dialog up for a list (order box, period panel, the groups
// the list shows). title is the pay and deduction list's saved title.
void procMonthListDialogSetup(TmdlGetudoDlg& dialog, const TMonthListShape& blueprint, const QString& title);

// What the dialog chose, from the dialog and the shared print choice.
TMonthListChoice funcMonthListChoice(const TmdlGetudoDlg& dialog, const TMonthListShape& blueprint);

// One run of a list after its dialog: result 1 print, 6 preview, 3 text
// file (asking for the file), 4 clipboard. Reports its database errors;
// false after one.
bool funcMonthListOutput(TMonthListData& data, int result, const QColor& shade);

// A list's run from its dialog to its clean-up.
void procMonthListRun(MonthListKind list, int kind);

// The entries of the print menus and the payslip entry lists: kind 0
// salary, 1 bonus.
void procPRMeisaiKakuninList(int kind);
void procPRSikyuKoujyoList(int kind);

}  // namespace wd::payreports
