// "カレンダー設定": the wizard from which a calendar's days are generated,
// page by page (name, payslip design, rotation, company holidays, weekly
// days off, tally method). Mode 0 adds a calendar, mode 1 sets the shown
// one up again; its entries become the calendar through procWizardValueGet.
#pragma once

#include "attendance/CalenderWizard.h"
#include "foundation/forms/mDftForm.h"

#include <array>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace wd::attendance {

class TmdlCalenderWiz : public TmdlDefaultForm {
    Q_OBJECT
public:
    // inUse: the calendar is an employee's, so its design stays.
    TmdlCalenderWiz(int mode, bool inUse, QWidget* parent = nullptr);

    int Mode = 0;
    bool InUse = false;
    QStackedWidget* ctlPage;
    QLineEdit* kedtCalender;
    QComboBox* kcboxMDesign;
    QComboBox* kcboxSimebi;
    QComboBox* kcboxGetudo;
    std::array<QLabel*, 12> lblSimebi{};
    QLabel* lblSikyuu1;
    QButtonGroup* kgrpKinmu;
    QLineEdit* keditKinmuCnt;
    std::array<QWidget*, 6> pnlKinmu{};
    std::array<QComboBox*, 6> kcboxKinmu{};
    std::array<QLineEdit*, 6> keditKankaku{};
    QButtonGroup* kgrpKyuujituUse;
    QButtonGroup* kgrpKyuujitu;
    std::array<QComboBox*, 7> kcbox0{};                  // page 9: kcbox01 .. kcbox07
    std::array<std::array<QComboBox*, 7>, 5> kcboxWeek{};  // page 10: kcbox11 .. kcbox57
    QButtonGroup* krgrpSumKbn;
    QPushButton* bbtnBack;
    QPushButton* bbtnNext;

    // The salary designs and the work patterns of the chosen one.
    std::vector<TComb> Designs;
    std::vector<TComb> Patterns;

    // The set-up from CalenderRec (procWizardInit).
    void FormCreate() override;
    void FormShow() override;
    // The page shown, 1-11.
    int Page() const { return page_; }
    void bbtnT1NextClick();
    void bbtnT2BackClick();
    // The checks and the question; false keeps the dialog open.
    bool btnOkClick();
    void kcboxMDesignChange();
    void kcboxGetudoChange();
    void kgrpKinmuClick();
    void keditKinmuCntExit();
    void keditKankakuExit(int row);
    // The entries as they stand, and the calendar they give.
    TCalenderWizValues values() const;
    TCalender procWizardValueGet() const;

protected:
    void buttonClicked(QPushButton* button) override;

private:
    void showPage(int page);
    void setValues(const TCalenderWizValues& v);
    void fillPatterns();
    bool check(int page);
    int page_ = 1;
};

// The wizard run modally for the calendar window: true when it finished,
// with the calendar it gives in calender.
bool funcCalenderWizRun(int mode, bool inUse, TCalender& calender, QWidget* parent);

}  // namespace wd::attendance
