/*
 * Holds one attendance day for the whole employee list: it loads a line per employee, applies
 * approval, standard stamps, clearing and recalculation to the lines, and saves the marked ones.
 * procNippouLoad fills the day; the commands change rows in memory and set Write, and only
 * procNippouSave stores those changes. The rules and computations run on the shared TCState, so a
 * line's own header is put there before its items or rules are loaded. Lines whose header carries
 * overtime links need more than their own day: their month is tallied on loading and saving, and
 * replayed in memory when the line is recalculated.
 */
#include "attendance/NippouDay.h"

#include "attendance/MissingStampList.h"
#include "attendance/OverTime4560.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Query.h"
#include "platform/db/RowWriter.h"

#include <map>
#include <optional>

namespace wd::attendance {

namespace {

// One stored daily value: the computed figure, the one displayed, and whether the displayed one
// was entered by hand.
struct TStored {
    bool hand = false;
    Currency calc, disp;
};
using TDayValues = std::map<int, TStored>;  // by item

db::Database company()
{
    return sgModule().database();
}

// Stamps of one day by employee. The default of 0 for syain is how the load asks for everyone.
std::map<int, TTCStamp> stampsOf(int ymd, int syain = 0)
{
    std::map<int, TTCStamp> out;
    db::Query q(company(), QStringLiteral("SELECT * FROM tTCStamp WHERE Hizuke = :H%1").arg(funcOneSyainAnd(syain)));
    q.bind(QStringLiteral("H"), ymd);
    q.bind(QStringLiteral("S"), syain);
    q.open();
    const TTCStampFields fields(q);
    for (; !q.eof(); q.next()) {
        TTCStamp st;
        fields.read(st);
        out[st.Syain] = st;
    }
    return out;
}

// The stored daily values of one day by employee, or of one employee by day.
std::map<int, TDayValues> valuesOf(int from, int to, int syain, bool byDay)
{
    // The outer key is the date when byDay is set, else the employee. By employee the range has to
    // be a single day, as several days would overwrite each other under the same item; by day it
    // has to be a single employee.
    std::map<int, TDayValues> out;
    db::Query q(company(), QStringLiteral("SELECT Syain, Hizuke, Komoku, HandFlg, Value_Calc, Value_Disp FROM tTCValDD "
                                          "WHERE Hizuke >= :A AND Hizuke <= :B%1")
                                              .arg(funcOneSyainAnd(syain)));
    q.bind(QStringLiteral("A"), from);
    q.bind(QStringLiteral("B"), to);
    q.bind(QStringLiteral("S"), syain);
    for (q.open(); !q.eof(); q.next())
        out[q.field(byDay ? 1 : 0).asInteger()][q.field(2).asInteger()] = {
            q.field(3).asBoolean(), Currency::fromDouble(q.field(4).asFloat()), Currency::fromDouble(q.field(5).asFloat())};
    return out;
}

// The same test as for a month header, made on the items already loaded for a line. Zero keys are
// skipped because unset links are 0 too.
bool anyLink(const TTCItems& items, const TSGKLink& links)
{
    for (int k : items.Key)
        if (k != 0 && (k == links.Normal45Time || k == links.Sinya45Time || k == links.Normal60Time || k == links.Sinya60Time))
            return true;
    return false;
}

// The line's day from its stamp row (or its calendar day) and stored values.
void fillDay(TNippouLine& line, const TCalDayT& calDay, const std::optional<TTCStamp>& stamp, const TDayValues* values,
             const TJiyuuList& reasons)
{
    // Starts from the calendar day and lets the stamp override it. The line's calendar and items
    // have to be set before, as both are read here.
    TTCDayRow row;
    row.Hizuke = calDay.Hizuke;
    row.Youbi = calDay.Youbi;
    row.KyuujituNM = calDay.KyuujituNM;
    row.Kinmu = calDay.Kinmu;
    row.KinmuKbn = calDay.Kyuujitu;
    if (stamp) {
        // A stamp stored under another calendar gives its reason, approval and times, but not its
        // pattern and work kind.
        if (stamp->Calender == line.Month.Calender) {
            row.Kinmu = stamp->Kinmu;
            row.KinmuKbn = stamp->KinmuKbn;
        }
        row.LoadedJiyuu = stamp->Jiyuu;
        row.JiyuuIndex = reasons.indexOf(stamp->Jiyuu);
        row.Syounin = stamp->SyouninFlg;
        row.Stamp = {stamp->In, stamp->Out, stamp->GoOut, stamp->GoIn};
    }
    // The stored values, not computed: a day without daily rows shows none.
    if (values && !values->empty()) {
        row.HasValues = true;
        // Values are placed by the item key of each slot; a stored item without a slot is not
        // shown. A hand value shows its display figure, the rest the computed one.
        for (size_t s = 0; s < 20; ++s) {
            const auto v = values->find(line.Month.Items.Key[s]);
            if (line.Month.Items.Key[s] == 0 || v == values->end())
                continue;
            row.Calc[s] = v->second.calc;
            row.Green[s] = v->second.hand;
            row.Shown[s] = v->second.hand ? v->second.disp : v->second.calc;
        }
    }
    // The month holds just this day, which is why the routines called later are given row index 0.
    line.Month.Rows = {row};
}

// procNippouSave passes over any line without this mark, so each command that changes a row has to
// set it.
void mark(TNippouLine& line)
{
    line.Write = true;
}

std::vector<size_t> scopeLines(const TNippouDay& day, int which, int current)
{
    std::vector<size_t> out;
    if (which == 0) {
        const int r = current >= 0 && current < int(day.Lines.size()) ? current : 0;
        if (!day.Lines.empty())
            out.push_back(size_t(r));
    } else {
        for (size_t i = 0; i < day.Lines.size(); ++i)
            out.push_back(i);
    }
    return out;
}

// A command over several lines leaves the rules of the last one in the shared state. This brings
// back those of the line the operator stands on.
void reloadCurrent(TNippouDay& day, int current, const TJiyuuList& reasons)
{
    if (day.Lines.empty())
        return;
    const size_t r = current >= 0 && current < int(day.Lines.size()) ? size_t(current) : 0;
    if (!day.Lines[r].Grey)
        procNippouRuleLoad(day.Lines[r], reasons);
}

}  // namespace

// 20240401 becomes " 04月 01日(月)", ten blanks, then "*20240401". funcNippouDayOf reads the date
// back from behind the star, so the two have to change together.
QString funcNippouDayEntry(int ymd)
{
    static const char* const days[] = {"(日)", "(月)", "(火)", "(水)", "(木)", "(金)", "(土)"};
    // funcYoubi counts from 1 for Sunday, hence the minus 1 when the name is picked.
    const int youbi = funcYoubi(funcYMDToDate(ymd));
    return QStringLiteral(" %1月 %2日").arg(ymd / 100 % 100, 2, 10, QLatin1Char('0')).arg(ymd % 100, 2, 10, QLatin1Char('0'))
           + QString::fromUtf8(days[youbi - 1]) + QString(10, QLatin1Char(' ')) + QLatin1Char('*') + QString::number(ymd);
}

// An unset start or a reversed range gives an empty list.
QStringList funcNippouDayList(int firstYMD, int lastYMD)
{
    QStringList out;
    if (firstYMD <= 0 || lastYMD < firstYMD)
        return out;
    // Steps through real dates, not yyyymmdd numbers: from 20240430 the next entry is 20240501.
    for (TDateTime d = funcYMDToDate(firstYMD); d <= funcYMDToDate(lastYMD); d += 1)
        out << funcNippouDayEntry(funcDateToYMD(d));
    return out;
}

int funcNippouDayOf(const QString& entry)
{
    // The last star is used, and text without one gives 0, which is no date.
    const int star = entry.lastIndexOf(QLatin1Char('*'));
    return star < 0 ? 0 : entry.mid(star + 1).toInt();
}

int TNippouDay::visibleCount() const
{
    int n = 0;
    for (const TNippouLine& l : Lines)
        n += l.Hidden ? 0 : 1;
    return n;
}

void procNippouLoad(TNippouDay& day, int ymd, bool closed, int order, const TJiyuuList& reasons, const TSGKLink& links,
                    QStringList& messages, const QString& caption, const TCmdProgress& progress)
{
    // Everything held before is dropped, including edits that were not saved.
    day = TNippouDay{};
    day.Hizuke = ymd;
    day.Closed = closed;
    day.ApprovalMode = SGPeriod.SGSyouninUse;
    const db::Database db = company();
    day.Items = funcReportItems(db, links);
    const int getudo = SGPeriod.SGGetudo;
    const std::vector<TTCEmployee> employees = funcTCEmployees(db, order);
    progress.started(int(employees.size()));

    // Calendar by employee, from the attendance settings. An employee missing here gets no usable
    // line.
    std::map<int, int> settings;
    {
        db::Query q(db, QStringLiteral("SELECT SearchKey, Calender FROM mSGSyain"));
        for (q.open(); !q.eof(); q.next())
            settings[q.field(0).asInteger()] = q.field(1).asInteger();
    }
    std::map<int, int> designs;
    {
        db::Query q(db, QStringLiteral("SELECT Searchkey, MDesign FROM mCalend"));
        for (q.open(); !q.eof(); q.next())
            designs[q.field(0).asInteger()] = q.field(1).asInteger();
    }
    // Only the requested date is read, one entry for each calendar that has it in this month.
    std::map<int, TCalDayT> calDays;  // by calendar
    {
        db::Query q(db, QStringLiteral("SELECT * FROM tCalDay WHERE Getudo = :G AND Hizuke = :H"));
        q.bind(QStringLiteral("G"), getudo);
        q.bind(QStringLiteral("H"), ymd);
        for (q.open(); !q.eof(); q.next()) {
            TCalDayT d;
            procCalDayRead(d, q);
            calDays[d.Calender] = d;
        }
    }
    // The months with links are tallied first, each split current only
    // after its tally, and the day read once after them all. The tallies
    // write no master table: the copies of the masters are taken once.
    const TTallyMastersHeld held;
    // The headers as they stand before any tally. They decide who can be shown and serve as
    // fallback once the headers are read again.
    const std::map<int, TTCHead> before = funcReportHeads(getudo);
    struct TFound {
        TTCItems items;
        bool hasLinks = false;
        bool tallied = false;
    };
    // One entry per employee, in list order; an empty one means that his line gets no header,
    // items or row.
    std::vector<std::optional<TFound>> found(employees.size());
    for (size_t i = 0; i < employees.size(); ++i) {
        const int key = employees[i].key;
        const auto head = before.find(key);
        // Needed are a setting, a month header, that header's calendar and this date in it. The
        // later at() lookups rely on these tests.
        if (settings.count(key) && head != before.end() && designs.count(head->second.Calender)
            && calDays.count(head->second.Calender)) {
            TFound& f = found[i].emplace();
            // The items are loaded from the header in the shared state, so it has to be set before
            // procKomokuLoad, and funcTCItems has to follow both.
            TCState.MonthHead = head->second;
            procKomokuLoad();
            f.items = funcTCItems(links);
            f.hasLinks = anyLink(f.items, links);
            // A closed month is shown as stored; its tally is not run again.
            if (!closed && f.hasLinks) {
                funcKintaiSyukeiOne(key, false, false, messages, caption);
                f.tallied = true;
            }
        }
        progress.stepped(QStringLiteral("就業データの再計算中です。しばらくお待ち下さい。"));
    }
    // Headers, stamps and values are read after the last tally, so that the lines show what the
    // tallies wrote.
    const std::map<int, TTCHead> heads = funcReportHeads(getudo);
    const std::map<int, TTCStamp> stamps = stampsOf(ymd);
    const std::map<int, TDayValues> values = valuesOf(ymd, ymd, 0, false);

    int prevBumon = -1, prevSyain = -1;
    for (size_t i = 0; i < employees.size(); ++i) {
        const TTCEmployee& e = employees[i];
        TNippouLine line;
        line.Syain = e.key;
        line.Bumon = e.bumonKey;
        line.Name = e.name;
        line.Month.Syain = e.key;
        line.Month.Closed = closed;
        line.Month.ApprovalMode = day.ApprovalMode;
        // Without an entry the line carries only the employee's names and the hidden flag.
        if (found[i]) {
            line.Grey = false;
            line.Month.Calender = settings.at(e.key);
            line.HasLinks = found[i]->hasLinks;
            // A tally that took the header away leaves the one shown.
            const auto after = heads.find(e.key);
            line.Head = after != heads.end() ? after->second : before.at(e.key);
            TCState.MonthHead = line.Head;
            procKomokuLoad();
            // A tally may have changed the header, so the items are loaded again from the current
            // one; without a tally those from the first pass still hold.
            line.Month.Items = found[i]->tallied ? funcTCItems(links) : found[i]->items;
            line.MDesign = designs[line.Head.Calender];
            line.Month.MDesign = line.MDesign;
            line.Month.Approved = line.Head.SyouninFlg;
            const auto st = stamps.find(e.key);
            const auto v = values.find(e.key);
            fillDay(line, calDays.at(line.Head.Calender), st == stamps.end() ? std::nullopt : std::optional<TTCStamp>(st->second),
                    v == values.end() ? nullptr : &v->second, reasons);
            // Maps each column of the day's common items to the slot in this employee's header, a
            // negative number where he does not have the item. LastCol is his last filled column,
            // HighestCol the furthest of all lines.
            line.ColSlot = funcReportColSlots(day.Items, line.Month.Items.Key);
            for (int c = 0; c < int(line.ColSlot.size()); ++c)
                if (line.ColSlot[size_t(c)] >= 0)
                    line.LastCol = c;
            day.HighestCol = std::max(day.HighestCol, line.LastCol);
            // Comes after the approval flag and the row are set, since it decides from them what
            // may be edited.
            procRowEnable(line.Month, line.row());
        }
        line.Hidden = !funcTSErrEmployed(e, ymd);
        // If the first line of a department is hidden, the previous key is set back to -1, so the
        // following line of the same department counts as a change and gets the name again.
        if (e.bumonKey != prevBumon)
            line.BumonText = e.bumon;
        if (e.key != prevSyain)
            line.SyainNM = e.name;
        // A hidden line's department name goes to the next visible one.
        prevBumon = !line.BumonText.isEmpty() && line.Hidden ? -1 : e.bumonKey;
        prevSyain = e.key;
        day.Lines.push_back(std::move(line));
    }
    progress.ended();
}

bool procNippouRuleLoad(TNippouLine& line, const TJiyuuList& reasons)
{
    if (line.Grey)
        return false;
    // The rules are loaded against the header in the shared state, which may still be that of
    // another line.
    TCState.MonthHead = line.Head;
    if (procDayRuleLoad(line.Month, line.row(), reasons))
        return true;
    funcMsgDlg(QStringLiteral("勤怠集計の前処理に失敗しました。,正常な集計結果にならない場合があります,"), MsgKind::Information);
    return false;
}

void procNippouRowCalc(TNippouLine& line, int mode, const TJiyuuList& reasons, const TSGKLink& links)
{
    if (line.Grey)
        return;
    TCState.MonthHead = line.Head;
    // Any mode other than 0 is handed on as 1.
    if (!funcDayRecalc(line.Month, 0, mode == 0 ? 0 : 1, reasons))
        funcMsgDlg(QStringLiteral("勤怠集計の処理に失敗しました。,正常な集計結果にならない場合があります,"), MsgKind::Information);
    // How overtime splits depends on the hours of the rest of the month, which the computation of
    // a single day does not see. Rows that can be edited and have links are therefore split in a
    // second step.
    if (line.Month.editable() && line.HasLinks)
        procOverTime4560Row(line, mode, reasons, links);
}

// Replays the employee's month day by day in memory, carrying the overtime total along, and takes
// over only the split of the shown day. Nothing is written to the database.
void procOverTime4560Row(TNippouLine& line, int mode, const TJiyuuList& reasons, const TSGKLink& links)
{
    if (line.Grey || line.Month.Calender <= 0)
        return;
    const db::Database db = company();
    const int getudo = SGPeriod.SGGetudo;
    const std::vector<TCalDayT> days = funcCalDaysRead(db, line.Month.Calender, getudo);
    if (days.empty())
        return;
    const std::map<int, TTCStamp> stamps = funcTCStampsRead(db, line.Syain, days.front().Hizuke, days.back().Hizuke);
    const std::map<int, TDayValues> values = valuesOf(days.front().Hizuke, days.back().Hizuke, line.Syain, true);
    TTCDayRow& row = line.row();
    // Carried across the days, so they have to be run in date order from the first day of the
    // month.
    Currency total;
    for (const TCalDayT& d : days) {
        const bool shown = d.Hizuke == row.Hizuke;
        // The shown day comes from the row on screen, with edits not yet saved; the others come
        // from their stored stamps.
        if (shown) {
            procDayRuleLoad(line.Month, row, reasons);
        } else {
            const auto st = stamps.find(d.Hizuke);
            if (st == stamps.end())
                continue;  // the tally would make it, empty
            TCState.DayStamp = st->second;
        }
        // Header and items are set up again for each day, because the computation leaves its
        // results in the shared item slots.
        TCState.MonthHead = line.Head;
        procKomokuLoad();
        // A failed day ends the replay, since the total for the days after it would lack its
        // hours.
        if (!funcTimeCardCalc(line.Month.Calender)) {
            funcMsgDlg(QStringLiteral("勤怠集計の処理に失敗しました。,正常な集計結果にならない場合があります,"), MsgKind::Information);
            return;
        }
        // As the tally counts: an approved day always, another only when it
        // holds daily values (the shown day will once it is saved).
        const auto v = values.find(d.Hizuke);
        const bool approved = TCState.DayStamp.SyouninFlg;
        if (!shown && !approved && v == values.end())
            continue;
        // Hand values replace the computed ones in the split. For the shown day they are the green
        // cells, for other days the stored rows flagged as entered by hand.
        TOverTimeHand hand;
        for (size_t s = 0; s < 20; ++s) {
            const int key = TCState.DayItems[s].Komoku;
            if (key == 0)
                continue;
            if (shown) {
                if (row.Green[s])
                    hand[s] = row.Shown[s];
            } else if (v != values.end()) {
                const auto r = v->second.find(key);
                if (r != v->second.end() && r->second.hand)
                    hand[s] = r->second.disp;
            }
        }
        // The split works on a copy and leaves the computed slots of the shared state as they are.
        TKomokuSlots items = TCState.DayItems;
        funcOverTimeDaySplit(total, items, hand, TCState.DayStamp.KinmuKbn, links);
        if (shown)
            for (size_t s = 0; s < 20; ++s)
                if (line.Month.Items.Key[s] != 0)
                    procShowComputed(row, s, items[s].Value, mode != 0);
    }
}

// Refuses a command, with a message, when there is nothing left to change: all usable lines
// approved, or no usable line at all. With two of three lines approved it lets the command
// through. Without an approval mode it does not refuse.
bool funcNippouRefused(const TNippouDay& day)
{
    if (day.ApprovalMode != 1 && day.ApprovalMode != 2)
        return false;
    bool any = false, all = true;
    for (const TNippouLine& l : day.Lines) {
        if (l.Grey)
            continue;
        any = true;
        // Mode 1 approves whole months, so the month's flag counts; mode 2 goes by the flag of the
        // day.
        all = all && (day.ApprovalMode == 1 ? l.Month.Approved : l.row().Syounin);
    }
    if (any && !all)
        return false;
    funcMsgDlg(QString::fromUtf8(kSyouninDoneText), MsgKind::Information);
    return true;
}

TCmdResult funcNippouApprove(TNippouDay& day, int level, const TJiyuuList& reasons, const TCmdProgress& progress)
{
    if (day.ApprovalMode != 2 || level < 2 || day.Closed)
        return TCmdResult::Refused;
    if (funcNippouRefused(day))
        return TCmdResult::Refused;
    if (!funcMsgDlg(QStringLiteral("表示中の社員の打刻データを承認します。,よろしいですか？"), MsgKind::Confirmation))
        return TCmdResult::Cancelled;
    QStringList failures;
    progress.started(int(day.Lines.size()) - 1);
    // Each line is judged by itself: those that pass stay approved even if others fail, and the
    // result is then Failed although part of the work is done.
    for (TNippouLine& l : day.Lines) {
        if (l.processable()) {
            if (funcSyouninCheck(1, l.Month, 0, reasons)) {
                l.row().Syounin = true;
                procRowEnable(l.Month, l.row());
                mark(l);
            } else {
                // The comma ends a line in the message dialog, so each name appears on its own.
                failures << l.Name + QLatin1Char(',');
            }
        }
        progress.stepped(QStringLiteral("打刻データの設定中です。しばらくお待ちください。"));
    }
    progress.ended();
    if (failures.isEmpty())
        return TCmdResult::Done;
    funcMsgDlg(funcSyouninFailText(failures, QString::fromUtf8(kSyouninFailClosing)), MsgKind::Warning);
    return TCmdResult::Failed;
}

bool funcNippouDayApprovalSet(TNippouDay& day, int index, bool checked, int level, const TJiyuuList& reasons)
{
    if (index < 0 || index >= int(day.Lines.size()) || day.ApprovalMode != 2 || level < 2)
        return false;
    TNippouLine& l = day.Lines[size_t(index)];
    if (l.Grey || !l.Month.editable())
        return false;
    // Taking the approval away needs no check. When the check refuses a tick, the row stays
    // unapproved and the return value is false, which tells the caller that the tick did not hold.
    l.row().Syounin = checked && funcSyouninCheck(1, l.Month, 0, reasons);
    procRowEnable(l.Month, l.row());
    mark(l);
    return l.row().Syounin == checked;
}

void procNippouTimeStamp(TNippouDay& day, int which, int current, const TJiyuuList& reasons, const TSGKLink& links,
                         const TCmdProgress& progress)
{
    if (day.Closed || funcNippouRefused(day))
        return;
    const std::vector<size_t> lines = scopeLines(day, which, current);
    if (which != 0)
        progress.started(int(day.Lines.size()) - 1);
    for (size_t i : lines) {
        TNippouLine& l = day.Lines[i];
        // The order matters: loading the rules puts the pattern of this line into
        // TCState.DayKinmu, from which the standard stamps are then taken. Only work kind 0 gets
        // them.
        if (l.processable() && l.row().KinmuKbn == 0 && procNippouRuleLoad(l, reasons)
            && funcStandardStampRow(l.row(), reasons, TCState.DayKinmu)) {
            procNippouRowCalc(l, 0, reasons, links);
            mark(l);
        }
        if (which != 0)
            progress.stepped(QStringLiteral("打刻データの設定中です。しばらくお待ちください。"));
    }
    reloadCurrent(day, current, reasons);
    progress.ended();
}

void procNippouClear(TNippouDay& day, int which, int action, int current, const TJiyuuList& reasons, const TSGKLink& links,
                     const TCmdProgress& progress)
{
    const TClearAction what(action);
    if (day.Closed || !what.any() || funcNippouRefused(day))
        return;
    // The calendar days of this date are read again, because the lines do not keep the one they
    // were filled from.
    std::map<int, TCalDayT> calDays;
    {
        db::Query q(company(), QStringLiteral("SELECT * FROM tCalDay WHERE Getudo = :G AND Hizuke = :H"));
        q.bind(QStringLiteral("G"), SGPeriod.SGGetudo);
        q.bind(QStringLiteral("H"), day.Hizuke);
        for (q.open(); !q.eof(); q.next()) {
            TCalDayT d;
            procCalDayRead(d, q);
            calDays[d.Calender] = d;
        }
    }
    const std::vector<size_t> lines = scopeLines(day, which, current);
    if (which != 0)
        progress.started(int(day.Lines.size()) - 1);
    for (size_t i : lines) {
        TNippouLine& l = day.Lines[i];
        const auto d = calDays.find(l.Month.Calender);
        if (l.processable() && d != calDays.end()) {
            // The reset may change pattern and work kind, so the rules are loaded after it and the
            // values computed last.
            procCalendarResetRow(l.row(), d->second, what);
            procNippouRuleLoad(l, reasons);
            procNippouRowCalc(l, 0, reasons, links);
            mark(l);
        }
        if (which != 0)
            progress.stepped(QStringLiteral("打刻データのクリア中です。しばらくお待ちください。"));
    }
    reloadCurrent(day, current, reasons);
    progress.ended();
}

void procNippouReCalc(TNippouDay& day, int action, int current, const TJiyuuList& reasons, const TSGKLink& links,
                      const TCmdProgress& progress)
{
    if (day.Closed || funcNippouRefused(day))
        return;
    // Only action 0 is limited to the current line; every other action takes the whole day.
    const std::vector<size_t> lines = scopeLines(day, action == 0 ? 0 : 1, current);
    if (action != 0)
        progress.started(int(day.Lines.size()) - 1);
    for (size_t i : lines) {
        TNippouLine& l = day.Lines[i];
        if (l.processable()) {
            procNippouRowCalc(l, 0, reasons, links);
            mark(l);
        }
        if (action != 0)
            progress.stepped(QStringLiteral("打刻データの計算中です。しばらくお待ちください。"));
    }
    progress.ended();
}

void procNippouSave(TNippouDay& day, const TJiyuuList& reasons, QStringList& messages)
{
    if (day.Closed)
        return;
    const db::Database db = company();
    const int getudo = SGPeriod.SGGetudo;
    // These statements are prepared once and bound again for each line and value.
    db::Query stamp = funcStampRowQuery(db);
    db::Query upd(db, QStringLiteral("UPDATE tTCValDD SET SyoriFlg = 0, HandFlg = :F, Value_Calc = :C, Value_Disp = :D "
                                     "WHERE Syain = :S AND Hizuke = :H AND Komoku = :K"));
    db::RowWriter ins(db, QStringLiteral("tTCValDD"));
    for (TNippouLine& l : day.Lines) {
        // An approved month is read back, never written from here.
        if (!l.Write || l.Grey || !l.Month.editable())
            continue;
        const TTCDayRow& row = l.row();
        procStampRowWrite(stamp, l.Syain, l.Month.Calender, row, reasons);

        // The day's values under the header as it stands now.
        const auto heads = funcReportHeads(getudo, l.Syain);
        // The header is read again for every line, because it may have changed since the day was
        // loaded. If it is gone, the one the line was loaded with is used.
        const TTCHead head = heads.count(l.Syain) ? heads.at(l.Syain) : l.Head;
        QVariantList keys;
        for (int k : head.KintaiKey)
            if (k != 0)
                keys << k;
        {
            db::Query del(db);
            // Removes the day's values of items the header no longer carries. A header without
            // items gets its own statement, since there would be no keys to list and everything of
            // the day has to go.
            if (keys.isEmpty()) {
                del.setSQL(QStringLiteral("DELETE FROM tTCValDD WHERE Syain = :S AND Hizuke = :H"));
            } else {
                del.setSQL(QStringLiteral("DELETE FROM tTCValDD WHERE Syain = :S AND Hizuke = :H AND Komoku NOT IN (:K)"));
                del.bindList(QStringLiteral("K"), keys);
            }
            del.bind(QStringLiteral("S"), l.Syain);
            del.bind(QStringLiteral("H"), row.Hizuke);
            del.execSQL();
        }
        // Read after the delete, so what is left can be compared item by item. `have` points into
        // this map and is valid only within this pass of the loop.
        const std::map<int, TDayValues> stored = valuesOf(row.Hizuke, row.Hizuke, l.Syain, false);
        const TDayValues* have = stored.count(l.Syain) ? &stored.at(l.Syain) : nullptr;
        for (size_t s = 0; s < 20; ++s) {
            const int key = head.KintaiKey[s];
            if (key == 0)
                continue;
            // The row's slot of the item (the header may have moved it).
            Currency calc, shown;
            // Matched by item key rather than by slot number. An item the line did not have when
            // it was loaded keeps both figures at zero.
            for (size_t t = 0; t < 20; ++t)
                if (l.Month.Items.Key[t] == key) {
                    calc = row.Calc[t];
                    shown = funcCut2(row.Shown[t]);
                    break;
                }
            // With 8.00 computed and 7.50 shown, the row is stored as a hand value with Value_Calc
            // 8 and Value_Disp 7.5.
            const bool hand = calc != shown;
            // Without stored values the iterator is just a placeholder; the test of `have` comes
            // first, so it is not compared.
            const auto r = have ? have->find(key) : TDayValues::const_iterator{};
            if (!have || r == have->end()) {
                ins.add({QString::number(l.Syain), QString::number(row.Hizuke), QString::number(key), QStringLiteral("False"),
                         hand ? QStringLiteral("True") : QStringLiteral("False"), QString::number(calc.toDouble(), 'g', 15),
                         QString::number(shown.toDouble(), 'g', 15)});
            } else if (r->second.calc != calc || r->second.disp != shown || r->second.hand != hand) {
                upd.bind(QStringLiteral("S"), l.Syain);
                upd.bind(QStringLiteral("H"), row.Hizuke);
                upd.bind(QStringLiteral("K"), key);
                upd.bind(QStringLiteral("F"), hand ? 1 : 0);
                upd.bind(QStringLiteral("C"), calc.toDouble());
                upd.bind(QStringLiteral("D"), shown.toDouble());
                upd.execSQL();
            }
        }
    }
    // The months of the marked employees: a header with overtime links
    // splits the month again day by day, as only the tally does.
    for (TNippouLine& l : day.Lines) {
        // The same condition as in the first loop, so that exactly the employees whose rows were
        // written get new month totals. The totals come from the stored days, hence the second
        // loop after all the writing.
        if (!l.Write || l.Grey || !l.Month.editable())
            continue;
        if (l.HasLinks) {
            funcKintaiSyukei(l.Syain, false, true, messages);
        } else {
            // The month's rules of the calendar round the sums.
            procNippouRuleLoad(l, reasons);
            procTCValMMUpdate(l.Syain);
        }
    }
}

}  // namespace wd::attendance
