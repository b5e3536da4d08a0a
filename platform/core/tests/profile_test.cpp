// Settings files read as the platform's profile routines read them, and
// only as files of ours: a FIFO in the place of one is never waited on.
#include "platform/core/profile.h"

#include "platform/core/cp932.h"
#include "platform/testsupport/core/PlantedFifo.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wd;

// The cases tell an empty value from a missing one: "Empty=" must give an empty string, while an
// absent key, section or file must give a null one.
TEST(Profile, SectionsAndKeysWithoutRegardToCaseTheFirstValueTrimmedAndUnquoted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Setup.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes are built to catch shortcuts: a commented Password before any section, the same
    // key in another section, blanks inside "[ admin ]" and around the first value, and a second
    // Password that must lose. The Kana value is stored as CP932, so it compares equal only if the
    // reader decodes it.
    f.write("; Password=commented\r\n"
            "[Other]\r\nPassword=other\r\n"
            "[ admin ]\r\n  password =  First99  \r\nPassword=second\r\n"
            "Empty=\r\nQuoted=\"a b\"\r\nSingle='x'\r\nLone=\"\r\n"
            "[Kana]\r\nName=" + cp932::encode(QStringLiteral("給与")) + "\r\n");
    f.close();
    struct Case {
        const char* section;
        const char* key;
        QString value;  // null: missing
    } cases[] = {
        {"Admin", "Password", QStringLiteral("First99")},
        {"ADMIN", "PASSWORD", QStringLiteral("First99")},
        {"Other", "Password", QStringLiteral("other")},
        {"Admin", "Empty", QStringLiteral("")},
        {"Admin", "Quoted", QStringLiteral("a b")},
        {"Admin", "Single", QStringLiteral("x")},
        {"Admin", "Lone", QStringLiteral("\"")},
        {"Kana", "Name", QStringLiteral("給与")},
        {"Admin", "Missing", QString()},
        {"Missing", "Password", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        const QString got = profile::readString(path, QLatin1String(c.section), QLatin1String(c.key));
        EXPECT_EQ(got, c.value);
        // QString's == takes a null and an empty string as equal, so without this line a missing
        // key read as "" would pass.
        EXPECT_EQ(got.isNull(), c.value.isNull());
    }
    EXPECT_TRUE(profile::readString(dir.filePath(QStringLiteral("none.ini")), QStringLiteral("Admin"),
                                    QStringLiteral("Password"))
                    .isNull());
}

TEST(Profile, AFifoInThePlaceOfTheFileReadsAsNoFile)
{
    QTemporaryDir dir;
    const wd::test::PlantedFifo fifo(dir.filePath(QStringLiteral("Setup.ini")), 2000);
    ASSERT_TRUE(fifo.isValid());
    EXPECT_TRUE(profile::readString(fifo.path(), QStringLiteral("Admin"), QStringLiteral("Password")).isNull());
    // A null result alone could also come after a wait on the FIFO; this shows that the reader
    // turned away without one.
    EXPECT_FALSE(fifo.waitedOn());
}
