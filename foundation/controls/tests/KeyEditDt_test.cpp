// The amount edit: typing over the value, the sign, Esc, the digit limit,
// the formatting of the shown text and the value read back.
#include "foundation/controls/KeyEditDt.h"
#include "foundation/controls/NumericKeys.h"
#include "foundation/core/MsgScript.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace wd;

namespace {

// An amount edit between two plain edits in an active window.
struct Form {
    // Qt builds the tab chain in order of creation, so the three edits must be made in this order
    // for Enter and the arrows to go before, edit, after. The window owns all three; the pointers
    // below need no delete.
    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        before = new TKeyEdit(&window);
        edit = new TKeyEditDt(&window);
        after = new TKeyEdit(&window);
        layout->addWidget(before);
        layout->addWidget(edit);
        layout->addWidget(after);
        // Calculator style is what brings the commas into the shown text. A test that wants bare
        // digits switches it off again.
        edit->SetCalcuStyle(true);
        edit->SetAlignment(taRightJustify);
    }
    // Focus events and focusWidget() depend on the window being active, so a test calls this
    // before enter(). A failed ASSERT returns from this function alone; the test itself goes on.
    void show()
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Goes in with Enter from the edit before, as an operator would, not by setFocus() on the
    // amount edit. The first key typed afterwards replaces the whole value. It can be called again
    // later in a test to start over with that state.
    void enter()
    {
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), edit);
    }
    void type(const char* keys) { QTest::keyClicks(edit, QString::fromLatin1(keys)); }

    QWidget window;
    TKeyEdit* before;
    TKeyEditDt* edit;
    TKeyEdit* after;
};

TEST(KeyEditDt, TypingOverTheValueTheSignAndEsc)
{
    Form f;
    f.edit->FocusColor = QColor(255, 255, 192);
    f.edit->SetValue(Currency::fromYen(12000));
    EXPECT_EQ(f.edit->text(), "12,000");
    f.show();
    // Read before the focus arrives, because entering changes the Base colour and the last check
    // needs the old one.
    const QColor plain = f.edit->palette().color(QPalette::Base);
    f.enter();
    EXPECT_EQ(f.edit->palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_EQ(f.edit->selectedText(), "12,000");

    // One input on the same field: keys are typed when given, otherwise the single key is sent and
    // the Qt::Key of a typing step is ignored.
    struct Step {
        const char* keys;
        Qt::Key key;
        const char* shown;
    };
    // Each step starts from the text the last one left. The first digit typed after entering or
    // after Esc replaces 12,000; a minus typed behind the digits turns the sign over, so two of
    // them cancel out. The last step types eleven digits and shows ten: with no limit set, the
    // eleventh is dropped.
    const Step steps[] = {
        {"5", Qt::Key_unknown, "5"},
        {"000", Qt::Key_unknown, "5,000"},
        {"-", Qt::Key_unknown, "-5,000"},
        {"-", Qt::Key_unknown, "5,000"},
        {nullptr, Qt::Key_Escape, "12,000"},
        {"3", Qt::Key_unknown, "3"},
        {nullptr, Qt::Key_Escape, "12,000"},
        {"12345678901", Qt::Key_unknown, "1,234,567,890"},
    };
    for (const Step& s : steps) {
        if (s.keys)
            f.type(s.keys);
        else
            QTest::keyClick(f.edit, s.key);
        EXPECT_EQ(f.edit->text(), QString::fromLatin1(s.shown)) << (s.keys ? s.keys : "key");
    }
    // The value and Text() come from the number behind the commas, so 1,234,567,890 reads back as
    // 1234567890.
    EXPECT_EQ(f.edit->GetValue(), Currency::fromYen(1234567890));
    EXPECT_EQ(f.edit->Text(), "1234567890");

    // Leaving restores the colour.
    QTest::keyClick(f.edit, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.after);
    EXPECT_EQ(f.edit->palette().color(QPalette::Base), plain);
}

TEST(KeyEditDt, EmptiedFieldShowsZeroAndTheNextDigitReplacesIt)
{
    Form f;
    f.edit->SetValue(Currency::fromYen(7));
    f.show();
    f.enter();
    // Takes the selection off, so that Backspace works on the digit 7 before the caret and not on
    // a selected text.
    f.edit->end(false);
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    EXPECT_EQ(f.edit->text(), "0");
    f.type("4");
    // The 0 standing in for an empty field does not count as a typed digit: the result is 4,
    // neither 04 nor 40.
    EXPECT_EQ(f.edit->text(), "4");

    // Delete empties the field; releasing the key shows "0", selected.
    f.edit->selectAll();
    // Press and release are sent apart because the text between them matters. keyClick() would
    // send both, and the empty state could not be seen.
    QTest::keyPress(f.edit, Qt::Key_Delete);
    EXPECT_EQ(f.edit->text(), "");
    QTest::keyRelease(f.edit, Qt::Key_Delete);
    EXPECT_EQ(f.edit->text(), "0");
    EXPECT_EQ(f.edit->selectedText(), "0");
    f.type("9");
    EXPECT_EQ(f.edit->text(), "9");
}

TEST(KeyEditDt, DigitLimit)
{
    struct Case {
        int maxDigit;
        const char* keys;
        bool caretAtStart;  // after the keys, one more "4" at the start
        const char* shown;
    };
    // Row two: a 4 put before 123 makes 4123, and the limit of three keeps the first three digits,
    // 412. A limit of 0 does not mean unlimited but gives ten digits, and the sign is not counted
    // among them. A limit of 20 is held down to fourteen digits.
    const Case cases[] = {
        {3, "1234", false, "123"},
        {3, "123", true, "412"},
        {0, "123456789012", false, "1,234,567,890"},
        {0, "-123456789012", false, "-1,234,567,890"},
        {20, "1234567890123456", false, "12,345,678,901,234"},
    };
    for (const Case& c : cases) {
        // A new form for each case, so that no limit, text or typing state is carried over from
        // the case before.
        Form f;
        f.edit->SetMaxDigit(c.maxDigit);
        f.show();
        f.enter();
        f.type(c.keys);
        if (c.caretAtStart) {
            // Moves the caret before the first digit without selecting, so the 4 is inserted and
            // does not replace the text.
            f.edit->home(false);
            f.type("4");
        }
        EXPECT_EQ(f.edit->text(), QString::fromLatin1(c.shown)) << c.maxDigit << " " << c.keys;
    }
}

TEST(KeyEditDt, CaretKeepsItsPlaceFromTheRightWhileCommasMove)
{
    Form f;
    f.edit->SetValue(Currency::fromYen(1234));
    f.show();
    f.enter();
    // Moving the caret drops the selection, yet the next key still replaces the whole value. The
    // replacing hangs on the field having just been entered, not on what is selected.
    f.edit->setCursorPosition(3);  // 1,2|34
    f.type("5");                    // first key replaces everything
    EXPECT_EQ(f.edit->text(), "5");
    f.type("67");
    f.edit->setCursorPosition(1);  // 5|67
    f.type("9");
    EXPECT_EQ(f.edit->text(), "5,967");
    // Two digits stood right of the caret before the 9 went in, and two must stand there after it:
    // length 5 less 2 gives 3. Counting from the left would give 2 and put the caret before the 9,
    // because the new comma shifts it.
    EXPECT_EQ(f.edit->cursorPosition(), 3);  // 5,9|67
}

TEST(KeyEditDt, SignOnlyInMinusMode)
{
    Form f;
    // dtMinusMode is left out, so the field holds amounts without a sign.
    f.edit->SetOptions({dtCammaMode});
    f.edit->SetText("-50");
    // Text and values set by the program lose their sign here, while a typed minus is kept in the
    // text for the check on leaving.
    EXPECT_EQ(f.edit->text(), "50");
    f.edit->SetValue(Currency::fromYen(-50));
    EXPECT_EQ(f.edit->text(), "50");
    f.show();
    f.enter();
    f.type("12");
    EXPECT_EQ(f.edit->text(), "12");
    // A sign the field does not take stays as typed, to be refused whole
    // (below), never dropped from the number.
    f.type("-");
    EXPECT_EQ(f.edit->text(), "12-");
}

// Keys that are no part of a number of the field stay in the text as typed;
// leaving the field tells the operator and brings back the value it had,
// never the remaining digits as another amount.
TEST(KeyEditDt, TypedTextThatIsNoNumberIsRefusedWholeOnLeaving)
{
    // What is typed over 50,000, whether the field takes a sign, the text after leaving, and
    // whether a message is expected.
    struct Case {
        const char* keys;
        bool minus;
        const char* shown;  // after leaving
        bool told;
    };
    // The same -5 is refused or kept depending on the sign option. In the fourth row \b is typed
    // as Backspace and takes the letter back, so 12 is left and nothing is told. A comma typed by
    // hand belongs to the number.
    const Case cases[] = {
        {"12.5", true, "50,000", true}, {"1e5", true, "50,000", true},  {"-5", false, "50,000", true},
        {"12a\b", true, "12", false},   {"-5", true, "-5", false},     {"1,234", true, "1,234", false},
    };
    for (const Case& c : cases) {
        Form f;
        f.edit->SetOptions(c.minus ? TOptions{dtCammaMode, dtMinusMode} : TOptions{dtCammaMode});
        f.edit->SetValue(Currency::fromYen(50000));
        int exits = 0;
        // Counts how often the window's handler runs; a refused text must not reach it.
        f.edit->OnExit = [&](QObject*) { ++exits; };
        f.show();
        f.enter();
        f.type(c.keys);
        // Set up before the focus moves, since leaving the field is what brings up the message.
        MsgScript script;
        f.after->setFocus();
        // Leaving may queue further work, and that work may queue more, so the loop is run twice
        // before the text, the message and the focus are checked.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(f.edit->text(), QString::fromLatin1(c.shown)) << c.keys;
        EXPECT_EQ(script.count(), c.told ? 1 : 0) << c.keys;
        if (c.told) {
            EXPECT_EQ(script.shown().value(0).text, QStringLiteral("数値を入力して下さい。")) << c.keys;
            EXPECT_EQ(exits, 0) << c.keys;
            EXPECT_EQ(QApplication::focusWidget(), f.edit) << c.keys;
        }
    }
}

TEST(KeyEditDt, ShownTextTextAndValue)
{
    struct Case {
        TOptions options;
        bool calcuStyle;
        qint64 value;
        const char* shown;
        const char* text;
    };
    // Commas need both dtCammaMode and calculator style. The bracket of dtKakkoMode is an opening
    // one in front of the sign, as in (-1,234,567. Text() carries neither bracket nor commas.
    const Case cases[] = {
        {{dtCammaMode, dtMinusMode}, true, -1234567, "-1,234,567", "-1234567"},
        {{dtCammaMode, dtMinusMode}, false, -1234567, "-1234567", "-1234567"},
        {{dtCammaMode, dtMinusMode, dtKakkoMode}, true, 1234, "(1,234", "1234"},
        {{dtCammaMode, dtMinusMode, dtKakkoMode}, true, -1234567, "(-1,234,567", "-1234567"},
        {{}, true, -1234567, "1234567", "1234567"},
        {{dtCammaMode}, true, 0, "0", "0"},
        {{dtCammaMode}, true, 999, "999", "999"},
        {{dtCammaMode}, true, 1000, "1,000", "1000"},
    };
    for (const Case& c : cases) {
        TKeyEditDt edit;
        edit.SetOptions(c.options);
        edit.SetCalcuStyle(c.calcuStyle);
        edit.SetValue(Currency::fromYen(c.value));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown)) << c.value;
        EXPECT_EQ(edit.Text(), QString::fromLatin1(c.text)) << c.value;
        // Without dtMinusMode the sign is gone for good: -1234567 is shown and read back as
        // 1234567.
        const qint64 expected = c.options.has(dtMinusMode) ? c.value : std::abs(c.value);
        EXPECT_EQ(edit.GetValue(), Currency::fromYen(expected)) << c.value;
    }

    // Switching calculator style re-formats what is shown.
    TKeyEditDt edit;
    edit.SetText("0012345");
    // Leading zeros go at once, and a newly made edit shows no commas until the style is switched
    // on.
    EXPECT_EQ(edit.text(), "12345");
    edit.SetCalcuStyle(true);
    EXPECT_EQ(edit.text(), "12,345");
    edit.SetCalcuStyle(false);
    EXPECT_EQ(edit.text(), "12345");
    // A fraction is shown as whole yen, halves away from zero.
    edit.SetValue(Currency::fromRaw(125000));
    // Ten thousand raw units make one yen, so 125000 is 12.5 yen and shows as 13.
    EXPECT_EQ(edit.text(), "13");
    edit.SetValue(Currency::fromRaw(-125000));
    EXPECT_EQ(edit.text(), "-13");
}

TEST(KeyEditDt, FormatRoutines)
{
    TKeyEditDt edit;
    edit.SetOptions({dtCammaMode, dtMinusMode, dtKakkoMode});
    struct Case {
        const char* in;
        const char* numCheck;
        const char* signChange;
        const char* delFormat;
    };
    // NumCheck() boils a text down to its number: it drops the bracket, commas, letters and
    // leading zeros, keeps a minus found after a zero, and gives 0 for no digits. SignChange()
    // puts in or takes out the minus behind a leading bracket and leaves other characters alone,
    // though -0 becomes 0. DelFormat() strips bracket and commas and nothing else, so 007 and
    // 1a2b3 come back as they were.
    const Case cases[] = {
        {"", "0", "", ""},
        {"007", "7", "-007", "007"},
        {"-0", "0", "0", "-0"},
        {"0-5", "-5", "-0-5", "0-5"},
        {"(0-5", "-5", "(-0-5", "0-5"},
        {"(1,234", "1234", "(-1,234", "1234"},
        {"(-1,234", "-1234", "(1,234", "-1234"},
        {"1a2b3", "123", "-1a2b3", "1a2b3"},
        {"-", "-", "", "-"},
        {"(", "0", "(-", ""},
    };
    for (const Case& c : cases) {
        const QString in = QString::fromLatin1(c.in);
        EXPECT_EQ(edit.NumCheck(in), QString::fromLatin1(c.numCheck)) << c.in;
        EXPECT_EQ(edit.SignChange(in, u'-'), QString::fromLatin1(c.signChange)) << c.in;
        EXPECT_EQ(edit.DelFormat(in), QString::fromLatin1(c.delFormat)) << c.in;
    }
    EXPECT_EQ(edit.AddFormat("-1234567"), "(-1,234,567");
    // An empty text stays empty: no bracket and no 0 is added.
    EXPECT_EQ(edit.AddFormat(""), "");
}

TEST(KeyEditDt, ExitHandlerSeesTheTextAsTyped)
{
    Form f;
    QString seen;
    // Starts at one yen, so a handler that did not run cannot pass for one that read zero.
    Currency valueSeen = Currency::fromYen(1);
    f.edit->OnExit = [&](QObject*) {
        seen = f.edit->text();
        valueSeen = f.edit->GetValue();
    };
    f.show();
    f.enter();
    f.type("-");
    EXPECT_EQ(f.edit->text(), "-");
    QTest::keyClick(f.edit, Qt::Key_Return);
    // OnExit runs before the field tidies its text: the handler still finds the lone minus, which
    // reads as zero, and the 0 is put in afterwards. No message stands in the way of a lone sign
    // here.
    EXPECT_EQ(seen, "-");
    EXPECT_EQ(valueSeen, Currency());
    EXPECT_EQ(f.edit->text(), "0");
}

TEST(KeyEditDt, KeyPressHandlerAppliesLimitsThroughTheKeyFilter)
{
    // The screens hold a field to a range by refusing keys in its key-press
    // handler.
    Form f;
    f.edit->SetCalcuStyle(false);
    Currency value;
    // Runs before the character goes in, and a key set to the null QChar is dropped. The filter
    // works out the number the key would make, stores it in value and refuses it outside 0 to 99:
    // a 3 after 12 would make 123.
    f.edit->OnKeyPress = [&](QObject*, QChar& key) {
        if (!funcKeyNumInput(key, f.edit, value, Currency(), Currency::fromYen(99)))
            key = QChar();
    };
    f.edit->SetValue(Currency::fromYen(40));
    f.show();
    f.enter();
    f.type("12");
    EXPECT_EQ(f.edit->text(), "12");
    EXPECT_EQ(value, Currency::fromYen(12));
    f.type("3");
    EXPECT_EQ(f.edit->text(), "12");
    // Selects the 2, so the 7 gives 17. The filter has to reckon with the selection; adding the
    // digit to the whole text would make a three-digit number and refuse it.
    f.edit->setSelection(1, 1);
    f.type("7");
    EXPECT_EQ(f.edit->text(), "17");
    EXPECT_EQ(value, Currency::fromYen(17));
}

TEST(KeyEditDt, ArrowsAndEnterMoveByKeyStyles)
{
    Form f;
    // Only the middle edit gets these styles; how the focus leaves the other two is up to their
    // own.
    f.edit->KeyStyles = {ksEnter, ksUp, ksDown};
    f.show();
    f.enter();
    QTest::keyClick(f.edit, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f.after);
    f.enter();
    QTest::keyClick(f.edit, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), f.before);

    // Without ksEnter, Enter stays in the field and is used up.
    f.enter();
    f.edit->KeyStyles = {};
    QTest::keyClick(f.edit, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.edit);
    // Enter must not touch the text either: the field still shows the 0 it had without a value.
    EXPECT_EQ(f.edit->text(), "0");
}

// Text put in at once (pasted or committed by the input method) is read as
// the number it shows or refused with a message; it never wraps around, is
// never cut, and full-width digits never become 0.
TEST(KeyEditDt, PastedTextIsTheNumberItShowsOrRefused)
{
    struct Case {
        const char* what;
        QString pasted;
        int maxDigit;
        bool minus;
        QString shown;  // "" when refused
    };
    // Commas, surrounding blanks and leading zeros do not count towards the limit, so 000123 fits
    // three digits. A number over the limit is refused whole: 10000000 in seven digits does not
    // become 1,000,000. A minus in a field without a sign is refused too, unlike in SetText(),
    // which drops it.
    const Case cases[] = {
        {"plain", QStringLiteral("300000"), 7, true, QStringLiteral("300,000")},
        {"with commas", QStringLiteral("1,234,567"), 7, true, QStringLiteral("1,234,567")},
        {"full width", QStringLiteral("３００，０００"), 7, true, QStringLiteral("300,000")},
        {"full-width days", QStringLiteral("２１"), 2, false, QStringLiteral("21")},
        {"full-width minus", QStringLiteral("－５００"), 7, true, QStringLiteral("-500")},
        {"minus sign", QStringLiteral("\u2212500"), 7, true, QStringLiteral("-500")},
        {"blanks around", QStringLiteral(" 42 "), 7, true, QStringLiteral("42")},
        {"leading zeros", QStringLiteral("000123"), 3, true, QStringLiteral("123")},
        {"at the limit", QStringLiteral("9999999"), 7, true, QStringLiteral("9,999,999")},
        {"one digit too many", QStringLiteral("10000000"), 7, true, QString()},
        {"10^15 in 7 digits", QStringLiteral("1000000000000000"), 7, true, QString()},
        {"20 digits", QStringLiteral("12345678901234567890"), 14, true, QString()},
        {"negative days", QStringLiteral("-3"), 2, false, QString()},
        {"letters", QStringLiteral("12a"), 7, true, QString()},
        {"decimal", QStringLiteral("1.5"), 7, true, QString()},
        {"lone sign", QStringLiteral("-"), 7, true, QString()},
        {"empty", QString(), 7, true, QString()},
    };
    for (const Case& c : cases) {
        Form f;
        f.edit->SetMaxDigit(c.maxDigit);
        f.edit->SetOptions(c.minus ? TOptions{dtCammaMode, dtMinusMode} : TOptions{dtCammaMode});
        // The value that must still stand after a refusal.
        f.edit->SetValue(Currency::fromYen(5));
        f.show();
        f.enter();
        QGuiApplication::clipboard()->setText(c.pasted);
        MsgScript script;
        // Sent as the key sequence, so the paste takes the operator's way through the field's key
        // handling.
        QTest::keySequence(f.edit, QKeySequence::Paste);
        if (c.shown.isEmpty()) {
            EXPECT_EQ(f.edit->text(), "5") << c.what;
            EXPECT_EQ(script.count(), 1) << c.what;
        } else {
            EXPECT_EQ(f.edit->text(), c.shown) << c.what;
            EXPECT_EQ(script.count(), 0) << c.what;
        }
        QTest::keyClick(f.edit, Qt::Key_Return);  // leaving keeps what was put in
        EXPECT_EQ(f.edit->text(), c.shown.isEmpty() ? QStringLiteral("5") : c.shown) << c.what;
    }
}

TEST(KeyEditDt, InputMethodDigitsAndTypedFullWidthDigitsCount)
{
    Form f;
    f.edit->SetMaxDigit(7);
    f.show();
    f.enter();
    QInputMethodEvent commit;
    // An input method delivers finished text as a commit string and not as key presses, so the
    // field has to read it on this path as well.
    commit.setCommitString(QStringLiteral("２４"));
    QApplication::sendEvent(f.edit, &commit);
    EXPECT_EQ(f.edit->text(), "24");
    QTest::keyClick(f.edit, Qt::Key_Return);
    // Left and entered again, so that the next digit replaces 24 and is not added to it.
    f.enter();
    for (const QString& key : {QStringLiteral("３"), QStringLiteral("０")}) {
        // A full-width digit has no key code of its own, so the code is 0 and the character
        // travels in the event's text, which the field must go by.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QApplication::sendEvent(f.edit, &press);
    }
    EXPECT_EQ(f.edit->text(), "30");
    // Text set by the program never wraps round either.
    f.edit->SetText(QStringLiteral("99999999999999999999"));
    // Twenty digits do not fit a 64-bit integer. The check asks for a positive value and fixes no
    // particular one.
    EXPECT_GT(f.edit->GetValue(), Currency());
}

}  // namespace
