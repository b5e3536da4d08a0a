/*
 * Checks how the version of a data folder is weighed against the program version in Version.ini.
 * One test rewrites slot 1 and the ini file case by case and asks whether the folder is accepted
 * and whether it needs upgrading; another gives the check a folder without a company table; the
 * last turns version numbers into text. A version is one integer, major times 100000 plus minor
 * times 1000 plus revision, so integer order is version order.
 */
#include "dataselect/DataCheck.h"
#include "dataselect/DataVersion.h"
#include "dataselect/tests/PickerFixture.h"
#include "foundation/core/MsgScript.h"

namespace wd::dataselect::test {

using namespace db;

class DataVersionTest : public PickerTest {};

TEST_F(DataVersionTest, FolderAgainstInstalledProgram)
{
    struct Case {
        int folder;  // -1: a company table without Version
        const char* major;  // nullptr: no Version.ini at all
        const char* minor;
        const char* revision;
        bool accepted;
        bool versionUp;  // to be upgraded before use
    };
    // Acceptance and upgrading are separate answers: under program 7.0.5 a folder at 600002 is
    // accepted but must be upgraded, while 700006 is refused and not marked for upgrading.
    const Case cases[] = {
        {700005, "7", "00", "005", true, false},
        {700005, "7", "0", "5", true, false},      // one digit each still states 7.0.5
        {700005, "6", "00", "002", false, false},  // written by a newer program
        {700006, "7", "00", "005", false, false},
        {600002, "7", "00", "005", true, true},
        {20858, "7", "00", "005", true, true},     // every old-form version is below the new form
        {103, "1", "00", "000", true, true},
        {600002, "6", "00", "002", true, false},   // older than the program, not than the installation
        {-1, "7", "00", "005", true, true},        // no Version field: the oldest
        {-1, nullptr, nullptr, nullptr, true, false},
        {700005, nullptr, nullptr, nullptr, false, false},  // no Version.ini: program version 0
        {700005, "7", "", "005", false, false},            // a key without value
        {700005, "7", "x", "005", false, false},
    };
    const QString folder = localSlotFolder(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.folder) + " " + (c.major ? c.major : "-") + "." + (c.minor ? c.minor : "-") + "."
                     + (c.revision ? c.revision : "-"));
        // The same slot is rebuilt for each case, so a case has to settle both the company table
        // and the ini file and inherits neither from the case before.
        Company company;
        company.version = c.folder;
        company.withVersion = c.folder >= 0;
        makeCompany(folder, company);
        const QString ini = drive.path() + QStringLiteral("/Holdra/Kelton/InitDat/Version.ini");
        if (c.major)
            writeVersionIni(QString::fromLatin1(c.major), QString::fromLatin1(c.minor), QString::fromLatin1(c.revision));
        else
            QFile::remove(ini);

        MsgScript script;
        EXPECT_EQ(funcVerCheck(folder, kCaption), c.accepted);
        EXPECT_EQ(needsVersionUp(readDataVersion(folder), installedProgramVersion()), c.versionUp);
        EXPECT_EQ(script.count(), 0);
    }
}

TEST_F(DataVersionTest, AnUnreadableFolderIsReportedNotRefused)
{
    QDir().mkpath(native(localSlotFolder(2)));
    // mOpInf exists but mKaisya, which holds the version, does not. The check reports this in one
    // message and still lets the folder through.
    Database(native(localSlotFolder(2))).createTable(schema::tableDef(QStringLiteral("mOpInf")));
    MsgScript script;
    EXPECT_TRUE(funcVerCheck(localSlotFolder(2), QStringLiteral("見出し")));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines().at(0), QStringLiteral("見出し(funcVerCheck)"));
}

TEST_F(DataVersionTest, Labels)
{
    EXPECT_EQ(dataVersionLabel(kProgramDataVersion), QStringLiteral("7.0.5"));
    EXPECT_EQ(dataVersionLabel(100000), QStringLiteral("1.0.0"));
    // 612034 splits into 6, 12 and 034; the label drops leading zeros.
    EXPECT_EQ(dataVersionLabel(612034), QStringLiteral("6.12.34"));
}

}  // namespace wd::dataselect::test
