// The company master window: loading, the save moments, the locks of the
// processing state, and the field rules of the general pages.
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "foundation/controls/KeyPageControl.h"
#include "foundation/controls/KeyRadioGroup.h"
#include "foundation/core/uDicClass.h"
#include "masters/tests/MastersFixture.h"
#include "masters/ui/gKaisya.h"
#include "masters/ui/gKinyuu.h"
#include "masters/ui/gPost.h"
#include "masters/ui/OrgWindows.h"
#include "masters/ui/tests/HostileInput.h"
#include "platform/core/datetime.h"
#include "platform/testsupport/ui/ModalWait.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/kanaedit.h"
#include "shell/WindowRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTest>

namespace wd::masters::test {
namespace {

// Each test first lays its rows, then opens the window with open(), and compares up to three
// places: the control on screen, the stored row through value(), and the record in memory,
// KaisyaDef. Rows laid after SetUp must be followed by refreshCompanyRecord() before the window is
// opened.
class CompanyWindow : public MastersFixture {
protected:
    void SetUp() override
    {
        MastersFixture::SetUp();
        // The expectations below are worked out from these values: 7.5 hours is shown as "7.50",
        // and the year 2024 as "2024" or, in era years, as "06". A change here moves them.
        setFirst(QStringLiteral("mKaisya.DB"), {{"GengoKubun", 1}, {"SyoriNen", 2024}, {"TimeTani", 0},
                                                {"WorkTimeDay", 7.5}, {"WorkDaysMonth", 20.0}, {"WorkTimeMonth", 160.0}});
        // The row was written straight into the table, so the record in memory has to be read
        // again.
        refreshCompanyRecord();
    }
    void TearDown() override
    {
        // Null when the test never opened a window or when the window deleted itself on closing;
        // what is left here is a window still open at the end of its test.
        if (window) {
            // The window is deleted by hand on the next line; with the attribute off, no closing
            // on the way can queue a second deletion.
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            delete window.data();
        }
        // Comes last, so that the window is gone before the data it was opened on is taken down.
        MastersFixture::TearDown();
    }
    TfmKaisya* open()
    {
        // The pointer holds one window. A test that opens a second one deletes the first itself,
        // as TearDown would not find it any more.
        window = new TfmKaisya;
        window->FormCreate();
        window->show();
        window->activateWindow();
        // Focus changes reach the controls only in an active window, and several tests save or
        // check by moving the focus. EXPECT and not ASSERT, because ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
    // The company's number stored with its password "pw12", as the save
    // stores them.
    void storeMyNumber()
    {
        // Starts from the whole record as it stands and replaces the number alone, so the other
        // fields are saved back with the values they had.
        TKaisyaInput in = funcKaisyaInputRead(company, KaisyaDef);
        in.myNumber = {true, QStringLiteral("8700110005901"), QStringLiteral("pw12"), false};
        // Lives only as long as this helper, so messages of this save are not counted in the
        // script a test makes afterwards.
        MsgScript script;
        ASSERT_TRUE(funcUpdateRecord(company, in));
        refreshCompanyRecord();
    }
    // Turns null by itself when the window is deleted, which is how TearDown tells a closed window
    // from one left open.
    QPointer<TfmKaisya> window;
};

// One bad field holds back the whole save: the new name is valid, yet it reaches the table only
// after the days are put right.
TEST_F(CompanyWindow, SavesOnCloseAndAFailedCheckKeepsItOpen)
{
    MsgScript script;
    TfmKaisya* w = open();
    EXPECT_EQ(w->kdedtKaisyaMei->text(), QStringLiteral("株式会社ホルドラ商事"));
    EXPECT_EQ(w->kedtWorkTimeDay->text(), QStringLiteral("7.50"));
    w->kdedtKaisyaMei->setText(QStringLiteral("ホルドラ商事"));
    // Just past the upper limit of 31.00; the limit itself is accepted further down.
    w->kedtWorkDaysMonth->setText(QStringLiteral("31.01"));
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("入力した値は有効ではありません。（0.00 ～ 31.00）"));
    // The window turns to the page of the refused field, the one with the working days.
    EXPECT_EQ(w->pgctlKaisya->currentIndex(), 3);
    EXPECT_NE(value(QStringLiteral("mKaisya.DB"), QStringLiteral("KaisyaMei")).toString(), QStringLiteral("ホルドラ商事"));

    w->kedtWorkDaysMonth->setText(QStringLiteral("31.00"));
    // From here on w may point to a deleted window, so the remaining checks read the table and
    // KaisyaDef.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(value(QStringLiteral("mKaisya.DB"), QStringLiteral("KaisyaMei")).toString(), QStringLiteral("ホルドラ商事"));
    // No refreshCompanyRecord() stands between: the save itself has to renew the record in memory.
    EXPECT_EQ(recordText(KaisyaDef.KaisyaMei), QStringLiteral("ホルドラ商事"));
}

// KaisyaEntered decides here: it is set when the focus enters the data area, and as long as it is
// unset F2 stores nothing, even if a text has changed.
TEST_F(CompanyWindow, SavesWhenTheFocusLeavesTheDataAreaButNotOnF2BeforeAnEntry)
{
    MsgScript script;
    TfmKaisya* w = open();
    w->btnF2->click();  // the data area was never entered: checks only
    w->kdedtKaisyaMei->setText(QStringLiteral("変更前に保存されない"));
    // setText changed the name without moving the focus into the field, so the data area still
    // counts as not entered.
    w->btnF2Click();
    EXPECT_NE(value(QStringLiteral("mKaisya.DB"), QStringLiteral("KaisyaMei")).toString(), QStringLiteral("変更前に保存されない"));

    w->kdedtKaisyaCode->setFocus();
    // Lets whatever the focus change has queued run before the flag is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->KaisyaEntered);
    w->btnF3->setFocus();  // a function button: no save yet
    QCoreApplication::processEvents();
    EXPECT_NE(value(QStringLiteral("mKaisya.DB"), QStringLiteral("KaisyaMei")).toString(), QStringLiteral("変更前に保存されない"));
    // Back into the data area, so that F2 is now called with an entry under way and stores the
    // name set earlier.
    w->kdedtKaisyaCode->setFocus();
    QCoreApplication::processEvents();
    w->btnF2Click();
    EXPECT_EQ(value(QStringLiteral("mKaisya.DB"), QStringLiteral("KaisyaMei")).toString(), QStringLiteral("変更前に保存されない"));
    // The save ends the entry; the next one begins when the data area is entered again.
    EXPECT_FALSE(w->KaisyaEntered);
}

// A change of the year over history is asked at every save that carries
// one; a refusal shows the stored year again (its era too) and gives back
// the base date that leaving the year had emptied.
TEST_F(CompanyWindow, EveryYearChangeIsAskedAndARefusalRestoresTheYearAndItsBaseDate)
{
    // This row of an earlier year's payslips is the history that makes a change of the year a
    // question.
    addRow(QStringLiteral("tBeforeMeisai.DB"), {{"SearchKey", 1}, {"SyoriNen", 2024}});
    // 29 February exists in 2024 but not in 2025 or 2026, so moving the year to either makes the
    // base date impossible and empties it.
    setFirst(QStringLiteral("mKaisya.DB"), {{"KijyunKubun", 1}, {"KijyunDate", "0229"}});
    refreshCompanyRecord();
    MsgScript script;
    TfmKaisya* w = open();
    const QString question = QStringLiteral("処理年を変更する場合");
    // Plays one change of the year as a user would make it and returns the text of the last
    // message. The answers must be queued before the call, and at least one message must come up,
    // since last() needs an entry.
    const auto saveYear = [&](const QString& text, int era = 0) {
        w->pgctlKaisya->setCurrentIndex(3);
        // 0 leaves the era as it is; any other value is the key chosen in the era list before the
        // year is typed.
        if (era > 0)
            w->kdlcbSyoriNen->SetKeyValue(era);
        w->kedtSyoriNen->setFocus();
        QCoreApplication::processEvents();
        w->kedtSyoriNen->setText(text);
        // Moving to another field runs the check made on leaving the year, before F2 starts the
        // save.
        w->kedtWorkDaysMonth->setFocus();
        QCoreApplication::processEvents();
        w->btnF2Click();
        QCoreApplication::processEvents();
        return script.shown().last().text;
    };
    const auto stored = [&](const char* field) { return value(QStringLiteral("mKaisya.DB"), QString::fromLatin1(field)); };

    // The answers are used in order: OK for the notice about the base date, Cancel for the
    // question about the year. Hence the count of 2 below.
    script.ok().cancel();  // the base date emptied, the change refused
    EXPECT_TRUE(saveYear(QStringLiteral("2025")).startsWith(question));
    EXPECT_EQ(script.count(), 2);
    EXPECT_EQ(w->kedtSyoriNen->text(), QStringLiteral("2024"));
    EXPECT_EQ(w->kmedtKijyunDate->text(), QStringLiteral("02/29"));
    // After the refusal the user stands in the year field again, ready to correct it.
    EXPECT_EQ(QApplication::focusWidget(), w->kedtSyoriNen);
    script.ok().cancel();
    EXPECT_TRUE(saveYear(QStringLiteral("2026")).startsWith(question));
    EXPECT_EQ(w->kedtSyoriNen->text(), QStringLiteral("2024"));

    // A year that is no year is refused on leaving and at the save; the
    // next change is asked again.
    EXPECT_EQ(saveYear(QStringLiteral("1899")), QStringLiteral("処理年が適正ではありません。"));
    EXPECT_EQ(stored("SyoriNen").toInt(), 2024);
    script.cancel();
    EXPECT_TRUE(saveYear(QStringLiteral("2025")).startsWith(question));
    EXPECT_EQ(w->kedtSyoriNen->text(), QStringLiteral("2024"));
    EXPECT_EQ(w->kmedtKijyunDate->text(), QStringLiteral("02/29"));
    EXPECT_EQ(stored("SyoriNen").toInt(), 2024);

    // In era years the era comes back with the year.
    w->krgrpGengoKubun->SetItemIndex(0);
    // The handler is called by hand after the index is set. 2024 is then shown as year 6 of its
    // era (2024 - 2018), with two digits.
    w->krgrpGengoKubunClick();
    EXPECT_EQ(w->kedtSyoriNen->text(), QStringLiteral("06"));
    script.ok().cancel();
    // 1988 + 31 is 2019, a real change from 2024, so the question comes up. Refusing it must bring
    // back both halves, era 5 and year 06; 06 beside era 4 would read as 1994.
    EXPECT_TRUE(saveYear(QStringLiteral("31"), 4).startsWith(question));  // 平成31
    EXPECT_EQ(w->kdlcbSyoriNen->KeyValue().toInt(), 5);
    EXPECT_EQ(w->kedtSyoriNen->text(), QStringLiteral("06"));

    // Accepted this time: 07 of era 5 is 2018 + 7 = 2025, stored as a Western year in the table
    // and in KaisyaDef alike.
    script.ok();
    EXPECT_TRUE(saveYear(QStringLiteral("07")).startsWith(question));
    EXPECT_EQ(stored("SyoriNen").toInt(), 2025);
    EXPECT_EQ(KaisyaDef.SyoriNen, 2025);
}

// The same three controls are looked at twice, first without payslips or an open month, then with
// both.
TEST_F(CompanyWindow, LocksByProcessingState)
{
    {
        MsgScript script;
        TfmKaisya* w = open();
        EXPECT_TRUE(w->krgrpHasuuWay->isEnabled());
        EXPECT_TRUE(w->kedtSyoriNen->isEnabled());
        EXPECT_TRUE(w->kedtPaidMaxDays->isEnabled());
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        // The first window goes before the rows change, since the second is to be opened on the
        // new state.
        delete window.data();
    }
    // Together the three rows make April a month in process: a payslip exists, the processing
    // month is 4, and month 4 is started with no sign of being finalised.
    addRow(QStringLiteral("tMeisai.DB"), {{"SearchKey", 1}, {"SyainKey", 1}, {"ShikyuKubun", 0}, {"ShikyuKai", 4}});
    setFirst(QStringLiteral("mSimeSikyu.DB"), {{"KyuyoSyoriMM", 4}});
    setFirst(QStringLiteral("tKakutei.DB"), {{"SearchKey", 1}, {"KyuyoStart4", true}});
    refreshCompanyRecord();
    MsgScript script;
    TfmKaisya* w = open();
    EXPECT_FALSE(w->krgrpHasuuWay->isEnabled());  // payslips exist
    EXPECT_FALSE(w->kedtSyoriNen->isEnabled());   // a month is open
    EXPECT_FALSE(w->kedtPaidMaxDays->isEnabled()); // and not finalised
}

// Switching the unit rewrites the hours on screen between decimal hours and hours with minutes
// after the point; switching the year display rewrites the year between Western and era counting.
TEST_F(CompanyWindow, TimeUnitAndEraDisplay)
{
    MsgScript script;
    TfmKaisya* w = open();
    // 0.75 of an hour is 45 minutes, so 160.75 becomes 160.45; likewise the 7.50 of the fixture
    // becomes 7.30.
    w->kedtWorkTimeMonth->setText(QStringLiteral("160.75"));
    w->krgrpTimeTani->SetItemIndex(1);
    w->krgrpTimeTaniClick();
    EXPECT_EQ(w->kedtWorkTimeDay->text(), QStringLiteral("7.30"));
    EXPECT_EQ(w->kedtWorkTimeMonth->text(), QStringLiteral("160.45"));
    // Converting again would take 7.30 for decimal hours and turn it into 7.18, as 0.30 of an hour
    // is 18 minutes.
    w->krgrpTimeTaniClick();  // the unit already chosen changes nothing
    EXPECT_EQ(w->kedtWorkTimeDay->text(), QStringLiteral("7.30"));
    w->krgrpTimeTani->SetItemIndex(0);
    w->krgrpTimeTaniClick();
    EXPECT_EQ(w->kedtWorkTimeDay->text(), QStringLiteral("7.50"));

    w->kedtSyoriNen->setText(QStringLiteral("2016"));
    w->krgrpGengoKubun->SetItemIndex(0);
    w->krgrpGengoKubunClick();
    // The choice is in the record in memory at once, before any save.
    EXPECT_EQ(KaisyaDef.GengoKubun, 0);
    EXPECT_EQ(w->kedtSyoriNen->text(), QStringLiteral("28"));  // 平成28年
    // isHidden() asks for the list's own state, so the answer holds even if its page is not the
    // one in front.
    EXPECT_FALSE(w->kdlcbSyoriNen->isHidden());
    w->krgrpGengoKubun->SetItemIndex(1);
    w->krgrpGengoKubunClick();
    // The way back needs the era as well as the number: 1988 + 28 gives 2016 again.
    EXPECT_EQ(w->kedtSyoriNen->text(), QStringLiteral("2016"));
}

// Hostile values typed and pasted into a field of each kind, in a
// Western-year and an era company: each is stored as meant, or refused
// with its message and the stored value kept; none changes a stored value
// silently.
TEST_F(CompanyWindow, HostileValuesAreStoredAsMeantOrRefusedWithTheirMessage)
{
    const QString kept;  // the stored value stays what it was
    const QString badDate = QStringLiteral("入力した日付は有効ではありません。");
    const QString badDays = QStringLiteral("入力した値は有効ではありません。（0.00 ～ 31.00）");
    const QString badRate = QStringLiteral("入力した値は有効ではありません。（0.00 ～ 999.99）");
    const QString badShare = QStringLiteral("入力した値は有効ではありません。（0.00 ～ 100.00）");
    const QString name20 = QStringLiteral("あいうえおかきくけこさしすせそたちつてと");
    const QString badYear = QStringLiteral("処理年が適正ではありません。");
    const QString maxAmount = QStringLiteral("「標準賞与額の上限」には0～999999999の値を入力して下さい。");
    const QString odd = QStringLiteral("「会社名」に使用できない文字があります。（%1）");
    // Each row gives the year display, the field, the text, how it is put in, the value expected
    // in the table and the message expected. Rows of one year display stand together, because the
    // loop opens a new window whenever it changes.
    const HostileCase cases[] = {
        // an amount
        {1, "KoukinSMax", QStringLiteral("３００，０００"), Put::Typed, QStringLiteral("300000"), {}},
        {1, "KoukinSMax", QStringLiteral("５，７３０，０００"), Put::Pasted, QStringLiteral("5730000"), {}},
        {1, "KoukinSMax", QStringLiteral("12345678901234567890"), Put::Pasted, kept, maxAmount},
        {1, "KoukinSMax", QStringLiteral("1000000000000000"), Put::Pasted, kept, maxAmount},
        // a digit too many typed is refused, never cut to another amount
        {1, "KoukinSMax", QStringLiteral("12345678901234567890"), Put::Typed, kept, maxAmount},
        {1, "KoukinSMax", QStringLiteral("-1"), Put::Pasted, kept, maxAmount},
        {1, "KoukinSMax", QStringLiteral("-1"), Put::Typed, kept, maxAmount},
        {1, "KoukinSMax", QStringLiteral("12.5"), Put::Typed, kept, QStringLiteral("「標準賞与額の上限」には整数を入力して下さい。")},
        // rates
        {1, "RousaiBRitu", QStringLiteral("-1"), Put::Pasted, kept, badRate},
        {1, "RousaiBRitu", QStringLiteral("\u22121"), Put::Pasted, kept, badRate},
        {1, "RousaiBRitu", QStringLiteral("-1"), Put::Typed, kept, badRate},
        {1, "RousaiBRitu", QStringLiteral("1000"), Put::Typed, kept, badRate},
        {1, "RousaiBRitu", QStringLiteral("1e9"), Put::Pasted, kept, badRate},
        {1, "RousaiBRitu", QStringLiteral("１２．５"), Put::Typed, QStringLiteral("12.5"), {}},
        {1, "ShikyuRitu", QStringLiteral("1000"), Put::Typed, kept, badShare},
        {1, "ShikyuRitu", QStringLiteral("８０"), Put::Pasted, QStringLiteral("80"), {}},
        // working days
        {1, "WorkDaysMonth", QStringLiteral("２１"), Put::Typed, QStringLiteral("21"), {}},
        {1, "WorkDaysMonth", QStringLiteral("-5"), Put::Pasted, kept, badDays},
        {1, "WorkDaysMonth", QStringLiteral("12.5.1"), Put::Typed, kept, badDays},
        {1, "WorkDaysMonth", QStringLiteral("1000"), Put::Typed, kept, badDays},
        // a date of a Western-year company
        {1, "KoukinDate", QStringLiteral("00010101"), Put::Typed, kept, badDate},
        {1, "KoukinDate", QStringLiteral("1800/01/01"), Put::Pasted, kept, badDate},
        {1, "KoukinDate", QStringLiteral("99991231"), Put::Typed, kept, badDate},
        {1, "KoukinDate", QStringLiteral("2026/2/3"), Put::Pasted, QStringLiteral("2026-02-03"), {}},
        // the company's name
        {1, "KaisyaMei", QStringLiteral("ホルドラ\U0001F600"), Put::Typed, kept, odd.arg(QStringLiteral("\U0001F600"))},
        {1, "KaisyaMei", QStringLiteral("\U00020BB7野商事"), Put::Pasted, kept, odd.arg(QStringLiteral("\U00020BB7"))},
        {1, "KaisyaMei", QStringLiteral("Müller商事"), Put::Pasted, kept, odd.arg(QStringLiteral("ü"))},
        {1, "KaisyaMei", QStringLiteral("ホルドラ\t商事"), Put::Pasted, kept,
         QStringLiteral("「会社名」には改行やタブなどの制御文字を入力できません。")},
        {1, "KaisyaMei", name20, Put::Pasted, name20, {}},
        {1, "KaisyaMei", name20 + name20, Put::Typed, kept, QStringLiteral("「会社名」は全角20文字（半角40文字）以内で入力して下さい。")},
        {1, "KaisyaMei", QString(41, u'A'), Put::Pasted, kept, QStringLiteral("「会社名」は全角20文字（半角40文字）以内で入力して下さい。")},
        {1, "KaisyaMei", QStringLiteral("\u3000\u3000"), Put::Typed, kept, QStringLiteral("「会社名」を入力して下さい。")},
        {1, "KaisyaMei", QStringLiteral("   "), Put::Pasted, kept, QStringLiteral("「会社名」を入力して下さい。")},
        // a telephone number, which the files carry in CP932
        {1, "Tel", QStringLiteral("03\t1234"), Put::Pasted, kept, QStringLiteral("「ＴＥＬ」には改行やタブなどの制御文字を入力できません。")},
        {1, "Tel", QStringLiteral("03-1234\U0001F600"), Put::Pasted, kept, QStringLiteral("「ＴＥＬ」に使用できない文字があります。（\U0001F600）")},
        {1, "Tel", QStringLiteral("03-5678-9012"), Put::Typed, QStringLiteral("03-5678-9012"), {}},
        // the processing year of a Western-year company
        {1, "SyoriNen", QStringLiteral("1899"), Put::Typed, kept, badYear},
        {1, "SyoriNen", QStringLiteral("2100"), Put::Typed, kept, badYear},
        // the year and a date of an era company
        {0, "SyoriNen", QStringLiteral("0"), Put::Typed, kept, badYear},
        {0, "SyoriNen", QStringLiteral("１００"), Put::Pasted, kept, badYear},  // longer than the era's year: not cut to 10
        {0, "SyoriNen", QStringLiteral("８"), Put::Pasted, QStringLiteral("2026"), {}},
        // a Western year, a sign or too many digits typed in the era's year
        // is read whole, never as the era year of its first digits
        {0, "SyoriNen", QStringLiteral("99999"), Put::Typed, kept, badYear},
        {0, "SyoriNen", QStringLiteral("-1"), Put::Typed, kept, badYear},
        {0, "SyoriNen", QStringLiteral("1899"), Put::Typed, kept, badYear},
        {0, "SyoriNen", QStringLiteral("２０２４"), Put::Typed, kept, badYear},
        {0, "SyoriNen", QStringLiteral("99"), Put::Typed, kept, badYear},  // 令和99 is 2117
        {0, "KoukinDate", QStringLiteral("000401"), Put::Typed, kept, badDate},
        {0, "KoukinDate", QStringLiteral("080203"), Put::Typed, QStringLiteral("2026-02-03"), {}},
    };
    // The starting amounts and rates differ from the refused ones tried on them, so a refused
    // value that was stored after all would show.
    setFirst(QStringLiteral("mKaisya.DB"), {{"RousaiJoin", true}, {"RousaiBRitu", 3.0}, {"ShikyuRitu", 60.0},
                                            {"KoukinJoin", true}, {"KoukinSMax", 1500000}});
    refreshCompanyRecord();
    // Gives the stored value as text for the comparison. A date may carry a time behind it, so its
    // first ten characters are taken, as in 2026-02-03.
    const auto stored = [&](const QString& field) {
        const QVariant v = value(QStringLiteral("mKaisya.DB"), field);
        if (field == QLatin1String("KoukinDate"))
            return v.toString().left(10);
        return storedText(v);
    };
    MsgScript script;
    // Matches no case, so the first one always opens a window and w is set before it is used.
    int gengo = -1;
    TfmKaisya* w = nullptr;
    for (const HostileCase& c : cases) {
        const QString field = QString::fromLatin1(c.field);
        if (c.gengo != gengo) {
            gengo = c.gengo;
            // The old window is removed before the row changes, and the record is read again
            // before the new one opens. On the first pass there is none to remove.
            if (window) {
                window->setAttribute(Qt::WA_DeleteOnClose, false);
                delete window.data();
            }
            setFirst(QStringLiteral("mKaisya.DB"), {{"GengoKubun", gengo}});
            refreshCompanyRecord();
            w = open();
        }
        // The control is found by its name, a prefix and the field: kmedt for the masked date,
        // kdedt for the name and the telephone number, kedt for the others. A case on a field with
        // another prefix needs a branch here.
        auto* target = w->findChild<QLineEdit*>((field == QLatin1String("KoukinDate") ? QStringLiteral("kmedt")
                                                 : field == QLatin1String("KaisyaMei") || field == QLatin1String("Tel")
                                                     ? QStringLiteral("kdedt")
                                                                                       : QStringLiteral("kedt"))
                                                + field);
        ASSERT_NE(target, nullptr) << c.field;
        // Without this the focus could still be in the data area from the case before, and the
        // entry would not begin again.
        w->btnF2->setFocus();  // the data area is entered anew
        QCoreApplication::processEvents();
        // The helper is handed the two things it cannot know itself: how to read the stored value
        // and how to save in this window.
        checkHostileCase(c, w->pgctlKaisya, target, script, [&] { return stored(field); },
                         [&] {
                             w->btnF2->setFocus();  // leaving the field runs its own check
                             QCoreApplication::processEvents();
                             return w->funcCheckAndSave(false);
                         });
    }
}

TEST_F(CompanyWindow, PostalCodeLooksUpTheTownDictionary)
{
    db::Database kubun(QStringLiteral("KeltonKubun"));
    kubun.createTable(tTownTableDef(), true);
    {
        // The block closes the table again before the window looks anything up in it.
        db::Table t(kubun, QStringLiteral("tTown.DB"));
        t.append();
        t.field(QStringLiteral("SearchKey")).setAsInteger(1);
        t.field(QStringLiteral("Yubin")).setAsString(QStringLiteral("1000000"));
        t.field(QStringLiteral("Address1")).setAsString(QStringLiteral("東京都"));
        t.field(QStringLiteral("Address2")).setAsString(QStringLiteral("千代田区"));
        // This text means that the town is not listed. It is no part of an address, and the
        // address expected below ends with the ward.
        t.field(QStringLiteral("Address3")).setAsString(QStringLiteral("以下に掲載がない場合"));
        t.field(QStringLiteral("AddressKana1")).setAsString(QStringLiteral("ﾄｳｷｮｳﾄ"));
        t.field(QStringLiteral("AddressKana2")).setAsString(QStringLiteral("ﾁﾖﾀﾞｸ"));
        t.post();
    }
    MsgScript script;
    TfmKaisya* w = open();
    // The field as its mask leaves it with only three digits typed. The four blanks are filled
    // with zeros, which gives 1000000, the code laid above.
    w->kdedtPostCode->setText(QStringLiteral("100-    "));
    w->kdedtPostCodeEnter();
    EXPECT_EQ(w->kdedtPostCode->text(), QStringLiteral("100-0000"));
    EXPECT_EQ(w->kdedtAddress1->text(), QStringLiteral("東京都千代田区"));
    EXPECT_EQ(w->kxAddressKana1->text(), QStringLiteral("ﾄｳｷｮｳﾄﾁﾖﾀﾞｸ"));
    EXPECT_EQ(script.count(), 0);
}

// A number left with too few digits, or with a letter, is told and the
// number held before stays, where it was emptied without a word.
TEST_F(CompanyWindow, ANumberThatIsNotTwelveOrThirteenDigitsIsToldAndTheOneHeldStays)
{
    // A global switch that outlives the test; it is set before the window opens and taken back at
    // the end so that later tests start without it.
    OpMNAdmin = true;
    MsgScript script{MsgScript::Ok};
    TfmKaisya* w = open();
    w->kcboxMNUse->click();
    ASSERT_TRUE(w->kedtMNum->isEnabled());
    // Runs the handlers for entering and leaving directly, without moving the focus, and returns
    // what the field shows afterwards.
    const auto leave = [w](const QString& typed) {
        w->kedtMNumEnter();
        w->kedtMNum->setText(typed);
        w->kedtMNumExit();
        return w->kedtMNum->text();
    };
    // Thirteen full-width digits are taken as half-width ones and shown in groups of 1, 4, 4 and
    // 4.
    EXPECT_EQ(leave(QStringLiteral("８７００１１０００５９０１")), QStringLiteral("8-7001-1000-5901"));
    EXPECT_EQ(script.count(), 0);
    // Too short, the right length of 13 but with a letter at the end, and a sign. After each one
    // the number accepted first must still stand.
    for (const QString& bad : {QStringLiteral("12345"), QStringLiteral("870011000590x"), QStringLiteral("-1")}) {
        EXPECT_EQ(leave(bad), QStringLiteral("8-7001-1000-5901")) << bad.toStdString();
        ASSERT_GE(script.count(), 1);
        EXPECT_EQ(script.shown().back().text, QStringLiteral("法人番号又は個人番号が違います。"));
    }
    // One message for each of the three refusals; the number accepted before them added none.
    EXPECT_EQ(script.count(), 3);
    EXPECT_EQ(leave(QString()), QString()) << "a number cleared is none";
    OpMNAdmin = false;
}

TEST_F(CompanyWindow, MyNumberPasswordIsNeverShown)
{
    OpMNAdmin = true;
    storeMyNumber();
    MsgScript script;
    TfmKaisya* w = open();
    EXPECT_TRUE(w->btnMNEdit->isVisible());
    EXPECT_FALSE(w->kcboxMNUse->isEnabled());
    // The field holds the placeholder and not "pw12", so the stored password cannot be read out of
    // the control.
    EXPECT_EQ(w->kedtMNPW->text(), QString::fromLatin1(kMNPlaceholder));
    EXPECT_EQ(w->kedtMNum->echoMode(), QLineEdit::Password);
    OpMNAdmin = false;
}

// A password refused as it is left (a control character in it) takes back
// the placeholder of the one stored; the save keeps that one, never the
// placeholder's characters as a new password.
TEST_F(CompanyWindow, ARefusedMyNumberPasswordKeepsTheStoredOne)
{
    OpMNAdmin = true;
    storeMyNumber();
    MsgScript script;
    TfmKaisya* w = open();
    // Set up before the click, because the password dialog is modal and btnMNEditClick() returns
    // only once it is closed.
    wd::test::whenModalNamed(QStringLiteral("mdlMNPWCheck"), [](QWidget* d) {
        d->findChild<QLineEdit*>(QStringLiteral("kedtMNPWCheck"))->setText(QStringLiteral("pw12"));
        d->findChild<QAbstractButton*>(QStringLiteral("btnOk"))->click();
    });
    w->btnMNEditClick();
    ASSERT_TRUE(w->kedtMNPW->isEnabled());
    // The dialog took the activation; without it back, the focus changes below would not run the
    // check on leaving.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->kedtMNPW->setFocus();
    // Text committed by an input method arrives in one piece, so the line break reaches the field
    // together with the characters around it.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("pw\n34"));
    QApplication::sendEvent(w->kedtMNPW, &commit);
    // Leaving the field is what checks the password, and it must give exactly one message.
    w->kedtMNum->setFocus();
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(w->funcCheckAndSave(true));
    EXPECT_EQ(recordText(KaisyaDef.MNPW), QStringLiteral("pw12"));
    OpMNAdmin = false;
}

// The buttons reach the masters through the window registry: with nothing registered a click only
// gives a message, after registration it opens the window modally.
TEST_F(CompanyWindow, PostAndBankButtonsOpenTheirMastersAsSingleWindows)
{
    // The registry is shared by the whole program, so it is emptied first for the message case and
    // again at the end for the tests that follow.
    clearRegistry();
    MsgScript script;
    TfmKaisya* w = open();
    w->btnPost->click();
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown()[0].text, notAvailableText(QStringLiteral("役職設定")));

    registerOrgMasterWindows();
    // A post added in the post master is offered once it closes.
    wd::test::whenModal<TfmPost>([](TfmPost* post) {
        EXPECT_EQ(post->Mode, 1);
        post->bbtn1Click();
        for (auto [edit, text] : {std::pair{post->kedtPostCD, QStringLiteral("5")}, {post->kdedtPostNM, QStringLiteral("部長")}}) {
            edit->setFocus();
            edit->setText(text);
            // QLineEdit emits textEdited for a user's typing but not for setText, so the signal is
            // sent by hand.
            emit edit->textEdited(text);
        }
        EXPECT_TRUE(post->close());
    });
    w->btnPost->click();
    EXPECT_EQ(count(QStringLiteral("mPost"), QStringLiteral("PostNM = '部長'")), 1);
    // The list of the window already open must offer the new post, without the window being opened
    // again; findText gives -1 for a missing entry.
    EXPECT_GE(w->kcmbBYakusyoku->findText(QStringLiteral("部長")), 0);

    wd::test::whenModal<TfmKinyuu>([](TfmKinyuu* bank) {
        EXPECT_EQ(bank->Mode, 1);
        EXPECT_TRUE(bank->close());
    });
    w->btnKinyuu->click();
    // Still the one message from the unregistered button: neither master window brought up
    // another.
    EXPECT_EQ(script.count(), 1);
    clearRegistry();
}

}  // namespace
}  // namespace wd::masters::test
