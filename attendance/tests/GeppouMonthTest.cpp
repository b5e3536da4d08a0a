// The monthly report over the test month: the first screen tallied and the
// rest tallied once as it scrolls into view, a closed month never, the
// cells' checks, approval by mode, recalculation and the save.
#include "attendance/GeppouMonth.h"
#include "attendance/tests/TallyFixture.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"

namespace wd::attendance::test {
namespace {

class GeppouMonth : public TallyFixture {
protected:
    void SetUp() override
    {
        TallyFixture::SetUp();
        KaisyaDef.KyuyoSyoriMM = 1;
        open_ = openMonth();
        // Both worked 9:00 to 18:00 on 5 January; the stored totals are
        // stale until a tally.
        for (int syain : {1, 2}) {
            stamp(syain, 20240105, 9, 18);
            dayRow(syain, 20240105);
            exec(QStringLiteral("INSERT INTO tTCValMM (Syain, Hizuke, Komoku, SyoriFlg, HandFlg, Value_Calc, Value_Disp) "
                                "VALUES (:S, 202401, 2, 0, 0, 99, 99)"),
                 {{"S", syain}});
        }
    }
    void TearDown() override
    {
        open_.reset();
        TallyFixture::TearDown();
    }
    TGeppouMonth load(int firstScreen = 0, bool closed = false, int mode = 2)
    {
        SGPeriod.SGSyouninUse = mode;
        TGeppouMonth month;
        QStringList messages;
        procGeppouLoad(month, closed, 0, firstScreen, messages, QStringLiteral("就業月報入力"));
        return month;
    }
    int colOf(const TGeppouMonth& m, int key) const
    {
        for (size_t c = 0; c < m.Items.size(); ++c)
            if (m.Items[c].key == key)
                return int(c);
        return -1;
    }
    Currency shown(const TGeppouMonth& m, int line, int key) const
    {
        const int slot = m.Lines[size_t(line)].ColSlot[size_t(colOf(m, key))];
        return m.Lines[size_t(line)].Buf.Value_Disp[size_t(slot)];
    }
    std::unique_ptr<TSGTablesOpen> open_;
};

TEST_F(GeppouMonth, TheFirstScreenTalliedTheRestWhenScrolledInto)
{
    addEmployee(3, QStringLiteral("未設定"), kLayout, false);
    TGeppouMonth m = load(0);
    ASSERT_EQ(m.Lines.size(), 3u);
    EXPECT_TRUE(m.Lines[0].Tallied);
    EXPECT_EQ(shown(m, 0, 2), hm(8)) << "tallied";
    EXPECT_FALSE(m.Lines[1].Tallied);
    EXPECT_EQ(shown(m, 1, 2), hm(99)) << "stored";
    EXPECT_TRUE(m.Lines[2].Grey);
    EXPECT_TRUE(m.locked(2));
    EXPECT_DOUBLE_EQ(mm(2, 2), 99.0) << "not written by the display";

    // 200 ms after the last scroll, the newly shown lines, each once.
    TDeferredTally timer;
    timer.scrolled(1000);
    EXPECT_FALSE(timer.due(1150));
    timer.scrolled(1100);
    EXPECT_FALSE(timer.due(1250));
    EXPECT_TRUE(timer.due(1300));
    timer.fired();
    EXPECT_FALSE(timer.due(5000));
    EXPECT_TRUE(funcGeppouDueLines(m, 0, 10).isEmpty()) << "back at the top: nothing";
    const QList<int> due = funcGeppouDueLines(m, 1, 10);
    EXPECT_EQ(due, QList<int>{1}) << "the grey line and the tallied one are not due";
    QStringList messages;
    procGeppouRowLoad(m, 1, messages, QString());
    EXPECT_TRUE(m.Lines[1].Tallied);
    EXPECT_EQ(shown(m, 1, 2), hm(8));
    EXPECT_TRUE(funcGeppouDueLines(m, 1, 10).isEmpty());
}

TEST_F(GeppouMonth, AClosedMonthIsNeverTallied)
{
    TGeppouMonth m = load(10, true);
    EXPECT_FALSE(m.Lines[0].Tallied);
    EXPECT_EQ(shown(m, 0, 2), hm(99));
    QStringList messages;
    procGeppouRowLoad(m, 0, messages, QString());
    EXPECT_EQ(shown(m, 0, 2), hm(99));
    EXPECT_TRUE(m.locked(0));
    EXPECT_DOUBLE_EQ(mm(1, 2), 99.0);
}

TEST_F(GeppouMonth, CellChecks)
{
    TGeppouMonth m = load(1);
    TGeppouLine& line = m.Lines[0];
    ASSERT_TRUE(procGeppouRuleLoad(line));
    // An item the master has but the header not: "-".
    int off = -1;
    for (size_t c = 0; c < m.Items.size(); ++c)
        if (line.ColSlot[c] < 0)
            off = int(c);
    ASSERT_GE(off, 0);
    EXPECT_FALSE(funcGeppouCellCheck(line, off, hm(3), SGKLink).adjusted);
    struct Case {
        int key;
        double typed;
        double expect;
        bool hand;
    };
    const Case cases[] = {
        {1, -2, 0, true},           // days: never negative; 1 was computed
        {1, 1, 1, false},           // the computed value: no correction
        {6, -1, 0, false},          // the late count, checked: computed 0
        {2, -1.30, -1.30, true},    // a time only rounded and limited
        {2, 8, 8, false},
    };
    for (const Case& c : cases) {
        const TValueAdjust a = funcGeppouCellCheck(line, colOf(m, c.key), hm(c.typed), SGKLink);
        EXPECT_EQ(a.value, hm(c.expect)) << c.key << " " << c.typed;
        EXPECT_EQ(a.differs, c.hand) << c.key << " " << c.typed;
    }
    // Two decimals cut; an emptied cell is 0.
    procGeppouCellSet(line, colOf(m, 1), Currency::fromDouble(0.567), true);
    EXPECT_EQ(shown(m, 0, 1), hm(0.56));
    procGeppouCellSet(line, colOf(m, 1), Currency(), true);
    EXPECT_EQ(shown(m, 0, 1), Currency());
}

TEST_F(GeppouMonth, ApprovalByMode)
{
    for (int k = 3; k <= 12; ++k)
        addEmployee(k, QStringLiteral("社員%1").arg(k), kLayout);
    procTCHeadMake(0, 0);
    ASSERT_TRUE(procTSDataAppend(QString()));
    // Employee 1: every working day consistent.
    exec(QStringLiteral("UPDATE tTCStamp SET \"In\" = 9, Out = 18, Jiyuu = 1, TSFinKbn = 1 WHERE Syain = 1 AND KinmuKbn = 0"));
    MsgScript script;
    TGeppouMonth m = load(0, false, 1);
    EXPECT_FALSE(funcGeppouApprovalSet(m, 0, true, 2)) << "below level 3";
    EXPECT_FALSE(m.Lines[0].Approved);
    EXPECT_TRUE(funcGeppouApprovalSet(m, 0, true, 3));
    EXPECT_TRUE(m.Lines[0].Approved);
    EXPECT_TRUE(m.locked(0));
    // Employee 2 has days needing stamps with nothing: refused, set back.
    int second = -1;
    for (size_t i = 0; i < m.Lines.size(); ++i)
        if (m.Lines[i].Syain == 2)
            second = int(i);
    EXPECT_FALSE(funcGeppouApprovalSet(m, second, true, 3));
    EXPECT_FALSE(m.Lines[size_t(second)].Approved);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("承認を行うことができません。\n打刻データの入力、もしくは確認をして下さい。"));
    // Mode 2: every day needing stamps must be approved.
    TGeppouMonth daily = load(0, false, 2);
    EXPECT_FALSE(funcGeppouSyouninCheck(daily.Lines[0], 2));
    exec(QStringLiteral("UPDATE tTCStamp SET SyouninFlg = 1 WHERE Syain = 1 AND TSNeedFlg = 1"));
    EXPECT_TRUE(funcGeppouSyouninCheck(daily.Lines[0], 2));
    // The button: the failing eleven named, ten and "･･･".
    EXPECT_EQ(funcGeppouApprove(daily, 3), TCmdResult::Failed);
    const QStringList lines = script.shown().last().lines();
    EXPECT_EQ(lines[10], QStringLiteral("･･･"));
    EXPECT_TRUE(daily.Lines[0].Approved);
    EXPECT_TRUE(daily.Lines[0].Write);
    // Nothing left to approve: refused.
    for (TGeppouLine& l : daily.Lines)
        l.Approved = true;
    EXPECT_EQ(funcGeppouApprove(daily, 3), TCmdResult::Refused);
    EXPECT_EQ(script.shown().last().text, QStringLiteral("承認が完了している為この処理はキャンセルされます。"));
}

TEST_F(GeppouMonth, RecalculationAndSaving)
{
    TGeppouMonth m = load(1);
    TGeppouLine& line = m.Lines[0];
    procGeppouRuleLoad(line);
    procGeppouCellSet(line, colOf(m, 2), hm(7), true);
    line.Write = true;
    db::Transaction tx(company);
    procGeppouWrite(m);
    tx.commit();
    EXPECT_DOUBLE_EQ(mm(1, 2, "Value_Disp"), 7.0);
    EXPECT_EQ(intValue("tTCValMM", "Syain = 1 AND Hizuke = 202401 AND Komoku = 2", "HandFlg"), 1);
    // Recalculation drops the hand value; the save stores the computed.
    QStringList messages;
    procGeppouReCalc(m, 0, 0, messages, QString());
    EXPECT_FALSE(line.Buf.HandFlg[1]);
    EXPECT_EQ(shown(m, 0, 2), hm(8));
    // A row of an item off the header goes at the save.
    exec(QStringLiteral("INSERT INTO tTCValMM (Syain, Hizuke, Komoku, SyoriFlg, HandFlg, Value_Calc, Value_Disp) "
                        "VALUES (1, 202401, 55, 0, 0, 1, 1)"));
    {
        db::Transaction t(company);
        procGeppouWrite(m);
        t.commit();
    }
    EXPECT_EQ(intValue("tTCValMM", "Syain = 1 AND Hizuke = 202401 AND Komoku = 2", "HandFlg"), 0);
    EXPECT_DOUBLE_EQ(mm(1, 2, "Value_Disp"), 8.0);
    EXPECT_EQ(count("tTCValMM", "Syain = 1 AND Komoku = 55"), 0);
    // An error rolls back every line and keeps the buffer and the marks.
    m.Lines[1].Write = true;
    procGeppouCellSet(line, colOf(m, 2), hm(6), true);
    procGeppouCellSet(m.Lines[1], colOf(m, 2), hm(5), true);
    company.execSQL(QStringLiteral("CREATE TRIGGER f BEFORE UPDATE ON tTCValMM WHEN NEW.Syain = 2 BEGIN SELECT RAISE(ABORT, 'x'); END"));
    {
        db::Transaction t(company);
        EXPECT_THROW(procGeppouWrite(m), db::DbError);
    }
    EXPECT_DOUBLE_EQ(mm(1, 2, "Value_Disp"), 8.0);
    EXPECT_EQ(shown(m, 0, 2), hm(6));
    EXPECT_TRUE(line.Write);
}

}  // namespace
}  // namespace wd::attendance::test
