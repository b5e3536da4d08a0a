// The management reports, registered with the shell by name so that the
// management print menu calls them.
#pragma once

namespace wd::analysis {

// The program's main() calls it before the start.
void registerAnalysisWindows();

}  // namespace wd::analysis
