/*
 * Exercises the routines that clear, delete, copy and pack folders and tables, on real files in a
 * temporary drive. The fixture lays out the drive, and helpers write files, fill tables and list
 * what is on disk, so that most tests compare a folder before and after a call. MsgScript gathers
 * the messages shown while it exists, which tells a refusal that speaks from one that is silent.
 * Connections to a folder's database are shared within the process, so the tests close a folder
 * where its state on disk or another process's lock matters.
 */
#include "foundation/core/uFolder.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/Presenter.h"
#include "foundation/core/uGfunc.h"
#include "platform/db/Database.h"
#include "platform/db/FolderLock.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/core/safefile.h"
#include "platform/testsupport/core/HelperProcess.h"
#include "platform/testsupport/core/OutsideTarget.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <unistd.h>

using namespace wd;
using namespace wd::db;

static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A drive of its own: \Holdra\Kelton with DB\DAT001 and DB\Temp (which the
// system also writes "Db\Temp").
class UFolder : public ::testing::Test {
protected:
    // DAT002 is not made here, so a test that copies to it without writing there first starts with
    // no destination.
    void SetUp() override
    {
        ASSERT_TRUE(drive.isValid());
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        root = drive.path() + QStringLiteral("/Holdra/Kelton");
        QDir().mkpath(root + QStringLiteral("/DB/DAT001"));
        QDir().mkpath(root + QStringLiteral("/DB/Temp"));
    }

    // Closes the folders that the tests commonly open, before the temporary drive is deleted with
    // the fixture. DAT002 may not exist, hence the check. A test that opens another folder, such
    // as DB or Save, has to close it itself.
    void TearDown() override
    {
        for (const QString& f : {QStringLiteral("/DB/DAT001"), QStringLiteral("/DB/DAT002"), QStringLiteral("/DB/Temp")})
            if (QFileInfo(root + f).isDir())
                closeFolder(root + f);
    }

    // Gives the real path on disk. The backslash literals in the tests name the same folders the
    // way the system writes them, in changing case, so both forms go through the routines.
    QString path(const QString& rel) const { return root + QLatin1Char('/') + rel; }

    // Makes missing parent folders and overwrites an existing file. The file is closed on return,
    // so the bytes are there for the next step. A failed ASSERT leaves only this helper, not the
    // calling test.
    static void write(const QString& file, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Returns a marker for a file that can't be opened, so that it is not mistaken for an empty
    // one.
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Every file and folder below dir, relative, sorted; folders end in "/".
    // The companions of a tables file and the lock file come and go with
    // the connections, so they are left out.
    static QStringList tree(const QString& dir)
    {
        QStringList out;
        // Hidden entries are asked for by name because several tests have to show that the
        // routines pass over them.
        QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            // The tables file itself stays in the listing, so that a test can see whether a
            // folder's database was copied or deleted.
            if (isEngineFile(it.fileName()) && it.fileName() != QLatin1String(kTablesFileName))
                continue;
            const QString rel = QDir(dir).relativeFilePath(it.filePath());
            out.append(it.fileInfo().isDir() ? rel + QLatin1Char('/') : rel);
        }
        // QDirIterator promises no order. Sorting goes by character code: ".hidden" comes before
        // "Backup01/", and that before "a.txt".
        out.sort();
        return out;
    }

    // The smallest table that serves here: a key, a name and one primary index. fill and names
    // reach the columns by position, so their order matters.
    static TableDef keyed(const QString& name)
    {
        return {name, {fInteger(QStringLiteral("SearchKey")), fString(QStringLiteral("Name"), 20)},
                {{QStringLiteral("PrimaryIndex"), {QStringLiteral("SearchKey")}, IndexKind::Primary}}};
    }

    // Adds keys 1 to rows with names such as r1 and r2. It doesn't clear the table first, so
    // filling one twice would repeat keys; with 0 rows it only opens the table.
    static void fill(const Database& db, const QString& table, int rows, const QString& tag = QStringLiteral("r"))
    {
        Table t(db, table);
        for (int i = 1; i <= rows; ++i) {
            t.append();
            t.field(0).setAsInteger(i);
            t.field(1).setAsString(tag + QString::number(i));
            t.post();
        }
    }

    static QStringList names(const Database& db, const QString& table)
    {
        QStringList out;
        Table t(db, table);
        for (t.first(); !t.eof(); t.next())
            out.append(t.field(1).asString());
        return out;
    }

    QTemporaryDir drive;
    QString root;
};

}  // namespace

TEST_F(UFolder, ClearEmptiesEveryLevelAndKeepsTheFolders)
{
    write(path("DB/DAT001/a.txt"), "a");
    write(path("DB/DAT001/Backup01/Bak01"), "");
    write(path("DB/DAT001/Backup01/deep/x.db"), "x");
    write(path("DB/DAT001/.hidden"), "h");
    {
        Database db(path("DB/DAT001"));  // open here: closed, then deleted
        db.createTable(keyed(QStringLiteral("mSyain.DB")));
    }
    // Kept alive across the call, so the folder has an open connection at the moment it is
    // cleared.
    Database stillOpen(path("DB/DAT001"));
    EXPECT_TRUE(funcFolderClear(QStringLiteral("\\Holdra\\Kelton\\db\\dat001")));
    // Visible files are gone at all levels, the tables file among them. The subfolders and the
    // hidden file stay.
    EXPECT_EQ(tree(path("DB/DAT001")), (QStringList{".hidden", "Backup01/", "Backup01/deep/"}));
    EXPECT_FALSE(isFolderOpen(path("DB/DAT001")));

    // A folder that doesn't exist counts as cleared already, but an empty name is a failure.
    EXPECT_TRUE(funcFolderClear(QStringLiteral("\\Holdra\\Kelton\\DB\\NoSuchFolder")));
    EXPECT_FALSE(funcFolderClear(QString()));
}

TEST_F(UFolder, ClearStopsAtAReadOnlyFile)
{
    for (const char* n : {"a.txt", "b.txt", "c.txt"})
        write(path(QStringLiteral("DB/DAT001/") + QLatin1String(n)), "x");
    // On Unix the write bit of a file doesn't stop its removal, so the refusal expected here has
    // to come from the routine looking at the permissions itself.
    QFile::setPermissions(path("DB/DAT001/b.txt"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_FALSE(funcFolderClear(path("DB/DAT001")));
    // Files are taken in name order: a.txt is gone, b.txt stops the run and c.txt is never
    // reached. What was deleted before the stop is not brought back.
    EXPECT_EQ(tree(path("DB/DAT001")), (QStringList{"b.txt", "c.txt"}));
    // Deleting clears the folder first, meets b.txt again and so keeps the folder.
    EXPECT_FALSE(funcFolderDelete(path("DB/DAT001")));
    EXPECT_TRUE(QFileInfo::exists(path("DB/DAT001")));
}

TEST_F(UFolder, DeleteRemovesAFolderOfFilesOnly)
{
    write(path("DB/DAT002/a.txt"), "a");
    Database(path("DB/DAT002")).createTable(keyed(QStringLiteral("mSyain.DB")));
    EXPECT_TRUE(funcFolderDelete(QStringLiteral("\\Holdra\\Kelton\\DB\\DAT002")));
    EXPECT_FALSE(QFileInfo::exists(path("DB/DAT002")));

    // A subfolder stays, emptied, and so does the folder.
    write(path("DB/DAT002/a.txt"), "a");
    write(path("DB/DAT002/Backup01/Bak01"), "");
    // True although the folder is still there: the result speaks of the files, not of the folder's
    // removal.
    EXPECT_TRUE(funcFolderDelete(path("DB/DAT002")));
    EXPECT_EQ(tree(path("DB/DAT002")), QStringList{"Backup01/"});

    EXPECT_TRUE(funcFolderDelete(QStringLiteral("\\Holdra\\Kelton\\DB\\NoSuchFolder")));

    // The drive root is emptied but never removed.
    write(drive.path() + QStringLiteral("/loose.txt"), "x");
    // "C:\" stands for the directory in WAGEDESK_DRIVE, which is why loose.txt in it is the file
    // that goes.
    EXPECT_TRUE(funcFolderDelete(QStringLiteral("C:\\")));
    EXPECT_TRUE(QFileInfo(drive.path()).isDir());
    EXPECT_FALSE(QFileInfo::exists(drive.path() + QStringLiteral("/loose.txt")));
}

TEST_F(UFolder, ReCreateEmptiesOrMakesTheWholePath)
{
    write(path("DB/Temp/old.txt"), "x");
    EXPECT_TRUE(funcFolderReCreate(QStringLiteral("\\Holdra\\Kelton\\Db\\Temp")));
    EXPECT_EQ(tree(path("DB/Temp")), QStringList());
    EXPECT_TRUE(funcFolderReCreate(QStringLiteral("\\Holdra\\Kelton\\Db\\New\\Deeper")));
    EXPECT_TRUE(QFileInfo(path("DB/New/Deeper")).isDir());
    // Blanks alone count as no name.
    EXPECT_FALSE(funcFolderReCreate(QStringLiteral("  ")));
    write(path("DB/AFile"), "x");
    // AFile is a plain file, so no folder can be made below it.
    EXPECT_FALSE(funcFolderReCreate(QStringLiteral("\\Holdra\\Kelton\\Db\\AFile\\Below")));
}

TEST_F(UFolder, CopyMakesAnExactCopyWithItsTables)
{
    write(path("DB/DAT001/a.txt"), "alpha");
    write(path("DB/DAT001/Backup01/Bak01"), "");
    write(path("DB/DAT001/.hidden"), "h");
    Database src(path("DB/DAT001"));
    src.createTable(keyed(QStringLiteral("mSyain.DB")));
    fill(src, QStringLiteral("mSyain"), 3);
    // Uncommitted work of this process stays out of the copy.
    Transaction tx(src);
    fill(src, QStringLiteral("mSyain"), 0);
    // Empties the table inside the open transaction. The copy must still hold r1 to r3, which
    // shows that it takes the committed state and not what this connection sees.
    Table(src, QStringLiteral("mSyain")).emptyTable();

    // Old content at the destination, which has to disappear: the copy replaces the folder and
    // doesn't merge into it.
    write(path("DB/DAT002/stale.txt"), "old");
    write(path("DB/DAT002/OldSub/x"), "old");

    MsgScript script;
    EXPECT_TRUE(funcFolderCopy(QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"), QStringLiteral("\\Holdra\\Kelton\\Db\\DAT002")));
    EXPECT_EQ(script.count(), 0);
    tx.rollback();
    // The hidden file of the source is missing here, since hidden files are not carried over.
    EXPECT_EQ(tree(path("DB/DAT002")), (QStringList{"Backup01/", "Backup01/Bak01", "a.txt", "tables.sqlite3"}));
    EXPECT_EQ(read(path("DB/DAT002/a.txt")), "alpha");
    EXPECT_EQ(names(Database(path("DB/DAT002")), QStringLiteral("mSyain")), (QStringList{"r1", "r2", "r3"}));
    // Nothing of the work is left beside the destination.
    EXPECT_EQ(tree(path("DB")).filter(QStringLiteral(".DAT002")), QStringList());

    // A new destination, with missing parents.
    EXPECT_TRUE(funcFolderCopy(path("DB/DAT001"), path("Save/2024/DAT001")));
    EXPECT_EQ(names(Database(path("Save/2024/DAT001")), QStringLiteral("mSyain")).size(), 3);
    // TearDown doesn't know this folder, so it is closed here.
    closeFolder(path("Save/2024/DAT001"));
}

TEST_F(UFolder, CopyKeepsLinksAsLinks)
{
    write(path("DB/DAT001/a.txt"), "alpha");
    write(path("outside/secret.txt"), "outside");
    write(path("outside/sub/b.txt"), "b");
    ASSERT_TRUE(QFile::link(path("outside/secret.txt"), path("DB/DAT001/file-link")));
    ASSERT_TRUE(QFile::link(path("outside/sub"), path("DB/DAT001/folder-link")));
    // The target doesn't exist. A copy that opened what its links point to would fail on this one.
    ASSERT_TRUE(QFile::link(path("outside/gone"), path("DB/DAT001/dangling")));
    EXPECT_TRUE(funcFolderCopy(path("DB/DAT001"), path("DB/DAT002")));
    EXPECT_FALSE(funcFolderCopyLackedSpace());
    for (const char* link : {"file-link", "folder-link", "dangling"}) {
        const QFileInfo copied(path("DB/DAT002/") + QLatin1String(link));
        EXPECT_TRUE(copied.isSymLink()) << link;
        // The copy must point to the same place as the original link, not to something inside the
        // new folder.
        EXPECT_EQ(copied.symLinkTarget(), QFileInfo(path("DB/DAT001/") + QLatin1String(link)).symLinkTarget()) << link;
    }
    EXPECT_EQ(read(path("outside/secret.txt")), "outside");
}

// A link to a folder outside standing where the folder a routine is given
// should be: it goes as a link where the folder would go or be made afresh,
// clearing it in place is refused naming it, and nothing outside changes; a
// link to a file outside is no file of a folder to copy by pattern.
TEST_F(UFolder, ALinkInThePlaceOfTheFolderIsNeverFollowed)
{
    const wd::test::OutsideTarget outside;
    const QString link = path("DB/Work");
    write(path("DB/DAT001/a.txt"), "alpha");
    // One call for each way of meeting the link. messages is the full list of texts shown, so an
    // empty list also demands silence.
    struct Case {
        const char* what;
        std::function<bool()> run;
        bool ok;
        bool folderLeft;  // a real folder stands at the link's place afterwards
        QStringList messages;
    } cases[] = {
        {"clear", [] { return funcFolderClear(QStringLiteral("\\Holdra\\Kelton\\DB\\Work")); }, false, false,
         {safefile::linkRefusal(link)}},
        {"delete", [] { return funcFolderDelete(QStringLiteral("\\Holdra\\Kelton\\DB\\Work")); }, true, false, {}},
        {"re-create", [] { return funcFolderReCreate(QStringLiteral("\\Holdra\\Kelton\\DB\\Work")); }, true, true, {}},
        {"copy onto", [&] { return funcFolderCopy(path("DB/DAT001"), link); }, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(outside.linkFolderAt(link));
        // Made anew for each case, so that the messages of an earlier one are not counted.
        MsgScript script;
        EXPECT_EQ(c.run(), c.ok);
        QStringList shown;
        for (const auto& b : script.shown())
            shown << b.text;
        EXPECT_EQ(shown, c.messages);
        EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
        // Only the refused clear leaves the link standing. The calls that succeed have removed it
        // or put a real folder in its place.
        EXPECT_EQ(QFileInfo(link).isSymLink(), !c.ok);
        // isDir follows a link and is true for one that leads to a folder, so the second half is
        // needed to recognise a real folder.
        EXPECT_EQ(QFileInfo(link).isDir() && !QFileInfo(link).isSymLink(), c.folderLeft);
        // Frees the place for the next round: clear leaves the link there, re-create and copy a
        // folder, delete nothing.
        safefile::removeTree(link);
    }
    EXPECT_TRUE(funcFolderCopy(path("DB/DAT001"), link));
    EXPECT_EQ(read(link + QStringLiteral("/a.txt")), "alpha");

    // The link is called b.txt and so fits the pattern txt, yet only a.txt may arrive.
    ASSERT_TRUE(outside.linkFileAt(path("DB/DAT001/b.txt")));
    EXPECT_TRUE(funcFileCopy(path("DB/DAT001"), path("DB/Temp"), QString(), QStringLiteral("txt")));
    EXPECT_EQ(tree(path("DB/Temp")), QStringList{QStringLiteral("a.txt")});
}

// Run on a small file system by the test of the same name that
// tests/on-small-disk starts; skipped when met elsewhere.
TEST_F(UFolder, ACopyOntoAFullDiskSaysSo)
{
    // Only the destination lies on the small file system; the source stays on the temporary drive.
    const QString small = qEnvironmentVariable("WD_SMALL_DISK");
    if (small.isEmpty())
        GTEST_SKIP() << "needs a small file system (tests/on-small-disk)";
    write(path("DB/DAT001/a.txt"), "alpha");
    // 1 << 20 is 1048576 bytes. The test relies on the small file system having less than that
    // free, while the five bytes of a.txt fit.
    write(path("DB/DAT001/big.bin"), QByteArray(1 << 20, 'x'));
    const QString dest = small + QStringLiteral("/DAT002");
    EXPECT_FALSE(funcFolderCopy(path("DB/DAT001"), dest));
    // The return value says only that the copy failed; this call tells that space was the reason.
    EXPECT_TRUE(funcFolderCopyLackedSpace());
    // Nothing of the failed copy is left to fill the disk.
    EXPECT_EQ(QDir(small).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    // A copy that fits says nothing of space.
    QFile::remove(path("DB/DAT001/big.bin"));
    EXPECT_TRUE(funcFolderCopy(path("DB/DAT001"), dest));
    // The flag describes the latest copy, so the earlier failure must not show through after a
    // success.
    EXPECT_FALSE(funcFolderCopyLackedSpace());
    EXPECT_EQ(read(dest + QStringLiteral("/a.txt")), "alpha");
}

TEST_F(UFolder, CopyReplacesADestinationOpenHere)
{
    Database src(path("DB/DAT001"));
    src.createTable(keyed(QStringLiteral("mSyain.DB")));
    fill(src, QStringLiteral("mSyain"), 2, QStringLiteral("new"));
    QDir().mkpath(path("DB/DAT002"));
    // This connection stays open during the copy that replaces its folder.
    Database dst(path("DB/DAT002"));
    dst.createTable(keyed(QStringLiteral("mSyain.DB")));
    fill(dst, QStringLiteral("mSyain"), 5, QStringLiteral("old"));
    EXPECT_TRUE(funcFolderCopy(path("DB/DAT001"), path("DB/DAT002")));
    // The copy had to close the folder, so dst can't be used any more and the next line opens the
    // new tables through another object.
    EXPECT_FALSE(dst.isOpen());
    EXPECT_EQ(names(Database(path("DB/DAT002")), QStringLiteral("mSyain")), (QStringList{"new1", "new2"}));
}

TEST_F(UFolder, CopyIntoItselfOrItsOwnParentIsRefused)
{
    write(path("DB/DAT001/a.txt"), "a");
    write(path("DB/DAT001/Backup01/Bak01"), "keep");
    write(path("DB/other.txt"), "keep");
    const QStringList before = tree(path("DB"));
    // The pairs are a folder inside the source, the source itself in other case, a subfolder that
    // doesn't exist yet, the parent, and a path through "..". Comparing the texts as given would
    // not find the overlap in them.
    struct Case {
        QString source, dest;
    };
    // "DB" and "Db" name one folder.
    const Case cases[] = {
        {QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"), QStringLiteral("\\Holdra\\Kelton\\Db\\DAT001\\Backup01")},
        {QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"), QStringLiteral("\\Holdra\\Kelton\\db\\dat001")},
        {QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"), QStringLiteral("\\Holdra\\Kelton\\Db\\DAT001\\New\\Sub")},
        {QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"), QStringLiteral("\\Holdra\\Kelton\\Db")},
        {path("DB/DAT001"), path("DB/DAT001/../DAT001/Backup01")},
    };
    for (const Case& c : cases) {
        MsgScript script;
        EXPECT_FALSE(funcFolderCopy(c.source, c.dest)) << c.dest.toStdString();
        ASSERT_EQ(script.count(), 1) << c.dest.toStdString();
        EXPECT_EQ(script.shown().at(0).kind, MsgKind::Warning);
        // The message quotes both paths as the caller wrote them, not in their resolved form.
        EXPECT_EQ(script.shown().at(0).lines(),
                  (QStringList{"コピー先のフォルダがコピー元のフォルダと重なっています。", "<" + c.source + ">",
                               "<" + c.dest + ">"}));
        // For the third pair this also shows that New\Sub was not created before the refusal.
        EXPECT_EQ(tree(path("DB")), before) << c.dest.toStdString();
    }
}

TEST_F(UFolder, CopyOfAMissingSourceTouchesNothing)
{
    write(path("DB/DAT002/a.txt"), "keep");
    // The source has to be looked at before the destination is emptied; in the other order a
    // mistyped source would cost the existing copy.
    EXPECT_FALSE(funcFolderCopy(path("DB/NoSuchFolder"), path("DB/DAT002")));
    EXPECT_EQ(read(path("DB/DAT002/a.txt")), "keep");
}

TEST_F(UFolder, ASourceAnotherProgramUsesIsRefusedBeforeTheDestinationIsTouched)
{
    Database(path("DB/DAT001")).createTable(keyed(QStringLiteral("mSyain.DB")));
    // Gives up this process's own hold on the folder, so the lock met below can only be that of
    // the helper process.
    closeFolder(path("DB/DAT001"));
    write(path("DB/DAT002/a.txt"), "keep");
    wd::test::FolderHolder holder(path("DB/DAT001"));
    // The helper needs time to take the lock. Copying before it is ready would meet a free folder
    // and succeed.
    ASSERT_TRUE(holder.waitUntilReady());

    MsgScript script;
    const QString source = QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001");
    EXPECT_FALSE(funcFolderCopy(source, path("DB/DAT002")));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).kind, MsgKind::Warning);
    EXPECT_EQ(script.shown().at(0).text, "このフォルダはロックされています。<" + source + ">");
    EXPECT_EQ(tree(path("DB/DAT002")), QStringList{"a.txt"});

    // Nor is a destination that the other program uses replaced.
    write(path("DB/DAT003/b.txt"), "b");
    // The roles are turned round: the source is free, and the locked folder is now the
    // destination.
    EXPECT_FALSE(funcFolderCopy(path("DB/DAT003"), source));
    // The count runs on from the first refusal, so 2 means one more message.
    EXPECT_EQ(script.count(), 2);
    EXPECT_TRUE(Database(path("DB/DAT001")).tableExists(QStringLiteral("mSyain")));
    closeFolder(path("DB/DAT001"));
}

TEST_F(UFolder, OurOwnLockAndAStaleLockDoNotStopACopy)
{
    Database src(path("DB/DAT001"));
    src.createTable(keyed(QStringLiteral("mSyain.DB")));
    // src is still open here, so the folder carries this process's own lock during the copy.
    EXPECT_TRUE(funcFolderCopy(path("DB/DAT001"), path("DB/DAT002")));
    EXPECT_TRUE(Database(path("DB/DAT002")).tableExists(QStringLiteral("mSyain")));
    closeFolder(path("DB/DAT002"));
    closeFolder(path("DB/DAT001"));

    // Left behind by a program that ended without closing.
    write(path("DB/DAT001/PARADOX.LCK"), "ws07\tsuzuki\t4242\n");
    // Makes sure that the file written above is really taken for a stale lock; otherwise the copy
    // below would prove nothing about one.
    ASSERT_EQ(folderLockState(path("DB/DAT001")).status, LockStatus::Stale);
    MsgScript script;
    EXPECT_TRUE(funcFolderCopy(path("DB/DAT001"), path("DB/DAT002")));
    EXPECT_EQ(script.count(), 0);
    // A lock belongs to the folder it was made in and must not travel to the copy, which nobody
    // has open.
    EXPECT_FALSE(QFileInfo::exists(path("DB/DAT002/PARADOX.LCK")));
}

TEST_F(UFolder, ACopyFailingHalfWayLeavesTheOldDestinationWhole)
{
    write(path("DB/DAT001/a.txt"), "new");
    // By name it stands between a.txt and z.txt, so a copy in name order fails with one file done
    // and one still to come.
    write(path("DB/DAT001/tables.sqlite3"), QByteArray(8192, 'x'));  // not a database
    write(path("DB/DAT001/z.txt"), "new");
    write(path("DB/DAT002/a.txt"), "old");
    Database dst(path("DB/DAT002"));
    dst.createTable(keyed(QStringLiteral("mSyain.DB")));
    fill(dst, QStringLiteral("mSyain"), 2);
    const QStringList before = tree(path("DB/DAT002"));

    EXPECT_FALSE(funcFolderCopy(path("DB/DAT001"), path("DB/DAT002")));
    EXPECT_EQ(tree(path("DB/DAT002")), before);
    EXPECT_EQ(read(path("DB/DAT002/a.txt")), "old");
    // Read through dst, which was opened before the failed copy: the old tables are still in place
    // and can be reached.
    EXPECT_EQ(names(dst, QStringLiteral("mSyain")), (QStringList{"r1", "r2"}));
    EXPECT_EQ(tree(path("DB")).filter(QStringLiteral(".DAT002")), QStringList());
}

TEST_F(UFolder, FileDeleteTakesMatchingFilesAndTablesButNeverTheTablesFile)
{
    Database temp(path("DB/Temp"));
    for (const char* t : {"tHeader.DB", "tData.DB", "mKeep.DB"})
        temp.createTable(keyed(QString::fromLatin1(t)));
    write(path("DB/Temp/tWork.txt"), "x");
    write(path("DB/Temp/TOLD"), "x");
    write(path("DB/Temp/keep.txt"), "x");
    write(path("DB/Temp/.tHidden"), "x");

    // Takes the tables tHeader and tData and the files tWork.txt and TOLD, which has no extension
    // at all. tables.sqlite3 begins with t too but stays, because it holds mKeep as well.
    EXPECT_TRUE(funcFileDelete(QStringLiteral("\\Holdra\\Kelton\\Db\\Temp"), QStringLiteral("t"), QStringLiteral("*")));
    EXPECT_EQ(temp.tableNames(), QStringList{"mKeep"});
    // Matching tables are removed from within the database, so the connection survives, unlike
    // when a folder is cleared.
    EXPECT_TRUE(temp.isOpen());
    EXPECT_EQ(tree(path("DB/Temp")), (QStringList{".tHidden", "keep.txt", "tables.sqlite3"}));

    // An extension limits the match; the prefix is compared without case.
    write(path("DB/Temp/KEEP.csv"), "x");
    // "TXT" takes keep.txt, so the extension is compared without case as well. KEEP.csv has the
    // prefix but not the extension.
    EXPECT_TRUE(funcFileDelete(path("DB/Temp"), QStringLiteral("KE"), QStringLiteral("TXT")));
    EXPECT_FALSE(QFileInfo::exists(path("DB/Temp/keep.txt")));
    EXPECT_TRUE(QFileInfo::exists(path("DB/Temp/KEEP.csv")));
    // Tables answer to the extension DB although no such file exists on disk.
    EXPECT_TRUE(funcFileDelete(path("DB/Temp"), QStringLiteral("m"), QStringLiteral("DB")));
    EXPECT_EQ(temp.tableNames(), QStringList());
    EXPECT_TRUE(funcFileDelete(path("DB/NoSuchFolder"), QString(), QStringLiteral("*")));
}

TEST_F(UFolder, FileDeleteStopsAtAReadOnlyMatchAndRestoresTheCursor)
{
    for (const char* n : {"t1.txt", "t2.txt", "t3.txt"})
        write(path(QStringLiteral("DB/Temp/") + QLatin1String(n)), "x");
    QFile::setPermissions(path("DB/Temp/t2.txt"), QFileDevice::ReadOwner);
    // Static, so that the lambda below can change it without capturing anything.
    static int busy = 0;
    const TPresenter saved = presenter();
    presenter().busy = [](bool on) { busy += on ? 1 : -1; };
    EXPECT_FALSE(funcFileDelete(path("DB/Temp"), QStringLiteral("t"), QStringLiteral("txt")));
    // The presenter is shared by the whole process, so it is put back before the checks.
    presenter() = saved;
    // t1.txt is gone, t2.txt stops the run and t3.txt is not reached, the same rule as when a
    // folder is cleared.
    EXPECT_EQ(tree(path("DB/Temp")), (QStringList{"t2.txt", "t3.txt"}));
    // Each switch on adds 1 and each switch off takes 1 away, so 0 means they balance even though
    // the call failed.
    EXPECT_EQ(busy, 0) << "the wait cursor is given back";
}

TEST_F(UFolder, FileCopyCopiesMatchingFilesAndTables)
{
    Database src(path("DB"));
    src.createTable(keyed(QStringLiteral("mOperator.DB")));
    fill(src, QStringLiteral("mOperator"), 2, QStringLiteral("op"));
    src.createTable(keyed(QStringLiteral("mDataList.db")));
    write(path("DB/mOperator.txt"), "new");
    write(path("DB/other.txt"), "x");
    write(path("Save/mOperator.txt"), "old");
    Database dst(path("Save"));
    dst.createTable(keyed(QStringLiteral("mOperator.DB")));
    // Five stale rows against two new ones: rows left over from the old table would show up in the
    // comparison below.
    fill(dst, QStringLiteral("mOperator"), 5, QStringLiteral("stale"));

    // The destination ends in a backslash, which must not matter.
    EXPECT_TRUE(funcFileCopy(QStringLiteral("\\Holdra\\Kelton\\DB"), QStringLiteral("\\Holdra\\Kelton\\Save\\"),
                             QStringLiteral("mOperator"), QStringLiteral("*")));
    EXPECT_EQ(read(path("Save/mOperator.txt")), "new");
    EXPECT_FALSE(QFileInfo::exists(path("Save/other.txt")));
    EXPECT_EQ(names(dst, QStringLiteral("mOperator")), (QStringList{"op1", "op2"}));
    EXPECT_FALSE(dst.tableExists(QStringLiteral("mDataList")));
    // No file under a working name may be left once the copy is done.
    EXPECT_EQ(tree(path("Save")).filter(QStringLiteral(".copy-")), QStringList());

    // "DB" and "db" are one folder, and copying it onto itself is refused.
    EXPECT_FALSE(funcFileCopy(path("DB"), path("db"), QString(), QStringLiteral("*")));
    EXPECT_FALSE(funcFileCopy(path("NoSuchFolder"), path("Save"), QString(), QStringLiteral("*")));
    // The destination has to exist already; unlike funcFolderCopy, this routine doesn't make it.
    EXPECT_FALSE(funcFileCopy(path("DB"), path("NoSuchFolder"), QString(), QStringLiteral("*")));
    closeFolder(path("DB"));
    closeFolder(path("Save"));
}

TEST_F(UFolder, RecordCountChecksTheTableAndBindsItsValues)
{
    Database db(path("DB/DAT001"));
    db.createTable(keyed(QStringLiteral("mSyain.DB")));
    db.createTable(keyed(QStringLiteral("mEmpty.DB")));
    fill(db, QStringLiteral("mSyain"), 4);
    setAlias(QStringLiteral("Kelton"), QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));

    // Held by pointer so that it can be ended before the loop below, where each round sets up a
    // collector of its own.
    auto script = std::make_unique<MsgScript>();
    EXPECT_EQ(funcRecordCount(QStringLiteral("mEmpty.DB"), QString(), QStringLiteral("社員"), QStringLiteral("Kelton")), 0);
    EXPECT_EQ(funcRecordCount(QStringLiteral("\"mSyain.DB\""), QString(), QStringLiteral("社員"), QStringLiteral("Kelton")), 4);
    // The table text may carry a short name for use in the condition, and a folder path may stand
    // in for the alias. Keys 3 and 4 satisfy the condition, hence 2.
    EXPECT_EQ(funcRecordCount(QStringLiteral("\"mSyain.db\" S"), QStringLiteral("S.SearchKey >= 3"), QStringLiteral("社員"),
                              path("DB/DAT001")),
              2);
    // The value is bound and compared as a name, so no row fits. Pasted into the statement it
    // would end the text early, and the OR would count all 4 rows.
    EXPECT_EQ(funcRecordCount(QStringLiteral("mSyain.DB"), QStringLiteral("Name = :Name"),
                              QVariantMap{{QStringLiteral("Name"), QStringLiteral("r1' OR '1'='1")}}, QStringLiteral("社員"),
                              QStringLiteral("Kelton")),
              0);
    EXPECT_EQ(funcRecordCount(QStringLiteral("mSyain.DB"), QStringLiteral("Name = :Name"),
                              QVariantMap{{QStringLiteral("Name"), QStringLiteral("r2")}}, QStringLiteral("社員"),
                              QStringLiteral("Kelton")),
              1);
    EXPECT_EQ(script->count(), 0);
    script.reset();

    // A missing table, or a table text carrying more than a table, is an
    // error reported with the caller's caption.
    for (const char* table : {"mNothing.DB", "mSyain; DELETE FROM mSyain", "mSyain S WHERE 1"}) {
        MsgScript s;
        // -1 sets an error apart from 0, the valid count of an empty table.
        EXPECT_EQ(funcRecordCount(QString::fromUtf8(table), QString(), QStringLiteral("社員"), QStringLiteral("Kelton")), -1)
            << table;
        ASSERT_EQ(s.count(), 1) << table;
        EXPECT_EQ(s.shown().at(0).kind, MsgKind::Error);
        EXPECT_EQ(s.shown().at(0).lines().at(0), QStringLiteral("社員(funcRecordCount)"));
    }
    // Still 4 rows, so the DELETE in the table text did not run. The name is also accepted without
    // its extension.
    EXPECT_EQ(funcRecordCount(QStringLiteral("mSyain"), QString(), QStringLiteral("社員"), QStringLiteral("Kelton")), 4);
    removeAlias(QStringLiteral("Kelton"));
}

TEST_F(UFolder, PackGivesTheSpaceOfDeletedRowsBack)
{
    {
        Database db(path("DB/DAT001"));
        db.createTable({QStringLiteral("tBig.DB"), {fInteger(QStringLiteral("K")), fMemo(QStringLiteral("M"), 1)}, {}});
        // The recursive part counts i up to 2000. hex turns 500 random bytes into 1000 characters,
        // so the table takes about 2 MB.
        Query q(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                   "INSERT INTO tBig(K, M) SELECT i, hex(randomblob(500)) FROM n"));
        q.execSQL();
        // Deleting rows only marks their pages as free within the file, which keeps its size until
        // it is packed.
        Query(db, QStringLiteral("DELETE FROM tBig")).execSQL();
    }
    closeFolder(path("DB/DAT001"));
    // Rows may still be in the write-ahead file, so its size is added. If it doesn't exist,
    // QFileInfo gives 0.
    const qint64 before = QFileInfo(path("DB/DAT001/tables.sqlite3")).size()
                          + QFileInfo(path("DB/DAT001/tables.sqlite3-wal")).size();
    EXPECT_TRUE(funcTablePack(QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"), QStringLiteral("tBig.DB")));
    // Closed once more so that the size is read after the packed pages have reached the main file.
    closeFolder(path("DB/DAT001"));
    EXPECT_LT(QFileInfo(path("DB/DAT001/tables.sqlite3")).size(), before / 4);

    EXPECT_FALSE(funcTablePack(path("DB/DAT001"), QStringLiteral("tNone.DB")));
    EXPECT_FALSE(funcTablePack(path("DB/NoSuchFolder"), QStringLiteral("tBig.DB")));
    Database db(path("DB/DAT001"));
    Transaction tx(db);
    // Uses the overload that takes an open table. Packing is refused while a transaction is open
    // on the folder.
    EXPECT_FALSE(funcTablePack(path("DB/DAT001"), Table(db, QStringLiteral("tBig"))));
}

TEST_F(UFolder, RebuildKeepsTheRowsAndASideCopy)
{
    Database db(path("DB/DAT001"));
    db.createTable(keyed(QStringLiteral("tMeisai.DB")));
    fill(db, QStringLiteral("tMeisai"), 3);
    // Folder and table come in one path here, and the routine has to take them apart.
    EXPECT_TRUE(funcTableRebuild(QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001\\tMeisai.DB")));
    EXPECT_EQ(names(db, QStringLiteral("tMeisai")), (QStringList{"r1", "r2", "r3"}));
    // The rebuilt table must keep its primary index, not only its rows.
    EXPECT_EQ(db.tableDef(QStringLiteral("tMeisai")).indexes.size(), 1u);
    // The side copy is a table called backup in the Temp folder, with the same rows.
    EXPECT_EQ(names(Database(path("DB/Temp")), QStringLiteral("backup")), (QStringList{"r1", "r2", "r3"}));

    EXPECT_FALSE(funcTableRebuild(QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001\\tNone.DB")));
    // A bare table name has no folder part, so there is nothing to open and the call fails.
    EXPECT_FALSE(funcTableRebuild(QStringLiteral("tMeisai.DB")));
}

TEST(UFolderPlatform, NoProtectedDriveRoot)
{
    EXPECT_FALSE(funcVistaCheck());
    // Each text comes back unchanged, whatever the case of its drive letter and whether or not a
    // folder follows.
    for (const char* t : {"C:", "c:", "D:", "C:\\Data"})
        EXPECT_EQ(funcMyDocuments(QString::fromLatin1(t)), QString::fromLatin1(t));
}
