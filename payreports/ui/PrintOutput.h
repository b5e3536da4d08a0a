// What every monthly report does with its print dialog's choice: the line
// colour and the shade of colour printing, and sending the built report to
// the printer or the preview.
#pragma once

#include <QColor>

namespace wd {
class TmdlDefaultPrintForm1;
}

namespace wd::payreports {

// Sets LineColor for colour printing and gives the shade: the dialog's
// colours when colour printing is chosen, black lines and grey shades
// otherwise. The report puts LineColor back to black when it ends.
QColor funcColourChoice(const TmdlDefaultPrintForm1& dialog);

// Applies the print settings to MyReport and previews it (result 6) or
// prints it: the report output of the printing layer (procReportOutput).
void procReportOut(int result);

}  // namespace wd::payreports
