// The print dialog of the bank list: the creation date, and the branches
// to print in a tree of the institutions that have branches, where choosing
// an institution brings all its branches.
#pragma once

#include "masters/ui/PrintTreeDialog.h"

namespace wd::masters {

class TmdlPrintBank : public TmdlPrintTree {
    Q_OBJECT
public:
    explicit TmdlPrintBank(QWidget* parent = nullptr);

    // The chosen branches.
    QList<int> ChosenKeys() const override;

protected:
    void treeClick() override;
    void fillTree() override;
};

}  // namespace wd::masters
