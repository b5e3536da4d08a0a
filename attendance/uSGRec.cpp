/*
 * Copies attendance rows between the database and plain records, field by field by name, and works
 * out which days and which month an attendance period covers. The readers accept any dataset, so a
 * table row and a query row fill a record the same way; the writers set fields on a table's
 * current row and leave opening the edit and posting to the caller. Below these stand the SQL
 * texts for the employee lists and the services that detach a calendar or delete an employee's
 * rows. The period state is shared by the whole program and must be loaded before the deletion
 * that starts from the current period.
 */
#include "attendance/uSGRec.h"

#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <array>

namespace wd::attendance {

// These hold their declared defaults until the control row and the links are read, so a zero date
// or month key here means not loaded yet, not an open period.
TSGPeriod SGPeriod;
TSGKLink SGKLink;
int SGBumonKey = -1;

namespace {

// Sunday comes first to match the second index of TCalender::Kyuujitu; another order would attach
// the days off to the wrong weekdays.
const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Builds the name of a numbered field. The columns count from 1 and the arrays from 0, so callers
// pass i + 1: index 0 of KyukeiStart is the field KyukeiStart1.
QString n(const char* base, int i)
{
    return QLatin1String(base) + QString::number(i);
}

// The column holds a floating-point number. Turning it into fixed-point Currency here lets times
// be compared exactly later, as funcTCStampSame does.
Currency timeOf(db::Dataset& t, const QString& field)
{
    return Currency::fromDouble(t.field(field).asFloat());
}

Currency timeOf(db::Dataset& t, const char* field)
{
    return timeOf(t, QLatin1String(field));
}

int intOf(db::Dataset& t, const char* field)
{
    return t.field(QLatin1String(field)).asInteger();
}

void setTime(db::Table& t, const QString& field, Currency v)
{
    t.field(field).setAsFloat(v.toDouble());
}

void setTime(db::Table& t, const char* field, Currency v)
{
    setTime(t, QLatin1String(field), v);
}

void setInt(db::Table& t, const char* field, int v)
{
    t.field(QLatin1String(field)).setAsInteger(v);
}

// Week and day are array indexes and are not range-checked: (0, 0) gives Kyuujitu1Sun and (4, 6)
// gives Kyuujitu5Sat.
QString weekdayField(int week, int day)
{
    return QStringLiteral("Kyuujitu%1%2").arg(week + 1).arg(QLatin1String(kDays[day]));
}

}  // namespace

// ---------------------------------------------------------------------------
// Records

void procKinmuClear(TKinmu& kinmu)
{
    kinmu = TKinmu{};
}

// Leaves WorkStart and WorkEnd alone because they have no column. A record reused for another
// pattern keeps the old working values unless procKinmuClear runs first.
void procKinmuRead(TKinmu& k, db::Dataset& t)
{
    k.Searchkey = intOf(t, "Searchkey");
    k.Sortkey = t.field(QStringLiteral("SortKey")).asFloat();
    k.KinmuNM = t.field(QStringLiteral("KinmuNM")).asString();
    k.MDesign = intOf(t, "MDesign");
    k.Syubetsu = intOf(t, "Syubetsu");
    k.SyukkinKbn = intOf(t, "SyukkinKbn");
    k.Higawari = timeOf(t, "Higawari");
    k.Tyokkou = timeOf(t, "Tyokkou");
    k.Tyokki = timeOf(t, "Tyokki");
    k.MaeEnd = timeOf(t, "MaeEnd");
    k.AtoStart = timeOf(t, "AtoStart");
    k.TiSouKbn = intOf(t, "TiSouKbn");
    k.TiSouHoriKbn = intOf(t, "TiSouHoriKbn");
    k.TiSouHasuuTani = intOf(t, "TiSouHasuuTani");
    k.TiSouHasuuKbn = intOf(t, "TiSouHasuuKbn");
    for (int i = 0; i < 4; ++i) {
        k.KyukeiStart[size_t(i)] = timeOf(t, n("KyukeiStart", i + 1));
        k.KyukeiEnd[size_t(i)] = timeOf(t, n("KyukeiEnd", i + 1));
    }
}

// Sets the fields of the current row without edit or post, so the caller must have the table in an
// editing state and post afterwards. A field added here needs its counterpart in procKinmuRead, or
// it is lost on the next load and save.
void procKinmuWrite(db::Table& t, const TKinmu& k)
{
    setInt(t, "Searchkey", k.Searchkey);
    t.field(QStringLiteral("SortKey")).setAsFloat(k.Sortkey);
    t.field(QStringLiteral("KinmuNM")).setAsString(k.KinmuNM);
    setInt(t, "MDesign", k.MDesign);
    setInt(t, "Syubetsu", k.Syubetsu);
    setInt(t, "SyukkinKbn", k.SyukkinKbn);
    setTime(t, "Higawari", k.Higawari);
    setTime(t, "Tyokkou", k.Tyokkou);
    setTime(t, "Tyokki", k.Tyokki);
    setTime(t, "MaeEnd", k.MaeEnd);
    setTime(t, "AtoStart", k.AtoStart);
    setInt(t, "TiSouKbn", k.TiSouKbn);
    setInt(t, "TiSouHoriKbn", k.TiSouHoriKbn);
    setInt(t, "TiSouHasuuTani", k.TiSouHasuuTani);
    setInt(t, "TiSouHasuuKbn", k.TiSouHasuuKbn);
    for (int i = 0; i < 4; ++i) {
        setTime(t, n("KyukeiStart", i + 1), k.KyukeiStart[size_t(i)]);
        setTime(t, n("KyukeiEnd", i + 1), k.KyukeiEnd[size_t(i)]);
    }
}

void procCalenderInit(TCalender& c)
{
    c = TCalender{};
    c.KinmuCnt = 1;
}

// Reads the whole 5 by 7 grid of days off whatever KyuujituKbn says, so settings for weeks not in
// use survive a load and save.
void procCalenderRead(TCalender& c, db::Dataset& t)
{
    c.Searchkey = intOf(t, "Searchkey");
    c.Sortkey = t.field(QStringLiteral("SortKey")).asFloat();
    c.CalenderNM = t.field(QStringLiteral("CalenderNM")).asString();
    c.MDesign = intOf(t, "MDesign");
    c.Simebi = intOf(t, "Simebi");
    c.SimebiKbn = intOf(t, "SimebiKbn");
    c.KyuujituMUse = intOf(t, "KyuujituMUse");
    c.KyuujituKbn = intOf(t, "KyuujituKbn");
    for (int w = 0; w < 5; ++w)
        for (int d = 0; d < 7; ++d)
            c.Kyuujitu[size_t(w)][size_t(d)] = t.field(weekdayField(w, d)).asInteger();
    c.KinmuSetKbn = intOf(t, "KinmuSetKbn");
    c.KinmuCnt = intOf(t, "KinmuCnt");
    // All seven slots are copied, not just the first KinmuCnt. Stopping at the count would drop
    // the lead-in in slot 6 whenever the rotation is shorter.
    for (int i = 0; i < 7; ++i) {
        c.Kinmu[size_t(i)] = t.field(n("Kinmu", i + 1)).asInteger();
        c.KinmuKankaku[size_t(i)] = t.field(n("KinmuKankaku", i + 1)).asInteger();
        c.KinmuNext[size_t(i)] = t.field(n("KinmuNext", i + 1)).asInteger();
        c.KinmuKankakuNext[size_t(i)] = t.field(n("KinmuKankakuNext", i + 1)).asInteger();
    }
    c.TimeStampTani = intOf(t, "TimeStampTani");
    c.SumKbn = intOf(t, "SumKbn");
    c.TiSouHasuuTani = intOf(t, "TiSouHasuuTani");
    c.TiSouHasuuKbn = intOf(t, "TiSouHasuuKbn");
}

void procCalenderWrite(db::Table& t, const TCalender& c)
{
    setInt(t, "Searchkey", c.Searchkey);
    t.field(QStringLiteral("SortKey")).setAsFloat(c.Sortkey);
    t.field(QStringLiteral("CalenderNM")).setAsString(c.CalenderNM);
    setInt(t, "MDesign", c.MDesign);
    setInt(t, "Simebi", c.Simebi);
    setInt(t, "SimebiKbn", c.SimebiKbn);
    setInt(t, "KyuujituMUse", c.KyuujituMUse);
    setInt(t, "KyuujituKbn", c.KyuujituKbn);
    for (int w = 0; w < 5; ++w)
        for (int d = 0; d < 7; ++d)
            t.field(weekdayField(w, d)).setAsInteger(c.Kyuujitu[size_t(w)][size_t(d)]);
    setInt(t, "KinmuSetKbn", c.KinmuSetKbn);
    setInt(t, "KinmuCnt", c.KinmuCnt);
    for (int i = 0; i < 7; ++i) {
        t.field(n("Kinmu", i + 1)).setAsInteger(c.Kinmu[size_t(i)]);
        t.field(n("KinmuKankaku", i + 1)).setAsInteger(c.KinmuKankaku[size_t(i)]);
        t.field(n("KinmuNext", i + 1)).setAsInteger(c.KinmuNext[size_t(i)]);
        t.field(n("KinmuKankakuNext", i + 1)).setAsInteger(c.KinmuKankakuNext[size_t(i)]);
    }
    setInt(t, "TimeStampTani", c.TimeStampTani);
    setInt(t, "SumKbn", c.SumKbn);
    setInt(t, "TiSouHasuuTani", c.TiSouHasuuTani);
    setInt(t, "TiSouHasuuKbn", c.TiSouHasuuKbn);
}

void procCalDayRead(TCalDayT& d, db::Dataset& t)
{
    d.Calender = intOf(t, "Calender");
    d.Getudo = intOf(t, "Getudo");
    d.Hizuke = intOf(t, "Hizuke");
    d.Youbi = intOf(t, "Youbi");
    d.Kyuujitu = intOf(t, "Kyuujitu");
    d.KyuujituNM = t.field(QStringLiteral("KyuujituNM")).asString();
    d.Kinmu = intOf(t, "Kinmu");
}

void procCalDayWrite(db::Table& t, const TCalDayT& d)
{
    setInt(t, "Calender", d.Calender);
    setInt(t, "Getudo", d.Getudo);
    setInt(t, "Hizuke", d.Hizuke);
    setInt(t, "Youbi", d.Youbi);
    setInt(t, "Kyuujitu", d.Kyuujitu);
    t.field(QStringLiteral("KyuujituNM")).setAsString(d.KyuujituNM);
    setInt(t, "Kinmu", d.Kinmu);
}

// A month without stored days gives an empty vector, not an error. Callers can rely on date order
// because the query sorts by Hizuke, not because of how the rows were stored.
std::vector<TCalDayT> funcCalDaysRead(const db::Database& company, int calender, int getudo)
{
    std::vector<TCalDayT> days;
    db::Query q(company, QStringLiteral("SELECT * FROM tCalDay WHERE Calender = :C AND Getudo = :G ORDER BY Hizuke"));
    q.bind(QStringLiteral("C"), calender);
    q.bind(QStringLiteral("G"), getudo);
    for (q.open(); !q.eof(); q.next()) {
        TCalDayT d;
        procCalDayRead(d, q);
        days.push_back(d);
    }
    return days;
}

THeadNames::THeadNames()
{
    for (int i = 0; i < 20; ++i) {
        key[size_t(i)] = n("KintaiKey", i + 1);
        name[size_t(i)] = n("KintaiNM", i + 1);
        unit[size_t(i)] = n("ItemTani", i + 1);
    }
}

// The names are built on the first call and live until the program ends, so the reference may be
// kept. C++ guarantees that this initialisation happens once even with several threads.
const THeadNames& headNames()
{
    static const THeadNames names;
    return names;
}

// Looks up all 62 fields by name for a single row. A loop over many rows should build one
// TTCHeadFields and call its read for each row.
void procTCHeadRead(TTCHead& h, db::Dataset& t)
{
    TTCHeadFields(t).read(h);
}

TTCHeadFields::TTCHeadFields(db::Dataset& t)
    : calender_(t.field(QStringLiteral("Calender"))), syouninFlg_(t.field(QStringLiteral("SyouninFlg")))
{
    const THeadNames& names = headNames();
    for (size_t i = 0; i < 20; ++i) {
        key_[i] = t.field(names.key[i]);
        name_[i] = t.field(names.name[i]);
        unit_[i] = t.field(names.unit[i]);
    }
}

// Reads whatever row the dataset stands on at the moment of the call, so one object serves a whole
// walk. The dataset must outlive it.
void TTCHeadFields::read(TTCHead& h) const
{
    h.Calender = calender_.asInteger();
    h.SyouninFlg = syouninFlg_.asBoolean();
    for (size_t i = 0; i < 20; ++i) {
        h.KintaiKey[i] = key_[i].asInteger();
        h.KintaiNM[i] = name_[i].asString();
        h.ItemTani[i] = unit_[i].asInteger();
    }
}

void procTCStampInit(TTCStamp& s)
{
    s = TTCStamp{};
    s.TSNeedFlg = true;
}

void procTCStampRead(TTCStamp& s, db::Dataset& t)
{
    TTCStampFields(t).read(s);
}

TTCStampFields::TTCStampFields(db::Dataset& t)
    : syain_(t.field(QStringLiteral("Syain"))),
      hizuke_(t.field(QStringLiteral("Hizuke"))),
      calender_(t.field(QStringLiteral("Calender"))),
      kinmu_(t.field(QStringLiteral("Kinmu"))),
      kinmuKbn_(t.field(QStringLiteral("KinmuKbn"))),
      jiyuu_(t.field(QStringLiteral("Jiyuu"))),
      syouninFlg_(t.field(QStringLiteral("SyouninFlg"))),
      tsNeedFlg_(t.field(QStringLiteral("TSNeedFlg"))),
      tsFinKbn_(t.field(QStringLiteral("TSFinKbn"))),
      in_(t.field(QStringLiteral("In"))),
      out_(t.field(QStringLiteral("Out"))),
      goOut_(t.field(QStringLiteral("GoOut"))),
      goIn_(t.field(QStringLiteral("GoIn")))
{
}

// Fills the stored values and leaves the derived ones (positions, lateness, hours worked) as they
// were. Use a fresh or initialised record, or figures from another day remain in it.
void TTCStampFields::read(TTCStamp& s) const
{
    s.Syain = syain_.asInteger();
    s.Hizuke = hizuke_.asInteger();
    s.Calender = calender_.asInteger();
    s.Kinmu = kinmu_.asInteger();
    s.KinmuKbn = kinmuKbn_.asInteger();
    s.Jiyuu = jiyuu_.asInteger();
    s.SyouninFlg = syouninFlg_.asBoolean();
    s.TSNeedFlg = tsNeedFlg_.asBoolean();
    s.TSFinKbn = tsFinKbn_.asInteger();
    s.In = Currency::fromDouble(in_.asFloat());
    s.Out = Currency::fromDouble(out_.asFloat());
    s.GoOut = Currency::fromDouble(goOut_.asFloat());
    s.GoIn = Currency::fromDouble(goIn_.asFloat());
}

// Both end days are included, and d1 after d2 gives an empty map. Days without a row are absent
// from the map, so look them up with find; operator[] would add a blank stamp. The query needs no
// ORDER BY because the map sorts by date.
std::map<int, TTCStamp> funcTCStampsRead(const db::Database& company, int syain, int d1, int d2)
{
    std::map<int, TTCStamp> stamps;
    db::Query q(company, QStringLiteral("SELECT * FROM tTCStamp WHERE Syain = :S AND Hizuke >= :A AND Hizuke <= :B"));
    q.bind(QStringLiteral("S"), syain);
    q.bind(QStringLiteral("A"), d1);
    q.bind(QStringLiteral("B"), d2);
    q.open();
    // Made once, after the open and before the loop; the fields then follow the query from row to
    // row without another search by name.
    const TTCStampFields fields(q);
    for (; !q.eof(); q.next()) {
        // A new record for each row keeps derived values from carrying over between days.
        TTCStamp st;
        fields.read(st);
        stamps[st.Hizuke] = st;
    }
    return stamps;
}

void procTCStampWrite(db::Table& t, const TTCStamp& s)
{
    setInt(t, "Syain", s.Syain);
    setInt(t, "Hizuke", s.Hizuke);
    setInt(t, "Calender", s.Calender);
    setInt(t, "Kinmu", s.Kinmu);
    setInt(t, "KinmuKbn", s.KinmuKbn);
    setInt(t, "Jiyuu", s.Jiyuu);
    t.field(QStringLiteral("SyouninFlg")).setAsBoolean(s.SyouninFlg);
    t.field(QStringLiteral("TSNeedFlg")).setAsBoolean(s.TSNeedFlg);
    setInt(t, "TSFinKbn", s.TSFinKbn);
    setTime(t, "In", s.In);
    setTime(t, "Out", s.Out);
    setTime(t, "GoOut", s.GoOut);
    setTime(t, "GoIn", s.GoIn);
}

// Compares the same 13 fields that procTCStampWrite stores. A field added there must be added here
// too, or a day where that field alone changed counts as unchanged and is not saved. The derived
// values are left out since they have no column.
bool funcTCStampSame(db::Dataset& t, const TTCStamp& s)
{
    return intOf(t, "Syain") == s.Syain && intOf(t, "Hizuke") == s.Hizuke && intOf(t, "Calender") == s.Calender
           && intOf(t, "KinmuKbn") == s.KinmuKbn && intOf(t, "Kinmu") == s.Kinmu && intOf(t, "Jiyuu") == s.Jiyuu
           && timeOf(t, "In") == s.In && timeOf(t, "Out") == s.Out && timeOf(t, "GoOut") == s.GoOut
           && timeOf(t, "GoIn") == s.GoIn && t.field(QStringLiteral("SyouninFlg")).asBoolean() == s.SyouninFlg
           && t.field(QStringLiteral("TSNeedFlg")).asBoolean() == s.TSNeedFlg && intOf(t, "TSFinKbn") == s.TSFinKbn;
}

// ---------------------------------------------------------------------------
// The period

TDateTime funcSGClosingDate(TDateTime base, int offset, int simebiDD)
{
    int y = 0, m = 0, d = 0;
    decodeDate(base, y, m, d);
    // Counts months from year 0 so that an offset can cross a year end in either direction. April
    // 2024 with offset -4 is 2024 × 12 + 3 - 4 = 24287, which divides back to year 2023, remainder
    // 11: December 2023. The day in base plays no part.
    int months = y * 12 + (m - 1) + offset;
    y = months / 12;
    m = months % 12 + 1;
    // Taken from the target month, not from base, so a month-end closing gives 29 February 2024
    // and then 31 March 2024.
    const int last = daysInMonth(y, m);
    // Days 29 to 31 cannot close every month: like 99 they stand for the
    // month's last day.
    return encodeDate(y, m, simebiDD >= 1 && simebiDD <= 28 ? simebiDD : last);
}

TSGSpan funcSGPeriodSpan(int syoriYY, TDateTime firstSimebi, int simebiDD, int year, int month)
{
    // Any year but the attendance year is taken as the year after it.
    const int shift = year == syoriYY ? 0 : 12;
    // Month 1 closes on firstSimebi's month itself, hence month - 1. With a first closing of 20
    // April 2024 and day 20, month 1 runs from 20240321 to 20240420, and month 1 of another year
    // from 20250321 to 20250420.
    const TDateTime end = funcSGClosingDate(firstSimebi, shift + month - 1, simebiDD);
    // The start is the day after the previous closing, computed as a closing date of its own.
    // Subtracting a fixed number of days would leave gaps or overlaps, since months differ in
    // length.
    const TDateTime before = funcSGClosingDate(firstSimebi, shift + month - 2, simebiDD);
    return {funcDateToYMD(before + 1), funcDateToYMD(end)};
}

int funcSGFirstSalaryMonth(int kyuyoKaisiMM)
{
    return kyuyoKaisiMM >= 1 && kyuyoKaisiMM <= 12 ? kyuyoKaisiMM : 1;
}

TSGOpenMonth funcSGOpenMonth(int syoriNen, int kyuyoSyoriMM, bool finalised, int kyuyoKaisiMM)
{
    // Tested first, so the finalised flag has no effect before a salary month has started.
    if (kyuyoSyoriMM <= 0)
        return {syoriNen, funcSGFirstSalaryMonth(kyuyoKaisiMM)};
    if (!finalised)
        return {syoriNen, kyuyoSyoriMM};
    // A finalised December 2024 opens month 1 of 2025; a finalised November opens month 12 of
    // 2024.
    if (kyuyoSyoriMM >= 12)
        return {syoriNen + 1, 1};
    return {syoriNen, kyuyoSyoriMM + 1};
}

// ---------------------------------------------------------------------------
// Employee lists

const char kSyainSQLBase[] =
    "SELECT S.*, B.BumonCD1, B.BumonCD2, B.BumonCD3, B.BumonCD4, B.BumonNM1, B.BumonNM2, B.BumonNM3, B.BumonNM4 , "
    "B.BumonLevel ,B.BSousinFlg1 ,B.BSousinFlg3 ,B.BSousinFlg4 FROM \"mSyain.DB\" S INNER JOIN \"mBumon.DB\" B ON "
    "(S.Bumon = B.SearchKey)";
// "IS" where the empty date is compared: the empty date is NULL here, and
// NULL = NULL is never true.
const char kSyainSQLWhereA[] =
    "WHERE ((TaisyokuDay IS :TaisyokuDay1) OR (SYUGYOKBN IN (0,3,4,6)) OR ((SYUGYOKBN IN (1,2,5)) AND "
    "(TaisyokuDay > :TaisyokuDay2)))";
// The caller binds all four parameters, with the empty date for TaisyokuDay1. An empty TaisyokuDay
// or KyusyokuEDay makes its comparison NULL, which does not select the row, so employees without a
// retirement date come in through the IS test. Unlike the first condition, codes 3, 4 and 6 must
// also pass a date test here.
const char kSyainSQLWhereB[] =
    "WHERE ((TaisyokuDay IS :TaisyokuDay1) OR (SYUGYOKBN = 0) OR ((SYUGYOKBN IN (3,4,6)) AND (TaisyokuDay > :Simebi1)) "
    "OR ((SYUGYOKBN IN (3,4,6)) AND (KyusyokuEDay < :Simebi2)) OR ((SYUGYOKBN IN (1,2,5)) AND (TaisyokuDay > "
    ":TaisyokuDay2)))";
const char kBumonIn[] = "Bumon IN ";

// The position in the array is the order number, so new entries go at the end and the bound 8
// grows with them. A number out of range gives an empty text, which leaves the list unsorted but
// the SQL valid. SyainCD as the last key fixes the order among equal values.
QString funcSyainSQLOrder(int order)
{
    static const char* const orders[] = {
        "ORDER BY SyainCD",
        "ORDER BY SearchKey",
        "ORDER BY SyainKN, SyainCD",
        "ORDER BY BirthDay, SyainCD",
        "ORDER BY NyusyaDay, SyainCD",
        "ORDER BY BumonCD1, BumonCD2, BumonCD3, BumonCD4, SyainCD",
        "ORDER BY SikyuKbn, SyainCD",
        "ORDER BY KyuyoMeisai, SyainCD",
    };
    return order >= 0 && order < 8 ? QLatin1String(orders[order]) : QString();
}

// ---------------------------------------------------------------------------
// Services

void funcMDesignUseCheck(const db::Database& company, int designKey, QString& message)
{
    // Cleared first because an empty message is the answer that the layout is free. Work patterns
    // are checked before calendars, and one message is given even when both use the layout.
    message.clear();
    TSGTablesOpen open(company);
    TdmSG& m = open.module();
    if (!m.tblKinmu.isEmpty() && m.tblKinmu.locate(QStringLiteral("MDesign"), {designKey}))
        message = QStringLiteral(" を使用中の勤務体系が存在する為、削除は実行されません。,削除する場合は使用中の勤務体系を変更後に行って下さい。");
    else if (!m.tblCalender.isEmpty() && m.tblCalender.locate(QStringLiteral("MDesign"), {designKey}))
        message = QStringLiteral(" を使用中のカレンダーが存在する為、削除は実行されません。,削除する場合は使用中のカレンダーを変更後に行って下さい。");
}

void procSGSyainCalClear(const db::Database& company, int syainKey)
{
    TSGTablesOpen open(company);
    db::Table& t = open.module().tblSyaSyu;
    // An employee without an attendance setting is left as he is; no row is created for him.
    if (!t.locate(QStringLiteral("SearchKey"), {syainKey}))
        return;
    t.edit();
    t.field(QStringLiteral("Calender")).setAsInteger(-1);
    t.post();
}

QString funcSGSyainCalFit(const db::Database& company, int syainKey, int layout)
{
    db::Query q(company, QStringLiteral("SELECT C.CalenderNM, C.MDesign FROM mSGSyain G JOIN mCalend C ON C.Searchkey = G.Calender "
                                        "WHERE G.SearchKey = :S"));
    q.bind(QStringLiteral("S"), syainKey);
    q.open();
    // No row means no setting, or a calendar key that matches no calendar, such as the -1 left by
    // procSGSyainCalClear. A second call after a calendar was taken off therefore returns empty.
    if (q.eof() || q.field(1).asInteger() == layout)
        return QString();
    // The name is copied out before the query closes, and the query closes before the clearing, so
    // no read stays open on mSGSyain while its row is edited.
    const QString name = q.field(0).asString();
    q.close();
    procSGSyainCalClear(company, syainKey);
    return name;
}

// SGPeriod must already hold the current period: with its initial zeros the conditions would match
// the employee's whole history. The three deletes run one after another with no transaction here,
// so a caller that needs all or nothing must open one.
void procTCDataDelete(const db::Database& company, int syainKey)
{
    // In tTCValMM the column Hizuke holds a month key, not a date, so it is compared with SGGetudo
    // (202403 for month 3 of 2024). Given a YYYYMMDD start day instead, the condition would match
    // no month at all.
    const std::pair<const char*, int> deletes[] = {
        {"DELETE FROM tTCStamp WHERE Syain = :Syain AND Hizuke >= :Hizuke", SGPeriod.SGStartYMD},
        {"DELETE FROM tTCValMM WHERE Syain = :Syain AND Hizuke >= :Hizuke", SGPeriod.SGGetudo},
        {"DELETE FROM tTCValDD WHERE Syain = :Syain AND Hizuke >= :Hizuke", SGPeriod.SGStartYMD},
    };
    for (const auto& [sql, from] : deletes) {
        db::Query q(company, QLatin1String(sql));
        q.bind(QStringLiteral("Syain"), syainKey);
        q.bind(QStringLiteral("Hizuke"), from);
        q.execSQL();
    }
}

void procSGSyainDelete(const db::Database& company, int syainKey)
{
    // The employee's key is called SearchKey in his setting and Syain in the other tables, so each
    // table is paired with its column. A new table with rows per employee belongs in this list, or
    // its rows outlive him.
    const std::pair<const char*, const char*> tables[] = {
        {"mSGSyain", "SearchKey"}, {"tTCHead", "Syain"}, {"tTCStamp", "Syain"}, {"tTCValDD", "Syain"}, {"tTCValMM", "Syain"},
    };
    for (const auto& [table, field] : tables) {
        // A company folder made before it kept attendance has none of these.
        if (!company.tableExists(QLatin1String(table)))
            continue;
        // Table and column names cannot be bound as SQL parameters, so they are put into the text
        // from the fixed list above; the employee key is bound.
        db::Query q(company, QStringLiteral("DELETE FROM \"%1\" WHERE \"%2\" = :Syain").arg(QLatin1String(table), QLatin1String(field)));
        q.bind(QStringLiteral("Syain"), syainKey);
        q.execSQL();
    }
}

}  // namespace wd::attendance
