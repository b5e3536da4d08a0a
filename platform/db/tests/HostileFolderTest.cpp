// What another user can put beside a company's tables file: SQLite opens
// the file, its journals and the lock file by name, so each must be a
// regular file of a single name or missing. Anything else is refused,
// naming it, before anything is written: a FIFO would hold the program for
// good, a link or a hard link would take the writes to the file it leads
// to. A file another workstation made there is used.
#include "platform/core/safefile.h"
#include "platform/db/tests/DbFixture.h"
#include "platform/testsupport/core/CompanyDrive.h"
#include "platform/testsupport/core/EnvSetting.h"
#include "platform/testsupport/core/FileBytes.h"
#include "platform/testsupport/core/OutsideTarget.h"
#include "platform/testsupport/core/PlantedFifo.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/mount.h>
#include <unistd.h>

namespace wd::db::test {

namespace {

class HostileFolder : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        {
            Database company(dataFolder);
            company.createTable(employees());
            fillEmployees(company);
        }
        closeFolder(dataFolder);
    }

    QList<int> employeeKeys()
    {
        Database company(dataFolder);
        Table t(company, QStringLiteral("mSyain.DB"));
        return keys(t);
    }
};

}  // namespace

enum class Planted { OtherUsersFile, Fifo, Link, HardLink };

const char* nameOf(Planted p)
{
    switch (p) {
    case Planted::OtherUsersFile: return "a file of another user";
    case Planted::Fifo: return "a FIFO";
    case Planted::Link: return "a link to a file outside";
    case Planted::HardLink: return "a hard link to a file outside";
    }
    return "?";
}

TEST_F(HostileFolder, AnEngineFileThatIsNotARegularFileOfOneNameIsRefusedBeforeSqliteOpensIt)
{
    const wd::test::OutsideTarget outside;
    const QList<int> before = employeeKeys();
    closeFolder(dataFolder);
    for (const char* name : {"tables.sqlite3-journal", "tables.sqlite3-wal", "tables.sqlite3-shm", "PARADOX.LCK",
                             "tables.sqlite3"}) {
        for (const Planted planted : {Planted::OtherUsersFile, Planted::Fifo, Planted::Link, Planted::HardLink}) {
            SCOPED_TRACE(std::string(name) + ", " + nameOf(planted));
            const QString path = dataFolder + QLatin1Char('/') + QLatin1String(name);
            const QString aside = dataFolder + QStringLiteral("/.aside");
            const bool tables = QLatin1String(name) == QLatin1String("tables.sqlite3");
            if (tables && planted != Planted::OtherUsersFile)
                ASSERT_TRUE(QFile::rename(path, aside));
            std::unique_ptr<wd::test::PlantedFifo> fifo;
            switch (planted) {
            case Planted::OtherUsersFile:
                // Workstations of the office share the folder: what one of
                // them left there is used as it stands.
                if (!tables)
                    wd::test::putFile(path, "");
                if (::chown(QFile::encodeName(path).constData(), 65534, 65534) != 0)
                    continue;  // only a super-user can give a file away
                break;
            case Planted::Fifo:
                fifo = std::make_unique<wd::test::PlantedFifo>(path, 2000);
                ASSERT_TRUE(fifo->isValid());
                break;
            case Planted::Link: ASSERT_TRUE(outside.linkFileAt(path)); break;
            case Planted::HardLink: ASSERT_TRUE(outside.hardLinkFileAt(path)); break;
            }
            if (planted == Planted::OtherUsersFile) {
                EXPECT_EQ(employeeKeys(), before);
            } else {
                try {
                    Database company(dataFolder);
                    ADD_FAILURE() << "opened";
                } catch (const DbError& e) {
                    EXPECT_EQ(e.message(), planted == Planted::Fifo   ? safefile::notRegularRefusal(path)
                                           : planted == Planted::Link ? safefile::linkRefusal(path)
                                                                      : safefile::hardLinkRefusal(path));
                }
            }
            if (fifo)
                EXPECT_FALSE(fifo->waitedOn()) << "the open waited on the FIFO";
            EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
            fifo.reset();
            closeFolder(dataFolder);
            if (!tables)
                QFile::remove(path);
            if (tables && planted != Planted::OtherUsersFile) {
                QFile::remove(path);
                ASSERT_TRUE(QFile::rename(aside, path));
            }
            EXPECT_EQ(employeeKeys(), before) << "the company opens again, whole";
            closeFolder(dataFolder);
        }
    }
}

// SQLite makes a folder's rollback journal anew at every write, long after
// the folder was opened and checked: whatever another user put under the
// journal's name meanwhile is refused at that open, before a page is
// written, and the write with it.
TEST_F(HostileFolder, AJournalPlantedWhileTheFolderIsOpenIsRefusedAtTheWrite)
{
    // A folder on a share keeps a rollback journal.
    const QString share = drive.path() + QStringLiteral("/share");
    ASSERT_TRUE(QDir().mkpath(share));
    const wd::test::EnvSetting network("WAGEDESK_NETWORK_FOLDERS", QFile::encodeName(share));
    ASSERT_EQ(journalMode(share), JournalMode::Rollback);
    {
        Database company(share);
        company.createTable(employees());
        fillEmployees(company);
    }
    closeFolder(share);
    const wd::test::OutsideTarget outside;
    const QString journal = share + QStringLiteral("/tables.sqlite3-journal");
    for (const Planted planted : {Planted::Fifo, Planted::Link, Planted::HardLink}) {
        SCOPED_TRACE(nameOf(planted));
        Database company(share);
        Table t(company, QStringLiteral("mSyain.DB"));
        const QList<int> before = keys(t);
        ASSERT_EQ(before.size(), 5);
        std::unique_ptr<wd::test::PlantedFifo> fifo;
        if (planted == Planted::Fifo)
            fifo = std::make_unique<wd::test::PlantedFifo>(journal, 2000);
        else
            ASSERT_TRUE(planted == Planted::Link ? outside.linkFileAt(journal) : outside.hardLinkFileAt(journal));
        try {
            company.execSQL(QStringLiteral("DELETE FROM mSyain"));
            ADD_FAILURE() << "written";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), planted == Planted::Fifo   ? safefile::notRegularRefusal(journal)
                                   : planted == Planted::Link ? safefile::linkRefusal(journal)
                                                              : safefile::hardLinkRefusal(journal));
        }
        if (fifo)
            EXPECT_FALSE(fifo->waitedOn()) << "the open waited on the FIFO";
        EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
        fifo.reset();
        QFile::remove(journal);
        EXPECT_EQ(keys(t), before) << "nothing was deleted";
        t.close();
        company = Database();
        closeFolder(share);
    }
}

// The copy of a tables file (a backup slot, a save's work copy) reads the
// source through SQLite and writes a file of its own beside the target:
// a FIFO beside the source is refused, and a link planted under the name
// of the copy's own file is replaced, never written through.
TEST_F(HostileFolder, ACopyOfTheTablesRefusesAFifoAndWritesNoLinkedFile)
{
    const wd::test::OutsideTarget outside;
    const QString slot = dataFolder + QStringLiteral("/Backup01");
    ASSERT_TRUE(QDir().mkpath(slot));
    {
        const wd::test::PlantedFifo fifo(dataFolder + QStringLiteral("/tables.sqlite3-journal"), 2000);
        ASSERT_TRUE(fifo.isValid());
        try {
            backupFile(dataFolder, slot);
            ADD_FAILURE() << "copied";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), safefile::notRegularRefusal(dataFolder + QStringLiteral("/tables.sqlite3-journal")));
        }
        EXPECT_FALSE(fifo.waitedOn());
        EXPECT_FALSE(QFileInfo::exists(slot + QStringLiteral("/tables.sqlite3")));
    }
    const QString ownName = slot + QStringLiteral("/tables.sqlite3.copy-%1").arg(::getpid());
    ASSERT_TRUE(outside.linkFileAt(ownName));
    backupFile(dataFolder, slot);
    EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
    EXPECT_EQ(wd::test::folderEntries(slot), QStringList{QStringLiteral("tables.sqlite3")});
    Database copy(slot);
    Table t(copy, QStringLiteral("mSyain.DB"));
    EXPECT_EQ(keys(t), employeeKeys());
    closeFolder(slot);
}

}  // namespace wd::db::test

namespace wd::db::test {

namespace {

// SQLite names files by at most 512 bytes; a folder of a longer path, of
// thousands of bytes, holds tables all the same, in either journal mode,
// attached to another folder's query and copied.
TEST(LongFolders, AFolderOfAnyPathLengthHoldsTables)
{
    QTemporaryDir dir;
    const QString share = dir.filePath(QStringLiteral("share"));
    const wd::test::EnvSetting network("WAGEDESK_NETWORK_FOLDERS", QFile::encodeName(share));
    for (const int length : {400, 600, 3500}) {
        for (const QString& base : {dir.path(), share}) {
            QString folder = base;
            while (QFile::encodeName(folder).size() < length)
                folder += QLatin1Char('/') + QString(std::min(80, (length - int(QFile::encodeName(folder).size())) / 3 + 1), QChar(0x3042));
            const QString copy = folder + QStringLiteral("/copy");
            SCOPED_TRACE(QFile::encodeName(folder).size());
            SCOPED_TRACE(base == share ? "rollback" : "WAL");
            ASSERT_TRUE(QDir().mkpath(copy));
            {
                Database d(folder);
                d.execSQL(QStringLiteral("CREATE TABLE t (x INTEGER)"));
                Transaction tx(d);
                d.execSQL(QStringLiteral("INSERT INTO t VALUES (1), (2)"));
                tx.commit();
            }
            setAlias(QStringLiteral("LongOne"), folder);
            {
                Database other(copy);
                Query q(other, QStringLiteral("SELECT COUNT(*) FROM LongOne.t"));
                q.open();
                EXPECT_EQ(q.field(0).asInteger(), 2);
            }
            removeAlias(QStringLiteral("LongOne"));
            closeFolder(copy);
            closeFolder(folder);
            backupFile(folder, copy);
            Query q(Database(copy), QStringLiteral("SELECT SUM(x) FROM t"));
            q.open();
            EXPECT_EQ(q.field(0).asInteger(), 3);
            q.close();
            closeFolder(copy);
        }
    }
}

// A company folder on a disk that takes no writes (tests/on-own-disk lays
// it, then makes the disk read-only): a write names the file it could not
// write and why, not only that it could not.
TEST(ReadOnlyFolder, AWriteNamesTheFileAndTheCause)
{
    const QString disk = qEnvironmentVariable("WD_OWN_DISK");
    if (disk.isEmpty())
        GTEST_SKIP() << "needs a file system of its own (tests/on-own-disk)";
    const QString folder = disk + QStringLiteral("/DAT001");
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        Database company(folder);
        company.execSQL(QStringLiteral("CREATE TABLE mSyain (SearchKey INTEGER)"));
    }
    closeFolder(folder);
    ASSERT_EQ(::mount(nullptr, QFile::encodeName(disk).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    try {
        Database company(folder);
        company.execSQL(QStringLiteral("INSERT INTO mSyain VALUES (1)"));
        ADD_FAILURE() << "written";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("書き込みのできないディスクです。"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QLatin1Char('<') + folder)) << e.message().toStdString();
    }
    closeFolder(folder);
}

}  // namespace

}  // namespace wd::db::test
