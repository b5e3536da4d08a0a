/*
 * Runs TdmDataModule1 against a temporary drive and checks which folder each of its databases
 * opens, and when. The shared databases are connected as the module is made, the work tables
 * optionally at their first use; the company database, alias Kelton, is connected by
 * procKeltonConnect and can be moved from folder to folder. The aliases, the pointer dmDataModule1
 * and the work folder belong to the whole process, so the fixture closes everything after each
 * test.
 */
#include "foundation/core/gDataModule1.h"

#include "platform/core/paths.h"
#include "platform/core/workfolder.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace wd;

namespace {

// Gives each test a fresh drive. The tests make the module themselves, since how its creation goes
// is part of what they check.
class DataModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drive.isValid());
        // Has to be set before a module is made, as the module finds its folders under this drive.
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        // The folders as an installation has them; "DB" is written "Db" by
        // the module and found all the same.
        for (const char* f : {"Holdra/Kelton/DB/Kubun", "Holdra/Kelton/DB/Temp", "Holdra/Kelton/DB/DAT001",
                              "Holdra/Kelton/DB/DAT002"})
            ASSERT_TRUE(QDir(drive.path()).mkpath(QString::fromLatin1(f)));
    }

    void TearDown() override
    {
        // The module goes first, so that its databases are gone when the folders are closed. After
        // a failed creation the optional is empty and this does nothing.
        module.reset();
        for (const char* f : {"", "/DB", "/DB/Kubun", "/DB/Temp", "/DB/DAT001", "/DB/DAT002"})
            db::closeFolder(kelton() + QString::fromLatin1(f));
        // The module gives the process a work folder of its own, which the
        // later tests of the program must not find in place of "Db\Temp".
        if (!workfolder::ownWorkFolder().isEmpty())
            db::closeFolder(workfolder::ownWorkFolder());
        // Comes last, since the path from ownWorkFolder() is still needed to close that folder.
        workfolder::endOwnWorkFolder();
    }

    QString kelton() const { return paths::canonical(drive.path() + QStringLiteral("/Holdra/Kelton")); }

    static void makeTable(db::Database d, const QString& name)
    {
        d.createTable(db::TableDef{name, {db::fInteger(QStringLiteral("SearchKey"))}, {}});
    }

    QTemporaryDir drive;
    // Declared after drive, so it is destroyed before the folder it uses is deleted.
    std::optional<TdmDataModule1> module;
};

TEST_F(DataModule, TheSharedDatabasesAreConnectedAndKeltonWaitsForAFolder)
{
    module.emplace();
    EXPECT_EQ(dmDataModule1, &*module);
    EXPECT_FALSE(module->isKeltonConnected());
    EXPECT_THROW(db::Database(QStringLiteral("Kelton")), db::DbError) << "no company before one is selected";

    struct Case {
        const db::Database* db;
        const char* alias;
        const char* folder;
    };
    const Case cases[] = {
        {&module->dbDatabase2, "KeltonKubun", "/DB/Kubun"},
        {&module->dbDatabase3, "KeltonHolder", ""},
        {&module->dbDatabase4, "KeltonDB", "/DB"},
        {&module->dbDatabase5, "KeltonTemp", "/DB/Temp"},
    };
    // Work tables go to the process's own work folder, not the shared one.
    ASSERT_FALSE(workfolder::ownWorkFolder().isEmpty());
    for (const Case& c : cases) {
        EXPECT_TRUE(c.db->isOpen()) << c.alias;
        // The work tables are the exception, told by address: KeltonTemp names the process's own
        // folder even though DB/Temp exists on the drive.
        const QString folder = c.db == &module->dbDatabase5 ? paths::canonical(workfolder::ownWorkFolder())
                                                             : kelton() + QString::fromLatin1(c.folder);
        EXPECT_EQ(c.db->folder(), folder) << c.alias;
        // Tables named by the alias open at once.
        db::Database byName{QString::fromLatin1(c.alias)};
        EXPECT_EQ(byName.folder(), c.db->folder()) << c.alias;
    }
    module.reset();
    EXPECT_EQ(dmDataModule1, nullptr);
}

TEST_F(DataModule, WorkTablesLeftToTheirFirstUseAreMadeThenInTheOwnWorkFolder)
{
    module.emplace(TdmDataModule1::WorkTables::OnFirstUse);
    EXPECT_FALSE(module->dbDatabase5.isOpen());
    ASSERT_FALSE(workfolder::ownWorkFolder().isEmpty());
    // This file tells whether the work database has been made yet: absent until the first use,
    // present after it.
    const QString tables = workfolder::ownWorkFolder() + QLatin1Char('/') + QLatin1String(db::kTablesFileName);
    EXPECT_FALSE(QFileInfo::exists(tables)) << "nothing made before a work table is";
    EXPECT_TRUE(module->dbDatabase4.isOpen()) << "the other shared databases are connected all the same";

    // The first use comes through the alias, not through dbDatabase5.
    makeTable(db::Database(QStringLiteral("KeltonTemp")), QStringLiteral("tWork"));
    EXPECT_TRUE(QFileInfo::exists(tables));
    EXPECT_TRUE(db::Database(QStringLiteral("KeltonTemp")).tableExists(QStringLiteral("tWork")));
}

TEST_F(DataModule, KeltonFollowsTheSelectedFolder)
{
    module.emplace();
    module->procKeltonConnect(QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
    ASSERT_TRUE(module->isKeltonConnected());
    EXPECT_EQ(module->dbDatabase1.folder(), kelton() + QStringLiteral("/DB/DAT001"));
    // Made in DAT001 only, so that its absence later shows that the alias has moved to DAT002.
    makeTable(db::Database(QStringLiteral("Kelton")), QStringLiteral("mKaisya.DB"));
    db::Table open(db::Database(QStringLiteral("Kelton")), QStringLiteral("mKaisya"));

    // Compares the connections by address, as a reconnect to the same folder would leave the
    // folder names equal.
    const auto shared = [&] {
        return std::vector<const void*>{module->dbDatabase2.connection().get(), module->dbDatabase3.connection().get(),
                                        module->dbDatabase4.connection().get(), module->dbDatabase5.connection().get()};
    };
    const auto before = shared();
    module->procKeltonConnect(QStringLiteral("\\Holdra\\Kelton\\DB\\DAT002"));
    EXPECT_EQ(module->dbDatabase1.folder(), kelton() + QStringLiteral("/DB/DAT002"));
    EXPECT_EQ(shared(), before) << "the four shared databases stay connected and untouched";
    EXPECT_FALSE(db::Database(QStringLiteral("Kelton")).tableExists(QStringLiteral("mKaisya")))
        << "Kelton now names the second folder";
    EXPECT_THROW(open.first(), db::DbError) << "a table left open on the first company is closed";
}

TEST_F(DataModule, AFolderThatDoesNotExistLeavesKeltonUnusable)
{
    module.emplace();
    // A good folder comes first, so that the failed switch has a previous company it could wrongly
    // fall back on.
    module->procKeltonConnect(QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
    try {
        module->procKeltonConnect(QStringLiteral("\\Holdra\\Kelton\\DB\\DAT999"));
        ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.code(), db::ErrorCode::FolderNotFound);
    }
    EXPECT_FALSE(module->isKeltonConnected());
    EXPECT_THROW(db::Database(QStringLiteral("Kelton")), db::DbError) << "never the previous folder by mistake";
}

TEST_F(DataModule, ARunningTransactionKeepsTheCompanyInPlace)
{
    module.emplace();
    module->procKeltonConnect(QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
    makeTable(module->dbDatabase1, QStringLiteral("tMeisai"));
    db::Transaction tx(module->dbDatabase1);
    // The refusal must change nothing: the transaction is still open, the alias still names
    // DAT001, and the commit below has to work.
    EXPECT_THROW(module->procKeltonConnect(QStringLiteral("\\Holdra\\Kelton\\DB\\DAT002")), db::DbError);
    EXPECT_TRUE(module->dbDatabase1.inTransaction());
    EXPECT_EQ(db::Database(QStringLiteral("Kelton")).folder(), kelton() + QStringLiteral("/DB/DAT001"));
    tx.commit();
}

TEST_F(DataModule, AMissingSharedFolderFailsTheCreation)
{
    ASSERT_TRUE(QDir(drive.path() + QStringLiteral("/Holdra/Kelton/DB/Kubun")).removeRecursively());
    try {
        module.emplace();
        ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.code(), db::ErrorCode::FolderNotFound);
    }
    // The constructor threw, so no module exists and the global pointer must not be left on a
    // half-made one.
    EXPECT_EQ(dmDataModule1, nullptr);
}

}  // namespace
