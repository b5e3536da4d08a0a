// "給与処理設定": the salary side of the payroll year, month by month. After
// a finalise it offers the paid-leave grant check, when that option is
// ticked.
#pragma once

#include "processing/ui/ProcessingDialog.h"

namespace wd::processing {

class TmdlKyuyoDialog : public TProcessingDialog {
    Q_OBJECT
public:
    explicit TmdlKyuyoDialog(QWidget* parent = nullptr) : TProcessingDialog(0, parent) {}

protected:
    void afterFinalise() override;
    QString helpTopic() const override;
};

}  // namespace wd::processing
