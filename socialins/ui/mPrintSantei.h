// The print dialog of the two remuneration notifications: paper (A4 or
// B5), the revision month of a monthly change, whether the decided amounts
// print, and the submission date.
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/printing/mDftPrForm.h"

#include <QGroupBox>

namespace wd::socialins {

class TmdlPrintSantei : public TmdlDefaultPrintForm1 {
    Q_OBJECT
public:
    explicit TmdlPrintSantei(QWidget* parent = nullptr);

    QGroupBox* gboxPaper;
    TKeyComboBox* KeyComboBox2;  // Ａ４, Ｂ５
    QGroupBox* gboxMonth;
    TKeyComboBox* KeyComboBox1;  // revision months
    QGroupBox* gboxKettei;
    TKeyCheckBox* chkAGetugakuPKbn;
    TMakeDayGroup makeDay;
    QGroupBox* gboxMakeDay;
    TKeyCheckBox* ChkbDate;
    TKeyMaskEdit* kmedtMakeDay;

    void FormCreate() override;
    void btnOkClick() override;
    // Hides the month choice and moves the submission date to the left.
    void HideMonth();

    // The submission date typed; 0 when it is none.
    TDateTime MakeDayChoice() const { return makeDay.Date(); }
};

}  // namespace wd::socialins
