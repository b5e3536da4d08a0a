// Masked edits of dates and codes: a value typed key by key, committed by
// the input method a character at a time or at once, pasted, or typed with
// full-width keys is read the same, or refused with its message and the
// value held kept.
#include "foundation/controls/KeyMaskEdit.h"

#include "foundation/controls/EraDateInput.h"
#include "foundation/controls/FieldEdit.h"
#include "foundation/controls/KeyDBLookupComboBox.h"
#include "foundation/core/MsgScript.h"
#include "foundation/core/tests/EraFolder.h"
#include "foundation/core/uGlobal.h"
#include "platform/testsupport/ui/PutText.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace wd;

namespace {

using test::Put;

// Era keys of the installed era table.
constexpr int kHeisei = 4, kReiwa = 5;

// Each test gets a fresh dialog holding two kinds of date field, TKeyMaskEdit and a plain
// QLineEdit with a Qt input mask, so the same expectations can be run against both. Two of the
// dates are bound to an era combo. SetUp builds it all and TearDown must undo it, because the
// company record KaisyaDef is global and outlives the test.
class MaskedFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT leaves SetUp at once and gtest then skips the test body, but TearDown
        // still runs; resetting a window that was never made does nothing.
        ASSERT_TRUE(eras.isValid());
        clearRecord(KaisyaDef);
        // Western dates, with the era dates that are typed in their era
        // whatever the company shows.
        KaisyaDef.GengoKubun = 1;
        // The dialog comes before the fields because masked() and the constructors below take it
        // as parent.
        window = std::make_unique<QDialog>();
        auto* layout = new QVBoxLayout(window.get());
        hireEra = new TKeyDBLookupComboBox(window.get());
        loadEraList(hireEra, EraList::Names, QStringLiteral("テスト"));
        hire = masked("hire", QStringLiteral("00/00/00;1; "));
        birth = masked("birth", QStringLiteral("0000/00/00;1; "));
        post = masked("post", QStringLiteral("000-0000;1; "));
        untied = masked("untied", QStringLiteral("00/00/00;1; "));
        plainEra = new QComboBox(window.get());
        // The era key is stored as item data, not as the position: kReiwa is 5 but sits at index
        // 2. eraKey() and setEra() rely on this.
        for (const auto& [key, text] : {std::pair{3, "昭和"}, {kHeisei, "平成"}, {kReiwa, "令和"}})
            plainEra->addItem(QString::fromUtf8(text), key);
        plain = new QLineEdit(window.get());
        plain->setObjectName(QStringLiteral("plain"));
        // The blank here is an underscore, while the masks given to SetEditMask use a space, so
        // the two kinds of date field differ in what an empty place holds.
        plain->setInputMask(QStringLiteral("00/00/00;_"));
        other = new QLineEdit(window.get());
        for (QWidget* w : std::initializer_list<QWidget*>{hireEra, hire, birth, post, untied, plainEra, plain, other})
            layout->addWidget(w);
        // A rule names the field for its message and, for hire and plain, ties the date to its era
        // combo. birth has a rule but no combo, and untied gets no rule at all, so its refusal
        // shows a general message without a field name.
        procFieldRule(hire, FieldRule::eraDate(QStringLiteral("入社年月日")).asEraForm(), hireEra);
        procFieldRule(birth, FieldRule::eraDate(QStringLiteral("生年月日")));
        procFieldRule(post, FieldRule::digitCode(QStringLiteral("郵便番号"), 7, true));
        procFieldRule(plain, FieldRule::eraDate(QStringLiteral("扶養親族生年月日")).asEraForm(), plainEra);
        window->show();
        window->activateWindow();
        // Focus moves only reach the fields in an active window. The tests depend on leaving a
        // field, so they stop here rather than fail later for an unrelated reason.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override
    {
        // Deleting the dialog deletes the fields with it, so the raw member pointers dangle from
        // here on. The widgets go while the company record still has the values they were built
        // under.
        window.reset();
        clearRecord(KaisyaDef);
    }

    TKeyMaskEdit* masked(const char* name, const QString& mask)
    {
        auto* e = new TKeyMaskEdit(window.get());
        // The object name is what failure messages print to tell the fields apart.
        e->setObjectName(QString::fromLatin1(name));
        e->SetEditMask(mask);
        return e;
    }

    QComboBox* eraOf(const QLineEdit* e) const
    {
        // Null means the field has no era combo, as for birth, post and untied; callers must test
        // for it before reading or setting an era.
        return e == hire ? static_cast<QComboBox*>(hireEra) : e == plain ? plainEra : nullptr;
    }

    // Zero stands for no era chosen, whether the lookup's key is null or the plain combo has no
    // current item. The lookup is tried first since it is a QComboBox too, and its key is read
    // through KeyValue().
    static int eraKey(const QComboBox* era)
    {
        if (auto* lookup = qobject_cast<const TKeyDBLookupComboBox*>(era))
            return lookup->KeyValue().isNull() ? 0 : lookup->KeyValue().toInt();
        return era->currentIndex() < 0 ? 0 : era->currentData().toInt();
    }

    // For the plain combo, a key that is not in the list makes findData return -1, which clears
    // the choice: key 4 selects index 1, key 9 selects nothing.
    static void setEra(QComboBox* era, int key)
    {
        if (auto* lookup = qobject_cast<TKeyDBLookupComboBox*>(era))
            lookup->SetKeyValue(key);
        else
            era->setCurrentIndex(era->findData(key));
    }

    static void focus(QWidget* w)
    {
        // Events are processed after the focus change so that whatever leaving the previous field
        // has posted is done before a test looks at the result.
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Declared before the window, so it is built first and destroyed last.
    test::EraFolder eras;
    std::unique_ptr<QDialog> window;
    // Owned by the dialog through Qt's parent link, like the widgets below; never delete them
    // here.
    TKeyDBLookupComboBox* hireEra;
    TKeyMaskEdit* hire;
    TKeyMaskEdit* birth;
    TKeyMaskEdit* post;
    TKeyMaskEdit* untied;
    QComboBox* plainEra;
    QLineEdit* plain;
    QLineEdit* other;
};

TEST_F(MaskedFields, AValueIsReadAlikeHoweverItArrivesOrRefusedWithTheValueHeld)
{
    const std::vector<Put> everyWay{Put::Typed, Put::TypedOneByOne, Put::Pasted, Put::Committed, Put::Keyed};
    // An era's name comes from a conversion, committed at once.
    const std::vector<Put> atOnce{Put::Typed, Put::Pasted, Put::Committed};
    const QString badHire = QStringLiteral("「入社年月日」には正しい日付を入力して下さい。");
    const QString badPlain = QStringLiteral("「扶養親族生年月日」には正しい日付を入力して下さい。");
    const QString badBirth = QStringLiteral("「生年月日」には正しい日付を入力して下さい。");
    const QString badPost = QStringLiteral("「郵便番号」には半角数字7桁を入力して下さい。");
    const QString badUntied = QStringLiteral("入力した値は有効ではありません。");
    const QString reiwa1 = QStringLiteral("01/05/01");
    // Both eras default to Reiwa, so only the row that types an era name has to give them:
    // 27/04/01 held under Heisei becomes 06/04/01 under Reiwa. An accepted row leaves the message
    // empty.
    const struct {
        QLineEdit* edit;
        QString held;
        QString text;
        QString shown;    // null: refused, the value held kept
        QString message;  // of a refusal
        std::vector<Put> ways;
        int heldEra = kReiwa;
        int eraAfter = kReiwa;
    } cases[] = {
        {hire, reiwa1, QStringLiteral("０６／０４／０１"), QStringLiteral("06/04/01"), {}, everyWay},
        {hire, reiwa1, QStringLiteral("０６０４０１"), QStringLiteral("06/04/01"), {}, everyWay},
        {hire, reiwa1, QStringLiteral("６／４／１"), QStringLiteral("06/04/01"), {}, everyWay},
        {hire, reiwa1, QStringLiteral("６．４．１"), QStringLiteral("06/04/01"), {}, everyWay},
        {hire, reiwa1, QStringLiteral("０６－０４－０１"), QStringLiteral("06/04/01"), {}, everyWay},
        {hire, reiwa1, QStringLiteral("6-4-1"), QStringLiteral("06/04/01"), {}, everyWay},
        {hire, reiwa1, QStringLiteral("０６／１３／０１"), {}, badHire, everyWay},
        {hire, reiwa1, QStringLiteral("ＡＢ"), {}, badHire, everyWay},
        {hire, QStringLiteral("27/04/01"), QStringLiteral("令和０６／０４／０１"), QStringLiteral("06/04/01"), {}, atOnce,
         kHeisei, kReiwa},
        {plain, reiwa1, QStringLiteral("０６／０４／０１"), QStringLiteral("06/04/01"), {}, everyWay},
        {plain, reiwa1, QStringLiteral("６．４．１"), QStringLiteral("06/04/01"), {}, everyWay},
        {plain, reiwa1, QStringLiteral("０６／１３／０１"), {}, badPlain, everyWay},
        {plain, reiwa1, QStringLiteral("ＡＢ"), {}, badPlain, everyWay},
        {birth, QStringLiteral("2015/04/01"), QStringLiteral("２０２４／０４／０１"), QStringLiteral("2024/04/01"), {}, everyWay},
        {birth, QStringLiteral("2015/04/01"), QStringLiteral("２０２４０４０１"), QStringLiteral("2024/04/01"), {}, everyWay},
        {birth, QStringLiteral("2015/04/01"), QStringLiteral("２０２４／４／１"), QStringLiteral("2024/04/01"), {}, everyWay},
        {birth, QStringLiteral("2015/04/01"), QStringLiteral("２０２４－４－１"), QStringLiteral("2024/04/01"), {}, everyWay},
        {birth, QStringLiteral("2015/04/01"), QStringLiteral("２０２４／１３／０１"), {}, badBirth, everyWay},
        {post, QStringLiteral("100-0001"), QStringLiteral("１２３－４５６７"), QStringLiteral("123-4567"), {}, everyWay},
        {post, QStringLiteral("100-0001"), QStringLiteral("１２３４５６７"), QStringLiteral("123-4567"), {}, everyWay},
        {post, QStringLiteral("100-0001"), QStringLiteral("１２３４"), {}, badPost, everyWay},
        {post, QStringLiteral("100-0001"), QStringLiteral("ＡＢ"), {}, badPost, everyWay},
        {untied, reiwa1, QStringLiteral("０６／０４／０１"), QStringLiteral("06/04/01"), {}, everyWay},
        {untied, reiwa1, QStringLiteral("０６０４０１"), QStringLiteral("06/04/01"), {}, everyWay},
        {untied, reiwa1, QStringLiteral("ＡＢ"), {}, badUntied, everyWay},
    };
    for (const auto& c : cases) {
        for (const Put how : c.ways) {
            const std::string what =
                c.edit->objectName().toStdString() + " " + test::putName(how) + " \"" + c.text.toStdString() + "\"";
            QComboBox* era = eraOf(c.edit);
            // The same widgets serve all rows, and the previous round may have changed both era
            // and text. The era-name row, for one, ends in Reiwa and must start its next way in
            // Heisei again.
            if (era)
                setEra(era, c.heldEra);
            c.edit->setText(c.held);
            focus(c.edit);
            // With the held value selected, the new text replaces it instead of going in at the
            // caret.
            c.edit->selectAll();
            // A new script for each round, made after the held value is set, so that only messages
            // from this entry and from leaving the field are counted.
            MsgScript script;
            test::putText(c.edit, c.text, how);
            // The value is judged once the field has been left, so the checks follow the focus
            // change.
            focus(other);
            const bool refused = c.shown.isNull();
            // Month 13 in hire, for example, is refused: the text is 01/05/01 again, the era is
            // still 5 and the message is badHire.
            EXPECT_EQ(c.edit->text().toStdString(), (refused ? c.held : c.shown).toStdString()) << what;
            if (era) {
                EXPECT_EQ(eraKey(era), refused ? c.heldEra : c.eraAfter) << what;
            }
            // value(0) gives an empty entry when nothing was shown, so for accepted rows this line
            // checks that no message text appeared.
            EXPECT_EQ(script.shown().value(0).text.toStdString(), c.message.toStdString()) << what;
        }
    }
}

TEST_F(MaskedFields, AClearedDateShowsNoEraOnceItIsLeft)
{
    // The cast gives both list elements one type, which the braced list needs.
    for (QLineEdit* date : {static_cast<QLineEdit*>(hire), plain}) {
        for (const bool byItsEra : {false, true}) {
            const std::string what = date->objectName().toStdString() + (byItsEra ? " left by its era" : "");
            QComboBox* era = eraOf(date);
            setEra(era, kHeisei);
            date->setText(QStringLiteral("27/04/01"));
            focus(date);
            date->selectAll();
            MsgScript script;
            QTest::keyClick(date, Qt::Key_Delete);
            // Era and date count as one entry: the era must survive the move to its own combo and
            // go only when focus reaches another field.
            if (byItsEra) {
                // Going to its own era is still entering the one date.
                focus(era);
                EXPECT_EQ(eraKey(era), kHeisei) << what;
            }
            focus(other);
            // Underscores are dropped so that one expected text, the bare separators, fits both
            // masks.
            EXPECT_EQ(funcDateTextOf(date->text()).remove(u'_').toStdString(), "//") << what;
            EXPECT_EQ(eraKey(era), 0) << what;
            // Checked besides the key, since the lookup's key comes from KeyValue() and says
            // nothing about the item on display.
            EXPECT_EQ(era->currentIndex(), -1) << what;
            EXPECT_EQ(script.count(), 0) << what;
        }
    }
    // A date read as none before a command leaves no era either.
    setEra(hireEra, kHeisei);
    hire->setText(QStringLiteral("27/04/01"));
    focus(hire);
    hire->selectAll();
    QTest::keyClick(hire, Qt::Key_Backspace);
    // Focus stays in hire here, so the read itself, not leaving the field, has to clear the era.
    EXPECT_TRUE(funcFocusedFieldRead());
    EXPECT_EQ(eraKey(hireEra), 0);
}

// Keys means the text is turned into characters for the mask and returned in keys; Whole and AsIs
// return none. The separator depends on the mask: a full-width full stop becomes a slash in
// 00/00/00 but is Whole in 000-0000, where the full-width hyphen-minus is taken.
TEST(MaskPut, EachCharacterIsTheKeyItsMaskTakesOrAValueReadWhole)
{
    const struct {
        const char* mask;
        int caret;
        QString text;
        MaskPut how;
        QString keys;
    } cases[] = {
        {"00/00/00;1; ", 0, QStringLiteral("０"), MaskPut::Keys, QStringLiteral("0")},
        {"00/00/00;1; ", 1, QStringLiteral("／"), MaskPut::Keys, QStringLiteral("/")},
        {"00/00/00;1; ", 4, QStringLiteral("．"), MaskPut::Keys, QStringLiteral("/")},
        {"00/00/00;1; ", 4, QStringLiteral("－"), MaskPut::Keys, QStringLiteral("/")},
        {"00/00/00;1; ", 4, QStringLiteral("\u2212"), MaskPut::Keys, QStringLiteral("/")},
        // past the last separator, the last one: the mask has no place for it
        {"00/00/00;1; ", 7, QStringLiteral("／"), MaskPut::Keys, QStringLiteral("/")},
        {"00/00/00;1; ", 0, QStringLiteral("\u3000"), MaskPut::Keys, QStringLiteral(" ")},
        {"00/00/00;1; ", 0, QStringLiteral("０６０４"), MaskPut::Keys, QStringLiteral("0604")},
        {"00/00/00;1; ", 0, QStringLiteral("０６／０４"), MaskPut::Whole, {}},
        {"00/00/00;1; ", 0, QStringLiteral("令和"), MaskPut::Whole, {}},
        {"00/00/00;1; ", 0, QStringLiteral("R"), MaskPut::Whole, {}},
        {"00/00/00;1; ", 0, QStringLiteral("："), MaskPut::Whole, {}},
        {"000-0000;1; ", 3, QStringLiteral("－"), MaskPut::Keys, QStringLiteral("-")},
        {"000-0000;1; ", 3, QStringLiteral("．"), MaskPut::Whole, {}},
        {"000-0000;1; ", 3, QStringLiteral("／"), MaskPut::Whole, {}},
        {"000-0000;1; ", 3, QStringLiteral("ー"), MaskPut::Whole, {}},
        {"00/00/00;1; ", 0, QStringLiteral("\r"), MaskPut::AsIs, {}},
        {"00/00/00;1; ", 0, QStringLiteral("\b"), MaskPut::AsIs, {}},
        {"00/00/00;1; ", 0, QString(), MaskPut::AsIs, {}},
        {"LL-00;1; ", 0, QStringLiteral("Ａ"), MaskPut::AsIs, {}},
        {"", 0, QStringLiteral("Ａ"), MaskPut::AsIs, {}},
    };
    for (const auto& c : cases) {
        TKeyMaskEdit edit;
        // The mask goes in before the caret, because an empty edit has no position 4 or 7 to put
        // it at.
        edit.SetEditMask(QString::fromLatin1(c.mask));
        edit.setCursorPosition(c.caret);
        // Starts empty each time, so the check below also proves that nothing is returned for
        // Whole and AsIs.
        QString keys;
        const MaskPut how = funcMaskPut(&edit, c.text, keys);
        const std::string what = std::string(c.mask) + " at " + std::to_string(c.caret) + " \"" + c.text.toStdString() + "\"";
        EXPECT_EQ(int(how), int(c.how)) << what;
        EXPECT_EQ(keys.toStdString(), c.keys.toStdString()) << what;
    }
}

// A key pressed: the mask's own key, a key with Ctrl, Alt or Meta (a
// mnemonic, a command) and any key into a read-only edit go in as the edit
// takes them.
TEST(MaskPut, AKeyPressedIsTakenAsItStandsWhereTheMaskNeedsNothingElse)
{
    // Full-width digits arrive with Qt::Key_unknown, so the answer has to come from the event's
    // text. The same text gives different answers by state: r alone is Whole, with Alt or Ctrl
    // AsIs, and in a read-only edit AsIs.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool readOnly;
        MaskPut how;
        QString keys;
    } cases[] = {
        {Qt::Key_1, Qt::NoModifier, QStringLiteral("1"), false, MaskPut::AsIs, {}},
        {Qt::Key_unknown, Qt::NoModifier, QStringLiteral("１"), false, MaskPut::Keys, QStringLiteral("1")},
        {Qt::Key_R, Qt::NoModifier, QStringLiteral("r"), false, MaskPut::Whole, {}},
        {Qt::Key_R, Qt::AltModifier, QStringLiteral("r"), false, MaskPut::AsIs, {}},
        {Qt::Key_R, Qt::ControlModifier, QStringLiteral("r"), false, MaskPut::AsIs, {}},
        {Qt::Key_unknown, Qt::NoModifier, QStringLiteral("１"), true, MaskPut::AsIs, {}},
        {Qt::Key_R, Qt::NoModifier, QStringLiteral("r"), true, MaskPut::AsIs, {}},
    };
    for (const auto& c : cases) {
        TKeyMaskEdit edit;
        edit.SetEditMask(QStringLiteral("00/00/00;1; "));
        edit.setReadOnly(c.readOnly);
        // The event is handed straight to the function and never sent to the edit, so only the
        // decision is tested.
        const QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.text);
        QString keys;
        const MaskPut how = funcMaskKeyPut(&edit, &press, keys);
        // Several rows share the same text, so the label adds the read-only state and the
        // modifiers.
        const std::string what = c.text.toStdString() + (c.readOnly ? " read-only" : "") + " " + std::to_string(int(c.modifiers));
        EXPECT_EQ(int(how), int(c.how)) << what;
        EXPECT_EQ(keys.toStdString(), c.keys.toStdString()) << what;
    }
}

}  // namespace
