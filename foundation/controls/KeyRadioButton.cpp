#include "foundation/controls/KeyRadioButton.h"

#include <QKeyEvent>

namespace wd {

TKeyRadioButton::TKeyRadioButton(QWidget* parent) : QRadioButton(parent) {}

void TKeyRadioButton::keyPressEvent(QKeyEvent* e)
{
    // The key is taken before the button's own handling, so Enter and the
    // arrows with their style set never press the window's default button
    // nor step among sibling buttons.
    std::unique_ptr<QKeyEvent> replacement;
    if (keyRules(this, e, Judge::AsArrived, replacement)) {
        e->accept();
        return;
    }
    QRadioButton::keyPressEvent(replacement ? replacement.get() : e);
}

void TKeyRadioButton::keyReleaseEvent(QKeyEvent* e)
{
    QRadioButton::keyReleaseEvent(e);
    keyUpHandler(this, e);
}

void TKeyRadioButton::focusInEvent(QFocusEvent* e)
{
    QRadioButton::focusInEvent(e);
    if (funcIsEnterExit(e))
        enterHandler(this);
}

void TKeyRadioButton::focusOutEvent(QFocusEvent* e)
{
    QRadioButton::focusOutEvent(e);
    if (funcIsEnterExit(e))
        exitHandler(this);
}

void TKeyRadioButton::paintEvent(QPaintEvent* e)
{
    QRadioButton::paintEvent(e);
    procPaintButtonFocusFrame(this, true);
}

}  // namespace wd
