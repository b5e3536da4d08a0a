/*
 * Recalculates attendance day rows, checks typed values, pairs stamps with reasons and finds the
 * next cell for Enter. Calculation runs through the shared TCState: a row is copied into DayStamp,
 * the tally runs, and the results in DayItems are copied back into the row, so the state holds one
 * day at a time. procDayCalc chains the steps in a fixed order: the day, the overtime split over
 * the month, then the totals, which add up what the earlier steps left in the rows.
 */
#include "attendance/DayRowRules.h"

#include "attendance/OverTime4560.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace wd::attendance {

namespace {

const Currency kZero;

bool isLinkKey(int key, const TSGKLink& l)
{
    // An unused slot and an unset link are both 0; without the first test every empty slot would
    // count as a link item.
    return key != 0 && (key == l.Normal45Time || key == l.Sinya45Time || key == l.Normal60Time || key == l.Sinya60Time);
}

Currency addOf(int unit, Currency a, Currency b)
{
    // Times are held as hours.minutes, so a plain sum would be wrong: 1.30 and 0.45 make 2.15, not
    // 1.75.
    return unit == ItemUnit::Time ? funcTimeAdd(a, b) : a + b;
}

}  // namespace

void procShowComputed(TTCDayRow& row, size_t s, Currency computed, bool keepHand)
{
    // The computed value is renewed even when the cell keeps its hand value, so later comparisons
    // use the newest result.
    row.Calc[s] = computed;
    if (keepHand && row.Green[s]) {
        if (row.Shown[s] == computed)
            row.Green[s] = false;
        return;
    }
    row.Green[s] = false;
    row.Shown[s] = computed;
}

int funcRowJiyuu(const TTCDayRow& row, const TJiyuuList& reasons)
{
    // Index 0 is ambiguous: after a change it means the reason was cleared and gives key 0,
    // without one it gives the loaded key, which the list may not contain.
    return row.JiyuuChanged || row.JiyuuIndex > 0 ? reasons.keyOf(row.JiyuuIndex) : row.LoadedJiyuu;
}

int TJiyuuList::indexOf(int key) const
{
    if (key == 0)
        return 0;
    for (size_t i = 1; i < entries.size(); ++i)
        if (entries[i].Key == key)
            return int(i);
    return 0;
}

int TJiyuuList::keyOf(int index) const
{
    return index > 0 && index < int(entries.size()) ? entries[size_t(index)].Key : 0;
}

TJiyuuList funcTCJiyuuList(const db::Database& company)
{
    TJiyuuList list;
    // Entry 0 must come first, since both lookups treat index 0 as no reason and search from 1.
    list.entries.push_back({0, QString()});
    db::Query q(company, QStringLiteral("SELECT Searchkey, JiyuuRN FROM mJiyuu WHERE UseKbn = 1 ORDER BY Searchkey"));
    for (q.open(); !q.eof(); q.next())
        list.entries.push_back({q.field(0).asInteger(), q.field(1).asString()});
    return list;
}

TTCItems funcTCItems(const TSGKLink& links)
{
    TTCItems it;
    bool anyLink = false;
    for (size_t s = 0; s < 20; ++s) {
        const TKomoku& k = TCState.DayItems[s];
        it.Key[s] = k.Komoku;
        it.Unit[s] = k.ItemTani;
        it.Name[s] = k.KintaiNM;
        anyLink = anyLink || isLinkKey(k.Komoku, links);
        if (k.Komoku == 0)
            continue;
        it.LastUsed = int(s);
        if (k.ItemTani == ItemUnit::Time)
            it.LastTime = int(s);
        else
            it.LastDayCount = int(s);
    }
    // A second pass is needed because anyLink is final only after all slots have been seen; a link
    // in slot 15 also locks a counted overtime item in slot 2.
    for (size_t s = 0; s < 20; ++s) {
        const TKomoku& k = TCState.DayItems[s];
        // With links on the header the counted overtime follows the split.
        it.Editable[s] = k.Komoku != 0 && !isLinkKey(k.Komoku, links)
                         && !(anyLink && k.ItemTani == ItemUnit::Time && k.KazeiKubun == 1);
    }
    return it;
}

TValueAdjust funcValueAdjust(const TTCItems& items, int slot, Currency typed, Currency computed, TValueGrid grid,
                             const TSGKLink& links)
{
    TValueAdjust r;
    r.value = typed;
    if (slot < 0 || slot >= 20)
        return r;
    const int unit = items.Unit[size_t(slot)], key = items.Key[size_t(slot)];
    // Days and times are adjusted whatever their key, counts only for the listed keys; the test on
    // GaisyutuKai keeps an unset link from matching.
    r.adjusted = unit == ItemUnit::Days || unit == ItemUnit::Time
                 || (unit == ItemUnit::Count
                     && (key == KomokuKey::LateCount || key == KomokuKey::EarlyCount || key == KomokuKey::LateEarlyCount
                         || (links.GaisyutuKai != 0 && key == links.GaisyutuKai)));
    if (!r.adjusted)
        return r;
    Currency v = typed;
    // The day bounds apply before rounding and limits. Raw 10000 is one day, so a typed 1.5
    // becomes 1 and -0.5 becomes 0. The month grid skips this, as its totals exceed one day.
    if (grid == TValueGrid::Day) {
        if (unit == ItemUnit::Days)
            v = std::clamp(v, kZero, Currency::fromRaw(10000));
        else if (unit == ItemUnit::Count)
            v = std::max(v, kZero);
    }
    const int mode = grid == TValueGrid::Day ? 0 : 1;
    r.value = funcKmkMinMax(slot, mode, funcKmkHasuu(slot, mode, v));
    // The comparison uses the rounded and limited value, so typing something that rounds to the
    // computed value leaves the cell unmarked.
    r.differs = r.value != computed;
    return r;
}

bool funcJiyuuStampSet(TTCDayRow& row, const TJiyuuList& reasons, const TKinmu& pattern, const TSGKLink& links)
{
    if (row.JiyuuIndex < 1)
        return false;
    const int key = reasons.keyOf(row.JiyuuIndex);
    // Emptiness is noted before anything is written, because the result reports which cells were
    // empty, not whether a time was found for them.
    const bool inEmpty = row.Stamp[0] == kZero, outEmpty = row.Stamp[1] == kZero;
    // Both stay zero for a reason without a rule below, and an empty cell then simply remains
    // empty.
    Currency in, out;
    if (key == 6 || (links.BeforeDaitaiJ != 0 && key == links.BeforeDaitaiJ))
        in = pattern.AtoStart;
    else if (key == 7 || (links.AfterDaitaiJ != 0 && key == links.AfterDaitaiJ))
        out = pattern.MaeEnd;
    else if (key == 8 || key == 11 || key == 13) {
        in = pattern.Tyokkou;
        out = pattern.Tyokki;
    } else if (key == 9)
        in = pattern.Tyokkou;
    else if (key == 10)
        out = pattern.Tyokki;
    // A cell shows a time only within the day (above 0, at most 24:00).
    auto shown = [](Currency t) { return t > kZero && t <= Currency::fromRaw(240000) ? t : kZero; };
    if (inEmpty)
        row.Stamp[0] = shown(in);
    if (outEmpty)
        row.Stamp[1] = shown(out);
    return inEmpty || outEmpty;
}

bool procStampJiyuuSet(TTCDayRow& row, int stamp, const TJiyuuList& reasons)
{
    // A row that already has a reason never gets another one here; it can only lose reason 1 or 2,
    // and only when all four stamps are empty.
    if (row.JiyuuIndex >= 1) {
        const int key = reasons.keyOf(row.JiyuuIndex);
        const bool empty = std::all_of(row.Stamp.begin(), row.Stamp.end(), [](Currency t) { return t == kZero; });
        if ((key == 1 || key == 2) && empty) {
            row.JiyuuIndex = 0;
            row.JiyuuChanged = true;
            return true;
        }
        return false;
    }
    if (stamp < 0 || stamp > 3 || row.Stamp[size_t(stamp)] == kZero)
        return false;
    if (row.KinmuKbn == 0 || row.KinmuKbn == 1 || row.KinmuKbn == 2) {
        row.JiyuuIndex = reasons.indexOf(row.KinmuKbn == 0 ? 1 : 2);
        row.JiyuuChanged = true;
    }
    return false;
}

void procRowEnable(const TTCMonth& month, TTCDayRow& row)
{
    bool on = true;
    // Mode 1 looks at the month's approval alone. Mode 2 locks every row of an approved month and
    // otherwise just the approved days. In another mode approval locks nothing, but a closed month
    // still does.
    if (month.ApprovalMode == 1 || (month.ApprovalMode == 2 && month.Approved))
        on = !month.Approved;
    else if (month.ApprovalMode == 2)
        on = !row.Syounin;
    on = on && !month.Closed;
    row.StampEnabled = row.ItemsEnabled = on;
}

bool funcDayApprovalEnabled(const TTCMonth& month)
{
    return !month.Approved && !month.Closed;
}

namespace {

void fillDayStamp(const TTCMonth& month, const TTCDayRow& row, const TJiyuuList& reasons)
{
    TTCStamp& st = TCState.DayStamp;
    // The shared stamp is reset first so that no field of the previously calculated day carries
    // over into this one.
    procTCStampInit(st);
    st.Syain = month.Syain;
    st.Hizuke = row.Hizuke;
    st.Calender = month.Calender;
    st.Kinmu = row.Kinmu;
    st.KinmuKbn = row.KinmuKbn;
    st.Jiyuu = funcRowJiyuu(row, reasons);
    st.SyouninFlg = row.Syounin;
    st.In = row.Stamp[0];
    st.Out = row.Stamp[1];
    st.GoOut = row.Stamp[2];
    st.GoIn = row.Stamp[3];
}

}  // namespace

bool procDayRuleLoad(const TTCMonth& month, const TTCDayRow& row, const TJiyuuList& reasons)
{
    fillDayStamp(month, row, reasons);
    procKomokuLoad();
    return funcKinmuRuleLoad(month.Calender);
}

bool funcDayRecalc(TTCMonth& month, int r, int mode, const TJiyuuList& reasons)
{
    if (r < 0 || r >= int(month.Rows.size()))
        return false;
    TTCDayRow& row = month.Rows[size_t(r)];
    fillDayStamp(month, row, reasons);
    const bool ok = funcTimeCardCalc(month.Calender);
    const TTCStamp& st = TCState.DayStamp;
    // The results are taken over even when the tally failed; the return value is the sole sign of
    // that.
    row.Adjusted = {st.InDisp, st.OutDisp, st.GoOutDisp, st.GoInDisp};
    for (size_t s = 0; s < 20; ++s)
        if (month.Items.Key[s] != 0)
            procShowComputed(row, s, TCState.DayItems[s].Value, mode == 1);
    return ok;
}

bool procDayCalc(TTCMonth& month, int r, int mode, const TJiyuuList& reasons, const TSGKLink& links)
{
    const bool ok = funcDayRecalc(month, r, mode, reasons);
    // The failure is reported but does not stop the split and the totals, which go on with the
    // values produced.
    if (!ok)
        funcMsgDlg(QStringLiteral("勤怠集計の処理に失敗しました。,正常な集計結果にならない場合があります,"), MsgKind::Information);
    bool anyLink = false;
    for (int k : month.Items.Key)
        anyLink = anyLink || isLinkKey(k, links);
    if (month.editable() && anyLink)
        procOverTime4560Grid(month, links, reasons);
    // Mode 2 differs from mode 0 here: it drops the row's marks but keeps hand-entered totals.
    procSumCalcAll(month, mode != 0);
    return ok;
}

void procOverTime4560Grid(TTCMonth& month, const TSGKLink& links, const TJiyuuList& reasons)
{
    // The total runs on from row to row, so a change on one day can shift the split of later days.
    // That is why the whole month is walked from its first row.
    Currency total;
    for (int r = 0; r < int(month.Rows.size()); ++r) {
        // The split needs this row's own items in TCState, so each row is tallied again right
        // before it. Afterwards TCState holds the last row, not the one the operator edited.
        funcDayRecalc(month, r, 1, reasons);
        TTCDayRow& row = month.Rows[size_t(r)];
        // The split works on a copy; the tally's own items stay as they were.
        TKomokuSlots items = TCState.DayItems;
        TOverTimeHand hand;
        for (size_t s = 0; s < 20; ++s)
            if (row.Green[s])
                hand[s] = row.Shown[s];
        funcOverTimeDaySplit(total, items, hand, row.KinmuKbn, links);
        // Only slots whose value the split moved are shown again; the others already hold the
        // tally's result.
        for (size_t s = 0; s < 20; ++s)
            if (month.Items.Key[s] != 0 && items[s].Value != row.Calc[s])
                procShowComputed(row, s, items[s].Value, true);
    }
}

void procSumCalc(TTCMonth& month, bool keepHand, int slot)
{
    if (slot < 0 || slot >= 20 || month.Items.Key[size_t(slot)] == 0)
        return;
    const size_t s = size_t(slot);
    if (!keepHand)
        month.MonthHand[s] = false;
    // An approved month keeps its computed totals, and only the shown value is derived from them
    // again.
    if (!month.Approved) {
        Currency sum;
        // The sum takes the shown values, so hand-entered cells count in the total.
        for (const TTCDayRow& row : month.Rows)
            sum = addOf(month.Items.Unit[s], sum, row.Shown[s]);
        month.MonthCalc[s] = funcKmkMinMax(slot, 1, funcKmkHasuu(slot, 1, sum));
    }
    if (!month.MonthHand[s])
        month.MonthShown[s] = month.MonthCalc[s];
}

void procSumCalcAll(TTCMonth& month, bool keepHand)
{
    for (int s = 0; s < 20; ++s)
        procSumCalc(month, keepHand, s);
}

void procMonthValueSet(TTCMonth& month, int slot, Currency typed, const TSGKLink& links)
{
    if (slot < 0 || slot >= 20)
        return;
    const TValueAdjust a = funcValueAdjust(month.Items, slot, typed, month.MonthCalc[size_t(slot)], TValueGrid::Month, links);
    month.MonthHand[size_t(slot)] = a.differs;
    month.MonthShown[size_t(slot)] = a.value;
}

TCellPos funcNextCell(const TTCMonth& month, const TEnterRules& rules, int row, int col)
{
    const int rows = int(month.Rows.size());
    auto visited = [&](int r) {
        const TTCDayRow& d = month.Rows[size_t(r)];
        if (month.ApprovalMode == 2 && d.Syounin)
            return false;
        return rules.holidays || d.KinmuKbn == 0;
    };
    // Without a target function every cell of a visited row qualifies.
    auto target = [&](int r, int c) { return visited(r) && (!rules.target || rules.target(r, c)); };
    if (!rules.down) {
        int startRow = row, startCol = col + 1;
        // Leaving departure skips the rest of the row: with the default columns, row 3 column 10
        // goes on at row 4 column 9.
        if (col == rules.departureCol) {
            startRow = row + 1;
            startCol = rules.arrivalCol;
        }
        for (int r = std::max(0, startRow); r < rows; ++r) {
            // Only the first row searched starts at startCol; later rows start at column 0.
            for (int c = r == startRow ? startCol : 0; c <= rules.lastCol; ++c)
                if (target(r, c))
                    return {r, c};
            if (r == startRow && col == rules.departureCol)
                continue;
        }
        return {};
    }
    if (col > rules.lastCol)
        return {};
    // The current column is searched below the current row, later columns from the top. There is
    // no wrap back to earlier columns, so the search may end with nothing found.
    for (int c = col; c <= rules.lastCol; ++c)
        for (int r = c == col ? row + 1 : 0; r < rows; ++r)
            if (target(r, c))
                return {r, c};
    return {};
}

}  // namespace wd::attendance
