/*
 * Lists the days of the current attendance month that need correcting, recomputes a corrected day,
 * saves the changes and fills the work tables for printing. funcTSErrListMake builds rows from
 * stamp rows, calendar days and stored daily values; the edit routines wrap one row as a one-day
 * month so that the time card's rules can run on it. Those rules work on shared state (TCState,
 * SGPeriod, SGKLink and the tables of the data module), so an employee has to be located with
 * funcTCLocate before his rules, items or header are used. procErrListSave then writes the rows
 * marked Written, grouped by employee, while procErrDataMake sets the period itself and reuses the
 * same list without a row limit.
 */
#include "attendance/MissingStampList.h"

#include "attendance/TimeEntry.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "platform/db/Query.h"
#include "platform/db/RowWriter.h"
#include "platform/db/Table.h"
#include "platform/db/TableDef.h"

#include <QHash>
#include <QSet>

#include <map>
#include <optional>

namespace wd::attendance {

namespace {

const QString kWork = QStringLiteral("KeltonTemp");

// Packs employee and yyyymmdd date into one key: employee 5 on 20240401 gives 5 in the upper 32
// bits and 20240401 in the lower. The shift is done in 64 bits, so the employee key is not lost.
qint64 dayKey(int syain, int ymd)
{
    return (qint64(syain) << 32) | quint32(ymd);
}

// The result indexes the TiSou cells and the units directly, so the order of kTiSouItems is also
// the order of the three columns. Any other item gives -1.
int tiSouIndex(int komoku)
{
    for (size_t i = 0; i < kTiSouItems.size(); ++i)
        if (kTiSouItems[i] == komoku)
            return int(i);
    return -1;
}

// The row's employee and calendar as a month of one day, so that the
// day-row rules of the time card serve the list.
TTCMonth monthOf(const TTSErrRow& row)
{
    // The day row is copied, so whoever lets a rule change the month has to copy Rows.front()
    // back, as procTSErrDayCalc does. Calender is the one of the employee's setting, which can
    // differ from the header's.
    TTCMonth m;
    m.Syain = row.Syain;
    m.Calender = row.SyainCalender;
    m.MDesign = row.MDesign;
    m.ApprovalMode = SGPeriod.SGSyouninUse;
    m.Rows = {row.Day};
    return m;
}

int jiyuuKeyOf(const TTCDayRow& day, const TJiyuuList& reasons)
{
    // The loaded key is kept until the operator picks another reason. A stored reason that the
    // offered list does not hold therefore survives a save instead of being replaced through its
    // list index.
    return day.JiyuuChanged ? reasons.keyOf(day.JiyuuIndex) : day.LoadedJiyuu;
}

bool hasOverTimeLink(const TTCHead& head)
{
    // The test for 0 is needed because an unset link and an empty header slot are both 0 and would
    // otherwise match.
    for (int k : head.KintaiKey)
        if (k != 0 && (k == SGKLink.Normal45Time || k == SGKLink.Sinya45Time || k == SGKLink.Normal60Time || k == SGKLink.Sinya60Time))
            return true;
    return false;
}

}  // namespace

bool funcTSErrQualifies(bool tsNeedFlg, int tsFinKbn)
{
    // A state of 0 is thus listed on a day that needs stamps and passed over on one that does not;
    // a negative state is listed on both.
    return tsNeedFlg ? tsFinKbn <= 0 : tsFinKbn < 0;
}

bool funcTSErrEmployed(const TTCEmployee& e, int ymd)
{
    // Dates are yyyymmdd integers, so plain comparison orders them; 0 stands for no date.
    if (e.nyusya != 0 && ymd < e.nyusya)
        return false;
    if (e.taisyoku == 0)
        return true;
    // The kind decides how the leaving date is read. For 1, 2 and 5 the leaving day still counts:
    // with 20240415 the 15th is listed and the 16th is not. For 3, 4 and 6 both ends of the leave
    // are left out. Other kinds ignore the date.
    switch (e.syugyoKbn) {
    case 1:
    case 2:
    case 5:
        return ymd <= e.taisyoku;
    case 3:
    case 4:
    case 6:
        return !(ymd >= e.taisyoku && ymd <= e.kyusyokuEnd);
    default:
        return true;
    }
}

TTSErrList funcTSErrListMake(const db::Database& company, TTSErrKind kind, int order, const TJiyuuList& reasons, int limit)
{
    TTSErrList list;
    list.Kind = kind;
    TdmSG& m = sgModule();
    const int mode = SGPeriod.SGSyouninUse;
    QSet<qint64> tiSouDays;
    QSet<int> tiSouSyain;
    // The late/early list first collects the days of the whole period that show a value. Employees
    // without such a day are then skipped before the costlier locate and reads.
    if (kind == TTSErrKind::TiSouTai) {
        db::Query q(company, QStringLiteral("SELECT Syain, Hizuke FROM tTCValDD WHERE Komoku IN (7, 9, 67) AND Hizuke >= :SIME_FROM "
                                            "AND Hizuke <= :SIME_TO AND Value_Disp <> 0 GROUP BY Syain, Hizuke"));
        q.bind(QStringLiteral("SIME_FROM"), SGPeriod.SGStartYMD);
        q.bind(QStringLiteral("SIME_TO"), SGPeriod.SGEndYMD);
        for (q.open(); !q.eof(); q.next()) {
            tiSouDays.insert(dayKey(q.field(0).asInteger(), q.field(1).asInteger()));
            tiSouSyain.insert(q.field(0).asInteger());
        }
        if (tiSouDays.isEmpty()) {
            list.NoTiSou = true;
            return list;
        }
    }
    const std::vector<TTCEmployee> employees = funcTCEmployees(company, order);
    // Employees often share a calendar, so the days of each one are read once and kept by calendar
    // key.
    std::map<int, std::vector<TCalDayT>> calendarDays;
    int lastBumon = -1, lastSyain = -1;
    // Only the stamp days that can be listed are read: those the rule below
    // may take as missing, or the days with a late or early value.
    db::Query stampQuery(company, QStringLiteral("SELECT * FROM tTCStamp WHERE Syain = :S AND Hizuke >= :A AND Hizuke <= :B AND %1")
                                      .arg(kind == TTSErrKind::Missing
                                               ? QStringLiteral("TSFinKbn <= 0")
                                               : QStringLiteral("Hizuke IN (SELECT Hizuke FROM tTCValDD WHERE Syain = :S AND Komoku IN "
                                                                "(7, 9, 67) AND Value_Disp <> 0)")));
    // The items asked for here have to be found in kTiSouItems, because the index tiSouIndex
    // returns is used below as it comes.
    db::Query valueQuery(company, QStringLiteral("SELECT Hizuke, Komoku, HandFlg, Value_Calc, Value_Disp FROM tTCValDD WHERE Syain = :S "
                                                 "AND Hizuke >= :A AND Hizuke <= :B AND Komoku IN (7, 9, 67)"));
    for (const TTCEmployee& e : employees) {
        if (kind == TTSErrKind::TiSouTai && !tiSouSyain.contains(e.key))
            continue;
        // Besides testing that the employee can be listed, this positions the module's tables and
        // the month header. The calendar, header and setting read next belong to him only because
        // of this call.
        if (funcTCLocate(e.key) < 2)
            continue;
        TCalender cal;
        procCalenderRead(cal, m.tblCalender);
        // Copied because TCState is shared and the next employee's locate replaces it.
        const TTCHead head = TCState.MonthHead;
        const int syainCalender = m.tblSyaSyu.field(QStringLiteral("Calender")).asInteger();
        auto daysIt = calendarDays.find(cal.Searchkey);
        if (daysIt == calendarDays.end()) {
            daysIt = calendarDays.emplace(cal.Searchkey, funcCalDaysRead(company, cal.Searchkey, SGPeriod.SGGetudo)).first;
        }
        const std::vector<TCalDayT>& days = daysIt->second;
        if (days.empty())
            continue;
        // Kept by date so that the loop over the calendar days can look each one up; the list thus
        // follows calendar order whatever order the query returns.
        std::map<int, TTCStamp> stamps;
        stampQuery.bind(QStringLiteral("S"), e.key);
        stampQuery.bind(QStringLiteral("A"), days.front().Hizuke);
        stampQuery.bind(QStringLiteral("B"), days.back().Hizuke);
        for (stampQuery.open(); !stampQuery.eof(); stampQuery.next()) {
            TTCStamp st;
            procTCStampRead(st, stampQuery);
            stamps[st.Hizuke] = st;
        }
        stampQuery.close();
        std::map<int, std::array<TTiSouCell, 3>> cells;
        if (kind == TTSErrKind::TiSouTai) {
            valueQuery.bind(QStringLiteral("S"), e.key);
            valueQuery.bind(QStringLiteral("A"), days.front().Hizuke);
            valueQuery.bind(QStringLiteral("B"), days.back().Hizuke);
            for (valueQuery.open(); !valueQuery.eof(); valueQuery.next()) {
                const int i = tiSouIndex(valueQuery.field(1).asInteger());
                TTiSouCell& c = cells[valueQuery.field(0).asInteger()][size_t(i)];
                c.shown = true;
                c.hand = valueQuery.field(2).asBoolean();
                // A hand entry takes Value_Disp (field 4), a computed one Value_Calc (field 3).
                c.value = Currency::fromDouble(valueQuery.field(c.hand ? 4 : 3).asFloat());
            }
            valueQuery.close();
        }
        // An item the month header does not carry keeps the time unit; otherwise the unit of its
        // header slot applies.
        std::array<int, 3> units{};
        for (size_t i = 0; i < 3; ++i) {
            units[i] = ItemUnit::Time;
            for (size_t s = 0; s < 20; ++s)
                if (head.KintaiKey[s] == kTiSouItems[i])
                    units[i] = head.ItemTani[s];
        }
        for (const TCalDayT& d : days) {
            const auto st = stamps.find(d.Hizuke);
            if (st == stamps.end())
                continue;
            const TTCStamp& s = st->second;
            const bool qualifies = kind == TTSErrKind::Missing ? funcTSErrQualifies(s.TSNeedFlg, s.TSFinKbn)
                                                               : tiSouDays.contains(dayKey(e.key, d.Hizuke));
            // This test and the ones before it come ahead of the name handling, so a day that is
            // passed over cannot use up the department or employee name meant for the first listed
            // row.
            if (!qualifies || !funcTSErrEmployed(e, d.Hizuke))
                continue;
            TTSErrRow row;
            row.Syain = e.key;
            if (e.bumonKey != lastBumon)
                row.BumonText = e.bumon;
            if (e.key != lastSyain)
                row.SyainNM = e.name;
            lastBumon = e.bumonKey;
            lastSyain = e.key;
            row.MDesign = cal.MDesign;
            row.HeadCalender = cal.Searchkey;
            row.SyainCalender = syainCalender;
            // With mode 0 both flags stay false and the row is open. Mode 1 approves by month, so
            // the day shows the header's flag; mode 2 takes the day's flag from the stamp.
            row.MonthApproved = mode != 0 && head.SyouninFlg;
            row.DayApproved = mode == 1 ? head.SyouninFlg : mode == 2 && s.SyouninFlg;
            row.StampKinmuKbn = s.KinmuKbn;
            TTCDayRow& day = row.Day;
            day.Hizuke = d.Hizuke;
            day.Youbi = d.Youbi;
            day.KyuujituNM = d.KyuujituNM;
            day.Kinmu = d.Kinmu;
            day.KinmuKbn = d.Kyuujitu;
            // Pattern and work kind of the stamp count only if it was stored under the header's
            // calendar. Otherwise the values just taken from the calendar day stand.
            if (s.Calender == cal.Searchkey) {
                day.Kinmu = s.Kinmu;
                day.KinmuKbn = s.KinmuKbn;
            }
            day.Syounin = s.SyouninFlg;
            day.LoadedJiyuu = s.Jiyuu;
            day.JiyuuIndex = reasons.indexOf(s.Jiyuu);
            day.Stamp = {s.In, s.Out, s.GoOut, s.GoIn};
            // enabled() reads the two approval flags, so they have to be set before this.
            day.StampEnabled = day.ItemsEnabled = row.enabled();
            if (kind == TTSErrKind::TiSouTai) {
                const auto c = cells.find(d.Hizuke);
                if (c != cells.end())
                    row.TiSou = c->second;
                // Set after the cells are copied, as the copy brings the default unit with it.
                // Days without stored values get their units here too.
                for (size_t i = 0; i < 3; ++i)
                    row.TiSou[i].unit = units[i];
            }
            list.Rows.push_back(std::move(row));
            // Checked after the row is added, so a list of exactly `limit` rows also reports
            // LimitReached, even if no further day would have followed.
            if (limit > 0 && int(list.Rows.size()) >= limit) {
                list.LimitReached = true;
                return list;
            }
        }
    }
    return list;
}

bool funcTSErrRuleLoad(const TTSErrRow& row, const TJiyuuList& reasons)
{
    // The rules are loaded into the shared tally state, which has to stand on this employee first.
    // The month passed on is a temporary; only the state keeps the result.
    funcTCLocate(row.Syain);
    const TTCMonth month = monthOf(row);
    if (procDayRuleLoad(month, month.Rows.front(), reasons))
        return true;
    funcMsgDlg(QStringLiteral("勤怠集計の前処理に失敗しました。,正常な集計結果にならない場合があります,"), MsgKind::Information);
    return false;
}

bool procTSErrDayCalc(TTSErrRow& row, int mode, const TJiyuuList& reasons, TTSErrKind kind)
{
    // Locate, load the items, then take them into the month: each step reads what the one before
    // it left in the shared state.
    funcTCLocate(row.Syain);
    procKomokuLoad();
    TTCMonth month = monthOf(row);
    month.Items = funcTCItems(SGKLink);
    const bool ok = funcDayRecalc(month, 0, mode, reasons);
    // Taken back whether or not the computation succeeded, so the row shows the state the
    // recalculation left.
    row.Day = month.Rows.front();
    if (!ok)
        funcMsgDlg(QStringLiteral("勤怠集計の処理に失敗しました。,正常な集計結果にならない場合があります,"), MsgKind::Information);
    if (kind != TTSErrKind::TiSouTai)
        return ok;
    for (const TKomoku& slot : TCState.DayItems) {
        const int i = tiSouIndex(slot.Komoku);
        if (slot.Komoku == 0 || i < 0)
            continue;
        TTiSouCell& c = row.TiSou[size_t(i)];
        // In mode 1 a hand value of 1.50 stays while the computation gives 1.25. Once the
        // computation gives 1.50 as well, the cell is taken over as computed and loses its hand
        // mark.
        if (mode == 1 && c.hand && c.value != slot.Value)
            continue;
        c.shown = true;
        c.hand = false;
        c.unit = slot.ItemTani;
        c.value = slot.Value;
    }
    return ok;
}

namespace {

// One employee's changed rows written, inside the caller's transaction.
void saveEmployee(const db::Database& company, const std::vector<TTSErrRow*>& rows, const TJiyuuList& reasons, TTSErrKind kind)
{
    // rows must not be empty and must all be of this one employee; procErrListSave forms its
    // groups that way.
    const int syain = rows.front()->Syain;
    db::Query stamp(company, QStringLiteral("INSERT OR REPLACE INTO tTCStamp (Syain, Hizuke, Calender, Kinmu, KinmuKbn, Jiyuu, \"In\", "
                                            "Out, GoOut, GoIn, TSNeedFlg, TSFinKbn, SyouninFlg) VALUES (:S, :H, :C, :K, :B, :J, :I, "
                                            ":O, :GO, :GI, :N, :F, :A)"));
    db::Query stored(company, QStringLiteral("SELECT Komoku, HandFlg, Value_Disp FROM tTCValDD WHERE Syain = :S AND Hizuke = :H"));
    db::Query del(company, QStringLiteral("DELETE FROM tTCValDD WHERE Syain = :S AND Hizuke = :H"));
    db::RowWriter ins(company, QStringLiteral("tTCValDD"));
    for (TTSErrRow* row : rows) {
        const TTCDayRow& d = row->Day;
        const int jiyuu = jiyuuKeyOf(d, reasons);
        // The state is worked out anew from the corrected stamps and the reason, so that the next
        // list judges the day by what is stored now.
        const int finKbn = funcStampCheck(jiyuu, d.Stamp[0], d.Stamp[1], d.Stamp[2], d.Stamp[3]);
        // Stored under the header's calendar, the one funcTSErrListMake compares before it trusts
        // the stamp's pattern and work kind. Stamps are marked as needed only for work kind 0.
        const QVariantMap v = {{QStringLiteral("S"), syain},
                               {QStringLiteral("H"), d.Hizuke},
                               {QStringLiteral("C"), row->HeadCalender},
                               {QStringLiteral("K"), d.Kinmu},
                               {QStringLiteral("B"), d.KinmuKbn},
                               {QStringLiteral("J"), jiyuu},
                               {QStringLiteral("I"), d.Stamp[0].toDouble()},
                               {QStringLiteral("O"), d.Stamp[1].toDouble()},
                               {QStringLiteral("GO"), d.Stamp[2].toDouble()},
                               {QStringLiteral("GI"), d.Stamp[3].toDouble()},
                               {QStringLiteral("N"), d.KinmuKbn == 0 ? 1 : 0},
                               {QStringLiteral("F"), finKbn},
                               {QStringLiteral("A"), d.Syounin ? 1 : 0}};
        for (auto it = v.begin(); it != v.end(); ++it)
            stamp.bind(it.key(), it.value());
        stamp.execSQL();

        // The day as the tally computes it.
        funcTCLocate(syain);
        procKomokuLoad();
        // A reference into the shared state: the fields set here are the input of
        // funcTimeCardCalc. The record is reset first so that nothing of the previous day remains
        // in it.
        TTCStamp& st = TCState.DayStamp;
        procTCStampInit(st);
        st.Syain = syain;
        st.Hizuke = d.Hizuke;
        st.Calender = row->SyainCalender;
        st.Kinmu = d.Kinmu;
        st.KinmuKbn = d.KinmuKbn;
        st.Jiyuu = jiyuu;
        st.In = d.Stamp[0];
        st.Out = d.Stamp[1];
        st.GoOut = d.Stamp[2];
        st.GoIn = d.Stamp[3];
        funcTimeCardCalc(row->SyainCalender);

        // The hand values the operator did not touch stay.
        std::map<int, Currency> hands;
        // Read before the delete below, which removes the hand entries together with the other
        // values of the day.
        stored.bind(QStringLiteral("S"), syain);
        stored.bind(QStringLiteral("H"), d.Hizuke);
        for (stored.open(); !stored.eof(); stored.next())
            if (stored.field(1).asBoolean())
                hands[stored.field(0).asInteger()] = Currency::fromDouble(stored.field(2).asFloat());
        stored.close();
        // All values of the day go and are written again from the current item slots, so an item
        // that has left the slots leaves no row behind.
        del.bind(QStringLiteral("S"), syain);
        del.bind(QStringLiteral("H"), d.Hizuke);
        del.execSQL();
        for (const TKomoku& slot : TCState.DayItems) {
            if (slot.Komoku == 0)
                continue;
            // In the late/early list the cell alone decides for its three items; a stored hand
            // value is not consulted, so a mark removed on screen does not return. For all other
            // items the stored hand value is kept.
            const int i = tiSouIndex(slot.Komoku);
            std::optional<Currency> hand;
            if (kind == TTSErrKind::TiSouTai && i >= 0) {
                const TTiSouCell& c = row->TiSou[size_t(i)];
                if (c.hand && c.value != Currency())
                    hand = c.value;
            } else if (const auto h = hands.find(slot.Komoku); h != hands.end()) {
                hand = h->second;
            }
            const Currency calc = slot.Value;
            if (hand && *hand == calc)
                hand.reset();  // a correction equal to the computation is none
            // With 1.25 computed and 1.50 by hand, Value_Calc is 1.25, Value_Disp 1.50 and HandFlg
            // True. With 1.25 by hand as well, the flag is False and both values are 1.25.
            const Currency disp = hand ? *hand : calc;
            // The values go by position, so their order has to match the columns of tTCValDD.
            ins.add({QString::number(syain), QString::number(d.Hizuke), QString::number(slot.Komoku), QStringLiteral("False"),
                     hand ? QStringLiteral("True") : QStringLiteral("False"), QString::number(calc.toDouble(), 'g', 15),
                     QString::number(disp.toDouble(), 'g', 15)});
        }
    }
    // The month: tallied whole when the overtime split moves days' values
    // into the links, else summed from its days.
    funcTCLocate(syain);
    // Runs after all days of the employee are written, since the month is built from the stored
    // rows.
    if (hasOverTimeLink(TCState.MonthHead)) {
        QStringList messages;
        funcKintaiSyukei(syain, false, false, messages);
    } else {
        procTCValMMUpdate(syain);
    }
}

}  // namespace

void procErrListSave(const db::Database& company, TTSErrList& list, const TJiyuuList& reasons)
{
    // The changed rows by employee, in the order of the list.
    std::vector<std::vector<TTSErrRow*>> groups;
    // Maps an employee to his position in groups. The groups hold pointers into list.Rows, so that
    // vector must not grow or shrink until the save is over.
    std::map<int, size_t> groupOf;
    for (TTSErrRow& row : list.Rows) {
        if (!row.Written || !row.enabled())
            continue;
        const auto g = groupOf.find(row.Syain);
        if (g == groupOf.end()) {
            // The size before the push is the index the new group will get.
            groupOf[row.Syain] = groups.size();
            groups.push_back({&row});
        } else {
            groups[g->second].push_back(&row);
        }
    }
    for (const std::vector<TTSErrRow*>& rows : groups) {
        db::Transaction tx(company);
        saveEmployee(company, rows, reasons, list.Kind);
        tx.commit();
        // Cleared only after the commit; an exception raised earlier skips this and the rows
        // remain due for the next save.
        for (TTSErrRow* row : rows)
            row->Written = false;
    }
}

int procErrDataMake(const db::Database& company, TTSErrKind kind, int year, int month, int order)
{
    // Must come first: the list takes its date range and month from the period set here.
    procSyoriYMSet(year, month);
    const bool tiSou = kind == TTSErrKind::TiSouTai;
    const int fieldCount = tiSou ? 13 : 10;
    db::Database work(kWork);
    std::vector<db::FieldDef> headerFields, dataFields;
    // Widths in bytes of the data columns. The late/early list uses all 13, the missing list the
    // first 10; fields are named by their number from 1.
    static const int dataWidths[] = {40, 20, 20, 10, 20, 10, 6, 6, 6, 6, 6, 6, 6};
    for (int i = 1; i <= fieldCount; ++i) {
        headerFields.push_back(db::fString(QString::number(i), 10));
        dataFields.push_back(db::fString(QString::number(i), dataWidths[i - 1]));
    }
    work.createTable({QStringLiteral("tHeader.DB"), headerFields, {}}, true);
    work.createTable({QStringLiteral("tData.DB"), dataFields, {}}, true);
    static const char* const captions[] = {"所属", "氏名", "日付", "勤務区分", "", "事由", "出社", "退社", "外出", "戻り",
                                           "遅刻時間", "早退時間", "遅早時間"};
    QStringList header;
    for (int i = 0; i < fieldCount; ++i)
        header << QString::fromUtf8(captions[i]);
    db::Transaction tx(work);
    db::RowWriter(work, QStringLiteral("tHeader")).add(header);

    // Every reason by its short name, also those no longer offered.
    QHash<int, QString> shortNames;
    {
        db::Query q(company, QStringLiteral("SELECT Searchkey, JiyuuRN FROM mJiyuu"));
        for (q.open(); !q.eof(); q.next())
            shortNames.insert(q.field(0).asInteger(), q.field(1).asString());
    }
    // The limit of 0 makes the printed list complete, unlike the one in the window.
    const TTSErrList list = funcTSErrListMake(company, kind, order, funcTCJiyuuList(company), 0);
    db::RowWriter data(work, QStringLiteral("tData"));
    auto time = [](Currency v) { return funcTimeDisp(QString::number(v.toDouble(), 'f', 2)); };
    for (const TTSErrRow& row : list.Rows) {
        const TTCDayRow& d = row.Day;
        QStringList f = {row.BumonText, row.SyainNM, funcTCDayLabel(d.Hizuke, d.Youbi), funcKinmuKbnText(row.StampKinmuKbn), QString(),
                         shortNames.value(d.LoadedJiyuu)};
        for (int i = 0; i < 4; ++i)
            f << funcStampText(d.Stamp[size_t(i)], funcKinmuHigawari(d.Kinmu), i);
        if (tiSou) {
            for (const TTiSouCell& c : row.TiSou)
                f << (c.shown ? time(c.value) : QStringLiteral("-"));
        }
        // Cut by bytes in code page 932, where a full-width character takes two: a width of 20
        // holds ten of them. The field widths above count the same way.
        for (int i = 0; i < f.size(); ++i)
            f[i] = cp932::leftBytes(f[i], dataWidths[i]);
        data.add(f);
    }
    tx.commit();
    return int(list.Rows.size());
}

}  // namespace wd::attendance
