// The windows of salary and bonus processing, registered with the shell:
// the two processing dialogs of the data-entry commands and the two entry
// lists that follow them.
#pragma once

namespace wd {

void registerProcessingWindows();

}  // namespace wd
