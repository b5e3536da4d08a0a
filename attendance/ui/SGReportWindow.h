// The frame of the daily and monthly report windows on the attendance
// window: the month bar, the order and department of the employee list,
// the direction button and the grid of the entry panel; Esc asks before it
// reloads, an order or department change shows the list again, and closing
// remembers both for the next attendance window.
#pragma once

#include "attendance/ReportScreens.h"
#include "attendance/ui/SGWindow.h"

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace wd {
class Grid;
}

namespace wd::attendance {

class TSGMonthBar;

class TfmSGReportWindow : public TfmSGWindow {
    Q_OBJECT
public:
    explicit TfmSGReportWindow(QWidget* parent = nullptr);

    QWidget* pnlTop;
    QWidget* pnlLTop2;
    TSGMonthBar* Bar;
    QLabel* lblListCnt;
    QComboBox* kcboxSort;
    QPushButton* bbtnBuSelect;
    QToolButton* sbtnCoursor;
    Grid* pgridTimeC;

    int ShownYear = 0;
    int ShownMonth = 1;
    bool ClosedMonth = false;

    // The month bar: a month shown, the year switched (the year's open
    // month shown), the buttons painted for the shown year.
    virtual void sbtnMon1Click(int month) = 0;
    void rgrpYearClick(int index);
    virtual void procMonthButtonSet() = 0;
    // The grid's handlers, called unless the window is filling the grid
    // (Enter always).
    virtual void pgridTimeCCellGotFocus(int row, int col) = 0;
    virtual void pgridTimeCCellLostFocus(int row, int col) = 0;
    virtual void pgridTimeCCellClick(int row, int col) = 0;
    virtual void pgridTimeCKeyPress(QChar& key) = 0;

    void kcboxSortChange();
    void bbtnBuSelectClick();
    void sbtnCoursorClick();
    bool downwards() const;
    void btnESCClick() override;
    void RestoreData() override;
    // With grids following the window, 16 rows fill the grid.
    void FormResize() override;

protected:
    // The list shown again (the display of the window).
    virtual void display() = 0;
    void yearLabel();
    bool closing() override;
    // The report's print through the registry (not available until it is
    // there), the shown month restored into the period afterwards.
    void printReport(const QString& routine, const QString& caption);
    // The grid's columns: department and name fixed, the body columns
    // before itemCol hidden labels (typed without the input method from
    // column 9 on), the items' columns from itemCol on, and the colours.
    void procGridFrame(const std::vector<TReportItem>& items, int itemCol);
    // The list emptied until " 表示 ", the items' columns hidden.
    void gridClear(int itemCol, int items);
    // The grid, the direction button and Esc usable.
    void gridEnable(bool on);
    // A cell of an item the line does not carry.
    void showNoItem(int row, int col);
    // Enter to the next cell by the rules; past the last one back to the
    // first and the focus on to after.
    void enterNext(QChar& key, int rows, const TReportEnter& rules, QWidget* after);
    // A command button of the top strip that takes no focus.
    QPushButton* command(const char* caption, int x);
};

}  // namespace wd::attendance
