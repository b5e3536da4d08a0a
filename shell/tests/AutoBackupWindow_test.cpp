#include "platform/testsupport/ui/ModalWait.h"
#include "platform/widgets/grid.h"
#include "shell/AdminWindows.h"
#include "shell/WindowRegistry.h"
#include "shell/core/DataFolderSwap.h"
#include "shell/core/tests/AdminFixture.h"
#include "shell/mAutoBackup.h"

namespace wd::admintest {
namespace {

class AutoBackupWindowTest : public CompanyFixture {
protected:
    void finalise(int month)
    {
        setFirst(QStringLiteral("mKaisya"), {{QStringLiteral("GengoKubun"), 1}});
        setFirst(QStringLiteral("mSimeSikyu"), {{QStringLiteral("KyuyoSyoriMM"), month}});
        setFirst(QStringLiteral("tKakutei"), {{QStringLiteral("KyuyoKakutei%1").arg(month), true}});
    }
};

TEST_F(AutoBackupWindowTest, TheChosenSlotReplacesTheDataAfterTheQuestion)
{
    finalise(5);
    const QString slot = admin::backupSlotFolder(folder, 1);
    QDir().mkpath(slot);
    ASSERT_TRUE(admin::copyFolderFiles(folder, slot));
    setFirst(QStringLiteral("mSimeSikyu"), {{QStringLiteral("KyuyoSyoriMM"), 6}});
    company = db::Database();

    registerAdminWindows();
    const Routine run = registeredRoutine(QStringLiteral("procAutoBackupShow"));
    ASSERT_TRUE(run);
    QStringList row;
    test::whenModal<TmdlAutoBackup>([&](TmdlAutoBackup* w) {
        ASSERT_EQ(w->pgridBakupList->Items(), 1);
        for (int c = 0; c < 3; ++c)
            row << w->pgridBakupList->CellText(0, c);
        w->pgridBakupList->selectRow(0);
        w->btnOk->click();
    });
    MsgScript script;
    run({});
    clearRegistry();
    EXPECT_EQ(row, (QStringList{QStringLiteral("2015年"), QStringLiteral("5月確定済"), QStringLiteral("未処理")}));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).kind, MsgKind::Confirmation);
    company = dm->dbDatabase1;
    EXPECT_EQ(value(QStringLiteral("SELECT KyuyoSyoriMM FROM mSimeSikyu")).toInt(), 5);
}

TEST_F(AutoBackupWindowTest, NothingChosenIsToldAndNothingRestored)
{
    TmdlAutoBackup w(folder);
    w.show();
    MsgScript script;
    w.btnOk->click();
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("復元するデータが選択されていない為、処理を中止します。"));
    EXPECT_EQ(w.result(), mrOk);
}

}  // namespace
}  // namespace wd::admintest
