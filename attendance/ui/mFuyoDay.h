// "日数付与": how many days a grant adds to the previous grant, and how
// leftover hours become days at the grant. The rounding choice is stored
// each time the dialog closes, after OK and after Cancel alike.
#pragma once

#include "foundation/forms/mDftForm.h"

class QLabel;

namespace wd {
class TKeyEditDt;
class TKeyRadioGroup;
}  // namespace wd

namespace wd::attendance {

// The days to add, set by OK; callers clear it before making the dialog.
extern int FuyoAddDays;

class TmdlFuyoDay : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlFuyoDay(QWidget* parent = nullptr);

    QLabel* lblFuyoDay;
    TKeyEditDt* kedtdFuyoDay;
    TKeyRadioGroup* krgrpHasuuWay;

    // Takes the stored rounding (empty: "切り上げ（半日）").
    void FormCreate() override;
    // Above 20: the warning, the text back to "1" and the focus kept; false.
    bool kedtdFuyoDayExit();
    void btnOkClick();
    void done(int result) override;

protected:
    void buttonClicked(QPushButton* button) override;
};

}  // namespace wd::attendance
