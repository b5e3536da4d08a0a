#include "foundation/controls/KeyEdit.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "shell/gMain.h"
#include "shell/LibraryCalls.h"
#include "shell/tests/ProgramFixture.h"

using namespace wd;
using test::Installation;

namespace {

const QString kNoData = QStringLiteral("このフォルダにはデータが存在しません。");
const QString kAdminOnly = QStringLiteral("このデータはシステム管理者以外は使用出来ません。");
const QString kQuit = QStringLiteral("「ルフェリオ１６ クライアント」を終了しますか。");

StartState startAsAdmin(Installation& inst)
{
    storeOperatorPassword(inst.keltonDb(), QStringLiteral("5903"), QStringLiteral("admin1"));
    test::whenModal<TfmOperator>([](TfmOperator* d) {
        d->kedtOpCode->setText(QStringLiteral("5903"));
        d->kedtPassword->setText(QStringLiteral("admin1"));
        d->btnOkClick();
    });
    return inst.start();
}

QStringList texts(const MsgScript& script)
{
    QStringList t;
    for (const auto& s : script.shown())
        t << s.text;
    return t;
}

void setSysdef(Installation& inst, const QString& column, const QVariant& value)
{
    db::Table t(db::Database(inst.drive.product()), QStringLiteral("mSysdef.db"));
    t.first();
    t.edit();
    t[column].setValue(value);
    t.post();
}

}  // namespace

TEST(DataSelect, AFolderOfTheAdministratorIsRefusedAndTheChoiceComesBack)
{
    Installation inst;
    inst.makeCompany();
    inst.pickerPlan(QStringLiteral("deny,ok"));
    MsgScript script;
    ASSERT_EQ(startAsAdmin(inst), StartState::Ready);
    EXPECT_EQ(texts(script), QStringList{kAdminOnly});
    EXPECT_EQ(inst.pickerCalls(), 2);
    EXPECT_TRUE(dmDataModule1->isKeltonConnected());
    EXPECT_TRUE(LogonFlag);
}

TEST(DataSelect, NoFolderWithDataAsksAgainOrEndsTheProgram)
{
    {
        Installation inst;
        inst.makeCompany();
        inst.pickerPlan(QStringLiteral("none,ok"));
        MsgScript script{MsgScript::Ok, MsgScript::Cancel};
        ASSERT_EQ(startAsAdmin(inst), StartState::Ready);
        EXPECT_EQ(texts(script), (QStringList{kNoData, kQuit}));
        EXPECT_EQ(inst.pickerCalls(), 2);
    }
    {
        Installation inst;
        inst.makeCompany();
        inst.pickerPlan(QStringLiteral("none"));
        MsgScript script{MsgScript::Ok, MsgScript::Ok};
        EXPECT_EQ(startAsAdmin(inst), StartState::Failed);
        EXPECT_EQ(texts(script), (QStringList{kNoData, kQuit}));
        EXPECT_EQ(inst.pickerCalls(), 1);
    }
}

TEST(DataSelect, NoChoiceKeepsTheFolderChosenLastTimeWhenItHoldsData)
{
    Installation inst;
    const QString company = inst.makeCompany();
    setSysdef(inst, QStringLiteral("DataPas"), QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
    inst.pickerPlan(QStringLiteral("none"));
    MsgScript script;
    ASSERT_EQ(startAsAdmin(inst), StartState::Ready);
    EXPECT_EQ(script.count(), 0);
    EXPECT_TRUE(dmDataModule1->isKeltonConnected());
    EXPECT_EQ(db::databaseFolder(QString::fromLatin1(kAliasKelton)), paths::canonical(company));
}

TEST(DataSelect, WithIbaseOneTheChoiceIsRecordedButTheCompanyDatabaseStays)
{
    Installation inst;
    inst.makeCompany();
    setSysdef(inst, QStringLiteral("Ibase"), 1);
    MsgScript script;
    ASSERT_EQ(startAsAdmin(inst), StartState::Ready);
    EXPECT_EQ(recordText(SysDef.DataPas), QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
    EXPECT_FALSE(dmDataModule1->isKeltonConnected());
}

TEST(DataSelect, AMissingLibraryIsToldAndTheStartGoesOnWithoutACompany)
{
    Installation inst;
    QFile::remove(qEnvironmentVariable("WAGEDESK_LIBDIR") + QStringLiteral("/dbpicker.so"));
    MsgScript script;
    ASSERT_EQ(startAsAdmin(inst), StartState::Ready);
    EXPECT_EQ(texts(script), QStringList{QStringLiteral("ＤＬＬがロードできません。(dbpicker.so)")});
    EXPECT_FALSE(dmDataModule1->isKeltonConnected());
    EXPECT_FALSE(LogonFlag);
}

TEST(DataSelect, TheBackupLibraryMissingFailsTheSaveAndTheRestore)
{
    Installation inst;
    inst.makeCompany();
    MsgScript script;
    ASSERT_EQ(startAsAdmin(inst), StartState::Ready);
    EXPECT_FALSE(funcDataHozon(true));
    EXPECT_FALSE(funcTempFukugen());
    QString reply;
    procDataSoujyu(6, reply);
    EXPECT_EQ(texts(script), (QStringList{QStringLiteral("ＤＬＬがロードできません。(archiver.so)"),
                                          QStringLiteral("ＤＬＬがロードできません。(archiver.so)"),
                                          QStringLiteral("DLL がロードできません。")}));
}
