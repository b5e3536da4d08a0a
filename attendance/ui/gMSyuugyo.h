// "初期設定": the attendance set-up menu. Each button has the main window
// open one set-up window (closing the other work windows); a window not
// yet in the program says so.
#pragma once

#include "shell/gSubMenu.h"

#include <QStringList>

namespace wd::attendance {

class TfmMSyuugyo : public TfmSubMenu {
    Q_OBJECT
public:
    explicit TfmMSyuugyo(QWidget* parent = nullptr);
    void FormCreate() override;

protected:
    void buttonClick(int number) override;
};

// Buttons 1-5: caption and the window each opens.
struct TSetUpEntry {
    QString caption;
    QString formName;
};
const QList<TSetUpEntry>& setUpEntries();

}  // namespace wd::attendance
