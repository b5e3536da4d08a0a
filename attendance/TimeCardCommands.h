// The commands of a month on the time card and the report screens that
// share its day-row model: approving days and the month, standard stamps
// from the work pattern, clearing stamps and resetting pattern and work
// kind to the calendar, and recomputing. All but the all-employee reset
// change only the month in memory; the screen writes it when the month is
// saved. The all-employee reset writes the tables, in one transaction.
//
// Approval follows the company's approval mode (TTCMonth::ApprovalMode: 0
// none, 1 monthly, 2 daily and monthly) and the operator's level: days are
// approved from level 2, the month from level 3, and level 1 never
// approves. The routines check both themselves, whatever the screen
// enables.
#pragma once

#include "attendance/DayRowRules.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace wd::attendance {

// The refusal of every command on an approved month.
extern const char kSyouninDoneText[];  // "承認が完了している為この処理はキャンセルされます。"
// Closing texts of the failure lists.
extern const char kSyouninFailClosing[];     // ",以上の承認に失敗しました。,打刻データの入力、もしくは確認をして下さい。"
extern const char kSyouninMonthClosing[];    // ",打刻データの入力、もしくは承認をして下さい。"

// The progress window of a command: started with its step count, advanced
// with the step's text, closed at the end; any part may be empty.
struct TCmdProgress {
    std::function<void(int steps)> start;
    std::function<void(const QString& text)> step;
    std::function<void()> end;
    void started(int steps) const
    {
        if (start)
            start(steps);
    }
    void stepped(const QString& text) const
    {
        if (step)
            step(text);
    }
    void ended() const
    {
        if (end)
            end();
    }
};

// Whether the day of row may be approved (kind 1), or allows the month's
// approval under approval mode 2 (kind 0), by the stamp state of its
// reason and stamps: a working day needs consistent stamps (and, kind 0,
// its approval); a holiday passes without any stamp, and with consistent
// ones only when approved (kind 0).
bool funcSyouninCheck(int kind, const TTCMonth& month, int row, const TJiyuuList& reasons);

// The failure message: at most ten texts (each ending in ","), "･･･,"
// when there are more, then the closing text.
QString funcSyouninFailText(const QStringList& failures, const QString& closing);

// True, after the refusal (information), when the month is approved.
bool funcTCApprovedRefusal(const TTCMonth& month);

enum class TCmdResult {
    Refused,    // approved or closed month, or the operator's level
    Cancelled,  // the operator said no
    Failed,     // done, with failures listed in the message shown
    Done,
};

// The approve button: refuses an approved month (message), asks, then
// checks every unapproved day (kind 1): under mode 2 a passing day is
// approved; from level 3 and with no failure the month is approved too.
// Failing days are shown by their labels.
TCmdResult funcTCApprove(TTCMonth& month, int level, const TJiyuuList& reasons, const TCmdProgress& progress = {});

// The day approval cell toggled to checked: only under mode 2, from level
// 2, in an open month not approved. The day keeps the new state when it
// passes kind 1 (a failing day loses the check); false when the cell was
// refused or set back.
bool funcTCDayApprovalSet(TTCMonth& month, int row, bool checked, int level, const TJiyuuList& reasons);

// The month approval cell toggled to checked, from level 3 in an open
// month under mode 1 or 2. Mode 1: every day must pass kind 1, or the
// month stays unapproved (message); the days take the month's approval.
// Mode 2: approving needs every day to pass kind 0. False when refused or
// set back.
bool funcTCMonthApprovalSet(TTCMonth& month, bool checked, int level, const TJiyuuList& reasons);

// Standard stamps (scope 0 the current row, 1 every row) on unapproved
// working days whose reason is 1 or empty (then 1, when offered): empty
// arrival and departure from the pattern's start and end, the day
// recomputed dropping its hand entries.
void procTCTimeStamp(TTCMonth& month, int which, int currentRow, const TJiyuuList& reasons, const TSGKLink& links,
                     const TCmdProgress& progress = {});

// The standard stamps of one unapproved working-day row whose rules are
// loaded (its pattern in TCState.DayKinmu): a row without reason takes
// reason 1 when offered; with reason 1 an empty arrival and departure take
// the pattern's start and end. True when the row has reason 1 then, and so
// is recomputed.
bool funcStandardStampRow(TTCDayRow& row, const TJiyuuList& reasons, const TKinmu& pattern);

// Action codes of clearing: 1 the stamps, 10 the pattern, 100 the work kind.
struct TClearAction {
    bool stamps = false, pattern = false, kind = false;
    explicit TClearAction(int action)
        : stamps(action % 10 == 1), pattern(action / 10 % 10 == 1), kind(action / 100 % 10 == 1) {}
    bool any() const { return stamps || pattern || kind; }
};

// The work kind and pattern of a row reset to its calendar day, and its
// reason and stamps cleared, by the action.
void procCalendarResetRow(TTCDayRow& row, const TCalDayT& day, const TClearAction& what);

// Clearing and resetting (scope 0 the current row, 1 every row) of the
// unapproved days to the calendar's day, each recomputed dropping its
// hand entries and the hand-entered totals. Action 0 does nothing.
// Raises db::DbError (the calendar days are read).
void procTCClearRows(TTCMonth& month, int which, int action, int currentRow, const TJiyuuList& reasons,
                     const TSGKLink& links, const TCmdProgress& progress = {});

// Recalculation: 0 the current row (hand entries dropped, hand totals
// kept), 1 the totals (hand totals dropped), 2 every unapproved day and
// the totals, all hand entries dropped. Nothing in an approved month.
void procTCReCalc(TTCMonth& month, int action, int currentRow, const TJiyuuList& reasons, const TSGKLink& links,
                  const TCmdProgress& progress = {});

// The reset of every listed employee's current month, in one transaction:
// the unapproved stamp rows of the calendar's days reset by the action
// (stamp clearing also drops the day's and the month's values), the
// missing rows made from the calendar, each employee tallied. A database
// error is reported (caption, "procAllSyainReset") and rolls every
// employee back: false. The tally's messages are shown after the commit.
// progress is called once per employee.
bool procAllSyainReset(int action, const QString& caption, const QList<int>& employees,
                       const TCmdProgress& progress = {});

}  // namespace wd::attendance
