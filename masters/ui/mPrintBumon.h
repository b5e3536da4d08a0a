// The print dialog of the department list: the creation date, and the
// departments to print in a tree where choosing a department brings its
// whole branch.
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/printing/mDftPrForm.h"

#include <QList>

class QTreeWidget;

namespace wd {
class TKeyCheckBox;
}

namespace wd::masters {

class TmdlPrintBumon : public TmdlDefaultPrintForm1 {
    Q_OBJECT
public:
    explicit TmdlPrintBumon(QWidget* parent = nullptr);

    QGroupBox* gboxMakeDay;
    TKeyCheckBox* ChkbDate;
    QTreeWidget* tviwBumon;
    TKeyCheckBox* kcboxExpand;

    void FormCreate() override;
    void btnOkClick() override;
    // Every chosen node's children chosen too.
    void tviwBumonClick();
    // The chosen departments in tree order (PrnSelectKeys after OK).
    QList<int> ChosenKeys() const;

private:
    TMakeDayGroup makeDay_;
};

}  // namespace wd::masters
