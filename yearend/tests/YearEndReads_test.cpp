// What the year-end adjustment of a whole company reads, counted by the
// table layer at two company sizes: each employee's rows, his payments of
// the year among them, are read a bounded number of times.
#include "bench/BenchPayroll.h"
#include "engine/uNencho.h"
#include "foundation/core/uGlobal.h"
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
        TKaisyaDef kaisya;
        clearRecord(kaisya);
        kaisya.SyoriNen = 2025;
        setKyuyoSimebi(kaisya, 12, encodeDate(2025, 12, 20));
        out.reads = readsOf([&] {
            db::Transaction tr(company);
            db::Table syain(company, QStringLiteral("mSyain.DB"));
            db::Table fuyou(company, QStringLiteral("tFuyouSet.DB"));
            db::Table family(company, QStringLiteral("tFamily.DB"));
            db::Table data(company, QStringLiteral("tNenchoData.DB"));
            db::Table meisai(company, QStringLiteral("tNenchoMeisai.DB"));
            TNenchoTables t{syain, fuyou, family, data, meisai};
            std::vector<int> keys;
            for (int k = 1; k <= employees; ++k)
                keys.push_back(k);
            EXPECT_TRUE(nenchoKeisanAll(t, kaisya, keys));
            tr.commit();
        });
        EXPECT_EQ(rowCount(company, QStringLiteral("tNenchoData"), QStringLiteral("CalcFlg = 1")), employees);
    }
    db::closeFolder(dir.path());
    return out;
}

TEST(YearEndReads, EachEmployeesRowsAreReadABoundedNumberOfTimes)
{
    const SizedReads small = yearEndAt(40);
    const SizedReads large = yearEndAt(120);
    // The queries read each employee's fourteen payments and his own row
    // once; his dependants' summary is walked once.
    expectReadsBounded(small, large, {{QString(), 15}, {QStringLiteral("tFuyouSet"), 1}});
}

}  // namespace
