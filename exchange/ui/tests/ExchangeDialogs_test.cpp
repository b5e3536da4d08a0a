// The data-creation and data-import dialogs over a table of fake drives,
// with the real communication library, on a company of the processing
// tests.
#include "exchange/DriveList.h"
#include "exchange/uDMeisai.h"
#include "exchange/ui/mDExport.h"
#include "exchange/ui/mDInport.h"
#include "platform/paradox/paradox.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/paths.h"
#include "dataselect/DataList.h"
#include "platform/db/Query.h"
#include "processing/tests/ProcessingFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace wd;
using namespace wd::exchange;

namespace {

// The texts of the boxes a script has recorded so far, so that a test can compare the whole
// sequence in one expectation.
QStringList texts(const MsgScript& s)
{
    QStringList t;
    for (const MsgScript::Shown& b : s.shown())
        t << b.text;
    return t;
}

// QDir's name filters ignore letter case, unlike packageEntries, which the PackageList test holds
// to the exact lower-case beginning.
QStringList packagesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("mtdat*.lzh")}, QDir::Files);
}

// A company with one employee, an empty exchange set in its data folder and two temporary folders
// standing in for drives: A: is the floppy with a folder sub, S: a server drive with a folder out.
// The tests call btnOkClick directly, so no modal loop has to be driven.
class Dialogs : public processing::test::ProcessingCompany {
protected:
    void SetUp() override
    {
        ProcessingCompany::SetUp();
        addEmployee({.key = 1});
        // The dialog hands this global record to the library.
        setRecordText(KaisyaDef.DataPas, QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
        setRecordText(KaisyaDef.KaisyaCode, QStringLiteral("0001"));
        start = QDir::currentPath();
        QDir().mkpath(floppy.filePath("sub"));
        QDir().mkpath(server.filePath("out"));
        paths::setDriveDirectory(QLatin1Char('A'), floppy.path());
        paths::setDriveDirectory(QLatin1Char('S'), server.path());
        // Both calls are needed for a whole set: the first creates tDMeisai.DB, the second the
        // four time-card tables.
        ASSERT_TRUE(funcDMeisaiCreate(dataFolder(), QStringLiteral("t")));
        ASSERT_TRUE(funcDSyugyoCreate(dataFolder(), QStringLiteral("t")));
    }
    void TearDown() override
    {
        // The probe, the drive folders and the current directory belong to the process, so what
        // one test sets would reach the next.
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
    // Only the first name may be listed: the second differs in letter case, the third is too short
    // and the fourth has a letter in front.
    for (const char* f : {"mtdat01", "MTDAT02", "mtd", "xmtdat"}) {
        QFile w(dir.filePath(f));
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    }
    // A folder counts as an entry too, if its name begins the same way.
    QDir(dir.path()).mkdir(QStringLiteral("mtdatX"));
    QStringList got = packageEntries(dir.path());
    // The order of the entries is not part of what is tested.
    got.sort();
    EXPECT_EQ(got, (QStringList{QStringLiteral("mtdat01"), QStringLiteral("mtdatX")}));
}

TEST_F(Dialogs, TheFloppyTakesOnlyItsRoot)
{
    TmdlDaikouExport d(start);
    EXPECT_EQ(d.highlightedFolder(), floppy.path());  // the floppy first
    // A folder below the root of A: makes OK return false, show one warning and move the highlight
    // back to the root, with nothing written into the folder.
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
    // True although nothing was called: only the floppy rule keeps the dialog open.
    EXPECT_TRUE(d.btnOkClick());
    EXPECT_EQ(texts(script), QStringList{QStringLiteral("ドライブはＲＡＭディスクです。")});
    EXPECT_TRUE(packagesIn(server.filePath("out")).isEmpty());
    // The second value of the check is the error code the message ends with, here 5. The script
    // still holds the RAM disk message, so only the last text is compared.
    setDriveProbe([](const QString&) { return DriveCheck{DriveState::NoFreeSpace, 5}; });
    EXPECT_TRUE(d.btnOkClick());
    EXPECT_EQ(texts(script).last(), QStringLiteral("ディスク容量が確認できません。エラーコード = 5"));
}

TEST_F(Dialogs, TheRootOfCIsTheDocumentsFolder)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // QStandardPaths works out the documents folder from the environment, so the package lands in
    // the temporary home and not in the home of whoever runs the test.
    qputenv("HOME", home.path().toLocal8Bit());
    // Points at a folder without a user-dirs.dirs, so the default, Documents under HOME, applies.
    qputenv("XDG_CONFIG_HOME", home.filePath(".config").toLocal8Bit());
    QDir().mkpath(home.filePath("Documents"));
    {
        TmdlDaikouExport d(start);
        d.selectDrive(QLatin1Char('C'));
        MsgScript script;
        EXPECT_TRUE(d.btnOkClick());
        // value(0) gives an empty text when no box was shown, so the expectation fails without an
        // index out of range.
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
        // No box at all: the drive passed its check, and a folder on S: is not redirected as the
        // root of C: is.
        EXPECT_EQ(script.count(), 0) << texts(script).join('|').toStdString();
        EXPECT_EQ(packagesIn(server.filePath("out")).size(), 1);
    }
    {
        TmdlDaikouInport d(start);
        d.selectDrive(QLatin1Char('S'));
        d.highlight(server.filePath("out"));
        // The package the first block made is the one entry the import dialog lists.
        EXPECT_EQ(d.klstFilelist->count(), 1);
        // Moved away first, so that the return to start can only be the work of Cancel.
        QDir::setCurrent(server.path());
        d.btnEsc->click();
        EXPECT_EQ(QDir::currentPath(), start);
    }
}

TEST_F(Dialogs, WithoutTheLibraryNothingIsCalledAndTheSetStays)
{
    // The message library is loaded (by a first box) before its folder goes.
    MsgScript script;
    funcMsgDlg(QStringLiteral("準備"), MsgKind::Information);
    QTemporaryDir noLibs;
    const QByteArray old = qgetenv("WAGEDESK_LIBDIR");
    // An empty library folder, so linkmail is not found there.
    qputenv("WAGEDESK_LIBDIR", noLibs.path().toLocal8Bit());
    {
        TmdlDaikouExport d(start);
        // S: avoids both the floppy rule and the documents message of C:, which would add to the
        // texts compared.
        d.selectDrive(QLatin1Char('S'));
        EXPECT_TRUE(d.btnOkClick());
        EXPECT_EQ(texts(script), (QStringList{QStringLiteral("準備"), QStringLiteral("DLL がロードできません。")}));
    }
    qputenv("WAGEDESK_LIBDIR", old);
    EXPECT_TRUE(exchangeSetPresent(dataFolder()));
    EXPECT_TRUE(packagesIn(server.path()).isEmpty());
}

// The host's set for month 5 taken in through the import dialog: the
// payslips merged and Mt_bak emptied; a clashing key puts the folder back
// and shows the merge's error.
TEST_F(Dialogs, ImportEndToEnd)
{
    dataselect::rebuildDataList();
    salaryMonthsDone(4, 5);
    setKakutei({{"KyuyoKakutei5", true}});  // the merged rows stay as they came
    db::Query(company(), QStringLiteral("UPDATE \"mSimeSikyu.DB\" SET KyuyoSyoriMM = 5")).execSQL();
    // Two payslips of the same employee: key 40 for month 4 and key 50 for month 5. The first
    // import brings key 50 and matches its month; the second brings key 40 for month 5 and
    // clashes.
    setFields(QStringLiteral("tMeisai.DB"), QStringLiteral("SearchKey"), 40,
              {{"SyainKey", 1}, {"ShikyuKubun", 0}, {"ShikyuKai", 4}, {"SikyuKin1", 400.0}});
    setFields(QStringLiteral("tMeisai.DB"), QStringLiteral("SearchKey"), 50,
              {{"SyainKey", 1}, {"ShikyuKubun", 0}, {"ShikyuKai", 5}, {"SikyuKin1", 500.0}});
    // The host's answer: its month-5 payslip and the kind file, packed.
    auto hostPackage = [&](int key, double amount) {
        // One value for each field of the layout; those not set below stay null.
        paradox::Row row(tDMeisaiLayout().fields.size());
        const db::TableDef l = tDMeisaiLayout();
        row[size_t(l.fieldIndex("SearchKey"))] = key;
        row[size_t(l.fieldIndex("SyainKey"))] = 1;
        row[size_t(l.fieldIndex("ShikyuKubun"))] = 0;
        row[size_t(l.fieldIndex("ShikyuKai"))] = 5;
        row[size_t(l.fieldIndex("SikyuKin1"))] = amount;
        paradox::writeTable(dataFolder(), l, {row});
        QFile k(dataFolder() + QStringLiteral("/SikyuKbn.dat"));
        k.open(QIODevice::WriteOnly);
        // Four zero bytes make the number 0, which readSikyuKbn takes as a salary set.
        k.write(QByteArray(4, '\0'));
        k.close();
        // The export dialog serves as the host's packer. Going through procDaikouExportShow would
        // run funcMeisaiExport first and replace the set just written.
        TmdlDaikouExport d(start);
        d.selectDrive(QLatin1Char('S'));
        d.highlight(server.filePath("out"));
        MsgScript script;
        EXPECT_TRUE(d.btnOkClick());
        EXPECT_EQ(script.count(), 0) << texts(script).join('|').toStdString();
    };
    hostPackage(50, 5555.0);
    // The payslip held 500 while the package was made and holds 1 now, so 5555 after the import
    // can come only from the merged set.
    db::Query(company(), QStringLiteral("UPDATE \"tMeisai.DB\" SET SikyuKin1 = 1 WHERE SearchKey = 50")).execSQL();
    const QString backup = paths::resolve(QStringLiteral("\\Holdra\\Kelton\\Mt_bak"));
    {
        TmdlDaikouInport d(start);
        d.selectDrive(QLatin1Char('S'));
        d.highlight(server.filePath("out"));
        MsgScript script;
        ASSERT_TRUE(d.btnOkClick());
        // Without this reply procDaikouInportAfter would skip the merge, and the expectations
        // below would say nothing about it.
        ASSERT_EQ(d.reply(), QStringLiteral("fukugen")) << texts(script).join('|').toStdString();
        procDaikouInportAfter(d.reply());
        EXPECT_EQ(script.count(), 0) << texts(script).join('|').toStdString();
    }
    EXPECT_EQ(value(QStringLiteral("SELECT SikyuKin1 FROM \"tMeisai.DB\" WHERE SearchKey = 50")).toDouble(), 5555.0);
    // Hidden entries are asked for too, so that nothing left in Mt_bak goes unnoticed.
    EXPECT_TRUE(QDir(backup).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

    // A host set whose key is the month-4 payslip's: the folder as before.
    for (const QString& f : packagesIn(server.filePath("out")))
        QFile::remove(server.filePath("out/" + f));
    hostPackage(40, 1.0);
    // Taken after packing and before the import, so it is the state the failed merge has to lead
    // back to.
    const QStringList before = tableContents();
    {
        TmdlDaikouInport d(start);
        d.selectDrive(QLatin1Char('S'));
        d.highlight(server.filePath("out"));
        MsgScript script;
        ASSERT_TRUE(d.btnOkClick());
        procDaikouInportAfter(d.reply());
        // At least one box, since only the first, the merge's own error, is examined; its first
        // line is the caption with the function's name.
        ASSERT_GE(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).lines().at(0), QStringLiteral("当月データ取り込み(funcMeisaiInport)"));
    }
    EXPECT_EQ(tableContents(), before);
}

}  // namespace

namespace {

// On a real display with a window manager (run under shell/xtests/run-under-x
// by the ctest ExchangeDialogsXDisplay): both dialogs come up framed, at
// their size, with every control whole inside them.
TEST_F(Dialogs, ShownWholeOnADisplay)
{
    // Round 0 shows the creation dialog, round 1 the import dialog.
    for (int which = 0; which < 2; ++which) {
        std::unique_ptr<ExchangeFolderDialog> d;
        if (which == 0)
            d = std::make_unique<TmdlDaikouExport>(start);
        else
            d = std::make_unique<TmdlDaikouInport>(start);
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get(), 5000));
        // Leaves the window manager a moment to settle the frame and size after the window is
        // exposed.
        QTest::qWait(100);
        EXPECT_GE(d->width(), 450);
        EXPECT_GE(d->height(), 437);
        const QRect inside = d->rect();
        for (QWidget* w : {static_cast<QWidget*>(d->DriveComboBox1), static_cast<QWidget*>(d->DirectoryListBox1),
                           static_cast<QWidget*>(d->btnOk), static_cast<QWidget*>(d->btnEsc)}) {
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
            // The drive list and the tree are children of the group box, so their corners are
            // mapped to the dialog's coordinates before the comparison.
            const QRect r(w->mapTo(d.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(inside.contains(r)) << w->objectName().toStdString();
        }
        d->close();
    }
}

}  // namespace
