/*
 * Builds the item rule rows of a work pattern, fills in the bands the pattern itself dictates, and
 * checks a pattern before it is saved or deleted. Rows come from the scheduled-work link and the
 * payslip layout, merged with stored rules; fixed bands are set as each row is made, holiday bands
 * only once all rows are known. One constant table of holiday items drives the default day kinds,
 * the default bands and the two searches behind the save questions. The save check works on the
 * attendance day, which starts at the pattern's day change rather than at midnight. Nothing here
 * writes to the database.
 */
#include "attendance/KinmuRules.h"

#include "attendance/TimeEntry.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/FieldRules.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>

namespace wd::attendance {

const char kKinmuItemFilter[] = "ShikyuKubun = 0 And ItemGroup = 0 And ItemAttr = 1 And ItemTani = 2";

namespace {

constexpr int kWorkTimeItem = 2;

// The holiday work items of a new company's item master, the day kind each
// stands for (法休出勤 and 法休深夜 legal holidays, 所休出勤 and 所休深夜
// scheduled ones), whether it counts the late-night hours, and the item
// that counts the rest of the same holiday.
struct THolidayItem {
    int komoku, kind;
    bool night;
    int other;
};
// The entries pair up both ways: 12 with 68 and 81 with 82. A new entry needs its partner's number
// in the last field, because procKinmuHolidayBand looks for that partner among the rows.
constexpr THolidayItem kHolidayItems[] = {{12, 2, false, 68}, {68, 2, true, 12}, {81, 1, false, 82}, {82, 1, true, 81}};

// Null doubles as the test for "not a holiday work item". The pointer leads into the constant
// table, so it stays valid and is never freed.
const THolidayItem* holidayItem(int komoku)
{
    for (const THolidayItem& h : kHolidayItems)
        if (h.komoku == komoku)
            return &h;
    return nullptr;
}

// The late-night hours of the law, 22:00 to 5:00.
const Currency kNightStart = hm(22), kNightEnd = hm(5);

QSet<int> candidateItems(const db::Database& company)
{
    db::Query q(company, QStringLiteral("SELECT SearchKey FROM mKoumoku WHERE %1").arg(QLatin1String(kKinmuItemFilter)));
    QSet<int> out;
    for (q.open(); !q.eof(); q.next())
        out.insert(q.field(0).asInteger());
    return out;
}

QHash<int, TKinTodRow> storedRules(const db::Database& company, int kinmu)
{
    db::Query q(company, QStringLiteral("SELECT * FROM tKinTod WHERE Kinmu = :Kinmu"));
    q.bind(QStringLiteral("Kinmu"), kinmu);
    QHash<int, TKinTodRow> out;
    for (q.open(); !q.eof(); q.next()) {
        TKinTodRow r;
        // Marks the row as read from the table. Later steps give defaults only to rows without
        // this mark, so a saved rule is not overwritten by the holiday defaults.
        r.stored = true;
        r.Komoku = q.field(QStringLiteral("Komoku")).asInteger();
        r.KinmuAddFlg = q.field(QStringLiteral("KinmuAddFlg")).asBoolean();
        r.KinmuKbn = q.field(QStringLiteral("KinmuKbn")).asInteger();
        r.StartTime = hm(q.field(QStringLiteral("StartTime")).asFloat());
        r.EndTime = hm(q.field(QStringLiteral("EndTime")).asFloat());
        r.MinimumTime = hm(q.field(QStringLiteral("MinimumTime")).asFloat());
        r.MaximumTime = hm(q.field(QStringLiteral("MaximumTime")).asFloat());
        r.HasuuTani = q.field(QStringLiteral("HasuuTani")).asInteger();
        r.HasuuKbn = q.field(QStringLiteral("HasuuKbn")).asInteger();
        // Keyed by item: if a pattern had two rows for one item, the one read last would replace
        // the other.
        out.insert(r.Komoku, r);
    }
    return out;
}

QString timeText(Currency t)
{
    return funcTimeDisp(QString::number(t.toDouble(), 'f', 2));
}

}  // namespace

// Opens the query itself, so parameters must be bound beforehand. The result is empty only when
// there are no rows, which funcDataUseCheck reads as "not in use".
QString funcUseListText(db::Query& q, const std::function<QString(db::Query&)>& entry, const QString& unit)
{
    QString out;
    int rows = 0;
    for (q.open(); !q.eof(); q.next()) {
        ++rows;
        // The loop runs on past five rows just to count them: 7 rows give five entries and then a
        // remainder of 2.
        if (rows <= 5)
            out += QLatin1Char(',') + entry(q);
    }
    if (rows > 5)
        out += QStringLiteral("  他(%1%2)").arg(rows - 5).arg(unit);
    return out;
}

// The scheduled-work row, if present, comes first, then the layout's items in slot order. The
// holiday bands wait for a last pass, since the band of a daytime holiday item depends on whether
// its late-night partner is also in the finished list.
std::vector<TKinTodRow> funcKinmuRuleRows(const db::Database& company, const TKinmu& kinmu, const TSGKLink& links)
{
    const QSet<int> candidates = candidateItems(company);
    const QHash<int, TKinTodRow> stored = storedRules(company, kinmu.Searchkey);
    std::vector<TKinTodRow> rows;
    auto ruleOf = [&](int key) {
        // For an item without a stored rule the hash gives a default row with stored false and
        // item number 0, hence the number is set again below.
        TKinTodRow r = stored.value(key);
        r.Komoku = key;
        // A stored day kind is kept even when it is 0 on a holiday item;
        // funcKinmuHolidayRowOnWorkdays exists to find such rows.
        if (!r.stored)
            r.KinmuKbn = funcKinmuHolidayKind(key, r.KinmuKbn);
        return r;
    };
    std::vector<int> layoutKeys;

    if (links.Syotei != 0 && candidates.contains(links.Syotei)) {
        TKinTodRow r = ruleOf(links.Syotei);
        r.role = TKinTodRow::Syotei;
        procKinmuFixedBand(kinmu, r);
        rows.push_back(r);
    }

    // 0 stands for an empty slot, so links that are not set add nothing new to the set. The
    // scheduled-work item is listed because its row was already handled above.
    const QSet<int> excluded = {0, 7, 9, 67, links.Syotei, links.GaisyutuTime, links.KekinTime, links.YukyuTime,
                                links.DaitaiTime, links.Normal45Time, links.Sinya45Time, links.Normal60Time, links.Sinya60Time};
    db::Table design(company, QStringLiteral("tMeisaiDesign.DB"));
    // Without its layout a pattern has at most the scheduled-work row, and that row needs no
    // holiday band.
    if (!design.findKey({kinmu.MDesign}))
        return rows;
    // An item placed in two slots gets one row, at its first slot.
    QSet<int> taken;
    for (int n = 1; n <= 20; ++n) {
        const int key = design.field(QStringLiteral("Kintai%1").arg(n)).asInteger();
        if (excluded.contains(key) || !candidates.contains(key) || taken.contains(key))
            continue;
        taken.insert(key);
        TKinTodRow r = ruleOf(key);
        // Applied to stored rows too, so the band, day kind and add flag of this item always
        // follow the pattern's header, whatever was saved.
        if (key == kWorkTimeItem) {
            r.role = TKinTodRow::WorkTime;
            procKinmuFixedBand(kinmu, r);
        }
        rows.push_back(r);
    }
    // A holiday row not yet stored counts the whole holiday from the start.
    for (TKinTodRow& r : rows)
        if (!r.stored)
            procKinmuHolidayBand(kinmu, rows, r);
    return rows;
}

bool procKinmuHolidayBand(const TKinmu& kinmu, const std::vector<TKinTodRow>& rows, TKinTodRow& row)
{
    // Only plain rows qualify: the bands of the other two roles belong to procKinmuFixedBand.
    const THolidayItem* h = row.role == TKinTodRow::Plain ? holidayItem(row.Komoku) : nullptr;
    if (!h)
        return false;
    if (kinmu.Syubetsu == 1) {
        // Worked hours have no clock: the day's item takes them all.
        row.StartTime = Currency();
        row.EndTime = h->night ? Currency() : hm(24);
        return true;
    }
    // With 12 and 68 both present, 12 gets 5:00 to 22:00 and 68 gets 22:00 to 5:00. With 12 alone,
    // it takes the whole day from the day change.
    const bool otherRow = std::any_of(rows.begin(), rows.end(), [h](const TKinTodRow& r) { return r.Komoku == h->other; });
    if (h->night) {
        row.StartTime = kNightStart;
        row.EndTime = kNightEnd;
    } else if (otherRow) {
        // The late-night limits swapped, so the two rows meet at 5:00 and 22:00 with neither gap
        // nor overlap.
        row.StartTime = kNightEnd;
        row.EndTime = kNightStart;
    } else {
        row.StartTime = row.EndTime = kinmu.Higawari;
    }
    return true;
}

int funcKinmuHolidayRowWithoutTimes(const TKinmu& kinmu, const std::vector<TKinTodRow>& rows)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        const THolidayItem* h = rows[i].role == TKinTodRow::Plain ? holidayItem(rows[i].Komoku) : nullptr;
        // Late-night rows of the hours kind are given an empty band on purpose, so they must not
        // raise the question.
        if (!h || (kinmu.Syubetsu == 1 && h->night))
            continue;
        // In the time-band kind only 0:00 on both sides means not set. Equal times other than 0
        // stand for a whole day, and an end before the start for a band past midnight.
        const bool none = kinmu.Syubetsu == 1 ? rows[i].EndTime <= rows[i].StartTime
                                              : rows[i].StartTime == Currency() && rows[i].EndTime == Currency();
        if (none)
            return int(i);
    }
    return -1;
}

QString funcKinmuHolidayTimesQuestion(const QString& itemName, int komoku)
{
    // Any item that is not of kind 1 is worded as a legal holiday, so the caller should pass the
    // item of a row found by funcKinmuHolidayRowWithoutTimes.
    const QString day = funcKinmuHolidayKind(komoku, 0) == 1 ? QStringLiteral("所定休日") : QStringLiteral("法定休日");
    return QStringLiteral("「%1」の開始・終了が設定されていないため、%2に勤務した時間が集計されません。,このまま登録してもよろしいですか？")
        .arg(itemName, day);
}

Currency funcSyoteiJikan(Currency tyokkou, Currency tyokki, Currency breakLength)
{
    // Compared as displayed, so differences too small to show do not count. The branch matters
    // when there is no break: 9:00 to 9:00 would otherwise come out as 0:00 instead of 24:00.
    if (timeText(tyokkou) == timeText(tyokki))
        return funcTimeSub(breakLength, hm(24));
    // funcTimeSub takes what is subtracted first. For 23:00 to 7:00 with a 0:45 break this gives
    // -16:45, and the day added below makes it 7:15.
    Currency h = funcTimeSub(breakLength, funcTimeSub(tyokkou, tyokki));
    if (h < Currency())
        h = funcTimeAdd(h, hm(24));
    return h;
}

bool funcTimeIsSet(Currency t)
{
    // Since 0 means not set, a pattern time at midnight has to be held as 24:00.
    return t > Currency() && t <= hm(24);
}

void procKinmuFixedBand(const TKinmu& kinmu, TKinTodRow& row)
{
    const bool hours = kinmu.Syubetsu == 1;
    switch (row.role) {
    case TKinTodRow::Plain:
        return;
    case TKinTodRow::Syotei:
        row.KinmuKbn = 0;
        row.StartTime = hours ? Currency() : kinmu.Tyokkou;
        // In the hours kind the first break's start field holds the length of the break, not a
        // clock time.
        row.EndTime = hours ? funcSyoteiJikan(kinmu.Tyokkou, kinmu.Tyokki, kinmu.KyukeiStart[0]) : kinmu.Tyokki;
        return;
    case TKinTodRow::WorkTime:
        row.KinmuAddFlg = false;
        row.KinmuKbn = 9;
        row.StartTime = hours ? Currency() : kinmu.Higawari;
        // In the time-band kind the same time on both sides means one full attendance day, from
        // one day change to the next.
        row.EndTime = hours ? hm(24) : kinmu.Higawari;
        return;
    }
}

const char kKinmuTimeRefused[] = "時間は0:00から24:00までの範囲で入力して下さい。";

TKinmuTimeEntry funcKinmuTimeEntry(const QString& typed, int mode, const QString& field)
{
    TKinmuTimeEntry out;
    const TCellEntry e = funcHoursEntry(typed, field, kDayItemMinutes);
    // A refused entry leaves value and shown at their defaults; the caller must test refused
    // before using them.
    if (e.refused()) {
        out.refused = true;
        out.message = e.message;
        return out;
    }
    out.value = e.value;
    // A time of the day shows nothing for 0 (not set); the break length of
    // the hours kind and an hours-kind start show 0 as 0:00 only in mode 2.
    out.shown = funcTimeDispEx(QString::number(e.value.toDouble(), 'f', 2), mode == 1 ? 1 : mode);
    return out;
}

TKinmuUnitEntry funcKinmuUnitEntry(const QString& typed, const QString& field)
{
    TKinmuUnitEntry out;
    FieldValue value;
    // The window keeps the unit within 0 to 60; the reading only takes the
    // number whole.
    constexpr int kWide = 999'999;
    // The wide range lets numbers outside 0 to 60 be read and then clamped: 75 becomes 60 and -5
    // becomes 0, where a narrow rule would refuse them.
    if (funcReadField(FieldRule::count(field, -kWide, kWide), typed, value, out.message) == FieldRead::Refused) {
        out.refused = true;
        return out;
    }
    out.message.clear();
    out.value = std::clamp(int(value.number), 0, 60);
    return out;
}

namespace {

// A clock time as its place on the attendance day that starts at the day
// change h: a start at h is 0, an end at h the whole day.
int dayPlace(Currency t, Currency h, bool end)
{
    // With a day change of 5:00, a start at 22:00 is minute 1020 and an end at 3:00 is minute
    // 1320, so a shift past midnight still compares as running forward.
    return funcHMToMinutes(funcTimeSpan(end ? 1 : 0, t, h));
}

QString breakName(size_t i)
{
    // 0xFF11 is the full-width digit one, so index 0 is shown as break １. This works for single
    // digits only.
    return QStringLiteral("休憩%1").arg(QChar(0xFF11 + int(i)));
}

// The work time and its breaks as the day places them: the end after the
// start (past midnight as far as the next day change, never further), and
// each break with both times set lying inside it, ending after it starts.
TKinmuCheck timesRelate(const TKinmu& kinmu)
{
    TKinmuCheck c;
    const Currency h = kinmu.Higawari;
    const int start = dayPlace(kinmu.Tyokkou, h, false);
    const int end = dayPlace(kinmu.Tyokki, h, true);
    // With a day change of 5:00, work from 22:00 to 6:00 is refused: the end falls at minute 60 of
    // the day, before the start at 1020.
    if (end <= start) {
        c.field = TKinmuCheck::Tyokki;
        c.message = QStringLiteral("終了時間には開始時間より後の時間を設定して下さい。,（日替時間%1を越えて勤務を続けることはできません。）")
                        .arg(funcTimeDisp(QString::number(h.toDouble(), 'f', 2)));
        return c;
    }
    for (size_t i = 0; i < 4; ++i) {
        const bool hasStart = kinmu.KyukeiStart[i] != Currency();
        const bool hasEnd = kinmu.KyukeiEnd[i] != Currency();
        // A break with neither time is unused and may stand between used ones.
        if (!hasStart && !hasEnd)
            continue;
        c.row = int(i);
        if (!hasStart || !hasEnd) {
            c.field = TKinmuCheck::Break;
            c.time = hasStart ? 1 : 0;
            c.message = breakName(i) + (hasStart ? QStringLiteral("の終了時間が設定されていません。") : QStringLiteral("の開始時間が設定されていません。"));
            return c;
        }
        const int bs = dayPlace(kinmu.KyukeiStart[i], h, false);
        const int be = dayPlace(kinmu.KyukeiEnd[i], h, true);
        // A break whose clock times run forward but which the day change
        // cuts lies past the work's end.
        const bool forward = kinmu.KyukeiEnd[i] > kinmu.KyukeiStart[i];
        // A break from 13:00 to 12:00 is told its end comes too early. One from 4:00 to 6:00
        // across a 5:00 day change also has its end placed first, but its clock times are in
        // order, so it gets the message below instead.
        if (be <= bs && !forward) {
            c.field = TKinmuCheck::Break;
            c.time = 1;
            c.message = breakName(i) + QStringLiteral("の終了時間には開始時間より後の時間を設定して下さい。");
            return c;
        }
        if (bs < start || be > end || be <= bs) {
            c.field = TKinmuCheck::Break;
            c.time = bs < start ? 0 : 1;
            c.message = breakName(i) + QStringLiteral("は開始時間から終了時間までの間に設定して下さい。");
            return c;
        }
    }
    // A fresh result, because c may already carry the row of a break that passed.
    return {};
}

}  // namespace

const FieldRule& funcKinmuNameRule()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const FieldRule rule = FieldRule::name(QStringLiteral("勤務体系名称"), kKinmuNameBytes);
    return rule;
}

QString funcKinmuNameRefusal(const QString& name)
{
    FieldValue value;
    QString message;
    return funcReadField(funcKinmuNameRule(), name, value, message) == FieldRead::Refused ? message : QString();
}

int funcKinmuHolidayKind(int komoku, int otherwise)
{
    const THolidayItem* h = holidayItem(komoku);
    return h ? h->kind : otherwise;
}

int funcKinmuHolidayRowOnWorkdays(const std::vector<TKinTodRow>& rows)
{
    // A row just created for a holiday item already has its holiday kind, so a match is a stored
    // or edited row.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].role == TKinTodRow::Plain && rows[i].KinmuKbn == 0 && funcKinmuHolidayKind(rows[i].Komoku, 0) != 0)
            return int(i);
    return -1;
}

QString funcKinmuHolidayQuestion(const QString& itemName, int komoku)
{
    const QString kind = funcKinmuHolidayKind(komoku, 0) == 1 ? QStringLiteral("所休") : QStringLiteral("法休");
    return QStringLiteral("「%1」の勤区が「勤務」のため、出勤日の時間が%1として集計されます。,勤区は「%2」が通常です。,このまま登録してもよろしいですか？")
        .arg(itemName, kind);
}

TKinmuCheck funcKinmuCheck(const TKinmu& kinmu, const std::vector<TKinTodRow>& rows)
{
    TKinmuCheck c;
    // Trimmed first, so a name made only of blanks is reported as missing.
    if (funcTrim(kinmu.KinmuNM).isEmpty()) {
        c.field = TKinmuCheck::Name;
        c.message = QStringLiteral("勤務体系名が入力されていません。");
    } else if (const QString refused = funcKinmuNameRefusal(kinmu.KinmuNM); !refused.isEmpty()) {
        c.field = TKinmuCheck::Name;
        c.message = refused;
    } else if (!funcTimeIsSet(kinmu.Higawari)) {
        // The day change is checked ahead of the other times because timesRelate measures every
        // time from it.
        c.field = TKinmuCheck::Higawari;
        c.message = QStringLiteral("日替時間が設定されていません。");
    } else if (kinmu.Syubetsu == 1) {
        for (size_t i = 1; i < rows.size(); ++i) {
            if (rows[i].EndTime < rows[i].StartTime) {
                c.field = TKinmuCheck::RuleEnd;
                c.row = int(i);
                c.message = QStringLiteral("終了時間には開始時間より大きい時間を設定して下さい。");
                break;
            }
        }
    } else if (!funcTimeIsSet(kinmu.Tyokkou)) {
        c.field = TKinmuCheck::Tyokkou;
        c.message = QStringLiteral("開始時間が設定されていません。");
    } else if (!funcTimeIsSet(kinmu.Tyokki)) {
        c.field = TKinmuCheck::Tyokki;
        c.message = QStringLiteral("終了時間が設定されていません。");
    } else {
        c = timesRelate(kinmu);
    }
    if (!c.ok())
        return c;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The order must match the meaning of TKinmuCheck::time, since the index is passed on as
        // that value. 0 is accepted here, unlike in the header times.
        const Currency times[] = {rows[i].StartTime, rows[i].EndTime, rows[i].MinimumTime, rows[i].MaximumTime};
        for (int t = 0; t < 4; ++t) {
            if (times[t] < Currency() || times[t] > hm(24)) {
                c.field = TKinmuCheck::RuleTime;
                c.row = int(i);
                c.time = t;
                c.message = QString::fromUtf8(kKinmuTimeRefused);
                return c;
            }
        }
    }
    return c;
}

void funcDataUseCheck(const db::Database& company, int key, QString& message, const QString& caption)
{
    message.clear();
    if (key == 0)
        return;
    // Set before the queries and cleared only after all three find nothing, so a database error on
    // the way leaves a text that refuses the deletion.
    message = QStringLiteral("データファイルの検索エラー");
    const QString head = QStringLiteral("選択した勤務体系の削除は行えません。,");
    auto calendarName = [](db::Query& q) { return q.field(0).asString(); };
    try {
        db::Query rotations(company, QStringLiteral("SELECT CalenderNM FROM mCalend WHERE Kinmu1 = :Kinmu1 OR Kinmu2 = :Kinmu2 "
                                                "OR Kinmu3 = :Kinmu3 OR Kinmu4 = :Kinmu4 OR Kinmu5 = :Kinmu5 "
                                                "GROUP BY CalenderNM ORDER BY CalenderNM"));
        for (int i = 1; i <= 5; ++i)
            rotations.bind(QStringLiteral("Kinmu%1").arg(i), key);
        QString list = funcUseListText(rotations, calendarName, QStringLiteral("カレンダー"));
        // Each entry starts with a comma, so even a calendar with an empty name makes the list
        // non-empty and blocks the deletion.
        if (!list.isEmpty()) {
            message = head + QStringLiteral("以下のカレンダーで選択した勤務体系は使用されています。,") + list;
            return;
        }
        db::Query days(company, QStringLiteral("SELECT C.CalenderNM FROM mCalend C INNER JOIN tCalDay D ON C.SearchKey = D.Calender "
                                               "WHERE D.Kinmu = :Kinmu GROUP BY C.CalenderNM ORDER BY C.CalenderNM"));
        days.bind(QStringLiteral("Kinmu"), key);
        list = funcUseListText(days, calendarName, QStringLiteral("カレンダー"));
        if (!list.isEmpty()) {
            message = head + QStringLiteral("以下のカレンダー（日別設定）で選択した勤務体系は使用されています。,") + list;
            return;
        }
        db::Query stamps(company, QStringLiteral("SELECT S.SyainCD, S.SyainNM FROM mSyain S INNER JOIN tTCStamp T ON S.SearchKey = T.Syain "
                                                 "WHERE T.Kinmu = :Kinmu GROUP BY S.SyainCD, S.SyainNM ORDER BY S.SyainCD, S.SyainNM"));
        stamps.bind(QStringLiteral("Kinmu"), key);
        list = funcUseListText(stamps, [](db::Query& q) { return q.field(0).asString() + QLatin1Char(':') + q.field(1).asString(); },
                        QStringLiteral("名"));
        if (!list.isEmpty()) {
            message = head + QStringLiteral("以下の社員の打刻データで選択した勤務体系は使用されています。,") + list;
            return;
        }
        message.clear();
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, QStringLiteral("funcDataUseCheck"));
    }
}

}  // namespace wd::attendance
