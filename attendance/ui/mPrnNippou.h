// The print dialog of the daily report "就業日報": the month and the day,
// the employees of that month, their order, the creation date and the
// layout. It leaves what the monthly report's dialog leaves and, in
// PrnOption4, the chosen day as YYYYMMDD.
#pragma once

#include "attendance/NippouDay.h"
#include "attendance/ui/mPrnTSList.h"

namespace wd::attendance {

class TmdlPrnNippou : public TmdlPrnTSList {
    Q_OBJECT
public:
    explicit TmdlPrnNippou(QWidget* parent = nullptr);

    TKeyComboBox* kcboxDay;

    void FormCreate() override;
    void btnOkClick() override;
    // A change of month or year refills the days and the employee list.
    void pnlKikanMouseUp() override;
    void rgrpYearClick() override;
    // The day of the chosen entry (YYYYMMDD); 0 when none.
    int ChosenDay() const;

private:
    void procDayListSet();
};

}  // namespace wd::attendance
