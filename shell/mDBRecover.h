// "データ修復": the window that runs the repair of the open company folder.
#pragma once

#include "foundation/forms/mDftForm.h"

class QLabel;
class QFrame;

namespace wd {

class TmdlDBRecover : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlDBRecover(QWidget* parent = nullptr);

    QPushButton* btnF1;
    QPushButton* bbtnKousin;
    QLabel* imgWarning;
    QLabel* pnlTittle;
    QFrame* pnlMessage;
    QLabel* stxtTextA;

    // The whole run: the question, the repair of a copy put in place only
    // when every step succeeded, and its outcome told. True when repaired
    // (the window then closes).
    bool bbtnKousinClick();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
};

}  // namespace wd
