// Calendar generation: the company holidays as installed, weekly days off,
// the days and month keys of a year, rotations and the year they pass on;
// writing the days, and regenerating them when the closing settings move.
#include "attendance/tests/SGFixture.h"
#include "attendance/uCalender.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/MsgScript.h"
#include "schema/InitSGTable.h"

#include <QMap>

namespace wd::attendance::test {
namespace {

class Calendars : public SGFixture {
protected:
    // The installed holidays, the equinoxes on their days of the year.
    std::vector<TKyuujitu> holidays(int year)
    {
        TSGTablesOpen open(company);
        std::vector<TKyuujitu> rows = funcKyuujituList();
        for (TKyuujitu& h : rows) {
            if (h.KyuujituNM == QStringLiteral("春分の日"))
                h.Day = schema::funcSyunbunDay(year);
            else if (h.KyuujituNM == QStringLiteral("秋分の日"))
                h.Day = schema::funcSyuubunDay(year);
        }
        return rows;
    }

    static TCalender calendar(int use = 0)
    {
        TCalender c;
        procCalenderInit(c);
        c.Searchkey = 1;
        c.CalenderNM = QStringLiteral("本社");
        c.KyuujituMUse = use;
        c.Kinmu[0] = 7;
        return c;
    }

    // The calendar year January to December (closing at the month's end).
    std::vector<TCalDayT> year(TCalender c, int y, const std::vector<TKyuujitu>& rows)
    {
        return funcCalDayGenerate(c, y, encodeDate(y, 1, 31), 99, rows);
    }

    static QMap<int, QString> named(const std::vector<TCalDayT>& days)
    {
        QMap<int, QString> out;
        for (const TCalDayT& d : days)
            if (!d.KyuujituNM.isEmpty())
                out.insert(d.Hizuke, d.KyuujituNM);
        return out;
    }

    static const TCalDayT& day(const std::vector<TCalDayT>& days, int ymd)
    {
        for (const TCalDayT& d : days)
            if (d.Hizuke == ymd)
                return d;
        static const TCalDayT none;
        ADD_FAILURE() << "no day " << ymd;
        return none;
    }

    void addCalendar(int key, int kinmu)
    {
        exec(QStringLiteral("INSERT INTO mCalend (Searchkey, CalenderNM, KinmuSetKbn, KinmuCnt, Kinmu1, KyuujituMUse) "
                            "VALUES (:K, :N, 0, 1, :P, 0)"),
             {{"K", key}, {"N", QStringLiteral("カレンダー%1").arg(key)}, {"P", kinmu}});
    }

    int scalar(const QString& sql)
    {
        db::Query q(company, sql);
        q.open();
        return q.field(0).asInteger();
    }

    void generateAll()
    {
        TSGTablesOpen open(company);
        db::Transaction tx(company);
        open.module().tblCalender.first();
        procCalDayAllMake(1);
        tx.commit();
    }
};

TEST_F(Calendars, TheNationalHolidaysOfAYearAsTheLawHasThem)
{
    const QMap<int, QString> y2024 = named(year(calendar(), 2024, holidays(2024)));
    const QMap<int, QString> expected2024 = {
        {20240101, "元日"},       {20240108, "成人の日"},   {20240211, "建国記念の日"}, {20240212, "振替休日"},
        {20240223, "天皇誕生日"}, {20240320, "春分の日"},   {20240429, "昭和の日"},     {20240503, "憲法記念日"},
        {20240504, "みどりの日"}, {20240505, "こどもの日"}, {20240506, "振替休日"},     {20240715, "海の日"},
        {20240811, "山の日"},     {20240812, "振替休日"},   {20240916, "敬老の日"},     {20240922, "秋分の日"},
        {20240923, "振替休日"},   {20241014, "スポーツの日"}, {20241103, "文化の日"},   {20241104, "振替休日"},
        {20241123, "勤労感謝の日"},
    };
    EXPECT_EQ(y2024, expected2024);

    // Sunday, Monday and Tuesday holidays in a row put the substitute on
    // the Wednesday; a day between two holidays is a holiday.
    const std::vector<TCalDayT> days = year(calendar(), 2026, holidays(2026));
    const QMap<int, QString> expected2026 = {
        {20260101, "元日"},       {20260112, "成人の日"},     {20260211, "建国記念の日"}, {20260223, "天皇誕生日"},
        {20260320, "春分の日"},   {20260429, "昭和の日"},     {20260503, "憲法記念日"},   {20260504, "みどりの日"},
        {20260505, "こどもの日"}, {20260506, "振替休日"},     {20260720, "海の日"},       {20260811, "山の日"},
        {20260921, "敬老の日"},   {20260922, "国民の休日"},   {20260923, "秋分の日"},     {20261012, "スポーツの日"},
        {20261103, "文化の日"},   {20261123, "勤労感謝の日"},
    };
    EXPECT_EQ(named(days), expected2026);
    EXPECT_EQ(day(days, 20260922).Kyuujitu, 1);
    EXPECT_EQ(day(days, 20260504).Kyuujitu, 1);
}

TEST_F(Calendars, UseOfTheCompanyHolidays)
{
    const std::vector<TKyuujitu> rows = holidays(2024);
    struct Case {
        int use;
        const char* sunday;  // 11 February 2024
        const char* monday;
        int mondayKind;
    } cases[] = {
        {0, "建国記念の日", "振替休日", 1},
        {2, "建国記念の日", "", 0},
        {1, "", "", 0},
    };
    for (const Case& c : cases) {
        const std::vector<TCalDayT> days = year(calendar(c.use), 2024, rows);
        EXPECT_EQ(day(days, 20240211).KyuujituNM, QString::fromUtf8(c.sunday)) << c.use;
        EXPECT_EQ(day(days, 20240212).KyuujituNM, QString::fromUtf8(c.monday)) << c.use;
        EXPECT_EQ(day(days, 20240212).Kyuujitu, c.mondayKind) << c.use;
    }
    EXPECT_TRUE(named(year(calendar(2), 2026, holidays(2026))).contains(20260922)) << "without substitutes too";
    EXPECT_FALSE(named(year(calendar(1), 2026, holidays(2026))).contains(20260922));
}

TEST_F(Calendars, NthWeekdayHolidaysByTheMonthsFirstDay)
{
    // The second Monday of January.
    std::vector<TKyuujitu> rows(1);
    rows[0] = {0, QStringLiteral("成人の日"), 1, 1, 1, 0, 2, 2};
    struct Case {
        int year;
        int day;  // the month begins on a Tuesday, a Monday, a Sunday
    } cases[] = {{2019, 20190114}, {2024, 20240108}, {2023, 20230109}};
    for (const Case& c : cases) {
        const QMap<int, QString> got = named(year(calendar(), c.year, rows));
        EXPECT_EQ(got.keys(), QList<int>{c.day}) << c.year;
    }
    // Not in use: nothing, and the company's own holidays never move on.
    rows[0].UseKbn = 0;
    EXPECT_TRUE(named(year(calendar(), 2024, rows)).isEmpty());
    rows = {{1, QStringLiteral("創立記念日"), 1, 2, 6, 0, 2, 2}, {1, QStringLiteral("夏季休暇"), 1, 1, 8, 11, 0, 0}};
    const std::vector<TCalDayT> days = year(calendar(), 2024, rows);
    EXPECT_EQ(named(days).keys(), (QList<int>{20240610, 20240811}));
    EXPECT_EQ(day(days, 20240610).Kyuujitu, 2);
    EXPECT_EQ(day(days, 20240812).KyuujituNM, QString()) << "no substitute for the company's own";
}

TEST_F(Calendars, WeeklyDaysOffAndAHolidayOnOne)
{
    TCalender c = calendar();
    c.KyuujituKbn = 1;
    c.Kyuujitu[0][0] = 2;  // Sunday a legal holiday
    c.Kyuujitu[0][6] = 1;  // Saturday a scheduled one
    std::vector<TCalDayT> days = year(c, 2024, holidays(2024));
    EXPECT_EQ(day(days, 20241103).Kyuujitu, 2) << "the weekly kind stays";
    EXPECT_EQ(day(days, 20241103).KyuujituNM, QStringLiteral("文化の日"));
    EXPECT_EQ(day(days, 20241104).Kyuujitu, 1);
    EXPECT_EQ(day(days, 20241102).Kyuujitu, 1);
    EXPECT_EQ(day(days, 20241105).Kyuujitu, 0);

    // By week of the month: June 2024 begins on a Saturday; its 30th, a
    // Sunday, lies in a sixth week, which takes week 1's row.
    c = calendar(1);
    c.KyuujituKbn = 2;
    c.Kyuujitu[0][0] = 2;
    c.Kyuujitu[4][0] = 1;
    days = year(c, 2024, {});
    EXPECT_EQ(day(days, 20240602).Kyuujitu, 0) << "week 2";
    EXPECT_EQ(day(days, 20240616).Kyuujitu, 0) << "week 4";
    EXPECT_EQ(day(days, 20240623).Kyuujitu, 1) << "week 5";
    EXPECT_EQ(day(days, 20240630).Kyuujitu, 2) << "week 6";
    EXPECT_EQ(day(days, 20240929).Kyuujitu, 1) << "week 5 of September";
    EXPECT_EQ(day(days, 20240901).Kyuujitu, 2) << "week 1 of September";
}

TEST_F(Calendars, TheDaysAndMonthKeysOfAYear)
{
    struct Case {
        TDateTime firstSimebi;
        int simebiDD;
        int first, last, count;
        int endOfMonth1, endOfFebruaryMonth;
    } cases[] = {
        {encodeDate(2024, 1, 20), 20, 20231221, 20241220, 366, 20240120, 20240220},
        {encodeDate(2024, 1, 31), 99, 20240101, 20241231, 366, 20240131, 20240229},
        {encodeDate(2023, 4, 15), 15, 20230316, 20240315, 366, 20230415, 20230515},
    };
    for (const Case& c : cases) {
        TCalender cal = calendar(1);
        const std::vector<TCalDayT> days = funcCalDayGenerate(cal, 2024, c.firstSimebi, c.simebiDD, {});
        ASSERT_EQ(int(days.size()), c.count) << c.first;
        EXPECT_EQ(days.front().Hizuke, c.first);
        EXPECT_EQ(days.back().Hizuke, c.last);
        EXPECT_EQ(days.front().Getudo, 202401);
        EXPECT_EQ(days.back().Getudo, 202412);
        EXPECT_EQ(day(days, c.endOfMonth1).Getudo, 202401);
        EXPECT_EQ(day(days, funcDateToYMD(funcYMDToDate(c.endOfMonth1) + 1)).Getudo, 202402);
        EXPECT_EQ(day(days, c.endOfFebruaryMonth).Getudo, 202402);
        EXPECT_EQ(days.front().Calender, 1);
        EXPECT_EQ(days.front().Kinmu, 7);
    }
    TCalender cal = calendar(1);
    EXPECT_EQ(funcCalDayGenerate(cal, 2024, encodeDate(2024, 1, 20), 20, {})[0].Youbi, 5) << "21 December 2023 was a Thursday";
}

// A, B and C for 4, 4 and 2 days over 2024 (366 days, closing at the
// month's end).
TCalender rotation(int lead, int leadDays)
{
    TCalender c;
    procCalenderInit(c);
    c.Searchkey = 3;
    c.CalenderNM = QStringLiteral("交替");
    c.KyuujituMUse = 1;
    c.KinmuSetKbn = 1;
    c.KinmuCnt = 3;
    c.Kinmu = {11, 12, 13, 0, 0, lead, 0};
    c.KinmuKankaku = {4, 4, 2, 0, 0, leadDays, 0};
    return c;
}

QList<int> patterns(const std::vector<TCalDayT>& days, int from, int n)
{
    QList<int> out;
    for (int i = from; i < from + n; ++i)
        out << days[size_t(i)].Kinmu;
    return out;
}

TEST_F(Calendars, RotationsAndTheYearTheyPassOn)
{
    // Without lead-in: the year ends on the second day of B, so the next
    // year finishes B for two days, then goes on with C, A, B.
    TCalender c = rotation(0, 0);
    std::vector<TCalDayT> days = funcCalDayGenerate(c, 2024, encodeDate(2024, 1, 31), 99, {});
    EXPECT_EQ(patterns(days, 0, 11), (QList<int>{11, 11, 11, 11, 12, 12, 12, 12, 13, 13, 11}));
    EXPECT_EQ(patterns(days, 360, 6), (QList<int>{11, 11, 11, 11, 12, 12}));
    EXPECT_EQ(c.KinmuNext[5], 12);
    EXPECT_EQ(c.KinmuKankakuNext[5], 2);
    EXPECT_EQ((std::array<int, 3>{c.KinmuNext[0], c.KinmuNext[1], c.KinmuNext[2]}), (std::array<int, 3>{13, 11, 12}));
    EXPECT_EQ((std::array<int, 3>{c.KinmuKankakuNext[0], c.KinmuKankakuNext[1], c.KinmuKankakuNext[2]}),
              (std::array<int, 3>{2, 4, 4}));

    // The next year as the year update makes it current.
    TCalender next = c;
    next.Kinmu = next.KinmuNext;
    next.KinmuKankaku = next.KinmuKankakuNext;
    days = funcCalDayGenerate(next, 2025, encodeDate(2025, 1, 31), 99, {});
    EXPECT_EQ(patterns(days, 0, 12), (QList<int>{12, 12, 13, 13, 11, 11, 11, 11, 12, 12, 12, 12}));

    // A lead-in of three days: the fourth day is the first of slot 1.
    c = rotation(19, 3);
    days = funcCalDayGenerate(c, 2024, encodeDate(2024, 1, 31), 99, {});
    EXPECT_EQ(patterns(days, 0, 8), (QList<int>{19, 19, 19, 11, 11, 11, 11, 12}));
    // Day 365 is rotation day 362, the third of A.
    EXPECT_EQ(c.KinmuNext[5], 11);
    EXPECT_EQ(c.KinmuKankakuNext[5], 1);
    EXPECT_EQ((std::array<int, 3>{c.KinmuNext[0], c.KinmuNext[1], c.KinmuNext[2]}), (std::array<int, 3>{12, 13, 11}));

    // A year ending with a pattern's last day passes on no lead-in.
    c = rotation(0, 0);
    c.KinmuKankaku = {3, 3, 0, 0, 0, 0, 0};
    c.KinmuCnt = 2;
    days = funcCalDayGenerate(c, 2024, encodeDate(2024, 1, 31), 99, {});  // 366 = 61 cycles
    EXPECT_EQ(days.back().Kinmu, 12);
    EXPECT_EQ(c.KinmuKankakuNext[5], 0);
    EXPECT_EQ(c.KinmuNext[0], 11);

    // One pattern all year.
    c = calendar(1);
    funcCalDayGenerate(c, 2024, encodeDate(2024, 1, 31), 99, {});
    EXPECT_EQ(c.KinmuNext[5], 7);
    EXPECT_EQ(c.KinmuNext[0], 7);
    EXPECT_EQ(c.KinmuKankakuNext[0], 0);
}

TEST_F(Calendars, ARotationWithoutDaysIsRefusedByName)
{
    TCalender c = rotation(19, 5);
    c.KinmuKankaku = {0, 0, 0, 0, 0, 5, 0};
    try {
        funcCalDayGenerate(c, 2024, encodeDate(2024, 1, 31), 99, {});
        FAIL() << "generated";
    } catch (const TCalMakeError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("「交替」"))) << e.message().toStdString();
    }
}

TEST_F(Calendars, WritingReplacesTheDaysFromTheFirstMonthOn)
{
    addCalendar(1, 7);
    addCalendar(2, 8);
    // A day of the year before stays; a stray later month goes.
    exec(QStringLiteral("INSERT INTO tCalDay (Calender, Getudo, Hizuke) VALUES (1, 202312, 20231215), (1, 202505, 20250501)"));
    generateAll();
    EXPECT_EQ(count(QStringLiteral("tCalDay"), QStringLiteral("Calender = 1 AND Getudo >= 202401")), 366);
    EXPECT_EQ(count(QStringLiteral("tCalDay"), QStringLiteral("Calender = 2")), 366);
    EXPECT_EQ(count(QStringLiteral("tCalDay"), QStringLiteral("Hizuke = 20231215")), 1);
    EXPECT_EQ(count(QStringLiteral("tCalDay"), QStringLiteral("Hizuke = 20250501")), 0);
    EXPECT_EQ(intValue(QStringLiteral("tCalDay"), QStringLiteral("Calender = 2 AND Hizuke = 20240212"), QStringLiteral("Kyuujitu")), 1);
    EXPECT_EQ(value(QStringLiteral("tCalDay"), QStringLiteral("Calender = 2 AND Hizuke = 20240212"), QStringLiteral("KyuujituNM")),
              QStringLiteral("振替休日"));

    // The closing day moved from 20 to 15: the days of the year follow.
    setControl(2024, encodeDate(2024, 1, 15), 15);
    generateAll();
    EXPECT_EQ(count(QStringLiteral("tCalDay"), QStringLiteral("Calender = 1 AND Getudo >= 202401")), 366);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MIN(Hizuke) FROM tCalDay WHERE Calender = 1 AND Getudo = 202401")),
              20231216);
    EXPECT_EQ(count(QStringLiteral("tCalDay"), QStringLiteral("Hizuke > 20241215")), 0);
}

TEST_F(Calendars, TheYearUpdateMakesTheNextRotationCurrent)
{
    exec(QStringLiteral("INSERT INTO mCalend (Searchkey, CalenderNM, KinmuSetKbn, KinmuCnt, Kinmu1, Kinmu2, Kinmu3, "
                        "KinmuKankaku1, KinmuKankaku2, KinmuKankaku3, KinmuNext1, KinmuNext2, KinmuNext3, KinmuNext6, "
                        "KinmuKankakuNext1, KinmuKankakuNext2, KinmuKankakuNext3, KinmuKankakuNext6, KyuujituMUse) "
                        "VALUES (3, '交替', 1, 3, 11, 12, 13, 4, 4, 2, 13, 11, 12, 12, 2, 4, 4, 2, 1)"));
    setControl(2025, encodeDate(2025, 1, 31), 99);
    {
        TSGTablesOpen open(company);
        db::Transaction tx(company);
        open.module().tblCalender.first();
        procCalDayAllMake(0);
        tx.commit();
    }
    EXPECT_EQ(intValue(QStringLiteral("mCalend"), QStringLiteral("1"), QStringLiteral("Kinmu6")), 12);
    EXPECT_EQ(intValue(QStringLiteral("mCalend"), QStringLiteral("1"), QStringLiteral("KinmuKankaku6")), 2);
    EXPECT_EQ(intValue(QStringLiteral("mCalend"), QStringLiteral("1"), QStringLiteral("Kinmu1")), 13);
    EXPECT_EQ(intValue(QStringLiteral("tCalDay"), QStringLiteral("Hizuke = 20250101"), QStringLiteral("Kinmu")), 12);
    EXPECT_EQ(intValue(QStringLiteral("tCalDay"), QStringLiteral("Hizuke = 20250103"), QStringLiteral("Kinmu")), 13);
    EXPECT_EQ(intValue(QStringLiteral("tCalDay"), QStringLiteral("Hizuke = 20250101"), QStringLiteral("Getudo")), 202501);
    // 2025 has 365 days: rotation day 362 (after the lead-in) is the first
    // of A, so the year after begins with A's three days left; this Next
    // was written back.
    EXPECT_EQ(intValue(QStringLiteral("mCalend"), QStringLiteral("1"), QStringLiteral("KinmuNext6")), 11);
    EXPECT_EQ(intValue(QStringLiteral("mCalend"), QStringLiteral("1"), QStringLiteral("KinmuKankakuNext6")), 3);
}

TEST_F(Calendars, TheClosingMastersRefreshTheControlRowAndRegenerate)
{
    addCalendar(1, 7);
    addCalendar(2, 8);
    exec(QStringLiteral("UPDATE mSimeSikyu SET KyuyoSimebi01 = :S, KyuyoSikyu01 = :P, Simebi = 20"),
         {{"S", toIsoDate(encodeDate(2024, 1, 20))}, {"P", toIsoDate(encodeDate(2024, 1, 25))}});
    generateAll();
    db::Table sime(company, QStringLiteral("mSimeSikyu.DB"));
    auto refreshWith = [&](const QVariantMap& set) {
        QStringList parts;
        for (auto it = set.begin(); it != set.end(); ++it)
            parts << it.key() + QStringLiteral(" = :") + it.key();
        exec(QStringLiteral("UPDATE mSimeSikyu SET ") + parts.join(QStringLiteral(", ")), set);
        sime.first();
        db::Transaction tx(company);
        procSGContSimeSet(sime);
        tx.commit();
    };
    auto firstDay = [&](int cal) {
        return scalar(QStringLiteral("SELECT MIN(Hizuke) FROM tCalDay WHERE Calender = %1").arg(cal));
    };

    // A new pay date alone: stored, nothing generated.
    exec(QStringLiteral("DELETE FROM tCalDay WHERE Hizuke = 20240105"));
    refreshWith({{"KyuyoSikyu01", toIsoDate(encodeDate(2024, 1, 10))}});
    EXPECT_EQ(value(QStringLiteral("tSGCont"), QStringLiteral("1"), QStringLiteral("FirstSikyuu")).toDate(), QDate(2024, 1, 10));
    EXPECT_EQ(count(QStringLiteral("tCalDay"), QStringLiteral("Hizuke = 20240105")), 0);

    // A new closing day: every calendar of the year again.
    refreshWith({{"Simebi", 15}, {"KyuyoSimebi01", toIsoDate(encodeDate(2024, 1, 15))}});
    EXPECT_EQ(intValue(QStringLiteral("tSGCont"), QStringLiteral("1"), QStringLiteral("SimebiDD")), 15);
    EXPECT_EQ(intValue(QStringLiteral("tSGCont"), QStringLiteral("1"), QStringLiteral("SimebiKbn")), 1);
    EXPECT_EQ(firstDay(1), 20231216);
    EXPECT_EQ(firstDay(2), 20231216);
    EXPECT_EQ(count(QStringLiteral("tCalDay"), QStringLiteral("Hizuke = 20240105")), 2);

    // The company saved in its attendance year changes nothing; in
    // another year the control row takes the year and is refreshed.
    exec(QStringLiteral("DELETE FROM tCalDay WHERE Hizuke = 20240105"));
    db::Table kaisya(company, QStringLiteral("mKaisya.DB"));
    kaisya.first();
    sime.first();
    procSGContYearSet(kaisya, sime);
    EXPECT_EQ(count(QStringLiteral("tCalDay"), QStringLiteral("Hizuke = 20240105")), 0);
    exec(QStringLiteral("UPDATE mKaisya SET SyoriNen = 2025"));
    exec(QStringLiteral("UPDATE mSimeSikyu SET Simebi = 99, KyuyoSimebi01 = '2025-01-31'"));
    kaisya.first();
    sime.first();
    procSGContYearSet(kaisya, sime);
    EXPECT_EQ(intValue(QStringLiteral("tSGCont"), QStringLiteral("1"), QStringLiteral("SyoriYY")), 2025);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MIN(Hizuke) FROM tCalDay WHERE Calender = 1 AND Getudo = 202501")),
              20250101);
    EXPECT_FALSE(sgModule().isOpen());

    // Another year than the company record's: the closing master leaves
    // the control row alone.
    KaisyaDef.SyoriNen = 2024;
    refreshWith({{"Simebi", 10}});
    EXPECT_EQ(intValue(QStringLiteral("tSGCont"), QStringLiteral("1"), QStringLiteral("SimebiDD")), 99);
}

}  // namespace
}  // namespace wd::attendance::test
