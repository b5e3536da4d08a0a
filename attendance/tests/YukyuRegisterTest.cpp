// The paid-leave register's rows, the grant check's months, periods and
// pages, and the two writes, on a company with a 2010 calendar closing on
// the 20th.
#include "attendance/YukyuRegister.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "processing/tests/ProcessingFixture.h"

namespace wd::attendance {
namespace {

// Runs the register's functions against a real company database and checks what they return and
// what they leave stored. The fixture sets the closing dates in the shared KaisyaDef, and each
// test then adds its employees and sets the processing month where service is counted. Selections
// feed the paging, and the same selection serves to read a row back after a write. The dates sit
// on or one day beside a closing date, so a boundary moved by one day fails a test.
class YukyuRegister : public processing::test::ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        // The base set-up runs first, so these dates are the ones that hold. Tests that need
        // another closing date overwrite a single month afterwards.
        for (int m = 1; m <= 12; ++m)
            setKyuyoSimebi(KaisyaDef, m, encodeDate(2010, m, 20));
        // Employees keep this department unless a test gives them another; the register and the
        // list drop an employee whose department has no row.
        setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 1, {{"BumonCD1", "01"}});
    }

    // Adds the master record and then fills the leave row under the same key. Columns missing from
    // row are not set here, and a retire date of 0 means none.
    int employee(int key, TDateTime hire, const QVariantMap& row = {}, int status = 0, TDateTime retire = 0)
    {
        addEmployee({.key = key, .syugyoKbn = status, .nyusyaDay = hire, .taisyokuDay = retire});
        setFields(QStringLiteral("tYukyu.DB"), QStringLiteral("Syain"), key, row);
        return key;
    }
    // Reads back through the selection by key, so it sees what the database holds. An unknown key
    // gives a default row instead of failing, so compare keys that were added.
    TYukyuRow stored(int key)
    {
        for (const TYukyuEmployee& e : funcFuyoSelection(company(), false, {key}))
            return e.row;
        return {};
    }
    static QList<int> keysOf(const std::vector<TFuyoDue>& page)
    {
        QList<int> out;
        for (const TFuyoDue& d : page)
            out << d.employee.key;
        return out;
    }
};

TEST_F(YukyuRegister, ServiceCountsFromTheClampedDay)
{
    struct Case {
        TDateTime hire;
        TFuyoMonth m;
        int years, months;
    };
    // With the last flag true the count runs to the following month's closing: from 2010/05/21,
    // month 11 then counts to 2010/12/20, which takes in the step on 11/21 and gives 6 months
    // instead of 5.
    const Case cases[] = {
        // The sixth step from 2010/05/21 is 2010/11/21, after the closing
        // date 2010/11/20.
        {encodeDate(2010, 5, 21), {11, true, false}, 0, 5},
        {encodeDate(2010, 5, 21), {12, true, false}, 0, 6},
        {encodeDate(2010, 5, 21), {11, true, true}, 0, 6},
        // From 01/31 the steps run 02/28, 03/28, ... so 07/20 is five months.
        {encodeDate(2010, 1, 31), {7, true, false}, 0, 5},
        {encodeDate(2007, 5, 21), {12, true, false}, 3, 6},
        {encodeDate(2000, 5, 21), {12, true, false}, 10, 6},
        {encodeDate(2007, 6, 21), {12, true, false}, 3, 5},
    };
    for (const Case& c : cases) {
        // The company's processing month is kept equal to the case's month.
        KaisyaDef.KyuyoSyoriMM = c.m.N;
        // Starting at -1 makes a result that was never written fail, even where 0 years are
        // expected.
        int y = -1, mo = -1;
        procYukyuKinzoku(c.m, c.hire, y, mo);
        EXPECT_EQ(y, c.years) << formatDate(c.hire).toStdString() << " month " << c.m.N;
        EXPECT_EQ(mo, c.months) << formatDate(c.hire).toStdString() << " month " << c.m.N;
    }
    // The step repeats from the clamped day: six months are done on 07/28.
    setKyuyoSimebi(KaisyaDef, 7, encodeDate(2010, 7, 28));
    KaisyaDef.KyuyoSyoriMM = 7;
    int y = 0, mo = 0;
    // The steps from 01/31 go to 02/28, then stay on the 28th, so the sixth falls on 07/28.
    // Counted from the 31st it would fall on 07/31 and this closing date would give five.
    procYukyuKinzoku({7, true, false}, encodeDate(2010, 1, 31), y, mo);
    EXPECT_EQ(mo, 6);
    // One day earlier the sixth step is not yet reached.
    setKyuyoSimebi(KaisyaDef, 7, encodeDate(2010, 7, 27));
    procYukyuKinzoku({7, true, false}, encodeDate(2010, 1, 31), y, mo);
    EXPECT_EQ(mo, 5);

    // Each number is padded to two places, and a zero part leaves blanks in its place so that
    // columns line up. With both parts zero the text is empty, not blanks.
    EXPECT_EQ(funcKinzokuText(3, 6), QStringLiteral(" 3年 6ヶ月"));
    EXPECT_EQ(funcKinzokuText(2, 0), QStringLiteral(" 2年  　　"));
    EXPECT_EQ(funcKinzokuText(0, 6), QStringLiteral("  　 6ヶ月"));
    EXPECT_EQ(funcKinzokuText(0, 0), QString());
}

TEST_F(YukyuRegister, CutOffAndPeriodByMonthAndState)
{
    // The closing before January, which lies outside the 2010 calendar. It is the cut-off for
    // month 0 and for January while that month is open.
    const TDateTime before = encodeDate(2009, 12, 20);
    struct Case {
        TFuyoMonth m;
        TDateTime cutOff, from, to;
    };
    // The period starts the day after the cut-off and ends on the next closing: open May has the
    // cut-off 04/20 and runs from 04/21 to 05/20. A finalised December reaches 2011/01/20, past
    // the calendar set here.
    const Case cases[] = {
        {{0, false, false}, before, encodeDate(2009, 12, 21), encodeDate(2010, 1, 20)},
        {{1, true, true}, encodeDate(2010, 1, 20), encodeDate(2010, 1, 21), encodeDate(2010, 2, 20)},
        {{1, true, false}, before, encodeDate(2009, 12, 21), encodeDate(2010, 1, 20)},
        {{5, true, true}, encodeDate(2010, 5, 20), encodeDate(2010, 5, 21), encodeDate(2010, 6, 20)},
        {{5, true, false}, encodeDate(2010, 4, 20), encodeDate(2010, 4, 21), encodeDate(2010, 5, 20)},
        {{12, true, true}, encodeDate(2010, 12, 20), encodeDate(2010, 12, 21), encodeDate(2011, 1, 20)},
        {{12, true, false}, encodeDate(2010, 11, 20), encodeDate(2010, 11, 21), encodeDate(2010, 12, 20)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(funcFuyoCutOff(c.m, before), c.cutOff) << c.m.N << c.m.finalised;
        const TFuyoPeriod p = funcFuyoPeriod(c.m);
        EXPECT_EQ(p.from, c.from) << c.m.N << c.m.finalised;
        EXPECT_EQ(p.to, c.to) << c.m.N << c.m.finalised;
    }
    // One month before a 31st closing date clamps to the month's end.
    setKyuyoSimebi(KaisyaDef, 3, encodeDate(2010, 3, 31));
    // February's own closing is still 02/20 here, so the result shows that the cut-off is stepped
    // back from the month's own closing date, not looked up in the previous month.
    EXPECT_EQ(funcFuyoCutOff({3, true, false}, before), encodeDate(2010, 2, 28));
}

TEST_F(YukyuRegister, DueEmployeesByPageWithLeaversCutOff)
{
    KaisyaDef.KyuyoSyoriMM = 12;
    // Open December: service counts to 12/20, while leavers are cut off at 11/20.
    const TFuyoMonth m{12, true, false};
    employee(1, encodeDate(2010, 5, 21));
    employee(2, encodeDate(2009, 5, 21));  // 1 year 6 months
    employee(3, encodeDate(2008, 5, 21));  // 2 years 6 months
    employee(4, encodeDate(2007, 5, 21));
    employee(5, encodeDate(2000, 5, 21));
    employee(6, encodeDate(2007, 6, 21));  // 3 years 5 months: due nowhere
    employee(7, encodeDate(2007, 5, 21), {}, 1, encodeDate(2010, 11, 20));  // left by the cut-off
    // Left one day after the cut-off, so still due, unlike employee 7.
    employee(8, encodeDate(2007, 5, 21), {}, 2, encodeDate(2010, 11, 21));
    employee(9, encodeDate(2007, 5, 21), {}, 3, encodeDate(2010, 1, 1));    // leave of absence, not a leaver
    const TFuyoPages pages =
        funcFuyoPages(funcFuyoSelection(company(), true, {}), m, funcFuyoCutOff(m, encodeDate(2009, 12, 20)));
    // The pages split by completed years at the six-month point: none, one or two, and three or
    // more.
    EXPECT_EQ(keysOf(pages[0]), QList<int>({1}));
    EXPECT_EQ(keysOf(pages[1]), QList<int>({2, 3}));
    EXPECT_EQ(keysOf(pages[2]), QList<int>({4, 5, 8, 9}));
    EXPECT_EQ(pages[2][1].years, 10);
    // The chosen keys alone; "-1" chooses nobody.
    EXPECT_EQ(funcFuyoSelection(company(), false, {-1}).size(), 0u);
    // The unknown key is passed over without spoiling the others. Employee 6 is selected although
    // not due, since being due is decided later by the paging.
    EXPECT_EQ(funcFuyoSelection(company(), false, {-1, 5, 6}).size(), 2u);
}

TEST_F(YukyuRegister, RegisterListsCurrentEmployeesWithADepartment)
{
    // A leaver is dropped when his last day is on or before the date passed in, so 12/20 is out
    // and 12/21 stays in.
    employee(1, encodeDate(2010, 5, 21), {{"KonFuyo", 10.0}});
    employee(2, encodeDate(2010, 5, 21), {}, 1, encodeDate(2009, 12, 20));  // left by the last closing
    employee(3, encodeDate(2010, 5, 21), {}, 5, encodeDate(2009, 12, 21));  // still listed
    employee(4, encodeDate(2010, 5, 21));
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 4, {{"Bumon", 77}});  // no department row
    const auto rows = funcYukyuRegisterRead(company(), encodeDate(2009, 12, 20));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].key, 1);
    EXPECT_DOUBLE_EQ(rows[0].row.KonFuyo, 10);
    EXPECT_EQ(rows[1].key, 3);
    // A condition with its own bound parameter.
    TYukyuCondition c{QStringLiteral("S.SyainCD = :CD"), [](db::Query& q) { q.bind(QStringLiteral("CD"), "0003"); }};
    // The condition narrows the listing on top of the leaver and department rules, and its
    // parameter is bound next to the query's own.
    const auto found = funcYukyuRegisterRead(company(), encodeDate(2009, 12, 20), c);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].key, 3);
}

TEST_F(YukyuRegister, RowsLockedDuringAnOpenMonth)
{
    employee(1, encodeDate(2010, 5, 21));
    employee(2, encodeDate(2010, 5, 21));
    employee(3, encodeDate(2010, 5, 21));
    employee(4, encodeDate(2010, 5, 21));
    // The item number for paid-leave hours is read from the company's settings, so the payslip
    // below uses the number this company has.
    const int hourly = value(QStringLiteral("SELECT Kintai13 FROM \"tKmkLink.DB\"")).toInt();
    ASSERT_GT(hourly, 0);
    // Writes a payslip of month 5 with one attendance item in the third slot; the lock has to find
    // the item by its number there.
    auto payslip = [&](int key, int item, double value) {
        db::Table t(company(), QStringLiteral("tMeisai.DB"));
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(key);
        t.field(QStringLiteral("SyainKey")).setAsInteger(key);
        t.field(QStringLiteral("ShikyuKubun")).setAsInteger(0);
        t.field(QStringLiteral("ShikyuKai")).setAsInteger(5);
        t.field(QStringLiteral("KintaiKey3")).setAsInteger(item);
        t.field(QStringLiteral("KintaiJikan3")).setAsFloat(value);
        t.post();
    };
    payslip(1, 4, 1);       // a paid-leave day taken
    payslip(2, hourly, 2);  // paid-leave hours taken
    payslip(3, 4, 0);
    // Employee 4 has no payslip.
    const TFuyoMonth open{5, true, false};
    EXPECT_TRUE(funcYukyuRowLocked(company(), open, 1));
    EXPECT_TRUE(funcYukyuRowLocked(company(), open, 2));
    // The item is present with value 0, so no leave was taken and the row stays editable.
    EXPECT_FALSE(funcYukyuRowLocked(company(), open, 3));
    // A missing payslip locks the row, unlike a payslip showing no leave.
    EXPECT_TRUE(funcYukyuRowLocked(company(), open, 4));
    // Once the month is finalised, or with no month begun, even the rows locked above are free.
    for (int key = 1; key <= 4; ++key) {
        EXPECT_FALSE(funcYukyuRowLocked(company(), {5, true, true}, key));
        EXPECT_FALSE(funcYukyuRowLocked(company(), {0, false, false}, key));
    }
    EXPECT_TRUE(funcFuyoMonthBusy(open));
    EXPECT_FALSE(funcFuyoMonthBusy({5, true, true}));
    EXPECT_FALSE(funcFuyoMonthBusy({5, false, false}));
}

TEST_F(YukyuRegister, GrantAndSaveAreOneTransactionEach)
{
    employee(1, encodeDate(2010, 5, 21), {{"KonFuyo", 10.0}, {"KonSyoka", 4.0}});
    employee(2, encodeDate(2010, 5, 21), {{"KonFuyo", 11.0}});
    employee(3, encodeDate(2010, 5, 21), {{"KonFuyo", 12.0}});
    const TYukyuSettings s{.PaidKubun = false, .PaidZenKuri = false, .PaidMaxDays = 20, .Sixty = false, .Set15 = 2};
    // Makes the database refuse the write for employee 3, the last key, so that a failure arrives
    // after other rows had their turn.
    company().execSQL(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tYukyu WHEN NEW.Syain = 3 "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const TYukyuRow before1 = stored(1);
    // Row 1 must come back unchanged, which holds only if the whole batch is rolled back.
    EXPECT_THROW(funcFuyoExecRows(company(), {1, 2, 3}, 2, s), db::DbError);
    EXPECT_EQ(stored(1), before1);
    EXPECT_THROW(procUpdateRecord(company(), {{1, TYukyuRow{.KonFuyo = 1}}, {3, TYukyuRow{}}}), db::DbError);
    EXPECT_EQ(stored(1), before1);
    company().execSQL(QStringLiteral("DROP TRIGGER refuse"));

    int steps = 0;
    // Key 99 has no employee: it adds no step and no result, and the grant goes on for the other
    // two.
    const auto done = funcFuyoExecRows(company(), {1, 2, 99}, 2, s, [&] { ++steps; });
    EXPECT_EQ(steps, 2);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(stored(1), done.at(1));
    // The unused part of the old grant is carried over: 10 granted less 4 used leaves 6.
    EXPECT_DOUBLE_EQ(done.at(1).ZenZan, 6);
    EXPECT_DOUBLE_EQ(done.at(1).KonFuyo, 12);
    EXPECT_TRUE(stored(2).FuyoFlg);
    // Employee 3 was not among the keys, so his row carries no grant mark.
    EXPECT_FALSE(stored(3).FuyoFlg);

    // A half day and a negative carry-over must be stored as given, without rounding or clamping.
    const TYukyuRow edited{.ZenFuyo = 1, .ZenSyoka = 2, .KonFuyo = 3, .KonSyoka = 0.5, .YukyuZan = 2.5, .ZenZan = -1,
                           .TimeDays = 0, .ZanTime = 0, .FuyoFlg = false};
    procUpdateRecord(company(), {{3, edited}});
    EXPECT_EQ(stored(3), edited);
}

TEST_F(YukyuRegister, ListRowsJoinTheDepartmentAndFollowTheOrder)
{
    employee(1, encodeDate(2010, 5, 21), {{"YukyuZan", 3.5}});
    employee(2, encodeDate(2010, 5, 21));
    employee(3, encodeDate(2010, 5, 21));
    // No department row has key 77, so employee 3 is missing from both orders below.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 3, {{"Bumon", 77}});
    setFields(QStringLiteral("mBumon.DB"), QStringLiteral("SearchKey"), 2, {{"BumonCD1", "00"}});
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 2, {{"Bumon", 2}});
    auto codes = [&](int sort) {
        QStringList out;
        for (const TYukyuListRow& r : funcYukyuListRows(company(), {1, 2, 3}, sort))
            out << r.code;
        return out;
    };
    // Order 0 follows the employee code. Order 1 follows the department code, so employee 2 in
    // "00" comes before employee 1 in "01".
    EXPECT_EQ(codes(0), QStringList({"0001", "0002"}));
    EXPECT_EQ(codes(1), QStringList({"0002", "0001"}));
    EXPECT_DOUBLE_EQ(funcYukyuListRows(company(), {1}, 0).at(0).row.YukyuZan, 3.5);
    // An empty key list means nobody, not the whole company.
    EXPECT_TRUE(funcYukyuListRows(company(), {}, 0).empty());
}

}  // namespace
}  // namespace wd::attendance
