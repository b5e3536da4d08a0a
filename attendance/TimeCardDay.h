// The computation of one attendance day, without tables: the stamps of a
// day with its work pattern, the rules of the items of the employee's month
// header and the reasons' day counts give the adjusted stamps, their
// places on the attendance day, the late, early-leave and going-out times
// and the value of every item slot. The tally and every attendance screen
// compute a day through funcDayCompute, so they agree.
//
// Places on the attendance day are hours.minutes values from 0 to 24:00
// measured from the pattern's day-change time; all time arithmetic is in
// whole minutes.
#pragma once

#include "attendance/uSGRec.h"

#include <array>
#include <functional>

namespace wd::attendance {

// Fixed item keys of the day computation.
namespace KomokuKey {
constexpr int Days = 1;          // attendance days (the stamp check)
constexpr int WorkTime = 2;      // the day's working time
constexpr int LateCount = 6;
constexpr int LateTime = 7;
constexpr int EarlyCount = 8;
constexpr int EarlyTime = 9;
constexpr int LateEarlyCount = 66;
constexpr int LateEarlyTime = 67;
}  // namespace KomokuKey

// Units of an item (ItemTani).
namespace ItemUnit {
constexpr int Days = 0;
constexpr int Count = 1;
constexpr int Time = 2;
}  // namespace ItemUnit

// One item slot of a month header, with the rule of the day (or of the
// month) and its value.
struct TKomoku {
    int Komoku = 0;  // 0: an empty slot
    QString KintaiNM;
    int ItemTani = 0;
    int KazeiKubun = 0;      // 1: counts toward the 45/60-hour overtime
    int HousyuGetugaku = 0;  // 1: late-night overtime
    int KinmuKbn = 9;        // the day kind it is computed on; 9 every day
    bool KinmuAddFlg = false;
    Currency StartTime, EndTime, MaximumTime, MinimumTime;
    int HasuuTani = 0;
    int HasuuKbn = 0;  // 0 none, 1 up, 2 half up, 3 down
    Currency Value;
};
using TKomokuSlots = std::array<TKomoku, 20>;

// The reset rule of a slot: every day kind, band 0:00 to 0:00, no rounding
// or limits, value 0; key, name, unit and overtime marks stay.
void procKomokuRuleReset(TKomoku& slot);

// What a day is computed with besides its stamps and slots.
struct TDayRules {
    TKinmu kinmu;         // the day's pattern; WorkStart and WorkEnd are set from it
    int sumKbn = 0;       // the calendar's SumKbn: 0 the day rules round and limit
    TKomoku syotei;       // the pattern's rule of the scheduled-work item
    TSGKLink links;
    // SummaryKbn of (reason, item) in tJiyuSum; none counts as 0.
    std::function<int(int jiyuu, int kintai)> summary;
};

// The day: stamp's derived fields and every slot's value. The day kind is
// stamp.KinmuKbn, the reason stamp.Jiyuu. rules.kinmu receives the day's
// scheduled period as places (WorkStart, WorkEnd); an hours-kind pattern
// keeps only its daily break length.
void funcDayCompute(TTCStamp& stamp, TDayRules& rules, TKomokuSlots& items);

// The hours worked and counted of a day, as funcDayCompute leaves them in
// the stamp's Worked and Counted, for a check of many days: the item values
// are computed only where a row adds its value rather than its band.
struct TDayHours {
    Currency Worked, Counted;
};
TDayHours funcDayHours(const TTCStamp& stamp, const TDayRules& rules, const TKomokuSlots& items);

// Rounding of an item value by the slot's unit (minutes) and kind, when
// apply is set and the kind is not 0; the result is cut to two decimals.
// 7.52 by 15 minutes: up 8.00, half up 7.45, down 7.45.
Currency funcKmkHasuuOf(const TKomoku& slot, bool apply, Currency value);
// The slot's limits, when apply is set: below a positive minimum 0, above
// a positive maximum the maximum; cut to two decimals.
Currency funcKmkMinMaxOf(const TKomoku& slot, bool apply, Currency value);
// Rounding of a value by unit (minutes) and kind (0 none, 1 up, 2 half up,
// 3 down), cut to two decimals.
Currency funcTimeRound(Currency value, int unit, int kind);
// Cut to two decimals (rounded down at the second).
Currency funcCut2(Currency value);

// The stamp state of a day: 0 nothing entered, 1 consistent, −1 not.
// fullDaySummary is the reason's SummaryKbn on the attendance-days item.
int funcStampCheckOf(int jiyuu, Currency in, Currency out, Currency goOut, Currency goIn, int fullDaySummary);

}  // namespace wd::attendance
