// Data versions of company folders. A folder records the generation of its
// table layouts in Version of mKaisya.DB; the program works with
// kProgramDataVersion, and the installation states the program's version
// in Version.ini. A folder newer than the installed program is refused; an
// older one needs the version-up before it can be used.
#pragma once

#include <QString>

namespace wd::dataselect {

// Version 7.0.5: major × 100000 + minor × 1000 + revision.
constexpr int kProgramDataVersion = 700005;

// "7.0.5" for 700005.
QString dataVersionLabel(int version);

// Version of the first row of the folder's mKaisya.DB; 0 when the table has
// no such field (the oldest folders). Raises db::DbError.
int readDataVersion(const QString& folder);

// The installed program's version from Version.ini, in the same numbering;
// 0 when the file or one of its values is missing or not a number.
int installedProgramVersion();

// False when the folder was written by a newer program than the installed
// one. A version that cannot be read is reported with caption and
// "funcVerCheck" and does not refuse the folder on this ground.
bool funcVerCheck(const QString& folder, const QString& caption);

// True when a folder of this version is to be upgraded before use.
bool needsVersionUp(int folderVersion, int installedVersion);

}  // namespace wd::dataselect
