// The withholding-tax payment materials worked out over gathered rows: the
// payment lines in pay-date order for a month and the half years, and the
// closing lines with the carried-over excess; then the gathering from a
// company.
#include "payreports/SyotokuZei.h"
#include "payreports/tests/ReportFixture.h"

namespace wd::payreports::test {
namespace {

Currency yen(std::int64_t y)
{
    return Currency::fromYen(y);
}

// A company paying on the 25th, bonuses in July and December, with one
// employee (key 1) taxed 10,000 on pay of 300,000 every month.
class Syotoku : public ReportCompany {
protected:
    TSyotokuInput input(int range, int month)
    {
        TSyotokuInput in;
        in.choice.range = range;
        in.choice.comboMonth = month;
        for (int m = 1; m <= 12; ++m) {
            in.kyuyoSikyu[std::size_t(m)] = encodeDate(2024, m, 25);
            in.order[std::size_t(m)] = m;
        }
        in.KyuyoSyoriMM = 6;
        in.employees = {{1, 0, false, Currency()}};
        for (int m = 1; m <= 12; ++m)
            in.rows.insert(syotokuKey(1, 0, m), {yen(300000), yen(10000)});
        return in;
    }
    static QStringList texts(const TSyotokuResult& r)
    {
        QStringList out;
        for (const TSyotokuLine& l : r.lines)
            out << QStringList({l.kind, l.date, l.persons, l.taxable, l.tax, l.nonTaxable}).join(u'|');
        return out;
    }
    // The four closing lines' tax column.
    static QStringList closing(const TSyotokuResult& r)
    {
        QStringList out;
        for (qsizetype i = r.lines.size() - 4; i < r.lines.size(); ++i)
            out << r.lines[i].tax;
        return out;
    }
};

TEST_F(Syotoku, ClosingLinesWithTheCarriedOverExcess)
{
    const struct Case {
        const char* what;
        std::int64_t carry;
        int kanpuMM;
        int month;
        std::int64_t yearEndExcess;
        std::int64_t tax;  // of each month
        QStringList closing;
        std::int64_t shown;
    } cases[] = {
        // The carry-over meets the month's tax.
        {"carry 40,000 against 100,000", 40000, 0, 1, 0, 100000, {"0", "40,000", "60,000", "0"}, 40000},
        // A year-end excess above the tax carries the rest.
        {"excess 150,000 against 100,000", 0, 0, 1, 150000, 100000, {"0", "100,000", "0", "50,000"}, 0},
        // Refunded from April: by May nothing is left to offset.
        {"refund month before", 300000, 4, 5, 0, 50000, {"0", "0", "50,000", "0"}, 0},
        // Months 1-5 take 250,000 off 300,000: June starts with 50,000.
        {"excess carried into the month", 300000, 0, 6, 0, 50000, {"0", "50,000", "0", "0"}, 50000},
        // No tax at all: the excess stays.
        {"nothing withheld", 30000, 0, 3, 0, 0, {"0", "0", "0", "30,000"}, 30000},
    };
    for (const Case& c : cases) {
        TSyotokuInput in = input(SyotokuMonth, c.month);
        in.KurikosiCyouka = yen(c.carry);
        in.KurikosiKanpuMM = c.kanpuMM;
        for (int m = 1; m <= 12; ++m)
            in.rows[syotokuKey(1, 0, m)].CalcZeigaku = yen(c.tax);
        if (c.yearEndExcess) {
            in.employees.append({2, 5, true, yen(-c.yearEndExcess)});
            in.choice.comboMonth = 12;
            in.choice.range = SyotokuMonth;
            // Alone in December: the adjustment of a separate method counts
            // in the month list's twelfth month only.
            for (int m = 1; m <= 12; ++m)
                in.rows[syotokuKey(1, 0, m)].CalcZeigaku = m == 12 ? yen(c.tax) : Currency();
        }
        const TSyotokuResult r = funcSyotokuCompute(in, QStringLiteral("test"));
        EXPECT_EQ(closing(r), c.closing) << c.what;
        EXPECT_EQ(r.shownCarry, yen(c.shown)) << c.what;
    }
}

TEST_F(Syotoku, PaymentLinesInPayDateOrderWithTheirSums)
{
    // Bonus round 1 on 10 June, before June's salary.
    TSyotokuInput in = input(SyotokuMonth, 6);
    in.syoyoSikyu[1] = encodeDate(2024, 6, 10);
    for (int p = 1, code = 1; p <= 13; ++p)
        in.order[std::size_t(p)] = p == 6 ? 13 : code++;
    in.rows.insert(syotokuKey(1, 1, 1), {yen(500000), yen(20000)});
    // Non-taxable pay of the payslips: June's salary 12,000, the bonus none.
    in.nonTaxable.insert(syotokuKey(1, 0, 6), yen(12000));
    in.nonTaxable.insert(syotokuKey(1, 1, 1), Currency());
    // A second employee with an entered row of nothing: not a person.
    in.employees.append({2, 0, false, Currency()});
    in.rows.insert(syotokuKey(2, 0, 6), {Currency(), Currency()});
    const TSyotokuResult r = funcSyotokuCompute(in, QStringLiteral("test"));
    ASSERT_EQ(r.lines.size(), 6);
    EXPECT_EQ(texts(r).mid(0, 2), QStringList({"給与|2024 年  6 月 25 日|1|300,000|10,000|12,000",
                                               "賞与|2024 年  6 月 10 日|1|500,000|20,000|0"}))
        << "the salary first, though the bonus was paid before it";

    // The first half: six salary lines, the bonus, both subtotals.
    TSyotokuInput half = in;
    half.choice.range = SyotokuFirstHalf;
    const QStringList lines = texts(funcSyotokuCompute(half, QStringLiteral("test")));
    ASSERT_EQ(lines.size(), 13);
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("給与|2024 年  5 月")));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("賞与|2024 年  6 月 10 日")));
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("給与|2024 年  6 月 25 日")));
    EXPECT_EQ(lines[7], QStringLiteral("給与上期合計||6|1,800,000|60,000|12,000"));
    EXPECT_EQ(lines[8], QStringLiteral("賞与上期合計||1|500,000|20,000|0"));
    EXPECT_EQ(lines[9], QStringLiteral("年末調整(不足税額)|||-|0|-"));
    EXPECT_EQ(lines[11], QStringLiteral("差引税額（本税）|||-|80,000|-"));

    // The second half has no payment yet beyond June's month in process:
    // its six salary lines still print, from the rows there are.
    TSyotokuInput second = input(SyotokuSecondHalf, 12);
    second.rows.clear();
    const QStringList empty = texts(funcSyotokuCompute(second, QStringLiteral("test")));
    ASSERT_EQ(empty.size(), 6 + 1 + 4);
    EXPECT_EQ(empty[6], QStringLiteral("給与下期合計||0|0|0|0"));
}

TEST_F(Syotoku, AnAdjustmentMadeWithDecemberTakesItsTaxOffDecember)
{
    TSyotokuInput in = input(SyotokuMonth, 12);
    in.KyuyoSyoriMM = 12;
    in.employees = {{1, 0, true, yen(-3000)}, {2, 0, false, Currency()}};
    in.rows[syotokuKey(1, 0, 12)].CalcZeigaku = yen(-3000);
    in.rows.insert(syotokuKey(2, 0, 12), {yen(200000), yen(5000)});
    const TSyotokuResult r = funcSyotokuCompute(in, QStringLiteral("test"));
    // Employee 1's December row holds his adjustment, not a withholding.
    EXPECT_EQ(r.lines[0].tax, QStringLiteral("5,000"));
    EXPECT_EQ(r.lines[0].persons, QStringLiteral("2"));
    EXPECT_EQ(closing(r), QStringList({"0", "3,000", "2,000", "0"}));

    // The refund his payslip made is what December refunded: 1,000 where
    // the host's payslip brought that, though the adjustment comes to
    // 3,000; without a December row, the adjustment's.
    in.rows[syotokuKey(1, 0, 12)].CalcZeigaku = yen(-1000);
    EXPECT_EQ(closing(funcSyotokuCompute(in, QStringLiteral("test"))), QStringList({"0", "1,000", "4,000", "0"}));
    in.rows.remove(syotokuKey(1, 0, 12));
    EXPECT_EQ(closing(funcSyotokuCompute(in, QStringLiteral("test"))), QStringList({"0", "3,000", "2,000", "0"}));
}

TEST_F(Syotoku, PeriodTexts)
{
    KaisyaDef.SyoriNen = 2024;
    KaisyaDef.GengoKubun = 1;
    EXPECT_EQ(funcSyotokuPeriodText({SyotokuMonth, 6}, QString()), QStringLiteral("集計期間 2024年 6月"));
    EXPECT_EQ(funcSyotokuPeriodText({SyotokuFirstHalf, 6}, QString()),
              QStringLiteral("集計期間 2024年 1月  ～  2024年 6月"));
    KaisyaDef.GengoKubun = 0;
    EXPECT_EQ(funcSyotokuPeriodText({SyotokuSecondHalf, 1}, QString()),
              QStringLiteral("集計期間 令和 6年 7月  ～  令和 6年 12月"));
    KaisyaDef.GengoKubun = 1;
}

TEST_F(Syotoku, GatheringTakesTheEnteredRowAndTheNonTaxablePayOfEverySlot)
{
    addEmployee({.key = 1});
    company().execSQL(QStringLiteral("INSERT INTO \"tNenchoMeisai.DB\" (Syain, SikyuKbn, SikyuKai, InputKbn, KazeiSikyu,"
                                     " CalcZeigaku) VALUES (1, 0, 6, 1, 310000, 9500), (1, 0, 6, 0, 300000, 9000),"
                                     " (1, 0, 7, 0, 300000, 9000), (1, 0, 7, 1, 320000, 9800), (1, 0, 8, 0, 300000, 9000)"));
    // Each payslip's slots of the item of its kind are summed wherever
    // they sit; the other kind's item and a sum of nothing count for none.
    const struct {
        int searchKey, kind, kai;
        QVariantMap cells;
        std::int64_t free;  // -1: no entry
    } payslips[] = {
        {1, 0, 6, {{"SikyuKey1", 30}, {"SikyuKin1", 7000}, {"SikyuKey9", 30}, {"SikyuKin9", 3000}}, 10000},
        {2, 0, 7, {{"SikyuKey35", 30}, {"SikyuKin35", 4500}, {"SikyuKey2", 78}, {"SikyuKin2", 800}}, 4500},
        {3, 0, 8, {{"SikyuKey3", 78}, {"SikyuKin3", 900}}, -1},
        {4, 0, 9, {{"SikyuKey4", 30}, {"SikyuKin4", 0}}, -1},
        {5, 1, 1, {{"SikyuKey1", 30}, {"SikyuKin1", 500}, {"SikyuKey20", 78}, {"SikyuKin20", 20000}}, 20000},
        {6, 1, 2, {{"SikyuKey5", 30}, {"SikyuKin5", 600}}, -1},
    };
    for (const auto& p : payslips) {
        QVariantMap fields = p.cells;
        fields.insert(QStringLiteral("SyainKey"), 1);
        fields.insert(QStringLiteral("ShikyuKubun"), p.kind);
        fields.insert(QStringLiteral("ShikyuKai"), p.kai);
        setFields(QStringLiteral("tMeisai.DB"), QStringLiteral("SearchKey"), p.searchKey, fields);
    }
    const std::optional<TSyotokuInput> in = funcSyotokuGather({SyotokuMonth, 6});
    ASSERT_TRUE(in);
    // The entered row stands whichever of the two was written first.
    EXPECT_EQ(in->rows.value(syotokuKey(1, 0, 6)).CalcZeigaku, yen(9500));
    EXPECT_EQ(in->rows.value(syotokuKey(1, 0, 7)).KazeiSikyu, yen(320000));
    EXPECT_EQ(in->rows.value(syotokuKey(1, 0, 8)).CalcZeigaku, yen(9000));
    EXPECT_EQ(in->rows.size(), 3);
    for (const auto& p : payslips) {
        SCOPED_TRACE(p.searchKey);
        const auto free = in->nonTaxable.constFind(syotokuKey(1, p.kind, p.kai));
        if (p.free < 0)
            EXPECT_EQ(free, in->nonTaxable.cend());
        else if (free == in->nonTaxable.cend())
            ADD_FAILURE() << "no non-taxable pay";
        else
            EXPECT_EQ(*free, yen(p.free));
    }
    EXPECT_EQ(in->nonTaxable.size(), 3);
    ASSERT_EQ(in->employees.size(), 1);
}

}  // namespace
}  // namespace wd::payreports::test
