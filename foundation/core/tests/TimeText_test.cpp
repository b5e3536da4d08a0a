/*
 * Drives funcReadTime through a table of texts and checks both its result and the minutes it
 * writes, then checks the two functions that go the other way: funcMinutesText turns minutes into
 * hours and minutes, and funcTimeRefusedText builds the message for a refused entry. The same pair
 * of limit and seconds flag steers the reading and the message. Times are whole minutes with no
 * wrap at a day, so 29:00 is 1740.
 */
#include "foundation/core/TimeText.h"

#include <gtest/gtest.h>

using namespace wd;

namespace {

// The limit is inclusive: 24:00 is read as 1440, 24:01 is refused.
constexpr int kDay = 24 * 60;

// One reading: the text in UTF-8, the rule it is read by, and what must come back. Rows that are
// not Ok expect 0 minutes.
struct ReadCase {
    const char* text;
    int maxMinutes;
    // With true a third pair of digits may follow, after the same separator as the first: 8.30.15
    // reads as 510, 8:30.15 is refused. Seconds count against the limit before they are dropped,
    // so 24:00:01 is refused although its minutes alone make 1440.
    bool seconds;
    TimeRead expected;
    int minutes;
};

// Every form a time arrives in: typed keys, an input method's full-width
// commit, a clock's file, a paste.
const ReadCase kCases[] = {
    {"8:30", kDay, false, TimeRead::Ok, 510},
    {"8.30", kDay, false, TimeRead::Ok, 510},
    {"08.30", kDay, false, TimeRead::Ok, 510},
    {"８：３０", kDay, false, TimeRead::Ok, 510},
    {"８.３０", kDay, false, TimeRead::Ok, 510},
    {"８．３０", kDay, false, TimeRead::Ok, 510},
    {" 8:30　", kDay, false, TimeRead::Ok, 510},
    {"9", kDay, false, TimeRead::Ok, 540},
    {"0", kDay, false, TimeRead::Ok, 0},
    {"00.00", kDay, false, TimeRead::Ok, 0},
    {"0:00", kDay, false, TimeRead::Ok, 0},
    {"9:59", kDay, false, TimeRead::Ok, 599},
    {"24:00", kDay, false, TimeRead::Ok, kDay},
    {"24.00", kDay, false, TimeRead::Ok, kDay},
    {"", kDay, false, TimeRead::Empty, 0},
    {"   ", kDay, false, TimeRead::Empty, 0},
    {"　", kDay, false, TimeRead::Empty, 0},
    // Past the limit, by a minute or by far.
    {"24:01", kDay, false, TimeRead::Refused, 0},
    {"24.01", kDay, false, TimeRead::Refused, 0},
    {"25.00", kDay, false, TimeRead::Refused, 0},
    {"29.00", kDay, false, TimeRead::Refused, 0},
    {"25:00", 29 * 60, false, TimeRead::Ok, 25 * 60},
    {"29:00", 29 * 60, false, TimeRead::Ok, 29 * 60},
    {"29:01", 29 * 60, false, TimeRead::Refused, 0},
    {"85:30", 744 * 60, false, TimeRead::Ok, 85 * 60 + 30},
    {"9223372036854775807:00", kDay, false, TimeRead::Refused, 0},
    {"99999999999999999999999999", 744 * 60, false, TimeRead::Refused, 0},
    {"4294967296:00", kDay, false, TimeRead::Refused, 0},
    // Minutes: two digits below 60, nothing more, nothing less.
    {"9:60", kDay, false, TimeRead::Refused, 0},
    {"9.75", kDay, false, TimeRead::Refused, 0},
    {"9.99", kDay, false, TimeRead::Refused, 0},
    {"9:75", kDay, false, TimeRead::Refused, 0},
    {"8:599", kDay, false, TimeRead::Refused, 0},
    {"24:5999", kDay, false, TimeRead::Refused, 0},
    {"8.3", kDay, false, TimeRead::Refused, 0},
    {"8:3", kDay, false, TimeRead::Refused, 0},
    {"8.", kDay, false, TimeRead::Refused, 0},
    {"8:", kDay, false, TimeRead::Refused, 0},
    {":30", kDay, false, TimeRead::Refused, 0},
    {".30", kDay, false, TimeRead::Refused, 0},
    // Not a time at all.
    {"0:-5", kDay, false, TimeRead::Refused, 0},
    {"-0:30", kDay, false, TimeRead::Refused, 0},
    {"-1", kDay, false, TimeRead::Refused, 0},
    {"+8:30", kDay, false, TimeRead::Refused, 0},
    {"nan", kDay, false, TimeRead::Refused, 0},
    {"inf", kDay, false, TimeRead::Refused, 0},
    {"1e308", kDay, false, TimeRead::Refused, 0},
    {"1e1", kDay, false, TimeRead::Refused, 0},
    {"0x10", kDay, false, TimeRead::Refused, 0},
    {"8 : 30", kDay, false, TimeRead::Refused, 0},
    {"8: 30", kDay, false, TimeRead::Refused, 0},
    {"8,30", kDay, false, TimeRead::Refused, 0},
    {"8:30\n", kDay, false, TimeRead::Refused, 0},
    {"8:30\t", kDay, false, TimeRead::Refused, 0},
    {"ab", kDay, false, TimeRead::Refused, 0},
    {"8時30分", kDay, false, TimeRead::Refused, 0},
    {"8:30 PM", kDay, false, TimeRead::Refused, 0},
    {"8:30.00", kDay, false, TimeRead::Refused, 0},
    {"47:59.99", 48 * 60, false, TimeRead::Refused, 0},
    {"48:00.01", 48 * 60, false, TimeRead::Refused, 0},
    // Seconds: only where the rule reads them, then dropped.
    {"8:30:15", kDay, false, TimeRead::Refused, 0},
    {"23:59:59", kDay, false, TimeRead::Refused, 0},
    {"8:30:15", kDay, true, TimeRead::Ok, 510},
    {"8.30.15", kDay, true, TimeRead::Ok, 510},
    {"23:59:59", kDay, true, TimeRead::Ok, 1439},
    {"24:00:00", kDay, true, TimeRead::Ok, kDay},
    {"24:00:01", kDay, true, TimeRead::Refused, 0},
    {"8:30:60", kDay, true, TimeRead::Refused, 0},
    {"8:30:5", kDay, true, TimeRead::Refused, 0},
    {"8:30.15", kDay, true, TimeRead::Refused, 0},
    {"8:30:15:00", kDay, true, TimeRead::Refused, 0},
    {"8:30", kDay, true, TimeRead::Ok, 510},
};

TEST(TimeText, EveryFormReadWholeOrRefusedWhole)
{
    for (const ReadCase& c : kCases) {
        // A value no case expects, so a refused or empty reading passes only if funcReadTime
        // writes the 0 itself.
        int minutes = -1;
        const TimeRead got = funcReadTime(QString::fromUtf8(c.text), {c.maxMinutes, c.seconds}, minutes);
        // The limit and the flag are printed too, as the same text occurs under more than one
        // rule.
        EXPECT_EQ(int(got), int(c.expected)) << c.text << " limit " << c.maxMinutes << " seconds " << c.seconds;
        EXPECT_EQ(minutes, c.minutes) << c.text;
    }
}

TEST(TimeText, MinutesShownAsHoursAndTwoDigits)
{
    EXPECT_EQ(funcMinutesText(510), QStringLiteral("8:30"));
    EXPECT_EQ(funcMinutesText(0), QStringLiteral("0:00"));
    EXPECT_EQ(funcMinutesText(kDay), QStringLiteral("24:00"));
    // 44,645 minutes: divided by 60 they give 744 hours and 5 left over, padded to two digits.
    EXPECT_EQ(funcMinutesText(744 * 60 + 5), QStringLiteral("744:05"));
    // -30 / 60 is 0 in integer division and 0 carries no sign, so the minus has to come from the
    // whole value, not from the hours.
    EXPECT_EQ(funcMinutesText(-30), QStringLiteral("-0:30"));
}

TEST(TimeText, TheRefusalNamesTheFieldAndItsLimit)
{
    // The limit goes in as 1740 minutes and shows in the text as 29:00.
    EXPECT_EQ(funcTimeRefusedText(QStringLiteral("退社"), {29 * 60, false}),
              QStringLiteral("退社の時間が正しくありません。,0:00から29:00までの時間を、分は２桁（00～59）で入力して下さい。"));
}

}  // namespace
