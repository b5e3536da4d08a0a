// The monthly report: the month totals of every listed employee, a line per
// employee and a column per attendance item, corrected by hand, approved
// and recalculated, and the changed lines written. A display tallies only
// the lines of the first screen; the others show their stored totals until
// they scroll into view (TDeferredTally), each tallied at most once a
// display. Every tally runs in a transaction of its own.
#pragma once

#include "attendance/ReportScreens.h"

#include <QList>

#include <functional>

namespace wd::attendance {

// The row buffer of a line: the month header's slots with their values.
struct TGeppouRow {
    std::array<int, 20> Komoku{};
    std::array<int, 20> ItemTani{};
    std::array<bool, 20> HandFlg{};
    std::array<Currency, 20> Value_Calc{};
    std::array<Currency, 20> Value_Disp{};
};

struct TGeppouLine {
    int Syain = 0;
    QString BumonText;  // on the first line of a department
    QString SyainNM;    // on the employee's first line
    QString Name;
    bool Grey = true;     // no setting, calendar, days or header: no values
    bool Tallied = false; // tallied in this display
    bool Write = false;   // to be saved
    bool Approved = false;
    TGeppouRow Buf;
    std::vector<int> ColSlot;  // per item column: the slot, −1 "-"
    int LastCol = -1;
    bool enabled() const { return !Grey; }
};

struct TGeppouMonth {
    bool Closed = false;
    int ApprovalMode = 2;
    std::vector<TReportItem> Items;
    std::vector<TGeppouLine> Lines;
    int HighestCol = -1;
    // A line takes no typing: grey, or approved where the company approves.
    bool locked(int line) const;
};

// Loads the month for the employees of the current period in order
// `order`. An open month tallies lines 0 to firstScreen (inclusive) and
// shows the others' stored totals; a closed month is never tallied. The
// tallies' messages go to messages. Raises db::DbError.
void procGeppouLoad(TGeppouMonth& month, bool closed, int order, int firstScreen, QStringList& messages, const QString& caption,
                    const TCmdProgress& progress = {});
// The line tallied (open month, once a display) or read from its stored
// totals (closed month).
void procGeppouRowLoad(TGeppouMonth& month, int line, QStringList& messages, const QString& caption);

// The deferred tally of lines scrolled into view: due 200 ms after the
// last scroll, on the clock the screen gives (milliseconds).
class TDeferredTally {
public:
    static constexpr qint64 kDelay = 200;
    void scrolled(qint64 now) { due_ = now + kDelay; }
    bool due(qint64 now) const { return due_ >= 0 && now >= due_; }
    void fired() { due_ = -1; }
    bool waiting() const { return due_ >= 0; }

private:
    qint64 due_ = -1;
};
// The lines from topRow through topRow + visibleRows not yet tallied and
// enabled; none when the first line is on top.
QList<int> funcGeppouDueLines(const TGeppouMonth& month, int topRow, int visibleRows);

// The line's employee, items and monthly rules into the tally (a failed
// load is told).
bool procGeppouRuleLoad(const TGeppouLine& line);
// A value typed into an item column of a line (rules loaded): days and
// checked counts below 0 become 0, then the month's rounding and limits of
// the item; hand when it differs from the computed total. Items of no role
// are taken as typed (not hand).
TValueAdjust funcGeppouCellCheck(const TGeppouLine& line, int col, Currency typed, const TSGKLink& links);
// The value shown into the buffer: days and counts cut to two decimals.
void procGeppouCellSet(TGeppouLine& line, int col, Currency value, bool hand);

// Whether the employee's month may be approved under the approval mode:
// mode 1 refuses a day needing stamps whose state is 0 or less, or not
// needing them and inconsistent; mode 2 a day needing stamps that is not
// approved, or not needing them, not approved and inconsistent.
bool funcGeppouSyouninCheck(const TGeppouLine& line, int mode);
// Refuses, with the message, when the company approves and there are no
// lines or every enabled line is approved.
bool funcGeppouRefused(const TGeppouMonth& month);
// The approval box of a line toggled to checked (from level 3): kept when
// the check passes, else set back with "承認を行うことができません。…".
bool funcGeppouApprovalSet(TGeppouMonth& month, int line, bool checked, int level);
// The approve button (from level 3): every enabled unapproved line that
// passes is approved; the others named in the message.
TCmdResult funcGeppouApprove(TGeppouMonth& month, int level, const TCmdProgress& progress = {});
// Recalculation (0 the current line, 1 all): each enabled unapproved line
// tallied without rebuilding its header (missing stamps reported), its
// hand totals dropped. The tallies' messages go to messages.
void procGeppouReCalc(TGeppouMonth& month, int action, int current, QStringList& messages, const QString& caption,
                      const TCmdProgress& progress = {});

// Writes the marked lines inside the caller's transaction: the month's
// approval, the totals off the buffer's items deleted, the buffer's values
// (HandFlg where the shown differs from the computed). Raises db::DbError.
void procGeppouWrite(const TGeppouMonth& month);

}  // namespace wd::attendance
