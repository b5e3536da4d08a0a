// The print dialog of the two premium revision reports: the burden shown,
// only the revised employees, the order, the revision month (or the annual
// determination) and the creation date, over the common print settings.
// The report reads the choices after the dialog closes.
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/controls/KeyCheckBox.h"
#include "foundation/controls/KeyComboBox.h"
#include "foundation/printing/mDftPrForm.h"

#include <QGroupBox>

namespace wd::socialins {

class TmdlPrintKaitei : public TmdlDefaultPrintForm1 {
    Q_OBJECT
public:
    explicit TmdlPrintKaitei(QWidget* parent = nullptr);

    TKeyCheckBox* ChkbKaitei;  // 社会保険改定者のみ印刷（定時用）
    QGroupBox* gboxKubun;      // 負担区分
    TKeyComboBox* KcmbKubun;   // 被保険者分, 事業主分, 全負担分
    QGroupBox* gboxSort;       // 並び順
    TKeyComboBox* kcmbSort;    // 社員順, 部門順
    QGroupBox* gboxGetudo;     // 月選択
    TKeyComboBox* kcmbGetudo;
    QGroupBox* gboxMakeDay;
    TKeyCheckBox* ChkbDate;
    TKeyDBLookupComboBox* kdlcbMakeDay;
    TKeyMaskEdit* kmedtMakeDay;

    void FormCreate() override;
    void btnOkClick() override;
    void ChkbDateClick() { makeDay_.ChkbDateClick(); }
    // The notice's form: the insured share always, no revised-only tick,
    // the creation date moved up.
    void NoticeLayout();

private:
    TMakeDayGroup makeDay_;
};

}  // namespace wd::socialins
