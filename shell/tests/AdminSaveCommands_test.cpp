// The automatic-backup restore and the data repair as the menu runs them in
// the running program, where every part of it may hold the company folder.
#include "corelib/SettingsRecord.h"
#include "engine/BackupRotation.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/paths.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/widgets/grid.h"
#include "shell/AdminWindows.h"
#include "shell/WindowRegistry.h"
#include "shell/gMain.h"
#include "shell/gOperator.h"
#include "shell/mAutoBackup.h"
#include "shell/mDBRecover.h"
#include "shell/tests/ProgramFixture.h"

#include <QComboBox>
#include <QPushButton>

using namespace wd;
using test::Installation;
using test::whenModal;

namespace {

int employees(const QString& company)
{
    db::Query q(db::Database(company), QStringLiteral("SELECT COUNT(*) FROM mSyain"));
    q.open();
    return q.field(0).asInteger();
}

void addEmployee(const QString& company, int key)
{
    db::Table t(db::Database(company), QStringLiteral("mSyain.DB"));
    t.append();
    t[QStringLiteral("SearchKey")].setAsInteger(key);
    t[QStringLiteral("SyainCD")].setAsString(QStringLiteral("%1").arg(key, 4, 10, QLatin1Char('0')));
    t.post();
}

// The archiver's next window saves to or restores from drive C.
void archiverOnDiskC()
{
    test::whenModalNamed(QStringLiteral("fmHozon"), [](QWidget* w) {
        auto* drives = w->findChild<QComboBox*>(QStringLiteral("dcboxDriveComboBox1"));
        drives->setCurrentIndex(drives->findData(QStringLiteral("C")));
        w->findChild<QPushButton*>(QStringLiteral("bbtnOk"))->click();
    });
}

TEST(AdminSaveCommands, TheBackupRestoreAndTheRepairReplaceTheFolderOfTheRunningProgram)
{
    Installation inst;
    // The backup library, which the installation leaves out.
    ASSERT_TRUE(QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/archiver.so"),
                            qEnvironmentVariable("WAGEDESK_LIBDIR") + QStringLiteral("/archiver.so")));
    const QString company = inst.makeCompany();
    storeOperatorPassword(inst.keltonDb(), QStringLiteral("5903"), QStringLiteral("admin1"));
    whenModal<TfmOperator>([](TfmOperator* d) {
        d->kedtOpCode->setText(QStringLiteral("5903"));
        d->kedtPassword->setText(QStringLiteral("admin1"));
        d->btnOkClick();
    });
    ASSERT_EQ(inst.start(), StartState::Ready);
    ASSERT_NE(fmMain, nullptr);
    // The settings as the data selection leaves them: the archiver reads
    // the data folder from there.
    ASSERT_TRUE(corelib::funcSysdefWrite(SysDef));
    clearRegistry();
    registerAdminWindows();
    ASSERT_TRUE(funcUpdateBeforeBackup());
    addEmployee(company, 1);
    ASSERT_EQ(employees(company), 1);

    MsgScript script;
    whenModal<TmdlAutoBackup>([](TmdlAutoBackup* d) {
        d->pgridBakupList->selectRow(0);
        d->btnOk->click();
    });
    fmMain->procMenuCommand(101);
    EXPECT_EQ(employees(company), 0);

    bool repaired = false;
    whenModal<TmdlDBRecover>([&repaired](TmdlDBRecover* d) {
        repaired = d->bbtnKousinClick();
        if (!repaired)
            d->btnEsc->click();
    });
    fmMain->procMenuCommand(104);
    EXPECT_TRUE(repaired);
    QStringList shown;
    for (const MsgScript::Shown& s : script.shown())
        shown << s.text;
    EXPECT_EQ(shown.size(), 3) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(shown.value(2), QStringLiteral("データ修復は正常に終了しました。"));

    // Saved through the archiver, changed, and restored.
    archiverOnDiskC();
    fmMain->procMenuCommand(102);
    addEmployee(company, 2);
    ASSERT_EQ(employees(company), 1);
    archiverOnDiskC();
    fmMain->procMenuCommand(103);
    EXPECT_EQ(employees(company), 0);
    shown.clear();
    for (const MsgScript::Shown& s : script.shown())
        shown << s.text;
    EXPECT_EQ(shown.mid(3), (QStringList{QStringLiteral("圧縮が終了しました。これより固定ディスクに保存します。"),
                                         QStringLiteral("保存が終了しました。"), QStringLiteral("復元が終了しました。")}));
    clearRegistry();
}

}  // namespace

namespace {

// The data save and restore on a drive of names outside CP932 (an emoji,
// a decomposed accent, a backslash) and of paths far beyond 255 bytes: the
// paths cross the libraries as the system's own bytes, whole.
TEST(AdminSaveCommands, TheSaveAndTheRestoreTakeADriveOfAnyNamesAndLength)
{
    const auto deep = [](int bytes) {
        QString path;
        while (path.size() + 201 < bytes)
            path += QString(200, QLatin1Char('d')) + QLatin1Char('/');
        return path + QString(bytes - int(path.size()), QLatin1Char('e'));
    };
    for (const QString& name : {QStringLiteral("M\u00fcller\U0001F600/Mu\u0308ller/a\\b"), deep(300), deep(3600)}) {
        SCOPED_TRACE(QFile::encodeName(name).size());
        Installation inst(name);
        ASSERT_TRUE(QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/archiver.so"),
                                qEnvironmentVariable("WAGEDESK_LIBDIR") + QStringLiteral("/archiver.so")));
        const QString company = inst.makeCompany();
        ASSERT_TRUE(company.startsWith(inst.drive.drive() + QLatin1Char('/')));
        MsgScript script;
        ASSERT_EQ(inst.startAsAdministrator(), StartState::Ready);
        ASSERT_TRUE(corelib::funcSysdefWrite(SysDef));
        clearRegistry();
        registerAdminWindows();
        addEmployee(company, 1);
        archiverOnDiskC();
        fmMain->procMenuCommand(102);
        addEmployee(company, 2);
        ASSERT_EQ(employees(company), 2);
        archiverOnDiskC();
        fmMain->procMenuCommand(103);
        EXPECT_EQ(employees(company), 1);
        QStringList shown;
        for (const MsgScript::Shown& s : script.shown())
            shown << s.text;
        EXPECT_EQ(shown, (QStringList{QStringLiteral("圧縮が終了しました。これより固定ディスクに保存します。"),
                                      QStringLiteral("保存が終了しました。"), QStringLiteral("復元が終了しました。")}));
        clearRegistry();
    }
}

}  // namespace
