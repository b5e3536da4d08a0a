// "就業日報入力": one day of the attendance period for every listed
// employee. A day is chosen (the year, a month button, the day list) and
// shown with " 表示 "; the lines are edited through the day-row rules,
// stamped, cleared, recalculated and approved (NippouDay.h), and the
// visited lines are written when the focus leaves the entry panel.
#pragma once

#include "attendance/NippouDay.h"
#include "attendance/ui/SGWindow.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace wd {
class Grid;
}

namespace wd::attendance {

class TSGMonthBar;

class TfmSGNippou : public TfmSGWindow {
    Q_OBJECT
public:
    explicit TfmSGNippou(QWidget* parent = nullptr);

    // Body columns; -2 department and -1 name are the fixed ones.
    static constexpr int kColSyounin = 5, kColDate = 6, kColKinmuBtn = 7, kColJiyuu = 8, kColIn = 9, kColItem = 20;

    TSGMonthBar* Bar;
    QComboBox* kcboxDay;
    QPushButton* bbtnDisp;
    QLabel* lblListCnt;
    QComboBox* kcboxSort;
    QPushButton* bbtnBuSelect;
    QPushButton* bbtnTimeStamp;
    QPushButton* bbtnTSClear;
    QPushButton* bbtnReCalc;
    QPushButton* bbtnSyounin;
    QToolButton* sbtnCoursor;
    Grid* pgridTimeC;

    // State.
    int ShownYear = 0;
    int ShownMonth = 1;
    bool ClosedMonth = false;
    bool Editing = false;  // a shown day of an open month
    int PreparedLine = -1;
    TJiyuuList Reasons;
    TNippouDay Day;

    void procMonthButtonSet();
    void procMonthSelect(int month);
    void sbtnMon1Click(int month);
    void rgrpYearClick(int index);
    void kcboxDayChange();
    void bbtnDispClick();
    void kcboxSortChange();
    void bbtnBuSelectClick();
    void procNippouLoad();
    void procControlEnable(bool on, bool keepGrid);
    void showLine(int line);
    void showDay();

    // The grid's handlers.
    void pgridTimeCCellGotFocus(int row, int col);
    void pgridTimeCCellLostFocus(int row, int col);
    void pgridTimeCCellClick(int row, int col);
    void pgridTimeCKeyPress(QChar& key);
    void sbtnCoursorClick();
    // The work-kind dialog's choice on a line (a click in column 7 after OK).
    void kinmuChosen(int line, int kinmu, int kinmuKbn);

    void bbtnSyouninClick();
    void bbtnTimeStampClick();
    void bbtnTSClearClick();
    void bbtnReCalcClick();

    void RestoreData() override;
    void btnESCClick() override;
    void FormResize() override;

protected:
    void FormLoad() override;
    void saveData() override;
    bool closing() override;
    void printData() override;

private:
    void buildControls();
    void procGridInit();
    void yearLabel();
    Currency cellNumber(int row, int col) const;
    bool commandChoice(int mode, int& which, int& action);
};

QWidget* funcSGNippouCreate(QWidget* parent);

}  // namespace wd::attendance
