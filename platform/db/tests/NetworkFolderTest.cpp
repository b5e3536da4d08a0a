// Folders on a share: a rollback journal where the file system cannot share
// memory between hosts, a file left in WAL turned back or, while its log is
// there, refused; the product folder's tables written by one workstation
// while another reads them; a company held by one workstation refused to
// another.
#include "platform/db/tests/DbFixture.h"

#include "platform/db/FolderLock.h"
#include "platform/testsupport/core/HelperProcess.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <iostream>
#include <string>

using namespace wd;
using namespace wd::db;
using namespace wd::db::test;

namespace {

QString journalOf(const Database& db)
{
    Query q(db, QStringLiteral("PRAGMA journal_mode"));
    q.open();
    return q.field(0).asString();
}

QMap<QString, QByteArray> filesOf(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        files.insert(QFileInfo(path).fileName(), f.readAll());
    }
    return files;
}

void waitForLine()
{
    std::string line;
    std::getline(std::cin, line);
}

// The environment of a helper on this machine's local disk, as the folder's
// own workstation sees it, or standing for another workstation.
QStringList localWorkstation()
{
    return {QStringLiteral("WAGEDESK_NETWORK_FOLDERS=")};
}

}  // namespace

// Opens the folder args[0] in WAL (the local disk's way), writes a row and
// keeps it open until told, then closes it.
WD_TEST_HELPER(WalWriter)
{
    {
        Database db(args.at(0));
        db.execSQL(QStringLiteral("CREATE TABLE IF NOT EXISTS t(v INTEGER); INSERT INTO t VALUES(7)"));
        if (args.value(1) == QLatin1String("hold")) {
            wd::test::helperReady();
            waitForLine();
        }
    }
    closeFolder(args.at(0));
    return 0;
}

// A workstation writing the product folder's operator table and settings
// (args[0]) for args[1] rounds, each committed and read back, as often as
// an office changes them many times over.
WD_TEST_HELPER(SharedWriter)
{
    Database db(args.at(0));
    const int rounds = args.at(1).toInt();
    wd::test::helperReady();
    for (int n = 1; n <= rounds; ++n) {
        try {
            Transaction tx(db);
            Query op(db, QStringLiteral("UPDATE mOperator SET JobLevel = :N WHERE OpCode = '0001'"));
            op.bind(QStringLiteral("N"), n);
            op.execSQL();
            Query set(db, QStringLiteral("UPDATE mSysdef SET FontSize = :N"));
            set.bind(QStringLiteral("N"), n);
            set.execSQL();
            tx.commit();
            Query back(db, QStringLiteral("SELECT JobLevel FROM mOperator WHERE OpCode = '0001'"));
            back.open();
            if (back.field(0).asInteger() != n) {
                std::cout << "lost " << n << std::endl;
                return 3;
            }
            back.close();
            QThread::msleep(20);
        } catch (const DbError& e) {
            std::cout << "error " << e.message().toStdString() << std::endl;
            return 2;
        }
    }
    return 0;
}

// A program of another workstation working in the company args[0] as the
// operator args[1] until told.
WD_TEST_HELPER(CompanyHolder)
{
    setAlias(QStringLiteral("Kelton"), args.at(0));
    setAliasOneWorkstation(QStringLiteral("Kelton"));
    setLockOperator(args.at(1));
    {
        Database db(QStringLiteral("Kelton"));
        wd::test::helperReady();
        waitForLine();
    }
    closeFolder(args.at(0));
    return 0;
}

namespace {

class NetworkFolderTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        share = drive.path() + QStringLiteral("/share");
        QDir().mkpath(share);
        qputenv("WAGEDESK_NETWORK_FOLDERS", QFile::encodeName(share));
    }
    void TearDown() override
    {
        closeFolder(share);
        qunsetenv("WAGEDESK_NETWORK_FOLDERS");
        qunsetenv("WAGEDESK_HOST_NAME");
        setAliasOneWorkstation(QStringLiteral("Kelton"), false);
        DbFixture::TearDown();
    }
    QString folder(const QString& name)
    {
        const QString f = share + QLatin1Char('/') + name;
        QDir().mkpath(f);
        return f;
    }
    QString share;
};

TEST(FileSystemTypes, NetworkTypesKeepARollbackJournalLocalOnesWal)
{
    struct {
        quint32 type;
        bool network;
        const char* name;
    } cases[] = {
        {0x6969, true, "nfs"},          {0x517B, true, "smb"},         {0xFF534D42, true, "cifs"},
        {0xFE534D42, true, "smb2"},     {0x01021997, true, "9p"},      {0x65735546, true, "fuse"},
        {0x5346414F, true, "afs"},      {0x73757245, true, "coda"},    {0x00C36400, true, "ceph"},
        {0x0BD00BD0, true, "lustre"},   {0x786F4256, true, "vboxsf"},  {0xEF53, false, "ext4"},
        {0x58465342, false, "xfs"},     {0x9123683E, false, "btrfs"},  {0x01021994, false, "tmpfs"},
        {0x794C7630, false, "overlay"}, {0x2FC12FC1, false, "zfs"},    {0xF2F52010, false, "f2fs"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isNetworkFileSystemType(qint64(c.type)), c.network) << c.name;
}

TEST_F(NetworkFolderTest, TheSettingChoosesTheRollbackJournalWithFullSync)
{
    const QString onShare = folder(QStringLiteral("DAT001"));
    EXPECT_EQ(journalMode(onShare), JournalMode::Rollback);
    EXPECT_EQ(journalMode(dataFolder), JournalMode::Wal);  // this machine's disk
    {
        Database db(onShare);
        db.createTable(employees());
        fillEmployees(db);
        EXPECT_EQ(journalOf(db), QStringLiteral("delete"));
        Query sync(db, QStringLiteral("PRAGMA synchronous"));
        sync.open();
        EXPECT_EQ(sync.field(0).asInteger(), 2);  // FULL
        EXPECT_FALSE(QFileInfo::exists(onShare + QStringLiteral("/tables.sqlite3-wal")));
        EXPECT_FALSE(QFileInfo::exists(onShare + QStringLiteral("/tables.sqlite3-shm")));
        Database local(dataFolder);
        EXPECT_EQ(journalOf(local), QStringLiteral("wal"));
        // A copy into the share keeps the share's journal.
        local.createTable(employees());
        fillEmployees(local);
        const QString slot = folder(QStringLiteral("DAT001/Backup01"));
        backupFile(dataFolder, slot);
        Database copy(slot);
        EXPECT_EQ(journalOf(copy), QStringLiteral("delete"));
        closeFolder(slot);
    }
}

// A folder a program of its own disk left in WAL: turned back once its log
// is gone; while the program holds it, refused and left untouched.
TEST_F(NetworkFolderTest, AFolderLeftInWalIsTurnedBackOrRefusedWhileItsLogLives)
{
    const QString f = folder(QStringLiteral("DAT002"));
    {
        wd::test::HelperProcess writer(QStringLiteral("WalWriter"), {f}, localWorkstation());
        ASSERT_TRUE(writer.waitForExit());
        ASSERT_EQ(writer.exitCode(), 0) << writer.output().constData();
    }
    {
        QFile file(f + QStringLiteral("/tables.sqlite3"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_EQ(file.read(20).at(18), 2) << "left in WAL";
    }
    {
        Database db(f);
        EXPECT_EQ(journalOf(db), QStringLiteral("delete"));
        Query q(db, QStringLiteral("SELECT v FROM t"));
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 7);
    }
    closeFolder(f);
    EXPECT_FALSE(QFileInfo::exists(f + QStringLiteral("/tables.sqlite3-shm")));

    const QString held = folder(QStringLiteral("DAT003"));
    wd::test::HelperProcess writer(QStringLiteral("WalWriter"), {held, QStringLiteral("hold")}, localWorkstation());
    ASSERT_TRUE(writer.waitUntilReady()) << writer.output().constData();
    ASSERT_TRUE(QFileInfo::exists(held + QStringLiteral("/tables.sqlite3-wal")));
    const QMap<QString, QByteArray> before = filesOf(held);
    try {
        Database db(held);
        ADD_FAILURE() << "a folder with a live log opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::Locked);
        EXPECT_TRUE(e.message().contains(held + QStringLiteral("/tables.sqlite3-wal"))) << e.message().toStdString();
    }
    EXPECT_EQ(filesOf(held), before);
    writer.say("close");
    ASSERT_TRUE(writer.waitForExit());
    Database db(held);
    EXPECT_EQ(journalOf(db), QStringLiteral("delete"));
    Query q(db, QStringLiteral("SELECT v FROM t"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 7);
}

// Two workstations on one product folder: one writes the operator table
// and the settings while the other reads them; no error, nothing lost.
TEST_F(NetworkFolderTest, TheSharedTablesAreWrittenByOneWorkstationWhileAnotherReads)
{
    const QString product = folder(QStringLiteral("DB"));
    {
        Database db(product);
        db.execSQL(QStringLiteral("CREATE TABLE mOperator(OpCode TEXT PRIMARY KEY, JobLevel INTEGER);"
                                  "INSERT INTO mOperator VALUES('0001', 0);"
                                  "CREATE TABLE mSysdef(FontSize INTEGER); INSERT INTO mSysdef VALUES(0)"));
    }
    qputenv("WAGEDESK_HOST_NAME", "ws-a");
    constexpr int kRounds = 100;
    wd::test::HelperProcess writer(QStringLiteral("SharedWriter"), {product, QString::number(kRounds)},
                                   {QStringLiteral("WAGEDESK_HOST_NAME=ws-b")});
    ASSERT_TRUE(writer.waitUntilReady());
    const Database db(product);
    int lastOp = 0, lastSet = 0, reads = 0;
    QElapsedTimer timer;
    timer.start();
    bool running = true;
    while (running && timer.elapsed() < 15000) {
        running = writer.running();
        try {
            Query op(db, QStringLiteral("SELECT JobLevel FROM mOperator WHERE OpCode = '0001'"));
            op.open();
            const int o = op.field(0).asInteger();
            op.close();
            Query set(db, QStringLiteral("SELECT FontSize FROM mSysdef"));
            set.open();
            const int s = set.field(0).asInteger();
            set.close();
            EXPECT_GE(o, lastOp);
            EXPECT_GE(s, lastSet);
            lastOp = o;
            lastSet = s;
            ++reads;
        } catch (const DbError& e) {
            ADD_FAILURE() << "a read failed: " << e.message().toStdString();
            break;
        }
    }
    ASSERT_TRUE(writer.waitForExit());
    EXPECT_EQ(writer.exitCode(), 0) << writer.output().constData();
    EXPECT_GT(reads, 10);
    Query op(db, QStringLiteral("SELECT JobLevel FROM mOperator"));
    op.open();
    EXPECT_EQ(op.field(0).asInteger(), kRounds);
    op.close();
    EXPECT_EQ(db.checkIntegrity(), QStringList());
}

// A company one workstation holds is refused to another, naming the
// workstation and its operator; once it is closed there, it opens here.
TEST_F(NetworkFolderTest, ACompanyHeldByOneWorkstationIsRefusedToAnother)
{
    const QString company = folder(QStringLiteral("DAT004"));
    {
        Database db(company);
        db.createTable(employees());
    }
    closeFolder(company);
    qputenv("WAGEDESK_HOST_NAME", "ws-a");
    setAlias(QStringLiteral("Kelton"), company);
    setAliasOneWorkstation(QStringLiteral("Kelton"));
    wd::test::HelperProcess other(QStringLiteral("CompanyHolder"), {company, QStringLiteral("0002:佐藤")},
                                  {QStringLiteral("WAGEDESK_HOST_NAME=ws-b")});
    ASSERT_TRUE(other.waitUntilReady()) << other.output().constData();
    try {
        Database db(QStringLiteral("Kelton"));
        ADD_FAILURE() << "opened while another workstation holds it";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::Locked);
        EXPECT_EQ(e.message(), QStringLiteral("現在使用中のデータです。,,[ws-b]-[0002:佐藤]"));
    }
    EXPECT_FALSE(isFolderOpen(company));
    // Another program of the same workstation may open it, as before.
    {
        wd::test::HelperProcess same(QStringLiteral("CompanyHolder"), {company, QStringLiteral("0003:鈴木")},
                                     {QStringLiteral("WAGEDESK_HOST_NAME=ws-b")});
        EXPECT_TRUE(same.waitUntilReady()) << same.output().constData();
        same.say("close");
        EXPECT_TRUE(same.waitForExit());
    }
    other.say("close");
    ASSERT_TRUE(other.waitForExit());
    Database db(QStringLiteral("Kelton"));
    EXPECT_EQ(db.tableNames(), QStringList{QStringLiteral("mSyain")});
    const FolderLockState st = folderLockState(company);
    ASSERT_EQ(st.holders.size(), 1);
    EXPECT_EQ(st.holders[0].host, QStringLiteral("ws-a"));
}

}  // namespace
