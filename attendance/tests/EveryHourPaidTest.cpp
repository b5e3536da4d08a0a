// Each hour on the time card paid once at its rate: days typed on the time
// card of a new company's employee of each pay form, on
// patterns made as the pattern window makes them, tallied and transferred
// into payslips the salary run made; and the days whose hours their rows
// do not count once each named by the transfer.
#include "attendance/KinmuRules.h"
#include "attendance/MeisaiPush.h"
#include "attendance/SGMasters.h"
#include "attendance/TimeCardMonth.h"
#include "attendance/TimeEntry.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "platform/db/QueryPlans.h"
#include "platform/testsupport/core/RunReads.h"
#include "processing/tests/ProcessingFixture.h"

#include <map>

namespace wd::attendance {
namespace {

constexpr int kMonthly = 1;  // 月給者, 300,000 a month of 168 hours
constexpr int kHourly = 2;   // 時給者, 1,200 an hour
constexpr int kDaily = 3;    // 日給者, 10,000 a day of 8 hours
constexpr int kDailyMonthly = 4;  // 日給月給者, 300,000 a month as the monthly-paid
const QList<int> kEmployees = {kMonthly, kHourly, kDaily, kDailyMonthly};

// Days of attendance month 11 of 2024 (21 October to 20 November).
constexpr int kTuesday = 20241105, kSaturday = 20241109, kSunday = 20241110;

class EveryHourPaid : public processing::test::ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        closingOnTheTwentieth(10);
        const std::tuple<int, int, int, int, int> employees[] = {
            {kMonthly, 1, 0, 14, 300000}, {kHourly, 4, 3, 16, 1200}, {kDaily, 3, 2, 15, 10000},
            {kDailyMonthly, 2, 1, 14, 300000}};
        for (const auto& [key, layout, system, item, price] : employees) {
            addEmployee({.key = key, .kyuyoMeisai = layout, .sikyuKbn = system});
            if (key == kDaily)
                setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), key, {{"WorkTimeDay", 8}});
            addUnitPrice(key, item, price);
        }
        ASSERT_EQ(processing::funcKyuyoSyoriRun(QStringLiteral("給与処理設定")).result, processing::RunResult::Committed)
            << notice_.messages.join('\n').toStdString();
        open_ = std::make_unique<TSGTablesOpen>(company());
        ASSERT_EQ(funcMeisaiPushMonth(), 11);
        // Per layout a day pattern 9:00 to 18:00 with its break, made as
        // the pattern window makes a new one, its overtime rows typed; a
        // calendar of Sundays legal and Saturdays company holidays.
        for (const auto& [key, layout, system, item, price] : employees) {
            TKinmu k;
            k.KinmuNM = QStringLiteral("日勤");
            k.MDesign = layout;
            k.Higawari = hm(5);
            k.Tyokkou = hm(9);
            k.Tyokki = hm(18);
            k.KyukeiStart[0] = hm(12);
            k.KyukeiEnd[0] = hm(13);
            std::vector<TKinTodRow> rows = funcKinmuRuleRows(company(), k, SGKLink);
            for (TKinTodRow& r : rows) {
                if (r.Komoku == 10)
                    std::tie(r.StartTime, r.EndTime) = std::pair{hm(18), hm(22)};
                if (r.Komoku == 11)
                    std::tie(r.StartTime, r.EndTime) = std::pair{hm(22), hm(5)};
            }
            ASSERT_TRUE(funcKinmuCheck(k, rows).ok());
            ASSERT_EQ(funcKinmuHolidayRowWithoutTimes(k, rows), -1);
            const int kinmu = funcKinmuSave(company(), k, rows, true);
            ASSERT_GT(kinmu, 0);
            setFields(QStringLiteral("mCalend.DB"), QStringLiteral("Searchkey"), key,
                      {{"CalenderNM", QStringLiteral("暦%1").arg(key)}, {"MDesign", layout}});
            setFields(QStringLiteral("mSGSyain.DB"), QStringLiteral("SearchKey"), key, {{"Calender", key}});
            for (TDateTime d = funcYMDToDate(SGPeriod.SGStartYMD); d <= funcYMDToDate(SGPeriod.SGEndYMD); d += 1) {
                const int youbi = funcYoubi(d);
                db::Query q(company(), QStringLiteral("INSERT INTO tCalDay (Calender, Getudo, Hizuke, Youbi, Kyuujitu, Kinmu) "
                                                      "VALUES (:C, :G, :H, :Y, :K, :P)"));
                q.bind(QStringLiteral("C"), key);
                q.bind(QStringLiteral("G"), SGPeriod.SGGetudo);
                q.bind(QStringLiteral("H"), funcDateToYMD(d));
                q.bind(QStringLiteral("Y"), youbi);
                q.bind(QStringLiteral("K"), youbi == 1 ? 2 : youbi == 7 ? 1 : 0);
                q.bind(QStringLiteral("P"), kinmu);
                q.execSQL();
            }
        }
        reasons_ = funcTCJiyuuList(company());
    }
    void TearDown() override
    {
        open_.reset();
        procSGModuleFree();
        SGPeriod = TSGPeriod{};
        SGKLink = TSGKLink{};
        ProcessingCompany::TearDown();
    }

    // The month of the employees emptied, days typed on each time card as
    // the operator types them, the months tallied.
    struct Typed {
        int ymd;
        QString in, out;
    };
    void typeDays(const std::vector<Typed>& days)
    {
        for (int syain : kEmployees)
            for (const char* table : {"tTCStamp", "tTCValDD", "tTCValMM", "tTCHead"})
                db::Query(company(), QStringLiteral("DELETE FROM %1 WHERE Syain = %2").arg(QLatin1String(table)).arg(syain)).execSQL();
        procTCHeadMake(0, 0);
        ASSERT_TRUE(procTSDataAppend(QStringLiteral("就業データ入力")));
        for (int syain : kEmployees) {
            TTCMonth m;
            ASSERT_TRUE(procTimeCardLoad(m, syain, false, reasons_, SGKLink));
            for (const Typed& d : days) {
                int r = -1;
                for (size_t i = 0; i < m.Rows.size(); ++i)
                    if (m.Rows[i].Hizuke == d.ymd)
                        r = int(i);
                ASSERT_GE(r, 0);
                TTCDayRow& row = m.Rows[size_t(r)];
                for (const auto& [stamp, text] : {std::pair{0, d.in}, std::pair{1, d.out}}) {
                    const TCellEntry e = funcStampEntry(text, hm(5), stamp);
                    ASSERT_FALSE(e.refused()) << text.toStdString();
                    row.Stamp[size_t(stamp)] = e.value;
                    procStampJiyuuSet(row, stamp, reasons_);
                }
                ASSERT_TRUE(procDayCalc(m, r, 1, reasons_, SGKLink));
            }
            db::Transaction tx(company());
            procTimeCardSave(m, reasons_);
            tx.commit();
        }
        QStringList messages;
        ASSERT_TRUE(funcKintaiSyukeiEach(kEmployees, messages, QStringLiteral("就業データ入力")))
            << messages.join('\n').toStdString();
    }
    void typeDay(int ymd, const QString& in, const QString& out) { typeDays({{ymd, in, out}}); }
    double month(int syain, int item)
    {
        return value(QStringLiteral("SELECT Value_Disp FROM tTCValMM WHERE Syain = :S AND Komoku = :K"), {{"S", syain}, {"K", item}})
            .toDouble();
    }
    // A stored amount of the November payslip; 0 without the item.
    double amount(int syain, int item)
    {
        db::Query q(company(), QStringLiteral("SELECT * FROM tMeisai WHERE SyainKey = :S AND ShikyuKubun = 0 AND ShikyuKai = 11"));
        q.bind(QStringLiteral("S"), syain);
        q.open();
        for (int s = 1; !q.eof() && s <= kSikyuSlots; ++s)
            if (q.field(QStringLiteral("SikyuKey%1").arg(s)).asInteger() == item)
                return q.field(QStringLiteral("SikyuKin%1").arg(s)).asFloat();
        return 0;
    }
    // The transfer's warning.
    std::vector<TUnpaidHours> pushed()
    {
        QStringList refusals;
        std::vector<TUnpaidHours> warnings;
        EXPECT_TRUE(funcMeisaiPushRun(kEmployees, refusals, QStringLiteral("勤怠データ取込"), QStringLiteral("btnOkClick"), {},
                                      &warnings))
            << notice_.messages.join('\n').toStdString();
        EXPECT_TRUE(refusals.isEmpty()) << refusals.join('\n').toStdString();
        return warnings;
    }
    // Its lines.
    QStringList push()
    {
        QStringList lines;
        for (const TUnpaidHours& w : pushed())
            lines << w.line;
        return lines;
    }
    // The reason of a day of the hourly- and the daily-paid, their months
    // tallied again.
    void reason(int day, int jiyuu)
    {
        for (int syain : {kHourly, kDaily})
            db::Query(company(), QStringLiteral("UPDATE tTCStamp SET Jiyuu = %1 WHERE Syain = %2 AND Hizuke = %3")
                                     .arg(jiyuu)
                                     .arg(syain)
                                     .arg(day))
                .execSQL();
        QStringList messages;
        ASSERT_TRUE(funcKintaiSyukeiEach(kEmployees, messages, QStringLiteral("就業データ入力"))) << messages.join('\n').toStdString();
    }

    std::unique_ptr<TSGTablesOpen> open_;
    TJiyuuList reasons_;
};

// The items' hours of each day and the pay of each pay form, by hand. The
// hour of the monthly-paid (and of the daily-monthly-paid, whose deductions
// take nothing here): 300,000 / 168 raised to 1,786; × 125 % raised
// to 2,233, × 150 % 2,679, × 135 % 2,412, × 160 % 2,858. Of the hourly-paid
// 1,200: 1,500, 1,800, 1,620, 1,920; his 時間給 pays the hours no
// allowance pays. Of the daily-paid 10,000 / 8 = 1,250: × 125 % raised to
// 1,563, × 150 % 1,875, × 135 % raised to 1,688, × 160 % 2,000; his 日給
// pays the days of 出勤日数 that are not 休出日数, a holiday worked being
// paid by its allowances alone.
TEST_F(EveryHourPaid, EachHourOfEachKindOfDayIsPaidOnceAtItsRate)
{
    // 出勤時間 2, 普通残業 10, 深夜残業 11, 法休出勤 12, 法休深夜 68,
    // 所休出勤 81, 所休深夜 82; the allowances 23, 24, 25, 72, 93, 94.
    const int items[] = {2, 10, 11, 12, 68, 81, 82};
    const int allowances[] = {23, 24, 25, 72, 93, 94};
    struct Pay {
        double base;  // 時間給, 日給
        double allowances[6];
    };
    struct Case {
        const char* what;
        int day;
        const char *in, *out;
        double hours[7];
        double monthly[6];  // the allowances of the monthly-paid
        Pay hourly, daily;
    } cases[] = {
        {"weekday, regular only", kTuesday, "9:00", "18:00", {8}, {}, {9600, {}}, {10000, {}}},
        {"weekday, overtime", kTuesday, "9:00", "20:00", {10, 2}, {4466}, {9600, {3000}}, {10000, {3126}}},
        {"weekday, late night", kTuesday, "9:00", "23:00", {13, 4, 1}, {8932, 2679}, {9600, {6000, 1800}}, {10000, {6252, 1875}}},
        {"weekday, past midnight", kTuesday, "9:00", "25:00", {15, 4, 3}, {8932, 8037}, {9600, {6000, 5400}},
         {10000, {6252, 5625}}},
        {"company holiday, by day", kSaturday, "9:00", "12:00", {3, 0, 0, 0, 0, 3}, {0, 0, 0, 0, 6699}, {0, {0, 0, 0, 0, 4500}},
         {0, {0, 0, 0, 0, 4689}}},
        {"company holiday, late night", kSaturday, "13:00", "23:00", {10, 0, 0, 0, 0, 9, 1}, {0, 0, 0, 0, 20097, 2679},
         {0, {0, 0, 0, 0, 13500, 1800}}, {0, {0, 0, 0, 0, 14067, 1875}}},
        {"company holiday, past midnight", kSaturday, "18:00", "26:00", {8, 0, 0, 0, 0, 4, 4}, {0, 0, 0, 0, 8932, 10716},
         {0, {0, 0, 0, 0, 6000, 7200}}, {0, {0, 0, 0, 0, 6252, 7500}}},
        {"legal holiday, by day", kSunday, "9:00", "15:00", {5, 0, 0, 5}, {0, 0, 12060}, {0, {0, 0, 8100}}, {0, {0, 0, 8440}}},
        {"legal holiday, late night", kSunday, "9:00", "24:00", {14, 0, 0, 12, 2}, {0, 0, 28944, 5716}, {0, {0, 0, 19440, 3840}},
         {0, {0, 0, 20256, 4000}}},
        {"legal holiday, past midnight", kSunday, "20:00", "27:00", {7, 0, 0, 2, 5}, {0, 0, 4824, 14290}, {0, {0, 0, 3240, 9600}},
         {0, {0, 0, 3376, 10000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(typeDay(c.day, QString::fromLatin1(c.in), QString::fromLatin1(c.out)));
        for (int syain : kEmployees) {
            for (size_t i = 0; i < std::size(items); ++i)
                EXPECT_DOUBLE_EQ(month(syain, items[i]), c.hours[i]) << "employee " << syain << " item " << items[i];
            EXPECT_TRUE(funcUncountedDays(syain).empty()) << "employee " << syain;
        }
        // 出勤日数 and 休出日数 of the daily-paid: the day, and the day again
        // when it is a holiday.
        EXPECT_DOUBLE_EQ(month(kDaily, 1), 1);
        EXPECT_DOUBLE_EQ(month(kDaily, 126), c.day == kTuesday ? 0 : 1);
        const QStringList warnings = push();
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
        // The monthly pay pays none of the hours the allowances pay.
        for (int syain : {kMonthly, kDailyMonthly}) {
            double monthly = 300000;
            for (size_t i = 0; i < std::size(allowances); ++i) {
                EXPECT_DOUBLE_EQ(amount(syain, allowances[i]), c.monthly[i]) << "employee " << syain << " item " << allowances[i];
                monthly += c.monthly[i];
            }
            EXPECT_DOUBLE_EQ(amount(syain, 14), 300000) << "employee " << syain;
            EXPECT_DOUBLE_EQ(amount(syain, 31), monthly) << "employee " << syain << " 総支給額";
        }
        for (const auto& [syain, base, pay] : {std::tuple{kHourly, 16, c.hourly}, std::tuple{kDaily, 15, c.daily}}) {
            double total = pay.base;
            for (size_t i = 0; i < std::size(allowances); ++i) {
                EXPECT_DOUBLE_EQ(amount(syain, allowances[i]), pay.allowances[i]) << "employee " << syain << " item " << allowances[i];
                total += pay.allowances[i];
            }
            EXPECT_DOUBLE_EQ(amount(syain, base), pay.base) << "employee " << syain;
            EXPECT_DOUBLE_EQ(amount(syain, 31), total) << "employee " << syain << " 総支給額";
        }
    }
}

// Hours worked that the rows of the pattern count nothing of, or count
// twice, are named by the transfer with the day and the hours; so are the
// days of hours no payment of the layout prices.
TEST_F(EveryHourPaid, HoursNotCountedOnceAreNamedWithTheirDays)
{
    // A pattern stored before its holiday rows took times.
    db::Query(company(), QStringLiteral("UPDATE tKinTod SET StartTime = 0, EndTime = 0 WHERE Komoku = 81")).execSQL();
    ASSERT_NO_FATAL_FAILURE(typeDay(kSaturday, QStringLiteral("9:00"), QStringLiteral("12:00")));
    ASSERT_EQ(funcUncountedDays(kHourly).size(), 1u);
    EXPECT_EQ(funcUncountedDays(kHourly)[0].Worked, hm(3));
    EXPECT_EQ(funcUncountedDays(kHourly)[0].Counted, Currency());
    EXPECT_EQ(push(), (QStringList{QStringLiteral("[0001 ： 社員1]：11月9日の勤務時間 3:00のうち 3:00が勤怠項目に集計されていないため、支給されません。"),
                                   QStringLiteral("[0002 ： 社員2]：11月9日の勤務時間 3:00のうち 3:00が勤怠項目に集計されていないため、支給されません。"),
                                   QStringLiteral("[0003 ： 社員3]：11月9日の勤務時間 3:00のうち 3:00が勤怠項目に集計されていないため、支給されません。"),
                                   QStringLiteral("[0004 ： 社員4]：11月9日の勤務時間 3:00のうち 3:00が勤怠項目に集計されていないため、支給されません。")}));

    // The day corrected by hand on the card counts as corrected.
    db::Query(company(), QStringLiteral("UPDATE tTCValDD SET HandFlg = 1, Value_Disp = 3 WHERE Komoku = 81 AND Hizuke = %1").arg(kSaturday))
        .execSQL();
    EXPECT_TRUE(funcUncountedDays(kHourly).empty());

    // Overtime typed to 23:00 over the late-night row counts 22:00 to
    // 23:00 twice.
    db::Query(company(), QStringLiteral("UPDATE tKinTod SET EndTime = 23 WHERE Komoku = 10")).execSQL();
    ASSERT_NO_FATAL_FAILURE(typeDay(kTuesday, QStringLiteral("9:00"), QStringLiteral("23:00")));
    const QStringList warnings = push();
    EXPECT_TRUE(warnings.contains(QStringLiteral("[0002 ： 社員2]：11月5日の勤務時間 13:00が勤怠項目に 14:00と集計され、1:00多く支給されます。")))
        << warnings.join('\n').toStdString();

    // A layout without the company-holiday allowance: the hours and their
    // days.
    db::Query(company(), QStringLiteral("UPDATE tKinTod SET StartTime = 5, EndTime = 22 WHERE Komoku = 81")).execSQL();
    db::Query(company(), QStringLiteral("UPDATE tKinTod SET EndTime = 22 WHERE Komoku = 10")).execSQL();
    for (int s = 1; s <= kSikyuSlots; ++s)
        db::Query(company(), QStringLiteral("UPDATE tMeisaiDesign SET Sikyu%1 = 0 WHERE SearchKey = 4 AND Sikyu%1 = 93").arg(s)).execSQL();
    ASSERT_NO_FATAL_FAILURE(typeDay(kSaturday, QStringLiteral("9:00"), QStringLiteral("12:00")));
    EXPECT_EQ(push(), QStringList{QStringLiteral("[0002 ： 社員2]：所休出勤 3:00（11月9日）を支給する項目が給与明細書にないため、支給されません。")});
}

// A holiday worked that a day wage pays as a day beside the allowances
// that pay its hours is named with the day and the hours: a day counted
// as 出勤 and not as 休出, or a 日給 of a company made before it left
// holiday work out. So is the converse, a working day its reason takes out
// of the days, whose hours no allowance pays but its overtime's; the
// hourly-paid is paid its hours that day as on any working day.
TEST_F(EveryHourPaid, ADayPaidAsADayBesideItsAllowancesOrByNeitherIsNamed)
{
    ASSERT_NO_FATAL_FAILURE(typeDay(kSunday, QStringLiteral("9:00"), QStringLiteral("15:00")));
    const QString twice = QStringLiteral("[0003 ： 社員3]：11月10日（法休出勤 5:00）は日給と手当の両方で支給され、二重に支給されます。");
    ASSERT_NO_FATAL_FAILURE(reason(kSunday, 1));
    EXPECT_EQ(push(), QStringList{twice});
    EXPECT_DOUBLE_EQ(amount(kDaily, 15), 10000);
    EXPECT_DOUBLE_EQ(amount(kDaily, 25), 8440);

    ASSERT_NO_FATAL_FAILURE(reason(kSunday, 2));
    EXPECT_EQ(push(), QStringList());
    db::Query(company(), QStringLiteral("UPDATE mKoumoku SET KeisanSikiTrue = '[SHIKYU0015K]*[KINTAI0001]' WHERE SearchKey = 15")).execSQL();
    EXPECT_EQ(push(), QStringList{twice});

    // A Tuesday of 2 hours' overtime typed as 休出: the hourly-paid is paid
    // its hours as on any working day, the daily-paid only its overtime,
    // unless his 日給 is of 出勤日数 alone.
    const QString wage = QStringLiteral("[SHIKYU0015K]*([KINTAI0001]-[KINTAI0126])");
    db::Query(company(), QStringLiteral("UPDATE mKoumoku SET KeisanSikiTrue = '%1' WHERE SearchKey = 15").arg(wage)).execSQL();
    ASSERT_NO_FATAL_FAILURE(typeDay(kTuesday, QStringLiteral("9:00"), QStringLiteral("20:00")));
    ASSERT_NO_FATAL_FAILURE(reason(kTuesday, 2));
    EXPECT_DOUBLE_EQ(month(kDaily, 126), 1);
    EXPECT_EQ(push(), QStringList{QStringLiteral("[0003 ： 社員3]：日給の日数に入らない勤務時間 8:00（11月5日）を支給する項目が給与明細書にないため、支給されません。")});
    for (const auto& [syain, base, overtime] : {std::tuple{kHourly, 9600.0, 3000.0}, std::tuple{kDaily, 0.0, 3126.0}}) {
        EXPECT_DOUBLE_EQ(month(syain, 2), 10) << "employee " << syain;
        EXPECT_DOUBLE_EQ(amount(syain, syain == kHourly ? 16 : 15), base) << "employee " << syain;
        EXPECT_DOUBLE_EQ(amount(syain, 23), overtime) << "employee " << syain;
    }
    db::Query(company(), QStringLiteral("UPDATE mKoumoku SET KeisanSikiTrue = '[SHIKYU0015K]*[KINTAI0001]' WHERE SearchKey = 15")).execSQL();
    EXPECT_EQ(push(), QStringList());
}

// A holiday paid as a day beside its allowances is named with the hours of
// that day alone: the overtime of the month, which has none that day, is
// not among them.
TEST_F(EveryHourPaid, AHolidayPaidTwiceNamesOnlyTheHoursOfItsDay)
{
    ASSERT_NO_FATAL_FAILURE(typeDays({{kTuesday, QStringLiteral("9:00"), QStringLiteral("20:00")},
                                      {kSunday, QStringLiteral("9:00"), QStringLiteral("15:00")}}));
    ASSERT_NO_FATAL_FAILURE(reason(kSunday, 1));
    ASSERT_DOUBLE_EQ(month(kDaily, 10), 2);
    EXPECT_EQ(push(), QStringList{QStringLiteral("[0003 ： 社員3]：11月10日（法休出勤 5:00）は日給と手当の両方で支給され、二重に支給されます。")});
}

// Each line of the warning carries what to look at: the rows of the day's
// pattern for hours not counted once (the calendar when the day has no
// pattern), the days' reasons and the day wage's formula for a holiday
// paid twice, the reasons and the layout for hours left out of the days.
TEST_F(EveryHourPaid, EachLineCarriesItsAdvice)
{
    const QString pattern = QStringLiteral("勤務体系設定で「日勤」の勤怠項目の開始・終了と勤時を確認して下さい。");
    db::Query(company(), QStringLiteral("UPDATE tKinTod SET StartTime = 0, EndTime = 0 WHERE Komoku = 81")).execSQL();
    ASSERT_NO_FATAL_FAILURE(typeDay(kSaturday, QStringLiteral("9:00"), QStringLiteral("12:00")));
    db::Query(company(), QStringLiteral("UPDATE tTCStamp SET Kinmu = 0 WHERE Syain = %1 AND Hizuke = %2").arg(kDaily).arg(kSaturday))
        .execSQL();
    std::vector<TUnpaidHours> w = pushed();
    ASSERT_EQ(w.size(), 4u);
    for (const TUnpaidHours& line : w)
        EXPECT_EQ(line.advice, line.line.startsWith(QStringLiteral("[0003")) ? QStringLiteral("就業データ入力とカレンダー設定で、その日の勤務体系を確認して下さい。") : pattern)
            << line.line.toStdString();

    db::Query(company(), QStringLiteral("UPDATE tKinTod SET StartTime = 5, EndTime = 22 WHERE Komoku = 81")).execSQL();
    ASSERT_NO_FATAL_FAILURE(typeDay(kSunday, QStringLiteral("9:00"), QStringLiteral("15:00")));
    ASSERT_NO_FATAL_FAILURE(reason(kSunday, 1));
    w = pushed();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].advice, QStringLiteral("事由設定の日数の集計と、計算式設定の日給の計算式を確認して下さい。"));

    db::Query(company(), QStringLiteral("UPDATE mKoumoku SET KeisanSikiTrue = '[SHIKYU0015K]*([KINTAI0001]-[KINTAI0126])' WHERE SearchKey = 15"))
        .execSQL();
    ASSERT_NO_FATAL_FAILURE(typeDay(kTuesday, QStringLiteral("9:00"), QStringLiteral("20:00")));
    ASSERT_NO_FATAL_FAILURE(reason(kTuesday, 2));
    w = pushed();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].advice, QStringLiteral("就業データ入力の事由と、「社員情報設定－基本－Ⅱ」の給与明細書、明細書設計の支給項目を確認して下さい。"));
}

// The check reads each employee's stamp rows and day values through their
// index, by his key and the days of his month: no table is read whole and
// no index walked past his own rows, whichever rows his lines need (the
// daily-paid's day wage needs every day).
TEST_F(EveryHourPaid, TheCheckReadsOnlyEachEmployeesOwnDays)
{
    ASSERT_NO_FATAL_FAILURE(typeDay(kSunday, QStringLiteral("9:00"), QStringLiteral("15:00")));
    db::QueryPlans plans;
    EXPECT_EQ(push(), QStringList());
    int read = 0;
    for (const db::QueryPlans::Plan& p : plans.plans()) {
        for (const QString& table : {QStringLiteral("tTCStamp"), QStringLiteral("tTCValDD")}) {
            if (!p.sql.contains(QStringLiteral("FROM ") + table))
                continue;
            ++read;
            SCOPED_TRACE(p.sql.toStdString() + "\n" + p.steps.join(QLatin1Char('\n')).toStdString());
            EXPECT_TRUE(wd::test::searchedThroughIndex(p.steps, table));
            EXPECT_TRUE(p.steps.join(QLatin1Char('\n')).contains(QStringLiteral("(Syain=? AND Hizuke>? AND Hizuke<?)")));
            EXPECT_FALSE(p.steps.join(QLatin1Char('\n')).contains(QStringLiteral("TEMP B-TREE")));
        }
    }
    EXPECT_EQ(read, 2 * kEmployees.size()) << "each employee's stamps and days, once each";
}

}  // namespace
}  // namespace wd::attendance
