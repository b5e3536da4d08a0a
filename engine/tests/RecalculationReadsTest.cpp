// What the batch recalculation reads, counted by the table layer at two
// company sizes: each employee's rows are read a bounded number of times,
// so that a run that reads rows again for every employee fails here, not
// only in the benchmark's time.
#include "bench/BenchPayrollMonth.h"
#include "engine/PayslipBatch.h"
#include "engine/dmMeisai.h"
#include "engine/tests/EngineFixture.h"
#include "engine/uMeisai.h"
#include "kubun/tests/KubunFixture.h"
#include "platform/testsupport/core/CurrentDrive.h"
#include "platform/testsupport/core/RunReads.h"

#include <QTemporaryDir>

using namespace wd;
using namespace wd::test;

namespace {

const QString kCaption = QStringLiteral("test");

class RecalculationReads : public ::testing::Test {
protected:
    void SetUp() override
    {
        QStringList errors;
        kubun_ = installedKubunFolder(QStringLiteral("engine-drive"), &errors);
        ASSERT_FALSE(kubun_.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }

    // The payroll benchmarks' company of n employees (two unit prices,
    // commuting, dependants and paid leave each), April started and its
    // payslips made by the engine, the month's attendance entered: what
    // the salary recalculation then reads.
    SizedReads recalculationAt(int employees)
    {
        QTemporaryDir drive;
        const CurrentDrive current(drive.path(), kubun_);
        EXPECT_FALSE(bench::makeBenchPayrollCompany(drive.path(), kCaption, employees, false).isEmpty());
        db::Database company(QStringLiteral("Kelton"));
        KaisyaDef.KyuyoSyoriMM = bench::kPayrollMonth;
        company.execSQL(QStringLiteral("UPDATE tKakutei SET KyuyoStart4 = 1"));
        enginetest::RecordingNotice notice;
        const EngineNoticeScope scope(notice);
        EXPECT_TRUE(funcTableOpen(kCaption));
        {
            db::Transaction tr(company);
            for (int k = 1; k <= employees; ++k)
                EXPECT_TRUE(funcMeisaiDataAdd(k, 3, kCaption));
            tr.commit();
        }
        funcTableClose(kCaption);
        bench::enterPayrollAttendance(company, 0);
        SizedReads out{employees, readsOf([&] { EXPECT_TRUE(funcAllReCalc(1, kCaption)); })};
        EXPECT_TRUE(notice.errors.isEmpty()) << notice.errors.join(QLatin1Char('\n')).toStdString();
        procMeisaiModuleFree();
        return out;
    }

    QString kubun_;
};

TEST_F(RecalculationReads, EachEmployeesRowsAreReadABoundedNumberOfTimes)
{
    const auto [small, large] = atBothSizes([this](int n) { return recalculationAt(n); });
    // The walk reads each employee once, with every field the calculation
    // asks of him, and a query of the run his row again; his payslip is
    // searched by its key, its input row and his paid leave walked once;
    // his unit prices, commuting and dependants come by queries of the run
    // that read their tables whole once.
    expectReadsBounded(small, large,
                       {{QStringLiteral("mSyain"), {.rows = 2, .fullScanSteps = 2}},
                        {QStringLiteral("tMeisai"), {.rows = 1, .statements = 1}},
                        {QStringLiteral("tMeisaiInput"), {.rows = 1}},
                        {QStringLiteral("tYukyu"), {.rows = 1}},
                        {QStringLiteral("tSKoteiT"), {.rows = 2, .fullScanSteps = 2}},
                        {QStringLiteral("tSTukin"), {.rows = 1, .fullScanSteps = 1}},
                        {QStringLiteral("tFuyouSet"), {.rows = 1, .fullScanSteps = 1}}});
    EXPECT_EQ(large.reads.value(QStringLiteral("mSyain")).widened, 0u)
        << "the walk's read fields miss a field the calculation reads";
}

}  // namespace
