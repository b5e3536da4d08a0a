// The cash denomination table: the split of an amount into notes and
// coins, and the rows gathered for the chosen employees paid in cash, with
// the department subtotals closed as the tree is walked.
#include "payreports/KinsyuData.h"
#include "payreports/tests/KinsyuFixture.h"

#include <gtest/gtest.h>

namespace wd::payreports::test {
namespace {

//                                   10000 5000 2000 1000 500 100 50 10 5 1
TEST(KinsyuSplit, GreedyWithAndWithoutTheTwoThousandYenNote)
{
    // Counts run from the 10000 note down to the 1 yen coin, and an empty list stands for zeros
    // throughout. 17800 takes one 10000 and one 5000; the 2800 left becomes one 2000 and 800 with
    // the note, or two 1000 and 800 without it.
    const struct {
        std::int64_t yen;
        bool use2000;
        TKinsyuCounts counts;
    } cases[] = {
        {17800, false, {1, 1, 0, 2, 1, 3, 0, 0, 0, 0}},
        {17800, true, {1, 1, 1, 0, 1, 3, 0, 0, 0, 0}},
        {4000, true, {0, 0, 2, 0, 0, 0, 0, 0, 0, 0}},
        {4000, false, {0, 0, 0, 4, 0, 0, 0, 0, 0, 0}},
        {9, false, {0, 0, 0, 0, 0, 0, 0, 0, 1, 4}},
        {0, true, {}},
        {3000, true, {0, 0, 1, 1, 0, 0, 0, 0, 0, 0}},
        {288888, true, {28, 1, 1, 1, 1, 3, 1, 3, 1, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funcKinsyuSplit(c.yen, c.use2000), c.counts) << c.yen << (c.use2000 ? " with 2000" : "");
}

class KinsyuRows : public KinsyuCompany {
protected:
    // Each row as "color code name amount".
    QStringList rows(int sortKind, bool use2000 = false)
    {
        TKinsyuChoice c;
        c.kind = 0;
        c.kai = 6;
        // 4 and 5 are asked for as well, though neither has cash to receive: the expected rows
        // leave them out of both the lines and the head counts.
        c.employees = {1, 2, 3, 4, 5};
        c.sortKind = sortKind;
        c.use2000 = use2000;
        QStringList out;
        int n = 0;
        for (const TKinsyuRow& r : procKinsyuDataMake(c, QStringLiteral("給与金種表"))) {
            // SearchKey numbers the rows from 1 without a gap, subtotals and the total included.
            EXPECT_EQ(r.SearchKey, ++n);
            out << QStringLiteral("%1 %2 %3 %4").arg(r.Color).arg(r.SyainCD, r.SyainNM).arg(r.Genkin.toDouble());
        }
        return out;
    }
};

TEST_F(KinsyuRows, DepartmentOrderClosesTheSubDepartmentThenItsParent)
{
    // 営業本部 counts its own 乙 and the 甲 of 営業一課: 17800 + 4000 = 21800 for 2名. The grand total adds
    // employees, not subtotals, so 甲 is in it once.
    EXPECT_EQ(rows(1), QStringList({"0 0001 甲 17800", "1 1名 営業一課 17800", "0 0002 乙 4000",
                                    "1 2名 営業本部 21800", "0 0003 丙 9", "1 1名 総務部 9", "1 3名 総 合 計 21809"}));
    // The department sort table must be gone once the rows are made; nothing here removes it.
    EXPECT_FALSE(tempTableExists(QStringLiteral("tSortBumon")));
}

TEST_F(KinsyuRows, EmployeeOrderHasEmployeesAndTheTotalOnly)
{
    EXPECT_EQ(rows(0), QStringList({"0 0001 甲 17800", "0 0002 乙 4000", "0 0003 丙 9", "1 3名 総 合 計 21809"}));
}

TEST_F(KinsyuRows, CountsAddUpInTheSubtotalsAndTheTableIsWrittenAndRemoved)
{
    TKinsyuChoice c;
    c.kai = 6;
    c.employees = {1, 2, 3};
    c.sortKind = 1;
    c.use2000 = true;
    const QList<TKinsyuRow> r = procKinsyuDataMake(c, QStringLiteral("給与金種表"));
    ASSERT_EQ(r.size(), 7);
    // Subtotals add up the employees' counts instead of splitting the summed amount. 4000 needs
    // two 2000 notes and 17800 one, hence three; a split of 21800 would give two 10000 notes and
    // no 2000.
    EXPECT_EQ(r[3].counts, (TKinsyuCounts{1, 1, 3, 0, 1, 3, 0, 0, 0, 0}));  // 営業本部: 17800 and 4000
    EXPECT_EQ(r[6].counts, (TKinsyuCounts{1, 1, 3, 0, 1, 3, 0, 0, 1, 4}));

    procKinsyuTableWrite(r);
    db::Query q(temp(), QStringLiteral("SELECT SearchKey, Color, SyainCD, SyainNM, \"10000\", \"2000\", \"1\", Genkin"
                                       " FROM \"tKinsyu.DB\" ORDER BY SearchKey"));
    QStringList seen;
    for (q.open(); !q.eof(); q.next()) {
        QStringList cells;
        for (int i = 0; i < q.fieldCount(); ++i)
            cells << q.field(i).asString();
        seen << cells.join(u' ');
    }
    q.close();
    EXPECT_EQ(seen.first(), QStringLiteral("1 0 0001 甲 1 1 0 17800"));
    EXPECT_EQ(seen.last(), QStringLiteral("7 1 3名 総 合 計 1 3 4 21809"));
    // The second call finds no table and must still pass quietly.
    procKinsyuTableDelete();
    procKinsyuTableDelete();
    EXPECT_FALSE(tempTableExists(QStringLiteral("tKinsyu")));

    // Nobody paid in cash: no rows at all.
    c.employees = {4, 5};
    // A cash item held with 0 counts like no cash item, and without employees even the total row
    // is left out.
    EXPECT_TRUE(procKinsyuDataMake(c, QStringLiteral("給与金種表")).isEmpty());
}

}  // namespace
}  // namespace wd::payreports::test
