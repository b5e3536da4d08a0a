/*
 * Runs the product folder's set-up on temporary drives and checks what it lays, what it keeps and
 * what it refuses. setUpProductFolder is given only the installation's source folder and finds its
 * target through the current drive, so a TempDrive has to exist before the call. Its result
 * carries ok, the errors and the names newly created; the tests compare these with the files and
 * tables on disk. Running it again has to be harmless to an office's own data, and a drive it
 * can't use has to be refused before anything is created.
 */
#include "foundation/core/uDicClass.h"
#include "shell/tests/ProgramFixture.h"

#include <QFile>
#include <QSettings>

using namespace wd;

TEST(ProductFolder, ANewFolderGetsTheTreeTheTablesAndTheInstallationData)
{
    test::TempDrive drive;
    const QString install = test::binFolder() + QStringLiteral("/install");
    const SetupResult r = setUpProductFolder(install);
    // The folders are handed over before the first ASSERT, because a failed ASSERT leaves the test
    // at once.
    for (const char* f : {"", "/DB", "/DB/Temp", "/DB/Kubun"})
        drive.closeLater(drive.product() + QLatin1String(f));
    ASSERT_TRUE(r.ok) << r.errors.join(QLatin1Char('\n')).toStdString();

    for (const char* dir : {"InitDat", "PrintDat", "DB", "DB/Temp", "DB/Kubun"})
        EXPECT_TRUE(QFileInfo(drive.path(QString::fromLatin1(dir))).isDir()) << dir;
    for (const char* file : {"InitDat/KmkInit.txt", "InitDat/PrnMenu.txt", "InitDat/Setup.ini"})
        EXPECT_TRUE(QFileInfo(drive.path(QString::fromLatin1(file))).isFile()) << file;
    QFile original(install + QStringLiteral("/InitDat/KmkInit.txt"));
    QFile copy(drive.path(QStringLiteral("InitDat/KmkInit.txt")));
    // Both files must really be open: two failed reads would give two empty arrays, and the
    // comparison would pass.
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), copy.readAll());

    QSettings version(drive.path(QStringLiteral("InitDat/Version.ini")), QSettings::IniFormat);
    // Packs the three parts into one number: 7 * 100000 + 0 * 1000 + 5 = 700005. A missing key
    // would count as 0 and change the sum.
    EXPECT_EQ(version.value(QStringLiteral("VERSION/MAJOR")).toInt() * 100000 +
                  version.value(QStringLiteral("VERSION/MINOR")).toInt() * 1000 +
                  version.value(QStringLiteral("VERSION/REVISION")).toInt(),
              700005);

    const QFileInfo key(drive.path(QStringLiteral("numseal.key")));
    ASSERT_TRUE(key.isFile());
    // The mask keeps only the group's and others' read and write bits, and none may be set. The
    // owner's rights are not part of the check.
    EXPECT_EQ(key.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());

    // The tables lie in three separate databases: the product folder itself, DB and DB/Kubun. Each
    // is opened by its own folder.
    db::Database product(drive.product());
    for (const char* t : {"mSysdef.db", "mGengo.db", "mRsizeini.DB"})
        EXPECT_TRUE(product.tableExists(QString::fromLatin1(t))) << t;
    EXPECT_EQ(db::Table(product, QStringLiteral("mSysdef.db")).recordCount(), 1);
    EXPECT_EQ(db::Table(product, QStringLiteral("mGengo.db")).recordCount(), 5);
    db::Database dbFolder(drive.path(QStringLiteral("DB")));
    EXPECT_EQ(readOperators(dbFolder).size(), 1);
    EXPECT_TRUE(dbFolder.tableExists(QStringLiteral("mDataList.db")));
    db::Database kubun(drive.path(QStringLiteral("DB/Kubun")));
    EXPECT_TRUE(kubun.tableExists(QStringLiteral("tBank.DB")));
    EXPECT_TRUE(kubun.tableExists(QStringLiteral("tTown.DB")));
}

TEST(ProductFolder, RunningAgainKeepsWhatIsThere)
{
    test::TempDrive drive;
    const QString install = test::binFolder() + QStringLiteral("/install");
    ASSERT_TRUE(setUpProductFolder(install).ok);
    for (const char* f : {"", "/DB", "/DB/Temp", "/DB/Kubun"})
        drive.closeLater(drive.product() + QLatin1String(f));
    drive.writeFile(QStringLiteral("InitDat/KmkInit.txt"), "changed by the office");
    QFile keyFile(drive.path(QStringLiteral("numseal.key")));
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
    const QByteArray key = keyFile.readAll();
    // The key file is closed here because the same QFile is opened again after the second run to
    // compare its content.
    keyFile.close();
    db::Database dbFolder(drive.path(QStringLiteral("DB")));
    // The administrator gets a password that Setup.ini doesn't hold, so a table made anew by the
    // second run would fail the check for own1.
    storeOperatorPassword(dbFolder, QStringLiteral("5903"), QStringLiteral("own1"));
    // An older installation's version file, without the tax-table number.
    drive.writeFile(QStringLiteral("InitDat/Version.ini"), "[VERSION]\r\nMAJOR=7\r\nMINOR=0\r\nREVISION=4");

    const SetupResult again = setUpProductFolder(install);
    EXPECT_TRUE(again.ok);
    // Completing Version.ini is not reported as creating it, so the list stays empty although the
    // file changes.
    EXPECT_TRUE(again.created.isEmpty()) << again.created.join(QLatin1Char(' ')).toStdString();
    QFile kmk(drive.path(QStringLiteral("InitDat/KmkInit.txt")));
    ASSERT_TRUE(kmk.open(QIODevice::ReadOnly));
    EXPECT_EQ(kmk.readAll(), QByteArray("changed by the office"));
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keyFile.readAll(), key);
    EXPECT_TRUE(passwordMatches(QStringLiteral("own1"), readOperators(dbFolder)[0].password));
    QFile version(drive.path(QStringLiteral("InitDat/Version.ini")));
    ASSERT_TRUE(version.open(QIODevice::ReadOnly));
    // Revision 4 stays as it was and only the missing section is added. The file ended without a
    // line break, so one has to go in after the 4, or the section's heading would run into that
    // line.
    EXPECT_EQ(version.readAll(), QByteArray("[VERSION]\r\nMAJOR=7\r\nMINOR=0\r\nREVISION=4\r\n[NENDO]\r\nNENDONO=16\r\n"));
}

TEST(ProductFolder, TheAttendanceOptionIsLaidOnlyWhenAskedAndKept)
{
    test::TempDrive drive;
    const QString install = test::binFolder() + QStringLiteral("/install");
    const QString marker = drive.path(QStringLiteral("Syuugyo.bmp"));
    ASSERT_TRUE(setUpProductFolder(install).ok);
    for (const char* f : {"", "/DB", "/DB/Temp", "/DB/Kubun"})
        drive.closeLater(drive.product() + QLatin1String(f));
    EXPECT_FALSE(QFileInfo::exists(marker)) << "an option, not laid by default";
    const SetupResult on = setUpProductFolder(install, AttendanceOption::Enable);
    ASSERT_TRUE(on.ok);
    // The tree is already there from the first run, so the bitmap is the only new item and the
    // list must hold nothing else.
    EXPECT_EQ(on.created, QStringList{QStringLiteral("Syuugyo.bmp")});
    QFile glyph(marker);
    ASSERT_TRUE(glyph.open(QIODevice::ReadOnly));
    // A BMP file begins with the two bytes BM.
    EXPECT_TRUE(glyph.read(2) == "BM") << "a bitmap the menu shows as its glyph";
    glyph.close();
    // Without an option argument the set-up leaves the marker as it finds it: absent after the
    // first run, present after this one. Only Disable takes it away.
    ASSERT_TRUE(setUpProductFolder(install).ok);
    EXPECT_TRUE(QFileInfo::exists(marker)) << "kept by a later run";
    ASSERT_TRUE(setUpProductFolder(install, AttendanceOption::Disable).ok);
    EXPECT_FALSE(QFileInfo::exists(marker));
}

// The longest name the file system takes will do for the drive's folder;
// one byte more is refused, naming it, before anything is made.
TEST(ProductFolder, ADriveFolderNameOfTheLongestTheFileSystemTakesIsTaken)
{
    // The name is built from the ASCII letter n, so its length in characters is also its length in
    // bytes, which is what the limit counts.
    for (const int length : {paths::kNameMax, paths::kNameMax + 1}) {
        SCOPED_TRACE(length);
        test::TempDrive drive(QString(length, QLatin1Char('n')));
        const SetupResult r = setUpProductFolder(test::binFolder() + QStringLiteral("/install"));
        for (const char* f : {"", "/DB", "/DB/Temp", "/DB/Kubun"})
            drive.closeLater(drive.product() + QLatin1String(f));
        if (length == paths::kNameMax) {
            EXPECT_TRUE(r.ok) << r.errors.join(QLatin1Char('\n')).toStdString();
            // A result of ok is not enough at the limit; the database file below the long name
            // must really have been made.
            EXPECT_TRUE(QFileInfo::exists(drive.product() + QStringLiteral("/DB/tables.sqlite3")));
        } else {
            EXPECT_FALSE(r.ok);
            // The whole list is compared, so the refusal is the single message that driveProblem
            // gives for this drive, with no follow-on errors.
            EXPECT_EQ(r.errors, QStringList{paths::driveProblem(drive.drive())});
            EXPECT_TRUE(r.created.isEmpty());
        }
    }
}

// A drive whose path the program cannot carry whole gets no product folder
// at all: the set-up says which folder and why, before it makes anything.
TEST(ProductFolder, ADriveThePathsCannotCarryIsRefusedNamingIt)
{
    QString deep;
    // Each turn adds 201 characters, a folder name of 200 and its slash. Many moderate names are
    // used instead of one huge one, so that the length of the path is what gets refused, not that
    // of a name.
    while (deep.size() < paths::kPathMax - paths::kDeepestBelowDrive)
        deep += QString(200, QLatin1Char('d')) + QLatin1Char('/');
    test::TempDrive drive(deep + QStringLiteral("drive"));
    const SetupResult r = setUpProductFolder(test::binFolder() + QStringLiteral("/install"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errors, QStringList{paths::driveProblem(drive.drive())});
    // The opening words pin the reason to the path being too long; comparing with driveProblem
    // alone would accept whatever message it returned.
    EXPECT_TRUE(r.errors.value(0).startsWith(QStringLiteral("ドライブのフォルダのパスが長すぎるため使用できません。")));
    EXPECT_TRUE(r.created.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(drive.product()));
}
