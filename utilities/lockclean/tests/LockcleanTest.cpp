#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "platform/core/paths.h"
#include "platform/db/Database.h"
#include "platform/db/FolderLock.h"
#include "platform/testsupport/core/HelperProcess.h"
#include "platform/widgets/grid.h"
#include "utilities/lockclean/Locallockclean.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace wd::lockclean {
namespace {

// A drive of its own and a server drive X holding RADARAR.
class LockcleanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drive.isValid());
        ASSERT_TRUE(server.isValid());
        qputenv("WAGEDESK_DRIVE", drive.path().toLocal8Bit());
        paths::setDriveDirectory(QLatin1Char('X'), server.path());
    }
    void TearDown() override { paths::setDriveDirectory(QLatin1Char('X'), QString()); }

    // A folder below the server drive ("RADARAR/DAT001"), made with its
    // parents; the native path.
    QString folder(const QString& relative)
    {
        const QString path = server.path() + QLatin1Char('/') + relative;
        QDir().mkpath(path);
        return path;
    }
    static void write(const QString& path, const QByteArray& bytes = {})
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }
    // A lock file as a process of another workstation leaves it.
    static void leaveLock(const QString& folder, const char* name = "PARADOX.LCK")
    {
        write(folder + QLatin1Char('/') + QLatin1String(name), "ws07\tsuzuki\t4242\n");
    }

    // This test program run again, holding the folder open until killed.
    static std::unique_ptr<wd::test::FolderHolder> holder(const QString& folder)
    {
        auto p = std::make_unique<wd::test::FolderHolder>(folder);
        EXPECT_TRUE(p->waitUntilReady()) << p->output().toStdString();
        return p;
    }

    QTemporaryDir drive;
    QTemporaryDir server;
};

}  // namespace

TEST_F(LockcleanTest, CompanyNameComesFromDataInfoReadAsCp932)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QString expected;
    };
    const QList<Case> cases = {
        {"plain", cp932::encode(QStringLiteral("[DATAINFO]\r\nKAISYAMEI=株式会社ｻﾝﾌﾟﾙ\r\n")),
         QStringLiteral("株式会社ｻﾝﾌﾟﾙ")},
        // 0x81 0x60 is the full-width tilde in CP932 (a wave dash in plain
        // Shift-JIS); 0x81 0x7C the full-width minus.
        {"cp932 only", QByteArray("[DATAINFO]\nKAISYAMEI=A\x81\x60\x81\x7C" "B\n"), QStringLiteral("A～－B")},
        {"case and blanks", cp932::encode(QStringLiteral("[ datainfo ]\n  kaisyamei =  山田商店  \n")),
         QStringLiteral("山田商店")},
        {"quotes", cp932::encode(QStringLiteral("[DATAINFO]\nKAISYAMEI=\" 山田, 商店 \"\n")),
         QStringLiteral(" 山田, 商店 ")},
        {"other section", cp932::encode(QStringLiteral("[OTHER]\nKAISYAMEI=違う\n[DATAINFO]\nNAME=x\n")), QString()},
        {"first of two", cp932::encode(QStringLiteral("[DATAINFO]\nKAISYAMEI=一\nKAISYAMEI=二\n")),
         QStringLiteral("一")},
        {"no section", cp932::encode(QStringLiteral("KAISYAMEI=x\n")), QString()},
        {"empty value", QByteArray("[DATAINFO]\nKAISYAMEI=\n"), QString()},
    };
    const QString dir = folder(QStringLiteral("RADARAR/DAT001"));
    for (const Case& c : cases) {
        write(dir + QStringLiteral("/DataInfo.ini"), c.bytes);
        EXPECT_EQ(ReadKaisyaMei(dir), c.expected) << c.what;
        EXPECT_EQ(ReadKaisyaMei(QStringLiteral("x:\\radarar\\dat001")), c.expected) << c.what;
    }
    // The file's name in another case is found; no file gives no name.
    QFile::rename(dir + QStringLiteral("/DataInfo.ini"), dir + QStringLiteral("/DATAINFO.INI"));
    EXPECT_TRUE(ReadKaisyaMei(dir).isEmpty());  // the last case's empty value
    write(dir + QStringLiteral("/DATAINFO.INI"), cp932::encode(QStringLiteral("[DATAINFO]\nKAISYAMEI=大文字\n")));
    EXPECT_EQ(ReadKaisyaMei(dir), QStringLiteral("大文字"));
    QFile::remove(dir + QStringLiteral("/DATAINFO.INI"));
    EXPECT_EQ(ReadKaisyaMei(dir), QString());
}

TEST_F(LockcleanTest, ListsTheFoldersHoldingALockFile)
{
    const QString dat1 = folder(QStringLiteral("RADARAR/DAT001"));
    leaveLock(dat1);
    write(dat1 + QStringLiteral("/DataInfo.ini"), cp932::encode(QStringLiteral("[DATAINFO]\nKAISYAMEI=本社\n")));
    // The server's work folder is skipped in any case; one level down a
    // folder of that name is a data folder.
    leaveLock(folder(QStringLiteral("RADARAR/TeMp")));
    leaveLock(folder(QStringLiteral("RADARAR/DAT003/temp")), "pdoxusrs.lck");
    folder(QStringLiteral("RADARAR/DAT003/clean"));
    // Names with an extension are not data folders.
    leaveLock(folder(QStringLiteral("RADARAR/DAT.002")));
    // Either file suffices; the folder's own row before its sub-folders'.
    leaveLock(folder(QStringLiteral("RADARAR/dat004")), "PDOXUSRS.LCK");
    leaveLock(folder(QStringLiteral("RADARAR/dat004/Sub.1")));
    write(dat1 + QStringLiteral("/../FILE"));
    // A directory of the lock's name is not a lock file.
    folder(QStringLiteral("RADARAR/DAT005/PARADOX.LCK"));
    // Three levels down is not looked at.
    leaveLock(folder(QStringLiteral("RADARAR/DAT006/A/B")));

    const QList<LockedFolder> rows = findLockedFolders(QStringLiteral("X:\\RADARAR"));
    const QList<QPair<QString, QString>> expected = {
        {QStringLiteral("X:\\RADARAR\\DAT001"), QStringLiteral("本社")},
        {QStringLiteral("X:\\RADARAR\\DAT003\\temp"), QString()},
        {QStringLiteral("X:\\RADARAR\\dat004"), QString()},
        {QStringLiteral("X:\\RADARAR\\dat004\\Sub.1"), QString()},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].folder, expected[i].first) << i;
        EXPECT_EQ(rows[i].dataName, expected[i].second) << i;
    }
    EXPECT_TRUE(findLockedFolders(QStringLiteral("Y:\\RADARAR")).isEmpty());
}

TEST_F(LockcleanTest, RemovesAStaleLockAndKeepsAHeldOne)
{
    const QString dir = folder(QStringLiteral("RADARAR/DAT001"));
    const QString system = QStringLiteral("X:\\RADARAR\\DAT001");
    auto kid = holder(dir);
    write(dir + QStringLiteral("/PDOXUSRS.LCK"));
    ASSERT_EQ(db::folderLockState(dir).status, db::LockStatus::Held);

    // In use by a live process: neither file goes.
    EXPECT_FALSE(removeLockFiles(system));
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/PARADOX.LCK")));
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/PDOXUSRS.LCK")));

    // Killed, the process leaves its lock behind: both files go.
    kid->kill();
    ASSERT_EQ(db::folderLockState(dir).status, db::LockStatus::Stale);
    EXPECT_TRUE(removeLockFiles(system));
    EXPECT_FALSE(hasLockFile(dir));
    EXPECT_EQ(db::folderLockState(dir).status, db::LockStatus::None);

    // The users list alone, in another case, and a folder without locks.
    const QString users = folder(QStringLiteral("RADARAR/DAT002"));
    write(users + QStringLiteral("/pdoxusrs.lck"));
    EXPECT_TRUE(removeLockFiles(users));
    EXPECT_FALSE(QFile::exists(users + QStringLiteral("/pdoxusrs.lck")));
    EXPECT_TRUE(removeLockFiles(users));

    // A folder that this process itself uses is not freed either.
    {
        db::Database own(users);
        EXPECT_FALSE(removeLockFiles(users));
        EXPECT_TRUE(hasLockFile(users));
    }
    db::closeFolder(users);
}

TEST_F(LockcleanTest, LinksOutOfTheRootAreNeitherListedNorCleaned)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString away = outside.path() + QStringLiteral("/AWAY");
    QDir().mkpath(away + QStringLiteral("/DEEP"));
    leaveLock(away);
    leaveLock(away + QStringLiteral("/DEEP"));
    const QString root = folder(QStringLiteral("RADARAR"));
    const QString real = folder(QStringLiteral("RADARAR/DAT001"));
    leaveLock(real);
    // A first-level link to an outside folder, and a second-level one.
    ASSERT_TRUE(QFile::link(away, root + QStringLiteral("/DAT002")));
    ASSERT_TRUE(QFile::link(away + QStringLiteral("/DEEP"), real + QStringLiteral("/SUB")));

    const QList<LockedFolder> rows = findLockedFolders(QStringLiteral("X:\\RADARAR"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].folder, QStringLiteral("X:\\RADARAR\\DAT001"));

    // Named directly, a linked folder is left alone all the same.
    EXPECT_FALSE(removeLockFiles(QStringLiteral("X:\\RADARAR\\DAT002")));
    EXPECT_FALSE(removeLockFiles(QStringLiteral("X:\\RADARAR\\DAT001\\SUB")));
    EXPECT_TRUE(QFile::exists(away + QStringLiteral("/PARADOX.LCK")));
    EXPECT_TRUE(QFile::exists(away + QStringLiteral("/DEEP/PARADOX.LCK")));
    EXPECT_TRUE(removeLockFiles(QStringLiteral("X:\\RADARAR\\DAT001")));
}

// ----- the window

class LockcleanWindowTest : public LockcleanTest {
protected:
    void SetUp() override
    {
        LockcleanTest::SetUp();
        window = std::make_unique<TfmLCKFDEL>();
        chooseDrive('X');
    }
    void chooseDrive(char letter)
    {
        const int at = window->DriveBox->findData(QString(QLatin1Char(letter)));
        ASSERT_GE(at, 0) << letter;
        window->DriveBox->setCurrentIndex(at);
    }
    QStringList column(int col) const
    {
        QStringList out;
        for (int r = 0; r < window->PGrid->Items(); ++r)
            out << window->PGrid->CellText(r, col);
        return out;
    }
    std::unique_ptr<TfmLCKFDEL> window;
};

TEST_F(LockcleanWindowTest, OpensAndCloses)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ロック解除 (PARADOX.LCK/PDOXUSRS.LCK の削除)"));
    EXPECT_EQ(window->PGrid->CellText(-1, 0), QStringLiteral("  フォルダ名（ディレクトリ）"));
    EXPECT_EQ(window->PGrid->CellText(-1, 1), QStringLiteral("  データ名"));
    EXPECT_EQ(window->PGrid->ColWidth(0), 220);
    EXPECT_EQ(window->PGrid->ColWidth(1), 260);
    EXPECT_FALSE(window->DeleteBtn->isEnabled());
    EXPECT_EQ(window->PGrid->Items(), 0);
    // C is always offered; drives are letters of their own.
    EXPECT_GE(window->DriveBox->findData(QStringLiteral("C")), 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->CloseBtn->click();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(LockcleanWindowTest, ListsAndRemovesAfterConfirmation)
{
    const QString dat1 = folder(QStringLiteral("RADARAR/DAT001"));
    leaveLock(dat1);
    write(dat1 + QStringLiteral("/DataInfo.ini"), cp932::encode(QStringLiteral("[DATAINFO]\nKAISYAMEI=本社\n")));
    const QString dat2 = folder(QStringLiteral("RADARAR/DAT,002"));
    leaveLock(dat2, "PDOXUSRS.LCK");
    const QString held = folder(QStringLiteral("RADARAR/DAT003"));
    auto kid = holder(held);

    MsgScript script;
    window->PGridEnter();
    EXPECT_EQ(script.count(), 0);
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("X:\\RADARAR\\DAT,002"), QStringLiteral("X:\\RADARAR\\DAT001"),
                                      QStringLiteral("X:\\RADARAR\\DAT003"), QString()}));
    EXPECT_EQ(column(1), (QStringList{QString(), QStringLiteral("本社"), QString(), QString()}));
    EXPECT_TRUE(window->DeleteBtn->isEnabled());
    // Entering the grid again does not build the list again.
    leaveLock(folder(QStringLiteral("RADARAR/DAT009")));
    window->PGridEnter();
    EXPECT_EQ(window->PGrid->Items(), 4);

    // Cancel keeps the files; the question names the folder on a line of
    // its own, comma and all.
    window->PGrid->SelectCell(0, 0);
    script.cancel();
    window->DeleteBtnClick();
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].kind, MsgKind::Confirmation);
    EXPECT_EQ(script.shown()[0].lines(),
              (QStringList{QStringLiteral("<X:\\RADARAR\\DAT,002> が選択されました。"), QString(),
                           QStringLiteral(" ネットワーク上のユーザーが使用   "), QString(),
                           QStringLiteral(" していないか確認して下さい。 "), QString(),
                           QStringLiteral("使用していなければ［OK］を押して下さい。"), QString()}));
    EXPECT_TRUE(QFile::exists(dat2 + QStringLiteral("/PDOXUSRS.LCK")));
    EXPECT_EQ(window->PGrid->Items(), 4);

    // OK removes the files and the row.
    window->PGrid->SelectCell(0, 0);
    window->DeleteBtnClick();
    EXPECT_FALSE(hasLockFile(dat2));
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("X:\\RADARAR\\DAT001"), QStringLiteral("X:\\RADARAR\\DAT003"),
                                      QString()}));

    // The held folder's row stays, without a word beyond the question.
    window->PGrid->SelectCell(1, 0);
    window->DeleteBtnClick();
    EXPECT_EQ(script.count(), 3);
    EXPECT_TRUE(hasLockFile(held));
    EXPECT_EQ(window->PGrid->Items(), 3);
    kid->kill();

    // The empty last row asks nothing.
    window->PGrid->SelectCell(2, 0);
    window->DeleteBtnClick();
    EXPECT_EQ(script.count(), 3);

    window->PGrid->SelectCell(0, 0);
    window->DeleteBtnClick();
    EXPECT_FALSE(hasLockFile(dat1));
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("X:\\RADARAR\\DAT003"), QString()}));
}

TEST_F(LockcleanWindowTest, MissingRootAndEmptyServer)
{
    MsgScript script;
    window->PGridEnter();
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].kind, MsgKind::Information);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("[X:\\RADARAR]がみつかりません。"));
    EXPECT_EQ(column(0), QStringList{QString()});
    EXPECT_FALSE(window->DeleteBtn->isEnabled());

    // After a change of drive the grid lists again.
    folder(QStringLiteral("RADARAR/DAT001"));
    window->DriveBoxChange();
    EXPECT_EQ(window->PGrid->Items(), 0);
    window->PGridEnter();
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("該当データは見つかりません"), QString()}));
    EXPECT_FALSE(window->DeleteBtn->isEnabled());
    EXPECT_EQ(script.count(), 1);
}

TEST_F(LockcleanWindowTest, ChangingTheDriveListsTheNewDrive)
{
    QTemporaryDir other;
    paths::setDriveDirectory(QLatin1Char('Y'), other.path());
    QDir(other.path()).mkpath(QStringLiteral("radarar/KAISYA"));
    leaveLock(other.path() + QStringLiteral("/radarar/KAISYA"));
    leaveLock(folder(QStringLiteral("RADARAR/DAT001")));
    window = std::make_unique<TfmLCKFDEL>();
    chooseDrive('X');
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(window->DriveBox->hasFocus());

    // Entering the grid lists the drive and hands the focus on.
    window->PGrid->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->PGrid->CellText(0, 0), QStringLiteral("X:\\RADARAR\\DAT001"));
    EXPECT_TRUE(window->CloseBtn->hasFocus());

    window->DriveBox->setFocus();
    chooseDrive('Y');
    emit window->DriveBox->activated(window->DriveBox->currentIndex());
    QCoreApplication::processEvents();
    EXPECT_EQ(window->PGrid->CellText(0, 0), QStringLiteral("Y:\\RADARAR\\KAISYA"));
    EXPECT_EQ(window->PGrid->Items(), 2);
    paths::setDriveDirectory(QLatin1Char('Y'), QString());
}

}  // namespace wd::lockclean
