// What the social-insurance step reads as the finalise runs it, counted by
// the table layer at two company sizes: in June, its heaviest month (the
// July row of the annual determination filled and decided), each
// employee's revision rows are read a bounded number of times.
#include "bench/BenchPayrollMonth.h"
#include "engine/PayslipBatch.h"
#include "engine/dmMeisai.h"
#include "engine/uMeisai.h"
#include "kubun/tests/KubunFixture.h"
#include "platform/testsupport/core/CurrentDrive.h"
#include "platform/testsupport/core/RunReads.h"
#include "platform/testsupport/core/TableRows.h"
#include "processing/tests/ProcessingFixture.h"
#include "socialins/SyahoEngineStep.h"

#include <QTemporaryDir>

using namespace wd;
using namespace wd::test;

namespace {

const QString kCaption = QStringLiteral("給与処理");

class StepReads : public ::testing::Test {
protected:
    void SetUp() override
    {
        QStringList errors;
        kubun_ = installedKubunFolder(QStringLiteral("socialins-drive"), &errors);
        ASSERT_FALSE(kubun_.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        socialins::procSyahoStepRegister();
    }
    void TearDown() override { procSyahoStepInstall({}); }

    // The payroll benchmarks' company of n insured employees: April, May
    // and June each paid by the engine and then, finalised, every payslip
    // calculated again in one transaction as the finalise does, which runs
    // the step; what June's reads.
    SizedReads juneAt(int employees)
    {
        QTemporaryDir drive;
        const CurrentDrive current(drive.path(), kubun_);
        EXPECT_FALSE(bench::makeBenchPayrollCompany(drive.path(), kCaption, employees, false).isEmpty());
        db::Database company(QStringLiteral("Kelton"));
        processing::test::ScriptedNotice notice;
        const EngineNoticeScope scope(notice);
        EXPECT_TRUE(funcTableOpen(kCaption));
        SizedReads june{employees, {}};
        for (int month = 4; month <= 6; ++month) {
            KaisyaDef.KyuyoSyoriMM = month;
            bench::setBenchSalaryMonth(company, month, false);
            {
                db::Transaction tr(company);
                for (int k = 1; k <= employees; ++k)
                    EXPECT_TRUE(funcMeisaiDataAdd(k, 3, kCaption));
                tr.commit();
            }
            bench::setBenchSalaryMonth(company, month, true);
            const auto finalise = [&] {
                db::Transaction tr(company);
                CurShikyuKai = month;
                for (int k = 1; k <= employees; ++k) {
                    ASSERT_TRUE(funcSyainChange(k, 0, true, kCaption));
                    procMeisaiDataRead(1);
                    ASSERT_TRUE(funcMeisaiDataKeisan(1, 0, kCaption));
                }
                tr.commit();
            };
            if (month == 6)
                june.reads = readsOf(finalise);
            else
                finalise();
        }
        EXPECT_TRUE(notice.errors.isEmpty()) << notice.errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(wd::test::rowCount(company, QStringLiteral("tSyaho"), QStringLiteral("KaiteiYY = 2024 AND KaiteiMM = 7")),
                  employees)
            << "every employee's July row made";
        funcTableClose(kCaption);
        procMeisaiModuleFree();
        return june;
    }

    QString kubun_;
};

TEST_F(StepReads, JunesStepReadsEachEmployeesRevisionRowsABoundedNumberOfTimes)
{
    const auto [small, large] = atBothSizes([this](int n) { return juneAt(n); });
    // Of his revision rows the step searches the three months it records
    // June in (July's, August's and September's) by their key, each once,
    // and a query of the run joining every employee's rows reads them once
    // more (a row of the employee with each); the engine searches the
    // employee and his payslip by their keys and walks his input row and
    // paid leave once.
    expectReadsBounded(small, large,
                       {{QStringLiteral("tSyaho"), {.rows = 6, .statements = 3}},
                        {QStringLiteral("mSyain"), {.rows = 4, .statements = 1, .fullScanSteps = 2}},
                        {QStringLiteral("tMeisai"), {.rows = 1, .statements = 1}},
                        {QStringLiteral("tMeisaiInput"), {.rows = 1}},
                        {QStringLiteral("tYukyu"), {.rows = 1}}});
}

}  // namespace
