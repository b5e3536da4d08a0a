// The filing wizard: its pages follow the notices chosen, its OK refuses
// what cannot be filed, an existing file is asked about before anything is
// written, the panels keep the filing details in the employee master; and
// the print menu reaches the filing and the notices.
#include "socialins/ui/mSyahoFD.h"
#include "socialins/ui/mSyahoFDRes.h"
#include "socialins/ui/SocialInsuranceWindows.h"

#include "foundation/core/MsgScript.h"
#include "platform/testsupport/ui/ModalWait.h"
#include "shell/WindowRegistry.h"
#include "socialins/uSyaho.h"
#include "socialins/ui/tests/SocialUiFixture.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace wd::socialins {
namespace {

// The wizard is driven through its own controls and click handlers and judged by page numbers,
// result(), the messages shown, files on disk and the mSyain table. The employees have keys 1 and
// 2 while list rows count from 0, so row 1 of a list is employee 2.
class Wizard : public test::SocialUi {
protected:
    void SetUp() override
    {
        SocialUi::SetUp();
        salaryMonthsDone(6, 7);
        setBonusRounds({encodeDate(2024, 7, 10)});
        KaisyaDef.SyoyoSyoriKai = 1;
        insured(1);
        insured(2);
    }
    // Builds the wizard by hand instead of through procMakeFDSyaho, so no modal loop runs and
    // result() stays 0 until OK accepts the entries.
    std::unique_ptr<TmdlSyahoFD> wizard()
    {
        auto w = std::make_unique<TmdlSyahoFD>();
        w->FormCreate();
        TFDRun run;
        procSyahoFDRead(run, company());
        // Set between the read and procFDInfoSet: the read cannot replace the path any more, and
        // the controls are filled with it.
        run.Path = pdf(QStringLiteral("SHFD0006.TXT"));
        w->procFDInfoSet(run);
        return w;
    }
};

TEST_F(Wizard, PagesFollowTheNoticesChosen)
{
    auto w = wizard();
    EXPECT_EQ(w->PageSequence(), (std::vector<int>{1, 7}));
    // isVisibleTo asks whether the button would show if the wizard did. Plain isVisible would be
    // false for every button here, as this wizard is never shown.
    EXPECT_FALSE(w->btnBack->isVisibleTo(w.get()));
    w->chkNotice[FDSikaGet]->setChecked(true);
    w->chkNotice[FDZuiji]->setChecked(true);
    w->chkNotice[FDTeiji]->setChecked(true);
    w->chkNotice[FDSyoyo]->setChecked(true);
    w->btnNextClick();
    // FDSikaGet brings page 2, FDZuiji page 4 and FDSyoyo page 6. FDTeiji brings none, and page 3
    // is missing because FDSikaLost is not ticked. From page 2, three more clicks therefore pass 4
    // and 6 and end on 7.
    EXPECT_EQ(w->PageSequence(), (std::vector<int>{1, 2, 4, 6, 7}));
    EXPECT_EQ(w->CurrentPage(), 2);
    w->btnNextClick();
    w->btnNextClick();
    w->btnNextClick();
    EXPECT_EQ(w->CurrentPage(), 7);
    EXPECT_FALSE(w->btnNext->isVisibleTo(w.get()));
    w->btnBackClick();
    EXPECT_EQ(w->CurrentPage(), 6);

    // Only the annual determination: straight from page 1 to page 7.
    auto a = wizard();
    a->chkNotice[FDTeiji]->setChecked(true);
    a->btnNextClick();
    EXPECT_EQ(a->PageSequence(), (std::vector<int>{1, 7}));
    EXPECT_EQ(a->CurrentPage(), 7);
}

// One wizard goes through all the refusals, each step mending the entry refused before it, so each
// message can only come from the check under test.
TEST_F(Wizard, OkRefusesWhatCannotBeFiled)
{
    MsgScript script;
    auto w = wizard();
    w->btnOk->click();
    EXPECT_EQ(w->result(), 0);
    EXPECT_EQ(script.shown().last().text, QStringLiteral("作成する届出が選択されていません。"));

    w->chkNotice[FDSikaLost]->setChecked(true);
    // Blanks alone count as no name.
    w->txtFileName->setText(QStringLiteral("  "));
    w->btnOk->click();
    EXPECT_EQ(script.shown().last().text, QStringLiteral("作成するファイル名を入力して下さい。"));

    w->txtFileName->setText(pdf(QStringLiteral("SHFD0006.TXT")));
    w->txtFDNo->setText(QStringLiteral("0"));
    w->btnOk->click();
    EXPECT_EQ(script.shown().last().text, QStringLiteral("ＦＤ通番が正しくありません。"));

    // A folder that is not there, or takes no file, keeps the wizard open.
    w->txtFDNo->setText(QStringLiteral("7"));
    w->txtFileName->setText(pdf(QStringLiteral("gone/SHFD0006.TXT")));
    w->btnOk->click();
    EXPECT_EQ(script.shown().last().text, QStringLiteral("ファイル名が正しくありません。"));
    EXPECT_EQ(w->result(), 0);
    // Root may write into a folder whatever its mode, so for root the refusal would not happen and
    // this part is left out.
    if (::geteuid() != 0) {
        const QString locked = pdf(QStringLiteral("locked"));
        QDir().mkpath(locked);
        ::chmod(QFile::encodeName(locked).constData(), 0555);
        w->txtFileName->setText(locked + QStringLiteral("/SHFD0006.TXT"));
        // Only the number of messages is compared here, not the text. The folder gets its write
        // permission back afterwards, so that it can be cleared away.
        const int before = script.count();
        w->btnOk->click();
        EXPECT_EQ(script.count(), before + 1);
        EXPECT_EQ(w->result(), 0);
        ::chmod(QFile::encodeName(locked).constData(), 0755);
    }

    // The same wizard now accepts, which shows that the refusals left nothing behind that blocks
    // it. No file of this name exists yet, so no question about overwriting comes up.
    w->txtFileName->setText(pdf(QStringLiteral("SHFD0006.TXT")));
    w->btnOk->click();
    EXPECT_EQ(w->result(), mrOk);
}

TEST_F(Wizard, AnExistingFileIsAskedAboutFirst)
{
    const QString path = pdf(QStringLiteral("SHFD0006.TXT"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the last run\r\n");
    // Closed before the wizard looks, so the bytes are on disk and not in a buffer.
    f.close();
    MsgScript script{MsgScript::Cancel};
    auto w = wizard();
    w->chkNotice[FDSikaLost]->setChecked(true);
    w->btnOk->click();
    // Asserted, not just expected, because the next line indexes the first message.
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].lines(), (QStringList{path + QStringLiteral("は既に存在します。"),
                                                      QStringLiteral("上書きしてもよろしいですか？")}));
    EXPECT_EQ(w->result(), 0);
    // Opening the file for writing would already have emptied it, so finding the old bytes shows
    // that the question came before any such opening.
    QFile back(path);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("the last run\r\n"));
}

TEST_F(Wizard, ThePanelKeepsTheFilingDetailsInTheMaster)
{
    auto w = wizard();
    // This test needs a real active window: the panel stores its entries when the focus leaves it,
    // and Qt gives widgets the focus only in an active window.
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->chkNotice[FDSikaLost]->setChecked(true);
    w->btnNextClick();
    ASSERT_EQ(w->CurrentPage(), 3);
    QListWidgetItem* second = w->lstSikaLost->item(1);
    second->setCheckState(Qt::Checked);
    EXPECT_TRUE(w->pnlSikaLost->isEnabled());
    // The focus has to be inside the panel first, otherwise moving it to the list later would not
    // count as leaving the panel.
    w->cmbSLGenin->setFocus();
    w->cmbSLGenin->setCurrentIndex(1);
    // An employee without a date of loss shows no era: it is chosen first.
    EXPECT_EQ(w->cmbSLEra->currentText(), QString());
    w->cmbSLEra->setCurrentIndex(w->cmbSLEra->findText(QStringLiteral("令和")));
    // The year is the era's: Reiwa 1 is 2019, so year 6 is 2024 and the master receives 30 June
    // 2024.
    w->txtSLDate->setText(QStringLiteral("06/06/30"));
    w->lstSikaLost->setFocus();  // leaving the panel stores it
    QApplication::processEvents();
    // The master holds a code, not the place in the combo box: entry 1 is stored as 5.
    EXPECT_EQ(value(QStringLiteral("SELECT SLGenin FROM mSyain WHERE SearchKey = 2")).toInt(), 5);
    EXPECT_EQ(value(QStringLiteral("SELECT SLDate FROM mSyain WHERE SearchKey = 2")).toDate(), QDate(2024, 6, 30));

    // Unchecking clears and disables the panel; the master keeps the details.
    second->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(w->pnlSikaLost->isEnabled());
    EXPECT_EQ(w->cmbSLGenin->currentIndex(), -1);
    EXPECT_EQ(value(QStringLiteral("SELECT SLGenin FROM mSyain WHERE SearchKey = 2")).toInt(), 5);
    second->setCheckState(Qt::Checked);
    EXPECT_EQ(w->cmbSLGenin->currentIndex(), 1) << "loaded again";

    TFDRun run;
    w->procFDInfoGet(run);
    // Only the employee still ticked goes into the run, by search key and not by list row.
    EXPECT_EQ(run.SikaLostKeys, QList<int>{2});
    EXPECT_TRUE(run.Notice[FDSikaLost]);
    EXPECT_EQ(run.FDNo, 1);
}

// procMakeFDSyaho blocks in its dialogs, so both handlers are registered before the call. The
// first fills in the wizard and presses OK, the second inspects the result window that follows and
// closes it.
TEST_F(Wizard, TheRunShowsTheResult)
{
    MsgScript script;
    wd::test::whenModal<TmdlSyahoFD>([this](TmdlSyahoFD* w) {
        w->txtFileName->setText(pdf(QStringLiteral("SHFD0006.TXT")));
        w->chkNotice[FDSikaLost]->setChecked(true);
        w->lstSikaLost->item(0)->setCheckState(Qt::Checked);
        w->btnOk->click();
    });
    wd::test::whenModal<TmdlSyahoFDRes>([](TmdlSyahoFDRes* r) {
        // Employee 1 has no date nor cause of loss: failures the result lists.
        EXPECT_EQ(r->Mode(), FDCheckFailed);
        // Two failures make three rows: they stand in rows 1 and 2, after row 0.
        EXPECT_EQ(r->grdResult->rowCount(), 3);
        EXPECT_EQ(r->grdResult->item(1, 3)->text(), QStringLiteral("資格喪失年月日が不正です。"));
        EXPECT_EQ(r->grdResult->item(2, 3)->text(), QStringLiteral("資格喪失原因が不正です。"));
        EXPECT_TRUE(r->chkSaveErrors->isVisibleTo(r));
        r->btnOk->click();
    });
    procMakeFDSyaho();
    // Failed checks do not hold the file back; it is written and the failures are listed beside
    // it.
    EXPECT_TRUE(QFile::exists(pdf(QStringLiteral("SHFD0006.TXT"))));
}

TEST(SocialInsuranceMenu, ThePrintMenuReachesTheFilingAndTheNotices)
{
    // The registry is shared by the whole process. Emptying it first makes sure the names found
    // come from this registration, and emptying it at the end keeps them out of other tests.
    clearRegistry();
    registerSocialInsuranceWindows();
    for (const char* name : {"procMakeFDSyaho", "procPRChinginDaicyo", "procPrnSyoSiha", "procPrnSyoSoka"})
        EXPECT_TRUE(isRegistered(QLatin1String(name))) << name;
    // The kind the menu sets is the one the notices read.
    ::wd::SyahoRepKind = 2;
    EXPECT_EQ(socialins::SyahoRepKind, 2);
    ::wd::SyahoRepKind = 0;
    clearRegistry();
}

// The limit counts bytes, two for each full-width character, and the cut never leaves half of one.
TEST(FilingWizard, ATownsAddressIsCutTo74Bytes)
{
    const TFDTownAddress a = funcFDTownAddress(
        QStringLiteral("1000001"), {QStringLiteral("東京都"), QStringLiteral("千代田区"), QStringLiteral("以下に掲載がない場合")},
        {QStringLiteral("ﾄｳｷｮｳﾄ"), QStringLiteral("ﾁﾖﾀﾞｸ"), QStringLiteral("ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ")});
    EXPECT_EQ(a.Yubin, QStringLiteral("100-0001"));
    // The town entry that only says "not listed below" is no part of an address, so it is dropped
    // here and its reading is dropped from the kana.
    EXPECT_EQ(a.Jyusho, QStringLiteral("東京都千代田区"));
    EXPECT_EQ(a.Kana, QStringLiteral("ﾄｳｷｮｳﾄﾁﾖﾀﾞｸ"));
    const QString longTown = QString(40, QChar(0x3042));  // 80 bytes
    const TFDTownAddress b = funcFDTownAddress(QStringLiteral("1000001"), {QStringLiteral("東"), longTown, QString()},
                                               {QString(), QString(), QString()});
    // The whole address would be 2 + 80 = 82 bytes; 2 + 36 x 2 = 74 keeps 36 of the 40 characters.
    EXPECT_EQ(b.Jyusho, QStringLiteral("東") + QString(36, QChar(0x3042)));
}

}  // namespace
}  // namespace wd::socialins
