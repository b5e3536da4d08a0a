// The fixed rules of pay items: operand signs, the natural attribute of a
// system item by its role or its key, and the hidden system rows.
#include "masters/PayItems.h"

#include <gtest/gtest.h>

using namespace wd::masters;

namespace {

// The link row a new company receives.
ItemLink seedLink()
{
    ItemLink l;
    for (int n = 1; n <= 11; ++n)
        l.kintai[n] = 78 + n;
    for (int n = 12; n <= 14; ++n)
        l.kintai[n] = 100 + n;
    l.kintai[15] = 119;
    l.kintai[16] = 120;
    for (int n = 17; n <= 20; ++n)
        l.kintai[n] = 98 + n;
    for (int n = 1; n <= 14; ++n)
        l.sikyu[n] = 89 + n;
    for (int n = 15; n <= 19; ++n)
        l.sikyu[n] = 106 + n;
    for (int n = 1; n <= 8; ++n)
        l.koujo[n] = 103 + n;
    return l;
}

TEST(PayItemRules, SignsCarryTheKeyWithAtLeastFourDigits)
{
    EXPECT_EQ(itemSignFor(kPayment, 130), "SHIKYU0130");
    EXPECT_EQ(itemSignFor(kPayment, 12345), "SHIKYU12345");
    EXPECT_EQ(itemSignFor(kAttendance, 7), "KINTAI0007");
    EXPECT_EQ(itemSignFor(kDeduction, 1001), "KOUJO1001");
    EXPECT_EQ(itemSignFor(kTotals, 60), "GOUKEI0060");
}

TEST(PayItemRules, NaturalAttributeByRoleThenByKey)
{
    const ItemLink link = seedLink();
    struct Case {
        int key;
        int companyKey;
        int expected;
    };
    const Case cases[] = {
        {14, 1, Attr::Fixed},          // base salary, by its key
        {5, 1, Attr::SpecialCalc},     // paid-leave days left
        {52, 2, Attr::SpecialCalc},    // a totals item
        {28, 2, Attr::SpecialTally},
        {13, 1, Attr::Unused},         // a reserve row
        {26, 1, Attr::Unused},         // companies 1 and 3 hold 26 and 74 unused ...
        {74, 3, Attr::Unused},
        {26, 2, Attr::Formula},        // ... the others calculate them
        {74, 7, Attr::Formula},
        {79, 2, Attr::Variable},       // Kintai1, entry 79
        {114, 1, Attr::SpecialCalc},   // Kintai14, entry 114
        {90, 1, Attr::Formula},        // Sikyu1, entry 90
        {121, 1, Attr::Formula},       // Sikyu15, entry 121
        {106, 1, Attr::SpecialCalc},   // Koujo3, entry 106
        {126, 1, -1},                  // above the installed keys, no role
    };
    for (const Case& c : cases)
        EXPECT_EQ(naturalAttribute(c.key, link, c.companyKey), c.expected) << c.key << " in company " << c.companyKey;
}

TEST(PayItemRules, RolesWithoutANaturalAttribute)
{
    ItemLink link = seedLink();
    link.sikyu[20] = 300;  // position 40
    link.koujo[9] = 301;   // position 49
    link.koujo[20] = 302;  // position 60
    for (int key : {300, 301, 302})
        EXPECT_EQ(naturalAttribute(key, link, 1), -1) << key;
    // A role decides over the item's own key: key 14 at Koujo12 has none.
    link.koujo[12] = 14;
    EXPECT_EQ(naturalAttribute(14, link, 1), -1);
    // A link field of 0 names no item.
    EXPECT_EQ(link.position(0), 0);
}

TEST(PayItemRules, HiddenRowsAreSalaryOnly)
{
    EXPECT_TRUE(isHiddenRow(kSalary, kAttendance, 81));
    EXPECT_TRUE(isHiddenRow(kSalary, kAttendance, 84));
    EXPECT_FALSE(isHiddenRow(kSalary, kAttendance, 85));
    EXPECT_TRUE(isHiddenRow(kSalary, kPayment, 121));
    EXPECT_FALSE(isHiddenRow(kSalary, kPayment, 120));
    EXPECT_FALSE(isHiddenRow(kBonus, kPayment, 121));
    EXPECT_FALSE(isHiddenRow(kSalary, kDeduction, 81));
}

}  // namespace
