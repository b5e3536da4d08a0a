// "翌年度更新処理": the yearly rollover's window. It says what the run does
// and that it cannot be undone, and starts it (YearRollover) with the
// program's in-use row taken out of the data folder around the backup.
#pragma once

#include "foundation/forms/mDftForm.h"
#include "shell/core/YearRollover.h"

class QLabel;
class QKeyEvent;

namespace wd {

class TmdlNenjiUp : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlNenjiUp(QWidget* parent = nullptr);

    QPushButton* btnF1;
    QLabel* imgWarning;
    QPushButton* bbtnKousin;
    QLabel* pnlTittle;
    QFrame* pnlMessage;
    QLabel* lblLabelB;
    QLabel* lblLabel1;
    QLabel* stxtTextA;

    // The year being closed, as the title and the messages name it.
    QString YearLabel;
    // The outcome of the last run (Cancelled before any).
    RolloverResult Result = RolloverResult::Cancelled;

    void btnF1Click();
    void bbtnKousinClick();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
};

}  // namespace wd
