/*
 * Shows a record's field as text and writes the edited text back. DataChange loads the field,
 * UpdateData stores it, and Qt's modified flag tells in between whether the user has edited it.
 */
#include "foundation/controls/KeyDBEdit.h"

#include <QKeyEvent>

namespace wd {

TKeyDBEdit::TKeyDBEdit(QWidget* parent) : QLineEdit(parent) {}

void TKeyDBEdit::SetFieldValue(const QString& value)
{
    fieldValue_ = value;
    setText(value);
    setModified(false);
}

void TKeyDBEdit::DataChange()
{
    const db::Field f = BoundField();
    // An invalid field shows as empty text.
    SetFieldValue(f.isValid() ? f.asString() : QString());
}

void TKeyDBEdit::UpdateData()
{
    const db::Field f = BoundField();
    if (f.isValid())
        f.setAsString(text());
}

void TKeyDBEdit::keyPressEvent(QKeyEvent* e)
{
    std::unique_ptr<QKeyEvent> replacement;
    if (keyRules(this, e, Judge::AsArrived, replacement)) {
        e->accept();
        return;
    }
    const QKeyEvent* k = replacement ? replacement.get() : e;
    if (k->key() == Qt::Key_Escape) {
        // Both ways end in SetFieldValue, which also clears the modified flag, so the edit no
        // longer counts as changed. Selecting the text lets the next typed key replace it.
        if (DataSource())
            DataChange();
        else
            SetFieldValue(fieldValue_);
        selectAll();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(replacement ? replacement.get() : e);
}

void TKeyDBEdit::keyReleaseEvent(QKeyEvent* e)
{
    QLineEdit::keyReleaseEvent(e);
    keyUpHandler(this, e);
}

void TKeyDBEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (funcIsEnterExit(e))
        enterHandler(this);
}

void TKeyDBEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (funcIsEnterExit(e))
        exitHandler(this);
}

}  // namespace wd
