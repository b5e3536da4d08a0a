// The data-aware check box of the key family: it shows one logical field
// of the current record; Esc puts the record's value back only with ksEsc.
#pragma once

#include "KeyStyles.h"

#include <QCheckBox>

namespace wd {

class TKeyDBCheckBox : public QCheckBox, public TKeyControl {
    Q_OBJECT
public:
    explicit TKeyDBCheckBox(QWidget* parent = nullptr);

    QString DataField;

    void SetFieldValue(bool value);
    bool FieldValue() const { return fieldValue_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool clearsEsc() const override { return true; }

private:
    bool fieldValue_ = false;
};

}  // namespace wd
