// The top of the daily and monthly report windows: the year of the shown
// attendance year, "前年" and "当年", and the twelve month buttons, red for
// the closed months.
#pragma once

#include "attendance/TimeCardMonth.h"

#include <QObject>

#include <array>

class QButtonGroup;
class QLabel;
class QToolButton;
class QWidget;

namespace wd::attendance {

class TSGMonthBar : public QObject {
    Q_OBJECT
public:
    // Laid in parent from (x, y): the label, the year group, the buttons.
    TSGMonthBar(QWidget* parent, int x, int y);

    QLabel* pnlSyoriYY;
    QButtonGroup* rgrpYear;  // 0 前年, 1 当年
    std::array<QToolButton*, 12> sbtnMon{};
    TMonthButtons Buttons;

    // The closed months of the shown year red, the others black.
    void paint(int shownYear);
    void press(int month);
    int yearIndex() const;
    bool closed(int month) const { return Buttons.closed(month); }

signals:
    void monthClicked(int month);
    void yearClicked(int index);
};

// The orders of the attendance employee lists, as the sort boxes list them.
QStringList funcSGSortItems();
// Whether salary month 1-12 is finalised in tKakutei (open tables).
bool funcSalaryMonthFinalised(int month);
// The month buttons of the shown attendance year painted, its closed months
// red and the others black (open tables); what they show is returned.
TMonthButtons funcMonthButtonsPaint(const std::array<QToolButton*, 12>& buttons, int shownYear);

}  // namespace wd::attendance
