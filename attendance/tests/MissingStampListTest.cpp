// The missing-stamp and late/early lists over the tally fixture's month:
// which days qualify, employment bounds, first-row names and the row limit;
// the reason rules on a row; the save of changed rows against a fresh
// tally, with hand values kept, and a failed save.
#include "attendance/MissingStampList.h"
#include "attendance/tests/TallyFixture.h"

namespace wd::attendance::test {
namespace {

// The tests prepare one month in the database, make the list with funcTSErrListMake and look its
// rows up by employee and date. Spoiled days are written straight into tTCStamp, so the listing
// rules are tested apart from the code that judges stamps. Rows are corrected in memory, marked
// with Written and handed to procErrListSave, and the tables are then read back. A second tally
// after a save must give the rows the save left behind. The reason list given to the list maker
// also goes to the rules and the save, because a row holds a position in it and not a reason
// number.
class MissingStamps : public TallyFixture {
protected:
    void SetUp() override
    {
        TallyFixture::SetUp();
        // Set after the base fixture's SetUp, so nothing it assigns can replace these two. Pay
        // month 1 of 2024 is the month the dates below belong to, with days from late December
        // 2023 to the middle of January.
        KaisyaDef.SyoriNen = 2024;
        KaisyaDef.KyuyoSyoriMM = 1;
    }
    // Every working day of an employee stamped 9:00 to 18:00 and counted
    // consistent, so that only the days a test spoils are listed.
    void stampAll(int syain)
    {
        // Days with another TSNeedFlg, such as the holiday of 31 December, keep what they have.
        // The column name In is quoted because it is an SQL keyword.
        exec(QStringLiteral("UPDATE tTCStamp SET \"In\" = 9, Out = 18, Jiyuu = 1, TSFinKbn = 1 WHERE Syain = :S AND TSNeedFlg = 1"),
             {{"S", syain}});
    }
    // Sets the consistency value and the stamps together and takes the reason away. With the
    // default times the day has no stamps at all: finKbn(1, 20240108, 0) leaves an empty day,
    // while finKbn(1, 20240105, -1, 9) leaves an arrival without a departure.
    void finKbn(int syain, int ymd, int value, double in = 0, double out = 0)
    {
        exec(QStringLiteral("UPDATE tTCStamp SET TSFinKbn = :F, \"In\" = :I, Out = :O, Jiyuu = 0 WHERE Syain = :S AND Hizuke = :H"),
             {{"F", value}, {"I", in}, {"O", out}, {"S", syain}, {"H", ymd}});
    }
    // Employee 0 takes the rows of everyone. The dates come in list order, so a comparison with an
    // expected list checks the order of the rows as well as their number.
    QList<int> dates(const TTSErrList& list, int syain = 0)
    {
        QList<int> out;
        for (const TTSErrRow& r : list.Rows)
            if (syain == 0 || r.Syain == syain)
                out << r.Day.Hizuke;
        return out;
    }
    // Gives -1 when the list has no such row. The callers use the result as an index at once, so
    // the day they ask for has to be in the list.
    int rowOf(const TTSErrList& list, int syain, int ymd)
    {
        for (int i = 0; i < int(list.Rows.size()); ++i)
            if (list.Rows[size_t(i)].Syain == syain && list.Rows[size_t(i)].Day.Hizuke == ymd)
                return i;
        return -1;
    }
    TJiyuuList reasons() { return funcTCJiyuuList(company); }
};

TEST_F(MissingStamps, QualifyingDaysWithinEmployment)
{
    addEmployee(3, QStringLiteral("鈴木"), kLayout);
    addEmployee(4, QStringLiteral("高橋"), kLayout);
    exec(QStringLiteral("UPDATE mSyain SET SyugyoKbn = 1, TaisyokuDay = '2024-01-10' WHERE SearchKey = 2"));
    exec(QStringLiteral("UPDATE mSyain SET SyugyoKbn = 3, TaisyokuDay = '2024-01-05', KyusyokuEDay = '2024-01-15' WHERE SearchKey = 3"));
    exec(QStringLiteral("UPDATE mSyain SET NyusyaDay = '2024-01-12' WHERE SearchKey = 4"));
    // The result has to stay in a variable for the whole test even though nothing reads it:
    // without one it would be destroyed at the end of this statement, before the list is made.
    auto open = openMonth();
    for (int s : {1, 2, 3, 4})
        stampAll(s);
    finKbn(1, 20240105, -1, 9);  // arrival only
    finKbn(1, 20240108, 0);      // a working day without stamps or reason
    // stampAll passed this day over and it has no stamps, so the value -1 alone brings it into the
    // list. The month's other holidays show the opposite case.
    exec(QStringLiteral("UPDATE tTCStamp SET TSFinKbn = -1 WHERE Syain = 1 AND Hizuke = 20231231"));  // inconsistent holiday
    // The same four empty days for three employees, so that the employment dates alone decide.
    // Employee 2, who left on 10 January, keeps 22 December and the 9th; employee 3, on leave from
    // the 5th to the 15th, keeps 22 December and the 16th; employee 4, who joined on the 12th,
    // keeps the 16th.
    for (int s : {2, 3, 4})
        for (int ymd : {20231222, 20240109, 20240111, 20240116})
            finKbn(s, ymd, 0);

    const TTSErrList list = funcTSErrListMake(company, TTSErrKind::Missing, 0, reasons());
    EXPECT_FALSE(list.LimitReached);
    EXPECT_EQ(dates(list, 1), (QList<int>{20231231, 20240105, 20240108})) << "a holiday without stamps is not missing";
    EXPECT_EQ(dates(list, 2), (QList<int>{20231222, 20240109})) << "left on the 10th";
    EXPECT_EQ(dates(list, 3), (QList<int>{20231222, 20240116})) << "on leave from the 5th to the 15th";
    EXPECT_EQ(dates(list, 4), (QList<int>{20240116})) << "joined on the 12th";
    // The department on the first row only, each name on its employee's
    // first shown row.
    const TTSErrRow& first = list.Rows.front();
    EXPECT_EQ(first.BumonText, QStringLiteral("本社   "));
    EXPECT_EQ(first.SyainNM, QStringLiteral("山田"));
    for (size_t i = 1; i < list.Rows.size(); ++i)
        EXPECT_TRUE(list.Rows[i].BumonText.isEmpty());
    EXPECT_TRUE(list.Rows[1].SyainNM.isEmpty());
    EXPECT_EQ(list.Rows[size_t(rowOf(list, 4, 20240116))].SyainNM, QStringLiteral("高橋"));
    const TTSErrRow& r = list.Rows[size_t(rowOf(list, 1, 20240105))];
    EXPECT_EQ(r.Day.Stamp[0], hm(9));
    EXPECT_EQ(r.HeadCalender, 1);
    EXPECT_EQ(r.SyainCalender, 1);
    EXPECT_EQ(r.MDesign, kLayout);
    EXPECT_EQ(list.Rows.front().Day.KinmuKbn, 2) << "the 31st is a Sunday";

    // The limit stops in the middle of an employee's month.
    const TTSErrList cut = funcTSErrListMake(company, TTSErrKind::Missing, 0, reasons(), 2);
    EXPECT_TRUE(cut.LimitReached);
    EXPECT_EQ(dates(cut), (QList<int>{20231231, 20240105}));
}

TEST_F(MissingStamps, ApprovalsDisableRows)
{
    auto open = openMonth();
    // Two kinds of approval, one on a single day of employee 1 and one on the month of employee 2.
    // The flags stay set through all three modes, so the mode alone changes the outcome.
    exec(QStringLiteral("UPDATE tTCStamp SET SyouninFlg = 1 WHERE Syain = 1 AND Hizuke = 20240105"));
    exec(QStringLiteral("UPDATE tTCHead SET SyouninFlg = 1 WHERE Syain = 2"));
    struct Case {
        int mode;
        bool dayRow, monthRow;  // the row of employee 1's approved day, of employee 2
    };
    // Mode 0 ignores both flags, mode 1 heeds the approved month and leaves the approved day open,
    // and mode 2 heeds both. A disabled row is still listed, since rowOf has to find it in each
    // case.
    for (const Case c : {Case{0, true, true}, Case{1, true, false}, Case{2, false, false}}) {
        exec(QStringLiteral("UPDATE tSGCont SET SyouninUse = :M"), {{"M", c.mode}});
        // The mode was changed in the table, so the month is set again before the list is made;
        // otherwise the list could still go by the mode of the case before.
        procSyoriMMSet(1);
        const TTSErrList list = funcTSErrListMake(company, TTSErrKind::Missing, 0, reasons());
        EXPECT_EQ(list.Rows[size_t(rowOf(list, 1, 20240105))].enabled(), c.dayRow) << c.mode;
        EXPECT_EQ(list.Rows[size_t(rowOf(list, 2, 20240105))].enabled(), c.monthRow) << c.mode;
    }
}

TEST_F(MissingStamps, LateEarlyListWithHandValues)
{
    auto open = openMonth();
    for (int ymd : days_)
        dayRow(1, ymd);
    stamp(1, 20240105, 9.30, 18);
    stamp(1, 20240109, 9.10, 18);
    ASSERT_TRUE(tally(1));
    // Checks the starting point: arriving at 9:30 gives 0.30 in item 7, the late item. If this
    // failed, the checks on the list would say nothing about the list.
    ASSERT_DOUBLE_EQ(dd(1, 20240105, 7), 0.30);
    // Done after the tally, which has already stored the ten minutes computed from the stamps. The
    // list has to show the 0.45 of Value_Disp and mark it as a hand value.
    exec(QStringLiteral("UPDATE tTCValDD SET HandFlg = 1, Value_Disp = 0.45 WHERE Syain = 1 AND Hizuke = 20240109 AND Komoku = 7"));
    const TTSErrList list = funcTSErrListMake(company, TTSErrKind::TiSouTai, 0, reasons());
    ASSERT_EQ(dates(list), (QList<int>{20240105, 20240109}));
    const TTSErrRow& late = list.Rows[0];
    EXPECT_TRUE(late.TiSou[0].shown);
    EXPECT_EQ(late.TiSou[0].value, hm(0.30));
    EXPECT_FALSE(late.TiSou[0].hand);
    EXPECT_FALSE(late.TiSou[1].shown) << "no early-leave item on the header";
    EXPECT_TRUE(list.Rows[1].TiSou[0].hand);
    EXPECT_EQ(list.Rows[1].TiSou[0].value, hm(0.45));

    // No late day at all: nothing to list, the count left blank.
    exec(QStringLiteral("UPDATE tTCValDD SET Value_Disp = 0 WHERE Komoku = 7"));
    const TTSErrList none = funcTSErrListMake(company, TTSErrKind::TiSouTai, 0, reasons());
    EXPECT_TRUE(none.NoTiSou);
    EXPECT_TRUE(none.Rows.empty());
}

TEST_F(MissingStamps, ReasonRulesOnARow)
{
    auto open = openMonth();
    const TJiyuuList rs = reasons();
    TTSErrList list = funcTSErrListMake(company, TTSErrKind::Missing, 0, rs);
    TTSErrRow& row = list.Rows[size_t(rowOf(list, 1, 20240105))];
    // Reason 9 on an empty arrival fills the pattern's start.
    ASSERT_TRUE(funcTSErrRuleLoad(row, rs));
    row.Day.JiyuuIndex = rs.indexOf(9);
    row.Day.JiyuuChanged = true;
    EXPECT_TRUE(funcJiyuuStampSet(row.Day, rs, TCState.DayKinmu, SGKLink));
    EXPECT_EQ(row.Day.Stamp[0], hm(9));
    EXPECT_EQ(row.Day.Stamp[1], hm(0));
    // A typed departure without a reason sets 1 on a working day, 2 on a
    // holiday; clearing every time takes it away again.
    TTSErrRow& other = list.Rows[size_t(rowOf(list, 1, 20240108))];
    other.Day.Stamp[1] = hm(18);
    procStampJiyuuSet(other.Day, 1, rs);
    EXPECT_EQ(rs.keyOf(other.Day.JiyuuIndex), 1);
    other.Day.Stamp[1] = hm(0);
    // The return value tells that the reason was changed. Position 0 of the reason list stands for
    // no reason, which is what the row goes back to.
    EXPECT_TRUE(procStampJiyuuSet(other.Day, 1, rs));
    EXPECT_EQ(other.Day.JiyuuIndex, 0);
}

TEST_F(MissingStamps, SavedRowsEqualAFreshTallyAndKeepHandValues)
{
    // Without overtime links, so that the month is summed from its days.
    exec(QStringLiteral("UPDATE tMeisaiDesign SET Kintai5 = 0, Kintai6 = 0 WHERE SearchKey = :L"), {{"L", kLayout}});
    auto open = openMonth();
    for (int ymd : days_)
        dayRow(1, ymd);
    ASSERT_TRUE(tally(1));
    // A hand value of the working time on the day to be corrected.
    exec(QStringLiteral("UPDATE tTCValDD SET HandFlg = 1, Value_Disp = 7 WHERE Syain = 1 AND Hizuke = 20240105 AND Komoku = 2"));
    const TJiyuuList rs = reasons();
    TTSErrList list = funcTSErrListMake(company, TTSErrKind::Missing, 0, rs);
    TTSErrRow& row = list.Rows[size_t(rowOf(list, 1, 20240105))];
    row.Day.Stamp = {hm(9), hm(19), hm(0), hm(0)};
    row.Day.JiyuuIndex = rs.indexOf(1);
    row.Day.JiyuuChanged = true;
    // Written marks the row for saving. Changing the stamps and the reason in the row does not set
    // it here, so the test does.
    row.Written = true;
    const QStringList untouched2 = valueRows("tTCValDD", 2);
    procErrListSave(company, list, rs);
    EXPECT_FALSE(row.Written) << "a saved row is written again only when it changes";
    EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 1 AND Hizuke = 20240105", "Out").toDouble(), 19.0);
    EXPECT_EQ(intValue("tTCStamp", "Syain = 1 AND Hizuke = 20240105", "TSFinKbn"), 1);
    EXPECT_DOUBLE_EQ(dd(1, 20240105, 10), 1.0) << "the overtime of the corrected day";
    EXPECT_DOUBLE_EQ(dd(1, 20240105, 2, "Value_Disp"), 7.0) << "the hand value the operator did not change";
    EXPECT_EQ(intValue("tTCValDD", "Syain = 1 AND Hizuke = 20240105 AND Komoku = 2", "HandFlg"), 1);
    // The 5th is the one stamped day of the month, from 9:00 to 19:00, so the month's overtime is
    // the single hour of that day.
    EXPECT_DOUBLE_EQ(mm(1, 10), 1.0);
    EXPECT_EQ(valueRows("tTCValDD", 2), untouched2);
    // Day and month rows as the save left them. The tally that follows computes them again from
    // the stored stamps, and a difference would mean that the save and the tally calculate by
    // different rules.
    const QStringList saved = valueRows("tTCValDD", 1) + valueRows("tTCValMM", 1);
    ASSERT_TRUE(tally(1));
    EXPECT_EQ(valueRows("tTCValDD", 1) + valueRows("tTCValMM", 1), saved);

    // Nothing changed: nothing written.
    exec(QStringLiteral("UPDATE tTCStamp SET Out = 20 WHERE Syain = 1 AND Hizuke = 20240105"));
    procErrListSave(company, list, rs);
    EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 1 AND Hizuke = 20240105", "Out").toDouble(), 20.0);
}

TEST_F(MissingStamps, OvertimeLinksTallyTheWholeMonthAndLateHandValuesSurvive)
{
    auto open = openMonth();
    for (int ymd : days_) {
        // A departure at 4 after an arrival at 9 belongs to the following morning. Such long days
        // give the month enough overtime for the linked items to take part.
        stamp(1, ymd, 9, 4);
        dayRow(1, ymd);
    }
    stamp(1, 20240105, 9.30, 4);
    ASSERT_TRUE(tally(1));
    exec(QStringLiteral("UPDATE tTCValDD SET HandFlg = 1, Value_Disp = 0.15 WHERE Syain = 1 AND Hizuke = 20240105 AND Komoku = 7"));
    const TJiyuuList rs = reasons();
    TTSErrList list = funcTSErrListMake(company, TTSErrKind::TiSouTai, 0, rs);
    ASSERT_EQ(dates(list), QList<int>{20240105});
    TTSErrRow& row = list.Rows[0];
    row.Day.Stamp[1] = hm(3);
    ASSERT_TRUE(procTSErrDayCalc(row, 1, rs, list.Kind));
    // The departure was moved, not the arrival, so the computed lateness is still 0.30. The stored
    // 0.15 differs from it and therefore remains a hand value after the calculation.
    EXPECT_TRUE(row.TiSou[0].hand) << "a hand value other than the computed stays green";
    row.Written = true;
    procErrListSave(company, list, rs);
    EXPECT_DOUBLE_EQ(dd(1, 20240105, 7, "Value_Disp"), 0.15);
    EXPECT_EQ(intValue("tTCValDD", "Syain = 1 AND Hizuke = 20240105 AND Komoku = 7", "HandFlg"), 1);
    const QStringList saved = valueRows("tTCValDD", 1) + valueRows("tTCValMM", 1);
    // The overtime is spread over items 10, 115 and 117, so the sum is checked: it does not depend
    // on how the hours are divided among the three.
    EXPECT_DOUBLE_EQ(mm(1, 10) + mm(1, 115) + mm(1, 117), 309.0) << "one hour less on the 5th";
    ASSERT_TRUE(tally(1));
    EXPECT_EQ(valueRows("tTCValDD", 1) + valueRows("tTCValMM", 1), saved);
}

TEST_F(MissingStamps, AFailedSaveKeepsTheRowsChanged)
{
    auto open = openMonth();
    const TJiyuuList rs = reasons();
    TTSErrList list = funcTSErrListMake(company, TTSErrKind::Missing, 0, rs);
    for (int s : {1, 2}) {
        TTSErrRow& row = list.Rows[size_t(rowOf(list, s, 20240105))];
        row.Day.Stamp = {hm(9), hm(18), hm(0), hm(0)};
        row.Written = true;
    }
    // The trigger refuses the day values of employee 2 alone. Employee 1 comes first in the list
    // and is through before the failure.
    company.execSQL(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON tTCValDD WHEN NEW.Syain = 2 BEGIN "
                                   "SELECT RAISE(ABORT, 'injected failure'); END"));
    EXPECT_THROW(procErrListSave(company, list, rs), db::DbError);
    // The save commits employee by employee: an error undoes the employee being written and leaves
    // those before as saved. It is passed on to the caller as an exception.
    EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 1 AND Hizuke = 20240105", "Out").toDouble(), 18.0) << "the first employee saved";
    EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 2 AND Hizuke = 20240105", "Out").toDouble(), 0.0) << "the second as it was";
    EXPECT_FALSE(list.Rows[size_t(rowOf(list, 1, 20240105))].Written);
    // The mark stays on the row that was not stored, so a repeated save would take up employee 2
    // again and pass over employee 1.
    EXPECT_TRUE(list.Rows[size_t(rowOf(list, 2, 20240105))].Written);
}

}  // namespace
}  // namespace wd::attendance::test
