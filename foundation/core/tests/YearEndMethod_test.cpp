// The method the year-end adjustment takes an employee by: a leaver's by
// his leaving, whatever his master says.
#include "foundation/core/YearEndMethod.h"

#include <gtest/gtest.h>

using namespace wd;

namespace {

TEST(YearEndMethod, ALeaverByTheReferenceDateIsAdjustedOnHisOwnOrNotAtAll)
{
    const TDateTime kijunbi = encodeDate(2026, 12, 20);
    const struct Case {
        const char* what;
        int stored, syugyoKbn;
        TDateTime left;
        bool gone;  // left by the reference date
        int method;
    } cases[] = {
        {"in employment: his own method", 0, 0, 0, false, 0},
        {"in employment with a bonus round", 2, 0, 0, false, 2},
        {"on leave, a leave date set", 0, 3, encodeDate(2026, 6, 1), false, 0},
        {"left with his adjustment before the date", 0, 2, encodeDate(2026, 12, 15), true, 5},
        {"left with his adjustment on the date", 1, 2, kijunbi, true, 5},
        {"left with his adjustment after the date", 0, 2, encodeDate(2026, 12, 21), false, 0},
        {"left with his adjustment, no date", 0, 2, 0, true, 5},
        {"left by death", 0, 5, encodeDate(2026, 8, 1), true, 5},
        {"left by death, not adjusted on his master", 6, 5, encodeDate(2026, 8, 1), true, 5},
        {"left without his adjustment", 0, 1, encodeDate(2026, 12, 15), true, 6},
        {"left without it, adjusted on his own on his master", 5, 1, encodeDate(2026, 3, 31), true, 6},
        {"left without it after the date", 5, 1, encodeDate(2027, 1, 10), false, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(funcNenchoTaisyoku(c.syugyoKbn, c.left, kijunbi), c.gone) << c.what;
        EXPECT_EQ(funcNenchoHouhou(c.stored, c.syugyoKbn, c.left, kijunbi), c.method) << c.what;
    }
}

}  // namespace
