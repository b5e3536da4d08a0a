// The steps the master saves run inside their one transaction to carry a
// change on into the employees and the stored data: the attendance
// period's refresh after a company change and after a calendar change, and
// the payslip refresh of an employee. Each is a slot the program fills at start with
// the routine that does the work; an empty slot does nothing, so the
// masters work on their own tables before the rest is linked in. A step
// reports through the table layer's error: whatever it raises rolls the
// whole save back.
#pragma once

#include "foundation/core/Seal.h"

#include <QString>

#include <functional>

namespace wd::db {
class Table;
}

namespace wd::masters {

// A failure that has been shown to the user already; sealing raises it too.
using ReportedError = wd::ReportedError;

// The progress of a pass over the employees: started with their number,
// stepped once per employee, finished in every case. Any may be empty.
struct TSaveProgress {
    std::function<void(int count)> start;
    std::function<void(const QString& text)> step;
    std::function<void()> finish;
};

// Calls the progress's finish however the save ends.
class TProgressFinish {
public:
    explicit TProgressFinish(const TSaveProgress& progress) : p_(progress) {}
    ~TProgressFinish()
    {
        if (p_.finish)
            p_.finish();
    }
    TProgressFinish(const TProgressFinish&) = delete;
    TProgressFinish& operator=(const TProgressFinish&) = delete;

private:
    const TSaveProgress& p_;
};

// Run after the company row is posted, with the company table on it; the
// company record in memory still holds the values from before the save.
using CompanyCarryFn = std::function<void(db::Table& kaisya)>;
extern CompanyCarryFn CompanyCarry;

// Run after the calendar row is posted: the calendar table on it, the
// number of bonus rows on the window.
using CalendarCarryFn = std::function<void(db::Table& sime, int bonusRows)>;
extern CalendarCarryFn CalendarCarry;

// What the two slots hold from the start: the attendance year and the
// attendance calendars follow the company's processing year and closing
// dates. A calendar that cannot be generated is told; the save rolls back.
void procAttendanceCompanyCarry(db::Table& kaisya);
void procAttendanceCalendarCarry(db::Table& sime, int bonusRows);

// Brings the current payslips of one employee (the table on the employee)
// in line with who is paid now; false refuses the save. The engine's
// routine, run between the engine's table opening and closing.
using PayslipSyncFn = std::function<bool(db::Table& syain, int syainKey)>;
extern PayslipSyncFn PayslipSync;

}  // namespace wd::masters
