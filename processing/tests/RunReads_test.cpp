// What the salary run reads, counted by the table layer at two company
// sizes: the start of a month and its finalise read each employee's rows a
// bounded number of times, so that a step that reads rows again for every
// employee fails here, not only in the benchmark's time.
#include "processing/tests/ProcessingFixture.h"

#include "bench/BenchPayrollMonth.h"
#include "engine/dmMeisai.h"
#include "platform/testsupport/core/CurrentDrive.h"
#include "platform/testsupport/core/RunReads.h"
#include "processing/ProcessingRun.h"
#include "socialins/SyahoEngineStep.h"

#include <QTemporaryDir>

using namespace wd;
using namespace wd::test;

namespace {

const QString kCaption = QStringLiteral("給与処理設定");

class RunReads : public ::testing::Test {
protected:
    void SetUp() override
    {
        kubun_ = processing::test::installedKubunFolder();
        ASSERT_FALSE(kubun_.isEmpty());
        socialins::procSyahoStepRegister();
    }
    void TearDown() override { procSyahoStepInstall({}); }

    struct Month {
        SizedReads start, finalise;
    };
    // The payroll benchmarks' company of n employees, its layout's items all
    // kept in the payslip history: the start of April, the month's
    // attendance entered, then its finalise.
    Month monthAt(int employees)
    {
        QTemporaryDir drive;
        const CurrentDrive current(drive.path(), kubun_);
        EXPECT_FALSE(bench::makeBenchPayrollCompany(drive.path(), kCaption, employees, true).isEmpty());
        db::Database company(QStringLiteral("Kelton"));
        processing::test::ScriptedNotice notice;
        const EngineNoticeScope scope(notice);
        const auto run = [] {
            EXPECT_EQ(processing::funcKyuyoSyoriRun(kCaption).result, processing::RunResult::Committed);
        };
        Month out{{employees, readsOf(run)}, {}};
        bench::enterPayrollAttendance(company, 0);
        out.finalise = {employees, readsOf(run)};
        EXPECT_TRUE(notice.errors.isEmpty()) << notice.errors.join(QLatin1Char('\n')).toStdString();
        procMeisaiModuleFree();
        return out;
    }

    QString kubun_;
};

TEST_F(RunReads, TheStartAndTheFinaliseReadEachEmployeesRowsABoundedNumberOfTimes)
{
    const auto [small, large] = atBothSizes([this](int n) { return monthAt(n); });
    // The walk reads each employee once; the start makes his payslip and
    // reads his paid leave, the finalise reads his payslip, its input row
    // and his paid leave once each; his unit prices, commuting and
    // dependants come by queries.
    expectReadsBounded(small.start, large.start,
                       {{QString(), 5}, {QStringLiteral("mSyain"), 1}, {QStringLiteral("tYukyu"), 1}});
    expectReadsBounded(small.finalise, large.finalise,
                       {{QString(), 6},
                        {QStringLiteral("mSyain"), 1},
                        {QStringLiteral("tMeisai"), 1},
                        {QStringLiteral("tMeisaiInput"), 1},
                        {QStringLiteral("tYukyu"), 1}});
    for (const Month* m : {&small, &large}) {
        EXPECT_EQ(m->start.reads.value(QStringLiteral("mSyain")).widened, 0u);
        EXPECT_EQ(m->finalise.reads.value(QStringLiteral("mSyain")).widened, 0u)
            << "the run's walk misses a field its steps read";
    }
}

}  // namespace
