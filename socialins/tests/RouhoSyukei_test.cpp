// The wage totals of the labour-insurance declaration: the rows of the
// months, the classes of workers, the bonus rows, the seconded averages and
// the amounts carried in thousands, with the law of the fiscal year.
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Table.h"
#include "socialins/tests/SocialCompany.h"
#include "socialins/uRouhoSyukei.h"

namespace wd::socialins {
namespace {

// The row is the number of months since the first month of the year before the filing year, plus
// one, and 0 outside 1 to 12. Filing 2016 from April, January 2016 is 12 + 1 - 4 + 1 = 10, and
// April 2016 would be 13, so 0. The cases with next set follow the same arithmetic.
TEST(RouhoRows, MonthsOfTheFiscalYear)
{
    const struct {
        bool next;
        int filing, first, year, month, row;
    } cases[] = {
        {false, 2016, 3, 2015, 3, 1},   {false, 2016, 3, 2016, 2, 12}, {false, 2016, 3, 2016, 3, 0},
        {false, 2016, 4, 2015, 4, 1},   {false, 2016, 4, 2015, 12, 9}, {false, 2016, 4, 2016, 1, 10},
        {false, 2016, 4, 2015, 3, 0},   {false, 2016, 4, 2016, 4, 0},  {false, 2016, 5, 2016, 4, 12},
        {true, 2017, 4, 2016, 4, 1},    {true, 2017, 4, 2016, 7, 4},   {true, 2017, 4, 2015, 12, 0},
        {true, 2017, 4, 2016, 3, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funcRouhoRow(c.next, c.filing, c.first, c.year, c.month), c.row)
            << c.next << " " << c.filing << " " << c.first << " " << c.year << "/" << c.month;
}

// Rows are divided by twelve and cut down, but at least one row never gives less than one: 18
// gives 1, 30 gives 2, and 5 gives 1 instead of 0.
TEST(RouhoRows, SecondedAveragesOverTwelveMonths)
{
    const int rows[] = {0, 5, 18, 30, 6, 12};
    const int averages[] = {0, 1, 1, 2, 1, 1};
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(funcRouhoAverage(rows[i]), averages[i]) << rows[i];
}

TEST(RouhoCarry, ThousandsCutDownAndTheLawOfTheYear)
{
    TRouhoSyukeiData d;
    d.filingYear = 2016;
    d.total[4] = Currency::fromYen(25500999);
    d.total[7] = Currency::fromYen(20000000);
    d.total[8] = Currency::fromYen(3456789);
    auto yen = [](qint64 n) { return Currency::fromYen(n); };
    // Each total is cut to thousands before the subtraction: 20,000 - 3,456 = 16,544. Subtracting
    // in yen first would give 16,543,211 and so 16,543. The first two amounts both come from
    // total[4].
    EXPECT_EQ(funcRouhoCarry(d), (std::array<Currency, 5>{yen(25500), yen(25500), yen(20000), yen(3456), yen(16544)}));
    // From the fiscal year 2020 on no exemption: (C) is (A).
    d.filingYear = 2021;
    d.olderWorkers = false;
    // total[8] still holds 3,456,789 yen, yet the exempt amount is zero and nothing is subtracted,
    // so the last amount equals the third.
    EXPECT_EQ(funcRouhoCarry(d), (std::array<Currency, 5>{yen(25500), yen(25500), yen(20000), yen(0), yen(20000)}));
}

// A company filing in 2016, with a year of April 2015 to March 2016. Tests put past payslips in
// with history() and read the totals back through funcDataSyukei().
class RouhoSyukei : public test::SocialCompany {
protected:
    void SetUp() override
    {
        SocialCompany::SetUp();
        KaisyaDef.SyoriNen = 2016;
        KaisyaDef.SyukeiTaisyo = 1;  // April stands for April
    }
    void history(int key, int kind, int year, int round, qint64 amount, const QVariantMap& flags,
                 TDateTime pay = 0)
    {
        // Adds one past payslip. Kind 0 is a monthly one whose round is the month; kind 1 is a
        // bonus with its round number and pay date.
        db::Table t(company(), QStringLiteral("tBeforeMeisai.DB"));
        t.append();
        // The counter runs on for the whole test, so keys stay unique even when a test empties the
        // table in between.
        t[QStringLiteral("SearchKey")].setAsInteger(++serial_);
        t[QStringLiteral("SyainKey")].setAsInteger(key);
        t[QStringLiteral("ShikyuKubun")].setAsInteger(kind);
        t[QStringLiteral("SyoriNen")].setAsInteger(year);
        t[QStringLiteral("ShikyuKai")].setAsInteger(round);
        t[QStringLiteral("SikyuGoukei")].setAsCurrency(double(amount));
        t[QStringLiteral("SyugyoKbn")].setAsInteger(amount > 0 ? 1 : 0);
        t[QStringLiteral("Sikyubi")].setAsDateTime(pay);
        QVariantMap f{{"RosaiFlg", true}, {"KoyouFlg", false}, {"MenjyoFlg", false}, {"SyukouKbn", 0},
                      {"JyugyoinKbn", 2}};
        // The caller's flags overwrite the defaults. With the defaults alone a worker counts in
        // the first class, which the bonus test relies on.
        for (auto it = flags.begin(); it != flags.end(); ++it)
            f[it.key()] = it.value();
        for (auto it = f.begin(); it != f.end(); ++it)
            t.field(it.key()).setValue(it.value());
        t.post();
    }
    TRouhoChoice choice(const QList<int>& keys)
    {
        TRouhoChoice c;
        c.keys = keys;
        return c;
    }
    int serial_ = 0;
};

// JyugyoinKbn and KoyouFlg together pick the class, and a worker counts in several totals at once.
// Compare workers 1 and 2: without KoyouFlg the worker moves from the first class to the third and
// leaves the sixth and eighth. SyukouKbn 1 moves worker 5 to the fourth, MenjyoFlg adds the ninth,
// and JyugyoinKbn 0 counts nowhere.
TEST_F(RouhoSyukei, EachWorkerCountsInItsClasses)
{
    // Key: the worker; all paid in May 2015 (the second row).
    const struct {
        int key;
        QVariantMap flags;
        std::array<int, kRouhoClasses> in;  // 1 where the worker counts
    } workers[] = {
        {1, {{"JyugyoinKbn", 3}, {"KoyouFlg", true}}, {1, 0, 0, 0, 1, 1, 0, 1, 0}},
        {2, {{"JyugyoinKbn", 3}}, {0, 0, 1, 0, 1, 0, 0, 0, 0}},
        {3, {{"JyugyoinKbn", 1}, {"KoyouFlg", true}}, {0, 1, 0, 0, 1, 0, 1, 1, 0}},
        {4, {{"JyugyoinKbn", 0}, {"KoyouFlg", true}}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {5, {{"JyugyoinKbn", 2}, {"KoyouFlg", true}, {"SyukouKbn", 1}}, {0, 0, 0, 1, 1, 1, 0, 1, 0}},
        {6, {{"JyugyoinKbn", 2}, {"KoyouFlg", true}, {"MenjyoFlg", true}}, {1, 0, 0, 0, 1, 1, 0, 1, 1}},
    };
    for (const auto& w : workers) {
        db::Query(company(), QStringLiteral("DELETE FROM tBeforeMeisai")).execSQL();
        history(w.key, 0, 2015, 5, 100000, w.flags);
        history(w.key, 0, 2015, 6, 0, w.flags);  // nothing paid: no count
        // April is index 0, so May is index 1 and the unpaid June is index 2.
        const TRouhoSyukeiData d = funcDataSyukei(company(), choice({w.key}));
        for (size_t c = 0; c < size_t(kRouhoClasses); ++c) {
            EXPECT_EQ(d.count[c][1], w.in[c]) << "worker " << w.key << " class " << c + 1;
            EXPECT_EQ(d.month[c][1], Currency::fromYen(100000 * w.in[c])) << "worker " << w.key << " class " << c + 1;
            EXPECT_EQ(d.count[c][2], 0);
        }
        EXPECT_EQ(d.total[4], Currency::fromYen(100000 * w.in[4]));
    }
    // Someone not chosen counts nowhere.
    EXPECT_EQ(funcDataSyukei(company(), choice({99})).total[4], Currency());
}

TEST_F(RouhoSyukei, BonusRowsTakeTwoRoundsAndTheRestTogether)
{
    // Five bonuses for three rows: rounds 1 and 2 of 2015 get a row each, and the others are added
    // up in the third.
    const TDateTime dates[] = {encodeDate(2015, 7, 10), encodeDate(2015, 12, 10), encodeDate(2016, 3, 15)};
    history(1, 1, 2015, 1, 100000, {}, dates[0]);
    history(1, 1, 2015, 2, 200000, {}, dates[1]);
    history(1, 1, 2015, 3, 300000, {}, dates[2]);
    history(1, 1, 2015, 4, 400000, {}, encodeDate(2016, 3, 20));
    history(1, 1, 2016, 1, 500000, {}, encodeDate(2016, 3, 25));
    TRouhoChoice c = choice({1});
    // These three select round 1 to round 1 of the current year, 2016, whose bonus was already
    // paid in March 2016.
    c.curBonus = true;
    c.curStno = 1;
    c.curEdno = 1;
    const TRouhoSyukeiData d = funcDataSyukei(company(), c);
    EXPECT_EQ(d.bonus[0][0], Currency::fromYen(100000));
    EXPECT_EQ(d.bonus[0][1], Currency::fromYen(200000));
    // 300,000 + 400,000 + 500,000. Several pay dates share this row, so it carries the combined
    // mark in place of a date.
    EXPECT_EQ(d.bonus[0][2], Currency::fromYen(1200000));
    EXPECT_EQ(d.bonusDate[0], dates[0]);
    EXPECT_EQ(d.bonusDate[1], dates[1]);
    EXPECT_EQ(d.bonusDate[2], kRouhoCombined);
    EXPECT_EQ(d.total[0], Currency::fromYen(1500000));
    EXPECT_EQ(d.countTotal[0], 0) << "bonus rows have no head count";

    // Without the current year's tick its round is left out: two rows and a third of one round.
    c.curBonus = false;
    const TRouhoSyukeiData e = funcDataSyukei(company(), c);
    // Rounds 3 and 4 of 2015 remain, 300,000 + 400,000. They are still two rounds, so the mark
    // stays.
    EXPECT_EQ(e.bonus[0][2], Currency::fromYen(700000));
    EXPECT_EQ(e.bonusDate[2], kRouhoCombined);
}

TEST_F(RouhoSyukei, TheChosenMonthsAndTheSecondedAverage)
{
    for (int m = 4; m <= 12; ++m)
        history(1, 0, 2015, m, 1000, {{"SyukouKbn", 1}});
    for (int m = 1; m <= 3; ++m)
        history(1, 0, 2016, m, 1000, {{"SyukouKbn", 1}});
    // Worker 2 has a single month with SyukouKbn 2. One row in twelve months still gives an
    // average of one, which is the sent figure below.
    history(2, 0, 2015, 4, 1000, {{"SyukouKbn", 2}});
    TRouhoChoice c = choice({1, 2});
    // The end is a row number and not a calendar month: row 11 of a year from April is February.
    // Worker 1 has twelve payslips, but eleven count.
    c.edno = 11;  // April to February
    const TRouhoSyukeiData d = funcDataSyukei(company(), c);
    EXPECT_EQ(d.count[3][10], 1);
    EXPECT_EQ(d.count[3][11], 0) << "March not chosen";
    EXPECT_EQ(d.countTotal[3], 11);
    EXPECT_EQ(d.received, 1) << "11 rows over twelve months";
    EXPECT_EQ(d.sent, 1);
    EXPECT_TRUE(d.olderWorkers);

    // The flag follows the filing year alone; the payslips in the table are unchanged.
    KaisyaDef.SyoriNen = 2021;
    EXPECT_FALSE(funcDataSyukei(company(), c).olderWorkers) << "the filing of fiscal 2020";
}

}  // namespace
}  // namespace wd::socialins
