// What another user can put beside a company's tables file: SQLite opens
// the file, its journals and the lock file by name, so each must be a
// regular file of a single name or missing. Anything else is refused,
// naming it, before anything is written: a FIFO would hold the program for
// good, a link or a hard link would take the writes to the file it leads
// to. A file another workstation made there is used.
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/db/EngineFiles.h"
#include "platform/db/tests/DbFixture.h"
#include "platform/testsupport/core/CompanyDrive.h"
#include "platform/testsupport/core/EnvSetting.h"
#include "platform/testsupport/core/FileBytes.h"
#include "platform/testsupport/core/KilledWrite.h"
#include "platform/testsupport/core/OutsideTarget.h"
#include "platform/testsupport/core/PlantedFifo.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <vector>
#include <sys/mount.h>
#include <unistd.h>

namespace wd::db::test {

namespace {

class HostileFolder : public DbFixture {
protected:
    QList<int> employeeKeys(const QString& folder = QString())
    {
        Database company(folder.isEmpty() ? dataFolder : folder);
        Table t(company, QStringLiteral("mSyain.DB"));
        return keys(t);
    }

    // A company on a share, kept with a rollback journal.
    QString sharedCompany()
    {
        const QString share = drive.path() + QStringLiteral("/share/DAT002");
        if (!QFileInfo::exists(share + QStringLiteral("/tables.sqlite3"))) {
            EXPECT_TRUE(QDir().mkpath(share));
            Database company(share);
            company.createTable(employees());
            fillEmployees(company);
        }
        closeFolder(share);
        return share;
    }

    void SetUp() override;
    void TearDown() override
    {
        closeFolder(drive.path() + QStringLiteral("/share/DAT002"));
        network_.reset();
        DbFixture::TearDown();
    }

private:
    std::optional<wd::test::EnvSetting> network_;
};

void HostileFolder::SetUp()
{
    DbFixture::SetUp();
    network_.emplace("WAGEDESK_NETWORK_FOLDERS", QFile::encodeName(drive.path() + QStringLiteral("/share")));
    {
        Database company(dataFolder);
        company.createTable(employees());
        fillEmployees(company);
    }
    closeFolder(dataFolder);
}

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

// A program killed inside a commit leaves its journal hot and some of the
// commit's pages in the tables: the next opening plays the journal back,
// on a share's rollback journal as on a folder of this machine's disk.
TEST_F(HostileFolder, ACommitKilledHalfWayIsRolledBackAtTheNextOpening)
{
    for (const QString& folder : {dataFolder, sharedCompany()}) {
        SCOPED_TRACE(folder.toStdString());
        const QList<int> before = employeeKeys(folder);
        ASSERT_EQ(before.size(), 5);
        const wd::test::KilledWrite killed(folder, QStringLiteral("DELETE FROM mSyain"));
        ASSERT_TRUE(killed.isValid());
        EXPECT_EQ(employeeKeys(folder), before);
        EXPECT_FALSE(QFileInfo::exists(killed.journal()));
        closeFolder(folder);
    }
}

// The layer's VFS, asked directly: a file outside the folders it serves,
// or of a name it makes for none of their databases, is neither opened,
// asked after nor deleted, while one of its own is.
TEST_F(HostileFolder, TheEngineTouchesNoFileButThoseOfTheDatabasesItServes)
{
    const wd::test::OutsideTarget outside;
    const Database company(dataFolder);
    employeeKeys();
    sqlite3_vfs* vfs = sqlite3_vfs_find(detail::engineVfs());
    ASSERT_NE(vfs, nullptr);
    const QString beside = dataFolder + QStringLiteral("/DataInfo.ini");
    wd::test::putFile(beside, "[DATAINFO]\r\n");
    const QString own = dataFolder + QStringLiteral("/tables.sqlite3-mj0A1B2C9D3");
    for (const QString& path : {outside.file(), beside, own}) {
        SCOPED_TRACE(path.toStdString());
        const bool ours = path == own;
        const QByteArray name = QFile::encodeName(path);
        std::vector<char> file(size_t(vfs->szOsFile));
        auto* f = reinterpret_cast<sqlite3_file*>(file.data());
        int out = 0;
        const int opened = vfs->xOpen(vfs, name.constData(), f,
                                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_SUPER_JOURNAL, &out);
        EXPECT_EQ(opened, ours ? SQLITE_OK : SQLITE_CANTOPEN);
        if (opened == SQLITE_OK)
            f->pMethods->xClose(f);
        EXPECT_EQ(vfs->xAccess(vfs, name.constData(), SQLITE_ACCESS_EXISTS, &out), ours ? SQLITE_OK : SQLITE_CANTOPEN);
        EXPECT_EQ(vfs->xDelete(vfs, name.constData(), 0), ours ? SQLITE_OK : SQLITE_CANTOPEN);
        EXPECT_EQ(QFileInfo::exists(path), !ours);
        detail::clearOpenFailure();
    }
    EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
    EXPECT_EQ(wd::test::fileBytes(beside), "[DATAINFO]\r\n");
}

// A commit over two folders on a share goes through the super-journal
// SQLite makes beside the main file, which the journals of both name.
TEST_F(HostileFolder, ACommitOverTwoFoldersOnAShareGoesThroughItsSuperJournal)
{
    const QString share = sharedCompany();
    const QString other = drive.path() + QStringLiteral("/share/DAT003");
    ASSERT_TRUE(QDir().mkpath(other));
    Database(other).execSQL(QStringLiteral("CREATE TABLE t (x INTEGER)"));
    setAlias(QStringLiteral("Other"), other);
    {
        Database company(share);
        Query(company, QStringLiteral("SELECT COUNT(*) FROM Other.t")).open();
        Transaction tx(company);
        company.execSQL(QStringLiteral("DELETE FROM mSyain WHERE SearchKey = 10"));
        company.execSQL(QStringLiteral("INSERT INTO Other.t VALUES (1)"));
        tx.commit();
    }
    closeFolder(share);
    closeFolder(other);
    removeAlias(QStringLiteral("Other"));
    EXPECT_EQ(employeeKeys(share), (QList<int>{20, 30, 40, 50}));
    Query q(Database(other), QStringLiteral("SELECT COUNT(*) FROM t"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
    q.close();
    EXPECT_EQ(wd::test::folderEntries(share).filter(QStringLiteral("-mj")), QStringList());
    closeFolder(other);
}

namespace {

// What a planted journal names where the super-journal of a commit over
// several files would be, and what becomes of the journal: refused as
// damaged (what), or played back as the journal of a commit killed half
// way (nullopt).
struct PlantedName {
    const char* what;
    std::function<QString(const QString& folder)> name;
    std::function<bool(const QString& named)> plant;
    std::optional<detail::NamedFile> refused;
};

}  // namespace

// A rollback journal names the super-journal of a commit over several
// files, which SQLite reads and deletes once no journal it lists is hot.
// Planted by another user in a company folder, such a journal could name
// any file of the operator's. Whatever road opens the folder, a journal
// naming anything but a super-journal SQLite made beside a database of its
// own is refused before a page of it is played: the refusal names the
// journal and what it names, the tables and the journal stay as they are,
// and the file named holds what it held.
TEST_F(HostileFolder, AJournalNamingAnyOtherFileIsRefusedOnEveryRoadAndNothingItNamesIsTouched)
{
    const wd::test::OutsideTarget outside;
    const QString share = sharedCompany();
    const QString slot = dataFolder + QStringLiteral("/Backup01");
    ASSERT_TRUE(QDir().mkpath(slot));
    setAlias(QStringLiteral("Shared"), share);
    std::unique_ptr<wd::test::PlantedFifo> fifo;
    const auto superJournal = [](const QString& folder) { return folder + QStringLiteral("/tables.sqlite3-mj0A1B2C9D3"); };
    // Past the 512 bytes SQLite reads of a name, the name is not read at
    // all: a journal of a commit of one file.
    QString longName = outside.file();
    while (QFile::encodeName(longName).size() <= 600)
        longName.insert(longName.lastIndexOf(QLatin1Char('/')), QStringLiteral("/."));
    const PlantedName planted[] = {
        {"a file outside", [&](const QString&) { return outside.file(); }, [](const QString&) { return true; },
         detail::NamedFile::Outside},
        {"a file of another name beside the tables", [](const QString& folder) { return folder + QStringLiteral("/DataInfo.ini"); },
         [](const QString& named) {
             wd::test::putFile(named, "[DATAINFO]\r\n");
             return true;
         },
         detail::NamedFile::OtherName},
        {"the folder's super-journal spelt another way",
         [&](const QString& folder) { return folder + QStringLiteral("/.") + superJournal(folder).mid(folder.size()); },
         [](const QString& named) {
             wd::test::putFile(named, QByteArray());
             return true;
         },
         detail::NamedFile::Outside},
        {"a link at the super-journal's name", superJournal, [&](const QString& named) { return outside.linkFileAt(named); },
         detail::NamedFile::Link},
        {"a hard link at the super-journal's name", superJournal,
         [&](const QString& named) { return outside.hardLinkFileAt(named); }, detail::NamedFile::HardLinked},
        {"a FIFO at the super-journal's name", superJournal,
         [&](const QString& named) {
             fifo = std::make_unique<wd::test::PlantedFifo>(named, 2000);
             return fifo->isValid();
         },
         detail::NamedFile::NotAFile},
        {"a name longer than SQLite reads", [&](const QString&) { return longName; }, [](const QString&) { return true; },
         std::nullopt},
        // A commit over this folder alone, its super-journal still there:
        // played back, and the super-journal goes.
        {"the folder's own super-journal", superJournal,
         [](const QString& named) {
             wd::test::putFile(named, QFile::encodeName(named.left(named.lastIndexOf(QLatin1Char('/'))))
                                          + "/tables.sqlite3-journal" + '\0');
             return true;
         },
         std::nullopt},
    };

    struct Road {
        const char* what;
        QString folder;
        bool held;  // the folder is open when the journal is planted
        std::function<void()> run;
    };
    const Road roads[] = {
        {"an opening in WAL (a company, the product folder)", dataFolder, false, [&] { employeeKeys(dataFolder); }},
        {"an opening on a share", share, false, [&] { employeeKeys(share); }},
        {"a write on a share held open (a finalise)", share, true,
         [&] { Database(share).execSQL(QStringLiteral("UPDATE mSyain SET Bumon = 9")); }},
        {"a query of another folder", share, false,
         [&] {
             Query q(Database(dataFolder), QStringLiteral("SELECT COUNT(*) FROM Shared.mSyain"));
             q.open();
         }},
        {"a copy of the tables (a save)", dataFolder, false, [&] { backupFile(dataFolder, slot); }},
    };
    for (const Road& road : roads) {
        const QList<int> before = employeeKeys(road.folder);
        ASSERT_EQ(before.size(), 5);
        closeFolder(road.folder);
        const wd::test::KilledWrite killed(road.folder, QStringLiteral("DELETE FROM mSyain"));
        ASSERT_TRUE(killed.isValid());
        const QString journal = QFileInfo(killed.journal()).canonicalFilePath();
        killed.undo();
        for (const PlantedName& p : planted) {
            SCOPED_TRACE(std::string(road.what) + ", " + p.what);
            std::optional<Database> held;
            if (road.held) {
                held.emplace(road.folder);
                held->execSQL(QStringLiteral("SELECT COUNT(*) FROM mSyain"));
            }
            const QString named = p.name(road.folder);
            killed.plant(QFile::encodeName(named));
            if (!p.plant(named)) {
                ADD_FAILURE() << "cannot plant";
                continue;
            }
            const QByteArray namedBytes = QFileInfo(named).isFile() ? wd::test::fileBytes(named) : QByteArray();
            QString refusal;
            try {
                road.run();
            } catch (const DbError& e) {
                refusal = e.message();
            }
            if (fifo)
                EXPECT_FALSE(fifo->waitedOn()) << "the FIFO was opened";
            EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
            if (p.refused) {
                EXPECT_EQ(refusal, detail::journalRefusal(journal, *p.refused, named));
                EXPECT_EQ(wd::test::fileBytes(killed.journal()), killed.journalBytes(QFile::encodeName(named)))
                    << "the journal stays";
                EXPECT_EQ(wd::test::fileBytes(killed.tablesFile()), killed.killedTables()) << "nothing was played";
                QFileInfo at(named);
                EXPECT_TRUE(at.exists() || at.isSymLink()) << "what it names stays";
                if (at.isFile() && !at.isSymLink())
                    EXPECT_EQ(wd::test::fileBytes(named), namedBytes);
            } else {
                EXPECT_EQ(refusal, QString());
                EXPECT_FALSE(QFileInfo::exists(killed.journal()));
                if (named.startsWith(road.folder))
                    EXPECT_FALSE(QFileInfo::exists(named)) << "SQLite's own super-journal goes when it is done";
                EXPECT_EQ(employeeKeys(road.folder), before) << "the commit was rolled back";
            }
            fifo.reset();
            held.reset();
            closeFolder(road.folder);
            closeFolder(dataFolder);
            if (named.startsWith(road.folder))
                QFile::remove(named);
            killed.undo();
            EXPECT_EQ(employeeKeys(road.folder), before) << "the company opens again, whole";
            closeFolder(road.folder);
        }
    }
    removeAlias(QStringLiteral("Shared"));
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
