#include "payreports/ui/PrintOutput.h"

#include "foundation/forms/mDftForm.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mDftPrForm.h"

namespace wd::payreports {

QColor funcColourChoice(const TmdlDefaultPrintForm1& d)
{
    if (!d.krbtnColor->isChecked())
        return QColor(211, 211, 211);
    LineColor = d.LineColorChoice();
    return d.ShadeColorChoice();
}

void procReportOut(int result)
{
    procReportOutput(result);
}

}  // namespace wd::payreports
