// The payment-record dialog: the records of the chosen kind, the keys and
// options it hands on, the number ticks of an office without My Numbers,
// the year of the titles; and the fee records copied to the clipboard.
#include "statutory/ui/mCHPrnSiharai.h"

#include "foundation/core/MsgScript.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/uGlobal.h"
#include "foundation/forms/mDftForm.h"
#include "payreports/ui/tests/ShownAt.h"
#include "shell/WindowRegistry.h"
#include "socialins/ui/tests/SocialUiFixture.h"
#include "statutory/ui/StatutoryWindows.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

namespace wd::statutory {
namespace {

// Opens the payment-record dialog over three fee records and checks what it shows, what it hands
// on and what it copies. Each test sets the office's globals first, because the dialog reads them
// as it opens, and then acts inside the callback of run(). The choice is handed on through the
// global PrnSelectKeys and PrnOption values, which are read while the dialog is still open. The
// last test needs no dialog and looks at the window registry alone.
class Chosyo : public socialins::test::SocialUi {
protected:
    void SetUp() override
    {
        SocialUi::SetUp();
        KaisyaDef.SyoriNen = 2023;
        for (int key : {5, 8, 12})
            setFields(QStringLiteral("tChoHou.DB"), QStringLiteral("SearchKey"), key,
                      {{"Simei", QStringLiteral("受取%1").arg(key)}, {"MeisaiCnt", 1}, {"MNum", ""}});
        // Only record 5 gets a detail row, though all three state a MeisaiCnt of 1; the copy test
        // relies on this.
        setFields(QStringLiteral("tChoHouM.DB"), QStringLiteral("SearchKey"), 5,
                  {{"RowNo", 1}, {"Kubun", "報酬"}, {"Shiharai", 1000.0}});
    }
    void run(const std::function<void(TmdlCHPrnSiharai&)>& act)
    {
        payreports::test::runWithDialog<TmdlCHPrnSiharai>([] { procPrnChosyo(); }, act);
    }
};

TEST_F(Chosyo, TheFeeRecordsTheirKeysAndTheYear)
{
    KaisyaDef.GengoKubun = 1;
    KaisyaDef.MNUse = false;
    run([](TmdlCHPrnSiharai& d) {
        EXPECT_FALSE(d.klstListA->isEnabled()) << "all kinds: no list";
        EXPECT_TRUE(d.btnText->isHidden());
        EXPECT_TRUE(d.gboxMNum->isHidden()) << "no My Numbers in this office";
        EXPECT_EQ(d.kedtdSyoriNen->text(), QStringLiteral("2023"));
        d.krbtnPrint[2]->click();
        ASSERT_EQ(d.klstListA->count(), 3);
        EXPECT_FALSE(d.btnText->isHidden());
        // The lines start out selected, so a choice is made by taking some away.
        d.klstListA->item(1)->setSelected(false);
        d.btnEsc->click();
    });
    // The options of a confirmed choice.
    run([](TmdlCHPrnSiharai& d) {
        d.krbtnPrint[2]->click();
        d.klstListA->item(1)->setSelected(false);
        d.krbtnHasen2->setChecked(true);
        // Called directly, not through the button, so the globals can be checked before Esc closes
        // the dialog.
        d.btnOkClick();
        // The lines stand for keys 5, 8 and 12; without the middle one, 5 and 12 remain, joined by
        // a comma.
        EXPECT_EQ(PrnSelectKeys, QStringLiteral("5,12"));
        EXPECT_EQ(PrnOption1, 2);
        EXPECT_EQ(PrnOption2, 1);
        EXPECT_EQ(PrnOption3, 2023);
        // No number can be ticked in an office without My Numbers, so this stays 0.
        EXPECT_EQ(PrnOption5, 0);
        d.btnEsc->click();
    });
}

TEST_F(Chosyo, TheEraYearOfTheTitles)
{
    KaisyaDef.GengoKubun = 0;
    run([](TmdlCHPrnSiharai& d) {
        EXPECT_EQ(d.kedtdSyoriNen->text(), QStringLiteral("05"));
        // The field shows the era year 05, but Year() turns it back into the Western year: 2018 +
        // 5 = 2023.
        EXPECT_EQ(d.Year(), 2023);
        d.btnEsc->click();
    });
}

TEST_F(Chosyo, TheCopyHasNoLineEndAfterItsLastLine)
{
    KaisyaDef.MNUse = false;
    MsgScript script;
    run([](TmdlCHPrnSiharai& d) {
        d.krbtnPrint[2]->click();
        d.btnCopy->click();
    });
    ASSERT_GE(script.count(), 1);
    EXPECT_EQ(script.shown().last().text, QStringLiteral("クリップボードへコピーしました。"));
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_FALSE(text.endsWith(QLatin1Char('\r')));
    // Lines are parted by a carriage return. One after the last line would add an empty third
    // piece.
    EXPECT_EQ(text.split(QLatin1Char('\r')).size(), 2) << "the header and the one detail row";
}

TEST(StatutoryMenu, TheRecordsAndTheModuleAreReachedByName)
{
    // The registry is global: emptied first so that the names can come only from the call below,
    // and again at the end for other tests.
    clearRegistry();
    registerStatutoryWindows();
    EXPECT_TRUE(isRegistered(QStringLiteral("procPrnChosyo")));
    EXPECT_TRUE(isRegistered(QStringLiteral("dmChousyo")));
    EXPECT_TRUE(isRegistered(QStringLiteral("procPrnChoHoutei")));
    clearRegistry();
}

}  // namespace
}  // namespace wd::statutory
