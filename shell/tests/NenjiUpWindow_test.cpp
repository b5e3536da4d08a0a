/*
 * Runs the year rollover as the menu would: it logs an operator on, takes the dialog from the
 * registry, turns the confirmation down once and then lets it through. The outcome is checked in
 * the dialog, in KaisyaDef, in the company table and in the backup folder. Logon, registry and
 * operator code are global, so the test undoes them at its end.
 */
#include "shell/AdminWindows.h"
#include "shell/FirstRun.h"
#include "shell/WindowRegistry.h"
#include "shell/gOperator.h"
#include "shell/core/tests/AdminFixture.h"
#include "shell/mNenjiUp.h"

#include <QLabel>
#include <QPushButton>

namespace wd::admintest {
namespace {

using NenjiUpWindowTest = CompanyFixture;

TEST_F(NenjiUpWindowTest, RunsFromTheRegisteredDialogAndClosesAfterSuccess)
{
    LogonOpCode = QStringLiteral("0001");
    ASSERT_TRUE(funcLogon());
    registerAdminWindows();
    const DialogFactory make = registeredDialog(QStringLiteral("TmdlNenjiUp"));
    ASSERT_TRUE(make);
    std::unique_ptr<QDialog> d(make(nullptr));
    auto* w = qobject_cast<TmdlNenjiUp*>(d.get());
    ASSERT_TRUE(w);
    w->show();
    EXPECT_EQ(w->pnlTittle->text(), QStringLiteral("2015年度を翌年度へ更新します。"));
    EXPECT_FALSE(w->btnOk->isVisible());
    {
        // Declining leaves the dialog open with nothing run, so the same button can be pressed
        // again below.
        MsgScript script{MsgScript::Cancel};
        w->bbtnKousin->click();
        EXPECT_EQ(script.count(), 1);
        EXPECT_EQ(w->Result, RolloverResult::Cancelled);
        EXPECT_TRUE(w->isVisible());
    }
    {
        // No answer is given here, so the script's default one lets the rollover go ahead.
        MsgScript script;
        w->bbtnKousin->click();
        QStringList texts;
        for (const MsgScript::Shown& m : script.shown())
            texts << m.text;
        ASSERT_EQ(script.count(), 2) << texts.join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(script.shown().at(0).lines(),
                  (QStringList{QStringLiteral("2015年度 年度更新を開始します。"), QStringLiteral("よろしいですか？")}));
        EXPECT_EQ(script.shown().at(1).text, QStringLiteral("2015年度 年度更新は正常に終了しました。"));
    }
    EXPECT_EQ(w->Result, RolloverResult::Done);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // The year must move on both in memory and in the table, from 2015 to 2016.
    EXPECT_EQ(KaisyaDef.SyoriNen, 2016);
    EXPECT_EQ(value(QStringLiteral("SELECT SyoriNen FROM mKaisya")).toInt(), 2016);
    // The in-use row is back after the backup, and the backup lacks it.
    EXPECT_EQ(count(QStringLiteral("mOpInf"), QStringLiteral("OpCode = '0001'")), 1);
    {
        db::Database backup(folder + QStringLiteral("/Backup01"));
        db::Query q(backup, QStringLiteral("SELECT COUNT(*) FROM mOpInf"));
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 0);
    }
    clearRegistry();
    funcLogout();
    LogonOpCode.clear();
}

}  // namespace
}  // namespace wd::admintest
