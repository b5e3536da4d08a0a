/*
 * Approves, fills, clears and recomputes the day rows of an attendance month. The stamping and
 * clearing commands walk the rows in memory, skip those with Syounin set, load each remaining
 * row's rules and pass it to procDayCalc. The loaded rules are shared state (TCState), so these
 * walks end by loading the current row's rules again. procAllSyainReset applies the same action
 * codes to the tables instead, employee by employee in one transaction, and needs SGPeriod to
 * stand on the month to reset.
 */
#include "attendance/TimeCardCommands.h"

#include "attendance/TimeCardMonth.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Query.h"

#include <map>

namespace wd::attendance {

// These texts are kept as UTF-8 bytes; their uses convert them with QString::fromUtf8.
const char kSyouninDoneText[] = "承認が完了している為この処理はキャンセルされます。";
const char kSyouninFailClosing[] = ",以上の承認に失敗しました。,打刻データの入力、もしくは確認をして下さい。";
const char kSyouninMonthClosing[] = ",打刻データの入力、もしくは承認をして下さい。";

namespace {

const QString kStampStep = QStringLiteral("打刻データの設定中です。しばらくお待ちください。");
const QString kClearStep = QStringLiteral("打刻データのクリア・再設定中です。しばらくお待ちください。");

constexpr int kMaxListed = 10;

// The trailing comma is the separator: funcSyouninFailText joins the texts with nothing between
// them.
QString dayText(const TTCDayRow& row)
{
    return funcTCDayLabel(row.Hizuke, row.Youbi) + QLatin1Char(',');
}

bool validRow(const TTCMonth& month, int row)
{
    return row >= 0 && row < int(month.Rows.size());
}

// The rows a scope covers: the current one (0) or all (1).
std::vector<int> scopeRows(const TTCMonth& month, int which, int currentRow)
{
    std::vector<int> rows;
    // An invalid current row gives an empty list, so the caller's loop does nothing; a nonzero
    // scope takes every row.
    if (which == 0) {
        if (validRow(month, currentRow))
            rows.push_back(currentRow);
    } else {
        for (int r = 0; r < int(month.Rows.size()); ++r)
            rows.push_back(r);
    }
    return rows;
}

// The rules of the current row are what the screen edits next.
void reloadCurrentRules(const TTCMonth& month, int currentRow, const TJiyuuList& reasons)
{
    if (month.Rows.empty())
        return;
    // Falls back to the first row, so a month with rows does not keep the rules of whichever row
    // was walked last.
    const int r = validRow(month, currentRow) ? currentRow : 0;
    procDayRuleLoad(month, month.Rows[size_t(r)], reasons);
}

void lockAll(TTCMonth& month)
{
    for (TTCDayRow& row : month.Rows)
        procRowEnable(month, row);
}

// A time shown in a stamp cell lies within the day.
Currency stampCell(Currency t)
{
    // Zero, negative values and those above the limit become the empty cell; the limit itself is
    // kept.
    return t > Currency() && t <= Currency::fromRaw(240000) ? t : Currency();
}

}  // namespace

// Kind 1 asks whether approval may be given, so it ignores Syounin; kind 0 also looks at the
// approval already there. A negative stamp state fails both. For example, an unapproved holiday
// with state 1 passes kind 1 but fails kind 0, while with state 0 it passes both.
bool funcSyouninCheck(int kind, const TTCMonth& month, int row, const TJiyuuList& reasons)
{
    if (!validRow(month, row))
        return false;
    const TTCDayRow& d = month.Rows[size_t(row)];
    const int state = funcStampCheck(funcRowJiyuu(d, reasons), d.Stamp[0], d.Stamp[1], d.Stamp[2], d.Stamp[3]);
    const bool workingDay = d.KinmuKbn == 0;
    if (kind == 1)
        return workingDay ? state == 1 : state >= 0;
    if (workingDay)
        return state == 1 && d.Syounin;
    return state == 1 ? d.Syounin : state == 0;
}

QString funcSyouninFailText(const QStringList& failures, const QString& closing)
{
    QString text;
    // Twelve failures give the first ten texts and the marker; exactly ten give no marker.
    for (int i = 0; i < failures.size() && i < kMaxListed; ++i)
        text += failures[i];
    if (failures.size() > kMaxListed)
        text += QStringLiteral("･･･,");
    return text + closing;
}

bool funcTCApprovedRefusal(const TTCMonth& month)
{
    if (!month.Approved)
        return false;
    funcMsgDlg(QString::fromUtf8(kSyouninDoneText), MsgKind::Information);
    return true;
}

TCmdResult funcTCApprove(TTCMonth& month, int level, const TJiyuuList& reasons, const TCmdProgress& progress)
{
    if (funcTCApprovedRefusal(month))
        return TCmdResult::Refused;
    // Tested after the approved month, which has its own message; these refusals are silent.
    if (level < 2 || month.Closed || month.ApprovalMode == 0 || month.Rows.empty())
        return TCmdResult::Refused;
    if (!funcMsgDlg(QStringLiteral("承認処理を行います。,よろしいですか？"), MsgKind::Confirmation))
        return TCmdResult::Cancelled;
    QStringList failures;
    progress.started(int(month.Rows.size()) - 1);
    for (int r = 0; r < int(month.Rows.size()); ++r) {
        TTCDayRow& row = month.Rows[size_t(r)];
        // Days already approved are not checked again and cannot count as failures.
        if (!row.Syounin) {
            if (funcSyouninCheck(1, month, r, reasons)) {
                // Under mode 1 a passing day keeps its flag, since only mode 2 approves single
                // days.
                if (month.ApprovalMode == 2)
                    row.Syounin = true;
                procRowEnable(month, row);
            } else {
                // A failing day does not end the walk: the days that pass stay approved in memory
                // even though the result is Failed.
                failures << dayText(row);
            }
        }
        progress.stepped(kStampStep);
    }
    if (level >= 3 && failures.isEmpty()) {
        // Set before lockAll, because procRowEnable takes the month as well as the row. At level 2
        // this is skipped, and a walk without failures still returns Done with the month
        // unapproved.
        month.Approved = true;
        lockAll(month);
    }
    progress.ended();
    if (failures.isEmpty())
        return TCmdResult::Done;
    funcMsgDlg(funcSyouninFailText(failures, QString::fromUtf8(kSyouninFailClosing)), MsgKind::Warning);
    return TCmdResult::Failed;
}

bool funcTCDayApprovalSet(TTCMonth& month, int row, bool checked, int level, const TJiyuuList& reasons)
{
    if (!validRow(month, row) || month.ApprovalMode != 2 || level < 2 || !month.editable())
        return false;
    TTCDayRow& d = month.Rows[size_t(row)];
    // Unchecking gives false whatever the check says, so it succeeds even on a day with
    // inconsistent stamps. Checking such a day also leaves false, which differs from checked and
    // makes the function return false.
    d.Syounin = funcSyouninCheck(1, month, row, reasons) && checked;
    procRowEnable(month, d);
    return d.Syounin == checked;
}

bool funcTCMonthApprovalSet(TTCMonth& month, bool checked, int level, const TJiyuuList& reasons)
{
    if (level < 3 || month.Closed || month.Rows.empty() || (month.ApprovalMode != 1 && month.ApprovalMode != 2))
        return false;
    QStringList failures;
    // Mode 1 has no separate day approvals to require, so only the stamps are tested; mode 2
    // expects each working day to be approved first.
    const int kind = month.ApprovalMode == 1 ? 1 : 0;
    // Withdrawing the approval under mode 2 needs no check of the days.
    if (month.ApprovalMode == 1 || checked) {
        for (int r = 0; r < int(month.Rows.size()); ++r)
            if (!funcSyouninCheck(kind, month, r, reasons))
                failures << dayText(month.Rows[size_t(r)]);
    }
    month.Approved = checked && failures.isEmpty();
    if (!failures.isEmpty())
        funcMsgDlg(funcSyouninFailText(failures, QString::fromUtf8(kSyouninMonthClosing)), MsgKind::Warning);
    for (TTCDayRow& row : month.Rows) {
        // Runs after Approved is settled. Under mode 1 the days follow the month in both
        // directions, while under mode 2 they keep their own approvals when the month's is
        // withdrawn.
        if (month.ApprovalMode == 1)
            row.Syounin = month.Approved;
        procRowEnable(month, row);
    }
    return month.Approved == checked;
}

bool funcStandardStampRow(TTCDayRow& row, const TJiyuuList& reasons, const TKinmu& pattern)
{
    const int key = funcRowJiyuu(row, reasons);
    // Index 0 does not count as offered: it is the index procCalendarResetRow stores for a cleared
    // reason. A row without a reason then falls to the next branch and is refused unchanged.
    if (key == 0 && reasons.indexOf(1) > 0) {
        row.JiyuuIndex = reasons.indexOf(1);
        row.JiyuuChanged = true;
    } else if (key != 1) {
        return false;
    }
    // Only empty cells are filled, so a stamp already entered survives. The result is true even
    // when both cells were filled before, and the caller recomputes the row.
    if (row.Stamp[0] == Currency())
        row.Stamp[0] = stampCell(pattern.Tyokkou);
    if (row.Stamp[1] == Currency())
        row.Stamp[1] = stampCell(pattern.Tyokki);
    return true;
}

// The parts are independent. Action 101 takes the work kind from the calendar and clears the
// stamps but keeps the pattern; action 11 takes the pattern, clears the stamps and keeps the kind.
void procCalendarResetRow(TTCDayRow& row, const TCalDayT& day, const TClearAction& what)
{
    if (what.kind)
        row.KinmuKbn = day.Kyuujitu;
    if (what.pattern)
        row.Kinmu = day.Kinmu;
    if (what.stamps) {
        row.JiyuuIndex = 0;
        row.JiyuuChanged = true;
        row.Stamp = {};
    }
}

void procTCTimeStamp(TTCMonth& month, int which, int currentRow, const TJiyuuList& reasons, const TSGKLink& links,
                     const TCmdProgress& progress)
{
    if (!month.editable())
        return;
    const std::vector<int> rows = scopeRows(month, which, currentRow);
    if (which != 0)
        progress.started(int(rows.size()));
    for (int r : rows) {
        TTCDayRow& row = month.Rows[size_t(r)];
        // The order matters: procDayRuleLoad must run before TCState.DayKinmu is read as the row's
        // pattern. If either call returns false, the day is not recomputed.
        if (!row.Syounin && row.KinmuKbn == 0 && procDayRuleLoad(month, row, reasons)
            && funcStandardStampRow(row, reasons, TCState.DayKinmu))
            procDayCalc(month, r, 2, reasons, links);
        if (which != 0)
            progress.stepped(kStampStep);
    }
    reloadCurrentRules(month, currentRow, reasons);
    progress.ended();
}

void procTCClearRows(TTCMonth& month, int which, int action, int currentRow, const TJiyuuList& reasons,
                     const TSGKLink& links, const TCmdProgress& progress)
{
    const TClearAction what(action);
    if (!month.editable() || !what.any())
        return;
    std::map<int, TCalDayT> days;
    {
        // The month comes from SGPeriod, not from the month passed in, so both must stand on the
        // same one. The days are read once and looked up by date.
        db::Query q(sgModule().database(), QStringLiteral("SELECT * FROM tCalDay WHERE Calender = :C AND Getudo = :G"));
        q.bind(QStringLiteral("C"), month.Calender);
        q.bind(QStringLiteral("G"), SGPeriod.SGGetudo);
        for (q.open(); !q.eof(); q.next()) {
            TCalDayT d;
            procCalDayRead(d, q);
            days[d.Hizuke] = d;
        }
    }
    const std::vector<int> rows = scopeRows(month, which, currentRow);
    if (which != 0)
        progress.started(int(rows.size()));
    for (int r : rows) {
        TTCDayRow& row = month.Rows[size_t(r)];
        const auto day = days.find(row.Hizuke);
        // A row whose date has no calendar day is left alone, stamps included.
        if (!row.Syounin && day != days.end()) {
            procCalendarResetRow(row, day->second, what);
            // Loaded after the reset, since the pattern and kind may just have changed. Unlike in
            // procTCTimeStamp the result is not tested, and the day is recomputed either way.
            procDayRuleLoad(month, row, reasons);
            procDayCalc(month, r, 0, reasons, links);
        }
        if (which != 0)
            progress.stepped(kClearStep);
    }
    reloadCurrentRules(month, currentRow, reasons);
    progress.ended();
}

void procTCReCalc(TTCMonth& month, int action, int currentRow, const TJiyuuList& reasons, const TSGKLink& links,
                  const TCmdProgress& progress)
{
    if (!month.editable())
        return;
    if (action == 0) {
        // An approved or invalid current row is passed over without a message.
        if (validRow(month, currentRow) && !month.Rows[size_t(currentRow)].Syounin)
            procDayCalc(month, currentRow, 2, reasons, links);
        return;
    }
    if (action == 2) {
        progress.started(int(month.Rows.size()));
        for (int r = 0; r < int(month.Rows.size()); ++r) {
            if (!month.Rows[size_t(r)].Syounin)
                procDayCalc(month, r, 0, reasons, links);
            progress.stepped(QStringLiteral("打刻データの計算中です。しばらくお待ちください。"));
        }
        progress.ended();
    }
    // Action 2 continues here after its days, so the totals are summed from the recomputed rows.
    // Its progress is started and ended twice, first over the rows and then over the 20 totals
    // steps.
    if (action == 1 || action == 2) {
        progress.started(20);
        for (int s = 0; s < 20; ++s) {
            procSumCalc(month, false, s);
            progress.stepped(QStringLiteral("合計欄の計算中です。しばらくお待ちください。"));
        }
        progress.ended();
    }
}

bool procAllSyainReset(int action, const QString& caption, const QList<int>& employees, const TCmdProgress& progress)
{
    const TClearAction what(action);
    // With nothing to reset the function succeeds at once: no missing rows are made and no
    // employee is tallied.
    if (!what.any())
        return true;
    const db::Database company = sgModule().database();
    QStringList messages;
    progress.started(int(employees.size()));
    try {
        db::Transaction tx(company);
        // The join to tTCHead leaves out an employee without a header for the current month; no
        // stamp rows are reset or made for that employee. The queries are built once and bound
        // again for each employee.
        db::Query setting(company, QStringLiteral("SELECT G.Calender FROM mSGSyain G JOIN tTCHead H ON H.Syain = G.SearchKey "
                                                  "AND H.Hizuke = :G WHERE G.SearchKey = :S"));
        db::Query days(company, QStringLiteral("SELECT * FROM tCalDay WHERE Calender = :C AND Getudo = :G ORDER BY Hizuke"));
        db::Query stamps(company, QStringLiteral("SELECT * FROM tTCStamp WHERE Syain = :S AND Hizuke >= :A AND Hizuke <= :B"));
        db::Query append(company, QStringLiteral("INSERT INTO tTCStamp (Syain, Hizuke, Calender, Kinmu, KinmuKbn, SyouninFlg, "
                                                 "TSNeedFlg, TSFinKbn, Jiyuu, \"In\", Out, GoOut, GoIn) "
                                                 "VALUES (:S, :H, :C, :K, :B, 0, :N, 0, 0, 0, 0, 0, 0)"));
        // The daily values of the unapproved days the walk clears.
        db::Query dropDays(company, QStringLiteral("DELETE FROM tTCValDD WHERE Syain = :S AND Hizuke >= :A AND Hizuke <= :B AND "
                                                   "Hizuke IN (SELECT Hizuke FROM tTCStamp WHERE Syain = :S AND Hizuke >= :A AND "
                                                   "Hizuke <= :B AND SyouninFlg = 0)"));
        db::Query dropMonth(company, QStringLiteral("DELETE FROM tTCValMM WHERE Syain = :S AND Hizuke = :G"));
        // The walk writes stamps and values, never a master: the masters'
        // copies (the reason totals each row's check reads among them) are
        // taken once for every employee.
        const TTallyMastersHeld held;
        for (int syain : employees) {
            setting.bind(QStringLiteral("S"), syain);
            setting.bind(QStringLiteral("G"), SGPeriod.SGGetudo);
            setting.open();
            if (!setting.eof()) {
                const int calender = setting.field(0).asInteger();
                days.bind(QStringLiteral("C"), calender);
                days.bind(QStringLiteral("G"), SGPeriod.SGGetudo);
                days.open();
                std::map<int, TTCStamp> stored;
                bool clearedDay = false;
                if (!days.eof()) {
                    // The rows are ordered by date, so the first and last give the range of stamps
                    // to read. The cursor must return to the first row, because the walk below
                    // uses the same query.
                    const int first = days.field(QStringLiteral("Hizuke")).asInteger();
                    days.last();
                    const int last = days.field(QStringLiteral("Hizuke")).asInteger();
                    days.first();
                    stamps.bind(QStringLiteral("S"), syain);
                    stamps.bind(QStringLiteral("A"), first);
                    stamps.bind(QStringLiteral("B"), last);
                    for (stamps.open(); !stamps.eof(); stamps.next()) {
                        TTCStamp st;
                        procTCStampRead(st, stamps);
                        stored[st.Hizuke] = st;
                        // Becomes true only when the action clears stamps and at least one stored
                        // row is unapproved. Otherwise the daily and monthly values are not
                        // deleted.
                        clearedDay = clearedDay || (what.stamps && !st.SyouninFlg);
                    }
                    // Runs before the walk inserts missing rows: those carry SyouninFlg 0 and
                    // would match the subselect too.
                    if (clearedDay) {
                        dropDays.bind(QStringLiteral("S"), syain);
                        dropDays.bind(QStringLiteral("A"), first);
                        dropDays.bind(QStringLiteral("B"), last);
                        dropDays.execSQL();
                    }
                }
                for (; !days.eof(); days.next()) {
                    TCalDayT day;
                    procCalDayRead(day, days);
                    const auto it = stored.find(day.Hizuke);
                    // A missing row is made whatever the action is. It already holds the
                    // calendar's kind and pattern and no stamps, so there is nothing left to
                    // reset.
                    if (it == stored.end()) {
                        append.bind(QStringLiteral("S"), syain);
                        append.bind(QStringLiteral("H"), day.Hizuke);
                        append.bind(QStringLiteral("C"), calender);
                        append.bind(QStringLiteral("K"), day.Kinmu);
                        append.bind(QStringLiteral("B"), day.Kyuujitu);
                        append.bind(QStringLiteral("N"), day.Kyuujitu == 0 ? 1 : 0);
                        append.execSQL();
                        continue;
                    }
                    // Worked on as a copy, so that it can be compared with the stored row before
                    // writing.
                    TTCStamp st = it->second;
                    if (st.SyouninFlg)
                        continue;
                    if (what.pattern)
                        st.Kinmu = day.Kinmu;
                    if (what.kind)
                        st.KinmuKbn = day.Kyuujitu;
                    if (what.stamps) {
                        st.Jiyuu = 0;
                        st.In = st.Out = st.GoOut = st.GoIn = Currency();
                    }
                    // Both flags are derived from the row as reset, so they come after the changes
                    // above. A holiday that the calendar makes a working day gets KinmuKbn 0 and
                    // with it TSNeedFlg true.
                    st.TSNeedFlg = st.KinmuKbn == 0;
                    st.TSFinKbn = funcStampCheck(st.Jiyuu, st.In, st.Out, st.GoOut, st.GoIn);
                    // A row the reset leaves as it was is not written.
                    if (!funcTCStampEqual(st, it->second))
                        procTCStampUpdate(st);
                }
                if (clearedDay) {
                    // The month's values go before the tally below, which then does not start from
                    // the old ones.
                    dropMonth.bind(QStringLiteral("S"), syain);
                    dropMonth.bind(QStringLiteral("G"), SGPeriod.SGGetudo);
                    dropMonth.execSQL();
                }
            }
            // Stands outside the header test, so employees for whom nothing was reset are tallied
            // as well.
            funcKintaiSyukei(syain, false, false, messages);
            progress.stepped(kClearStep);
        }
        progress.ended();
        tx.commit();
    } catch (const db::DbError& e) {
        // By now tx has been destroyed uncommitted, so the rollback comes before the error is
        // reported. Messages gathered from earlier employees are not shown.
        progress.ended();
        procDBEngineError(e, caption, QStringLiteral("procAllSyainReset"));
        return false;
    }
    if (!messages.isEmpty())
        funcMsgDlg(messages.join(QString()), MsgKind::Warning);
    return true;
}

}  // namespace wd::attendance
