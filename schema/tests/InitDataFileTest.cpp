/*
 * Checks how readInitDataFile splits a CP932 text file into numbered lines of fields, and how
 * InitDataLine converts a field to text, number, flag or amount. Most file cases write exact bytes
 * to a temporary folder and read them back, which keeps line ends and encoding under the test's
 * control. The last one reads an installed file through TestDrive. A file that cannot be read or
 * has too many columns is expected as an InitDataError.
 */
#include "schema/InitDataFile.h"
#include "schema/tests/SeedFixture.h"

#include "platform/core/cp932.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wd;
using namespace wd::schema;

namespace {

// Uses the same name on each call, and Truncate replaces what an earlier call left. The QFile is
// closed on return, so the bytes are on disk before the reader opens the path.
QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("Test.txt"));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

}  // namespace

TEST(InitDataFile, CommentsBlankLinesQuotesAndShortLines)
{
    QTemporaryDir dir;
    // CP932 bytes, CR LF ends, the last line without one.
    const QByteArray bytes = cp932::encode(QStringLiteral(
        "// 見出しのコメント\r\n"
        "\r\n"
        "KEITAN0001,欠勤控除単価,1,1\r\n"
        "   // 字下げしたコメントは空白だけを残す\r\n"
        "\"KEITAN0002\",\"遅刻,早退単価\",1  // 行末のコメント\r\n"
        "//\r\n"
        ",,\r\n"
        "KEITAN0003"));
    const std::vector<InitDataLine> lines = readInitDataFile(writeFile(dir, bytes));

    struct Expected {
        int lineNo;
        QStringList fields;
    };
    const Expected expected[] = {
        {3, {"KEITAN0001", "欠勤控除単価", "1", "1"}},
        {4, {"   "}},
        {5, {"KEITAN0002", "遅刻,早退単価", "1  "}},
        {7, {"", "", ""}},
        {8, {"KEITAN0003"}},
    };
    // Fatal, because the loop uses the same index for both lists.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].lineNo, expected[i].lineNo) << i;
        EXPECT_EQ(lines[i].fields, expected[i].fields) << i;
    }
    // Columns beyond the line read as empty, 0 and false.
    EXPECT_EQ(lines[4].text(1), QString());
    EXPECT_EQ(lines[4].number(7), 0);
    EXPECT_FALSE(lines[4].flag(2));
    // The field is stored as "1  " with the blanks that stood before the comment; the conversion
    // ignores them.
    EXPECT_EQ(lines[2].number(2), 1);
}

TEST(InitDataFile, ConversionsOfAField)
{
    struct Case {
        const char* field;
        int number;
        bool flag;
        double amount;
        const char* text;
    };
    // number() takes whole numbers that fit an int and gives 0 for the rest, so 1.5 and
    // 99999999999 read 0 there but keep their value in amount(). flag() is true for the number 1
    // only, not for 12 or -3. text() trims blanks and tabs but leaves full-width digits as they
    // are.
    const Case cases[] = {
        {"12", 12, false, 12, "12"},
        {" 1 ", 1, true, 1, "1"},
        {"　1　", 1, true, 1, "1"},  // full-width blanks around it
        {"-3", -3, false, -3, "-3"},
        {"", 0, false, 0, ""},
        {"abc", 0, false, 0, "abc"},
        {"1.5", 0, false, 1.5, "1.5"},
        {"１２", 12, false, 12, "１２"},  // full-width digits are the digits they show
        {"1,000", 0, false, 0, "1,000"},
        {"99999999999", 0, false, 99999999999.0, "99999999999"},
        {"\t名前 ", 0, false, 0, "名前"},
    };
    for (const Case& c : cases) {
        InitDataLine line;
        // Set directly, without the line splitter, so that "1,000" can be one field.
        line.fields = {QString::fromUtf8(c.field)};
        EXPECT_EQ(line.number(0), c.number) << c.field;
        EXPECT_EQ(line.flag(0), c.flag) << c.field;
        EXPECT_EQ(line.amount(0), c.amount) << c.field;
        EXPECT_EQ(line.text(0), QString::fromUtf8(c.text)) << c.field;
    }
}

TEST(InitDataFile, AtMost512FieldsALine)
{
    QTemporaryDir dir;
    QStringList fields;
    for (int i = 0; i < kInitDataMaxFields; ++i)
        fields << QString::number(i);
    const QString full = fields.join(QLatin1Char(','));

    std::vector<InitDataLine> lines = readInitDataFile(writeFile(dir, full.toLatin1() + "\r\n"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].fields.size(), kInitDataMaxFields);
    // Each field holds its own index, so 511 in the last place shows that nothing was lost or
    // shifted on the way.
    EXPECT_EQ(lines[0].number(511), 511);

    // One more field, even an empty one, is refused with the file and line.
    const QString path = writeFile(dir, "1,2\r\n// c\r\n" + full.toLatin1() + ",\r\n");
    try {
        readInitDataFile(path);
        FAIL() << "a line of 513 fields was read";
    } catch (const InitDataError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("512"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Test.txt 3行目"))) << e.message().toStdString();
    }
}

TEST(InitDataFile, MissingFileIsRefused)
{
    QTemporaryDir dir;
    EXPECT_THROW(readInitDataFile(dir.filePath(QStringLiteral("KmkInit.txt"))), InitDataError);
    // A folder of that name is no file either.
    QDir(dir.path()).mkdir(QStringLiteral("KtnInit.txt"));
    EXPECT_THROW(readInitDataFile(dir.filePath(QStringLiteral("KtnInit.txt"))), InitDataError);
}

TEST(InitDataFile, InstallationFolderOnTheCurrentDrive)
{
    fixture::TestDrive drive;
    // The name is found whatever its case, and the path comes back in the spelling of the
    // installed file.
    EXPECT_EQ(initDataPath(QStringLiteral("kmkinit.TXT")), drive.initDat() + QStringLiteral("/KmkInit.txt"));
    EXPECT_EQ(readInitDataFile(initDataPath(QStringLiteral("KmkInit.txt"))).size(), 126u);
}
