// "打刻クリア・カレンダー値再設定": the scope and the actions of a command of
// the time card and the report screens, chosen before it runs. One dialog
// serves five uses, by the mode given to procFormCreat:
//   0 standard stamps (current row or the whole month),
//   1 clearing and calendar reset (current row, month or all employees),
//   2 recalculation (current row, totals, everything),
//   3 recalculation of the report screens (current row, everything),
//   4 clearing and calendar reset of the daily report (two scopes).
// A dialog is made for one use and freed after it.
#pragma once

#include "foundation/forms/mDftForm.h"

class QLabel;

namespace wd {
class TKeyCheckBox;
class TKeyRadioGroup;
}  // namespace wd

namespace wd::attendance {

class TmdlTSAction : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlTSAction(QWidget* parent = nullptr);

    QWidget* pnlTop;
    QLabel* lblTop;
    TKeyRadioGroup* krgrpWhich;
    QWidget* pnlBottom;
    QLabel* lblBottom;
    QWidget* krgrpClear;
    TKeyCheckBox* kcboxTC;
    TKeyCheckBox* kcboxKinmu;
    TKeyCheckBox* kcboxKinmuKbn;
    TKeyRadioGroup* krgrpReCal;

    // Prepares the dialog for the mode; another mode leaves it as designed.
    void procFormCreat(int mode);
    // The choices after OK: the scope index (modes 0, 1, 4) and the action
    // (modes 1 and 4: 1 the stamps + 10 the pattern + 100 the work kind;
    // modes 2 and 3: the recalculation's index); -1 where a mode has none.
    void procActionKbnGet(int& which, int& action) const;

    int Mode() const { return mode_; }

private:
    int mode_ = -1;
};

// Runs the dialog of the mode: true after OK, with its choices.
bool funcTSActionRun(int mode, int& which, int& action, QWidget* parent = nullptr);

}  // namespace wd::attendance
