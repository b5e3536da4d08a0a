// The version-up of one company folder: every step of the chain due for
// its data version, in order, run on a copy of the folder made beside it.
// Each step is one transaction on the copy. When the chain ends, or stops
// at a step that failed, the copy (at the data version of the last step
// that committed) takes the folder's place in one exchange; until then the
// folder is as it was, also after a crash. Nobody else can open the folder
// while it runs.
#pragma once

#include <QString>

namespace wd::versionup {

// dataFolder: the company folder (system or native path); version: its
// data version (0 when mKaisya has no Version). True when every due step
// committed (or none was due), after the release notes; False when a step
// failed, the folder was in use, or the chain cannot yet reach the
// program's data version from there, each told to the user. Another
// exception passes on once the copy is put in place as far as it went.
bool funcDataConvert(const QString& dataFolder, int version);

}  // namespace wd::versionup
