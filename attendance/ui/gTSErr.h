// "打刻漏れチェック": for one attendance month and the employees of the
// department chosen, every day with missing or inconsistent stamps, or
// every day with a late arrival or early leave, in one grid where the day's
// work kind and pattern, reason and stamps are corrected; the changed rows
// are written when the focus leaves the list. Mode 0 is a work window of
// the attendance menu, mode 1 the second step of the salary wizard (Back 3,
// Next 1, Cancel 4).
#pragma once

#include "attendance/MissingStampList.h"
#include "attendance/ui/SGWindow.h"

#include <array>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace wd {
class Grid;
}

namespace wd::attendance {

class TfmTSErr : public TfmSGWindow {
    Q_OBJECT
public:
    explicit TfmTSErr(int mode = 0, QWidget* parent = nullptr);

    // Grid columns (body); the fixed ones are -5 employee key, -4 date,
    // -3 department, -2 name, -1 date text.
    static constexpr int kColWrite = 0, kColKinmu = 1, kColKinmuKbn = 2, kColMDesign = 3, kColCalender = 4, kColMonthApp = 5,
                         kColDayApp = 6, kColKinmuBtn = 7, kColJiyuu = 8, kColIn = 9, kColHoliday = 17, kColSyainCal = 18,
                         kColTiSou = 20, kCols = 23;

    int Mode = 0;
    QLabel* pnlSyoriYY;
    QButtonGroup* rgrpYear;  // 0 前年, 1 当年
    std::array<QToolButton*, 12> sbtnMon{};
    QPushButton* bbtnBuSelect;
    QComboBox* kcboxSort;
    QLabel* lblListCnt;
    QButtonGroup* rgrpList;  // 0 打刻漏れリスト, 1 遅早退リスト
    Grid* pgridTimeC;

    // State.
    int ShownYear = 0;
    int ShownMonth = 1;
    bool MonthLocked = false;
    TMonthButtons Buttons;
    // [year item][month]: 0 not tallied in this window, 1 done, 9 never.
    std::array<std::array<int, 13>, 2> TallyDone{};
    int LoadedRow = -1;
    TJiyuuList JiyuuList;
    TTSErrList List;
    // Set while the editing handlers are attached (an open month).
    bool EditEvents = false;

    TTSErrKind listKind() const;
    int yearItem() const;

    void procMonthButtonSet();
    void sbtnMon1Click(int month);
    void rgrpYearClick(int index);
    void rgrpListClick();
    void kcboxSortChange();
    void bbtnBuSelectClick();
    void procErrListMake();
    void procControlEnable(bool enable, bool keepMonths);
    void procEditEventSet(bool enable);
    void procItemColumnEnable(bool enable);
    void procJiyuuListSet();
    void procGridInit();
    void showRow(int row);

    // The grid's handlers.
    void pgridTimeCCellGotFocus(int row, int col);
    void pgridTimeCCellLostFocus(int row, int col);
    void pgridTimeCCellClick(int row, int col);
    void pgridTimeCKeyPress(QChar& key);
    // The work-kind dialog's choice on a row (what a click in column 7
    // leads to after OK).
    void kinmuChosen(int row, int kinmu, int kinmuKbn);

    void RestoreData() override;
    void btnF1Click() override;
    // With grids following the window, 18 rows fill the list.
    void FormResize() override;

protected:
    void FormLoad() override;
    void saveData() override;
    bool closing() override;
    void printData() override;

private:
    void buildControls();
    void yearLabel();
};

// procTSErrShow: mode 0 makes the work window (handed to the shell), mode
// 1 runs it modally as the wizard step and gives its result.
QWidget* funcTSErrCreate(int mode, QWidget* parent);
int procTSErrShow(int mode);

}  // namespace wd::attendance
