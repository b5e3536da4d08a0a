/*
 * Runs safe file writes, folder replacements, work claims and link guards on real temporary
 * folders, and checks after each which content stands at the target and what is left beside it.
 * Failures inside this process come from a hook that Fault installs and its destructor clears.
 * Kills come from a helper role of this same program, which pauses at a chosen step so that the
 * parent can end it there and look at the disk. The folder tests share a fixture whose snapshot of
 * the old content is the measure of "nothing changed", so a test that lets the new folder in has
 * to restore the old one before its next round.
 */
#include "platform/core/safefile.h"

#include "platform/core/workstation.h"

#include "platform/testsupport/core/CompanyDrive.h"
#include "platform/testsupport/core/FileBytes.h"
#include "platform/testsupport/core/HelperProcess.h"
#include "platform/testsupport/core/OutsideTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <utility>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace wd;
using namespace wd::safefile;
using wd::test::fileBytes;
using wd::test::folderEntries;
using wd::test::putFile;
using wd::test::folderSnapshot;

namespace {

// The number of a process of this host that has ended.
pid_t endedProcess()
{
    // The child leaves by _exit, so it runs none of the test program's exit handlers and flushes
    // none of its buffers a second time. Waiting for it reaps it; without that its number would
    // still belong to a zombie process.
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// Fails the given step (on any path, or on the one path named) while it
// lives.
class Fault {
public:
    // A true answer from the hook makes the step fail. An empty path matches any path, otherwise
    // the path must be equal, not just begin alike.
    explicit Fault(Step step, const QString& onPath = QString())
    {
        setFaultHook([=](Step s, const QString& path) { return s == step && (onPath.isEmpty() || path == onPath); });
    }
    // This clears the hook instead of putting an earlier one back, so a Fault must not be nested
    // in another.
    ~Fault() { setFaultHook({}); }
};

// Builds the folder the tests replace: two files and a sub-folder.
bool fillNew(const QString& staging)
{
    // The names share nothing with the old folder but tables.sqlite3, so a merge of old and new
    // shows up as well as a missing copy.
    putFile(staging + QStringLiteral("/tables.sqlite3"), "new tables");
    putFile(staging + QStringLiteral("/Backup01/Bak01"), "new backup");
    return true;
}

class SafeFolder : public ::testing::Test {
protected:
    // Each test gets a fresh folder and a snapshot of it. The snapshot maps relative paths to
    // contents and holds no permissions, which is why those are compared separately.
    void SetUp() override
    {
        target = dir.filePath(QStringLiteral("DAT001"));
        makeOld();
        old = folderSnapshot(target);
    }

    // Also called in the middle of a test, once the new folder has taken the target's place, so it
    // first removes whatever stands there.
    void makeOld()
    {
        QDir(target).removeRecursively();
        putFile(target + QStringLiteral("/tables.sqlite3"), "old tables");
        putFile(target + QStringLiteral("/PARADOX.LCK"), "old lock");
        // This is mode 0750, which a folder made under the common umask of 022 would not get by
        // itself. A replacement that forgot to carry the mode over is therefore noticed.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                          | QFile::ExeGroup);
    }

    QTemporaryDir dir;
    QString target;
    QMap<QString, QByteArray> old;
};

}  // namespace

TEST(SafeFile, WritesWholeFilesAndKeepsTheirPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mOperator.db"));
    writeFile(path, "first");
    EXPECT_EQ(fileBytes(path), QByteArray("first"));

    ::chmod(QFile::encodeName(path).constData(), 0640);
    // The second write meets a file whose mode was changed to 0640. As the write puts another file
    // in its place, the mode survives only if it is carried over.
    writeFile(path, "second, longer");
    EXPECT_EQ(fileBytes(path), QByteArray("second, longer"));
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    const QString copy = dir.filePath(QStringLiteral("copy.db"));
    copyFile(path, copy);
    EXPECT_EQ(fileBytes(copy), QByteArray("second, longer"));
    EXPECT_EQ(folderEntries(dir.path()), (QStringList{"copy.db", "mOperator.db"})) << "nothing left beside";
}

TEST(SafeFile, AFailureAtAnyStepLeavesTheOldFileAndNoTemporary)
{
    // These steps come before the new file has taken the name, so a failure at one of them must
    // leave the old content and clear the temporary file away.
    for (const Step step : {Step::Create, Step::Write, Step::SyncFile, Step::Rename}) {
        SCOPED_TRACE(stepName(step));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("target.txt"));
        putFile(path, "old");
        {
            Fault fault(step);
            try {
                writeFile(path, "new");
                // This records a failure without throwing, so a write that wrongly succeeds is
                // reported and the checks below still run.
                ADD_FAILURE() << "no error";
            } catch (const Error& e) {
                EXPECT_EQ(e.step(), step);
            }
        }
        EXPECT_EQ(fileBytes(path), QByteArray("old"));
        EXPECT_EQ(folderEntries(dir.path()), QStringList{"target.txt"});
    }
    // The folder's sync comes after the rename: the new file is whole.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("target.txt"));
    putFile(path, "old");
    {
        // The write still throws here although the new content is in place. A caller must not take
        // an Error from writeFile to mean that the old file is still there.
        Fault fault(Step::SyncFolder);
        EXPECT_THROW(writeFile(path, "new"), Error);
    }
    EXPECT_EQ(fileBytes(path), QByteArray("new"));
    EXPECT_EQ(folderEntries(dir.path()), QStringList{"target.txt"});
}

TEST(SafeFile, PlacesAFileMadeBesideAndKeepsBothWhenAStepFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tables.sqlite3"));
    // Unlike the temporary file of writeFile, this one is made by the caller and stays the
    // caller's until it is placed. A failed placeFile therefore leaves it for another attempt.
    const QString ready = dir.filePath(QStringLiteral(".tables.sqlite3.copy-1"));
    putFile(path, "old");
    for (const Step step : {Step::SyncFile, Step::Rename}) {
        SCOPED_TRACE(stepName(step));
        putFile(ready, "new");
        // The fault lasts to the end of the round, and is gone before the call after the loop,
        // which has to succeed with the same ready file.
        Fault fault(step);
        EXPECT_THROW(placeFile(ready, path), Error);
        EXPECT_EQ(fileBytes(path), QByteArray("old"));
        EXPECT_EQ(fileBytes(ready), QByteArray("new")) << "left for the caller";
    }
    placeFile(ready, path);
    EXPECT_EQ(fileBytes(path), QByteArray("new"));
    EXPECT_EQ(folderEntries(dir.path()), QStringList{"tables.sqlite3"});
}

TEST(SafeFile, AFailureNamesTheSystemsErrorNumber)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("target.txt"));
    putFile(path, "old");
    putFile(dir.filePath(QStringLiteral("plain")), "a file, not a folder");
    // Turns an act into the step and error number it failed with. An act that does not fail gives
    // Fill and -1, a pair that none of the expectations below accept.
    const auto failure = [](const std::function<void()>& act) -> std::pair<Step, int> {
        try {
            act();
        } catch (const Error& e) {
            return {e.step(), e.systemError()};
        }
        return {Step::Fill, -1};
    };
    // "plain" is a file, so nothing can be opened below it and the system answers ENOTDIR.
    EXPECT_EQ(failure([&] { copyFile(path, dir.filePath(QStringLiteral("plain/copy"))); }),
              std::make_pair(Step::Create, ENOTDIR));
    // A source that cannot be opened is reported under Create too; the step alone does not tell
    // whether the source or the target was at fault, but the number here is ENOENT.
    EXPECT_EQ(failure([&] { copyFile(dir.filePath(QStringLiteral("missing")), path); }),
              std::make_pair(Step::Create, ENOENT));
    {
        Fault fault(Step::Write);
        // The hook refuses the step without any system call having failed, so there is no error
        // number to pass on and 0 stands for that.
        EXPECT_EQ(failure([&] { writeFile(path, "new"); }), std::make_pair(Step::Write, 0)) << "a refused step has none";
    }
    EXPECT_EQ(fileBytes(path), QByteArray("old"));
}

TEST(SafeFile, AWriterThatGivesUpLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("target.txt"));
    putFile(path, "old");
    // The write returns 4, the bytes taken, and 4 < 0 is false. The writer thus reports failure
    // after it has already put half of the content into the temporary file.
    EXPECT_THROW(writeFileWith(path, [](QFileDevice& f) { return f.write("half") < 0; }), Error);
    // A writer's own exception must reach the caller with its type kept, not wrapped in an Error,
    // and the temporary file must go all the same.
    EXPECT_THROW(writeFileWith(path,
                               [](QFileDevice& f) -> bool {
                                   f.write("half");
                                   throw std::runtime_error("disk full");
                               }),
                 std::runtime_error);
    EXPECT_THROW(copyFile(dir.filePath(QStringLiteral("missing")), path), Error);
    EXPECT_EQ(fileBytes(path), QByteArray("old"));
    EXPECT_EQ(folderEntries(dir.path()), QStringList{"target.txt"});
}

TEST_F(SafeFolder, ReplacesTheWholeFolderWithItsPermissions)
{
    const auto perms = QFile::permissions(target);
    ASSERT_TRUE(replaceFolder(target, fillNew));
    // PARADOX.LCK is no longer there: the folder is replaced as a whole, and files missing from
    // the new one are not kept.
    EXPECT_EQ(folderSnapshot(target), (QMap<QString, QByteArray>{{"Backup01/Bak01", "new backup"},
                                                                 {"tables.sqlite3", "new tables"}}));
    EXPECT_EQ(QFile::permissions(target), perms);
    EXPECT_EQ(folderEntries(dir.path()), QStringList{"DAT001"});

    // A folder not there yet, under a parent not there yet.
    const QString fresh = dir.filePath(QStringLiteral("Server/DAT002"));
    // With no former folder there is nothing to exchange with or to copy permissions from, and
    // Server has to be made first.
    ASSERT_TRUE(replaceFolder(fresh, fillNew));
    EXPECT_EQ(fileBytes(fresh + QStringLiteral("/tables.sqlite3")), QByteArray("new tables"));
    EXPECT_EQ(folderEntries(dir.filePath(QStringLiteral("Server"))), QStringList{"DAT002"});
}

TEST_F(SafeFolder, AFillThatGivesUpLeavesTheFolder)
{
    // A fill that returns false is an orderly refusal: replaceFolder answers false and throws
    // nothing. An exception from the fill, as in the next call, passes through unchanged. In both
    // cases the half-filled staging folder is removed.
    EXPECT_FALSE(replaceFolder(target, [](const QString& staging) {
        putFile(staging + QStringLiteral("/half"), "x");
        return false;
    }));
    EXPECT_THROW(replaceFolder(target,
                               [](const QString& staging) -> bool {
                                   putFile(staging + QStringLiteral("/half"), "x");
                                   throw std::runtime_error("copy failed");
                               }),
                 std::runtime_error);
    EXPECT_EQ(folderSnapshot(target), old);
    EXPECT_EQ(folderEntries(dir.path()), QStringList{"DAT001"});
}

TEST_F(SafeFolder, AFailureAtAnyStepLeavesTheOldFolder)
{
    // Up to and including the exchange the work goes on in the staging folder, so a failure at any
    // of these steps must leave the target as it was. A refused Exchange throws as well.
    for (const Step step : {Step::Create, Step::Fill, Step::SyncFile, Step::SyncFolder, Step::Exchange}) {
        SCOPED_TRACE(stepName(step));
        {
            Fault fault(step);
            // fillNew itself succeeds each time; in the Fill round it is the hook that makes the
            // step fail.
            EXPECT_THROW(replaceFolder(target, fillNew), Error);
        }
        EXPECT_EQ(folderSnapshot(target), old);
        EXPECT_EQ(folderEntries(dir.path()), QStringList{"DAT001"});
    }
}

TEST_F(SafeFolder, TheSwapWithoutExchangePutsTheOldBackWhenTheSecondRenameFails)
{
    for (const bool exchange : {true, false}) {
        SCOPED_TRACE(exchange);
        const QString ready = dir.filePath(QStringLiteral(".DAT001.new"));
        ASSERT_TRUE(fillNew(ready));
        // The snapshot is taken before any swap, so that later checks can tell the new content by
        // itself wherever it has moved.
        const auto fresh = folderSnapshot(ready);
        if (!exchange) {
            // The target is moved aside, then the new folder fails to move in.
            Fault fault(Step::Rename, ready);
            EXPECT_THROW(swapFolderIntoPlace(ready, target, false), Error);
            EXPECT_EQ(folderSnapshot(target), old);
            EXPECT_EQ(folderSnapshot(ready), fresh);
            EXPECT_EQ(folderEntries(dir.path()), (QStringList{".DAT001.new", "DAT001"}));
        }
        // Both ways of swapping must end alike: the new content at the target, the old in ready.
        // In the second round this also shows that the failed attempt before it left both folders
        // fit for another try.
        swapFolderIntoPlace(ready, target, exchange);
        EXPECT_EQ(folderSnapshot(target), fresh);
        EXPECT_EQ(folderSnapshot(ready), old) << "the former content waits in ready";
        EXPECT_EQ(folderEntries(dir.path()), (QStringList{".DAT001.new", "DAT001"}));
        // Swapping again returns the old folder to the target, so the next round starts from the
        // same state and its comparison with the snapshot holds.
        swapFolderIntoPlace(ready, target, exchange);  // back again
        EXPECT_EQ(folderSnapshot(target), old);
        QDir(ready).removeRecursively();
    }
}

// ---------------------------------------------------------------- killed

// Roles of this program for the tests below: each starts a safe write or
// folder replacement and stops at the given step until it is killed.
WD_TEST_HELPER(SafeFileStopAt)
{
    // The arguments are, in order, the step's number, the mode, the target, the ready folder and a
    // path prefix. The last may be left out: value() then gives an empty string, which matches any
    // path, where at() would be out of range.
    const Step stop = Step(args.at(0).toInt());
    const QString onPath = args.value(4);
    setFaultHook([stop, onPath](Step s, const QString& path) {
        // A prefix is compared here, not the whole path as in Fault, because the parent cannot
        // know the full name of a staging folder that this process makes for itself.
        if (s == stop && (onPath.isEmpty() || path.startsWith(onPath))) {
            // The signal tells the parent that the step has been reached but not carried out; the
            // process then sleeps inside the hook, with its files as they are, until it is killed.
            wd::test::helperReady();
            ::pause();
        }
        return false;
    });
    if (args.at(1) == QLatin1String("file")) {
        // The content is 1 << 20, or 1048576, bytes.
        writeFile(args.at(2), QByteArray(1 << 20, 'n'));
    } else if (args.at(1) == QLatin1String("nested")) {
        // A folder copy inside the staging of a replacement, as the data
        // folder's replacement copies the new company into its staging.
        replaceFolder(args.at(2), [](const QString& staging) { return replaceFolder(staging, fillNew); });
    } else if (args.at(1) == QLatin1String("claim")) {
        // This mode does not depend on the hook: it gives the signal itself once the copy is
        // written. The claim is still alive during the pause, so the kill keeps its destructor
        // from emptying the folder.
        const WorkClaim claim(args.at(2));
        putFile(args.at(2) + QStringLiteral("/tables.sqlite3"), "a copy with its numbers");
        wd::test::helperReady();
        ::pause();
    } else if (args.at(1) == QLatin1String("replace")) {
        replaceFolder(args.at(2), fillNew);
    } else {
        // "-": a staging folder of this process, as replaceFolder makes one.
        QString ready = args.at(3);
        // The staging folder has to be made by this process, so that after the kill its writer is
        // a dead process and recovery may remove it. A folder handed in by the parent would not
        // show that.
        if (ready == QLatin1String("-")) {
            ready = makeStagingFolder(args.at(2));
            fillNew(ready);
        }
        // Any other mode, such as "aside", swaps by two renames.
        swapFolderIntoPlace(ready, args.at(2), args.at(1) == QLatin1String("exchange"));
    }
    // The modes that rely on the hook come here only if the chosen step was never met, in which
    // case no signal was given.
    return 0;
}

TEST(SafeFileKilled, AProcessKilledInTheMiddleOfAWriteLeavesTheOldFile)
{
    for (const Step step : {Step::Write, Step::SyncFile, Step::Rename}) {
        SCOPED_TRACE(stepName(step));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mOperator.db"));
        putFile(path, "old");
        wd::test::HelperProcess kid(QStringLiteral("SafeFileStopAt"),
                                    {QString::number(int(step)), QStringLiteral("file"), path});
        // Killing before the signal could end the helper before it had begun to write, and the
        // test would then prove nothing.
        ASSERT_TRUE(kid.waitUntilReady()) << kid.output().toStdString();
        kid.kill();
        EXPECT_EQ(fileBytes(path), QByteArray("old"));
        // What the kill leaves beside is a temporary file of a recognisable name.
        const QStringList left = folderEntries(dir.path());
        // The killed process could clean nothing up, so the old file and one temporary remain. The
        // temporary comes first in the listing because its name begins with a dot.
        ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
        EXPECT_TRUE(left[0].startsWith(QStringLiteral(".mOperator.db.new-"))) << left[0].toStdString();
    }
}

TEST_F(SafeFolder, AProcessKilledInTheMiddleOfASwapLeavesTheOldFolderWhole)
{
    const QString ready = dir.filePath(QStringLiteral(".DAT001.new-1"));
    ASSERT_TRUE(fillNew(ready));
    {
        // Before the exchange: nothing has moved.
        wd::test::HelperProcess kid(QStringLiteral("SafeFileStopAt"),
                                    {QString::number(int(Step::Exchange)), QStringLiteral("exchange"), target, ready});
        ASSERT_TRUE(kid.waitUntilReady()) << kid.output().toStdString();
        kid.kill();
        // The helper stopped before anything moved, so the same target and ready folder serve the
        // next helper as well.
        EXPECT_EQ(folderSnapshot(target), old);
    }
    {
        // Without exchange, killed between the two renames: the old folder
        // is whole under its ".old" name, for the recovery to put back.
        wd::test::HelperProcess kid(QStringLiteral("SafeFileStopAt"), {QString::number(int(Step::Rename)),
                                                                        QStringLiteral("aside"), target, ready, ready});
        ASSERT_TRUE(kid.waitUntilReady()) << kid.output().toStdString();
        kid.kill();
    }
    // The helper's last argument tied the stop to the rename of ready, so the first rename, of the
    // target, went through. The target's name is now free and two entries are left, with ".new-"
    // sorted before ".old-".
    const QStringList left = folderEntries(dir.path());
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
    EXPECT_EQ(left[0], QStringLiteral(".DAT001.new-1"));
    EXPECT_EQ(folderSnapshot(dir.filePath(left[0])).value(QStringLiteral("tables.sqlite3")), QByteArray("new tables"));
    EXPECT_TRUE(left[1].startsWith(QStringLiteral(".DAT001.old-"))) << left[1].toStdString();
    EXPECT_EQ(folderSnapshot(dir.filePath(left[1])), old);

    // The recovery puts it back; the unfinished new folder is left alone.
    EXPECT_TRUE(recoverFolder(target));
    EXPECT_EQ(folderSnapshot(target), old);
    EXPECT_EQ(folderEntries(dir.path()), (QStringList{".DAT001.new-1", "DAT001"}));
    EXPECT_TRUE(recoverFolder(target)) << "a folder in place is left as it is";
    EXPECT_FALSE(recoverFolder(dir.filePath(QStringLiteral("DAT002"))));
}

// A swap killed at any step leaves the folder whole, old or new; the next
// staging of the folder puts a folder moved aside back and removes what the
// dead process staged.
TEST_F(SafeFolder, TheNextStagingRecoversWhatAKilledSwapLeft)
{
    // Only the beginning of the name is known here, as the helper makes the folder. As a prefix it
    // stops the rename of the new folder and lets that of the target pass.
    const QString staged = dir.filePath(QStringLiteral(".DAT001.new-"));
    struct Case {
        Step step;
        const char* mode;
        QString onPath;
        bool isNew;  // what the target holds once recovered
    };
    // The rows follow the order of the steps. The first four stop before the new folder has moved
    // in, so recovery must yield the old one; the last stops after both renames, when the new
    // folder already stands at the target.
    const Case cases[] = {
        {Step::Fill, "replace", {}, false},
        {Step::SyncFile, "replace", {}, false},
        {Step::Exchange, "replace", {}, false},
        {Step::Rename, "aside", staged, false},  // between the two renames: the target is missing
        {Step::SyncFolder, "aside", dir.path(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(stepName(c.step));
        {
            wd::test::HelperProcess kid(QStringLiteral("SafeFileStopAt"),
                                        {QString::number(int(c.step)), QLatin1String(c.mode), target,
                                         QStringLiteral("-"), c.onPath});
            ASSERT_TRUE(kid.waitUntilReady()) << kid.output().toStdString();
            kid.kill();
        }
        // This holds in the row where the target is missing too: there the staged folder and the
        // one moved aside make two entries.
        EXPECT_GT(folderEntries(dir.path()).size(), 1) << "the kill left something beside";
        // A staging folder of a running process stays.
        const QString live = makeStagingFolder(target);
        recoverStagedFolders(target);
        EXPECT_TRUE(QFileInfo(live).isDir());
        // It has to go before the listing, which expects the target alone.
        removeTree(live);
        EXPECT_EQ(folderEntries(dir.path()), QStringList{"DAT001"});
        if (c.isNew) {
            EXPECT_EQ(fileBytes(target + QStringLiteral("/tables.sqlite3")), QByteArray("new tables"));
            // The next round and the check below both count on the old content.
            makeOld();
        }
        EXPECT_EQ(folderSnapshot(target), old);
    }
}

// A copy killed inside the staging of a replacement leaves a staging of the
// staging; both go with the next recovery once their writer is gone, and a
// living process's stay.
TEST_F(SafeFolder, AStagingInsideAStagingGoesWithItsWriter)
{
    {
        // The final argument is a name prefix here, not the parent folder. A staging folder's name
        // is a dot, the folder's name and ".new-" with more after it, so the staging of
        // ".DAT001.new-..." begins with "..DAT001.new-". The helper thus passes the outer Fill and
        // stops at the inner one. The empty argument before it fills the unused place of the ready
        // folder.
        wd::test::HelperProcess kid(QStringLiteral("SafeFileStopAt"),
                                    {QString::number(int(Step::Fill)), QStringLiteral("nested"), target, QString(),
                                     dir.filePath(QStringLiteral(".."))});
        ASSERT_TRUE(kid.waitUntilReady()) << kid.output().toStdString();
        kid.kill();
    }
    QStringList left = folderEntries(dir.path());
    // The three are the inner staging, the outer one and the target. They lie side by side, since
    // a staging folder is made next to the folder it is for, and two dots sort before one.
    ASSERT_EQ(left.size(), 3) << left.join(' ').toStdString();
    EXPECT_TRUE(left[0].startsWith(QStringLiteral("..DAT001.new-"))) << left[0].toStdString();
    EXPECT_TRUE(left[0].contains(QStringLiteral(".new-"), Qt::CaseSensitive));
    const QString live = makeStagingFolder(target);
    // Staging the live staging folder gives this process the same pair of names as the killed
    // helper left, so only the writer differs between the two pairs.
    const QString liveInner = makeStagingFolder(live);
    recoverStagedFolders(target);
    left = folderEntries(dir.path());
    EXPECT_EQ(left.size(), 3) << "the living process's two stay: " << left.join(' ').toStdString();
    EXPECT_TRUE(QFileInfo(liveInner).isDir());
    // The inner folder stands beside the outer one, not in it, so removing the outer one would not
    // take it along.
    removeTree(liveInner);
    removeTree(live);
    EXPECT_EQ(folderEntries(dir.path()), QStringList{"DAT001"});
    EXPECT_EQ(folderSnapshot(target), old);
}

// A work copy claimed by a process that was killed is emptied by the next
// sweep; one of a living process or of another workstation is not, and a
// claim that ends empties its folder.
TEST(WorkClaims, TheCopyOfAKilledCommandIsEmptiedByTheNextSweep)
{
    QTemporaryDir dir;
    const QString killedCopy = dir.filePath(QStringLiteral("DB_ComW"));
    {
        wd::test::HelperProcess kid(QStringLiteral("SafeFileStopAt"),
                                    {QString::number(int(Step::Create)), QStringLiteral("claim"), killedCopy});
        ASSERT_TRUE(kid.waitUntilReady()) << kid.output().toStdString();
        kid.kill();
    }
    const QString otherHost = dir.filePath(QStringLiteral("DB_EXP1"));
    putFile(otherHost + QStringLiteral("/tables.sqlite3"), "another workstation's");
    // The claim's file name carries the folder, a process number, a further mark and the
    // workstation after the @. A process number says nothing on another host, so the sweep must
    // leave this claim alone whether or not process 1 runs here.
    putFile(dir.filePath(QStringLiteral(".DB_EXP1.work-1-0000abcd@another-host")), QByteArray());
    const QString mine = dir.filePath(QStringLiteral("DB_EXP3"));
    {
        const WorkClaim claim(mine);
        putFile(mine + QStringLiteral("/tables.sqlite3"), "this process's");
        // The copy must still be full just before the sweep; otherwise its being empty afterwards
        // would not be the sweep's doing.
        ASSERT_EQ(fileBytes(killedCopy + QStringLiteral("/tables.sqlite3")), QByteArray("a copy with its numbers"));
        sweepAbandonedWork(dir.path());
        // The folder itself stays and only its content goes.
        EXPECT_EQ(folderEntries(killedCopy), QStringList());
        EXPECT_EQ(fileBytes(otherHost + QStringLiteral("/tables.sqlite3")), QByteArray("another workstation's"));
        EXPECT_EQ(fileBytes(mine + QStringLiteral("/tables.sqlite3")), QByteArray("this process's"));
    }
    // The claim has ended with its block, and its destructor has emptied the folder without any
    // sweep.
    EXPECT_EQ(folderEntries(mine), QStringList());
    // The claim files of the killed process and of this one are gone with their claims, while the
    // other workstation's remains beside its folder.
    EXPECT_EQ(folderEntries(dir.path()),
              (QStringList{".DB_EXP1.work-1-0000abcd@another-host", "DB_ComW", "DB_EXP1", "DB_EXP3"}));
}


// Links where a folder or a file of ours should be, to a folder and a file
// outside: every removal, replacement and emptying works on the link
// itself, and what it leads to stays as it was.
TEST(SafeLinks, RemovalsReplacementsAndClaimsNeverFollowALink)
{
    const wd::test::OutsideTarget outside;
    QTemporaryDir dir;
    const QString place = dir.filePath(QStringLiteral("Backup03"));
    struct Case {
        const char* what;
        bool toFile;
        std::function<void()> run;
        bool placeLeft;  // a real folder stands at the place afterwards
    } cases[] = {
        {"removed", false, [&] { EXPECT_TRUE(removeTree(place)); }, false},
        {"removed, a file", true, [&] { EXPECT_TRUE(removeTree(place)); }, false},
        {"replaced", false, [&] { EXPECT_TRUE(replaceFolder(place, fillNew)); }, true},
        {"replaced, a file", true, [&] { EXPECT_TRUE(replaceFolder(place, fillNew)); }, true},
        {"swapped without exchange", false,
         [&] {
             // Done by hand, because replaceFolder offers no choice of the two-rename way. After
             // the swap ready is the link itself, so the removal below must take the link and not
             // the content it leads to.
             const QString ready = makeStagingFolder(place);
             fillNew(ready);
             swapFolderIntoPlace(ready, place, false);
             EXPECT_TRUE(removeTree(ready));
         },
         true},
        {"claimed and let go", false, [&] { const WorkClaim claim(place); }, false},
        {"swept after its claimant died", false,
         [&] {
             // The claim names this workstation and a process that has truly ended, which together
             // make it one the sweep may act on.
             putFile(dir.filePath(QStringLiteral(".Backup03.work-%1-0000abcd@").arg(endedProcess()) + workstationName()),
                 QByteArray());
             sweepAbandonedWork(dir.path());
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.toFile ? outside.linkFileAt(place) : outside.linkFolderAt(place));
        c.run();
        EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
        EXPECT_FALSE(isLink(place));
        // isDir follows links, so it would also be true for a link to a folder; the check above
        // has ruled that out.
        EXPECT_EQ(QFileInfo(place).isDir(), c.placeLeft);
        removeTree(place);
    }
    // Links below a folder removed go as links too.
    putFile(place + QStringLiteral("/kept/x"), "x");
    ASSERT_TRUE(outside.linkFolderAt(place + QStringLiteral("/kept/folder")));
    ASSERT_TRUE(outside.linkFileAt(place + QStringLiteral("/file")));
    EXPECT_TRUE(removeTree(place));
    EXPECT_FALSE(QFileInfo::exists(place));
    EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
    EXPECT_EQ(folderEntries(dir.path()), QStringList());
}

// The check a run makes before it works on a path of its own: a link at
// the path goes or is refused as the run asks, a link above it is always
// refused, and a refusal names the link and changes nothing.
TEST(SafeLinks, TheGuardRemovesOrRefusesALinkBeforeAnythingChanges)
{
    const wd::test::OutsideTarget outside;
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("DAT001"));
    const QString mtBak = base + QStringLiteral("/Mt_bak");
    const QString inside = mtBak + QStringLiteral("/tables.sqlite3");
    // The link and the path differ in the rows where the link stands above the path. Remove covers
    // only a link at the path itself, so those rows expect a refusal whatever is asked.
    struct Case {
        const char* what;
        QString link;  // where the link stands; empty: none
        bool toFile;
        QString path;
        AtLink atLink;
        bool refused;
        bool linkGone;
    } cases[] = {
        {"no link", QString(), false, inside, AtLink::Refuse, false, false},
        {"nothing there yet", QString(), false, base + QStringLiteral("/New/x"), AtLink::Refuse, false, false},
        {"a folder link at the path, removed", mtBak, false, mtBak, AtLink::Remove, false, true},
        {"a file link at the path, removed", inside, true, inside, AtLink::Remove, false, true},
        {"a folder link at the path, refused", mtBak, false, mtBak, AtLink::Refuse, true, false},
        {"a link above the path, refused though asked to remove", mtBak, false, inside, AtLink::Remove, true, false},
        {"a link above the path, refused", mtBak, false, inside, AtLink::Refuse, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from a real Mt_bak with nothing in it, since the row before may have
        // left a link there or removed it.
        removeTree(base);
        QDir().mkpath(mtBak);
        if (!c.link.isEmpty())
            ASSERT_TRUE(c.toFile ? outside.linkFileAt(c.link) : outside.linkFolderAt(c.link));
        bool refused = false;
        try {
            guardPath(base, c.path, c.atLink);
        } catch (const Error& e) {
            refused = true;
            EXPECT_EQ(e.step(), Step::Check);
            // The error names the link, not the path asked for: with Mt_bak a link and
            // Mt_bak/tables.sqlite3 the path, it must name Mt_bak.
            EXPECT_EQ(e.path(), c.link);
            EXPECT_EQ(e.reason(), linkRefusal(c.link));
            EXPECT_TRUE(e.reason().contains(c.link)) << e.reason().toStdString();
        }
        EXPECT_EQ(refused, c.refused);
        if (!c.link.isEmpty())
            EXPECT_EQ(!isLink(c.link), c.linkGone);
        EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
    }
    // The path lies beside DAT001, not below it. It is refused though no link is involved, so a
    // caller cannot use the guard for a path outside its base.
    EXPECT_THROW(guardPath(base, dir.filePath(QStringLiteral("elsewhere")), AtLink::Remove), Error);
}
