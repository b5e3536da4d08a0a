// The texts a time arrives in, typed into a screen's cell or read from a
// clock's file, with what each place takes of them: a stamp typed on a day
// whose pattern changes the day at 5:00, the same in a stamp file (which
// has its clocks' seconds), and a time of a work pattern. One table for
// every place, so that they read a time alike.
#pragma once

#include "attendance/TimeEntry.h"
#include "attendance/uSGfunc.h"
#include "foundation/core/MsgScript.h"

#include <gtest/gtest.h>

#include <functional>

namespace wd::attendance::test {

// What a place takes: the hours.minutes stored (0: no time), or refused.
constexpr double kRefused = -1;

struct TTimeCase {
    const char* text;
    double stamp;     // a screen's stamp cell
    double fileStamp; // a stamp file's field
    double pattern;   // a work pattern's time
    // A screen's departure cell as shown, when not the stamp's clock time:
    // a time past midnight as typed.
    const char* shown = nullptr;
};

inline constexpr TTimeCase kTimeCases[] = {
    {"8:30", 8.30, 8.30, 8.30},
    {"8.30", 8.30, 8.30, 8.30},
    {"０８：３０", 8.30, 8.30, 8.30},
    {"８．３０", 8.30, 8.30, 8.30},
    {"18", 18, 18, 18},
    {"24:00", 24, 24, 24},
    {"0:00", 0, 0, 0},
    {"", 0, 0, 0},
    // Past midnight, up to the next day change: the next morning's clock.
    {"25:00", 1, 1, kRefused, "25:00"},
    {"25.30", 1.30, 1.30, kRefused, "25:30"},
    {"29:00", 5, 5, kRefused, "29:00"},
    {"29:01", kRefused, kRefused, kRefused},
    {"48:00", kRefused, kRefused, kRefused},
    // Minutes of two digits below 60.
    {"9:60", kRefused, kRefused, kRefused},
    {"9.75", kRefused, kRefused, kRefused},
    {"9:75", kRefused, kRefused, kRefused},
    {"9.99", kRefused, kRefused, kRefused},
    {"8:599", kRefused, kRefused, kRefused},
    {"24:5999", kRefused, kRefused, kRefused},
    {"8.3", kRefused, kRefused, kRefused},
    // A clock's seconds, read and dropped in a file only.
    {"8:30:15", kRefused, 8.30, kRefused},
    {"23:59:59", kRefused, 23.59, kRefused},
    {"8:30:60", kRefused, kRefused, kRefused},
    {"47:59.99", kRefused, kRefused, kRefused},
    // No time at all.
    {"0:-5", kRefused, kRefused, kRefused},
    {"-1", kRefused, kRefused, kRefused},
    {"nan", kRefused, kRefused, kRefused},
    {"inf", kRefused, kRefused, kRefused},
    {"1e308", kRefused, kRefused, kRefused},
    {"1e1", kRefused, kRefused, kRefused},
    {"0x10", kRefused, kRefused, kRefused},
    {"8 : 30", kRefused, kRefused, kRefused},
    {"ab", kRefused, kRefused, kRefused},
    {"9223372036854775807:00", kRefused, kRefused, kRefused},
};

// Types every case of the table as the departure of a screen's day that
// held 18:00 (typed(text) types and leaves the cell), on a day changing at
// 5:00, and checks the stamp kept (stamp()), the cell shown (shown()) and
// that a refused time, and only it, was told by the field's name.
inline void expectStampCases(MsgScript& script, const std::function<void(const QString&)>& typed,
                             const std::function<Currency()>& stamp, const std::function<QString()>& shown)
{
    const QString refused = funcStampEntry(QStringLiteral("x"), hm(5), 1).message.replace(QLatin1Char(','), QLatin1Char('\n'));
    for (const TTimeCase& c : kTimeCases) {
        typed(QStringLiteral("18.00"));
        const int before = script.count();
        typed(QString::fromUtf8(c.text));
        const double kept = c.stamp == kRefused ? 18 : c.stamp;
        EXPECT_EQ(stamp(), hm(kept)) << c.text;
        EXPECT_EQ(shown(), c.stamp != kRefused && c.shown ? QString::fromUtf8(c.shown) : funcTimeDisp(QString::number(kept, 'f', 2)))
            << c.text;
        EXPECT_EQ(script.count() - before, c.stamp == kRefused ? 1 : 0) << c.text;
        if (c.stamp == kRefused && script.count() > before) {
            EXPECT_EQ(script.shown().last().text, refused) << c.text;
        }
    }
}

}  // namespace wd::attendance::test
