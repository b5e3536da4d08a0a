// F4: a folder replaced by a backup, with a stand-in for the backup library
// that unpacks a prepared folder.
#include "dataselect/CompanyCommands.h"
#include "dataselect/DataVersion.h"
#include "dataselect/Restore.h"
#include "dataselect/Selection.h"
#include "dataselect/tests/PickerFixture.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/dynlib.h"
#include "platform/core/safefile.h"
#include "platform/testsupport/core/CompanyDrive.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace wd::dataselect::test {

using namespace db;

class RestoreCommandTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        ASSERT_TRUE(libs.isValid());
        ASSERT_TRUE(backups.isValid());
        for (const char* lib : {"noticelib.so", "numseal.so"})
            ASSERT_TRUE(QFile::link(libraryFolder() + QLatin1Char('/') + QLatin1String(lib),
                                    libs.path() + QLatin1Char('/') + QLatin1String(lib)));
        ASSERT_TRUE(QFile::link(libraryFolder() + QStringLiteral("/stand-ins/archiver.so"),
                                libs.path() + QStringLiteral("/archiver.so")));
        qputenv("WAGEDESK_LIBDIR", libs.path().toLocal8Bit());
        archiveLog = backups.path() + QStringLiteral("/calls.log");
        qputenv("WD_TEST_ARCHIVE_LOG", archiveLog.toLocal8Bit());
        qunsetenv("WD_TEST_ARCHIVE");
        qputenv("WD_TEST_ARCHIVE_MODE", "2");
        setSelectionAliases();

        caller.opCode = QStringLiteral("0001");
        caller.opName = QStringLiteral("山田");
        caller.pcName = QStringLiteral("KEIRI-PC1");
        caller.level = 3;
        Company target;
        target.code = QStringLiteral("0100");
        target.name = QStringLiteral("甲商事");
        target.year = 2024;
        target.month = 6;
        makeCompany(localSlotFolder(1), target);
        // A marker for the old contents: it must vanish after a restore and survive a refused or
        // failed one.
        writeFile(native(localSlotFolder(1)) + QStringLiteral("/old.txt"), "old");
        // Comes after makeCompany(), so that the list already shows slot 1 as taken.
        openList();
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so these settings would otherwise reach
        // later tests. The base class then closes the list and the folders while the temporary
        // directories still exist.
        qunsetenv("WAGEDESK_LIBDIR");
        qunsetenv("WD_TEST_ARCHIVE");
        qunsetenv("WD_TEST_ARCHIVE_LOG");
        qunsetenv("WD_TEST_ARCHIVE_MODE");
        ListTest::TearDown();
    }

    // A backup of a company, as the archive holds it.
    QString makeBackup(const Company& c, bool myNumber = false)
    {
        // The counter gives every backup its own folder. The path is already a native one and
        // still goes through native() in makeCompany(), so resolving must leave it unchanged.
        const QString folder = backups.path() + QStringLiteral("/b") + QString::number(++backupCount);
        makeCompany(folder, c);
        if (myNumber)
            useMyNumber(folder);
        // The counterpart of old.txt: found in the slot, it proves that the backup's files
        // arrived.
        writeFile(folder + QStringLiteral("/new.txt"), "new");
        closeFolder(folder);
        // The backup made last is the one that gets unpacked.
        qputenv("WD_TEST_ARCHIVE", folder.toLocal8Bit());
        return folder;
    }

    // Makes a folder count as holding My Numbers: the three tables must exist and the company must
    // have MNUse set. Tables already there are kept with their rows.
    void useMyNumber(const QString& folder)
    {
        Database d(native(folder));
        for (const char* t : {"mSyain", "tFamily", "tMNLog"})
            if (!d.tableExists(QString::fromLatin1(t)))
                d.createTable(schema::tableDef(QString::fromLatin1(t)));
        Query(d, QStringLiteral("UPDATE mKaisya SET MNUse = 1")).execSQL();
    }

    void addLog(const QString& folder, int key, const QString& name, const QString& when)
    {
        // ProcessSub, OpCode and PcName stay unset, so such a row reads back from logOf() as its
        // name followed by three bars.
        Query q(Database(native(folder)), QStringLiteral("INSERT INTO tMNLog (SearchKey, AppKbn, ProcessName, ProcessDate) "
                                                         "VALUES (:K, 1, :N, :D)"));
        q.bind(QStringLiteral("K"), key);
        q.bind(QStringLiteral("N"), name);
        q.bind(QStringLiteral("D"), when);
        q.execSQL();
    }

    QStringList logOf(const QString& folder)
    {
        // Sorted by key, so the expected lists also fix the order in which a restore numbers the
        // entries.
        Query q(Database(native(folder)), QStringLiteral("SELECT ProcessName, ProcessSub, OpCode, PcName FROM tMNLog ORDER BY SearchKey"));
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out.append(q.field(0).asString() + QLatin1Char('|') + q.field(1).asString() + QLatin1Char('|')
                       + q.field(2).asString() + QLatin1Char('|') + q.field(3).asString());
        return out;
    }

    // Counts plain files; a subfolder in the work folder would not show up here.
    QStringList workFiles() { return QDir(native(kWorkFolder)).entryList(QDir::Files | QDir::NoDotAndDotDot); }

    QTemporaryDir libs;
    QTemporaryDir backups;
    int backupCount = 0;
    QString archiveLog;
};

TEST_F(RestoreCommandTest, TheBackupReplacesTheFolderWhole)
{
    Company older;
    older.code = QStringLiteral("0100");
    older.name = QStringLiteral("甲商事");
    older.year = 2023;
    older.month = 3;
    makeBackup(older);
    CompanyCommands cmd(list, caller);
    MsgScript script;
    ASSERT_TRUE(cmd.restore(row(1)));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).kind, MsgKind::Information);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("復元が終了しました。"));
    // A single line means a single call: unpack into the work folder, for the company in DAT001,
    // which is slot 1.
    EXPECT_EQ(readFile(archiveLog), QByteArray("\\Holdra\\Kelton\\Db\\Temp|\\Holdra\\Kelton\\DB\\DAT001|2\n"));

    EXPECT_EQ(readFile(native(localSlotFolder(1)) + QStringLiteral("/new.txt")), "new");
    // The folder is replaced and not merged: a file the backup lacks is gone.
    EXPECT_FALSE(QFileInfo::exists(native(localSlotFolder(1)) + QStringLiteral("/old.txt")));
    // The list row follows the backup, from June 2024 to March 2023.
    EXPECT_EQ(row(1).syoriNen, 2023);
    EXPECT_EQ(row(1).syoriTuki, 3);
    EXPECT_TRUE(workFiles().isEmpty());
    // The work folder is emptied but stays in place.
    EXPECT_TRUE(QFileInfo(native(kWorkFolder)).isDir());
}

TEST_F(RestoreCommandTest, StoppingInTheBackupLibraryChangesNothing)
{
    CompanyCommands cmd(list, caller);
    MsgScript script;
    // No backup was named, so the library call ends without data. Slot 1 tries this with a company
    // in place, slot 5 with no folder at all.
    EXPECT_FALSE(cmd.restore(row(1)));
    EXPECT_FALSE(cmd.restore(row(5)));
    EXPECT_EQ(script.count(), 0);
    EXPECT_EQ(readFile(native(localSlotFolder(1)) + QStringLiteral("/old.txt")), "old");
    // A free slot's missing folder is not left behind.
    EXPECT_FALSE(QFileInfo::exists(native(localSlotFolder(5))));
    EXPECT_TRUE(workFiles().isEmpty());
}

TEST_F(RestoreCommandTest, ABackupInAMissingSlotFolder)
{
    Company c;
    c.code = QStringLiteral("0700");
    c.name = QStringLiteral("丙");
    makeBackup(c);
    CompanyCommands cmd(list, caller);
    MsgScript script;
    ASSERT_TRUE(cmd.restore(row(7)));
    // Slot 7 had no folder before; the restore makes it and fills the list row from the backup.
    EXPECT_TRUE(hasCompany(localSlotFolder(7)));
    EXPECT_EQ(row(7).kaisyaCode, QStringLiteral("0700"));
    EXPECT_EQ(row(7).content, QStringLiteral("丙"));
    EXPECT_EQ(row(7).holderNo, 7);
}

TEST_F(RestoreCommandTest, DataWithMyNumbersIsNotReplacedByDataWithout)
{
    useMyNumber(localSlotFolder(1));
    Company old;
    old.version = 600000;
    // The backup has the tables and the MNUse mark, yet at version 600000 it counts as data
    // without My Numbers, so it may not replace a folder that has them.
    makeBackup(old, true);  // too old to keep My Numbers, whatever it says
    CompanyCommands cmd(list, caller);
    MsgScript script;
    EXPECT_FALSE(cmd.restore(row(1)));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).kind, MsgKind::Information);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("復元先データにはマイナンバー情報が含まれている為、復元できません。"));
    EXPECT_EQ(readFile(native(localSlotFolder(1)) + QStringLiteral("/old.txt")), "old");
    // The folder in place still counts as one with My Numbers.
    EXPECT_TRUE(funcMNCheck(localSlotFolder(1)));
    EXPECT_TRUE(workFiles().isEmpty());
}

TEST_F(RestoreCommandTest, TheAccessLogOfTheSameCompanyIsKept)
{
    useMyNumber(localSlotFolder(1));
    addLog(localSlotFolder(1), 1, QStringLiteral("閲覧"), QStringLiteral("2024-05-01 09:00:00"));
    addLog(localSlotFolder(1), 2, QStringLiteral("印刷"), QStringLiteral("2024-06-01 09:00:00"));
    // The default code 0001 differs from the 0100 in slot 1, so equal codes are not what joins the
    // two logs here. The mode stays at 2, as set in SetUp.
    Company same;
    const QString backup = makeBackup(same, true);
    addLog(backup, 1, QStringLiteral("閲覧"), QStringLiteral("2024-05-01 09:00:00"));
    addLog(backup, 2, QStringLiteral("登録"), QStringLiteral("2024-04-01 09:00:00"));
    closeFolder(backup);

    CompanyCommands cmd(list, caller);
    MsgScript script;
    ASSERT_TRUE(cmd.restore(row(1)));
    // The folder has two entries and the backup two, one of them the same in both, which leaves
    // three. The backup's own entry follows those of the folder although its date is the earliest.
    // The fourth records this restore with the caller's operator and PC.
    EXPECT_EQ(logOf(localSlotFolder(1)),
              (QStringList {QStringLiteral("閲覧|||"), QStringLiteral("印刷|||"), QStringLiteral("登録|||"),
                            QStringLiteral("データ選択（データ復元）|マイナンバー情報が含まれているデータが復元されました。|0001|KEIRI-PC1")}));
}

TEST_F(RestoreCommandTest, TheAccessLogOfAnotherCompanyStaysItsOwn)
{
    useMyNumber(localSlotFolder(1));
    addLog(localSlotFolder(1), 1, QStringLiteral("閲覧"), QStringLiteral("2024-05-01 09:00:00"));
    Company other;
    other.code = QStringLiteral("0999");
    const QString backup = makeBackup(other, true);
    addLog(backup, 1, QStringLiteral("登録"), QStringLiteral("2024-04-01 09:00:00"));
    closeFolder(backup);
    // Replaces the 2 from SetUp and has to be set before the restore calls the library; TearDown
    // removes it.
    qputenv("WD_TEST_ARCHIVE_MODE", "3");

    CompanyCommands cmd(list, caller);
    MsgScript script;
    ASSERT_TRUE(cmd.restore(row(1)));
    // The entry that slot 1 held is dropped. What remains is the backup's own log and the record
    // of this restore.
    EXPECT_EQ(logOf(localSlotFolder(1)),
              (QStringList {QStringLiteral("登録|||"),
                            QStringLiteral("データ選択（データ復元）|マイナンバー情報が含まれているデータが復元されました。|0001|KEIRI-PC1")}));
    EXPECT_EQ(row(1).kaisyaCode, QStringLiteral("0999"));
}

TEST_F(RestoreCommandTest, AFailedReplacementLeavesTheFolderAndTellsSo)
{
    Company c;
    // A year unlike the 2024 in slot 1, so any trace of the backup in the list row would be
    // noticed.
    c.year = 2001;
    makeBackup(c);
    // Something in the work folder fails to reach the disk.
    const auto unhook = lastEntryFailsToSync(native(kWorkFolder));
    const DataListRow before = row(1);
    CompanyCommands cmd(list, caller);
    MsgScript script;
    EXPECT_FALSE(cmd.restore(row(1)));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).kind, MsgKind::Error);
    // What failed is named, and why.
    EXPECT_EQ(script.shown().at(0).lines(),
              (QStringList{QStringLiteral("復元に失敗しました。"), QStringLiteral("復元先のデータは元のままです。"),
                           QStringLiteral("simulated failure<%1>")
                               .arg(QDir::toNativeSeparators(native(localSlotFolder(1)) + QStringLiteral("/zz")))}));
    EXPECT_EQ(readFile(native(localSlotFolder(1)) + QStringLiteral("/old.txt")), "old");
    // The company table is still readable and holds the version it was made with.
    EXPECT_EQ(readDataVersion(localSlotFolder(1)), 700005);
    EXPECT_EQ(row(1), before);
    // The unpacked backup is still there.
    EXPECT_TRUE(hasCompany(kWorkFolder));
}

// A company folder copied by linking its files (cp -al): the restore is
// refused with the message that says how to give the files names of their
// own, before the backup library is called, and the snapshot holds what it
// held.
TEST_F(RestoreCommandTest, ACompanyWhoseFilesAreASnapshotsTooIsRefusedSayingWhatToDo)
{
    Company older;
    older.year = 2023;
    makeBackup(older);
    const QString folder = native(localSlotFolder(1));
    // Closed first, so that the files are at rest when they are linked and their state is
    // recorded.
    closeFolder(folder);
    const QString snapshot = backups.path() + QStringLiteral("/snapshot");
    // With -l, cp makes hard links: both names lead to the same file, so writing in place through
    // the slot would change the snapshot too. execute() returns the exit code, 0 on success.
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-al"), folder, snapshot}), 0);
    const auto before = wd::test::folderSnapshot(snapshot);
    CompanyCommands cmd(list, caller);
    MsgScript script;
    EXPECT_FALSE(cmd.restore(row(1)));
    // Without at least one message the loop below would check nothing and pass.
    ASSERT_GE(script.count(), 1);
    // The box shows line breaks where the refusal text has commas, so the expected text is changed
    // in the same way.
    const QString refusal = safefile::hardLinkRefusal(folder + QStringLiteral("/tables.sqlite3")).replace(QLatin1Char(','), QLatin1Char('\n'));
    for (const MsgScript::Shown& box : script.shown())
        EXPECT_TRUE(box.text.endsWith(QStringLiteral(" :") + refusal)) << box.text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(archiveLog)) << "the backup library was not called";
    // Compared with the state recorded before the restore, so a change made through a shared file
    // would show.
    EXPECT_EQ(wd::test::folderSnapshot(snapshot), before);
    EXPECT_EQ(readFile(folder + QStringLiteral("/old.txt")), "old");
}

// A company folder that is itself a link: replacing it would put a local
// folder in the link's place and leave the place it leads to with the old
// data, and that place may be no company of ours. The restore is refused
// before the backup library is called, naming both, and nothing changes.
TEST_F(RestoreCommandTest, ACompanyFolderThatIsALinkIsRefusedNamingWhereItLeads)
{
    Company older;
    older.year = 2023;
    makeBackup(older);
    const QString place = native(localSlotFolder(1));
    const QString away = backups.path() + QStringLiteral("/away");
    closeFolder(place);
    // The real folder moves away and a link takes its name, so the slot still opens the same
    // company, but at another place.
    ASSERT_TRUE(QDir().rename(place, away));
    ASSERT_TRUE(QFile::link(away, place));
    CompanyCommands cmd(list, caller);
    MsgScript script;
    EXPECT_FALSE(cmd.restore(row(1)));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).kind, MsgKind::Error);
    // The second path is where the link leads, in canonical form, so other links on the way are
    // resolved as well.
    EXPECT_EQ(script.shown().at(0).text,
              linkedFolderRefusal(QStringLiteral("復元"), place, away));
    EXPECT_FALSE(QFileInfo::exists(archiveLog)) << "the backup library was not called";
    // The slot must still be the link itself; a folder put in its place would also contain files
    // and could pass a weaker check.
    EXPECT_TRUE(QFileInfo(place).isSymLink());
    EXPECT_EQ(readFile(away + QStringLiteral("/old.txt")), "old");
    EXPECT_TRUE(workFiles().isEmpty());
}

}  // namespace wd::dataselect::test
