// The widget forms of what the routines ask of the user (Presenter.h): the
// message box shown when noticelib.so is missing, the main window's message
// panels, the wait cursor, the help viewer and the beep.
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

namespace wd {

// Fills this copy of the foundation's presenter with the widget forms. Safe
// to call again; the base windows call it, programs call it at start.
void installWidgetPresenter();

// The text panels of the main window's status bar: 0 and 1 the message
// panels, 2 to 4 the company-information panels. Filled by the main window;
// a panel destroyed with its window empties its slot by itself.
extern std::array<QPointer<QWidget>, 5> MsgPanels;
void procMsgPanelSet(QWidget* panel0, QWidget* panel1);
void procCoInfoPanelSet(QWidget* panel2, QWidget* panel3, QWidget* panel4);

}  // namespace wd
