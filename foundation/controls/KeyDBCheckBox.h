// The data-aware check box of the key family: it shows one logical field
// of the current record of its DataLink and writes the choice back when the
// record is posted; Esc puts the record's value back only with ksEsc.
#pragma once

#include "foundation/controls/DataLink.h"
#include "foundation/controls/KeyStyles.h"

#include <QCheckBox>

namespace wd {

class TKeyDBCheckBox : public QCheckBox, public TKeyControl, public DataAwareControl {
    Q_OBJECT
public:
    explicit TKeyDBCheckBox(QWidget* parent = nullptr);

    void SetFieldValue(bool value);
    bool FieldValue() const { return fieldValue_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool clearsEsc() const override { return true; }

    // A null field shows unchecked.
    void DataChange() override;
    bool DataModified() const override { return isChecked() != fieldValue_; }
    void UpdateData() override;

private:
    bool fieldValue_ = false;
};

}  // namespace wd
