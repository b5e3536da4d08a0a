/*
 * Maps a temporary directory as drive X and checks how the company folders below RADARAR are
 * listed, proposed and created. scanServer refills one list table from the folders it finds, and
 * createServerFolder adds a row to that table when it makes a folder. The tests read the table
 * back through serverRows, so they scan first and then look at rows, names or messages. Folder
 * names must fit a field of 32 bytes, counted with the drive and the parent folder.
 */
#include "dataselect/CompanyList.h"
#include "dataselect/ServerList.h"
#include "dataselect/tests/PickerFixture.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"

#include <QFileInfo>

namespace wd::dataselect::test {

using namespace db;

class ServerListTest : public PickerTest {
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        // Checked before the mapping, so drive X is never pointed at a directory that could not be
        // made.
        ASSERT_TRUE(server.isValid());
        paths::setDriveDirectory(QLatin1Char('X'), server.path());
        QDir(server.path()).mkpath(QStringLiteral("RADARAR"));
    }
    void TearDown() override
    {
        PickerTest::TearDown();
        // The mapping outlives the fixture object, while the temporary directory is deleted with
        // it. Clearing it keeps later tests from finding a stale drive X.
        paths::setDriveDirectory(QLatin1Char('X'), QString());
    }

    // Opens the table anew on each call, so the rows include what a scan or a new folder has just
    // written.
    std::vector<DataListRow> serverRows()
    {
        CompanyList list(kServerListTable);
        list.open();
        return list.rows();
    }

    QTemporaryDir server;
};

TEST_F(ServerListTest, ScanListsCompaniesAndEmptyFolders)
{
    Company c;
    c.code = QStringLiteral("0500");
    c.name = QStringLiteral("本社");
    // Makes a company table without the kind fields, the case behind the datKbn check below.
    c.honsitenKbn = -1;
    makeCompany(QStringLiteral("X:\\RADARAR\\DAT0001"), c);
    QDir(server.path()).mkpath(QStringLiteral("RADARAR/DAT0002"));

    // A small drive letter is given on purpose: the holders must still come out with a capital X.
    scanServer(QLatin1Char('x'));
    const std::vector<DataListRow> rows = serverRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].holder, QStringLiteral("X:\\RADARAR\\DAT0001"));
    EXPECT_EQ(rows[0].kaisyaCode, QStringLiteral("0500"));
    // A company table without head and branch kinds counts as kind 0 here.
    EXPECT_EQ(rows[0].datKbn, 0);
    EXPECT_EQ(rows[0].holderNo, 0);
    EXPECT_EQ(rows[1].holder, QStringLiteral("X:\\RADARAR\\DAT0002"));
    // An empty folder is listed too, marked as unused, and takes the next key.
    EXPECT_EQ(rows[1].content, QStringLiteral("未使用"));
    EXPECT_EQ(rows[1].searchKey, 2);
    // DAT0001 and DAT0002 are taken, so the next number is 3.
    EXPECT_EQ(proposedServerFolderName(QLatin1Char('X')), QStringLiteral("DAT0003"));
}

TEST_F(ServerListTest, ProposedNameStartsAtOne)
{
    QDir(server.path()).mkpath(QStringLiteral("RADARAR/KAISYA"));
    QDir(server.path()).mkpath(QStringLiteral("RADARAR/DATXYZ"));
    scanServer(QLatin1Char('X'));
    // Both folders are listed, but neither name has a number after DAT, so the proposal still
    // starts at 1.
    EXPECT_EQ(serverRows().size(), 2u);
    EXPECT_EQ(proposedServerFolderName(QLatin1Char('X')), QStringLiteral("DAT0001"));
}

TEST_F(ServerListTest, LockedAndOverlongFoldersAreNotListed)
{
    QDir(server.path()).mkpath(QStringLiteral("RADARAR/DAT0001"));
    QDir(server.path()).mkpath(QStringLiteral("RADARAR/DAT0002"));
    QDir(server.path()).mkpath(QStringLiteral("RADARAR/DAT0003"));
    const QString longName = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QDir(server.path()).mkpath(QStringLiteral("RADARAR/") + longName);
    // Keeps DAT0002 held under another computer's name for as long as this object lives, so it
    // must stay in scope during the scan.
    ForeignHolder other(server.path() + QStringLiteral("/RADARAR/DAT0002"), QStringLiteral("SOUMU-PC"));
    writeFile(server.path() + QStringLiteral("/RADARAR/DAT0003/PARADOX.LCK"), "gone\tsomeone\t99999\n");

    QStringList skipped;
    scanServer(QLatin1Char('X'), &skipped);
    const std::vector<DataListRow> rows = serverRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].holder, QStringLiteral("X:\\RADARAR\\DAT0001"));
    // Just the overlong name is reported: 26 letters and the 11 bytes of "X:\RADARAR\" make 37.
    // The two locked folders are left out without a word.
    EXPECT_EQ(skipped, QStringList {longName});
}

TEST_F(ServerListTest, ADriveWithoutTheFolderEmptiesTheList)
{
    QDir(server.path()).mkpath(QStringLiteral("RADARAR/DAT0001"));
    scanServer(QLatin1Char('X'));
    // Makes sure there is a row to lose, since otherwise an empty list after the second scan would
    // prove nothing.
    ASSERT_EQ(serverRows().size(), 1u);
    QTemporaryDir bare;
    paths::setDriveDirectory(QLatin1Char('Y'), bare.path());
    EXPECT_FALSE(serverRootExists(QLatin1Char('Y')));
    scanServer(QLatin1Char('Y'));
    EXPECT_TRUE(serverRows().empty());
    // TearDown clears drive X but not Y, so this test has to undo its own mapping.
    paths::setDriveDirectory(QLatin1Char('Y'), QString());
}

TEST_F(ServerListTest, TypedFolderNames)
{
    QDir(server.path()).mkpath(QStringLiteral("RADARAR/DAT0001"));
    QDir(server.path()).mkpath(QStringLiteral("outside"));
    scanServer(QLatin1Char('X'));

    struct Case {
        const char* name;
        bool made;
        const char* message;  // nullptr: none
    };
    // The cases run in order on the same folder and list. A name that breaks two rules shows which
    // is checked first: "..\outside\evil" gets the message about separators, not the one about
    // "..". A blank name is refused silently, and "dat0001" counts as existing although the case
    // differs.
    const Case cases[] = {
        {"..", false, "ディレクトリ名に「..」は使用できません。"},
        {"..\\outside\\evil", false, "ディレクトリ名に「\\」や「/」は使用できません。"},
        {"../outside", false, "ディレクトリ名に「\\」や「/」は使用できません。"},
        {"a/b", false, "ディレクトリ名に「\\」や「/」は使用できません。"},
        {"a\\b", false, "ディレクトリ名に「\\」や「/」は使用できません。"},
        {"x..y", false, "ディレクトリ名に「..」は使用できません。"},
        {".", false, "ディレクトリの作成ができません。"},
        {"   ", false, nullptr},
        {"DAT0001", false, "ディレクトリは既に存在しています。"},
        {"dat0001", false, "ディレクトリは既に存在しています。"},
        // "¥" would be stored as "\" and point at a folder below.
        {"DAT¥0002", false, "ディレクトリ名に使用できない文字が含まれています。"},
        {"DAT‾1", false, "ディレクトリ名に使用できない文字が含まれています。"},
        {"DAT\t1", false, "ディレクトリ名に使用できない文字が含まれています。"},
        {"DAT:1", false, "ディレクトリ名に使用できない文字が含まれています。"},
        {"DAT*", false, "ディレクトリ名に使用できない文字が含まれています。"},
        {"Müller", false, "ディレクトリ名に使用できない文字が含まれています。"},
        {"ABCDEFGHIJKLMNOPQRSTUV", false, "ディレクトリの作成ができません。"},  // 33 bytes with the drive part
        {"ABCDEFGHIJKLMNOPQRSTU", true, nullptr},
        {" 給与データ ", true, nullptr},
    };
    // Starts at 1 for the DAT0001 found by the scan and grows with each folder made, so a refused
    // name that still added a row would be noticed at once.
    int rows = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new script for each case, so the count starts at zero.
        MsgScript script;
        EXPECT_EQ(createServerFolder(QLatin1Char('X'), QString::fromUtf8(c.name)), c.made);
        if (c.message) {
            ASSERT_EQ(script.count(), 1);
            EXPECT_EQ(script.shown().at(0).kind, MsgKind::Warning);
            EXPECT_EQ(script.shown().at(0).text, QString::fromUtf8(c.message));
        } else {
            EXPECT_EQ(script.count(), 0);
        }
        if (c.made)
            ++rows;
        EXPECT_EQ(int(serverRows().size()), rows);
    }
    // The typed name had a blank at each end, and the folder is made without them.
    EXPECT_TRUE(QFileInfo(server.path() + QStringLiteral("/RADARAR/給与データ")).isDir());
    EXPECT_EQ(serverRows().back().holder, QStringLiteral("X:\\RADARAR\\給与データ"));
    // Third after DAT0001 and the 21-letter name, so the refused names used up no keys.
    EXPECT_EQ(serverRows().back().searchKey, 3);
    // Nothing was made beside RADARAR.
    EXPECT_EQ(QDir(server.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList {QStringLiteral("RADARAR"), QStringLiteral("outside")}));
    EXPECT_TRUE(QDir(server.path() + QStringLiteral("/outside")).isEmpty());
}

TEST_F(ServerListTest, ASymlinkOutOfTheServerFolderIsNoPlaceForANewFolder)
{
    QDir(server.path()).mkpath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QFile::link(server.path() + QStringLiteral("/elsewhere"), server.path() + QStringLiteral("/RADARAR/LINK")));
    // The link leads beside RADARAR, so a folder made there would lie outside it. The answer is
    // the general message, not the one for a folder that already exists.
    EXPECT_EQ(serverFolderNameProblem(QLatin1Char('X'), QStringLiteral("LINK")),
              QStringLiteral("ディレクトリの作成ができません。"));
    EXPECT_TRUE(serverFolderNameProblem(QLatin1Char('X'), QStringLiteral("NEW")).isEmpty());
}

TEST_F(ServerListTest, FolderFieldWidth)
{
    // "X:\RADARAR\" takes 11 bytes, a Latin letter 1 and a kanji 2. So 21 letters give 32 and just
    // fit, 10 kanji give 31, and 11 kanji give 33.
    EXPECT_TRUE(fitsFolderField(QStringLiteral("X:\\RADARAR\\ABCDEFGHIJKLMNOPQRSTU")));   // 32
    EXPECT_FALSE(fitsFolderField(QStringLiteral("X:\\RADARAR\\ABCDEFGHIJKLMNOPQRSTUV")));  // 33
    EXPECT_TRUE(fitsFolderField(QStringLiteral("X:\\RADARAR\\給与給与給与給与給与")));        // 31
    EXPECT_FALSE(fitsFolderField(QStringLiteral("X:\\RADARAR\\給与給与給与給与給与給")));     // 33
    // One character after the 11 bytes is not too long, so it is the character itself that is
    // refused.
    EXPECT_FALSE(fitsFolderField(QStringLiteral("X:\\RADARAR\\😀")));
}

}  // namespace wd::dataselect::test
