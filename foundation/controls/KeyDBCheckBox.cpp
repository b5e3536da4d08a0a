/*
 * Moves a logical field between the record and the check mark: DataChange loads it and UpdateData
 * writes it, each asking BoundField afresh and allowing for an invalid field.
 */
#include "foundation/controls/KeyDBCheckBox.h"

#include <QKeyEvent>

namespace wd {

TKeyDBCheckBox::TKeyDBCheckBox(QWidget* parent) : QCheckBox(parent) {}

void TKeyDBCheckBox::SetFieldValue(bool value)
{
    // A click moves only the check mark, not fieldValue_: loaded as true and then unchecked, the
    // box counts as modified.
    fieldValue_ = value;
    setChecked(value);
}

void TKeyDBCheckBox::DataChange()
{
    const db::Field f = BoundField();
    SetFieldValue(f.isValid() && f.asBoolean());
}

void TKeyDBCheckBox::UpdateData()
{
    const db::Field f = BoundField();
    if (f.isValid())
        f.setAsBoolean(isChecked());
}

void TKeyDBCheckBox::keyPressEvent(QKeyEvent* e)
{
    std::unique_ptr<QKeyEvent> replacement;
    if (keyRules(this, e, Judge::AsArrived, replacement)) {
        e->accept();
        return;
    }
    const QKeyEvent* k = replacement ? replacement.get() : e;
    // Esc gets here only when the key rules leave it. With a data source the field is read again;
    // otherwise the last value set returns.
    if (k->key() == Qt::Key_Escape) {
        if (DataSource())
            DataChange();
        else
            setChecked(fieldValue_);
        e->accept();
        return;
    }
    QCheckBox::keyPressEvent(replacement ? replacement.get() : e);
}

void TKeyDBCheckBox::keyReleaseEvent(QKeyEvent* e)
{
    QCheckBox::keyReleaseEvent(e);
    keyUpHandler(this, e);
}

void TKeyDBCheckBox::focusInEvent(QFocusEvent* e)
{
    QCheckBox::focusInEvent(e);
    if (funcIsEnterExit(e))
        enterHandler(this);
}

void TKeyDBCheckBox::focusOutEvent(QFocusEvent* e)
{
    QCheckBox::focusOutEvent(e);
    if (funcIsEnterExit(e))
        exitHandler(this);
}

void TKeyDBCheckBox::paintEvent(QPaintEvent* e)
{
    QCheckBox::paintEvent(e);
    procPaintButtonFocusFrame(this, false);
}

}  // namespace wd
