/*
 * Builds the day rows of an attendance year from a calendar's weekly holidays, work rotation and
 * the company holidays, and stores them in tCalDay. For each calendar row the data goes from the
 * table into CalenderRec, through generation into CalDayList, and from there to the database.
 * Generation takes its year and closing dates from SGPeriod, so a changed control row has to be
 * posted and the period set again before calendars are made. The rotation left over at the year's
 * end goes into the Next fields, which the year update turns into the following year's own.
 * Changes in the payroll masters arrive through the control row and regenerate the calendars only
 * if the closing dates moved.
 */
#include "attendance/uCalender.h"

#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "platform/db/RowWriter.h"
#include "platform/db/Table.h"
#include "schema/InitSGTable.h"

#include <QHash>

#include <array>
#include <tuple>

namespace wd::attendance {

// Working storage that procCalDayAllMake overwrites for each calendar; after a run both hold the
// last one made.
TCalender CalenderRec;
std::vector<TCalDayT> CalDayList;

namespace {

// Also serves as a marker: generation recognises a day already taken by a substitute holiday by
// comparing its name with this text.
const QString kFurikae = QStringLiteral("振替休日");
const QString kKokuminNoKyujitu = QStringLiteral("国民の休日");

// The first holiday row of each date and of each n-th weekday, as the
// look-ups take the first matching row in key order.
class HolidayIndex {
public:
    // The maps keep pointers into rows, so the vector has to outlive the index and must not change
    // meanwhile. Each row enters both maps; a weekday holiday with Day 0 gets a date key that no
    // real day asks for.
    explicit HolidayIndex(const std::vector<TKyuujitu>& rows)
    {
        for (const TKyuujitu& r : rows) {
            const qint64 dateKey = key(r.SystemKbn, r.Month, r.Day, 0, 0);
            const qint64 weekKey = key(r.SystemKbn, r.Month, 0, r.Week, r.Youbi);
            // insert would replace an earlier entry, so the test is what lets the first row win.
            // UseKbn is checked after the look-up, so an unused first row also hides later rows
            // with the same key.
            if (!byDate_.contains(dateKey))
                byDate_.insert(dateKey, &r);
            if (!byWeek_.contains(weekKey))
                byWeek_.insert(weekKey, &r);
        }
    }
    // Gives null when there is no such holiday.
    const TKyuujitu* onDate(int system, int month, int day) const { return byDate_.value(key(system, month, day, 0, 0)); }
    const TKyuujitu* onWeekday(int system, int month, int week, int youbi) const
    {
        return byWeek_.value(key(system, month, 0, week, youbi));
    }

private:
    // Two decimal digits for each part after the system, so the parts must stay below 100. System
    // 1, month 5, day 3 gives 105030000.
    static qint64 key(int system, int month, int day, int week, int youbi)
    {
        return (((qint64(system) * 100 + month) * 100 + day) * 100 + week) * 100 + youbi;
    }
    QHash<qint64, const TKyuujitu*> byDate_, byWeek_;
};

}  // namespace

// The first pass lays out the days with month key, weekly holiday and work pattern, then the Next
// fields are worked out, and a second pass puts the holidays over the finished days. Of cal, only
// the Next fields are written, and not before the rotation check has passed.
std::vector<TCalDayT> funcCalDayGenerate(TCalender& cal, int year, TDateTime firstSimebi, int simebiDD,
                                         const std::vector<TKyuujitu>& holidays)
{
    // At most five slots make up the cycle; the sixth element, index 5, is the lead-in carried
    // over from the year before.
    const int n = std::min(cal.KinmuCnt, 5);
    int cycle = 0;
    for (int k = 0; k < n; ++k)
        cycle += cal.KinmuKankaku[size_t(k)];
    // A cycle of 0 days would be a division by zero when the rotation is laid out below.
    if (cal.KinmuSetKbn == 1 && cycle <= 0)
        throw TCalMakeError(QStringLiteral("カレンダー「%1」のシフトの日数が設定されていない為、カレンダーを作成できません。,"
                                           "カレンダー設定にてシフトの日数を設定して下さい。")
                                .arg(cal.CalenderNM));

    // closing[0] is the closing before the year and closing[1] to closing[12] are those of its
    // months, so the month number in the key serves as the index.
    std::array<int, 13> closing{};
    for (int k = 0; k <= 12; ++k)
        closing[size_t(k)] = funcDateToYMD(funcSGClosingDate(firstSimebi, k - 1, simebiDD));
    // The year starts on the day after the previous closing. With closing day 20 it runs from the
    // 21st of the month before the first closing to the 20th eleven months after that closing.
    const TDateTime first = funcSGClosingDate(firstSimebi, -1, simebiDD) + 1;
    const TDateTime last = funcSGClosingDate(firstSimebi, 11, simebiDD);

    std::vector<TCalDayT> days;
    days.reserve(size_t(last - first + 1));
    int getudo = year * 100 + 1;
    const int lead = cal.KinmuKankaku[5];
    int prevSlot = 0, runCount = 0;
    int lastSlot = 0;  // the slot of the last rotation day; 0 when none
    int lastPattern = 0;
    for (TDateTime date = first; date <= last; date += 1) {
        const int i = int(days.size());
        TCalDayT day;
        day.Calender = cal.Searchkey;
        day.Getudo = getudo;
        day.Hizuke = funcDateToYMD(date);
        day.Youbi = funcYoubi(date);
        if (cal.KyuujituKbn == 1) {
            day.Kyuujitu = cal.Kyuujitu[0][size_t(day.Youbi - 1)];
        } else if (cal.KyuujituKbn == 2) {
            // A sixth week has no row of its own and shares that of week 1; weeks 2 to 5 use
            // theirs.
            const int week = funcWeekOfMonth(date);
            const int row = week == 1 || week == 6 ? 1 : week;
            day.Kyuujitu = cal.Kyuujitu[size_t(row - 1)][size_t(day.Youbi - 1)];
        }
        if (cal.KinmuSetKbn == 0) {
            day.Kinmu = cal.Kinmu[0];
        } else if (cal.KinmuSetKbn == 1) {
            // The lead-in finishes last year's run. The cycle counts from the day after it, so
            // with a lead of 2 the third day is d = 0.
            if (lead >= 1 && i < lead) {
                day.Kinmu = cal.Kinmu[5];
            } else {
                const int d = lead >= 1 ? i - lead : i;
                // First day of the cycle that holds d: with a cycle of 7, d = 16 gives 14, and the
                // slots are laid out from there.
                const int base = d / cycle * cycle;
                int slot = 0, from = base;
                for (int k = 1; k <= 5; ++k) {
                    const int to = from + cal.KinmuKankaku[size_t(k - 1)];
                    // A slot of length 0 has from equal to to, so it matches no day and is passed
                    // over.
                    if (from <= d && d < to) {
                        slot = k;
                        break;
                    }
                    from = to;
                }
                day.Kinmu = slot > 0 ? cal.Kinmu[size_t(slot - 1)] : 0;
                if (d == 0) {
                    prevSlot = 1;
                    runCount = 0;
                }
                // Counts the days spent in the current run, which after the loop tells how much of
                // the last slot is still to come.
                if (slot == prevSlot) {
                    ++runCount;
                } else {
                    prevSlot = slot;
                    runCount = 1;
                }
                lastSlot = slot;
            }
        }
        lastPattern = day.Kinmu;
        days.push_back(day);
        // The key moves on after the closing day was added, so that day still belongs to the month
        // it closes. The limit of 12 keeps the index inside closing.
        const int m = getudo % 100;
        if (m <= 12 && day.Hizuke == closing[size_t(m)])
            ++getudo;
    }

    // The rotation of the following year: the pattern running at the end
    // of the year finishes its days as the lead-in, then the cycle goes on
    // from the next slot.
    int slot = cal.KinmuSetKbn == 0 ? 1 : lastSlot;
    const int count = cal.KinmuSetKbn == 0 ? 0 : runCount;
    int leadPattern = lastPattern, remaining = 0;
    // If the year ends after 3 days of a slot 5 days long, the next year gets that pattern as a
    // lead-in of 2 days and goes on from the following slot. A finished run leaves a lead-in of 0.
    // When no rotation day was reached, slot is 0 and the last day's pattern stays the lead-in.
    if (slot >= 1 && slot <= 5) {
        leadPattern = cal.Kinmu[size_t(slot - 1)];
        const int length = cal.KinmuKankaku[size_t(slot - 1)];
        remaining = count < length ? length - count : 0;
        ++slot;
    }
    cal.KinmuNext[5] = leadPattern;
    cal.KinmuKankakuNext[5] = remaining;
    if (cal.KinmuCnt == 1) {
        cal.KinmuNext[0] = cal.Kinmu[0];
        cal.KinmuKankakuNext[0] = 0;
    } else if (cal.KinmuCnt >= 2 && cal.KinmuCnt <= 5 && slot >= 2 && slot <= cal.KinmuCnt + 1) {
        const int cnt = cal.KinmuCnt;
        // slot is already one past the last one used, so beyond the count it wraps to the first.
        const int start = slot <= cnt ? slot : 1;
        for (int j = 1; j <= cnt; ++j) {
            // Turns the slots so that start comes first: with cnt 3 and start 3 the order is 3, 1,
            // 2.
            const int t = ((start - 1) + (j - 1)) % cnt + 1;
            cal.KinmuNext[size_t(j - 1)] = cal.Kinmu[size_t(t - 1)];
            cal.KinmuKankakuNext[size_t(j - 1)] = cal.KinmuKankaku[size_t(t - 1)];
        }
    }

    // Values other than 0 and 2 leave the holidays out. The Next fields are complete by now, so
    // returning here loses nothing of the rotation.
    if (cal.KyuujituMUse != 0 && cal.KyuujituMUse != 2)
        return days;

    // The company holidays, in a second pass: a substitute holiday moves on
    // past the holidays that follow it.
    const HolidayIndex index(holidays);
    const int total = int(days.size());
    std::vector<char> national(size_t(total), 0);  // named after a built-in holiday
    // A kind already set by the weekly holidays is kept, while the name is replaced.
    auto setDay = [&](int at, const TKyuujitu& h) {
        TCalDayT& d = days[size_t(at)];
        if (d.Kyuujitu == 0)
            d.Kyuujitu = h.KinmuKbn;
        d.KyuujituNM = h.KyuujituNM;
        national[size_t(at)] = h.SystemKbn == 0;
    };
    // Unlike setDay this overwrites the kind. It clears the national mark, so a substitute does
    // not count as a neighbour when days between two national holidays are filled.
    auto substitute = [&](int at, int kind) {
        TCalDayT& d = days[size_t(at)];
        d.Kyuujitu = kind;
        d.KyuujituNM = kFurikae;
        national[size_t(at)] = 0;
    };
    // week comes from the row of the month the day lies in, which can be one ahead of the count of
    // that weekday. The 6th in week 2 has 1 >= 6/7: it is the first such weekday, so the holiday
    // goes to the 13th. The 9th in week 2 has 1 < 9/7 and takes it itself.
    auto weekdayHoliday = [&](int at, int dd, int week, const TKyuujitu* h) {
        if (!h || h->UseKbn != 1)
            return;
        // The day of this weekday in an earlier week than the holiday's
        // n-th occurrence (a month beginning after that weekday): the
        // holiday is seven days on.
        if (week - 1 >= dd / 7.0) {
            // A holiday moved past the last generated day is dropped.
            if (at + 7 < total)
                setDay(at + 7, *h);
        } else {
            setDay(at, *h);
        }
    };
    for (int i = 0; i < total; ++i) {
        const int ymd = days[size_t(i)].Hizuke;
        const int month = ymd / 100 % 100;
        const int dd = ymd % 100;
        const TDateTime date = funcYMDToDate(ymd);
        const int week = funcWeekOfMonth(date);
        const int youbi = days[size_t(i)].Youbi;
        if (const TKyuujitu* h = index.onDate(0, month, dd); h && h->UseKbn == 1) {
            // When a substitute already stands here, the holiday takes the day and the substitute
            // moves one on. The next turn of the loop can move it again: with holidays on Sunday
            // the 3rd, the 4th and the 5th it ends on the 6th.
            if (days[size_t(i)].KyuujituNM != kFurikae) {
                setDay(i, *h);
            } else {
                days[size_t(i)].Kyuujitu = h->KinmuKbn;
                days[size_t(i)].KyuujituNM = h->KyuujituNM;
                national[size_t(i)] = 1;
                if (i + 1 < total)
                    substitute(i + 1, h->KinmuKbn);
            }
            // Only setting 0 gives a substitute for a national holiday on a Sunday; setting 2 uses
            // the holidays without it.
            if (cal.KyuujituMUse == 0 && youbi == 1 && i + 1 < total)
                substitute(i + 1, h->KinmuKbn);
        }
        weekdayHoliday(i, dd, week, index.onWeekday(0, month, week, youbi));
        // The company's own holidays come after the built-in ones, so on the same day their name
        // replaces the national one and the national mark goes.
        if (const TKyuujitu* h = index.onDate(1, month, dd); h && h->UseKbn == 1)
            setDay(i, *h);
        weekdayHoliday(i, dd, week, index.onWeekday(1, month, week, youbi));
    }
    // A day between two national holidays is a holiday itself.
    for (int i = 1; i + 1 < total; ++i) {
        TCalDayT& d = days[size_t(i)];
        // Needs the marks of both neighbours, hence a loop of its own after the holidays are
        // placed. A filled day gets no mark, so it cannot cause another one.
        if (d.KyuujituNM.isEmpty() && national[size_t(i - 1)] && national[size_t(i + 1)]) {
            d.KyuujituNM = kKokuminNoKyujitu;
            if (d.Kyuujitu == 0)
                d.Kyuujitu = 1;
        }
    }
    return days;
}

// Keeps the table's order, on which the first-match rule of the index rests, and leaves the shared
// table at its end.
std::vector<TKyuujitu> funcKyuujituList()
{
    db::Table& t = sgModule().tblKyujitu;
    std::vector<TKyuujitu> out;
    for (t.first(); !t.eof(); t.next()) {
        TKyuujitu h;
        h.SystemKbn = t.field(QStringLiteral("SystemKbn")).asInteger();
        h.KyuujituNM = t.field(QStringLiteral("KyuujituNM")).asString();
        h.UseKbn = t.field(QStringLiteral("UseKbn")).asInteger();
        h.KinmuKbn = t.field(QStringLiteral("KinmuKbn")).asInteger();
        h.Month = t.field(QStringLiteral("Month")).asInteger();
        h.Day = t.field(QStringLiteral("Day")).asInteger();
        h.Week = t.field(QStringLiteral("Week")).asInteger();
        h.Youbi = t.field(QStringLiteral("Youbi")).asInteger();
        out.push_back(h);
    }
    return out;
}

// If generation raises TCalMakeError, CalDayList still holds its former days, as the assignment is
// not reached.
void procCalDayMake()
{
    CalDayList = funcCalDayGenerate(CalenderRec, SGPeriod.SGYear, SGPeriod.SGFirstSimebi, SGPeriod.SGSimebiDD,
                                    funcKyuujituList());
}

void procCalDayWrite(const TCalender& calender, const std::vector<TCalDayT>& days)
{
    const db::Database& company = sgModule().database();
    // Every row from the first generated month on goes, also when that
    // month itself has none, so that no later month is left to collide.
    db::Query del(company, QStringLiteral("DELETE FROM tCalDay WHERE Calender = :Calender AND Getudo >= :Getudo"));
    // The first day's month key is the lower bound, so days has to be in date order.
    del.bind(QStringLiteral("Calender"), calender.Searchkey);
    del.bind(QStringLiteral("Getudo"), days.empty() ? SGPeriod.SGYear * 100 + 1 : days.front().Getudo);
    del.execSQL();
    db::RowWriter w(company, QStringLiteral("tCalDay.db"));
    for (const TCalDayT& d : days)
        w.add({QString::number(d.Calender), QString::number(d.Getudo), QString::number(d.Hizuke), QString::number(d.Youbi),
               QString::number(d.Kyuujitu), d.KyuujituNM, QString::number(d.Kinmu)});
}

// Begins at the current row without moving to the first, so callers position the table.
void procCalDayAllMake(int mode)
{
    db::Table& t = sgModule().tblCalender;
    for (; !t.eof(); t.next()) {
        if (mode == 0) {
            t.edit();
            const int setKbn = t.field(QStringLiteral("KinmuSetKbn")).asInteger();
            auto f = [&](const char* base, int i) { return t.field(QLatin1String(base) + QString::number(i)); };
            if (setKbn == 1) {
                for (int i = 1; i <= 7; ++i) {
                    f("Kinmu", i).setValue(f("KinmuNext", i).value());
                    f("KinmuKankaku", i).setValue(f("KinmuKankakuNext", i).value());
                }
            } else if (setKbn == 0) {
                // A fixed pattern needs no run lengths and no further slots, so these are emptied.
                f("Kinmu", 1).setValue(f("KinmuNext", 1).value());
                for (int i = 2; i <= 7; ++i)
                    f("Kinmu", i).clear();
                for (int i = 1; i <= 7; ++i)
                    f("KinmuKankaku", i).clear();
            }
            // The old Next values have moved on and must not stay beside the new year's rotation.
            for (int i = 1; i <= 7; ++i) {
                f("KinmuNext", i).clear();
                f("KinmuKankakuNext", i).clear();
            }
            t.post();
        }
        // Reads the row after the shifted values were posted; before that, generation would still
        // run on the old year's rotation.
        procCalenderRead(CalenderRec, t);
        procCalDayMake();
        procCalDayWrite(CalenderRec, CalDayList);
        // Mode 1 also computes Next values in CalenderRec but leaves the row alone, so a later
        // year update finds the stored ones.
        if (mode == 0) {
            t.edit();
            procCalenderWrite(t, CalenderRec);
            t.post();
        }
    }
}

// ---------------------------------------------------------------------------
// Refresh from the payroll masters

void procSGContYearSet(db::Table& kaisya, db::Table& simeSikyu)
{
    const int year = kaisya.field(QStringLiteral("SyoriNen")).asInteger();
    {
        // The block closes this table before the refresh opens the attendance tables for itself.
        db::Table cont(kaisya.database(), QStringLiteral("tSGCont.db"));
        cont.first();
        if (!cont.eof() && cont.field(QStringLiteral("SyoriYY")).asInteger() == year)
            return;
        cont.edit();
        cont.field(QStringLiteral("SyoriYY")).setAsInteger(year);
        cont.post();
    }
    procSGContSimeRefresh(simeSikyu, true);
}

void procSGContSimeSet(db::Table& simeSikyu)
{
    {
        db::Table cont(simeSikyu.database(), QStringLiteral("tSGCont.db"));
        cont.first();
        // A control row for another year keeps its dates, since the closing table belongs to the
        // processing year.
        if (cont.eof() || cont.field(QStringLiteral("SyoriYY")).asInteger() != KaisyaDef.SyoriNen)
            return;
    }
    procSGContSimeRefresh(simeSikyu, true);
}

void procSGContSimeRefresh(db::Table& simeSikyu, bool refresh)
{
    TSGTablesOpen open(simeSikyu.database());
    TdmSG& m = open.module();
    if (!refresh)
        return;
    db::Table& cont = m.tblCont;
    cont.first();
    const TDateTime sikyu = simeSikyu.field(QStringLiteral("KyuyoSikyu01")).asDateTime();
    const TDateTime simebi = simeSikyu.field(QStringLiteral("KyuyoSimebi01")).asDateTime();
    const int simebiDD = simeSikyu.field(QStringLiteral("Simebi")).asInteger();
    const bool newSikyu = cont.field(QStringLiteral("FirstSikyuu")).asDateTime() != sikyu;
    const bool newSimebi = cont.field(QStringLiteral("FirstSimebi")).asDateTime() != simebi;
    const bool newDD = cont.field(QStringLiteral("SimebiDD")).asInteger() != simebiDD;
    if (!newSikyu && !newSimebi && !newDD)
        return;
    cont.edit();
    cont.field(QStringLiteral("FirstSikyuu")).setAsDateTime(sikyu);
    cont.field(QStringLiteral("FirstSimebi")).setAsDateTime(simebi);
    cont.field(QStringLiteral("SimebiDD")).setAsInteger(simebiDD);
    // Depends on both dates, so it is worked out again even if just one of them changed.
    cont.field(QStringLiteral("SimebiKbn")).setAsInteger(schema::funcSimebiKbn(simebi, sikyu));
    cont.post();
    // A new pay date alone moves no day of the calendars.
    if ((newSimebi || newDD) && !m.tblCalender.isEmpty()) {
        // Generation reads SGPeriod and not the control row, so the period has to take over the
        // posted dates first.
        procSyoriMMSet(1);
        m.tblCalender.first();
        procCalDayAllMake(1);
    }
}

}  // namespace wd::attendance
