// The daily report over one day of the test month: the day list, the lines
// of every listed employee (grey, hidden, departments), the cell rules and
// the month's overtime split of a changed day, the four commands and the
// save of the marked lines.
#include "attendance/NippouDay.h"
#include "attendance/tests/TallyFixture.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"

namespace wd::attendance::test {
namespace {

constexpr int kDay = 20240110;  // a Wednesday

// Each test writes stamps and values to the tables, loads one day into a TNippouDay and works on
// its lines in memory. After a stamp is typed, procNippouRuleLoad and procNippouRowCalc bring the
// shown values up to date; nothing is stored until the line's Write mark is set and save() runs.
// The tally serves as the reference: a line has to show, and a save has to store, what a tally
// gives from the same stamps. The tables stay open for the whole test through open_, and the
// reason list is shared because rows hold positions in it.
class NippouDay : public TallyFixture {
protected:
    void SetUp() override
    {
        TallyFixture::SetUp();
        KaisyaDef.KyuyoSyoriMM = 1;
        open_ = openMonth();
        reasons = funcTCJiyuuList(company);
    }
    void TearDown() override
    {
        // Closed here, since a member is otherwise destroyed with the fixture object, after the
        // base TearDown has already run.
        open_.reset();
        TallyFixture::TearDown();
    }
    TNippouDay load(int mode = 2, int ymd = kDay, bool closed = false)
    {
        // The approval mode is set in memory, without touching the table: 1 approves by month, 2
        // by day.
        SGPeriod.SGSyouninUse = mode;
        TNippouDay day;
        QStringList messages;
        procNippouLoad(day, ymd, closed, 0, reasons, SGKLink, messages, QStringLiteral("就業日報入力"));
        // Any message from loading fails the test, so each test that loads a day also checks that
        // it loads without complaint.
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QString()).toStdString();
        return day;
    }
    void save(TNippouDay& day)
    {
        QStringList messages;
        // All marked lines share one transaction. If procNippouSave throws, commit is never
        // reached and the destructor of the transaction undoes the lines already written.
        db::Transaction tx(company);
        procNippouSave(day, reasons, messages);
        tx.commit();
    }
    // Overtime every working day: 9:00 to 23:00, with the day's rows.
    void overtimeMonth(int syain)
    {
        for (int ymd : days_) {
            stamp(syain, ymd, 9, 23);
            dayRow(syain, ymd);
        }
        // The loop also stamped the days off, so their stamps are removed before the tally. The
        // statement names no employee and clears those days for everyone.
        exec(QStringLiteral("UPDATE tTCStamp SET \"In\" = 0, Out = 0, Jiyuu = 0 WHERE KinmuKbn <> 0"));
        ASSERT_TRUE(tally(syain));
    }
    // The reference points into the lines of the given day and is lost when that day is loaded
    // anew. A missing employee ends the test with an exception instead of giving a wrong line.
    static TNippouLine& lineOf(TNippouDay& day, int syain)
    {
        for (TNippouLine& l : day.Lines)
            if (l.Syain == syain)
                return l;
        throw std::logic_error("no line");
    }
    TJiyuuList reasons;
    std::unique_ptr<TSGTablesOpen> open_;
};

TEST_F(NippouDay, TheDayList)
{
    const QStringList days = funcNippouDayList(SGPeriod.SGStartYMD, SGPeriod.SGEndYMD);
    ASSERT_EQ(days.size(), 31);
    // The text carries its own date after the asterisk, and funcNippouDayOf reads the day back
    // from it. A text without one gives 0.
    EXPECT_EQ(days[0], QStringLiteral(" 12月 21日(木)          *20231221"));
    EXPECT_EQ(days[30], QStringLiteral(" 01月 20日(土)          *20240120"));
    // Position 0 is 21 December, so 31 December is position 10 and 10 January position 20.
    EXPECT_EQ(funcNippouDayOf(days[20]), 20240110);
    EXPECT_EQ(funcNippouDayOf(QStringLiteral("nothing")), 0);
}

TEST_F(NippouDay, LinesOfTheListedEmployees)
{
    exec(QStringLiteral("INSERT INTO mBumon (SearchKey, BumonCD1, BumonLevel, BumonNM1) VALUES (2, '02', 0, '支店')"));
    addEmployee(3, QStringLiteral("未設定"), kLayout, false);
    addEmployee(4, QStringLiteral("新人"), kLayout);
    addEmployee(5, QStringLiteral("支店員"), kLayout);
    exec(QStringLiteral("UPDATE mSyain SET Bumon = 2 WHERE SearchKey IN (4, 5)"));
    exec(QStringLiteral("UPDATE mSyain SET NyusyaDay = '2024-01-15' WHERE SearchKey = 4"));
    // The month heads are made after all employees have been added, so that the new ones get
    // theirs too.
    procTCHeadMake(0, 0);
    stamp(1, kDay, 9, 18);
    dayRow(1, kDay, 2);
    ASSERT_TRUE(tally(1));
    exec(QStringLiteral("UPDATE tTCValDD SET HandFlg = 1, Value_Disp = 7.30 WHERE Syain = 1 AND Hizuke = :H AND Komoku = 2"),
         {{"H", kDay}});
    const TNippouDay day = load();
    ASSERT_EQ(day.Lines.size(), 5u);
    const TNippouLine& yamada = day.Lines[0];
    EXPECT_FALSE(yamada.Grey);
    EXPECT_EQ(yamada.BumonText, QStringLiteral("本社   "));
    EXPECT_EQ(yamada.row().Stamp[0], hm(9));
    EXPECT_EQ(funcRowJiyuu(yamada.row(), reasons), 1);
    // Slot 1 holds item 2. The stored 7.30 is shown and marked green, while Calc keeps the 8 hours
    // computed from the stamps, so the two can still be compared.
    EXPECT_TRUE(yamada.row().Green[1]) << "the stored hand value";
    EXPECT_EQ(yamada.row().Shown[1], hm(7.30));
    EXPECT_EQ(yamada.row().Calc[1], hm(8));
    EXPECT_TRUE(day.Lines[1].BumonText.isEmpty()) << "the department on its first line only";
    EXPECT_EQ(day.Lines[1].row().Shown[1], Currency()) << "a day without rows shows no values";
    const TNippouLine& none = day.Lines[2];
    EXPECT_TRUE(none.Grey);
    EXPECT_EQ(none.SyainNM, QStringLiteral("未設定"));
    // Hired after the day: hidden and not counted; the next line carries
    // the department.
    EXPECT_TRUE(day.Lines[3].Hidden);
    EXPECT_EQ(day.Lines[4].BumonText, QStringLiteral("支店   "));
    // Five lines less the hidden one. The grey line of employee 3 is shown and therefore counts.
    EXPECT_EQ(day.visibleCount(), 4);
    // Item columns: every attendance item of the master; those of the
    // header are shown, the others "-".
    ASSERT_FALSE(day.Items.empty());
    int onHeader = 0;
    // A negative ColSlot means that the item has no place on this employee's header. The columns
    // with a place must be as many as the fixture's slots.
    for (size_t c = 0; c < day.Items.size(); ++c)
        onHeader += yamada.ColSlot[c] >= 0 ? 1 : 0;
    EXPECT_EQ(onHeader, int(std::size(kSlots)));
    EXPECT_GE(day.HighestCol, yamada.LastCol);
}

TEST_F(NippouDay, AChangedDayIsSplitAsTheTallySplitsTheMonth)
{
    overtimeMonth(1);
    TNippouDay day = load();
    TNippouLine& line = day.Lines[0];
    ASSERT_TRUE(line.HasLinks);
    // The shown day's values are the tally's.
    for (size_t s = 0; s < 20; ++s)
        if (line.Month.Items.Key[s] != 0)
            EXPECT_DOUBLE_EQ(line.row().Shown[s].toDouble(), dd(1, kDay, line.Month.Items.Key[s])) << "item " << line.Month.Items.Key[s];
    // An earlier day shortened, then the day itself: what the line shows
    // after its computation is what the tally stores from the same stamps.
    exec(QStringLiteral("UPDATE tTCStamp SET Out = 18 WHERE Syain = 1 AND Hizuke = 20231222"));
    ASSERT_TRUE(tally(1));
    day = load();
    // A new reference is needed, because the assignment above replaced the lines that the earlier
    // one pointed into.
    TNippouLine& changed = day.Lines[0];
    changed.row().Stamp[1] = hm(20);
    procNippouRuleLoad(changed, reasons);
    procNippouRowCalc(changed, 1, reasons, SGKLink);
    // A copy, so that the comparison uses what the line showed before the save and the tally.
    const TTCDayRow shown = changed.row();
    changed.Write = true;
    save(day);
    ASSERT_TRUE(tally(1));
    int links = 0;
    for (size_t s = 0; s < 20; ++s) {
        const int key = changed.Month.Items.Key[s];
        if (key == 0)
            continue;
        EXPECT_DOUBLE_EQ(shown.Shown[s].toDouble(), dd(1, kDay, key)) << "item " << key;
        // Counts the slots of the two overtime links that have a value. Without at least one, the
        // month would have stayed below the limit and the comparison would not have tested the
        // split.
        links += (key == SGKLink.Normal45Time || key == SGKLink.Normal60Time) && shown.Shown[s] != Currency() ? 1 : 0;
    }
    EXPECT_GT(links, 0) << "the day lies beyond 45 hours";
}

TEST_F(NippouDay, CellRulesOnALine)
{
    TNippouDay day = load();
    TNippouLine& line = day.Lines[0];
    TTCDayRow& row = line.row();
    ASSERT_TRUE(procNippouRuleLoad(line, reasons));
    // An arrival on a working day sets reason 1; clearing it clears it.
    row.Stamp[0] = hm(9);
    procStampJiyuuSet(row, 0, reasons);
    EXPECT_EQ(funcRowJiyuu(row, reasons), 1);
    row.Stamp[0] = Currency();
    EXPECT_TRUE(procStampJiyuuSet(row, 0, reasons));
    EXPECT_EQ(funcRowJiyuu(row, reasons), 0);
    // Reason 6 fills the arrival with the start of the afternoon.
    exec(QStringLiteral("UPDATE mKinmu SET AtoStart = 13 WHERE Searchkey = 1"));
    // The pattern was changed in the table, so the rules are loaded again; the row would otherwise
    // still work with the old start of the afternoon.
    procNippouRuleLoad(line, reasons);
    row.JiyuuIndex = reasons.indexOf(6);
    row.JiyuuChanged = true;
    EXPECT_TRUE(funcJiyuuStampSet(row, reasons, TCState.DayKinmu, SGKLink));
    EXPECT_EQ(row.Stamp[0], hm(13));
    // Values typed: a day of 2 is 1, a late count of −1 is 0, the computed
    // value is no correction.
    row.JiyuuIndex = reasons.indexOf(1);
    row.Stamp = {hm(9), hm(18), Currency(), Currency()};
    procNippouRowCalc(line, 0, reasons, SGKLink);
    // A typed value is first brought into range and then compared with the computed one: 2 becomes
    // 1, and as the computed day is also 1, it does not count as a correction.
    const TValueAdjust days = funcValueAdjust(line.Month.Items, 0, hm(2), row.Calc[0], TValueGrid::Day, SGKLink);
    EXPECT_EQ(days.value, hm(1));
    EXPECT_FALSE(days.differs) << "the computed day is 1";
    EXPECT_EQ(funcValueAdjust(line.Month.Items, 6, hm(-1), row.Calc[6], TValueGrid::Day, SGKLink).value, Currency());
}

TEST_F(NippouDay, Commands)
{
    // Ten more employees make twelve lines, two more than the message names, so the list of names
    // has to be cut.
    for (int k = 3; k <= 12; ++k)
        addEmployee(k, QStringLiteral("社員%1").arg(k), kLayout);
    procTCHeadMake(0, 0);
    ASSERT_TRUE(procTSDataAppend(QString()));
    MsgScript script;
    // Approving a working day without stamps fails and names everyone:
    // ten names, then "･･･".
    TNippouDay day = load();
    ASSERT_EQ(day.Lines.size(), 12u);
    EXPECT_EQ(funcNippouApprove(day, 3, reasons), TCmdResult::Failed);
    QStringList lines = script.shown().last().lines();
    EXPECT_EQ(lines[0], QStringLiteral("山田"));
    EXPECT_EQ(lines[10], QStringLiteral("･･･"));
    EXPECT_EQ(lines.last(), QStringLiteral("打刻データの入力、もしくは確認をして下さい。"));

    // Stamping skips holidays, approved lines and reasons other than 1.
    exec(QStringLiteral("UPDATE tTCStamp SET Jiyuu = 3 WHERE Syain = 2 AND Hizuke = :H"), {{"H", kDay}});
    exec(QStringLiteral("UPDATE tTCStamp SET SyouninFlg = 1 WHERE Syain = 3 AND Hizuke = :H"), {{"H", kDay}});
    // Loaded again because the two updates above went to the table. The command works on the lines
    // in memory and would not see them.
    day = load();
    procNippouTimeStamp(day, 1, 0, reasons, SGKLink);
    TNippouLine& yamada = lineOf(day, 1);
    EXPECT_EQ(yamada.row().Stamp[0], hm(9));
    EXPECT_EQ(yamada.row().Stamp[1], hm(18));
    EXPECT_EQ(yamada.row().Shown[1], hm(8));
    EXPECT_TRUE(yamada.Write);
    EXPECT_EQ(lineOf(day, 2).row().Stamp[0], Currency()) << "reason 3";
    EXPECT_FALSE(lineOf(day, 2).Write);
    EXPECT_EQ(lineOf(day, 3).row().Stamp[0], Currency()) << "an approved day";
    // A separate object, so that the reference yamada into the first day stays valid.
    TNippouDay sunday = load(2, 20240107);
    procNippouTimeStamp(sunday, 1, 0, reasons, SGKLink);
    EXPECT_EQ(lineOf(sunday, 1).row().Stamp[0], Currency()) << "a holiday";

    // Clearing with nothing ticked changes nothing; the stamps ticked clear.
    procNippouClear(day, 1, 0, 0, reasons, SGKLink);
    EXPECT_EQ(yamada.row().Stamp[0], hm(9));
    procNippouClear(day, 0, 1, 0, reasons, SGKLink);
    EXPECT_EQ(yamada.row().Stamp[0], Currency());
    EXPECT_EQ(yamada.row().Shown[1], Currency());

    // Recalculation of the current line only.
    day.Lines[4].row().Stamp = {hm(9), hm(18), Currency(), Currency()};
    day.Lines[5].row().Stamp = {hm(9), hm(18), Currency(), Currency()};
    procNippouReCalc(day, 0, 4, reasons, SGKLink);
    EXPECT_EQ(day.Lines[4].row().Shown[1], hm(8));
    EXPECT_EQ(day.Lines[5].row().Shown[1], Currency());

    // Under monthly approval with every month approved, every command
    // refuses with the message and changes nothing.
    exec(QStringLiteral("UPDATE tTCHead SET SyouninFlg = 1"));
    day = load(1);
    const int before = script.count();
    procNippouTimeStamp(day, 1, 0, reasons, SGKLink);
    procNippouClear(day, 1, 1, 0, reasons, SGKLink);
    procNippouReCalc(day, 1, 0, reasons, SGKLink);
    // One message per command, three in all, so none of them carries on after the first refusal or
    // stays silent.
    ASSERT_EQ(script.count(), before + 3);
    EXPECT_EQ(script.shown().last().text, QStringLiteral("承認が完了している為この処理はキャンセルされます。"));
    EXPECT_EQ(lineOf(day, 1).row().Stamp[0], Currency());
}

TEST_F(NippouDay, DayApprovalOfALine)
{
    stamp(1, kDay, 9, 18);
    MsgScript script;
    TNippouDay day = load();
    // The last number but one is the user's level: 1 may not approve a day, 2 may. Approval also
    // locks the stamps of the line.
    EXPECT_FALSE(funcNippouDayApprovalSet(day, 0, true, 1, reasons)) << "level 1";
    EXPECT_TRUE(funcNippouDayApprovalSet(day, 0, true, 2, reasons));
    EXPECT_FALSE(day.Lines[0].row().StampEnabled);
    EXPECT_FALSE(funcNippouDayApprovalSet(day, 1, true, 2, reasons)) << "nothing stamped on a working day";
    EXPECT_FALSE(day.Lines[1].row().Syounin);
    EXPECT_EQ(script.count(), 0) << "set back without a message";
    TNippouDay monthly = load(1);
    // Under monthly approval a single day cannot be approved, not even at level 3 and with stamps
    // present.
    EXPECT_FALSE(funcNippouDayApprovalSet(monthly, 0, true, 3, reasons));
}

TEST_F(NippouDay, SavingTheMarkedLines)
{
    // Without links the month is summed again from the days.
    open_.reset();
    exec(QStringLiteral("UPDATE tSGKLink SET Normal45Time = 0, Sinya45Time = 0, Normal60Time = 0, Sinya60Time = 0"));
    open_ = std::make_unique<TSGTablesOpen>(company);
    procSyoriMMSet(1);
    stamp(1, 20240109, 9, 18);
    dayRow(1, 20240109);
    dayRow(1, kDay, 55);  // an item off the header
    ASSERT_TRUE(tally(1));
    TNippouDay day = load();
    TNippouLine& line = day.Lines[0];
    ASSERT_FALSE(line.HasLinks);
    line.row().Stamp = {hm(9), hm(19), Currency(), Currency()};
    line.row().JiyuuIndex = reasons.indexOf(1);
    line.row().JiyuuChanged = true;
    procNippouRuleLoad(line, reasons);
    procNippouRowCalc(line, 0, reasons, SGKLink);
    // A value equal to the computed one is no hand value, so the save has to store item 1 with
    // HandFlg 0.
    line.row().Shown[0] = line.row().Calc[0];  // typed back as computed
    line.Write = true;
    save(day);
    EXPECT_DOUBLE_EQ(value("tTCStamp", QStringLiteral("Syain = 1 AND Hizuke = %1").arg(kDay), "Out").toDouble(), 19.0);
    EXPECT_EQ(intValue("tTCStamp", QStringLiteral("Syain = 1 AND Hizuke = %1").arg(kDay), "TSFinKbn"), 1);
    // Saving leaves the day with the items of its header; the row of item 55 that was there before
    // is gone.
    EXPECT_EQ(count("tTCValDD", QStringLiteral("Syain = 1 AND Hizuke = %1 AND Komoku = 55").arg(kDay)), 0);
    EXPECT_EQ(intValue("tTCValDD", QStringLiteral("Syain = 1 AND Hizuke = %1 AND Komoku = 1").arg(kDay), "HandFlg"), 0);
    // Read before the tally, which writes the month anew. The 9th gives 8 hours and the 10th, from
    // 9:00 to 19:00 less the break, 9, together 17.
    const double summed = mm(1, 2);
    ASSERT_TRUE(tally(1, nullptr));
    EXPECT_DOUBLE_EQ(summed, mm(1, 2)) << "the month as the tally gives it";
    EXPECT_DOUBLE_EQ(summed, 17.0);

    // A database error stores nothing and keeps the input.
    TNippouDay again = load();
    again.Lines[0].row().Stamp[1] = hm(20);
    again.Lines[0].Write = true;
    again.Lines[1].row().Stamp[0] = hm(8);
    again.Lines[1].Write = true;
    // The trigger fails on employee 2, after employee 1's line has been written. As both are in
    // one transaction, the 20 is undone and the table keeps 19.
    company.execSQL(QStringLiteral("CREATE TRIGGER f BEFORE INSERT ON tTCStamp WHEN NEW.Syain = 2 "
                                   "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    EXPECT_THROW(save(again), db::DbError);
    EXPECT_DOUBLE_EQ(value("tTCStamp", QStringLiteral("Syain = 1 AND Hizuke = %1").arg(kDay), "Out").toDouble(), 19.0);
    EXPECT_EQ(again.Lines[0].row().Stamp[1], hm(20));
    // The line keeps its input and its mark, so the same save can be tried again.
    EXPECT_TRUE(again.Lines[0].Write);
}

TEST(ReportEnter, AlongRowsAndDownColumns)
{
    // Five rows, row 2 not usable; columns 0-25; stamps at 9 and 10.
    TReportEnter rules;
    rules.departureCol = 10;
    rules.arrivalCol = 9;
    // Row 3 is shorter than the others, and lastColAll gives the widest row, which bounds the
    // movement down the columns.
    rules.lastCol = [](int row) { return row == 3 ? 21 : 23; };
    rules.lastColAll = 23;
    rules.usable = [](int row) { return row != 2; };
    rules.target = [](int, int col) { return col == 9 || col == 10 || col >= 20; };
    EXPECT_EQ(funcReportNextCell(5, rules, 0, 9).col, 10);
    // Columns 20 to 23 of row 0 are targets as well but are passed over: from the departure the
    // cursor goes straight to the next arrival, so stamps can be typed row after row.
    TCellPos p = funcReportNextCell(5, rules, 0, 10);
    EXPECT_EQ(p.row, 1) << "from the departure to the next row's arrival";
    EXPECT_EQ(p.col, 9);
    p = funcReportNextCell(5, rules, 1, 23);
    EXPECT_EQ(p.row, 3) << "an unusable row passed over";
    EXPECT_EQ(p.col, 9);
    // After the last cell of the last row nothing is found. Starting over is left to the caller,
    // who asks again from row 0 and column -1.
    EXPECT_FALSE(funcReportNextCell(5, rules, 4, 23).found());
    p = funcReportNextCell(5, rules, 0, -1);
    EXPECT_EQ(p.col, 9) << "the wrap starts from the first cell";
    rules.down = true;
    p = funcReportNextCell(5, rules, 3, 9);
    EXPECT_EQ(p.row, 4);
    // Moving down, the last row leads to the top of the next target column, here from the arrival
    // in column 9 to the departure in column 10.
    p = funcReportNextCell(5, rules, 4, 9);
    EXPECT_EQ(p.row, 0);
    EXPECT_EQ(p.col, 10);
}

}  // namespace
}  // namespace wd::attendance::test
