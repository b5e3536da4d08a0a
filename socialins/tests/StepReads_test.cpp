// What the social-insurance step reads as the finalise runs it, counted by
// the table layer at two company sizes: in June, its heaviest month (the
// July row of the annual determination filled and decided), each
// employee's revision rows are read a bounded number of times.
#include "socialins/tests/SyahoFixture.h"

#include "bench/BenchCompany.h"
#include "bench/BenchPayrollMonth.h"
#include "engine/EngineNotice.h"
#include "engine/PayslipBatch.h"
#include "engine/dmMeisai.h"
#include "engine/uMeisai.h"
#include "platform/testsupport/core/RunReads.h"
#include "platform/testsupport/core/TableRows.h"
#include "socialins/SyahoEngineStep.h"

#include <QTemporaryDir>

using namespace wd;
using namespace wd::test;

namespace {

const QString kCaption = QStringLiteral("給与処理");

class Errors : public EngineNotice {
public:
    bool message(const QString&, int) override { return true; }
    void databaseError(const db::DbError& e, const QString& caption, const QString& routine) override
    {
        errors << caption + QLatin1Char('(') + routine + QStringLiteral(") ") + e.message();
    }
    QStringList errors;
};

class StepReads : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldDrive_ = qgetenv("WAGEDESK_DRIVE");
        kubun_ = socialins::test::installedKubunFolder();
        ASSERT_FALSE(kubun_.isEmpty());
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

    static void setMonth(const db::Database& company, int month, bool finalised)
    {
        db::Table t(company, QStringLiteral("tKakutei.DB"));
        t.first();
        t.edit();
        t.field(QStringLiteral("KyuyoStart%1").arg(month)).setAsBoolean(true);
        t.field(QStringLiteral("KyuyoKakutei%1").arg(month)).setAsBoolean(finalised);
        t.post();
    }

    // The payroll benchmarks' company of n insured employees: April, May
    // and June each paid by the engine and then, finalised, every payslip
    // calculated again in one transaction as the finalise does, which runs
    // the step; what June's reads.
    SizedReads juneAt(int employees)
    {
        QTemporaryDir drive;
        const QString folder = bench::makeBenchCompany(drive.path(), kCaption, false);
        EXPECT_FALSE(folder.isEmpty());
        db::setAlias(QStringLiteral("KeltonKubun"), kubun_);
        db::Database company(QStringLiteral("Kelton"));
        bench::setPayrollCompany();
        bench::widenPayrollLayout(company, false);
        bench::addPayrollEmployees(company, employees);
        Errors notice;
        const EngineNoticeScope scope(notice);
        EXPECT_TRUE(funcTableOpen(kCaption));
        SizedReads june{employees, {}};
        for (int month = 4; month <= 6; ++month) {
            KaisyaDef.KyuyoSyoriMM = month;
            setMonth(company, month, false);
            {
                db::Transaction tr(company);
                for (int k = 1; k <= employees; ++k)
                    EXPECT_TRUE(funcMeisaiDataAdd(k, 3, kCaption));
                tr.commit();
            }
            setMonth(company, month, true);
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
        db::closeFolder(folder);
        return june;
    }

    QString kubun_;
    QByteArray oldDrive_;
};

TEST_F(StepReads, JunesStepReadsEachEmployeesRevisionRowsABoundedNumberOfTimes)
{
    const SizedReads small = juneAt(40);
    const SizedReads large = juneAt(120);
    // Of his revision rows the step reads the three months it records June
    // in (July's, August's and September's), each once; the engine reads the
    // employee and his payslip once, his commuting and unit prices by
    // queries.
    expectReadsBounded(small, large,
                       {{QString(), 3},
                        {QStringLiteral("tSyaho"), 3},
                        {QStringLiteral("mSyain"), 1},
                        {QStringLiteral("tMeisai"), 1}});
}

}  // namespace
