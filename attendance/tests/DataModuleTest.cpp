// The attendance period and the open month, the data module's counted
// opening and its hold on the company folder, and the services of the
// attendance records for the masters.
#include "attendance/tests/SGFixture.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/MsgScript.h"
#include "platform/db/FolderLock.h"
#include "platform/testsupport/core/HelperProcess.h"

#include <QSysInfo>

#include <unistd.h>

namespace wd::attendance::test {
namespace {

// Tests how the attendance period is worked out, how the shared data module is opened, held and
// released, and how the record services change the tables. Opening the module reads the control
// row and the payroll state into the global SGPeriod, so a test prepares its rows before it opens.
// procSyoriYMSet then moves the period, and procTCDataDelete deletes from the start of that period
// on. Other services are called with the module closed, and some are checked to leave it so.
TEST(Period, DaysOfAMonthFromTheControlRow)
{
    struct Case {
        const char* what;
        int syoriYY;
        TDateTime firstSimebi;
        int simebiDD;
        // The month asked for. Both 2025 and 2023, set against a control year of 2024, give the
        // days of the year after.
        int year, month;
        int start, end;
    } cases[] = {
        {"month 1, closing 20", 2024, encodeDate(2024, 1, 20), 20, 2024, 1, 20231221, 20240120},
        {"month 3, closing 20", 2024, encodeDate(2024, 1, 20), 20, 2024, 3, 20240221, 20240320},
        {"month 12 crosses the year", 2024, encodeDate(2024, 1, 20), 20, 2024, 12, 20241121, 20241220},
        {"closing 99 ends in February", 2024, encodeDate(2024, 1, 31), 99, 2024, 2, 20240201, 20240229},
        {"closing 99 goes on in March", 2024, encodeDate(2024, 1, 31), 99, 2024, 3, 20240301, 20240331},
        {"closing 99, not a leap year", 2023, encodeDate(2023, 1, 31), 99, 2023, 2, 20230201, 20230228},
        {"the year after", 2024, encodeDate(2024, 1, 20), 20, 2025, 1, 20241221, 20250120},
        {"the year before is taken as the one after", 2024, encodeDate(2024, 1, 20), 20, 2023, 1, 20241221, 20250120},
        {"a closing day of 30 closes at the month's end", 2024, encodeDate(2024, 1, 31), 30, 2024, 2, 20240201, 20240229},
        {"first closing in April", 2024, encodeDate(2024, 4, 15), 15, 2024, 1, 20240316, 20240415},
    };
    // Month n ends n - 1 months after the first closing and starts on the day after the closing
    // before. Month 3 from 20 January ends on 20 March and starts on 21 February. With the first
    // closing on 15 April, month 1 is 16 March to 15 April, so its number need not match the
    // calendar.
    for (const Case& c : cases) {
        const TSGSpan s = funcSGPeriodSpan(c.syoriYY, c.firstSimebi, c.simebiDD, c.year, c.month);
        EXPECT_EQ(s.startYMD, c.start) << c.what;
        EXPECT_EQ(s.endYMD, c.end) << c.what;
    }
}

TEST(Period, TheOpenMonthFollowsThePayrollState)
{
    struct Case {
        const char* what;
        int month;
        bool finalised;
        int year, open;
        int firstMonth = 1;  // the year's first salary month
    } cases[] = {
        {"no salary month started", 0, false, 2024, 1},
        {"taken on in December, not started", 0, false, 2024, 12, 12},
        {"first salary month not set", 0, false, 2024, 1, 0},
        {"first salary month April, month 4 in process", 4, false, 2024, 4, 4},
        {"month 4 in process", 4, false, 2024, 4},
        {"month 4 finalised", 4, true, 2024, 5},
        {"December finalised", 12, true, 2025, 1},
        {"taken on in December, December finalised", 12, true, 2025, 1, 12},
    };
    // While month is 0 the first salary month opens, or month 1 if that is 0 too; later firstMonth
    // has no say. A finalised month opens the next, 4 giving 5, and a finalised 12 gives month 1
    // of 2025.
    for (const Case& c : cases) {
        const TSGOpenMonth o = funcSGOpenMonth(2024, c.month, c.finalised, c.firstMonth);
        EXPECT_EQ(o.year, c.year) << c.what;
        EXPECT_EQ(o.month, c.open) << c.what;
    }
}

using DataModule = SGFixture;

TEST_F(DataModule, OpeningSetsMonthOneTheOpenMonthAndTheLinks)
{
    // Month 3, finalised by the next line, makes 4 the open month. Both are set before the module
    // is opened, because the state is read then.
    KaisyaDef.KyuyoSyoriMM = 3;
    exec(QStringLiteral("UPDATE tKakutei SET KyuyoKakutei3 = 1"));
    exec(QStringLiteral("UPDATE tSGCont SET SyouninUse = 1"));
    {
        TSGTablesOpen open(company);
        EXPECT_EQ(SGPeriod.SGSyoriYY, 2024);
        // Opening puts the period on month 1 even though month 4 is the open one. The open month
        // is just reported in SGOpenGetudo, and a caller who wants it has to move there, as the
        // end of this block does.
        EXPECT_EQ(SGPeriod.SGGetudo, 202401);
        EXPECT_EQ(SGPeriod.getudoText(), QStringLiteral("202401"));
        EXPECT_EQ(SGPeriod.SGStartYMD, 20231221);
        EXPECT_EQ(SGPeriod.SGEndYMD, 20240120);
        EXPECT_EQ(SGPeriod.SGOpenGetudo, 202404);
        EXPECT_EQ(SGPeriod.SGSyouninUse, 1);
        EXPECT_EQ(SGKLink.Syotei, 87);
        EXPECT_EQ(SGKLink.Normal45Time, 115);
        EXPECT_EQ(SGKLink.AfterDaitaiJ, 16);

        procSyoriYMSet(2024, 5);
        EXPECT_EQ(SGPeriod.SGGetudo, 202405);
        EXPECT_EQ(SGPeriod.SGStartYMD, 20240421);
        procSyoriYMSet(SGPeriod.SGOpenYear, SGPeriod.SGOpenMonth);
        EXPECT_EQ(SGPeriod.SGGetudo, 202404);
    }

    // A control row of an older layout, without the approval mode.
    company.dropField(QStringLiteral("tSGCont.db"), QStringLiteral("SyouninUse"));
    // The first opening ended with its block, so the column was dropped while the tables were
    // closed. The global held 1 from that opening; 2 is what a missing column gives.
    TSGTablesOpen open(company);
    EXPECT_EQ(SGPeriod.SGSyouninUse, 2);
}

TEST_F(DataModule, AnInnerCloseLeavesTheTablesOpen)
{
    TdmSG& m = sgModule();
    // Two opens need two closes: the count goes 1, 2, 1, and the tables close when it reaches 0.
    procDMTableControl(m, true, company);
    procDMTableControl(m, true, company);
    procDMTableControl(m, false);
    ASSERT_TRUE(m.isOpen());
    m.tblCont.first();
    EXPECT_EQ(m.tblCont.field(QStringLiteral("SyoriYY")).asInteger(), 2024);
    procDMTableControl(m, false);
    EXPECT_FALSE(m.isOpen());
    EXPECT_FALSE(m.tblCont.isOpen());
    procDMTableControl(m, false);  // a close too many does nothing
    EXPECT_EQ(m.openCount(), 0);
}

}  // namespace

// Holds the attendance tables of the company folder args[0] open until
// killed, as another program working on its attendance does.
WD_TEST_HELPER(HoldAttendance)
{
    // A connection of its own in a separate process, so that the test meets the hold of another
    // program and not its own counted opening.
    db::Database company(args.at(0));
    procDMTableControl(sgModule(), true, company);
    // Reported after the open has succeeded, so the waiting test finds the hold in place. pause
    // then sleeps until a signal ends the process, without a regular close.
    wd::test::helperReady();
    ::pause();
    return 0;
}

namespace {

TEST_F(DataModule, AnotherProgramWorkingOnTheAttendanceIsNamed)
{
    wd::test::HelperProcess other(QStringLiteral("HoldAttendance"), {dataFolder});
    // Without this wait the open below could come before the helper's and succeed.
    ASSERT_TRUE(other.waitUntilReady());
    {
        // Set up ahead of the call so that the message is caught; the failed open both shows it
        // and throws.
        MsgScript script;
        EXPECT_THROW(procDMTableControl(sgModule(), true, company), db::DbError);
        ASSERT_EQ(script.count(), 1);
        const QStringList lines = script.shown().at(0).lines();
        EXPECT_EQ(lines.first(), QStringLiteral("データベース(procDMTableControl)"));
        // The helper runs on the same machine, so the holder named is this host.
        EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QSysInfo::machineHostName())) << lines.join(QLatin1Char('\n')).toStdString();
        // A refused open must leave the module closed, or later calls would work on tables that
        // were never opened.
        EXPECT_FALSE(sgModule().isOpen());
    }
    // The hold ends with the process, although the helper never closes its tables, and the same
    // open then goes through.
    other.kill();
    TSGTablesOpen open(company);
    EXPECT_TRUE(sgModule().isOpen());
}

using RecordServices = SGFixture;

TEST_F(RecordServices, DataDeletedFromTheCurrentPeriodOn)
{
    setControl(2024, encodeDate(2024, 1, 20), 20);
    TSGTablesOpen open(company);
    procSyoriYMSet(2024, 4);  // 21 March to 20 April
    for (int syain : {1, 2}) {
        // The day before the period, its first day, and a day after its end on 20 April. The
        // delete has a start but no end, so 1 May goes too. The months 202403 to 202405 lie around
        // 202404 in the same way.
        for (int d : {20240320, 20240321, 20240501}) {
            exec(QStringLiteral("INSERT INTO tTCStamp (Syain, Hizuke) VALUES (:S, :D)"), {{"S", syain}, {"D", d}});
            exec(QStringLiteral("INSERT INTO tTCValDD (Syain, Hizuke, Komoku) VALUES (:S, :D, 1)"), {{"S", syain}, {"D", d}});
        }
        for (int m : {202403, 202404, 202405}) {
            exec(QStringLiteral("INSERT INTO tTCValMM (Syain, Hizuke, Komoku) VALUES (:S, :M, 1)"), {{"S", syain}, {"M", m}});
            exec(QStringLiteral("INSERT INTO tTCHead (Syain, Hizuke) VALUES (:S, :M)"), {{"S", syain}, {"M", m}});
        }
    }
    procTCDataDelete(company, 1);
    EXPECT_EQ(count(QStringLiteral("tTCStamp"), QStringLiteral("Syain = 1")), 1);
    EXPECT_EQ(intValue(QStringLiteral("tTCStamp"), QStringLiteral("Syain = 1"), QStringLiteral("Hizuke")), 20240320);
    EXPECT_EQ(count(QStringLiteral("tTCValDD"), QStringLiteral("Syain = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("tTCValMM"), QStringLiteral("Syain = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("tTCHead"), QStringLiteral("Syain = 1")), 3) << "the month headers stay";
    EXPECT_EQ(count(QStringLiteral("tTCStamp"), QStringLiteral("Syain = 2")), 3);
    EXPECT_EQ(count(QStringLiteral("tTCValMM"), QStringLiteral("Syain = 2")), 3);
}

TEST_F(RecordServices, AnEmployeesAttendanceGoesWholeOrNotAtAll)
{
    for (int syain : {1, 2}) {
        exec(QStringLiteral("INSERT INTO mSGSyain (SearchKey, Calender) VALUES (:S, 1)"), {{"S", syain}});
        exec(QStringLiteral("INSERT INTO tTCHead (Syain, Hizuke) VALUES (:S, 202401)"), {{"S", syain}});
        exec(QStringLiteral("INSERT INTO tTCStamp (Syain, Hizuke) VALUES (:S, 20240110)"), {{"S", syain}});
        exec(QStringLiteral("INSERT INTO tTCValDD (Syain, Hizuke, Komoku) VALUES (:S, 20240110, 1)"), {{"S", syain}});
        exec(QStringLiteral("INSERT INTO tTCValMM (Syain, Hizuke, Komoku) VALUES (:S, 202401, 1)"), {{"S", syain}});
    }
    const QStringList tables = {QStringLiteral("mSGSyain"), QStringLiteral("tTCHead"), QStringLiteral("tTCStamp"),
                                QStringLiteral("tTCValDD"), QStringLiteral("tTCValMM")};
    // The employee is found by SearchKey in mSGSyain and by Syain in the other tables. The counts
    // come in the order of the list above.
    auto rowsOf = [&](int syain) {
        QList<int> out;
        for (const QString& t : tables)
            out << count(t, QStringLiteral("%1 = %2").arg(t == QLatin1String("mSGSyain") ? "SearchKey" : "Syain").arg(syain));
        return out;
    };
    {
        // The delete works inside the caller's transaction and commits nothing itself: within it
        // the rows are gone, and a rollback brings them back in all five tables.
        db::Transaction tx(company);
        procSGSyainDelete(company, 1);
        EXPECT_EQ(rowsOf(1), (QList<int>{0, 0, 0, 0, 0}));
        tx.rollback();
    }
    EXPECT_EQ(rowsOf(1), (QList<int>{1, 1, 1, 1, 1}));
    {
        db::Transaction tx(company);
        procSGSyainDelete(company, 1);
        tx.commit();
    }
    EXPECT_EQ(rowsOf(1), (QList<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(rowsOf(2), (QList<int>{1, 1, 1, 1, 1}));
}

TEST_F(RecordServices, CalendarClearedOnlyForAnEmployeeWithASetting)
{
    exec(QStringLiteral("INSERT INTO mSGSyain (SearchKey, Calender) VALUES (1, 4)"));
    procSGSyainCalClear(company, 1);
    // Employee 2 has no mSGSyain row and the call must not make one, which the count of 1 below
    // checks.
    procSGSyainCalClear(company, 2);
    EXPECT_EQ(intValue(QStringLiteral("mSGSyain"), QStringLiteral("SearchKey = 1"), QStringLiteral("Calender")), -1);
    EXPECT_EQ(count(QStringLiteral("mSGSyain")), 1);
    EXPECT_FALSE(sgModule().isOpen());
}

TEST_F(RecordServices, ALayoutUsedByAPatternOrACalendar)
{
    // Filled beforehand, so the test sees that the check empties the text when the layout is free.
    QString message = QStringLiteral("x");
    funcMDesignUseCheck(company, 3, message);
    EXPECT_EQ(message, QString());
    exec(QStringLiteral("INSERT INTO mCalend (Searchkey, MDesign) VALUES (1, 3)"));
    funcMDesignUseCheck(company, 3, message);
    EXPECT_EQ(message, QStringLiteral(" を使用中のカレンダーが存在する為、削除は実行されません。,削除する場合は使用中のカレンダーを変更後に行って下さい。"));
    exec(QStringLiteral("INSERT INTO mKinmu (Searchkey, MDesign) VALUES (1, 3)"));
    // A calendar and a pattern both use layout 3 now, and the pattern is the one reported: it
    // takes precedence over the calendar.
    funcMDesignUseCheck(company, 3, message);
    EXPECT_EQ(message, QStringLiteral(" を使用中の勤務体系が存在する為、削除は実行されません。,削除する場合は使用中の勤務体系を変更後に行って下さい。"));
    EXPECT_FALSE(sgModule().isOpen());
}

TEST_F(RecordServices, AStampRowComparedFieldByField)
{
    // In is an SQL keyword and has to be quoted as a column name. Times are stored as hours and
    // minutes, so 18.3 is 18:30.
    exec(QStringLiteral("INSERT INTO tTCStamp (Syain, Hizuke, Calender, Kinmu, KinmuKbn, Jiyuu, SyouninFlg, TSNeedFlg, TSFinKbn, "
                        "\"In\", Out, GoOut, GoIn) VALUES (1, 20240110, 2, 3, 0, 1, 0, 1, 1, 9.0, 18.3, 0, 0)"));
    db::Table t(company, QStringLiteral("tTCStamp.db"));
    t.first();
    TTCStamp s;
    procTCStampRead(s, t);
    EXPECT_EQ(s.Out, hm(18.30));
    EXPECT_TRUE(funcTCStampSame(t, s));
    s.TSFinKbn = 0;
    EXPECT_FALSE(funcTCStampSame(t, s));
    // Put back first, so that the one minute in Out is the single difference the next comparison
    // can find.
    s.TSFinKbn = 1;
    s.Out = hm(18.31);
    EXPECT_FALSE(funcTCStampSame(t, s));

    // Written back, the stored Float keeps 8.30 form.
    s.Out = hm(17.45);
    // The row has to be in edit mode before the fields are written, and post is what stores them.
    t.edit();
    procTCStampWrite(t, s);
    t.post();
    // 17:45 stays 17.45 and does not become 17.75 hours. The condition 1 is true for every row,
    // and the test has inserted one.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("tTCStamp"), QStringLiteral("1"), QStringLiteral("Out")).toDouble(), 17.45);
}

}  // namespace
}  // namespace wd::attendance::test
