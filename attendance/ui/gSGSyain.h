// "社員就業情報設定": each employee's calendar and time-card number, the
// employees on the left in one of eight orders and narrowed to a
// department, the shown employee's settings on the right, stored when the
// focus leaves them. A new calendar tallies the employee's open months
// again; "--- 使用しない ---" drops his attendance rows from the current
// period on.
#pragma once

#include "attendance/SGSyainSettings.h"
#include "attendance/ui/SGWindow.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wd {
class Grid;
}

namespace wd::attendance {

class TfmSGSyain : public TfmSGWindow {
    Q_OBJECT
public:
    explicit TfmSGSyain(QWidget* parent = nullptr);

    QLabel* stxtKeijyo;
    QLabel* stxtTaisyokuDay;
    QWidget* pnlLeft;
    QLabel* lblListCnt;
    QComboBox* kcboxSort;
    QPushButton* bbtnBuSelect;
    Grid* dbgrdList;
    QLabel* lblSyainCD;
    QLabel* lblSyainNM;
    QLabel* lblKMeisai;
    QComboBox* kcboxCalender;
    QLineEdit* keditTimeCardNo;

    std::vector<TSGSyainEntry> Employees;
    int CurrentEmployee = -1;
    std::vector<TComb> Choices;  // the calendar box's entries
    int ShownCalender = kNoCalender;
    bool Editable = false;
    // The tally's messages of the last save.
    QStringList SaveMessages;

    void procSyainListMake();
    // dsListDataChange: the calendars offered to the employee, then him.
    void selectEmployee(int index);
    void showEmployee();
    void kcboxSortChange();
    void bbtnBuSelectClick();
    void kcboxCalenderChange(int index);
    void btnESCClick() override;
    void RestoreData() override;

protected:
    void FormLoad() override;
    void saveData() override;
    bool closing() override;
    void printData() override;

private:
    void buildControls();
};

}  // namespace wd::attendance
