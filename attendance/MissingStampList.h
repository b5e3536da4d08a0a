// The missing-stamp check of one attendance month: every day of the listed
// employees whose stamps are missing or inconsistent, or every day with a
// late arrival or early leave, as rows that the operator corrects (work kind
// and pattern, reason, the four stamps) by the day-row rules of the time
// card, and the save of the changed rows with their daily values and the
// month's totals. The two printed lists gather their rows here too.
//
// Rows are of many employees, so each carries its employee's calendar and
// month header beside its day row (TTCDayRow).
#pragma once

#include "attendance/DayRowRules.h"
#include "attendance/TimeCardMonth.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::attendance {

enum class TTSErrKind { Missing = 0, TiSouTai = 1 };

// The most rows the window lists.
constexpr int kTSErrMaxRows = 1000;
// The items of the late/early columns: late, early leave, late or early.
constexpr std::array<int, 3> kTiSouItems = {KomokuKey::LateTime, KomokuKey::EarlyTime, KomokuKey::LateEarlyTime};

// A late/early cell: "-" until a daily row or a computation gives it a
// value; hand: the value is a stored hand entry (green).
struct TTiSouCell {
    bool shown = false;
    int unit = ItemUnit::Time;
    Currency value;
    bool hand = false;
};

struct TTSErrRow {
    int Syain = 0;
    QString BumonText;  // on the first shown row of a department
    QString SyainNM;    // on the first shown row of an employee
    int MDesign = 0;         // of the header's calendar
    int HeadCalender = 0;    // the calendar of the month header
    int SyainCalender = 0;   // the employee's calendar (mSGSyain)
    bool MonthApproved = false;  // the approval cells as the approval mode shows them
    bool DayApproved = false;
    int StampKinmuKbn = 0;  // the stored stamp's work kind
    TTCDayRow Day;
    // Changed since the list was built or last saved: written by the next
    // save.
    bool Written = false;
    std::array<TTiSouCell, 3> TiSou{};
    bool enabled() const { return !MonthApproved && !DayApproved; }
};

struct TTSErrList {
    TTSErrKind Kind = TTSErrKind::Missing;
    std::vector<TTSErrRow> Rows;
    bool LimitReached = false;
    // The late/early list found no late or early day at all (its count
    // stays blank).
    bool NoTiSou = false;
};

// Whether a stamp day is listed as missing: stamps needed and nothing or
// not consistently stamped, or not needed and inconsistent.
bool funcTSErrQualifies(bool tsNeedFlg, int tsFinKbn);
// Whether a day lies within the employee's employment: not before the hire
// date; for leavers (kinds 1, 2, 5) not after the leaving date, on leave
// (3, 4, 6) not within the leave.
bool funcTSErrEmployed(const TTCEmployee& e, int ymd);

// The list of the current period for the attendance employee list in order
// `order` (procSyainSQLMake with SGBumonKey): employees with a setting, a
// month header, its calendar and days; each listed day has a stamp row.
// The building stops once `limit` rows are listed (0: no limit). Raises
// db::DbError.
TTSErrList funcTSErrListMake(const db::Database& company, TTSErrKind kind, int order, const TJiyuuList& reasons,
                             int limit = kTSErrMaxRows);

// Loads the day's rules of the row into the tally state (the pattern the
// reason fills times from); false, after telling the operator, when they
// cannot be loaded.
bool funcTSErrRuleLoad(const TTSErrRow& row, const TJiyuuList& reasons);
// Recomputes the row's day; in the late/early list its cells follow: mode
// 0 always, mode 1 a hand cell only once it equals the computed value.
// False, after telling the operator, when the day cannot be computed.
bool procTSErrDayCalc(TTSErrRow& row, int mode, const TJiyuuList& reasons, TTSErrKind kind);

// Writes the changed rows, employee by employee, each in a transaction of
// its own: the stamp row, the day's values (a stored hand value of an item
// the operator did not change stays; in the late/early list a green cell's
// value is the hand value), the month summed, or tallied whole when its
// header carries an over-45 or over-60 hour item. A written employee's rows
// are no longer changed. A database error ends the save and is raised:
// that employee's rows are rolled back and stay changed, as do the later
// ones.
void procErrListSave(const db::Database& company, TTSErrList& list, const TJiyuuList& reasons);

// The rows of a printed list (no limit) into the work tables tHeader and
// tData of the work folder, for the period (year, month): the captions in
// tHeader, one tData row per listed day. The number of rows. Raises
// db::DbError.
int procErrDataMake(const db::Database& company, TTSErrKind kind, int year, int month, int order);

}  // namespace wd::attendance
