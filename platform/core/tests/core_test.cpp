/*
 * Holds the core routines to exact values: CP932 text, dates kept as day numbers, drive paths,
 * named locks and library loading. The path and lock tests work on real files in temporary
 * folders, some of which the code finds through environment variables. Those variables belong to
 * the whole process, so one left set would change what later tests see.
 */
#include "platform/core/cp932.h"
#include "platform/core/datetime.h"
#include "platform/core/dynlib.h"
#include "platform/core/namedlock.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/testsupport/core/EnvSetting.h"

#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

using namespace wd;

TEST(Cp932, ByteWidthsAndCutsOnCharacterBoundaries)
{
    EXPECT_EQ(cp932::byteLength(QStringLiteral("abc")), 3);
    EXPECT_EQ(cp932::byteLength(QStringLiteral("給与")), 4);
    EXPECT_EQ(cp932::byteLength(QStringLiteral("ｶﾅ")), 2);
    // One byte for "a" and two for the next character make 3; another would make 5, so the fourth
    // byte stays unused rather than holding half a character.
    EXPECT_EQ(cp932::leftBytes(QStringLiteral("a給与"), 4), QStringLiteral("a給"));
    EXPECT_EQ(cp932::leftBytes(QStringLiteral("a給与"), 2), QStringLiteral("a"));
    EXPECT_EQ(cp932::leftBytes(QStringLiteral("a給与"), 0), QString());
}

TEST(Cp932, RoundTripsIncludingCharactersThatDifferFromShiftJis)
{
    // The full-width minus and the wave dash are where CP932 and Shift-JIS part.
    const QString text = QStringLiteral("給与－〜～①ｱ");
    const QByteArray bytes = cp932::encode(text);
    EXPECT_EQ(bytes.size(), cp932::byteLength(text));
    // The decoded texts are compared, not the original, because the wave dash comes back as
    // another character. After that first change a further round trip must alter nothing.
    EXPECT_EQ(cp932::decode(bytes), cp932::decode(cp932::encode(cp932::decode(bytes))));
    EXPECT_EQ(cp932::encode(QStringLiteral("－")), QByteArray("\x81\x7c"));
    EXPECT_EQ(cp932::decode(QByteArray("\x8b\x8b\x97\x5e")), QStringLiteral("給与"));
    // The emoji is two UTF-16 units but one character, so it gives one "?" and not two.
    EXPECT_EQ(cp932::encode(QStringLiteral("a\U0001F600b")), QByteArray("a?b"));
    EXPECT_FALSE(cp932::canEncode(QStringLiteral("\U0001F600")));
}

TEST(Cp932, CarriedTextsComeBackWhole)
{
    // Each verdict as the whole text's own round trip gives it.
    const QChar lone[] = {QChar(u'a'), QChar(char16_t(0xD800)), QChar(u'b')};
    // The array lone has no terminating zero, so its text is built with its length, 3. Its middle
    // unit is half of a surrogate pair without the other half.
    const std::pair<QString, bool> texts[] = {
        {QString(), true},
        {QStringLiteral("山田　太郎"), true},
        {QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ 03-1234"), true},
        {QStringLiteral("①髙﨑～"), true},
        {QStringLiteral("山田¥"), false},        // comes back as "\"
        {QStringLiteral("‾"), false},
        {QStringLiteral("波〜線"), false},       // the wave dash comes back as "～"
        {QStringLiteral("a\U0001F600b"), false},
        {QString(lone, 3), false},
        {QStringLiteral("é"), false},
        {QString(QChar(u'\0')) + QStringLiteral("x"), true},
    };
    for (int round = 0; round < 2; ++round)  // the second from what the first learnt
        for (const auto& [text, carried] : texts) {
            EXPECT_EQ(cp932::canCarry(text), carried) << text.toStdString();
            // Works the verdict out the long way, so canCarry is held to its meaning and not just
            // to the table.
            EXPECT_EQ(cp932::canCarry(text), cp932::canEncode(text) && cp932::decode(cp932::encode(text)) == text)
                << text.toStdString();
        }
}

TEST(DateTime, DayCountsFrom1899)
{
    EXPECT_EQ(encodeDate(1899, 12, 30), 0);
    EXPECT_EQ(encodeDate(2016, 4, 1), 42461);
    // A date that does not exist gives 0, the same number as 1899-12-30 above.
    EXPECT_EQ(encodeDate(2016, 2, 30), 0);
    int y, m, d;
    decodeDate(42461.75, y, m, d);
    EXPECT_EQ(QDate(y, m, d), QDate(2016, 4, 1));
    // The whole part counts days and the fraction is the time: 0.75 of 24 hours is 18:00.
    EXPECT_EQ(toIsoDateTime(42461.75), QStringLiteral("2016-04-01 18:00:00"));
    TDateTime v = 0;
    ASSERT_TRUE(fromIso(QStringLiteral("2016-04-01 18:00:00"), v));
    EXPECT_DOUBLE_EQ(v, 42461.75);
    EXPECT_FALSE(fromIso(QStringLiteral("2016-02-30"), v));
    ASSERT_TRUE(parseDate(QStringLiteral("2024/02/29"), v));
    EXPECT_EQ(formatDate(v), QStringLiteral("2024/02/29"));
    // 2100 divides by 100 but not by 400, so it has no 29 February; 2000 divides by 400 and has
    // one.
    EXPECT_FALSE(parseDate(QStringLiteral("2100/02/29"), v));
    EXPECT_TRUE(parseDate(QStringLiteral("2000/02/29"), v));
}

// The date's text is worked out without QDate; it must be QDate's for every
// day it writes, and leave the years it cannot write to QDate.
TEST(DateTime, IsoDateIsQDatesText)
{
    for (const QDate& day : {QDate(1, 1, 1), QDate(1600, 2, 29), QDate(1899, 12, 30), QDate(1899, 12, 31),
                             QDate(1900, 2, 28), QDate(1900, 3, 1), QDate(2000, 2, 29), QDate(2024, 12, 31),
                             QDate(9999, 12, 31)}) {
        const TDateTime v = fromQDate(day);
        EXPECT_EQ(toIsoDate(v), day.toString(Qt::ISODate)) << v;
        // Before the epoch the time is taken away from the day number, not added: day -1 with
        // 18:00 is -1.75, and dropping the fraction toward zero gives -1 again.
        EXPECT_EQ(toIsoDate(v < 0 ? v - 0.75 : v + 0.75), day.toString(Qt::ISODate)) << v;  // with a time
    }
    // Rounding down would give day -1, 1899-12-29.
    EXPECT_EQ(toIsoDate(-0.5), QStringLiteral("1899-12-30"));  // toward the epoch, as QDate's days
    // Zeroed first, so the last check can show that a refused date leaves the buffer's start
    // unwritten. The days tried are the first after year 9999 and the last before year 1.
    char out[10] = {};
    EXPECT_FALSE(isoDateDigits(fromQDate(QDate(10000, 1, 1)), out));
    EXPECT_FALSE(isoDateDigits(fromQDate(QDate(1, 1, 1)) - 1, out));
    EXPECT_EQ(out[0], 0);
}

TEST(Paths, SystemPathsResolveCaseInsensitivelyOnTheDrive)
{
    QTemporaryDir drive;
    qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
    ASSERT_TRUE(QDir().mkpath(drive.path() + "/Holdra/Kelton/DB/DAT001"));
    EXPECT_EQ(paths::resolve("\\Holdra\\Kelton\\Db\\dat001"), drive.path() + "/Holdra/Kelton/DB/DAT001");
    // Parts that exist take their spelling from the disk; Temp does not exist and keeps the
    // spelling it was given.
    EXPECT_EQ(paths::resolve("\\HOLDRA\\kelton\\Db\\Temp"), drive.path() + "/Holdra/Kelton/DB/Temp");
    // A path without a leading separator is taken from Holdra/Kelton on the drive.
    EXPECT_EQ(paths::resolve("DB\\mOperator.db"), drive.path() + "/Holdra/Kelton/DB/mOperator.db");
    EXPECT_EQ(paths::resolve("C:\\Holdra\\Kelton"), drive.path() + "/Holdra/Kelton");
    QTemporaryDir server;
    // Set with a small letter and looked up with a capital one, so the letter's case must not
    // matter.
    paths::setDriveDirectory('z', server.path());
    EXPECT_EQ(paths::resolve("Z:\\Holdra"), server.path() + "/Holdra");
    paths::setDriveDirectory('Z', QString());
    EXPECT_EQ(paths::resolve("/tmp/x/y"), "/tmp/x/y");
    EXPECT_TRUE(paths::isInside(drive.path() + "/Holdra/Kelton/DB", drive.path() + "/Holdra"));
    // Holdra2 begins with the folder's whole name, so a plain comparison of leading text would
    // wrongly accept it.
    EXPECT_FALSE(paths::isInside(drive.path() + "/Holdra2", drive.path() + "/Holdra"));
    qunsetenv("WAGEDESK_DRIVE");
}

TEST(NamedLock, SecondHolderIsRefusedUntilRelease)
{
    // The process number keeps test runs going on at the same time from taking each other's lock.
    const QString name = QStringLiteral("wd-test-%1").arg(QCoreApplication::applicationPid());
    NamedLock a(name), b(name);
    EXPECT_FALSE(NamedLock::isTaken(name));
    ASSERT_TRUE(a.tryAcquire());
    EXPECT_TRUE(NamedLock::isTaken(name));
    // Both objects live in one process, so the lock must tell holders apart within it; a lock
    // owned by the process as a whole would let b in.
    EXPECT_FALSE(b.tryAcquire());
    a.release();
    EXPECT_TRUE(b.tryAcquire());
}

// Without a runtime folder of the user's own (none set, and the one in the
// temporary folder taken by a file of someone else's), the locks lie in
// the user's cache folder: a lock of the name that another user holds in
// the temporary folder stops nothing.
TEST(NamedLock, WithoutARuntimeFolderTheLockIsTheUsersOwn)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const wd::test::EnvSetting tmp("TMPDIR", QFile::encodeName(temp.path()));
    const wd::test::EnvSetting runtime("XDG_RUNTIME_DIR", QByteArray());
    const wd::test::EnvSetting cache("XDG_CACHE_HOME", QFile::encodeName(temp.path() + QStringLiteral("/cache")));
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    {
        // Qt falls back to a folder of this name in the temporary folder when no runtime folder is
        // set. A plain file standing there makes that folder impossible to use.
        QFile inTheWay(temp.path() + QStringLiteral("/runtime-") + QString::fromLocal8Bit(user->pw_name));
        ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    }
    const QString name = QStringLiteral("wd-test-%1").arg(QCoreApplication::applicationPid());
    const QString planted = temp.path() + QStringLiteral("/wagedesk-%1/wagedesk-locks/%2.lock").arg(::getuid()).arg(name);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(planted).absolutePath()));
    // The handle stays open to the end of the test because closing it would drop the flock, and
    // the checks below would then pass without a rival holder.
    const safefile::FileHandle held(::open(QFile::encodeName(planted).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    ASSERT_TRUE(held.isOpen());
    ASSERT_EQ(::flock(held.get(), LOCK_EX | LOCK_NB), 0);
    {
        EXPECT_FALSE(NamedLock::isTaken(name));
        NamedLock own(name);
        EXPECT_TRUE(own.tryAcquire());
        // Acquiring alone would not show where the lock lies; the file in the cache folder does.
        EXPECT_TRUE(QFileInfo::exists(temp.path() + QStringLiteral("/cache/wagedesk-locks/%1.lock").arg(name)));
    }
}

TEST(DynLib, MissingLibraryIsNotLoadedAndNamesItsFile)
{
    DynLib lib("nosuchlib");
    EXPECT_FALSE(lib.isLoaded());
    // The file name is known even though loading failed, which lets the message below name it.
    EXPECT_EQ(lib.fileName(), QStringLiteral("nosuchlib.so"));
    EXPECT_EQ(libraryLoadFailureMessage(lib.fileName()), QStringLiteral("ＤＬＬがロードできません。(nosuchlib.so)"));
    DynLib sneaky("../evil");
    EXPECT_FALSE(sneaky.isLoaded());
}
