// hours.minutes arithmetic, display and conversion; the weeks of a month;
// the attendance counters; the data-folder copy without lock files.
#include "attendance/tests/SGFixture.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/MsgScript.h"
#include "platform/db/FolderLock.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace wd::attendance::test {
namespace {

// Values are hours.minutes held in a decimal: the two places are minutes, so 7.45 + 0.30 adds 45
// and 30 to 75 minutes, carries one hour and gives 8.15.
TEST(HoursMinutes, ArithmeticCarriesAtSixtyMinutes)
{
    // Argument order matters in these rows. funcTimeSub takes the amount to subtract first, so
    // (9.00, 8.30) is 8.30 - 9.00. funcTimeSpanEx takes the later time third and the start fourth.
    // With its first argument 0, a negative span gains 24 hours: 1.00 - 22.00 = -21.00, which
    // becomes 3.00; 1 also turns an equal pair into 24.00.
    struct Case {
        const char* what;
        Currency got;
        double expected;
    } cases[] = {
        {"7.45 + 0.30", funcTimeAdd(hm(7.45), hm(0.30)), 8.15},
        {"0.20 + 0.30", funcTimeAdd(hm(0.20), hm(0.30)), 0.50},
        {"30 days of 8.00", [] {
             // The total must run past 24 hours without wrapping: 30 times 8.00 is 240.00.
             Currency sum;
             for (int i = 0; i < 30; ++i)
                 sum = funcTimeAdd(sum, hm(8));
             return sum;
         }(), 240.00},
        {"8.30 - 9.00", funcTimeSub(hm(9.00), hm(8.30)), -0.30},
        {"10.00 - 8.30", funcTimeSub(hm(8.30), hm(10.00)), 1.30},
        {"-1.30 + 0.20", funcTimeAdd(hm(-1.30), hm(0.20)), -1.10},
        {"span 0, 1.00 after 22.00", funcTimeSpanEx(0, 0, hm(1.00), hm(22.00)), 3.00},
        {"span 1, 8.00 after 8.00", funcTimeSpanEx(1, 0, hm(8.00), hm(8.00)), 24.00},
        {"span 0, 8.00 after 8.00", funcTimeSpanEx(0, 0, hm(8.00), hm(8.00)), 0},
        {"span 2 keeps a negative", funcTimeSpanEx(2, 0, hm(1.00), hm(22.00)), -21.00},
        {"span kind 1 is A", funcTimeSpanEx(0, 1, hm(1.00), hm(22.00)), 1.00},
        {"span kind 2 is 0", funcTimeSpanEx(0, 2, hm(1.00), hm(22.00)), 0},
        {"decimal of 7.30", funcTimeToDecimal(hm(7.30)), 7.50},
        {"decimal of 7.20", funcTimeToDecimal(hm(7.20)), 7.33},
        {"decimal of 7.59", funcTimeToDecimal(hm(7.59)), 7.98},
        {"decimal of 8", funcTimeToDecimal(hm(8)), 8},
    };
    // The expected number goes through hm like the inputs, so no raw double enters the comparison.
    for (const Case& c : cases)
        EXPECT_EQ(c.got, hm(c.expected)) << c.what;

    // Both ends belong to the band: one minute before 9.00 gives -1, one minute after 18.00 gives
    // 1.
    EXPECT_EQ(funcTimeInBand(hm(8.59), hm(9), hm(18)), -1);
    EXPECT_EQ(funcTimeInBand(hm(9), hm(9), hm(18)), 0);
    EXPECT_EQ(funcTimeInBand(hm(18), hm(9), hm(18)), 0);
    EXPECT_EQ(funcTimeInBand(hm(18.01), hm(9), hm(18)), 1);
}

TEST(HoursMinutes, DisplayTexts)
{
    // Mode 0 blanks zero and anything over 24.00, mode 1 lets 24.01 through, and mode 2 shows zero
    // but still blanks 24.01. Minutes of 60 or more carry (7.75 is 8:15), and a third decimal is
    // dropped, not rounded (9.059 is 9:05).
    struct Case {
        const char* text;
        int mode;
        const char* shown;
    } cases[] = {
        {"8.3", 0, "8:30"},   {"24.00", 0, "24:00"}, {"24.01", 0, ""},     {"0", 0, ""},
        {"0", 2, "0:00"},     {"24.01", 1, "24:01"}, {"24.01", 2, ""},     {"7.75", 0, "8:15"},
        {"-1", 1, ""},        {"8:30", 0, "8:30"},   {"abc", 0, ""},       {"9.059", 0, "9:05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funcTimeDispEx(QString::fromUtf8(c.text), c.mode), QString::fromUtf8(c.shown)) << c.text << " " << c.mode;
    EXPECT_EQ(funcTimeDisp(QStringLiteral("24")), QStringLiteral("24:00"));
    EXPECT_EQ(funcTimeToNum(QStringLiteral("8:30")), QStringLiteral("8.30"));
    // The text is a half-width and a full-width space; both count as blank, which reads as zero.
    EXPECT_EQ(funcTimeToNum(QStringLiteral(" 　")), QStringLiteral("0.00"));
}

TEST(HoursMinutes, WeeksOfTheMonthAndDates)
{
    // September 2024 begins on a Sunday, June 2024 on a Saturday.
    EXPECT_EQ(funcWeekOfMonth(encodeDate(2024, 9, 7)), 1);
    // Weeks turn over on Sunday, whatever day the month starts.
    EXPECT_EQ(funcWeekOfMonth(encodeDate(2024, 9, 8)), 2);
    EXPECT_EQ(funcWeekOfMonth(encodeDate(2024, 6, 1)), 1);
    EXPECT_EQ(funcWeekOfMonth(encodeDate(2024, 6, 2)), 2);
    // Week 1 of June 2024 is the single Saturday, so the Sundays 2, 9, 16, 23 and 30 open weeks 2
    // to 6.
    EXPECT_EQ(funcWeekOfMonth(encodeDate(2024, 6, 30)), 6);
    EXPECT_EQ(funcYoubi(encodeDate(2024, 9, 1)), 1);
    EXPECT_EQ(funcYoubi(encodeDate(2024, 6, 1)), 7);
    EXPECT_EQ(funcYMDToDate(20240229), encodeDate(2024, 2, 29));
    // 2023 has no 29 February; the date is rejected instead of rolling into March.
    EXPECT_THROW(funcYMDToDate(20230229), std::invalid_argument);
    EXPECT_EQ(funcYMDToDay(202403), 3);
    EXPECT_EQ(funcDateToYMD(encodeDate(2024, 3, 21)), 20240321);
}

using Counters = SGFixture;

TEST_F(Counters, KeysStartAtOneAndAnUnknownNameWritesNothing)
{
    int key = 0;
    ASSERT_TRUE(funcSGReCount(company, QStringLiteral("CALENDER"), key));
    EXPECT_EQ(key, 1);
    ASSERT_TRUE(funcSGReCount(company, QStringLiteral("CALENDER"), key));
    EXPECT_EQ(key, 2);
    // A counter not yet drawn on reads 0, which callers can tell from the -1 of an unknown name.
    EXPECT_EQ(funcReadRecCount(company, QStringLiteral("KINMU")), 0);

    const int before = intValue(QStringLiteral("tSGReCnt"), QStringLiteral("1"), QStringLiteral("JIYUU"));
    // -7 is neither a key nor an error value, so finding it afterwards proves the failed call left
    // the output alone.
    key = -7;
    EXPECT_FALSE(funcSGReCount(company, QStringLiteral("calender"), key)) << "names are matched exactly";
    EXPECT_EQ(key, -7);
    EXPECT_EQ(funcReadRecCount(company, QStringLiteral("SYAIN")), -1);
    // True here does not mean a value was stored: the name is unknown, and the counters checked
    // below keep their values.
    ASSERT_TRUE(funcWriteRecCount(company, QStringLiteral("SYAIN"), 99));
    EXPECT_EQ(intValue(QStringLiteral("tSGReCnt"), QStringLiteral("1"), QStringLiteral("JIYUU")), before);
    EXPECT_EQ(intValue(QStringLiteral("tSGReCnt"), QStringLiteral("1"), QStringLiteral("CALENDER")), 2);
}

TEST_F(Counters, ADataFolderCopyLeavesTheLocksOutAndTakesOpenTables)
{
    // The attendance module open holds its lock in the folder; a row
    // written a moment ago must be in the copy.
    TSGTablesOpen open(company);
    exec(QStringLiteral("UPDATE tSGCont SET TimeStampFile = 'C:\\stamps.csv'"));
    QFile note(dataFolder + QStringLiteral("/memo.txt"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("memo");
    // Closing flushes the buffered text to disk before the folder is copied.
    note.close();
    QDir().mkpath(dataFolder + QStringLiteral("/sub"));
    QFile inner(dataFolder + QStringLiteral("/sub/inner.txt"));
    ASSERT_TRUE(inner.open(QIODevice::WriteOnly));
    inner.close();
    // A leftover lock file, planted beside the lock of the open module.
    QFile stale(dataFolder + QStringLiteral("/Pdoxusrs.lck"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    const QString dest = productFolder + QStringLiteral("/Db/Backup01");
    ASSERT_TRUE(funcDataFolderCopy(dataFolder, dest));
    // Hidden entries are listed too, so a hidden lock file in the copy would fail the comparison.
    // The listing does not descend, hence the separate check inside sub.
    const QStringList copied = QDir(dest).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(copied, (QStringList{QStringLiteral("memo.txt"), QStringLiteral("sub"), QStringLiteral("tables.sqlite3")}));
    EXPECT_TRUE(QFile::exists(dest + QStringLiteral("/sub/inner.txt")));
    {
        db::Database copy(dest);
        db::Query q(copy, QStringLiteral("SELECT TimeStampFile FROM tSGCont"));
        q.open();
        EXPECT_EQ(q.field(0).asString(), QStringLiteral("C:\\stamps.csv"));
    }
    // Called after the block above, once the query and database object on the copy are destroyed.
    db::closeFolder(dest);
}

}  // namespace
}  // namespace wd::attendance::test
