#include "foundation/controls/KeyCheckBox.h"

#include <QKeyEvent>

namespace wd {

TKeyCheckBox::TKeyCheckBox(QWidget* parent) : QCheckBox(parent) {}

void TKeyCheckBox::keyPressEvent(QKeyEvent* e)
{
    // The key is taken before the button's own handling, so Enter and the
    // arrows with their style set never press the window's default button
    // nor step among sibling buttons.
    std::unique_ptr<QKeyEvent> replacement;
    if (keyRules(this, e, Judge::AsArrived, replacement)) {
        e->accept();
        return;
    }
    QCheckBox::keyPressEvent(replacement ? replacement.get() : e);
}

void TKeyCheckBox::keyReleaseEvent(QKeyEvent* e)
{
    QCheckBox::keyReleaseEvent(e);
    keyUpHandler(this, e);
}

void TKeyCheckBox::focusInEvent(QFocusEvent* e)
{
    QCheckBox::focusInEvent(e);
    if (funcIsEnterExit(e))
        enterHandler(this);
}

void TKeyCheckBox::focusOutEvent(QFocusEvent* e)
{
    QCheckBox::focusOutEvent(e);
    if (funcIsEnterExit(e))
        exitHandler(this);
}

void TKeyCheckBox::paintEvent(QPaintEvent* e)
{
    QCheckBox::paintEvent(e);
    procPaintButtonFocusFrame(this, false);
}

}  // namespace wd
