// The cells of the pay item list: attribute captions by role, the
// unit-price columns of formula items, and the marks of guarded flags.
#include "masters/PayItemMaster.h"
#include "masters/PayItemPrint.h"

#include <gtest/gtest.h>

using namespace wd::masters;

namespace {

// Takes the defaults of newPayItem and overwrites the key, name and attribute. A field that a test
// does not set itself still holds its default for that kind and group.
RowValues item(int key, int kind, int group, int attr)
{
    RowValues r = newPayItem(kind, group, 0);
    r.set(QStringLiteral("SearchKey"), key).set(QStringLiteral("ItemMei"), QStringLiteral("項目")).set(QStringLiteral("ItemAttr"), attr);
    return r;
}

TEST(PayItemPrintCells, AttributesByRoleAndKey)
{
    // The two links give keys 114 and 100 a role, and the other keys below have none. Stored
    // attribute 1 prints as 変動 for key 60, but as 特別計算 for key 114 and 特別変動 for key 3. The caption
    // therefore cannot be read from ItemAttr alone.
    ItemLink link;
    link.kintai[14] = 114;
    link.sikyu[11] = 100;
    struct Case {
        int key, group, attr;
        const char* expected;
    };
    const Case cases[] = {
        {3, kAttendance, 1, "特別変動"},  {114, kAttendance, 1, "特別計算"}, {60, kAttendance, 1, "変動"},
        {53, kTotals, 6, "特別計算"},     {54, kTotals, 7, "特別集計"},     {100, kPayment, 1, "特別変動"},
        {200, kPayment, 5, "未使用"},     {201, kDeduction, 2, "現物固定"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(payItemPrintCells(item(c.key, kSalary, c.group, c.attr), link, {}).attribute, QString::fromUtf8(c.expected))
            << c.key;
}

TEST(PayItemPrintCells, UnitPriceColumnsOfFormulaItems)
{
    ItemLink link;
    link.sikyu[1] = 90;
    RowValues personal = item(300, kSalary, kPayment, Attr::Formula);
    personal.set(QStringLiteral("KeisanKubun"), 0).set(QStringLiteral("ItemKind"), 7).set(QStringLiteral("HasuuKubun"), 2);
    // The third argument maps item keys to names: ItemKind 7 is looked up there and prints 出勤日数.
    PayItemPrintCells c = payItemPrintCells(personal, link, {{7, QStringLiteral("出勤日数")}});
    EXPECT_EQ(c.priceKind, QStringLiteral("個人単価"));
    EXPECT_EQ(c.itemKind, QStringLiteral("出勤日数"));
    EXPECT_EQ(c.rounding, QStringLiteral("四捨五入"));
    // An item kind that names no item prints empty.
    EXPECT_EQ(payItemPrintCells(personal, link, {}).itemKind, QString());
    // ItemKind stays 7, and the name map is empty as in the check above. That check printed an
    // empty cell and this one prints a dash, so the dash comes from KeisanKubun 1 and not from a
    // failed lookup.
    RowValues unitPrice = personal;
    unitPrice.set(QStringLiteral("KeisanKubun"), 1);
    c = payItemPrintCells(unitPrice, link, {});
    EXPECT_EQ(c.priceKind, QStringLiteral("計算単価"));
    EXPECT_EQ(c.itemKind, QStringLiteral("－"));
    // The daily and hourly wages and the item at Sikyu1 show none.
    for (int key : {15, 16, 20, 90})
        EXPECT_EQ(payItemPrintCells(item(key, kSalary, kPayment, Attr::Formula), link, {}).priceKind, QStringLiteral("－")) << key;
}

TEST(PayItemPrintCells, GuardedFlagsAndTheLag)
{
    RowValues pay = item(300, kSalary, kPayment, Attr::Fixed);
    pay.set(QStringLiteral("KazeiKubun"), true).set(QStringLiteral("KoyouHoken"), false).set(QStringLiteral("UseKubun13"), false);
    // PrintFlg runs against the other flags: false prints the circle and true leaves the cell
    // empty.
    pay.set(QStringLiteral("SokyuObj"), true).set(QStringLiteral("SyoukyuLag"), 3).set(QStringLiteral("PrintFlg"), false);
    const PayItemPrintCells salary = payItemPrintCells(pay, {}, {});
    // These names index the flags array, so their order must match the order in which
    // payItemPrintCells fills it.
    enum { Kazei, Housyu, Getuhen, Koyou, Syouyo, Hiwari, KyuSikyu, KyuKoujo, Insatu, Yakuin, Sokyu };
    EXPECT_EQ(salary.flags[Kazei], QStringLiteral("○"));
    EXPECT_EQ(salary.flags[Koyou], QString());
    EXPECT_EQ(salary.flags[Yakuin], QStringLiteral("－"));  // may not be changed
    EXPECT_EQ(salary.flags[KyuKoujo], QStringLiteral("－"));
    EXPECT_EQ(salary.flags[Insatu], QStringLiteral("○"));    // printed
    EXPECT_EQ(salary.lag, QStringLiteral("3"));
    // Only the kind changes. SyoukyuLag still holds 3, yet the bonus item prints a dash, so the
    // kind decides whether the lag is shown.
    pay.set(QStringLiteral("ShikyuKubun"), kBonus);
    const PayItemPrintCells bonus = payItemPrintCells(pay, {}, {});
    EXPECT_EQ(bonus.flags[Housyu], QStringLiteral("－"));
    EXPECT_EQ(bonus.lag, QStringLiteral("－"));
    RowValues attendance = item(301, kSalary, kAttendance, Attr::Variable);
    // KazeiKubun is set to show that an attendance item prints the dash whatever the row stores.
    attendance.set(QStringLiteral("PrintFlg"), true).set(QStringLiteral("KazeiKubun"), true);
    const PayItemPrintCells a = payItemPrintCells(attendance, {}, {});
    EXPECT_EQ(a.flags[Kazei], QStringLiteral("－"));
    EXPECT_EQ(a.flags[Insatu], QString());
    EXPECT_EQ(a.insurance, QStringLiteral("普通残業"));
}

}  // namespace
