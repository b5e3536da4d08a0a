// The print dialog of the department list: the creation date, and the
// departments to print in a tree where choosing a department brings its
// whole branch.
#pragma once

#include "masters/ui/PrintTreeDialog.h"

namespace wd::masters {

class TmdlPrintBumon : public TmdlPrintTree {
    Q_OBJECT
public:
    explicit TmdlPrintBumon(QWidget* parent = nullptr);

    QList<int> ChosenKeys() const override;

protected:
    void treeClick() override;
    void fillTree() override;
};

}  // namespace wd::masters
