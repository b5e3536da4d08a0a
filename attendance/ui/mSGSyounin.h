// "承認機能選択": how the company approves attendance (none, monthly, daily
// and monthly). OK stores the mode and undoes what it no longer supports
// (SyouninMode.h) and closes the dialog.
#pragma once

#include "foundation/forms/mDftForm.h"

#include <memory>

class QLabel;

namespace wd {
class TKeyRadioGroup;
}

namespace wd::attendance {

class TSGTablesOpen;

class TmdlSGSyounin : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlSGSyounin(QWidget* parent = nullptr);
    ~TmdlSGSyounin() override;

    QLabel* imgInfo;
    QLabel* lblMessage;
    TKeyRadioGroup* rgrpSyounin;
    QPushButton* btnF1;

    // Set until creation completed; the dialog then closes at once.
    bool InitFailed = true;

    // The attendance year brought up to the payroll year, the tables
    // opened, the current mode shown.
    void FormCreate() override;
    void btnOkClick();
    void btnF1Click();

protected:
    void buttonClicked(QPushButton* button) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void failCreate();
    std::unique_ptr<TSGTablesOpen> tables_;
};

}  // namespace wd::attendance
