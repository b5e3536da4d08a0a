// Generation of the company calendars: one tCalDay row per day of the
// attendance year with its month key, weekday, day kind (working day,
// scheduled or legal holiday), holiday name and work pattern, and the
// rotation state the following year continues with; the regeneration of
// every calendar; and the refresh of the attendance control row from the
// payroll closing settings, which regenerates the calendars when the
// closing day or the first closing date changed.
#pragma once

#include "attendance/uSGRec.h"

#include <stdexcept>
#include <vector>

namespace wd::db {
class Table;
}

namespace wd::attendance {

// One company holiday (mKyuuji), as generation reads it.
struct TKyuujitu {
    int SystemKbn = 0;  // 0 built-in (the national holidays), 1 the company's own
    QString KyuujituNM;
    int UseKbn = 0;    // 1 in use
    int KinmuKbn = 0;  // 1 scheduled holiday, 2 legal holiday
    int Month = 0;
    int Day = 0;    // a holiday on a date; 0 for a weekday holiday
    int Week = 0;   // a holiday on the Week-th Youbi of the month
    int Youbi = 0;  // 1 Sunday .. 7 Saturday
};

// A calendar that cannot be generated; what() is the message for the user.
class TCalMakeError : public std::runtime_error {
public:
    explicit TCalMakeError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The days of one calendar for attendance year `year` (month keys
// year × 100 + 1 to 12), its first month closing in firstSimebi's month on
// day simebiDD (the month's last day when above 28), with the company
// holidays in their key order. cal's Next fields receive the rotation the
// following year starts with. A rotation whose run lengths in use add up
// to 0 raises TCalMakeError naming the calendar.
std::vector<TCalDayT> funcCalDayGenerate(TCalender& cal, int year, TDateTime firstSimebi, int simebiDD,
                                         const std::vector<TKyuujitu>& holidays);

// The generation state shared with the calendar window.
extern TCalender CalenderRec;
extern std::vector<TCalDayT> CalDayList;

// Reads the company holidays from the open attendance tables.
std::vector<TKyuujitu> funcKyuujituList();

// Fills CalDayList for CalenderRec from the period state (SGYear,
// SGFirstSimebi, SGSimebiDD) and the company holidays, and stores the
// following year's rotation in CalenderRec's Next fields. The attendance
// tables must be open.
void procCalDayMake();

// Replaces the calendar's days from the first generated month on by
// CalDayList, in the caller's transaction.
void procCalDayWrite(const TCalender& calender, const std::vector<TCalDayT>& days);

// Regenerates every calendar from the calendar table's current row to the
// end. Mode 0 (the year update) first makes the Next fields the calendar's
// own and stores the new Next fields afterwards; mode 1 regenerates the
// current year without changing the calendars.
void procCalDayAllMake(int mode);

// After the company master saved: when the saved row's processing year
// differs from the attendance year, it becomes the attendance year and
// the control row is refreshed from the closing table (positioned on its
// row).
void procSGContYearSet(db::Table& kaisya, db::Table& simeSikyu);
// After the closing and pay-date master saved: the refresh, when the
// attendance year is the company record's processing year.
void procSGContSimeSet(db::Table& simeSikyu);
// The refresh: with refresh set, the first pay date, first closing date
// and closing day of the closing table become the control row's, and when
// the closing day or first closing date changed every calendar of the
// year is generated again.
void procSGContSimeRefresh(db::Table& simeSikyu, bool refresh);

}  // namespace wd::attendance
