/*
 * Exercises saving a company folder to an archive and restoring one from it, with callbacks in
 * place of the archiver and the unpacker. decideSave picks a SaveKind, and saveData then hands its
 * callback either the folder itself or a copy cleared of the numbers. In the other direction,
 * restoreData has its callback fill the work folder, checks what arrived and exchanges it for the
 * company folder. Counting the callback's calls shows whether a refusal came before any work. The
 * restore tests release the shared company handle before a restore and open it again with
 * reconnect() before they query.
 */
#include "shell/core/DataSave.h"

#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/lha/archive.h"
#include "shell/core/DataFolderSwap.h"
#include "platform/db/EngineFiles.h"
#include "platform/testsupport/core/CompanyDrive.h"
#include "platform/testsupport/core/KilledWrite.h"
#include "platform/testsupport/core/OutsideTarget.h"
#include "shell/core/tests/AdminFixture.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <unistd.h>

namespace wd::admintest {
namespace {

using namespace admin;

// Gives one string per message box with its lines joined by commas, so expected texts in these
// tests have commas where the box has line breaks.
QStringList boxes(const MsgScript& script)
{
    QStringList out;
    for (const MsgScript::Shown& b : script.shown())
        out << b.lines().join(QLatin1Char(','));
    return out;
}

TEST(DataSaveDecision, OnlyAnAdministratorWithThePasswordSavesTheNumbers)
{
    // One row holds the situation, the button pressed and the result of the password prompt, then
    // the expected kind, number of boxes and whether the password was asked for.
    struct Case {
        bool hasNumbers;
        bool admin;
        std::vector<int> answers;
        bool password;
        SaveKind kind;
        int boxes;
        bool asked;
    };
    // Cancelling the question still saves, but without the numbers. Agreeing and then failing the
    // password saves nothing at all, so a wrong password does not quietly turn into a smaller
    // save. Only the two rows with Ok reach the password prompt.
    const Case cases[] = {
        {false, true, {}, true, SaveKind::AsIs, 0, false},
        {true, false, {}, true, SaveKind::WithoutNumbers, 1, false},
        {true, true, {MsgScript::Cancel}, true, SaveKind::WithoutNumbers, 1, false},
        {true, true, {MsgScript::Ok}, true, SaveKind::WithNumbers, 1, true},
        {true, true, {MsgScript::Ok}, false, SaveKind::Nothing, 1, true},
    };
    for (const Case& c : cases) {
        MsgScript script;
        // Answers are queued before the call because decideSave shows its box and needs the reply
        // while it runs.
        for (int a : c.answers)
            script.answer(a);
        bool asked = false;
        EXPECT_EQ(decideSave(c.hasNumbers, c.admin, [&] { asked = true; return c.password; }), c.kind);
        EXPECT_EQ(script.count(), c.boxes);
        EXPECT_EQ(asked, c.asked);
    }
}

class DataSaveTest : public CompanyFixture {
protected:
    // Stand-ins for sealed numbers: what must never reach an archive saved
    // without them.
    const QStringList sealed{QStringLiteral("SEALED-CORP-7f3a"), QStringLiteral("SEALED-PW-91c2"),
                             QStringLiteral("SEALED-EMP-0001"), QStringLiteral("SEALED-FAM-0001"),
                             QStringLiteral("SEALED-PAYEE-01"), QStringLiteral("SEALED-SPOUSE-1")};

    // Puts a recognisable text in each of the six number columns. The slot is copied last, so it
    // contains them too and a save that packed sub-folders would be found out.
    void SetUp() override
    {
        CompanyFixture::SetUp();
        setFirst(QStringLiteral("mKaisya"), {{QStringLiteral("MNUse"), true}, {QStringLiteral("MNum"), sealed[0]},
                                             {QStringLiteral("MNPW"), sealed[1]}});
        addRow(QStringLiteral("mSyain"), {{QStringLiteral("SearchKey"), 7}, {QStringLiteral("SyainCD"), QStringLiteral("0007")},
                                          {QStringLiteral("SyainNM"), QStringLiteral("山田 太郎")}, {QStringLiteral("Bumon"), 3},
                                          {QStringLiteral("MNum"), sealed[2]}});
        // An employee without a number: clearing the numbers must not write a deletion row for
        // this one.
        addRow(QStringLiteral("mSyain"), {{QStringLiteral("SearchKey"), 8}, {QStringLiteral("SyainCD"), QStringLiteral("0008")},
                                          {QStringLiteral("SyainNM"), QStringLiteral("番号 なし")}, {QStringLiteral("Bumon"), 3}});
        addRow(QStringLiteral("tFamily"), {{QStringLiteral("Syain"), 7}, {QStringLiteral("GroupKbn"), 1},
                                           {QStringLiteral("RowID"), 2}, {QStringLiteral("Name"), QStringLiteral("山田 花子")},
                                           {QStringLiteral("MNum"), sealed[3]}});
        addRow(QStringLiteral("tChoHou"), {{QStringLiteral("SearchKey"), 1}, {QStringLiteral("MNum"), sealed[4]}});
        addRow(QStringLiteral("tChoShi"), {{QStringLiteral("SearchKey"), 1}, {QStringLiteral("AssMNum"), sealed[5]}});
        // A backup slot holds the numbers as well.
        QDir().mkpath(backupSlotFolder(folder, 1));
        ASSERT_TRUE(copyFolderFiles(folder, backupSlotFolder(folder, 1)));
    }

    // Reads the six columns in the order of sealed, so the two lists can be compared directly.
    QStringList liveNumbers()
    {
        QStringList n;
        n << value(QStringLiteral("SELECT MNum FROM mKaisya")).toString()
          << value(QStringLiteral("SELECT MNPW FROM mKaisya")).toString()
          << value(QStringLiteral("SELECT MNum FROM mSyain WHERE SearchKey = 7")).toString()
          << value(QStringLiteral("SELECT MNum FROM tFamily")).toString()
          << value(QStringLiteral("SELECT MNum FROM tChoHou")).toString()
          << value(QStringLiteral("SELECT AssMNum FROM tChoShi")).toString();
        return n;
    }

    // Takes the database as an argument so that it can read the log of an unpacked archive. Empty
    // columns still leave their separators, which is why company-wide rows show four in a row
    // after the text.
    QStringList logRows(const db::Database& d)
    {
        QStringList rows;
        db::Query q(d, QStringLiteral("SELECT ProcessName, ProcessSub, SyainCode, SyainName, FuyouName, BumonKey, SyainKey,"
                                      " FRowID FROM tMNLog ORDER BY SearchKey"));
        for (q.open(); !q.eof(); q.next()) {
            QStringList f;
            for (int i = 0; i < 8; ++i)
                f << q.field(i).asString();
            rows << f.join(QLatin1Char('|'));
        }
        return rows;
    }

    const Operator op{QStringLiteral("0001"), QStringLiteral("山田"), QStringLiteral("PC01")};
};

TEST_F(DataSaveTest, ASaveWithoutNumbersArchivesACopyWithoutAnyAndNeverTouchesTheData)
{
    const QStringList before = liveNumbers();
    // Makes sure the numbers are there to begin with. Otherwise the later searches would find
    // nothing for the wrong reason.
    ASSERT_EQ(before, sealed);
    const int logBefore = count(QStringLiteral("tMNLog"));
    const QString archive = drive.path() + QStringLiteral("/ORVELANDB.LZH");
    QStringList during;
    MsgScript script;
    const bool saved = saveData(folder, SaveKind::WithoutNumbers, op, [&](const QString& f) {
        // The live data is read while the archive is being made. Comparing only afterwards would
        // miss a save that clears the numbers in place and puts them back.
        during = liveNumbers();
        // Canonical paths are compared so that a different spelling or a link cannot make the live
        // folder look like a copy.
        EXPECT_NE(QDir(f).canonicalPath(), QDir(folder).canonicalPath());
        lha::createArchive(archive, f);
        return true;
    });
    EXPECT_TRUE(saved);
    EXPECT_TRUE(boxes(script).isEmpty()) << boxes(script).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(during, sealed);
    EXPECT_EQ(liveNumbers(), sealed);
    // The live log gains one row, about the save. The deletion rows checked further down belong to
    // the archived copy's log.
    EXPECT_EQ(count(QStringLiteral("tMNLog")), logBefore + 1);
    // The newest row comes first in this order, and value() reads that one.
    EXPECT_EQ(value(QStringLiteral("SELECT ProcessSub FROM tMNLog ORDER BY SearchKey DESC")).toString(),
              QStringLiteral("マイナンバー情報を含めずに保存しました。"));
    // The copy is gone again.
    EXPECT_TRUE(QDir(paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Temp")))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                    .filter(QStringLiteral("DataSave"))
                    .isEmpty());

    // Read back by an LHA reader of its own.
    const QString lha = QStandardPaths::findExecutable(QStringLiteral("lha"));
    ASSERT_FALSE(lha.isEmpty()) << "lhasa is installed by scripts/setup";
    const QString out = drive.path() + QStringLiteral("/unpacked");
    QDir().mkpath(out);
    QProcess x;
    x.setWorkingDirectory(out);
    x.start(lha, {QStringLiteral("xf"), archive});
    ASSERT_TRUE(x.waitForFinished(60000));
    ASSERT_EQ(x.exitCode(), 0) << x.readAllStandardOutput().toStdString();
    QStringList names;
    QDirIterator it(out, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        names << QDir(out).relativeFilePath(path);
        // The raw bytes are searched, not the columns. SQLite can leave deleted or overwritten
        // values in unused parts of its file, and a query would not show them.
        const QByteArray bytes = readFile(path);
        for (const QString& s : sealed)
            EXPECT_FALSE(bytes.contains(s.toLatin1())) << s.toStdString() << " in " << path.toStdString();
    }
    // Just the table file may be in the archive: no backup slot, which would bring the numbers
    // along, and no lock file or journal.
    EXPECT_EQ(names, QStringList{QStringLiteral("tables.sqlite3")});

    const db::Database unpacked(out);
    db::Query k(unpacked, QStringLiteral("SELECT MNUse FROM mKaisya"));
    k.open();
    EXPECT_FALSE(k.field(0).asBoolean());
    // Rows that concern the whole company have -1 for the department, the employee and the family
    // row.
    const QString none = QStringLiteral("-1|-1|-1");
    const QStringList rows = logRows(unpacked);
    // Checked first because the start index passed to mid() below would be negative with fewer
    // than five rows.
    ASSERT_GE(rows.size(), 5);
    // Clearing logs three company rows, then employee 0007 and that employee's family member,
    // whose last column is the RowID 2 from SetUp. Employee 0008 had no number and gets no row,
    // and the numbers in tChoHou and tChoShi add none to these last five.
    EXPECT_EQ(rows.mid(rows.size() - 5),
              (QStringList{QStringLiteral("メイン|マイナンバーを使用しないに変更されました。||||") + none,
                           QStringLiteral("メイン|会社の法人番号又は個人番号が削除されました。||||") + none,
                           QStringLiteral("メイン|マイナンバー編集用パスワードが削除されました。||||") + none,
                           QStringLiteral("メイン|社員[0007:山田 太郎] の個人番号が削除されました。|0007|山田 太郎||3|7|-1"),
                           QStringLiteral("メイン|扶養[0007:山田 太郎-山田 花子] の個人番号が削除されました。|0007|山田 太郎|山田 花子|3|7|2")}));
    db::closeFolder(out);
}

TEST_F(DataSaveTest, AFailedArchiveLogsNothingAndLeavesTheData)
{
    const int logBefore = count(QStringLiteral("tMNLog"));
    MsgScript script;
    // The callback's false becomes the result of saveData. The log row is written only after the
    // archive has succeeded, so a failed save leaves no entry claiming one.
    EXPECT_FALSE(saveData(folder, SaveKind::WithoutNumbers, op, [](const QString&) { return false; }));
    EXPECT_EQ(liveNumbers(), sealed);
    EXPECT_EQ(count(QStringLiteral("tMNLog")), logBefore);
}

TEST_F(DataSaveTest, ASaveWithNumbersArchivesTheDataFolderAfterItsLogRow)
{
    QString archived;
    QString lastRow;
    // Here the callback gets the live folder itself, so the log row must be written before it
    // runs. Only then does the archive contain the record of its own making.
    EXPECT_TRUE(saveData(folder, SaveKind::WithNumbers, op, [&](const QString& f) {
        archived = f;
        // The archiver finds the folder without our connections.
        EXPECT_FALSE(db::isFolderOpen(f));
        db::Query q(db::Database(f), QStringLiteral("SELECT ProcessSub FROM tMNLog ORDER BY SearchKey DESC"));
        q.open();
        lastRow = q.field(0).asString();
        q.close();
        // Closes what the callback has opened, so the folder is left as it was handed over.
        db::closeFolder(f);
        return true;
    }));
    EXPECT_EQ(archived, folder);
    EXPECT_EQ(lastRow, QStringLiteral("マイナンバー情報を含めて保存しました。"));
    int calls = 0;
    // The comma expression counts the call and then yields true, so the false result can only come
    // from saveData itself. The count of 0 shows that the callback was not reached.
    EXPECT_FALSE(saveData(folder, SaveKind::Nothing, op, [&](const QString&) { return ++calls, true; }));
    EXPECT_EQ(calls, 0);
}

// Another user who may write into a shared company folder, but may touch
// none of the operator's own files, plants a rollback journal there (mode
// 0666) naming one of them as its super-journal. The operator's next save
// is refused, naming the journal and the file it names, and his file holds
// what it held.
TEST_F(DataSaveTest, AJournalAnotherUserPlantedNamingAFileOfTheOperatorIsRefusedAndTheFileStays)
{
    // Giving a file to another user takes super-user rights, so the test is skipped without them.
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user is played by a process that gives up the super-user's rights";
    // The fixture's own connection has to be gone before the write is staged, as the journal is
    // meant to be found by the next opening.
    company = db::Database();
    db::closeFolder(folder);
    const wd::test::KilledWrite killed(folder, QStringLiteral("DELETE FROM mSyain"));
    ASSERT_TRUE(killed.isValid());
    killed.undo();
    // Each hexadecimal digit is one class of users in Qt's flags, so 0x7777 allows everyone to
    // read, write and enter the folder. The other user needs that to create the journal.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
    const wd::test::OutsideTarget operatorsOwn;
    ASSERT_TRUE(killed.plantAsAnotherUser(QFile::encodeName(operatorsOwn.file())));
    // Confirms that the journal belongs to the other user. If it were the operator's own, the
    // refusal would prove something else.
    ASSERT_EQ(QFileInfo(killed.journal()).ownerId(), 65534u);
    int archived = 0;
    {
        MsgScript script;
        EXPECT_FALSE(saveData(folder, SaveKind::AsIs, op, [&](const QString&) { return ++archived, true; }));
        // The box must be the one refusal that names both files, built here by the same function
        // from the journal's resolved path and the target file.
        EXPECT_EQ(boxes(script), QStringList{db::detail::journalRefusal(QFileInfo(killed.journal()).canonicalFilePath(),
                                                                         db::detail::NamedFile::Outside, operatorsOwn.file())});
    }
    EXPECT_EQ(archived, 0);
    EXPECT_TRUE(operatorsOwn.untouched()) << operatorsOwn.difference().toStdString();
    EXPECT_TRUE(QFileInfo::exists(killed.journal()));
    // The journal goes before the company is opened, since an opening with it in place would meet
    // the same refusal.
    QFile::remove(killed.journal());
    company = db::Database(folder);
    // The staged write was a deletion of all employees, so finding the number of employee 7 shows
    // that none of it took effect.
    EXPECT_EQ(liveNumbers(), sealed) << "the company opens as it stood";
}

// Adds a second copy of the company in saved, which plays the archive's content, and the work
// folder into which it is unpacked. Tests alter the copy with inSaved() and pass unpack() to
// restoreData.
class DataRestoreTest : public DataSaveTest {
protected:
    void SetUp() override
    {
        DataSaveTest::SetUp();
        work = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Db\\Temp"));
        saved = drive.path() + QStringLiteral("/saved");
        QDir().mkpath(saved);
        // Copied after the base set-up, so the saved data starts with the same numbers and log as
        // the live data.
        ASSERT_TRUE(copyFolderFiles(folder, saved));
    }

    // Changes the saved data: what an archive made earlier holds.
    void inSaved(const QString& sql)
    {
        db::Database d(saved);
        d.execSQL(sql);
        // The handle is let go before the folder is closed, so the change is complete in the file
        // when unpack() copies it.
        d = db::Database();
        db::closeFolder(saved);
    }

    // Builds a callback that reports the given mode through its argument and copies the saved
    // files into the work folder. In the tests below the log of the replaced data survives with
    // "2" and is dropped with "3".
    std::function<bool(QString&)> unpack(const QString& mode)
    {
        return [this, mode](QString& m) {
            m = mode;
            return copyFolderFiles(saved, work);
        };
    }

    // Contents by relative path, as a measure of whether a restore changed anything. The
    // connection is dropped on the way, so reconnect() must come before the next query on company.
    QMap<QString, QByteArray> snapshot()
    {
        company = db::Database();
        db::closeFolder(folder);
        QMap<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (QFileInfo(path).fileName() != QLatin1String(db::kLockFileName))
                files.insert(QDir(folder).relativeFilePath(path), readFile(path));
        }
        return files;
    }

    void reconnect()
    {
        dm->procKeltonConnect(QString::fromLatin1(kDataPas));
        company = dm->dbDatabase1;
    }

    // Lists the log texts in key order, which makes both the content and the sequence of a merged
    // log visible.
    QStringList subs()
    {
        QStringList rows;
        db::Query q(company, QStringLiteral("SELECT ProcessSub FROM tMNLog ORDER BY SearchKey"));
        for (q.open(); !q.eof(); q.next())
            rows << q.field(0).asString();
        return rows;
    }

    QString work;
    QString saved;
};

TEST_F(DataRestoreTest, TheLogOfTheReplacedDataIsKeptForTheSameCompanyOnly)
{
    // The saved side gets a log row of its own and a changed month. The live side gets a different
    // row below, so each can be told apart in the merged log.
    inSaved(QStringLiteral("INSERT INTO tMNLog (AppKbn, ProcessName, ProcessDate, ProcessSub, BumonKey, SyainKey, FRowID)"
                           " VALUES (1, 'テスト', '2016-01-06 09:00:00', '保存のみ', 0, -1, -1);"
                           " UPDATE mSimeSikyu SET KyuyoSyoriMM = 4"));
    addRow(QStringLiteral("tMNLog"), {{QStringLiteral("ProcessSub"), QStringLiteral("現在のみ")}, {QStringLiteral("AppKbn"), 1}});
    writeFile(backupSlotFolder(folder, 2) + QStringLiteral("/old.txt"), "old");
    // Has to be read before company is released, since it queries through that handle.
    const QStringList current = subs();
    const QString restored = QStringLiteral("マイナンバー情報が含まれているデータが復元されました。");

    company = db::Database();
    {
        MsgScript script;
        EXPECT_EQ(restoreData(folder, work, op, unpack(QStringLiteral("2"))), DataRestoreOutcome::Restored);
        EXPECT_EQ(boxes(script), QStringList{QStringLiteral("復元が終了しました。")});
    }
    reconnect();
    // The result is the current log, then the row only the archive had, then the note about the
    // restore. Rows present on both sides are not doubled.
    EXPECT_EQ(subs(), current + QStringList({QStringLiteral("保存のみ"), restored}));
    // Only the log is merged. The other data comes from the archive, as the month of 4 shows.
    EXPECT_EQ(value(QStringLiteral("SELECT KyuyoSyoriMM FROM mSimeSikyu")).toInt(), 4);
    // The sub-folders stay, emptied, as the archive brings none.
    EXPECT_TRUE(QFileInfo(backupSlotFolder(folder, 2)).isDir());
    EXPECT_FALSE(QFileInfo::exists(backupSlotFolder(folder, 2) + QStringLiteral("/old.txt")));
    EXPECT_FALSE(QFileInfo::exists(backupSlotFolder(folder, 1) + QStringLiteral("/tables.sqlite3")));
    // A successful restore also clears the unpacked files from the work folder.
    EXPECT_TRUE(QDir(work).entryList(QDir::Files).isEmpty());

    // Another company's archive brings its own log only.
    const QStringList savedLog = [&] {
        // Read from the saved folder directly, before the restore, so the expected list does not
        // depend on the code under test. It is closed again because unpack() copies these files
        // next.
        QStringList rows;
        db::Query q(db::Database(saved), QStringLiteral("SELECT ProcessSub FROM tMNLog ORDER BY SearchKey"));
        for (q.open(); !q.eof(); q.next())
            rows << q.field(0).asString();
        db::closeFolder(saved);
        return rows;
    }();
    company = db::Database();
    {
        MsgScript script;
        EXPECT_EQ(restoreData(folder, work, op, unpack(QStringLiteral("3"))), DataRestoreOutcome::Restored);
    }
    reconnect();
    // The row found only in the replaced data is gone, and so is the note from the first restore.
    // What remains is the archive's log and one new note.
    EXPECT_EQ(subs(), savedLog + QStringList({restored}));
}

TEST_F(DataRestoreTest, RefusedAndFailedRestoresLeaveTheFolderAsItWas)
{
    // The archive now says that numbers are not in use while the live company has them. Restoring
    // it would lose them, which is the case to be refused.
    inSaved(QStringLiteral("UPDATE mKaisya SET MNUse = 0, MNum = '', MNPW = ''"));
    // One snapshot serves the whole test: after the refusal, each of the three failures and the
    // cancelled restore, the folder must equal this one.
    const auto before = snapshot();
    {
        MsgScript script;
        EXPECT_EQ(restoreData(folder, work, op, unpack(QStringLiteral("2"))), DataRestoreOutcome::Refused);
        EXPECT_EQ(boxes(script),
                  QStringList{QStringLiteral("復元先データにはマイナンバー情報が含まれている為、復元できません。")});
    }
    EXPECT_EQ(snapshot(), before);

    // Setting the flag alone is enough to get past the refusal, although the number columns in the
    // saved data are still empty. The failures below are then reached.
    inSaved(QStringLiteral("UPDATE mKaisya SET MNUse = 1"));
    // The new folder cannot be made, a file copied into it does not reach
    // the disk, the exchange fails.
    for (const safefile::Step step : {safefile::Step::Create, safefile::Step::SyncFile, safefile::Step::Exchange}) {
        // The hook makes one chosen step fail. For SyncFile it also looks at the path, so a sync
        // of some other file does not set it off and the failure falls on a file in the new
        // folder.
        safefile::setFaultHook([step](safefile::Step s, const QString& path) {
            return s == step && (step != safefile::Step::SyncFile || path.contains(QLatin1String("/.DAT001.new-")));
        });
        MsgScript script;
        const DataRestoreOutcome outcome = restoreData(folder, work, op, unpack(QStringLiteral("2")));
        // Taken away right after the call, before any assertion can leave the test and before
        // snapshot() works on the files.
        safefile::setFaultHook({});
        EXPECT_EQ(outcome, DataRestoreOutcome::Failed) << safefile::stepName(step);
        // The failure names what failed, the new folder made beside the
        // data, and why.
        ASSERT_EQ(boxes(script).size(), 1);
        // The first two lines say that the restore failed and that the data is as it was. The
        // third must contain the new folder's path, which starts with the data folder's name
        // behind a dot and lies beside it.
        const QString box = boxes(script).at(0);
        EXPECT_TRUE(box.startsWith(QStringLiteral("復元に失敗しました。,復元先のデータは元のままです。,"))) << box.toStdString();
        EXPECT_TRUE(box.contains(QLatin1Char('<') + QFileInfo(folder).absolutePath() + QStringLiteral("/.DAT001.new-")))
            << box.toStdString();
        EXPECT_EQ(snapshot(), before) << safefile::stepName(step);
    }

    MsgScript script;
    // An unpacker that returns false counts as the user stopping: the outcome is Cancelled, no box
    // appears and nothing changes.
    const auto nothing = [](QString&) { return false; };
    EXPECT_EQ(restoreData(folder, work, op, nothing), DataRestoreOutcome::Cancelled);
    EXPECT_EQ(script.count(), 0);
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace wd::admintest

namespace wd::admintest {
namespace {

TEST_F(DataRestoreTest, AFolderWithoutACompanyIsNeverReplaced)
{
    // An empty data folder setting resolves to the product folder.
    int unpacked = 0;
    MsgScript script;
    // A folder without company tables is turned down by the restore, the slot restore and the save
    // alike, each with the same box. Since the callback is not called in any of them, the check
    // comes before unpacking or archiving.
    EXPECT_EQ(restoreData(product, work, op, [&](QString&) { return ++unpacked, true; }), DataRestoreOutcome::Failed);
    EXPECT_EQ(restoreBackupSlot(product, 1, op), RestoreOutcome::Failed);
    EXPECT_FALSE(saveData(product, SaveKind::AsIs, op, [&](const QString&) { return ++unpacked, true; }));
    EXPECT_EQ(unpacked, 0);
    EXPECT_EQ(boxes(script), QStringList(3, QStringLiteral("このフォルダにはデータが存在しません。")));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/tables.sqlite3")).exists());
}

}  // namespace
}  // namespace wd::admintest

namespace wd::admintest {
namespace {

// A company folder copied by linking its files (cp -al, as backup tools
// make snapshots): written in place, the snapshot would change with it.
// The save and both restores refuse it with the message that says how to
// give the files names of their own, and nothing of the snapshot changes.
TEST_F(DataRestoreTest, ACompanyWhoseFilesAreASnapshotsTooIsRefusedSayingWhatToDo)
{
    company = db::Database();
    db::closeFolder(folder);
    // This local name hides the snapshot() method of the fixture, so the comparison uses the
    // helper from the test support instead.
    const QString snapshot = drive.path() + QStringLiteral("/snapshot");
    // With -l, cp makes hard links, so both folders share the same files on disk and a write
    // through one name appears under the other.
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-al"), folder, snapshot}), 0);
    const auto before = wd::test::folderSnapshot(snapshot);
    int unpacked = 0;
    MsgScript script;
    // The callback would unpack successfully if it were called, so the failure has to come from
    // the check on the folder. The count confirms that it was not called.
    EXPECT_EQ(restoreData(folder, work, op, [&](QString& m) { return ++unpacked, unpack(QStringLiteral("2"))(m); }),
              DataRestoreOutcome::Failed);
    EXPECT_EQ(restoreBackupSlot(folder, 1, op), RestoreOutcome::Failed);
    EXPECT_FALSE(saveData(folder, SaveKind::AsIs, op, [&](const QString&) { return ++unpacked, true; }));
    EXPECT_EQ(unpacked, 0);
    // All three operations give the same text, naming the table file whose content has a second
    // name.
    EXPECT_EQ(boxes(script), QStringList(3, safefile::hardLinkRefusal(folder + QStringLiteral("/tables.sqlite3"))));
    EXPECT_EQ(wd::test::folderSnapshot(snapshot), before);
}

// A company folder that is itself a link: a restore would put a folder of
// its own in the link's place and leave where it leads with the old data.
// Both restores refuse it, naming the link and where it leads, before the
// archive is unpacked, and the link and its data stay as they are.
TEST_F(DataRestoreTest, ACompanyFolderThatIsALinkIsNeverReplaced)
{
    // The connection is closed before the folder is moved, so no open handle keeps pointing at the
    // files under their old path.
    company = db::Database();
    db::closeFolder(folder);
    const QString away = drive.path() + QStringLiteral("/away");
    ASSERT_TRUE(QDir().rename(folder, away));
    ASSERT_TRUE(QFile::link(away, folder));
    // Read through the link, so it records the data at the target. The comparison at the end
    // covers that same data.
    const auto before = snapshot();
    const QString refusal = QStringLiteral("復元先のデータのフォルダがリンクのため、復元できません。,<%1>,リンク先：<%2>,"
                                           "リンク先のフォルダをデータとして登録してから復元して下さい。")
                                .arg(folder, QFileInfo(away).canonicalFilePath());
    int unpacked = 0;
    MsgScript script;
    EXPECT_EQ(restoreData(folder, work, op, [&](QString& m) { return ++unpacked, unpack(QStringLiteral("2"))(m); }),
              DataRestoreOutcome::Refused);
    // A linked folder counts as Refused in both restores, unlike the folder without a company or
    // with shared files, where they return Failed.
    EXPECT_EQ(restoreBackupSlot(folder, 1, op), RestoreOutcome::Refused);
    EXPECT_EQ(unpacked, 0);
    EXPECT_EQ(boxes(script), QStringList(2, refusal));
    // Shows that the link itself was not exchanged for a real folder. The snapshot alone could not
    // tell, because it looks the same either way.
    EXPECT_TRUE(QFileInfo(folder).isSymLink());
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace wd::admintest
