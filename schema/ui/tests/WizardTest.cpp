// The wizard driven under the offscreen platform, through the library's
// entry and through tblseed.so as the data selection loads it.
#include "schema/ui/Wizard.h"

#include "foundation/controls/KeyDBLookupComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "foundation/controls/KeyRadioButton.h"
#include "foundation/controls/KeyRadioGroup.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/dynlib.h"
#include "platform/testsupport/ui/ModalWait.h"
#include "platform/widgets/kanaedit.h"
#include "schema/DataMake.h"
#include "schema/tests/SeedFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace wd;
using namespace wd::schema::fixture;

namespace {

// A record as the data selection fills it: the folder in the system's
// form (the field holds 32 bytes), and bytes of its own everywhere else.
TDataListRec callerRecord()
{
    TDataListRec rec;
    // The pattern runs from 0xA0 to 0xC4 and then starts again: byte 36 holds 0xC4, byte 37 holds
    // 0xA0. No byte is zero, so a field that the wizard clears or fills by mistake shows up in the
    // comparisons.
    for (size_t i = 0; i < sizeof rec; ++i)
        reinterpret_cast<unsigned char*>(&rec)[i] = static_cast<unsigned char>(0xA0 + i % 37);
    // Set after the fill, which would otherwise overwrite the path.
    setDataListText(rec.Holder, QStringLiteral("\\Holdra\\Kelton\\DB\\DAT001"));
    return rec;
}

// gtest builds a new fixture for each test, so a company made by one test is not in the folder of
// the next.
class Wizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = drive_.makeFolder();
        createGengoTable(db::Database(drive_.root() + QStringLiteral("/Holdra/Kelton")));
    }
    // Runs before drive_ is destroyed, so the folder's database is closed while the drive it lies
    // on still exists.
    void TearDown() override { db::closeFolder(folder_); }

    TestDrive drive_;
    QString folder_;
};

TEST_F(Wizard, CancelOnAnyPageLeavesRecordAndFolder)
{
    // The steps run while funcTableInit waits in the wizard, so each case has to end with an
    // action that closes it; otherwise the call would not return.
    struct Case {
        const char* how;
        std::function<void(TfmWizard*)> steps;
    };
    // The set-up choice is checked from the start, so the first NextClick opens the settings. The
    // name is not needed to pass them: DaysOutsideTheRangeAreRefused reaches the confirmation
    // without one.
    const auto toPage3 = [](TfmWizard* w) {
        w->NextClick();
        w->kdedtJimusyoNM->setText(QStringLiteral("テスト"));
        w->NextClick();
    };
    const Case cases[] = {
        {"page 1, Cancel", [](TfmWizard* w) { w->btnEsc->click(); }},
        {"page 1, Esc", [](TfmWizard* w) { QTest::keyClick(w->rbtnSettei, Qt::Key_Escape); }},
        {"page 2, Cancel", [](TfmWizard* w) { w->NextClick(); w->btnEsc->click(); }},
        {"page 2, Esc in an edit", [](TfmWizard* w) { w->NextClick(); QTest::keyClick(w->kdedtJimusyoNM, Qt::Key_Escape); }},
        {"page 3, Cancel", [=](TfmWizard* w) { toPage3(w); w->btnEsc->click(); }},
        {"page 3, close box", [=](TfmWizard* w) { toPage3(w); w->close(); }},
        {"page 3 of data only, Cancel",
         [](TfmWizard* w) { w->rbtnDataOnly->setChecked(true); w->NextClick(); w->btnEsc->click(); }},
        {"back and forth, Cancel", [=](TfmWizard* w) { toPage3(w); w->BackClick(); w->BackClick(); w->btnEsc->click(); }},
    };
    // Taken once, before the first case. Since the cases share the folder, a file left by one
    // fails its own comparison and those after it.
    const auto folderBefore = folderSnapshot(folder_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TDataListRec rec = callerRecord();
        const TDataListRec before = rec;
        MsgScript script;
        // Armed before the call, because funcTableInit gives control back once the wizard is
        // closed and not earlier.
        wd::test::whenModal<TfmWizard>(c.steps);
        EXPECT_FALSE(funcTableInit(rec));
        EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);
        // Leaving the wizard asks for no confirmation, not even when a name has been typed.
        EXPECT_EQ(script.count(), 0);
        EXPECT_EQ(folderSnapshot(folder_), folderBefore);
    }
}

TEST_F(Wizard, PagesAndButtons)
{
    TfmWizard w(folder_);
    // The wizard is built here without funcTableInit, so the test has to hide the question itself.
    w.HideHonsiten();
    EXPECT_EQ(w.windowTitle(), kWizardCaption);
    EXPECT_EQ(w.CurrentPage(), TfmWizard::PageChoice);
    EXPECT_FALSE(w.btnBack->isEnabled());
    EXPECT_TRUE(w.rbtnSettei->isChecked());

    w.NextClick();
    EXPECT_EQ(w.CurrentPage(), TfmWizard::PageSettings);
    EXPECT_TRUE(w.btnBack->isEnabled());
    EXPECT_EQ(w.kdedtJimusyoNM->text(), QString());
    EXPECT_EQ(w.kedtdSime->text(), QStringLiteral("20"));
    // 99 stands for the last day of the month; the confirmation below shows it as 末日.
    EXPECT_EQ(w.kedtdSikyu->text(), QStringLiteral("99"));
    EXPECT_EQ(w.krgrpYear->ItemIndex(), 0);
    EXPECT_EQ(w.krgrpSyahoKaisiMM->ItemIndex(), 1);
    // isHidden tells of an explicit hide. The wizard is not shown in this test, so a check for
    // isVisible being false would pass for any of its controls and prove nothing.
    EXPECT_TRUE(w.krgrpHonsitenKbn->isHidden());

    w.kdedtJimusyoNM->setText(QStringLiteral("株式会社ホルドラ"));
    w.xKanaJimusyoKN->setText(QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬﾎﾙﾄﾞﾗ"));
    // A day of one digit separates the two forms: the confirmation pads it to " 5日", while the
    // parameter for the run stays "5".
    w.kedtdSime->setText(QStringLiteral("5"));
    w.krgrpSyahoKaisiMM->SetItemIndex(0);
    w.NextClick();
    EXPECT_EQ(w.CurrentPage(), TfmWizard::PageConfirm);
    EXPECT_EQ(w.btnNext->text(), QStringLiteral("作成(&N) >"));
    EXPECT_EQ(w.lblKakuninNM->text(), QStringLiteral("株式会社ホルドラ"));
    EXPECT_EQ(w.lblKakuninKN->text(), QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬﾎﾙﾄﾞﾗ"));
    EXPECT_EQ(w.lblKakuninYear->text(), QStringLiteral("和暦"));
    EXPECT_EQ(w.lblKakuninSime->text(), QStringLiteral(" 5日"));
    EXPECT_EQ(w.lblKakuninSikyu->text(), QStringLiteral("末日"));
    EXPECT_EQ(w.lblKakuninSyaho->text(), QStringLiteral("12月"));

    const QStringList p = w.SetupParams();
    // Stops the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(p.size(), schema::SetupParam::Count);
    EXPECT_EQ(p[schema::SetupParam::Kind], QStringLiteral("0"));
    EXPECT_EQ(p[schema::SetupParam::Name], QStringLiteral("株式会社ホルドラ"));
    EXPECT_EQ(p[schema::SetupParam::ClosingDay], QStringLiteral("5"));
    EXPECT_EQ(p[schema::SetupParam::PayDay], QStringLiteral("99"));
    EXPECT_EQ(p[schema::SetupParam::SyahoStart], QStringLiteral("12"));
    EXPECT_EQ(p[schema::SetupParam::Honsiten], QStringLiteral("0"));
    EXPECT_EQ(p[schema::SetupParam::YearDisplay], QStringLiteral("0"));
    // The introduction month was not touched, so it is still the current one. The field is in the
    // era form, yet the parameter carries the Western year.
    EXPECT_EQ(p[schema::SetupParam::Year].toInt(), toQDate(today()).year());
    EXPECT_EQ(p[schema::SetupParam::Month].toInt(), toQDate(today()).month());

    w.BackClick();
    EXPECT_EQ(w.CurrentPage(), TfmWizard::PageSettings);
    EXPECT_EQ(w.btnNext->text(), QStringLiteral("次へ(&N) >"));
    w.BackClick();
    EXPECT_EQ(w.CurrentPage(), TfmWizard::PageChoice);
    EXPECT_FALSE(w.btnBack->isEnabled());

    // Data only skips the settings, both ways.
    w.rbtnDataOnly->setChecked(true);
    w.NextClick();
    EXPECT_EQ(w.CurrentPage(), TfmWizard::PageConfirm);
    // The name, the kana and the closing day typed above are still in their fields. The labels
    // must follow the choice on page 1 and not what the fields hold.
    for (QLabel* l : {w.lblKakuninNM, w.lblKakuninKN, w.lblKakuninYear, w.lblKakuninDonyu, w.lblKakuninSime,
                      w.lblKakuninSikyu, w.lblKakuninSyaho})
        EXPECT_EQ(l->text(), QStringLiteral("設定なし"));
    w.BackClick();
    EXPECT_EQ(w.CurrentPage(), TfmWizard::PageChoice);
    EXPECT_FALSE(w.btnBack->isEnabled());
}

// Every text a page shows is whole: it lies inside its parent, is as wide
// (one line) or as high (wrapped) as its text needs, and covers no other
// control beside it.
void expectTextsWhole(const TfmWizard& w, const std::string& what)
{
    SCOPED_TRACE(what);
    for (QLabel* l : w.findChildren<QLabel*>()) {
        // Labels on pages other than the current one are not visible and are passed over. The
        // wizard must therefore be shown first, or the loop would check nothing.
        if (!l->isVisible())
            continue;
        const std::string text = l->text().toStdString();
        const QWidget* parent = l->parentWidget();
        // A label's geometry is in its parent's coordinates, so it can be held against the
        // parent's own rectangle.
        EXPECT_TRUE(parent->rect().contains(l->geometry())) << text;
        // Also places the parent within the wizard; a label could fit a parent that is itself cut
        // off at the window's edge.
        EXPECT_TRUE(w.rect().contains(QRect(parent->mapTo(&w, QPoint(0, 0)), parent->size()))) << text;
        // The height of a wrapped text depends on the width it was given, so it is asked for at
        // that width. A single line is held against its size hint both ways.
        if (l->wordWrap()) {
            EXPECT_GE(l->height(), l->heightForWidth(l->width())) << text;
        } else {
            EXPECT_GE(l->width(), l->sizeHint().width()) << text;
            EXPECT_GE(l->height(), l->sizeHint().height()) << text;
        }
        // Direct children of the same parent share one coordinate system, so their rectangles can
        // be compared as they are.
        for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != l && other->isVisible())
                EXPECT_FALSE(l->geometry().intersects(other->geometry()))
                    << text << " covers " << other->objectName().toStdString();
    }
}

TEST_F(Wizard, EveryPageShowsItsTextsWhole)
{
    // Hiding the question changes what pages 2 and 3 show, so both arrangements are measured.
    for (const bool honsiten : {false, true}) {
        const std::string kind = honsiten ? "with the head-and-branch question" : "as the library shows it";
        TfmWizard w(folder_);
        if (!honsiten)
            w.HideHonsiten();
        w.show();
        // The geometry is read once the window is up, when the layouts have placed the controls.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        expectTextsWhole(w, "page 1, " + kind);
        w.NextClick();
        expectTextsWhole(w, "page 2, era, " + kind);
        // A click, as the user would make, changes the month to its Western form and takes the era
        // box away, so the page has a second arrangement to measure.
        w.krgrpYear->Buttons()[1]->click();
        expectTextsWhole(w, "page 2, Western, " + kind);
        // The longest name the field takes.
        w.kdedtJimusyoNM->setText(QString(40, QChar(0x682A)));
        w.xKanaJimusyoKN->setText(QString(40, QChar(0xFF76)));
        w.NextClick();
        // Without this stop a refused setting would have page 2 measured under the name of page 3.
        ASSERT_EQ(w.CurrentPage(), TfmWizard::PageConfirm);
        expectTextsWhole(w, "page 3, " + kind);
        w.close();
    }
}

// Enter walks the fields of the settings as the key controls do; on the
// pages without fields and in the last field it acts as 次へ/作成.
TEST_F(Wizard, EnterGoesOnToTheNextPage)
{
    TDataListRec rec = callerRecord();
    MsgScript script;
    QStringList walked;
    // Both flags are set inside the wizard's modal loop and checked after funcTableInit has
    // returned.
    bool heldEnterStayed = false;
    bool focusShown = true;
    wd::test::whenModal<TfmWizard>([&](TfmWizard* w) {
        // A walk that fails closes the wizard rather than leave it waiting.
        const auto closer = qScopeGuard([w] {
            // A failed ASSERT merely returns from this lambda, so the guard runs on each way out.
            // After a successful run the wizard is no longer visible and reject is not called.
            if (w->isVisible())
                w->reject();
        });
        w->activateWindow();
        // Qt gives the application a focus widget while one of its windows is active, so the walk
        // cannot start earlier.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        const auto enter = [&] {
            QWidget* f = QApplication::focusWidget();
            ASSERT_NE(f, nullptr);
            // In a radio group the focus sits on a button without an object name, so the name of
            // the group around it is recorded instead.
            walked << (f->objectName().isEmpty() ? f->parentWidget()->objectName() : f->objectName());
            QTest::keyClick(f, Qt::Key_Return);
            // The focus never stays on a page no longer shown.
            if (w->isVisible())
                focusShown = focusShown && QApplication::focusWidget() && QApplication::focusWidget()->isVisible();
        };
        enter();
        ASSERT_EQ(w->CurrentPage(), TfmWizard::PageSettings);
        w->kdedtJimusyoNM->setText(QStringLiteral("株式会社ホルドラ"));
        // The settings take eight presses. The limit of 20 ends the loop if Enter stops moving the
        // focus, and the check of the page then reports it.
        while (w->CurrentPage() == TfmWizard::PageSettings && walked.size() < 20)
            enter();
        ASSERT_EQ(w->CurrentPage(), TfmWizard::PageConfirm);
        // An auto-repeated Enter, from a key held down since page 2, does
        // not start the run.
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        // sendEvent delivers the event before it returns, so the page can be read on the next
        // line. The press is marked as auto-repeat, which sets it apart from the fresh one that
        // enter() sends afterwards.
        QApplication::sendEvent(QApplication::focusWidget(), &held);
        heldEnterStayed = w->CurrentPage() == TfmWizard::PageConfirm;
        enter();
    });
    EXPECT_TRUE(funcTableInit(rec));
    EXPECT_EQ(script.count(), 0);
    EXPECT_TRUE(heldEnterStayed);
    EXPECT_TRUE(focusShown);
    // A radio group is one stop.
    EXPECT_EQ(walked, (QStringList {"rbtnSettei", "kdedtJimusyoNM", "xKanaJimusyoKN", "krgrpYear", "kdlcbDonyu",
                                    "kmedtDonyu", "kedtdSime", "kedtdSikyu", "krgrpSyahoKaisiMM", "btnNext"}));
    EXPECT_EQ(dataListText(rec.KaisyaMei), QStringLiteral("株式会社ホルドラ"));

    // Data only: Enter on page 1 goes straight to the confirmation, and Back
    // to page 1 gives the focus to the choice.
    TfmWizard w(folder_);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.rbtnDataOnly->setChecked(true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w.CurrentPage(), TfmWizard::PageConfirm);
    w.BackClick();
    // The focus returns to the choice that is checked, not to the first button of the page.
    EXPECT_EQ(QApplication::focusWidget(), w.rbtnDataOnly);
    w.close();
}

TEST_F(Wizard, DaysOutsideTheRangeAreRefused)
{
    struct Case {
        const char* closing;
        const char* pay;
        bool accepted;
    };
    // Days 1 to 27 and 99 are accepted. Each refused row has a single wrong day, in the closing or
    // the pay field, so one message is expected.
    const Case cases[] = {{"28", "99", false}, {"20", "28", false}, {"0", "25", false}, {"", "25", false},
                          {"99", "10", true},  {"27", "1", true},   {"1", "99", true}};
    for (const Case& c : cases) {
        // A new wizard for each row, so no page or text carries over from the row before.
        TfmWizard w(folder_);
        w.NextClick();
        // The wizard is not shown, so no field loses the focus here and the message counted below
        // comes from NextClick.
        w.kedtdSime->setText(QLatin1String(c.closing));
        w.kedtdSikyu->setText(QLatin1String(c.pay));
        MsgScript script;
        w.NextClick();
        EXPECT_EQ(w.CurrentPage(), c.accepted ? TfmWizard::PageConfirm : TfmWizard::PageSettings)
            << c.closing << "/" << c.pay;
        ASSERT_EQ(script.count(), c.accepted ? 0 : 1) << c.closing << "/" << c.pay;
        if (!c.accepted) {
            EXPECT_EQ(script.shown()[0].text, QStringLiteral("日の入力が範囲外です。"));
            EXPECT_EQ(script.shown()[0].kind, MsgKind::Warning);
        }
    }
}

TEST_F(Wizard, LeavingADayFieldChecksIt)
{
    TfmWizard w(folder_);
    w.show();
    // Moving the focus between the day fields has its effect in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.NextClick();
    w.kedtdSime->setFocus();
    w.kedtdSime->setText(QStringLiteral("28"));
    MsgScript script;
    w.kedtdSikyu->setFocus();
    // Lets pending events run before the count is read, so a check or a return of the focus put
    // off to the event loop is seen too.
    QApplication::processEvents();
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("日の入力が範囲外です。"));
    EXPECT_EQ(QApplication::focusWidget(), w.kedtdSime);

    w.kedtdSime->setText(QStringLiteral("99"));
    w.kedtdSikyu->setFocus();
    QApplication::processEvents();
    // The count is still 1: the corrected day raised no second message.
    EXPECT_EQ(script.count(), 1);
    w.close();
}

TEST_F(Wizard, YearDisplayConvertsTheIntroductionMonth)
{
    TfmWizard w(folder_);
    w.NextClick();
    // Today's month in the era form: the era of today and its year.
    const QDate now = toQDate(today());
    // The era form is two digits of year, a slash and two of month, so the month starts at index
    // 3: "06/04" gives 4.
    EXPECT_EQ(w.kmedtDonyu->text().mid(3, 2).toInt(), now.month());
    // isVisibleTo answers as if the wizard were shown, which it is not in this test.
    EXPECT_TRUE(w.kdlcbDonyu->isVisibleTo(&w));

    // April 2024 is 令和 6.
    w.kdlcbDonyu->SetKeyValue(funcGenRecDt(kWizardCaption, encodeDate(2024, 4, 1)));
    w.kmedtDonyu->setText(QStringLiteral("06/04"));
    w.krgrpYear->Buttons()[1]->click();
    EXPECT_EQ(w.krgrpYear->ItemIndex(), 1);
    EXPECT_EQ(w.kmedtDonyu->text(), QStringLiteral("2024/04"));
    EXPECT_FALSE(w.kdlcbDonyu->isVisibleTo(&w));
    w.krgrpYear->Buttons()[0]->click();
    EXPECT_EQ(w.kmedtDonyu->text(), QStringLiteral("06/04"));
    EXPECT_EQ(w.kdlcbDonyu->KeyValue(), funcGenRecDt(kWizardCaption, encodeDate(2024, 4, 1)));
    EXPECT_TRUE(w.kdlcbDonyu->isVisibleTo(&w));

    // Western 2019/04 lies in 平成: 31/04 and back.
    w.krgrpYear->Buttons()[1]->click();
    // 令和 began on 1 May 2019, so April of that year is still 平成: 2019 - 1988 = 31. A conversion
    // going by the year alone would give 01/04.
    w.kmedtDonyu->setText(QStringLiteral("2019/04"));
    w.krgrpYear->Buttons()[0]->click();
    EXPECT_EQ(w.kmedtDonyu->text(), QStringLiteral("31/04"));
    w.krgrpYear->Buttons()[1]->click();
    // The way back also proves that the era box was moved to 平成: year 31 read as 令和 would be 2049.
    EXPECT_EQ(w.kmedtDonyu->text(), QStringLiteral("2019/04"));

    // The confirmation and the parameters of the Western form.
    w.kmedtDonyu->setText(QStringLiteral("2025/10"));
    w.NextClick();
    EXPECT_EQ(w.lblKakuninDonyu->text(), QStringLiteral("2025年 10月"));
    EXPECT_EQ(w.lblKakuninYear->text(), QStringLiteral("西暦"));
    const QStringList p = w.SetupParams();
    EXPECT_EQ(p[schema::SetupParam::Year], QStringLiteral("2025"));
    EXPECT_EQ(p[schema::SetupParam::Month], QStringLiteral("10"));
    EXPECT_EQ(p[schema::SetupParam::YearDisplay], QStringLiteral("1"));
}

TEST_F(Wizard, AnIntroductionMonthThatIsNoMonthIsRefused)
{
    TfmWizard w(folder_);
    w.NextClick();
    // Month 13 in the era form, which is the form at the start. The days keep their defaults 20
    // and 99, which pass, so the month alone can be refused.
    w.kmedtDonyu->setText(QStringLiteral("06/13"));
    MsgScript script;
    w.NextClick();
    EXPECT_EQ(w.CurrentPage(), TfmWizard::PageSettings);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("導入年月が正しくありません。"));
}

TEST_F(Wizard, RunMakesTheCompanyAndFillsTheRecord)
{
    TDataListRec rec = callerRecord();
    const TDataListRec before = rec;
    MsgScript script;
    wd::test::whenModal<TfmWizard>([](TfmWizard* w) {
        // The three NextClick calls go to the settings, to the confirmation and into the run. No
        // step closes the wizard, since a successful run ends it.
        w->NextClick();
        w->kdedtJimusyoNM->setText(QStringLiteral("株式会社ホルドラ"));
        w->kmedtDonyu->setText(QStringLiteral("06/04"));
        w->kdlcbDonyu->SetKeyValue(funcGenRecDt(kWizardCaption, encodeDate(2024, 4, 1)));
        w->NextClick();
        w->NextClick();
    });
    ASSERT_TRUE(funcTableInit(rec));
    EXPECT_EQ(script.count(), 0);
    EXPECT_EQ(dataListText(rec.KaisyaMei), QStringLiteral("株式会社ホルドラ"));
    EXPECT_EQ(dataListText(rec.Content), QStringLiteral("株式会社ホルドラ"));
    EXPECT_EQ(dataListText(rec.KaisyaCode), QString());
    EXPECT_EQ(rec.SyoriNen, 2024);
    EXPECT_EQ(rec.GengoKubun, 0);
    EXPECT_EQ(rec.SyoriTuki, 0);
    // What the run does not own keeps the caller's bytes.
    EXPECT_EQ(std::memcmp(rec.OpCode, before.OpCode, sizeof rec.OpCode), 0);
    EXPECT_EQ(std::memcmp(rec.Holder, before.Holder, sizeof rec.Holder), 0);
    // Compares everything from SyoriKai to the end of the record at once: the size of the record
    // less the offset of that field.
    EXPECT_EQ(std::memcmp(&rec.SyoriKai, &before.SyoriKai, sizeof rec - offsetof(TDataListRec, SyoriKai)), 0);

    db::Database db(folder_);
    // The month is stored as year * 100 + month: 2024 * 100 + 4 = 202404.
    EXPECT_EQ(valueOf(db, "mKaisya", QString(), "DonyuNen"), 202404);
    EXPECT_EQ(valueOf(db, "mSimeSikyu", QString(), "Sikyubi"), 99);
}

TEST_F(Wizard, FailedRunStaysOnTheProgressPageAndReturnsFalse)
{
    // Taken away before the wizard opens, so the run fails when it needs the file, and the message
    // has to name it.
    drive_.removeInitFile(QStringLiteral("MdnInit.txt"));
    TDataListRec rec = callerRecord();
    const TDataListRec before = rec;
    MsgScript script;
    bool stayed = false;
    wd::test::whenModal<TfmWizard>([&](TfmWizard* w) {
        w->rbtnDataOnly->setChecked(true);
        w->NextClick();
        w->NextClick();
        // The run takes place within the second NextClick, so its outcome can be read right after
        // it. Cancel must be enabled again, as the next step leaves the wizard through it.
        stayed = w->isVisible() && w->CurrentPage() == TfmWizard::PageProgress && w->btnEsc->isEnabled()
            && !w->btnNext->isEnabled();
        w->btnEsc->click();
    });
    EXPECT_FALSE(funcTableInit(rec));
    EXPECT_TRUE(stayed);
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral("MdnInit.txt")));
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);
    // Held against an empty map: the folder was new, so a failed run must leave no file of its own
    // behind.
    EXPECT_EQ(folderSnapshot(folder_), (QMap<QString, QByteArray>{}));
}

// The library as the data selection uses it: loaded by name, one export.
TEST_F(Wizard, ThroughTheLibrary)
{
    DynLib lib(QStringLiteral("tblseed"));
    ASSERT_TRUE(lib.isLoaded()) << lib.errorText().toStdString();
    // Looked up by its exported name, so the cast to TableInitFn has to agree with the function's
    // real signature; the lookup cannot check that.
    const auto init = lib.function<TableInitFn>("funcDllTableInit");
    ASSERT_NE(init, nullptr);

    TDataListRec rec = callerRecord();
    TDataListRec before = rec;
    {
        MsgScript script;
        // The timer is set before the call because init blocks; it fires in the event loop of the
        // open wizard.
        QTimer::singleShot(0, [] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        EXPECT_FALSE(init("0001", 0, &rec));
        EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);
    }
    // No timer is set for this call: a null record has to be refused before a wizard opens, or the
    // test would hang.
    EXPECT_FALSE(init("0001", 0, nullptr));

    // Data only: the names stay empty, the year and month are today's.
    {
        MsgScript script;
        QTimer::singleShot(0, [] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            // Found by object name, so renaming rbtnDataOnly or btnNext in the wizard breaks this
            // test without a compile error.
            w->findChild<QRadioButton*>(QStringLiteral("rbtnDataOnly"))->setChecked(true);
            QPushButton* next = w->findChild<QPushButton*>(QStringLiteral("btnNext"));
            // The first click goes past the settings to the confirmation, the second starts the
            // run.
            next->click();
            next->click();
        });
        ASSERT_TRUE(init("0001", 0, &rec));
        EXPECT_EQ(script.count(), 0);
    }
    // The record held pattern bytes here, so an empty text shows that the run cleared the field
    // and did not merely leave it alone.
    EXPECT_EQ(dataListText(rec.KaisyaMei), QString());
    EXPECT_EQ(dataListText(rec.Content), QString());
    EXPECT_EQ(rec.GengoKubun, 0);
    EXPECT_EQ(rec.SyoriNen, toQDate(today()).year());
    EXPECT_EQ(std::memcmp(rec.OpCode, before.OpCode, sizeof rec.OpCode), 0);
    db::Database db(folder_);
    EXPECT_EQ(valueOf(db, "mKaisya", QString(), "DonyuNen"),
              toQDate(today()).year() * 100 + toQDate(today()).month());
}

TEST_F(Wizard, F1OpensTheHelpTopic)
{
    HelpFileName = QStringLiteral("Quilloc.chm");
    TfmWizard w(folder_);
    w.NextClick();
    {
        MsgScript script;
        QTest::keyClick(w.kdedtJimusyoNM, Qt::Key_F1);
        ASSERT_EQ(script.count(), 1);
        // The page is not there yet, so the request ends in a message with the help file and the
        // topic.
        EXPECT_EQ(script.shown()[0].lines().at(1), QStringLiteral("(Quilloc.chm html\\topic6-4.htm)"));
    }
    // The page is looked for in a directory named after the help file without its extension, with
    // the topic's backslash as a path separator.
    const QString page = drive_.root() + QStringLiteral("/Holdra/Kelton/Quilloc/html/topic6-4.htm");
    QDir().mkpath(QFileInfo(page).absolutePath());
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body>データ初期化ウィザード</body></html>");
    // Closed before the key is sent, so the page's content is on the disk when the help opens it.
    f.close();
    MsgScript script;
    QTest::keyClick(w.kdedtJimusyoNM, Qt::Key_F1);
    EXPECT_EQ(script.count(), 0);
    // Closes the help window that the second F1 opened, so it does not outlive the test.
    funcHtmlHelp(HelpFileName, HH_CLOSE_ALL);
}

TEST(WizardHelpers, DaysAndVersionFile)
{
    struct Case {
        const char* text;
        bool valid;
        const char* caption;
    };
    // The caption does not depend on the range: 28 is refused and still becomes "28日". Days of one
    // digit are padded with a space, and 99 becomes 末日.
    const Case cases[] = {{"1", true, " 1日"},   {"27", true, "27日"}, {"99", true, "末日"},
                          {"28", false, "28日"}, {"0", false, " 0日"}, {" 5", true, " 5日"}};
    for (const Case& c : cases) {
        EXPECT_EQ(funcDayValid(QLatin1String(c.text)), c.valid) << c.text;
        EXPECT_EQ(funcDayCaption(QLatin1String(c.text)), QString::fromUtf8(c.caption)) << c.text;
    }

    TestDrive drive;
    // The installation's file carries the tax-table number of the data version.
    EXPECT_EQ(funcVersionIniNendo(), QStringLiteral("16"));
    // The spaces around the equals sign are not part of the value, and the value is passed on as
    // text: "R06", not a number.
    drive.writeInitFile(QStringLiteral("Version.ini"),
                        QStringLiteral("[VERSION]\nMAJOR=7\nMINOR=0\nREVISION=5\n[nendo]\nnendono = R06\n"));
    EXPECT_EQ(funcVersionIniNendo(), QStringLiteral("R06"));
    drive.removeInitFile(QStringLiteral("Version.ini"));
    // A missing file gives an empty text.
    EXPECT_EQ(funcVersionIniNendo(), QString());
}

}  // namespace
