// F3: a new company through tblseed.so, its wizard driven as a user would.
#include "dataselect/CompanyCommands.h"
#include "dataselect/Selection.h"
#include "dataselect/tests/PickerFixture.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/dynlib.h"

#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace wd::dataselect::test {

using namespace db;

namespace {

// Picks the bare-data choice and presses the same button twice, which takes the wizard to its end.
// The choice has to be set before the first press.
void dataOnly(QWidget* wizard)
{
    wizard->findChild<QRadioButton*>(QStringLiteral("rbtnDataOnly"))->setChecked(true);
    QPushButton* next = wizard->findChild<QPushButton*>(QStringLiteral("btnNext"));
    next->click();
    next->click();
}

}  // namespace

// Opens the list over an empty set of slots, with an operator ready to run commands on it.
class NewCompanyCommandTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        installInitialData();
        createGengoTable(Database(native(QStringLiteral("\\Holdra\\Kelton"))));
        closeFolder(native(QStringLiteral("\\Holdra\\Kelton")));
        setSelectionAliases();
        caller.opCode = QStringLiteral("0001");
        caller.level = 1;
        // Opening the list rebuilds it from the folders present now. A test that makes a folder
        // later has to refresh that slot itself.
        openList();
    }
};

TEST_F(NewCompanyCommandTest, AMissingSlotFolderIsMadeWithItsCompany)
{
    // The slot must start without a folder, or the test would not show that the command makes one.
    ASSERT_FALSE(QFileInfo::exists(native(localSlotFolder(4))));
    CompanyCommands cmd(list, caller);
    MsgScript script;
    wd::test::whenModalNamed(QStringLiteral("fmWizard"), dataOnly);
    ASSERT_TRUE(cmd.initialise(row(4)));
    EXPECT_EQ(script.count(), 0);
    EXPECT_TRUE(hasCompany(localSlotFolder(4)));
    const DataListRow made = row(4);
    EXPECT_EQ(made.syoriNen, toQDate(today()).year());
    EXPECT_EQ(made.gengoKubun, 0);
    EXPECT_EQ(made.datKbn, 0);
    EXPECT_EQ(made.holder, localSlotFolder(4));
    EXPECT_EQ(made.holderNo, 4);
    // The new company carries no operator code, although the caller is operator 0001.
    EXPECT_EQ(made.opCode, QString());
    // The row matches what the folder itself says.
    DataListRow fromFolder = made;
    readCompany(made.holder, fromFolder);
    EXPECT_EQ(made, fromFolder);
}

TEST_F(NewCompanyCommandTest, ACancelledWizardLeavesTheListAndTheFolder)
{
    Company c;
    c.name = QStringLiteral("既存");
    makeCompany(localSlotFolder(2), c);
    // The list was built before this company existed, so without the refresh row(2) would still
    // show a free slot.
    list.refresh(2);
    const DataListRow before = row(2);
    CompanyCommands cmd(list, caller);
    // OK answers the question whether to overwrite, which comes before the wizard.
    MsgScript script {MsgScript::Ok};
    wd::test::whenModalNamed(QStringLiteral("fmWizard"), [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_FALSE(cmd.initialise(row(2)));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("このフォルダにはデータが存在します。初期化しますか。"));
    EXPECT_EQ(row(2), before);
    EXPECT_TRUE(hasCompany(localSlotFolder(2)));

    // Declining the question shows no wizard at all.
    script.cancel();
    EXPECT_FALSE(cmd.initialise(row(2)));
    // The count runs on from the first attempt: one question then, one now.
    EXPECT_EQ(script.count(), 2);
}

TEST_F(NewCompanyCommandTest, OtherFilesAreListedBeforeTheyGo)
{
    // This makes the slot folder with a foreign file in it and no company tables.
    writeFile(native(localSlotFolder(6)) + QStringLiteral("/給与.xls"), "keep me");
    CompanyCommands cmd(list, caller);
    MsgScript script {MsgScript::Cancel};
    EXPECT_FALSE(cmd.initialise(row(6)));
    ASSERT_EQ(script.count(), 1);
    // File names appear on lines of their own, indented by two spaces.
    EXPECT_TRUE(script.shown().at(0).lines().contains(QStringLiteral("  給与.xls")));
    EXPECT_EQ(readFile(native(localSlotFolder(6)) + QStringLiteral("/給与.xls")), "keep me");
}

TEST_F(NewCompanyCommandTest, WithoutTheLibraryTheUserIsTold)
{
    QTemporaryDir libs;
    // The library folder for this test holds noticelib.so but no tblseed.so, so loading the wizard
    // fails.
    ASSERT_TRUE(QFile::link(libraryFolder() + QStringLiteral("/noticelib.so"), libs.path() + QStringLiteral("/noticelib.so")));
    qputenv("WAGEDESK_LIBDIR", libs.path().toLocal8Bit());
    CompanyCommands cmd(list, caller);
    MsgScript script;
    EXPECT_FALSE(cmd.initialise(row(3)));
    // Reset before the assertions: a failing ASSERT returns at once, and the variable would stay
    // set for the tests that follow in this process.
    qunsetenv("WAGEDESK_LIBDIR");
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("ＤＬＬがロードできません。(tblseed.so)"));
    EXPECT_EQ(row(3), freeRow(3));
}

}  // namespace wd::dataselect::test
