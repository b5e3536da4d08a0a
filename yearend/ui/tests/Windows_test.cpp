// The family window and the year-end data entry on the offscreen platform:
// what they show, how typing reaches the counts and deductions, the date
// checks, the saves and their failures, the search, and the registration.
#include "foundation/controls/FieldEdit.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/uGlobal.h"
#include "foundation/selection/mSyainSearch.h"
#include "platform/db/Query.h"
#include "platform/widgets/grid.h"
#include "shell/WindowRegistry.h"
#include "yearend/tests/YearEndFixture.h"
#include "yearend/ui/YearEndWindows.h"
#include "yearend/ui/gFuyou.h"
#include "yearend/ui/gNenchoHoken.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace wd;
using namespace wd::yearend;
using namespace wd::yearend::test;
namespace col = wd::yearend::fuyoucol;

namespace {

// Builds a small company in the test database, opens a window on it, types into the window and
// then compares the stored tables, the shown texts and the messages. Typing is imitated in several
// ways: values set from code with the grid's or field's signal emitted by hand, input method
// commits, and key clicks once the window is active. A MsgScript has to exist before the step that
// raises a message, since the checks read the messages from it. The era setting in KaisyaDef is
// shared by the whole program, so the tests that switch it put the old value back at their end.
class YearEndWindows : public YearEndCompany {
protected:
    // Mode 1 with a key opens the window for that one employee with the list hidden; mode 0 with
    // key 0 lists the employees. The caller owns the window through the returned pointer. The
    // static_cast checks nothing, so procFuyouShow has to return a TfmFuyou here.
    std::unique_ptr<TfmFuyou> family(int mode, int key)
    {
        return std::unique_ptr<TfmFuyou>(static_cast<TfmFuyou*>(procFuyouShow(mode, key)));
    }
    // toInt gives 0 for text that is no number, so an expected 0 is also met by a blank label.
    int shownCount(TfmFuyou& w, int i) { return w.lblCount[size_t(i)]->text().trimmed().toInt(); }
};

TEST_F(YearEndWindows, FamilyWindowForOneEmployee)
{
    addEmployee({.key = 1, .code = QStringLiteral("0001"), .name = QStringLiteral("山田 太郎")});
    addEmployee({.key = 2});
    // Another employee's row with the same GroupKbn and RowID: a save that did not narrow to the
    // employee would change or remove it, which the last check of this test would show.
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 2}, {"GroupKbn", 1}, {"RowID", 1}, {"Name", "他人"}});
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 1}, {"RowID", 1}, {"Name", "長男"},
                                           {"BirthDay", QDate(2015, 5, 1)}, {"FuyoKbn", 1}, {"SyogaiKbn", 2},
                                           {"KyojuKbn", 1}});
    auto w = family(1, 1);
    EXPECT_TRUE(w->pnlList->isHidden());
    EXPECT_EQ(w->lblSyain->text(), QStringLiteral("0001：山田 太郎"));
    ASSERT_EQ(w->pgridFuyou->Items(), 1);
    EXPECT_EQ(w->pgridFuyou->CellText(0, col::Name), QStringLiteral("長男"));
    EXPECT_EQ(w->pgridFuyou->CellText(0, col::Year), QStringLiteral("2015"));
    EXPECT_EQ(w->pgridFuyou->CellText(0, col::Fuyou), QStringLiteral("年少"));
    EXPECT_EQ(shownCount(*w, 2), 1);
    // The first label counts the dependants that give a deduction, and a 年少 child is not among
    // them: 0 here, and 1 as soon as the class is changed to 一般.
    EXPECT_EQ(shownCount(*w, 0), 0);

    // A class chosen by hand stays until a date cell is left again.
    w->pgridFuyou->setCellIndex(0, col::Fuyou, 0);
    // The cell is set from code, so the signal that follows an operator's change is emitted by
    // hand to have the counts worked out again.
    emit w->pgridFuyou->ChangeText(0, col::Fuyou);
    EXPECT_EQ(shownCount(*w, 0), 1);
    EXPECT_EQ(w->pgridFuyou->CellText(0, col::Fuyou), QStringLiteral("一般"));
    // Leaving the day cell works the class out from the birth date again, which replaces the 一般
    // chosen by hand with 年少.
    emit w->pgridFuyou->CellLostFocus(0, col::Day);
    EXPECT_EQ(w->pgridFuyou->CellText(0, col::Fuyou), QStringLiteral("年少"));

    // What is shown is what the save stores.
    w->bbtnAddClick();
    // Row 1 is the one just added. Its birth date of 2004/5/1 must give the class 特定, and once the
    // date is accepted the month typed as 5 is shown as 05.
    w->pgridFuyou->setCellText(1, col::Name, QStringLiteral("長女"));
    w->pgridFuyou->setCellText(1, col::Year, QStringLiteral("2004"));
    w->pgridFuyou->setCellText(1, col::Month, QStringLiteral("5"));
    w->pgridFuyou->setCellText(1, col::Day, QStringLiteral("1"));
    emit w->pgridFuyou->CellLostFocus(1, col::Day);
    EXPECT_EQ(w->pgridFuyou->CellText(1, col::Fuyou), QStringLiteral("特定"));
    EXPECT_EQ(w->pgridFuyou->CellText(1, col::Month), QStringLiteral("05"));
    ASSERT_TRUE(w->procUpdateRecord());
    // The stored sum is held against the label and not against a fixed number, so the window and
    // the save cannot count differently without failing here.
    EXPECT_EQ(value(QStringLiteral("SELECT SumNinzu FROM tFuyouSet WHERE Syain = 1")).toInt(), shownCount(*w, 0));
    EXPECT_EQ(value(QStringLiteral("SELECT Tokutei FROM tFuyouSet WHERE Syain = 1")).toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("tFamily.DB"), QStringLiteral("Syain = 2")), 1);
}

TEST_F(YearEndWindows, FamilyWindowRefusesABadDateAndKeepsValuesOfAFailedSave)
{
    addEmployee({.key = 1});
    // Both spouse flags are set along with a GroupKbn 0 row, the row that holds the spouse.
    setFields(QStringLiteral("tFuyouSet.DB"), QStringLiteral("Syain"), 1, {{"HaiguKbn", true}, {"KojoHaiguKbn", true}});
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 0}, {"RowID", 1}, {"Name", "花子"},
                                           {"BirthDay", QDate(1980, 4, 1)}});
    auto w = family(1, 1);
    EXPECT_EQ(w->kmedtHBirth->text(), QStringLiteral("1980/04/01"));
    {
        MsgScript script;
        w->kmedtHBirth->setText(QStringLiteral("2025/02/30"));
        // setText does not emit editingFinished, so the signal is sent by hand to start the date
        // check. February 30 exists in no year, so the field must go back to the date it held.
        emit w->kmedtHBirth->editingFinished();
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("入力した日付は有効ではありません。"));
    }
    EXPECT_EQ(w->kmedtHBirth->text(), QStringLiteral("1980/04/01"));

    w->kedtHName->setText(QStringLiteral("花子改"));
    // The inserts are made to fail before the rows are noted, so that the noted rows are the state
    // right before the save.
    failInserts(QStringLiteral("tFamily"));
    const QStringList before = rows(QStringLiteral("tFamily.DB"));
    {
        MsgScript script;
        EXPECT_FALSE(w->procUpdateRecord());
        EXPECT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).kind, MsgKind::Error);
    }
    // The whole table is compared: whatever the save did before the failing insert must be gone
    // again, while the window keeps the typed name for another try.
    EXPECT_EQ(rows(QStringLiteral("tFamily.DB")), before);
    EXPECT_EQ(w->kedtHName->text(), QStringLiteral("花子改"));
}

// The spouse's birth date in an era company: the era typed before the
// digits, as the input method commits it, is the one it is stored in; a
// day that is none of that era is refused, the date stored kept.
TEST_F(YearEndWindows, FamilyWindowStoresTheSpousesDateInTheEraTyped)
{
    addEmployee({.key = 1});
    setFields(QStringLiteral("tFuyouSet.DB"), QStringLiteral("Syain"), 1, {{"HaiguKbn", true}, {"KojoHaiguKbn", true}});
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 0}, {"RowID", 1}, {"Name", "花子"},
                                           {"BirthDay", QDate(1990, 4, 1)}});
    const int savedGengo = KaisyaDef.GengoKubun;
    // 0 makes this an era company. It is set before a window is opened, as the windows below are
    // to work with eras from the start.
    KaisyaDef.GengoKubun = 0;
    // The dates sit at the borders of the eras. 令和 01/05/01 is that era's first day, 平成 31/05/01
    // is one day after Heisei ended, and S 64/01/07 is the last day of Showa. The middle case must
    // therefore be refused.
    const struct {
        QString era;
        QString digits;
        QString stored;  // null: as before
    } cases[] = {
        {QStringLiteral("令和"), QStringLiteral("010501"), QStringLiteral("2019-05-01")},
        {QStringLiteral("平成"), QStringLiteral("310501"), {}},
        {QStringLiteral("S"), QStringLiteral("640107"), QStringLiteral("1989-01-07")},
    };
    for (const auto& c : cases) {
        // Read anew for each case, because the cases build on one another: the refused second one
        // must leave the 2019-05-01 that the first one stored.
        const QString before = value(QStringLiteral("SELECT BirthDay FROM tFamily WHERE Syain = 1 AND GroupKbn = 0")).toString().left(10);
        auto w = family(1, 1);
        w->show();
        w->activateWindow();
        // The date is read when the field loses the focus, and focus moves between fields only in
        // an active window, so the test waits for that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        // A field on a page that is not in front cannot take the focus, so the spouse's page is
        // brought forward first.
        w->kpgData->setCurrentIndex(1);
        w->kmedtHBirth->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        w->kmedtHBirth->selectAll();
        MsgScript script;
        QInputMethodEvent commit;
        // The era comes in as one committed text, as from an input method, and the digits follow
        // as single keys. The old date is selected beforehand so that the commit replaces it.
        commit.setCommitString(c.era);
        QApplication::sendEvent(w->kmedtHBirth, &commit);
        QTest::keyClicks(w->kmedtHBirth, c.digits);
        // Moving on to the name field leaves the date field, and this is what makes it check and
        // take the date.
        w->kedtHName->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // A null stored value marks a refused case, which must raise exactly one message; an
        // accepted date raises none.
        EXPECT_EQ(script.count(), c.stored.isNull() ? 1 : 0) << c.era.toStdString();
        ASSERT_TRUE(w->procUpdateRecord());
        EXPECT_EQ(value(QStringLiteral("SELECT BirthDay FROM tFamily WHERE Syain = 1 AND GroupKbn = 0")).toString().left(10),
                  c.stored.isNull() ? before : c.stored)
            << c.era.toStdString();
        // Closed as the operator closes it, the focus given up while the
        // window is whole.
        w->close();
    }
    KaisyaDef.GengoKubun = savedGengo;
}

// Hostile values put into a dependant's row, in a Western-year and an era
// company: each is stored as meant, or refused with its message and the
// row's stored value kept; none is stored cut, as another value or as none.
TEST_F(YearEndWindows, FamilyWindowStoresHostileValuesAsMeantOrKeepsTheRow)
{
    struct Case {
        int gengo;
        int col;
        QString put;   // a name's text as the input method commits it; a date "y/m/d"; an income
        QString stored;  // the stored Name, BirthDay or Syotoku; null: as before
        QString message;
    };
    const QString badDate = QStringLiteral("入力した日付は有効ではありません。");
    const QString notANumber = QStringLiteral("数値を入力して下さい。");
    // 15 full-width characters are 30 half-width ones, over the limit of 10 and 20.
    const QString fifteen = QString(15, QChar(0x5c71));
    // The neighbours show where the line runs. In 髙橋 with U+20BB7 the message names just the last
    // character, so 髙 passes. With the era 令和, 1/4/30 is the day before the era began and is
    // refused, while 2/4/1 becomes 2020-04-01. For incomes, full-width digits and thousands
    // separators are read as 12345 and 480000, but 12.5 and ４８万 are refused whole and not cut to
    // 12 or 48.
    const Case cases[] = {
        {1, col::Name, QStringLiteral("長男太郎"), QStringLiteral("長男太郎"), {}},
        {1, col::Name, fifteen, {}, QStringLiteral("「氏名」は全角10文字（半角20文字）以内で入力して下さい。")},
        {1, col::Name, QStringLiteral("長男\n太郎"), {}, QStringLiteral("「氏名」には改行やタブなどの制御文字を入力できません。")},
        {1, col::Name, QStringLiteral("長男\t太郎"), {}, QStringLiteral("「氏名」には改行やタブなどの制御文字を入力できません。")},
        {1, col::Name, QStringLiteral("長男\U0001F600"), {}, QStringLiteral("「氏名」に使用できない文字があります。（\U0001F600）")},
        {1, col::Name, QStringLiteral("髙橋　\U00020BB7"), {}, QStringLiteral("「氏名」に使用できない文字があります。（\U00020BB7）")},
        {1, col::Name, QStringLiteral("\u3000 "), {}, QStringLiteral("「氏名」を入力して下さい。")},
        {1, col::Kana, QStringLiteral("ﾁｮｳﾅﾝ\t"), {}, QStringLiteral("「氏名カナ」には改行やタブなどの制御文字を入力できません。")},
        {1, col::Year, QStringLiteral("9999/12/31"), {}, badDate},
        {1, col::Year, QStringLiteral("2016/2/30"), {}, badDate},
        {1, col::Year, QStringLiteral("2016/4/1"), QStringLiteral("2016-04-01"), {}},
        {0, col::Year, QStringLiteral("0/1/1"), {}, badDate},
        {0, col::Year, QStringLiteral("99/12/31"), {}, badDate},
        {0, col::Year, QStringLiteral("1/4/30"), {}, badDate},
        {0, col::Year, QStringLiteral("2/4/1"), QStringLiteral("2020-04-01"), {}},
        {1, col::Syotoku, QStringLiteral("１２３４５"), QStringLiteral("12345"), {}},
        {1, col::Syotoku, QStringLiteral("４８万"), {}, QStringLiteral("「所得見積額」には数値を入力して下さい。")},
        {1, col::Syotoku, QStringLiteral("12.5"), {}, QStringLiteral("「所得見積額」には整数を入力して下さい。")},
        {1, col::Syotoku, QStringLiteral("480,000"), QStringLiteral("480000"), {}},
    };
    addEmployee({.key = 1});
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 1}, {"RowID", 1}, {"Name", "長男"},
                                           {"Kana", "ﾁｮｳﾅﾝ"}, {"BirthDay", QDate(2015, 5, 1)}, {"FuyoKbn", 1},
                                           {"SyogaiKbn", 2}, {"KyojuKbn", 1}, {"Syotoku", 1000}});
    // Brings the stored value into the form used in the table above: a date loses what follows its
    // first 10 characters, and an income goes through a whole number so that its text has no
    // decimals. A column without a field of its own here stands for the birth date.
    const auto stored = [&](int c) {
        const QString field = c == col::Name ? QStringLiteral("Name")
                              : c == col::Kana ? QStringLiteral("Kana")
                              : c == col::Syotoku ? QStringLiteral("Syotoku")
                                                  : QStringLiteral("BirthDay");
        const QVariant v = value(QStringLiteral("SELECT %1 FROM tFamily WHERE Syain = 1 AND GroupKbn = 1").arg(field));
        return c == col::Year ? v.toString().left(10) : c == col::Syotoku ? QString::number(v.toLongLong()) : v.toString();
    };
    const int savedGengo = KaisyaDef.GengoKubun;
    for (const Case& c : cases) {
        const std::string what = c.put.toStdString();
        KaisyaDef.GengoKubun = c.gengo;
        // The window is opened anew after the era setting is changed, so a case starts from the
        // stored row and not from what the case before it left in the grid.
        auto w = family(1, 1);
        Grid* g = w->pgridFuyou;
        ASSERT_EQ(g->Items(), 1) << what;
        const QString before = stored(c.col);
        MsgScript script;
        // Text and income go through the cell's own editor, so that the commit meets the same
        // input handling as an operator's typing.
        if (c.col == col::Name || c.col == col::Kana || c.col == col::Syotoku) {
            g->SelectCell(0, c.col);
            ASSERT_TRUE(g->StartEdit()) << what;
            // The editor is looked up after StartEdit, which is what puts it into the grid.
            auto* editor = g->findChild<QLineEdit*>();
            ASSERT_NE(editor, nullptr) << what;
            editor->selectAll();
            QInputMethodEvent commit;
            commit.setCommitString(c.put);
            QApplication::sendEvent(editor, &commit);
            g->EndEdit(true);
            emit g->CellLostFocus(0, c.col);
        } else {
            // A date is written straight into its three cells. 2016/2/30 becomes 2016, 2 and 30,
            // and the check runs on the three together when the day cell is left.
            const QStringList parts = c.put.split(u'/');
            if (c.gengo == 0)
                g->setCellIndex(0, col::Gengo, 4);  // 令和
            g->setCellText(0, col::Year, parts[0]);
            g->setCellText(0, col::Month, parts[1]);
            g->setCellText(0, col::Day, parts[2]);
            emit g->CellLostFocus(0, col::Day);
        }
        // The save has to succeed for refused input too, because the refusal has already given
        // back a value that can be stored.
        ASSERT_TRUE(w->procUpdateRecord()) << what;
        // value(0) yields an empty entry when nothing was shown, so an accepted case with its
        // empty message passes the same comparison.
        EXPECT_EQ(script.shown().value(0).text, c.message) << what;
        EXPECT_EQ(stored(c.col), c.stored.isNull() ? before : c.stored) << what;
        // The row keeps its class: a refused date never leaves it dateless
        // and counted in another one.
        if (c.stored.isNull() && c.col == col::Year)
            EXPECT_EQ(value(QStringLiteral("SELECT FuyoKbn FROM tFamily WHERE Syain = 1")).toInt(), 1) << what;
        // What the next case starts from.
        setFields(QStringLiteral("tFamily.DB"), QStringLiteral("Syain"), 1,
                  {{"Name", "長男"}, {"Kana", "ﾁｮｳﾅﾝ"}, {"BirthDay", QDate(2015, 5, 1)}, {"FuyoKbn", 1},
                   {"Syotoku", 1000}});
    }
    KaisyaDef.GengoKubun = savedGengo;

    // The spouse's name may be left out: a name of blanks is none, read as
    // the field is left or not, and the save then keeps no spouse.
    for (const bool read : {true, false}) {
        // The spouse's row is added on both turns, since the save of the first turn is expected to
        // have removed it.
        addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 0}, {"RowID", 1}, {"Name", "花子"}});
        auto w = family(1, 1);
        ASSERT_EQ(w->kedtHName->text(), QStringLiteral("花子"));
        MsgScript script;
        if (read) {
            w->kedtHName->selectAll();
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("\u3000\u3000"));
            QApplication::sendEvent(w->kedtHName, &commit);
            FieldValue value;
            // Blanks count as Empty, not as a refused value, and reading the field also clears the
            // blanks from it.
            EXPECT_EQ(funcFieldRead(w->kedtHName, value), FieldRead::Empty);
            EXPECT_EQ(w->kedtHName->text(), QString());
        } else {
            // This turn never reads the field before the save, so the save itself has to treat the
            // blanks as no name.
            w->kedtHName->setText(QStringLiteral("   "));
        }
        ASSERT_TRUE(w->procUpdateRecord()) << read;
        EXPECT_EQ(script.count(), 0) << read;
        EXPECT_EQ(count(QStringLiteral("tFamily.DB"), QStringLiteral("Syain = 1 AND GroupKbn = 0")), 0) << read;
    }
}

// A refused date gives the cell typed in back what it held; the row's other
// cells and the other rows keep theirs. A new row has no class until its
// birth date tells one or one is chosen, and is not saved without.
TEST_F(YearEndWindows, FamilyWindowGivesARefusedDateCellBackAndAsksANewRowsClass)
{
    addEmployee({.key = 1});
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 1}, {"RowID", 1}, {"Name", "長男"},
                                           {"BirthDay", QDate(2015, 5, 1)}, {"FuyoKbn", 1}, {"SyogaiKbn", 2}});
    // This row has neither a birth date nor a class stored. It must still be savable later, unlike
    // a new row in the same state.
    addRow(QStringLiteral("tFamily.DB"), {{"Syain", 1}, {"GroupKbn", 1}, {"RowID", 2}, {"Name", "次男"},
                                           {"SyogaiKbn", 2}});
    auto w = family(1, 1);
    Grid* g = w->pgridFuyou;
    const auto date = [g](int row) {
        return QStringList{g->CellText(row, col::Year), g->CellText(row, col::Month), g->CellText(row, col::Day)};
    };
    // Typed as the operator does: into a cell made current, left for the next.
    const auto type = [g](int row, const QStringList& cells) {
        // No signal is emitted by hand here: making another cell current is what leaves the one
        // before. Counting up from Year relies on Year, Month and Day being neighbouring columns
        // in that order.
        for (int i = 0; i < int(cells.size()); ++i) {
            g->SelectCell(row, col::Year + i);
            g->setCellText(row, col::Year + i, cells[i]);
        }
        // Going on to a cell outside the date leaves the day cell as well, so the last part typed
        // is checked too.
        g->SelectCell(row, col::Dokyo);
    };
    w->bbtnAddClick();
    // A new row shows no class at first; the date typed below, 2000/3/3, gives it 一般.
    EXPECT_EQ(g->CellText(2, col::Fuyou), QString());
    g->setCellText(2, col::Name, QStringLiteral("長女"));
    type(2, {QStringLiteral("2000"), QStringLiteral("3"), QStringLiteral("3")});
    EXPECT_EQ(date(2), (QStringList{"2000", "03", "03"}));
    EXPECT_EQ(g->CellText(2, col::Fuyou), QStringLiteral("一般"));

    {
        MsgScript script;
        type(1, {QStringLiteral("2016"), QStringLiteral("2"), QStringLiteral("30")});
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("入力した日付は有効ではありません。"));
    }
    // Only the day goes back, to the blank it held. Year and month stay as typed, and the month
    // keeps its single digit because the date was not accepted. The current cell returns to the
    // day for another try.
    EXPECT_EQ(date(1), (QStringList{"2016", "2", ""}));
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), col::Day);
    EXPECT_EQ(date(0), (QStringList{"2015", "05", "01"}));
    EXPECT_EQ(date(2), (QStringList{"2000", "03", "03"}));
    {
        MsgScript script;
        type(0, {QStringLiteral("2015"), QStringLiteral("02"), QStringLiteral("30")});
        // Month 02 passes first, as the day then still reads 01 and 2015/02/01 exists. The 30 is
        // refused afterwards, hence one message and a day of 01.
        EXPECT_EQ(script.count(), 1);
    }
    EXPECT_EQ(date(0), (QStringList{"2015", "02", "01"}));
    EXPECT_EQ(g->CellText(0, col::Fuyou), QStringLiteral("年少"));

    // The stored row without a date keeps its stored class; a new one
    // without a date or a class is refused, naming it.
    w->bbtnAddClick();
    g->setCellText(3, col::Name, QStringLiteral("三男"));
    {
        MsgScript script;
        EXPECT_FALSE(w->procUpdateRecord());
        ASSERT_EQ(script.count(), 1);
        // The message counts rows from 1, so grid row 3 is named as the fourth.
        EXPECT_TRUE(script.shown().at(0).text.startsWith(QStringLiteral("扶養親族の4行目（三男）は生年月日が")));
    }
    EXPECT_EQ(g->Row(), 3);
    // One refused row holds back the whole save: the valid new row 2 is not stored either, and the
    // table keeps its two rows.
    EXPECT_EQ(count(QStringLiteral("tFamily.DB"), QStringLiteral("Syain = 1")), 2);
    // A class chosen by hand is enough without a birth date. Both new rows then go in, making
    // four.
    g->setCellIndex(3, col::Fuyou, 0);
    EXPECT_TRUE(w->procUpdateRecord());
    EXPECT_EQ(count(QStringLiteral("tFamily.DB"), QStringLiteral("Syain = 1")), 4);
}

TEST_F(YearEndWindows, SearchMatchesTypedTextLiterallyAndFallsBackToAll)
{
    addEmployee({.key = 1, .name = QStringLiteral("O'Brien")});
    addEmployee({.key = 2, .name = QStringLiteral("x' OR 1=1 --")});
    addEmployee({.key = 3, .name = QStringLiteral("普通")});
    // Packs a typed name into the condition the window takes, so the texts below pass through the
    // same building step as a search of the operator's.
    const auto search = [](const QString& name) {
        TSyainSearchCond cond;
        cond.SyainNM = name;
        TSyainSearchInfo info;
        procSyainSearchMake(cond, QStringLiteral("S"), QStringLiteral("test"), info);
        return info;
    };
    auto w = family(0, 0);
    ASSERT_EQ(w->ListRows().size(), 3u);
    w->SearchApply(search(QStringLiteral("O'Brien")));
    ASSERT_EQ(w->ListRows().size(), 1u);
    EXPECT_EQ(w->ListRows()[0].key, 1);
    // isVisibleTo is asked because the window is never shown here; isVisible would be false for
    // any of its children.
    EXPECT_TRUE(w->pnlList->btnSearchCancel->isVisibleTo(w.get()));
    // The text is part of employee 2's name, so a literal match finds that one row. Read as SQL,
    // its OR 1=1 would bring all three.
    w->SearchApply(search(QStringLiteral("' OR 1=1 --")));
    ASSERT_EQ(w->ListRows().size(), 1u);
    EXPECT_EQ(w->ListRows()[0].key, 2);
    {
        MsgScript script;
        w->SearchApply(search(QStringLiteral("誰もいない")));
        ASSERT_EQ(script.count(), 1);
        EXPECT_EQ(script.shown().at(0).text,
                  QStringLiteral("設定した条件での該当社員は見つかりません。\n全ての社員を表示します。"));
    }
    // After an empty result the list is full again and the search button is back, as if no search
    // had been made.
    EXPECT_EQ(w->ListRows().size(), 3u);
    EXPECT_EQ(w->pnlList->lblSyainCnt->text(), QStringLiteral("3名"));
    EXPECT_TRUE(w->pnlList->btnSearch->isVisibleTo(w.get()));
}

TEST_F(YearEndWindows, EntryWindowComputesAndSavesOnLeavingThePanel)
{
    addEmployee({.key = 1, .code = QStringLiteral("0001")});
    addEmployee({.key = 2, .code = QStringLiteral("0002")});
    // The pay of 3,000,000 belongs to employee 1, the one the window opens on.
    addRow(QStringLiteral("tNenchoMeisai.DB"), {{"Syain", 1}, {"SikyuKbn", 0}, {"SikyuKai", 1}, {"InputKbn", 0},
                                                 {"KazeiSikyu", 3'000'000}, {"SyahoKoujyo", 0}, {"CalcZeigaku", 0},
                                                 {"Genzei", 0}, {"FuyouSu", 0}});
    std::unique_ptr<TfmNenchoHoken> w(funcFormCreate<TfmNenchoHoken>());
    ASSERT_EQ(w->ListRows().size(), 2u);
    EXPECT_EQ(w->CurrentKey(), 1);
    EXPECT_EQ(w->pnlList->lblSyainCnt->text(), QStringLiteral("2名"));
    EXPECT_FALSE(w->kedtHaiguSyotoku->isEnabled());

    w->kedtISeimeiHoken->SetValue(Currency::fromYen(30'000));
    w->kedtSonotaSyotoku->SetValue(Currency::fromYen(3'000'000));
    w->koujoKeisan();
    // For 30,000 of new life insurance premium the deduction is half of it plus 10,000, which is
    // 25,000. The basic deduction depends on total income, so the other income typed above bears
    // on it.
    EXPECT_EQ(w->lblKoujo[0]->text(), QStringLiteral("25,000"));
    EXPECT_EQ(w->lblKiso->text(), QStringLiteral("630,000"));
    // Working out the deductions stores nothing; the tNenHkn row first appears with the save.
    EXPECT_EQ(count(QStringLiteral("tNenHkn.db")), 0);
    ASSERT_TRUE(w->funcUpdateRecord());
    // One save writes to two tables, and they name the employee differently: SearchKey in tNenHkn,
    // Syain in tNenchoData.
    EXPECT_EQ(value(QStringLiteral("SELECT ISeimeiKoujyo FROM tNenHkn WHERE SearchKey = 1")).toDouble(), 25'000);
    EXPECT_EQ(value(QStringLiteral("SELECT SonotaSyotoku FROM tNenchoData WHERE Syain = 1")).toDouble(), 3'000'000);

    // A failed save says so and keeps what was typed.
    w->kedtKaigoHoken->SetValue(Currency::fromYen(12'345));
    // The failure is set on tNenHkn, whereas the amount typed goes to tNenchoData. That it stays 0
    // there shows the two tables are saved together or not at all, and PanelValues shows the typed
    // amount is still in the panel.
    failUpdates(QStringLiteral("tNenHkn"));
    {
        MsgScript script;
        EXPECT_FALSE(w->funcUpdateRecord());
        EXPECT_EQ(script.count(), 1);
    }
    EXPECT_EQ(w->PanelValues().KaigoHoken, 12'345);
    EXPECT_EQ(value(QStringLiteral("SELECT KaigoHoken FROM tNenchoData WHERE Syain = 1")).toDouble(), 0);
}

// Hostile values typed or committed into the entry panel: an amount reads
// its text whole (refused with its message, the amount kept), a remark or
// the commuting text takes no line break, tab or character CP932 cannot
// carry.
TEST_F(YearEndWindows, EntryWindowStoresHostileValuesAsMeantOrKeepsThem)
{
    addEmployee({.key = 1});
    std::unique_ptr<TfmNenchoHoken> w(funcFormCreate<TfmNenchoHoken>());
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->kedtISeimeiHoken->SetValue(Currency::fromYen(30'000));
    w->kedtTekiyo[0]->setText(QStringLiteral("前職あり"));
    w->kedtTukinSeisan->setText(QStringLiteral("定期代"));
    // This first save gives the refused cases below a stored value that has to be kept.
    ASSERT_TRUE(w->funcUpdateRecord());
    struct Case {
        QLineEdit* target;
        const char* field;
        QString put;
        QString stored;  // null: as before
        QString message;
    };
    const QString control = QStringLiteral("「%1」には改行やタブなどの制御文字を入力できません。");
    // Unlike the family test, one window serves the whole table, so a field starts from what the
    // case before left in it. 1e5 is a number to many parsers, yet is refused here, and the row of
    // 51 characters is just one over the limit of 50.
    const Case cases[] = {
        {w->kedtISeimeiHoken, "ISeimeiHoken", QStringLiteral("12.5"), {}, QStringLiteral("「新一般生命保険料(A)」には整数を入力して下さい。")},
        {w->kedtISeimeiHoken, "ISeimeiHoken", QStringLiteral("1e5"), {}, QStringLiteral("「新一般生命保険料(A)」には数値を入力して下さい。")},
        {w->kedtISeimeiHoken, "ISeimeiHoken", QStringLiteral("１２３４５"), QStringLiteral("12345"), {}},
        {w->kedtISeimeiHoken, "ISeimeiHoken", QStringLiteral("45000"), QStringLiteral("45000"), {}},
        {w->kedtTekiyo[0], "Tekiyo1", QStringLiteral("前職\nあり"), {}, control.arg(QStringLiteral("摘要1"))},
        {w->kedtTekiyo[0], "Tekiyo1", QStringLiteral("前職\tあり"), {}, control.arg(QStringLiteral("摘要1"))},
        {w->kedtTekiyo[0], "Tekiyo1", QStringLiteral("前職\U0001F600"), {}, QStringLiteral("「摘要1」に使用できない文字があります。（\U0001F600）")},
        {w->kedtTekiyo[0], "Tekiyo1", QString(51, QChar(0x5c71)), {}, QStringLiteral("「摘要1」は全角50文字（半角100文字）以内で入力して下さい。")},
        {w->kedtTekiyo[0], "Tekiyo1", QStringLiteral("前職なし"), QStringLiteral("前職なし"), {}},
        {w->kedtTukinSeisan, "TukinSeisan", QStringLiteral("定期\r\n代"), {}, control.arg(QStringLiteral("精算内容"))},
        {w->kedtTukinSeisan, "TukinSeisan", QStringLiteral("回数券"), QStringLiteral("回数券"), {}},
    };
    const auto stored = [&](const char* field) {
        const QVariant v = value(QStringLiteral("SELECT %1 FROM tNenHkn WHERE SearchKey = 1").arg(QLatin1String(field)));
        // Amounts come back as doubles and are turned into whole-number text; remarks are taken as
        // they are.
        return v.typeId() == QMetaType::Double ? QString::number(v.toLongLong()) : v.toString();
    };
    for (const Case& c : cases) {
        const std::string what = c.put.toStdString();
        const QString before = stored(c.field);
        c.target->setFocus();
        QCoreApplication::processEvents();
        c.target->selectAll();
        MsgScript script;
        // The first character decides how the text is put in: plain ASCII is typed key by key,
        // while Japanese text and line breaks are committed in one piece. A tab is therefore
        // committed too, where a tab key would move the focus on. The text must not be empty, as
        // at(0) is read.
        if (c.put.at(0).unicode() < 0x80 && !c.put.contains(u'\n')) {
            QTest::keyClicks(c.target, c.put);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(c.put);
            QApplication::sendEvent(c.target, &commit);
        }
        w->kedtKaigoHoken->setFocus();  // leaving the field reads it
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // After a refusal the field must hold a storable value again, so the save succeeds and the
        // stored value stays as it was.
        ASSERT_TRUE(w->funcUpdateRecord()) << what;
        EXPECT_EQ(script.shown().value(0).text, c.message) << what;
        EXPECT_EQ(stored(c.field), c.stored.isNull() ? before : c.stored) << what;
    }
}

TEST_F(YearEndWindows, RegisteredByName)
{
    // The registry is emptied first, so that the names found below can only come from
    // registerYearEndWindows.
    clearRegistry();
    registerYearEndWindows();
    // The family window is reachable under two names, its form and the function that opens it.
    for (const char* name : {"fmFuyou", "fmNenchoHoken", "procFuyouShow"})
        EXPECT_TRUE(isRegistered(QString::fromLatin1(name))) << name;
    EXPECT_EQ(registeredJobNo(QStringLiteral("fmFuyou")), 70113);
}

}  // namespace
