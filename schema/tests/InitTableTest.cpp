/*
 * Runs procInitTable on a folder of its own in each case and looks at what it leaves behind: the
 * tables, the one row they start with, the backup slot files and the progress reports. The first
 * case runs it again over a folder that was changed in between. The others put an obstacle in its
 * way, a view or a plain file with a name it needs, and expect false with a single message. Each
 * case closes its folder before the drive goes.
 */
#include "foundation/core/MsgScript.h"
#include "schema/CompanySchema.h"
#include "schema/InitTable.h"
#include "schema/tests/SeedFixture.h"

#include "platform/db/Query.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace wd;
using namespace wd::schema;
using namespace wd::schema::fixture;

namespace {

const QString kCaption = QStringLiteral("データ初期化ウィザード");

// A file that cannot be opened gives "(missing)" and not empty bytes, so the check for emptied
// slot files also proves that they exist.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Returns nothing because ASSERT_TRUE needs a void function. A failure leaves only this helper;
// the calling test goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

TEST(InitTable, OverAnEarlierRun)
{
    TestDrive drive;
    const QString folder = drive.makeFolder();
    MsgScript script;
    QList<int> progress;
    ASSERT_TRUE(procInitTable(folder, kCaption, [&](int p) { progress << p; }));
    {
        // Adds a row and drops a table, so the second run has to cope with both a filled and a
        // missing table. The scope ends the use of the database before that run.
        db::Database db(folder);
        db.execSQL(QStringLiteral("INSERT INTO mSyain (SearchKey) VALUES (1)"));
        db.execSQL(QStringLiteral("DROP TABLE tHoken"));
    }
    writeBytes(backupSlotFile(folder, 2), "an earlier backup");
    writeBytes(backupSlotFolder(folder, 2) + QStringLiteral("/month04.lzh"), "kept");

    ASSERT_TRUE(procInitTable(folder, kCaption));
    EXPECT_EQ(script.count(), 0);
    db::Database db(folder);
    EXPECT_EQ(db.tableNames().size(), 70);
    EXPECT_EQ(rowCount(db, "mSyain"), 0);
    EXPECT_TRUE(db.tableExists(QStringLiteral("tHoken.db")));
    // The only row the tables get here, once.
    EXPECT_EQ(rowCount(db, "tChoReCnt"), 1);
    db::Query q(db, QStringLiteral("SELECT SearchKey, ChoTai, ChoHou, ChoShi, ChoJyo, ChoAss FROM tChoReCnt"));
    q.open();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(q.field(i).asInteger(), i == 0 ? 1 : 0) << i;
    // Slot 2 held bytes before the second run, so reading it as empty shows that the file was cut
    // back and not just left in place.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(fileBytes(backupSlotFile(folder, n)), QByteArray()) << n;
    // Only the slot file itself is reset; other files in the slot's folder stay.
    EXPECT_EQ(fileBytes(backupSlotFolder(folder, 2) + QStringLiteral("/month04.lzh")), QByteArray("kept"));

    // Positions of the catalogue, forward only, ending at 64.
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.first(), 0);
    EXPECT_EQ(progress.last(), 64);
    // Equal neighbours pass as sorted, so a position may be reported twice but never go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    db::closeFolder(folder);
}

TEST(InitTable, ATableThatCannotBeMadeStopsEverything)
{
    TestDrive drive;
    const QString folder = drive.makeFolder();
    {
        // A view holds the name of the 34th table.
        db::Database db(folder);
        // A view and a table share one set of names in the database, so creating the table of this
        // name fails.
        db.execSQL(QStringLiteral("CREATE VIEW tKakutei AS SELECT 1 AS x"));
    }
    MsgScript script;
    EXPECT_FALSE(procInitTable(folder, kCaption));
    ASSERT_EQ(script.count(), 1);
    const QStringList lines = script.shown()[0].lines();
    EXPECT_EQ(lines.first(), QStringLiteral("データ初期化ウィザード(procInitTable)"));
    // The heading alone would not say what went wrong, so at least one more line must follow it.
    EXPECT_GE(lines.size(), 2);
    db::Database db(folder);
    // The failed run must end before the backup slots are made, and mReCount must not be there
    // either.
    EXPECT_FALSE(db.tableExists(QStringLiteral("mReCount.db")));
    EXPECT_FALSE(QFileInfo::exists(backupSlotFolder(folder, 1)));
    db::closeFolder(folder);
}

TEST(InitTable, BackupSlotThatCannotBeMade)
{
    TestDrive drive;
    const QString folder = drive.makeFolder();
    // A folder cannot be made where a plain file has its name, so the third slot fails, and the
    // message has to name it.
    writeBytes(folder + QStringLiteral("/Backup03"), "a file where the slot goes");
    MsgScript script;
    EXPECT_FALSE(procInitTable(folder, kCaption));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].lines().first(), QStringLiteral("データ初期化ウィザード(procInitTable)"));
    EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral("Backup03")));
    db::closeFolder(folder);
}

}  // namespace
