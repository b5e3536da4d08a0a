// "就業月報入力": the month totals of every listed employee, one column per
// attendance item. A month is chosen and shown with " 表示 "; the first
// screen is tallied at once and the lines scrolled into view 200 ms after
// scrolling stops. Totals are corrected by hand, months approved and
// recalculated (GeppouMonth.h), and the visited lines written when the
// focus leaves the entry panel.
#pragma once

#include "attendance/GeppouMonth.h"
#include "attendance/ui/SGReportWindow.h"

#include <functional>

class QPushButton;
class QTimer;

namespace wd::attendance {

class TfmSGGeppou : public TfmSGReportWindow {
    Q_OBJECT
public:
    explicit TfmSGGeppou(QWidget* parent = nullptr);

    // Body columns; -2 department and -1 name are the fixed ones.
    static constexpr int kColSyounin = 5, kColItem = 20;

    QPushButton* bbtnDisp;
    QPushButton* bbtnReCalc;
    QPushButton* bbtnSyounin;
    QTimer* Timer1;

    // The clock of the deferred tally (milliseconds); tests give their own.
    std::function<qint64()> Clock;
    TDeferredTally Deferred;

    // State.
    bool Editing = false;
    int LastEditedLine = -1;
    TGeppouMonth Month;

    void procMonthButtonSet() override;
    void procMonthSelect(int month);
    void sbtnMon1Click(int month) override;
    void bbtnDispClick();
    void procGeppouLoad();
    void procButtonEnable(bool enable, bool keepGrid);
    void showLine(int line);
    void showMonth();
    // The lines the grid shows at once.
    int visibleRows() const;

    void pgridTimeCScroll();
    void Timer1Timer();
    void pgridTimeCCellGotFocus(int row, int col) override;
    void pgridTimeCCellLostFocus(int row, int col) override;
    void pgridTimeCCellClick(int row, int col) override;
    void pgridTimeCKeyPress(QChar& key) override;
    void bbtnSyouninClick();
    void bbtnReCalcClick();

protected:
    void FormLoad() override;
    void saveData() override;
    void printData() override;
    void display() override;

private:
    void buildControls();
    void procGridInit();
};

QWidget* funcSGGeppouCreate(QWidget* parent);

}  // namespace wd::attendance
