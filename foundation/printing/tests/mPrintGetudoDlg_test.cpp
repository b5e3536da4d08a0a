// The monthly-ledger print dialog: what it adds to the employee selection.
#include "foundation/core/tests/EmployeeFixture.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "foundation/printing/mPrintGetudoDlg.h"

using namespace wd;
using namespace wd::test;

namespace {

class GetudoDlg : public EmployeeFixture {
protected:
    void SetUp() override
    {
        EmployeeFixture::SetUp();
        KaisyaDef.GengoKubun = 1;
        createGengoTable(db::Database(QStringLiteral("KeltonHolder")));
    }
    KeptCompanyRecord kept;
};

TEST_F(GetudoDlg, ItemGroupsFollowTheOrderAndTheMemoComesFromTheCompany)
{
    TmdlGetudoDlg dialog;
    dialog.FormCreate();
    EXPECT_TRUE(dialog.gboxKoumoku->isHidden());
    EXPECT_TRUE(dialog.chkbSikyu->isChecked() && dialog.chkbKoujo->isChecked() && dialog.chkbGoukei->isChecked());
    EXPECT_TRUE(dialog.krbtnMemo->isChecked());
    EXPECT_EQ(dialog.pnlKikan2->Stno(), 1);
    EXPECT_EQ(dialog.pnlKikan2->Edno(), 4);
    dialog.kcboxSort->setCurrentIndex(2);
    dialog.kcboxSortChange();
    EXPECT_FALSE(dialog.chkbSikyu->isEnabled());
    EXPECT_FALSE(dialog.chkbGoukei->isEnabled());
    dialog.kcboxSort->setCurrentIndex(1);
    dialog.kcboxSortChange();
    EXPECT_TRUE(dialog.chkbKoujo->isEnabled());

    setRecordText(KaisyaDef.MeisaiMemo, sizeof KaisyaDef.MeisaiMemo, QStringLiteral("今月もご苦労様でした"));
    dialog.bbtnMemsaiMemo->click();
    EXPECT_EQ(dialog.kedtMeisaiMemo->text(), QStringLiteral("今月もご苦労様でした"));
}

}  // namespace
