// What the year-end adjustment of a whole company reads, counted by the
// table layer at two company sizes: each employee's rows, his payments of
// the year among them, are read a bounded number of times.
#include "bench/BenchPayroll.h"
#include "platform/testsupport/core/RunReads.h"
#include "platform/testsupport/core/TableRows.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wd;
using namespace wd::test;

namespace {

// Employees with twelve salaries and two bonuses each, adjusted in one
// run as a change of the bonus rounds has every employee adjusted again.
SizedReads yearEndAt(int employees)
{
    QTemporaryDir dir;
    SizedReads out{employees, {}};
    {
        db::Database company(dir.path());
        bench::fillBenchYearEnd(company, employees);
        const TKaisyaDef kaisya = bench::benchYearEndKaisya();
        out.reads = readsOf([&] { EXPECT_TRUE(bench::adjustBenchYearEnd(company, kaisya, employees)); });
        EXPECT_EQ(rowCount(company, QStringLiteral("tNenchoData"), QStringLiteral("CalcFlg = 1")), employees);
    }
    db::closeFolder(dir.path());
    return out;
}

TEST(YearEndReads, EachEmployeesRowsAreReadABoundedNumberOfTimes)
{
    const auto [small, large] = atBothSizes(yearEndAt);
    // The queries read each employee's fourteen payments and his own row
    // once, each of their tables whole; his dependants' summary is walked
    // once, the whole table.
    expectReadsBounded(small, large,
                       {{QStringLiteral("tNenchoMeisai"), {.rows = 14, .fullScanSteps = 14}},
                        {QStringLiteral("mSyain"), {.rows = 1, .fullScanSteps = 1}},
                        {QStringLiteral("tFuyouSet"), {.rows = 1, .fullScanSteps = 1}}});
}

}  // namespace
