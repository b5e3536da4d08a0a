// The municipality print dialog: the print settings, the municipalities
// (all chosen at first), a month, the paper, a creation date and the
// options of the municipal withholding reports, in groups the report shows
// as it needs. On OK or Preview it leaves PrnSelectKeys (the chosen
// municipalities), PrnOption1 (the month of kcmbCheckMonth2), PrnOption2
// (paper), PrnOption3 (bank line 1/0) and MakeDay; the report reads the
// other groups from the dialog.
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyListBox.h"
#include "foundation/controls/KeyRadioGroup.h"
#include "foundation/forms/mMNPWCheck.h"
#include "foundation/printing/mDftPrForm.h"

#include <QLabel>
#include <QList>

namespace wd {

// The My Number password was given in the open dialog.
extern bool PrnMNPassed;

// The finished salary months of the processing year: 1 to the month in
// process when that month is finalised, otherwise up to the month before.
int funcFinishedMonths(int monthInProcess, bool monthFinalised);

class TmdlPrintTown : public TmdlDefaultPrintForm1 {
    Q_OBJECT
public:
    explicit TmdlPrintTown(QWidget* parent = nullptr);

    QLabel* lblTown;
    TKeyListBox* klstTown;
    QGroupBox* gboxMonth;
    TKeyComboBox* kcmbCheckMonth;   // "<year> %2d月" of the finished months
    TKeyComboBox* kcmbCheckMonth2;  // "%2d月" up to the month in process
    QGroupBox* gboxPaper;
    TKeyComboBox* kcboxPaper;
    QGroupBox* gboxMakeDay;
    TKeyDBLookupComboBox* kdlcbMakeDay;
    TKeyMaskEdit* kmedtMakeDay;
    TKeyCheckBox* ChkbDate;
    QGroupBox* gboxBank;
    TKeyCheckBox* ChkBank;
    TKeyRadioGroup* krgrpOutput;       // 新様式, 旧様式
    TKeyRadioGroup* krgrpTeisyutuKbn;  // 年間分, 退職者分
    QGroupBox* gboxJinin;
    TKeyCheckBox* chkTaisyoku;
    QGroupBox* gboxBlank;
    TKeyCheckBox* chkBlankPrn;
    QGroupBox* gboxPayKbn;
    TKeyEdit* kedtPayKbn;
    TKeyEdit* kedtKijitu;
    TKeyRadioGroup* krgrpDataKbn;  // 法人, 個人
    QGroupBox* gBoxPrintMyNum;
    TKeyCheckBox* kcboxPrint1;

    void FormCreate() override;
    void FormShow() override;
    void FormClose() {}
    void btnOkClick() override;
    void ChkbDateClick();
    void krgrpOutputClick();
    void krgrpTeisyutuKbnClick();
    void kcboxPrint1Click();
    QList<int> ListedKeys() const { return keys_; }

private:
    TMakeDayGroup makeDay_;
    QList<int> keys_;
};

}  // namespace wd
