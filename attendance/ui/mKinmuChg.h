// "勤務区分・勤務体系の変更": one day's work kind and pattern; the caller
// writes the choices into its row and recomputes the day.
#pragma once

#include "attendance/TimeCardMonth.h"
#include "foundation/forms/mDftForm.h"

#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;

namespace wd::attendance {

class TmdlKinmuChg : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlKinmuChg(QWidget* parent = nullptr);

    QLabel* lblMes1;
    QLabel* lblMes2;
    QLabel* lblHigawari;
    QLabel* lblStart;
    QLabel* lblEnd;
    QButtonGroup* krgrpKinmuKbn;  // 勤務日, 所定休日, 法定休日
    QComboBox* kcboxKinmu;

    void procInitForm(const QString& dayText, const QString& holidayName, int kinmuKbn, int mDesign, int kinmuKey);
    int funcKinmuKbnGet() const;
    // The chosen pattern; 0 when none is chosen.
    int funcKinmuKeyGet() const;
    void kcboxKinmuChange();

private:
    std::vector<TKinmuChoice> list_;
};

}  // namespace wd::attendance
