#include "foundation/core/uGfunc.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace wd;

namespace {

enum class Rule { Up, Off, Down, Gosya, Percent };

struct RoundCase {
    Rule rule;
    int digit;
    double value;
    double expected;
    double percent = 0;
};

double apply(const RoundCase& c)
{
    switch (c.rule) {
    case Rule::Up:
        return funcRoundUp(c.digit, c.value);
    case Rule::Off:
        return funcRoundOff(c.digit, c.value);
    case Rule::Down:
        return funcRoundDown(c.digit, c.value);
    case Rule::Gosya:
        return funcRoundGosya(c.digit, c.value);
    case Rule::Percent:
        return funcRoundPercent(c.digit, c.value, c.percent);
    }
    return NAN;
}

const char* name(Rule r)
{
    static const char* names[] = {"Up", "Off", "Down", "Gosya", "Percent"};
    return names[int(r)];
}

TEST(Rounding, EveryRuleAtTheDigitPositionsInUse)
{
    const RoundCase cases[] = {
        {Rule::Up, 1, 2.0000005, 2},        // within the tolerance of a step
        {Rule::Up, 1, 2.3, 3},
        {Rule::Up, 1, -2.3, -2},
        {Rule::Up, 1, -2.9999995, -3},
        {Rule::Up, 2, 1.21, 1.3},
        {Rule::Up, 3, 1.2341, 1.24},
        {Rule::Up, 0, 15, 20},
        {Rule::Up, -1, 101, 200},
        {Rule::Up, 1, 2, 2},
        {Rule::Up, 1, 0, 0},
        {Rule::Up, 1, 1.1 * 100, 110},      // 110.00000000000001
        {Rule::Up, 1, 1e-10, 0},            // noise above zero stays zero
        {Rule::Up, 1, 0.0000011, 1},        // beyond the tolerance
        {Rule::Off, 1, 2.5, 3},
        {Rule::Off, 1, -2.5, -3},
        {Rule::Off, 1, 2.4999, 2},
        {Rule::Off, 0, 15, 20},
        {Rule::Off, 0, 14, 10},
        {Rule::Off, -1, 150, 200},
        {Rule::Off, -1, -149, -100},
        {Rule::Off, 2, 1.25, 1.3},
        {Rule::Off, 3, 1.005, 1.01},        // 1.00499999999999989 in binary
        {Rule::Off, 1, 0, 0},
        {Rule::Down, 1, 3 - 0.0000005, 3},
        {Rule::Down, 1, -2.3, -3},
        {Rule::Down, 1, 2.9, 2},
        {Rule::Down, 1, -2, -2},
        {Rule::Down, 1, -3.0000005, -3},
        {Rule::Down, 0, 19, 10},
        {Rule::Down, -1, 199, 100},
        {Rule::Down, 2, 1.29, 1.2},
        {Rule::Down, 3, -1.2341, -1.24},
        {Rule::Down, 1, 0.57 * 100, 57},    // 56.999999999999993
        {Rule::Down, 1, -1e-10, 0},         // noise below zero stays zero
        {Rule::Down, 1, -0.0000011, -1},
        {Rule::Gosya, 1, 100.50, 100},
        {Rule::Gosya, 1, 100.509, 100},
        {Rule::Gosya, 1, 100.51, 101},
        {Rule::Gosya, 1, 100.0, 100},
        {Rule::Gosya, 1, -100.7, -101},
        {Rule::Gosya, 1, -100.2, -101},     // a negative fraction always goes down
        {Rule::Gosya, 2, 1.251, 1.3},
        {Rule::Gosya, 0, 155, 150},
        {Rule::Percent, 1, 10.3, 10, 40},
        {Rule::Percent, 1, 10.4, 11, 40},
        {Rule::Percent, 1, 10.49, 10, 50},
        {Rule::Percent, 1, 10.5, 11, 50},
        {Rule::Percent, 1, 10.0, 10, 0},
        {Rule::Percent, 1, 10.01, 11, 0},
        {Rule::Percent, 1, 10.99, 10, 100},
        {Rule::Percent, 1, -10.3, -11, 40},
        {Rule::Percent, -1, 1250, 1300, 50},
    };
    for (const RoundCase& c : cases) {
        const double r = apply(c);
        EXPECT_EQ(r, c.expected) << name(c.rule) << "(" << c.digit << ", " << c.value << ")";
        EXPECT_FALSE(std::signbit(r) && r == 0) << "negative zero from " << name(c.rule) << " " << c.value;
    }
}

TEST(Rounding, PremiumsOfARealPayslipComeOutInWholeYen)
{
    // Half of 300,000 yen at 49.8 per mille: the employee's share of a
    // health premium, where fractions below half a yen go down.
    const double share = 300000 * 49.8 / 1000 / 2;
    EXPECT_EQ(funcRoundPercent(1, share, 50), 7470);
    const double odd = 283000 * 91.5 / 1000 / 2;  // 12947.25
    EXPECT_EQ(funcRoundPercent(1, odd, 50), 12947);
    EXPECT_EQ(funcRoundUp(1, odd), 12948);
    EXPECT_EQ(funcRoundOff(1, odd), 12947);
}

TEST(Rounding, PowerAndFrac4)
{
    EXPECT_EQ(funcPower(10, 2), 100);
    EXPECT_EQ(funcPower(10, -1), 0.1);
    EXPECT_EQ(funcPower(5, 0), 1);
    EXPECT_EQ(funcPower(0, 5), 0);
    EXPECT_EQ(funcPower(0, 0), 0);
    EXPECT_DOUBLE_EQ(funcPower(2, 0.5), std::sqrt(2.0));

    struct Case {
        double value;
        double expected;
    };
    const Case cases[] = {
        {1.23456, 0.2346}, {-1.23456, -0.2346}, {2.0, 0}, {1.99999, 0}, {7.25, 0.25}, {-7.25, -0.25},
        {0.00004, 0}, {-0.00004, 0}, {12.3001, 0.3001}, {8.5, 0.5},
    };
    for (const Case& c : cases) {
        const double f = funcFrac4(c.value);
        EXPECT_EQ(f, c.expected) << c.value;
        EXPECT_FALSE(std::signbit(f) && f == 0) << c.value;
    }
}

}  // namespace
