// The print dialog of the lists: the print settings, a creation date, and a
// two-way print selection that the withholding summary shows. The report
// reads ChkbDate and the radio buttons after the dialog closes.
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyRadioButton.h"
#include "foundation/printing/mDftPrForm.h"

#include <QGroupBox>

namespace wd {

class TmdlPrint : public TmdlDefaultPrintForm1 {
    Q_OBJECT
public:
    explicit TmdlPrint(QWidget* parent = nullptr);

    QGroupBox* gboxMakeDay;
    TKeyDBLookupComboBox* kdlcbMakeDay;
    TKeyMaskEdit* kmedtMakeDay;
    TKeyCheckBox* ChkbDate;
    QGroupBox* gboxPrintSelect;  // 印刷選択, hidden unless the report shows it
    TKeyRadioButton* krbtnPrint1;  // 源泉徴収票等合計表
    TKeyRadioButton* krbtnPrint2;  // 源泉徴収票提出者リスト
    TKeyCheckBox* chkMiteisyutu;   // 未提出者を含める

    void FormCreate() override;
    void btnOkClick() override;
    void FormClose() {}
    void ChkbDateClick() { makeDay_.ChkbDateClick(); }
    void krbtnPrint1Click();
    void krbtnPrint2Click();

private:
    TMakeDayGroup makeDay_;
};

}  // namespace wd
