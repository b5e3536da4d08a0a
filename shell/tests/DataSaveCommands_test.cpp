// The save and restore commands as the menu runs them, through archiver.so.
#include "corelib/SettingsRecord.h"
#include "platform/testsupport/ui/ModalWait.h"
#include "shell/AdminWindows.h"
#include "shell/WindowRegistry.h"
#include "shell/core/tests/AdminFixture.h"

#include <QComboBox>
#include <QDirIterator>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace wd::admintest {
namespace {

class DataSaveCommandTest : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        ASSERT_TRUE(corelib::createSysdefTable());
        ASSERT_TRUE(corelib::funcSysdefWrite(SysDef));
        setFirst(QStringLiteral("mKaisya"), {{QStringLiteral("MNUse"), true}, {QStringLiteral("MNum"), sealed[0]}});
        addRow(QStringLiteral("mSyain"), {{QStringLiteral("SearchKey"), 7}, {QStringLiteral("SyainCD"), QStringLiteral("0007")},
                                          {QStringLiteral("SyainNM"), QStringLiteral("山田 太郎")},
                                          {QStringLiteral("MNum"), sealed[1]}});
        registerAdminWindows();
    }

    void TearDown() override
    {
        clearRegistry();
        OpMNAdmin = false;
        CompanyFixture::TearDown();
    }

    QStringList liveNumbers()
    {
        return {value(QStringLiteral("SELECT MNum FROM mKaisya")).toString(),
                value(QStringLiteral("SELECT MNum FROM mSyain WHERE SearchKey = 7")).toString()};
    }

    // The archiver's dialog: the fixed disk C, then OK.
    void onArchiverDialog(const std::function<void()>& meanwhile = {})
    {
        test::whenModalNamed(QStringLiteral("fmHozon"), [meanwhile](QWidget* w) {
            if (meanwhile)
                meanwhile();
            auto* drives = w->findChild<QComboBox*>(QStringLiteral("dcboxDriveComboBox1"));
            drives->setCurrentIndex(drives->findData(QStringLiteral("C")));
            w->findChild<QPushButton*>(QStringLiteral("bbtnOk"))->click();
        });
    }

    const QStringList sealed{QStringLiteral("SEALED-CORP-5e1d"), QStringLiteral("SEALED-EMP-0007")};
};

TEST_F(DataSaveCommandTest, AnOperatorWhoIsNoAdministratorSavesTheDataWithoutNumbers)
{
    const Routine save = registeredRoutine(QStringLiteral("M_F_AClick"));
    ASSERT_TRUE(save);
    OpMNAdmin = false;
    QStringList during;
    onArchiverDialog([&] { during = liveNumbers(); });
    MsgScript script;
    save({});
    company = dm->dbDatabase1;  // the command connected the company anew
    QStringList shown;
    for (const MsgScript::Shown& b : script.shown())
        shown << b.text;
    EXPECT_EQ(shown, (QStringList{QStringLiteral("マイナンバー管理者ではない為、マイナンバー情報を含めずに保存します。"),
                                  QStringLiteral("圧縮が終了しました。これより固定ディスクに保存します。"),
                                  QStringLiteral("保存が終了しました。")}));
    EXPECT_EQ(during, sealed);
    EXPECT_EQ(liveNumbers(), sealed);

    const QString lha = QStandardPaths::findExecutable(QStringLiteral("lha"));
    ASSERT_FALSE(lha.isEmpty()) << "lhasa is installed by scripts/setup";
    const QString out = drive.path() + QStringLiteral("/unpacked");
    QDir().mkpath(out);
    QProcess x;
    x.setWorkingDirectory(out);
    x.start(lha, {QStringLiteral("xf"), drive.path() + QStringLiteral("/DB_COMP/ORVELANDB.LZH")});
    ASSERT_TRUE(x.waitForFinished(60000));
    ASSERT_EQ(x.exitCode(), 0) << x.readAllStandardOutput().toStdString();
    int files = 0;
    QDirIterator it(out, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QByteArray bytes = readFile(it.next());
        ++files;
        for (const QString& s : sealed)
            EXPECT_FALSE(bytes.contains(s.toLatin1())) << s.toStdString() << " in " << it.filePath().toStdString();
    }
    EXPECT_GE(files, 1);
    db::Query q(db::Database(out), QStringLiteral("SELECT COUNT(*) FROM mSyain WHERE SearchKey = 7 AND MNum = ''"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
    q.close();
    db::closeFolder(out);
}

TEST_F(DataSaveCommandTest, ARestoreThroughTheArchiverBringsTheSavedDataBackAndKeepsTheLog)
{
    setFirst(QStringLiteral("mKaisya"), {{QStringLiteral("MNUse"), false}});
    onArchiverDialog();
    {
        MsgScript script;
        registeredRoutine(QStringLiteral("M_F_AClick"))({});
        QStringList saveBoxes;
        for (const MsgScript::Shown& b : script.shown())
            saveBoxes << b.text;
        ASSERT_EQ(saveBoxes, (QStringList{QStringLiteral("圧縮が終了しました。これより固定ディスクに保存します。"),
                                          QStringLiteral("保存が終了しました。")}))
            << saveBoxes.join(QLatin1Char('\n')).toStdString();
    }
    ASSERT_TRUE(QFileInfo::exists(drive.path() + QStringLiteral("/DB_COMP/ORVELANDB.LZH")));
    company = dm->dbDatabase1;
    addRow(QStringLiteral("mSyain"), {{QStringLiteral("SearchKey"), 9}, {QStringLiteral("SyainCD"), QStringLiteral("0009")}});
    addRow(QStringLiteral("tMNLog"), {{QStringLiteral("ProcessSub"), QStringLiteral("保存の後")}, {QStringLiteral("AppKbn"), 1}});

    onArchiverDialog();
    MsgScript script;
    registeredRoutine(QStringLiteral("M_F_BClick"))({});
    QStringList shown;
    for (const MsgScript::Shown& b : script.shown())
        shown << b.text;
    EXPECT_EQ(shown, QStringList{QStringLiteral("復元が終了しました。")});
    company = dm->dbDatabase1;
    EXPECT_EQ(count(QStringLiteral("mSyain"), QStringLiteral("SearchKey = 9")), 0);
    EXPECT_EQ(count(QStringLiteral("mSyain"), QStringLiteral("SearchKey = 7")), 1);
    EXPECT_EQ(count(QStringLiteral("tMNLog"), QStringLiteral("ProcessSub = '保存の後'")), 1);
}

TEST_F(DataSaveCommandTest, AWrongPasswordSavesNothing)
{
    const Routine save = registeredRoutine(QStringLiteral("M_F_AClick"));
    OpMNAdmin = true;
    setFirst(QStringLiteral("mKaisya"), {{QStringLiteral("MNPW"), QString()}});
    // No password stored accepts nothing while numbers are in use: the
    // dialog is cancelled.
    test::whenModal<QDialog>([](QDialog* d) { d->reject(); });
    MsgScript script{MsgScript::Ok};
    save({});
    EXPECT_EQ(script.count(), 1);
    EXPECT_FALSE(QFileInfo::exists(drive.path() + QStringLiteral("/DB_COMP/ORVELANDB.LZH")));
}

}  // namespace
}  // namespace wd::admintest
