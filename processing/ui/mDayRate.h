// "日割り計算": the attendance days and working days of a daily proration,
// shown as the fraction the proration is: the amount times attendance days
// over working days.
#pragma once

#include "foundation/forms/mDftForm.h"

class QLineEdit;

namespace wd::processing {

class TmdlDayRate : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlDayRate(QWidget* parent = nullptr);

    QLineEdit* kedtSyukkin;
    QLineEdit* kedtSyuugyo;

    // The entered values, set by OK. OK is refused (the dialog stays) while
    // either entry is not a number.
    double Syukkin = 0;
    double Syuugyo = 0;

    void setValues(double syukkin, double syuugyo);
    bool btnOkClick();

protected:
    void buttonClicked(QPushButton* button) override;
};

}  // namespace wd::processing
