// Attendance tables. Their secondary indexes are all non-unique and
// case-insensitive; five tables have no index and hold a single row.
#include "schema/CompanyLayouts.h"
#include "schema/LayoutBuilder.h"

namespace wd::schema::layouts {

using namespace db;
using namespace build;

// Counters of the attendance masters: each holds the last key handed out.
TableDef tSGReCnt()
{
    return {QStringLiteral("tSGReCnt.db"),
            {fInteger("OPHST"), fInteger("OPTOR"), fInteger("KYUUJITU"), fInteger("JIYUU"),
             fInteger("KINMU"), fInteger("CALENDER")},
            {}};
}

// Department chosen on the attendance screens.
TableDef tSGBuSel()
{
    return {QStringLiteral("tSGBuSel.db"), {fInteger("Bumon")}, {}};
}

// Employee orders of the attendance screens.
TableDef tSGSySor()
{
    return {QStringLiteral("tSGSySor.db"), {fInteger("Syain"), fInteger("TimeStamp")}, {}};
}

// Links from attendance totals to pay items, one row.
TableDef tSGKLink()
{
    return {QStringLiteral("tSGKLink.db"),
            {fInteger("Syotei"), fInteger("GaisyutuKai"), fInteger("GaisyutuTime"),
             fInteger("HayadeTime"), fInteger("SinWariTime"), fInteger("KekinTime"),
             fInteger("YukyuTime"), fInteger("DaitaiDay"), fInteger("DaitaiTime"),
             fInteger("Normal45Time"), fInteger("Sinya45Time"), fInteger("Normal60Time"),
             fInteger("Sinya60Time"), fInteger("DaitaiDayJ"), fInteger("BeforeDaitaiJ"),
             fInteger("AfterDaitaiJ")},
            {}};
}

// Attendance control row, with the layout of the time-stamp import file.
TableDef tSGCont()
{
    return {QStringLiteral("tSGCont.db"),
            {fInteger("SyoriYY"), fDateTime("FirstSikyuu"), fDateTime("FirstSimebi"),
             fInteger("SimebiDD"), fInteger("SimebiKbn"), fString("TimeStampFile", 255),
             fInteger("SyouninUse"), fInteger("TK_SYAIN"), fInteger("TK_TIMECARD"),
             fInteger("TK_DATE"), fInteger("TK_SYUSSYA"), fInteger("TK_GAISYUTU"),
             fInteger("TK_MODORI"), fInteger("TK_TAISYA"), fInteger("TK_KEY"),
             fInteger("TK_TITTLEKBN"), fInteger("TK_FIELDSEP"), fInteger("TK_TIMESEP")},
            {}};
}

// Attendance settings of an employee, keyed by the employee's SearchKey.
TableDef mSGSyain()
{
    return {QStringLiteral("mSGSyain.db"),
            {fInteger("SearchKey"), fInteger("Calender"), fString("TimeCardNo", 15)},
            {primaryIndex({"SearchKey"})}};
}

// Holidays.
TableDef mKyuuji()
{
    return {QStringLiteral("mKyuuji.db"),
            {fInteger("Searchkey"), fInteger("SystemKbn"), fString("KyuujituNM", 20),
             fInteger("UseKbn"), fInteger("KinmuKbn"), fInteger("Month"), fInteger("SelectKbn"),
             fInteger("Day"), fInteger("Week"), fInteger("Youbi")},
            {primaryIndex({"Searchkey"})}};
}

// Absence and leave reasons.
TableDef mJiyuu()
{
    return {QStringLiteral("mJiyuu.db"),
            {fInteger("Searchkey"), fInteger("Sortkey"), fInteger("SystemKbn"), fInteger("UseKbn"),
             fString("JiyuuNM", 10), fString("JiyuuRN", 4)},
            {primaryIndex({"Searchkey"})}};
}

// The attendance item in which each reason is counted.
TableDef tJiyuSum()
{
    return {QStringLiteral("tJiyuSum.db"),
            {fInteger("Jiyuu"), fInteger("Kintai"), fInteger("SummaryKbn")},
            {primaryIndex({"Jiyuu", "Kintai"})}};
}

// Work patterns, with four breaks.
TableDef mKinmu()
{
    return {QStringLiteral("mKinmu.db"),
            join({{fInteger("Searchkey"), fFloat("SortKey"), fString("KinmuNM", 20),
                   fInteger("MDesign"), fInteger("Syubetsu"), fInteger("SyukkinKbn"),
                   fFloat("Higawari"), fFloat("Tyokkou"), fFloat("Tyokki"), fFloat("MaeEnd"),
                   fFloat("AtoStart"), fInteger("TiSouKbn"), fInteger("TiSouHoriKbn"),
                   fInteger("TiSouHasuuTani"), fInteger("TiSouHasuuKbn")},
                  repeat(1, 4, {fFloat("KyukeiStart#"), fFloat("KyukeiEnd#")})}),
            {primaryIndex({"Searchkey"}), caseInsensitiveIndex("SortIndex", {"SortKey"})}};
}

// Rules of each attendance item under a work pattern.
TableDef tKinTod()
{
    return {QStringLiteral("tKinTod.db"),
            {fInteger("Kinmu"), fInteger("Komoku"), fInteger("UseKbn"), fBoolean("KinmuAddFlg"),
             fInteger("KinmuKbn"), fFloat("StartTime"), fFloat("EndTime"), fFloat("MinimumTime"),
             fFloat("MaximumTime"), fInteger("HasuuTani"), fInteger("HasuuKbn")},
            {primaryIndex({"Kinmu", "Komoku"})}};
}

// Work calendars: the holiday of each weekday of weeks 1 to 5, then the
// work-pattern rotation and the one that follows it.
TableDef mCalend()
{
    std::vector<FieldDef> weekdays;
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int week = 1; week <= 5; ++week)
        for (const char* day : days)
            weekdays.push_back(fInteger(QStringLiteral("Kyuujitu%1%2").arg(week).arg(QLatin1String(day))));

    return {QStringLiteral("mCalend.db"),
            join({{fInteger("Searchkey"), fFloat("SortKey"), fString("CalenderNM", 20),
                   fInteger("MDesign"), fInteger("Simebi"), fInteger("SimebiKbn"),
                   fInteger("KyuujituMUse"), fInteger("KyuujituKbn")},
                  weekdays,
                  {fInteger("KinmuSetKbn"), fInteger("KinmuCnt")},
                  repeat(1, 7, {fInteger("Kinmu#"), fInteger("KinmuKankaku#")}),
                  repeat(1, 7, {fInteger("KinmuNext#"), fInteger("KinmuKankakuNext#")}),
                  {fInteger("TimeStampTani"), fInteger("SumKbn"), fInteger("TiSouHasuuTani"),
                   fInteger("TiSouHasuuKbn")}}),
            {primaryIndex({"Searchkey"}), caseInsensitiveIndex("SortIndex", {"SortKey"})}};
}

// Rules of each attendance item under a calendar.
TableDef tCalTod()
{
    return {QStringLiteral("tCalTod.db"),
            {fInteger("Calender"), fInteger("Komoku"), fInteger("UseKbn"), fFloat("MinimumTime"),
             fFloat("MaximumTime"), fInteger("HasuuTani"), fInteger("HasuuKbn")},
            {primaryIndex({"Calender", "Komoku"})}};
}

// The days of a calendar.
TableDef tCalDay()
{
    return {QStringLiteral("tCalDay.db"),
            {fInteger("Calender"), fInteger("Getudo"), fInteger("Hizuke"), fInteger("Youbi"),
             fInteger("Kyuujitu"), fString("KyuujituNM", 20), fInteger("Kinmu")},
            {primaryIndex({"Calender", "Getudo", "Hizuke"}),
             caseInsensitiveIndex("CalGetuIndex", {"Calender", "Getudo"})}};
}

// Time-card header of an employee's day: twenty item slots, triple after
// triple.
TableDef tTCHead()
{
    return {QStringLiteral("tTCHead.db"),
            join({{fInteger("Hizuke"), fInteger("Syain"), fInteger("Calender"),
                   fBoolean("SyoriFlg"), fBoolean("SyouninFlg")},
                  repeat(1, 20, {fInteger("KintaiKey#"), fString("KintaiNM#", 10),
                                 fInteger("ItemTani#")})}),
            {primaryIndex({"Hizuke", "Syain"})}};
}

// Stamps of an employee's day.
TableDef tTCStamp()
{
    return {QStringLiteral("tTCStamp.db"),
            {fInteger("Syain"), fInteger("Hizuke"), fInteger("Calender"), fInteger("Kinmu"),
             fInteger("KinmuKbn"), fBoolean("SyouninFlg"), fBoolean("TSNeedFlg"),
             fInteger("TSFinKbn"), fInteger("Jiyuu"), fFloat("In"), fFloat("Out"),
             fFloat("GoOut"), fFloat("GoIn")},
            {primaryIndex({"Syain", "Hizuke"})}};
}

namespace {

// Daily and monthly attendance values share one layout.
TableDef attendanceValues(const QString& name)
{
    return {name,
            {fInteger("Syain"), fInteger("Hizuke"), fInteger("Komoku"), fBoolean("SyoriFlg"),
             fBoolean("HandFlg"), fFloat("Value_Calc"), fFloat("Value_Disp")},
            {primaryIndex({"Syain", "Hizuke", "Komoku"}),
             caseInsensitiveIndex("SyaHiIndex", {"Syain", "Hizuke"})}};
}

}  // namespace

TableDef tTCValDD() { return attendanceValues(QStringLiteral("tTCValDD.db")); }
TableDef tTCValMM() { return attendanceValues(QStringLiteral("tTCValMM.db")); }

}  // namespace wd::schema::layouts
