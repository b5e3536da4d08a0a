// "会社休日設定": the company holidays in two grids (built-in and the
// company's own), stored when the focus leaves them.
#pragma once

#include "attendance/SGMasters.h"
#include "attendance/ui/SGWindow.h"

class QPushButton;
class QTabWidget;

namespace wd {
class Grid;
}

namespace wd::attendance {

class TfmKyuujitu : public TfmSGWindow {
    Q_OBJECT
public:
    explicit TfmKyuujitu(QWidget* parent = nullptr);

    enum Column { kColKey, kColUse, kColName, kColKind, kColMonth, kColSelect, kColDay, kColWeek, kColYoubi, kCols };

    QTabWidget* PageControl1;
    Grid* pgridSystem;
    Grid* pgridUser;
    QPushButton* bbtnRowAdd;  // 行追加(&I)
    QPushButton* bbtnRowDel;  // 行削除(&U)

    // The grid's rows as holidays, and a holiday into a row.
    static THolidayRow rowOf(const Grid* grid, int row);
    static void setRow(Grid* grid, int row, const THolidayRow& h);
    // Locks and fills the cells the select kind does not use.
    static void applySelect(Grid* grid, int row);

    void bbtnRowAddClick();
    void bbtnRowDelClick();
    void RestoreData() override;

protected:
    void FormLoad() override;
    void saveData() override;
    void printData() override;

private:
    void setUpGrid(Grid* grid);
    void load();
    void cellLostFocus(Grid* grid, int row, int col);
};

}  // namespace wd::attendance
