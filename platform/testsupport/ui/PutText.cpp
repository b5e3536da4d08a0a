/*
 * Simulates text entry by sending key and input method events straight to widgets. putText picks
 * the way: the typed and keyed ones go through typeKeys, which follows the focus, while the others
 * send to target, a paste after filling the clipboard.
 */
#include "platform/testsupport/ui/PutText.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

namespace wd::test {

namespace {

void sendKey(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent e(type, key, modifiers, text);
    QApplication::sendEvent(target, &e);
}

// For aあい, a goes as a key press and release, then あい as one commit, or as two with oneByOne; with
// allKeys all three go as keys. Stops when no widget has the focus.
void typeKeys(const QString& text, bool oneByOne, bool allKeys = false)
{
    for (qsizetype i = 0; i < text.size();) {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            return;
        if (text.at(i).unicode() < 0x80 || allKeys) {
            const QChar c = text.at(i++);
            // Qt's codes for letters are those of the capitals, so a gives Key_A; the text sent
            // keeps its case.
            const int key = c.unicode() < 0x80 ? c.toUpper().unicode() : int(Qt::Key_unknown);
            sendKey(target, QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            // The press may have moved the focus, and the release goes where it is now.
            if (QWidget* now = QApplication::focusWidget())
                sendKey(now, QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            continue;
        }
        // A surrogate pair is one character and stays in one commit.
        qsizetype end = i + (text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1);
        while (!oneByOne && end < text.size() && text.at(end).unicode() >= 0x80)
            ++end;
        QInputMethodEvent commit;
        commit.setCommitString(text.mid(i, end - i));
        QApplication::sendEvent(target, &commit);
        i = end;
    }
}

}  // namespace

const char* putName(Put how)
{
    switch (how) {
    case Put::Typed: return "typed";
    case Put::TypedOneByOne: return "typed one by one";
    case Put::Pasted: return "pasted";
    case Put::Committed: return "committed";
    case Put::Composing: return "composing";
    case Put::Keyed: return "keyed";
    }
    return "";
}

void putText(QWidget* target, const QString& text, Put how)
{
    switch (how) {
    case Put::Typed:
    case Put::TypedOneByOne:
        typeKeys(text, how == Put::TypedOneByOne);
        break;
    case Put::Keyed:
        typeKeys(text, true, true);
        break;
    case Put::Pasted:
        // Ctrl+V as a keyboard sends it, with its control character.
        QApplication::clipboard()->setText(text);
        sendKey(target, QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
        sendKey(target, QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
        break;
    case Put::Committed: {
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(target, &e);
        break;
    }
    case Put::Composing: {
        // The text is given as preedit with no commit string, so it stays uncommitted.
        QInputMethodEvent e(text, {});
        QApplication::sendEvent(target, &e);
        break;
    }
    }
}

}  // namespace wd::test
