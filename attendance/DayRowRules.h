// The rules of an attendance day row, shared by every screen that edits
// days (the time card, the missing-stamp check, the daily and the monthly
// report): a row model instead of grid cells, so that each screen keeps
// only its own layout. A row holds the day's pattern, work kind, reason,
// the four stamps, what the tally adjusted of them, and per item slot the
// shown value with its hand-entered mark and the computed value.
//
// A day is recomputed through the tally (funcTimeCardCalc over TCState)
// and a month's overtime split through funcOverTimeDaySplit, so a screen
// shows what the tally stores.
#pragma once

#include "attendance/uSGRec.h"
#include "attendance/uTimeCard.h"

#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace wd::attendance {

// The reasons offered on a day row: entry 0 is "no reason" (key 0), then
// every reason in use, in key order, by its short name.
struct TJiyuuList {
    std::vector<TComb> entries;
    int indexOf(int key) const;  // 0 when the key is not offered
    int keyOf(int index) const;  // 0 for none or out of range
};
TJiyuuList funcTCJiyuuList(const db::Database& company);

// One day row.
struct TTCDayRow {
    int Hizuke = 0;
    int Youbi = 0;  // 1 Sunday .. 7 Saturday
    QString KyuujituNM;
    int Kinmu = 0;
    int KinmuKbn = 0;  // 0 working day, 1 scheduled, 2 legal holiday
    bool Syounin = false;
    int JiyuuIndex = 0;
    // The reason key the row was loaded with: kept at a save while the
    // operator did not change the reason, also when it is no longer offered.
    int LoadedJiyuu = 0;
    bool JiyuuChanged = false;
    std::array<Currency, 4> Stamp{};     // In, Out, GoOut, GoIn; 0 is an empty cell
    std::array<Currency, 4> Adjusted{};  // as the tally placed them
    bool HasValues = false;              // the day has stored daily rows
    std::array<Currency, 20> Shown{};    // the cells
    std::array<bool, 20> Green{};        // hand-entered
    std::array<Currency, 20> Calc{};     // computed
    bool StampEnabled = true;            // approval locks
    bool ItemsEnabled = true;
};

// The reason key of a row: the chosen entry once the operator changed it,
// else the key it was loaded with (also one no longer offered).
int funcRowJiyuu(const TTCDayRow& row, const TJiyuuList& reasons);

// The items of the month header as the screens show them.
struct TTCItems {
    std::array<int, 20> Key{};
    std::array<int, 20> Unit{};
    std::array<QString, 20> Name{};
    std::array<bool, 20> Editable{};  // link items and, with links, counted overtime are locked
    int LastDayCount = -1;            // the last day-or-count slot
    int LastTime = -1;                // the last time slot
    int LastUsed = -1;
};

// The month on a screen.
struct TTCMonth {
    int Syain = 0;
    int Calender = 0;  // the employee's calendar (mSGSyain)
    int MDesign = 0;   // the calendar's payslip layout
    int Locate = -1;   // funcTCLocate
    bool Approved = false;
    bool Closed = false;
    int ApprovalMode = 2;  // SyouninUse
    QString BumonText;
    TTCItems Items;
    std::vector<TTCDayRow> Rows;
    std::array<bool, 20> MonthHand{};
    std::array<Currency, 20> MonthCalc{};
    std::array<Currency, 20> MonthShown{};
    bool editable() const { return !Closed && !Approved; }
};

// The items of the header loaded in TCState (procKomokuLoad) with the
// locks of the overtime links.
TTCItems funcTCItems(const TSGKLink& links);

// ---------------------------------------------------------------------------
// Cells

enum class TValueGrid { Day, Month };
// The value an operator typed into an item cell, as stored: a day item
// kept within 0..1 and a count at least 0 on a day row; rounded and
// limited by the day's (or the month's) rule of the slot in TCState.
// differs: whether it is not the computed value, so the cell is marked.
// Count items other than late (6), early (8), late-or-early (66) and the
// going-out count are not adjusted: differs stays false.
struct TValueAdjust {
    Currency value;
    bool differs = false;
    bool adjusted = false;
};
TValueAdjust funcValueAdjust(const TTCItems& items, int slot, Currency typed, Currency computed, TValueGrid grid,
                             const TSGKLink& links);

// After the reason changed: fills only empty arrival/departure cells from
// the day's pattern (6 and the first-half link: arrival = AtoStart; 7 and
// the second-half link: departure = MaeEnd; 8, 11, 13 both from the
// schedule; 9 arrival; 10 departure). True when a reason is chosen and
// arrival or departure was empty.
bool funcJiyuuStampSet(TTCDayRow& row, const TJiyuuList& reasons, const TKinmu& pattern, const TSGKLink& links);

// After the stamp cell `stamp` (0-3) changed. Returns true when the row's
// reason was cleared (reason 1 or 2 and every stamp now empty; the day is
// then recomputed in mode 2); a row without reason takes 1 on a working
// day, 2 on a holiday, when the edited stamp is not empty.
bool procStampJiyuuSet(TTCDayRow& row, int stamp, const TJiyuuList& reasons);

// The approval locks of a day row (its stamp and item cells) by the
// approval mode and the month's and the day's approval.
void procRowEnable(const TTCMonth& month, TTCDayRow& row);
// Whether the day approval cell and the month's totals row may be edited.
bool funcDayApprovalEnabled(const TTCMonth& month);

// ---------------------------------------------------------------------------
// Computing

// Fills TCState.DayStamp from the row (employee, date, the employee's
// calendar, pattern, work kind, reason key, stamps) and loads the day's
// rules. False after a failed load.
bool procDayRuleLoad(const TTCMonth& month, const TTCDayRow& row, const TJiyuuList& reasons);
// Recomputes the row: mode 0 and 2 show the computed values and drop the
// marks, mode 1 keeps a marked cell unless it now equals the computed
// value. False when the tally could not compute the day (the values are
// what it produced).
bool funcDayRecalc(TTCMonth& month, int row, int mode, const TJiyuuList& reasons);
// A recomputed value of slot s into a row: a hand-entered cell keeps its
// value (keepHand) and loses its mark once it equals the computed one.
void procShowComputed(TTCDayRow& row, size_t s, Currency computed, bool keepHand);
// funcDayRecalc, then the month's overtime split (an open month with a
// link on the header) and the totals (mode 0 drops hand totals).
bool procDayCalc(TTCMonth& month, int row, int mode, const TJiyuuList& reasons, const TSGKLink& links);
// The month's overtime split over the rows in date order, through the one
// split routine; marked cells keep their value.
void procOverTime4560Grid(TTCMonth& month, const TSGKLink& links, const TJiyuuList& reasons);
// The monthly total of a slot from the rows' shown values, rounded and
// limited by the month's rule; without keepHand its hand mark goes.
void procSumCalc(TTCMonth& month, bool keepHand, int slot);
void procSumCalcAll(TTCMonth& month, bool keepHand);
// A total typed by the operator: marked when it differs from the computed.
void procMonthValueSet(TTCMonth& month, int slot, Currency typed, const TSGKLink& links);

// ---------------------------------------------------------------------------
// Enter

// The cell Enter goes to on a day grid: columns are the screen's, the
// stamps at arrivalCol and arrivalCol + 1 (departure), the item of slot s
// at itemCol + s. A row is visited when it is not an approved day under
// approval mode 2 and, unless holidays are included, is a working day; a
// cell when the screen says it is enabled and shown.
struct TCellPos {
    int row = -1;
    int col = -1;
    bool found() const { return row >= 0; }
};
struct TEnterRules {
    bool down = false;          // "↓"; else "→"
    bool holidays = false;      // "休日"
    int lastCol = 0;            // the last column searched
    int departureCol = 10;      // Enter there goes on at the next row's arrival
    int arrivalCol = 9;
    std::function<bool(int row, int col)> target;  // enabled and shown
};
TCellPos funcNextCell(const TTCMonth& month, const TEnterRules& rules, int row, int col);

}  // namespace wd::attendance
