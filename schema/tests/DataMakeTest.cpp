/*
 * Checks the pay calendar functions on their own, then the rows procDataMake writes for a new
 * company. The calendar cases call the functions with plain numbers and compare formatted dates.
 * The DataMakeRun cases need an order: initial files that differ are written first, procInitTable
 * makes the tables, procDataMake fills them, and only then are values read back from the folder.
 * Bad initial data is expected as a SeedError, a missing table as a false result with one message.
 */
#include "foundation/core/MsgScript.h"
#include "schema/DataMake.h"
#include "schema/InitTable.h"
#include "schema/tests/SeedFixture.h"

#include "platform/db/Query.h"

#include <gtest/gtest.h>

using namespace wd;
using namespace wd::schema;
using namespace wd::schema::fixture;

namespace {

const QString kCaption = QStringLiteral("データ初期化ウィザード");

TDateTime ymd(int y, int m, int d)
{
    return encodeDate(y, m, d);
}

// A day of 99 means month end, for closing and pay alike. The closing date stays in the pay month
// only if the closing day is below the pay day: 26/27 in June 2024 gives 26 and 27 June, while
// 25/25 in January 2024 closes on 25 December 2023. With 99/99 the days are equal too, so pay on
// 31 May closes on 30 April.
TEST(SimeSikyuCalendar, PayAndClosingDates)
{
    struct Case {
        int year, closing, pay;
        int month;            // the month looked at
        TDateTime sikyu, simebi;
    };
    const Case cases[] = {
        // pay at month end, closing on the 20th of the pay month
        {2024, 20, 99, 2, ymd(2024, 2, 29), ymd(2024, 2, 20)},
        {2023, 20, 99, 2, ymd(2023, 2, 28), ymd(2023, 2, 20)},
        {2024, 20, 99, 1, ymd(2024, 1, 31), ymd(2024, 1, 20)},
        // closing on or after the pay day: the month before
        {2024, 25, 25, 1, ymd(2024, 1, 25), ymd(2023, 12, 25)},
        {2024, 25, 25, 3, ymd(2024, 3, 25), ymd(2024, 2, 25)},
        {2024, 25, 10, 7, ymd(2024, 7, 10), ymd(2024, 6, 25)},
        // closing at month end: the last day of the month before
        {2024, 99, 10, 1, ymd(2024, 1, 10), ymd(2023, 12, 31)},
        {2024, 99, 10, 3, ymd(2024, 3, 10), ymd(2024, 2, 29)},
        {2025, 99, 10, 3, ymd(2025, 3, 10), ymd(2025, 2, 28)},
        {2024, 99, 99, 5, ymd(2024, 5, 31), ymd(2024, 4, 30)},
        {2024, 99, 27, 12, ymd(2024, 12, 27), ymd(2024, 11, 30)},
        // closing just before the pay day
        {2024, 26, 27, 6, ymd(2024, 6, 27), ymd(2024, 6, 26)},
        {2024, 1, 2, 1, ymd(2024, 1, 2), ymd(2024, 1, 1)},
    };
    for (const Case& c : cases) {
        // The first pay month is April here, yet both arrays stay indexed by calendar month:
        // January 2024 is read from index 0, not from index 9.
        const SimeSikyuCalendar cal = funcSimeSikyuCalendar(c.year, c.closing, c.pay, 4, 1);
        EXPECT_EQ(formatDate(cal.sikyu[c.month - 1]), formatDate(c.sikyu))
            << c.year << "/" << c.closing << "/" << c.pay << " m" << c.month;
        EXPECT_EQ(formatDate(cal.simebi[c.month - 1]), formatDate(c.simebi))
            << c.year << "/" << c.closing << "/" << c.pay << " m" << c.month;
    }
    // No month of any allowed pair of days gives an impossible date.
    for (int closing : {1, 15, 27, 99})
        for (int pay : {1, 15, 27, 99})
            for (int year : {2023, 2024, 2100}) {
                // 2100 divides by 4 but is no leap year, so its February must end on the 28th. It
                // joins 2023 and the leap year 2024 to cover month ends of each kind.
                const SimeSikyuCalendar cal = funcSimeSikyuCalendar(year, closing, pay, 1, 1);
                for (int m = 0; m < 12; ++m) {
                    // A date value of 0 is what the test takes for an impossible date, such as 31
                    // April would be.
                    EXPECT_NE(cal.sikyu[m], 0) << year << " " << closing << " " << pay << " " << m;
                    EXPECT_NE(cal.simebi[m], 0) << year << " " << closing << " " << pay << " " << m;
                    // A closing after its own pay day would pay for days not yet worked.
                    EXPECT_LE(cal.simebi[m], cal.sikyu[m]);
                }
            }
}

// syahoMM lists twelve months from the start month and wraps after 12. syahoNen is year times 100
// plus month, moved from the first pay month by the start: start 12 goes one month back, start 1
// stays, start 2 goes one on. So first month 1 with start 12 gives 202312, first month 4 with
// start 2 gives 202405, and December with start 2 gives 202401.
TEST(SimeSikyuCalendar, SocialInsuranceMonthsAndYearEnd)
{
    struct Case {
        int firstMonth, start;
        int kaisi;
        std::array<int, 12> months;
        int syahoNen;
    };
    const Case cases[] = {
        {1, 12, 0, {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 202312},
        {1, 1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 202401},
        {1, 2, 2, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1}, 202402},
        {4, 2, 2, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1}, 202405},
        {4, 12, 0, {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 202403},
        {12, 2, 2, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1}, 202401},
    };
    for (const Case& c : cases) {
        const SimeSikyuCalendar cal = funcSimeSikyuCalendar(2024, 20, 25, c.firstMonth, c.start);
        EXPECT_EQ(cal.syahoKaisiMM, c.kaisi) << c.firstMonth << "/" << c.start;
        EXPECT_EQ(cal.syahoMM, c.months) << c.firstMonth << "/" << c.start;
        EXPECT_EQ(cal.syahoNen, c.syahoNen) << c.firstMonth << "/" << c.start;
    }
    // The year-end adjustment is paid on the December pay day, so 99 becomes the 31st and 25 stays
    // the 25th.
    EXPECT_EQ(formatDate(funcSimeSikyuCalendar(2024, 20, 99, 1, 1).nenchoSikyubi), QStringLiteral("2024/12/31"));
    EXPECT_EQ(formatDate(funcSimeSikyuCalendar(2024, 20, 25, 1, 1).nenchoSikyubi), QStringLiteral("2024/12/25"));
}

// The day is kept if the month before has it, as 25 December to 25 November, and is otherwise cut
// to that month's last day: 31 March 2024 gives 29 February. January steps back into the year
// before.
TEST(SimeSikyuCalendar, PreviousMonth)
{
    struct Case {
        TDateTime from;
        const char* expected;
    };
    const Case cases[] = {
        {ymd(2023, 12, 25), "2023/11/25"}, {ymd(2024, 1, 20), "2023/12/20"}, {ymd(2023, 12, 31), "2023/11/30"},
        {ymd(2024, 3, 31), "2024/02/29"},  {ymd(2023, 3, 30), "2023/02/28"}, {ymd(2024, 5, 31), "2024/04/30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatDate(funcPrevMonth(c.from)), QLatin1String(c.expected)) << c.expected;
}

// An empty problem text means the parameters are accepted. The unchanged list has to pass first,
// because each case then changes one entry of it and a refusal can only come from that entry.
TEST(SetupParams, WhatCannotMakeACompany)
{
    EXPECT_EQ(funcSetupParamsProblem(setupParams()), QString());
    struct Case {
        int index;
        const char* value;
        bool ok;
    };
    // Closing day 28 is refused although every month has it: above 27 only 99 is taken. A leading
    // blank, as in " 2", does no harm, but an empty entry is refused rather than read as 0.
    const Case cases[] = {
        {SetupParam::ClosingDay, "27", true}, {SetupParam::ClosingDay, "28", false},
        {SetupParam::ClosingDay, "99", true}, {SetupParam::ClosingDay, "0", false},
        {SetupParam::PayDay, "1", true},      {SetupParam::PayDay, "98", false},
        {SetupParam::PayDay, "", false},      {SetupParam::Month, "12", true},
        {SetupParam::Month, "0", false},      {SetupParam::Year, "1899", false},
        {SetupParam::SyahoStart, "12", true}, {SetupParam::SyahoStart, " 2", true},
        {SetupParam::SyahoStart, "4", false}, {SetupParam::Kind, "1", true},
        {SetupParam::Kind, "", false},
    };
    for (const Case& c : cases) {
        // A fresh list for each case keeps a bad value from carrying over into the next.
        QStringList p = setupParams();
        p[c.index] = QLatin1String(c.value);
        EXPECT_EQ(funcSetupParamsProblem(p).isEmpty(), c.ok) << c.index << " '" << c.value << "'";
    }
}

// procDataMake on tables procInitTable made, in a plain folder.
class DataMakeRun : public ::testing::Test {
protected:
    // Puts the folder into folder_ before anything can fail, so that TearDown closes it on every
    // way out. The rows are only tried when the tables were made. A second call in one test would
    // lose the first folder, as only the last one is closed.
    bool make(const QStringList& params)
    {
        folder_ = drive_.makeFolder();
        return procInitTable(folder_, kCaption) && procDataMake(folder_, kCaption, {}, params);
    }
    // Runs before the members are destroyed, so the database is closed while drive_ still exists.
    void TearDown() override { db::closeFolder(folder_); }

    TestDrive drive_;
    QString folder_;
};

// The names passed in are not blank, so the empty columns show that Kind 1 drops them instead of
// merely storing what it got.
TEST_F(DataMakeRun, DataOnlyLeavesTheNamesEmpty)
{
    QStringList p = setupParams();
    p[SetupParam::Kind] = QStringLiteral("1");
    p[SetupParam::Name] = QStringLiteral("設定なし");
    p[SetupParam::Kana] = QStringLiteral("設定なし");
    p[SetupParam::YearDisplay] = QStringLiteral("1");
    MsgScript script;
    ASSERT_TRUE(make(p));
    db::Database db(folder_);
    for (const char* f : {"Content", "KaisyaMei", "KaisyaKana"})
        EXPECT_EQ(valueOf(db, "mKaisya", QString(), QLatin1String(f)).toString(), QString()) << f;
    EXPECT_EQ(valueOf(db, "mKaisya", QString(), "GengoKubun"), 0);
}

TEST_F(DataMakeRun, DataVersionOfTheInstallation)
{
    drive_.writeInitFile(QStringLiteral("Version.ini"), QStringLiteral("[VERSION]\nMAJOR=7\nMINOR=1\nREVISION=2\n"));
    MsgScript script;
    ASSERT_TRUE(make(setupParams()));
    db::Database db(folder_);
    // The three parts go into one number: 7 * 100000 + 1 * 1000 + 2 = 701002.
    EXPECT_EQ(valueOf(db, "mKaisya", QString(), "Version"), 701002);

    // A version that is no number makes no company rows at all.
    drive_.writeInitFile(QStringLiteral("Version.ini"), QStringLiteral("[VERSION]\nMAJOR=7\nMINOR=x\nREVISION=2\n"));
    // Making the tables again removes the company row of the first run. Without this the count of
    // 0 below could not tell whether the bad version had written a row.
    ASSERT_TRUE(procInitTable(folder_, kCaption));
    EXPECT_THROW(procDataMake(folder_, kCaption, {}, setupParams()), SeedError);
    EXPECT_EQ(rowCount(db, "mKaisya"), 0);
}

TEST_F(DataMakeRun, CalendarRowOfTheCompany)
{
    MsgScript script;
    // The arguments are year, first pay month, closing day, pay day and start month of social
    // insurance.
    ASSERT_TRUE(make(setupParams(QStringLiteral("2024"), QStringLiteral("1"), QStringLiteral("25"),
                                 QStringLiteral("25"), QStringLiteral("12"))));
    db::Database db(folder_);
    struct Case {
        const char* field;
        QVariant expected;
    };
    // Closing 25 is not below pay 25, so each closing lies in the month before its pay: 25
    // December 2023 for month 01 and 25 November 2024 for month 12. Start month 12 gives
    // SyahoKaisiMM 0 and SyahoNen 202312. The date 30 December 1899 is day 0 of TDateTime, which
    // is how a date without a value reads back.
    const Case cases[] = {
        {"SearchKey", 1},
        {"Simebi", 25},
        {"Sikyubi", 25},
        {"KyuyoKaisiMM", 1},
        {"SyahoKaisiMM", 0},
        {"SyahoMM01", 12},
        {"SyahoMM02", 1},
        {"SyahoNen", 202312},
        {"KyuyoSimebi01", QDate(2023, 12, 25)},
        {"KyuyoSikyu01", QDate(2024, 1, 25)},
        {"KyuyoSimebi12", QDate(2024, 11, 25)},
        {"NenchoSikyubi", QDate(2024, 12, 25)},
        {"SyoyoSikyu01", QDate(1899, 12, 30)},
        {"SyoyoSikyu04Kbn", true},
        {"SyoukyuMM", 4},
        {"NenchoSyori", 5},
        {"ClearMonth", 1},
        {"KyuyoSyoriMM", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(valueOf(db, "mSimeSikyu", QString(), QLatin1String(c.field)), c.expected) << c.field;
    // Held as text, not as a date: one month before the first closing date of 25 December 2023.
    EXPECT_EQ(valueOf(db, "tTaihiKbn", QString(), "Set3"), QStringLiteral("2023/11/25"));
}

TEST_F(DataMakeRun, QuotedCommasAndCommentsInAFile)
{
    // The comma inside the quotes belongs to the name; splitting there would push every later
    // column one place on. Comment and blank lines use up no key, so the fifth line of the file
    // becomes SearchKey 2. Its 0.5 shows that fees keep their decimals.
    drive_.writeInitFile(QStringLiteral("GtrInit.txt"), QStringLiteral(
        "// 手数料\n"
        "\n"
        "\"標準,一般\",0,99999999,0,110,330,330\n"
        "// 途中\n"
        "少額,1,29999,,0.5,220,220  // 行末の注記\n"));
    MsgScript script;
    ASSERT_TRUE(make(setupParams()));
    db::Database db(folder_);
    db::Query q(db, QStringLiteral("SELECT SearchKey, TesuuGroup, TesuuMei, TesuuHaniKaisi, TesuuHaniSyuryo, "
                                   "DoukouTasiten, TakouDensin FROM tGinkouTesuu ORDER BY SearchKey"));
    struct Row {
        int key;
        const char* name;
        double from, to, tasiten, densin;
    };
    const Row rows[] = {
        {1, "標準,一般", 0, 99999999, 110, 330},
        {2, "少額", 1, 29999, 0.5, 220},
    };
    q.open();
    // The loop below steps through the rows without testing for the end, so a wrong count has to
    // stop the test here.
    ASSERT_EQ(q.recordCount(), int(std::size(rows)));
    for (const Row& r : rows) {
        EXPECT_EQ(q.field(0).asInteger(), r.key);
        EXPECT_EQ(q.field(1).asInteger(), r.key);
        EXPECT_EQ(q.field(2).asString(), QString::fromUtf8(r.name)) << r.key;
        EXPECT_EQ(q.field(3).asFloat(), r.from) << r.key;
        EXPECT_EQ(q.field(4).asFloat(), r.to) << r.key;
        EXPECT_EQ(q.field(5).asFloat(), r.tasiten) << r.key;
        EXPECT_EQ(q.field(6).asFloat(), r.densin) << r.key;
        q.next();
    }
    // The counter row has to agree with the number of fee rows just read.
    EXPECT_EQ(valueOf(db, "mReCount", QString(), "TESUU"), 2);
}

// With 57 entries the slots from 58 on stay null, which is different from an empty name or a false
// flag.
TEST_F(DataMakeRun, PrintMenuEntries)
{
    QString menu;
    // The second column alternates with n % 2, so entry 57 must read true and entry 56 false; a
    // flag stuck at one value would be noticed.
    for (int n = 1; n <= 57; ++n)
        menu += QStringLiteral("メニュー%1,%2\n").arg(n).arg(n % 2);
    drive_.writeInitFile(QStringLiteral("PrnMenu.txt"), menu);
    MsgScript script;
    ASSERT_TRUE(make(setupParams()));
    db::Database db(folder_);
    EXPECT_EQ(valueOf(db, "tPMMente", QString(), "ItemMei57"), QStringLiteral("メニュー57"));
    EXPECT_EQ(valueOf(db, "tPMMente", QString(), "Koumoku57"), true);
    EXPECT_EQ(valueOf(db, "tPMMente", QString(), "Koumoku56"), false);
    for (const char* f : {"ItemMei58", "ItemMei60", "Koumoku58"})
        EXPECT_TRUE(valueOf(db, "tPMMente", QString(), QLatin1String(f)).isNull()) << f;
}

TEST_F(DataMakeRun, PrintMenuOfMoreThanSixtyEntriesIsRefused)
{
    QString menu;
    for (int n = 1; n <= 61; ++n)
        menu += QStringLiteral("メニュー%1,1\n").arg(n);
    drive_.writeInitFile(QStringLiteral("PrnMenu.txt"), menu);
    MsgScript script;
    // The steps of make() are written out so that only procDataMake stands inside the expected
    // throw and a failure of procInitTable is told apart.
    folder_ = drive_.makeFolder();
    ASSERT_TRUE(procInitTable(folder_, kCaption));
    EXPECT_THROW(procDataMake(folder_, kCaption, {}, setupParams()), SeedError);
    db::Database db(folder_);
    // The item table is empty as well, so refusing the menu leaves no items behind.
    EXPECT_EQ(rowCount(db, "mKoumoku"), 0);
}

// Without procInitTable the first access to a table fails. Unlike bad initial data, this does not
// reach the caller as an exception: the result is false and one message is shown, headed by the
// caption and the routine's name in brackets.
TEST_F(DataMakeRun, TableMissingIsReportedAsTheRoutinesError)
{
    folder_ = drive_.makeFolder();
    MsgScript script;
    EXPECT_FALSE(procDataMake(folder_, kCaption, {}, setupParams()));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].lines().first(), QStringLiteral("データ初期化ウィザード(procDataMake)"));
}

}  // namespace
