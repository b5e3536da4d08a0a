// The period dialog of the withholding-tax payment materials: a single
// month or the first or second half of the year ("範囲指定", shown when the
// report asks for it), the month, and the creation date; with the print
// settings of the base print dialog. OK and Preview leave MakeDay.
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyRadioButton.h"
#include "foundation/printing/mDftPrForm.h"

#include <QGroupBox>

namespace wd::payreports {

class TmdlPrintGetudo : public TmdlDefaultPrintForm1 {
    Q_OBJECT
public:
    explicit TmdlPrintGetudo(QWidget* parent = nullptr);

    QGroupBox* gboxHani;  // 範囲指定
    TKeyRadioButton* krbtn1;  // 単月
    TKeyRadioButton* krbtn2;  // 上期
    TKeyRadioButton* krbtn3;  // 下期
    QGroupBox* gboxGetudo;  // 月選択
    TKeyComboBox* kcmbGetudo;
    QGroupBox* gboxMakeDay;
    TKeyCheckBox* ChkbDate;
    TKeyDBLookupComboBox* kdlcbMakeDay;
    TKeyMaskEdit* kmedtMakeDay;

    void FormCreate() override;
    void btnOkClick() override;
    // The month list takes a choice only for a single month.
    void krbtn1Click();
    void ChkbDateClick() { makeDay_.ChkbDateClick(); }

private:
    TMakeDayGroup makeDay_;
};

}  // namespace wd::payreports
