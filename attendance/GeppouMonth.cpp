/*
 * Holds the monthly report as one buffered line per employee, fills it from stored totals or from
 * a fresh tally, and handles editing, approval and saving. procGeppouLoad builds the lines and
 * tallies those of the first screen; further lines are tallied when procGeppouRowLoad is called
 * for them. A tally leaves its result in the shared TCState, from where it is copied into the line
 * at once. Edits, approvals and recalculations change the lines in memory, and procGeppouWrite
 * later stores those whose Write flag is set.
 */
#include "attendance/GeppouMonth.h"

#include "attendance/TimeCardMonth.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Query.h"
#include "platform/db/RowWriter.h"

#include <map>
#include <set>

namespace wd::attendance {

namespace {

// One stored monthly value of an item; an item without a row is absent from the map rather than
// zero.
struct TStored {
    bool hand = false;
    Currency calc, disp;
};
using TMonthValues = std::map<int, TStored>;  // by item

db::Database company()
{
    return sgModule().database();
}

// Groups the month's stored values by employee and then by item. The load passes 0 to get all
// employees in one query, the other callers pass a single key.
std::map<int, TMonthValues> storedMonths(int syain)
{
    std::map<int, TMonthValues> out;
    db::Query q(company(), QStringLiteral("SELECT Syain, Komoku, HandFlg, Value_Calc, Value_Disp FROM tTCValMM WHERE Hizuke = :G "
                                          "%1")
                                              .arg(funcOneSyainAnd(syain)));
    q.bind(QStringLiteral("G"), SGPeriod.SGGetudo);
    q.bind(QStringLiteral("S"), syain);
    for (q.open(); !q.eof(); q.next())
        out[q.field(0).asInteger()][q.field(1).asInteger()] = {q.field(2).asBoolean(), Currency::fromDouble(q.field(3).asFloat()),
                                                               Currency::fromDouble(q.field(4).asFloat())};
    return out;
}

std::map<int, TTCHead> heads(int syain)
{
    return funcReportHeads(SGPeriod.SGGetudo, syain);
}

// Rebuilds the buffer from the header and the stored values. The header decides the slots, so a
// stored value whose item is no longer on it is ignored, and a slot without a stored value keeps
// the default of the fresh row. A null values means the employee has nothing stored.
void fromStored(TGeppouLine& line, const TTCHead& head, const TMonthValues* values)
{
    line.Buf = TGeppouRow{};
    for (size_t s = 0; s < 20; ++s) {
        line.Buf.Komoku[s] = head.KintaiKey[s];
        line.Buf.ItemTani[s] = head.ItemTani[s];
        if (!values || head.KintaiKey[s] == 0)
            continue;
        const auto v = values->find(head.KintaiKey[s]);
        if (v == values->end())
            continue;
        line.Buf.HandFlg[s] = v->second.hand;
        line.Buf.Value_Calc[s] = v->second.calc;
        line.Buf.Value_Disp[s] = v->second.disp;
    }
}

// Reads the month results from TCState, so it must run directly after this employee's successful
// tally, before another one replaces them.
void fromTally(TGeppouLine& line, bool keepHand)
{
    const TTCState& s = TCState;
    for (size_t i = 0; i < 20; ++i) {
        line.Buf.Komoku[i] = s.MonthKeys[i];
        line.Buf.ItemTani[i] = s.MonthUnits[i];
        line.Buf.Value_Calc[i] = s.MonthCalc[i];
        line.Buf.HandFlg[i] = keepHand && s.MonthHandFlg[i];
        // A marked slot shows the hand value, any other the computed one. With keepHand false the
        // mark is already gone, so the computed value replaces a hand entry.
        line.Buf.Value_Disp[i] = line.Buf.HandFlg[i] ? s.MonthDisp[i] : s.MonthCalc[i];
    }
}

void showSlots(TGeppouMonth& month, TGeppouLine& line)
{
    // The slots follow the employee's own header while the columns are common to the report, so
    // the mapping is made per line; a negative entry is a column this employee has no item for.
    line.ColSlot = funcReportColSlots(month.Items, line.Buf.Komoku);
    line.LastCol = -1;
    for (int c = 0; c < int(line.ColSlot.size()); ++c)
        if (line.ColSlot[size_t(c)] >= 0)
            line.LastCol = c;
    // The highest column only grows, so it covers the widest line shown so far.
    month.HighestCol = std::max(month.HighestCol, line.LastCol);
}

// The tally of the line's month into its buffer; on a failed tally the
// stored totals, which it left as they were.
void tallyLine(TGeppouMonth& month, TGeppouLine& line, bool reportOnly, bool keepHand, QStringList& messages, const QString& caption)
{
    if (funcKintaiSyukeiOne(line.Syain, reportOnly, reportOnly, messages, caption)) {
        fromTally(line, keepHand);
    } else {
        const auto h = heads(line.Syain);
        const auto v = storedMonths(line.Syain);
        if (h.count(line.Syain))
            fromStored(line, h.at(line.Syain), v.count(line.Syain) ? &v.at(line.Syain) : nullptr);
    }
    // Set after a failed tally too, so that scrolling back to the line does not start the same
    // tally again.
    line.Tallied = true;
    showSlots(month, line);
}

}  // namespace

bool TGeppouMonth::locked(int line) const
{
    // An index outside the list counts as locked, so callers need no range check of their own.
    if (line < 0 || line >= int(Lines.size()))
        return true;
    const TGeppouLine& l = Lines[size_t(line)];
    // Under approval mode 0 the Approved flag is ignored; a closed month and a grey line are
    // locked in every mode.
    return Closed || l.Grey || (ApprovalMode != 0 && l.Approved);
}

void procGeppouLoad(TGeppouMonth& month, bool closed, int order, int firstScreen, QStringList& messages, const QString& caption,
                    const TCmdProgress& progress)
{
    month = TGeppouMonth{};
    month.Closed = closed;
    month.ApprovalMode = SGPeriod.SGSyouninUse;
    const db::Database db = company();
    // The report's items must be known before any line is added, since showSlots maps each line
    // onto them.
    month.Items = funcReportItems(db, SGKLink);
    const std::vector<TTCEmployee> employees = funcTCEmployees(db, order);
    progress.started(int(employees.size()));
    // Keys are collected once up front, so the loop over the employees checks them without a query
    // for each person.
    std::set<int> settings, calendars, calendarDays;
    {
        db::Query q(db, QStringLiteral("SELECT SearchKey FROM mSGSyain"));
        for (q.open(); !q.eof(); q.next())
            settings.insert(q.field(0).asInteger());
    }
    {
        db::Query q(db, QStringLiteral("SELECT Searchkey FROM mCalend"));
        for (q.open(); !q.eof(); q.next())
            calendars.insert(q.field(0).asInteger());
    }
    {
        // A calendar may exist without days for this month; only those with days are collected
        // here.
        db::Query q(db, QStringLiteral("SELECT DISTINCT Calender FROM tCalDay WHERE Getudo = :G"));
        q.bind(QStringLiteral("G"), SGPeriod.SGGetudo);
        for (q.open(); !q.eof(); q.next())
            calendarDays.insert(q.field(0).asInteger());
    }
    const std::map<int, TTCHead> headers = heads(0);
    const std::map<int, TMonthValues> stored = storedMonths(0);
    // The first screen's tallies write no master table: the copies of the
    // masters are taken once for them all.
    const TTallyMastersHeld held;
    // Department and name are put on a line only when they differ from the line before:
    // departments 10, 10, 20 give a text on the first and third line. The start value -1 makes the
    // first line show both.
    int prevBumon = -1, prevSyain = -1;
    for (const TTCEmployee& e : employees) {
        TGeppouLine line;
        line.Syain = e.key;
        line.Name = e.name;
        if (e.bumonKey != prevBumon)
            line.BumonText = e.bumon;
        if (e.key != prevSyain)
            line.SyainNM = e.name;
        prevBumon = e.bumonKey;
        prevSyain = e.key;
        const auto head = headers.find(e.key);
        // A line is grey when the settings, the month header, the calendar or its days are
        // missing. The test for a missing header must precede the calendar tests, which read
        // through the iterator.
        line.Grey = !settings.count(e.key) || head == headers.end() || !calendars.count(head->second.Calender)
                    || !calendarDays.count(head->second.Calender);
        if (!line.Grey) {
            line.Approved = head->second.SyouninFlg;
            const auto v = stored.find(e.key);
            // The stored totals are shown first; they stay until the line is tallied, and for good
            // in a closed month.
            fromStored(line, head->second, v == stored.end() ? nullptr : &v->second);
            showSlots(month, line);
        }
        // The line is moved into the list, so from here on it may be reached only through
        // month.Lines.back().
        month.Lines.push_back(std::move(line));
        if (!month.Lines.back().Grey && !closed && int(month.Lines.size()) - 1 <= firstScreen)
            tallyLine(month, month.Lines.back(), false, true, messages, caption);
        progress.stepped(QStringLiteral("就業データの再計算中です。しばらくお待ち下さい。"));
    }
    progress.ended();
}

void procGeppouRowLoad(TGeppouMonth& month, int index, QStringList& messages, const QString& caption)
{
    if (index < 0 || index >= int(month.Lines.size()))
        return;
    TGeppouLine& line = month.Lines[size_t(index)];
    if (line.Grey || line.Tallied)
        return;
    // An open month is tallied with hand values kept. A closed one must not be recalculated, so
    // its stored totals are read instead.
    if (!month.Closed) {
        tallyLine(month, line, false, true, messages, caption);
        return;
    }
    const auto h = heads(line.Syain);
    const auto v = storedMonths(line.Syain);
    if (h.count(line.Syain))
        fromStored(line, h.at(line.Syain), v.count(line.Syain) ? &v.at(line.Syain) : nullptr);
    showSlots(month, line);
}

QList<int> funcGeppouDueLines(const TGeppouMonth& month, int topRow, int visibleRows)
{
    QList<int> out;
    // At the top nothing is due, because procGeppouLoad has already dealt with the first screen.
    if (topRow <= 0)
        return out;
    for (int r = topRow; r <= topRow + visibleRows && r < int(month.Lines.size()); ++r)
        if (!month.Lines[size_t(r)].Tallied && month.Lines[size_t(r)].enabled())
            out << r;
    return out;
}

// Prepares TCState with the employee's items and rules. funcGeppouCellCheck rounds and limits by
// whatever is loaded there, so this has to succeed for the same line first.
bool procGeppouRuleLoad(const TGeppouLine& line)
{
    if (line.Grey)
        return false;
    // The locate step comes first because the records read below are those it positions in the
    // module's tables.
    const int rc = funcTCLocate(line.Syain);
    if (rc == -1 || rc == 1)
        return false;
    procKomokuLoad();
    TdmSG& m = sgModule();
    const int calender = m.tblSyaSyu.field(QStringLiteral("Calender")).asInteger();
    procTCStampInit(TCState.DayStamp);
    // With result 9 the stamp is read from the stamp table. Otherwise it is put together from the
    // calendar day, which supplies the date, pattern and work kind the rule load needs.
    if (rc == 9) {
        procTCStampRead(TCState.DayStamp, m.tblTCStamp);
    } else {
        TCalDayT first;
        procCalDayRead(first, m.tblCalDayT);
        TCState.DayStamp.Syain = line.Syain;
        TCState.DayStamp.Hizuke = first.Hizuke;
        TCState.DayStamp.Calender = first.Calender;
        TCState.DayStamp.Kinmu = first.Kinmu;
        TCState.DayStamp.KinmuKbn = first.Kyuujitu;
    }
    if (funcKinmuRuleLoad(calender))
        return true;
    funcMsgDlg(QStringLiteral("勤怠集計の前処理に失敗しました。,正常な集計結果にならない場合があります,"), MsgKind::Information);
    return false;
}

TValueAdjust funcGeppouCellCheck(const TGeppouLine& line, int col, Currency typed, const TSGKLink& links)
{
    TValueAdjust r;
    r.value = typed;
    const int slot = col >= 0 && col < int(line.ColSlot.size()) ? line.ColSlot[size_t(col)] : -1;
    if (slot < 0)
        return r;
    // Only keys and units are filled, as funcValueAdjust uses nothing else of the items.
    TTCItems items;
    items.Key = line.Buf.Komoku;
    items.Unit = line.Buf.ItemTani;
    const int unit = line.Buf.ItemTani[size_t(slot)];
    // Days and counts are never negative; a time passes only rounding and
    // limits.
    Currency v = typed;
    // The clamp has to happen here because funcValueAdjust applies its lower bound of zero on the
    // day grid only.
    if ((unit == ItemUnit::Days || unit == ItemUnit::Count) && v < Currency())
        v = Currency();
    r = funcValueAdjust(items, slot, v, line.Buf.Value_Calc[size_t(slot)], TValueGrid::Month, links);
    if (!r.adjusted)
        r.value = typed;
    return r;
}

// Changes the buffer alone. Write is not touched here, and procGeppouWrite passes over lines
// without it.
void procGeppouCellSet(TGeppouLine& line, int col, Currency value, bool hand)
{
    const int slot = col >= 0 && col < int(line.ColSlot.size()) ? line.ColSlot[size_t(col)] : -1;
    if (slot < 0)
        return;
    const size_t s = size_t(slot);
    // Times are kept as given; days and counts go through funcCut2 first.
    line.Buf.Value_Disp[s] = line.Buf.ItemTani[s] == ItemUnit::Time ? value : funcCut2(value);
    line.Buf.HandFlg[s] = hand;
}

// Tells whether the employee's days allow approval, stopping at the first that does not. Modes
// other than 1 and 2 pass without a query, and so does a period without stamp rows.
bool funcGeppouSyouninCheck(const TGeppouLine& line, int mode)
{
    if (mode != 1 && mode != 2)
        return true;
    db::Query q(company(), QStringLiteral("SELECT TSNeedFlg, TSFinKbn, SyouninFlg FROM tTCStamp WHERE Syain = :S AND Hizuke >= :A "
                                          "AND Hizuke <= :B ORDER BY Hizuke"));
    q.bind(QStringLiteral("S"), line.Syain);
    q.bind(QStringLiteral("A"), SGPeriod.SGStartYMD);
    q.bind(QStringLiteral("B"), SGPeriod.SGEndYMD);
    for (q.open(); !q.eof(); q.next()) {
        const bool need = q.field(0).asBoolean();
        const int state = q.field(1).asInteger();
        const bool approved = q.field(2).asBoolean();
        // Mode 1 asks for a state above 0 on days that need stamps, mode 2 for the day's approval.
        // A day that needs none fails at state -1, in mode 2 only if it is also unapproved. So a
        // needed day with state 0 that is approved fails in mode 1 and passes in mode 2.
        const bool fails = mode == 1 ? (need ? state <= 0 : state == -1) : (need ? !approved : !approved && state == -1);
        if (fails)
            return false;
    }
    return true;
}

bool funcGeppouRefused(const TGeppouMonth& month)
{
    if (month.ApprovalMode == 0)
        return false;
    bool open = false;
    // One enabled, unapproved line is enough to go on; a list without lines is refused like a
    // fully approved one.
    for (const TGeppouLine& l : month.Lines)
        open = open || (l.enabled() && !l.Approved);
    if (open)
        return false;
    funcMsgDlg(QString::fromUtf8(kSyouninDoneText), MsgKind::Information);
    return true;
}

bool funcGeppouApprovalSet(TGeppouMonth& month, int index, bool checked, int level)
{
    // Levels below 3 may not approve, and without an approval mode or in a closed month there is
    // nothing to set.
    if (index < 0 || index >= int(month.Lines.size()) || level < 3 || month.ApprovalMode == 0 || month.Closed)
        return false;
    TGeppouLine& l = month.Lines[size_t(index)];
    if (l.Grey)
        return false;
    l.Write = true;
    if (funcGeppouSyouninCheck(l, month.ApprovalMode)) {
        l.Approved = checked;
        return true;
    }
    funcMsgDlg(QStringLiteral("承認を行うことができません。,打刻データの入力、もしくは確認をして下さい。"), MsgKind::Warning);
    return false;
}

TCmdResult funcGeppouApprove(TGeppouMonth& month, int level, const TCmdProgress& progress)
{
    if (level < 3 || month.ApprovalMode == 0 || month.Closed)
        return TCmdResult::Refused;
    // The refusal comes before the confirmation, so the operator is not asked about an approval
    // that has no line to act on.
    if (funcGeppouRefused(month))
        return TCmdResult::Refused;
    if (!funcMsgDlg(QStringLiteral("表示中の社員の就業データを承認します。,よろしいですか？"), MsgKind::Confirmation))
        return TCmdResult::Cancelled;
    QStringList failures;
    progress.started(int(month.Lines.size()));
    // A failing line does not stop the run: lines that pass stay approved even when the result is
    // Failed, and the others are gathered by name for one closing message.
    for (TGeppouLine& l : month.Lines) {
        if (l.enabled() && !l.Approved) {
            l.Write = true;
            if (funcGeppouSyouninCheck(l, month.ApprovalMode))
                l.Approved = true;
            else
                failures << l.Name + QLatin1Char(',');
        }
        // Stepped for skipped lines too, to match the line count given to started.
        progress.stepped(QStringLiteral("就業データの承認中です。しばらくお待ちください。"));
    }
    progress.ended();
    if (failures.isEmpty())
        return TCmdResult::Done;
    funcMsgDlg(funcSyouninFailText(failures, QString::fromUtf8(kSyouninFailClosing)), MsgKind::Warning);
    return TCmdResult::Failed;
}

void procGeppouReCalc(TGeppouMonth& month, int action, int current, QStringList& messages, const QString& caption,
                      const TCmdProgress& progress)
{
    if (month.Closed || month.Lines.empty())
        return;
    std::vector<size_t> lines;
    if (action == 0)
        lines.push_back(current >= 0 && current < int(month.Lines.size()) ? size_t(current) : 0);
    else
        for (size_t i = 0; i < month.Lines.size(); ++i)
            lines.push_back(i);
    if (action != 0)
        progress.started(int(lines.size()));
    for (size_t i : lines) {
        TGeppouLine& l = month.Lines[i];
        // Approved lines are passed over in every approval mode, including 0.
        if (l.enabled() && !l.Approved) {
            // A successful recalculation drops the hand values, unlike the tally at loading, which
            // keeps them.
            tallyLine(month, l, true, false, messages, caption);
            l.Write = true;
        }
        if (action != 0)
            progress.stepped(QStringLiteral("打刻データの計算中です。しばらくお待ちください。"));
    }
    if (action != 0)
        progress.ended();
}

void procGeppouWrite(const TGeppouMonth& month)
{
    if (month.Closed)
        return;
    const db::Database db = company();
    const int getudo = SGPeriod.SGGetudo;
    // The statements are prepared once and bound again for each line.
    db::Query head(db, QStringLiteral("UPDATE tTCHead SET SyouninFlg = :A WHERE Hizuke = :G AND Syain = :S"));
    db::Query upd(db, QStringLiteral("UPDATE tTCValMM SET SyoriFlg = 0, HandFlg = :F, Value_Calc = :C, Value_Disp = :D "
                                     "WHERE Syain = :S AND Hizuke = :G AND Komoku = :K"));
    db::RowWriter ins(db, QStringLiteral("tTCValMM"));
    for (const TGeppouLine& l : month.Lines) {
        // Untouched lines are not saved, so totals that were merely tallied for display are not
        // written by this routine.
        if (!l.Write || l.Grey)
            continue;
        head.bind(QStringLiteral("A"), l.Approved ? 1 : 0);
        head.bind(QStringLiteral("G"), getudo);
        head.bind(QStringLiteral("S"), l.Syain);
        head.execSQL();
        // Stored values of items no longer in the line's slots are deleted before the rest is
        // compared.
        QVariantList keys;
        for (int k : l.Buf.Komoku)
            if (k != 0)
                keys << k;
        {
            db::Query del(db);
            // With no items left every value of the month goes; this needs its own statement, as
            // NOT IN cannot take an empty list.
            if (keys.isEmpty()) {
                del.setSQL(QStringLiteral("DELETE FROM tTCValMM WHERE Syain = :S AND Hizuke = :G"));
            } else {
                del.setSQL(QStringLiteral("DELETE FROM tTCValMM WHERE Syain = :S AND Hizuke = :G AND Komoku NOT IN (:K)"));
                del.bindList(QStringLiteral("K"), keys);
            }
            del.bind(QStringLiteral("S"), l.Syain);
            del.bind(QStringLiteral("G"), getudo);
            del.execSQL();
        }
        // Read after the delete, so the comparison below sees just the rows that remain.
        const auto have = storedMonths(l.Syain);
        const TMonthValues* stored = have.count(l.Syain) ? &have.at(l.Syain) : nullptr;
        for (size_t s = 0; s < 20; ++s) {
            const int key = l.Buf.Komoku[s];
            if (key == 0)
                continue;
            const Currency calc = l.Buf.Value_Calc[s], shown = l.Buf.Value_Disp[s];
            // The mark is derived from the values, not from HandFlg: a hand entry of 8 over a
            // computed 8 is stored unmarked.
            const bool hand = shown != calc;
            const auto r = stored ? stored->find(key) : TMonthValues::const_iterator{};
            // The null test must come first; without stored rows the iterator is only a
            // placeholder and may not be compared.
            if (!stored || r == stored->end()) {
                // Fifteen significant digits carry the decimal value without the binary noise of a
                // double.
                ins.add({QString::number(l.Syain), QString::number(getudo), QString::number(key), QStringLiteral("False"),
                         hand ? QStringLiteral("True") : QStringLiteral("False"), QString::number(calc.toDouble(), 'g', 15),
                         QString::number(shown.toDouble(), 'g', 15)});
            } else if (r->second.calc != calc || r->second.disp != shown || r->second.hand != hand) {
                // Reached only when the computed value, the shown value or the mark differs, so
                // unchanged rows cause no update.
                upd.bind(QStringLiteral("S"), l.Syain);
                upd.bind(QStringLiteral("G"), getudo);
                upd.bind(QStringLiteral("K"), key);
                upd.bind(QStringLiteral("F"), hand ? 1 : 0);
                upd.bind(QStringLiteral("C"), calc.toDouble());
                upd.bind(QStringLiteral("D"), shown.toDouble());
                upd.execSQL();
            }
        }
    }
}

}  // namespace wd::attendance
