// "給与マスタ参照": the fourteen payroll masters in one sub-menu; each button
// runs the main window's master command, which opens the master's window
// (or brings it to the front) as the menu does, under the same level rule.
#pragma once

#include "shell/gSubMenu.h"

namespace wd::masters {

class TfmMMaster1 : public TfmSubMenu {
    Q_OBJECT
public:
    explicit TfmMMaster1(QWidget* parent = nullptr);
    void FormCreate() override;

protected:
    void buttonClick(int number) override;
};

// The captions of buttons 1-14.
const QStringList& masterReferenceCaptions();

}  // namespace wd::masters
