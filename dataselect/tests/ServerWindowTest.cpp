// The server window, alone and from F6 of the company window.
#include "dataselect/gDBSelect.h"
#include "dataselect/gServer.h"
#include "dataselect/ServerList.h"
#include "dataselect/tests/PickerFixture.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace wd::dataselect::test {

using namespace db;

class ServerWindowTest : public PickerTest {
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        ASSERT_TRUE(server.isValid());
        paths::setDriveDirectory(QLatin1Char('X'), server.path());
        setSelectionAliases();
        createGengoTable(Database(native(QStringLiteral("\\Holdra\\Kelton"))));
        closeFolder(native(QStringLiteral("\\Holdra\\Kelton")));
        Company c;
        c.code = QStringLiteral("0500");
        c.name = QStringLiteral("本社データ");
        c.year = 2024;
        c.month = 7;
        makeCompany(QStringLiteral("X:\\RADARAR\\DAT0001"), c);
        QDir(server.path()).mkpath(QStringLiteral("RADARAR/DAT0002"));
        caller.opCode = QStringLiteral("0001");
        caller.level = 1;
    }
    void TearDown() override
    {
        PickerTest::TearDown();
        paths::setDriveDirectory(QLatin1Char('X'), QString());
        paths::setDriveDirectory(QLatin1Char('Y'), QString());
    }

    // The window, opened on X, with Y standing for directory in its drive
    // box.
    std::unique_ptr<TfmServer> openWithY(const QString& directory)
    {
        paths::setDriveDirectory(QLatin1Char('Y'), directory);
        auto form = std::make_unique<TfmServer>(caller, QLatin1Char('X'), QString(), false);
        form->show();
        return form;
    }
    static void chooseY(TfmServer& form)
    {
        form.cmbDrive->setCurrentIndex(form.cmbDrive->findText(QStringLiteral("Y:")));
        form.driveChosen();
    }

    QTemporaryDir server;
    Caller caller;
};

TEST_F(ServerWindowTest, TheDrivesFoldersAreListedAndOneIsChosen)
{
    TfmServer form(caller, QLatin1Char('X'), localSlotFolder(1), false);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("サーバーの検索"));
    EXPECT_EQ(form.cmbDrive->currentText(), QStringLiteral("X:"));
    ASSERT_EQ(form.rowCount(), 2);
    EXPECT_EQ(form.grdList->CellText(0, 2), QStringLiteral("本社データ"));
    EXPECT_EQ(form.grdList->CellText(0, 4), QStringLiteral(" 2024年  7月／ 0回 "));
    EXPECT_EQ(form.grdList->CellText(1, 2), QStringLiteral("未使用"));
    EXPECT_EQ(form.grdList->CellText(1, 5), QStringLiteral("X:\\RADARAR\\DAT0002"));

    form.grdList->SelectCell(0, 2);
    QTest::keyClick(form.grdList, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.chosen);
    EXPECT_EQ(form.row.holder, QStringLiteral("X:\\RADARAR\\DAT0001"));
    EXPECT_EQ(form.row.kaisyaCode, QStringLiteral("0500"));
    EXPECT_EQ(form.drive(), QLatin1Char('X'));
}

TEST_F(ServerWindowTest, ANewFolderThroughF4)
{
    TfmServer form(caller, QLatin1Char('X'), QString(), false);
    form.show();
    MsgScript script;
    wd::test::whenModalNamed(QStringLiteral("fmHolderAdd"), [](QWidget* w) {
        auto* edit = w->findChild<QLineEdit*>(QStringLiteral("edtName"));
        EXPECT_EQ(edit->text(), QStringLiteral("DAT0003"));
        edit->setText(QStringLiteral("..\\..\\etc"));
        w->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    QTest::keyRelease(form.grdList, Qt::Key_F4);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("ディレクトリ名に「\\」や「/」は使用できません。"));
    EXPECT_EQ(form.rowCount(), 2);

    wd::test::whenModalNamed(QStringLiteral("fmHolderAdd"), [](QWidget* w) {
        w->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    QTest::keyRelease(form.grdList, Qt::Key_F4);
    EXPECT_EQ(script.count(), 1);
    ASSERT_EQ(form.rowCount(), 3);
    EXPECT_EQ(form.currentRow().holder, QStringLiteral("X:\\RADARAR\\DAT0003"));
    EXPECT_TRUE(QFileInfo(server.path() + QStringLiteral("/RADARAR/DAT0003")).isDir());
}

TEST_F(ServerWindowTest, TheDriveBoxEmptiesTheListUntilADriveIsChosen)
{
    TfmServer form(caller, QLatin1Char('X'), QString(), false);
    ASSERT_NO_FATAL_FAILURE(showActive(form));
    ASSERT_EQ(form.rowCount(), 2);
    form.cmbDrive->setFocus();
    EXPECT_EQ(form.rowCount(), 0);
    EXPECT_FALSE(form.grdList->isEnabled());
    EXPECT_FALSE(form.btnOk->isEnabled());
    QTest::keyClick(form.cmbDrive, Qt::Key_Return);
    EXPECT_EQ(form.rowCount(), 2);
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_TRUE(form.grdList->hasFocus());
}

TEST_F(ServerWindowTest, ADriveWithoutTheServerFolder)
{
    QTemporaryDir bare;
    const auto form = openWithY(bare.path());
    MsgScript script;
    chooseY(*form);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("このドライブにはフォルダ<RADARAR>が存在しません。"));
    EXPECT_EQ(form->rowCount(), 0);
    EXPECT_FALSE(form->btnOk->isEnabled());
    // OK then closes without a folder.
    form->okClick();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->chosen);
}

// A drive letter standing for a folder the program cannot carry whole is
// refused when chosen, naming the folder and why, and nothing is listed. A
// name of the longest the file system takes is a drive like any (here one
// without the server folder).
TEST_F(ServerWindowTest, ADriveWhosePathCannotBeCarriedIsRefusedNamingIt)
{
    const QString longest = QStringLiteral("/srv/") + QString(255, QLatin1Char('n'));
    {
        const auto form = openWithY(longest);
        MsgScript script;
        chooseY(*form);
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("このドライブにはフォルダ<RADARAR>が存在しません。"));
    }
    const QString overlong = longest + QLatin1Char('n');
    const auto form = openWithY(overlong);
    MsgScript script;
    chooseY(*form);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).lines(),
              (QStringList{QStringLiteral("ドライブのフォルダの名前が長すぎるため使用できません。（一つの名前は255バイトまで）"),
                           QLatin1Char('<') + overlong + QLatin1Char('>')}));
    EXPECT_EQ(form->rowCount(), 0);
    EXPECT_FALSE(form->btnOk->isEnabled());
}

TEST_F(ServerWindowTest, F6LinksTheChosenFolderIntoTheSlot)
{
    Company local;
    makeCompany(localSlotFolder(1), local);
    TSystemDef rec = settings(localSlotFolder(1));
    rec.ServerDrv = 'X';
    Selection sel(rec, true);
    ASSERT_TRUE(sel.openList());
    TfmCompany form(sel);
    form.show();
    MsgScript script;

    // A slot holding a company of its own takes no link.
    form.grdList->SelectCell(0, 2);
    QTest::keyRelease(form.grdList, Qt::Key_F6);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("指定のフォルダにはデータが存在します。"));

    form.grdList->SelectCell(4, 2);
    wd::test::whenModalNamed(QStringLiteral("fmServer"), [](QWidget* w) {
        auto* list = w->findChild<QTableWidget*>(QStringLiteral("grdList"));
        list->setCurrentCell(0, 2);
        w->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    QTest::keyRelease(form.grdList, Qt::Key_F6);
    EXPECT_EQ(script.count(), 1);
    // The list in folder order puts the linked slot after the local ones,
    // and stands on it.
    const int at = form.grdList->Row();
    EXPECT_EQ(at, kSlotCount - 1);
    EXPECT_EQ(form.grdList->CellText(at, 2), QStringLiteral("本社データ"));
    EXPECT_EQ(form.grdList->CellText(at, 5), QStringLiteral("X:\\RADARAR\\DAT0001"));
    EXPECT_EQ(form.currentRow().holderNo, 5);
    EXPECT_EQ(form.currentRow().searchKey, 5);

    // Choosing the linked row hands the server folder back.
    QTest::keyClick(form.grdList, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(sel.finish(rec));
    EXPECT_EQ(recordText(rec.DataPas), QStringLiteral("X:\\RADARAR\\DAT0001"));
    EXPECT_EQ(rec.ServerDrv, 'X');
}

}  // namespace wd::dataselect::test
