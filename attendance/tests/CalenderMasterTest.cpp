// The calendar window's routines on a new company: a calendar saved new
// and again (its days by date, its rules rewritten, a failure undoing all
// of it), the use check and delete, the order, the rule items of a design,
// the rounding dialog's rules, the month buttons and the list's pages.
#include "attendance/CalenderMaster.h"
#include "attendance/SGMasters.h"
#include "attendance/tests/SGFixture.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/MsgScript.h"
#include "platform/db/DbError.h"

namespace wd::attendance::test {
namespace {

// Runs the calendar routines through the globals they share: CalenderRec holds the record,
// CalDayList its days and CalTodList its item rules. A test fills these with makeCalendar or
// procCalenderLoad, changes them in memory and lets funcCalenderSave write them to mCalend,
// tCalDay and tCalTod; the tables are then read back to see what was stored. The fixture keeps the
// attendance tables open meanwhile and empties the globals afterwards. The list, the use check and
// the move work on the stored rows instead.
constexpr int kDesign = 9;
constexpr int kYear = 2024;

// Design 9 mixes kinds of items and holds item 10 twice, so it shows which slots get a rule and
// that a repeat gets one. Design 8 has no slot with item 87, the scheduled hours.
class CalenderMaster : public SGFixture {
protected:
    void SetUp() override
    {
        SGFixture::SetUp();
        // Slots: days, a count, the scheduled hours, late time, overtime,
        // working time, overtime again and the going-out time.
        exec(QStringLiteral("INSERT INTO tMeisaiDesign (SearchKey, SikyuKbn, GroupNM, Kintai1, Kintai2, Kintai3, Kintai4, Kintai5, "
                            "Kintai6, Kintai7, Kintai8) VALUES (9, 0, '時給', 1, 6, 87, 7, 10, 2, 10, 89), "
                            "(8, 0, '日数', 1, 6, 3, 88, 0, 0, 0, 0)"));
        exec(QStringLiteral("DELETE FROM mKinmu"));
        exec(QStringLiteral("INSERT INTO mKinmu (Searchkey, SortKey, KinmuNM, MDesign) VALUES (1, 2, '日勤', 9), (2, 1, '夜勤', 9), "
                            "(3, 1, '短日', 8)"));
        open_ = std::make_unique<TSGTablesOpen>(company);
        procSyoriMMSet(1);
        procMDesignListSet(company);
    }
    void TearDown() override
    {
        // Closed before the base class takes down the company the tables belong to. Resetting an
        // empty pointer does nothing, so a test may close them earlier itself.
        open_.reset();
        // The globals outlive the fixture object; days or rules left here would still be in memory
        // when the next test starts.
        CalTodList.clear();
        CalDayList.clear();
        procCalenderInit(CalenderRec);
        SGFixture::TearDown();
    }
    // A generated calendar of the design in the calendar state.
    void makeCalendar(int kinmu = 1)
    {
        // Init comes first so that nothing of an earlier calendar stays. The two Make calls come
        // last because they work from the record as it then stands, the rules from its design and
        // key.
        procCalenderInit(CalenderRec);
        CalenderRec.MDesign = kDesign;
        CalenderRec.KyuujituKbn = 1;
        // Under KyuujituKbn 1 row 0 serves every week. Its column 0 is Sunday, and the value 2 is
        // printed as 法休 in the list.
        CalenderRec.Kyuujitu[0][0] = 2;
        CalenderRec.Kinmu[0] = kinmu;
        procCalDayMake();
        procCalTodListMake(company, SGKLink);
    }
    int saveNew(const QString& name)
    {
        makeCalendar();
        return funcCalenderSave(company, true, 0, name, kYear);
    }
    QList<int> order()
    {
        QList<int> out;
        for (const TComb& c : funcCalenderList(company))
            out << c.Key;
        return out;
    }
    std::unique_ptr<TSGTablesOpen> open_;
};

TEST_F(CalenderMaster, ANewCalendarTakesTheCounterAndTheLastPlace)
{
    const int first = saveNew(QStringLiteral("本社"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(funcReadRecCount(company, QStringLiteral("CALENDER")), 1);
    // 11 days of December 2023 and the 355 days of 2024 up to 20 December, 29 February among them.
    const int days = count("tCalDay", "Calender = 1");
    EXPECT_EQ(days, 366) << "2023-12-21 to 2024-12-20";
    // A day is filed under the month whose period it falls in: 21 December 2023 belongs to 202401,
    // not to 202312.
    EXPECT_EQ(count("tCalDay", "Calender = 1 AND Getudo = 202401 AND Hizuke = 20231221"), 1);
    EXPECT_EQ(count("tCalTod", "Calender = 1"), 3) << "the scheduled hours, overtime and working time";
    const int second = saveNew(QStringLiteral("工場"));
    EXPECT_EQ(second, 2);
    EXPECT_DOUBLE_EQ(value("mCalend", "Searchkey = 2", "SortKey").toDouble(), 2.0);
    EXPECT_EQ(order(), (QList<int>{1, 2}));
    EXPECT_EQ(CalenderRec.Searchkey, 2);
    EXPECT_EQ(CalDayList.front().Calender, 2) << "the days in memory carry the new key";
}

TEST_F(CalenderMaster, AStoredCalendarIsWrittenByDateWithinItsYear)
{
    const int key = saveNew(QStringLiteral("本社"));
    saveNew(QStringLiteral("工場"));
    // A row of the year before, one row of the year lost and one too many.
    exec(QStringLiteral("INSERT INTO tCalDay (Calender, Getudo, Hizuke, Youbi, Kyuujitu, Kinmu) VALUES (1, 202312, 20231120, 2, 0, 1)"));
    exec(QStringLiteral("DELETE FROM tCalDay WHERE Calender = 1 AND Hizuke = 20240105"));
    exec(QStringLiteral("INSERT INTO tCalDay (Calender, Getudo, Hizuke, Youbi, Kyuujitu, Kinmu) VALUES (1, 202412, 20241225, 4, 0, 1)"));
    const int otherRows = count("tCalDay", "Calender = 2");
    ASSERT_TRUE(procCalenderLoad(company, key, kYear, SGKLink));
    // The lost row and the extra one cancel out, so 366 would also be the plain row count. The
    // first date tells more: the row of 202312 was left out, since 20 November would come before
    // 21 December.
    ASSERT_EQ(CalDayList.size(), 366u);
    EXPECT_EQ(CalDayList.front().Hizuke, 20231221);
    // A re-set: the days generated again, one of them edited.
    makeCalendar();
    // makeCalendar has replaced the loaded days and reset the record, so the save below gets the
    // key as an argument. 10 January lies within the generated span, which the use of the iterator
    // relies on.
    auto it = std::find_if(CalDayList.begin(), CalDayList.end(), [](const TCalDayT& d) { return d.Hizuke == 20240110; });
    it->Kyuujitu = 1;
    it->Kinmu = 77;  // a pattern the design does not have stays as it is
    CalenderRec.TiSouHasuuTani = 15;
    ASSERT_EQ(funcCalenderSave(company, false, key, QStringLiteral("本社2"), kYear), key);
    // The save adds 5 January and drops 25 December, so the total is 366 again.
    EXPECT_EQ(count("tCalDay", "Calender = 1 AND Getudo BETWEEN 202401 AND 202412"), 366);
    EXPECT_EQ(count("tCalDay", "Calender = 1 AND Hizuke = 20240105"), 1) << "the lost day written";
    EXPECT_EQ(count("tCalDay", "Calender = 1 AND Hizuke = 20241225"), 0) << "a day without a day in memory goes";
    EXPECT_EQ(count("tCalDay", "Calender = 1 AND Hizuke = 20231120"), 1) << "another year untouched";
    EXPECT_EQ(count("tCalDay", "Calender = 2"), otherRows);
    EXPECT_EQ(intValue("tCalDay", "Calender = 1 AND Hizuke = 20240110", "Kinmu"), 77);
    EXPECT_EQ(intValue("tCalDay", "Calender = 1 AND Hizuke = 20240110", "Kyuujitu"), 1);
    EXPECT_EQ(value("mCalend", "Searchkey = 1", "CalenderNM").toString(), QStringLiteral("本社2"));
    EXPECT_EQ(intValue("mCalend", "Searchkey = 1", "TiSouHasuuTani"), 15);
    EXPECT_DOUBLE_EQ(value("mCalend", "Searchkey = 1", "SortKey").toDouble(), 1.0) << "its place kept";
}

TEST_F(CalenderMaster, AFailedSaveKeepsNothing)
{
    const int key = saveNew(QStringLiteral("本社"));
    ASSERT_TRUE(procCalenderLoad(company, key, kYear, SGKLink));
    CalTodList[0].MaximumTime = hm(160);
    CalDayList[4].Kyuujitu = 1;  // Monday 25 December
    // Fires on the first rule row inserted. A rewrite and a new save both insert rules, so both
    // throw, and whatever they had written to the record and the days has to be undone with them.
    company.execSQL(QStringLiteral("CREATE TRIGGER f BEFORE INSERT ON tCalTod BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    EXPECT_THROW(funcCalenderSave(company, false, key, QStringLiteral("改名"), kYear), db::DbError);
    EXPECT_THROW(funcCalenderSave(company, true, 0, QStringLiteral("新規"), kYear), db::DbError);
    company.execSQL(QStringLiteral("DROP TRIGGER f"));
    EXPECT_EQ(value("mCalend", "Searchkey = 1", "CalenderNM").toString(), QStringLiteral("本社"));
    EXPECT_EQ(count("mCalend"), 1);
    EXPECT_EQ(count("tCalTod", "Calender = 1"), 3);
    EXPECT_DOUBLE_EQ(value("tCalTod", "Calender = 1 AND Komoku = 87", "MaximumTime").toDouble(), 0.0);
    EXPECT_EQ(intValue("tCalDay", QStringLiteral("Calender = 1 AND Hizuke = %1").arg(CalDayList[4].Hizuke), "Kyuujitu"), 0);
    // Had the failed new save kept the number it took, this would read 2.
    EXPECT_EQ(funcReadRecCount(company, QStringLiteral("CALENDER")), 1) << "the counter too";
    // A calendar deleted meanwhile is not made again.
    exec(QStringLiteral("DELETE FROM mCalend"));
    // Just the mCalend row was deleted. A save under a key whose record is gone has to throw and
    // must not insert the record again.
    EXPECT_THROW(funcCalenderSave(company, false, key, QStringLiteral("本社"), kYear), db::DbError);
    EXPECT_EQ(count("mCalend"), 0);
}

TEST_F(CalenderMaster, InUseCalendarsAreNotDeleted)
{
    saveNew(QStringLiteral("本社"));
    saveNew(QStringLiteral("工場"));
    saveNew(QStringLiteral("支店"));
    exec(QStringLiteral("INSERT OR IGNORE INTO mBumon (SearchKey, BumonCD1, BumonLevel, BumonNM1) VALUES (1, '01', 0, '本社')"));
    // Seven employees use calendar 2 and the message names five, so the rest appears as a number:
    // 7 - 5 = 2.
    for (int k = 1; k <= 7; ++k) {
        exec(QStringLiteral("INSERT INTO mSyain (SearchKey, SyainCD, SyainNM, Bumon) VALUES (:K, :C, :N, 1)"),
             {{"K", k}, {"C", QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0'))}, {"N", QStringLiteral("社員%1").arg(k)}});
        exec(QStringLiteral("INSERT INTO mSGSyain (SearchKey, Calender) VALUES (:K, 2)"), {{"K", k}});
    }
    // funcCalenderInUse answers yes or no. funcCalenderUseCheck gives the reason as text, and an
    // empty text means that the delete may go on.
    EXPECT_TRUE(funcCalenderInUse(company, 2));
    EXPECT_FALSE(funcCalenderInUse(company, 1));
    EXPECT_EQ(funcCalenderUseCheck(company, 2, QString()),
              QStringLiteral("選択したカレンダーの削除は行えません。,以下の社員で選択したカレンダーは使用されています。,"
                             ",0001:社員1,0002:社員2,0003:社員3,0004:社員4,0005:社員5  他(2名)"));
    EXPECT_TRUE(funcCalenderUseCheck(company, 1, QString()).isEmpty());
    // Another year's days go with it; the others are numbered again.
    exec(QStringLiteral("INSERT INTO tCalDay (Calender, Getudo, Hizuke) VALUES (1, 202501, 20241221)"));
    // The row just added is of month 202501; a delete limited to the year 2024 would leave it
    // behind.
    procCalenderDelete(company, 1);
    EXPECT_EQ(count("mCalend", "Searchkey = 1") + count("tCalDay", "Calender = 1") + count("tCalTod", "Calender = 1"), 0);
    EXPECT_EQ(order(), (QList<int>{2, 3}));
    EXPECT_DOUBLE_EQ(value("mCalend", "Searchkey = 3", "SortKey").toDouble(), 2.0);
    // A failed search refuses too.
    open_.reset();
    exec(QStringLiteral("DROP TABLE mSGSyain"));
    MsgScript script;
    // A search that fails must not pass for "not in use": the text is not empty, so a caller that
    // tests for an empty one refuses the delete.
    EXPECT_EQ(funcCalenderUseCheck(company, 3, QStringLiteral("カレンダー設定")), QStringLiteral("データファイルの検索エラー"));
    EXPECT_EQ(script.shown().size(), 1);
}

TEST_F(CalenderMaster, MovedInTheList)
{
    for (int i = 1; i <= 5; ++i)
        saveNew(QStringLiteral("C%1").arg(i));
    // The third onto the first row: 0.9, then 1; the first two follow.
    company.execSQL(QStringLiteral("CREATE TABLE seen (k INTEGER, s REAL); "
                                   "CREATE TRIGGER w AFTER UPDATE OF SortKey ON mCalend BEGIN INSERT INTO seen VALUES (NEW.Searchkey, NEW.SortKey); END"));
    // The arguments are list rows from 0, not keys: row 2 is calendar 3. It first gets 1 - 0.1 =
    // 0.9, which puts it ahead of the target, and then the rows are numbered in that order.
    EXPECT_TRUE(procCalenderSortMove(company, 2, 0));
    EXPECT_DOUBLE_EQ(value("seen", "rowid = 1", "s").toDouble(), 0.9);
    EXPECT_EQ(order(), (QList<int>{3, 1, 2, 4, 5}));
    EXPECT_DOUBLE_EQ(value("mCalend", "Searchkey = 1", "SortKey").toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(value("mCalend", "Searchkey = 2", "SortKey").toDouble(), 3.0);
    // Down: just after the target.
    EXPECT_TRUE(procCalenderSortMove(company, 0, 3));
    // Before the move the list was 3, 1, 2, 4, 5, so row 0 was calendar 3 and row 3 calendar 4. A
    // move up lands before the target, a move down behind it.
    EXPECT_EQ(order(), (QList<int>{1, 2, 4, 3, 5}));
    // Released on its own row: nothing written.
    const int writes = count("seen");
    // The trigger also fires when SortKey is set to the value it already has, so an equal count
    // proves that no write took place, not just that no place changed.
    EXPECT_FALSE(procCalenderSortMove(company, 1, 1));
    EXPECT_EQ(count("seen"), writes);
}

TEST_F(CalenderMaster, TheItemsADesignCarriesRulesFor)
{
    // The items come in slot order: 87 from slot 3, 10 from slot 5, 2 from slot 6. The second 10,
    // in slot 7, adds nothing.
    EXPECT_EQ(funcCalTodItems(company, kDesign, SGKLink), (QList<int>{87, 10, 2}))
        << "no count, day, late or going-out item, none twice";
    // No slot of design 8 holds 87, yet the item is there: the scheduled hours do not depend on a
    // slot. Slots with 0 add nothing.
    EXPECT_EQ(funcCalTodItems(company, 8, SGKLink), (QList<int>{87})) << "days and counts only";
    // Stored rules are taken; a copy keeps them under its old key until saved.
    exec(QStringLiteral("INSERT INTO tCalTod (Calender, Komoku, UseKbn, MinimumTime, MaximumTime, HasuuTani, HasuuKbn) "
                        "VALUES (4, 10, 1, 0.3, 45, 15, 2)"));
    procCalenderInit(CalenderRec);
    CalenderRec.Searchkey = 4;
    CalenderRec.MDesign = kDesign;
    procCalTodListMake(company, SGKLink);
    ASSERT_EQ(CalTodList.size(), 3u);
    // Entry 1 is item 10, the one with a stored row. Item 87 has none and starts from the
    // defaults.
    EXPECT_EQ(CalTodList[1].UseKbn, 1);
    EXPECT_EQ(CalTodList[1].MaximumTime, hm(45));
    EXPECT_EQ(CalTodList[1].HasuuTani, 15);
    EXPECT_EQ(CalTodList[0].HasuuKbn, 0);
}

TEST_F(CalenderMaster, TheRoundingDialogsRules)
{
    procCalenderInit(CalenderRec);
    CalenderRec.MDesign = kDesign;
    procCalTodListMake(company, SGKLink);
    std::vector<TKmkHasuuRow> rows = funcKmkHasuuRows(company, CalTodList);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, QStringLiteral("所定内勤"));
    EXPECT_TRUE(rows[0].upper.isEmpty());
    // 7.75 typed shows 8:15 and keeps 8.15; above 24 hours shows as it is.
    rows[0].upper = funcLimitShow(QStringLiteral("7.75"));
    // The typed text is hours and minutes, not a fraction: 7.75 is 7 hours 75 minutes, and 60 of
    // the 75 carry over to give 8:15.
    EXPECT_EQ(rows[0].upper, QStringLiteral("8:15"));
    rows[1].upper = funcLimitShow(QStringLiteral("160"));
    EXPECT_EQ(rows[1].upper, QStringLiteral("160:00"));
    EXPECT_EQ(funcLimitEdit(rows[1].upper), QStringLiteral("160.00"));
    rows[0].lower = QString();
    // Rounding units are brought into 0 to 60: this 75 becomes 60, the -5 becomes 0, and the 90
    // passed for the record becomes 60.
    rows[0].tani = 75;
    rows[1].tani = -5;
    rows[2].kbn = 3;
    const std::vector<TCalTodT> before = CalTodList;
    procKmkHasuuApply(rows, 90, 2, CalTodList, CalenderRec);
    EXPECT_EQ(CalTodList[0].MaximumTime, hm(8.15));
    EXPECT_EQ(CalTodList[0].MinimumTime, Currency());
    EXPECT_EQ(CalTodList[0].HasuuTani, 60);
    EXPECT_EQ(CalTodList[1].HasuuTani, 0);
    EXPECT_EQ(CalTodList[1].MaximumTime, hm(160));
    EXPECT_EQ(CalTodList[2].HasuuKbn, 3);
    EXPECT_EQ(CalenderRec.TiSouHasuuTani, 60);
    EXPECT_EQ(CalenderRec.TiSouHasuuKbn, 2);
    EXPECT_EQ(before[0].MaximumTime, Currency()) << "nothing applied before OK";
}

TEST_F(CalenderMaster, TheMonthTheWindowOpensOn)
{
    // syoriNen, month, finalised and firstMonth give the payroll state, open and reds what the
    // buttons of 2024 must show. firstMonth counts while month is 0: with 12 the window opens on
    // 12 and nothing is red.
    struct Case {
        int syoriNen, month;
        bool finalised;
        int open;
        int reds;
        int firstMonth = 1;
    } cases[] = {
        {2024, 0, false, 1, 0},   {2024, 0, false, 12, 0, 12}, {2024, 4, true, 5, 4},
        {2024, 4, false, 4, 3},   {2024, 12, true, 12, 11},    {2025, 3, false, 12, 11},
    };
    for (const Case& c : cases) {
        // Month 4 in process opens 4 with 3 red; once finalised it opens 5 with 4 red. After a
        // finalised December there is no month 13 to open, so 12 stays, as it does when payroll is
        // already in 2025.
        const TMonthButtons b = funcCalMonthButtons(2024, c.syoriNen, c.month, c.finalised, c.firstMonth);
        EXPECT_EQ(b.openMonth, c.open) << c.syoriNen << "/" << c.month;
        EXPECT_EQ(int(std::count(b.red.begin(), b.red.end(), true)), c.reds) << c.syoriNen << "/" << c.month;
        EXPECT_FALSE(b.red[11]) << "month 12 is never red";
    }
}

TEST_F(CalenderMaster, TheListsPages)
{
    saveNew(QStringLiteral("本社"));
    // A rotation of three with an adjustment, every week its own row, rules
    // without the scheduled hours, one limit above 24 hours.
    exec(QStringLiteral("INSERT INTO mCalend (Searchkey, SortKey, CalenderNM, MDesign, Simebi, KyuujituMUse, KyuujituKbn, "
                        "Kyuujitu4Sun, KinmuSetKbn, KinmuCnt, Kinmu1, Kinmu2, Kinmu3, Kinmu6, KinmuKankaku1, KinmuKankaku2, "
                        "KinmuKankaku3, KinmuKankaku6, SumKbn, TiSouHasuuTani, TiSouHasuuKbn) "
                        "VALUES (5, 2, 'シフト', 9, 20, 2, 2, 2, 1, 3, 1, 2, 1, 2, 4, 3, 2, 1, 1, 10, 3)"));
    // Leaves calendar 1 with items 87 and 10. Item 10 has the lower key, so 87 on the first row
    // cannot come from sorting by key.
    exec(QStringLiteral("DELETE FROM tCalTod WHERE Calender = 1 AND Komoku = 2"));
    exec(QStringLiteral("UPDATE tCalTod SET MaximumTime = 8.3, MinimumTime = 0 WHERE Calender = 1 AND Komoku = 87"));
    for (int k : {2, 10})
        exec(QStringLiteral("INSERT INTO tCalTod (Calender, Komoku, MinimumTime, MaximumTime, HasuuTani, HasuuKbn) VALUES (5, :K, 0, :M, 30, 1)"),
             {{"K", k}, {"M", k == 10 ? 45.3 : 8.0}});
    // The pages follow the list's order, not the order asked for: 1 comes before 5. Key 99 belongs
    // to no calendar and gives no page. The 87 names the item whose rule is put first.
    const std::vector<TCalenderListPage> pages = funcCalenderListPages(company, {5, 1, 99}, 87);
    ASSERT_EQ(pages.size(), 2u);
    const TCalenderListPage& plain = pages[0];
    EXPECT_EQ(plain.at("NM"), QStringLiteral("本社"));
    EXPECT_EQ(plain.at("Design"), QStringLiteral("時給"));
    EXPECT_EQ(plain.at("Simebi"), QStringLiteral("0日"));
    EXPECT_EQ(plain.at("Kbn"), QStringLiteral("毎週同じに設定する"));
    EXPECT_EQ(plain.at("WL1"), QStringLiteral("毎週"));
    EXPECT_EQ(plain.at("W1_1"), QStringLiteral("法休"));
    // A field that does not apply is missing from the page, not empty, so count is asked here.
    EXPECT_EQ(plain.count("W2_1"), 0u);
    EXPECT_EQ(plain.at("KL1"), QStringLiteral("勤務体系"));
    EXPECT_EQ(plain.at("KN1"), QStringLiteral("日勤"));
    EXPECT_EQ(plain.count("KK1"), 0u) << "no interval of one pattern";
    EXPECT_EQ(plain.at("R1_1"), QStringLiteral("所定内勤")) << "the scheduled hours first";
    EXPECT_EQ(plain.at("R1_2"), QStringLiteral("-"));
    EXPECT_EQ(plain.at("R1_3"), QStringLiteral("8:30"));
    EXPECT_EQ(plain.at("R2_1"), QStringLiteral("普通残業"));
    const TCalenderListPage& shift = pages[1];
    EXPECT_EQ(shift.at("Simebi"), QStringLiteral("20日"));
    EXPECT_EQ(shift.at("MUse"), QStringLiteral("使用する(振替休日なし)"));
    EXPECT_EQ(shift.at("WL5"), QStringLiteral("５週目"));
    EXPECT_EQ(shift.at("W4_1"), QStringLiteral("法休"));
    EXPECT_EQ(shift.at("W4_2"), QStringLiteral("勤務"));
    EXPECT_EQ(shift.at("KL3"), QStringLiteral("勤務体系３"));
    // With KinmuCnt 3 the patterns 4 and 5 are left out, but the adjustment, number 6, keeps its
    // row.
    EXPECT_EQ(shift.count("KL4"), 0u);
    EXPECT_EQ(shift.at("KL6"), QStringLiteral("勤務体系端数"));
    EXPECT_EQ(shift.at("KN6"), QStringLiteral("夜勤"));
    EXPECT_EQ(shift.at("KK2"), QStringLiteral("3 日"));
    EXPECT_EQ(shift.at("KK6"), QStringLiteral("1 日"));
    EXPECT_EQ(shift.at("Sum"), QStringLiteral("月ごとに集計する"));
    EXPECT_EQ(shift.at("R1_1"), QStringLiteral("出勤時間")) << "without the scheduled hours, by item key";
    EXPECT_EQ(shift.at("R2_3"), QStringLiteral("45:30"));
    EXPECT_EQ(shift.at("R2_4"), QStringLiteral("30"));
    EXPECT_EQ(shift.at("R2_5"), QStringLiteral("切り上げ"));
    EXPECT_EQ(shift.at("TiKbn"), QStringLiteral("切り捨て"));
    // A calendar without weekly days off has no weekday table.
    exec(QStringLiteral("UPDATE mCalend SET KyuujituKbn = 0 WHERE Searchkey = 1"));
    const TCalenderListPage none = funcCalenderListPages(company, {1}, 87).at(0);
    EXPECT_EQ(none.at("Kbn"), QStringLiteral("設定しない"));
    EXPECT_EQ(none.count("H1") + none.count("WL1") + none.count("W1_1"), 0u);
    // At most twenty rule rows.
    exec(QStringLiteral("INSERT INTO tCalTod (Calender, Komoku) SELECT 1, SearchKey FROM mKoumoku WHERE SearchKey NOT IN (2, 10, 87)"));
    // Calendar 1 still has its rules for 87 and 10, so the item master must hold more than 18
    // other items for the limit of twenty to come into play.
    const TCalenderListPage many = funcCalenderListPages(company, {1}, 87).at(0);
    EXPECT_EQ(many.count("R20_1"), 1u);
    EXPECT_EQ(many.count("R21_1"), 0u);
    // An empty choice means no calendar, not the whole list.
    EXPECT_TRUE(funcCalenderListPages(company, {}, 87).empty());
}

}  // namespace
}  // namespace wd::attendance::test
