// The prefecture rate dialog: rates cut to two decimals as typed, the
// installed defaults shown but stored only by OK.
#include "masters/tests/MastersFixture.h"
#include "masters/ui/mKenkoHoken.h"
#include "masters/ui/RateGrid.h"
#include "platform/widgets/grid.h"

#include <QPushButton>

namespace wd::masters::test {
namespace {

class PrefectureDialog : public MastersFixture {
protected:
    void SetUp() override
    {
        MastersFixture::SetUp();
        // Installed defaults that differ from the company's rates.
        db::Database kubun(QStringLiteral("KeltonKubun"));
        kubun.createTable(company.tableDef(QStringLiteral("tHoken.DB")), true);
        db::Table t(kubun, QStringLiteral("tHoken.DB"));
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(13);
        t.field(QStringLiteral("KihonKyuyoS")).setAsFloat(40.0);
        t.field(QStringLiteral("KihonKyuyoB")).setAsFloat(40.0);
        t.post();
    }
};

TEST_F(PrefectureDialog, DefaultsThenCancelChangeNothing)
{
    const THokenTable before = funcHokenRead(company);
    MsgScript script;
    TmdlKenkoHoken dialog;
    dialog.FormCreate();
    dialog.btnDefaultClick();
    EXPECT_EQ(funcRateOf(dialog.grids[0], 12).s, 40.0);  // 東京都 on the left grid of page 1
    EXPECT_EQ(dialog.GridRates()[0], before[0]);          // a prefecture missing from the defaults keeps its rates
    dialog.btnEsc->click();
    EXPECT_EQ(dialog.result(), mrCancel);
    EXPECT_EQ(funcHokenRead(company), before);
}

TEST_F(PrefectureDialog, TypedRatesAreCutAndStoredByOk)
{
    MsgScript script;
    TmdlKenkoHoken dialog;
    dialog.FormCreate();
    Grid* g = dialog.grids[0];
    g->setCellText(0, kRateS, QStringLiteral("4.999"));
    procRateCellCommit(g, 0, kRateS);
    EXPECT_EQ(g->CellText(0, kRateS), QStringLiteral("4.99"));
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_DOUBLE_EQ(funcHokenRatesOf(company, 1)->kihonKyuyoS, 4.99);
    EXPECT_TRUE(HokenRituHenkou);
    HokenRituHenkou = false;
}

}  // namespace
}  // namespace wd::masters::test
