// The base of the work folders: private to the user, in the runtime or the
// cache folder, never a place where another user can put something in its
// way; a base someone did is refused, naming it, before anything is made.
#include "platform/core/workfolder.h"

#include "platform/core/safefile.h"
#include "platform/testsupport/core/EnvSetting.h"
#include "platform/testsupport/core/OutsideTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace wd;
using wd::test::EnvSetting;

namespace {

// lstat looks at the entry itself, so a link shows as a link and not as the folder it leads to.
// Zero stands for nothing there, and no existing entry has that mode because its type bits are
// set.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// The expected message is the cause followed by the path in angle brackets, with the platform's
// separators.
QString refusalText(const QString& cause, const QString& path)
{
    return cause + QLatin1Char('<') + QDir::toNativeSeparators(path) + QLatin1Char('>');
}

}  // namespace

TEST(WorkBase, APrivateFolderIsMadeOrNarrowedAndAHostileOneRefused)
{
    const wd::test::OutsideTarget outside;
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("run/wagedesk-work"));
    const QString fileInWay = QStringLiteral("フォルダの代わりにファイルが置かれています。");
    struct Case {
        const char* what;
        // Planting runs just before its case, after the place has been cleared. It returns false
        // when the system does not permit the state, which leaves the case out.
        std::function<bool()> plant;  // false: cannot be planted here
        QString refusal;              // empty: taken, at mode 0700
    } cases[] = {
        {"missing, its parent too", [] { return true; }, QString()},
        {"ours, open to all to read", [&] { return QDir().mkpath(base) && ::chmod(QFile::encodeName(base), 0755) == 0; },
         QString()},
        {"ours, open to all to write", [&] { return QDir().mkpath(base) && ::chmod(QFile::encodeName(base), 0777) == 0; },
         QString()},
        {"a link to a folder outside", [&] { return outside.linkFolderAt(base); }, safefile::linkRefusal(base)},
        {"a plain file", [&] {
             // Opening a file does not make its folder, and the clearing before each case has
             // removed it.
             QDir().mkpath(QFileInfo(base).absolutePath());
             QFile f(base);
             return f.open(QIODevice::WriteOnly);
         },
         refusalText(fileInWay, base)},
        {"a FIFO", [&] {
             QDir().mkpath(QFileInfo(base).absolutePath());
             return ::mkfifo(QFile::encodeName(base), 0600) == 0;
         },
         refusalText(fileInWay, base)},
        {"another user's folder", [&] {
             // Giving a folder to another user takes special rights, so for an ordinary user chown
             // fails and the case is skipped.
             return QDir().mkpath(base) && ::chmod(QFile::encodeName(base), 0700) == 0
                    && ::chown(QFile::encodeName(base), 65534, 65534) == 0;
         },
         refusalText(QStringLiteral("他のユーザーのフォルダです。"), base)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the parent as well gives the first case its missing parent and keeps a later
        // one from meeting what an earlier one planted.
        safefile::removeTree(QFileInfo(base).absolutePath());
        QFile::remove(base);
        if (!c.plant()) {
            // A skip is accepted for this one case; any other that cannot be planted is a failure,
            // so cases do not drop out unnoticed.
            EXPECT_STREQ(c.what, "another user's folder") << "only a change of owner may be beyond our rights";
            continue;
        }
        // Holds type and permissions together, so a refusal that replaced the entry by one of
        // another kind, or narrowed its mode, would show.
        const mode_t before = modeOf(base);
        try {
            workfolder::ensurePrivateFolder(base);
            EXPECT_TRUE(c.refusal.isEmpty());
            EXPECT_TRUE(S_ISDIR(modeOf(base)));
            // The mask 07777 takes in the set-id and sticky bits too, so the mode must be 0700 and
            // nothing more.
            EXPECT_EQ(modeOf(base) & 07777, 0700u);
        } catch (const safefile::Error& e) {
            EXPECT_EQ(e.message(), c.refusal);
            EXPECT_EQ(modeOf(base), before) << "a refused base is left as it stands";
        }
        EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
    }
}

// Where the base is when nobody names it: the runtime folder when it is the
// user's own and private, else the user's cache; never the system's
// temporary folder, which every user writes to.
TEST(WorkBase, TheRuntimeFolderServesOnlyWhenItIsPrivateElseTheCache)
{
    QTemporaryDir dir;
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    const QString cache = dir.filePath(QStringLiteral("cache"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_TRUE(QDir().mkpath(cache));
    // A base named in the environment goes before both folders, as the last block shows, so one
    // set where the tests run must not reach these cases.
    const EnvSetting noBase("WAGEDESK_WORK_BASE", QByteArray());
    // Sends the cache into the test's folder, which makes the expected path known and keeps the
    // user's real cache out of it.
    const EnvSetting cacheHome("XDG_CACHE_HOME", QFile::encodeName(cache));
    // The mode is that of the runtime folder, set even in rows whose variable does not lead there.
    // In those rows the folder is private, so the variable alone must be the reason for falling
    // back to the cache.
    struct Case {
        const char* what;
        mode_t mode;
        QByteArray runtimeEnv;
        QString expected;
    } cases[] = {
        {"private", 0700, QFile::encodeName(runtime), runtime + QStringLiteral("/wagedesk-work")},
        {"open to all", 01777, QFile::encodeName(runtime), cache + QStringLiteral("/wagedesk-work")},
        {"open to the group", 0770, QFile::encodeName(runtime), cache + QStringLiteral("/wagedesk-work")},
        {"not set", 0700, QByteArray(), cache + QStringLiteral("/wagedesk-work")},
        {"relative", 0700, QByteArray("runtime"), cache + QStringLiteral("/wagedesk-work")},
        {"missing", 0700, QFile::encodeName(dir.filePath(QStringLiteral("gone"))), cache + QStringLiteral("/wagedesk-work")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::chmod(QFile::encodeName(runtime), c.mode), 0);
        const EnvSetting runtimeDir("XDG_RUNTIME_DIR", c.runtimeEnv);
        EXPECT_EQ(workfolder::workBase(), c.expected);
        // QTemporaryDir makes its folders below the temporary folder as well, so the check cannot
        // forbid that whole path. It looks for a name beginning with wagedesk right under it.
        EXPECT_FALSE(workfolder::workBase().startsWith(QDir::tempPath() + QStringLiteral("/wagedesk")));
    }
    {
        const EnvSetting named("WAGEDESK_WORK_BASE", QFile::encodeName(dir.filePath(QStringLiteral("named"))));
        // A named base is taken as it is, with no "/wagedesk-work" added.
        EXPECT_EQ(workfolder::workBase(), dir.filePath(QStringLiteral("named")));
    }
}

// The program's own work folder refuses a hostile base before it makes
// anything, with the message naming the base.
TEST(WorkBase, TheOwnWorkFolderIsNotMadeOnAHostileBase)
{
    const wd::test::OutsideTarget outside;
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("base"));
    ASSERT_TRUE(outside.linkFolderAt(base));
    const EnvSetting named("WAGEDESK_WORK_BASE", QFile::encodeName(base));
    // The work folder is kept for the whole process. Had one been taken earlier, the emptiness
    // checked at the end would say nothing about this call.
    ASSERT_TRUE(workfolder::ownWorkFolder().isEmpty());
    try {
        workfolder::useOwnWorkFolder();
        ADD_FAILURE() << "a work folder was made";
    } catch (const safefile::Error& e) {
        EXPECT_EQ(e.message(), safefile::linkRefusal(base));
    }
    // A refused call must leave no folder recorded, or later code would take the hostile place for
    // its own.
    EXPECT_TRUE(workfolder::ownWorkFolder().isEmpty());
    EXPECT_TRUE(outside.untouched()) << outside.difference().toStdString();
}
