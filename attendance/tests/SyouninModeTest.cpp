// The approval mode switched down: which approvals go (from the open
// month on only), every month from the open one on tallied again in its own
// period under no approval, and all of it undone by a database error.
#include "attendance/SyouninMode.h"
#include "attendance/tests/TallyFixture.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"

namespace wd::attendance::test {
namespace {

class SyouninMode : public TallyFixture {
protected:
    void SetUp() override
    {
        TallyFixture::SetUp();
        // Months 2 and 3 of the calendar: 21 January to 20 March.
        for (TDateTime d = encodeDate(2024, 1, 21); d <= encodeDate(2024, 3, 20); d += 1) {
            const int ymd = funcDateToYMD(d);
            exec(QStringLiteral("INSERT INTO tCalDay (Calender, Getudo, Hizuke, Youbi, Kyuujitu, Kinmu) VALUES (1, :G, :H, :Y, :K, 1)"),
                 {{"G", ymd < 20240221 ? 202402 : 202403}, {"H", ymd}, {"Y", funcYoubi(d)}, {"K", funcYoubi(d) == 1 ? 2 : 0}});
        }
        exec(QStringLiteral("UPDATE tSGCont SET SyouninUse = 2"));
        // The open month is month 2: month 1 lies before it.
        KaisyaDef.KyuyoSyoriMM = 2;
        open_ = std::make_unique<TSGTablesOpen>(company);
        for (int m = 1; m <= 3; ++m) {
            procSyoriMMSet(m);
            procTCHeadMake(0, 0);
            ASSERT_TRUE(procTSDataAppend(QString()));
        }
        // Employee 1 works 2 February and 4 March; every day and month of
        // his is approved, with month values the tally would not give.
        for (int ymd : {20240202, 20240304}) {
            stamp(1, ymd, 9, 18);
            dayRow(1, ymd, 2);
        }
        exec(QStringLiteral("UPDATE tTCStamp SET SyouninFlg = 1 WHERE Syain = 1"));
        exec(QStringLiteral("UPDATE tTCHead SET SyouninFlg = 1 WHERE Syain = 1"));
        for (int getudo : {202401, 202402, 202403})
            exec(QStringLiteral("INSERT INTO tTCValMM (Syain, Hizuke, Komoku, SyoriFlg, HandFlg, Value_Calc, Value_Disp) "
                                "VALUES (1, :G, 2, 0, 0, 99, 99)"),
                 {{"G", getudo}});
        procKintaiGetudoSet();
        ASSERT_EQ(SGPeriod.SGOpenGetudo, 202402);
    }
    void TearDown() override
    {
        open_.reset();
        TallyFixture::TearDown();
    }
    int approvedDays(int from, int to)
    {
        return count("tTCStamp", QStringLiteral("Syain = 1 AND SyouninFlg = 1 AND Hizuke BETWEEN %1 AND %2").arg(from).arg(to));
    }
    bool headApproved(int getudo)
    {
        return intValue("tTCHead", QStringLiteral("Syain = 1 AND Hizuke = %1").arg(getudo), "SyouninFlg") == 1;
    }
    double month(int getudo)
    {
        return value("tTCValMM", QStringLiteral("Syain = 1 AND Komoku = 2 AND Hizuke = %1").arg(getudo), "Value_Disp").toDouble();
    }
    std::unique_ptr<TSGTablesOpen> open_;
};

TEST_F(SyouninMode, MonthlyOnlyClearsTheDaysFromTheOpenPeriod)
{
    MsgScript script;
    ASSERT_TRUE(funcSyouninModeSet(1, QStringLiteral("承認機能選択")));
    EXPECT_EQ(intValue("tSGCont", "1", "SyouninUse"), 1);
    EXPECT_EQ(SGPeriod.SGSyouninUse, 1);
    EXPECT_EQ(approvedDays(20231221, 20240120), 31) << "month 1 lies before the open month";
    EXPECT_EQ(approvedDays(20240121, 20240320), 0);
    EXPECT_TRUE(headApproved(202402)) << "month approvals stay";
    EXPECT_DOUBLE_EQ(month(202403), 99.0) << "nothing recomputed";
    EXPECT_EQ(SGPeriod.SGGetudo, 202402);
}

TEST_F(SyouninMode, NoApprovalClearsAndTalliesEachMonthInItsPeriod)
{
    MsgScript script;
    QStringList steps;
    TCmdProgress progress;
    int started = 0;
    progress.start = [&](int n) { started = n; };
    progress.step = [&](const QString& t) { steps << t; };
    ASSERT_TRUE(funcSyouninModeSet(0, QStringLiteral("承認機能選択"), progress));
    EXPECT_EQ(intValue("tSGCont", "1", "SyouninUse"), 0);
    EXPECT_TRUE(headApproved(202401));
    EXPECT_EQ(approvedDays(20231221, 20240120), 31);
    EXPECT_FALSE(headApproved(202402));
    EXPECT_FALSE(headApproved(202403));
    EXPECT_EQ(approvedDays(20240121, 20240320), 0);
    // Both employees' months 2 and 3, each from its own stamps.
    EXPECT_EQ(started, 4);
    EXPECT_EQ(steps.size(), 4);
    EXPECT_DOUBLE_EQ(month(202401), 99.0);
    EXPECT_DOUBLE_EQ(month(202402), 8.0);
    EXPECT_DOUBLE_EQ(month(202403), 8.0);
    EXPECT_EQ(SGPeriod.SGGetudo, 202402);
    // The same mode again finds nothing to clear, and tallies again.
    ASSERT_TRUE(funcSyouninModeSet(0, QStringLiteral("承認機能選択"), progress));
    EXPECT_EQ(started, 4);
}

TEST_F(SyouninMode, AnErrorUndoesTheWholeChange)
{
    company.execSQL(QStringLiteral("CREATE TRIGGER f BEFORE INSERT ON tTCValMM WHEN NEW.Hizuke = 202403 "
                                   "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    MsgScript script;
    EXPECT_FALSE(funcSyouninModeSet(0, QStringLiteral("承認機能選択")));
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("承認機能選択(btnOkClick)")));
    EXPECT_EQ(intValue("tSGCont", "1", "SyouninUse"), 2);
    EXPECT_EQ(SGPeriod.SGSyouninUse, 2);
    EXPECT_TRUE(headApproved(202402));
    EXPECT_EQ(approvedDays(20240121, 20240320), 60);
    EXPECT_DOUBLE_EQ(month(202402), 99.0);
}

}  // namespace
}  // namespace wd::attendance::test
