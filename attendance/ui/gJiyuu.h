// "事由設定": the reasons in two grids (system and the company's own) with
// one column per attendance day-count item; stored when the focus leaves
// them, and at closing the open month is tallied again when a use flag or
// a link changed.
#pragma once

#include "attendance/SGMasters.h"
#include "attendance/ui/SGWindow.h"

#include <memory>

class QPushButton;
class QTabWidget;

namespace wd {
class Grid;
}

namespace wd::attendance {

class TfmJiyuu : public TfmSGWindow {
    Q_OBJECT
public:
    explicit TfmJiyuu(QWidget* parent = nullptr);
    ~TfmJiyuu() override;

    enum Column { kColKey, kColSort, kColUse, kColSpare, kColName, kColShort, kColItem };

    QTabWidget* PageControl1;
    Grid* pgridSystem;
    Grid* pgridUser;
    QPushButton* bbtnRowAdd;
    QPushButton* bbtnRowDel;
    QList<int> Items;  // the day-count items, one column each from kColItem

    TJiyuuRow rowOf(const Grid* grid, int row) const;
    void setRow(Grid* grid, int row, const TJiyuuRow& r);
    void bbtnRowAddClick();
    void bbtnRowDelClick();
    // A use flag switched off on a reason a stamp uses is checked again.
    void useClicked(Grid* grid, int row);
    void cellLostFocus(Grid* grid, int row, int col);
    void RestoreData() override;
    // Messages of the re-tally at the last closing (shown there).
    QStringList RetallyMessages;
    bool Retallied = false;

protected:
    void FormLoad() override;
    void saveData() override;
    bool closing() override;
    void printData() override;

private:
    void setUpGrid(Grid* grid, bool system);
    void load();
    std::unique_ptr<TSGMasterSnapshot> snapshot_;
};

}  // namespace wd::attendance
