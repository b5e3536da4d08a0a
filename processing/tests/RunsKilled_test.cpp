// A salary start or finalise in a process killed right after each rename
// of the backup rotation and at random moments of the run: after the next
// opening of the folder the data and the slots are both as they were or
// both moved on, every slot is whole, nothing staged is left, and a retry
// keeps three distinct generations. A second process on the company
// meanwhile is refused and moves nothing.
#include "processing/tests/ProcessingFixture.h"

#include "engine/dmMeisai.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Query.h"
#include "platform/db/SlotRotation.h"
#include "platform/testsupport/core/BackupSlots.h"
#include "platform/testsupport/core/HelperProcess.h"
#include "socialins/SyahoEngineStep.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <iostream>

namespace wd::processing::test {
namespace {

const QString kCaption = QStringLiteral("給与処理設定");

QString dataFolderOf(const QString& drive)
{
    return drive + QStringLiteral("/Holdra/Kelton/DB/DAT001");
}

}  // namespace

// The salary step of the company on drive args[0] (installed tables in
// args[1]), as a workstation of its own runs it. args[2]: the step of the
// rotation after which the process kills itself (-1: none); args[3]
// "hold": it waits at the confirmation until told "go". Says what it was
// told on stdout; the run's result is its exit code.
WD_TEST_HELPER(SalaryStep)
{
    qputenv("WAGEDESK_DRIVE", args.at(0).toLocal8Bit());
    db::setAlias(QStringLiteral("Kelton"), dataFolderOf(args.at(0)));
    db::setAlias(QStringLiteral("KeltonKubun"), args.at(1));
    setCompanyGlobals();
    {
        db::Query q(db::Database(QStringLiteral("Kelton")), QStringLiteral("SELECT KyuyoSyoriMM FROM mSimeSikyu"));
        q.open();
        KaisyaDef.KyuyoSyoriMM = q.field(0).asInteger();
    }
    const int killAt = args.at(2).toInt();
    db::setSlotRotationHook([killAt](int step) {
        if (step == killAt)
            ::raise(SIGKILL);
    });
    ScriptedNotice notice;
    if (args.value(3) == QLatin1String("hold")) {
        notice.whileConfirming = [] {
            wd::test::helperReady();
            char line[16];
            if (!std::fgets(line, sizeof line, stdin))
                std::exit(9);
        };
    }
    EngineNoticeScope scope(notice);
    socialins::procSyahoStepRegister();
    if (args.value(3) != QLatin1String("hold"))
        wd::test::helperReady();
    const TRunOutcome o = funcKyuyoSyoriRun(kCaption);
    for (const QString& m : notice.messages + notice.errors)
        std::cout << m.toStdString() << '\n';
    std::cout.flush();
    funcTableClose(kCaption);
    procMeisaiModuleFree();
    return int(o.result);
}

namespace {

class RunsKilled : public ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        for (int key = 1; key <= 4; ++key)
            addEmployee({.key = key});
        // Three generations to tell apart.
        for (int i = 1; i <= 3; ++i) {
            QFile f(dataFolder() + QStringLiteral("/Backup0%1/generation.txt").arg(i));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::number(i));
        }
    }

    void closeAll()
    {
        funcTableClose(QStringLiteral("test"));
        procMeisaiModuleFree();
        db::closeFolder(dataFolder());
        for (const char* slot : {"/Backup01", "/Backup02", "/Backup03"})
            db::closeFolder(dataFolder() + QLatin1String(slot));
    }

    // The company as it stands, kept to start each trial from.
    void keepSnapshot()
    {
        closeAll();
        wd::test::copyTree(dataFolder(), snapshot_.path() + QStringLiteral("/DAT001"));
        before_ = wd::test::slotsBefore(dataFolder());
        kakuteiBefore_ = kakutei();
    }

    void fromSnapshot()
    {
        closeAll();
        ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
        wd::test::copyTree(snapshot_.path() + QStringLiteral("/DAT001"), dataFolder());
        KaisyaDef.KyuyoSyoriMM = month_;
    }

    // The step flags and the step counter.
    QStringList kakutei()
    {
        db::Query q(company(), QStringLiteral("SELECT * FROM tKakutei"));
        q.open();
        QStringList cells;
        for (int c = 0; c < q.fieldCount(); ++c)
            cells << q.field(c).asString();
        return cells;
    }

    std::unique_ptr<wd::test::HelperProcess> child(int killAt, bool hold = false)
    {
        return std::make_unique<wd::test::HelperProcess>(
            QStringLiteral("SalaryStep"),
            QStringList{drive_.path(), installedKubunFolder(), QString::number(killAt),
                        hold ? QStringLiteral("hold") : QStringLiteral("go")});
    }

    // After the next opening: true when the run stands (data and slots moved
    // on once), false when neither moved.
    bool settledWhole()
    {
        closeAll();
        const QStringList now = kakutei();  // opens the folder
        const bool stood = now != kakuteiBefore_;
        if (stood) {
            if (after_.isEmpty())
                after_ = now;
            EXPECT_EQ(now, after_);  // as a whole run moves it
        }
        wd::test::expectSlotsSettled(dataFolder(), before_, stood);
        return stood;
    }

    // Kills the step after each rename and at random moments, checks each
    // outcome and, where nothing stood, that a retry keeps three
    // generations.
    void killEverywhere(int month)
    {
        month_ = month;
        keepSnapshot();
        // How long a whole run takes, from its start.
        QElapsedTimer timer;
        {
            auto kid = child(-1);
            ASSERT_TRUE(kid->waitUntilReady());
            timer.start();
            ASSERT_TRUE(kid->waitForExit());
            ASSERT_EQ(kid->exitCode(), int(RunResult::Committed)) << kid->output().constData();
        }
        const qint64 whole = std::max<qint64>(timer.elapsed(), 20);
        EXPECT_TRUE(settledWhole());
        const quint32 seed = QRandomGenerator::global()->generate();
        SCOPED_TRACE("seed " + std::to_string(seed));
        QRandomGenerator random(seed);
        int retried = 0;
        for (int trial = 0; trial < 10; ++trial) {
            const int renameStep = trial < 4 ? trial + 1 : -1;
            SCOPED_TRACE("trial " + std::to_string(trial));
            fromSnapshot();
            auto kid = child(renameStep);
            ASSERT_TRUE(kid->waitUntilReady());
            if (renameStep < 0) {
                QThread::msleep(random.bounded(int(whole)));
                kid->kill();
            } else {
                ASSERT_TRUE(kid->waitForExit());
                EXPECT_TRUE(kid->crashed());
            }
            if (settledWhole())
                continue;
            ++retried;
            ASSERT_EQ(funcKyuyoSyoriRun(kCaption).result, RunResult::Committed) << notice_.messages.join('\n').toStdString();
            EXPECT_TRUE(settledWhole());
        }
        EXPECT_GE(retried, 4);  // every kill after a rename
    }

    wd::test::SlotsBefore before_;
    QStringList kakuteiBefore_, after_;
    int month_ = 0;
    QTemporaryDir snapshot_;
};

TEST_F(RunsKilled, AStartKilledAnywhereLeavesBothOldOrBothNew)
{
    killEverywhere(0);
}

TEST_F(RunsKilled, AFinaliseKilledAnywhereLeavesBothOldOrBothNew)
{
    ASSERT_EQ(funcKyuyoSyoriRun(kCaption).result, RunResult::Committed);  // January started
    killEverywhere(1);
}

// Two workstations on one company: the second asks while the first runs
// the same step, and is let go while the first holds the write lock.
class TwoWorkstations : public ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        for (int key = 1; key <= 3; ++key)
            addEmployee({.key = key});
        for (int i = 1; i <= 3; ++i) {
            QFile f(dataFolder() + QStringLiteral("/Backup0%1/generation.txt").arg(i));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::number(i));
        }
    }
};

TEST_F(TwoWorkstations, TheSecondStartOrFinaliseOfAStepIsRefused)
{
    for (const RunStep step : {RunStep::Start, RunStep::Finalise}) {
        SCOPED_TRACE(step == RunStep::Start ? "start" : "finalise");
        funcTableClose(QStringLiteral("test"));
        db::closeFolder(dataFolder());
        const wd::test::SlotsBefore before = wd::test::slotsBefore(dataFolder());
        const int jyuni = value(QStringLiteral("SELECT JyuniCount FROM tKakutei")).toInt();
        wd::test::HelperProcess other(QStringLiteral("SalaryStep"),
                                      {drive_.path(), installedKubunFolder(), QStringLiteral("-1"), QStringLiteral("hold")});
        ASSERT_TRUE(other.waitUntilReady());  // it asks its confirmation
        db::setSlotRotationHook([&](int renamed) {
            if (renamed == 4)
                other.say("go");
        });
        const TRunOutcome mine = funcKyuyoSyoriRun(kCaption);
        db::setSlotRotationHook({});
        EXPECT_EQ(mine.step, step);
        ASSERT_EQ(mine.result, RunResult::Committed) << notice_.messages.join('\n').toStdString();
        ASSERT_TRUE(other.waitForExit());
        const QString said = QString::fromUtf8(other.output());
        EXPECT_EQ(other.exitCode(), int(RunResult::Refused)) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("他のコンピュータで処理が行われた為、処理を中止します。"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("キー違反"))) << said.toStdString();
        // The step, its counter and the slots moved once.
        funcTableClose(QStringLiteral("test"));
        db::closeFolder(dataFolder());
        EXPECT_EQ(value(QStringLiteral("SELECT JyuniCount FROM tKakutei")).toInt(),
                  jyuni + (step == RunStep::Finalise ? 1 : 0));
        wd::test::expectSlotsSettled(dataFolder(), before, true);
    }
}

}  // namespace
}  // namespace wd::processing::test
