// The windows, dialogs and routines of the masters, registered with the
// shell by name so that the main window's commands open them.
#pragma once

namespace wd {

// Registers every master window; the program's main() calls it before the
// start.
void registerMasterWindows();

}  // namespace wd
