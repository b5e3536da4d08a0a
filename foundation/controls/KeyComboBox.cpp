/*
 * Runs a combo box's keys through the shared key rules before Qt acts on them, and calls the enter
 * and exit handlers only for focus changes that funcIsEnterExit accepts. Key releases, focus
 * changes and painting go to QComboBox first, so the added handling runs after Qt's own.
 */
#include "foundation/controls/KeyComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace wd {

TKeyComboBox::TKeyComboBox(QWidget* parent) : QComboBox(parent) {}

void TKeyComboBox::showPopup()
{
    if (DropDownWidth > 0)
        view()->setMinimumWidth(DropDownWidth);
    QComboBox::showPopup();
}

void TKeyComboBox::keyPressEvent(QKeyEvent* e)
{
    // Keys reach the box itself only while its list is closed.
    std::unique_ptr<QKeyEvent> replacement;
    if (keyRules(this, e, Judge::AsArrived, replacement)) {
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(replacement ? replacement.get() : e);
}

void TKeyComboBox::keyReleaseEvent(QKeyEvent* e)
{
    QComboBox::keyReleaseEvent(e);
    keyUpHandler(this, e);
}

void TKeyComboBox::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    if (funcIsEnterExit(e))
        enterHandler(this);
}

void TKeyComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    if (funcIsEnterExit(e))
        exitHandler(this);
}

void TKeyComboBox::paintEvent(QPaintEvent* e)
{
    QComboBox::paintEvent(e);
    // Drawn after the box, so that the frame lies on top.
    procPaintFocusFrame(this, rect());
}

}  // namespace wd
