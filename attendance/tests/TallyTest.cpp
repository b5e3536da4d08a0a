// The month tally over tables: headers, stamp rows, daily and monthly
// values with hand-edited figures, report mode, approved months, the
// overtime links, the employee list's departments, and a tally of many
// employees in transactions of their own.
#include "attendance/tests/TallyFixture.h"
#include "attendance/uSGfunc.h"
#include "attendance/uTimeCard.h"
#include "foundation/core/MsgScript.h"

namespace wd::attendance::test {
namespace {

using Tally = TallyFixture;

TEST_F(Tally, HeadersAndStampRows)
{
    addEmployee(3, QStringLiteral("鈴木"), 1);  // another payslip layout than the calendar's
    // With setting false the employee gets no mSGSyain row, and so no calendar to take days from.
    addEmployee(4, QStringLiteral("高橋"), kLayout, false);
    // Item 6 stands in slot 7 of the test layout, so the attribute set here is what leaves
    // KintaiKey7 at 0 further down.
    exec(QStringLiteral("UPDATE mKoumoku SET ItemAttr = 6 WHERE SearchKey = 6"));
    auto open = openMonth();
    // Employees 1 and 2 share layout and calendar, so all 20 item slots of their headers must
    // agree, the unused ones included.
    for (int i = 0; i < 20; ++i) {
        const QString f = QStringLiteral("KintaiKey%1").arg(i + 1);
        EXPECT_EQ(intValue("tTCHead", "Syain = 1", f), intValue("tTCHead", "Syain = 2", f));
    }
    EXPECT_EQ(intValue("tTCHead", "Syain = 1", "Calender"), 1);
    EXPECT_EQ(intValue("tTCHead", "Syain = 1", "KintaiKey4"), 10);
    EXPECT_EQ(value("tTCHead", "Syain = 1", "KintaiNM4").toString(), QStringLiteral("普通残業"));
    EXPECT_EQ(intValue("tTCHead", "Syain = 1", "ItemTani4"), 2);
    EXPECT_EQ(intValue("tTCHead", "Syain = 1", "KintaiKey7"), 0) << "an item of attribute 6";
    EXPECT_EQ(intValue("tTCHead", "Syain = 3", "Calender"), 0);
    EXPECT_EQ(intValue("tTCHead", "Syain = 3", "KintaiKey1"), 0);
    // Stamp rows for the employees on the calendar with a header.
    EXPECT_EQ(count("tTCStamp", "Syain = 1"), 31);
    // The month runs over 24 and 31 December and 7 and 14 January. Those four carry kind 2 in the
    // calendar, and a day needs a stamp only when its kind is 0.
    EXPECT_EQ(count("tTCStamp", "Syain = 1 AND TSNeedFlg = 0"), 4) << "the Sundays";
    EXPECT_EQ(intValue("tTCStamp", "Syain = 1 AND Hizuke = 20231224", "KinmuKbn"), 2);
    EXPECT_EQ(count("tTCStamp", "Syain = 4"), 0);
    EXPECT_EQ(count("tTCHead", "Syain = 4"), 1) << "a header, its calendar 0";
    EXPECT_EQ(intValue("tTCHead", "Syain = 4", "Calender"), 0);
    EXPECT_TRUE(procTSDataAppend(QString::fromUtf8(kCaption))) << "nothing missing";
    // 93 is 3 employees times 31 days. Employee 3 is counted because his mSGSyain row names
    // calendar 1, although his header holds calendar 0; employee 4 has no such row and adds
    // nothing.
    EXPECT_EQ(count("tTCStamp"), 93) << "the employee whose header has no calendar has his days";

    // An approved header is never rebuilt; one hired after the month's
    // closing loses the month.
    exec(QStringLiteral("UPDATE tTCHead SET SyouninFlg = 1, KintaiKey1 = 99 WHERE Syain = 1"));
    exec(QStringLiteral("UPDATE mSyain SET NyusyaDay = '2024-02-01' WHERE SearchKey = 2"));
    // The hire date of 1 February is measured against this closing date, 20 January, so it has to
    // be set before the headers are made again.
    KaisyaDef.KyuyoSimebi01 = encodeDate(2024, 1, 20);
    // Gives employee 2 a daily value, so that the zero count in tTCValDD below shows a deletion
    // and not a table that was empty anyway.
    dayRow(2, 20240105);
    procTCHeadMake(0, 0);
    EXPECT_EQ(intValue("tTCHead", "Syain = 1", "KintaiKey1"), 99);
    EXPECT_EQ(count("tTCHead", "Syain = 2"), 0);
    EXPECT_EQ(count("tTCStamp", "Syain = 2"), 0);
    EXPECT_EQ(count("tTCValDD", "Syain = 2"), 0);
}

// Hundreds of employees: their headers and rows are written in blocks, so
// every block's edge must lose and double nothing; a calendar's day left
// without pattern or kind keeps them empty; a second opening fills only
// the rows and headers gone since and rebuilds a header changed, leaving
// entered stamps and an approved header as they are.
TEST_F(Tally, AMonthOfManyEmployeesGetsEveryHeaderAndDayOnce)
{
    constexpr int kStaff = 300;
    // Starts at 3 because the fixture has already added employees 1 and 2.
    for (int k = 3; k <= kStaff; ++k)
        addEmployee(k, QStringLiteral("社員%1").arg(k), kLayout);
    exec(QStringLiteral("INSERT INTO mCalend (Searchkey, CalenderNM, MDesign, KinmuSetKbn, KinmuCnt, Kinmu1) VALUES (2, '工場', 9, 0, 1, 1)"));
    // Calendar 2 has just three days in the month. 11 January has neither kind nor pattern, which
    // is the case whose NULLs must reach the stamp row unchanged.
    exec(QStringLiteral("INSERT INTO tCalDay (Calender, Getudo, Hizuke, Youbi, Kyuujitu, Kinmu) VALUES "
                        "(2, 202401, 20240110, 4, 0, 1), (2, 202401, 20240111, 5, NULL, NULL), (2, 202401, 20240112, 6, 1, 1)"));
    addEmployee(kStaff + 1, QStringLiteral("工場員"), kLayout);
    // addEmployee puts everyone on calendar 1, so employee 301 is moved to calendar 2 afterwards,
    // before the first opening makes his rows.
    exec(QStringLiteral("UPDATE mSGSyain SET Calender = 2 WHERE SearchKey = :K"), {{"K", kStaff + 1}});
    const int days = int(days_.size());
    // The rows that are their employee's calendar day as a new row takes it.
    auto asTheirDays = [&] {
        // IS treats two NULLs as equal, so the empty 11 January of calendar 2 still counts as a
        // match. Its NULL kind fails the test for 0 and falls to ELSE, giving TSNeedFlg 0. A row
        // with a reason entered drops out through Jiyuu = 0.
        db::Query q(company, QStringLiteral("SELECT COUNT(*) FROM tTCStamp T JOIN mSGSyain G ON G.SearchKey = T.Syain "
                                            "JOIN tCalDay D ON D.Calender = G.Calender AND D.Getudo = 202401 AND D.Hizuke = T.Hizuke "
                                            "WHERE T.Calender = G.Calender AND T.Kinmu IS D.Kinmu AND T.KinmuKbn IS D.Kyuujitu "
                                            "AND T.TSNeedFlg = (CASE WHEN D.Kyuujitu = 0 THEN 1 ELSE 0 END) "
                                            "AND T.SyouninFlg = 0 AND T.TSFinKbn = 0 AND T.Jiyuu = 0 AND T.GoIn = 0"));
        q.open();
        return q.field(0).asInteger();
    };
    // entered: days entered and headers approved since the first opening.
    auto check = [&](const char* when, int entered) {
        SCOPED_TRACE(when);
        EXPECT_EQ(count(QStringLiteral("tTCHead")), kStaff + 1);
        // Employee 301 has a header too but is on calendar 2, so the full figure is 300 and not
        // 301. An approved header fails SyouninFlg = 0 and lowers it by one.
        EXPECT_EQ(count(QStringLiteral("tTCHead"), QStringLiteral("Calender = 1 AND KintaiKey4 = 10 AND KintaiNM4 = '普通残業' "
                                                                  "AND ItemTani4 = 2 AND KintaiKey20 = 0 AND SyoriFlg = 0 AND SyouninFlg = 0")),
                  kStaff - entered);
        // 300 employees times 31 days plus the three days of calendar 2 makes 9303 rows. A row
        // lost or doubled at the edge of a block would change the total.
        EXPECT_EQ(count(QStringLiteral("tTCStamp")), kStaff * days + 3);
        EXPECT_EQ(asTheirDays(), kStaff * days + 3 - entered) << "each row its calendar day's but for days entered";
        const QString empty = QStringLiteral("Syain = 301 AND Hizuke = 20240111");
        EXPECT_EQ(intValue(QStringLiteral("tTCStamp"), empty, QStringLiteral("TSNeedFlg")), 0);
        EXPECT_TRUE(value(QStringLiteral("tTCStamp"), empty, QStringLiteral("KinmuKbn")).isNull());
        EXPECT_TRUE(value(QStringLiteral("tTCStamp"), empty, QStringLiteral("Kinmu")).isNull());
    };
    auto open = openMonth();
    check("first opening", 0);

    stamp(150, 20240115, 9, 18, 2);
    // Takes 21 of the 31 days, 21 December to 10 January, so the second opening meets a month that
    // is partly there. Employee 299 below loses the whole month.
    exec(QStringLiteral("DELETE FROM tTCStamp WHERE Syain = 150 AND Hizuke <= 20240110"));
    exec(QStringLiteral("DELETE FROM tTCStamp WHERE Syain = 299"));
    // Employee 1 loses his header but keeps his stamp rows, while 299 has lost both, so headers
    // and rows have to be filled in independently of each other.
    exec(QStringLiteral("DELETE FROM tTCHead WHERE Syain IN (1, 299)"));
    // Both headers get the same wrong item, and only employee 3 is then approved. The two differ
    // in nothing but the approval when the headers are made again.
    exec(QStringLiteral("UPDATE tTCHead SET KintaiKey4 = 99 WHERE Syain IN (2, 3)"));
    exec(QStringLiteral("UPDATE tTCHead SET SyouninFlg = 1 WHERE Syain = 3"));
    {
        // Here the headers are made inside a transaction of the caller's, where openMonth calls
        // procTCHeadMake without one. It is committed before the stamp rows are added.
        db::Transaction tx(company);
        procTCHeadMake(0, 0);
        tx.commit();
    }
    ASSERT_TRUE(procTSDataAppend(QString::fromUtf8(kCaption)));
    // The single 1 serves two counts: one day entered, employee 150 on 15 January, and one header
    // approved, employee 3. Changing more of either kind above would need a second parameter.
    check("second opening", 1);
    EXPECT_EQ(intValue(QStringLiteral("tTCStamp"), QStringLiteral("Syain = 150 AND Hizuke = 20240115"), QStringLiteral("Jiyuu")), 2)
        << "an entered day stays";
    EXPECT_EQ(intValue(QStringLiteral("tTCStamp"), QStringLiteral("Syain = 150 AND Hizuke = 20240115"), QStringLiteral("Out")), 18);
    EXPECT_EQ(intValue(QStringLiteral("tTCHead"), QStringLiteral("Syain = 2"), QStringLiteral("KintaiKey4")), 10);
    EXPECT_EQ(intValue(QStringLiteral("tTCHead"), QStringLiteral("Syain = 3"), QStringLiteral("KintaiKey4")), 99) << "approved";
}

TEST_F(Tally, StampRowsRollBackWhole)
{
    // The steps of openMonth are written out because the trigger must come after the headers and
    // before the stamp rows, and because openMonth itself expects the rows to succeed.
    auto open = std::make_unique<TSGTablesOpen>(company);
    procSyoriMMSet(1);
    procTCHeadMake(0, 0);
    // ABORT by itself undoes only the statement that failed. An entirely empty tTCStamp, without
    // employee 1's rows either, therefore shows that the whole append was rolled back.
    company.execSQL(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON tTCStamp WHEN NEW.Syain = 2 BEGIN "
                                   "SELECT RAISE(ABORT, 'injected failure'); END"));
    MsgScript script;
    EXPECT_FALSE(procTSDataAppend(QString::fromUtf8(kCaption)));
    EXPECT_EQ(count("tTCStamp"), 0);
    ASSERT_EQ(script.shown().size(), 1);
}

TEST_F(Tally, ClosingDateBeforeTheMonth)
{
    // The period record is filled by hand, with no tables opened. The closing before January 2024
    // falls in the previous year, on 20 December 2023.
    SGPeriod.SGYear = 2024;
    SGPeriod.SGMonth = 1;
    SGPeriod.SGFirstSimebi = encodeDate(2024, 1, 20);
    SGPeriod.SGSimebiDD = 20;
    EXPECT_EQ(funcSGSimebiGet(), encodeDate(2023, 12, 20));
    SGPeriod.SGMonth = 3;
    SGPeriod.SGFirstSimebi = encodeDate(2024, 1, 31);
    // With 99 as the closing day the result is the last day of the month before: for March 2024
    // that is 29 February, a leap day.
    SGPeriod.SGSimebiDD = 99;
    EXPECT_EQ(funcSGSimebiGet(), encodeDate(2024, 2, 29));
}

TEST_F(Tally, DailyAndMonthlyValues)
{
    auto open = openMonth();
    // 30 working days of 9:00 to 18:00 less the hour's break.
    exec(QStringLiteral("UPDATE tTCStamp SET KinmuKbn = 0"));
    for (int ymd : days_) {
        // 14 January gets neither stamp nor item 1, which leaves 30 of the 31 days to be tallied
        // and keeps this one for the row of item 55 below.
        if (ymd == 20240114)
            continue;
        stamp(1, ymd, 9, 18);
        // One row, of item 1, is enough for the day to be tallied. Items 2 and 87, checked below,
        // are added by the tally itself.
        dayRow(1, ymd);
    }
    dayRow(1, 20240102, 55);  // an item no longer on the header
    dayRow(1, 20240114, 55);  // the only row of a day the screens left
    exec(QStringLiteral("INSERT INTO tTCValMM (Syain, Hizuke, Komoku, Value_Calc) VALUES (1, 202401, 55, 3)"));
    ASSERT_TRUE(tally(1));
    // 9:00 to 18:00 is 9 hours, less the pattern's break from 12 to 13.
    EXPECT_DOUBLE_EQ(dd(1, 20240102, 2), 8.0);
    EXPECT_DOUBLE_EQ(dd(1, 20240102, 87), 8.0);
    EXPECT_DOUBLE_EQ(dd(1, 20240102, 1), 1.0);
    EXPECT_EQ(count("tTCValDD", "Komoku = 55"), 0);
    EXPECT_EQ(count("tTCValMM", "Komoku = 55"), 0);
    EXPECT_EQ(count("tTCValDD", "Syain = 1 AND Hizuke = 20240114"), 0)
        << "a day whose only row was of an item off the header has no rows, and gets none";
    EXPECT_DOUBLE_EQ(mm(1, 2), 240.0) << "30 days of 8:00";
    EXPECT_DOUBLE_EQ(mm(1, 1), 30.0);

    // A hand value is kept while another is computed; its mark goes once
    // the computation equals it.
    exec(QStringLiteral("UPDATE tTCValDD SET HandFlg = 1, Value_Disp = 7 WHERE Syain = 1 AND Hizuke = 20240103 AND Komoku = 2"));
    ASSERT_TRUE(tally(1));
    EXPECT_DOUBLE_EQ(dd(1, 20240103, 2), 8.0);
    EXPECT_DOUBLE_EQ(dd(1, 20240103, 2, "Value_Disp"), 7.0);
    EXPECT_EQ(intValue("tTCValDD", "Syain = 1 AND Hizuke = 20240103 AND Komoku = 2", "HandFlg"), 1);
    // 29 days of 8 hours and the one shown as 7 make 239, although the calculated value of that
    // day is 8 again.
    EXPECT_DOUBLE_EQ(mm(1, 2), 239.0) << "the shown value counts";
    // Leaving at 17:00 gives 8 hours less the break, so 7, the same as the figure entered by hand.
    // That equality is what clears HandFlg.
    stamp(1, 20240103, 9, 17);
    ASSERT_TRUE(tally(1));
    EXPECT_DOUBLE_EQ(dd(1, 20240103, 2), 7.0);
    EXPECT_EQ(intValue("tTCValDD", "Syain = 1 AND Hizuke = 20240103 AND Komoku = 2", "HandFlg"), 0);

    // An approved month reads back what is stored.
    exec(QStringLiteral("UPDATE tTCHead SET SyouninFlg = 1 WHERE Syain = 1"));
    // These stamps would give 3 hours if the day were computed, so the 8 and the 239 below can
    // only be the stored values.
    stamp(1, 20240104, 9, 12);
    ASSERT_TRUE(tally(1));
    EXPECT_DOUBLE_EQ(dd(1, 20240104, 2), 8.0);
    EXPECT_DOUBLE_EQ(mm(1, 2), 239.0);
}

TEST_F(Tally, ReportModeStopsAtAMissingDay)
{
    auto open = openMonth();
    for (int ymd : days_) {
        stamp(1, ymd, 9, 18);
        dayRow(1, ymd);
    }
    exec(QStringLiteral("DELETE FROM tTCStamp WHERE Syain = 1 AND Hizuke = 20231223"));
    QStringList messages;
    // The result is still true with a day missing, because the days before the gap were tallied.
    // The message alone tells of the gap.
    EXPECT_TRUE(tally(1, &messages, true));
    EXPECT_EQ(messages, QStringList{QStringLiteral("山田の打刻データが作成されていません。,")});
    EXPECT_DOUBLE_EQ(dd(1, 20231222, 2), 8.0);
    EXPECT_DOUBLE_EQ(dd(1, 20231225, 2), 0.0);
    // Only 21 and 22 December lie before the missing 23rd: 2 days of 8 hours.
    EXPECT_DOUBLE_EQ(mm(1, 2), 16.0);

    exec(QStringLiteral("DELETE FROM tTCValMM"));
    // Clears what the first run stored, so that anything the next run wrote would show.
    exec(QStringLiteral("UPDATE tTCValDD SET Value_Calc = 0"));
    // Now the first day of the month is missing, so there is nothing to tally before the gap. The
    // call returns false and stores no values.
    exec(QStringLiteral("DELETE FROM tTCStamp WHERE Syain = 1 AND Hizuke = 20231221"));
    EXPECT_FALSE(tally(1, &messages, true));
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(count("tTCValMM"), 0);
    EXPECT_DOUBLE_EQ(dd(1, 20231222, 2), 0.0);

    // Without report mode the missing rows are made.
    EXPECT_TRUE(tally(1, &messages));
    // The 21st and 23rd of December, both deleted above, are back.
    EXPECT_EQ(count("tTCStamp", "Syain = 1"), 31);
}

TEST_F(Tally, OvertimeLinksInTheStoredValues)
{
    auto open = openMonth();
    // 9:00 to 4:00 the next morning: 10 hours of overtime a working day.
    for (int ymd : days_) {
        // An out time below the in time means the next morning. From 18:00, where the pattern's
        // overtime starts, to 4:00 is 10 hours.
        stamp(1, ymd, 9, 4);
        dayRow(1, ymd);
    }
    ASSERT_TRUE(tally(1));
    // Sunday 24 Dec is a legal holiday: its overtime does not count.
    const int firstFive[] = {20231221, 20231222, 20231223, 20231225, 20231226};
    // Four working days make 40 hours, all still in item 10. The loop stops before the fifth, 26
    // December, which is split at 45: 5 hours stay in item 10 and 5 go to item 115.
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(dd(1, firstFive[i], 10), 10.0) << firstFive[i];
    EXPECT_DOUBLE_EQ(dd(1, 20231224, 10), 10.0);
    EXPECT_DOUBLE_EQ(dd(1, 20231224, 115), 0.0);
    EXPECT_DOUBLE_EQ(dd(1, 20231226, 10), 5.0);
    EXPECT_DOUBLE_EQ(dd(1, 20231226, 115), 5.0);
    EXPECT_DOUBLE_EQ(dd(1, 20231227, 10), 0.0);
    // The total runs from 50 to 60 hours here, so the whole day belongs to item 115. From 28
    // December on the total is above 60 and item 117 takes over.
    EXPECT_DOUBLE_EQ(dd(1, 20231227, 115), 10.0);
    EXPECT_DOUBLE_EQ(dd(1, 20231228, 117), 10.0);
    // Every day item + links is the overtime worked, and so the month.
    for (int ymd : days_) {
        const double sum = dd(1, ymd, 10) + dd(1, ymd, 115) + dd(1, ymd, 117);
        EXPECT_DOUBLE_EQ(sum, 10.0) << ymd;
    }
    EXPECT_DOUBLE_EQ(mm(1, 10) + mm(1, 115) + mm(1, 117), 310.0);
    // Item 115 holds just the hours between 45 and 60: 5 from 26 December and 10 from the 27th.
    EXPECT_DOUBLE_EQ(mm(1, 115), 15.0);
}

TEST_F(Tally, EachEmployeeInATransactionOfItsOwn)
{
    auto open = openMonth();
    for (int syain : {1, 2})
        for (int ymd : days_) {
            stamp(syain, ymd, 9, 18);
            dayRow(syain, ymd);
        }
    // The failure comes at the monthly values of employee 1 only. His daily values must go back
    // with them, while employee 2 is tallied and kept.
    company.execSQL(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON tTCValMM WHEN NEW.Syain = 1 BEGIN "
                                   "SELECT RAISE(ABORT, 'injected failure'); END"));
    MsgScript script;
    QStringList messages;
    QList<int> progress;
    EXPECT_FALSE(funcKintaiSyukeiEach({1, 2}, messages, QString::fromUtf8(kCaption), [&](int done) { progress << done; }));
    EXPECT_EQ(messages, QStringList{QStringLiteral("山田の勤怠計算処理に失敗しました。,")});
    // Progress is reported for the failed employee as well, so the count reaches the number of
    // employees whatever their results.
    EXPECT_EQ(progress, (QList<int>{1, 2}));
    EXPECT_DOUBLE_EQ(dd(1, 20231222, 2), 0.0) << "the failed month as it was";
    EXPECT_DOUBLE_EQ(dd(2, 20231222, 2), 8.0);
    // The Sundays keep their holiday kind in this test, so 27 of the 31 days count: 27 times 8 is
    // 216.
    EXPECT_DOUBLE_EQ(mm(2, 2), 216.0);
}

TEST_F(Tally, DepartmentsByTheirWholeCodePath)
{
    exec(QStringLiteral("DELETE FROM mBumon"));
    // Code 10 occurs under both 01 and 02, so a department can be told apart only by its codes
    // from the top level down.
    exec(QStringLiteral("INSERT INTO mBumon (SearchKey, BumonCD1, BumonCD2, BumonCD3, BumonLevel) VALUES "
                        "(1, '01', NULL, NULL, 0), (2, '01', '10', NULL, 1), (3, '01', '10', '5', 2), "
                        "(4, '02', NULL, NULL, 0), (5, '02', '10', NULL, 1), (6, '01', '20', NULL, 1)"));
    EXPECT_EQ(funcBumonSubtree(company, 2), (QList<int>{2, 3})) << "not '10' under '02'";
    EXPECT_EQ(funcBumonSubtree(company, 1), (QList<int>{1, 2, 3, 6}));
    EXPECT_EQ(funcBumonSubtree(company, 99), QList<int>{});
    TSGTablesOpen open(company);
    SGBumonKey = 5;
    QStringList sql;
    procSyainSQLMake(sql, 0);
    // SGBumonKey is a global that outlives the test. It is put back before the checks, so a
    // failing one cannot leave department 5 selected for later tests.
    SGBumonKey = -1;
    EXPECT_EQ(sql.size(), 4);
    // Department 5 has none below it, so the list holds its own key alone.
    EXPECT_EQ(sql.at(2), QStringLiteral("AND Bumon IN (5)"));
    EXPECT_EQ(sql.at(3), QStringLiteral("ORDER BY SyainCD"));
}

}  // namespace
}  // namespace wd::attendance::test
