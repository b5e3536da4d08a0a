// "就業マスタ参照": the five attendance masters in one sub-menu; each button
// runs the main window's master command, which opens the master's window
// (or brings it to the front) as the menu does, under the same level rule.
#pragma once

#include "shell/gSubMenu.h"

#include <QStringList>

namespace wd::masters {

class TfmMMaster2 : public TfmSubMenu {
    Q_OBJECT
public:
    explicit TfmMMaster2(QWidget* parent = nullptr);
    void FormCreate() override;

protected:
    void buttonClick(int number) override;
};

// The captions of buttons 1-5.
const QStringList& attendanceReferenceCaptions();

}  // namespace wd::masters
