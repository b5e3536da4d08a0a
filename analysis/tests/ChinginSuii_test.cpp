// The wage trend tables' rows, sums and text lines.
#include "analysis/tests/AnalysisFixture.h"
#include "analysis/uChinginSuiiList.h"

#include "foundation/core/MsgScript.h"
#include "platform/core/NumberMask.h"
#include "platform/core/cp932.h"

#include <QTemporaryDir>

namespace wd::analysis::test {
namespace {

// These tests take the rows of funcChinginSuiiRows, some of them passed through the tGoukei work
// table, and compare them with totals worked out by hand. With the choice built below, Data[0] is
// April, Data[1] is May and Data[12] is their sum.
class ChinginSuii : public AnalysisCompany {
protected:
    // Kind 0 adds the employees up into one block, kind 1 gives a block per department. Salary
    // months 4 to 5 are read from the payslips as stored, with recalc off.
    TSuiiChoice choice(int kind, QList<int> employees)
    {
        TSuiiChoice c;
        c.kind = kind;
        c.employees = std::move(employees);
        c.kyuyo = true;
        c.kyuyoSt = 4;
        c.kyuyoEd = 5;
        c.recalc = false;
        c.caption = QStringLiteral("合計賃金推移表");
        return c;
    }
};

// A time item carries minutes at 60: 7.30 + 2.45 is 7 h 30 plus 2 h 45, so 10.15, while the plain
// item gives the decimal sum 9.75. The last case starts below one hour: 50 and 20 minutes make
// 1.10.
TEST(TimeAdd, HoursAndMinutesAndDecimals)
{
    const struct {
        double a, v, hm, decimal;
    } cases[] = {{7.30, 2.45, 10.15, 9.75}, {7.45, 0.30, 8.15, 7.75}, {1.45, 2.30, 4.15, 3.75}, {0.50, 0.20, 1.10, 0.70}};
    TAnItem time;
    time.hoursMinutes = true;
    TAnItem plain;
    for (const auto& c : cases) {
        TAnCell hm, dec;
        for (double x : {c.a, c.v}) {
            hm.add(time, Currency::fromDouble(x));
            dec.add(plain, Currency::fromDouble(x));
        }
        EXPECT_EQ(hm.value, Currency::fromDouble(c.hm)) << c.a << "+" << c.v;
        EXPECT_EQ(dec.value, Currency::fromDouble(c.decimal)) << c.a << "+" << c.v;
    }
}

// The expected text comes from formatMask and not from literals, so both functions must follow the
// mask in rounding, sign and grouping.
TEST(AnTexts, MoneyAndHoursAreWhatTheirMasksMake)
{
    // Several amounts come with both signs, and the last one lies just under the largest 64-bit
    // integer, where an overflow on the way to text would show.
    const std::int64_t raws[] = {0,       1,        50,         100,        4'500,       5'000,        9'999,
                                 10'000,  -10'000,  124'500,    -3'000,     -124'500,    9'990'000,    10'000'000,
                                 -12'345'670'000,   12'345'675'000,         999'999'999'990'000,
                                 1'000'000'000'000'000, -1'000'000'000'000'000, 9'223'372'036'854'770'000};
    for (const std::int64_t raw : raws) {
        const Currency v = Currency::fromRaw(raw);
        EXPECT_EQ(funcAnMoney(v), formatMask(v.toDouble(), QStringLiteral("#,##0"))) << raw;
        EXPECT_EQ(funcAnHours(v), formatMask(v.toDouble(), QStringLiteral("#,##0.00"))) << raw;
    }
}

TEST_F(ChinginSuii, TotalsTextByteForByte)
{
    for (int k = 1; k <= 3; ++k) {
        employee(k, QStringLiteral("000%1").arg(k), QStringLiteral("社員%1").arg(k), 0);
        salary(k, 4, 250000, 15000, 12500);
        salary(k, 5, 250000, 10000, 12500);
    }
    // Without the attendance and bonus items the heading line holds just 14, 20 and 35, which
    // keeps the expected text short.
    company().execSQL(QStringLiteral("DELETE FROM \"mKoumoku.DB\" WHERE SearchKey IN (1, 2, 61)"));
    const TSuiiChoice c = choice(0, {1, 2, 3});
    // The write returns the rows as read back from tGoukei, so the text below is made from what
    // the table kept. The table stays until procGoukeiTableDelete drops it.
    const QList<TGoukeiRow> rows = procGoukeiTableWrite(funcChinginSuiiRows(c));
    const TTextLines lines = funcChinginSuiiText(c, rows);
    QTemporaryDir dir;
    const QByteArray bytes = payreports::test::exportedBytes(lines, dir.filePath(QStringLiteral("s.txt")), u'\t');
    // The headcount stands on a line of its own, and the "---" headings take up a field that stays
    // empty in the month lines. April's base pay is 3 x 250000 = 750000, and overtime is 3 x 15000
    // = 45000.
    const QString expected = QStringLiteral(
        "人数\t\t---給与項目---\t---支給項目---\t基本給\t残業手当\t---控除項目---\t健康保険\r\n"
        "3名\r\n"
        "\t4月\t\t\t750000\t45000\t\t37500\r\n"
        "\t5月\t\t\t750000\t30000\t\t37500\r\n"
        "\t合計\t\t\t1500000\t75000\t\t75000\r\n");
    EXPECT_EQ(bytes, cp932::encode(expected));
    // The line end is a parameter of Joined and also closes the last line.
    EXPECT_EQ(lines.Joined(u'\t', QStringLiteral("\r")), QString(expected).replace(QStringLiteral("\r\n"), QStringLiteral("\r")));
    procGoukeiTableDelete();
    EXPECT_FALSE(tempTableExists(QStringLiteral("tGoukei")));
}

TEST_F(ChinginSuii, TheWorkTableCutsTextsToItsFields)
{
    TGoukeiRow r;
    r.ItemNo = 14;
    r.ItemMei = QStringLiteral("基本給基本給基本給基本");  // 20 bytes in an 18-byte field
    r.Data[0] = QStringLiteral("-922,337,203,685,477");
    r.Data[1] = QStringLiteral("1,000");
    const QList<TGoukeiRow> back = procGoukeiTableWrite({r});
    ASSERT_EQ(back.size(), 1);
    // Nine characters of two cp932 bytes fill the 18 bytes.
    EXPECT_EQ(back[0].ItemMei, QStringLiteral("基本給基本給基本給"));
    // The amount has 20 characters with its sign and commas, so the last two digits are lost
    // without an error.
    EXPECT_EQ(back[0].Data[0], QStringLiteral("-922,337,203,685,4"));
    EXPECT_EQ(back[0].Data[1], QStringLiteral("1,000"));
    EXPECT_EQ(back[0].Data[2], QString());
    procGoukeiTableDelete();
}

TEST_F(ChinginSuii, DepartmentsCarryTheirWholeBranch)
{
    company().execSQL(QStringLiteral("DELETE FROM \"mBumon.DB\""));
    // The departments passed true here are those with others below them.
    bumon(1, {"A"}, {"本社"}, true);
    bumon(2, {"A", "1"}, {"本社", "営業部"}, true);
    bumon(3, {"A", "1", "a"}, {"本社", "営業部", "一課"});
    bumon(4, {"B"}, {"工場"});
    bumon(5, {"C"}, {"支店"});  // nobody chosen there
    employee(1, "0001", "甲", 3);
    employee(2, "0002", "乙", 1);
    employee(3, "0003", "丙", 4);
    employee(4, "0004", "丁", 5);
    salary(1, 4, 100000, 0, 1000);
    salary(2, 4, 200000, 0, 2000);
    salary(3, 4, 300000, 0, 3000);
    salary(4, 4, 400000, 0, 4000);
    const QList<TGoukeiRow> rows = procGoukeiTableWrite(funcChinginSuiiRows(choice(1, {1, 2, 3})));
    QStringList seen;
    for (const TGoukeiRow& r : rows)
        if (r.ItemNo == 14)
            seen << QStringLiteral("%1 %2名 %3").arg(r.path).arg(r.Ninzu).arg(r.Data[0]);
    // Children come before their parent. 営業部 has no chosen employee of its own and shows the one
    // of 一課; 本社 adds its own 200,000 to the 100,000 from below. 支店 gets no row, although its
    // employee has a payslip.
    EXPECT_EQ(seen, QStringList({"本社-営業部-一課 1名 100,000", "本社-営業部 1名 100,000", "本社 2名 300,000",
                                 "工場 1名 300,000"}));
    // Each department: salary money rows on page part 0 first.
    EXPECT_EQ(rows.first().ItemMei, QStringLiteral("---支給項目---"));
    EXPECT_EQ(rows.first().PageKbn, 0);
}

TEST_F(ChinginSuii, EachPayslipGivesTheFirstSlotHoldingAnItemWhateverItsLayout)
{
    for (int k = 1; k <= 3; ++k)
        employee(k, QStringLiteral("000%1").arg(k), QStringLiteral("社員%1").arg(k), 0);
    // Item 14 sits in slots 1 and 2; the second amount must not be counted.
    const auto laidOut = [&](int syain, int m, int base, int twice, int overtime, int health) {
        payslip(syain, 0, m, {{"SikyuKey1", 14}, {"SikyuKin1", base}, {"SikyuKey2", 14}, {"SikyuKin2", twice},
                              {"SikyuKey3", 20}, {"SikyuKin3", overtime}, {"KoujoKey1", 35}, {"KoujoKin1", health}});
    };
    laidOut(1, 4, 100, 999, 10, 5);
    laidOut(1, 5, 200, 888, 20, 6);
    laidOut(2, 4, 1000, 7, 100, 50);
    // The same employee's May payslip has another layout than April's, so slots found for one
    // payslip can't be reused for the next.
    payslip(2, 0, 5, {{"SikyuKey1", 20}, {"SikyuKin1", 300}, {"SikyuKey2", 14}, {"SikyuKin2", 2000},
                      {"KoujoKey2", 35}, {"KoujoKin2", 60}});
    payslip(3, 0, 4, {{"SikyuKey5", 14}, {"SikyuKin5", 10000}, {"SikyuKey2", 20}, {"SikyuKin2", 1000},
                      {"KoujoKey3", 35}, {"KoujoKin3", 500}, {"KoujoKey4", 35}, {"KoujoKin4", 1}});
    QStringList seen;
    for (const TGoukeiRow& r : funcChinginSuiiRows(choice(0, {1, 2, 3})))
        if (r.ItemNo == 14 || r.ItemNo == 20 || r.ItemNo == 35)
            seen << QStringLiteral("%1 %2 %3 %4").arg(r.ItemNo).arg(r.Data[0], r.Data[1], r.Data[12]);
    // The amounts differ by a power of ten per employee, so a wrong digit names the payslip:
    // April's item 14 is 100 + 1000 + 10000 = 11,100. Employee 3 has no May payslip, which leaves
    // 200 + 2000.
    EXPECT_EQ(seen, QStringList({"14 11,100 2,200 13,300", "20 1,110 320 1,430", "35 555 66 621"}));
}

TEST_F(ChinginSuii, ZerosShownByPrnKubunAndTimesByHoursAndMinutes)
{
    employee(1, "0001", "甲", 0);
    addItem(20, 0, 1, "残業手当", 2, 0, 1);  // prints only what is not 0
    payslip(1, 0, 4, {{"SikyuKey1", 14}, {"SikyuKin1", 0}, {"SikyuKey2", 20}, {"SikyuKin2", 0}, {"KintaiKey1", 1},
                      {"KintaiJikan1", 7.45}});
    payslip(1, 0, 5, {{"KintaiKey1", 1}, {"KintaiJikan1", 0.30}});
    // KaisyaDef is shared by the whole program, so the setting is put back at the end of the test.
    KaisyaDef.TimeTani = 1;
    const QList<TGoukeiRow> rows = funcChinginSuiiRows(choice(0, {1}));
    QHash<int, TGoukeiRow> byItem;
    for (const TGoukeiRow& r : rows)
        byItem.insert(r.ItemNo, r);
    EXPECT_EQ(byItem.value(14).Data[0], QStringLiteral("0"));
    EXPECT_EQ(byItem.value(20).Data[0], QString());
    EXPECT_EQ(byItem.value(35).Data[0], QString());  // on no payslip
    // 7 h 45 plus 0 h 30 is 8 h 15.
    EXPECT_EQ(byItem.value(1).Data[12], QStringLiteral("8.15"));
    EXPECT_EQ(byItem.value(1).PageKbn, 1);
    EXPECT_EQ(byItem.value(2).Data[0], QString());
    KaisyaDef.TimeTani = 0;
}

}  // namespace
}  // namespace wd::analysis::test
