// "就業データの翌年度更新": the closing day and the first pay date of the
// next attendance year, then the update (the logic in uSGNendoUp).
#pragma once

#include "attendance/uSGNendoUp.h"
#include "foundation/forms/mDftForm.h"

#include <memory>

class QComboBox;
class QLabel;

namespace wd::attendance {

class TSGTablesOpen;

class TmdlSGNendoUp : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlSGNendoUp(QWidget* parent = nullptr);
    ~TmdlSGNendoUp() override;

    QLabel* lblSyorinen;
    QComboBox* kcboxSimebi;
    QComboBox* kcboxFirstSiKyuYY;
    QComboBox* kcboxFirstSiKyuMM;
    QComboBox* kcboxFirstSiKyuDD;
    QComboBox* kcboxGetudo;  // hidden: the relation of closing and pay month
    QPushButton* BitBtn1;    // "変更あり"

    // False when the attendance tables could not be opened (reported; the
    // dialog then closes at once).
    bool Initialised = false;
    TNendoUpResult Result = TNendoUpResult::Cancelled;

    void FormCreate() override;
    // The choices as the lists show them.
    TNendoUpInput input() const;
    void btnOkClick();

protected:
    void buttonClicked(QPushButton* button) override;

private:
    std::unique_ptr<TSGTablesOpen> tables_;
};

// Runs the dialog modally; true when the update was made. The attendance
// year check runs it through procSetNendoUpDialog.
bool procSGNendoUpShow(QWidget* parent = nullptr);

}  // namespace wd::attendance
