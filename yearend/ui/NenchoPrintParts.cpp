/*
 * Sets up the common print dialog for an employee list, and runs a report from building to output.
 */
#include "yearend/ui/NenchoPrintParts.h"

#include "foundation/core/uGlobal.h"
#include "foundation/printing/gReport.h"
#include "foundation/printing/mPrintForm1.h"
#include "yearend/NenchoPrintKit.h"

namespace wd::yearend {

std::unique_ptr<TmdlPrintForm1> funcNenchoPrintDialog()
{
    PrnSikyuKbn = 2;
    auto dialog = std::make_unique<TmdlPrintForm1>();
    dialog->FormCreate();
    dialog->kcboxSort->clear();
    dialog->kcboxSort->addItems({QStringLiteral("社員順"), QStringLiteral("部門順")});
    dialog->kcboxSort->setCurrentIndex(0);
    dialog->pnlLLeft2->hide();
    return dialog;
}

bool funcNenchoReportOutput(int result, const QStringList& leftOut, const std::function<void()>& make)
{
    // Opened before make, the scope covers both the building and the output of the report, and
    // closes after the message about those left out.
    TReportScope reportScope;
    make();
    const bool output = funcReportOutput(result);
    if (output)
        procNenchoLeftOutShow(leftOut);
    return output;
}

}  // namespace wd::yearend
