// The base of the sub-menu windows (print sub-menus, master reference
// menus, the attendance set-up menu): a borderless child window of the main
// window with fifteen buttons in two columns and "閉じる". A derived menu's
// FormCreate runs the base one first, then captions the buttons it uses.
#pragma once

#include "foundation/core/uHistory.h"
#include "foundation/forms/FormSize.h"

#include <QPushButton>
#include <QWidget>

namespace wd {

class TfmSubMenu : public QWidget {
    Q_OBJECT
public:
    explicit TfmSubMenu(QWidget* parent = nullptr);

    // Button1 ... Button16 as Button[1] ... Button[16]; Button[0] is unused.
    QPushButton* Button[17] = {};

    virtual void FormCreate();
    void Button16Click();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Called with the button's number (1-15) on its click.
    virtual void buttonClick(int number) { Q_UNUSED(number); }

    TResizeInfo sizeInfo_;
};

}  // namespace wd
