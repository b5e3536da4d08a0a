// The month lists' columns and page sets over small in-memory lists: where
// employee, subtotal, group and total columns fall in the three orders,
// what they add up, and which rows a page set prints.
#include "payreports/MonthList.h"

#include <gtest/gtest.h>

namespace wd::payreports::test {
namespace {

Currency yen(std::int64_t y)
{
    return Currency::fromYen(y);
}

// Employees "code:department path:group", e.g. "0001:01/10:1".
TMonthListData list(MonthListKind kind, int sortKind, const QStringList& employees)
{
    TMonthListChoice choice;
    choice.months = {6};
    choice.sortKind = sortKind;
    TMonthListData d(funcMonthListShape(kind, 0), choice);
    int key = 0;
    for (const QString& s : employees) {
        const QStringList parts = s.split(u':');
        TMLEmployee e;
        // Keys count from 1 in list order. Nothing sorts the employees here, so a test has to list
        // them in the order its sortKind would give.
        e.SyainKey = ++key;
        e.SyainCD = parts[0];
        e.SyainNM = QStringLiteral("社員") + parts[0];
        // The default 01 applies only when the text has no colon. "1::1" has an empty department
        // part, which still splits into one empty code, so such an employee sits at level 0 with a
        // blank department code.
        const QStringList path = parts.value(1, QStringLiteral("01")).split(u'/');
        // Levels count from 0: 01 is level 0 and 01/20/55 is level 2.
        e.BumonLevel = int(path.size()) - 1;
        for (int l = 0; l < path.size(); ++l) {
            e.BumonCD[std::size_t(l)] = path[l];
            // Names join the codes of the whole path, so 20 under 01 is 部0120 and an expected
            // subtotal shows which branch it closes.
            e.BumonNM[std::size_t(l)] = QStringLiteral("部") + path.mid(0, l + 1).join(QString());
        }
        // Hashing the full path gives employees of one department the same number; the number
        // itself has no meaning in the tests.
        e.Bumon = qHash(path.join(u'/')) & 0xffff;
        e.Group = parts.value(2, QStringLiteral("1")).toInt();
        d.employees.append(e);
    }
    // Payment 14 (基本給) 1,000 yen an employee; deduction 41 (所得税) held with 0.
    TMLItem pay;
    pay.key = 14;
    pay.ItemGroup = 1;
    pay.ItemMei = QStringLiteral("基本給");
    pay.PrnKubun = 1;
    TMLItem tax = pay;
    tax.key = 41;
    tax.ItemGroup = 2;
    tax.ItemMei = QStringLiteral("所得税");
    // The order matters: column values and page set rows are indexed by position in this list, so
    // 0 is 基本給 and 1 is 所得税.
    d.items = {pay, tax};
    d.layouts.insert(1, {QStringLiteral("月給者"), {14, 41}});
    // Group 2 lacks item 14 on purpose, so that the rows of the two groups differ.
    d.layouts.insert(2, {QStringLiteral("パート"), {41}});
    return d;
}

// Stands in for the stored payslips: each employee gets the same one. The index of amounts is the
// item's ItemGroup, 1 for the payment and 2 for the deduction, and the inner key is the item's
// key.
QList<TMLPayslip> oneThousand(const TMLEmployee&)
{
    TMLPayslip p;
    p.kai = 6;
    p.amounts[1].insert(14, yen(1000));
    p.amounts[2].insert(41, yen(0));
    return {p};
}

// A column as "E<code>", "S<level>:<name>:<count>", "G:<name>:<count>" or
// "T:<count>", with the first row's value after "=" when shown.
QString describe(const TMonthListData& d, const TMLColumn& c)
{
    QString s;
    switch (c.kind) {
    case TMLColumn::Employee: s = QStringLiteral("E") + d.employees[c.employee].SyainCD; break;
    case TMLColumn::Subtotal: s = QStringLiteral("S%1:%2:%3").arg(c.level).arg(c.name).arg(c.count); break;
    case TMLColumn::GroupTotal: s = QStringLiteral("G:%1:%2").arg(c.name).arg(c.count); break;
    case TMLColumn::Total: s = QStringLiteral("T:%1").arg(c.count); break;
    }
    // A column may have no values at all, and a value may itself be blank; both leave out the "="
    // part, so "E1" differs from "E1=0".
    if (!c.values.isEmpty() && c.values[0])
        s += u'=' + funcPlainNumber(*c.values[0]);
    return s;
}

// Each page set as its columns joined by blanks.
QStringList pages(const TMonthListData& d)
{
    QStringList out;
    // The last argument asks for the columns of the text file when true; false gives those of the
    // printed list, which has no grand total in report-group order.
    for (const TMLPageSet& set : funcMonthListPageSets(d, funcMonthListColumns(d, oneThousand, false))) {
        QStringList cols;
        for (const TMLColumn& c : set.columns)
            cols << describe(d, c);
        out << cols.join(u' ');
    }
    return out;
}

TEST(MonthListColumns, EmployeeOrderPutsTheTotalLastAloneWhenSevenFillThePage)
{
    // Seven columns fill a page. Six employees leave room for the total, while seven push it onto
    // a page of its own.
    const TMonthListData six = list(MonthListKind::SikyuKoujyo, 0, {"1", "2", "3", "4", "5", "6"});
    EXPECT_EQ(pages(six), QStringList({"E1=1000 E2=1000 E3=1000 E4=1000 E5=1000 E6=1000 T:6=6000"}));
    const TMonthListData seven = list(MonthListKind::SikyuKoujyo, 0, {"1", "2", "3", "4", "5", "6", "7"});
    EXPECT_EQ(pages(seven),
              QStringList({"E1=1000 E2=1000 E3=1000 E4=1000 E5=1000 E6=1000 E7=1000", "T:7=7000"}));
}

TEST(MonthListColumns, DepartmentOrderClosesSubDepartmentsFirstAndParentsOverTheirSubtree)
{
    // 01/10 and 01/20 under 01, then 01's own employee, then 02; the
    // department order table puts them so.
    const TMonthListData d = list(MonthListKind::SikyuKoujyo, 1,
                                  {"1:01/10", "2:01/10", "3:01/20/55", "4:01/20", "5:01", "6:02"});
    // A subtotal closes as soon as the next employee is outside its department. E3 in 01/20/55
    // closes level 2 before E4, and 部0120 then counts both. 部01 waits for E5 and counts 2 + 2 + 1
    // = 5. The first page ends after its seventh column, in the middle of 01.
    EXPECT_EQ(pages(d), QStringList({"E1=1000 E2=1000 S1:部0110:2=2000 E3=1000 S2:部012055:1=1000 "
                                     "E4=1000 S1:部0120:2=2000",
                                     "E5=1000 S0:部01:5=5000 E6=1000 S0:部02:1=1000 T:6=6000"}));
}

TEST(MonthListColumns, DepartmentSubtotalsThatFindThePageFullOpenTheNext)
{
    const TMonthListData d = list(MonthListKind::SikyuKoujyo, 1,
                                  {"1:01/10/55", "2:01/10/55", "3:01/10/55", "4:01/10/55", "5:01/10/55",
                                   "6:01/10/55", "7:01/10/55", "8:02"});
    // The three levels close at once after E7 and go over to the second page, deepest first. Each
    // counts the same seven employees. E8 follows on that page, as a department does not end a
    // page set the way a report group does.
    EXPECT_EQ(pages(d), QStringList({"E1=1000 E2=1000 E3=1000 E4=1000 E5=1000 E6=1000 E7=1000",
                                     "S2:部011055:7=7000 S1:部0110:7=7000 S0:部01:7=7000 E8=1000 S0:部02:1=1000 "
                                     "T:8=8000"}));
}

TEST(MonthListColumns, ReportGroupsEndTheirPageSetAndAPendingTotalStandsAlone)
{
    const TMonthListData d = list(MonthListKind::SikyuKoujyo, 2,
                                  {"1::1", "2::1", "3::1", "4::1", "5::1", "6::1", "7::1", "8::2", "9::2"});
    const QList<TMLPageSet> sets = funcMonthListPageSets(d, funcMonthListColumns(d, oneThousand, false));
    // E8 starts a new set although the one before holds a single column. The パート total still has
    // 2000 of 基本給: columns carry the values of the whole item list, and only the rows of the set
    // decide what is printed.
    EXPECT_EQ(pages(d), QStringList({"E1=1000 E2=1000 E3=1000 E4=1000 E5=1000 E6=1000 E7=1000",
                                     "G:月給者:7=7000", "E8=1000 E9=1000 G:パート:2=2000"}));
    ASSERT_EQ(sets.size(), 3);
    // The pending total alone counts in "人"; one that fits in "名".
    EXPECT_EQ(funcMonthListHeader(d, sets[1], 0).lower, QStringLiteral("7人"));
    EXPECT_EQ(funcMonthListHeader(d, sets[2], 2).lower, QStringLiteral("2名"));
    EXPECT_EQ(sets[1].groupName, QStringLiteral("月給者"));
    // Only the items of the group's layout are its rows: パート has no 基本給.
    EXPECT_EQ(sets[0].rows, QList<int>({0, 1}));
    // Rows are positions in d.items, not item keys, so 1 means 所得税.
    EXPECT_EQ(sets[2].rows, QList<int>({1}));
    // The text has a grand total line after the group lines.
    const QList<TMLColumn> text = funcMonthListColumns(d, oneThousand, true);
    EXPECT_EQ(describe(d, text.last()), QStringLiteral("T:9=9000"));
}

TEST(MonthListColumns, HeaderTextsOfTheColumns)
{
    TMonthListData d = list(MonthListKind::SikyuKoujyo, 1, {"0001:01"});
    // Both names are changed before the columns are made, because the subtotal takes its heading
    // from the employee's department names. Either text is cut to seven full-width characters, 14
    // bytes.
    d.employees[0].SyainNM = QStringLiteral("山田あいうえおか");  // 16 bytes: the last character is cut
    d.employees[0].BumonNM[0] = QStringLiteral("営業本部第一課長室");
    const QList<TMLPageSet> sets = funcMonthListPageSets(d, funcMonthListColumns(d, oneThousand, false));
    ASSERT_EQ(sets.size(), 1);
    const auto h = [&](int c) { return funcMonthListHeader(d, sets[0], c); };
    EXPECT_EQ(h(0).upper, QStringLiteral("0001"));
    EXPECT_EQ(h(0).lower, QStringLiteral("山田あいうえお"));
    EXPECT_EQ(h(1).upper, QStringLiteral("営業本部第一課"));
    EXPECT_EQ(h(1).lower, QStringLiteral("1名"));
    EXPECT_EQ(h(2).upper, QStringLiteral("総合計"));
}

TEST(MonthListColumns, ValuesPrintRulesAndTimes)
{
    TMonthListData d = list(MonthListKind::Kintai, 0, {"1", "2"});
    TMLItem days;
    days.key = 1;
    days.ItemMei = QStringLiteral("出勤日数");
    days.PrnKubun = 0;
    // A copy keeps the settings not changed after it. late differs from days in key and PrnKubun,
    // while overtime keeps PrnKubun 0 and adds hoursMinutes.
    TMLItem late = days;
    late.key = 6;
    late.PrnKubun = 1;
    TMLItem overtime = days;
    overtime.key = 10;
    overtime.hoursMinutes = true;
    d.items = {days, late, overtime};
    d.choice.months = {5, 6};
    // Employee 1: 0 days and 0 late in both months, 7.45 + 8.30 hours of
    // overtime; employee 2 has no slots at all.
    const auto source = [](const TMLEmployee& e) {
        QList<TMLPayslip> out;
        if (e.SyainKey != 1)
            return out;
        for (double h : {7.45, 8.30}) {
            TMLPayslip p;
            // A zero that is inserted is a held amount, which PrnKubun can show or hide. An amount
            // never inserted is blank whatever PrnKubun says, as employee 2 proves.
            p.amounts[0].insert(1, Currency());
            p.amounts[0].insert(6, Currency());
            p.amounts[0].insert(10, Currency::fromDouble(h));
            out << p;
        }
        return out;
    };
    const QList<TMLColumn> cols = funcMonthListColumns(d, source, false);
    ASSERT_EQ(cols.size(), 3);
    EXPECT_EQ(cols[0].values[0], Currency());  // PrnKubun 0: a held zero shows
    EXPECT_FALSE(cols[0].values[1]);            // otherwise blank
    // 45 + 30 minutes make 1 hour 15, so 7.45 + 8.30 is 16.15. The total column shows the same,
    // since employee 2 adds nothing.
    EXPECT_EQ(cols[0].values[2], Currency::fromDouble(16.15));
    EXPECT_FALSE(cols[1].values[0]);            // no slot: blank
    EXPECT_EQ(cols[2].values[2], Currency::fromDouble(16.15));
    EXPECT_EQ(funcMonthListValueText(days, Currency()), QStringLiteral("0.00"));
    EXPECT_EQ(funcMonthListValueText(d.items[0], Currency::fromDouble(1234.5)), QStringLiteral("1,234.50"));
    // Payments print in whole yen, attendance values with two decimals; both group the thousands.
    TMLItem pay;
    pay.ItemGroup = 1;
    EXPECT_EQ(funcMonthListValueText(pay, yen(1234567)), QStringLiteral("1,234,567"));

    // Without the flag the same hours add as decimals, 15.75. The columns are made again because
    // the sums are formed there.
    d.items[2].hoursMinutes = false;
    EXPECT_EQ(funcMonthListColumns(d, source, false)[0].values[2], Currency::fromDouble(15.75));
}

TEST(MonthListColumns, TimeAdditionAndPlainNumbers)
{
    // The digits after the point are minutes and carry at 60: 0.30 + 0.30 reaches 1.00, while 0.29
    // + 0.30 stays at 0.59.
    const struct {
        double a, b, expected;
    } sums[] = {{7.45, 1.30, 9.15}, {7.45, 8.30, 16.15}, {0.30, 0.30, 1.00}, {0.29, 0.30, 0.59}, {8, 0.15, 8.15}};
    for (const auto& s : sums)
        EXPECT_EQ(funcTimeAdd(Currency::fromDouble(s.a), Currency::fromDouble(s.b), true), Currency::fromDouble(s.expected))
            << s.a << " + " << s.b;
    // Plain numbers have no thousands separators, drop trailing zeros and never turn to exponent
    // form, from 0.0001 up to 300000.
    const struct {
        double v;
        const char* text;
    } numbers[] = {{16.15, "16.15"}, {3, "3"}, {0.5, "0.5"}, {300000, "300000"}, {-1200, "-1200"}, {0, "0"},
                   {2.5, "2.5"}, {0.0001, "0.0001"}};
    for (const auto& n : numbers)
        EXPECT_EQ(funcPlainNumber(Currency::fromDouble(n.v)), QString::fromUtf8(n.text));
}

}  // namespace
}  // namespace wd::payreports::test
