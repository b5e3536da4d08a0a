// What other subsystems read of the history the finalising runs write,
// fed by the runs themselves: the wage totals of the labour-insurance
// declaration over three months of 2024.
#include "processing/tests/ProcessingFixture.h"

#include "foundation/core/uGlobal.h"
#include "processing/ProcessingRun.h"
#include "socialins/uRouhoSyukei.h"

namespace wd::processing::test {
namespace {

using HistoryReaders = ProcessingCompany;

TEST_F(HistoryReaders, TheLabourInsuranceTotalsCountWhatTheRunsKept)
{
    KaisyaDef.SyukeiTaisyo = 1;  // April stands for April
    addEmployee({.key = 1});
    setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), 1, {{"RosaiFlg", true}, {"KoyoFlg", true}});
    setFields(QStringLiteral("tSKoteiT.DB"), QStringLiteral("Syain"), 1,
              {{"RowID", 14}, {"SikyuKbn", 0}, {"KomokuKbn", 0}, {"Komoku", 14}, {"Tanka", 300000}});
    addEmployee({.key = 2});  // neither insured
    for (int m = 1; m <= 3; ++m)
        for (int step = 0; step < 2; ++step)
            ASSERT_EQ(funcKyuyoSyoriRun(QStringLiteral("給与処理設定")).result, RunResult::Committed)
                << notice_.errors.join(u'\n').toStdString();

    // The fiscal year April 2023 to March 2024: January to March are rows
    // 10 to 12. Employee 1 counts among the regular workers (①), those of
    // the accident insurance (⑤ ⑥) and of the employment insurance (⑧).
    socialins::TRouhoChoice choice;
    choice.keys = {1, 2};
    const socialins::TRouhoSyukeiData d = socialins::funcDataSyukei(company(), choice);
    for (int row = 9; row <= 11; ++row) {
        for (int c : {0, 4, 5, 7}) {
            EXPECT_EQ(d.month[size_t(c)][size_t(row)], Currency::fromYen(300000)) << "class " << c + 1 << " row " << row;
            EXPECT_EQ(d.count[size_t(c)][size_t(row)], 1) << "class " << c + 1 << " row " << row;
        }
        EXPECT_EQ(d.count[1][size_t(row)], 0);  // no officer
    }
    EXPECT_EQ(d.total[4], Currency::fromYen(900000));
    EXPECT_EQ(d.total[7], Currency::fromYen(900000));
}

}  // namespace
}  // namespace wd::processing::test
