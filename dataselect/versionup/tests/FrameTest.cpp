// The frame of the steps: tables brought to a layout through typed values,
// the version written, the index repair before the later steps, the
// closing rebuild, and the steps that only write the version.
#include "dataselect/versionup/ChainTable.h"
#include "dataselect/versionup/LayoutRecord.h"
#include "dataselect/versionup/VersionUpSteps.h"
#include "dataselect/versionup/uKeltondcnv.h"
#include "dataselect/versionup/tests/VersionUpFixture.h"
#include "platform/testsupport/core/HelperProcess.h"

namespace wd::versionup::test {
namespace {

using namespace db;

using StepFrame = VersionUpTest;

// Static storage, because the step context keeps the address of this definition rather than a
// definition of its own.
const StepDef kTestStep{"9.9.9", "funcTestcnv", 0};

TEST_F(StepFrame, ARebuiltTableCarriesEmptyFieldsAsTheirTypedValues)
{
    buildAt(700005, fixtures::Rows::Bare);
    Database d = db();
    d.createTable({QStringLiteral("tProbe.DB"),
                   {fInteger("Key"), fInteger("Count"), fBoolean("Flag"), fString("Name", 10), fDateTime("Day"),
                    fCurrency("Amount")},
                   {{QStringLiteral("PrimaryIndex"), {"Key"}, IndexKind::Primary}}});
    // Only the key is given, so the five other columns of row 1 are NULL before the rebuild.
    d.execSQL(QStringLiteral("INSERT INTO tProbe (Key) VALUES (1)"));
    d.execSQL(QStringLiteral("INSERT INTO tProbe VALUES (2, 7, 1, 'abc', '2024-04-01 00:00:00', 12.5)"));
    // A field added in the middle makes it a rebuild.
    const TableDef target{QStringLiteral("tProbe.DB"),
                          {fInteger("Key"), fInteger("Added"), fInteger("Count"), fBoolean("Flag"),
                           fString("Name", 10), fDateTime("Day"), fCurrency("Amount")},
                          {{QStringLiteral("PrimaryIndex"), {"Key"}, IndexKind::Primary}}};
    StepContext ctx{folder(), QStringLiteral("データ選択"), &kTestStep, d, true};
    {
        Transaction tx(d);
        // The map gives a new field its SQL expression over the old columns. Row 2 has Count 7, so
        // Added becomes 14; row 1 has a NULL count, and NULL * 2 stays NULL.
        EXPECT_EQ(conformTable(ctx, target, {{QStringLiteral("Added"), QStringLiteral("Count * 2")}}),
                  Conformed::Rebuilt);
        tx.commit();
    }
    Query q(d, QStringLiteral("SELECT Key, Added, Count, Flag, Name, Day, Amount, typeof(Name) FROM tProbe ORDER BY Key"));
    // Opening the query stands it on row 1, the row with the empty fields; the next() further down
    // moves to row 2.
    q.open();
    EXPECT_TRUE(q.field(1).isNull());  // computed from an empty count: empty
    EXPECT_EQ(q.field(2).value(), QVariant(0));
    EXPECT_EQ(q.field(3).asBoolean(), false);
    // A NULL could also read as false, so the null check is what proves that a typed value was
    // stored. The day and the amount are checked in the same way.
    EXPECT_FALSE(q.field(3).isNull());
    EXPECT_EQ(q.field(4).asString(), QString());
    // An empty day turns into 30 December 1899, the zero point of such date values.
    EXPECT_EQ(q.field(5).asString(), QStringLiteral("1899/12/30"));
    EXPECT_FALSE(q.field(5).isNull());
    EXPECT_EQ(q.field(6).asFloat(), 0.0);
    EXPECT_FALSE(q.field(6).isNull());
    q.next();
    EXPECT_EQ(q.field(1).asInteger(), 14);
    EXPECT_EQ(q.field(4).asString(), QStringLiteral("abc"));
    EXPECT_EQ(q.field(6).asFloat(), 12.5);
    // Six old fields and Added make seven; the primary index has to survive the rebuild too.
    EXPECT_EQ(d.tableDef(QStringLiteral("tProbe")).fields.size(), 7u);
    EXPECT_EQ(d.tableDef(QStringLiteral("tProbe")).indexes.size(), 1u);
}

TEST_F(StepFrame, AStepThatOnlyWritesTheVersionChangesNothingElse)
{
    buildAt(11628);
    const auto before = contents({"mKaisya"});
    MsgScript script;
    ASSERT_TRUE(funcTo11629cnv(folder(), QStringLiteral("データ選択")));
    EXPECT_EQ(script.count(), 0);
    EXPECT_EQ(version(), 11629);
    // The version is itself a column of mKaisya and has just changed, so this equality relies on
    // contents() leaving it out.
    EXPECT_EQ(contents({"mKaisya"}), before);
    // The copy of the index repair is gone again; its folder stays.
    EXPECT_TRUE(QDir(folder() + QStringLiteral("/BAK")).exists());
    EXPECT_TRUE(emptyFolder(folder() + QStringLiteral("/BAK")));
    EXPECT_TRUE(emptyFolder(drive.productFolder() + QStringLiteral("/Db/Temp")));
}

TEST_F(StepFrame, TheYearNumberStepsWriteItWithTheVersion)
{
    // The year number is the leading digit of the new version plus 9: 200000 gives 11 and 700000
    // gives 16.
    const struct {
        int from;
        StepFn step;
        int version;
        const char* nendo;
    } cases[] = {{100002, &funcTo020000cnv, 200000, "11"},
                 {200005, &funcTo030000cnv, 300000, "12"},
                 {400003, &funcTo050000cnv, 500000, "14"},
                 {500003, &funcTo060000cnv, 600000, "15"},
                 {600002, &funcTo070000cnv, 700000, "16"}};
    for (const auto& c : cases) {
        buildAt(c.from, fixtures::Rows::Bare);
        ASSERT_TRUE(c.step(folder(), QStringLiteral("データ選択"))) << c.version;
        EXPECT_EQ(version(), c.version);
        EXPECT_EQ(value(QStringLiteral("SELECT NendoNo FROM mKaisya")).toString(), QLatin1String(c.nendo));
        db::closeFolder(folder());
    }
}

TEST_F(StepFrame, AFailedClosingRebuildIsToldAndTheStepStandsDone)
{
    buildAt(100002, fixtures::Rows::Bare);
    // A hook that returns true makes the named point fail. This one hits the closing rebuild,
    // which comes after the version is written, so the step still returns true at 200000.
    setFaultHook([](const QString& p) { return p == QLatin1String("pack:funcTo020000cnv"); });
    MsgScript script;
    EXPECT_TRUE(funcTo020000cnv(folder(), QStringLiteral("データ選択")));
    EXPECT_EQ(version(), 200000);
    ASSERT_EQ(script.count(), 1);
    // The report is headed by funcDataPump, not by the step, which is how the two failures can be
    // told apart.
    EXPECT_EQ(script.shown().at(0).lines().at(0), QStringLiteral("データ選択(funcDataPump)"));
}

WD_TEST_HELPER(HoldWriteLock)
{
    Database d(args.at(0));
    d.startTransaction();
    // Setting a column to itself takes the write lock without changing data. The transaction stays
    // open while the process waits in pause().
    d.execSQL(QStringLiteral("UPDATE mKaisya SET SyoriNen = SyoriNen"));
    // Reported only once the lock is held, so a caller that has waited for this can count on the
    // table being blocked.
    wd::test::helperReady();
    ::pause();
    return 0;
}

TEST_F(StepFrame, ACompanyTableHeldByAnotherProgramFailsTheStepWithOneReport)
{
    buildAt(11628, fixtures::Rows::Bare);
    std::unique_ptr<HelperProcess> holder;
    // Taken once the repair is done, before the step's own transaction.
    setFaultHook([&](const QString& p) {
        // The hook is used for its timing alone: it starts the lock holder and returns false, so
        // the failure that follows comes from the real lock and not from an injected fault.
        if (p == QLatin1String("begin:funcTo11629cnv")) {
            holder = std::make_unique<HelperProcess>(QStringLiteral("HoldWriteLock"), QStringList{folder()});
            EXPECT_TRUE(holder->waitUntilReady());
        }
        return false;
    });
    MsgScript script;
    EXPECT_FALSE(funcTo11629cnv(folder(), QStringLiteral("データ選択")));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines().at(0), QStringLiteral("データ選択(funcTo11629cnv)"));
    // The holder goes before the version is read, so that the check does not depend on a folder
    // still locked.
    holder.reset();
    EXPECT_EQ(version(), 11628);
}

TEST_F(StepFrame, ADamagedTableStopsTheStepAndTheFolderIsPutBack)
{
    buildAt(11628);
    const auto before = contents();
    // The repair fails at the index of this one table. Two messages follow: the first names the
    // damaged table, the second says that the index could not be made.
    setFaultHook([](const QString& p) { return p == QLatin1String("index:tKakutei.DB"); });
    MsgScript script;
    EXPECT_FALSE(funcTo11629cnv(folder(), QStringLiteral("データ選択")));
    const QList<MsgScript::Shown> shown = script.shown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(0).lines(), (QStringList{"索引修復／最適化", "", "tKakutei.DB が壊れています。"}));
    EXPECT_EQ(shown.at(1).lines(), QStringList{"インデックスの作成に失敗しました。"});
    // All tables are compared, not just tKakutei, since a restore has to undo whatever the repair
    // did to the others before it stopped.
    EXPECT_EQ(contents(), before);
    EXPECT_TRUE(emptyFolder(folder() + QStringLiteral("/BAK")));
}

TEST_F(StepFrame, TheRepairCountsEveryTableOfItsListsPresentOrNot)
{
    buildAt(11628);
    // With one listed table gone, the progress count must still reach the full weight, or the bar
    // would end short.
    exec(QStringLiteral("DROP TABLE tMeisai"));
    // Static so that the progress callback can count without capturing anything; it is set to zero
    // by hand because a static keeps its value when the test is repeated.
    static int steps;
    steps = 0;
    versionUpUi().progressStep = [] { ++steps; };
    ASSERT_TRUE(funcConvertIndexAdd(folder(), QStringLiteral("データ選択")));
    EXPECT_EQ(steps, kLaterStepWeight);
    EXPECT_TRUE(emptyFolder(folder() + QStringLiteral("/BAK")));
}

TEST_F(StepFrame, TheVersionOfAFolderWithoutACompanyRowIsNotWrittenSilently)
{
    buildAt(11628, fixtures::Rows::Bare);
    // An UPDATE that matches no row succeeds in SQL, so the step has to notice by itself that the
    // version went nowhere.
    exec(QStringLiteral("DELETE FROM mKaisya"));
    MsgScript script;
    EXPECT_FALSE(funcTo11629cnv(folder(), QStringLiteral("データ選択")));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines().last(), QStringLiteral("mKaisya.DB に会社の行がありません。"));
}

}  // namespace
}  // namespace wd::versionup::test
