// The driver: which steps run for a data version, the progress they take,
// the copy they run on and what becomes of the folder when they stop.
#include "dataselect/versionup/ChainTable.h"
#include "dataselect/versionup/VersionUpDriver.h"
#include "dataselect/versionup/uKeltondcnv.h"
#include "platform/core/cp932.h"
#include "platform/testsupport/core/HelperProcess.h"
#include "dataselect/versionup/tests/VersionUpFixture.h"

#include <QFile>
#include <csignal>

namespace wd::versionup::test {
namespace {

TEST(ChainTable, TheProgressMaximumOfEachStartingVersion)
{
    const struct {
        int version;
        int maximum;
    } cases[] = {{0, 4428}, {10501, 4425}, {10602, 4425}, {11318, 4408}, {20858, 1744}, {600002, 250}, {700005, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(progressMaximum(c.version), c.maximum) << c.version;
    EXPECT_EQ(chainTable().size(), 81u);
}

TEST(ChainTable, TheStepsDueForAVersion)
{
    const auto routines = [](int version) {
        QStringList out;
        for (const ChainRow* r : dueSteps(version))
            out << QLatin1String(r->routine);
        return out;
    };
    // Between two labels the first step above runs, and every later one.
    const QStringList from12700 = routines(12700);
    EXPECT_EQ(from12700.first(), QStringLiteral("funcTo12742cnv"));
    EXPECT_EQ(from12700.last(), QStringLiteral("funcTo070005cnv"));
    EXPECT_EQ(from12700.size(), 81 - 43);
    // 1.06-02 runs again for a folder at its own version, before 1.07-03.
    EXPECT_EQ(routines(10602).mid(0, 2), (QStringList{"funcTo10602cnv", "funcTo10703cnv"}));
    EXPECT_EQ(routines(20858).first(), QStringLiteral("funcTo010000cnv"));
    EXPECT_TRUE(routines(700005).isEmpty());
    EXPECT_EQ(routines(0).size(), 81);
}

// Steps that only log their name and write their version into the copy.
class LoggedChain {
public:
    explicit LoggedChain(const QString& failAt = QString())
    {
        setStepRunner([this, failAt](const ChainRow& row, const QString& dataPath, const QString&) {
            log << QLatin1String(row.routine);
            if (failAt == QLatin1String(row.routine))
                return false;
            if (row.writes)
                db::Database(dataPath).execSQL(QStringLiteral("UPDATE mKaisya SET Version = %1").arg(row.writes));
            return true;
        });
    }
    ~LoggedChain() { setStepRunner({}); }
    QStringList log;
};

using VersionUpDriver = VersionUpTest;

TEST_F(VersionUpDriver, RunsTheDueStepsInOrderOnACopyPutInPlaceAtTheEnd)
{
    buildAt(12700, fixtures::Rows::Bare);
    LoggedChain chain;
    MsgScript script;
    ASSERT_TRUE(funcDataConvert(folder(), 12700));
    EXPECT_EQ(chain.log.first(), QStringLiteral("funcTo12742cnv"));
    EXPECT_EQ(chain.log.last(), QStringLiteral("funcTo070005cnv"));
    EXPECT_EQ(chain.log.size(), 38);
    EXPECT_EQ(version(), 700005);
    EXPECT_EQ(script.count(), 0);
    // Nothing is left beside the folder or in the work folder.
    EXPECT_EQ(QDir(drive.dbFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"DAT001"});
    EXPECT_TRUE(emptyFolder(drive.productFolder() + QStringLiteral("/Db/Temp")));
}

TEST_F(VersionUpDriver, AStepThatFailsLeavesTheFolderAtTheVersionBeforeIt)
{
    buildAt(10501, fixtures::Rows::Bare);
    {
        LoggedChain chain(QStringLiteral("funcTo10704cnv"));
        EXPECT_FALSE(funcDataConvert(folder(), 10501));
        EXPECT_EQ(chain.log, (QStringList{"funcTo10602cnv", "funcTo10703cnv", "funcTo10704cnv"}));
    }
    EXPECT_EQ(version(), 10703);
    // The first step failing changes nothing at all.
    const auto before = files(folder());
    LoggedChain chain(QStringLiteral("funcTo10704cnv"));
    EXPECT_FALSE(funcDataConvert(folder(), 10703));
    EXPECT_EQ(chain.log, QStringList{"funcTo10704cnv"});
    EXPECT_EQ(files(folder()), before);
}

WD_TEST_HELPER(ConvertKilledBeforeTheSwap)
{
    // args: the drive, the data folder, its version.
    qputenv("WAGEDESK_DRIVE", args.at(0).toLocal8Bit());
    LoggedChain chain;
    setFaultHook([](const QString& point) {
        if (point == QLatin1String("swap"))
            ::raise(SIGKILL);
        return false;
    });
    funcDataConvert(args.at(1), args.at(2).toInt());
    return 0;
}

TEST_F(VersionUpDriver, AKillBeforeThePutInPlaceLeavesTheFolderAsItWas)
{
    buildAt(11629, fixtures::Rows::Bare);
    const auto before = files(folder());
    HelperProcess kid(QStringLiteral("ConvertKilledBeforeTheSwap"), {drive.root(), folder(), QStringLiteral("11629")});
    ASSERT_TRUE(kid.waitForExit());
    EXPECT_TRUE(kid.crashed());
    EXPECT_EQ(files(folder()), before);
    EXPECT_EQ(version(), 11629);
    // The next run finds the copy the killed one left, clears it and goes on.
    LoggedChain chain;
    ASSERT_TRUE(funcDataConvert(folder(), 11629));
    EXPECT_EQ(version(), 700005);
    EXPECT_EQ(QDir(drive.dbFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"DAT001"});
}

TEST_F(VersionUpDriver, AFolderAtTheProgramsVersionOnlyGetsTheReleaseNotes)
{
    buildAt(700005, fixtures::Rows::Bare);
    QDir().mkpath(drive.productFolder() + QStringLiteral("/VERUPINFO"));
    QFile notes(drive.productFolder() + QStringLiteral("/VERUPINFO/VERUPINFO.TXT"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write(cp932::encode(QStringLiteral("[600002]\r\n古い版\r\n[700005]\r\n給与の新機能\r\n\r\n[700006]\r\n次の版\r\n")));
    notes.close();
    static bool windowShown;
    static QStringList shownNotes;
    windowShown = false;
    shownNotes.clear();
    versionUpUi().progressStart = [](int) { windowShown = true; };
    versionUpUi().releaseNotes = [](const QStringList& lines) { shownNotes = lines; };
    LoggedChain chain;
    ASSERT_TRUE(funcDataConvert(folder(), 700005));
    EXPECT_TRUE(chain.log.isEmpty());
    EXPECT_FALSE(windowShown);
    EXPECT_EQ(shownNotes, (QStringList{"給与の新機能", "", "[700006]", "次の版"}));

    // A file whose section line is its last line shows nothing.
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly | QIODevice::Truncate));
    notes.write("[700005]\r\n");
    notes.close();
    EXPECT_TRUE(releaseNotesLines().isEmpty());
}

TEST_F(VersionUpDriver, AFolderInUseIsNotTouched)
{
    buildAt(11629, fixtures::Rows::Bare);
    FolderHolder holder(folder());
    ASSERT_TRUE(holder.waitUntilReady());
    LoggedChain chain;
    MsgScript script;
    EXPECT_FALSE(funcDataConvert(folder(), 11629));
    EXPECT_TRUE(chain.log.isEmpty());
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).kind, 1);
}

}  // namespace
}  // namespace wd::versionup::test
