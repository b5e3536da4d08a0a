/*
 * Prints the daily attendance report through procCrossPrintRun, for the single day held in
 * choice.day as a yyyymmdd number. procPrnNippouList shows its own dialog and goes on to
 * procPrnNippouListRun only for mrOk or mrYes.
 */
#include "attendance/ui/uPrnNippou.h"

#include "attendance/dmSG.h"
#include "platform/db/Database.h"
#include "attendance/ui/CrossReport.h"
#include "attendance/ui/mPrnNippou.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/uGengo.h"
#include "foundation/printing/gReport.h"

#include <QApplication>

namespace wd::attendance {

namespace {
const QString kTitle = QStringLiteral("就業日報");
}

void procPrnNippouListRun(const TAttPrintChoice& choice, int modalResult, bool printDate, TDateTime makeDay)
{
    // The day it reports, as "就業日報_2024年1月5日".
    const int day = choice.day % 100;
    // 20240105 splits into year 2024, month 1 and day 5. The month form supplies year and month,
    // and the day is added behind it unless it is 0.
    const TPdfFormName pdfName(funcPdfFormName(kTitle, TPdfPeriod::Month, choice.day / 10000, choice.day / 100 % 100)
                               + (day > 0 ? QStringLiteral("%1日").arg(day) : QString()));
    procCrossPrintRun([&](TPrnWorkTables& work) { return funcNippouDataMake(db::Database(QStringLiteral("Kelton")), choice, work); }, choice,
                      modalResult, printDate, makeDay, kTitle,
                      [&] {
                          // The day in the form of a creation date.
                          try {
                              return funcMakeDayText(funcYMDToDate(choice.day), kTitle);
                          } catch (const std::invalid_argument&) {
                              // A number that is no real date leaves the heading empty instead of
                              // stopping the print.
                              return QString();
                          }
                      },
                      QStringLiteral("procPrnNippouList"));
}

void procPrnNippouList(int sortCode)
{
    TmdlPrnNippou dialog(QApplication::activeWindow());
    dialog.FormCreate();
    dialog.procInitForm(kTitle, sortCode);
    const int result = dialog.exec();
    if (result != mrOk && result != mrYes)
        return;
    // The choice, date option and creation day are read from shared state after the dialog closes,
    // not from its result.
    procPrnNippouListRun(TmdlPrnTSList::funcLastChoice(), result, PrnOption1 == 1, MakeDay);
}

}  // namespace wd::attendance
