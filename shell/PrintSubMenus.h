// The five print sub-menus (給与印刷, 賞与印刷, 年末調整印刷, 社会保険印刷,
// 管理資料印刷). A button shows its caption when its print-menu flag was
// set as the menu opened, and acts only while the flag is 1 at the click;
// it then runs its print entry of the main window.
#pragma once

#include "shell/gSubMenu.h"
#include "shell/PrintMenu.h"

namespace wd {

class TfmPrintSubMenu : public TfmSubMenu {
    Q_OBJECT
public:
    TfmPrintSubMenu(const PrintSubMenu& menu, QWidget* parent = nullptr);
    void FormCreate() override;

    // The print entry of a button (1-15); nullptr for an unused one.
    const PrintEntry* entryOf(int number) const;

protected:
    void buttonClick(int number) override;

private:
    const PrintSubMenu& menu_;
};

class TfmMKyuyo : public TfmPrintSubMenu {
    Q_OBJECT
public:
    explicit TfmMKyuyo(QWidget* parent = nullptr);
};
class TfmMSyoyo : public TfmPrintSubMenu {
    Q_OBJECT
public:
    explicit TfmMSyoyo(QWidget* parent = nullptr);
};
class TfmMNenCyo : public TfmPrintSubMenu {
    Q_OBJECT
public:
    explicit TfmMNenCyo(QWidget* parent = nullptr);
};
class TfmMSyaho : public TfmPrintSubMenu {
    Q_OBJECT
public:
    explicit TfmMSyaho(QWidget* parent = nullptr);
};
class TfmMKanri : public TfmPrintSubMenu {
    Q_OBJECT
public:
    explicit TfmMKanri(QWidget* parent = nullptr);
};

// The sub-menu of a form name ("fmMKyuyo" ...), created; nullptr for
// another name.
TfmPrintSubMenu* funcPrintSubMenuCreate(const QString& formName);

}  // namespace wd
