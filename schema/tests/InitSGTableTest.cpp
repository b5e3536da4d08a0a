/*
 * Checks the attendance side of a company: the rules for equinox days, closing months and reason
 * summaries as plain functions, then the tables procInitSGTable makes and fills. Mode 0 takes
 * values from the company tables, so the AttendanceTables fixture runs procInitTable and
 * procDataMake first. Its cases then change an initial file or a company table before the call
 * they look at. A missing file or missing company table must raise an error before the attendance
 * tables appear.
 */
#include "schema/InitSGTable.h"

#include "foundation/core/MsgScript.h"
#include "schema/CompanySchema.h"
#include "schema/DataMake.h"
#include "schema/InitDataFile.h"
#include "schema/InitTable.h"
#include "schema/tests/SeedFixture.h"

#include "platform/db/Query.h"

#include <gtest/gtest.h>

using namespace wd;
using namespace wd::schema;
using namespace wd::schema::fixture;

namespace {

// Both functions return only the day; the month comes from the holiday row. The day moves within
// the four-year cycle: 2023 gives 21 and 23, 2024 gives 20 and 22, 2025 gives 20 and 23.
TEST(AttendanceSeeds, EquinoxDays)
{
    struct Case {
        int year, vernal, autumnal;
    };
    const Case cases[] = {
        {2023, 21, 23}, {2024, 20, 22}, {2025, 20, 23}, {2026, 20, 23}, {2012, 20, 22},
        {2000, 20, 23}, {1980, 20, 23}, {2099, 20, 23}, {1979, 20, 23},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(funcSyunbunDay(c.year), c.vernal) << c.year;
        EXPECT_EQ(funcSyuubunDay(c.year), c.autumnal) << c.year;
    }
}

// The result is 0 if the closing lies in the month before the pay month, 1 in the same month and 2
// in a later one. The year counts too: January 2024 against January 2023 gives 2, although the
// month numbers are equal.
TEST(AttendanceSeeds, ClosingMonthAgainstPayMonth)
{
    struct Case {
        TDateTime closing, pay;
        int kbn;
    };
    const Case cases[] = {
        {encodeDate(2023, 12, 20), encodeDate(2024, 1, 25), 0},
        {encodeDate(2024, 1, 20), encodeDate(2024, 1, 31), 1},
        {encodeDate(2024, 2, 5), encodeDate(2024, 1, 31), 2},
        {encodeDate(2024, 1, 1), encodeDate(2023, 1, 31), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcSimebiKbn(c.closing, c.pay), c.kbn) << formatDate(c.closing).toStdString();
}

// One reason can count for two items with different values: reason 6 gives 1 for item 1 and 2 for
// item 4, reason 15 gives 1 for item 1 and 2 for item 119. Pairs without a rule give 0, as do the
// reason numbers 0 and 17 on either side of the sixteen installed ones.
TEST(AttendanceSeeds, ReasonSummaryRule)
{
    struct Case {
        int reason, item, kbn;
    };
    const Case cases[] = {
        {1, 1, 1},  {2, 1, 1},    {8, 1, 1},  {13, 1, 1},  {1, 3, 0},   {3, 3, 1},    {3, 1, 0},
        {4, 4, 1},  {5, 1, 0},    {5, 4, 0},  {6, 1, 1},   {6, 4, 2},   {7, 1, 1},    {7, 4, 3},
        {14, 119, 1}, {14, 1, 0}, {15, 1, 1}, {15, 119, 2}, {16, 1, 1}, {16, 119, 3}, {17, 1, 0},
        {0, 1, 0},  {12, 119, 0}, {2, 126, 1}, {1, 126, 0}, {14, 126, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcJiyuSummaryKbn(c.reason, c.item), c.kbn) << c.reason << "/" << c.item;
}

class AttendanceTables : public ::testing::Test {
protected:
    // The year is fixed at 2025 because the equinox days and first dates expected below depend on
    // it. A failed assertion here keeps the test body from running on half-made tables.
    void SetUp() override
    {
        folder_ = drive_.makeFolder();
        MsgScript script;
        ASSERT_TRUE(procInitTable(folder_, QStringLiteral("t")));
        ASSERT_TRUE(procDataMake(folder_, QStringLiteral("t"), {}, setupParams(QStringLiteral("2025"))));
    }
    void TearDown() override { db::closeFolder(folder_); }

    TestDrive drive_;
    QString folder_;
};

TEST_F(AttendanceTables, LayoutsAndSeeds)
{
    procInitSGTable(folder_, 0);
    db::Database db(folder_);
    for (const db::TableDef& t : attendanceTables())
        EXPECT_TRUE(db.tableExists(t.name)) << t.name.toStdString();
    // The field counts guard the record layouts, so a column added or lost has to be changed here
    // as well.
    EXPECT_EQ(db.tableDef(QStringLiteral("tTCHead.db")).fields.size(), 65u);
    EXPECT_EQ(db.tableDef(QStringLiteral("mCalend.db")).fields.size(), 77u);

    // The counters are compared with the tables they count, not with fixed numbers, so they hold
    // for any length of the initial files.
    EXPECT_EQ(valueOf(db, "tSGReCnt", QString(), "KYUUJITU"), rowCount(db, "mKyuuji"));
    EXPECT_EQ(valueOf(db, "tSGReCnt", QString(), "JIYUU"), rowCount(db, "mJiyuu"));
    for (const char* f : {"OPHST", "OPTOR", "KINMU", "CALENDER"})
        EXPECT_EQ(valueOf(db, "tSGReCnt", QString(), QLatin1String(f)), 0) << f;
    EXPECT_EQ(rowCount(db, "tSGReCnt"), 1);
    EXPECT_EQ(valueOf(db, "tSGSySor", QString(), "TimeStamp"), 0);
    EXPECT_EQ(valueOf(db, "tSGCont", QString(), "SyoriYY"), 2025);
    // Taken over from the company's calendar: closing on the 20th and pay at month end give 20 and
    // 31 January. The columns carry a time, hence midnight in the expected value.
    EXPECT_EQ(valueOf(db, "tSGCont", QString(), "FirstSimebi"), QDateTime(QDate(2025, 1, 20), QTime(0, 0)));
    EXPECT_EQ(valueOf(db, "tSGCont", QString(), "FirstSikyuu"), QDateTime(QDate(2025, 1, 31), QTime(0, 0)));
    EXPECT_EQ(valueOf(db, "mKyuuji", "KyuujituNM = '春分の日'", "Day"), 20);
    EXPECT_EQ(valueOf(db, "mKyuuji", "KyuujituNM = '秋分の日'", "Day"), 23);
    EXPECT_EQ(valueOf(db, "mKyuuji", "Searchkey = 1", "KyuujituNM"), QStringLiteral("元日"));
    // Every reason against each of the day items 1, 3, 4, 119 and 126.
    EXPECT_EQ(rowCount(db, "tJiyuSum"), 16 * 5);
    // Pairs for which the rule gives 0 are stored too, so there are 80 rows and only 20 of them
    // with a value.
    EXPECT_EQ(rowCount(db, "tJiyuSum", "SummaryKbn <> 0"), 20);
    db::Query q(db, QStringLiteral("SELECT DISTINCT Kintai FROM tJiyuSum ORDER BY Kintai"));
    QList<int> items;
    for (q.open(); !q.eof(); q.next())
        items << q.field(0).asInteger();
    EXPECT_EQ(items, (QList<int>{1, 3, 4, 119, 126}));
}

TEST_F(AttendanceTables, RunAgainReplacesTheAttendanceData)
{
    procInitSGTable(folder_, 0);
    {
        // The inner scope releases the table and database before the second run replaces the
        // tables.
        db::Database db(folder_);
        db::Table t(db, QStringLiteral("mKinmu.db"));
        t.append();
        t.field(QStringLiteral("Searchkey")).setAsInteger(1);
        t.post();
        // Both counters are set to values that are wrong after a new run, so 0 and 16 below can
        // only come from writing them again.
        db.execSQL(QStringLiteral("UPDATE tSGReCnt SET KINMU = 1, KYUUJITU = 40"));
    }
    procInitSGTable(folder_, 0);
    db::Database db(folder_);
    EXPECT_EQ(rowCount(db, "mKinmu"), 0);
    EXPECT_EQ(valueOf(db, "tSGReCnt", QString(), "KINMU"), 0);
    EXPECT_EQ(valueOf(db, "tSGReCnt", QString(), "KYUUJITU"), 16);
    EXPECT_EQ(rowCount(db, "mKyuuji"), 16);
}

TEST_F(AttendanceTables, EquinoxNamesTakeTheComputedDay)
{
    // Column five is the month and column seven the day. The day of the two equinox rows is
    // ignored, whether it is 1 or empty, and becomes 20 and 23 for 2025. The name must match as a
    // whole: the fourth row only begins with it and keeps its 21.
    drive_.writeInitFile(QStringLiteral("KyjInit.txt"), QStringLiteral(
        "// 祝日\n"
        "0,元日,1,1,1,0,1,0,0\n"
        "0,春分の日,1,1,3,0,1,0,0\n"
        "0,\"秋分の日\",1,1,9,0,,0,0\n"
        "0,春分の日（振替）,1,1,3,0,21,0,0\n"));
    procInitSGTable(folder_, 0);
    db::Database db(folder_);
    db::Query q(db, QStringLiteral("SELECT Searchkey, Month, Day FROM mKyuuji ORDER BY Searchkey"));
    const int expected[][3] = {{1, 1, 1}, {2, 3, 20}, {3, 9, 23}, {4, 3, 21}};
    q.open();
    ASSERT_EQ(q.recordCount(), 4);
    for (const auto& e : expected) {
        EXPECT_EQ(q.field(0).asInteger(), e[0]);
        EXPECT_EQ(q.field(1).asInteger(), e[1]) << e[0];
        EXPECT_EQ(q.field(2).asInteger(), e[2]) << e[0];
        q.next();
    }
}

TEST_F(AttendanceTables, NoDayItemsNoSummaryRows)
{
    {
        db::Database db(folder_);
        // The summary rows come from pairing reasons with the day items of group 0. Another unit
        // on all of them leaves nothing to pair, which must give an empty table and no error,
        // while the reasons are still written.
        db.execSQL(QStringLiteral("UPDATE mKoumoku SET ItemTani = 2 WHERE ItemGroup = 0"));
    }
    procInitSGTable(folder_, 0);
    db::Database db(folder_);
    EXPECT_EQ(rowCount(db, "tJiyuSum"), 0);
    EXPECT_EQ(rowCount(db, "mJiyuu"), 16);
}

// In mode 1 the year and closing day stay 0 although the company tables are there with 2025 in
// them.
TEST_F(AttendanceTables, OtherModeLeavesTheCompanyValuesZero)
{
    procInitSGTable(folder_, 1);
    db::Database db(folder_);
    EXPECT_EQ(valueOf(db, "tSGCont", QString(), "SyoriYY"), 0);
    EXPECT_EQ(valueOf(db, "tSGCont", QString(), "SimebiDD"), 0);
    // Year 0 by the formula, without a range check.
    EXPECT_EQ(valueOf(db, "mKyuuji", "KyuujituNM = '春分の日'", "Day"), funcSyunbunDay(0));
}

TEST_F(AttendanceTables, MissingFileCreatesNothing)
{
    drive_.removeInitFile(QStringLiteral("JiyInit.txt"));
    EXPECT_THROW(procInitSGTable(folder_, 0), InitDataError);
    db::Database db(folder_);
    // The initial files have to be read before the first table is made; otherwise a missing one
    // would leave the folder with part of the tables.
    EXPECT_FALSE(db.tableExists(QStringLiteral("tSGReCnt.db")));
}

TEST(AttendanceTablesAlone, CompanyTablesMissingWithModeZero)
{
    TestDrive drive;
    const QString folder = drive.makeFolder();
    // Mode 0 finds no company tables to read, which is a database error and not an InitDataError.
    EXPECT_THROW(procInitSGTable(folder, 0), db::DbError);
    db::Database db(folder);
    EXPECT_FALSE(db.tableExists(QStringLiteral("tSGReCnt.db")));
    // Each creator makes its one table, replacing an earlier one.
    procMakeTblTCHead(folder);
    procMakeTblCalend(folder);
    EXPECT_EQ(db.tableDef(QStringLiteral("tTCHead.db")).fields.size(), 65u);
    // Two tables in all: the failed call left none, and each creator added exactly one.
    EXPECT_EQ(db.tableNames().size(), 2);
    db::closeFolder(folder);
}

}  // namespace
