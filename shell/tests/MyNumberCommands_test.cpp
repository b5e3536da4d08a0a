// The menu commands of the My Number register, its log and the environment
// and colour settings open their own windows in the running program.
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "shell/AdminWindows.h"
#include "shell/PrintMenu.h"
#include "shell/WindowRegistry.h"
#include "shell/gColorSet.h"
#include "shell/gMain.h"
#include "shell/gMyNumber.h"
#include "shell/gOperator.h"
#include "shell/mKankyo.h"
#include "shell/mMNLog.h"
#include "shell/tests/ProgramFixture.h"

using namespace wd;
using test::Installation;
using test::whenModal;

namespace {

TEST(MyNumberCommands, EachCommandOpensItsWindow)
{
    Installation inst;
    const QString company = inst.makeCompany();
    storeOperatorPassword(inst.keltonDb(), QStringLiteral("5903"), QStringLiteral("admin1"));
    whenModal<TfmOperator>([](TfmOperator* d) {
        d->kedtOpCode->setText(QStringLiteral("5903"));
        d->kedtPassword->setText(QStringLiteral("admin1"));
        d->btnOkClick();
    });
    ASSERT_EQ(inst.start(), StartState::Ready);
    ASSERT_NE(fmMain, nullptr);
    {
        db::Table t(db::Database(company), QStringLiteral("mSyain.DB"));
        t.append();
        t[QStringLiteral("SearchKey")].setAsInteger(1);
        t[QStringLiteral("SyainCD")].setAsString(QStringLiteral("0001"));
        t[QStringLiteral("SyainNM")].setAsString(QStringLiteral("山田太郎"));
        t.post();
    }
    // The real factories are wanted here, so the registry is emptied first and then filled by
    // registerAdminWindows() alone.
    clearRegistry();
    registerAdminWindows();
    // The right, the company setting and the flag together open the way for the My Number
    // commands.
    OpMNAdmin = true;
    KaisyaDef.MNUse = true;
    PrnMenuFlag[57] = 1;

    MsgScript script;
    fmMain->procMenuCommand(404);
    // The cast checks the class and not just the name: an absent window or one of another type
    // gives null and fails.
    EXPECT_TRUE(qobject_cast<TfmMyNumber*>(fmMain->childForm(QStringLiteral("fmMyNumber"))));
    fmMain->procMenuCommand(605);
    EXPECT_TRUE(qobject_cast<TfmColorSet*>(fmMain->childForm(QStringLiteral("fmColorSet"))));

    bool kankyo = false, log = false;
    // The two dialogs are modal, so each closing handler is armed before its command. The booleans
    // prove that the handlers ran, since a dialog that never opened would otherwise go unnoticed.
    whenModal<TmdlKankyo>([&kankyo](TmdlKankyo* d) {
        kankyo = true;
        d->btnEsc->click();
    });
    fmMain->procMenuCommand(606);
    whenModal<TmdlMNLog>([&log](TmdlMNLog* d) {
        log = true;
        d->btnOk->click();
    });
    fmMain->procMenuCommand(107);
    EXPECT_TRUE(kankyo);
    EXPECT_TRUE(log);
    // Other messages are allowed; none may say that the function cannot be used yet.
    for (const MsgScript::Shown& s : script.shown())
        EXPECT_FALSE(s.text.contains(QStringLiteral("まだ使用できません"))) << s.text.toStdString();
    // Leaves no registration behind for tests that follow in the same process.
    clearRegistry();
}

}  // namespace
