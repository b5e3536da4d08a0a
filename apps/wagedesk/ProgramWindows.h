// Every window, dialog and routine the program finds by name, registered as
// the program starts. One routine, so that main() and the test that checks
// every looked-up name register exactly the same set.
#pragma once

namespace wd {

void registerProgramWindows();

}  // namespace wd
