// What the attendance transfer reads, counted by the table layer at two
// company sizes: each employee's month values, payslip and paid-leave
// register are read a bounded number of times.
#include "attendance/MeisaiPush.h"
#include "attendance/dmSG.h"
#include "attendance/uSGfunc.h"
#include "bench/BenchAttendance.h"
#include "bench/BenchCompany.h"
#include "engine/EngineNotice.h"
#include "engine/dmMeisai.h"
#include "foundation/core/MsgScript.h"
#include "kubun/tests/KubunFixture.h"
#include "platform/testsupport/core/RunReads.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wd;
using namespace wd::test;

namespace {

const QString kCaption = QStringLiteral("勤怠データ取込");

class Errors : public EngineNotice {
public:
    bool message(const QString&, int) override { return true; }
    void databaseError(const db::DbError& e, const QString& caption, const QString& routine) override
    {
        errors << caption + QLatin1Char('(') + routine + QStringLiteral(") ") + e.message();
    }
    QStringList errors;
};

class TransferReads : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldDrive_ = qgetenv("WAGEDESK_DRIVE");
        QStringList errors;
        kubun_ = installedKubunFolder(QStringLiteral("attendance-drive"), &errors);
        ASSERT_FALSE(kubun_.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }
    void TearDown() override
    {
        db::removeAlias(QStringLiteral("Kelton"));
        db::removeAlias(QStringLiteral("KeltonKubun"));
        if (oldDrive_.isNull())
            qunsetenv("WAGEDESK_DRIVE");
        else
            qputenv("WAGEDESK_DRIVE", oldDrive_);
    }

    // The transfer benchmark's company of n employees, its two months
    // opened: January's transfer of every employee, each payslip then
    // calculated by the engine.
    SizedReads transferAt(int employees)
    {
        QTemporaryDir drive;
        const QString folder = bench::makeBenchCompany(drive.path(), kCaption, false);
        EXPECT_FALSE(folder.isEmpty());
        db::setAlias(QStringLiteral("KeltonKubun"), kubun_);
        MsgScript quiet;
        Errors notice;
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
        company = db::Database();
        db::closeFolder(folder);
        return out;
    }

    QString kubun_;
    QByteArray oldDrive_;
};

TEST_F(TransferReads, EachEmployeesValuesPayslipAndRegisterAreReadABoundedNumberOfTimes)
{
    const SizedReads small = transferAt(40);
    const SizedReads large = transferAt(120);
    // Each employee's twenty month values and his calculation's rows come
    // by queries; his master, payslip and register are read once each.
    expectReadsBounded(small, large,
                       {{QString(), 23},
                        {QStringLiteral("mSyain"), 1},
                        {QStringLiteral("tMeisai"), 1},
                        {QStringLiteral("tYukyu"), 1}});
}

}  // namespace
