// The summary table's dialog "法定調書合計表": the paper (the OCR form, or
// blank paper drawing the form as a copy), the submission date, the year,
// and the submitter items to print (the company's number only for an
// office that uses My Numbers and an operator who administers them, the
// password asked once an opening); and its entry, which prints or
// previews the table and then names what did not fit its boxes.
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/controls/KeyEdit.h"
#include "foundation/controls/KeyRadioButton.h"
#include "foundation/forms/mMNPWCheck.h"
#include "foundation/printing/mDftPrForm.h"
#include "statutory/ui/ChoYearInput.h"

#include <QGroupBox>

#include <array>

namespace wd::statutory {

class TmdlCHPrnHoutei : public TmdlDefaultPrintForm1 {
    Q_OBJECT
public:
    explicit TmdlCHPrnHoutei(QWidget* parent = nullptr);

    QGroupBox* rgrpYousi;  // 用紙選択
    TKeyRadioButton* krbtnYousi[2] = {};
    TMakeDayGroup submit;  // 提出日
    QGroupBox* gboxSyoriNen;
    TKeyComboBox* kdlcbSyoriNen;
    TKeyEdit* kedtdSyoriNen;
    TKeyCheckBox* cboxNenpflg;
    QGroupBox* gboxTeisyutu;  // 提出者
    std::array<TKeyCheckBox*, 16> cboxTeisyutuinfo{};  // 1..15

    void FormCreate() override;
    void btnOkClick() override;
    void cboxTeisyutuinfo14Click();

private:
    TMNPWFlag password_;
    TChoYearInput year_;
};

void procPrnChoHoutei();

}  // namespace wd::statutory
