// The declaration input dialog: its list, the save when the employee
// changes, Esc, a failed save, the closing check, the date style and the
// number fields.
#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyDBLookupComboBox.h"
#include "foundation/controls/KeyEditDt.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "yearend/tests/YearEndFixture.h"
#include "yearend/ui/mNSinkokuInput.h"

#include "masters/KaisyaMyNumber.h"
#include "platform/db/Query.h"
#include "platform/testsupport/ui/ModalWait.h"
#include "platform/testsupport/ui/PutText.h"
#include "platform/widgets/grid.h"
#include "shell/WindowRegistry.h"
#include "yearend/ui/YearEndWindows.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QTest>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <set>
#include <string>
#include <vector>

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;

namespace {

// Base for the dialog tests: a company of two employees, with helpers that open the dialog without
// showing it, move its list and reach its amounts. Tests that depend on focus or real keys also
// call show and wait for the window.
class SinkokuDialog : public YearEndCompany {
protected:
    // The base class must set up the company before employees can be added. GengoKubun starts at 1
    // because the dialog sets it to 0 while it is open; starting from 0 would hide whether it is
    // put back.
    void SetUp() override
    {
        YearEndCompany::SetUp();
        KaisyaDef.SyoriNen = 2016;
        KaisyaDef.GengoKubun = 1;
        addEmployee({.key = 1, .code = QStringLiteral("12"), .name = QStringLiteral("山田 太郎")});
        addEmployee({.key = 2, .code = QStringLiteral("13"), .name = QStringLiteral("鈴木 次郎")});
    }
    // Runs FormShow directly, which fills the list and loads the first employee. The company
    // settings a test needs have to be set before this call. The caller owns the dialog, and its
    // end puts GengoKubun back.
    std::unique_ptr<TmdlNSinkokuInput> open()
    {
        auto d = std::make_unique<TmdlNSinkokuInput>();
        d->FormShow();
        return d;
    }
    // Takes the position in the list, not the employee's key: index 0 is employee 1. Changing the
    // current item is what makes the dialog save the employee it leaves and load the next.
    static void select(TmdlNSinkokuInput& d, int index) { d.tvGroup->setCurrentItem(d.tvGroup->topLevelItem(index)); }
    // Looks the edit up by its column name. An unknown name gives a null pointer, which the
    // callers do not check.
    static TKeyEditDt* amount(TmdlNSinkokuInput& d, const char* name) { return d.Amounts.value(QString::fromLatin1(name)); }
};

TEST_F(SinkokuDialog, ListsTheEmployeesAndHoldsTheEraForm)
{
    // The code is right-aligned in ten columns: 12 gets eight spaces before it.
    EXPECT_EQ(funcSinkokuListText(QStringLiteral("12"), QStringLiteral("名")), QStringLiteral("        12：名"));
    {
        // The inner block ends the dialog before GengoKubun is checked again below.
        auto d = open();
        EXPECT_EQ(KaisyaDef.GengoKubun, 0);
        ASSERT_EQ(d->tvGroup->topLevelItemCount(), 2);
        EXPECT_EQ(d->tvGroup->topLevelItem(0)->text(0), QStringLiteral("        12：山田 太郎"));
        EXPECT_EQ(d->lblSyainCnt->text(), QStringLiteral("2件"));
        EXPECT_EQ(d->CurKey, 1);
        // Opening made the declaration rows.
        EXPECT_EQ(count(QStringLiteral("tHokenKoujo.db")), 1);
    }
    EXPECT_EQ(KaisyaDef.GengoKubun, 1);
}

TEST_F(SinkokuDialog, MovingOnSavesAndEscShowsWhatIsStored)
{
    auto d = open();
    // 120,000 is above the 80,000 at which the deduction for a new contract reaches its ceiling.
    // The total therefore shows the whole 120,000 and the deduction 40,000.
    amount(*d, "IpanKingaku1")->SetValue(Currency::fromYen(120'000));
    // The kind follows the amount, the sums follow both.
    EXPECT_EQ(d->Texts.value("IpanKubun1")->text(), QStringLiteral("新"));
    EXPECT_EQ(d->Sums.value("IpanGokeiA")->text(), QStringLiteral("120,000"));
    EXPECT_EQ(d->Sums.value("IpanGokei1")->text(), QStringLiteral("40,000"));
    select(*d, 1);
    EXPECT_EQ(d->CurKey, 2);
    EXPECT_EQ(value(QStringLiteral("SELECT IpanKingaku1 FROM tHokenKoujo WHERE Syain = 1")).toInt(), 120'000);
    // The box shows 新, but the column holds its number, 1.
    EXPECT_EQ(value(QStringLiteral("SELECT IpanKubun1 FROM tHokenKoujo WHERE Syain = 1")).toInt(), 1);

    // Typed, then Esc and OK: the stored declaration again.
    select(*d, 0);
    // This 5,000 stays in the dialog without a move to another employee, so the table still holds
    // 120,000 for Esc to bring back.
    amount(*d, "IpanKingaku1")->SetValue(Currency::fromYen(5'000));
    MsgScript script{MsgScript::Ok};
    d->btnCancelClick();
    EXPECT_EQ(amount(*d, "IpanKingaku1")->GetValue(), Currency::fromYen(120'000));
    // Dirty has to be cleared with the reload, or the next move in the list would save again.
    EXPECT_FALSE(d->Dirty);
}

TEST_F(SinkokuDialog, AFailedSaveKeepsTheEmployeeAndWhatWasTyped)
{
    auto d = open();
    amount(*d, "KaigoKingaku1")->SetValue(Currency::fromYen(30'000));
    // Taken after opening, because opening adds the employee's row. Any later difference would
    // come from the failed save.
    const QStringList before = rows(QStringLiteral("tHokenKoujo.db"));
    failUpdates(QStringLiteral("tHokenKoujo"));
    MsgScript script;
    select(*d, 1);
    EXPECT_GE(script.count(), 1);
    EXPECT_EQ(d->CurKey, 1);
    // The list must go back as well. If its mark stayed on employee 2, the fields of employee 1
    // would stand under the wrong name.
    EXPECT_EQ(d->tvGroup->currentItem()->data(0, Qt::UserRole).toInt(), 1);
    EXPECT_EQ(amount(*d, "KaigoKingaku1")->GetValue(), Currency::fromYen(30'000));
    EXPECT_EQ(rows(QStringLiteral("tHokenKoujo.db")), before);
}

TEST_F(SinkokuDialog, ClosingOffersTheUntransferredEmployees)
{
    // Gives employee 2 year-end data for a declaration to be transferred to. The amount entered
    // for that employee below is saved but not transferred, which is what the closing check finds.
    addRow(QStringLiteral("tNenchoData.DB"), {{"Syain", 2}});
    {
        auto d = open();
        select(*d, 1);
        amount(*d, "IpanKingaku1")->SetValue(Currency::fromYen(10'000));
        select(*d, 0);
        {
            // Ok means staying: CloseCheck returns false, and the list shrinks to the employees
            // still to be transferred, here employee 2 alone, who is loaded at once.
            MsgScript script{MsgScript::Ok};
            EXPECT_FALSE(d->CloseCheck());
            ASSERT_EQ(script.count(), 1);
            EXPECT_TRUE(script.shown().at(0).text.contains(QStringLiteral("転送されていない社員")));
        }
        ASSERT_EQ(d->tvGroup->topLevelItemCount(), 1);
        EXPECT_EQ(d->CurKey, 2);
        EXPECT_TRUE(d->btnSearch->isHidden());
        // Cancel closes.
        MsgScript again{MsgScript::Cancel};
        EXPECT_TRUE(d->CloseCheck());
    }
    EXPECT_EQ(KaisyaDef.GengoKubun, 1);
}

TEST_F(SinkokuDialog, NumberFields)
{
    {
        KaisyaDef.MNUse = false;
        auto d = open();
        EXPECT_TRUE(d->kcboxHuseji1->isHidden());
        EXPECT_TRUE(d->kcboxHuseji2->isHidden());
        EXPECT_TRUE(d->bbtnMNEdit->isHidden());
    }
    // Number use is switched on before the second dialog is opened; the first one, opened with it
    // off, hid the controls.
    KaisyaDef.MNUse = true;
    OpMNAdmin = true;
    auto d = open();
    EXPECT_FALSE(d->kcboxHuseji2->isHidden());
    // The last digit is a check digit. The other eleven, from the right, are weighted 2 to 7 and
    // then 2 to 6: the sum is 196, which leaves 9 when divided by 11, and 11 - 9 = 2. The number
    // ending in 3 below therefore fails.
    EXPECT_TRUE(d->NumberEntered(0, 0, QStringLiteral("314159265352")));
    EXPECT_EQ(d->Numbers.Syain, QStringLiteral("314159265352"));
    MsgScript script;
    EXPECT_FALSE(d->NumberEntered(0, 0, QStringLiteral("314159265353")));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("個人番号が違います。"));
    // A refused entry leaves the number accepted before it, so that one is what gets saved.
    EXPECT_EQ(d->Numbers.Syain, QStringLiteral("314159265352"));
    // Masked until unmasked.
    EXPECT_EQ(d->kedtSMNum->text(), QStringLiteral("**************"));
    // Moving on saves the number with its log row.
    select(*d, 1);
    EXPECT_EQ(count(QStringLiteral("tMNLog.DB")), 1);
    EXPECT_TRUE(rows(QStringLiteral("tMNLog.DB")).join('|').contains(QStringLiteral("の個人番号が登録されました。")));
    // OpMNAdmin is a global and outlives the dialog, so it is reset for the tests that follow.
    OpMNAdmin = false;
}

TEST_F(SinkokuDialog, RelativesOfTheLaterLawAreSavedWithTheEmployee)
{
    // Set before opening: this test relies on the table of relatives being there for 2025, and
    // tblTokutei is checked for null before use.
    KaisyaDef.SyoriNen = 2025;
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 1}, {"RowID", 1}, {"Name", "大学生"},
                                          {"BirthDay", QDate(2005, 6, 1)}, {"Gensen", 0}, {"DokyoKbn", 0},
                                          {"KyojuKbn", 1}, {"SyogaiKbn", 2}});
    auto d = open();
    ASSERT_TRUE(d->tblTokutei);
    ASSERT_EQ(d->tblTokutei->rowCount(), 1);
    // Column 2 is the income, and changing it rewrites the deduction in column 3. For 2025 the
    // band above 900,000 up to 950,000 gives 510,000, so this is the last yen of the band.
    d->tblTokutei->item(0, 2)->setText(QStringLiteral("950,000"));
    EXPECT_EQ(d->tblTokutei->item(0, 3)->text(), QStringLiteral("特定親族特別控除 510,000円"));
    select(*d, 1);
    // The income goes to the relative's own row in tFamily, not to a declaration table, and is
    // written by the same move that saves the employee.
    EXPECT_EQ(value(QStringLiteral("SELECT Syotoku FROM tFamily WHERE Syain = 1 AND RowID = 1")).toInt(), 950'000);
}

TEST_F(SinkokuDialog, ABirthDateOfALaterEraReadsBack)
{
    auto d = open();
    QComboBox* era = d->kdlcbFBirthDay[0];
    const int reiwa = era->findText(QStringLiteral("令和"));
    // findText gives -1 for a missing entry, and setting that index would merely blank the box, so
    // the test stops here instead.
    ASSERT_GE(reiwa, 0);
    era->setCurrentIndex(reiwa);
    // Year 2 of Reiwa is 2020, as Reiwa 1 is 2019. Read in Heisei, the same digits would give
    // 1990.
    d->kedtFBirthDay[0]->setText(QStringLiteral("02/04/01"));
    // setText does not send the textEdited signal that typing does, so the test marks the change
    // itself to have the move below save it.
    d->Dirty = true;
    select(*d, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT FuyouBirthDay7 FROM tFuyouKoujo WHERE Syain = 1")).toString().left(10),
              QStringLiteral("2020-04-01"));
    select(*d, 0);
    EXPECT_EQ(era->currentText(), QStringLiteral("令和"));
    EXPECT_EQ(d->kedtFBirthDay[0]->text(), QStringLiteral("02/04/01"));
}

// The other earner's era box is the era box of every date: no date shows
// no era, Tab through it leaves it blank, and its letter chooses the era.
TEST_F(SinkokuDialog, TheOtherEarnersEraIsTakenByItsLetter)
{
    auto d = open();
    d->show();
    d->activateWindow();
    // Focus and Tab work only in an active window, so the test cannot go on without one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    TKeyDBLookupComboBox* era = d->kdlcbFBirthDay[0];
    EXPECT_EQ(era->currentText(), QString()) << "no date, no era";
    // The era box is on the second page, and a field on a page that is not shown cannot take the
    // focus.
    d->kpgctrlSinkoku->setCurrentIndex(1);
    QLineEdit* before = d->Texts.value(QStringLiteral("F.FuyouZokugara7"));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), era);
    EXPECT_EQ(era->currentText(), QString());
    QTest::keyClicks(era, QStringLiteral("H"));
    EXPECT_EQ(era->currentText(), QStringLiteral("平成"));
    QTest::keyClick(era, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d->kedtFBirthDay[0]);
    // The digits are typed without separators: 020301 is year 2, month 3, day 1. With the era
    // chosen by H this is Heisei 2, 1990.
    QTest::keyClicks(d->kedtFBirthDay[0], QStringLiteral("020301"));
    select(*d, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT FuyouBirthDay7 FROM tFuyouKoujo WHERE Syain = 1")).toString().left(10),
              QStringLiteral("1990-03-01"));
}

// The dependant's birth date in the dialog as its menu command opens it:
// the era's name or sign typed before the digits, as the input method
// commits it, is the era the date is stored in, whichever the list showed;
// a day that is none of that era is refused whole, the date stored kept.
TEST_F(SinkokuDialog, AnEraTypedBeforeTheBirthDateIsTheEraItIsStoredIn)
{
    using wd::test::Put;
    registerYearEndWindows();
    // The dialog comes from the registered factory and is run with exec, so it works under its own
    // modal loop, unlike the dialogs made by open.
    const DialogFactory make = registeredDialog(QStringLiteral("TmdlNSinkokuInput"));
    ASSERT_TRUE(make);
    // The list is set to another era than the one typed, so a date stored by the list's era would
    // show up as wrong. Heisei ended on 30 April 2019: 31/04/30 is its last day and is stored,
    // 31/05/01 is refused and leaves the 2020-04-01 of the case before.
    const struct {
        const char* what;
        const char* shown;  // the era the list is set to before; null: the stored date's
        QString era;
        Put how;
        QString digits;  // typed a character at a time
        QString stored;  // null: as before
    } cases[] = {
        {"Reiwa a character at a time", "平成", QStringLiteral("令和"), Put::TypedOneByOne, QStringLiteral("020401"),
         QStringLiteral("2020-04-01")},
        {"Heisei past its end", nullptr, QStringLiteral("平成"), Put::TypedOneByOne, QStringLiteral("310501"), {}},
        {"Reiwa committed, full-width digits", "平成", QStringLiteral("令和"), Put::Committed,
         QStringLiteral("０３／４／１"), QStringLiteral("2021-04-01")},
        {"Heisei by its sign", "令和", QStringLiteral("H"), Put::Typed, QStringLiteral("310430"),
         QStringLiteral("2019-04-30")},
    };
    std::unique_ptr<QDialog> dialog(make(nullptr));
    int ran = 0;
    // Has to be arranged before exec, which does not return until the dialog closes. The steps
    // below run inside that loop.
    wd::test::whenModal<TmdlNSinkokuInput>([&](TmdlNSinkokuInput* d) {
        QComboBox* era = d->kdlcbFBirthDay[0];
        QLineEdit* birth = d->kedtFBirthDay[0];
        d->kpgctrlSinkoku->setCurrentIndex(1);
        const auto stored = [this] {
            return value(QStringLiteral("SELECT FuyouBirthDay7 FROM tFuyouKoujo WHERE Syain = 1")).toString().left(10);
        };
        for (const auto& c : cases) {
            const QString before = stored();
            // The focus goes to the list first, so that each case really enters the birth date
            // field and leaves it again.
            d->tvGroup->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            if (c.shown)
                era->setCurrentIndex(era->findText(QString::fromUtf8(c.shown)));
            birth->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            // With everything selected, the first character typed replaces the old date instead of
            // being added to it.
            birth->selectAll();
            MsgScript script;
            wd::test::putText(birth, c.era, c.how);
            wd::test::putText(birth, c.digits, Put::TypedOneByOne);
            d->tvGroup->setFocus(Qt::TabFocusReason);  // leaving the pages reads the field
            QCoreApplication::processEvents();
            // Moving away saves a date that was accepted. Selecting the first employee again then
            // loads what is stored, so the next case starts from the table and not from leftover
            // text.
            if (d->Dirty)
                select(*d, 1);
            select(*d, 0);
            EXPECT_EQ(stored().toStdString(), (c.stored.isNull() ? before : c.stored).toStdString()) << c.what;
            if (c.stored.isNull())
                EXPECT_TRUE(script.shown().value(0).text.startsWith(QStringLiteral("「扶養親族等の生年月日」"))) << c.what;
            else
                EXPECT_EQ(script.count(), 0) << c.what << ": " << script.shown().value(0).text.toStdString();
            ++ran;
        }
        // Takes any message that comes up while the dialog is being closed.
        MsgScript closing;
        wd::test::closeUnexpected(d);
    });
    dialog->exec();
    // Shows that the steps ran to the last case. Had they stopped early or not run at all, the
    // checks inside them would have been passed over unnoticed.
    EXPECT_EQ(ran, 4);
}

// The dialog is no larger than its screen, nor below 65 % of its designed
// size, with its function keys inside it; the pages scroll within their
// tabs instead of making the dialog taller.
TEST_F(SinkokuDialog, FitsItsScreenWithTheFunctionKeysInSight)
{
    auto d = open();
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    const QSize designed(1002, 650 + TmdlDefaultForm::kFunctionHeight);
    // The division is in whole numbers: a width of 1002 gives 651, not 651.3.
    EXPECT_EQ(d->minimumSize(), QSize(designed.width() * 65 / 100, designed.height() * 65 / 100));
    EXPECT_TRUE(d->screen()->availableGeometry().contains(d->frameGeometry()));
    // boundedTo takes the smaller of each dimension, so the result equals the size only if neither
    // width nor height exceeds the design. expandedTo below tests the lower limit in the same way.
    EXPECT_EQ(d->size().boundedTo(designed), d->size()) << "never enlarged by its pages";
    EXPECT_EQ(d->size().expandedTo(d->minimumSize()), d->size());
    EXPECT_LE(d->minimumSizeHint().height(), d->minimumSize().height());
    // The buttons may lie inside other widgets, so their corners are mapped to the dialog before
    // being compared with its area.
    for (QPushButton* b : {d->btnF1, d->btnEscape, d->btnOk})
        EXPECT_TRUE(d->rect().contains(QRect(b->mapTo(d.get(), QPoint()), b->size()))) << b->text().toStdString();
}

TEST_F(SinkokuDialog, MunicipalityKindAndMarkKeys)
{
    auto d = open();
    QLineEdit* sicho = d->Texts.value(QStringLiteral("F.SichoKbn"));
    QLineEdit* mark = d->Texts.value(QStringLiteral("F.TeisyutuKbn"));
    // Sends a key press that carries text but no key code, so the field has to act on the text.
    const auto key = [](QLineEdit* e, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QCoreApplication::sendEvent(e, &press);
    };
    // A digit picks the kind by number and a space steps to the next one: 2 gives 町, then the
    // space gives 村, which is stored as 3. Another letter changes nothing.
    key(sicho, QStringLiteral("2"));
    EXPECT_EQ(sicho->text(), QStringLiteral("町"));
    key(sicho, QStringLiteral(" "));
    EXPECT_EQ(sicho->text(), QStringLiteral("村"));
    key(sicho, QStringLiteral("x"));
    EXPECT_EQ(sicho->text(), QStringLiteral("村"));
    // One space sets the mark in the empty field; ○ on the screen is 1 in the table.
    key(mark, QStringLiteral(" "));
    EXPECT_EQ(mark->text(), QStringLiteral("○"));
    select(*d, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT SichoKbn FROM tFuyouKoujo WHERE Syain = 1")).toInt(), 3);
    EXPECT_EQ(value(QStringLiteral("SELECT TeisyutuKbn FROM tFuyouKoujo WHERE Syain = 1")).toInt(), 1);
}

TEST_F(SinkokuDialog, ThePasswordOnceAnOpeningAndARowForEachEmployeeShown)
{
    KaisyaDef.MNUse = true;
    OpMNAdmin = true;
    // The company's own number has thirteen digits, not twelve, and is shown by a separate check
    // box. It is set here to see whether that box asks for the password again.
    setRecordText(KaisyaDef.MNum, QStringLiteral("1234567890123"));
    {
        db::Query q(company(), QStringLiteral("UPDATE \"mKaisya.db\" SET MNUse = 1, MNPW = :P"));
        // The password and the employees' numbers are stored sealed, so the test has to seal them
        // before writing them.
        q.bind(QStringLiteral("P"), masters::funcSeal(QStringLiteral("Secret12")));
        q.execSQL();
    }
    for (int key : {1, 2})
        setFields(QStringLiteral("mSyain.DB"), QStringLiteral("SearchKey"), key,
                  {{"MNum", masters::funcSeal(QStringLiteral("314159265352"))}});
    int asked = 0;
    // Must be called before the click that asks for the password: the click opens a modal dialog
    // and does not return until it closes, and the timer fires inside that dialog's loop. The
    // password is captured by value because the argument is gone by then.
    const auto answer = [&asked](const QString& password) {
        QTimer::singleShot(0, [&asked, password] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* edit = d ? d->findChild<QLineEdit*>(QStringLiteral("kedtMNPWCheck")) : nullptr;
            // When no password dialog is up nothing is counted, so asked also tells whether the
            // question came at all.
            if (!edit)
                return;
            ++asked;
            edit->setText(password);
            d->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            // A wrong password leaves the dialog open. Without this Esc its loop would go on and
            // the click in the test would not return.
            if (d->isVisible())
                d->findChild<QPushButton*>(QStringLiteral("btnEsc"))->click();  // a wrong one, given up
        });
    };
    // Counts the log rows for numbers viewed and leaves out those for other work, such as
    // registering a number.
    const auto viewRows = [this] {
        return count(QStringLiteral("tMNLog.DB"), QStringLiteral("ProcessSub LIKE '%参照%'"));
    };
    MsgScript script;
    auto d = open();
    answer(QStringLiteral("wrong"));
    d->kcboxHuseji2->click();
    // After a wrong password the box has to fall back to unchecked, with the number still masked
    // and no view logged.
    EXPECT_FALSE(d->kcboxHuseji2->isChecked());
    EXPECT_EQ(d->kedtSMNum->text(), QStringLiteral("**************"));
    EXPECT_EQ(viewRows(), 0);
    answer(QStringLiteral("Secret12"));
    d->kcboxHuseji2->click();
    EXPECT_TRUE(d->kcboxHuseji2->isChecked());
    EXPECT_EQ(d->kedtSMNum->text(), QStringLiteral("3141-5926-5352"));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(viewRows(), 1);
    // The corporate number now asks nothing and logs nothing more.
    d->kcboxHuseji3->click();
    EXPECT_TRUE(d->kcboxHuseji3->isChecked());
    EXPECT_EQ(d->kedtKMNum2->text(), QStringLiteral("1-2345-6789-0123"));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(viewRows(), 1);
    // Each employee shown in the clear has his row.
    select(*d, 1);
    // Going to employee 2 and back adds two rows to the first, three in all: coming back to
    // employee 1 counts as another view.
    select(*d, 0);
    EXPECT_EQ(asked, 2);
    const QStringList log = rows(QStringLiteral("tMNLog.DB"));
    EXPECT_EQ(viewRows(), 3);
    EXPECT_TRUE(log.join('|').contains(QStringLiteral("社員[13:鈴木 次郎] の個人番号が参照されました。")));
    // These are globals, put back so that later tests start without number use.
    OpMNAdmin = false;
    KaisyaDef.MNUse = false;
    setRecordText(KaisyaDef.MNum, QString());
}

TEST_F(SinkokuDialog, ThePagesOfALaterYear)
{
    KaisyaDef.SyoriNen = 2025;
    // This dependant is 25 at the end of 2025, too old to count as a child under 23 for the income
    // adjustment tested below.
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 1}, {"RowID", 1}, {"Name", "長男"},
                                          {"BirthDay", QDate(2000, 6, 1)}, {"Gensen", 0}, {"DokyoKbn", 0},
                                          {"KyojuKbn", 1}, {"SyogaiKbn", 2}, {"FuyoKbn", 0}});
    auto d = open();
    // Captions and guidance in the eras of the days they stand for.
    EXPECT_EQ(d->lblFuyouAge1->text(), QStringLiteral("（平23.1.1"));
    // The limit belongs to 2026, the year after the one processed: whoever is born by 1 January
    // 2011 counts as sixteen at its end, and whoever is born later does not.
    EXPECT_EQ(d->lblFuyouAge2->text(), QStringLiteral("（平23.1.2以後生）"));
    d->pgFuyouL1->setFocus();
    // Selecting the cell brings up the guidance for its column. Reiwa 8 is 2026, again the year
    // after SyoriNen.
    d->pgFuyouL1->SelectCell(0, 8);
    EXPECT_TRUE(d->mmMessage->toPlainText().contains(QStringLiteral("令和8年中")));
    // No spouse: the spouse section cannot be reached.
    EXPECT_FALSE(amount(*d, "HaiguMitumori")->isEnabled());
    // The period takes numbers only.
    QLineEdit* kikan = d->Texts.value(QStringLiteral("IpanKikan1"));
    EXPECT_EQ(kikan->text(), QStringLiteral("0"));
    {
        MsgScript script;
        // The text is put in directly and read through funcFieldRead, so the refusal is tested
        // without any change of focus.
        kikan->setText(QStringLiteral("1a"));
        FieldValue read;
        EXPECT_EQ(funcFieldRead(kikan, read), FieldRead::Refused);
        ASSERT_EQ(script.count(), 1);
        EXPECT_TRUE(script.shown().at(0).text.startsWith(QStringLiteral("期間は数字で")));
    }
    kikan->setText(QStringLiteral("99"));
    d->Dirty = true;
    // The money sent sits under the income, on the dependant's second line.
    ASSERT_EQ(d->pgFuyouL1->CellText(0, 0), QStringLiteral("長男"));
    d->pgFuyouL1->setCellText(1, 8, QStringLiteral("30000"));
    // From 2020 the adjustment says why it does not apply.
    amount(*d, "KyuyoMitumori")->SetValue(Currency::fromYen(9'000'000));
    // 9,000,000 is above the 8,500,000 from which the adjustment can apply, so the salary is not
    // what rules it out. What is missing is a qualifying person, such as a dependant under 23.
    EXPECT_TRUE(d->lblAdjust->text().contains(QStringLiteral("適用なし")));
    select(*d, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT IpanKikan1 FROM tHokenKoujo WHERE Syain = 1")).toInt(), 99);
    EXPECT_EQ(value(QStringLiteral("SELECT KyuyoMitumori FROM tHokenKoujo WHERE Syain = 1")).toInt(), 9'000'000);
    EXPECT_EQ(value(QStringLiteral("SELECT FuyouJigyo FROM tFKFuyouList1 WHERE Syain = 1 AND Row = 1")).toInt(), 30'000);
}

// Values typed, pasted or committed into the shown dialog: a birth date
// that is no day of its era, a negative premium or period and an income
// that is no number are refused with their field's message and the stored
// value stays; a full-width income is its digits.
TEST_F(SinkokuDialog, HostileValuesAreStoredAsTheirFieldsReadThemOrRefusedWhole)
{
    // A dependant on the first line of the list, whose income is typed below.
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 1}, {"RowID", 1}, {"Name", "山田花子"},
                                          {"BirthDay", QDate(1990, 6, 1)}, {"FuyoKbn", 1}, {"SyogaiKbn", 2}});
    auto d = open();
    d->show();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    QComboBox* era = d->kdlcbFBirthDay[0];
    QLineEdit* birth = d->kedtFBirthDay[0];
    // Gives the key stored with the era's entry, through which the boxes are set below, rather
    // than its position.
    const auto eraKey = [&](const char* name) { return era->itemData(era->findText(QString::fromUtf8(name))).toInt(); };
    // What is stored: 平成22/01/01, a premium, a period.
    era->setCurrentIndex(era->findData(eraKey("平成")));
    birth->setText(QStringLiteral("22/01/01"));
    amount(*d, "IpanKingaku1")->SetValue(Currency::fromYen(50'000));
    d->Texts.value(QStringLiteral("IpanKikan1"))->setText(QStringLiteral("10"));
    d->Dirty = true;
    // Saves the starting values and loads them again, so that the cases begin from what the table
    // holds.
    select(*d, 1);
    select(*d, 0);
    const auto stored = [&](const char* table, const char* column) {
        return value(QStringLiteral("SELECT %1 FROM %2 WHERE Syain = 1").arg(QLatin1String(column), QLatin1String(table)))
            .toString()
            .left(10);
    };
    // Heisei 22 is 2010. The cases that expect a refusal compare with a stored value, so there has
    // to be one before they start.
    ASSERT_EQ(stored("tFuyouKoujo", "FuyouBirthDay7"), QStringLiteral("2010-01-01"));
    enum How { Typed, Pasted, Committed };
    // One value to enter and what should come of it. A null stored value stands for a refusal,
    // where the column has to keep what it held just before the case.
    struct Case {
        const char* what;
        QWidget* target;
        const char* era;  // for the birth date
        QString put;
        How how;
        const char* table;
        const char* column;
        QString stored;   // null: as before
        QString message;  // the start of the message; empty: none
    };
    const QString date = QStringLiteral("「扶養親族等の生年月日」");
    // The dates lie right at the edges: Showa ended on 7 January 1989, Heisei ran from the next
    // day to 30 April 2019, and Reiwa began on 1 May. Reiwa 99 would be 2117, past 2099, and 2023
    // has no 29 February. The order matters: accepted values change what later refusals have to
    // keep.
    const Case cases[] = {
        {"Reiwa before its start", birth, "令和", QStringLiteral("010430"), Typed, "tFuyouKoujo", "FuyouBirthDay7", {}, date},
        {"Heisei after its end", birth, "平成", QStringLiteral("310501"), Typed, "tFuyouKoujo", "FuyouBirthDay7", {}, date},
        {"29 February of 2023", birth, "令和", QStringLiteral("050229"), Typed, "tFuyouKoujo", "FuyouBirthDay7", {}, date},
        {"Reiwa 0", birth, "令和", QStringLiteral("000101"), Typed, "tFuyouKoujo", "FuyouBirthDay7", {}, date},
        {"Showa after its end", birth, "昭和", QStringLiteral("640108"), Typed, "tFuyouKoujo", "FuyouBirthDay7", {}, date},
        {"Heisei before its start", birth, "平成", QStringLiteral("010107"), Typed, "tFuyouKoujo", "FuyouBirthDay7", {}, date},
        {"past 2099", birth, "令和", QStringLiteral("991231"), Typed, "tFuyouKoujo", "FuyouBirthDay7", {}, date},
        {"another era committed", birth, "平成", QStringLiteral("令和01/04/30"), Committed, "tFuyouKoujo", "FuyouBirthDay7", {},
         date},
        {"the first day of Reiwa", birth, "令和", QStringLiteral("010501"), Typed, "tFuyouKoujo", "FuyouBirthDay7",
         QStringLiteral("2019-05-01"), {}},
        {"a negative premium", amount(*d, "IpanKingaku1"), nullptr, QStringLiteral("-1"), Typed, "tHokenKoujo",
         "IpanKingaku1", {}, QStringLiteral("「金額」")},
        {"a negative period", d->Texts.value(QStringLiteral("IpanKikan1")), nullptr, QStringLiteral("-1"), Typed,
         "tHokenKoujo", "IpanKikan1", {}, QStringLiteral("期間は数字で入力して下さい。")},
        {"a period of years", d->Texts.value(QStringLiteral("IpanKikan1")), nullptr, QStringLiteral("15"), Typed,
         "tHokenKoujo", "IpanKikan1", QStringLiteral("15"), {}},
        {"a full-width premium", amount(*d, "IpanKingaku1"), nullptr, QStringLiteral("１２３"), Committed, "tHokenKoujo",
         "IpanKingaku1", QStringLiteral("123"), {}},
        {"a premium with a unit", amount(*d, "IpanKingaku1"), nullptr, QStringLiteral("48万"), Pasted, "tHokenKoujo",
         "IpanKingaku1", {}, QStringLiteral("「金額」")},
    };
    for (const Case& c : cases) {
        // Read anew for each case. When 48万 is refused, for example, the premium to be kept is the
        // 123 of the case before, not the 50,000 from the start.
        const QString before = stored(c.table, c.column);
        c.target->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (c.era)
            era->setCurrentIndex(era->findData(eraKey(c.era)));
        // The selected text is replaced by what is typed, pasted or committed; otherwise the new
        // characters would be added to the old value.
        if (auto* line = qobject_cast<QLineEdit*>(c.target))
            line->selectAll();
        MsgScript script;
        if (c.how == Typed) {
            QTest::keyClicks(c.target, c.put);
        } else if (c.how == Pasted) {
            QApplication::clipboard()->setText(c.put);
            QTest::keyClick(c.target, Qt::Key_V, Qt::ControlModifier);
        } else {
            // An input method delivers its text in one event and not as key presses, which is how
            // full-width digits reach the field.
            QInputMethodEvent commit;
            commit.setCommitString(c.put);
            QApplication::sendEvent(c.target, &commit);
        }
        d->tvGroup->setFocus(Qt::TabFocusReason);  // leaving the pages reads the field and saves
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // An accepted value may still be waiting to be saved, and moving to employee 2 does that.
        // The selection of employee 1 that follows shows the stored values again.
        if (d->Dirty)
            select(*d, 1);
        select(*d, 0);
        EXPECT_EQ(stored(c.table, c.column).toStdString(), (c.stored.isNull() ? before : c.stored).toStdString()) << c.what;
        if (c.message.isEmpty())
            EXPECT_EQ(script.count(), 0) << c.what << ": " << script.shown().value(0).text.toStdString();
        else
            EXPECT_TRUE(script.shown().value(0).text.startsWith(c.message))
                << c.what << ": " << script.shown().value(0).text.toStdString();
    }
    // A dependant's income: a full-width one is its digits, one with a unit
    // refused. A line without a dependant, which would keep nothing, takes
    // no typing.
    Grid* g = d->pgFuyouL1;
    EXPECT_TRUE(g->CellEnabled(0, 8));
    EXPECT_FALSE(g->CellEnabled(2, 8));
    EXPECT_FALSE(g->CellEnabled(2, 6));
    g->setFocus(Qt::TabFocusReason);
    g->SelectCell(0, 8);
    QCoreApplication::processEvents();
    {
        MsgScript script;
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("１２３"));
        QApplication::sendEvent(g, &commit);
        // Return goes to whichever widget has the focus after the commit, not to the grid by name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(g->CellText(0, 8), QStringLiteral("123"));
        EXPECT_EQ(script.count(), 0);
    }
    {
        MsgScript script;
        // Selects the cell again before the second entry, wherever Return left the selection.
        g->SelectCell(0, 8);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("48万"));
        QApplication::sendEvent(g, &commit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The 123 of the block before has to survive the refusal; 48 would mean that the unit had
        // been cut off.
        EXPECT_EQ(g->CellText(0, 8), QStringLiteral("123"));
        EXPECT_TRUE(script.shown().value(0).text.startsWith(QStringLiteral("「控除対象扶養親族の所得の見積額」")));
    }
}

// Closing the dialog while a field of its pages holds the focus: the
// fields go after the dialog's own part, and the focus they give up on the
// way reaches none of its handlers.
TEST_F(SinkokuDialog, ClosingWhileShownWithTheFocusOnAField)
{
    // The first round closes an unchanged dialog, the second one with an amount not yet saved.
    for (int i = 0; i < 2; ++i) {
        auto d = open();
        d->show();
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        amount(*d, "IpanKingaku1")->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (i == 1)
            amount(*d, "IpanKingaku1")->SetValue(Currency::fromYen(1'000));
        MsgScript script;
        // Destroys the dialog while it is visible and the amount has the focus. The test passes if
        // this and the events after it run without a crash.
        d.reset();
        QCoreApplication::processEvents();
    }
    SUCCEED();
}

// F6 closes the dialog from a control of every kind on its pages, as from
// the list: a line edit keeps the key's release from the dialog otherwise.
TEST_F(SinkokuDialog, F6ClosesFromAControlOfEveryKindOnItsPages)
{
    std::set<std::pair<int, std::string>> kinds;  // page, class
    // Page -1 stands for the list, which lies outside the pages and needs no page to be turned up.
    std::vector<std::pair<int, QString>> targets{{-1, QStringLiteral("tvGroup")}};
    {
        // This first dialog serves to collect names. Pointers would not do, as each target is
        // tried in a new dialog.
        auto d = open();
        // The insert into kinds comes last in the condition, so that a disabled or hidden widget
        // does not use up its class and keep a usable one of the same class from being tried.
        for (int page = 0; page < d->kpgctrlSinkoku->count(); ++page)
            for (QWidget* w : d->kpgctrlSinkoku->widget(page)->findChildren<QWidget*>())
                if (!w->objectName().isEmpty() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
                    !w->isHidden() && kinds.insert({page, w->metaObject()->className()}).second)
                    targets.emplace_back(page, w->objectName());
    }
    // Guards against a search that finds next to nothing, which would let the loop below pass
    // without testing much.
    ASSERT_GE(targets.size(), 8u);
    for (const auto& [page, name] : targets) {
        const std::string what = std::to_string(page) + " " + name.toStdString();
        // F6 closes the dialog, so every target needs one of its own.
        auto d = open();
        d->show();
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        if (page >= 0)
            d->kpgctrlSinkoku->setCurrentIndex(page);
        auto* target = d->findChild<QWidget*>(name);
        ASSERT_NE(target, nullptr) << what;
        target->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // Checked before the key is sent: a target without the focus would not show what F6 does
        // from that kind of control.
        ASSERT_EQ(QApplication::focusWidget(), target) << what;
        MsgScript script;
        QTest::keyClick(target, Qt::Key_F6);
        QCoreApplication::processEvents();
        EXPECT_FALSE(d->isVisible()) << what;
        EXPECT_EQ(d->result(), mrOk) << what;
    }
}

// The premium lines' amounts show the largest amount they take whole, as
// every amount of the pages does, in the room the dialog's layout leaves.
TEST_F(SinkokuDialog, EveryAmountBoxIsWideEnoughForItsLargestAmount)
{
    auto d = open();
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    int premiums = 0;
    for (auto it = d->Amounts.cbegin(); it != d->Amounts.cend(); ++it) {
        TKeyEditDt* e = it.value();
        // The premium amounts are picked by name, leaving out the keys that begin with F. They
        // have to take seven digits, 9,999,999.
        if (it.key().contains(QStringLiteral("Kingaku")) && !it.key().startsWith(QStringLiteral("F."))) {
            EXPECT_EQ(e->WidestText(), QStringLiteral("9,999,999")) << it.key().toStdString();
            ++premiums;
        }
        // The style is asked for the room inside the frame with the edit's own state and frame
        // width, so the result follows the style in use and not a fixed margin.
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.rect = e->rect();
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        // The text's room as the edit paints it, with its two pixels a side.
        const QRect room = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
        EXPECT_GE(room.width() - 4, e->fontMetrics().horizontalAdvance(e->WidestText()))
            << it.key().toStdString() << " " << e->WidestText().toStdString() << " in " << e->width();
    }
    // Makes sure the name test above matched; with no match the check of the seven digits would
    // not have run at all.
    EXPECT_GE(premiums, 10);
}

}  // namespace
