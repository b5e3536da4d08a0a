// The employee print dialog: the print settings, the employees (all chosen
// at first), a print selection and a creation date. On OK or Preview it
// leaves MakeDay, PrnSelectKeys (the chosen employees' keys) and
// PrnSelectKbn (the print selection).
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/controls/KeyListBox.h"
#include "foundation/controls/KeyRadioGroup.h"
#include "foundation/printing/mDftPrForm.h"

#include <QLabel>
#include <QList>

namespace wd {

// Set by the caller before it makes the dialog: list only the employees
// still employed at the previous closing.
extern bool PrnZaisekiOnly;

class TmdlPrintSyain : public TmdlDefaultPrintForm1 {
    Q_OBJECT
public:
    explicit TmdlPrintSyain(QWidget* parent = nullptr);

    QLabel* lblSyain;
    TKeyListBox* klstSyain;
    TKeyRadioGroup* gboxPrintSelect;  // 社員情報, 個人単価
    QGroupBox* gboxMakeDay;
    TKeyDBLookupComboBox* kdlcbMakeDay;
    TKeyMaskEdit* kmedtMakeDay;
    TKeyCheckBox* ChkbDate;

    void FormCreate() override;
    void btnOkClick() override;
    void FormClose() {}
    void ChkbDateClick() { makeDay_.ChkbDateClick(); }
    QList<int> ListedKeys() const { return keys_; }

private:
    TMakeDayGroup makeDay_;
    QList<int> keys_;
};

}  // namespace wd
