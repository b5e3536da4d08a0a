// The year-end windows, dialogs and routines, registered with the shell by
// name so that the main window's commands and the other windows open them.
#pragma once

namespace wd {

// Registers every year-end entry; the program's main() calls it before
// the start.
void registerYearEndWindows();

}  // namespace wd
