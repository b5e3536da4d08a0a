// Edits and grid cells tied to the rules of their fields: what is typed,
// pasted, committed by the input method or left composing is taken whole
// as the field reads it, or refused whole with the rule's message and the
// value the field had.
#include "foundation/controls/FieldEdit.h"

#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyEditDt.h"
#include "foundation/controls/KeyMaskEdit.h"
#include "foundation/controls/NumericKeys.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/tests/EraFolder.h"
#include "foundation/core/uGengo.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/testsupport/ui/PutText.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/kanaedit.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace wd;

namespace {

using test::Put;

// Puts text over the whole of what the focused widget holds.
void put(QWidget* w, const QString& text, Put how)
{
    if (auto* line = qobject_cast<QLineEdit*>(w))
        line->selectAll();
    test::putText(QApplication::focusWidget(), text, how);
}

class Fields : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(eras.isValid());
        clearRecord(KaisyaDef);
        window = std::make_unique<QDialog>();
        auto* layout = new QVBoxLayout(window.get());
        name = new TKeyEdit(window.get());
        code = new TKeyEdit(window.get());
        amount = new TKeyEditDt(window.get());
        era = new QComboBox(window.get());
        for (const auto& [key, text] : {std::pair{3, "昭和"}, {4, "平成"}, {5, "令和"}})
            era->addItem(QString::fromUtf8(text), key);
        date = new TKeyMaskEdit(window.get());
        date->SetEditMask(QStringLiteral("00/00/00;1; "));
        grid = new Grid(window.get());
        grid->setCols(2);
        grid->setItems(2);
        other = new QLineEdit(window.get());
        for (QWidget* w : std::initializer_list<QWidget*>{name, code, amount, era, date, grid, other})
            layout->addWidget(w);
        name->SetMaxBytes(20, false);
        procFieldRule(name, FieldRule::name(QStringLiteral("氏名"), 20));
        code->SetMaxBytes(4);
        procFieldRule(code, FieldRule::digitCode(QStringLiteral("銀行コード"), 4, true));
        amount->SetMaxDigit(7);
        amount->SetCalcuStyle(true);
        amount->SetOptions(TOptions{dtCammaMode});
        procFieldRule(amount, FieldRule::amount(QStringLiteral("通勤手当"), 0, 9'999'999));
        procFieldRule(date, FieldRule::eraDate(QStringLiteral("生年月日")), era);
        grid->setColFormat(0, QStringLiteral("#,##0"));
        grid->setColMaxLength(0, 6);
        procGridRules(grid, [](int, int col) -> std::optional<FieldRule> {
            if (col == 0)
                return FieldRule::amount(QStringLiteral("金額"), 0, 9'999'999);
            return std::nullopt;
        });
        // The window's own key filter, as the commuting grid has it.
        QObject::connect(grid, &Grid::KeyPress, grid, [this](QChar& key) { procGridKeyPress(grid, key, 1, false); });
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override
    {
        window.reset();
        clearRecord(KaisyaDef);
    }

    // Puts text into the edit, leaves it for the last edit and gives what
    // the edit shows then.
    QString putAndLeave(QLineEdit* edit, const QString& text, Put how)
    {
        edit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        put(edit, text, how);
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        return edit->text();
    }

    test::EraFolder eras;
    std::unique_ptr<QDialog> window;
    TKeyEdit* name;
    TKeyEdit* code;
    TKeyEditDt* amount;
    QComboBox* era;
    TKeyMaskEdit* date;
    Grid* grid;
    QLineEdit* other;
};

TEST_F(Fields, AnEditTakesAValueWholeOrRefusesItWithTheFieldsMessage)
{
    const struct {
        QLineEdit* edit;
        QString before;
        QString text;
        Put how;
        QString shown;    // null: the value before
        QString message;  // empty: none
    } cases[] = {
        {name, QStringLiteral("山田"), QStringLiteral("髙橋\n一郎"), Put::Pasted, {},
         QStringLiteral("「氏名」には改行やタブなどの制御文字を入力できません。")},
        {name, QStringLiteral("山田"), QStringLiteral("髙橋\t一郎"), Put::Committed, {},
         QStringLiteral("「氏名」には改行やタブなどの制御文字を入力できません。")},
        {name, QStringLiteral("山田"), QStringLiteral("髙橋　\U00020BB7"), Put::Committed, {},
         QStringLiteral("「氏名」に使用できない文字があります。（\U00020BB7）")},
        {name, QStringLiteral("山田"), QStringLiteral("   "), Put::Typed, {},
         QStringLiteral("「氏名」を入力して下さい。")},
        {name, QStringLiteral("山田"), QString(11, QChar(0x5c71)), Put::Pasted, {},
         QStringLiteral("「氏名」は全角10文字（半角20文字）以内で入力して下さい。")},
        {name, QStringLiteral("山田"), QStringLiteral("髙橋一郎"), Put::Committed, QStringLiteral("髙橋一郎"), {}},
        // The length of its column is the rule's: a key past it is typed and refused with the rest.
        {name, QStringLiteral("山田"), QString(10, QChar(0x5c71)) + u'a', Put::Typed, {},
         QStringLiteral("「氏名」は全角10文字（半角20文字）以内で入力して下さい。")},
        {name, QStringLiteral("山田"), QStringLiteral("たかはし"), Put::Composing, {}, {}},
        {code, QStringLiteral("0001"), QStringLiteral("１２３４"), Put::Committed, QStringLiteral("1234"), {}},
        {code, QStringLiteral("0001"), QStringLiteral("-001"), Put::Typed, {},
         QStringLiteral("「銀行コード」には半角数字4桁を入力して下さい。")},
        {code, QStringLiteral("0001"), QStringLiteral("12345"), Put::Pasted, {},
         QStringLiteral("「銀行コード」には半角数字4桁を入力して下さい。")},
        {amount, QStringLiteral("500"), QStringLiteral("12.5"), Put::Typed, {},
         QStringLiteral("「通勤手当」には整数を入力して下さい。")},
        {amount, QStringLiteral("500"), QStringLiteral("1e5"), Put::Typed, {},
         QStringLiteral("「通勤手当」には数値を入力して下さい。")},
        {amount, QStringLiteral("500"), QStringLiteral("10000000"), Put::Typed, {},
         QStringLiteral("「通勤手当」には0～9999999の値を入力して下さい。")},
        {amount, QStringLiteral("500"), QStringLiteral("15万"), Put::Pasted, {},
         QStringLiteral("「通勤手当」には数値を入力して下さい。")},
        {amount, QStringLiteral("500"), QStringLiteral("１２，３００"), Put::Committed, QStringLiteral("12,300"), {}},
        {amount, QStringLiteral("500"), QStringLiteral("9999999"), Put::Typed, QStringLiteral("9,999,999"), {}},
        // Direct full-width input commits one character at a time.
        {amount, QStringLiteral("500"), QStringLiteral("１２３４５"), Put::TypedOneByOne, QStringLiteral("12,345"), {}},
        {amount, QStringLiteral("500"), QStringLiteral("１２３４５"), Put::Typed, QStringLiteral("12,345"), {}},
        {amount, QStringLiteral("500"), QStringLiteral("２４:６０"), Put::TypedOneByOne, {},
         QStringLiteral("「通勤手当」には数値を入力して下さい。")},
        {amount, QStringLiteral("500"), QStringLiteral("１５万"), Put::TypedOneByOne, {},
         QStringLiteral("「通勤手当」には数値を入力して下さい。")},
        {code, QStringLiteral("0001"), QStringLiteral("１２３４"), Put::TypedOneByOne, QStringLiteral("1234"), {}},
        {name, QStringLiteral("山田"), QStringLiteral("髙橋一郎"), Put::TypedOneByOne, QStringLiteral("髙橋一郎"), {}},
    };
    // A window's record kept in step with its edits as the operator changes them.
    std::map<QLineEdit*, QString> record;
    for (QLineEdit* e : {static_cast<QLineEdit*>(name), static_cast<QLineEdit*>(code), static_cast<QLineEdit*>(amount)})
        QObject::connect(e, &QLineEdit::textEdited, e, [&record, e](const QString& t) { record[e] = t; });
    for (const auto& c : cases) {
        QLineEdit* edit = c.edit;
        const std::string what = edit->metaObject()->className() + std::string(" ") + test::putName(c.how) + " \"" +
                                 c.text.toStdString() + "\"";
        if (auto* dt = qobject_cast<TKeyEditDt*>(edit))
            dt->SetText(c.before);
        else
            edit->setText(c.before);
        const QString before = edit->text();
        MsgScript script;
        const QString shown = putAndLeave(edit, c.text, c.how);
        EXPECT_EQ(shown.toStdString(), (c.shown.isNull() ? before : c.shown).toStdString()) << what;
        if (c.shown.isNull() && c.how != Put::Composing && record.count(edit)) {
            EXPECT_EQ(record[edit].toStdString(), before.toStdString()) << what << ": the record keeps the refused text";
        }
        EXPECT_EQ(script.shown().value(0).text.toStdString(), c.message.toStdString()) << what;
        // A field refused as it is left keeps the focus; a paste is
        // refused as it comes.
        if (c.how != Put::Pasted || !qobject_cast<TKeyEditDt*>(edit)) {
            EXPECT_EQ(QApplication::focusWidget() == edit, !c.message.isEmpty()) << what;
        }
    }
}

TEST_F(Fields, ADateIsReadInItsEraAndAnEraCommittedWithItIsChosen)
{
    const struct {
        int era;
        QString text;
        Put how;
        int eraAfter;
        QString shown;  // null: refused, the date and era before
    } cases[] = {
        {4, QStringLiteral("31/04/30"), Put::Typed, 4, QStringLiteral("31/04/30")},
        {4, QStringLiteral("31/05/01"), Put::Typed, 4, {}},
        {5, QStringLiteral("05/02/29"), Put::Typed, 5, {}},
        {5, QStringLiteral("00/01/01"), Put::Typed, 5, {}},
        {5, QStringLiteral("99/12/31"), Put::Typed, 5, {}},
        {3, QStringLiteral("64/01/08"), Put::Typed, 3, {}},
        {4, QStringLiteral("令和01/05/01"), Put::Committed, 5, QStringLiteral("01/05/01")},
        {4, QStringLiteral("令和01/04/30"), Put::Pasted, 4, {}},
        {4, QStringLiteral("２２／１／１"), Put::Pasted, 4, QStringLiteral("22/01/01")},
        {4, QStringLiteral("へいせい"), Put::Composing, 4, {}},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(test::putName(c.how)) + " \"" + c.text.toStdString() + "\"";
        era->setCurrentIndex(era->findData(4));
        date->setText(QStringLiteral("22/01/01"));
        // The era is chosen first, then the date typed.
        era->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        era->setCurrentIndex(era->findData(c.era));
        MsgScript script;
        const QString shown = putAndLeave(date, c.text, c.how);
        const bool refused = c.shown.isNull() && c.how != Put::Composing;
        EXPECT_EQ(shown.toStdString(), (c.shown.isNull() ? QStringLiteral("22/01/01") : c.shown).toStdString()) << what;
        EXPECT_EQ(era->currentData().toInt(), refused ? 4 : c.eraAfter) << what;
        EXPECT_EQ(script.count(), refused ? 1 : 0) << what;
        if (refused) {
            EXPECT_TRUE(script.shown().value(0).text.startsWith(QStringLiteral("「生年月日」"))) << what;
        }
    }
    // Changing only the era of a date is reading the date again.
    era->setCurrentIndex(era->findData(4));
    date->setText(QStringLiteral("01/04/30"));
    era->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    era->setCurrentIndex(era->findData(5));
    MsgScript script;
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(script.shown().value(0).text, QStringLiteral("「生年月日」には正しい日付を入力して下さい。"));
    EXPECT_EQ(era->currentData().toInt(), 4);
}

// An era's name or sign typed apart from the digits, before them, is the
// era of the date as in the same text pasted: chosen with the digits, or
// the whole refused with the field's message and the date and era it had,
// never the digits counted in the era the list shows.
TEST_F(Fields, AnEraTypedBeforeTheDigitsIsTheDatesEraOrTheWholeIsRefused)
{
    constexpr int showa = 3, heisei = 4, reiwa = 5;
    struct Step {
        QString text;
        Put how;
    };
    const struct {
        const char* what;
        int era;
        std::vector<Step> steps;
        int eraAfter;
        QString shown;  // null: refused, the date and era before
    } cases[] = {
        {"the name a character at a time, then digits", heisei,
         {{QStringLiteral("令和"), Put::TypedOneByOne}, {QStringLiteral("010501"), Put::Typed}}, reiwa,
         QStringLiteral("01/05/01")},
        {"the name committed, then digits", heisei,
         {{QStringLiteral("令和"), Put::Committed}, {QStringLiteral("020401"), Put::Typed}}, reiwa, QStringLiteral("02/04/01")},
        {"the name, then full-width digits and separators a character at a time", heisei,
         {{QStringLiteral("令和２／４／１"), Put::TypedOneByOne}}, reiwa, QStringLiteral("02/04/01")},
        {"the name and the digits in one commit", heisei, {{QStringLiteral("令和020401"), Put::Committed}}, reiwa,
         QStringLiteral("02/04/01")},
        {"the name and the first digits in one commit, the rest typed", heisei,
         {{QStringLiteral("令和０２"), Put::Committed}, {QStringLiteral("0401"), Put::Typed}}, reiwa, QStringLiteral("02/04/01")},
        {"the sign typed as a key", heisei, {{QStringLiteral("r010501"), Put::Typed}}, reiwa, QStringLiteral("01/05/01")},
        {"the full-width sign committed", reiwa,
         {{QStringLiteral("Ｓ"), Put::Committed}, {QStringLiteral("640107"), Put::Typed}}, showa, QStringLiteral("64/01/07")},
        {"another era than the list shows", reiwa,
         {{QStringLiteral("平成"), Put::TypedOneByOne}, {QStringLiteral("310430"), Put::Typed}}, heisei,
         QStringLiteral("31/04/30")},
        {"another era, a day past its end", reiwa,
         {{QStringLiteral("平成"), Put::TypedOneByOne}, {QStringLiteral("310501"), Put::Typed}}, reiwa, {}},
        // 大正02/04/01 is a day of that era, which the list lacks.
        {"an era the list lacks", heisei,
         {{QStringLiteral("大正"), Put::TypedOneByOne}, {QStringLiteral("020401"), Put::Typed}}, heisei, {}},
        {"an era the list lacks, then full-width digits", heisei,
         {{QStringLiteral("大正"), Put::Committed}, {QStringLiteral("０２／０４／０１"), Put::TypedOneByOne}}, heisei, {}},
        {"an era the list lacks, then a whole date committed", heisei,
         {{QStringLiteral("大正"), Put::Committed}, {QStringLiteral("０２／０４／０１"), Put::Committed}}, heisei, {}},
        {"an era the list lacks, with the digits", heisei, {{QStringLiteral("大正02/04/01"), Put::Pasted}}, heisei, {}},
        {"an era's name begun, not finished", heisei,
         {{QStringLiteral("令"), Put::Committed}, {QStringLiteral("010501"), Put::Typed}}, heisei, {}},
        {"the name after the digits", heisei,
         {{QStringLiteral("010501"), Put::Typed}, {QStringLiteral("令和"), Put::Committed}}, heisei, {}},
    };
    for (const auto& c : cases) {
        // A field refused keeps the focus: entered afresh.
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        era->setCurrentIndex(era->findData(c.era));
        date->setText(QStringLiteral("22/01/01"));
        date->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        date->selectAll();
        MsgScript script;
        for (const Step& s : c.steps)
            test::putText(QApplication::focusWidget(), s.text, s.how);
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const bool refused = c.shown.isNull();
        EXPECT_EQ(date->text().toStdString(), (refused ? QStringLiteral("22/01/01") : c.shown).toStdString()) << c.what;
        EXPECT_EQ(era->currentData().toInt(), refused ? c.era : c.eraAfter) << c.what;
        EXPECT_EQ(script.count(), refused ? 1 : 0) << c.what << ": " << script.shown().value(0).text.toStdString();
        if (refused) {
            EXPECT_EQ(script.shown().value(0).text, QStringLiteral("「生年月日」には正しい日付を入力して下さい。")) << c.what;
        }
        // What the field then holds is read in the era its list shows.
        FieldValue v;
        date->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(funcFieldRead(date, v), FieldRead::Ok) << c.what;
        EXPECT_EQ(v.era, era->currentData().toInt()) << c.what;
    }
    // An edit without a mask holds the era's name with the digits: read,
    // the era named is chosen.
    procFieldRule(other, FieldRule::eraDate(QStringLiteral("生年月日")), era);
    era->setCurrentIndex(era->findData(heisei));
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    test::putText(other, QStringLiteral("令和01/05/01"), Put::Typed);
    name->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(other->text(), QStringLiteral("01/05/01"));
    EXPECT_EQ(era->currentData().toInt(), reiwa);
}

TEST_F(Fields, AGridCellTakesAPasteTheKeyFilterUsedToSwallow)
{
    const struct {
        QString text;
        Put how;
        QString kept;
        QString message;
    } cases[] = {
        {QStringLiteral("1234567"), Put::Pasted, QStringLiteral("1,234,567"), {}},
        {QStringLiteral("1234567"), Put::Typed, QStringLiteral("1,234,567"), {}},
        {QStringLiteral("12.5"), Put::Typed, QStringLiteral("500"), QStringLiteral("「金額」には整数を入力して下さい。")},
        {QStringLiteral("-1"), Put::Typed, QStringLiteral("500"), QStringLiteral("「金額」には0～9999999の値を入力して下さい。")},
        {QStringLiteral("15万"), Put::Pasted, QStringLiteral("500"), QStringLiteral("「金額」には数値を入力して下さい。")},
        {QStringLiteral("１５"), Put::Committed, QStringLiteral("15"), {}},
        {QStringLiteral("じゅうご"), Put::Composing, QStringLiteral("500"), {}},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(test::putName(c.how)) + " \"" + c.text.toStdString() + "\"";
        grid->setCellText(0, 0, QStringLiteral("500"));
        grid->setFocus(Qt::TabFocusReason);
        grid->SelectCell(0, 0);
        QApplication::processEvents();
        if (c.how == Put::Pasted)
            grid->StartEdit();
        MsgScript script;
        put(QApplication::focusWidget(), c.text, c.how);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(grid->CellText(0, 0).toStdString(), c.kept.toStdString()) << what;
        EXPECT_EQ(script.shown().value(0).text.toStdString(), c.message.toStdString()) << what;
        ASSERT_TRUE(funcCellRuleOf(grid, 0, 0));
        EXPECT_EQ(funcCellRuleOf(grid, 0, 0)->caption, QStringLiteral("金額"));
        EXPECT_FALSE(funcCellRuleOf(grid, 0, 1));
    }
}

// A length the window sets on a tied edit later, before the edit has the
// focus or while it has it, cuts nothing: the rule reads the whole text.
TEST_F(Fields, ALengthSetAfterTheRuleCutsNothing)
{
    const QString longName = QString(11, QChar(0x5c71));
    for (const bool focused : {false, true})
        for (const Put how : {Put::Typed, Put::Pasted, Put::Committed}) {
            const std::string what = std::string(test::putName(how)) + (focused ? " with the focus" : "");
            name->setText(QStringLiteral("山田"));
            if (!focused)
                name->setMaxLength(4);
            name->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (focused)
                name->setMaxLength(4);
            MsgScript script;
            put(name, QStringLiteral("髙橋一郎です"), how);
            EXPECT_EQ(name->text().toStdString(), "髙橋一郎です") << what;
            put(name, longName, how);
            other->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            EXPECT_EQ(name->text().toStdString(), "山田") << what;
            EXPECT_EQ(script.shown().value(0).text, QStringLiteral("「氏名」は全角10文字（半角20文字）以内で入力して下さい。"))
                << what;
        }
}

// Tied again to another era list, a date answers to that list only: a
// click on the first list while the date is being composed is a click
// anywhere, and the composition left uncommitted still changes nothing.
TEST_F(Fields, ADateTiedToAnotherEraListLeavesTheFirstOne)
{
    auto* second = new QComboBox(window.get());
    for (const auto& [key, text] : {std::pair{4, "平成"}, {5, "令和"}})
        second->addItem(QString::fromUtf8(text), key);
    window->layout()->addWidget(second);
    procFieldRule(date, FieldRule::eraDate(QStringLiteral("生年月日")), second);
    EXPECT_EQ(funcFieldEraOf(date), second);
    // The press reaches the program's watch; the first list, now shown for
    // reading only, takes no focus and opens no popup.
    struct NoPopup : QObject {
        bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::MouseButtonPress; }
    } noPopup;
    era->installEventFilter(&noPopup);
    era->setFocusPolicy(Qt::NoFocus);
    second->setCurrentIndex(second->findData(4));
    date->setText(QStringLiteral("22/01/01"));
    date->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    MsgScript script;
    date->selectAll();
    test::putText(date, QStringLiteral("へいせい"), Put::Composing);
    QTest::mousePress(era, Qt::LeftButton);
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(date->text(), QStringLiteral("22/01/01"));
    EXPECT_EQ(script.count(), 0);
}

// The reading collected from what is typed into a name follows the name: a
// name refused, or a composition left uncommitted, takes back the reading
// its typing changed; a name taken keeps the reading it was typed with.
TEST_F(Fields, ARefusedNameTakesBackTheReadingItsTypingChanged)
{
    auto* kana = new KanaEdit(window.get());
    window->layout()->addWidget(kana);
    kana->attach(name);
    const auto type = [this](const QString& reading, const QString& committed) {
        name->selectAll();
        QInputMethodEvent composing(reading, {});
        QApplication::sendEvent(name, &composing);
        QInputMethodEvent commit;
        commit.setCommitString(committed);
        QApplication::sendEvent(name, &commit);
    };
    const struct {
        QString reading, committed;  // committed empty: left composing
        QString name, kana;
    } cases[] = {
        {QStringLiteral("たかはし"), QStringLiteral("髙橋\t一郎"), QStringLiteral("山田"), QStringLiteral("やまだ")},
        {QStringLiteral("たかはし"), QStringLiteral("髙橋\U00020BB7"), QStringLiteral("山田"), QStringLiteral("やまだ")},
        {QStringLiteral("たかはし"), QString(), QStringLiteral("山田"), QStringLiteral("やまだ")},
        {QStringLiteral("たかはし"), QStringLiteral("髙橋"), QStringLiteral("髙橋"), QStringLiteral("たかはし")},
    };
    for (const auto& c : cases) {
        const std::string what = c.committed.toStdString();
        name->setText(QStringLiteral("山田"));
        kana->setText(QStringLiteral("やまだ"));
        name->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        MsgScript script;
        if (c.committed.isEmpty()) {
            name->selectAll();
            test::putText(name, c.reading, Put::Composing);
        } else {
            type(c.reading, c.committed);
        }
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(name->text().toStdString(), c.name.toStdString()) << what;
        EXPECT_EQ(kana->text().toStdString(), c.kana.toStdString()) << what;
    }
}

}  // namespace
