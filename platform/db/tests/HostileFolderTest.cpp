// What another user can put beside a company's tables file: SQLite opens
// the file, its journals and the lock file by name, so each must be a
// regular file or missing. Anything else is refused, naming it, before
// SQLite or the lock opens it: a FIFO would hold the program for good, a
// link would take the writes to where it leads.
#include "platform/core/safefile.h"
#include "platform/db/tests/DbFixture.h"
#include "platform/testsupport/core/CompanyDrive.h"
#include "platform/testsupport/core/OutsideTarget.h"
#include "platform/testsupport/core/PlantedFifo.h"

#include <QFile>

#include <memory>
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

TEST_F(HostileFolder, AnEngineFileThatIsNotARegularFileIsRefusedBeforeSqliteOpensIt)
{
    const wd::test::OutsideTarget outside;
    const QList<int> before = employeeKeys();
    closeFolder(dataFolder);
    for (const char* name : {"tables.sqlite3-journal", "tables.sqlite3-wal", "tables.sqlite3-shm", "PARADOX.LCK",
                             "tables.sqlite3"}) {
        for (const bool fifo : {true, false}) {
            SCOPED_TRACE(std::string(name) + (fifo ? ", a FIFO" : ", a link to a file outside"));
            const QString path = dataFolder + QLatin1Char('/') + QLatin1String(name);
            const QString aside = dataFolder + QStringLiteral("/.aside");
            const bool tables = QLatin1String(name) == QLatin1String("tables.sqlite3");
            if (tables)
                ASSERT_TRUE(QFile::rename(path, aside));
            std::unique_ptr<wd::test::PlantedFifo> planted;
            if (fifo) {
                planted = std::make_unique<wd::test::PlantedFifo>(path, 2000);
                ASSERT_TRUE(planted->isValid());
            } else {
                ASSERT_TRUE(outside.linkFileAt(path));
            }
            try {
                Database company(dataFolder);
                ADD_FAILURE() << "opened";
            } catch (const DbError& e) {
                EXPECT_EQ(e.message(), fifo ? safefile::notRegularRefusal(path) : safefile::linkRefusal(path));
            }
            if (planted)
                EXPECT_FALSE(planted->waitedOn()) << "the open waited on the FIFO";
            EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
            planted.reset();
            QFile::remove(path);
            if (tables)
                ASSERT_TRUE(QFile::rename(aside, path));
            EXPECT_EQ(employeeKeys(), before) << "the company opens again, whole";
            closeFolder(dataFolder);
        }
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
