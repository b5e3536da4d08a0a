// "端数の設定": the monthly limits and rounding of the shown calendar's
// time items, and the rounding of its late, early-leave and going-out
// items. OK writes them into the calendar in memory; the calendar's save
// stores them.
#pragma once

#include "attendance/CalenderMaster.h"
#include "foundation/forms/mDftForm.h"

#include <vector>

class QComboBox;
class QLineEdit;

namespace wd {
class Grid;
}

namespace wd::attendance {

class TmdlKmkHasuu : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlKmkHasuu(QWidget* parent = nullptr);

    enum Column { kColKey, kColSpare, kColName, kColLower, kColUpper, kColTani, kColHasuu, kCols };

    Grid* pgridKomoku;
    QLineEdit* kedtTiSou;
    QComboBox* kcboxTiSou;

    // Grid layout, then procHasuuShow from CalTodList and CalenderRec.
    void FormCreate() override;
    void procHasuuShow();
    // A cell entered and left: limits turned to the hours.minutes typed
    // and back to h:mm, units limited to 0-60.
    void pgridKomokuCellGotFocus(int row, int col);
    void pgridKomokuCellLostFocus(int row, int col);
    void kedtTiSouExit();
    // The grid's rows as they stand.
    std::vector<TKmkHasuuRow> rows() const;
    // Into CalTodList and CalenderRec.
    void btnOkClick();

protected:
    void buttonClicked(QPushButton* button) override;
};

}  // namespace wd::attendance
