// The target of a conversion: the older set of tables with the initial
// data, built beside the slot and put in its place whole.
#include "dataselect/versionup/LayoutRecord.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uFunction.h"
#include "migrator/TargetFolder.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/testsupport/core/CompanyDrive.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace wd::migrator::test {
namespace {

// Follows one target through its life: prepared in the staging folder, inspected there, then
// published to the slot.
TEST(TargetFolder, OlderSetWithTheInitialDataPublishedWhole)
{
    wd::test::CompanyDrive drive;
    const QString slot = drive.dataFolder();
    const QString staging = funcStagingFolder(slot);
    // Staging and slot share a parent folder, so the unfinished set is never inside the slot.
    EXPECT_EQ(QFileInfo(staging).absolutePath(), QFileInfo(slot).absolutePath());
    {
        MsgScript quiet;
        procPrepareTarget(staging, 2024, 4, QStringLiteral("データ変換ウィザード"));
    }
    {
        // The database and its queries live only in this block. They are closed before the folder
        // is published below.
        db::Database target(staging);
        QStringList expected;
        // Names are cut at the first dot and lower-cased, so mKaisya.DB counts as mkaisya. Both
        // lists are sorted, so neither case nor order matters, but an extra or missing table does.
        for (const db::TableDef& t : versionup::payrollTablesAt(kTargetVersion))
            expected << t.name.section(QLatin1Char('.'), 0, 0).toLower();
        for (const db::TableDef& t : versionup::attendanceTablesAt(kTargetVersion))
            expected << t.name.section(QLatin1Char('.'), 0, 0).toLower();
        QStringList got;
        for (const QString& n : target.tableNames())
            got << n.toLower();
        expected.sort();
        got.sort();
        EXPECT_EQ(got, expected);
        EXPECT_EQ(target.tableDef(QStringLiteral("mOpInf.db")).field(QStringLiteral("OpCode"))->type, db::FieldType::Integer);
        EXPECT_EQ(target.tableDef(QStringLiteral("mKaisya.DB")).fields.size(), 119u);
        db::Query v(target, QStringLiteral("SELECT Version FROM mKaisya"));
        v.open();
        EXPECT_EQ(v.field(0).asInteger(), kTargetVersion);
        // The record counters hand out keys of the target.
        std::int32_t key = 0;
        // Drawing a key proves that the counter rows came with the initial data; the converters
        // depend on them.
        EXPECT_TRUE(funcReCountDraw(target, QStringLiteral("BUMON"), key));
        EXPECT_GT(key, 0);
        // Items that later versions add are not there yet.
        db::Query items(target, QStringLiteral("SELECT COUNT(*) FROM mKoumoku"));
        items.open();
        EXPECT_GT(items.field(0).asInteger(), 0);
    }
    EXPECT_TRUE(QFileInfo::exists(staging + QStringLiteral("/Backup02/Bak02")));
    // The slot must hold no company until the publish; the same check after it has to turn true.
    EXPECT_FALSE(funcFolderHasCompany(slot));
    ASSERT_TRUE(funcPublishTarget(staging, slot));
    EXPECT_TRUE(funcFolderHasCompany(slot));
    EXPECT_FALSE(QFileInfo::exists(staging));
    EXPECT_FALSE(QFileInfo::exists(staging + QStringLiteral(".new")));
}

}  // namespace
}  // namespace wd::migrator::test
