// The daily report: one day of the attendance period for every listed
// employee, a line per employee with the day's work kind, reason, stamps
// and item values, edited through the day-row rules, stamped, cleared,
// recalculated and approved, and the marked lines written with each
// employee's month summed again.
//
// A line holds the employee's day as a month of one row (TTCMonth with the
// header's items), so the rules of the time card apply unchanged; the
// month's 45/60-hour split of a changed day comes from a walk over the
// employee's whole month through the tally's own split routine.
#pragma once

#include "attendance/ReportScreens.h"
#include "attendance/TimeCardMonth.h"

namespace wd::attendance {

// " MM月 DD日(曜)", ten blanks, "*" and the day as yyyymmdd.
QString funcNippouDayEntry(int ymd);
// The entries of the days from first to last.
QStringList funcNippouDayList(int firstYMD, int lastYMD);
// The day after "*" of an entry; 0 when there is none.
int funcNippouDayOf(const QString& entry);

struct TNippouLine {
    int Syain = 0;
    int Bumon = 0;
    QString BumonText;  // only on the first visible line of a department
    QString SyainNM;    // on the employee's first line
    QString Name;       // always
    bool Grey = true;    // no setting, calendar, calendar day or header: nothing to edit
    bool Hidden = false; // not employed on the day
    bool Write = false;  // to be saved
    int MDesign = 0;     // the payslip layout of the header's calendar
    bool HasLinks = false;
    TTCHead Head;
    // Syain, Calender (the employee's setting), Items, Approved (the
    // month's approval), Closed, ApprovalMode; Rows[0] is the day.
    TTCMonth Month;
    std::vector<int> ColSlot;  // per item column: the header's slot, −1 "-"
    int LastCol = -1;          // the last item column the header carries
    TTCDayRow& row() { return Month.Rows[0]; }
    const TTCDayRow& row() const { return Month.Rows[0]; }
    // Commands change it: shown, with data, not locked by an approval.
    bool processable() const { return !Grey && Month.editable() && !row().Syounin; }
};

struct TNippouDay {
    int Hizuke = 0;
    bool Closed = false;
    int ApprovalMode = 2;
    std::vector<TReportItem> Items;
    std::vector<TNippouLine> Lines;
    int HighestCol = -1;
    int visibleCount() const;
};

// Loads the day for the employees of the current period in order `order`:
// a grey line for an employee without setting, header, calendar or the
// calendar's day; otherwise his stamps and stored values. With overtime
// links on his header and an open month his month is tallied first, in a
// transaction of its own, its messages into messages. progress steps once
// per employee. Raises db::DbError.
void procNippouLoad(TNippouDay& day, int ymd, bool closed, int order, const TJiyuuList& reasons, const TSGKLink& links,
                    QStringList& messages, const QString& caption, const TCmdProgress& progress = {});

// The line's rules into the tally (a failed load is told).
bool procNippouRuleLoad(TNippouLine& line, const TJiyuuList& reasons);
// Recomputes the line's day: mode 0 drops its hand corrections, mode 1
// keeps them; with links on the header of an open, unapproved month the
// values come from the month's walk (procOverTime4560Row).
void procNippouRowCalc(TNippouLine& line, int mode, const TJiyuuList& reasons, const TSGKLink& links);
// The walk over the employee's month with the line's day as the grid holds
// it and the others as stored, each computed and split as the tally does;
// the line's day takes its values. Nothing is written.
void procOverTime4560Row(TNippouLine& line, int mode, const TJiyuuList& reasons, const TSGKLink& links);

// The commands refuse when every enabled line is approved (the month's
// approval under mode 1, the day's under mode 2), with the message.
bool funcNippouRefused(const TNippouDay& day);
// Approve (mode 2, from level 2): every processable line passing the day
// check is approved and locked; the others are named in the message.
TCmdResult funcNippouApprove(TNippouDay& day, int level, const TJiyuuList& reasons, const TCmdProgress& progress = {});
// The day approval cell of a line toggled to checked: kept when the line
// passes the day check, else set back (no message).
bool funcNippouDayApprovalSet(TNippouDay& day, int line, bool checked, int level, const TJiyuuList& reasons);
// Standard stamps, clearing (action 1, 10, 100 and sums) and recalculation
// (0 the current line, 1 all) over the current line (which 0) or every
// line (1): processable lines only; those changed are marked.
void procNippouTimeStamp(TNippouDay& day, int which, int current, const TJiyuuList& reasons, const TSGKLink& links,
                         const TCmdProgress& progress = {});
void procNippouClear(TNippouDay& day, int which, int action, int current, const TJiyuuList& reasons, const TSGKLink& links,
                     const TCmdProgress& progress = {});
void procNippouReCalc(TNippouDay& day, int action, int current, const TJiyuuList& reasons, const TSGKLink& links,
                      const TCmdProgress& progress = {});

// Writes the marked lines inside the caller's transaction: the stamp row,
// the day's values (a value equal to the computed one is no hand value;
// items off the header are deleted), then each employee's month: tallied
// whole when his header carries overtime links, else summed again. The
// marks are cleared by the caller after the commit. Raises db::DbError.
void procNippouSave(TNippouDay& day, const TJiyuuList& reasons, QStringList& messages);

}  // namespace wd::attendance
