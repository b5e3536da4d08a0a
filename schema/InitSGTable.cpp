/*
 * Makes the attendance tables of a company folder and gives them their first rows. procInitSGTable
 * reads and checks both text files, then creates the tables and fills them within one unit of
 * work. The order of the seed steps matters: the counter row comes first because holidays and
 * reasons draw their keys from it, and the reason summary comes last because it pairs the stored
 * reasons with the pay items found in mKoumoku.db. The small functions at the end work out the
 * equinox days, the closing-to-pay month relation and the summary codes used on the way.
 */
#include "schema/InitSGTable.h"

#include "platform/db/Query.h"
#include "schema/CompanySchema.h"
#include "schema/InitDataFile.h"
#include "schema/SeedSupport.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace wd::schema {

namespace {

// Makes one table by its name in the schema and writes no rows.
void makeTable(const QString& dataFolder, const char* name)
{
    db::Database db(dataFolder);
    db.createTable(tableDef(QLatin1String(name)), true);
}

// What the control row needs of the company tables.
struct CompanyDates {
    // The zeros stay when a company table has no row, and when procInitSGTable runs with a mode
    // other than 0.
    int syoriNen = 0;
    int simebi = 0;
    TDateTime firstSimebi = 0;
    TDateTime firstSikyuu = 0;
};

CompanyDates readCompanyDates(const db::Database& db)
{
    CompanyDates c;
    db::Table kaisya;
    if (firstRow(kaisya, db, QStringLiteral("mKaisya.db")))
        c.syoriNen = kaisya.field(QStringLiteral("SyoriNen")).asInteger();
    db::Table sime;
    if (firstRow(sime, db, QStringLiteral("mSimeSikyu.db"))) {
        c.simebi = sime.field(QStringLiteral("Simebi")).asInteger();
        c.firstSimebi = sime.field(QStringLiteral("KyuyoSimebi01")).asDateTime();
        c.firstSikyuu = sime.field(QStringLiteral("KyuyoSikyu01")).asDateTime();
    }
    return c;
}

// The single row from which RecordCounter hands out keys. Looping over the fields means that a
// counter added to the table's layout starts at 0 without a change here.
void seedCounters(const db::Database& db)
{
    db::Table t(db, QStringLiteral("tSGReCnt.db"));
    t.append();
    for (int i = 0; i < t.fieldCount(); ++i)
        t.field(i).setAsInteger(0);
    t.post();
}

void seedSingleRows(const db::Database& db)
{
    db::Table buSel(db, QStringLiteral("tSGBuSel.db"));
    buSel.append();
    buSel.field(QStringLiteral("Bumon")).setAsInteger(-1);
    buSel.post();

    db::Table sySor(db, QStringLiteral("tSGSySor.db"));
    sySor.append();
    sySor.field(QStringLiteral("Syain")).setAsInteger(0);
    sySor.field(QStringLiteral("TimeStamp")).setAsInteger(0);
    sySor.post();
}

void seedControl(const db::Database& db, const CompanyDates& c)
{
    db::Table t(db, QStringLiteral("tSGCont.db"));
    t.append();
    t.field(QStringLiteral("SyoriYY")).setAsInteger(c.syoriNen);
    t.field(QStringLiteral("FirstSikyuu")).setAsDateTime(c.firstSikyuu);
    t.field(QStringLiteral("FirstSimebi")).setAsDateTime(c.firstSimebi);
    t.field(QStringLiteral("SimebiDD")).setAsInteger(c.simebi);
    // Derived from the two dates written above, not read from the company tables. With both dates
    // left at 0 the months are equal and the result is 1.
    t.field(QStringLiteral("SimebiKbn")).setAsInteger(funcSimebiKbn(c.firstSimebi, c.firstSikyuu));
    for (const char* f : {"TK_SYAIN", "TK_TIMECARD", "TK_DATE", "TK_SYUSSYA", "TK_GAISYUTU", "TK_MODORI",
                          "TK_TAISYA", "TK_KEY", "TK_TITTLEKBN", "TK_FIELDSEP", "TK_TIMESEP"})
        t.field(QLatin1String(f)).setAsInteger(0);
    t.post();
}

// The two equinox holidays take their day from the year, whatever the file
// says; their month is the file's like every other row's.
void seedHolidays(const db::Database& db, RecordCounter& counters, const std::vector<InitDataLine>& lines, int year)
{
    db::Table t(db, QStringLiteral("mKyuuji.db"));
    for (const InitDataLine& line : lines) {
        t.append();
        // Keys are drawn in file order, so moving a line in the file changes the key its holiday
        // gets.
        t.field(QStringLiteral("Searchkey")).setAsInteger(counters.take(QStringLiteral("KYUUJITU")));
        setFieldsFromLine(t, 1, 9, line);
        // Read back after the line is stored, because setFieldsFromLine would otherwise overwrite
        // the computed day. The match is on the exact name: an equinox row under another spelling
        // keeps the day given in the file.
        const QString name = t.field(QStringLiteral("KyuujituNM")).asString();
        if (name == QStringLiteral("春分の日"))
            t.field(QStringLiteral("Day")).setAsInteger(funcSyunbunDay(year));
        else if (name == QStringLiteral("秋分の日"))
            t.field(QStringLiteral("Day")).setAsInteger(funcSyuubunDay(year));
        t.post();
    }
}

// The pay items of the attendance links, and the substitute-holiday
// reasons (the fields ending in "J").
constexpr std::pair<const char*, int> kItemLinks[] = {
    {"Syotei", 87},       {"GaisyutuKai", 88},   {"GaisyutuTime", 89},  {"HayadeTime", 79},
    {"SinWariTime", 80},  {"KekinTime", 112},    {"YukyuTime", 113},    {"DaitaiDay", 119},
    {"DaitaiTime", 120},  {"Normal45Time", 115}, {"Sinya45Time", 116}, {"Normal60Time", 117},
    {"Sinya60Time", 118},
};
// These are keys of mJiyuu.db, handed out in the line order of JiyInit.txt, so inserting a line
// before them makes the links point at other reasons. funcJiyuSummaryKbn has cases for the same
// 14, 15 and 16 and must be kept in step.
constexpr std::pair<const char*, int> kReasonLinks[] = {
    {"DaitaiDayJ", 14}, {"BeforeDaitaiJ", 15}, {"AfterDaitaiJ", 16},
};

void seedItemLinks(const db::Database& db)
{
    db::Table t(db, QStringLiteral("tSGKLink.db"));
    t.append();
    for (const auto& [field, key] : kItemLinks)
        t.field(QLatin1String(field)).setAsInteger(key);
    for (const auto& [field, key] : kReasonLinks)
        t.field(QLatin1String(field)).setAsInteger(key);
    t.post();
}

// The checked lines of both files, held together so that they are complete before the first table
// is made.
struct AttendanceData {
    std::vector<InitDataLine> holidays, reasons;
};

AttendanceData readAttendanceData()
{
    AttendanceData d{readInitDataFile(initDataPath(QStringLiteral("KyjInit.txt"))),
                     readInitDataFile(initDataPath(QStringLiteral("JiyInit.txt")))};
    int highest = 0;
    for (const auto& link : kReasonLinks)
        highest = std::max(highest, link.second);
    // The highest reason link is 16, so a file with 15 data lines is refused: AfterDaitaiJ would
    // name a reason that does not exist.
    requireInitDataRecords(d.reasons, QStringLiteral("JiyInit.txt"), highest);
    // Every line whole before anything is made: a cut file is damage.
    requireInitDataRecords(d.holidays, QStringLiteral("KyjInit.txt"), 1);
    // The 9 and 5 columns must match the counts that seedHolidays and seedReasons pass to
    // setFieldsFromLine. If they differ, the damage shows up only after tables have been made.
    requireInitDataColumns(d.holidays, 9);
    requireInitDataColumns(d.reasons, 5);
    // A holiday or a reason named twice is a line repeated.
    requireInitDataUnique(d.holidays, QStringLiteral("休日名"), [](const InitDataLine& l) { return l.text(1); });
    requireInitDataUnique(d.reasons, QStringLiteral("事由名"), [](const InitDataLine& l) { return l.text(3); });
    return d;
}

void seedReasons(const db::Database& db, RecordCounter& counters, const std::vector<InitDataLine>& lines)
{
    db::Table t(db, QStringLiteral("mJiyuu.db"));
    for (const InitDataLine& line : lines) {
        t.append();
        t.field(QStringLiteral("Searchkey")).setAsInteger(counters.take(QStringLiteral("JIYUU")));
        // Columns 0 to 4 go to fields 1 to 5; the key is set separately above.
        setFieldsFromLine(t, 1, 5, line);
        t.post();
    }
}

// Collects the first column of the result in full, so the query is finished before its caller
// starts to write rows.
QList<int> keys(const db::Database& db, const QString& sql)
{
    QList<int> out;
    db::Query q(db, sql);
    for (q.open(); !q.eof(); q.next())
        out.append(q.field(0).asInteger());
    return out;
}

// Every reason against every attendance day item, most pairs with 0.
void seedReasonSummary(const db::Database& db)
{
    // Needs the reasons already posted and mKoumoku.db already filled. The row count is the
    // product of the two lists: 16 reasons and 20 items would give 480 - 160 = 320 rows, and an
    // empty list on either side gives none.
    const QList<int> reasons = keys(db, QStringLiteral("SELECT Searchkey FROM mJiyuu ORDER BY Searchkey"));
    // An item outside this selection gets no row, whatever code funcJiyuSummaryKbn holds for it.
    const QList<int> items = keys(db, QStringLiteral("SELECT SearchKey FROM mKoumoku WHERE ShikyuKubun = 0 AND "
                                                     "ItemGroup = 0 AND ItemAttr = 1 AND ItemTani = 0 "
                                                     "ORDER BY SearchKey"));
    db::Table t(db, QStringLiteral("tJiyuSum.db"));
    for (int r : reasons) {
        for (int k : items) {
            t.append();
            t.field(QStringLiteral("Jiyuu")).setAsInteger(r);
            t.field(QStringLiteral("Kintai")).setAsInteger(k);
            t.field(QStringLiteral("SummaryKbn")).setAsInteger(funcJiyuSummaryKbn(r, k));
            t.post();
        }
    }
}

}  // namespace

// Gives 120, from DaitaiTime. The reason links are left out because they number reasons, not pay
// items.
int funcAttendanceLinkedItemMax()
{
    int highest = 0;
    for (const auto& link : kItemLinks)
        highest = std::max(highest, link.second);
    return highest;
}

void funcAttendanceInitDataCheck()
{
    // The lines are dropped; what counts is whether reading them throws.
    readAttendanceData();
}

void procInitSGTable(const QString& dataFolder, int mode)
{
    // Comes before the database is opened, so a damaged file stops the run with the folder's
    // tables as they were.
    const AttendanceData data = readAttendanceData();
    const std::vector<InitDataLine>& holidays = data.holidays;
    const std::vector<InitDataLine>& reasons = data.reasons;

    db::Database db(dataFolder);
    WorkUnit work(db);
    // The year read here also decides the equinox days in seedHolidays.
    const CompanyDates company = mode == 0 ? readCompanyDates(db) : CompanyDates{};
    for (const db::TableDef& def : attendanceTables())
        db.createTable(def, true);

    seedCounters(db);
    // Has to follow seedCounters, which writes the row this object counts in.
    RecordCounter counters(db, QStringLiteral("tSGReCnt.db"));
    seedSingleRows(db);
    seedControl(db, company);
    seedHolidays(db, counters, holidays, company.syoriNen);
    seedItemLinks(db);
    seedReasons(db, counters, reasons);
    seedReasonSummary(db);
    // Reached only when every step before it has succeeded; an exception passes it by.
    work.commit();
}

// Each of these makes a single table without its first rows; the rows come from procInitSGTable.
void procMakeTblSGReCnt(const QString& f) { makeTable(f, "tSGReCnt.db"); }
void procMakeTblSGBuSel(const QString& f) { makeTable(f, "tSGBuSel.db"); }
void procMakeTblSGSySor(const QString& f) { makeTable(f, "tSGSySor.db"); }
void procMakeTblSGCont(const QString& f) { makeTable(f, "tSGCont.db"); }
void procMakeTblSGKLink(const QString& f) { makeTable(f, "tSGKLink.db"); }
void procMakeTblSGSyain(const QString& f) { makeTable(f, "mSGSyain.db"); }
void procMakeTblJiyuu(const QString& f) { makeTable(f, "mJiyuu.db"); }
void procMakeTblJiyuSum(const QString& f) { makeTable(f, "tJiyuSum.db"); }
void procMakeTblKyuuji(const QString& f) { makeTable(f, "mKyuuji.db"); }
void procMakeTblKinmu(const QString& f) { makeTable(f, "mKinmu.db"); }
void procMakeTblKinTod(const QString& f) { makeTable(f, "tKinTod.db"); }
void procMakeTblCalend(const QString& f) { makeTable(f, "mCalend.db"); }
void procMakeTblCalTod(const QString& f) { makeTable(f, "tCalTod.db"); }
void procMakeTblCalDay(const QString& f) { makeTable(f, "tCalDay.db"); }
void procMakeTblTCHead(const QString& f) { makeTable(f, "tTCHead.db"); }
void procMakeTblTCStamp(const QString& f) { makeTable(f, "tTCStamp.db"); }
void procMakeTblTCValDD(const QString& f) { makeTable(f, "tTCValDD.db"); }
void procMakeTblTCValMM(const QString& f) { makeTable(f, "tTCValMM.db"); }

// Both in extended precision, truncated toward zero, for any year.
int funcSyunbunDay(int year)
{
    // The equinox moves on by 0.242194 days a year and falls back a day with each leap year. For
    // 2024, y is 44: 10.6565 + 20.8431 - 11 = 20.4996, so the 20th.
    const long double y = year - 1980;
    return int(std::trunc(y * 0.242194L + 20.8431L - std::trunc(y / 4.0L)));
}

int funcSyuubunDay(int year)
{
    // Same steps with the autumn base. For 2024: 10.6565 + 23.2488 - 11 = 22.9053, cut to the
    // 22nd; rounding would give the 23rd.
    const long double y = year - 1980;
    return int(std::trunc(y * 0.242194L + 23.2488L - std::trunc(y / 4.0L)));
}

int funcSimebiKbn(TDateTime firstSimebi, TDateTime firstSikyuu)
{
    int y = 0, m = 0, d = 0;
    decodeDate(firstSimebi, y, m, d);
    // Year and month become one number, so the comparison holds across a year's end: closing in
    // December 2024 (202412) and pay in January 2025 (202501) gives 0. Both in one month gives 1,
    // and closing in a later month than pay gives 2. The day plays no part.
    const int closing = y * 100 + m;
    decodeDate(firstSikyuu, y, m, d);
    const int pay = y * 100 + m;
    return closing == pay ? 1 : closing > pay ? 2 : 0;
}

int funcJiyuSummaryKbn(int reason, int item)
{
    // Holiday work counts as a day attended and as a day of 休出日数 too,
    // which the day wage leaves out: the holiday allowances pay its hours.
    constexpr int kHolidayWorkDays = 126;
    // Reasons 6 and 7 differ only in the code for item 4, 2 against 3, and reasons 15 and 16 do
    // the same for item 119. For example, reason 15 gives 1 for item 1, 2 for item 119 and 0 for
    // the rest. Reason 5 and keys above 16 have no case and give 0 throughout.
    switch (reason) {
    case 2: return item == 1 || item == kHolidayWorkDays ? 1 : 0;
    case 1: case 8: case 9: case 10: case 11: case 12: case 13:
        return item == 1 ? 1 : 0;
    case 3: return item == 3 ? 1 : 0;
    case 4: return item == 4 ? 1 : 0;
    case 6: return item == 1 ? 1 : item == 4 ? 2 : 0;
    case 7: return item == 1 ? 1 : item == 4 ? 3 : 0;
    case 14: return item == 119 ? 1 : 0;
    case 15: return item == 1 ? 1 : item == 119 ? 2 : 0;
    case 16: return item == 1 ? 1 : item == 119 ? 3 : 0;
    default: return 0;
    }
}

}  // namespace wd::schema
