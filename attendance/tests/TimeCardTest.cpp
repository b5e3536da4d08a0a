// The time card's logic without a window: month buttons, the employee
// list and remembered choices, a month read into rows and written back,
// the day-row rules, totals and the overtime split of the grid, and the
// work-kind dialog's patterns.
#include "attendance/TimeCardMonth.h"
#include "attendance/TimeEntry.h"
#include "attendance/tests/TallyFixture.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/MsgScript.h"

#include <functional>

namespace wd::attendance::test {
namespace {

TEST(TimeCardMonthButtons, ClosedMonthsOfAShownYear)
{
    struct Case {
        const char* what;
        int shown, syoriNen, month;
        bool finalised;
        int open;
        int redUpTo;  // months 1..redUpTo red
        bool allClosed;
        int firstMonth = 1;  // the year's first salary month
    };
    const Case cases[] = {
        {"no salary month started", 2024, 2024, 0, false, 1, 0, false},
        {"a company taken on in December, its salary not started", 2024, 2024, 0, false, 12, 0, false, 12},
        {"first salary month April, not started", 2024, 2024, 0, false, 4, 0, false, 4},
        {"first salary month not set", 2024, 2024, 0, false, 1, 0, false, 0},
        {"first salary month April, month 4 open", 2024, 2024, 4, false, 4, 3, false, 4},
        {"month 4 open", 2024, 2024, 4, false, 4, 3, false},
        {"month 4 finalised: 5 open", 2024, 2024, 4, true, 5, 4, false},
        {"December finalised", 2024, 2024, 12, true, 12, 12, true},
        {"payroll year later than the shown year", 2023, 2024, 4, false, 12, 12, true},
        {"payroll year earlier", 2025, 2024, 4, false, 1, 0, false},
        {"payroll year earlier, first salary month December", 2025, 2024, 0, false, 1, 0, false, 12},
    };
    for (const Case& c : cases) {
        const TMonthButtons b = funcMonthButtons(c.shown, c.syoriNen, c.month, c.finalised, c.firstMonth);
        EXPECT_EQ(b.openMonth, c.open) << c.what;
        EXPECT_EQ(b.allClosed, c.allClosed) << c.what;
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(b.closed(m), m <= c.redUpTo) << c.what << " month " << m;
    }
}

TEST(TimeCardLabels, DayLabelsAndWorkKinds)
{
    EXPECT_EQ(funcTCDayLabel(20240401, 2), QStringLiteral(" 4/ 1 (月)"));
    EXPECT_EQ(funcTCDayLabel(20241215, 1), QStringLiteral("12/15 (日)"));
    EXPECT_EQ(funcKinmuKbnText(2), QStringLiteral("法休"));
    EXPECT_EQ(funcKinmuChgDayText(QStringLiteral(" 4/29 (月)"), QStringLiteral("昭和の日"), 1),
              QStringLiteral(" 4/29 (月) - 所定休日 (昭和の日)"));
    EXPECT_EQ(funcKinmuChgDayText(QStringLiteral(" 4/ 1 (月)"), QStringLiteral("　　"), 0), QStringLiteral(" 4/ 1 (月) - 勤務日"));
    KaisyaDef.GengoKubun = 1;
    EXPECT_EQ(funcTCYearLabel(2024, QStringLiteral("就業データ入力")), QStringLiteral("2024年度"));
}

// A stamp shows where the tally places it on its attendance day: past
// midnight as typed, after 24:00.
TEST(TimeCardLabels, StampsShowAsTheyAreTyped)
{
    struct Case {
        const char* what;
        double stamp, higawari;
        int which;
        const char* shown;
    } cases[] = {
        {"a departure past midnight", 1, 5, 1, "25:00"},
        {"a departure at the day change ends the day", 5, 5, 1, "29:00"},
        {"an arrival at the day change starts it", 5, 5, 0, "5:00"},
        {"an arrival before the day change is the day's end", 3.30, 5, 0, "27:30"},
        {"a departure at midnight", 24, 5, 1, "24:00"},
        {"a time of the day", 18.05, 5, 1, "18:05"},
        {"coming back past midnight", 0.45, 5, 3, "24:45"},
        {"a day change at midnight", 24, 24, 1, "24:00"},
        {"no stamp", 0, 5, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcStampText(hm(c.stamp), hm(c.higawari), c.which), QString::fromUtf8(c.shown)) << c.what;
}

class TimeCard : public OpenMonthFixture {
protected:
    TTCMonth load(int syain = 1, bool closed = false)
    {
        TTCMonth m;
        procTimeCardLoad(m, syain, closed, reasons, SGKLink);
        return m;
    }
    int rowOf(const TTCMonth& m, int ymd)
    {
        for (size_t i = 0; i < m.Rows.size(); ++i)
            if (m.Rows[i].Hizuke == ymd)
                return int(i);
        return -1;
    }
    void save(const TTCMonth& m)
    {
        db::Transaction tx(company);
        procTimeCardSave(m, reasons);
        tx.commit();
    }
};

TEST_F(TimeCard, EmployeeListAndRememberedChoices)
{
    exec(QStringLiteral("DELETE FROM mBumon"));
    exec(QStringLiteral("INSERT INTO mBumon (SearchKey, BumonCD1, BumonLevel, BumonNM1) VALUES (1, '01', 0, '本社')"));
    addEmployee(3, QStringLiteral("青木"), kLayout);
    exec(QStringLiteral("UPDATE mSyain SET SyainKN = 'ｻﾄｳ' WHERE SearchKey = 2"));
    exec(QStringLiteral("UPDATE mSyain SET SyainKN = 'ﾔﾏﾀﾞ' WHERE SearchKey = 1"));
    exec(QStringLiteral("UPDATE mSyain SET SyainKN = 'ｱｵｷ' WHERE SearchKey = 3"));
    // A leaver before the previous closing date is not listed; one after is.
    exec(QStringLiteral("UPDATE mSyain SET SYUGYOKBN = 1, TaisyokuDay = '2023-12-10' WHERE SearchKey = 3"));
    auto keys = [&](int order) {
        QList<int> out;
        for (const TTCEmployee& e : funcTCEmployees(company, order))
            out << e.key;
        return out;
    };
    EXPECT_EQ(keys(0), (QList<int>{1, 2}));
    exec(QStringLiteral("UPDATE mSyain SET TaisyokuDay = '2023-12-25' WHERE SearchKey = 3"));
    EXPECT_EQ(keys(0), (QList<int>{1, 2, 3}));
    EXPECT_EQ(keys(2), (QList<int>{3, 2, 1})) << "by kana";
    procSGSortWrite(company, 2);
    procSGBumonWrite(company, 7);
    EXPECT_EQ(funcSGSortRead(company), 2);
    EXPECT_EQ(funcSGBumonRead(company), 7);
}

TEST_F(TimeCard, LoadWithoutSettingOrStamps)
{
    addEmployee(5, QStringLiteral("無設定"), kLayout, false);
    TTCMonth none = load(5);
    EXPECT_TRUE(none.Rows.empty());
    // No stamp rows: the days come from the calendar.
    exec(QStringLiteral("DELETE FROM tTCStamp WHERE Syain = 1"));
    TTCMonth m = load(1);
    ASSERT_EQ(m.Rows.size(), 31u);
    EXPECT_EQ(m.Locate, 2);
    EXPECT_EQ(m.Rows[3].KinmuKbn, 2) << "24 December, a Sunday";
    EXPECT_EQ(m.Rows[0].Stamp[0], Currency());
    EXPECT_FALSE(m.Rows[0].HasValues);
}

TEST_F(TimeCard, AnEmptyCardSaysWhatItLacksAndWhereToSetIt)
{
    addEmployee(5, QStringLiteral("無設定"), kLayout, false);
    addEmployee(6, QStringLiteral("空設定"), kLayout);
    exec(QStringLiteral("UPDATE mSGSyain SET Calender = 0 WHERE SearchKey = 6"));
    addEmployee(7, QStringLiteral("消えた暦"), kLayout);
    exec(QStringLiteral("UPDATE mSGSyain SET Calender = 9 WHERE SearchKey = 7"));
    const QString noCalendar = QStringLiteral("この社員にはカレンダーが設定されていません。\n"
                                              "就業管理の「社員就業設定」で、この社員のカレンダーを設定して下さい。");
    struct Case {
        const char* what;
        int syain;
        std::function<void()> change;
        QString said;
    } cases[] = {
        {"a card with its days", 1, [] {}, QString()},
        {"no attendance setting", 5, [] {}, noCalendar},
        {"a setting without a calendar", 6, [] {}, noCalendar},
        {"a calendar that is gone", 7, [] {}, noCalendar},
        {"days of the calendar without a pattern", 1, [&] { exec(QStringLiteral("UPDATE tCalDay SET Kinmu = 0")); },
         QStringLiteral("カレンダー『本社』の当月の日に勤務体系が設定されていません。\n"
                        "就業管理の「勤務体系設定」で勤務体系を登録し、「カレンダー設定」で日に割り当てて下さい。")},
        {"no days of the month", 1, [&] { exec(QStringLiteral("DELETE FROM tCalDay")); },
         QStringLiteral("カレンダー『本社』には当月の日付がありません。\n"
                        "就業管理の「カレンダー設定」で、このカレンダーの当年度の日付を作成して下さい。")},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(funcTimeCardMissing(company, c.syain), c.said) << c.what;
    }
}

TEST_F(TimeCard, EditSaveAndLoadBack)
{
    TTCMonth m = load();
    const int r = rowOf(m, 20240105);
    ASSERT_GE(r, 0);
    TTCDayRow& row = m.Rows[size_t(r)];
    // Arrival typed on a working day without reason: reason 1.
    row.Stamp[0] = hm(9);
    procStampJiyuuSet(row, 0, reasons);
    EXPECT_EQ(reasons.keyOf(row.JiyuuIndex), 1);
    row.Stamp[1] = hm(18);
    procDayCalc(m, r, 1, reasons, SGKLink);
    EXPECT_EQ(row.Shown[1], hm(8)) << "working time";
    // A hand value equal to the computed one is no hand value.
    row.Shown[0] = row.Calc[0];
    row.Green[0] = true;
    save(m);
    EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 1 AND Hizuke = 20240105", "In").toDouble(), 9.0);
    EXPECT_EQ(intValue("tTCStamp", "Syain = 1 AND Hizuke = 20240105", "Jiyuu"), 1);
    EXPECT_EQ(intValue("tTCStamp", "Syain = 1 AND Hizuke = 20240105", "TSFinKbn"), 1);
    EXPECT_EQ(intValue("tTCValDD", "Syain = 1 AND Hizuke = 20240105 AND Komoku = 1", "HandFlg"), 0);
    EXPECT_DOUBLE_EQ(dd(1, 20240105, 2), 8.0);
    EXPECT_DOUBLE_EQ(mm(1, 2), 8.0);
    TTCMonth back = load();
    EXPECT_EQ(back.Rows[size_t(r)].Stamp[1], hm(18));
    EXPECT_EQ(back.Rows[size_t(r)].Shown[1], hm(8));

    // A typed total differing from the computed one is a hand total.
    procMonthValueSet(back, 1, hm(7.30), SGKLink);
    EXPECT_TRUE(back.MonthHand[1]);
    save(back);
    EXPECT_EQ(intValue("tTCValMM", "Syain = 1 AND Komoku = 2", "HandFlg"), 1);
    EXPECT_DOUBLE_EQ(mm(1, 2, "Value_Disp"), 7.3);
    // Recomputing in mode 0 drops hand totals.
    procDayCalc(back, r, 0, reasons, SGKLink);
    EXPECT_FALSE(back.MonthHand[1]);
    EXPECT_EQ(back.MonthShown[1], hm(8));
}

TEST_F(TimeCard, SavesThatKeepOrDropData)
{
    // A reason switched off keeps its key when its cell was not changed.
    exec(QStringLiteral("UPDATE tTCStamp SET Jiyuu = 5 WHERE Syain = 1 AND Hizuke = 20240108"));
    exec(QStringLiteral("UPDATE mJiyuu SET UseKbn = 0 WHERE Searchkey = 5"));
    reasons = funcTCJiyuuList(company);
    dayRow(1, 20240109, 55);  // an item off the header
    TTCMonth m = load();
    EXPECT_EQ(m.Rows[size_t(rowOf(m, 20240108))].JiyuuIndex, 0);
    save(m);
    EXPECT_EQ(intValue("tTCStamp", "Syain = 1 AND Hizuke = 20240108", "Jiyuu"), 5);
    EXPECT_EQ(count("tTCValDD", "Komoku = 55"), 0);
    // A database error stores nothing.
    m.Rows[0].Stamp[0] = hm(7);
    company.execSQL(QStringLiteral("CREATE TRIGGER f BEFORE INSERT ON tTCValMM BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    EXPECT_THROW(save(m), db::DbError);
    EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 1 AND Hizuke = 20231221", "In").toDouble(), 0.0);
    EXPECT_EQ(m.Rows[0].Stamp[0], hm(7)) << "the edit is kept";
    company.execSQL(QStringLiteral("DROP TRIGGER f"));
    // A closed month writes nothing.
    TTCMonth closed = load(1, true);
    closed.Rows[0].Stamp[0] = hm(7);
    save(closed);
    EXPECT_DOUBLE_EQ(value("tTCStamp", "Syain = 1 AND Hizuke = 20231221", "In").toDouble(), 0.0);
}

TEST_F(TimeCard, DayRowRules)
{
    TTCMonth m = load();
    TKinmu pattern;
    pattern.Tyokkou = hm(9);
    pattern.Tyokki = hm(18);
    pattern.MaeEnd = hm(12);
    pattern.AtoStart = hm(13);
    struct Case {
        int reason;
        double in;  // already typed
        double expectIn, expectOut;
    };
    const Case cases[] = {{6, 0, 13, 0}, {7, 0, 0, 12}, {8, 0, 9, 18}, {8, 8.30, 8.30, 18}, {9, 0, 9, 0}, {10, 0, 0, 18},
                          {3, 0, 0, 0},  {15, 0, 13, 0}, {16, 0, 0, 12}};
    for (const Case& c : cases) {
        TTCDayRow row;
        row.JiyuuIndex = reasons.indexOf(c.reason);
        ASSERT_GT(row.JiyuuIndex, 0) << c.reason;
        row.Stamp[0] = hm(c.in);
        EXPECT_TRUE(funcJiyuuStampSet(row, reasons, pattern, SGKLink)) << c.reason;
        EXPECT_EQ(row.Stamp[0], hm(c.expectIn)) << c.reason;
        EXPECT_EQ(row.Stamp[1], hm(c.expectOut)) << c.reason;
    }
    TTCDayRow none;
    EXPECT_FALSE(funcJiyuuStampSet(none, reasons, pattern, SGKLink));

    // Stamps and reasons.
    TTCDayRow holiday;
    holiday.KinmuKbn = 2;
    holiday.Stamp[1] = hm(17);
    procStampJiyuuSet(holiday, 1, reasons);
    EXPECT_EQ(reasons.keyOf(holiday.JiyuuIndex), 2);
    holiday.Stamp[1] = Currency();
    EXPECT_TRUE(procStampJiyuuSet(holiday, 1, reasons)) << "clearing every stamp clears reason 2";
    EXPECT_EQ(holiday.JiyuuIndex, 0);
    TTCDayRow leave;
    leave.JiyuuIndex = reasons.indexOf(4);
    EXPECT_FALSE(procStampJiyuuSet(leave, 0, reasons));
    EXPECT_EQ(reasons.keyOf(leave.JiyuuIndex), 4) << "other reasons stay";

    // Values typed into items: days within 0..1, counts not adjusted but
    // late, early and going out.
    procKomokuLoad();
    const TValueAdjust day = funcValueAdjust(m.Items, 0, hm(1.5), hm(0), TValueGrid::Day, SGKLink);
    EXPECT_EQ(day.value, hm(1));
    EXPECT_TRUE(day.differs);
    EXPECT_EQ(funcValueAdjust(m.Items, 0, hm(1), hm(1), TValueGrid::Day, SGKLink).differs, false);
    EXPECT_TRUE(funcValueAdjust(m.Items, 6, hm(2), hm(0), TValueGrid::Day, SGKLink).adjusted) << "late count";
    TTCItems other = m.Items;
    other.Key[6] = 27;  // a count item of no role
    EXPECT_FALSE(funcValueAdjust(other, 6, hm(2), hm(0), TValueGrid::Day, SGKLink).adjusted);

    // Approval locks under mode 2, and a closed month.
    m.ApprovalMode = 2;
    m.Rows[0].Syounin = true;
    procRowEnable(m, m.Rows[0]);
    procRowEnable(m, m.Rows[1]);
    EXPECT_FALSE(m.Rows[0].ItemsEnabled);
    EXPECT_TRUE(m.Rows[1].ItemsEnabled);
    m.Closed = true;
    procRowEnable(m, m.Rows[1]);
    EXPECT_FALSE(m.Rows[1].StampEnabled);
}

// The month's totals add the cells as shown, each by its item's unit: days
// and counts as numbers, times by hours and minutes; the month's own rule
// then limits them; an approved month keeps its totals, a hand total stays
// when asked.
TEST_F(TimeCard, MonthTotalsAddTheShownCellsByTheirUnit)
{
    TTCMonth m = load();
    procKomokuLoad();
    ASSERT_EQ(m.Items.Unit[0], ItemUnit::Days);
    ASSERT_EQ(m.Items.Unit[1], ItemUnit::Time);
    ASSERT_EQ(m.Items.Unit[6], ItemUnit::Count);
    for (TTCDayRow& r : m.Rows) {
        r.Shown = {};
        r.Calc = {};
    }
    // Half days and a count typed with a fraction, whose decimals would
    // carry as minutes if added as times; hand values (shown) over computed
    // ones of 0.
    const struct {
        double days, time, count;
    } cells[] = {{0.5, 7.30, 1}, {0.5, 8.45, 1.5}, {1, 0.50, 0.5}};
    for (size_t i = 0; i < std::size(cells); ++i) {
        m.Rows[i].Shown[0] = hm(cells[i].days);
        m.Rows[i].Shown[1] = hm(cells[i].time);
        m.Rows[i].Shown[6] = hm(cells[i].count);
        m.Rows[i].Green[0] = m.Rows[i].Green[1] = m.Rows[i].Green[6] = true;
    }
    procSumCalcAll(m, false);
    EXPECT_EQ(m.MonthShown[0], hm(2)) << "days";
    EXPECT_EQ(m.MonthShown[1], hm(17.05)) << "7:30 + 8:45 + 0:50";
    EXPECT_EQ(m.MonthShown[6], hm(3)) << "count";

    // The month's limits, not the day's.
    TCState.MonthItems[0].MaximumTime = hm(1.5);
    TCState.MonthItems[6].MaximumTime = hm(2);
    procSumCalcAll(m, false);
    EXPECT_EQ(m.MonthShown[0], hm(1.5));
    EXPECT_EQ(m.MonthShown[6], hm(2));
    TCState.MonthItems[0].MaximumTime = TCState.MonthItems[6].MaximumTime = Currency();

    // A hand total stays when asked to and goes when not.
    procMonthValueSet(m, 6, hm(5), SGKLink);
    ASSERT_TRUE(m.MonthHand[6]);
    procSumCalc(m, true, 6);
    EXPECT_EQ(m.MonthShown[6], hm(5));
    procSumCalc(m, false, 6);
    EXPECT_EQ(m.MonthShown[6], hm(3));
    // An approved month's totals are as they were approved.
    m.Approved = true;
    m.Rows[0].Shown[6] = hm(4);
    procSumCalcAll(m, false);
    EXPECT_EQ(m.MonthShown[6], hm(3));
}

TEST_F(TimeCard, EnterTargets)
{
    TTCMonth m = load();
    TEnterRules rules;
    rules.lastCol = 23;
    rules.target = [](int, int c) { return c >= 9 && c <= 12; };
    // "→": along the row; from the departure on to the next visited
    // row's arrival; holidays (row 3, a Sunday) passed over.
    EXPECT_EQ(funcNextCell(m, rules, 0, 9).col, 10);
    TCellPos p = funcNextCell(m, rules, 2, 10);
    EXPECT_EQ(p.row, 4);
    EXPECT_EQ(p.col, 9);
    rules.holidays = true;
    EXPECT_EQ(funcNextCell(m, rules, 2, 10).row, 3);
    // "↓": down the column, then the next column from the top.
    rules.down = true;
    rules.holidays = false;
    EXPECT_EQ(funcNextCell(m, rules, 0, 9).row, 1);
    p = funcNextCell(m, rules, 30, 9);
    EXPECT_EQ(p.row, 0);
    EXPECT_EQ(p.col, 10);
    EXPECT_FALSE(funcNextCell(m, rules, 0, 30).found());
    // Approved days under mode 2 are not visited.
    m.ApprovalMode = 2;
    m.Rows[1].Syounin = true;
    EXPECT_EQ(funcNextCell(m, rules, 0, 9).row, 2);
    // Nothing to go to in a read-only month.
    rules.target = [](int, int) { return false; };
    EXPECT_FALSE(funcNextCell(m, rules, 0, 9).found());
}

TEST_F(TimeCard, TheGridsOvertimeIsTheTallys)
{
    for (int ymd : days_) {
        stamp(1, ymd, 9, 4);
        dayRow(1, ymd);
    }
    QStringList messages;
    ASSERT_TRUE(funcKintaiSyukei(1, false, false, messages));
    TTCMonth m = load();
    for (const TTCDayRow& row : m.Rows)
        for (size_t s = 0; s < 20; ++s)
            if (m.Items.Key[s] != 0)
                EXPECT_DOUBLE_EQ(row.Shown[s].toDouble(), dd(1, row.Hizuke, m.Items.Key[s])) << row.Hizuke << " item " << m.Items.Key[s];
    // The links and the counted overtime are not typed into.
    EXPECT_FALSE(m.Items.Editable[3]);
    EXPECT_FALSE(m.Items.Editable[4]);
    EXPECT_TRUE(m.Items.Editable[1]);
    // An edit recomputes the month's split the same way.
    const int r = rowOf(m, 20231221);
    m.Rows[size_t(r)].Stamp[1] = hm(18);
    procDayCalc(m, r, 1, reasons, SGKLink);
    save(m);
    ASSERT_TRUE(funcKintaiSyukei(1, false, true, messages));
    for (const TTCDayRow& row : m.Rows)
        for (size_t s = 0; s < 20; ++s)
            if (m.Items.Key[s] != 0)
                EXPECT_DOUBLE_EQ(row.Shown[s].toDouble(), dd(1, row.Hizuke, m.Items.Key[s])) << row.Hizuke << " item " << m.Items.Key[s];
}

TEST_F(TimeCard, WorkKindDialogPatterns)
{
    exec(QStringLiteral("INSERT INTO mKinmu (Searchkey, KinmuNM, MDesign, Higawari, Tyokkou, Tyokki) VALUES (2, '他', 1, 0, 8, 17)"));
    const std::vector<TKinmuChoice> list = funcKinmuChgList(company, kLayout);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].key, 1);
    EXPECT_EQ(list[0].tyokki, hm(18));
}

}  // namespace
}  // namespace wd::attendance::test
