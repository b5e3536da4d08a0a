#include "shell/AdminWindows.h"
#include "shell/WindowRegistry.h"
#include "shell/core/tests/AdminFixture.h"
#include "shell/mDBRecover.h"

namespace wd::admintest {
namespace {

class DBRecoverWindowTest : public CompanyFixture {};

TEST_F(DBRecoverWindowTest, AFailedRepairIsToldAndTheWindowStays)
{
    registerAdminWindows();
    const DialogFactory make = registeredDialog(QStringLiteral("TmdlDBRecover"));
    ASSERT_TRUE(make);
    std::unique_ptr<QDialog> d(make(nullptr));
    auto* w = qobject_cast<TmdlDBRecover*>(d.get());
    ASSERT_TRUE(w);
    clearRegistry();
    w->show();
    EXPECT_FALSE(w->btnOk->isVisible());
    company.deleteTable(QStringLiteral("tChoTai"));
    company = db::Database();
    {
        MsgScript script{MsgScript::Cancel};
        EXPECT_FALSE(w->bbtnKousinClick());
        EXPECT_EQ(script.count(), 1);
    }
    MsgScript script;
    EXPECT_FALSE(w->bbtnKousinClick());
    QStringList shown;
    for (const MsgScript::Shown& b : script.shown())
        shown << b.text;
    EXPECT_EQ(shown, (QStringList{QStringLiteral("データ修復を開始します。\nよろしいですか？"),
                                  QStringLiteral("データ修復に失敗しました。")}));
    EXPECT_TRUE(w->isVisible());
    // The company database is open on the folder again.
    company = dm->dbDatabase1;
    EXPECT_EQ(count(QStringLiteral("mKaisya")), 1);
}

}  // namespace
}  // namespace wd::admintest
