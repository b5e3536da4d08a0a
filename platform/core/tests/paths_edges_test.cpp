// The limits of the path routines: a folder's own name against a longer
// sibling's, a whole path with no link, a name or path at the system's
// length, a join at a separator.
#include "platform/core/paths.h"
#include "platform/core/safefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wd;
using namespace wd::safefile;

namespace {

void put(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("x");
}

// Whether guardPath refuses the path, and with what reason.
std::pair<bool, QString> guarded(const QString& base, const QString& path, AtLink atLink)
{
    try {
        guardPath(base, path, atLink);
        return {false, QString()};
    } catch (const Error& e) {
        EXPECT_EQ(e.step(), Step::Check);
        return {true, e.reason()};
    }
}

// A path passes only below the base's own name: a sibling whose name
// begins with the base's is outside it, and a link in that sibling is
// neither removed nor looked for under the base.
TEST(GuardPath, OnlyWhatLiesBelowTheBasesOwnNameIsInside)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("DAT001"));
    put(base + QStringLiteral("/2/x"));
    put(dir.filePath(QStringLiteral("DAT0012/x")));
    put(dir.filePath(QStringLiteral("DAT001x")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("DAT0012/x")), dir.filePath(QStringLiteral("DAT0012/link"))));
    const struct {
        const char* what;
        QString path;
        bool refused;
    } cases[] = {
        {"the base itself", base, false},
        {"the base written with a separator", base + QLatin1Char('/'), false},
        {"a file below it", base + QStringLiteral("/2/x"), false},
        {"a sibling that begins with its name", dir.filePath(QStringLiteral("DAT0012/x")), true},
        {"a link in that sibling", dir.filePath(QStringLiteral("DAT0012/link")), true},
        {"a file whose name begins with its name", dir.filePath(QStringLiteral("DAT001x")), true},
        {"its parent", dir.path(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const AtLink atLink : {AtLink::Refuse, AtLink::Remove}) {
            const auto [refused, reason] = guarded(base, c.path, atLink);
            EXPECT_EQ(refused, c.refused) << reason.toStdString();
            if (refused)
                EXPECT_TRUE(reason.startsWith(QStringLiteral("not inside"))) << reason.toStdString();
        }
    }
    EXPECT_TRUE(isLink(dir.filePath(QStringLiteral("DAT0012/link"))));
    EXPECT_TRUE(QFile::exists(base + QStringLiteral("/2/x")));
}

// The common case: every part of the path stands, and none is a link.
// The guard looks at each part once and lets the path pass, at every depth.
TEST(GuardPath, AWholePathWithNoLinkPassesAtEveryDepth)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("DAT001"));
    const QString deepest = base + QStringLiteral("/Mt_bak/Backup01/Db/tables.sqlite3");
    put(deepest);
    QString path = base;
    for (const QString& part : QStringList{"Mt_bak", "Backup01", "Db", "tables.sqlite3"}) {
        path += QLatin1Char('/') + part;
        SCOPED_TRACE(path.toStdString());
        for (const AtLink atLink : {AtLink::Refuse, AtLink::Remove})
            EXPECT_FALSE(guarded(base, path, atLink).first);
    }
    EXPECT_TRUE(QFile::exists(deepest));
}

TEST(Paths, JoinPutsOneSeparatorOfTheFoldersKind)
{
    const struct {
        QString folder, name, joined;
    } cases[] = {
        {QString(), QStringLiteral("x.db"), QStringLiteral("x.db")},
        {QStringLiteral("\\Holdra\\Kelton"), QStringLiteral("InitDat"), QStringLiteral("\\Holdra\\Kelton\\InitDat")},
        {QStringLiteral("\\Holdra\\Kelton\\"), QStringLiteral("InitDat"), QStringLiteral("\\Holdra\\Kelton\\InitDat")},
        {QStringLiteral("Z:"), QStringLiteral("DB"), QStringLiteral("Z:\\DB")},
        {QStringLiteral("Db"), QStringLiteral("Temp"), QStringLiteral("Db\\Temp")},
        {QStringLiteral("/srv/payroll"), QStringLiteral("DAT001"), QStringLiteral("/srv/payroll/DAT001")},
        {QStringLiteral("/srv/payroll/"), QStringLiteral("DAT001"), QStringLiteral("/srv/payroll/DAT001")},
        {QStringLiteral("/"), QStringLiteral("srv"), QStringLiteral("/srv")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(paths::join(c.folder, c.name), c.joined) << c.folder.toStdString() << " + " << c.name.toStdString();
}

TEST(Paths, InsideIsTheFolderItselfOrBelowItsOwnName)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("DAT001"));
    QDir().mkpath(folder);
    QDir().mkpath(dir.filePath(QStringLiteral("DAT0012")));
    EXPECT_TRUE(paths::isInside(folder, folder));
    EXPECT_TRUE(paths::isInside(folder + QStringLiteral("/x"), folder));
    EXPECT_TRUE(paths::isInside(folder + QStringLiteral("/not/yet"), folder + QLatin1Char('/')));
    EXPECT_FALSE(paths::isInside(dir.filePath(QStringLiteral("DAT0012")), folder));
    EXPECT_FALSE(paths::isInside(dir.filePath(QStringLiteral("DAT0012/x")), folder));
    EXPECT_FALSE(paths::isInside(dir.path(), folder));
}

// The system takes a name of 255 bytes and a path of 4095; one byte more
// of either is refused.
TEST(Paths, FitsSystemAtTheNameAndPathLimits)
{
    const QString name255(255, QLatin1Char('n'));
    EXPECT_TRUE(paths::fitsSystem(QStringLiteral("/tmp/") + name255));
    EXPECT_FALSE(paths::fitsSystem(QStringLiteral("/tmp/") + name255 + QLatin1Char('n')));
    // Three-byte characters count by their bytes: 85 of them are 255.
    EXPECT_TRUE(paths::fitsSystem(QStringLiteral("/tmp/") + QString(85, QChar(0x3042))));
    EXPECT_FALSE(paths::fitsSystem(QStringLiteral("/tmp/") + QString(85, QChar(0x3042)) + QLatin1Char('n')));

    QString path;
    while (path.size() + 101 <= paths::kPathMax)
        path += QLatin1Char('/') + QString(100, QLatin1Char('p'));
    path += QLatin1Char('/');
    path += QString(paths::kPathMax - int(path.size()), QLatin1Char('q'));
    ASSERT_EQ(path.size(), paths::kPathMax);
    EXPECT_TRUE(paths::fitsSystem(path));
    EXPECT_FALSE(paths::fitsSystem(path + QLatin1Char('q')));
}

}  // namespace

namespace {

// A drive is a folder of any names the file system takes: names outside
// CP932, decomposed accents and backslashes are the system's own bytes,
// kept as they are; below the drive the system's paths resolve as ever.
TEST(Paths, ADrivesOwnNamesAreKeptAsTheSystemHasThem)
{
    QTemporaryDir dir;
    for (const QString& name : {QStringLiteral("M\u00fcller\U0001F600"), QStringLiteral("Mu\u0308ller"),
                                QStringLiteral("a\\b"), QStringLiteral("\\Holdra")}) {
        SCOPED_TRACE(name.toStdString());
        const QString drive = dir.filePath(name + QStringLiteral("/drive"));
        ASSERT_TRUE(QDir().mkpath(drive + QStringLiteral("/Holdra/Kelton/DB")));
        qputenv("WAGEDESK_DRIVE", QFile::encodeName(drive));
        EXPECT_EQ(paths::driveRoot(), drive);
        EXPECT_EQ(paths::resolve(QStringLiteral("\\HOLDRA\\kelton\\db\\DAT001")), drive + QStringLiteral("/Holdra/Kelton/DB/DAT001"));
        EXPECT_EQ(paths::resolve(drive + QStringLiteral("/Holdra\\Kelton\\db")), drive + QStringLiteral("/Holdra/Kelton/DB"));
        EXPECT_EQ(paths::resolve(drive), drive);
        EXPECT_FALSE(paths::isSystemPath(drive));
        EXPECT_EQ(paths::join(drive, QStringLiteral("x")), drive + QStringLiteral("/x"));
        EXPECT_EQ(paths::currentDriveProblem(), QString());
    }
    qunsetenv("WAGEDESK_DRIVE");
}

// What the program cannot carry whole is refused, naming the folder and
// why: a path leaving less than the program's deepest paths below it, a
// name longer than the file system takes, bytes the system's encoding does
// not read.
TEST(Paths, ADriveIsRefusedOnlyWhereThePathCannotBeCarried)
{
    QString deep = QStringLiteral("/srv");
    while (deep.size() + 201 <= paths::kPathMax - paths::kDeepestBelowDrive)
        deep += QLatin1Char('/') + QString(200, QLatin1Char('d'));
    deep += QLatin1Char('/') + QString(paths::kPathMax - paths::kDeepestBelowDrive - int(deep.size()) - 1, QLatin1Char('e'));
    ASSERT_EQ(QFile::encodeName(deep).size(), 3839);
    const QString longestName = QStringLiteral("/srv/") + QString(paths::kNameMax, QLatin1Char('n'));
    const QString longName = longestName + QLatin1Char('n');
    const struct {
        QString drive;
        QString problem;
    } cases[] = {
        {QStringLiteral("/home/M\u00fcller\U0001F600/a\\b/drive"), QString()},
        {deep, QString()},
        {longestName, QString()},
        {deep + QLatin1Char('e'), QStringLiteral("ドライブのフォルダのパスが長すぎるため使用できません。（3839バイトまで）,<%1e>").arg(deep)},
        {longName, QStringLiteral("ドライブのフォルダの名前が長すぎるため使用できません。（一つの名前は255バイトまで）,<%1>").arg(longName)},
        {QStringLiteral("/srv/a\uFFFDb"),
         QStringLiteral("ドライブのフォルダの名前に、この環境の文字コードで読めない文字が含まれているため使用できません。,</srv/a\uFFFDb>")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(paths::driveProblem(c.drive), c.problem) << c.drive.size();

    // A drive set as bytes of no name the system's encoding reads, asked
    // after as the current drive or by its path.
    qputenv("WAGEDESK_DRIVE", QByteArray("/srv/a\xff" "b"));
    EXPECT_TRUE(paths::currentDriveProblem().startsWith(QStringLiteral("ドライブのフォルダの名前に、")));
    EXPECT_EQ(paths::driveProblem(paths::driveRoot()), paths::currentDriveProblem());
    // A byte-order mark the decoding drops, leaving a name of another
    // folder that reads.
    qputenv("WAGEDESK_DRIVE", QByteArray("\xef\xbb\xbf/srv/drive"));
    ASSERT_EQ(paths::driveRoot(), QStringLiteral("/srv/drive"));
    EXPECT_TRUE(paths::currentDriveProblem().startsWith(QStringLiteral("ドライブのフォルダの名前に、")));
    EXPECT_TRUE(paths::driveProblem(QStringLiteral("/srv/drive")).startsWith(QStringLiteral("ドライブのフォルダの名前に、")));
    qunsetenv("WAGEDESK_DRIVE");
}

}  // namespace
