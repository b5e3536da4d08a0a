/*
 * These tests check that processes sharing one alias for temporary tables keep them in separate
 * work folders under a common base. The fixture points an environment variable at a temporary
 * directory, and the same variable is handed to the child processes, so parent and children meet
 * in one base. A child makes its table, reports ready and then blocks on standard input, which
 * lets a test look at the disk while several processes are alive. The tests then count what lies
 * in the base, end or kill processes, and compare what is left.
 */
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/core/workfolder.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/testsupport/core/CompanyDrive.h"
#include "platform/testsupport/core/HelperProcess.h"
#include "platform/testsupport/core/OutsideTarget.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

using namespace wd;
using namespace wd::db;

namespace {

// A work table under its fixed name, as the reports make them, holding the
// process that wrote it.
void writeWorkTable()
{
    Database temp(QStringLiteral("KeltonTemp"));
    TableDef w;
    w.name = QStringLiteral("wSikyu.DB");
    w.fields = {fInteger(QStringLiteral("Pid"))};
    temp.createTable(w);
    Table t(temp, QStringLiteral("wSikyu"));
    t.append();
    t.field(0).setAsInteger(int(::getpid()));
    t.post();
}

// Joined with commas by the helper, so a table holding two processes' rows would show up as two
// numbers rather than one.
QStringList workTableRows()
{
    QStringList out;
    Query q(Database(QStringLiteral("KeltonTemp")), QStringLiteral("SELECT Pid FROM wSikyu"));
    for (q.open(); !q.eof(); q.next())
        out << QString::number(q.field(0).asInteger());
    return out;
}

class WorkFolder : public ::testing::Test {
protected:
    // The variable has to be set before anything asks for a work folder, as the base is taken from
    // it. The shared folder is created too, so a test can check that nothing was written there.
    void SetUp() override
    {
        qputenv("WAGEDESK_WORK_BASE", QFile::encodeName(base.path()));
        setAlias(QStringLiteral("KeltonTemp"), QStringLiteral("\\Holdra\\Kelton\\Db\\Temp"), true);
        QDir().mkpath(drive.productFolder() + QStringLiteral("/DB/Temp"));
    }
    // The work folder ends first, while the base still exists: the temporary directory is a member
    // and is deleted after this returns. Unsetting the variable also covers the test that points
    // it at a link.
    void TearDown() override
    {
        workfolder::endOwnWorkFolder();
        removeAlias(QStringLiteral("KeltonTemp"));
        qunsetenv("WAGEDESK_WORK_BASE");
    }
    QStringList env() const { return {QStringLiteral("WAGEDESK_WORK_BASE=") + base.path()}; }
    // Files are listed along with folders because a process leaves two entries here, its folder
    // and the lock beside it. Two live processes therefore give 4. A staging folder does not match
    // the pattern.
    QStringList workFolders() const
    {
        return QDir(base.path()).entryList({QStringLiteral("work-*")}, QDir::Dirs | QDir::Files | QDir::Hidden);
    }

    test::CompanyDrive drive;
    QTemporaryDir base;
};

}  // namespace

// Writes its work table, says ready, and on a line from the test lists the
// rows it sees.
WD_TEST_HELPER(WorkTables)
{
    // The own folder is taken before the table is written, so the alias already leads into it by
    // then.
    const QString own = workfolder::useOwnWorkFolder();
    setAlias(QStringLiteral("KeltonTemp"), QStringLiteral("\\Holdra\\Kelton\\Db\\Temp"), true);
    writeWorkTable();
    // "staged": its work folder is being replaced whole, as a restore
    // unpacks into it.
    if (args.value(0) == QLatin1String("staged")) {
        // A file is put into the staging folder so that the later clearing has to remove a folder
        // with something in it.
        const QString staging = safefile::makeStagingFolder(own);
        QFile f(staging + QStringLiteral("/tables.sqlite3"));
        f.open(QIODevice::WriteOnly);
    }
    wd::test::helperReady();
    std::string line;
    // Blocks until the test writes a line, which keeps the process and its work folder alive in
    // the meantime.
    std::getline(std::cin, line);
    std::printf("rows %s\n", workTableRows().join(QLatin1Char(',')).toUtf8().constData());
    return 0;
}

TEST_F(WorkFolder, TwoProcessesNeverSeeEachOthersWorkTables)
{
    test::HelperProcess a(QStringLiteral("WorkTables"), {}, env());
    test::HelperProcess b(QStringLiteral("WorkTables"), {}, env());
    ASSERT_TRUE(a.waitUntilReady()) << a.output().toStdString();
    ASSERT_TRUE(b.waitUntilReady()) << b.output().toStdString();
    // Both work tables exist at once, under one name.
    EXPECT_EQ(workFolders().size(), 4) << workFolders().join(' ').toStdString();
    for (test::HelperProcess* p : {&a, &b}) {
        // With pid 4711 the expected output is "rows 4711" and a line end. The line end matters: a
        // second row would put a comma there and the match would fail.
        const qint64 pid = p->pid();
        p->say("list");
        ASSERT_TRUE(p->waitForExit());
        EXPECT_EQ(p->exitCode(), 0);
        EXPECT_TRUE(p->output().contains("rows " + QByteArray::number(pid) + "\n")) << p->output().toStdString();
    }
    // Nothing reached the shared folder, and each folder went with its process.
    EXPECT_FALSE(QFileInfo::exists(drive.productFolder() + QStringLiteral("/DB/Temp/tables.sqlite3")));
    EXPECT_EQ(workFolders(), QStringList());
}

TEST_F(WorkFolder, PathsInsideTheWorkFolderLeadIntoTheOwnOne)
{
    const QString shared = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Temp"));
    EXPECT_EQ(shared, drive.productFolder() + QStringLiteral("/DB/Temp"));
    const QString own = workfolder::useOwnWorkFolder();
    EXPECT_EQ(workfolder::useOwnWorkFolder(), own) << "one folder for the process";
    EXPECT_TRUE(own.startsWith(base.path() + QStringLiteral("/work-"))) << own.toStdString();
    EXPECT_EQ(paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Temp")), own);
    EXPECT_EQ(paths::resolve(QStringLiteral("\\HOLDRA\\kelton\\DB\\temp\\SikyuKbn.dat")), own + QStringLiteral("/SikyuKbn.dat"));
    EXPECT_EQ(paths::resolve(shared + QStringLiteral("/x.txt")), own + QStringLiteral("/x.txt"));
    // The match must stop at a whole path part: "Temporary" begins with "Temp" but stays in the
    // shared tree.
    EXPECT_EQ(paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Temporary")),
              drive.productFolder() + QStringLiteral("/DB/Temporary"));
    EXPECT_EQ(paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\DAT001")), drive.dataFolder());
    writeWorkTable();
    EXPECT_TRUE(QFileInfo::exists(own + QStringLiteral("/tables.sqlite3")));
    closeFolder(own);

    workfolder::endOwnWorkFolder();
    EXPECT_FALSE(QFileInfo::exists(own));
    EXPECT_EQ(paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Temp")), shared);
}

TEST_F(WorkFolder, TheFolderOfAKilledProcessGoesWhenTheNextOneStarts)
{
    {
        // Killing gives the helper no chance to clean up, and waiting for ready first ensures that
        // the table and the staging folder exist by then.
        test::HelperProcess killed(QStringLiteral("WorkTables"), {QStringLiteral("staged")}, env());
        ASSERT_TRUE(killed.waitUntilReady()) << killed.output().toStdString();
        killed.kill();
    }
    ASSERT_EQ(workFolders().size(), 2) << "the folder and its lock stay behind";
    ASSERT_EQ(QDir(base.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3)
        << "and the staging of its replacement";
    test::HelperProcess alive(QStringLiteral("WorkTables"), {}, env());
    ASSERT_TRUE(alive.waitUntilReady());
    const QString own = workfolder::useOwnWorkFolder();
    // The dead one's folder went; the living one's and ours stay.
    QStringList left = workFolders();
    // Two entries for the living helper and two for this process make 4; anything more belongs to
    // the killed one.
    EXPECT_EQ(left.size(), 4) << left.join(' ').toStdString();
    EXPECT_TRUE(left.contains(QFileInfo(own).fileName()));
    EXPECT_EQ(left.filter(QStringLiteral("work-%1-").arg(alive.pid())).size(), 2) << left.join(' ').toStdString();
    EXPECT_EQ(QDir(base.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), left)
        << "nothing of the dead one is left beside";
    alive.say("list");
    ASSERT_TRUE(alive.waitForExit());
}

// Links another user put in the work base: one under the name of an ended
// process's folder, to a folder outside, goes as a link when the leftovers
// are cleared; a base that is itself a link is refused before anything is
// made or cleared in it.
TEST_F(WorkFolder, ALinkPlantedInTheWorkBaseIsNeverFollowed)
{
    const test::OutsideTarget outside;
    const QString planted = base.filePath(QStringLiteral("work-1-0000abcd"));
    ASSERT_TRUE(outside.linkFolderAt(planted));
    {
        // The lock file is created and closed again, so no process holds it and the planted name
        // looks like a leftover.
        QFile lock(planted + QStringLiteral(".lock"));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    }
    workfolder::useOwnWorkFolder();
    // Both checks are needed: exists() follows a link and is also false for one whose target is
    // gone, so isSymLink() shows that the link itself went.
    EXPECT_FALSE(QFileInfo(planted).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(planted));
    workfolder::endOwnWorkFolder();
    EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();

    const QString linkedBase = base.filePath(QStringLiteral("linked"));
    ASSERT_TRUE(outside.linkFolderAt(linkedBase));
    // The own folder was ended above, since a second call within the process would return the
    // existing folder without looking at the new base.
    qputenv("WAGEDESK_WORK_BASE", QFile::encodeName(linkedBase));
    EXPECT_THROW(workfolder::useOwnWorkFolder(), std::exception);
    EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
}
