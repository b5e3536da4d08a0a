// A field of a window filled as an operator fills it: focused, its whole
// text selected, then a text typed or pasted over it.
#pragma once

#include "foundation/core/MsgScript.h"
#include "platform/testsupport/ui/PutText.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace wd::masters::test {

using wd::test::Put;
using wd::test::putName;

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
    // Typed keys go where the focus is: the field must have it.
    if (how == Put::Typed) {
        ASSERT_EQ(QApplication::focusWidget(), w) << w->objectName().toStdString();
    }
    wd::test::putText(w, text, how);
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
