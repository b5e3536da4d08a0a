// The transfer of the month's attendance into the payslips: the month
// check, the list with its approval states, the slot values in decimal and
// 60-based companies, the paid-leave register given back and debited with
// its four refusals, the employees skipped with their reason, one
// transaction, and the salary wizard's step.
#include "attendance/MeisaiPush.h"
#include "attendance/tests/TallyFixture.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"

namespace wd::attendance::test {
namespace {

// The payslip's slots: working time, paid-leave days and hours, and
// overtime, which the month leaves without a value.
constexpr int kPayslipItems[] = {2, kYukyuDaysItem, 113, 10};

// Starts employees 1 and 2 with identical payslips, month values and leave registers, so a test
// can transfer or spoil one and use the other as the control. Tests change rows through the
// helpers, run push, then read the result back with slot and reg.
class MeisaiPush : public TallyFixture {
protected:
    void SetUp() override
    {
        TallyFixture::SetUp();
        // The engine calculates what the transfer wrote.
        engineReady({kPayslipItems[0], kPayslipItems[1], kPayslipItems[2], kPayslipItems[3]});
        // Month 1 has to agree with ShikyuKai 1 in payslip and Hizuke 202401 in monthValues;
        // otherwise the transfer finds neither the payslip nor the values.
        KaisyaDef.KyuyoSyoriMM = 1;
        KaisyaDef.TimeTani = 1;
        // Written before the tables are opened below, because SGKLink is expected to hold 113 once
        // they are.
        exec(QStringLiteral("UPDATE tSGKLink SET YukyuTime = 113"));
        for (int key : {1, 2}) {
            payslip(key);
            monthValues(key, 160.30, 2, 3.15);
            leave(key, 10, 10, 0, 20);
        }
        // Opened last, after the rows it depends on are in place.
        open_ = std::make_unique<TSGTablesOpen>(company);
        ASSERT_EQ(SGKLink.YukyuTime, 113);
    }
    void TearDown() override
    {
        // Released before the base fixture tears down, since it was built on that fixture's
        // company database.
        open_.reset();
        TallyFixture::TearDown();
    }
    // Slot 4 starts at 5 though the month has no value for its item. A transfer therefore shows as
    // 0 there, and a skipped payslip as 5.
    void payslip(int key, double days = 0, double hours = 0)
    {
        exec(QStringLiteral("INSERT INTO tMeisai (SearchKey, SyainKey, ShikyuKubun, ShikyuKai, KintaiKey1, KintaiKey2, KintaiKey3, "
                            "KintaiKey4, KintaiJikan2, KintaiJikan3, KintaiJikan4) VALUES (:K, :K, 0, 1, :A, :B, :C, :D, :X, :Y, 5)"),
             {{"K", key},
              {"A", kPayslipItems[0]},
              {"B", kPayslipItems[1]},
              {"C", kPayslipItems[2]},
              {"D", kPayslipItems[3]},
              {"X", days},
              {"Y", hours}});
    }
    // Replaces the employee's month. Times are hours.minutes, so 160.30 is 160 hours 30 minutes.
    // They go into Value_Disp while Value_Calc stays 0, so a transfer that read the wrong column
    // would write zeros. Item 10 gets no row.
    void monthValues(int syain, double time, double days, double hours)
    {
        exec(QStringLiteral("DELETE FROM tTCValMM WHERE Syain = :S"), {{"S", syain}});
        const std::pair<int, double> rows[] = {{2, time}, {kYukyuDaysItem, days}, {113, hours}};
        for (const auto& [item, v] : rows)
            exec(QStringLiteral("INSERT INTO tTCValMM (Syain, Hizuke, Komoku, SyoriFlg, HandFlg, Value_Calc, Value_Disp) "
                                "VALUES (:S, 202401, :K, 0, 0, 0, :V)"),
                 {{"S", syain}, {"K", item}, {"V", v}});
    }
    // Replaces the register row with days left, days granted, days used and hours left, in that
    // order.
    void leave(int syain, double zan, double fuyo, double syoka, double time)
    {
        exec(QStringLiteral("DELETE FROM tYukyu WHERE Syain = :S"), {{"S", syain}});
        exec(QStringLiteral("INSERT INTO tYukyu (Syain, YukyuZan, KonFuyo, KonSyoka, ZanTime) VALUES (:S, :Z, :F, :K, :T)"),
             {{"S", syain}, {"Z", zan}, {"F", fuyo}, {"K", syoka}, {"T", time}});
    }
    // Slots count from 1, so slot n holds the item kPayslipItems[n - 1].
    double slot(int syain, int n)
    {
        return value("tMeisai", QStringLiteral("SyainKey = %1").arg(syain), QStringLiteral("KintaiJikan%1").arg(n)).toDouble();
    }
    double reg(int syain, const char* field)
    {
        return value("tYukyu", QStringLiteral("Syain = %1").arg(syain), QLatin1String(field)).toDouble();
    }
    // The month check comes first because it also sets the period the transfer works in. The
    // result is true even when employees are refused; those only add lines to refusals. False
    // means the whole run failed.
    bool push(const QList<int>& keys, QStringList& refusals)
    {
        EXPECT_EQ(funcMeisaiPushMonth(), 1);
        return funcMeisaiPushRun(keys, refusals, QStringLiteral("勤怠データ取込"), QStringLiteral("btnOkClick"));
    }
    std::unique_ptr<TSGTablesOpen> open_;
};

TEST_F(MeisaiPush, TheMonthCheck)
{
    struct Case {
        int month;
        bool finalised;
        int open;
    };
    // Months 0 and 13 lie outside the year, and a finalised month 3 is closed, so all three give
    // 0. The open month 3 stays last because the check after the loop reads the period it leaves
    // behind.
    const Case cases[] = {{0, false, 0}, {13, false, 0}, {3, true, 0}, {3, false, 3}};
    for (const Case& c : cases) {
        KaisyaDef.KyuyoSyoriMM = c.month;
        exec(QStringLiteral("UPDATE tKakutei SET KyuyoKakutei3 = :F"), {{"F", c.finalised ? 1 : 0}});
        EXPECT_EQ(funcMeisaiPushMonth(), c.open) << c.month << " " << c.finalised;
    }
    EXPECT_EQ(SGPeriod.SGMonth, 3) << "the period follows the open salary month";
}

TEST_F(MeisaiPush, TheListWithItsApprovalStates)
{
    addEmployee(3, QStringLiteral("鈴木"), kLayout);
    ASSERT_EQ(funcMeisaiPushMonth(), 1);
    // The head rows must exist before they are edited. Employee 1 is then approved, 2 is left
    // unapproved and 3 has no row, which gives the states 1, -1 and 0.
    procTCHeadMake(0, 0);
    exec(QStringLiteral("UPDATE tTCHead SET SyouninFlg = 1 WHERE Syain = 1"));
    exec(QStringLiteral("DELETE FROM tTCHead WHERE Syain = 3"));
    SGPeriod.SGSyouninUse = 2;
    std::vector<TListARow> rows = funcListAMake();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].SyouninKbn, 1);
    EXPECT_EQ(rows[1].SyouninKbn, -1);
    EXPECT_EQ(rows[2].SyouninKbn, 0);
    const QString blanks(37, QLatin1Char(' '));
    EXPECT_EQ(funcListALine(rows[0], true), QStringLiteral("  済 1 山田") + blanks + QStringLiteral("*1"));
    EXPECT_EQ(funcListALine(rows[1], true), QStringLiteral("  未 2 佐藤") + blanks + QStringLiteral("*2"));
    EXPECT_EQ(funcListALine(rows[2], true), QStringLiteral("  － 3 鈴木") + blanks + QStringLiteral("*3"));
    // With false as the second argument even the approved employee shows the dash instead of his
    // state.
    EXPECT_TRUE(funcListALine(rows[0], false).startsWith(QStringLiteral("  － ")));
    // Without approval everyone is approved.
    SGPeriod.SGSyouninUse = 0;
    for (const TListARow& r : funcListAMake())
        EXPECT_EQ(r.SyouninKbn, 1);
    // The work table holds the list and the ticks.
    procListAPushSet({true, false, true});
    const std::vector<TListARow> stored = funcListARead();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[2].SyainKey, 3);
    EXPECT_TRUE(stored[0].PushFlg);
    EXPECT_FALSE(stored[1].PushFlg);
    procListADelete();
    EXPECT_FALSE(db::Database(QStringLiteral("KeltonTemp")).tableExists(QString::fromUtf8(kListATable)));
}

TEST_F(MeisaiPush, SlotValuesByTimeUnit)
{
    for (int unit : {1, 0}) {
        KaisyaDef.TimeTani = unit;
        // Clearing the leave slots keeps the second pass from giving back what the first one took.
        // Slot 4 returns to 5 for both employees, so the control check works in each pass.
        exec(QStringLiteral("UPDATE tMeisai SET KintaiJikan2 = 0, KintaiJikan3 = 0, KintaiJikan4 = 5"));
        leave(1, 10, 10, 0, 20);
        QStringList refusals;
        ASSERT_TRUE(push({1}, refusals));
        EXPECT_TRUE(refusals.isEmpty());
        // Unit 0 turns minutes into a fraction of an hour: 160.30 becomes 160 + 30/60 = 160.50,
        // and 3.15 becomes 3 + 15/60 = 3.25.
        EXPECT_DOUBLE_EQ(slot(1, 1), unit == 1 ? 160.30 : 160.50) << "time unit " << unit;
        EXPECT_DOUBLE_EQ(slot(1, 2), 2.0);
        EXPECT_DOUBLE_EQ(slot(1, 3), unit == 1 ? 3.15 : 3.25);
        EXPECT_DOUBLE_EQ(slot(1, 4), 0.0) << "no month value";
        EXPECT_DOUBLE_EQ(slot(2, 4), 5.0) << "not transferred";
    }
    // The register is as the unit 0 pass left it: 10 - 2 = 8 days and 20 - 3.25 = 16.75 hours.
    EXPECT_DOUBLE_EQ(reg(1, "YukyuZan"), 8.0);
    EXPECT_DOUBLE_EQ(reg(1, "ZanTime"), 16.75) << "decimal hours";
}

TEST_F(MeisaiPush, PaidLeaveGivenBackBeforeItIsTaken)
{
    QStringList refusals;
    ASSERT_TRUE(push({1}, refusals));
    EXPECT_DOUBLE_EQ(reg(1, "YukyuZan"), 8.0);
    EXPECT_DOUBLE_EQ(reg(1, "KonSyoka"), 2.0);
    // Subtracted on a base of 60: 20:00 - 3:15 = 16:45.
    EXPECT_DOUBLE_EQ(reg(1, "ZanTime"), 16.45);
    // Again with the same month: as after the first.
    ASSERT_TRUE(push({1}, refusals));
    // The payslip's 2 days go back first, 8 + 2 = 10, and are then taken again. Without the return
    // a repeated transfer would debit the leave twice.
    EXPECT_DOUBLE_EQ(reg(1, "YukyuZan"), 8.0);
    EXPECT_DOUBLE_EQ(reg(1, "KonSyoka"), 2.0);
    EXPECT_DOUBLE_EQ(reg(1, "ZanTime"), 16.45);
    // The month changed to 3 days and 1:30: the difference is taken.
    monthValues(1, 160.30, 3, 1.30);
    ASSERT_TRUE(push({1}, refusals));
    // 8 + 2 - 3 = 7 days left and 2 - 2 + 3 = 3 used; the hours are 16:45 + 3:15 - 1:30 = 18:30.
    EXPECT_DOUBLE_EQ(reg(1, "YukyuZan"), 7.0);
    EXPECT_DOUBLE_EQ(reg(1, "KonSyoka"), 3.0);
    EXPECT_DOUBLE_EQ(reg(1, "ZanTime"), 18.30);
    // The month's values gone: what the payslip held comes back.
    exec(QStringLiteral("DELETE FROM tTCValMM WHERE Syain = 1"));
    ASSERT_TRUE(push({1}, refusals));
    EXPECT_DOUBLE_EQ(slot(1, 2), 0.0);
    EXPECT_DOUBLE_EQ(reg(1, "YukyuZan"), 10.0);
    EXPECT_DOUBLE_EQ(reg(1, "ZanTime"), 20.0);
    EXPECT_TRUE(refusals.isEmpty());
    // Days beyond the balance by less than a hundredth: the balance is
    // used up and the year's use is the grant.
    leave(1, 2, 10, 8, 20);
    monthValues(1, 160.30, 2.004, 0);
    ASSERT_TRUE(push({1}, refusals));
    // The payslip held no days, so nothing is returned. 2 - 2.004 would leave -0.004 and 8 + 2.004
    // would use 10.004; the results are held at 0 and at the grant of 10.
    EXPECT_DOUBLE_EQ(reg(1, "YukyuZan"), 0.0);
    EXPECT_DOUBLE_EQ(reg(1, "KonSyoka"), 10.0);
}

TEST_F(MeisaiPush, TheFourRefusals)
{
    struct Case {
        const char* what;
        double zan, days, zanTime, hours;
        const char* text;  // empty: transferred
        double zanAfter, timeAfter;
    };
    // A refusal leaves both balances untouched, even if only one of them is exceeded. Hours are
    // compared as hours.minutes, so 3.30 less 3.15 leaves 0.15. When days and hours both fail, one
    // line appears, with the reason from the hours slot.
    const Case cases[] = {
        {"days beyond the balance", 1.5, 2, 20, 0, "[1 ： 山田]：有給休暇残日数を超えています。", 1.5, 20},
        {"negative days", 10, -1, 20, 0, "[1 ： 山田]：有休日数が不正(マイナス値)です。", 10, 20},
        {"hours beyond the balance", 10, 0, 3.30, 3.45, "[1 ： 山田]：有給休暇残時間を超えています。", 10, 3.30},
        {"hours within the balance", 10, 0, 3.30, 3.15, "", 10, 0.15},
        {"negative hours", 10, 0, 20, -1, "[1 ： 山田]：有休時間が不正(マイナス値)です。", 10, 20},
        {"both: the later slot's reason", 1, 2, 1, 2, "[1 ： 山田]：有給休暇残時間を超えています。", 1, 1},
    };
    for (const Case& c : cases) {
        // The 7 marks a payslip that was not written. Zero leave slots mean nothing is given back,
        // so each case is judged on the balance it sets.
        exec(QStringLiteral("UPDATE tMeisai SET KintaiJikan1 = 7, KintaiJikan2 = 0, KintaiJikan3 = 0"));
        leave(1, c.zan, 10, 0, c.zanTime);
        monthValues(1, 160.30, c.days, c.hours);
        // Employee 2 is debited in every case, so his register is refilled to give 8 days each
        // time.
        leave(2, 10, 10, 0, 20);
        QStringList refusals;
        // A refusal is not an error: the run still succeeds and commits the other employee.
        ASSERT_TRUE(push({1, 2}, refusals)) << c.what;
        EXPECT_DOUBLE_EQ(reg(1, "YukyuZan"), c.zanAfter) << c.what;
        EXPECT_DOUBLE_EQ(reg(1, "ZanTime"), c.timeAfter) << c.what;
        if (*c.text) {
            EXPECT_EQ(refusals, QStringList{QString::fromUtf8(c.text)}) << c.what;
            EXPECT_DOUBLE_EQ(slot(1, 1), 7.0) << c.what << ": the payslip unchanged";
        } else {
            EXPECT_TRUE(refusals.isEmpty()) << c.what;
            EXPECT_DOUBLE_EQ(slot(1, 1), 160.30) << c.what;
        }
        EXPECT_DOUBLE_EQ(slot(2, 1), 160.30) << c.what << ": the other employee saved";
        EXPECT_DOUBLE_EQ(reg(2, "YukyuZan"), 8.0) << c.what;
    }
}

TEST_F(MeisaiPush, SkippedEmployeesAreListedWithTheirReason)
{
    addEmployee(3, QStringLiteral("別様式"), 1);
    addEmployee(4, QStringLiteral("未設定"), kLayout, false);
    addEmployee(5, QStringLiteral("明細なし"), kLayout);
    // This row gives employee 6 an attendance setting without a calendar. He is then added with
    // false, as employee 4 is, so that no regular setting is made for him.
    exec(QStringLiteral("INSERT INTO mSGSyain (SearchKey, Calender) VALUES (6, -1)"));
    addEmployee(6, QStringLiteral("暦なし"), kLayout, false);
    // Employee 5 is left out on purpose, so the missing payslip is his only obstacle.
    for (int key : {3, 4, 6})
        payslip(key);
    EXPECT_EQ(funcDesignCheckOf(1), TDesignCheck::Ok);
    EXPECT_EQ(funcDesignCheckOf(3), TDesignCheck::OtherLayout);
    EXPECT_EQ(funcDesignCheckOf(4), TDesignCheck::NoSetting);
    EXPECT_EQ(funcDesignCheckOf(6), TDesignCheck::NoCalendar);
    EXPECT_EQ(funcDesignCheckOf(99), TDesignCheck::NoEmployee);
    QStringList refusals;
    ASSERT_TRUE(push({1, 3, 4, 5, 6}, refusals));
    // The lines follow the order of the keys passed in.
    EXPECT_EQ(refusals, (QStringList{"[3 ： 別様式]：給与明細書の様式がカレンダーの様式と異なるため転送していません。",
                                     "[4 ： 未設定]：就業設定がないため転送していません。",
                                     "[5 ： 明細なし]：当月の給与明細がないため転送していません。",
                                     "[6 ： 暦なし]：カレンダーが設定されていないため転送していません。"}));
    EXPECT_DOUBLE_EQ(slot(1, 1), 160.30);
    EXPECT_DOUBLE_EQ(slot(3, 4), 5.0);
}

TEST_F(MeisaiPush, AnErrorRollsEveryEmployeeBack)
{
    // The trigger fails only on employee 2, after employee 1 has been processed, so the checks on
    // 1 show that his finished work is undone too.
    company.execSQL(QStringLiteral("CREATE TRIGGER f BEFORE UPDATE ON tYukyu WHEN NEW.Syain = 2 BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    // Must exist before the push so that it catches the error message.
    MsgScript script;
    QStringList refusals;
    EXPECT_FALSE(push({1, 2}, refusals));
    EXPECT_DOUBLE_EQ(slot(1, 1), 0.0);
    EXPECT_DOUBLE_EQ(reg(1, "YukyuZan"), 10.0);
    ASSERT_EQ(script.count(), 1);
    // The report opens with the two names push hands to funcMeisaiPushRun.
    EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("勤怠データ取込(btnOkClick)")));
}

// Adds what the wizard's step needs on top of the transfer data: a started salary month, approval
// in use and every head row approved. The head rows have to be made before they can be approved.
class MeisaiPushWizard : public MeisaiPush {
protected:
    void SetUp() override
    {
        MeisaiPush::SetUp();
        procSyoriMMSet(1);
        procTCHeadMake(0, 0);
        exec(QStringLiteral("UPDATE tSGCont SET SyouninUse = 1"));
        exec(QStringLiteral("UPDATE tTCHead SET SyouninFlg = 1"));
    }
};

TEST_F(MeisaiPushWizard, TransfersTheApprovedAndListsTheRest)
{
    addEmployee(3, QStringLiteral("別様式"), 1);
    payslip(3);
    // Having no head row does not count as unfinished approval: the step still runs, and employee
    // 3 is refused for his layout alone.
    exec(QStringLiteral("DELETE FROM tTCHead WHERE Syain = 3"));
    MsgScript script;
    QStringList refusals;
    EXPECT_TRUE(funcMeisaiPushStep(refusals));
    EXPECT_EQ(script.count(), 0);
    EXPECT_DOUBLE_EQ(slot(1, 1), 160.30);
    EXPECT_DOUBLE_EQ(slot(2, 1), 160.30);
    EXPECT_EQ(refusals, QStringList{"[3 ： 別様式]：給与明細書の様式がカレンダーの様式と異なるため転送していません。"});
    // The step removes its work table itself.
    EXPECT_FALSE(db::Database(QStringLiteral("KeltonTemp")).tableExists(QString::fromUtf8(kListATable)));
}

TEST_F(MeisaiPushWizard, RefusedOrRolledBack)
{
    struct Case {
        const char* what;
        const char* setUp;
        const char* message;  // empty: the database error's report
    };
    // The trigger case must stay last, as its trigger is not dropped and would make later
    // transfers fail.
    const Case cases[] = {
        {"no salary month", "", "給与処理設定で給与処理が開始されていません。"},
        {"a month not approved", "UPDATE tTCHead SET SyouninFlg = 0 WHERE Syain = 2", "社員の就業承認作業が未完了です。"},
        {"a database error", "CREATE TRIGGER f BEFORE UPDATE ON tMeisai WHEN NEW.SyainKey = 2 BEGIN SELECT RAISE(ABORT, 'x'); END",
         ""},
    };
    for (const Case& c : cases) {
        // An empty setUp doubles as the switch for the case without a salary month.
        KaisyaDef.KyuyoSyoriMM = *c.setUp ? 1 : 0;
        if (*c.setUp)
            company.execSQL(QString::fromUtf8(c.setUp));
        MsgScript script;
        QStringList refusals;
        EXPECT_FALSE(funcMeisaiPushStep(refusals)) << c.what;
        ASSERT_EQ(script.count(), 1) << c.what;
        if (*c.message)
            EXPECT_EQ(script.shown()[0].text, QString::fromUtf8(c.message)) << c.what;
        else
            EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("勤怠データ取込(funcMeisaiPush)"))) << c.what;
        // In the trigger case employee 1 has no fault of his own, so 0 hours and 10 days show the
        // rollback.
        EXPECT_DOUBLE_EQ(slot(1, 1), 0.0) << c.what;
        EXPECT_DOUBLE_EQ(reg(1, "YukyuZan"), 10.0) << c.what;
        // Undoes the second case's missing approval, so the third gets past that check and reaches
        // the trigger.
        exec(QStringLiteral("UPDATE tTCHead SET SyouninFlg = 1"));
    }
}

}  // namespace
}  // namespace wd::attendance::test
