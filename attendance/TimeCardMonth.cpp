/*
 * Loads one employee's attendance month into a TTCMonth, writes it back, and supplies the lists,
 * labels and small stored settings that go with it. The load walks the calendar's days, puts each
 * stored stamp into the shared TCState, has the day computed there and copies the result into a
 * row before the next day overwrites it. The save goes the other way: it compares the rows with
 * what the tables hold and writes stamps, day values, month values and the approval mark. Load and
 * save both take the month from the global SGPeriod and the database from sgModule, so these must
 * be set, and stay the same, from a load to its save.
 */
#include "attendance/TimeCardMonth.h"

#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "platform/db/RowWriter.h"
#include "platform/db/Table.h"

#include <map>

namespace wd::attendance {

// Months before the open one are red. With kyuyoSyoriMM 5 the open month is 5 and months 1 to 4
// are red; once month 5 is finalised the open month is 6 and month 5 turns red too. A shown year
// after syoriNen gets no red month and the default openMonth.
TMonthButtons funcMonthButtons(int shownYear, int syoriNen, int kyuyoSyoriMM, bool finalised, int kyuyoKaisiMM)
{
    TMonthButtons b;
    if (shownYear == syoriNen) {
        // No month has been processed in this year yet, so nothing is red and the open month comes
        // from the salary start month.
        if (kyuyoSyoriMM <= 0) {
            b.openMonth = funcSGFirstSalaryMonth(kyuyoKaisiMM);
            return b;
        }
        int open = kyuyoSyoriMM + (finalised ? 1 : 0);
        for (int m = 1; m < open && m <= 12; ++m)
            b.red[size_t(m - 1)] = true;
        // Month 12 finalised gives 13, which has no button: the open month is held at 12 and
        // allClosed tells this state from a December that is still open.
        if (open >= 13) {
            b.red[11] = true;
            open = 12;
            b.allClosed = true;
        }
        b.openMonth = open;
        return b;
    }
    if (syoriNen > shownYear) {
        b.red.fill(true);
        b.openMonth = 12;
        b.allClosed = true;
    }
    return b;
}

// The era is the one in force on 31 December, so a year in which the era changes is labelled with
// the later era.
QString funcTCYearLabel(int year, const QString& caption)
{
    if (KaisyaDef.GengoKubun == 1)
        return QStringLiteral("%1年度").arg(year);
    return funcGenDtToGengo(caption, 1, encodeDate(year, 12, 31)) + QStringLiteral("年度");
}

// Gives none both when the table is empty and when the field is null, so a caller can't tell the
// two apart. The table and field names go into the SQL text as they are and must be fixed names
// from the code.
int funcSGOneRowRead(const db::Database& company, const char* table, const char* field, int none)
{
    db::Query q(company, QStringLiteral("SELECT \"%1\" FROM \"%2\"").arg(QLatin1String(field), QLatin1String(table)));
    q.open();
    return q.eof() || q.field(0).isNull() ? none : q.field(0).asInteger();
}

// Edits the first row, or appends one if the table is empty, so repeated writes never add a second
// row. Fields other than the given one keep their values in an existing row.
void procSGOneRowWrite(const db::Database& company, const char* table, const char* field, int value)
{
    db::Table t(company, QLatin1String(table));
    t.first();
    if (t.eof())
        t.append();
    else
        t.edit();
    t.field(QLatin1String(field)).setAsInteger(value);
    t.post();
}

// The stored order is checked here and not on writing: a value outside 0 to 7 reads as 0.
int funcSGSortRead(const db::Database& company)
{
    const int order = funcSGOneRowRead(company, "tSGSySor", "TimeStamp", 0);
    return order >= 0 && order <= 7 ? order : 0;
}

void procSGSortWrite(const db::Database& company, int order)
{
    procSGOneRowWrite(company, "tSGSySor.db", "TimeStamp", order);
}

// The result is -1 while no selection has been stored.
int funcSGBumonRead(const db::Database& company)
{
    return funcSGOneRowRead(company, "tSGBuSel", "Bumon", -1);
}

void procSGBumonWrite(const db::Database& company, int bumon)
{
    procSGOneRowWrite(company, "tSGBuSel.db", "Bumon", bumon);
}

std::vector<TTCEmployee> funcTCEmployees(const db::Database& company, int order)
{
    QStringList sql;
    procSyainSQLMake(sql, order);
    // The employees' conditions and order as every attendance list has
    // them, but only the fields a line shows: the employee row is some two
    // hundred fields wide, and every field read is kept for each row.
    sql[0] = QStringLiteral("SELECT S.SearchKey, S.SyainCD, S.SyainNM, S.Bumon, S.NyusyaDay, S.TaisyokuDay, S.KyusyokuEDay,"
                            " S.SyugyoKbn, B.BumonNM1, B.BumonNM2, B.BumonNM3, B.BumonNM4 FROM \"mSyain.DB\" S INNER JOIN"
                            " \"mBumon.DB\" B ON (S.Bumon = B.SearchKey)");
    db::Query q(company, sql.join(QLatin1Char('\n')));
    q.bindNull(QStringLiteral("TaisyokuDay1"));
    q.bindDateTime(QStringLiteral("TaisyokuDay2"), funcSGSimebiGet());
    q.bindDateTime(QStringLiteral("Simebi1"), funcYMDToDate(SGPeriod.SGStartYMD));
    q.bindDateTime(QStringLiteral("Simebi2"), funcYMDToDate(SGPeriod.SGEndYMD));
    std::vector<TTCEmployee> out;
    for (q.open(); !q.eof(); q.next()) {
        TTCEmployee e;
        e.key = q.field(QStringLiteral("SearchKey")).asInteger();
        e.code = q.field(QStringLiteral("SyainCD")).asString();
        e.name = q.field(QStringLiteral("SyainNM")).asString();
        QStringList names;
        // Fields 8 to 11 are BumonNM1 to BumonNM4 by their place in the SELECT list above; a field
        // put in before them shifts these numbers. Empty names still add their separating space.
        for (int i = 8; i <= 11; ++i)
            names << q.field(i).asString();
        e.bumon = names.join(QLatin1Char(' '));
        e.bumonKey = q.field(QStringLiteral("Bumon")).asInteger();
        // Dates become yyyymmdd integers, with 0 for a null date.
        auto ymd = [&](const char* field) {
            const db::Field f = q.field(QLatin1String(field));
            return f.isNull() ? 0 : funcDateToYMD(f.asDateTime());
        };
        e.nyusya = ymd("NyusyaDay");
        e.taisyoku = ymd("TaisyokuDay");
        e.kyusyokuEnd = ymd("KyusyokuEDay");
        e.syugyoKbn = q.field(QStringLiteral("SyugyoKbn")).asInteger();
        out.push_back(e);
    }
    return out;
}

namespace {

// One stored value of an item: calc is what the computation gave, disp what is shown, and hand
// marks that the shown value was entered over the computed one.
struct TStoredValue {
    bool hand = false;
    Currency calc, disp;
};

// The outer key is Hizuke, the inner one Komoku. Both ends of the range are included. In tTCValMM
// Hizuke holds the month key rather than a day, so a month is read by passing SGGetudo as both
// ends.
std::map<int, std::map<int, TStoredValue>> storedValues(const db::Database& company, const char* table, int syain, int from, int to)
{
    std::map<int, std::map<int, TStoredValue>> out;
    db::Query q(company, QStringLiteral("SELECT Hizuke, Komoku, HandFlg, Value_Calc, Value_Disp FROM %1 WHERE Syain = :S AND "
                                        "Hizuke >= :A AND Hizuke <= :B")
                             .arg(QLatin1String(table)));
    q.bind(QStringLiteral("S"), syain);
    q.bind(QStringLiteral("A"), from);
    q.bind(QStringLiteral("B"), to);
    for (q.open(); !q.eof(); q.next())
        out[q.field(0).asInteger()][q.field(1).asInteger()] = {q.field(2).asBoolean(), Currency::fromDouble(q.field(3).asFloat()),
                                                               Currency::fromDouble(q.field(4).asFloat())};
    return out;
}

}  // namespace

// Returns the message for the first thing that keeps the card from being shown, or an empty string
// when nothing is missing. The checks go from the employee's calendar to its days in the month to
// the patterns of those days, as each makes sense only once the one before has passed.
QString funcTimeCardMissing(const db::Database& company, int syain)
{
    db::Query q(company, QStringLiteral("SELECT G.Calender, C.Searchkey, C.CalenderNM FROM mSGSyain G LEFT JOIN mCalend C ON "
                                        "C.Searchkey = G.Calender WHERE G.SearchKey = :S"));
    q.bind(QStringLiteral("S"), syain);
    q.open();
    // The left join leaves C.Searchkey null when the employee points to a calendar that no longer
    // exists, which counts as having none.
    if (q.eof() || q.field(0).asInteger() == 0 || q.field(1).isNull())
        return QStringLiteral("この社員にはカレンダーが設定されていません。\n"
                              "就業管理の「社員就業設定」で、この社員のカレンダーを設定して下さい。");
    const int calender = q.field(0).asInteger();
    const QString name = q.field(2).asString();
    // An aggregate without GROUP BY gives one row even when no day matches, so there is no check
    // for eof. The SUM is null in that case, which is why the count is tested first. One day with
    // an existing pattern is enough to pass the last check.
    db::Query days(company, QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN K.Searchkey IS NULL THEN 0 ELSE 1 END) FROM tCalDay D "
                                           "LEFT JOIN mKinmu K ON K.Searchkey = D.Kinmu WHERE D.Calender = :C AND D.Getudo = :G"));
    days.bind(QStringLiteral("C"), calender);
    days.bind(QStringLiteral("G"), SGPeriod.SGGetudo);
    days.open();
    if (days.field(0).asInteger() == 0)
        return QStringLiteral("カレンダー『%1』には当月の日付がありません。\n"
                              "就業管理の「カレンダー設定」で、このカレンダーの当年度の日付を作成して下さい。")
            .arg(name);
    if (days.field(1).asInteger() == 0)
        return QStringLiteral("カレンダー『%1』の当月の日に勤務体系が設定されていません。\n"
                              "就業管理の「勤務体系設定」で勤務体系を登録し、「カレンダー設定」で日に割り当てて下さい。")
            .arg(name);
    return QString();
}

// False means there is no month to show: the employee's Locate is -1 or 1, or the calendar has no
// days in the month. By then month has already been reset and partly filled, so the caller must
// not use it as a loaded month. Days that could not be computed don't make the load fail; their
// dates go to failedDays if it is given.
bool procTimeCardLoad(TTCMonth& month, int syain, bool closed, const TJiyuuList& reasons, const TSGKLink& links,
                      QList<int>* failedDays)
{
    month = TTCMonth{};
    month.Syain = syain;
    month.Closed = closed;
    month.ApprovalMode = SGPeriod.SGSyouninUse;
    procSyukeiClear(0);
    const db::Database company = sgModule().database();
    month.Locate = funcTCLocate(syain);
    if (month.Locate == -1 || month.Locate == 1)
        return false;
    TdmSG& m = sgModule();
    // Reads the current row of tblSyaSyu, as procCalenderRead does with tblCalender. Nothing here
    // moves these tables, so both reads have to come after funcTCLocate.
    month.Calender = m.tblSyaSyu.field(QStringLiteral("Calender")).asInteger();
    TCalender cal;
    procCalenderRead(cal, m.tblCalender);
    month.MDesign = cal.MDesign;
    month.Approved = TCState.MonthHead.SyouninFlg;
    {
        db::Query q(company, QStringLiteral("SELECT B.BumonNM1, B.BumonNM2, B.BumonNM3, B.BumonNM4 FROM mSyain S JOIN mBumon B ON "
                                            "S.Bumon = B.SearchKey WHERE S.SearchKey = :S"));
        q.bind(QStringLiteral("S"), syain);
        q.open();
        if (!q.eof())
            month.BumonText = QStringList{q.field(0).asString(), q.field(1).asString(), q.field(2).asString(), q.field(3).asString()}
                                  .join(QLatin1Char(' '));
    }
    // This is a copy, so the calendar used for the days below stays the same whatever later calls
    // do to TCState.
    const TTCHead head = TCState.MonthHead;
    procKomokuLoad();
    month.Items = funcTCItems(links);

    const std::vector<TCalDayT> days = funcCalDaysRead(company, head.Calender, SGPeriod.SGGetudo);
    if (days.empty())
        return false;
    // The first and last day bound the range queries, so the days must come in date order.
    const int d1 = days.front().Hizuke, d2 = days.back().Hizuke;
    const std::map<int, TTCStamp> stamps = funcTCStampsRead(company, syain, d1, d2);
    const auto values = storedValues(company, "tTCValDD", syain, d1, d2);
    bool anyItem = false;
    for (int k : month.Items.Key)
        anyItem = anyItem || k != 0;
    for (const TCalDayT& d : days) {
        TTCDayRow row;
        row.Hizuke = d.Hizuke;
        row.Youbi = d.Youbi;
        row.KyuujituNM = d.KyuujituNM;
        row.Kinmu = d.Kinmu;
        row.KinmuKbn = d.Kyuujitu;
        // Stored stamps are used only when Locate is 9; otherwise each row shows just the
        // calendar's day.
        const auto st = month.Locate == 9 ? stamps.find(d.Hizuke) : stamps.end();
        if (st != stamps.end()) {
            // DayStamp is both input and output: the stored stamp goes in, the calculation fills
            // its derived fields, and s reads them back below. st->second stays as stored, so what
            // was entered is taken from it and what was adjusted from s.
            TCState.DayStamp = st->second;
            // A closed month, an approved month or an approved day isn't computed again and goes
            // through funcTimeCardNotCalc instead.
            const bool compute = !closed && !month.Approved && !st->second.SyouninFlg;
            const bool ok = compute ? funcTimeCardCalc(st->second.Calender) : funcTimeCardNotCalc(st->second.Calender);
            if (!ok && failedDays)
                failedDays->append(d.Hizuke);
            const TTCStamp& s = TCState.DayStamp;
            // A stamp saved under another calendar doesn't override the day's pattern and day
            // kind; the row then keeps those of the current calendar.
            if (month.Calender == st->second.Calender) {
                row.Kinmu = st->second.Kinmu;
                row.KinmuKbn = st->second.KinmuKbn;
            }
            // The key is kept beside the list index because the index depends on the reasons list
            // passed in. Saving writes this key back unless the user changed the reason.
            row.LoadedJiyuu = st->second.Jiyuu;
            row.JiyuuIndex = reasons.indexOf(st->second.Jiyuu);
            row.Syounin = st->second.SyouninFlg;
            row.Stamp = {st->second.In, st->second.Out, st->second.GoOut, st->second.GoIn};
            row.Adjusted = {s.InDisp, s.OutDisp, s.GoOutDisp, s.GoInDisp};
            const auto v = values.find(d.Hizuke);
            // Values are filled only for a day that has stored value rows. Calc comes from the day
            // just processed and not from the stored calc; the stored row contributes only its
            // hand mark and, if that is set, the shown value.
            if (anyItem && v != values.end()) {
                row.HasValues = true;
                for (size_t k = 0; k < 20; ++k) {
                    if (month.Items.Key[k] == 0)
                        continue;
                    row.Calc[k] = row.Shown[k] = TCState.DayItems[k].Value;
                    const auto r = v->second.find(month.Items.Key[k]);
                    if (r != v->second.end() && r->second.hand) {
                        row.Green[k] = true;
                        row.Shown[k] = r->second.disp;
                    }
                }
            }
        }
        month.Rows.push_back(row);
    }
    // Both ends of the range are the month key, so the map holds at most one entry and begin() is
    // that month.
    const auto mm = storedValues(company, "tTCValMM", syain, SGPeriod.SGGetudo, SGPeriod.SGGetudo);
    if (!mm.empty()) {
        for (size_t k = 0; k < 20; ++k) {
            const auto r = mm.begin()->second.find(month.Items.Key[k]);
            if (month.Items.Key[k] != 0 && r != mm.begin()->second.end()) {
                month.MonthHand[k] = r->second.hand;
                month.MonthCalc[k] = r->second.calc;
                month.MonthShown[k] = r->second.disp;
            }
        }
    }
    // The overtime step is needed only if the header carries at least one of the four 45 or 60
    // hour items. Empty slots are left out so that a link of 0 can't match them.
    bool anyLink = false;
    for (int k : month.Items.Key)
        anyLink = anyLink || (k != 0 && (k == links.Normal45Time || k == links.Sinya45Time || k == links.Normal60Time || k == links.Sinya60Time));
    if (month.editable() && anyLink)
        procOverTime4560Grid(month, links, reasons);
    // Comes after the stored month values and the overtime step, so the sums start from a month
    // that already holds both.
    procSumCalcAll(month, true);
    for (TTCDayRow& row : month.Rows)
        procRowEnable(month, row);
    return true;
}

// Prepared once, then bound and run for each row by procStampRowWrite. A row with the same unique
// key is replaced as a whole, so a column not named here falls back to its default. "In" is quoted
// because it is an SQL keyword.
db::Query funcStampRowQuery(const db::Database& company)
{
    return db::Query(company, QStringLiteral("INSERT OR REPLACE INTO tTCStamp (Syain, Hizuke, Calender, Kinmu, KinmuKbn, Jiyuu, \"In\", "
                                             "Out, GoOut, GoIn, TSNeedFlg, TSFinKbn, SyouninFlg) VALUES (:S, :H, :C, :K, :B, :J, :I, "
                                             ":O, :GO, :GI, :N, :F, :A)"));
}

// Stores the times as entered, not the adjusted ones, which each load derives anew. The calendar
// is written with the row because the load compares it to decide whether the row's pattern still
// applies.
void procStampRowWrite(db::Query& stamp, int syain, int calender, const TTCDayRow& row, const TJiyuuList& reasons)
{
    // An unchanged reason is written from the loaded key, so a reason that isn't in the list
    // survives the save.
    const int jiyuu = row.JiyuuChanged ? reasons.keyOf(row.JiyuuIndex) : row.LoadedJiyuu;
    // TSNeedFlg is 1 only on day kind 0, and TSFinKbn is the result of the stamp check on the
    // values being saved.
    const QVariantMap v = {{QStringLiteral("S"), syain},
                           {QStringLiteral("H"), row.Hizuke},
                           {QStringLiteral("C"), calender},
                           {QStringLiteral("K"), row.Kinmu},
                           {QStringLiteral("B"), row.KinmuKbn},
                           {QStringLiteral("J"), jiyuu},
                           {QStringLiteral("I"), row.Stamp[0].toDouble()},
                           {QStringLiteral("O"), row.Stamp[1].toDouble()},
                           {QStringLiteral("GO"), row.Stamp[2].toDouble()},
                           {QStringLiteral("GI"), row.Stamp[3].toDouble()},
                           {QStringLiteral("N"), row.KinmuKbn == 0 ? 1 : 0},
                           {QStringLiteral("F"), funcStampCheck(jiyuu, row.Stamp[0], row.Stamp[1], row.Stamp[2], row.Stamp[3])},
                           {QStringLiteral("A"), row.Syounin ? 1 : 0}};
    for (auto it = v.begin(); it != v.end(); ++it)
        stamp.bind(it.key(), it.value());
    stamp.execSQL();
}

// A closed month or one without rows is left untouched. Day values are compared with the stored
// ones and only differences written, while stamps and month values are written anew each time.
void procTimeCardSave(const TTCMonth& month, const TJiyuuList& reasons)
{
    if (month.Closed || month.Rows.empty())
        return;
    const db::Database company = sgModule().database();
    const int syain = month.Syain;
    QVariantList keys;
    for (int k : month.Items.Key)
        if (k != 0)
            keys << k;
    db::Query stamp = funcStampRowQuery(company);
    // Read once before the loop. The deletes in the loop remove only items that aren't on the
    // header, so the entries looked up for header items remain true.
    const auto stored = storedValues(company, "tTCValDD", syain, month.Rows.front().Hizuke, month.Rows.back().Hizuke);
    db::RowWriter ins(company, QStringLiteral("tTCValDD"));
    db::Query upd(company, QStringLiteral("UPDATE tTCValDD SET SyoriFlg = 0, HandFlg = :F, Value_Calc = :C, Value_Disp = :D "
                                          "WHERE Syain = :S AND Hizuke = :H AND Komoku = :K"));
    for (const TTCDayRow& row : month.Rows) {
        procStampRowWrite(stamp, syain, month.Calender, row, reasons);
        {
            // Drops the day's values of items no longer on the header. Without any header item
            // there is no list to bind, and all values of the day go.
            db::Query del(company);
            if (keys.isEmpty()) {
                del.setSQL(QStringLiteral("DELETE FROM tTCValDD WHERE Syain = :S AND Hizuke = :H"));
            } else {
                del.setSQL(QStringLiteral("DELETE FROM tTCValDD WHERE Syain = :S AND Hizuke = :H AND Komoku NOT IN (:K)"));
                del.bindList(QStringLiteral("K"), keys);
            }
            del.bind(QStringLiteral("S"), syain);
            del.bind(QStringLiteral("H"), row.Hizuke);
            del.execSQL();
        }
        const auto day = stored.find(row.Hizuke);
        for (size_t k = 0; k < 20; ++k) {
            const int key = month.Items.Key[k];
            if (key == 0)
                continue;
            // An entry counts as made by hand when it differs from the computed value after the
            // cut to two decimals. With 7.45 computed, 8.00 shown sets the mark; entering 7.45
            // again clears it.
            const Currency shown = funcCut2(row.Shown[k]);
            const bool hand = row.Calc[k] != shown;
            const TStoredValue* have = nullptr;
            if (day != stored.end()) {
                const auto r = day->second.find(key);
                if (r != day->second.end())
                    have = &r->second;
            }
            if (!have) {
                ins.add({QString::number(syain), QString::number(row.Hizuke), QString::number(key), QStringLiteral("False"),
                         hand ? QStringLiteral("True") : QStringLiteral("False"), QString::number(row.Calc[k].toDouble(), 'g', 15),
                         QString::number(shown.toDouble(), 'g', 15)});
            } else if (have->calc != row.Calc[k] || have->disp != shown) {
                // Reached only if one of the two values changed. An unchanged row keeps its
                // SyoriFlg, while a changed one has it set back to 0.
                upd.bind(QStringLiteral("S"), syain);
                upd.bind(QStringLiteral("H"), row.Hizuke);
                upd.bind(QStringLiteral("K"), key);
                upd.bind(QStringLiteral("F"), hand ? 1 : 0);
                upd.bind(QStringLiteral("C"), row.Calc[k].toDouble());
                upd.bind(QStringLiteral("D"), shown.toDouble());
                upd.execSQL();
            }
        }
    }
    {
        // Month values are deleted and inserted again rather than compared, which also removes
        // those of items no longer on the header.
        db::Query del(company, QStringLiteral("DELETE FROM tTCValMM WHERE Syain = :S AND Hizuke = :G"));
        del.bind(QStringLiteral("S"), syain);
        del.bind(QStringLiteral("G"), SGPeriod.SGGetudo);
        del.execSQL();
    }
    db::RowWriter mm(company, QStringLiteral("tTCValMM"));
    for (size_t k = 0; k < 20; ++k) {
        if (month.Items.Key[k] == 0)
            continue;
        // The same rule as for the days: a shown value that differs from the computed one is
        // marked as made by hand.
        const Currency shown = funcCut2(month.MonthShown[k]);
        mm.add({QString::number(syain), QString::number(SGPeriod.SGGetudo), QString::number(month.Items.Key[k]), QStringLiteral("False"),
                month.MonthCalc[k] != shown ? QStringLiteral("True") : QStringLiteral("False"),
                QString::number(month.MonthCalc[k].toDouble(), 'g', 15), QString::number(shown.toDouble(), 'g', 15)});
    }
    // Only updates: if the employee has no header row for the month, the approval isn't stored.
    db::Query head(company, QStringLiteral("UPDATE tTCHead SET SyouninFlg = :A WHERE Hizuke = :G AND Syain = :S"));
    head.bind(QStringLiteral("A"), month.Approved ? 1 : 0);
    head.bind(QStringLiteral("G"), SGPeriod.SGGetudo);
    head.bind(QStringLiteral("S"), syain);
    head.execSQL();
}

// Offers only the patterns that share the calendar's MDesign, in key order; the list is empty when
// there are none.
std::vector<TKinmuChoice> funcKinmuChgList(const db::Database& company, int mDesign)
{
    std::vector<TKinmuChoice> out;
    db::Query q(company, QStringLiteral("SELECT Searchkey, KinmuNM, Higawari, Tyokkou, Tyokki FROM mKinmu WHERE MDesign = :D "
                                        "ORDER BY Searchkey"));
    q.bind(QStringLiteral("D"), mDesign);
    for (q.open(); !q.eof(); q.next())
        out.push_back({q.field(0).asInteger(), q.field(1).asString(), Currency::fromDouble(q.field(2).asFloat()),
                       Currency::fromDouble(q.field(3).asFloat()), Currency::fromDouble(q.field(4).asFloat())});
    return out;
}

// Day kinds 0, 1 and 2 index the texts, and another value adds none. A holiday name of blanks only
// is left out, but one that is shown is added untrimmed.
QString funcKinmuChgDayText(const QString& dayText, const QString& holidayName, int kinmuKbn)
{
    static const char* const kinds[] = {" - 勤務日", " - 所定休日", " - 法定休日"};
    QString out = dayText;
    if (kinmuKbn >= 0 && kinmuKbn <= 2)
        out += QString::fromUtf8(kinds[kinmuKbn]);
    if (!funcTrim(holidayName).isEmpty())
        out += QStringLiteral(" (") + holidayName + QStringLiteral(")");
    return out;
}

// Short forms of the same three day kinds; empty for a value outside 0 to 2.
QString funcKinmuKbnText(int kinmuKbn)
{
    static const char* const kinds[] = {"勤務", "所休", "法休"};
    return kinmuKbn >= 0 && kinmuKbn <= 2 ? QString::fromUtf8(kinds[kinmuKbn]) : QString();
}

// ymd is yyyymmdd: for 20240305, dividing by 100 gives 202403, whose remainder by 100 is month 3,
// and the day is 5, so the label starts " 3/ 5 ". youbi counts from 1 for Sunday to 7 for
// Saturday; another value leaves the weekday out.
QString funcTCDayLabel(int ymd, int youbi)
{
    static const char* const days[] = {"(日)", "(月)", "(火)", "(水)", "(木)", "(金)", "(土)"};
    QString out = QString::asprintf("%2d/%2d ", ymd / 100 % 100, ymd % 100);
    if (youbi >= 1 && youbi <= 7)
        out += QString::fromUtf8(days[youbi - 1]);
    return out;
}

}  // namespace wd::attendance
