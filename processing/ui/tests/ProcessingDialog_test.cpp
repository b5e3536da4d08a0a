// The processing dialogs: what they show of the year, the step they take,
// and that nothing acts while a run's transaction is open.
#include "processing/tests/ProcessingFixture.h"

#include "foundation/controls/KeyCheckBox.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "platform/widgets/grid.h"
#include "processing/ui/mKyuyoDialog.h"
#include "processing/ui/mSyoyoDialog.h"

#include <QLabel>
#include <QPushButton>

namespace wd::processing::test {
namespace {

using ProcessingDialogs = ProcessingCompany;

TEST_F(ProcessingDialogs, SalaryDialogShowsTheYearAndStartsTheMonth)
{
    KaisyaDef.KyuyoKaisiMM = 4;
    KaisyaDef.KyuyoTaisyoMM = 0;
    addEmployee({.key = 1});
    TmdlKyuyoDialog d;
    d.FormCreate();
    d.show();
    Grid* g = d.pgridSyori;
    ASSERT_EQ(g->Items(), 12);
    // Months before the first in use count as finalised, never started.
    EXPECT_EQ(g->CellText(0, 1), QString());
    EXPECT_EQ(g->CellText(0, 2), QStringLiteral("●"));
    EXPECT_EQ(g->CellText(3, 2), QString());
    EXPECT_EQ(g->CellText(0, 3), QStringLiteral("12月分給与"));
    EXPECT_EQ(g->CellText(11, 3), QStringLiteral("11月分給与"));
    EXPECT_EQ(g->CellText(3, 0), QStringLiteral("2024年  4月 25日"));
    EXPECT_EQ(d.lblLabel1->text(), QStringLiteral("「４月の処理を開始する」ボタンで"));
    EXPECT_EQ(d.bbtnKousin->text(), QStringLiteral("４月の処理を開始する"));
    EXPECT_FALSE(d.kcboxFuyoInfo->isVisible());

    MsgScript script{MsgScript::Ok};
    d.bbtnKousin->click();
    // A start closes the dialog; the month is open.
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), mrCancel);
    EXPECT_EQ(count(QStringLiteral("tMeisai"), QStringLiteral("ShikyuKai = 4")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT Set17 FROM tTaihiKbn")).toString(), QStringLiteral("1"));

    // Once started, the month shows how many payslips it holds.
    TmdlKyuyoDialog again;
    again.FormCreate();
    again.show();
    EXPECT_EQ(again.pgridSyori->CellText(3, 4), QStringLiteral(" 1人"));
    EXPECT_EQ(again.pgridSyori->CellText(4, 4), QString());
}

TEST_F(ProcessingDialogs, BonusDialogWithoutRoundsOffersNothing)
{
    TmdlSyoyoDialog d;
    d.FormCreate();
    d.show();
    EXPECT_EQ(d.pgridSyori->Items(), 0);
    EXPECT_EQ(d.lblLabel1->text(), QStringLiteral("賞与の支給日が登録されていません。"));
    EXPECT_EQ(d.lblLabel2->text(), QStringLiteral("「締／支給日設定」で賞与の支給日を登録して下さい。"));
    EXPECT_FALSE(d.bbtnKousin->isVisible());
}

TEST_F(ProcessingDialogs, NothingActsWhileATransactionIsOpen)
{
    addEmployee({.key = 1});
    TmdlKyuyoDialog d;
    d.FormCreate();
    d.show();
    MsgScript script;
    {
        db::Transaction tr(company());
        d.bbtnKousin->click();
        d.btnOk->click();
        d.reject();
        EXPECT_EQ(script.count(), 0);
        EXPECT_TRUE(d.isVisible());
    }
    d.btnOk->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), mrOk);
}

}  // namespace
}  // namespace wd::processing::test
