/*
 * Runs a key through the family's rules before the list handles it, and gives the list only what
 * the rules leave. mayLeave() says from the current row whether Up or Down may go out of the list.
 */
#include "foundation/controls/KeyListBox.h"

#include <QKeyEvent>

namespace wd {

TKeyListBox::TKeyListBox(QWidget* parent) : QListWidget(parent) {}

bool TKeyListBox::mayLeave(int key) const
{
    // An empty list stands at -1, which is also count - 1: Down leaves it,
    // Up does not.
    if (key == Qt::Key_Up)
        return currentRow() == 0;
    if (key == Qt::Key_Down)
        return currentRow() == count() - 1;
    return true;
}

void TKeyListBox::keyPressEvent(QKeyEvent* e)
{
    // Owns the substitute key until the end of the function, so it outlives the list's handling of
    // it.
    std::unique_ptr<QKeyEvent> replacement;
    if (keyRules(this, e, Judge::AsArrived, replacement)) {
        e->accept();
        return;
    }
    QListWidget::keyPressEvent(replacement ? replacement.get() : e);
}

void TKeyListBox::keyReleaseEvent(QKeyEvent* e)
{
    QListWidget::keyReleaseEvent(e);
    keyUpHandler(this, e);
}

void TKeyListBox::focusInEvent(QFocusEvent* e)
{
    QListWidget::focusInEvent(e);
    if (funcIsEnterExit(e))
        enterHandler(this);
}

void TKeyListBox::focusOutEvent(QFocusEvent* e)
{
    QListWidget::focusOutEvent(e);
    if (funcIsEnterExit(e))
        exitHandler(this);
}

}  // namespace wd
