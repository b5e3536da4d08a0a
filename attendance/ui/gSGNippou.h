// "就業日報入力": one day of the attendance period for every listed
// employee. A day is chosen (the year, a month button, the day list) and
// shown with " 表示 "; the lines are edited through the day-row rules,
// stamped, cleared, recalculated and approved (NippouDay.h), and the
// visited lines are written when the focus leaves the entry panel.
#pragma once

#include "attendance/NippouDay.h"
#include "attendance/ui/SGReportWindow.h"

class QComboBox;
class QPushButton;

namespace wd::attendance {

class TfmSGNippou : public TfmSGReportWindow {
    Q_OBJECT
public:
    explicit TfmSGNippou(QWidget* parent = nullptr);

    // Body columns; -2 department and -1 name are the fixed ones.
    static constexpr int kColSyounin = 5, kColDate = 6, kColKinmuBtn = 7, kColJiyuu = 8, kColIn = 9, kColItem = 20;

    QComboBox* kcboxDay;
    QPushButton* bbtnDisp;
    QPushButton* bbtnTimeStamp;
    QPushButton* bbtnTSClear;
    QPushButton* bbtnReCalc;
    QPushButton* bbtnSyounin;

    // State.
    bool Editing = false;  // a shown day of an open month
    int PreparedLine = -1;
    TJiyuuList Reasons;
    TNippouDay Day;

    void procMonthButtonSet() override;
    void procMonthSelect(int month);
    void sbtnMon1Click(int month) override;
    void kcboxDayChange();
    void bbtnDispClick();
    void procNippouLoad();
    void procControlEnable(bool on, bool keepGrid);
    void showLine(int line);
    void showDay();

    // The grid's handlers.
    void pgridTimeCCellGotFocus(int row, int col) override;
    void pgridTimeCCellLostFocus(int row, int col) override;
    void pgridTimeCCellClick(int row, int col) override;
    void pgridTimeCKeyPress(QChar& key) override;
    // The work-kind dialog's choice on a line (a click in column 7 after OK).
    void kinmuChosen(int line, int kinmu, int kinmuKbn);

    void bbtnSyouninClick();
    void bbtnTimeStampClick();
    void bbtnTSClearClick();
    void bbtnReCalcClick();

protected:
    void FormLoad() override;
    void saveData() override;
    void printData() override;
    void display() override;

private:
    void buildControls();
    void procGridInit();
    bool commandChoice(int mode, int& which, int& action);
};

QWidget* funcSGNippouCreate(QWidget* parent);

}  // namespace wd::attendance
