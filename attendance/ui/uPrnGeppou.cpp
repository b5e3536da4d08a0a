/*
 * Prints the monthly attendance report by handing procCrossPrintRun a way to gather the data and a
 * way to word the month. procPrnGeppouList runs the dialog first and passes it
 * procPrnGeppouListRun for the result.
 */
#include "attendance/ui/uPrnGeppou.h"

#include "attendance/dmSG.h"
#include "platform/db/Database.h"
#include "attendance/ui/CrossReport.h"
#include "attendance/ui/mPrnTSList.h"
#include "attendance/ui/uPrnKinmuList.h"
#include "foundation/printing/gReport.h"

#include <QApplication>

namespace wd::attendance {

namespace {
const QString kTitle = QStringLiteral("就業月報");
}

void procPrnGeppouListRun(const TAttPrintChoice& choice, int modalResult, bool printDate, TDateTime makeDay)
{
    // Takes the chosen year and month, as the heading does, so both name the same month.
    const TPdfFormName pdfName(funcPdfFormName(kTitle, TPdfPeriod::Month, choice.year, choice.month));
    procCrossPrintRun([&](TPrnWorkTables& work) { return funcGeppouDataMake(db::Database(QStringLiteral("Kelton")), choice, work); }, choice,
                      modalResult, printDate, makeDay, kTitle, [&] { return funcPrnMonthText(choice.year, choice.month, kTitle); },
                      QStringLiteral("procPrnGeppouList"));
}

void procPrnGeppouList(int sortCode)
{
    procPrnTSListDialogRun(kTitle, sortCode, procPrnGeppouListRun);
}

}  // namespace wd::attendance
