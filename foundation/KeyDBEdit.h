// The data-aware edit of the key family: it shows one field of the current
// record. Esc puts the record's value back only with ksEsc; without it Esc
// leaves the typed change in place.
#pragma once

#include "KeyStyles.h"

#include <QLineEdit>

namespace wd {

class TKeyDBEdit : public QLineEdit, public TKeyControl {
    Q_OBJECT
public:
    explicit TKeyDBEdit(QWidget* parent = nullptr);

    QString DataField;

    // The record's value: shown, and what Esc goes back to.
    void SetFieldValue(const QString& value);
    QString FieldValue() const { return fieldValue_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool clearsEsc() const override { return true; }

private:
    QString fieldValue_;
};

}  // namespace wd
