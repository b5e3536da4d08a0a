// "カレンダー設定": the company calendars, a list on the left and the shown
// calendar on the right: its name, payslip design and the days of one
// closing month, chosen by the month buttons. A calendar is added or set
// up again through the wizard, copied or moved from the list's pop-up
// menu, and stored when the focus leaves the edit area.
#pragma once

#include "attendance/CalenderMaster.h"
#include "attendance/ui/SGWindow.h"

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace wd {
class Grid;
}

namespace wd::attendance {

class TfmCalender : public TfmSGWindow {
    Q_OBJECT
public:
    explicit TfmCalender(QWidget* parent = nullptr);

    enum Column { kColDate, kColYoubi, kColName, kColKyuujitu, kColKinmu, kColSpare1, kColSpare2, kCols };

    std::array<QToolButton*, 12> sbtnMon{};
    QPushButton* bbtn1;  // 追加(&A)
    QPushButton* bbtn2;  // 削除(&D)
    QLabel* lblListCnt;
    Grid* dbgrdList;
    QMenu* pmenuFunc;
    QAction* mItemCopy;
    QAction* mItemMove;
    QLabel* stxtMove;
    QPushButton* bbtnReSet;
    QPushButton* btnHasuu;
    QLineEdit* kedtCalender;
    QLabel* lblMDesign;
    Grid* pgridCalend;

    std::vector<TComb> Calendars;  // the list's rows, in order
    bool NewCalender = false;      // the shown calendar is not stored yet
    bool SaveAccepted = true;      // the last save was not refused
    bool InUse = false;
    int MoveKey = 0;               // a move started from this calendar
    int MoveRow = -1;
    int MonthStart = -1;           // CalDayList's index of the grid's first row
    int ShownMonth = 1;
    TMonthButtons Buttons;

    // The list's current calendar into memory and onto the screen.
    void procCalenderShow();
    void sbtnMon1Click(int month);  // 0: the current month again
    void pgridCalendCellLostFocus(int row, int col);
    void bbtn1Click();
    void mItemCopyClick(bool move);
    void bbtnReSetClick();
    void bbtn2Click();
    QString funcDataUseCheck(int calender);
    void dbgrdListMouseUp(Qt::MouseButton button, int row);
    void btnHasuuClick();
    void btnESCClick() override;
    void RestoreData() override;
    void FormClose(TCloseAction& Action) override;
    void FormResize() override;
    // The list row shown; -1 when none.
    int listRow() const;
    int listKey() const;

protected:
    void FormLoad() override;
    void saveData() override;
    bool closing() override;
    void printData() override;
    void enterPanel() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void fillList(int selectKey);
    void setPatternChoices();
    void showMonthDays();
    void afterWizard(const TCalender& calender, bool regenerate);
    void enableEdit(bool on);
    bool closingNow_ = false;
    bool closeRefused_ = false;
};

}  // namespace wd::attendance
