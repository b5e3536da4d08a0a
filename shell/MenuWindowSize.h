// The remembered size of the menu window and of the sub-menus, borderless
// children of the main window. FormCreate marks the size closed (State 2);
// the first show after it rescales to the remembered size with no limits of
// the window's own, each later resize rescales, and closing writes the size
// back and marks it closed again, so that the next show starts afresh.
#pragma once

#include "foundation/core/uHistory.h"
#include "foundation/forms/FormSize.h"

class QWidget;

namespace wd {

void menuWindowShown(QWidget* window, TResizeInfo& info);
void menuWindowResized(QWidget* window, TResizeInfo& info);
void menuWindowClosed(QWidget* window, TResizeInfo& info);

}  // namespace wd
