// The time reading at its edges: hours past a thousand where the field's
// limit lies beyond them, the last full-width digit, and a minute's second
// character that is no digit.
#include "foundation/core/TimeText.h"

#include <gtest/gtest.h>

using namespace wd;

namespace {

TEST(TimeTextEdges, EachCharacterAndEveryDigitOfTheHoursCounts)
{
    // A sum of hours up to 9999:59.
    constexpr int kSum = 9999 * 60 + 59;
    const struct {
        const char* text;
        int maxMinutes;
        TimeRead expected;
        int minutes;
    } cases[] = {
        {"9999:59", kSum, TimeRead::Ok, kSum},
        {"1000:00", kSum, TimeRead::Ok, 60'000},
        {"10000:00", kSum, TimeRead::Refused, 0},
        {"12345", kSum, TimeRead::Refused, 0},
        {"１９：５９", 24 * 60, TimeRead::Ok, 19 * 60 + 59},
        {"９", 24 * 60, TimeRead::Ok, 9 * 60},
        {"8:3:", 24 * 60, TimeRead::Refused, 0},
        {"8:3/", 24 * 60, TimeRead::Refused, 0},
        {"8.3a", 24 * 60, TimeRead::Refused, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int minutes = -1;
        EXPECT_EQ(funcReadTime(QString::fromUtf8(c.text), {c.maxMinutes, false}, minutes), c.expected);
        EXPECT_EQ(minutes, c.minutes);
    }
}

}  // namespace
