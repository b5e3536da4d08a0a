// What the attendance transfer reads, counted by the table layer at two
// company sizes: each employee's month values, payslip and paid-leave
// register are read a bounded number of times, and no table is asked a
// question of its own for each employee beyond those.
#include "attendance/MeisaiPush.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "bench/BenchAttendance.h"
#include "bench/BenchCompany.h"
#include "engine/dmMeisai.h"
#include "foundation/core/MsgScript.h"
#include "kubun/tests/KubunFixture.h"
#include "platform/testsupport/core/CurrentDrive.h"
#include "platform/testsupport/core/RunReads.h"
#include "processing/tests/ProcessingFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wd;
using namespace wd::test;

namespace {

const QString kCaption = QStringLiteral("勤怠データ取込");

class TransferReads : public ::testing::Test {
protected:
    void SetUp() override
    {
        QStringList errors;
        kubun_ = installedKubunFolder(QStringLiteral("attendance-drive"), &errors);
        ASSERT_FALSE(kubun_.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }

    // The transfer benchmark's company of n employees, its two months
    // opened: January's transfer of every employee, each payslip then
    // calculated by the engine.
    SizedReads transferAt(int employees)
    {
        QTemporaryDir drive;
        const CurrentDrive current(drive.path(), kubun_);
        const QString folder = bench::makeBenchCompany(drive.path(), kCaption, false);
        EXPECT_FALSE(folder.isEmpty());
        MsgScript quiet;
        processing::test::ScriptedNotice notice;
        const EngineNoticeScope scope(notice);
        db::Database company(folder);
        bench::seedBenchTransfer(company, employees);
        QList<int> keys;
        for (int k = 1; k <= employees; ++k)
            keys << k;
        SizedReads out{employees, {}};
        {
            attendance::TSGTablesOpen open(company);
            for (int m : {1, 2}) {
                attendance::procSyoriMMSet(m);
                bench::openBenchMonth(company, kCaption);
            }
        }
        {
            attendance::TSGTablesOpen open(company);
            out.reads = readsOf([&] {
                EXPECT_EQ(attendance::funcMeisaiPushMonth(), 1);
                QStringList refusals;
                EXPECT_TRUE(attendance::funcMeisaiPushRun(keys, refusals, kCaption, QStringLiteral("btnOkClick")));
                EXPECT_TRUE(refusals.isEmpty()) << refusals.join(QLatin1Char('\n')).toStdString();
            });
        }
        EXPECT_TRUE(notice.errors.isEmpty()) << notice.errors.join(QLatin1Char('\n')).toStdString();
        procMeisaiModuleFree();
        return out;
    }

    QString kubun_;
};

TEST_F(TransferReads, EachEmployeesValuesPayslipAndRegisterAreReadABoundedNumberOfTimes)
{
    const auto [small, large] = atBothSizes([this](int n) { return transferAt(n); });
    // Each employee's twenty month values, his master with his attendance
    // settings and calendar, his payslip and his register come by queries
    // of the run that read their tables once; the engine searches his
    // master, his payslip and its typed values by their keys, and writes
    // his payslip, its typed values and his register back by their keys.
    // What the check of his hours needs of his month (his header, his
    // stamps, his values of each day) is read by one statement of each
    // table through the index of his own days, never read whole: at most a
    // row a day of each of his twenty items.
    const PerEmployee hisDays{.rows = 31 * 20, .statements = 1};
    expectReadsBounded(small, large,
                       {{QStringLiteral("tTCValMM"), {.rows = 20, .fullScanSteps = 20}},
                        {QStringLiteral("mSyain"), {.rows = 2, .statements = 1, .fullScanSteps = 1}},
                        {QStringLiteral("mSGSyain"), {.rows = 1}},
                        {QStringLiteral("mCalend"), {.rows = 1}},
                        {QStringLiteral("tMeisai"), {.rows = 2, .statements = 2, .fullScanSteps = 1}},
                        {QStringLiteral("tMeisaiInput"), {.rows = 1, .statements = 2}},
                        {QStringLiteral("tYukyu"), {.rows = 2, .statements = 1, .fullScanSteps = 1}},
                        {QStringLiteral("tTCHead"), hisDays},
                        {QStringLiteral("tTCStamp"), hisDays},
                        {QStringLiteral("tTCValDD"), hisDays}});
}

}  // namespace
