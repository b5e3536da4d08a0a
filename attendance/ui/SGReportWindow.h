// The frame of the daily and monthly report windows on the attendance
// window: the month bar, the order and department of the employee list,
// the direction button and the grid of the entry panel; Esc asks before it
// reloads, an order or department change shows the list again, and closing
// remembers both for the next attendance window.
#pragma once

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
    // The order and department the list starts with.
    void readChoices();
    void yearLabel();
    bool closing() override;
    // The report's print through the registry (not available until it is
    // there), the shown month restored into the period afterwards.
    void printReport(const QString& routine, const QString& caption);
    // A command button of the top strip that takes no focus.
    QPushButton* command(const char* caption, int x);
};

}  // namespace wd::attendance
