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
    // The walk reads each employee once and a query of the run his row
    // again; the start makes his payslip and walks his paid leave; his unit
    // prices, commuting and dependants come by queries of the run that read
    // their tables whole once.
    const std::map<QString, PerEmployee> masters{{QStringLiteral("tYukyu"), {.rows = 1}},
                                                 {QStringLiteral("tSKoteiT"), {.rows = 2, .fullScanSteps = 2}},
                                                 {QStringLiteral("tSTukin"), {.rows = 1, .fullScanSteps = 1}},
                                                 {QStringLiteral("tFuyouSet"), {.rows = 1, .fullScanSteps = 1}}};
    auto start = masters;
    start.insert({QStringLiteral("mSyain"), {.rows = 2, .fullScanSteps = 2}});
    expectReadsBounded(small.start, large.start, start);
    // The finalise searches his payslip by its key and walks its input row
    // once; its queries of the run that join every employee's rows (his
    // history rows held, his revision rows) read the employees whole six
    // times, a row of each of them in two of them.
    auto finalise = masters;
    finalise.insert({{QStringLiteral("mSyain"), {.rows = 3, .fullScanSteps = 6}},
                     {QStringLiteral("tMeisai"), {.rows = 1, .statements = 1}},
                     {QStringLiteral("tMeisaiInput"), {.rows = 1}}});
    expectReadsBounded(small.finalise, large.finalise, finalise);
    for (const Month* m : {&small, &large}) {
        EXPECT_EQ(m->start.reads.value(QStringLiteral("mSyain")).widened, 0u);
        EXPECT_EQ(m->finalise.reads.value(QStringLiteral("mSyain")).widened, 0u)
            << "the run's walk misses a field its steps read";
    }
}

}  // namespace
