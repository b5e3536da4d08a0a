// What the salary run reads, counted by the table layer at two company
// sizes: the start of a month and its finalise read each employee's rows a
// bounded number of times, so that a step that reads rows again for every
// employee fails here, not only in the benchmark's time.
#include "processing/tests/ProcessingFixture.h"

#include "bench/BenchCompany.h"
#include "bench/BenchPayrollMonth.h"
#include "engine/dmMeisai.h"
#include "kubun/tests/KubunFixture.h"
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
        oldDrive_ = qgetenv("WAGEDESK_DRIVE");
        QStringList errors;
        kubun_ = installedKubunFolder(QStringLiteral("processing-drive"), &errors);
        ASSERT_FALSE(kubun_.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        socialins::procSyahoStepRegister();
    }
    void TearDown() override
    {
        procSyahoStepInstall({});
        db::removeAlias(QStringLiteral("Kelton"));
        db::removeAlias(QStringLiteral("KeltonKubun"));
        if (oldDrive_.isNull())
            qunsetenv("WAGEDESK_DRIVE");
        else
            qputenv("WAGEDESK_DRIVE", oldDrive_);
    }

    struct Month {
        SizedReads start, finalise;
    };
    // The payroll benchmarks' company of n employees, its layout's items all
    // kept in the payslip history: the start of April, the month's
    // attendance entered, then its finalise.
    Month monthAt(int employees)
    {
        QTemporaryDir drive;
        const QString folder = bench::makeBenchCompany(drive.path(), kCaption, false);
        EXPECT_FALSE(folder.isEmpty());
        db::setAlias(QStringLiteral("KeltonKubun"), kubun_);
        db::Database company(QStringLiteral("Kelton"));
        bench::setPayrollCompany();
        bench::widenPayrollLayout(company, true);
        bench::addPayrollEmployees(company, employees);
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
        db::closeFolder(folder);
        return out;
    }

    QString kubun_;
    QByteArray oldDrive_;
};

TEST_F(RunReads, TheStartAndTheFinaliseReadEachEmployeesRowsABoundedNumberOfTimes)
{
    const Month small = monthAt(40);
    const Month large = monthAt(120);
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
