// The employees' attendance settings on the tally's test company, with a
// second calendar of the same layout and three attendance months: the
// list and its choices, the save with its re-tally of unapproved months,
// the box without a choice, "--- 使用しない ---", a failure undoing all of
// it, and the settings list's rows.
#include "attendance/SGSyainSettings.h"
#include "attendance/tests/TallyFixture.h"
#include "attendance/uCalender.h"
#include "platform/db/DbError.h"

namespace wd::attendance::test {
namespace {

// Opens the attendance tables over a company that has three tallied months for employees 1 and 2,
// both on calendar 1. Calendar 2 shares their layout and can replace it; calendar 3 belongs to
// layout 8 and must not be offered to them.
class SGSyainSettings : public TallyFixture {
protected:
    // The order matters: calendars first, then the tables opened, the calendar days written, the
    // months created and only then the tally, which needs all of these. The period set by
    // procSyoriMMSet is shared state, so each step sets its month first and the set-up ends back
    // on month 1, where the tests expect it.
    void SetUp() override
    {
        TallyFixture::SetUp();
        exec(QStringLiteral("INSERT INTO mCalend (Searchkey, SortKey, CalenderNM, MDesign, KinmuSetKbn, KinmuCnt, Kinmu1, KyuujituKbn, "
                            "Kyuujitu1Sat) VALUES (2, 0, '工場', 9, 0, 1, 1, 1, 1), (3, 3, '別', 8, 0, 1, 1, 0, 0)"));
        exec(QStringLiteral("UPDATE mCalend SET SortKey = 1, KyuujituKbn = 1, Kyuujitu1Sun = 2 WHERE Searchkey = 1"));
        open_ = std::make_unique<TSGTablesOpen>(company);
        procSyoriMMSet(1);
        // Both calendars for the whole year, and three months opened.
        for (int key : {1, 2}) {
            ASSERT_TRUE(dmSG->tblCalender.findKey({key}));
            // These calls work through the shared CalenderRec and CalDayList: the record is read,
            // the days are made from it, then written. The next calendar reuses both.
            procCalenderRead(CalenderRec, dmSG->tblCalender);
            procCalDayMake();
            procCalDayWrite(CalenderRec, CalDayList);
        }
        for (int m = 1; m <= 3; ++m) {
            procSyoriMMSet(m);
            procTCHeadMake(0, 0);
            ASSERT_TRUE(procTSDataAppend(QString::fromUtf8(kCaption)));
        }
        procSyoriMMSet(1);
        for (int syain : {1, 2})
            for (int m = 1; m <= 3; ++m) {
                procSyoriMMSet(m);
                QStringList messages;
                ASSERT_TRUE(funcKintaiSyukei(syain, false, false, messages));
            }
        procSyoriMMSet(1);
    }
    // The tables are closed before the base class takes the company away. SGBumonKey is a global
    // filter that one test changes; -1 lifts it again so that it does not reach the next test.
    void TearDown() override
    {
        open_.reset();
        SGBumonKey = -1;
        TallyFixture::TearDown();
    }
    // Hizuke in tTCHead holds year and month, such as 202401, not a full date.
    int headCalendar(int syain, int getudo)
    {
        return intValue("tTCHead", QStringLiteral("Syain = %1 AND Hizuke = %2").arg(syain).arg(getudo), "Calender");
    }
    std::unique_ptr<TSGTablesOpen> open_;
};

TEST_F(SGSyainSettings, TheListAndTheCalendarsOffered)
{
    exec(QStringLiteral("INSERT INTO mBumon (SearchKey, BumonCD1, BumonCD2, BumonLevel, BumonNM1) VALUES (52, '02', NULL, 0, '工場'), "
                        "(53, '02', '01', 1, '工場一課')"));
    // Employee 3 has left and belongs to department 53, one level below 52; both facts are needed
    // for the expectations that follow.
    addEmployee(3, QStringLiteral("鈴木"), kLayout, false);
    exec(QStringLiteral("UPDATE mSyain SET SyugyoKbn = 1, TaisyokuDay = '2023-03-31 00:00:00', Bumon = 53 WHERE SearchKey = 3"));
    // Department 77 has no row in mBumon, so employee 4 drops out of the list whatever the order.
    addEmployee(4, QStringLiteral("田中"), 8, false);
    exec(QStringLiteral("UPDATE mSyain SET Bumon = 77 WHERE SearchKey = 4"));
    auto keys = [&](int order) {
        QList<int> out;
        for (const TSGSyainEntry& e : funcSGSyainList(company, order))
            out << e.key;
        return out;
    };
    EXPECT_EQ(keys(0), (QList<int>{1, 2, 3})) << "a leaver too; not one without his department";
    exec(QStringLiteral("UPDATE mSyain SET SyainKN = CASE SearchKey WHEN 1 THEN 'ﾔﾏﾀﾞ' WHEN 2 THEN 'ｻﾄｳ' ELSE 'ｽｽﾞｷ' END"));
    EXPECT_EQ(keys(2), (QList<int>{2, 3, 1})) << "by kana";
    // The list takes its department from this global, not from an argument. Employee 3 is in 53,
    // which shares the first code '02' with 52 and so is found below it.
    SGBumonKey = 52;
    EXPECT_EQ(keys(0), (QList<int>{3})) << "the department and the one below it";
    SGBumonKey = 1;
    EXPECT_EQ(keys(9), (QList<int>{1, 2})) << "an unknown order as the code order";

    const std::vector<TComb> choices = funcSGCalenderChoices(company, kLayout);
    // The entry for no calendar comes first, followed by the calendars of the layout by SortKey:
    // 工場 has 0 and calendar 1 has 1. For layout 8 only calendar 3 is added, giving two.
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].Key, kNoCalender);
    EXPECT_EQ(choices[0].Text, QStringLiteral("--- 使用しない ---"));
    EXPECT_EQ(choices[1].Text, QStringLiteral("工場")) << "in their order";
    EXPECT_EQ(choices[2].Key, 1);
    EXPECT_EQ(funcSGCalenderChoices(company, 8).size(), 2u);
    EXPECT_EQ(funcSGMDesignName(company, kLayout), QStringLiteral("テスト"));

    // The leaving date is shown only for leavers: kind 4 is given the same 31 March as kind 1, yet
    // its text stays empty. A leaver whose date is 0 gets 設定なし instead of a date.
    struct Case {
        int kbn;
        TDateTime day;
        const char* keijyo;
        const char* date;
    } cases[] = {{0, 0, "", ""},
                 {1, encodeDate(2024, 3, 31), "退職者", "退職日: 3月 31日"},
                 {5, 0, "退職者", "退職日: 設定なし"},
                 {4, encodeDate(2024, 3, 31), "休職者", ""}};
    for (const Case& c : cases) {
        const TSGSyainStatus s = funcSGSyainStatus(c.kbn, c.day);
        EXPECT_EQ(s.keijyo, QString::fromUtf8(c.keijyo)) << c.kbn;
        EXPECT_EQ(s.taisyokuDay, QString::fromUtf8(c.date)) << c.kbn;
    }
}

TEST_F(SGSyainSettings, ANewCalendarRetalliesTheUnapprovedMonths)
{
    exec(QStringLiteral("UPDATE tTCHead SET SyouninFlg = 1 WHERE Syain = 1 AND Hizuke = 202402"));
    QStringList told;
    // The values are the employee, the calendar chosen, the time card number and the calendar held
    // before. The last two calendars differing is what sets off the re-tally.
    TSGSyainSave save{1, 2, QStringLiteral("0012345678"), 1};
    const TSGSyainSaveResult r = funcSGSyainSave(company, save, [&](int done, int total, const QString& text) {
        // Three months are open but February is approved, so the progress counts two in total.
        EXPECT_EQ(total, 2);
        told << QString::number(done) + text;
    });
    EXPECT_EQ(r.calender, 2);
    EXPECT_EQ(intValue("mSGSyain", "SearchKey = 1", "Calender"), 2);
    EXPECT_EQ(value("mSGSyain", "SearchKey = 1", "TimeCardNo").toString(), QStringLiteral("0012345678"));
    EXPECT_EQ(headCalendar(1, 202401), 2);
    EXPECT_EQ(headCalendar(1, 202402), 1) << "an approved month keeps its values";
    EXPECT_EQ(headCalendar(1, 202403), 2);
    EXPECT_EQ(headCalendar(2, 202401), 1) << "the other employee untouched";
    // Each entry is the step number joined to the message, so "12024年" is step 1 followed by the
    // year 2024. March is step 2, as February takes no number.
    EXPECT_EQ(told, (QStringList{QStringLiteral("12024年 1月度の打刻データ更新中です。しばらくお待ちください。"),
                                 QStringLiteral("22024年 3月度の打刻データ更新中です。しばらくお待ちください。")}));
    // The re-tally moves the shared period through January and March, so it has to be put back for
    // the window that is still open on the first month.
    EXPECT_EQ(SGPeriod.SGGetudo, 202401) << "the open month again";
    // The same calendar again: the number changes, nothing is tallied.
    exec(QStringLiteral("UPDATE tTCHead SET Calender = 9 WHERE Syain = 1 AND Hizuke = 202403"));
    // The 9 written into March's header is a marker: a tally would replace it with 2, so finding
    // it afterwards proves that none ran.
    funcSGSyainSave(company, {1, 2, QStringLiteral("7"), 2});
    EXPECT_EQ(headCalendar(1, 202403), 9);
    // A box without a choice keeps the stored calendar.
    EXPECT_EQ(funcSGSyainSave(company, {1, std::nullopt, QStringLiteral("7"), 2}).calender, 2);
    EXPECT_EQ(intValue("mSGSyain", "SearchKey = 1", "Calender"), 2);
    // Keeping the calendar must also leave the stamps alone, unlike the choice of no calendar,
    // which deletes them.
    EXPECT_GT(count("tTCStamp", "Syain = 1"), 0);
}

TEST_F(SGSyainSettings, AFailedRetallyKeepsTheSettingAndEveryMonth)
{
    company.execSQL(QStringLiteral("CREATE TRIGGER f BEFORE UPDATE ON tTCHead WHEN NEW.Hizuke = 202403 "
                                   "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    // The trigger lets January and February through and aborts at March, so there are finished
    // months to undo. The setting, the card number and the months all return to their old values,
    // and the shared period is put back even though the call throws.
    EXPECT_THROW(funcSGSyainSave(company, {1, 2, QStringLiteral("1"), 1}), db::DbError);
    company.execSQL(QStringLiteral("DROP TRIGGER f"));
    EXPECT_EQ(intValue("mSGSyain", "SearchKey = 1", "Calender"), 1);
    EXPECT_TRUE(value("mSGSyain", "SearchKey = 1", "TimeCardNo").toString().isEmpty());
    EXPECT_EQ(headCalendar(1, 202401), 1) << "the month tallied before the failure too";
    EXPECT_EQ(SGPeriod.SGGetudo, 202401);
}

TEST_F(SGSyainSettings, NotUsedDeletesFromTheCurrentPeriodOn)
{
    KaisyaDef.KyuyoSyoriMM = 2;
    procKintaiGetudoSet();
    // The open year and month come from procKintaiGetudoSet, so this has to follow it; the start
    // date read next belongs to the period set here.
    procSyoriYMSet(SGPeriod.SGOpenYear, SGPeriod.SGOpenMonth);
    const int start = SGPeriod.SGStartYMD;
    dayRow(2, 20240105);
    dayRow(2, 20240205);
    dayRow(2, 20240305);
    // Rows must exist from the start date on, otherwise the zero counts after the save would prove
    // nothing.
    ASSERT_GT(count("tTCValDD", QStringLiteral("Syain = 2 AND Hizuke >= %1").arg(start)), 0);
    funcSGSyainSave(company, {2, kNoCalender, QString(), 1});
    EXPECT_EQ(intValue("mSGSyain", "SearchKey = 2", "Calender"), kNoCalender);
    EXPECT_EQ(count("tTCStamp", QStringLiteral("Syain = 2 AND Hizuke >= %1").arg(start)), 0);
    EXPECT_EQ(count("tTCValDD", QStringLiteral("Syain = 2 AND Hizuke >= %1").arg(start)), 0);
    EXPECT_EQ(count("tTCValMM", "Syain = 2 AND Hizuke >= 202402"), 0);
    EXPECT_GT(count("tTCStamp", QStringLiteral("Syain = 2 AND Hizuke < %1").arg(start)), 0) << "the month before stays";
    EXPECT_GT(count("tTCValMM", "Syain = 2 AND Hizuke = 202401"), 0);
    // Of the three day rows made above, 5 January lies before the start of the period and is the
    // one left.
    EXPECT_EQ(count("tTCValDD", "Syain = 2"), 1);
    // Employee 1 still has one stamp for each calendar day of the February and March periods,
    // which begin on 21 January because the closing day is 20.
    EXPECT_EQ(count("tTCStamp", "Syain = 1 AND Hizuke >= 20240121"), count("tCalDay", "Calender = 1 AND Getudo BETWEEN 202402 AND 202403"));
}

TEST_F(SGSyainSettings, TheFirstSaveMakesTheSetting)
{
    addEmployee(3, QStringLiteral("鈴木"), kLayout, false);
    // Reading an employee without a setting is not an error: exists is false and the calendar is
    // kNoCalender, which is also what the save is given as the calendar held before.
    EXPECT_FALSE(funcSGSyainRead(company, 3).exists);
    EXPECT_EQ(funcSGSyainRead(company, 3).calender, kNoCalender);
    funcSGSyainSave(company, {3, 1, QStringLiteral("55"), kNoCalender});
    const TSGSyainSetting s = funcSGSyainRead(company, 3);
    EXPECT_TRUE(s.exists);
    EXPECT_EQ(s.calender, 1);
    EXPECT_EQ(s.timeCardNo, QStringLiteral("55"));
}

TEST_F(SGSyainSettings, TheListsRows)
{
    // Code '00' puts this department in front of the others, so employee 3 leads the list by
    // department although his key is the highest.
    exec(QStringLiteral("INSERT INTO mBumon (SearchKey, BumonCD1, BumonLevel, BumonNM1) VALUES (52, '00', 0, '役員')"));
    addEmployee(3, QStringLiteral("鈴木"), 8, false);
    exec(QStringLiteral("UPDATE mSyain SET Bumon = 52 WHERE SearchKey = 3"));
    // No calendar has key 99. The row must still be listed, with an empty calendar name and its
    // card number.
    exec(QStringLiteral("UPDATE mSGSyain SET Calender = 99, TimeCardNo = '0042' WHERE SearchKey = 2"));
    auto keys = [&](int sort) {
        QList<int> out;
        for (const TSGSyainListRow& r : funcSGSyainListRows(company, {1, 2, 3}, sort))
            out << r.key;
        return out;
    };
    // The keys are passed in reverse on purpose: they only select the employees, and the sort
    // number decides the order, here 1, 2, 3.
    const std::vector<TSGSyainListRow> rows = funcSGSyainListRows(company, {3, 2, 1}, 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, QStringLiteral("山田"));
    EXPECT_EQ(rows[0].design, QStringLiteral("テスト"));
    EXPECT_EQ(rows[0].calender, QStringLiteral("本社"));
    EXPECT_TRUE(rows[1].calender.isEmpty()) << "a calendar that no longer exists";
    EXPECT_EQ(rows[1].timeCardNo, QStringLiteral("0042"));
    EXPECT_TRUE(rows[2].calender.isEmpty() && rows[2].timeCardNo.isEmpty()) << "no setting";
    EXPECT_TRUE(rows[2].design.isEmpty()) << "no salary layout 8";
    EXPECT_EQ(keys(5), (QList<int>{3, 1, 2})) << "by department";
    // Layout 8 comes before the layout that employees 1 and 2 share, and within the same layout
    // the two keep their usual order.
    EXPECT_EQ(keys(7), (QList<int>{3, 1, 2})) << "by layout group";
    EXPECT_TRUE(funcSGSyainListRows(company, {}, 0).empty());
}

}  // namespace
}  // namespace wd::attendance::test
