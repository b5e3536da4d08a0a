// What an operator puts into a field of a window: a text typed key by key
// (what is not plain ASCII comes as the input method commits it, a run
// at once) or pasted
// from the clipboard with Ctrl+V, over the field's whole text.
#pragma once

#include "foundation/core/MsgScript.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace wd::masters::test {

enum class Put { Typed, Pasted };

inline const char* putName(Put how)
{
    return how == Put::Typed ? "typed" : "pasted";
}

// A stored value as text: numbers without an exponent.
inline QString storedText(const QVariant& v)
{
    return v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString();
}

inline void putInto(QWidget* w, const QString& text, Put how)
{
    w->setFocus();
    QCoreApplication::processEvents();
    if (auto* line = qobject_cast<QLineEdit*>(w))
        line->selectAll();
    if (how == Put::Pasted) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        return;
    }
    // An input method commits what it converted at once.
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i).unicode() < 0x80) {
            QTest::keyClick(w, text.at(i++).toLatin1());
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text.at(end).unicode() >= 0x80)
            ++end;
        QInputMethodEvent commit;
        commit.setCommitString(text.mid(i, end - i));
        QApplication::sendEvent(w, &commit);
        i = end;
    }
}

// A value put into a field, and what must come of it when the window saves.
struct HostileCase {
    int gengo;  // 0 era years, 1 Western years
    const char* field;
    QString text;
    Put how;
    QString stored;   // null: the value stored before stays
    QString message;  // the first box shown; empty: none
};

// Puts the case's text into target (on its page), lets save run (false:
// the window refused) and checks the first box shown and the value stored.
// A refused save gets target's text back and saves again, so that the next
// case starts from a saved window.
inline void checkHostileCase(const HostileCase& c, QTabWidget* pages, QLineEdit* target, const MsgScript& script,
                             const std::function<QString()>& stored, const std::function<bool()>& save)
{
    const std::string what = c.field + std::string(" ") + putName(c.how) + " " + c.text.toStdString();
    for (int page = 0; page < pages->count(); ++page)
        if (pages->widget(page)->isAncestorOf(target))
            pages->setCurrentIndex(page);
    const QString before = stored();
    const QString shownBefore = target->text();
    const int boxes = script.count();
    putInto(target, c.text, c.how);
    const bool saved = save();
    const QList<MsgScript::Shown> shown = script.shown().mid(boxes);
    if (c.message.isEmpty())
        EXPECT_TRUE(shown.isEmpty()) << what << ": " << shown.value(0).text.toStdString();
    else
        EXPECT_EQ(shown.value(0).text.toStdString(), c.message.toStdString()) << what;
    const QString expected = c.stored.isNull() ? before : c.stored;
    EXPECT_EQ(stored().toStdString(), expected.toStdString()) << what;
    if (!saved) {
        target->setText(shownBefore);
        ASSERT_TRUE(save()) << what;
        EXPECT_EQ(stored().toStdString(), expected.toStdString()) << what << " (after the refusal)";
    }
}

}  // namespace wd::masters::test
