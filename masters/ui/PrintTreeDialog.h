// What the print dialogs of the department and bank lists share: the
// creation date on the left and, beside the printer settings, a tree of
// several choices with "項目展開". OK and preview leave the chosen keys in
// PrnSelectKeys and the date in MakeDay.
#pragma once

#include "foundation/controls/EraDateInput.h"
#include "foundation/printing/mDftPrForm.h"

#include <QList>

class QTreeWidget;

namespace wd {
class TKeyCheckBox;
}

namespace wd::masters {

class TmdlPrintTree : public TmdlDefaultPrintForm1 {
    Q_OBJECT
public:
    QGroupBox* gboxMakeDay;
    TKeyCheckBox* ChkbDate;
    QTreeWidget* tviwSelect;
    TKeyCheckBox* kcboxExpand;

    void FormCreate() override;
    void btnOkClick() override;
    // The keys of the chosen entries, in tree order.
    virtual QList<int> ChosenKeys() const = 0;

protected:
    TmdlPrintTree(const QString& name, const QString& boxCaption, QWidget* parent);
    // A click in the tree: what a chosen entry brings with it.
    virtual void treeClick() = 0;
    // Fills the tree; every entry starts chosen.
    virtual void fillTree() = 0;

private:
    TMakeDayGroup makeDay_;
};

}  // namespace wd::masters
