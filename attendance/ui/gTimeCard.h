// "就業データ入力": one employee's attendance month. The employee list on
// the left, the month buttons and year choice on top, the day grid and the
// totals on the right; the month is read into a TTCMonth, edited through
// the day-row rules and written back when the focus leaves the entry
// panel. Mode 0 is a work window of the menu, mode 1 a step of the salary
// wizard (Back 3, Next 1, Cancel 4).
#pragma once

#include "attendance/TimeCardMonth.h"
#include "attendance/ui/SGWindow.h"

#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace wd {
class Grid;
}

namespace wd::attendance {

class TfmTimeCard : public TfmSGWindow {
    Q_OBJECT
public:
    explicit TfmTimeCard(int mode = 0, QWidget* parent = nullptr);

    // Day grid columns.
    static constexpr int kColDate = 0, kColKinmu = 1, kColKinmuKbn = 2, kColHoliday = 3, kColSyounin = 5, kColKinmuBtn = 7,
                         kColJiyuu = 8, kColIn = 9, kColAdjusted = 13, kColItem = 20, kDayCols = 40;

    int Mode = 0;
    int ModalResult = 0;

    std::array<QToolButton*, 12> sbtnMon{};
    QButtonGroup* rgrpYear;  // 0 前年, 1 当年
    QLabel* pnlSyoriYY;
    QPushButton* bbtnSyounin;
    QPushButton* bbtnTimeStamp;
    QPushButton* bbtnTSClear;
    QPushButton* bbtnReCalc;
    QWidget* pnlLeft;
    QLabel* lblListCnt;
    QComboBox* kcboxSort;
    QPushButton* bbtnBuSelect;
    Grid* dbgrdList;
    QLabel* lblBumon;
    // Over the empty day grid: what the employee's time card lacks.
    QLabel* lblMissing;
    Grid* pgridTimeC;
    Grid* pgridTCSum;
    QCheckBox* cboxDakoku;
    QRadioButton* rbtnDayKai;
    QRadioButton* rbtnTime;
    QToolButton* sbtnCoursor;
    QCheckBox* cboxHoliday;

    // State.
    int ShownYear = 0;
    int ShownMonth = 1;
    bool ClosedMonth = false;
    TMonthButtons Buttons;
    TTCMonth Month;
    TJiyuuList Reasons;
    std::vector<TTCEmployee> Employees;
    int CurrentEmployee = -1;  // index into Employees

    void procMonthButtonSet();
    void sbtnMonClick(int month);
    void rgrpYearClick(int index);
    void procSyainListMake();
    void selectEmployee(int index);
    void procTimeCardLoad();
    void showMonth();
    void showRow(int row);
    void showTotals();
    void kcboxSortChange();
    void bbtnBuSelectClick();
    void rbtnTimeClick();
    void cboxDakokuClick();
    void sbtnCoursorClick();

    // Cell edits of the day grid and the totals (as a cell is left).
    void dayCellLeft(int row, int col);
    void totalCellLeft(int col);
    void kinmuButtonClick(int row);
    // The commands and the two approval cells.
    void bbtnSyouninClick();
    void bbtnTimeStampClick();
    void bbtnTSClearClick();
    void bbtnReCalcClick();
    void dayApprovalClick(int row);
    void monthApprovalClick();
    // Enter in the day grid: the next cell by the day-row rules.
    TEnterRules enterRules() const;
    void dayGridEnter(QChar& key);

    void RestoreData() override;
    void btnF1Click() override;

protected:
    void FormLoad() override;
    void saveData() override;
    bool closing() override;
    void printData() override;

private:
    void buildControls();
    void setItemColumns();
    void showRows();
    void procSyouninModeSet();
    // Refuses a command on an approved month, else asks its choices: true
    // after OK of the dialog.
    bool commandChoice(int mode, int& which, int& action);
    // The value typed into the item cell of slot: a time item by its
    // field's reading (a day's at most 24:00, a month's total at most a
    // month); false after a refusal, the stored value shown again.
    bool itemValue(Grid* grid, int row, int col, int slot, TValueGrid kind, Currency stored, Currency& typed);
};

// procTimeCardShow: mode 0 makes the work window (handed to the shell),
// mode 1 runs it modally as the wizard step and gives its result.
QWidget* funcTimeCardCreate(int mode, QWidget* parent);
int procTimeCardShow(int mode);

}  // namespace wd::attendance
