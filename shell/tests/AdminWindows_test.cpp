#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "shell/AdminWindows.h"
#include "shell/WindowRegistry.h"
#include "shell/core/tests/AdminFixture.h"
#include "shell/gDAccount.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace wd::admintest {
namespace {

class CommWindowTest : public DriveFixture {
protected:
    static void fill(TfmDAccount& w)
    {
        w.KeyMaskEdit1->setText(QStringLiteral("acc"));
        w.KeyEdit2->setText(QStringLiteral("pw"));
        w.KeyEdit3->setText(QStringLiteral("会社"));
        w.KeyEdit1->setText(QStringLiteral("own@x"));
        w.KeyEdit4->setText(QStringLiteral("pop"));
        w.KeyEdit5->setText(QStringLiteral("smtp"));
        w.KeyEdit6->setText(QStringLiteral("dec"));
        w.KeyEdit7->setText(QStringLiteral("host@x"));
    }
};

TEST_F(CommWindowTest, SaveRefusesAnEmptyFieldAndKeepsTheWindow)
{
    TfmDAccount w;
    w.show();
    fill(w);
    w.KeyEdit5->clear();
    MsgScript script;
    EXPECT_FALSE(w.Button5Click());
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("送信メール(SMTP)サーバー名を入力して下さい。"));
    EXPECT_FALSE(QFileInfo::exists(daaiFilePath()));
}

TEST_F(CommWindowTest, DetailsRefuseAWellKnownPortByItsExactText)
{
    TCommSettings held;
    TfmDSyousai d(held);
    d.RadioButton4->setChecked(true);
    EXPECT_TRUE(d.RadioButton2->isEnabled());
    EXPECT_FALSE(d.KeyMaskEdit1->isEnabled());
    d.RadioButton2->setChecked(true);
    EXPECT_TRUE(d.KeyMaskEdit1->isEnabled());
    d.KeyMaskEdit1->setText(QStringLiteral("smtpuser"));
    d.KeyMaskEdit3->setText(QStringLiteral("80"));
    {
        MsgScript script;
        d.Button1Click();
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("このポート番号は通信用ではありません。"));
    }
    EXPECT_EQ(held.Port, QStringLiteral("25"));
    d.KeyMaskEdit3->setText(QStringLiteral("080"));
    d.Button1Click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(held.SmtpAuth);
    EXPECT_TRUE(held.OwnLogon);
    EXPECT_EQ(held.SmtpAccount, QStringLiteral("smtpuser"));
    EXPECT_EQ(held.Port, QStringLiteral("080"));
}

TEST_F(CommWindowTest, RegisteredWindowSavesAndReadsBack)
{
    registerAdminWindows();
    const DialogFactory make = registeredDialog(QStringLiteral("TfmDAccount"));
    ASSERT_TRUE(make);
    {
        std::unique_ptr<QDialog> d(make(nullptr));
        auto* w = qobject_cast<TfmDAccount*>(d.get());
        ASSERT_TRUE(w);
        w->show();
        fill(*w);
        MsgScript script;
        EXPECT_TRUE(w->Button5Click());
        EXPECT_EQ(script.count(), 0);
    }
    EXPECT_EQ(QFileInfo(daaiFilePath()).size(), 375);
    TfmDAccount again;
    again.show();
    EXPECT_EQ(again.KeyEdit2->text(), QStringLiteral("pw"));
    EXPECT_EQ(again.KeyEdit3->text(), QStringLiteral("会社"));
    clearRegistry();
}

}  // namespace
}  // namespace wd::admintest
