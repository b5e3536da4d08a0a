// Carrying master changes into the employees and the stored payroll data.
// A master save writes its edited row, then calls these routines inside its
// own transaction, while the company record (KaisyaDef) still holds the
// values from before the save: every "changed" test compares the two.
//
// No routine starts or ends a transaction. Each returns a status, and the
// save rolls its whole transaction back on Propagation::Failed (or
// Cancelled), so a failure half-way never leaves half the employees
// converted. A failed routine has already reported its error with the
// caller's caption.
//
// Questions, notices and progress go through the engine notice
// (EngineNotice.h): OK and Cancel, only OK counts as yes.
#pragma once

#include "foundation/core/SysRecords.h"
#include "platform/db/Table.h"

#include <QString>
#include <array>
#include <vector>

namespace wd {

enum class Propagation {
    Unchanged,  // nothing to carry over
    Updated,    // rows were rewritten
    Failed,     // reported; the caller rolls back
    Cancelled,  // the user said no to a change the caller needs; it rolls back and stops
};

// ---------------------------------------------------------------- shared rules

// A time value in the new notation (0 decimal hours, 1 hours.minutes).
// roundUp with carry is the rule of the remaining paid-leave hours.
double convertTimeNotation(double value, int newTimeTani, bool roundUp);

// A premium at the yen by an insurance's rounding code and threshold
// (hundredths of a yen): 0 up, 1 by the threshold, any other down.
double roundPremium(double amount, int code, double threshold);

// The rates and rounding of the employee premiums (per mille). kihon and
// tokutei are the health rates of a prefecture row of tHoken.
struct TPremiumRates {
    double kihon = 0, tokutei = 0, kaigo = 0, kounen = 0, koukin = 0;
    int kenpoHasuu = 0, konenHasuu = 0, kikinHasuu = 0;
    double kenpoHasuuR = 0, konenHasuuR = 0, kikinHasuuR = 0;
};
// The company's rates and rounding from a company row (or record).
TPremiumRates premiumRates(db::Dataset& company);
TPremiumRates premiumRates(const TKaisyaDef& company);
// The same with the health rates of the prefecture row hoken stands on.
TPremiumRates withPrefecture(TPremiumRates r, db::Dataset& hoken);

// Health (basic part), specific part and care premium on a standard
// monthly remuneration; the care premium is what the three together
// exceed the first two by.
struct THealthPremiums {
    double kenko = 0, tokutei = 0, kaigo = 0;
};
THealthPremiums healthPremiums(double standard, const TPremiumRates& r);
double pensionPremium(double standard, const TPremiumRates& r);
double fundPremium(double standard, const TPremiumRates& r);

// Stores a newly calculated premium into a pair (name in use, name_Org as
// calculated) of the employee row in edit: the amount in use follows only
// while it still equals the amount last calculated, so that an amount
// typed by hand stays in use.
void storePremium(db::Table& syain, const QString& name, double value);

// ---------------------------------------------------------------- paid leave, history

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

// ---------------------------------------------------------------- company save
// In this order: funcSimeSikyuUpDate, funcKaisyaSyainUpdate,
// funcMeisaiUpDate, funcSyahoUpDate.

// A new processing year (the company row's SyoriNen against kaisya's):
// the calendar's pay and closing dates, bonus and year-end pay dates and
// SyahoNen move to the new year, in the calendar row and in kaisya (so
// that the rest of the save sees them; after a rollback the caller reads
// the company record again); tTaihiKbn's Set3 becomes the closing date of
// the year before's last month. Unchanged when the year is the same.
Propagation funcSimeSikyuUpDate(db::Table& company, db::Table& calendar, db::Table& taihi, TKaisyaDef& kaisya,
                                const QString& caption);

// Company settings into the employees: work days and hours (asked), the
// prefecture, the premiums after a rate or rounding change (an amount typed
// by hand stays in use), the paid-leave cap and carry-over, the time
// notation of the work hours. company stands on the saved row; before is
// the company record as it was.
Propagation funcKaisyaSyainUpdate(db::Table& company, db::Table& hoken, const TKaisyaDef& before,
                                  const QString& caption);

// The time notation of the stored times, when it changed: the time items
// of the payslip in process (found in the year's pay order by
// funcGetSikyuKai, from KaisyaDef and tKakutei), the remaining paid-leave
// hours and the free-entry time items of the history.
Propagation funcMeisaiUpDate(db::Table& meisai, db::Table& syain, db::Table& koumoku, db::Table& company,
                             db::Table& bmFree, db::Table& yukyu, const TKaisyaDef& before,
                             const QString& caption);

// Changed premium rates (care, pension, pension fund, or the prefecture
// rates: prefectureRatesChanged, which is cleared once the rows are
// written) into the revision rows of tSyaho that take effect in the
// current window: from the premium month of the pay month in process to
// that pay month. Rows whose employee or prefecture rates are missing are
// left and listed in one notice.
Propagation funcSyahoUpDate(db::Table& syaho, db::Table& company, db::Table& kakutei, db::Table& syain,
                            db::Table& hoken, const TKaisyaDef& before, bool& prefectureRatesChanged,
                            const QString& caption);

// The window of funcSyahoUpDate as yyyymm: from the premium month deducted
// in pay month c (13: January of the next year) to that pay month; from is
// 0 for a CyousyuTaisyo other than 0-2.
std::pair<int, int> syahoRevisionWindow(int year, int c, int cyousyuTaisyo);

// ---------------------------------------------------------------- calendar save
// In this order: funcSyainUpdate2, funcNenchoMeisaiUpDate.

// The employees' year-end settings follow the saved calendar: raise month,
// year-end method (with the switch of the year's last payment between the
// December salary and the last bonus round), carry-over of over- and
// under-withheld tax. calendar stands on the saved row; rounds is the number
// of bonus rounds the window defines; before is the company record as it
// was. Asks before each change of a company default, notices the forced
// switches; each employee's result row follows his method.
Propagation funcSyainUpdate2(db::Table& calendar, db::Table& nencho, db::Table& kakutei, int rounds,
                             const TKaisyaDef& before, const QString& caption);

// The employee's result row follows his year-end method: adjusted unless
// the method is 6. Unchanged when he has no row yet.
Propagation funcNenchoUpDate(db::Table& nencho, int syainKey, int method, const QString& caption);

// After the calendar dropped bonus rounds (calendar stands on the saved
// row, before holds the old count): deletes the corrected year-end rows of
// the dropped rounds and redoes every employee's adjustment.
Propagation funcNenchoMeisaiUpDate(db::Table& calendar, const TKaisyaDef& before, const QString& caption);

// The salary run of December (toSalary false) or the bonus run of the last
// round (toSalary true) found the year's last payment moved: employees whose
// year-end method follows the other payment are switched after asking
// (kaisya: the company record; the last round is SyoyoKaisuu). Cancelled
// changes nobody; the run then rolls back and stops.
Propagation funcSyainUpDate3(const db::Database& company, bool toSalary, const TKaisyaDef& kaisya,
                             const QString& caption);

// ---------------------------------------------------------------- pay items

// The display forms of the formulas that use an item or unit price whose
// name changed (sign: its ItemSign) take the new name between their
// brackets; the coded forms name operands by sign and stay as they are.
// Unchanged when the name is the old one.
Propagation funcKeisanSikiNameChange(const QString& sign, const QString& newName, const QString& oldName,
                                     db::Table& formulas, const QString& caption);
// The same on one display form, given its coded form.
QString renameFormulaOperands(const QString& coded, const QString& display, const QString& sign,
                              const QString& newName);

// Rebuilds the calculation-order row (tMeisaiKmkPoint) of the payslip
// layout that layout stands on, from its slots and the items' attributes.
// A list that would overflow its fields is reported and the save refused.
Propagation funcMeisaiKmkPointUpDate(db::Table& layout, db::Table& items, db::Table& kmkPoint,
                                     const QString& caption);

// A pay item's attributes as they were when its editing began.
struct TItemAttrs {
    std::array<bool, 4> ShikyuTaikei{};
    int ItemAttr = 0;
    int KeisanKubun = 0;
};

// The employees' fixed-amount rows of a pay item (item stands on the saved
// row) after its pay systems, attribute or calculation kind changed: rows
// of employees it no longer applies to, or of an item that no longer takes
// a fixed amount, go; employees it now applies to get a row of amount 0.
Propagation funcSKoteiUpDate(db::Table& item, db::Table& syain, db::Table& skoteiT, const TItemAttrs& old,
                             const QString& caption);

// Every employee's fixed amounts that follow a cell of the fixed unit-price
// tables take the cell's value again; an amount whose row no longer exists
// drops to 0 and loses its reference. Amounts typed by hand, and amounts
// that refer to no cell at all, are left alone.
Propagation funcSKoteiUpDate2(db::Table& syain, db::Table& sKoteiT, db::Table& koteiT, const QString& caption);

}  // namespace wd
