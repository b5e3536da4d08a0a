// The data-creation and data-import dialogs over a table of fake drives,
// with the real communication library, on a company of the processing
// tests.
#include "exchange/DriveList.h"
#include "exchange/uDMeisai.h"
#include "exchange/ui/mDExport.h"
#include "exchange/ui/mDInport.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/paths.h"
#include "processing/tests/ProcessingFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wd;
using namespace wd::exchange;

namespace {

QStringList texts(const MsgScript& s)
{
    QStringList t;
    for (const MsgScript::Shown& b : s.shown())
        t << b.text;
    return t;
}

QStringList packagesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("mtdat*.lzh")}, QDir::Files);
}

class Dialogs : public processing::test::ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        addEmployee({.key = 1});
        setRecordText(KaisyaDef.DataPas, QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
        setRecordText(KaisyaDef.KaisyaCode, QStringLiteral("0001"));
        start = QDir::currentPath();
        QDir().mkpath(floppy.filePath("sub"));
        QDir().mkpath(server.filePath("out"));
        paths::setDriveDirectory(QLatin1Char('A'), floppy.path());
        paths::setDriveDirectory(QLatin1Char('S'), server.path());
        ASSERT_TRUE(funcDMeisaiCreate(dataFolder(), QStringLiteral("t")));
        ASSERT_TRUE(funcDSyugyoCreate(dataFolder(), QStringLiteral("t")));
    }
    void TearDown() override
    {
        setDriveProbe({});
        paths::setDriveDirectory(QLatin1Char('A'), QString());
        paths::setDriveDirectory(QLatin1Char('S'), QString());
        QDir::setCurrent(start);
        ProcessingCompany::TearDown();
    }

    QString start;
    QTemporaryDir floppy, server;
};

TEST(PackageList, OnlyEntriesBeginningExactlyWithMtdat)
{
    QTemporaryDir dir;
    for (const char* f : {"mtdat01", "MTDAT02", "mtd", "xmtdat"}) {
        QFile w(dir.filePath(f));
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    }
    QDir(dir.path()).mkdir(QStringLiteral("mtdatX"));
    QStringList got = packageEntries(dir.path());
    got.sort();
    EXPECT_EQ(got, (QStringList{QStringLiteral("mtdat01"), QStringLiteral("mtdatX")}));
}

TEST_F(Dialogs, TheFloppyTakesOnlyItsRoot)
{
    TmdlDaikouExport d(start);
    EXPECT_EQ(d.highlightedFolder(), floppy.path());  // the floppy first
    d.highlight(floppy.filePath("sub"));
    MsgScript script;
    EXPECT_FALSE(d.btnOkClick());
    EXPECT_EQ(texts(script), QStringList{QStringLiteral("フロッピーの場合はフォルダは選択できません。")});
    EXPECT_EQ(d.highlightedFolder(), floppy.path());
    EXPECT_TRUE(packagesIn(floppy.filePath("sub")).isEmpty());
}

TEST_F(Dialogs, ARamDiskIsRefusedAndNothingCalled)
{
    setDriveProbe([](const QString&) { return DriveCheck{DriveState::RamDisk, 0}; });
    TmdlDaikouExport d(start);
    d.selectDrive(QLatin1Char('S'));
    d.highlight(server.filePath("out"));
    MsgScript script;
    EXPECT_TRUE(d.btnOkClick());
    EXPECT_EQ(texts(script), QStringList{QStringLiteral("ドライブはＲＡＭディスクです。")});
    EXPECT_TRUE(packagesIn(server.filePath("out")).isEmpty());
    setDriveProbe([](const QString&) { return DriveCheck{DriveState::NoFreeSpace, 5}; });
    EXPECT_TRUE(d.btnOkClick());
    EXPECT_EQ(texts(script).last(), QStringLiteral("ディスク容量が確認できません。エラーコード = 5"));
}

TEST_F(Dialogs, TheRootOfCIsTheDocumentsFolder)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(".config").toLocal8Bit());
    QDir().mkpath(home.filePath("Documents"));
    {
        TmdlDaikouExport d(start);
        d.selectDrive(QLatin1Char('C'));
        MsgScript script;
        EXPECT_TRUE(d.btnOkClick());
        EXPECT_EQ(texts(script).value(0),
                  QStringLiteral("作成先に［Ｃ：］ドライブを選択した場合は「ドキュメント」に作成されます。"));
        EXPECT_EQ(packagesIn(home.filePath("Documents")).size(), 1) << texts(script).join('|').toStdString();
    }
    qputenv("HOME", oldHome);
    qunsetenv("XDG_CONFIG_HOME");
}

TEST_F(Dialogs, AFolderOfAnotherDriveGetsThePackageAndCancelCallsNothing)
{
    {
        TmdlDaikouExport d(start);
        d.selectDrive(QLatin1Char('S'));
        d.highlight(server.filePath("out"));
        MsgScript script;
        EXPECT_TRUE(d.btnOkClick());
        EXPECT_EQ(script.count(), 0) << texts(script).join('|').toStdString();
        EXPECT_EQ(packagesIn(server.filePath("out")).size(), 1);
    }
    {
        TmdlDaikouInport d(start);
        d.selectDrive(QLatin1Char('S'));
        d.highlight(server.filePath("out"));
        EXPECT_EQ(d.klstFilelist->count(), 1);
        QDir::setCurrent(server.path());
        d.btnEsc->click();
        EXPECT_EQ(QDir::currentPath(), start);
    }
}

TEST_F(Dialogs, WithoutTheLibraryNothingIsCalledAndTheSetStays)
{
    MsgScript script;  // the message library is loaded before the folder goes
    QTemporaryDir noLibs;
    const QByteArray old = qgetenv("WAGEDESK_LIBDIR");
    qputenv("WAGEDESK_LIBDIR", noLibs.path().toLocal8Bit());
    {
        TmdlDaikouExport d(start);
        d.selectDrive(QLatin1Char('S'));
        EXPECT_TRUE(d.btnOkClick());
        EXPECT_EQ(texts(script), QStringList{QStringLiteral("DLL がロードできません。")});
    }
    qputenv("WAGEDESK_LIBDIR", old);
    EXPECT_TRUE(exchangeSetPresent(dataFolder()));
    EXPECT_TRUE(packagesIn(server.path()).isEmpty());
}

}  // namespace
