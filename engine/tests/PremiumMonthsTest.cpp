// The number of months' premiums a payment collects, one table of cases.
#include "engine/PremiumMonths.h"

#include <gtest/gtest.h>

namespace wd {
namespace {

// Shortens a date so that a case fits on one or two lines. The month counts from 1: d(2024, 5, 31)
// is 31 May.
TDateTime d(int y, int m, int day) { return encodeDate(y, m, day); }

// The rows fill this struct by position, and a plain 0 fits several neighbouring columns. A member
// inserted in the middle would shift the values after it, so the rows must be changed together
// with the struct.
struct Case {
    const char* what;
    int status;
    // A 0 stands for an empty date. The leave column has two uses: the leaving date in the rule B
    // rows, and the first day of leave in the rule C rows, where leaveEnd closes it. With leaveEnd
    // 0 the leave is still running, so the payment of 25 May 2021 collects 0 months, against 1
    // when the leave ended on 31 March 2021.
    TDateTime join, leave, leaveEnd, acquired;
    // Closing day, pay day and collection rule. With closing day 25 and pay day 10 the payment
    // falls before that month's closing, which lets more months gather: joined and insured on 26
    // April, paid on 10 June, gives 3 months under rule 0 and 2 under rule 1.
    int simebi, sikyubi, c;
    bool bonus;
    // The full date of the payment. The bonus rows pay on the 10th although their pay day is 25,
    // so the date can't be worked out from sikyubi.
    TDateTime paid;
    int expected;
};

// Rows come in near pairs that differ by one day or one code, so that a shifted boundary fails on
// one side. With closing day 20, joining on 20 May gives 1 month on 25 June and joining on 21 May
// gives 2.
TEST(PremiumMonths, CaseTable)
{
    // Built here, not at load time: the dates need the date routines ready.
    const TDateTime longAgo = encodeDate(2010, 4, 1);
    // In the rule B rows the last day of a month is the edge: under rule 2, leaving on 31 May
    // gives 2 months at the June payment and leaving on 30 May gives 1. The January rows make the
    // count step back over the year's end.
    const Case kCases[] = {
    // Rule A: employed.
    {"W0 salary c0", 0, longAgo, 0, 0, longAgo, 20, 25, 0, false, d(2024, 6, 25), 1},
    {"W0 salary c2", 0, longAgo, 0, 0, longAgo, 20, 25, 2, false, d(2024, 6, 25), 1},
    {"empty acquisition", 0, longAgo, 0, 0, 0, 20, 25, 1, false, d(2024, 6, 25), 1},
    {"W0 bonus", 0, longAgo, 0, 0, longAgo, 20, 25, 2, true, d(2024, 7, 10), 1},
    {"K1 W2 late entry", 0, d(2024, 5, 21), 0, 0, d(2024, 5, 10), 20, 25, 0, false, d(2024, 6, 25), 2},
    {"K1 W2 entry on closing", 0, d(2024, 5, 20), 0, 0, d(2024, 5, 10), 20, 25, 0, false, d(2024, 6, 25), 1},
    {"K1 W3 c0", 0, d(2024, 6, 10), 0, 0, d(2024, 6, 10), 20, 25, 0, false, d(2024, 6, 25), 1},
    {"K1 W3 c1", 0, d(2024, 6, 10), 0, 0, d(2024, 6, 10), 20, 25, 1, false, d(2024, 6, 25), 0},
    {"K1 W3 c2", 0, d(2024, 6, 10), 0, 0, d(2024, 6, 10), 20, 25, 2, false, d(2024, 6, 25), 0},
    {"K1 W4", 0, d(2024, 7, 1), 0, 0, d(2024, 7, 1), 20, 25, 0, false, d(2024, 6, 25), 0},
    {"K3 W1 late entry c0", 0, d(2024, 4, 26), 0, 0, d(2024, 4, 26), 25, 10, 0, false, d(2024, 6, 10), 3},
    {"K3 W1 late entry c1", 0, d(2024, 4, 26), 0, 0, d(2024, 4, 26), 25, 10, 1, false, d(2024, 6, 10), 2},
    {"K3 W1 early entry", 0, d(2024, 4, 25), 0, 0, d(2024, 4, 26), 25, 10, 0, false, d(2024, 6, 10), 1},
    {"K1 W1 c0", 0, d(2024, 4, 26), 0, 0, d(2024, 4, 26), 20, 25, 0, false, d(2024, 6, 25), 1},
    {"W2 c2", 0, d(2024, 5, 2), 0, 0, d(2024, 5, 2), 20, 25, 2, false, d(2024, 6, 25), 0},
    {"bonus before acquisition", 0, d(2024, 7, 11), 0, 0, d(2024, 7, 11), 20, 25, 0, true, d(2024, 7, 10), 0},
    {"on leave with pay uses A", 4, longAgo, d(2024, 1, 1), 0, longAgo, 20, 25, 0, false, d(2024, 6, 25), 1},
    {"other collection rule", 0, d(2024, 6, 10), 0, 0, d(2024, 6, 10), 20, 25, 5, false, d(2024, 6, 25), 1},
    {"January pay month", 0, d(2023, 11, 21), 0, 0, d(2023, 11, 10), 20, 25, 0, false, d(2024, 1, 25), 1},
    {"January pay month W2", 0, d(2023, 12, 21), 0, 0, d(2023, 12, 10), 20, 25, 0, false, d(2024, 1, 25), 2},
    // Rule B: left.
    {"K2 c2 left on E1", 1, longAgo, d(2024, 5, 31), 0, longAgo, 99, 25, 2, false, d(2024, 6, 25), 2},
    {"K2 c2 left before E1", 2, longAgo, d(2024, 5, 30), 0, longAgo, 99, 25, 2, false, d(2024, 6, 25), 1},
    {"K2 c2 left in month, long insured", 1, longAgo, d(2024, 6, 15), 0, d(2024, 3, 1), 99, 25, 2, false,
     d(2024, 6, 25), 1},
    {"K2 c2 left in month, insured in May", 1, longAgo, d(2024, 6, 15), 0, d(2024, 5, 10), 99, 25, 2, false,
     d(2024, 6, 25), 0},
    {"K1 c1 left 31 May", 1, longAgo, d(2024, 5, 31), 0, longAgo, 20, 25, 1, false, d(2024, 6, 25), 1},
    {"K1 c1 left 25 May", 1, longAgo, d(2024, 5, 25), 0, longAgo, 20, 25, 1, false, d(2024, 6, 25), 0},
    {"K1 c1 left 15 May", 1, longAgo, d(2024, 5, 15), 0, longAgo, 20, 25, 1, false, d(2024, 6, 25), 1},
    {"K1 c1 left 30 June", 5, longAgo, d(2024, 6, 30), 0, longAgo, 20, 25, 1, false, d(2024, 6, 25), 1},
    {"K1 c1 left 1 July: rule A", 1, longAgo, d(2024, 7, 1), 0, longAgo, 20, 25, 1, false, d(2024, 6, 25), 1},
    {"K1 c0 left on E0, W2 late entry", 1, d(2024, 5, 21), d(2024, 6, 30), 0, d(2024, 5, 10), 20, 25, 0, false,
     d(2024, 6, 25), 2},
    {"K3 c0 left on E0, W1 late entry", 1, d(2024, 4, 26), d(2024, 6, 30), 0, d(2024, 4, 26), 25, 10, 0, false,
     d(2024, 6, 10), 3},
    {"K3 c2 left between C1 and E1, W2", 1, longAgo, d(2024, 5, 28), 0, d(2024, 5, 1), 25, 10, 2, false,
     d(2024, 6, 10), 0},
    {"empty leaving date: first class", 1, longAgo, 0, 0, longAgo, 20, 25, 0, false, d(2024, 6, 25), 1},
    {"bonus, left at month end", 1, longAgo, d(2024, 7, 31), 0, longAgo, 20, 25, 0, true, d(2024, 7, 10), 1},
    {"bonus, left 30 July", 1, longAgo, d(2024, 7, 30), 0, longAgo, 20, 25, 0, true, d(2024, 7, 10), 0},
    {"bonus, left before it", 1, longAgo, d(2024, 7, 9), 0, longAgo, 20, 25, 0, true, d(2024, 7, 10), 0},
    // Rule C: maternity or child-care leave from 10 April 2020 to 31 March 2021.
    {"C salary April 2020", 6, longAgo, d(2020, 4, 10), d(2021, 3, 31), longAgo, 20, 25, 1, false,
     d(2020, 4, 25), 1},
    {"C salary May 2020", 6, longAgo, d(2020, 4, 10), d(2021, 3, 31), longAgo, 20, 25, 1, false, d(2020, 5, 25), 0},
    {"C salary April 2021", 6, longAgo, d(2020, 4, 10), d(2021, 3, 31), longAgo, 20, 25, 1, false,
     d(2021, 4, 25), 0},
    {"C salary May 2021", 6, longAgo, d(2020, 4, 10), d(2021, 3, 31), longAgo, 20, 25, 1, false, d(2021, 5, 25), 1},
    {"C open leave", 6, longAgo, d(2020, 4, 10), 0, longAgo, 20, 25, 1, false, d(2021, 5, 25), 0},
    {"C bonus before", 6, longAgo, d(2020, 4, 10), d(2021, 3, 31), longAgo, 20, 25, 1, true, d(2020, 3, 10), 1},
    {"C bonus during", 6, longAgo, d(2020, 4, 10), d(2021, 3, 31), longAgo, 20, 25, 1, true, d(2020, 7, 10), 0},
    {"C bonus after", 6, longAgo, d(2020, 4, 10), d(2021, 3, 31), longAgo, 20, 25, 1, true, d(2021, 4, 10), 1},
    {"C lag across the year", 6, longAgo, d(2020, 11, 10), 0, longAgo, 20, 25, 2, false, d(2020, 12, 25), 1},
    {"C lag across the year, after", 6, longAgo, d(2020, 11, 10), 0, longAgo, 20, 25, 2, false, d(2021, 1, 25), 0},
    {"status 7", 7, longAgo, 0, 0, d(2030, 1, 1), 20, 25, 0, false, d(2024, 6, 25), 1},
    };
    for (const Case& c : kCases) {
        // A new case for each row, so that no date or flag of the row before it is left over.
        PremiumCase p;
        p.syugyoKbn = c.status;
        p.nyusyaDay = c.join;
        p.taisyokuDay = c.leave;
        p.kyusyokuEDay = c.leaveEnd;
        p.getDay = c.acquired;
        p.simebi = c.simebi;
        p.sikyubi = c.sikyubi;
        p.cyousyuTaisyo = c.c;
        p.bonus = c.bonus;
        p.payDate = c.paid;
        // An EXPECT lets the loop go on after a failure, so one run reports every wrong row, each
        // by its label.
        EXPECT_EQ(premiumMonths(p), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace wd
