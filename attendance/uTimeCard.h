// The attendance tally: an employee's month header (which 20 items his
// month carries), his stamp days, the computation of each day, the 45/60-
// hour overtime split, and the daily and monthly values stored in tTCValDD
// and tTCValMM, with a value edited by hand surviving every recalculation.
//
// The tally state TCState is one object shared by the tally and the
// attendance screens: a screen fills DayStamp from a grid row, calls
// funcTimeCardCalc and reads DayStamp's derived times and DayItems.
//
// Every routine here works on the attendance tables opened by the data
// module (dmSG.h, procDMTableControl or TSGTablesOpen) and opens no
// transaction of its own but procTSDataAppend: the callers decide, and
// callers that tally many employees run each in its own transaction
// (funcKintaiSyukeiEach).
#pragma once

#include "attendance/OverTime4560.h"
#include "attendance/TimeCardDay.h"
#include "attendance/uSGRec.h"
#include "platform/db/Query.h"

#include <QList>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace wd::attendance {

// One calendar day of the month as the screens keep it: per slot the hand
// mark, computed and shown value of the stored daily row.
struct TDayBufferRow {
    int Hizuke = 0;
    std::array<bool, 20> HandFlg{};
    std::array<Currency, 20> Calc{};
    std::array<Currency, 20> Disp{};
};

struct TTCState {
    TTCStamp DayStamp;     // the day being computed, with its derived values
    TTCHead MonthHead;     // the header of the month being tallied or shown
    TKinmu DayKinmu;       // the day's pattern (WorkStart, WorkEnd as places after a computation)
    TCalender DayCalender;
    TCalDayT DayCalDay;
    int ItemCount = 0;     // 20 once the header's items are loaded
    TKomokuSlots DayItems;    // the day's rules and values
    TKomokuSlots MonthItems;  // the calendar's monthly rules and the month values
    TKomoku SyoteiRule;       // the pattern's rule of the scheduled-work item
    TKomoku SyoteiMonthRule;
    std::map<int, TTCHead> HeadCache;  // by calendar, during one procTCHeadMake or TTallyMastersHeld
    std::vector<TDayBufferRow> DayBuffer;
    std::array<int, 20> MonthKeys{};
    std::array<int, 20> MonthUnits{};
    std::array<bool, 20> MonthHandFlg{};
    std::array<Currency, 20> MonthCalc{};
    std::array<Currency, 20> MonthDisp{};
    // Overtime of the month so far and the link slots of the header.
    Currency OTTotal;
    Currency OTBefore;
    TOverTimeDay DayOverTime;
    TOverTimeLinkSlots OTSlots;
    bool failed = false;  // set while a day is computed, cleared on success
};
extern TTCState TCState;

// ---------------------------------------------------------------------------
// The day

// Loads the calendar, the calendar day (calender, SGGetudo,
// DayStamp.Hizuke) and the pattern of DayStamp, and the rules of the day's
// and the month's slots. False when the calendar, the day or the pattern
// is missing. DayStamp takes the calendar and the day's pattern when its
// calendar was another.
bool funcKinmuRuleLoad(int calender);
// The day-change time of a pattern (Higawari); 0 for none.
Currency funcKinmuHigawari(int kinmu);
// funcKinmuRuleLoad and the day's computation into DayStamp and DayItems.
// A database error is reported (caption "", "funcTimeCardCalc"): false.
bool funcTimeCardCalc(int calender);
// For an approved month: funcKinmuRuleLoad, then the day's and the month's
// stored computed values into DayItems and MonthItems.
bool funcTimeCardNotCalc(int calender);
// Rounding and limits of a value by slot (0-19) of DayItems (mode 0: only
// while the calendar rules per day) or MonthItems (mode 1).
Currency funcKmkHasuu(int slot, int mode, Currency value);
Currency funcKmkMinMax(int slot, int mode, Currency value);
// 0 nothing entered, 1 consistent, −1 not (TSFinKbn).
int funcStampCheck(int jiyuu, Currency in, Currency out, Currency goOut, Currency goIn);
// SummaryKbn of (reason, item) in tJiyuSum; 0 when there is none.
int funcJiyuSummary(int jiyuu, int kintai);

// ---------------------------------------------------------------------------
// Headers, stamp rows and employee lists

// The 20 slots of MonthHead into DayItems and MonthItems (rules and values
// cleared), their overtime marks from the items, and the link slots.
void procKomokuLoad();
// The items of a calendar's headers of the current month (the first
// header of that calendar), loaded as procKomokuLoad; empty slots when no
// header has it.
void procKomokuLoadCal(int calender);
// Positions the attendance tables on the employee's current month: −1 no
// setting, or the header's calendar or its days missing; 1 no header;
// 2 no stamp row on the first day; 9 all there. MonthHead takes the header.
int funcTCLocate(int syain);
// Builds or refreshes the month headers of SGGetudo: mode 0 for every
// employee, mode 1 for employee syain. An approved header stays; an
// employee hired after the month's salary closing date loses the month's
// header, stamps and values.
void procTCHeadMake(int mode, int syain);
// The missing stamp rows of the current month of every employee with a
// setting and a header, in one transaction; false after a reported
// database error (caption, "procTSDataAppend"), when nothing was added.
bool procTSDataAppend(const QString& caption);
// Writes every stored field of the day's row (Syain, Hizuke).
void procTCStampUpdate(const TTCStamp& stamp);
// Whether two days hold the same stored fields.
bool funcTCStampEqual(const TTCStamp& a, const TTCStamp& b);
// The employee list of the attendance screens: base selection, condition
// B, the department SGBumonKey with every department below it (by its
// whole code path) unless −1, and order clause `order`. The caller binds
// TaisyokuDay1 (NULL), TaisyokuDay2, Simebi1 and Simebi2.
void procSyainSQLMake(QStringList& sql, int order);
// The department keys procSyainSQLMake selects for a department: it and
// every department below it; empty for a department that does not exist.
QList<int> funcBumonSubtree(const db::Database& company, int bumonKey);
// The closing date of the month before the current attendance month.
TDateTime funcSGSimebiGet();

// ---------------------------------------------------------------------------
// The month

// Tallies the employee's current attendance month (SGGetudo). reportOnly:
// a missing stamp row is reported into messages instead of made;
// keepHeader: the header is not rebuilt. Each failure adds one line
// (name + text + ",") to messages. False when a day could not be computed
// or the walk stopped before the first day; true otherwise, also for an
// employee without attendance setting. Database errors are raised.
// makeDayRows: a day without daily rows gets them too (the stamp import);
// otherwise such a day is left to the screens.
bool funcKintaiSyukei(int syain, bool reportOnly, bool keepHeader, QStringList& messages, bool makeDayRows = false);
// While one lives, the tally's copies of the master tables (calendars and
// their days, patterns, rules, items, reason totals, the headers the
// calendars' layouts make) are taken once and kept, however often the
// tallies' own writes move the write counter. For a run of tallies that
// writes no master table: the screens hold one while they tally their
// employees.
class TTallyMastersHeld {
public:
    TTallyMastersHeld();
    ~TTallyMastersHeld();
    TTallyMastersHeld(const TTallyMastersHeld&) = delete;
    TTallyMastersHeld& operator=(const TTallyMastersHeld&) = delete;
};
// funcKintaiSyukei (header built, missing stamps made) for each employee
// in a transaction of its own: a failed employee's month stays as it was.
// A database error is reported (caption, "funcKintaiSyukei") and added to
// messages with the employee's name; progress is called after each one
// with the number done. False when any employee failed.
bool funcKintaiSyukeiEach(const QList<int>& employees, QStringList& messages, const QString& caption,
                          const std::function<void(int done)>& progress = {});
// A day of the employee's current month whose hours worked are not the
// hours its rows count (TTCStamp Worked and Counted), a shown value edited
// by hand on a row that makes up the working time counting as shown; with
// the pattern it was computed on.
struct TUncountedDay {
    int Hizuke = 0;
    QString KinmuNM;
    Currency Worked, Counted;
};
// Every such day of the month with an arrival and a departure, each
// computed from its stamps as the tally computes it (approved days too) on
// the calendar of the month's header, in date order; the tally state as it
// was. None for an employee without a header or its calendar's days.
std::vector<TUncountedDay> funcUncountedDays(int syain);
// The employee's header of the current month (tTCHead); none without one.
// Raises.
std::optional<TTCHead> funcTCMonthHead(int syain);
// A stored daily value row (tTCValDD) of an employee.
struct TDayValueRow {
    int Hizuke = 0;
    int Komoku = 0;
    bool HandFlg = false;
    Currency Calc, Disp;
    Currency shown() const { return HandFlg ? Disp : Calc; }
};
// An employee's stamp rows and daily value rows from day `from` to day
// `to`, each in date order (the value rows by item within a day), on
// statements kept for a run of employees. Without all, only what
// TUncountedDaysCheck takes: the days with an arrival and a departure, the
// value rows edited by hand. Raises.
class TTCDayRowsReader {
public:
    explicit TTCDayRowsReader(const db::Database& company);
    std::vector<TTCStamp> stamps(int syain, int from, int to, bool all);
    std::vector<TDayValueRow> rows(int syain, int from, int to, bool all);

private:
    std::array<db::Query, 2> stamps_, rows_;  // [1] every row
    std::array<std::optional<TTCStampFields>, 2> fields_;
};
// funcUncountedDays for a run of employees whose rows the caller read
// once: the rules of each pattern are set once for the run. For a run that
// writes no master table, under a TTallyMastersHeld.
class TUncountedDaysCheck {
public:
    TUncountedDaysCheck();
    ~TUncountedDaysCheck();
    TUncountedDaysCheck(const TUncountedDaysCheck&) = delete;
    TUncountedDaysCheck& operator=(const TUncountedDaysCheck&) = delete;
    // The first and last day of the month of the header's calendar; 0, 0
    // without its calendar or days. Raises.
    std::pair<int, int> span(const TTCHead& head) const;
    // The days of the month of the employee's header from his stamp rows
    // and daily value rows (of any days, each in date order; of the value
    // rows only those edited by hand count). Raises.
    std::vector<TUncountedDay> of(const TTCHead& head, const std::vector<TTCStamp>& stamps, const std::vector<TDayValueRow>& rows);

private:
    struct Rules;
    struct Key {
        int calender = 0, kinmu = 0;
        std::array<int, 20> keys{}, units{};
        auto operator<=>(const Key&) const = default;
    };
    const Rules& rulesOf(const TTCHead& head, const TCalender& cal, int kinmu);
    std::map<Key, Rules> rules_;
};
// The employee's month sums into MonthKeys .. MonthDisp (and DayBuffer);
// an approved month is read back as stored.
void procKintaiMonthSum(int syain);
// procKintaiMonthSum and the employee's month rows rewritten (hand-edited
// shown values kept).
void procTCValMMUpdate(int syain);
// The 45/60-hour split of DayItems for the day in DayStamp (hand[i]: the
// shown value of a hand-edited daily row), advancing OTTotal and filling
// DayOverTime.
void procOverTime4560(const TOverTimeHand& hand);
// Mode 0 or 1 clears the month arrays; mode 0 or 2 empties DayBuffer.
void procSyukeiClear(int mode);

}  // namespace wd::attendance
