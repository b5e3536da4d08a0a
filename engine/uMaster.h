// Carrying master changes into the employees and the stored payroll data.
// A master save writes its edited row, then calls these routines inside its
// own transaction, while the company record (KaisyaDef) still holds the
// values from before the save: every "changed" test compares the two.
//
// No routine starts or ends a transaction. Each returns a status, and the
// save rolls its whole transaction back on Propagation::Failed, so a
// failure half-way never leaves half the employees converted. A failed
// routine has already reported its error with the caller's caption.
//
// Questions go through funcMsgDlg (OK and Cancel, only OK counts as yes).
#pragma once

#include "foundation/core/SysRecords.h"
#include "platform/db/Table.h"

#include <QString>
#include <vector>

namespace wd {

enum class Propagation {
    Unchanged,  // nothing to carry over
    Updated,    // rows were rewritten
    Failed,     // reported; the caller rolls back
};

// Adds days to this year's paid leave used by the employee (negative days
// take some back). Failed, changing nothing, when the employee has no
// paid-leave row or the days used would fall below zero.
Propagation funcYukyuUpDate(db::Table& yukyu, int syainKey, double days);

// One free-entry item of the employee master's unit-price grid.
struct TBMFreeItem {
    int FreeItemKey = 0;
    int KoteiTRec = 0;   // new reference: row of tKoteiT
    int KoteiTCol = 0;   // column 1-10 of that row
    bool Changed = false;
};

// Rewrites the unit-price references of the employee's free-entry items in
// the salary history from the raise month on. currentFinalised tells
// whether the salary month in process is closed.
Propagation funcBMFreeUpDate(db::Table& bmFree, int syainKey, int raiseMonth, bool currentFinalised,
                             const std::vector<TBMFreeItem>& items, const TKaisyaDef& kaisya,
                             const QString& caption);

// The salary-history months funcBMFreeUpDate rewrites, as (year, month).
std::vector<std::pair<int, int>> bmFreeMonths(int raiseMonth, bool currentFinalised, const TKaisyaDef& kaisya);

// Company settings into the employees: work days and hours (asked), the
// prefecture, the premiums after a rate or rounding change (an amount typed
// by hand stays in use), the paid-leave cap and carry-over, the time
// notation of the work hours. company stands on the saved row; before is
// the company record as it was.
Propagation funcKaisyaSyainUpdate(db::Table& company, db::Table& hoken, const TKaisyaDef& before,
                                  const QString& caption);

// The time notation of the stored times, when it changed: the time items
// of the payslip in process (payment code 1-12 salary month, 13-16 bonus
// round; 0 or beyond the year's payments for none), the remaining
// paid-leave hours and the free-entry time items of the history.
Propagation funcMeisaiUpDate(db::Table& meisai, db::Table& syain, db::Table& koumoku, db::Table& company,
                             db::Table& bmFree, db::Table& yukyu, const TKaisyaDef& before,
                             int paymentInProcess, const QString& caption);

// The employee's result row follows his year-end method: adjusted unless
// the method is 6. Unchanged when he has no row yet.
Propagation funcNenchoUpDate(db::Table& nencho, int syainKey, int method, const QString& caption);

// After the calendar dropped bonus rounds (calendar stands on the saved
// row, before holds the old count): deletes the corrected year-end rows of
// the dropped rounds and redoes every employee's adjustment.
Propagation funcNenchoMeisaiUpDate(db::Table& calendar, const TKaisyaDef& before, const QString& caption);

// Every employee's fixed amounts that follow a cell of the fixed unit-price
// tables take the cell's value again; an amount whose row no longer exists
// drops to 0 and loses its reference. Amounts typed by hand, and amounts
// that refer to no cell at all, are left alone.
Propagation funcSKoteiUpDate2(db::Table& syain, db::Table& sKoteiT, db::Table& koteiT, const QString& caption);

// A time value in the new notation (0 decimal hours, 1 hours.minutes).
// roundUp with carry is the rule of the remaining paid-leave hours.
double convertTimeNotation(double value, int newTimeTani, bool roundUp);

// A premium at the yen by an insurance's rounding code and threshold
// (hundredths of a yen): 0 up, 1 by the threshold, any other down.
double roundPremium(double amount, int code, double threshold);

}  // namespace wd
