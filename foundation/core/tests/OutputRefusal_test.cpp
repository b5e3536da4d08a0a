// Where a file written for the user may go: every drive letter's program
// and save-archive folders, the floppy roots' archive names and nowhere
// below them, the company's data folder and not its siblings, a path the
// system takes whole and not one byte more.
#include "foundation/core/uFolder.h"

#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/paths.h"
#include "platform/db/Database.h"
#include "platform/testsupport/core/CompanyDrive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

using namespace wd;

namespace {

class OutputRefusal : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedDrive_ = qgetenv("WAGEDESK_DRIVE");
        savedData_ = recordText(SysDef.DataPas);
        qputenv("WAGEDESK_DRIVE", QFile::encodeName(at(QStringLiteral("drive"))));
        for (const char* f : {"drive/Holdra/Kelton/DB", "drive/DB_COMP", "drive/DB_COMP2", "floppyA/sub",
                              "floppyB", "z/DB_COMP/sub", "z/Holdra/Kelton", "server/Co1", "server/Co10"})
            ASSERT_TRUE(QDir().mkpath(at(QString::fromLatin1(f))));
        paths::setDriveDirectory(u'A', at(QStringLiteral("floppyA")));
        paths::setDriveDirectory(u'B', at(QStringLiteral("floppyB")));
        paths::setDriveDirectory(u'S', at(QStringLiteral("server")));
        paths::setDriveDirectory(u'Z', at(QStringLiteral("z")));
        setRecordText(SysDef.DataPas, QStringLiteral("S:\\Co1"));
    }
    void TearDown() override
    {
        for (const char16_t letter : {u'A', u'B', u'S', u'Z'})
            paths::setDriveDirectory(QChar(letter), QString());
        setRecordText(SysDef.DataPas, savedData_);
        savedDrive_.isNull() ? qunsetenv("WAGEDESK_DRIVE") : qputenv("WAGEDESK_DRIVE", savedDrive_);
    }
    QString at(const QString& relative) const { return dir_.filePath(relative); }

    QTemporaryDir dir_;
    QByteArray savedDrive_;
    QString savedData_;
};

const QString kProgram = QStringLiteral("プログラムのフォルダには出力できません。");
const QString kData = QStringLiteral("会社のデータのフォルダには出力できません。");
const QString kArchive = QStringLiteral("保存データのフォルダには出力できません。");
const QString kLong = QStringLiteral("ファイル名が長すぎます。");

TEST_F(OutputRefusal, EachFolderOfTheProgramTheDataAndTheArchivesAndNothingBeside)
{
    ASSERT_TRUE(QFile::link(at(QStringLiteral("z/DB_COMP")), at(QStringLiteral("drive/exports"))));
    const struct {
        const char* path;  // below the test's folder
        const QString& why;
    } refused[] = {
        {"drive/Holdra/Kelton/list.txt", kProgram},
        {"z/Holdra/Kelton/list.txt", kProgram},  // the last drive letter's product folder
        {"server/Co1/list.txt", kData},
        {"server/Co1", kData},
        {"drive/DB_COMP/list.txt", kArchive},
        {"z/DB_COMP/sub/list.txt", kArchive},  // the last drive letter's archives
        {"drive/exports/list.txt", kArchive},  // by a link on the way
        {"floppyA/ORVELANDB.LZH", kArchive},
        {"floppyA/keltondb.lzh", kArchive},
        {"floppyA/DBDK12", kArchive},
        {"floppyB/ORVELANDB.LZH", kArchive},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path);
        const QString path = at(QString::fromLatin1(c.path));
        EXPECT_EQ(funcOutputRefusal(path), c.why + QLatin1Char(',') + QDir::toNativeSeparators(path));
    }
    const char* const taken[] = {
        "server/Co10/list.txt",   // a sibling whose name begins with the data folder's
        "drive/DB_COMP2/list.txt",
        "drive/ORVELANDB.LZH",    // the root of a fixed drive
        "z/ORVELANDB.LZH",
        "floppyA/sub/ORVELANDB.LZH",  // below a floppy's root
        "floppyA/DBDK",
        "floppyA/list.txt",
        "z/list.txt",
    };
    for (const char* p : taken)
        EXPECT_EQ(funcOutputRefusal(at(QString::fromLatin1(p))), QString()) << p;
}

// A name of 255 bytes and a path of the system's length are taken; one
// byte more of either is refused before anything else is looked at.
TEST_F(OutputRefusal, APathTheSystemCannotTakeWholeIsRefusedFirst)
{
    const QString folder = at(QStringLiteral("out"));
    EXPECT_EQ(funcOutputRefusal(folder + QLatin1Char('/') + QString(255, u'n')), QString());
    const QString longName = folder + QLatin1Char('/') + QString(256, u'n');
    EXPECT_EQ(funcOutputRefusal(longName), kLong + QLatin1Char(',') + longName);
    const QString inProgram = at(QStringLiteral("drive/Holdra/Kelton/")) + QString(256, u'n');
    EXPECT_EQ(funcOutputRefusal(inProgram), kLong + QLatin1Char(',') + inProgram);
}

}  // namespace

// The company's folder is the company's, open or not, inside the product
// folder or not, and whichever way the path leads there.
TEST(OutputRefusalOfTheCompany, TheCompanysFolderIsToldAsSuchOpenOrNotAndThroughALink)
{
    test::CompanyDrive drive;
    QTemporaryDir elsewhere;
    const QString data = drive.dataFolder();
    const QString link = elsewhere.filePath(QStringLiteral("exports"));
    ASSERT_TRUE(QFile::link(data, link));
    char saved[sizeof SysDef.DataPas];
    std::memcpy(saved, SysDef.DataPas, sizeof saved);
    setRecordText(SysDef.DataPas, drive.systemDataFolder());
    const QString kData = QStringLiteral("会社のデータのフォルダには出力できません。,");
    const QString kProgram = QStringLiteral("プログラムのフォルダには出力できません。,");
    struct Case {
        QString path;
        QString refusal;
    } cases[] = {
        {link + QStringLiteral("/list.txt"), kData},
        {data + QStringLiteral("/tables.sqlite3"), kData},
        {data + QStringLiteral("/Backup01/list.txt"), kData},
        {drive.productFolder() + QStringLiteral("/list.txt"), kProgram},
    };
    for (const bool open : {false, true}) {
        db::Database company;
        if (open)
            company = db::Database(data);
        for (const Case& c : cases) {
            SCOPED_TRACE((open ? "open: " : "closed: ") + c.path.toStdString());
            EXPECT_EQ(funcOutputRefusal(c.path), c.refusal + QDir::toNativeSeparators(c.path));
        }
        EXPECT_TRUE(funcOutputRefusal(elsewhere.filePath(QStringLiteral("list.txt"))).isEmpty());
    }
    db::closeFolder(data);
    std::memcpy(SysDef.DataPas, saved, sizeof saved);
}
