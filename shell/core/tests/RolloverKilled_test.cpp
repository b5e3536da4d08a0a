// The yearly rollover in a process killed right after each rename of the
// backup rotation and at random moments: after the next opening the year
// and the slots are both as they were or both moved on, every slot whole,
// nothing staged left, and a retry keeps three distinct generations.
#include "engine/EngineNotice.h"
#include "platform/db/SlotRotation.h"
#include "platform/testsupport/core/BackupSlots.h"
#include "platform/testsupport/core/HelperProcess.h"
#include "shell/core/YearRollover.h"
#include "shell/core/tests/AdminFixture.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>

using namespace wd;
using namespace wd::admintest;

namespace {

const QString kCaption = QStringLiteral("翌年度更新処理");

class YesNotice : public EngineNotice {
public:
    bool message(const QString&, int) override { return true; }
    void databaseError(const db::DbError& e, const QString&, const QString&) override
    {
        errors << e.message();
    }
    QStringList errors;
};

}  // namespace

// The rollover of the company of the drive this test program was given,
// as the program runs it; the process kills itself right after step
// args[0] of the rotation (-1: never).
WD_TEST_HELPER(Rollover)
{
    const int killAt = args.at(0).toInt();
    TdmDataModule1 dm;
    dm.procKeltonConnect(QString::fromLatin1(kDataPas));
    if (!funcDllLoad(1))
        return 90;
    setRecordText(SysDef.DataPas, QString::fromLatin1(kDataPas));
    setRecordText(KaisyaDef.DataPas, QString::fromLatin1(kDataPas));
    if (!funcDllGlobalRead(KaisyaDef, QString::fromLatin1(kDataPas)))
        return 91;
    db::setSlotRotationHook([killAt](int step) {
        if (step == killAt)
            ::raise(SIGKILL);
    });
    YesNotice notice;
    EngineNoticeScope scope(notice);
    wd::test::helperReady();
    return int(funcNenjiUpRun(dm.dbDatabase1, kCaption));
}

namespace {

class RolloverKilled : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        for (int i = 1; i <= 3; ++i)
            writeFile(folder + QStringLiteral("/Backup0%1/generation.txt").arg(i), QByteArray::number(i));
        closeAll();
        wd::test::copyTree(folder, snapshot_.path() + QStringLiteral("/DAT001"));
        before_ = wd::test::slotsBefore(folder);
        scope_ = std::make_unique<EngineNoticeScope>(notice_);
    }

    void TearDown() override
    {
        scope_.reset();
        CompanyFixture::TearDown();
    }

    void closeAll()
    {
        company = db::Database();
        db::closeFolder(folder);
    }

    void fromSnapshot()
    {
        closeAll();
        ASSERT_TRUE(QDir(folder).removeRecursively());
        wd::test::copyTree(snapshot_.path() + QStringLiteral("/DAT001"), folder);
    }

    // The next opening, as the program opens a company: true when the year
    // moved on, and then the slots with it.
    bool settledWhole()
    {
        closeAll();
        dm->procKeltonConnect(QString::fromLatin1(kDataPas));
        company = dm->dbDatabase1;
        refreshCompanyRecord();
        const int year = value(QStringLiteral("SELECT SyoriNen FROM mKaisya")).toInt();
        EXPECT_TRUE(year == 2015 || year == 2016) << year;
        wd::test::expectSlotsSettled(folder, before_, year == 2016);
        return year == 2016;
    }

    wd::test::SlotsBefore before_;
    QTemporaryDir snapshot_;
    YesNotice notice_;
    std::unique_ptr<EngineNoticeScope> scope_;
};

TEST_F(RolloverKilled, KilledAnywhereTheYearAndTheSlotsMoveTogether)
{
    QElapsedTimer timer;
    {
        wd::test::HelperProcess kid(QStringLiteral("Rollover"), {QStringLiteral("-1")});
        ASSERT_TRUE(kid.waitUntilReady());
        timer.start();
        ASSERT_TRUE(kid.waitForExit());
        ASSERT_EQ(kid.exitCode(), int(RolloverResult::Done)) << kid.output().constData();
    }
    const qint64 whole = std::max<qint64>(timer.elapsed(), 20);
    EXPECT_TRUE(settledWhole());
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE("seed " + std::to_string(seed));
    QRandomGenerator random(seed);
    for (int trial = 0; trial < 8; ++trial) {
        const int renameStep = trial < 4 ? trial + 1 : -1;
        SCOPED_TRACE("trial " + std::to_string(trial));
        fromSnapshot();
        wd::test::HelperProcess kid(QStringLiteral("Rollover"), {QString::number(renameStep)});
        ASSERT_TRUE(kid.waitUntilReady());
        if (renameStep < 0) {
            QThread::msleep(random.bounded(int(whole)));
            kid.kill();
        } else {
            ASSERT_TRUE(kid.waitForExit());
            EXPECT_TRUE(kid.crashed());
        }
        if (settledWhole())
            continue;
        ASSERT_EQ(funcNenjiUpRun(company, kCaption), RolloverResult::Done) << notice_.errors.join('\n').toStdString();
        EXPECT_TRUE(settledWhole());
    }
}

}  // namespace
