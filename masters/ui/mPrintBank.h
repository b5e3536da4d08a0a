// The print dialog of the bank list: the creation date, and the branches
// to print in a tree of the institutions that have branches, where choosing
// an institution brings all its branches.
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/printing/mDftPrForm.h"

#include <QList>

class QTreeWidget;

namespace wd {
class TKeyCheckBox;
}

namespace wd::masters {

class TmdlPrintBank : public TmdlDefaultPrintForm1 {
    Q_OBJECT
public:
    explicit TmdlPrintBank(QWidget* parent = nullptr);

    QGroupBox* gboxMakeDay;
    TKeyCheckBox* ChkbDate;
    QTreeWidget* tviwKinyuu;
    TKeyCheckBox* kcboxExpand;

    void FormCreate() override;
    void btnOkClick() override;
    void tviwKinyuuClick();
    // The keys of the chosen branches, in tree order.
    QList<int> ChosenKeys() const;

private:
    TMakeDayGroup makeDay_;
};

}  // namespace wd::masters
