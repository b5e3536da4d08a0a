// The month lists on a company made by the set-up: who and what is
// gathered, the paid-leave balance rows, the bonus multiplier row, the
// recalculation of the month in process, the period texts and the text
// file byte for byte.
#include "payreports/MaskedAmount.h"
#include "payreports/MonthList.h"
#include "payreports/tests/MonthListFixture.h"
#include "payreports/uSortBumon.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/TextLines.h"
#include "platform/core/NumberMask.h"

#include <QFile>
#include <QTemporaryDir>

namespace wd::payreports::test {
namespace {

using MonthLists = MonthListCompany;

TEST_F(MonthLists, WhoIsListedAndInWhichOrder)
{
    // Each added employee lacks one thing: 0004 the register row, 0005 a payslip, 0006 an existing
    // department. Whatever else a list might require is given, so an absence has one cause.
    employee(4, "0004", "丁", 1);          // no paid-leave register row
    employee(5, "0005", "戊", 1);          // no payslip in the months
    employee(6, "0006", "己", 99);         // no department
    paidLeave(5, 1, 0);
    paidLeave(6, 1, 0);
    salary(4, 6, 1, 0, 0, 1, 0, 0);
    salary(6, 6, 1, 0, 0, 1, 0, 0);

    // The check list needs the register row and so drops 0004, which the attendance list below
    // keeps. 0005 and 0006 are in neither.
    EXPECT_EQ(codes(gathered(MonthListKind::Kakunin, 0, {6}, 0)), QStringList({"0001", "0002", "0003"}));
    // A further gathering in the same test always comes after this call; keep that order when
    // adding a case.
    procSortBumonDelete();
    EXPECT_EQ(codes(gathered(MonthListKind::Kintai, 0, {6}, 0)), QStringList({"0001", "0002", "0003", "0004"}));
    procSortBumonDelete();
    // 0001 leads because its 営業部 comes before the employees directly in 本社, 0002 and 0004. 工場 with
    // 0003 is last.
    EXPECT_EQ(codes(gathered(MonthListKind::Kintai, 0, {6}, 1)), QStringList({"0001", "0002", "0004", "0003"}));
    procSortBumonDelete();
    // Report groups come first and codes order the employees within them, so 0002, the only 日給月給者,
    // moves to the end.
    EXPECT_EQ(codes(gathered(MonthListKind::Kintai, 0, {6}, 2)), QStringList({"0001", "0003", "0004", "0002"}));
    procSortBumonDelete();
    EXPECT_EQ(codes(gathered(MonthListKind::Kintai, 0, {5}, 0)), QStringList({"0001"}));
    procSortBumonDelete();
    // The choice is given as 3, 1 but listed by code: the order of the chosen keys has no effect.
    EXPECT_EQ(codes(gathered(MonthListKind::Kintai, 0, {6}, 0, {3, 1})), QStringList({"0001", "0003"}));
}

TEST_F(MonthLists, ItemRowsOfEachList)
{
    item(7, {{"PrintFlg", false}, {"ItemAttr", 5}});  // hidden from the entry lists
    // Item 7 is made visible with ItemAttr 5 and still stays out here and in the attendance list.
    // kFamily has ItemAttr 0, which hides it from this list but not from the payment and deduction
    // list.
    EXPECT_EQ(keys(gathered(MonthListKind::Kakunin, 0, {6}, 0)), QList<int>({kDays, kLeft, kOvertime, kBasePay, kTax}));
    procSortBumonDelete();
    EXPECT_EQ(keys(gathered(MonthListKind::Kintai, 0, {6}, 0)), QList<int>({kDays, kLeft, kOvertime}));
    procSortBumonDelete();
    EXPECT_EQ(keys(gathered(MonthListKind::SikyuKoujyo, 0, {6}, 0)), QList<int>({kBasePay, kFamily, kTax}));
    procSortBumonDelete();

    TMonthListChoice c;
    c.months = {6};
    c.employees = {1};
    // Clearing this tick alone removes both payments and leaves the tax. The same choice is
    // changed step by step below, so sikyu stays off in the later lists.
    c.sikyu = false;
    TMonthListData noPay(funcMonthListShape(MonthListKind::SikyuKoujyo, 0), c);
    noPay.gather();
    EXPECT_EQ(keys(noPay), QList<int>({kTax}));
    procSortBumonDelete();
    c.koujo = c.goukei = false;
    TMonthListData nothing(funcMonthListShape(MonthListKind::SikyuKoujyo, 0), c);
    nothing.gather();
    EXPECT_TRUE(nothing.items.isEmpty()) << "nothing ticked lists no item";
    procSortBumonDelete();
    // In report-group order the ticks do not count.
    c.sortKind = 2;
    // The choice still has its three ticks off, yet all three items are back.
    TMonthListData byGroup(funcMonthListShape(MonthListKind::SikyuKoujyo, 0), c);
    byGroup.gather();
    EXPECT_EQ(keys(byGroup), QList<int>({kBasePay, kFamily, kTax}));
}

TEST_F(MonthLists, PaidLeaveBalanceByFinalisedMonthAndOrder)
{
    // Employee 1 has a different number in each source, so a value tells where it was read: 12 in
    // the register, 4 on the June payslip, 3 on the May one. Two months together show a blank, and
    // so does the total, because a balance is not a sum.
    struct Case {
        MonthListKind list;
        QList<int> months;
        int sortKind;
        QStringList values;  // employee 1's column, then the total's
    } cases[] = {
        // The open month from the register, the finalised one from the payslip.
        {MonthListKind::Kakunin, {6}, 0, {"12", "-"}},
        {MonthListKind::Kakunin, {5}, 0, {"3", "-"}},
        {MonthListKind::Kakunin, {5, 6}, 0, {"-", "-"}},
        // Report-group order and the attendance list show the payslip's.
        {MonthListKind::Kakunin, {6}, 2, {"4", "-"}},
        {MonthListKind::Kintai, {5}, 0, {"3", "-"}},
        {MonthListKind::Kintai, {5, 6}, 0, {"-", "-"}},
    };
    ASSERT_TRUE(funcTableOpen(QStringLiteral("test")));
    for (const Case& c : cases) {
        TMonthListData d = gathered(c.list, 0, c.months, c.sortKind, {1});
        // Only employee 1 is gathered, which leaves two columns: the employee's and the grand
        // total, or in order 2 the group's.
        const QList<TMLColumn> cols = funcMonthListColumns(d, TMonthListPayslips(d), false);
        EXPECT_EQ(row(d, cols, kLeft), c.values) << int(c.list) << " " << c.months.size() << " " << c.sortKind;
        procSortBumonDelete();
    }
}

TEST_F(MonthLists, TimesAddByHoursAndMinutesOnlyWhenTheCompanySaysSo)
{
    // The set-up has TimeTani 1, so May's 1.30 and June's 7.45 add as times: 75 minutes carry one
    // hour and give 9.15.
    TMonthListData d = gathered(MonthListKind::Kakunin, 0, {5, 6}, 0, {1});
    EXPECT_EQ(row(d, funcMonthListColumns(d, TMonthListPayslips(d), false), kOvertime), QStringList({"9.15", "9.15"}));
    procSortBumonDelete();
    KaisyaDef.TimeTani = 0;
    // The list is gathered afresh after the setting has changed, and 1.30 + 7.45 is now the
    // decimal sum 8.75.
    d = gathered(MonthListKind::Kakunin, 0, {5, 6}, 0, {1});
    EXPECT_EQ(row(d, funcMonthListColumns(d, TMonthListPayslips(d), false), kOvertime), QStringList({"8.75", "8.75"}));
}

TEST_F(MonthLists, TheBonusCheckListLeadsWithTheMultiplierAndWritesNoItem)
{
    setBonusRounds({encodeDate(2024, 7, 10)});
    KaisyaDef.SyoyoSyoriKai = 1;
    // The set-up sets PrintFlg on every item, which hides it, so the bonus item has to be made
    // visible here.
    item(kBonus, {{"PrintFlg", false}});
    // Both employees are in report group 1, so each of the two orders gives three columns: two
    // employees and one total.
    for (int syain : {1, 3})
        payslip(syain, 1, 1, {{"SikyuKey1", kBonus}, {"SikyuKin1", 500000}, {"SyoyoRitu", 2.5}});
    for (int sort : {0, 2}) {
        TMonthListData d = gathered(MonthListKind::Kakunin, 1, {1}, sort, {1, 3});
        ASSERT_FALSE(d.items.isEmpty());
        EXPECT_EQ(d.items[0].special, MLSpecial::Santei);
        EXPECT_EQ(d.items[0].ItemMei, QStringLiteral("算定月数"));
        EXPECT_TRUE(keys(d).contains(kBonus));
        // The multiplier row exists only in the gathered list. It must not appear in the item
        // table, neither here nor after the clean-up at the end.
        EXPECT_EQ(count(QStringLiteral("mKoumoku.DB"), QStringLiteral("SearchKey = 0")), 0);
        const QList<TMLColumn> cols = funcMonthListColumns(d, TMonthListPayslips(d), false);
        // 2.5 is shown as 2.50 for each employee, and the grand total adds the two to 5.00.
        QStringList santei;
        for (const TMLColumn& c : cols)
            santei << (c.values[0] ? funcMonthListValueText(d.items[0], *c.values[0]) : QStringLiteral("-"));
        // Summed in the grand total; a group total leaves it to the employees.
        EXPECT_EQ(santei, sort == 0 ? QStringList({"2.50", "2.50", "5.00"}) : QStringList({"2.50", "2.50", "-"}));
        procSortBumonDelete();
    }
    EXPECT_EQ(count(QStringLiteral("mKoumoku.DB"), QStringLiteral("SearchKey = 0")), 0);
}

TEST_F(MonthLists, OnlyTheOpenMonthIsRecalculatedAndAFailureReadsWhatIsStored)
{
    // The engine refills the remaining paid-leave days from the register
    // whenever it calculates a payslip.
    ASSERT_TRUE(funcTableOpen(QStringLiteral("test")));
    TMonthListData d = gathered(MonthListKind::SikyuKoujyo, 0, {5, 6}, 0, {1});
    EXPECT_TRUE(d.recalculates());
    // The result is dropped on purpose: making the columns reads the payslips through
    // TMonthListPayslips, and that reading recalculates and stores them. June's 4 days turn into
    // the register's 12, while the finalised May keeps 3.
    funcMonthListColumns(d, TMonthListPayslips(d), false);
    EXPECT_EQ(storedLeft(1, 6), QStringLiteral("12"));
    EXPECT_EQ(storedLeft(1, 5), QStringLiteral("3"));
    procSortBumonDelete();

    // Month 6 finalised: printed as stored.
    setKakutei({{"KyuyoKakutei6", true}});
    TMonthListData closed = gathered(MonthListKind::Kintai, 0, {6}, 0, {2});
    EXPECT_FALSE(closed.recalculates());
    funcMonthListColumns(closed, TMonthListPayslips(closed), false);
    EXPECT_EQ(storedLeft(2, 6), QStringLiteral("3"));
    procSortBumonDelete();

    // A layout that does not exist fails the calculation: the list goes on
    // with the stored payslip.
    setKakutei({{"KyuyoKakutei6", false}});
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 3, {{"KyuyoMeisai", 99}});
    TMonthListData failing = gathered(MonthListKind::Kintai, 0, {6}, 0, {3});
    EXPECT_EQ(row(failing, funcMonthListColumns(failing, TMonthListPayslips(failing), false), kLeft),
              QStringList({"2", "-"}));
}

TEST_F(MonthLists, PeriodTexts)
{
    // KyuyoTaisyoMM moves the month named: 0 back by one, 1 not at all, 2 forward by one, wrapping
    // at the year's end, so month 1 reads as 12 and month 12 as 1. 3 gives an empty text. Several
    // months show only the first and the last.
    const struct {
        int taisyo;
        QList<int> months;
        const char* text;
    } cases[] = {
        {0, {6}, "5月分給与"},  {0, {1}, "12月分給与"},           {1, {6}, "6月分給与"},
        {2, {6}, "7月分給与"},  {2, {12}, "1月分給与"},           {1, {4, 5, 6}, "4月分給与～6月分給与"},
        {0, {1, 2}, "12月分給与～1月分給与"}, {3, {6}, ""},
    };
    for (const auto& c : cases) {
        KaisyaDef.KyuyoTaisyoMM = c.taisyo;
        EXPECT_EQ(funcMonthListPeriod(0, c.months), QString::fromUtf8(c.text)) << c.taisyo;
    }
    // KyuyoTaisyoMM is still 3 from the last case, which would empty a salary text; a bonus text
    // is taken from the round and does not depend on it.
    EXPECT_EQ(funcMonthListPeriod(1, {1}), QStringLiteral("夏季賞与"));
    EXPECT_EQ(funcMonthListPeriod(1, {1, 2}), QStringLiteral("夏季賞与～冬季賞与"));
}

// The texts written straight are the masks' own, and what the masks round
// still goes through them.
TEST(MonthListValues, AmountsAndHoursAsTheirMasksShowThem)
{
    for (const std::int64_t raw : {0LL, 10000LL, 9990000LL, 10000000LL, -10000000LL, 12345670000LL, -9990000LL, 5000LL,
                                   -5000LL, 12345600LL, -100LL, -12345600LL, 50LL, 123456LL, 9999999950LL,
                                   10000000000000000LL, 99999999999990000LL})
        for (const int decimals : {0, 2}) {
            // The expected text is computed by formatMask, not written out, so a new case needs
            // only its raw value and is checked with and without decimals.
            const Currency v = Currency::fromRaw(raw);
            EXPECT_EQ(funcMaskedAmount(v, decimals),
                      formatMask(v.toDouble(), decimals == 2 ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0")))
                << raw << " " << decimals;
        }
}

TEST_F(MonthLists, TheTitleIsKeptPerKind)
{
    // Before anything is written, the default title is read.
    EXPECT_EQ(funcSikyuKoujyoTitleRead(0), QStringLiteral("支給控除一覧表"));
    // Full-width blanks at both ends are gone when the title is read back. A title of blanks
    // alone, as written further down for kind 1, brings back the default.
    procSikyuKoujyoTitleWrite(0, QStringLiteral("　給与一覧　"));
    procSikyuKoujyoTitleWrite(1, QStringLiteral("賞与一覧"));
    EXPECT_EQ(funcSikyuKoujyoTitleRead(0), QStringLiteral("給与一覧"));
    EXPECT_EQ(funcSikyuKoujyoTitleRead(1), QStringLiteral("賞与一覧"));
    procSikyuKoujyoTitleWrite(1, QStringLiteral("　"));
    EXPECT_EQ(funcSikyuKoujyoTitleRead(1), QStringLiteral("支給控除一覧表"));
}

// Compares the exported file as bytes, so separators, line ends and encoding are all part of what
// is checked.
class MonthListText : public MonthLists {
protected:
    // The file the export writes, and what it said.
    QByteArray written(const TMonthListData& d, QChar separator, QStringList* messages = nullptr)
    {
        // Passing true gives the columns of the text, including the grand total line in
        // report-group order.
        const TTextLines lines = funcMonthListText(d, funcMonthListColumns(d, TMonthListPayslips(d), true));
        return exportedBytes(lines, dir_.filePath(QStringLiteral("list.txt")), separator, messages);
    }
    static QByteArray fixture(const char* name) { return fixtureBytes(name); }
    // The directory is made anew for each test and removed with its contents when the test ends.
    QTemporaryDir dir_;
};

TEST_F(MonthListText, DepartmentOrderWithCommas)
{
    const TMonthListData d = gathered(MonthListKind::Kakunin, 0, {6}, 1);
    QStringList messages;
    EXPECT_EQ(written(d, u',', &messages), fixture("kakunin_bumon_comma.txt"));
    EXPECT_EQ(messages, QStringList({"テキストファイルを作成しました。"}));
}

TEST_F(MonthListText, ReportGroupOrderWithSemicolonsAndTheSeparatorWarning)
{
    // The name contains the separator used for this export, which has to raise the warning. The
    // file is written all the same, and the warning comes after the message that it was made.
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 2, {{"SyainNM", "乙川;花子"}});
    // With June finalised as well, both months are read as stored and no calculation can change
    // the expected bytes.
    setKakutei({{"KyuyoKakutei6", true}});
    const TMonthListData d = gathered(MonthListKind::SikyuKoujyo, 0, {5, 6}, 2);
    QStringList messages;
    EXPECT_EQ(written(d, u';', &messages), fixture("sikyukoujyo_group_semicolon.txt"));
    EXPECT_EQ(messages, QStringList({"テキストファイルを作成しました。", "データに区切り文字と同じ文字が含まれています。"}));
}

TEST_F(MonthListText, TheClipboardTextJoinsLinesWithSingleCarriageReturns)
{
    const TMonthListData d = gathered(MonthListKind::Kintai, 0, {5}, 0, {1});
    const TTextLines lines = funcMonthListText(d, funcMonthListColumns(d, TMonthListPayslips(d), true));
    // The last line has no carriage return after it. The total leaves the paid-leave days and the
    // two text columns blank but keeps their tabs, so the cells stay under their headings. Hours
    // are plain numbers here: 1.30 is written as 1.3.
    EXPECT_EQ(lines.Joined(u'\t', QStringLiteral("\r"), false),
              QStringLiteral("社員コード\t社員名\t部門名\t明細書\t出勤日数\t有休残日数\t普通残業\r"
                             "0001\t甲野\t営業部\t月給者\t19\t3\t1.3\r"
                             "総合計\t1名\t\t\t19\t\t1.3"));
}

}  // namespace
}  // namespace wd::payreports::test
