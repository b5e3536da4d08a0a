/*
 * Checks how a table folder is opened, locked, copied, closed and recovered, from one process and
 * from several. The tests reach the same folder by its alias, by a drive-style path with
 * backslashes and by dataFolder, so they also check that these forms agree. Where a second process
 * matters, a helper body declared here runs as a child and reports through its exit code or a
 * ready signal, which the test must wait for before it looks at any lock. Several tests build on
 * what their earlier blocks left on disk, such as a stale lock file, so their steps cannot be
 * reordered. Some go past the table layer and use raw SQLite handles to play a foreign connection
 * or to build expected bytes.
 */
#include "platform/db/tests/DbFixture.h"
#include "platform/testsupport/core/HelperProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTimer>
#include <csignal>
#include <sqlite3.h>
#include <unistd.h>

using namespace wd;
using namespace wd::db;
using namespace wd::db::test;

namespace {

class FolderTest : public DbFixture {
protected:
    // Creates the folder with any parents it lacks, so a nested name such as DAT001/Backup01
    // works, and returns its path under the test drive. A folder already there is kept.
    QString makeFolder(const QString& name)
    {
        const QString f = drive.path() + QStringLiteral("/Holdra/Kelton/Db/") + name;
        QDir().mkpath(f);
        return f;
    }

    // One row per counter: SearchKey picks the counter, Cnt holds the last number drawn. The name
    // carries an extension here, while a test below opens the table as mReCount without it.
    static TableDef counters()
    {
        TableDef d;
        d.name = QStringLiteral("mReCount.db");
        d.fields = {fInteger(QStringLiteral("SearchKey")), fInteger(QStringLiteral("Cnt"))};
        d.indexes = {{QStringLiteral("PrimaryIndex"), {QStringLiteral("SearchKey")}, IndexKind::Primary}};
        return d;
    }
};

// Shared by the child that draws and the test that counts, so the totals agree: 3 children times
// 60 draws make 180 numbers.
constexpr int kDraws = 60;

}  // namespace

// Draws counters in the folder args[0] beside the test below.
WD_TEST_HELPER(DrawCounters)
{
    Database db(args.at(0));
    for (int i = 0; i < kDraws; ++i) {
        // Opens before the counter is read, so that the read, the increment and the drawn row
        // belong to one commit. With the read outside it, two children could both see 7 and both
        // draw 8.
        Transaction tx(db);
        Table t(db, QStringLiteral("mReCount.db"));
        // Row 1 is the one the test seeds before it starts the children. Without it the child ends
        // with 2, which the test reports together with the child's output.
        if (!t.findKey({1}))
            return 2;
        const int n = t.field(QStringLiteral("Cnt")).asInteger() + 1;
        t.edit();
        t.field(QStringLiteral("Cnt")).setAsInteger(n);
        t.post();
        Table drawn(db, QStringLiteral("tDrawn"));
        drawn.append();
        drawn.field(QStringLiteral("No")).setAsInteger(n);
        drawn.field(QStringLiteral("Pid")).setAsInteger(getpid());
        drawn.post();  // a number drawn twice would break the key here
        tx.commit();
    }
    return 0;
}

// Despite the name, three children compete for one counter row. No (the number drawn) is the
// primary key of tDrawn, so a collision fails in the child as well as in the counts below.
TEST_F(FolderTest, TwoProcessesDrawCountersWithoutCollision)
{
    {
        Database db(dataFolder);
        db.createTable(counters());
        TableDef drawn;
        drawn.name = QStringLiteral("tDrawn.DB");
        drawn.fields = {fInteger(QStringLiteral("No")), fInteger(QStringLiteral("Pid"))};
        drawn.indexes = {{QStringLiteral("PrimaryIndex"), {QStringLiteral("No")}, IndexKind::Primary}};
        db.createTable(drawn);
        Table t(db, QStringLiteral("mReCount"));
        t.append();
        // Seeds counter 1 at 0: the first draw gives 1 and the last of the 180 gives 180.
        t.field(0).setAsInteger(1);
        t.field(1).setAsInteger(0);
        t.post();
    }
    // All the children are started before the first is waited for; waiting inside the starting
    // loop would run them one after another and test no contention.
    std::vector<std::unique_ptr<wd::test::HelperProcess>> kids;
    for (int i = 0; i < 3; ++i)
        kids.emplace_back(std::make_unique<wd::test::HelperProcess>(QStringLiteral("DrawCounters"), QStringList{dataFolder}));
    for (auto& k : kids) {
        ASSERT_TRUE(k->waitForExit());
        EXPECT_EQ(k->exitCode(), 0) << k->output().toStdString();
    }
    Database db(dataFolder);
    Query q(db, QStringLiteral("SELECT count(*), count(DISTINCT No), max(No), count(DISTINCT Pid) FROM tDrawn"));
    q.open();
    // The rows, the distinct numbers and the highest number must all be 180. As drawing starts at
    // 1, that leaves no gap and no repeat in 1 to 180.
    EXPECT_EQ(q.field(0).asInteger(), 3 * kDraws);
    EXPECT_EQ(q.field(1).asInteger(), 3 * kDraws);
    EXPECT_EQ(q.field(2).asInteger(), 3 * kDraws);
    // Three different process ids show that every child really drew.
    EXPECT_EQ(q.field(3).asInteger(), 3);
    // The table is read straight after it is opened, without a call to first: a newly opened table
    // already stands on its first row.
    EXPECT_EQ(Table(db, QStringLiteral("mReCount")).field(1).asInteger(), 3 * kDraws);
}

// Follows one lock file through its states: none, held by this process, held by a child, shared by
// both, stale after a kill, and stale with foreign contents.
TEST_F(FolderTest, LockFileNamesItsHolderAndTellsAStaleOne)
{
    EXPECT_EQ(folderLockState(dataFolder).status, LockStatus::None);
    {
        // Opened by alias while the state is asked for by the backslash path: both must resolve to
        // dataFolder.
        Database db(QStringLiteral("Kelton"));
        const FolderLockState st = folderLockState(QStringLiteral("\\Holdra\\Kelton\\Db\\DAT001"));
        EXPECT_EQ(st.status, LockStatus::Held);
        EXPECT_TRUE(st.heldByThisProcess);
        ASSERT_EQ(st.holders.size(), 1);
        EXPECT_EQ(st.holders[0].host, QSysInfo::machineHostName());
        EXPECT_EQ(st.holders[0].pid, getpid());
        EXPECT_TRUE(st.holders[0].thisProcess);
        // A lock in use is not removed, even when the process asking is the one that holds it.
        EXPECT_FALSE(removeStaleLock(dataFolder));
    }
    // The last user takes the file away.
    EXPECT_EQ(folderLockState(dataFolder).status, LockStatus::None);
    EXPECT_FALSE(QFile::exists(dataFolder + QStringLiteral("/PARADOX.LCK")));

    // Another process holds it; killed, it leaves a stale file behind.
    auto kid = std::make_unique<wd::test::FolderHolder>(dataFolder);
    // The child needs time to take the lock; asking for the state before it reports ready could
    // still find None.
    ASSERT_TRUE(kid->waitUntilReady());
    FolderLockState st = folderLockState(dataFolder);
    EXPECT_EQ(st.status, LockStatus::Held);
    EXPECT_FALSE(st.heldByThisProcess);
    ASSERT_EQ(st.holders.size(), 1);
    EXPECT_EQ(st.holders[0].pid, kid->pid());
    EXPECT_FALSE(st.holders[0].thisProcess);
    {
        Database db(dataFolder);  // sharing the folder is allowed
        // Each process has an entry of its own. The second goes when this block ends, and the
        // child's stays.
        EXPECT_EQ(folderLockState(dataFolder).holders.size(), 2);
    }
    EXPECT_EQ(folderLockState(dataFolder).holders.size(), 1);
    // A folder another process uses is not overwritten.
    const QString source = makeFolder(QStringLiteral("DAT002"));
    // The source needs a table, because a folder without tables has nothing to copy and the backup
    // might never reach the lock check.
    Database(source).createTable(counters());
    try {
        backupFile(source, dataFolder);
        FAIL() << "overwrote a folder in use";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::Locked);
    }
    // A killed child cannot clean up, so its entry stays in the file while its hold is gone. That
    // difference is what separates Stale from Held.
    kid->kill();
    st = folderLockState(dataFolder);
    EXPECT_EQ(st.status, LockStatus::Stale);
    EXPECT_TRUE(removeStaleLock(dataFolder));
    EXPECT_EQ(folderLockState(dataFolder).status, LockStatus::None);

    // A file left by a program on another workstation.
    QFile f(dataFolder + QStringLiteral("/paradox.lck"));
    // Written in lower case, unlike the PARADOX.LCK checked above, and still found by
    // folderLockState.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One holder per line: host, user and process id separated by tabs. The file is only written
    // and closed, so nobody holds it and its text alone does not make it Held.
    f.write("ws07\tsuzuki\t4242\n");
    f.close();
    st = folderLockState(dataFolder);
    EXPECT_EQ(st.status, LockStatus::Stale);
    ASSERT_EQ(st.holders.size(), 1);
    EXPECT_EQ(st.holders[0].host, QStringLiteral("ws07"));
    EXPECT_EQ(st.holders[0].user, QStringLiteral("suzuki"));
    EXPECT_EQ(st.holders[0].pid, 4242);
}

// The hold is refused to anyone while a Database, another process or another hold has the folder.
TEST_F(FolderTest, AnExclusiveHoldIsHadOnlyWhenNobodyHoldsTheFolder)
{
    {
        Database db(dataFolder);
        // An ordinary Database in the same process is enough to refuse the hold; being the same
        // process earns no exception.
        EXPECT_FALSE(ExclusiveFolderHold::tryAcquire(dataFolder)) << "this layer holds it";
    }
    {
        wd::test::FolderHolder kid(dataFolder);
        ASSERT_TRUE(kid.waitUntilReady());
        EXPECT_FALSE(ExclusiveFolderHold::tryAcquire(dataFolder)) << "another process holds it";
        // The kill also sets up the next block: it leaves the stale file that the first successful
        // hold finds.
        kid.kill();
    }

    // A stale file is held and stays as it was; a file made for the hold
    // goes with it. Meanwhile the folder reads as held.
    {
        const auto hold = ExclusiveFolderHold::tryAcquire(dataFolder);
        ASSERT_TRUE(hold);
        EXPECT_EQ(folderLockState(dataFolder).status, LockStatus::Held);
    }
    // Stale again and not None: the hold did not create this file, so its release leaves it in
    // place.
    EXPECT_EQ(folderLockState(dataFolder).status, LockStatus::Stale);
    ASSERT_TRUE(removeStaleLock(dataFolder));
    {
        // With the stale file removed, this hold has to make its own, and the None after the block
        // shows that the file went with it.
        const auto hold = ExclusiveFolderHold::tryAcquire(dataFolder);
        ASSERT_TRUE(hold);
        EXPECT_FALSE(ExclusiveFolderHold::tryAcquire(dataFolder)) << "one hold at a time";
    }
    EXPECT_EQ(folderLockState(dataFolder).status, LockStatus::None);
}

// Holds the module lock args[1] of the folder args[0] until killed.
WD_TEST_HELPER(HoldModule)
{
    const auto lock = ModuleLock::tryAcquire(args.at(0), args.at(1));
    if (!lock)
        return 2;
    // Signalled only after the lock is taken, so a parent that has waited for readiness knows the
    // module is held.
    wd::test::helperReady();
    ::pause();
    return 0;
}

// The child locks sg and the test asks for SG; both mean MODULE-SG.LCK, so module names are
// matched without regard to case.
TEST_F(FolderTest, AModuleLockIsHeldByOneProcessAndNamesItsHolder)
{
    const QString file = dataFolder + QStringLiteral("/MODULE-SG.LCK");
    {
        wd::test::HelperProcess kid(QStringLiteral("HoldModule"), {dataFolder, QStringLiteral("sg")});
        ASSERT_TRUE(kid.waitUntilReady());
        LockHolder holder;
        // On refusal the third argument is filled with the present holder, which lets a caller
        // tell the user who has the module.
        EXPECT_FALSE(ModuleLock::tryAcquire(dataFolder, QStringLiteral("SG"), &holder));
        EXPECT_EQ(holder.host, QSysInfo::machineHostName());
        EXPECT_EQ(holder.pid, kid.pid());
        EXPECT_TRUE(ModuleLock::tryAcquire(dataFolder, QStringLiteral("other"))) << "another module is free";
        kid.kill();
    }
    // The file a killed holder left is taken over, and goes with its holder.
    EXPECT_TRUE(QFile::exists(file));
    {
        // Succeeds although the file exists: what counts is a living holder, not the file.
        const auto lock = ModuleLock::tryAcquire(dataFolder, QStringLiteral("SG"));
        ASSERT_TRUE(lock);
        EXPECT_TRUE(isEngineFile(file)) << "folder copies leave it out";
    }
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(FolderTest, AFolderLeftAsideByAnInterruptedReplacementIsOpenedAgain)
{
    {
        Database db(dataFolder);
        db.createTable(employees());
    }
    // The folder is closed before it is renamed, so that no open connection keeps working on files
    // that have moved.
    closeFolder(dataFolder);
    // Where a replacement without an exchange stopped between its renames.
    const QString aside = QFileInfo(dataFolder).absolutePath() + QStringLiteral("/.DAT001.old-4242-0");
    ASSERT_TRUE(QDir().rename(dataFolder, aside));
    // Opening by alias finds no DAT001, only the folder put aside, and renames that back. The
    // table list proves that the old content returned and not a new empty folder.
    Database db(QStringLiteral("Kelton"));
    EXPECT_EQ(db.tableNames(), QStringList{QStringLiteral("mSyain")});
    EXPECT_FALSE(QFileInfo::exists(aside));
}

// What a replacement killed in the middle staged beside the folder (its
// staging, a copy's staging inside it, the former content put aside) goes
// when the folder is next opened, unless its writer still runs.
TEST_F(FolderTest, TheOpeningRemovesWhatADeadReplacementStaged)
{
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    // The id is read while the process is known to have started, since QProcess gives 0 once it
    // has ended. After the wait below it belongs to a process that is gone.
    const QString dead = QStringLiteral("%1-0000abcd@%2").arg(gone.processId()).arg(QSysInfo::machineHostName());
    ASSERT_TRUE(gone.waitForFinished());
    // The same form of name with this process's own id, so its writer counts as still running.
    const QString live = QStringLiteral("%1-0000abcd@%2").arg(::getpid()).arg(QSysInfo::machineHostName());
    const QString parent = QFileInfo(dataFolder).absolutePath();
    // The second name applies the staging pattern twice: a dot, the folder's name, then .new- and
    // the tag. For the folder .DAT001.new-X that gives ..DAT001.new-X.new-X.
    const QStringList deadNames = {".DAT001.new-" + dead, "..DAT001.new-" + dead + ".new-" + dead,
                                   ".DAT001.old-" + dead};
    // Each folder gets a subfolder, so removing only empty folders would not pass.
    for (const QString& n : deadNames + QStringList{".DAT001.new-" + live})
        QDir().mkpath(parent + QLatin1Char('/') + n + QStringLiteral("/Backup01"));
    Database db(QStringLiteral("Kelton"));
    for (const QString& n : deadNames)
        EXPECT_FALSE(QFileInfo::exists(parent + QLatin1Char('/') + n)) << n.toStdString();
    EXPECT_TRUE(QFileInfo::exists(parent + QStringLiteral("/.DAT001.new-") + live));
}

// Copies a folder with a walk and an uncommitted delete on it, then copies again into a slot that
// is itself open.
TEST_F(FolderTest, BackupCopiesAFileInUseThroughSqlite)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table open(db, QStringLiteral("mSyain"));
    open.first();  // a walk in progress on the source
    db.startTransaction();  // uncommitted work is not copied
    Query(db, QStringLiteral("DELETE FROM mSyain")).execSQL();

    const QString slot = makeFolder(QStringLiteral("DAT001/Backup01"));
    backupFile(QStringLiteral("\\Holdra\\Kelton\\Db\\DAT001"), slot);
    db.rollback();
    // The copy has to be complete in its one file, with no log beside it that would have to travel
    // along.
    EXPECT_FALSE(QFile::exists(slot + QStringLiteral("/tables.sqlite3-wal")));
    {
        Database copy(slot);
        EXPECT_EQ(copy.tableDef(QStringLiteral("mSyain")).indexes.size(), 3u);
        Table t(copy, QStringLiteral("mSyain"));
        // All five rows are there although the delete had already run on the source connection:
        // only committed content is copied.
        EXPECT_EQ(keys(t), (QList<int>{10, 20, 30, 40, 50}));
        EXPECT_TRUE(copy.checkIntegrity().isEmpty());

        // Into a destination open in this process: through its connection.
        Query(db, QStringLiteral("DELETE FROM mSyain WHERE SearchKey > 20")).execSQL();
        backupFile(dataFolder, slot);
        // Table t was opened before the second copy and is not reopened, yet it sees the two rows
        // left. Replacing the file behind its connection would have left it on the old five.
        EXPECT_EQ(keys(t), (QList<int>{10, 20}));
    }
    // A folder without tables has nothing to copy; a missing one is an error.
    backupFile(makeFolder(QStringLiteral("Empty")), slot);
    // Here the destination is the folder that does not exist; the source has tables.
    EXPECT_THROW(backupFile(dataFolder, drive.path() + QStringLiteral("/nowhere")), DbError);
}

// The copy is the file SQLite's backup makes and its journal pragma leaves,
// byte for byte, whether or not the pragma had anything to change.
TEST_F(FolderTest, ACopyIsTheFileTheBackupAndTheJournalPragmaMake)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    const auto reference = [&](const char* pragma) {
        const QString file = drive.path() + QStringLiteral("/reference.sqlite3");
        // A file left by an earlier call would be a destination with a history, and its header
        // could differ from a fresh one.
        QFile::remove(file);
        sqlite3* src = nullptr;
        sqlite3* dst = nullptr;
        EXPECT_EQ(sqlite3_open((dataFolder + QStringLiteral("/tables.sqlite3")).toUtf8().constData(), &src), SQLITE_OK);
        EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &dst), SQLITE_OK);
        sqlite3_exec(dst, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
        // A page count of -1 copies everything in one step, so SQLITE_DONE is the only good
        // result.
        EXPECT_EQ(sqlite3_backup_step(b, -1), SQLITE_DONE);
        sqlite3_backup_finish(b);
        sqlite3_exec(dst, pragma, nullptr, nullptr, nullptr);
        // Closed before the file is read, so that changes still in a log reach the main file
        // first.
        sqlite3_close(dst);
        sqlite3_close(src);
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const auto bytesOf = [](const QString& folder) {
        QFile f(folder + QStringLiteral("/tables.sqlite3"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const QString slot = makeFolder(QStringLiteral("DAT001/Backup01"));
    backupFile(dataFolder, slot);
    // The bytes are taken before the slot is opened as a database, since opening could itself
    // change the file.
    const QByteArray copy = bytesOf(slot);
    // Guards the index below: at(18) needs a file of at least 19 bytes.
    ASSERT_GE(copy.size(), 20);
    EXPECT_EQ(copy.at(18), 2);  // WAL, as the source's header says already
    EXPECT_EQ(copy, reference("PRAGMA journal_mode=WAL"));
    {
        Database opened(slot);
        Table t(opened, QStringLiteral("mSyain"));
        EXPECT_EQ(keys(t), (QList<int>{10, 20, 30, 40, 50}));
    }
    closeFolder(slot);
}

// Closing a folder must reach the handles opened on it directly and also the connection of another
// folder that has it attached for a query.
TEST_F(FolderTest, ClosingAFolderClosesEverythingOnIt)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain"));
    t.first();
    Database temp(QStringLiteral("KeltonTemp"));
    TableDef w;
    w.name = QStringLiteral("wX.DB");
    w.fields = {fInteger(QStringLiteral("X"))};
    temp.createTable(w);
    // The alias serves as a prefix in the SQL, which attaches the temporary folder to the
    // connection of db.
    Query q(db, QStringLiteral("SELECT count(*) FROM KeltonTemp.wX"));
    q.open();
    EXPECT_TRUE(isFolderOpen(tempFolder));

    // A running transaction keeps it open.
    db.startTransaction();
    // The refusal must leave the folder usable: the rollback and the later steps on t depend on
    // it.
    EXPECT_THROW(closeFolder(dataFolder), DbError);
    db.rollback();

    closeFolder(tempFolder);
    EXPECT_FALSE(isFolderOpen(tempFolder));
    EXPECT_FALSE(QFile::exists(tempFolder + QStringLiteral("/PARADOX.LCK")));
    EXPECT_FALSE(temp.isOpen());
    ASSERT_TRUE(QDir(tempFolder).removeRecursively());  // the folder can go
    QDir().mkpath(tempFolder);
    // The query attaches the new work file, which lacks the table.
    try {
        // The query object outlives the close and may be opened again; it then looks at the folder
        // as it is now.
        q.open();
        FAIL() << "read a table of the deleted folder";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::TableNotFound);
    }
    Database(QStringLiteral("KeltonTemp")).createTable(w);
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 0);
    // The walk stood on key 10 throughout, so the next row is 20: closing the temporary folder did
    // not disturb a table of the other one.
    t.next();
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 20);

    closeFolder(QStringLiteral("\\Holdra\\Kelton\\Db\\DAT001"));
    EXPECT_FALSE(t.isOpen());
    // The unary plus turns each lambda into a plain function pointer. Without it the two have
    // different types and the list has no common element type to loop over.
    for (auto op : {+[](Table& x) { x.next(); }, +[](Table& x) { (void)x.recordCount(); }}) {
        try {
            op(t);
            // Records the failure without leaving the test, so the second operation is tried as
            // well.
            ADD_FAILURE() << "a closed table moved";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), ErrorCode::NotOpen);
        }
    }
    try {
        (void)db.tableExists(QStringLiteral("mSyain"));
        FAIL() << "a closed database answered";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::NotOpen);
    }
    // Closing is not final: a new Database on the same alias opens the folder again, while the old
    // handles stay closed.
    EXPECT_TRUE(Database(QStringLiteral("Kelton")).tableExists(QStringLiteral("mSyain")));
}

TEST_F(FolderTest, AliasesRepointedServeLaterOpens)
{
    const QString second = makeFolder(QStringLiteral("DAT002"));
    Database first(QStringLiteral("Kelton"));
    first.createTable(employees());
    // The alias moves while first is open on the old folder. An alias is resolved at opening, so
    // first keeps its table and only later opens go to DAT002.
    setAlias(QStringLiteral("Kelton"), QStringLiteral("\\Holdra\\Kelton\\Db\\DAT002"));
    Database later(QStringLiteral("kelton"));
    EXPECT_EQ(later.folder(), QDir(second).canonicalPath());
    EXPECT_FALSE(later.tableExists(QStringLiteral("mSyain")));
    EXPECT_TRUE(first.tableExists(QStringLiteral("mSyain")));
    EXPECT_EQ(databaseFolder(QStringLiteral("Kelton")), second);

    // Two databases on one folder share one connection.
    Database byPath(second);
    EXPECT_EQ(byPath.connection(), later.connection());

    setAlias(QStringLiteral("Kelton"), QString());
    try {
        Database unset(QStringLiteral("Kelton"));
        FAIL() << "opened an alias without folder";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::FolderNotFound);
    }
}

TEST_F(FolderTest, IdleCursorsLetGoOfTheirSnapshot)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain"));
    t.first();
    t.next();  // a walk stands in the middle of its statement

    // Probes for a held read snapshot from a second connection: true means that a reader kept the
    // checkpoint from finishing.
    auto checkpointBlocked = [&] {
        sqlite3* h = nullptr;
        sqlite3_open_v2(db.filePath().toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        // Sets each value to itself, which changes no data but still adds to the log. The walk's
        // snapshot is then older than the log's end, and that is what blocks the checkpoint.
        sqlite3_exec(h, "UPDATE mSyain SET Bumon = Bumon", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(h, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &s, nullptr);
        sqlite3_step(s);
        const bool busy = sqlite3_column_int(s, 0) != 0;
        sqlite3_finalize(s);
        sqlite3_close(h);
        return busy;
    };
    // Shows that the probe does notice the walk; without this, the false expected later would
    // prove nothing.
    EXPECT_TRUE(checkpointBlocked());
    // The cursors are parked from the event loop once the program is idle.
    QElapsedTimer waited;
    waited.start();
    bool blocked = true;
    // Events must be processed here, as the parking happens from the event loop. The loop ends at
    // the first checkpoint that gets through, or after ten seconds.
    while (blocked && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        blocked = checkpointBlocked();
    }
    EXPECT_FALSE(blocked);
    // The walk goes on where it stood.
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 20);
    t.next();
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 30);
}

// A second copy of the table layer in the process (a library loaded by name)
// has its own connection: its write must not leave this connection's open
// walk with a snapshot that refuses the next write.
TEST_F(FolderTest, AWriteAfterAnotherConnectionWroteStartsFromAFreshSnapshot)
{
    Database db(QStringLiteral("Kelton"));
    db.createTable(employees());
    fillEmployees(db);
    Table t(db, QStringLiteral("mSyain"));
    t.first();
    t.next();  // the walk holds a read snapshot

    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.filePath().toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Commits on its own after the walk took its snapshot. SQLite refuses to turn a read snapshot
    // that is no longer the latest into a write, so the layer has to let go of it first.
    ASSERT_EQ(sqlite3_exec(h, "UPDATE mSyain SET Bumon = 7 WHERE SearchKey = 10", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(h);

    {
        Transaction tx(db);
        Table w(db, QStringLiteral("mSyain"));
        ASSERT_TRUE(w.findKey({30}));
        w.edit();
        w.field(QStringLiteral("Bumon")).setAsInteger(9);
        w.post();
        tx.commit();
    }
    // A write outside any transaction likewise.
    Table w(db, QStringLiteral("mSyain"));
    ASSERT_TRUE(w.findKey({10}));
    // Reads 7, the other connection's value, so the new cursor sees the latest state and not the
    // walk's older one.
    EXPECT_EQ(w.field(QStringLiteral("Bumon")).asInteger(), 7);
    w.edit();
    w.field(QStringLiteral("Bumon")).setAsInteger(8);
    w.post();
    // Renewing the snapshot must not move the walk: it still stands on 20 and goes on to 30, the
    // row that was changed meanwhile.
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 20);
    t.next();
    EXPECT_EQ(t.field(QStringLiteral("SearchKey")).asInteger(), 30);
}
