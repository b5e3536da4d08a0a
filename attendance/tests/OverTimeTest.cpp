// The 45/60-hour overtime split: what stays in an item and what its links
// receive, day by day over a month.
#include "attendance/OverTime4560.h"
#include "attendance/uSGfunc.h"

#include <gtest/gtest.h>

#include <random>

namespace wd::attendance::test {
namespace {

// Figures are hours and minutes written as a decimal, not fractions of an hour: 10.59 is 10:59,
// and 45.30 is 45:30.
Currency t(double v)
{
    return hm(v);
}

// Each 45/60 link key belongs to one side: kN45 and kN60 take normal overtime, kL45 and kL60
// late-night overtime. The helpers below pick the side by comparing with these keys.
constexpr int kNormal = 10, kNight = 11, kN45 = 90, kL45 = 91, kN60 = 92, kL60 = 93;

TSGKLink links()
{
    TSGKLink l;
    l.Normal45Time = kN45;
    l.Sinya45Time = kL45;
    l.Normal60Time = kN60;
    l.Sinya60Time = kL60;
    return l;
}

// KazeiKubun is 1 on the two overtime items and 0 on the link targets, HousyuGetugaku is 1 on the
// late-night side. An item built without these flags would not show the split which slot is
// overtime and which one receives.
TKomoku item(int key, bool night = false)
{
    TKomoku s;
    s.Komoku = key;
    s.ItemTani = ItemUnit::Time;
    s.KazeiKubun = key == kNormal || key == kNight ? 1 : 0;
    s.HousyuGetugaku = night ? 1 : 0;
    return s;
}

// A header: the overtime items and the chosen links, in the given order.
TKomokuSlots header(std::initializer_list<int> keys)
{
    TKomokuSlots items;
    size_t i = 0;
    for (int k : keys)
        items[i++] = item(k, k == kNight || k == kL45 || k == kL60);
    return items;
}

// Returns -1 for a key that is not on the header. Callers cast the result straight to an index
// only where the key must be there; for links that may be absent, test the sign first, as month()
// does.
int slotOf(const TKomokuSlots& items, int key)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Komoku == key)
            return int(i);
    return -1;
}

// Runs a month of daily overtime on one item; per day the item's value
// and the two links' values.
struct DayResult {
    Currency item, l45, l60;
};
// The running total lives outside the loop and is passed back in each day, while the slots are
// copied afresh from shape, so yesterday's moved hours never count again. legalDay is a zero-based
// index into days; the default -1 matches no day.
std::vector<DayResult> month(const TKomokuSlots& shape, int key, const std::vector<double>& days, int legalDay = -1)
{
    std::vector<DayResult> out;
    Currency total;
    const bool night = key == kNight;
    for (size_t d = 0; d < days.size(); ++d) {
        TKomokuSlots items = shape;
        items[size_t(slotOf(items, key))].Value = t(days[d]);
        funcOverTimeDaySplit(total, items, {}, int(d) == legalDay ? 2 : 0, links());
        // A link that is not on the header is reported as zero, so a test can't tell it from a
        // link that received nothing.
        const int s45 = slotOf(items, night ? kL45 : kN45), s60 = slotOf(items, night ? kL60 : kN60);
        out.push_back({items[size_t(slotOf(items, key))].Value, s45 >= 0 ? items[size_t(s45)].Value : Currency(),
                       s60 >= 0 ? items[size_t(s60)].Value : Currency()});
    }
    return out;
}

TEST(OverTime, TheSplitOfOneValue)
{
    struct Case {
        const char* what;
        double before, value;
        bool has45, has60;
        double stay, o45, o60;
    };
    // In each row stay, over45 and over60 add up to value. Reaching 46:00 triggers the move, but
    // the cut is at 45:00: 36:00 + 10:00 = 46:00 moves 1:00 and keeps 9:00. For 40:00 + 30:00 =
    // 70:00, 5:00 stays, 15:00 lies between 45:00 and 60:00, and 10:00 lies above. Without an
    // over-60 link that part stays in the item and does not fall to the over-45 link.
    const Case cases[] = {
        {"below 46:00 nothing moves", 35, 10.59, true, true, 10.59, 0, 0},
        {"reaching 46:00 moves what is above 45:00", 36, 10, true, true, 9, 1, 0},
        {"a total earlier above 45:00 moves only this day's part", 45.30, 1.30, true, true, 0, 1.30, 0},
        {"across 60:00", 55, 10, true, true, 0, 5, 5},
        {"across both", 40, 30, true, true, 5, 15, 10},
        {"above 60:00", 60, 10, true, true, 0, 0, 10},
        {"no over-60 link keeps that part", 55, 10, true, false, 5, 5, 0},
        {"no over-45 link keeps that part", 55, 10, false, true, 5, 0, 5},
        {"no links", 55, 10, false, false, 10, 0, 0},
        {"a zero value", 70, 0, true, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TOverTimeSplit r = funcOverTimeSplit(t(c.before), t(c.value), c.has45, c.has60);
        EXPECT_EQ(r.stay, t(c.stay)) << c.what;
        EXPECT_EQ(r.over45, t(c.o45)) << c.what;
        EXPECT_EQ(r.over60, t(c.o60)) << c.what;
    }
}

TEST(OverTime, TheTenHourMonthWithLinksBeforeAndAfterTheItem)
{
    // Ten hours a day: day 5 reaches 50:00, day 6 60:00, day 7 70:00.
    for (const TKomokuSlots& shape : {header({kNormal, kN45, kN60}), header({kN60, kN45, kNormal})}) {
        // The second shape puts both links in front of the item, so the result must not depend on
        // whether a link's slot is passed before the overtime that feeds it.
        const std::vector<DayResult> r = month(shape, kNormal, std::vector<double>(7, 10));
        for (int d = 0; d < 4; ++d) {
            EXPECT_EQ(r[size_t(d)].item, t(10));
            EXPECT_EQ(r[size_t(d)].l45, Currency());
        }
        EXPECT_EQ(r[4].item, t(5));
        EXPECT_EQ(r[4].l45, t(5));
        // From 50:00 to 60:00 the whole day lies in the middle band; 60:00 itself does not yet
        // reach the over-60 link.
        EXPECT_EQ(r[5].item, Currency());
        EXPECT_EQ(r[5].l45, t(10));
        EXPECT_EQ(r[6].item, Currency());
        EXPECT_EQ(r[6].l45, Currency());
        EXPECT_EQ(r[6].l60, t(10));
    }
}

TEST(OverTime, MonthsAroundTheThresholds)
{
    const TKomokuSlots shape = header({kNight, kL45, kL60});
    // A month ending between 45:00 and 46:00 moves nothing.
    for (const DayResult& d : month(shape, kNight, {20, 20, 5.30}))
        EXPECT_EQ(d.l45, Currency());
    // 45:30 on one day, 47:00 two days later: the day crossing 46:00 moves
    // its part above 45:30.
    const std::vector<DayResult> r = month(shape, kNight, {40, 5.30, 0, 1.30});
    // 40:00 + 5:30 = 45:30 stays below 46:00, so nothing moves that day. The last day brings 47:00
    // and gives up its whole 1:30; the 0:30 above 45:00 from the second day is not taken back
    // later.
    EXPECT_EQ(r[3].item, Currency());
    EXPECT_EQ(r[3].l45, t(1.30));
    // Legal-holiday overtime does not count.
    const std::vector<DayResult> h = month(shape, kNight, {40, 10, 10}, 1);
    // The total stays at 40:00 over the holiday, so the next ten hours run from 40:00 to 50:00 and
    // split 5:00 and 5:00. Had the holiday counted, all ten would have moved.
    EXPECT_EQ(h[1].item, t(10));
    EXPECT_EQ(h[1].l45, Currency());
    EXPECT_EQ(h[2].item, t(5));
    EXPECT_EQ(h[2].l45, t(5));
    EXPECT_EQ(month(shape, kNight, {50})[0].l45, t(5));
    // A normal item does not feed the late-night links.
    const TKomokuSlots mixed = header({kNormal, kL45});
    const std::vector<DayResult> m = month(mixed, kNormal, {50});
    EXPECT_EQ(m[0].item, t(50)) << "no normal link on the header";
}

TEST(OverTime, HandValuesCountAndNotLinks)
{
    TKomokuSlots items = header({kNormal, kN45});
    items[0].Value = t(2);
    items[1].Value = t(3);  // a link's own figure is not overtime
    TOverTimeHand hand;
    // The index is the slot, here the normal item. The hand figure replaces the 2:00 worked
    // instead of adding to it, and the link's 3:00 is overwritten by the 5:00 moved.
    hand[0] = t(50);
    Currency total;
    funcOverTimeDaySplit(total, items, hand, 0, links());
    EXPECT_EQ(total, t(50));
    EXPECT_EQ(items[0].Value, t(45));
    EXPECT_EQ(items[1].Value, t(5));
}

TEST(OverTime, ItemAndLinksAddUpToTheOvertimeWorked)
{
    // The fixed seed gives the same months on each run, so a reported run and day can be
    // reproduced.
    std::mt19937 rng(20240131);
    std::uniform_int_distribution<int> minutes(0, 6 * 60);
    for (int run = 0; run < 200; ++run) {
        // Remainders of 2 and 3 are combined so that both slot orders are met with one item in use
        // and with two.
        const bool twoItems = run % 2 == 0;
        TKomokuSlots shape = run % 3 == 0 ? header({kN45, kNormal, kNight, kL60, kN60, kL45})
                                          : header({kNormal, kNight, kN45, kN60, kL45, kL60});
        Currency total, worked, kept, moved;
        for (int d = 0; d < 31; ++d) {
            TKomokuSlots items = shape;
            const Currency a = funcMinutesToHM(minutes(rng)), b = twoItems ? funcMinutesToHM(minutes(rng)) : Currency();
            items[size_t(slotOf(items, kNormal))].Value = a;
            items[size_t(slotOf(items, kNight))].Value = b;
            funcOverTimeDaySplit(total, items, {}, 0, links());
            // Sums go through funcTimeAdd because minutes carry at 60: 0.30 and 0.30 make 1.00,
            // which plain addition would give as 0.60.
            Currency day;
            for (int key : {kNormal, kNight, kN45, kN60, kL45, kL60})
                day = funcTimeAdd(day, items[size_t(slotOf(items, key))].Value);
            ASSERT_EQ(day, funcTimeAdd(a, b)) << "run " << run << " day " << d;
            worked = funcTimeAdd(worked, funcTimeAdd(a, b));
            kept = funcTimeAdd(kept, funcTimeAdd(items[size_t(slotOf(items, kNormal))].Value, items[size_t(slotOf(items, kNight))].Value));
            for (int key : {kN45, kN60, kL45, kL60})
                moved = funcTimeAdd(moved, items[size_t(slotOf(items, key))].Value);
        }
        EXPECT_EQ(funcTimeAdd(kept, moved), worked);
        EXPECT_EQ(total, worked);
        // With every link on the header the items keep at least 45 hours
        // and less than 46 once the month reached 46.
        const int w = funcHMToMinutes(worked), k = funcHMToMinutes(kept);
        // The kept hours end at 45:00 or at an earlier total between 45:00 and 46:00. From 44:00 a
        // 3:00 day keeps 1:00, giving 45:00; from 45:30 a 1:00 day moves whole and 45:30 remains.
        if (w >= 46 * 60) {
            EXPECT_GE(k, 45 * 60);
            EXPECT_LT(k, 46 * 60);
        } else {
            EXPECT_EQ(k, w);
        }
    }
}

}  // namespace
}  // namespace wd::attendance::test
