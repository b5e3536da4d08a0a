// The data-aware edit of the key family: it shows one field of the current
// record of its DataLink and writes what was typed back when the record is
// posted. Esc puts the record's value back only with ksEsc; without it Esc
// leaves the typed change in place.
#pragma once

#include "foundation/controls/DataLink.h"
#include "foundation/controls/KeyStyles.h"

#include <QLineEdit>

namespace wd {

class TKeyDBEdit : public QLineEdit, public TKeyControl, public DataAwareControl {
    Q_OBJECT
public:
    explicit TKeyDBEdit(QWidget* parent = nullptr);

    // The record's value: shown, and what Esc goes back to.
    void SetFieldValue(const QString& value);
    QString FieldValue() const { return fieldValue_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool clearsEsc() const override { return true; }

    // The field's text ("YYYY/MM/DD" for dates); written back as text, so
    // that the table converts it by the field's type.
    void DataChange() override;
    bool DataModified() const override { return isModified(); }
    void UpdateData() override;

private:
    QString fieldValue_;
};

}  // namespace wd
